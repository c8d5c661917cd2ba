#pragma once

#include "core/panel_records.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavix {

// What the login answer's user_info says of the subscription, read once at login and never
// asked again. Panels send numbers as text or as numbers, and some send nonsense: a value of
// the wrong type or out of reason reads as unknown, never as a guess.
struct AccountInfo
{
    enum class Expiry { Unknown, Unlimited, At };

    QString status; // the panel's own word, cut for showing; empty when it sent none as text
    Expiry expiry = Expiry::Unknown;
    QDateTime expiresAt; // Expiry::At only
    std::optional<qint64> maxConnections;
    std::optional<qint64> activeConnections;
    std::optional<bool> trial;
    QDateTime createdAt; // invalid when unknown

    static AccountInfo read(const PanelValue &userInfo);

    // The panel says "Expired", or the expiry has passed.
    bool expired(const QDateTime &now) const;
    // Whole calendar days, in the viewer's zone, from now's day to the expiry's day (0 on the
    // day itself); nothing when there is no expiry date or it has passed.
    std::optional<qint64> daysLeft(const QDateTime &now) const;

    // A Unix time from the panel as a number or as decimal digits in text; nothing for
    // anything else, and for times before 1970-01-02 or after the year 3000.
    static std::optional<QDateTime> unixTime(const PanelValue &value);
};

// A date of the account as the viewer reads dates: day, month name and year in the locale of
// the interface language (the system's own where it speaks that language), in the local zone.
QString accountDateText(const QDateTime &at);

} // namespace tavix
