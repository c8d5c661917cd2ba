#include "player/mpv_core.h"

#include <mpv/client.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <malloc.h>

namespace tavix {

namespace {

std::mutex g_mutex;
std::condition_variable g_released;
int g_liveCores = 0;

} // namespace

std::shared_ptr<MpvCore> MpvCore::create(const Options &options)
{
    mpv_handle *handle = mpv_create();
    if (!handle)
        return nullptr;
    // A refused option is reported once at start-up (MediaEngine); here the core goes on with
    // libmpv's default for it rather than not playing at all.
    for (const auto &[name, value] : options)
        mpv_set_option_string(handle, name.constData(), value.constData());
    if (mpv_initialize(handle) < 0) {
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

QStringList MpvCore::refusedOptions(const Options &options)
{
    QStringList refused;
    mpv_handle *handle = mpv_create();
    if (!handle)
        return {QStringLiteral("libmpv could not create a player")};
    for (const auto &[name, value] : options) {
        const int status = mpv_set_option_string(handle, name.constData(), value.constData());
        if (status < 0)
            refused.append(QString::fromUtf8(name) + QStringLiteral(": ") +
                           QString::fromUtf8(mpv_error_string(status)));
    }
    mpv_destroy(handle);
    return refused;
}

MpvCore::MpvCore(mpv_handle *handle) : m_handle(handle)
{
    m_released->start();
    std::lock_guard lock(g_mutex);
    ++g_liveCores;
}

MpvCore::~MpvCore()
{
    std::thread([handle = m_handle, released = m_released] {
        mpv_terminate_destroy(handle);
        released->finish();
        // A closed player leaves its decoders' frames as free blocks in malloc's arenas,
        // which keeps them resident: hand them back to the system.
        malloc_trim(0);
        std::lock_guard lock(g_mutex);
        --g_liveCores;
        g_released.notify_all();
    }).detach();
}

void MpvCore::setRenderContext(bool present)
{
    if (present)
        ++m_renderContexts;
    m_renderContext.store(present);
    // Lets the player notice (through its wakeup callback) that it may start loading.
    if (present)
        mpv_wakeup(m_handle);
}

int MpvCore::liveCount()
{
    std::lock_guard lock(g_mutex);
    return g_liveCores;
}

bool MpvCore::waitForReleases(int timeoutMs)
{
    std::unique_lock lock(g_mutex);
    return g_released.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [] { return g_liveCores == 0; });
}

} // namespace tavix
