#pragma once

// What every fuzz target shares: its input as text, a check that stops the run with a message,
// and a walk over a parsed answer.

#include "core/errors.h"
#include "core/panel_records.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace tavix::fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken rule is a finding like a crash: libFuzzer keeps the input that caused the abort.
[[noreturn]] inline void fail(const char *what, const QString &detail = {})
{
    QByteArray shown;
    for (const char c : detail.toUtf8()) {
        if (c >= ' ' && c != '\\' && c < 0x7f)
            shown += c;
        else
            shown += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    std::fprintf(stderr, "rule broken: %s\n%s\n", what, shown.constData());
    std::abort();
}

inline void check(bool holds, const char *what, const QString &detail = {})
{
    if (!holds)
        fail(what, detail);
}

// The answer parsed, or nothing when it is no JSON (a refusal is a finished outcome, not a fault).
inline std::optional<PanelValue> parsed(const QByteArray &text)
{
    try {
        return parseJson(text);
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

// Visits value and everything inside it, depth first.
inline void walk(const PanelValue &value, const std::function<void(const PanelValue &)> &visit)
{
    visit(value);
    for (const PanelValue &element : value.elements())
        walk(element, visit);
    for (const auto &[key, member] : value.members())
        walk(member, visit);
}

// Splits the input at NUL bytes into exactly n texts (missing ones empty, the last takes the rest).
inline QList<QByteArray> fields(const QByteArray &input, int n)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    for (int i = 0; i < n - 1; ++i) {
        const qsizetype at = input.indexOf('\0', from);
        if (at < 0) {
            out.append(input.mid(from));
            from = input.size();
            continue;
        }
        out.append(input.mid(from, at - from));
        from = at + 1;
    }
    out.append(input.mid(from));
    return out;
}

} // namespace tavix::fuzz
