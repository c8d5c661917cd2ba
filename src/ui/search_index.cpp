#include "ui/search_index.h"

#include <QStringMatcher>

#include <algorithm>
#include <numeric>

namespace tavix {

namespace {

// Ends each text; no typed query holds it, so no match runs from one text into the next.
constexpr QChar separator = QChar(0);

// Queries up to this long are found by their first character.
constexpr qsizetype shortQuery = 3;

} // namespace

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
    if (query.isEmpty()) {
        rows.resize(std::min(limit, m_ends.size()));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    const QString folded = fold(query);
    if (folded.contains(separator))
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
