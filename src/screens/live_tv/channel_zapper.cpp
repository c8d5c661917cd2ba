/*
 * Walks a ring of channels for the full-window player. The entries of m_rows are indexes into the
 * shared list's records, and m_current is a position in m_rows, so a step moves the position and
 * current() looks the record up through both. A step also asks for a short guide that is lacking,
 * then signals that the on-air line is new. Guide signals refresh that same line while a guide is
 * set.
 */
#include "screens/live_tv/channel_zapper.h"

#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/on_air_guide.h"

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
    // The second remainder keeps a backward step in range: with 5 rows, position 0 and delta -1
    // give -1, then 4, the last row.
    m_current = ((m_current + delta) % n + n) % n;
    const PanelRecord channel = current();
    // A channel the whole guide does not know has its short guide asked for, for the banner.
    if (m_guides && m_guides->guideChannel(channel) < 0 && !m_guides->find(streamIdText(channel)))
        m_guides->want(std::vector<PanelRecord>{channel});
    emit onAirChanged();
    return Playable::liveChannel(m_credentials, channel);
}

void ChannelZapper::setGuides(OnAirGuide *guides)
{
    if (m_guides)
        disconnect(m_guides, nullptr, this, nullptr);
    m_guides = guides;
    if (!guides)
        return;
    connect(guides, &OnAirGuide::updated, this, [this](const QString &streamId) {
        // Short guides arrive for other channels too; those leave the shown line as it is.
        if (streamId == streamIdText(current()))
            emit onAirChanged();
    });
    connect(guides, &OnAirGuide::minuteTurned, this, &Zapper::onAirChanged);
    connect(guides, &OnAirGuide::fullGuideChanged, this, &Zapper::onAirChanged);
}

QString ChannelZapper::onAirLine() const
{
    if (!m_guides)
        return {};
    const OnAirGuide::OnAir onAir = m_guides->onAir(current());
    QStringList parts;
    if (onAir.now)
        parts.append(tr("Now: %1").arg(onAir.now->title));
    if (onAir.next)
        parts.append(tr("%1 next: %2")
                         .arg(QDateTime::fromSecsSinceEpoch(onAir.next->start).toString(tr("HH:mm")),
                              onAir.next->title));
    return parts.join(QStringLiteral("  ·  "));
}

int ChannelZapper::currentListIndex() const
{
    // A position outside m_rows gives -1, so current() returns a default record instead of reading
    // the list.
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
