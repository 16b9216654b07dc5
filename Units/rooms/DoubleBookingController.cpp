#include "Units/rooms/DoubleBookingController.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtQuery.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/RoomSQL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

std::unique_ptr<TDoubleBookingController> GController;

// The booking lines of the room touching the period, with the guest row's status, the
// reservation's hotel (the room's for a sentinel line without reservation head) and the
// line's persons.
QString RoomDetailsSQL()
{
    return QStringLiteral(
               "/*TDoubleBookingController.RoomDetails*/ SELECT RLX.ReferenceNumber, RLX.GuestNumber, RL.RoomNumber, "
               "RL.ArrivalDate, RL.ArrivalTime, RL.DepartureDate, RL.DepartureTime, "
               "ISNULL(RL.Adults, 0) + ISNULL(RL.Children1, 0) + ISNULL(RL.Children2, 0) AS PAX, R.Status, "
               "ISNULL(RM.HOTELNUMBER, ro.HotelNumber) AS HotelNumber "
               "FROM ReservationRoomLineXTab RLX  WITH (NOLOCK) INNER JOIN ReservationRoomline RL  WITH (NOLOCK) "
               "  ON RLX.LineNumber = RL.LineNumber AND RL.RoomNumber = :RoomNumber "
               "  %1 "
               "LEFT OUTER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber "
               "  AND R.GuestNumber = RLX.GuestNumber "
               "LEFT OUTER JOIN ReservationMain RM WITH (NOLOCK) ON RM.REFERENCENUMBER = RLX.ReferenceNumber "
               "LEFT OUTER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = RL.RoomNumber "
               "ORDER BY RL.LineNumber, RLX.ReferenceNumber, RLX.GuestNumber")
        .arg(RoomSQL::TouchesPeriod(QStringLiteral("RL"), QStringLiteral("ToDateTime"), QStringLiteral("FromDateTime")));
}

TReservationStatus StatusOf(const TField& AField)
{
    if (AField.IsNull() || AField.AsInteger() < 0 || AField.AsInteger() > static_cast<int>(TReservationStatus::rsNone))
        return TReservationStatus::rsNone;
    return static_cast<TReservationStatus>(AField.AsInteger());
}

}   // namespace

void TDoubleBookingRoomDetails::Add(int ARoomNumber, TReservationStatus AStatus, int AHotelNumber,
                                    int AReferenceNumber, int AGuestNumber, TDateTime AFromDateTime,
                                    TDateTime AToDateTime, int APax)
{
    FList.push_back(std::make_unique<TDoubleBookingRoomDetail>(ARoomNumber, AStatus, AHotelNumber, AReferenceNumber,
                                                               AGuestNumber, AFromDateTime, AToDateTime, APax));
}

bool TDoubleBookingController::DoubleBookingEnabled() const
{
    return THotelSetupTX::SettingBool(TSetting::hsEnableDoubleBooking, 0);
}

bool TDoubleBookingController::DoubleBookingAllowed(int ARoomID) const
{
    return DoubleBookingEnabled() && TRoomFX::CanDoubleBook(ARoomID);
}

bool TDoubleBookingController::DoubleBookingAllowed(int ARoomID, int /*AReferenceNumber*/, int /*AGuestNumber*/) const
{
    return DoubleBookingAllowed(ARoomID);
}

bool TDoubleBookingController::DoubleBookingAllowed(int ARoomID, TDateTime /*AFrom*/, TDateTime /*ATo*/) const
{
    return DoubleBookingAllowed(ARoomID);
}

TDoubleBookingType TDoubleBookingController::BookingType(int /*ARoomID*/, TDateTime /*AFrom*/, TDateTime /*ATo*/) const
{
    return TDoubleBookingType::dbtSingle;
}

std::shared_ptr<IDoubleBookingRoomDetails> TDoubleBookingController::RoomDetails(int ARoomID, TDateTime AFrom,
                                                                                 TDateTime ATo) const
{
    auto details = std::make_shared<TDoubleBookingRoomDetails>();
    TExtQuery query(nullptr, TXState::GetDefaultState());
    query.SelectSQL().Add(RoomDetailsSQL());
    query.PrepareStatement();
    query.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query.ParamByName(QStringLiteral("FromDateTime")).SetAsSQLTimeStamp(AFrom);
    query.ParamByName(QStringLiteral("ToDateTime")).SetAsSQLTimeStamp(ATo);
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const auto text = [&query](const char* AName) { return query.FieldByName(QString::fromLatin1(AName))->AsString(); };
        const TDateTime from = ReservationSQL::DateAndTime(RoomSQL::DateOf8(text("ArrivalDate")), text("ArrivalTime"));
        const TDateTime to = ReservationSQL::DateAndTime(RoomSQL::DateOf8(text("DepartureDate")), text("DepartureTime"));
        details->Add(query.FieldByName(QStringLiteral("RoomNumber"))->AsInteger(),
                     StatusOf(*query.FieldByName(QStringLiteral("Status"))),
                     query.FieldByName(QStringLiteral("HotelNumber"))->AsInteger(),
                     query.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(),
                     query.FieldByName(QStringLiteral("GuestNumber"))->AsInteger(), from, to,
                     query.FieldByName(QStringLiteral("PAX"))->AsInteger());
    }
    return details;
}

TDoubleBookingController& DoubleBookingController()
{
    if (!GController)
        GController = std::make_unique<TDoubleBookingController>();
    return *GController;
}

void DoubleBookingControllerFree()
{
    GController.reset();
}
