#pragma once

#include "core/async.h"
#include "services/preference_store.h"

#include <array>

namespace tavix {

// The five settings switches and the interface language, kept in the preference store under
// "tavix." followed by the flag name and under "tavix.language". Holds nothing between calls.
// Failures of the store reach the caller.
class AppSettings
{
public:
    static constexpr std::array<const char *, 5> flagNames = {"autoplay", "resume", "hardware",
                                                              "subtitles", "clock"};
    static constexpr std::array<const char *, 5> languageCodes = {"en", "bs", "de", "sl", "it"};
    static inline const QString defaultLanguage = QStringLiteral("en");

    // The flag stored under "tavix." + name; true when none is stored.
    QFuture<bool> boolean(const QString &name) const;
    QFuture<void> setBoolean(const QString &name, bool value) const;

    // The stored language code, returned unchanged even when it is not one of ours; "en" when
    // none is stored.
    QFuture<QString> language() const;
    QFuture<void> setLanguage(const QString &code) const;

    static QString flagKey(const QString &name) { return QStringLiteral("tavix.") + name; }
    static inline const QString languageKey = QStringLiteral("tavix.language");

private:
    PreferenceStore m_preferences;
};

// The label of key in language: English when the language or the key is not in the table, and
// key itself when English has no text for it either.
QString tavixText(const QString &language, const QString &key);

} // namespace tavix
