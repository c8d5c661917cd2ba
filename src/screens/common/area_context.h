#pragma once

#include "core/tavix_session.h"
#include "screens/player/player_opener.h"
#include "services/favorites.h"
#include "services/xtream_api.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// What every area of the logged-in part works with: the session, the panel client, the
// favourites and the player opener. The shell makes one and hands it to each area, and an area
// hands it on to the screens it opens.
class AreaContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell")

    Q_PROPERTY(QString displayName READ displayName NOTIFY sessionChanged)

public:
    explicit AreaContext(XtreamApi *api, QObject *parent = nullptr);

    const TavixSessionPtr &session() const { return m_session; }
    void setSession(TavixSessionPtr session);
    XtreamApi *api() const { return m_api; }
    Favorites *favorites() { return &m_favorites; }
    PlayerOpener *opener() const { return PlayerOpener::instance(); }

    // Logged in, with a panel client to ask.
    bool ready() const { return m_session && m_api; }
    QString displayName() const { return m_session ? m_session->displayName() : QString(); }

signals:
    void sessionChanged();

private:
    TavixSessionPtr m_session;
    QPointer<XtreamApi> m_api;
    Favorites m_favorites;
};

} // namespace tavix
