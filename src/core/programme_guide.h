#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class QFile;

namespace tavix {

// One programme as the store keeps it: fixed size, so a channel's programmes are one sorted
// run that a binary search reads without touching any text. Texts are offsets into the
// store's text area (0 is the empty text).
struct GuideEntry
{
    std::int64_t start;     // seconds since the epoch, UTC
    std::uint32_t duration; // seconds; 0 where nothing tells when it ends
    std::uint32_t channel;
    std::uint32_t title;
    std::uint32_t description;

    std::int64_t stop() const { return start + duration; }
};
static_assert(sizeof(GuideEntry) == 24);

// A channel of the store: its id and name in the text area, its run of entries.
struct GuideChannelRecord
{
    std::uint32_t id;
    std::uint32_t name;
    std::uint32_t first;
    std::uint32_t count;
};

class ProgrammeGuide;
using ProgrammeGuidePtr = std::shared_ptr<const ProgrammeGuide>;

// The whole programme guide in one immutable block laid out as the kept file is: built from a
// reader in memory, or mapped from the cache folder, where it opens without being read. Shared
// by pointer; nothing changes it once built.
class ProgrammeGuide
{
public:
    // Kept guides older than this are fetched again.
    static constexpr std::int64_t refreshAfterSeconds = 12 * 3600;
    static constexpr std::uint32_t fileVersion = 1;

    ~ProgrammeGuide();
    ProgrammeGuide(const ProgrammeGuide &) = delete;
    ProgrammeGuide &operator=(const ProgrammeGuide &) = delete;

    int channelCount() const;
    int programmeCount() const;
    // The guide's channel id exactly as sent; -1 when the guide does not have it.
    int channelIndex(QStringView id) const;
    QString channelId(int channel) const;
    QString channelName(int channel) const;

    // A channel's programmes, sorted by start and not overlapping.
    std::span<const GuideEntry> programmes(int channel) const;
    // The programme running at t, and the first one starting after t; both O(log n).
    const GuideEntry *onAir(int channel, std::int64_t t) const;
    const GuideEntry *nextAfter(int channel, std::int64_t t) const;

    QString title(const GuideEntry &e) const { return text(e.title); }
    QString description(const GuideEntry &e) const { return text(e.description); }
    QString text(std::uint32_t offset) const;

    // When it was read from the panel (seconds since the epoch).
    std::int64_t fetchedAt() const;
    bool needsRefresh(std::int64_t now) const { return now - fetchedAt() >= refreshAfterSeconds; }
    // Bytes of the store (the kept file's size).
    qint64 byteSize() const;

    // Written whole beside the target and renamed over it, so a reader that has the old file
    // mapped keeps reading it. False with a message on failure; the old file stays.
    bool save(const QString &path, QString *error) const;
    // A damaged, cut or other-version file is refused with a message; nothing is kept of it.
    static ProgrammeGuidePtr open(const QString &path, QString *error);

private:
    friend class ProgrammeGuideBuilder;
    struct Layout;
    ProgrammeGuide() = default;
    bool attach(const char *data, qint64 size, QString *error);
    std::string_view textBytes(std::uint32_t offset) const;
    std::string_view channelIdBytes(int channel) const;
    // The file after its header, in order, as pieces.
    template <typename Sink>
    void sections(Sink &&sink) const;

    // Built in memory: the builder's own vectors, not copied into one block (fresh memory is
    // the dearest part of building a large guide).
    std::vector<GuideChannelRecord> m_ownChannels;
    std::vector<std::uint32_t> m_ownById;
    std::vector<GuideEntry> m_ownEntries;
    std::string m_ownTexts;
    std::unique_ptr<QFile> m_file; // or mapped from the cache folder
    qint64 m_size = 0;
    const GuideChannelRecord *m_channels = nullptr;
    const std::uint32_t *m_byId = nullptr; // channel numbers in the order of their ids
    const GuideEntry *m_entries = nullptr;
    const char *m_texts = nullptr;
    std::uint32_t m_channelCount = 0;
    std::uint32_t m_entryCount = 0;
    std::uint64_t m_textSize = 0;
    std::int64_t m_fetchedAt = 0;
};

// Collects what a reader finds, in any order, and lays it out once. Texts are interned: a
// title or description repeated across days and channels is kept once.
class ProgrammeGuideBuilder
{
public:
    ProgrammeGuideBuilder();
    ~ProgrammeGuideBuilder();

    // The channel's number, added on first sight; a later display name fills an empty one.
    std::uint32_t channel(std::string_view id, std::string_view displayName = {});
    void addProgramme(std::uint32_t channel, std::int64_t start, std::optional<std::int64_t> stop,
                      std::string_view title, std::string_view description);
    std::size_t programmeCount() const { return m_pending.size(); }

    // Sorts each channel's run, ends a programme without a stop where the next one starts and
    // cuts overlaps at the later start (a duplicate start keeps the first).
    ProgrammeGuidePtr build(std::int64_t fetchedAt);

private:
    struct Pending
    {
        std::int64_t start;
        std::int64_t stop; // noStop when the document gave none
        std::uint32_t channel;
        std::uint32_t title;
        std::uint32_t description;
        std::uint32_t order;
    };
    struct Channel
    {
        std::uint32_t id;
        std::uint32_t name;
    };
    static constexpr std::int64_t noStop = INT64_MIN;

    std::uint32_t intern(std::string_view text);
    std::string_view textAt(std::uint32_t offset) const;
    void growTable();

    std::string m_texts;
    struct Slot
    {
        std::uint32_t offset; // 0: free
        std::uint32_t hash;
    };
    std::vector<Slot> m_table; // open addressing over the text area
    std::size_t m_tableUsed = 0;
    std::vector<Channel> m_channels;
    std::unordered_map<std::string, std::uint32_t> m_channelByIdText;
    std::vector<Pending> m_pending;
};

} // namespace tavix
