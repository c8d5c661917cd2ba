/*
 * Keeps one subscriber's list of planned recordings in memory and as JSON texts in the
 * preferences, and announces each one when its start time comes. Choosing a subscriber clears the
 * list and reads the stored one in the background; the timer stays off until that read ends.
 * Changes to the list save it, emit changed and set the timer anew. When the timer fires, entries
 * whose time has come leave the list and go out through due, and the timer is set for what
 * remains.
 */
#include "services/recording_schedule.h"

#include "core/async.h"
#include "services/preference_store.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <limits>

namespace tavix {

namespace {

// Times go through double because JSON numbers are doubles; whole seconds stay exact up to 2^53.
QString encode(const ScheduledRecording &r)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("streamId"), r.streamId},
                                  {QStringLiteral("channel"), r.channelName},
                                  {QStringLiteral("title"), r.title},
                                  {QStringLiteral("start"), double(r.start)},
                                  {QStringLiteral("stop"), double(r.stop)}})
            .toJson(QJsonDocument::Compact));
}

std::optional<ScheduledRecording> decode(const QString &text)
{
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    ScheduledRecording r{o.value(QStringLiteral("streamId")).toString(),
                         o.value(QStringLiteral("channel")).toString(),
                         o.value(QStringLiteral("title")).toString(),
                         qint64(o.value(QStringLiteral("start")).toDouble()),
                         qint64(o.value(QStringLiteral("stop")).toDouble())};
    // Text that is not a JSON object ends up here too: its missing members read as empty texts and
    // 0, so it is rejected like an entry without a duration.
    if (r.streamId.isEmpty() || r.stop <= r.start)
        return std::nullopt;
    return r;
}

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// The longest single wait: the clock may jump (a suspended machine), so it is read again.
constexpr qint64 longestWaitMs = 60 * 1000;

} // namespace

RecordingSchedule::RecordingSchedule(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecordingSchedule::fireDue);
}

void RecordingSchedule::setSubscriber(const QString &subscriberKey)
{
    if (m_subscriber == subscriberKey)
        return;
    m_subscriber = subscriberKey;
    m_items.clear();
    m_loaded = false;
    m_timer.stop();
    // A number rather than the key marks the read: after switching from A to B and back to A, the
    // first read of A would still match by key, but carries an outdated number.
    const int generation = ++m_generation;
    emit changed();
    if (m_subscriber.isEmpty())
        return;
    deliver(
        PreferenceStore().readTextList(storeKey(m_subscriber)), this,
        [this, generation](const std::optional<QStringList> &stored) {
            if (generation != m_generation)
                return;
            QList<ScheduledRecording> kept;
            for (const QString &text : stored.value_or(QStringList()))
                if (const auto r = decode(text); r && r->stop > now())
                    kept.append(*r);
            // Scheduled before the read came back: kept too.
            for (const ScheduledRecording &r : std::as_const(m_items))
                if (!kept.contains(r))
                    kept.append(r);
            m_items = kept;
            m_loaded = true;
            emit changed();
            emit loaded();
            arm();
        },
        [this, generation](const TavixError &) {
            if (generation == m_generation)
                m_loaded = true;
            arm();
        });
}

bool RecordingSchedule::schedule(const QString &streamId, const QString &channelName,
                                 const QString &title, qint64 start, qint64 stop)
{
    // A programme already running is accepted, since only its stop must lie ahead; arm then waits
    // 0 ms for it.
    if (m_subscriber.isEmpty() || streamId.isEmpty() || stop <= start || stop <= now())
        return false;
    if (isScheduled(streamId, start))
        return true;
    m_items.append({streamId, channelName, title, start, stop});
    save();
    emit changed();
    arm();
    return true;
}

bool RecordingSchedule::isScheduled(const QString &streamId, qint64 start) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const ScheduledRecording &r) {
        return r.streamId == streamId && r.start == start;
    });
}

void RecordingSchedule::cancel(const QString &streamId, qint64 start)
{
    const auto removed = m_items.removeIf([&](const ScheduledRecording &r) {
        return r.streamId == streamId && r.start == start;
    });
    if (!removed)
        return;
    save();
    emit changed();
    arm();
}

void RecordingSchedule::save()
{
    QStringList texts;
    for (const ScheduledRecording &r : std::as_const(m_items))
        texts.append(encode(r));
    (void)PreferenceStore().writeTextList(storeKey(m_subscriber), texts);
}

void RecordingSchedule::arm()
{
    m_timer.stop();
    if (!m_loaded || m_items.isEmpty())
        return;
    qint64 first = std::numeric_limits<qint64>::max();
    for (const ScheduledRecording &r : std::as_const(m_items))
        first = std::min(first, r.start);
    // A start 90 s ahead gives 90000, cut to 60000; fireDue then finds nothing due and arms again
    // for the remaining 30 s. A start in the past gives 0. The upper limit also keeps the value
    // within int.
    const qint64 waitMs = std::clamp<qint64>((first - now()) * 1000, 0, longestWaitMs);
    m_timer.start(int(waitMs));
}

void RecordingSchedule::fireDue()
{
    const qint64 t = now();
    QList<ScheduledRecording> started;
    const auto removed = m_items.removeIf([&](const ScheduledRecording &r) {
        if (r.stop <= t)
            return true; // missed while the program was not running
        // With start 100 and stop 200, the entry stays at 99, is announced from 100 to 199 and is
        // dropped unannounced from 200.
        if (r.start > t)
            return false;
        started.append(r);
        return true;
    });
    if (removed) {
        save();
        emit changed();
    }
    // Emitted from a separate list after m_items is updated and saved, so a slot may call schedule
    // or cancel without disturbing this loop.
    for (const ScheduledRecording &r : std::as_const(started))
        emit due(r);
    arm();
}

} // namespace tavix
