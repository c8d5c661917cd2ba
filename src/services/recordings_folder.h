#pragma once

#include <QString>

namespace tavix {

// Where recordings and downloads are written: the folder chosen in Settings, by default "TAVIX"
// in the user's videos folder.
QString recordingsFolder();
QString defaultRecordingsFolder();

} // namespace tavix
