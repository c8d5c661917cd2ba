#pragma once

#include <QString>

#include <optional>

namespace tavix {

// libmpv for the whole process: located and checked once before any screen exists. Players
// are created later without initialising anything themselves.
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
