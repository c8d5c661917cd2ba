#pragma once

#include "core/async.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace tavix {

// The key-value store that the whole program shares: an INI file in the user's configuration
// folder for this application (organisation and application name of the running program).
// Holds nothing itself; every call opens the file through QSettings, which keeps one parsed copy
// per process, so all instances see the same values.
//
// Every write reaches the disk before its future completes, or fails with StoreError; a failed
// write leaves the values as they were. Reading a value of another type than asked for is a
// StoreError too. An absent key reads as nothing.
class PreferenceStore
{
public:
    QFuture<std::optional<bool>> readBool(const QString &key) const;
    // The flags under keys, in their order, read together: one failed read fails them all.
    QFuture<QList<std::optional<bool>>> readBools(const QStringList &keys) const;
    QFuture<std::optional<QString>> readText(const QString &key) const;
    QFuture<std::optional<QStringList>> readTextList(const QString &key) const;

    // Every text stored under a key that begins with prefix, by the rest of its key.
    QFuture<QHash<QString, QString>> readTextsUnder(const QString &prefix) const;

    QFuture<void> writeBool(const QString &key, bool value) const;
    QFuture<void> writeText(const QString &key, const QString &value) const;
    QFuture<void> writeTextList(const QString &key, const QStringList &value) const;

    // Reads the list under key (an absent one as empty), writes back what change makes of it
    // and completes with that. Nothing else runs between the read and the write.
    QFuture<QStringList>
    updateTextList(const QString &key, const std::function<QStringList(QStringList)> &change) const;

    // Removing a key that is not stored succeeds without touching the disk.
    QFuture<void> remove(const QString &key) const;
    QFuture<void> removeAll() const;
    // Removes every entry but those under kept and those whose key begins with one of
    // keptPrefixes, in one write: read back after a failure or a kill, the file holds everything
    // it held before or the kept entries alone.
    QFuture<void> removeAllExcept(const QStringList &kept, const QStringList &keptPrefixes = {}) const;

    // The path of the file behind the store.
    static QString fileName();

    // Start-up of the host: makes INI the default format of QSettings and reports a file that
    // exists but cannot be read.
    static std::optional<QString> prepare();

    // Start-up of the host, before anything else opens the file (only the first to parse it
    // learns of a format error): when the file is damaged (binary data, not UTF-8, cut short,
    // not parsable, or a value of ours of the wrong kind), keeps a copy beside it as
    // "<file>.damaged-<date>-<time>" before anything is written over it, drops our values of
    // the wrong kind, and returns the one console line that says so. Everything else that can
    // be read stays in use.
    static std::optional<QString> keepDamagedCopy();

private:
    static QFuture<void> writeValue(const QString &key, const QVariant &value);
};

} // namespace tavix
