#include "Units/lists/GroupsList.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/lists/ListSQL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <limits>

using ListSQL::Quoted;

namespace {

struct TGroupColumn {
    const char* Name;
    TFieldType Type;
    int Size;
};
const TGroupColumn GroupColumns[] = {
    {"LineNumber", TFieldType::ftInteger, 0},      {"ReferenceNumber", TFieldType::ftInteger, 0},  {"NumberOfRooms", TFieldType::ftInteger, 0},
    {"BookingStatus", TFieldType::ftString, 1},    {"ReservationType", TFieldType::ftString, 1},   {"Pax", TFieldType::ftInteger, 0},
    {"Company", TFieldType::ftString, 25},         {"Agency", TFieldType::ftString, 25},           {"ArrName", TFieldType::ftString, 200},
    {"UnikArrName", TFieldType::ftString, 200},    {"ReceptionNote", TFieldType::ftMemo, 0},       {"ArrangementNote", TFieldType::ftMemo, 0},
    {"SalesNote", TFieldType::ftMemo, 0},          {"ArrivalDate", TFieldType::ftString, 8},       {"DepartureDate", TFieldType::ftString, 8},
    {"ArrivalTime", TFieldType::ftString, 8},      {"Product", TFieldType::ftString, 30},          {"RoomType", TFieldType::ftString, 8},
    {"RoomTypeNumber", TFieldType::ftInteger, 0},  {"RoomNumber", TFieldType::ftString, 10},       {"TotalPrice", TFieldType::ftCurrency, 0},
    {"AltResNo", TFieldType::ftString, 15},        {"NameList", TFieldType::ftInteger, 0},         {"DepositAmount", TFieldType::ftCurrency, 0},
    {"MainDepositAmount", TFieldType::ftCurrency, 0}, {"GroupID", TFieldType::ftString, 50},      {"CountryCode1", TFieldType::ftString, 10},
};

// The last name of the first address of AType of the reservation row (head row with guest 0).
// A join, not ListSQL::AddressValue's IN: a row with two addresses of a type may give
// another of them first, so the two texts are not interchangeable.
QString AddressName(int AType, const QString& AGuest, const QString& AAs)
{
    return QStringLiteral("(SELECT TOP 1 ReservationAddress.LastName FROM ReservationAddress WITH (NOLOCK) INNER JOIN ReservationAddressXTab x "
                          "WITH (NOLOCK) ON x.AddressNumber = ReservationAddress.AddressNumber WHERE x.ReferenceNumber = Reservations.ReferenceNumber "
                          "AND x.GuestNumber = %1 AND ReservationAddress.AddressType = %2) AS %3")
        .arg(AGuest)
        .arg(AType)
        .arg(AAs);
}

} // namespace

TGroupsList::TGroupsList()
    : FQReservations(std::make_unique<TExtSQLQuery>())
{
}

TGroupsList::~TGroupsList() = default;

void TGroupListCriteria::SetMinNrOfRooms(int Value)
{
    if (Value == std::numeric_limits<int>::min())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    FMinNrRooms = Value - 1;
}

void TGroupsList::DoIt()
{
    FQReservations->Close();
    FQReservations->SQL().Clear();
    QuerySettings();
    FQReservations->Open();
    SetupGroupList();
    ReadGroupLines();
}

void TGroupsList::QuerySettings()
{
    ListSQL::TBoundValues values;
    BuildGroupSelect(FQReservations->SQL(), Criteria, GroupCriteria, values);
    values.BindTo(*FQReservations);
}

void TGroupsList::BuildGroupSelect(TStringList& sql, const TListCriteria& ACriteria, const TGroupListCriteria& AGroupCriteria,
                                   ListSQL::TBoundValues& AValues)
{
    const QString statuses = ACriteria.StatusesCSV();
    const QString types = ACriteria.TypesCSV();
    const QString F = Quoted(ReservationSQL::Date8(ACriteria.FromDate));
    const QString T = Quoted(ReservationSQL::Date8(ACriteria.ToDate));
    const bool owner = AGroupCriteria.ReportOwnerReservation != TReportOwnerReservation::rorIncluded;
    // Checked before anything is written.
    const QString hotels = ReservationSQL::NumberList(ACriteria.HotelNumbers);

    sql.Add(QStringLiteral("SELECT reservations.referencenumber, Reservations.Status, Rooms.Number, RoomTypes.Type, reservationroomline.BookedTypeNumber, "
                           "ReservationRoomline.Linenumber, ReservationRoomline.Arrivaldate, ReservationRoomline.Arrivaltime, "));
    sql.Add(QStringLiteral("ReservationRoomline.DepartureDate, RESERVATIONMAIN.ReservationType, ReservationRoomline.NumberOfRooms, (select number from rooms "
                           "WITH (NOLOCK) where roomnumber = reservationroomline.roomnumber) as Room, (convert(int, "));
    sql.Add(QStringLiteral("(convert(datetime, reservationroomline.departuredate, 112) - convert(datetime, reservationroomline.arrivaldate, 112)))) as Days, "
                           "ReservationRoomline.Adults + ReservationRoomline.Children1 + ReservationRoomline.Children2 as Pax,"));
    sql.Add(QStringLiteral("(SELECT ProductName FROM Products WITH (NOLOCK) WHERE Products.ProductNumber = ReservationRoomLine.ProductNumber) AS Product,"));
    sql.Add(QStringLiteral("(case when (select max(guestnumber) from reservations WITH (NOLOCK) where referencenumber = ReservationRoomLineXTab.referencenumber) "
                           "= 0 then 0 else 1 end) as NameListCreated,"));
    sql.Add(QStringLiteral("(select ReservationType from reservationmain WITH (NOLOCK) where referencenumber = ReservationRoomLineXTab.referencenumber) "
                           "as ReservationType,"));
    sql.Add(QStringLiteral("reservations.AltResNo, RESERVATIONNOTES_1.Text as Note2, RESERVATIONNOTES_2.Text AS Note3, RESERVATIONNOTES.Text as NOTE,"));
    sql.Add(AddressName(2, QStringLiteral("Reservations.GuestNumber"), QStringLiteral("CompanyName")) + QLatin1Char(','));
    sql.Add(AddressName(3, QStringLiteral("Reservations.GuestNumber"), QStringLiteral("AgencyName")) + QLatin1Char(','));
    sql.Add(AddressName(1, QStringLiteral("0"), QStringLiteral("ArrName")) + QLatin1Char(','));
    sql.Add(QStringLiteral("(SELECT TOP 1 Countries.CountryCode FROM Countries WITH (NOLOCK) WHERE Countries.CountryCode = (SELECT TOP 1 "
                           "ReservationAddress.CountryCode FROM ReservationAddress WITH (NOLOCK) INNER JOIN ReservationAddressXTab x WITH (NOLOCK) "
                           "ON x.AddressNumber = ReservationAddress.AddressNumber WHERE x.ReferenceNumber = Reservations.ReferenceNumber "
                           "AND x.GuestNumber = Reservations.GuestNumber AND ReservationAddress.AddressType = 1)) AS CountryCode1"));
    sql.Add(QStringLiteral("FROM RESERVATIONS WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ReservationRoomLineXTab.ReferenceNumber AND "));
    sql.Add(QStringLiteral("  RESERVATIONS.GuestNumber = ReservationRoomLineXTab.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONROOMLINE WITH (NOLOCK) ON ReservationRoomLineXTab.LINENUMBER = RESERVATIONROOMLINE.LINENUMBER"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONMAIN WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = RESERVATIONMAIN.REFERENCENUMBER"));
    const char* const notes[][2] = {{"RESERVATIONNOTES RESERVATIONNOTES_1", "2"}, {"RESERVATIONNOTES RESERVATIONNOTES_2", "3"}, {"RESERVATIONNOTES", "1"}};
    for (const auto& note : notes) {
        const QString table = QString::fromLatin1(note[0]);
        sql.Add(QStringLiteral("LEFT OUTER JOIN %1 WITH (NOLOCK) ON %2.REFERENCENUMBER = RESERVATIONS.ReferenceNumber AND %2.GUESTNUMBER = "
                               "RESERVATIONS.GuestNumber AND %2.NOTEPAGE = %3")
                    .arg(table, table.section(QLatin1Char(' '), -1), QString::fromLatin1(note[1])));
    }
    sql.Add(QStringLiteral("LEFT OUTER JOIN Rooms WITH (NOLOCK) ON ROOMS.RoomNumber = RESERVATIONROOMLINE.RoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RoomTypes WITH (NOLOCK) ON ROOMTYPES.RoomTypeNumber = RESERVATIONROOMLINE.BookedTypeNumber"));
    if (owner) {
        sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab rax WITH (NOLOCK) ON Reservations.ReferenceNumber = rax.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND Reservations.GuestNumber = rax.GuestNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber"));
    }
    sql.Add(QStringLiteral("WHERE reservations.referencenumber > 0 and ReservationRoomLineXTab.referencenumber IN (SELECT DISTINCT referencenumber FROM "
                           "reservations WITH (NOLOCK) WHERE dbo.GetTotalNumberOfRooms(reservations.referencenumber) > %1")
                .arg(AGroupCriteria.MinNrOfRooms()));
    sql.Add(QStringLiteral("and exists(select arrivaldate from reservationroomline WITH (NOLOCK) inner join ReservationRoomLineXTab WITH (NOLOCK) on "
                           "reservationroomline.linenumber = ReservationRoomLineXTab.linenumber "));
    sql.Add(QStringLiteral("  where referencenumber = reservations.referencenumber and (arrivaldate >= %1 and arrivaldate <= %2)))").arg(F, T));
    sql.Add(QStringLiteral("AND ReservationType IN (") + types + QLatin1Char(')'));
    sql.Add(QStringLiteral("AND RESERVATIONS.Status IN (") + statuses + QLatin1Char(')'));
    if (owner)
        sql.Add(QStringLiteral("AND ra.AddressType = 1"));
    if (AGroupCriteria.OnlyWithinDates)
        sql.Add(QStringLiteral("AND (reservationroomline.arrivaldate >= %1 and reservationroomline.arrivaldate <= %2)").arg(F, T));
    if (!hotels.isEmpty() && hotels != QLatin1String("-1") && TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS)
        sql.Add((THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled) ? QStringLiteral("AND RoomTypes.HotelNumber IN (")
                                                                                  : QStringLiteral("AND ReservationMain.HotelNumber IN ("))
                + hotels + QLatin1Char(')'));
    if (AGroupCriteria.ReportOwnerReservation == TReportOwnerReservation::rorOnly)
        sql.Add(QStringLiteral("AND ra.Link = Rooms.CustomerNumber"));
    else if (AGroupCriteria.ReportOwnerReservation == TReportOwnerReservation::rorExcluded)
        sql.Add(QStringLiteral("AND ((ISNULL(ra.Link, -1) <> ISNULL(Rooms.CustomerNumber, -1)) OR (ISNULL(ra.Link, -1) <= 0))"));
    const QString latest = TMemQueryTable::TimeLimitText(ACriteria.ArrivalTimeValue());
    if (!latest.isEmpty()) {
        sql.Add(QStringLiteral("AND ((Reservations.GuestNumber = 0 AND ReservationRoomLine.ArrivalTime <= %1)").arg(Quoted(latest)));
        sql.Add(QStringLiteral("  OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalTime <= %1))").arg(Quoted(latest)));
    }
    if (!ACriteria.SerialNumbers.trimmed().isEmpty())
        sql.Add(QStringLiteral("AND Reservations.GroupName IN (") + AValues.TextList(QStringLiteral("GroupName"), ACriteria.SerialNumbers) + QLatin1Char(')'));
    sql.Add(QStringLiteral("ORDER BY ReservationMain.ReferenceNumber, ReservationRoomline.Linenumber"));
}

void TGroupsList::SetupGroupList()
{
    if (FieldDefs().Count() == 0) {
        for (const TGroupColumn& column : GroupColumns)
            FieldDefs().Add(QString::fromLatin1(column.Name), column.Type, column.Size);
        CreateDataSet();
    } else if (Active()) {
        EmptyDataSet();
    }
}

void TGroupsList::ReadGroupLines()
{
    if (!Active())
        Open();
    EmptyDataSet();
    TExtSQLQuery& rows = *FQReservations;
    const auto in = [&rows](const char* AName) { return rows.FieldByName(QString::fromLatin1(AName)); };
    const auto out = [this](const char* AName) { return FieldByName(QString::fromLatin1(AName)); };
    int previousLine = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int line = in("Linenumber")->AsInteger();
        const int reference = in("referencenumber")->AsInteger();
        // Rows of one room line follow each other, one per guest row on it: the first counts.
        if (TReservationRoomLineFX::GetNumberOfRooms(reference) >= GroupCriteria.MinNrOfRooms() && line != previousLine) {
            const int rooms = in("NumberOfRooms")->AsInteger();
            const int pax = in("Pax")->AsInteger() * rooms;
            const QList<Variant> stay{Variant(reference), Variant(in("BookedTypeNumber")->AsInteger()), Variant(in("Arrivaldate")->AsString()),
                                      Variant(in("Arrivaltime")->AsString()), Variant(in("DepartureDate")->AsString())};
            if (Locate(QStringLiteral("Referencenumber;RoomtypeNumber;Arrivaldate;ArrivalTime;DepartureDate"), stay)) {
                Edit();
                out("NumberOfRooms")->SetAsInteger(out("NumberOfRooms")->AsInteger() + rooms);
                out("Pax")->SetAsInteger(out("Pax")->AsInteger() + pax);
                Post();
            } else {
                Append();
                out("ReferenceNumber")->SetAsInteger(reference);
                out("GroupID")->SetAsString(GroupCriteria.BreakOnArrivalDate ? in("Arrivaldate")->AsString() : QString());
                out("ReceptionNote")->SetAsString(in("NOTE")->AsString());
                out("ArrangementNote")->SetAsString(in("Note2")->AsString());
                out("SalesNote")->SetAsString(in("Note3")->AsString());
                out("RoomTypeNumber")->SetAsInteger(in("BookedTypeNumber")->AsInteger());
                out("RoomType")->SetAsString(in("Type")->AsString());
                out("ArrName")->SetAsString(in("ArrName")->AsString());
                out("ArrivalDate")->SetAsString(in("Arrivaldate")->AsString());
                out("ArrivalTime")->SetAsString(in("Arrivaltime")->AsString());
                out("DepartureDate")->SetAsString(in("DepartureDate")->AsString());
                out("NumberOfRooms")->SetAsInteger(rooms);
                out("BookingStatus")->SetAsString(in("Status")->AsString());
                out("Pax")->SetAsInteger(pax);
                out("Product")->SetAsString(in("Product")->AsString());
                out("NameList")->SetAsInteger(in("NameListCreated")->AsInteger());
                out("CountryCode1")->SetAsString(in("CountryCode1")->AsString());
                const QString company = in("CompanyName")->AsString();
                out("Company")->SetAsString(company.isEmpty() ? in("AgencyName")->AsString() : company);
                out("Agency")->SetAsString(in("AgencyName")->AsString());
                Post();
            }
        }
        previousLine = line;
    }
}
