// The arrangement lines' link tables on a small case of the demo hotel: a reservation of two
// guests with two room lines and a hall line, packet lines on the rooms, an extra and a line
// whose ware has a rule. Each select's rows are checked against a plain select; the writes
// run on a transaction's state, as the engine's do.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementReservationConferenceLineXTabFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/conference/ArrangementRoomXTabFX.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"

#include <QSet>
#include <QStringList>

namespace {

// The resets of the moved flags tried so far; the first LockedResets meet a lock.
int GResets = 0;
int LockedResets = 0;

void LockingResetHandler(TDbCallContext& ACall)
{
    if (++GResets <= LockedResets)
        throw EDatabaseError(dbeLockTimeOut, QStringLiteral("Lock request time out period exceeded."));
    RunUntagged(ACall);
}


class TArrangementLinkTablesTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    static constexpr int Reference = CaseReference + 1;
    // Room lines, hall lines and arrangement lines of the case.
    static constexpr int RoomLine1 = 990001, RoomLine2 = 990002, HallLine = 990011, OtherHallLine = 990012;
    static constexpr int Breakfast = 990101, Dinner = 990102, Flowers = 990103, Coffee = 990104, Spa = 990105;
    static constexpr int PacketItem = 77;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        AddHead(Reference);
        for (const int guest : {1, 2})
            AddGuest(Reference, guest, QStringLiteral("20300310"), QStringLiteral("20300313"));
        AddLine(RoomLine1, QStringLiteral("20300310"), QStringLiteral("20300312"));
        AddLine(RoomLine2, QStringLiteral("20300310"), QStringLiteral("20300313"));
        Link(RoomLine1, Reference, 1);
        Link(RoomLine2, Reference, 2);
        for (const int line : {HallLine, OtherHallLine})
            Insert(QStringLiteral("ReservationConferenceLine"),
                   {{QStringLiteral("ReservationConfLineNumber"), line}, {QStringLiteral("ReferenceNumber"), Reference}, {QStringLiteral("GuestNo"), 0},
                    {QStringLiteral("ArrivalDate"), QStringLiteral("20300311")}, {QStringLiteral("DepartureDate"), QStringLiteral("20300311")},
                    {QStringLiteral("ArrivalTime"), QStringLiteral("09:00")}, {QStringLiteral("DepartureTime"), QStringLiteral("12:00")}});
        // The breakfast of the first night on both rooms, the dinner on the first room, flowers
        // as an extra, a coffee break of the hall line and a spa ware with a rule.
        AddArrangementLine(Breakfast, "20300311", "07:30", PacketItem, false);
        AddArrangementLine(Dinner, "20300310", "19:00", PacketItem, false);
        AddArrangementLine(Flowers, "20300310", "15:00", 0, false);
        AddArrangementLine(Coffee, "20300311", "10:00", PacketItem, false);
        AddArrangementLine(Spa, "20300312", "", 0, true);
        LinkRoom(Breakfast, RoomLine1);
        LinkRoom(Breakfast, RoomLine2);
        LinkRoom(Dinner, RoomLine1);
        LinkRoom(Coffee, HallLine);
    }
    void TearDown() override
    {
        if (FState)
            TXState::Drop(FState, false);
        TDemoHotelTest::TearDown();
    }

    TDbState* Tx()
    {
        if (!FState)
            FState = TXState::Get(QStringLiteral("TArrangementLinkTablesTest"), nullptr, true);
        return FState;
    }
    void Commit()
    {
        TXState::Drop(FState, true);
        FState = nullptr;
    }

    void AddArrangementLine(int ALine, const char* ADate, const char* ATime, int APacketItem, bool AWareRule) const
    {
        Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("Date"), QString::fromLatin1(ADate)},
                                                    {QStringLiteral("Time"), QString::fromLatin1(ATime)}, {QStringLiteral("Pieces"), 2},
                                                    {QStringLiteral("WareText"), QStringLiteral("  Line %1 ").arg(ALine)},
                                                    {QStringLiteral("PacketItemNumber"), APacketItem ? TDbValue(APacketItem) : TDbValue()},
                                                    {QStringLiteral("WareHasRule"), AWareRule}});
        Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("ReferenceNumber"), Reference},
                                                              {QStringLiteral("GuestNumber"), 1}, {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    void LinkRoom(int ALine, int ARoomLine) const
    {
        Insert(QStringLiteral("ArrangementRoomXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("Linenumber"), ARoomLine},
                                                       {QStringLiteral("PacketItemNumber"), PacketItem}, {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    // The rows of an opened data class as "line" or "line:room line".
    static QString Rows(TExtQuery& AFX, const char* AFirst, const char* ASecond = nullptr)
    {
        AFX.Open();
        QStringList rows;
        for (AFX.First(); !AFX.Eof(); AFX.Next()) {
            QString row = AFX.FieldByName(QString::fromLatin1(AFirst))->AsString();
            if (ASecond)
                row += QLatin1Char(':') + AFX.FieldByName(QString::fromLatin1(ASecond))->AsString();
            rows << row;
        }
        AFX.Close();
        return rows.join(QLatin1Char(','));
    }
    int Departments(int ALine) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = %1").arg(ALine));
    }

    TDbState* FState = nullptr;
};

TEST_F(TArrangementLinkTablesTest, AReservationsLinesComeByDateWithTheirRoomLinksWhenAsked)
{
    const struct {
        bool RoomLines, Extras;
        const char* Rows;
    } cases[] = {
        // The breakfast is on two room lines: twice with them, once without.
        {false, true, "990103,990102,990101,990104,990105"},
        {false, false, "990102,990101,990104"},
        {true, false, "990102:990001,990101:990001,990101:990002,990104:990011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rows);
        TArrangementReservationXTabFX lines;
        lines.SelectArrLinesForRefno(Reference, c.RoomLines, c.Extras);
        EXPECT_EQ(Rows(lines, "ArrangementLineNumber", c.RoomLines ? "LineNumber" : nullptr), QString::fromLatin1(c.Rows));
    }
    // The same lines as a plain select finds them, text trimmed and not modified.
    TArrangementReservationXTabFX all;
    all.SelectArrLinesForRefno(Reference, false, true);
    all.Open();
    EXPECT_EQ(all.RecordCount(), Count(QStringLiteral("SELECT COUNT(DISTINCT ArrangementLineNumber) FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1")
                                           .arg(Reference)));
    ASSERT_TRUE(all.Locate(QStringLiteral("ArrangementLineNumber"), Variant(Flowers)));
    EXPECT_EQ(all.FieldByName(QStringLiteral("WareText"))->AsString(), QStringLiteral("Line 990103"));
    EXPECT_FALSE(all.FieldByName(QStringLiteral("Modified"))->AsBoolean());

    TArrangementReservationXTabFX packets;
    packets.SelectArrLinesRoomXtab(Reference);
    EXPECT_EQ(Rows(packets, "ArrangementLineNumber", "LineNumber"), QStringLiteral("990101:990001,990101:990002,990102:990001,990104:990011"));
    TArrangementReservationXTabFX ruled;
    ruled.SelectArrLinesWithWareRule(Reference);
    EXPECT_EQ(Rows(ruled, "ArrangementLineNumber"), QStringLiteral("990105"));

    TArrangementRoomXTabFX links;
    links.SelectForArrUpdate(Reference);
    EXPECT_EQ(Rows(links, "Linenumber", "ArrangementLineNumber"), QStringLiteral("990001:990101,990001:990102,990002:990101,990011:990104"));
    TArrangementRoomXTabFX periods;
    periods.SelectForMove(Breakfast);
    EXPECT_EQ(Rows(periods, "ArrivalDate", "DepartureDate"), QStringLiteral("20300310:20300312,20300310:20300313"));
    periods.SelectForMove(Coffee);
    EXPECT_EQ(Rows(periods, "ArrivalDate", "DepartureDate"), QStringLiteral("20300311:20300311"));
}

TEST_F(TArrangementLinkTablesTest, RoomLinksAreAddedOnceCopiedMovedAndCounted)
{
    using X = TArrangementRoomXTabFX;
    // An existing link: nothing changes, nothing raises.
    X::Add(Tx(), Dinner, RoomLine1, PacketItem, 0);
    EXPECT_EQ(X::GetLineCount(Tx(), Dinner), 1);
    X::Add(Tx(), Dinner, RoomLine2, PacketItem, 0);
    EXPECT_EQ(X::GetLineCount(Tx(), Dinner), 2);
    EXPECT_TRUE(X::Exists(Tx(), Dinner, RoomLine2, PacketItem, 0));
    EXPECT_FALSE(X::Exists(Tx(), Dinner, RoomLine2, PacketItem, 1));

    // From a line without links nothing is copied; from the first room line to a new one
    // every link, the new line's own left alone.
    constexpr int NewLine = 990003;
    X::AddFromLineNumber(Tx(), NewLine + 1, NewLine);
    X::Add(Tx(), Breakfast, NewLine, PacketItem, 0);
    X::AddFromLineNumber(Tx(), RoomLine1, NewLine);
    TArrangementRoomXTabFX copied(nullptr, Tx());
    copied.SelectByLineNumber(NewLine);
    EXPECT_EQ(Rows(copied, "arrangementlinenumber"), QStringLiteral("990101,990102"));

    X::Replace(Tx(), RoomLine2, NewLine + 1);
    TArrangementRoomXTabFX moved(nullptr, Tx());
    moved.SelectByLineNumber(NewLine + 1);
    EXPECT_EQ(Rows(moved, "arrangementlinenumber"), QStringLiteral("990101,990102"));
    moved.SelectByLineNumber(RoomLine2);
    EXPECT_EQ(Rows(moved, "arrangementlinenumber"), QString());

    X::DeleteRecord(Tx(), RoomLine1, Breakfast);
    EXPECT_FALSE(X::Exists(Tx(), Breakfast, RoomLine1, PacketItem, 0));
    EXPECT_TRUE(X::IsPacketItemInUse(Tx(), PacketItem));
    for (const int line : {Breakfast, Dinner, Coffee})
        X::DeleteRecords(Tx(), line);
    EXPECT_FALSE(X::IsPacketItemInUse(Tx(), PacketItem));
    TArrangementReservationXTabFX::DeleteRecords(Tx(), Flowers);
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementRoomXtab WHERE PacketItemNumber = %1").arg(PacketItem)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = %1").arg(Flowers)), 0);
}

TEST_F(TArrangementLinkTablesTest, HallLinksFindTheirRelatedHallLineMoveTheirTimesAndGoWithTheirHallLines)
{
    using X = TArrangementReservationConferenceLineXTabFX;
    X::AddArrangementLineHallRelation(Tx(), Coffee, HallLine);
    EXPECT_TRUE(X::ExistsArrangementLineHallRelation(Tx(), Coffee, HallLine));
    EXPECT_FALSE(X::ExistsArrangementLineHallRelation(Tx(), Coffee, OtherHallLine));
    EXPECT_TRUE(X::ExistsHallLineID(Tx(), HallLine));
    EXPECT_FALSE(X::ExistsHallLineID(Tx(), OtherHallLine));
    Commit();
    // No other hall line shares the coffee break yet.
    EXPECT_EQ(X::GetRelatedHallLineID(HallLine), 0);
    X::AddArrangementLineHallRelation(Tx(), Coffee, OtherHallLine);
    Commit();
    EXPECT_EQ(X::GetRelatedHallLineID(HallLine), OtherHallLine);
    EXPECT_EQ(X::GetRelatedHallLineID(OtherHallLine), HallLine);

    X::UpdateHalltimes(Tx(), Coffee, QStringLiteral("10:00"), QStringLiteral("10:30"));
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT ArrivalTime + '-' + DepartureTime FROM ReservationConferenceLine WHERE ReservationConfLineNumber IN (%1, %2)")
                         .arg(HallLine)
                         .arg(OtherHallLine)),
              QStringLiteral("10:00-10:30,10:00-10:30"));

    // A line without hall links deletes nothing; the coffee break takes its links and both
    // hall lines with it.
    X::DeleteRecords(Tx(), Dinner);
    X::DeleteRecords(Tx(), Coffee);
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationConferenceLineXtab WHERE ArrangementLineNumber = %1").arg(Coffee)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReservationConfLineNumber IN (%1, %2)").arg(HallLine).arg(OtherHallLine)),
              0);
}

TEST_F(TArrangementLinkTablesTest, ALinesDepartmentsFollowTheirKeyListAndShowAsCodes)
{
    using X = TArrangementLineDepartmentXtabFX;
    // Two departments coded K and B, the kitchen's key the lower.
    Execute(QStringLiteral("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name) VALUES (901, 'K', 1, 'Kitchen'), "
                           "(902, 'B', 1, 'Bar')"));
    const int k = 901, b = 902;

    X::SaveDepartments(Tx(), Dinner, QStringLiteral("%1,%1,0,x,%2").arg(k).arg(b));
    Commit();
    EXPECT_EQ(Departments(Dinner), 2);
    QString codes = QStringLiteral("old"), keys = QStringLiteral("old");
    X::GetDepartments(Dinner, codes, keys);
    EXPECT_EQ(codes, QStringLiteral("BK"));
    EXPECT_EQ(keys, QStringLiteral("%1,%2").arg(b).arg(k));
    // A list without the bar keeps the kitchen once; an empty one removes every row.
    X::SaveDepartments(Tx(), Dinner, QString::number(k));
    Commit();
    EXPECT_EQ(Departments(Dinner), 1);
    EXPECT_TRUE(X::Exists(nullptr, Dinner, k));
    X::SaveDepartments(Tx(), Dinner, QString());
    Commit();
    EXPECT_EQ(Departments(Dinner), 0);
    X::GetDepartments(Dinner, codes, keys);
    EXPECT_EQ(codes + keys, QString());

    // Remove without a dataset leaves the row; with one it goes.
    X::Add(Tx(), Flowers, k);
    X::Remove(Tx(), Flowers, k, nullptr);
    EXPECT_TRUE(X::Exists(Tx(), Flowers, k));
    TClientDataSet shown;
    X::Remove(Tx(), Flowers, k, &shown);
    EXPECT_FALSE(X::Exists(Tx(), Flowers, k));
    X::Add(Tx(), Breakfast, k);
    X::Add(Tx(), Breakfast, b);
    X::Add(Tx(), Flowers, b);
    Commit();

    // The department selects of the reservation: only packet lines for the recreation, every
    // line for the reservation, by code.
    TArrangementLineDepartmentXtabFX recreate;
    recreate.SelectForRecreateArrangement(Reference, 2);
    QStringList recreated = Rows(recreate, "FK_ArrangementLineNumber", "DepartmentNumber").split(QLatin1Char(','));
    recreated.sort();
    EXPECT_EQ(recreated.join(QLatin1Char(',')), QStringLiteral("%1:B,%1:K").arg(Breakfast));
    TArrangementLineDepartmentXtabFX reservation;
    reservation.SelectForReservation(Reference);
    QStringList rows = Rows(reservation, "FK_ArrangementLineNumber", "FK_DepartmentNumber").split(QLatin1Char(','));
    QStringList departments;
    for (const QString& row : rows)
        departments << row.section(QLatin1Char(':'), 1);
    EXPECT_EQ(departments.join(QLatin1Char(',')), QStringLiteral("%1,%1,%2").arg(b).arg(k));
    rows.sort();
    QStringList plain = Values(QStringLiteral("SELECT CAST(d.FK_ArrangementLineNumber AS VARCHAR(10)) + ':' + CAST(d.FK_DepartmentNumber AS VARCHAR(10)) "
                                              "FROM ArrangementLineDepartmentXTab d JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = "
                                              "d.FK_ArrangementLineNumber WHERE x.ReferenceNumber = %1").arg(Reference)).split(QLatin1Char(','));
    plain.sort();
    EXPECT_EQ(rows, plain);
    TArrangementLineDepartmentXtabFX one;
    one.SelectArrangementLineDepartments(Flowers);
    EXPECT_EQ(Rows(one, "FK_DepartmentNumber"), QString::number(b));

    // The editor's ticked list: the kitchen ticked (added), the bar not (removed).
    TClientDataSet ticks;
    ticks.FieldDefs().Add(QStringLiteral("Selected"), TFieldType::ftBoolean, 0);
    ticks.FieldDefs().Add(QStringLiteral("PK_Department"), TFieldType::ftInteger, 0);
    ticks.FieldDefs().Add(QStringLiteral("DepartmentNumber"), TFieldType::ftString, 1);
    ticks.CreateDataSet();
    ticks.AppendRecord({true, k, QStringLiteral("K")});
    ticks.AppendRecord({false, b, QStringLiteral("B")});
    TArrangementLineDepartmentXtabFX edited(nullptr, Tx());
    edited.Properties->SetFK_ArrangementLineNumber(Flowers);
    edited.Client()->Open();
    EXPECT_EQ(edited.UpdateByDepartmentList(ticks, QStringLiteral("Selected"), QStringLiteral("PK_Department"), QStringLiteral("DepartmentNumber"), Flowers),
              QStringLiteral("K"));
    ASSERT_TRUE(edited.Client()->ExtApplyUpdates());
    X::DeleteRecords(Tx(), Breakfast);
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT FK_DepartmentNumber FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = %1").arg(Flowers)),
              QString::number(k));
    EXPECT_EQ(Departments(Breakfast), 0);
}

// The departments of many lines go by shares of lines: every row of a listed line goes, in
// a share that is full, one short, one over or repeats a line, and no row of another line.
TEST_F(TArrangementLinkTablesTest, ManyLinesLoseTheirDepartmentsAtOnce)
{
    constexpr int FirstLine = 995001, Lines = 140;
    const auto linesFrom = [](int AFirst, int ACount) {
        QList<int> lines;
        for (int i = 0; i < ACount; ++i)
            lines << AFirst + i;
        return lines;
    };
    const struct {
        const char* Name;
        QList<int> Deleted;
    } cases[] = {{"none", {}},
                 {"one", {FirstLine + 7}},
                 {"one share", linesFrom(FirstLine, 64)},
                 {"one short of a share", linesFrom(FirstLine + 1, 63)},
                 {"one over a share", linesFrom(FirstLine, 65)},
                 {"two shares and some, a line twice", linesFrom(FirstLine, 130) << FirstLine + 3},
                 {"lines without departments", {FirstLine + Lines, FirstLine + Lines + 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Execute(QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber >= %1").arg(FirstLine));
        QStringList rows;
        for (int line = FirstLine; line < FirstLine + Lines; ++line)
            rows << QStringLiteral("(%1, 901), (%1, 902)").arg(line);
        Execute(QStringLiteral("INSERT INTO ArrangementLineDepartmentXTab (FK_ArrangementLineNumber, FK_DepartmentNumber) VALUES ") +
                rows.join(QStringLiteral(", ")));
        TArrangementLineDepartmentXtabFX::DeleteRecordsOf(Tx(), c.Deleted);
        Commit();
        const QSet<int> deleted(c.Deleted.begin(), c.Deleted.end());
        QStringList expected;
        for (int line = FirstLine; line < FirstLine + Lines; ++line)
            if (!deleted.contains(line))
                expected << QStringLiteral("%1:901").arg(line) << QStringLiteral("%1:902").arg(line);
        EXPECT_EQ(Values(QStringLiteral("SELECT CAST(FK_ArrangementLineNumber AS VARCHAR(10)) + ':' + CAST(FK_DepartmentNumber AS VARCHAR(10)) "
                                        "FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber >= %1 "
                                        "ORDER BY FK_ArrangementLineNumber, FK_DepartmentNumber")
                             .arg(FirstLine)),
                  expected.join(QLatin1Char(',')));
    }
}

TEST_F(TArrangementLinkTablesTest, TheReservationsLinesAreReadIntoADatasetOnceByDateAndTime)
{
    TGenerateArrangementParams params;
    params.Referencenumber = Reference;
    TArrangementUtilsMX::GetNewArrLinesForReservationDataset(params, true, true, nullptr);
    TClientDataSet lines;
    for (int run = 0; run < 2; ++run)
        TArrangementUtilsMX::GetNewArrLinesForReservationDataset(params, false, true, &lines);
    ASSERT_TRUE(lines.Active());
    EXPECT_EQ(lines.RecordCount(), 5);
    EXPECT_EQ(lines.IndexFieldNames(), QStringLiteral("Date;Time"));
    QStringList order;
    for (lines.First(); !lines.Eof(); lines.Next())
        order << lines.FieldByName(QStringLiteral("Date"))->AsString() + QLatin1Char(' ') + lines.FieldByName(QStringLiteral("Time"))->AsString();
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("20300310 15:00,20300310 19:00,20300311 07:30,20300311 10:00,20300312 "));
    EXPECT_EQ(lines.FindField(QStringLiteral("LineNumber")), nullptr);
    ASSERT_NE(lines.FindField(QStringLiteral("Modified")), nullptr);
    TArrangementUtilsMX::GetNewArrLinesForReservationDataset(params, true, false, &lines);
    EXPECT_EQ(lines.RecordCount(), 4);
    EXPECT_NE(lines.FindField(QStringLiteral("LineNumber")), nullptr);
}

TEST_F(TArrangementLinkTablesTest, ALinesPersonsAddTheRoomAndHallLinesAndAnEqualSumCountsOnce)
{
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET NumberOfRooms = 2, Adults = 2, Children1 = 1, Children2 = 0 WHERE LineNumber = %1").arg(RoomLine1));
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET NumberOfRooms = 1, Adults = 5, Children1 = 0, Children2 = 0 "
                           "WHERE ReservationConfLineNumber = %1").arg(HallLine));
    LinkRoom(Coffee, RoomLine1);
    EXPECT_EQ(TArrangementUtilsMX::GetPersonsOfLinkedLines(nullptr, Coffee), 11);
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET Adults = 6 WHERE ReservationConfLineNumber = %1").arg(HallLine));
    EXPECT_EQ(TArrangementUtilsMX::GetPersonsOfLinkedLines(nullptr, Coffee), 6);
    EXPECT_EQ(TArrangementUtilsMX::GetPersonsOfLinkedLines(nullptr, Spa), 0);
}

TEST_F(TArrangementLinkTablesTest, TheLineDumpIsWrittenOnlyWithItsSettingAndListsEachLineWithItsDepartments)
{
    DbRegisterTagHandler(QStringLiteral("TArrangementUtilsMX.LogCurrentArrangementLines"), &CountingTagHandler);
    TLogScope scope;
    // The dumps among the entries (setting changes log too).
    const auto dumps = [&scope] {
        QStringList texts;
        for (const TCaptureLog::TEntry& e : scope.Log.Entries)
            if (e.Text.contains(QStringLiteral("ArrangementLines - START")))
                texts << e.Text;
        return texts;
    };
    GTaggedStatements = 0;
    SetSetting(TSetting::hsEnableArrangementLineLogging, QStringLiteral("0"));
    TArrangementUtilsMX::LogCurrentArrangementLines(nullptr, Reference, 0);
    EXPECT_EQ(GTaggedStatements, 0);
    EXPECT_TRUE(dumps().isEmpty());

    SetSetting(TSetting::hsEnableArrangementLineLogging, QStringLiteral("1"));
    Execute(QStringLiteral("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name) VALUES (901, 'K', 1, 'Kitchen')"));
    TArrangementLineDepartmentXtabFX::Add(nullptr, Dinner, 901);
    TArrangementUtilsMX::LogCurrentArrangementLines(nullptr, Reference, 0);
    EXPECT_EQ(GTaggedStatements, 2);
    ASSERT_EQ(dumps().size(), 2);
    const QStringList rooms = dumps()[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rooms.size(), 1 + 2 + 5 + 1) << rooms.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rooms[0], QStringLiteral("ReferenceNumber: %1, GuestNumber: 0").arg(Reference));
    EXPECT_EQ(rooms[1], QStringLiteral(" *** ROOMLINE ArrangementLines - START ***"));
    EXPECT_TRUE(rooms[2].startsWith(QStringLiteral("ReferenceNumber, GuestNumber, ArrangementLinenumber, Date,")));
    EXPECT_TRUE(rooms[2].endsWith(QStringLiteral("ReadOnly, TotalPrice, Deps")));
    const QString dinner = rooms.filter(QStringLiteral(", %1, ").arg(Dinner)).value(0);
    EXPECT_TRUE(dinner.startsWith(QStringLiteral("%1, 1, %2, 20300310, 77, 19:00, 0, 2, Line 990102, , 0, ").arg(Reference).arg(Dinner)))
        << dinner.toStdString();
    EXPECT_TRUE(dinner.endsWith(QStringLiteral(", 0, Deps:\"K\""))) << dinner.toStdString();
    EXPECT_EQ(rooms.last(), QStringLiteral(" *** ROOMLINE ArrangementLines - END ***"));
    // No line is linked through a hall line yet: start, header and end.
    const QStringList halls = dumps()[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(halls.size(), 1 + 3);
    EXPECT_EQ(halls[1], QStringLiteral(" *** HALLLINES ArrangementLines - START ***"));
    EXPECT_TRUE(halls[2].startsWith(QStringLiteral("ArrangementLinenumber, Date,")));
    EXPECT_EQ(halls[3], QStringLiteral(" *** HALLINES ArrangementLines - END ***"));
    TArrangementReservationConferenceLineXTabFX::AddArrangementLineHallRelation(nullptr, Coffee, HallLine);
    TArrangementUtilsMX::LogCurrentArrangementLines(nullptr, Reference, 0);
    ASSERT_EQ(dumps().size(), 4);
    EXPECT_EQ(dumps()[3].split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1 + 4);
}

// A stay's move as the reservation manager hands it over, from and to "yyyymmdd".
TGenerateArrangementParams Move(TDbState* AState, int AReference, int AGuest, int ALine, const char* AOldFrom, const char* AOldTo, const char* ANewFrom,
                                const char* ANewTo)
{
    TGenerateArrangementParams p;
    p.State = AState;
    p.Referencenumber = AReference;
    p.GuestNumber = AGuest;
    p.Linenumber = ALine;
    p.Old_StartDate = TString::ToDateTime(QString::fromLatin1(AOldFrom));
    p.Old_EndDate = TString::ToDateTime(QString::fromLatin1(AOldTo));
    p.New_StartDate = TString::ToDateTime(QString::fromLatin1(ANewFrom));
    p.New_Enddate = TString::ToDateTime(QString::fromLatin1(ANewTo));
    return p;
}

TEST_F(TArrangementLinkTablesTest, PacketLinesAndDeletionsMoveWithAStayThatKeepsItsLengthOnceAndWithinTheReservation)
{
    // The reservation's own row, as the stay's whole, and two deletions on the first room line.
    AddGuest(Reference, 0, QStringLiteral("20300310"), QStringLiteral("20300313"));
    for (const char* date : {"20300310", "20300311"})
        Insert(QStringLiteral("ArrangementLinesDeleted"),
               {{QStringLiteral("ReferenceNumber"), Reference}, {QStringLiteral("GuestNumber"), 1}, {QStringLiteral("LineNumber"), RoomLine1},
                {QStringLiteral("Date"), QString::fromLatin1(date)}, {QStringLiteral("PacketItemNumber"), PacketItem},
                {QStringLiteral("PacketItemTime"), QStringLiteral("19:00")}, {QStringLiteral("LastUpdDateStamp"), TDbValue(TDateTime(47000.0))}});
    const auto dateOf = [this](int ALine) {
        return Values(QStringLiteral("SELECT Date FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(ALine));
    };
    bool more = false;
    // The length changes: nothing of the room line moves.
    TGenerateArrangementParams longer = Move(Tx(), Reference, 1, RoomLine1, "20300310", "20300312", "20300310", "20300314");
    TArrangementUtilsMX::MoveArrangementLines(longer, more);
    Commit();
    EXPECT_TRUE(more);
    EXPECT_EQ(dateOf(Dinner), QStringLiteral("20300310"));

    // One day later: the dinner (on one room line) moves, the breakfast (on two) stays; the
    // deletions move a day each, neither caught twice.
    TGenerateArrangementParams later = Move(Tx(), Reference, 1, RoomLine1, "20300310", "20300312", "20300311", "20300313");
    TArrangementUtilsMX::MoveArrangementLines(later, more);
    Commit();
    EXPECT_EQ(dateOf(Dinner), QStringLiteral("20300311"));
    EXPECT_EQ(dateOf(Breakfast), QStringLiteral("20300311"));
    EXPECT_EQ(Values(QStringLiteral("SELECT Date FROM ArrangementLinesDeleted WHERE ReferenceNumber = %1 ORDER BY Date").arg(Reference)),
              QStringLiteral("20300311,20300312"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1 AND IsArrLineMoved = 1").arg(Dinner)), 1);

    // Moved once, the dinner keeps its date until the flags are reset; then five days on stop
    // at the reservation's last departure.
    TGenerateArrangementParams again = Move(Tx(), Reference, 1, RoomLine1, "20300311", "20300313", "20300312", "20300314");
    TArrangementUtilsMX::MoveArrangementLines(again, more);
    Commit();
    EXPECT_EQ(dateOf(Dinner), QStringLiteral("20300311"));
    TArrangementUtilsMX::ResetArrLinesMoved(Tx(), Reference, 1);
    Commit();
    TGenerateArrangementParams far = Move(Tx(), Reference, 1, RoomLine1, "20300310", "20300312", "20300315", "20300317");
    TArrangementUtilsMX::MoveArrangementLines(far, more);
    Commit();
    EXPECT_EQ(dateOf(Dinner), QStringLiteral("20300313"));
    EXPECT_TRUE(TArrangementUtilsMX::CanMoveArrangementLine(Dinner));
    EXPECT_FALSE(TArrangementUtilsMX::CanMoveArrangementLine(Breakfast));
    EXPECT_TRUE(TArrangementUtilsMX::CanMoveArrangementLine(Flowers));
}

TEST_F(TArrangementLinkTablesTest, ExtrasShiftWithTheActiveStayAndThoseLeftOutsideLandOnItsFirstOrLastDay)
{
    // Reservation-level extras: the flowers before the stay, a cake inside it, the spa on its
    // last night; the stay then moves three days later, its arrival and departure without times
    // (read as midnight, not the day before).
    AddGuest(Reference, 0, QStringLiteral("20300310"), QStringLiteral("20300313"));
    AddArrangementLine(990106, "20300314", "16:00", 0, false);
    Execute(QStringLiteral("UPDATE ArrangementReservationsXtab SET GuestNumber = 0 WHERE ArrangementLineNumber IN (%1, %2, 990106)").arg(Flowers).arg(Spa));
    Execute(QStringLiteral("UPDATE ArrangementLines SET Date = '20300309' WHERE ArrangementLineNumber = %1").arg(Flowers));
    Execute(QStringLiteral("UPDATE Reservations SET ArrivalDate = '20300313', DepartureDate = '20300316', ArrivalTime = '', DepartureTime = '' "
                           "WHERE ReferenceNumber = %1").arg(Reference));
    TGenerateArrangementParams stay = Move(Tx(), Reference, 0, 0, "20300310", "20300313", "20300313", "20300316");
    TArrangementUtilsMX::MoveExtras(stay);
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT Date FROM ArrangementLines WHERE ArrangementLineNumber IN (%1, %2, 990106) ORDER BY ArrangementLineNumber")
                         .arg(Flowers)
                         .arg(Spa)),
              QStringLiteral("20300313,20300316,20300314"));   // the spa by the four days the first extra moved
    EXPECT_TRUE(TArrangementUtilsMX::CanMoveArrangementExtras(stay));
    stay.MainResArrival = TString::ToDateTime(QStringLiteral("20300313"));
    stay.MainResDeparture = TString::ToDateTime(QStringLiteral("20300316"));
    stay.State = nullptr;
    EXPECT_FALSE(TArrangementUtilsMX::HasArrangementExtrasOutsidePeriod(stay));
}

TEST_F(TArrangementLinkTablesTest, ResettingTheMovedFlagsWaitsOutALockAndNeverRaises)
{
    Execute(QStringLiteral("UPDATE ArrangementLines SET IsArrLineMoved = 1 WHERE ArrangementLineNumber = %1").arg(Dinner));
    DbRegisterTagHandler(QStringLiteral("TArrangementLineFX.ResetArrLinesMoved"), &LockingResetHandler);
    QList<int> waits;
    TArrangementUtilsMX::SetRetryWait([&waits](int AMs) { waits << AMs; });
    const struct {
        int Locked, Tries, Waits;
        bool Reset;
    } cases[] = {{2, 3, 2, true}, {TArrangementUtilsMX::ResetAttempts, TArrangementUtilsMX::ResetAttempts, TArrangementUtilsMX::ResetAttempts - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locked);
        GResets = 0;
        LockedResets = c.Locked;
        waits.clear();
        EXPECT_NO_THROW(TArrangementUtilsMX::ResetArrLinesMoved(Tx(), Reference, 1));
        Commit();
        EXPECT_EQ(GResets, c.Tries);
        EXPECT_EQ(waits.size(), c.Waits);
        EXPECT_EQ(waits.value(0), TArrangementUtilsMX::ResetLockWaitMs);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1 AND IsArrLineMoved = 1").arg(Dinner)),
                  c.Reset ? 0 : 1);
        Execute(QStringLiteral("UPDATE ArrangementLines SET IsArrLineMoved = 1 WHERE ArrangementLineNumber = %1").arg(Dinner));
    }
    TArrangementUtilsMX::SetRetryWait({});
}

}   // namespace
