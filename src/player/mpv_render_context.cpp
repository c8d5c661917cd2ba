#include "player/mpv_render_context.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QtGlobal>

#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <vector>

namespace tavix {

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void *>(gl->getProcAddress(QByteArray(name))) : nullptr;
}

} // namespace

std::unique_ptr<MpvRenderContext> MpvRenderContext::create(std::shared_ptr<MpvCore> core,
                                                           std::function<void()> onFrame)
{
    if (!core || !QOpenGLContext::currentContext())
        return nullptr;
    std::unique_ptr<MpvRenderContext> self(new MpvRenderContext(std::move(core), std::move(onFrame)));
    mpv_opengl_init_params gl{procAddress, nullptr};
    const char *api = MPV_RENDER_API_TYPE_OPENGL;
    std::vector<mpv_render_param> params{
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
    };
    // Hardware decoding hands its frames to GL through the display connection (VA-API on
    // X11); without it libmpv decodes in software.
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (x11->display())
            params.push_back({MPV_RENDER_PARAM_X11_DISPLAY, x11->display()});
    params.push_back({MPV_RENDER_PARAM_INVALID, nullptr});
    if (mpv_render_context_create(&self->m_context, self->m_core->handle(), params.data()) < 0)
        return nullptr;
    mpv_render_context_set_update_callback(
        self->m_context,
        [](void *ctx) {
            auto *context = static_cast<MpvRenderContext *>(ctx);
            if (context->m_onFrame)
                context->m_onFrame();
        },
        self.get());
    self->m_core->setRenderContext(true);
    return self;
}

MpvRenderContext::~MpvRenderContext()
{
    if (!m_context)
        return;
    // Order matters: no further callbacks, then the GL resources, then (by letting go of
    // m_core after this body) possibly the core itself.
    mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
    m_core->setRenderContext(false);
    mpv_render_context_free(m_context);
}

bool MpvRenderContext::render(unsigned int fbo, QSize size, bool flipY)
{
    mpv_render_context_update(m_context);
    mpv_opengl_fbo target{int(fbo), size.width(), size.height(), 0};
    int flip = flipY ? 1 : 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const int status = mpv_render_context_render(m_context, params);
    if (status < 0 && !m_renderFailureReported) {
        // Once per context: a broken GL state fails every frame.
        m_renderFailureReported = true;
        qWarning("tavix: libmpv could not draw the picture: %s", mpv_error_string(status));
    }
    return status >= 0;
}

bool MpvRenderContext::hasNewFrame()
{
    mpv_render_context_update(m_context);
    mpv_render_frame_info info{};
    mpv_render_param param{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
    if (mpv_render_context_get_info(m_context, param) < 0)
        return false;
    // A redraw of the picture already shown (say, of the channel before a zap) is no new frame.
    return (info.flags & MPV_RENDER_FRAME_INFO_PRESENT) &&
           !(info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
}

} // namespace tavix
