// TArrangementQuery: the criteria, the selects of a period (and of the firm/day form) and of
// one reservation, the hall keys, and the fill that turns the select's rows into the
// dataset's rows.
#include "Units/lists/ArrangementTable.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/NumberBlocks.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ListSQL.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

using ListSQL::DummyElement;
// The default statuses: below cancelled, tentative left out.
constexpr int TentativeStatus = static_cast<int>(TReservationStatus::rsTentative);
constexpr int CancelledStatus = static_cast<int>(TReservationStatus::rsCancelled);
const int MainReservationResource = static_cast<int>(THallTypeResourceType::htrtMainReservation);
const int GuestAddress = static_cast<int>(TAddressType::atGuest);
const int CompanyAddress = static_cast<int>(TAddressType::atCompany);
const int AgencyAddress = static_cast<int>(TAddressType::atAgency);
const int AgentAddress = static_cast<int>(TAddressType::atAgent);
// Name rules of hotel setting hsNameAtHallPlan: which party the shown name prefers.
constexpr int PersonFirst = 1, CompanyFirst = 2, AgencyFirst = 3, AgentFirst = 4;
const QString MergedNoteBreak = QStringLiteral("\r\n");

// A time criterion as the statements take it: "hh:nn" or nothing.
QString CheckedTime(const QString& ATime)
{
    static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    if (!ATime.isEmpty() && !time.match(ATime).hasMatch())
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(ATime));
    return ATime;
}

// The reservation's conference line in the line's hall.
QString ConferenceLineOfHall(const QString& AAlias)
{
    return QStringLiteral("%1.ConferenceRoomNumber = ArrangementLines.HallNumber AND %1.ReferenceNumber = Reservations.ReferenceNumber").arg(AAlias);
}

// One column of the first address of a type linked to a reservation and guest row; the
// type is tested on the address (ra.AddressType) or on the link (rax.AddressTypeNumber).
QString AddressColumn(const QString& AColumn, const QString& AAs, int AType, bool ATypeOnAddress, const QString& AReservation,
                      const QString& AGuest)
{
    return QStringLiteral("(SELECT TOP 1 ra.%1 FROM ReservationAddress ra WITH (NOLOCK) INNER JOIN ReservationAddressXTab rax WITH (NOLOCK) "
                          "ON rax.AddressNumber = ra.AddressNumber WHERE rax.ReferenceNumber = %2 AND rax.GuestNumber = %3 AND %4 = %5) AS %6,")
        .arg(AColumn, AReservation, AGuest, ATypeOnAddress ? QStringLiteral("ra.AddressType") : QStringLiteral("rax.AddressTypeNumber"))
        .arg(AType)
        .arg(AAs);
}

// The first time of the lines of the same reservation and guest row on the line's date.
QString FirstArrlineTimeColumn()
{
    return QStringLiteral("(SELECT TOP 1 CAST(al.Time AS DATETIME) FROM Arrangementlines al WITH (NOLOCK) "
                          "INNER JOIN ArrangementReservationsXtab arx WITH (NOLOCK) ON arx.ArrangementLineNumber = al.ArrangementLineNumber "
                          "AND arx.ReferenceNumber = Reservations.ReferenceNumber AND arx.GuestNumber = Reservations.GuestNumber "
                          "WHERE al.Date = ArrangementLines.Date ORDER BY al.Date, al.Time) AS FirstArrlineTime,");
}

// The description of the main-course product of the reservation given.
QString ProductDescriptionColumn(const QString& AReservation)
{
    return QStringLiteral("(SELECT TOP 1 P.Description FROM Products P WITH (NOLOCK) "
                          "INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ProductNumber = P.ProductNumber "
                          "AND RCL.ReferenceNumber = %1 AND ISNULL(RCL.ProductNumber, 0) > 0 "
                          "INNER JOIN ConferenceRoomTypes crt WITH (NOLOCK) ON crt.ConferenceRoomTypeNumber = RCL.BookedConferenceRoomTypeNumber "
                          "AND crt.ResourceType = %2 ORDER BY RCL.ScreenLine) AS ProductDescription,")
        .arg(AReservation)
        .arg(MainReservationResource);
}

// The conference line's number in the line's hall (-1 for a line without hall).
QString ConferenceLineNumberColumn()
{
    return QStringLiteral("CASE WHEN ISNULL(ArrangementLines.HallNumber, 0) > 0 THEN (SELECT TOP 1 RCL.ReservationConfLineNumber "
                          "FROM ReservationConferenceLine RCL WITH (NOLOCK) WHERE %1) ELSE -1 END AS ResConfLineNumber")
        .arg(ConferenceLineOfHall(QStringLiteral("RCL")));
}

// The conference line's number and table set-up note in the line's hall (-1 and none for a
// line without hall).
void AddConferenceLineColumns(TStringList& ASQL)
{
    ASQL.Add(ConferenceLineNumberColumn() + QLatin1Char(','));
    ASQL.Add(QStringLiteral("(SELECT TOP 1 RCL.TableSetupNote FROM ReservationConferenceLine RCL WITH (NOLOCK) WHERE %1) AS TableSetupNote,")
                 .arg(ConferenceLineOfHall(QStringLiteral("RCL"))));
}

// The period select's columns that its hall overview's column set reads too, each under the
// name the fill reads it by, so that both selects name and compute them alike.
const QString QueryTag = QStringLiteral("/*TArrangementQuery.CreateQuery*/");
const QString StatusColumn = QStringLiteral("Reservations.Status");
const QString LineNumberColumn = QStringLiteral("ArrangementLines.ArrangementLineNumber");
const QString DateColumn = QStringLiteral("ArrangementLines.[Date] AS Date1");
const QString TimeColumn = QStringLiteral("ArrangementLines.[Time] AS time1");
const QString DepartureTimeColumn = QStringLiteral("ArrangementLines.DepartureTime");
const QString PiecesColumn = QStringLiteral("ArrangementLines.Pieces");
const QString WareTextColumn = QStringLiteral("ArrangementLines.WareText as WareText");
const QString WareGroupColumn = QStringLiteral("WAREGROUPS.WareGroupNumber");
const QString RealWareNameColumn = QStringLiteral("Ware.WareName AS RealWareName");
const QString RowGuestColumn = QStringLiteral("ArrangementReservationsXtab.GuestNumber");

// The reservation's main course when its reservation is a sub-reservation.
const QString MainCourseReference = QStringLiteral(
    "CASE WHEN ISNULL(resresx1.FK_ReferenceNumber, 0) > 0 THEN resresx1.FK_ReferenceNumber ELSE ArrangementReservationsXtab.ReferenceNumber END");

// The department, staff-hall and main-course joins that both selects share.
void AddDepartmentJoins(TStringList& ASQL)
{
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_ExDepartment"));
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN ArrangementLineDepartmentXTab ad WITH (NOLOCK) ON ad.FK_ArrangementLineNumber = ArrangementLines.ArrangementLineNumber"));
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN Departments d WITH (NOLOCK) ON d.PK_Department = ad.FK_DepartmentNumber"));
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms cr WITH (NOLOCK) ON ArrangementLines.FK_HallNumber = cr.ConferenceRoomNumber"));
}

void AddMainCourseJoin(TStringList& ASQL)
{
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN ReservationReservationXtab resresx1 WITH (NOLOCK) ON resresx1.FK_ReferenceNumberSub = ReservationMain.ReferenceNumber"));
}

// The ordinals of the reservation kinds, each followed by a comma.
QString TypeOrdinals(TReservationTypeSet ATypes)
{
    QString result;
    for (int i = static_cast<int>(TReservationType::rtSingle); i <= static_cast<int>(TReservationType::rtOther2); ++i)
        if (ATypes.Contains(static_cast<TReservationType>(i)))
            result += QString::number(i) + QLatin1Char(',');
    return result;
}

// An integer of a text column; 0 when it holds no number.
int IntegerOf(const TField* AField)
{
    bool ok = false;
    const int value = AField ? AField->AsString().trimmed().toInt(&ok) : 0;
    return ok ? value : 0;
}

}   // namespace

// The criteria lists and times as the statements take them, checked before any statement
// of the run is built.
struct TArrangementQuery::TChecked {
    QString Departments, Hotels, Halls, WareGroups, Wares, WareTypes, Statuses, Priorities, Users, Series;
    QString FromTime, ToTime, DayStarts;
};

namespace {

// A column of the select and the row's field it fills; From is null where the run's select
// has no such column.
struct TCopy {
    const TField* From = nullptr;
    TField* To = nullptr;
};

// A text column into a text field as SetAsString(AsString()) writes it (a null column as an
// empty text), the stored text taken as it is where both keep texts.
void CopyText(const TCopy& ACopy)
{
    const TFieldData& value = ACopy.From->Data();
    if (ACopy.From->StorageKind() == TStorageKind::skString && ACopy.To->StorageKind() == TStorageKind::skString)
        ACopy.To->SetData(std::holds_alternative<QString>(value) ? value : TFieldData(QString()));
    else
        ACopy.To->SetAsString(ACopy.From->AsString());
}

void CopyInteger(const TCopy& ACopy)
{
    ACopy.To->SetAsInteger(ACopy.From->AsInteger());
}

}   // namespace

// The select's columns and the row's fields that the fill reads and writes, found once per run
// when its first row is written: which columns the select has follows from the run's form, so
// each is looked for only where the form reads it.
struct TArrangementQuery::TFillFields {
    // The columns that the hall overview's column set writes too.
    const TField* Line = nullptr;
    TField* LineOut = nullptr;
    TField* Note = nullptr;
    TCopy Reference, Pieces, WareText, WareGroup, ConfLine;
    std::vector<TCopy> LineTexts;
    // The rest of a new row; Values keep their stored value (TField::Assign).
    TCopy TableSetupNote, FirstTime, GuestNumber, WareGroupText, Order, HallNumber, StaffHall;
    std::vector<TCopy> Values, Texts;
    const TField* Date1 = nullptr;
    const TField* Time1 = nullptr;
    TField* Day = nullptr;
    TField* TimeRef = nullptr;
    std::array<TField*, 3> Pages{};
    // The shown name.
    const TField *First = nullptr, *Last = nullptr, *Hall = nullptr, *Company = nullptr, *Agency = nullptr, *Agent = nullptr;
    const TField *CompanyAttention = nullptr, *AgencyAttention = nullptr, *AgentAttention = nullptr;
    TField *Shown = nullptr, *ShownAttention = nullptr, *ShownReference = nullptr;
    // The prices.
    const TField *Price = nullptr, *TotalPrice = nullptr;
    TField *Packet = nullptr, *PriceOut = nullptr, *TotalOut = nullptr, *ManualPrice = nullptr, *ManualTotal = nullptr;
    // A merged main-course line.
    const TField *Pax = nullptr, *Description = nullptr;
    // The day's name of each date text the run writes: one FormatDateTime per date.
    QHash<QString, QString> DayNames;
};

TArrangementQuery::TArrangementQuery() = default;

TArrangementQuery::~TArrangementQuery() = default;

void TArrangementQuery::SetWareGroupStr(const QString& Value)
{
    FWareGroupStr = ListSQL::DummyEnded(Value);
}

void TArrangementQuery::SetWareStr(const QString& Value)
{
    FWareStr = ListSQL::DummyEnded(Value);
}

void TArrangementQuery::SetToTime(const QString& Value)
{
    FToTime = Value == QLatin1String("00:00") ? QStringLiteral("23:59") : Value;
}

TArrangementQuery::TChecked TArrangementQuery::Checked() const
{
    const auto list = [](const QString& ACSV) { return TIntegerList::Parse(ACSV).CSV(); };
    TChecked c;
    c.Departments = list(DepartmentList);
    c.Hotels = list(FHotelNumbers);
    c.Halls = list(FHallNumbers);
    c.WareGroups = list(FWareGroupStr);
    c.Wares = list(FWareStr);
    c.WareTypes = list(WareTypes);
    c.Statuses = list(IncludeReservationStatusCSV);
    c.Priorities = list(Priority);
    c.Users = list(UserIdNumberCSV);
    c.Series = list(SpecialSeriesOfReferenceNumbers);
    c.FromTime = CheckedTime(FFromTime);
    c.ToTime = CheckedTime(FToTime);
    c.DayStarts = CheckedTime(ArrDayStarts);
    return c;
}

QString TArrangementQuery::HallNumbers() const
{
    const TIntegerList halls = TIntegerList::Parse(FHallNumbers);
    QString keys = DummyElement + QLatin1Char(',');
    if (!halls.IsEmpty()) {
        TExtSQLQuery query;
        query.SQL().Add(QStringLiteral("/*TArrangementQuery.GetHallNumbers*/SELECT ConferenceRoomNumber FROM ConferenceRooms WITH (NOLOCK)"));
        query.SQL().Add(QStringLiteral("WHERE Number IN (%1) AND IsNull(IsTable,0) <> 1").arg(halls.CSV()));
        query.Open();
        for (; !query.Eof(); query.Next())
            keys += query.FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsString() + QLatin1Char(',');
        query.TDataSet::Close();
    }
    keys.chop(1);
    return keys;
}

// --- the runs

// Each run checks its criteria first, so that a list or time that would change a statement
// raises before the dataset is touched or anything runs.
void TArrangementQuery::DoIt(bool AFirmDayReport)
{
    Checked();
    Prepare();
    BuildExtraCriteria();
    CreateQuery(AFirmDayReport);
    OpenQuery();
    Fill();
}

void TArrangementQuery::DoItRef(int AReferenceNumber, int AGuestNumber)
{
    FUsedReferenceNumber = AReferenceNumber;
    Checked();
    Prepare();
    BuildExtraCriteria();
    CreateQueryRef(AReferenceNumber, AGuestNumber);
    OpenQuery();
    Fill();
}

void TArrangementQuery::DoItRefAndDate(int AReferenceNumber, int AGuestNumber, TDateTime ADate)
{
    FUsedReferenceNumber = AReferenceNumber;
    FSpecificDateMode = true;
    FSpecificDate = ADate;
    DoItRef(AReferenceNumber, AGuestNumber);
}

void TArrangementQuery::Open()
{
    if (FQuery)
        FQuery->TDataSet::Open();
}

void TArrangementQuery::Close()
{
    if (FQuery)
        FQuery->TDataSet::Close();
}

void TArrangementQuery::AddSQL(const QString& ASQLLine)
{
    if (FQuery)
        FQuery->SQL().Add(ASQLLine);
}

void TArrangementQuery::SQLClear()
{
    if (!FQuery)
        return;
    if (FQuery->Active())
        FQuery->TDataSet::Close();
    FQuery->SQL().Clear();
}

// Step 1: the columns on the first run; later runs empty the rows.
void TArrangementQuery::Prepare()
{
    if (FieldDefs().Count() == 0) {
        ReportFieldDefs::AddArrangementFieldDefs(FieldDefs());
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    }
    FLinesWritten.clear();
}

// Step 2: the departments, ware groups and wares, kinds, hotels and manual lines that the
// firm/day form and the reservation select add.
void TArrangementQuery::BuildExtraCriteria()
{
    const TChecked c = Checked();
    QString extra;
    if (c.Departments.isEmpty())
        extra = QStringLiteral("1=1");
    else if (IncludeLinesWithOutDepartment)
        extra = QStringLiteral("ISNULL(d.PK_Department, -1) IN (-1, %1)").arg(c.Departments);
    else
        extra = QStringLiteral("d.PK_Department IN (%1)").arg(c.Departments);
    const QString& groups = c.WareGroups;
    const QString& wares = c.Wares;
    if (ReportType == TSubReportType::artFirm_Day) {
        extra += QStringLiteral("\nAND IsNull(WAREGROUPS.WareGroupNumber, -1) IN (%1)").arg(groups);
        extra += QStringLiteral("\nAND IsNull(ArrangementLines.WareNumber, -2) NOT IN (%1)").arg(wares);
    } else {
        extra += QStringLiteral("\nAND WAREGROUPS.WareGroupNumber IN (%1)").arg(groups);
        extra += QStringLiteral("\nAND ArrangementLines.WareNumber NOT IN (%1)").arg(wares);
    }
    extra += QStringLiteral("\nAND RESERVATIONMAIN.ReservationType IN (%1-1)").arg(TypeOrdinals(ReservationTypes));
    if (!c.Hotels.isEmpty())
        extra += QStringLiteral("\nAND (ReservationMain.HotelNumber IN (%1)) ").arg(c.Hotels);
    if (OnlyManualLines)
        extra += QStringLiteral("\n AND ArrangementRoomXtab.PacketItemNumber IS NULL");
    FSQLExtraCriteria = extra;
}

bool TArrangementQuery::ReadsHallOverviewColumns() const
{
    return HallOverviewColumnsOnly && !SortByMainCourseRef && !IncludeNameListRes && !ShowAdultsFromConf;
}

// Step 3: the period select, or the firm/day form's; the hall overview's column set takes the
// same FROM and WHERE.
void TArrangementQuery::CreateQuery(bool AFirmDayReport)
{
    const TChecked c = Checked();
    const QString reference =
        SortByMainCourseRef && !IncludeNameListRes ? MainCourseReference : QStringLiteral("ArrangementReservationsXtab.ReferenceNumber");
    FLineColumnsOnly = ReadsHallOverviewColumns();
    FQuery = std::make_unique<TExtSQLQuery>();
    TStringList& sql = FQuery->SQL();
    if (FLineColumnsOnly)
        AddHallOverviewColumns(sql, reference);
    else
        AddPeriodColumns(sql, c, reference);
    AddPeriodFromAndWhere(sql, c, AFirmDayReport);
}

// Every column of a line's row, for every other caller.
void TArrangementQuery::AddPeriodColumns(TStringList& sql, const TChecked& c, const QString& reference) const
{
    const bool mainCourse = SortByMainCourseRef;
    const QString nameGuest = IncludeNameListRes ? QStringLiteral("ArrangementReservationsXtab.GuestNumber") : QStringLiteral("0");
    const QString rowGuest = RowGuestColumn;
    const QString xtabReference = QStringLiteral("ArrangementReservationsXtab.ReferenceNumber");
    const QString guestPieces = QStringLiteral("DBO.GetArrPax(ArrangementLines.ArrangementLineNumber, ArrangementReservationsXtab.ReferenceNumber, "
                                               "ArrangementReservationsXtab.GuestNumber, 0)");
    sql.Add(QueryTag +
            QStringLiteral("SELECT DISTINCT %1, %2, %3, ArrangementLines.PacketItemNumber, ").arg(StatusColumn, LineNumberColumn, DateColumn));
    sql.Add(QStringLiteral("%1, %2, ArrangementLines.Price, Reservations.AltResNo,").arg(TimeColumn, DepartureTimeColumn));
    AddConferenceLineColumns(sql);
    if (IncludeNameListRes) {
        sql.Add(QStringLiteral("CASE WHEN ArrangementReservationsXtab.GuestNumber = 0 THEN ArrangementLines.Pieces ELSE %1 END AS Pieces,").arg(guestPieces));
        sql.Add(QStringLiteral("CASE WHEN ArrangementReservationsXtab.GuestNumber = 0 THEN ArrangementLines.TotalPrice ELSE %1 * ArrangementLines.Price END "
                               "AS TotalPrice,")
                    .arg(guestPieces));
    } else {
        sql.Add(QStringLiteral("  %1, ArrangementLines.TotalPrice,").arg(PiecesColumn));
    }
    sql.Add(WareTextColumn + QStringLiteral(", Departments.Name AS ExDepartment, ArrangementLines.PlaceText AS PlaceText,"));
    sql.Add(QStringLiteral("ArrangementLines.WareNumber, ISNULL(ArrangementLines.HallNumber, 0) AS HallNumber, Ware.PluNumber,"));
    sql.Add(QStringLiteral("Ware.SortNumber AS WareSortNumber, WAREGROUPS.SortNumber AS WgrpSortNumber, %1, WAREGROUPS.Text AS WareGroupText,")
                .arg(WareGroupColumn));
    sql.Add(QStringLiteral("%1, %2,").arg(RealWareNameColumn, RowGuestColumn));
    if (mainCourse)
        sql.Add(ProductDescriptionColumn(QStringLiteral("ReservationConferenceLine.ReferenceNumber")));
    sql.Add(reference + QStringLiteral(" AS ReferenceNumber,"));
    sql.Add(AddressColumn(QStringLiteral("FirstName"), QStringLiteral("FirstName"), GuestAddress, true, reference, nameGuest));
    sql.Add(AddressColumn(QStringLiteral("LastName"), QStringLiteral("LastName"), GuestAddress, false, reference, nameGuest));
    sql.Add(AddressColumn(QStringLiteral("Phone"), QStringLiteral("Phone"), GuestAddress, false, xtabReference, nameGuest));
    sql.Add(AddressColumn(QStringLiteral("LastName"), QStringLiteral("CompanyName"), CompanyAddress, false, xtabReference, nameGuest));
    sql.Add(AddressColumn(QStringLiteral("AttentionName"), QStringLiteral("CompanyAttention"), CompanyAddress, false, reference, rowGuest));
    sql.Add(AddressColumn(QStringLiteral("AttentionName"), QStringLiteral("AgencyAttention"), AgencyAddress, false, reference, rowGuest));
    sql.Add(AddressColumn(QStringLiteral("AttentionName"), QStringLiteral("AgentAttention"), AgentAddress, false, reference, rowGuest));
    sql.Add(AddressColumn(QStringLiteral("LastName"), QStringLiteral("AgencyName"), AgencyAddress, false, xtabReference, nameGuest));
    sql.Add(AddressColumn(QStringLiteral("LastName"), QStringLiteral("AgentName"), AgentAddress, false, xtabReference, nameGuest));
    sql.Add(AddressColumn(QStringLiteral("Address1"), QStringLiteral("GuestAddress1"), GuestAddress, true, xtabReference, nameGuest));
    if (!c.DayStarts.isEmpty())
        sql.Add(QStringLiteral(" CASE WHEN Time < '%1' THEN CONVERT(DATETIME, Time, 108) + CONVERT(DATETIME,'23:59')  ELSE CONVERT(DATETIME, Time,108) END AS OrderCol,")
                    .arg(c.DayStarts));
    sql.Add(QStringLiteral("WareGroups.Text AS WareGroupText"));
    sql.Add(QStringLiteral(", Reservations.ArrivalDate, Reservations.DepartureDate"));
    sql.Add(QStringLiteral(", ISNULL(ConferenceRooms.Number, 0) AS Number"));
    sql.Add(QStringLiteral(", ISNULL(ConferenceRooms.Name, '') AS HallName"));
    sql.Add(QStringLiteral(", ISNULL(ConferenceRoomTypes.Type, '') AS HallType,"));
    sql.Add(QStringLiteral("CASE WHEN ISNULL(ArrangementLines.HallNumber, 0) > 0 THEN (SELECT TOP 1 ISNULL(RCL.Adults, 0) + ISNULL(RCL.Children1, 0) + "
                           "ISNULL(RCL.Children2, 0) FROM ReservationConferenceLine RCL WITH (NOLOCK) WHERE %1) "
                           "ELSE Reservations.Adults + Reservations.Children1 + Reservations.Children2 END AS Pax,")
                .arg(ConferenceLineOfHall(QStringLiteral("RCL"))));
    sql.Add(QStringLiteral("(SELECT TOP 1 CONFERENCEROOMTABLES.Text FROM CONFERENCEROOMTABLES WITH (NOLOCK) WHERE CONFERENCEROOMTABLES.ConferenceRoomTableNumber = "
                           "(SELECT TOP 1 ReservationConferenceLine.ConferenceRoomSetupNumber FROM ReservationConferenceLine WITH (NOLOCK) WHERE %1 "
                           "AND ReservationConferenceLine.ArrivalDate = ArrangementLines.Date)) AS TableSetup,")
                .arg(ConferenceLineOfHall(QStringLiteral("ReservationConferenceLine"))));
    if (ShowAdultsFromConf)
        sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.Adults AS AdultsConf, RESERVATIONCONFERENCELINE.Children1 AS Children1Conf, "
                               "RESERVATIONCONFERENCELINE.Children2 AS Children2Conf,"));
    sql.Add(QStringLiteral("ConferenceRooms.Number, ArrangementLines.Priority, cr.Number AS StaffHall, cr.Name AS StaffHallName, Personel.UserIdCode,"));
    sql.Add(FirstArrlineTimeColumn());
    QString arrName = AddressColumn(QStringLiteral("LastName"), QStringLiteral("ArrName"), GuestAddress, true,
                                    QStringLiteral("Reservations.ReferenceNumber"), QStringLiteral("0"));
    arrName.chop(1);
    sql.Add(arrName);
}

// The hall overview's column set: of a line's row only what the overview prints and finds
// its lines by, and every column its row can differ in from another row of the same line
// (the link's reservation and guest row, the row's status, the reservation's hall line), so
// that the DISTINCT keeps a row for each row the full select keeps, in the same order.
void TArrangementQuery::AddHallOverviewColumns(TStringList& sql, const QString& reference) const
{
    sql.Add(QueryTag + QStringLiteral("SELECT DISTINCT %1, %2, %3, %4, %5,")
                           .arg(StatusColumn, LineNumberColumn, DateColumn, TimeColumn, DepartureTimeColumn));
    sql.Add(ConferenceLineNumberColumn() + QLatin1Char(','));
    sql.Add(QStringLiteral("%1, %2, %3,").arg(PiecesColumn, WareTextColumn, WareGroupColumn));
    if (WareTextFromWare)
        sql.Add(RealWareNameColumn + QLatin1Char(','));
    sql.Add(QStringLiteral("%1, %2 AS ReferenceNumber").arg(RowGuestColumn, reference));
}

// The period select's FROM, WHERE and ORDER BY.
void TArrangementQuery::AddPeriodFromAndWhere(TStringList& sql, const TChecked& c, bool AFirmDayReport) const
{
    const bool mainCourse = SortByMainCourseRef;
    const QString statusCondition = c.Statuses.isEmpty() ? QStringLiteral("AND ((Reservations.Status < 7) AND (Reservations.Status <> 4))")
                                                         : QStringLiteral("AND (Reservations.Status IN (%1))").arg(c.Statuses);
    sql.Add(QStringLiteral("FROM ArrangementReservationsXtab  WITH (NOLOCK)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ArrangementLines  WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber"));
    if (!c.Priorities.isEmpty())
        sql.Add(QStringLiteral("  AND ((ISNULL(ArrangementLines.Priority, 0) = 0) OR (ArrangementLines.Priority NOT IN (%1)))").arg(c.Priorities));
    if (!c.Halls.isEmpty()) {
        const QString keys = HallNumbers();
        if (THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement))
            sql.Add(QStringLiteral("  AND (ArrangementLines.HallNumber IN (%1) OR ArrangementLines.FK_HallNumber IN (%1))").arg(keys));
        else
            sql.Add(QStringLiteral("  AND ArrangementLines.HallNumber IN (%1)").arg(keys));
    }
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations WITH (NOLOCK) on Reservations.Referencenumber = ArrangementReservationsXtab.Referencenumber "
                           "and Reservations.GuestNumber = ArrangementReservationsXtab.GuestNumber ")
            + statusCondition);
    sql.Add(QStringLiteral("LEFT OUTER JOIN Ware WITH (NOLOCK) ON ArrangementLines.WareNumber = Ware.WareNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WAREGROUPS WITH (NOLOCK) ON dbo.Ware.WareGroupNumber = dbo.WAREGROUPS.WareGroupNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMain.Referencenumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms WITH (NOLOCK) ON ArrangementLines.HallNumber = ConferenceRooms.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = ConferenceRooms.ConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONCONFERENCELINE WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.ReferenceNumber = Reservations.ReferenceNumber"));
    AddDepartmentJoins(sql);
    sql.Add(QStringLiteral("LEFT OUTER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = ReservationMain.StaffID"));
    if (mainCourse)
        AddMainCourseJoin(sql);

    sql.Add(QStringLiteral("WHERE ArrangementLines.ArrangementLineNumber IN"));
    sql.Add(QStringLiteral("  ("));
    AddLineNumbers(sql, c, AFirmDayReport);
    sql.Add(QStringLiteral(") "));
    if (!AFirmDayReport && !c.Departments.isEmpty()) {
        if (IncludeLinesWithOutDepartment)
            sql.Add(QStringLiteral("AND ISNULL(d.PK_Department, -1) IN (-1,%1)").arg(c.Departments));
        else
            sql.Add(QStringLiteral("AND d.PK_Department IN (%1)").arg(c.Departments));
    }
    if (!c.Users.isEmpty())
        sql.Add(QStringLiteral("  AND ISNULL(Personel.UserIdNumber, -1) IN (-1, %1)").arg(c.Users));
    if (mainCourse && THotelSetupTX::SettingBool(TSetting::hsMainCourceResNotInclMIS_OrderBook)) {
        sql.Add(QStringLiteral("AND ((resresx1.FK_ReferenceNumber <> resresx1.FK_ReferenceNumberSub) OR resresx1.FK_ReferenceNumber IS NULL)"));
        if (ReferenceNumber > 0)
            sql.Add(QStringLiteral("AND (ArrangementReservationsXtab.ReferenceNumber = %1 OR resresx1.FK_ReferenceNumber = %1)").arg(ReferenceNumber));
    } else if (ReferenceNumber > 0) {
        sql.Add(QStringLiteral("AND ArrangementReservationsXtab.ReferenceNumber = %1").arg(ReferenceNumber));
        if (GuestNumber != -1)
            sql.Add(QStringLiteral("AND ArrangementReservationsXtab.GuestNumber = %1").arg(GuestNumber));
    }
    if (IncludeNameListRes)
        sql.Add(QStringLiteral("ORDER BY ArrangementReservationsXtab.ReferenceNumber, ArrangementReservationsXtab.GuestNumber DESC"));
    else
        sql.Add(QStringLiteral("ORDER BY ArrangementLines.ArrangementLineNumber"));
}

// Step 3a: the numbers of the lines that the period (or the firm/day form) reports.
void TArrangementQuery::AddLineNumbers(TStringList& sql, const TChecked& c, bool AFirmDayReport) const
{
    const QString from = ReservationSQL::Date8(FFromDate), to = ReservationSQL::Date8(FToDate);
    sql.Add(QStringLiteral("    SELECT DISTINCT ArrangementLines.ArrangementLineNumber"));
    sql.Add(QStringLiteral("    FROM RESERVATIONS WITH (NOLOCK)"));
    sql.Add(QStringLiteral("    INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber "
                           "AND RESERVATIONS.GuestNumber = ArrangementReservationsXtab.GuestNumber"));
    sql.Add(QStringLiteral("    INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber"));
    if (!AFirmDayReport)
        sql.Add(QStringLiteral("      AND ((ArrangementLines.Date >= '%1') AND (ArrangementLines.Date <= '%2')) ").arg(from, to));
    // By the line, not by the link row: a line of a reservation with a hall line keeps the
    // rows of its other reservations too.
    if (OnlyHallReservations)
        sql.Add(QStringLiteral("      AND ArrangementLines.ArrangementLineNumber IN (SELECT hx.ArrangementLineNumber FROM ArrangementReservationsXtab hx WITH (NOLOCK) "
                               "WHERE hx.ReferenceNumber IN (SELECT hl.ReferenceNumber FROM ReservationConferenceLine hl WITH (NOLOCK)))"));
    if (!AFirmDayReport) {
        if (!c.Departments.isEmpty()) {
            const QString join = IncludeLinesWithOutDepartment ? QStringLiteral("LEFT OUTER JOIN") : QStringLiteral("INNER JOIN");
            sql.Add(QStringLiteral("    %1 ArrangementLineDepartmentXTab ad WITH (NOLOCK) ON ad.FK_ArrangementLineNumber = ArrangementLines.ArrangementLineNumber")
                        .arg(join));
            sql.Add(QStringLiteral("    %1 Departments d WITH (NOLOCK) ON d.PK_Department = ad.FK_DepartmentNumber").arg(join));
        }
    }
    sql.Add(QStringLiteral("    INNER JOIN RESERVATIONMAIN WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = RESERVATIONMAIN.REFERENCENUMBER"));
    if (!AFirmDayReport) {
        if (!c.Hotels.isEmpty())
            sql.Add(QStringLiteral("      AND ReservationMain.HotelNumber IN (%1)").arg(c.Hotels));
        sql.Add(QStringLiteral("      AND (RESERVATIONMAIN.ReservationType IN (%1-1))").arg(TypeOrdinals(ReservationTypes)));
    }
    sql.Add(QStringLiteral("    LEFT OUTER JOIN Ware  WITH (NOLOCK) ON ArrangementLines.WareNumber = Ware.WareNumber"));
    if (!c.WareTypes.isEmpty())
        sql.Add(QStringLiteral("      AND Ware.Type IN (%1)").arg(c.WareTypes));
    sql.Add(QStringLiteral("    LEFT OUTER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    sql.Add(QStringLiteral("    LEFT OUTER JOIN CONFERENCEROOMS  WITH (NOLOCK) ON ArrangementLines.HallNumber = CONFERENCEROOMS.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("    LEFT OUTER JOIN ArrangementRoomXtab  WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = ArrangementRoomXtab.ArrangementLineNumber"));
    sql.Add(QStringLiteral("WHERE 1=1"));
    const QString timeSpan = QStringLiteral("AND Arrangementlines.Time <= '%1' AND Arrangementlines.Time >= '%2'").arg(c.ToTime, c.FromTime);
    const bool times = !c.FromTime.isEmpty() && !c.ToTime.isEmpty();
    if (LimitBetweenDays) {
        if (AFirmDayReport) {
            sql.Add(QStringLiteral("AND ArrangementLines.Date >= '%1'").arg(from));
            sql.Add(QStringLiteral("AND ArrangementLines.Date <= '%1'").arg(to));
        }
        if (times)
            sql.Add(timeSpan);
    }
    if (AFirmDayReport) {
        sql.Add(QStringLiteral("AND (ArrangementReservationsXtab.ReferenceNumber IN "));
        if (!c.Series.isEmpty()) {
            sql.Add(QStringLiteral("( %1 )) ").arg(c.Series));
        } else {
            sql.Add(QStringLiteral("  (SELECT DISTINCT reservations.referencenumber "));
            sql.Add(QStringLiteral("  FROM reservations  WITH (NOLOCK)"));
            sql.Add(QStringLiteral("  INNER JOIN arrangementreservationsxtab WITH (NOLOCK) ON reservations.referencenumber = arrangementreservationsxtab.referencenumber "
                                   "AND reservations.guestnumber = arrangementreservationsxtab.guestnumber"));
            sql.Add(QStringLiteral("  INNER JOIN arrangementlines WITH (NOLOCK) ON arrangementreservationsxtab.arrangementlinenumber = arrangementlines.arrangementlinenumber"));
            sql.Add(QStringLiteral("  INNER JOIN reservationmain WITH (NOLOCK) ON reservations.referencenumber = reservationmain.referencenumber"));
            sql.Add(QStringLiteral("  WHERE Reservations.GuestNumber = 0 "));
            sql.Add(QStringLiteral("  AND ((ArrivalDate <= '%1') AND (DepartureDate >= '%2')))) ").arg(to, from));
            sql.Add(c.Statuses.isEmpty() ? QStringLiteral("AND ((Reservations.Status < 7) AND (Reservations.Status <> 4))")
                                         : QStringLiteral("AND (Reservations.Status IN (%1))").arg(c.Statuses));
        }
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber > 0"));
        sql.Add(QStringLiteral("AND ") + FSQLExtraCriteria);
    } else {
        sql.Add(QStringLiteral("AND (1=1"));
        if (!c.WareGroups.isEmpty())
            sql.Add(QStringLiteral("AND WareGroups.WareGroupNumber IN (%1)").arg(c.WareGroups));
        if (!c.Wares.isEmpty())
            sql.Add(QStringLiteral("AND ArrangementLines.WareNumber NOT IN (%1)").arg(c.Wares));
        if (OnlyManualLines)
            sql.Add(QStringLiteral("AND ArrangementRoomXtab.PacketItemNumber IS NULL"));
        sql.Add(QStringLiteral(") "));
        sql.Add(QStringLiteral("OR"));
        sql.Add(QStringLiteral("(ISNULL(Arrangementlines.WareNumber, 0) = 0"));
        if (OnlyManualLines)
            sql.Add(QStringLiteral("AND ArrangementRoomXtab.PacketItemNumber IS NULL"));
        sql.Add(QStringLiteral(")"));
    }
}

// Step 3b: the lines of one reservation (with its sub-reservations under the main course).
void TArrangementQuery::CreateQueryRef(int AReferenceNumber, int AGuestNumber)
{
    const TChecked c = Checked();
    const bool mainCourse = SortByMainCourseRef;
    FLineColumnsOnly = false;
    FQuery = std::make_unique<TExtSQLQuery>();
    TStringList& sql = FQuery->SQL();
    sql.Add(QStringLiteral("/*TArrangementQuery.CreateQueryRef*/SELECT DISTINCT Reservations.Status, ArrangementLines.ArrangementLineNumber, "
                           "ArrangementLines.[Date] AS Date1, ArrangementLines.PacketItemNumber,"));
    sql.Add(QStringLiteral("ArrangementLines.[Time] AS time1, ArrangementLines.DepartureTime, ArrangementLines.Price, ArrangementLines.TotalPrice, "
                           "ArrangementLines.Pieces,"));
    sql.Add(QStringLiteral("ArrangementLines.WareText, Departments.Name AS ExDepartment, ArrangementLines.PlaceText, Reservations.AltResNo,"));
    sql.Add(QStringLiteral("ArrangementLines.WareNumber,  ArrangementLines.HallNumber, Ware.PluNumber,"));
    sql.Add(QStringLiteral("Ware.SortNumber AS WareSortNumber, WAREGROUPS.SortNumber AS WgrpSortNumber, WAREGROUPS.WareGroupNumber, WAREGROUPS.Text AS WareGroupText,"));
    if (!c.DayStarts.isEmpty())
        sql.Add(QStringLiteral(" CASE WHEN Time < '%1' THEN CONVERT(DATETIME, Time, 108) + CONVERT(DATETIME,'23:59')  ELSE CONVERT(DATETIME, Time,108) END AS OrderCol,")
                    .arg(c.DayStarts));
    sql.Add(QStringLiteral("Ware.WareName AS RealWareName,"));
    sql.Add(QStringLiteral("ConferenceRooms.Number, ArrangementLines.Priority, cr.Number AS StaffHall, '' AS StaffHallName, '' AS UserIdCode,"));
    AddConferenceLineColumns(sql);
    if (mainCourse) {
        sql.Add(MainCourseReference + QStringLiteral(" AS ReferenceNumber,"));
        sql.Add(ProductDescriptionColumn(QStringLiteral("ArrangementReservationsXtab.ReferenceNumber")));
    } else {
        sql.Add(QStringLiteral("ArrangementReservationsXtab.ReferenceNumber,"));
    }
    QString firstTime = FirstArrlineTimeColumn();
    firstTime.chop(1);
    sql.Add(firstTime);
    sql.Add(QStringLiteral("FROM ArrangementReservationsXtab WITH (NOLOCK)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = dbo.ArrangementLines.ArrangementLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations WITH (NOLOCK) ON Reservations.Referencenumber = ArrangementReservationsXtab.Referencenumber "
                           "and Reservations.GuestNumber = ArrangementReservationsXtab.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Ware WITH (NOLOCK) ON dbo.ArrangementLines.WareNumber = dbo.Ware.WareNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WAREGROUPS WITH (NOLOCK) ON dbo.Ware.WareGroupNumber = dbo.WAREGROUPS.WareGroupNumber "));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms WITH (NOLOCK) ON ArrangementLines.HallNumber = ConferenceRooms.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMain.Referencenumber "));
    AddDepartmentJoins(sql);
    if (mainCourse)
        AddMainCourseJoin(sql);
    if (mainCourse) {
        sql.Add(QStringLiteral("WHERE 1=1"));
    } else {
        sql.Add(QStringLiteral("WHERE Reservations.ReferenceNumber = %1").arg(AReferenceNumber));
        if (AGuestNumber > 0)
            sql.Add(QStringLiteral("AND Reservations.GuestNumber = %1").arg(AGuestNumber));
    }
    const bool times = !c.FromTime.isEmpty() && !c.ToTime.isEmpty();
    const QString timeSpan = QStringLiteral("AND Arrangementlines.Time <= '%1' AND Arrangementlines.Time >= '%2'").arg(c.ToTime, c.FromTime);
    const bool specificDate = FSpecificDateMode && double(FSpecificDate) > 0;
    if (LimitBetweenDays && !specificDate) {
        if (times)
            sql.Add(timeSpan);
        sql.Add(QStringLiteral(" AND ((ArrangementLines.Date >= :perFromDate) and (ArrangementLines.date <= :perToDate)) "));
    }
    if (specificDate) {
        if (times)
            sql.Add(timeSpan);
        sql.Add(QStringLiteral("AND ArrangementLines.Date = :aDate"));
    }
    if (!c.Priorities.isEmpty())
        sql.Add(QStringLiteral("AND ISNULL(ArrangementLines.Priority, 0) NOT IN (%1)").arg(c.Priorities));
    sql.Add(QStringLiteral("AND ") + FSQLExtraCriteria);
    if (mainCourse) {
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber IN ("));
        sql.Add(QStringLiteral("  SELECT FK_ReferenceNumberSub FROM ReservationReservationXtab WITH (NOLOCK) WHERE FK_ReferenceNumber = %1").arg(AReferenceNumber));
        sql.Add(QStringLiteral("  UNION"));
        sql.Add(QStringLiteral("  SELECT ReferenceNumber FROM ReservationMain WITH (NOLOCK) WHERE ReferenceNumber = %1").arg(AReferenceNumber));
        sql.Add(QStringLiteral(")"));
    }
    sql.Add(QStringLiteral("ORDER BY ArrangementLines.ArrangementLineNumber"));
    if (LimitBetweenDays && !specificDate) {
        FQuery->ParamByName(QStringLiteral("perFromDate")).SetAsString(ReservationSQL::Date8(FFromDate));
        FQuery->ParamByName(QStringLiteral("perToDate")).SetAsString(ReservationSQL::Date8(FToDate));
    }
    if (specificDate)
        FQuery->ParamByName(QStringLiteral("aDate")).SetAsString(ReservationSQL::Date8(FSpecificDate));
}

// Step 4.
void TArrangementQuery::OpenQuery()
{
    FQuery->TDataSet::Open();
    FQuery->First();
}

// --- the fill

bool TArrangementQuery::StatusTaken(const TField& AStatus, const TIntegerList& AStatuses) const
{
    if (AStatus.IsNull())
        return false;
    const int status = AStatus.AsInteger();
    if (!AStatuses.IsEmpty())
        return AStatuses.Contains(status);
    return status != TentativeStatus && status < CancelledStatus;
}

void TArrangementQuery::Fill()
{
    const int nameRule = THotelSetupTX::SettingInt(TSetting::hsNameAtHallPlan);
    FTotalInPackage = Currency();
    FTotalManual = Currency();
    int previousReference = -1;
    const TIntegerList statuses = TIntegerList::Parse(IncludeReservationStatusCSV);
    const QString specificDate = ReservationSQL::Date8(FSpecificDate);
    TExtSQLQuery& q = *FQuery;
    FRow = std::make_unique<TFieldLookup>(q);
    FFields.reset();
    TField* const totalInPackage = FLineColumnsOnly ? nullptr : O("TotalInpackage");
    TField* const totalManual = FLineColumnsOnly ? nullptr : O("TotalManual");
    const TField* line = R("ArrangementLineNumber");
    const TField* date1 = R("Date1");
    const TField* reference = R("ReferenceNumber");
    // Found at the first row that reads them, as before the run had its pointers.
    const TField* status = nullptr;
    const TField* guest = nullptr;
    const auto column = [this](const TField*& AField, const char* AName) -> const TField& {
        if (!AField)
            AField = R(AName);
        return *AField;
    };
    const int count = q.RecordCount();
    int read = 0;
    FLinesWritten.reserve(count);
    ReadLineNotes();
    while (!q.Eof()) {
        const int lineNumber = line->AsInteger();
        const int referenceNumber = reference->AsInteger();
        const QString date = date1->AsString();
        bool take = !date.isEmpty() && StatusTaken(column(status, "Status"), statuses) && (!FSpecificDateMode || date == specificDate);
        if (take) {
            if (!IncludeNameListRes)
                take = !FLinesWritten.contains(lineNumber);
            else if (column(guest, "GuestNumber").AsInteger() <= 0)
                take = !(referenceNumber == previousReference && FLinesWritten.contains(lineNumber));
        }
        if (take)
            WriteRow(nameRule);
        if (IncludeNameListRes) {
            previousReference = referenceNumber;
            q.Next();
            ++read;
        } else {
            for (; !q.Eof() && line->AsInteger() == lineNumber; ++read)
                q.Next();
        }
        if (State() == TDataSetState::dsInsert || State() == TDataSetState::dsEdit) {
            if (!FLineColumnsOnly) {
                totalInPackage->SetAsFloat(FTotalInPackage.ToDouble());
                totalManual->SetAsFloat(FTotalManual.ToDouble());
            }
            Post();
        }
        // After the row is posted: a caller that stops the run leaves whole rows.
        if (Progress && count > 0)
            Progress(int(qint64(read) * 100 / count));
    }
    FFields.reset();
    FRow.reset();
    FQuery.reset();
    FLineNotes.clear();
    FReservationNotes.clear();
}

// One select per block of line numbers and one per block of reservations; the select is
// walked once and left on its first row.
void TArrangementQuery::ReadLineNotes()
{
    FLineNotes.clear();
    FReservationNotes.clear();
    if (!IncludeNotes)
        return;
    TExtSQLQuery& q = *FQuery;
    const TField* line = R("ArrangementLineNumber");
    const TField* reference = R("ReferenceNumber");
    QList<int> lines, references;
    QSet<int> seen, seenReferences;
    seen.reserve(q.RecordCount());
    // Each number read once a row and looked up once: an insert that grows the set is a new one.
    const auto firstTime = [](QSet<int>& ASeen, int ANumber) {
        const qsizetype before = ASeen.size();
        ASeen.insert(ANumber);
        return ASeen.size() != before;
    };
    for (q.First(); !q.Eof(); q.Next()) {
        if (!line->IsNull())
            if (const int number = line->AsInteger(); firstTime(seen, number))
                lines << number;
        if (const int number = reference->AsInteger(); firstTime(seenReferences, number))
            references << number;
    }
    q.First();
    for (const QString& block : NumberBlocks::Blocks(lines)) {
        TExtSQLQuery notes;
        notes.SQL().Add(QStringLiteral("/*TArrangementQuery.LineNotes*/SELECT ArrangementLineNumber, Note FROM ArrangementLines WITH (NOLOCK)"));
        notes.SQL().Add(QStringLiteral("WHERE ArrangementLineNumber IN (%1)").arg(block));
        notes.Open();
        const TField* number = notes.FieldByName(QStringLiteral("ArrangementLineNumber"));
        const TField* note = notes.FieldByName(QStringLiteral("Note"));
        for (; !notes.Eof(); notes.Next())
            FLineNotes.insert(number->AsInteger(), note->AsString());
        notes.TDataSet::Close();
    }
    // The column set writes no note pages.
    if (ReportType != TSubReportType::artFirm_Day && !FLineColumnsOnly)
        ReadReservationNotes(references);
}

// Pages 1 to 3 of each reservation's own notes (guest row 0), kept for the hotel the notes
// data class keeps them for when a report asks for no hotel; a reservation without notes
// gets three empty pages. The key is unique, so each page has at most one row.
void TArrangementQuery::ReadReservationNotes(const QList<int>& AReferences)
{
    const int hotel = TReservationNoteFX::HotelColumnValue(-1);
    for (const int reference : AReferences)
        FReservationNotes.insert(reference, {});
    for (const QString& block : NumberBlocks::Blocks(AReferences)) {
        TExtSQLQuery notes;
        notes.SQL().Add(QStringLiteral("/*TArrangementQuery.ReservationNotes*/SELECT ReferenceNumber, NotePage, Text FROM ReservationNotes WITH (NOLOCK)"));
        notes.SQL().Add(QStringLiteral("WHERE FK_HotelCustomerNumber = %1 AND GuestNumber = 0 AND NotePage IN (1, 2, 3)").arg(hotel));
        notes.SQL().Add(QStringLiteral("AND ReferenceNumber IN (%1)").arg(block));
        notes.Open();
        const TField* number = notes.FieldByName(QStringLiteral("ReferenceNumber"));
        const TField* page = notes.FieldByName(QStringLiteral("NotePage"));
        const TField* text = notes.FieldByName(QStringLiteral("Text"));
        for (; !notes.Eof(); notes.Next())
            FReservationNotes[number->AsInteger()][page->AsInteger() - 1] = text->AsString();
        notes.TDataSet::Close();
    }
}

// A line the select gave but that is gone has no note, as a line read on its own.
QString TArrangementQuery::LineNote(int ALineNumber) const
{
    return FLineNotes.value(ALineNumber);
}

// A reservation the run did not read (none: every row's is read before the fill) is read on
// its own.
const std::array<QString, 3>& TArrangementQuery::ReservationNotes(int AReferenceNumber)
{
    auto it = FReservationNotes.find(AReferenceNumber);
    if (it == FReservationNotes.end()) {
        std::array<QString, 3> pages;
        TReservationNoteFX::GetAllNote(AReferenceNumber, 0, pages[0], pages[1], pages[2], -1);
        it = FReservationNotes.insert(AReferenceNumber, pages);
    }
    return *it;
}

// The columns of the run's form, once per run.
void TArrangementQuery::ResolveFields()
{
    auto f = std::make_unique<TFillFields>();
    const auto copy = [this](const char* AFrom, const char* ATo) { return TCopy{R(AFrom), O(ATo)}; };
    const auto optional = [this](const char* AFrom, const char* ATo) { return TCopy{FRow->Find(AFrom), O(ATo)}; };
    // A main course's new row takes the line's text; so does every row without WareTextFromWare.
    const bool wareName = WareTextFromWare && !SortByMainCourseRef;
    f->Line = R("ArrangementLineNumber");
    f->LineOut = O("Arrangementlinenumber");
    f->Reference = copy("ReferenceNumber", "ReferenceNumber");
    f->LineTexts = {copy("Date1", "Date"), copy("time1", "Time"), copy("DepartureTime", "DepartureTime")};
    f->Pieces = copy("Pieces", "Pieces");
    f->WareText = copy(wareName ? "RealWareName" : "WareText", "WareText");
    f->WareGroup = copy("WareGroupNumber", "WareGroupNumber");
    if (IncludeNotes)
        f->Note = O("Note");
    f->ConfLine = copy("ResConfLineNumber", "ReservationConfLineNumber");
    if (FLineColumnsOnly) {
        FFields = std::move(f);
        return;
    }
    f->TableSetupNote = copy("TableSetupNote", "TableSetupNote");
    if (!SortByMainCourseRef)
        f->FirstTime = copy("FirstArrlineTime", "FirstArrlineTime");
    f->Date1 = R("Date1");
    f->Time1 = R("time1");
    f->Texts.push_back(copy("AltResNo", "AltResNo"));
    if (IncludeNameListRes)
        f->GuestNumber = copy("GuestNumber", "GuestNumber");
    if (ReportType != TSubReportType::artFirm_Day) {
        for (const char* name : {"CompanyName", "FirstName", "LastName", "AgencyName", "AgentName", "Phone", "GuestAddress1", "ArrName"})
            f->Texts.push_back(copy(name, name));
        // A row that is not a main course's takes the hall's name as a text below instead.
        for (const char* name : {"ArrivalDate", "Pax", "DepartureDate", "HallName", "Status", "HallType", "TableSetup", "AdultsConf",
                                 "Children1Conf", "Children2Conf"})
            if (const TCopy value = optional(name, name); value.From && (SortByMainCourseRef || qstrcmp(name, "HallName") != 0))
                f->Values.push_back(value);
        f->First = R("FirstName");
        f->Last = R("LastName");
        if (HallAsShownName) {
            f->Hall = R("HallName");
        } else {
            f->Company = R("CompanyName");
            f->Agency = R("AgencyName");
            f->Agent = R("AgentName");
            f->CompanyAttention = R("CompanyAttention");
            f->AgencyAttention = R("AgencyAttention");
            f->AgentAttention = R("AgentAttention");
            f->ShownAttention = O("ShownAttentionName");
            f->ShownReference = O("ShownName_Reference");
        }
        f->Shown = O("ShownName");
    }
    f->Day = O("Day");
    f->TimeRef = O("TimeRef");
    f->Texts.push_back(copy("ExDepartment", "ExDepartment"));
    f->Values.push_back(copy("WareSortNumber", "WareSortNumber"));
    f->Values.push_back(copy("WgrpSortNumber", "WareGroupSortNumber"));
    f->Values.push_back(copy("WareNumber", "WareNumber"));
    f->WareGroupText = copy("WareGroupText", "WareGroupText");
    f->Texts.push_back(copy("PluNumber", "PluNumber"));
    f->Order = optional("OrderCol", "OrderCol");
    f->Pages = {O("Note1"), O("Note2"), O("Note3")};
    f->Values.push_back(copy("PacketItemNumber", "PacketItemNumber"));
    f->Texts.push_back(copy("PlaceText", "PlaceText"));
    f->HallNumber = optional("Number", "HallNumber");
    if (!SortByMainCourseRef)
        if (const TCopy hall = optional("HallName", "HallName"); hall.From)
            f->Texts.push_back(hall);
    f->StaffHall = copy("StaffHall", "StaffHall");
    if (const TCopy staffHall = optional("StaffHallName", "StaffHallName"); staffHall.From)
        f->Texts.push_back(staffHall);
    f->Texts.push_back(copy("UserIdCode", "UserIdCode"));
    f->Values.push_back(copy("Priority", "Priority"));
    f->Price = R("Price");
    f->TotalPrice = R("TotalPrice");
    f->Packet = O("PacketItemNumber");
    f->PriceOut = O("Price");
    f->TotalOut = O("TotalPrice");
    f->ManualPrice = O("ManualPrice");
    f->ManualTotal = O("ManualTotalPrice");
    f->Pax = FRow->Find("Pax");
    f->Description = FRow->Find("ProductDescription");
    FFields = std::move(f);
}

void TArrangementQuery::WriteRow(int ANameRule)
{
    if (!FFields)
        ResolveFields();
    const TFillFields& f = *FFields;
    if (FLineColumnsOnly) {
        Append();
        FillLineColumns();
    } else if (SortByMainCourseRef) {
        const bool found = Locate(QStringLiteral("ReferenceNumber;WareNumber;Date;Time;PlaceText"),
                                  {R("ReferenceNumber")->AsVariant(), R("WareNumber")->AsVariant(), R("Date1")->AsVariant(),
                                   R("time1")->AsVariant(), R("PlaceText")->AsVariant()});
        if (found) {
            Edit();
            if (f.Pax)
                O("Pax")->SetAsInteger(O("Pax")->AsInteger() + f.Pax->AsInteger());
            f.Pieces.To->SetAsInteger(f.Pieces.To->AsInteger() + f.Pieces.From->AsInteger());
            AddPrices(false);
            if (IncludeNotes) {
                const QString note = LineNote(f.Line->AsInteger());
                if (!note.isEmpty())
                    f.Note->SetAsString(f.Note->AsString() + MergedNoteBreak + note);
            }
        } else {
            Insert();
            FillNewRow(ANameRule);
        }
        if (f.Description)
            O("ProductDescription")->SetAsString(f.Description->AsString());
    } else {
        Append();
        FillNewRow(ANameRule);
        f.FirstTime.To->Assign(*f.FirstTime.From);
    }
    if (!FLineColumnsOnly)
        CopyText(f.TableSetupNote);
    CopyInteger(f.ConfLine);
}

// The columns of the line and of its row's reservation that the hall overview's column set
// writes too.
void TArrangementQuery::FillLineColumns()
{
    const TFillFields& f = *FFields;
    const int line = f.Line->AsInteger();
    FLinesWritten.insert(line);
    CopyInteger(f.Reference);
    for (const TCopy& text : f.LineTexts)
        CopyText(text);
    CopyInteger(f.Pieces);
    f.WareText.To->SetAsString(f.WareText.From->AsString().trimmed());
    f.WareGroup.To->Assign(*f.WareGroup.From);
    f.LineOut->SetAsInteger(line);
    if (IncludeNotes)
        f.Note->SetAsString(LineNote(line));
}

void TArrangementQuery::FillNewRow(int ANameRule)
{
    TFillFields& f = *FFields;
    FillLineColumns();
    const int reference = f.Reference.From->AsInteger();
    const QString date1 = f.Date1->AsString();
    for (const TCopy& value : f.Values)
        value.To->Assign(*value.From);
    for (const TCopy& text : f.Texts)
        CopyText(text);
    if (IncludeNameListRes)
        CopyInteger(f.GuestNumber);
    std::array<QString, 3> notes;
    if (ReportType != TSubReportType::artFirm_Day) {
        if (IncludeNotes)
            notes = ReservationNotes(reference);
        FillShownName(ANameRule);
    }
    auto day = f.DayNames.constFind(date1);
    if (day == f.DayNames.constEnd())
        day = f.DayNames.insert(date1, FormatDateTime(QStringLiteral("dddd"), TString::ToDateTime(date1)));
    f.Day->SetAsString(*day);
    f.TimeRef->SetAsString(f.Time1->AsString() + QString::number(reference));
    f.WareGroupText.To->SetAsString(f.WareGroupText.From->AsString().trimmed());
    if (f.Order.From)
        f.Order.To->SetAsString(OrderText(*f.Order.From));
    for (int i = 0; i < 3; ++i)
        if (const QString page = notes[i].trimmed(); !page.isEmpty())
            f.Pages[i]->SetAsString(page);
    if (f.HallNumber.From)
        f.HallNumber.To->SetAsInteger(IntegerOf(f.HallNumber.From));
    f.StaffHall.To->SetAsInteger(IntegerOf(f.StaffHall.From));
    AddPrices(true);
}

void TArrangementQuery::FillShownName(int ANameRule)
{
    const TFillFields& f = *FFields;
    const QString first = f.First->AsString(), last = f.Last->AsString();
    QString composed = last;
    if (!first.isEmpty())
        composed = SortByLastName ? last + QStringLiteral(", ") + first : first + QLatin1Char(' ') + last;
    if (HallAsShownName) {
        f.Shown->SetAsString(f.Hall->AsString());
        return;
    }
    const QString company = f.Company->AsString(), agency = f.Agency->AsString(), agent = f.Agent->AsString();
    const QString companyAttention = f.CompanyAttention->AsString(), agencyAttention = f.AgencyAttention->AsString(),
                  agentAttention = f.AgentAttention->AsString();
    const auto firstOf = [](std::initializer_list<const QString*> AValues) {
        for (const QString* value : AValues)
            if (!value->isEmpty())
                return *value;
        return QString();
    };
    QString shown, attention;
    switch (ANameRule) {
    case PersonFirst:
        shown = firstOf({&composed, &company, &agency, &agent});
        attention = firstOf({&companyAttention, &agencyAttention, &agentAttention});
        if (ShowExtendedNameInfo)
            shown += QStringLiteral(" - ") + company;
        break;
    case CompanyFirst:
        shown = firstOf({&company, &agency, &agent, &composed});
        attention = firstOf({&companyAttention, &agencyAttention, &agentAttention});
        break;
    case AgencyFirst:
        shown = firstOf({&agency, &agent, &composed, &company});
        attention = firstOf({&agencyAttention, &agentAttention, &companyAttention});
        break;
    case AgentFirst:
        shown = firstOf({&agent, &composed, &company, &agency});
        attention = firstOf({&agentAttention, &companyAttention, &agencyAttention});
        break;
    default:
        break;
    }
    if (shown.isEmpty())
        shown = composed;
    f.Shown->SetAsString(shown);
    f.ShownAttention->SetAsString(attention);
    // The shown name as the field keeps it (cut to its size).
    f.ShownReference->SetAsString(f.Shown->AsString() + QString::number(f.Reference.To->AsInteger()));
}

// The prices of the select's line times VATFactor: a new row takes them into its manual or
// package pair, a merged row adds them to its own pair; the run's totals grow either way.
void TArrangementQuery::AddPrices(bool ANewRow)
{
    const TFillFields& f = *FFields;
    const Currency price = f.Price->AsCurrency() * VATFactor;
    const Currency total = f.TotalPrice->AsCurrency() * VATFactor;
    const bool manual = f.Packet->AsInteger() < 1;
    TField* priceField = manual ? f.ManualPrice : f.PriceOut;
    TField* totalField = manual ? f.ManualTotal : f.TotalOut;
    if (ANewRow) {
        priceField->SetAsFloat(price.ToDouble());
        totalField->SetAsFloat(total.ToDouble());
    } else {
        priceField->SetAsFloat((priceField->AsCurrency() + price).ToDouble());
        totalField->SetAsFloat((totalField->AsCurrency() + total).ToDouble());
    }
    (manual ? FTotalManual : FTotalInPackage) += total;
}

// The moment of the line's time as "hh:nn:ss" with its day offset in front ("0 07:30:00",
// "1 01:29:00"), so that the text sorts as the moment does within a day.
QString TArrangementQuery::OrderText(const TField& AOrder)
{
    if (AOrder.IsNull())
        return QString();
    const double moment = double(AOrder.AsDateTime());
    const double dayZero = double(EncodeDate(1900, 1, 1));
    constexpr int64_t daySeconds = int64_t(SecsPerDay);
    const int64_t seconds = std::llround((moment - dayZero) * SecsPerDay);
    const int64_t days = seconds / daySeconds, rest = seconds % daySeconds;
    return QStringLiteral("%1 %2:%3:%4")
        .arg(days)
        .arg(rest / 3600, 2, 10, QLatin1Char('0'))
        .arg(rest / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

TField* TArrangementQuery::R(const char* AName) const
{
    return FRow->Get(AName);
}

TField* TArrangementQuery::O(const char* AName)
{
    return FOut.Get(AName);
}
