#pragma once

#include <QString>
#include <QStringList>

#include <concepts>
#include <vector>

namespace tavix {

// text with its place markers (%1, %2, ...) filled with values in one pass, as
// QString::arg(a, b, ...) fills them: a value that holds a marker itself ("Top %2 Hits") keeps it,
// where a chain of arg() calls would fill it too. At most nine values.
QString fillPlaceMarkers(const QString &text, const QStringList &values);

// A text of ours that is translated when it is read, not when it is made: one made before a
// language switch (a failure on screen) reads in the new language after it. It is a source text
// with its catalogue context, or a plain text shown as it is (a panel value, a format), and the
// values of its place markers, each one more such text.
class Wording
{
public:
    Wording() = default;
    // Shown as it is, in every language.
    Wording(QString plain) : m_plain(std::move(plain)) {}
    // source as the catalogues hold it in context; both live as long as the program.
    Wording(const char *context, const char *source) : m_context(context), m_source(source) {}

    // The values of the next place markers, all filled in one pass when the text is read (so
    // arg(a).arg(b) is arg(a, b)).
    Wording arg(const Wording &a) const;
    Wording arg(const Wording &a, const Wording &b) const;
    Wording arg(const Wording &a, const Wording &b, const Wording &c) const;
    // Numbers as QString::arg writes them.
    template <std::integral Integer>
    Wording arg(Integer number, int fieldWidth = 0, int base = 10, QChar fill = u' ') const
    {
        return arg(Wording(QStringLiteral("%1").arg(number, fieldWidth, base, fill)));
    }
    Wording arg(double number, int fieldWidth = 0, char format = 'g', int precision = -1,
                QChar fill = u' ') const;

    bool isEmpty() const { return !m_source && m_plain.isEmpty(); }
    // In the language in force.
    QString toString() const;

private:
    const char *m_context = nullptr;
    const char *m_source = nullptr; // null for a plain text
    QString m_plain;
    std::vector<Wording> m_values;
};

} // namespace tavix
