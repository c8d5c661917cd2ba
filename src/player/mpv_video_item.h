#pragma once

#include "player/mpv_core.h"
#include "player/mpv_player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>

namespace tavix {

// Schedules repaints of one item from libmpv's threads; disarmed when the item goes, so a late
// frame from libmpv never touches a destroyed item.
class FrameSignal
{
public:
    explicit FrameSignal(QQuickItem *target) : m_target(target) {}
    void fire();
    void disarm();

private:
    std::mutex m_mutex;
    QQuickItem *m_target;
};

// The picture of a player, drawn by libmpv into the item's framebuffer at the screen's device
// pixel ratio, fitted inside on black. The render context is created the first time the item
// has a framebuffer to draw into; the player loads nothing before that. Items may come and go
// while their player lives on (a preview hidden and shown): the next item draws the picture
// again. The item also pauses its player when the window is minimised or hidden, holds the
// wake lock while the player plays, and switches its window to full screen and back; a window
// it made full screen returns to its former state when the item goes.
class MpvVideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tavix::MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    Renderer *createRenderer() const override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    bool fullScreen() const;
    bool playing() const { return m_playing; }

    Q_INVOKABLE void toggleFullScreen();
    Q_INVOKABLE void leaveFullScreen();

    // Read by the renderer while the GUI thread is blocked.
    std::shared_ptr<MpvCore> core() const { return m_core; }
    std::shared_ptr<FrameSignal> frameSignal() const { return m_frames; }

signals:
    void playerChanged();
    void fullScreenChanged();
    void playingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watchWindow(QQuickWindow *window);
    void onWindowVisibility(QWindow::Visibility visibility);
    void updatePlaying();
    void restoreWindow();

    QPointer<MpvPlayer> m_player;
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<FrameSignal> m_frames;
    QPointer<QQuickWindow> m_window;
    QList<QMetaObject::Connection> m_windowConnections;
    QList<QMetaObject::Connection> m_playerConnections;
    QWindow::Visibility m_beforeFullScreen = QWindow::Windowed;
    bool m_madeFullScreen = false;
    bool m_playing = false;
};

} // namespace tavix
