#include "core/panel_records.h"

#include "core/errors.h"

#include <QScopeGuard>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>

#include <sys/mman.h>

namespace tavix {

static_assert(JsonReader::padding == simdjson::SIMDJSON_PADDING);

using simdjson::dom::element_type;

namespace {

QString fromView(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

void adviseHugePages(const void *data, std::size_t bytes);

// The one failure of an answer beyond what the reader or the compact form can hold.
FormatError tooLargeError()
{
    return FormatError(Errors::tr("The server's answer is too large to be read."));
}

// A growable array of plain values in memory of its own. Shrinking at the end goes through
// realloc, which moves no bytes for big blocks: the kernel remaps their pages.
template <typename T>
class RawArray
{
public:
    RawArray() = default;
    RawArray(const RawArray &) = delete;
    RawArray &operator=(const RawArray &) = delete;
    ~RawArray() { std::free(m_data); }

    void reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        void *grown = std::realloc(m_data, std::max<std::size_t>(capacity, 1) * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<T *>(grown);
        m_capacity = capacity;
        // Before the first write: a big catalogue's pages then fault in 2 MB at a time.
        adviseHugePages(m_data, capacity * sizeof(T));
    }
    // Room for count more values, returning the index of the first.
    std::size_t grow(std::size_t count)
    {
        if (m_size + count > m_capacity)
            reserve(std::max(m_size + count, m_capacity * 2));
        const std::size_t at = m_size;
        m_size += count;
        return at;
    }
    void shrinkToFit()
    {
        if (m_size == m_capacity || m_size == 0)
            return;
        if (void *fitted = std::realloc(m_data, m_size * sizeof(T))) {
            m_data = static_cast<T *>(fitted);
            m_capacity = m_size;
        }
    }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](std::size_t i) { return m_data[i]; }
    const T &operator[](std::size_t i) const { return m_data[i]; }
    std::size_t size() const { return m_size; }

private:
    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace

// Kinds of node. Integers that fit 32 bits are kept in the node; wider numbers in a side table.
enum NodeKind : unsigned {
    NullNode,
    FalseNode,
    TrueNode,
    SmallIntNode,
    Int64Node,
    UInt64Node,
    DoubleNode,
    StringNode,
    ArrayNode,
    ObjectNode,
};

struct PanelDocument
{
    // value: a string's text offset, an array's first element node, an object's block, a wide
    // number's index, or a small integer itself. The top four bits of kindAndSize hold the kind;
    // the rest a string's length in bytes or a container's count. An object's block is a node
    // whose value is where its shape starts in shapes, then its member values in the answer's
    // order. A shape is the object's member names in that order (string nodes); the records of
    // a catalogue share a handful of them, so a name costs nothing per record.
    struct Node
    {
        std::uint32_t value;
        std::uint32_t kindAndSize;
    };
    static constexpr unsigned kindShift = 28;
    static constexpr std::uint32_t sizeMask = (1u << kindShift) - 1;

    RawArray<Node> nodes;
    RawArray<Node> shapes;
    RawArray<char> text;
    RawArray<std::uint64_t> wide;

    unsigned kind(std::uint32_t node) const { return nodes[node].kindAndSize >> kindShift; }
    std::uint32_t size(std::uint32_t node) const { return nodes[node].kindAndSize & sizeMask; }
    std::string_view string(std::uint32_t node) const { return textOf(nodes[node]); }
    std::string_view textOf(const Node &n) const
    {
        return {text.data() + n.value, n.kindAndSize & sizeMask};
    }
    // The name of object's member i, and the node of its value.
    std::string_view name(std::uint32_t object, std::uint32_t i) const
    {
        return textOf(shapes[nodes[nodes[object].value].value + i]);
    }
    std::uint32_t memberValue(std::uint32_t object, std::uint32_t i) const
    {
        return nodes[object].value + 1 + i;
    }
};

namespace {

using Node = PanelDocument::Node;

// Turns the reader's document into the compact form, walking it once. Member names, and short
// strings equal to the value at the same place of the previous record, are stored once: a
// catalogue repeats its names in every record and many values ("movie", "mp4", a category).
class CompactBuilder
{
public:
    CompactBuilder(PanelDocument &out, std::size_t textBytes, std::size_t tapeSlots) : m_out(out)
    {
        // Upper bounds, shrunk at the end; memory reserved and not written costs nothing.
        m_out.text.reserve(textBytes + 1);
        m_out.nodes.reserve(tapeSlots + 1);
    }

    void build(simdjson::dom::element root)
    {
        const std::size_t at = m_out.nodes.grow(1);
        fill(at, root, 0, 0);
        m_out.nodes.shrinkToFit();
        m_out.shapes.shrinkToFit();
        m_out.text.shrinkToFit();
        m_out.wide.shrinkToFit();
    }

private:
    static constexpr std::size_t repeatMaxBytes = 32;
    static constexpr int cachedDepths = 4;
    static constexpr std::size_t cachedPlaces = 64;
    static constexpr std::size_t maxNames = 4096;
    static constexpr std::size_t maxShapes = 4096;

    struct Seen
    {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        bool valid = false;
    };

    static std::uint32_t checkedSize(std::size_t size)
    {
        if (size > PanelDocument::sizeMask)
            throw tooLargeError();
        return std::uint32_t(size);
    }

    void set(std::size_t at, std::uint32_t value, unsigned kind, std::size_t size)
    {
        m_out.nodes[at] = Node{value, std::uint32_t(kind << PanelDocument::kindShift) |
                                          checkedSize(size)};
    }

    // Where the shape of the names on the stack from first on starts: the same as the last
    // object at this depth had (the usual case in a list of records), one seen before, or new.
    std::uint32_t shapeOf(std::size_t first, std::size_t count, int depth)
    {
        if (count == 0)
            return 0; // an empty object reads no names
        const Node *names = m_names.data() + first;
        auto same = [&](std::uint32_t start) {
            return start + count <= m_out.shapes.size() &&
                   std::memcmp(m_out.shapes.data() + start, names, count * sizeof(Node)) == 0;
        };
        std::uint32_t *last = depth < cachedDepths ? &m_lastShape[std::size_t(depth)] : nullptr;
        if (last && same(*last))
            return *last;
        std::string key(reinterpret_cast<const char *>(names), count * sizeof(Node));
        std::uint32_t start;
        if (auto known = m_shapeStarts.find(key); known != m_shapeStarts.end()) {
            start = known->second;
        } else {
            const std::size_t at = m_out.shapes.grow(count);
            if (at > UINT32_MAX)
                throw tooLargeError();
            std::memcpy(m_out.shapes.data() + at, names, count * sizeof(Node));
            start = std::uint32_t(at);
            if (m_shapeStarts.size() < maxShapes)
                m_shapeStarts.emplace(std::move(key), start);
        }
        if (last)
            *last = start;
        return start;
    }

    std::uint32_t appendText(std::string_view s)
    {
        const std::size_t at = m_out.text.grow(s.size());
        if (at + s.size() > UINT32_MAX)
            throw tooLargeError();
        std::memcpy(m_out.text.data() + at, s.data(), s.size());
        return std::uint32_t(at);
    }

    bool sameText(const Seen &seen, std::string_view s) const
    {
        return seen.valid && seen.size == s.size() &&
               std::memcmp(m_out.text.data() + seen.offset, s.data(), s.size()) == 0;
    }

    // Where the text of s is kept: once per member name, and once per run of repeated values.
    std::uint32_t textOf(std::string_view s, int depth, std::size_t place, bool name)
    {
        if (s.size() > repeatMaxBytes)
            return appendText(s);
        Seen *seen = nullptr;
        if (depth < cachedDepths && place < cachedPlaces) {
            seen = &(name ? m_seenNames : m_seenValues)[std::size_t(depth)][place];
            if (sameText(*seen, s))
                return seen->offset;
        }
        std::uint32_t offset;
        if (name) {
            auto known = m_nameOffsets.find(std::string(s));
            if (known != m_nameOffsets.end()) {
                offset = known->second;
            } else {
                offset = appendText(s);
                if (m_nameOffsets.size() < maxNames)
                    m_nameOffsets.emplace(std::string(s), offset);
            }
        } else {
            offset = appendText(s);
        }
        if (seen)
            *seen = Seen{offset, std::uint32_t(s.size()), true};
        return offset;
    }

    void fill(std::size_t at, simdjson::dom::element el, int depth, std::size_t place)
    {
        switch (el.type()) {
        case element_type::ARRAY: {
            const simdjson::dom::array arr = el.get_array().value_unsafe();
            const std::size_t count = arr.size();
            const std::size_t first = m_out.nodes.grow(count);
            std::size_t i = 0;
            for (simdjson::dom::element child : arr) {
                fill(first + i, child, depth + 1, i);
                ++i;
            }
            set(at, std::uint32_t(first), ArrayNode, count);
            return;
        }
        case element_type::OBJECT: {
            const simdjson::dom::object obj = el.get_object().value_unsafe();
            const std::size_t count = obj.size();
            const std::size_t block = m_out.nodes.grow(1 + count);
            // The names go on a stack shared by all levels: a nested object's are gone again
            // before the next name of this one comes.
            const std::size_t names = m_names.size();
            std::size_t i = 0;
            for (auto field : obj) {
                const std::uint32_t offset = textOf(field.key, depth, i, true);
                fill(block + 1 + i, field.value, depth + 1, i);
                m_names.push_back(Node{offset, std::uint32_t(StringNode << PanelDocument::kindShift) |
                                                   checkedSize(field.key.size())});
                ++i;
            }
            set(block, shapeOf(names, count, depth), NullNode, 0);
            m_names.resize(names);
            set(at, std::uint32_t(block), ObjectNode, count);
            return;
        }
        case element_type::STRING: {
            const std::string_view s = el.get_string().value_unsafe();
            // A value's place is that of its member (or element) in the enclosing container.
            set(at, textOf(s, std::max(depth - 1, 0), place, false), StringNode, s.size());
            return;
        }
        case element_type::INT64: {
            const std::int64_t v = el.get_int64().value_unsafe();
            if (v >= INT32_MIN && v <= INT32_MAX) {
                set(at, std::uint32_t(std::int32_t(v)), SmallIntNode, 0);
            } else {
                const std::size_t i = m_out.wide.grow(1);
                m_out.wide[i] = std::uint64_t(v);
                set(at, std::uint32_t(i), Int64Node, 0);
            }
            return;
        }
        case element_type::UINT64: {
            const std::size_t i = m_out.wide.grow(1);
            m_out.wide[i] = el.get_uint64().value_unsafe();
            set(at, std::uint32_t(i), UInt64Node, 0);
            return;
        }
        case element_type::DOUBLE: {
            const double v = el.get_double().value_unsafe();
            const std::size_t i = m_out.wide.grow(1);
            std::memcpy(&m_out.wide[i], &v, sizeof v);
            set(at, std::uint32_t(i), DoubleNode, 0);
            return;
        }
        case element_type::BOOL:
            set(at, 0, el.get_bool().value_unsafe() ? TrueNode : FalseNode, 0);
            return;
        case element_type::NULL_VALUE:
            set(at, 0, NullNode, 0);
            return;
        }
    }

    PanelDocument &m_out;
    std::array<std::array<Seen, cachedPlaces>, cachedDepths> m_seenNames{};
    std::array<std::array<Seen, cachedPlaces>, cachedDepths> m_seenValues{};
    std::unordered_map<std::string, std::uint32_t> m_nameOffsets;
    std::vector<Node> m_names;
    std::array<std::uint32_t, cachedDepths> m_lastShape{};
    std::unordered_map<std::string, std::uint32_t> m_shapeStarts;
};

std::int64_t smallInt(const Node &n)
{
    return std::int32_t(n.value);
}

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
                writeJson(doc, n.value + i, out);
            }
        }
        out += object ? '}' : ']';
        return;
    }
    }
}

} // namespace

PanelValue PanelValue::root(std::shared_ptr<const PanelDocument> doc)
{
    return PanelValue(std::move(doc), 0);
}

unsigned PanelValue::kind() const
{
    return m_doc ? m_doc->kind(m_node) : unsigned(NullNode);
}

bool PanelValue::isMissing() const { return kind() == NullNode; }
bool PanelValue::isObject() const { return kind() == ObjectNode; }
bool PanelValue::isArray() const { return kind() == ArrayNode; }
bool PanelValue::isString() const { return kind() == StringNode; }

bool PanelValue::isNumber() const
{
    const unsigned k = kind();
    return k == SmallIntNode || k == Int64Node || k == UInt64Node || k == DoubleNode;
}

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
        std::string json;
        writeJson(*m_doc, m_node, json);
        return QString::fromStdString(json);
    }
    }
    return QStringLiteral("null");
}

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
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut);
    }
    QString out = fromView(text);
    if (out.size() > maxChars)
        out.truncate(out.at(maxChars - 1).isHighSurrogate() ? maxChars - 1 : maxChars);
    return out;
}

QString shownText(QString text)
{
    if (text.size() <= maxShownChars)
        return text;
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
    for (auto key : keys) {
        const PanelValue v = record.member(key);
        if (!v.isMissing())
            return v.shownTextForm();
    }
    return fallback;
}

bool PanelValue::equalJson(const PanelValue &other) const
{
    if (isMissing() || other.isMissing())
        return isMissing() && other.isMissing();
    const unsigned k = kind();
    const unsigned otherKind = other.kind();
    if (isNumber() && other.isNumber()) {
        // 5 and 5.0 are different values as received; integers compare by their digits.
        const bool dbl = k == DoubleNode;
        const bool otherDbl = otherKind == DoubleNode;
        if (dbl != otherDbl)
            return false;
        if (dbl)
            return doubleAt(*m_doc, m_node) == doubleAt(*other.m_doc, other.m_node);
        return textForm() == other.textForm();
    }
    if (k != otherKind)
        return false;
    if (k == StringNode)
        return m_doc->string(m_node) == other.m_doc->string(other.m_node);
    return textForm() == other.textForm();
}

QString doubleTextForm(double value)
{
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
                                 : (value < 0 ? QStringLiteral("-Infinity")
                                              : QStringLiteral("Infinity"));

    // Shortest round-trip digits, then laid out like the usual number-to-text rules: plain
    // decimal from 1e-6 up to below 1e21, exponent form outside; plain values keep a ".0".
    char buf[64];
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

    if (k <= n && n <= 21) {
        out += digits;
        out.append(std::size_t(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, std::size_t(n));
        out += '.';
        out += digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(std::size_t(-n), '0');
        out += digits;
    } else {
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
    for (auto key : keys) {
        const PanelValue v = record.member(key);
        if (!v.isMissing())
            return v.textForm();
    }
    return fallback;
}

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The UTF-16 code unit of the escape "\uXXXX" at p, or -1 when there is none within end.
int escapedUnit(const char *p, const char *end)
{
    if (end - p < 6 || p[0] != '\\' || p[1] != 'u')
        return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        if (!isHexDigit(p[i]))
            return -1;
        unit = unit * 16 + (p[i] <= '9' ? p[i] - '0' : (p[i] | 0x20) - 'a' + 10);
    }
    return unit;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A JSON number literal, as far as the grammar goes: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
struct NumberLiteral
{
    bool valid = false;
    bool integer = true;
    std::string_view intDigits;  // without the sign
    std::string_view fracDigits;
    long long exponent = 0;      // saturated; only its sign and size matter
};

NumberLiteral readNumber(std::string_view t)
{
    NumberLiteral n;
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    const std::size_t intStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    n.intDigits = t.substr(intStart, i - intStart);
    if (n.intDigits.empty() || (n.intDigits.size() > 1 && n.intDigits[0] == '0'))
        return n;
    if (i < t.size() && t[i] == '.') {
        n.integer = false;
        const std::size_t fracStart = ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        n.fracDigits = t.substr(fracStart, i - fracStart);
        if (n.fracDigits.empty())
            return n;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        n.integer = false;
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            negative = t[i++] == '-';
        const std::size_t expStart = i;
        for (; i < t.size() && isDigit(t[i]); ++i)
            n.exponent = std::min(n.exponent * 10 + (t[i] - '0'), 1LL << 40);
        if (i == expStart)
            return n;
        if (negative)
            n.exponent = -n.exponent;
    }
    n.valid = i == t.size();
    return n;
}

// Whether the reader can hold the literal as a number: integers within 64 bits, other numbers
// within the double range (a number too small for it reads as zero, which the reader accepts).
bool representable(std::string_view literal, const NumberLiteral &n)
{
    const char *first = literal.data();
    const char *last = first + literal.size();
    if (n.integer) {
        if (literal.front() == '-') {
            long long v;
            return std::from_chars(first, last, v).ec == std::errc();
        }
        unsigned long long v;
        return std::from_chars(first, last, v).ec == std::errc();
    }
    double v;
    if (std::from_chars(first, last, v).ec != std::errc::result_out_of_range)
        return true;
    // Out of range either way: it overflows when its first significant digit stands at or above
    // the units place.
    long long magnitude = 0;
    if (n.intDigits != "0") {
        magnitude = (long long)n.intDigits.size();
    } else {
        const std::size_t nonZero = n.fracDigits.find_first_not_of('0');
        if (nonZero == std::string_view::npos)
            return true; // zero
        magnitude = -(long long)nonZero;
    }
    return magnitude + n.exponent <= 0;
}

// A copy of the text with the values that the reader refuses made readable, or nothing when
// there is no such value. Number literals it cannot hold become strings of the same literal,
// which is exactly their text form; a lone surrogate escape becomes U+FFFD. Text that is no
// valid number stays as it is, so the reader still refuses it (a lone "-" is no number).
std::optional<QByteArray> repaired(const char *text, std::size_t size)
{
    const char *p = text;
    const char *end = text + size;
    QByteArray out;
    bool changed = false;
    out.reserve(qsizetype(size) + 64 + JsonReader::padding);
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            const char *q = p + 1;
            out.append('"');
            while (q < end && *q != '"') {
                if (*q != '\\') {
                    const char *plain = q;
                    while (q < end && *q != '"' && *q != '\\')
                        ++q;
                    out.append(plain, q - plain);
                    continue;
                }
                const int unit = escapedUnit(q, end);
                if (unit < 0) { // another escape: copied as it is
                    out.append(q, std::min<qsizetype>(2, end - q));
                    q += std::min<qsizetype>(2, end - q);
                    continue;
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    const int next = escapedUnit(q + 6, end);
                    if (next >= 0xDC00 && next <= 0xDFFF) {
                        out.append(q, 12);
                        q += 12;
                        continue;
                    }
                }
                if (unit >= 0xD800 && unit <= 0xDFFF) {
                    out.append("\\uFFFD");
                    changed = true;
                } else {
                    out.append(q, 6);
                }
                q += 6;
            }
            if (q < end)
                out.append('"');
            p = q + 1;
            continue;
        }
        if (c == '-' || isDigit(c)) {
            const char *q = p;
            while (q < end && (isDigit(*q) || *q == '-' || *q == '+' || *q == '.' || *q == 'e' ||
                               *q == 'E'))
                ++q;
            const std::string_view literal(p, std::size_t(q - p));
            const NumberLiteral n = readNumber(literal);
            if (n.valid && !representable(literal, n)) {
                out.append('"');
                out.append(p, q - p);
                out.append('"');
                changed = true;
            } else {
                out.append(p, q - p);
            }
            p = q;
            continue;
        }
        const char *plain = p;
        while (p < end && *p != '"' && *p != '-' && !isDigit(*p))
            ++p;
        out.append(plain, p - plain);
    }
    if (!changed)
        return std::nullopt;
    return out;
}

// First touch of fresh memory is what a cold catalogue costs most (about 3 ms per MB here, far
// more than the parse). Big buffers therefore ask for huge pages before they are first written:
// one fault per 2 MB instead of one per 4 KB. Only whole 2 MB stretches inside the buffer qualify;
// where the kernel offers no huge pages the advice is ignored.
void adviseHugePages(const void *data, std::size_t bytes)
{
    constexpr std::uintptr_t huge = 2u << 20;
    if (!data || bytes < 2 * huge)
        return;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = (at + bytes) & ~(huge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

// Gives parser and document room for size bytes of text, advising huge pages for fresh memory.
// (The reader would grow them by itself, but then the memory is touched before it can be advised.)
void makeRoom(simdjson::dom::parser &parser, simdjson::dom::document &doc, std::size_t size)
{
    if (doc.capacity() < size && doc.allocate(size) == simdjson::SUCCESS) {
        adviseHugePages(doc.tape.get(), size * sizeof(uint64_t));
        adviseHugePages(doc.string_buf.get(), 5 * size / 3);
    }
    if (parser.capacity() < size && parser.allocate(size) == simdjson::SUCCESS &&
        parser.implementation)
        adviseHugePages(parser.implementation->structural_indexes.get(), size * sizeof(uint32_t));
}

// Counts only the room after the text: capacity() also counts room before it (left by removing
// from the front), which the reader must not run into.
bool hasPadding(const QByteArray &text)
{
    // data_ptr() only reads here; Qt 6.4 offers no const form of it.
    return const_cast<QByteArray &>(text).data_ptr().freeSpaceAtEnd() >= JsonReader::padding;
}

// Answers below this size are read into documents of their own: their memory is small and
// comes back warm from the heap anyway.
constexpr std::size_t smallAnswerBytes = 256 * 1024;
constexpr std::size_t spareDocuments = 2;

} // namespace

struct JsonReader::State
{
    explicit State(std::size_t keep) : keepBytes(keep) {}

    const std::size_t keepBytes;

    std::mutex parserMutex;
    simdjson::dom::parser parser;

    std::mutex spareMutex;
    std::vector<std::unique_ptr<simdjson::dom::document>> documents;
    QByteArray buffer;

    // A document for an answer of size bytes: a spare one that holds it, else a new one.
    std::unique_ptr<simdjson::dom::document> document(std::size_t size)
    {
        if (size >= smallAnswerBytes) {
            std::lock_guard lock(spareMutex);
            auto best = documents.end();
            for (auto it = documents.begin(); it != documents.end(); ++it)
                if ((*it)->capacity() >= size &&
                    (best == documents.end() || (*it)->capacity() < (*best)->capacity()))
                    best = it;
            if (best != documents.end()) {
                auto doc = std::move(*best);
                documents.erase(best);
                return doc;
            }
        }
        return std::make_unique<simdjson::dom::document>();
    }

    void giveBack(std::unique_ptr<simdjson::dom::document> doc)
    {
        const std::size_t capacity = doc->capacity();
        if (capacity < smallAnswerBytes || capacity > keepBytes)
            return;
        std::lock_guard lock(spareMutex);
        if (documents.size() < spareDocuments) {
            documents.push_back(std::move(doc));
            return;
        }
        auto smallest = std::min_element(documents.begin(), documents.end(),
                                         [](const auto &a, const auto &b) {
                                             return a->capacity() < b->capacity();
                                         });
        if ((*smallest)->capacity() < capacity)
            *smallest = std::move(doc);
    }
};

namespace {

// The compact form of a parsed document, which then goes back to its reader, if that still
// exists, for the next answer.
PanelValue compacted(std::unique_ptr<simdjson::dom::document> doc, std::size_t textBytes,
                     const std::weak_ptr<JsonReader::State> &owner)
{
    auto giveBack = qScopeGuard([&] {
        if (auto state = owner.lock())
            state->giveBack(std::move(doc));
    });
    // The root entry tells where the tape ends: no document has more values than entries.
    const std::size_t tapeSlots =
        std::size_t(doc->tape[0] & simdjson::internal::JSON_VALUE_MASK) + 1;
    auto out = std::make_shared<PanelDocument>();
    CompactBuilder(*out, textBytes, tapeSlots).build(doc->root());
    return PanelValue::root(std::move(out));
}

FormatError readerError(simdjson::error_code error)
{
    // Our own words: the reader's messages speak of its internals ("tape", "atoms").
    switch (error) {
    case simdjson::UTF8_ERROR:
        return FormatError(Errors::tr("The server's answer is not valid UTF-8 text."));
    case simdjson::DEPTH_ERROR:
        return FormatError(Errors::tr("The server's answer is nested too deeply to be read."));
    case simdjson::EMPTY:
        return FormatError(Errors::tr("The server's answer is empty."));
    case simdjson::CAPACITY:
    case simdjson::MEMALLOC:
        return tooLargeError();
    default:
        return FormatError(Errors::tr("The server's answer is not valid JSON."));
    }
}

// One parse with parser into doc; text is read in place when its buffer is padded.
simdjson::error_code parseInto(simdjson::dom::parser &parser, simdjson::dom::document &doc,
                               const QByteArray &text)
{
    simdjson::dom::element root;
    return parser
        .parse_into_document(doc, reinterpret_cast<const uint8_t *>(text.constData()),
                             std::size_t(text.size()), !hasPadding(text))
        .get(root);
}

PanelValue parseWith(simdjson::dom::parser &parser, std::unique_ptr<simdjson::dom::document> doc,
                     const QByteArray &text, const std::weak_ptr<JsonReader::State> &owner)
{
    makeRoom(parser, *doc, std::size_t(text.size()));
    auto error = parseInto(parser, *doc, text);
    // The errors of the values that are repaired; any other fault stays.
    if (error == simdjson::NUMBER_ERROR || error == simdjson::STRING_ERROR) {
        if (auto fixed = repaired(text.constData(), std::size_t(text.size()))) {
            error = parseInto(parser, *doc, *fixed);
            if (error == simdjson::SUCCESS)
                return compacted(std::move(doc), std::size_t(fixed->size()), owner);
        }
    }
    if (error != simdjson::SUCCESS)
        throw readerError(error);
    return compacted(std::move(doc), std::size_t(text.size()), owner);
}

} // namespace

JsonReader::JsonReader(std::size_t keepBytes) : m_state(std::make_shared<State>(keepBytes)) {}

JsonReader::~JsonReader() = default;

PanelValue JsonReader::parse(const QByteArray &utf8)
{
    const std::size_t size = std::size_t(utf8.size());
    auto doc = m_state->document(size);
    std::unique_lock lock(m_state->parserMutex, std::defer_lock);
    // A small answer does not wait for a big one on another thread: its own parser is cheap.
    if (size < smallAnswerBytes && !lock.try_lock()) {
        simdjson::dom::parser own;
        return parseWith(own, std::move(doc), utf8, m_state);
    }
    if (!lock.owns_lock())
        lock.lock();
    auto release = qScopeGuard([this] {
        if (m_state->parser.capacity() > m_state->keepBytes)
            m_state->parser = simdjson::dom::parser{};
    });
    return parseWith(m_state->parser, std::move(doc), utf8, m_state);
}

QByteArray JsonReader::takeBuffer(qsizetype size)
{
    QByteArray buffer;
    if (std::size_t(size) >= smallAnswerBytes) {
        std::lock_guard lock(m_state->spareMutex);
        if (m_state->buffer.capacity() >= size + padding)
            buffer = std::move(m_state->buffer);
    }
    buffer.resize(0); // keeps the memory
    if (buffer.capacity() < size + padding) {
        buffer.reserve(size + padding);
        adviseHugePages(buffer.constData(), std::size_t(buffer.capacity()));
    }
    return buffer;
}

void JsonReader::recycle(QByteArray &&buffer)
{
    if (buffer.isDetached() && std::size_t(buffer.capacity()) <= m_state->keepBytes + padding) {
        buffer.resize(0);
        std::lock_guard lock(m_state->spareMutex);
        if (buffer.capacity() > m_state->buffer.capacity())
            m_state->buffer = std::move(buffer);
    }
    buffer = QByteArray();
}

std::size_t JsonReader::keptBytes() const
{
    std::size_t kept = 0;
    {
        std::lock_guard lock(m_state->parserMutex);
        kept += m_state->parser.capacity();
    }
    std::lock_guard lock(m_state->spareMutex);
    for (const auto &doc : m_state->documents)
        kept += doc->capacity();
    return kept + std::size_t(m_state->buffer.capacity());
}

PanelValue parseJson(const QByteArray &utf8)
{
    auto doc = std::make_unique<simdjson::dom::document>();
    simdjson::dom::parser parser;
    return parseWith(parser, std::move(doc), utf8, {});
}

} // namespace tavix
