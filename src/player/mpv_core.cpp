#include "player/mpv_core.h"

#include <mpv/client.h>

namespace tavix {

namespace {
std::atomic<int> g_liveCores{0};
} // namespace

std::shared_ptr<MpvCore> MpvCore::create(const Options &options)
{
    mpv_handle *handle = mpv_create();
    if (!handle)
        return nullptr;
    for (const auto &[name, value] : options)
        mpv_set_option_string(handle, name.constData(), value.constData());
    if (mpv_initialize(handle) < 0) {
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

MpvCore::MpvCore(mpv_handle *handle) : m_handle(handle)
{
    ++g_liveCores;
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(m_handle);
    --g_liveCores;
}

void MpvCore::setRenderContext(bool present)
{
    m_renderContext.store(present);
    // Lets the player notice (through its wakeup callback) that it may start loading.
    if (present)
        mpv_wakeup(m_handle);
}

int MpvCore::liveCount()
{
    return g_liveCores.load();
}

} // namespace tavix
