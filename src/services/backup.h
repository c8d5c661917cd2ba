#pragma once

#include "core/async.h"
#include "services/list_layouts.h"
#include "services/playback_history.h"
#include "services/recording_schedule.h"
#include "services/reminders.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace tavix {

class Favorites;
class ParentalLock;
class Settings;

// What a backup file holds, read and checked in full: nothing of it is taken before all of it
// has been found sound.
struct BackupContents
{
    QStringList favorites;
    std::array<ListLayout, 3> layouts;
    QStringList locks;
    QList<Reminder> reminders;
    QList<ScheduledRecording> recordings;
    QList<PlaybackPosition> history;
    // Switches by flag name; those this build does not know are left out.
    QHash<QString, bool> flags;
    std::optional<QString> language;
    std::optional<QStringList> audioLanguages;
    std::optional<QStringList> subtitleLanguages;
    // "channel-<id>/audio" and the like (see TrackChoices) to the language code.
    QHash<QString, QString> trackChoices;
    bool hasSettings = false;
};

// How much an import took, for the message that says so.
struct BackupReport
{
    int favorites = 0;
    int layouts = 0; // kinds of list whose layout changed
    int locks = 0;
    int reminders = 0;
    int recordings = 0;
    int places = 0;
    int trackChoices = 0;
    bool settings = false;

    // "Restored 12 favourites, 3 reminders, 40 places in films and episodes, settings", in the
    // language in force; "Nothing new to restore" when nothing was taken.
    QString text() const;
};

// Writes what the subscriber logged in made to one JSON file, and merges such a file into what
// the subscriber logged in has. The file holds no password, no PIN or its hash and no stream
// address: only keys of the panel's ids, names and times. The parts are read and changed
// through their own services, which must outlive the calls made; the history is read and
// written for the subscriber it is set to.
class Backup
{
public:
    static inline const QString formatName = QStringLiteral("tavix-backup");
    static constexpr int version = 1;
    static constexpr qint64 maximumBytes = 50LL * 1024 * 1024;

    struct Parts
    {
        QString subscriber;
        Favorites *favorites = nullptr;
        ListLayouts *layouts = nullptr;
        ParentalLock *lock = nullptr;
        Reminders *reminders = nullptr;
        RecordingSchedule *recordings = nullptr;
        PlaybackHistory *history = nullptr;
        Settings *settings = nullptr;
    };

    explicit Backup(Parts parts) : m_parts(std::move(parts)) {}

    // The whole file's text.
    QFuture<QByteArray> document() const;
    // Writes document() to fileName through a temporary file beside it, renamed over it.
    QFuture<void> exportTo(const QString &fileName) const;

    // The contents of a file's text; fails with FormatError (saying why) for text that is not
    // JSON, not a backup, of a newer version or with a value of the wrong kind.
    static BackupContents parse(const QByteArray &text);
    // Reads and checks fileName whole, then merges it; a file refused changes nothing.
    QFuture<BackupReport> importFrom(const QString &fileName) const;
    // Merges contents into the subscriber's own (see the Settings screen's Restore row).
    QFuture<BackupReport> merge(const BackupContents &contents) const;

private:
    Parts m_parts;
};

} // namespace tavix
