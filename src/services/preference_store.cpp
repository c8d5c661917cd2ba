#include "services/preference_store.h"

#include <algorithm>

#include "services/app_settings.h"
#include "services/credential_store.h"
#include "services/favorite_store.h"
#include "services/damaged_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QCoreApplication>

#include <memory>

#include <unistd.h>

namespace tavix {

namespace {

std::unique_ptr<QSettings> openSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QCoreApplication::organizationName(),
                                                QCoreApplication::applicationName());
    // Only our own file counts: no values from system-wide or organisation-wide files.
    settings->setFallbacksEnabled(false);
    return settings;
}

// Only a file that exists and cannot be opened fails the load. QSettings' own status is no guide
// here: it reports a damaged file only to the first handle that parses it (later ones get the
// parsed copy, with what could be read), and reports AccessError also for unsaved changes that it
// failed to write earlier and retries whenever the file is opened.
bool loadFailed(const QSettings &settings)
{
    QFile file(settings.fileName());
    return file.exists() && !file.open(QIODevice::ReadOnly);
}

std::unique_ptr<QSettings> openForUse()
{
    auto settings = openSettings();
    if (loadFailed(*settings))
        throw StoreError(Errors::tr("The preferences could not be read."));
    return settings;
}

StoreError wrongType(const QString &key, const char *expected)
{
    return StoreError(Errors::tr("The stored preference \"%1\" is not %2.")
                          .arg(key, Errors::tr(expected)));
}

// The INI file has no types of its own: a boolean comes back from disk as the text "true" or
// "false", while a value written in this run still has its own type.
std::optional<bool> boolOf(const QSettings &settings, const QString &key)
{
    if (!settings.contains(key))
        return std::nullopt;
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    throw wrongType(key, QT_TRANSLATE_NOOP("Errors", "a boolean"));
}

std::optional<QString> textOf(const QSettings &settings, const QString &key)
{
    if (!settings.contains(key))
        return std::nullopt;
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    throw wrongType(key, QT_TRANSLATE_NOOP("Errors", "a text"));
}

// On disk a list of one text reads back as that text, and the empty list as an invalid value.
std::optional<QStringList> textListOf(const QSettings &settings, const QString &key)
{
    if (!settings.contains(key))
        return std::nullopt;
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QString)
        return QStringList{value.toString()};
    if (!value.isValid())
        return QStringList{};
    throw wrongType(key, QT_TRANSLATE_NOOP("Errors", "a list of texts"));
}

// A value as the INI file gives it back: without its type, a list of one as its text.
QStringList plainForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QStringList:
        return value.toStringList();
    case QMetaType::Bool:
        return {value.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    default:
        return value.isValid() ? QStringList{value.toString()} : QStringList{};
    }
}

bool sameValues(const QSettings &held, const QSettings &onDisk)
{
    // A damaged file can yield an empty key, which QSettings can neither look up nor write.
    QStringList keys = held.allKeys();
    QStringList diskKeys = onDisk.allKeys();
    keys.removeAll(QString());
    diskKeys.removeAll(QString());
    keys.sort();
    diskKeys.sort();
    if (keys != diskKeys)
        return false;
    for (const QString &key : std::as_const(keys)) {
        const QVariant a = held.value(key);
        const QVariant b = onDisk.value(key);
        if (a != b && plainForm(a) != plainForm(b))
            return false;
    }
    return true;
}

// QSettings writes through QSaveFile, which loses the error of its last buffered write: on a full
// disk sync() reports success and leaves a cut-off file in place of the old one. So a write only
// counts once the file, parsed afresh, holds what this process holds. QSettings keeps one parsed
// copy per path, hence the fresh parse through a second name of the file: a hard link beside it
// under a name never used before (the folder has just taken the file, and a link needs no room
// for data; the temporary folder may be full or closed to us).
bool diskHolds(const QSettings &settings)
{
    const QString file = QFileInfo(settings.fileName()).absoluteFilePath();
    if (!QFile::exists(file))
        return settings.allKeys().isEmpty();
    const QFileInfo info(file);
    const QString link = info.absolutePath() + QStringLiteral("/.%1.check-%2")
                                                   .arg(info.fileName())
                                                   .arg(QRandomGenerator::global()->generate64(),
                                                        0, 36);
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(link);
    if (::link(from.constData(), to.constData()) != 0 && !QFile::link(file, link))
        return false;
    const auto unlink = qScopeGuard([&] { QFile::remove(link); });
    const QSettings onDisk(link, QSettings::IniFormat);
    return onDisk.status() == QSettings::NoError && sameValues(settings, onDisk);
}

// Applies change to the listed keys (all keys when keys is empty) and makes sure it reached the
// disk. If it did not, the keys get their earlier values back: QSettings keeps unsaved values in
// the one copy that every handle in this process reads, so later reads would show values that
// exist nowhere on disk. (A full disk may have cut the file short by then; the next write that
// reaches the disk writes everything held again.)
template <typename Change>
void writeThrough(QSettings &settings, QStringList keys, Change &&change)
{
    if (!settings.isWritable())
        throw StoreError(
            Errors::tr("The preferences could not be saved: the "
                                                  "configuration folder cannot be written."));

    if (keys.isEmpty())
        keys = settings.allKeys();
    QList<std::pair<QString, std::optional<QVariant>>> before;
    for (const QString &key : std::as_const(keys))
        before.append({key, settings.contains(key) ? std::optional(settings.value(key))
                                                   : std::nullopt});

    change(settings);
    settings.sync();
    if (diskHolds(settings))
        return;

    for (const auto &[key, value] : std::as_const(before)) {
        if (value)
            settings.setValue(key, *value);
        else
            settings.remove(key);
    }
    settings.sync();
    throw StoreError(
        Errors::tr("The preferences could not be saved: writing to the disk failed."));
}

} // namespace

QFuture<std::optional<bool>> PreferenceStore::readBool(const QString &key) const
{
    return completeSoon([key] { return boolOf(*openForUse(), key); });
}

QFuture<QList<std::optional<bool>>> PreferenceStore::readBools(const QStringList &keys) const
{
    return completeSoon([keys] {
        const auto settings = openForUse();
        QList<std::optional<bool>> values;
        for (const QString &key : keys)
            values.append(boolOf(*settings, key));
        return values;
    });
}

QFuture<std::optional<QString>> PreferenceStore::readText(const QString &key) const
{
    return completeSoon([key] { return textOf(*openForUse(), key); });
}

QFuture<std::optional<QStringList>> PreferenceStore::readTextList(const QString &key) const
{
    return completeSoon([key] { return textListOf(*openForUse(), key); });
}

QFuture<QHash<QString, QString>> PreferenceStore::readTextsUnder(const QString &prefix) const
{
    return completeSoon([prefix] {
        const auto settings = openForUse();
        QHash<QString, QString> out;
        for (const QString &key : settings->allKeys())
            if (key.startsWith(prefix) && key.size() > prefix.size())
                if (const std::optional<QString> text = textOf(*settings, key))
                    out.insert(key.mid(prefix.size()), *text);
        return out;
    });
}

QFuture<void> PreferenceStore::writeBool(const QString &key, bool value) const
{
    return writeValue(key, value);
}

QFuture<void> PreferenceStore::writeText(const QString &key, const QString &value) const
{
    return writeValue(key, value);
}

QFuture<void> PreferenceStore::writeTextList(const QString &key, const QStringList &value) const
{
    return writeValue(key, value);
}

QFuture<void> PreferenceStore::writeValue(const QString &key, const QVariant &value)
{
    return completeSoon([key, value] {
        auto settings = openForUse();
        writeThrough(*settings, {key}, [&](QSettings &s) { s.setValue(key, value); });
    });
}

QFuture<QStringList>
PreferenceStore::updateTextList(const QString &key,
                                const std::function<QStringList(QStringList)> &change) const
{
    return completeSoon([key, change] {
        auto settings = openForUse();
        const QStringList next = change(textListOf(*settings, key).value_or(QStringList{}));
        writeThrough(*settings, {key}, [&](QSettings &s) { s.setValue(key, next); });
        return next;
    });
}

QFuture<void> PreferenceStore::remove(const QString &key) const
{
    return completeSoon([key] {
        auto settings = openForUse();
        if (settings->contains(key))
            writeThrough(*settings, {key}, [&](QSettings &s) { s.remove(key); });
    });
}

QFuture<void> PreferenceStore::removeAll() const
{
    return completeSoon([] {
        auto settings = openForUse();
        if (!settings->allKeys().isEmpty())
            writeThrough(*settings, {}, [](QSettings &s) { s.clear(); });
    });
}

QFuture<void> PreferenceStore::removeAllExcept(const QStringList &kept,
                                               const QStringList &keptPrefixes) const
{
    return completeSoon([kept, keptPrefixes] {
        auto settings = openForUse();
        QStringList going = settings->allKeys();
        going.removeIf([&](const QString &key) {
            return kept.contains(key) ||
                   std::any_of(keptPrefixes.begin(), keptPrefixes.end(),
                               [&key](const QString &prefix) { return key.startsWith(prefix); });
        });
        if (!going.isEmpty())
            writeThrough(*settings, going, [&](QSettings &s) {
                for (const QString &key : std::as_const(going))
                    s.remove(key);
            });
    });
}

namespace {

// The kinds of value our keys hold; a key of ours whose stored value is none of its kind counts
// as damage. Other keys are not judged.
enum class Kind { Bool, Text, TextList };

std::optional<Kind> kindOf(const QString &key)
{
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> all = {
            {CredentialStore::usernameKey, Kind::Text},
            {CredentialStore::oldPasswordKey, Kind::Text},
            {AppSettings::languageKey, Kind::Text},
            {FavoriteStore::key, Kind::TextList},
            {CredentialStore::leftoverUsersKey, Kind::TextList},
            {Settings::audioLanguagesKey, Kind::TextList},
            {Settings::subtitleLanguagesKey, Kind::TextList},
        };
        for (const SettingsFlag &flag : settingsFlags)
            all.insert(AppSettings::flagKey(QLatin1String(flag.name)), Kind::Bool);
        return all;
    }();
    const auto it = kinds.constFind(key);
    if (it != kinds.cend())
        return *it;
    // What a subscriber made, under their key.
    for (const char *prefix : {"tavix.favorites.", "tavix.lists.", "tavix.locks."})
        if (key.startsWith(QLatin1String(prefix)))
            return Kind::TextList;
    if (key.startsWith(QLatin1String("tavix.pin.")))
        return Kind::Text;
    return std::nullopt;
}

bool readsAs(const QSettings &settings, const QString &key, Kind kind)
{
    try {
        switch (kind) {
        case Kind::Bool:
            boolOf(settings, key);
            break;
        case Kind::Text:
            textOf(settings, key);
            break;
        case Kind::TextList:
            textListOf(settings, key);
            break;
        }
        return true;
    } catch (const StoreError &) {
        return false;
    }
}

// What is wrong with the bytes of a file that QSettings wrote: it writes UTF-8 text with no
// control characters but line ends, and ends every line, so a file cut short mostly ends
// inside one. One pass over bytes that QSettings reads anyway.
std::optional<QString> damageInBytes(const QByteArray &bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t')
            return QStringLiteral("it holds binary data");
    }
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return QStringLiteral("it was cut short");
    if (!bytes.isValidUtf8())
        return QStringLiteral("it is not UTF-8 text");
    return std::nullopt;
}

} // namespace

QString PreferenceStore::fileName()
{
    return openSettings()->fileName();
}

std::optional<QString> PreferenceStore::prepare()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    const auto settings = openSettings();
    if (loadFailed(*settings))
        return QStringLiteral("the preferences file %1 cannot be read").arg(settings->fileName());
    return std::nullopt;
}

std::optional<QString> PreferenceStore::keepDamagedCopy()
{
    // The first handle in the process parses the file and alone learns of a format error.
    const auto settings = openSettings();
    const QString file = settings->fileName();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt; // none yet, or unreadable (prepare reports that)
    std::optional<QString> damage = damageInBytes(in.readAll());
    in.close();
    if (!damage && settings->status() == QSettings::FormatError)
        damage = QStringLiteral("it is not in the expected format");
    QStringList wrong;
    const QStringList keys = settings->allKeys();
    for (const QString &key : keys) {
        const auto kind = kindOf(key);
        if (kind && !readsAs(*settings, key, *kind))
            wrong.append(key);
    }
    if (!damage && !wrong.isEmpty())
        damage = QStringLiteral("it holds values of the wrong kind under %1")
                     .arg(wrong.join(QStringLiteral(", ")));
    if (!damage)
        return std::nullopt;

    // The damaged file goes aside before anything is written over it; only then do the values
    // that cannot be read go, so that their readers meet no value instead of an error.
    const QString copy = damagedCopyName(file);
    if (!QFile::copy(file, copy))
        return QStringLiteral("tavix: the preferences file %1 is damaged (%2); no copy of it could "
                              "be kept, and what can still be read from it is used")
            .arg(file, *damage);
    if (!wrong.isEmpty()) {
        try {
            writeThrough(*settings, wrong, [&](QSettings &s) {
                for (const QString &key : std::as_const(wrong))
                    s.remove(key);
            });
        } catch (const StoreError &) {
            // Left as they are: each read of them fails as before, and the copy is kept.
        }
    }
    return QStringLiteral("tavix: the preferences file %1 is damaged (%2); a copy of it is kept as "
                          "%3, and what can still be read from it is used")
        .arg(file, *damage, copy);
}

} // namespace tavix
