// TArrangementRoomsList: the select of room lines with the guests linked to them (plain and
// main-course forms) and its copy, the line's own dates and persons on the head's row.
#include "Units/lists/ArrangementTable.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reservations/ReservationSQL.h"

TArrangementRoomsList::TArrangementRoomsList() = default;

TArrangementRoomsList::~TArrangementRoomsList() = default;

void TArrangementRoomsList::GetList(int AReferenceNumber)
{
    const QString statuses = TIntegerList::Parse(IncludeReservationStatusCSV).CSV();
    const QString s = statuses.isEmpty() ? QStringLiteral("Reservations.Status < 7 AND Reservations.Status <> 4")
                                         : QStringLiteral("Reservations.Status IN (%1)").arg(statuses);
    const bool mainCourse = SortByMainCourseRef;
    TExtSQLQuery query;
    TStringList& sql = query.SQL();
    sql.Add(mainCourse ? QStringLiteral("/*TArrangementRoomsList.GetList*/SELECT rxtab.FK_ReferenceNumber AS ReferenceNumber, Reservations.GuestNumber,")
                       : QStringLiteral("/*TArrangementRoomsList.GetList*/SELECT Reservations.ReferenceNumber, Reservations.GuestNumber,"));
    for (const auto& [aggregate, as] : {std::pair{"MIN(ArrivalDate)", "TotalArrivalDate"}, std::pair{"MAX(DepartureDate)", "TotalDepartureDate"}}) {
        sql.Add(QStringLiteral("(SELECT %1 FROM ReservationRoomline WITH (NOLOCK) WHERE LineNumber IN (").arg(QLatin1String(aggregate)));
        sql.Add(QStringLiteral("  SELECT LineNumber FROM ReservationRoomLineXtab a WITH (NOLOCK) WHERE ReferenceNumber = Reservations.ReferenceNumber "
                               "AND GuestNumber = Reservations.GuestNumber)) AS %1,")
                    .arg(QLatin1String(as)));
    }
    // A line shared by several guests counts its rooms on one guest's row only.
    sql.Add(QStringLiteral("CASE ((SELECT TOP 1 ReservationRoomLineXTab.GuestNumber FROM ReservationRoomLineXTab WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationRoomLineXTab.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND Reservations.GuestNumber = ReservationRoomLineXTab.GuestNumber"));
    sql.Add(QStringLiteral("  AND ") + s);
    sql.Add(QStringLiteral("  WHERE LineNumber = ReservationRoomLine.LineNumber))"));
    sql.Add(QStringLiteral("WHEN Reservations.GuestNumber THEN ReservationRoomLine.NumberOfRooms ELSE 0 END AS NumberOfRooms,"));
    sql.Add(QStringLiteral("Reservations.ArrivalDate, Reservations.DepartureDate,"));
    sql.Add(QStringLiteral("Reservations.Adults, Reservations.Children1, Reservations.Children2,"));
    sql.Add(QStringLiteral("Rooms.Number AS RoomNumber,"));
    sql.Add(QStringLiteral("ReservationRoomLine.ArrivalDate AS SpecArrivalDate, ReservationRoomLine.DepartureDate AS SpecDepartureDate,"));
    sql.Add(QStringLiteral("ReservationRoomLine.Adults AS SpecAdults, ReservationRoomLine.Children1 AS SpecChildren1, ReservationRoomLine.Children2 AS SpecChildren2,"));
    sql.Add(QStringLiteral("RoomTypes.Type AS BookedType,"));
    sql.Add(QStringLiteral("ReservationRoomLine.LineNumber"));
    sql.Add(QStringLiteral("FROM ReservationMain WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND Reservations.ReferenceNumber > 0"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomLineXtab WITH (NOLOCK) ON ReservationRoomLineXtab.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND ReservationRoomLineXtab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXtab.LineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = ReservationRoomLine.RoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ReservationRoomline.BookedTypeNumber"));
    if (mainCourse)
        sql.Add(QStringLiteral("INNER JOIN ReservationReservationXtab rxtab WITH (NOLOCK) ON rxtab.FK_ReferenceNumberSub = Reservations.ReferenceNumber"));
    const bool period = AReferenceNumber < 1;
    if (period)
        sql.Add(QStringLiteral("WHERE Reservations.DepartureDate >= :PerFromDate AND RESERVATIONS.ArrivalDate <= :PerToDate"));
    else if (mainCourse)
        sql.Add(QStringLiteral("WHERE rxtab.FK_ReferenceNumber = %1").arg(AReferenceNumber));
    else
        sql.Add(QStringLiteral("WHERE Reservations.ReferenceNumber = %1").arg(AReferenceNumber));
    sql.Add(QStringLiteral("AND ") + s);
    if (mainCourse) {
        sql.Add(QStringLiteral("AND rxtab.FK_ReferenceNumber <> rxtab.FK_ReferenceNumberSub"));
        sql.Add(QStringLiteral("ORDER BY Reservations.ArrivalDate, ReservationRoomLine.LineNumber, rxtab.FK_ReferenceNumber, RoomNumber"));
    } else {
        sql.Add(QStringLiteral("ORDER BY Reservations.ArrivalDate, ReservationRoomLine.LineNumber, Reservations.ReferenceNumber, RoomNumber"));
    }
    if (period) {
        query.ParamByName(QStringLiteral("PerFromDate")).SetAsString(ReservationSQL::Date8(FromDate));
        query.ParamByName(QStringLiteral("PerToDate")).SetAsString(ReservationSQL::Date8(ToDate));
    }
    query.TDataSet::Open();
    if (FieldDefs().Count() == 0) {
        ReportFieldDefs::AddArrangementRoomsListFieldDefs(FieldDefs());
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    }
    const TFieldLookup row(query);
    const TFieldLookup out(*this);
    const auto r = [&row](const char* AName) { return row.Get(AName); };
    const auto o = [&out](const char* AName) { return out.Get(AName); };
    for (query.First(); !query.Eof(); query.Next()) {
        const bool head = r("GuestNumber")->AsInteger() < 1;
        Append();
        o("NumberOfRooms")->SetAsInteger(r("NumberOfRooms")->AsInteger());
        o("RoomNumber")->SetAsInteger(r("RoomNumber")->AsInteger());
        o("ReferenceNumber")->SetAsInteger(r("ReferenceNumber")->AsInteger());
        o("GuestNumber")->SetAsInteger(r("GuestNumber")->AsInteger());
        o("ArrivalDate")->SetAsString(r(head ? "SpecArrivalDate" : "ArrivalDate")->AsString());
        o("DepartureDate")->SetAsString(r(head ? "SpecDepartureDate" : "DepartureDate")->AsString());
        o("TotalArrivalDate")->SetAsString(r("TotalArrivalDate")->AsString());
        o("TotalDepartureDate")->SetAsString(r("TotalDepartureDate")->AsString());
        o("ArrivalDay")->SetAsString(FormatDateTime(QStringLiteral("dddd"), TString::ToDateTime(r("ArrivalDate")->AsString())));
        o("LineNumber")->SetAsInteger(r("LineNumber")->AsInteger());
        o("Adults")->SetAsInteger(r(head ? "SpecAdults" : "Adults")->AsInteger());
        o("Children1")->SetAsInteger(r(head ? "SpecChildren1" : "Children1")->AsInteger());
        o("Children2")->SetAsInteger(r(head ? "SpecChildren2" : "Children2")->AsInteger());
        o("RoomType")->SetAsString(r("BookedType")->AsString());
        Post();
    }
}
