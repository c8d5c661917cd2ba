#include "services/app_settings.h"

namespace tavix {

QFuture<bool> AppSettings::boolean(const QString &name) const
{
    return andThen(m_preferences.readBool(flagKey(name)),
                   [](std::optional<bool> value) { return value.value_or(true); });
}

QFuture<void> AppSettings::setBoolean(const QString &name, bool value) const
{
    return m_preferences.writeBool(flagKey(name), value);
}

QFuture<QString> AppSettings::language() const
{
    return andThen(m_preferences.readText(languageKey),
                   [](std::optional<QString> code) { return code.value_or(defaultLanguage); });
}

QFuture<void> AppSettings::setLanguage(const QString &code) const
{
    return m_preferences.writeText(languageKey, code);
}

namespace {

constexpr std::size_t languageCount = AppSettings::languageCodes.size();

struct TextRow
{
    const char16_t *key;
    std::array<const char16_t *, languageCount> texts; // in the order of languageCodes
};

constexpr TextRow textTable[] = {
    {u"live", {u"Live TV", u"TV uživo", u"Live-TV", u"TV v živo", u"TV in diretta"}},
    {u"movies", {u"Movies", u"Filmovi", u"Filme", u"Filmi", u"Film"}},
    {u"series", {u"Series", u"Serije", u"Serien", u"Serije", u"Serie"}},
    {u"favorites", {u"Favorites", u"Favoriti", u"Favoriten", u"Priljubljene", u"Preferiti"}},
    {u"settings", {u"Settings", u"Postavke", u"Einstellungen", u"Nastavitve", u"Impostazioni"}},
    {u"logout", {u"Log out", u"Odjava", u"Abmelden", u"Odjava", u"Esci"}},
    {u"account",
     {u"TAVIX IPTV account", u"TAVIX IPTV račun", u"TAVIX IPTV-Konto", u"Račun TAVIX IPTV",
      u"Account TAVIX IPTV"}},
    {u"language", {u"Language", u"Jezik", u"Sprache", u"Jezik", u"Lingua"}},
};

} // namespace

QString tavixText(const QString &language, const QString &key)
{
    std::size_t column = 0; // English unless the language is in the table
    for (std::size_t i = 0; i < languageCount; ++i) {
        if (language == QLatin1String(AppSettings::languageCodes[i]))
            column = i;
    }
    for (const TextRow &row : textTable) {
        if (key == QStringView(row.key))
            return QString::fromUtf16(row.texts[column]);
    }
    return key;
}

} // namespace tavix
