#pragma once

#include <string>

namespace tavix {

// Opens libmpv on the first call (later calls return the first outcome); false when it cannot
// be opened. Every libmpv call of the player layer opens it as well.
bool openMpvLibrary();
// Why libmpv could not be opened; empty when it was.
std::string mpvLibraryError();

} // namespace tavix
