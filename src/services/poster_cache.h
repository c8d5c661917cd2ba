#pragma once

#include <QFuture>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace tavix {

// Images from the panel (channel logos, posters) go through the QML engine's network access,
// which this factory backs with an on-disk cache in the user's cache folder: a second start or
// a scroll back does not download them again. Only whole answers that are images are kept: a
// download cut off (its tile scrolled away, the grid filtered) leaves neither an entry nor an
// open file behind, and is fetched again when the poster is next shown.
class PosterNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};

// Where the image cache lives: "posters" in the user's cache folder for this application.
QString posterCacheFolder();

// Empties the image cache. By the time the call returns, the cache holds nothing and takes new
// images again (its folder has been moved aside in one rename); the files themselves are deleted
// on a worker, and the future completes once they are gone, or fails with a StoreError when they
// could not be deleted.
QFuture<void> clearPosterCache();

} // namespace tavix
