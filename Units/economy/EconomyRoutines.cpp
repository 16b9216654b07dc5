#include "Units/economy/EconomyRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Units/foundation/ReservationTL.h"

namespace {

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

Currency MoneyOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? Currency() : AValue.AsCurrency();
}

// The statuses a total counts: ordinals as the tables store them.
QString CountedStatuses(bool AIgnoreStatuses, bool AIncludeOutOfHouse, bool ACancelled)
{
    QStringList statuses;
    for (int s = int(TReservationStatus::rsConfirmed); s <= int(TReservationStatus::rsNoShow); ++s) {
        const auto status = TReservationStatus(s);
        const bool cancelled = status == TReservationStatus::rsCancelled || status == TReservationStatus::rsNoShow;
        if (cancelled ? ACancelled : (AIgnoreStatuses || status != TReservationStatus::rsOutOfHouse || AIncludeOutOfHouse))
            statuses << QString::number(s);
    }
    return statuses.join(QLatin1Char(','));
}

void ChargeAndCalcCancellationFee(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    const bool allGuests = IntegerOf(ACall.Param(QStringLiteral("AllGuestNumbers"))) != 0;
    const QString statuses = CountedStatuses(IntegerOf(ACall.Param(QStringLiteral("IgnoreReservationStatuses"))) != 0,
                                             IntegerOf(ACall.Param(QStringLiteral("IncludeOutOfHouse"))) != 0,
                                             IntegerOf(ACall.Param(QStringLiteral("CalcCancelledRes"))) != 0);
    const TDbParams params{{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}};
    // The rows counted: the one row, or every row of the reservation.
    const QString rows = QStringLiteral("r.ReferenceNumber = :Ref AND r.Status IN (%1)%2")
                             .arg(statuses, allGuests ? QString() : QStringLiteral(" AND r.GuestNumber = :Guest"));
    const TDbResultSet totals = session.Query(
        QStringLiteral("SELECT "
                       "(SELECT SUM(r.TotalPrice) FROM Reservations r WHERE %1) AS Rooms, "
                       "(SELECT SUM(c.TotalPrice) FROM ReservationConferenceLine c INNER JOIN Reservations r "
                       "ON r.ReferenceNumber = c.ReferenceNumber AND r.GuestNumber = c.GuestNo WHERE %1) AS Halls, "
                       // Extras: arrangement lines charged on their own, not part of a room's packet.
                       "(SELECT SUM(al.TotalPrice) FROM ArrangementLines al INNER JOIN ArrangementReservationsXtab x "
                       "ON x.ArrangementLineNumber = al.ArrangementLineNumber INNER JOIN Reservations r "
                       "ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber WHERE %1 "
                       "AND al.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab) "
                       "AND ISNULL(al.FK_ExDepartment, 0) > 0 AND ISNULL(al.Price, 0) <> 0) AS Extras, "
                       "(SELECT r.CancellationPercent FROM Reservations r WHERE r.ReferenceNumber = :Ref "
                       "AND r.GuestNumber = :Guest) AS CancelPercent")
            .arg(rows),
        params);
    const Currency total = MoneyOf(totals.Value(0, QStringLiteral("Rooms"))) + MoneyOf(totals.Value(0, QStringLiteral("Halls")))
                           + MoneyOf(totals.Value(0, QStringLiteral("Extras")));
    const Currency percent = MoneyOf(totals.Value(0, QStringLiteral("CancelPercent")));
    ACall.SetOutput(QStringLiteral("TotalAmount"), TDbValue(total));
    ACall.SetOutput(QStringLiteral("CancellationFeeAmount"), TDbValue(total * percent / Currency(100)));
}

}   // namespace

namespace EconomyRoutines {

TDbValue GetFolioBalance(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(Currency());
    // The shown lines of the folio that still count there, signed as the posting model
    // writes them (PostingWriter.h) and the folio view signs them: sales up, payments down.
    const TDbResultSet sum = ASession.Query(
        QStringLiteral("SELECT SUM(TotalPrice) FROM TFolioTransactionsView WHERE FolioNumber = :Folio AND ShowOnBillFlag = 1 "
                       "AND ISNULL(MovedDeleted, 0) = 0"),
        {{QStringLiteral("Folio"), AArgs.at(0).AsInteger()}});
    // Postings carry four decimals, as money does.
    return TDbValue(sum.Value(0, 0).IsNull() ? Currency() : Currency(sum.Value(0, 0).AsFloat()));
}

TDbValue GetTransactionCount(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const auto number = [&](int AIndex) { return AArgs.at(AIndex).IsNull() ? 0 : AArgs.at(AIndex).AsInteger(); };
    const int folio = number(0);
    const int reference = number(1);
    const int guest = AArgs.at(2).IsNull() ? -1 : AArgs.at(2).AsInteger();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TFolioTransactionsView v INNER JOIN Folios f ON f.FolioNumber = v.FolioNumber "
                                 "WHERE ISNULL(v.MovedDeleted, 0) = 0 AND v.ShowOnBillFlag = :Shown");
    TDbParams params{{QStringLiteral("Shown"), TDbValue(number(4) != 0 ? 0 : 1)}};
    if (folio > 0) {
        sql += QStringLiteral(" AND f.FolioNumber = :Folio");
        params.Set(QStringLiteral("Folio"), TDbValue(folio));
    } else if (reference > 0) {
        sql += QStringLiteral(" AND f.ReferenceNumber = :Ref");
        params.Set(QStringLiteral("Ref"), TDbValue(reference));
        if (guest >= 0) {
            sql += QStringLiteral(" AND f.GuestNumber = :Guest");
            params.Set(QStringLiteral("Guest"), TDbValue(guest));
        }
    } else {
        return TDbValue(0);
    }
    if (!AArgs.at(3).IsNull()) {
        sql += QStringLiteral(" AND v.TransPrinted = :Printed");
        params.Set(QStringLiteral("Printed"), TDbValue(AArgs.at(3).AsInteger() != 0 ? 1 : 0));
    }
    return TDbValue(ASession.Query(sql, params).Value(0, 0).AsInteger());
}

void TUnitController::Initialization()
{
    TDbScalarFunctionDef balance;
    balance.Name = QStringLiteral("GetFolioBalance");
    balance.ArgCount = 1;
    balance.SessionBody = &GetFolioBalance;
    balance.ResultType = TDbDataType::dtCurrency;
    DbRegisterScalarFunction(balance);
    DbRegisterScalarFunction({QStringLiteral("GetTransactionCount"), 5, {}, false, &GetTransactionCount});

    const auto integer = TDbDataType::dtInteger;
    const auto money = TDbDataType::dtCurrency;
    DbRegisterProcedure({QStringLiteral("ChargeAndCalcCancellationFee"),
                         {DbIn(QStringLiteral("ReferenceNumber"), integer), DbIn(QStringLiteral("GuestNumber"), integer, TDbValue(0)),
                          DbInOut(QStringLiteral("TotalAmount"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("CancellationFeeAmount"), money, TDbValue(Currency())),
                          DbIn(QStringLiteral("FK_Department"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("UserIDNumber"), integer, TDbValue(-1)),
                          DbIn(QStringLiteral("CountryNumber"), integer, TDbValue(-1)),
                          DbIn(QStringLiteral("AllGuestNumbers"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("FirstAddressNumber"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("IgnoreReservationStatuses"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("CalcCancelledRes"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("IncludeOutOfHouse"), integer, TDbValue(1))},
                         &ChargeAndCalcCancellationFee});
}

void TUnitController::Finalization() {}

}   // namespace EconomyRoutines
