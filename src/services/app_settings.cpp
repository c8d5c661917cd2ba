/*
 * Stores the user's settings and keeps their current values for the interface. AppSettings is a
 * thin layer of typed reads and writes over the preference store, while Settings is the one shared
 * object that holds values and signals their changes. load() starts the reads, which arrive later
 * through callbacks. A choice made meanwhile must win, so the setters invalidate the pending read
 * of their value, or for flags mark the row. Values are compared before a change signal goes out,
 * so an equal value stays silent.
 */
#include "services/app_settings.h"

#include "services/recordings_folder.h"

#include <QDir>
#include <QUrl>

#include "services/translation.h"

#include "core/guide_shift.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QQmlEngine>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace tavix {

// Matches the exact name, case included; -1 tells callers that there is no such row.
int settingsFlagRowOf(const QString &name)
{
    for (int row = 0; row < settingsFlagCount; ++row)
        if (name == QLatin1String(settingsFlags[row].name))
            return row;
    return -1;
}

QFuture<bool> AppSettings::boolean(const QString &name) const
{
    const int row = settingsFlagRowOf(name);
    // A name without a row defaults to on; the row test comes first, so the table is not indexed
    // with -1.
    const bool fallback = row < 0 || settingsFlags[row].defaultOn;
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
    // Gives the flags their defaults at once, as the stored values arrive only after load().
    for (int row = 0; row < settingsFlagCount; ++row)
        m_on[row] = settingsFlags[row].defaultOn;
}

Settings *Settings::instance()
{
    // A local static is initialised once even if several threads ask together. The object is not
    // deleted. It is moved inside the initialiser because moveToThread must be called from the
    // thread the object lives in, here the one that made it.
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
    // Without this the QML engine could delete the object, which C++ callers share through
    // instance().
    QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
}

void Settings::setFlag(int row, bool on)
{
    if (row < 0 || row >= settingsFlagCount)
        return;
    // Marked even when the value does not change, so that a load still out cannot turn this row
    // back. The other rows still take their loaded values.
    m_switchedSinceLoad[row] = true;
    show(row, on);
    // Not awaited and never reported: the next switch goes out at once, in order.
    AppSettings().setBoolean(QLatin1String(settingsFlags[row].name), on);
}

void Settings::chooseLanguage(const QString &code)
{
    // A load still out would bring back the language before this one.
    m_languageLoad.invalidate();
    // The language shows when the write is delivered, whereas setFlag shows its value before
    // writing.
    deliver(AppSettings().setLanguage(code), this, [this, code] { showLanguage(code); });
}

void Settings::load()
{
    // From here on a mark means that the user switched the row while this load was out.
    m_switchedSinceLoad.fill(false);
    const AppSettings settings;
    QStringList keys;
    for (const SettingsFlag &row : settingsFlags)
        keys.append(AppSettings::flagKey(QLatin1String(row.name)));
    // One read for all flags: one failure leaves every flag as it is.
    auto all = andThen(PreferenceStore().readBools(keys),
                       [](const QList<std::optional<bool>> &stored) {
                           // The answers are matched by position: keys were added in table order,
                           // so stored.at(row) belongs to that row. A flag with nothing stored
                           // takes its row's default.
                           std::array<bool, settingsFlagCount> values{};
                           for (int row = 0; row < settingsFlagCount; ++row)
                               values[row] = stored.at(row).value_or(settingsFlags[row].defaultOn);
                           return values;
                       });
    // The reads use separate requests, so invalidating one, as chooseLanguage does, leaves the
    // others running. The empty error handlers keep the values already held.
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
    deliverLatest(
        andThen(PreferenceStore().readText(timeShiftKey), &Settings::readTimeShiftMegabytes), this,
        m_timeShiftLoad,
        [this](int megabytes) {
            // Stores the new value first, then compares the old one, so listeners read the new
            // number.
            if (std::exchange(m_timeShiftMegabytes, megabytes) != megabytes)
                emit timeShiftMegabytesChanged();
        },
        [](const TavixError &) {});
    deliverLatest(
        PreferenceStore().readText(guideTimeOffsetKey), this, m_guideTimeOffsetLoad,
        [this](const std::optional<QString> &stored) {
            const int hours = guideTimeOffsetOf(stored);
            if (std::exchange(m_guideTimeOffset, hours) != hours)
                emit guideTimeOffsetChanged();
        },
        [](const TavixError &) {});
    loadRecordingsFolder();
    loadTrackLanguages();
}

// Blocks the caller until the stored language is shown, for use before there is an interface to
// update. The nested loop handles other events while it waits.
void Settings::loadLanguageNow()
{
    // The store answers on a later turn of the event loop; nothing else is waiting yet.
    QFutureWatcher<QString> watcher;
    QEventLoop loop;
    // Connected before the future is set, so that an early finish is not missed.
    connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(AppSettings().language());
    // A future that is already finished needs no loop.
    if (!watcher.isFinished())
        loop.exec();
    // result() throws again the error a failed read ended with; a TavixError leaves the current
    // language in place.
    try {
        showLanguage(watcher.future().result());
    } catch (const TavixError &) {
    }
}

void Settings::show(int row, bool on)
{
    if (m_on[row] == on)
        return;
    // Stored before the signals, so that a handler reading the flag gets the new value.
    m_on[row] = on;
    // Each row's own signal, found by the row's name, so a row can never announce another's
    // change.
    switch (row) {
// Expands to one case per row of TAVIX_SETTINGS_FLAGS: a row called name emits nameChanged(). A
// new row therefore needs a signal of that form, or the code does not compile, and two rows of one
// name would clash as equal case labels.
#define TAVIX_SETTINGS_FLAG_SIGNAL(name, ...)                                                      \
    case settingsFlagRow(#name):                                                                   \
        emit name##Changed();                                                                      \
        break;
        TAVIX_SETTINGS_FLAGS(TAVIX_SETTINGS_FLAG_SIGNAL)
#undef TAVIX_SETTINGS_FLAG_SIGNAL
    }
    // Follows the row's own signal, for listeners that go by row number.
    emit flagChanged(row);
}

void Settings::showLanguage(const QString &code)
{
    // Also spares loading the catalogue again for the language in use.
    if (code == m_language)
        return;
    m_language = code;
    // The catalogue first: whoever hears languageChanged reads texts in the new language.
    Translation::instance()->use(code);
    emit languageChanged();
}

// Stored text that is absent, out of range or no plain whole number, such as "512 MB", gives the
// default. It is not clamped to the nearest bound as the setter does.
int Settings::readTimeShiftMegabytes(const std::optional<QString> &stored)
{
    bool ok = false;
    const int value = stored ? stored->trimmed().toInt(&ok) : 0;
    if (!ok || value < minimumTimeShiftMegabytes || value > maximumTimeShiftMegabytes)
        return defaultTimeShiftMegabytes;
    return value;
}

void Settings::setTimeShiftMegabytes(int megabytes)
{
    megabytes = std::clamp(megabytes, minimumTimeShiftMegabytes, maximumTimeShiftMegabytes);
    // The user's value wins over a load still on its way.
    m_timeShiftLoad.invalidate();
    if (std::exchange(m_timeShiftMegabytes, megabytes) == megabytes)
        return;
    emit timeShiftMegabytesChanged();
    (void)PreferenceStore().writeText(timeShiftKey, QString::number(megabytes));
}

int Settings::guideTimeOffsetOf(const std::optional<QString> &stored)
{
    bool ok = false;
    const int hours = stored ? stored->trimmed().toInt(&ok) : 0;
    // Anything unreadable or out of range means no shift, so a damaged entry cannot move the
    // guide's times.
    return ok && hours >= guideOffsetMinHours && hours <= guideOffsetMaxHours ? hours : 0;
}

void Settings::setGuideTimeOffset(int hours)
{
    // A value past either end becomes that end, so what is written passes the range test in
    // guideTimeOffsetOf.
    hours = std::clamp(hours, guideOffsetMinHours, guideOffsetMaxHours);
    // A load still out would bring back the offset before this one.
    m_guideTimeOffsetLoad.invalidate();
    if (std::exchange(m_guideTimeOffset, hours) != hours)
        emit guideTimeOffsetChanged();
    // Not awaited and never reported, like a switch.
    PreferenceStore().writeText(guideTimeOffsetKey, QString::number(hours));
}

QString Settings::recordingsFolder() const
{
    // An empty member means no folder was chosen; the default is worked out at the call and not
    // stored.
    return m_recordingsFolder.isEmpty() ? defaultRecordingsFolder() : m_recordingsFolder;
}

void Settings::loadRecordingsFolder()
{
    deliverLatest(
        PreferenceStore().readText(recordingsFolderKey), this, m_recordingsFolderLoad,
        [this](const std::optional<QString> &stored) {
            // Nothing stored becomes an empty folder, which recordingsFolder() answers with the
            // default.
            const QString folder = stored.value_or(QString());
            if (folder == m_recordingsFolder)
                return;
            m_recordingsFolder = folder;
            emit recordingsFolderChanged();
        },
        [](const TavixError &) {});
}

// Gives nothing for text to refuse and an empty list for blank text, which clears the choice;
// callers must keep the two apart. "BS, hr,bs" gives bs, hr: lower case, first place kept, repeats
// dropped.
std::optional<QStringList> Settings::parseLanguageList(const QString &text)
{
    QStringList codes;
    if (text.trimmed().isEmpty())
        return codes;
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}$"));
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString one = part.trimmed().toLower();
        // One bad part refuses the whole text. An empty part fails as well, so "en," and "en,,hr"
        // are refused.
        if (!code.match(one).hasMatch())
            return std::nullopt;
        if (!codes.contains(one))
            codes.append(one);
    }
    return codes;
}

QString Settings::languageListText(const QStringList &codes)
{
    // Reads back through parseLanguageList to the same codes, since it trims the space after the
    // comma.
    return codes.join(QStringLiteral(", "));
}

QString Settings::languageListRefusal()
{
    return tr("Use language codes of two or three letters separated by commas, such as "
              "\"bs, hr, sr, en\".");
}

QString Settings::chooseAudioLanguages(const QString &text)
{
    return chooseTrackLanguages(audioLanguagesKey, text);
}

QString Settings::chooseSubtitleLanguages(const QString &text)
{
    return chooseTrackLanguages(subtitleLanguagesKey, text);
}

// Returns the text to show when the input is refused, or an empty string when it is accepted.
// Accepted does not mean saved: the write is still under way then.
QString Settings::chooseTrackLanguages(const QString &key, const QString &text)
{
    const std::optional<QStringList> codes = parseLanguageList(text);
    // Refused before anything is touched, so the stored list, the shown one and a pending load
    // stay as they were.
    if (!codes)
        return languageListRefusal();
    // A load still out would bring back the lists before this one.
    m_trackLanguagesLoad.invalidate();
    // The callback runs after this call has returned, so it keeps its own copies of the key and
    // the list.
    deliver(PreferenceStore().writeTextList(key, *codes), this, [this, key, list = *codes] {
        // The key decides which list changes; any key other than audioLanguagesKey means the
        // subtitles.
        QStringList &shown = key == audioLanguagesKey ? m_audioLanguages : m_subtitleLanguages;
        if (shown == list)
            return;
        shown = list;
        emit trackLanguagesChanged();
    });
    return {};
}

void Settings::loadTrackLanguages()
{
    const PreferenceStore store;
    // Reads the audio list, then the subtitle list, and applies both together, so listeners hear
    // one change. If either read fails, neither list changes. Both steps use m_trackLanguagesLoad,
    // so invalidating it stops the pair at whichever step it has reached.
    deliverLatest(
        store.readTextList(audioLanguagesKey), this, m_trackLanguagesLoad,
        [this, store](const std::optional<QStringList> &audio) {
            deliverLatest(
                store.readTextList(subtitleLanguagesKey), this, m_trackLanguagesLoad,
                [this, audio](const std::optional<QStringList> &subtitle) {
                    // Only lists that still read as codes: a hand-edited file is no reason to
                    // hand libmpv anything else.
                    const auto codes = [](const std::optional<QStringList> &stored) {
                        // Joined and parsed again by the rules for typed text: a stored list of
                        // "en" and "x1" fails as a whole and reads as empty.
                        return parseLanguageList(stored.value_or(QStringList()).join(u','))
                            .value_or(QStringList());
                    };
                    const QStringList a = codes(audio);
                    const QStringList s = codes(subtitle);
                    if (a == m_audioLanguages && s == m_subtitleLanguages)
                        return;
                    m_audioLanguages = a;
                    m_subtitleLanguages = s;
                    emit trackLanguagesChanged();
                },
                [](const TavixError &) {});
        },
        [](const TavixError &) {});
}

void Settings::chooseRecordingsFolder(const QString &folder)
{
    const QUrl url(folder);
    const QString path =
        QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : folder);
    // Only a whole path names a folder; a relative one would follow the working folder.
    if (path.isEmpty() || QDir::isRelativePath(path))
        return;
    // Placed after the check, so a refused path does not cancel a load still out.
    m_recordingsFolderLoad.invalidate();
    // The folder changes only when the write is delivered, so recordingsFolder() gives the old one
    // until then.
    deliver(PreferenceStore().writeText(recordingsFolderKey, path), this, [this, path] {
        if (path == m_recordingsFolder)
            return;
        m_recordingsFolder = path;
        emit recordingsFolderChanged();
    });
}

} // namespace tavix
