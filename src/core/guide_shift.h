#pragma once

#include <cstdint>

namespace tavix {

// The user's "Guide time offset" in whole hours, for panels whose guide is off by a zone: every
// guide time read for showing or for catch-up (full guide and short guides alike) passes through
// here, so a programme moved by an hour also plays catch-up from its moved start.
inline constexpr int guideOffsetMinHours = -12;
inline constexpr int guideOffsetMaxHours = 14;

inline std::int64_t shiftedGuideTime(std::int64_t seconds, int offsetHours)
{
    return seconds + std::int64_t(offsetHours) * 3600;
}

} // namespace tavix
