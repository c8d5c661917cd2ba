// Subtitle discovery over any answer: no fault, every address found once, each one an http(s)
// address of a subtitle file.

#include "fuzz_support.h"

#include "services/provider_subtitles.h"

#include <QSet>

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto root = fuzz::parsed(fuzz::bytes(data, size));
    if (!root)
        return 0;
    const QList<ProviderSubtitle> found = findProviderSubtitles(*root);
    QSet<QString> seen;
    for (const ProviderSubtitle &subtitle : found) {
        fuzz::check(subtitle.url.startsWith(QLatin1String("http")), "an address", subtitle.url);
        fuzz::check(!seen.contains(subtitle.url), "each address once", subtitle.url);
        seen.insert(subtitle.url);
    }
    // The same value as the only element of a list finds the same.
    fuzz::check(findProviderSubtitles(std::vector<PanelValue>{*root}) == found,
                "a list of one finds what its element finds");
    return 0;
}
