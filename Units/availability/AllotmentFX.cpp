#include "Units/availability/AllotmentFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <memory>

namespace {

std::unique_ptr<TAllotmentFX> GShared;
std::unique_ptr<TExtStoredProc> GModify;

const QString LockRequestText = QStringLiteral("Lock request");

QString Day8(TDateTime ADate) { return ReservationSQL::Date8(ADate); }

// A stored procedure on the state, with its date parameters cut to the whole day.
void RunProcedure(TDbState* AState, const QString& AName, const QList<std::pair<QString, Variant>>& AParams)
{
    TExtStoredProc proc(nullptr, AName, AState ? AState : TXState::GetDefaultState());
    for (const auto& [name, value] : AParams)
        proc.ParamByName(name).SetValue(value);
    proc.ExecProc();
}

Variant WholeDay(TDateTime ADate) { return Variant(DateOf(ADate)); }

}   // namespace

// ---------------------------------------------------------------------------------------
void TAllotmentFX::SelectWithStartEndDate(bool AIncludeStartAndEnd)
{
    if (!SelectMode().Contains(TSelectMode::smAuto))
        SetSelectMode(SelectMode() + TSelectMode::smCustom);
    const TAllotmentsDef& def = *VelkadoDef->Allotments();
    QString columns = QStringLiteral("*");
    if (AIncludeStartAndEnd) {
        QStringList names;
        for (int i = 0; i < def.Count(); ++i) {
            const TAttribute& a = *def.Items(i);
            if (!a.FTableName.isEmpty() || a.FieldName == def.StartDate() || a.FieldName == def.EndDate())
                continue;
            names << def.TableName() + u'.' + a.FieldName;
        }
        columns = names.join(u',') + QStringLiteral(",CONVERT(DATETIME, StartDate,112) AS StartDate") +
                  QStringLiteral(",CONVERT(DATETIME, EndDate,112) AS EndDate");
        for (const QString& date : {def.StartDate(), def.EndDate()})
            if (TAttribute* a = TableDef()->GetItem(date))
                TTableDef::Convert(*a, TFieldType::ftTimeStamp, 8);
    }
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectWithStartEndDate*/ SELECT DISTINCT ") + columns);
    SelectSQL().Add(QStringLiteral("FROM dbo.Allotments") + GetTableHintSQL());
}

void TAllotmentFX::SelectNotDeleted()
{
    SelectWithStartEndDate(true);
    WhereSQL().Add(QStringLiteral("AND IsNull(MarkAsDeleted,0)=0"));
}

void TAllotmentFX::SelectActive() { WhereSQL().Add(QStringLiteral("AND Active <> 0")); }

void TAllotmentFX::SelectHotelNumber(int aHotelNumber, bool AIncludeStartAndEnd, bool AOnlyActive)
{
    SelectHotelNumberStr(aHotelNumber < 0 ? QString() : QString::number(aHotelNumber), AIncludeStartAndEnd, AOnlyActive);
}

void TAllotmentFX::SelectHotelNumberStr(const QString& AHotelNumberStr, bool AIncludeStartAndEnd, bool AOnlyActive)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberStr).CSV();
    ClearSQL(true);
    SelectWithStartEndDate(AIncludeStartAndEnd);
    if (!hotels.isEmpty()) {
        SelectSQL().Add(QStringLiteral("INNER JOIN AllotmentHotelXTAB (NOLOCK) ON Allotments.AllotmentNumber = "
                                       "AllotmentHotelXTAB.AllotmentNumber"));
        SelectSQL().Add(QStringLiteral("INNER JOIN Customer (NOLOCK) ON AllotmentHotelXTAB.HotelCustomerNumber = "
                                       "Customer.CustomerNumber"));
        WhereSQL().Clear();
        WhereSQL().Add(QStringLiteral("AND Customer.HotelNumber IN (") + hotels + u')');
    }
    if (AOnlyActive)
        WhereSQL().Add(QStringLiteral("AND IsNull(Allotments.MarkAsDeleted,0)=0"));
}

void TAllotmentFX::SelectAllHotels(TDateTime AStartDate, TDateTime AEndDate)
{
    ClearSQL(true);
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM Allotments a (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN AllotmentHotelXTAB ahx (NOLOCK) ON a.AllotmentNumber = ahx.AllotmentNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ISNULL(MarkAsDeleted, 0) = 0"));
    SelectSQL().Add(QStringLiteral("AND ((StartDate <= '%1' AND EndDate >= '%1') OR (StartDate <= '%2' AND EndDate >= '%2'))")
                        .arg(Day8(AStartDate), Day8(AEndDate)));
    WhereSQL().Clear();
}

void TAllotmentFX::SelectWithPeriod(TDateTime AStartDate, TDateTime AEndDate, const QString& AHotelNumberStr)
{
    SelectHotelNumberStr(AHotelNumberStr, true, true);
    const QString counted = QStringLiteral("(SELECT %1(DateStamp) FROM dbo.AllotmentLines AL WITH (NOLOCK) WHERE "
                                           "AL.AllotmentNumber=Allotments.AllotmentNumber AND InitialCount + TotalChange > 0)");
    WhereSQL().Add(QStringLiteral("AND ") + counted.arg(QStringLiteral("MIN")) + QStringLiteral(" <= '") + Day8(AEndDate) + u'\'');
    WhereSQL().Add(QStringLiteral("AND ") + counted.arg(QStringLiteral("MAX")) + QStringLiteral(" >= '") + Day8(AStartDate) + u'\'');
    SetOrderBySQL(QStringLiteral("ORDER BY Name"));
}

void TAllotmentFX::SelectWithPeriod(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    SelectWithPeriod(AStartDate, AEndDate, AHotelNumber == AllHotelsInPeriod ? QString() : QString::number(AHotelNumber));
}

void TAllotmentFX::SelectForSearch(const QString& AHotelNumberList, bool AShowMarkAsDeleted, bool AShowExpired,
                                   const QString& ASearchStr, const QString& VisibleFields, bool AAllowWildcards)
{
    const QString fields = u';' + VisibleFields.toLower() + u';';
    const bool dates = VisibleFields.isEmpty() || fields.contains(QStringLiteral(";startdate;")) ||
                       fields.contains(QStringLiteral(";enddate;"));
    SelectHotelNumberStr(AHotelNumberList, dates, false);
    if (AAllowWildcards && !ASearchStr.isEmpty())
        WhereSQL().Add(QStringLiteral("AND ") + TString::FormatCriteria(QStringLiteral("Allotments.Name"), ASearchStr, false));
    else if (!AAllowWildcards) {
        QString text = ASearchStr;
        text.remove(u'*');
        if (!text.isEmpty())
            WhereSQL().Add(QStringLiteral("AND Allotments.Name LIKE ") + QuotedStr(text + u'%'));
    }
    if (!AShowMarkAsDeleted)
        WhereSQL().Add(QStringLiteral("AND IsNull(Allotments.MarkAsDeleted, 0) = 0"));
    if (!AShowExpired)
        WhereSQL().Add(QStringLiteral("AND (Allotments.EndDate > '") + Day8(THotelSetupTX::SystemDateGet()) +
                       QStringLiteral("' OR Allotments.EndDate IS NULL)"));
}

void TAllotmentFX::SelectCustomerAllotments(int aCustomerNumber, int aHotelNumber)
{
    const QString today = QuotedStr(Day8(THotelSetupTX::SystemDateGet()));
    ClearSQL(true);
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TAllotmentFX.SelectCustomerAllotments*/ SELECT A.AllotmentNumber, A.Name, A.Description, "
                                   "A.StartDate, A.EndDate,"));
    SelectSQL().Add(QStringLiteral(" (SELECT CAST (COUNT(*) AS BIT) FROM CustomerAllotmentsXTab X WITH (NOLOCK) WHERE "
                                   "X.AllotmentNumber = A.AllotmentNumber AND"));
    SelectSQL().Add(QStringLiteral("    X.CustomerNumber = %1 AND").arg(aCustomerNumber));
    SelectSQL().Add(QStringLiteral("    X.HotelNumber = %1) AS CHOSEN").arg(aHotelNumber));
    SelectSQL().Add(QStringLiteral("FROM ALLOTMENTS A WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN AllotmentHotelXTAB AHX (NOLOCK) ON A.AllotmentNumber = AHX.AllotmentNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer C (NOLOCK) ON AHX.HotelCustomerNumber = C.CustomerNumber AND "
                                   "C.HotelNumber = %1").arg(aHotelNumber));
    SelectSQL().Add(QStringLiteral("WHERE 1 = 1  AND ISNULL(A.ENDDATE, %1) >= %1").arg(today));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(A.MarkAsDeleted, 0) = 0 "));
    SelectSQL().Add(QStringLiteral(" ORDER BY A.Name "));
    WhereSQL().Clear();
}

void TAllotmentFX::SelectCheckedAllotments(int aCustomerNumber, int aHotelNumber)
{
    const QString today = QuotedStr(Day8(THotelSetupTX::SystemDateGet()));
    ClearSQL(true);
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TAllotmentFX.SelectCheckedAllotments*/ SELECT A.* "));
    SelectSQL().Add(QStringLiteral("FROM ALLOTMENTS A WITH (NOLOCK) JOIN CUSTOMERALLOTMENTSXTAB X ON X.AllotmentNumber = "
                                   "A.AllotmentNumber "));
    SelectSQL().Add(QStringLiteral("WHERE X.HotelNumber = %1").arg(aHotelNumber));
    SelectSQL().Add(QStringLiteral("  AND X.CustomerNumber = %1").arg(aCustomerNumber));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(A.ENDDATE, %1) >= %1").arg(today));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(A.MarkAsDeleted, 0) = 0 "));
    SelectSQL().Add(QStringLiteral(" ORDER BY A.Name "));
    WhereSQL().Clear();
}

void TAllotmentFX::SelectWithHotelsChecked(int AAllotmentNumber)
{
    ClearSQL(true);
    SetSelectMode({TSelectMode::smCustom});
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*") + ClassName() +
                    QStringLiteral(".SelectWithHotelsChecked*/SELECT DISTINCT Customer.HotelNumber,Customer.LastName AS Name,"
                                   "RT.HotelNumber+1 AS Checked FROM dbo.Customer WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN dbo.AllotmentLines AL WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("INNER JOIN dbo.RoomTypes RT  WITH (NOLOCK) ON AL.RoomTypeNumber=RT.RoomTypeNumber AND "
                                   "AL.AllotmentNumber=%1").arg(AAllotmentNumber));
    SelectSQL().Add(QStringLiteral(" ON Customer.HotelNumber=RT.HotelNumber"));
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (Customer.HotelNumber>0 OR Customer.LocalHotel=1)"));
}

void TAllotmentFX::SelectForAllotmentAmendedReport(TDateTime AStartDate, TDateTime AEndDate, const QString& AHotelNumberCSV,
                                                   const QString& AAllotmentNumberCSV, const QString& ARoomTypeNumberCSV,
                                                   int ACustomerNumber)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberCSV).CSV();
    const QString allotments = TIntegerList::Parse(AAllotmentNumberCSV).CSV();
    const QString types = TIntegerList::Parse(ARoomTypeNumberCSV).CSV();
    const QString booked = QStringLiteral(
        "ISNULL(dbo.GetCurrentCount(AllotmentLines.AllotmentNumber, AllotmentLines.RoomTypeNumber, AllotmentLines.DateStamp), 0)");
    QStringList sql{
        QStringLiteral("SELECT Customer.LastName AS HotelName,"),
        QStringLiteral("Allotments.Name AS AllotmentName, Allotments.Description, AllotmentLines.DateStamp AS AllotmentDateStamp,"),
        QStringLiteral("Allotments.StartDate, Allotments.EndDate, Allotments.ReleaseDays,"),
        QStringLiteral("DATENAME(WEEKDAY, AllotmentLines.DateStamp) AS Day,"),
        QStringLiteral("DATEPART(ISO_WEEK, AllotmentLines.DateStamp) AS Week,"),
        QStringLiteral("DATENAME(MONTH, AllotmentLines.DateStamp) AS Month,"),
        QStringLiteral("AllotmentLines.AllotmentNumber,"),
        QStringLiteral("CASE WHEN AllotmentLines.DateStamp >= (CONVERT(DATETIME, '%1', 112) + ISNULL(Allotments.ReleaseDays, 0)) THEN")
            .arg(Day8(THotelSetupTX::SystemDateGet())),
        QStringLiteral("  ((AllotmentLines.InitialCount + AllotmentLines.TotalChange) - ") + booked + u')',
        QStringLiteral("ELSE"),
        QStringLiteral("  ISNULL(AvailBeforeRelease, 0)"),
        QStringLiteral("END AS Available,"),
        booked + QStringLiteral(" AS Booked,"),
        QStringLiteral("AllotmentLines.InitialCount, AllotmentLines.TotalChange, AllotmentLines.InitialCount + "
                       "AllotmentLines.TotalChange AS Total,"),
        QStringLiteral("RoomTypes.Type, RoomTypes.RoomTypeNumber, Customer.HotelNumber,"),
        QStringLiteral("(SELECT ISNULL(SUM(LeadDays), 0) FROM dbo.GetLeadDays(AllotmentLines.AllotmentNumber, "
                       "AllotmentLines.RoomTypeNumber, AllotmentLines.DateStamp)) AS LeadDays"),
        QStringLiteral("FROM AllotmentLines WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN Allotments WITH (NOLOCK) ON AllotmentLines.AllotmentNumber = Allotments.AllotmentNumber"),
        QStringLiteral("INNER JOIN RoomTypes WITH (NOLOCK) ON AllotmentLines.RoomTypeNumber = RoomTypes.RoomTypeNumber")};
    if (!types.isEmpty())
        sql << QStringLiteral("  AND RoomTypes.RoomTypeNumber IN (%1)").arg(types);
    sql << QStringLiteral("INNER JOIN Customer (NOLOCK) ON Customer.HotelNumber = RoomTypes.HotelNumber");
    if (!hotels.isEmpty())
        sql << QStringLiteral("  AND Customer.HotelNumber IN (%1)").arg(hotels);
    sql << QStringLiteral("  AND Customer.CustomerTypeNumber = %1").arg(int(TChosenType::ctSalesChannel)) << QStringLiteral("  AND (Customer.HotelNumber >= 0 OR LocalHotel = 1)")
        << QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0");
    if (ACustomerNumber > 0)
        sql << QStringLiteral("INNER JOIN CustomerAllotmentsXTab CAXT WITH (NOLOCK) ON CAXT.AllotmentNumber = Allotments.AllotmentNumber")
            << QStringLiteral("  AND CAXT.CustomerNumber = %1").arg(ACustomerNumber);
    sql << QStringLiteral("WHERE 1=1");
    if (!allotments.isEmpty())
        sql << QStringLiteral("AND Allotments.AllotmentNumber IN (%1)").arg(allotments);
    sql << QStringLiteral("AND AllotmentLines.DateStamp BETWEEN CONVERT(DATETIME, '%1 00:00:00:000') ").arg(Day8(AStartDate))
        << QStringLiteral("  AND CONVERT(DATETIME, '%1 23:59:59:997')").arg(Day8(AEndDate))
        << QStringLiteral("ORDER BY Allotments.Name, AllotmentLines.DateStamp, Customer.LastName, RoomTypes.SortNumber");
    ClearSQL(true);
    SetSelectMode({TSelectMode::smCustom});
    SelectSQL().Clear();
    SelectSQL().Add(sql.join(u'\n'));
    WhereSQL().Clear();
}

void TAllotmentFX::SelectWithGroupProduct(const QString& AHotelNumberCSV)
{
    SelectHotelNumberStr(AHotelNumberCSV, true, true);
    WhereSQL().Add(QStringLiteral("AND ISNULL(Allotments.FK_ProductNumber, 0) > 0"));
    SetOrderBySQL(QStringLiteral("ORDER BY Name"));
}

bool TAllotmentFX::Find(int AAllotmentNumber)
{
    return LocateX(VelkadoDef->Allotments()->AllotmentNumber(), Variant(AAllotmentNumber));
}

TAllotmentFX* TAllotmentFX::Shared()
{
    return ReservationSQL::OpenedOnce<TAllotmentFX>(GShared, [](TAllotmentFX& AFX) { AFX.SelectWithStartEndDate(true); });
}

void TAllotmentFX::ReleaseAllotment(TDbState* AState, int AAllotmentNumber, TDateTime ASystemDate)
{
    TExtSQLQuery query(nullptr, AState ? AState : TXState::GetDefaultState());
    const QString start = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), DateOf(ASystemDate));
    query.SQL().Add(QStringLiteral("/*TExtSQLQuery.ReleaseAllotment*/ UPDATE AllotmentLines"));
    query.SQL().Add(QStringLiteral("SET TotalChange = dbo.GetCurrentCount(AllotmentLines.AllotmentNumber,RoomTypeNumber,DateStamp) "
                                   "- InitialCount"));
    query.SQL().Add(QStringLiteral("FROM Allotments  WITH (NOLOCK) INNER JOIN AllotmentLines  WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("ON Allotments.AllotmentNumber=AllotmentLines.AllotmentNumber"));
    query.SQL().Add(QStringLiteral("AND AllotmentLines.AllotmentNumber=%1").arg(AAllotmentNumber));
    query.SQL().Add(QStringLiteral("AND CONVERT(DateTime,DateStamp, 112) BETWEEN '%1' AND DATEADD(day, IsNull(ReleaseDays, 0) - 1, '%1')")
                        .arg(start));
    query.ExecSQL();
}

bool TAllotmentFX::Modify(TDbState* XState, int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomTypeNumber)
{
    TDbState* state = XState ? XState : TXState::GetDefaultState();
    if (!GModify)
        GModify = std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("AllotmentModify"), state);
    else if (GModify->State() != state) {
        GModify->SetPrepared(false);
        GModify->SetState(state);
    }
    GModify->SetPrepared(true);
    GModify->ParamByName(QStringLiteral("OLD_AllotmentNumber")).SetAsInteger(AAllotmentNumber);
    GModify->ParamByName(QStringLiteral("StartDate")).SetAsDateTime(AStartDate);
    GModify->ParamByName(QStringLiteral("EndDate")).SetAsDateTime(AEndDate);
    GModify->ParamByName(QStringLiteral("AllocatedTypeNumber")).SetAsInteger(ARoomTypeNumber);
    try {
        GModify->ExecProc();
    } catch (const Exception& e) {
        if (e.Message().contains(LockRequestText))
            return false;
        throw;
    }
    return true;
}

TDeleteInfo TAllotmentFX::DeleteOldAllotments(TDbState* AState, int ADeletedBy)
{
    TExtStoredProc proc(nullptr, QStringLiteral("DeleteOldAllotments"), AState ? AState : TXState::GetDefaultState());
    proc.ParamByName(QStringLiteral("DeletedFrom")).SetAsInteger(ADeletedBy);
    proc.ExecProc();
    TDeleteInfo info;
    const TDbResultSet& rows = proc.Result();
    if (rows.RowCount() > 0) {
        info.Deleted = rows.Value(0, QStringLiteral("Deleted")).AsInteger();
        info.TotalRowsAffected = rows.Value(0, QStringLiteral("TotalRowsAffected")).AsInteger();
        info.TimeSpent = rows.Value(0, QStringLiteral("TimeSpent")).AsDateTime();
    }
    return info;
}

TOverBookType TAllotmentFX::CheckForOverbookingOnAllotment(int AAllotmentNumber, int ARoomTypeNumber, TDateTime AStartDate,
                                                           TDateTime AEndDate, int AWantedRooms)
{
    TExtStoredProc proc(nullptr, QStringLiteral("AllotmentCheckForOverbooking"), TXState::GetDefaultState());
    proc.ParamByName(QStringLiteral("OLD_AllotmentNumber")).SetAsInteger(AAllotmentNumber);
    proc.ParamByName(QStringLiteral("RoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
    proc.ParamByName(QStringLiteral("StartDate")).SetAsDateTime(AStartDate);
    proc.ParamByName(QStringLiteral("EndDate")).SetAsDateTime(AEndDate);
    proc.ParamByName(QStringLiteral("WantedRooms")).SetAsInteger(AWantedRooms);
    proc.ExecProc();
    return static_cast<TOverBookType>(proc.ParamByName(QStringLiteral("OverBook")).AsInteger());
}

bool TAllotmentFX::AllotmentUsedInReservations(int AAllotmentNumber, QString& AListOfReservations)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TAllotmentFX.AllotmentUsedInReservations*/ SELECT TOP 10 Referencenumber FROM "
                                   "dbo.ReservationMain WITH (NOLOCK) WHERE AllotmentNumber=%1").arg(AAllotmentNumber));
    query.SQL().Add(QStringLiteral("AND Referencenumber IN (SELECT Referencenumber FROM dbo.Reservations WITH (NOLOCK) "
                                   "WHERE GuestNumber = 0 AND Status < 6)"));
    query.Open();
    QStringList references;
    for (query.First(); !query.Eof(); query.Next())
        references << query.Fields(0)->AsString();
    AListOfReservations = references.join(u',');
    if (references.size() >= 10)
        AListOfReservations += QStringLiteral("...");
    return !references.isEmpty();
}

void TAllotmentFX::UpdateStartAndEndDate(TDbState* AXState, int AAlotmentNumber, TDateTime& AStartDate, TDateTime& AEndDate)
{
    TExtStoredProc proc(nullptr, QStringLiteral("UpdateAllotmentStartAndEndDate"), AXState ? AXState : TXState::GetDefaultState());
    proc.ParamByName(QStringLiteral("Old_AllotmentNumber")).SetAsInteger(AAlotmentNumber);
    proc.ExecProc();
    AStartDate = DateOf(proc.ParamByName(QStringLiteral("Startdate")).AsDateTime());
    AEndDate = DateOf(proc.ParamByName(QStringLiteral("Enddate")).AsDateTime());
}

void TAllotmentFX::DeleteAllotmentLinesFromDate(TDbState* AXState, int AAllotmentNumber, TDateTime ADate)
{
    TExtSQLQuery query(nullptr, AXState ? AXState : TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TAllotmentFX.DeleteAllotmentLinesFromDate*/ DELETE FROM dbo.AllotmentLines WHERE "
                                   "AllotmentNumber=:AllotmentNumber"));
    query.SQL().Add(QStringLiteral("AND DateStamp >:Date"));
    query.Params().ParamByName(QStringLiteral("AllotmentNumber")).SetAsInteger(AAllotmentNumber);
    query.Params().ParamByName(QStringLiteral("Date")).SetAsString(Day8(ADate));
    query.ExecSQL();
}

bool TAllotmentFX::Exists(const QString& AAllotmentName)
{
    TAllotmentFX fx;
    fx.Properties->SetName(AAllotmentName);
    fx.Open();
    return !fx.IsEmpty();
}

void TAllotmentFX::ClearAllotmentWhenChangingHotel(TDbState* AXState, int aHotelNumber, int AAllotmentNumber)
{
    RunProcedure(AXState, QStringLiteral("ClearAllotmentWhenChangingHotel"),
                 {{QStringLiteral("AllotmentNumber"), Variant(AAllotmentNumber)}, {QStringLiteral("HotelNumber"), Variant(aHotelNumber)}});
}

bool TAllotmentFX::GroupOverlap(int AAllotmentNumber, int AGroupProduct, TDateTime AFromDate, TDateTime AToDate,
                                QString& AAllotmentName)
{
    AAllotmentName.clear();
    if (AGroupProduct < 1)
        return false;
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TAllotmentFX.GroupOverlap*/SELECT TOP 1 Name FROM Allotments WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE AllotmentNumber <> :AllotmentNumber"));
    query.SQL().Add(QStringLiteral("AND ISNULL(FK_ProductNumber, 0) = :GroupProduct"));
    query.SQL().Add(QStringLiteral("AND (EndDate BETWEEN :FromDate AND :ToDate"));
    query.SQL().Add(QStringLiteral("OR StartDate BETWEEN :FromDate AND :ToDate)"));
    query.Params().ParamByName(QStringLiteral("AllotmentNumber")).SetAsInteger(AAllotmentNumber);
    query.Params().ParamByName(QStringLiteral("GroupProduct")).SetAsInteger(AGroupProduct);
    query.Params().ParamByName(QStringLiteral("FromDate")).SetAsString(Day8(AFromDate));
    query.Params().ParamByName(QStringLiteral("ToDate")).SetAsString(Day8(AToDate));
    query.Open();
    if (query.IsEmpty())
        return false;
    AAllotmentName = query.Fields(0)->AsString();
    return true;
}

int TAllotmentFX::GetGroupProductNumber(int AAllotmentNumber)
{
    if (AAllotmentNumber < 1)
        return 0;
    TAllotmentFX fx;
    fx.Properties->SetAllotmentNumber(AAllotmentNumber);
    fx.Client()->Open();
    return fx.Client()->IsEmpty() ? 0 : fx.Client()->FieldByName(VelkadoDef->Allotments()->FK_ProductNumber())->AsInteger();
}

bool TAllotmentFX::IsGroupProduct(int AProductNumber)
{
    TAllotmentFX fx;
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.Open();
    return !fx.IsEmpty();
}

void TAllotmentFX::GetStartAndEndDate(int AAllotmentNumber, TDateTime& AStartDate, TDateTime& AEndDate)
{
    AStartDate = AEndDate = TDateTime(0);
    TAllotmentFX fx;
    fx.Properties->SetAllotmentNumber(AAllotmentNumber);
    fx.Open();
    if (fx.IsEmpty())
        return;
    AStartDate = TString::ToDateTime(fx.Properties->StartDate());
    AEndDate = TString::ToDateTime(fx.Properties->EndDate());
}

int TAllotmentFX::GetProjectCodeNumber(int AAllotmentNumber)
{
    TAllotmentFX fx;
    fx.Properties->SetAllotmentNumber(AAllotmentNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->FK_ProjectCode();
}

void TAllotmentFX::CopyDayToPeriod(TDbState* AXState, int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ASourceDate,
                                   TDateTime ADestStartDate, TDateTime ADestEndDate)
{
    RunProcedure(AXState, QStringLiteral("CopyAllotmentDayToPeriod"),
                 {{QStringLiteral("OldAllotmentNumber"), Variant(AAllotmentNumber)},
                  {QStringLiteral("AHotelCustomerNumber"), Variant(AHotelCustomerNumber)},
                  {QStringLiteral("SourceDate"), WholeDay(ASourceDate)},
                  {QStringLiteral("DestStartDate"), WholeDay(ADestStartDate)},
                  {QStringLiteral("DestEndDate"), WholeDay(ADestEndDate)}});
}

void TAllotmentFX::CopyRoomTypeToPeriod(TDbState* AXState, int AAllotmentNumber, int ARoomTypeNumber, TDateTime ASourceDate,
                                        TDateTime ADestStartDate, TDateTime ADestEndDate)
{
    RunProcedure(AXState, QStringLiteral("CopyAllotmentRoomTypeToPeriod"),
                 {{QStringLiteral("OldAllotmentNumber"), Variant(AAllotmentNumber)},
                  {QStringLiteral("OldRoomTypeNumber"), Variant(ARoomTypeNumber)},
                  {QStringLiteral("SourceDate"), WholeDay(ASourceDate)},
                  {QStringLiteral("DestStartDate"), WholeDay(ADestStartDate)},
                  {QStringLiteral("DestEndDate"), WholeDay(ADestEndDate)}});
}

void TAllotmentFX::CopyWeekToPeriod(TDbState* AXState, int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ASourceMonday,
                                    TDateTime ADestStartDate, TDateTime ADestEndDate)
{
    RunProcedure(AXState, QStringLiteral("CopyAllotmentWeekToPeriod"),
                 {{QStringLiteral("OldAllotmentNumber"), Variant(AAllotmentNumber)},
                  {QStringLiteral("AHotelCustomerNumber"), Variant(AHotelCustomerNumber)},
                  {QStringLiteral("SourceMonday"), WholeDay(ASourceMonday)},
                  {QStringLiteral("DestStartDate"), WholeDay(ADestStartDate)},
                  {QStringLiteral("DestEndDate"), WholeDay(ADestEndDate)}});
}

// ---------------------------------------------------------------------------------------
bool TAllotmentHotelXTABFX::BelongsToHotel(int AAllotmentNumber, int aHotelCustomerNumber)
{
    TAllotmentHotelXTABFX fx;
    fx.Properties->SetAllotmentNumber(AAllotmentNumber);
    fx.Properties->SetHotelCustomerNumber(aHotelCustomerNumber);
    fx.Open();
    return !fx.IsEmpty();
}

QString TAllotmentHotelXTABFX::HotelCustomerNumbersAsCSV(int AAllotmentnumber)
{
    TAllotmentHotelXTABFX fx;
    fx.Properties->SetAllotmentNumber(AAllotmentnumber);
    TBasicClient& rows = *fx.Client();
    rows.Open();
    QStringList numbers;
    for (rows.First(); !rows.Eof(); rows.Next())
        numbers << QString::number(fx.Properties->HotelCustomerNumber());
    return numbers.join(u',');
}

void TAllotmentHotelXTABFX::Save(TDbState* AState, int AAllotmentNumber, const QString& AHotelCustomerNumbers)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelCustomerNumbers);
    TAllotmentHotelXTABFX fx(nullptr, AState);
    fx.Properties->SetAllotmentNumber(AAllotmentNumber);
    fx.Delete();
    fx.ExecSQL();
    for (const int64_t hotel : hotels.Items()) {
        fx.ClearValues(true);
        fx.Properties->SetAllotmentNumber(AAllotmentNumber);
        fx.Properties->SetHotelCustomerNumber(int(hotel));
        fx.Insert();
        fx.ExecSQL();
    }
}

// ---------------------------------------------------------------------------------------
QString TAllotmentHotelNoteFX::GetNote(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ADateStamp)
{
    TAllotmentHotelNoteFX fx;
    fx.Properties->SetFK_AllotmentNumber(AAllotmentNumber);
    fx.Properties->SetFK_HotelCustomerNumber(AHotelCustomerNumber);
    fx.Properties->SetDateStamp(ADateStamp);
    fx.Client()->Open();
    return fx.Client()->IsEmpty() ? QString() : fx.Properties->Note();
}

void TAllotmentHotelNoteFX::Save(TDbState* AState, int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ADateStamp,
                                 const QString& ANote)
{
    TAllotmentHotelNoteFX fx(nullptr, AState);
    const auto keys = [&] {
        fx.Properties->SetFK_AllotmentNumber(AAllotmentNumber);
        fx.Properties->SetFK_HotelCustomerNumber(AHotelCustomerNumber);
        fx.Properties->SetDateStamp(ADateStamp);
    };
    keys();
    fx.Open();
    const bool exists = !fx.IsEmpty();
    fx.Close();
    fx.ClearSQL(true);
    fx.ClearValues(true);
    keys();
    if (exists && !ANote.isEmpty()) {
        fx.Edit();
        fx.Properties->SetNote(ANote);
    } else if (exists)
        fx.Delete();
    else if (!ANote.isEmpty()) {
        fx.Insert();
        fx.Properties->SetNote(ANote);
    } else
        return;
    fx.ExecSQL();
}

// ---------------------------------------------------------------------------------------
namespace AllotmentFX {

void TUnitController::Initialization()
{
    GShared.reset();
    GModify.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
    GModify.reset();
}

}   // namespace AllotmentFX
