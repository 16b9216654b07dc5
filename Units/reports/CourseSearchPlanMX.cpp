#include "Units/reports/CourseSearchPlanMX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationReservationXtabFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <exception>

namespace {

constexpr int PlanMonths = 12;

// The pax of the hall meetings of the reservation's main reservation.
int MeetingPax(int AReferenceNumber)
{
    THallLineFX fx;
    fx.SelectForHallMeetingPaxCount(TReservationReservationXtabFX::GetMainReservation(AReferenceNumber));
    fx.Open();
    const int pax = fx.IsEmpty() ? 0 : fx.FieldByName(QStringLiteral("TotalPax"))->AsInteger();
    fx.Close();
    return pax;
}

}   // namespace

TCourseSearchPlanMX::TCourseSearchPlanMX(TComponent* AOwner) : TBaseMX(AOwner) {}

TCourseSearchPlanMX::~TCourseSearchPlanMX()
{
    delete FSubReservations;
    delete FHallLines;
}

TDateTime TCourseSearchPlanMX::ArrivalDate() const
{
    return double(FArrivalDate) == 0 ? THotelSetupTX::SystemDateGet() : FArrivalDate;
}

TDateTime TCourseSearchPlanMX::DepartureDate() const
{
    return double(FDepartureDate) == 0 ? IncMonth(THotelSetupTX::SystemDateGet(), PlanMonths) : FDepartureDate;
}

bool TCourseSearchPlanMX::RefreshData(TDbState* AState, const TReservationStatusSet& AResStatusSet)
{
    FLastError.clear();
    try {
        if (!FHallLines)
            FHallLines = new THallLineFX(nullptr, AState);
        else if (FHallLines->HasClient())
            FHallLines->Client()->SetFiltered(false);
        if (FHallLines->HasClient())
            FHallLines->Client()->Close();
        FHallLines->Close();
        if (IsCourseSearchPlan)
            FHallLines->SelectForCoursePlanSearch(ProductName, ArrivalDate(), DepartureDate(), DateStart, false, MaxResultCount,
                                                  AResStatusSet);
        else
            FHallLines->SelectForCourseWeekPlan(ProductName, ArrivalDate(), DepartureDate(), DateStart, ReservationStatusCSV,
                                                ReservationTypeCSV, ProductNumberCSV, CountryNumberCSV, HotelNumberCSV, OnlyGWO);
        FHallLines->Client()->Open();
        if (IsCourseSearchPlan)
            return true;

        if (!FSubReservations)
            FSubReservations = new TReservationAddressFX(nullptr, AState);
        if (FSubReservations->HasClient())
            FSubReservations->Client()->Close();
        FSubReservations->Close();
        FSubReservations->SelectSubReservationsForCourseReport(ArrivalDate(), DepartureDate(), DateStart, ReservationStatusCSV,
                                                              ReservationTypeCSV);
        FSubReservations->Client()->Open();
        return true;
    } catch (const std::exception& e) {
        FLastError = ExceptionMessage(e);
        return false;
    }
}

int TCourseSearchPlanMX::GetAvailablePax(int AProductNumber, int AReferenceNumber)
{
    return TProductCoreFX::GetProductMaxPax(AProductNumber) - MeetingPax(AReferenceNumber);
}

int TCourseSearchPlanMX::GetUsedPax(int AReferenceNumber)
{
    return MeetingPax(AReferenceNumber);
}

int TCourseSearchPlanMX::GetWaitinglistPax(int AReferenceNumber)
{
    return THallLineFX::GetWaitinglistPaxCountForMainReferenceNumber(TReservationReservationXtabFX::GetMainReservation(AReferenceNumber));
}

bool TCourseSearchPlanMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    return ValidateDataSet().IsEmpty();
}

TBasicClient* TCourseSearchPlanMX::GetMasterDataset()
{
    return FHallLines ? FHallLines->Client() : nullptr;
}

TBasicClient* TCourseSearchPlanMX::GetDetailDataset()
{
    return FSubReservations ? FSubReservations->Client() : nullptr;
}
