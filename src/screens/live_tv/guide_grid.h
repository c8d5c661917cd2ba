#pragma once

#include "core/programme_guide.h"
#include "screens/common/area_context.h"
#include "screens/live_tv/live_tv_lists.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <span>

namespace tavix {

class LivePreview;

// The whole programme guide as a grid: the channel rows of Live TV's column down (its category,
// favourites and search, in its order), time across. Nothing is copied per channel: the rows are
// the column's model, and a row's programmes are read from the compact guide when the row is in
// view (GuideRowCells). This object holds what the rows share (the clock, the time in view, the
// bounds of scrolling) and the keyboard's programme, and says what Enter does there.
class GuideGridState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LiveTvScreenState")

    Q_PROPERTY(tavix::ChannelModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool hasGuide READ hasGuide NOTIFY guideChanged)
    // What takes the grid's place while there is no guide to show, and a download under way
    // behind a guide shown.
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool updating READ updating NOTIFY phaseChanged)
    // How far the reading of a guide under way has come.
    Q_PROPERTY(double bytesReceived READ bytesReceived NOTIFY progressChanged)
    Q_PROPERTY(double programmesRead READ programmesRead NOTIFY progressChanged)
    // Seconds since the epoch; moves with the clock.
    Q_PROPERTY(double now READ now NOTIFY nowChanged)
    // How far the grid scrolls: back to the longest archive of the list (a few hours at least),
    // forward to the end of what the guide holds.
    Q_PROPERTY(double earliest READ earliest NOTIFY boundsChanged)
    Q_PROPERTY(double latest READ latest NOTIFY boundsChanged)
    // The time at the left edge of the programmes, and how much of it the view shows.
    Q_PROPERTY(double viewStart READ viewStart WRITE setViewStart NOTIFY viewChanged)
    Q_PROPERTY(double viewSpan READ viewSpan WRITE setViewSpan NOTIFY viewChanged)
    // The stretch of time the rows hold cells for: the view and some on either side, moved in
    // whole steps so that scrolling a little makes no cells.
    Q_PROPERTY(double windowStart READ windowStart NOTIFY windowChanged)
    Q_PROPERTY(double windowEnd READ windowEnd NOTIFY windowChanged)
    // The day at the left edge, in the interface language.
    Q_PROPERTY(QString dayText READ dayText NOTIFY dayTextChanged)

    // The keyboard's programme: its row and start (0 on a row without programme information).
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentChanged)
    Q_PROPERTY(double currentStart READ currentStart NOTIFY currentChanged)
    Q_PROPERTY(double currentStop READ currentStop NOTIFY currentChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentChanged)
    Q_PROPERTY(QString currentChannel READ currentChannel NOTIFY currentChanged)
    Q_PROPERTY(QString currentTimes READ currentTimes NOTIFY currentChanged)
    Q_PROPERTY(QString currentDescription READ currentDescription NOTIFY currentChanged)
    Q_PROPERTY(Action currentAction READ currentAction NOTIFY currentChanged)

public:
    // What Enter does on a programme.
    enum Action {
        NoAction,
        PlayLive,      // on air: the channel plays
        PlayCatchup,   // over, within the channel's archive: plays from its start
        SetReminder,   // to come
        RemoveReminder,
    };
    Q_ENUM(Action)

    enum Phase {
        Showing, // a guide is there
        Loading, // none yet: downloading or reading it
        Failed,  // none, and the last fetch failed: the service's error and a retry
        Missing, // none, and none asked for yet
    };
    Q_ENUM(Phase)

    // Channels without an archive still show this much of the past.
    static constexpr qint64 pastWithoutArchive = 3 * 3600;
    // An archived channel that does not say how many days it keeps.
    static constexpr qint64 archiveUnstated = 24 * 3600;
    // Where no guide tells, the grid reaches this far ahead.
    static constexpr qint64 aheadWithoutGuide = 6 * 3600;
    // Cells are made in windows of whole steps of this.
    static constexpr qint64 windowStep = 3600;
    // The length a last programme without a stop is drawn with.
    static constexpr qint64 unstatedLength = 30 * 60;

    GuideGridState(ChannelModel *channels, LivePreview *preview, QObject *parent = nullptr);

    void setContext(AreaContext *context);
    // The guide shown; by default the context's, followed as it changes (tests set one).
    void setGuide(ProgrammeGuidePtr guide);
    const ProgrammeGuidePtr &guide() const { return m_guide; }
    // Seconds since the epoch (tests set it).
    void setClock(std::function<qint64()> clock);

    ChannelModel *rows() const { return m_channels; }
    bool hasGuide() const { return bool(m_guide); }
    Phase phase() const;
    bool updating() const;
    double bytesReceived() const;
    double programmesRead() const;
    qint64 now() const { return m_now; }
    qint64 earliest() const { return m_earliest; }
    qint64 latest() const { return m_latest; }
    qint64 viewStart() const { return m_viewStart; }
    void setViewStart(qint64 start);
    qint64 viewSpan() const { return m_viewSpan; }
    void setViewSpan(qint64 span);
    qint64 windowStart() const { return m_windowStart; }
    qint64 windowEnd() const { return m_windowEnd; }
    QString dayText() const;

    // A row's programmes in the guide (none for a channel the guide lacks).
    std::span<const GuideEntry> programmesOf(int row) const;
    // The text form of a row's stream_id, for its reminders.
    QString streamIdOf(int row) const;
    QString channelNameOf(int row) const;
    // How far back a row's channel can be played from its archive; nullopt without an archive.
    std::optional<qint64> archiveStartOf(int row) const;
    // What Enter does on the programme of row starting at start.
    Action actionAt(int row, const GuideEntry &programme) const;
    // The shown end of a programme (one without a stop lasts a while).
    static qint64 stopOf(const GuideEntry &e) { return e.duration ? e.stop() : e.start + unstatedLength; }

    // "Title, 20:00–21:00", with ", on air" or ", reminder set" where that holds.
    QString accessibleName(int row, const GuideEntry &programme) const;
    QString timesText(qint64 start, qint64 stop) const;
    bool reminderSet(int row, qint64 start) const;
    // What a guide time is shown and played as: moved by the guide time offset of Settings.
    Q_INVOKABLE qint64 shownTime(qint64 guideTime) const { return guideTime + shift(); }
    bool onAir(const GuideEntry &programme) const { return programme.start <= m_now && m_now < stopOf(programme); }

    int currentRow() const { return m_row; }
    qint64 currentStart() const { return m_current ? m_current->start : 0; }
    qint64 currentStop() const { return m_current ? stopOf(*m_current) : 0; }
    QString currentTitle() const;
    QString currentChannel() const { return channelNameOf(m_row); }
    QString currentTimes() const;
    QString currentDescription() const;
    Action currentAction() const { return m_current ? actionAt(m_row, *m_current) : NoAction; }
    const GuideEntry *current() const { return m_current; }

    // Opening: the keyboard on row (the list's current one), at the programme on air.
    Q_INVOKABLE void open(int row);
    // The grid is no longer shown.
    Q_INVOKABLE void close();
    // A click: the programme of row at time t.
    Q_INVOKABLE void select(int row, qint64 t);
    Q_INVOKABLE void moveLeft();
    Q_INVOKABLE void moveRight();
    Q_INVOKABLE void moveUp() { moveRows(-1); }
    Q_INVOKABLE void moveDown() { moveRows(1); }
    Q_INVOKABLE void moveRows(int delta);
    // A day earlier or later, at the same time of day.
    Q_INVOKABLE void moveDays(int delta);
    // Back to the programme on air, with now in view.
    Q_INVOKABLE void home();
    // Enter on the keyboard's programme.
    Q_INVOKABLE void activate();

signals:
    void guideChanged();
    void phaseChanged();
    void progressChanged();
    void nowChanged();
    void boundsChanged();
    void viewChanged();
    void windowChanged();
    void dayTextChanged();
    void currentChanged();
    // What the cells show changed without the programmes changing: a reminder, the programme on
    // air, the language.
    void cellsRelabelled();

private:
    static qint64 shift();
    void takeContextGuide();
    void adoptGuide(ProgrammeGuidePtr guide);
    void tick();
    void listChanged();
    void scanArchives();
    void updateBounds();
    void updateWindow();
    // The keyboard on row's programme at t: the one running then, else the nearest.
    void focusAt(int row, qint64 t, bool keepAnchor);
    // Scrolls time so that the current programme (or the anchor) is in view.
    void reveal();
    void setCurrent(int row, const GuideEntry *entry);
    qint64 clampView(qint64 start) const;

    QPointer<AreaContext> m_context;
    ChannelModel *m_channels;
    LivePreview *m_preview;
    ProgrammeGuidePtr m_guide;
    bool m_ownGuide = false; // set by setGuide, not followed from the context
    std::function<qint64()> m_clock;
    QTimer m_tick;

    qint64 m_now = 0;
    qint64 m_earliest = 0;
    qint64 m_latest = 0;
    qint64 m_guideEnd = 0; // of m_guide, worked out once
    qint64 m_longestArchive = 0;
    ChannelListPtr m_archiveList; // the list m_longestArchive was read from
    bool m_open = false;
    qint64 m_viewStart = 0;
    qint64 m_viewSpan = 4 * 3600;
    qint64 m_windowStart = 0;
    qint64 m_windowEnd = 0;

    int m_row = -1;
    PanelRecord m_channel; // of m_row
    const GuideEntry *m_current = nullptr;
    // The time Up and Down keep to, so that passing a long programme does not lose it.
    qint64 m_anchor = 0;
};

// The cells of one row of the grid for the grid's window: the row's programmes that overlap it,
// found by binary search in the compact guide, or one cell saying there is no programme
// information. Made by each row delegate in view and kept as the delegate is reused; moving
// the window adds and removes cells at its ends only.
class GuideRowCells : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tavix::GuideGridState *grid READ grid WRITE setGrid NOTIFY gridChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)

public:
    enum Roles {
        TitleRole = Qt::UserRole + 1,
        StartRole,
        StopRole,
        OnAirRole,
        ReminderRole,
        AccessibleNameRole,
        // The one cell of a row without programme information over the window.
        EmptyRole,
    };

    explicit GuideRowCells(QObject *parent = nullptr);

    GuideGridState *grid() const { return m_grid; }
    void setGrid(GuideGridState *grid);
    int row() const { return m_row; }
    void setRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void gridChanged();
    void rowChanged();

private:
    // The programmes overlapping the window, as a run of the row's programmes.
    struct Range
    {
        std::size_t first = 0;
        std::size_t last = 0; // one past
    };
    Range rangeFor(std::span<const GuideEntry> programmes) const;
    void reload();
    // The window moved: cells go and come at its ends.
    void slide();

    QPointer<GuideGridState> m_grid;
    int m_row = -1;
    std::span<const GuideEntry> m_programmes;
    Range m_range;
    bool m_empty = false;
};

} // namespace tavix
