#include "Units/economy/TransactionDeleteNoteFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"

namespace {

QString OrderBy(TSortMode AMode)
{
    switch (AMode) {
    case TSortMode::smReason: return QStringLiteral("ORDER BY cc.Text");
    case TSortMode::smDeleteDate: return QStringLiteral("ORDER BY tdn.DateStamp");
    case TSortMode::smUser: return QStringLiteral("ORDER BY p.UserIdCode");
    case TSortMode::smDepartment: return QStringLiteral("ORDER BY d.SortNumber");
    }
    return QStringLiteral("ORDER BY tdn.DateStamp");
}

}   // namespace

void TTransactionDeleteNoteFX::SelectForTransactionDeleteNoteReport(TDateTime AFromDate, TDateTime AToDate, bool AIncludeReduction,
                                                                    TSortMode ASortMode, const QString& AUserIdNumberCSV,
                                                                    const QString& AHotelCustomerNumberCSV)
{
    Q_UNUSED(AIncludeReduction);
    // The lists go into the statement as text: each item is read as a number first.
    const TIntegerList users = TIntegerList::Parse(AUserIdNumberCSV);
    const QString hotels = TIntegerList::Parse(AHotelCustomerNumberCSV).CSVOr(QStringLiteral("-1"));
    const QString day = QStringLiteral("yyyymmdd");
    Close();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SetupForTransactionDeleteNoteReport"),
            QStringLiteral("SELECT tdn.DateStamp, p.UserIdCode, cc.Text, tdn.Note, t.PriceOverwrite, t.TextOverwrite, (t.Pieces*-1) AS Pieces, "
                           "t.FolioNumber, d.Name AS DepartmentName"));
    sql.Add(QStringLiteral("FROM TransactionDeleteNote tdn  WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Transactions t WITH (NOLOCK) ON t.TransactionNumber = tdn.FK_TransactionNumber"));
    sql.Add(QStringLiteral("  AND t.HotelCustomerNumber IN (%1)").arg(hotels));
    sql.Add(QStringLiteral("  AND t.ShowOnBillFlag = 1"));
    sql.Add(QStringLiteral("INNER JOIN Personel p  WITH (NOLOCK) ON p.UserIdNumber = t.UserIdNumber"));
    if (!users.IsEmpty())
        sql.Add(QStringLiteral("  AND p.UserIdNumber IN (%1)").arg(users.CSV()));
    sql.Add(QStringLiteral("INNER JOIN CancellationCodes cc WITH (NOLOCK) ON cc.Number = tdn.FK_CancellationCodeNumber"));
    sql.Add(QStringLiteral("INNER JOIN Departments d WITH (NOLOCK) ON d.PK_Department = t.FK_DepartmentNumber"));
    // Whole days: the note's day as text against the period's first and last day.
    sql.Add(QStringLiteral("WHERE CONVERT(VARCHAR(8), tdn.DateStamp, 112) BETWEEN '%1' AND '%2'")
                .arg(FormatDateTime(day, AFromDate), FormatDateTime(day, AToDate)));
    sql.EndUpdate();
    SetOrderBySQL(OrderBy(ASortMode));
}

void TTransactionDeleteNoteFX::UpdateTransactionNumber(TDbState* AState, int AOldTransactionNumber, int ANewTransactionNumber)
{
    TTransactionDeleteNoteFX fx(nullptr, AState);
    fx.Properties->SetFK_TransactionNumber(AOldTransactionNumber);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY Id"));
    TBasicClient* notes = fx.Client();
    notes->Open();
    if (notes->IsEmpty())
        return;
    notes->First();
    notes->Edit();
    fx.Properties->SetFK_TransactionNumber(ANewTransactionNumber);
    notes->Post();
    notes->ApplyUpdates(-1);
}
