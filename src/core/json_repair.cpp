#include "core/json_repair.h"

#include "core/json_reader.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tavix {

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
    // Set only once the whole text has been consumed, so each early return means "not a number".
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
        // Capped at every step, so the product stays near 1.1e13 and cannot overflow, however many
        // digits follow.
        for (; i < t.size() && isDigit(t[i]); ++i)
            n.exponent = std::min(n.exponent * 10 + (t[i] - '0'), 1LL << 40);
        if (i == expStart)
            return n;
        if (negative)
            n.exponent = -n.exponent;
    }
    // Leftover characters make it invalid: "1-2" stops at the minus.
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
    // from_chars reports overflow and underflow with the same code and leaves v unset, so the
    // direction has to come from the digits.
    if (std::from_chars(first, last, v).ec != std::errc::result_out_of_range)
        return true;
    // Out of range either way: it overflows when its first significant digit stands at or above
    // the units place.
    long long magnitude = 0;
    // "1e400" gives 1 + 400 = 401, an overflow; "0.001e-400" gives -2 - 400 = -402, which reads as
    // zero.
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

} // namespace

std::optional<QByteArray> repairedJson(const char *text, std::size_t size)
{
    const char *p = text;
    const char *end = text + size;
    QByteArray out;
    bool changed = false;
    // U+FFFD fills the same six bytes as the escape it replaces. Only the quotes around numbers
    // add length, two bytes each, so 32 such numbers fit before the padding room is used.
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
            // An unterminated string gets no closing quote, so the parser still refuses it.
            if (q < end)
                out.append('"');
            p = q + 1;
            continue;
        }
        if (c == '-' || isDigit(c)) {
            const char *q = p;
            // Takes these characters in any order, so that "1e999-5" is judged as a whole and not
            // quoted in part.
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
    // With nothing changed, the caller keeps its first error and skips a second parse.
    if (!changed)
        return std::nullopt;
    return out;
}

} // namespace tavix
