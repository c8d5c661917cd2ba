#pragma once

#include "core/tavix_session.h"
#include "screens/common/player_opener.h"
#include "services/downloads.h"
#include "services/favorites.h"
#include "services/guide_service.h"
#include "services/recording_schedule.h"
#include "services/list_layouts.h"
#include "services/parental_lock.h"
#include "services/reminders.h"
#include "services/xtream_api.h"
#include "ui/search_index.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

namespace tavix {

class NowPlaying;

// A whole list an area has loaded (every channel, every film, every series) with the search
// index of its names, shared with the area's own list: the one search looks through it.
struct LoadedList
{
    std::shared_ptr<const PanelRecords> records;
    SearchIndexPtr names;

    size_t size() const { return records ? records->size() : 0; }
};

// What every area of the logged-in part works with: the session, the panel client, the
// favourites, the programme guide, the player opener and what the desktop's media controls are
// told plays. Areas
// reach the opener and the media controls through it alone, so that a test or a second window
// can hand them others. The shell makes one and hands it to each area, and an area
// hands it on to the screens it opens.
class AreaContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell")

    Q_PROPERTY(QString displayName READ displayName NOTIFY sessionChanged)
    // The panel's whole programme guide for the subscriber logged in.
    Q_PROPERTY(tavix::GuideService *guide READ guide CONSTANT)
    // The subscriber's reminders of programmes to come.
    Q_PROPERTY(tavix::Reminders *reminders READ reminders CONSTANT)
    // The subscriber's films and episodes being downloaded to keep.
    Q_PROPERTY(tavix::Downloads *downloads READ downloads CONSTANT)
    // The subscriber's scheduled recordings.
    Q_PROPERTY(tavix::RecordingSchedule *recordings READ recordings CONSTANT)
    // The subscriber's parental lock.
    Q_PROPERTY(tavix::ParentalLock *parentalLock READ parentalLock CONSTANT)

public:
    explicit AreaContext(XtreamApi *api, QObject *parent = nullptr);

    const TavixSessionPtr &session() const { return m_session; }
    void setSession(TavixSessionPtr session);
    XtreamApi *api() const { return m_api; }
    Favorites *favorites() { return &m_favorites; }
    PlayerOpener *opener() const { return m_opener; }
    NowPlaying *nowPlaying() const { return m_nowPlaying; }
    GuideService *guide() const { return m_guide; }
    Reminders *reminders() const { return m_reminders; }
    Downloads *downloads() const { return m_downloads; }
    RecordingSchedule *recordings() const { return m_recordings; }
    // The subscriber's order and hidden sets of the lists, and the parental lock.
    ListLayouts *layouts() { return &m_layouts; }
    ParentalLock *parentalLock() { return &m_parentalLock; }

    // Logged in, with a panel client to ask.
    bool ready() const { return m_session && m_api; }
    QString displayName() const { return m_session ? m_session->displayName() : QString(); }

    // What the area of kind has loaded in full, for the one search; an empty list until then.
    const LoadedList &loaded(FavoriteKind kind) const { return m_loaded[size_t(kind)]; }
    void setLoaded(FavoriteKind kind, LoadedList list);
    // The categories the area of kind has loaded, in the panel's order (the parental lock's
    // list in Settings shows them); empty until then.
    const PanelRecords &categories(FavoriteKind kind) const { return m_categories[size_t(kind)]; }
    void setCategories(FavoriteKind kind, PanelRecords categories);
    // Asks the area of kind to open one of its items as it would itself: a channel previews, a
    // film plays, a series shows its details. The shell shows that area.
    void open(FavoriteKind kind, const PanelRecord &item) { emit openAsked(kind, item); }

signals:
    void sessionChanged();
    void loadedChanged(tavix::FavoriteKind kind);
    void categoriesChanged(tavix::FavoriteKind kind);
    void openAsked(tavix::FavoriteKind kind, const tavix::PanelRecord &item);

private:
    TavixSessionPtr m_session;
    QPointer<XtreamApi> m_api;
    Favorites m_favorites;
    PlayerOpener *m_opener;
    NowPlaying *m_nowPlaying;
    GuideService *m_guide;
    Reminders *m_reminders;
    Downloads *m_downloads;
    RecordingSchedule *m_recordings;
    ListLayouts m_layouts;
    ParentalLock m_parentalLock;
    std::array<LoadedList, 3> m_loaded;
    std::array<PanelRecords, 3> m_categories;
};

} // namespace tavix
