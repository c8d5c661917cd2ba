/*
 * Backs the settings page with a list model of switches and a state object that holds little of
 * its own. Changes are handed to Settings, and the page hears the outcome through the signals of
 * Settings and Translation wired up in the two constructors. Account details are read from the
 * session of the current context whenever they are asked for, so a change of context, session or
 * language only has to announce them again. Clearing, logout, backup and restore run as futures
 * that come back through deliver; what they have to say passes through showMessage, which also
 * takes it away again.
 */
#include "screens/settings/settings_screen.h"

#include "core/async.h"
#include "services/account_info.h"
#include "services/app_settings.h"
#include "services/credential_store.h"
#include "services/playback_history.h"
#include "services/guide_service.h"
#include "services/parental_lock.h"
#include "services/poster_cache.h"
#include "services/preference_store.h"
#include "services/translation.h"
#include "ui/navigator.h"

#include <QCoreApplication>
#include <QList>
#include <QCoreApplication>

namespace tavix {

// The model stores no positions or texts: data() reads them when asked, so the two connections
// only have to tell the view which roles went stale. A flipped flag touches one row, a new
// language the texts of the whole list.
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
    // rowCount() is the same constant, so the table below cannot be read past its end.
    if (!index.isValid() || index.row() >= settingsFlagCount)
        return {};
    const SettingsFlag &row = settingsFlags[index.row()];
    switch (role) {
    case FlagRole:
        return QString::fromLatin1(row.name);
    case IconRole:
        return QString::fromLatin1(row.icon);
    // The table holds source texts; translating at read time is what lets a dataChanged after a
    // language switch bring the new wording.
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

// Signals of Settings are passed on as this object's own, so a value changed elsewhere shows here
// too.
SettingsScreenState::SettingsScreenState(QObject *parent)
    : QObject(parent), m_switches(this)
{
    connect(Settings::instance(), &Settings::languageChanged, this,
            &SettingsScreenState::languageChanged);
    // The account values contain translated words such as "Unknown", so they have to be read again
    // although the subscription is the same.
    connect(Translation::instance(), &Translation::changed, this, [this] {
        emit accountChanged();
        // A refusal on screen reads in the new language.
        if (m_audioLanguagesRefused || m_subtitleLanguagesRefused)
            emit trackLanguagesChanged();
    });
    connect(Settings::instance(), &Settings::trackLanguagesChanged, this,
            &SettingsScreenState::trackLanguagesChanged);
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(messageMs);
    // The timeout goes through showMessage with an empty text, which stops the timer, clears the
    // message and announces it.
    connect(&m_messageTimer, &QTimer::timeout, this, [this] { showMessage(QString()); });
}

void SettingsScreenState::setContext(AreaContext *context)
{
    if (context == m_context)
        return;
    // Only the session connection of the old context is cut. Before the first context the handle
    // is empty and disconnecting it does nothing.
    disconnect(m_sessionConnection);
    m_context = context;
    if (context)
        m_sessionConnection = connect(context, &AreaContext::sessionChanged, this, [this] {
            emit displayNameChanged();
            emit accountChanged();
        });
    // The name and account come from the context, so they are announced along with it, also when
    // it becomes null and they fall back to an empty name and a default account.
    emit contextChanged();
    emit displayNameChanged();
    emit accountChanged();
}

QString SettingsScreenState::displayName() const
{
    return m_context ? m_context->displayName() : QString();
}

int SettingsScreenState::languageIndex() const
{
    return Translation::languageIndex(Settings::instance()->language());
}

// The order is that of interfaceLanguages, which chooseLanguage() indexes with the entry picked,
// so the list must not be sorted or filtered here.
QStringList SettingsScreenState::languageNames()
{
    QStringList names;
    for (const InterfaceLanguage &language : interfaceLanguages)
        names.append(QString::fromUtf16(language.name));
    return names;
}

bool SettingsScreenState::flag(const QString &name) const
{
    // A name that is no flag gives a negative row and reads as off.
    const int row = settingsFlagRowOf(name);
    return row >= 0 && Settings::instance()->flag(row);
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
    // A chooser without a selection may hand in -1, as languageIndex() does for an unknown code;
    // that leaves the language alone.
    if (index < 0 || index >= interfaceLanguageCount)
        return;
    Settings::instance()->chooseLanguage(QLatin1String(interfaceLanguages[index].code));
}

void SettingsScreenState::clearCache()
{
    // Captured by value further down, since the step that uses it can run after this function has
    // returned.
    const PreferenceStore preferences;
    // Where films and episodes were left goes too; it has a file of its own.
    const QFuture<void> historyCleared = PlaybackHistory::instance()->clear();
    // The steps go on when the screen is gone; only the message needs it. A failed step
    // leaves the later ones undone.
    auto loginForgotten = CredentialStore().clear();
    // The store is emptied but for the language, the keyring entries still to delete (noted
    // by the clear, so that a later one deletes them) and the parental lock, in one write: no
    // failing disk or kill between writes can lose either. The lock stays because clearing the
    // cache needs no PIN: it would otherwise undo the lock for anyone at the keyboard.
    auto emptied = andThen(loginForgotten, [preferences] {
        return preferences.removeAllExcept(
            {AppSettings::languageKey, CredentialStore::leftoverUsersKey},
            ParentalLock::keptKeyPrefixes());
    });
    // The image files are deleted on a worker; the message waits until they are gone.
    auto postersCleared = andThen(emptied, [] { return clearPosterCache(); });
    auto guidesCleared = andThen(postersCleared, [] { return clearKeptGuides(); });
    // The history was started on its own at the top, beside the chain; joining it here keeps the
    // message back until it has finished too.
    auto done = andThen(guidesCleared, [historyCleared] { return historyCleared; });
    // No failure handler is given, so the message appears only when the whole chain succeeded.
    deliver(done, this, [this] { showMessage(cacheClearedText()); });
}

void SettingsScreenState::logout()
{
    // A second press while the login is being forgotten is ignored. The flag falls back only on
    // failure, so that logout can be tried again; after success this screen is replaced.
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
    // Starting a running timer begins its time anew, and this happens before the comparison below.
    // The same text shown at 0 s and again at 3 s therefore stays until 7 s, without a second
    // messageChanged.
    if (text.isEmpty())
        m_messageTimer.stop();
    else
        m_messageTimer.start();
    if (text == m_message)
        return;
    m_message = text;
    emit messageChanged();
}

// The position of a value is its meaning: accountRows() pairs it with the title at the same index.
// Without a session a default AccountInfo runs through the same formatting.
QStringList SettingsScreenState::accountValues() const
{
    const AccountInfo info = m_context && m_context->session()
                                 ? AccountInfo::read(m_context->session()->userInfo())
                                 : AccountInfo{};
    const QString unknown = tr("Unknown");
    // Only a missing number is unknown; a stored 0 is shown as "0".
    auto count = [&](const std::optional<qint64> &n) {
        return n ? QString::number(*n) : unknown;
    };
    auto date = [&](const QDateTime &at) { return at.isValid() ? accountDateText(at) : unknown; };
    // Stays in place when the expiry is neither unlimited nor a given time.
    QString expiry = unknown;
    if (info.expiry == AccountInfo::Expiry::Unlimited)
        expiry = tr("Unlimited");
    else if (info.expiry == AccountInfo::Expiry::At)
        expiry = accountDateText(info.expiresAt);
    return {info.status.isEmpty() ? unknown : info.status,
            expiry,
            count(info.maxConnections),
            count(info.activeConnections),
            info.trial ? (*info.trial ? tr("Yes") : tr("No")) : unknown,
            date(info.createdAt)};
}

// A new row needs an entry here, a value at the same place in accountValues() and a higher
// accountRowCount(). With the count raised alone, the array would end in a null name and
// values.at() would run past its list.
QVariantList SettingsScreenState::accountRows() const
{
    const QStringList values = accountValues();
    const std::array<std::pair<const char *, QString>, accountRowCount()> rows{{
        {"accountStatus", tr("Status")},
        {"accountExpiry", tr("Expires")},
        {"accountMaxConnections", tr("Connections allowed")},
        {"accountActiveConnections", tr("Connections in use")},
        {"accountTrial", tr("Trial")},
        {"accountCreated", tr("Created")},
    }};
    QVariantList list;
    for (size_t i = 0; i < rows.size(); ++i)
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(rows[i].first)},
                                {QStringLiteral("title"), rows[i].second},
                                {QStringLiteral("value"), values.at(qsizetype(i))}});
    return list;
}

QString SettingsScreenState::audioLanguages() const
{
    return Settings::languageListText(Settings::instance()->audioLanguages());
}

QString SettingsScreenState::subtitleLanguages() const
{
    return Settings::languageListText(Settings::instance()->subtitleLanguages());
}

void SettingsScreenState::setAudioLanguages(const QString &text)
{
    // A non-empty answer means the text was refused. The stored list does not change then, so
    // Settings may have nothing to announce and the signal is sent here; it comes after the flag
    // is set so that the error text is read with its new state.
    m_audioLanguagesRefused = !Settings::instance()->chooseAudioLanguages(text).isEmpty();
    emit trackLanguagesChanged();
}

void SettingsScreenState::setSubtitleLanguages(const QString &text)
{
    // Kept apart from the audio flag, so a refusal in one field leaves the other's error as it
    // was.
    m_subtitleLanguagesRefused = !Settings::instance()->chooseSubtitleLanguages(text).isEmpty();
    emit trackLanguagesChanged();
}

void SettingsScreenState::openDiagnostics()
{
    if (m_context)
        Navigator::instance()->push(QStringLiteral("DiagnosticsScreen"),
                                    {{QStringLiteral("context"), QVariant::fromValue(m_context.data())}});
}

// Put together afresh for each action, so it follows the current context. Without a session there
// is no subscriber key to file the data under, and the callers then do nothing.
std::optional<Backup> SettingsScreenState::backup() const
{
    if (!m_context || !m_context->session())
        return std::nullopt;
    AreaContext *context = m_context;
    return Backup(Backup::Parts{context->session()->credentials().subscriberKey(),
                                context->favorites(), context->layouts(),
                                context->parentalLock(), context->reminders(),
                                context->recordings(),
                                m_history ? m_history : PlaybackHistory::instance(),
                                Settings::instance()});
}

namespace {
QString localPath(const QString &file)
{
    const QUrl url(file);
    return url.isLocalFile() ? url.toLocalFile() : file;
}
} // namespace

void SettingsScreenState::backUp(const QString &file)
{
    const std::optional<Backup> made = backup();
    if (!made || file.isEmpty())
        return;
    // Unlike clearCache(), a failure is shown here, in the error's own words.
    deliver(made->exportTo(localPath(file)), this, [this] { showMessage(backedUpText()); },
            [this](const TavixError &error) { showMessage(error.message()); });
}

// Mirrors backUp(), but success shows the report of what was merged rather than a fixed text.
void SettingsScreenState::restore(const QString &file)
{
    const std::optional<Backup> made = backup();
    if (!made || file.isEmpty())
        return;
    deliver(made->importFrom(localPath(file)), this,
            [this](const BackupReport &report) { showMessage(report.text()); },
            [this](const TavixError &error) { showMessage(error.message()); });
}

} // namespace tavix
