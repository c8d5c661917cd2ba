/*
 * Registers the QML view of each named screen with the Navigator while the program is still
 * loading.
 */
#include "screens/screen_views.h"

#include "ui/navigator.h"

#include <QUrl>

namespace tavix {

void registerScreenViews()
{
    // Where the QML module Tavix.Screens puts each view: its folder below the module's root.
    static constexpr struct
    {
        const char *name;
        const char *view;
    } screens[] = {
        {"LoginScreen", "login/LoginScreen.qml"},
        {"ShellScreen", "shell/ShellScreen.qml"},
        {"PlayerScreen", "player/PlayerScreen.qml"},
        {"LiveTvScreen", "live_tv/LiveTvScreen.qml"},
        {"SettingsScreen", "settings/SettingsScreen.qml"},
        {"CatalogScreen", "catalog/CatalogScreen.qml"},
        {"SeriesDetailsScreen", "series_details/SeriesDetailsScreen.qml"},
        {"DiagnosticsScreen", "settings/DiagnosticsScreen.qml"},
    };
    // The closing slash matters: without it resolved() would replace "Screens" by the view's path
    // instead of appending to it.
    const QUrl root(QStringLiteral("qrc:/qt/qml/Tavix/Screens/"));
    for (const auto &screen : screens)
        Navigator::registerScreen(QString::fromLatin1(screen.name),
                                  root.resolved(QUrl(QString::fromLatin1(screen.view))));
}

// Runs during static initialisation, before main(), so the function must not depend on an
// application object.
Q_CONSTRUCTOR_FUNCTION(registerScreenViews)

} // namespace tavix
