#include "app/app.h"

#include "app/package_info.h"
#include "core/program_build.h"

#include "services/app_settings.h"
#include "services/poster_cache.h"
#include "services/preference_store.h"
#include "services/translation.h"
#include "player/media_controls.h"
#include "player/wake_lock.h"
#include "screens/screen_views.h"
#include "ui/hidden_text_accessible.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QOpenGLContext>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <clocale>
#include <cstdio>
#include <exception>
#include <future>
#include <memory>
#include <utility>

#include <malloc.h>

namespace tavix {

namespace {

void writeConsoleLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

std::optional<QString> registerVideoLibraries()
{
    // libmpv is opened and its generation checked once a login is under way, or when the first
    // player is made (MediaEngine); a player reports a failure there as its own.
    return std::nullopt;
}

// Whether an OpenGL context can be made, answered on a thread of its own: the first context
// loads and starts the whole GL driver (about 80 ms when it rasterises in software), and that
// need not hold up the rest of the start. tavixMain() waits for the answer only just before it
// makes the window, whose drawing it decides.
std::future<bool> &videoOutputCheck()
{
    static std::future<bool> check;
    return check;
}

std::optional<QString> registerVideoOutput()
{
    // The video item renders libmpv's frames through OpenGL inside the scene graph, and full
    // screen is the window's own. Without OpenGL the window still works, drawn in software,
    // and only video stays dark.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    videoOutputCheck() = std::async(std::launch::async, [] {
        QOpenGLContext probe;
        return probe.create();
    });
    return std::nullopt;
}

// The answer of registerVideoOutput()'s check, once: without OpenGL the window is drawn in
// software, and the failure is reported as the registration's own.
void settleVideoOutput()
{
    std::future<bool> &check = videoOutputCheck();
    if (!check.valid() || check.get())
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    registerServices({{"video output", []() -> std::optional<QString> {
        return QStringLiteral("no OpenGL context can be created, so video cannot be shown");
    }}});
}

// Registrations the first frame does not need wait until it is drawn.
std::vector<NativeService> &servicesAfterFirstFrame()
{
    static std::vector<NativeService> services;
    return services;
}

std::optional<QString> registerPackageInformation()
{
    const PackageInfo info = packageInfo();
    QCoreApplication::setApplicationVersion(info.version);
    setProgramBuild(QStringLiteral("%1 (build %2)").arg(info.version, info.buildNumber));
    return std::nullopt;
}

std::optional<QString> registerPreferenceStore()
{
    // Preferences live in an INI file in the user's configuration folder for this application.
    // A damaged file is no failure to register: the program starts with what can be read.
    if (auto damage = PreferenceStore::keepDamagedCopy())
        writeConsoleLine(*damage);
    return PreferenceStore::prepare();
}

std::optional<QString> registerSystemVolume()
{
    // Only touch controls change the system's volume; on the desktop the player's own volume
    // serves, so there is nothing to set up.
    return std::nullopt;
}

std::optional<QString> registerWakeLock()
{
    servicesAfterFirstFrame().push_back({"wake lock", [] { return WakeLock::install(); }});
    return std::nullopt;
}

std::optional<QString> registerMediaControls()
{
    // Without a session bus, or with the name held by another copy of the program, the media
    // keys do not reach this one; everything else works.
    servicesAfterFirstFrame().push_back({"media controls", [] { return media_controls::install(); }});
    return std::nullopt;
}

// Runs the registrations that waited for the window's first frame (at once without a window).
void registerServicesAfterFirstFrame(QQmlApplicationEngine &engine)
{
    const auto registerWaiting = [] {
        registerServices(std::exchange(servicesAfterFirstFrame(), {}));
    };
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        registerWaiting();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                   [connection, registerWaiting] {
                                       QObject::disconnect(*connection);
                                       registerWaiting();
                                   },
                                   Qt::QueuedConnection);
}

} // namespace

std::vector<NativeService> nativeServices()
{
    return {
        {"video libraries", registerVideoLibraries},
        {"video output", registerVideoOutput},
        {"package information", registerPackageInformation},
        {"preference store", registerPreferenceStore},
        {"system volume", registerSystemVolume},
        {"wake lock", registerWakeLock},
        {"media controls", registerMediaControls},
    };
}

int registerServices(const std::vector<NativeService> &services,
                     const std::function<void(const QString &)> &writeLine)
{
    int failed = 0;
    for (const NativeService &service : services) {
        std::optional<QString> error;
        try {
            error = service.registration();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        if (!error)
            continue;
        ++failed;
        const QString line = QStringLiteral("tavix: could not register the %1: %2")
                                 .arg(QLatin1String(service.name), *error);
        if (writeLine)
            writeLine(line);
        else
            writeConsoleLine(line);
    }
    return failed;
}

void registerNativeServices()
{
    registerServices(nativeServices());
}

void tuneProcessMemory()
{
    // Each player brings decoder threads, and glibc gives threads malloc arenas of their own
    // (up to eight per core) in which the frames they free stay resident: zapping and films
    // then hold well over 100 MB more than with two arenas, for the same memory in use. It binds
    // the whole process, so the process's owner sets it, and only before threads start.
    mallopt(M_ARENA_MAX, 2);
    // A catalogue's records live in a few blocks of many MB. glibc would otherwise raise its
    // threshold for mapping blocks of their own to the size of the biggest one freed, and later
    // blocks below it then come from the heap, where what is freed stays resident: every list
    // loaded again added its size. Set, the threshold stays put, and big blocks go back at once.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

bool tavixMain(QQmlApplicationEngine &engine)
{
    // Bind the toolkit: style and the locale of its own texts before any QML is created.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The window's types (and the modules they import) load on the QML engine's own thread
    // while the rest of the start goes on here; the window is made from them below.
    static PosterNetworkFactory images;
    engine.setNetworkAccessManagerFactory(&images);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QUrl app(QStringLiteral("qrc:/qt/qml/Tavix/TavixApp.qml"));
    QQmlComponent typesLoading(&engine, app, QQmlComponent::Asynchronous);

    // Numbers the C way for libmpv, set before any thread of ours starts (libmpv itself is
    // opened with the first player).
    std::setlocale(LC_NUMERIC, "C");

    // Before the first window, so Qt asks it for every field that hides its text.
    installHiddenTextAccessible();

    // The screens' views by name. The screens library registers them itself when it is loaded;
    // this call is also what has the App need that library (the linker drops a library nothing
    // calls into), and with it the screens' QML module.
    registerScreenViews();

    // The stored interface language before the first window, which then relabels with every
    // language chosen.
    Settings::instance()->loadLanguageNow();
    Translation::instance()->follow(&engine);

    settleVideoOutput();
    engine.load(app);
    registerServicesAfterFirstFrame(engine);
    return !engine.rootObjects().isEmpty();
}

} // namespace tavix
