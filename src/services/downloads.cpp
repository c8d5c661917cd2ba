/*
 * Fetches films and episodes to disk over HTTP, one at a time, and keeps the list of unfinished
 * ones for the next run. schedule() puts the first queued entry into m_current, begin() opens its
 * .part file, and request() asks for the bytes still lacking. The reply's signals then run through
 * onHead(), onData() and onFinished(), which end in finish(), fail() or dropped(); the last waits
 * and goes back to begin(). There is one m_reply, one m_file and one set of timers, all serving
 * m_current, so halt() must release them before another download takes the slot. The size of the
 * .part file is what a resumed download counts from.
 */
#include "services/downloads.h"

#include "core/errors.h"
#include "services/recordings_folder.h"
#include "services/xtream_api.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace tavix {

namespace {

// The context of the downloads' own texts in the catalogues.
class DownloadTexts
{
    TAVIX_DECLARE_TR_FUNCTIONS(Downloads)
};

// Names stay well below the 255 bytes a Linux file name may have, with room for " (2)",
// the extension and ".part".
constexpr qsizetype maxNameBytes = 150;

// Comes after the full name, so "Film.mkv" is fetched as "Film.mkv.part" and loses the suffix in
// finish().
const QString partSuffix = QStringLiteral(".part");

// Also given when the folder cannot be made or the .part file cannot be opened, not just for a
// write that falls short.
Wording writeFailedText()
{
    return Errors::tr("The download could not be written to the disk (it may be full). It has "
                      "stopped; what was downloaded is kept.");
}

// For a download that was not running when it was held; one stopped midway by playback gets
// heldWhilePlayingText().
Wording heldText()
{
    return DownloadTexts::tr("Waiting: the account allows one stream at a time");
}

Wording heldWhilePlayingText()
{
    return DownloadTexts::tr("Paused while a stream plays: the account allows one stream at a "
                             "time. The download goes on when playback stops.");
}

// "bytes 100-199/1000": the first byte and the whole size (-1 for "*"); false when unreadable.
bool readContentRange(const QByteArray &header, qint64 *first, qint64 *size)
{
    const QByteArray h = header.trimmed();
    if (!h.startsWith("bytes "))
        return false;
    const QByteArray rest = h.mid(6).trimmed();
    const qsizetype dash = rest.indexOf('-');
    const qsizetype slash = rest.indexOf('/');
    if (dash <= 0 || slash <= dash)
        return false;
    bool okFirst = false, okLast = false;
    *first = rest.left(dash).toLongLong(&okFirst);
    const qint64 last = rest.mid(dash + 1, slash - dash - 1).toLongLong(&okLast);
    if (!okFirst || !okLast || *first < 0 || last < *first)
        return false;
    const QByteArray whole = rest.mid(slash + 1);
    if (whole == "*") {
        *size = -1;
        return true;
    }
    bool okSize = false;
    *size = whole.toLongLong(&okSize);
    // Positions count from 0, so the last byte must lie below the size: "0-999/1000" passes and
    // "0-999/999" does not.
    return okSize && *size > last;
}

} // namespace

// The owner is also the QObject parent, so m_owner stays valid for as long as this object lives.
Download::Download(QString key, Downloads *owner)
    : QObject(owner), m_owner(owner), m_key(std::move(key))
{
}

void Download::pause()
{
    m_owner->pause(m_key);
}

void Download::resume()
{
    m_owner->resume(m_key);
}

void Download::cancel()
{
    m_owner->cancel(m_key);
}

// Gives -1 while the size is unknown. The division rounds down: 999 of 1000 bytes is 99, so 100
// shows no earlier than the last byte.
int Download::percent() const
{
    if (m_total <= 0)
        return m_state == State::Complete ? 100 : -1;
    return int(std::clamp<qint64>(m_offset * 100 / m_total, 0, 100));
}

QString Download::sizeText() const
{
    if (m_offset == 0 && m_total < 0)
        return {}; // nothing to tell before the server has answered
    return Downloads::sizeText(m_offset, m_total);
}

// Waiting and Retrying count too: such a download has no connection open but still holds the
// m_current slot, which pausing frees for the next one.
bool Download::canPause() const
{
    return m_state == State::Queued || m_state == State::Waiting ||
           m_state == State::Downloading || m_state == State::Retrying;
}

// Built from the folder and base name that save() stores, so the next run finds the same file.
// Changing either during a download would lose the bytes already there.
QString Download::partPath() const
{
    return QDir(m_folder).filePath(m_baseName + partSuffix);
}

Downloads::Downloads(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_nam(new QNetworkAccessManager(this))
{
    // Redirects are followed, but not from https to http.
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_retry.setSingleShot(true);
    m_inactivity.setSingleShot(true);
    m_progress.setSingleShot(true);
    // The state is checked again because the download may have left Retrying since the timer was
    // set.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_current && m_current->m_state == Download::State::Retrying)
            begin(m_current);
    });
    connect(&m_inactivity, &QTimer::timeout, this, [this] {
        if (m_reply) {
            // Set before abort(), which brings about finished(): onFinished() reads the flag to
            // tell a silent server from other errors.
            m_timedOut = true;
            m_reply->abort();
        }
    });
    connect(&m_progress, &QTimer::timeout, this, [this] {
        if (m_current)
            emit m_current->changed();
    });
}

// The reply is cut off from this object first, so that aborting it cannot call handlers on a
// half-destroyed Downloads.
Downloads::~Downloads()
{
    if (m_current)
        halt(m_current);
}

// One file for each subscriber key, so logging in as someone else neither shows nor overwrites
// this list.
QString Downloads::stateFilePath() const
{
    const QString folder = m_options.stateFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                     QStringLiteral("/downloads")
                               : m_options.stateFolder;
    return folder + QLatin1Char('/') + m_subscriber + QStringLiteral(".json");
}

// The subscriber's key decides, not the session object. A new session for the same subscriber
// leaves the list and a running transfer alone, and the next request uses its credentials. For
// another subscriber, or none, the transfer is stopped and the list replaced by what that
// subscriber's file holds.
void Downloads::setSession(TavixSessionPtr session)
{
    const QString subscriber = session ? session->credentials().subscriberKey() : QString();
    m_session = std::move(session);
    m_maxConnections = m_session ? maxConnectionsOf(*m_session) : 0;
    if (subscriber == m_subscriber) {
        schedule();
        return;
    }
    clear();
    m_subscriber = subscriber;
    if (!m_subscriber.isEmpty())
        load();
    emit listChanged();
    emit restoredChanged();
}

void Downloads::setStreamPlaying(bool playing)
{
    if (playing == m_streamPlaying)
        return;
    m_streamPlaying = playing;
    Download *d = m_current;
    if (!d)
        return schedule();
    // The held download stays in m_current, so no other one starts in its place and it is the one
    // that goes on when playback stops.
    if (heldByPlayback()) {
        // The stream needs the account's one connection: let go of ours before it opens.
        if (d->m_state == Download::State::Downloading || d->m_state == Download::State::Retrying) {
            // halt() does not touch the retry timer, so that is stopped separately; the .part file
            // keeps its bytes for begin() to continue from.
            halt(d);
            m_retry.stop();
            setState(d, Download::State::Waiting, heldWhilePlayingText());
        } else if (d->m_state == Download::State::Waiting) {
            setState(d, Download::State::Waiting, heldText());
        }
    } else if (d->m_state == Download::State::Waiting) {
        begin(d);
    }
}

// 0 stands for not known: a missing, unreadable, zero or negative value all end there, while "2"
// gives 2.
int Downloads::maxConnectionsOf(const TavixSession &session)
{
    bool ok = false;
    const int n = session.userInfo().member("max_connections").textForm().trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

Download *Downloads::add(Download::Kind kind, const QString &streamId, const QString &title,
                         const QString &extension)
{
    if (!m_session || streamId.isEmpty())
        return nullptr;
    const QString key = kind == Download::Kind::Film ? filmKey(streamId) : episodeKey(streamId);
    // One entry per film or episode. Asking again for an unfinished one returns it, resumed if it
    // was stopped. A complete one leaves the list but its file stays, and finish() gives the new
    // copy a number.
    if (Download *there = find(key)) {
        if (!there->complete()) {
            if (there->canResume())
                resume(key);
            return there;
        }
        remove(there); // downloaded before: this is another copy
    }
    auto *d = new Download(key, this);
    d->m_title = title;
    d->m_kind = kind;
    d->m_streamId = streamId;
    // The extension goes into the request address as the panel gave it; safeExtension() is applied
    // just for the name on disk.
    d->m_streamExtension = extension.trimmed().isEmpty() ? QStringLiteral("mp4") : extension;
    d->m_folder = QDir::cleanPath(m_options.folder.isEmpty() ? recordingsFolder() : m_options.folder);
    // A name for a film the panel left without one.
    const Wording fallbackName =
        kind == Download::Kind::Film ? DownloadTexts::tr("Film %1") : DownloadTexts::tr("Episode %1");
    const QString fallback =
        safeFileName(fallbackName.arg(Wording(streamId)).toString(), QStringLiteral("0"));
    // Claimed before the new entry joins m_downloads, while its own base name is still empty and
    // cannot count as taken.
    d->m_baseName = claimBaseName(d->m_folder, safeFileName(title, fallback),
                                  safeExtension(d->m_streamExtension));
    d->m_status = DownloadTexts::tr("Queued");
    m_downloads.push_back(d);
    ++m_revision;
    save();
    emit listChanged();
    schedule();
    return d;
}

Download *Downloads::find(const QString &key) const
{
    for (Download *d : m_downloads)
        if (d->m_key == key)
            return d;
    return nullptr;
}

void Downloads::pause(const QString &key)
{
    Download *d = find(key);
    if (!d || !d->canPause())
        return;
    // A download that is merely queued holds no reply, file or timer, so it needs just the change
    // of state. For the current one the slot must be emptied, or schedule() would return without
    // starting the next.
    if (d == m_current) {
        halt(d);
        m_retry.stop();
        m_current = nullptr;
    }
    d->m_restored = false;
    setState(d, Download::State::Paused, DownloadTexts::tr("Paused"));
    schedule();
}

void Downloads::resume(const QString &key)
{
    Download *d = find(key);
    if (!d || !d->canResume())
        return;
    if (d->m_restored) {
        d->m_restored = false;
        m_restoredCount = int(std::count_if(m_downloads.begin(), m_downloads.end(),
                                            [](Download *x) { return x->m_restored; }));
        emit restoredChanged();
    }
    // An explicit resume gives the full number of retries again. The entry keeps its place in the
    // list, and schedule() takes the first queued one, so it may run before downloads queued
    // earlier.
    d->m_failures = 0;
    setState(d, Download::State::Queued, DownloadTexts::tr("Queued"));
    schedule();
}

void Downloads::cancel(const QString &key)
{
    Download *d = find(key);
    if (!d)
        return;
    // The file is closed here before it is deleted below.
    if (d == m_current) {
        halt(d);
        m_retry.stop();
        m_current = nullptr;
    }
    // For a complete download there is no .part file to delete; cancelling takes it off the list
    // and leaves the finished file alone.
    if (!d->complete())
        QFile::remove(d->partPath());
    const bool restored = d->m_restored;
    remove(d);
    if (restored) {
        --m_restoredCount;
        emit restoredChanged();
    }
    schedule();
}

// Queues the restored downloads together; schedule() then starts the first and the others follow
// as the slot comes free. Nothing is saved, since the list file does not hold states.
void Downloads::resumeRestored()
{
    for (Download *d : m_downloads) {
        if (d->m_restored) {
            d->m_restored = false;
            d->m_failures = 0;
            setState(d, Download::State::Queued, DownloadTexts::tr("Queued"));
        }
    }
    m_restoredCount = 0;
    emit restoredChanged();
    schedule();
}

// Withdraws the offer to resume but not the downloads: they stay in the list, paused, and can
// still be resumed singly.
void Downloads::dismissRestored()
{
    for (Download *d : m_downloads)
        d->m_restored = false;
    m_restoredCount = 0;
    emit restoredChanged();
}

void Downloads::remove(Download *d)
{
    m_downloads.erase(std::remove(m_downloads.begin(), m_downloads.end(), d), m_downloads.end());
    ++m_revision;
    save();
    emit listChanged();
    // Not deleted at once: Download::cancel() reaches this point from inside the object itself,
    // and listeners may still be handling its signals.
    d->deleteLater();
}

// Does not save: the file of the subscriber who leaves must keep the unfinished downloads for the
// next login. The .part files stay as well.
void Downloads::clear()
{
    if (m_current)
        halt(m_current);
    m_retry.stop();
    m_current = nullptr;
    // The list is emptied before its entries are given up, so a lookup from here on cannot find
    // one that is about to be deleted.
    const auto gone = std::exchange(m_downloads, {});
    for (Download *d : gone)
        d->deleteLater();
    m_restoredCount = 0;
    ++m_revision;
}

// Harmless to call at any time: without a session, with the slot taken or with nothing queued it
// does nothing. Whatever frees the slot or queues a download must call it, as nothing else moves
// the queue on.
void Downloads::schedule()
{
    if (!m_session || m_current)
        return;
    const auto next = std::find_if(m_downloads.begin(), m_downloads.end(), [](Download *d) {
        return d->m_state == Download::State::Queued;
    });
    if (next == m_downloads.end())
        return;
    // The slot is taken even when playback holds the download back, so it waits at the head of the
    // queue and setStreamPlaying() knows which one to start.
    m_current = *next;
    if (heldByPlayback())
        setState(m_current, Download::State::Waiting, heldText());
    else
        begin(m_current);
}

// The start of each attempt, first or repeated. The file must be closed by now, which halt() sees
// to after an earlier attempt.
void Downloads::begin(Download *d)
{
    m_retry.stop();
    if (heldByPlayback())
        return setState(d, Download::State::Waiting, heldText());
    if (!QDir().mkpath(d->m_folder))
        return fail(d, writeFailedText());
    // Opened for reading and writing because WriteOnly alone would truncate the file and throw
    // away what was downloaded before.
    m_file.setFileName(d->partPath());
    // Unbuffered: a full disk shows in the write that meets it, not in a later flush.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fail(d, writeFailedText());
    // Counted from the disk and not from memory, so a retry or a new run asks for exactly what is
    // lacking. With 600 bytes in the file the request starts at byte 600.
    d->m_offset = m_file.size();
    if (d->m_total >= 0 && d->m_offset > d->m_total) {
        // More than the file has: not ours to trust; start again.
        m_file.resize(0);
        d->m_offset = 0;
    }
    m_file.seek(d->m_offset);
    setState(d, Download::State::Downloading, {});
    request(d);
}

void Downloads::request(Download *d)
{
    // Read from the session at each request, so a retry after a renewed login uses the new
    // credentials.
    const TavixCredentials &credentials = m_session->credentials();
    const QUrl url = d->m_kind == Download::Kind::Film
                         ? credentials.movieUri(d->m_streamId, d->m_streamExtension)
                         : credentials.seriesUri(d->m_streamId, d->m_streamExtension);
    QNetworkRequest req(url);
    req.setMaximumRedirectsAllowed(5);
    // The bytes as they are on the server: sizes and ranges count those.
    req.setRawHeader("Accept-Encoding", "identity");
    // A .part file that already has the whole size is asked for too: with 1000 of 1000 bytes the
    // range "bytes=1000-" starts past the end, and onFinished() takes the 416 answer as
    // completion.
    if (d->m_offset > 0)
        req.setRawHeader("Range", "bytes=" + QByteArray::number(d->m_offset) + '-');
    // These flags belong to one request and start afresh here. m_restarted is left as it is,
    // because it must outlast the second request to stop a server from causing restarts without
    // end.
    m_answered = false;
    m_writeFailed = false;
    m_timedOut = false;
    m_attemptBytes = 0;
    QNetworkReply *reply = m_nam->get(req);
    // Bounds what Qt holds in memory when the disk is slower than the network.
    reply->setReadBufferSize(1024 * 1024);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, d] { onHead(d); });
    connect(reply, &QNetworkReply::readyRead, this, [this, d] { onData(d); });
    connect(reply, &QNetworkReply::finished, this, [this, d] { onFinished(d); });
    // Started before any answer, so a server that accepts the connection and stays silent runs
    // into the limit too.
    m_inactivity.start(m_options.inactivityLimit);
}

// Runs from metaDataChanged and again from onData(), whichever comes first; m_answered makes it
// act once per request. It must be done before the first write, since it decides where in the file
// the body belongs.
void Downloads::onHead(Download *d)
{
    if (m_answered || !m_reply || d != m_current)
        return;
    const QVariant statusValue = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusValue.isValid())
        return;
    const int status = statusValue.toInt();
    if (status >= 300 && status < 400)
        return; // a redirect being followed: the next head counts
    m_answered = true;
    const qint64 total = d->m_total;
    if (status == 200) {
        // The whole file: whatever the .part holds is replaced.
        if (d->m_offset > 0) {
            m_file.resize(0);
            m_file.seek(0);
            d->m_offset = 0;
        }
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        d->m_total = length.isValid() ? length.toLongLong() : -1;
    } else if (status == 206) {
        qint64 first = -1, size = -1;
        // With 500 bytes on disk, "bytes 500-999/1000" fits, while "bytes 0-999/1000" would put
        // the file's beginning in its middle and is turned away.
        const bool readable =
            readContentRange(m_reply->rawHeader("Content-Range"), &first, &size);
        if (!readable || first != d->m_offset) {
            // Not the part asked for: ask for the whole file once.
            QNetworkReply *reply = std::exchange(m_reply, nullptr);
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
            if (m_restarted)
                return fail(d, Errors::tr("The server's answer could not be read."));
            // The second request carries no Range header because the offset is 0. Should that
            // answer be unusable as well, the download fails instead of asking again.
            m_restarted = true;
            m_file.resize(0);
            m_file.seek(0);
            d->m_offset = 0;
            d->m_total = -1;
            return request(d);
        }
        d->m_total = size;
    }
    // Other statuses leave the size alone, so the length of an error page is not taken for that of
    // the film.
    if (d->m_total != total)
        save(); // the next run knows the size before it asks again
    notifyProgress(d);
}

void Downloads::onData(Download *d)
{
    if (!m_reply || d != m_current)
        return;
    // Each arrival of data starts the limit anew: it measures silence, not the length of the whole
    // download.
    m_inactivity.start(m_options.inactivityLimit);
    QNetworkReply *reply = m_reply;
    // May replace m_reply with a new request or fail the download, hence the comparison with the
    // reply remembered above.
    onHead(d);
    if (m_reply != reply)
        return; // asked again from the start
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200 && status != 206) {
        m_reply->readAll(); // an error page is not the film
        return;
    }
    if (m_writeFailed)
        return;
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(256 * 1024);
        const qint64 written = m_file.write(chunk);
        if (written > 0) {
            d->m_offset += written;
            m_attemptBytes += written;
        }
        // A short write means the disk took no more. m_reply is cleared first so that aborting it
        // cannot lead back here, and the offset is set from the file for a later resume.
        if (written != chunk.size()) {
            m_writeFailed = true;
            m_reply = nullptr;
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
            d->m_offset = m_file.size(); // what reached the disk
            return fail(d, writeFailedText());
        }
    }
    // Bytes that reached the disk prove the connection worked, so the retries are counted from
    // zero again.
    if (m_attemptBytes > 0)
        d->m_failures = 0;
    notifyProgress(d);
}

void Downloads::onFinished(Download *d)
{
    QNetworkReply *reply = m_reply;
    if (!reply || d != m_current)
        return;
    // Takes in bytes that came with the end of the reply, before the offset is compared with the
    // size. The inactivity timer is stopped after this, since onData() starts it.
    onData(d);
    if (m_reply != reply)
        return; // a write failed, or the rest is asked for again
    m_reply = nullptr;
    reply->deleteLater();
    m_inactivity.stop();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusValue.toInt();
    // Checked before the status and the error: an aborted reply may carry a good status, and its
    // error is that of the abort, not the reason for it.
    if (m_timedOut)
        return dropped(d, Errors::tr("The server stopped sending the download."));
    // With 1000 of 1000 bytes there is nothing left to send and the download is finished.
    // Otherwise the file is emptied and asked for from the start, once; a second 416 falls through
    // to the failure below.
    if (statusValue.isValid() && status == 416 && !m_restarted) {
        // Asked from beyond the end: the file changed on the server, or it was all there.
        if (d->m_total >= 0 && d->m_offset == d->m_total)
            return finish(d);
        m_restarted = true;
        m_file.resize(0);
        m_file.seek(0);
        d->m_offset = 0;
        d->m_total = -1;
        return request(d);
    }
    if (statusValue.isValid() && status != 200 && status != 206) {
        // A server error may pass, so it is tried again. Other refusals, such as 403 or 404, end
        // the download at once.
        if (status >= 500)
            return dropped(d, Errors::tr("The server answered the download with error %1.")
                                  .arg(status));
        return fail(d, Errors::tr("The server answered the download with error %1.").arg(status));
    }
    // A closed connection can still mean success when the size is known: 1000 of 1000 bytes is
    // complete, while 600 of 1000 is a drop and the next attempt goes on from byte 600.
    if (error == QNetworkReply::NoError || error == QNetworkReply::RemoteHostClosedError) {
        if (d->m_total >= 0 && d->m_offset > d->m_total)
            return fail(d, Errors::tr("The server sent more of the download than it announced."));
        // Without a size only a clean end tells that the file is whole.
        if ((d->m_total >= 0 && d->m_offset == d->m_total) ||
            (d->m_total < 0 && error == QNetworkReply::NoError && statusValue.isValid()))
            return finish(d);
        return dropped(d, Errors::tr("The server closed the connection before the download was "
                                     "complete."));
    }
    if (!isTransportFailure(error) && statusValue.isValid())
        return fail(d, transportText(error)); // e.g. an answer Qt could not read
    dropped(d, transportText(error));
}

// Lets go of the connection and the file but keeps the .part bytes. It changes neither the state
// nor m_current and leaves the retry timer running, so callers must settle those. Calling it twice
// does no harm.
void Downloads::halt(Download *d)
{
    Q_UNUSED(d);
    m_inactivity.stop();
    m_progress.stop();
    if (m_reply) {
        QNetworkReply *reply = std::exchange(m_reply, nullptr);
        // Without this, abort() would call onFinished() and turn a deliberate stop into a failure
        // or a retry.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_file.isOpen())
        m_file.close();
}

void Downloads::finish(Download *d)
{
    // Closes the file before it is renamed.
    halt(d);
    m_restarted = false;
    const QFileInfo part(d->partPath());
    // "Film.mkv" splits into "Film" and "mkv", so the second copy becomes "Film (2).mkv" with the
    // extension still last. safeExtension() allows no dot, so the last suffix is the whole
    // extension.
    const QString ext = QFileInfo(d->m_baseName).suffix();
    const QString stem = d->m_baseName.left(d->m_baseName.size() - ext.size() - 1);
    // Never over a file that is there: a second copy gets a number.
    QString target;
    for (int n = 1; n < 1000 && target.isEmpty(); ++n) {
        const QString name = n == 1 ? d->m_baseName
                                    : QStringLiteral("%1 (%2).%3").arg(stem).arg(n).arg(ext);
        const QString path = QDir(d->m_folder).filePath(name);
        // QFile::rename() itself refuses an existing target, so a file that appears after the
        // check is not overwritten; the loop goes on to the next number.
        if (!QFileInfo::exists(path) && QFile::rename(part.filePath(), path))
            target = path;
    }
    // Emptied before the outcome is told, since schedule() starts nothing while a download is in
    // the slot.
    m_current = nullptr;
    if (target.isEmpty()) {
        fail(d, Errors::tr("The finished download could not be given its name; it is kept as a "
                           ".part file."));
        return;
    }
    d->m_finalPath = target;
    // A download whose size the server did not tell now has one, so percent() and the size text
    // show it as whole.
    if (d->m_total < 0)
        d->m_total = d->m_offset;
    setState(d, Download::State::Complete, DownloadTexts::tr("Downloaded"));
    // Must come after the state is set: save() leaves out complete downloads, and that is what
    // takes this one from the file.
    save();
    schedule();
}

// Ends the download until the user resumes it, and lets the next one start. The .part file is
// kept.
void Downloads::fail(Download *d, Wording why)
{
    halt(d);
    m_retry.stop();
    m_restarted = false;
    if (d == m_current)
        m_current = nullptr;
    setState(d, Download::State::Failed, std::move(why));
    schedule();
}

void Downloads::dropped(Download *d, Wording why)
{
    halt(d);
    m_restarted = false;
    // Just failures in a row without a byte gained count. With a limit of 3 retries, the fourth
    // such drop fails the download.
    if (m_attemptBytes > 0)
        d->m_failures = 0;
    ++d->m_failures;
    if (d->m_failures > m_options.maxRetries)
        return fail(d, why);
    // Waits grow as a dropped stream's would: 1 s, 2 s, 4 s … up to the longest.
    const qint64 first = m_options.firstRetry.count();
    const qint64 wait = std::min<qint64>(m_options.longestRetry.count(),
                                         first << std::min(d->m_failures - 1, 20));
    // Rounded up for the message: 1500 ms reads as 2 s, and a wait below a second as 1 s rather
    // than 0.
    const qint64 seconds = std::max<qint64>(1, (wait + 999) / 1000);
    // Short where the progress shows; the reason is told if it ends in a failure.
    setState(d, Download::State::Retrying,
             DownloadTexts::tr("Connection lost. Trying again in %1 s.")
                 .arg(Wording(QString::number(seconds))));
    m_retry.start(int(wait));
}

void Downloads::setState(Download *d, Download::State state, Wording status)
{
    d->m_state = state;
    d->m_status = std::move(status);
    // The change is announced right here, so a pending progress tick would be redundant.
    m_progress.stop();
    emit d->changed();
    // Downloads that come to rest are written out here; finish() saves for itself, and the states
    // passed through on the way are not stored.
    if (state == Download::State::Paused || state == Download::State::Failed)
        save();
}

void Downloads::notifyProgress(Download *d)
{
    // A running timer is not started again, or steady data would keep pushing the signal back.
    // This way listeners hear at most one progress change per interval.
    if (d == m_current && !m_progress.isActive())
        m_progress.start(m_options.progressInterval);
}

// Looks at the list as well as the disk, because a queued download has no .part file yet. If
// "Film.mkv" is taken, "Film (2).mkv" is tried. A finished file of that name does not count here;
// finish() deals with it.
QString Downloads::claimBaseName(const QString &folder, const QString &name, const QString &ext) const
{
    const auto taken = [&](const QString &base) {
        for (Download *d : m_downloads)
            if (!d->complete() && d->m_folder == folder && d->m_baseName == base)
                return true;
        return QFileInfo::exists(QDir(folder).filePath(base + partSuffix));
    };
    QString base = name + QLatin1Char('.') + ext;
    for (int n = 2; taken(base) && n < 10000; ++n)
        base = QStringLiteral("%1 (%2).%3").arg(name).arg(n).arg(ext);
    return base;
}

void Downloads::save() const
{
    if (m_subscriber.isEmpty())
        return;
    QJsonArray list;
    for (const Download *d : m_downloads) {
        if (d->complete())
            continue;
        // The bytes received are left out on purpose of this record: load() reads them from the
        // size of the .part file, which stays right even if the program ends without saving.
        list.append(QJsonObject{
            {QStringLiteral("kind"), d->m_kind == Download::Kind::Film ? QStringLiteral("movie")
                                                                        : QStringLiteral("series")},
            {QStringLiteral("id"), d->m_streamId},
            {QStringLiteral("extension"), d->m_streamExtension},
            {QStringLiteral("title"), d->m_title},
            {QStringLiteral("folder"), d->m_folder},
            {QStringLiteral("file"), d->m_baseName},
            {QStringLiteral("total"), d->m_total},
        });
    }
    const QString path = stateFilePath();
    // With nothing unfinished the file goes, and load() treats its absence as an empty list.
    if (list.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile replaces the old list on commit(), so an interrupted write leaves the earlier one
    // whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(list).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

void Downloads::load()
{
    QFile file(stateFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Text that is not a JSON array gives an empty list here, so nothing is restored from it.
    const QJsonArray list = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        const bool film = o.value(QStringLiteral("kind")).toString() == QStringLiteral("movie");
        const QString id = o.value(QStringLiteral("id")).toString();
        const QString base = o.value(QStringLiteral("file")).toString();
        const QString folder = o.value(QStringLiteral("folder")).toString();
        // Only names this service would have made, in a folder it would have written to.
        if (id.isEmpty() || !QDir::isAbsolutePath(folder) || base.isEmpty() ||
            safeFileName(base, QString()) != base)
            continue;
        const QString key = film ? filmKey(id) : episodeKey(id);
        if (find(key))
            continue;
        auto *d = new Download(key, this);
        d->m_kind = film ? Download::Kind::Film : Download::Kind::Episode;
        d->m_streamId = id;
        d->m_streamExtension = o.value(QStringLiteral("extension")).toString();
        d->m_title = o.value(QStringLiteral("title")).toString();
        d->m_folder = folder;
        d->m_baseName = base;
        // A missing or unusable size becomes -1, unknown, and the server's answer fills it in. The
        // offset is 0 when the .part file is gone, which starts the download over.
        d->m_total = o.value(QStringLiteral("total")).toInteger(-1);
        d->m_offset = QFileInfo(d->partPath()).size();
        // Set directly: setState() would save on Paused, and with this entry not yet in the list
        // the file would be written without it.
        d->m_state = Download::State::Paused;
        d->m_status = DownloadTexts::tr("Unfinished: resume to go on");
        d->m_restored = true;
        m_downloads.push_back(d);
    }
    // Holds because setSession() empties the list before loading, so what is in it now came from
    // the file. Nothing is started here; the downloads wait for a resume.
    m_restoredCount = int(m_downloads.size());
    ++m_revision;
}

// Turns a title into one plain path component. Runs of separators become a single space, written
// when the next character comes: "A/B", a tab and "C " give "A B C". A title with nothing usable,
// such as "...", gives the fallback.
QString Downloads::safeFileName(const QString &title, const QString &fallback)
{
    QString out;
    out.reserve(title.size());
    bool space = false;
    for (auto it = title.cbegin(); it != title.cend(); ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != title.cend() && (it + 1)->isLowSurrogate()) {
            // Judged as one code point, since half a pair has no category of its own by which to
            // keep or drop it.
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        } else if (it->isSurrogate()) {
            continue; // a lone half of a pair is no character
        }
        const QChar::Category category = QChar::category(c);
        const bool drop = category == QChar::Other_Control || category == QChar::Other_Format ||
                          category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
                          category == QChar::Other_PrivateUse;
        const bool separator = c == U'/' || c == U'\\' || QChar::isSpace(c) ||
                               category == QChar::Separator_Line ||
                               category == QChar::Separator_Paragraph;
        if (separator) { // tabs and line breaks too: a space, not nothing
            space = !out.isEmpty();
            continue;
        }
        if (drop)
            continue;
        if (space)
            out += QLatin1Char(' ');
        space = false;
        out += QString::fromUcs4(&c, 1);
    }
    // No hidden files, no "." or "..", nothing that reads as an option.
    while (!out.isEmpty() && (out.front() == QLatin1Char('.') || out.front() == QLatin1Char(' ') ||
                              out.front() == QLatin1Char('-')))
        out.remove(0, 1);
    // Measured in UTF-8 bytes but cut by characters, a surrogate pair going whole: 80 times "é" is
    // 160 bytes and is cut to 75. The ends are trimmed after this, as the cut may leave a space or
    // dot last.
    while (out.toUtf8().size() > maxNameBytes) {
        out.chop(out.size() >= 2 && out.at(out.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    while (!out.isEmpty() && (out.back() == QLatin1Char('.') || out.back() == QLatin1Char(' ')))
        out.chop(1);
    return out.isEmpty() ? fallback : out;
}

// " MKV " becomes "mkv"; an empty one, one over 8 characters or one with a dot or slash becomes
// "mp4".
QString Downloads::safeExtension(const QString &extension)
{
    const QString e = extension.trimmed().toLower();
    const bool plain = !e.isEmpty() && e.size() <= 8 &&
                       std::all_of(e.begin(), e.end(), [](QChar c) {
                           return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
                       });
    return plain ? e : QStringLiteral("mp4");
}

// Decimal units, cut down to whole numbers below a gigabyte: 999,999 bytes is 999 KB and 1,999,999
// is 1 MB. Gigabytes are rounded to one decimal, so 1,260,000,000 shows as 1.3 in the locale's
// notation.
QString Downloads::byteText(qint64 bytes)
{
    const QLocale locale;
    if (bytes < 1000)
        return DownloadTexts::tr("%1 B").arg(Wording(locale.toString(bytes))).toString();
    if (bytes < 1000 * 1000)
        return DownloadTexts::tr("%1 KB").arg(Wording(locale.toString(bytes / 1000))).toString();
    if (bytes < 1000LL * 1000 * 1000)
        return DownloadTexts::tr("%1 MB")
            .arg(Wording(locale.toString(bytes / (1000 * 1000))))
            .toString();
    return DownloadTexts::tr("%1 GB")
        .arg(Wording(locale.toString(double(bytes) / 1e9, 'f', 1)))
        .toString();
}

QString Downloads::sizeText(qint64 received, qint64 total)
{
    // A negative total means unknown, so just the received amount is shown.
    if (total < 0)
        return byteText(received);
    return DownloadTexts::tr("%1 of %2")
        .arg(Wording(byteText(received)), Wording(byteText(total)))
        .toString();
}

} // namespace tavix
