/*
 * Reads a panel's guide listings (Base64 titles, times as text or epoch seconds) and turns them
 * into display text, time spans and catch-up plans; the last two functions go the other way and
 * give compact guide entries the same listing form. Text times pass through readGuideTime and
 * epoch times through listingInstants, and each of these applies zone.offsetHours itself, so
 * callers must not shift the result again. Unreadable input comes back as nullopt or as the
 * original text. The functions share no mutable state and can be called in any order.
 */
#include "screens/live_tv/guide_rules.h"

#include "core/guide_shift.h"
#include "core/json_reader.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tavix {

namespace {

bool isBase64Letter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'+' || c == u'/' || c == u'-' || c == u'_';
}

// Strict Base64: whole quads, letters of either alphabet, "=" only as the last one or two.
std::optional<QByteArray> strictBase64(const QString &text)
{
    // A length that is no multiple of four is refused before anything is decoded, which already
    // rules out many plain titles.
    const qsizetype n = text.size();
    if (n % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    if (n >= 1 && text.at(n - 1) == u'=')
        padding = (n >= 2 && text.at(n - 2) == u'=') ? 2 : 1;
    QByteArray standard;
    standard.reserve(n);
    // Only the one or two final signs counted as padding are skipped, so an "=" anywhere earlier
    // fails the letter test and refuses the whole text.
    for (qsizetype i = 0; i < n - padding; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isBase64Letter(c))
            return std::nullopt;
        // The URL-safe letters are mapped to the standard alphabet because the decoder below is
        // told to expect that one. The cast loses nothing, since isBase64Letter lets only ASCII
        // through.
        standard.append(c == u'-' ? '+' : c == u'_' ? '/' : char(c));
    }
    standard.append(QByteArray(padding, '='));
    auto result = QByteArray::fromBase64Encoding(
        standard, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

} // namespace

// Decodes a title only if it is well-formed Base64 and the bytes are valid UTF-8; otherwise the
// text is taken as plain and returned unchanged. "Golf" has four Base64 letters and decodes to 1A
// 89 5F, but 89 cannot begin a UTF-8 character, so "Golf" stays.
QString decodeGuideText(const QString &text)
{
    const std::optional<QByteArray> bytes = strictBase64(text);
    if (!bytes)
        return text;
    // Stateless and keeping a leading byte-order mark: the bytes are the text, nothing else.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(*bytes);
    if (utf8.hasError())
        return text;
    return decoded;
}

QString decodeGuideText(const PanelValue &value)
{
    return decodeGuideText(value.textForm());
}

// Gives the instant in UTC with the zone's hour offset applied, or nullopt if the text does not
// match as a whole or names an impossible date or time. Missing time parts count as zero, so a
// bare date means midnight.
std::optional<QDateTime> readGuideTime(const QString &text, const GuideZone &zone)
{
    // The year is greedy but backtracks when separators are missing: in "20240305" it first takes
    // 202403, then gives back digits until 2024, 03 and 05 fit.
    static const QRegularExpression form(QStringLiteral(
        "^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
        "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?)?"
        "(?: ?([zZ])| ?([+-])(\\d\\d)(?::?(\\d\\d))?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    auto number = [&](int group) { return m.capturedView(group).isEmpty() ? 0 : m.capturedView(group).toInt(); };

    // The fraction is cut or padded to three digits, so ".5" becomes 500 ms and ".123456" becomes
    // 123 ms.
    const QDate date(number(1), number(2), number(3));
    // Microseconds are beyond a QTime; whole milliseconds are enough for minutes.
    const int msec = m.capturedView(7).isEmpty()
                         ? 0
                         : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(number(4), number(5), number(6), msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    QDateTime instant;
    // A zone written in the text wins over the panel's. The offset is subtracted to reach UTC:
    // 20:00 +01:00 is 19:00 UTC.
    if (m.capturedLength(8) > 0 || m.capturedLength(9) > 0) {
        int offsetSeconds = 0;
        if (m.capturedLength(9) > 0) {
            const int hours = number(10);
            const int minutes = number(11);
            if (minutes > 59)
                return std::nullopt;
            offsetSeconds = (hours * 60 + minutes) * 60 * (m.capturedView(9) == u"-" ? -1 : 1);
        }
        instant = QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds);
    } else {
        // The panel's wall clock.
        instant = QDateTime(date, time, zone.panel.isValid() ? zone.panel : QTimeZone::utc());
        if (!instant.isValid())
            return std::nullopt;
    }
    // The shift works on whole seconds, so the milliseconds are split off and added back. Quotient
    // and remainder have the same sign, so this also holds before 1970.
    const qint64 ms = instant.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(
        shiftedGuideTime(ms / 1000, zone.offsetHours) * 1000 + ms % 1000, QTimeZone::utc());
}

// Length in whole minutes, kept within 1 to 1440. No end gives 60, 20:00 to 21:30 gives 90, and an
// end at or before the start gives 1.
int catchupDuration(const QDateTime &start, const std::optional<QDateTime> &end)
{
    if (!end)
        return 60;
    const qint64 minutes = start.msecsTo(*end) / 60000; // truncates toward zero
    return int(std::clamp<qint64>(minutes, 1, 1440));
}

int catchupDuration(const GuideTime &start, const std::optional<GuideTime> &end)
{
    return catchupDuration(start.instant,
                           end ? std::optional<QDateTime>(end->instant) : std::nullopt);
}

// Uses the wall-clock fields and not the instant, giving for example "2024-03-05:20-05" for five
// past eight in the evening.
QString catchupStartText(const GuideTime &start)
{
    return QStringLiteral("%1-%2-%3:%4-%5")
        .arg(start.year)
        .arg(start.month, 2, 10, QLatin1Char('0'))
        .arg(start.day, 2, 10, QLatin1Char('0'))
        .arg(start.hour, 2, 10, QLatin1Char('0'))
        .arg(start.minute, 2, 10, QLatin1Char('0'));
}

// Converts the instant to the panel's wall clock first, or to UTC if the zone is invalid. With a
// panel one hour ahead of UTC, 19:05 UTC is written as 20-05.
QString catchupStartText(const QDateTime &start, const QTimeZone &panelZone)
{
    const QDateTime wall = start.toTimeZone(panelZone.isValid() ? panelZone : QTimeZone::utc());
    return catchupStartText(GuideTime{start, wall.date().year(), wall.date().month(),
                                      wall.date().day(), wall.time().hour(), wall.time().minute()});
}

// Gives no plan if the start is unreadable or still to come; a start equal to now is accepted. An
// unreadable end does not prevent a plan, as catchupDuration then falls back to 60 minutes.
std::optional<CatchupPlan> planCatchup(const PanelRecord &listing, const QDateTime &now,
                                       const GuideZone &zone)
{
    const std::optional<QDateTime> start = readGuideTime(textOr(listing, {"start"}, QString()), zone);
    if (!start || *start > now)
        return std::nullopt;
    const std::optional<QDateTime> end = readGuideTime(textOr(listing, {"end"}, QString()), zone);
    return CatchupPlan{shownText(decodeGuideText(listing.member("title"))),
                       catchupDuration(*start, end), catchupStartText(*start, zone.panel)};
}

namespace {

// A sound epoch second: digits only, after 1970 and before the year 5000 (a value in
// milliseconds would be read as a date far ahead, so it is refused too).
std::optional<qint64> epochSeconds(const PanelValue &value)
{
    // Eleven digits at most also means that toLongLong cannot overflow. The digit test refuses
    // signs, spaces and fractions.
    const QString text = value.textForm();
    if (text.isEmpty() || text.size() > 11)
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 seconds = text.toLongLong();
    if (seconds <= 0 || seconds > 95617584000LL)
        return std::nullopt;
    return seconds;
}

std::optional<qint64> textInstant(const PanelRecord &listing, const char *member,
                                  const GuideZone &zone)
{
    if (const std::optional<QDateTime> time = readGuideTime(textOr(listing, {member}, QString()), zone))
        return time->toSecsSinceEpoch();
    return std::nullopt;
}

// Start and end as instants, each readable or not: the epoch pair where both are sound, else
// the texts.
std::pair<std::optional<qint64>, std::optional<qint64>> listingInstants(const PanelRecord &listing,
                                                                        const GuideZone &zone)
{
    // Both from the same pair: the texts may be written in another zone than the epoch members.
    std::optional<qint64> start = epochSeconds(listing.member("start_timestamp"));
    std::optional<qint64> end = epochSeconds(listing.member("stop_timestamp"));
    // One unsound epoch member discards the other as well. The shift is applied here only, because
    // the texts below get theirs in readGuideTime.
    if (start && end)
        return {shiftedGuideTime(*start, zone.offsetHours), shiftedGuideTime(*end, zone.offsetHours)};
    return {textInstant(listing, "start", zone), textInstant(listing, "end", zone)};
}

} // namespace

// A span always has a positive length: a missing bound, or an end equal to or before the start,
// gives nullopt.
std::optional<ProgrammeSpan> programmeSpan(const PanelRecord &listing, const GuideZone &zone)
{
    const auto [start, end] = listingInstants(listing, zone);
    if (!start || !end || *end <= *start)
        return std::nullopt;
    return ProgrammeSpan{*start, *end};
}

// Each end is formatted on its own in local time, with the date added if it is not today. A
// programme running past midnight today may read "23:30  –  06.03. 00:30". An end without a
// readable instant shows the member's own text.
QString guideTimes(const PanelRecord &listing, const GuideZone &zone, qint64 now)
{
    const QDate today = QDateTime::fromSecsSinceEpoch(now).toLocalTime().date();
    const auto [start, end] = listingInstants(listing, zone);
    auto shown = [&](const std::optional<qint64> &instant, const char *member) {
        if (!instant)
            return textOr(listing, {member}, QString());
        const QDateTime local = QDateTime::fromSecsSinceEpoch(*instant).toLocalTime();
        return local.toString(local.date() == today ? QStringLiteral("HH:mm")
                                                    : QStringLiteral("dd.MM. HH:mm"));
    };
    return shown(start, "start") + QStringLiteral("  \u2013  ") + shown(end, "end");
}

// Builds JSON and parses it, so that the entries become the same kind of record that the listing
// functions above accept.
PanelRecords guideListings(const ProgrammeGuide &guide, std::span<const GuideEntry> programmes)
{
    if (programmes.empty())
        return {};
    QByteArray json = "[";
    // As panels write their start and end.
    static constexpr char listingTime[] = "yyyy-MM-dd HH:mm:ss";
    const auto localText = [](qint64 t) {
        return QDateTime::fromSecsSinceEpoch(t).toString(QLatin1StringView(listingTime)).toLatin1();
    };
    for (const GuideEntry &e : programmes) {
        if (json.size() > 1)
            json += ',';
        // Base64 keeps quotes, backslashes and control characters of a title out of the JSON, so
        // no escaping is needed; decodeGuideText restores the title.
        json += "{\"title\":\"" + guide.title(e).toUtf8().toBase64() + "\",\"start\":\"" +
                localText(e.start) + "\",\"end\":\"" + localText(e.stop()) +
                "\",\"start_timestamp\":" + QByteArray::number(e.start) +
                ",\"stop_timestamp\":" + QByteArray::number(e.stop()) + '}';
    }
    return parseJson(json + ']').elements();
}

// Up to count listings, beginning with the programme on air at now, or with the next one if
// nothing is on. Nothing on or ahead gives an empty result.
PanelRecords guideListingsFrom(const ProgrammeGuide &guide, int channel, qint64 now, int count)
{
    if (channel < 0 || channel >= guide.channelCount() || count <= 0)
        return {};
    const std::span<const GuideEntry> run = guide.programmes(channel);
    const GuideEntry *first = guide.onAir(channel, now);
    if (!first)
        first = guide.nextAfter(channel, now);
    if (!first)
        return {};
    // The subtraction needs first to point into run, so both must come from the same guide and
    // channel. The length is capped at what remains: with 10 programmes, first at index 8 and a
    // count of 4, two are returned.
    const std::size_t from = std::size_t(first - run.data());
    return guideListings(guide, run.subspan(from, std::min(run.size() - from, std::size_t(count))));
}

} // namespace tavix
