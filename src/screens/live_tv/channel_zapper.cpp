#include "screens/live_tv/channel_zapper.h"

namespace tavix {

ChannelZapper::ChannelZapper(TavixCredentials credentials, ChannelListPtr list,
                             std::vector<int> rows, int current, QObject *parent)
    : Zapper(parent), m_credentials(std::move(credentials)), m_list(std::move(list)),
      m_rows(std::move(rows)), m_current(current)
{
}

Playable ChannelZapper::step(int delta)
{
    const int n = int(m_rows.size());
    if (n == 0)
        return {};
    m_current = ((m_current + delta) % n + n) % n;
    return Playable::liveChannel(m_credentials, current());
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

std::optional<Playable> ChannelZapper::startOver() const
{
    const PanelRecord channel = current();
    if (channel.isMissing() || !m_startOver)
        return std::nullopt;
    return m_startOver(channel);
}

} // namespace tavix
