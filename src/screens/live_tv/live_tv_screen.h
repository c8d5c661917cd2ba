#pragma once

#include "core/tavix_session.h"
#include "screens/live_tv/channel_browser.h"
#include "screens/live_tv/channel_zapper.h"
#include "screens/live_tv/live_guide.h"
#include "screens/live_tv/live_preview.h"
#include "services/xtream_api.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The Live TV area: categories, the searchable channel list with favourites, the preview with
// its programme guide, full-window playback and catch-up. It owns one part per job and wires
// them together; the view binds to the parts.
class LiveTvScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariant session READ sessionValue WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(tavix::XtreamApi *api READ api WRITE setApi NOTIFY apiChanged)
    Q_PROPERTY(tavix::ChannelBrowser *browser READ browser CONSTANT)
    Q_PROPERTY(tavix::LivePreview *preview READ preview CONSTANT)
    Q_PROPERTY(tavix::LiveGuide *guide READ guide CONSTANT)

public:
    explicit LiveTvScreenState(QObject *parent = nullptr);

    QVariant sessionValue() const { return QVariant::fromValue(m_session); }
    void setSession(const QVariant &session);
    void setSession(TavixSessionPtr session);
    XtreamApi *api() const { return m_api; }
    void setApi(XtreamApi *api);

    ChannelBrowser *browser() { return &m_browser; }
    LivePreview *preview() { return &m_preview; }
    LiveGuide *guide() { return &m_guide; }

    // Loads the lists once both the session and the panel client are there.
    Q_INVOKABLE void start();

signals:
    void sessionChanged();
    void apiChanged();

private:
    TavixSessionPtr m_session;
    QPointer<XtreamApi> m_api;
    bool m_started = false;

    // In this order: the preview follows the browser's channel column and drives the guide, and
    // goes first, silencing its player, when the area goes.
    ChannelBrowser m_browser;
    LiveGuide m_guide;
    LivePreview m_preview;
};

} // namespace tavix
