#include "core/tavix_credentials.h"

#include <QCryptographicHash>

namespace tavix {

namespace {
QString &baseUrlOverride()
{
    static QString value;
    return value;
}
} // namespace

QString panelBaseUrl()
{
    const QString &override = baseUrlOverride();
    return override.isEmpty() ? QStringLiteral(TAVIX_PANEL_URL) : override;
}

void setPanelBaseUrl(const QString &baseUrl)
{
    baseUrlOverride() = baseUrl;
}

QByteArray formEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

QUrl TavixCredentials::apiUri(const Parameters &parameters) const
{
    return query(QStringLiteral("/player_api.php"), parameters);
}

QUrl TavixCredentials::guideUri() const
{
    return query(QStringLiteral("/xmltv.php"), {});
}

QUrl TavixCredentials::query(const QString &path, const Parameters &parameters) const
{
    Parameters pairs{{QStringLiteral("username"), m_username},
                     {QStringLiteral("password"), m_password}};
    for (const auto &p : parameters) {
        auto it = std::find_if(pairs.begin(), pairs.end(),
                               [&](const auto &q) { return q.first == p.first; });
        if (it != pairs.end())
            it->second = p.second;
        else
            pairs.append(p);
    }
    QByteArray query;
    for (const auto &[key, value] : pairs) {
        if (!query.isEmpty())
            query += '&';
        query += formEncode(key);
        if (!value.isEmpty()) {
            query += '=';
            query += formEncode(value);
        }
    }
    // The query is already encoded; StrictMode keeps QUrl from re-reading "+" or "%2B".
    QUrl url(m_baseUrl + path);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

namespace {

// "/", "?", "#" and "%" would change the address's structure when put into a path as they are,
// so inside a user name or password they are percent-encoded. So is everything outside ASCII,
// from its UTF-8: QUrl would do the same, except that it drops half of a noncharacter outside
// the BMP (such as U+3FFFF). Other ASCII is left for QUrl, which encodes what may not stand in
// a path and keeps the rest.
QString pathSafe(const QString &text)
{
    static const QByteArray leftForQUrl = [] {
        QByteArray ascii;
        for (char c = 0; c >= 0 && c < 0x7f; ++c)
            if (c != '/' && c != '?' && c != '#' && c != '%')
                ascii += c;
        return ascii;
    }();
    return QString::fromLatin1(QUrl::toPercentEncoding(text, leftForQUrl));
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// QUrl's tolerant reading turns every "%" of the whole address into "%25" as soon as one "%" is
// not followed by two hex digits, which would garble the encoded user name and password. So a
// stray "%" in the panel's part (stream id, extension) is settled here, within that part alone,
// exactly as QUrl would have settled it.
QString tolerantTail(const QString &tail)
{
    for (qsizetype i = tail.indexOf(u'%'); i >= 0; i = tail.indexOf(u'%', i + 1)) {
        if (i + 2 >= tail.size() || !isHex(tail[i + 1]) || !isHex(tail[i + 2]))
            return QString(tail).replace(QLatin1Char('%'), QLatin1String("%25"));
    }
    return tail;
}

} // namespace

QUrl TavixCredentials::streamUri(const QString &kind, const QString &tail) const
{
    const QString text = m_baseUrl + QLatin1Char('/') + kind + QLatin1Char('/') +
                         pathSafe(m_username) + QLatin1Char('/') + pathSafe(m_password) +
                         QLatin1Char('/') + tolerantTail(tail);
    return QUrl(text, QUrl::TolerantMode);
}

QUrl TavixCredentials::liveStreamUri(const QString &streamId, const QString &extension) const
{
    return streamUri(QStringLiteral("live"), streamId + QLatin1Char('.') + extension);
}

QUrl TavixCredentials::movieUri(const QString &streamId, const QString &extension) const
{
    return streamUri(QStringLiteral("movie"), streamId + QLatin1Char('.') + extension);
}

QUrl TavixCredentials::seriesUri(const QString &episodeId, const QString &extension) const
{
    return streamUri(QStringLiteral("series"), episodeId + QLatin1Char('.') + extension);
}

QUrl TavixCredentials::catchupUri(const QString &streamId, int durationMinutes,
                                  const QString &startText) const
{
    return streamUri(QStringLiteral("timeshift"), QString::number(durationMinutes) +
                                                      QLatin1Char('/') + startText +
                                                      QLatin1Char('/') + streamId +
                                                      QStringLiteral(".ts"));
}

QUrl TavixCredentials::catchupScriptUri(const QString &streamId, int durationMinutes,
                                        const QString &startText) const
{
    return query(QStringLiteral("/streaming/timeshift.php"),
                 {{QStringLiteral("stream"), streamId},
                  {QStringLiteral("start"), startText},
                  {QStringLiteral("duration"), QString::number(durationMinutes)}});
}

} // namespace tavix

namespace tavix {

QString TavixCredentials::subscriberKey() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(m_baseUrl.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(m_username.toUtf8());
    return QString::fromLatin1(hash.result().toHex().left(32));
}

} // namespace tavix
