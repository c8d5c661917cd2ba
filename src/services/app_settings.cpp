#include "services/app_settings.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QQmlEngine>

namespace tavix {

QFuture<bool> AppSettings::boolean(const QString &name) const
{
    bool fallback = true;
    for (const SettingsFlag &row : settingsFlags)
        if (name == QLatin1String(row.name))
            fallback = row.defaultOn;
    return andThen(m_preferences.readBool(flagKey(name)),
                   [fallback](std::optional<bool> value) { return value.value_or(fallback); });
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

Settings::Settings(QObject *parent) : QObject(parent), m_language(AppSettings::defaultLanguage)
{
    for (int row = 0; row < settingsFlagCount; ++row) {
        m_on[row] = settingsFlags[row].defaultOn;
        m_property[row] = staticMetaObject.indexOfProperty(settingsFlags[row].name);
        Q_ASSERT_X(m_property[row] >= 0, "Settings", "a flag without its property");
    }
}

Settings *Settings::instance()
{
    static Settings *settings = [] {
        auto *made = new Settings();
        // Views and states bind to it on the window's thread, whichever thread asked first.
        if (QCoreApplication *app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return settings;
}

Settings *Settings::create(QQmlEngine *, QJSEngine *)
{
    Settings *s = instance();
    QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
}

void Settings::setFlag(int row, bool on)
{
    if (row < 0 || row >= settingsFlagCount)
        return;
    m_switchedSinceLoad[row] = true;
    show(row, on);
    // Not awaited and never reported: the next switch goes out at once, in order.
    AppSettings().setBoolean(QLatin1String(settingsFlags[row].name), on);
}

void Settings::chooseLanguage(const QString &code)
{
    // A load still out would bring back the language before this one.
    m_languageLoad.invalidate();
    deliver(AppSettings().setLanguage(code), this, [this, code] { showLanguage(code); });
}

void Settings::load()
{
    m_switchedSinceLoad.fill(false);
    const AppSettings settings;
    QStringList keys;
    for (const SettingsFlag &row : settingsFlags)
        keys.append(AppSettings::flagKey(QLatin1String(row.name)));
    // One read for all flags: one failure leaves every flag as it is.
    auto all = andThen(PreferenceStore().readBools(keys),
                       [](const QList<std::optional<bool>> &stored) {
                           std::array<bool, settingsFlagCount> values{};
                           for (int row = 0; row < settingsFlagCount; ++row)
                               values[row] = stored.at(row).value_or(settingsFlags[row].defaultOn);
                           return values;
                       });
    deliverLatest(
        all, this, m_flagLoad,
        [this](const std::array<bool, settingsFlagCount> &values) {
            for (int row = 0; row < settingsFlagCount; ++row)
                if (!m_switchedSinceLoad[row])
                    show(row, values[row]);
        },
        [](const TavixError &) {});
    deliverLatest(
        settings.language(), this, m_languageLoad,
        [this](const QString &code) { showLanguage(code); }, [](const TavixError &) {});
}

void Settings::show(int row, bool on)
{
    if (m_on[row] == on)
        return;
    m_on[row] = on;
    // The row's own signal is its property's, so a row can never announce another's change.
    if (m_property[row] >= 0)
        staticMetaObject.property(m_property[row]).notifySignal().invoke(this, Qt::DirectConnection);
    emit flagChanged(row);
}

void Settings::showLanguage(const QString &code)
{
    if (code == m_language)
        return;
    m_language = code;
    emit languageChanged();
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
