// libmpv is opened on first use instead of being linked. Linked, it and the ~190 libraries it
// pulls in (codecs, filters, protocols) are mapped and relocated before main() runs: about
// 40 MB resident and a good share of start-up spent on a login screen that plays nothing.
//
// These definitions stand in for the libmpv entry points the player layer calls. Each resolves
// its real counterpart once; while libmpv cannot be opened they answer as libmpv does on
// failure (no handle, an error code), so the player reports the failure instead of crashing.
// Built into a static library whose symbols the App library keeps to itself, so they never
// stand in for libmpv's own calls or for a program that links libmpv directly.
#include "player/mpv_loader.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace tavix {

namespace {

std::once_flag g_opened;
void *g_library = nullptr;
std::string g_error;

void *library()
{
    std::call_once(g_opened, [] {
        // The generation we were built against: libmpv's file name carries its client API's
        // major version.
        const std::string name = "libmpv.so." + std::to_string(MPV_CLIENT_API_VERSION >> 16);
        g_library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!g_library)
            g_error = name + " could not be opened";
    });
    return g_library;
}

template <typename Function> Function resolve(const char *name)
{
    void *handle = library();
    return handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

} // namespace

bool openMpvLibrary()
{
    return library() != nullptr;
}

std::string mpvLibraryError()
{
    library();
    return g_error;
}

} // namespace tavix

using tavix::resolve;

// Forwards a call to libmpv's own function, or answers `otherwise` without libmpv.
#define TAVIX_FORWARD(name, otherwise, ...)                                                  \
    static const auto real = resolve<decltype(&name)>(#name);                                \
    return real ? real(__VA_ARGS__) : otherwise

#define TAVIX_FORWARD_VOID(name, ...)                                                        \
    static const auto real = resolve<decltype(&name)>(#name);                                \
    if (real)                                                                                \
        real(__VA_ARGS__)

extern "C" {

unsigned long mpv_client_api_version(void)
{
    TAVIX_FORWARD(mpv_client_api_version, 0UL);
}

const char *mpv_error_string(int error)
{
    TAVIX_FORWARD(mpv_error_string, "libmpv is not available", error);
}

mpv_handle *mpv_create(void)
{
    TAVIX_FORWARD(mpv_create, nullptr);
}

int mpv_initialize(mpv_handle *ctx)
{
    TAVIX_FORWARD(mpv_initialize, MPV_ERROR_UNINITIALIZED, ctx);
}

void mpv_destroy(mpv_handle *ctx)
{
    TAVIX_FORWARD_VOID(mpv_destroy, ctx);
}

void mpv_terminate_destroy(mpv_handle *ctx)
{
    TAVIX_FORWARD_VOID(mpv_terminate_destroy, ctx);
}

int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data)
{
    TAVIX_FORWARD(mpv_set_option_string, MPV_ERROR_UNINITIALIZED, ctx, name, data);
}

int mpv_command_async(mpv_handle *ctx, uint64_t reply_userdata, const char **args)
{
    TAVIX_FORWARD(mpv_command_async, MPV_ERROR_UNINITIALIZED, ctx, reply_userdata, args);
}

void mpv_abort_async_command(mpv_handle *ctx, uint64_t reply_userdata)
{
    TAVIX_FORWARD_VOID(mpv_abort_async_command, ctx, reply_userdata);
}

int mpv_set_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name,
                           mpv_format format, void *data)
{
    TAVIX_FORWARD(mpv_set_property_async, MPV_ERROR_UNINITIALIZED, ctx, reply_userdata, name,
                  format, data);
}

int mpv_get_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name,
                           mpv_format format)
{
    TAVIX_FORWARD(mpv_get_property_async, MPV_ERROR_UNINITIALIZED, ctx, reply_userdata, name,
                  format);
}

int mpv_observe_property(mpv_handle *mpv, uint64_t reply_userdata, const char *name,
                         mpv_format format)
{
    TAVIX_FORWARD(mpv_observe_property, MPV_ERROR_UNINITIALIZED, mpv, reply_userdata, name, format);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout)
{
    TAVIX_FORWARD(mpv_wait_event, nullptr, ctx, timeout);
}

void mpv_wakeup(mpv_handle *ctx)
{
    TAVIX_FORWARD_VOID(mpv_wakeup, ctx);
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d)
{
    TAVIX_FORWARD_VOID(mpv_set_wakeup_callback, ctx, cb, d);
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params)
{
    TAVIX_FORWARD(mpv_render_context_create, MPV_ERROR_UNINITIALIZED, res, mpv, params);
}

int mpv_render_context_get_info(mpv_render_context *ctx, mpv_render_param param)
{
    TAVIX_FORWARD(mpv_render_context_get_info, MPV_ERROR_UNINITIALIZED, ctx, param);
}

void mpv_render_context_set_update_callback(mpv_render_context *ctx,
                                            mpv_render_update_fn callback, void *callback_ctx)
{
    TAVIX_FORWARD_VOID(mpv_render_context_set_update_callback, ctx, callback, callback_ctx);
}

uint64_t mpv_render_context_update(mpv_render_context *ctx)
{
    TAVIX_FORWARD(mpv_render_context_update, uint64_t(0), ctx);
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    TAVIX_FORWARD(mpv_render_context_render, MPV_ERROR_UNINITIALIZED, ctx, params);
}

void mpv_render_context_free(mpv_render_context *ctx)
{
    TAVIX_FORWARD_VOID(mpv_render_context_free, ctx);
}

} // extern "C"
