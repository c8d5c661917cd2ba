#pragma once

#include "screens/common/playable.h"
#include "screens/common/zapper.h"
#include "services/guide_service.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

namespace tavix {

// Opens player screens so that one stream plays at a time. The stream that goes on behind other
// screens (the live preview) is stopped, and its connection closed, before a player screen
// opens, and plays again once that screen has closed: accounts that allow one connection refuse
// a second stream, and two sounds at once help nobody.
class PlayerOpener : public QObject
{
    Q_OBJECT
public:
    static PlayerOpener *instance();

    // What plays behind other screens. stop() finishes once its stream is closed; resume() plays
    // again what it showed; silence() keeps it quiet after a screen closed by the desktop's Stop.
    // One at a time; forgotten when its owner goes.
    struct Background
    {
        std::function<QFuture<void>()> stop;
        std::function<void()> resume;
        std::function<void()> silence = {};
    };
    void setBackground(QObject *owner, Background background);
    void clearBackground(QObject *owner);

    // Pushes a player screen for playable (with zapper's channel up/down, for a live channel
    // from a list) once the background is silent. While another player screen is open or
    // opening nothing happens and it returns false. closed runs when the screen has closed,
    // before the background plays again, unless context is gone by then.
    bool open(const Playable &playable, Zapper *zapper = nullptr, QObject *context = nullptr,
              std::function<void()> closed = {});
    // The same for a playable settled only once the background is silent: a catch-up may first
    // ask the panel which address it serves, which must not be a second connection. A failed
    // prepare opens nothing and counts as a screen closed at once.
    using Prepare = std::function<QFuture<Playable>()>;
    bool openPrepared(Prepare prepare, QObject *context = nullptr,
                      std::function<void()> closed = {});
    // The navigator's properties of a player screen: PlayerScreen.qml's playable and zapper.
    static QVariantMap screenProperties(const Playable &playable, Zapper *zapper = nullptr);
    // A player screen is open or opening.
    bool isOpen() const { return m_open; }
    // The open player screen is closing by the desktop's Stop: what played behind it stays
    // silent afterwards instead of playing again.
    void keepBackgroundSilent();
    // Told by the player screen opened: closed finishes once its stream is closed for good
    // (the player released). The background plays again only then, or after a time limit.
    void watchScreenStream(QFuture<void> closed);

    // How a player screen is shown; by default pushed through the navigator. The future
    // finishes when it has closed (tests replace it).
    using Push = std::function<QFuture<void>(const Playable &, Zapper *)>;
    void setPush(Push push) { m_push = std::move(push); }

    // The programme guide of the subscriber logged in, which a player screen names what it
    // records by; set by the area context.
    void setGuide(GuideService *guide) { m_guide = guide; }
    GuideService *guide() const { return m_guide; }
    // A scheduled recording: the player screen opened next records programme title from its
    // start until until (seconds since the epoch, UTC). Taken by that screen.
    struct RecordOrder
    {
        QString title;
        qint64 until = 0;
    };
    void setRecordOrder(RecordOrder order) { m_recordOrder = std::move(order); }
    RecordOrder takeRecordOrder() { return std::exchange(m_recordOrder, {}); }

signals:
    void openChanged();

private:
    PlayerOpener() = default;
    void closedScreen(const QPointer<QObject> &context, const std::function<void()> &closed);

    bool m_open = false;
    bool m_silentClose = false;
    int m_generation = 0;
    // The stream of the player screen opened last, until it is closed for good.
    QFuture<void> m_screenStream;
    QPointer<QObject> m_backgroundOwner;
    Background m_background;
    Push m_push;
    QPointer<GuideService> m_guide;
    RecordOrder m_recordOrder;
};

} // namespace tavix
