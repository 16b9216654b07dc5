// The reservation manager's table check-in and its booking of new hall lines.
#include "Units/reservationmanager/ReservationMX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallMX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/HotelSMX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/economy/TransactionTX.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/login/PersonnelFX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

const QString DepositOnTablesFailed =
    QStringLiteral("TReservationMX.CheckInTable.CheckinDeposit1: Error checkin deposit. Please make sure that a payment of "
                   "the type 'Checkin Deposit' exists");
const QString DepositOnFoliosFailed =
    QStringLiteral("TReservationMX.CheckInTable2: Error checkin deposit. Please make sure that a payment of the type "
                   "'Checkin Deposit' exists");
const QString TherapistTaken = QStringLiteral("The therapist is not available at the specified time");
const QString HallTaken = QStringLiteral("The hall is not available at the specified time");

constexpr int MainRow = 0;
constexpr int AnyHotel = -1;
// The hotel settings read database-wide.
constexpr int DatabaseWide = 0;

// Posts every row of the open postings as a check-in deposit on the reservation's main row.
void PostDeposits(TTransactionFX& APostings, TDbState* aState, int AReference, int ACustomerNumber, const QString& AFailure)
{
    for (APostings.First(); !APostings.Eof(); APostings.Next()) {
        // A request yields one posting: each deposit has its own.
        TCharge charge;
        charge.FK_Department = GetLoginSMX().PK_Department();
        charge.UserIDNumber = TPersonnelFX::UserIdNumberByType(TUserType::utAutoDay);
        charge.ChargeDepositType = TDepositChargeType::dctDeposit;
        charge.AutoReceivedPayment = false;
        charge.PostOnReferenceNumber = AReference;
        charge.PostOnGuestNumber = MainRow;
        charge.FolioNumber = APostings.Properties->FolioNumber();
        charge.Price = Currency(APostings.Properties->PriceOverwrite());
        charge.WareTextOverwrite = APostings.Properties->TextOverwrite();
        charge.DepositFollowupNumber = APostings.Properties->DepositfollowupNumber();
        charge.GlobalTransactionNumber = TIdentityFX::GetNext(TIdentityType::idtGlobalTransaction, 1, -1, -1, TDateTime(), nullptr);
        if (!TTransactionTX::Charge(ACustomerNumber, charge, aState, false))
            throw Exception(AFailure);
    }
}

// The received deposits of a reservation of table bookings become check-in deposits: those
// on its table folios, then, unless it holds a check-in deposit already, those on its folios.
void CheckInDeposits(TDbState* aState, int AReference)
{
    int customer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(TReservationMainFX::GetHotelNumberFromReferenceNumber(AReference), customer);

    TTransactionFX onTables(nullptr, aState);
    onTables.SelectFolioByTableReferenceNumber(AReference, MainRow, TPaymentType::ptReceivedDeposit);
    onTables.Open();
    PostDeposits(onTables, aState, AReference, customer, DepositOnTablesFailed);

    TTransactionFX checkedIn(nullptr, aState);
    checkedIn.SelectFolioByReferenceNumber(AReference, MainRow, TPaymentType::ptCheckInDeposit, TYesNo::ynUndefined, TYesNo::ynYes);
    checkedIn.Open();
    if (!checkedIn.IsEmpty())
        return;
    TTransactionFX received(nullptr, aState);
    received.SelectFolioByReferenceNumber(AReference, MainRow, TPaymentType::ptReceivedDeposit, TYesNo::ynYes, TYesNo::ynYes);
    received.Open();
    PostDeposits(received, aState, AReference, customer, DepositOnFoliosFailed);
}

void CancelOpenDepositToDos(TDbState* aState, int AReference)
{
    TFollowUPFX todos;
    todos.SelectByReferenceNumber(AReference, MainRow, ActiveFollowUpStates, TFollowUpTypeSet{TFollowUpType::futDeposit}, AnyHotel,
                                  false, false, false);
    todos.Open();
    if (!todos.IsEmpty())
        TReservationFX::CancelDepositOnReservation(aState, AReference, MainRow, false, GetLoginSMX().UserIDNumber());
}

// The moment moved to the next day when its time of day lies before the day's start.
TDateTime InConferenceDay(TDateTime AMoment, TDateTime ADayStarts)
{
    return CompareDateTime(TimeOf(AMoment), ADayStarts) < 0 ? IncDay(AMoment, 1) : AMoment;
}

}   // namespace

bool TReservationMX::CheckInTable(TDbState* aState, int& AReference, int ALine, TDateTime AStart, TDateTime AEnd)
{
    (void)AStart;
    (void)AEnd;
    if (AReference < 0)
        return false;
    if (TReservationFX::GetStatus(AReference, MainRow) > TReservationStatus::rsInhouse)
        return false;

    THallLineFX line(nullptr, aState);
    line.Properties->SetReservationConfLineNumber(ALine);
    line.Open();
    const int lineGuest = line.IsEmpty() ? MainRow : line.Properties->GuestNo();
    if (!line.IsEmpty() && line.Properties->TableStatus() != int(TReservationStatus::rsInhouse)) {
        const int lineReference = line.Properties->ReferenceNumber();
        const int hall = line.Properties->ConferenceRoomNumber();
        THallLineFX update(nullptr, aState);
        update.Properties->SetReservationConfLineNumber(ALine);
        update.Edit();
        update.Properties->SetTableStatus(int(TReservationStatus::rsInhouse));
        update.ExecSQL(false, true);
        const TConferenceRoomDetails details = THallLineFX::GetConferenceRoomDetails(hall);
        const THallTypeResourceTypeSet bowling{THallTypeResourceType::htrtBowling, THallTypeResourceType::htrtBowlingSchedule};
        if (details.WasFound && details.IsTable && bowling.Contains(details.ResourceType))
            THallLineFX::ChangeStatusForAll(aState, lineReference, true, bowling, TReservationStatus::rsInhouse,
                                            THotelSetupTX::SystemDateGet(), false, MainRow);
    }

    TReservationFX main(nullptr, aState);
    main.Properties->SetReferenceNumber(AReference);
    main.Properties->SetGuestNumber(MainRow);
    main.Open();
    if (main.IsEmpty() || main.Properties->Status() >= int(TReservationStatus::rsInhouse)
        || !TReservationFX::IsOnlyTableBooking(AReference))
        return true;

    TReservationFX checkIn(nullptr, aState);
    checkIn.Properties->SetReferenceNumber(AReference);
    checkIn.Properties->SetGuestNumber(MainRow);
    checkIn.Edit();
    checkIn.Properties->SetStatus(int(TReservationStatus::rsInhouse));
    checkIn.ExecSQL(false, true);

    if (lineGuest == MainRow)
        CheckInDeposits(aState, AReference);
    CancelOpenDepositToDos(aState, AReference);
    TLoginSMX& login = GetLoginSMX();
    TTransactionFX::ChargeAndCalcCancellationFee(aState, AReference, false, false, false, -1, false,
                                                 THotelSMX::CountryNumber(login.HotelNumber()), login.UserIDNumber(),
                                                 login.PK_Department(), MainRow);
    return true;
}

int TReservationMX::CreateNewHallLine(TDbState* AXState, int aReferenceNumber, int aGuestNumber, int AScrHallNumber, int APax,
                                      TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AConferenceDayStarts,
                                      int AHallLineLinkNumber)
{
    const int hotel = TReservationMainFX::GetHotelNumberFromReferenceNumber(aReferenceNumber);
    THallFX* halls = THallFX::Shared();
    const bool perHotel = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS;
    bool found = THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled, DatabaseWide)
                 && halls->FindScrNumber(AScrHallNumber, perHotel, AnyHotel);
    if (!found)
        found = halls->FindScrNumber(AScrHallNumber, perHotel, hotel);
    if (!found)
        return 0;
    const int hall = halls->Properties->ConferenceRoomNumber();
    const int hallType = halls->Properties->ConferenceRoomTypeNumber();
    const bool staff = halls->Properties->IsStaff();

    int customer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(hotel, customer);

    // Times of day compare as times: "8:00" and "08:00" start the same day.
    TDateTime start = AStartDateTime;
    TDateTime end = AEndDateTime;
    if (!AConferenceDayStarts.trimmed().isEmpty()) {
        TDateTime dayStarts;
        if (!TryStrToTime(AConferenceDayStarts.trimmed(), dayStarts))
            throw Exception(QStringLiteral("TReservationMX.CreateNewHallLine: '%1' is not a time of day").arg(AConferenceDayStarts));
        start = InConferenceDay(start, TimeOf(dayStarts));
        end = InConferenceDay(end, TimeOf(dayStarts));
    }

    if (!THallMX::IsHallAvailable(aReferenceNumber, hall, 0, THotelSetupTX::SystemDateGet(), start, end,
                                  THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, customer), 0, true, true))
        throw Exception(staff ? TherapistTaken : HallTaken);

    const int lineNumber = TIdentityFX::GetNext(TIdentityType::idtRoomline, 1, -1, -1, TDateTime(), nullptr);
    THallLineFX line(nullptr, AXState);
    line.Insert();
    line.Properties->SetReservationConfLineNumber(lineNumber);
    line.Properties->SetReferenceNumber(aReferenceNumber);
    line.Properties->SetGuestNo(aGuestNumber);
    line.Properties->SetBookedConferenceRoomTypeNumber(hallType);
    line.Properties->SetConferenceRoomNumber(hall);
    line.Properties->SetArrivalDate(ReservationSQL::Date8(start));
    // "hh:nn" whatever the locale: lines compare and sort their times as text.
    line.Properties->SetArrivalTime(ReservationSQL::Time5(start));
    line.Properties->SetDepartureDate(ReservationSQL::Date8(end));
    line.Properties->SetDepartureTime(ReservationSQL::Time5(end));
    line.Properties->SetAdults(APax);
    line.Properties->SetNumberOfRooms(1);
    if (AHallLineLinkNumber > 0)
        line.Properties->SetFK_HallLineLinkNumber(AHallLineLinkNumber);
    line.ExecSQL(false, true);
    return lineNumber;
}
