/*
 * Drives the download queue against a local HTTP server and judges it from outside, by the state
 * and texts of each `Download`, the files left on disk and the requests the server recorded. A
 * test typically scripts the server's answers, builds a `Downloads` from `options()`, gives it a
 * session, adds a film or episode and waits in `settles()`. The folder and the server are new for
 * every data row, and `options()` and `session()` read them, so both must exist before either is
 * called. The film bytes are made once and shared, and the size texts are checked through a static
 * function without any server.
 */
#include "core/json_reader.h"
#include "core/tavix_session.h"
#include "panel_server.h"
#include "services/downloads.h"

#include "full_disk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace tavix;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

namespace {

constexpr auto user = "viewer";
// The failure test searches status texts, file names and the state file for this word, so it has
// to be something that would not turn up in them by chance.
constexpr auto password = "Pa55-secret-word";

// The same seed gives the same bytes, so a failure can be repeated. Random content also makes a
// lost, doubled or shifted piece show up when the file is compared with the film.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    // The bytes are indeterminate until the loop below has written each of them.
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(random.bounded(256));
    return out;
}

// Sends the head of a whole-file answer and the first bytes, then holds the connection open.
Response stalled(const QByteArray &data, qint64 first)
{
    // The announced length is that of all the data while only `first` bytes are written, so the
    // client knows that more is due and its `received()` stops at a value the test can wait for.
    Response r;
    r.contentType = "video/mp4";
    r.headers.append({"Content-Length", QByteArray::number(data.size())});
    // The lambda runs after this function has returned, so it takes its own copy of the data
    // instead of keeping the reference parameter.
    r.streamBody = [data, first](QTcpSocket *socket) {
        socket->write(data.left(first));
        socket->flush();
    };
    return r;
}

bool isStream(const Request &r)
{
    // A request that was redirected to `/moved/...` does not match, so the redirect row still sees
    // the `/movie/` path the client asked for first.
    return r.path.startsWith("/movie/") || r.path.startsWith("/series/");
}

// Looks into subfolders and at hidden files, so a forgotten `.part` or a file in the wrong place
// breaks the comparison. The iterator promises no order, hence the sort. A folder that does not
// exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A file that is missing or cannot be opened reads as empty, which then fails the comparison with
// a film that is not.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test calls the private slots by name: a slot with a `_data` partner runs once for each row,
// with `init()` before and `cleanup()` after every run. `initTestCase()` runs once, ahead of them
// all.
class TestDownloads : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PanelServer> m_server;
    // Filled once in `initTestCase()`; the tests only read it or take copies.
    QByteArray m_film;

    // `init()` does not create this folder, so in nearly all tests the service has to make it. The
    // state folder lies beside it, which keeps the state file out of listings of the videos.
    QString folder() const { return m_dir->filePath(QStringLiteral("videos")); }
    QString stateFolder() const { return m_dir->filePath(QStringLiteral("state")); }

    // Delays of milliseconds let a download fail, retry and give up well within the ten seconds of
    // `settles()`.
    Downloads::Options options() const
    {
        Downloads::Options o;
        o.folder = folder();
        o.stateFolder = stateFolder();
        o.firstRetry = std::chrono::milliseconds(20);
        o.longestRetry = std::chrono::milliseconds(80);
        // The cut tests need up to 40 requests for one file, so they pass only if an attempt that
        // brought new bytes does not use up this limit.
        o.maxRetries = 3;
        // Has to stay well above the pauses of 50 and 100 ms in the tests, during which a stalled
        // connection must not be taken for a dead one.
        o.inactivityLimit = std::chrono::milliseconds(3000);
        o.progressInterval = std::chrono::milliseconds(5);
        return o;
    }

    // The default account data names no connection limit. The address comes from the running
    // server, so this cannot be called once `m_server` has been reset.
    TavixSessionPtr session(const QByteArray &userInfo = "{}", const QString &name = user) const
    {
        return std::make_shared<const TavixSession>(
            TavixCredentials(name, password, m_server->baseUrl()), parseJson(userInfo));
    }

    QList<Request> streamRequests() const
    {
        QList<Request> out;
        for (const Request &r : m_server->requests())
            if (isStream(r))
                out << r;
        return out;
    }

    // Runs the event loop until the download is Complete or Failed and returns false when the time
    // is up. Paused, Queued and Waiting do not count as settled, so waiting on such a download
    // lasts the full time unless something moves it on.
    static bool settles(Download *d, int ms = 10000)
    {
        return QTest::qWaitFor(
            [d] {
                return d->state() == Download::State::Complete ||
                       d->state() == Download::State::Failed;
            },
            ms);
    }

private slots:
    void initTestCase()
    {
        // The expected texts contain numbers such as "1.4 GB"; with the machine's own locale the
        // decimal sign could be a comma.
        QLocale::setDefault(QLocale::c());
        // 921,617 bytes. The odd 17 keep the size from being a multiple of the cut sizes, so the
        // last piece is a partial one: three pieces of 307,200 bytes leave exactly 17.
        m_film = randomBytes(900 * 1024 + 17, 7);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<PanelServer>();
        // The server must listen before a test asks for its base address. If this check fails, Qt
        // Test does not run the test function.
        QVERIFY(m_server->listen());
    }

    void cleanup()
    {
        // Handlers often hold references to locals of the test that has just returned, so the
        // server goes first, before anything can call them again.
        m_server.reset();
        m_dir.reset();
    }

    // The whole file arrives and takes its final name; nothing else is left in the folder.
    void completesAndIsRenamed_data()
    {
        // The handler branches only on "redirect" and "no-length". The "episode" row gets the
        // plain file answer and differs in the kind passed to `add()`, which must lead to a
        // `/series/` path.
        QTest::addColumn<QString>("how");
        QTest::newRow("with its length") << "length";
        QTest::newRow("after a redirect") << "redirect";
        QTest::newRow("no length, clean end") << "no-length";
        QTest::newRow("an episode") << "episode";
    }
    void completesAndIsRenamed()
    {
        QFETCH(QString, how);
        const QByteArray film = m_film;
        m_server->setHandler([&](const Request &r) {
            // The prefix check ends the chain: the second request already starts with `/moved` and
            // falls through to the file.
            if (how == "redirect" && !r.path.startsWith("/moved"))
                return Response::redirect("/moved" + r.target);
            if (how == "no-length") {
                Response s;
                s.contentType = "video/mp4";
                // No Content-Length is set here, so closing the connection in an orderly way is
                // all that marks the end of the body. The client has to accept that as a whole
                // file.
                s.streamBody = [film](QTcpSocket *socket) {
                    socket->write(film);
                    socket->disconnectFromHost();
                };
                return s;
            }
            return Response::file(r, film, "video/mp4");
        });
        Downloads downloads(options());
        downloads.setSession(session());
        const bool episode = how == "episode";
        Download *d = downloads.add(episode ? Download::Kind::Episode : Download::Kind::Film,
                                    QStringLiteral("42"), QStringLiteral("The Long Night"),
                                    QStringLiteral("mkv"));
        QVERIFY(d);
        QVERIFY(settles(d));
        QCOMPARE(d->state(), Download::State::Complete);
        QCOMPARE(filesIn(folder()), QStringList{QStringLiteral("The Long Night.mkv")});
        QCOMPARE(d->finalPath(), QDir(folder()).filePath(QStringLiteral("The Long Night.mkv")));
        QVERIFY(contents(d->finalPath()) == film);
        QCOMPARE(d->percent(), 100);
        const QByteArray path = streamRequests().constLast().path;
        QVERIFY(path.contains(episode ? "/series/" : "/movie/"));
        QVERIFY(path.endsWith("/42.mkv"));
        // Downloaded again: a second copy beside the first, never over it.
        Download *again = downloads.add(episode ? Download::Kind::Episode : Download::Kind::Film,
                                        QStringLiteral("42"), QStringLiteral("The Long Night"),
                                        QStringLiteral("mkv"));
        QVERIFY(settles(again));
        // The copy sorts first because a space comes before a dot in character order.
        QCOMPARE(filesIn(folder()), (QStringList{QStringLiteral("The Long Night (2).mkv"),
                                                 QStringLiteral("The Long Night.mkv")}));
    }

    // Every answer breaks off part way; each new request asks for the rest from the end of the
    // .part, which is never under the final name before it is whole.
    void cutConnectionsResumeWithRange_data()
    {
        QTest::addColumn<qint64>("cutAfter");
        QTest::newRow("cut every 300 KB") << qint64(300 * 1024);
        QTest::newRow("cut every 64 KB") << qint64(64 * 1024);
        QTest::newRow("cut after one byte") << qint64(1);
    }
    void cutConnectionsResumeWithRange()
    {
        QFETCH(qint64, cutAfter);
        QByteArray film = m_film;
        // At one byte per answer the whole film would take 921,617 requests; 40 bytes take 40.
        if (cutAfter == 1)
            film = film.left(40);
        m_server->setHandler([&](const Request &r) {
            Response s = Response::file(r, film, "video/mp4");
            // The limit applies to every answer, so a piece that is no longer than the limit is
            // the one that finishes the file.
            s.dropAfterBytes = cutAfter;
            return s;
        });
        Downloads downloads(options());
        downloads.setSession(session());
        Download *d = downloads.add(Download::Kind::Film, QStringLiteral("7"),
                                    QStringLiteral("Cut"), QStringLiteral("mp4"));
        const QString final = QDir(folder()).filePath(QStringLiteral("Cut.mp4"));
        bool earlyFinal = false;
        // Looks at the disk on every change, since a final name that appeared too early could not
        // be told from a proper one afterwards. The result goes into a flag because a failing
        // check macro inside a lambda would return from the lambda only.
        connect(d, &Download::changed, this, [&] {
            if (d->state() != Download::State::Complete && QFile::exists(final))
                earlyFinal = true;
        });
        QVERIFY(settles(d, 30000));
        QCOMPARE(d->state(), Download::State::Complete);
        QVERIFY(!earlyFinal);
        QVERIFY(contents(final) == film);
        QCOMPARE(filesIn(folder()), QStringList{QStringLiteral("Cut.mp4")});
        const QList<Request> asked = streamRequests();
        // Division rounded up: 921,617 bytes in cuts of 307,200 need 4 requests, and in cuts of
        // 65,536 they need 15. An exact count shows that no piece was fetched twice and no attempt
        // went to waste.
        QCOMPARE(asked.size(), int((film.size() + cutAfter - 1) / cutAfter));
        for (int i = 0; i < asked.size(); ++i) {
            const QByteArray range = asked[i].headers.value("range");
            // Request number i must start where the earlier pieces ended. With cuts of 307,200
            // bytes the second asks for `bytes=307200-`; the first carries no range at all.
            QCOMPARE(range, i == 0 ? QByteArray() : "bytes=" + QByteArray::number(i * cutAfter) + '-');
        }
    }

    // A server that does not give the part asked for: the download starts again from nothing
    // and the file is still exactly the film.
    void wrongAnswerToRangeRestarts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("200 with the whole file") << "200";
        QTest::newRow("206 from the wrong byte") << "206-wrong";
        QTest::newRow("206 without a Content-Range") << "206-none";
        QTest::newRow("416") << "416";
    }
    void wrongAnswerToRangeRestarts()
    {
        QFETCH(QString, answer);
        const QByteArray film = m_film;
        const qint64 cut = 200 * 1024;
        int n = 0;
        m_server->setHandler([&](const Request &r) {
            if (!isStream(r))
                return Response::json("{}", 404);
            // Counts stream requests only. The first is cut at 204,800 bytes, the second gets the
            // wrong answer of the row, and later ones get the whole film.
            ++n;
            Response s;
            if (n == 1) {
                s = Response::file(r, film, "video/mp4");
                s.dropAfterBytes = cut;
            } else if (n == 2 && answer == "206-wrong") {
                s.status = 206;
                s.contentType = "video/mp4";
                // The header agrees with the body and names the right total; only the start, 1000
                // instead of 204800, is wrong. A client that looked at the status alone would
                // append these bytes to its `.part`.
                s.headers.append({"Content-Range", "bytes 1000-" +
                                                       QByteArray::number(film.size() - 1) + '/' +
                                                       QByteArray::number(film.size())});
                s.body = film.mid(1000);
            } else if (n == 2 && answer == "206-none") {
                s.status = 206;
                s.contentType = "video/mp4";
                // These are in fact the right bytes, but nothing in the answer says where they
                // start, so the client still has to begin again.
                s.body = film.mid(cut);
            } else if (n == 2 && answer == "416") {
                s.status = 416;
                s.contentType = "text/plain";
            } else {
                // Without the range header the answer is the whole film. This is what gives the
                // "200" row its unrequested full answer on the second request.
                Request whole = r;
                whole.headers.remove("range");
                s = Response::file(whole, film, "video/mp4");
            }
            return s;
        });
        Downloads downloads(options());
        downloads.setSession(session());
        Download *d = downloads.add(Download::Kind::Film, QStringLiteral("8"),
                                    QStringLiteral("Again"), QStringLiteral("mp4"));
        QVERIFY(settles(d));
        QCOMPARE(d->state(), Download::State::Complete);
        QVERIFY(contents(d->finalPath()) == film);
        QCOMPARE(filesIn(folder()), QStringList{QStringLiteral("Again.mp4")});
        const QList<Request> asked = streamRequests();
        QCOMPARE(asked.value(1).headers.value("range"), "bytes=" + QByteArray::number(cut) + '-');
        // The last request asks for the whole file, except where the 200 gave it unasked.
        if (answer != "200")
            QCOMPARE(asked.constLast().headers.value("range"), QByteArray());
    }

    // A server that announces more than it ever sends: the download gives up in the end and
    // keeps what came as a .part, never under the final name.
    void shortFileStaysPart()
    {
        const QByteArray film = m_film;
        m_server->setHandler([&](const Request &r) {
            Response s;
            s.contentType = "video/mp4";
            const QByteArray range = r.headers.value("range");
            // Takes the number out of `bytes=N-` by dropping six characters in front and one
            // behind: `bytes=1000-` has 11 characters, and `mid(6, 4)` leaves `1000`.
            const qint64 from = range.isEmpty() ? 0 : range.mid(6, range.size() - 7).toLongLong();
            if (from >= film.size() - 100) {
                s.drop = true; // the last 100 bytes never come
                return s;
            }
            Request ranged = r;
            s = Response::file(ranged, film, "video/mp4");
            // The first answer breaks off at byte 921,517 of the announced 921,617. Every later
            // request starts there and is dropped without data, so the retries make no progress
            // and run out.
            s.dropAfterBytes = film.size() - 100 - from;
            return s;
        });
        Downloads downloads(options());
        downloads.setSession(session());
        Download *d = downloads.add(Download::Kind::Film, QStringLiteral("9"),
                                    QStringLiteral("Short"), QStringLiteral("mp4"));
        QVERIFY(settles(d));
        QCOMPARE(d->state(), Download::State::Failed);
        QCOMPARE(filesIn(folder()), QStringList{QStringLiteral("Short.mp4.part")});
        QCOMPARE(d->received(), qint64(film.size() - 100));
        // `received()` and the file must agree, because the length of the `.part` is where a later
        // resume starts.
        QVERIFY(contents(d->partPath()) == film.left(film.size() - 100));
        QVERIFY(!d->statusText().isEmpty());
        QVERIFY(d->canResume());
    }

    // Pause lets go of the connection and keeps the .part; Resume asks for the rest. One
    // download runs at a time: the second waits as "Queued" and starts when the first pauses.
    void pauseResumeAndQueue()
    {
        const QByteArray film = m_film;
        const qint64 first = 128 * 1024;
        m_server->setHandler([&](const Request &r) {
            // Only the first film stalls, and only when asked for from the start. The second is
            // served whole, and so is the rest of the first after Resume.
            if (r.headers.value("range").isEmpty() && r.path.endsWith("/1.mp4"))
                return stalled(film, first);
            return Response::file(r, film, "video/mp4");
        });
        Downloads downloads(options());
        downloads.setSession(session());
        Download *a = downloads.add(Download::Kind::Film, QStringLiteral("1"),
                                    QStringLiteral("First"), QStringLiteral("mp4"));
        Download *b = downloads.add(Download::Kind::Film, QStringLiteral("2"),
                                    QStringLiteral("Second"), QStringLiteral("mp4"));
        QTRY_COMPARE(a->received(), first);
        QCOMPARE(a->state(), Download::State::Downloading);
        // Units are powers of 1000 and the value is cut, not rounded: 131,072 bytes give 131 KB,
        // and 921,617 give 921 KB although 922 would be nearer.
        QCOMPARE(a->sizeText(), QStringLiteral("131 KB of 921 KB"));
        QCOMPARE(b->state(), Download::State::Queued);
        QCOMPARE(b->statusText(), QStringLiteral("Queued"));
        QCOMPARE(streamRequests().size(), 1);

        downloads.pause(a->key());
        // Checked without running the event loop, so `pause()` has to change the state, and have
        // the received bytes in the file, by the time it returns.
        QCOMPARE(a->state(), Download::State::Paused);
        QVERIFY(a->canResume());
        QVERIFY(contents(a->partPath()) == film.left(first));
        QVERIFY(settles(b));
        QCOMPARE(b->state(), Download::State::Complete);
        // The end of the second download frees the place, but a download the user paused must not
        // start by itself.
        QCOMPARE(a->state(), Download::State::Paused);

        downloads.resume(a->key());
        QVERIFY(settles(a));
        QCOMPARE(a->state(), Download::State::Complete);
        QVERIFY(contents(a->finalPath()) == film);
        QCOMPARE(streamRequests().constLast().headers.value("range"),
                 "bytes=" + QByteArray::number(first) + '-');
        QCOMPARE(filesIn(folder()), (QStringList{QStringLiteral("First.mp4"),
                                                 QStringLiteral("Second.mp4")}));
    }

    void cancelRemovesThePart()
    {
        m_server->setHandler([&](const Request &) { return stalled(m_film, 4096); });
        Downloads downloads(options());
        downloads.setSession(session());
        Download *d = downloads.add(Download::Kind::Film, QStringLiteral("3"),
                                    QStringLiteral("Gone"), QStringLiteral("mp4"));
        // Copied beforehand because the download is gone from the list after `cancel()`, and `d`
        // is not used again.
        const QString key = d->key();
        QTRY_COMPARE(d->received(), qint64(4096));
        QVERIFY(QFile::exists(d->partPath()));
        downloads.cancel(key);
        QVERIFY(!downloads.find(key));
        QCOMPARE(filesIn(folder()), QStringList());
        // With nothing unfinished left to remember, the state file must not remain either.
        QVERIFY(!QFile::exists(downloads.stateFilePath()));
    }

    // On an account of one connection a download never runs beside a stream.
    void oneConnectionRule_data()
    {
        // The limit counts whether the panel writes it as text or as a number. If it is absent or
        // cannot be read as a number, downloads and streams may run side by side.
        QTest::addColumn<QByteArray>("userInfo");
        QTest::addColumn<bool>("held");
        QTest::newRow("one connection") << QByteArray(R"({"max_connections":"1"})") << true;
        QTest::newRow("one, as a number") << QByteArray(R"({"max_connections":1})") << true;
        QTest::newRow("two connections") << QByteArray(R"({"max_connections":"2"})") << false;
        QTest::newRow("none named") << QByteArray("{}") << false;
        QTest::newRow("unreadable") << QByteArray(R"({"max_connections":"many"})") << false;
    }
    void oneConnectionRule()
    {
        QFETCH(QByteArray, userInfo);
        QFETCH(bool, held);
        const QByteArray film = m_film;
        const qint64 first = 64 * 1024;
        m_server->setHandler([&](const Request &r) {
            // Film 11 stalls at 65,536 bytes so that playback can start in the middle of it; film
            // 10 is served at once and serves the first half of the test.
            if (r.path.endsWith("/11.mp4") && r.headers.value("range").isEmpty())
                return stalled(film, first);
            return Response::file(r, film, "video/mp4");
        });
        Downloads downloads(options());
        downloads.setSession(session(userInfo));

        // Asked for while a stream plays: it waits, without a connection, until playback stops.
        downloads.setStreamPlaying(true);
        Download *d = downloads.add(Download::Kind::Film, QStringLiteral("10"),
                                    QStringLiteral("Later"), QStringLiteral("mp4"));
        if (held) {
            QCOMPARE(d->state(), Download::State::Waiting);
            QCOMPARE(d->statusText(),
                     QStringLiteral("Waiting: the account allows one stream at a time"));
            // Runs the event loop for a while, so that a request sent by mistake would reach the
            // server before the count is checked.
            QTest::qWait(100);
            QCOMPARE(streamRequests().size(), 0);
            downloads.setStreamPlaying(false);
        }
        QVERIFY(settles(d));
        QCOMPARE(d->state(), Download::State::Complete);
        // In the rows without a limit the stream is still marked as playing here. Clearing it lets
        // the second half start from the same state in every row.
        downloads.setStreamPlaying(false);

        // Playback starts while one downloads: it lets go of its connection, says so, and goes
        // on from where it was once playback stops.
        Download *e = downloads.add(Download::Kind::Film, QStringLiteral("11"),
                                    QStringLiteral("During"), QStringLiteral("mp4"));
        QTRY_COMPARE(e->received(), first);
        const int before = streamRequests().size();
        downloads.setStreamPlaying(true);
        if (!held) {
            QCOMPARE(e->state(), Download::State::Downloading);
            return;
        }
        QCOMPARE(e->state(), Download::State::Waiting);
        QVERIFY(e->statusText().contains(QStringLiteral("one stream at a time")));
        // A download that had already begun says "Paused", while the one above that had not yet
        // started says "Waiting", although both are in the Waiting state.
        QVERIFY(e->statusText().startsWith(QStringLiteral("Paused")));
        QTest::qWait(100);
        QCOMPARE(streamRequests().size(), before);
        downloads.setStreamPlaying(false);
        QVERIFY(settles(e));
        QCOMPARE(e->state(), Download::State::Complete);
        QCOMPARE(streamRequests().constLast().headers.value("range"),
                 "bytes=" + QByteArray::number(first) + '-');
        QVERIFY(contents(e->finalPath()) == film);
    }

    // Whatever the panel calls a film, the file lands in the folder under a harmless name.
    void unsafeTitlesMakeSafeNames_data()
    {
        // Separators, line breaks and tabs become spaces, other control characters vanish, and
        // leading dots and dashes are dropped; dots inside a name stay.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Šuma 2 — Povratak" << "mp4" << "Šuma 2 — Povratak.mp4";
        QTest::newRow("climbs out") << "../../etc/passwd" << "mp4" << "etc passwd.mp4";
        QTest::newRow("absolute") << "/etc/x" << "mkv" << "etc x.mkv";
        QTest::newRow("backslashes") << "a\\b\\..\\c" << "mp4" << "a b .. c.mp4";
        QTest::newRow("hidden") << ".bashrc" << "mp4" << "bashrc.mp4";
        // Nothing usable is left of this title, so the name is built from the kind and the id,
        // which is 5 for every row.
        QTest::newRow("only dots") << "..." << "mp4" << "Film 5.mp4";
        QTest::newRow("empty") << "" << "mp4" << "Film 5.mp4";
        // The explicit length carries the text past the embedded NUL, where a read up to the
        // terminator would stop. It also takes in the literal's own terminator.
        QTest::newRow("controls") << QString::fromUtf16(u"A\nB\tC\x07\0D", 9) << "mp4"
                                  << "A B CD.mp4";
        // U+202E makes the text after it display from right to left, so the name on screen could
        // seem to end in another extension.
        QTest::newRow("bidi override") << QString("Film\u202Egnp.exe") << "mp4"
                                       << "Filmgnp.exe.mp4";
        QTest::newRow("option-like") << "-rf now" << "mp4" << "rf now.mp4";
        // An extension that is not a plain one is replaced by `mp4` as a whole instead of being
        // cleaned; upper case is merely lowered.
        QTest::newRow("extension climbs") << "Ext" << "../../x" << "Ext.mp4";
        QTest::newRow("extension upper") << "Ext" << "MKV" << "Ext.mkv";
        // Each of these letters takes two bytes in UTF-8, so the 400 need 800, beyond the 255 that
        // common file systems allow for a name. The 75 kept take 150 and leave room for suffixes
        // such as " (2)" and ".part".
        QTest::newRow("long") << QString(400, QChar(u'ž')) << "mp4"
                              << QString(75, QChar(u'ž')) + ".mp4";
    }
    void unsafeTitlesMakeSafeNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, extension);
        QFETCH(QString, file);
        const QByteArray film = m_film.left(1000);
        m_server->setHandler([&](const Request &r) { return Response::file(r, film, "video/mp4"); });
        Downloads downloads(options());
        downloads.setSession(session());
        Download *d = downloads.add(Download::Kind::Film, QStringLiteral("5"), title, extension);
        QVERIFY(settles(d));
        QCOMPARE(d->state(), Download::State::Complete);
        QCOMPARE(filesIn(folder()), QStringList{file});
        QCOMPARE(QFileInfo(d->finalPath()).absolutePath(), QFileInfo(folder()).absoluteFilePath());
        // Nothing was written beside the folder.
        QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("videos/") + file});
    }

    // Failures in our own words: never the address, the user name or the password, in no text
    // and no file of ours.
    void failuresInOurWords_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expected");
        QTest::newRow("404") << "404" << "The server answered the download with error 404.";
        QTest::newRow("403") << "403" << "The server answered the download with error 403.";
        QTest::newRow("500 after retries") << "500"
                                           << "The server answered the download with error 500.";
        QTest::newRow("refused") << "refused" << "The server refused the connection.";
        QTest::newRow("disk full") << "disk" << "The download could not be written to the disk";
    }
    void failuresInOurWords()
    {
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        const QByteArray film = m_film;
        m_server->setHandler([&](const Request &r) {
            if (failure == "disk" || !isStream(r))
                return Response::file(r, film, "video/mp4");
            // The body repeats the request target, so a message that quoted the server's answer
            // would be caught by the search for `/movie/` below.
            Response s = Response::json("<html>" + r.target + "</html>", failure.toInt());
            return s;
        });
        // Taken before the server may be reset. For the same reason the session is built by hand
        // here, as `session()` would need the server.
        QString base = m_server->baseUrl();
        if (failure == "refused")
            m_server.reset(); // nothing listens there any more
        Downloads downloads(options());
        downloads.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(user, password, base), parseJson("{}")));
        QStringList texts;
        Download *d = nullptr;
        // Collects the text at every change, so that passing ones such as "Trying again" are
        // searched as well as the last.
        const auto note = [&] {
            if (d)
                texts << d->statusText();
        };
        {
            // Lives until the download has settled and is gone before the checks read the files.
            // It is filled in the disk row only, where 307,200 bytes are expected to fit.
            std::optional<test::FullDisk> full;
            if (failure == "disk") {
                QDir().mkpath(folder());
                full.emplace(300 * 1024);
            }
            d = downloads.add(Download::Kind::Film, QStringLiteral("6"),
                              QStringLiteral("Broken"), QStringLiteral("mp4"));
            connect(d, &Download::changed, this, note);
            QVERIFY(settles(d));
        }
        QCOMPARE(d->state(), Download::State::Failed);
        QVERIFY2(d->statusText().startsWith(expected), qPrintable(d->statusText()));
        if (failure == "500" || failure == "refused")
            QVERIFY(texts.filter(QStringLiteral("Trying again")).size() >= 1);
        if (failure == "disk") {
            // What fitted on the disk is kept, as the .part it is.
            QCOMPARE(filesIn(folder()), QStringList{QStringLiteral("Broken.mp4.part")});
            QCOMPARE(d->received(), qint64(300 * 1024));
            QVERIFY(contents(d->partPath()) == film.left(300 * 1024));
        }
        texts << d->statusText() << filesIn(m_dir->path());
        const QString stateFile = QString::fromUtf8(contents(downloads.stateFilePath()));
        // A failed download stays on record. Without this check an empty state file would pass the
        // search below and prove nothing.
        QVERIFY(!stateFile.isEmpty());
        texts << stateFile;
        for (const QString &t : texts) {
            QVERIFY2(!t.contains(QLatin1String(password)), qPrintable(t));
            QVERIFY2(!t.contains(QStringLiteral("127.0.0.1")), qPrintable(t));
            QVERIFY2(!t.contains(QStringLiteral("/movie/")), qPrintable(t));
        }
    }

    // An unfinished download outlives the program, for its subscriber alone, and goes on from
    // the end of its .part when the user says so.
    void restartOffersResume()
    {
        const QByteArray film = m_film;
        const qint64 first = 256 * 1024;
        m_server->setHandler([&](const Request &r) {
            if (r.headers.value("range").isEmpty())
                return stalled(film, first);
            return Response::file(r, film, "video/mp4");
        });
        QString key;
        {
            Downloads downloads(options());
            downloads.setSession(session());
            Download *d = downloads.add(Download::Kind::Episode, QStringLiteral("77"),
                                        QStringLiteral("Pilot"), QStringLiteral("mkv"));
            key = d->key();
            QTRY_COMPARE(d->received(), first);
        } // the program ends while it downloads

        // Uses the same folders under another user name. It stays alive while the first subscriber
        // returns below, so the test also shows that this session left the other's record in
        // place.
        Downloads other(options());
        other.setSession(session("{}", QStringLiteral("someone-else")));
        QCOMPARE(other.restoredCount(), 0);
        QVERIFY(!other.find(key));

        Downloads downloads(options());
        QSignalSpy restored(&downloads, &Downloads::restoredChanged);
        downloads.setSession(session());
        QCOMPARE(downloads.restoredCount(), 1);
        Download *d = downloads.find(key);
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Pilot"));
        QCOMPARE(d->state(), Download::State::Paused);
        QCOMPARE(d->received(), first);
        // No request has been made since the restart, so the total can only come from what was
        // stored.
        QCOMPARE(d->total(), qint64(film.size()));
        QTest::qWait(50);
        QCOMPARE(streamRequests().size(), 1); // nothing starts before the user says so
        downloads.resumeRestored();
        QCOMPARE(downloads.restoredCount(), 0);
        QVERIFY(settles(d));
        QCOMPARE(d->state(), Download::State::Complete);
        QVERIFY(contents(d->finalPath()) == film);
        QCOMPARE(streamRequests().constLast().headers.value("range"),
                 "bytes=" + QByteArray::number(first) + '-');
        // The kind has to survive the restart too, because it decides between the `/series/` and
        // `/movie/` paths.
        QVERIFY(streamRequests().constLast().path.startsWith("/series/"));
        QVERIFY(!QFile::exists(downloads.stateFilePath())); // nothing unfinished is left
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        // A total of -1 means the size is not known, and the text then leaves out the "of" part.
        QTest::newRow("nothing yet") << qint64(0) << qint64(-1) << "0 B";
        QTest::newRow("films") << qint64(412'300'000) << qint64(1'430'000'000) << "412 MB of 1.4 GB";
        QTest::newRow("bytes of kilobytes") << qint64(999) << qint64(1000) << "999 B of 1 KB";
        QTest::newRow("size unknown") << qint64(1'500'000) << qint64(-1) << "1 MB";
        // Values are cut, so this stays at 999 MB instead of turning into 1000 MB or 1.0 GB. Only
        // gigabytes get a decimal: 1,430,000,000 gives 1.4 GB, while 1,500,000 gives 1 MB.
        QTest::newRow("just under a gigabyte") << qint64(999'999'999) << qint64(999'999'999)
                                               << "999 MB of 999 MB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(Downloads::sizeText(received, total), text);
    }
};

// Creates an application object without a GUI, enough for the event loop that sockets and timers
// need. The include after it brings in the meta-object code, needed because the class is defined
// in a .cpp file.
QTEST_GUILESS_MAIN(TestDownloads)
#include "test_downloads.moc"
