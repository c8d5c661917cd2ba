#pragma once

#include "core/async.h"
#include "screens/common/area_context.h"
#include "screens/live_tv/live_tv_lists.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace tavix {

class OnAirGuide;

// The short programme guide of the channel in the preview, and catch-up: a listing of an
// archived channel plays from the archive in the player screen.
class LiveGuide : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LiveTvScreenState")

    Q_PROPERTY(tavix::GuideModel *listings READ listings CONSTANT)
    Q_PROPERTY(bool catchupAvailable READ catchupAvailable NOTIFY catchupAvailableChanged)
    // An archived channel whose guide knows the programme on air: it can be watched from its
    // start.
    Q_PROPERTY(bool canStartOver READ canStartOver NOTIFY canStartOverChanged)
    // Changes whenever the scheduled recordings do: rowScheduled() is read again then.
    Q_PROPERTY(int scheduleRevision READ scheduleRevision NOTIFY scheduleRevisionChanged)

public:
    explicit LiveGuide(QObject *parent = nullptr);

    // The context whose session's panel zone the guide's times are read in, and whose
    // scheduled recordings the rows show.
    void setContext(AreaContext *context);
    // The guides the channel rows hold: a channel's guide shows from there at once, the guide
    // the preview asks for goes there, and its clock marks the programme on air.
    void setOnAirGuide(OnAirGuide *guides);
    // The clock of catch-up's "not in the future" (tests set it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    GuideModel *listings() { return &m_listings; }
    bool catchupAvailable() const;

    // The guide of channel (missing for none) from now on: what the rows' guides hold for it,
    // else empty, until load() brings it; an answer still on its way for the channel before is
    // dropped.
    void setChannel(const PanelRecord &channel);
    // Asks for the channel's guide. Where the panel has none for it (an empty answer, or none
    // at all), the whole guide's programmes of the channel stand in.
    void load();

    void playCatchup(const PanelRecord &listing);
    Q_INVOKABLE void playCatchupRow(int row);

    // The programme on air by the clock, from its start, as catch-up; nothing without one.
    bool canStartOver() const { return catchupAvailable() && onAirListing(); }
    Q_INVOKABLE void startOver();
    // The same for any channel, from the guides the rows hold (the full-window player's
    // channel, which may not be the one in the preview).
    std::optional<Playable> startOverOf(const PanelRecord &channel) const;
    // Schedules the recording of the row's programme to come, or cancels it when scheduled.
    // False for a programme that has begun or whose times are unknown.
    Q_INVOKABLE bool recordRow(int row);
    Q_INVOKABLE bool rowScheduled(int row) const;
    int scheduleRevision() const { return m_scheduleRevision; }

signals:
    void catchupAvailableChanged();
    void canStartOverChanged();
    void scheduleRevisionChanged();

private:
    const PanelRecord *onAirListing() const;
    static const PanelRecord *onAirIn(const PanelRecords &listings, qint64 now);
    void setListings(const PanelRecords &listings);
    void announceStartOver();
    PanelRecords fromFullGuide() const;

    QPointer<AreaContext> m_context;
    QPointer<OnAirGuide> m_guides;
    GuideModel m_listings;
    PanelRecord m_channel;
    LatestRequest m_load;
    bool m_shownCanStartOver = false;
    int m_scheduleRevision = 0;

    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};

} // namespace tavix
