#include "services/recordings_folder.h"

#include <QStandardPaths>

namespace tavix {

QString defaultRecordingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) +
           QStringLiteral("/TAVIX");
}

QString recordingsFolder()
{
    return defaultRecordingsFolder();
}

} // namespace tavix
