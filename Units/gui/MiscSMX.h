#pragma once
// TMiscSMX: the display format of prices, and the window-setting keys that several report
// windows share.
#include <QString>

class TMiscSMX {
public:
    // Keys of report windows' settings: checked campaign codes, allotments and project
    // codes (comma-separated numbers), and the course-main-reservation toggle (a number).
    static QString CampaignCode;
    static QString CourseMainReservationState;
    static QString Allotment;
    static QString ProjectCode;

    // "###,##0." and the hotel's number of decimals (hsNumberOfDecimalsInPrices, as an
    // unsigned byte), or "###,###" without decimals or when prices are shown in thousands
    // (hsShowPricesInThousands). Computed once per run.
    static QString PriceDisplayFormat();
};

namespace MiscSMX {
class TUnitController {
public:
    // The keys' values of start-up; the price format is computed again on next use.
    static void Initialization();
    static void Finalization();
};
}   // namespace MiscSMX
