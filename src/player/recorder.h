#pragma once

#include "core/wording.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace tavix {

class MpvPlayer;

// Records the live channel a player plays to an MPEG-TS file, from the stream that player has
// open (subscribers often may hold one connection only, so a recording never opens its own).
// TS needs no index at the end, so a program killed mid-way still leaves a playable file. While
// it records, the file's growth and the free space of its disk are watched: a full disk or a
// file that stops growing while the picture goes on ends the recording with a message, keeping
// what was written. A stream that drops and is brought back goes on in a further part file,
// since libmpv starts the file anew with each connection; the parts are joined into the first
// when the recording stops.
class Recorder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screens that play live channels")

    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    // Seconds recorded so far, counted from the start.
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    // The file's name (without the folder), shown as plain text.
    Q_PROPERTY(QString fileName READ fileName NOTIFY recordingChanged)
    // Why the last recording stopped on its own (a full disk, a write error); empty otherwise.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    // What watching the file allows: free space kept on the disk, and how long the file may
    // stand still while the stream plays before writing counts as failed.
    struct Limits
    {
        qint64 reserveBytes = 64LL * 1024 * 1024;
        // Generous: libavformat writes in large blocks, which a low bit rate fills slowly.
        int stallMs = 45000;
        int checkMs = 1000;
    };

    explicit Recorder(MpvPlayer *player, QObject *parent = nullptr);
    ~Recorder() override;

    // A file name for a recording of programme on channel that starts at start (local time):
    // "Channel – Programme – 2027-01-04 20-00.ts". The panel's texts lose path separators,
    // control characters and leading dots, so they can never name another folder or a hidden
    // file; an empty channel or programme is left out.
    static QString fileNameFor(const QString &channel, const QString &programme,
                               const QDateTime &start);
    // A path in folder for that name that is not taken yet ("… (2).ts" and on).
    static QString freePathIn(const QString &folder, const QString &fileName);
    // The length a finished recording's sidecar holds, in seconds; -1 when it has none.
    static double keptLength(const QString &path);
    static QString sidecarOf(const QString &path) { return path + QStringLiteral(".json"); }

    // Starts writing the stream playing now to a new file in folder (made when missing). stopAt,
    // when valid, ends the recording then (the programme's end). False, with error() set, when
    // the folder cannot be written or a recording is running already.
    bool start(const QString &folder, const QString &channel, const QString &programme,
               const QDateTime &stopAt = {});
    // Stops writing, joins the parts and keeps the length beside the file. finished() follows.
    Q_INVOKABLE void stop();

    bool recording() const { return m_recording; }
    int elapsed() const { return int(m_clock.isValid() && m_recording ? m_clock.elapsed() / 1000 : m_elapsedAtStop); }
    QString fileName() const;
    const QString &path() const { return m_path; }
    const QDateTime &stopAt() const { return m_stopAt; }
    void setStopAt(const QDateTime &stopAt) { m_stopAt = stopAt; }
    QString error() const { return m_error.toString(); }
    void setLimits(const Limits &limits) { m_limits = limits; }

signals:
    void recordingChanged();
    void elapsedChanged();
    void errorChanged();
    // A recording ended (by stop(), its programme's end or a failure); path is its file.
    void finished(const QString &path);

private:
    void check();
    void fail(const Wording &reason);
    void nextPart();
    void finish();

    QPointer<MpvPlayer> m_player;
    Limits m_limits;
    bool m_recording = false;
    QString m_path;
    QStringList m_parts; // further part files after reconnects, in order
    QDateTime m_stopAt;
    QElapsedTimer m_clock;
    int m_elapsedAtStop = 0;
    QTimer m_checkTimer;
    qint64 m_lastSize = -1;
    QElapsedTimer m_sinceGrowth;
    double m_positionAtGrowth = 0;
    Wording m_error;
};

} // namespace tavix
