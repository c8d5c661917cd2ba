#include "player/media_engine.h"

#include "player/mpv_core.h"
#include "player/mpv_loader.h"
#include "player/mpv_player.h"

#include <mpv/client.h>

#include <clocale>

#include <malloc.h>

namespace tavix {

namespace {

// Each player brings decoder threads, and glibc gives threads malloc arenas of their own (up to
// eight per core) in which the frames they free stay resident: zapping and films then hold well
// over 100 MB more than with two arenas, for the same memory in use. Set as the library loads,
// before the toolkit starts threads of its own.
const int g_arenaLimit = [] {
    mallopt(M_ARENA_MAX, 2);
    return 2;
}();

bool g_tried = false;
QString g_error; // empty once libmpv is ready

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

std::optional<QString> MediaEngine::initialise()
{
    if (!g_tried) {
        g_tried = true;
        // mpv refuses to create a player unless numbers are formatted the C way.
        std::setlocale(LC_NUMERIC, "C");
        g_error = checkLibmpv();
        // Reported once here rather than ignored in every player: a refused option means a
        // libmpv that behaves unlike the one we tuned for. Option names are ours alone.
        if (g_error.isEmpty())
            for (const QString &refused : MpvCore::refusedOptions(MpvPlayer::options(MpvPlayer::Profile::Tuned)))
                qWarning("tavix: libmpv refused the option %s", qPrintable(refused));
    }
    if (g_error.isEmpty())
        return std::nullopt;
    return g_error;
}

bool MediaEngine::isReady()
{
    return g_tried && g_error.isEmpty();
}

} // namespace tavix
