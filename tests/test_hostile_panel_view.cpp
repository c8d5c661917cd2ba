#include "memory_secret_store.h"
#include "panel_server.h"
#include "temporary_config.h"
#include "window_driver.h"
#include "core/panel_records.h"
#include "core/tavix_credentials.h"
#include "services/secret_store.h"
#include "ui/navigator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QDateTime>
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

// The program's real window against a hostile panel: first a catalogue whose every text is
// markup with an image from the network, shown as text without a fetch; then a channel named
// by a 50 MB string and a 200 MB film list. The window keeps drawing and answering the whole
// time, shows the channel with a cut name and says why the films did not load.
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

    // Markup with an image on this panel's own port, so a fetch would be seen.
    bool markupPanel = true;
    QString markup() const
    {
        return QStringLiteral(R"(<b>x</b><img src="%1/probe.png">)").arg(server.baseUrl());
    }

    Response markupRoute(const Request &request) const
    {
        const QByteArray text = markup().toUtf8();
        const QByteArray m = '"' + QByteArray(text).replace('"', "\\\"") + '"';
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action.isEmpty())
            return Response::json(R"({"user_info":{"auth":1,"username":)" + m + "}}");
        if (action.endsWith(QLatin1String("_categories")))
            return Response::json(R"([{"category_id":"1","category_name":)" + m + "}]");
        if (action == QLatin1String("get_live_streams"))
            return Response::json(R"([{"stream_id":1,"category_id":"1","tv_archive":1,"name":)" +
                                  m + "}]");
        if (action == QLatin1String("get_short_epg")) {
            // On air now, so that the channel's row shows it too.
            const QDateTime now = QDateTime::currentDateTime();
            const auto at = [](const QDateTime &t) {
                return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            };
            return Response::json(R"({"epg_listings":[{"title":")" + text.toBase64() +
                                  R"(","start":")" + at(now.addSecs(-1800)) + R"(","end":")" +
                                  at(now.addSecs(1800)) + R"("}]})");
        }
        if (action == QLatin1String("get_vod_streams"))
            return Response::json(R"([{"stream_id":1,"category_id":"1","name":)" + m + "}]");
        if (action == QLatin1String("get_vod_info"))
            return Response::json(R"({"info":{"subtitles":[{"url":")" +
                                  server.baseUrl().toUtf8() + R"(/sub.srt","label":)" + m + "}]}}");
        if (action == QLatin1String("get_series"))
            return Response::json(R"([{"series_id":2,"category_id":"1","name":)" + m + "}]");
        if (action == QLatin1String("get_series_info"))
            return Response::json("{\"episodes\":{" + m + R"(:[{"id":3,"episode_num":1,"title":)" +
                                  m + "}]}}");
        return Response::json("{}", 404);
    }

    // The texts of the visible Text items under root that show the markup, each with whether
    // it draws plain text.
    void markupTexts(QQuickItem *root, QStringList &plain, QStringList &rich) const
    {
        if (!root || !root->isVisible())
            return;
        // Text and every control's label; textFormat 0 is Text.PlainText.
        if (root->inherits("QQuickText") && root->property("text").toString().contains(markup()))
            (root->property("textFormat").toInt() == 0 ? plain : rich)
                .append(root->objectName() + QLatin1Char(':') + root->property("text").toString());
        for (QQuickItem *child : root->childItems())
            markupTexts(child, plain, rich);
    }

    // How the markup texts under root are drawn: "N as text", or those drawn as markup.
    QString shownAsText(QQuickItem *root) const
    {
        QStringList plain, rich;
        markupTexts(root, plain, rich);
        return rich.isEmpty() ? QStringLiteral("%1 as text").arg(plain.size())
                              : QStringLiteral("drawn as markup: ") + rich.join(QStringLiteral("; "));
    }

    int probes() const
    {
        int n = 0;
        for (const auto &request : server.requests())
            n += request.path.contains("probe.png") ? 1 : 0;
        return n;
    }

    Response route(const Request &request) const
    {
        if (markupPanel)
            return markupRoute(request);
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

    // Every area with the panel's texts on screen: Live TV with a channel previewed and its
    // guide, Movies, Series, a series' page, the player with its subtitle menu, and Settings
    // with the account's name. Each text is shown as the panel sent it, and no image is fetched.
    void panelTextIsShownAsText()
    {
        QVERIFY(logIn());
        QQuickItem *live = item("liveArea");
        QTRY_VERIFY(live && live->isVisible());
        QTRY_COMPARE(item("channelList", live)->property("count").toInt(), 1);
        QMetaObject::invokeMethod(live->findChild<QObject *>(QStringLiteral("liveTvScreenState"))
                                      ->property("preview").value<QObject *>(),
                                  "previewRow", Q_ARG(int, 0));
        QTRY_VERIFY(item("guideTitle", live) && item("guideTitle", live)->isVisible());
        // Category, channel, the programme on air in its row, preview title and guide title.
        QTRY_COMPARE(shownAsText(live), QStringLiteral("5 as text"));

        for (const char *area : {"moviesArea", "seriesArea"}) {
            click(item(area == QByteArray("moviesArea") ? "destination1" : "destination2"));
            QQuickItem *root = item(area);
            QTRY_VERIFY(root->isVisible());
            QTRY_VERIFY(item("catalogCard0", root));
            // The chip and the card's caption.
            QTRY_COMPARE(shownAsText(root), QStringLiteral("2 as text"));
        }

        QMetaObject::invokeMethod(
            item("seriesArea")->findChild<QObject *>(QStringLiteral("catalogScreenState")),
            "openItemAt", Q_ARG(int, 0));
        QQuickItem *details = nullptr;
        QTRY_VERIFY((details = item("seriesDetailsScreen")));
        QTRY_VERIFY(item("episodeHeading", details));
        // The series' title, the season's heading and the episode's.
        QTRY_COMPARE(shownAsText(details), QStringLiteral("3 as text"));
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("seriesDetailsScreen"));

        click(item("destination1"));
        QMetaObject::invokeMethod(
            item("moviesArea")->findChild<QObject *>(QStringLiteral("catalogScreenState")),
            "openItemAt", Q_ARG(int, 0));
        QQuickItem *player = nullptr;
        QTRY_VERIFY((player = item("playerScreen")));
        QTRY_COMPARE(shownAsText(player), QStringLiteral("1 as text"));
        // The subtitle menu names the provider's subtitle as sent.
        QObject *menu = player->findChild<QObject *>(QStringLiteral("subtitleMenu"));
        QMetaObject::invokeMethod(menu, "open");
        QTRY_VERIFY(menu->property("opened").toBool());
        auto *entries = qvariant_cast<QQuickItem *>(menu->property("contentItem"));
        QTRY_COMPARE(shownAsText(entries), QStringLiteral("1 as text"));
        QMetaObject::invokeMethod(menu, "close");
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("playerScreen"));

        click(item("destination3"));
        QTRY_VERIFY(item("settingsArea")->isVisible());
        QTRY_COMPARE(shownAsText(item("settingsArea")), QStringLiteral("1 as text"));

        // Images would have been asked for while laying the texts out; give a late one a moment.
        QTest::qWait(300);
        QCOMPARE(probes(), 0);

        // The next test logs in afresh against the hostile answers.
        markupPanel = false;
        // Below the visible part of Settings: the keyboard reaches it.
        item("logoutButton", item("settingsArea"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("loginScreen") && !item("shellScreen"));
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
        QQuickItem *message = item("listError", movies);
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
