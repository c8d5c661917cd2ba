/*
 * Keeps a queue of due reminders and offers the front one to the window. Reminders::due appends to
 * it, and watch() and dismiss() take from its front, which brings up the next. A change of context
 * or subscriber empties it.
 */
#include "screens/shell/reminder_offer.h"

namespace tavix {

ReminderOffer::ReminderOffer(QObject *parent) : QObject(parent) {}

void ReminderOffer::setContext(AreaContext *context)
{
    if (m_context == context)
        return;
    if (m_context)
        disconnect(m_context->reminders(), nullptr, this, nullptr);
    m_context = context;
    m_waiting.clear();
    if (context) {
        // The subscriber is checked before the append, so a change of login clears the old queue
        // and not the new reminder. A reminder that joins behind another changes nothing shown,
        // hence the signal at size 1 only.
        connect(context->reminders(), &Reminders::due, this, [this](const Reminder &reminder) {
            followSubscriber();
            m_waiting.append(reminder);
            if (m_waiting.size() == 1)
                emit offerChanged();
        });
        connect(context, &AreaContext::sessionChanged, this, &ReminderOffer::followSubscriber);
        m_subscriber = context->reminders()->subscriber();
    }
    emit contextChanged();
    emit offerChanged();
}

void ReminderOffer::followSubscriber()
{
    // Another login's reminders are none of the next one's business.
    const QString subscriber = m_context ? m_context->reminders()->subscriber() : QString();
    // The new subscriber is stored in either case; the queue is emptied only on a change, and the
    // signal goes out only if something was waiting.
    if (std::exchange(m_subscriber, subscriber) != subscriber &&
        !std::exchange(m_waiting, {}).isEmpty())
        emit offerChanged();
}

QString ReminderOffer::text() const
{
    if (m_waiting.isEmpty())
        return {};
    const Reminder &r = m_waiting.front();
    // Both values go into one arg() call, so a "%2" inside a title stays as it is.
    return tr("%1 starts now on %2").arg(r.title, r.channelName);
}

PanelRecord ReminderOffer::channelOf(const LoadedList &channels, const QString &streamId)
{
    if (!channels.records)
        return {};
    for (const PanelRecord &channel : *channels.records)
        if (channel.member("stream_id").textForm() == streamId)
            return channel;
    return {};
}

void ReminderOffer::watch()
{
    if (m_waiting.isEmpty())
        return;
    // Taken out as a copy before the signal, so listeners already see the next reminder.
    const Reminder r = m_waiting.takeFirst();
    emit offerChanged();
    if (!m_context)
        return;
    const PanelRecord channel = channelOf(m_context->loaded(FavoriteKind::Live), r.streamId);
    if (!channel.isMissing())
        m_context->open(FavoriteKind::Live, channel);
}

void ReminderOffer::dismiss()
{
    if (m_waiting.isEmpty())
        return;
    m_waiting.removeFirst();
    emit offerChanged();
}

} // namespace tavix
