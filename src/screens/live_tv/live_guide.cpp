/*
 * Keeps the guide of one chosen channel and turns its listings into archive playback or scheduled
 * recordings. Choosing a channel first shows what the shared guides already hold for it; load()
 * then asks the panel, with the whole guide as the fallback. Catch-up goes through planCatchup()
 * and the context's opener, recording through the context's schedule. A ready context and a
 * channel must be set before load() does anything.
 */
#include "screens/live_tv/live_guide.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/on_air_guide.h"
#include "services/app_settings.h"

#include <utility>

namespace tavix {

LiveGuide::LiveGuide(QObject *parent) : QObject(parent)
{
    // The offset is part of the zone the model holds, so a changed setting has to be pushed there.
    // Without a context or session the zone falls back to UTC, still with the offset.
    connect(Settings::instance(), &Settings::guideTimeOffsetChanged, this, [this] {
        m_listings.setZone(guideZoneOf(m_context ? m_context->session().get() : nullptr));
    });
}

bool LiveGuide::catchupAvailable() const
{
    // Only a text form of exactly "1" counts as an archive.
    return !m_channel.isMissing() && m_channel.member("tv_archive").textForm() == QLatin1String("1");
}

void LiveGuide::setOnAirGuide(OnAirGuide *guides)
{
    // The slot below reads m_guides, not its sender: a former guide left connected would tick
    // against the new one, or against null.
    if (m_guides)
        disconnect(m_guides, nullptr, this, nullptr);
    m_guides = guides;
    if (guides)
        connect(guides, &OnAirGuide::minuteTurned, this,
                [this] {
                    // A programme can begin or end with the minute while the listings stay the
                    // same, so starting over is judged again too.
                    m_listings.setNow(m_guides->now());
                    announceStartOver();
                });
}

void LiveGuide::setContext(AreaContext *context)
{
    if (m_context) {
        disconnect(m_context, nullptr, this, nullptr);
        // The schedule is a sender of its own, so dropping the context's connections does not
        // cover it.
        disconnect(m_context->recordings(), nullptr, this, nullptr);
    }
    m_context = context;
    const auto readZone = [this] {
        m_listings.setZone(guideZoneOf(m_context ? m_context->session().get() : nullptr));
    };
    if (context) {
        connect(context, &AreaContext::sessionChanged, this, readZone);
        connect(context->recordings(), &RecordingSchedule::changed, this, [this] {
            ++m_scheduleRevision;
            emit scheduleRevisionChanged();
        });
    }
    // Runs for a null context as well, so the zone of the former session does not linger.
    readZone();
}

void LiveGuide::setChannel(const PanelRecord &channel)
{
    // Has to be read before m_channel is replaced, as it depends on it.
    const bool before = catchupAvailable();
    m_channel = channel;
    m_load.invalidate();
    const OnAirGuide::Entry *known =
        m_guides && !channel.isMissing() ? m_guides->find(streamIdText(channel)) : nullptr;
    setListings(known ? known->listings : PanelRecords());
    if (catchupAvailable() != before)
        emit catchupAvailableChanged();
    announceStartOver();
}

void LiveGuide::load()
{
    if (!m_context || !m_context->ready() || m_channel.isMissing())
        return;
    // Held by value for the answer, since m_channel may be another channel by then.
    const PanelValue streamId = m_channel.member("stream_id");
    deliverLatest(
        m_context->api()->shortEpg(m_context->session()->credentials(), streamIdText(m_channel)),
        this, m_load,
        [this, streamId](const PanelRecords &listings) {
            // Filed under the id that was asked for, before the check on whether that channel is
            // still the chosen one.
            if (m_guides && m_context && m_context->ready())
                m_guides->store(streamId.textForm(), listings);
            if (m_channel.isMissing() || !m_channel.member("stream_id").equalJson(streamId))
                return;
            setListings(listings.empty() ? fromFullGuide() : listings);
        },
        [this](const TavixError &) {
            // A failed request leaves listings already shown in place; only an empty list is
            // filled from the whole guide.
            if (m_listings.listings().empty())
                m_listings.setListings(fromFullGuide(), m_guides ? m_guides->now() : 0);
        });
}

PanelRecords LiveGuide::fromFullGuide() const
{
    if (!m_guides || !m_guides->fullGuide() || m_channel.isMissing())
        return {};
    return guideListingsFrom(*m_guides->fullGuide(), m_guides->guideChannel(m_channel),
                             m_guides->now(), OnAirGuide::keptListings);
}

void LiveGuide::playCatchup(const PanelRecord &listing)
{
    // The view offers no catch-up without an archive; a call from elsewhere must not either.
    if (!catchupAvailable() || !m_context || !m_context->session() ||
        m_context->opener()->isOpen())
        return;
    const GuideZone zone = guideZoneOf(m_context->session().get());
    const std::optional<CatchupPlan> plan = planCatchup(listing, m_clock(), zone);
    if (!plan)
        return;
    // Copies, because the opener calls the function later, when the selection or session may have
    // changed.
    const TavixCredentials credentials = m_context->session()->credentials();
    const PanelRecord channel = m_channel;
    // Which address the panel serves is settled once the preview has let go of its stream.
    m_context->opener()->openPrepared([credentials, channel, plan = *plan] {
        return Playable::servedCatchup(credentials, channel, plan.title, plan.durationMinutes,
                                       plan.startText);
    });
}

void LiveGuide::playCatchupRow(int row)
{
    if (row >= 0 && size_t(row) < m_listings.listings().size())
        playCatchup(m_listings.listings()[size_t(row)]);
}

void LiveGuide::setListings(const PanelRecords &listings)
{
    m_listings.setListings(listings, m_guides ? m_guides->now() : 0);
    announceStartOver();
}

void LiveGuide::announceStartOver()
{
    if (std::exchange(m_shownCanStartOver, canStartOver()) != m_shownCanStartOver)
        emit canStartOverChanged();
}

// The end is exclusive: with programmes 20:00–21:00 and 21:00–22:00, exactly 21:00 finds the
// second. Listings without a known span are skipped. The pointer leads into the given list and
// lasts no longer than its records.
const PanelRecord *LiveGuide::onAirIn(const PanelRecords &listings, qint64 now)
{
    for (const PanelRecord &listing : listings)
        if (const auto span = programmeSpan(listing); span && span->start <= now && now < span->end)
            return &listing;
    return nullptr;
}

const PanelRecord *LiveGuide::onAirListing() const
{
    return onAirIn(m_listings.listings(), m_clock().toSecsSinceEpoch());
}

std::optional<Playable> LiveGuide::startOverOf(const PanelRecord &channel) const
{
    // The archive flag is read from the given channel, since catchupAvailable() speaks only for
    // the chosen one.
    if (channel.isMissing() || channel.member("tv_archive").textForm() != QLatin1String("1") ||
        !m_context || !m_context->session())
        return std::nullopt;
    const QDateTime now = m_clock();
    const OnAirGuide::Entry *known = m_guides ? m_guides->find(streamIdText(channel)) : nullptr;
    // Nothing is requested here: a channel whose guide is not held has no start over.
    const PanelRecord *listing = known ? onAirIn(known->listings, now.toSecsSinceEpoch()) : nullptr;
    const std::optional<CatchupPlan> plan = listing ? planCatchup(*listing, now) : std::nullopt;
    if (!plan)
        return std::nullopt;
    return Playable::catchup(m_context->session()->credentials(), channel, plan->title,
                             plan->durationMinutes, plan->startText);
}

void LiveGuide::startOver()
{
    // The clock is read again for the listing, so it can be null even after canStartOver() held.
    if (const PanelRecord *listing = canStartOver() ? onAirListing() : nullptr)
        playCatchup(*listing);
}

bool LiveGuide::recordRow(int row)
{
    if (!m_context || row < 0 || size_t(row) >= m_listings.listings().size())
        return false;
    const PanelRecord &listing = m_listings.listings()[size_t(row)];
    const auto span = programmeSpan(listing);
    // A programme starting this very second already counts as begun.
    if (!span || span->start <= m_clock().toSecsSinceEpoch())
        return false;
    RecordingSchedule *schedule = m_context->recordings();
    const QString streamId = m_channel.member("stream_id").textForm();
    // Stream id and start second together identify a recording, so a second call for the same row
    // cancels it, and that also returns true.
    if (schedule->isScheduled(streamId, span->start)) {
        schedule->cancel(streamId, span->start);
        return true;
    }
    // The title is decoded first, as panels send it in Base64: "TmV3cw==" is stored as "News".
    return schedule->schedule(streamId, shownTextOr(m_channel, {"name"}, QString()),
                              shownText(decodeGuideText(listing.member("title"))), span->start,
                              span->end);
}

bool LiveGuide::rowScheduled(int row) const
{
    if (!m_context || row < 0 || size_t(row) >= m_listings.listings().size())
        return false;
    const auto span = programmeSpan(m_listings.listings()[size_t(row)]);
    // Looks up the same id and start that recordRow() schedules with; a row with unknown times
    // counts as not scheduled.
    return span && m_context->recordings()->isScheduled(m_channel.member("stream_id").textForm(),
                                                        span->start);
}

} // namespace tavix
