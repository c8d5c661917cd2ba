// The password on its way through the whole program: logged in with "Zapamti prijavu" on, the
// three catalogues loaded, a live channel, a film, an episode and a catch-up programme played,
// a failing catalogue and a failing channel met. Afterwards the password, in any form it
// travelled in, is in no console output (Qt's messages and whatever anything wrote to the
// process's standard output and error, libmpv's threads included), no file under the
// configuration, data and cache folders, no text shown and no window title.
#include "app/app.h"
#include "core/tavix_credentials.h"
#include "demo_fixture.h"
#include "memory_secret_store.h"
#include "player/mpv_player.h"
#include "screens/player/player_screen.h"
#include "services/secret_store.h"
#include "temporary_config.h"
#include "ui/navigator.h"
#include "window_driver.h"

#include <QInputMethodEvent>
#include <QMutex>
#include <QQuickItem>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

using namespace tavix;
using namespace tavix::test;

namespace {

// What a crash handler needs of the capture below: its file, the real console, and the
// handlers that were there before (Qt Test's, or a sanitizer's).
constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_previousActions[std::size(crashSignals)];
int g_capturedFd = -1;
int g_realStdoutFd = -1;
int g_realStderrFd = -1;

void restorePreviousCrashHandlers()
{
    for (size_t i = 0; i < std::size(crashSignals); ++i)
        ::sigaction(crashSignals[i], &g_previousActions[i], nullptr);
}

// The captured file has no name, so a crash would take it along: copy it to the real standard
// error (unmasked: any password in it is this test's own), give the console back and hand over
// to the handler from before. A fault then happens again under that handler, which reports it
// as usual. Only async-signal-safe calls.
void replayCaptureOnCrash(int signal)
{
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = ::pread(g_capturedFd, buffer, sizeof buffer, at)) > 0; at += n)
        if (::write(g_realStderrFd, buffer, size_t(n)) < 0)
            break;
    ::dup2(g_realStdoutFd, STDOUT_FILENO);
    ::dup2(g_realStderrFd, STDERR_FILENO);
    restorePreviousCrashHandlers();
    if (signal == SIGABRT) // raised, not a fault that happens again
        ::raise(signal);
}

// Sends the process's standard output and error (the descriptors, so also what other threads
// and libraries write) to a file until stopped.
class ConsoleCapture
{
public:
    bool start()
    {
        if (!m_file.open())
            return false;
        std::fflush(stdout);
        std::fflush(stderr);
        m_out = ::dup(STDOUT_FILENO);
        m_err = ::dup(STDERR_FILENO);
        if (m_out < 0 || m_err < 0 || ::dup2(m_file.handle(), STDOUT_FILENO) < 0 ||
            ::dup2(m_file.handle(), STDERR_FILENO) < 0)
            return false;
        g_capturedFd = m_file.handle();
        g_realStdoutFd = m_out;
        g_realStderrFd = m_err;
        struct sigaction action = {};
        action.sa_handler = replayCaptureOnCrash;
        for (size_t i = 0; i < std::size(crashSignals); ++i)
            ::sigaction(crashSignals[i], &action, &g_previousActions[i]);
        return true;
    }

    QByteArray written()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        QFile file(m_file.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void stop()
    {
        if (m_out < 0)
            return;
        restorePreviousCrashHandlers();
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_out, STDOUT_FILENO);
        ::dup2(m_err, STDERR_FILENO);
        ::close(m_out);
        ::close(m_err);
        m_out = m_err = -1;
    }

private:
    QTemporaryFile m_file;
    int m_out = -1;
    int m_err = -1;
};

// Every Qt message of the run; they come from other threads too.
QMutex g_messagesLock;
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        const QMutexLocker lock(&g_messagesLock);
        g_messages.append(message);
    }
    g_previousHandler(type, context, message);
}

} // namespace

class TestSecrets : public QObject, WindowDriver
{
    Q_OBJECT

    // Characters that need encoding in a path and a query, one outside ASCII.
    const QString password = QString::fromUtf8("Pw-7Q!zT%40&x=1 \xc3\xbc");
    TemporaryConfig config;
    DemoPanel panel;
    ConsoleCapture console;
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    QStringList shown; // every text and window title seen along the way

    // The forms to look for, by a name that can be printed.
    QList<QPair<QString, QByteArray>> forms() const
    {
        const QByteArray utf8 = password.toUtf8();
        QList<QPair<QString, QByteArray>> all = {
            {"plain", utf8},
            {"plain, its ASCII start", "Pw-7Q!zT"},
            {"percent-encoded", QUrl::toPercentEncoding(password)},
            {"percent-encoded start", "Pw-7Q%21zT"},
            {"Base64", utf8.toBase64()},
            {"Base64 URL", utf8.toBase64(QByteArray::Base64UrlEncoding)},
            {"Base64 of user:password", QByteArray("demo:" + utf8).toBase64()},
        };
        // And the forms that actually went over the wire, in paths and queries.
        for (const auto &request : panel.server.requests()) {
            const QList<QByteArray> parts = request.target.split('/');
            if (parts.size() > 3 && parts.at(2) == "demo")
                all.append({QStringLiteral("as sent in a /%1/ address")
                                .arg(QString::fromLatin1(parts.at(1))),
                            parts.at(3)});
            for (const QByteArray &pair : request.rawQuery.split('&'))
                if (pair.startsWith("password="))
                    all.append({QStringLiteral("as sent in a query"), pair.mid(9)});
        }
        return all;
    }

    // The names of the forms found in data; percent escapes in either case.
    QStringList leaksIn(const QByteArray &data) const
    {
        QStringList found;
        const QByteArray lower = data.toLower();
        for (const auto &[name, form] : forms())
            if (!form.isEmpty() &&
                (data.contains(form) || (form.contains('%') && lower.contains(form.toLower()))))
                found.append(name);
        found.removeDuplicates();
        return found;
    }

    QByteArray masked(QByteArray data) const
    {
        for (const auto &form : forms())
            data.replace(form.second, "<password>");
        return data;
    }

    static void collectTexts(QQuickItem *item, QStringList &out)
    {
        if (!item || !item->isVisible())
            return;
        // A text field shows its display text: the password field's own text is hidden.
        const bool field = item->property("echoMode").isValid();
        for (const char *property : {field ? "displayText" : "text", "title", "placeholderText"}) {
            const QVariant value = item->property(property);
            if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
                out.append(value.toString());
        }
        for (QQuickItem *child : item->childItems())
            collectTexts(child, out);
    }

    // What the window shows now, its title included.
    void look()
    {
        shown.append(window->title());
        collectTexts(window->contentItem(), shown);
    }

    template <typename T> T *state(const char *area, const char *name) const
    {
        QQuickItem *root = item(area);
        return root ? root->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    // Waits until the player screen on top has loaded its stream, looks, and closes it; says
    // what went wrong otherwise.
    QString playerScreenPlays()
    {
        QQuickItem *screen = nullptr;
        if (!QTest::qWaitFor([&] { return (screen = item("playerScreen")); }, 10000))
            return QStringLiteral("no player screen");
        auto *player = screen->findChild<PlayerScreenState *>()->player();
        const bool loaded = QTest::qWaitFor([&] { return player->loaded(); }, 15000);
        look();
        Navigator::instance()->pop();
        if (!QTest::qWaitFor([&] { return !item("playerScreen"); }))
            return QStringLiteral("the player screen stayed");
        return loaded ? QString() : QStringLiteral("nothing loaded");
    }

private slots:
    void initTestCase()
    {
        config.coverDesktopFolders();
        QVERIFY(console.start());
        g_previousHandler = qInstallMessageHandler(recordMessage);
        setDefaultSecretStore(secrets);
        QVERIFY(panel.start());
        panel.override = [this](const panel::Request &request) -> std::optional<panel::Response> {
            if (request.path.startsWith("/live/") && request.path.endsWith("/8.ts"))
                return panel::Response::json("{}", 404);
            if (request.path != "/player_api.php")
                return std::nullopt;
            if (request.queryValue(QStringLiteral("password")) != password)
                return panel::Response::json(R"({"user_info":{"auth":0}})");
            const QString action = request.queryValue(QStringLiteral("action"));
            if (action == QLatin1String("get_live_categories"))
                return panel::Response::json(R"([{"category_id":"1","category_name":"Sport"}])");
            if (action == QLatin1String("get_live_streams"))
                return panel::Response::json(
                    R"([{"stream_id":7,"name":"Demo Sport","tv_archive":1},)"
                    R"({"stream_id":8,"name":"Gone"}])");
            if (action == QLatin1String("get_short_epg"))
                return panel::Response::json(R"({"epg_listings":[{"title":"VmlqZXN0aQ==",)"
                                             R"("start":"2024-01-01 20:00:00",)"
                                             R"("end":"2024-01-01 20:30:00"}]})");
            if (action == QLatin1String("get_vod_streams"))
                return panel::Response::json(R"([{"name":"Demo film","stream_id":1}])");
            if (action == QLatin1String("get_vod_info"))
                return panel::Response::json(R"({"info":{},"movie_data":{"stream_id":1}})");
            // The first series list fails, the refresh succeeds.
            if (action == QLatin1String("get_series"))
                return ++seriesLoads == 1
                           ? panel::Response::json("{}", 500)
                           : panel::Response::json(R"([{"name":"Demo series","series_id":2}])");
            if (action == QLatin1String("get_series_info"))
                return panel::Response::json(
                    R"({"episodes":{"1":[{"id":3,"title":"Pilot","container_extension":"mp4"}]}})");
            if (action.isEmpty())
                return panel::Response::json(R"({"user_info":{"auth":1,"username":"demo"}})");
            return panel::Response::json("[]");
        };
        setPanelBaseUrl(panel.server.baseUrl());
        QVERIFY(openProgram(this));
        QTRY_VERIFY(item("loginScreen"));
    }

    void logInAndRemember()
    {
        QTRY_VERIFY(item("usernameField") && item("usernameField")->isVisible());
        item("usernameField")->forceActiveFocus();
        type("demo");
        // Committed at once, as an input method or a password manager enters it.
        item("passwordField")->forceActiveFocus();
        QInputMethodEvent entered;
        entered.setCommitString(password);
        QVERIFY(window->activeFocusItem());
        QCoreApplication::sendEvent(window->activeFocusItem(), &entered);
        look();
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(item("shellScreen") && !item("loginScreen"), 10000);
        // Says what was stored instead, without the value itself.
        QVERIFY2(secrets->entries.value(QStringLiteral("demo")) == password,
                 qPrintable(QStringLiteral("accounts stored: [%1]; the one for demo has %2 of %3 "
                                           "characters")
                                .arg(secrets->entries.keys().join(QLatin1Char(',')))
                                .arg(secrets->entries.value(QStringLiteral("demo")).size())
                                .arg(password.size())));
        look();
    }

    void cataloguesLoad()
    {
        QTRY_VERIFY(item("channelList") && item("channelList")->property("count").toInt() == 2);
        look();
        click(item("destination1"));
        QTRY_VERIFY(find(item("moviesArea"), QStringLiteral("catalogCard0")));
        look();
        // Series: a failed load shows its failure, and the refresh loads it.
        click(item("destination2"));
        auto *series = state<QObject>("seriesArea", "catalogScreenState");
        auto *items = series->property("items").value<QObject *>();
        QTRY_VERIFY(!items->property("error").toString().isEmpty());
        look();
        QMetaObject::invokeMethod(series, "load");
        QTRY_VERIFY(find(item("seriesArea"), QStringLiteral("catalogCard0")));
        look();
    }

    void liveChannelFilmEpisodeAndCatchupPlay()
    {
        click(item("destination0"));
        QObject *area = state<QObject>("liveArea", "liveTvScreenState");
        auto *live = area->property("preview").value<QObject *>();
        auto *guide = area->property("guide").value<QObject *>();
        QMetaObject::invokeMethod(live, "previewRow", Q_ARG(int, 0));
        auto *preview = live->property("player").value<MpvPlayer *>();
        QTRY_VERIFY_WITH_TIMEOUT(preview->loaded(), 15000);
        look();
        QMetaObject::invokeMethod(live, "previewRowFullScreen", Q_ARG(int, 0));
        QCOMPARE(playerScreenPlays(), QString());
        // Back from full screen, the preview plays again and the guide offers the catch-up.
        QTRY_VERIFY_WITH_TIMEOUT(preview->loaded(), 15000);
        QTRY_VERIFY(item("catchupButton") && item("catchupButton")->isVisible());
        QMetaObject::invokeMethod(guide, "playCatchupRow", Q_ARG(int, 0));
        QCOMPARE(playerScreenPlays(), QString());

        click(item("destination1"));
        QMetaObject::invokeMethod(state<QObject>("moviesArea", "catalogScreenState"), "openItemAt",
                                  Q_ARG(int, 0));
        QCOMPARE(playerScreenPlays(), QString());

        click(item("destination2"));
        QMetaObject::invokeMethod(state<QObject>("seriesArea", "catalogScreenState"), "openItemAt",
                                  Q_ARG(int, 0));
        QTRY_VERIFY(item("seriesDetailsScreen"));
        auto *details = item("seriesDetailsScreen")
                            ->findChild<QObject *>(QStringLiteral("seriesDetailsScreenState"));
        QTRY_VERIFY(find(item("seriesDetailsScreen"), QStringLiteral("episodeRow")));
        look();
        QMetaObject::invokeMethod(details, "playAt", Q_ARG(int, 0), Q_ARG(int, 0));
        QCOMPARE(playerScreenPlays(), QString());
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("seriesDetailsScreen"));

        const QStringList played = [this] {
            QStringList kinds;
            for (const auto &request : panel.server.requests())
                kinds.append(QString::fromLatin1(request.path.split('/').value(1)));
            return kinds;
        }();
        for (const char *kind : {"live", "timeshift", "movie", "series"})
            QVERIFY2(played.contains(QLatin1String(kind)), kind);
    }

    // A channel whose stream answers 404: the preview says so in its own words, and the player
    // screen opened on it shows no address either.
    void failingChannel()
    {
        click(item("destination0"));
        auto *live = state<QObject>("liveArea", "liveTvScreenState")
                         ->property("preview").value<QObject *>();
        QMetaObject::invokeMethod(live, "previewRow", Q_ARG(int, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!live->property("error").toString().isEmpty(), 15000);
        QTRY_VERIFY(item("previewError") && item("previewError")->isVisible());
        look();
        QMetaObject::invokeMethod(live, "previewRowFullScreen", Q_ARG(int, 1));
        QTRY_VERIFY(item("playerScreen"));
        QTest::qWait(1500); // long enough for the open to fail
        look();
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("playerScreen"));
    }

    void thePasswordIsNowhere()
    {
        // The password did go out, in the forms searched for below.
        QVERIFY(forms().size() > 7);

        QStringList leaks; // where, and in which forms
        auto check = [&](const QString &where, const QByteArray &data) {
            const QStringList found = leaksIn(data);
            if (!found.isEmpty())
                leaks.append(where + QStringLiteral(": ") + found.join(QStringLiteral(", ")));
        };
        shown.removeDuplicates();
        const QString panelAddress = QUrl(panel.server.baseUrl()).authority();
        for (const QString &text : std::as_const(shown)) {
            check(QStringLiteral("a text shown"), text.toUtf8());
            if (text.contains(panelAddress))
                leaks.append(QStringLiteral("a text shown: the panel's address"));
        }
        {
            const QMutexLocker lock(&g_messagesLock);
            check(QStringLiteral("Qt messages"), g_messages.join(QLatin1Char('\n')).toUtf8());
        }
        check(QStringLiteral("the console"), console.written());
        for (const QString &path : config.files()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            check(QStringLiteral("the file ") + QFileInfo(path).fileName(), file.readAll());
        }
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QStringLiteral("; "))));
        // The folders were used: the preference file and the poster cache are there.
        QVERIFY(!config.files().filter(QStringLiteral("tavix-player.ini")).isEmpty());
    }

    void cleanupTestCase()
    {
        delete engine;
        engine = nullptr;
        setDefaultSecretStore(nullptr);
        setPanelBaseUrl(QString());
        qInstallMessageHandler(g_previousHandler);
        const QByteArray written = console.written();
        console.stop();
        // What the run wrote, for the log, with the password masked.
        std::fputs(masked(written).constData(), stderr);
    }

private:
    int seriesLoads = 0;
};

QTEST_MAIN(TestSecrets)
#include "test_secrets.moc"
