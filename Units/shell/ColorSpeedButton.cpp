#include "Units/shell/ColorSpeedButton.h"

#include <QPixmap>

TColorSpeedButton::TColorSpeedButton(QWidget* AParent) : QToolButton(AParent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(false);
}

void TColorSpeedButton::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    FColorChanged = true;
    update();
}

void TColorSpeedButton::SetFaceColors(TColor ADefault, TColor ADefaultText, TColor AHot, TColor AHotText)
{
    const auto css = [](TColor AColor) { return ColorToQColor(AColor).name(); };
    setStyleSheet(QStringLiteral("QToolButton { background-color: %1; color: %2; border: 1px solid palette(mid); "
                                 "padding-left: %5px; text-align: left; }"
                                 "QToolButton:hover, QToolButton:pressed, QToolButton:checked "
                                 "{ background-color: %3; color: %4; }"
                                 "QToolButton:disabled { background-color: palette(button); }")
                      .arg(css(ADefault), css(ADefaultText), css(AHot), css(AHotText))
                      .arg(GlyphMargin));
}

// The square follows the button's height: a quarter of it wide and 4 pixels less high.
void TColorSpeedButton::UpdateGlyph()
{
    if (FColor == clNone || (!FColorChanged && FGlyphHeight == height()))
        return;
    const int h = height();
    QPixmap glyph(qMax(1, h / 4), qMax(1, h - 4));
    glyph.fill(ColorToQColor(FColor));
    setIcon(QIcon(glyph));
    setIconSize(glyph.size());
    FGlyphHeight = h;
    FColorChanged = false;
}

void TColorSpeedButton::paintEvent(QPaintEvent* AEvent)
{
    UpdateGlyph();
    QToolButton::paintEvent(AEvent);
}
