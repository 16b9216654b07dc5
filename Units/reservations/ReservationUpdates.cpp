// The changes TReservationFX makes directly in the database without loading the
// reservation through its manager (arrival time, room key, meal flags, attendees' status,
// stored card data, the purge of old reservations, the tablet's reservation, the detailed
// log of a follow-up), the hotels' blocks of reference numbers and the row's external
// references.
#include "Units/reservations/ReservationFX.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/data/StoredProcCL.h"
#include "Units/reservations/ReservationSQL.h"

#include <limits>

using namespace ReservationSQL;

namespace {

// The size of a hotel's block of reference numbers.
constexpr int64_t ReservationRangeSize = 1000000;

// An edit by key on AState: AWrite sets the columns of the one row's UPDATE.
void EditByKey(TDbState* AState, int aReferenceNumber, int aGuestNumber, const std::function<void(TReservationsAccess&)>& AWrite)
{
    TReservationFX fx(nullptr, AState);
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNumber(aGuestNumber);
    fx.Edit();
    AWrite(*fx.Properties);
    fx.ExecSQL(false, true);
}

// Runs AWrite and tells a failure by its kind: another connection holding the row past the
// lock time-out, or anything else.
bool Toggled(TDbState* AState, TToggleRoomKeyStatus& AErrorCode, const std::function<void()>& AWrite)
{
    AErrorCode = TToggleRoomKeyStatus::trkNoErrors;
    try {
        AWrite();
    } catch (const std::exception& e) {
        AErrorCode = TBaseQuery::GetSQLErrorCode(AState, e) == dbeLockTimeOut ? TToggleRoomKeyStatus::trkLock
                                                                               : TToggleRoomKeyStatus::trkUnknownErrror;
    }
    return AErrorCode == TToggleRoomKeyStatus::trkNoErrors;
}

// A bound of a block; raises EIntOverflow outside 32 bits.
int BlockBound(int64_t AValue)
{
    if (AValue < std::numeric_limits<int>::min() || AValue > std::numeric_limits<int>::max())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return static_cast<int>(AValue);
}

// " WHERE HotelNumber = h" for a hotel of 0 or more; every hotel's heads for one below.
QString HotelCondition(int aHotelNumber)
{
    return aHotelNumber >= 0 ? QStringLiteral(" WHERE HotelNumber = %1").arg(aHotelNumber) : QString();
}

}   // namespace

// --- updates of one row

void TReservationFX::ModifyArrivalTime(TDbState* aState, int aReferenceNumber, int aGuestNumber, TDateTime ANewArrivalTime)
{
    EditByKey(aState, aReferenceNumber, aGuestNumber,
              [ANewArrivalTime](TReservationsAccess& A) { A.SetArrivalTime(Time5(ANewArrivalTime)); });
}

void TReservationFX::ModifyRoomKey(TDbState* aState, int aReferenceNumber, int aGuestNumber, int ARoomKey)
{
    EditByKey(aState, aReferenceNumber, aGuestNumber, [ARoomKey](TReservationsAccess& A) { A.SetRoomKey(ARoomKey); });
}

bool TReservationFX::ToggleRoomKey(TDbState* aState, int aReferenceNumber, int aGuestNumber, TToggleRoomKeyStatus& AErrorCode)
{
    return Toggled(aState, AErrorCode, [&] {
        Execute(aState, QStringLiteral("/*TReservationFX.ToggleRoomKey*/UPDATE Reservations SET RoomKey=CASE RoomKey WHEN 1 THEN 0 ELSE 1 "
                                       "END WHERE ReferenceNumber=%1 AND GuestNumber=%2")
                            .arg(aReferenceNumber)
                            .arg(aGuestNumber));
    });
}

bool TReservationFX::ToggleBedAndBreakfast(TDbState* aState, int aReferenceNumber, int aGuestNumber, TBedAndBreakfast AMeal,
                                           TToggleRoomKeyStatus& AErrorCode)
{
    return Toggled(aState, AErrorCode, [&] {
        int flags = 0;
        {
            TReservationFX fx(nullptr, aState);
            fx.Properties->SetReferenceNumber(aReferenceNumber);
            fx.Properties->SetGuestNumber(aGuestNumber);
            fx.Open();
            flags = fx.Properties->BedAndBreakfast();
            fx.Close();
            fx.Reset();
        }
        const int meal = 1 << static_cast<int>(AMeal);
        EditByKey(aState, aReferenceNumber, aGuestNumber, [flags, meal](TReservationsAccess& A) { A.SetBedAndBreakfast(flags ^ meal); });
    });
}

void TReservationFX::SetAllBedAndBreakfastToZero(TDbState* aState)
{
    Execute(aState, QStringLiteral("/*TReservationFX.SetAllBedAndBreakfastToZero*/UPDATE Reservations SET BedAndBreakfast=0 WHERE "
                                   "Status<=5 AND BedAndBreakfast <> 0"));
}

void TReservationFX::SetGuestStatus(TDbState* aState, int aReferenceNumber, int aGuestNumber, TReservationStatus AStatus)
{
    if (aGuestNumber != 0)
        return;
    TReservationFX attendees(nullptr, aState);
    attendees.SelectNLHallGuests(aReferenceNumber);
    attendees.Open();
    for (attendees.First(); !attendees.Eof(); attendees.Next()) {
        // Checking out moves only the attendees in house.
        if (AStatus == TReservationStatus::rsOutOfHouse &&
            attendees.Properties->Status() != static_cast<int>(TReservationStatus::rsInhouse))
            continue;
        ChangeStatus(aState, aReferenceNumber, attendees.Properties->GuestNumber(), AStatus);
    }
}

bool TReservationFX::DeleteCCInfo(TDbState* aState, TDateTime ADate)
{
    Execute(aState, QStringLiteral("/*TReservationFX.DeleteCCInfo*/UPDATE Reservations SET ControlCode = NULL, ExpireDate = NULL, "
                                   "CreditCardNumber = NULL\nWHERE DepartureDate <= '%1'\nAND Status >= 6\nAND NOT CreditCardNumber IS NULL")
                        .arg(Date8(ADate)));
    return true;
}

TDeleteInfo TReservationFX::DeleteOldReservations(TDbState* aState, TProgramPart ADeletedFrom)
{
    TExtStoredProc sp(nullptr, QStringLiteral("DeleteOldReservations"), aState);
    sp.ParamByName(QStringLiteral("DeletedFrom")).SetAsInteger(static_cast<int>(ADeletedFrom));
    return TStoredProcCL::ReadDeleteInfo(sp);
}

void TReservationFX::SendToTablet(TDbState* aState, int aReferenceNumber, int aGuestNumber, int AUserIDNumber)
{
    TDbState* state = aState ? aState : TXState::Get(QStringLiteral("TReservationFX.SendToTablet"));
    try {
        Execute(state, QStringLiteral("/*TReservationFX.SendToTablet*/DELETE FROM ReservationTablet\r\n"
                                      "WHERE (UserIDNumber=%1) OR (ReferenceNumber=%2 AND GuestNumber=%3)\r\n"
                                      "INSERT INTO ReservationTablet (ReferenceNumber,GuestNumber,UserIDNumber)\r\n"
                                      "VALUES (%2,%3,%1)")
                           .arg(AUserIDNumber)
                           .arg(aReferenceNumber)
                           .arg(aGuestNumber));
    } catch (...) {
        if (!aState)
            TXState::Drop(state, false);
        throw;
    }
    if (!aState)
        TXState::Drop(state, true);
}

bool TReservationFX::UpdateDetailedReservationLog(TDbState* aState, int aReferenceNumber, int aGuestNumber, int AFollowupNumber)
{
    TExtStoredProc sp(nullptr, QStringLiteral("UpdateDetailedReservationLog"), aState);
    sp.ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("AGuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("AFollowupNumber")).SetAsInteger(AFollowupNumber);
    sp.ExecProc();
    return true;
}

// --- number ranges

int TReservationFX::ReservationRangeStart(int aHotelNumber)
{
    return BlockBound(int64_t(aHotelNumber) * ReservationRangeSize + 1);
}

int TReservationFX::ReservationRangeEnd(int aHotelNumber)
{
    return BlockBound((int64_t(aHotelNumber) + 1) * ReservationRangeSize);
}

bool TReservationFX::ReservationRangeUsed(int aHotelNumber)
{
    return FirstInteger(nullptr,
                        QStringLiteral("/*TReservationFX.ReservationRangeUsed*/SELECT COUNT(*) FROM dbo.ReservationMain WITH (NOLOCK) "
                                       "WHERE ReferenceNumber BETWEEN %1 AND %2")
                            .arg(ReservationRangeStart(aHotelNumber))
                            .arg(ReservationRangeEnd(aHotelNumber)),
                        0) > 0;
}

int TReservationFX::ReservationRangeStartExt(int aHotelNumber)
{
    const int before = ReservationRangeStart(aHotelNumber) - 1;
    const int highest = FirstInteger(
        nullptr,
        QStringLiteral("/*TReservationFX.ReservationRangeStartExt*/SELECT MAX(ReferenceNumber) FROM ReservationMain WITH (NOLOCK)") +
            HotelCondition(aHotelNumber),
        0);
    return std::max(before, highest);
}

int TReservationFX::CancelationNumberUsed(int aHotelNumber)
{
    return FirstInteger(
        nullptr,
        QStringLiteral("/*TReservationFX.CancelationNumberUsed*/SELECT MAX(CancellationNumber) FROM ReservationMain WITH (NOLOCK)") +
            HotelCondition(aHotelNumber),
        0);
}

// --- external references

bool TReservationFX::ExternalRef(int aReferenceNumber, int aGuestNumber, TExternalRefQualifier AQualifier,
                                 QString& AExternalRef)
{
    AExternalRef = Column(nullptr, QStringLiteral("/*TReservationFX.ExternalRef*/SELECT dbo.GetReservationExternalReference(%1, %2, %3)")
                                       .arg(aReferenceNumber)
                                       .arg(aGuestNumber)
                                       .arg(QuotedStr(ExternalRefQualifierText(AQualifier))))
                       .value(0);
    return true;
}

bool TReservationFX::ExternalRefAndLeg(int aReferenceNumber, int aGuestNumber, QString& AConfirmation, QString& ALeg)
{
    AConfirmation.clear();
    ALeg.clear();
    ExternalRef(aReferenceNumber, aGuestNumber, TExternalRefQualifier::erqConfirmation, AConfirmation);
    ExternalRef(aReferenceNumber, aGuestNumber, TExternalRefQualifier::erqLeg, ALeg);
    return true;
}

bool TReservationFX::ExternalRefLegCancel(int aReferenceNumber, int aGuestNumber, QString& AConfirmation, QString& ALeg,
                                          QString& ACancel)
{
    ACancel.clear();
    ExternalRefAndLeg(aReferenceNumber, aGuestNumber, AConfirmation, ALeg);
    ExternalRef(aReferenceNumber, aGuestNumber, TExternalRefQualifier::erqCancel, ACancel);
    return true;
}
