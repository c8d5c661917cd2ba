#include "screens/live_tv/guide_rules.h"

#include "services/app_settings.h"

namespace tavix {

// Apart from the rules themselves, which read no settings (the fuzzers build them alone).
GuideZone guideZoneOf(const TavixSession *session)
{
    return {session ? session->panelZone() : QTimeZone::utc(),
            Settings::instance()->guideTimeOffset()};
}

} // namespace tavix
