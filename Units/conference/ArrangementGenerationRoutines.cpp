#include "Units/conference/ArrangementGenerationRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementRuleLine.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

QString Day8(TDateTime ADay)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADay);
}

TDateTime DayOf(const TDbValue& AValue)
{
    if (AValue.IsNull())
        return TDateTime(0);
    if (AValue.DataType() == TDbDataType::dtString) {
        const QDate date = QDate::fromString(AValue.AsString().trimmed().left(8), QStringLiteral("yyyyMMdd"));
        return DateTimeFromQDate(date);
    }
    return DateOf(AValue.AsDateTime());
}

// Which line is being generated: a room line (ArrangementRoomXtab) or a hall line
// (ArrangementReservationConferenceLineXtab).
struct TSource {
    bool Hall = false;
    int Line = 0;
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    int Product = 0;
    int Packet = 0;   // a hall line's own packet; 0: the product's
    TDateTime First;
    TDateTime Last;
    int Pieces = 0;
};

QString LinkTable(bool AHall)
{
    return AHall ? QStringLiteral("ArrangementReservationConferenceLineXtab") : QStringLiteral("ArrangementRoomXtab");
}

QString LinkColumn(bool AHall)
{
    return AHall ? QStringLiteral("ReservationConfLineNumber") : QStringLiteral("Linenumber");
}

// Rows inserted into one table many at a time: one statement of many rows costs the
// library one start and end where a statement per row costs it one each, and a line's
// statement also one run of its time-stamp trigger's set-up. The rows go in their order,
// so that the rows and their numbers are those of an insert per row.
class TRowsInsert {
public:
    // AHead: "INSERT INTO T (columns) VALUES "; ARow: one row's values, with a mark for
    // each name of ANames (a name may stand more than once) and constants.
    TRowsInsert(TDbSession& ASession, const QString& AHead, const QString& ARow, const QStringList& ANames)
        : FSession(ASession), FHead(AHead), FRow(ARow), FNames(ANames)
    {
    }

    // Inserts the rows (a value per name each); AAfter(first, count) runs after each
    // statement with the share of the rows it wrote.
    void Run(const std::vector<QList<TDbValue>>& ARows, const std::function<void(int, int)>& AAfter = {})
    {
        for (int first = 0; first < int(ARows.size()); first += RowsPerInsert) {
            const int count = std::min(RowsPerInsert, int(ARows.size()) - first);
            TStatement& statement = Of(count);
            for (int r = 0; r < count; ++r) {
                const QList<TDbValue>& row = ARows[size_t(first + r)];
                for (int n = 0; n < FNames.size(); ++n)
                    statement.Statement.SetParam(statement.Slots[size_t(r * FNames.size() + n)], row.at(n));
            }
            statement.Statement.Execute();
            if (AAfter)
                AAfter(first, count);
        }
    }

private:
    static constexpr int RowsPerInsert = 64;
    struct TStatement {
        TStatement(TDbSession& ASession, const QString& ASQL) : Statement(ASession, ASQL) {}
        TDbStatement Statement;
        std::vector<int> Slots;   // per row and name: the parameter's position
    };

    TStatement& Of(int ACount)
    {
        std::unique_ptr<TStatement>& statement = FStatements[ACount];
        if (!statement) {
            QStringList rows;
            for (int r = 0; r < ACount; ++r) {
                QString row = FRow;
                row.replace(FMark, QStringLiteral(":\\1_%1").arg(r));
                rows << row;
            }
            statement = std::make_unique<TStatement>(FSession, FHead + rows.join(QStringLiteral(", ")));
            for (int r = 0; r < ACount; ++r)
                for (const QString& name : FNames)
                    statement->Slots.push_back(statement->Statement.ParamIndex(QStringLiteral("%1_%2").arg(name).arg(r)));
        }
        return *statement;
    }

    TDbSession& FSession;
    const QString FHead;
    const QString FRow;
    const QStringList FNames;
    const QRegularExpression FMark{QStringLiteral(":(\\w+)")};   // compiled once, not once per row of a statement
    std::map<int, std::unique_ptr<TStatement>> FStatements;
};

// The inserts of generated lines and their links, each table's rows many at a time.
struct TLineInserts {
    explicit TLineInserts(TDbSession& ASession) : Session(ASession) {}

    TDbSession& Session;
    TRowsInsert Lines{Session,
                      QStringLiteral("INSERT INTO ArrangementLines (Date, Time, DepartureTime, WareNumber, WareText, PacketItemNumber, PacketItemWareNumber, "
                                     "PacketItemWareText, PacketItemPrice, PacketItemTime, Pieces, Price, TotalPrice, IsArrLineMoved, ReadOnly, "
                                     "IsUserModified, IsPiecesUserModified, PiecesModifiedDiff, WareHasRule) VALUES "),
                      QStringLiteral("(:Day, :Time, :Departure, :Ware, :Text, :Item, :Ware, :Text, :Price, :Time, :Pieces, :Price, :Total, 0, 0, 0, 0, 0, :Rule)"),
                      {QStringLiteral("Day"), QStringLiteral("Time"), QStringLiteral("Departure"), QStringLiteral("Ware"), QStringLiteral("Text"),
                       QStringLiteral("Item"), QStringLiteral("Price"), QStringLiteral("Pieces"), QStringLiteral("Total"), QStringLiteral("Rule")}};
    TRowsInsert ReservationLinks{Session,
                                 QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, "
                                                "PlusProductLineNumber) VALUES "),
                                 QStringLiteral("(:Arr, :Ref, :Guest, 0)"), {QStringLiteral("Arr"), QStringLiteral("Ref"), QStringLiteral("Guest")}};
    TRowsInsert HallLinks{Session, QStringLiteral("INSERT INTO ArrangementReservationConferenceLineXtab (ArrangementLineNumber, ReservationConfLineNumber) VALUES "),
                          QStringLiteral("(:Arr, :Line)"), {QStringLiteral("Arr"), QStringLiteral("Line")}};
    TRowsInsert RoomLinks{Session, QStringLiteral("INSERT INTO ArrangementRoomXtab (ArrangementLineNumber, Linenumber, PacketItemNumber, PlusProductLineNumber) VALUES "),
                          QStringLiteral("(:Arr, :Line, :Item, 0)"), {QStringLiteral("Arr"), QStringLiteral("Line"), QStringLiteral("Item")}};
    TRowsInsert Departments{Session, QStringLiteral("INSERT INTO ArrangementLineDepartmentXTab (FK_ArrangementLineNumber, FK_DepartmentNumber) VALUES "),
                            QStringLiteral("(:Arr, :Dep)"), {QStringLiteral("Arr"), QStringLiteral("Dep")}};
};

// A generated line waiting for its insert: its values in the order of TLineInserts::Lines,
// and its packet item's departments.
struct TNewLine {
    QList<TDbValue> Values;
    int Item = 0;
    QList<TDbValue> Departments;
};

// The statements of a generation, each compiled on its first run and run again with new
// values only: a recreation deletes and makes every item of every day of every line.
struct TStatements {
    explicit TStatements(TDbSession& ASession) : Session(ASession) {}

    TDbSession& Session;
    TDbStatement DeleteRoomLinks{Session, QStringLiteral("DELETE FROM ArrangementRoomXtab WHERE ArrangementLineNumber = :Line")};
    TDbStatement DeleteReservationLinks{Session, QStringLiteral("DELETE FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = :Line")};
    TDbStatement DeleteDepartments{Session, QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = :Line")};
    TDbStatement DeleteHallLinks{Session, QStringLiteral("DELETE FROM ArrangementReservationConferenceLineXtab WHERE ArrangementLineNumber = :Line")};
    TDbStatement DeleteLines{Session, QStringLiteral("DELETE FROM ArrangementLines WHERE ArrangementLineNumber = :Line")};
    TDbStatement PacketOfDay{Session, QStringLiteral("SELECT MIN(FK_PacketNumber) FROM ProductPricePacket WHERE FK_ProductNumber = :Product "
                                                     "AND PacketType = :Kind AND StartDate <= :Day AND EndDate >= :Day")};
    TDbStatement AnyUserDeleted{Session,
                                QStringLiteral("SELECT COUNT(*) FROM ArrangementLinesDeleted WHERE ReferenceNumber = :Ref AND LineNumber = :Line")};
    TDbStatement UserDeleted{Session, QStringLiteral("SELECT COUNT(*) FROM ArrangementLinesDeleted WHERE ReferenceNumber = :Ref AND LineNumber = :Line "
                                                     "AND Date = :Day AND PacketItemNumber = :Item AND ISNULL(PacketItemTime, '') = :Time")};
    TDbStatement PacketItems{
        Session, QStringLiteral("SELECT pi.PacketItemNumber, pi.WareNumber, ISNULL(pi.Time, ''), pi.DepartureTime, "
                                "ISNULL(NULLIF(pi.TextOverwrite, ''), w.WareName), ISNULL(pi.PriceOverwrite, w.Price), "
                                "CASE WHEN EXISTS (SELECT 1 FROM RecurringPatternWareXTab rp WHERE rp.FK_WareNumber = pi.WareNumber) THEN 1 ELSE 0 END "
                                "FROM PacketItem_New pi LEFT OUTER JOIN Ware w ON w.WareNumber = pi.WareNumber "
                                "WHERE pi.PacketNumber = :Packet ORDER BY pi.SortNumber, pi.PacketItemNumber")};
    TDbStatement ItemDepartments{Session, QStringLiteral("SELECT DISTINCT FK_Department FROM PacketItem_NewDepartmentXTab WHERE PacketItemNumber = :Item")};
    // The departments of a packet item, by item: generating writes lines and links, never
    // an item's departments, so each item is asked once.
    QHash<int, QList<TDbValue>> Departments;
    TLineInserts Inserts{Session};
};


// Runs the statement with these values; its result set until its next run.
const TDbResultSet& Run(TDbStatement& AStatement, std::initializer_list<TDbParam> AValues = {})
{
    for (const TDbParam& value : AValues)
        AStatement.Params().Set(value.Name, value.Value);
    AStatement.Execute();
    return AStatement.Result();
}

void DeleteLine(TStatements& A, int ALine)
{
    for (TDbStatement* statement : {&A.DeleteRoomLinks, &A.DeleteReservationLinks, &A.DeleteDepartments, &A.DeleteHallLinks, &A.DeleteLines})
        Run(*statement, {{QStringLiteral("Line"), ALine}});
}

// DeleteLine for many lines, a share of them at a time: each table's rows of the lines go
// in one statement per share, of the same text for every share (the last one repeats its
// last line). The tables have no triggers or cascades on delete, so what is left is the
// same as line by line.
constexpr int LinesPerDelete = 64;

void DeleteLines(TDbSession& ASession, const QList<int>& ALines)
{
    QStringList marks;
    for (int i = 0; i < LinesPerDelete; ++i)
        marks << QStringLiteral(":L%1").arg(i);
    const QString in = QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    std::vector<std::unique_ptr<TDbStatement>> statements;
    for (const QString& table : {QStringLiteral("ArrangementRoomXtab ArrangementLineNumber"), QStringLiteral("ArrangementReservationsXtab ArrangementLineNumber"),
                                 QStringLiteral("ArrangementLineDepartmentXTab FK_ArrangementLineNumber"),
                                 QStringLiteral("ArrangementReservationConferenceLineXtab ArrangementLineNumber"),
                                 QStringLiteral("ArrangementLines ArrangementLineNumber")}) {
        const QStringList parts = table.split(QLatin1Char(' '));
        statements.push_back(std::make_unique<TDbStatement>(ASession, QStringLiteral("DELETE FROM %1 WHERE %2").arg(parts.at(0), parts.at(1)) + in));
    }
    // The marks' positions, found once: every statement has the same marks.
    std::vector<std::vector<int>> positions;
    for (const auto& statement : statements) {
        positions.emplace_back();
        for (const QString& mark : marks)
            positions.back().push_back(statement->ParamIndex(mark));
    }
    for (int first = 0; first < ALines.size(); first += LinesPerDelete) {
        for (size_t s = 0; s < statements.size(); ++s) {
            for (int i = 0; i < LinesPerDelete; ++i)
                statements[s]->SetInteger(positions[s][size_t(i)], ALines.at(std::min(first + i, int(ALines.size()) - 1)));
            statements[s]->Execute();
        }
    }
}

// The source's generated lines of its guest row go; a line another room line shares only
// loses this one's link.
void RemoveGenerated(TStatements& A, const TSource& S)
{
    const TDbResultSet lines = A.Session.Query(
        QStringLiteral("SELECT DISTINCT x.ArrangementLineNumber, (SELECT COUNT(*) FROM %1 o WHERE o.ArrangementLineNumber = x.ArrangementLineNumber "
                       "AND o.%2 <> :Line) FROM %1 x INNER JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = x.ArrangementLineNumber "
                       "WHERE x.%2 = :Line AND r.ReferenceNumber = :Ref AND ISNULL(r.GuestNumber, 0) = :Guest")
            .arg(LinkTable(S.Hall), LinkColumn(S.Hall)),
        {{QStringLiteral("Line"), S.Line}, {QStringLiteral("Ref"), S.ReferenceNumber}, {QStringLiteral("Guest"), S.GuestNumber}});
    for (const QList<TDbValue>& row : lines.Rows) {
        const int line = row.at(0).AsInteger();
        if (IntegerOf(row.at(1)) > 0)
            A.Session.Execute(QStringLiteral("DELETE FROM %1 WHERE ArrangementLineNumber = :Arr AND %2 = :Line").arg(LinkTable(S.Hall), LinkColumn(S.Hall)),
                              {{QStringLiteral("Arr"), line}, {QStringLiteral("Line"), S.Line}});
        else
            DeleteLine(A, line);
    }
}

// Guest 0 leaves a room line alone whose lines belong to guest rows.
bool OwnedByGuests(TDbSession& ASession, const TSource& S)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT COUNT(*) FROM %1 x INNER JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = x.ArrangementLineNumber "
                       "WHERE x.%2 = :Line AND r.ReferenceNumber = :Ref AND ISNULL(r.GuestNumber, 0) > 0")
            .arg(LinkTable(S.Hall), LinkColumn(S.Hall)),
        {{QStringLiteral("Line"), S.Line}, {QStringLiteral("Ref"), S.ReferenceNumber}});
    return rows.RowCount() > 0 && IntegerOf(rows.Value(0, 0)) > 0;
}

// The packet of the day's kind, valid on the day; 0 without one.
int PacketOfDay(TStatements& A, int AProduct, TPacketType AKind, TDateTime ADay)
{
    const TDbResultSet& rows =
        Run(A.PacketOfDay, {{QStringLiteral("Product"), AProduct}, {QStringLiteral("Kind"), int(AKind)}, {QStringLiteral("Day"), TDbValue(ADay)}});
    return rows.RowCount() > 0 ? IntegerOf(rows.Value(0, 0)) : 0;
}

// Whether a user deleted any line of the source's room or hall line: without one, no item
// of it needs the look-up below.
bool AnyUserDeleted(TStatements& A, const TSource& S)
{
    const TDbResultSet& rows = Run(A.AnyUserDeleted, {{QStringLiteral("Ref"), S.ReferenceNumber}, {QStringLiteral("Line"), S.Line}});
    return rows.RowCount() > 0 && IntegerOf(rows.Value(0, 0)) > 0;
}

bool UserDeleted(TStatements& A, const TSource& S, const QString& ADay, int AItem, const QString& AItemTime)
{
    const TDbResultSet& rows = Run(A.UserDeleted, {{QStringLiteral("Ref"), S.ReferenceNumber},
                                                   {QStringLiteral("Line"), S.Line},
                                                   {QStringLiteral("Day"), ADay},
                                                   {QStringLiteral("Item"), AItem},
                                                   {QStringLiteral("Time"), AItemTime}});
    return rows.RowCount() > 0 && IntegerOf(rows.Value(0, 0)) > 0;
}

// A packet's items with their ware's text, price and rule, in their order.
TDbResultSet PacketItems(TStatements& A, int APacket)
{
    return Run(A.PacketItems, {{QStringLiteral("Packet"), APacket}});
}

// The day's lines of the packet's items, added to ALines; AAnyDeleted false: the user
// deleted none of the source's lines.
void AddItems(TStatements& A, const TSource& S, const TDbResultSet& AItems, TDateTime ADay, bool AAnyDeleted, std::vector<TNewLine>& ALines)
{
    const QString day = Day8(ADay);
    for (const QList<TDbValue>& item : AItems.Rows) {
        const int number = item.at(0).AsInteger();
        const QString time = item.at(2).AsString().trimmed();
        if (AAnyDeleted && UserDeleted(A, S, day, number, time))
            continue;
        const double price = item.at(5).IsNull() ? 0 : item.at(5).AsFloat();
        auto departments = A.Departments.find(number);
        if (departments == A.Departments.end()) {
            QList<TDbValue> keys;
            for (const QList<TDbValue>& row : Run(A.ItemDepartments, {{QStringLiteral("Item"), number}}).Rows)
                keys << row.at(0);
            departments = A.Departments.insert(number, keys);
        }
        TNewLine line;
        line.Values = {day, time, item.at(3), item.at(1), item.at(4), number, TDbValue(Currency(price)), S.Pieces, TDbValue(Currency(price * S.Pieces)),
                       IntegerOf(item.at(6))};
        line.Item = number;
        line.Departments = *departments;
        ALines.push_back(std::move(line));
    }
}

// Inserts the source's new lines, then their links: each line's number follows the one
// before (the table's numbers only grow, and the statement is the only writer), so a
// statement's last number, @@IDENTITY after it, gives the numbers of its share.
void InsertLines(TLineInserts& AInserts, const TSource& S, const std::vector<TNewLine>& ALines)
{
    if (ALines.empty())
        return;
    std::vector<QList<TDbValue>> values;
    values.reserve(ALines.size());
    for (const TNewLine& line : ALines)
        values.push_back(line.Values);
    std::vector<int> numbers(ALines.size());
    AInserts.Lines.Run(values, [&](int AFirst, int ACount) {
        const int last = int(AInserts.Session.Identity());
        if (last - ACount + 1 < 1)
            throw EDatabaseError(dbeGeneral, QStringLiteral("The arrangement generation: the new arrangement line got no number"));
        for (int i = 0; i < ACount; ++i)
            numbers[size_t(AFirst + i)] = last - ACount + 1 + i;
    });
    std::vector<QList<TDbValue>> reservation, owner, departments;
    for (size_t i = 0; i < ALines.size(); ++i) {
        const int number = numbers[i];
        reservation.push_back({number, S.ReferenceNumber, S.GuestNumber});
        if (S.Hall)
            owner.push_back({number, S.Line});
        else
            owner.push_back({number, S.Line, ALines[i].Item});
        for (const TDbValue& department : ALines[i].Departments)
            departments.push_back({number, department});
    }
    AInserts.ReservationLinks.Run(reservation);
    (S.Hall ? AInserts.HallLinks : AInserts.RoomLinks).Run(owner);
    AInserts.Departments.Run(departments);
}

// The lines of every day of the period: arrival packet first, departure packet last, stay
// packets between; a hall line with a packet of its own takes it on every day.
// AOldLinesGone: the caller has deleted every line of the reservation with a room or hall
// link and makes each room or hall line's lines once per guest, so that no generated line of
// the source is left to remove.
// AGuestLines false: no named guest's lines of the source can exist (the caller deleted
// them and makes none before this), so guest 0 need not look for them.
void Generate(TStatements& A, const TSource& S, bool AOldLinesGone = false, bool AGuestLines = true)
{
    if (!AOldLinesGone)
        RemoveGenerated(A, S);
    if (S.GuestNumber == 0 && AGuestLines && OwnedByGuests(A.Session, S))
        return;
    if (S.Product <= 0 && S.Packet <= 0)
        return;
    const TDateTime first = DateOf(S.First);
    const TDateTime last = DateOf(S.Last);
    // Read once for the period: generating writes lines and links, never packets or a
    // user's deletions.
    const bool anyDeleted = AnyUserDeleted(A, S);
    QMap<int, TDbResultSet> items;
    std::vector<TNewLine> lines;
    for (TDateTime day = first; day <= last; day = IncDay(day)) {
        int packet = S.Packet;
        if (packet <= 0) {
            const TPacketType kind = day == first ? TPacketType::ptArrival : day == last ? TPacketType::ptDeparture : TPacketType::ptStay;
            packet = PacketOfDay(A, S.Product, kind, day);
        }
        if (packet <= 0)
            continue;
        auto found = items.find(packet);
        if (found == items.end())
            found = items.insert(packet, PacketItems(A, packet));
        AddItems(A, S, *found, day, anyDeleted, lines);
    }
    // Nothing above reads the lines or links it makes.
    InsertLines(A.Inserts, S, lines);
}

int Persons(int AAdults, int AChildren1, int AChildren2)
{
    return AAdults + AChildren1 + AChildren2;
}

void FromNameList(TDbCallContext& ACall)
{
    TSource s;
    s.Line = IntegerOf(ACall.Param(QStringLiteral("LineNumber")));
    s.ReferenceNumber = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    s.GuestNumber = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    s.Product = IntegerOf(ACall.Param(QStringLiteral("New_ProductNumber")));
    s.First = DayOf(ACall.Param(QStringLiteral("New_StartDate")));
    s.Last = DayOf(ACall.Param(QStringLiteral("New_Enddate")));
    s.Pieces = IntegerOf(ACall.Param(QStringLiteral("New_Pieces"))) *
               Persons(IntegerOf(ACall.Param(QStringLiteral("New_NumberOfPersons"))), IntegerOf(ACall.Param(QStringLiteral("New_NumberOfChildren1"))),
                       IntegerOf(ACall.Param(QStringLiteral("New_NumberOfChildren2"))));
    TStatements statements(ACall.Session());
    Generate(statements, s);
}

void FromHallLine(TDbCallContext& ACall)
{
    TSource s;
    s.Hall = true;
    s.Line = IntegerOf(ACall.Param(QStringLiteral("LineNumber")));
    s.ReferenceNumber = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    s.GuestNumber = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    s.Product = IntegerOf(ACall.Param(QStringLiteral("New_ProductNumber")));
    s.Packet = s.Product == -3 ? 0 : IntegerOf(ACall.Param(QStringLiteral("New_PacketNumber")));
    if (s.Product == -3)
        s.Product = 0;
    s.First = DayOf(ACall.Param(QStringLiteral("New_StartDate")));
    s.Last = DayOf(ACall.Param(QStringLiteral("New_Enddate")));
    s.Pieces = std::max(1, IntegerOf(ACall.Param(QStringLiteral("New_Pieces")))) *
               Persons(IntegerOf(ACall.Param(QStringLiteral("New_NumberOfPersons"))), IntegerOf(ACall.Param(QStringLiteral("New_NumberOfChildren"))),
                       IntegerOf(ACall.Param(QStringLiteral("New_NumberOfChildren2"))));
    TStatements statements(ACall.Session());
    Generate(statements, s);
}

// The guest rows whose generated lines hang on each room line (AHall false) or hall line of
// the reservation: recreation makes each owner's lines again, on the owner.
QMap<int, QList<int>> LineOwners(TDbSession& ASession, int AReferenceNumber, bool AHall)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT DISTINCT x.%2, ISNULL(r.GuestNumber, 0) FROM %1 x INNER JOIN ArrangementReservationsXtab r ON "
                       "r.ArrangementLineNumber = x.ArrangementLineNumber WHERE r.ReferenceNumber = :Ref ORDER BY 1, 2")
            .arg(LinkTable(AHall), LinkColumn(AHall)),
        {{QStringLiteral("Ref"), AReferenceNumber}});
    QMap<int, QList<int>> owners;
    for (const QList<TDbValue>& row : rows.Rows)
        owners[IntegerOf(row.at(0))] << IntegerOf(row.at(1));
    return owners;
}

// A named guest's own product (the line's when it has none), stay and persons.
void TakeGuestRow(TDbSession& ASession, TSource& S)
{
    const TDbResultSet guest = ASession.Query(
        QStringLiteral("SELECT ProductNumber, ArrivalDate, DepartureDate, Adults, Children1, Children2 FROM Reservations "
                       "WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
        {{QStringLiteral("Ref"), S.ReferenceNumber}, {QStringLiteral("Guest"), S.GuestNumber}});
    if (guest.RowCount() == 0)
        return;
    if (IntegerOf(guest.Value(0, 0)) > 0)
        S.Product = IntegerOf(guest.Value(0, 0));
    S.First = DayOf(guest.Value(0, 1));
    S.Last = DayOf(guest.Value(0, 2));
    S.Pieces = Persons(IntegerOf(guest.Value(0, 3)), IntegerOf(guest.Value(0, 4)), IntegerOf(guest.Value(0, 5)));
}

void Recreate(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int ref = IntegerOf(ACall.Param(QStringLiteral("Refno")));
    const QMap<int, QList<int>> roomOwners = LineOwners(session, ref, false);
    const QMap<int, QList<int>> hallOwners = LineOwners(session, ref, true);
    const TDbResultSet generated = session.Query(
        QStringLiteral("SELECT DISTINCT r.ArrangementLineNumber FROM ArrangementReservationsXtab r WHERE r.ReferenceNumber = :Ref AND ("
                       "EXISTS (SELECT 1 FROM ArrangementRoomXtab x WHERE x.ArrangementLineNumber = r.ArrangementLineNumber) OR "
                       "EXISTS (SELECT 1 FROM ArrangementReservationConferenceLineXtab h WHERE h.ArrangementLineNumber = r.ArrangementLineNumber))"),
        {{QStringLiteral("Ref"), ref}});
    QList<int> generatedLines;
    for (const QList<TDbValue>& row : generated.Rows)
        generatedLines << row.at(0).AsInteger();
    DeleteLines(session, generatedLines);
    TStatements statements(session);
    const TDbResultSet rooms = session.Query(
        QStringLiteral("SELECT rl.LINENUMBER, rl.ProductNumber, rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms, rl.Adults, "
                       "rl.Children1, rl.Children2 FROM ReservationRoomline rl WHERE EXISTS (SELECT 1 FROM ReservationRoomLineXTab x "
                       "WHERE x.LINENUMBER = rl.LINENUMBER AND x.ReferenceNumber = :Ref) ORDER BY rl.LINENUMBER"),
        {{QStringLiteral("Ref"), ref}});
    for (const QList<TDbValue>& row : rooms.Rows) {
        const int line = row.at(0).AsInteger();
        // The guests that owned the line's lines, the booking row when none did; named guests
        // first, so that the booking row leaves a line its guests own alone.
        QList<int> owners = roomOwners.value(line, {0});
        std::sort(owners.begin(), owners.end(), std::greater<int>());
        for (const int guest : owners) {
            TSource s;
            s.Line = line;
            s.ReferenceNumber = ref;
            s.GuestNumber = guest;
            s.Product = IntegerOf(row.at(1));
            s.First = DayOf(row.at(2));
            s.Last = DayOf(row.at(3));
            s.Pieces = std::max(1, IntegerOf(row.at(4))) * Persons(IntegerOf(row.at(5)), IntegerOf(row.at(6)), IntegerOf(row.at(7)));
            if (guest > 0)
                TakeGuestRow(session, s);
            // Named guests come first: only after one can guest lines of the line exist.
            Generate(statements, s, true, owners.first() > 0);
        }
    }
    const TDbResultSet halls = session.Query(
        QStringLiteral("SELECT ReservationConfLineNumber, ISNULL(GuestNo, 0), ProductNumber, PackageNumber, ArrivalDate, DepartureDate, NumberOfRooms, "
                       "Adults, Children1, Children2, ISNULL(SchemePattern, 0) FROM ReservationConferenceLine WHERE ReferenceNumber = :Ref "
                       "AND ISNULL(TableBooking, 0) = 0 ORDER BY ReservationConfLineNumber"),
        {{QStringLiteral("Ref"), ref}});
    for (const QList<TDbValue>& row : halls.Rows) {
        if (IntegerOf(row.at(10)) > 0)
            continue;
        const int line = row.at(0).AsInteger();
        TSource s;
        s.Hall = true;
        s.Line = line;
        s.ReferenceNumber = ref;
        // The guest of the hall line's lines before, else the hall line's own.
        s.GuestNumber = hallOwners.value(line, {IntegerOf(row.at(1))}).first();
        s.Product = IntegerOf(row.at(2));
        s.Packet = IntegerOf(row.at(3));
        s.First = DayOf(row.at(4));
        s.Last = DayOf(row.at(5));
        s.Pieces = std::max(1, IntegerOf(row.at(6))) * Persons(IntegerOf(row.at(7)), IntegerOf(row.at(8)), IntegerOf(row.at(9)));
        // One source per hall line, whose old lines are gone.
        Generate(statements, s, true, false);
    }
}

// --- RecurringPatternCreateArrangement ----------------------------------------------------

constexpr int CancelledStatus = static_cast<int>(TReservationStatus::rsCancelled);

ArrangementRuleLine::TPlace PlaceOf(TDbSession& ASession, int AReferenceNumber)
{
    const TDbResultSet head = ASession.Query(QStringLiteral("SELECT HOTELNUMBER FROM ReservationMain WITH (NOLOCK) WHERE ReferenceNumber = :Ref"),
                                             {{QStringLiteral("Ref"), AReferenceNumber}});
    ArrangementRuleLine::TPlace place;
    place.HotelNumber = head.RowCount() > 0 ? IntegerOf(head.Value(0, 0)) : -1;
    const int bookingType = HotelSetupRoutines::SettingValue(ASession, TSetting::hsCentralBookingType, 0).trimmed().toInt() & 0xFF;
    place.HotelsOwnDepartments = bookingType == int(TCentralOfficeType::cotMPMS);
    return place;
}

QList<ArrangementRuleLine::TRuleWare> RuleWares(TDbSession& ASession, int AProduct, TDateTime AArrival, TDateTime ADeparture)
{
    const TDbResultSet rows = ASession.Query(QStringLiteral("EXEC RecurringPatternProductWare :From, :To, :Product, 0, 0"),
                                             {{QStringLiteral("From"), TDbValue(AArrival)},
                                              {QStringLiteral("To"), TDbValue(ADeparture)},
                                              {QStringLiteral("Product"), AProduct}});
    QList<ArrangementRuleLine::TRuleWare> wares;
    for (const QList<TDbValue>& row : rows.Rows)
        wares.append(ArrangementRuleLine::TRuleWare{row.at(0).AsDateTime(), IntegerOf(row.at(1)), row.at(2).IsNull() ? QString() : row.at(2).AsString(),
                      row.at(3).IsNull() ? QString() : row.at(3).AsString(), row.at(4).IsNull() ? Currency() : row.at(4).AsCurrency()});
    return wares;
}

// A line of the guest row on the same day and time of the same ware that no packet made.
bool RuleLineExists(TDbSession& ASession, const ArrangementRuleLine::TLine& ALine)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT COUNT(*) FROM ArrangementLines al INNER JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                       "WHERE x.ReferenceNumber = :Ref AND ISNULL(x.GuestNumber, 0) = :Guest AND al.Date = :Day AND ISNULL(al.Time, '') = :Time "
                       "AND al.WareNumber = :Ware AND ISNULL(al.PacketItemNumber, 0) < 1"),
        {{QStringLiteral("Ref"), ALine.ReferenceNumber},
         {QStringLiteral("Guest"), ALine.GuestNumber},
         {QStringLiteral("Day"), TDbValue(ALine.Column(QStringLiteral("Date")))},
         {QStringLiteral("Time"), TDbValue(ALine.Column(QStringLiteral("Time")))},
         {QStringLiteral("Ware"), TDbValue(ALine.Column(QStringLiteral("WareNumber")))}});
    return rows.RowCount() > 0 && IntegerOf(rows.Value(0, 0)) > 0;
}

// A described rule line as it stands: its columns, then its reservation link and departments.
void AddRuleLine(TDbSession& ASession, const ArrangementRuleLine::TLine& ALine)
{
    QStringList names, values;
    TDbParams params;
    for (const auto& [name, value] : ALine.Columns) {
        names << name;
        values << QLatin1Char(':') + name;
        params.Set(name, TDbValue(value));
    }
    ASession.Execute(QStringLiteral("INSERT INTO ArrangementLines (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')), params);
    const int line = int(ASession.Identity());
    if (line < 1)
        throw EDatabaseError(dbeGeneral, QStringLiteral("RecurringPatternCreateArrangement: the new arrangement line got no number"));
    ASession.Execute(QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, PlusProductLineNumber) "
                                    "VALUES (:Arr, :Ref, :Guest, :Plus)"),
                     {{QStringLiteral("Arr"), line},
                      {QStringLiteral("Ref"), ALine.ReferenceNumber},
                      {QStringLiteral("Guest"), ALine.GuestNumber},
                      {QStringLiteral("Plus"), ALine.PlusProductLineNumber}});
    for (const int department : ALine.Departments)
        ASession.Execute(QStringLiteral("INSERT INTO ArrangementLineDepartmentXTab (FK_ArrangementLineNumber, FK_DepartmentNumber) VALUES (:Arr, :Dep)"),
                         {{QStringLiteral("Arr"), line}, {QStringLiteral("Dep"), department}});
}

// Every guest row below cancelled with a product (the booking row only when the reservation
// names no guests) gets the lines its product's rules prescribe over its stay that it lacks;
// the rows affected are the lines made.
void CreateRuleArrangement(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int ref = IntegerOf(ACall.Param(QStringLiteral("AReferenceNumber")));
    const ArrangementRuleLine::TPlace place = PlaceOf(session, ref);
    const ArrangementRuleLine::TReadIntegers read = [&session](const QString& ASQL) {
        QList<int> values;
        for (const QList<TDbValue>& row : session.Query(ASQL).Rows)
            values << IntegerOf(row.at(0));
        return values;
    };
    const TDbResultSet guests = session.Query(
        QStringLiteral("SELECT GuestNumber, ProductNumber, ArrivalDate, ArrivalTime, DepartureDate, DepartureTime FROM Reservations WITH (NOLOCK) "
                       "WHERE ReferenceNumber = :Ref AND Status < :Cancelled AND ISNULL(ProductNumber, 0) > 0 AND (GuestNumber > 0 OR NOT EXISTS "
                       "(SELECT 1 FROM Reservations n WITH (NOLOCK) WHERE n.ReferenceNumber = :Ref AND n.GuestNumber > 0)) ORDER BY GuestNumber"),
        {{QStringLiteral("Ref"), ref}, {QStringLiteral("Cancelled"), CancelledStatus}});
    int made = 0;
    for (const QList<TDbValue>& guest : guests.Rows) {
        const auto text = [&guest](int AColumn) { return guest.at(AColumn).IsNull() ? QString() : guest.at(AColumn).AsString().trimmed(); };
        const TDateTime arrival = ReservationSQL::DateAndTime(text(2), text(3));
        const TDateTime departure = ReservationSQL::DateAndTime(text(4), text(5));
        for (const ArrangementRuleLine::TRuleWare& ware : RuleWares(session, IntegerOf(guest.at(1)), arrival, departure)) {
            const ArrangementRuleLine::TLine line = ArrangementRuleLine::Describe(read, ware, ref, IntegerOf(guest.at(0)), place);
            if (RuleLineExists(session, line))
                continue;
            AddRuleLine(session, line);
            ++made;
        }
    }
    ACall.SetRowsAffected(made);
}

QList<TDbProcParamDef> Untyped(const QStringList& ANames)
{
    QList<TDbProcParamDef> params;
    for (const QString& name : ANames)
        params << DbIn(name, TDbDataType::dtUnknown, TDbValue::Null());
    return params;
}

}   // namespace

void ArrangementGenerationRoutines::TUnitController::Initialization()
{
    DbRegisterProcedure(
        {QStringLiteral("GenerateArrangementFromNameList"),
         Untyped({QStringLiteral("Old_ProductNumber"), QStringLiteral("New_ProductNumber"), QStringLiteral("WhichDay"), QStringLiteral("Old_StartDate"),
                  QStringLiteral("New_StartDate"), QStringLiteral("Old_EndDate"), QStringLiteral("New_Enddate"), QStringLiteral("MainResArrival"),
                  QStringLiteral("MainResDeparture"), QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"),
                  QStringLiteral("Old_NumberOFPersons"), QStringLiteral("New_NumberOfPersons"), QStringLiteral("Old_NumberOfChildren1"),
                  QStringLiteral("New_NumberOfChildren1"), QStringLiteral("Old_NumberOfChildren2"), QStringLiteral("New_NumberOfChildren2"),
                  QStringLiteral("Old_Pieces"), QStringLiteral("New_Pieces"), QStringLiteral("StarProduct"), QStringLiteral("OldStarProduct"),
                  QStringLiteral("FromNameList"), QStringLiteral("LineNumber"), QStringLiteral("RoomTypeNumber"), QStringLiteral("DisCountPercent"),
                  QStringLiteral("HotelNumber"), QStringLiteral("AFromRecreate"), QStringLiteral("HotelCustomerNumber")}),
         &FromNameList});
    DbRegisterProcedure(
        {QStringLiteral("GenerateArrangement"),
         Untyped({QStringLiteral("Old_ProductNumber"), QStringLiteral("New_ProductNumber"), QStringLiteral("Old_PacketNumber"),
                  QStringLiteral("New_PacketNumber"), QStringLiteral("Old_StartDate"), QStringLiteral("New_StartDate"), QStringLiteral("Old_EndDate"),
                  QStringLiteral("New_Enddate"), QStringLiteral("MainResArrival"), QStringLiteral("MainResDeparture"), QStringLiteral("ReferenceNumber"),
                  QStringLiteral("GuestNumber"), QStringLiteral("Old_NumberOFPersons"), QStringLiteral("New_NumberOfPersons"),
                  QStringLiteral("Old_NumberOfChildren"), QStringLiteral("New_NumberOfChildren"), QStringLiteral("Old_NumberOfChildren2"),
                  QStringLiteral("New_NumberOfChildren2"), QStringLiteral("RoomLine"), QStringLiteral("FromProduct"), QStringLiteral("LineNumber"),
                  QStringLiteral("Old_pieces"), QStringLiteral("New_Pieces"), QStringLiteral("DisCountPercent"), QStringLiteral("HotelNumber"),
                  QStringLiteral("AFromrecreate"), QStringLiteral("HotelCustomerNumber")}),
         &FromHallLine});
    DbRegisterProcedure({QStringLiteral("RecreateArrangement"),
                         Untyped({QStringLiteral("Refno"), QStringLiteral("AHotelNumber"), QStringLiteral("ACustomerNumber")}), &Recreate});
    DbRegisterProcedure({QStringLiteral("RecurringPatternCreateArrangement"),
                         {DbIn(QStringLiteral("AReferenceNumber"), TDbDataType::dtInteger)},
                         &CreateRuleArrangement});
}
