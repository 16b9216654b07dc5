// TArrangementFirms: the select of the reservations with counted lines in a period (plain,
// main-course and single-reservation forms, hall numbers, the created/changed/cancelled
// window, plenary pax) and the fill, once per reservation or once per reservation and day.
#include "Units/lists/ArrangementTable.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/lists/ListSQL.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reservations/ReservationReportSQL.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

using ListSQL::DummyElement;
// MaxPax 0 beside a MinPax: no upper bound.
constexpr int UnboundedPax = 99999;

// The first value of a column of the reservation row's address of a type.
QString NameColumn(const char* AColumn, int AType, const char* AAs)
{
    return QStringLiteral("(SELECT TOP 1 ReservationAddress.%1 FROM ReservationAddress WITH (NOLOCK) INNER JOIN ReservationAddressXTab WITH (NOLOCK) "
                          "ON ReservationAddressXTab.AddressNumber = ReservationAddress.AddressNumber "
                          "WHERE ReferenceNumber=Reservations.ReferenceNumber AND GuestNumber=Reservations.GuestNumber AND AddressTypeNumber = %2) AS %3")
        .arg(QLatin1String(AColumn))
        .arg(AType)
        .arg(QLatin1String(AAs));
}

// The joins of the ware and ware group of an arrangement line.
void AddWareJoins(TStringList& ASQL, const QString& AIndent = {})
{
    ASQL.Add(AIndent + QStringLiteral("LEFT OUTER JOIN Ware WITH (NOLOCK) ON dbo.ArrangementLines.WareNumber = dbo.Ware.WareNumber"));
    ASQL.Add(AIndent + QStringLiteral("LEFT OUTER JOIN WareGroups WITH (NOLOCK) ON dbo.Ware.WareGroupNumber = dbo.WAREGROUPS.WareGroupNumber"));
}

// The two ware conditions: a line whose ware group is listed (or that has none) and whose
// ware is not left out (or that has none). A list never set leaves its condition out.
void AddWareConditions(TStringList& ASQL, const QString& AGroups, const QString& AWares, const QString& AIndent = {})
{
    if (!AGroups.isEmpty())
        ASQL.Add(AIndent + QStringLiteral("AND ISNULL(WareGroups.WareGroupNumber, -1) IN (%1)").arg(AGroups));
    if (!AWares.isEmpty())
        ASQL.Add(AIndent + QStringLiteral("AND ISNULL(ArrangementLines.WareNumber, -2) NOT IN (%1)").arg(AWares));
}

QString TypeOrdinals(TReservationTypeSet ATypes)
{
    QString result;
    for (int i = static_cast<int>(TReservationType::rtSingle); i <= static_cast<int>(TReservationType::rtOther2); ++i)
        if (ATypes.Contains(static_cast<TReservationType>(i)))
            result += QString::number(i) + QLatin1Char(',');
    return result + DummyElement;
}

}   // namespace

// The criteria as the statements take them: whole numbers only, checked before any runs.
struct TArrangementFirms::TChecked {
    QString Statuses, Hotels, WareGroups, Wares, Halls;
};

TArrangementFirms::TArrangementFirms() = default;

TArrangementFirms::~TArrangementFirms() = default;

void TArrangementFirms::SetWareGroupStr(const QString& Value)
{
    FWareGroupStr = ListSQL::DummyEnded(Value);
}

void TArrangementFirms::SetWareStr(const QString& Value)
{
    FWareStr = ListSQL::DummyEnded(Value);
}

TArrangementFirms::TChecked TArrangementFirms::Checked() const
{
    TChecked c;
    c.Statuses = TIntegerList::Parse(IncludeReservationStatusCSV).CSV();
    c.Hotels = TIntegerList::Parse(HotelNumbers).CSV();
    c.WareGroups = TIntegerList::Parse(FWareGroupStr).CSV();
    c.Wares = TIntegerList::Parse(FWareStr).CSV();
    const QString halls = IncludeHallNumberCSV.trimmed();
    if (!halls.isEmpty()) {
        c.Halls = TTStrings::GetNumbers(halls, QLatin1Char(','), QLatin1Char('-'));
        if (c.Halls.isEmpty())
            throw EConvertError(QStringLiteral("'%1' is not a list of hall numbers").arg(IncludeHallNumberCSV));
    }
    return c;
}

void TArrangementFirms::GetList()
{
    if (MaxPax == 0 && MinPax > 0)
        MaxPax = UnboundedPax;
    const TChecked c = Checked();
    TExtSQLQuery query;
    BuildQuery(query, c);
    query.TDataSet::Open();
    if (FieldDefs().Count() == 0) {
        ReportFieldDefs::AddArrangementFirmsFieldDefs(FieldDefs());
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    }
    Fill(query, c);
}

void TArrangementFirms::BuildQuery(TExtSQLQuery& AQuery, const TChecked& c) const
{
    TStringList& sql = AQuery.SQL();
    const bool mainCourse = SortByMainCourseRef;
    const bool halls = !c.Halls.isEmpty();
    sql.Add(QStringLiteral("/*TArrangementFirms.GetList*/SELECT DISTINCT Reservations.ReferenceNumber, Reservations.ArrivalDate, Reservations.ArrivalTime, "
                           "Reservations.DepartureDate, reservationmain.ReservationType, "));
    sql.Add(NameColumn("LastName", static_cast<int>(TAddressType::atGuest), "LastName") + QLatin1Char(','));
    sql.Add(NameColumn("FirstName", static_cast<int>(TAddressType::atGuest), "FirstName") + QLatin1Char(','));
    sql.Add(NameColumn("LastName", static_cast<int>(TAddressType::atCompany), "CompanyName") + QLatin1Char(','));
    sql.Add(NameColumn("LastName", static_cast<int>(TAddressType::atAgency), "AgencyName") + QLatin1Char(','));
    sql.Add(QStringLiteral("Reservations.GuestNumber"));
    if (mainCourse) {
        sql.Add(QStringLiteral(", CAST(CASE WHEN ReservationReservationXtab.FK_ReferenceNumber = ReservationReservationXtab.FK_ReferenceNumberSub THEN 1 "
                               "ELSE 0 END AS BIT) AS IsMainCourse"));
        sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
        sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON reservations.ReferenceNumber = ReservationMain.ReferenceNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationReservationXtab WITH (NOLOCK) ON ReservationReservationXtab.FK_ReferenceNumberSub = "
                               "Reservations.ReferenceNumber"));
        // The main-course form has no line joins of its own; the changed-lines window needs
        // the reservation's arrangement lines.
        if (ModifiedAfter) {
            sql.Add(QStringLiteral("LEFT OUTER JOIN ArrangementReservationsXTab WITH (NOLOCK) ON Reservations.Referencenumber = "
                                   "arrangementreservationsxtab.referencenumber AND reservations.guestnumber = arrangementreservationsxtab.guestnumber"));
            sql.Add(QStringLiteral("LEFT OUTER JOIN ArrangementLines WITH (NOLOCK) ON arrangementreservationsxtab.arrangementlinenumber = "
                                   "arrangementlines.arrangementlinenumber"));
        }
    } else {
        sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
        sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXTab WITH (NOLOCK) ON Reservations.Referencenumber = arrangementreservationsxtab.referencenumber "
                               "AND reservations.guestnumber = arrangementreservationsxtab.guestnumber"));
        sql.Add(QStringLiteral("INNER JOIN ArrangementLines WITH (NOLOCK) ON arrangementreservationsxtab.arrangementlinenumber = arrangementlines.arrangementlinenumber"));
        sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON reservations.ReferenceNumber = ReservationMain.ReferenceNumber "));
        AddWareJoins(sql);
        if (halls) {
            sql.Add(QStringLiteral("INNER JOIN ReservationConferenceLine WITH (NOLOCK) ON ReservationConferenceLine.ReferenceNumber = Reservations.ReferenceNumber"));
            sql.Add(QStringLiteral("INNER JOIN ConferenceRooms WITH (NOLOCK) ON ConferenceRooms.ConferenceRoomNumber = ReservationConferenceLine.ConferenceRoomNumber"));
            sql.Add(QStringLiteral("  AND ConferenceRooms.Number IN (%1)").arg(c.Halls));
        }
    }
    if (ModifiedAfter) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationsExt WITH (NOLOCK) ON ReservationsExt.FK_ReferenceNumber = Reservations.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND ReservationsExt.FK_GuestNumber = Reservations.GuestNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber"));
    }
    sql.Add(QStringLiteral("WHERE (1=1)"));
    // The main course's sub-reservations with counted lines, their main courses, and the
    // given reservation itself.
    const auto addMainCourseCondition = [&](bool APeriod) {
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber IN ("));
        for (const char* selected : {"FK_ReferenceNumberSub", "FK_ReferenceNumber"}) {
            sql.Add(QStringLiteral("  SELECT %1 FROM ReservationReservationXtab WITH (NOLOCK)").arg(QLatin1String(selected)));
            sql.Add(QStringLiteral("  INNER JOIN ArrangementReservationsXTab WITH (NOLOCK) ON arrangementreservationsxtab.referencenumber = FK_ReferenceNumberSub"));
            sql.Add(QStringLiteral("  INNER JOIN ArrangementLines WITH (NOLOCK) ON arrangementreservationsxtab.arrangementlinenumber = arrangementlines.arrangementlinenumber"));
            AddWareJoins(sql, QStringLiteral("  "));
            sql.Add(QStringLiteral("  WHERE 1=1"));
            if (APeriod)
                sql.Add(QStringLiteral("  AND Date >= :perFromDate AND Date <= :perToDate"));
            AddWareConditions(sql, c.WareGroups, c.Wares, QStringLiteral("  "));
            sql.Add(QStringLiteral("  UNION"));
        }
        sql.Add(QStringLiteral("  SELECT ReferenceNumber FROM ReservationMain WITH (NOLOCK) WHERE ReferenceNumber = %1").arg(ReferenceNumber));
        sql.Add(QStringLiteral(")"));
    };
    if (ReferenceNumber >= 1) {
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber = %1").arg(ReferenceNumber));
        if (mainCourse)
            addMainCourseCondition(false);
        sql.Add(QStringLiteral("ORDER BY Reservations.GuestNumber"));
        return;
    }
    if (!c.Statuses.isEmpty())
        sql.Add(QStringLiteral("AND Reservations.Status IN ( %1)").arg(c.Statuses));
    else
        sql.Add(QStringLiteral("AND Reservations.Status < 6 AND RESERVATIONS.Status <> 4"));
    sql.Add(QStringLiteral("AND ReservationType IN (%1)").arg(TypeOrdinals(ReservationTypeSet)));
    if (!c.Hotels.isEmpty())
        sql.Add(QStringLiteral("AND ReservationMain.HotelNumber IN (%1)").arg(c.Hotels));
    if (mainCourse) {
        addMainCourseCondition(true);
    } else {
        sql.Add(QStringLiteral("AND ((Date >= :perFromDate) AND (Date <= :perToDate))"));
        AddWareConditions(sql, c.WareGroups, c.Wares);
    }
    if (CreatedAfter || ModifiedAfter || CancelledAfter) {
        const QString range = ReservationReportSQL::DayRange(CreateModAfterDateFrom, CreateModAfterDateTo);
        sql.Add(QStringLiteral("AND (1=2"));
        if (CreatedAfter)
            sql.Add(QStringLiteral("OR Reservations.ReservationCreateDate BETWEEN ") + range);
        if (ModifiedAfter) {
            QStringList stamped{QStringLiteral("ReservationsExt"), QStringLiteral("ArrangementLines"), QStringLiteral("ReservationRoomLine")};
            if (halls && !mainCourse)
                stamped << QStringLiteral("ReservationConferenceLine");
            for (const QString& table : stamped)
                sql.Add(QStringLiteral("OR %1.LastUpdDateStamp BETWEEN ").arg(table) + range);
        }
        if (CancelledAfter)
            sql.Add(QStringLiteral("OR (") + ReservationReportSQL::CancellationDateOf() + QStringLiteral(" BETWEEN ") + range + QStringLiteral(")"));
        sql.Add(QStringLiteral(")"));
    }
    if (MinPax > 0 || MaxPax > 0) {
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber IN"));
        sql.Add(QStringLiteral("("));
        sql.Add(QStringLiteral("  SELECT DISTINCT rcl.ReferenceNumber"));
        sql.Add(QStringLiteral("  FROM ReservationConferenceLine rcl WITH (NOLOCK)"));
        sql.Add(QStringLiteral("  WHERE rcl.ReferenceNumber = Reservations.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND ISNULL(rcl.GuestNo, 0) = Reservations.GuestNumber"));
        sql.Add(QStringLiteral("  AND rcl.Plenum = 1"));
        sql.Add(QStringLiteral("  GROUP BY rcl.ReferenceNumber"));
        sql.Add(QStringLiteral("  HAVING SUM(ISNULL(rcl.Adults, 0) + ISNULL(rcl.Children1, 0) + ISNULL(rcl.Children2, 0)) BETWEEN %1 AND %2").arg(MinPax).arg(MaxPax));
        sql.Add(QStringLiteral(")"));
    }
    sql.Add(QStringLiteral("ORDER BY RESERVATIONS.ReferenceNumber, RESERVATIONS.ArrivalDate"));
    AQuery.ParamByName(QStringLiteral("perFromDate")).SetAsString(ReservationSQL::Date8(FromDate));
    AQuery.ParamByName(QStringLiteral("perToDate")).SetAsString(ReservationSQL::Date8(ToDate));
}

void TArrangementFirms::Fill(TExtSQLQuery& AQuery, const TChecked& AChecked)
{
    int last = 0;
    for (AQuery.First(); !AQuery.Eof(); AQuery.Next()) {
        const int reference = AQuery.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
        if (reference == last)
            continue;
        last = reference;
        if (!PagePerDay) {
            InsertRow(AQuery, QString());
            continue;
        }
        if (reference <= 0)
            continue;
        TDateTime first = FromDate, final = ToDate;
        if (FAllArrangement) {
            first = TString::ToDateTime(AQuery.FieldByName(QStringLiteral("ArrivalDate"))->AsString());
            final = IncDay(TString::ToDateTime(AQuery.FieldByName(QStringLiteral("DepartureDate"))->AsString()), 1);
        }
        for (TDateTime day = DateOf(first); day <= DateOf(final); day = IncDay(day, 1))
            if (LinesOnDay(reference, day, AChecked) > 0)
                InsertRow(AQuery, ReservationSQL::Date8(day));
    }
}

// One row of the reservation, of a day when ADay is set.
void TArrangementFirms::InsertRow(TExtSQLQuery& AQuery, const QString& ADay)
{
    const auto text = [&AQuery](const char* AName) { return AQuery.FieldByName(QLatin1String(AName))->AsString(); };
    const QString first = text("FirstName"), last = text("LastName"), company = text("CompanyName"), agency = text("AgencyName");
    QString shown;
    for (const QString& name : {company, agency, first.isEmpty() ? QString() : first + QLatin1Char(' ') + last, last})
        if (!name.isEmpty()) {
            shown = name;
            break;
        }
    const int reference = AQuery.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
    Append();
    if (!ADay.isEmpty())
        FieldByName(QStringLiteral("Date"))->SetAsString(ADay);
    const QString arrivalTime = text("ArrivalTime");
    TDateTime arrival = TString::ToDateTime(text("ArrivalDate"));
    const TDateTime time = TString::ToTime(arrivalTime);
    if (double(time) > 0)
        arrival = TDateTime(double(arrival) + double(time));
    FieldByName(QStringLiteral("ArrivalDateTime"))->SetAsDateTime(arrival);
    FieldByName(QStringLiteral("DepartureDate"))->SetAsDateTime(TString::ToDateTime(text("DepartureDate")));
    FieldByName(QStringLiteral("FirstName"))->SetAsString(first);
    FieldByName(QStringLiteral("LastName"))->SetAsString(last);
    FieldByName(QStringLiteral("CompanyName"))->SetAsString(company);
    FieldByName(QStringLiteral("AgencyName"))->SetAsString(agency);
    FieldByName(QStringLiteral("ReferenceNumber"))->SetAsInteger(reference);
    FieldByName(QStringLiteral("GuestNumber"))->SetAsInteger(AQuery.FieldByName(QStringLiteral("GuestNumber"))->AsInteger());
    FieldByName(QStringLiteral("ShownName"))->SetAsString(shown);
    FieldByName(QStringLiteral("ShownName_Reference"))->SetAsString(ADay + shown + QString::number(reference));
    if (SortByMainCourseRef && ADay.isEmpty())
        FieldByName(QStringLiteral("IsMainCourse"))->SetAsBoolean(AQuery.FieldByName(QStringLiteral("IsMainCourse"))->AsBoolean());
    Post();
}

// The reservation's counted lines of one day.
int TArrangementFirms::LinesOnDay(int AReference, TDateTime ADay, const TChecked& AChecked) const
{
    TExtSQLQuery count;
    TStringList& sql = count.SQL();
    sql.Add(QStringLiteral("/*TArrangementFirms.GetList_ArrangementOnDate*/SELECT COUNT(*) AS Counter FROM ArrangementLines WITH (NOLOCK)"));
    AddWareJoins(sql);
    sql.Add(QStringLiteral("WHERE ArrangementLineNumber IN ("));
    sql.Add(QStringLiteral("  SELECT ArrangementLineNumber FROM ArrangementReservationsXtab  WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  WHERE ReferenceNumber = %1").arg(AReference));
    sql.Add(QStringLiteral(")"));
    sql.Add(QStringLiteral("AND Date = %1").arg(ReservationSQL::Date8(ADay)));
    AddWareConditions(sql, AChecked.WareGroups, AChecked.Wares);
    count.TDataSet::Open();
    return count.FieldByName(QStringLiteral("Counter"))->AsInteger();
}
