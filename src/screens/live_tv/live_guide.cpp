#include "screens/live_tv/live_guide.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/player/player_opener.h"
#include "screens/player/player_screen.h"

namespace tavix {

LiveGuide::LiveGuide(QObject *parent) : QObject(parent) {}

bool LiveGuide::catchupAvailable() const
{
    return !m_channel.isMissing() && m_channel.member("tv_archive").textForm() == QLatin1String("1");
}

void LiveGuide::setChannel(const PanelRecord &channel)
{
    const bool before = catchupAvailable();
    m_channel = channel;
    m_load.invalidate();
    m_listings.setListings({});
    if (catchupAvailable() != before)
        emit catchupAvailableChanged();
}

void LiveGuide::load()
{
    if (!m_session || !m_api || m_channel.isMissing())
        return;
    const PanelValue streamId = m_channel.member("stream_id");
    deliverLatest(
        m_api->shortEpg(m_session->credentials(), streamIdText(m_channel)), this, m_load,
        [this, streamId](const PanelRecords &listings) {
            if (m_channel.isMissing() || !m_channel.member("stream_id").equalJson(streamId))
                return;
            m_listings.setListings(listings);
        },
        [](const TavixError &) {});
}

void LiveGuide::playCatchup(const PanelRecord &listing)
{
    PlayerOpener *opener = PlayerOpener::instance();
    if (m_channel.isMissing() || !m_session || opener->isOpen())
        return;
    const std::optional<CatchupPlan> plan = planCatchup(listing, m_clock());
    if (!plan)
        return;
    opener->open(PlayerScreenState::arguments(
        plan->title,
        m_session->credentials().catchupUri(streamIdText(m_channel), plan->durationMinutes,
                                            plan->startText),
        false, {}));
}

void LiveGuide::playCatchupRow(int row)
{
    if (row >= 0 && size_t(row) < m_listings.listings().size())
        playCatchup(m_listings.listings()[size_t(row)]);
}

} // namespace tavix
