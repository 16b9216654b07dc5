// The reservation manager's class operations that answer a question about one reservation
// or make one small change in the database without loading it.
#include "Units/reservationmanager/ReservationMX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Units/availability/RoomMX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/CreditCardDLL.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/products/ProductMX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>

namespace {

// The address role whose e-mails the guests of a room are reached at.
constexpr int GuestAddressType = 1;

// The guest numbers that share a room line with the guest, the guest included.
QList<int> GuestsOnSameRoomLine(int aReferenceNumber, int aGuestNumber)
{
    QList<int> guests;
    const std::unique_ptr<TReservationRoomLineXTabFX> links = TReservationRoomLineXTabFX::Linked(aReferenceNumber, aGuestNumber);
    TBasicClient& rows = *links->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        guests << rows.FieldByName(QStringLiteral("GuestNumber"))->AsInteger();
    return guests;
}

// Hands the paying adults of a guest who leaves its line to another guest of that line;
// false when the guest pays for two or more and leaves nobody behind, or a write fails.
bool HandOverPayingAdults(TDbState* AState, int AReferenceNumber, int ALeavingGuest, int ALeftLine)
{
    try {
        const int paying = TReservationFX::GetPayingAdults(AReferenceNumber, ALeavingGuest);
        if (paying < 2)
            return true;
        const int other = TReservationRoomLineXTabFX::GetAnotherGuestOnSameRoomLine(ALeftLine, ALeavingGuest);
        if (other < 0)
            return false;
        // A cancelled guest who stays does not pay for the one who leaves.
        const bool otherCancelled = TReservationFX::GetStatus(AReferenceNumber, other) == TReservationStatus::rsCancelled;
        const bool leavingCancelled = TReservationFX::GetStatus(AReferenceNumber, ALeavingGuest) == TReservationStatus::rsCancelled;
        TReservationFX::UpdatePayingAdults(AState, AReferenceNumber, other, paying - (otherCancelled && !leavingCancelled ? 1 : 0));
        TReservationFX::UpdatePayingAdults(AState, AReferenceNumber, ALeavingGuest, 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Runs the prepared renewal for every number of the select's first column; false at the
// first failure, which ends the loop.
bool RenewStamps(TDbState* aState, TExtQuery& ASelect, const QString& AUpdate, const QString& AParam)
{
    try {
        ASelect.Open();
        TExtSQLQuery update(nullptr, aState);
        update.SQL().Add(AUpdate);
        for (ASelect.First(); !ASelect.Eof(); ASelect.Next()) {
            update.ParamByName(AParam).SetAsInteger(ASelect.Fields(0)->AsInteger());
            update.ExecSQL();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}   // namespace

TMoveResToHotelPossibleResult TReservationMX::MoveReservationToHotelPossible(TDbState* aState, int aReferenceNumber,
                                                                             int aGuestNumber, int AHotelNumber,
                                                                             TReservationStatus AStatus)
{
    (void)aState;
    (void)AHotelNumber;
    if (aGuestNumber > 0)
        return TMoveResToHotelPossibleResult::mrrMainRes;
    if (AStatus > TReservationStatus::rsTentative)
        return TMoveResToHotelPossibleResult::mrrStatus;
    if (THallLineFX::GetCount(aReferenceNumber) > 0)
        return TMoveResToHotelPossibleResult::mrrHalls;
    if (!THotelSetupTX::SettingBool(TSetting::hsMoveHotelPossibleWhileTransactionsExists) &&
        TTransactionFX::CountOnRes(TYesNo::ynUndefined, aReferenceNumber, -1, true) > 0)
        return TMoveResToHotelPossibleResult::mrrTransactions;
    if (TCreditCardDLL::CardAuthorized(aReferenceNumber, -1))
        return TMoveResToHotelPossibleResult::mrrCreditCard;
    return TMoveResToHotelPossibleResult::mrrPossible;
}

bool TReservationMX::NameListMissing(int aReferenceNumber)
{
    // One rule for the manager and the selects: the database's.
    TReservationFX fx;
    fx.SelectIsNamelistNeeded(aReferenceNumber);
    fx.Open();
    return !fx.IsEmpty() && fx.Fields(0)->AsInteger() == 1;
}

bool TReservationMX::NameListMissing(int aReferenceNumber, int aGuestNumber)
{
    return aGuestNumber == 0 && NameListMissing(aReferenceNumber);
}

bool TReservationMX::IsAllSameStatusWithinRoomline(int aReferenceNumber, int aGuestNumber, const TReservationStatusSet& AStatusList)
{
    const QList<int> guests = GuestsOnSameRoomLine(aReferenceNumber, aGuestNumber);
    if (guests.isEmpty())
        return false;
    if (guests.size() < 2)
        return true;
    for (const int guest : guests)
        if (!AStatusList.Contains(TReservationFX::GetStatus(aReferenceNumber, guest)))
            return false;
    return true;
}

bool TReservationMX::IsExistsStatusWithinRoomline(int aReferenceNumber, int aGuestNumber, const TReservationStatusSet& AStatusList,
                                                  bool AExcludeGuest)
{
    const QList<int> guests = GuestsOnSameRoomLine(aReferenceNumber, aGuestNumber);
    if (guests.size() < 2)
        return false;
    for (const int guest : guests) {
        if (AExcludeGuest && guest == aGuestNumber)
            continue;
        if (AStatusList.Contains(TReservationFX::GetStatus(aReferenceNumber, guest)))
            return true;
    }
    return false;
}

TDayRoom TReservationMX::IsDayRoom(TDateTime AArrival, TDateTime ADeparture, TDateTime ADayRoomLaterThanTime)
{
    if (double(AArrival) <= 0 || double(ADeparture) <= 0)
        return TDayRoom::drNotDayRooom;
    if (double(DateOf(AArrival)) == double(DateOf(ADeparture)))
        return TDayRoom::drIsDayRoom;
    if (double(TimeOf(ADeparture)) > double(TimeOf(ADayRoomLaterThanTime)))
        return TDayRoom::drIsDayRoomOnDepartureDate;
    return TDayRoom::drNotDayRooom;
}

bool TReservationMX::IsReservationPaid(int AReferenceNumber, int AGuestNumber, const QString& APaymentMethods)
{
    (void)AReferenceNumber;
    (void)AGuestNumber;
    (void)APaymentMethods;
    return true;
}

int TReservationMX::GetHotelNumber(int aReferenceNumber, int aGuestNumber)
{
    if (THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled)) {
        bool any = false;
        return TReservationMainFX::GetHotelNumberFromRoom(aReferenceNumber, aGuestNumber, any);
    }
    return TReservationMainFX::GetHotelNumberFromReferenceNumber(aReferenceNumber);
}

int TReservationMX::GetHotelCustomerNumber(int aReferenceNumber, int aGuestNumber)
{
    if (THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled)) {
        bool any = false;
        int customer = -1;
        TCustomerFX::GetCustomerNumberFromHotelNumber(TReservationMainFX::GetHotelNumberFromRoom(aReferenceNumber, aGuestNumber, any), customer);
        return customer;
    }
    return TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(aReferenceNumber);
}

QString TReservationMX::GetMailAddressesForAllGuestInSameRoom(int ALineNumber)
{
    const QStringList mails = ReservationSQL::Column(
        nullptr, QStringLiteral("/*TReservationMX.GetMailAddressesForAllGuestInSameRoom*/SELECT DISTINCT ra.EMAIL "
                                "FROM reservationroomline rl WITH (NOLOCK) "
                                "INNER JOIN RESERVATIONROOMLINEXTAB rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER "
                                "INNER JOIN RESERVATIONADDRESSXTAB rax WITH (NOLOCK) ON rax.REFERENCENUMBER = rlx.REFERENCENUMBER "
                                "AND rax.GUESTNUMBER = rlx.GUESTNUMBER AND rax.AddressTypeNumber = %1 "
                                "INNER JOIN RESERVATIONADDRESS ra WITH (NOLOCK) ON ra.ADDRESSNUMBER = rax.ADDRESSNUMBER "
                                "WHERE rl.LINENUMBER = %2")
                     .arg(GuestAddressType)
                     .arg(ALineNumber));
    TStringList list;
    list.SetDelimiter(QLatin1Char(';'));
    for (const QString& mail : mails)
        list.Add(mail);
    return list.DelimitedText();
}

int TReservationMX::GetNumberOfSubResWithRoomType(int aReferenceNumber, int ARoomTypeNumber)
{
    return ReservationSQL::FirstInteger(
        nullptr,
        QStringLiteral("/*TExtSQLQuery.GetNumberOfSubResWithRoomType*/SELECT COUNT(DISTINCT r.GuestNumber) FROM Reservations r WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab x WITH (NOLOCK) ON x.ReferenceNumber = r.ReferenceNumber "
                       "AND x.GuestNumber = r.GuestNumber "
                       "INNER JOIN ReservationRoomLine rl WITH (NOLOCK) ON rl.LineNumber = x.LineNumber "
                       "WHERE r.ReferenceNumber = %1 AND x.GuestNumber > 0 AND r.Status < %2 AND rl.BookedTypeNumber = %3")
            .arg(aReferenceNumber)
            .arg(int(TReservationStatus::rsInhouse))
            .arg(ARoomTypeNumber),
        0);
}

int TReservationMX::GetBasicID(TReservationBasicKind AKind, int AProductNumber, int ACustomerNumber)
{
    const bool pos = AKind == TReservationBasicKind::rbkPOS;
    const bool blank = THotelSetupTX::SettingBool(pos ? TSetting::hsBlankPOS : TSetting::hsBlankSegment);
    const bool productSetsOne =
        TProductExtendedFX::Flag(AProductNumber, pos ? &TProductExtendedAccess::SetOnePOS : &TProductExtendedAccess::SetOneSegment);
    if (blank && !productSetsOne)
        return -1;
    int segment = 0;
    int pointOfSale = 0;
    if (productSetsOne)
        TProductMX::GetSegmentAndPOS(AProductNumber, segment, pointOfSale);
    else
        TCustomerFX::GetSegmentAndPOS(ACustomerNumber, segment, pointOfSale);
    return pos ? pointOfSale : segment;
}

int TReservationMX::GetFirstProductNumber(int aReferenceNumber, int aGuestNumber)
{
    if (aGuestNumber != 0)
        return TReservationFX::GetProductNumber(aReferenceNumber, aGuestNumber);
    return TReservationRoomLineFX::GetProductNumber(aReferenceNumber, aGuestNumber);
}

TSaveModifyArrivalTimeState TReservationMX::SafeModifyArrivalTime(TDbState* AState, int ALineNumber, TDateTime ANewArrivalTime)
{
    int reference = 0;
    int guest = 0;
    TReservationRoomLineXTabFX::LineNumberToReferenceAndGuestNumber(ALineNumber, reference, guest);
    const int user = GetLoginSMX().UserIDNumber();
    int holder = 0;
    TLockedByFunction holderFunction = TLockedByFunction::lbfChangeRes;
    if (TLockedReservationFX::ReservationInsert(reference, guest, TLockedByFunction::lbfChangeRes, AState, holder, holderFunction,
                                                user, guest <= 1) != TLockStatus::ecUnlocked)
        return TSaveModifyArrivalTimeState::smatsReservationLocked;
    // The lock is ours from here: it goes whatever happens below.
    struct TUnlock {
        int Reference, Guest, User;
        TDbState* State;
        ~TUnlock()
        {
            try {
                TLockedReservationFX::ReservationDelete(Reference, Guest, TLockedByFunction::lbfChangeRes, State, User);
            } catch (const std::exception&) {
                // The row is in the caller's transaction, which ends it in any case.
            }
        }
    } unlock{reference, guest, user, AState};
    TDateTime arrival;
    TDateTime departure;
    TReservationRoomLineFX::FindExistingArrivalAndDeparture(ALineNumber, arrival, departure);
    const TDateTime newArrival = TDateTime(double(DateOf(arrival)) + double(TimeOf(ANewArrivalTime)));
    TRoomNotAvailableReason reason{};
    int roomHotel = 0;
    if (!TRoomMX::IsRoomAvailable(ALineNumber, newArrival, departure, reason, roomHotel))
        return TSaveModifyArrivalTimeState::smatsNotAvailable;
    if (guest > 0)
        TReservationFX::ModifyArrivalTime(AState, reference, guest, newArrival);
    TReservationRoomLineFX::ModifyArrivalTime(AState, ALineNumber, newArrival);
    return TSaveModifyArrivalTimeState::smatsOK;
}

bool TReservationMX::SwapLineNumbers(TDbState* AState, int AReferenceNumber, int AGuestNumber1, int AGuestNumber2)
{
    const int line1 = TReservationRoomLineXTabFX::GetLineNumber(AReferenceNumber, AGuestNumber1);
    const int line2 = TReservationRoomLineXTabFX::GetLineNumber(AReferenceNumber, AGuestNumber2);
    if (!HandOverPayingAdults(AState, AReferenceNumber, AGuestNumber1, line1) ||
        !HandOverPayingAdults(AState, AReferenceNumber, AGuestNumber2, line2))
        return false;
    TReservationRoomLineXTabFX::UpdateLineNumber(AState, AReferenceNumber, AGuestNumber1, line2);
    TReservationRoomLineXTabFX::UpdateLineNumber(AState, AReferenceNumber, AGuestNumber2, line1);
    return true;
}

int TReservationMX::SetNoCredit(TDbState* aState, int ACustomerPk, bool AValue)
{
    if (ACustomerPk < 1)
        return 0;
    int ware = 0;
    if (AValue) {
        TBasicClient& wares = *TWareFX::SharedPayment()->Client();
        if (wares.Locate(QStringLiteral("Payment"), Variant(int(TPaymentType::ptNoCredit))))
            ware = wares.FieldByName(QStringLiteral("WareNumber"))->AsInteger();
        if (ware <= 0)
            return 0;
    }
    TReservationAddressFX addresses(nullptr, aState);
    addresses.SelectByCustomerRelInhouseAndFuture();
    addresses.ParamByName(QStringLiteral("CustomerNumber")).SetAsInteger(ACustomerPk);
    TBasicClient& rows = *addresses.Client();
    rows.Open();
    int changed = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        TField* payment = rows.FieldByName(QStringLiteral("PaymentTypeWareNumber"));
        if (AValue)
            payment->SetAsInteger(ware);
        else
            payment->Clear();
        rows.Post();
        ++changed;
    }
    try {
        return rows.ExtApplyUpdates() ? changed : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void TReservationMX::SetLastUpdateDate(TDbState* aState, const QString& AProductNumberCSV, bool AUsePO)
{
    if (AProductNumberCSV.isEmpty())
        return;
    // The list goes into the selects as text: whole numbers only, checked before anything runs.
    const QString products = TIntegerList::Parse(AProductNumberCSV).CSV();
    bool renewed = false;
    try {
        const TDateTime today = THotelSetupTX::SystemDateGet();
        TReservationFX rows(nullptr, aState);
        rows.SelectForLastUpdDateStampUpdate(products, today, AUsePO);
        const bool rowsRenewed = RenewStamps(aState, rows,
                                             QStringLiteral("/*TReservationMX.SetLastUpdateDate*/UPDATE Reservations SET "
                                                            "Reservations.ReferenceNumber = Reservations.ReferenceNumber\r\n"
                                                            "WHERE Reservations.ReferenceNumber = :ReferenceNumber"),
                                             QStringLiteral("ReferenceNumber"));
        TReservationRoomLineFX lines(nullptr, aState);
        lines.SelectForLastUpdDateStampUpdate(products, today, AUsePO);
        const bool linesRenewed = RenewStamps(aState, lines,
                                              QStringLiteral("/*TReservationMX.SetLastUpdateDate*/UPDATE ReservationRoomLine SET "
                                                             "LineNumber = LineNumber\r\nWHERE LineNumber = :LineNumber"),
                                              QStringLiteral("LineNumber"));
        renewed = rowsRenewed && linesRenewed;
    } catch (const std::exception&) {
        renewed = false;
    }
    if (!renewed) {
        try {
            // The mark belongs to the caller's work: inside a transaction it is committed or
            // undone with that work (a setting's own write would be refused there).
            if (aState && (aState->InTransaction() || aState->InOtherTransaction()))
                THotelSetupTX::SetSettingInTransaction(aState, TSetting::hsMISTotalCalcNeeded, QStringLiteral("1"));
            else
                THotelSetupTX::SetSettingBool(TSetting::hsMISTotalCalcNeeded, true, 0);
        } catch (const std::exception&) {
            // Nothing leaves the operation; the setting's writer logs its own failure.
        }
    }
}
