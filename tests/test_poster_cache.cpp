#include "busy_workers.h"
#include "panel_server.h"
#include "services/poster_cache.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <memory>

using namespace tavix;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

namespace {

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A small poster of its own for each address.
QByteArray posterFor(const QByteArray &path)
{
    QImage image(4, 6, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(qHash(path)));
    image.setText(QStringLiteral("path"), QString::fromUtf8(path));
    return pngOf(image);
}

// A poster of a few hundred kB (noise does not compress), so that a cut comes mid-body.
QByteArray largePoster()
{
    QImage image(300, 450, QImage::Format_RGB32);
    QRandomGenerator noise(11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, noise.generate());
    return pngOf(image);
}

// Files under the user's cache folder (the image cache and anything moved aside beside it).
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Files this process holds open under folder, deleted ones included.
int openFilesUnder(const QString &folder)
{
    const QStringList roots = {QFileInfo(folder).absoluteFilePath(),
                               QFileInfo(folder).canonicalFilePath()};
    int open = 0;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &fd : fds) {
        const QString target = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd);
        if (QFileInfo(target).isDir())
            continue; // a folder being listed or deleted, not a file held open
        open += std::any_of(roots.cbegin(), roots.cend(), [&](const QString &root) {
            return !root.isEmpty() && target.startsWith(root + u'/');
        });
    }
    return open;
}

QString cacheRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

} // namespace

// The image cache behind the QML engine's network access: a poster is fetched once, also by a
// later start, and fetched again only after the cache has been cleared; only whole answers that
// are images are kept.
class TestPosterCache : public QObject
{
    Q_OBJECT

    PanelServer server;
    PosterNetworkFactory factory;
    // Paths whose next request gets a spoilt answer; later ones get the poster.
    QSet<QByteArray> spoilt;
    const QByteArray large = largePoster();

    QNetworkRequest requestOf(const QString &path) const
    {
        return QNetworkRequest(QUrl(server.baseUrl() + path));
    }

    QByteArray fetch(QNetworkAccessManager *manager, const QString &path)
    {
        std::unique_ptr<QNetworkReply> reply(manager->get(requestOf(path)));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
            return "timeout";
        return reply->readAll();
    }

    int fetchesOf(const QByteArray &path) const
    {
        int n = 0;
        for (const Request &r : server.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    Response answer(const Request &request)
    {
        Response r;
        r.contentType = "image/png";
        r.body = request.path.contains("/large/") ? large : posterFor(request.path);
        // As panels often do: no lifetime, no validator, even "no-cache".
        if (request.path.endsWith("nocache.png"))
            r.headers.append({QByteArray("Cache-Control"), QByteArray("no-cache")});
        if (request.path.endsWith("private.png"))
            r.headers.append({QByteArray("Cache-Control"), QByteArray("no-store")});
        if (!spoilt.remove(request.path))
            return r;
        const QByteArray kind = request.path.split('/').value(2);
        if (kind == "cut") {
            r.dropAfterBytes = r.body.size() / 2; // the whole length announced
        } else if (kind.startsWith("stalled")) {
            // Half the body, then nothing more until the client gives up.
            const QByteArray half = r.body.left(r.body.size() / 2);
            r.headers.append({QByteArray("Content-Length"), QByteArray::number(r.body.size())});
            r.streamBody = [half](QTcpSocket *socket) { socket->write(half); };
        } else if (kind == "html") {
            r.contentType = "text/html; charset=utf-8";
            r.body = "<html><body>Poster not found</body></html>";
        } else if (kind == "undecodable") {
            r.body = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(400, 'x');
        } else if (kind == "untyped") {
            r.contentType.clear();
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        // The user's cache folder of a test run is a folder of its own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(posterCacheFolder().contains(QLatin1String(".qttest")));
        clearPosterCache().waitForFinished();
        QVERIFY(server.listen());
        server.setHandler([this](const Request &request) { return answer(request); });
    }

    void init() { server.clearRequests(); }

    void aPosterServedTwiceIsFetchedOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no cache headers") << "/images/poster/1.png";
        QTest::newRow("no-cache") << "/images/poster/nocache.png";
    }

    void aPosterServedTwiceIsFetchedOnce()
    {
        QFETCH(QString, path);
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);
        const QByteArray first = fetch(manager, path);
        QCOMPARE(first, posterFor(path.toUtf8()));
        QCOMPARE(fetch(manager, path), first);
        QCOMPARE(fetchesOf(path.toUtf8()), 1);

        // A later start (a new engine, a new manager) finds it on disk.
        QObject later;
        QCOMPARE(fetch(factory.create(&later), path), first);
        QCOMPARE(fetchesOf(path.toUtf8()), 1);
    }

    void noStoreAndClearingFetchAgain()
    {
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);
        fetch(manager, QStringLiteral("/images/private.png"));
        fetch(manager, QStringLiteral("/images/private.png"));
        QCOMPARE(fetchesOf("/images/private.png"), 2);

        fetch(manager, QStringLiteral("/images/poster/2.png"));
        QFuture<void> cleared = clearPosterCache();
        // Cleared: fetched again, and cached again for the next time.
        fetch(manager, QStringLiteral("/images/poster/2.png"));
        fetch(manager, QStringLiteral("/images/poster/2.png"));
        QCOMPARE(fetchesOf("/images/poster/2.png"), 2);
        cleared.waitForFinished();
    }

    void anAnswerCutShortOrNoImageLeavesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("connection closed mid-body") << "cut";
        QTest::newRow("reply closed mid-body (tile gone)") << "stalled";
        QTest::newRow("reply deleted mid-body") << "stalled-deleted";
        QTest::newRow("text/html") << "html";
        QTest::newRow("image type, bytes no image") << "undecodable";
        QTest::newRow("no content type") << "untyped";
    }

    // Nothing stays of the spoilt answer, neither an entry nor an open file, and the next
    // request fetches the poster again and keeps it.
    void anAnswerCutShortOrNoImageLeavesNothing()
    {
        QFETCH(QString, kind);
        const bool deleted = kind.endsWith(QLatin1String("-deleted"));
        const QString path = QStringLiteral("/images/%1/large/1.png").arg(kind);
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);
        const QStringList before = filesUnder(cacheRoot());
        QCOMPARE(openFilesUnder(cacheRoot()), 0);

        spoilt.insert(path.toUtf8());
        QNetworkReply *spoiltReply = manager->get(requestOf(path));
        if (kind.startsWith(QLatin1String("stalled"))) {
            QVERIFY(QTest::qWaitFor([&] { return spoiltReply->bytesAvailable() > 0; }, 5000));
            QTest::qWait(50); // the rest of the half lands
            if (deleted)
                delete spoiltReply;
            else
                spoiltReply->close(); // what the image loader does for a tile that is gone
        } else {
            QVERIFY(QTest::qWaitFor([&] { return spoiltReply->isFinished(); }, 5000));
        }
        QTest::qWait(50);
        QCOMPARE(filesUnder(cacheRoot()), before);
        QCOMPARE(openFilesUnder(cacheRoot()), 0);
        if (!deleted)
            delete spoiltReply;
        QCOMPARE(openFilesUnder(cacheRoot()), 0);

        QCOMPARE(fetch(manager, path), large);
        QCOMPARE(fetch(manager, path), large);
        QCOMPARE(fetchesOf(path.toUtf8()), 2);
        QCOMPARE(filesUnder(cacheRoot()).size(), before.size() + 1);
        QCOMPARE(openFilesUnder(cacheRoot()), 0);
    }

    // The files go on a worker: with every worker busy the call still returns, the cache is
    // empty and takes posters at once, and the files moved aside go once a worker is free.
    void clearingDeletesTheFilesOnAWorker()
    {
        clearPosterCache().waitForFinished();
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);
        for (int i = 0; i < 5; ++i)
            fetch(manager, QStringLiteral("/images/poster/c%1.png").arg(i));
        const QStringList cached = filesUnder(posterCacheFolder());
        QVERIFY(cached.size() >= 5);

        test::BusyWorkers workers;
        QVERIFY(workers.holding());

        QFuture<void> cleared = clearPosterCache();
        QVERIFY(filesUnder(posterCacheFolder()).isEmpty());
        const QStringList aside = filesUnder(cacheRoot());
        QCOMPARE(aside.size(), cached.size());
        QTest::qWait(50);
        QVERIFY(!cleared.isFinished());

        fetch(manager, QStringLiteral("/images/poster/c0.png"));
        QCOMPARE(fetch(manager, QStringLiteral("/images/poster/c0.png")), posterFor("/images/poster/c0.png"));
        QCOMPARE(fetchesOf("/images/poster/c0.png"), 2);
        QCOMPARE(filesUnder(posterCacheFolder()).size(), 1);

        workers.release();
        QVERIFY(QTest::qWaitFor([&] { return cleared.isFinished(); }, 10000));
        cleared.waitForFinished(); // rethrows a failure
        QCOMPARE(filesUnder(cacheRoot()), filesUnder(posterCacheFolder()));
        QCOMPARE(filesUnder(cacheRoot()).size(), 1);
    }

    void cleanupTestCase() { clearPosterCache().waitForFinished(); }
};

QTEST_MAIN(TestPosterCache)
#include "test_poster_cache.moc"
