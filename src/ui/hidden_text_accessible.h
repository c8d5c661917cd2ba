#pragma once

class QObject;

namespace tavix {

// Qt 6.4 withholds every name of a text field that hides its text: the attached Accessible
// answers an empty name while its "password" state is set, so a screen reader announces a
// nameless "password text". A text field whose type declares a `hiddenTextName` property
// (PasswordField) gets the program's own accessibility interface instead: the same password
// role, states and text (the bullets, never the text typed) and that name. The type decides, not
// the value: Qt asks for the interface while the field is still being made. Installed once,
// before the first window.
void installHiddenTextAccessible();

// Whether object is such a field (what the installed factory looks for).
bool namesHiddenText(const QObject *object);

} // namespace tavix
