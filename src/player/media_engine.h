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
};

} // namespace tavix
