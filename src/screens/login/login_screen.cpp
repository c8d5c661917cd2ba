#include "screens/login/login_screen.h"

#include "player/media_engine.h"
#include "services/credential_store.h"
#include "services/translation.h"
#include "ui/navigator.h"

namespace tavix {

LoginScreenState::LoginScreenState(QObject *parent) : QObject(parent), m_api(new XtreamApi(this))
{
    connect(Translation::instance(), &Translation::changed, this, [this] {
        if (!m_error.isEmpty())
            emit errorChanged();
    });
}

LoginScreenState::~LoginScreenState()
{
    m_api->close();
}

void LoginScreenState::setUsername(const QString &text)
{
    if (m_username == text)
        return;
    m_username = text;
    emit usernameChanged();
}

void LoginScreenState::setPassword(const QString &text)
{
    if (m_password == text)
        return;
    m_password = text;
    emit passwordChanged();
}

void LoginScreenState::setRemember(bool on)
{
    if (m_busy || m_remember == on)
        return;
    m_remember = on;
    emit rememberChanged();
}

void LoginScreenState::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    emit busyChanged();
}

void LoginScreenState::setError(const Wording &text)
{
    const QString before = error();
    m_error = text;
    if (error() != before)
        emit errorChanged();
}

void LoginScreenState::toggleObscurePassword()
{
    if (m_busy)
        return;
    m_obscurePassword = !m_obscurePassword;
    emit obscurePasswordChanged();
}

void LoginScreenState::restore()
{
    // A failed read counts as no remembered login: the fields stay as they are.
    deliver(CredentialStore().read(), this, [this](const std::optional<TavixCredentials> &stored) {
        if (!stored)
            return;
        setUsername(stored->username());
        setPassword(stored->password());
    });
}

void LoginScreenState::login()
{
    if (m_busy)
        return;
    const QString username = m_username.trimmed();
    const QString password = m_password;
    if (username.isEmpty() || password.isEmpty()) {
        setError({staticMetaObject.className(), QT_TR_NOOP("Unesi username i password.")});
        return;
    }
    setBusy(true);
    setError({});
    // The shell's first player needs libmpv: opened while the panel answers, it no longer holds
    // up the window when the shell is built.
    MediaEngine::prepare();

    const TavixCredentials credentials(username, password);
    const bool remember = m_remember;
    auto fail = [this](const TavixError &e) {
        setError(e.wording());
        setBusy(false);
    };
    deliver(
        m_api->login(credentials), this,
        [this, remember, credentials](const TavixSessionPtr &session) {
            if (!remember) {
                succeed(session);
                return;
            }
            // The panel accepted the login; only remembering it failed. The text says so and
            // how to go on, since pressing again with the switch on fails the same way.
            deliver(
                CredentialStore().save(credentials), this, [this, session] { succeed(session); },
                [this](const TavixError &e) {
                    setError(notRememberedText().arg(e.wording()));
                    setBusy(false);
                });
        },
        fail);
}

void LoginScreenState::succeed(const TavixSessionPtr &session)
{
    setBusy(false);
    Navigator::instance()->replaceTop(QStringLiteral("ShellScreen"),
                                      {{QStringLiteral("session"), QVariant::fromValue(session)}});
}

} // namespace tavix
