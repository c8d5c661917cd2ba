// Guide date-times: any text either reads as a valid instant with calendar parts in range, or
// is refused; what catch-up forms from it stays within its bounds.

#include "fuzz_support.h"

#include "screens/live_tv/guide_rules.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzz::fields(fuzz::bytes(data, size), 2);
    const QString startText = QString::fromUtf8(parts[0]);
    const std::optional<GuideTime> start = readGuideTime(startText);
    const std::optional<GuideTime> end = readGuideTime(QString::fromUtf8(parts[1]));
    if (!start)
        return 0;
    fuzz::check(start->instant.isValid(), "a read time is a valid instant", startText);
    fuzz::check(start->month >= 1 && start->month <= 12 && start->day >= 1 && start->day <= 31 &&
                    start->hour >= 0 && start->hour <= 23 && start->minute >= 0 &&
                    start->minute <= 59,
                "calendar parts in range", startText);
    const int minutes = catchupDuration(*start, end);
    fuzz::check(minutes >= 1 && minutes <= 1440, "catch-up duration within a day", startText);
    const QString text = catchupStartText(*start);
    fuzz::check(!text.isEmpty(), "catch-up start text", startText);
    return 0;
}
