/*
 * Reads an XMLTV guide that arrives in chunks, plain or gzip, and builds a programme guide from
 * it. Bytes are unpacked in feed, settled as to encoding and repaired in parseXml, then given to
 * expat, whose callbacks gather one channel or programme at a time. Finished records go in batches
 * to GuideWorker, whose own thread reads the times and fills the builder. finish comes after the
 * last chunk: it ends the document and joins that thread before it touches the builder. After a
 * failure, or once maxBytes is passed, further chunks are only counted.
 */
#include "xmltv_reader.h"

#include "errors.h"

#include <QDateTime>

#include <expat.h>
#include <zlib.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace tavix {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is made to begin in March, which puts the leap day at its very end; January and
    // February count to the year before.
    y -= m <= 2;
    // An era is 400 years or 146097 days. Taking 399 off a negative year makes the division round
    // down instead of towards zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = unsigned(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: April
    // is month 1 and gives 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days lie between 0000-03-01 and 1970-01-01. For 1970-01-01 the year is 1969, so era
    // 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

// Reads n decimal digits from position at. The range is not checked against the size of s, so
// callers must know that it fits; out stays untouched on failure.
bool digits(std::string_view s, std::size_t at, std::size_t n, int *out)
{
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

bool sameLanguage(std::string_view lang, const std::string &wanted)
{
    // With no wanted language nothing matches, and a tag shorter than the wanted one cannot: "de"
    // does not satisfy "de-AT".
    if (wanted.empty() || lang.size() < wanted.size())
        return false;
    // Setting bit 0x20 folds ASCII capitals to small letters: "D" (0x44) becomes "d" (0x64).
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if ((lang[i] | 0x20) != (wanted[i] | 0x20))
            return false;
    // "de" is also "de-AT" and "de_AT".
    return lang.size() == wanted.size() || lang[wanted.size()] == '-' || lang[wanted.size()] == '_';
}

// Repairs what expat would refuse the whole document for: bytes that are not UTF-8 become
// U+FFFD and control characters other than tab and line ends a space. A sequence cut at the
// end of a chunk is held back for the next one (unless this is the last).
class Utf8Repair
{
public:
    // The bytes to parse now: `in` itself when nothing needed repair.
    std::string_view pass(std::string_view in, bool last)
    {
        // The held-back bytes, three at most, go in front of the new ones. The result may point
        // into the caller's bytes, m_joined or m_out, so it must be used up before the next call.
        if (!m_carry.empty()) {
            m_joined = m_carry;
            m_joined.append(in);
            m_carry.clear();
            in = m_joined;
        }
        m_out.clear();
        bool repaired = false;
        std::size_t copied = 0;
        // Appends the untouched stretch since the last repair, then the substitute. m_out is
        // filled only from the first repair on, so a chunk that needs none is passed on without a
        // copy.
        const auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
            if (!repaired) {
                m_out.reserve(in.size() + 16);
                repaired = true;
            }
            m_out.append(in.substr(copied, at - copied));
            m_out.append(with);
            copied = at + length;
            ++repairs;
        };
        const std::size_t n = in.size();
        const auto *b = reinterpret_cast<const unsigned char *>(in.data());
        std::size_t i = 0;
        std::size_t end = n;
        while (i < n) {
            // Eight printable ASCII bytes at a time: no byte below 0x20 or from 0x80.
            while (i + 8 <= n) {
                std::uint64_t w;
                // b + i need not be aligned for a 64-bit read, hence the copy.
                std::memcpy(&w, b + i, 8);
                // Taking 0x20 from a smaller byte borrows and sets its top bit (0x0a gives 0xea);
                // bytes from 0x80 have that bit in w already. Tabs and line ends also stop the
                // fast loop and are let through singly below.
                if (((w - 0x2020202020202020ull) | w) & 0x8080808080808080ull)
                    break;
                i += 8;
            }
            if (i >= n)
                break;
            const unsigned char c = b[i];
            if (c < 0x80) {
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    replace(i, 1, " ");
                ++i;
                continue;
            }
            // The lead byte tells the length. Stray continuation bytes, 0xc0 and 0xc1 (overlong
            // forms only) and bytes above 0xf4 get 0 and are replaced.
            const std::size_t need = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3
                                     : c >= 0xf0 && c <= 0xf4                         ? 4
                                                                                      : 0;
            if (need && i + need > n && !last) {
                end = i; // cut by the chunk: wait for the rest
                break;
            }
            // At the end of the document a sequence cut short fails here, and its bytes are
            // replaced one by one.
            bool ok = need && i + need <= n;
            for (std::size_t k = 1; ok && k < need; ++k)
                ok = (b[i + k] & 0xc0) == 0x80;
            if (ok && need >= 3) {
                // Overlong forms, surrogates, beyond U+10FFFF; and U+FFFE/U+FFFF, which XML
                // does not allow either.
                const unsigned char c1 = b[i + 1];
                ok = !(c == 0xe0 && c1 < 0xa0) && !(c == 0xed && c1 >= 0xa0) &&
                     !(c == 0xf0 && c1 < 0x90) && !(c == 0xf4 && c1 >= 0x90) &&
                     !(c == 0xef && c1 == 0xbf && b[i + 2] >= 0xbe);
            }
            if (!ok) {
                // Only one byte is replaced and the scan resumes right after it, so a good
                // character behind a broken lead byte survives: e2 41 becomes U+FFFD and "A".
                replace(i, 1, "\xef\xbf\xbd");
                ++i;
            } else {
                i += need;
            }
        }
        if (end < n)
            m_carry.assign(in.substr(end));
        if (!repaired)
            return in.substr(0, end);
        m_out.append(in.substr(copied, end - copied));
        return m_out;
    }

    // One for each byte replaced, so a single broken sequence can count several times.
    qint64 repairs = 0;

private:
    std::string m_carry, m_joined, m_out;
};

// Builds the guide on a thread of its own while the parser reads on: the parser hands over
// what it found in batches, in document order, each record's fields ending in a NUL (which
// XML text cannot hold). Times are read and texts interned here.
class GuideWorker
{
public:
    // The thread may use any member at once, which is why m_thread has to stay the last one
    // declared.
    explicit GuideWorker(QTimeZone zone) : m_zone(std::move(zone)), m_thread([this] { run(); }) {}
    // Joins even when finish was not reached; destroying a std::thread that is still joinable
    // would end the program.
    ~GuideWorker() { close(); }

    void channel(std::string_view id, std::string_view name)
    {
        // A record is a kind letter followed by its fields. take reads them back in this same
        // order, so the two must change together.
        m_batch.push_back('C');
        field(id);
        field(name);
        next();
    }
    void programme(std::string_view channel, std::string_view start, std::string_view stop,
                   std::string_view title, std::string_view description)
    {
        m_batch.push_back('P');
        field(channel);
        field(start);
        field(stop);
        field(title);
        field(description);
        next();
    }
    // Everything handed over is in the builder once this returns.
    void close()
    {
        // finish closes the worker and the destructor does so again; the second call ends here.
        if (!m_thread.joinable())
            return;
        // The partly filled batch has to be queued before m_closed is set: run leaves as soon as
        // it finds the queue empty and the worker closed.
        hand();
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Both this and skipped belong to the worker thread until close has returned.
    ProgrammeGuideBuilder builder;
    // Programmes left out because their start time could not be read.
    qint64 skipped = 0;

private:
    // Batches spare a lock and a wake-up per record. Eight full ones, 8 * 4096 = 32768 records,
    // may wait before the parser is held up, which bounds the memory.
    static constexpr int recordsPerBatch = 4096;
    static constexpr std::size_t batchesQueued = 8;

    void field(std::string_view v)
    {
        m_batch.append(v);
        m_batch.push_back('\0');
    }
    void next()
    {
        if (++m_records >= recordsPerBatch)
            hand();
    }
    void hand()
    {
        if (m_batch.empty())
            return;
        std::unique_lock lock(m_mutex);
        // Blocks the parser while the worker is behind.
        m_room.wait(lock, [this] { return m_queue.size() < batchesQueued; });
        m_queue.push_back(std::move(m_batch));
        lock.unlock();
        m_wake.notify_one();
        // A moved-from string has no defined content, so the next batch starts from a fresh one.
        m_batch = std::string();
        m_records = 0;
    }
    void run()
    {
        for (;;) {
            std::string batch;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.empty() || m_closed; });
                // An empty queue here means closed. While batches remain they are still taken,
                // even after m_closed is set.
                if (m_queue.empty())
                    return;
                batch = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Told before the batch is worked through, so the parser can queue the next one
            // meanwhile.
            m_room.notify_one();
            take(batch);
        }
    }
    void take(std::string_view batch)
    {
        // Cuts off the text up to the next NUL. The views point into the string held by run, which
        // outlives take.
        const auto nextField = [&batch]() {
            const std::size_t end = batch.find('\0');
            const std::string_view v = batch.substr(0, end);
            batch.remove_prefix(end + 1);
            return v;
        };
        while (!batch.empty()) {
            const char kind = batch.front();
            batch.remove_prefix(1);
            if (kind == 'C') {
                // Read in a statement of its own, since the order in which call arguments are
                // evaluated is not fixed.
                const std::string_view id = nextField();
                builder.channel(id, nextField());
                continue;
            }
            const std::string_view channel = nextField();
            const std::string_view startText = nextField();
            const std::string_view stopText = nextField();
            const std::string_view title = nextField();
            const std::string_view description = nextField();
            std::int64_t start = 0, stop = 0;
            // A missing start arrives as an empty text, which parseTime refuses like an unreadable
            // one.
            if (!XmltvReader::parseTime(startText, m_zone, &start)) {
                ++skipped;
                continue;
            }
            // Consecutive programmes of one channel look it up once. The initial empty id cannot
            // match by mistake, as onEnd hands over no programme with an empty channel.
            if (channel != m_lastChannelId) {
                m_lastChannel = builder.channel(channel);
                m_lastChannelId.assign(channel);
            }
            // Without a readable stop the programme is kept and its end left open.
            const bool hasStop = !stopText.empty() && XmltvReader::parseTime(stopText, m_zone, &stop);
            builder.addProgramme(m_lastChannel, start,
                                 hasStop ? std::optional<std::int64_t>(stop) : std::nullopt, title,
                                 description);
        }
    }

    const QTimeZone m_zone;
    // m_batch and m_records are used by the parser's thread alone, the m_lastChannel pair by the
    // worker's; m_queue and m_closed are shared and need m_mutex.
    std::string m_batch;
    int m_records = 0;
    std::string m_lastChannelId;
    std::uint32_t m_lastChannel = 0;
    std::mutex m_mutex;
    // m_wake tells the worker of a new batch or of closing; m_room tells the parser that the queue
    // has space.
    std::condition_variable m_wake, m_room;
    std::deque<std::string> m_queue;
    bool m_closed = false;
    std::thread m_thread; // last: started once everything above exists
};

} // namespace

// Turns an XMLTV time into Unix seconds: a date of 8 digits, optionally with hours, minutes and
// seconds, then an optional zone. "19700102000000 +0100" gives 86400 - 3600 = 82800. When it
// returns false, out is unchanged.
bool XmltvReader::parseTime(std::string_view s, const QTimeZone &zone, std::int64_t *out)
{
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9')
        ++n;
    if (n != 8 && n != 10 && n != 12 && n != 14)
        return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // The count above has shown that these are digits, so the results need no check. Parts that
    // are absent stay 0.
    digits(s, 0, 4, &y);
    digits(s, 4, 2, &mo);
    digits(s, 6, 2, &d);
    if (n >= 10)
        digits(s, 8, 2, &h);
    if (n >= 12)
        digits(s, 10, 2, &mi);
    if (n >= 14)
        digits(s, 12, 2, &sec);
    // A second of 60, a leap second, is let through and counts as the first second of the next
    // minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60)
        return false;
    // The wall clock counted as if it were UTC; the branches below take the zone's offset off.
    const std::int64_t local = daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 +
                               mi * 60 + sec;
    std::string_view rest = s.substr(n);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);
    if (rest.empty()) {
        // The panel's zone; the offset of each local hour is asked for once.
        thread_local std::unordered_map<std::int64_t, int> offsets;
        // The cache holds offsets of one zone only and is emptied when another is asked for. Being
        // per thread, it needs no lock.
        thread_local QTimeZone cachedZone;
        if (cachedZone != zone) {
            offsets.clear();
            cachedZone = zone;
        }
        const std::int64_t hour = local / 3600;
        auto it = offsets.find(hour);
        if (it == offsets.end()) {
            // The offset is local minus true time: in a zone one hour ahead, noon is 43200 on the
            // wall and 39600 in UTC, so 3600.
            const QDateTime at(QDate(y, mo, d), QTime(h, 0), zone);
            const int offset = at.isValid() ? int(hour * 3600 - at.toSecsSinceEpoch()) : 0;
            it = offsets.emplace(hour, offset).first;
        }
        *out = local - it->second;
        return true;
    }
    if (rest == "Z" || rest == "UTC" || rest == "GMT") {
        *out = local;
        return true;
    }
    if ((rest.front() != '+' && rest.front() != '-') || (rest.size() != 5 && rest.size() != 6))
        return false;
    int oh = 0, om = 0;
    // Minutes begin at index 3 in "+0100" and at index 4 in "+01:00".
    const std::size_t minutesAt = rest.size() == 6 ? 4 : 3;
    if (!digits(rest, 1, 2, &oh) || (rest.size() == 6 && rest[3] != ':') ||
        !digits(rest, minutesAt, 2, &om) || oh > 18 || om > 59)
        return false;
    // The sign covers hours and minutes together: "-0330" is -12600 seconds.
    const int offset = (oh * 3600 + om * 60) * (rest.front() == '-' ? -1 : 1);
    *out = local - offset;
    return true;
}

// The reader's state: unpacking and encoding, the expat parser, and the element being read. Apart
// from the worker's inside, it is used on the feeding thread without locks.
class XmltvReader::Private
{
public:
    explicit Private(Options o)
        : options(std::move(o)), language(options.language.toStdString()), worker(options.panelZone)
    {
    }
    ~Private()
    {
        // The parser exists only once the encoding is settled, and gzipOpen is set only after
        // zlib's state was set up, so either may have nothing to release.
        if (parser)
            XML_ParserFree(parser);
        if (gzipOpen)
            inflateEnd(&zs);
    }

    void feed(std::string_view chunk);
    void parseXml(std::string_view xml, bool last);
    void failAtLine(const Wording &message);

    // Callbacks in the form expat's C interface asks for; self is the Private given to
    // XML_SetUserData.
    static void onStart(void *self, const XML_Char *name, const XML_Char **attrs);
    static void onEnd(void *self, const XML_Char *name);
    static void onText(void *self, const XML_Char *text, int length);

    // Declared before language and worker, which are initialised from it after o has been moved
    // away.
    Options options;
    const std::string language;
    GuideWorker worker;
    Progress progress;
    Utf8Repair repair;
    XML_Parser parser = nullptr;
    Wording error;
    bool failed = false;
    // Set when the unpacked bytes exceed maxBytes. Unlike failed, it still yields a guide.
    bool capped = false;
    // Programmes that name no channel. The worker counts its own, so neither counter is shared
    // between running threads; finish adds them up.
    qint64 skipped = 0;

    // How the bytes come: not known before the first two, then plain or gzip.
    enum class Framing { Unknown, Plain, Gzip } framing = Framing::Unknown;
    std::string head;       // the first bytes, until the framing and encoding are known
    bool repairing = true;  // UTF-8 (or undeclared): repaired; other declared encodings: expat's
    z_stream zs{};
    bool gzipOpen = false;
    // True from the end of a gzip member until more input comes; finish takes a stream that stops
    // anywhere else as cut short.
    bool gzipEnded = false;
    std::string inflated;

    // Where the parser stands.
    int depth = 0;
    bool sawRoot = false;
    enum class In { None, Channel, Programme } in = In::None;
    // Points to text while a title, description or channel name is being read, else null.
    // captureDepth is the depth of that element, so its own end tag can be told from those inside
    // it.
    std::string *capture = nullptr;
    int captureDepth = 0;
    std::string channelId, displayName;
    std::string progChannel, progStart, progStop;
    // The first text and the first one in the wanted language are kept apart, because the choice
    // can be made only at the programme's end.
    std::string text, title, titleWanted, desc, descWanted;
    bool haveTitle = false, haveTitleWanted = false, haveDesc = false, haveDescWanted = false;
    bool textIsWanted = false;
};

void XmltvReader::Private::failAtLine(const Wording &message)
{
    failed = true;
    error = message;
    // XML_FALSE makes the stop final. XML_Parse then reports an error, and parseXml keeps the
    // message set here because failed is already true.
    XML_StopParser(parser, XML_FALSE);
}

// Sorts elements by depth: the root must be "tv", the second level opens a channel or a programme,
// and the third holds their texts. Other elements are passed over.
void XmltvReader::Private::onStart(void *self, const XML_Char *name, const XML_Char **attrs)
{
    auto *d = static_cast<Private *>(self);
    // Raised before any return, since onEnd lowers it for every end tag.
    ++d->depth;
    if (d->capture)
        return; // markup inside a title is part of its text
    const auto attr = [attrs](const char *key) -> const char * {
        // expat lists names and values in turn, with a null at the end.
        for (const XML_Char **a = attrs; *a; a += 2)
            if (std::strcmp(a[0], key) == 0)
                return a[1];
        return nullptr;
    };
    if (d->depth == 1) {
        if (std::strcmp(name, "tv") != 0)
            d->failAtLine(Errors::tr("The answer is not a programme guide."));
        d->sawRoot = true;
        return;
    }
    if (d->depth == 2) {
        if (std::strcmp(name, "programme") == 0) {
            d->in = In::Programme;
            const char *c = attr("channel");
            const char *start = attr("start");
            const char *stop = attr("stop");
            // An absent attribute becomes an empty text: without a channel onEnd skips the
            // programme, without a start the worker does, and without a stop the end stays open.
            d->progChannel = c ? c : "";
            d->progStart = start ? start : "";
            d->progStop = stop ? stop : "";
            // Otherwise a programme without a title or description would show those of the one
            // before it.
            d->haveTitle = d->haveTitleWanted = d->haveDesc = d->haveDescWanted = false;
            d->title.clear();
            d->titleWanted.clear();
            d->desc.clear();
            d->descWanted.clear();
        } else if (std::strcmp(name, "channel") == 0) {
            d->in = In::Channel;
            const char *id = attr("id");
            d->channelId = id ? id : "";
            d->displayName.clear();
        }
        return;
    }
    if (d->depth != 3)
        return;
    const bool isTitle = d->in == In::Programme && std::strcmp(name, "title") == 0;
    const bool isDesc = d->in == In::Programme && std::strcmp(name, "desc") == 0;
    // A channel's name is its first display-name that is not empty, whatever its language.
    const bool isName = d->in == In::Channel && std::strcmp(name, "display-name") == 0 &&
                        d->displayName.empty();
    if (isTitle || isDesc || isName) {
        const char *lang = attr("lang");
        d->textIsWanted = lang && sameLanguage(lang, d->language);
        d->text.clear();
        d->capture = &d->text;
        d->captureDepth = d->depth;
    }
}

void XmltvReader::Private::onText(void *self, const XML_Char *text, int length)
{
    auto *d = static_cast<Private *>(self);
    // expat may deliver one text in several pieces, so they are appended.
    if (d->capture)
        d->capture->append(text, std::size_t(length));
}

void XmltvReader::Private::onEnd(void *self, const XML_Char *name)
{
    auto *d = static_cast<Private *>(self);
    // The depth of the element now ending, taken before the step back up.
    const int depth = d->depth--;
    if (d->capture) {
        // The end of markup inside the text, such as depth 4 within a title at depth 3; the
        // capture goes on.
        if (depth != d->captureDepth)
            return;
        d->capture = nullptr;
        // The wanted text is copied before the swap empties d->text, because one text can be both
        // the first and the wanted one.
        const auto keep = [d](bool &have, std::string &first, bool &haveWanted, std::string &wanted) {
            if (d->textIsWanted && !haveWanted) {
                wanted = d->text;
                haveWanted = true;
            }
            if (!have) {
                first.swap(d->text);
                have = true;
            }
        };
        // onStart captures only three kinds of element, so what is neither title nor desc is a
        // channel's display-name.
        if (std::strcmp(name, "title") == 0)
            keep(d->haveTitle, d->title, d->haveTitleWanted, d->titleWanted);
        else if (std::strcmp(name, "desc") == 0)
            keep(d->haveDesc, d->desc, d->haveDescWanted, d->descWanted);
        else
            d->displayName.swap(d->text);
        return;
    }
    if (depth != 2)
        return;
    if (d->in == In::Channel) {
        if (!d->channelId.empty())
            d->worker.channel(d->channelId, d->displayName);
    } else if (d->in == In::Programme) {
        if (d->progChannel.empty()) {
            ++d->skipped;
        } else {
            // The text in the wanted language wins; otherwise the first one given is used.
            d->worker.programme(d->progChannel, d->progStart, d->progStop,
                                d->haveTitleWanted ? d->titleWanted : d->title,
                                d->haveDescWanted ? d->descWanted : d->desc);
            // Counts programmes handed over, including those the worker later skips for their
            // start time.
            ++d->progress.programmes;
        }
    }
    // onStart leaves this alone for second-level elements it does not know, so without the reset
    // their children could be taken for a programme's.
    d->in = In::None;
}

// Passes unpacked bytes to expat, after gathering enough of them in head to settle the encoding.
// last ends the document; finish sets it with no bytes left to add.
void XmltvReader::Private::parseXml(std::string_view xml, bool last)
{
    if (failed)
        return;
    if (!parser) {
        // UTF-8 and undeclared documents go through the repair and are read as UTF-8 whatever
        // they declare; Latin-1, ASCII and UTF-16 declared in the document are expat's own.
        head.append(xml);
        const std::size_t declEnd = head.find("?>");
        // Waits while an XML declaration may still be arriving, but not past 1024 bytes or the end
        // of the document.
        if (declEnd == std::string::npos && head.size() < 1024 && !last &&
            (head.size() < 5 || head.compare(0, 5, "<?xml") == 0))
            return;
        std::string decl = head.substr(0, declEnd == std::string::npos ? 0 : declEnd);
        for (char &c : decl)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // In UTF-16 the byte searches for "?>" and "encoding" find nothing, as each ASCII letter
        // has a zero byte beside it, so the byte order mark decides.
        const bool utf16 = head.size() >= 2 && ((head[0] == '\xff' && head[1] == '\xfe') ||
                                                (head[0] == '\xfe' && head[1] == '\xff'));
        const bool ownEncoding = utf16 || (decl.find("encoding") != std::string::npos &&
                                           (decl.find("iso-8859-1") != std::string::npos ||
                                            decl.find("us-ascii") != std::string::npos ||
                                            decl.find("utf-16") != std::string::npos));
        repairing = !ownEncoding;
        parser = XML_ParserCreate(repairing ? "UTF-8" : nullptr);
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &Private::onStart, &Private::onEnd);
        XML_SetCharacterDataHandler(parser, &Private::onText);
        std::string first;
        // Empties head and gives all of it to the second call, which finds the parser made and
        // goes straight to reading.
        first.swap(head);
        parseXml(first, last);
        return;
    }
    const std::string_view bytes = repairing ? repair.pass(xml, last) : xml;
    // expat takes an int length.
    std::string_view rest = bytes;
    // Runs at least once, as the empty call from finish must reach expat to end the document.
    do {
        const int piece = int(std::min<std::size_t>(rest.size(), 1 << 28));
        // Only the last piece of the last call may end the document.
        const bool final = last && std::size_t(piece) == rest.size();
        if (XML_Parse(parser, rest.data(), piece, final) == XML_STATUS_ERROR) {
            // If failed is already set, a callback stopped the parser and its message stands.
            if (!failed) {
                failed = true;
                const XML_Error code = XML_GetErrorCode(parser);
                const auto line = qint64(XML_GetCurrentLineNumber(parser));
                // Without a root element the answer was no guide at all. The three codes below
                // mean a cut only when the document is over; elsewhere they count as damage.
                if (!sawRoot)
                    error = Errors::tr("The answer is not a programme guide.");
                else if (last && (code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_NO_ELEMENTS ||
                                  code == XML_ERROR_PARTIAL_CHAR))
                    error = Errors::tr("The programme guide ended early (line %1).").arg(line);
                else
                    error = Errors::tr("The programme guide is damaged at line %1.").arg(line);
            }
            return;
        }
        rest.remove_prefix(std::size_t(piece));
    } while (!rest.empty());
}

// Settles from the first two bytes whether the stream is gzip, then passes its text on to
// parseXml, unpacked if need be.
void XmltvReader::Private::feed(std::string_view chunk)
{
    if (framing == Framing::Unknown) {
        if (chunk.empty())
            return;
        if (head.empty() && chunk.size() == 1 && chunk[0] == '\x1f') {
            head.assign(chunk); // one byte says nothing yet
            return;
        }
        // head holds one byte at most here, so start is the stream's first two bytes. A lone byte
        // other than 0x1f already rules out gzip.
        const std::string start = head + std::string(chunk.substr(0, 2 - head.size()));
        framing = start.size() >= 2 && start[0] == '\x1f' && start[1] == '\x8b' ? Framing::Gzip
                                                                                  : Framing::Plain;
        if (framing == Framing::Gzip) {
            // Adding 16 tells zlib to expect a gzip header and trailer.
            if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
                failed = true;
                error = Errors::tr("The programme guide's compressed data is damaged.");
                return;
            }
            gzipOpen = true;
        }
        // Puts the held byte back in front. head must be empty before the call, as parseXml
        // gathers its own first bytes there; with framing known, the second call skips this block.
        if (!head.empty()) {
            const std::string joined = head + std::string(chunk);
            head.clear();
            feed(joined);
            return;
        }
    }

    // The limit applies to unpacked bytes. With maxBytes 100 and 90 read, a piece of 20 passes on
    // 10 and sets capped; reaching exactly 100 does not.
    const auto take = [this](std::string_view xml) {
        qint64 room = options.maxBytes - progress.read;
        if (qint64(xml.size()) > room) {
            xml = xml.substr(0, std::size_t(std::max<qint64>(room, 0)));
            capped = true;
        }
        progress.read += qint64(xml.size());
        parseXml(xml, false);
    };

    if (framing == Framing::Plain) {
        take(chunk);
        return;
    }
    // zlib's input pointer is not const by default, though inflate does not write through it.
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.data()));
    zs.avail_in = uInt(chunk.size());
    inflated.resize(256 * 1024);
    while (zs.avail_in > 0 && !failed && !capped) {
        if (gzipEnded) {
            // Several gzip members one after the other read as one stream.
            inflateReset(&zs);
            // Cleared only when more input is at hand, so a stream that stops at a member's end
            // leaves it true for finish.
            gzipEnded = false;
        }
        zs.next_out = reinterpret_cast<Bytef *>(inflated.data());
        zs.avail_out = uInt(inflated.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        // Z_BUF_ERROR means that no progress was possible, not that the data is damaged; the loop
        // then ends and waits for the next chunk.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            failed = true;
            error = Errors::tr("The programme guide's compressed data is damaged.");
            return;
        }
        take(std::string_view(inflated.data(), inflated.size() - zs.avail_out));
        if (rc == Z_STREAM_END)
            gzipEnded = true;
        else if (rc == Z_BUF_ERROR)
            break;
    }
}

XmltvReader::XmltvReader(Options options) : d(std::make_unique<Private>(std::move(options))) {}

XmltvReader::~XmltvReader() = default;

void XmltvReader::feed(QByteArrayView chunk)
{
    // Counts chunks that are then dropped as well, so received can run ahead of what was parsed.
    d->progress.received += chunk.size();
    if (done())
        return;
    d->feed(std::string_view(chunk.data(), std::size_t(chunk.size())));
}

// True once more input cannot change the result; finish is still needed to get it.
bool XmltvReader::done() const
{
    return d->failed || d->capped;
}

XmltvReader::Progress XmltvReader::progress() const
{
    return d->progress;
}

// Ends the document and yields the guide or an error. The checks run from the compressed stream to
// the XML to its root element, and the first failure keeps its message.
XmltvResult XmltvReader::finish()
{
    XmltvResult result;
    if (!d->failed && d->framing == Private::Framing::Gzip && !d->gzipEnded && !d->capped) {
        d->failed = true;
        d->error = Errors::tr("The programme guide ended early.");
    }
    // A capped document is left open, since ending it in mid-element would be reported as a guide
    // cut short.
    if (!d->failed && !d->capped)
        d->parseXml({}, true);
    // Reached without a failure when the cap fell before the root element.
    if (!d->failed && !d->sawRoot) {
        d->failed = true;
        d->error = Errors::tr("The answer is not a programme guide.");
    }
    // Joining lets the last batches into the builder and makes the worker's count readable from
    // this thread.
    d->worker.close();
    result.repairs = d->repair.repairs;
    result.skipped = d->skipped + d->worker.skipped;
    // A failed read returns no part of the guide, only the error and the two counts.
    if (d->failed) {
        result.error = d->error;
        return result;
    }
    if (d->capped) {
        result.capped = true;
        result.notice = Errors::tr("The programme guide is larger than %1 MB; only its first %1 MB "
                                   "were read.")
                            .arg(d->options.maxBytes / (1024 * 1024));
    }
    // 0 stands for no given time, and the present is used.
    const std::int64_t fetchedAt =
        d->options.fetchedAt ? d->options.fetchedAt : QDateTime::currentSecsSinceEpoch();
    result.guide = d->worker.builder.build(fetchedAt);
    return result;
}

} // namespace tavix
