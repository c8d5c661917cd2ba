#include "screens/settings/settings_screen.h"

#include "core/async.h"
#include "services/app_settings.h"
#include "services/credential_store.h"
#include "services/playback_history.h"
#include "services/guide_service.h"
#include "services/poster_cache.h"
#include "services/preference_store.h"
#include "ui/navigator.h"
#include "ui/translation.h"

#include <QCoreApplication>
#include <QList>
#include <QCoreApplication>

namespace tavix {

namespace {

// The chooser's names, in the order of AppSettings::languageCodes.
constexpr const char16_t *languageNameTable[] = {
    u"English", u"Bosanski / Hrvatski / Srpski", u"Deutsch", u"Slovenščina", u"Italiano",
};

static_assert(std::size(languageNameTable) == AppSettings::languageCodes.size());

} // namespace

SettingsSwitchModel::SettingsSwitchModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(Settings::instance(), &Settings::flagChanged, this, [this](int row) {
        emit dataChanged(index(row), index(row), {OnRole});
    });
    connect(Translation::instance(), &Translation::changed, this, [this] {
        emit dataChanged(index(0), index(settingsFlagCount - 1), {TitleRole, SubtitleRole});
    });
}

QVariant SettingsSwitchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= settingsFlagCount)
        return {};
    const SettingsFlag &row = settingsFlags[index.row()];
    switch (role) {
    case FlagRole:
        return QString::fromLatin1(row.name);
    case IconRole:
        return QString::fromLatin1(row.icon);
    case TitleRole:
        return QCoreApplication::translate("Settings", row.title);
    case SubtitleRole:
        return QCoreApplication::translate("Settings", row.subtitle);
    case OnRole:
        return Settings::instance()->flag(index.row());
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

SettingsScreenState::SettingsScreenState(QObject *parent)
    : QObject(parent), m_switches(this)
{
    connect(Settings::instance(), &Settings::languageChanged, this,
            &SettingsScreenState::languageChanged);
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(messageMs);
    connect(&m_messageTimer, &QTimer::timeout, this, [this] { showMessage(QString()); });
}

void SettingsScreenState::setContext(AreaContext *context)
{
    if (context == m_context)
        return;
    disconnect(m_sessionConnection);
    m_context = context;
    if (context)
        m_sessionConnection = connect(context, &AreaContext::sessionChanged, this,
                                      &SettingsScreenState::displayNameChanged);
    emit contextChanged();
    emit displayNameChanged();
}

QString SettingsScreenState::displayName() const
{
    return m_context ? m_context->displayName() : QString();
}

int SettingsScreenState::languageIndex() const
{
    const auto &codes = AppSettings::languageCodes;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (Settings::instance()->language() == QLatin1String(codes[i]))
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
    for (int row = 0; row < settingsFlagCount; ++row)
        if (name == QLatin1String(settingsFlags[row].name))
            return Settings::instance()->flag(row);
    return false;
}

void SettingsScreenState::load()
{
    Settings::instance()->load();
}

void SettingsScreenState::setFlag(int row, bool on)
{
    Settings::instance()->setFlag(row, on);
}

void SettingsScreenState::chooseLanguage(int index)
{
    if (index < 0 || index >= int(AppSettings::languageCodes.size()))
        return;
    Settings::instance()->chooseLanguage(QLatin1String(AppSettings::languageCodes[index]));
}

void SettingsScreenState::clearCache()
{
    const PreferenceStore preferences;
    // Where films and episodes were left goes too; it has a file of its own.
    const QFuture<void> historyCleared = PlaybackHistory::instance()->clear();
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
    auto postersCleared = andThen(emptied, [] { return clearPosterCache(); });
    auto guidesCleared = andThen(postersCleared, [] { return clearKeptGuides(); });
    auto done = andThen(guidesCleared, [historyCleared] { return historyCleared; });
    deliver(done, this, [this] { showMessage(cacheClearedText()); });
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
