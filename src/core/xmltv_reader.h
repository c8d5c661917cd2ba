#pragma once

#include "programme_guide.h"
#include "wording.h"

#include <QByteArrayView>
#include <QString>
#include <QTimeZone>

#include <memory>

namespace tavix {

struct XmltvResult
{
    ProgrammeGuidePtr guide; // null on failure; the caller keeps the guide it had
    // In the language in force when read.
    Wording error;
    // Said to the user beside a guide that was read (only part of it, over the size limit).
    Wording notice;
    bool capped = false;
    qint64 repairs = 0;   // bytes that were not UTF-8, or control characters, replaced
    qint64 skipped = 0;   // programmes without a channel or a readable start
};

// Reads an XMLTV guide as it arrives: fed chunks of the answer in order (plain or gzip, found
// from the first bytes, whatever the headers said), it parses each one at once and keeps only
// the compact guide it is building, so a download is read while it comes in and a guide of
// hundreds of MB never sits in memory as text.
class XmltvReader
{
public:
    struct Options
    {
        // The interface language: the title and description in it, else the first one given.
        QString language;
        // Times without an offset are the panel's local time.
        QTimeZone panelZone = QTimeZone::utc();
        // Past this many bytes of XML the rest is not read; what was read is kept.
        qint64 maxBytes = qint64(1) << 30;
        std::int64_t fetchedAt = 0; // 0: now
    };
    struct Progress
    {
        qint64 received = 0;   // bytes fed, as sent
        qint64 read = 0;       // bytes of XML (after gunzip)
        qint64 programmes = 0; // complete programmes so far
    };

    explicit XmltvReader(Options options);
    ~XmltvReader();
    XmltvReader(const XmltvReader &) = delete;
    XmltvReader &operator=(const XmltvReader &) = delete;

    void feed(QByteArrayView chunk);
    // True once the document failed or the size limit was reached: the rest need not be fed.
    bool done() const;
    Progress progress() const;
    // The end of the answer: the guide, or why there is none.
    XmltvResult finish();

    // A time as XMLTV writes it ("20261217200000 +0100"), in seconds since the epoch;
    // false for anything else.
    static bool parseTime(std::string_view text, const QTimeZone &zone, std::int64_t *out);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace tavix
