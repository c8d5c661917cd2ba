#include "services/preference_store.h"

#include "await.h"
#include "full_disk.h"
#include "temporary_config.h"

#include "services/app_settings.h"
#include "services/damaged_copy.h"
#include "services/favorite_store.h"
#include "services/translation.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>


using namespace tavix;
using namespace tavix::test;

namespace {

// What a read gave, as one comparable text: "nothing", "error", or the value.
template <typename T> QString outcome(QFuture<std::optional<T>> future)
{
    try {
        const std::optional<T> value = await(future);
        if (!value)
            return QStringLiteral("nothing");
        if constexpr (std::is_same_v<T, bool>)
            return *value ? QStringLiteral("true") : QStringLiteral("false");
        else if constexpr (std::is_same_v<T, QString>)
            return QStringLiteral("text:") + *value;
        else
            return QStringLiteral("list:[") + value->join(QLatin1Char('|')) + QLatin1Char(']');
    } catch (const StoreError &) {
        return QStringLiteral("error");
    }
}

enum class Breakage { Unreachable, ReadOnly, DiskFull };

} // namespace

Q_DECLARE_METATYPE(Breakage)

class TestPreferenceStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    PreferenceStore store;

private slots:
    void init() { config = std::make_unique<TemporaryConfig>(); }
    void cleanup() { config.reset(); }

    void valuesSurviveALaterRun_data()
    {
        QTest::addColumn<QVariant>("value");

        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("non-ASCII text") << QVariant(QStringLiteral("TAVIX IPTV račun ž"));
        QTest::newRow("text with a comma") << QVariant(QStringLiteral("a, b"));
        QTest::newRow("text like a type marker") << QVariant(QStringLiteral("@Invalid()"));
        QTest::newRow("text with INI syntax") << QVariant(QStringLiteral("x=1;#[y]\n\"z\""));
        QTest::newRow("empty list") << QVariant(QStringList{});
        QTest::newRow("list of one") << QVariant(QStringList{"live:1"});
        QTest::newRow("list of two") << QVariant(QStringList{"live:1", "movie:2"});
        QTest::newRow("list items with commas") << QVariant(QStringList{"a, b", "c"});
    }

    // In this run and, read back from disk, in the next: INI has no types, so lists of one and
    // of none are the cases that go wrong.
    void valuesSurviveALaterRun()
    {
        QFETCH(QVariant, value);
        const QString key = QStringLiteral("tavix.value");
        const auto readBack = [&] {
            switch (value.typeId()) {
            case QMetaType::Bool:
                return QVariant(await(store.readBool(key)).value());
            case QMetaType::QString:
                return QVariant(await(store.readText(key)).value());
            default:
                return QVariant(await(store.readTextList(key)).value());
            }
        };

        switch (value.typeId()) {
        case QMetaType::Bool:
            await(store.writeBool(key, value.toBool()));
            break;
        case QMetaType::QString:
            await(store.writeText(key, value.toString()));
            break;
        default:
            await(store.writeTextList(key, value.toStringList()));
        }
        QCOMPARE(readBack(), value);
        config->startLaterRun();
        QCOMPARE(readBack(), value);
    }

    void storedValuesReadByType_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("asBool");
        QTest::addColumn<QString>("asText");
        QTest::addColumn<QString>("asList");

        QTest::newRow("absent") << QByteArray() << "nothing" << "nothing" << "nothing";
        QTest::newRow("true") << QByteArray("k=true") << "true" << "text:true" << "list:[true]";
        QTest::newRow("false") << QByteArray("k=false") << "false" << "text:false"
                               << "list:[false]";
        QTest::newRow("another word is no boolean")
            << QByteArray("k=yes") << "error" << "text:yes" << "list:[yes]";
        QTest::newRow("a list is neither boolean nor text")
            << QByteArray("k=a, b") << "error" << "error" << "list:[a|b]";
        QTest::newRow("quoted comma is one text")
            << QByteArray("k=\"a, b\"") << "error" << "text:a, b" << "list:[a, b]";
        QTest::newRow("empty list") << QByteArray("k=@Invalid()") << "error" << "error"
                                    << "list:[]";
        QTest::newRow("bytes") << QByteArray("k=@ByteArray(live:1)") << "error" << "error"
                               << "error";
        QTest::newRow("a number") << QByteArray("k=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)")
                                  << "error" << "error" << "error";
        QTest::newRow("UTF-8 text") << QByteArray("k=TV u\xc5\xbeivo") << "error"
                                    << QStringLiteral("text:TV uživo")
                                    << QStringLiteral("list:[TV uživo]");
    }

    void storedValuesReadByType()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, asBool);
        QFETCH(QString, asText);
        QFETCH(QString, asList);

        config->writeRaw("[General]\n" + line + "\n");
        QCOMPARE(outcome(store.readBool("k")), asBool);
        QCOMPARE(outcome(store.readText("k")), asText);
        QCOMPARE(outcome(store.readTextList("k")), asList);
    }

    // A damaged file gives what can be read from it and does not block the store: the next
    // write replaces it with a sound one.
    void aDamagedFileDoesNotBlockTheStore()
    {
        config->writeRaw("[General\nk=true\n=\n[\n");
        QVERIFY(!failureOf(store.readText("tavix.language")));
        await(store.writeText("tavix.language", "de"));
        config->startLaterRun();
        QCOMPARE(outcome(store.readText("tavix.language")), "text:de");
    }

    // A damaged file: what can be read stays readable, one line names the damage and a copy
    // of the file as it was is kept beside it before anything is written over it. Values of
    // ours of the wrong kind go, so their readers meet none instead of an error.
    void damagedFileIsKeptAsideAndReadAsFarAsItCanBe_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("damage"); // a piece of the line; empty: not damaged
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("favorites");
        QTest::addColumn<QString>("clock");

        const QByteArray sound = "[General]\ntavix.language=de\ntavix.clock=false\n"
                                 "tavix.favorites=live:1, movie:2\n";
        const QString both = QStringLiteral("list:[live:1|movie:2]");
        QTest::newRow("sound")
            << sound << "" << "text:de" << both << "false";
        QTest::newRow("cut short")
            << sound.left(sound.size() - 4) << "cut short" << "text:de" << "list:[live:1|movi]"
            << "false";
        QTest::newRow("binary garbage after the values")
            << sound + QByteArray("\x00\x9c\x01\xffPK\x03\x04\n", 9) << "binary data" << "text:de"
            << both << "false";
        QTest::newRow("invalid UTF-8")
            << QByteArray("[General]\ntavix.clock=false\ntavix.language=d\xff\xfe\n")
            << "not UTF-8" << "text:d\ufffd\ufffd" << "nothing" << "false";
        QTest::newRow("wrong kinds of values")
            << QByteArray("[General]\ntavix.clock=maybe\ntavix.language=de, en\n"
                          "tavix.favorites=@ByteArray(live:1)\ntavix.resume=true\n")
            << "wrong kind under tavix.clock, tavix.favorites, tavix.language"
            << "nothing" << "nothing" << "nothing";
        QTest::newRow("a huge line")
            << sound + "tavix.note=" + QByteArray(8 << 20, 'x') + "\n" << "" << "text:de" << both
            << "false";
    }

    void damagedFileIsKeptAsideAndReadAsFarAsItCanBe()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, damage);
        QFETCH(QString, language);
        QFETCH(QString, favorites);
        QFETCH(QString, clock);

        config->writeRaw(ini);
        const QDir folder = QFileInfo(config->file()).absoluteDir();
        const std::optional<QString> line = PreferenceStore::keepDamagedCopy();
        const QStringList copies = folder.entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
        if (damage.isEmpty()) {
            QVERIFY2(!line, qPrintable(line.value_or(QString())));
            QVERIFY(copies.isEmpty());
        } else {
            QVERIFY(line);
            QVERIFY2(line->contains(damage) && !line->contains(QLatin1Char('\n')),
                     qPrintable(*line));
            QCOMPARE(copies.size(), 1);
            QVERIFY2(line->contains(folder.filePath(copies.first())), qPrintable(*line));
            QFile copy(folder.filePath(copies.first()));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QVERIFY(copy.readAll() == ini);
        }
        QCOMPARE(outcome(store.readText("tavix.language")), language);
        QCOMPARE(outcome(store.readTextList("tavix.favorites")), favorites);
        QCOMPARE(outcome(store.readBool("tavix.clock")), clock);

        // The next write leaves a sound file, which is no damage at the next start.
        await(store.writeBool("tavix.hardware", false));
        config->startLaterRun();
        QVERIFY(!PreferenceStore::keepDamagedCopy());
        QCOMPARE(outcome(store.readText("tavix.language")), language);
        QCOMPARE(outcome(store.readBool("tavix.hardware")), "false");
    }

    // The copy's name, shared with the playback history: the file's name, the date and time of
    // the copy, and a number after the first when copies of the same second are already there.
    void aDamagedCopyGetsANameNoEarlierCopyHas_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("prefs.ini.damaged-20261231-235958");
        QTest::newRow("the first") << QStringList() << base;
        QTest::newRow("one of the same second") << QStringList{base} << base + "-2";
        QTest::newRow("two of the same second") << QStringList{base, base + "-2"} << base + "-3";
        QTest::newRow("one of another second")
            << QStringList{QStringLiteral("prefs.ini.damaged-20261231-235957")} << base;
    }

    void aDamagedCopyGetsANameNoEarlierCopyHas()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &name : std::as_const(present)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QDateTime when(QDate(2026, 12, 31), QTime(23, 59, 58));
        QCOMPARE(damagedCopyName(dir.filePath("prefs.ini"), when), dir.filePath(expected));
    }

    // A program killed while it writes favourites and the language leaves a file that reads
    // as before or after the write under way, never as something else: QSettings writes a new
    // file beside the old one and renames it over. A helper program loops writing through the
    // real stores and is killed at random moments, again and again.
    void killedWhileWritingLeavesTheOldOrTheNewValue()
    {
        const QStringList codes = [] {
            QStringList all;
            for (const InterfaceLanguage &language : interfaceLanguages)
                all << QLatin1String(language.code);
            return all;
        }();
        qsizetype stored = 0; // favourites known to be stored
        int killedMidWay = 0;
        for (int round = 0; round < 30; ++round) {
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config->folder());
            writer.setProcessEnvironment(env);
            writer.start(QStringLiteral(TAVIX_PREFERENCE_WRITER), {});
            QVERIFY(writer.waitForStarted());
            QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
            QTest::qSleep(QRandomGenerator::global()->bounded(40));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            const QList<QByteArray> reports = writer.readAllStandardOutput().split('\n');
            const qsizetype reported =
                reports.size() > 1 ? reports.at(reports.size() - 2).toLongLong() : stored;

            // Read as the next run reads it.
            config->startLaterRun();
            const std::optional<QString> damage = PreferenceStore::keepDamagedCopy();
            QVERIFY2(!damage, qPrintable(damage.value_or(QString())));
            const QStringList favorites = await(FavoriteStore().read());
            const qsizetype n = favorites.size();
            QVERIFY2(
                n == reported || n == reported + 1,
                qPrintable(QStringLiteral("%1 favourites after %2 reported").arg(n).arg(reported)));
            for (qsizetype i = 0; i < n; ++i)
                QCOMPARE(favorites.at(i), QStringLiteral("live:%1").arg(i));
            // The language of the last step whose favourite is stored, or of the step before
            // when the kill came between the two writes.
            const QString language = await(AppSettings().language());
            QStringList allowed{codes.at((n - 1) % 5)};
            if (n >= 2)
                allowed << codes.at((n - 2) % 5);
            else
                allowed << AppSettings::defaultLanguage;
            QVERIFY2(allowed.contains(language), qPrintable(language));
            killedMidWay += n == reported + 1 || language != codes.at((n - 1) % 5);
            stored = n;
        }
        QVERIFY(stored > 30);
        qInfo("%d of 30 kills came after the first write of a step, before its report",
              killedMidWay);
    }

    void removeOneAndRemoveAll()
    {
        await(store.writeBool("tavix.clock", false));
        await(store.writeText("tavix.language", "de"));
        await(store.writeTextList("tavix.favorites", {"live:1"}));

        await(store.remove("tavix.clock"));
        await(store.remove("tavix.absent"));
        QCOMPARE(outcome(store.readBool("tavix.clock")), "nothing");
        QCOMPARE(outcome(store.readText("tavix.language")), "text:de");

        await(store.removeAll());
        config->startLaterRun();
        QCOMPARE(outcome(store.readText("tavix.language")), "nothing");
        QCOMPARE(outcome(store.readTextList("tavix.favorites")), "nothing");
        await(store.removeAll()); // nothing left to remove
    }

    // What is kept survives as it was, into a later run; a kept key that is not stored stays
    // absent.
    void removeAllExceptKeepsOnlyTheListedEntries()
    {
        await(store.writeBool("tavix.clock", false));
        await(store.writeText("tavix.language", "de"));
        await(store.writeTextList("tavix.favorites", {"live:1", "live:2"}));
        await(store.writeTextList("tavix.leftoverUsers", {"demo"}));

        await(store.removeAllExcept({"tavix.language", "tavix.leftoverUsers", "tavix.absent"}));
        config->startLaterRun();
        QCOMPARE(outcome(store.readText("tavix.language")), "text:de");
        QCOMPARE(outcome(store.readTextList("tavix.leftoverUsers")), "list:[demo]");
        QCOMPARE(outcome(store.readBool("tavix.clock")), "nothing");
        QCOMPARE(outcome(store.readTextList("tavix.favorites")), "nothing");
        QCOMPARE(outcome(store.readText("tavix.absent")), "nothing");
        await(store.removeAllExcept({"tavix.language", "tavix.leftoverUsers"})); // nothing to go
    }

    // A continuation never runs inside the call that started the operation, but the operation
    // itself has taken effect by the time the next call starts.
    void completesLaterInCallOrder()
    {
        bool continued = false;
        auto first = store.writeText("tavix.language", "de").then([&] { continued = true; });
        QVERIFY(!continued);
        auto second = store.readText("tavix.language");
        await(first);
        QVERIFY(continued);
        QCOMPARE(await(second), QString("de"));
    }

    // The check that a write reached the disk needs nothing outside the configuration folder and
    // leaves nothing behind in it.
    void writesNeedNoTemporaryFolder()
    {
        QTemporaryDir root;
        QFile blocker(root.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(blocker.fileName() + QStringLiteral("/tmp")));
        const auto restore = qScopeGuard([&] {
            if (saved.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", saved);
        });
        await(store.writeText("tavix.language", "de"));
        await(store.writeTextList("tavix.favorites", {"live:1", "live:2"}));
        await(store.remove("tavix.language"));
        await(store.writeText("tavix.language", "hr"));
        QCOMPARE(QDir(config->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"tavix"});
        QCOMPARE(QDir(QFileInfo(config->file()).absolutePath())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(config->file()).fileName()});
        config->startLaterRun();
        QCOMPARE(outcome(store.readText("tavix.language")), "text:hr");
        QCOMPARE(outcome(store.readTextList("tavix.favorites")), "list:[live:1|live:2]");
    }

    void writesThatCannotReachTheDiskFail_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::newRow("folder cannot be created") << Breakage::Unreachable;
        QTest::newRow("read-only folder and file") << Breakage::ReadOnly;
        QTest::newRow("disk full") << Breakage::DiskFull;
    }

    // Every write fails with a StoreError, and what was stored before still reads the same: a
    // failed write leaves nothing behind in memory either.
    void writesThatCannotReachTheDiskFail()
    {
        QFETCH(Breakage, breakage);

        const QString large(3000, QLatin1Char('x'));
        const bool seeded = breakage != Breakage::Unreachable;
        if (seeded) {
            await(store.writeText("tavix.seed", large));
            await(store.writeBool("tavix.flag", false));
        }
        const auto state = [&] {
            return QStringList{outcome(store.readText("tavix.seed")),
                               outcome(store.readBool("tavix.flag")),
                               outcome(store.readBool("tavix.clock")),
                               outcome(store.readText("tavix.language")),
                               outcome(store.readTextList("tavix.favorites"))};
        };
        const QStringList before = state();

        std::unique_ptr<FullDisk> fullDisk;
        switch (breakage) {
        case Breakage::Unreachable:
            config->makeUnreachable();
            break;
        case Breakage::ReadOnly:
            if (!config->makeReadOnly())
                QSKIP("file permissions do not bind this user");
            break;
        case Breakage::DiskFull:
            fullDisk = std::make_unique<FullDisk>(1024);
            break;
        }

        QList<std::pair<const char *, QFuture<void>>> writes = {
            {"writeBool", store.writeBool("tavix.clock", true)},
            {"writeText", store.writeText("tavix.language", "de")},
            {"writeTextList", store.writeTextList("tavix.favorites", {"live:1"})},
            {"updateTextList",
             store.updateTextList("tavix.favorites", [](QStringList l) { return l << "a"; })
                 .then([](QStringList) {})},
        };
        if (seeded) {
            writes.append({"remove", store.remove("tavix.flag")});
            writes.append({"removeAllExcept", store.removeAllExcept({"tavix.seed"})});
        }
        if (breakage == Breakage::ReadOnly) // a full disk still takes an empty file
            writes.append({"removeAll", store.removeAll()});
        for (const auto &[name, future] : writes) {
            const auto failure = failureOf(future);
            QVERIFY2(failure && failure->kind == "store", name);
            QVERIFY2(failure->message.startsWith("The preferences could not be saved"), name);
        }
        fullDisk.reset();
        config->repair();

        QCOMPARE(state(), before);

        // A full disk may already have cut the file short; once the disk takes writes again,
        // the next write stores everything held, and nothing of the failed writes.
        await(store.writeText("tavix.after", "ok"));
        config->startLaterRun();
        QCOMPARE(state(), before);
        QCOMPARE(outcome(store.readText("tavix.after")), "text:ok");
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "test_preference_store.moc"
