#pragma once

#include "core/panel_records.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <vector>

namespace tavix {

// A subtitle file named in panel metadata: its address exactly as found, and the name under
// which the player lists it.
struct ProviderSubtitle
{
    Q_GADGET
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString label MEMBER label)

public:
    QString url;
    QString label;

    bool operator==(const ProviderSubtitle &) const = default;
};

// At most this many subtitle files are taken from one piece of metadata: each becomes an
// entry of the player's menu, and a panel may name thousands.
inline constexpr qsizetype maxProviderSubtitles = 100;

// Every text anywhere in value that looks like the address of a subtitle file, labelled from
// where it was found, each address once, in the order first found (depth first), up to
// maxProviderSubtitles of them. Reads nothing but value and never fails.
QList<ProviderSubtitle> findProviderSubtitles(const PanelValue &value);
// The same search over values as if they were the elements of one array.
QList<ProviderSubtitle> findProviderSubtitles(const std::vector<PanelValue> &values);

} // namespace tavix

Q_DECLARE_METATYPE(tavix::ProviderSubtitle)
