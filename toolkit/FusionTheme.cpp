/*
 * Sets the application-wide style and palette. Apply installs Fusion on its first call only, then
 * sets one of three palettes on every call. The dark palette is built role by role; the light one
 * starts from Fusion's standard palette with its own highlight.
 */
#include "toolkit/FusionTheme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace Quorvane {

void FusionTheme::Apply(ThemeVariant actual)
{
    // _styleSet keeps later calls, such as theme switches, from making another style object;
    // QApplication::setStyle takes ownership of the one made.
    if (!_styleSet) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        _styleSet = true;
    }
    switch (actual) {
    case ThemeVariant::Dark: QApplication::setPalette(DarkPalette()); break;
    case ThemeVariant::Light: QApplication::setPalette(LightPalette()); break;
    // Default takes the standard palette of the style now in use.
    case ThemeVariant::Default: QApplication::setPalette(QApplication::style()->standardPalette()); break;
    }
}

QPalette FusionTheme::DarkPalette()
{
    // Roles not set below keep a default palette's colours.
    QPalette p;
    const QColor window(0x2B, 0x2B, 0x2B), base(0x1E, 0x1E, 0x1E), text(0xF0, 0xF0, 0xF0);
    const QColor disabledText(0x80, 0x80, 0x80), accent(0x3D, 0x8E, 0xE0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x3C, 0x3C, 0x3C));
    p.setColor(QPalette::Midlight, QColor(0x34, 0x34, 0x34));
    p.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    p.setColor(QPalette::Dark, QColor(0x19, 0x19, 0x19));
    p.setColor(QPalette::Shadow, Qt::black);
    // The roles above are set for every colour group; these three text roles are then greyed in
    // the Disabled group only.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

QPalette FusionTheme::LightPalette()
{
    // A separate Fusion instance, freed on return, so the palette does not depend on the
    // application's current style; if the factory returns null a plain QPalette is used.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p = fusion ? fusion->standardPalette() : QPalette();
    p.setColor(QPalette::Highlight, QColor(0x00, 0x67, 0xC0));
    return p;
}

} // namespace Quorvane
