/*
 * Moves the switches and the interface language between the preference store and one shared
 * Settings object, and looks up fixed labels in the catalogues. AppSettings fills in defaults for
 * values not stored, while Settings keeps what is shown and signals its changes. The two kinds of
 * setting run in opposite order: a switch is shown first and then stored, a language is stored
 * first and shown only on success.
 */
#include "services/app_settings.h"

#include "ui/translation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QMetaProperty>
#include <QMutex>
#include <QQmlEngine>
#include <QTranslator>

#include <algorithm>
#include <map>
#include <memory>

namespace tavix {

QFuture<bool> AppSettings::boolean(const QString &name) const
{
    bool fallback = true;
    for (const SettingsFlag &row : settingsFlags)
        if (name == QLatin1String(row.name))
            fallback = row.defaultOn;
    // The fallback stands in only for a key with nothing stored; a failed read stays a failure for
    // the caller.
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
        // Looked up once by name, so that show can find the row's own signal. A name without a
        // property gives -1, and where assertions are off show then emits flagChanged alone.
        m_property[row] = staticMetaObject.indexOfProperty(settingsFlags[row].name);
        Q_ASSERT_X(m_property[row] >= 0, "Settings", "a flag without its property");
    }
}

Settings *Settings::instance()
{
    // C++ runs the initialiser of a local static once, even when several threads arrive together.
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
    // Without this the engine would own the object it got from create and delete it, while C++
    // callers still use the same pointer.
    QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
}

void Settings::setFlag(int row, bool on)
{
    if (row < 0 || row >= settingsFlagCount)
        return;
    // Marked so that a load already under way skips this row. If the user switches row 2 off and
    // the load then answers on, row 2 stays off.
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
    // From here on the marks cover only switches made after this load began; an earlier load still
    // out is superseded through m_flagLoad.
    m_switchedSinceLoad.fill(false);
    const AppSettings settings;
    QStringList keys;
    for (const SettingsFlag &row : settingsFlags)
        keys.append(AppSettings::flagKey(QLatin1String(row.name)));
    // One read for all flags: one failure leaves every flag as it is.
    auto all = andThen(PreferenceStore().readBools(keys),
                       [](const QList<std::optional<bool>> &stored) {
                           std::array<bool, settingsFlagCount> values{};
                           // Relies on the answers coming in the order of keys, which is the order
                           // of settingsFlags.
                           for (int row = 0; row < settingsFlagCount; ++row)
                               values[row] = stored.at(row).value_or(settingsFlags[row].defaultOn);
                           return values;
                       });
    // Flags and language are separate requests, each with its own LatestRequest, so either can
    // fail or be superseded without affecting the other.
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

void Settings::loadLanguageNow()
{
    // The store answers on a later turn of the event loop; nothing else is waiting yet.
    QFutureWatcher<QString> watcher;
    // This nested loop handles other events too while it waits, so unrelated slots may run before
    // the method returns.
    QEventLoop loop;
    // Connected before the future is set, so the end of the read cannot be missed. A future that
    // is already finished skips the loop.
    connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(AppSettings().language());
    if (!watcher.isFinished())
        loop.exec();
    try {
        // result() throws the failure held by the future, so showLanguage is not reached after a
        // failed read.
        showLanguage(watcher.future().result());
    } catch (const TavixError &) {
    }
}

void Settings::show(int row, bool on)
{
    // A load passes its rows through here, and those that merely confirm the shown position send
    // no signal.
    if (m_on[row] == on)
        return;
    // Set before the signals, because the direct call runs receivers on this thread at once and
    // they may read the flag back.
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
    // The catalogue first: whoever hears languageChanged reads texts in the new language.
    Translation::instance()->use(code);
    emit languageChanged();
}

namespace {

struct KeyText
{
    const char16_t *key;
    const char *source; // in the catalogues' context "Texts"
};

// The macro only marks a text for the translation tools; the table holds the English source, and
// the translation happens at lookup.
constexpr KeyText keyTexts[] = {
    {u"live", QT_TRANSLATE_NOOP("Texts", "Live TV")},
    {u"movies", QT_TRANSLATE_NOOP("Texts", "Movies")},
    {u"series", QT_TRANSLATE_NOOP("Texts", "Series")},
    {u"favorites", QT_TRANSLATE_NOOP("Texts", "Favorites")},
    {u"settings", QT_TRANSLATE_NOOP("Texts", "Settings")},
    {u"logout", QT_TRANSLATE_NOOP("Texts", "Log out")},
    {u"account", QT_TRANSLATE_NOOP("Texts", "TAVIX IPTV account")},
    {u"language", QT_TRANSLATE_NOOP("Texts", "Language")},
};

// Each language's catalogue, loaded once and kept: tavixText answers for any language, not only
// the one installed.
const QTranslator *catalogueOf(const QString &language)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<QTranslator>> loaded;
    // Held over both lookup and loading, so threads asking for the same language load it once.
    // Entries are never removed, which keeps the returned pointer valid after the lock is
    // released.
    const QMutexLocker lock(&mutex);
    auto &translator = loaded[language];
    if (!translator) {
        // The translator stays in the map even if loading fails: the warning comes once per
        // language, and later lookups find no translation and fall back to English.
        translator = std::make_unique<QTranslator>();
        if (!translator->load(Translation::catalogue(language)))
            qWarning("tavix: the %s catalogue is missing", qPrintable(language));
    }
    return translator.get();
}

} // namespace

const char *textSource(const QString &key)
{
    for (const KeyText &row : keyTexts) {
        if (key == QStringView(row.key))
            return row.source;
    }
    return nullptr;
}

QString tavixText(const QString &language, const QString &key)
{
    const char *source = textSource(key);
    if (!source)
        return key;
    const auto &codes = AppSettings::languageCodes;
    // Checked before catalogueOf, so a code outside the list neither adds a map entry nor tries to
    // load a catalogue.
    const bool ours = std::any_of(codes.begin(), codes.end(), [&](const char *code) {
        return language == QLatin1String(code);
    });
    QString text;
    if (ours)
        text = catalogueOf(language)->translate("Texts", source);
    // Empty means either an unlisted language or a text its catalogue does not translate. For "fr"
    // and "movies" the lookup is skipped and the result is "Movies".
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

} // namespace tavix
