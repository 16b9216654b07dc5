#pragma once
// Colour arithmetic of the user interface and the fixed colours of the room plan and the
// reservation statuses.
#include "Platform/gui/Graphics.h"
#include "Units/foundation/BaseCL.h"
#include "Units/foundation/ReservationTL.h"

#include <QString>
#include <cstdint>

class QPoint;
class QRect;
class QSize;

// The kinds of a room-plan cell.
enum class TDot {
    dotFree,
    dotDeparture,
    dotTentative,
    dotWaitinglist,
    dotProvisional,
    dotDayroom,
    dotConfirmed,
    dotGuaranteed,
    dotInhouse,
    dotOutOfOrder,
    dotMarking,
    dotLinkedHall,
    dotOutOfHouse,
    dotMarkingOOO,
    dotOutForService,
    dotOccupied
};

class TColorCL : public TBaseCL {
public:
    static TColor ResCol(TDot Dot);
    static TColor ResColFG(TDot Dot);
    static QString DotToString(TDot Dot);
    static TColor ReservationStatusToColor(TReservationStatus aStatus);
    static TColor ReservationStatusToColorFG(TReservationStatus aStatus);

    // White on dark colours (red + green + blue below 384), black otherwise.
    static TColor GetContrastingColor(TColor Color);
    // Percent above 100 keeps each channel within 0..255.
    static TColor Darker(TColor Color, uint8_t Percent);
    static TColor Lighter(TColor Color, uint8_t Percent);
    static TColor InverseColor(TColor Color);
    // "RRGGBB" of the value's own bytes (system colours are not resolved).
    static QString TColorToHex(TColor Color);
    static bool HexToTColorConvertable(const QString& sColor);
    // Raises EConvertError for characters that are not hexadecimal digits.
    static TColor HexToTColor(const QString& sColor);

    // Top-left point that centres a picture of that size in ARect (never negative).
    static QPoint CenterBitmap(const QSize& ABitmapSize, const QRect& ARect);
    static QPoint CenterIcon(const QSize& AIconSize, const QRect& ARect);
};
