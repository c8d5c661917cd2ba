#include "screens/live_tv/live_tv_screen.h"

namespace tavix {

LiveTvScreenState::LiveTvScreenState(QObject *parent)
    : QObject(parent), m_onAir(this), m_browser(this), m_guide(this),
      m_preview(m_browser.channels(), &m_guide, this)
{
    m_browser.channels()->setOnAirGuide(&m_onAir);
    m_guide.setOnAirGuide(&m_onAir);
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
    emit contextChanged();
}

void LiveTvScreenState::start()
{
    if (m_started || !m_context || !m_context->ready())
        return;
    m_started = true;
    m_browser.loadInitial();
}

} // namespace tavix
