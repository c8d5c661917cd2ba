// Addresses formed from a subscription: whatever the user name and password hold, they stay
// whole values in their own place (path segments of a stream, query values of the API) and
// read back exactly; nothing in them moves the address to another host or path.

#include "fuzz_support.h"

#include "core/tavix_credentials.h"

#include <QMap>

using namespace tavix;

namespace {

const QString base = QStringLiteral("http://127.0.0.1:8787");

void checkStream(const QUrl &url, const QString &kind, const TavixCredentials &who,
                 const QString &detail)
{
    fuzz::check(url.isValid(), "a valid stream address", detail);
    fuzz::check(url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1") &&
                    url.port() == 8787 && url.userInfo().isEmpty(),
                "the stream address stays on the panel", detail);
    // What the player is given, split as a server splits it.
    const QByteArray path = QUrl(url.toEncoded(QUrl::FullyEncoded)).path(QUrl::FullyEncoded).toLatin1();
    const QList<QByteArray> segments = path.split('/');
    fuzz::check(segments.size() >= 5 && segments[0].isEmpty() && segments[1] == kind.toLatin1(),
                "the stream kind in its place", detail);
    fuzz::check(QByteArray::fromPercentEncoding(segments[2]) == who.username().toUtf8(),
                "the user name is one whole segment", detail + QLatin1Char('|') + QString::fromLatin1(path));
    fuzz::check(QByteArray::fromPercentEncoding(segments[3]) == who.password().toUtf8(),
                "the password is one whole segment", detail);
}

QByteArray formDecode(QByteArray text)
{
    return QByteArray::fromPercentEncoding(text.replace('+', ' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> f = fuzz::fields(fuzz::bytes(data, size), 4);
    const TavixCredentials who(QString::fromUtf8(f[0]), QString::fromUtf8(f[1]), base);
    const QString id = QString::fromUtf8(f[2]);
    const QString extra = QString::fromUtf8(f[3]);
    const QString detail = QString::fromUtf8(f.join('|'));

    checkStream(who.liveStreamUri(id), QStringLiteral("live"), who, detail);
    checkStream(who.movieUri(id, extra), QStringLiteral("movie"), who, detail);
    checkStream(who.seriesUri(id, extra), QStringLiteral("series"), who, detail);
    checkStream(who.catchupUri(id, 60, extra), QStringLiteral("timeshift"), who, detail);

    // The API address: user name and password come back as the values of their keys, and a
    // parameter of the same name does not add a second one.
    const QUrl api = who.apiUri({{QStringLiteral("action"), id}, {extra, id}});
    fuzz::check(api.isValid() && api.host() == QLatin1String("127.0.0.1") &&
                    api.path() == QLatin1String("/player_api.php"),
                "the API address stays on the panel", detail);
    QMap<QByteArray, QList<QByteArray>> values;
    for (const QByteArray &pair : api.query(QUrl::FullyEncoded).toLatin1().split('&')) {
        const qsizetype eq = pair.indexOf('=');
        values[formDecode(pair.left(eq < 0 ? pair.size() : eq))].append(
            eq < 0 ? QByteArray() : formDecode(pair.mid(eq + 1)));
    }
    const QByteArray user = extra == QLatin1String("username") ? id.toUtf8() : who.username().toUtf8();
    const QByteArray pass = extra == QLatin1String("password") ? id.toUtf8() : who.password().toUtf8();
    fuzz::check(values.value("username") == QList<QByteArray>{user}, "one user name in the query",
                detail);
    fuzz::check(values.value("password") == QList<QByteArray>{pass}, "one password in the query",
                detail);
    return 0;
}
