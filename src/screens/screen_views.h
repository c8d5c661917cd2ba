#pragma once

namespace tavix {

// Registers every screen's QML view with the navigator by the screen's name. Runs by itself when
// the screens library is loaded (like the library's QML types), so the host, the tests and the
// benchmarks all navigate by name without a set-up step; calling it again changes nothing.
void registerScreenViews();

} // namespace tavix
