// The logs of what users took away from a generated arrangement, on a small case of the demo
// hotel: a reservation of two guests with a room line each and a hall line, a breakfast the
// user deleted for the reservation as a whole and one deleted on a guest's room line, and a
// department taken off a line.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/conference/ArrangementLinesDeletedFX.h"
#include "Units/data/BaseX.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

class TArrangementDeletedLinesTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    static constexpr int Reference = CaseReference + 2;
    static constexpr int RoomLine1 = 990021, RoomLine2 = 990022, HallLine = 990031;
    static constexpr int PacketItem = 88, PacketWare = 5001;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        AddHead(Reference);
        for (const int guest : {1, 2})
            AddGuest(Reference, guest, QStringLiteral("20300310"), QStringLiteral("20300313"));
        AddLine(RoomLine1, QStringLiteral("20300310"), QStringLiteral("20300313"));
        AddLine(RoomLine2, QStringLiteral("20300310"), QStringLiteral("20300313"));
        Link(RoomLine1, Reference, 1);
        Link(RoomLine2, Reference, 2);
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), HallLine}, {QStringLiteral("ReferenceNumber"), Reference}, {QStringLiteral("GuestNo"), 0},
                {QStringLiteral("ArrivalDate"), QStringLiteral("20300311")}, {QStringLiteral("DepartureDate"), QStringLiteral("20300311")}});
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
            FState = TXState::Get(QStringLiteral("TArrangementDeletedLinesTest"), nullptr, true);
        return FState;
    }
    void Commit()
    {
        TXState::Drop(FState, true);
        FState = nullptr;
    }

    // A deleted line of the guest (0: the reservation) on a room or hall line.
    void Deleted(int AGuest, int ALine, const char* ADate, const char* ATime, int APieces, const QString& APacketTime = QStringLiteral("07:30")) const
    {
        Insert(QStringLiteral("ArrangementLinesDeleted"),
               {{QStringLiteral("ReferenceNumber"), Reference}, {QStringLiteral("GuestNumber"), AGuest}, {QStringLiteral("LineNumber"), ALine},
                {QStringLiteral("Date"), QString::fromLatin1(ADate)}, {QStringLiteral("Time"), QString::fromLatin1(ATime)},
                {QStringLiteral("PacketItemNumber"), PacketItem}, {QStringLiteral("PacketItemTime"), APacketTime},
                {QStringLiteral("PacketItemWarenumber"), PacketWare}, {QStringLiteral("PacketItemWareText"), QStringLiteral("Breakfast")},
                {QStringLiteral("PacketItemPrice"), TDbValue(Currency(120))}, {QStringLiteral("WareNumber"), PacketWare},
                {QStringLiteral("WareText"), QStringLiteral(" Breakfast ")}, {QStringLiteral("Pieces"), APieces},
                {QStringLiteral("IsPiecesUserModified"), false}, {QStringLiteral("LastUpdDateStamp"), TDbValue(TDateTime(47000.5))}});
    }
    TArrangementLineParams Params(int AGuest, int ALine, const char* ADate, const char* ATime) const
    {
        TArrangementLineParams p;
        p.State = FState;
        p.ReferenceNumber = Reference;
        p.GuestNumber = AGuest;
        p.LineNumber = ALine;
        p.Date = QString::fromLatin1(ADate);
        p.Time = QString::fromLatin1(ATime);
        p.PacketItemNumber = PacketItem;
        p.PacketItemTime = QStringLiteral("07:30");
        p.PacketItemWareNumber = PacketWare;
        p.PacketItemWaretext = QStringLiteral("Breakfast");
        p.PacketItemPrice = 120;
        p.WareNumber = PacketWare;
        return p;
    }
    int Rows(const QString& ACondition) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLinesDeleted WHERE ReferenceNumber = %1 AND %2").arg(Reference).arg(ACondition));
    }

    TDbState* FState = nullptr;
};

TEST_F(TArrangementDeletedLinesTest, AReservationsDeletionCountsForEveryGuestAndATimeOnlyWidensTheChecks)
{
    using X = TArrangementLinesDeletedFX;
    // The first morning's breakfast deleted for the reservation, on no line of its own.
    Deleted(0, 0, "20300311", "", 2);
    const struct {
        int Guest, Line;
        const char *Date, *Time;
        bool Deleted;
    } cases[] = {
        {1, RoomLine1, "20300311", "", true},        // check 6: a guest of the reservation
        {2, RoomLine2, "20300311", "07:30", true},   // with a time, checks 1 and 2 as well
        {0, 0, "20300311", "", true},                // check 5: the reservation itself
        {1, RoomLine1, "20300312", "", false},       // another morning
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Date + std::string(" ") + c.Time + " " + std::to_string(c.Guest));
        EXPECT_EQ(X::IsArrangementLineUserDeleted(Params(c.Guest, c.Line, c.Date, c.Time)), c.Deleted);
    }
    // Deleted on the second guest's room line only: the line finds it (check 3), the first
    // guest's does not.
    Deleted(2, RoomLine2, "20300312", "", 1);
    EXPECT_TRUE(X::IsArrangementLineUserDeleted(Params(2, RoomLine2, "20300312", "")));
    EXPECT_FALSE(X::IsArrangementLineUserDeleted(Params(1, RoomLine1, "20300312", "")));
    // Check 1 takes the packet item's ware, text and price with a time: another price does not count.
    Deleted(0, 0, "20300313", "08:00", 1);
    TArrangementLineParams priced = Params(1, RoomLine1, "20300313", "08:00");
    priced.PacketItemNumber = PacketItem + 1;
    EXPECT_TRUE(X::IsArrangementLineUserDeleted(priced));
    // A blank time is no time: check 1 is skipped.
    priced.Time = QStringLiteral("  ");
    EXPECT_FALSE(X::IsArrangementLineUserDeleted(priced));
    priced.Time = QStringLiteral("08:00");
    priced.PacketItemPrice = 99;
    EXPECT_FALSE(X::IsArrangementLineUserDeleted(priced));

    EXPECT_TRUE(X::Exists(Params(2, RoomLine2, "20300312", "")));
    EXPECT_FALSE(X::Exists(Params(1, RoomLine2, "20300312", "")));
    EXPECT_TRUE(X::IsArrLineLineNumberDeleted(nullptr, Reference, RoomLine2, QStringLiteral("20300312"), PacketItem, QStringLiteral("07:30")));
    EXPECT_FALSE(X::IsArrLineLineNumberDeleted(nullptr, Reference, RoomLine1, QStringLiteral("20300312"), PacketItem, QStringLiteral("07:30")));
    EXPECT_TRUE(X::ExistsDeletedLinesRL(nullptr, Reference, 2));
    EXPECT_FALSE(X::ExistsDeletedLinesRL(nullptr, Reference, 1));
}

TEST_F(TArrangementDeletedLinesTest, DeletedPiecesCountEachDistinctRowOnceAndTextsWithQuotesAreBound)
{
    using X = TArrangementLinesDeletedFX;
    EXPECT_EQ(X::GetArrangementLineUserDeletedPieces(Params(1, RoomLine1, "20300311", ""), false), 0);
    Deleted(1, RoomLine1, "20300311", "", 2);
    Deleted(2, RoomLine2, "20300311", "", 2);   // the same pieces, date, item and time
    Deleted(2, RoomLine2, "20300311", "", 3);
    EXPECT_EQ(X::GetArrangementLineUserDeletedPieces(Params(1, RoomLine1, "20300311", ""), false), 5);
    EXPECT_EQ(X::GetArrangementLineUserDeletedPieces(Params(1, RoomLine1, "20300311", ""), true), 5);
    TArrangementLineParams otherWare = Params(1, RoomLine1, "20300311", "");
    otherWare.WareNumber = PacketWare + 1;
    EXPECT_EQ(X::GetArrangementLineUserDeletedPieces(otherWare, true), 0);

    // A packet-item time holding a quote is stored, found, counted and moved as it stands.
    const QString quoted = QStringLiteral("07'30");
    Deleted(1, RoomLine1, "20300312", "", 4, quoted);
    TArrangementLineParams odd = Params(1, RoomLine1, "20300312", "");
    odd.PacketItemTime = quoted;
    EXPECT_TRUE(X::Exists(odd));
    EXPECT_EQ(X::GetArrangementLineUserDeletedPieces(odd, false), 4);
    odd.State = Tx();
    X::MoveArrangementlineDeletedDate(Tx(), odd, TDateTime(double(QDate(1899, 12, 30).daysTo(QDate(2030, 3, 13)))));
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("PacketItemTime = '07''30' AND Date = '20300313'")), 1);
}

// The reservation's deletions read once give each line the pieces the per-line select gives.
TEST_F(TArrangementDeletedLinesTest, DeletedPiecesReadOnceEqualThePerLineSelect)
{
    Deleted(1, RoomLine1, "20300311", "", 2);
    Deleted(2, RoomLine2, "20300311", "", 2);   // the same pieces, date, item and time
    Deleted(2, RoomLine2, "20300311", "", 3);
    Deleted(0, HallLine, "20300312", "", 4, QStringLiteral("7h30"));
    Deleted(1, RoomLine1, "20300312", "", 1, QStringLiteral("07'30"));
    const struct {
        const char* Date;
        int PacketItem;
        const char* PacketItemTime;
        int Pieces;
    } cases[] = {
        {"20300311", PacketItem, "07:30", 5}, {"20300312", PacketItem, "7H30", 4}, {"20300312", PacketItem, "07'30", 1},
        {"20300312", PacketItem, "07:30", 0}, {"20300311", PacketItem + 1, "07:30", 0}, {"20300310", PacketItem, "07:30", 0},
        {"20300311", PacketItem, "07:30 ", 5}, {"20300311", PacketItem, " 07:30", 0},
    };
    const TUserDeletedPieces once(nullptr, Reference);
    for (const auto& c : cases) {
        TArrangementLineParams line = Params(1, RoomLine1, c.Date, "");
        line.PacketItemNumber = c.PacketItem;
        line.PacketItemTime = QString::fromLatin1(c.PacketItemTime);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.Date)).arg(c.PacketItem).arg(line.PacketItemTime).toStdString());
        EXPECT_EQ(TArrangementLinesDeletedFX::GetArrangementLineUserDeletedPieces(line, false), c.Pieces);
        EXPECT_EQ(once.Of(line.Date, line.PacketItemNumber, line.PacketItemTime), c.Pieces);
    }
    // Another reservation's deletions are not this one's.
    EXPECT_EQ(TUserDeletedPieces(nullptr, Reference + 1).Of(QStringLiteral("20300311"), PacketItem, QStringLiteral("07:30")), 0);
}

TEST_F(TArrangementDeletedLinesTest, TheReservationsRowsAreCopiedToAGuestsLineOnceAndCleanedUp)
{
    using X = TArrangementLinesDeletedFX;
    Deleted(0, 0, "20300311", "", 2);
    Deleted(0, HallLine, "20300311", "", 1);   // a hall line's stays with the reservation
    X::UpdateDeletedLinesForNamelist(Tx(), Reference, 1, 0);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("GuestNumber = 1")), 0);
    for (int run = 0; run < 2; ++run) {
        X::UpdateDeletedLinesForNamelist(Tx(), Reference, 1, RoomLine1);
        Commit();
    }
    EXPECT_EQ(Rows(QStringLiteral("GuestNumber = 1 AND LineNumber = %1 AND Pieces = 2 AND Date = '20300311' AND PacketItemWarenumber IS NULL")
                       .arg(RoomLine1)),
              1);
    EXPECT_EQ(Rows(QStringLiteral("GuestNumber = 1")), 1);
    EXPECT_TRUE(X::ExistsDeletedLines(nullptr, Reference, 1));

    TArrangementLinesDeletedFX listed;
    listed.SelectForUserDeletedLines(Reference);
    listed.Open();
    EXPECT_EQ(listed.RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT LineNumber, Date, Time, WareNumber, WareText, Price, "
                                                         "PacketItemNumber, PacketItemTime, PacketItemWarenumber, PacketItemWaretext, PacketItemPrice "
                                                         "FROM ArrangementLinesDeleted WHERE ReferenceNumber = %1) d")
                                              .arg(Reference)));
    EXPECT_EQ(listed.FieldByName(QStringLiteral("WareText"))->AsString(), QStringLiteral("Breakfast"));
    listed.Close();

    // A guest row whose room line is gone is an orphan; the room line's rows go with it,
    // the reservation's stay.
    Deleted(2, 990029, "20300311", "", 1);
    X::CleanupOrphantDeletedLines(Tx(), Reference);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("LineNumber = 990029")), 0);
    X::DeleteArrangementLineForLineNumber(Tx(), RoomLine1);
    X::DeleteArrDeletedLineForRoomlines(Tx(), Reference, 0);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("GuestNumber = 1")), 0);
    EXPECT_EQ(Rows(QStringLiteral("GuestNumber = 0")), 1);   // the hall line's
    Deleted(2, RoomLine2, "20300311", "", 1);
    X::ClearArrangementLineUserDeleted(Tx(), Reference, 2, false);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("1 = 1")), 1);
    Deleted(2, RoomLine2, "20300311", "", 1);
    X::ClearArrangementLineUserDeleted(Tx(), Reference, 2, true);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("1 = 1")), 0);
}

TEST_F(TArrangementDeletedLinesTest, ADepartmentTakenOffALineIsFoundMovedAndRemovedForEveryGuestWithGuestZero)
{
    using X = TArrangementLinesDepDeletedFX;
    constexpr int Kitchen = 3;
    for (const int guest : {1, 2})
        Insert(QStringLiteral("ArrangementLinesDepDeleted"),
               {{QStringLiteral("ReferenceNumber"), Reference}, {QStringLiteral("GuestNumber"), guest}, {QStringLiteral("LineNumber"), RoomLine1},
                {QStringLiteral("PacketItemNumber"), PacketItem}, {QStringLiteral("Date"), QStringLiteral("20300311")}, {QStringLiteral("Time"), QString()},
                {QStringLiteral("DepartureTime"), QString()}, {QStringLiteral("FK_DepartmentNumber"), Kitchen},
                {QStringLiteral("PacketItemTime"), QStringLiteral("07:30")}, {QStringLiteral("Price"), TDbValue(Currency(0))},
                {QStringLiteral("WareNumber"), PacketWare}});
    TArrangementLineParams line = Params(1, RoomLine1, "20300311", "");
    EXPECT_TRUE(X::Exists(line, Kitchen));
    EXPECT_FALSE(X::Exists(line, Kitchen + 1));
    EXPECT_EQ(X::DepartmentsOfReservation(nullptr, Reference), std::set<int>{Kitchen});
    EXPECT_TRUE(X::DepartmentsOfReservation(nullptr, Reference + 1).empty());
    line.State = Tx();
    X::MoveArrangementlineDepDeletedDate(Tx(), line, TDateTime(double(QDate(1899, 12, 30).daysTo(QDate(2030, 3, 12)))));
    Commit();
    const auto rows = [this](const char* ACondition) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLinesDepDeleted WHERE ReferenceNumber = %1 AND %2").arg(Reference).arg(QLatin1String(ACondition)));
    };
    EXPECT_EQ(rows("GuestNumber = 1 AND Date = '20300312'"), 1);
    EXPECT_EQ(rows("GuestNumber = 2 AND Date = '20300311'"), 1);
    // Guest 0 removes the rows of every guest of that line, the moved one stays.
    TArrangementLineParams all = Params(0, RoomLine1, "20300311", "");
    all.State = Tx();
    X::Remove(all, Kitchen);
    Commit();
    EXPECT_EQ(rows("1 = 1"), 1);
    X::ClearDeletedDeps(Tx(), Reference);
    Commit();
    EXPECT_EQ(rows("1 = 1"), 0);
}

}   // namespace
