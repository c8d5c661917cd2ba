#include "panel_server.h"
#include "services/poster_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavix;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

// The image cache behind the QML engine's network access: a poster is fetched once, also by a
// later start, and fetched again only after the cache has been cleared.
class TestPosterCache : public QObject
{
    Q_OBJECT

    PanelServer server;
    PosterNetworkFactory factory;

    QByteArray fetch(QNetworkAccessManager *manager, const QString &path)
    {
        std::unique_ptr<QNetworkReply> reply(
            manager->get(QNetworkRequest(QUrl(server.baseUrl() + path))));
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

private slots:
    void initTestCase()
    {
        // The user's cache folder of a test run is a folder of its own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(posterCacheFolder().contains(QLatin1String(".qttest")));
        clearPosterCache();
        QVERIFY(server.listen());
        server.setHandler([](const Request &request) {
            Response r;
            r.contentType = "image/png";
            r.body = "poster bytes of " + request.path;
            // As panels often do: no lifetime, no validator, even "no-cache".
            if (request.path.endsWith("nocache.png"))
                r.headers.append({QByteArray("Cache-Control"), QByteArray("no-cache")});
            if (request.path.endsWith("private.png"))
                r.headers.append({QByteArray("Cache-Control"), QByteArray("no-store")});
            return r;
        });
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
        QCOMPARE(first, "poster bytes of " + path.toUtf8());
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
        clearPosterCache();
        // Cleared: fetched again, and cached again for the next time.
        fetch(manager, QStringLiteral("/images/poster/2.png"));
        fetch(manager, QStringLiteral("/images/poster/2.png"));
        QCOMPARE(fetchesOf("/images/poster/2.png"), 2);
    }

    void cleanupTestCase() { clearPosterCache(); }
};

QTEST_MAIN(TestPosterCache)
#include "test_poster_cache.moc"
