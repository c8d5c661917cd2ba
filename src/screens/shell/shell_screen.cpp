#include "screens/shell/shell_screen.h"

#include "services/app_settings.h"
#include "services/texts.h"

namespace tavix {

ShellScreenState::ShellScreenState(QObject *parent)
    : QObject(parent), m_api(new XtreamApi(this)), m_context(new AreaContext(m_api, this))
{
    // Every shell starts in English; the stored language arrives after the first drawing.
    // A failed read keeps English for the life of the shell.
    Texts::instance()->setCode(AppSettings::defaultLanguage);
    deliver(AppSettings().language(), this, [this](const QString &code) { onLanguageChanged(code); });
}

ShellScreenState::~ShellScreenState()
{
    m_api->close();
}

void ShellScreenState::setSession(const QVariant &session)
{
    m_session = session.value<TavixSessionPtr>();
    m_context->setSession(m_session);
    emit sessionChanged();
}

void ShellScreenState::setSelectedIndex(int index)
{
    if (index < 0 || index > 3 || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void ShellScreenState::onLanguageChanged(const QString &code)
{
    Texts::instance()->setCode(code);
}

} // namespace tavix
