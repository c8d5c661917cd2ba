/*
 * Answers what is on now and next for a channel, from the whole guide when that knows the channel
 * and otherwise from short guides fetched one channel at a time. want() replaces the queue, pump()
 * sends from it, and each answer goes through store(), which trims, sorts, dates and counts it
 * before trim() enforces the bounds. Busy answers go to backOff() instead, whose timer calls
 * pump() again. A generation number, raised by clear(), ties each request to the session it was
 * sent for. The guide time offset enters in two ways: short guides are parsed again when it
 * changes, while the whole guide is shifted at each reading.
 */
#include "screens/live_tv/on_air_guide.h"

#include "core/async.h"
#include "screens/live_tv/guide_rules.h"
#include "core/guide_shift.h"
#include "services/app_settings.h"

#include "services/guide_service.h"
#include "services/xtream_api.h"

#include <QDateTime>

#include <algorithm>

namespace tavix {

namespace {

// Until when a guide answers "what is on now": the end of the programme on air, else the start
// of the next one; an answer that knows neither stands a short while.
qint64 expiryOf(const std::vector<Programme> &programmes, qint64 now)
{
    // Relies on the list being sorted by start, as store() leaves it: the first entry that matches
    // either test decides. At 10:05, with 09:00-10:00 and 10:30-11:00 kept, the answer stands
    // until 10:30.
    for (const Programme &p : programmes) {
        if (p.start <= now && now < p.end)
            return p.end;
        if (p.start > now)
            return p.start;
    }
    return now + OnAirGuide::unknownKeptSecs;
}

// The listings worth keeping: keptListings of them from the first not over by now (one whose
// times cannot be read counts as not over), reaching back where fewer follow it.
PanelRecords keptOf(const PanelRecords &listings, qint64 now, const GuideZone &zone)
{
    // Where every listing is over, this is the end of the list, and the window below then holds
    // the last ones.
    const auto notOver = std::find_if(listings.begin(), listings.end(), [&](const PanelRecord &l) {
        const std::optional<ProgrammeSpan> span = programmeSpan(l, zone);
        return !span || span->end > now;
    });
    const qsizetype n = qsizetype(listings.size());
    // Of 30 listings with the fifth (index 4) on air, last is 24 and first 4. With index 25 on
    // air, last is held at 30 and first falls back to 10. Of 8 listings all are kept, since first
    // cannot go below 0.
    const qsizetype last = std::min(n, qsizetype(notOver - listings.begin()) + OnAirGuide::keptListings);
    const qsizetype first = std::max<qsizetype>(0, last - OnAirGuide::keptListings);
    // What the guide rows, programmeSpan and catch-up read.
    return recordsWith(PanelRecords(listings.begin() + first, listings.begin() + last),
                       {"title", "start", "end", "start_timestamp", "stop_timestamp"});
}

} // namespace

OnAirGuide::OnAirGuide(QObject *parent)
    : QObject(parent), m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    m_minute.setSingleShot(true);
    // Coarse: a minute's turn a few hundred milliseconds late is not seen.
    m_minute.setTimerType(Qt::CoarseTimer);
    // Single shot and armed anew at each turn, so the wait is measured from the clock again and
    // small delays do not add up.
    connect(&m_minute, &QTimer::timeout, this, [this] {
        armMinute();
        emit minuteTurned();
    });
    armMinute();
    m_backOff.setSingleShot(true);
    connect(&m_backOff, &QTimer::timeout, this, &OnAirGuide::pump);
    // The programmes move with the offset: each kept guide is read again.
    connect(Settings::instance(), &Settings::guideTimeOffsetChanged, this, [this] {
        // The keys are copied first because store() changes the hash while this loop runs.
        const QStringList ids = m_entries.keys();
        // The listings are copied as well, since store() replaces the entry that holds them. Their
        // raw times are still there to be parsed with the new zone, so nothing is requested. The
        // whole guide needs only the signal, as onAir() applies the offset itself.
        for (const QString &id : ids)
            if (const Entry *kept = find(id))
                store(id, PanelRecords(kept->listings));
        if (m_full)
            emit fullGuideChanged();
    });
}

GuideZone OnAirGuide::zone() const
{
    // Without a context there is no session to ask, and null is passed on.
    return guideZoneOf(m_context ? m_context->session().get() : nullptr);
}

void OnAirGuide::armMinute()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // At 15 seconds past a minute this waits 45050 ms; the extra 50 aims just past the turn and
    // not at its very edge. It reads the system's clock, not the one given to setClock().
    m_minute.start(int(60000 - ms % 60000) + 50);
}

void OnAirGuide::setContext(AreaContext *context)
{
    // The old context and its guide service are let go while m_context still points at them; the
    // pointer is null by itself if the context was destroyed.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    if (m_context && m_context->guide())
        disconnect(m_context->guide(), nullptr, this, nullptr);
    m_context = context;
    clear();
    if (context) {
        connect(context, &AreaContext::sessionChanged, this, &OnAirGuide::clear);
        if (GuideService *guide = context->guide())
            connect(guide, &GuideService::guideChanged, this, &OnAirGuide::takeFullGuide);
    }
    takeFullGuide();
}

void OnAirGuide::clear()
{
    // Requests already sent are not cancelled. Their callbacks compare this number with the one
    // they captured and drop out, so an old session's answer cannot enter the emptied hash.
    ++m_generation;
    m_entries.clear();
    m_bytes = 0;
    m_queue.clear();
    m_inFlight.clear();
    m_backOff.stop();
    m_busyInARow = 0;
}

void OnAirGuide::takeFullGuide()
{
    ProgrammeGuidePtr guide =
        m_context && m_context->guide() ? m_context->guide()->guide() : ProgrammeGuidePtr();
    if (guide == m_full)
        return;
    m_full = std::move(guide);
    // The cached indexes are positions in one particular guide and mean nothing in the next.
    m_guideChannels.clear();
    emit fullGuideChanged();
}

int OnAirGuide::guideChannel(const PanelRecord &channel) const
{
    if (!m_full || channel.isMissing())
        return -1;
    const PanelValue id = channel.member("epg_channel_id");
    if (id.isMissing())
        return -1;
    const QString text = id.textForm();
    if (text.isEmpty())
        return -1;
    // Misses are cached too, as -1, so a channel the guide lacks is searched for once per guide
    // and not at each repaint.
    const auto it = m_guideChannels.constFind(text);
    if (it != m_guideChannels.cend())
        return *it;
    const int index = m_full->channelIndex(text);
    m_guideChannels.insert(text, index);
    return index;
}

OnAirGuide::OnAir OnAirGuide::onAir(const PanelRecord &channel) const
{
    if (channel.isMissing())
        return {};
    // The empty stream id is not read on the second path: a channel with an index there is
    // answered by the whole guide.
    return guideChannel(channel) < 0 ? onAir(streamIdText(channel)) : onAir(channel, QString());
}

OnAirGuide::OnAir OnAirGuide::onAir(const PanelRecord &channel, const QString &streamId) const
{
    const int index = guideChannel(channel);
    if (index < 0)
        return onAir(streamId);
    // The whole guide keeps its own times; the offset moves what they are shown as.
    const int offset = Settings::instance()->guideTimeOffset();
    // Now is moved back by the offset to compare with the guide's own times, and the programmes
    // found are moved forward by it for showing. Both shifts must use the same offset, or the
    // programme on air would not span the present.
    const qint64 t = shiftedGuideTime(now(), -offset);
    auto programme = [this, offset](const GuideEntry *e) -> std::optional<Programme> {
        if (!e)
            return std::nullopt;
        return Programme{shownText(m_full->title(*e)), shiftedGuideTime(e->start, offset),
                         shiftedGuideTime(e->stop(), offset)};
    };
    OnAir out;
    const GuideEntry *on = m_full->onAir(index, t);
    out.now = programme(on);
    // What the rows show next: the one after the programme on air, or the first one to come.
    const GuideEntry *next = m_full->nextAfter(index, on ? on->start : t);
    out.next = programme(next);
    return out;
}

const OnAirGuide::Entry *OnAirGuide::find(const QString &streamId) const
{
    // The pointer leads into the hash, so it must not be held across store() or clear(), which may
    // move or remove the entry.
    const auto it = m_entries.constFind(streamId);
    return it == m_entries.cend() ? nullptr : &*it;
}

OnAirGuide::OnAir OnAirGuide::onAir(const QString &streamId) const
{
    OnAir out;
    const Entry *entry = find(streamId);
    if (!entry)
        return out;
    const qint64 t = now();
    for (const Programme &p : entry->programmes) {
        // The end is exclusive: at 11:00 a programme of 10:00-11:00 is over. Next must start no
        // earlier than the end of the one on air, so overlaps are passed over: at 10:15, with
        // 10:00-11:00, 10:30-11:30 and 11:00-12:00, next is the third.
        if (!out.now && p.start <= t && t < p.end) {
            out.now = p;
        } else if (p.start >= (out.now ? out.now->end : t)) {
            out.next = p;
            break;
        }
    }
    return out;
}

bool OnAirGuide::isFresh(const QString &streamId) const
{
    const Entry *entry = find(streamId);
    return entry && now() < entry->expires;
}

void OnAirGuide::want(const std::vector<PanelRecord> &channels)
{
    QStringList ids;
    ids.reserve(qsizetype(channels.size()));
    for (const PanelRecord &channel : channels)
        if (guideChannel(channel) < 0)
            ids.append(streamIdText(channel));
    want(ids);
}

void OnAirGuide::want(const QStringList &streamIds)
{
    m_queue.clear();
    // One tick per call, so channels wanted together count as equally recent when trim() chooses.
    ++m_useClock;
    QSet<QString> queued;
    for (const QString &id : streamIds) {
        const auto it = m_entries.find(id);
        if (it != m_entries.end())
            it->used = m_useClock;
        // An id in flight is left out because its answer is already coming; the local set drops
        // ids repeated within the list.
        if (!isFresh(id) && !m_inFlight.contains(id) && !queued.contains(id)) {
            queued.insert(id);
            m_queue.append(id);
        }
    }
    pump();
}

void OnAirGuide::pump()
{
    // The queue is kept while nothing may be sent; the end of a back-off comes back here.
    if (!m_context || !m_context->ready() || m_backOff.isActive())
        return;
    while (m_inFlight.size() < maxInFlight && !m_queue.isEmpty()) {
        const QString id = m_queue.takeFirst();
        m_inFlight.insert(id);
        ++m_sent;
        const quint64 generation = m_generation;
        auto done = [this, id, generation](const PanelRecords &listings) {
            // Checked before m_inFlight is touched: the same id may have been asked for again in
            // the new session, and that request's mark must stay.
            if (generation != m_generation)
                return;
            m_inFlight.remove(id);
            m_busyInARow = 0;
            store(id, listings);
            pump();
        };
        deliver(m_context->api()->shortEpg(m_context->session()->credentials(), id), this, done,
                [this, id, generation, done](const TavixError &error) {
                    const auto *status = dynamic_cast<const HttpStatusError *>(&error);
                    // Other failures are stored as an empty guide, which expiryOf() lets stand for
                    // unknownKeptSecs.
                    if (!status || (status->status() != 429 && status->status() != 503))
                        return done({});
                    if (generation != m_generation)
                        return;
                    m_inFlight.remove(id);
                    backOff(id, status->retryAfterSecs());
                });
    }
}

void OnAirGuide::backOff(const QString &streamId, std::optional<qint64> retryAfterSecs)
{
    // Asked again first once the panel will listen.
    if (!m_queue.contains(streamId))
        m_queue.prepend(streamId);
    // The others sent with it come back busy too: one back-off for them all.
    if (m_backOff.isActive())
        return;
    // Gives 5, 10, 20, 40 and 80 seconds, then 160 cut to 120. Bounding the shift at 5 keeps a
    // long run of busy answers from overflowing it.
    qint64 wait = firstBackOffSecs << std::min(m_busyInARow, 5);
    wait = std::min(wait, longestBackOffSecs);
    ++m_busyInARow;
    // A panel's own word counts, within reason: a day is not waited out by a list on screen.
    if (retryAfterSecs)
        wait = std::clamp<qint64>(*retryAfterSecs, 1, 3600);
    m_backOff.start(std::chrono::seconds(wait));
}

void OnAirGuide::store(const QString &streamId, const PanelRecords &listings)
{
    Entry entry;
    const GuideZone zone = this->zone();
    entry.listings = keptOf(listings, now(), zone);
    // A listing whose times cannot be read stays in listings but gets no programme, so the two
    // lists may differ in length.
    for (const PanelRecord &listing : entry.listings)
        if (const std::optional<ProgrammeSpan> span = programmeSpan(listing, zone))
            entry.programmes.push_back(
                {shownText(decodeGuideText(listing.member("title"))), span->start, span->end});
    std::stable_sort(entry.programmes.begin(), entry.programmes.end(),
                     [](const Programme &a, const Programme &b) { return a.start < b.start; });
    entry.expires = expiryOf(entry.programmes, now());
    entry.used = m_useClock;
    // The document is counted once, through the first listing, because the kept records share it.
    entry.bytes = sizeof(Entry) + std::size_t(streamId.size()) * sizeof(QChar) +
                  (entry.listings.empty() ? 0 : entry.listings.front().documentBytes()) +
                  entry.listings.size() * sizeof(PanelRecord);
    for (const Programme &p : entry.programmes)
        entry.bytes += sizeof(Programme) + std::size_t(p.title.size()) * sizeof(QChar);
    // The replaced entry's bytes come off before the insert overwrites it, or m_bytes would drift
    // upwards with each refresh.
    if (const Entry *before = find(streamId))
        m_bytes -= before->bytes;
    m_bytes += entry.bytes;
    m_entries.insert(streamId, std::move(entry));
    trim(streamId);
    emit updated(streamId);
}

void OnAirGuide::trim(const QString &keep)
{
    // With 301 entries the goal is 225. A bound that was not passed keeps its full value as goal,
    // so it forces nothing out by itself.
    const bool tooMany = m_entries.size() > capacity;
    const bool tooBig = m_bytes > maxBytes;
    if (!tooMany && !tooBig)
        return;
    // Down to three quarters of the bound passed, so this runs once per many answers.
    const qsizetype countGoal = tooMany ? capacity * 3 / 4 : capacity;
    const std::size_t bytesGoal = tooBig ? maxBytes / 4 * 3 : maxBytes;
    std::vector<std::pair<quint64, QString>> uses;
    uses.reserve(size_t(m_entries.size()));
    // The guide just stored is not a candidate, so those told by updated() still find it.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it.key() != keep)
            uses.emplace_back(it->used, it.key());
    std::sort(uses.begin(), uses.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[used, id] : uses) {
        if (m_entries.size() <= countGoal && m_bytes <= bytesGoal)
            break;
        const auto it = m_entries.find(id);
        m_bytes -= it->bytes;
        m_entries.erase(it);
    }
}

} // namespace tavix
