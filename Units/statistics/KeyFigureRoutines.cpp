#include "Units/statistics/KeyFigureRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <map>

using namespace StatisticsRoutineParts;

namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");

struct TSums {
    int Rooms = 0;
    Currency Turnover;
};

std::map<int, TSums> ReadMIS(TDbSession& ASession, const TDbCallContext& ACall, const QString& AHotels, const QDate& AFrom, const QDate& ATo)
{
    QString sql = QStringLiteral("SELECT ValueType, SUM(%1), SUM(%2) FROM MISTableView WHERE DateStamp BETWEEN :First AND :Last")
                      .arg(MISRoomNights(), MISAmount(Flag(ACall, QStringLiteral("AInclPackage")), Flag(ACall, QStringLiteral("AInclVAT"))));
    if (!AHotels.isEmpty())
        sql += QStringLiteral(" AND HotelCustomerNumber IN (%1)").arg(AHotels);
    if (!Flag(ACall, QStringLiteral("AIncludeProvision")))
        sql += QStringLiteral(" AND ISNULL(WareType, 0) NOT IN ") + ProvisionWareTypes;
    if (!Flag(ACall, QStringLiteral("AInclCorrection")))
        sql += QStringLiteral(" AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0");
    sql += QStringLiteral(" GROUP BY ValueType");
    const TDbResultSet rows =
        ASession.Query(sql, {{QStringLiteral("First"), AFrom.toString(DayFormat)}, {QStringLiteral("Last"), ATo.toString(DayFormat)}});
    std::map<int, TSums> sums;
    for (int i = 0; i < rows.RowCount(); ++i) {
        TSums& s = sums[IntegerOf(rows.Value(i, 0))];
        s.Rooms += IntegerOf(rows.Value(i, 1));
        s.Turnover += MoneyOf(rows.Value(i, 2));
    }
    return sums;
}

// The budget rows store their value type as text; a text that is no number budgets nothing.
std::map<int, TSums> ReadBudget(TDbSession& ASession, const QString& AHotels, const QDate& AFrom, const QDate& ATo)
{
    QString sql = QStringLiteral("SELECT ValueType, BudgetTurnoverValue FROM MISBudget WHERE FromDate >= :First AND FromDate < :Next");
    if (!AHotels.isEmpty())
        sql += QStringLiteral(" AND HotelNumber IN (SELECT c.HotelNumber FROM Customer c WHERE c.CustomerNumber IN (%1))").arg(AHotels);
    const TDbResultSet rows = ASession.Query(sql, {{QStringLiteral("First"), TDbValue(DateTimeFromQDate(AFrom))},
                                                   {QStringLiteral("Next"), TDbValue(DateTimeFromQDate(ATo.addDays(1)))}});
    std::map<int, TSums> sums;
    for (int i = 0; i < rows.RowCount(); ++i) {
        bool number = false;
        const int type = TextOf(rows.Value(i, 0)).trimmed().toInt(&number);
        if (!number || rows.Value(i, 1).IsNull())
            continue;
        sums[type].Turnover += Currency(rows.Value(i, 1).AsFloat());
    }
    return sums;
}

void KeyFigureReport(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const QString hotels = NumbersOf(ACall, QStringLiteral("AHotelCustomerNumberCSV"));
    const QDate from = DayParam(ACall, QStringLiteral("AFromDate"));
    const QDate to = DayParam(ACall, QStringLiteral("AToDate"));
    const std::map<int, TSums> sums = Flag(ACall, QStringLiteral("ABudget")) ? ReadBudget(session, hotels, from, to)
                                                                            : ReadMIS(session, ACall, hotels, from, to);
    TDbResultSet result;
    result.Columns.append({QStringLiteral("ValueType"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("NumberOfRooms"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("Turnover"), QString(), TDbDataType::dtCurrency});
    for (const auto& [type, s] : sums)
        result.Rows.append({TDbValue(type), TDbValue(s.Rooms), TDbValue(s.Turnover)});
    ACall.SetResult(std::move(result));
}

}   // namespace

namespace KeyFigureRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("KeyFigureReport"),
                         {TextIn("AHotelCustomerNumberCSV"), TextIn("AFromDate"), TextIn("AToDate"), FlagIn("AInclVAT"),
                          FlagIn("AInclPackage"), FlagIn("AIncludeProvision"), FlagIn("AInclCorrection"), FlagIn("ABudget")},
                         &KeyFigureReport});
}

}   // namespace KeyFigureRoutines
