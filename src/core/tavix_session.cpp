/*
 * Picks the account name to show; trimming serves only the blank test, so surrounding spaces
 * survive.
 */
#include "core/tavix_session.h"

namespace tavix {

QString TavixSession::displayName() const
{
    const PanelValue name = m_userInfo.member("username");
    if (name.isString()) {
        const QString text = name.textForm();
        if (!text.trimmed().isEmpty())
            return text;
    }
    return m_credentials.username();
}

} // namespace tavix
