#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

namespace tavix {

// The search of every list: a row matches when its folded text contains the folded query.
// Texts are folded once, when the index is built, into one buffer with a separator after each,
// so a keystroke is one scan of one buffer that jumps to the next text after each match.
class SearchIndex
{
public:
    // The folding both sides of a search go through, the way people type a name on a keyboard
    // without its letters: any script in Latin letters, then plain ASCII, lower case, without
    // the spaces around it ("Šport" is "sport", "Straße" "strasse", "Спорт" "sport"). "Đ"
    // becomes "dj" here; append() keeps the name's "d" spelling beside it.
    static QString fold(QStringView text);

    void reserve(size_t texts, qsizetype chars = 0);
    void append(QStringView text);
    // A text as folded() gives it back.
    void appendFolded(QStringView folded);
    // Frees the spare room once every text is in.
    void squeeze() { m_text.squeeze(); }

    size_t size() const { return m_ends.size(); }
    // Text i as kept: folded, with its other spelling after it where it has one.
    QStringView folded(size_t i) const
    {
        const qsizetype start = i == 0 ? 0 : m_ends[i - 1] + 1;
        return QStringView(m_text).mid(start, m_ends[i] - start);
    }
    // The texts that contain the query (folded here), in order; all of them for an empty query.
    // With a limit, the first that many: the scan stops there.
    std::vector<int> matching(QStringView query, size_t limit = size_t(-1)) const;
    // The memory the index holds.
    size_t heldBytes() const
    {
        return size_t(m_text.capacity()) * sizeof(QChar) + m_ends.capacity() * sizeof(qsizetype);
    }

private:
    QString m_text;
    std::vector<qsizetype> m_ends; // each text's end; the separator follows it
    // How often characters occur, by their low byte: a short query is looked for by its rarest.
    std::array<quint32, 256> m_seen{};
};

using SearchIndexPtr = std::shared_ptr<const SearchIndex>;

} // namespace tavix
