// Season keys are sorted with this order, so it must be a strict weak order for any keys:
// irreflexive, asymmetric, transitive, and "neither before the other" transitive too.

#include "fuzz_support.h"

#include "screens/series_details/season_order.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzz::fields(fuzz::bytes(data, size), 3);
    const QString a = QString::fromUtf8(parts[0]);
    const QString b = QString::fromUtf8(parts[1]);
    const QString c = QString::fromUtf8(parts[2]);
    const QString keys = a + QLatin1Char('|') + b + QLatin1Char('|') + c;
    auto equivalent = [](const QString &x, const QString &y) {
        return !seasonBefore(x, y) && !seasonBefore(y, x);
    };
    fuzz::check(!seasonBefore(a, a), "irreflexive", keys);
    fuzz::check(!(seasonBefore(a, b) && seasonBefore(b, a)), "asymmetric", keys);
    if (seasonBefore(a, b) && seasonBefore(b, c))
        fuzz::check(seasonBefore(a, c), "transitive", keys);
    if (equivalent(a, b) && equivalent(b, c))
        fuzz::check(equivalent(a, c), "equivalence transitive", keys);
    return 0;
}
