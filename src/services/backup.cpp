/*
 * Turns what a subscriber keeps in the program into one JSON document and adds such a document
 * back to what is there. Going out, document() copies the services' present state, waits for the
 * store reads and joins both, and exportTo writes the bytes to a file. Coming back, importFrom
 * reads a file within a size limit, parse checks it whole into plain contents, and merge hands the
 * parts to the services. Parse changes nothing and runs to its end before merge starts, which is
 * what lets its refusals say that nothing was restored. Both directions share the member names,
 * the kind words and the track key prefix, so a change to one side has to be made on the other.
 */
#include "services/backup.h"

#include "services/app_settings.h"
#include "services/favorite_store.h"
#include "services/favorites.h"
#include "services/parental_lock.h"
#include "services/preference_store.h"
#include "services/translation.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace tavix {

namespace {

// The place in this array is the number cast to FavoriteKind and the index into the layouts of
// BackupContents, so the order has to follow that enum. The words are also member names in the
// file: with one renamed, parse would find no layout under the new word in older files and pass
// over it.
constexpr std::array<const char *, 3> kindNames{"live", "movie", "series"};

// The closing slash keeps subscribers apart: without it the prefix for "12" would also fit the
// keys of "123". Names in the file leave the prefix out, so choices can be restored under the
// subscriber signed in at that time.
QString trackPrefix(const QString &subscriber)
{
    return QStringLiteral("tavix.tracks/") + subscriber + u'/';
}

// Makes the error but does not throw it, since parse throws it while importFrom puts it in a
// failed future. The text has to be marked for the "Backup" context where it is written, because
// here it is just a pointer that the translation tools cannot follow.
FormatError refused(const char *why)
{
    return FormatError(Wording("Backup", why));
}

// For a file that has passed as a backup but holds a value of the wrong kind or out of range. Its
// promise that nothing was restored holds as long as it is thrown before merge begins.
FormatError damaged()
{
    return refused(QT_TRANSLATE_NOOP("Backup", "The file is damaged: some of what it holds is "
                                               "not as a backup keeps it. Nothing was restored."));
}

QJsonArray textArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// A QSet has no fixed order and may come out differently in each run; sorting makes equal sets
// give equal text in the file.
QStringList sortedList(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// Serves reminders and scheduled recordings alike, as both have these five fields. programmesOf
// reads the same five names back and refuses an entry that lacks one.
template <typename Item> QJsonArray programmes(const QList<Item> &items)
{
    QJsonArray out;
    for (const Item &item : items)
        out.append(QJsonObject{{QStringLiteral("streamId"), item.streamId},
                               {QStringLiteral("channelName"), item.channelName},
                               {QStringLiteral("title"), item.title},
                               {QStringLiteral("start"), item.start},
                               {QStringLiteral("stop"), item.stop}});
    return out;
}

// The checks of parse: each throws damaged() for a value of another kind.
const QJsonValue &need(const QJsonValue &value, QJsonValue::Type type)
{
    // The conversions of QJsonValue give an empty or zero value for a wrong type instead of
    // failing, so the type is checked first. A missing member is of type Undefined and is refused
    // here too, which makes a member read through need a required one.
    if (value.type() != type)
        throw damaged();
    // This is the reference passed in, often to a temporary, so the result has to be used within
    // the same expression, as the callers here do.
    return value;
}

QString text(const QJsonObject &object, const char *name)
{
    return need(object.value(QLatin1String(name)), QJsonValue::String).toString();
}

// Whole numbers as JSON writes them; a double would lose an exact time.
qint64 whole(const QJsonObject &object, const char *name)
{
    const double value = need(object.value(QLatin1String(name)), QJsonValue::Double).toDouble();
    // A double holds whole numbers exactly up to 2^53, about 9.007e15, so the limit of 9.0e15
    // keeps the conversion below exact. 1.5 is refused because its floor is 1; negative whole
    // numbers pass, and a caller that cannot use them has to check for itself.
    if (!std::isfinite(value) || std::floor(value) != value || std::abs(value) > 9.0e15)
        throw damaged();
    return qint64(value);
}

// Unlike whole, takes fractions but refuses anything below zero: 0 and 12.5 pass, -1 does not.
double number(const QJsonObject &object, const char *name)
{
    const double value = need(object.value(QLatin1String(name)), QJsonValue::Double).toDouble();
    if (!std::isfinite(value) || value < 0)
        throw damaged();
    return value;
}

// One item that is not a string refuses the whole file instead of being skipped. An empty array is
// a valid empty list, but a missing one is refused.
QStringList texts(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : need(value, QJsonValue::Array).toArray())
        out.append(need(item, QJsonValue::String).toString());
    return out;
}

// A favourite or lock key: a kind word and an id.
QStringList keys(const QJsonValue &value)
{
    // At least one character has to follow the colon: "movie:42" passes, "movie:" and "radio:42"
    // do not. The kind words are spelled out again here, so a new kind in kindNames needs adding
    // to this pattern as well.
    static const QRegularExpression key(QStringLiteral("^(live|movie|series):.+$"));
    const QStringList out = texts(value);
    for (const QString &k : out)
        if (!key.match(k).hasMatch())
            throw damaged();
    return out;
}

template <typename Item> QList<Item> programmesOf(const QJsonValue &value)
{
    QList<Item> out;
    for (const QJsonValue &entry : need(value, QJsonValue::Array).toArray()) {
        const QJsonObject o = need(entry, QJsonValue::Object).toObject();
        // The braces fill Item by position, so its fields have to be declared in this order: two
        // texts swapped there would still compile and land in the wrong fields.
        Item item{text(o, "streamId"), text(o, "channelName"), text(o, "title"), whole(o, "start"),
                  whole(o, "stop")};
        // A programme may stop at the moment it starts, but not before: start 100 with stop 100
        // passes, with stop 99 it is refused. One that is already past is no damage; merge leaves
        // that to the services.
        if (item.streamId.isEmpty() || item.stop < item.start)
            throw damaged();
        out.append(item);
    }
    return out;
}

} // namespace

// Names just the parts with a count above zero. The number goes to translate as its own argument,
// so that the catalogue can pick the plural form for it.
QString BackupReport::text() const
{
    QStringList parts;
    if (favorites > 0)
        parts.append(QCoreApplication::translate("Backup", "%n favourite(s)", nullptr, favorites));
    if (layouts > 0)
        parts.append(QCoreApplication::translate("Backup", "%n list layout(s)", nullptr, layouts));
    if (locks > 0)
        parts.append(QCoreApplication::translate("Backup", "%n locked categories", nullptr, locks));
    if (reminders > 0)
        parts.append(QCoreApplication::translate("Backup", "%n reminder(s)", nullptr, reminders));
    if (recordings > 0)
        parts.append(QCoreApplication::translate("Backup", "%n scheduled recording(s)", nullptr, recordings));
    if (places > 0)
        parts.append(QCoreApplication::translate("Backup", "%n place(s) in films and episodes", nullptr, places));
    if (trackChoices > 0)
        parts.append(QCoreApplication::translate("Backup", "%n track choice(s)", nullptr, trackChoices));
    if (settings)
        parts.append(QCoreApplication::translate("Backup", "settings"));
    // merge sets the settings mark for any file with a settings part, so this wording appears for
    // files without one that also added nothing else.
    if (parts.isEmpty())
        return QCoreApplication::translate("Backup", "Nothing new to restore");
    //: %1 is a list such as "12 favourites, 3 reminders, settings"
    return QCoreApplication::translate("Backup", "Restored %1").arg(
        parts.join(QStringLiteral(", ")));
}

QFuture<QByteArray> Backup::document() const
{
    // Favourites and track choices are stored per subscriber, so without one there is nothing to
    // read them by.
    if (m_parts.subscriber.isEmpty())
        return failSoon<QByteArray>(StoreError(Errors::tr("Not signed in.")));
    // What the services hold now is taken here, on their thread; the rest is read from the
    // stores, and the file is put together from copies alone.
    QJsonObject root{{QStringLiteral("format"), formatName},
                     {QStringLiteral("version"), version},
                     {QStringLiteral("exported"),
                      QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    QJsonObject layouts;
    for (size_t kind = 0; kind < kindNames.size(); ++kind) {
        // Bound by reference and copied into JSON within the same pass, before anything here
        // waits, so later changes to the layout do not reach the document.
        const ListLayout &layout = m_parts.layouts->layout(FavoriteKind(kind));
        layouts.insert(QLatin1String(kindNames[kind]),
                       QJsonObject{{QStringLiteral("order"), textArray(layout.order)},
                                   {QStringLiteral("hiddenCategories"),
                                    textArray(sortedList(layout.hiddenCategories))},
                                   {QStringLiteral("hiddenItems"),
                                    textArray(sortedList(layout.hiddenItems))}});
    }
    root.insert(QStringLiteral("layouts"), layouts);
    root.insert(QStringLiteral("locks"), textArray(m_parts.lock->lockedKeys()));
    root.insert(QStringLiteral("reminders"), programmes(m_parts.reminders->all()));
    root.insert(QStringLiteral("scheduledRecordings"), programmes(m_parts.recordings->all()));

    QJsonObject flags;
    // Flags are written by name, not by row, so a file still fits after the rows of the table have
    // been reordered.
    for (int row = 0; row < settingsFlagCount; ++row)
        flags.insert(QLatin1String(settingsFlags[row].name), m_parts.settings->flag(row));
    // The time-shift size, the guide offset and the recordings folder are not part of the
    // document.
    root.insert(QStringLiteral("settings"),
                QJsonObject{{QStringLiteral("flags"), flags},
                            {QStringLiteral("language"), m_parts.settings->language()},
                            {QStringLiteral("audioLanguages"),
                             textArray(m_parts.settings->audioLanguages())},
                            {QStringLiteral("subtitleLanguages"),
                             textArray(m_parts.settings->subtitleLanguages())}});

    const QString subscriber = m_parts.subscriber;
    // This read and the next are started before the favourites are waited for, so the three do not
    // queue behind one another.
    QFuture<QList<PlaybackPosition>> history = m_parts.history->all();
    QFuture<QHash<QString, QString>> choices =
        PreferenceStore().readTextsUnder(trackPrefix(subscriber));
    // Each step carries its own copy of root and adds its part to it, hence mutable. No step
    // captures this, so the Backup object may be gone before the reads finish.
    return andThen(FavoriteStore(subscriber).read(), [root, history, choices](
                                                         const FavoriteSet &favorites) mutable {
        root.insert(QStringLiteral("favorites"), textArray(favorites));
        return andThen(history, [root, choices](const QList<PlaybackPosition> &places) mutable {
            QJsonArray list;
            for (const PlaybackPosition &p : places)
                list.append(QJsonObject{{QStringLiteral("key"), p.key},
                                        {QStringLiteral("position"), p.position},
                                        {QStringLiteral("duration"), p.duration},
                                        {QStringLiteral("title"), p.title},
                                        {QStringLiteral("poster"), p.poster},
                                        {QStringLiteral("container"), p.container},
                                        {QStringLiteral("watched"), p.watched},
                                        {QStringLiteral("updated"), p.updated},
                                        {QStringLiteral("category"), p.category}});
            root.insert(QStringLiteral("history"), list);
            return andThen(choices, [root](const QHash<QString, QString> &kept) mutable {
                QJsonObject tracks;
                // The names come without the prefix, such as "channel-42/audio", which is the form
                // that parse accepts and merge puts the prefix in front of again.
                for (auto it = kept.begin(); it != kept.end(); ++it)
                    tracks.insert(it.key(), it.value());
                root.insert(QStringLiteral("trackChoices"), tracks);
                return QJsonDocument(root).toJson(QJsonDocument::Indented);
            });
        });
    });
}

QFuture<void> Backup::exportTo(const QString &fileName) const
{
    return andThen(document(), [fileName](const QByteArray &text) {
        return completeSoon([fileName, text] {
            // QSaveFile writes beside the file and renames it over the old one on commit.
            QSaveFile file(fileName);
            // A short write counts as a failure as well as an error. The conditions stop at the
            // first that fails, so commit is not reached after a bad write and a file already
            // under that name stays as it was.
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() ||
                !file.commit())
                throw StoreError(Wording("Backup", QT_TRANSLATE_NOOP(
                                                       "Backup", "The backup could not be written.")));
        });
    });
}

// Checks the whole document and throws at the first thing wrong, touching no service. A part that
// is missing is left empty, but one that is there has to be right throughout; unknown flags and
// languages are the exceptions and are dropped.
BackupContents Backup::parse(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw refused(QT_TRANSLATE_NOOP("Backup", "The file is not a backup: it is not JSON."));
    const QJsonObject root = doc.object();
    // A missing format is Undefined, which differs from the name and is refused here too.
    if (root.value(QLatin1String("format")) != formatName)
        throw refused(QT_TRANSLATE_NOOP("Backup", "The file is not a backup of this program."));
    const qint64 fileVersion = whole(root, "version");
    // Comes before the parts are looked at, so that a later format is reported as such and not as
    // damage. A missing or fractional version has already been refused by whole.
    if (fileVersion > version)
        throw refused(QT_TRANSLATE_NOOP("Backup", "The backup was made by a newer version of the "
                                                  "program. Nothing was restored."));
    if (fileVersion < 1)
        throw damaged();

    BackupContents out;
    // Gives Undefined for a part that is absent, which the tests below skip. A JSON null is not
    // Undefined, so a part written as null fails its type check.
    const auto part = [&root](const char *name) { return root.value(QLatin1String(name)); };
    if (const QJsonValue v = part("favorites"); !v.isUndefined())
        out.favorites = keys(v);
    if (const QJsonValue v = part("layouts"); !v.isUndefined()) {
        const QJsonObject layouts = need(v, QJsonValue::Object).toObject();
        for (size_t kind = 0; kind < kindNames.size(); ++kind) {
            const QJsonValue one = layouts.value(QLatin1String(kindNames[kind]));
            // A kind without a layout keeps the default one, while a kind that is present needs
            // all three lists, as texts refuses a missing one.
            if (one.isUndefined())
                continue;
            const QJsonObject o = need(one, QJsonValue::Object).toObject();
            ListLayout &layout = out.layouts[kind];
            const auto setOf = [](const QStringList &list) {
                return QSet<QString>(list.begin(), list.end());
            };
            layout.order = texts(o.value(QLatin1String("order")));
            layout.hiddenCategories = setOf(texts(o.value(QLatin1String("hiddenCategories"))));
            layout.hiddenItems = setOf(texts(o.value(QLatin1String("hiddenItems"))));
        }
    }
    if (const QJsonValue v = part("locks"); !v.isUndefined())
        out.locks = keys(v);
    if (const QJsonValue v = part("reminders"); !v.isUndefined())
        out.reminders = programmesOf<Reminder>(v);
    if (const QJsonValue v = part("scheduledRecordings"); !v.isUndefined())
        out.recordings = programmesOf<ScheduledRecording>(v);
    if (const QJsonValue v = part("history"); !v.isUndefined()) {
        for (const QJsonValue &entry : need(v, QJsonValue::Array).toArray()) {
            const QJsonObject o = need(entry, QJsonValue::Object).toObject();
            PlaybackPosition p;
            p.key = text(o, "key");
            // The key has to be one the playback history can read as a film or an episode; other
            // keys are refused before they can reach its merge.
            if (!PlaybackHistory::movieIdOf(p.key) && !PlaybackHistory::episodeIdOf(p.key))
                throw damaged();
            p.position = number(o, "position");
            p.duration = number(o, "duration");
            p.title = text(o, "title");
            p.poster = text(o, "poster");
            p.container = text(o, "container");
            p.watched = need(o.value(QLatin1String("watched")), QJsonValue::Bool).toBool();
            p.updated = whole(o, "updated");
            p.category = text(o, "category");
            out.history.append(p);
        }
    }
    if (const QJsonValue v = part("settings"); !v.isUndefined()) {
        const QJsonObject o = need(v, QJsonValue::Object).toObject();
        // Set even when the object is empty, as merge goes by the part being present and not by
        // what it holds.
        out.hasSettings = true;
        if (const QJsonValue flags = o.value(QLatin1String("flags")); !flags.isUndefined()) {
            const QJsonObject f = need(flags, QJsonValue::Object).toObject();
            for (auto it = f.begin(); it != f.end(); ++it) {
                // The type is checked before the name, so a value that is not a boolean refuses
                // the file even under an unknown flag. Unknown names are then dropped, which
                // leaves merge with names that have a row to pass to setFlag.
                const bool on = need(it.value(), QJsonValue::Bool).toBool();
                if (settingsFlagRowOf(it.key()) >= 0)
                    out.flags.insert(it.key(), on);
            }
        }
        if (const QJsonValue code = o.value(QLatin1String("language")); !code.isUndefined()) {
            const QString language = need(code, QJsonValue::String).toString();
            // A language this build has no catalogue for is left as it is here.
            if (Translation::languageIndex(language) >= 0)
                out.language = language;
        }
        // No list and an empty list differ: without one the present choice stays, while an empty
        // one is itself a choice and replaces it. The codes are joined, as in "bs, hr", so that
        // they pass the same check as text typed by the user.
        const auto languages = [&o](const char *name) -> std::optional<QStringList> {
            const QJsonValue list = o.value(QLatin1String(name));
            if (list.isUndefined())
                return std::nullopt;
            const QStringList codes = texts(list);
            if (!Settings::parseLanguageList(codes.join(QStringLiteral(", "))))
                throw damaged();
            return codes;
        };
        out.audioLanguages = languages("audioLanguages");
        out.subtitleLanguages = languages("subtitleLanguages");
    }
    if (const QJsonValue v = part("trackChoices"); !v.isUndefined()) {
        // "channel-42/audio" passes; "movie-42/audio" and "channel-4/2/audio" do not. The name
        // becomes part of a store key in merge, so its characters and length are bounded here.
        static const QRegularExpression member(
            QStringLiteral("^(channel|series)-[A-Za-z0-9_-]{1,40}/(audio|subtitle)$"));
        const QJsonObject o = need(v, QJsonValue::Object).toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString language = need(it.value(), QJsonValue::String).toString();
            if (!member.match(it.key()).hasMatch() || language.isEmpty() || language.size() > 8)
                throw damaged();
            out.trackChoices.insert(it.key(), language);
        }
    }
    return out;
}

// Reads, parses and begins the merge within the call; refusals come back as a failed future, so
// callers have one way to handle them.
QFuture<BackupReport> Backup::importFrom(const QString &fileName) const
{
    const QFileInfo info(fileName);
    // Spares reading a file known to be too large. A file that does not exist has size 0 here and
    // is refused when opening fails.
    if (info.size() > maximumBytes)
        return failSoon<BackupReport>(refused(QT_TRANSLATE_NOOP(
            "Backup", "The file is too large for a backup (over 50 MB). Nothing was restored.")));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failSoon<BackupReport>(refused(
            QT_TRANSLATE_NOOP("Backup", "The file could not be read. Nothing was restored.")));
    // Read one byte past the limit, so a file that grew since it was measured is still refused.
    const QByteArray text = file.read(maximumBytes + 1);
    // A file of exactly maximumBytes passes; the extra byte asked for above is what shows that
    // there is more.
    if (text.size() > maximumBytes)
        return failSoon<BackupReport>(refused(QT_TRANSLATE_NOOP(
            "Backup", "The file is too large for a backup (over 50 MB). Nothing was restored.")));
    try {
        // parse has returned before merge is entered, so a refusal from it leaves the services
        // untouched.
        return merge(parse(text));
    } catch (const TavixError &error) {
        return failSoon<BackupReport>(error);
    }
}

// Adds what is missing and keeps what the subscriber already has, except for settings, where the
// file's values replace the present ones. Each part is compared with the present state first, so
// that the report counts what is new and not what the file holds.
QFuture<BackupReport> Backup::merge(const BackupContents &in) const
{
    if (m_parts.subscriber.isEmpty())
        return failSoon<BackupReport>(
            StoreError(Errors::tr("Not signed in.")));
    BackupReport report;
    QList<QFuture<void>> writes;
    // The list holds futures without a value, so a future with one gets a continuation that drops
    // it. The lambda takes any number of arguments because a void future passes none.
    const auto waitFor = [&writes](const auto &future) {
        writes.append(andThen(future, [](const auto &...) {}));
    };

    QStringList newFavorites;
    // The second test drops repeats within the file: with "movie:2" already kept, a file listing
    // "live:1", "live:1" and "movie:2" adds and counts one.
    for (const QString &key : in.favorites)
        if (!m_parts.favorites->contains(key) && !newFavorites.contains(key))
            newFavorites.append(key);
    report.favorites = int(newFavorites.size());
    if (!newFavorites.isEmpty())
        waitFor(m_parts.favorites->addAll(newFavorites));

    for (size_t kind = 0; kind < in.layouts.size(); ++kind) {
        const ListLayout before = m_parts.layouts->layout(FavoriteKind(kind));
        // A trial merge, made just to see whether anything would change. The service gets the
        // file's layout and merges it itself, so the count is right as long as both follow the
        // same rules.
        ListLayout after = before;
        // An order the user has made stays whole; the file's order is used where there is none.
        // Hidden entries are joined instead: {a} here and {a, b} in the file give {a, b}.
        if (after.order.isEmpty())
            after.order = in.layouts[kind].order;
        after.hiddenCategories.unite(in.layouts[kind].hiddenCategories);
        after.hiddenItems.unite(in.layouts[kind].hiddenItems);
        if (after == before)
            continue;
        ++report.layouts;
        writes.append(m_parts.layouts->merge(FavoriteKind(kind), in.layouts[kind]));
    }

    const QStringList lockedNow = m_parts.lock->lockedKeys();
    QStringList newLocks;
    for (const QString &key : in.locks)
        if (!lockedNow.contains(key) && !newLocks.contains(key))
            newLocks.append(key);
    report.locks = int(newLocks.size());
    if (!newLocks.isEmpty())
        writes.append(m_parts.lock->addLocks(newLocks));

    // Both refuse a programme that is under way or over.
    for (const Reminder &r : in.reminders) {
        // Has to come before toggle, which is wanted here just to set a reminder, not to act on
        // one already set. It also makes a repeated entry count once.
        if (m_parts.reminders->isSet(r.streamId, r.start))
            continue;
        m_parts.reminders->toggle(r.streamId, r.channelName, r.title, r.start, r.stop);
        // Asked again because toggle may have refused the programme, which then must not be
        // counted.
        report.reminders += m_parts.reminders->isSet(r.streamId, r.start) ? 1 : 0;
    }
    for (const ScheduledRecording &r : in.recordings) {
        if (m_parts.recordings->isScheduled(r.streamId, r.start))
            continue;
        report.recordings +=
            m_parts.recordings->schedule(r.streamId, r.channelName, r.title, r.start, r.stop) ? 1
                                                                                              : 0;
    }

    // The setters hand back no future, so the result of merge does not wait for these values to be
    // stored.
    if (in.hasSettings) {
        Settings *settings = m_parts.settings;
        for (auto it = in.flags.begin(); it != in.flags.end(); ++it)
            settings->setFlag(settingsFlagRowOf(it.key()), it.value());
        if (in.language && *in.language != settings->language())
            settings->chooseLanguage(*in.language);
        // The returned refusal text is not needed, as parse has already put the list through the
        // same check.
        if (in.audioLanguages)
            settings->chooseAudioLanguages(Settings::languageListText(*in.audioLanguages));
        if (in.subtitleLanguages)
            settings->chooseSubtitleLanguages(Settings::languageListText(*in.subtitleLanguages));
        report.settings = true;
    }

    // The subscriber's own choice of tracks stays where one is made.
    const QString prefix = trackPrefix(m_parts.subscriber);
    // A copy, because the lambda below may run after merge has returned, when the contents passed
    // in by importFrom no longer exist.
    const QHash<QString, QString> choices = in.trackChoices;
    QFuture<int> tracks = andThen(PreferenceStore().readTextsUnder(prefix),
                                  [prefix, choices](const QHash<QString, QString> &kept) {
                                      QList<QFuture<void>> stored;
                                      for (auto it = choices.begin(); it != choices.end(); ++it)
                                          if (!kept.contains(it.key()))
                                              stored.append(PreferenceStore().writeText(
                                                  prefix + it.key(), it.value()));
                                      // Starts as the finished count and is wrapped once per
                                      // write, each step waiting for its write and then giving the
                                      // earlier future. With two writes the result is 2, but not
                                      // before both are done; with none it is 0 at once.
                                      QFuture<int> all = readyFuture(int(stored.size()));
                                      for (const QFuture<void> &one : stored)
                                          all = andThen(one, [all] { return all; });
                                      return all;
                                  });

    QFuture<int> places = m_parts.history->merge(in.history);
    QFuture<void> rest = readyFuture();
    // The writes are already under way; this ties them into one future that finishes after the
    // last of them. Each future is captured by value because the list ends with this call.
    for (const QFuture<void> &one : std::as_const(writes))
        rest = andThen(rest, [one] { return one; });
    // Waits for the writes, then the history, then the track choices, since the last two counts
    // are known just from their results. The report travels by value from step to step and is
    // handed over once both are filled in.
    return andThen(rest, [places, tracks, report]() mutable {
        return andThen(places, [tracks, report](int placesTaken) mutable {
            report.places = placesTaken;
            return andThen(tracks, [report](int tracksTaken) mutable {
                report.trackChoices = tracksTaken;
                return report;
            });
        });
    });
}

} // namespace tavix
