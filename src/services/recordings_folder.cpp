/*
 * Names the folder recordings go to, as the settings object gives it, and builds the
 * platform-dependent default.
 */
#include "services/recordings_folder.h"

#include "services/app_settings.h"

#include <QStandardPaths>

namespace tavix {

QString defaultRecordingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) +
           QStringLiteral("/TAVIX");
}

QString recordingsFolder()
{
    return Settings::instance()->recordingsFolder();
}

} // namespace tavix
