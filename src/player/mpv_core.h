#pragma once

#include <QByteArray>
#include <QFuture>
#include <QPromise>
#include <QList>
#include <QPair>
#include <QStringList>

#include <atomic>
#include <memory>

struct mpv_handle;

namespace tavix {

// One libmpv instance, shared by the player (event side) and its render context (render
// thread). Whoever lets go last destroys it, so the core always outlives the render context:
// libmpv requires the render context to be freed before its core.
class MpvCore
{
public:
    using Options = QList<QPair<QByteArray, QByteArray>>;

    // A new initialised core with these options; nullptr when libmpv refuses.
    static std::shared_ptr<MpvCore> create(const Options &options);
    // Releases the core on a thread of its own: libmpv's teardown waits for its threads (a
    // hanging name lookup, a slow audio device), and neither the UI nor the render thread
    // may wait with it.
    ~MpvCore();

    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return m_handle; }

    // Set by the render thread while a render context exists for this core; until the first
    // one the player loads nothing (libmpv would otherwise try to open a window of its own).
    bool hasRenderContext() const { return m_renderContext.load(); }
    // Render contexts created for this core so far: a new one after the first means the video
    // output was torn down in between and has to be set up again.
    int renderContextCount() const { return m_renderContexts.load(); }
    void setRenderContext(bool present);

    // The options libmpv refuses, as "name: reason", tried on a core that is never started.
    static QStringList refusedOptions(const Options &options);

    // Finishes once this core has been released whole: its streams' connections are closed.
    // (Finishes on the releasing thread.)
    QFuture<void> released() const { return m_released->future(); }

    // Cores alive in the process (not yet fully released): what the tests check for leaks.
    static int liveCount();
    // Waits up to timeoutMs for every released core to finish; false when some still hang.
    // For the end of the process, so that no release is cut off half-way.
    static bool waitForReleases(int timeoutMs);

private:
    explicit MpvCore(mpv_handle *handle);

    mpv_handle *m_handle;
    std::shared_ptr<QPromise<void>> m_released = std::make_shared<QPromise<void>>();
    std::atomic<bool> m_renderContext{false};
    std::atomic<int> m_renderContexts{0};
};

} // namespace tavix
