#include "Units/numberseries/NumberSeriesRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbMarks.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/SystemTL.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

namespace {

const QString SeriesTable = QStringLiteral("IdentityFields");
const QString InvoiceSeriesTable = QStringLiteral("IdentityInvoice");
constexpr int NoDepartment = -1;
// The hotel customer number of a series of the whole database.
constexpr int WholeDatabase = -1;
// The change date of callers that have none.
const QString NoChangeDate = QStringLiteral("19000101");

// Where a series is counted.
struct TSeriesRow {
    QString Table;
    QString Name;
    int HotelCustomerNumber = 0;
    int Department = NoDepartment;

    bool HasChangeDate() const { return Table == SeriesTable; }
    TDbParams Key() const
    {
        return {{QStringLiteral("Name"), Name},
                {QStringLiteral("Hcn"), HotelCustomerNumber},
                {QStringLiteral("Dep"), Department}};
    }
    QString Where() const
    {
        return QStringLiteral(" WHERE DBTableName = :Name AND HotelCustomerNumber = :Hcn AND FkDepartment = :Dep");
    }
    // The series' mark: the row's table and key.
    QString MarkKey() const
    {
        return QStringLiteral("%1;%2;%3;%4").arg(Table, Name.toUpper()).arg(HotelCustomerNumber).arg(Department);
    }
};

bool CountedInInvoiceTable(const QString& AName)
{
    for (TIdentityType t : {TIdentityType::idtBill, TIdentityType::idtInvoice})
        if (AName.compare(IdentityNames[static_cast<std::size_t>(t)], Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The row's value; none when the series has no row there. Several rows of one key (made
// by two processes that both found the series missing) count as one, at the highest.
std::optional<int64_t> RowValue(TDbSession& ASession, const TSeriesRow& ARow)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT MAX(IdentityField) FROM ") + ARow.Table + QStringLiteral(" WITH (NOLOCK)") + ARow.Where(),
        ARow.Key());
    if (rs.RowCount() == 0 || rs.Value(0, 0).IsNull())
        return std::nullopt;
    return rs.Value(0, 0).AsInt64();
}

TSeriesRow SeriesRowOf(TDbSession& ASession, const TDbCallContext& ACall)
{
    TSeriesRow row;
    row.Name = ACall.Param(QStringLiteral("TableName")).AsString().trimmed();
    row.Table = CountedInInvoiceTable(row.Name) ? InvoiceSeriesTable : SeriesTable;
    const TDbValue hcn = ACall.Param(QStringLiteral("HotelCustomerNumber"));
    row.HotelCustomerNumber = hcn.IsNull() ? WholeDatabase : hcn.AsInteger();
    const TDbValue dep = ACall.Param(QStringLiteral("PkDepartment"));
    row.Department = dep.IsNull() ? NoDepartment : dep.AsInteger();
    if (row.Department > 0 && !RowValue(ASession, row))
        row.Department = NoDepartment;
    return row;
}

TDbValue ChangeDateOf(const TDbValue& AText)
{
    const QString text = AText.IsNull() ? NoChangeDate : AText.AsString().trimmed();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!date.isValid() || text == NoChangeDate)
        return TDbValue::DateTime(Now());
    return TDbValue::DateTime(DateTimeFromQDate(date));
}

// Writes the block's last number into the row and returns it; 0 when the series has no row.
int64_t Draw(TDbSession& ASession, const TSeriesRow& ARow, int AIncrease, const TDbValue& AChangeDate, int64_t AMark)
{
    const std::optional<int64_t> stored = RowValue(ASession, ARow);
    if (!stored)
        return 0;
    const int64_t value = std::max(AMark, *stored) + AIncrease;
    if (value > INT_MAX)
        throw EDatabaseError(dbeGeneral, QStringLiteral("GetNextNumber: the series %1 has no numbers left").arg(ARow.Name));
    TDbParams params = ARow.Key();
    params.Set(QStringLiteral("Value"), TDbValue::Int64(value));
    QString sql = QStringLiteral("UPDATE ") + ARow.Table + QStringLiteral(" SET IdentityField = :Value");
    if (ARow.HasChangeDate()) {
        sql += QStringLiteral(", ChangeDate = :ChangeDate");
        params.Set(QStringLiteral("ChangeDate"), AChangeDate);
    }
    ASession.Execute(sql + ARow.Where(), params);
    return value;
}

// A series row's key and start value as the MERGE of TIdentityFX.CreateOrUpdateIdentity
// writes them in: the program's own series name and two numbers.
void CreateOrUpdateIdentityAnswer(TDbCallContext& ACall)
{
    static const QRegularExpression source(QStringLiteral(
        "USING \\(SELECT '((?:[^']|'')*)' \\[DBTableName\\], (-?\\d+) \\[HotelCustomerNumber\\], (-?\\d+) \\[IdentityField\\]\\) S"));
    const QRegularExpressionMatch m = source.match(ACall.Text());
    if (!m.hasMatch())
        throw EDatabaseError(dbeGeneral, QStringLiteral("TIdentityFX.CreateOrUpdateIdentity: the MERGE names no series"));
    bool hcnOk = false;
    bool startOk = false;
    const TDbParams params{{QStringLiteral("Name"), m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))},
                           {QStringLiteral("Hcn"), m.captured(2).toInt(&hcnOk)},
                           {QStringLiteral("Start"), m.captured(3).toInt(&startOk)}};
    if (!hcnOk || !startOk)
        throw EDatabaseError(dbeGeneral, QStringLiteral("TIdentityFX.CreateOrUpdateIdentity: a number is out of range"));
    TDbSession& session = ACall.Session();
    // Every department row of the series and hotel is raised, never lowered.
    int rows = session.Execute(
        QStringLiteral("UPDATE IdentityFields SET IdentityField = CASE WHEN :Start > IdentityField THEN :Start "
                       "ELSE IdentityField END, ChangeDate = GETDATE() "
                       "WHERE DBTableName = :Name AND HotelCustomerNumber = :Hcn"),
        params);
    if (rows == 0)
        rows = session.Execute(QStringLiteral("INSERT INTO IdentityFields (DBTableName, HotelCustomerNumber, IdentityField, "
                                              "FkDepartment, ChangeDate) VALUES (:Name, :Hcn, :Start, -1, GETDATE())"),
                               params);
    ACall.SetRowsAffected(rows);
}

}   // namespace

namespace NumberSeriesRoutines {

namespace {

int64_t DrawOn(TDbSession& ASession, const std::function<TSeriesRow()>& ARow, int AIncrease, const TDbValue& AChangeDate)
{
    if (AIncrease < 1)
        throw EDatabaseError(dbeGeneral, QStringLiteral("GetNextNumber: the increase must be 1 or more (%1)").arg(AIncrease));
    if (ASession.InTransaction()) {
        const TSeriesRow row = ARow();
        return Draw(ASession, row, AIncrease, AChangeDate, DbReadMark(ASession, row.MarkKey()));
    }
    // The row is read and written under the database's write lock, so that no other draw
    // comes between. That lock is taken before the marks' one: whoever waits for the marks
    // holds the database already, so no two draws wait for each other.
    ASession.BeginTransaction();
    try {
        const TSeriesRow row = ARow();
        const int64_t result = DbAdvanceMark(ASession, row.MarkKey(), [&](int64_t AMark) {
            const int64_t value = Draw(ASession, row, AIncrease, AChangeDate, AMark);
            return value > 0 ? value : AMark;
        });
        ASession.Commit();
        return result;
    } catch (...) {
        if (ASession.InTransaction())
            ASession.Rollback();
        throw;
    }
}

}   // namespace

void GetNextNumber(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue increaseValue = ACall.Param(QStringLiteral("Increase"));
    const int increase = increaseValue.IsNull() ? 1 : increaseValue.AsInteger();
    const TDbValue changeDate = ChangeDateOf(ACall.Param(QStringLiteral("AChangeDate")));
    const int64_t result = DrawOn(session, [&] { return SeriesRowOf(session, ACall); }, increase, changeDate);
    ACall.SetOutput(QStringLiteral("Identity"), TDbValue::Integer(static_cast<int>(result)));
}

int64_t DrawNumber(TDbSession& ASession, const QString& ASeries, int AIncrease)
{
    TSeriesRow row;
    row.Name = ASeries;
    row.Table = CountedInInvoiceTable(row.Name) ? InvoiceSeriesTable : SeriesTable;
    row.HotelCustomerNumber = WholeDatabase;
    return DrawOn(ASession, [&] { return row; }, AIncrease, ChangeDateOf(TDbValue()));
}

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("GetNextNumber"),
                         {DbIn(QStringLiteral("TableName"), TDbDataType::dtString),
                          DbIn(QStringLiteral("Increase"), TDbDataType::dtInteger, TDbValue::Integer(1)),
                          DbOut(QStringLiteral("Identity"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("HotelCustomerNumber"), TDbDataType::dtInteger, TDbValue::Integer(-1)),
                          DbIn(QStringLiteral("PkDepartment"), TDbDataType::dtInteger, TDbValue::Integer(NoDepartment)),
                          DbIn(QStringLiteral("AChangeDate"), TDbDataType::dtString, TDbValue::String(NoChangeDate))},
                         &GetNextNumber});
    DbRegisterTagHandler(QStringLiteral("TIdentityFX.CreateOrUpdateIdentity"), &CreateOrUpdateIdentityAnswer);
}

}   // namespace NumberSeriesRoutines
