#include "services/poster_cache.h"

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

} // namespace

QString posterCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/posters");
}

QNetworkAccessManager *PosterNetworkFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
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
    {
        QMutexLocker lock(&cachesLock);
        for (const QPointer<QNetworkDiskCache> &cache : liveCaches())
            if (cache && cache->thread() == QThread::currentThread())
                cache->clear();
            else if (cache)
                QMetaObject::invokeMethod(cache, &QNetworkDiskCache::clear,
                                          Qt::BlockingQueuedConnection);
    }
    QDir(posterCacheFolder()).removeRecursively();
}

} // namespace tavix
