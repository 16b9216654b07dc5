// The arrangement lines of the small demo hotel: packet lines of the rooms, extras on
// reservations and guest rows, hall lines' lines, room service and lines after midnight.
// The values of whole reservations are checked against plain selects of the demo's rows;
// the look-ups and writes on the few lines a case adds; the database's procedures through
// the engine's routines and through recording doubles.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/DbResultText.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementTL.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/WareTL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QMap>
#include <QSet>
#include <future>
#include <mutex>
#include <thread>

namespace {

using TAS = TArrangementStatus;

// The extras of a reservation row as a plain select: no room line, a department, a price.
const char* const ExtrasSQL = "SELECT SUM(al.TotalPrice) FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON "
                              "x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.ReferenceNumber = %1 %2 AND NOT EXISTS "
                              "(SELECT 1 FROM ArrangementRoomXtab r WHERE r.ArrangementLineNumber = al.ArrangementLineNumber) "
                              "AND al.FK_ExDepartment > 0 AND al.Price <> 0";

class TArrangementLinesTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
    void TearDown() override
    {
        if (FState)
            TXState::Drop(FState, false);
        TDemoHotelTest::TearDown();
    }

    TDbState* Tx()
    {
        if (!FState)
            FState = TXState::Get(QStringLiteral("TArrangementLinesTest"), nullptr, true);
        return FState;
    }
    void Commit()
    {
        TXState::Drop(FState, true);
        FState = nullptr;
    }

    QList<int> DemoReferences() const
    {
        QList<int> references;
        for (const auto& row : Query(QStringLiteral("SELECT REFERENCENUMBER FROM ReservationMain WHERE REFERENCENUMBER > 0 "
                                                    "AND REFERENCENUMBER < %1 ORDER BY 1").arg(CaseReference)).Rows)
            references << row.at(0).AsInteger();
        return references;
    }
    Currency PlainExtras(int AReference, const QString& AGuestCondition) const
    {
        const TDbValue sum = Query(QString::fromLatin1(ExtrasSQL).arg(AReference).arg(AGuestCondition)).Value(0, 0);
        return sum.IsNull() ? Currency() : sum.AsCurrency();
    }
    QString Date8(int ADays) const { return ReservationSQL::Date8(TDateTime(double(SystemDate()) + ADays)); }
    static TDateTime SystemDate() { return THotelSetupTX::SystemDateGet(); }

    // A line of a case with its reservation link(s); more columns as given.
    void AddLine(int ALine, int AReference, const QList<int>& AGuests, const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{{QStringLiteral("ArrangementLineNumber"), ALine}};
        columns << AMore;
        Insert(QStringLiteral("ArrangementLines"), columns);
        for (const int guest : AGuests)
            Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine},
                                                                  {QStringLiteral("ReferenceNumber"), AReference},
                                                                  {QStringLiteral("GuestNumber"), guest},
                                                                  {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    // Hangs the line on a room line, as the engine does with packet lines.
    void OnRoomLine(int ALine, int ARoomLine, int APacketItem) const
    {
        Insert(QStringLiteral("ArrangementRoomXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("Linenumber"), ARoomLine},
                                                       {QStringLiteral("PacketItemNumber"), APacketItem},
                                                       {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    // The rows of the five tables that name the line.
    int RowsOfLine(int ALine) const
    {
        return Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1) + "
                                    "(SELECT COUNT(*) FROM ArrangementRoomXtab WHERE ArrangementLineNumber = %1) + "
                                    "(SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = %1) + "
                                    "(SELECT COUNT(*) FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = %1) + "
                                    "(SELECT COUNT(*) FROM ArrangementReservationConferenceLineXtab WHERE ArrangementLineNumber = %1)")
                         .arg(ALine));
    }
    int AllLinkRows() const
    {
        return Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM ArrangementLines) + (SELECT COUNT(*) FROM ArrangementRoomXtab) + "
                                    "(SELECT COUNT(*) FROM ArrangementReservationsXtab) + (SELECT COUNT(*) FROM ArrangementLineDepartmentXTab) + "
                                    "(SELECT COUNT(*) FROM ArrangementReservationConferenceLineXtab)"));
    }

    static constexpr int CaseArrLine = 9100001;
    TDbState* FState = nullptr;
};

TEST_F(TArrangementLinesTest, TheDemoHasEveryKindOfLine)
{
    const auto count = [this](const char* AWhere) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines al WHERE ") + QLatin1String(AWhere));
    };
    const QString inRoom = QStringLiteral("EXISTS (SELECT 1 FROM ArrangementRoomXtab r WHERE r.ArrangementLineNumber = al.ArrangementLineNumber)");
    EXPECT_GT(count(inRoom.toLatin1().constData()), 0);
    EXPECT_GT(count("PacketItemNumber = 0 AND FK_ExDepartment > 0 AND Price > 0"), 0);
    EXPECT_GT(count("PacketItemNumber = 0 AND FK_ExDepartment IS NULL"), 0);
    EXPECT_GT(count("PacketItemNumber = 0 AND Price = 0"), 0);
    EXPECT_GT(count("FK_HallLineNumber > 0 AND ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementReservationConferenceLineXtab)"), 0);
    EXPECT_GT(count("IsArrLineMoved = 1"), 0);
    EXPECT_GT(count("Note IS NOT NULL"), 0);
    EXPECT_GT(count("Time < '04:00'"), 0);
    EXPECT_GT(count("ISNULL(FK_PacketChargeDepartment, 0) = 0 AND PacketItemNumber > 0"), 0);
    EXPECT_GT(count("ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WHERE GuestNumber > 0 "
                    "GROUP BY ArrangementLineNumber HAVING COUNT(*) > 1)"), 0);
    EXPECT_GT(count("WareText = 'Breakfast in the room' AND ArrangementLineNumber IN (SELECT FK_ArrangementLineNumber FROM "
                    "ArrangementLineDepartmentXTab)"), 0);
}

TEST_F(TArrangementLinesTest, TheExtrasOfEveryDemoReservationAreTheLinesWithoutRoomWithADepartmentAndAPrice)
{
    const QList<int> references = DemoReferences();
    ASSERT_GT(references.size(), 20);
    int withExtras = 0;
    for (const int reference : references) {
        SCOPED_TRACE(reference);
        const Currency all = PlainExtras(reference, QString());
        withExtras += all > Currency() ? 1 : 0;
        EXPECT_EQ(TArrangementLineFX::ExtrasCalculate(reference, -1, false), all);
        EXPECT_EQ(TArrangementLineFX::ExtrasCalculate(reference, 0), PlainExtras(reference, QStringLiteral("AND x.GuestNumber = 0")));
        EXPECT_EQ(TReservationFX::ExtrasCalculate(reference),
                  PlainExtras(reference, QStringLiteral("AND x.GuestNumber IN (SELECT GuestNumber FROM Reservations WHERE "
                                                        "ReferenceNumber = %1 AND Status < 7)")
                                             .arg(reference)));
    }
    EXPECT_GT(withExtras, 5);
    // The server's legacy plan hint is understood.
    EXPECT_EQ(TArrangementLineFX::ExtrasCalculate(references.first(), -1, true), PlainExtras(references.first(), QString()));
}

TEST_F(TArrangementLinesTest, ExtrasCountPerGuestRowAndOnlyWithDepartmentAndPrice)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, Date8(0), Date8(2));
    const QString day = Date8(1);
    const auto extra = [&](int ALine, const QList<int>& AGuests, const TDbValue& ADepartment, int APrice) {
        AddLine(ALine, CaseReference, AGuests, {{QStringLiteral("Date"), day}, {QStringLiteral("FK_ExDepartment"), ADepartment},
                                               {QStringLiteral("Price"), APrice}, {QStringLiteral("TotalPrice"), APrice}});
    };
    extra(CaseArrLine, {0}, 1, 100);
    extra(CaseArrLine + 1, {1}, 1, 20);
    extra(CaseArrLine + 2, {1, 2}, 1, 50);          // one line, two guest rows
    extra(CaseArrLine + 3, {0}, 0, 7);              // no department
    extra(CaseArrLine + 4, {0}, TDbValue::Null(), 8);
    extra(CaseArrLine + 5, {1}, 1, 0);              // free
    extra(CaseArrLine + 6, {0}, 1, 1000);           // a packet line
    OnRoomLine(CaseArrLine + 6, CaseLine, 1);
    const struct {
        int Guest;
        int Sum;
    } cases[] = {{-1, 100 + 20 + 2 * 50}, {0, 100}, {1, 20 + 50}, {2, 50}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Guest);
        EXPECT_EQ(TArrangementLineFX::ExtrasCalculate(CaseReference, c.Guest, false), Currency(c.Sum));
    }
}

TEST_F(TArrangementLinesTest, TheStatusOfEveryDemoRowIsTheKindsOfItsLines)
{
    // Each reservation row, and each reservation as a whole (guest -1): packet lines (on a
    // room line) count 1, extras 2.
    const TDbResultSet rows = Query(QStringLiteral(
        "SELECT k.ReferenceNumber, k.GuestNumber, "
        "(SELECT COUNT(*) FROM ArrangementReservationsXtab x WHERE x.ReferenceNumber = k.ReferenceNumber AND (k.GuestNumber < 0 OR "
        "x.GuestNumber = k.GuestNumber) AND x.ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab)), "
        "(SELECT COUNT(*) FROM ArrangementReservationsXtab x WHERE x.ReferenceNumber = k.ReferenceNumber AND (k.GuestNumber < 0 OR "
        "x.GuestNumber = k.GuestNumber) AND x.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab)) "
        "FROM (SELECT ReferenceNumber, GuestNumber FROM Reservations WHERE ReferenceNumber > 0 UNION "
        "SELECT REFERENCENUMBER, -1 FROM ReservationMain WHERE REFERENCENUMBER > 0) k ORDER BY 1, 2"));
    ASSERT_GT(rows.RowCount(), 20);
    QSet<int> seen;
    for (const auto& row : rows.Rows) {
        const int expected = (row.at(2).AsInteger() > 0 ? 1 : 0) + (row.at(3).AsInteger() > 0 ? 2 : 0);
        seen << expected;
        EXPECT_EQ(int(TArrangementLineFX::Status(row.at(0).AsInteger(), row.at(1).AsInteger())), expected)
            << row.at(0).AsInteger() << "/" << row.at(1).AsInteger();
    }
    EXPECT_EQ(seen, (QSet<int>{int(TAS::asNoArr), int(TAS::asOnlyPacket), int(TAS::asOnlyExtra), int(TAS::asBoth)}));
}

TEST_F(TArrangementLinesTest, CountsDatesAndMissingDepartmentsOfEveryDemoReservationAsPlainSelects)
{
    int missing = 0;
    for (const int reference : DemoReferences()) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(TArrangementLineFX::GetCountForReservation(reference),
                  Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1").arg(reference)));
        const bool plainMissing = Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON "
                                                       "x.ArrangementLineNumber = al.ArrangementLineNumber AND x.ReferenceNumber = %1 "
                                                       "JOIN ArrangementRoomXtab r ON r.ArrangementLineNumber = al.ArrangementLineNumber "
                                                       "WHERE al.FK_PacketChargeDepartment IS NULL OR al.FK_PacketChargeDepartment = 0")
                                          .arg(reference)) > 0;
        missing += plainMissing ? 1 : 0;
        EXPECT_EQ(TArrangementLineFX::MissingChargeDepartmentsExist(reference), plainMissing);
        EXPECT_EQ(TArrangementLineFX::GetInvalidExDepartmentHotelNumbersCount(nullptr, reference), 0);
    }
    EXPECT_GT(missing, 0);

    // The stay of the rows up to in house: a cancelled row's wider stay does not count.
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, Date8(2), Date8(5));
    AddGuest(CaseReference, 1, Date8(3), Date8(6), int(TReservationStatus::rsInhouse));
    AddGuest(CaseReference, 2, Date8(-9), Date8(20), int(TReservationStatus::rsCancelled));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd"), TArrangementLineFX::GetFirstArrivalDateForExtras(nullptr, CaseReference)), Date8(2));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd"), TArrangementLineFX::GetLastDepartureDateForExtras(nullptr, CaseReference)), Date8(6));
    EXPECT_EQ(double(TArrangementLineFX::GetFirstArrivalDateForExtras(nullptr, CaseReference + 1)), 0.0);

    // Extras whose department belongs to another hotel; packet lines do not count.
    const int otherHotel = 9901, otherHotelToo = 9902, ownHotel = 9903;
    for (const auto& [department, hotel] : {std::pair{otherHotel, DemoHotel + 1}, {otherHotelToo, DemoHotel + 1}, {ownHotel, DemoHotel}})
        Insert(QStringLiteral("Departments"), {{QStringLiteral("PK_Department"), department}, {QStringLiteral("DepartmentNumber"), department},
                                               {QStringLiteral("HotelNumber"), hotel}, {QStringLiteral("Name"), QStringLiteral("Case")}});
    AddLine(CaseArrLine, CaseReference, {0}, {{QStringLiteral("FK_ExDepartment"), otherHotel}, {QStringLiteral("PacketItemNumber"), 0}});
    AddLine(CaseArrLine + 1, CaseReference, {1}, {{QStringLiteral("FK_ExDepartment"), otherHotel}});
    AddLine(CaseArrLine + 2, CaseReference, {0}, {{QStringLiteral("FK_ExDepartment"), ownHotel}});
    AddLine(CaseArrLine + 3, CaseReference, {0}, {{QStringLiteral("FK_ExDepartment"), otherHotelToo}, {QStringLiteral("PacketItemNumber"), 4}});
    EXPECT_EQ(TArrangementLineFX::GetInvalidExDepartmentHotelNumbersCount(nullptr, CaseReference), 1);
}

TEST_F(TArrangementLinesTest, LookUpsOfOneLine)
{
    const QString day = Date8(1);
    AddHead(CaseReference);
    AddLine(CaseArrLine, CaseReference, {0},
            {{QStringLiteral("Date"), day}, {QStringLiteral("Time"), QStringLiteral("12:00")}, {QStringLiteral("HallNumber"), 0},
             {QStringLiteral("FK_HallNumber"), 77}, {QStringLiteral("Pieces"), 3}, {QStringLiteral("IsArrLineMoved"), 1},
             {QStringLiteral("WareNumber"), 13}, {QStringLiteral("Price"), 35}, {QStringLiteral("WareText"), QStringLiteral(" Lunch ")},
             {QStringLiteral("PlaceText"), QStringLiteral(" Terrace ")}, {QStringLiteral("Note"), QStringLiteral(" \tWindow seat \r\n")}});
    AddLine(CaseArrLine + 1, CaseReference, {3}, {{QStringLiteral("Note"), QStringLiteral(" \r\n")}});
    AddLine(CaseArrLine + 2, CaseReference, {2}, {{QStringLiteral("PacketItemNumber"), 5}, {QStringLiteral("HallNumber"), 4}});
    OnRoomLine(CaseArrLine + 2, CaseLine, 5);
    const int a = CaseArrLine, b = CaseArrLine + 1, packet = CaseArrLine + 2, none = CaseArrLine + 99;

    const struct {
        const char* Name;
        int Line;
        QString Value;
        QString Expected;
    } cases[] = {
        {"exists", a, QString::number(TArrangementLineFX::Exists(nullptr, a)), "1"},
        {"exists", none, QString::number(TArrangementLineFX::Exists(nullptr, none)), "0"},
        {"extra", a, QString::number(TArrangementLineFX::IsArrangementLineExtra(a)), "1"},
        {"extra", packet, QString::number(TArrangementLineFX::IsArrangementLineExtra(packet)), "0"},
        {"extra", none, QString::number(TArrangementLineFX::IsArrangementLineExtra(none)), "1"},
        {"moved", a, QString::number(TArrangementLineFX::IsArrLineMoved(nullptr, a)), "1"},
        {"moved", b, QString::number(TArrangementLineFX::IsArrLineMoved(nullptr, b)), "0"},
        {"hall", a, QString::number(TArrangementLineFX::GetArrangementLineHallNumber(nullptr, a)), "0"},
        {"hall", packet, QString::number(TArrangementLineFX::GetArrangementLineHallNumber(nullptr, packet)), "4"},
        {"has hall number", a, QString::number(TArrangementLineFX::ArrangementLineExistsHallNumber(nullptr, a)), "1"},
        {"has hall number", b, QString::number(TArrangementLineFX::ArrangementLineExistsHallNumber(nullptr, b)), "0"},
        {"has hall number", none, QString::number(TArrangementLineFX::ArrangementLineExistsHallNumber(nullptr, none)), "0"},
        {"staff", a, QString::number(TArrangementLineFX::GetArrangementLineStaffNumber(nullptr, a)), "77"},
        {"packet item", packet, QString::number(TArrangementLineFX::GetPacketItemNumber(nullptr, packet)), "5"},
        {"packet item", a, QString::number(TArrangementLineFX::GetPacketItemNumber(nullptr, a)), "0"},
        {"pieces", a, QString::number(TArrangementLineFX::GetPieces(a)), "3"},
        {"pieces", none, QString::number(TArrangementLineFX::GetPieces(none)), "0"},
        {"note", a, TArrangementLineFX::GetArrangementLineNote(a), " \tWindow seat \r\n"},
        {"trimmed note", a, TArrangementLineFX::NoteGet(a), "Window seat"},
        {"trimmed note", none, TArrangementLineFX::NoteGet(none), ""},
        {"note exists", a, QString::number(TArrangementLineFX::ExistsArrangementLineNote(a)), "1"},
        {"note exists", b, QString::number(TArrangementLineFX::ExistsArrangementLineNote(b)), "0"},
        {"info", a, TArrangementLineFX::GetArrangementlineInfoString(nullptr, a), QStringLiteral("%1, %2, 0, 12:00, Lunch, Terrace").arg(a).arg(day)},
        {"info", none, TArrangementLineFX::GetArrangementlineInfoString(nullptr, none), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Value, c.Expected) << c.Name << " of " << c.Line;

    // Placed on a guest row: an extra of guest 3 is, a packet line of guest 2 and an extra
    // of the reservation are not.
    const struct {
        int Line;
        bool Placed;
        int Guest;
    } placed[] = {{b, true, 3}, {packet, false, 0}, {a, false, 0}, {none, false, 0}};
    for (const auto& p : placed) {
        int guest = 99;
        EXPECT_EQ(TArrangementLineFX::ManualLinePlacedOnSubReservation(p.Line, guest), p.Placed) << p.Line;
        EXPECT_EQ(guest, p.Guest) << p.Line;
    }

    // The line of a record: by date, packet-item time, ware and price of the reservation row.
    TArrangementLineData data;
    data.ReferenceNumber = CaseReference;
    data.GuestNumber = 0;
    data.Date = day;
    data.WareNumber = 13;
    data.Price = Currency(35);
    EXPECT_EQ(TArrangementLineFX::GetArrangementLineNumber(data), a);
    data.Price = Currency(36);
    EXPECT_EQ(TArrangementLineFX::GetArrangementLineNumber(data), -1);
    data.Price = Currency(35);
    data.GuestNumber = 3;
    EXPECT_EQ(TArrangementLineFX::GetArrangementLineNumber(data), -1);

    // A hall of a hall line tied to the line.
    const TDbResultSet hallLine = Query(QStringLiteral("SELECT ReservationConfLineNumber, ConferenceRoomNumber FROM ReservationConferenceLine "
                                                       "WHERE ConferenceRoomNumber > 0 ORDER BY ReservationConfLineNumber"));
    const int hall = hallLine.Value(0, 1).AsInteger();
    Insert(QStringLiteral("ArrangementReservationConferenceLineXtab"),
           {{QStringLiteral("ArrangementLineNumber"), a}, {QStringLiteral("ReservationConfLineNumber"), hallLine.Value(0, 0)}});
    EXPECT_TRUE(TArrangementLineFX::ArrangementLineHasHall(a, hall));
    EXPECT_FALSE(TArrangementLineFX::ArrangementLineHasHall(a, hall + 1000));
    EXPECT_FALSE(TArrangementLineFX::ArrangementLineHasHall(b, hall));
}

TEST_F(TArrangementLinesTest, ARecreationIsNeededWhenADateHoldsOnePacketItemTwice)
{
    AddHead(CaseReference);
    AddHead(CaseReference + 1);
    AddHead(CaseReference + 2);
    AddHead(CaseReference + 3);
    const auto line = [&](int ALine, int AReference, const QList<int>& AGuests, const QString& ADay, const TDbValue& AItem) {
        AddLine(ALine, AReference, AGuests, {{QStringLiteral("Date"), ADay}, {QStringLiteral("PacketItemNumber"), AItem}});
    };
    // One a day each; two extras of one date; a line on two guest rows.
    line(CaseArrLine, CaseReference + 1, {0}, Date8(1), 7);
    line(CaseArrLine + 1, CaseReference + 1, {0}, Date8(2), 7);
    line(CaseArrLine + 2, CaseReference + 1, {0}, Date8(1), TDbValue::Null());
    line(CaseArrLine + 3, CaseReference + 2, {0}, Date8(1), TDbValue::Null());
    line(CaseArrLine + 4, CaseReference + 2, {1}, Date8(1), TDbValue::Null());
    line(CaseArrLine + 5, CaseReference + 3, {1, 2}, Date8(1), 7);
    const struct {
        int Reference;
        bool Needed;
    } cases[] = {{CaseReference, false}, {CaseReference + 1, false}, {CaseReference + 2, true}, {CaseReference + 3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TArrangementLineFX::ArrangementRecreateNeeded(nullptr, c.Reference), c.Needed) << c.Reference - CaseReference;
}

TEST_F(TArrangementLinesTest, TheLetterSumTakesTheLinkGroupsLinesOfTheDayWithinTheStay)
{
    constexpr int Group = 5;
    Execute(QStringLiteral("UPDATE Ware SET WareLinkNumber = %1 WHERE WareNumber IN (13, 2)").arg(Group));
    const int internal = Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments WHERE HotelNumber = %1").arg(DemoHotel));
    Execute(QStringLiteral("UPDATE Departments SET Internal = 1 WHERE PK_Department = %1").arg(internal));
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, Date8(0), Date8(3));
    AddGuest(CaseReference, 1, Date8(0), Date8(3));
    const auto line = [&](int ALine, const QList<int>& AGuests, const QString& ADay, int AWare, int ATotal) {
        AddLine(ALine, CaseReference, AGuests,
                {{QStringLiteral("Date"), ADay}, {QStringLiteral("WareNumber"), AWare}, {QStringLiteral("TotalPrice"), ATotal}});
    };
    line(CaseArrLine, {0}, Date8(1), 13, 70);         // counts
    line(CaseArrLine + 1, {1}, Date8(1), 2, 330);     // a packet line of a guest row counts
    OnRoomLine(CaseArrLine + 1, CaseLine, 3);
    line(CaseArrLine + 2, {1}, Date8(1), 13, 1000);   // an extra of a guest row does not
    line(CaseArrLine + 3, {0}, Date8(1), 14, 2000);   // another link group
    line(CaseArrLine + 4, {0}, Date8(1), 13, 4000);   // an internal department
    Insert(QStringLiteral("ArrangementLineDepartmentXTab"),
           {{QStringLiteral("FK_ArrangementLineNumber"), CaseArrLine + 4}, {QStringLiteral("FK_DepartmentNumber"), internal}});
    line(CaseArrLine + 5, {0}, Date8(9), 13, 8000);   // after the stay
    line(CaseArrLine + 6, {0, 1}, Date8(2), 13, 16);   // an extra also on a guest row does not
    const TDateTime first = SystemDate();
    EXPECT_EQ(TArrangementLineFX::GetLetterSum(CaseReference, Group, TDateTime(double(first) + 1)), Currency(70 + 330));
    EXPECT_EQ(TArrangementLineFX::GetLetterSum(CaseReference, Group, TDateTime(double(first) + 9)), Currency());
    EXPECT_EQ(TArrangementLineFX::GetLetterSum(CaseReference, Group, TDateTime(double(first) + 2)), Currency());
    EXPECT_EQ(TArrangementLineFX::GetLetterSum(CaseReference, Group + 1, TDateTime(double(first) + 1)), Currency());
}

TEST_F(TArrangementLinesTest, DeletingALineTakesItsRowsInEveryLinkTable)
{
    // A hall's coffee break (reservation, departments, hall line) and a packet line (room line).
    const int coffee = Count(QStringLiteral("SELECT MIN(ArrangementLineNumber) FROM ArrangementReservationConferenceLineXtab"));
    const int packet = Count(QStringLiteral("SELECT MIN(ArrangementLineNumber) FROM ArrangementRoomXtab"));
    ASSERT_GT(coffee, 0);
    ASSERT_GT(packet, 0);
    EXPECT_GE(RowsOfLine(coffee), 4);
    EXPECT_GE(RowsOfLine(packet), 4);
    const int before = AllLinkRows();
    const int gone = RowsOfLine(coffee) + RowsOfLine(packet);
    TArrangementLineFX::DeleteArrangementLine(Tx(), coffee);
    TArrangementLineFX::DeleteArrangementLine(Tx(), packet);
    EXPECT_NO_THROW(TArrangementLineFX::DeleteArrangementLine(Tx(), CaseArrLine + 99));
    Commit();
    EXPECT_EQ(RowsOfLine(coffee), 0);
    EXPECT_EQ(RowsOfLine(packet), 0);
    EXPECT_EQ(AllLinkRows(), before - gone);
}

TEST_F(TArrangementLinesTest, DeletingAllExtrasTakesTheGuestRowsLinesWithoutPacketItemOnARoomLine)
{
    AddHead(CaseReference);
    AddLine(CaseArrLine, CaseReference, {1}, {{QStringLiteral("PacketItemNumber"), 0}});   // on a room line: goes
    OnRoomLine(CaseArrLine, CaseLine, 0);
    AddLine(CaseArrLine + 1, CaseReference, {1});                                            // on its own: stays
    AddLine(CaseArrLine + 2, CaseReference, {1}, {{QStringLiteral("PacketItemNumber"), 6}});  // a packet line: stays
    OnRoomLine(CaseArrLine + 2, CaseLine, 6);
    AddLine(CaseArrLine + 3, CaseReference, {2});                                            // another guest row
    OnRoomLine(CaseArrLine + 3, CaseLine, 0);
    TArrangementLineFX::DeleteAllExtras(Tx(), CaseReference, 1);
    Commit();
    EXPECT_EQ(RowsOfLine(CaseArrLine), 0);
    EXPECT_EQ(RowsOfLine(CaseArrLine + 1), 2);
    EXPECT_EQ(RowsOfLine(CaseArrLine + 2), 3);
    EXPECT_EQ(RowsOfLine(CaseArrLine + 3), 3);
}

TEST_F(TArrangementLinesTest, WritesOfOneLineAndOfAGuestRowsMovedLines)
{
    AddHead(CaseReference);
    const QList<std::pair<QString, TDbValue>> full{{QStringLiteral("FK_PacketChargeDepartment"), 3}, {QStringLiteral("FK_ExDepartment"), 4},
                                                   {QStringLiteral("HallNumber"), 5},              {QStringLiteral("FK_HallNumber"), 6},
                                                   {QStringLiteral("IsArrLineMoved"), 1},          {QStringLiteral("Note"), QStringLiteral("Old")}};
    for (int i = 0; i < 5; ++i)
        AddLine(CaseArrLine + i, CaseReference, {i < 4 ? 1 : 2}, full);
    const auto row = [this](int ALine) {
        return CommittedRows(QStringLiteral("SELECT FK_PacketChargeDepartment, FK_ExDepartment, HallNumber, FK_HallNumber, IsArrLineMoved, Note "
                                            "FROM ArrangementLines WHERE ArrangementLineNumber = %1")
                                 .arg(ALine));
    };
    TArrangementLineFX::ClearFK_ChargeDepartment(Tx(), CaseArrLine);
    TArrangementLineFX::ClearFK_ExDepartment(Tx(), CaseArrLine + 1);
    TArrangementLineFX::ClearFK_HallNumber(Tx(), CaseArrLine + 2);
    TArrangementLineFX::RemoveArrLineHallNumber(Tx(), CaseArrLine + 3);
    TArrangementLineFX::SaveArrangementLineNote(Tx(), CaseArrLine + 3, QStringLiteral("Vegan; \"no\" nuts"));
    TArrangementLineFX::ResetArrLinesMoved(Tx(), CaseReference, 1);
    Commit();
    EXPECT_EQ(row(CaseArrLine), QStringLiteral("null:4:5:6:0:Old"));
    EXPECT_EQ(row(CaseArrLine + 1), QStringLiteral("3:null:5:6:0:Old"));
    EXPECT_EQ(row(CaseArrLine + 2), QStringLiteral("3:4:null:6:0:Old"));
    EXPECT_EQ(row(CaseArrLine + 3), QStringLiteral("3:4:null:6:0:Vegan; \"no\" nuts"));
    EXPECT_EQ(row(CaseArrLine + 4), QStringLiteral("3:4:5:6:1:Old"));
}

TEST_F(TArrangementLinesTest, NewTimesReachOnlyTheLinesOfTheHallLineAsHoursAndMinutes)
{
    // A demo conference's lines of its hall line, and lines a case adds: of another hall
    // line, and an extra and a packet line of a guest row on the same hall line.
    const TDbResultSet conference = Query(QStringLiteral(
        "SELECT MIN(x.ReferenceNumber), MIN(al.FK_HallLineNumber) FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON "
        "x.ArrangementLineNumber = al.ArrangementLineNumber WHERE al.FK_HallLineNumber = (SELECT MIN(FK_HallLineNumber) FROM "
        "ArrangementLines WHERE FK_HallLineNumber > 0)"));
    ASSERT_FALSE(conference.Value(0, 0).IsNull());
    const int reference = conference.Value(0, 0).AsInteger();
    const int hallLine = conference.Value(0, 1).AsInteger();
    const int otherHallLine = CaseLine + 7;
    const QString noon = QStringLiteral("12:00");
    AddLine(CaseArrLine, reference, {0}, {{QStringLiteral("FK_HallLineNumber"), otherHallLine}, {QStringLiteral("Time"), noon}});
    AddLine(CaseArrLine + 1, reference, {1}, {{QStringLiteral("FK_HallLineNumber"), hallLine}, {QStringLiteral("Time"), noon}});
    AddLine(CaseArrLine + 2, reference, {1}, {{QStringLiteral("FK_HallLineNumber"), hallLine}, {QStringLiteral("Time"), noon},
                                              {QStringLiteral("PacketItemNumber"), 3}});
    OnRoomLine(CaseArrLine + 2, CaseLine, 3);
    const QString lines = QStringLiteral("SELECT ArrangementLineNumber, Time, DepartureTime FROM ArrangementLines WHERE %1 ORDER BY 1");
    const QString others = lines.arg(QStringLiteral("ISNULL(FK_HallLineNumber, 0) <> %1 OR ArrangementLineNumber = %2").arg(hallLine).arg(CaseArrLine + 2));
    const QString before = CommittedRows(others);
    const QString demoLines = CommittedRows(lines.arg(QStringLiteral("FK_HallLineNumber = %1 AND ArrangementLineNumber < %2").arg(hallLine).arg(CaseArrLine)));
    ASSERT_FALSE(demoLines.isEmpty());

    // Times are stored as hours and minutes whatever the workstation's format.
    TScopedFormatSettings twelveHours;
    FormatSettings().ShortTimeFormat = QStringLiteral("h:nn AMPM");
    const TDateTime day = SystemDate();
    const auto update = [&](int AGuest, double AFrom, double ATo) {
        TArrangementLineFX::UpdateArrangementLineTimes(Tx(), QStringLiteral("04:00"), reference, AGuest, hallLine,
                                                       TDateTime(double(day) + AFrom / 24), TDateTime(double(day) + ATo / 24));
        Commit();
    };
    // The guest row's own lines: its extra, not its packet line nor the reservation's.
    update(1, 8.25, 17.75);
    const QStringList afterGuest{demoLines, QStringLiteral("%1:08:15:17:45").arg(CaseArrLine + 1), QStringLiteral("%1:12:00:null").arg(CaseArrLine + 2)};
    EXPECT_EQ(CommittedRows(lines.arg(QStringLiteral("FK_HallLineNumber = %1").arg(hallLine))), afterGuest.join(u','));
    EXPECT_EQ(CommittedRows(others), before);
    // The whole reservation: every line of the hall line, packet lines too.
    update(0, 13.5, 14);
    EXPECT_EQ(Values(QStringLiteral("SELECT DISTINCT Time + '-' + DepartureTime FROM ArrangementLines WHERE FK_HallLineNumber = %1").arg(hallLine)),
              QStringLiteral("13:30-14:00"));
    EXPECT_EQ(CommittedRows(lines.arg(QStringLiteral("ArrangementLineNumber = %1").arg(CaseArrLine))), QStringLiteral("%1:12:00:null").arg(CaseArrLine));
}

TEST_F(TArrangementLinesTest, TheWaresLinesFromTheSystemDateOnGetANewLastChangeStamp)
{
    const int ware = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE WareName = 'Breakfast'"));
    const QString today = Date8(0);
    Execute(QStringLiteral("UPDATE ArrangementLines SET LastUpdDateStamp = 40000"));
    const double before = double(Now()) - 1.0 / 24;
    TArrangementLineFX::SetLastUpdateDate(Tx(), ware, SystemDate());
    Commit();
    // Per kind of line: how many, and how many with a new stamp.
    int counts[2][2][2] = {};
    for (const auto& row : Query(QStringLiteral("SELECT WareNumber, Date, LastUpdDateStamp FROM ArrangementLines")).Rows) {
        const bool ofWare = row.at(0).AsInteger() == ware;
        const bool fromToday = row.at(1).AsString() >= today;
        ++counts[ofWare][fromToday][0];
        if (!row.at(2).IsNull() && row.at(2).AsVariant().AsDouble() > before)
            ++counts[ofWare][fromToday][1];
    }
    ASSERT_GT(counts[1][1][0], 0);
    ASSERT_GT(counts[1][0][0], 0);
    ASSERT_GT(counts[0][1][0], 0);
    EXPECT_EQ(counts[1][1][1], counts[1][1][0]) << "the ware's lines from today on";
    EXPECT_EQ(counts[1][0][1], 0) << "the ware's earlier lines";
    EXPECT_EQ(counts[0][1][1] + counts[0][0][1], 0) << "other wares' lines";
    EXPECT_FALSE(THotelSetupTX::SettingBool(TSetting::hsMISTotalCalcNeeded));
}

// Signals when the failed update is logged, from whichever thread logs it.
class TSignallingLog : public TCaptureLog {
public:
    std::promise<void> Failed;

protected:
    void PostEntry(TLogEntryType AEntryType, int AMessageKind, std::unique_ptr<TLogMessage> AEntry) override
    {
        std::lock_guard lock(FLock);
        TCaptureLog::PostEntry(AEntryType, AMessageKind, std::move(AEntry));
        if (!FSignalled && LastText().contains(QStringLiteral("TArrangementLineFX.SetLastUpdateDate: "))) {
            FSignalled = true;
            Failed.set_value();
        }
    }

private:
    std::mutex FLock;
    bool FSignalled = false;
};

TEST_F(TArrangementLinesTest, ALockedTableMarksTheTotalsForRecalculationAndRaisesNothing)
{
    const int ware = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE WareName = 'Breakfast'"));
    const QString stamps = QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE LastUpdDateStamp = 40000");
    Execute(QStringLiteral("UPDATE ArrangementLines SET LastUpdDateStamp = 40000"));
    const int old = Count(stamps);
    TSignallingLog log;
    TAbstractLogBase* previous = SetProcessLog(&log);

    // Another connection holds the write lock until the update has given up; the mark is
    // written after it lets go.
    TDbEngine engine(DatabaseFile);
    auto holder = engine.CreateSession();
    holder->BeginTransaction();
    holder->Execute(QStringLiteral("UPDATE ArrangementLines SET Pieces = Pieces WHERE ArrangementLineNumber = "
                                   "(SELECT MIN(ArrangementLineNumber) FROM ArrangementLines)"));
    std::thread writer([&] {
        TDbState* state = TXState::Get(QStringLiteral("TArrangementLinesTest.Locked"));
        state->SetLockTimeOut(50);
        EXPECT_NO_THROW(TArrangementLineFX::SetLastUpdateDate(state, ware, SystemDate()));
        TXState::Drop(state, true);
    });
    log.Failed.get_future().wait();
    holder->Rollback();
    writer.join();
    SetProcessLog(previous);
    THotelSetupTX::CacheClear(true);
    EXPECT_TRUE(THotelSetupTX::SettingBool(TSetting::hsMISTotalCalcNeeded));
    EXPECT_EQ(Count(stamps), old);
}

// --- the database's procedures

TEST_F(TArrangementLinesTest, MissingChargeDepartmentsOfPacketLinesAreFilledIn)
{
    const int reference = Count(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ArrangementReservationsXtab x JOIN ArrangementRoomXtab r ON "
                                               "r.ArrangementLineNumber = x.ArrangementLineNumber JOIN ArrangementLines al ON "
                                               "al.ArrangementLineNumber = x.ArrangementLineNumber WHERE al.FK_PacketChargeDepartment IS NULL"));
    ASSERT_GT(reference, 0);
    ASSERT_TRUE(TArrangementLineFX::MissingChargeDepartmentsExist(reference));
    const QString elsewhere = QStringLiteral("SELECT ArrangementLineNumber, FK_PacketChargeDepartment FROM ArrangementLines WHERE "
                                             "ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementReservationsXtab "
                                             "WHERE ReferenceNumber = %1) ORDER BY 1")
                                  .arg(reference);
    const QString before = CommittedRows(elsewhere);
    const QString extras = QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE FK_PacketChargeDepartment = 77 AND ArrangementLineNumber "
                                          "NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab)");
    TArrangementLineFX::UpdateMissingPCDepartments(reference, 77, Tx());
    Commit();
    EXPECT_FALSE(TArrangementLineFX::MissingChargeDepartmentsExist(reference));
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE FK_PacketChargeDepartment = 77")), 0);
    EXPECT_EQ(Count(extras), 0);
    EXPECT_EQ(CommittedRows(elsewhere), before);
}

// The copies of a demo reservation's extras to the week days of its stay, for a past, the
// current and a coming stay: on every other day of the stay of a named week day, each
// extra of the source day that the day did not hold yet, and nothing more when copied again.
TEST_F(TArrangementLinesTest, CopiesToWeekDaysGiveEachNamedDayOfTheStayTheExtrasOnce)
{
    // "ware|time|text" of the reservation-wide extras of a day.
    const auto extras = [this](int AReference, const QString& ADay) {
        QStringList lines;
        for (const auto& row : Query(QStringLiteral("SELECT al.WareNumber, al.Time, al.WareText FROM ArrangementLines al JOIN "
                                                    "ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                    "WHERE x.ReferenceNumber = %1 AND x.GuestNumber = 0 AND al.Date = '%2' "
                                                    "AND ISNULL(al.PacketItemNumber, 0) = 0 AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab r "
                                                    "WHERE r.ArrangementLineNumber = al.ArrangementLineNumber)")
                                         .arg(AReference)
                                         .arg(ADay))
                                   .Rows)
            lines << row.at(0).AsString() + u'|' + row.at(1).AsString() + u'|' + row.at(2).AsString();
        return lines;
    };
    // One reservation each whose stay of at least three days lies before, around and after
    // the system date, with extras tied to it as a whole on one of its days.
    const QString today = Date8(0);
    int checked = 0;
    for (const char* when : {"MAX(r.DepartureDate) < '%1'", "MIN(r.ArrivalDate) <= '%1' AND MAX(r.DepartureDate) >= '%1'",
                             "MIN(r.ArrivalDate) > '%1'"}) {
        const TDbResultSet found = Query(QStringLiteral(
            "SELECT TOP 1 r.ReferenceNumber, MIN(r.ArrivalDate), MAX(r.DepartureDate), (SELECT MIN(al.Date) FROM ArrangementLines al "
            "  JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.ReferenceNumber = r.ReferenceNumber "
            "  AND x.GuestNumber = 0 AND ISNULL(al.PacketItemNumber, 0) = 0 AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab rx "
            "  WHERE rx.ArrangementLineNumber = al.ArrangementLineNumber)) AS Source "
            "FROM Reservations r WHERE r.Status < 7 AND r.ReferenceNumber < %2 GROUP BY r.ReferenceNumber "
            "HAVING DATEDIFF(day, MIN(r.ArrivalDate), MAX(r.DepartureDate)) >= 3 AND %3 AND (SELECT MIN(al.Date) FROM ArrangementLines al "
            "  JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.ReferenceNumber = r.ReferenceNumber "
            "  AND x.GuestNumber = 0 AND ISNULL(al.PacketItemNumber, 0) = 0 AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab rx "
            "  WHERE rx.ArrangementLineNumber = al.ArrangementLineNumber)) BETWEEN MIN(r.ArrivalDate) AND MAX(r.DepartureDate) "
            "ORDER BY r.ReferenceNumber")
                                             .arg(today)
                                             .arg(CaseReference)
                                             .arg(QString::fromLatin1(when).arg(today)));
        if (found.RowCount() == 0)
            continue;
        const int reference = found.Value(0, 0).AsInteger();
        const QDate first = QDate::fromString(found.Value(0, 1).AsString(), QStringLiteral("yyyyMMdd"));
        const QDate last = QDate::fromString(found.Value(0, 2).AsString(), QStringLiteral("yyyyMMdd"));
        const QString source = found.Value(0, 3).AsString();
        SCOPED_TRACE(reference);
        const QStringList copied = extras(reference, source);
        // Tuesdays, Thursdays and Sundays (0 is Monday, as the ware set-up writes week days).
        const QSet<int> named{2, 4, 7};
        int expected = 0;
        QMap<QString, QStringList> before;
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            const QString day = d.toString(QStringLiteral("yyyyMMdd"));
            before[day] = extras(reference, day);
            if (day != source && named.contains(d.dayOfWeek()))
                for (const QString& line : copied)
                    expected += before[day].contains(line) ? 0 : 1;
        }
        const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines"));
        TArrangementLineFX::CopyArrangementToWeekDays(Tx(), reference, 0, TDateTime(double(TString::ToDateTime(source)) + 0.6), QStringLiteral("1, 3;6"));
        Commit();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines")), lines + expected);
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            const QString day = d.toString(QStringLiteral("yyyyMMdd"));
            const QStringList after = extras(reference, day);
            if (day != source && named.contains(d.dayOfWeek()))
                for (const QString& line : copied)
                    EXPECT_TRUE(after.contains(line)) << day.toStdString() << " " << line.toStdString();
            else
                EXPECT_EQ(after, before[day]) << day.toStdString();
        }
        TArrangementLineFX::CopyArrangementToWeekDays(Tx(), reference, 0, TString::ToDateTime(source), QStringLiteral("613"));
        Commit();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines")), lines + expected);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    // A text that names no week days raises, and nothing is copied.
    const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines"));
    try {
        TArrangementLineFX::CopyArrangementToWeekDays(Tx(), DemoReferences().first(), 0, SystemDate(), QStringLiteral("Mon,Wed"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("'Mon,Wed' is not a list of week days"))) << E.Message().toStdString();
    }
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines")), lines);
}

// One extra of a stay over four months copied to its other months: on the same day, the
// 31st on the last day of a shorter month, with the line's departments and links; a packet
// line and a day outside the stay get no copy.
TEST_F(TArrangementLinesTest, ACopyToTheMonthsPutsTheLineOnTheSameDayOfEachMonthOfTheStay)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20240115"), QStringLiteral("20240430"));
    AddGuest(CaseReference, 1, QStringLiteral("20240115"), QStringLiteral("20240430"));
    AddLine(CaseArrLine, CaseReference, {0, 1},
            {{QStringLiteral("Date"), QStringLiteral("20240131")}, {QStringLiteral("Time"), QStringLiteral("09:00")},
             {QStringLiteral("WareNumber"), 1}, {QStringLiteral("WareText"), QStringLiteral("Rent")}, {QStringLiteral("Pieces"), 2},
             {QStringLiteral("Price"), Currency(500)}, {QStringLiteral("TotalPrice"), Currency(1000)}, {QStringLiteral("FK_ExDepartment"), 3},
             {QStringLiteral("PacketItemNumber"), 0}});
    Insert(QStringLiteral("ArrangementLineDepartmentXTab"),
           {{QStringLiteral("FK_ArrangementLineNumber"), CaseArrLine}, {QStringLiteral("FK_DepartmentNumber"), 3}});
    AddLine(CaseArrLine + 1, CaseReference, {0},
            {{QStringLiteral("Date"), QStringLiteral("20240131")}, {QStringLiteral("WareNumber"), 1}, {QStringLiteral("PacketItemNumber"), 7}});
    TArrangementLineFX::CopyArrangementToMonths(Tx(), CaseReference, CaseArrLine, TString::ToDateTime(QStringLiteral("20240131")));
    Commit();
    const auto copies = [](const char* AColumn) {
        return QStringLiteral("SELECT %1 FROM ArrangementLines WHERE WareText = 'Rent' AND ArrangementLineNumber <> %2 ORDER BY Date")
            .arg(QLatin1String(AColumn))
            .arg(CaseArrLine);
    };
    EXPECT_EQ(Values(copies("Date")), QStringLiteral("20240229,20240331,20240430"));
    EXPECT_EQ(Values(copies("CAST(TotalPrice AS INT)")), QStringLiteral("1000,1000,1000"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab x JOIN ArrangementLines al ON al.ArrangementLineNumber = "
                                   "x.ArrangementLineNumber WHERE al.WareText = 'Rent' AND x.ReferenceNumber = %1")
                        .arg(CaseReference)),
              8);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLineDepartmentXTab d JOIN ArrangementLines al ON al.ArrangementLineNumber = "
                                   "d.FK_ArrangementLineNumber WHERE al.WareText = 'Rent' AND d.FK_DepartmentNumber = 3")),
              4);
    // The packet line is not an extra: the whole day's copy leaves it.
    TArrangementLineFX::CopyArrangementToMonths(Tx(), CaseReference, 0, TString::ToDateTime(QStringLiteral("20240131")));
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE PacketItemNumber = 7")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE WareText = 'Rent'")), 4);
}

// The environment fee of demo reservations before, around and after the system date: one
// line of the fee ware at the first arrival, the products' fees per night or per stay and
// per person or room, made again (not added) on each call, none without the setting.
TEST_F(TArrangementLinesTest, TheEnvironmentFeeIsOneLineOfTheStaysFee)
{
    constexpr int FeeWare = 990001;
    Insert(QStringLiteral("Ware"), {{QStringLiteral("WareNumber"), FeeWare}, {QStringLiteral("WareName"), QStringLiteral("Environment fee")},
                                    {QStringLiteral("WareGroupNumber"), 3}, {QStringLiteral("Payment"), 0}, {QStringLiteral("SortNumber"), 1},
                                    {QStringLiteral("Arrangement"), true}, {QStringLiteral("Type"), int(TWareTypeWare::wtEnvironmentFee)}});
    // Every product of the demo's stays a fee: per night for the first half, per stay for the rest.
    Execute(QStringLiteral("UPDATE Products SET EnvironmentFee = 10 + ProductNumber % 7, EnvironmentFeeType = CASE WHEN ProductNumber % 2 = 0 "
                           "THEN 0 ELSE 1 END"));
    SetSetting(TSetting::hsUseEnvironmentFee, QStringLiteral("1"));
    // The fee of a reservation as plain SQL: each live room line once, with its products' periods.
    const auto plainFee = [this](int AReference, bool APerRoom) {
        double fee = 0;
        for (const auto& row : Query(QStringLiteral(
                                         "SELECT DISTINCT rl.LINENUMBER, DATEDIFF(day, rl.ArrivalDate, rl.DepartureDate), ISNULL(rl.NumberOfRooms, 1), "
                                         "ISNULL(rl.Adults, 0) + ISNULL(rl.Children1, 0) + ISNULL(rl.Children2, 0), p.EnvironmentFee, "
                                         "p.EnvironmentFeeType, ISNULL(rl.Day2, 0) FROM ReservationRoomline rl JOIN ReservationRoomLineXTab x "
                                         "ON x.LINENUMBER = rl.LINENUMBER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
                                         "AND r.GuestNumber = x.GuestNumber AND r.Status < 7 LEFT JOIN Products p ON p.ProductNumber = rl.ProductNumber "
                                         "WHERE x.ReferenceNumber = %1")
                                         .arg(AReference))
                                   .Rows) {
            EXPECT_EQ(row.at(6).AsInteger(), 0) << "a line with product periods";
            const double nights = std::max(1, row.at(1).AsInteger());
            const double units = APerRoom ? row.at(2).AsInteger() : row.at(2).AsInteger() * row.at(3).AsInteger();
            const double amount = row.at(4).IsNull() ? 0 : row.at(4).AsFloat();
            fee += row.at(5).AsInteger() == 0 ? amount * units * nights : amount * units;
        }
        return fee;
    };
    const auto feeLines = [this](int AReference) {
        return Query(QStringLiteral("SELECT al.Date, al.Time, al.Pieces, al.Price, al.TotalPrice, al.WareText FROM ArrangementLines al JOIN "
                                    "ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.ReferenceNumber = %1 "
                                    "AND x.GuestNumber = 0 AND al.WareNumber = %2")
                         .arg(AReference)
                         .arg(FeeWare));
    };
    const QString today = Date8(0);
    int charged = 0;
    for (const bool perRoom : {false, true}) {
        SetSetting(TSetting::hsEnvironmentFeePerRoom, perRoom ? QStringLiteral("1") : QStringLiteral("0"));
        for (const char* when : {"MAX(r.DepartureDate) < '%1'", "MIN(r.ArrivalDate) <= '%1' AND MAX(r.DepartureDate) >= '%1'",
                                 "MIN(r.ArrivalDate) > '%1'"}) {
            const QString stays = QStringLiteral(
                "SELECT r.ReferenceNumber, MIN(r.ArrivalDate) FROM Reservations r WHERE r.Status < 7 AND r.ReferenceNumber < %1 "
                "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber) "
                "AND NOT EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomline rl ON rl.LINENUMBER = x.LINENUMBER "
                "  WHERE x.ReferenceNumber = r.ReferenceNumber AND ISNULL(rl.Day2, 0) > 0) "
                "GROUP BY r.ReferenceNumber HAVING %2 ORDER BY r.ReferenceNumber")
                                      .arg(CaseReference)
                                      .arg(QString::fromLatin1(when).arg(today));
            const TDbResultSet found = Query(stays);
            ASSERT_GT(found.RowCount(), 1) << when;
            for (int i = 0; i < 2; ++i) {
                const int reference = found.Value(i, 0).AsInteger();
                SCOPED_TRACE(reference);
                charged = reference;
                const double expected = plainFee(reference, perRoom);
                ASSERT_GT(expected, 0);
                for (int call = 0; call < 2; ++call) {
                    TArrangementLineFX::SaveEnvironmentFeeToArrangementLine(Tx(), reference);
                    Commit();
                }
                const TDbResultSet line = feeLines(reference);
                ASSERT_EQ(line.RowCount(), 1);
                EXPECT_EQ(line.Value(0, 0).AsString(), found.Value(i, 1).AsString());
                EXPECT_EQ(line.Value(0, 1).AsString(), QStringLiteral("00:00"));
                EXPECT_EQ(line.Value(0, 2).AsInteger(), 1);
                EXPECT_DOUBLE_EQ(line.Value(0, 4).AsFloat(), expected) << DbRowTexts(line).join(u';').toStdString();
                EXPECT_EQ(line.Value(0, 5).AsString(), QStringLiteral("Environment fee"));
            }
        }
    }
    // Without the setting the fee line goes.
    const int reference = charged;
    ASSERT_EQ(feeLines(reference).RowCount(), 1);
    SetSetting(TSetting::hsUseEnvironmentFee, QStringLiteral("0"));
    TArrangementLineFX::SaveEnvironmentFeeToArrangementLine(Tx(), reference);
    Commit();
    EXPECT_EQ(feeLines(reference).RowCount(), 0);
    // A fee to charge without a fee ware raises and writes nothing.
    SetSetting(TSetting::hsUseEnvironmentFee, QStringLiteral("1"));
    Execute(QStringLiteral("UPDATE Ware SET MarkAsDeleted = GETDATE() WHERE WareNumber = %1").arg(FeeWare));
    EXPECT_THROW(TArrangementLineFX::SaveEnvironmentFeeToArrangementLine(Tx(), reference), Exception);
}

QStringList GRecorded;

// A stand-in of a procedure that records each parameter as "name type value".
void RegisterRecorder(const QString& AName, const QStringList& AParams)
{
    QList<TDbProcParamDef> params;
    for (const QString& name : AParams)
        params << DbIn(name, TDbDataType::dtUnknown, TDbValue::Null());
    DbRegisterProcedure({AName, params, [AName](TDbCallContext& ACall) {
                             for (int i = 0; i < ACall.Params().Count(); ++i) {
                                 const auto& p = ACall.Params().Item(i);
                                 const char* kind = p.Value.DataType() == TDbDataType::dtInteger  ? "integer"
                                                    : p.Value.DataType() == TDbDataType::dtString ? "text"
                                                    : p.Value.DataType() == TDbDataType::dtDateTime ? "date-time"
                                                                                                   : "other";
                                 const QString value = p.Value.DataType() == TDbDataType::dtDateTime
                                                           ? QString::number(p.Value.AsVariant().AsDouble())
                                                           : p.Value.AsString();
                                 GRecorded << QStringLiteral("%1 %2 %3 %4").arg(AName, p.Name, QLatin1String(kind), value);
                             }
                         }});
}

class TArrangementProceduresTest : public TArrangementLinesTest {
protected:
    void RegisterRoutines() override
    {
        GRecorded.clear();
        const QStringList copy{"ACopyType", "AReferencenumber", "AGuestNumber", "AArrangementLineNumber", "ASourceDate"};
        RegisterRecorder(QStringLiteral("CopyArrangementToMonths"), copy);
        RegisterRecorder(QStringLiteral("CopyArrangementToWeekDays"), QStringList(copy) << QStringLiteral("AWeekDayString"));
        RegisterRecorder(QStringLiteral("ArrangementCalcEnvironmentFee"), {QStringLiteral("AReferenceNumber")});
    }
};

TEST_F(TArrangementProceduresTest, TheCallsPassTheirParametersInOrderAndType)
{
    const TDateTime start = TDateTime(double(SystemDate()) + 2 + 14.5 / 24);
    const QString day = QString::number(double(DateOf(start)));
    TArrangementLineFX::CopyArrangementToMonths(Tx(), CaseReference, 0, start);
    TArrangementLineFX::CopyArrangementToWeekDays(Tx(), CaseReference, CaseArrLine, start, QStringLiteral(" Mon;wed, 5 "));
    TArrangementLineFX::SaveEnvironmentFeeToArrangementLine(Tx(), CaseReference + 1);
    const QString ref = QString::number(CaseReference);
    const QStringList expected{
        "CopyArrangementToMonths ACopyType integer 0",
        "CopyArrangementToMonths AReferencenumber integer " + ref,
        "CopyArrangementToMonths AGuestNumber integer 0",
        "CopyArrangementToMonths AArrangementLineNumber integer 0",
        "CopyArrangementToMonths ASourceDate date-time " + day,
        "CopyArrangementToWeekDays ACopyType integer 1",
        "CopyArrangementToWeekDays AReferencenumber integer " + ref,
        "CopyArrangementToWeekDays AGuestNumber integer 0",
        "CopyArrangementToWeekDays AArrangementLineNumber integer " + QString::number(CaseArrLine),
        "CopyArrangementToWeekDays ASourceDate date-time " + day,
        "CopyArrangementToWeekDays AWeekDayString text  Mon;wed, 5 ",
        "ArrangementCalcEnvironmentFee AReferenceNumber integer " + QString::number(CaseReference + 1),
    };
    EXPECT_EQ(GRecorded.join(u'\n'), expected.join(u'\n'));
}

TEST_F(TArrangementLinesTest, TheLinkedWaresProcedureExistsOnceItIsRegistered)
{
    // The plan routines register it at start-up; the catalogue names what is registered.
    EXPECT_TRUE(TArrangementLineFX::SP_ArrangementCalcLinkedWaresExists());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SysObjects WHERE Name = 'ArrangementCalcLinkedWaresX'")), 0);
}

TEST(ArrangementRecords, CopiesOfTheRecordsCarryTheirOwnTexts)
{
    TArrangementLineParams params;
    params.WareText = QStringLiteral("Lunch");
    params.Departments = {QStringLiteral("3"), QStringLiteral("7")};
    TArrangementUpdateArrLineParam update;
    update.ArrangementLineParams = params;
    params.WareText += QStringLiteral(" buffet");
    params.Departments << QStringLiteral("9");
    EXPECT_EQ(update.ArrangementLineParams.WareText, QStringLiteral("Lunch"));
    EXPECT_EQ(update.ArrangementLineParams.Departments.join(u','), QStringLiteral("3,7"));
    const TArrangementWarePlanData plan;
    EXPECT_EQ(plan.ASearchType, TWarePlanSearchType::wpstUnknown);
    EXPECT_EQ(plan.AGroupByType, TGroupByType::gbtDay);
}

}   // namespace
