#pragma once

#include <QDateTime>
#include <QString>

namespace tavix {

// The name for the copy of a damaged file of ours, beside it: "<file>.damaged-<date>-<time>",
// with "-2", "-3", … added when a copy of the same second is already there. One namer for every
// store, so that whoever looks for set-aside files finds them all by one pattern.
QString damagedCopyName(const QString &file,
                        const QDateTime &when = QDateTime::currentDateTime());

} // namespace tavix
