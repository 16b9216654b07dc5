#include "Platform/gui/Graphics.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace {

struct TSystemColorRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The palette role that plays each system colour's part on this desktop.
bool SystemColorRole(int index, TSystemColorRole& out)
{
    using P = QPalette;
    switch (index) {
    case COLOR_SCROLLBAR: out = {P::Active, P::Mid}; return true;
    case COLOR_BACKGROUND: out = {P::Active, P::Dark}; return true;
    case COLOR_ACTIVECAPTION: out = {P::Active, P::Highlight}; return true;
    case COLOR_INACTIVECAPTION: out = {P::Inactive, P::Highlight}; return true;
    case COLOR_MENU: out = {P::Active, P::Window}; return true;
    case COLOR_WINDOW: out = {P::Active, P::Base}; return true;
    case COLOR_WINDOWFRAME: out = {P::Active, P::Shadow}; return true;
    case COLOR_MENUTEXT: out = {P::Active, P::WindowText}; return true;
    case COLOR_WINDOWTEXT: out = {P::Active, P::Text}; return true;
    case COLOR_CAPTIONTEXT: out = {P::Active, P::HighlightedText}; return true;
    case COLOR_ACTIVEBORDER: out = {P::Active, P::Window}; return true;
    case COLOR_INACTIVEBORDER: out = {P::Inactive, P::Window}; return true;
    case COLOR_APPWORKSPACE: out = {P::Active, P::Dark}; return true;
    case COLOR_HIGHLIGHT: out = {P::Active, P::Highlight}; return true;
    case COLOR_HIGHLIGHTTEXT: out = {P::Active, P::HighlightedText}; return true;
    case COLOR_BTNFACE: out = {P::Active, P::Button}; return true;
    case COLOR_BTNSHADOW: out = {P::Active, P::Dark}; return true;
    case COLOR_GRAYTEXT: out = {P::Disabled, P::Text}; return true;
    case COLOR_BTNTEXT: out = {P::Active, P::ButtonText}; return true;
    case COLOR_INACTIVECAPTIONTEXT: out = {P::Inactive, P::HighlightedText}; return true;
    case COLOR_BTNHIGHLIGHT: out = {P::Active, P::Light}; return true;
    case COLOR_3DDKSHADOW: out = {P::Active, P::Shadow}; return true;
    case COLOR_3DLIGHT: out = {P::Active, P::Midlight}; return true;
    case COLOR_INFOTEXT: out = {P::Active, P::ToolTipText}; return true;
    case COLOR_INFOBK: out = {P::Active, P::ToolTipBase}; return true;
    case COLOR_HOTLIGHT: out = {P::Active, P::Link}; return true;
    case COLOR_GRADIENTACTIVECAPTION: out = {P::Active, P::Highlight}; return true;
    case COLOR_GRADIENTINACTIVECAPTION: out = {P::Inactive, P::Highlight}; return true;
    case COLOR_MENUHILIGHT: out = {P::Active, P::Highlight}; return true;
    case COLOR_MENUBAR: out = {P::Active, P::Window}; return true;
    default: return false;
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    TSystemColorRole role;
    if (!SystemColorRole(color & 0xFF, role))
        return clBlack;   // an unknown index reads as black, as the platform answers
    return QColorToColor(QGuiApplication::palette().color(role.Group, role.Role));
}

QColor ColorToQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor QColorToColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}
