#include "screens/settings/settings_screen.h"

#include "core/async.h"
#include "services/app_settings.h"
#include "services/credential_store.h"
#include "services/poster_cache.h"
#include "services/preference_store.h"
#include "ui/navigator.h"

#include <QList>

namespace tavix {

namespace {

struct SwitchRow
{
    const char *flag;
    const char *icon;
    const char *title;
    const char *subtitle;
};

// In the order of AppSettings::flagNames.
constexpr SwitchRow switchRows[SettingsSwitchModel::count] = {
    {"autoplay", "play_circle", "Autoplay preview",
     "Start the small player when a channel is selected"},
    {"resume", "history", "Resume playback",
     "Continue movies and episodes from the last position"},
    {"hardware", "memory", "Hardware decoding", "Use GPU acceleration when supported"},
    {"subtitles", "subtitles", "Provider subtitles",
     "Automatically load subtitles supplied by TAVIX"},
    {"clock", "schedule", "Show clock in player", "Display current time during playback"},
};

// The chooser's names, in the order of AppSettings::languageCodes.
constexpr const char16_t *languageNameTable[] = {
    u"English", u"Bosanski / Hrvatski / Srpski", u"Deutsch", u"Slovenščina", u"Italiano",
};

static_assert(std::size(languageNameTable) == AppSettings::languageCodes.size());
static_assert(std::size(switchRows) == AppSettings::flagNames.size());

} // namespace

QVariant SettingsSwitchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count)
        return {};
    const SwitchRow &row = switchRows[index.row()];
    switch (role) {
    case FlagRole:
        return QString::fromLatin1(row.flag);
    case IconRole:
        return QString::fromLatin1(row.icon);
    case TitleRole:
        return QString::fromLatin1(row.title);
    case SubtitleRole:
        return QString::fromLatin1(row.subtitle);
    case OnRole:
        return m_on[index.row()];
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsSwitchModel::roles()
{
    return {{FlagRole, "flag"},
            {IconRole, "iconName"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {OnRole, "on"}};
}

void SettingsSwitchModel::setOn(int row, bool on)
{
    if (m_on.at(row) == on)
        return;
    m_on[row] = on;
    emit dataChanged(index(row), index(row), {OnRole});
}

void SettingsSwitchModel::setAll(const std::array<bool, count> &values)
{
    if (values == m_on)
        return;
    m_on = values;
    emit dataChanged(index(0), index(count - 1), {OnRole});
}

SettingsScreenState::SettingsScreenState(QObject *parent)
    : QObject(parent), m_language(AppSettings::defaultLanguage), m_switches(this)
{
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(messageMs);
    connect(&m_messageTimer, &QTimer::timeout, this, [this] { showMessage(QString()); });
}

void SettingsScreenState::setSession(const QVariant &session)
{
    m_session = session.value<TavixSessionPtr>();
    emit sessionChanged();
}

QString SettingsScreenState::displayName() const
{
    return m_session ? m_session->displayName() : QString();
}

void SettingsScreenState::setLanguage(const QString &code)
{
    if (code == m_language)
        return;
    m_language = code;
    emit languageChanged();
}

int SettingsScreenState::languageIndex() const
{
    const auto &codes = AppSettings::languageCodes;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (m_language == QLatin1String(codes[i]))
            return int(i);
    return -1;
}

QStringList SettingsScreenState::languageNames()
{
    QStringList names;
    for (const char16_t *name : languageNameTable)
        names.append(QString::fromUtf16(name));
    return names;
}

bool SettingsScreenState::flag(const QString &name) const
{
    for (int row = 0; row < SettingsSwitchModel::count; ++row)
        if (name == QLatin1String(switchRows[row].flag))
            return m_switches.on(row);
    return false;
}

void SettingsScreenState::load()
{
    m_switchedSinceLoad.fill(false);
    const AppSettings settings;
    QList<QFuture<bool>> reads;
    for (const char *name : AppSettings::flagNames)
        reads.append(settings.boolean(QLatin1String(name)));
    // All five answers or none: one failed read leaves every switch as it is.
    auto all = andThen(QtFuture::whenAll(reads.begin(), reads.end()),
                       [](const QList<QFuture<bool>> &answers) {
                           std::array<bool, SettingsSwitchModel::count> values{};
                           for (int i = 0; i < SettingsSwitchModel::count; ++i)
                               values[i] = answers.at(i).result(); // rethrows a failed read
                           return values;
                       });
    deliver(all, this, [this](std::array<bool, SettingsSwitchModel::count> values) {
        for (int i = 0; i < SettingsSwitchModel::count; ++i)
            if (m_switchedSinceLoad[i])
                values[i] = m_switches.on(i);
        m_switches.setAll(values);
    });
}

void SettingsScreenState::setFlag(int row, bool on)
{
    if (row < 0 || row >= SettingsSwitchModel::count)
        return;
    m_switchedSinceLoad[row] = true;
    m_switches.setOn(row, on);
    // Not awaited and never reported: the next switch goes out at once, in order.
    AppSettings().setBoolean(QLatin1String(switchRows[row].flag), on);
}

void SettingsScreenState::chooseLanguage(int index)
{
    if (index < 0 || index >= int(AppSettings::languageCodes.size()))
        return;
    const QString code = QLatin1String(AppSettings::languageCodes[index]);
    deliver(AppSettings().setLanguage(code), this, [this, code] { emit languageChosen(code); });
}

void SettingsScreenState::clearCache()
{
    const PreferenceStore preferences;
    // The steps go on when the screen is gone; only the message needs it. A failed step
    // leaves the later ones undone.
    auto loginForgotten = CredentialStore().clear();
    // The store is emptied but for the language and the keyring entries still to delete (noted
    // by the clear, so that a later one deletes them) in one write: no failing disk or kill
    // between writes can lose either.
    auto emptied = andThen(loginForgotten, [preferences] {
        return preferences.removeAllExcept(
            {AppSettings::languageKey, CredentialStore::leftoverUsersKey});
    });
    // The image files are deleted on a worker; the message waits until they are gone.
    auto done = andThen(emptied, [] { return clearPosterCache(); });
    deliver(done, this, [this] { showMessage(cacheClearedText); });
}

void SettingsScreenState::logout()
{
    if (m_leaving)
        return;
    m_leaving = true;
    deliver(
        CredentialStore().clear(), this,
        [] { Navigator::instance()->replaceAll(QStringLiteral("LoginScreen")); },
        [this](const TavixError &) { m_leaving = false; });
}

void SettingsScreenState::showMessage(const QString &text)
{
    if (text.isEmpty())
        m_messageTimer.stop();
    else
        m_messageTimer.start();
    if (text == m_message)
        return;
    m_message = text;
    emit messageChanged();
}

} // namespace tavix
