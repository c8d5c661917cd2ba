#include "screens/series_details/season_order.h"

#include <QRegularExpression>

#include <optional>

namespace tavix {

namespace {

// The number a season key reads as, when it is a whole number within 64 bits.
std::optional<qlonglong> seasonNumber(const QString &key)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!integer.match(key).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = key.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

} // namespace

bool seasonBefore(const QString &a, const QString &b)
{
    const auto na = seasonNumber(a);
    const auto nb = seasonNumber(b);
    if (na && nb)
        return *na < *nb;
    if (na || nb)
        return na.has_value();
    return a < b;
}

} // namespace tavix
