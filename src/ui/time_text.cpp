#include "ui/time_text.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tavix {

QString TimeText::clock(double seconds)
{
    // Below a hundred million hours, so the whole seconds fit an integer (infinity does not).
    constexpr double longest = 360e9;
    const qint64 total = seconds > 0 ? qint64(std::min(seconds, longest)) : 0;
    const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
    const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(twoDigits(m), twoDigits(s));
    return QStringLiteral("%1:%2").arg(m).arg(twoDigits(s));
}

QString TimeText::timeOfDay(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toString(tr("HH:mm"));
}

} // namespace tavix
