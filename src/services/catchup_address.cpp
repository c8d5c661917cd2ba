#include "services/catchup_address.h"

#include "core/async.h"
#include "services/preference_store.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace tavix {

QString CatchupAddress::formKey(const QString &baseUrl)
{
    const QByteArray hash = QCryptographicHash::hash(baseUrl.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tavix.catchupForm.") + QString::fromLatin1(hash.toHex().left(32));
}

QFuture<int> CatchupAddress::probe(const QUrl &address, std::chrono::milliseconds limit)
{
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    QFuture<int> future = promise->future();
    // Its own manager, gone with the answer: nothing of the probe outlives it.
    auto *nam = new QNetworkAccessManager();
    QNetworkRequest request(address);
    request.setMaximumRedirectsAllowed(5);
    QPointer<QNetworkReply> reply = nam->get(request);
    auto finish = [promise, nam, reply](int status) {
        if (promise->future().isFinished())
            return;
        // Closed once the signal that told the status has returned (a reply refused with an
        // error status must not be aborted from inside its own report), and before whoever
        // waits for the status hears it and opens the stream.
        if (reply) {
            reply->disconnect(nam);
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
        nam->deleteLater();
        promise->addResult(status);
        promise->finish();
    };
    const auto status = [reply] {
        return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, nam, [status, finish] {
        // A redirect is followed; its head is not the answer.
        if (const int s = status(); s < 300 || s >= 400)
            finish(s);
    });
    QObject::connect(reply, &QNetworkReply::finished, nam, [status, finish] { finish(status()); });
    QTimer::singleShot(limit, nam, [finish] { finish(0); });
    return future;
}

namespace {

// Runs the steps of one resolve on the thread that asked, and goes with its answer.
class Resolver : public QObject
{
public:
    Resolver(const TavixCredentials &credentials, const QString &streamId, int minutes,
             const QString &startText, std::chrono::milliseconds limit)
        : m_key(CatchupAddress::formKey(credentials.baseUrl())),
          m_path(credentials.catchupUri(streamId, minutes, startText)),
          m_script(credentials.catchupScriptUri(streamId, minutes, startText)), m_limit(limit)
    {
        m_promise.start();
    }

    QFuture<QUrl> start()
    {
        QFuture<QUrl> future = m_promise.future();
        deliver(PreferenceStore().readText(m_key), this,
                [this](const std::optional<QString> &form) { known(form.value_or(QString())); },
                [this](const TavixError &) { known(QString()); });
        return future;
    }

private:
    void known(const QString &form)
    {
        if (form == CatchupAddress::scriptForm)
            return answer(m_script, {});
        if (form == CatchupAddress::pathForm)
            return answer(m_path, {});
        deliver(CatchupAddress::probe(m_path, m_limit), this, [this](int status) {
            if (!CatchupAddress::refused(status))
                return answer(m_path, status >= 200 && status < 300 ? CatchupAddress::pathForm
                                                                    : QString());
            deliver(CatchupAddress::probe(m_script, m_limit), this, [this](int scriptStatus) {
                if (scriptStatus >= 200 && scriptStatus < 300)
                    answer(m_script, CatchupAddress::scriptForm);
                else
                    answer(m_path, {}); // neither: the player says the stream could not open
            });
        });
    }

    void answer(const QUrl &address, const QString &keep)
    {
        if (!keep.isEmpty())
            PreferenceStore().writeText(m_key, keep); // not awaited; a failed write keeps asking
        m_promise.addResult(address);
        m_promise.finish();
        deleteLater();
    }

    QString m_key;
    QUrl m_path;
    QUrl m_script;
    std::chrono::milliseconds m_limit;
    QPromise<QUrl> m_promise;
};

} // namespace

QFuture<QUrl> CatchupAddress::resolve(const TavixCredentials &credentials, const QString &streamId,
                                      int durationMinutes, const QString &startText,
                                      std::chrono::milliseconds probeLimit)
{
    return (new Resolver(credentials, streamId, durationMinutes, startText, probeLimit))->start();
}

} // namespace tavix
