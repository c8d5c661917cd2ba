/*
 * Hands out one shared announcer, created on first use and never deleted.
 */
#include "ui/relabelling.h"

namespace tavix {

Relabelling *Relabelling::instance()
{
    static Relabelling *relabelling = new Relabelling();
    return relabelling;
}

} // namespace tavix
