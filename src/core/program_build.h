#pragma once

#include <QString>

namespace tavix {

// The program's version and build as the host knows them ("0.1.0 (build 42)"), for layers that
// cannot see the build's own package facts; empty until the host has said.
QString programBuild();
void setProgramBuild(const QString &text);

} // namespace tavix
