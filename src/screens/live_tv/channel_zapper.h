#pragma once

#include "core/tavix_session.h"
#include "screens/live_tv/live_tv_lists.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tavix {

// Steps through the channel list the user came from while a live channel plays full-window;
// handed to the player screen, which asks it for the previous or next channel.
class ChannelZapper : public QObject
{
    Q_OBJECT
    // Known to QML as the type of the player screen's zapper.
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Live TV preview")
public:
    ChannelZapper(TavixCredentials credentials, ChannelListPtr list, std::vector<int> rows,
                  int current, QObject *parent = nullptr);

    // The channel delta rows away (wrapping around): {title, address}, empty when the list is.
    Q_INVOKABLE QVariantMap step(int delta);
    // The channel that plays now.
    PanelRecord current() const;
    // Its index in the list, and the list.
    int currentListIndex() const;
    const ChannelListPtr &list() const { return m_list; }
    // How many channels it steps through.
    int count() const { return int(m_rows.size()); }

private:
    TavixCredentials m_credentials;
    ChannelListPtr m_list;
    std::vector<int> m_rows;
    int m_current;
};

} // namespace tavix
