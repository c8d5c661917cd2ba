/*
 * Reads values out of a compact answer and renders them as Qt strings or JSON. A value is a
 * document plus a node index, and a lookup returns another such pair instead of copying the data
 * beneath it. Text requests go from a record through its member lookup to the rendering for the
 * node's kind, with containers handed to a recursive JSON writer. Picking out a few members of
 * many records goes the other way: they are written as JSON and parsed again into a document of
 * their own. The one mutable global is an atomic count of containers rendered as text.
 */
#include "core/panel_records.h"

#include "core/panel_document.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace tavix {

namespace {

using Node = PanelDocument::Node;

// The length is passed along because the view is a slice of the document's shared text buffer,
// where the next string may follow directly.
QString fromView(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// The node keeps the integer's 32 bits unsigned; going through int32_t restores the sign before
// widening, so 0xFFFFFFFF comes back as -1 and not 4294967295.
std::int64_t smallInt(const Node &n)
{
    return std::int32_t(n.value);
}

// Valid for a DoubleNode, whose value is an index into wide. The slot holds the double's bits as
// an integer, and memcpy reads them back without breaking the aliasing rules.
double doubleAt(const PanelDocument &doc, std::uint32_t node)
{
    double v;
    std::memcpy(&v, &doc.wide[doc.nodes[node].value], sizeof v);
    return v;
}

// A string in JSON, escaped as the reader's own writer escapes.
void writeString(std::string_view text, std::string &out)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be escaped as control characters. With it they are copied through
            // unchanged.
            if (static_cast<unsigned char>(c) <= 0x1F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(c));
                out += esc;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Compact JSON of a value, escaped as the reader's own writer escapes.
void writeJson(const PanelDocument &doc, std::uint32_t node, std::string &out)
{
    // Appends to out, so nested values share one buffer. The recursion goes as deep as the
    // containers are nested.
    const Node &n = doc.nodes[node];
    switch (doc.kind(node)) {
    case NullNode:
        out += "null";
        return;
    case FalseNode:
        out += "false";
        return;
    case TrueNode:
        out += "true";
        return;
    case SmallIntNode:
        out += std::to_string(smallInt(n));
        return;
    case Int64Node:
        out += std::to_string(std::int64_t(doc.wide[n.value]));
        return;
    case UInt64Node:
        out += std::to_string(doc.wide[n.value]);
        return;
    case DoubleNode:
        out += doubleTextForm(doubleAt(doc, node)).toStdString();
        return;
    case StringNode:
        writeString(doc.string(node), out);
        return;
    case ArrayNode:
    case ObjectNode: {
        const bool object = doc.kind(node) == ObjectNode;
        out += object ? '{' : '[';
        const std::uint32_t count = doc.size(node);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (i)
                out += ',';
            if (object) {
                writeString(doc.name(node, i), out);
                out += ':';
                writeJson(doc, doc.memberValue(node, i), out);
            } else {
                // Array elements are adjacent nodes starting at n.value. An object's block begins
                // with its shape node instead, which is why the branch above goes through
                // memberValue, one node further on.
                writeJson(doc, n.value + i, out);
            }
        }
        out += object ? '}' : ']';
        return;
    }
    }
}


// Whether two values write out as the same JSON text, without writing them.
bool sameJson(const PanelDocument &a, std::uint32_t x, const PanelDocument &b, std::uint32_t y)
{
    // Kinds are compared first, so the cases below can read both nodes the same way. 5 and 5.0
    // part here, one being an integer node and the other a DoubleNode.
    const unsigned kind = a.kind(x);
    if (kind != b.kind(y))
        return false;
    const Node &n = a.nodes[x];
    const Node &m = b.nodes[y];
    switch (kind) {
    case NullNode:
    case FalseNode:
    case TrueNode:
        return true;
    case SmallIntNode:
        return n.value == m.value;
    case Int64Node:
    case UInt64Node:
        return a.wide[n.value] == b.wide[m.value];
    case DoubleNode: {
        // Written out, 0.0 and -0.0 differ.
        const double u = doubleAt(a, x);
        const double v = doubleAt(b, y);
        return u == v && std::signbit(u) == std::signbit(v);
    }
    case StringNode:
        return a.string(x) == b.string(y);
    case ArrayNode:
    case ObjectNode: {
        const std::uint32_t count = a.size(x);
        if (count != b.size(y))
            return false;
        // Members are compared by position, so {"a":1,"b":2} and {"b":2,"a":1} differ, just as
        // their written texts would.
        for (std::uint32_t i = 0; i < count; ++i) {
            if (kind == ArrayNode ? !sameJson(a, n.value + i, b, m.value + i)
                                  : a.name(x, i) != b.name(y, i) ||
                                        !sameJson(a, a.memberValue(x, i), b, b.memberValue(y, i)))
                return false;
        }
        return true;
    }
    }
    return false;
}

// The first member of keys that is not missing (an empty string stops the chain).
PanelValue firstPresent(const PanelValue &record, std::initializer_list<std::string_view> keys)
{
    // JSON null counts as missing: for keys a and b, {"a":null,"b":"x"} yields the value of b.
    for (auto key : keys) {
        PanelValue v = record.member(key);
        if (!v.isMissing())
            return v;
    }
    return {};
}

// Relaxed ordering is enough, since the count does not guard other data.
std::atomic<std::uint64_t> containersWritten{0};

} // namespace

// Node 0 is the answer's outermost value.
PanelValue PanelValue::root(std::shared_ptr<const PanelDocument> doc)
{
    return PanelValue(std::move(doc), 0);
}

// A value without a document reads as null. Accessors that test the kind first therefore return
// before touching m_doc.
unsigned PanelValue::kind() const
{
    return m_doc ? m_doc->kind(m_node) : unsigned(NullNode);
}

// An absent member, a JSON null and a value with no document all look the same here.
bool PanelValue::isMissing() const { return kind() == NullNode; }
bool PanelValue::isObject() const { return kind() == ObjectNode; }
bool PanelValue::isArray() const { return kind() == ArrayNode; }
bool PanelValue::isString() const { return kind() == StringNode; }

bool PanelValue::isNumber() const
{
    const unsigned k = kind();
    return k == SmallIntNode || k == Int64Node || k == UInt64Node || k == DoubleNode;
}

// Anything but an object gives a missing value, so lookups can be chained without testing each
// step.
PanelValue PanelValue::member(std::string_view key) const
{
    if (kind() != ObjectNode)
        return {};
    const std::uint32_t count = m_doc->size(m_node);
    // Linear scan in the answer's order: the first of duplicate keys wins.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (m_doc->name(m_node, i) == key)
            return PanelValue(m_doc, m_doc->memberValue(m_node, i));
    }
    return {};
}

std::vector<PanelValue> PanelValue::elements() const
{
    std::vector<PanelValue> out;
    if (kind() != ArrayNode)
        return out;
    const std::uint32_t first = m_doc->nodes[m_node].value;
    const std::uint32_t count = m_doc->size(m_node);
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out.push_back(PanelValue(m_doc, first + i));
    return out;
}

// Keeps the answer's order and any duplicate names, where member() finds just the first of them.
std::vector<std::pair<QString, PanelValue>> PanelValue::members() const
{
    std::vector<std::pair<QString, PanelValue>> out;
    if (kind() != ObjectNode)
        return out;
    const std::uint32_t count = m_doc->size(m_node);
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out.emplace_back(fromView(m_doc->name(m_node, i)), PanelValue(m_doc, m_doc->memberValue(m_node, i)));
    return out;
}

// A missing value gives the text "null", so callers that want a fallback must test isMissing()
// first, as textOr does.
QString PanelValue::textForm() const
{
    switch (kind()) {
    case StringNode:
        return fromView(m_doc->string(m_node));
    case SmallIntNode:
        return QString::number(smallInt(m_doc->nodes[m_node]));
    case Int64Node:
        return QString::number(qint64(m_doc->wide[m_doc->nodes[m_node].value]));
    case UInt64Node:
        return QString::number(quint64(m_doc->wide[m_doc->nodes[m_node].value]));
    case DoubleNode:
        return doubleTextForm(doubleAt(*m_doc, m_node));
    case TrueNode:
        return QStringLiteral("true");
    case FalseNode:
        return QStringLiteral("false");
    case ArrayNode:
    case ObjectNode: {
        // No reader expects a container as text; its compact JSON is the honest rendering.
        containersWritten.fetch_add(1, std::memory_order_relaxed);
        std::string json;
        writeJson(*m_doc, m_node, json);
        return QString::fromStdString(json);
    }
    }
    return QStringLiteral("null");
}

// Strings are cut before conversion, so a long one is not converted whole. With a limit of 10, 12
// characters are asked for; if the cut would split a surrogate pair 11 remain, still enough for
// shownText to see that text was dropped.
QString PanelValue::shownTextForm() const
{
    if (!isString())
        return shownText(textForm());
    // One character more than is shown tells whether it was cut (two: a pair may not split).
    return shownText(textFormUpTo(maxShownChars + 2));
}

QString PanelValue::textFormUpTo(qsizetype maxChars) const
{
    if (!isString())
        return textForm().left(maxChars);
    std::string_view text = m_doc->string(m_node);
    // Enough bytes for maxChars characters of any length, cut at a character's start.
    std::size_t cut = std::size_t(maxChars) * 4;
    if (text.size() > cut) {
        // Bytes of the form 10xxxxxx continue a character, so this steps back to its first byte.
        // For 100 characters the cut starts at byte 400 and moves back at most 3 in valid UTF-8;
        // as a UTF-16 unit needs at most 3 bytes, enough text is left.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut);
    }
    QString out = fromView(text);
    // Characters are UTF-16 units here. If the last one kept would be the first half of a
    // surrogate pair, it is dropped too.
    if (out.size() > maxChars)
        out.truncate(out.at(maxChars - 1).isHighSurrogate() ? maxChars - 1 : maxChars);
    return out;
}

QString shownText(QString text)
{
    if (text.size() <= maxShownChars)
        return text;
    // One place is kept for the ellipsis, so the result stays within the limit: with a limit of
    // 10, 11 characters become 9 and the ellipsis.
    qsizetype keep = maxShownChars - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    text.truncate(keep);
    text.append(QChar(0x2026));
    return text;
}

QString shownTextOr(const PanelValue &record, std::initializer_list<std::string_view> keys,
                    const QString &fallback)
{
    // The fallback is returned as given, without being shortened.
    const PanelValue v = firstPresent(record, keys);
    return v.isMissing() ? fallback : v.shownTextForm();
}

// Two missing values are equal, and settling that first ensures both documents exist below.
// Doubles compared directly treat 0.0 and -0.0 as equal, while inside containers sameJson keeps
// them apart.
bool PanelValue::equalJson(const PanelValue &other) const
{
    if (isMissing() || other.isMissing())
        return isMissing() && other.isMissing();
    // 5 and 5.0 are different values as received (sameJson tells them apart by kind); two
    // doubles compare by value.
    if (kind() == DoubleNode && other.kind() == DoubleNode)
        return doubleAt(*m_doc, m_node) == doubleAt(*other.m_doc, other.m_node);
    return sameJson(*m_doc, m_node, *other.m_doc, other.m_node);
}

QString doubleTextForm(double value)
{
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    // Settled before the layout below, which needs digits and an exponent to take apart.
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
                                 : (value < 0 ? QStringLiteral("-Infinity")
                                              : QStringLiteral("Infinity"));

    // Shortest round-trip digits, then laid out like the usual number-to-text rules: plain
    // decimal from 1e-6 up to below 1e21, exponent form outside; plain values keep a ".0".
    char buf[64];
    // Scientific form puts one digit before the point, so digits and exponent separate easily:
    // 1234.5 gives 1.2345e+03, hence digits 12345, k = 5 and n = 4.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::string out;
    std::size_t pos = 0;
    if (sci[0] == '-') {
        out += '-';
        pos = 1;
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = pos; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int k = int(digits.size());
    const int n = exponent + 1; // position of the decimal point relative to the digits

    // Whole numbers, padded with zeros: 1500 has digits 15, k = 2 and n = 4, giving 1500.0. 1e20
    // has n = 21 and still lands here; 1e21 has n = 22 and takes the exponent form.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(std::size_t(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12345 with n = 4 gives 1234.5.
        out += digits.substr(0, std::size_t(n));
        out += '.';
        out += digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // -n zeros follow the point: 0.00015 has digits 15 and n = -3, giving 0.00015. 1e-6 has n
        // = -5 and stays plain; 1e-7 has n = -6 and does not.
        out += "0.";
        out.append(std::size_t(-n), '0');
        out += digits;
    } else {
        // Gives 1.5e-7 or 1e+21: the sign is written out, and the exponent carries no leading
        // zeros.
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += (n - 1 >= 0) ? "+" : "-";
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out);
}

QUrl webImageAddress(const QString &text)
{
    // The prefix test is case-sensitive on purpose; the parsed scheme then keeps out anything
    // that merely starts with the letters.
    if (!text.startsWith(QLatin1String("http")))
        return {};
    QUrl url(text);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QString textOr(const PanelValue &record, std::initializer_list<std::string_view> keys,
               const QString &fallback)
{
    const PanelValue v = firstPresent(record, keys);
    return v.isMissing() ? fallback : v.textForm();
}

// The size of the whole document, not of this value's part. Values of one document each report the
// same figure, so adding them up counts it repeatedly.
std::size_t PanelValue::documentBytes() const
{
    return m_doc ? m_doc->bytes() : 0;
}

PanelRecords recordsWith(const PanelRecords &records, std::initializer_list<std::string_view> keys)
{
    std::string json = "[";
    for (const PanelRecord &record : records) {
        // Beyond the opening bracket, any length means a record is already written, so a comma is
        // due.
        json += json.size() > 1 ? ",{" : "{";
        bool first = true;
        for (const std::string_view key : keys) {
            const PanelValue v = record.member(key);
            // Missing and null members are left out. A record with none of the keys still writes
            // {}, which keeps the results in step with the input by index.
            if (v.isMissing())
                continue;
            if (!first)
                json += ',';
            first = false;
            writeString(key, json);
            json += ':';
            writeJson(*v.m_doc, v.m_node, json);
        }
        json += '}';
    }
    json += ']';
    // Written as the reader's own writer writes, so it reads back as it was.
    return parseJson(QByteArray::fromStdString(json)).elements();
}

// Counts containers rendered through textForm(); those recordsWith writes go straight to writeJson
// and are not included.
std::uint64_t containerTextsWritten()
{
    return containersWritten.load(std::memory_order_relaxed);
}

// Renders the container members once, ahead of use. Records are visited in rising index order,
// which leaves m_written sorted for the binary search in text().
MemberTexts::MemberTexts(const PanelRecords &records, std::string_view key) : m_key(key)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PanelValue v = records[i].member(key);
        if (v.isArray() || v.isObject())
            m_written.emplace_back(i, v.textForm());
    }
}

// i must be the record's index in the records this was built from: a stored text is chosen by i
// alone, without comparing the records.
QString MemberTexts::text(const PanelRecord &record, std::size_t i) const
{
    const PanelValue v = record.member(m_key);
    if (!v.isArray() && !v.isObject())
        return v.textForm();
    // With texts stored for records 2 and 5, asking for 5 finds its entry, while asking for 3
    // lands on 5, fails the index check and renders afresh.
    const auto it = std::lower_bound(m_written.begin(), m_written.end(), i,
                                     [](const auto &written, std::size_t at) { return written.first < at; });
    // A record this was not made from is written out on the spot.
    return it != m_written.end() && it->first == i ? it->second : v.textForm();
}

} // namespace tavix
