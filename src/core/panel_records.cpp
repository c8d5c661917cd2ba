#include "core/panel_records.h"

#include "core/errors.h"

#include <QScopeGuard>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

#include <sys/mman.h>

namespace tavix {

using simdjson::dom::element_type;

namespace {

QString fromView(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

} // namespace

PanelValue PanelValue::root(std::shared_ptr<const simdjson::dom::document> doc)
{
    simdjson::dom::element el = doc->root();
    return PanelValue(std::move(doc), el);
}

bool PanelValue::isMissing() const
{
    return !m_doc || m_el.type() == element_type::NULL_VALUE;
}

bool PanelValue::isObject() const { return m_doc && m_el.type() == element_type::OBJECT; }
bool PanelValue::isArray() const { return m_doc && m_el.type() == element_type::ARRAY; }
bool PanelValue::isString() const { return m_doc && m_el.type() == element_type::STRING; }

bool PanelValue::isNumber() const
{
    if (!m_doc)
        return false;
    const auto t = m_el.type();
    return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}

PanelValue PanelValue::member(std::string_view key) const
{
    simdjson::dom::object obj;
    if (!m_doc || m_el.get_object().get(obj) != simdjson::SUCCESS)
        return {};
    // Linear scan in the answer's order: the first of duplicate keys wins, like at_key.
    for (auto field : obj) {
        if (field.key == key)
            return PanelValue(m_doc, field.value);
    }
    return {};
}

std::vector<PanelValue> PanelValue::elements() const
{
    std::vector<PanelValue> out;
    simdjson::dom::array arr;
    if (!m_doc || m_el.get_array().get(arr) != simdjson::SUCCESS)
        return out;
    out.reserve(arr.size());
    for (auto el : arr)
        out.push_back(PanelValue(m_doc, el));
    return out;
}

std::vector<std::pair<QString, PanelValue>> PanelValue::members() const
{
    std::vector<std::pair<QString, PanelValue>> out;
    simdjson::dom::object obj;
    if (!m_doc || m_el.get_object().get(obj) != simdjson::SUCCESS)
        return out;
    for (auto field : obj)
        out.emplace_back(fromView(field.key), PanelValue(m_doc, field.value));
    return out;
}

QString PanelValue::textForm() const
{
    if (isMissing())
        return QStringLiteral("null");
    switch (m_el.type()) {
    case element_type::STRING:
        return fromView(m_el.get_string().value_unsafe());
    case element_type::INT64:
        return QString::number(m_el.get_int64().value_unsafe());
    case element_type::UINT64:
        return QString::number(m_el.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return doubleTextForm(m_el.get_double().value_unsafe());
    case element_type::BOOL:
        return m_el.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case element_type::ARRAY:
    case element_type::OBJECT:
        // No reader expects a container as text; its compact JSON is the honest rendering.
        return QString::fromStdString(simdjson::minify(m_el));
    case element_type::NULL_VALUE:
        break;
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
    std::string_view text = m_el.get_string().value_unsafe();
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
    const auto t = m_el.type();
    if (isNumber() && other.isNumber()) {
        // 5 and 5.0 are different values as received; integers compare by their digits.
        const bool dbl = t == element_type::DOUBLE;
        const bool otherDbl = other.m_el.type() == element_type::DOUBLE;
        if (dbl != otherDbl)
            return false;
        if (dbl)
            return m_el.get_double().value_unsafe() == other.m_el.get_double().value_unsafe();
        return textForm() == other.textForm();
    }
    if (t != other.m_el.type())
        return false;
    if (t == element_type::STRING)
        return m_el.get_string().value_unsafe() == other.m_el.get_string().value_unsafe();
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

// Shares a document with the records read from it; once the last of them is gone the
// document goes back to its reader, if that still exists.
std::shared_ptr<const simdjson::dom::document>
shareDocument(std::unique_ptr<simdjson::dom::document> doc,
              const std::weak_ptr<JsonReader::State> &owner)
{
    return std::shared_ptr<const simdjson::dom::document>(
        doc.release(), [owner](const simdjson::dom::document *done) {
            std::unique_ptr<simdjson::dom::document> held(
                const_cast<simdjson::dom::document *>(done));
            if (auto state = owner.lock())
                state->giveBack(std::move(held));
        });
}

FormatError readerError(simdjson::error_code error)
{
    // Our own words: the reader's messages speak of its internals ("tape", "atoms").
    switch (error) {
    case simdjson::UTF8_ERROR:
        return FormatError(QStringLiteral("The server's answer is not valid UTF-8 text."));
    case simdjson::DEPTH_ERROR:
        return FormatError(QStringLiteral("The server's answer is nested too deeply to be read."));
    case simdjson::EMPTY:
        return FormatError(QStringLiteral("The server's answer is empty."));
    case simdjson::CAPACITY:
    case simdjson::MEMALLOC:
        return FormatError(QStringLiteral("The server's answer is too large to be read."));
    default:
        return FormatError(QStringLiteral("The server's answer is not valid JSON."));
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
        if (auto fixed = repaired(text.constData(), std::size_t(text.size())))
            error = parseInto(parser, *doc, *fixed);
    }
    if (error != simdjson::SUCCESS)
        throw readerError(error);
    return PanelValue::root(shareDocument(std::move(doc), owner));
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
