#include "services/playback_history.h"

#include "services/damaged_copy.h"

#include <QCoreApplication>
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

// A statement that cannot even be prepared fails the call as the step it belongs to.
QSqlQuery prepared(const QSqlDatabase &db, const QString &sql, Step step)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw failure(step);
    return query;
}

// Rolled back unless committed. A statement that fails halfway must not leave the connection
// inside the transaction: every later write would fail to begin its own, and whatever ran in it
// meanwhile (a clear) would be undone when the connection closes.
class Transaction
{
public:
    Transaction(QSqlDatabase &db, Step step) : m_db(db), m_step(step)
    {
        if (!m_db.transaction())
            throw failure(step);
    }
    ~Transaction()
    {
        if (!m_committed)
            m_db.rollback();
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        if (!m_db.commit())
            throw failure(m_step);
        m_committed = true;
    }

private:
    QSqlDatabase &m_db;
    Step m_step;
    bool m_committed = false;
};

// Returns false rather than throwing, so the caller picks the failure that fits its own step.
bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql);
}

enum class Opened { Sound, Damaged, Failed, Newer };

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

// What brings a file of version v to v + 1, at index v. Version 0 is every file written before
// the schema had a version: it already holds this table, which IF NOT EXISTS keeps as it is.
const std::vector<std::vector<const char *>> migrations{
    {"CREATE TABLE IF NOT EXISTS positions (key TEXT PRIMARY KEY NOT NULL, "
     "position REAL NOT NULL, duration REAL NOT NULL, title TEXT NOT NULL, "
     "poster TEXT NOT NULL, container TEXT NOT NULL, watched INTEGER NOT NULL, "
     "updated INTEGER NOT NULL)",
     "CREATE INDEX IF NOT EXISTS positions_by_update ON positions(updated)"},
    // Places belong to a subscriber. The places of before stand under no one ('') until the
    // first subscriber to log in takes them (setSubscriber). SQLite cannot change a primary
    // key in place, so the table is made anew beside the old one and takes its rows.
    {"CREATE TABLE positions_v2 (subscriber TEXT NOT NULL, key TEXT NOT NULL, "
     "position REAL NOT NULL, duration REAL NOT NULL, title TEXT NOT NULL, "
     "poster TEXT NOT NULL, container TEXT NOT NULL, watched INTEGER NOT NULL, "
     "updated INTEGER NOT NULL, category TEXT NOT NULL DEFAULT '', "
     "PRIMARY KEY (subscriber, key))",
     "INSERT INTO positions_v2 SELECT '', key, position, duration, title, poster, container, "
     "watched, updated, '' FROM positions",
     "DROP TABLE positions",
     "ALTER TABLE positions_v2 RENAME TO positions",
     "CREATE INDEX positions_by_update ON positions(subscriber, updated)"},
};

// Brings the schema to ours in one transaction, so a kill halfway leaves the old version whole.
Opened migrate(QSqlDatabase &db)
{
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return failedWith(version.lastError());
    const int found = version.value(0).toInt();
    version.finish();
    if (found == PlaybackHistory::schemaVersion)
        return Opened::Sound;
    if (found > PlaybackHistory::schemaVersion || found < 0)
        return Opened::Newer;
    if (!db.transaction())
        return failedWith(db.lastError());
    const auto fail = [&db](const QSqlError &error) {
        db.rollback();
        return failedWith(error);
    };
    for (std::size_t step = std::size_t(found); step < migrations.size(); ++step) {
        for (const char *statement : migrations[step]) {
            QSqlQuery query(db);
            if (!query.exec(QLatin1String(statement)))
                return fail(query.lastError());
        }
    }
    QSqlQuery mark(db);
    if (!mark.exec(QStringLiteral("PRAGMA user_version = %1").arg(PlaybackHistory::schemaVersion)))
        return fail(mark.lastError());
    if (!db.commit())
        return fail(db.lastError());
    return Opened::Sound;
}

// Opens the file as ours: WAL, so a kill in the middle of a write loses at most that write, and
// the schema of this version.
Opened openSound(QSqlDatabase &db)
{
    if (!db.open())
        return failedWith(db.lastError());
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return failedWith(check.lastError());
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return Opened::Damaged;
    check.finish();
    for (const char *statement : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        QSqlQuery query(db);
        if (!query.exec(QLatin1String(statement)))
            return failedWith(query.lastError());
    }
    return migrate(db);
}

// A file that is there and plainly no database of SQLite's: its header is cut short or wrong.
bool headerDamaged(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false; // none yet, or one SQLite will fail to open in its own words
    const QByteArray header = in.read(100);
    return !header.isEmpty() &&
           (header.size() < 100 || !header.startsWith(QByteArrayView("SQLite format 3\0", 16)));
}

// Moves a damaged file aside with its write-ahead log and shared index: the log may hold the
// latest writes, and a log left behind would be read into the new file. What cannot be moved
// goes, or the new history could never start.
void setAside(const QString &file)
{
    const QString aside = damagedCopyName(file);
    bool kept = false;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(file + suffix))
            continue;
        if (QFile::rename(file + suffix, aside + suffix))
            kept = kept || suffix.isEmpty();
        else
            QFile::remove(file + suffix);
    }
    if (kept)
        std::fprintf(stderr,
                     "tavix: the playback history was damaged; it is kept as %s and a new one "
                     "is started\n",
                     qPrintable(QFileInfo(aside).fileName()));
}

// The connection of this thread to the file, opened (and repaired) on first use.
QSqlDatabase database(const QString &connection, const QString &file)
{
    if (QSqlDatabase::contains(connection)) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen())
            return db;
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw failure(Step::Opened);
    QSqlDatabase db = QSqlDatabase::contains(connection)
                          ? QSqlDatabase::database(connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    // SQLite deletes the log and index beside a file it cannot read once it lets go of it: a
    // file that is plainly no database goes aside with them before SQLite sees it.
    const Opened opened = headerDamaged(file) ? Opened::Damaged : openSound(db);
    if (opened == Opened::Sound)
        return db;
    db.close();
    if (opened == Opened::Newer) {
        // A later version of the program wrote it: sound, only not ours to change.
        static const bool said = [] {
            std::fprintf(stderr, "tavix: the playback history was written by a newer version "
                                 "of the program and is left as it is\n");
            return true;
        }();
        Q_UNUSED(said);
    }
    if (opened != Opened::Damaged)
        throw failure(Step::Opened);
    // Kept for whoever wants to look; the history starts again.
    setAside(file);
    if (openSound(db) != Opened::Sound) {
        db.close();
        throw failure(Step::Opened);
    }
    return db;
}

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
    p.category = row.value(8).toString();
    return p;
}

const QString columns = QStringLiteral(
    "key, position, duration, title, poster, container, watched, updated, category");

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
    static PlaybackHistory *history = [] {
        auto *made = new PlaybackHistory(defaultFileName());
        // The program's history lives as long as the process, and the last place is written as
        // a player screen goes with the window: the application's end waits for it, a while.
        qAddPostRoutine([] { PlaybackHistory::instance()->waitForWrites(exitWaitMs); });
        return made;
    }();
    return history;
}

bool PlaybackHistory::waitForWrites(int ms)
{
    return m_worker->waitForDone(ms);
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

template <typename F> auto PlaybackHistory::onWorker(F work, const StoreError &otherwise) const
{
    // A promise of our own rather than QtConcurrent::run: a thread that waits for a future of
    // QtConcurrent may run its task itself, and a connection works only on the thread that
    // opened it.
    using T = decltype(work(std::declval<QSqlDatabase &>()));
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    m_worker->start([promise, connection = m_connectionName, file = m_fileName, work, otherwise] {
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
            failPromise(*promise, otherwise);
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
    return onWorker([key, subscriber = m_subscriber](QSqlDatabase &db) -> std::optional<PlaybackPosition> {
        QSqlQuery query = prepared(
            db, QStringLiteral("SELECT %1 FROM positions WHERE subscriber = ? AND key = ?")
                    .arg(columns), Step::Read);
        query.addBindValue(subscriber);
        query.addBindValue(key);
        if (!query.exec())
            throw failure(Step::Read);
        if (!query.next())
            return std::nullopt;
        return fromRow(query);
    }, failure(Step::Read));
}

QFuture<QList<PlaybackPosition>> PlaybackHistory::unfinished(const QString &prefix,
                                                             int limit) const
{
    return onWorker([prefix, limit, subscriber = m_subscriber](QSqlDatabase &db) {
        // substr, not LIKE: an id may hold the pattern's own characters.
        QSqlQuery query = prepared(
            db, QStringLiteral("SELECT %1 FROM positions WHERE subscriber = ? AND watched = 0 AND "
                               "substr(key, 1, length(?)) = ? ORDER BY updated DESC LIMIT ?")
                    .arg(columns),
            Step::Read);
        query.addBindValue(subscriber);
        query.addBindValue(prefix);
        query.addBindValue(prefix);
        query.addBindValue(limit);
        if (!query.exec())
            throw failure(Step::Read);
        QList<PlaybackPosition> out;
        while (query.next())
            out.append(fromRow(query));
        return out;
    }, failure(Step::Read));
}

QFuture<QHash<QString, PlaybackPosition>>
PlaybackHistory::positions(const QStringList &keys) const
{
    return onWorker([keys, subscriber = m_subscriber](QSqlDatabase &db) {
        QHash<QString, PlaybackPosition> out;
        QSqlQuery query = prepared(
            db, QStringLiteral("SELECT %1 FROM positions WHERE subscriber = ? AND key = ?")
                    .arg(columns), Step::Read);
        for (const QString &key : keys) {
            query.addBindValue(subscriber);
            query.addBindValue(key);
            if (!query.exec())
                throw failure(Step::Read);
            if (query.next())
                out.insert(key, fromRow(query));
            query.finish();
        }
        return out;
    }, failure(Step::Read));
}

QFuture<void> PlaybackHistory::record(PlaybackPosition p)
{
    if (p.key.isEmpty() || !(p.position >= minimumPosition))
        return readyFuture();
    p.watched = countsAsWatched(p.position, p.duration);
    // Later writes of this program always count as later, also within one millisecond.
    m_lastUpdate = std::max(QDateTime::currentMSecsSinceEpoch(), m_lastUpdate + 1);
    p.updated = m_lastUpdate;
    QFuture<void> done = onWorker([p, subscriber = m_subscriber](QSqlDatabase &db) {
        Transaction transaction(db, Step::Saved);
        QSqlQuery upsert = prepared(
            db, QStringLiteral("INSERT INTO positions (subscriber, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                               "ON CONFLICT(subscriber, key) DO UPDATE SET position = excluded.position, "
                               "duration = excluded.duration, title = excluded.title, "
                               "poster = excluded.poster, container = excluded.container, "
                               "watched = excluded.watched, updated = excluded.updated, "
                               "category = excluded.category")
                    .arg(columns),
            Step::Saved);
        // A null QString binds as NULL; the columns hold text, empty at the least.
        const auto text = [](const QString &value) {
            return QVariant(value.isNull() ? QString(QLatin1String("")) : value);
        };
        for (const QVariant &value :
             {text(subscriber), text(p.key), QVariant(p.position), QVariant(p.duration), text(p.title),
              text(p.poster), text(p.container), QVariant(p.watched ? 1 : 0),
              QVariant(p.updated), text(p.category)})
            upsert.addBindValue(value);
        QSqlQuery trim = prepared(
            db, QStringLiteral("DELETE FROM positions WHERE subscriber = ? AND key IN (SELECT key "
                               "FROM positions WHERE subscriber = ? ORDER BY updated DESC, key "
                               "LIMIT -1 OFFSET ?)"),
            Step::Saved);
        trim.addBindValue(text(subscriber));
        trim.addBindValue(text(subscriber));
        trim.addBindValue(capacity);
        if (!upsert.exec() || !trim.exec())
            throw failure(Step::Saved);
        transaction.commit();
    }, failure(Step::Saved));
    announce(done);
    return done;
}

QFuture<QList<PlaybackPosition>> PlaybackHistory::all() const
{
    return onWorker([subscriber = m_subscriber](QSqlDatabase &db) {
        QSqlQuery query = prepared(
            db, QStringLiteral("SELECT %1 FROM positions WHERE subscriber = ? ORDER BY updated DESC")
                    .arg(columns), Step::Read);
        query.addBindValue(subscriber);
        if (!query.exec())
            throw failure(Step::Read);
        QList<PlaybackPosition> out;
        while (query.next())
            out.append(fromRow(query));
        return out;
    }, failure(Step::Read));
}

QFuture<int> PlaybackHistory::merge(const QList<PlaybackPosition> &places)
{
    QList<PlaybackPosition> valid;
    for (const PlaybackPosition &p : places)
        if (!p.key.isEmpty() && p.position >= minimumPosition)
            valid.append(p);
    auto done = onWorker([valid, subscriber = m_subscriber](QSqlDatabase &db) {
        Transaction transaction(db, Step::Saved);
        // The newer place wins: a kept one of the same time or later stays as it is.
        QSqlQuery upsert = prepared(
            db, QStringLiteral("INSERT INTO positions (subscriber, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                               "ON CONFLICT(subscriber, key) DO UPDATE SET position = excluded.position, "
                               "duration = excluded.duration, title = excluded.title, "
                               "poster = excluded.poster, container = excluded.container, "
                               "watched = excluded.watched, updated = excluded.updated, "
                               "category = excluded.category WHERE excluded.updated > positions.updated")
                    .arg(columns),
            Step::Saved);
        const auto text = [](const QString &value) {
            return QVariant(value.isNull() ? QString(QLatin1String("")) : value);
        };
        int taken = 0;
        for (const PlaybackPosition &p : valid) {
            for (const QVariant &value :
                 {text(subscriber), text(p.key), QVariant(p.position), QVariant(p.duration),
                  text(p.title), text(p.poster), text(p.container), QVariant(p.watched ? 1 : 0),
                  QVariant(p.updated), text(p.category)})
                upsert.addBindValue(value);
            if (!upsert.exec())
                throw failure(Step::Saved);
            taken += upsert.numRowsAffected() > 0 ? 1 : 0;
            upsert.finish();
        }
        QSqlQuery trim = prepared(
            db, QStringLiteral("DELETE FROM positions WHERE subscriber = ? AND key IN (SELECT key "
                               "FROM positions WHERE subscriber = ? ORDER BY updated DESC, key "
                               "LIMIT -1 OFFSET ?)"),
            Step::Saved);
        trim.addBindValue(text(subscriber));
        trim.addBindValue(text(subscriber));
        trim.addBindValue(capacity);
        if (!trim.exec())
            throw failure(Step::Saved);
        transaction.commit();
        return taken;
    }, failure(Step::Saved));
    deliver(done, this, [this](int) { emit changed(); }, [](const TavixError &) {});
    return done;
}

QFuture<void> PlaybackHistory::forget(const QString &key)
{
    QFuture<void> done = onWorker([key, subscriber = m_subscriber](QSqlDatabase &db) {
        QSqlQuery query = prepared(
            db, QStringLiteral("DELETE FROM positions WHERE subscriber = ? AND key = ?"), Step::Saved);
        query.addBindValue(subscriber);
        query.addBindValue(key);
        if (!query.exec())
            throw failure(Step::Saved);
    }, failure(Step::Saved));
    announce(done);
    return done;
}

QFuture<void> PlaybackHistory::setSubscriber(const QString &subscriber)
{
    if (subscriber == m_subscriber)
        return readyFuture();
    m_subscriber = subscriber.isNull() ? QString(QLatin1String("")) : subscriber;
    if (subscriber.isEmpty())
        return readyFuture();
    // The places of before go to the first subscriber after them, once: taken, they are no
    // one's any more. Where this subscriber already has a place for the same item, theirs stays.
    // The one worker runs this before any call made after it.
    QFuture<void> done = onWorker([subscriber](QSqlDatabase &db) {
        Transaction transaction(db, Step::Saved);
        for (const QString &sql :
             {QStringLiteral("UPDATE OR IGNORE positions SET subscriber = ? WHERE subscriber = ''"),
              QStringLiteral("DELETE FROM positions WHERE subscriber = ''")}) {
            QSqlQuery query = prepared(db, sql, Step::Saved);
            if (sql.contains(QLatin1Char('?')))
                query.addBindValue(subscriber);
            if (!query.exec())
                throw failure(Step::Saved);
        }
        transaction.commit();
    }, failure(Step::Saved));
    announce(done);
    return done;
}

QFuture<void> PlaybackHistory::clear()
{
    QFuture<void> done = onWorker([](QSqlDatabase &db) {
        if (!run(db, QStringLiteral("DELETE FROM positions")))
            throw failure(Step::Cleared);
    }, failure(Step::Cleared));
    announce(done);
    return done;
}

} // namespace tavix
