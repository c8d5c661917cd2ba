#pragma once

#include <QString>

#include <optional>

namespace tavix {

// libmpv for the whole process: opened and checked once, not at start (the login screen has
// no use for it) but on a worker once a login is under way, or else when the first player is
// made.
class MediaEngine
{
public:
    // Starts opening libmpv on a worker and returns at once, so that the first player need not
    // wait for it on the window's thread. Later calls do nothing.
    static void prepare();
    // Returns the failure text, or nothing when libmpv is ready; waits for a preparation under
    // way. A second call is a no-op that returns the first call's outcome.
    static std::optional<QString> initialise();
    static bool isReady();
    // The loaded libmpv's client API against the one we were built for: the failure text when
    // its generation differs, nothing when it matches.
    static std::optional<QString> apiMismatch();
};

} // namespace tavix
