/*
 * Derives a dark palette from one seed colour. The constructor measures the seed's chroma, then
 * asks tone() for each role at a chosen chroma and lightness. tone() takes the seed's hue from
 * toLch() and tries candidates through fromLab(), which refuses colours that sRGB cannot show. Hue
 * is thus kept, apart from the 60 degree turn of the tertiary, and chroma is what gives way.
 */
#include "ui/theme.h"

#include <cmath>

namespace tavix {

namespace {

// CIE L*a*b* (D65) <-> sRGB: tone is L*, so tones of one palette share perceived lightness.
double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double fromLinear(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
// The straight branch near zero keeps black exact: t = 0 gives 16/116, which toLch() turns into L
// = 0.
double labF(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
}
double labFInv(double f)
{
    const double f3 = f * f * f;
    return f3 > 216.0 / 24389.0 ? f3 : (116 * f - 16) / (24389.0 / 27.0);
}
constexpr double Xn = 0.95047, Yn = 1.0, Zn = 1.08883;

void toLch(QColor c, double &L, double &C, double &H)
{
    const double r = toLinear(c.redF()), g = toLinear(c.greenF()), b = toLinear(c.blueF());
    const double X = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double Z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double fx = labF(X / Xn), fy = labF(Y / Yn), fz = labF(Z / Zn);
    L = 116 * fy - 16;
    const double a = 500 * (fx - fy), bb = 200 * (fy - fz);
    C = std::hypot(a, bb);
    H = std::atan2(bb, a);
}

// Writes out only on success; after false it holds what it held before.
bool fromLab(double L, double a, double b, QColor &out)
{
    const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const double X = Xn * labFInv(fx), Y = Yn * labFInv(fy), Z = Zn * labFInv(fz);
    const double r = 3.2406 * X - 1.5372 * Y - 0.4986 * Z;
    const double g = -0.9689 * X + 1.8758 * Y + 0.0415 * Z;
    const double bl = 0.0557 * X - 0.2040 * Y + 1.0570 * Z;
    // Absorbs rounding in the matrices: white at L = 100 gives a green of about 1.00008, which a
    // strict limit of 1 would refuse.
    constexpr double eps = 1e-4;
    if (r < -eps || g < -eps || bl < -eps || r > 1 + eps || g > 1 + eps || bl > 1 + eps)
        return false;
    out = QColor::fromRgbF(float(std::clamp(fromLinear(std::clamp(r, 0.0, 1.0)), 0.0, 1.0)),
                           float(std::clamp(fromLinear(std::clamp(g, 0.0, 1.0)), 0.0, 1.0)),
                           float(std::clamp(fromLinear(std::clamp(bl, 0.0, 1.0)), 0.0, 1.0)));
    return true;
}

} // namespace

QColor Theme::tone(QColor seed, double chroma, double t, double hueShift)
{
    double L, C, H;
    toLch(seed, L, C, H);
    // H is in radians, hueShift in degrees.
    H += hueShift * M_PI / 180.0;
    // Reduce chroma until the colour fits sRGB at this lightness.
    for (double c = chroma; c >= 0; c -= 0.5) {
        QColor out;
        if (fromLab(t, c * std::cos(H), c * std::sin(H), out))
            return out;
    }
    // The neutral fallback. A t well outside 0 to 100, such as 110, fails here too and returns an
    // invalid QColor.
    QColor grey;
    fromLab(t, 0, 0, grey);
    return grey;
}

Theme::Theme(QObject *parent) : QObject(parent)
{
    const QColor s = seed();
    double L, C, H;
    toLch(s, L, C, H);
    // A floor for dull seeds: the present seed has a chroma of about 42, so 48 is used.
    const double pc = std::max(C, 48.0);
    m_primary = tone(s, pc, 80);
    m_onPrimary = tone(s, pc, 20);
    m_primaryContainer = tone(s, pc, 30);
    m_onPrimaryContainer = tone(s, pc, 90);
    m_secondary = tone(s, 16, 80);
    m_secondaryContainer = tone(s, 16, 30);
    m_onSecondaryContainer = tone(s, 16, 90);
    m_tertiary = tone(s, 24, 80, 60);
    m_onSurface = tone(s, 4, 90);
    m_surfaceVariant = tone(s, 8, 30);
    m_onSurfaceVariant = tone(s, 8, 80);
    m_outline = tone(s, 8, 60);
    m_outlineVariant = tone(s, 8, 30);
}

} // namespace tavix
