#pragma once

#include "core/tavix_credentials.h"
#include "core/tavix_session.h"
#include "core/async.h"
#include "core/panel_records.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace tavix {

// The one client of the panel's player API for a login and its screens. Each operation is one
// GET under a time limit that covers the whole exchange, with at most five redirects and none to
// a less safe address. The body goes into a buffer recycled from earlier answers and is refused
// once it passes maxAnswerBytes; the panel's status and body then become records, read once by
// the reader the client keeps for its life (on a worker from offThreadBytes on), or a message in
// our own words: Qt's carry the request address, and with it the password. close() fails
// whatever is still on its way.
class XtreamApi : public QObject
{
    Q_OBJECT
    // Known to QML as the type of the screens' api property, created only in C++.
    QML_ANONYMOUS
public:
    using Limit = std::chrono::milliseconds;
    static constexpr Limit defaultLoginLimit{15000};
    static constexpr Limit defaultRequestLimit{20000};
    // Larger answers are refused rather than held in memory. The biggest real catalogues are
    // ~40 MB; reading one takes several times its size (body, document, the screen's rows), so
    // a ceiling of three times that keeps a hostile or broken panel from exhausting memory.
    static constexpr qint64 maxAnswerBytes = 128LL * 1024 * 1024;
    // Answers from this size on are decoded on a worker thread.
    static constexpr qsizetype offThreadBytes = 512 * 1024;

    explicit XtreamApi(QObject *parent = nullptr, Limit loginLimit = defaultLoginLimit,
                       Limit requestLimit = defaultRequestLimit);
    ~XtreamApi() override;

    Limit loginLimit() const { return m_loginLimit; }
    // Milliseconds from the last answered request to its whole answer; -1 before the first.
    qint64 lastRoundTripMs() const { return m_lastRoundTripMs; }
    Limit requestLimit() const { return m_requestLimit; }

    QFuture<TavixSessionPtr> login(const TavixCredentials &credentials);
    QFuture<PanelRecords> liveCategories(const TavixCredentials &credentials);
    QFuture<PanelRecords> liveStreams(const TavixCredentials &credentials,
                                      const std::optional<QString> &categoryId = std::nullopt);
    QFuture<PanelRecords> vodCategories(const TavixCredentials &credentials);
    QFuture<PanelRecords> vodStreams(const TavixCredentials &credentials,
                                     const std::optional<QString> &categoryId = std::nullopt);
    QFuture<PanelRecords> seriesCategories(const TavixCredentials &credentials);
    QFuture<PanelRecords> series(const TavixCredentials &credentials,
                                 const std::optional<QString> &categoryId = std::nullopt);
    QFuture<PanelRecord> seriesInfo(const TavixCredentials &credentials, const QString &seriesId);
    QFuture<PanelRecord> vodInfo(const TavixCredentials &credentials, const QString &vodId);
    QFuture<PanelRecords> shortEpg(const TavixCredentials &credentials, const QString &streamId);

    // Releases the HTTP client at once: outstanding requests fail, later ones fail too.
    void close();
    bool isClosed() const { return m_closed; }

    struct Answer
    {
        int status = 0;
        QByteArray contentType;
        QByteArray retryAfter; // the header as sent, for an error status
        QByteArray body; // with the reader's padding beyond its end
        std::shared_ptr<JsonReader> reader;
    };

private:
    template <typename T>
    QFuture<T> exchange(const QUrl &url, Limit limit, std::function<T(const Answer &)> interpret);

    QFuture<PanelRecords> list(const TavixCredentials &credentials, const QString &action,
                               const std::optional<QString> &categoryId);
    QFuture<PanelRecord> object(const TavixCredentials &credentials, const QString &action,
                                const TavixCredentials::Parameters &parameters);

    QPointer<QNetworkAccessManager> m_nam;
    Limit m_loginLimit;
    Limit m_requestLimit;
    bool m_closed = false;
    qint64 m_lastRoundTripMs = -1;
    // Kept for the life of the client: parser and memory of earlier answers.
    std::shared_ptr<JsonReader> m_reader;
    // Requests whose answers are being decoded on a worker, by number: each fails its request.
    std::map<quint64, std::function<void()>> m_decoding;
    quint64 m_lastDecoding = 0;
};

// An answer with an error status. A busy panel (429, 503) may say in Retry-After when to ask
// again: its seconds from now, read from either form of the header.
class HttpStatusError : public XtreamApiException
{
public:
    HttpStatusError(Wording message, int status, std::optional<qint64> retryAfterSecs)
        : XtreamApiException(std::move(message)), m_status(status), m_retryAfter(retryAfterSecs)
    {
    }
    int status() const { return m_status; }
    std::optional<qint64> retryAfterSecs() const { return m_retryAfter; }
    void raise() const override { throw *this; }
    HttpStatusError *clone() const override { return new HttpStatusError(*this); }

private:
    int m_status;
    std::optional<qint64> m_retryAfter;
};

// Retry-After as seconds after now: a number of seconds, or an HTTP date (one passed is 0);
// nothing for anything else.
std::optional<qint64> retryAfterSecs(const QByteArray &header, const QDateTime &now);

// Decodes a body by the charset its content type names and parses it as JSON. Throws
// FormatError for bytes invalid in that charset and for text that is not JSON.
PanelValue decodeAnswer(const QByteArray &contentType, const QByteArray &body, JsonReader &reader);
// The same with a reader of its own (fresh memory).
PanelValue decodeAnswer(const QByteArray &contentType, const QByteArray &body);

struct AccountInfo;
// The login failure of an expired subscription, with the day it ended when the panel says.
Wording expiredText(const AccountInfo &account);

// Our own words for a failed connection: Qt's errorString() carries the request address, and
// with it the user name and password.
Wording transportText(QNetworkReply::NetworkError error);
// HTTP error statuses come with a status code; everything else is a failed connection.
bool isTransportFailure(QNetworkReply::NetworkError error);
// A time limit as our texts say it: "1 second", "20 seconds", "2.5 seconds".
Wording limitText(std::chrono::milliseconds limit);

// The records of a list answer: the objects of an array, in order; nothing for anything else.
PanelRecords objectElements(const PanelValue &value);

} // namespace tavix
