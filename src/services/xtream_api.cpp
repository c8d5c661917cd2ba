/*
 * Sends requests to the panel over one QNetworkAccessManager and turns the answers into records, a
 * session or typed errors, delivered through a QFuture. The public calls name an action and go
 * through list() or object(), or straight from login(), into exchange(), which runs the GET under
 * a timer and a size ceiling. It hands the finished answer to the caller's interpret function,
 * which checks the status and decodes the body by its charset. Small bodies are interpreted on the
 * client's thread, large ones on a worker. Requests share the reader and its recycled buffers.
 * After close() no new request starts.
 */
#include "services/xtream_api.h"

#include <QLocale>
#include "services/account_info.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTimeZone>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>
#include <utility>

namespace tavix {

namespace {

enum class Charset { Utf8, Latin1, Ascii };

// Reads a header such as Application/JSON; Charset="UTF-8" as mime application/json and charset
// utf-8, which gives Utf8. If charset appears twice, the last one counts.
Charset charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mime = parts.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed();
        const qsizetype eq = p.indexOf('=');
        // eq > 0 passes over a parameter without an equals sign or without a name before it.
        if (eq > 0 && p.left(eq).trimmed().toLower() == "charset") {
            charset = p.mid(eq + 1).trimmed().toLower();
            // The size check keeps a lone quote, which both starts and ends the text, from being
            // cut as if it were a pair.
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    // The names in these lists are lower case because the charset was lowered above; a new entry
    // must be too, or it never matches.
    static const QList<QByteArray> utf8 = {"utf-8", "utf8"};
    static const QList<QByteArray> latin1 = {
        "iso-8859-1", "iso8859-1", "iso_8859-1", "iso_8859-1:1987", "latin1", "latin-1", "l1",
        "cp819", "ibm819", "iso-ir-100", "csisolatin1"};
    static const QList<QByteArray> ascii = {
        "us-ascii", "ascii", "us", "iso646-us", "ansi_x3.4-1968", "ansi_x3.4-1986",
        "iso_646.irv:1991", "iso-ir-6", "cp367", "ibm367", "csascii"};
    if (!charset.isEmpty()) {
        if (utf8.contains(charset))
            return Charset::Utf8;
        if (ascii.contains(charset))
            return Charset::Ascii;
        return Charset::Latin1; // named ISO-8859-1, or a name we do not read
    }
    // Without a charset, or with an empty one, the mime type decides, and it must match exactly:
    // text/html and a missing content type both give Latin1.
    return mime == "application/json" ? Charset::Utf8 : Charset::Latin1;
}

bool isAscii(const QByteArray &bytes)
{
    // The cast matters where char is signed: the byte 0xC3 would be negative there and pass as
    // less than 0x80.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// Whole seconds are printed as an integer, so 20000 gives 20 and only 1000 takes the singular.
// Anything else is divided as a double: 2500 leaves 500 over and becomes 2.5, with at most six
// significant digits.
Wording limitText(std::chrono::milliseconds limit)
{
    const auto ms = limit.count();
    if (ms % 1000 == 0)
        return ms == 1000 ? Errors::tr("1 second")
                          : Errors::tr("%1 seconds").arg(ms / 1000);
    return Errors::tr("%1 seconds").arg(double(ms) / 1000.0, 0, 'g', 6);
}

Wording expiredText(const AccountInfo &account)
{
    // Only the state At comes with a date to show; for the others expiresAt must not be printed.
    if (account.expiry != AccountInfo::Expiry::At)
        return Errors::tr("Your subscription has expired.");
    return Errors::tr("Your subscription expired on %1.")
        .arg(Wording(accountDateText(account.expiresAt)));
}

// Takes the bare error code rather than the reply, so no address can reach the text. Cancellations
// by the time limit, the size ceiling or close() are told apart in exchange() before this is
// asked.
Wording transportText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return Errors::tr("The server refused the connection.");
    case QNetworkReply::RemoteHostClosedError:
        return Errors::tr("The server closed the connection before the answer was complete.");
    case QNetworkReply::HostNotFoundError:
        return Errors::tr("The server could not be found.");
    case QNetworkReply::TimeoutError:
        return Errors::tr("The connection to the server timed out.");
    case QNetworkReply::OperationCanceledError:
        return Errors::tr("The request was cancelled.");
    case QNetworkReply::SslHandshakeFailedError:
        return Errors::tr("A secure connection to the server could not be established.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return Errors::tr("No network connection is available.");
    case QNetworkReply::TooManyRedirectsError:
        return Errors::tr("The server redirected the request too many times.");
    case QNetworkReply::InsecureRedirectError:
        return Errors::tr("The server redirected the request to an insecure address.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return Errors::tr("The network proxy failed.");
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return Errors::tr("The server's answer could not be read.");
    // The number keeps failures without a text of their own distinguishable in a user's report.
    default:
        return Errors::tr("The connection to the server failed (network error %1).")
            .arg(int(error));
    }
}

// Works on the ranges of Qt's error codes: 1 to 199 are connection and proxy errors, 301 to 399
// protocol errors. A 404 arrives as ContentNotFoundError, 203, so it is no transport failure and
// its status reaches interpret.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code < 200) || (code >= 301 && code < 400);
}

namespace {

// Stands in for an answer that is not an object, so object() can hand its callers an object in
// every successful case. It is parsed once; the static's initialisation is thread-safe, which
// matters because interpret may run on a worker.
PanelValue emptyObject()
{
    static const PanelValue value = parseJson(QByteArrayLiteral("{}"));
    return value;
}

} // namespace

PanelValue decodeAnswer(const QByteArray &contentType, const QByteArray &body, JsonReader &reader)
{
    // Every branch ends with UTF-8 for the reader. ASCII is a subset of it, so a checked body goes
    // in unchanged, while a Latin-1 byte such as 0xE9 has to become the two bytes C3 A9.
    switch (charsetOf(contentType)) {
    case Charset::Utf8:
        return reader.parse(body); // the reader checks UTF-8 as it goes
    case Charset::Ascii:
        if (!isAscii(body))
            throw FormatError(Errors::tr("The server's answer is not valid US-ASCII text."));
        return reader.parse(body);
    case Charset::Latin1:
        // Every byte is a Latin-1 letter; only the high half needs re-encoding.
        return reader.parse(isAscii(body) ? body : QString::fromLatin1(body).toUtf8());
    }
    // Each Charset value returns or throws above; this line only gives the function an end after
    // the switch.
    return {};
}

PanelValue decodeAnswer(const QByteArray &contentType, const QByteArray &body)
{
    JsonReader reader;
    return decodeAnswer(contentType, body, reader);
}

PanelRecords objectElements(const PanelValue &value)
{
    PanelRecords out = value.elements();
    // Drops elements that are not objects and keeps the order of the rest: an array of an object,
    // 5, null and another object gives two records.
    out.erase(std::remove_if(out.begin(), out.end(), [](const PanelValue &v) { return !v.isObject(); }),
              out.end());
    return out;
}

// The reader is held by a shared pointer because a worker may still be decoding with it after the
// client is gone.
XtreamApi::XtreamApi(QObject *parent, Limit loginLimit, Limit requestLimit)
    : QObject(parent), m_nam(new QNetworkAccessManager(this)), m_loginLimit(loginLimit),
      m_requestLimit(requestLimit), m_reader(std::make_shared<JsonReader>())
{
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// Closing here settles outstanding requests while the members are still whole; the handlers of
// running replies use this.
XtreamApi::~XtreamApi()
{
    close();
}

void XtreamApi::close()
{
    if (m_closed)
        return;
    // Set before the aborts, because the finished handlers run inside abort() and read it to
    // report a closed connection. It also turns away a request started from one of those failures,
    // and a nested close().
    m_closed = true;
    if (m_nam) {
        // Aborting finishes each reply at once, which fails its operation.
        const auto replies = m_nam->findChildren<QNetworkReply *>();
        for (QNetworkReply *reply : replies)
            reply->abort();
        delete m_nam;
    }
    // Answers still being decoded fail like those still on the way; their records are dropped
    // when the worker is done.
    const auto decoding = std::exchange(m_decoding, {});
    // The map was emptied before this loop, so a failure handler that comes back into the client
    // cannot change what is being iterated. A result arriving later finds its request settled and
    // is dropped.
    for (const auto &[id, fail] : decoding)
        fail();
}

namespace {

// Qt stops taking in more of an answer while this much of it is unread, so the download goes on
// only as readBody() empties the buffer.
constexpr qint64 readBufferBytes = 1024 * 1024;

TransportError closedError()
{
    return TransportError(
        Errors::tr("The connection to the server was closed before the answer arrived."));
}

} // namespace

// Runs one GET and settles its future with a value or an error. The timer, the size check and
// close() all end a request by aborting the reply, so the finished handler is the single place
// that decides the outcome, until a large body moves on to a worker. login(), list() and object()
// instantiate the template.
template <typename T>
QFuture<T> XtreamApi::exchange(const QUrl &url, Limit limit,
                               std::function<T(const Answer &)> interpret)
{
    // The refusal travels through the future like other failures, so callers need only one error
    // path.
    if (m_closed || !m_nam)
        return failSoon<T>(
            TransportError(Errors::tr("The connection to the server has been closed.")));

    // QPromise can only be moved, but the function kept in m_decoding must be copyable and the
    // finished handler needs the promise too, hence the shared pointer.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();

    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply *reply = m_nam->get(request);
    QElapsedTimer roundTrip;
    roundTrip.start();
    // We take the body as it comes; a small read buffer keeps Qt's own copy of it small, so it
    // lives in memory that is reused rather than fresh for every answer.
    reply->setReadBufferSize(readBufferBytes);

    // The limit covers the whole exchange, so it is a single-shot timer from the start, not
    // Qt's transfer timeout (which restarts with every byte).
    struct Outcome
    {
        // These flags record why the reply was aborted, since Qt reports the same
        // OperationCanceledError for each reason.
        bool timedOut = false;
        bool tooLarge = false;
        QByteArray body;
    };
    auto outcome = std::make_shared<Outcome>();
    // The timer is a child of the reply and goes with it, so it cannot fire for a reply that no
    // longer exists.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, outcome] {
        // The flag comes before abort(), which runs the finished handler before it returns; set
        // afterwards, the time limit would be reported as a cancelled request.
        outcome->timedOut = true;
        reply->abort();
    });
    timer->start(limit);

    // Refused as soon as it is known: by its declared length before any body arrives, else
    // when the bytes received pass the ceiling.
    auto refuseIfTooLarge = [reply, outcome](qint64 bytes) {
        // Exactly maxAnswerBytes, 134217728, is still accepted. The flag keeps a second call from
        // aborting again.
        if (bytes > maxAnswerBytes && !outcome->tooLarge) {
            outcome->tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuseIfTooLarge] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An answer without a declared length reads as 0 here and passes; readBody() then counts
        // what really arrives.
        if (status.toInt() < 300 || status.toInt() >= 400) // a redirect's length says nothing
            refuseIfTooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });

    // The body goes straight into one buffer with room for the reader's padding, sized from the
    // declared length and recycled from earlier answers: no second copy, no fresh memory.
    const std::shared_ptr<JsonReader> reader = m_reader;
    // Checked on every read, not on download progress: progress is reported only every so
    // often, and a slow event loop would read far past the ceiling between two reports.
    auto readBody = [reply, outcome, reader, refuseIfTooLarge] {
        // Moves everything Qt holds into the body. The ceiling is tested on the held and waiting
        // bytes together, before memory is taken for them.
        const qint64 available = reply->bytesAvailable();
        if (available > 0)
            refuseIfTooLarge(outcome->body.size() + available);
        if (available <= 0 || outcome->tooLarge)
            return;
        QByteArray &body = outcome->body;
        if (body.capacity() == 0) {
            const qint64 declared =
                reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            // With no declared length the bytes at hand set the first size, and the buffer grows
            // below as needed. The ceiling caps what a header can make us reserve.
            const qint64 expected = std::min(std::max(declared, available), maxAnswerBytes);
            body = reader->takeBuffer(qsizetype(expected));
        }
        const qsizetype held = body.size();
        // Growing at least doubles the capacity, so a long body of unknown length is copied only a
        // few times. With 90000 of 100000 bytes used and 20000 waiting, it reserves 200000, or
        // 110000 plus the padding if that is more.
        if (body.capacity() - held < available + JsonReader::padding)
            body.reserve(std::max(held + available + JsonReader::padding, 2 * body.capacity()));
        // read() may write only inside the array, so it is first enlarged by the bytes expected
        // and then cut back to those that came. A failed read returns -1, which the max turns into
        // 0, leaving the earlier bytes as they were.
        body.resize(held + qsizetype(available));
        const qint64 got = reply->read(body.data() + held, available);
        body.resize(held + qsizetype(std::max<qint64>(got, 0)));
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, readBody);
    // Bytes gathered before a redirect are not part of the final answer. resize(0) drops them but
    // keeps the memory for the body that follows.
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [outcome](const QUrl &) { outcome->body.resize(0); });

    // Settles the request. It may use this because close(), which the destructor calls, aborts the
    // replies under m_nam before the client goes.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, reply, outcome, promise, limit, readBody, roundTrip,
                      interpret = std::move(interpret)] {
        // The reply is still emitting its signal, so it may only be deleted later.
        reply->deleteLater();
        // Request to whole answer, before it is read: what the panel and the way to it cost.
        if (!outcome->timedOut && !outcome->tooLarge && reply->error() == QNetworkReply::NoError)
            m_lastRoundTripMs = roundTrip.elapsed();
        // Returns void, so a branch can fail and leave in one statement. It captures by reference
        // and must not be handed to the worker's callbacks, which run after this handler has
        // returned.
        auto fail = [&](const TavixError &error) { failPromise(*promise, error); };
        // Our own reasons are asked before Qt's error code, which would call each of them a
        // cancelled request.
        if (outcome->timedOut)
            return fail(TimeoutError(
                Errors::tr("The server did not answer within %1.").arg(limitText(limit))));
        if (outcome->tooLarge)
            return fail(FormatError(Errors::tr("The server's answer is too large (over %1 MB).")
                                        .arg(maxAnswerBytes / (1024 * 1024))));
        const auto error = reply->error();
        if (error == QNetworkReply::OperationCanceledError && m_closed)
            return fail(closedError());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An HTTP error such as 404 or 503 passes this test and goes on to interpret, which words
        // it by its status. Without any status there was no HTTP answer to interpret.
        if (isTransportFailure(error) || !status.isValid())
            return fail(TransportError(transportText(error)));

        // Takes the bytes Qt may still hold when the reply finishes.
        readBody();
        Answer answer;
        answer.status = status.toInt();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        if (answer.contentType.isEmpty())
            answer.contentType = reply->rawHeader("Content-Type");
        if (answer.status != 200)
            answer.retryAfter = reply->rawHeader("Retry-After");
        answer.body = std::move(outcome->body);
        // The reader needs room beyond the end of the text. An empty body, for one, never went
        // through the reservation in readBody().
        if (answer.body.capacity() - answer.body.size() < JsonReader::padding)
            answer.body.reserve(answer.body.size() + JsonReader::padding);
        answer.reader = m_reader;
        // A body of 524287 bytes is decoded here; from 524288 on it goes to the worker.
        if (answer.body.size() < offThreadBytes) {
            try {
                T value = interpret(answer);
                // The buffer goes back only after interpret has finished with it, since the next
                // request may be given the same memory.
                m_reader->recycle(std::move(answer.body));
                promise->addResult(std::move(value));
            } catch (const TavixError &e) {
                return fail(e);
            }
            promise->finish();
            return;
        }
        // A whole catalogue (tens of MB) takes longer to decode than a frame: decode it on a
        // worker so drawing goes on, then deliver on this thread. Records are immutable, so
        // handing them across is safe. Closing the client fails the request at once.
        auto settled = std::make_shared<bool>(false);
        // The number lets a finished decoding remove its own entry. Numbers are not reused, so
        // removing one that close() has already taken out does nothing.
        const quint64 id = ++m_lastDecoding;
        m_decoding.emplace(id, [promise, settled] {
            if (!std::exchange(*settled, true))
                failPromise(*promise, closedError());
        });
        // The worker gets the reader itself and not the client, which may be destroyed while it
        // runs.
        const std::shared_ptr<JsonReader> reader = m_reader;
        // Held by a pointer, so the value moves on to the caller instead of being copied here.
        auto decoded = QtConcurrent::run([interpret, reader, answer = std::move(answer)]() mutable {
            // The guard returns the buffer on both ways out, also when interpret throws.
            auto recycle = qScopeGuard([&] { reader->recycle(std::move(answer.body)); });
            return std::make_shared<T>(interpret(answer));
        });
        deliver(
            decoded, this,
            [this, id, promise, settled](const std::shared_ptr<T> &value) {
                // The entry goes first, so a close() set off by the result finds nothing left to
                // fail. The flag then decides between this result and an earlier close():
                // whichever comes first settles the promise, and the other does nothing.
                m_decoding.erase(id);
                if (std::exchange(*settled, true))
                    return;
                promise->addResult(std::move(*value));
                promise->finish();
            },
            [this, id, promise, settled](const TavixError &error) {
                m_decoding.erase(id);
                if (!std::exchange(*settled, true))
                    failPromise(*promise, error);
            });
    });
    return future;
}

// A header of 120 gives 120, one of -5 gives nothing, a date a minute ahead gives 60 and a past
// date 0.
std::optional<qint64> retryAfterSecs(const QByteArray &header, const QDateTime &now)
{
    const QByteArray value = header.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    bool number = false;
    // A number too large for qint64 fails to convert, is then tried as a date, and ends as
    // nothing.
    const qint64 secs = value.toLongLong(&number);
    if (number)
        return secs >= 0 ? std::optional<qint64>(secs) : std::nullopt;
    // HTTP's own date form ("Sun, 06 Nov 1994 08:49:37 GMT"), which Qt's RFC 2822 reading
    // refuses for its "GMT"; then RFC 2822 with a numeric zone.
    static constexpr char httpDate[] = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
    const QString text = QString::fromLatin1(value);
    // The C locale reads the English day and month names whatever language the system uses.
    QDateTime when = QLocale::c().toDateTime(text, QLatin1StringView(httpDate));
    // The quoted GMT is matched only as text, so the result is in local time. Setting the zone
    // keeps the clock reading and makes it UTC; on a machine two hours ahead the wait would
    // otherwise be 7200 seconds off.
    if (when.isValid())
        when.setTimeZone(QTimeZone::utc());
    else
        when = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!when.isValid())
        return std::nullopt;
    return std::max<qint64>(0, now.secsTo(when));
}

// The credentials are captured by value because the answer arrives long after this call has
// returned. The checks go from the outside in: status, shape of the answer, expiry, then auth.
QFuture<TavixSessionPtr> XtreamApi::login(const TavixCredentials &credentials)
{
    return exchange<TavixSessionPtr>(
        credentials.apiUri(), m_loginLimit, [credentials](const Answer &a) -> TavixSessionPtr {
            if (a.status != 200)
                throw XtreamApiException(
                    Errors::tr("Server je vratio grešku %1.").arg(a.status));
            const PanelValue root = decodeAnswer(a.contentType, a.body, *a.reader);
            if (!root.isObject())
                throw XtreamApiException(Errors::tr("Odgovor servera nije ispravan."));
            const PanelValue info = root.member("user_info");
            // An expired subscription is told as such, whether the panel still accepts the
            // login or not: a generic failure would send the user after a wrong password.
            if (info.isObject()) {
                const AccountInfo account = AccountInfo::read(info);
                if (account.expired(QDateTime::currentDateTime()))
                    throw XtreamApiException(expiredText(account));
            }
            // A missing user_info counts as a refused login, just like an auth other than 1.
            if (!info.isObject() || info.member("auth").textForm() != QLatin1String("1"))
                throw XtreamApiException(Errors::tr("Username ili password nisu ispravni."));
            return std::make_shared<const TavixSession>(credentials, info,
                                                        root.member("server_info"));
        });
}

// Common path of the category and stream lists. An answer that is valid JSON but no array gives an
// empty list, not an error.
QFuture<PanelRecords> XtreamApi::list(const TavixCredentials &credentials, const QString &action,
                                      const std::optional<QString> &categoryId)
{
    TavixCredentials::Parameters params{{QStringLiteral("action"), action}};
    // Without a value the parameter is left out altogether; an empty string is still sent as
    // category_id.
    if (categoryId)
        params.append({QStringLiteral("category_id"), *categoryId});
    return exchange<PanelRecords>(
        credentials.apiUri(params), m_requestLimit, [](const Answer &a) -> PanelRecords {
            // Any status but 200 is an error here. A Retry-After date is turned into seconds at
            // this moment, so the wait counts from when the answer is interpreted.
            if (a.status != 200)
                throw HttpStatusError(Errors::tr("Učitavanje nije uspjelo (%1).").arg(a.status),
                                      a.status, retryAfterSecs(a.retryAfter,
                                                               QDateTime::currentDateTimeUtc()));
            return objectElements(decodeAnswer(a.contentType, a.body, *a.reader));
        });
}

// Like list(), but for one record, with the action first and the caller's parameters after it.
QFuture<PanelRecord> XtreamApi::object(const TavixCredentials &credentials, const QString &action,
                                       const TavixCredentials::Parameters &parameters)
{
    TavixCredentials::Parameters params{{QStringLiteral("action"), action}};
    params.append(parameters);
    return exchange<PanelRecord>(
        credentials.apiUri(params), m_requestLimit, [](const Answer &a) -> PanelRecord {
            if (a.status != 200)
                throw HttpStatusError(Errors::tr("Loading failed (%1).").arg(a.status), a.status,
                                      retryAfterSecs(a.retryAfter, QDateTime::currentDateTimeUtc()));
            PanelValue root = decodeAnswer(a.contentType, a.body, *a.reader);
            // An empty array in place of the record becomes an empty object, so callers can ask
            // for members without checking. Text that is not JSON still throws in decodeAnswer().
            return root.isObject() ? root : emptyObject();
        });
}

QFuture<PanelRecords> XtreamApi::liveCategories(const TavixCredentials &c)
{
    return list(c, QStringLiteral("get_live_categories"), std::nullopt);
}

// Called without a category, this asks for the streams of all categories; the same holds for
// vodStreams() and series().
QFuture<PanelRecords> XtreamApi::liveStreams(const TavixCredentials &c,
                                             const std::optional<QString> &categoryId)
{
    return list(c, QStringLiteral("get_live_streams"), categoryId);
}

QFuture<PanelRecords> XtreamApi::vodCategories(const TavixCredentials &c)
{
    return list(c, QStringLiteral("get_vod_categories"), std::nullopt);
}

QFuture<PanelRecords> XtreamApi::vodStreams(const TavixCredentials &c,
                                            const std::optional<QString> &categoryId)
{
    return list(c, QStringLiteral("get_vod_streams"), categoryId);
}

QFuture<PanelRecords> XtreamApi::seriesCategories(const TavixCredentials &c)
{
    return list(c, QStringLiteral("get_series_categories"), std::nullopt);
}

QFuture<PanelRecords> XtreamApi::series(const TavixCredentials &c,
                                        const std::optional<QString> &categoryId)
{
    return list(c, QStringLiteral("get_series"), categoryId);
}

// Gives an empty record when the panel answers with something other than an object, so success
// alone does not mean the series was found; vodInfo() does the same.
QFuture<PanelRecord> XtreamApi::seriesInfo(const TavixCredentials &c, const QString &seriesId)
{
    return object(c, QStringLiteral("get_series_info"), {{QStringLiteral("series_id"), seriesId}});
}

QFuture<PanelRecord> XtreamApi::vodInfo(const TavixCredentials &c, const QString &vodId)
{
    return object(c, QStringLiteral("get_vod_info"), {{QStringLiteral("vod_id"), vodId}});
}

// Asks the panel for at most 20 entries; the count is not enforced on what comes back.
QFuture<PanelRecords> XtreamApi::shortEpg(const TavixCredentials &c, const QString &streamId)
{
    // An object request whose result is narrowed to its listings.
    return andThen(object(c, QStringLiteral("get_short_epg"),
                          {{QStringLiteral("stream_id"), streamId},
                           {QStringLiteral("limit"), QStringLiteral("20")}}),
                   [](const PanelRecord &answer) {
                       // object() has already replaced a non-object answer, so there is always an
                       // object to ask. Missing listings give an empty list.
                       return objectElements(answer.member("epg_listings"));
                   });
}

} // namespace tavix
