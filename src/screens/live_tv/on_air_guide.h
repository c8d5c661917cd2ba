#pragma once

#include "core/panel_records.h"
#include "screens/common/area_context.h"
#include "screens/live_tv/guide_rules.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace tavix {

// One programme of a channel's guide as the channel rows show it.
struct Programme
{
    QString title; // decoded and cut for showing
    qint64 start = 0; // seconds since the epoch
    qint64 end = 0;
};

// What is on now and next on the channels the user looks at, shared by the channel rows, the
// player's banner and the preview's guide. A channel the panel's whole guide knows (by its
// epg_channel_id) reads it from there and is never asked about. For the others the short guides:
// asked for only for the channels named by want(), two at a time, and kept until the programme
// on air ends; a panel that says it is busy (429, 503) is left alone for as long as it asks, else
// for a growing while, and the channel is asked about again after; a failed or empty answer is kept
// for a few minutes, so that a channel without a guide is not asked about again and again. Of
// an answer only what is read is kept: its listings around the one on air, each with the
// members the rows, the preview and catch-up read, in a document of their own.
class OnAirGuide : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxInFlight = 2;
    // A busy panel that does not say for how long is left alone this long, twice as long after
    // each busy answer in a row, up to the longest.
    static constexpr qint64 firstBackOffSecs = 5;
    static constexpr qint64 longestBackOffSecs = 120;
    // How long a failed or empty answer, or one with nothing on air or to come, stands.
    static constexpr qint64 unknownKeptSecs = 5 * 60;
    // Channels kept, a dozen views' worth; the ones looked at longest ago go first.
    static constexpr int capacity = 300;
    // And the memory they hold (about 4.6 KB a channel with twenty listings of short titles,
    // measured, where a panel's answer with descriptions is 12 to 18 KB): a title may be of any
    // length. A guide alone larger than this is still kept until the next one arrives.
    static constexpr std::size_t maxBytes = 2u << 20;
    // Listings kept of an answer: as many as a guide is asked for, from the one on air on.
    static constexpr int keptListings = 20;

    struct Entry
    {
        PanelRecords listings; // the kept ones in the panel's order, for the preview's guide
        std::vector<Programme> programmes; // those with a readable span, by start
        qint64 expires = 0;
        quint64 used = 0;
        std::size_t bytes = 0; // held by this entry alone
    };

    explicit OnAirGuide(QObject *parent = nullptr);

    // Guides belong to a login: a new session starts with none, and answers on their way for
    // the last one are dropped.
    void setContext(AreaContext *context);
    // Seconds since the epoch (tests set it).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }
    // How the guides' times are read: the session's panel zone and the guide time offset.
    GuideZone zone() const;

    // The guide kept for the channel, fresh or not; null when there is none.
    const Entry *find(const QString &streamId) const;
    // The programme on air now and the one after it; missing where unknown.
    struct OnAir
    {
        std::optional<Programme> now;
        std::optional<Programme> next;
    };
    // From the whole guide where it knows the channel, else from its short guide.
    OnAir onAir(const PanelRecord &channel) const;
    // The same where the channel's stream id text is at hand (a list keeps it).
    OnAir onAir(const PanelRecord &channel, const QString &streamId) const;
    // From the short guide alone.
    OnAir onAir(const QString &streamId) const;
    // The whole guide's channel of a live channel; -1 where it has none (or there is no guide).
    int guideChannel(const PanelRecord &channel) const;
    const ProgrammeGuidePtr &fullGuide() const { return m_full; }

    // The channels to know about now, the most wanted first. Those the whole guide does not know
    // and without a fresh short guide are asked for in that order, in place of what was wanted
    // before; requests already sent finish and are kept.
    void want(const std::vector<PanelRecord> &channels);
    // The same by stream id, for channels whose records are not at hand: always asked for.
    void want(const QStringList &streamIds);
    // A guide that arrived, here or elsewhere (the preview's own request).
    void store(const QString &streamId, const PanelRecords &listings);

    // For measuring.
    int inFlight() const { return int(m_inFlight.size()); }
    // A busy panel is being left alone: nothing is asked.
    bool backingOff() const { return m_backOff.isActive(); }
    qint64 requestsSent() const { return m_sent; }
    int size() const { return int(m_entries.size()); }
    std::size_t bytes() const { return m_bytes; }

signals:
    // A channel's guide arrived or changed.
    void updated(const QString &streamId);
    // The clock passed a whole minute: progress moves on, and programmes may have ended.
    void minuteTurned();
    // The whole guide came, went or was read anew: every channel may read otherwise now.
    void fullGuideChanged();

private:
    bool isFresh(const QString &streamId) const;
    void pump();
    void clear();
    void takeFullGuide();
    // A busy answer for streamId: it waits at the head of the queue until the back-off ends.
    void backOff(const QString &streamId, std::optional<qint64> retryAfterSecs);
    void armMinute();
    // Lets the guides looked at longest ago go, but keep's, once either bound is passed.
    void trim(const QString &keep);

    QPointer<AreaContext> m_context;
    std::function<qint64()> m_clock;
    QHash<QString, Entry> m_entries;
    QStringList m_queue;
    QSet<QString> m_inFlight;
    ProgrammeGuidePtr m_full;
    // The whole guide's channel by epg_channel_id text, as looked up (-1: not there).
    mutable QHash<QString, int> m_guideChannels;
    int m_busyInARow = 0;
    QTimer m_backOff;
    quint64 m_generation = 0;
    quint64 m_useClock = 0;
    qint64 m_sent = 0;
    std::size_t m_bytes = 0;
    QTimer m_minute;
};

} // namespace tavix
