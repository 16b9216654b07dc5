#include "Platform/gui/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

TEST(GraphicsTest, ColourValuesAreBlueGreenRed)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(GetRValue(clRed), 0xFF);
    EXPECT_EQ(GetBValue(clBlue), 0xFF);
    EXPECT_EQ(GetGValue(clLime), 0xFF);
    EXPECT_LT(clBtnFace, 0);
    EXPECT_EQ(uint32_t(clBtnFace), 0xFF00000Fu);
}

TEST(GraphicsTest, ColorToRGBKeepsPlainColoursAndResolvesSystemColours)
{
    EXPECT_EQ(ColorToRGB(clTeal), clTeal);
    EXPECT_EQ(ColorToRGB(clNone), clNone);

    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    palette.setColor(QPalette::Highlight, QColor(10, 11, 12));
    palette.setColor(QPalette::HighlightedText, QColor(13, 14, 15));
    palette.setColor(QPalette::ButtonText, QColor(16, 17, 18));
    palette.setColor(QPalette::ToolTipBase, QColor(19, 20, 21));
    QApplication::setPalette(palette);

    struct Case {
        const char* Name;
        TColor System;
        TColor Expected;
    };
    const Case cases[] = {
        {"clBtnFace", clBtnFace, RGB(1, 2, 3)},
        {"clWindow", clWindow, RGB(4, 5, 6)},
        {"clWindowText", clWindowText, RGB(7, 8, 9)},
        {"clHighlight", clHighlight, RGB(10, 11, 12)},
        {"clActiveCaption", clActiveCaption, RGB(10, 11, 12)},
        {"clCaptionText", clCaptionText, RGB(13, 14, 15)},
        {"clHighlightText", clHighlightText, RGB(13, 14, 15)},
        {"clBtnText", clBtnText, RGB(16, 17, 18)},
        {"clInfoBk", clInfoBk, RGB(19, 20, 21)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ColorToRGB(c.System), c.Expected);
    }
    QApplication::setPalette(saved);
}

TEST(GraphicsTest, QColorConversions)
{
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(0x563412), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(ColorToQColor(clNone).alpha(), 0);
    EXPECT_EQ(QColorToColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    EXPECT_EQ(QColorToColor(ColorToQColor(clWindow)), ColorToRGB(clWindow));
}

} // namespace
