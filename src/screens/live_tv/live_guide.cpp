#include "screens/live_tv/live_guide.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/on_air_guide.h"

namespace tavix {

LiveGuide::LiveGuide(QObject *parent) : QObject(parent) {}

bool LiveGuide::catchupAvailable() const
{
    return !m_channel.isMissing() && m_channel.member("tv_archive").textForm() == QLatin1String("1");
}

void LiveGuide::setOnAirGuide(OnAirGuide *guides)
{
    if (m_guides)
        disconnect(m_guides, nullptr, this, nullptr);
    m_guides = guides;
    if (guides)
        connect(guides, &OnAirGuide::minuteTurned, this,
                [this] { m_listings.setNow(m_guides->now()); });
}

void LiveGuide::setChannel(const PanelRecord &channel)
{
    const bool before = catchupAvailable();
    m_channel = channel;
    m_load.invalidate();
    const OnAirGuide::Entry *known =
        m_guides && !channel.isMissing() ? m_guides->find(streamIdText(channel)) : nullptr;
    m_listings.setListings(known ? known->listings : PanelRecords(),
                           m_guides ? m_guides->now() : 0);
    if (catchupAvailable() != before)
        emit catchupAvailableChanged();
}

void LiveGuide::load()
{
    if (!m_context || !m_context->ready() || m_channel.isMissing())
        return;
    const PanelValue streamId = m_channel.member("stream_id");
    deliverLatest(
        m_context->api()->shortEpg(m_context->session()->credentials(), streamIdText(m_channel)),
        this, m_load,
        [this, streamId](const PanelRecords &listings) {
            if (m_guides && m_context && m_context->ready())
                m_guides->store(streamId.textForm(), listings);
            if (m_channel.isMissing() || !m_channel.member("stream_id").equalJson(streamId))
                return;
            m_listings.setListings(listings.empty() ? fromFullGuide() : listings,
                                   m_guides ? m_guides->now() : 0);
        },
        [this](const TavixError &) {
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
    const std::optional<CatchupPlan> plan = planCatchup(listing, m_clock());
    if (!plan)
        return;
    m_context->opener()->open(Playable::catchup(m_context->session()->credentials(), m_channel,
                                                plan->title, plan->durationMinutes,
                                                plan->startText));
}

void LiveGuide::playCatchupRow(int row)
{
    if (row >= 0 && size_t(row) < m_listings.listings().size())
        playCatchup(m_listings.listings()[size_t(row)]);
}

} // namespace tavix
