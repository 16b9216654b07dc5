#pragma once
// TCourseSearchPlanMX: the read-only plan of the courses held in the halls of a period: the
// hall lines of course products with their free and booked places and, in week-plan mode,
// the attendees' sub reservations of those courses. The name-list window prints its GWO
// course list from it.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/ReservationTL.h"

class THallLineFX;
class TReservationAddressFX;

class TCourseSearchPlanMX : public TBaseMX {
public:
    explicit TCourseSearchPlanMX(TComponent* AOwner = nullptr);
    ~TCourseSearchPlanMX() override;

    // false: week-plan mode; true: search mode.
    bool IsCourseSearchPlan = false;
    QString ProductName;
    // 0 reads as the system date, and as twelve months after it for the departure.
    TDateTime ArrivalDate() const;
    void SetArrivalDate(TDateTime AValue) { FArrivalDate = AValue; }
    TDateTime DepartureDate() const;
    void SetDepartureDate(TDateTime AValue) { FDepartureDate = AValue; }
    // The time of day at which the course day starts.
    TDateTime DateStart = 0;
    // Comma lists of whole numbers (the window begins its status and type lists with -1);
    // empty keeps every value.
    QString ReservationStatusCSV;
    QString ReservationTypeCSV;
    QString ProductNumberCSV, CountryNumberCSV, HotelNumberCSV;
    bool OnlyGWO = false;
    // The row limit of the search mode; 0 keeps every course.
    int MaxResultCount = 0;

    // Reloads the plan; false when a step raises, with its message in LastError (the
    // datasets stay as far as they got).
    bool RefreshData(TDbState* AState, const TReservationStatusSet& AResStatusSet);
    bool RefreshData() override { return RefreshData(nullptr, {}); }
    // The message of the last failed refresh; empty after a successful one.
    QString LastError() const { return FLastError; }

    // The product's maximum pax less the pax of the main reservation's hall meetings.
    static int GetAvailablePax(int AProductNumber, int AReferenceNumber);
    static int GetUsedPax(int AReferenceNumber);
    static int GetWaitinglistPax(int AReferenceNumber);

    // Read-only: nothing to apply, discard or validate.
    bool ApplyData() override { return true; }
    void DiscardData() override {}
    bool ValidateData() override;
    void ValidateRowData(TDataSet& DataSet) override { (void)DataSet; }
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;

private:
    TDateTime FArrivalDate = 0, FDepartureDate = 0;
    THallLineFX* FHallLines = nullptr;
    TReservationAddressFX* FSubReservations = nullptr;
    QString FLastError;
};
