// Programme guide: a panel's whole XMLTV guide (10,000 channels for a week, about 1.7 million
// programmes) from the file to a usable guide, cold (the first in a fresh process) and warm,
// beside python3's ElementTree.iterparse (its C parser) over the same file in the same run;
// the resident memory the guide adds, against the file's size; and opening the kept file. The
// parsers we could build on are measured on the same file first: the choice is the fastest.
// The guide is generated once into the benchmark's folder and reused.
#include "app/app.h"
#include "core/programme_guide.h"
#include "core/xmltv_reader.h"
#include "process_memory.h"
#include "samples.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QXmlStreamReader>

#include <expat.h>

#include <cstdio>
#include <cstring>
#include <optional>

using namespace tavix;
using tavix::bench::median;
using tavix::bench::msSince;

namespace {

// A full chunk is 1,048,576 bytes, which also fits the int length XML_Parse takes.
constexpr qint64 chunkSize = 1 << 20; // as a download arrives, roughly
constexpr int warmRounds = 3;

// Two titles hold & or < and >, so the parsers meet entities inside title text. The accented ones
// are longer in UTF-8 bytes than in characters.
const char *const shows[] = {"Dnevnik", "Vijesti", "Sportski pregled", "Jutarnji program",
                             "Šuma tišine", "Život na rijeci", "Muzički mozaik", "Kviz znanja",
                             "Večernja emisija", "Crtani film", "Čuvari grada", "Žurnal",
                             "Utakmica uživo", "Kulturni pregled", "Noćni program", "Tagesschau",
                             "Der Alte", "Telegiornale", "Un posto al sole", "Dobro jutro",
                             "Rat i mir", "Planet Zemlja", "Kuhinja & vino", "Dokumentarni <petak>"};
const char *const words[] = {"grad", "rijeka", "obitelj", "putovanje", "tajna", "ljeto", "zima",
                             "sudbina", "prijatelj", "istraga", "planina", "more", "povratak",
                             "noć", "istina", "pjesma", "kuća", "vrijeme", "borba", "ljubav",
                             "Straße", "über", "città", "notte", "vedere", "glas", "svjetlo"};

// Takes its argument by value because replace() edits in place. The ampersand must go first: done
// last, it would turn the &lt; just written into &amp;lt;. Quotes stay as they are, so the result
// fits element text but not attribute values.
QByteArray xmlEscaped(QByteArray s)
{
    return s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// Written in pieces so the generator never holds the file.
void generate(const QString &path, int channels, int days)
{
    // The guide is written under a .part name and renamed at the end. main() takes an existing
    // file under the final name as finished, so a run stopped half-way must not leave one there.
    QFile out(path + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write the guide");
    // The fixed seed makes the guide repeatable: the same channel and day counts draw the same
    // shows, lengths and descriptions.
    QRandomGenerator rng(20261217);
    QByteArray buf;
    // Writes once more than 8 MiB has gathered, or at once when forced. The programme loop calls
    // it after each programme, so there the buffer passes the limit by one programme at most.
    const auto flush = [&](bool force) {
        if (force || buf.size() > (8 << 20)) {
            out.write(buf);
            buf.clear();
        }
    };
    buf += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
           "<tv generator-info-name=\"panel\">\n";
    // Every fifth id contains a space and another ending: 7 gives "ch7.ba", 10 gives "ch10 HD.hr".
    // The channel list and the programmes both build ids here, so the two match.
    const auto id = [](int c) { return "ch" + QByteArray::number(c) + (c % 5 ? ".ba" : " HD.hr"); };
    for (int c = 0; c < channels; ++c)
        buf += "  <channel id=\"" + id(c) + "\">\n    <display-name>Kanal " + QByteArray::number(c) +
               "</display-name>\n    <icon src=\"http://img.panel.test/logo/" + QByteArray::number(c) +
               ".png\"/>\n  </channel>\n";
    // The guide starts at midnight UTC on 15 December 2026. measureOpen() looks at a fixed moment
    // in that week, so the two dates must move together.
    const std::int64_t from = QDateTime(QDate(2026, 12, 15), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
    // Shifts the clock by an hour and labels it +0100, so the instant is unchanged: midnight UTC
    // on the 15th is written 20261215010000 +0100. A reader that ignored the offset would be an
    // hour out.
    const auto stamp = [](std::int64_t t) {
        return QDateTime::fromSecsSinceEpoch(t + 3600, QTimeZone::utc())
                   .toString(QStringLiteral("yyyyMMddHHmmss"))
                   .toUtf8() + " +0100";
    };
    for (int c = 0; c < channels; ++c) {
        std::int64_t t = from;
        int episode = int(rng.bounded(200));
        // A channel's programmes follow without gaps, since the next start is the last stop. The
        // last one starts inside the period but may end after it.
        while (t < from + days * 86400) {
            // bounded(5) gives 0 to 4, so lengths run from 1800 to 5400 seconds in steps of 900.
            // The mean is an hour: about 168 programmes per channel a week, or 1.68 million for
            // 10,000 channels.
            const std::int64_t length = 30 * 60 + rng.bounded(5) * 15 * 60; // 30 to 90 minutes
            const QByteArray show = shows[rng.bounded(int(std::size(shows)))];
            QByteArray desc;
            const int n = 8 + int(rng.bounded(12));
            for (int w = 0; w < n; ++w) {
                desc += w ? " " : "";
                desc += words[rng.bounded(int(std::size(words)))];
            }
            desc += ". Epizoda " + QByteArray::number(++episode) + ".";
            buf += "  <programme start=\"" + stamp(t) + "\" stop=\"" + stamp(t + length) +
                   "\" channel=\"" + id(c) + "\">\n    <title lang=\"bs\">" + xmlEscaped(show) +
                   "</title>\n";
            // Channels 0, 3, 6 and so on carry a second title, after the "bs" one. The parser
            // comparison has to skip it, as it counts the first title of a programme.
            if (c % 3 == 0)
                buf += "    <title lang=\"en\">" + xmlEscaped(show) + " (EN)</title>\n";
            buf += "    <desc lang=\"bs\">" + xmlEscaped(desc) + "</desc>\n"
                   "    <category lang=\"bs\">Zabava</category>\n  </programme>\n";
            t += length;
            flush(false);
        }
    }
    buf += "</tv>\n";
    flush(true);
    out.close();
    // QFile::rename() does not overwrite, so a file already under the final name has to go first.
    QFile::remove(path);
    QFile::rename(out.fileName(), path);
}

// Reads the file as a download arrives: fixed chunks, fed in order.
template <typename Feed>
void chunks(const QString &path, Feed feed)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the guide");
    // Left unfilled because read() writes the bytes before they are used, and the view passed on
    // covers just the n bytes read. The same buffer serves the next chunk, so feed must not keep
    // the view after it returns.
    QByteArray buf(chunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buf.data(), chunkSize);
        if (n <= 0)
            break;
        feed(QByteArrayView(buf.constData(), n));
    }
}

ProgrammeGuidePtr readGuide(const QString &path)
{
    XmltvReader::Options o;
    o.language = QStringLiteral("bs");
    XmltvReader reader(o);
    chunks(path, [&](QByteArrayView c) { reader.feed(c); });
    // The guide comes from finish(), once the last chunk is fed. Without one the process ends
    // through qFatal, so callers get a non-null pointer, and a parent waiting in runChild() gets
    // no result.
    XmltvResult r = reader.finish();
    if (!r.guide)
        qFatal("guide not read: %s", qPrintable(r.error.toString()));
    return r.guide;
}

// The same work for each parser: every programme's channel, start and stop attributes and
// its first title's text. Prints "ms programmes".
struct Counted
{
    qint64 programmes = 0;
    // The unit depends on the parser: UTF-8 bytes from expat, UTF-16 units from QXmlStreamReader.
    // "Šuma tišine" counts 13 in one and 11 in the other, so the totals cannot be compared for
    // equality.
    qint64 titleBytes = 0;
};

// Expat pushes events into callbacks, so what must last between them, and across chunk borders,
// lives in State. inTitle lets text through while a counted title is open; titled shuts out
// further titles until the next programme starts.
Counted withExpat(const QString &path)
{
    struct State
    {
        Counted counted;
        bool inTitle = false;
        bool titled = false;
        std::string text, channel, start, stop;
    } s;
    XML_Parser p = XML_ParserCreate("UTF-8");
    XML_SetUserData(p, &s);
    // The handlers are C function pointers, so these lambdas cannot capture. They reach the state
    // through the user data pointer set above.
    XML_SetElementHandler(
        p,
        [](void *u, const XML_Char *name, const XML_Char **attrs) {
            auto *s = static_cast<State *>(u);
            if (std::strcmp(name, "programme") == 0) {
                // Expat passes attributes as name, value, name, value, ended by a null pointer,
                // hence the step of two.
                for (const XML_Char **a = attrs; *a; a += 2) {
                    if (!std::strcmp(a[0], "channel"))
                        s->channel = a[1];
                    else if (!std::strcmp(a[0], "start"))
                        s->start = a[1];
                    else if (!std::strcmp(a[0], "stop"))
                        s->stop = a[1];
                }
                s->titled = false;
            } else if (std::strcmp(name, "title") == 0 && !s->titled) {
                s->inTitle = true;
                s->text.clear();
            }
        },
        [](void *u, const XML_Char *name) {
            auto *s = static_cast<State *>(u);
            if (s->inTitle && std::strcmp(name, "title") == 0) {
                s->inTitle = false;
                s->titled = true;
                s->counted.titleBytes += qint64(s->text.size());
            } else if (std::strcmp(name, "programme") == 0) {
                ++s->counted.programmes;
            }
        });
    // Expat may deliver one text in several calls, for instance around the entity in "Kuhinja
    // &amp; vino" or at a chunk border. The pieces are therefore appended, and counted when the
    // title ends.
    XML_SetCharacterDataHandler(p, [](void *u, const XML_Char *t, int n) {
        auto *s = static_cast<State *>(u);
        if (s->inTitle)
            s->text.append(t, std::size_t(n));
    });
    chunks(path, [&](QByteArrayView c) { XML_Parse(p, c.data(), int(c.size()), 0); });
    // An empty call with the final flag set tells expat the document is over; the chunks before it
    // all pass 0.
    XML_Parse(p, nullptr, 0, 1);
    XML_ParserFree(p);
    return s.counted;
}

// Here the code pulls tokens instead of receiving callbacks. After each chunk drain() reads until
// the data runs out, and the next addData() lets the same reader carry on where it stopped.
Counted withQXmlStreamReader(const QString &path)
{
    Counted counted;
    QXmlStreamReader xml;
    bool titled = false;
    QString channel, start, stop;
    const auto drain = [&] {
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QStringView name = xml.name();
                if (name == u"programme") {
                    const QXmlStreamAttributes attrs = xml.attributes();
                    // The values are copied into strings of their own, as the expat handler does,
                    // so both parsers pay for the copying.
                    channel = attrs.value(QLatin1String("channel")).toString();
                    start = attrs.value(QLatin1String("start")).toString();
                    stop = attrs.value(QLatin1String("stop")).toString();
                    titled = false;
                } else if (name == u"title" && !titled) {
                    counted.titleBytes += xml.readElementText(QXmlStreamReader::IncludeChildElements).size();
                    titled = true;
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == u"programme") {
                ++counted.programmes;
            } else if (token == QXmlStreamReader::Invalid) {
                // Running out of data in mid-document is expected between chunks, and the reader
                // recovers from it once more data is added. Any other error ends the process.
                if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return; // wants the next chunk
                qFatal("QXmlStreamReader: %s", qPrintable(xml.errorString()));
            }
        }
    };
    chunks(path, [&](QByteArrayView c) {
        // Makes a copy of the chunk, because chunks() overwrites its buffer on the next read.
        xml.addData(QByteArray(c.data(), c.size()));
        drain();
    });
    drain();
    return counted;
}

int measureParsers(const QString &path)
{
    // Interleaved, the best of three each: the machine is shared.
    std::vector<double> expat, qt;
    Counted a, b;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        a = withExpat(path);
        expat.push_back(msSince(t));
        t.start();
        b = withQXmlStreamReader(path);
        qt.push_back(msSince(t));
    }
    // The programme counts must match, or the two times would not be for the same work. The title
    // totals are in different units, so they are checked just for not being zero.
    if (a.programmes != b.programmes || !a.titleBytes || !b.titleBytes)
        qFatal("parsers disagree: %lld vs %lld", a.programmes, b.programmes);
    std::printf("%.1f %.1f %lld\n", *std::min_element(expat.begin(), expat.end()),
                *std::min_element(qt.begin(), qt.end()), a.programmes);
    return 0;
}

// Prints "cold_ms warm_ms added_kb peak_added_kb programmes bytes".
int measureTavix(const QString &path, const QString &keptPath)
{
    // The baseline is taken before anything is read. The first readGuide() of this process is the
    // cold one, so nothing may parse a guide ahead of it.
    const long before = tavix::bench::heldKb();
    QElapsedTimer t;
    t.start();
    ProgrammeGuidePtr guide = readGuide(path);
    const double cold = msSince(t);
    const long added = tavix::bench::heldKb() - before;
    // VmHWM is the highest resident size the process has reached so far. It is read before the
    // save and the warm rounds, so their memory does not count towards the peak of the first
    // reading.
    const long peak = tavix::bench::statusKb("VmHWM") - before;
    QString error;
    // Kept for the --open child, which main() starts after this one. It stays outside the timed
    // parts.
    if (!guide->save(keptPath, &error))
        qFatal("%s", qPrintable(error));
    const int programmes = guide->programmeCount();
    const qint64 bytes = guide->byteSize();
    std::vector<double> warm;
    for (int i = 0; i < warmRounds; ++i) {
        // Lets go of the old guide before the clock starts, so releasing it is not timed and this
        // function does not hold two guides at once. The counts printed below were taken earlier
        // for that reason.
        guide.reset();
        t.start();
        guide = readGuide(path);
        warm.push_back(msSince(t));
    }
    // main() picks these values by position, v[0] to v[5], so a change of order here has to be
    // made there too.
    std::printf("%.1f %.1f %ld %ld %d %lld\n", cold, median(warm), added, peak, programmes, bytes);
    return 0;
}

// The kept file opened (checked and mapped), then what is on air on every channel now and its
// title: what a guide screen reads first. Prints "open_ms first_look_ms added_kb".
int measureOpen(const QString &keptPath)
{
    const long before = tavix::bench::heldKb();
    QElapsedTimer t;
    t.start();
    QString error;
    const ProgrammeGuidePtr guide = ProgrammeGuide::open(keptPath, &error);
    if (!guide)
        qFatal("%s", qPrintable(error));
    const double openMs = msSince(t);
    t.start();
    // This is 3 days and 20 hours after the generated guide begins, so a seven-day guide has a
    // programme on air on its channels then.
    const std::int64_t now = QDateTime(QDate(2026, 12, 18), QTime(20, 0), QTimeZone::utc()).toSecsSinceEpoch();
    // Adding up the title lengths makes the loop really fetch the titles, and a total of zero
    // shows that the lookup found nothing.
    qsizetype chars = 0;
    for (int c = 0; c < guide->channelCount(); ++c)
        if (const GuideEntry *e = guide->onAir(c, now))
            chars += guide->title(*e).size();
    const double lookMs = msSince(t);
    if (!chars)
        qFatal("nothing on air");
    std::printf("%.1f %.1f %ld\n", openMs, lookMs, tavix::bench::heldKb() - before);
    return 0;
}

int measurePython(const QString &path)
{
    // The script takes the same fields as the other parsers: three attributes and the first title.
    // It acts on end events, when an element's children are complete. arg() fills just the %1 in
    // range(), giving one warm round; the "%.1f" parts are no place markers because a dot follows
    // the percent sign.
    const QString py = QStringLiteral(
        "import sys,time\n"
        "import xml.etree.ElementTree as ET\n"
        "def once():\n"
        "  t=time.perf_counter(); n=0; out=[]\n"
        "  for ev,el in ET.iterparse(sys.argv[1], events=('end',)):\n"
        "    if el.tag=='programme':\n"
        "      ti=el.find('title')\n"
        "      out.append((el.get('channel'),el.get('start'),el.get('stop'),ti.text if ti is not None else ''))\n"
        "      el.clear()\n"
        "    elif el.tag=='channel':\n"
        "      el.clear()\n"
        "  return (time.perf_counter()-t)*1000, len(out)\n"
        "cold,n=once()\n"
        "ts=[once()[0] for i in range(%1)]\n"
        "ts.sort()\n"
        "print('%.1f %.1f %d' % (cold, ts[len(ts)//2], n))\n")
                           .arg(1);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), py, path});
    // The limit is 30 minutes. If python3 is not installed the wait fails as well, and the
    // non-zero return leaves the Python lines out of the report.
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitCode() != 0)
        return 1;
    std::fputs(p.readAllStandardOutput().constData(), stdout);
    return 0;
}

// Starts this same program again in one of its measuring modes and reads the numbers it prints,
// separated by single spaces. A child that times out, crashes or returns non-zero gives nullopt,
// and the caller drops that section. Callers index the list without checking its length, so a mode
// must print all its values.
std::optional<QList<double>> runChild(const QStringList &args)
{
    QProcess p;
    // Error text goes straight to the parent's stderr, which keeps it out of the numbers parsed
    // from stdout.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    QList<double> out;
    for (const QByteArray &v : p.readAllStandardOutput().trimmed().split(' '))
        out << v.toDouble();
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs ahead of the mode checks, so the measuring children, which enter through this same
    // main(), get it too.
    tavix::tuneProcessMemory();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The four modes are for runChild(). They return here, before the part that generates the
    // guide and starts children, so a child never starts the whole benchmark again.
    if (args.size() == 3 && args[1] == QLatin1String("--parsers"))
        return measureParsers(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("--tavix"))
        return measureTavix(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("--open"))
        return measureOpen(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--python"))
        return measurePython(args[2]);

    const bool results = args.contains(QStringLiteral("--results"));
    const bool quick = args.contains(QStringLiteral("--quick"));
    int channels = quick ? 1000 : 10000;
    const int days = 7;
    const int at = int(args.indexOf(QStringLiteral("--channels")));
    // indexOf() gives -1 when the option is absent. The second test makes sure a value follows it.
    if (at > 0 && at + 1 < args.size())
        channels = args[at + 1].toInt();

    const QString dir = QCoreApplication::applicationDirPath();
    // The name carries the sizes, as in guide-v2-10000x7.xml, and the file's existence is the sole
    // check. If generate() changes what it writes, the name has to change too, or the old file is
    // used again.
    const QString path = dir + QStringLiteral("/guide-v2-%1x%2.xml").arg(channels).arg(days);
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "guide_parse: generating %d channels x %d days (once)...\n", channels, days);
        generate(path, channels, days);
    }
    const qint64 fileBytes = QFileInfo(path).size();
    const double fileMb = double(fileBytes) / (1024.0 * 1024.0);
    const QString kept = dir + QStringLiteral("/guide-%1x%2.kept").arg(channels).arg(days);

    // The children run one after another, so they do not compete for the machine. This first one
    // reads the whole file several times, so it is normally in the page cache when the cold time
    // is taken.
    const auto parsers = runChild({QStringLiteral("--parsers"), path});
    const auto tavix = runChild({QStringLiteral("--tavix"), path, kept});
    // Needs the kept file that the --tavix child saved, so it is skipped when that child failed.
    const auto opened = tavix ? runChild({QStringLiteral("--open"), kept}) : std::nullopt;
    const auto python = runChild({QStringLiteral("--python"), path});
    QFile::remove(kept);

    QTextStream out(stdout);
    out << QStringLiteral("guide_parse: %1 channels x %2 days, file %3 MB; chunks of 1 MB as a "
                          "download arrives; cold = first in a fresh process (file in the page "
                          "cache), warm = median of %4\n\n")
               .arg(channels)
               .arg(days)
               .arg(fileMb, 0, 'f', 1)
               .arg(warmRounds);
    // Throughput is MB divided by milliseconds, times 1000: 800 MB in 2000 ms gives 400 MB/s.
    if (parsers)
        out << QStringLiteral("parsers, the same work (attributes and first title), best of 3:\n"
                              "  expat              %1 ms (%2 MB/s)\n"
                              "  QXmlStreamReader   %3 ms (%4 MB/s)\n"
                              "  programmes         %5\n\n")
                   .arg((*parsers)[0], 0, 'f', 1)
                   .arg(fileMb / (*parsers)[0] * 1000, 0, 'f', 0)
                   .arg((*parsers)[1], 0, 'f', 1)
                   .arg(fileMb / (*parsers)[1] * 1000, 0, 'f', 0)
                   .arg(qint64((*parsers)[2]));
    if (tavix) {
        const auto &v = *tavix;
        // v holds cold ms, warm ms, added KB, peak KB, programmes and bytes, in that order. The
        // last two give the bytes per programme: 168,000,000 over 1,680,000 is 100.0.
        out << QStringLiteral("tavix, file to usable guide: cold %1 ms, warm %2 ms; %3 programmes, "
                              "store %4 MB (%5 B per programme)\n")
                   .arg(v[0], 0, 'f', 1)
                   .arg(v[1], 0, 'f', 1)
                   .arg(qint64(v[4]))
                   .arg(v[5] / 1048576.0, 0, 'f', 1)
                   .arg(v[5] / v[4], 0, 'f', 1);
        // The memory values are in KB, so they are divided by 1024 before being set against the
        // file's MB: 204,800 KB is 200 MB, or 0.25 of an 800 MB file.
        out << QStringLiteral("  resident added by the guide: %1 MB (%2 x the file); peak while "
                              "reading %3 MB (%4 x)\n")
                   .arg(v[2] / 1024.0, 0, 'f', 1)
                   .arg(v[2] / 1024.0 / fileMb, 0, 'f', 2)
                   .arg(v[3] / 1024.0, 0, 'f', 1)
                   .arg(v[3] / 1024.0 / fileMb, 0, 'f', 2);
    }
    if (opened)
        out << QStringLiteral("kept file: open (checked, mapped) %1 ms; on air on every channel "
                              "with its title %2 ms; resident added %3 MB\n")
                   .arg((*opened)[0], 0, 'f', 1)
                   .arg((*opened)[1], 0, 'f', 1)
                   .arg((*opened)[2] / 1024.0, 0, 'f', 1);
    if (python)
        out << QStringLiteral("python3 ElementTree.iterparse: cold %1 ms, warm (once more) %2 ms (%3 programmes)\n")
                   .arg((*python)[0], 0, 'f', 1)
                   .arg((*python)[1], 0, 'f', 1)
                   .arg(qint64((*python)[2]));
    // Below 1 means faster than Python; the goal of 0.25 means a quarter of its time. It needs
    // both children to have succeeded.
    if (tavix && python)
        out << QStringLiteral("  tavix / python: cold %1, warm %2 (goal <= 0.25)\n")
                   .arg((*tavix)[0] / (*python)[0], 0, 'f', 2)
                   .arg((*tavix)[1] / (*python)[1], 0, 'f', 2);

    // The same figures again, one per line, as result|name|cold|warm|unit. A dash stands where
    // there is no warm value.
    if (results) {
        const QString n = QStringLiteral("%1x%2").arg(channels).arg(days);
        if (parsers)
            out << QStringLiteral("result|XMLTV %1 (%2 MB), parse only: expat|%3|-|ms\n"
                                  "result|XMLTV %1, parse only: QXmlStreamReader|%4|-|ms\n")
                       .arg(n)
                       .arg(fileMb, 0, 'f', 0)
                       .arg((*parsers)[0], 0, 'f', 0)
                       .arg((*parsers)[1], 0, 'f', 0);
        if (tavix)
            out << QStringLiteral("result|XMLTV %1: file to usable guide, tavix|%2|%3|ms\n")
                       .arg(n)
                       .arg((*tavix)[0], 0, 'f', 0)
                       .arg((*tavix)[1], 0, 'f', 0);
        if (python)
            out << QStringLiteral("result|XMLTV %1: python3 ElementTree.iterparse|%2|%3|ms\n")
                       .arg(n)
                       .arg((*python)[0], 0, 'f', 0)
                       .arg((*python)[1], 0, 'f', 0);
        if (tavix && python)
            out << QStringLiteral("result|  tavix / python (goal <= 0.25)|%1|%2|x\n")
                       .arg((*tavix)[0] / (*python)[0], 0, 'f', 2)
                       .arg((*tavix)[1] / (*python)[1], 0, 'f', 2);
        if (tavix)
            out << QStringLiteral("result|  resident added by the guide, x the file (goal <= 0.5)|%1|-|x\n")
                       .arg((*tavix)[2] / 1024.0 / fileMb, 0, 'f', 2);
        if (opened)
            out << QStringLiteral("result|  kept guide opened (checked, mapped)|%1|-|ms\n")
                       .arg((*opened)[0], 0, 'f', 1);
    }
    out.flush();
    // The exit code follows the --tavix child alone. A missing python3 or an unmet goal shows in
    // the report but does not fail the run.
    return tavix ? 0 : 1;
}
