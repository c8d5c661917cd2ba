#include "screens/live_tv/live_guide.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/on_air_guide.h"
#include "services/app_settings.h"
#include "services/catchup_address.h"

namespace tavix {

LiveGuide::LiveGuide(QObject *parent) : QObject(parent)
{
    connect(Settings::instance(), &Settings::guideTimeOffsetChanged, this, [this] {
        m_listings.setZone(guideZoneOf(m_context ? m_context->session().get() : nullptr));
    });
}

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

void LiveGuide::setContext(AreaContext *context)
{
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    const auto readZone = [this] {
        m_listings.setZone(guideZoneOf(m_context ? m_context->session().get() : nullptr));
    };
    if (context)
        connect(context, &AreaContext::sessionChanged, this, readZone);
    readZone();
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
            m_listings.setListings(listings, m_guides ? m_guides->now() : 0);
        },
        [](const TavixError &) {});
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
    const TavixCredentials credentials = m_context->session()->credentials();
    const PanelRecord channel = m_channel;
    // Which address the panel serves is settled once the preview has let go of its stream.
    m_context->opener()->openPrepared([credentials, channel, plan = *plan] {
        const Playable pathForm = Playable::catchup(credentials, channel, plan.title,
                                                    plan.durationMinutes, plan.startText);
        return andThen(CatchupAddress::resolve(credentials, streamIdText(channel),
                                               plan.durationMinutes, plan.startText),
                       [pathForm](const QUrl &address) {
                           Playable playable = pathForm;
                           playable.address = address;
                           return playable;
                       });
    });
}

void LiveGuide::playCatchupRow(int row)
{
    if (row >= 0 && size_t(row) < m_listings.listings().size())
        playCatchup(m_listings.listings()[size_t(row)]);
}

} // namespace tavix
