/*
 * Shows the playable files of the recordings folder and plays, deletes or reveals the one at a
 * given row. The work meets in refresh(): the finished component, a changed folder setting, a
 * change on disk and a deletion each lead there. It renews the folder watch, scans on a worker
 * thread and hands the list to the model. Rows are positions in the model's present list, so a row
 * may mean another file once a newer scan has arrived.
 */
#include "screens/recordings/recordings_screen.h"

#include "player/recorder.h"
#include "services/app_settings.h"
#include "services/recordings_folder.h"
#include "ui/time_text.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace tavix {

QList<RecordingFile> scanRecordings(const QString &folder)
{
    QList<RecordingFile> out;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return out;
    static const QStringList kinds{QStringLiteral("ts"), QStringLiteral("mkv"),
                                   QStringLiteral("mp4")};
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : entries) {
        const QString name = file.fileName();
        // suffix() is the text after the last dot, lowered here so that "News.TS" counts as "ts".
        if (name.startsWith(u'.') || name.endsWith(QStringLiteral(".part"), Qt::CaseInsensitive) ||
            !kinds.contains(file.suffix().toLower()))
            continue;
        out.append({file.absoluteFilePath(), name, file.size(), file.lastModified(),
                    Recorder::keptLength(file.absoluteFilePath())});
    }
    std::sort(out.begin(), out.end(), [](const RecordingFile &a, const RecordingFile &b) {
        // Files with the same time go by name, so an unchanged folder gives an equal list, which
        // setFiles() relies on to skip the reset.
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
    return out;
}

bool deleteRecording(const QString &path)
{
    // A file that was already gone counts as deleted. The sidecar goes only after the file, so a
    // file that stays keeps its length.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        return false;
    QFile::remove(Recorder::sidecarOf(path));
    return true;
}

QVariant RecordingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return {};
    const RecordingFile &file = m_files.at(index.row());
    switch (role) {
    case NameRole:
        return file.name;
    case SizeRole:
        return QLocale().formattedDataSize(file.size, 1, QLocale::DataSizeTraditionalFormat);
    case DateRole:
        return QLocale().toString(file.modified, QLocale::ShortFormat);
    case LengthRole:
        // Zero is a known length and is shown; only a negative one, such as the default -1, gives
        // an empty text.
        return file.length >= 0 ? TimeText::clock(file.length) : QString();
    }
    return {};
}

QHash<int, QByteArray> RecordingsModel::roleNames() const
{
    return {{NameRole, "name"}, {SizeRole, "size"}, {DateRole, "date"}, {LengthRole, "length"}};
}

void RecordingsModel::setFiles(QList<RecordingFile> files)
{
    // A reset makes views rebuild their rows, so a rescan that found nothing new leaves the model
    // alone.
    if (files == m_files)
        return;
    beginResetModel();
    m_files = std::move(files);
    endResetModel();
    emit countChanged();
}

RecordingsScreenState::RecordingsScreenState(QObject *parent) : QObject(parent)
{
    connect(Settings::instance(), &Settings::recordingsFolderChanged, this, [this] {
        emit folderChanged();
        refresh();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &RecordingsScreenState::refresh);
}

void RecordingsScreenState::setContext(AreaContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    emit contextChanged();
}

QString RecordingsScreenState::folder() const
{
    return recordingsFolder();
}

void RecordingsScreenState::componentComplete()
{
    m_complete = true;
    refresh();
}

void RecordingsScreenState::watch()
{
    // removePaths() warns when given an empty list.
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    // A folder that does not exist yet is not watched, so its creation is noticed only by a later
    // refresh().
    if (QFileInfo(folder()).isDir())
        m_watcher.addPath(folder());
}

void RecordingsScreenState::refresh()
{
    if (!m_complete)
        return;
    // Watching starts before the scan, so a file that appears while the scan runs brings another
    // refresh().
    watch();
    // Numbers each scan so that only the latest counts: if scan 1 returns after scan 2 was
    // started, 1 differs from 2, its list is dropped and loading stays true until scan 2 delivers.
    const int generation = ++m_generation;
    if (!std::exchange(m_loading, true))
        emit loadingChanged();
    deliver(QtConcurrent::run(scanRecordings, folder()), this,
            [this, generation](const QList<RecordingFile> &files) {
                if (generation != m_generation)
                    return;
                m_model.setFiles(files);
                m_loading = false;
                emit loadingChanged();
                emit refreshed();
            });
}

void RecordingsScreenState::play(int row)
{
    if (row < 0 || row >= m_model.rowCount() || !m_context)
        return;
    const RecordingFile &file = m_model.files().at(row);
    // The title loses only the last suffix: "News.Late.ts" becomes "News.Late".
    m_context->opener()->open(
        Playable{QFileInfo(file.name).completeBaseName(), QUrl::fromLocalFile(file.path), false,
                 {}, {}, {}});
}

QString RecordingsScreenState::nameAt(int row) const
{
    return row >= 0 && row < m_model.files().size() ? m_model.files().at(row).name : QString();
}

bool RecordingsScreenState::remove(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return false;
    const bool removed = deleteRecording(m_model.files().at(row).path);
    // Runs after a failed deletion too, so the list again matches the disk. The row itself leaves
    // the model only when the scan delivers.
    refresh();
    return removed;
}

void RecordingsScreenState::showInFolder(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    const QString path = m_model.files().at(row).path;
    const QUrl folderUrl = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Without a file manager on the bus, the folder opens as the desktop opens folders.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [folderUrl](QDBusPendingCallWatcher *w) {
        // No reply within 5000 ms is an error as well.
        if (w->isError())
            QDesktopServices::openUrl(folderUrl);
        // The watcher is still emitting finished here, so it is deleted later from the event loop.
        w->deleteLater();
    });
}

} // namespace tavix
