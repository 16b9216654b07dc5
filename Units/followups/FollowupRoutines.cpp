#include "Units/followups/FollowupRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QElapsedTimer>
#include <QStringList>

namespace {

// The tables that hold a follow-up's number besides FollowUp, with their column.
const struct {
    const char* Table;
    const char* Column;
} FollowUpLinks[] = {
    {"ReservationFollowUpXTab", "FollowUpNumber"},  {"PersonalFollowUpXTab", "FollowUpNumber"},
    {"CustomerXTABFollowUP", "FollowupNumber"},     {"FollowupRoomsXtab", "FK_FollowupNumber"},
    {"FollowupFollowupXTab", "FK_FollowupNumber"},  {"FollowupFollowupXTab", "FK_FollowupNumberSub"},
    {"ImageXTab", "FKFollowupNumber"},              {"FollowupCategoryXTab", "FollowupNumber"},
    {"FollowupCategoryGroupXTab", "FollowupNumber"}, {"FollowupDepartmentXtab", "FK_FollowupNumber"},
};
// Numbers per statement when deleting.
constexpr int DeleteChunk = 500;

// A list argument as the statement takes it, "-1" (nothing) when empty; raises for anything
// but whole numbers.
QString ListArgument(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& value = ACall.Param(AName);
    return TIntegerList::Parse(value.IsNull() ? QString() : value.AsString()).CSVOr(QStringLiteral("-1"));
}

TDateTime SystemDate(TDbSession& ASession)
{
    const TDbResultSet rs = ASession.Query(QStringLiteral("SELECT TOP 1 SystemDate FROM System WITH (NOLOCK)"));
    const QString text = rs.RowCount() > 0 && !rs.Value(0, 0).IsNull() ? rs.Value(0, 0).AsString().trimmed() : QString();
    TDateTime date;
    if (text.size() == 8 && TryEncodeDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt(), date))
        return date;
    return DateOf(Now());
}

// Deletes the follow-ups and every link row that names them; the rows affected.
int DeleteFollowUps(TDbSession& ASession, const QList<int>& ANumbers)
{
    int rows = 0;
    for (qsizetype at = 0; at < ANumbers.size(); at += DeleteChunk) {
        QStringList numbers;
        for (qsizetype i = at; i < std::min(ANumbers.size(), at + DeleteChunk); ++i)
            numbers << QString::number(ANumbers[i]);
        const QString list = numbers.join(QLatin1Char(','));
        for (const auto& link : FollowUpLinks)
            rows += ASession.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                                         .arg(QString::fromLatin1(link.Table), QString::fromLatin1(link.Column), list));
        rows += ASession.Execute(QStringLiteral("DELETE FROM FollowUp WHERE FollowUpNumber IN (%1)").arg(list));
    }
    return rows;
}

QList<int> Numbers(const TDbResultSet& ARows)
{
    QList<int> result;
    for (const auto& row : ARows.Rows)
        result << row.at(0).AsInteger();
    return result;
}

const QString EventsOfHotels = QStringLiteral(
    "FROM FollowUp f WITH (NOLOCK) "
    "INNER JOIN Customer h WITH (NOLOCK) ON h.HotelNumber = f.HotelNumber AND h.CustomerTypeNumber = 7 "
    "  AND ISNULL(h.MarkAsDeleted, 0) = 0 "
    "LEFT OUTER JOIN Personel p WITH (NOLOCK) ON p.UserIDNumber = f.CreatedBy "
    "WHERE h.CustomerNumber IN (%1) AND f.[Date] >= :AFromDate AND f.[Date] < :AToDate AND ISNULL(f.SubType2, 0) > 0 ");

TDbParams Period(TDbCallContext& ACall)
{
    return {{QStringLiteral("AFromDate"), ACall.Param(QStringLiteral("AFromDate"))},
            {QStringLiteral("AToDate"), ACall.Param(QStringLiteral("AToDate"))}};
}

void LusaStatistic(TDbCallContext& ACall)
{
    const QString hotels = ListArgument(ACall, QStringLiteral("AHotelCustomerNumberCSV"));
    ACall.SetResult(ACall.Session().Query(
        QStringLiteral("SELECT f.SubType2, ISNULL(p.UserTypeNumber, 0) AS UserTypeNumber, COUNT(*) AS cnt ") +
            EventsOfHotels.arg(hotels) +
            QStringLiteral("GROUP BY f.SubType2, ISNULL(p.UserTypeNumber, 0) ORDER BY f.SubType2, ISNULL(p.UserTypeNumber, 0)"),
        Period(ACall)));
}

void LusaStatisticSpecified(TDbCallContext& ACall)
{
    const QString hotels = ListArgument(ACall, QStringLiteral("AHotelCustomerNumberCSV"));
    const QString subTypes = ListArgument(ACall, QStringLiteral("AFollowupSubType2CSV"));
    const QString firstGuest = QStringLiteral(
        "ISNULL((SELECT TOP 1 x.%1 FROM ReservationFollowUpXTab x WITH (NOLOCK) WHERE x.FollowUpNumber = f.FollowUpNumber "
        "ORDER BY x.ReferenceNumber, x.GuestNumber), 0) AS %1");
    ACall.SetResult(ACall.Session().Query(
        QStringLiteral("SELECT f.SubType2, ISNULL(p.UserTypeNumber, 0) AS UserTypeNumber, ") +
            firstGuest.arg(QStringLiteral("ReferenceNumber")) + QStringLiteral(", ") + firstGuest.arg(QStringLiteral("GuestNumber")) +
            QLatin1Char(' ') + EventsOfHotels.arg(hotels) + QStringLiteral("AND f.SubType2 IN (") + subTypes +
            QStringLiteral(") ORDER BY f.SubType2, UserTypeNumber, ReferenceNumber, GuestNumber, f.FollowUpNumber"),
        Period(ACall)));
}

void CleaningTodoDelete(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    if (StrToIntDef(HotelSetupRoutines::SettingValue(session, TSetting::hsCleaningTodoCleanupEnable), 0) == 0)
        return;
    const int months = StrToIntDef(HotelSetupRoutines::SettingValue(session, TSetting::hsCleaningTodoCleanupMonth), 0);
    const TDateTime cutOff = IncMonth(SystemDate(session), -std::max(0, months));
    const TDbParams params{{QStringLiteral("CutOff"), TDbValue(cutOff)},
                           {QStringLiteral("Cleaning"), TDbValue(static_cast<int>(TFollowUpType::futCleaning))}};
    // The old cleaning to-dos and the sub-to-dos of the old masters.
    const QList<int> numbers = Numbers(session.Query(
        QStringLiteral("SELECT FollowUpNumber FROM FollowUp WITH (NOLOCK) WHERE Type = :Cleaning AND [Date] < :CutOff "
                       "UNION SELECT x.FK_FollowupNumberSub FROM FollowupFollowupXTab x WITH (NOLOCK) "
                       "INNER JOIN FollowUp m WITH (NOLOCK) ON m.FollowUpNumber = x.FK_FollowupNumber "
                       "WHERE m.Type = :Cleaning AND m.[Date] < :CutOff"),
        params));
    ACall.SetRowsAffected(DeleteFollowUps(session, numbers));
}

void DeleteOldFollowup(TDbCallContext& ACall)
{
    QElapsedTimer timer;
    timer.start();
    TDbSession& session = ACall.Session();
    const int months = StrToIntDef(HotelSetupRoutines::SettingValue(session, TSetting::hsKeepMonthFollowUps), 0);
    const int maximum = std::max(0, StrToIntDef(HotelSetupRoutines::SettingValue(session, TSetting::hsMaximumDeletes), 0));
    const TDateTime cutOff = IncMonth(SystemDate(session), -std::max(0, months));
    const QList<int> numbers = Numbers(session.Query(
        QStringLiteral("SELECT TOP %1 FollowUpNumber FROM FollowUp WITH (NOLOCK) WHERE [Date] < :CutOff "
                       "ORDER BY [Date], FollowUpNumber").arg(maximum),
        {{QStringLiteral("CutOff"), TDbValue(cutOff)}}));
    const int rows = DeleteFollowUps(session, numbers);
    TDbResultSet result;
    result.Columns = {{QStringLiteral("Deleted"), {}, TDbDataType::dtInteger},
                      {QStringLiteral("TotalRowsAffected"), {}, TDbDataType::dtInteger},
                      {QStringLiteral("TimeSpent"), {}, TDbDataType::dtDateTime}};
    result.Rows = {{TDbValue(int(numbers.size())), TDbValue(rows),
                    TDbValue(TDateTime(double(timer.elapsed()) / MSecsPerDay))}};
    ACall.SetRowsAffected(rows);
    ACall.SetResult(std::move(result));
}

// --- functions of the reservation lists

TDbParams ReservationRow(const QList<TDbValue>& AArgs)
{
    return {{QStringLiteral("Ref"), AArgs.at(0)}, {QStringLiteral("Guest"), AArgs.value(1, TDbValue(0))},
            {QStringLiteral("Log"), TDbValue(static_cast<int>(TFollowUpType::futLogReservation))}};
}

// The status the reservation's head row was created with: that of its first log entry,
// else (a reservation without a log) the head row's status now.
TDbValue GetReservationCreateStatus(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue::Null();
    const TDbResultSet logged = ASession.Query(
        QStringLiteral("SELECT TOP 1 f.ReservationStatus FROM FollowUp f WITH (NOLOCK) "
                       "INNER JOIN ReservationFollowUpXTab x WITH (NOLOCK) ON x.FollowUpNumber = f.FollowUpNumber "
                       "WHERE x.ReferenceNumber = :Ref AND f.Type = :Log AND f.ReservationStatus IS NOT NULL "
                       "ORDER BY f.[Date], f.FollowUpNumber"),
        ReservationRow(AArgs));
    if (logged.RowCount() > 0)
        return logged.Value(0, 0);
    const TDbResultSet head = ASession.Query(
        QStringLiteral("SELECT Status FROM Reservations WITH (NOLOCK) WHERE ReferenceNumber = :Ref AND GuestNumber = 0"),
        ReservationRow(AArgs));
    return head.RowCount() > 0 ? head.Value(0, 0) : TDbValue::Null();
}

// The status of a reservation row at a moment: that of the row's last log entry up to then
// (the head row's, when the row itself has none); before its first entry, the status the
// first entry was made from is not kept, so the row's status now.
TDbValue GetReservationStatusAtDateFollowup(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(2).IsNull())
        return TDbValue::Null();
    TDbParams params = ReservationRow(AArgs);
    params.Set(QStringLiteral("At"), AArgs.at(2));
    const TDbResultSet logged = ASession.Query(
        QStringLiteral("SELECT TOP 1 f.ReservationStatus FROM FollowUp f WITH (NOLOCK) "
                       "INNER JOIN ReservationFollowUpXTab x WITH (NOLOCK) ON x.FollowUpNumber = f.FollowUpNumber "
                       "WHERE x.ReferenceNumber = :Ref AND x.GuestNumber IN (:Guest, 0) AND f.Type = :Log "
                       "  AND f.ReservationStatus IS NOT NULL AND f.[Date] <= :At "
                       "ORDER BY CASE WHEN x.GuestNumber = :Guest THEN 0 ELSE 1 END, f.[Date] DESC, f.FollowUpNumber DESC"),
        params);
    if (logged.RowCount() > 0)
        return logged.Value(0, 0);
    const TDbResultSet row = ASession.Query(
        QStringLiteral("SELECT Status FROM Reservations WITH (NOLOCK) WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"), params);
    return row.RowCount() > 0 ? row.Value(0, 0) : TDbValue::Null();
}

// The deposit to-dos that count: asked for (new, changed) or settled (done); not cancelled.
QString DepositStates()
{
    return FollowUpStateSetToCSV({TFollowUpState::fusNew, TFollowUpState::fusChanged, TFollowUpState::fusDone});
}

// The statement of DepositumDiff: both sums in one statement, since the function runs once
// per row of the lists that show it. AOneRow: a row's own to-dos rather than those of every
// row of the reservation (guest 0).
QString DepositumDiffStatement(bool AOneRow)
{
    const QString rows = AOneRow ? QStringLiteral("AND x.GuestNumber = :Guest ") : QString();
    const QString todos = QStringLiteral("FROM FollowUp f WITH (NOLOCK) "
                                         "INNER JOIN ReservationFollowUpXTab x WITH (NOLOCK) ON x.FollowUpNumber = f.FollowUpNumber "
                                         "WHERE x.ReferenceNumber = :Ref ") +
                          rows + QStringLiteral("AND f.Type = :Deposit AND f.State IN (%1)").arg(DepositStates());
    return QStringLiteral("SELECT (SELECT SUM(ISNULL(f.DepositAmount, 0)) ") + todos +
           QStringLiteral("), (SELECT SUM(ISNULL(t.Pieces, 0) * ISNULL(t.PriceOverwrite, 0)) FROM Transactions t WITH (NOLOCK) "
                          "WHERE t.ShowOnBillFlag = 1 AND t.DepositfollowupNumber IN (SELECT f.FollowUpNumber ") +
           todos + QStringLiteral("))");
}

// What is still to come of the deposits asked for: the amounts of the deposit to-dos of a
// reservation row (of every row with guest 0) that are open or done, less the deposits
// received against them (the postings shown on the bill that name the to-do).
TDbValue DepositumDiff(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue::Money(Currency());
    const int guest = AArgs.at(1).IsNull() ? 0 : AArgs.at(1).AsInteger();
    TDbParams params{{QStringLiteral("Ref"), AArgs.at(0)},
                     {QStringLiteral("Guest"), TDbValue(guest)},
                     {QStringLiteral("Deposit"), TDbValue(static_cast<int>(TFollowUpType::futDeposit))}};
    // The two texts are made once, not for every row the function is called for.
    static const QString allRows = DepositumDiffStatement(false);
    static const QString oneRow = DepositumDiffStatement(true);
    const TDbResultSet sums = ASession.Query(guest == 0 ? allRows : oneRow, params);
    const auto amount = [&sums](int AColumn) {
        return sums.RowCount() > 0 && !sums.Value(0, AColumn).IsNull() ? Currency(sums.Value(0, AColumn).AsFloat()) : Currency();
    };
    return TDbValue::Money(amount(0) - amount(1));
}

}   // namespace

namespace FollowupRoutines {

void TUnitController::Initialization()
{
    const auto period = [] {
        return QList<TDbProcParamDef>{DbIn(QStringLiteral("AFromDate"), TDbDataType::dtDateTime),
                                      DbIn(QStringLiteral("AToDate"), TDbDataType::dtDateTime)};
    };
    DbRegisterProcedure({QStringLiteral("LusaStatistic"),
                         QList<TDbProcParamDef>{DbIn(QStringLiteral("AHotelCustomerNumberCSV"), TDbDataType::dtString)} + period(),
                         &LusaStatistic});
    DbRegisterProcedure({QStringLiteral("LusaStatisticSpecified"),
                         QList<TDbProcParamDef>{DbIn(QStringLiteral("AHotelCustomerNumberCSV"), TDbDataType::dtString),
                                                DbIn(QStringLiteral("AFollowupSubType2CSV"), TDbDataType::dtString)} +
                             period(),
                         &LusaStatisticSpecified});
    DbRegisterProcedure({QStringLiteral("CleaningTodoDelete"), {}, &CleaningTodoDelete});
    DbRegisterProcedure({QStringLiteral("DeleteOldFollowup"),
                         {DbIn(QStringLiteral("DeletedFrom"), TDbDataType::dtInteger)},
                         &DeleteOldFollowup});
    DbRegisterScalarFunction({QStringLiteral("GetReservationCreateStatus"), 1, {}, false, &GetReservationCreateStatus});
    DbRegisterScalarFunction({QStringLiteral("GetReservationStatusAtDateFollowup"), 3, {}, false, &GetReservationStatusAtDateFollowup});
    DbRegisterScalarFunction({QStringLiteral("DepositumDiff"), 3, {}, false, &DepositumDiff, TDbDataType::dtCurrency});
}

}   // namespace FollowupRoutines
