// Whether a guest may check out or use a room, and the small look-ups of one reservation
// row: its room line, alternative number, stay and hotel.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <exception>

using namespace ReservationSQL;

namespace {

const TReservationsDef& Def()
{
    return *VelkadoDef->Reservations();
}

// The statuses of a row that has left or will not come.
bool HasEnded(TReservationStatus AStatus)
{
    return AStatus == TReservationStatus::rsOutOfHouse || AStatus == TReservationStatus::rsCancelled ||
           AStatus == TReservationStatus::rsNoShow;
}

// The customer number of the settings that hold for the whole database.
constexpr int DatabaseWide = 0;

}   // namespace

const QString TReservationFX::CanCheckoutTableReservationName = QStringLiteral("TReservationFX_CanCheckoutTableReservation");

// --- checks

bool TReservationFX::CanCheckout(TResultCodeFolio& ResultCode, int AFolioGuestNumber, int aGuestNumber,
                                 TEarlyCheckOutStatus AEarlyCheckoutStatus, bool ACanEarlyCheckout)
{
    ResultCode = TResultCodeFolio::rcfNone;
    bool result = true;
    TDataSet& row = *ActiveDataset();
    const bool courseMain = IsCourseMainReservation(aGuestNumber);
    const bool groupMain = IsMainInGroupReservation(false, aGuestNumber);
    const TField* lineCount = row.FindField(QStringLiteral("RoomlineCount"));
    const bool noRoomLines = lineCount && lineCount->AsInteger() == 0;
    if (courseMain && InhouseCourseCompanyReservationCount(false) > 0)
        ResultCode = TResultCodeFolio::rcfSubReservationExist;
    else if (!courseMain && !noRoomLines && groupMain && InhouseSubReservationCount(aGuestNumber, false) > 0)
        ResultCode = TResultCodeFolio::rcfSubReservationExist;
    else {
        const TDateTime departureDay = TString::ToDateTime(row.FieldByName(Def().DepartureDate())->AsString());
        if (noRoomLines && double(departureDay) > double(THotelSetupTX::SystemDateGet()))
            ResultCode = TResultCodeFolio::rcfReservationNotDeparture;
        else if (ACanEarlyCheckout && AEarlyCheckoutStatus != TEarlyCheckOutStatus::ecsArrivalEquelDepartureDate &&
                 !HasEnded(Status()))
            ResultCode = TResultCodeFolio::rcfReservationNotDeparture;
        else if (AFolioGuestNumber != aGuestNumber)
            result = false;
    }
    return result && ResultCode == TResultCodeFolio::rcfNone;
}

bool TReservationFX::CanCheckoutTableReservation(int AReferenceNumber)
{
    auto* fx = dynamic_cast<TReservationFX*>(Nexus().FindComponent(CanCheckoutTableReservationName));
    if (!fx) {
        auto made = std::make_unique<TReservationFX>(nullptr, TXState::GetDefaultState());
        made->SetName(CanCheckoutTableReservationName);
        made->Properties->SetReferenceNumber(AReferenceNumber);
        made->SelectCountTable();
        fx = static_cast<TReservationFX*>(Nexus().InsertComponent(CanCheckoutTableReservationName, std::move(made)));
    }
    if (!fx->Prepared())
        fx->PrepareStatement();
    fx->Properties->SetReferenceNumber(AReferenceNumber);
    bool result = false;
    try {
        fx->Open();
        result = fx->Active() && !fx->IsEmpty() && fx->FieldByName(QStringLiteral("RlCount"))->AsInteger() == 0 &&
                 fx->FieldByName(QStringLiteral("HlCount"))->AsInteger() == 0 &&
                 fx->FieldByName(QStringLiteral("TLCount"))->AsInteger() == 1 &&
                 fx->FieldByName(QStringLiteral("RCount"))->AsInteger() == 0;
    } catch (...) {
        fx->Close();
        throw;
    }
    fx->Close();
    return result;
}

bool TReservationFX::CanUseRoom(int aReferenceNumber, int aGuestNumber, int ARoomKeyNumber)
{
    if (THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled, DatabaseWide))
        return true;
    TReservationFX fx;
    fx.SelectReservationDetails(aReferenceNumber, aGuestNumber, TAddressType::atGuest);
    fx.Open();
    const int reservationHotel = fx.IsEmpty() ? 0 : fx.FieldByName(QStringLiteral("HotelNumber"))->AsInteger();
    const int roomHotel =
        FirstInteger(nullptr, QStringLiteral("SELECT HotelNumber FROM Rooms WITH (NOLOCK) WHERE RoomNumber = %1").arg(ARoomKeyNumber), 0);
    return reservationHotel == roomHotel;
}

bool TReservationFX::AnyGuestsInHouseInSameRoom(int aReferenceNumber, int aGuestNumber)
{
    return !Column(nullptr, QStringLiteral("SELECT * FROM ReservationRoomLineXTAB RLX  WITH (NOLOCK) INNER JOIN Reservations R  WITH "
                                           "(NOLOCK)   ON R.ReferenceNumber = RLX.ReferenceNumber AND R.GuestNumber = RLX.GuestNumber AND "
                                           "     R.GuestNumber <> %2 WHERE   RLX.LineNumber IN     (SELECT LineNumber      FROM "
                                           "ReservationRoomLineXTAB  WITH (NOLOCK)      WHERE ReferenceNumber = %1 AND GuestNumber = %2) "
                                           "AND   R.Status = %3")
                                .arg(aReferenceNumber)
                                .arg(aGuestNumber)
                                .arg(int(TReservationStatus::rsInhouse)))
                .isEmpty();
}

bool TReservationFX::SideHouseEnabled()
{
    return THotelSetupTX::SettingBool(TSetting::hsSideHouseEnabled, DatabaseWide);
}

// --- look-ups

bool TReservationFX::GetReferenceGuestNumberFromAltResNo(const QString& AAltResNo, int& aReferenceNumber, int& aGuestNumber,
                                                         int& AStatus)
{
    aReferenceNumber = -1;
    aGuestNumber = -1;
    if (AAltResNo.isEmpty())
        return false;
    try {
        TReservationFX fx;
        TStringListFX& sql = fx.SelectSQL();
        sql.BeginUpdate();
        sql.Clear();
        sql.Add(QStringLiteral("SELECT ReferenceNumber, GuestNumber, Status FROM Reservations WITH (NOLOCK) WHERE AltResNo = :AltResNo"));
        sql.EndUpdate();
        fx.CreateSQL();
        fx.ParamByName(QStringLiteral("AltResNo")).SetAsString(AAltResNo);
        fx.Open();
        if (fx.IsEmpty())
            return false;
        aReferenceNumber = fx.Fields(0)->AsInteger();
        aGuestNumber = fx.Fields(1)->AsInteger();
        AStatus = fx.Fields(2)->AsInteger();
        return true;
    } catch (const std::exception& E) {
        std::throw_with_nested(
            Exception(QStringLiteral("Error in TReservationFX.GetReferenceGuestNumberFromAltResNo: ") + ExceptionMessage(E)));
    }
}

bool TReservationFX::GetAltResNoFromReferenceGuestNumber(int aReferenceNumber, int aGuestNumber, QString& AAltResNo)
{
    AAltResNo.clear();
    try {
        const QStringList found =
            Column(nullptr, QStringLiteral("SELECT AltResNo FROM Reservations WITH (NOLOCK) WHERE ReferenceNumber = '%1' AND GuestNumber = '%2'")
                                .arg(aReferenceNumber)
                                .arg(aGuestNumber));
        if (found.isEmpty())
            return false;
        AAltResNo = found.first();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TReservationFX::GetLineNumberFromResNoGuestNo(int aReferenceNumber, int aGuestNumber, int& ALineNumber)
{
    ALineNumber = -1;
    try {
        const Variant line = FirstValue(
            nullptr, QStringLiteral("SELECT LineNumber FROM ReservationRoomLineXTab WITH (NOLOCK) WHERE ReferenceNumber = %1 and GuestNumber = %2")
                         .arg(aReferenceNumber)
                         .arg(aGuestNumber));
        if (line.IsNull())
            return false;
        ALineNumber = line.AsInteger();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TReservationFX::GetReservationByMailAddressAndPhone(const QString& AMailAddress, const QString& APhone, int ARoomNumber,
                                                         int& aReferenceNumber, int& aGuestNumber)
{
    aReferenceNumber = -1;
    aGuestNumber = -1;
    TReservationFX fx;
    fx.SelectReservationByEMail(AMailAddress, APhone, ARoomNumber);
    fx.Client()->Open();
    if (fx.Client()->IsEmpty())
        return false;
    aReferenceNumber = fx.Client()->Fields(0)->AsInteger();
    aGuestNumber = fx.Client()->Fields(1)->AsInteger();
    return true;
}

void TReservationFX::GetReservationStartEnd(int aReferenceNumber, int aGuestNumber, TDateTime& AArrivalDate, TDateTime& ADepartureDate)
{
    TExtQuery query(nullptr, nullptr);
    TStringListFX& sql = query.SelectSQL();
    sql.Add(QStringLiteral("/*TReservationFX.GetReservationStartEnd*/SELECT"));
    sql.Add(QStringLiteral("CASE WHEN r.GuestNumber = 0 THEN rr.ArrivalDate ELSE r.ArrivalDate END AS ArrivalDate,"));
    sql.Add(QStringLiteral("CASE WHEN r.GuestNumber = 0 THEN rr.DepartureDate ELSE r.DepartureDate END AS DepartureDate"));
    sql.Add(QStringLiteral("FROM ReservationRoomLine rr WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LineNumber = rr.LineNumber"));
    sql.Add(QStringLiteral("  AND rlx.ReferenceNumber = ") + QString::number(aReferenceNumber));
    sql.Add(QStringLiteral("  AND rlx.GuestNumber = ") + QString::number(aGuestNumber));
    sql.Add(QStringLiteral("INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND r.GuestNumber = rlx.GuestNumber"));
    query.Open();
    const bool found = !query.IsEmpty();
    AArrivalDate = TString::ToDateTime(found ? query.Fields(0)->AsString() : QString());
    ADepartureDate = TString::ToDateTime(found ? query.Fields(1)->AsString() : QString());
}

TDateTime TReservationFX::GetLastDepartureDate(TDbState* aState, int aReferenceNumber)
{
    TReservationFX fx(nullptr, aState);
    fx.SelectLastDepartureDate(aReferenceNumber);
    fx.Client()->Open();
    if (fx.Client()->IsEmpty() || fx.Client()->Fields(0)->IsNull())
        return TDateTime(0);
    return fx.Client()->Fields(0)->AsDateTime();
}

TDateTime TReservationFX::GetLastDepartureDatetime(TDbState* aState, int aReferenceNumber)
{
    TExtQuery query(nullptr, aState);
    TStringListFX& sql = query.SelectSQL();
    sql.Add(QStringLiteral("/*TReservationFX.GetLastDepartureDatetime*/ SELECT MAX(CONVERT(datetime, DepartureDate + ' ' + %1)) "
                           "FROM Reservations WITH (NOLOCK)")
                .arg(TimeColumn(QStringLiteral("DepartureTime"))));
    sql.Add(QStringLiteral("WHERE ReferenceNumber = ") + QString::number(aReferenceNumber));
    sql.Add(QStringLiteral("  AND GuestNumber = 0"));
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return TDateTime(0);
    return query.Fields(0)->AsDateTime();
}

int TReservationFX::HotelNumberFromReferenceNumber(int aReferenceNumber)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT HotelNumber FROM ReservationMain WITH (NOLOCK) WHERE ReferenceNumber = %1").arg(aReferenceNumber),
                        0);
}
