#pragma once

#include "player/mpv_core.h"

#include <QSize>

#include <functional>
#include <memory>

struct mpv_render_context;

namespace tavix {

// libmpv's OpenGL render context for one core. Lives on the render thread and must be created
// and destroyed there with the GL context current. It holds its core, so the core can only be
// destroyed after the render context has been freed.
class MpvRenderContext
{
public:
    // onFrame is called on libmpv's threads whenever a new frame is due; it must only schedule
    // a repaint. Returns nullptr when libmpv refuses (no usable GL).
    static std::unique_ptr<MpvRenderContext> create(std::shared_ptr<MpvCore> core,
                                                    std::function<void()> onFrame);
    ~MpvRenderContext();

    MpvRenderContext(const MpvRenderContext &) = delete;
    MpvRenderContext &operator=(const MpvRenderContext &) = delete;

    // Draws the current frame into the framebuffer object, fitted inside on black; false when
    // libmpv could not (reported once per context).
    bool render(unsigned int fbo, QSize size, bool flipY);
    // True when libmpv has a new frame (not a redraw) to present now.
    bool hasNewFrame();
    const std::shared_ptr<MpvCore> &core() const { return m_core; }

private:
    MpvRenderContext(std::shared_ptr<MpvCore> core, std::function<void()> onFrame)
        : m_core(std::move(core)), m_onFrame(std::move(onFrame))
    {
    }

    std::shared_ptr<MpvCore> m_core;
    std::function<void()> m_onFrame;
    mpv_render_context *m_context = nullptr;
    bool m_renderFailureReported = false;
};

} // namespace tavix
