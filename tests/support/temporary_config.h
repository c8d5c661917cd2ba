#pragma once

#include "services/preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace tavix::test {

// Points the preference store at a fresh temporary configuration folder for the life of this
// object (as the host does, the organisation is "tavix" and the application "tavix-player").
class TemporaryConfig
{
public:
    TemporaryConfig()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("tavix"));
        QCoreApplication::setApplicationName(QStringLiteral("tavix-player"));
        useFolder(m_root.filePath(QStringLiteral("config")));
    }

    ~TemporaryConfig() { repair(); }

    // Points the desktop's configuration, data and cache folders (XDG) into this object's
    // temporary folder too, so filesContaining also covers what the program keeps there.
    void coverDesktopFolders() const
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, QFile::encodeName(m_root.filePath(QString::fromLatin1(name))));
    }

    QString folder() const { return m_folder; }
    QString file() const { return PreferenceStore::fileName(); }

    // Replaces the store's file with raw INI text, as another program (or an older version)
    // might have left it.
    void writeRaw(const QByteArray &ini) const
    {
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile out(file());
        if (!out.open(QIODevice::WriteOnly) || out.write(ini) != ini.size())
            qFatal("cannot write the test configuration");
    }

    // A later run of the program: the same file, read again from disk. QSettings keeps one parsed
    // copy per file and process, so the file moves to a folder this process has not read yet.
    void startLaterRun()
    {
        const QString before = file();
        useFolder(m_root.filePath(QStringLiteral("run%1").arg(++m_runs)));
        QDir().mkpath(QFileInfo(file()).absolutePath());
        if (QFile::exists(before) && !QFile::copy(before, file()))
            qFatal("cannot copy the test configuration");
    }

    // The configuration folder runs through a regular file, so it can be neither found nor made.
    void makeUnreachable()
    {
        const QString blocker = m_root.filePath(QStringLiteral("blocker"));
        QFile f(blocker);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot create the blocking file");
        m_reachable = m_folder;
        useFolder(blocker + QStringLiteral("/config"));
    }

    // Takes write permission from the store's folder and file. Returns false where permissions
    // do not bind (the superuser), so the caller can skip.
    bool makeReadOnly()
    {
        const QString dir = QFileInfo(file()).absolutePath();
        QDir().mkpath(dir);
        m_readOnly = {file(), dir};
        QFile::setPermissions(file(), QFile::ReadOwner);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(dir + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return false;
        }
        return true;
    }

    // Undoes makeUnreachable and makeReadOnly.
    void repair()
    {
        for (const QString &path : std::as_const(m_readOnly))
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_readOnly.clear();
        if (!m_reachable.isEmpty())
            useFolder(std::exchange(m_reachable, QString()));
    }

    // Every file under the folder (and the desktop folders once covered).
    QStringList files() const
    {
        QStringList all;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        return all;
    }

    // Every file under the folder whose bytes contain text.
    QStringList filesContaining(const QString &text) const
    {
        QStringList found;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8()))
                found << it.filePath();
        }
        return found;
    }

private:
    void useFolder(const QString &folder)
    {
        m_folder = folder;
        // Both formats: QtKeychain's plain-text fallback file uses the native one.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    }

    QTemporaryDir m_root;
    QString m_folder;
    QString m_reachable;
    QStringList m_readOnly;
    int m_runs = 0;
};

} // namespace tavix::test
