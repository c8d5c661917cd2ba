#pragma once

#include "services/xtream_api.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The login form's state: restores a remembered login into the fields, sends one login at a
// time through its own panel client, remembers the login when asked to, and hands the session
// to the shell, which replaces this screen.
class LoginScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool remember READ remember WRITE setRemember NOTIFY rememberChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool obscurePassword READ obscurePassword NOTIFY obscurePasswordChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    // A login the panel accepted but that could not be remembered; %1 is the store's failure.
    static Wording notRememberedText()
    {
        return {staticMetaObject.className(),
                QT_TR_NOOP("Login accepted, but the password was not remembered. %1 Switch off "
                           "\"Zapamti prijavu\" to continue.")};
    }

    explicit LoginScreenState(QObject *parent = nullptr);
    ~LoginScreenState() override;

    const QString &username() const { return m_username; }
    void setUsername(const QString &text);
    const QString &password() const { return m_password; }
    void setPassword(const QString &text);
    bool remember() const { return m_remember; }
    void setRemember(bool on);
    bool busy() const { return m_busy; }
    bool obscurePassword() const { return m_obscurePassword; }
    // In the language in force, also for a failure shown before it was chosen.
    QString error() const { return m_error.toString(); }

    XtreamApi *api() const { return m_api; }

    Q_INVOKABLE void login();
    // The eye button: shows or hides the password; inert while a login is outstanding.
    Q_INVOKABLE void toggleObscurePassword();
    // Reads the remembered login into the fields; runs once when the screen is created.
    void restore();

    void classBegin() override {}
    void componentComplete() override { restore(); }

signals:
    void usernameChanged();
    void passwordChanged();
    void rememberChanged();
    void busyChanged();
    void obscurePasswordChanged();
    void errorChanged();

private:
    void setBusy(bool on);
    void setError(const Wording &text);
    void succeed(const TavixSessionPtr &session);

    XtreamApi *m_api;
    QString m_username;
    QString m_password;
    bool m_remember = true;
    bool m_busy = false;
    bool m_obscurePassword = true;
    Wording m_error;
};

} // namespace tavix
