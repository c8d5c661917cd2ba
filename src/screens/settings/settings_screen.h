#pragma once

#include "screens/common/area_context.h"
#include "services/app_settings.h"
#include "services/backup.h"

#include <QAbstractListModel>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The settings switches as rows of settingsFlags: the flag, its icon, title and second line,
// and the position Settings holds.
class SettingsSwitchModel : public QAbstractListModel
{
    Q_OBJECT
    // Known to QML as the type of the screen's switches.
    QML_ANONYMOUS

public:
    enum Roles { FlagRole = Qt::UserRole + 1, IconRole, TitleRole, SubtitleRole, OnRole };

    explicit SettingsSwitchModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : settingsFlagCount;
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return roles(); }
    static QHash<int, QByteArray> roles();
};

// The Settings area: who is logged in, the interface language, the stored switches, clearing
// the local data and logout. Language and switches are Settings' own; this screen shows and
// changes them there. Failures of the stores stop the action at the failing step and show
// nothing.
class SettingsScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    // The chooser's entry for Settings' language; -1 for a stored code that is not one of ours.
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY languageChanged)
    Q_PROPERTY(QStringList languageNames READ languageNames CONSTANT)
    Q_PROPERTY(tavix::SettingsSwitchModel *switches READ switches CONSTANT)
    // The transient message at the bottom of the window; empty while none is shown.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // The subscription as the login answer told it: rows of {name, title, value}, the values
    // panel text or our own words ("Unlimited", "Unknown").
    Q_PROPERTY(QVariantList accountRows READ accountRows NOTIFY accountChanged)
    Q_PROPERTY(int accountRowCount READ accountRowCount CONSTANT)
    // The preferred track languages as the fields show them ("bs, hr"), and why the last text
    // typed into each was refused (empty once taken).
    Q_PROPERTY(QString audioLanguages READ audioLanguages NOTIFY trackLanguagesChanged)
    Q_PROPERTY(QString subtitleLanguages READ subtitleLanguages NOTIFY trackLanguagesChanged)
    Q_PROPERTY(QString audioLanguagesError READ audioLanguagesError NOTIFY trackLanguagesChanged)
    Q_PROPERTY(QString subtitleLanguagesError READ subtitleLanguagesError NOTIFY trackLanguagesChanged)

public:
    static constexpr int messageMs = 4000;
    // Says what went, as the question before it did.
    static QString cacheClearedText()
    {
        return tr("Local cache cleared: login, favourites, switches, images and playback history "
                  "removed");
    }

    explicit SettingsScreenState(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);
    QString displayName() const;

    int languageIndex() const;
    static QStringList languageNames();

    SettingsSwitchModel *switches() { return &m_switches; }
    // The position shown for a flag ("autoplay", …).
    bool flag(const QString &name) const;
    const QString &message() const { return m_message; }

    // Reads the stored settings again (Settings::load); runs when the screen is created.
    void load();
    // Shows the new position at once and stores it without waiting; writes keep their order.
    Q_INVOKABLE void setFlag(int row, bool on);
    // Stores the language of the chooser's entry in Settings, which then relabels everything.
    Q_INVOKABLE void chooseLanguage(int index);
    // Forgets the remembered login, empties the preference store but for the language and the
    // keyring entries still to delete, and empties the image cache (its files are deleted on a
    // worker); says so once all is done.
    Q_INVOKABLE void clearCache();
    // Forgets the remembered login, then a fresh login screen becomes the only screen.
    Q_INVOKABLE void logout();

    // The account rows' values in their order: status, expiry, connections allowed and in use,
    // trial, created.
    QStringList accountValues() const;
    static constexpr int accountRowCount() { return 6; }
    QVariantList accountRows() const;

    QString audioLanguages() const;
    QString subtitleLanguages() const;
    QString audioLanguagesError() const
    {
        return m_audioLanguagesRefused ? Settings::languageListRefusal() : QString();
    }
    QString subtitleLanguagesError() const
    {
        return m_subtitleLanguagesRefused ? Settings::languageListRefusal() : QString();
    }
    // Takes the text typed into a language field; a refused one keeps the stored list.
    Q_INVOKABLE void setAudioLanguages(const QString &text);
    Q_INVOKABLE void setSubtitleLanguages(const QString &text);
    // Opens the diagnostics page over the shell.
    Q_INVOKABLE void openDiagnostics();

    // Writes what the subscriber made to file (a path or a file: address, as a file dialog
    // gives it), or merges such a file into it; the message says how it went. history is the
    // program's own unless a test hands in another.
    Q_INVOKABLE void backUp(const QString &file);
    Q_INVOKABLE void restore(const QString &file);
    void setHistory(PlaybackHistory *history) { m_history = history; }
    static QString backedUpText() { return tr("Backup saved"); }

    void classBegin() override {}
    void componentComplete() override { load(); }

signals:
    void contextChanged();
    void displayNameChanged();
    void languageChanged();
    void messageChanged();
    void accountChanged();
    void trackLanguagesChanged();

private:
    void showMessage(const QString &text);

    QPointer<AreaContext> m_context;
    QMetaObject::Connection m_sessionConnection;
    SettingsSwitchModel m_switches;
    QString m_message;
    QTimer m_messageTimer;
    bool m_leaving = false;
    bool m_audioLanguagesRefused = false;
    bool m_subtitleLanguagesRefused = false;

    std::optional<Backup> backup() const;
    PlaybackHistory *m_history = nullptr;
};

} // namespace tavix
