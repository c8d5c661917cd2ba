#include "memory_secret_store.h"
#include "panel_server.h"
#include "temporary_config.h"
#include "window_driver.h"
#include "core/panel_records.h"
#include "core/tavix_credentials.h"
#include "services/secret_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

namespace {

// A list answer of `total` bytes without a declared length, made up as the socket drains.
Response endlessList(qint64 total)
{
    Response r;
    r.streamBody = [total](QTcpSocket *socket) {
        static const QByteArray piece = [] {
            QByteArray p;
            while (p.size() < 60000)
                p += R"({"stream_id":1,"name":"Generated film"},)";
            return p;
        }();
        auto written = std::make_shared<qint64>(0);
        auto pump = [socket, total, written] {
            if (*written == 0)
                *written += socket->write("[");
            while (socket->bytesToWrite() < 4 * piece.size() && *written < total)
                *written += socket->write(piece);
            if (*written >= total)
                socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    };
    return r;
}

// Runs the event loop until done() holds. QTest's polling waits sleep between rounds, which
// would throttle a transfer of hundreds of MB served from this same thread.
template <typename F> bool spinUntil(F done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(20);
    if (!done())
        loop.exec();
    return done();
}

} // namespace

// The program's real window against a hostile panel: a channel named by a 50 MB string and a
// 200 MB film list. The window keeps drawing and answering the whole time, shows the channel
// with a cut name and says why the films did not load.
class TestHostilePanelView : public QObject, WindowDriver
{
    Q_OBJECT

    TemporaryConfig config;
    PanelServer server;
    QByteArray hugeName = QByteArray(50 * 1024 * 1024, 'W');

    using WindowDriver::item;
    QQuickItem *item(const char *name, QQuickItem *root) const
    {
        return find(root, QLatin1String(name));
    }

    Response route(const Request &request) const
    {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action.isEmpty())
            return Response::json(R"({"user_info":{"auth":1}})");
        if (action == QLatin1String("get_live_streams"))
            return Response::json(R"([{"stream_id":1,"name":")" + hugeName +
                                  R"("},{"stream_id":2,"name":"Plain"}])");
        if (action == QLatin1String("get_vod_streams"))
            return endlessList(200LL * 1024 * 1024);
        return Response::json(action.endsWith(QLatin1String("_info")) ? "{}" : "[]");
    }

private slots:
    void initTestCase()
    {
        setDefaultSecretStore(std::make_shared<MemorySecretStore>());
        QVERIFY(server.listen());
        server.setHandler([this](const Request &r) { return route(r); });
        setPanelBaseUrl(server.baseUrl());
        QVERIFY(openProgram(this));
    }

    void windowKeepsAnsweringThroughHostileAnswers()
    {
        // The longest the event loop went without coming round, up to the last message.
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        // From the shell on: building the shell's own views is no answer's doing.
        QVERIFY(logIn());
        clock.start();
        tick.start(20);
        QQuickItem *live = item("liveArea");
        QTRY_VERIFY(live && live->isVisible());
        QQuickItem *channels = item("channelList", live);
        QTRY_COMPARE_WITH_TIMEOUT(channels->property("count").toInt(), 2, 20000);
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = item("channelRow", channels)));
        // The huge name is shown cut; the window still draws.
        QString shown;
        std::function<void(QQuickItem *)> look = [&](QQuickItem *at) {
            if (at->property("text").toString().startsWith(QLatin1String("WWW")))
                shown = at->property("text").toString();
            for (QQuickItem *child : at->childItems())
                look(child);
        };
        look(channels);
        QCOMPARE(shown.size(), maxShownChars);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(!window->grabWindow().isNull());

        click(item("destination1"));
        QQuickItem *movies = item("moviesArea");
        QTRY_VERIFY(movies->isVisible());
        QQuickItem *message = item("listMessage", movies);
        QVERIFY(spinUntil([&] { return message->isVisible(); }, 60000));
        QCOMPARE(message->property("text").toString(),
                 QStringLiteral("The server's answer is too large (over 128 MB)."));
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
#ifdef TAVIX_TEST_OUTPUT_DIR
        QDir().mkpath(QStringLiteral(TAVIX_TEST_OUTPUT_DIR));
        shot.save(QStringLiteral(TAVIX_TEST_OUTPUT_DIR "/hostile-panel-movies.png"));
#endif
        tick.stop();
        QVERIFY2(longest < 1500, qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longest)));

        // The refresh control still answers and tries again.
        const qsizetype before = server.requests().size();
        click(item("catalogRefresh", movies));
        QTRY_VERIFY(server.requests().size() > before);
    }

    void cleanupTestCase()
    {
        delete engine;
        setDefaultSecretStore(nullptr);
        setPanelBaseUrl(QString());
    }
};

QTEST_MAIN(TestHostilePanelView)
#include "test_hostile_panel_view.moc"
