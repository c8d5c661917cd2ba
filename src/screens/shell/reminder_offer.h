#pragma once

#include "screens/common/area_context.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The window's own word that a reminded programme starts: "<title> starts now on <channel>",
// with Watch (the channel opens as the Live TV list opens it) and Dismiss. Reminders due while
// one is offered wait behind it, in order.
class ReminderOffer : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY offerChanged)
    Q_PROPERTY(QString text READ text NOTIFY offerChanged)

public:
    explicit ReminderOffer(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);

    bool shown() const { return !m_waiting.isEmpty(); }
    QString text() const;
    const QList<Reminder> &waiting() const { return m_waiting; }

    // Opens the channel of the reminder offered, found among the channels Live TV has loaded by
    // its stream_id; the offer goes either way.
    Q_INVOKABLE void watch();
    Q_INVOKABLE void dismiss();

    // The channel record of streamId in the list loaded; missing when it is not there.
    static PanelRecord channelOf(const LoadedList &channels, const QString &streamId);

signals:
    void contextChanged();
    void offerChanged();

private:
    void followSubscriber();

    QPointer<AreaContext> m_context;
    QString m_subscriber;
    QList<Reminder> m_waiting;
};

} // namespace tavix
