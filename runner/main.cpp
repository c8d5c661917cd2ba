// tavix-player: the desktop host. It owns the process, the main loop and the one window,
// registers the native services and hands over to the App library. Closing the window ends
// the program.
#include "app/app.h"
#include "app/package_info.h"
#include "core/tavix_credentials.h"
#include "player/mpv_core.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // Process-wide tuning (malloc arenas) binds every thread, so the owner of the process sets
    // it here, before any thread exists, rather than a library as it loads.
    tavix::tuneProcessMemory();

    // Answered before any window system is touched, so it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", qPrintable(tavix::packageInfo().versionLine()));
        return 0;
    }

    QGuiApplication app(argc, argv);

    // --panel-port N: talk to a panel on this machine's loopback port N instead of the built-in
    // address (the end-to-end test on a free port). Only test builds offer it: whatever listens
    // on that port would get the remembered password, and any user of the machine can listen
    // on loopback.
    const QStringList arguments = QGuiApplication::arguments();
    if (const auto at = arguments.indexOf(QStringLiteral("--panel-port")); at > 0) {
#ifndef TAVIX_PANEL_PORT_OPTION
        std::fprintf(stderr, "tavix-player: --panel-port is offered by test builds only\n");
        return 2;
#endif
        bool ok = false;
        const uint port = arguments.value(at + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535) {
            std::fprintf(stderr, "tavix-player: --panel-port needs a port number (1-65535)\n");
            return 2;
        }
        tavix::setPanelBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    // Name and organisation place the preference file; the name is also the window's class
    // and, with the desktop file's name, what the desktop matches the window to.
    QGuiApplication::setApplicationName(QStringLiteral("tavix-player"));
    QGuiApplication::setOrganizationName(QStringLiteral("tavix"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(tavix::appTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavix-player"));
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("tavix-player"), QIcon(QStringLiteral(":/tavix/tavix-player.png"))));
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    QGuiApplication::setQuitOnLastWindowClosed(true);

    tavix::registerNativeServices();

    int status = 1;
    {
        QQmlApplicationEngine engine;
        if (!tavix::tavixMain(engine))
            return 1;
        status = QGuiApplication::exec();
    }
    // Players closed with the window finish their teardown on threads of their own: give them
    // a moment, but never let a hanging one keep the process.
    tavix::MpvCore::waitForReleases(3000);
    return status;
}
