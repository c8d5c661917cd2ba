#include "core/panel_records.h"

#include "core/errors.h"

#include <charconv>
#include <cmath>
#include <cstring>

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

// Quotes every integer literal that does not fit 64 bits, so that it is read as text holding
// the same digits, which is exactly its text form. Only used when the reader refused such a
// literal; strings are skipped with their escapes.
QByteArray quoteBigIntegers(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size() + 64);
    const char *p = in.constData();
    const qsizetype n = in.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = p[i];
        if (c == '"') {
            qsizetype j = i + 1;
            while (j < n && p[j] != '"')
                j += (p[j] == '\\') ? 2 : 1;
            j = std::min(j + 1, n);
            out.append(p + i, j - i);
            i = j;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype j = i + (c == '-' ? 1 : 0);
            while (j < n && p[j] >= '0' && p[j] <= '9')
                ++j;
            const bool integer = j >= n || (p[j] != '.' && p[j] != 'e' && p[j] != 'E');
            const std::string_view literal(p + i, std::size_t(j - i));
            bool fits = true;
            if (integer) {
                if (literal.front() == '-') {
                    long long v;
                    fits = std::from_chars(literal.data(), literal.data() + literal.size(), v).ec ==
                           std::errc();
                } else {
                    unsigned long long v;
                    fits = std::from_chars(literal.data(), literal.data() + literal.size(), v).ec ==
                           std::errc();
                }
            }
            if (!fits) {
                out.append('"');
                out.append(literal.data(), qsizetype(literal.size()));
                out.append('"');
            } else {
                out.append(literal.data(), qsizetype(literal.size()));
            }
            i = j;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

} // namespace

PanelValue parseJson(const QByteArray &utf8)
{
    auto doc = std::make_shared<simdjson::dom::document>();
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    auto error = parser.parse_into_document(*doc, utf8.constData(), std::size_t(utf8.size()))
                     .get(root);
    if (error == simdjson::NUMBER_ERROR) { // also what the reader says for integers beyond 64 bits
        const QByteArray quoted = quoteBigIntegers(utf8);
        error = parser.parse_into_document(*doc, quoted.constData(), std::size_t(quoted.size()))
                    .get(root);
    }
    if (error != simdjson::SUCCESS)
        throw FormatError(QString::fromUtf8(simdjson::error_message(error)));
    return PanelValue::root(std::move(doc));
}

} // namespace tavix
