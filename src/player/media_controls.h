#pragma once

#include <QString>

#include <optional>

namespace tavix::media_controls {

// The desktop's media keys and its "now playing" widget: the MPRIS 2 interfaces on the session
// bus, under this name and object.
inline constexpr char serviceName[] = "org.mpris.MediaPlayer2.tavix_player";
inline constexpr char objectPath[] = "/org/mpris/MediaPlayer2";

// The native-service registration at start: the object and its name on the session bus. The
// reason in words when the bus is missing or the name is taken; the program goes on without.
std::optional<QString> install();

} // namespace tavix::media_controls
