/*
 * Formats whole seconds with the fraction dropped, so 75.9 gives "1:15".
 */
#include "screens/common/clock_text.h"

namespace tavix {

QString clockText(double seconds)
{
    // Negative values and NaN fail the comparison and show as "0:00".
    const qint64 total = seconds > 0 ? qint64(seconds) : 0;
    const qint64 h = total / 3600, m = total / 60 % 60, sec = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(sec, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(sec, 2, 10, QLatin1Char('0'));
}

} // namespace tavix
