/*
 * Builds the program's identity from the shared title and build-time macros, and formats it as one
 * line.
 */
#include "app/package_info.h"

#include "app/app.h"
#include "app/package_version.h"

namespace tavix {

PackageInfo packageInfo()
{
    // Positional: the order must match the fields of PackageInfo.
    return {QString::fromLatin1(appTitle), QStringLiteral(TAVIX_PACKAGE_NAME),
            QStringLiteral(TAVIX_VERSION), QStringLiteral(TAVIX_BUILD_NUMBER)};
}

QString PackageInfo::versionLine() const
{
    // The three-argument arg() substitutes in one pass, so a "%2" inside name stays literal.
    return QStringLiteral("%1 %2 (build %3)").arg(name, version, buildNumber);
}

} // namespace tavix
