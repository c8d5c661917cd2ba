#include "player/media_engine.h"

#include "player/mpv_core.h"
#include "player/mpv_loader.h"
#include "player/mpv_player.h"

#include <mpv/client.h>

#include <QThreadPool>

#include <atomic>
#include <clocale>
#include <mutex>

namespace tavix {

namespace {

std::once_flag g_once;
std::atomic<bool> g_done = false;
QString g_error; // empty once libmpv is ready; written before g_done

QString checkLibmpv()
{
    if (!openMpvLibrary())
        return QString::fromStdString(mpvLibraryError());
    if (auto mismatch = MediaEngine::apiMismatch())
        return *mismatch;
    mpv_handle *probe = mpv_create();
    if (!probe)
        return QStringLiteral("libmpv could not create a player");
    mpv_destroy(probe);
    return {};
}
} // namespace

std::optional<QString> MediaEngine::apiMismatch()
{
    const unsigned long version = mpv_client_api_version();
    if ((version >> 16) == (MPV_CLIENT_API_VERSION >> 16))
        return std::nullopt;
    return QStringLiteral("libmpv client API %1.%2 does not match the expected %3.x")
        .arg(version >> 16)
        .arg(version & 0xffff)
        .arg(MPV_CLIENT_API_VERSION >> 16);
}

namespace {

// On whichever thread comes first; any other caller waits until it is done.
void load()
{
    QString error = checkLibmpv();
    // Reported once here rather than ignored in every player: a refused option means a libmpv
    // that behaves unlike the one we tuned for. Option names are ours alone.
    if (error.isEmpty())
        for (const QString &refused : MpvCore::refusedOptions(MpvPlayer::options(MpvPlayer::Profile::Tuned)))
            qWarning("tavix: libmpv refused the option %s", qPrintable(refused));
    g_error = std::move(error);
    g_done.store(true, std::memory_order_release);
}

// mpv refuses to create a player unless numbers are formatted the C way. Set on the calling
// thread, before any worker looks at it.
void useCNumbers()
{
    static const bool set = [] { return std::setlocale(LC_NUMERIC, "C") != nullptr; }();
    Q_UNUSED(set);
}

} // namespace

void MediaEngine::prepare()
{
    useCNumbers();
    static const bool started = [] {
        // The global pool waits for its tasks as the program ends, so a window closed
        // mid-load does not end the process under the loader.
        QThreadPool::globalInstance()->start([] { std::call_once(g_once, load); });
        return true;
    }();
    Q_UNUSED(started);
}

std::optional<QString> MediaEngine::initialise()
{
    useCNumbers();
    std::call_once(g_once, load);
    if (g_error.isEmpty())
        return std::nullopt;
    return g_error;
}

bool MediaEngine::isReady()
{
    return g_done.load(std::memory_order_acquire) && g_error.isEmpty();
}

} // namespace tavix
