#pragma once

#include "core/tavix_session.h"
#include "screens/common/zapper.h"
#include "screens/live_tv/live_tv_lists.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace tavix {

class OnAirGuide;

// Steps through the channel list the user came from while a live channel plays full-window;
// handed to the player screen, which asks it for the previous or next channel.
class ChannelZapper : public Zapper
{
    Q_OBJECT
public:
    // Start over for a channel, as the live guide finds it.
    using StartOver = std::function<std::optional<Playable>(const PanelRecord &channel)>;

    ChannelZapper(TavixCredentials credentials, ChannelListPtr list, std::vector<int> rows,
                  int current, QObject *parent = nullptr);

    Playable step(int delta) override;
    PanelRecord current() const override;
    int count() const override { return int(m_rows.size()); }
    std::optional<Playable> startOver() const override;
    void setStartOver(StartOver lookup) { m_startOver = std::move(lookup); }
    // From the whole guide where it knows the channel, else its short guide (asked for on a step
    // when not known yet).
    QString onAirLine() const override;
    // Where what is on air comes from; followed while it lives.
    void setGuides(OnAirGuide *guides);
    // The current channel's index in the list, and the list.
    int currentListIndex() const;
    const ChannelListPtr &list() const { return m_list; }

private:
    TavixCredentials m_credentials;
    ChannelListPtr m_list;
    std::vector<int> m_rows;
    int m_current;
    StartOver m_startOver;
    QPointer<OnAirGuide> m_guides;
};

} // namespace tavix
