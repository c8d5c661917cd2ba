#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace tavix {

// The fixed star field: 52 stars whose places depend only on the size of the area, six of
// them large. No randomness and no animation, so every start looks the same.
class StarsPainter
{
public:
    struct Star
    {
        QPointF centre;
        qreal radius;
    };
    static constexpr int count = 52;

    static QList<Star> stars(const QSizeF &size);
    static void paint(QPainter *painter, const QSizeF &size);
};

// The login backdrop: a radial gradient with the star field over it. Drawn by the scene graph
// as one mesh of coloured vertices rather than painted into an image the size of the window:
// the image and its texture held about 8 MB for as long as the login screen was shown. The
// software renderer, which draws no meshes, gets the painted image.
class Backdrop : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit Backdrop(QQuickItem *parent = nullptr);

    // The gradient's colour at a point of an area of this size (premultiplied, opaque).
    static QColor colourAt(const QPointF &point, const QSizeF &size);
    // The whole backdrop painted, for the software renderer.
    static void paint(QPainter *painter, const QSizeF &size);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QSizeF m_drawnSize;
};

} // namespace tavix
