#include "Units/availability/AllotmentLineFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/AllotmentFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

QString Day8(TDateTime ADate) { return ReservationSQL::Date8(ADate); }

const QString TotalPrefix = QStringLiteral("RTT");
const QString FreePrefix = QStringLiteral("RTF");
const QString SoldPrefix = QStringLiteral("RTS");

// The ISO date of the grid's date range.
QString IsoDate(TDateTime ADate) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), ADate); }

}   // namespace

// ---------------------------------------------------------------------------------------
void TAllotmentLineFX::SelectWithAllotmentNumber(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ASystemDate,
                                                 TDateTime AStartDate, TDateTime AEndDate)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TAllotmentLineFX.SelectWithAllotmentNumber*/SELECT DISTINCT AllotmentLines.* FROM AllotmentLines") +
                    GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN AllotmentHotelXTAB (NOLOCK) ON AllotmentLines.AllotmentNumber = "
                                   "AllotmentHotelXTAB.AllotmentNumber"));
    SelectSQL().Add(QStringLiteral("AND AllotmentHotelXTAB.HotelCustomerNumber = %1").arg(AHotelCustomerNumber));
    SelectSQL().Add(QStringLiteral("AND AllotmentLines.AllotmentNumber = %1").arg(AAllotmentNumber));
    WhereSQL().Clear();
    if (ASystemDate.Value() != 0)
        WhereSQL().Add(QStringLiteral("AND DateStamp>='%1'").arg(Day8(ASystemDate)));
    if (AStartDate.Value() != 0)
        WhereSQL().Add(QStringLiteral("AND DateStamp>='%1'").arg(Day8(AStartDate)));
    if (AEndDate.Value() != 0)
        WhereSQL().Add(QStringLiteral("AND DateStamp<='%1'").arg(Day8(AEndDate)));
}

void TAllotmentLineFX::SelectWithHotelNumberStr(const QString& AHotelNumberStr, TDateTime AStartDate, TDateTime AEndDate,
                                                const QString& ARoomTypeNumberStr)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberStr).CSV();
    const QString types = TIntegerList::Parse(ARoomTypeNumberStr).CSV();
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TAllotmentLineFX.SelectWithHotelNumberStr*/SELECT DateStamp, SUM(InitialCount + TotalChange) "
                                   "AS count FROM AllotmentLines") +
                    GetTableHintSQL());
    if (!hotels.isEmpty()) {
        SelectSQL().Add(QStringLiteral("INNER JOIN Allotments a WITH (NOLOCK) ON a.AllotmentNumber = AllotmentLines.AllotmentNumber"));
        SelectSQL().Add(QStringLiteral("INNER JOIN AllotmentHotelXTAB (NOLOCK) ON a.AllotmentNumber = AllotmentHotelXTAB.AllotmentNumber"));
        SelectSQL().Add(QStringLiteral("  AND AllotmentHotelXTAB.HotelCustomerNumber IN (%1)").arg(hotels));
    }
    WhereSQL().Clear();
    if (AStartDate.Value() != 0)
        WhereSQL().Add(QStringLiteral("AND DateStamp>='%1'").arg(Day8(AStartDate)));
    if (AEndDate.Value() != 0)
        WhereSQL().Add(QStringLiteral("AND DateStamp<='%1'").arg(Day8(AEndDate)));
    if (!types.isEmpty())
        WhereSQL().Add(QStringLiteral("AND AllotmentLines.RoomTypeNumber IN (%1)").arg(types));
    WhereSQL().Add(QStringLiteral("GROUP BY DateStamp"));
    SetOrderBySQL(QStringLiteral("ORDER BY DateStamp"));
}

void TAllotmentLineFX::SelectForGroupCancel(int AAllotmentNumber)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TAllotmentLineFX.SelectForGroupCancel*/SELECT DISTINCT RoomTypeNumber, FK_ProductNumber"));
    SelectSQL().Add(QStringLiteral("FROM AllotmentLines WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Allotments WITH (NOLOCK) ON Allotments.AllotmentNumber = AllotmentLines.AllotmentNumber"));
    SelectSQL().Add(QStringLiteral("  AND Allotments.AllotmentNumber = %1").arg(AAllotmentNumber));
    WhereSQL().Clear();
    ClearSortOrder();
}

void TAllotmentLineFX::SelectRoomtype(int AAllotmentNumber, int ARoomtypeNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM AllotmentLines (Nolock)"));
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND AllotmentNumber = %1 AND RoomTypeNumber = %2").arg(AAllotmentNumber).arg(ARoomtypeNumber));
    if (AStartDate.Value() != 0)
        WhereSQL().Add(QStringLiteral("AND DateStamp>='%1'").arg(Day8(AStartDate)));
    if (AEndDate.Value() != 0)
        WhereSQL().Add(QStringLiteral("AND DateStamp<='%1'").arg(Day8(AEndDate)));
}

void TAllotmentLineFX::SelectOutsidePeriod(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND AllotmentNumber = %1").arg(AAllotmentNumber));
    WhereSQL().Add(QStringLiteral("AND (DateStamp < '%1' OR DateStamp > '%2')").arg(Day8(AStartDate), Day8(AEndDate)));
    WhereSQL().Add(QStringLiteral("AND (InitialCount + TotalChange) - dbo.GetCurrentCount(AllotmentNumber,RoomTypeNumber,DateStamp) > 0"));
}

void TAllotmentLineFX::UpdateOutsidePeriod(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    SQL().Clear();
    SQL().Add(QStringLiteral("/*%1.ReleaseAllotment*/ UPDATE AllotmentLines").arg(ClassName()));
    SQL().Add(QStringLiteral("SET TotalChange = dbo.GetCurrentCount(AllotmentNumber,RoomTypeNumber,DateStamp) - InitialCount"));
    SQL().Add(QStringLiteral("WHERE AllotmentNumber = %1").arg(AAllotmentNumber));
    SQL().Add(QStringLiteral("AND (DateStamp < '%1' OR DateStamp > '%2')").arg(Day8(AStartDate), Day8(AEndDate)));
}

void TAllotmentLineFX::DeleteLinesForHotel(int AAllotmentNumber, int AHotelNumber)
{
    SQL().Clear();
    SQL().Add(QStringLiteral("DELETE FROM AllotmentLines"));
    SQL().Add(QStringLiteral("FROM AllotmentLines al"));
    SQL().Add(QStringLiteral("INNER JOIN RoomTypes rt on al.RoomTypeNumber = rt.RoomTypeNumber and HotelNumber = %1").arg(AHotelNumber));
    SQL().Add(QStringLiteral("WHERE AllotmentNumber = %1").arg(AAllotmentNumber));
}

bool TAllotmentLineFX::Find(int ARoomTypeNumber, TDateTime ADate)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(QStringLiteral("RoomTypeNumber;DateStamp"), {Variant(ARoomTypeNumber), Variant(Day8(ADate))});
}

namespace {
int SumOfTotals(TAllotmentLineFX& AFX)
{
    TBasicClient& rows = *AFX.Client();
    rows.Open();
    int total = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        total += AFX.Properties->InitialCount() + AFX.Properties->TotalChange();
    rows.Close();
    return total;
}
}   // namespace

int TAllotmentLineFX::GetInitialCountForAllRoomtypes(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate,
                                                     TDateTime AEndDate)
{
    SelectWithAllotmentNumber(AAllotmentNumber, AHotelCustomerNumber, THotelSetupTX::SystemDateGet(), AStartDate, AEndDate);
    return SumOfTotals(*this);
}

int TAllotmentLineFX::GetInitialCount(int AAllotmentNumber, int ARoomTypeNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    SelectRoomtype(AAllotmentNumber, ARoomTypeNumber, AStartDate, AEndDate);
    return SumOfTotals(*this);
}

int TAllotmentLineFX::InitialCountForAllRoomtypes(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate,
                                                  TDateTime AEndDate)
{
    TAllotmentLineFX fx;
    return fx.GetInitialCountForAllRoomtypes(AAllotmentNumber, AHotelCustomerNumber, AStartDate, AEndDate);
}

int TAllotmentLineFX::InitialCountForRoomtype(int AAllotmentNumber, int ARoomTypeNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    TAllotmentLineFX fx;
    return fx.GetInitialCount(AAllotmentNumber, ARoomTypeNumber, AStartDate, AEndDate);
}

bool TAllotmentLineFX::ExistsAvailabilityOutsidePeriod(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    TAllotmentLineFX fx;
    fx.SelectOutsidePeriod(AAllotmentNumber, AStartDate, AEndDate);
    fx.Client()->Open();
    return !fx.Client()->IsEmpty();
}

void TAllotmentLineFX::ReleaseAllotmentOutsidePeriod(TDbState* AState, int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    TAllotmentLineFX fx(nullptr, AState);
    fx.UpdateOutsidePeriod(AAllotmentNumber, AStartDate, AEndDate);
    fx.TBaseQuery::ExecSQL();
}

void TAllotmentLineFX::DeleteAllotmentLinesForHotel(TDbState* AState, int AAllotmentNumber, int AHotelNumber)
{
    TAllotmentLineFX fx(nullptr, AState);
    fx.DeleteLinesForHotel(AAllotmentNumber, AHotelNumber);
    fx.TBaseQuery::ExecSQL();
}

// ---------------------------------------------------------------------------------------
TAllotmentCurrentCount::TAllotmentCurrentCount(TObject* AOwner, TDbState* AState) : TExtQuery(AOwner, AState)
{
    SetSelectMode({TSelectMode::smCustom});
}

void TAllotmentCurrentCount::SelectAllRoomTypes(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate,
                                                int ARoomTypeNumber, bool AGroupByDate, const QString& AHotelNumberStr)
{
    Close();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("EXEC AllotmentCurrentCount :AllotmentNumber,:StartDate,:EndDate,:SpecificRoomTypeNumber,"
                                   ":OverBookCheck,:GroupByDate,:HotelNumberStr"));
    WhereSQL().Clear();
    ClearSortOrder();
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("AllotmentNumber")).SetAsInteger(AAllotmentNumber);
    Params().ParamByName(QStringLiteral("StartDate")).SetAsDateTime(AStartDate);
    Params().ParamByName(QStringLiteral("EndDate")).SetAsDateTime(AEndDate);
    Params().ParamByName(QStringLiteral("SpecificRoomTypeNumber")).SetAsInteger(ARoomTypeNumber < 1 ? -1 : ARoomTypeNumber);
    Params().ParamByName(QStringLiteral("OverBookCheck")).SetAsInteger(0);
    Params().ParamByName(QStringLiteral("GroupByDate")).SetAsBoolean(AGroupByDate);
    Params().ParamByName(QStringLiteral("HotelNumberStr")).SetAsString(TIntegerList::Parse(AHotelNumberStr).CSV());
}

void TAllotmentCurrentCount::OpenAllRoomTypes(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber,
                                              bool AGroupByDate)
{
    if (HasClient())
        Client()->Close();
    SelectAllRoomTypes(AAllotmentNumber, AStartDate, AEndDate, -1, AGroupByDate, QString::number(AHotelNumber));
    Client()->Open();
}

void TAllotmentCurrentCount::OpenWithRoomType(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomTypeNumber)
{
    if (HasClient())
        Client()->Close();
    SelectAllRoomTypes(AAllotmentNumber, AStartDate, AEndDate, ARoomTypeNumber, false, QString());
    Client()->Open();
}

bool TAllotmentCurrentCount::Find(int ARoomTypeNumber, TDateTime ADateStamp)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(QStringLiteral("RoomTypeNumber;DateStamp"), {Variant(ARoomTypeNumber), Variant(DateOf(ADateStamp))});
}

int TAllotmentCurrentCount::AllotmentCount(int AAllotmentNumber, int AHotelNumber, TDateTime ADate, TDateTime AEndDate)
{
    const TDateTime end = AEndDate.Value() == -1 ? ADate : AEndDate;
    OpenAllRoomTypes(AAllotmentNumber, ADate, end, AHotelNumber, false);
    int count = 0;
    TBasicClient& rows = *Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        count += rows.FieldByName(QStringLiteral("CurrentCount"))->AsInteger();
    return count;
}

// ---------------------------------------------------------------------------------------
void TAllotmentLineManagementFX::SelectForManagement(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate,
                                                     TDateTime AEndDate)
{
    const bool oneHotel = AHotelCustomerNumber != -1;
    const QString hotelFilter =
        oneHotel ? QStringLiteral("WHERE HotelNumber = @HotelNumber")
                 : QStringLiteral("WHERE HotelNumber IN (SELECT HotelNumber FROM AllotmentHotelXTAB ahx INNER JOIN Customer C ON "
                                  "ahx.HotelCustomerNumber = c.CustomerNumber AND ahx.AllotmentNumber = %1)")
                       .arg(AAllotmentNumber);
    QStringList sql;
    if (oneHotel)
        sql << QStringLiteral("DECLARE @HotelNumber INT") << QStringLiteral("SELECT @HotelNumber = HotelNumber FROM Customer (NOLOCK)")
            << QStringLiteral("WHERE CustomerNumber = %1").arg(AHotelCustomerNumber);
    sql << QStringLiteral("DECLARE @columns NVARCHAR(MAX), @sql NVARCHAR(MAX),@ViewColumns NVARCHAR(MAX)")
        << QStringLiteral("SET @columns = N''")
        << QStringLiteral("SELECT @columns+=N', RTT' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ',' + 'RTF' + CAST([RoomtypeNumber] AS "
                          "VARCHAR(5)) + ',' + 'RTS' + CAST([RoomtypeNumber] AS VARCHAR(5))")
        << QStringLiteral("FROM") << QStringLiteral("(") << QStringLiteral("SELECT RoomTypeNumber")
        << QStringLiteral("FROM ROOMTYPES (NOLOCK) p") << hotelFilter << QStringLiteral(") AS x");
    sql << QStringLiteral("SET @ViewColumns = N''")
        << QStringLiteral("SELECT @ViewColumns+=N', ISNULL(RTT' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ', 0) AS RTT' + "
                          "CAST([RoomtypeNumber] AS VARCHAR(5))+")
        << QStringLiteral("', ISNULL(RTF' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ',0) AS RTF' + CAST([RoomtypeNumber] AS VARCHAR(5)) +")
        << QStringLiteral("', ISNULL(RTS' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ',0) AS RTS' + CAST([RoomtypeNumber] AS VARCHAR(5))")
        << QStringLiteral("FROM") << QStringLiteral("(") << QStringLiteral("SELECT RoomTypeNumber")
        << QStringLiteral("FROM ROOMTYPES (NOLOCK)") << hotelFilter << QStringLiteral(") AS x2");
    sql << QStringLiteral("SET DATEFIRST 1");
    sql << QStringLiteral("SELECT DISTINCT") << QStringLiteral("CASE WHEN ISNULL(RL.RoomNumber, 0) > 0")
        << QStringLiteral("THEN Rooms.RoomTypeNumber") << QStringLiteral("ELSE rl.BookedTypeNumber") << QStringLiteral("END AS RoomType,")
        << QStringLiteral("NumberOfRooms, RL.ArrivalDate, RL.DepartureDate, RL.LineNumber") << QStringLiteral("INTO #Sold")
        << QStringLiteral("FROM dbo.ReservationRoomLine RL WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN dbo.ReservationRoomLineXTab RLX WITH (NOLOCK) ON  RL.LineNumber=RLX.LineNumber AND "
                          "Rlx.ReferenceNumber > 0")
        << QStringLiteral("AND RL.DepartureDate > '%1' AND RL.ArrivalDate <= '%2'").arg(Day8(AStartDate), Day8(AEndDate))
        << QStringLiteral("INNER JOIN dbo.Reservations R (NOLOCK) ON R.ReferenceNumber=RLX.ReferenceNumber AND "
                          "R.GuestNumber=RLX.GuestNumber AND R.Status<=6")
        << QStringLiteral("INNER JOIN dbo.ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber=R.ReferenceNumber AND "
                          "RM.AllotmentNumber=%1").arg(AAllotmentNumber)
        << QStringLiteral("LEFT OUTER JOIN dbo.Rooms WITH (NOLOCK) ON Rooms.RoomNumber=RL.RoomNumber");
    sql << QStringLiteral("SELECT al.DateStamp,  rt.roomtypenumber,")
        << QStringLiteral("al.InitialCount + al.TotalChange as [totalallotments],") << QStringLiteral("(al.InitialCount + al.TotalChange) -")
        << QStringLiteral("(SELECT ISNULL(SUM(NumberOfRooms), 0) FROM #Sold s")
        << QStringLiteral("WHERE s.DepartureDate > al.DateStamp AND s.ArrivalDate <= al.datestamp")
        << QStringLiteral("AND s.RoomType = al.RoomTypeNumber )") << QStringLiteral("AS [FreeAllotments],")
        << QStringLiteral("(SELECT ISNULL(SUM(NumberOfRooms), 0) FROM #Sold s")
        << QStringLiteral("WHERE s.DepartureDate > al.DateStamp AND s.ArrivalDate <= al.datestamp")
        << QStringLiteral("AND s.RoomType = al.RoomTypeNumber )") << QStringLiteral("AS SoldAllotments") << QStringLiteral("INTO #TEMP")
        << QStringLiteral("FROM allotments a (NOLOCK)")
        << QStringLiteral("INNER JOIN AllotmentHotelXTAB ahx (NOLOCK) ON a.AllotmentNumber = ahx.AllotmentNumber AND "
                          "a.AllotmentNumber = %1").arg(AAllotmentNumber);
    if (oneHotel)
        sql << QStringLiteral("AND ahx.HotelCustomerNumber = %1").arg(AHotelCustomerNumber);
    sql << QStringLiteral("INNER JOIN customer C (NOLOCK) ON ahx.HotelCustomerNumber = c.CustomerNumber")
        << QStringLiteral("INNER JOIN AllotMentLines al (NOLOCK) ON a.AllotmentNumber = al.AllotmentNumber AND al.DateStamp >= '%1' "
                          "AND al.DateStamp <= '%2'").arg(Day8(AStartDate), Day8(AEndDate))
        << QStringLiteral("INNER JOIN Roomtypes rt (NOLOCK) ON al.RoomTypeNumber = rt.RoomTypeNumber AND rt.HotelNumber = c.HotelNumber");
    sql << QStringLiteral("SET @sql = N'")
        << QStringLiteral("SELECT DatePart(dw,dtRange.IndividualDate) AS DayNo, DateName(dw,dtRange.IndividualDate) AS WeekDay,")
        << QStringLiteral("DATEPart(isoww, dtRange.IndividualDate) AS WeekNo, dtRange.IndividualDate AS DateStamp, ")
        << QStringLiteral("CAST(0 AS BIT) AS Modified, CAST(0 AS INT) AS VacantRooms, CAST(0 AS INT) AS TotalFreeAllotments,");
    if (oneHotel)
        sql << QStringLiteral("rsby.SalesNote AS Note, rsby.SalesNote AS FieldNote ,") << QStringLiteral("ahn.Note AS HotelDateNote,");
    sql << QStringLiteral("CAST(0 AS INT) AS DayColor,") << QStringLiteral("'+STUFF(@ViewColumns, 1, 2, '')+' ") << QStringLiteral("FROM")
        << QStringLiteral("(Select datestamp, col + CAST(ISNULL(roomtypenumber, 0) AS VARCHAR(5)) AS new_col, value")
        << QStringLiteral("From #temp") << QStringLiteral("cross apply") << QStringLiteral("(") << QStringLiteral("VALUES")
        << QStringLiteral("(totalallotments, ''%1''),").arg(TotalPrefix) << QStringLiteral("(FreeAllotments, ''%1''),").arg(FreePrefix)
        << QStringLiteral("(SoldAllotments, ''%1'')").arg(SoldPrefix) << QStringLiteral(") c (value, col)")
        << QStringLiteral(") as src") << QStringLiteral("PIVOT (SUM(value) FOR New_col in")
        << QStringLiteral("('+STUFF(@columns, 1, 2, '')+')) AS p")
        << QStringLiteral("right outer join dbo.DateRange(''%1'',''%2'', 0) as dtRange ON p.DateStamp = dtRange.IndividualDate")
               .arg(IsoDate(AStartDate), IsoDate(AEndDate));
    if (oneHotel)
        sql << QStringLiteral("Left outer join RoomBookingStatusYield (NOLOCK) rsby ON dtRange.IndividualDate = rsby.DateStamp AND "
                              "rsby.HotelNumber = (SELECT HotelNumber FROM Customer (NOLOCK) WHERE CustomerNumber = %1)")
                   .arg(AHotelCustomerNumber)
            << QStringLiteral("LEFT OUTER JOIN AllotmentHotelNote ahn (NOLOCK) ON ahn.DateStamp = dtRange.IndividualDate AND "
                              "ahn.FK_AllotmentNumber = %1 AND FK_HotelCustomerNumber = %2")
                   .arg(AAllotmentNumber)
                   .arg(AHotelCustomerNumber);
    sql << QStringLiteral("ORDER BY IndividualDate'") << QStringLiteral("EXEC(@sql)") << QStringLiteral("drop table #temp")
        << QStringLiteral("drop table #Sold");
    Close();
    SetSelectMode({TSelectMode::smCustom});
    SelectSQL().Clear();
    SelectSQL().Add(sql.join(u'\n'));
    WhereSQL().Clear();
    ClearSortOrder();
}

bool TAllotmentLineManagementFX::Find(TDateTime ADate)
{
    return HasClient() && Client()->Active() && Client()->Locate(QStringLiteral("DateStamp"), Variant(DateOf(ADate)));
}

int TAllotmentLineManagementFX::CalcTotalFreeAllotments()
{
    if (!HasClient() || !Client()->Active())
        return 0;
    int total = 0;
    TBasicClient& rows = *Client();
    for (int f = 0; f < rows.FieldCount(); ++f)
        if (rows.Fields(f)->FieldName().contains(FreePrefix))
            total += rows.Fields(f)->AsInteger();
    return total;
}

int TAllotmentLineManagementFX::ExtractRoomTypeNumber(int AFieldIndex)
{
    QString name = Client()->Fields(AFieldIndex)->FieldName();
    name.remove(FreePrefix);
    bool ok = false;
    const int number = name.toInt(&ok);
    return ok ? number : 0;
}

void TAllotmentLineManagementFX::UpdateTotalAmountForRoomtype(int ARoomtypeNumber, int AValue)
{
    TField* field = Client()->FindField(TotalPrefix + QString::number(ARoomtypeNumber));
    if (!field)
        return;
    const int value = field->AsInteger() + AValue;
    SetRowField(field->FieldName(), Variant(value));
}

void TAllotmentLineManagementFX::SetRowField(const QString& AField, const Variant& AValue)
{
    TBasicClient& rows = *Client();
    if (rows.State() == TDataSetState::dsBrowse)
        rows.Edit();
    rows.FieldByName(AField)->SetValue(AValue);
}

TDateTime TAllotmentLineManagementFX::DateStamp() { return Client()->FieldByName(QStringLiteral("DateStamp"))->AsDateTime(); }
bool TAllotmentLineManagementFX::GridModified() { return Client()->FieldByName(QStringLiteral("Modified"))->AsBoolean(); }
void TAllotmentLineManagementFX::SetGridModified(bool Value) { SetRowField(QStringLiteral("Modified"), Variant(Value)); }
int TAllotmentLineManagementFX::VacantRooms() { return Client()->FieldByName(QStringLiteral("VacantRooms"))->AsInteger(); }
void TAllotmentLineManagementFX::SetVacantRooms(int Value) { SetRowField(QStringLiteral("VacantRooms"), Variant(Value)); }
int TAllotmentLineManagementFX::TotalFreeAllotments()
{
    return Client()->FieldByName(QStringLiteral("TotalFreeAllotments"))->AsInteger();
}
void TAllotmentLineManagementFX::SetTotalFreeAllotments(int Value)
{
    SetRowField(QStringLiteral("TotalFreeAllotments"), Variant(Value));
}
int TAllotmentLineManagementFX::DayColor() { return Client()->FieldByName(QStringLiteral("DayColor"))->AsInteger(); }
void TAllotmentLineManagementFX::SetDayColor(int Value) { SetRowField(QStringLiteral("DayColor"), Variant(Value)); }
QString TAllotmentLineManagementFX::HotelDateNote()
{
    const TField* field = Client()->FindField(QStringLiteral("HotelDateNote"));
    return field ? field->AsString() : QString();
}
void TAllotmentLineManagementFX::SetHotelDateNote(const QString& Value)
{
    if (Client()->FindField(QStringLiteral("HotelDateNote")))
        SetRowField(QStringLiteral("HotelDateNote"), Variant(Value));
}

// ---------------------------------------------------------------------------------------
TAllotmentLineManagementMX::TAllotmentLineManagementMX(TComponent* AOwner, TDbState* AState)
    : TBaseMX(AOwner),
      FFX(std::make_unique<TAllotmentLineManagementFX>(nullptr, AState)),
      qCurrentCount(std::make_unique<TAllotmentCurrentCount>())
{
    SetState(AState);
}

TAllotmentLineManagementMX::~TAllotmentLineManagementMX() = default;

TClientDataSet& TAllotmentLineManagementMX::Grid() { return *FFX->Client(); }
TBasicClient* TAllotmentLineManagementMX::GetMasterDataset() { return FFX->Client(); }
bool TAllotmentLineManagementMX::GridOpen() { return FFX->HasClient() && FFX->Client()->Active(); }

bool TAllotmentLineManagementMX::RefreshData(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    FAllotmentNumber = AAllotmentNumber;
    FHotelCustomerNumber = AHotelCustomerNumber;
    FStartDate = AStartDate;
    FEndDate = AEndDate;
    if (qCurrentCount->HasClient())
        qCurrentCount->Client()->Close();
    try {
        if (FFX->HasClient())
            FFX->Client()->Close();
        FFX->SelectForManagement(AAllotmentNumber, AHotelCustomerNumber, AStartDate, AEndDate);
        TBasicClient& rows = *FFX->Client();
        rows.Open();
        const bool result = !rows.IsEmpty();
        if (result && THotelSetupTX::SettingBool(TSetting::hsShowFreeAllotmentsPerHotel, 0)) {
            for (rows.First(); !rows.Eof(); rows.Next()) {
                FFX->SetTotalFreeAllotments(FFX->CalcTotalFreeAllotments());
                rows.Post();
            }
            rows.First();
        }
        return result;
    } catch (...) {
        return false;
    }
}

bool TAllotmentLineManagementMX::ApplyData(bool AInCopyMode)
{
    if (!GridOpen())
        return true;
    TAllotmentLineFX line(nullptr, State());
    TBasicClient& rows = *FFX->Client();
    bool success = true;
    for (rows.First(); !rows.Eof() && success; rows.Next()) {
        const TDateTime day = DateOf(FFX->DateStamp());
        if (FFX->GridModified()) {
            for (int f = 0; f < rows.FieldCount(); ++f) {
                if (!rows.Fields(f)->FieldName().contains(FreePrefix))
                    continue;
                const int type = FFX->ExtractRoomTypeNumber(f);
                const int free = rows.Fields(f)->AsInteger();
                const auto setKey = [&] {
                    line.ClearSQL(true);
                    line.ClearValues(true);
                    line.Properties->SetAllotmentNumber(FAllotmentNumber);
                    line.Properties->SetDateStamp(Day8(day));
                    line.Properties->SetRoomTypeNumber(type);
                };
                setKey();
                line.Open();
                const bool exists = !line.IsEmpty();
                line.Close();
                setKey();
                int initial = free;
                if (exists) {
                    initial = free + GetCurrentCount(FAllotmentNumber, type);
                    line.Edit();
                    line.Properties->SetInitialCount(initial);
                    line.Properties->SetTotalChange(0);
                } else {
                    line.Insert();
                    line.Properties->SetInitialCount(initial);
                    line.Properties->SetTotalChange(0);
                }
                if (initial > 0 || AInCopyMode)
                    success = line.ExecSQL() > 0;
                else if (exists) {
                    setKey();
                    line.Delete();
                    success = line.ExecSQL() > 0;
                } else
                    line.ResetExecSQLMode();
            }
            FFX->SetGridModified(false);
            rows.Post();
        }
        // The notes of the all-hotels grid have no column there: nothing to save.
        if (FHotelCustomerNumber != -1 && rows.FindField(QStringLiteral("HotelDateNote")))
            TAllotmentHotelNoteFX::Save(State(), FAllotmentNumber, FHotelCustomerNumber, day, FFX->HotelDateNote());
    }
    rows.First();
    return success;
}

bool TAllotmentLineManagementMX::EOf() { return !GridOpen() || FFX->Client()->Eof(); }

void TAllotmentLineManagementMX::Next()
{
    if (GridOpen())
        FFX->Client()->Next();
}

int TAllotmentLineManagementMX::NumberOfRecords() { return GridOpen() ? FFX->Client()->RecordCount() : 0; }

void TAllotmentLineManagementMX::AddAvailabilityData(TDateTime ADateStamp, int AVacantRooms, int ATotalFreeAllotments, int ADayColor)
{
    if (!FFX->Find(ADateStamp))
        return;
    FFX->SetVacantRooms(AVacantRooms);
    FFX->SetDayColor(ADayColor);
    FFX->SetTotalFreeAllotments(ATotalFreeAllotments);
    FFX->Client()->Post();
}

int TAllotmentLineManagementMX::ReadOnDay(const QString& APrefix, int ARoomtypeNumber, TDateTime ADate)
{
    if (!GridOpen() || !FFX->Find(ADate))
        return 0;
    const TField* field = FFX->Client()->FindField(APrefix + QString::number(ARoomtypeNumber));
    return field ? field->AsInteger() : 0;
}

int TAllotmentLineManagementMX::GetFreeAllotments(int ARoomtypeNumber, TDateTime ADate)
{
    return ReadOnDay(FreePrefix, ARoomtypeNumber, ADate);
}

int TAllotmentLineManagementMX::GetFreeAllotments(int ARoomtypeNumber)
{
    if (!GridOpen())
        return 0;
    const TField* field = FFX->Client()->FindField(FreePrefix + QString::number(ARoomtypeNumber));
    return field ? field->AsInteger() : 0;
}

int TAllotmentLineManagementMX::GetSoldAllotments(int ARoomtypeNumber, TDateTime ADate)
{
    return ReadOnDay(SoldPrefix, ARoomtypeNumber, ADate);
}

int TAllotmentLineManagementMX::GetCurrentCount(int AAllotmentNumber, int ARoomTypeNumber)
{
    const int hotel = TRoomTypeFX::GetRoomTypeNumberHotelNumber(ARoomTypeNumber);
    if (GridOpen() && !(qCurrentCount->HasClient() && qCurrentCount->Client()->Active()))
        qCurrentCount->OpenAllRoomTypes(AAllotmentNumber, FStartDate, FEndDate, hotel, false);
    if (!qCurrentCount->HasClient() || !qCurrentCount->Client()->Active())
        return 0;
    return qCurrentCount->Find(ARoomTypeNumber, FFX->DateStamp())
               ? qCurrentCount->Client()->FieldByName(QStringLiteral("CurrentCount"))->AsInteger()
               : 0;
}

int TAllotmentLineManagementMX::GetCurrentCountForAllRoomtypes(int AAllotmentNumber, int AHotelCustomerNumber)
{
    int hotel = -1;
    TCustomerFX::GetHotelNumberFromCustomerNumber(AHotelCustomerNumber, hotel);
    if (qCurrentCount->HasClient())
        qCurrentCount->Client()->Close();
    return qCurrentCount->AllotmentCount(AAllotmentNumber, hotel, FStartDate, FEndDate);
}

int TAllotmentLineManagementMX::CalcTotalFreeAllotments() { return FFX->CalcTotalFreeAllotments(); }

void TAllotmentLineManagementMX::ClearAllRoomtypes()
{
    if (!GridOpen())
        return;
    TBasicClient& rows = *FFX->Client();
    for (int f = 0; f < rows.FieldCount(); ++f) {
        if (!rows.Fields(f)->FieldName().contains(QLatin1String("RT")))
            continue;
        rows.Edit();
        rows.Fields(f)->SetAsInteger(0);
        rows.FieldByName(QStringLiteral("Modified"))->SetAsBoolean(true);
        rows.Post();
    }
}

void TAllotmentLineManagementMX::DeleteAllotmentLinesForHotel(int AAllotmentNumber, int AHotelNumber)
{
    TAllotmentLineFX::DeleteAllotmentLinesForHotel(State(), AAllotmentNumber, AHotelNumber);
}

int TAllotmentLineManagementMX::GetFreeAllotmentsForAllRoomTypes(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate,
                                                                 TDateTime AEndDate)
{
    TAllotmentLineManagementMX manager(nullptr, TXState::GetDefaultState());
    manager.FStartDate = AStartDate;
    manager.FEndDate = AEndDate;
    return manager.FFX->GetInitialCountForAllRoomtypes(AAllotmentNumber, AHotelCustomerNumber, AStartDate, AEndDate) -
           manager.GetCurrentCountForAllRoomtypes(AAllotmentNumber, AHotelCustomerNumber);
}
