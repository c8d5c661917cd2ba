/*
 * Keeps a position in a fixed set of row numbers: step() moves it round the ring, and current()
 * follows it through the row to a record in the channel list, giving an empty record when the
 * position has no row.
 */
#include "screens/live_tv/channel_zapper.h"

#include "screens/player/playable.h"

namespace tavix {

ChannelZapper::ChannelZapper(TavixCredentials credentials, ChannelListPtr list,
                             std::vector<int> rows, int current, QObject *parent)
    : QObject(parent), m_credentials(std::move(credentials)), m_list(std::move(list)),
      m_rows(std::move(rows)), m_current(current)
{
}

QVariantMap ChannelZapper::step(int delta)
{
    const int n = int(m_rows.size());
    if (n == 0)
        return {};
    // The second remainder lifts a negative one: with 5 rows, position 0 and delta -1 give -1,
    // then 4.
    m_current = ((m_current + delta) % n + n) % n;
    const Playable playable = Playable::liveChannel(m_credentials, current());
    return {{QStringLiteral("title"), playable.title}, {QStringLiteral("address"), playable.address}};
}

int ChannelZapper::currentListIndex() const
{
    return m_current < 0 || size_t(m_current) >= m_rows.size() ? -1 : m_rows[size_t(m_current)];
}

PanelRecord ChannelZapper::current() const
{
    const int index = currentListIndex();
    return index < 0 ? PanelRecord() : m_list->records[size_t(index)];
}

} // namespace tavix
