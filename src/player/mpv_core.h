#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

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
    ~MpvCore();

    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return m_handle; }

    // Set by the render thread once a render context exists for this core; until then the
    // player loads nothing (libmpv would otherwise try to open a window of its own).
    bool hasRenderContext() const { return m_renderContext.load(); }
    void setRenderContext(bool present);

    // Cores alive in the process: what the tests check for leaks.
    static int liveCount();

private:
    explicit MpvCore(mpv_handle *handle);

    mpv_handle *m_handle;
    std::atomic<bool> m_renderContext{false};
};

} // namespace tavix
