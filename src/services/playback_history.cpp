/*
 * Keeps playback positions in one SQLite table and answers through futures. The public reads and
 * writes hand a lambda to onWorker, which queues it on a pool of one thread; there database opens,
 * checks and, if need be, replaces the file before the lambda gets the connection. Tasks run in
 * the order they were queued, so a read started after a write sees what it stored. Trouble on the
 * worker is thrown, and onWorker turns it into a failed future. Writes also pass through announce,
 * so changed() follows their success.
 */
#include "services/playback_history.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

namespace tavix {

namespace {

enum class Step { Read, Saved, Cleared, Opened };

// Builds the error without throwing it; the caller writes the throw, so control flow stays visible
// there.
StoreError failure(Step step)
{
    switch (step) {
    case Step::Read:
        return StoreError(Errors::tr("The playback history could not be read."));
    case Step::Saved:
        return StoreError(Errors::tr("The playback history could not be saved."));
    case Step::Cleared:
        return StoreError(Errors::tr("The playback history could not be cleared."));
    case Step::Opened:
        break;
    }
    return StoreError(Errors::tr("The playback history could not be opened."));
}

// Throws when SQLite refuses the statement, so callers only bind values and check exec.
QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw failure(Step::Read);
    return query;
}

// Returns false rather than throwing, so the caller picks the failure that fits its own step.
bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql);
}

// Damaged makes database() put the file aside and start a new one; Failed leaves the file
// untouched.
enum class Opened { Sound, Damaged, Failed };

// SQLite's own word that the file is no database of its kind, as against a disk that is full
// or a folder that cannot be written, which are no reason to put the file aside.
bool isDamage(const QSqlError &error)
{
    // The low byte is SQLite's primary code, with detail in the bits above. For example, 267 &
    // 0xff is 11, so that extended code counts as damage too. An error without a number gives 0,
    // which is not damage.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */;
}

Opened failedWith(const QSqlError &error)
{
    return isDamage(error) ? Opened::Damaged : Opened::Failed;
}

// Opens the file as ours: WAL, so a kill in the middle of a write loses at most that write, and
// the one table.
Opened openSound(QSqlDatabase &db)
{
    if (!db.open())
        return failedWith(db.lastError());
    // Opening alone hardly reads the file, so content that is no database tends to show only in
    // this check.
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return failedWith(check.lastError());
    // A sound file answers with the single row "ok"; other rows describe what is broken.
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return Opened::Damaged;
    // Ends the check's read first: the journal mode cannot change while a transaction is open.
    check.finish();
    // The file remembers WAL mode, but synchronous belongs to the connection and is set on each
    // open. CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a column added here
    // would not reach files that already have the table.
    for (const char *statement :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
          "CREATE TABLE IF NOT EXISTS positions (key TEXT PRIMARY KEY NOT NULL, "
          "position REAL NOT NULL, duration REAL NOT NULL, title TEXT NOT NULL, "
          "poster TEXT NOT NULL, container TEXT NOT NULL, watched INTEGER NOT NULL, "
          "updated INTEGER NOT NULL)",
          "CREATE INDEX IF NOT EXISTS positions_by_update ON positions(updated)"}) {
        QSqlQuery query(db);
        if (!query.exec(QLatin1String(statement)))
            return failedWith(query.lastError());
    }
    return Opened::Sound;
}

// A name beside file that no earlier copy has.
QString damagedName(const QString &file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("%1.damaged-%2").arg(file, stamp);
    // A second copy within the same second ends in "-2", a third in "-3".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1.damaged-%2-%3").arg(file, stamp).arg(n);
    return name;
}

// The connection of this thread to the file, opened (and repaired) on first use.
QSqlDatabase database(const QString &connection, const QString &file)
{
    if (QSqlDatabase::contains(connection)) {
        // The false keeps Qt from opening the connection by itself, which would skip the checks in
        // openSound.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen())
            return db;
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw failure(Step::Opened);
    // A connection left closed by an earlier failure is reused, so each later call tries the file
    // again.
    QSqlDatabase db = QSqlDatabase::contains(connection)
                          ? QSqlDatabase::database(connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    const Opened opened = openSound(db);
    if (opened == Opened::Sound)
        return db;
    db.close();
    if (opened == Opened::Failed)
        throw failure(Step::Opened);
    if (QFileInfo::exists(file)) {
        // Kept for whoever wants to look; the history starts again.
        const QString aside = damagedName(file);
        const bool kept = QFile::rename(file, aside);
        // These side files belong to the old database; left here, SQLite could take them for the
        // new one's.
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        if (kept)
            std::fprintf(stderr,
                         "tavix: the playback history was damaged; it is kept as %s and a new one "
                         "is started\n",
                         qPrintable(QFileInfo(aside).fileName()));
        else
            QFile::remove(file);
    }
    // Tried once more only: a second failure of either kind is reported, not repaired again.
    if (openSound(db) != Opened::Sound) {
        db.close();
        throw failure(Step::Opened);
    }
    return db;
}

// The indexes follow the order of columns, and row must already stand on a record.
PlaybackPosition fromRow(const QSqlQuery &row)
{
    PlaybackPosition p;
    p.key = row.value(0).toString();
    p.position = row.value(1).toDouble();
    p.duration = row.value(2).toDouble();
    p.title = row.value(3).toString();
    p.poster = row.value(4).toString();
    p.container = row.value(5).toString();
    p.watched = row.value(6).toBool();
    p.updated = row.value(7).toLongLong();
    return p;
}

// The SELECTs, the INSERT with its bound values, and fromRow all rely on this order; change them
// together.
const QString columns = QStringLiteral(
    "key, position, duration, title, poster, container, watched, updated");

} // namespace

double PlaybackPosition::progress() const
{
    if (watched)
        return 1;
    // Written as a negation so that NaN also counts as unknown.
    if (!(duration > 0))
        return 0;
    return std::clamp(position / duration, 0.0, 1.0);
}

PlaybackHistory *PlaybackHistory::instance()
{
    static PlaybackHistory *history = new PlaybackHistory(defaultFileName());
    return history;
}

QString PlaybackHistory::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/playback-history.sqlite");
}

PlaybackHistory::PlaybackHistory(const QString &fileName, QObject *parent)
    : QObject(parent), m_fileName(fileName),
      m_connectionName(QStringLiteral("tavix-history-%1").arg(quintptr(this), 0, 16)),
      m_worker(std::make_unique<QThreadPool>())
{
    // One thread that stays: a SQLite connection belongs to the thread that opened it.
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
}

// The close is queued behind all pending work and runs on the thread that opened the connection.
// Only after waitForDone is no handle in use, as removeDatabase requires.
PlaybackHistory::~PlaybackHistory()
{
    const QString connection = m_connectionName;
    m_worker->start([connection] {
        if (QSqlDatabase::contains(connection))
            QSqlDatabase::database(connection, false).close();
    });
    m_worker->waitForDone();
    QSqlDatabase::removeDatabase(connection);
}

template <typename F> auto PlaybackHistory::onWorker(F work) const
{
    // A promise of our own rather than QtConcurrent::run: a thread that waits for a future of
    // QtConcurrent may run its task itself, and a connection works only on the thread that
    // opened it.
    using T = decltype(work(std::declval<QSqlDatabase &>()));
    // QPromise can only be moved; sharing it keeps the lambda copyable for the thread pool.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    m_worker->start([promise, connection = m_connectionName, file = m_fileName, work] {
        try {
            QSqlDatabase db = database(connection, file);
            if constexpr (std::is_void_v<T>)
                work(db);
            else
                promise->addResult(work(db));
        } catch (const TavixError &error) {
            failPromise(*promise, error);
            return;
        } catch (...) {
            failPromise(*promise, failure(Step::Read));
            return;
        }
        promise->finish();
    });
    return future;
}

// A failure is dropped here because the caller holds the same future and sees it there.
void PlaybackHistory::announce(const QFuture<void> &write)
{
    deliver(write, this, [this] { emit changed(); }, [](const TavixError &) {});
}

// Whichever rule is met first decides. At 6000 s the share does, from 5700 s on; at 1200 s the
// remaining time does, from 1080 s rather than 1140 s. The two meet at 2400 s. An unknown duration
// never counts as watched.
bool PlaybackHistory::countsAsWatched(double position, double duration)
{
    if (!(duration > 0))
        return false;
    return position >= duration * watchedShare || duration - position <= watchedRemaining;
}

QFuture<std::optional<PlaybackPosition>> PlaybackHistory::position(const QString &key) const
{
    return onWorker([key](QSqlDatabase &db) -> std::optional<PlaybackPosition> {
        QSqlQuery query = prepared(db, QStringLiteral("SELECT %1 FROM positions WHERE key = ?")
                                           .arg(columns));
        query.addBindValue(key);
        if (!query.exec())
            throw failure(Step::Read);
        if (!query.next())
            return std::nullopt;
        return fromRow(query);
    });
}

QFuture<QList<PlaybackPosition>> PlaybackHistory::unfinished(const QString &prefix,
                                                             int limit) const
{
    return onWorker([prefix, limit](QSqlDatabase &db) {
        // substr, not LIKE: an id may hold the pattern's own characters.
        QSqlQuery query = prepared(
            db, QStringLiteral("SELECT %1 FROM positions WHERE watched = 0 AND "
                               "substr(key, 1, length(?)) = ? ORDER BY updated DESC LIMIT ?")
                    .arg(columns));
        // Bound twice, once for each placeholder: the length and the comparison.
        query.addBindValue(prefix);
        query.addBindValue(prefix);
        query.addBindValue(limit);
        if (!query.exec())
            throw failure(Step::Read);
        QList<PlaybackPosition> out;
        while (query.next())
            out.append(fromRow(query));
        return out;
    });
}

QFuture<QHash<QString, PlaybackPosition>>
PlaybackHistory::positions(const QStringList &keys) const
{
    // Runs one prepared statement per key. Keys without a stored place are absent from the result,
    // and a repeated key just overwrites its own entry.
    return onWorker([keys](QSqlDatabase &db) {
        QHash<QString, PlaybackPosition> out;
        QSqlQuery query = prepared(db, QStringLiteral("SELECT %1 FROM positions WHERE key = ?")
                                           .arg(columns));
        for (const QString &key : keys) {
            query.addBindValue(key);
            if (!query.exec())
                throw failure(Step::Read);
            if (query.next())
                out.insert(key, fromRow(query));
            query.finish();
        }
        return out;
    });
}

QFuture<void> PlaybackHistory::record(PlaybackPosition p)
{
    // The negated comparison also turns away NaN. Such a call succeeds without writing or emitting
    // changed().
    if (p.key.isEmpty() || !(p.position >= minimumPosition))
        return readyFuture();
    // Replaces whatever watched value the caller passed in.
    p.watched = countsAsWatched(p.position, p.duration);
    // Later writes of this program always count as later, also within one millisecond.
    m_lastUpdate = std::max(QDateTime::currentMSecsSinceEpoch(), m_lastUpdate + 1);
    // Stays ahead of a clock set back as well: after 5000, a clock at 4000 gives 5001. The counter
    // has no lock, so calls to record belong on one thread.
    p.updated = m_lastUpdate;
    QFuture<void> done = onWorker([p](QSqlDatabase &db) {
        // Upsert and trim share a transaction, so a new place is never stored without the table
        // being cut to capacity.
        if (!db.transaction())
            throw failure(Step::Saved);
        QSqlQuery upsert = prepared(
            db, QStringLiteral("INSERT INTO positions (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                               "ON CONFLICT(key) DO UPDATE SET position = excluded.position, "
                               "duration = excluded.duration, title = excluded.title, "
                               "poster = excluded.poster, container = excluded.container, "
                               "watched = excluded.watched, updated = excluded.updated")
                    .arg(columns));
        // A null QString binds as NULL; the columns hold text, empty at the least.
        const auto text = [](const QString &value) {
            return QVariant(value.isNull() ? QString(QLatin1String("")) : value);
        };
        for (const QVariant &value :
             {text(p.key), QVariant(p.position), QVariant(p.duration), text(p.title),
              text(p.poster), text(p.container), QVariant(p.watched ? 1 : 0),
              QVariant(p.updated)})
            upsert.addBindValue(value);
        // Skips the newest 2000 rows and deletes the rest, so with 2001 rows one goes. SQLite
        // takes OFFSET only after a LIMIT, and -1 means no limit; key settles equal times.
        QSqlQuery trim = prepared(
            db, QStringLiteral("DELETE FROM positions WHERE key IN (SELECT key FROM positions "
                               "ORDER BY updated DESC, key LIMIT -1 OFFSET ?)"));
        trim.addBindValue(capacity);
        if (!upsert.exec() || !trim.exec() || !db.commit()) {
            // The connection outlives this task; a transaction left open after a failed commit
            // would make the next one fail to begin.
            db.rollback();
            throw failure(Step::Saved);
        }
    });
    announce(done);
    return done;
}

// Deleting a key that has no place succeeds too, and changed() is still emitted.
QFuture<void> PlaybackHistory::forget(const QString &key)
{
    QFuture<void> done = onWorker([key](QSqlDatabase &db) {
        QSqlQuery query = prepared(db, QStringLiteral("DELETE FROM positions WHERE key = ?"));
        query.addBindValue(key);
        if (!query.exec())
            throw failure(Step::Saved);
    });
    announce(done);
    return done;
}

// Removes the rows but keeps the file, the table and the open connection, so recording can go on
// at once.
QFuture<void> PlaybackHistory::clear()
{
    QFuture<void> done = onWorker([](QSqlDatabase &db) {
        if (!run(db, QStringLiteral("DELETE FROM positions")))
            throw failure(Step::Cleared);
    });
    announce(done);
    return done;
}

} // namespace tavix
