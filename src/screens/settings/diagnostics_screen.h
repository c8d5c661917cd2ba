#pragma once

#include "screens/common/area_context.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavix {

class MpvPlayer;

// The diagnostics page: the panel (its address without credentials, its zone and how far its
// clock is from ours, the last request's round trip), the connections the subscription allows
// and uses, what plays now as libmpv reports it, and the program's and libraries' versions. The
// same as text goes to the clipboard, for a support request: it holds neither the user name's
// credentials nor any stream address. What plays is read again every second while shown.
class DiagnosticsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(tavix::AreaContext *context READ context WRITE setContext NOTIFY contextChanged)
    // Rows of {heading, title, value}: a heading row starts a section and has no value.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    static constexpr int refreshMs = 1000;

    struct Row
    {
        bool heading = false;
        QString title;
        QString value;
    };

    explicit DiagnosticsScreenState(QObject *parent = nullptr);

    AreaContext *context() const { return m_context; }
    void setContext(AreaContext *context);

    QList<Row> rowList() const;
    QVariantList rows() const;
    // "Title: value" lines under each heading, as the page shows them.
    QString text() const;
    // Puts text() on the clipboard.
    Q_INVOKABLE void copy();

    // The panel's address as shown: scheme, host and port alone.
    static QString shownAddress(const QString &baseUrl);
    // Seconds the panel's clock (timestamp_now) is ahead of ours (negative: behind) when its
    // login answer arrived at receivedAt; nothing when it sent no usable time.
    static std::optional<qint64> clockOffset(const PanelValue &serverInfo, qint64 receivedAt);

signals:
    void contextChanged();
    void changed();

private:
    void follow(MpvPlayer *player);

    QPointer<AreaContext> m_context;
    QPointer<MpvPlayer> m_player;
    QMetaObject::Connection m_factsConnection;
    QTimer m_refresh;
};

} // namespace tavix
