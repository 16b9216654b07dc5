#pragma once
// TArrangementLineFX: the data class of table ArrangementLines, the arrangement of a
// reservation day by day: packet items of its rooms and halls, and extras sold on their own.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/tables/BaseArrangementLinesFX.h"

class TArrangementLineFX : public TBaseArrangementLinesFX {
public:
    using TBaseArrangementLinesFX::TBaseArrangementLinesFX;

    // The sum of the extras of the reservation row (of every row for a guest below 0): lines
    // that belong to no room's packet, have a department and a price. A line tied to several
    // rows counts once for each. ASQLServerVersion2016OrNewer asks for the server's legacy
    // plan hint.
    static Currency ExtrasCalculate(int aReferenceNumber, int aGuestNumber, bool ASQLServerVersion2016OrNewer);
    // The text of the reservation row's arrangement lines of a day ("yyyymmdd"), from the
    // database's GetArrangementLineText.
    static QString GetArrangementLineText(int aReferenceNumber, int aGuestNumber, const QString& ADate);
    // Selects per ware-link group of the comma list the earliest Time and latest
    // DepartureTime of the arrangement lines of the reservations (comma list) on the day:
    // WareLinkNumber, Time, DepartureTime. A guest number below 0 is every guest. Either
    // list that is not whole numbers raises EConvertError. The caller opens.
    void SelectForWareLinkGroupTime(const QString& AReferenceNumberCSV, int AGuestNumber, const QString& AWareLinkGroupCSV, TDateTime ADay);
};
