#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

// The installed program as the desktop starts it: its own process under the X server of the
// test run, found by its window class and closed the way a window manager closes a window.
class TestHost : public QObject
{
    Q_OBJECT

    xcb_connection_t *x = nullptr;
    xcb_window_t root = 0;

    xcb_atom_t atom(const char *name) const
    {
        auto cookie = xcb_intern_atom(x, 0, uint16_t(strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(x, cookie, nullptr), &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
    {
        auto cookie = xcb_get_property(x, 0, window, name, type, 0, 1 << 20);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(x, cookie, nullptr), &free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get())); // in bytes
    }

    // The top-level windows whose class is the program's.
    std::optional<xcb_window_t> programWindow() const
    {
        auto cookie = xcb_query_tree(x, root);
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(x, cookie, nullptr), &free);
        if (!tree)
            return std::nullopt;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (property(children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING) ==
                QByteArray("tavix-player\0tavix-player\0", 26))
                return children[i];
        }
        return std::nullopt;
    }

    void closeWindow(xcb_window_t window) const
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(x);
    }

    // The program with its preferences under configPath, on the X server of the test run.
    static void startWindowed(QProcess &program, const QString &configPath)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configPath);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TAVIX_PLAYER), {});
    }

    // Closes the window and gives what the program wrote to its console, all of it, so a
    // failed exit shows why (a sanitizer's report among it).
    QString closeAndReadConsole(QProcess &program, xcb_window_t window) const
    {
        closeWindow(window);
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished(5000);
        }
        return QString::fromLocal8Bit(program.readAllStandardError());
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (scripts/test runs one)");
        x = xcb_connect(nullptr, nullptr);
        QVERIFY(x && !xcb_connection_has_error(x));
        root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    }

    void versionNamesTheProgram()
    {
        QProcess program;
        program.start(QStringLiteral(TAVIX_PLAYER), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        const QString line = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
        QVERIFY2(QRegularExpression(QStringLiteral("^TAVIX IPTV Player \\d+\\.\\d+\\.\\d+ \\(build \\d+\\)$"))
                     .match(line).hasMatch(),
                 qPrintable(line));
    }

    // The panel can be moved to another loopback port only, and only by test builds; anything
    // but a port number stops the program before any window, with a line saying why. A build
    // without the option refuses it whatever follows.
    void panelPortTakesOnlyAPortNumber_data()
    {
        QTest::addColumn<QStringList>("arguments");
#ifndef TAVIX_PANEL_PORT_OPTION
        QTest::newRow("a port") << QStringList{"--panel-port", "8787"};
#endif
        QTest::newRow("no number") << QStringList{"--panel-port"};
        QTest::newRow("an address") << QStringList{"--panel-port", "panel.example.com:80"};
        QTest::newRow("zero") << QStringList{"--panel-port", "0"};
        QTest::newRow("beyond the range") << QStringList{"--panel-port", "65536"};
    }

    void panelPortTakesOnlyAPortNumber()
    {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.start(QStringLiteral(TAVIX_PLAYER), arguments);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
#ifdef TAVIX_PANEL_PORT_OPTION
        QVERIFY(program.readAllStandardError().contains("--panel-port needs a port number"));
#else
        QVERIFY(program.readAllStandardError().contains("--panel-port is offered by test builds only"));
#endif
    }

    // A registration that fails is one line on the console; the window still comes up, and
    // closing it ends the program with status 0.
    void failedRegistrationIsReportedAndClosingTheWindowEndsTheProgram()
    {
        QTemporaryDir config;
        // The preference file exists and cannot be read, also not by the superuser: it is a
        // socket.
        QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("tavix"))));
        QLocalServer socket;
        QVERIFY(socket.listen(config.filePath(QStringLiteral("tavix/tavix-player.ini"))));
        QProcess program;
        startWindowed(program, config.path());
        QVERIFY(program.waitForStarted());

        std::optional<xcb_window_t> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = programWindow()), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(property(*window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING),
                                  QByteArray("TAVIX IPTV Player"), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            !property(*window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL).isEmpty(),
            "the window has no icon", 10000);
        QVERIFY(program.state() == QProcess::Running);

        const QString console = closeAndReadConsole(program, *window);
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(console));

        const QStringList lines = console
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .filter(QStringLiteral("could not register"));
        QVERIFY2(lines.filter(QStringLiteral("the preference store: ")).size() == 1,
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // A damaged preference file: the program starts all the same, says so in one line, and
    // a copy of the file as it was lies beside it.
    void damagedPreferencesAreReportedOnceAndKept()
    {
        QTemporaryDir config;
        QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("tavix"))));
        const QString file = config.filePath(QStringLiteral("tavix/tavix-player.ini"));
        const QByteArray damaged("[General]\ntavix.language=de\n\x00\x13\xff\xfe garbage\n"
                                 "tavix.favorites=live:1, mo",
                                 67);
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(damaged), damaged.size());
        }
        QProcess program;
        startWindowed(program, config.path());
        QVERIFY(program.waitForStarted());

        std::optional<xcb_window_t> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = programWindow()), 20000);
        const QString console = closeAndReadConsole(program, *window);
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(console));

        const QStringList lines = console
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .filter(QStringLiteral("preferences"));
        QVERIFY2(lines.size() == 1 && lines.first().contains(QStringLiteral("damaged")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        const QStringList copies = QDir(config.filePath(QStringLiteral("tavix")))
                                       .entryList({"tavix-player.ini.damaged-*"});
        QCOMPARE(copies.size(), 1);
        QFile copy(config.filePath(QStringLiteral("tavix/") + copies.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == damaged);
    }

    void cleanupTestCase()
    {
        if (x)
            xcb_disconnect(x);
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "test_host.moc"
