/*
 * Opens the guide kept on disk, then downloads a newer one when that is due, using two threads.
 * The window's thread owns the network reply, the timers and the state; the parsing thread opens,
 * parses and saves guides, and the two talk through queued calls. In a fetch, pump hands pieces to
 * the parser, chunkRead takes each answer and asks for more, and onFinished posts the closing step
 * that builds, saves and delivers the guide. Answers check m_generation or the current Download
 * first, so those of an abandoned start or fetch have no effect.
 */
#include "services/guide_service.h"

#include "core/errors.h"
#include "core/xmltv_reader.h"
#include "services/app_settings.h"
#include "services/xtream_api.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <utility>

namespace tavix {

namespace {

// What is taken from the reply at a time, and how many such pieces may wait for the parser:
// beyond that the reply is left unread and Qt stops reading the socket.
constexpr qint64 chunkBytes = 256 * 1024;
// With pieces of 256 KiB, at most 1 MiB waits for the parser while the reply is still running,
// besides what the reply buffers itself.
constexpr int chunksAhead = 4;

} // namespace

// The state of one fetch, held by m_download and by the calls queued for it, so it outlives a stop
// until the last of them is gone. Comparing its pointer with m_download tells a late answer from a
// current one.
struct GuideService::Download
{
    std::unique_ptr<XmltvReader> reader; // used on the parsing thread only
    QString path;
    // Set on the window's thread and read on the parsing thread, hence atomic.
    std::atomic<bool> cancelled{false};
    // The rest on the window's thread.
    int inFlight = 0;
    bool readerDone = false; // failed or at the size limit: the rest is not wanted
    // The reply ended well: pump then ignores chunksAhead, and chunkRead leaves the reply and the
    // timers alone.
    bool ending = false;
    // Filled when a time limit aborted the reply; onFinished reports it instead of the error the
    // abort causes.
    Wording timedOut;
};

// The worker gets no parent, because Qt does not move an object with a parent to another thread;
// the destructor deletes it instead.
GuideService::GuideService(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_nam(new QNetworkAccessManager(this)),
      m_thread(new QThread(this)), m_worker(new QObject)
{
    if (m_options.folder.isEmpty())
        m_options.folder = guideCacheFolder();
    // Redirects are followed, but not from https to http.
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_worker->moveToThread(m_thread);
    m_thread->start();
    m_inactivity.setSingleShot(true);
    m_total.setSingleShot(true);
    const auto expire = [this](const Wording &why) {
        if (!m_download || !m_reply)
            return;
        // Stored before the abort, since abort() emits finished at once and onFinished looks for
        // the reason.
        m_download->timedOut = why;
        m_reply->abort();
    };
    connect(&m_inactivity, &QTimer::timeout, this, [this, expire] {
        expire(Errors::tr("The server sent nothing of the programme guide for %1.")
                   .arg(limitText(m_options.inactivityLimit)));
    });
    connect(&m_total, &QTimer::timeout, this, [this, expire] {
        expire(Errors::tr("The programme guide did not arrive within %1.")
                   .arg(limitText(m_options.totalLimit)));
    });
    // What went wrong is said in the language chosen since, too.
    connect(Settings::instance(), &Settings::languageChanged, this, [this] {
        if (!m_errorText.isEmpty() || !m_notice.isEmpty())
            emit stateChanged();
    });
}

GuideService::~GuideService()
{
    stop();
    // Waits for a piece being parsed or a guide being written; queued pieces are skipped.
    m_thread->quit();
    // Once the thread has ended nothing runs on the worker, so it can be deleted from this thread.
    m_thread->wait();
    delete m_worker;
}

// Queues f for the parsing thread's event loop, which runs one call at a time. Feeding, finishing
// and freeing a reader therefore cannot overlap and need no lock.
template <typename F> void GuideService::onWorker(F &&f)
{
    QMetaObject::invokeMethod(m_worker, std::forward<F>(f), Qt::QueuedConnection);
}

std::int64_t GuideService::now() const
{
    return m_options.clock ? m_options.clock() : QDateTime::currentSecsSinceEpoch();
}

QString GuideService::keptFileName(const TavixCredentials &credentials)
{
    return credentials.subscriberKey() + QStringLiteral(".guide");
}

QString GuideService::keptFilePath(const TavixCredentials &credentials) const
{
    return m_options.folder + QLatin1Char('/') + keptFileName(credentials);
}

void GuideService::start(TavixSessionPtr session)
{
    stop();
    m_session = std::move(session);
    // Ties the answer of the opening below to this start; a later start, even one without a
    // session, makes it outdated.
    const quint64 generation = ++m_generation;
    if (m_guide) {
        m_guide.reset();
        emit guideChanged();
    }
    setProgress(0, 0);
    setState(State::Idle);
    if (!m_session)
        return;
    // Opening checks the whole file, which takes longer than a frame for a large guide.
    const QString path = keptFilePath(m_session->credentials());
    onWorker([this, generation, path] {
        ProgrammeGuidePtr guide = ProgrammeGuide::open(path, nullptr);
        QMetaObject::invokeMethod(
            this, [this, generation, guide] { opened(generation, guide); }, Qt::QueuedConnection);
    });
}

void GuideService::opened(quint64 generation, ProgrammeGuidePtr guide)
{
    // A fetch begun by refresh() while the file was being opened takes precedence, and the kept
    // guide is then not taken.
    if (generation != m_generation || m_download)
        return;
    if (guide) {
        m_guide = std::move(guide);
        emit guideChanged();
        setState(State::Ready);
    }
    // A guide that is due for renewal has already been announced above, so it can be used while
    // its successor downloads.
    if (!m_guide || m_guide->needsRefresh(now()))
        fetch();
}

void GuideService::refresh()
{
    if (m_session && !m_download)
        fetch();
}

void GuideService::stop()
{
    m_inactivity.stop();
    m_total.stop();
    if (m_download) {
        drop();
        if (m_state == State::Downloading)
            setState(m_guide ? State::Ready : State::Idle);
    }
    if (m_reply) {
        // The member is cleared and the signals are disconnected before the abort, which emits
        // finished at once and would otherwise lead into onFinished for a fetch already dropped.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// Needs a session and no download under way; opened and refresh check both before calling.
void GuideService::fetch()
{
    auto download = std::make_shared<Download>();
    XmltvReader::Options o;
    o.language = m_options.language;
    o.panelZone = m_session->panelZone();
    o.maxBytes = m_options.maxBytes;
    o.fetchedAt = now();
    download->reader = std::make_unique<XmltvReader>(std::move(o));
    // Fixed now, so the parsing thread can save the guide without reading the session.
    download->path = keptFilePath(m_session->credentials());
    m_download = download;
    setProgress(0, 0);
    setState(State::Downloading);

    QNetworkRequest request(m_session->credentials().guideUri());
    request.setMaximumRedirectsAllowed(5);
    // Qt refuses a download that expands more than 40 times past 10 MB, which a repetitive
    // guide can; the reader's own limit on the XML read bounds it instead.
    request.setDecompressedSafetyCheckThreshold(-1);
    QNetworkReply *reply = m_nam->get(request);
    // Without a limit Qt would buffer the whole reply in memory, however slowly pump takes it.
    // Here it holds at most 512 KiB.
    reply->setReadBufferSize(chunkBytes * 2);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        m_inactivity.start(m_options.inactivityLimit);
        pump();
    });
    connect(reply, &QNetworkReply::finished, this, &GuideService::onFinished);
    m_inactivity.start(m_options.inactivityLimit);
    // Unlike the inactivity timer, this one is not restarted by arriving data, so a server that
    // trickles bytes still meets the limit.
    m_total.start(m_options.totalLimit);
}

// Moves what has arrived to the parsing thread. It runs when data arrives, when a piece has been
// parsed and once at the end. With four pieces out the loop stops; the next chunkRead lowers
// inFlight to three and its call of pump sends one more.
void GuideService::pump()
{
    const std::shared_ptr<Download> d = m_download;
    if (!d || !m_reply || d->readerDone)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        m_reply->readAll(); // an error page or a redirect's body is not the guide
        return;
    }
    // After the end everything left is handed over: it is at most the reply's read buffer.
    while ((d->ending || d->inFlight < chunksAhead) && m_reply->bytesAvailable() > 0) {
        QByteArray chunk = m_reply->read(chunkBytes);
        // Raised here and lowered in chunkRead, both on the window's thread, so a plain int is
        // enough.
        ++d->inFlight;
        onWorker([this, d, chunk = std::move(chunk)] {
            // No answer is sent for a skipped piece; its Download is no longer current, so nobody
            // counts on inFlight any more.
            if (d->cancelled)
                return;
            d->reader->feed(chunk);
            const XmltvReader::Progress p = d->reader->progress();
            const bool done = d->reader->done();
            QMetaObject::invokeMethod(
                this, [this, d, p, done] { chunkRead(d, p.received, p.programmes, done); },
                Qt::QueuedConnection);
        });
    }
}

void GuideService::chunkRead(const std::shared_ptr<Download> &d, qint64 received,
                             qint64 programmes, bool readerDone)
{
    if (d != m_download)
        return;
    --d->inFlight;
    setProgress(received, programmes);
    if (readerDone && !d->readerDone) {
        // Set before the abort, which runs onFinished at once: there it marks the end as intended,
        // so the abort's error is not reported and the reader is asked for its result.
        d->readerDone = true;
        if (m_reply && !d->ending) {
            // Nothing more is wanted; the end of the reply reads what there is.
            m_reply->abort();
            return;
        }
    }
    if (m_reply && !d->ending) {
        // While the parser was behind, the reply may have been held back by us, so the server's
        // silence is timed afresh from here.
        m_inactivity.start(m_options.inactivityLimit);
        pump();
    }
}

void GuideService::onFinished()
{
    const std::shared_ptr<Download> d = m_download;
    QNetworkReply *reply = m_reply;
    if (!d || !reply)
        return;
    m_inactivity.stop();
    m_total.stop();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!d->readerDone && d->timedOut.isEmpty() && status.toInt() == 200 &&
        error == QNetworkReply::NoError) {
        d->ending = true;
        // Hands over the last bytes, so it must come before m_reply is cleared and before the
        // closing step is queued.
        pump();
    }
    m_reply = nullptr;
    reply->deleteLater();
    if (!d->timedOut.isEmpty())
        return fail(d->timedOut);
    // When the reader stopped by itself the reply's error comes from our own abort, so these
    // checks are passed over.
    if (!d->readerDone) {
        if (isTransportFailure(error) || !status.isValid())
            return fail(transportText(error));
        if (status.toInt() != 200)
            return fail(Errors::tr("The server answered the programme guide request with error %1.")
                            .arg(status.toInt()));
        if (error != QNetworkReply::NoError) // e.g. compressed data Qt could not unpack
            return fail(transportText(error));
    }
    // The end of the document, after every piece before it; the guide is written there too.
    onWorker([this, d] {
        if (d->cancelled)
            return;
        XmltvResult result = d->reader->finish();
        // Freed here, on the thread it was used on.
        d->reader.reset();
        Wording keepError;
        // A guide that cannot be saved is still delivered; the trouble becomes a notice, not a
        // failure.
        if (result.guide && !QDir().mkpath(QFileInfo(d->path).path())) {
            keepError = Errors::tr("The programme guide could not be kept on disk.");
        } else if (result.guide) {
            QString saveError;
            if (!result.guide->save(d->path, &saveError))
                keepError = Errors::tr("The programme guide could not be kept on disk.");
        }
        QMetaObject::invokeMethod(
            this,
            [this, d, result = std::move(result), keepError] {
                // The fetch was stopped or replaced while the guide was being built, so the result
                // is let go.
                if (d != m_download)
                    return;
                m_download.reset();
                if (!result.guide)
                    return fail(result.error);
                m_guide = result.guide;
                emit guideChanged();
                setProgress(m_bytesReceived, m_guide->programmeCount());
                Wording notice = result.notice;
                // Either message stands alone when the other is empty; with both, the reader's
                // comes first and the disk's follows.
                if (notice.isEmpty())
                    notice = keepError;
                else if (!keepError.isEmpty())
                    notice = Wording(QStringLiteral("%1 %2")).arg(result.notice, keepError);
                setState(State::Ready, {}, notice);
            },
            Qt::QueuedConnection);
    });
}

// Gives up the current fetch, which must exist. Clearing m_download makes pending answers
// outdated, and the flag makes queued pieces return unparsed.
void GuideService::drop()
{
    const std::shared_ptr<Download> d = std::exchange(m_download, nullptr);
    d->cancelled = true;
    // The reader waits for its own thread and frees what it built: never on the window's thread.
    onWorker([d] { d->reader.reset(); });
}

void GuideService::fail(const Wording &reason)
{
    // There is none left when the closing step reports a failure, as it clears m_download first.
    if (m_download)
        drop();
    if (m_guide)
        setState(State::Failed,
                 Wording(QStringLiteral("%1 %2"))
                     .arg(reason, Errors::tr("The programme guide fetched earlier is still used.")));
    else
        setState(State::Failed, reason);
}

// An error or notice left out clears the one before. Texts are compared as they read in the
// current language, and nothing is announced when all three are the same.
void GuideService::setState(State state, Wording error, Wording notice)
{
    if (state == m_state && error.toString() == m_errorText.toString() &&
        notice.toString() == m_notice.toString())
        return;
    m_state = state;
    m_errorText = std::move(error);
    m_notice = std::move(notice);
    emit stateChanged();
}

void GuideService::setProgress(qint64 bytes, qint64 programmes)
{
    if (bytes == m_bytesReceived && programmes == m_programmesRead)
        return;
    m_bytesReceived = bytes;
    m_programmesRead = programmes;
    emit progressChanged();
}

QString guideCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/guides");
}

QFuture<void> clearKeptGuides(const QString &folder)
{
    return QtConcurrent::run([folder] {
        // A folder that does not exist counts as cleared. The exception thrown here is carried to
        // the caller by the future.
        if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
            throw StoreError(Errors::tr("The kept programme guides could not be removed.").toString());
    });
}

int guideChannelOf(const ProgrammeGuide &guide, const PanelRecord &stream)
{
    const PanelValue id = stream.member("epg_channel_id");
    // A missing id is turned away before its text is taken and an empty one after it; neither is
    // looked up.
    if (id.isMissing())
        return -1;
    const QString text = id.textForm();
    return text.isEmpty() ? -1 : guide.channelIndex(text);
}

} // namespace tavix
