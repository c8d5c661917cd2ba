#pragma once

#include "screens/common/area_context.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// A file of the recordings folder: a recording or a finished download.
struct RecordingFile
{
    QString path;
    QString name;
    qint64 size = 0;
    QDateTime modified;
    double length = -1; // seconds, from the recording's sidecar; -1 when unknown

    bool operator==(const RecordingFile &) const = default;
};

// The files of folder that play: .ts, .mkv and .mp4, newest first. Unfinished downloads
// (".part") and hidden files are left out; a missing folder has none. Reads the disk: run it off
// the window's thread.
QList<RecordingFile> scanRecordings(const QString &folder);
// Deletes the file and its sidecar; false when the file stays.
bool deleteRecording(const QString &path);

class RecordingsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by RecordingsScreenState")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Roles { NameRole = Qt::UserRole + 1, SizeRole, DateRole, LengthRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_files.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setFiles(QList<RecordingFile> files);
    const QList<RecordingFile> &files() const { return m_files; }

signals:
    void countChanged();

private:
    QList<RecordingFile> m_files;
};

// The Recordings area: what the recordings folder holds, to play, delete or show in the desktop's
// file manager. Reads the folder again when it changes on disk or in Settings.
class RecordingsScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(tavix::RecordingsModel *recordings READ recordings CONSTANT)
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit RecordingsScreenState(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);
    RecordingsModel *recordings() { return &m_model; }
    QString folder() const;
    bool loading() const { return m_loading; }

    Q_INVOKABLE void refresh();
    // Plays the file in the player screen, straight from the disk.
    Q_INVOKABLE void play(int row);
    Q_INVOKABLE QString nameAt(int row) const;
    Q_INVOKABLE bool remove(int row);
    // Shows the file selected in the desktop's file manager, or opens its folder.
    Q_INVOKABLE void showInFolder(int row);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void contextChanged();
    void folderChanged();
    void loadingChanged();
    // A read has come back (tests wait for it).
    void refreshed();

private:
    void watch();

    QPointer<AreaContext> m_context;
    RecordingsModel m_model;
    QFileSystemWatcher m_watcher;
    bool m_loading = false;
    bool m_complete = false;
    int m_generation = 0;
};

} // namespace tavix
