#include "ui/search_index.h"

#include <QStringMatcher>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>

namespace tavix {

namespace {

// Ends each text; no typed query holds it, so no match runs from one text into the next.
constexpr QChar separator = QChar(0);
// Stands between a text and its other spelling, for the same reason.
constexpr QChar spellingMark = QChar(1);

// Queries up to this long are found by their rarest character.
constexpr qsizetype shortQuery = 3;

// Latin-ASCII writes "đ" as "d"; people here type it "dj" as often, so the main spelling takes
// "dj" (a "d" typed still finds it inside) and names with it keep the "d" one too.
constexpr char djRules[] = ":: Any-Latin; đ > dj; Đ > Dj; :: Latin-ASCII; :: Any-Lower;";
constexpr char dRules[] = ":: Any-Latin; :: Latin-ASCII; :: Any-Lower;";

std::unique_ptr<icu::Transliterator> compile(const char *rules)
{
    UParseError where;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createFromRules(
        u"tavix-fold", icu::UnicodeString::fromUTF8(rules), UTRANS_FORWARD, where, status));
    if (U_FAILURE(status))
        made.reset();
    return made;
}

// The folding of one spelling. Compiling the rules takes about 20 ms and a few MB, so it
// happens once, when first needed (on the worker that indexes the first list; the "d" one only
// for a name with "đ"); an instance may not be used by two threads at a time, so each thread
// folds with its own copy, which shares the compiled tables. Null where ICU lacks the transforms.
icu::Transliterator *folding(bool dj)
{
    thread_local std::unique_ptr<icu::Transliterator> own[2];
    std::unique_ptr<icu::Transliterator> &mine = own[dj];
    if (!mine) {
        const icu::Transliterator *compiled = nullptr;
        if (dj) {
            static const std::unique_ptr<const icu::Transliterator> rules = compile(djRules);
            compiled = rules.get();
        } else {
            static const std::unique_ptr<const icu::Transliterator> rules = compile(dRules);
            compiled = rules.get();
        }
        if (compiled)
            mine.reset(compiled->clone());
    }
    return mine.get();
}

QString transliterated(QStringView text, bool dj)
{
    icu::Transliterator *folder = folding(dj);
    if (!folder)
        return text.toString().toLower();
    icu::UnicodeString folded(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    folder->transliterate(folded);
    return QString(reinterpret_cast<const QChar *>(folded.getBuffer()), folded.length());
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Latin letters with accents, most names beyond ASCII here: decomposed, their letters are plain
// ASCII and their marks go, which is what the transforms give them, at a fifth of the cost
// (220,000 names). Nothing when the text needs the transforms.
std::optional<QString> plainLatin(QStringView text)
{
    auto accent = [](char16_t c) { return c >= 0x300 && c < 0x370; };
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!(u < 0x250 || accent(u) || (u >= 0x1E00 && u < 0x1F00)))
            return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString source(false, reinterpret_cast<const UChar *>(text.utf16()),
                                    int32_t(text.size()));
    const icu::UnicodeString decomposed = nfd->normalize(source, status);
    if (U_FAILURE(status))
        return std::nullopt;
    QString plain;
    plain.reserve(decomposed.length());
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        const char16_t c = decomposed.charAt(i);
        if (c < 0x80)
            plain += QChar(c >= u'A' && c <= u'Z' ? c + 32 : c);
        // An accent on a letter only: "≠" is "=" with a stroke, which the transforms keep.
        else if (!accent(c) || plain.isEmpty() || !u_isalpha(plain.back().unicode()))
            return std::nullopt;
    }
    return plain;
}

bool hasDj(QStringView text)
{
    // The Cyrillic letters become "đ" on the way.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == u'đ' || c == u'Đ' || c == u'ђ' || c == u'Ђ';
    });
}

} // namespace

QString SearchIndex::fold(QStringView text)
{
    // Most names are plain ASCII, where the transforms only lower the case: skip them there.
    if (isAscii(text))
        return text.trimmed().toString().toLower();
    if (std::optional<QString> plain = plainLatin(text))
        return plain->trimmed();
    return transliterated(text, true).trimmed();
}

void SearchIndex::append(QStringView text)
{
    QString folded = fold(text);
    if (hasDj(text)) {
        const QString d = transliterated(text, false).trimmed();
        if (d != folded)
            folded += spellingMark + d;
    }
    appendFolded(folded);
}

void SearchIndex::reserve(size_t texts, qsizetype chars)
{
    m_ends.reserve(texts);
    if (chars > 0)
        m_text.reserve(chars);
}

void SearchIndex::appendFolded(QStringView folded)
{
    for (QChar c : folded)
        ++m_seen[c.unicode() & 0xFF];
    m_text += folded;
    m_ends.push_back(m_text.size());
    m_text += separator;
}

std::vector<int> SearchIndex::matching(QStringView query, size_t limit) const
{
    std::vector<int> rows;
    if (limit == 0)
        return rows;
    const QString folded = fold(query);
    if (folded.isEmpty()) {
        rows.resize(std::min(limit, m_ends.size()));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    if (folded.contains(separator) || folded.contains(spellingMark))
        return rows;
    // A Boyer-Moore scan runs at memory speed between matches; after one, it goes on at the
    // next text, so each row is found once. A short query lets it skip little: there the
    // vectorised search for its rarest character, each find then compared whole, is quicker
    // (a two-letter query found nowhere in 220,000 names: 9 ms against 2).
    const QStringMatcher matcher(folded);
    const QStringView text(m_text);
    const QStringView wanted(folded);
    qsizetype anchor = 0;
    for (qsizetype k = 1; k < wanted.size(); ++k)
        if (m_seen[wanted[k].unicode() & 0xFF] < m_seen[wanted[anchor].unicode() & 0xFF])
            anchor = k;
    auto find = [&](qsizetype from) -> qsizetype {
        if (wanted.size() > shortQuery)
            return matcher.indexIn(text, from);
        for (;;) {
            const qsizetype at = text.indexOf(wanted[anchor], from + anchor);
            if (at < 0)
                return -1;
            const qsizetype start = at - anchor;
            if (text.sliced(start).startsWith(wanted))
                return start;
            from = start + 1;
        }
    };
    qsizetype from = 0;
    auto end = m_ends.begin();
    for (;;) {
        const qsizetype at = find(from);
        if (at < 0)
            break;
        end = std::lower_bound(end, m_ends.end(), at);
        if (end == m_ends.end())
            break;
        rows.push_back(int(end - m_ends.begin()));
        if (rows.size() == limit)
            break;
        from = *end + 1;
        ++end;
    }
    return rows;
}

} // namespace tavix
