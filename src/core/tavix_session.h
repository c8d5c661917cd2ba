#pragma once

#include "core/tavix_credentials.h"
#include "core/panel_records.h"

#include <QMetaType>

#include <memory>

namespace tavix {

// What a successful login yields; shared by reference by the shell and every screen after it.
class TavixSession
{
public:
    TavixSession(TavixCredentials credentials, PanelValue userInfo)
        : m_credentials(std::move(credentials)), m_userInfo(std::move(userInfo))
    {
    }

    const TavixCredentials &credentials() const { return m_credentials; }
    const PanelValue &userInfo() const { return m_userInfo; }

    // The account name to show: the panel's "username" when it is text that is not blank,
    // exactly as sent; otherwise (absent, blank, or not text) the credentials' user name.
    QString displayName() const;

private:
    TavixCredentials m_credentials;
    PanelValue m_userInfo;
};

using TavixSessionPtr = std::shared_ptr<const TavixSession>;

} // namespace tavix

Q_DECLARE_METATYPE(tavix::TavixSessionPtr)
