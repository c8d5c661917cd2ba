// tavix-player: the desktop host. It owns the process and the main loop, forces the OpenGL
// scene graph (the video views render through it), registers the native services and hands
// over to the App library. Closing the window quits.
#include "app/app.h"
#include "player/mpv_core.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavix-player"));
    QGuiApplication::setOrganizationName(QStringLiteral("tavix"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(tavix::appTitle));
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));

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
