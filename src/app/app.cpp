#include "app/app.h"

#include "player/media_engine.h"
#include "services/poster_cache.h"
#include "services/preference_store.h"
#include "player/wake_lock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstdio>
#include <functional>
#include <optional>

namespace tavix {

namespace {

void writeConsoleLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

std::optional<QString> registerPreferenceStore()
{
    // Preferences live in an INI file in the user's configuration folder for this application.
    return PreferenceStore::prepare();
}

std::optional<QString> registerWakeLock()
{
    if (auto error = WakeLock::install())
        return error;
    return std::nullopt;
}

} // namespace

void registerNativeServices()
{
    const std::pair<const char *, std::function<std::optional<QString>()>> services[] = {
        {"preference store", registerPreferenceStore},
        {"wake lock", registerWakeLock},
    };
    for (const auto &[name, registration] : services) {
        if (const auto error = registration())
            writeConsoleLine(QStringLiteral("tavix: could not register the %1: %2")
                                 .arg(QLatin1String(name), *error));
    }
}

bool tavixMain(QQmlApplicationEngine &engine)
{
    // Bind the toolkit: style and the locale of its own texts before any QML is created.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    if (const auto error = MediaEngine::initialise()) {
        writeConsoleLine(QStringLiteral("tavix: libmpv could not be loaded: %1").arg(*error));
        return false;
    }

    static PosterNetworkFactory images;
    engine.setNetworkAccessManagerFactory(&images);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tavix/app/TavixApp.qml")));
    return !engine.rootObjects().isEmpty();
}

} // namespace tavix
