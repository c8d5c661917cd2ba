#pragma once

#include "screens/live_tv/channel_browser.h"
#include "screens/live_tv/channel_zapper.h"
#include "screens/live_tv/guide_grid.h"
#include "screens/live_tv/live_guide.h"
#include "screens/live_tv/live_preview.h"
#include "screens/live_tv/on_air_guide.h"
#include "screens/common/area_context.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The Live TV area: categories, the searchable channel list with favourites, the preview with
// its programme guide, full-window playback and catch-up. It owns one part per job and wires
// them together; the view binds to the parts.
class LiveTvScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(tavix::ChannelBrowser *browser READ browser CONSTANT)
    Q_PROPERTY(tavix::LivePreview *preview READ preview CONSTANT)
    Q_PROPERTY(tavix::LiveGuide *guide READ guide CONSTANT)
    Q_PROPERTY(tavix::GuideGridState *grid READ grid CONSTANT)

public:
    explicit LiveTvScreenState(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);

    ChannelBrowser *browser() { return &m_browser; }
    LivePreview *preview() { return &m_preview; }
    LiveGuide *guide() { return &m_guide; }
    OnAirGuide *onAir() { return &m_onAir; }
    GuideGridState *grid() { return &m_grid; }

    // Loads the lists; runs once, when the screen is created.
    void start();

    // A channel chosen elsewhere (the one search): selected and played in the preview.
    void openChannel(FavoriteKind kind, const PanelRecord &channel);

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void contextChanged();

private:
    QPointer<AreaContext> m_context;
    bool m_started = false;

    // The rows' and the preview's guides, kept for the others' whole life.
    OnAirGuide m_onAir;
    // In this order: the preview follows the browser's channel column and drives the guide, and
    // goes first, silencing its player, when the area goes.
    ChannelBrowser m_browser;
    LiveGuide m_guide;
    LivePreview m_preview;
    // The whole guide as a grid over the channel column.
    GuideGridState m_grid;
};

} // namespace tavix
