// The recreation of a group's arrangement on the small demo database: 50 room lines of one
// room and two adults for 7 nights on a product with an arrival packet (a drink), a stay
// packet (breakfast, dinner) and a departure packet (breakfast): 700 lines, each with its
// reservation and room link, the dinners with two departments each. The engine side is
// TArrangementUtilsMX::RecreateArrangement on a transaction of its own, committed: the lock
// row, the old lines read, the database's procedure deleting and generating the lines, the
// users' changes carried over (Arg 0: line by line; 1: in memory, hsEnableNewArrLineProcessing)
// and the extras. The yardstick does by hand what the recreation has to read and write,
// through the SQLite C API, in one transaction, on a copy of the same database: it reads the
// reservation's lines with every column, their room links and departments (what a carry-over
// of the users' changes needs) and the product's packets with their items, deletes the lines
// and links, inserts them again, and reads the new lines back, every value of each row.
// Every new line matches an old one, and a carry-over saves every matched line, which its
// time-stamp trigger stamps: the yardstick updates them with one statement; in memory
// (Arg 1) the dinners' departments also come from the old links, so it deletes the new
// lines' departments and inserts them again.
//
// BM_RecreateArrangementRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", recreation CPU time over direct CPU time, the lines each side left, and
// "direct_reads_ms" and "ratio_to_writes", the yardstick's reads alone and the ratio to its
// deletes and inserts alone (the yardstick of the earlier rows).
#include "BenchSignIn.h"
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/database/DbEngine.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/ProductTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Reference = 9700001;
constexpr int Product = 9701;
constexpr int FirstRoomLine = 970001;
constexpr int RoomLines = 50;
constexpr int Nights = 7;
constexpr int Persons = 2;
constexpr int Drink = 97803, Breakfast = 97801, Dinner = 97802;

struct TItem {
    int Item, Packet, Ware, Sort;
    const char* Time;
    const char* Name;
    double Price;
};
const TItem Items[] = {{970111, 97011, Drink, 1, "18:00", "Drink", 80},
                       {970121, 97012, Breakfast, 1, "07:30", "Breakfast", 150},
                       {970122, 97012, Dinner, 2, "19:00", "Dinner", 400},
                       {970131, 97013, Breakfast, 1, "07:30", "Breakfast", 150}};

QString Day8(TDateTime ADay)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADay);
}

// The product, its packets and the group, written on a connection of their own.
QList<int> WriteGroup(const QString& AFile, TDateTime AArrival)
{
    TDbEngine engine(AFile);
    std::unique_ptr<TDbSession> session = engine.CreateSession();
    const QList<int> departments = [&] {
        QList<int> keys;
        for (const auto& row : session->Query(QStringLiteral("SELECT TOP 2 PK_Department FROM Departments ORDER BY PK_Department")).Rows)
            keys << row.at(0).AsInteger();
        return keys;
    }();
    if (departments.size() != 2)
        throw std::runtime_error("the demo has fewer than two departments");
    const int group = session->Query(QStringLiteral("SELECT MIN(WareGroupNumber) FROM Ware")).Value(0, 0).AsInteger();
    session->Execute(QStringLiteral("BEGIN"));
    QSet<int> wares;   // breakfast is an item of two packets
    for (const TItem& i : Items) {
        if (!wares.contains(i.Ware))
            session->Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, Price, WareGroupNumber, Arrangement, Payment, SortNumber) "
                                            "VALUES (:W, :N, :P, :G, 1, 0, 1)"),
                             {{QStringLiteral("W"), i.Ware}, {QStringLiteral("N"), QString::fromLatin1(i.Name)},
                              {QStringLiteral("P"), TDbValue(Currency(i.Price))}, {QStringLiteral("G"), group}});
        wares.insert(i.Ware);
        session->Execute(QStringLiteral("INSERT INTO PacketItem_New (PacketItemNumber, PacketNumber, WareNumber, SortNumber, Time) "
                                        "VALUES (:I, :K, :W, :S, :T)"),
                         {{QStringLiteral("I"), i.Item}, {QStringLiteral("K"), i.Packet}, {QStringLiteral("W"), i.Ware},
                          {QStringLiteral("S"), i.Sort}, {QStringLiteral("T"), QString::fromLatin1(i.Time)}});
    }
    for (const int department : departments)
        session->Execute(QStringLiteral("INSERT INTO PacketItem_NewDepartmentXTab (PacketItemNumber, FK_Department, Type) VALUES (970122, :D, 0)"),
                         {{QStringLiteral("D"), department}});
    const QList<std::pair<int, TPacketType>> packets{
        {97011, TPacketType::ptArrival}, {97012, TPacketType::ptStay}, {97013, TPacketType::ptDeparture}};
    for (const auto& [packet, kind] : packets) {
        session->Execute(QStringLiteral("INSERT INTO Packet (PacketNumber, Text) VALUES (:K, 'Group')"), {{QStringLiteral("K"), packet}});
        session->Execute(QStringLiteral("INSERT INTO ProductPricePacket (FK_ProductNumber, FK_PacketNumber, PacketType, StartDate, EndDate) "
                                        "VALUES (:P, :K, :T, :S, :E)"),
                         {{QStringLiteral("P"), Product}, {QStringLiteral("K"), packet}, {QStringLiteral("T"), int(kind)},
                          {QStringLiteral("S"), TDbValue(IncDay(AArrival, -30))}, {QStringLiteral("E"), TDbValue(IncDay(AArrival, 60))}});
    }
    session->Execute(QStringLiteral("INSERT INTO Products (ProductNumber, ProductName, DayProduct, FixedPrice, MarkAsDeleted, PriceOverWrite) "
                                    "VALUES (:P, 'Group', 0, 0, 0, 0)"),
                     {{QStringLiteral("P"), Product}});
    session->Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, FkCustomerHotel, ReservationType) VALUES (:R, 1, 1, 0)"),
                     {{QStringLiteral("R"), Reference}});
    session->Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, ArrivalDate, ArrivalTime, DepartureDate, DepartureTime, "
                                    "Status) VALUES (:R, 0, :A, '15:00', :D, '11:00', 0)"),
                     {{QStringLiteral("R"), Reference}, {QStringLiteral("A"), Day8(AArrival)}, {QStringLiteral("D"), Day8(IncDay(AArrival, Nights))}});
    for (int n = 0; n < RoomLines; ++n) {
        const TDbParams line{{QStringLiteral("L"), FirstRoomLine + n},
                             {QStringLiteral("R"), Reference},
                             {QStringLiteral("A"), Day8(AArrival)},
                             {QStringLiteral("D"), Day8(IncDay(AArrival, Nights))},
                             {QStringLiteral("P"), Product},
                             {QStringLiteral("N"), Persons}};
        session->Execute(QStringLiteral("INSERT INTO ReservationRoomline (LINENUMBER, ArrivalDate, ArrivalTime, DepartureDate, DepartureTime, "
                                        "NumberOfRooms, BookedTypeNumber, ScreenLine, ProductNumber, Adults, Children1, Children2) "
                                        "VALUES (:L, :A, '15:00', :D, '11:00', 1, 1, 1, :P, :N, 0, 0)"),
                         line);
        session->Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (:L, :R, 0)"), line);
    }
    session->Execute(QStringLiteral("COMMIT"));
    return departments;
}

void SetNewProcessing(const QString& AFile, bool AOn)
{
    TDbEngine engine(AFile);
    std::unique_ptr<TDbSession> session = engine.CreateSession();
    const QString key = SettingRecord(TSetting::hsEnableNewArrLineProcessing).SearchKey;
    session->Execute(QStringLiteral("DELETE FROM HotelSetup WHERE SearchKey = :K"), {{QStringLiteral("K"), key}});
    session->Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"),
                     {{QStringLiteral("K"), key}, {QStringLiteral("V"), AOn ? QStringLiteral("1") : QStringLiteral("0")}});
}

int ArrangementLines(const QString& AFile)
{
    TDbEngine engine(AFile);
    return engine.CreateSession()
        ->Query(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ReferenceNumber = :R"), {{QStringLiteral("R"), Reference}})
        .Value(0, 0)
        .AsInteger();
}

// With VELKADO_BENCH_OUT set, the reservation's lines as the engine left them, every column
// but the line's number and time stamp, one line each in a fixed order (see BenchSupport.h).
void WriteLines(const QString& AFile, const QString& APath)
{
    if (APath.isEmpty())
        return;
    TDbEngine engine(AFile);
    const TDbResultSet lines = engine.CreateSession()->Query(
        QStringLiteral("SELECT l.AttachedRoomLine, l.Correction, l.CurrencyRate, l.Date, l.DepartureTime, l.FK_CurrencyCountryNumber, "
                       "l.FK_ExDepartment, l.FK_HallLineNumber, l.FK_HallNumber, l.FK_PacketChargeDepartment, l.HallNumber, l.IsArrLineMoved, "
                       "l.IsHallnumberPlenum, l.IsPiecesUserModified, l.IsUserModified, l.Note, l.PacketItemNumber, l.PacketItemPrice, "
                       "l.PacketItemTime, l.PacketItemWareNumber, l.PacketItemWareText, l.Pieces, l.PiecesModifiedDiff, l.PlaceText, l.Price, "
                       "l.Priority, l.ReadOnly, l.Time, l.TotalPrice, l.WareHasRule, l.WareNumber, l.WareText, "
                       "(SELECT COUNT(*) FROM ArrangementLineDepartmentXTab d WHERE d.FK_ArrangementLineNumber = l.ArrangementLineNumber) "
                       "FROM ArrangementLines l JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = l.ArrangementLineNumber "
                       "WHERE x.ReferenceNumber = :R"),
        {{QStringLiteral("R"), Reference}});
    QStringList rows;
    for (const QList<TDbValue>& row : lines.Rows) {
        QStringList values;
        for (const TDbValue& value : row)
            values << (value.IsNull() ? QStringLiteral("NULL") : value.AsString());
        rows << values.join(QLatin1Char('|'));
    }
    rows.sort();
    QFile out(APath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write((rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0)
        throw std::runtime_error("the lines could not be written");
}

// With VELKADO_BENCH_OUT set, the tables the recreation writes, as they stand: the
// reservation's lines with their numbers (every column but the time stamp), their
// reservation, room and hall links and their departments, each row with its row number, in
// the tables' order.
void WriteTables(const QString& AFile, const QString& APath)
{
    if (APath.isEmpty())
        return;
    TDbEngine engine(AFile);
    std::unique_ptr<TDbSession> session = engine.CreateSession();
    const QString lines = QStringLiteral("(SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1)").arg(Reference);
    QStringList out;
    const QList<std::pair<QString, QString>> tables{
        {QStringLiteral("ArrangementLines"), QStringLiteral("ArrangementLineNumber")},
        {QStringLiteral("ArrangementReservationsXtab"), QStringLiteral("ArrangementLineNumber")},
        {QStringLiteral("ArrangementRoomXtab"), QStringLiteral("ArrangementLineNumber")},
        {QStringLiteral("ArrangementReservationConferenceLineXtab"), QStringLiteral("ArrangementLineNumber")},
        {QStringLiteral("ArrangementLineDepartmentXTab"), QStringLiteral("FK_ArrangementLineNumber")}};
    for (const auto& [table, key] : tables) {
        const TDbResultSet rows = session->Query(QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 IN %3 ORDER BY 1").arg(table, key, lines));
        int stamp = -1;
        for (int c = 0; c < rows.Columns.size(); ++c)
            if (rows.Columns.at(c).Name.compare(QStringLiteral("LastUpdDateStamp"), Qt::CaseInsensitive) == 0)
                stamp = c;
        for (const QList<TDbValue>& row : rows.Rows) {
            QStringList values{table};
            for (int c = 0; c < row.size(); ++c)
                if (c != stamp)
                    values << (row.at(c).IsNull() ? QStringLiteral("NULL") : row.at(c).AsString());
            out << values.join(QLatin1Char('|'));
        }
    }
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0)
        throw std::runtime_error("the tables could not be written");
}

// The yardstick: the same lines and links, deleted and inserted through the library.
class TDirect {
public:
    TDirect(const QString& AFile, TDateTime AArrival, const QList<int>& ADepartments, bool AInMemory)
        : FArrival(AArrival), FDepartments(ADepartments), FInMemory(AInMemory)
    {
        if (sqlite3_open_v2(AFile.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("the copy could not be opened");
        Run("PRAGMA journal_mode=WAL");
        Run("PRAGMA foreign_keys=ON");
        FDeleteRoom = Prepare("DELETE FROM ArrangementRoomXtab WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM "
                              "ArrangementReservationsXtab WHERE ReferenceNumber = ?1)");
        FDeleteDepartments = Prepare("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber IN (SELECT ArrangementLineNumber "
                                     "FROM ArrangementReservationsXtab WHERE ReferenceNumber = ?1)");
        FDeleteLines = Prepare("DELETE FROM ArrangementLines WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM "
                               "ArrangementReservationsXtab WHERE ReferenceNumber = ?1)");
        FDeleteReservation = Prepare("DELETE FROM ArrangementReservationsXtab WHERE ReferenceNumber = ?1");
        FInsertLine = Prepare("INSERT INTO ArrangementLines (Date, Time, WareNumber, WareText, PacketItemNumber, PacketItemWareNumber, "
                              "PacketItemWareText, PacketItemPrice, PacketItemTime, Pieces, Price, TotalPrice, IsArrLineMoved, ReadOnly, "
                              "IsUserModified, IsPiecesUserModified, PiecesModifiedDiff, WareHasRule) VALUES (?1, ?2, ?3, ?4, ?5, ?3, ?4, ?6, ?2, ?7, "
                              "?6, ?8, 0, 0, 0, 0, 0, 0)");
        FInsertReservation = Prepare("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, "
                                     "PlusProductLineNumber) VALUES (?1, ?2, 0, 0)");
        FInsertRoom = Prepare("INSERT INTO ArrangementRoomXtab (ArrangementLineNumber, Linenumber, PacketItemNumber, PlusProductLineNumber) "
                              "VALUES (?1, ?2, ?3, 0)");
        FSaveLines = Prepare("UPDATE ArrangementLines SET IsPiecesUserModified = 0, PiecesModifiedDiff = 0 WHERE ArrangementLineNumber IN "
                             "(SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WHERE ReferenceNumber = ?1)");
        FInsertDepartment = Prepare("INSERT INTO ArrangementLineDepartmentXTab (FK_ArrangementLineNumber, FK_DepartmentNumber) VALUES (?1, ?2)");
        FReadLines = Prepare("SELECT l.* FROM ArrangementLines l JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = l.ArrangementLineNumber "
                             "WHERE x.ReferenceNumber = ?1");
        FReadRoomLinks = Prepare("SELECT r.* FROM ArrangementRoomXtab r JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = r.ArrangementLineNumber "
                                 "WHERE x.ReferenceNumber = ?1");
        FReadDepartments = Prepare("SELECT d.* FROM ArrangementLineDepartmentXTab d JOIN ArrangementReservationsXtab x ON "
                                   "x.ArrangementLineNumber = d.FK_ArrangementLineNumber WHERE x.ReferenceNumber = ?1");
        FReadPackets = Prepare("SELECT p.PacketType, p.StartDate, p.EndDate, i.PacketItemNumber, i.WareNumber, i.Time, i.SortNumber, w.WareName, w.Price "
                               "FROM ProductPricePacket p JOIN PacketItem_New i ON i.PacketNumber = p.FK_PacketNumber "
                               "LEFT JOIN Ware w ON w.WareNumber = i.WareNumber WHERE p.FK_ProductNumber = ?1 ORDER BY p.PacketType, i.SortNumber");
    }
    ~TDirect()
    {
        for (sqlite3_stmt* s : FStatements)
            sqlite3_finalize(s);
        sqlite3_close(FDb);
    }
    TDirect(const TDirect&) = delete;
    TDirect& operator=(const TDirect&) = delete;

    void Recreate()
    {
        Run("BEGIN");
        Read({FReadLines, FReadRoomLinks, FReadDepartments}, Reference);
        Read({FReadPackets}, Product);
        for (sqlite3_stmt* s : {FDeleteRoom, FDeleteDepartments, FDeleteLines, FDeleteReservation}) {
            sqlite3_bind_int(s, 1, Reference);
            Step(s);
        }
        std::vector<sqlite3_int64> dinners;
        for (int n = 0; n < RoomLines; ++n)
            for (int day = 0; day <= Nights; ++day) {
                const QByteArray date = Day8(IncDay(FArrival, day)).toUtf8();
                for (const TItem& i : Items) {
                    const bool fits = day == 0 ? i.Packet == 97011 : day == Nights ? i.Packet == 97013 : i.Packet == 97012;
                    if (!fits)
                        continue;
                    sqlite3_bind_text(FInsertLine, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(FInsertLine, 2, i.Time, -1, SQLITE_STATIC);
                    sqlite3_bind_int(FInsertLine, 3, i.Ware);
                    sqlite3_bind_text(FInsertLine, 4, i.Name, -1, SQLITE_STATIC);
                    sqlite3_bind_int(FInsertLine, 5, i.Item);
                    sqlite3_bind_double(FInsertLine, 6, i.Price);
                    sqlite3_bind_int(FInsertLine, 7, Persons);
                    sqlite3_bind_double(FInsertLine, 8, i.Price * Persons);
                    Step(FInsertLine);
                    const sqlite3_int64 line = sqlite3_last_insert_rowid(FDb);
                    sqlite3_bind_int64(FInsertReservation, 1, line);
                    sqlite3_bind_int(FInsertReservation, 2, Reference);
                    Step(FInsertReservation);
                    sqlite3_bind_int64(FInsertRoom, 1, line);
                    sqlite3_bind_int(FInsertRoom, 2, FirstRoomLine + n);
                    sqlite3_bind_int(FInsertRoom, 3, i.Item);
                    Step(FInsertRoom);
                    if (i.Ware == Dinner) {
                        dinners.push_back(line);
                        InsertDepartments(line);
                    }
                }
            }
        sqlite3_bind_int(FSaveLines, 1, Reference);
        Step(FSaveLines);
        if (FInMemory) {
            sqlite3_bind_int(FDeleteDepartments, 1, Reference);
            Step(FDeleteDepartments);
            for (const sqlite3_int64 line : dinners)
                InsertDepartments(line);
        }
        Read({FReadLines}, Reference);
        Run("COMMIT");
    }

    double ReadSeconds() const { return FReadSeconds; }

private:
    void InsertDepartments(sqlite3_int64 ALine)
    {
        for (const int department : FDepartments) {
            sqlite3_bind_int64(FInsertDepartment, 1, ALine);
            sqlite3_bind_int(FInsertDepartment, 2, department);
            Step(FInsertDepartment);
        }
    }
    void Run(const char* ASQL)
    {
        if (sqlite3_exec(FDb, ASQL, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(FDb));
    }
    sqlite3_stmt* Prepare(const char* ASQL)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(FDb, ASQL, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(FDb));
        FStatements.push_back(s);
        return s;
    }
    // Every value of every row, as a reader of the rows takes them.
    void Read(std::initializer_list<sqlite3_stmt*> AStatements, int AKey)
    {
        FReadSeconds += BenchSupport::CpuSecondsOf([&] {
            for (sqlite3_stmt* s : AStatements) {
                sqlite3_bind_int(s, 1, AKey);
                int rc;
                while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(s); ++c) {
                        if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
                            const unsigned char* text = sqlite3_column_text(s, c);
                            FSum += text[0] + sqlite3_column_bytes(s, c);
                        } else {
                            FSum += sqlite3_column_double(s, c);
                        }
                    }
                sqlite3_reset(s);
                if (rc != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(FDb));
            }
        });
    }
    void Step(sqlite3_stmt* AStmt)
    {
        const int rc = sqlite3_step(AStmt);
        sqlite3_reset(AStmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(FDb));
    }

    sqlite3* FDb = nullptr;
    TDateTime FArrival;
    QList<int> FDepartments;
    bool FInMemory;
    std::vector<sqlite3_stmt*> FStatements;
    sqlite3_stmt* FDeleteRoom = nullptr;
    sqlite3_stmt* FDeleteDepartments = nullptr;
    sqlite3_stmt* FDeleteLines = nullptr;
    sqlite3_stmt* FDeleteReservation = nullptr;
    sqlite3_stmt* FInsertLine = nullptr;
    sqlite3_stmt* FInsertReservation = nullptr;
    sqlite3_stmt* FInsertRoom = nullptr;
    sqlite3_stmt* FInsertDepartment = nullptr;
    sqlite3_stmt* FSaveLines = nullptr;
    sqlite3_stmt* FReadLines = nullptr;
    sqlite3_stmt* FReadRoomLinks = nullptr;
    sqlite3_stmt* FReadDepartments = nullptr;
    sqlite3_stmt* FReadPackets = nullptr;
    double FReadSeconds = 0;
    double FSum = 0;   // the values read, so that no read is left out
};

void BM_RecreateArrangementRatio(benchmark::State& state)
{
    UnitTable::TStartedUnits units(UnitTable::TLayer::Conference);
    const TDemoFixture fixture = TDemoFixture::Small();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    const TDateTime arrival = IncDay(DateTimeFromQDate(TDemoFixture::DefaultToday()), 10);
    const QList<int> departments = WriteGroup(pool.FileName(), arrival);
    SetNewProcessing(pool.FileName(), state.range(0) != 0);
    const QString directFile = pool.FileName() + QStringLiteral(".direct");
    QFile::remove(directFile);
    if (!QFile::copy(pool.FileName(), directFile))
        throw std::runtime_error("the database could not be copied");
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();
    // The recreation lock names the signed-in user.
    SignInManager(fixture, pool.FileName());

    const auto recreate = [] {
        TDbState* tx = TXState::Get(QStringLiteral("ArrangementRecreationBench"), nullptr, true);
        const bool ran = TArrangementUtilsMX::RecreateArrangement(tx, Reference, 0, false, false);
        TXState::Drop(tx, true);
        if (!ran)
            throw std::runtime_error("the recreation lock was held");
    };
    TDirect direct(directFile, arrival, departments, state.range(0) != 0);
    // Both sides start from the lines they make themselves.
    recreate();
    direct.Recreate();
    const double readsBefore = direct.ReadSeconds();
    BenchSupport::AlternateRatio(state, recreate, [&] { direct.Recreate(); });
    const double reads = (direct.ReadSeconds() - readsBefore) / double(state.iterations()) * 1e3;
    state.counters["direct_reads_ms"] = reads;
    const double writes = state.counters["direct_ms"] - reads;
    state.counters["ratio_to_writes"] = writes > 0 ? state.counters["engine_ms"] / writes : 0;
    state.counters["engine_lines"] = ArrangementLines(pool.FileName());
    state.counters["direct_lines"] = ArrangementLines(directFile);
    WriteLines(pool.FileName(), BenchSupport::OutputPath(QStringLiteral("arrangement-lines-%1.txt").arg(state.range(0))));
    WriteTables(pool.FileName(), BenchSupport::OutputPath(QStringLiteral("arrangement-tables-%1.txt").arg(state.range(0))));
    GetLoginSMX().Logout(false, false);
    THotelSetupTX::CacheClear(false);
    QFile::remove(directFile);
}
BENCHMARK(BM_RecreateArrangementRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6);

}   // namespace
