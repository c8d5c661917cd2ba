#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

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

// The reminders of the subscriber logged in: one per channel and start time, kept in a small
// JSON file of that subscriber's own in the user's data folder, written whole beside it and
// renamed over it. A damaged file is set aside (damagedCopyName) and the subscriber starts with
// none. At a reminder's start it is due: due() is emitted, the desktop is sent a notification,
// and the reminder is dropped. A reminder whose programme has ended unseen (the program was
// closed, the machine slept through it) is dropped without a word.
class Reminders : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Kept by the area context")

public:
    // How late a timer may wake: the wall clock is read again at least this often, so a start
    // slept through is seen soon after the machine wakes (timers do not count the sleep).
    static constexpr int longestWaitMs = 30000;

    explicit Reminders(QObject *parent = nullptr);

    // "reminders" in the user's data folder for this application.
    static QString defaultFolder();
    // Where the files are (tests use a folder of their own); read again for the subscriber.
    void setFolder(const QString &folder);
    // Seconds since the epoch (tests set it), then the reminders are checked against it.
    void setClock(std::function<qint64()> clock);

    // The subscriber whose reminders these are (TavixCredentials::subscriberKey); empty when
    // logged out. Their kept reminders are read at once (a small file); those over by now are
    // dropped, and those begun are due on the next turn of the event loop.
    void setSubscriber(const QString &subscriberKey);
    const QString &subscriber() const { return m_subscriber; }

    Q_INVOKABLE bool isSet(const QString &streamId, qint64 start) const;
    // Sets the reminder, or removes it when one is set for that channel and start. A programme
    // that has already started gets none.
    Q_INVOKABLE void toggle(const QString &streamId, const QString &channelName,
                            const QString &title, qint64 start, qint64 stop);
    QList<Reminder> all() const { return m_reminders; }

    // Fires what is due by the clock now and sets the timer for the next start.
    void check();

    // The file of a subscriber's reminders.
    QString filePath(const QString &subscriberKey) const;
    // What the last read or write said went wrong (for the console), empty when nothing did.
    const QString &problem() const { return m_problem; }

    // The notification's texts: the programme's title as the summary, plain text by the
    // notification rules, and a body that may be read as markup, so the channel is escaped.
    static QString notificationBody(const QString &channelName);

signals:
    void changed();
    // A reminder's programme has started.
    void due(const tavix::Reminder &reminder);

private:
    void read();
    void write();
    void notifyDesktop(const Reminder &reminder) const;

    QString m_folder;
    QString m_subscriber;
    QList<Reminder> m_reminders; // by start
    std::function<qint64()> m_clock;
    QTimer m_next;
    QString m_problem;
};

} // namespace tavix

Q_DECLARE_METATYPE(tavix::Reminder)
