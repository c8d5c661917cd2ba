#include "player/mpv_video_item.h"

#include "player/mpv_render_context.h"
#include "player/wake_lock.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

namespace tavix {

void FrameSignal::fire()
{
    std::lock_guard lock(m_mutex);
    if (m_target)
        QMetaObject::invokeMethod(m_target, &QQuickItem::update, Qt::QueuedConnection);
}

void FrameSignal::disarm()
{
    std::lock_guard lock(m_mutex);
    m_target = nullptr;
}

namespace {

class MpvVideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *video = static_cast<MpvVideoItem *>(item);
        m_wantedCore = video->core();
        m_frames = video->frameSignal();
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        // A released player lets go of its render context here, with GL current; the core
        // goes with it when nobody else holds it.
        if (m_context && m_context->core() != m_wantedCore)
            m_context.reset();
        if (!m_context && m_wantedCore) {
            std::weak_ptr<FrameSignal> frames = m_frames;
            m_context = MpvRenderContext::create(m_wantedCore, [frames] {
                if (auto signal = frames.lock())
                    signal->fire();
            });
        }
        QOpenGLFramebufferObject *fbo = framebufferObject();
        const bool drawn = m_context && m_context->render(fbo->handle(), fbo->size(), false);
        if (m_context)
            QQuickOpenGLUtils::resetOpenGLState();
        if (!drawn) {
            QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        }
    }

private:
    std::shared_ptr<MpvCore> m_wantedCore;
    std::shared_ptr<FrameSignal> m_frames;
    std::unique_ptr<MpvRenderContext> m_context;
};

} // namespace

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_frames(std::make_shared<FrameSignal>(this))
{
    // libmpv draws at the framebuffer's size, which follows the item times the device pixel
    // ratio.
    setTextureFollowsItemSize(true);
    // An item made with its parent already in a window gets no scene change of its own.
    if (window())
        watchWindow(window());
}

MpvVideoItem::~MpvVideoItem()
{
    // A screen closed in full screen leaves the window as it found it.
    restoreWindow();
    m_frames->disarm();
    if (m_playing)
        WakeLock::instance()->release(this);
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvVideoRenderer();
}

void MpvVideoItem::setPlayer(MpvPlayer *player)
{
    if (player == m_player)
        return;
    for (const auto &c : std::as_const(m_playerConnections))
        disconnect(c);
    m_playerConnections.clear();
    m_player = player;
    m_core = player ? player->core() : nullptr;
    if (player) {
        m_playerConnections
            << connect(player, &MpvPlayer::pausedChanged, this, &MpvVideoItem::updatePlaying)
            << connect(player, &MpvPlayer::loadedChanged, this, &MpvVideoItem::updatePlaying)
            << connect(player, &QObject::destroyed, this, [this] {
                   // The render context goes on the next frame of the render thread.
                   m_core.reset();
                   updatePlaying();
                   update();
               });
    }
    updatePlaying();
    update();
    emit playerChanged();
}

void MpvVideoItem::updatePlaying()
{
    const bool playing = m_player && m_player->loaded() && !m_player->paused();
    if (playing == m_playing)
        return;
    m_playing = playing;
    if (playing)
        WakeLock::instance()->hold(this);
    else
        WakeLock::instance()->release(this);
    emit playingChanged();
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        restoreWindow();
        watchWindow(value.window);
    }
    QQuickFramebufferObject::itemChange(change, value);
}

void MpvVideoItem::watchWindow(QQuickWindow *window)
{
    for (const auto &c : std::as_const(m_windowConnections))
        disconnect(c);
    m_windowConnections.clear();
    m_window = window;
    if (!window)
        return;
    m_windowConnections << connect(window, &QWindow::visibilityChanged, this,
                                   &MpvVideoItem::onWindowVisibility);
}

void MpvVideoItem::onWindowVisibility(QWindow::Visibility visibility)
{
    // Background means minimised or hidden; losing focus alone keeps playing. Playback does
    // not resume by itself on return.
    if ((visibility == QWindow::Minimized || visibility == QWindow::Hidden) && m_player &&
        !m_player->paused())
        m_player->setPaused(true);
    // Left by other means (the window manager's own control): no longer ours to undo.
    if (visibility != QWindow::FullScreen)
        m_madeFullScreen = false;
    emit fullScreenChanged();
}

bool MpvVideoItem::fullScreen() const
{
    return m_window && m_window->visibility() == QWindow::FullScreen;
}

void MpvVideoItem::toggleFullScreen()
{
    if (!m_window)
        return;
    if (fullScreen()) {
        leaveFullScreen();
        return;
    }
    m_beforeFullScreen = m_window->visibility();
    m_madeFullScreen = true;
    m_window->showFullScreen();
}

void MpvVideoItem::restoreWindow()
{
    // Not while the window itself is going (it has dropped its content item by then).
    if (m_madeFullScreen && m_window && m_window->contentItem())
        leaveFullScreen();
    m_madeFullScreen = false;
}

void MpvVideoItem::leaveFullScreen()
{
    m_madeFullScreen = false;
    if (!fullScreen())
        return;
    if (m_beforeFullScreen == QWindow::Maximized)
        m_window->showMaximized();
    else
        m_window->showNormal();
}

} // namespace tavix
