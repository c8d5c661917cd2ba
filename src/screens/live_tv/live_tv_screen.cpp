#include "screens/live_tv/live_tv_screen.h"

namespace tavix {

LiveTvScreenState::LiveTvScreenState(QObject *parent)
    : QObject(parent), m_browser(this), m_guide(this),
      m_preview(m_browser.channels(), &m_guide, this)
{
    // Another category or the favourites: the channel chosen before is let go and falls silent.
    connect(&m_browser, &ChannelBrowser::listChosen, &m_preview, &LivePreview::clear);
}

void LiveTvScreenState::setSession(const QVariant &session)
{
    setSession(session.value<TavixSessionPtr>());
}

void LiveTvScreenState::setSession(TavixSessionPtr session)
{
    if (session == m_session)
        return;
    m_session = std::move(session);
    m_browser.setSession(m_session);
    m_guide.setSession(m_session);
    m_preview.setSession(m_session);
    emit sessionChanged();
}

void LiveTvScreenState::setApi(XtreamApi *api)
{
    if (api == m_api)
        return;
    m_api = api;
    m_browser.setApi(api);
    m_guide.setApi(api);
    emit apiChanged();
}

void LiveTvScreenState::start()
{
    if (m_started || !m_session || !m_api)
        return;
    m_started = true;
    m_browser.loadInitial();
}

} // namespace tavix
