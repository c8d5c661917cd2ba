#include "services/poster_cache.h"

#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

namespace tavix {

namespace {

constexpr qint64 maximumCacheBytes = 256LL * 1024 * 1024;

// The engine creates its managers on its loader threads too, so the list is guarded.
QMutex cachesLock;
QList<QPointer<QNetworkDiskCache>> &liveCaches()
{
    static QList<QPointer<QNetworkDiskCache>> caches;
    return caches;
}

// Posters rarely change under the same address, and panels seldom send cache headers: an image
// once fetched is served from disk, never fetched again and never revalidated.
class PosterManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original,
                                 QIODevice *data) override
    {
        QNetworkRequest request(original);
        if (op == GetOperation)
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                 QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// Keeps an answer even when the server gave it no validator or lifetime ("no-store" aside),
// and stores it as fresh for a month: the network access treats anything else as stale and asks
// the server again, even when the request prefers the cache.
class PosterDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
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
        return QNetworkDiskCache::prepare(kept);
    }

private:
    static constexpr int freshDays = 30;
};

} // namespace

QString posterCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/posters");
}

QNetworkAccessManager *PosterNetworkFactory::create(QObject *parent)
{
    auto *manager = new PosterManager(parent);
    auto *cache = new PosterDiskCache(manager);
    cache->setCacheDirectory(posterCacheFolder());
    cache->setMaximumCacheSize(maximumCacheBytes);
    manager->setCache(cache);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QMutexLocker lock(&cachesLock);
    liveCaches().removeAll(nullptr);
    liveCaches().append(cache);
    return manager;
}

void clearPosterCache()
{
    // Whatever is on disk goes first (also what earlier runs left); the live caches then drop
    // their bookkeeping and lay out their folder again, so they keep caching afterwards.
    QDir(posterCacheFolder()).removeRecursively();
    QMutexLocker lock(&cachesLock);
    for (const QPointer<QNetworkDiskCache> &cache : liveCaches()) {
        if (!cache)
            continue;
        auto reset = [cache] {
            cache->clear();
            cache->setCacheDirectory(posterCacheFolder());
        };
        if (cache->thread() == QThread::currentThread())
            reset();
        else
            QMetaObject::invokeMethod(cache, reset, Qt::BlockingQueuedConnection);
    }
}

} // namespace tavix
