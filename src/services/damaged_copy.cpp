/*
 * Builds a free name for the copy of a damaged file by adding a time stamp and, while that name
 * exists, a number.
 */
#include "services/damaged_copy.h"

#include <QFileInfo>

namespace tavix {

QString damagedCopyName(const QString &file, const QDateTime &when)
{
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("%1.damaged-%2").arg(file, stamp);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1.damaged-%2-%3").arg(file, stamp).arg(n);
    return name;
}

} // namespace tavix
