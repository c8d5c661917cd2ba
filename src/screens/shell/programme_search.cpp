/*
 * Searches a guide's programmes by title. ProgrammeTitles::make turns the guide into a title index
 * with the programme numbers grouped beside it, and ProgrammeChannels::make maps the guide's
 * channel numbers to positions in the live list. findProgrammes joins the two: it matches the
 * query against the titles, walks their programmes, drops those without a live channel and sorts
 * the rest into on air, upcoming and past. Both tables must come from the same guide, because a
 * programme's channel number is used directly as an index into the channel table.
 */
#include "screens/shell/programme_search.h"

#include <algorithm>

namespace tavix {

namespace {

// Matching titles whose programmes are read per keystroke, and programmes read in all: a query
// of one common letter stays as cheap as a precise one.
constexpr size_t titlesRead = 400;
constexpr size_t programmesRead = 50000;

} // namespace

// Sorting (title, programme) pairs puts a title's programmes side by side. With title offset 5 on
// programmes 0 and 2, and offset 9 on programme 1, m_programmes becomes 0, 2, 1 and m_first
// becomes 0, 2, 3: title 0 owns positions 0 to 1, title 1 position 2.
std::shared_ptr<const ProgrammeTitles> ProgrammeTitles::make(ProgrammeGuidePtr guide)
{
    auto made = std::make_shared<ProgrammeTitles>();
    made->m_guide = guide;
    made->m_first.push_back(0);
    if (!guide || guide->programmeCount() == 0)
        return made;
    // Every channel's run lies in the one array of the guide's programmes: its start is the
    // lowest of the runs.
    for (int c = 0; c < guide->channelCount(); ++c) {
        const std::span<const GuideEntry> run = guide->programmes(c);
        // Empty runs are passed over, as their data pointer need not point into the array.
        if (!run.empty() && (!made->m_base || run.data() < made->m_base))
            made->m_base = run.data();
    }
    // (title, programme) in one number, sorted: the programmes grouped by title, each title once.
    std::vector<std::uint64_t> keyed;
    keyed.reserve(size_t(guide->programmeCount()));
    for (int c = 0; c < guide->channelCount(); ++c)
        for (const GuideEntry &e : guide->programmes(c))
            if (e.title != 0)
                keyed.push_back(std::uint64_t(e.title) << 32 | std::uint32_t(&e - made->m_base));
    std::sort(keyed.begin(), keyed.end());
    made->m_programmes.reserve(keyed.size());
    std::uint32_t title = 0;
    for (const std::uint64_t k : keyed) {
        const auto offset = std::uint32_t(k >> 32);
        if (offset != title || made->m_programmes.empty()) {
            // The first title's start is the 0 pushed above; a later title starts where the one
            // before it ended.
            if (!made->m_programmes.empty())
                made->m_first.push_back(std::uint32_t(made->m_programmes.size()));
            title = offset;
            // Appended in step with m_first, so that one index serves both the title and its
            // programmes.
            made->m_titles.append(guide->text(offset));
        }
        made->m_programmes.push_back(std::uint32_t(k));
    }
    // The closing end lets programmesOf read m_first[title + 1] for the last title too.
    if (!made->m_programmes.empty())
        made->m_first.push_back(std::uint32_t(made->m_programmes.size()));
    keyed = {};
    made->m_titles.squeeze();
    made->m_first.shrink_to_fit();
    return made;
}

size_t ProgrammeTitles::heldBytes() const
{
    // Counts capacity, the memory really allocated, and leaves out the guide, which is held by
    // pointer.
    return m_titles.heldBytes() + m_first.capacity() * sizeof(std::uint32_t) +
           m_programmes.capacity() * sizeof(std::uint32_t);
}

std::shared_ptr<const ProgrammeChannels> ProgrammeChannels::make(const ProgrammeGuide &guide,
                                                                 const PanelRecords &live)
{
    auto made = std::make_shared<ProgrammeChannels>();
    made->byGuideChannel.resize(size_t(guide.channelCount()));
    for (size_t i = 0; i < live.size(); ++i) {
        const PanelValue id = live[i].member("epg_channel_id");
        if (id.isMissing())
            continue;
        const QString text = id.textForm();
        const int channel = text.isEmpty() ? -1 : guide.channelIndex(text);
        // A record already set means an earlier live channel has this id, and the first one keeps
        // it.
        if (channel < 0 || made->byGuideChannel[size_t(channel)].record >= 0)
            continue;
        ProgrammeChannels::Channel &c = made->byGuideChannel[size_t(channel)];
        c.record = int(i);
        c.archive = live[i].member("tv_archive").textForm() == QLatin1String("1");
        // Text that is no number reads as 0 and a negative count is raised to 0, which
        // findProgrammes takes as an archive without a day limit.
        c.archiveDays = std::max(0, live[i].member("tv_archive_duration").textForm().toInt());
    }
    return made;
}

// The hits point into the guide's own programmes, so the guide must outlive them; titles holds it.
std::vector<ProgrammeHit> findProgrammes(const ProgrammeTitles &titles,
                                         const ProgrammeChannels &channels, QStringView query,
                                         std::int64_t now, size_t limit)
{
    std::vector<ProgrammeHit> onAir, upcoming, past;
    if (limit == 0 || !titles.guide() || SearchIndex::fold(query).isEmpty())
        return {};
    size_t read = 0;
    for (const int title : titles.titles().matching(query, titlesRead)) {
        for (const std::uint32_t number : titles.programmesOf(size_t(title))) {
            // The budget runs across titles and also counts programmes dropped below. This break
            // leaves one title's programmes, so the outer loop tests the count again.
            if (++read > programmesRead)
                break;
            const GuideEntry &e = titles.programme(number);
            if (e.channel >= channels.byGuideChannel.size())
                continue;
            const ProgrammeChannels::Channel &channel = channels.byGuideChannel[e.channel];
            if (channel.record < 0)
                continue;
            // The stop is exclusive: a programme from 100 to 200 is on air at 199 and over at 200.
            if (e.start <= now && now < e.stop()) {
                // Hits on air are not sorted, so collecting can stop at limit; the other two lists
                // must be gathered in full before their nearest programmes are known.
                if (onAir.size() < limit)
                    onAir.push_back({&e, channel.record, ProgrammeHit::When::OnAir});
            } else if (e.start > now) {
                upcoming.push_back({&e, channel.record, ProgrammeHit::When::Upcoming});
            } else if (channel.archive &&
                       (channel.archiveDays == 0 || e.start >= now - channel.archiveDays * 86400)) {
                past.push_back({&e, channel.record, ProgrammeHit::When::Past});
            }
        }
        if (read > programmesRead)
            break;
    }
    // The soonest to come and the latest past, each kept to the few that can be shown.
    const auto keepFirst = [limit](std::vector<ProgrammeHit> &hits, auto before) {
        const size_t n = std::min(limit, hits.size());
        // Puts just the first n in order, which costs less than sorting thousands of hits to show
        // a few.
        std::partial_sort(hits.begin(), hits.begin() + std::ptrdiff_t(n), hits.end(), before);
        hits.resize(n);
    };
    keepFirst(upcoming, [](const ProgrammeHit &a, const ProgrammeHit &b) {
        return a.programme->start < b.programme->start;
    });
    keepFirst(past, [](const ProgrammeHit &a, const ProgrammeHit &b) {
        return a.programme->start > b.programme->start;
    });
    // On air holds at most limit hits; upcoming ones and then past ones fill the places left.
    std::vector<ProgrammeHit> out = std::move(onAir);
    for (auto *more : {&upcoming, &past})
        for (const ProgrammeHit &hit : *more)
            if (out.size() < limit)
                out.push_back(hit);
    return out;
}

} // namespace tavix
