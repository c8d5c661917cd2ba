#include "screens/common/area_context.h"

#include "player/now_playing.h"
#include "services/playback_history.h"

namespace tavix {

AreaContext::AreaContext(XtreamApi *api, QObject *parent)
    : QObject(parent), m_api(api), m_opener(PlayerOpener::instance()),
      m_nowPlaying(NowPlaying::instance()), m_guide(new GuideService(this)),
      m_reminders(new Reminders(this))
{
}

void AreaContext::setSession(TavixSessionPtr session)
{
    if (m_session == session)
        return;
    m_session = std::move(session);
    const QString subscriber = m_session ? m_session->credentials().subscriberKey() : QString();
    m_reminders->setSubscriber(subscriber);
    // What a user made is theirs: another login sees none of it.
    m_favorites.setSubscriber(subscriber);
    m_layouts.setSubscriber(subscriber);
    m_parentalLock.setSubscriber(subscriber);
    PlaybackHistory::instance()->setSubscriber(subscriber);
    emit sessionChanged();
}

void AreaContext::setCategories(FavoriteKind kind, PanelRecords categories)
{
    m_categories[size_t(kind)] = std::move(categories);
    emit categoriesChanged(kind);
}

void AreaContext::setLoaded(FavoriteKind kind, LoadedList list)
{
    m_loaded[size_t(kind)] = std::move(list);
    emit loadedChanged(kind);
}

} // namespace tavix
