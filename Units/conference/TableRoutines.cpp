#include "Units/conference/TableRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QHash>
#include <map>
#include <vector>

namespace {

using T = TDbDataType;

struct TColumn {
    const char* Name;
    TDbDataType Type;
};

// The result columns, tables' first, in the order both procedures give them.
const TColumn Columns[] = {
    {"Index", T::dtInteger},
    {"DoNotShow", T::dtBoolean},
    {"TableNumber", T::dtInteger},
    {"ChairNumber", T::dtInteger},
    {"ConferenceRoomNumber", T::dtInteger},
    {"Number", T::dtInteger},
    {"TableName", T::dtString},
    {"Pax", T::dtInteger},
    {"TableMaxPax", T::dtInteger},
    {"HotelNumber", T::dtInteger},
    {"ConferenceRoomTypeNumber", T::dtInteger},
    {"Status", T::dtInteger},
    {"ReservationConfLineNumber", T::dtInteger},
    {"BookedConferenceRoomTypeNumber", T::dtInteger},
    {"TableStatus", T::dtInteger},
    {"Smoker", T::dtInteger},
    {"Balance", T::dtCurrency},
    {"Name", T::dtString},
    {"ReferenceNumber", T::dtInteger},
    {"GuestNo", T::dtInteger},
    {"Adults", T::dtInteger},
    {"Children1", T::dtInteger},
    {"Children2", T::dtInteger},
    {"Chairs", T::dtInteger},
    {"ArrivalTime", T::dtString},
    {"DepartureTime", T::dtString},
    {"ArrivalDate", T::dtString},
    {"DepartureDate", T::dtString},
    {"RoomNumber", T::dtInteger},
    {"RoomName", T::dtString},
    {"GuestType", T::dtInteger},
    {"CountryCode", T::dtString},
    {"FolioNumber", T::dtInteger},
    {"Note1", T::dtString},
    {"Note2", T::dtString},
    {"Note3", T::dtString},
    {"NoteExists", T::dtBoolean},
    {"Plenum", T::dtBoolean},
    {"IsOpenTable", T::dtBoolean},
    {"Segment", T::dtInteger},
    {"PointOfSale", T::dtInteger},
    {"PurposeCode", T::dtInteger},
    {"Roomproduct", T::dtInteger},
    {"PHONE", T::dtString},
    {"Cell", T::dtString},
    {"ActiveKitchenNote", T::dtInteger},
    {"ArrangementLineText", T::dtString},
    {"LastKitchenNote", T::dtString},
    {"LastKitchenStatement", T::dtInteger},
    {"LastKitchenTime", T::dtDateTime},
};
constexpr int ColumnCount = int(sizeof(Columns) / sizeof(Columns[0]));

int ColumnOf(const QString& AName)
{
    for (int i = 0; i < ColumnCount; ++i)
        if (AName.compare(QLatin1String(Columns[i].Name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A source value in the column's kind; Null stays Null.
TDbValue Typed(const TDbValue& AValue, TDbDataType AType)
{
    if (AValue.IsNull())
        return AValue;
    switch (AType) {
    case T::dtInteger:
        return TDbValue(AValue.AsInteger());
    case T::dtBoolean:
        return TDbValue(AValue.AsInteger() != 0);
    case T::dtString:
        return TDbValue(AValue.AsString());
    default:
        return AValue;
    }
}

struct TCriteria {
    QString Day;   // "yyyymmdd"
    TIntegerList Statuses, Types, Hotels;
    bool ShowRoomNumber = false;
    bool ShowRoomName = false;
};

QString TextOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString();
}

// A list argument; Null is the empty list.
TIntegerList ListOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? TIntegerList() : TIntegerList::Parse(AValue.AsString());
}

bool FlagOf(const TDbValue& AValue)
{
    return !AValue.IsNull() && AValue.AsInteger() != 0;
}

TCriteria CriteriaOf(TDbCallContext& ACall, bool AWithSeatings)
{
    TCriteria c;
    c.Day = ReservationSQL::Date8(ACall.Param(QStringLiteral("StartDate")).AsDateTime());
    c.Statuses = ListOf(ACall.Param(QStringLiteral("StatusCSV")));
    c.Types = ListOf(ACall.Param(QStringLiteral("TypeNumbers")));
    c.Hotels = ListOf(ACall.Param(QStringLiteral("HotelNumberCSV")));
    if (AWithSeatings)
        ListOf(ACall.Param(QStringLiteral("SeatingCSV")));
    c.ShowRoomNumber = FlagOf(ACall.Param(QStringLiteral("ShowRoomNumber")));
    c.ShowRoomName = FlagOf(ACall.Param(QStringLiteral("ShowRoomName")));
    return c;
}

// " AND column IN (list)", nothing for the empty list.
QString InList(const QString& AColumn, const TIntegerList& AList)
{
    return AList.IsEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(AColumn, AList.CSV());
}

// The day's table bookings with what the cashier shows of them; AWhere narrows them.
TDbResultSet Bookings(TDbSession& ASession, const TCriteria& c, const QString& AWhere)
{
    const QString guest = QStringLiteral("ISNULL(hl.GuestNo, 0)");
    const QString folioOf = QStringLiteral("FROM FolioRestResTableChairsXTab x WITH (NOLOCK) INNER JOIN Folios f WITH (NOLOCK) "
                                           "ON f.FolioNumber = x.FolioNumber WHERE x.RestaurantReservationNumber = hl.ReservationConfLineNumber "
                                           "AND f.OpenFolio = 1");
    const auto note = [](int APage) {
        return QStringLiteral("(SELECT MIN(n.Text) FROM ReservationNotes n WITH (NOLOCK) WHERE n.ReferenceNumber = hl.ReferenceNumber "
                              "AND n.GuestNumber = 0 AND n.NotePage = %1) AS Note%1")
            .arg(APage);
    };
    QStringList sql;
    sql << QStringLiteral("/*GetCashierTablesDataset*/SELECT hl.ReservationConfLineNumber, hl.ConferenceRoomNumber, "
                          "hl.BookedConferenceRoomTypeNumber, ISNULL(hl.TableStatus, 0) AS TableStatus, hl.Smoker, "
                          "LTRIM(RTRIM(ISNULL(ra.FIRSTNAME, '') + ' ' + ISNULL(ra.LASTNAME, ''))) AS Name, hl.ReferenceNumber, ")
               + guest
               + QStringLiteral(" AS GuestNo, hl.Adults, hl.Children1, hl.Children2, hl.ChairNumber AS Chairs, hl.ArrivalTime, "
                                "hl.DepartureTime, hl.ArrivalDate, hl.DepartureDate, ro.Number AS RoomNumber, ro.Name AS RoomName, "
                                "rl.ProductNumber AS Roomproduct, r.GUESTTYPE AS GuestType, ra.COUNTRYCODE AS CountryCode, "
                                "(SELECT MIN(x.FolioNumber) FROM FolioRestResTableChairsXTab x WITH (NOLOCK) "
                                "WHERE x.RestaurantReservationNumber = hl.ReservationConfLineNumber) AS FolioNumber, ")
               + note(1) + QStringLiteral(", ") + note(2) + QStringLiteral(", ") + note(3)
               + QStringLiteral(", hl.Plenum, r.MARKETSEGMENT AS Segment, r.POINTOFSALE AS PointOfSale, r.PURPOSECODE AS PurposeCode, "
                                "ra.PHONE, ra.Cell, CASE WHEN EXISTS (SELECT 1 ")
               + folioOf + QStringLiteral(") THEN 1 ELSE 0 END AS IsOpenTable, CASE WHEN EXISTS (SELECT 1 ") + folioOf
               + QStringLiteral(" AND EXISTS (SELECT 1 FROM KitchenStatement ks WITH (NOLOCK) WHERE ks.FolioNumber = f.FolioNumber)) "
                                "THEN 1 ELSE 0 END AS ActiveKitchenNote")
        << QStringLiteral("FROM ReservationConferenceLine hl WITH (NOLOCK)")
        << QStringLiteral("LEFT OUTER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = ") + guest
        << QStringLiteral("LEFT OUTER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = (SELECT MIN(rax.AddressNumber) "
                          "FROM ReservationAddressXTab rax WITH (NOLOCK) WHERE rax.ReferenceNumber = hl.ReferenceNumber "
                          "AND rax.GuestNumber = %1 AND rax.AddressTypeNumber = %2)")
               .arg(guest)
               .arg(int(TAddressType::atGuest))
        << QStringLiteral("LEFT OUTER JOIN ReservationRoomline rl WITH (NOLOCK) ON rl.LINENUMBER = (SELECT MIN(rlx.LINENUMBER) "
                          "FROM ReservationRoomLineXTab rlx WITH (NOLOCK) INNER JOIN ReservationRoomline rld WITH (NOLOCK) "
                          "ON rld.LINENUMBER = rlx.LINENUMBER WHERE rlx.ReferenceNumber = hl.ReferenceNumber AND rlx.GuestNumber = %1 "
                          "AND rld.ArrivalDate <= :Day AND rld.DepartureDate >= :Day)")
               .arg(guest)
        << QStringLiteral("LEFT OUTER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = rl.RoomNumber")
        << QStringLiteral("LEFT OUTER JOIN ConferenceRoomTypes ct WITH (NOLOCK) ON ct.ConferenceRoomTypeNumber = hl.BookedConferenceRoomTypeNumber")
        << QStringLiteral("WHERE hl.TableBooking = 1 AND hl.ArrivalDate = :Day") + InList(QStringLiteral("ISNULL(hl.TableStatus, 0)"), c.Statuses)
               + AWhere
        << QStringLiteral("ORDER BY hl.ArrivalTime, hl.ReservationConfLineNumber");
    return ASession.Query(sql.join(QLatin1Char('\n')), {{QStringLiteral("Day"), c.Day}});
}

// The ware texts of the day's arrangement lines per reservation row, by time.
QHash<QString, QString> ArrangementTexts(TDbSession& ASession, const TCriteria& c)
{
    const TDbResultSet lines = ASession.Query(
        QStringLiteral("/*GetCashierTablesDataset*/SELECT ax.ReferenceNumber, ax.GuestNumber, al.WareText FROM ArrangementLines al WITH (NOLOCK) "
                       "INNER JOIN ArrangementReservationsXtab ax WITH (NOLOCK) ON ax.ArrangementLineNumber = al.ArrangementLineNumber "
                       "WHERE al.Date = :Day AND ax.ReferenceNumber IN (SELECT ReferenceNumber FROM ReservationConferenceLine WITH (NOLOCK) "
                       "WHERE TableBooking = 1 AND ArrivalDate = :Day) ORDER BY ax.ReferenceNumber, ax.GuestNumber, al.Time, al.ArrangementLineNumber"),
        {{QStringLiteral("Day"), c.Day}});
    QHash<QString, QString> texts;
    for (int i = 0; i < lines.RowCount(); ++i) {
        const QString text = TextOf(lines.Value(i, 2));
        if (text.isEmpty())
            continue;
        QString& joined = texts[QStringLiteral("%1/%2").arg(lines.Value(i, 0).AsInteger()).arg(lines.Value(i, 1).AsInteger())];
        joined += (joined.isEmpty() ? QString() : QStringLiteral(", ")) + text;
    }
    return texts;
}

class TRowMaker {
public:
    TRowMaker(TDbSession& ASession, const TCriteria& ACriteria) : FCriteria(ACriteria), FTexts(ArrangementTexts(ASession, ACriteria))
    {
        for (int i = 0; i < ColumnCount; ++i)
            FResult.Columns.append({QString::fromLatin1(Columns[i].Name), QString(), Columns[i].Type});
    }

    // One row: the table's columns from ATables' row (none below 0), the booking's from
    // ABookings' row (none below 0).
    void Add(const TDbResultSet& ATables, int ATable, const TDbResultSet& ABookings, int ABooking)
    {
        QList<TDbValue> row;
        for (int i = 0; i < ColumnCount; ++i)
            row.append(TDbValue());
        row[ColumnOf(QStringLiteral("Index"))] = TDbValue(0);
        row[ColumnOf(QStringLiteral("DoNotShow"))] = TDbValue(false);
        row[ColumnOf(QStringLiteral("Status"))] = TDbValue(0);
        Copy(row, ATables, ATable);
        Copy(row, ABookings, ABooking);
        if (ABooking < 0) {
            FResult.Rows.append(row);
            return;
        }
        if (!FCriteria.ShowRoomNumber)
            row[ColumnOf(QStringLiteral("RoomNumber"))] = TDbValue();
        if (!FCriteria.ShowRoomName)
            row[ColumnOf(QStringLiteral("RoomName"))] = TDbValue();
        row[ColumnOf(QStringLiteral("Status"))] = row[ColumnOf(QStringLiteral("TableStatus"))];
        bool noted = false;
        for (const char* page : {"Note1", "Note2", "Note3"})
            noted = noted || !TextOf(row[ColumnOf(QLatin1String(page))]).trimmed().isEmpty();
        row[ColumnOf(QStringLiteral("NoteExists"))] = TDbValue(noted);
        const QString key = QStringLiteral("%1/%2").arg(row[ColumnOf(QStringLiteral("ReferenceNumber"))].AsInteger())
                                .arg(row[ColumnOf(QStringLiteral("GuestNo"))].AsInteger());
        if (FTexts.contains(key))
            row[ColumnOf(QStringLiteral("ArrangementLineText"))] = TDbValue(FTexts.value(key));
        FResult.Rows.append(row);
    }

    TDbResultSet Take() { return std::move(FResult); }

private:
    static void Copy(QList<TDbValue>& ARow, const TDbResultSet& ASource, int ARow2)
    {
        if (ARow2 < 0)
            return;
        for (int c = 0; c < ASource.ColumnCount(); ++c) {
            const int column = ColumnOf(ASource.Columns[c].Name);
            if (column >= 0)
                ARow[column] = Typed(ASource.Value(ARow2, c), Columns[column].Type);
        }
    }

    const TCriteria& FCriteria;
    QHash<QString, QString> FTexts;
    TDbResultSet FResult;
};

void GetCashierTablesDataset(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TCriteria c = CriteriaOf(ACall, true);
    const TDbResultSet tables = session.Query(
        QStringLiteral("/*GetCashierTablesDataset*/SELECT t.ConferenceRoomNumber AS TableNumber, t.ChairNumber, t.ConferenceRoomNumber, t.Number, "
                       "t.Name AS TableName, t.Pax, t.TableMaxPax, t.HotelNumber, t.ConferenceRoomTypeNumber FROM ConferenceRooms t WITH (NOLOCK) "
                       "WHERE t.Istable = 1 AND ISNULL(t.MarkAsDeleted, 0) = 0 AND CONVERT(VARCHAR(8), t.TableDate, 112) = :Day")
            + InList(QStringLiteral("t.ConferenceRoomTypeNumber"), c.Types) + InList(QStringLiteral("t.HotelNumber"), c.Hotels)
            + QStringLiteral(" ORDER BY t.HotelNumber, t.Number, t.ChairNumber, t.ConferenceRoomNumber"),
        {{QStringLiteral("Day"), c.Day}});
    const TDbResultSet bookings = Bookings(session, c, QStringLiteral(" AND hl.ConferenceRoomNumber > 0"));
    std::map<int, std::vector<int>> onTable;
    const int hallColumn = bookings.ColumnIndex(QStringLiteral("ConferenceRoomNumber"));
    for (int i = 0; i < bookings.RowCount(); ++i)
        onTable[bookings.Value(i, hallColumn).AsInteger()].push_back(i);
    TRowMaker rows(session, c);
    for (int t = 0; t < tables.RowCount(); ++t) {
        const auto found = onTable.find(tables.Value(t, QStringLiteral("ConferenceRoomNumber")).AsInteger());
        if (found == onTable.end()) {
            rows.Add(tables, t, bookings, -1);
            continue;
        }
        for (const int b : found->second)
            rows.Add(tables, t, bookings, b);
    }
    ACall.SetResult(rows.Take());
}

void GetCashierTablesDatasetUnAllocated(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TCriteria c = CriteriaOf(ACall, false);
    const TDbResultSet bookings =
        Bookings(session, c,
                 QStringLiteral(" AND ISNULL(hl.ConferenceRoomNumber, 0) = 0") + InList(QStringLiteral("hl.BookedConferenceRoomTypeNumber"), c.Types)
                     + InList(QStringLiteral("ct.HotelNumber"), c.Hotels));
    TRowMaker rows(session, c);
    const TDbResultSet noTables;
    for (int b = 0; b < bookings.RowCount(); ++b)
        rows.Add(noTables, -1, bookings, b);
    ACall.SetResult(rows.Take());
}

QList<TDbProcParamDef> Params(bool AWithSeatings)
{
    QList<TDbProcParamDef> params{DbIn(QStringLiteral("StartDate"), T::dtDateTime),
                                  DbIn(QStringLiteral("CheckHalls"), T::dtBoolean, TDbValue(false)),
                                  DbIn(QStringLiteral("StatusCSV"), T::dtString, TDbValue(QString())),
                                  DbIn(QStringLiteral("TypeNumbers"), T::dtString, TDbValue(QString())),
                                  DbIn(QStringLiteral("HotelNumberCSV"), T::dtString, TDbValue(QString())),
                                  DbIn(QStringLiteral("WareNumber"), T::dtInteger, TDbValue(0)),
                                  DbIn(QStringLiteral("ShowRoomNumber"), T::dtBoolean, TDbValue(false)),
                                  DbIn(QStringLiteral("ShowRoomName"), T::dtBoolean, TDbValue(false))};
    if (AWithSeatings)
        params.append(DbIn(QStringLiteral("SeatingCSV"), T::dtString, TDbValue(QString())));
    return params;
}

}   // namespace

namespace TableRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("GetCashierTablesDataset"), Params(true), &GetCashierTablesDataset});
    DbRegisterProcedure({QStringLiteral("GetCashierTablesDatasetUnAllocated"), Params(false), &GetCashierTablesDatasetUnAllocated});
}

}   // namespace TableRoutines
