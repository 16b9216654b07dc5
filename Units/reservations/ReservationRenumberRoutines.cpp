#include "Units/reservations/ReservationRenumberRoutines.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationCopyRows.h"

#include <algorithm>

namespace {

using namespace ReservationCopyRows;

const QString SavepointName = QStringLiteral("CopyReservation");

// What a caller's NewReferenceNumber of -1 means: the main row's status forbids the copy.
constexpr int CopyRefused = -1;

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

bool StatusForbidsCopy(int AStatus)
{
    const auto status = static_cast<TReservationStatus>(AStatus);
    return status == TReservationStatus::rsOutOfHouse || status == TReservationStatus::rsCancelled ||
           status == TReservationStatus::rsNoShow;
}

// The sizes of the blocks the caller reserved, counted as it counts them.
struct TBlockSizes {
    int Addresses = 0;
    int Lines = 0;
};

TBlockSizes BlockSizes(TDbSession& ASession, int AReference, int AGuest)
{
    const TDbParams params{{QStringLiteral("Ref"), AReference}, {QStringLiteral("Guest"), AGuest}};
    const QString ofGuest = AGuest > 0 ? QStringLiteral(" AND GuestNumber = :Guest") : QString();
    const auto count = [&](const QString& ASQL) { return IntegerOf(ASession.Query(ASQL, params).Value(0, 0)); };
    TBlockSizes sizes;
    sizes.Addresses = count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab WHERE ReferenceNumber = :Ref") + ofGuest);
    sizes.Lines = count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = :Ref")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE ReferenceNumber = :Ref") + ofGuest);
    return sizes;
}

// The first number of the block whose last number the caller reserved; drawn here when the
// caller reserved none.
int FirstOfBlock(TDbSession& ASession, int ALastReserved, int ABlockSize, TIdentityType AType, int ANeeded)
{
    if (ALastReserved > 0)
        return ALastReserved - ABlockSize + 1;
    return DrawBlock(ASession, AType, ANeeded);
}

// The copy; -1 when the main row's status forbids it, else the new reference number.
int CopyWithin(TDbCallContext& ACall, int AGuest)
{
    TDbSession& session = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("OldReferenceNumber")));
    const TDbParams params{{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), AGuest}};
    const TDbResultSet main = session.Query(QStringLiteral("SELECT R.Status, M.HOTELNUMBER FROM Reservations R LEFT JOIN ReservationMain M "
                                                           "ON M.REFERENCENUMBER = R.ReferenceNumber "
                                                           "WHERE R.ReferenceNumber = :Ref AND R.GuestNumber = 0"),
                                            params);
    if (main.RowCount() == 0)
        throw EDatabaseError(dbeGeneral, QStringLiteral("Reservation %1 does not exist.").arg(reference));
    if (StatusForbidsCopy(IntegerOf(main.Value(0, 0))))
        return CopyRefused;

    const TSource source{reference, AGuest, true};
    const TSelection selection = Select(session, source);
    if (AGuest > 0 && !selection.Guests.contains(AGuest))
        throw EDatabaseError(dbeGeneral, QStringLiteral("Reservation %1 has no guest %2.").arg(reference).arg(AGuest));
    const TBlockSizes sizes = BlockSizes(session, reference, AGuest);

    session.BeginTransaction();
    session.SaveTransaction(SavepointName);
    try {
        TTarget target;
        const int overwrite = IntegerOf(ACall.Param(QStringLiteral("NewReferenceNumberOverwrite")));
        // Reservation numbers are counted per hotel.
        target.Reference = overwrite > 0 ? overwrite : DrawBlock(session, TIdentityType::idtReservation, 1, IntegerOf(main.Value(0, 1)));
        target.FirstAddress = FirstOfBlock(session, IntegerOf(ACall.Param(QStringLiteral("FirstAddressNumber"))), sizes.Addresses,
                                           TIdentityType::idtAddress, int(selection.Addresses.size()));
        target.FirstLine = FirstOfBlock(session, IntegerOf(ACall.Param(QStringLiteral("FirstRoomLineNumber"))), sizes.Lines,
                                        TIdentityType::idtRoomline, int(selection.Lines.size() + selection.Halls.size()));
        target.Guest = AGuest > 0 ? 1 : -1;
        Write(session, session, source, selection, target);
        session.Commit();
        return target.Reference;
    } catch (...) {
        session.RollbackTo(SavepointName);
        session.Commit();
        throw;
    }
}

void CopyReservation(TDbCallContext& ACall)
{
    const int guest = std::max(0, IntegerOf(ACall.Param(QStringLiteral("OldGuestNumber"))));
    const int reference = CopyWithin(ACall, guest);
    ACall.SetOutput(QStringLiteral("NewReferenceNumber"), TDbValue(reference));
    ACall.SetOutput(QStringLiteral("NewGuestNumber"), TDbValue(reference > 0 && guest > 0 ? 1 : 0));
}

void CopyReservationGroup(TDbCallContext& ACall)
{
    ACall.SetOutput(QStringLiteral("NewReferenceNumber"), TDbValue(CopyWithin(ACall, AllGuests)));
}

}   // namespace

namespace ReservationRenumberRoutines {

void Register()
{
    const auto common = [] {
        return QList<TDbProcParamDef>{DbIn(QStringLiteral("UserIDNumber"), TDbDataType::dtInteger, TDbValue(0)),
                                      DbIn(QStringLiteral("FirstAddressNumber"), TDbDataType::dtInteger, TDbValue(0)),
                                      DbIn(QStringLiteral("FirstRoomLineNumber"), TDbDataType::dtInteger, TDbValue(0)),
                                      DbIn(QStringLiteral("NewReferenceNumberOverwrite"), TDbDataType::dtInteger, TDbValue(0)),
                                      DbOut(QStringLiteral("NewReferenceNumber"), TDbDataType::dtInteger)};
    };
    QList<TDbProcParamDef> guest{DbIn(QStringLiteral("OldReferenceNumber"), TDbDataType::dtInteger),
                                 DbIn(QStringLiteral("OldGuestNumber"), TDbDataType::dtInteger)};
    guest << common() << DbOut(QStringLiteral("NewGuestNumber"), TDbDataType::dtInteger);
    DbRegisterProcedure({QStringLiteral("CopyReservation"), guest, &CopyReservation});
    QList<TDbProcParamDef> group{DbIn(QStringLiteral("OldReferenceNumber"), TDbDataType::dtInteger)};
    group << common();
    DbRegisterProcedure({QStringLiteral("CopyReservationGroup"), group, &CopyReservationGroup});
}

}   // namespace ReservationRenumberRoutines
