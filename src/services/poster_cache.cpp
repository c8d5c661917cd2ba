#include "services/poster_cache.h"

#include "core/errors.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <mutex>

namespace tavix {

namespace {

constexpr qint64 maximumCacheBytes = 256LL * 1024 * 1024;

// A cleared cache folder is renamed to "<folder>.cleared-<random>" beside it and deleted from
// there; one left by a program that stopped half-way is deleted by a later run.
const QLatin1String clearedSuffix(".cleared-");

// A header of the answer, trimmed; empty when absent.
QByteArray header(const QNetworkCacheMetaData &metaData, const char *wanted)
{
    for (const auto &[name, value] : metaData.rawHeaders())
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return value.trimmed();
    return {};
}

qint64 announcedLength(const QNetworkCacheMetaData &metaData)
{
    return header(metaData, "Content-Length").toLongLong();
}

bool isImageType(const QNetworkCacheMetaData &metaData)
{
    return header(metaData, "Content-Type").toLower().startsWith("image/");
}

// An error page sent as an image, or bytes of no image format, fail here. The image header is
// enough for formats that give their size there; decoding every poster whole would double the
// image loader's work.
bool readsAsImage(const QByteArray &bytes)
{
    QBuffer header;
    header.setData(bytes);
    header.open(QIODevice::ReadOnly);
    QImageReader probe(&header);
    if (!probe.canRead())
        return false;
    if (probe.size().isValid())
        return true;
    QBuffer whole;
    whole.setData(bytes);
    whole.open(QIODevice::ReadOnly);
    return !QImageReader(&whole).read().isNull();
}

// Qt 6.4's disk cache opens the entry's file as soon as an answer starts to arrive, and only a
// reply that ends whole, or with an error and no announced length, inserts or removes it. A reply
// closed before its announced length (a tile destroyed mid-download) leaves the entry open for
// the life of the cache, file and buffers, and stores nothing. So this cache holds an answer's
// bytes in memory, dropped with no trace when the reply ends short (see PosterManager), and
// writes the entry only once the whole answer is there and reads as an image.
//
// It also keeps an answer even when the server gave it no validator or lifetime ("no-store"
// aside), and stores it as fresh for a month: the network access treats anything else as stale
// and asks the server again, even when the request prefers the cache.
class PosterDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        if (!isImageType(metaData))
            return nullptr;
        QNetworkCacheMetaData::RawHeaderList headers;
        for (const auto &[name, value] : metaData.rawHeaders()) {
            if (name.compare("Cache-Control", Qt::CaseInsensitive) == 0) {
                if (value.toLower().contains("no-store"))
                    return nullptr;
                continue;
            }
            if (name.compare("Pragma", Qt::CaseInsensitive) == 0 ||
                name.compare("Expires", Qt::CaseInsensitive) == 0)
                continue;
            headers.append({name, value});
        }
        QNetworkCacheMetaData kept(metaData);
        kept.setRawHeaders(headers);
        kept.setSaveToDisk(true);
        kept.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(freshDays));
        if (!kept.isValid() || !kept.url().isValid() || announcedLength(kept) > maximumCacheSize() * 3 / 4)
            return nullptr; // nothing held for what the cache would not take anyway
        auto *body = new QBuffer(this);
        body->open(QIODevice::WriteOnly);
        m_pending.insert(body, kept);
        return body;
    }

    void insert(QIODevice *device) override
    {
        const auto it = m_pending.constFind(device);
        if (it == m_pending.cend())
            return; // abandoned meanwhile
        const QNetworkCacheMetaData metaData = it.value();
        m_pending.erase(it);
        const QByteArray bytes = static_cast<QBuffer *>(device)->data();
        discard(device, nullptr);
        if (readsAsImage(bytes))
            store(metaData, bytes);
    }

    // Also what the network access calls to cancel an insertion.
    bool remove(const QUrl &url) override
    {
        abandon(url, nullptr);
        return QNetworkDiskCache::remove(url);
    }

    // Drops the bytes held for answers from url. A reply being destroyed is not told (its
    // connections are cut first); any other reply still writing lets go of its device.
    void abandon(const QUrl &url, QObject *goneReply)
    {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it.value().url() != url) {
                ++it;
                continue;
            }
            QIODevice *device = it.key();
            it = m_pending.erase(it);
            discard(device, goneReply);
        }
    }

    // After the folder was moved aside: forget its size and entries, lay out an empty one.
    void restart()
    {
        clear();
        setCacheDirectory(posterCacheFolder());
    }

private:
    static void discard(QIODevice *device, QObject *goneReply)
    {
        if (goneReply)
            QObject::disconnect(device, nullptr, goneReply, nullptr);
        device->close(); // the reply drops its pointer on aboutToClose
        delete device;
    }

    void store(const QNetworkCacheMetaData &metaData, const QByteArray &bytes)
    {
        // A clear may have moved the folder aside since this cache laid it out.
        if (!QFileInfo::exists(cacheDirectory()))
            setCacheDirectory(cacheDirectory());
        QIODevice *file = QNetworkDiskCache::prepare(metaData);
        if (!file)
            return;
        if (file->write(bytes) == bytes.size())
            QNetworkDiskCache::insert(file);
        else
            QNetworkDiskCache::remove(metaData.url());
    }

    static constexpr int freshDays = 30;
    QHash<QIODevice *, QNetworkCacheMetaData> m_pending;
};

// The engine creates its managers on its loader threads too, so the list is guarded.
QMutex cachesLock;
QList<QPointer<PosterDiskCache>> &liveCaches()
{
    static QList<QPointer<PosterDiskCache>> caches;
    return caches;
}

// Posters rarely change under the same address, and panels seldom send cache headers: an image
// once fetched is served from disk, never fetched again and never revalidated.
class PosterManager : public QNetworkAccessManager
{
public:
    explicit PosterManager(QObject *parent)
        : QNetworkAccessManager(parent), m_cache(new PosterDiskCache(this))
    {
        m_cache->setCacheDirectory(posterCacheFolder());
        m_cache->setMaximumCacheSize(maximumCacheBytes);
        setCache(m_cache);
        setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }

    PosterDiskCache *diskCache() const { return m_cache; }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original,
                                 QIODevice *data) override
    {
        QNetworkRequest request(original);
        if (op == GetOperation)
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                 QNetworkRequest::PreferCache);
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        if (op == GetOperation)
            watch(reply);
        return reply;
    }

private:
    // Whatever a reply that ends short leaves held in the cache goes: one that fails or is
    // closed (the image loader closes the reply of a tile that is gone) when it finishes, one
    // destroyed while running when it is destroyed.
    void watch(QNetworkReply *reply)
    {
        struct Watch
        {
            QList<QUrl> urls; // the entry is kept under the address the last redirect gave
            bool settled = false;
        };
        auto state = std::make_shared<Watch>();
        state->urls.append(reply->url());
        QPointer<PosterDiskCache> cache = m_cache;
        connect(reply, &QNetworkReply::redirected, this,
                [state](const QUrl &to) { state->urls.append(to); });
        connect(reply, &QNetworkReply::finished, this, [state, cache, reply] {
            // A compressed answer reaches the cache only as it is read, after this.
            const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
            if (!encoding.isEmpty() && encoding != "identity")
                return;
            state->settled = true;
            if (cache && reply->error() != QNetworkReply::NoError)
                for (const QUrl &url : std::as_const(state->urls))
                    cache->abandon(url, nullptr);
        });
        connect(reply, &QObject::destroyed, this, [state, cache, reply] {
            if (!state->settled && cache)
                for (const QUrl &url : std::as_const(state->urls))
                    cache->abandon(url, reply);
        });
    }

    PosterDiskCache *m_cache;
};

// Deletes the folders that earlier clears moved aside.
void deleteClearedFolders(const QString &folder)
{
    const QFileInfo info(folder);
    QDir parent = info.absoluteDir();
    const QStringList cleared = parent.entryList({info.fileName() + clearedSuffix + u'*'},
                                                 QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : cleared)
        QDir(parent.filePath(name)).removeRecursively();
}

} // namespace

QString posterCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/posters");
}

QNetworkAccessManager *PosterNetworkFactory::create(QObject *parent)
{
    static std::once_flag leftovers;
    std::call_once(leftovers, [] {
        (void)QtConcurrent::run([folder = posterCacheFolder()] { deleteClearedFolders(folder); });
    });
    auto *manager = new PosterManager(parent);
    QMutexLocker lock(&cachesLock);
    liveCaches().removeAll(nullptr);
    liveCaches().append(manager->diskCache());
    return manager;
}

QFuture<void> clearPosterCache()
{
    // Thousands of posters take a while to delete, so they go on a worker; one rename empties
    // the folder at once for the live caches, a later start and the next image stored.
    const QString folder = posterCacheFolder();
    const QString aside = folder + clearedSuffix +
                          QString::number(QRandomGenerator::global()->generate64(), 36);
    const bool movedAside = !QFileInfo::exists(folder) || QDir().rename(folder, aside);
    {
        QMutexLocker lock(&cachesLock);
        for (const QPointer<PosterDiskCache> &cache : std::as_const(liveCaches())) {
            // Never waited for: a loader thread may be decoding a large image.
            if (cache && cache->thread() == QThread::currentThread())
                cache->restart();
            else if (cache)
                QMetaObject::invokeMethod(cache, &PosterDiskCache::restart, Qt::QueuedConnection);
        }
    }
    // A folder that could not be renamed is deleted where it is; a cache that stores an image
    // meanwhile lays out its folder again.
    return QtConcurrent::run([folder, aside, movedAside] {
        const QString doomed = movedAside ? aside : folder;
        // Another run's sweep may be deleting the same files: what counts is that none is left.
        const bool gone = QDir(doomed).removeRecursively() || !QFileInfo::exists(doomed);
        deleteClearedFolders(folder); // what earlier clears left, as far as it goes
        if (!gone)
            throw StoreError(Errors::tr("The image cache could not be emptied."));
    });
}

} // namespace tavix
