/*
 * Offers the palette, a few sizes and the asset names to QML as a singleton. The constructor
 * computes the tonal colours once from seedArgb and stores them; their getters only hand them out.
 * The error, surface, background, card and field colours are fixed values that a new seed leaves
 * untouched. Since each property is CONSTANT and has no change signal, a value must not change
 * after construction, or bindings would keep the old one.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The one dark look of every screen: a dark tonal scheme derived from the seed colour, the
// surface override and the fixed colours that screens use by name.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor seed READ seed CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    Q_PROPERTY(QColor screenBackground READ screenBackground CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor fieldFill READ fieldFill CONSTANT)
    Q_PROPERTY(QColor focusOutline READ focusOutline CONSTANT)
    Q_PROPERTY(int fieldRadius READ fieldRadius CONSTANT)
    Q_PROPERTY(qreal focusOutlineWidth READ focusOutlineWidth CONSTANT)
    Q_PROPERTY(int themeAnimationMs READ themeAnimationMs CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    // The logo image shipped with the module; one address for every screen in any folder.
    Q_PROPERTY(QUrl logo READ logo CONSTANT)

public:
    // Laid out as 0xAARRGGBB: alpha 255, red 16, green 201, blue 244. The leading FF matters
    // because fromRgba() keeps the alpha. Changing this moves every stored tone and the focus
    // outline.
    static constexpr QRgb seedArgb = 0xFF10C9F4;
    // Not derived from the seed, while onSurface is, at tone 90. A light value here would leave
    // text in that colour with little contrast.
    static constexpr QRgb surfaceArgb = 0xFF0B1728;

    explicit Theme(QObject *parent = nullptr);

    // A colour of the seed's hue at a tone (0 black … 100 white) with the given chroma.
    static QColor tone(QColor seed, double chroma, double tone, double hueShift = 0);

    // Built from the constant, not from a member, so the constructor can call it before any colour
    // is stored.
    QColor seed() const { return QColor::fromRgba(seedArgb); }
    QColor primary() const { return m_primary; }
    QColor onPrimary() const { return m_onPrimary; }
    QColor primaryContainer() const { return m_primaryContainer; }
    QColor onPrimaryContainer() const { return m_onPrimaryContainer; }
    QColor secondary() const { return m_secondary; }
    QColor secondaryContainer() const { return m_secondaryContainer; }
    QColor onSecondaryContainer() const { return m_onSecondaryContainer; }
    QColor tertiary() const { return m_tertiary; }
    QColor error() const { return QColor::fromRgba(0xFFFF7188); }
    QColor surface() const { return QColor::fromRgba(surfaceArgb); }
    QColor onSurface() const { return m_onSurface; }
    QColor surfaceVariant() const { return m_surfaceVariant; }
    QColor onSurfaceVariant() const { return m_onSurfaceVariant; }
    QColor outline() const { return m_outline; }
    QColor outlineVariant() const { return m_outlineVariant; }
    QColor screenBackground() const { return QColor::fromRgba(0xFF030C1C); }
    QColor card() const { return QColor::fromRgba(0xFF101F33); }
    QColor fieldFill() const { return QColor::fromRgba(0xFF111F32); }
    // The seed itself, not a tone of it, so its lightness is about 75 where primary has 80.
    QColor focusOutline() const { return seed(); }
    int fieldRadius() const { return 14; }
    qreal focusOutlineWidth() const { return 1.5; }
    int themeAnimationMs() const { return 200; }
    // Only a family name: Qt substitutes another font when none of this name is available.
    QString fontFamily() const { return QStringLiteral("Inter"); }
    QString iconFontFamily() const { return QStringLiteral("Material Icons"); }
    // An absolute resource address, so it must match the path the image is built in under; a
    // mismatch shows only when the image is loaded.
    QUrl logo() const { return QUrl(QStringLiteral("qrc:/qt/qml/Tavix/Ui/tavix-logo.png")); }

private:
    // Invalid colours until the constructor assigns them. A new role needs a member here, a tone()
    // call there, a getter and a property.
    QColor m_primary, m_onPrimary, m_primaryContainer, m_onPrimaryContainer;
    QColor m_secondary, m_secondaryContainer, m_onSecondaryContainer, m_tertiary;
    QColor m_onSurface, m_surfaceVariant, m_onSurfaceVariant, m_outline, m_outlineVariant;
};

} // namespace tavix
