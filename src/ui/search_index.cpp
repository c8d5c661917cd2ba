#include "ui/search_index.h"

#include <QStringMatcher>

#include <algorithm>
#include <numeric>

namespace tavix {

namespace {

// Ends each text; no typed query holds it, so no match runs from one text into the next.
constexpr QChar separator = QChar(0);

} // namespace

void SearchIndex::reserve(size_t texts, qsizetype chars)
{
    m_ends.reserve(texts);
    if (chars > 0)
        m_text.reserve(chars);
}

void SearchIndex::appendFolded(QStringView folded)
{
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
    // next text, so each row is found once.
    const QStringMatcher matcher(folded);
    qsizetype from = 0;
    auto end = m_ends.begin();
    for (;;) {
        const qsizetype at = matcher.indexIn(m_text, from);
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
