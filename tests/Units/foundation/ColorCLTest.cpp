#include "Units/foundation/ColorCL.h"

#include "Platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace {

TEST(ColorCLTest, RoomPlanCellColoursAndNames)
{
    struct Case {
        TDot Dot;
        TColor Back;
        TColor Fore;
        const char* Name;
    };
    const Case cases[] = {
        {TDot::dotFree, 0x000000, 0x000000, "dotUnknown!?"},
        {TDot::dotDeparture, 0x008CFF, 0x000000, "dotDeparture"},
        {TDot::dotTentative, 0x56A902, 0xFFFFFF, "dotTentative"},
        {TDot::dotProvisional, 0x51F9AC, 0x000000, "dotProvisional"},
        {TDot::dotGuaranteed, 0xD964CA, 0xFFFFFF, "dotGuaranteed"},
        {TDot::dotOutOfOrder, 0xFFD56F, 0x000000, "dotOutOfOrder"},
        {TDot::dotMarking, 0x800000, 0xFFFFFF, "dotMarking/OOO"},
        {TDot::dotOutOfHouse, 0x0096FF, 0x000000, "dotOutOfHouse"},
        {TDot::dotMarkingOOO, 0x800000, 0xFFFFFF, "dotMarking/OOO"},
        {TDot::dotOutForService, 0x800000, 0xFFFFFF, "dotUnknown!?"},
        {TDot::dotOccupied, 0x497696, 0xFFFFFF, "dotUnknown!?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TColorCL::ResCol(c.Dot), c.Back);
        EXPECT_EQ(TColorCL::ResColFG(c.Dot), c.Fore);
        EXPECT_EQ(TColorCL::DotToString(c.Dot), c.Name);
    }
}

TEST(ColorCLTest, ReservationStatusColours)
{
    using S = TReservationStatus;
    struct Case {
        S Status;
        TColor Back;
        TColor Fore;
    };
    const Case cases[] = {
        {S::rsConfirmed, 0x6FF2FF, 0x000000}, {S::rsGuaranteed, 0xD964CA, 0xFFFFFF},
        {S::rsTentative, 0x56A902, 0xFFFFFF}, {S::rsOutOfHouse, 0x0096FF, 0x000000},
        {S::rsCancelled, 0x000000, 0xFFFFFF}, {S::rsNoShow, 0xFE3D23, 0xFFFFFF},
        {S::rsNone, 0x000000, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ord(c.Status));
        EXPECT_EQ(TColorCL::ReservationStatusToColor(c.Status), c.Back);
        EXPECT_EQ(TColorCL::ReservationStatusToColorFG(c.Status), c.Fore);
    }
}

TEST(ColorCLTest, ColourArithmetic)
{
    struct Case {
        const char* Name;
        TColor Actual;
        TColor Expected;
    };
    const Case cases[] = {
        {"contrast of 808080", TColorCL::GetContrastingColor(0x808080), clBlack},
        {"contrast of 7F7F7F", TColorCL::GetContrastingColor(0x7F7F7F), clWhite},
        {"contrast of red", TColorCL::GetContrastingColor(clRed), clWhite},
        {"darker white by 10", TColorCL::Darker(0xFFFFFF, 10), 0xE5E5E5},
        {"darker 302010 by 50", TColorCL::Darker(0x302010, 50), 0x181008},
        {"darker rounds half away from zero", TColorCL::Darker(0x010101, 50), 0x000000},
        {"lighter rounds half away from zero", TColorCL::Lighter(0xFEFEFE, 50), 0xFFFFFF},
        {"lighter black by 10", TColorCL::Lighter(0x000000, 10), 0x1A1A1A},
        {"darker beyond 100", TColorCL::Darker(0xFFFFFF, 200), 0x000000},
        {"lighter beyond 100", TColorCL::Lighter(0x000000, 200), 0xFFFFFF},
        {"inverse of 808080", TColorCL::InverseColor(0x808080), 0xFFFFFF},
        {"inverse of 818181", TColorCL::InverseColor(0x818181), 0x000000},
        {"inverse of 0080FF", TColorCL::InverseColor(0x0080FF), 0xFFFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Actual, c.Expected);
    }
}

TEST(ColorCLTest, SystemColoursAreTakenAsRGB)
{
    EXPECT_EQ(TColorCL::Darker(clWindow, 0), ColorToRGB(clWindow));
    EXPECT_EQ(TColorCL::GetContrastingColor(clWindowText),
              TColorCL::GetContrastingColor(ColorToRGB(clWindowText)));
    EXPECT_EQ(TColorCL::TColorToHex(clBtnFace), "0F0000");   // the value's own bytes
}

TEST(ColorCLTest, HexTexts)
{
    EXPECT_EQ(TColorCL::TColorToHex(0x0000FF), "FF0000");
    EXPECT_EQ(TColorCL::TColorToHex(0xABCDEF), "EFCDAB");
    EXPECT_EQ(TColorCL::HexToTColor("FF0000"), 0x0000FF);
    EXPECT_EQ(TColorCL::HexToTColor("ff0a01"), 0x010AFF);

    struct Case {
        const char* Text;
        bool Convertable;
    };
    const Case cases[] = {{"FF0000", true}, {"0A1B2C", true}, {"ff0000", false}, {"FF000", false},
                          {"FF00000", false}, {"FG0000", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TColorCL::HexToTColorConvertable(c.Text), c.Convertable);
    }
    const char* bad[] = {"FG0000", "FF", "+10000", " F0000"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TColorCL::HexToTColor(text), EConvertError);
    }
}

TEST(ColorCLTest, CentringNeverGoesNegative)
{
    struct Case {
        QSize Size;
        QRect Rect;
        QPoint Expected;
    };
    const Case cases[] = {
        {QSize(100, 10), QRect(0, 0, 50, 30), QPoint(0, 10)},
        {QSize(10, 10), QRect(0, 0, 50, 30), QPoint(20, 10)},
        {QSize(10, 11), QRect(10, 20, 50, 30), QPoint(30, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Expected.x() << "," << c.Expected.y());
        EXPECT_EQ(TColorCL::CenterBitmap(c.Size, c.Rect), c.Expected);
        EXPECT_EQ(TColorCL::CenterIcon(c.Size, c.Rect), c.Expected);
    }
}

} // namespace
