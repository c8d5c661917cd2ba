#pragma once

#include <QString>

namespace tavix {

// What the build says about the program: its name, package name, version and build number.
struct PackageInfo
{
    QString name;
    QString packageName;
    QString version;
    QString buildNumber;

    // "TAVIX IPTV Player 0.1.0 (build 42)"
    QString versionLine() const;
};

PackageInfo packageInfo();

} // namespace tavix
