#include "screens/common/area_context.h"

#include "player/now_playing.h"

namespace tavix {

AreaContext::AreaContext(XtreamApi *api, QObject *parent)
    : QObject(parent), m_api(api), m_opener(PlayerOpener::instance()),
      m_nowPlaying(NowPlaying::instance()), m_guide(new GuideService(this)),
      m_reminders(new Reminders(this)), m_recordings(new RecordingSchedule(this))
{
    m_favorites.load();
    m_opener->setGuide(m_guide);
}

void AreaContext::setSession(TavixSessionPtr session)
{
    if (m_session == session)
        return;
    m_session = std::move(session);
    m_reminders->setSubscriber(m_session ? m_session->credentials().subscriberKey() : QString());
    m_recordings->setSubscriber(m_session ? m_session->credentials().subscriberKey() : QString());
    emit sessionChanged();
}

void AreaContext::setLoaded(FavoriteKind kind, LoadedList list)
{
    m_loaded[size_t(kind)] = std::move(list);
    emit loadedChanged(kind);
}

} // namespace tavix
