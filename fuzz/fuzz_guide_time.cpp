// Guide date-times: any text either reads as a valid instant with calendar parts in range, or
// is refused; what catch-up forms from it stays within its bounds.

#include "fuzz_support.h"

#include "screens/live_tv/guide_rules.h"

#include <QRegularExpression>

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzz::fields(fuzz::bytes(data, size), 2);
    const QString startText = QString::fromUtf8(parts[0]);
    const QTimeZone zone = QTimeZone("Europe/Sarajevo");
    const std::optional<QDateTime> start = readGuideTime(startText, {zone, 0});
    const std::optional<QDateTime> end = readGuideTime(QString::fromUtf8(parts[1]), {zone, 0});
    if (!start)
        return 0;
    fuzz::check(start->isValid(), "a read time is a valid instant", startText);
    const int minutes = catchupDuration(*start, end);
    fuzz::check(minutes >= 1 && minutes <= 1440, "catch-up duration within a day", startText);
    static const QRegularExpression form(QStringLiteral("^-?\\d+-\\d\\d-\\d\\d:\\d\\d-\\d\\d$"));
    const QString text = catchupStartText(*start, zone);
    fuzz::check(form.match(text).hasMatch(), "catch-up start text with its parts in range", startText);
    return 0;
}
