#pragma once

#include <QString>

namespace tavix {

// A place in a film as the player screen and the "Continue watching" row show it: "12:34", or
// "1:02:03" from an hour on.
QString clockText(double seconds);

} // namespace tavix
