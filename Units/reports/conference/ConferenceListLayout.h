#pragma once
// The components of one conference-list layout that the preparation and the line handlers
// change: the columns that switch their field or show, the sums, the regions below the
// line and the two groups. Shared by the window's unit and its layout unit.
#include "Platform/reporting/Report.h"
#include "Units/reports/conference/ConferenceListForm.h"

struct TConferenceListForm::TLayout {
    TppReport* Report = nullptr;
    bool Landscape = false;
    TppLabel *HallNameHead = nullptr, *TableSetupHead = nullptr, *PriceHead = nullptr, *ProductHead = nullptr,
             *DepositHead1 = nullptr, *DepositHead2 = nullptr, *OrderHead = nullptr, *PaxHead = nullptr;
    TppDBText *HallName = nullptr, *TableSetup = nullptr, *Price = nullptr, *Product = nullptr, *Deposit = nullptr, *Order = nullptr,
              *Pax = nullptr;
    TppDBCalc *PaxDaySum = nullptr, *PaxPageSum = nullptr, *PriceDaySum = nullptr, *PricePageSum = nullptr;
    TppComponent *ExtPaxLine = nullptr, *ExtPaxDay = nullptr, *ExtPaxPage = nullptr;
    TppShape* Shade = nullptr;
    TppMemo* ExtraLines = nullptr;
    TppRegion* Meeting = nullptr;
    TppMemo* Attendees = nullptr;
    TppRegion* NoteRegions[4] = {};
    TppDBMemo* Notes[4] = {};
    TppRegion* RowLine = nullptr;
    TppGroup *DayGroup = nullptr, *CourseGroup = nullptr;
};
