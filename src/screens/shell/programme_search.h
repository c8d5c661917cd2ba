#pragma once

#include "core/panel_records.h"
#include "core/programme_guide.h"
#include "ui/search_index.h"

#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tavix {

// The programme titles of a whole guide for the one search. A week's guide holds some 1.7
// million programmes but far fewer titles (the guide keeps each text once): each distinct title
// is folded once, and beside it the programmes that carry it, as numbers into the guide's
// programmes (four bytes each). Built on a worker when a guide arrives; immutable after.
class ProgrammeTitles
{
public:
    static std::shared_ptr<const ProgrammeTitles> make(ProgrammeGuidePtr guide);

    const ProgrammeGuidePtr &guide() const { return m_guide; }
    const SearchIndex &titles() const { return m_titles; }
    // The programmes of title i (an index of titles()).
    std::span<const std::uint32_t> programmesOf(size_t title) const
    {
        return std::span(m_programmes).subspan(m_first[title], m_first[title + 1] - m_first[title]);
    }
    const GuideEntry &programme(std::uint32_t number) const { return m_base[number]; }
    size_t heldBytes() const;

private:
    ProgrammeGuidePtr m_guide;
    SearchIndex m_titles;
    std::vector<std::uint32_t> m_first;      // per title, then the end
    std::vector<std::uint32_t> m_programmes; // grouped by title
    const GuideEntry *m_base = nullptr;      // the guide's programmes, one array
};
using ProgrammeTitlesPtr = std::shared_ptr<const ProgrammeTitles>;

// Which live channel shows each channel of the guide (by its epg_channel_id, the first channel
// of the list with it), and whether it keeps an archive and for how many days (0: not said).
struct ProgrammeChannels
{
    struct Channel
    {
        int record = -1; // in the live list
        bool archive = false;
        int archiveDays = 0;
    };
    std::vector<Channel> byGuideChannel;

    static std::shared_ptr<const ProgrammeChannels> make(const ProgrammeGuide &guide,
                                                         const PanelRecords &live);
};
using ProgrammeChannelsPtr = std::shared_ptr<const ProgrammeChannels>;

// One programme found: on air, still to come, or over (on a channel with an archive, so it can
// be played again).
struct ProgrammeHit
{
    enum class When { OnAir, Upcoming, Past };
    const GuideEntry *programme = nullptr;
    int record = -1; // its channel in the live list
    When when = When::OnAir;
};

// The first limit programmes whose title contains the query (folded as names are): those on air,
// then those to come, soonest first, then past ones that can be played again, latest first.
// Only programmes of channels in the live list count. A keystroke reads the titles once and the
// programmes of the first few hundred matching titles.
std::vector<ProgrammeHit> findProgrammes(const ProgrammeTitles &titles,
                                         const ProgrammeChannels &channels, QStringView query,
                                         std::int64_t now, size_t limit);

} // namespace tavix
