#pragma once

#include "core/panel_records.h"
#include "core/programme_guide.h"
#include "core/tavix_session.h"
#include "core/wording.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

namespace tavix {

// The panel's whole programme guide for the subscriber logged in. start() opens the guide kept
// from an earlier login (usable at once) and fetches it again in the background when it is
// older than twelve hours or missing. The download is read as it arrives, chunk by chunk, on a
// thread of the service's own, and the reply is read no faster than that thread parses: the
// document is never held whole. A guide that was read replaces the kept file; a failed fetch
// keeps the guide there was and says why in our own words (Qt's carry the address, and with
// it the password).
class GuideService : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(qint64 bytesReceived READ bytesReceived NOTIFY progressChanged)
    Q_PROPERTY(qint64 programmesRead READ programmesRead NOTIFY progressChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY stateChanged)
    Q_PROPERTY(bool hasGuide READ hasGuide NOTIFY guideChanged)
public:
    enum class State { Idle, Downloading, Ready, Failed };
    Q_ENUM(State)

    struct Options
    {
        QString folder;        // empty: guideCacheFolder()
        QString language;      // titles and descriptions in this language where given
        // No byte for this long fails the fetch; the whole exchange has a generous ceiling, as a
        // week's guide of thousands of channels is hundreds of MB.
        std::chrono::milliseconds inactivityLimit{30000};
        std::chrono::milliseconds totalLimit{15 * 60 * 1000};
        qint64 maxBytes = qint64(1) << 30; // of XML; what was read up to it is kept
        std::function<std::int64_t()> clock; // seconds since the epoch; empty: the system's
    };

    explicit GuideService(Options options, QObject *parent = nullptr);
    explicit GuideService(QObject *parent = nullptr) : GuideService(Options{}, parent) {}
    ~GuideService() override;

    // For a session just logged in: forgets the previous subscriber's guide, opens the kept
    // one and refreshes it when it is stale or missing.
    void start(TavixSessionPtr session);
    // Fetches again now, whatever the age of the guide there is.
    Q_INVOKABLE void refresh();
    // Stops a fetch under way; the guide there is stays.
    void stop();

    State state() const { return m_state; }
    qint64 bytesReceived() const { return m_bytesReceived; }
    qint64 programmesRead() const { return m_programmesRead; }
    // In the language in force: read again (stateChanged) after a language switch.
    QString errorText() const { return m_errorText.toString(); }
    QString notice() const { return m_notice.toString(); }
    bool hasGuide() const { return bool(m_guide); }
    ProgrammeGuidePtr guide() const { return m_guide; }

    // The kept file of a subscriber: panel address and user name, hashed.
    QString keptFilePath(const TavixCredentials &credentials) const;
    static QString keptFileName(const TavixCredentials &credentials);

signals:
    void stateChanged();
    void progressChanged();
    void guideChanged();

private:
    struct Download;
    void opened(quint64 generation, ProgrammeGuidePtr guide);
    void fetch();
    void pump();
    void chunkRead(const std::shared_ptr<Download> &download, qint64 received, qint64 programmes,
                   bool readerDone);
    void onFinished();
    void drop();
    void fail(const Wording &reason);
    void setState(State state, Wording error = {}, Wording notice = {});
    void setProgress(qint64 bytes, qint64 programmes);
    std::int64_t now() const;
    // Runs on the parsing thread, in the order posted.
    template <typename F> void onWorker(F &&f);

    Options m_options;
    TavixSessionPtr m_session;
    QNetworkAccessManager *m_nam;
    QThread *m_thread;
    QObject *m_worker; // lives on m_thread
    std::shared_ptr<Download> m_download;
    QPointer<QNetworkReply> m_reply;
    QTimer m_inactivity;
    QTimer m_total;
    quint64 m_generation = 0;
    State m_state = State::Idle;
    qint64 m_bytesReceived = 0;
    qint64 m_programmesRead = 0;
    Wording m_errorText;
    Wording m_notice;
    ProgrammeGuidePtr m_guide;
};

// Where the guides are kept: "guides" in the user's cache folder for this application.
QString guideCacheFolder();
// Removes every kept guide (a guide in use stays readable until it is let go). Completes once
// they are gone, or fails with a StoreError.
QFuture<void> clearKeptGuides(const QString &folder = guideCacheFolder());

// The guide's channel for a live stream record, by its epg_channel_id exactly as sent; -1 for a
// record without one or a channel the guide does not have.
int guideChannelOf(const ProgrammeGuide &guide, const PanelRecord &stream);

} // namespace tavix
