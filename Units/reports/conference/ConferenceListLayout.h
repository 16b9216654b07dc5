#pragma once
// The components of one conference-list layout that the preparation and the line handlers
// change: the columns that switch their field or show, the sums, the regions below the
// line and the two groups. Shared by the window's unit, its layout unit and the lists that
// change columns of their own.
#include "Platform/reporting/Report.h"
#include "Units/reports/conference/ConferenceListForm.h"

struct TConferenceListForm::TLayout {
    // The time columns of the in-house list's ware link groups.
    static constexpr int WareLinkColumns = 5;

    TppReport* Report = nullptr;
    bool Landscape = false;
    TppLabel *HallNameHead = nullptr, *TableSetupHead = nullptr, *PriceHead = nullptr, *ProductHead = nullptr,
             *DepositHead1 = nullptr, *DepositHead2 = nullptr, *OrderHead = nullptr, *PaxHead = nullptr;
    TppLabel* ReferenceHead = nullptr;
    TppDBText *HallName = nullptr, *TableSetup = nullptr, *Price = nullptr, *Product = nullptr, *Deposit = nullptr, *Order = nullptr,
              *Pax = nullptr, *Reference = nullptr;
    TppLabel* WareLinkHeads[WareLinkColumns] = {};
    TppDBText* WareLinkTimes[WareLinkColumns] = {};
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
