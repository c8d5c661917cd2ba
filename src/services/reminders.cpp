/*
 * Keeps one subscriber's reminders in memory, sorted by start, and mirrors them to a JSON file.
 * Choosing a subscriber or folder loads the file through read(), which leaves the firing to a
 * single-shot timer; toggle() changes the list, saves it and calls check(). check() takes what has
 * started off the front, saves, announces each one and sets the timer for the next start. Since it
 * looks at the front alone, the list has to stay sorted wherever it is changed.
 */
#include "services/reminders.h"

#include "services/damaged_copy.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavix {

namespace {

constexpr int fileVersion = 1;

// Equal starts fall back to streamId, so channels starting together keep one order however they
// were added.
bool byStart(const Reminder &a, const Reminder &b)
{
    return a.start < b.start || (a.start == b.start && a.streamId < b.streamId);
}

// A whole number of seconds, or nothing.
std::optional<qint64> seconds(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The upper bound keeps the conversion exact, as a double holds whole numbers up to 2^53
    // (about 9e15). It also leaves room for check() to turn seconds into milliseconds: 1e15 * 1000
    // still fits a qint64. A value such as 1700000000.5 fails the floor test.
    if (d != std::floor(d) || d < 0 || d > 1e15)
        return std::nullopt;
    return qint64(d);
}

} // namespace

Reminders::Reminders(QObject *parent)
    : QObject(parent), m_folder(defaultFolder()),
      m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // check() sets the timer again for as long as reminders remain, so it must not repeat by
    // itself.
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &Reminders::check);
}

QString Reminders::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/reminders");
}

void Reminders::setFolder(const QString &folder)
{
    m_folder = folder;
    read();
}

void Reminders::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
    // Runs directly, so due() may be emitted before setClock() returns, unlike after
    // setSubscriber().
    check();
}

QString Reminders::filePath(const QString &subscriberKey) const
{
    return m_folder + QLatin1Char('/') + subscriberKey + QStringLiteral(".json");
}

void Reminders::setSubscriber(const QString &subscriberKey)
{
    if (m_subscriber == subscriberKey)
        return;
    m_subscriber = subscriberKey;
    read();
}

bool Reminders::isSet(const QString &streamId, qint64 start) const
{
    for (const Reminder &r : m_reminders)
        if (r.streamId == streamId && r.start == start)
            return true;
    return false;
}

void Reminders::toggle(const QString &streamId, const QString &channelName, const QString &title,
                       qint64 start, qint64 stop)
{
    if (m_subscriber.isEmpty())
        return;
    const auto it = std::find_if(m_reminders.begin(), m_reminders.end(), [&](const Reminder &r) {
        return r.streamId == streamId && r.start == start;
    });
    if (it != m_reminders.end()) {
        m_reminders.erase(it);
    } else {
        // A start equal to the present second counts as begun, matching the comparison in check().
        if (start <= m_clock())
            return;
        const Reminder added{streamId, channelName, title, start, stop};
        // Inserting at the sorted place keeps the earliest start at the front, where check()
        // looks.
        m_reminders.insert(std::upper_bound(m_reminders.begin(), m_reminders.end(), added, byStart),
                           added);
    }
    write();
    emit changed();
    // The front reminder may be a different one now, so the timer has to be set anew.
    check();
}

void Reminders::check()
{
    const qint64 now = m_clock();
    QList<Reminder> fired;
    bool dropped = false;
    // With now at 1000 and starts of 900, 1000 and 1300, the first two are taken and the loop ends
    // at 1300.
    while (!m_reminders.isEmpty() && m_reminders.front().start <= now) {
        // A stop that is not after the start, such as 0, gives no usable end, so that reminder
        // fires however late it is. With now at 1000, a programme from 900 to 950 is dropped,
        // while one from 900 with stop 0 fires.
        const Reminder r = m_reminders.takeFirst();
        // Over before it was seen (closed, asleep): nothing to watch any more.
        if (r.stop > r.start && r.stop <= now)
            dropped = true;
        else
            fired.append(r);
    }
    // Saved and signalled before anything is announced: the fired reminders have already left the
    // list, so a slot of due() that calls toggle() or check() does not meet them again. The loop
    // below runs over a local copy and is not disturbed by such calls.
    if (dropped || !fired.isEmpty()) {
        write();
        emit changed();
    }
    for (const Reminder &r : fired) {
        emit due(r);
        notifyDesktop(r);
    }
    if (m_reminders.isEmpty()) {
        m_next.stop();
        return;
    }
    // Clamped as a qint64 before the cast: a start 30 days away is 2592000000 ms, more than an int
    // holds, and becomes 30000. Waking before the start fires nothing and just sets the timer
    // again.
    const qint64 wait = (m_reminders.front().start - now) * 1000;
    m_next.start(int(std::clamp<qint64>(wait, 0, longestWaitMs)));
}

void Reminders::read()
{
    // Cleared first, so that a logout or an unopenable file ends with an empty list and not with
    // the previous subscriber's reminders.
    m_reminders.clear();
    m_problem.clear();
    if (!m_subscriber.isEmpty()) {
        const QString path = filePath(m_subscriber);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
            file.close();
            const QJsonObject root = doc.object();
            // toInt() gives 0 for a missing version, so a file without one is treated like
            // unparsable JSON, as is one with a version other than fileVersion.
            const bool sound = error.error == QJsonParseError::NoError && doc.isObject() &&
                               root.value(QStringLiteral("version")).toInt() == fileVersion &&
                               root.value(QStringLiteral("reminders")).isArray();
            if (sound) {
                for (const QJsonValue &v : root.value(QStringLiteral("reminders")).toArray()) {
                    const QJsonObject o = v.toObject();
                    const auto start = seconds(o.value(QStringLiteral("start")));
                    const auto stop = seconds(o.value(QStringLiteral("stop")));
                    const QString id = o.value(QStringLiteral("streamId")).toString();
                    // One odd entry is left out; the others stay.
                    if (!start || !stop || id.isEmpty())
                        continue;
                    m_reminders.append({id, o.value(QStringLiteral("channelName")).toString(),
                                        o.value(QStringLiteral("title")).toString(), *start,
                                        *stop});
                }
                // The entries come in the file's order, but check() needs the earliest start in
                // front.
                std::stable_sort(m_reminders.begin(), m_reminders.end(), byStart);
            } else {
                const QString aside = damagedCopyName(path);
                m_problem = QFile::rename(path, aside)
                                ? QStringLiteral("Reminders file damaged; set aside as %1")
                                      .arg(QFileInfo(aside).fileName())
                                : QStringLiteral("Reminders file damaged and could not be set aside");
                qWarning("%s", qPrintable(m_problem));
            }
        }
    }
    // Over while nobody looked: gone at once. What started and still runs is due on the next
    // turn, once whoever shows reminders has heard of this subscriber.
    const qint64 now = m_clock();
    const qsizetype before = m_reminders.size();
    m_reminders.removeIf([now](const Reminder &r) { return r.stop > r.start && r.stop <= now; });
    if (m_reminders.size() != before)
        write();
    emit changed();
    m_next.stop();
    if (!m_reminders.isEmpty())
        m_next.start(0);
}

void Reminders::write()
{
    // Logged out there is no key to name a file by.
    if (m_subscriber.isEmpty())
        return;
    QJsonArray list;
    for (const Reminder &r : m_reminders)
        list.append(QJsonObject{{QStringLiteral("streamId"), r.streamId},
                                {QStringLiteral("channelName"), r.channelName},
                                {QStringLiteral("title"), r.title},
                                {QStringLiteral("start"), double(r.start)},
                                {QStringLiteral("stop"), double(r.stop)}});
    const QJsonObject root{{QStringLiteral("version"), fileVersion},
                           {QStringLiteral("reminders"), list}};
    // The folder may not exist before the first save; if it cannot be made, opening the file below
    // fails and is reported.
    QDir().mkpath(m_folder);
    QSaveFile file(filePath(m_subscriber));
    // Whole or not at all: a failed write leaves the file as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
    {
        m_problem = QStringLiteral("Reminders could not be written");
        qWarning("%s", qPrintable(m_problem));
    }
}

QString Reminders::notificationBody(const QString &channelName)
{
    return tr("Starts now on %1").arg(channelName.toHtmlEscaped());
}

void Reminders::notifyDesktop(const Reminder &reminder) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The order and types are those of the Notify method, hence the casts: uint 0 replaces no
    // earlier notification, the empty list and map mean no actions or hints, and int -1 leaves the
    // display time to the server.
    call << QStringLiteral("TAVIX") << uint(0) << QStringLiteral("tavix-player") << reminder.title
         << notificationBody(reminder.channelName) << QStringList() << QVariantMap() << int(-1);
    // Not awaited: without a notification service the window's own offer is enough.
    QDBusConnection::sessionBus().send(call);
}

} // namespace tavix
