/*
 * Writes the stream a player has open to a .ts file by handing the player a path; the bytes never
 * pass through here while recording. start() picks a free name and arms a timer, and each tick of
 * check() looks at the stop time, the disk and the file's growth. A reconnect adds a part file,
 * and finish() joins the parts, writes the sidecar with the length and reports the end. The paths
 * through stop(), a failure and a dropped record file all end in finish(), which expects
 * m_recording to be still set by its caller.
 */
#include "player/recorder.h"

#include "player/mpv_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStorageInfo>

namespace tavix {

namespace {

constexpr const char *context = "Recorder";

// One part of a file name from a panel text: no path separators or characters that common file
// systems refuse, no control or formatting characters, no leading dots, spaces collapsed, at most
// maxChars characters.
QString safePart(const QString &text, int maxChars)
{
    QString out;
    out.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        // Tabs and line breaks part words as spaces do.
        if (c.isSpace()) {
            // A space is only noted here and written before the next kept character, so runs
            // collapse and none is written at the start or the end: "A \t B" becomes "A B".
            space = !out.isEmpty();
            continue;
        }
        // Dropping surrogates removes characters outside the basic plane, such as emoji, and means
        // the cut at maxChars below can never split a pair.
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph ||
            c.isSurrogate() || c.isNonCharacter())
            continue;
        QChar kept = c;
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            kept = u'-';
        if (space)
            out.append(u' ');
        space = false;
        out.append(kept);
    }
    while (out.startsWith(u'.') || out.startsWith(u' '))
        out.remove(0, 1);
    if (out.size() > maxChars)
        out.truncate(maxChars);
    // Must follow the cut, which can leave a space or dot at the new end: "News at ten" cut to 5
    // characters is "News " and becomes "News".
    while (out.endsWith(u'.') || out.endsWith(u' '))
        out.chop(1);
    return out;
}

} // namespace

Recorder::Recorder(MpvPlayer *player, QObject *parent) : QObject(parent), m_player(player)
{
    m_checkTimer.setInterval(m_limits.checkMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &Recorder::check);
    // The owner opened another stream: the player has stopped writing already.
    connect(player, &MpvPlayer::recordFileDropped, this, [this] {
        if (m_recording)
            finish();
    });
    // A dropped stream comes back on a new connection, which libmpv writes from the start of
    // the file: the rest goes into a part of its own.
    connect(player, &MpvPlayer::connectionChanged, this, [this] {
        // connectionChanged tells of more than drops, so a new part is begun just when the player
        // says it is reconnecting.
        if (m_recording && m_player->reconnecting())
            nextPart();
    });
}

Recorder::~Recorder()
{
    if (m_recording)
        stop();
}

QString Recorder::fileNameFor(const QString &channel, const QString &programme,
                              const QDateTime &start)
{
    QStringList parts;
    for (const QString &text : {channel, programme})
        if (const QString part = safePart(text, 80); !part.isEmpty())
            parts.append(part);
    // The time is written with a dash because a colon is refused by some file systems. With an
    // empty programme the name is "Channel – 2027-01-04 20-00.ts", without a doubled separator.
    parts.append(start.toString(QStringLiteral("yyyy-MM-dd HH-mm")));
    return parts.join(QStringLiteral(" – ")) + QStringLiteral(".ts");
}

QString Recorder::freePathIn(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // Takes off ".ts", so fileName must end with it. The first name tried is the plain one;
    // counting then starts at 2.
    const QString stem = fileName.chopped(3);
    QString candidate = dir.filePath(fileName);
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo::exists(candidate + QStringLiteral(".part"));
         ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2).ts").arg(stem).arg(n));
    return candidate;
}

double Recorder::keptLength(const QString &path)
{
    QFile file(sidecarOf(path));
    // A sidecar is one small JSON object, so a larger file under that name is not read into
    // memory. Text that does not parse, or a length that is not a number, also ends as -1.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4096)
        return -1;
    const QJsonObject info = QJsonDocument::fromJson(file.readAll()).object();
    return info.value(QStringLiteral("length")).toDouble(-1);
}

QString Recorder::fileName() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName();
}

bool Recorder::start(const QString &folder, const QString &channel, const QString &programme,
                     const QDateTime &stopAt)
{
    if (m_recording || !m_player)
        return false;
    m_error = {};
    emit errorChanged();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        fail({context, QT_TRANSLATE_NOOP("Recorder", "The recordings folder cannot be written. Choose another one in Settings.")});
        return false;
    }
    const QString path =
        freePathIn(folder, fileNameFor(channel, programme, QDateTime::currentDateTime()));
    // The name is made from panel text: it must still be a file of this folder.
    if (QFileInfo(path).absoluteDir() != QDir(QFileInfo(folder).absoluteFilePath()))
        return false;
    m_path = path;
    m_parts.clear();
    m_stopAt = stopAt;
    // -1 stands for "no file yet", as in check(). The first check that finds the file therefore
    // sees a change and starts the stall window again.
    m_lastSize = -1;
    m_sinceGrowth.start();
    m_positionAtGrowth = m_player->position();
    m_clock.start();
    m_elapsedAtStop = 0;
    m_recording = true;
    m_player->setRecordFile(m_path);
    m_checkTimer.start(m_limits.checkMs);
    emit recordingChanged();
    emit elapsedChanged();
    return true;
}

void Recorder::stop()
{
    if (!m_recording)
        return;
    // The player lets go of the file before finish() appends the parts to it. The player may be
    // gone already, and then there is only the joining left to do.
    if (m_player)
        m_player->setRecordFile({});
    finish();
}

void Recorder::nextPart()
{
    // The main file counts as the first part, so the first reconnect, with m_parts still empty,
    // gives "part 2" and the next one "part 3".
    const QString part = QStringLiteral("%1 part %2.ts")
                             .arg(m_path.chopped(3))
                             .arg(m_parts.size() + 2);
    m_parts.append(part);
    m_player->setRecordFile(part);
}

void Recorder::finish()
{
    m_checkTimer.stop();
    // Read before m_recording is cleared, since from then on elapsed() answers with this value
    // instead of the running clock.
    m_elapsedAtStop = int(m_clock.elapsed() / 1000);
    m_recording = false;
    // TS packets follow each other whole, so the parts joined end to end play as one file.
    if (!m_parts.isEmpty()) {
        QFile whole(m_path);
        if (whole.open(QIODevice::Append)) {
            for (const QString &part : std::as_const(m_parts)) {
                QFile piece(part);
                if (!piece.open(QIODevice::ReadOnly))
                    continue;
                bool written = true;
                while (written && !piece.atEnd())
                    written = whole.write(piece.read(1 << 20)) >= 0;
                piece.close();
                // A part is deleted once all of it has been written and flushed to the whole file.
                // One that could not be opened or copied stays on disk under its own name.
                if (written && whole.flush())
                    QFile::remove(part);
            }
        }
        m_parts.clear();
    }
    if (QFileInfo::exists(m_path)) {
        // QSaveFile puts the file in place on commit(), so keptLength() finds either a complete
        // sidecar or none.
        QSaveFile sidecar(sidecarOf(m_path));
        if (sidecar.open(QIODevice::WriteOnly)) {
            sidecar.write(QJsonDocument(QJsonObject{{QStringLiteral("length"),
                                                     double(m_elapsedAtStop)}})
                              .toJson(QJsonDocument::Compact));
            sidecar.commit();
        }
    }
    // The signals come after the state is settled. m_path is kept, so fileName() and path() still
    // name this recording until the next start().
    emit elapsedChanged();
    emit recordingChanged();
    emit finished(m_path);
}

void Recorder::fail(const Wording &reason)
{
    // Set before stop(), so whoever handles finished() can already read why it ended. When start()
    // fails, nothing is recording and stop() returns at once, leaving just the message.
    m_error = reason;
    emit errorChanged();
    stop();
}

void Recorder::check()
{
    if (!m_recording || !m_player)
        return;
    emit elapsedChanged();
    // QDateTime compares moments, not clock readings, so a stopAt in local time is judged
    // correctly against UTC.
    if (m_stopAt.isValid() && QDateTime::currentDateTimeUtc() >= m_stopAt) {
        stop();
        return;
    }
    // After a reconnect the last part is the one that grows; the main file stands still by then
    // and would look stalled.
    const QString current = m_parts.isEmpty() ? m_path : m_parts.last();
    const QFileInfo file(current);
    const QStorageInfo disk(file.absolutePath());
    if (disk.isValid() && disk.bytesAvailable() >= 0 &&
        disk.bytesAvailable() < m_limits.reserveBytes) {
        fail({context, QT_TRANSLATE_NOOP("Recorder", "The disk is full: the recording stopped. What was recorded is kept.")});
        return;
    }
    const qint64 size = file.exists() ? file.size() : -1;
    const double position = m_player->position();
    // Any of these starts the stall window anew: a changed size, or a player that is reconnecting,
    // not ready or paused, when no growth can be expected.
    if (size != m_lastSize || m_player->reconnecting() || !m_player->ready() ||
        m_player->paused()) {
        if (size != m_lastSize)
            m_lastSize = size;
        m_sinceGrowth.start();
        m_positionAtGrowth = position;
        return;
    }
    // The picture went on for the whole while and nothing more reached the file.
    if (m_sinceGrowth.elapsed() >= m_limits.stallMs &&
        position - m_positionAtGrowth >= m_limits.stallMs / 2000.0)
        fail({context, QT_TRANSLATE_NOOP("Recorder", "The recording could not be written and stopped. What was recorded is kept.")});
}

} // namespace tavix
