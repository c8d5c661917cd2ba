/*
 * Turns the loosely typed user_info of a login answer into an AccountInfo and answers questions
 * about its expiry. read() passes the fields through small parsers that give nothing for a value
 * they can't accept, so one bad field leaves the others intact. expired() and daysLeft() then work
 * from the stored result and a time the caller gives. accountDateText() formats a date for the
 * interface language.
 */
#include "services/account_info.h"

#include "services/translation.h"

#include <QLocale>
#include <QRegularExpression>

namespace tavix {

namespace {

// 1970-01-02 to 3000-01-01: 0 is how panels say "no date", and later than the year 3000 is a
// broken value, not a subscription.
constexpr qint64 earliestTime = 86400;
constexpr qint64 latestTime = 32503680000;

// A whole number sent as a JSON integer or as decimal digits in text.
std::optional<qint64> wholeNumber(const PanelValue &value)
{
    if (!value.isNumber() && !value.isString())
        return std::nullopt;
    const QString text = value.textFormUpTo(32).trimmed();
    // At most 18 digits fit a qint64, so the conversion below cannot overflow. Text such as "1.5"
    // or "1e9" is refused.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

// Tells "no date given" from "a date that can't be read": read() takes the first as unlimited and
// leaves the second unknown.
bool isUnset(const PanelValue &value)
{
    if (value.isMissing())
        return true;
    if (!value.isString() && !value.isNumber())
        return false;
    const QString text = value.textFormUpTo(32).trimmed();
    return text.isEmpty() || text == u"0" || text.compare(u"null", Qt::CaseInsensitive) == 0;
}

std::optional<qint64> connections(const PanelValue &value)
{
    const auto number = wholeNumber(value);
    // No panel serves more streams at once to one subscriber than this.
    if (!number || *number < 0 || *number > 100000)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<QDateTime> AccountInfo::unixTime(const PanelValue &value)
{
    const auto seconds = wholeNumber(value);
    // Both bounds are inclusive: 86400 is accepted, 86399 is not.
    if (!seconds || *seconds < earliestTime || *seconds > latestTime)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::LocalTime);
}

AccountInfo AccountInfo::read(const PanelValue &userInfo)
{
    AccountInfo info;
    const PanelValue status = userInfo.member("status");
    if (status.isString())
        info.status = status.shownTextForm().trimmed();

    const PanelValue expiry = userInfo.member("exp_date");
    // Tested before unixTime, which refuses 0 as well and would leave the expiry unknown. So "0"
    // gives Unlimited, "1800000000" gives At and "abc" stays Unknown.
    if (isUnset(expiry)) {
        info.expiry = Expiry::Unlimited;
    } else if (const auto at = unixTime(expiry)) {
        info.expiry = Expiry::At;
        info.expiresAt = *at;
    }

    info.maxConnections = connections(userInfo.member("max_connections"));
    info.activeConnections = connections(userInfo.member("active_cons"));

    const PanelValue trial = userInfo.member("is_trial");
    const QString trialText = trial.textFormUpTo(8).trimmed().toLower();
    if (trial.isString() || trial.isNumber() || trialText == u"true" || trialText == u"false") {
        // Other values, such as 2 or "yes", leave trial unset.
        if (trialText == u"1" || trialText == u"true")
            info.trial = true;
        else if (trialText == u"0" || trialText == u"false")
            info.trial = false;
    }

    if (const auto at = unixTime(userInfo.member("created_at")))
        info.createdAt = *at;
    return info;
}

bool AccountInfo::expired(const QDateTime &now) const
{
    // The panel's own word, compared, never shown.
    static const QString expiredStatus = QStringLiteral("expired");
    // The panel's word is enough, even when the date lies ahead or is absent.
    if (status.compare(expiredStatus, Qt::CaseInsensitive) == 0)
        return true;
    // The moment of expiry itself already counts as expired.
    return expiry == Expiry::At && expiresAt <= now;
}

std::optional<qint64> AccountInfo::daysLeft(const QDateTime &now) const
{
    if (expiry != Expiry::At || expiresAt <= now)
        return std::nullopt;
    // Counts changes of date, not spans of 24 hours: from 23:00 to 01:00 the next morning is 1,
    // though two hours remain.
    return now.toLocalTime().date().daysTo(expiresAt.toLocalTime().date());
}

QString accountDateText(const QDateTime &at)
{
    const QString code = Translation::instance()->code();
    QLocale locale = QLocale::system();
    // A system locale of the same language is kept for its regional order: with "en" chosen, a
    // British system keeps day before month.
    if (locale.language() != QLocale(code).language())
        locale = QLocale(code);
    // The long date without its weekday: "3 January 2027", "3. Januar 2027", "January 3, 2027".
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Four d's are the weekday's name in a Qt format, so "dddd, d MMMM yyyy" becomes "d MMMM yyyy"
    // and the single d of the day stays.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    return locale.toString(at.toLocalTime().date(), format.trimmed());
}

} // namespace tavix
