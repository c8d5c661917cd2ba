#pragma once

// Literal repair for the reader. Internal to the records layer.

#include <QByteArray>

#include <cstddef>
#include <optional>

namespace tavix {

// A copy of the text with the values that the reader refuses made readable, or nothing when
// there is no such value. Number literals it cannot hold become strings of the same literal,
// which is exactly their text form; a lone surrogate escape becomes U+FFFD. Text that is no
// valid number stays as it is, so the reader still refuses it (a lone "-" is no number). The
// copy has room for the reader's padding.
std::optional<QByteArray> repairedJson(const char *text, std::size_t size);

} // namespace tavix
