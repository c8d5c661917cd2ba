#pragma once

#include <QString>

namespace tavix {

// Orders season keys: those that read as whole numbers (sign and digits, blanks around them
// allowed) first, by number; then the others, as texts. Equal keys keep the panel's order.
bool seasonBefore(const QString &a, const QString &b);

} // namespace tavix
