#pragma once

#include "core/tavix_session.h"
#include "core/wording.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace tavix {

class Downloads;

// One film or episode being downloaded to keep: what the card or episode row shows of it.
class Download : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by Downloads")
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(qint64 received READ received NOTIFY changed)
    // -1 until the server has said how big the file is.
    Q_PROPERTY(qint64 total READ total NOTIFY changed)
    // 0 to 100; -1 while the size is not known.
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    // "412 MB of 1.4 GB".
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    // What it is doing or why it stopped, in our own words; empty while it simply downloads.
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool canPause READ canPause NOTIFY changed)
    Q_PROPERTY(bool canResume READ canResume NOTIFY changed)
    Q_PROPERTY(bool complete READ complete NOTIFY changed)

public:
    enum class State {
        Queued,      // behind the one that downloads
        Waiting,     // next, but a stream plays on an account of one connection
        Downloading,
        Retrying,    // the connection dropped: trying again after a wait
        Paused,      // by the user, or left unfinished by an earlier run
        Failed,      // stopped by an error; what was written is kept
        Complete,    // renamed to its final name
    };
    Q_ENUM(State)
    enum class Kind { Film, Episode };

    const QString &key() const { return m_key; }
    const QString &title() const { return m_title; }
    State state() const { return m_state; }
    qint64 received() const { return m_offset; }
    qint64 total() const { return m_total; }
    int percent() const;
    QString sizeText() const;
    QString statusText() const { return m_status.toString(); }
    bool canPause() const;
    bool canResume() const { return m_state == State::Paused || m_state == State::Failed; }
    bool complete() const { return m_state == State::Complete; }

    // As the service's pause(), resume() and cancel() of this download.
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void cancel();

    // Where it is written while unfinished, and the name it gets once complete (empty before).
    QString partPath() const;
    const QString &finalPath() const { return m_finalPath; }

signals:
    void changed();

private:
    friend class Downloads;
    Download(QString key, Downloads *owner);

    Downloads *m_owner;

    QString m_key;
    QString m_title;
    Kind m_kind = Kind::Film;
    QString m_streamId;
    QString m_streamExtension; // as the panel names it: the address needs it unchanged
    QString m_folder;
    QString m_baseName; // the safe name with its safe extension, without ".part"
    QString m_finalPath;
    State m_state = State::Queued;
    Wording m_status;
    qint64 m_offset = 0; // bytes in the .part file
    qint64 m_total = -1;
    int m_failures = 0; // drops in a row without a byte in between
    bool m_restored = false;
};

// The downloads of the subscriber logged in: one at a time, the others queued. Each goes to
// "<name>.<ext>.part" in the recordings folder and takes its final name only once as many bytes
// are there as the server announced. A pause or a dropped connection keeps the .part and goes
// on from its end with a Range request; a server that answers such a request with the whole
// file starts it again from nothing. Unfinished downloads are kept per subscriber, so the next
// run can offer them again. On an account that allows one connection no download runs while a
// stream plays: the screens tell the service through setStreamPlaying().
class Downloads : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // Changes whenever downloads come or go.
    Q_PROPERTY(int revision READ revision NOTIFY listChanged)
    // Unfinished downloads an earlier run left, awaiting the user's word to go on.
    Q_PROPERTY(int restoredCount READ restoredCount NOTIFY restoredChanged)

public:
    struct Options
    {
        // Where files are written; empty: recordingsFolder() at the time each one is started.
        QString folder;
        // Where the unfinished downloads of each subscriber are listed; empty: "downloads" in
        // the user's data folder.
        QString stateFolder;
        // After a drop: the first wait, doubled each time up to the longest, and how many drops
        // in a row without progress end in a failure.
        std::chrono::milliseconds firstRetry{1000};
        std::chrono::milliseconds longestRetry{60000};
        int maxRetries = 10;
        // No byte for this long counts as a dropped connection.
        std::chrono::milliseconds inactivityLimit{30000};
        // Progress is told at most this often.
        std::chrono::milliseconds progressInterval{250};
    };

    explicit Downloads(Options options, QObject *parent = nullptr);
    explicit Downloads(QObject *parent = nullptr) : Downloads(Options{}, parent) {}
    ~Downloads() override;

    // The subscriber logged in: the previous one's downloads stop (their .part files stay) and
    // this one's unfinished ones are read back, paused. Nothing: logged out.
    void setSession(TavixSessionPtr session);
    // A stream plays for the user (a player screen or the preview).
    void setStreamPlaying(bool playing);
    bool streamPlaying() const { return m_streamPlaying; }
    // The account's max_connections, 0 when it names none.
    int maxConnections() const { return m_maxConnections; }

    static QString filmKey(const QString &streamId) { return QStringLiteral("movie/") + streamId; }
    static QString episodeKey(const QString &id) { return QStringLiteral("series/") + id; }

    // Starts (or queues) a download of a film or an episode; the one there is when it is
    // already listed and not finished. Nothing when logged out or without an id.
    Download *add(Download::Kind kind, const QString &streamId, const QString &title,
                  const QString &extension);
    Q_INVOKABLE tavix::Download *find(const QString &key) const;
    const std::vector<Download *> &all() const { return m_downloads; }

    Q_INVOKABLE void pause(const QString &key);
    Q_INVOKABLE void resume(const QString &key);
    // Stops it and removes its .part file.
    Q_INVOKABLE void cancel(const QString &key);
    Q_INVOKABLE void resumeRestored();
    Q_INVOKABLE void dismissRestored();

    int revision() const { return m_revision; }
    int restoredCount() const { return m_restoredCount; }

    // A panel title as a file name: no path separators, no control or format characters, no
    // leading dots or spaces, at most about 150 bytes; fallback when nothing is left.
    static QString safeFileName(const QString &title, const QString &fallback);
    // Letters and digits, at most 8; "mp4" otherwise.
    static QString safeExtension(const QString &extension);
    // "412 MB of 1.4 GB", or "412 MB" while the total is not known.
    static QString sizeText(qint64 received, qint64 total);
    static QString byteText(qint64 bytes);
    // max_connections of a login answer; 0 when it names none.
    static int maxConnectionsOf(const TavixSession &session);

    QString stateFilePath() const;

signals:
    void listChanged();
    void restoredChanged();

private:
    bool heldByPlayback() const { return m_streamPlaying && m_maxConnections == 1; }
    void schedule();
    void begin(Download *d);
    void request(Download *d);
    void onHead(Download *d);
    void onData(Download *d);
    void onFinished(Download *d);
    // Lets go of the connection and the file; the .part stays.
    void halt(Download *d);
    void finish(Download *d);
    void fail(Download *d, Wording why);
    void dropped(Download *d, Wording why);
    void setState(Download *d, Download::State state, Wording status = {});
    void remove(Download *d);
    void clear();
    void save() const;
    void load();
    QString claimBaseName(const QString &folder, const QString &name, const QString &ext) const;
    void notifyProgress(Download *d);

    Options m_options;
    TavixSessionPtr m_session;
    QString m_subscriber;
    int m_maxConnections = 0;
    bool m_streamPlaying = false;
    QNetworkAccessManager *m_nam;
    std::vector<Download *> m_downloads;
    // The one with a connection, or next in line for one (waiting or retrying).
    QPointer<Download> m_current;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    bool m_answered = false;    // the current reply's status has been looked at
    bool m_writeFailed = false;
    bool m_timedOut = false;
    bool m_restarted = false;   // this attempt already went back to the start once
    qint64 m_attemptBytes = 0;
    QTimer m_retry;
    QTimer m_inactivity;
    QTimer m_progress;
    int m_revision = 0;
    int m_restoredCount = 0;
};

} // namespace tavix
