// TRoomFX: owner rooms (holiday houses and apartments that belong to a customer of the
// hotel), their settlement data, the rooms that may be given to a booking of an
// owner-settlement product, and the winter rules that limit how owner rooms are booked.
#include "Units/rooms/RoomFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// The fixed limits of the winter rules in the owner-settlement room list: the gap in days
// between two bookings, the nights a room may be booked in the winter and the five-week
// periods it may hold.
constexpr int WinterReservationGap = 4;
constexpr int WinterMaxDays = 91;
constexpr int WinterMaxFiveWeeks = 2;

}   // namespace

void TRoomFX::SelectWithOwnerRoom(TReportOwnerReservation AOwnerReservation)
{
    switch (AOwnerReservation) {
    case TReportOwnerReservation::rorOnly: WhereSQL().Add(QStringLiteral("AND ISNULL(Rooms.CustomerNumber, 0) > 0")); break;
    case TReportOwnerReservation::rorExcluded: WhereSQL().Add(QStringLiteral("AND ISNULL(Rooms.CustomerNumber, 0) = 0")); break;
    case TReportOwnerReservation::rorIncluded: break;
    }
}

bool TRoomFX::GetAnyOwnerRooms(int AHotelNumber)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    if (AHotelNumber >= 0)
        fx.SelectHotelNumber(AHotelNumber);
    fx.SelectWithOwnerRoom(TReportOwnerReservation::rorOnly);
    fx.Open();
    return !fx.IsEmpty();
}

void TRoomFX::SelectOwnerSettlement(bool AOnlyWithOwner, const QString& ARoomNumbers, const QString& AHotelNumbers)
{
    const QString rooms = ReservationSQL::NumberList(ARoomNumbers);
    const QString hotels = ReservationSQL::NumberList(AHotelNumbers);
    SelectSQL().Add(this, QStringLiteral("SelectOwnerSettlement"),
                    QStringLiteral("SELECT CustomerNumber,HotelNumber,RoomNumber,Number,IsNull(OwnerSettlementType, 0) AS "
                                   "OwnerSettlementType,OwnerSettlementPercent FROM Rooms") +
                        GetTableHintSQL());
    WhereSQL().Clear();
    if (!rooms.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Number IN (") + rooms + QLatin1Char(')'));
    if (AOnlyWithOwner)
        WhereSQL().Add(QStringLiteral("AND CustomerNumber>0"));
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND HotelNumber IN (") + hotels + QLatin1Char(')'));
    SetOrderBySQL(QStringLiteral("ORDER BY Number"));
}

void TRoomFX::SelectRoomsByOwnerOrRoomNumbers(int AOwnerCustomerNumber, const QString& ARoomNumbers)
{
    const QString rooms = ReservationSQL::NumberList(ARoomNumbers);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomFX.SelectRoomsByOwnerOrRoomNumbers*/SELECT Rooms.* FROM Rooms") + GetTableHintSQL());
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND CustomerNumber = %1").arg(AOwnerCustomerNumber));
    if (!rooms.isEmpty())
        WhereSQL().Add(QStringLiteral("OR Number IN (") + rooms + QLatin1Char(')'));
}

void TRoomFX::SelectRoomsAssignedToOtherCustomers(int AOwnerCustomerNumber, const QString& ARoomNumbers)
{
    const QString rooms = ReservationSQL::NumberList(ARoomNumbers);
    SelectSQL().Add(this, QStringLiteral("SelectRoomsAssignedToOtherCustomers"),
                    QStringLiteral("SELECT Rooms.* FROM Rooms") + GetTableHintSQL());
    WhereSQL().Clear();
    if (!rooms.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Number IN (") + rooms + QLatin1Char(')'));
    WhereSQL().Add(QStringLiteral("AND IsNull(CustomerNumber, 0) <> 0"));
    WhereSQL().Add(QStringLiteral("AND CustomerNumber <> %1").arg(AOwnerCustomerNumber));
}

bool TRoomFX::OwnerSettlementEnabled()
{
    TBasicClient& rows = *Shared()->Client();
    struct TFilterOff {
        TBasicClient& Rows;
        ~TFilterOff() { Rows.SetFiltered(false); }
    } off{rows};
    rows.SetFilter(QStringLiteral("OwnerSettlementPercent<>0"));
    rows.SetFiltered(true);
    rows.First();
    return !rows.Eof();
}

void TRoomFX::SelectWithOwnerSettlement(int ARoomTypeNumber, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                        TDateTime AWinterStart, TDateTime AWinterEnd, bool AReservationInWinter)
{
    AddRoomTypeColumn(QStringLiteral("Type"));
    const QString winterStart = ReservationSQL::Date8(AWinterStart);
    const QString winterEnd = ReservationSQL::Date8(AWinterEnd);
    const QString arrival8 = ReservationSQL::Date8(AArrival);
    const QString stamp = QStringLiteral("yyyymmdd hh:nn");
    SelectSQL().Add(this, QStringLiteral("SelectWithOwnerSettlement"), QStringLiteral("SELECT Rooms.RoomNumber,Rooms.Number,RoomTypes.Type"));
    if (AReservationInWinter)
        SelectSQL().Add(QStringLiteral(",CONVERT(BIT,dbo.FiveWeekPeriodInWinter(Rooms.RoomNumber,'%1','%2',1)) AS FiveWeekPeriod")
                            .arg(winterStart, winterEnd));
    SelectSQL().Add(QStringLiteral(
                        ",(SELECT MAX(CONVERT(DATETIME,RL.DepartureDate,112)+CONVERT(DATETIME,RL.DepartureTime,108)) FROM "
                        "ReservationRoomLine RL WITH (NOLOCK) INNER JOIN ReservationRoomLineXTab RLX WITH (NOLOCK) ON "
                        "RL.LineNumber=RLX.LineNumber AND RL.RoomNumber=Rooms.RoomNumber INNER JOIN Reservations R WITH "
                        "(NOLOCK) ON R.ReferenceNumber=RLX.ReferenceNumber AND R.GuestNumber=RLX.GuestNumber AND "
                        "R.ReferenceNumber>0 AND R.ArrivalDate<=%1 AND R.Status <=6 LEFT OUTER JOIN Products P  WITH (NOLOCK) "
                        "ON P.ProductNumber=R.ProductNumber WHERE R.ProductNumber IS NULL OR ISNULL(P.OwnerSettlement,0)=0) "
                        "AS Departure")
                        .arg(arrival8));
    SelectSQL().Add(QStringLiteral(",SPACE(1024) as RoomSubTypes"));
    SelectSQL().Add(QStringLiteral("FROM Rooms") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN RoomTypes WITH (NOLOCK) ON Rooms.RoomTypeNumber=RoomTypes.RoomTypeNumber AND "
                                   "Rooms.RoomTypeNumber=%1 /*AND Rooms.OwnerSettlementPercent<>0*/ AND "
                                   "dbo.IsRoomAvailable(RoomNumber,%2,'%3','%4',1/*IncludeOutOfHouseStatus*/)=1")
                        .arg(ARoomTypeNumber)
                        .arg(ALineNumber)
                        .arg(FormatDateTime(stamp, AArrival), FormatDateTime(stamp, ADeparture)));
    if (AReservationInWinter) {
        SelectSQL().Add(QStringLiteral("AND dbo.ReservationGap(Rooms.RoomNumber,%1,%2,'%3','%4')=1")
                            .arg(ALineNumber)
                            .arg(WinterReservationGap)
                            .arg(arrival8, ReservationSQL::Date8(ADeparture)));
        SelectSQL().Add(QStringLiteral("AND dbo.NumberOfDaysBookedInWinter(Rooms.RoomNumber,'%1','%2',%3)<%3")
                            .arg(winterStart, winterEnd)
                            .arg(WinterMaxDays));
        SelectSQL().Add(QStringLiteral("AND dbo.FiveWeekPeriodInWinter(Rooms.RoomNumber,'%1','%2',%3)<%3")
                            .arg(winterStart, winterEnd)
                            .arg(WinterMaxFiveWeeks));
    }
}

bool TRoomFX::RoomViolatesOwnerSettlementRules(int ARoomID, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                               TDateTime /*AWinterStart*/, TDateTime /*AWinterEnd*/,
                                               bool AReservationInWinter)
{
    if (!AReservationInWinter || !THotelSetupTX::SettingBool(TSetting::hsWinterOwnerRulesEnabled, 0))
        return false;
    TBasicClient& shared = *Shared()->Client();
    if (!shared.Locate(QStringLiteral("RoomNumber"), ARoomID) ||
        shared.FieldByName(QStringLiteral("OwnerSettlementPercent"))->AsFloat() == 0)
        return false;
    const QString arrival = ReservationSQL::Date8(AArrival);
    const QString departure = ReservationSQL::Date8(ADeparture);
    const int maxDays = THotelSetupTX::SettingInt(TSetting::hsWinterMaxDaysAllowed, 0);
    const int maxFiveWeeks = THotelSetupTX::SettingInt(TSetting::hsWinterMaxFiveWeeks, 0);
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectSQL().Add(QStringLiteral("/*%1.RoomViolatesOwnerSettlementRules*/SELECT COUNT(*) FROM Rooms %2")
                           .arg(fx.ClassName(), fx.GetTableHintSQL()));
    fx.SelectSQL().Add(QStringLiteral("WHERE RoomNumber=%1").arg(ARoomID));
    fx.SelectSQL().Add(QStringLiteral("AND dbo.ReservationGap(Rooms.RoomNumber,%1,%2,'%3','%4')=1")
                           .arg(ALineNumber)
                           .arg(THotelSetupTX::SettingInt(TSetting::hsWinterReservationGap, 0))
                           .arg(arrival, departure));
    fx.SelectSQL().Add(QStringLiteral("AND dbo.NumberOfDaysBookedInWinter(Rooms.RoomNumber,'%1','%2',%3)<%3")
                           .arg(arrival, departure)
                           .arg(maxDays));
    fx.SelectSQL().Add(QStringLiteral("AND dbo.FiveWeekPeriodInWinter(Rooms.RoomNumber,'%1','%2',%3)<%3")
                           .arg(arrival, departure)
                           .arg(maxFiveWeeks));
    fx.Open();
    return fx.IsEmpty() || fx.Fields(0)->AsInteger() != 1;
}
