// The demo panel: serves a generated catalogue (and, where available, media) on loopback so the
// player can be tried without a subscription. Log in with demo / demo.
#include "demo_catalogue.h"
#include "demo_media.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

// Runs the demo panel: it prepares the media, opens the port, then answers requests from the event
// loop until the program ends. A request first meets the /demo/ control paths and the refusal
// window, then the stream count and the two catch-up forms, and what is left goes to the
// catalogue, which passes stream paths on to the media through its stream handler. Film and
// episode answers may be cut or slowed on the way out. The handlers hold references to locals of
// this function, so those must live as long as the event loop runs.
int main(int argc, char *argv[])
{
    // Posters and logos are drawn with QPainter; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable above has to be set
    // first.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."),
                      QStringLiteral("port"), QStringLiteral("8787")});
    // The default is worked out here and not on use; the cache folder can depend on the
    // application's name, so the application object has to exist by now.
    parser.addOption({QStringLiteral("media-cache"),
                      QStringLiteral("Folder for the generated media (made once with ffmpeg)."),
                      QStringLiteral("folder"),
                      QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                          QStringLiteral("/demo-media")});
    parser.addOption({QStringLiteral("cut-live-after"),
                      QStringLiteral("Break every live connection off after this many seconds "
                                     "(to watch the player reconnect)."),
                      QStringLiteral("seconds")});
    parser.addOption({QStringLiteral("timeshift-script-only"),
                      QStringLiteral("Refuse catch-up at /timeshift/ (404) and serve it at "
                                     "/streaming/timeshift.php only, as some panels do.")});
    parser.addOption({QStringLiteral("cut-films-after"),
                      QStringLiteral("Break every film and episode answer off after this many "
                                     "bytes of its body (to watch a download go on with Range)."),
                      QStringLiteral("bytes")});
    parser.addOption({QStringLiteral("film-rate"),
                      QStringLiteral("Send film and episode answers at this many KB a second (to "
                                     "watch a download's progress)."),
                      QStringLiteral("kb")});
    parser.addOption({QStringLiteral("expires-in"),
                      QStringLiteral("The demo subscription ends this many days after each login "
                                     "(fractions allowed; negative: it has expired)."),
                      QStringLiteral("days")});
    // Ends the program itself on --help or an unknown option, so neither starts the media
    // preparation.
    parser.process(app);
    const bool scriptOnly = parser.isSet(QStringLiteral("timeshift-script-only"));
    // Without the option this is 0, which the handler takes as no slowing.
    const qint64 filmRate = parser.value(QStringLiteral("film-rate")).toLongLong();
    // -1 stands for no cut, because 0 is a cut of its own: the connection ends before any of the
    // body.
    const qint64 cutFilmsAfter = parser.isSet(QStringLiteral("cut-films-after"))
                                     ? parser.value(QStringLiteral("cut-films-after")).toLongLong()
                                     : -1;

    tavix::demo::DemoMedia media(parser.value(QStringLiteral("media-cache")));
    std::printf("demo panel: preparing media (the first start runs ffmpeg)...\n");
    std::fflush(stdout);
    if (parser.isSet(QStringLiteral("cut-live-after")))
        media.setLiveCut(int(parser.value(QStringLiteral("cut-live-after")).toDouble() * 1000));
    // A failure here doesn't stop the start: the catalogue is still served, and only the reason is
    // printed.
    const auto mediaError = media.prepare();
    if (mediaError)
        std::fprintf(stderr, "demo panel: no media, streams answer 404: %s\n",
                     qPrintable(*mediaError));

    tavix::panel::PanelServer server;
    const quint16 port = parser.value(QStringLiteral("port")).toUShort();
    if (!server.listen(port)) {
        std::fprintf(stderr, "demo panel: port %u is not free\n", unsigned(port));
        return 1;
    }
    // Built after listen() has succeeded, since it takes the server's address once, here, for the
    // absolute addresses it hands out.
    tavix::demo::DemoCatalogue catalogue(server.baseUrl());
    if (parser.isSet(QStringLiteral("expires-in"))) {
        bool ok = false;
        const double days = parser.value(QStringLiteral("expires-in")).toDouble(&ok);
        if (!ok || days < -36500 || days > 36500) {
            std::fprintf(stderr, "demo panel: --expires-in takes days, -36500 to 36500\n");
            return 1;
        }
        // Days become whole seconds: 0.5 gives 43200 and -1 gives -86400. The largest value, 36500
        // days, is 3153600000 seconds, too many for a 32-bit int.
        catalogue.setExpiresIn(qint64(days * 86400));
    }
    catalogue.setStreamHandler([&media](const tavix::panel::Request &r) {
        return media.respond(r).value_or(tavix::panel::Response::json("{}", 404));
    });
    // The most stream connections the client held open at once, counted as each stream is
    // asked for (only then can a second one begin), and which streams they were;
    // /demo/stream-connections tells it. Accounts that allow one connection refuse a second.
    int mostStreams = 0;
    QByteArray mostStreamsAt;
    const auto isStream = [](const QByteArray &path) {
        return path.startsWith("/live/") || path.startsWith("/movie/") ||
               path.startsWith("/series/") || path.startsWith("/timeshift/") ||
               path == "/streaming/timeshift.php";
    };
    // Kind and file, without the account in between.
    const auto streamName = [](const QByteArray &path) {
        // "/live/u/p/12.ts" becomes "/live/../12.ts": the part before the second slash, then the
        // part after the last one.
        return path.left(path.indexOf('/', 1)) + "/../" + path.mid(path.lastIndexOf('/') + 1);
    };
    // Until then stream requests are refused, as a panel that is down or at its limit would;
    // /demo/refuse-streams?seconds=N sets it (0 accepts again at once).
    QDeadlineTimer refuseStreamsUntil;
    server.setHandler([&](const tavix::panel::Request &r) {
        // Comes before the refusal check and isn't a stream path, so a running refusal can still
        // be lifted or changed. A bad value leaves the current deadline as it was.
        if (r.path == "/demo/refuse-streams") {
            bool ok = false;
            const double seconds = r.queryValue(QStringLiteral("seconds")).toDouble(&ok);
            if (!ok || seconds < 0 || seconds > 86400)
                return tavix::panel::Response::json("{\"error\":\"seconds: 0 to 86400\"}", 400);
            refuseStreamsUntil = QDeadlineTimer(qint64(seconds * 1000));
            return tavix::panel::Response::json("{\"refusing_ms\":" +
                                                QByteArray::number(qint64(seconds * 1000)) + "}");
        }
        // A deadline built without a time counts as expired, so streams pass until a refusal is
        // set. Refused requests return here and never reach the count below.
        if (isStream(r.path) && !refuseStreamsUntil.hasExpired())
            return tavix::panel::Response::json("{}", 503);
        if (r.path == "/demo/stream-connections")
            return tavix::panel::Response::json("{\"max\":" + QByteArray::number(mostStreams) +
                                                ",\"streams\":\"" + mostStreamsAt + "\"}");
        if (isStream(r.path)) {
            // The list starts with the request being answered, so a stream on its own counts as 1.
            QByteArrayList open{streamName(r.path)};
            for (const QByteArray &other : r.openElsewhere)
                if (isStream(other))
                    open.append(streamName(other));
            // Only a higher count replaces the record, so the names kept belong to the first time
            // that maximum was reached.
            if (open.size() > mostStreams) {
                mostStreams = int(open.size());
                mostStreamsAt = open.join(", ");
            }
        }
        // Catch-up by the script: the same programme as the path form would give, for the
        // demo account alone; refused unless the panel serves catch-up that way only.
        if (r.path.startsWith("/timeshift/") && scriptOnly)
            return tavix::panel::Response::json("{}", 404);
        if (r.path == "/streaming/timeshift.php") {
            if (!scriptOnly)
                return tavix::panel::Response::json("{}", 404);
            if (r.queryValue(QStringLiteral("username")) != QLatin1String(tavix::demo::DemoCatalogue::username) ||
                r.queryValue(QStringLiteral("password")) != QLatin1String(tavix::demo::DemoCatalogue::password))
                return tavix::panel::Response::json("{}", 403);
            // The request is rewritten on a copy into the path form: duration=60, start=S and
            // stream=7 give "/timeshift/60/S/7.ts". The account was checked just above and is left
            // out of the path, and the copy goes straight to the media, not through the catalogue.
            tavix::panel::Request asPath = r;
            asPath.path = "/timeshift/" + r.queryValue(QStringLiteral("duration")).toUtf8() + "/" +
                          r.queryValue(QStringLiteral("start")).toUtf8() + "/" +
                          r.queryValue(QStringLiteral("stream")).toUtf8() + ".ts";
            return media.respond(asPath).value_or(tavix::panel::Response::json("{}", 404));
        }
        tavix::panel::Response answer = catalogue.answer(r);
        const bool film = r.path.startsWith("/movie/") || r.path.startsWith("/series/");
        if (film && cutFilmsAfter >= 0)
            answer.dropAfterBytes = cutFilmsAfter;
        // Slows only answers that hold their whole body in memory; one that already writes its own
        // stream is left alone.
        if (film && filmRate > 0 && !answer.streamBody && !answer.body.isEmpty()) {
            // A tenth of the rate every 100 ms, up to the cut, then the connection closes.
            const QByteArray body = std::exchange(answer.body, {});
            // For a body of 1000 bytes, a cut at 300 ends at 300, while a cut at 5000 or none ends
            // at 1000.
            const qint64 end = answer.dropAfterBytes >= 0
                                   ? std::min<qint64>(answer.dropAfterBytes, body.size())
                                   : body.size();
            // Gives the full size even when a cut will end the answer sooner, so the client can
            // tell that bytes are missing.
            answer.headers.append({"Content-Length", QByteArray::number(body.size())});
            // Captured by value, because this runs after the handler's locals are gone. A rate of
            // 500 gives steps of 51200 bytes.
            answer.streamBody = [body, end, step = filmRate * 1024 / 10](QTcpSocket *socket) {
                // The socket owns the timer, so a client that leaves early takes the timer with
                // it.
                auto *timer = new QTimer(socket);
                // Shared, so that the count outlives this call and carries over from tick to tick.
                auto sent = std::make_shared<qint64>(0);
                QObject::connect(timer, &QTimer::timeout, socket, [=] {
                    // The last piece is whatever remains: with an end of 120000 and steps of
                    // 51200, the ticks send 51200, 51200 and 17600.
                    const qint64 n = std::min(step, end - *sent);
                    socket->write(body.mid(*sent, n));
                    *sent += n;
                    if (*sent >= end) {
                        // Stopped first, as the socket stays around until its pending bytes are
                        // written and further ticks would come meanwhile.
                        timer->stop();
                        socket->disconnectFromHost();
                    }
                });
                timer->start(100);
            };
        }
        return answer;
    });
    std::printf("demo panel on %s (user %s, password %s)\n", qPrintable(server.baseUrl()),
                tavix::demo::DemoCatalogue::username, tavix::demo::DemoCatalogue::password);
    // The event loop doesn't return until the program ends, so without this the line could sit in
    // the buffer when output goes to a pipe or file.
    std::fflush(stdout);
    return QGuiApplication::exec();
}
