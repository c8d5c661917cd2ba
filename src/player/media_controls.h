#pragma once

#include <QString>

#include <optional>

namespace tavix::media_controls {

// The desktop's media keys and its "now playing" widget: the MPRIS 2 interfaces on the session
// bus, under this name and object.
inline constexpr char serviceName[] = "org.mpris.MediaPlayer2.tavix_player";
inline constexpr char objectPath[] = "/org/mpris/MediaPlayer2";

// The native-service registration at start: the object and its name on the session bus, or
// "<serviceName>.instance<pid>" when another copy of the program holds that one. The reason in
// words when the bus is missing or both names are taken; the program goes on without.
std::optional<QString> install();
// The name taken on the bus; empty before install() succeeded.
QString busName();

} // namespace tavix::media_controls
