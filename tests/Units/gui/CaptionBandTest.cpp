// The caption band: painted at the top of the form in the colour, the title written in the
// contrasting colour after the frame, one band kept over the form's other children.
#include "Units/gui/CaptionBandCL.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QWidget>

namespace {

// Colours compared without their alpha byte.
QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFF;
}

QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

int CountPixels(const QImage& image, const QRect& area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Pixel(image, x, y) == colour;
    return n;
}

TEST(CaptionBandTest, CaptionBandIsPaintedAtTheTopOfTheForm)
{
    QWidget form;
    form.setWindowTitle("Hotel Nord");
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    form.resize(300, 200);

    TCaptionBandCL::DrawCaptionColor(&form, clNavy);   // dark: the title is written in white
    const int height = TCaptionBandCL::CaptionBandHeight(&form);
    ASSERT_GT(height, 4);
    ASSERT_LT(height, 100);

    QImage image = form.grab().toImage();
    const QRgb navy = Rgb(0, 0, 128);
    EXPECT_EQ(Pixel(image, 298, 0), navy);
    EXPECT_EQ(Pixel(image, 298, height - 1), navy);
    EXPECT_EQ(Pixel(image, 298, height), Rgb(0, 200, 0));
    EXPECT_GT(CountPixels(image, QRect(0, 0, 150, height), Rgb(255, 255, 255)), 10);
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 3, height), Rgb(255, 255, 255)), 0);   // text starts after the frame

    // A later call repaints the same band; it follows the form's width and stays on top.
    auto* label = new QLabel(&form);
    label->setAutoFillBackground(true);
    label->setGeometry(200, 0, 60, 60);
    form.resize(400, 200);
    TCaptionBandCL::DrawCaptionColor(&form, clYellow);   // light: the title is written in black
    EXPECT_EQ(TCaptionBandCL::CaptionBandHeight(&form), height);

    int bands = 0;
    for (QObject* child : form.children())
        bands += child != label && child->isWidgetType();
    EXPECT_EQ(bands, 1);

    image = form.grab().toImage();
    const QRgb yellow = Rgb(255, 255, 0);
    EXPECT_EQ(Pixel(image, 398, 1), yellow);
    EXPECT_EQ(Pixel(image, 230, 1), yellow);
    EXPECT_GT(CountPixels(image, QRect(0, 0, 150, height), Rgb(0, 0, 0)), 10);
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 150, height), Rgb(255, 255, 255)), 0);
}

} // namespace
