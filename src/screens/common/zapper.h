#pragma once

#include "core/panel_records.h"
#include "screens/common/playable.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavix {

// Channel up/down for a live channel that plays full-window: the player screen asks it for the
// previous or next channel without knowing the list it steps through (the area that opened the
// screen does).
class Zapper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the area that opens the player screen")
public:
    using QObject::QObject;

    // The channel delta steps away (wrapping around); an empty Playable when there is none.
    virtual Playable step(int delta) = 0;
    // The channel that plays now.
    virtual PanelRecord current() const = 0;
    // How many channels it steps through.
    virtual int count() const = 0;
    // The programme on air on the current channel from its start, from the channel's archive;
    // nothing without an archive or a programme known to be on air.
    virtual std::optional<Playable> startOver() const { return std::nullopt; }
    // What is on the current channel now and next, as the player's banner says it; empty when
    // that is not known.
    virtual QString onAirLine() const { return {}; }

signals:
    // onAirLine() may read otherwise.
    void onAirChanged();
};

} // namespace tavix
