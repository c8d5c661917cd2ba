#include "player/media_engine.h"

#include <mpv/client.h>

#include <clocale>

namespace tavix {

namespace {
bool g_tried = false;
QString g_error; // empty once libmpv is ready

QString checkLibmpv()
{
    const unsigned long version = mpv_client_api_version();
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16))
        return QStringLiteral("libmpv client API %1.%2 does not match the expected %3.x")
            .arg(version >> 16)
            .arg(version & 0xffff)
            .arg(MPV_CLIENT_API_VERSION >> 16);
    mpv_handle *probe = mpv_create();
    if (!probe)
        return QStringLiteral("libmpv could not create a player");
    mpv_destroy(probe);
    return {};
}
} // namespace

std::optional<QString> MediaEngine::initialise()
{
    if (!g_tried) {
        g_tried = true;
        // mpv refuses to create a player unless numbers are formatted the C way.
        std::setlocale(LC_NUMERIC, "C");
        g_error = checkLibmpv();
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
