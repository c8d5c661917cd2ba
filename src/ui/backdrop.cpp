#include "ui/backdrop.h"

#include <QPainter>
#include <QRadialGradient>

namespace tavix {

QList<StarsPainter::Star> StarsPainter::stars(const QSizeF &size)
{
    QList<Star> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qreal x = qreal((i * 97) % 997) / 997.0 * size.width();
        const qreal y = qreal((i * 173) % 991) / 991.0 * size.height();
        out.append({QPointF(x, y), i % 9 == 0 ? 1.8 : 0.8});
    }
    return out;
}

void StarsPainter::paint(QPainter *painter, const QSizeF &size)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgbF(1, 1, 1, 0.16f));
    for (const Star &s : stars(size))
        painter->drawEllipse(s.centre, s.radius, s.radius);
}

Backdrop::Backdrop(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void Backdrop::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    QRadialGradient gradient(QPointF(0.825 * size.width(), 0.225 * size.height()),
                             1.15 * std::min(size.width(), size.height()));
    gradient.setColorAt(0.0, QColor::fromRgba(0xFF123B66));
    gradient.setColorAt(0.5, QColor::fromRgba(0xFF061426));
    gradient.setColorAt(1.0, QColor::fromRgba(0xFF020711));
    gradient.setSpread(QGradient::PadSpread);
    painter->fillRect(QRectF(QPointF(0, 0), size), gradient);
    painter->setRenderHint(QPainter::Antialiasing);
    StarsPainter::paint(painter, size);
}

} // namespace tavix
