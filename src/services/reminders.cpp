#include "services/reminders.h"

namespace tavix {

Reminders::Reminders(QObject *parent) : QObject(parent) {}

void Reminders::setSubscriber(const QString &subscriberKey)
{
    if (m_subscriber == subscriberKey)
        return;
    m_subscriber = subscriberKey;
    m_reminders.clear();
    emit changed();
}

bool Reminders::isSet(const QString &streamId, qint64 start) const
{
    for (const Reminder &r : m_reminders)
        if (r.streamId == streamId && r.start == start)
            return true;
    return false;
}

void Reminders::toggle(const QString &streamId, const QString &channelName, const QString &title,
                       qint64 start, qint64 stop)
{
    for (qsizetype i = 0; i < m_reminders.size(); ++i) {
        if (m_reminders[i].streamId == streamId && m_reminders[i].start == start) {
            m_reminders.removeAt(i);
            emit changed();
            return;
        }
    }
    m_reminders.append({streamId, channelName, title, start, stop});
    emit changed();
}

} // namespace tavix
