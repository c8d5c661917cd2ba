#pragma once

#include "core/panel_records.h"
#include "core/tavix_session.h"
#include "core/programme_guide.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace tavix {

// A guide title as sent is Base64 of UTF-8 text (either alphabet, padded); anything that is not
// exactly that is shown as sent.
QString decodeGuideText(const PanelValue &value);
QString decodeGuideText(const QString &text);

// How the short guides' times are read: a text without a zone is the panel's wall clock, and
// the user's guide time offset moves every time, the epoch members' too.
struct GuideZone
{
    QTimeZone panel = QTimeZone::utc();
    int offsetHours = 0;
};

// The zone of the session's panel and the offset the settings hold now.
GuideZone guideZoneOf(const TavixSession *session);

// Reads the ISO 8601 forms panels send ("2024-03-07 09:05:00", with T, fraction, Z or offset)
// as an instant (in UTC), moved by the zone's offset. Without a zone the text is in the panel's.
std::optional<QDateTime> readGuideTime(const QString &text, const GuideZone &zone = {});

// What a catch-up of one guide listing plays: nothing when its start is missing, unreadable or
// later than now.
struct CatchupPlan
{
    QString title;
    int durationMinutes = 0;
    QString startText; // year-month-day:hour-minute, on the panel's clock
};

std::optional<CatchupPlan> planCatchup(const PanelRecord &listing, const QDateTime &now,
                                       const GuideZone &zone = {});

// Whole minutes from start to end, truncated, kept within 1..1440; 60 when the end is unreadable.
int catchupDuration(const QDateTime &start, const std::optional<QDateTime> &end);

// A time with the calendar parts a start text is written from, as the caller chose them.
struct GuideTime
{
    QDateTime instant;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};
int catchupDuration(const GuideTime &start, const std::optional<GuideTime> &end);
QString catchupStartText(const GuideTime &start);
// The panel reads the archive's start on its own clock, whatever the viewer's zone.
QString catchupStartText(const QDateTime &start, const QTimeZone &panelZone);

// When a listing is on air, in seconds since the epoch. The epoch members start_timestamp and
// stop_timestamp are preferred where both are sent and sound (whole seconds, as text or number):
// they name the instant whatever zone the texts are written in. Otherwise start and end are read
// as above. Both are moved by the zone's offset.
// Missing when either end is unknown or the programme does not last.
struct ProgrammeSpan
{
    qint64 start = 0;
    qint64 end = 0;
};
std::optional<ProgrammeSpan> programmeSpan(const PanelRecord &listing, const GuideZone &zone = {});

// The times line of a guide row in the viewer's zone: "20:00  –  21:30", each end with its day
// ("08.03. 00:15") when it falls on another day than now (seconds since the epoch). An end that
// cannot be read is shown as sent.
QString guideTimes(const PanelRecord &listing, const GuideZone &zone, qint64 now);

// Programmes of the whole guide in the short guide's shape: the title in Base64 as panels send
// it, start and end as local times, and their epoch members; so the preview's list, its on-air
// mark and catch-up read them as they read a panel's listings.
PanelRecords guideListings(const ProgrammeGuide &guide, std::span<const GuideEntry> programmes);
// Of a channel of the whole guide, count programmes from the one on air at now (or the first to
// come) on.
PanelRecords guideListingsFrom(const ProgrammeGuide &guide, int channel, qint64 now, int count);

// The id a channel's live and archive addresses carry: its stream_id's text form.
inline QString streamIdText(const PanelRecord &channel)
{
    return channel.member("stream_id").textForm();
}

} // namespace tavix
