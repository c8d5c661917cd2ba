#pragma once

// Real media for the demo panel and the tests, generated with ffmpeg once into a cache folder
// and served on the panel's stream addresses:
//
//   /live/<user>/<password>/<id>.<ext>      an endless live channel: MPEG-TS sent in real time,
//                                           looped seamlessly (timestamps keep rising)
//   /movie/<user>/<password>/<id>.<ext>     a 4-minute film (20 s shown 12 times), MP4, with
//                                           HTTP Range support
//   /series/<user>/<password>/<id>.<ext>    the same file as an episode
//   /timeshift/<user>/<password>/<minutes>/<start>/<id>.ts
//                                           a finite MPEG-TS recording, with Range support
//   /subtitles/<name>.srt, /subs/<name>.srt (any case)
//                                           a provider subtitle in SubRip: englishSubtitleText
//   /subtitles/<name>.vtt, /subs/<name>.vtt  a provider subtitle in WebVTT: bosnianSubtitleText
//
// Every clip has H.264 video and two audio tracks with languages ("eng" 440 Hz, "bos" 660 Hz);
// the film also has one embedded subtitle track ("eng"). User name and password are not
// checked. Live channels and recordings come in liveVariants pictures, the moving test picture
// framed by a plain colour of each variant's own, chosen by the numeric id modulo
// liveVariants (any other id plays variant 0); films and episodes are all the same film.
//
// Usage:
//     tavix::demo::DemoMedia media(cacheFolder);
//     if (auto error = media.prepare()) { ... }          // ffmpeg runs only the first time
//     catalogue.setStreamHandler([&](const panel::Request &r) {
//         return media.respond(r).value_or(panel::Response::json("{}", 404));
//     });

#include "panel_server.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tavix::demo {

// Where a live connection starts in the channel.
enum class LiveJoin {
    Now,        // wherever the channel is at the time of the request (usually mid-GOP)
    AtKeyframe, // at the next keyframe
    MidGop,     // halfway between two keyframes: the worst case for a quick start
};

struct LoadedMedia;

class DemoMedia
{
public:
    // The texts of the subtitle cues, for checks: each file holds one cue over the first 20 s of the film.
    static constexpr auto embeddedSubtitleText = "Embedded subtitle";
    static constexpr auto englishSubtitleText = "English provider subtitle";
    static constexpr auto bosnianSubtitleText = "Bosanski titl od provajdera";

    static constexpr int liveVariants = 4;

    explicit DemoMedia(QString cacheFolder);
    ~DemoMedia();

    // Generates whatever is missing in the cache folder and loads it; safe to call from several
    // processes at once. Returns the failure text (ffmpeg missing or failing), else nothing.
    std::optional<QString> prepare();

    // Answers a request for one of the paths above; nothing for any other path (or before
    // prepare succeeded).
    std::optional<panel::Response> respond(const panel::Request &request) const;

    // The live channel for one connection. closeAfterMs >= 0 drops the connection after that
    // long, as a failing server would: with a reset, or else with an orderly close.
    // keyframeSent is called once the connection's first keyframe has been sent whole (with the
    // packet that starts the next frame): the earliest a player can show a picture.
    panel::Response liveResponse(LiveJoin join = LiveJoin::Now, int closeAfterMs = -1,
                                 bool reset = true,
                                 std::function<void()> keyframeSent = {},
                                 int variant = 0) const;

    // Live connections answered by respond() break off after this long (with a reset), as a
    // failing server's would; negative: never.
    void setLiveCut(int afterMs) { m_liveCutMs = afterMs; }

    // Two subtitle paths that are served, the .srt first.
    static QStringList subtitlePaths();
    // The folder that holds the generated files, and the live variant's file in it.
    QString folder() const;
    QString liveFile(int variant) const;

private:
    QString m_folder;
    std::shared_ptr<const LoadedMedia> m_loaded;
    QElapsedTimer m_clock; // the live channel runs from construction on
    int m_liveCutMs = -1;
};

} // namespace tavix::demo
