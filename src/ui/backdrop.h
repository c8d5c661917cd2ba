#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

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

// The login backdrop: a radial gradient with the star field over it.
class Backdrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit Backdrop(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

} // namespace tavix
