#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// A programme the subscriber wants to be told of when it starts. Times are seconds since the
// epoch (UTC).
struct Reminder
{
    QString streamId;    // the live channel it is on
    QString channelName; // as the panel names it, shown as plain text
    QString title;
    qint64 start = 0;
    qint64 stop = 0;

    bool operator==(const Reminder &other) const = default;
};

// The reminders of the subscriber logged in: one per channel and start time.
class Reminders : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Kept by the area context")

public:
    explicit Reminders(QObject *parent = nullptr);

    // The subscriber whose reminders these are (TavixCredentials::subscriberKey); empty when
    // logged out.
    void setSubscriber(const QString &subscriberKey);
    const QString &subscriber() const { return m_subscriber; }

    Q_INVOKABLE bool isSet(const QString &streamId, qint64 start) const;
    // Sets the reminder, or removes it when one is set for that channel and start.
    Q_INVOKABLE void toggle(const QString &streamId, const QString &channelName,
                            const QString &title, qint64 start, qint64 stop);
    QList<Reminder> all() const { return m_reminders; }

signals:
    void changed();
    // A reminder's programme has started.
    void due(const tavix::Reminder &reminder);

private:
    QString m_subscriber;
    QList<Reminder> m_reminders;
};

} // namespace tavix
