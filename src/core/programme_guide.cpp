/*
 * Keeps a programme guide as flat arrays and one text area, in the same order in memory and on
 * disk. A reader feeds channels and programmes to the builder, whose build() groups, sorts and
 * trims them and hands its vectors to an immutable guide. save() writes those sections behind a
 * checksummed header; open() maps such a file and attach() checks it before pointing into it.
 * Lookups use the same pointers either way: an id gives a channel number, that a run of entries,
 * and texts are decoded only when asked for.
 */
#include "programme_guide.h"

#include "errors.h"

#include <QFile>
#include <QSaveFile>

#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace tavix {

// The file, in this machine's byte order (it never leaves the machine): a header, then the
// channels, the channel numbers in the order of their ids, the programmes, and the text
// area, each section 8-aligned. Section sizes follow from the counts, so a file whose size
// does not match them is cut or padded. The checksum covers everything after the header.
struct ProgrammeGuide::Layout
{
    // The members fill 64 bytes without gaps, a multiple of 8, so the sections after it can be
    // read in place through typed pointers.
    struct Header
    {
        char magic[8];
        std::uint32_t version;
        std::uint32_t channelCount;
        std::uint32_t entryCount;
        std::uint32_t checksum;
        std::uint64_t textSize;
        std::int64_t fetchedAt;
        std::uint8_t reserved[24];
    };
    static_assert(sizeof(Header) == 64);
    static constexpr char magic[8] = {'T', 'V', 'X', 'G', 'U', 'I', 'D', 'E'};

    static std::uint64_t align8(std::uint64_t n) { return (n + 7) & ~std::uint64_t(7); }

    std::uint64_t channels = sizeof(Header);
    std::uint64_t byId = 0;
    std::uint64_t entries = 0;
    std::uint64_t texts = 0;
    std::uint64_t size = 0;

    // For 3 channels, 2 entries and 10 bytes of text: byId at 64 + 48 = 112, entries at 124
    // rounded up to 128, texts at 128 + 48 = 176, size 186.
    Layout(std::uint64_t channelCount, std::uint64_t entryCount, std::uint64_t textSize)
    {
        byId = channels + channelCount * sizeof(GuideChannelRecord);
        entries = align8(byId + channelCount * sizeof(std::uint32_t));
        texts = entries + entryCount * sizeof(GuideEntry);
        size = texts + textSize;
    }
};

namespace {

// Texts are a LEB128 length and the UTF-8 bytes; offset 0 holds the empty text.
void appendText(std::string &area, std::string_view text)
{
    // Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02.
    // An empty text still gets its one zero byte.
    std::uint64_t n = text.size();
    do {
        std::uint8_t byte = n & 0x7f;
        n >>= 7;
        if (n)
            byte |= 0x80;
        area.push_back(char(byte));
    } while (n);
    area.append(text);
}

// Returns a view into area, not a copy. An offset or length outside the area, or a length of more
// than five bytes, gives an empty view.
std::string_view readText(const char *area, std::uint64_t areaSize, std::uint32_t offset)
{
    std::uint64_t length = 0;
    std::uint64_t at = offset;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= areaSize)
            return {};
        const auto byte = std::uint8_t(area[at++]);
        length |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            if (length > areaSize - at)
                return {};
            return {area + at, std::size_t(length)};
        }
    }
    return {};
}

// The checksum of everything after the header. A mapped file is read through once for it and
// its pages let go behind the reading, so opening leaves resident only what lookups touch
// later (the pages stay in the page cache and come back at the next touch).
std::uint32_t checksumOfMapped(const char *data, std::uint64_t size)
{
    // A multiple of the page size, as madvise needs an aligned start. data must be the start of a
    // file mapping: dropped pages are read back from the file.
    constexpr std::uint64_t piece = 4 << 20;
    uLong crc = crc32(0, nullptr, 0);
    for (std::uint64_t at = 0; at < size; at += piece) {
        const std::uint64_t from = std::max<std::uint64_t>(at, 64);
        const std::uint64_t to = std::min(at + piece, size);
        if (to > from)
            crc = crc32(crc, reinterpret_cast<const Bytef *>(data + from), uInt(to - from));
        madvise(const_cast<char *>(data + at), to - at, MADV_DONTNEED);
    }
    return std::uint32_t(crc);
}

} // namespace

// Defined here because deleting m_file needs the complete QFile, which the header only declares.
ProgrammeGuide::~ProgrammeGuide() = default;

// The members are set only after every check, so a refused file leaves the guide untouched. They
// point into data, which must stay mapped as long as the guide is used.
bool ProgrammeGuide::attach(const char *data, qint64 size, QString *error)
{
    using Header = Layout::Header;
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const QString damaged = Errors::tr("The kept programme guide is damaged.").toString();
    if (size < qint64(sizeof(Header)))
        return fail(damaged);
    Header h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, Layout::magic, sizeof h.magic) != 0)
        return fail(Errors::tr("The file is not a kept programme guide.").toString());
    if (h.version != fileVersion)
        return fail(Errors::tr("The kept programme guide is from another version of the program.").toString());
    // Text offsets have 32 bits and reach no further. With 32-bit counts, the limit also keeps the
    // sums in Layout from overflowing.
    if (h.textSize > std::numeric_limits<std::uint32_t>::max())
        return fail(damaged);
    const Layout layout(h.channelCount, h.entryCount, h.textSize);
    // The size is compared first, because the checksum reads layout.size bytes and must not run
    // past the mapping.
    if (layout.size != std::uint64_t(size) ||
        checksumOfMapped(data, layout.size) != h.checksum)
        return fail(damaged);

    const auto *channels = reinterpret_cast<const GuideChannelRecord *>(data + layout.channels);
    const auto *byId = reinterpret_cast<const std::uint32_t *>(data + layout.byId);
    // Every channel's run must lie inside the programmes and the id order name real channels:
    // the lookups trust both.
    for (std::uint32_t i = 0; i < h.channelCount; ++i) {
        // Subtracts because first + count could wrap: with 10 entries, first 4 and count
        // 4294967295 would add up to 3, but the count exceeds the 6 entries left and is refused.
        if (channels[i].first > h.entryCount || channels[i].count > h.entryCount - channels[i].first ||
            byId[i] >= h.channelCount || channels[i].id >= h.textSize ||
            channels[i].name >= h.textSize)
            return fail(damaged);
    }
    m_size = size;
    m_channels = channels;
    m_byId = byId;
    m_entries = reinterpret_cast<const GuideEntry *>(data + layout.entries);
    m_texts = data + layout.texts;
    m_channelCount = h.channelCount;
    m_entryCount = h.entryCount;
    m_textSize = h.textSize;
    m_fetchedAt = h.fetchedAt;
    return true;
}

int ProgrammeGuide::channelCount() const
{
    return int(m_channelCount);
}

int ProgrammeGuide::programmeCount() const
{
    return int(m_entryCount);
}

std::string_view ProgrammeGuide::textBytes(std::uint32_t offset) const
{
    return readText(m_texts, m_textSize, offset);
}

std::string_view ProgrammeGuide::channelIdBytes(int channel) const
{
    return textBytes(m_channels[channel].id);
}

// Binary search by UTF-8 bytes. build() sorts m_byId with the same comparison, and the two must
// stay alike or ids would be missed. lower_bound may stop at a neighbour, hence the equality test.
int ProgrammeGuide::channelIndex(QStringView id) const
{
    const QByteArray utf8 = id.toUtf8();
    const std::string_view key(utf8.constData(), std::size_t(utf8.size()));
    const std::uint32_t *end = m_byId + m_channelCount;
    const std::uint32_t *it = std::lower_bound(
        m_byId, end, key, [this](std::uint32_t c, std::string_view k) { return channelIdBytes(int(c)) < k; });
    return it != end && channelIdBytes(int(*it)) == key ? int(*it) : -1;
}

QString ProgrammeGuide::channelId(int channel) const
{
    const std::string_view t = channelIdBytes(channel);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

QString ProgrammeGuide::channelName(int channel) const
{
    return text(m_channels[channel].name);
}

std::span<const GuideEntry> ProgrammeGuide::programmes(int channel) const
{
    // Covers the -1 of channelIndex() too, so onAir() and nextAfter() return null for an unknown
    // channel.
    if (channel < 0 || std::uint32_t(channel) >= m_channelCount)
        return {};
    const GuideChannelRecord &c = m_channels[channel];
    return {m_entries + c.first, c.count};
}

// The result points into the guide and lives no longer than it. With programmes at 100 to 150 and
// 200 to 260, t = 120 gives the first and t = 150 gives null. An entry of duration 0 is never on
// air.
const GuideEntry *ProgrammeGuide::onAir(int channel, std::int64_t t) const
{
    const auto run = programmes(channel);
    // The last programme starting at or before t; runs do not overlap, so no other can hold t.
    auto it = std::upper_bound(run.begin(), run.end(), t,
                               [](std::int64_t v, const GuideEntry &e) { return v < e.start; });
    if (it == run.begin())
        return nullptr;
    --it;
    return t < it->stop() ? &*it : nullptr;
}

const GuideEntry *ProgrammeGuide::nextAfter(int channel, std::int64_t t) const
{
    const auto run = programmes(channel);
    auto it = std::upper_bound(run.begin(), run.end(), t,
                               [](std::int64_t v, const GuideEntry &e) { return v < e.start; });
    return it == run.end() ? nullptr : &*it;
}

QString ProgrammeGuide::text(std::uint32_t offset) const
{
    const std::string_view t = textBytes(offset);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

std::int64_t ProgrammeGuide::fetchedAt() const
{
    return m_fetchedAt;
}

qint64 ProgrammeGuide::byteSize() const
{
    return m_size;
}

// save() runs this twice, for the checksum and for writing, so both passes see the same bytes in
// the order Layout expects.
template <typename Sink>
void ProgrammeGuide::sections(Sink &&sink) const
{
    const Layout layout(m_channelCount, m_entryCount, m_textSize);
    static const char zeros[8] = {};
    sink(reinterpret_cast<const char *>(m_channels), m_channelCount * sizeof(GuideChannelRecord));
    sink(reinterpret_cast<const char *>(m_byId), m_channelCount * sizeof(std::uint32_t));
    // Pads byId up to the entries: 4 bytes for an odd number of channels, none for an even one.
    // The checksum includes them.
    sink(zeros, layout.entries - layout.byId - m_channelCount * sizeof(std::uint32_t));
    sink(reinterpret_cast<const char *>(m_entries), m_entryCount * sizeof(GuideEntry));
    sink(m_texts, m_textSize);
}

bool ProgrammeGuide::save(const QString &path, QString *error) const
{
    uLong crc = crc32(0, nullptr, 0);
    sections([&crc](const char *data, std::uint64_t size) {
        // zlib takes a 32-bit length, hence the pieces; their size does not change the result, so
        // it agrees with checksumOfMapped(). An empty section must skip the call, since a null
        // pointer makes crc32 start afresh.
        while (size > 0) {
            const auto piece = uInt(std::min<std::uint64_t>(size, 1u << 30));
            crc = crc32(crc, reinterpret_cast<const Bytef *>(data), piece);
            data += piece;
            size -= piece;
        }
    });
    Layout::Header h{};
    std::memcpy(h.magic, Layout::magic, sizeof h.magic);
    h.version = fileVersion;
    h.channelCount = m_channelCount;
    h.entryCount = m_entryCount;
    h.textSize = m_textSize;
    h.fetchedAt = m_fetchedAt;
    h.checksum = std::uint32_t(crc);

    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) &&
              file.write(reinterpret_cast<const char *>(&h), sizeof h) == qint64(sizeof h);
    sections([&](const char *data, std::uint64_t size) {
        ok = ok && (size == 0 || file.write(data, qint64(size)) == qint64(size));
    });
    // After a failed write the commit is skipped, and QSaveFile discards its temporary file.
    if (!ok || !file.commit()) {
        if (error)
            *error = Errors::tr("The programme guide could not be kept on disk.").toString();
        return false;
    }
    return true;
}

ProgrammeGuidePtr ProgrammeGuide::open(const QString &path, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        if (error)
            *error = Errors::tr("There is no kept programme guide.").toString();
        return nullptr;
    }
    const qint64 size = file->size();
    const uchar *mapped = size > 0 ? file->map(0, size) : nullptr;
    std::shared_ptr<ProgrammeGuide> guide(new ProgrammeGuide);
    if (!mapped) {
        if (error)
            *error = Errors::tr("The kept programme guide is damaged.").toString();
        return nullptr;
    }
    if (!guide->attach(reinterpret_cast<const char *>(mapped), size, error))
        return nullptr;
    // The mapping ends with its QFile, so the guide takes the file over. On a failed attach() both
    // go at the return.
    guide->m_file = std::move(file);
    return guide;
}

// The table size must stay a power of two, as slots are found by masking the hash.
ProgrammeGuideBuilder::ProgrammeGuideBuilder() : m_table(1024, Slot{0, 0})
{
    m_texts.push_back('\0'); // the empty text at offset 0
}

ProgrammeGuideBuilder::~ProgrammeGuideBuilder() = default;

std::string_view ProgrammeGuideBuilder::textAt(std::uint32_t offset) const
{
    return readText(m_texts.data(), m_texts.size(), offset);
}

// Places each used slot anew by its kept hash. No text is compared, as the stored ones all differ.
void ProgrammeGuideBuilder::growTable()
{
    std::vector<Slot> bigger(m_table.size() * 2, Slot{0, 0});
    const std::size_t mask = bigger.size() - 1;
    for (const Slot &s : m_table) {
        if (!s.offset)
            continue;
        std::size_t at = s.hash & mask;
        while (bigger[at].offset)
            at = (at + 1) & mask;
        bigger[at] = s;
    }
    m_table.swap(bigger);
}

// Returns the offset of text, appending it only when new. Offset 0 belongs to the empty text, so
// it can mark a free slot.
std::uint32_t ProgrammeGuideBuilder::intern(std::string_view text)
{
    if (text.empty())
        return 0;
    // Keeps a quarter of the slots free, so that probing ends: 1024 slots take 768 texts before
    // doubling.
    if ((m_tableUsed + 1) * 4 > m_table.size() * 3)
        growTable();
    const std::size_t mask = m_table.size() - 1;
    const auto hash = std::uint32_t(std::hash<std::string_view>{}(text));
    std::size_t at = hash & mask;
    // The hash kept beside each offset spares reading a text for all but a true match.
    while (const std::uint32_t offset = m_table[at].offset) {
        if (m_table[at].hash == hash && textAt(offset) == text)
            return offset;
        at = (at + 1) & mask;
    }
    const auto offset = std::uint32_t(m_texts.size());
    appendText(m_texts, text);
    m_table[at] = {offset, hash};
    ++m_tableUsed;
    return offset;
}

// Numbers count up from 0 in order of first sight, and build() keeps them as the guide's channel
// numbers.
std::uint32_t ProgrammeGuideBuilder::channel(std::string_view id, std::string_view displayName)
{
    const auto found = m_channelByIdText.find(std::string(id));
    if (found != m_channelByIdText.end()) {
        Channel &c = m_channels[found->second];
        if (!c.name && !displayName.empty())
            c.name = intern(displayName);
        return found->second;
    }
    const auto index = std::uint32_t(m_channels.size());
    m_channels.push_back({intern(id), intern(displayName)});
    m_channelByIdText.emplace(std::string(id), index);
    return index;
}

// channel must be a number returned by channel(), as build() indexes with it.
void ProgrammeGuideBuilder::addProgramme(std::uint32_t channel, std::int64_t start,
                                         std::optional<std::int64_t> stop, std::string_view title,
                                         std::string_view description)
{
    // A stop at or before the start says nothing of the end: treated as missing.
    const std::int64_t end = stop && *stop > start ? *stop : noStop;
    m_pending.push_back({start, end, channel, intern(title), intern(description),
                         std::uint32_t(m_pending.size())});
}

ProgrammeGuidePtr ProgrammeGuideBuilder::build(std::int64_t fetchedAt)
{
    const auto channelCount = std::uint32_t(m_channels.size());
    // Grouped by channel in document order (a counting sort), then each run by start; panels
    // send runs already sorted, which the check below lets through without sorting.
    std::vector<std::uint32_t> runStart(channelCount + 1, 0);
    // Counting one place up lets the running sum turn counts into starts: runs of 2, 0 and 3 give
    // 0, 2, 0, 3, then 0, 2, 2, 5. Channel c spans runStart[c] up to runStart[c + 1].
    for (const Pending &p : m_pending)
        ++runStart[p.channel + 1];
    for (std::uint32_t c = 0; c < channelCount; ++c)
        runStart[c + 1] += runStart[c];
    std::vector<Pending> grouped(m_pending.size());
    {
        std::vector<std::uint32_t> at(runStart.begin(), runStart.end() - 1);
        for (const Pending &p : m_pending)
            grouped[at[p.channel]++] = p;
    }
    // Swapped, not cleared, to release the memory before the entries are built.
    std::vector<Pending>().swap(m_pending);

    std::vector<GuideChannelRecord> channels(channelCount);
    std::vector<GuideEntry> entries;
    entries.reserve(grouped.size());
    const auto byStart = [](const Pending &a, const Pending &b) { return a.start < b.start; };
    for (std::uint32_t c = 0; c < channelCount; ++c) {
        const auto first = grouped.begin() + runStart[c];
        const auto last = grouped.begin() + runStart[c + 1];
        // Must be stable: among equal starts the one added first has to stay first, as the loop
        // below keeps that one.
        if (!std::is_sorted(first, last, byStart))
            std::stable_sort(first, last, byStart);
        channels[c] = {m_channels[c].id, m_channels[c].name, std::uint32_t(entries.size()), 0};
        for (auto it = first; it != last; ++it) {
            if (it != first && it->start == (it - 1)->start)
                continue; // the same start twice: the first one stands
            // Looks past duplicates for a later start. Starts 100 (stop 250), 200 and 300 (no
            // stops) end at 200, 300 and 300, the last with duration 0. A stop before the next
            // start is kept, leaving a gap.
            const auto next = std::find_if(it + 1, last, [&](const Pending &p) { return p.start > it->start; });
            std::int64_t stop = it->stop;
            if (next != last && (stop == noStop || stop > next->start))
                stop = next->start;
            if (stop == noStop)
                stop = it->start; // the last of its channel with no end known
            const auto duration = std::uint32_t(
                std::min<std::int64_t>(stop - it->start, std::numeric_limits<std::uint32_t>::max()));
            entries.push_back({it->start, duration, c, it->title, it->description});
        }
        // Set only now, since skipped duplicates make it smaller than the run.
        channels[c].count = std::uint32_t(entries.size()) - channels[c].first;
    }
    std::vector<Pending>().swap(grouped);

    std::vector<std::uint32_t> byId(channelCount);
    for (std::uint32_t c = 0; c < channelCount; ++c)
        byId[c] = c;
    // Reads m_texts, so it has to come before the move below.
    std::sort(byId.begin(), byId.end(), [&](std::uint32_t a, std::uint32_t b) {
        return textAt(m_channels[a].id) < textAt(m_channels[b].id);
    });

    std::shared_ptr<ProgrammeGuide> guide(new ProgrammeGuide);
    ProgrammeGuide &g = *guide;
    g.m_ownChannels = std::move(channels);
    g.m_ownById = std::move(byId);
    g.m_ownEntries = std::move(entries);
    g.m_ownTexts = std::move(m_texts);
    // Taken after the moves, from the vectors in their final place.
    g.m_channels = g.m_ownChannels.data();
    g.m_byId = g.m_ownById.data();
    g.m_entries = g.m_ownEntries.data();
    g.m_texts = g.m_ownTexts.data();
    g.m_channelCount = channelCount;
    g.m_entryCount = std::uint32_t(g.m_ownEntries.size());
    g.m_textSize = g.m_ownTexts.size();
    g.m_fetchedAt = fetchedAt;
    g.m_size = qint64(ProgrammeGuide::Layout(channelCount, g.m_entryCount, g.m_textSize).size);

    // Readies the builder for another guide: the empty text returns to offset 0, and the swap
    // frees a grown table.
    m_texts.assign(1, '\0');
    std::vector<Slot>(1024, Slot{0, 0}).swap(m_table);
    m_tableUsed = 0;
    m_channels.clear();
    m_channelByIdText.clear();
    return guide;
}

} // namespace tavix
