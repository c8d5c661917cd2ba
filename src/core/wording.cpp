/*
 * Holds a text together with the values of its markers and turns both into a finished string only
 * when it is read. The arg overloads copy the Wording and append to its values; toString
 * translates the source, resolves the values by calling itself on them, and passes text and values
 * to fillPlaceMarkers.
 */
#include "core/wording.h"

#include <QCoreApplication>

namespace tavix {

QString fillPlaceMarkers(const QString &text, const QStringList &values)
{
    const auto &v = values;
    // QString::arg with several strings takes a fixed number of arguments, so a list needs one
    // call per length.
    switch (v.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(v[0]);
    case 2:
        return text.arg(v[0], v[1]);
    case 3:
        return text.arg(v[0], v[1], v[2]);
    case 4:
        return text.arg(v[0], v[1], v[2], v[3]);
    case 5:
        return text.arg(v[0], v[1], v[2], v[3], v[4]);
    case 6:
        return text.arg(v[0], v[1], v[2], v[3], v[4], v[5]);
    case 7:
        return text.arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    case 8:
        return text.arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    default:
        Q_ASSERT_X(v.size() == 9, "fillPlaceMarkers", "more than nine values");
        return text.arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    }
}

Wording Wording::arg(const Wording &a) const
{
    Wording more = *this;
    more.m_values.push_back(a);
    return more;
}

Wording Wording::arg(const Wording &a, const Wording &b) const
{
    return arg(a).arg(b);
}

Wording Wording::arg(const Wording &a, const Wording &b, const Wording &c) const
{
    return arg(a).arg(b).arg(c);
}

Wording Wording::arg(double number, int fieldWidth, char format, int precision, QChar fill) const
{
    // The number is formatted here and becomes a plain text, so a later language switch leaves it
    // as it is.
    return arg(Wording(QStringLiteral("%1").arg(number, fieldWidth, format, precision, fill)));
}

QString Wording::toString() const
{
    const QString text =
        m_source ? QCoreApplication::translate(m_context, m_source) : m_plain;
    QStringList values;
    values.reserve(qsizetype(m_values.size()));
    for (const Wording &value : m_values)
        values.append(value.toString());
    return fillPlaceMarkers(text, values);
}

} // namespace tavix
