/*
 * Draws a radial gradient with a fixed field of faint white stars over it, in two ways that should
 * look alike. updatePaintNode() normally builds a vertex mesh, with colours from colourAt() and
 * star places from StarsPainter::stars(); under the software renderer it has paint() draw the same
 * scene into an image. Both ways share the gradient's centre, radius and stops. geometryChange()
 * asks for a new drawing when the size changes, and m_drawnSize remembers the size last drawn.
 */
#include "ui/backdrop.h"

#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <cmath>

namespace tavix {

namespace {

// Centre and radius of the gradient, and its stops.
QPointF gradientCentre(const QSizeF &size)
{
    return {0.825 * size.width(), 0.225 * size.height()};
}
qreal gradientRadius(const QSizeF &size)
{
    // Follows the shorter side: 1.15 * 800 = 920 at 1280x800, around a centre at (1056, 180).
    return 1.15 * std::min(size.width(), size.height());
}
constexpr QRgb stops[] = {0xFF123B66, 0xFF061426, 0xFF020711}; // at 0, 0.5 and 1

// Grid of the gradient mesh: cells of about 13 px at 1280x800, finer than any visible step of
// these dark colours.
constexpr int gridColumns = 96;
constexpr int gridRows = 60;
// Vertices around a star: its disc, and a fringe fading to nothing as antialiasing would.
constexpr int starSides = 12;

} // namespace

// Each star steps about a tenth of the width and a sixth of the height from the one before,
// wrapping round by the remainder. Star 11 at 1280x800: 1067 % 997 = 70 gives x = 89.9, and 1903 %
// 991 = 912 gives y = 736.2. Star 0 lies exactly on the top left corner, so part of it falls
// outside the area.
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

Backdrop::Backdrop(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // The mesh's fringe may reach a pixel past the edges.
    setClip(true);
}

// Computes what QRadialGradient does in paint(): t is the distance from the centre in radii, held
// at 1 beyond the radius as PadSpread does, and the stops on either side are mixed linearly. At t
// = 0.25, f is 0.5 and the reds 18 and 6 give 12.
QColor Backdrop::colourAt(const QPointF &point, const QSizeF &size)
{
    const QPointF d = point - gradientCentre(size);
    // The lower limit of 1 on the radius keeps an empty size from dividing by zero.
    const qreal t = std::min<qreal>(1, std::hypot(d.x(), d.y()) / std::max<qreal>(1, gradientRadius(size)));
    // t = 1 stays in segment 1, so segment + 1 never runs past the last stop.
    const int segment = t < 0.5 ? 0 : 1;
    const qreal f = std::min<qreal>(1, (t - 0.5 * segment) / 0.5);
    const QRgb a = stops[segment], b = stops[segment + 1];
    const auto mix = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return QColor(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

void Backdrop::paint(QPainter *painter, const QSizeF &size)
{
    QRadialGradient gradient(gradientCentre(size), gradientRadius(size));
    gradient.setColorAt(0.0, QColor::fromRgba(stops[0]));
    gradient.setColorAt(0.5, QColor::fromRgba(stops[1]));
    gradient.setColorAt(1.0, QColor::fromRgba(stops[2]));
    gradient.setSpread(QGradient::PadSpread);
    painter->fillRect(QRectF(QPointF(0, 0), size), gradient);
    painter->setRenderHint(QPainter::Antialiasing);
    StarsPainter::paint(painter, size);
}

// A move alone keeps the node, whose coordinates are relative to the item.
void Backdrop::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

// Qt Quick may call this on the render thread while the GUI thread is blocked. It takes over the
// node returned; an old node that is not returned has to be deleted here.
QSGNode *Backdrop::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QSizeF size(width(), height());
    if (size.isEmpty()) {
        delete old;
        m_drawnSize = {};
        return nullptr;
    }
    // The size alone does not decide: old is null when there is no node to keep, and then one is
    // built even at the same size.
    if (old && size == m_drawnSize)
        return old;
    m_drawnSize = size;

    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        delete old;
        QImage image(size.toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        paint(&painter, size);
        painter.end();
        QSGImageNode *node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(image));
        // The texture goes with the node, so deleting old above frees both.
        node->setOwnsTexture(true);
        node->setRect(QRectF(QPointF(0, 0), size));
        return node;
    }

    // The cast relies on old having been made by this branch, not by the software one.
    auto *node = static_cast<QSGGeometryNode *>(old);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        // Owning the geometry makes setGeometry() below free the former one when the node is
        // reused.
        node->setFlags(QSGNode::OwnsMaterial | QSGNode::OwnsGeometry);
    }
    const QList<StarsPainter::Star> stars = StarsPainter::stars(size);
    const int gridVertices = (gridColumns + 1) * (gridRows + 1);
    const int starVertices = 1 + 2 * starSides;
    // 97 * 61 = 5917 grid vertices and 52 * 25 = 1300 star vertices make 7217; the total must stay
    // within the 65536 that 16-bit indices can address. A cell is two triangles (6 indices), a
    // star side three (9).
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(),
                                     gridVertices + int(stars.size()) * starVertices,
                                     gridColumns * gridRows * 6 + int(stars.size()) * starSides * 9,
                                     QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    QSGGeometry::ColoredPoint2D *v = geometry->vertexDataAsColoredPoint2D();
    quint16 *index = geometry->indexDataAsUShort();

    // The gradient: a grid with the exact colour at each vertex.
    for (int row = 0; row <= gridRows; ++row) {
        for (int column = 0; column <= gridColumns; ++column) {
            const QPointF p(size.width() * column / gridColumns, size.height() * row / gridRows);
            const QColor c = colourAt(p, size);
            (v++)->set(float(p.x()), float(p.y()), uchar(c.red()), uchar(c.green()), uchar(c.blue()), 255);
        }
    }
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            // a is the cell's top left vertex and b the one below it, a row of 97 further on: the
            // first cell gives triangles 0, 1, 97 and 1, 98, 97.
            const quint16 a = quint16(row * (gridColumns + 1) + column);
            const quint16 b = quint16(a + gridColumns + 1);
            for (quint16 i : {a, quint16(a + 1), b, quint16(a + 1), quint16(b + 1), b})
                *index++ = i;
        }
    }

    // The stars, drawn over it: white at 16 % (premultiplied), fading out over one pixel.
    constexpr uchar star = uchar(0.16 * 255 + 0.5);
    // Index of the current star's centre; its inner and outer vertices follow in pairs, one pair
    // per side.
    quint16 first = quint16(gridVertices);
    for (const StarsPainter::Star &s : stars) {
        (v++)->set(float(s.centre.x()), float(s.centre.y()), star, star, star, star);
        for (int k = 0; k < starSides; ++k) {
            const qreal angle = 2 * M_PI * k / starSides;
            const QPointF dir(std::cos(angle), std::sin(angle));
            // The fringe straddles the nominal edge: a radius of 0.8 is solid up to 0.3 and gone
            // at 1.3.
            const QPointF inner = s.centre + dir * std::max<qreal>(0, s.radius - 0.5);
            const QPointF outer = s.centre + dir * (s.radius + 0.5);
            (v++)->set(float(inner.x()), float(inner.y()), star, star, star, star);
            (v++)->set(float(outer.x()), float(outer.y()), 0, 0, 0, 0);
        }
        for (int k = 0; k < starSides; ++k) {
            const quint16 in = quint16(first + 1 + 2 * k), out = quint16(in + 1);
            // The remainder joins the last side back to the first pair, closing the circle.
            const quint16 nextIn = quint16(first + 1 + 2 * ((k + 1) % starSides)), nextOut = quint16(nextIn + 1);
            for (quint16 i : {first, in, nextIn, in, out, nextOut, in, nextOut, nextIn})
                *index++ = i;
        }
        first = quint16(first + starVertices);
    }
    node->setGeometry(geometry);
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace tavix
