#pragma once

#include "core/tavix_credentials.h"
#include "core/panel_records.h"

#include <QDateTime>
#include <QMetaType>
#include <QTimeZone>

#include <memory>

namespace tavix {

// What a successful login yields; shared by reference by the shell and every screen after it.
class TavixSession
{
public:
    TavixSession(TavixCredentials credentials, PanelValue userInfo, PanelValue serverInfo = {})
        : m_credentials(std::move(credentials)), m_userInfo(std::move(userInfo)),
          m_serverInfo(std::move(serverInfo)), m_panelZone(panelZoneOf(m_serverInfo)),
          m_receivedAt(QDateTime::currentSecsSinceEpoch())
    {
    }

    const TavixCredentials &credentials() const { return m_credentials; }
    const PanelValue &userInfo() const { return m_userInfo; }
    const PanelValue &serverInfo() const { return m_serverInfo; }
    // When the login answer came, by the local clock (Unix time): against the panel's
    // timestamp_now, how far the two clocks are apart.
    qint64 receivedAt() const { return m_receivedAt; }

    // The account name to show: the panel's "username" when it is text that is not blank,
    // exactly as sent; otherwise (absent, blank, or not text) the credentials' user name.
    QString displayName() const;

    // The zone of the panel's clock, in which guide times without an offset are written.
    const QTimeZone &panelZone() const { return m_panelZone; }
    // From the login answer's server_info: its "timezone" when we know that zone, else the
    // offset between "time_now" (the panel's wall clock) and "timestamp_now", else UTC.
    static QTimeZone panelZoneOf(const PanelValue &serverInfo);

private:
    TavixCredentials m_credentials;
    PanelValue m_userInfo;
    PanelValue m_serverInfo;
    QTimeZone m_panelZone;
    qint64 m_receivedAt;
};

using TavixSessionPtr = std::shared_ptr<const TavixSession>;

} // namespace tavix

Q_DECLARE_METATYPE(tavix::TavixSessionPtr)
