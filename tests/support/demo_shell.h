#pragma once

#include "demo_catalogue.h"
#include "demo_media.h"
#include "memory_secret_store.h"
#include "panel_server.h"
#include "window_driver.h"
#include "core/tavix_session.h"
#include "player/media_engine.h"
#include "player/mpv_core.h"
#include "screens/live_tv/live_tv_screen.h"
#include "services/secret_store.h"
#include "ui/navigator.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace tavix::test {

// The program's window signed in to the demo catalogue, with its generated media, on loopback:
// the shell as a user meets it after the login, Live TV's lists loaded. For tests that browse and
// play through the real window under Xvfb (TAVIX_TEST_MEDIA_DIR holds the media).
class DemoShell
{
public:
    demo::DemoMedia media{QStringLiteral(TAVIX_TEST_MEDIA_DIR)};
    panel::PanelServer server;
    std::unique_ptr<demo::DemoCatalogue> catalogue;
    WindowDriver driver;
    LiveTvScreenState *live = nullptr;
    // Answers before the catalogue when it gives a response (broken streams, other passwords).
    std::function<std::optional<panel::Response>(const panel::Request &)> override;

    // Call from initTestCase, before any window; false when something on the way failed.
    bool open(QObject *owner, const QString &username, const QString &password)
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        if (MediaEngine::initialise() || media.prepare() || !server.listen())
            return false;
        catalogue = std::make_unique<demo::DemoCatalogue>(server.baseUrl());
        catalogue->setStreamHandler([this](const panel::Request &r) {
            return media.respond(r).value_or(panel::Response::json("{}", 404));
        });
        server.setHandler([this](const panel::Request &r) {
            if (override)
                if (auto response = override(r))
                    return *response;
            return catalogue->answer(r);
        });
        setPanelBaseUrl(server.baseUrl());
        setDefaultSecretStore(std::make_shared<MemorySecretStore>());
        if (!driver.openProgram(owner))
            return false;
        // Credentials take the panel's address when they are made: after it is set.
        const auto session = std::make_shared<const TavixSession>(
            TavixCredentials(username, password), PanelValue());
        Navigator::instance()->replaceAll(
            QStringLiteral("ShellScreen"),
            {{QStringLiteral("session"), QVariant::fromValue<TavixSessionPtr>(session)}});
        if (!QTest::qWaitFor([this] { return driver.item("liveArea") != nullptr; }))
            return false;
        live = driver.item("liveArea")->findChild<LiveTvScreenState *>();
        return live && QTest::qWaitFor([this] { return !live->browser()->loading(); }, 15000);
    }

    // Call from cleanupTestCase: the window goes, and every libmpv core with it.
    bool close()
    {
        delete driver.engine;
        driver.engine = nullptr;
        const bool released = QTest::qWaitFor([] { return MpvCore::liveCount() == 0; });
        setDefaultSecretStore(nullptr);
        setPanelBaseUrl(QString());
        return released;
    }
};

} // namespace tavix::test
