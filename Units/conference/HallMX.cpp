#include "Units/conference/HallMX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementReservationConferenceLineXTabFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallSubTypeXtabFX.h"
#include "Units/conference/HallTableSetupFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/conference/OnlineBookTypeHallXTabFX.h"
#include "Units/conference/ScheduleFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/productcore/PacketFX.h"
#include "Units/productcore/ProductPricePacketFX.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationReservationXtabFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const TResString NoStartingPlaces = {"THallMX.NoStartingPlaces",
                                     "There are no more available starting places.\r\nAvailable for starting is: %d"};
const TResString NoPlacesLeft = {"THallMX.NoPlacesLeft", "Hall is not available. There are %d available places left"};

constexpr int AllHotels = -1;

// The hotel whose lines count for the reservation's hall check.
int HotelOfCheck(int AReferenceNumber)
{
    if (THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled))
        return AllHotels;
    return TReservationMainFX::GetHotelNumberFromReferenceNumber(AReferenceNumber);
}

// "%d" of a translated text filled with a number.
QString WithNumber(const TResString& AText, int ANumber)
{
    return TResourceStrings::Load(AText).replace(QStringLiteral("%d"), QString::number(ANumber));
}

bool WithinOpening(TDateTime AArrival, TDateTime ADeparture, TDateTime AOpening, TDateTime AClosing)
{
    return !(double(AArrival) < double(AOpening)) && !(double(ADeparture) > double(AClosing));
}

int Count(const QString& ASQL)
{
    return ReservationSQL::FirstInteger(nullptr, ASQL, 0);
}

// The items of a comma list, each without surrounding blanks and one pair of double quotes.
QSet<QString> ListItems(const QString& AList)
{
    QSet<QString> items;
    for (QString item : AList.split(QLatin1Char(','))) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
            item = item.mid(1, item.size() - 2);
        items.insert(item);
    }
    return items;
}

THallMX::TIsHallAvailableHook& IsHallAvailableHook()
{
    static THallMX::TIsHallAvailableHook hook;
    return hook;
}

// A new hall line of one room and one adult; its number comes from the room-line series.
int InsertHallLine(TDbState* AXState, int AReferenceNumber, int AGuestNumber, int AHallType, int AConferenceRoomNumber,
                   TDateTime AArrival, TDateTime ADeparture, int AScreenLine, const std::function<void(TReservationConferenceLineAccess&)>& AMore = {})
{
    const int number = TIdentityFX::GetNext(TIdentityType::idtRoomline, 1, -1, -1, TDateTime(), nullptr);
    THallLineFX line(nullptr, AXState);
    line.Insert();
    TReservationConferenceLineAccess& p = *line.Properties;
    p.SetReservationConfLineNumber(number);
    p.SetReferenceNumber(AReferenceNumber);
    p.SetGuestNo(AGuestNumber);
    p.SetBookedConferenceRoomTypeNumber(AHallType);
    if (AConferenceRoomNumber > 0)
        p.SetConferenceRoomNumber(AConferenceRoomNumber);
    p.SetNumberOfRooms(1);
    p.SetArrivalDate(ReservationSQL::Date8(AArrival));
    p.SetArrivalTime(ReservationSQL::Time5(AArrival));
    p.SetDepartureDate(ReservationSQL::Date8(ADeparture));
    p.SetDepartureTime(ReservationSQL::Time5(ADeparture));
    p.SetAdults(1);
    p.SetScreenLine(AScreenLine);
    p.SetSmoker(false);
    if (AMore)
        AMore(p);
    line.ExecSQL(false, true);
    return number;
}

}   // namespace

bool THallMX::IsHallAvailable(int AReferenceNumber, int AHallNumber, int AHallLineID, TDateTime ASystemDate,
                              TDateTime AStartDateTime, TDateTime AEndDateTime, bool AInternalCourseProduction,
                              int AExtraMinutes, bool ADoCheckMainResStatus, bool ADoUseBooktimes)
{
    const THallAvailabilityRequest request{AReferenceNumber, AHallNumber, AHallLineID, ASystemDate, AStartDateTime, AEndDateTime,
                                           AInternalCourseProduction, AExtraMinutes, ADoCheckMainResStatus, ADoUseBooktimes};
    const TIsHallAvailableHook& hook = IsHallAvailableHook();
    return hook ? hook(request) : CheckHallAvailable(request);
}

bool THallMX::CheckHallAvailable(const THallAvailabilityRequest& ARequest)
{
    bool useBooktimes = ARequest.DoUseBooktimes;
    int reference = ARequest.ReferenceNumber;
    if (ARequest.HallLineID > 0) {
        reference = THallLineFX::GetReferenceNumber(ARequest.HallLineID);
        if (ARequest.InternalCourseProduction && THotelSetupTX::SettingBool(TSetting::hsEventsPreventMainCourseResOverbooking)
            && (TReservationReservationXtabFX::IsMainReservation(reference) || !TReservationReservationXtabFX::IsAttendeeReservation(reference)))
            useBooktimes = false;
    } else if (ARequest.InternalCourseProduction && TReservationReservationXtabFX::IsAttendeeReservation(reference)) {
        useBooktimes = true;
    }
    return THallFX::IsHallAvailable(ARequest.HallNumber, ARequest.HallLineID, ARequest.SystemDate, ARequest.StartDateTime,
                                    ARequest.EndDateTime, HotelOfCheck(reference), ARequest.InternalCourseProduction,
                                    ARequest.ExtraMinutes, ARequest.DoCheckMainResStatus, useBooktimes);
}

bool THallMX::IsHallInstructorAvailable(int AHallNumber, int AHallLineID, TDateTime ASystemDate, TDateTime AStartDateTime,
                                        TDateTime AEndDateTime, bool AInternalCourseProduction, int AExtraMinutes,
                                        bool ADoCheckMainResStatus, bool /*ADoUseBooktimes*/)
{
    return THallFX::IsHallAvailable(AHallNumber, AHallLineID, ASystemDate, AStartDateTime, AEndDateTime, AllHotels,
                                    AInternalCourseProduction, AExtraMinutes, ADoCheckMainResStatus, true);
}

void THallMX::GetReferenceNumberOccupying(int& AReferenceNumber, int& AGuestNumber, int AHallNumber, int AHallLineID,
                                          TDateTime ASystemDate, TDateTime AStartDateTime, TDateTime AEndDateTime,
                                          bool AInternalCourseProduction, int AExtraMinutes, bool ADoCheckMainResStatus,
                                          bool ADoUseBooktimes)
{
    AReferenceNumber = 0;
    AGuestNumber = 0;
    const int line = THallFX::GetHallLineOccupying(AHallNumber, AHallLineID, ASystemDate, AStartDateTime, AEndDateTime,
                                                   HotelOfCheck(THallLineFX::GetReferenceNumber(AHallLineID)),
                                                   AInternalCourseProduction, AExtraMinutes, ADoCheckMainResStatus, ADoUseBooktimes);
    if (line > 0)
        THallLineFX::GetHallLineRefAndGuestNo(line, AReferenceNumber, AGuestNumber);
}

bool THallMX::IsHallsAvailable(TDbState* AState, int AHallLineNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime,
                               QString& /*AHallNumberList*/)
{
    const int reference = THallLineFX::GetReferenceNumber(AHallLineNumber);
    int main = TReservationReservationXtabFX::GetMainReservation(reference);
    if (main <= 0)
        main = reference;
    THallLineFX lines(nullptr, AState);
    lines.SelectForHallsAvailable(main, TReservationReservationXtabFX::IsMainReservation(main));
    lines.Open();
    QStringList lineNumbers, halls;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString line = QString::number(lines.Properties->ReservationConfLineNumber());
        const QString hall = QString::number(lines.Properties->ConferenceRoomNumber());
        if (!lineNumbers.contains(line))
            lineNumbers << line;
        if (!halls.contains(hall))
            halls << hall;
    }
    if (lineNumbers.isEmpty() || halls.isEmpty())
        return true;
    return THallFX::IsHallsAvailable(halls.join(QLatin1Char(',')), lineNumbers.join(QLatin1Char(',')), THotelSetupTX::SystemDateGet(),
                                     AArrivalDatetime, ADepartureDatetime, 0, true, false);
}

bool THallMX::IsHallClimbingAvailable(TDbState* AState, int AHallNumber, int AHallLineID, TDateTime AArrivalDatetime, int AAdults,
                                      int AChildren, int AChildren2, QString& AErrMessage)
{
    const int party = AAdults + AChildren + AChildren2;
    int places = 0, starting = 0;
    THallFX::GetHallClimbingPaxInfo(AState, AHallNumber, AHallLineID, AArrivalDatetime,
                                    THotelSetupTX::SettingInt(TSetting::hsHallClimbingBookingIntervalInMinutes), places, starting);
    if (starting < party) {
        AErrMessage = WithNumber(NoStartingPlaces, starting);
        return false;
    }
    THallFX::GetHallClimbingPaxInfo(AState, AHallNumber, AHallLineID, AArrivalDatetime,
                                    THotelSetupTX::SettingInt(TSetting::hsHallClimbingAvailabilityCheckInMinutes), places, starting);
    if (places < party) {
        AErrMessage = WithNumber(NoPlacesLeft, places);
        return false;
    }
    return true;
}

bool THallMX::IsHallOpen(int AHallNumber, TDateTime AArrivalTime, TDateTime ADepartureTime)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement))
        return true;
    const int hall = THallFX::GetHallNumber(AHallNumber, false, AllHotels);
    const int hallType = THallTypeFX::GetHallTypeID(THallFX::GetHallType(hall));
    if (hallType <= 0)
        return true;
    const int kind = static_cast<int>(THallTypeFX::GetResourceType(hallType));
    const bool schedule = (kind >= static_cast<int>(THallTypeResourceType::htrtHallSchedule)
                           && kind <= static_cast<int>(THallTypeResourceType::htrtStaffSchedule))
                          || kind == static_cast<int>(THallTypeResourceType::htrtStandSchedule);
    TDateTime opening, closing;
    if (schedule) {
        if (!TScheduleFX::GetOpenCloseTimeForHallType(DateOf(AArrivalTime), hallType, opening, closing))
            return true;
        return WithinOpening(AArrivalTime, ADepartureTime, opening, closing);
    }
    TExtSQLQuery times(nullptr, TXState::GetDefaultState());
    times.SQL().Add(QStringLiteral("/*THallMX.IsHallOpen*/SELECT OpeningTime, CloseTime FROM ConferenceRooms WITH (NOLOCK)"));
    times.SQL().Add(QStringLiteral("WHERE ConferenceRoomNumber = :pConferenceRoomNumber"));
    times.SQL().Add(QStringLiteral("  AND NOT ISNULL(OpeningTime, 0) = 0"));
    times.SQL().Add(QStringLiteral("  AND NOT ISNULL(CloseTime, 0) = 0"));
    times.ParamByName(QStringLiteral("pConferenceRoomNumber")).SetAsInteger(hall);
    times.Open();
    if (times.IsEmpty())
        return true;
    opening = TDateTime(double(DateOf(AArrivalTime)) + double(TimeOf(TDateTime(times.Fields(0)->AsFloat()))));
    closing = TDateTime(double(DateOf(ADepartureTime)) + double(TimeOf(TDateTime(times.Fields(1)->AsFloat()))));
    return WithinOpening(AArrivalTime, ADepartureTime, opening, closing);
}

bool THallMX::IsStaffOpen(int AHallNumber, TDateTime StartDatetime, TDateTime EndDatetime)
{
    if (GetHallNumberResourceType(AHallNumber) != THallTypeResourceType::htrtStaffSchedule)
        return false;
    const int hallType = THallFX::GetHallTypeNumber(THallFX::GetHallNumber(AHallNumber, false, AllHotels));
    if (hallType <= 0)
        return false;
    TDateTime opening, closing;
    if (!TScheduleFX::GetOpenCloseTimeForHallType(DateOf(StartDatetime), hallType, opening, closing))
        return false;
    return WithinOpening(StartDatetime, EndDatetime, opening, closing);
}

bool THallMX::IsStaffAvailable(int /*AArrangementLineNumber*/, TDateTime /*AArrivalTime*/, TDateTime /*ADepartureTime*/)
{
    return false;
}

bool THallMX::IsHallTypeValid(TDbState* AState, int AHallNumber, const QString& AHallType)
{
    TExtSQLQuery type(nullptr, AState);
    type.SQL().Add(QStringLiteral("/*THallMX.IsHallTypeValid*/SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WITH (NOLOCK) WHERE Type = :pType"));
    type.ParamByName(QStringLiteral("pType")).SetAsString(AHallType);
    type.Open();
    const int typeNumber = type.IsEmpty() ? 0 : type.Fields(0)->AsInteger();
    return ReservationSQL::FirstInteger(AState,
                                        QStringLiteral("/*THallMX.IsHallTypeValid*/SELECT COUNT(*) FROM ConferenceRooms WITH (NOLOCK) "
                                                       "WHERE ConferenceRoomNumber = %1 AND ConferenceRoomTypeNumber = %2")
                                            .arg(AHallNumber)
                                            .arg(typeNumber),
                                        0)
           > 0;
}

QString THallMX::HallTypeGet(int AHallNumberID)
{
    THallFX* halls = THallFX::Shared();
    THallTypeFX* types = THallTypeFX::Shared();
    if (halls->FindNumber(AHallNumberID) && types->FindNumber(halls->Properties->ConferenceRoomTypeNumber()))
        return types->Properties->Type_();
    const QStringList type = ReservationSQL::Column(
        nullptr, QStringLiteral("/*THallMX.HallTypeGet*/SELECT Type FROM ConferenceRooms WITH (NOLOCK) INNER JOIN ConferenceRoomTypes  WITH (NOLOCK) "
                                "ON ConferenceRooms.ConferenceRoomTypeNumber=ConferenceRoomTypes.ConferenceRoomTypeNumber AND ConferenceRooms.ConferenceRoomNumber=") +
                     QString::number(AHallNumberID));
    return type.isEmpty() ? QString() : type.first();
}

THallTypeResourceType THallMX::GetHallNumberResourceType(int AHallNumber)
{
    return THallLineFX::GetHallLineResourceType(AHallNumber);
}

bool THallMX::AnyWithResourceType(int AReferenceNumber, THallTypeResourceType /*AResourceType*/)
{
    return Count(QStringLiteral("/*THallMX.AnyWithResourceType*/SELECT COUNT(*) FROM ReservationConferenceLine hl WITH (NOLOCK) "
                                "INNER JOIN ConferenceRoomTypes t WITH (NOLOCK) ON t.ConferenceRoomTypeNumber = hl.BookedConferenceRoomTypeNumber "
                                "WHERE hl.ReferenceNumber = %1 AND hl.TableBooking = 1 AND t.ResourceType IN (%2, %3)")
                     .arg(AReferenceNumber)
                     .arg(static_cast<int>(THallTypeResourceType::htrtBowling))
                     .arg(static_cast<int>(THallTypeResourceType::htrtBowlingSchedule)))
           > 0;
}

int THallMX::GetNextScreenLine(int AReferenceNumber)
{
    return Count(QStringLiteral("/*THallMX.GetNextScreenLine*/SELECT Max(ScreenLine) FROM ReservationConferenceLine WITH (NOLOCK) WHERE ReferenceNumber = %1")
                     .arg(AReferenceNumber))
           + 1;
}

bool THallMX::ReservationHasHalls(int AReferenceNumber)
{
    return Count(QStringLiteral("/*THallMX.ReservationHasHalls*/SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                "WHERE ReferenceNumber = %1 AND ISNULL(TableBooking, 0) = 0")
                     .arg(AReferenceNumber))
           > 0;
}

bool THallMX::CanCheckoutReservation(int AReferenceNumber)
{
    return Count(QStringLiteral("/*THallMX.CanCheckoutReservation*/SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                "WHERE ReferenceNumber = %1 AND TableBooking = 1")
                     .arg(AReferenceNumber))
           == 1;
}

bool THallMX::TableExistsAfterDate(int AReferenceNumber, int AGuestNumber, TDateTime ADate)
{
    QString sql = QStringLiteral("/*THallMX.TableExistsAfterDate*/SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                 "WHERE ReferenceNumber = %1 AND TableBooking = 1 AND ArrivalDate >= '%2'")
                      .arg(AReferenceNumber)
                      .arg(ReservationSQL::Date8(ADate));
    if (AGuestNumber > 0)
        sql += QStringLiteral(" AND GuestNo = %1").arg(AGuestNumber);
    return Count(sql) > 0;
}

void THallMX::CancelTableBookings(TDbState* AState, int AReferenceNumber, int AGuestNumber, TDateTime AAfterDate)
{
    QString sql = QStringLiteral("/*THallMX.CancelTableBookings*/SELECT ReservationConfLineNumber, TableStatus, ArrivalDate "
                                 "FROM ReservationConferenceLine WITH (NOLOCK) WHERE ReferenceNumber = %1 AND TableBooking = 1")
                      .arg(AReferenceNumber);
    if (AGuestNumber > 0)
        sql += QStringLiteral(" AND GuestNo = %1").arg(AGuestNumber);
    TExtSQLQuery bookings(nullptr, TXState::GetDefaultState());
    bookings.SQL().Add(sql + QStringLiteral(" ORDER BY ReservationConfLineNumber"));
    bookings.Open();
    const bool fromDate = double(AAfterDate) != 0;
    const QString after = ReservationSQL::Date8(AAfterDate);
    QList<int> cancelled;
    for (bookings.First(); !bookings.Eof(); bookings.Next()) {
        if (bookings.Fields(1)->AsInteger() >= static_cast<int>(TReservationStatus::rsInhouse))
            continue;
        if (fromDate && bookings.Fields(2)->AsString() < after)
            continue;
        cancelled << bookings.Fields(0)->AsInteger();
    }
    bookings.Close();
    for (const int line : cancelled)
        THallLineFX::SetTableLineIDStatus(AState, line, TReservationStatus::rsCancelled);
}

bool THallMX::HasInvalidChargeDepartment(int AReferenceNumber)
{
    const QString joins = QStringLiteral("FROM ReservationConferenceLine  WITH (NOLOCK) "
                                         "INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = ReservationConferenceLine.ReferenceNumber "
                                         "INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationConferenceLine.ReferenceNumber ");
    const QString reservation = QStringLiteral("  AND ReservationMain.ReferenceNumber = %1").arg(AReferenceNumber);
    if (Count(QStringLiteral("/*THallMX.HasInvalidChargeDepartment*/SELECT COUNT(*) ") + joins
              + QStringLiteral("WHERE ((ISNULL(ReservationConferenceLine.TotalPrice,0) > 0) AND (ISNULL(ReservationConferenceLine.FK_ChargeDepartment,0) = 0))")
              + reservation)
        > 0)
        return true;
    return Count(QStringLiteral("/*THallMX.HasInvalidChargeDepartment*/SELECT COUNT(*) ") + joins
                 + QStringLiteral("INNER JOIN Departments  WITH (NOLOCK) on (ReservationConferenceLine.FK_ChargeDepartment = Departments.PK_Department) "
                                  "WHERE ReservationMain.Hotelnumber <> Departments.Hotelnumber")
                 + reservation)
           > 0;
}

bool THallMX::RemoveHallLinesChargeDepartment(int AReferenceNumber)
{
    if (THotelSetupTX::SettingBool(TSetting::hsEnableBudgetPerDepartment)) {
        TExtSQLQuery update(nullptr, TXState::GetDefaultState());
        update.SQL().Add(QStringLiteral("/*THallMX.RemoveHallLinesChargeDepartment*/UPDATE ReservationConferenceLine"));
        update.SQL().Add(QStringLiteral("SET FK_ChargeDepartment = NULL"));
        update.SQL().Add(QStringLiteral("WHERE ReferenceNumber = :pReferenceNumber"));
        update.ParamByName(QStringLiteral("pReferenceNumber")).SetAsInteger(AReferenceNumber);
        update.ExecSQL();
    }
    return true;
}

void THallMX::UpdateHallWithTreater(TDbState* /*AXState*/, int /*AHallNumber*/, int /*AConferenceRoomNumber*/) {}

QString THallMX::GetOnlineBookTypes(int AHallNumber)
{
    TExtSQLQuery links(nullptr, TXState::GetDefaultState());
    links.SQL().Add(QStringLiteral("/*THallMX.GetOnlineBookTypes*/SELECT t.Name FROM OnlineBookTypeHallXTab x WITH (NOLOCK) "
                                   "LEFT OUTER JOIN OnlineBookType t WITH (NOLOCK) ON t.OnLineBookTypeNumber = x.OnlineBookTypeNumber "
                                   "WHERE x.HallNumber = :pHall"));
    links.ParamByName(QStringLiteral("pHall")).SetAsInteger(AHallNumber);
    links.Open();
    QString names;
    for (links.First(); !links.Eof(); links.Next()) {
        if (!names.isEmpty())
            names += QLatin1Char(',');
        names += links.Fields(0)->AsString();
    }
    return names;
}

void THallMX::SaveOnlineBookTypes(TDbState* AXState, int AHallNumber, const QString& AOnlineBookTypeString)
{
    // The list as read back carries bare names, as typed by hand quoted ones: both link.
    const QSet<QString> wanted = ListItems(AOnlineBookTypeString);
    TOnlineBookTypeHallXTabFX::RemoveAll(AXState, AHallNumber);
    TExtSQLQuery types(nullptr, AXState);
    types.SQL().Add(QStringLiteral("/*THallMX.SaveOnlineBookTypes*/SELECT OnLineBookTypeNumber, Name FROM OnlineBookType WITH (NOLOCK) "
                                   "ORDER BY OnLineBookTypeNumber"));
    types.Open();
    QList<int> linked;
    for (types.First(); !types.Eof(); types.Next())
        if (wanted.contains(types.Fields(1)->AsString().trimmed()))
            linked << types.Fields(0)->AsInteger();
    types.Close();
    for (const int type : linked)
        TOnlineBookTypeHallXTabFX::Add(AXState, AHallNumber, type);
}

int THallMX::NumberOfSqMPerWorkStation(int AConferenceRoomNumber)
{
    if (AConferenceRoomNumber <= 0)
        return 0;
    const QStringList description = ReservationSQL::Column(
        nullptr, QStringLiteral("/*THallMX.NumberOfSqMPerWorkStation*/SELECT Description FROM ConferenceRooms WITH (NOLOCK) WHERE ConferenceRoomNumber = %1")
                     .arg(AConferenceRoomNumber));
    const int squareMetres = description.isEmpty() ? 0 : description.first().trimmed().toInt();
    THallTableSetupFX setups;
    setups.OpenWithHallNumber(AConferenceRoomNumber);
    setups.Open();
    setups.First();
    const int maxPax = setups.Eof() ? 0 : setups.FieldByName(QStringLiteral("MaxPax"))->AsInteger();
    return squareMetres > 0 && maxPax > 0 ? squareMetres / maxPax : 0;
}

void THallMX::CreateNewHallReservation(TDbState* AXState, int AReferenceNumber, int AGuestNumber, int ABookedHallTypeNumber,
                                       int AConferenceRoomNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime,
                                       int AScreenLine, int AArrangementLineNumber, bool ADoUpdateHallLineNumber)
{
    int line = THallLineFX::GetHallLineIDForArr(AXState, AReferenceNumber, AConferenceRoomNumber, AArrivalDatetime, ADepartureDatetime);
    if (line <= 0) {
        line = 0;
        const int hallType = THallTypeFX::Exists(ABookedHallTypeNumber) ? ABookedHallTypeNumber : THallFX::GetHallTypeNumber(AConferenceRoomNumber);
        if (hallType > 0) {
            line = InsertHallLine(AXState, AReferenceNumber, AGuestNumber, hallType, AConferenceRoomNumber, AArrivalDatetime,
                                  ADepartureDatetime, AScreenLine);
            if (AArrangementLineNumber > 0
                && !TArrangementReservationConferenceLineXTabFX::ExistsArrangementLineHallRelation(AXState, AArrangementLineNumber, line))
                TArrangementReservationConferenceLineXTabFX::AddArrangementLineHallRelation(AXState, AArrangementLineNumber, line);
        }
    }
    if (ADoUpdateHallLineNumber) {
        TExtSQLQuery update(nullptr, AXState);
        update.SQL().Add(QStringLiteral("/*THallMX.CreateNewHallReservation*/UPDATE ArrangementLines SET FK_HallLineNumber = :pHallLine "
                                        "WHERE ArrangementLineNumber = :pArrangementLine"));
        update.ParamByName(QStringLiteral("pHallLine")).SetAsInteger(line);
        update.ParamByName(QStringLiteral("pArrangementLine")).SetAsInteger(AArrangementLineNumber);
        update.ExecSQL();
    }
}

void THallMX::CreateNewHallInstructorLine(TDbState* AXState, int AReferenceNumber, int AGuestNumber, int ABookedHallTypeNumber,
                                          int AConferenceRoomNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime,
                                          int AProductNumber, int AScreenLine)
{
    int packet = 0;
    if (AProductNumber > 0) {
        const int arrival = TProductPricePacketFX::GetPacketNumberByType(TPacketType::ptArrival, AProductNumber, AArrivalDatetime);
        if (TPacketFX::Shared()->FindNumber(arrival))
            packet = arrival;
    }
    const bool plenum = THallTypeFX::IsHallTypePlenum(ABookedHallTypeNumber);
    InsertHallLine(AXState, AReferenceNumber, AGuestNumber, ABookedHallTypeNumber, AConferenceRoomNumber, AArrivalDatetime,
                   ADepartureDatetime, AScreenLine, [&](TReservationConferenceLineAccess& ALine) {
                       ALine.SetPlenum(plenum);
                       if (AProductNumber > 0) {
                           ALine.SetProductNumber(AProductNumber);
                           ALine.SetPackageNumber(packet);
                       }
                   });
}

QString THallMX::GetCollectedHalls(int AHallNumber)
{
    TExtSQLQuery rows(nullptr, TXState::GetDefaultState());
    rows.SQL().Add(QStringLiteral("/*THallMX.GetCollectedHalls*/SELECT h.Number FROM ConferenceroomsXTab x WITH (NOLOCK) "
                                  "LEFT OUTER JOIN ConferenceRooms h WITH (NOLOCK) ON h.ConferenceRoomNumber = x.CollectsConferenceRoomNumber "
                                  "WHERE x.ConferenceRoomNumber = :pHall"));
    rows.ParamByName(QStringLiteral("pHall")).SetAsInteger(AHallNumber);
    rows.Open();
    QString halls;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!halls.isEmpty())
            halls += QLatin1Char(',');
        if (!rows.Fields(0)->IsNull())
            halls += QLatin1Char('"') + rows.Fields(0)->AsString() + QLatin1Char('"');
    }
    return halls;
}

QString THallMX::GetSubTypes(int AHallNumber)
{
    TExtSQLQuery rows(nullptr, TXState::GetDefaultState());
    rows.SQL().Add(QStringLiteral("/*THallMX.GetSubTypes*/SELECT s.Text FROM ConferenceRoomSubTypeRoomsEXTab x WITH (NOLOCK) "
                                  "LEFT OUTER JOIN ConferenceroomSubtypes s WITH (NOLOCK) ON s.ConferenceRoomSubTypeNumber = x.ConferenceRoomSubTypeNumber "
                                  "WHERE x.ConferenceRoomNumber = :pHall"));
    rows.ParamByName(QStringLiteral("pHall")).SetAsInteger(AHallNumber);
    rows.Open();
    QString texts;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!texts.isEmpty())
            texts += QLatin1Char(',');
        if (!rows.Fields(0)->IsNull())
            texts += QLatin1Char('"') + rows.Fields(0)->AsString() + QLatin1Char('"');
    }
    return texts;
}

void THallMX::SaveSubTypes(TDbState* AXState, int AHallNumber, const QString& ASubTypeString)
{
    THallSubTypeXtabFX::RemoveAll(AXState, AHallNumber);
    TExtSQLQuery types(nullptr, AXState);
    types.SQL().Add(QStringLiteral("/*THallMX.SaveSubTypes*/SELECT ConferenceRoomSubTypeNumber, Text FROM ConferenceroomSubtypes WITH (NOLOCK) "
                                   "ORDER BY SortNumber, ConferenceRoomSubTypeNumber"));
    types.Open();
    QList<int> linked;
    for (types.First(); !types.Eof(); types.Next())
        if (ASubTypeString.contains(QLatin1Char('"') + types.Fields(1)->AsString() + QLatin1Char('"')))
            linked << types.Fields(0)->AsInteger();
    types.Close();
    for (const int type : linked)
        THallSubTypeXtabFX::Add(AXState, type, AHallNumber);
}

void THallMX::SetIsHallAvailableHook(TIsHallAvailableHook AHook)
{
    IsHallAvailableHook() = std::move(AHook);
}

void THallMX::SaveCollectedHalls(TDbState* AState, bool APerHotel, int AHallNumber, int AHotelNumber, const QString& ACollects)
{
    // Only whole numbers in quotes are shown numbers; nothing else of the text reaches the statement.
    static const QRegularExpression quoted(QStringLiteral("\"\\s*(\\d{1,9})\\s*\""));
    QStringList numbers;
    for (auto match = quoted.globalMatch(ACollects); match.hasNext();)
        numbers << QString::number(match.next().captured(1).toInt());
    QStringList collected;
    if (!numbers.isEmpty()) {
        QString sql = QStringLiteral("/*THallMX.SaveCollectedHalls*/SELECT ConferenceRoomNumber FROM ConferenceRooms WITH (NOLOCK) "
                                     "WHERE Number IN (%1) AND ISNULL(Istable, 0) = 0")
                          .arg(numbers.join(QLatin1Char(',')));
        if (APerHotel)
            sql += QStringLiteral(" AND HotelNumber = %1").arg(AHotelNumber);
        collected = ReservationSQL::Column(AState, sql + QStringLiteral(" ORDER BY ConferenceRoomNumber"));
    }
    THallXtabFX::RemoveAll(AState, AHallNumber);
    for (const QString& hall : collected)
        THallXtabFX::Add(AState, AHallNumber, hall.toInt());
    THallXtabFX::Add(AState, AHallNumber, AHallNumber);
}

namespace HallMX {

void TUnitController::Initialization()
{
    THallMX::SetIsHallAvailableHook({});
}

void TUnitController::Finalization()
{
    THallMX::SetIsHallAvailableHook({});
}

}   // namespace HallMX
