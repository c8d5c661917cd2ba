#pragma once

#include <QObject>

namespace tavix {

// Tells this layer's objects that the interface language changed, so that the texts they make
// in C++ (a list's fixed entries and fallbacks) are made again. This layer needs Qt alone and so
// does not know where languages come from: whoever installs the catalogues (Translation, in
// services) announces each change here, once the new one is in place.
class Relabelling : public QObject
{
    Q_OBJECT

public:
    static Relabelling *instance();

    void announce() { emit relabel(); }

signals:
    void relabel();

private:
    using QObject::QObject;
};

} // namespace tavix
