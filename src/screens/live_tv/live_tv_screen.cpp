#include "screens/live_tv/live_tv_screen.h"

#include "player/now_playing.h"
#include "screens/live_tv/guide_rules.h"

namespace tavix {

LiveTvScreenState::LiveTvScreenState(QObject *parent)
    : QObject(parent), m_onAir(this), m_browser(this), m_guide(this),
      m_preview(m_browser.channels(), &m_guide, this),
      m_grid(m_browser.channels(), &m_preview, this)
{
    m_browser.channels()->setOnAirGuide(&m_onAir);
    m_guide.setOnAirGuide(&m_onAir);
    m_preview.setOnAirGuide(&m_onAir);
    // Another category or the favourites: the channel chosen before is let go and falls silent.
    connect(&m_browser, &ChannelBrowser::listChosen, &m_preview, &LivePreview::clear);
}

void LiveTvScreenState::setContext(AreaContext *context)
{
    if (context == m_context)
        return;
    m_context = context;
    m_onAir.setContext(context);
    m_browser.setContext(context);
    m_guide.setContext(context);
    m_preview.setContext(context);
    m_grid.setContext(context);
    if (context)
        connect(context, &AreaContext::openAsked, this, &LiveTvScreenState::openChannel);
    if (NowPlaying *nowPlaying = context ? context->nowPlaying() : nullptr) {
        // The desktop's media controls name the programme on air on a live channel, as the
        // rows do.
        nowPlaying->setOnAir([guides = QPointer<OnAirGuide>(&m_onAir)](const PanelRecord &channel) {
            const OnAirGuide::OnAir onAir = guides ? guides->onAir(channel) : OnAirGuide::OnAir();
            return onAir.now ? onAir.now->title : QString();
        });
        connect(&m_onAir, &OnAirGuide::updated, nowPlaying, &NowPlaying::onAirChanged);
        connect(&m_onAir, &OnAirGuide::minuteTurned, nowPlaying, &NowPlaying::onAirChanged);
        connect(&m_onAir, &OnAirGuide::fullGuideChanged, nowPlaying, &NowPlaying::onAirChanged);
    }
    emit contextChanged();
}

void LiveTvScreenState::openChannel(FavoriteKind kind, const PanelRecord &channel)
{
    if (kind != FavoriteKind::Live || channel.isMissing())
        return;
    // A channel outside the column shown brings back "All channels", where it is; its row is
    // highlighted once that list shows.
    int index = m_browser.channels()->list()->rowOf(channel);
    if (index < 0 && (m_browser.favoritesMode() || m_browser.selectedCategoryId()))
        m_browser.selectCategory(std::nullopt);
    m_preview.preview(channel, index, true);
}

void LiveTvScreenState::start()
{
    if (m_started || !m_context || !m_context->ready())
        return;
    m_started = true;
    m_browser.loadInitial();
}

} // namespace tavix
