#include "Units/reservations/ReservationReservationXtabFX.h"

#include "Units/customers/CustomerFX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

constexpr int GuestRole = static_cast<int>(TAddressType::atGuest);
constexpr int CompanyRole = static_cast<int>(TAddressType::atCompany);
// Guest rows with a status below this one have not left (out of house and later).
constexpr int LeftStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

// Whether the hotel of the reservation produces its courses itself.
bool InternalCourseProduction(int AReferenceNumber)
{
    int customer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(TReservationMainFX::GetHotelNumberFromReferenceNumber(AReferenceNumber), customer);
    return THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, customer);
}

}   // namespace

bool TReservationReservationXtabFX::Exists(TDbState* AState, int AMainReferenceNumber, int ASubReferenceNumber)
{
    TReservationReservationXtabFX fx(nullptr, AState);
    fx.Properties->SetFK_ReferenceNumber(AMainReferenceNumber);
    fx.Properties->SetFK_ReferenceNumberSub(ASubReferenceNumber);
    fx.Open();
    return !fx.IsEmpty();
}

int TReservationReservationXtabFX::GetMainReservation(int ASubReferenceNumber)
{
    TReservationReservationXtabFX fx;
    fx.Properties->SetFK_ReferenceNumberSub(ASubReferenceNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->FK_ReferenceNumber();
}

bool TReservationReservationXtabFX::ExistsMainReservation(int AReferenceNumber)
{
    return GetMainReservation(AReferenceNumber) != 0;
}

bool TReservationReservationXtabFX::ExistsSubReservations(TDbState* AState, int AReferenceNumber)
{
    const int main = GetMainReservation(AReferenceNumber);
    return FirstInteger(AState,
                        QStringLiteral("/*TReservationReservationXtabFX.ExistsSubReservations*/SELECT COUNT(*) FROM ReservationReservationXtab "
                                       "WITH (NOLOCK) WHERE FK_ReferenceNumber = %1")
                            .arg(main),
                        0) > 1;
}

bool TReservationReservationXtabFX::IsAttendeeReservation(int AReferenceNumber)
{
    if (IsMainReservation(AReferenceNumber))
        return false;
    return Exists(GetMainReservation(AReferenceNumber), AReferenceNumber);
}

void TReservationReservationXtabFX::AddMainReservation(TDbState* AState, int AReferenceNumber, TReservationState AReservationState)
{
    if (AReservationState != TReservationState::rInsert || !InternalCourseProduction(AReferenceNumber) ||
        ExistsMainReservation(AReferenceNumber))
        return;
    Add(AState, AReferenceNumber, AReferenceNumber, AReservationState);
}

void TReservationReservationXtabFX::Add(TDbState* AState, int AMainReferenceNumber, int ASubReferenceNumber,
                                        TReservationState AReservationState)
{
    if (AReservationState != TReservationState::rInsert || !InternalCourseProduction(ASubReferenceNumber) ||
        Exists(AState, AMainReferenceNumber, ASubReferenceNumber))
        return;
    TReservationReservationXtabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_ReferenceNumber(AMainReferenceNumber);
    fx.Properties->SetFK_ReferenceNumberSub(ASubReferenceNumber);
    fx.ExecSQL(false, true);
}

void TReservationReservationXtabFX::Remove(TDbState* AState, int AMainReferenceNumber, int ASubReferenceNumber)
{
    if (!Exists(AMainReferenceNumber, ASubReferenceNumber))
        return;
    Execute(AState, QStringLiteral("/*TReservationReservationXtabFX.Remove*/DELETE FROM ReservationReservationXtab WHERE FK_ReferenceNumber "
                                   "= %1 AND FK_ReferenceNumberSub = %2")
                        .arg(AMainReferenceNumber)
                        .arg(ASubReferenceNumber));
}

int TReservationReservationXtabFX::GetNumberOfAttendeesWithRoom(int AReferenceNumber)
{
    const QString key = IsMainReservation(AReferenceNumber) ? QStringLiteral("FK_ReferenceNumber") : QStringLiteral("FK_ReferenceNumberSub");
    return FirstInteger(
        nullptr,
        QStringLiteral("/*TReservationReservationXtabFX.GetNumberOfAttendeesWithRoom*/SELECT ISNULL(SUM(RL.NumberOfRooms), 0) FROM "
                       "ReservationReservationXtab RRX WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab RLX WITH (NOLOCK) ON RLX.ReferenceNumber = RRX.FK_ReferenceNumberSub "
                       "INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber AND R.GuestNumber = "
                       "RLX.GuestNumber AND R.Status < %3 "
                       "INNER JOIN ReservationRoomline RL WITH (NOLOCK) ON RL.LINENUMBER = RLX.LINENUMBER "
                       "INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = R.ReferenceNumber AND RAX.GuestNumber = "
                       "R.GuestNumber AND RAX.AddressTypeNumber = %4 "
                       "INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber "
                       "INNER JOIN ReservationAddressXTab RAX2 WITH (NOLOCK) ON RAX2.AddressNumber = RA.AddressNumber AND RAX2.GuestNumber "
                       "<> RAX.GuestNumber "
                       "INNER JOIN ReservationMeetingXTab RMX WITH (NOLOCK) ON RMX.ReferenceNumber = RAX2.ReferenceNumber AND "
                       "RMX.GuestNumber = RAX2.GuestNumber "
                       "WHERE RRX.%1 = %2 AND RRX.FK_ReferenceNumber <> RRX.FK_ReferenceNumberSub")
            .arg(key)
            .arg(AReferenceNumber)
            .arg(LeftStatus)
            .arg(GuestRole),
        0);
}

int TReservationReservationXtabFX::GetSubReferenceNumber(int AReferenceNumber, const QString& AEmailAddress)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*TReservationReservationXtabFX.GetSubReferenceNumber*/SELECT RRX.FK_ReferenceNumberSub FROM "
                                   "ReservationAddress RA WITH (NOLOCK) "
                                   "INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber "
                                   "INNER JOIN ReservationReservationXtab RRX WITH (NOLOCK) ON RRX.FK_ReferenceNumberSub = RAX.ReferenceNumber "
                                   "WHERE RRX.FK_ReferenceNumber = :Main AND RA.EMAIL = :Email"));
    query.ParamByName(QStringLiteral("Main")).SetAsInteger(GetMainReservation(AReferenceNumber));
    query.ParamByName(QStringLiteral("Email")).SetAsString(AEmailAddress);
    query.Open();
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}

void TReservationReservationXtabFX::SelectForMultiArrLine(int AReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationReservationXtabFX.SelectForMultiArrLine*/SELECT CAST(1 AS BIT) AS Selected, "
                           "RRX2.FK_ReferenceNumberSub, RA.Lastname AS ArrangementName, RC.Lastname AS Company"));
    sql.Add(QStringLiteral("FROM ReservationReservationXtab RRX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationReservationXtab RRX2 WITH (NOLOCK) ON RRX2.FK_ReferenceNumber = RRX.FK_ReferenceNumber AND "
                           "RRX2.FK_ReferenceNumber <> RRX2.FK_ReferenceNumberSub AND RRX2.FK_ReferenceNumberSub <> %1")
                .arg(AReferenceNumber));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = RRX2.FK_ReferenceNumberSub AND "
                           "RAX.GuestNumber = 0 AND RAX.AddressTypeNumber = %1")
                .arg(GuestRole));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RCX WITH (NOLOCK) ON RCX.ReferenceNumber = RRX2.FK_ReferenceNumberSub AND "
                           "RCX.GuestNumber = 0 AND RCX.AddressTypeNumber = %1")
                .arg(CompanyRole));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress RC WITH (NOLOCK) ON RC.AddressNumber = RCX.AddressNumber"));
    sql.Add(QStringLiteral("WHERE RRX.FK_ReferenceNumberSub = %1").arg(AReferenceNumber));
    sql.EndUpdate();
}
