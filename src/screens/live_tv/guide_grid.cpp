/*
 * Drives a programme guide of channel rows over a time axis, with a keyboard focus made of a row,
 * a programme and an anchor time. Times are held on the guide's own clock; the offset from the
 * settings is taken off the current time and added again when a time is shown, played or kept as a
 * reminder. Clock, archives and guide give the bounds, the bounds limit the view, and the view
 * gives a wider window. The row models hold the programmes inside that window. Focus and cells
 * point into the guide held, so a new guide means looking them up again.
 */
#include "screens/live_tv/guide_grid.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/live_preview.h"
#include "services/app_settings.h"
#include "services/translation.h"
#include "ui/relabelling.h"
#include "ui/time_text.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace tavix {

namespace {

// Rounds down for times before 1970 as well, where plain division would round towards zero: with
// step 1800, -1 becomes -1800 and not 0.
qint64 floorTo(qint64 t, qint64 step)
{
    return t >= 0 ? t / step * step : -((-t + step - 1) / step) * step;
}

// Rounding down the negated time is rounding up: ceilTo(1801, 1800) negates floorTo(-1801, 1800),
// which is -3600, and gives 3600.
qint64 ceilTo(qint64 t, qint64 step)
{
    return -floorTo(-t, step);
}

// Whole days of an archive as panels send them (number or text); 0 where none is told.
qint64 archiveDays(const PanelRecord &channel)
{
    bool ok = false;
    const qint64 days = channel.member("tv_archive_duration").textForm().toLongLong(&ok);
    // Text that is no number, zero and negative counts all read as untold; the cap at 366 keeps an
    // oversized number from stretching the grid.
    return ok && days > 0 ? std::min<qint64>(days, 366) : 0;
}

bool hasArchive(const PanelRecord &channel)
{
    // The preview guide's rule, so that both offer the same catch-up.
    return channel.member("tv_archive").textForm() == QLatin1String("1");
}

// The programme running at t, else the first after it, else the last before it.
const GuideEntry *nearest(std::span<const GuideEntry> programmes, qint64 t)
{
    if (programmes.empty())
        return nullptr;
    // Needs the programmes in order of start. With 10:00–11:00 and 12:00–13:00, 10:30 finds the
    // first as running, 11:30 the second as the next one, and 14:00 the second again because
    // nothing follows it.
    auto after = std::partition_point(programmes.begin(), programmes.end(),
                                      [t](const GuideEntry &e) { return e.start <= t; });
    if (after != programmes.begin()) {
        const GuideEntry &before = *(after - 1);
        if (t < GuideGridState::stopOf(before) || after == programmes.end())
            return &before;
    }
    return &*after;
}

// A programme's start and end as catch-up forms them. The guide's times name their zone, so
// their calendar parts are read in UTC, as for any start text with a zone.
GuideTime guideTimeOf(qint64 t)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
    return {at, at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
            at.time().minute()};
}

} // namespace

GuideGridState::GuideGridState(ChannelModel *channels, LivePreview *preview, QObject *parent)
    : QObject(parent), m_channels(channels), m_preview(preview),
      m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // The now line moves a pixel or so every half minute.
    m_tick.setInterval(30 * 1000);
    m_tick.setTimerType(Qt::CoarseTimer);
    connect(&m_tick, &QTimer::timeout, this, &GuideGridState::tick);
    m_tick.start();
    // With an offset of +1 hour a guide time of 19:00 is shown as 20:00, so at 20:00 on the clock
    // m_now has to be 19:00 to meet that programme.
    m_now = m_clock() - shift();
    m_viewStart = floorTo(m_now - 1800, 1800);
    // The grid runs on the guide's own times; an offset moves what they are shown and played as.
    connect(Settings::instance(), &Settings::guideTimeOffsetChanged, this, [this] {
        m_now = m_clock() - shift();
        updateBounds();
        emit nowChanged();
        emit dayTextChanged();
        emit currentChanged();
        emit cellsRelabelled();
    });
    connect(m_channels, &QAbstractItemModel::modelReset, this, &GuideGridState::listChanged);
    connect(m_channels, &QAbstractItemModel::rowsRemoved, this, &GuideGridState::listChanged);
    connect(m_channels, &QAbstractItemModel::rowsInserted, this, &GuideGridState::listChanged);
    connect(Relabelling::instance(), &Relabelling::relabel, this, [this] {
        emit dayTextChanged();
        emit currentChanged();
        emit cellsRelabelled();
    });
    updateBounds();
    // Called in its own right, since updateBounds reaches the window only when the bounds force
    // the view to move.
    updateWindow();
}

void GuideGridState::setContext(AreaContext *context)
{
    if (m_context == context)
        return;
    // The services of the context left behind must be let go first, or their signals would go on
    // changing this grid.
    if (m_context) {
        disconnect(m_context->guide(), nullptr, this, nullptr);
        disconnect(m_context->reminders(), nullptr, this, nullptr);
    }
    m_context = context;
    if (context) {
        connect(context->guide(), &GuideService::guideChanged, this, &GuideGridState::takeContextGuide);
        connect(context->guide(), &GuideService::stateChanged, this, &GuideGridState::phaseChanged);
        connect(context->guide(), &GuideService::progressChanged, this,
                &GuideGridState::progressChanged);
        connect(context->reminders(), &Reminders::changed, this, [this] {
            emit currentChanged();
            emit cellsRelabelled();
        });
    }
    takeContextGuide();
    // Sent even when takeContextGuide found the same guide, or none: the new context's service may
    // still be in another state.
    emit phaseChanged();
}

GuideGridState::Phase GuideGridState::phase() const
{
    // A guide in hand wins over the service's state, so a refresh keeps the programmes on screen
    // and shows through updating() instead. Ready without a guide counts as Missing.
    if (m_guide)
        return Showing;
    switch (m_context ? m_context->guide()->state() : GuideService::State::Idle) {
    case GuideService::State::Downloading:
        return Loading;
    case GuideService::State::Failed:
        return Failed;
    case GuideService::State::Ready:
    case GuideService::State::Idle:
        break;
    }
    return Missing;
}

double GuideGridState::bytesReceived() const
{
    return m_context ? double(m_context->guide()->bytesReceived()) : 0;
}

double GuideGridState::programmesRead() const
{
    return m_context ? double(m_context->guide()->programmesRead()) : 0;
}

bool GuideGridState::updating() const
{
    return m_guide && m_context && m_context->guide()->state() == GuideService::State::Downloading;
}

void GuideGridState::takeContextGuide()
{
    if (!m_ownGuide)
        adoptGuide(m_context ? m_context->guide()->guide() : nullptr);
}

// A guide set here stays: with m_ownGuide on, takeContextGuide no longer replaces it when the
// context's guide changes.
void GuideGridState::setGuide(ProgrammeGuidePtr guide)
{
    m_ownGuide = true;
    adoptGuide(std::move(guide));
}

void GuideGridState::adoptGuide(ProgrammeGuidePtr guide)
{
    if (guide == m_guide)
        return;
    // Where the guide ends, read once: the last programme of each channel.
    qint64 end = 0;
    // A channel's last programme is enough because its run is in time order. Channels without
    // programmes are passed over, and no guide at all leaves the end at 0, where updateBounds
    // falls back on the clock.
    if (guide)
        for (int c = 0; c < guide->channelCount(); ++c)
            if (const std::span<const GuideEntry> run = guide->programmes(c); !run.empty())
                end = std::max(end, stopOf(run.back()));
    m_guide = std::move(guide);
    m_guideEnd = end;
    // The keyboard's programme pointed into the guide let go; found again in the new one.
    m_current = nullptr;
    updateBounds();
    emit guideChanged();
    emit phaseChanged();
    // The row and anchor time outlive the guide, so the keyboard lands on whatever the new one has
    // at the same time.
    if (m_row >= 0)
        focusAt(m_row, m_anchor, true);
    else
        emit currentChanged();
}

void GuideGridState::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
    tick();
}

qint64 GuideGridState::shift()
{
    return qint64(Settings::instance()->guideTimeOffset()) * 3600;
}

void GuideGridState::tick()
{
    const qint64 now = m_clock() - shift();
    if (now == m_now)
        return;
    m_now = now;
    // Bounds are measured from m_now, so they follow it before the view hears of the new time.
    updateBounds();
    emit nowChanged();
    // The programme on air may have changed: the cells' ", on air" and Enter's action.
    emit cellsRelabelled();
    emit currentChanged();
}

void GuideGridState::listChanged()
{
    // Closed, nothing here is shown and open() finds its place again; a search keystroke in the
    // channel column costs nothing more.
    if (!m_open)
        return;
    // The longest archive, read once per list: a search narrows the rows of the same list.
    if (m_channels->list() != m_archiveList)
        scanArchives();
    // The keyboard's channel where the new rows have it, else the nearest row.
    const int count = m_channels->rowCount();
    // Two lookups: the channel's place in the whole list, then the row where the filtered model
    // shows that place; -1 where the channel is not listed.
    int row = m_channel.isMissing() ? -1 : m_channels->rowOf(m_channels->list()->rowOf(m_channel));
    if (row < 0 && count > 0)
        row = std::clamp(m_row, 0, count - 1);
    // The focus goes, but m_channel stays, so that the same channel is found again when rows
    // return. If it is not among them, the clamp above turns the row of -1 into 0.
    if (count == 0) {
        setCurrent(-1, nullptr);
        return;
    }
    // An anchor of 0 stands for none yet, and the present is taken in its place.
    focusAt(row, m_anchor ? m_anchor : m_now, true);
}

void GuideGridState::scanArchives()
{
    // The list is remembered by pointer, so narrowing it does not scan again. The scan reads the
    // whole list and not the rows shown, which keeps the left bound still while the user searches.
    m_archiveList = m_channels->list();
    qint64 longest = 0;
    if (m_archiveList)
        for (const PanelRecord &channel : m_archiveList->records)
            if (hasArchive(channel))
                longest = std::max(longest, archiveDays(channel) ? archiveDays(channel) * 86400
                                                                 : archiveUnstated);
    m_longestArchive = longest;
    updateBounds();
}

void GuideGridState::updateBounds()
{
    // The left bound serves the longest archive of the list; channels with a shorter one are held
    // back in moveLeft. With seven days it lies 604800 seconds before now, rounded down to a half
    // hour, and so moves once per half hour and not on each tick.
    const qint64 earliest = floorTo(m_now - std::max(pastWithoutArchive, m_longestArchive), 1800);
    // A guide that has run out does not end the grid: some time after now stays in reach.
    const qint64 latest = std::max(ceilTo(m_guideEnd, 1800), ceilTo(m_now + aheadWithoutGuide, 1800));
    if (earliest != m_earliest || latest != m_latest) {
        m_earliest = earliest;
        m_latest = latest;
        emit boundsChanged();
        // Setting the view to its own start clamps it into the new bounds, and does nothing if it
        // still fits.
        setViewStart(m_viewStart);
    }
}

qint64 GuideGridState::clampView(qint64 start) const
{
    // The left bound is applied last and so wins when the bounds are narrower than the view.
    // std::clamp would not do here, as it requires its lower limit not to exceed the upper.
    return std::max(m_earliest, std::min(start, m_latest - m_viewSpan));
}

void GuideGridState::setViewStart(qint64 start)
{
    start = clampView(start);
    if (start == m_viewStart)
        return;
    // The text is taken before and after the move, so the day is announced only when the view's
    // left edge enters another one.
    const QString day = dayText();
    m_viewStart = start;
    emit viewChanged();
    if (dayText() != day)
        emit dayTextChanged();
    updateWindow();
}

void GuideGridState::setViewSpan(qint64 span)
{
    // Ten minutes at least, so a view not yet laid out with a width of zero still has a usable
    // span.
    span = std::max<qint64>(span, 600);
    if (span == m_viewSpan)
        return;
    m_viewSpan = span;
    // A wider view may now reach past the right bound; clamped again, it moves left to fit.
    m_viewStart = clampView(m_viewStart);
    emit viewChanged();
    updateWindow();
}

void GuideGridState::updateWindow()
{
    // A quarter of a view more on either side, in whole steps: scrolling within a step makes
    // no cells, and the cells of the next step are there before it shows.
    const qint64 start = floorTo(m_viewStart - m_viewSpan / 4, windowStep);
    const qint64 end = ceilTo(m_viewStart + m_viewSpan + m_viewSpan / 4, windowStep);
    if (start == m_windowStart && end == m_windowEnd)
        return;
    m_windowStart = start;
    m_windowEnd = end;
    emit windowChanged();
}

QString GuideGridState::dayText() const
{
    const QLocale locale(Translation::instance()->code());
    // The offset is added before the date is taken: a programme near midnight may belong to
    // another day once shifted.
    return locale.toString(QDateTime::fromSecsSinceEpoch(m_viewStart + shift()).date(),
                           QLocale::LongFormat);
}

// The span looks into m_guide without owning it, so it must not be used after that guide is let
// go. It is empty for a row out of range, without a guide, and for a channel the guide does not
// know.
std::span<const GuideEntry> GuideGridState::programmesOf(int row) const
{
    if (!m_guide || row < 0 || row >= m_channels->rowCount())
        return {};
    const int channel = guideChannelOf(*m_guide, m_channels->record(row));
    return channel < 0 ? std::span<const GuideEntry>() : m_guide->programmes(channel);
}

QString GuideGridState::streamIdOf(int row) const
{
    return streamIdText(m_channels->record(row));
}

QString GuideGridState::channelNameOf(int row) const
{
    if (row < 0 || row >= m_channels->rowCount())
        return {};
    return m_channels->index(row).data(ChannelModel::NameRole).toString();
}

// No value means no catch-up, which differs from an archive whose length is untold: that one gets
// archiveUnstated. The result is on the guide's clock, like programme starts.
std::optional<qint64> GuideGridState::archiveStartOf(int row) const
{
    const PanelRecord channel = m_channels->record(row);
    if (channel.isMissing() || !hasArchive(channel))
        return std::nullopt;
    const qint64 days = archiveDays(channel);
    return m_now - (days ? days * 86400 : archiveUnstated);
}

GuideGridState::Action GuideGridState::actionAt(int row, const GuideEntry &programme) const
{
    // The order matters: what is on air plays live, what is ahead takes a reminder, and the rest
    // depends on the archive. There the start counts: with three days of archive, a programme
    // begun three days and ten minutes ago gives NoAction even if its end lies within.
    if (onAir(programme))
        return PlayLive;
    if (programme.start > m_now)
        return reminderSet(row, programme.start) ? RemoveReminder : SetReminder;
    const std::optional<qint64> archiveStart = archiveStartOf(row);
    return archiveStart && programme.start >= *archiveStart ? PlayCatchup : NoAction;
}

bool GuideGridState::reminderSet(int row, qint64 start) const
{
    // Reminders are looked up by stream id and shifted start; activate() must toggle them with the
    // same pair, or a reminder set there would not show here.
    return m_context && m_context->reminders()->isSet(streamIdOf(row), start + shift());
}

QString GuideGridState::timesText(qint64 start, qint64 stop) const
{
    return tr("%1–%2").arg(TimeText::timeOfDay(start + shift()), TimeText::timeOfDay(stop + shift()));
}

QString GuideGridState::accessibleName(int row, const GuideEntry &programme) const
{
    const QString title = m_guide ? m_guide->title(programme) : QString();
    const QString times = timesText(programme.start, stopOf(programme));
    if (onAir(programme))
        return tr("%1, %2, on air").arg(title, times);
    if (programme.start > m_now && reminderSet(row, programme.start))
        return tr("%1, %2, reminder set").arg(title, times);
    return tr("%1, %2").arg(title, times);
}

QString GuideGridState::currentTitle() const
{
    if (m_row < 0)
        return {};
    return m_current && m_guide ? m_guide->title(*m_current) : tr("No programme information");
}

QString GuideGridState::currentTimes() const
{
    return m_current ? timesText(m_current->start, stopOf(*m_current)) : QString();
}

QString GuideGridState::currentDescription() const
{
    return m_current && m_guide ? m_guide->description(*m_current) : QString();
}

// Row and programme change together under one signal. A row of -1 means no focus, and the entry
// must come from the guide currently held.
void GuideGridState::setCurrent(int row, const GuideEntry *entry)
{
    if (row == m_row && entry == m_current)
        return;
    m_row = row;
    m_current = entry;
    // Kept over a list that empties while another loads.
    if (row >= 0)
        m_channel = m_channels->record(row);
    emit currentChanged();
}

// Puts the focus on the programme nearest t. The anchor is the time that moves between rows aim
// at: with keepAnchor it becomes t itself, so going down past a short programme and back up
// returns to the same one. Otherwise it becomes the programme's start, or the view's left edge
// where it began earlier.
void GuideGridState::focusAt(int row, qint64 t, bool keepAnchor)
{
    const int count = m_channels->rowCount();
    if (count == 0 || row < 0) {
        setCurrent(-1, nullptr);
        return;
    }
    row = std::clamp(row, 0, count - 1);
    const GuideEntry *entry = nearest(programmesOf(row), t);
    if (!keepAnchor)
        m_anchor = entry ? std::max<qint64>(entry->start, m_viewStart) : t;
    else
        m_anchor = t;
    setCurrent(row, entry);
}

// Scrolls no further than needed, to five-minute marks. For a two-hour view from 18:00, a
// programme from 20:02 to 20:47 has its end rounded up to 20:50, and the view starts at 18:50.
// Without a programme the anchor is brought into view.
void GuideGridState::reveal()
{
    const qint64 start = m_current ? m_current->start : m_anchor;
    const qint64 stop = m_current ? stopOf(*m_current) : m_anchor;
    const qint64 viewEnd = m_viewStart + m_viewSpan;
    // A programme longer than the view shows from its start.
    if (start < m_viewStart || stop - start >= m_viewSpan)
        setViewStart(floorTo(start, 300));
    else if (stop > viewEnd)
        setViewStart(ceilTo(stop, 300) - m_viewSpan);
}

void GuideGridState::open(int row)
{
    m_open = true;
    // List changes are ignored while closed, so the archives may belong to an earlier list. They
    // are read before the view is set, because the bounds limit it.
    if (m_channels->list() != m_archiveList)
        scanArchives();
    const int count = m_channels->rowCount();
    // Now stands about a quarter in from the left: at 20:10 a two-hour view starts at 19:30.
    setViewStart(floorTo(m_now - m_viewSpan / 4, 1800));
    focusAt(count > 0 ? std::clamp(row, 0, count - 1) : -1, m_now, true);
    reveal();
}

void GuideGridState::close()
{
    m_open = false;
}

void GuideGridState::select(int row, qint64 t)
{
    // No reveal follows, so the view does not scroll away under the programme selected.
    focusAt(row, t, false);
}

void GuideGridState::moveLeft()
{
    if (m_row < 0)
        return;
    const std::span<const GuideEntry> run = programmesOf(m_row);
    if (!m_current) {
        // No programmes: the keyboard walks time by the hour.
        m_anchor = std::max(m_earliest, m_anchor - 3600);
        reveal();
        emit currentChanged();
        return;
    }
    // The subtraction holds only while m_current points into this very run, that is, the same row
    // of the same guide.
    const std::size_t at = std::size_t(m_current - run.data());
    if (at == 0)
        return;
    const GuideEntry &previous = run[at - 1];
    // Not before where the grid reaches back for this channel.
    const std::optional<qint64> archive = archiveStartOf(m_row);
    // In a list reaching back seven days, a channel with three days of archive stops at three. The
    // programme lying across that limit can still be reached, though actionAt offers no catch-up
    // for it.
    if (stopOf(previous) <= std::max(m_earliest, archive.value_or(m_now - pastWithoutArchive)))
        return;
    setCurrent(m_row, &previous);
    reveal();
    // Taken after reveal, which may have moved the view. A programme that began before the left
    // bound gets the view's edge as its anchor, a time that is on screen.
    m_anchor = std::max<qint64>(previous.start, m_viewStart);
}

void GuideGridState::moveRight()
{
    if (m_row < 0)
        return;
    const std::span<const GuideEntry> run = programmesOf(m_row);
    if (!m_current) {
        // Steps an hour as moveLeft does, up to the right bound.
        m_anchor = std::min(m_latest, m_anchor + 3600);
        reveal();
        emit currentChanged();
        return;
    }
    const std::size_t at = std::size_t(m_current - run.data());
    if (at + 1 >= run.size())
        return;
    setCurrent(m_row, &run[at + 1]);
    reveal();
    m_anchor = std::max<qint64>(run[at + 1].start, m_viewStart);
}

void GuideGridState::moveRows(int delta)
{
    const int count = m_channels->rowCount();
    if (m_row < 0 || count == 0)
        return;
    // A long step stops at the edge: from row 3 of 8, a delta of 10 lands on row 7.
    const int row = std::clamp(m_row + delta, 0, count - 1);
    if (row == m_row)
        return;
    // The view was scrolled away from the anchor by other means: the view's left edge.
    if (m_anchor < m_viewStart || m_anchor >= m_viewStart + m_viewSpan)
        m_anchor = m_viewStart;
    focusAt(row, m_anchor, true);
    reveal();
}

void GuideGridState::moveDays(int delta)
{
    if (m_row < 0)
        return;
    // A day is 86400 seconds here. The view and the anchor move by the same amount, so the focus
    // keeps its place on screen unless a bound stops one of them.
    const qint64 shift = qint64(delta) * 86400;
    // The right bound itself is already outside the grid, hence the last second before it.
    const qint64 anchor = std::clamp(m_anchor + shift, m_earliest, m_latest - 1);
    setViewStart(m_viewStart + shift);
    focusAt(m_row, anchor, true);
    reveal();
}

void GuideGridState::home()
{
    if (m_row < 0)
        return;
    setViewStart(floorTo(m_now - m_viewSpan / 4, 1800));
    focusAt(m_row, m_now, true);
    reveal();
}

void GuideGridState::activate()
{
    if (m_row < 0 || !m_current || !m_context || !m_context->session())
        return;
    // A copy, so the action keeps its programme even if the focus moves meanwhile.
    const GuideEntry programme = *m_current;
    switch (actionAt(m_row, programme)) {
    case NoAction:
        return;
    case PlayLive:
        // As Live TV plays a channel full-window: selected in the preview, which plays it
        // again once the player closes.
        if (m_preview)
            m_preview->previewRowFullScreen(m_row);
        return;
    case PlayCatchup: {
        // A second Enter while the opener is busy starts nothing more.
        if (m_context->opener()->isOpen())
            return;
        const PanelRecord channel = m_channels->record(m_row);
        const QString title = m_guide->title(programme);
        const qint64 start = programme.start + shift();
        // Both ends go in without the offset, which would move them alike and leave the length
        // between them unchanged.
        const int minutes = catchupDuration(guideTimeOf(programme.start), guideTimeOf(stopOf(programme)));
        // The address's start is written on the panel's clock; which form of address the panel
        // serves is settled once the preview has let go of its stream.
        const QString startText = catchupStartText(QDateTime::fromSecsSinceEpoch(start, Qt::UTC),
                                                   guideZoneOf(m_context->session().get()).panel);
        const TavixCredentials credentials = m_context->session()->credentials();
        // The function captures copies and nothing of the grid, so a later change of row, list or
        // guide does not alter what is opened.
        m_context->opener()->openPrepared([credentials, channel, title, minutes, startText] {
            return Playable::servedCatchup(credentials, channel, title, minutes, startText);
        });
        return;
    }
    case SetReminder:
    case RemoveReminder:
        // One toggle serves both cases; actionAt tells them apart for what the user is shown. The
        // start is shifted just as reminderSet looks it up.
        m_context->reminders()->toggle(streamIdOf(m_row), channelNameOf(m_row),
                                       m_guide->title(programme), programme.start + shift(),
                                       stopOf(programme) + shift());
        return;
    }
}

// ---- the cells of a row

GuideRowCells::GuideRowCells(QObject *parent) : QAbstractListModel(parent) {}

void GuideRowCells::setGrid(GuideGridState *grid)
{
    if (grid == m_grid)
        return;
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    m_grid = grid;
    if (grid) {
        connect(grid, &GuideGridState::guideChanged, this, &GuideRowCells::reload);
        connect(grid, &GuideGridState::windowChanged, this, &GuideRowCells::slide);
        connect(grid, &GuideGridState::cellsRelabelled, this, [this] {
            if (rowCount() > 0)
                emit dataChanged(index(0), index(rowCount() - 1),
                                 {OnAirRole, ReminderRole, AccessibleNameRole, TitleRole});
        });
        // The row's channel may be another one now.
        connect(grid->rows(), &QAbstractItemModel::modelReset, this, &GuideRowCells::reload);
        connect(grid->rows(), &QAbstractItemModel::rowsRemoved, this, &GuideRowCells::reload);
        connect(grid->rows(), &QAbstractItemModel::rowsInserted, this, &GuideRowCells::reload);
    }
    // Reloaded before gridChanged, so that whoever hears the signal finds the new grid's cells.
    reload();
    emit gridChanged();
}

void GuideRowCells::setRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    reload();
    emit rowChanged();
}

// A half-open range of the programmes touching the window. For a window from 19:00 to 23:00, one
// ending at 19:00 and one starting at 23:00 are out, while 18:30–19:30 is in. If none touches it,
// both ends are equal.
GuideRowCells::Range GuideRowCells::rangeFor(std::span<const GuideEntry> programmes) const
{
    const qint64 from = m_grid->windowStart(), to = m_grid->windowEnd();
    // Programmes do not overlap, so their ends are in order as well as their starts.
    const auto first = std::partition_point(programmes.begin(), programmes.end(), [from](const GuideEntry &e) {
        return GuideGridState::stopOf(e) <= from;
    });
    const auto last = std::partition_point(first, programmes.end(),
                                           [to](const GuideEntry &e) { return e.start < to; });
    return {std::size_t(first - programmes.begin()), std::size_t(last - programmes.begin())};
}

void GuideRowCells::reload()
{
    beginResetModel();
    m_programmes = m_grid ? m_grid->programmesOf(m_row) : std::span<const GuideEntry>();
    m_range = m_programmes.empty() ? Range() : rangeFor(m_programmes);
    // A row with no programme in the window, whether the guide lacks the channel or just has a gap
    // there, gets one placeholder cell.
    m_empty = m_grid && m_row >= 0 && m_range.first == m_range.last;
    endResetModel();
}

void GuideRowCells::slide()
{
    if (!m_grid || m_programmes.empty()) {
        // The one empty cell spans the new window.
        if (m_empty)
            emit dataChanged(index(0), index(0), {StartRole, StopRole});
        return;
    }
    const Range next = rangeFor(m_programmes);
    const Range old = m_range;
    // Rows can be kept only where the old and new ranges overlap; otherwise, or when the
    // placeholder comes or goes, the model is reset.
    if (m_empty || next.first >= old.last || next.last <= old.first || next.first == next.last) {
        reload();
        return;
    }
    // Shrink first, then grow, so that the rows in between stay as they are.
    if (next.first > old.first) {
        // Each step changes m_range between its begin and end call, because rowCount must match
        // what the views were told. From 10–20 to 12–23, rows 0 to 1 go here and the range becomes
        // 12–20; the last step then adds rows 8 to 10.
        beginRemoveRows({}, 0, int(next.first - old.first) - 1);
        m_range.first = next.first;
        endRemoveRows();
    }
    if (next.last < old.last) {
        // Row numbers count from m_range.first, which the removal at the front may already have
        // moved.
        beginRemoveRows({}, int(next.last - m_range.first), int(old.last - m_range.first) - 1);
        m_range.last = next.last;
        endRemoveRows();
    }
    if (next.first < m_range.first) {
        beginInsertRows({}, 0, int(m_range.first - next.first) - 1);
        m_range.first = next.first;
        endInsertRows();
    }
    if (next.last > m_range.last) {
        beginInsertRows({}, int(m_range.last - m_range.first), int(next.last - m_range.first) - 1);
        m_range.last = next.last;
        endInsertRows();
    }
}

int GuideRowCells::rowCount(const QModelIndex &parent) const
{
    // A flat list: cells have no children.
    if (parent.isValid())
        return 0;
    return m_empty ? 1 : int(m_range.last - m_range.first);
}

QVariant GuideRowCells::data(const QModelIndex &index, int role) const
{
    if (!m_grid || !index.isValid() || index.row() >= rowCount())
        return {};
    // The placeholder has no entry behind it, so it is answered before m_programmes is read. It
    // spans the whole window, and the on-air and reminder roles come out false.
    if (m_empty) {
        switch (role) {
        case TitleRole:
        case AccessibleNameRole:
            return GuideGridState::tr("No programme information");
        case StartRole:
            return m_grid->windowStart();
        case StopRole:
            return m_grid->windowEnd();
        case EmptyRole:
            return true;
        default:
            return false;
        }
    }
    const GuideEntry &e = m_programmes[m_range.first + std::size_t(index.row())];
    switch (role) {
    case TitleRole:
        return m_grid->guide()->title(e);
    case StartRole:
        return qint64(e.start);
    case StopRole:
        return GuideGridState::stopOf(e);
    case OnAirRole:
        return m_grid->onAir(e);
    case ReminderRole:
        // A reminder is shown only while the programme is still ahead, matching actionAt, which
        // offers to remove one only then.
        return e.start > m_grid->now() && m_grid->reminderSet(m_row, e.start);
    case AccessibleNameRole:
        return m_grid->accessibleName(m_row, e);
    case EmptyRole:
        return false;
    }
    return {};
}

QHash<int, QByteArray> GuideRowCells::roleNames() const
{
    return {{TitleRole, "title"},   {StartRole, "start"},
            {StopRole, "stop"},     {OnAirRole, "onAir"},
            {ReminderRole, "reminder"}, {AccessibleNameRole, "accessibleName"},
            {EmptyRole, "empty"}};
}

} // namespace tavix
