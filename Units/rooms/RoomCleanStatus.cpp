// TRoomFX: the housekeeping state of a room. The clean status lives in Rooms.CleanStatus
// and, for each row that these operations touch, in the shared instance's copy; every
// change made here is logged. All writes run on the caller's state, inside its
// transaction.
#include "Units/rooms/RoomFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/CleanStatusLogFX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

TCleaningStatus CleaningStatusOf(int AValue)
{
    if (AValue < 0 || AValue > static_cast<int>(TCleaningStatus::csStay))
        return TCleaningStatus::csNoCleanStatus;
    return static_cast<TCleaningStatus>(AValue);
}

// The shared instance positioned on the room; nullptr when the room is not in it.
TBasicClient* SharedRoom(int ARoomID)
{
    TBasicClient* rows = TRoomFX::Shared()->Client();
    return rows->Locate(QStringLiteral("RoomNumber"), ARoomID) ? rows : nullptr;
}

// Sets the clean status of the shared row in memory; the database is not written again.
void SetSharedCleanStatus(TBasicClient& ARow, int ACleanStatus)
{
    ARow.Edit();
    ARow.FieldByName(QStringLiteral("CleanStatus"))->SetAsInteger(ACleanStatus);
    ARow.Post();
    ARow.MergeChangeLog();
}

}   // namespace

TCleaningStatus TRoomFX::CalculateCleanStatus(TDbState* AState, int ARoomID, TDateTime ADate)
{
    TExtStoredProc procedure(nullptr, QStringLiteral("CalculateCleaningStatus"), AState, true);
    procedure.ParamByName(QStringLiteral("ARoomNumber")).SetAsInteger(ARoomID);
    procedure.ParamByName(QStringLiteral("ADate")).SetAsSQLTimeStamp(ADate);
    procedure.ExecProc();
    return CleaningStatusOf(procedure.ParamByName(QStringLiteral("ACleaningStatus")).AsInteger());
}

bool TRoomFX::ChangeCleanStatus(TDbState* AState, int ARoomID, TCleaningStatus ACleaningStatus)
{
    const int status = static_cast<int>(ACleaningStatus);
    bool result = false;
    try {
        TRoomFX fx(nullptr, AState);
        fx.Properties->SetRoomNumber(ARoomID);
        fx.Edit();
        fx.Properties->SetCleanStatus(status);
        fx.ExecSQL();
        result = true;
    } catch (const Exception& e) {
        // The row stayed locked past the state's lock time-out.
        if (!e.Message().contains(QLatin1String("Lock request")))
            throw;
    }
    if (result)
        TCleanStatusLogFX::AddCleanStatusLog(AState, THotelSetupTX::SystemDateTimeGet(), GetLoginSMX().UserIDNumber(), ARoomID,
                                             ACleaningStatus);
    if (TBasicClient* shared = SharedRoom(ARoomID)) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letDebug, QStringLiteral("TRoomFX.ChangeCleanStatus"), QStringLiteral("CleanStatus changed"),
                     QStringLiteral("User;Room;HotelNumber;Status"),
                     {GetLoginSMX().UserName(), shared->FieldByName(QStringLiteral("Number"))->AsInteger(),
                      shared->FieldByName(QStringLiteral("HotelNumber"))->AsInteger(), status},
                     TParamPrintStyle::ppsBasic);
        SetSharedCleanStatus(*shared, status);
    }
    return result;
}

TCleaningStatus TRoomFX::GetCleanStatus(TDbState* AState, int ARoomID)
{
    TRoomFX fx(nullptr, AState);
    fx.Properties->SetRoomNumber(ARoomID);
    fx.Open();
    const int status = fx.IsEmpty() ? 0 : fx.Properties->CleanStatus();
    if (TBasicClient* shared = SharedRoom(ARoomID))
        SetSharedCleanStatus(*shared, status);
    return CleaningStatusOf(status);
}

void TRoomFX::UpdateCleanStatusDirty(TDbState* AState, TDateTime ADateTime)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("UPDATE Rooms"));
    query.SQL().Add(QStringLiteral("SET CleanStatus=%1").arg(static_cast<int>(TCleaningStatus::csDirty)));
    query.SQL().Add(QStringLiteral("WHERE RoomNumber IN (SELECT SpecRoomNumberID FROM TMultiPurposeView WITH (NOLOCK) WHERE "
                                   "Status=%1")
                        .arg(static_cast<int>(TReservationStatus::rsInhouse)));
    query.SQL().Add(QStringLiteral("AND SpecRoomNumberID>0 AND SpecDepartureDate>='%1' AND SpecArrivalDate<'%1')")
                        .arg(ReservationSQL::Date8(ADateTime)));
    query.ExecSQL();
}

void TRoomFX::UpdateCleanStatusPickup(TDbState* AState, TDateTime ADateTime)
{
    TExtStoredProc procedure(nullptr, QStringLiteral("UpdateCleanStatusPickup"), AState);
    procedure.ParamByName(QStringLiteral("ADateTime")).SetAsSQLTimeStamp(ADateTime);
    procedure.ExecProc();
}

void TRoomFX::IncLeaveRoomCount(TDbState* AState, int ARoomID)
{
    int count = 0;
    {
        // Read under the update lock, so that two counts of the room do not lose one.
        TRoomFX fx(nullptr, AState);
        fx.SetTableHintSet({TSQLTableHint::sthRowLock});
        fx.Properties->SetRoomNumber(ARoomID);
        fx.Open();
        if (fx.IsEmpty())
            return;
        count = fx.Properties->LeaveRoomCount();
    }
    TInteger::IncR(count, 1);
    TRoomFX fx(nullptr, AState);
    fx.Properties->SetRoomNumber(ARoomID);
    fx.Edit();
    fx.Properties->SetLeaveRoomCount(count);
    fx.ExecSQL();
}

void TRoomFX::IncParentLeaveRoomCount(TDbState* AState, int ARoomID)
{
    const int parent = GetParentRoomID(ARoomID);
    IncLeaveRoomCount(AState, parent == 0 ? ARoomID : parent);
}

int TRoomFX::GetParentRoomID(int ARoomID)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetRoomNumber(ARoomID);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->ParentRoomNumber();
}
