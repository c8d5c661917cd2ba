#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// Positions and durations as every screen writes them: "12:05" under an hour, "1:02:03" from
// an hour on; and times of day as "20:05". Parts of a second are dropped; a time that is
// negative or not a number reads 0:00.
class TimeText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString clock(double seconds);
    // A time of day in the viewer's local time, in the interface language's clock form
    // ("20:05"), from seconds since the epoch.
    Q_INVOKABLE static QString timeOfDay(qint64 secondsSinceEpoch);
    // How far behind live playback is, as shown ("−02:15", "−1:02:15") and as said to a screen
    // reader ("2 minutes 15 seconds behind live"); whole seconds, negative reads as 0.
    Q_INVOKABLE static QString behindLive(double seconds);
    Q_INVOKABLE static QString behindLiveSpoken(double seconds);
};

} // namespace tavix
