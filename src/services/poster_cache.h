#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace tavix {

// Images from the panel (channel logos, posters) go through the QML engine's network access,
// which this factory backs with an on-disk cache in the user's cache folder: a second start or
// a scroll back does not download them again.
class PosterNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};

// Where the image cache lives: "posters" in the user's cache folder for this application.
QString posterCacheFolder();

// Empties the image cache: the caches of live engines and whatever is left on disk.
void clearPosterCache();

} // namespace tavix
