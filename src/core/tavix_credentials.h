#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace tavix {

// The panel's base address: the one fixed when the program is built, unless pointed elsewhere.
QString panelBaseUrl();
// Points the process at another panel: tests use a stand-in on loopback, and the host of a test
// build honours --panel-port with it. Empty restores the built-in address.
void setPanelBaseUrl(const QString &baseUrl);

// User name and password of a subscription: the only place where panel addresses are formed.
class TavixCredentials
{
public:
    using Parameters = QList<QPair<QString, QString>>;

    TavixCredentials() = default;
    TavixCredentials(QString username, QString password, QString baseUrl = panelBaseUrl())
        : m_username(std::move(username)), m_password(std::move(password)),
          m_baseUrl(std::move(baseUrl))
    {
    }

    const QString &username() const { return m_username; }
    const QString &password() const { return m_password; }
    const QString &baseUrl() const { return m_baseUrl; }

    // Tells subscribers apart (panel address and user name, hashed; never the password): what a
    // user makes is kept under it. 32 hex digits, safe in file names and settings keys.
    QString subscriberKey() const;

    QUrl apiUri(const Parameters &parameters = {}) const;
    // The panel's whole programme guide (XMLTV), with the same query as the API's.
    QUrl guideUri() const;
    QUrl liveStreamUri(const QString &streamId, const QString &extension = QStringLiteral("ts")) const;
    QUrl movieUri(const QString &streamId, const QString &extension) const;
    QUrl seriesUri(const QString &episodeId, const QString &extension) const;
    QUrl catchupUri(const QString &streamId, int durationMinutes, const QString &startText) const;
    // The same catch-up through the panel's script, which some panels serve in place of the
    // path above; its query is form-encoded as the API's.
    QUrl catchupScriptUri(const QString &streamId, int durationMinutes,
                          const QString &startText) const;

    bool operator==(const TavixCredentials &other) const = default;

private:
    QUrl query(const QString &path, const Parameters &parameters) const;
    QUrl streamUri(const QString &kind, const QString &tail) const;

    QString m_username;
    QString m_password;
    QString m_baseUrl;
};

// HTML form encoding of one query key or value (space as "+", unreserved bytes kept).
QByteArray formEncode(const QString &text);

} // namespace tavix
