#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QQmlApplicationEngine;

namespace tavix {

inline constexpr auto appTitle = "TAVIX IPTV Player";

// A service of the platform that the program needs before any window exists. Its registration
// returns the failure text, or nothing when the service is ready.
struct NativeService
{
    const char *name;
    std::function<std::optional<QString>()> registration;
};

// The host's native services in the order they are registered: video libraries, video output,
// package information, preference store, system volume, wake lock, media controls. The video
// output is checked on a thread of its own and settled by tavixMain() before it makes the window;
// the wake lock and the media controls, which the first frame does not need, register once the
// window has drawn it (at once when there is no window).
std::vector<NativeService> nativeServices();

// Registers each service by itself: a failure writes one line naming the service and the error
// (to the console unless told otherwise), and the next registration goes on regardless.
// Returns how many failed.
int registerServices(const std::vector<NativeService> &services,
                     const std::function<void(const QString &)> &writeLine = {});

// registerServices(nativeServices()), as the host does at start.
void registerNativeServices();

// Process-wide memory tuning, for a host's main() to call first, before any thread exists.
void tuneProcessMemory();

// The entry of the App library: binds the toolkit and shows TavixApp (libmpv is opened later,
// with the first player). Returns false when the window could not be made.
bool tavixMain(QQmlApplicationEngine &engine);

} // namespace tavix
