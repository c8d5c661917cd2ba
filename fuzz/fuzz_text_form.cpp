// The text form of every value of an answer, and of any double: no fault, and the text of a
// number reads back as the same number.

#include "fuzz_support.h"

#include <charconv>
#include <cmath>
#include <cstring>

using namespace tavix;

namespace {

void checkDouble(double value)
{
    if (!std::isfinite(value))
        return;
    const QString text = doubleTextForm(value);
    const QByteArray latin = text.toLatin1();
    double back = 0;
    const auto res = std::from_chars(latin.constBegin(), latin.constEnd(), back);
    fuzz::check(res.ec == std::errc() && res.ptr == latin.constEnd(), "double text reads back",
                text);
    fuzz::check(std::memcmp(&back, &value, sizeof value) == 0, "double text keeps the value",
                text);
    // As JSON the text is again a double with the same text form (so 5.0 stays "5.0").
    const auto again = fuzz::parsed(latin);
    fuzz::check(again && again->isNumber() && again->textForm() == text,
                "double text is its own JSON", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // A leading 'd' with eight bytes after it: those bytes as a double.
    if (data[0] == 'd' && size == 9) {
        double value;
        std::memcpy(&value, data + 1, sizeof value);
        checkDouble(value);
        return 0;
    }
    const auto root = fuzz::parsed(fuzz::bytes(data, size));
    if (!root)
        return 0;
    fuzz::walk(*root, [](const PanelValue &value) {
        const QString text = value.textForm();
        fuzz::check(value.equalJson(value), "a value equals itself", text);
        if (value.isMissing()) {
            fuzz::check(text == QLatin1String("null"), "missing reads as null", text);
        } else if (value.isObject() || value.isArray()) {
            // A container's text is compact JSON of the same value.
            const auto again = fuzz::parsed(text.toUtf8());
            fuzz::check(again && again->equalJson(value), "container text is its JSON", text);
        } else if (value.isNumber() && (text.contains(u'.') || text.contains(u'e'))) {
            checkDouble(text.toDouble());
        }
    });
    return 0;
}
