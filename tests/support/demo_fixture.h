#pragma once

#include "demo_media.h"
#include "panel_server.h"
#include "player/media_engine.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

namespace tavix::test {

// The generated demo media served on loopback, for tests that play real streams. The media
// are made once per build folder (TAVIX_TEST_MEDIA_DIR) and reused by every test program.
class DemoPanel
{
public:
    // Call from initTestCase, before the first window.
    bool start()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        if (MediaEngine::initialise())
            return false;
        if (auto error = media.prepare()) {
            qWarning("demo media: %s", qPrintable(*error));
            return false;
        }
        server.setHandler([this](const panel::Request &request) {
            if (override)
                if (auto response = override(request))
                    return *response;
            if (auto response = media.respond(request))
                return *response;
            return panel::Response::json("{}", 404);
        });
        return server.listen();
    }

    QString url(const QString &path) const { return server.baseUrl() + path; }
    QString film() const { return url(QStringLiteral("/movie/demo/secret/1.mp4")); }
    QString live() const { return url(QStringLiteral("/live/demo/secret/7.ts")); }
    QString englishSrt() const { return url(QStringLiteral("/subtitles/english.srt")); }
    QString bosnianVtt() const { return url(QStringLiteral("/subtitles/bosanski.vtt")); }

    // Requests whose path starts with prefix, so far.
    int requestsFor(const QByteArray &prefix) const
    {
        int n = 0;
        for (const auto &request : server.requests())
            n += request.path.startsWith(prefix) ? 1 : 0;
        return n;
    }

    demo::DemoMedia media{QStringLiteral(TAVIX_TEST_MEDIA_DIR)};
    panel::PanelServer server;
    // Answers before the media when it returns a response (dropped connections, delays).
    std::function<std::optional<panel::Response>(const panel::Request &)> override;
};

} // namespace tavix::test
