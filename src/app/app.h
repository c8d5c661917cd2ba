#pragma once

#include <QString>

class QQmlApplicationEngine;

namespace tavix {

inline constexpr auto appTitle = "TAVIX IPTV Player";

// The application-side halves of the native services (preference store, wake lock). Each is
// attempted by itself; a failure writes one console line and start-up goes on.
void registerNativeServices();

// The entry of the App library: binds the toolkit, initialises libmpv once and shows TavixApp.
// Returns false when start-up stopped (libmpv could not be loaded); nothing is shown then.
bool tavixMain(QQmlApplicationEngine &engine);

} // namespace tavix
