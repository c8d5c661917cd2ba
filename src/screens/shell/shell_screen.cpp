#include "screens/shell/shell_screen.h"

#include "services/app_settings.h"

namespace tavix {

ShellScreenState::ShellScreenState(QObject *parent)
    : QObject(parent), m_api(new XtreamApi(this)), m_context(new AreaContext(m_api, this))
{
    // The store is the truth: what a login finds there shows once read. A failed read keeps
    // what Settings holds.
    Settings::instance()->load();
    // A channel chosen in the one search previews in Live TV, which comes forward; films and
    // series open screens of their own over the shell.
    connect(m_context, &AreaContext::openAsked, this, [this](FavoriteKind kind) {
        if (kind == FavoriteKind::Live)
            setSelectedIndex(0);
    });
}

ShellScreenState::~ShellScreenState()
{
    m_api->close();
}

void ShellScreenState::setSession(const QVariant &session)
{
    m_session = session.value<TavixSessionPtr>();
    m_context->setSession(m_session);
    // The guide comes in the background: the kept one at once, a fresh one when it is stale.
    if (m_session)
        m_context->guide()->start(m_session);
    else
        m_context->guide()->stop();
    emit sessionChanged();
}

void ShellScreenState::setSelectedIndex(int index)
{
    if (index < 0 || index > 3 || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

} // namespace tavix
