#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// A programme to be recorded from its channel. Times are seconds since the epoch (UTC).
struct ScheduledRecording
{
    QString streamId;    // the live channel it is on
    QString channelName; // as the panel names it
    QString title;
    qint64 start = 0;
    qint64 stop = 0;

    bool operator==(const ScheduledRecording &other) const = default;
};

// The recordings the subscriber logged in has scheduled, one per channel and start, kept in the
// preference store under the subscriber's key so that they outlast a restart and another login
// on the machine sees none of them. While the program runs, due() tells when one starts (at
// once for one whose programme is already on); it leaves the list then. Ones whose programme
// has ended are dropped when read.
class RecordingSchedule : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Kept by the area context")

public:
    explicit RecordingSchedule(QObject *parent = nullptr);

    // The subscriber whose schedule this is (TavixCredentials::subscriberKey); empty when
    // logged out. Reads the kept schedule; ones scheduled meanwhile are kept with it.
    void setSubscriber(const QString &subscriberKey);
    const QString &subscriber() const { return m_subscriber; }
    // Read from the store since the last setSubscriber.
    bool isLoaded() const { return m_loaded; }

    // False for a programme that has ended, has no channel or no length, or without a
    // subscriber; true when it is scheduled (or was already).
    Q_INVOKABLE bool schedule(const QString &streamId, const QString &channelName,
                              const QString &title, qint64 start, qint64 stop);
    Q_INVOKABLE bool isScheduled(const QString &streamId, qint64 start) const;
    Q_INVOKABLE void cancel(const QString &streamId, qint64 start);
    QList<ScheduledRecording> all() const { return m_items; }

    static QString storeKey(const QString &subscriberKey)
    {
        return QStringLiteral("tavix.scheduledRecordings.") + subscriberKey;
    }

signals:
    void changed();
    void loaded();
    // A scheduled programme has started (or was on when read).
    void due(const tavix::ScheduledRecording &recording);

private:
    void save();
    void arm();
    void fireDue();

    QString m_subscriber;
    QList<ScheduledRecording> m_items;
    bool m_loaded = false;
    int m_generation = 0;
    QTimer m_timer;
};

} // namespace tavix
