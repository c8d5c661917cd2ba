#pragma once

#include "core/async.h"
#include "screens/common/area_context.h"
#include "screens/live_tv/live_tv_lists.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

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

public:
    explicit LiveGuide(QObject *parent = nullptr);

    void setContext(AreaContext *context) { m_context = context; }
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

signals:
    void catchupAvailableChanged();

private:
    PanelRecords fromFullGuide() const;

    QPointer<AreaContext> m_context;
    QPointer<OnAirGuide> m_guides;
    GuideModel m_listings;
    PanelRecord m_channel;
    LatestRequest m_load;

    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};

} // namespace tavix
