#pragma once

#include "core/async.h"
#include "services/preference_store.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QStringList>

#include <array>
#include <optional>
#include <iterator>
#include <string_view>

class QQmlEngine;
class QJSEngine;

namespace tavix {

// The settings switches, each declared once, in the order the Settings screen lists them:
//   X(name, Name, icon, title, subtitle, defaultOn)
// name is the property of Settings that shows the switch (with its accessor, its setter set<Name>
// and its signal <name>Changed, all made from this line) and, after "tavix.", its key in the
// preference store; icon, title and subtitle make its row on the Settings screen (source texts of
// the "Settings" catalogue context); defaultOn is what it reads as while none is stored. A new
// switch is one more line. Everything else finds a flag by its name, so reordering lines moves
// nothing but the screen's rows.
#define TAVIX_SETTINGS_FLAGS(X)                                                                    \
    X(autoplay, Autoplay, "play_circle", QT_TRANSLATE_NOOP("Settings", "Autoplay preview"),        \
      QT_TRANSLATE_NOOP("Settings", "Start the small player when a channel is selected"), true)    \
    X(resume, Resume, "history", QT_TRANSLATE_NOOP("Settings", "Resume playback"),                 \
      QT_TRANSLATE_NOOP("Settings", "Continue movies and episodes from the last position"), true)  \
    X(hardware, Hardware, "memory", QT_TRANSLATE_NOOP("Settings", "Hardware decoding"),            \
      QT_TRANSLATE_NOOP("Settings", "Use GPU acceleration when supported"), true)                  \
    X(subtitles, Subtitles, "subtitles", QT_TRANSLATE_NOOP("Settings", "Provider subtitles"),      \
      QT_TRANSLATE_NOOP("Settings", "Automatically load subtitles supplied by TAVIX"), true)       \
    X(clock, Clock, "schedule", QT_TRANSLATE_NOOP("Settings", "Show clock in player"),             \
      QT_TRANSLATE_NOOP("Settings", "Display current time during playback"), true)

// One row of TAVIX_SETTINGS_FLAGS.
struct SettingsFlag
{
    const char *name;
    const char *icon;
    const char *title;
    const char *subtitle;
    bool defaultOn;
};

#define TAVIX_SETTINGS_FLAG_ROW(name, Name, icon, title, subtitle, defaultOn)                      \
    {#name, icon, title, subtitle, defaultOn},
inline constexpr SettingsFlag settingsFlags[] = {TAVIX_SETTINGS_FLAGS(TAVIX_SETTINGS_FLAG_ROW)};
#undef TAVIX_SETTINGS_FLAG_ROW
inline constexpr int settingsFlagCount = int(std::size(settingsFlags));

// The row of the flag called name; a name not in the table does not compile where the call is
// evaluated at compile time.
consteval int settingsFlagRow(std::string_view name)
{
    for (int row = 0; row < settingsFlagCount; ++row)
        if (name == settingsFlags[row].name)
            return row;
    throw "no settings flag of that name";
}

// The row of the flag called name, or -1.
int settingsFlagRowOf(const QString &name);

// The settings switches and the interface language, kept in the preference store under
// "tavix." followed by the flag name and under "tavix.language". Holds nothing between calls.
// Failures of the store reach the caller.
class AppSettings
{
public:
    static inline const QString defaultLanguage = QStringLiteral("en");

    // The flag stored under "tavix." + name; its default when none is stored (true for a name
    // not in the table).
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

// The settings as the program uses them: one property per switch of settingsFlags and the
// interface language, each with its own signal, so that views and states bind to them. Read
// from the preference store whenever a shell (the start of the logged-in part, where they are
// used) or a Settings screen starts; every change goes through the store. A failed read leaves
// the values as they were.
class Settings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // One per row of TAVIX_SETTINGS_FLAGS, named as the row.
#define TAVIX_SETTINGS_FLAG_PROPERTY(name, Name, ...)                                              \
    Q_PROPERTY(bool name READ name WRITE set##Name NOTIFY name##Changed)
    TAVIX_SETTINGS_FLAGS(TAVIX_SETTINGS_FLAG_PROPERTY)
#undef TAVIX_SETTINGS_FLAG_PROPERTY
    // The interface language; changes only once a chosen one is stored.
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // The most disk a live channel's time-shift buffer may take, in MB.
    Q_PROPERTY(int timeShiftMegabytes READ timeShiftMegabytes WRITE setTimeShiftMegabytes NOTIFY
                   timeShiftMegabytesChanged)
    // Whole hours every guide time is moved by (guideOffsetMinHours..guideOffsetMaxHours).
    Q_PROPERTY(int guideTimeOffset READ guideTimeOffset WRITE setGuideTimeOffset NOTIFY
                   guideTimeOffsetChanged)
    // Where recordings and downloads go: the folder chosen, or the default one.
    Q_PROPERTY(QString recordingsFolder READ recordingsFolder NOTIFY recordingsFolderChanged)
    // The languages the player picks audio and subtitle tracks by, most wanted first; empty
    // lets the file decide.
    Q_PROPERTY(QStringList audioLanguages READ audioLanguages NOTIFY trackLanguagesChanged)
    Q_PROPERTY(QStringList subtitleLanguages READ subtitleLanguages NOTIFY trackLanguagesChanged)

public:
    static Settings *instance();
    static Settings *create(QQmlEngine *, QJSEngine *);

    bool flag(int row) const { return m_on.at(row); }
    // Shows the new position at once and stores it without waiting; writes keep their order
    // and a failed one is not reported.
    void setFlag(int row, bool on);

    const QString &language() const { return m_language; }
    // Stores code, then makes it the language. A failed write changes nothing.
    Q_INVOKABLE void chooseLanguage(const QString &code);

    // Reads every flag and the language. The flags come all together or not at all; a flag
    // switched or a language chosen while the reads are out keeps the user's value, and only
    // the latest of overlapping loads counts.
    void load();
    // Reads the stored language and makes it the language before returning, so that the first
    // window comes up labelled in it. A failed read keeps the language as it is.
    void loadLanguageNow();

    // The guide time offset; shown at once and stored without waiting, kept within its range.
    // Stored as text under "tavix.guideTimeOffset"; what cannot be read as hours in range is 0.
    int guideTimeOffset() const { return m_guideTimeOffset; }
    void setGuideTimeOffset(int hours);
    static inline const QString guideTimeOffsetKey = QStringLiteral("tavix.guideTimeOffset");
    static int guideTimeOffsetOf(const std::optional<QString> &stored);

#define TAVIX_SETTINGS_FLAG_ACCESSORS(name, Name, ...)                                             \
    bool name() const { return flag(settingsFlagRow(#name)); }                                   \
    void set##Name(bool on) { setFlag(settingsFlagRow(#name), on); }
    TAVIX_SETTINGS_FLAGS(TAVIX_SETTINGS_FLAG_ACCESSORS)
#undef TAVIX_SETTINGS_FLAG_ACCESSORS

    // Time-shift buffer, kept under "tavix.timeShiftMegabytes" as decimal text. A stored value
    // that is not a number in range reads as the default; a set one is brought into range.
    static constexpr int defaultTimeShiftMegabytes = 1024;
    static constexpr int minimumTimeShiftMegabytes = 64;
    static constexpr int maximumTimeShiftMegabytes = 65536;
    static inline const QString timeShiftKey = QStringLiteral("tavix.timeShiftMegabytes");
    static int readTimeShiftMegabytes(const std::optional<QString> &stored);
    int timeShiftMegabytes() const { return m_timeShiftMegabytes; }
    void setTimeShiftMegabytes(int megabytes);
    // Preferred track languages, kept under their own keys as lists of codes.
    static inline const QString audioLanguagesKey = QStringLiteral("tavix.audioLanguages");
    static inline const QString subtitleLanguagesKey = QStringLiteral("tavix.subtitleLanguages");
    const QStringList &audioLanguages() const { return m_audioLanguages; }
    const QStringList &subtitleLanguages() const { return m_subtitleLanguages; }
    // "bs, hr, sr, en" as codes in that order (lower case, repeats dropped); blank text is the
    // empty list. Nothing for text that is not 2- or 3-letter codes separated by commas.
    static std::optional<QStringList> parseLanguageList(const QString &text);
    static QString languageListText(const QStringList &codes);
    // Why a text that parseLanguageList refuses is refused, in the language in force.
    static QString languageListRefusal();
    // Stores the list the text names and shows it once stored; returns why text was refused
    // (empty when it was taken). A failed write changes nothing.
    Q_INVOKABLE QString chooseAudioLanguages(const QString &text);
    Q_INVOKABLE QString chooseSubtitleLanguages(const QString &text);

signals:
#define TAVIX_SETTINGS_FLAG_SIGNAL(name, ...) void name##Changed();
    TAVIX_SETTINGS_FLAGS(TAVIX_SETTINGS_FLAG_SIGNAL)
#undef TAVIX_SETTINGS_FLAG_SIGNAL
    // Any flag, by its row of settingsFlags, after its own signal.
    void flagChanged(int row);
    void languageChanged();
    void trackLanguagesChanged();
    void timeShiftMegabytesChanged();
    void guideTimeOffsetChanged();
    void recordingsFolderChanged();

public:
    QString recordingsFolder() const;
    // Stores folder (a path or a file: address, as a folder dialog gives it), then shows it. A
    // failed write changes nothing.
    Q_INVOKABLE void chooseRecordingsFolder(const QString &folder);
    static inline const QString recordingsFolderKey = QStringLiteral("tavix.recordingsFolder");

private:
    void loadRecordingsFolder();
    QString m_recordingsFolder;
    LatestRequest m_recordingsFolderLoad;

private:
    QString chooseTrackLanguages(const QString &key, const QString &text);
    void loadTrackLanguages();
    QStringList m_audioLanguages;
    QStringList m_subtitleLanguages;
    LatestRequest m_trackLanguagesLoad;

    explicit Settings(QObject *parent = nullptr);

    // Changes what a flag shows, with its signals; stores nothing.
    void show(int row, bool on);
    void showLanguage(const QString &code);

    std::array<bool, settingsFlagCount> m_on{};
    QString m_language;
    LatestRequest m_flagLoad;
    LatestRequest m_languageLoad;
    // Flags switched since the latest load started: the user's position wins over its answer.
    std::array<bool, settingsFlagCount> m_switchedSinceLoad{};
    int m_timeShiftMegabytes = defaultTimeShiftMegabytes;
    LatestRequest m_timeShiftLoad;

    int m_guideTimeOffset = 0;
    LatestRequest m_guideTimeOffsetLoad;
};

} // namespace tavix
