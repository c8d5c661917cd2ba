#include "ui/time_text.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tavix {

namespace {
// Below a hundred million hours, so the whole seconds fit an integer (infinity does not).
qint64 wholeSeconds(double seconds)
{
    constexpr double longest = 360e9;
    return seconds > 0 ? qint64(std::min(seconds, longest)) : 0;
}
} // namespace

QString TimeText::behindLive(double seconds)
{
    const qint64 total = wholeSeconds(seconds);
    const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
    const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // A minus sign, not a hyphen.
    if (h > 0)
        return QStringLiteral("\u2212%1:%2:%3").arg(h).arg(twoDigits(m), twoDigits(s));
    return QStringLiteral("\u2212%1:%2").arg(twoDigits(m), twoDigits(s));
}

QString TimeText::behindLiveSpoken(double seconds)
{
    const qint64 total = wholeSeconds(seconds);
    const int h = int(total / 3600), m = int(total / 60 % 60), s = int(total % 60);
    // English is the source language and has no catalogue installed: its plurals are formed
    // here, the other languages' come from theirs.
    const auto counted = [](const QString &text, const char *one, const char *many, int n) {
        if (!text.contains(QLatin1String("(s)")))
            return text;
        return QString::fromLatin1(n == 1 ? one : many).arg(n);
    };
    QStringList parts;
    if (h > 0)
        parts.append(counted(tr("%n hour(s)", nullptr, h), "%1 hour", "%1 hours", h));
    if (m > 0)
        parts.append(counted(tr("%n minute(s)", nullptr, m), "%1 minute", "%1 minutes", m));
    if (s > 0 || parts.isEmpty())
        parts.append(counted(tr("%n second(s)", nullptr, s), "%1 second", "%1 seconds", s));
    //: %1 is a span such as "2 minutes 15 seconds"
    return tr("%1 behind live").arg(parts.join(QLatin1Char(' ')));
}

QString TimeText::clock(double seconds)
{
    const qint64 total = wholeSeconds(seconds);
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
