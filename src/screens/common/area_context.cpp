#include "screens/common/area_context.h"

#include "player/now_playing.h"
#include "services/playback_history.h"

namespace tavix {

AreaContext::AreaContext(XtreamApi *api, QObject *parent)
    : QObject(parent), m_api(api), m_opener(PlayerOpener::instance()),
      m_nowPlaying(NowPlaying::instance()), m_guide(new GuideService(this)),
      m_reminders(new Reminders(this)), m_downloads(new Downloads(this)),
      m_recordings(new RecordingSchedule(this))
{
    // A download gives way to a stream on an account of one connection: a player screen counts
    // from the moment it starts opening, before its stream asks for the connection.
    const auto playing = [this] {
        m_downloads->setStreamPlaying((m_nowPlaying && m_nowPlaying->active()) ||
                                      (m_opener && m_opener->isOpen()));
    };
    if (m_nowPlaying)
        connect(m_nowPlaying, &NowPlaying::changed, m_downloads, playing);
    if (m_opener)
        connect(m_opener, &PlayerOpener::openChanged, m_downloads, playing);
    playing();
    m_opener->setGuide(m_guide);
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
    m_downloads->setSession(m_session);
    m_recordings->setSubscriber(subscriber);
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
