// The whole guide: any bytes, cut into chunks of any size, either read as a guide or are
// refused with a message; a guide read keeps every channel's programmes sorted and apart,
// answers "on air" from them, and comes back the same from its kept file.

#include "fuzz_support.h"

#include "core/programme_guide.h"
#include "core/xmltv_reader.h"

#include <QDir>
#include <QTemporaryDir>

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte chooses the chunk size (1 to 256 bytes), the second a small size limit.
    const qsizetype chunk = qsizetype(data[0]) + 1;
    XmltvReader::Options options;
    options.language = QStringLiteral("de");
    options.maxBytes = data[1] < 16 ? qint64(data[1]) * 64 : qint64(1) << 30;
    options.fetchedAt = 1;
    const QByteArray body = fuzz::bytes(data + 2, size - 2);
    XmltvReader reader(options);
    for (qsizetype at = 0; at < body.size(); at += chunk)
        reader.feed(QByteArrayView(body.constData() + at, std::min(chunk, body.size() - at)));
    const XmltvResult r = reader.finish();
    if (!r.guide) {
        fuzz::check(!r.error.isEmpty(), "a refused guide says why");
        return 0;
    }
    fuzz::check(r.error.isEmpty(), "a guide read has no error");
    fuzz::check(reader.progress().read <= options.maxBytes, "no more read than the limit");
    const ProgrammeGuide &g = *r.guide;
    int total = 0;
    for (int c = 0; c < g.channelCount(); ++c) {
        fuzz::check(g.channelIndex(g.channelId(c)) == c, "a channel is found by its id", g.channelId(c));
        const auto run = g.programmes(c);
        total += int(run.size());
        for (std::size_t i = 0; i < run.size(); ++i) {
            fuzz::check(run[i].stop() >= run[i].start, "a programme ends after it starts");
            if (i > 0)
                fuzz::check(run[i - 1].stop() <= run[i].start && run[i - 1].start < run[i].start,
                            "programmes sorted and apart");
            g.title(run[i]);
            g.description(run[i]);
            if (run[i].duration > 0)
                fuzz::check(g.onAir(c, run[i].start) == &run[i], "on air at its start");
        }
    }
    fuzz::check(total == g.programmeCount(), "every programme in a channel's run");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guide.bin"));
    QString error;
    fuzz::check(g.save(path, &error), "a guide is kept", error);
    const ProgrammeGuidePtr kept = ProgrammeGuide::open(path, &error);
    fuzz::check(kept && kept->programmeCount() == g.programmeCount() &&
                    kept->channelCount() == g.channelCount(),
                "the kept guide opens the same", error);
    return 0;
}
