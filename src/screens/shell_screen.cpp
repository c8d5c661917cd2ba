/*
 * Keeps the shell's session, chosen rail entry and language code, and turns that code into labels
 * on request. The constructor starts an asynchronous read of the stored language; its answer goes
 * to onLanguageChanged, whose signal tells listeners to read the labels again.
 */
#include "screens/shell_screen.h"

#include "services/app_settings.h"

namespace tavix {

ShellScreenState::ShellScreenState(QObject *parent) : QObject(parent), m_api(new XtreamApi(this))
{
    // The stored language arrives after the first drawing; until then the labels are English.
    // A failed read keeps English for the life of the shell.
    deliver(AppSettings().language(), this, [this](const QString &code) { onLanguageChanged(code); });
}

ShellScreenState::~ShellScreenState()
{
    // m_api is a child of this object, so it still exists here; QObject deletes it after this
    // body.
    m_api->close();
}

void ShellScreenState::setSession(const QVariant &session)
{
    // A variant holding an unrelated type yields a default-constructed value, which replaces the
    // earlier session.
    m_session = session.value<TavixSessionPtr>();
    emit sessionChanged();
}

void ShellScreenState::setSelectedIndex(int index)
{
    // The range 0 to 3 matches the four labels of railLabels, in their order.
    if (index < 0 || index > 3 || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void ShellScreenState::onLanguageChanged(const QString &code)
{
    if (code == m_language)
        return;
    m_language = code;
    emit languageChanged();
}

QStringList ShellScreenState::railLabels() const
{
    return {tavixText(m_language, QStringLiteral("live")),
            tavixText(m_language, QStringLiteral("movies")),
            tavixText(m_language, QStringLiteral("series")),
            tavixText(m_language, QStringLiteral("settings"))};
}

QString ShellScreenState::moviesTitle() const
{
    return tavixText(m_language, QStringLiteral("movies"));
}

QString ShellScreenState::seriesTitle() const
{
    return tavixText(m_language, QStringLiteral("series"));
}

QString ShellScreenState::settingsTitle() const
{
    return tavixText(m_language, QStringLiteral("settings"));
}

} // namespace tavix
