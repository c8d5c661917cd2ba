#pragma once

#include "core/async.h"
#include "services/history_item.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QThreadPool;

namespace tavix {

// Where a film or an episode was left: one per item key ("movie:<id>", "episode:<id>").
struct PlaybackPosition
{
    QString key;
    double position = 0; // seconds
    double duration = 0; // seconds; 0 when unknown
    QString title;
    QString poster;      // the poster's address as the panel gave it; may be empty
    QString container;   // the file's container, to open the item again without its record
    bool watched = false;
    qint64 updated = 0;  // milliseconds since the epoch
    QString category{};  // see HistoryItem::category

    // How much has been seen, 0 to 1 (0 while the length is unknown).
    double progress() const;
    bool operator==(const PlaybackPosition &) const = default;
};

// The places where the user left films and episodes, kept in a small SQLite database in the
// user's data folder, so that they survive the program, logouts and kills. Every call runs on
// one worker thread of its own and answers through its future; a write that fails (a full
// disk, a folder that cannot be written) fails its future with StoreError and loses nothing
// already stored. A file that is not a sound database is kept aside as
// "<file>.damaged-<date>-<time>" (with its -wal and -shm beside) and a new one is started. A file
// of an older schema is brought up to this one; one of a newer program is left alone and the
// calls fail.
class PlaybackHistory : public QObject
{
    Q_OBJECT
public:
    // Positions in the first half minute are not worth keeping, and an item seen to its last
    // 5 % (or its last two minutes) counts as watched.
    static constexpr double minimumPosition = 30;
    static constexpr double watchedShare = 0.95;
    static constexpr double watchedRemaining = 120;
    // Items kept; the least recently played go first.
    static constexpr int capacity = 2000;
    // The schema's version, in the file's user_version; older files are brought up to it.
    static constexpr int schemaVersion = 2;
    // How long the end of the program waits for the program's history to finish its writes.
    static constexpr int exitWaitMs = 3000;

    // The program's history, in the user's data folder.
    static PlaybackHistory *instance();
    static QString defaultFileName();

    explicit PlaybackHistory(const QString &fileName, QObject *parent = nullptr);
    ~PlaybackHistory() override;

    const QString &fileName() const { return m_fileName; }
    // Waits up to ms for every call made so far to finish; false if some are still running.
    bool waitForWrites(int ms);

    static bool countsAsWatched(double position, double duration);
    // Item keys: "movie:<id>" and "episode:<id>"; the prefixes also select a kind.
    static QString moviePrefix() { return QStringLiteral("movie:"); }
    static QString episodePrefix() { return QStringLiteral("episode:"); }
    static QString movieKey(const QString &id) { return moviePrefix() + id; }
    static QString episodeKey(const QString &id) { return episodePrefix() + id; }
    // The id in a key of that kind; nothing for a key of another kind.
    static std::optional<QString> movieIdOf(const QString &key) { return idAfter(moviePrefix(), key); }
    static std::optional<QString> episodeIdOf(const QString &key) { return idAfter(episodePrefix(), key); }

    // The place kept for key; nothing when none is.
    QFuture<std::optional<PlaybackPosition>> position(const QString &key) const;
    // Items started and not yet watched whose key begins with prefix, the latest first.
    QFuture<QList<PlaybackPosition>> unfinished(const QString &prefix, int limit = 50) const;
    // The places kept for any of keys, by key.
    QFuture<QHash<QString, PlaybackPosition>> positions(const QStringList &keys) const;

    // Keeps where the item is now (nothing happens before minimumPosition); the watched mark
    // follows the rule above and the time of the update is now. changed() follows a write.
    QFuture<void> record(PlaybackPosition position);
    // Every place of the subscriber, the latest first.
    QFuture<QList<PlaybackPosition>> all() const;
    // Takes each of places (with its own time of update) where none is kept for its key or the
    // kept one is older; completes with how many were taken. Invalid ones (no key, a position
    // before minimumPosition) are left out. changed() follows.
    QFuture<int> merge(const QList<PlaybackPosition> &places);
    // Drops the place kept for key (the user started the item over).
    QFuture<void> forget(const QString &key);
    // Every place of the whole file, whoever it belongs to (the local cache is cleared).
    QFuture<void> clear();

    // Whose places the calls after this read and write (TavixCredentials::subscriberKey()).
    // The first subscriber set takes the places kept before places had an owner. Without one,
    // the calls work on those places of before.
    QFuture<void> setSubscriber(const QString &subscriber);
    const QString &subscriber() const { return m_subscriber; }

signals:
    // The kept places changed (a write or clear of this object finished).
    void changed();

private:
    static std::optional<QString> idAfter(const QString &prefix, const QString &key)
    {
        if (!key.startsWith(prefix))
            return std::nullopt;
        return key.mid(prefix.size());
    }

    // Runs work on the worker; a failure other than ours fails the call with otherwise.
    template <typename F> auto onWorker(F work, const StoreError &otherwise) const;
    void announce(const QFuture<void> &write);

    QString m_fileName;
    QString m_connectionName;
    QString m_subscriber{QLatin1String("")}; // never null: a null QString binds as NULL
    qint64 m_lastUpdate = 0;
    std::unique_ptr<QThreadPool> m_worker;
};

} // namespace tavix
