// TWareFX: the link groups of wares and what their rules say: how many of a rule-bound
// ware are still for sale and at what price by date. The database computes both; these
// operations call its routines and read back what they give.
#include "Units/dataclasses/WareFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/RecurringPatternTL.h"

namespace {

constexpr int PriceRule = static_cast<int>(TRecurringRule::rtPricePerTime);
// A group's ware lines: "<group sort>. <ware sort>. <name>", each ended by a carriage return.
const QString LinkedWareLine = QStringLiteral("%1. %2. %3\r");

TDbState* StateOr(TDbState* AState)
{
    return AState ? AState : TXState::GetDefaultState();
}

}   // namespace

int TWareFX::GetWareLinkNumber(TDbState* AState, int AWareNumber)
{
    TWareFX wares(nullptr, StateOr(AState));
    wares.Properties->SetWareNumber(AWareNumber);
    wares.Open();
    return wares.IsEmpty() ? 0 : wares.Properties->WareLinkNumber();
}

bool TWareFX::DeleteWareLinkGroup(TDbState* AState, int AWareLinkGroup)
{
    TExtSQLQuery query(nullptr, StateOr(AState));
    query.SQL().Add(QStringLiteral("/*TWareFX.DeleteWareLinkGroup*/UPDATE Ware"));
    query.SQL().Add(QStringLiteral("SET WareLinkNumber = NULL"));
    query.SQL().Add(QStringLiteral("WHERE WareLinkNumber = %1").arg(AWareLinkGroup));
    query.ExecSQL();
    return true;
}

void TWareFX::SelectWithWareLink()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Ware.WareNumber, Ware.WareName, Ware.WareLinkNumber"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareLinkGroup WITH (NOLOCK) ON Ware.WareLinkNumber = WareLinkGroup.Id"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE ISNULL(Ware.WareLinkNumber, 0) <> 0"));
    WhereSQL().Add(QStringLiteral("  AND ISNULL(Ware.MarkAsDeleted,0) <= 0"));
    WhereSQL().EndUpdate();
}

void TWareFX::OpenLinkWares(const QString& searchStr)
{
    // The groups go into the statement: whole numbers only, checked before a line is added.
    const QString groups = TIntegerList::Parse(searchStr).CSVOr(QStringLiteral("-1"));
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("AND Ware.WareLinkNumber in (") + groups + QLatin1Char(')'));
    SetOrderBySQL(QStringLiteral("ORDER BY Ware.SortNumber"));
}

QString TWareFX::GetLinkedWaresAsString(int ALinkNumber)
{
    TWareFX wares(nullptr, TXState::GetDefaultState());
    wares.SelectWithWaregroupInfo(-1);
    wares.Properties->SetWareLinkNumber(ALinkNumber);
    wares.Open();
    QString text;
    for (wares.First(); !wares.Eof(); wares.Next())
        text += LinkedWareLine.arg(wares.FieldByName(QStringLiteral("WaregroupSortNumber"))->AsInteger())
                    .arg(wares.Properties->SortNumber())
                    .arg(wares.Properties->WareName());
    return text;
}

void TWareFX::SelectRecurringWareLink(int AWareNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT *"));
    SelectSQL().Add(QStringLiteral("FROM RecurringPattern WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareLinkGroup WITH (NOLOCK) ON WareLinkGroup.FK_RecurringPatternId = RecurringPattern.Id"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareLinkNumber = WareLinkGroup.Id"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE (1=1)"));
    WhereSQL().Add(QStringLiteral("  AND Ware.WareNumber = %1").arg(AWareNumber));
    WhereSQL().EndUpdate();
}

void TWareFX::SelectForWareLinkRuleCheck(int AWareNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(QStringLiteral("SELECT TOP 1 WareLinkNumber"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareLinkGroup WITH (NOLOCK) ON Ware.WareLinkNumber = WareLinkGroup.Id"));
    SelectSQL().Add(QStringLiteral("INNER JOIN RecurringPattern WITH (NOLOCK) ON RecurringPattern.Id = WareLinkGroup.FK_RecurringPatternId"));
    SelectSQL().Add(QStringLiteral("WHERE Ware.WareNumber = %1").arg(AWareNumber));
    SelectSQL().EndUpdate();
}

bool TWareFX::GetWareAvailability(TDbState* AState, int AWareNumber, TDateTime AStartDatetime, TDateTime AEndDatetime,
                                  int AArrangementLineNumber, int& AAvailable)
{
    if (AWareNumber <= 0)
        return false;
    TExtStoredProc proc(nullptr, QStringLiteral("RecurringPatternGetWare"), StateOr(AState));
    proc.ParamByName(QStringLiteral("AStartDate")).SetAsDateTime(AStartDatetime);
    proc.ParamByName(QStringLiteral("AEndDate")).SetAsDateTime(AEndDatetime);
    proc.ParamByName(QStringLiteral("AWareNumberCSV")).SetAsString(QString::number(AWareNumber));
    proc.ParamByName(QStringLiteral("AArrangementLineNumber")).SetAsInteger(AArrangementLineNumber);
    proc.ParamByName(QStringLiteral("AUseCache")).SetAsBoolean(false);
    proc.Open();
    if (proc.IsEmpty())
        return false;
    AAvailable = proc.FieldByName(QStringLiteral("Available"))->AsInteger();
    return true;
}

void TWareFX::RecurringPatternWareAvailable(TDbState* AState, int AWareNumber, TDateTime AStartDatetime,
                                            TDateTime AEndDatetime, int AArrangementLineNumber, int& AAvailable)
{
    TExtStoredProc proc(nullptr, QStringLiteral("RecurringPatternWareAvailable"), StateOr(AState));
    proc.ParamByName(QStringLiteral("AWareNumber")).SetAsInteger(AWareNumber);
    proc.ParamByName(QStringLiteral("AStartDateTime")).SetAsDateTime(AStartDatetime);
    proc.ParamByName(QStringLiteral("AEndDateTime")).SetAsDateTime(AEndDatetime);
    proc.ParamByName(QStringLiteral("AArrangementlineID")).SetAsInteger(AArrangementLineNumber);
    proc.ExecProc();
    AAvailable = proc.ParamByName(QStringLiteral("AAvailable")).AsInteger();
}

void TWareFX::RecurringPatternGetWareUpdate(TDbState* AState, TDateTime AStartDate, TDateTime AEndDate)
{
    TExtStoredProc proc(nullptr, QStringLiteral("RecurringPatternGetWareUpdate"), StateOr(AState));
    proc.ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(AStartDate);
    proc.ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(AEndDate);
    proc.ExecProc();
}

Currency TWareFX::GetPriceFromPattern(int AWareNumber, TDateTime ADateTime)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TWareFX.GetPriceFromPattern*/SELECT DBO.RecurringPatternGetWareRuleValue(Ware.WareNumber,:ADateTime,%1) "
                                   "AS NewPrice, Ware.Price FROM Ware  WITH (NOLOCK)")
                        .arg(PriceRule));
    query.SQL().Add(QStringLiteral("WHERE WareNumber = %1").arg(AWareNumber));
    query.ParamByName(QStringLiteral("ADateTime")).SetAsDateTime(ADateTime);
    query.Open();
    if (query.IsEmpty())
        return Currency();
    const QString price = query.FieldByName(QStringLiteral("NewPrice"))->AsString();
    if (!price.isEmpty())
        return StrToCurr(price);
    return query.FieldByName(QStringLiteral("Price"))->AsCurrency();
}
