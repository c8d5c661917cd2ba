#pragma once

#include "core/json_reader.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavix {

// A decoded answer in compact form: one node of eight bytes per value and per member name, and
// the text of its strings, decoded, in one buffer (names and short repeated values stored once).
// About the size of the answer itself, where the reader's own document is several times that.
// Laid out in core/panel_document.h; answers are read by JsonReader (core/json_reader.h).
struct PanelDocument;

// One value of a decoded panel answer: a light handle onto the answer's shared, immutable
// document. Records are objects held this way, so lists, filtered lists and favourites refer to
// the same decoded data without copies. A default-constructed value, an absent member and a
// JSON null are all "missing".
class PanelValue
{
public:
    PanelValue() = default;

    bool isMissing() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;

    // The member under key; missing when absent, null, or when this is not an object.
    PanelValue member(std::string_view key) const;
    // The elements of an array (empty for anything else).
    std::vector<PanelValue> elements() const;
    // The members of an object in the answer's order (empty for anything else).
    std::vector<std::pair<QString, PanelValue>> members() const;

    // The text by which a value is shown, compared, sent or put into a key; "null" when missing.
    QString textForm() const;

    // The text form cut for showing (shownText), converting no more of a string than that.
    QString shownTextForm() const;
    // The first maxChars characters of the text form (no ellipsis), converting no more of a
    // string than that.
    QString textFormUpTo(qsizetype maxChars) const;

    // The received value itself: equal type and equal JSON value (so 5 and "5" differ).
    bool equalJson(const PanelValue &other) const;

    // Wraps the root of a decoded document.
    static PanelValue root(std::shared_ptr<const PanelDocument> doc);

    // The memory held by the document this value belongs to, shared with every value of it.
    std::size_t documentBytes() const;

private:
    friend std::vector<PanelValue> recordsWith(const std::vector<PanelValue> &records,
                                               std::initializer_list<std::string_view> keys);

    PanelValue(std::shared_ptr<const PanelDocument> doc, std::uint32_t node)
        : m_doc(std::move(doc)), m_node(node)
    {
    }

    unsigned kind() const;

    std::shared_ptr<const PanelDocument> m_doc;
    std::uint32_t m_node = 0;
};

using PanelRecord = PanelValue;
using PanelRecords = std::vector<PanelRecord>;

// Copies of records holding only the members under keys (those present), in a compact document
// of their own: what is kept of an answer for long, so that the rest of it can go.
PanelRecords recordsWith(const PanelRecords &records, std::initializer_list<std::string_view> keys);

// The text form of a JSON number that is not an integer literal.
QString doubleTextForm(double value);

// Fallback chain: the first member of keys that is not missing, else fallback. An empty string
// is not missing: it stops the chain.
QString textOr(const PanelValue &record, std::initializer_list<std::string_view> keys,
               const QString &fallback);

// The address of a picture from the panel (poster, cover, channel logo) when it is an absolute
// web address: "http://" or "https://" (case-sensitive, as panels write them) with a host.
// Anything else, such as "httpdocs/a.png" (a relative path), gives an empty address and the
// view shows its own icon.
QUrl webImageAddress(const QString &text);

// Labels show at most this many characters of a panel's text: a name may be megabytes long,
// and no label lays that out in time.
inline constexpr qsizetype maxShownChars = 1000;

// Searches read this much of a name: any real name whole, while a hostile name of megabytes
// costs the window no more than this.
inline constexpr qsizetype maxSearchedChars = 64 * 1024;

// text cut to maxShownChars characters, with an ellipsis where it was cut.
QString shownText(QString text);

// textOr for showing: the same chain, its text cut to maxShownChars characters. Reads no more
// of a long string than it shows.
QString shownTextOr(const PanelValue &record, std::initializer_list<std::string_view> keys,
                    const QString &fallback);

// How many arrays and objects have been written out as text in this process. Each costs its
// whole JSON, so a list forms such texts once, not on every paint; tests hold it to that.
std::uint64_t containerTextsWritten();

// The text forms of one member of a list's records, for rows that need it on every paint (to
// find their guide or their heart). A string or number is formed when asked: cheap, where
// 100,000 kept texts would cost megabytes. An array or object costs its whole JSON, so it is
// written out once, here, when the list is made.
class MemberTexts
{
public:
    MemberTexts() = default;
    MemberTexts(const PanelRecords &records, std::string_view key);

    // The text form of the member of record, the i-th of the records this was made from.
    QString text(const PanelRecord &record, std::size_t i) const;

private:
    std::string m_key;
    std::vector<std::pair<std::size_t, QString>> m_written; // by record index
};

} // namespace tavix

Q_DECLARE_METATYPE(tavix::PanelValue)
