#pragma once

#include <QString>

#include <optional>

namespace tavix {

// libmpv for the whole process: opened and checked once, when the first player is made (not at
// start: the login screen has no use for it).
class MediaEngine
{
public:
    // Returns the failure text, or nothing when libmpv is ready. A second call is a no-op that
    // returns the first call's outcome.
    static std::optional<QString> initialise();
    static bool isReady();
    // The loaded libmpv's client API against the one we were built for: the failure text when
    // its generation differs, nothing when it matches.
    static std::optional<QString> apiMismatch();
};

} // namespace tavix
