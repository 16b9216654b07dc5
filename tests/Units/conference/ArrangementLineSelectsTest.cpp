// The selects of a reservation's arrangement lines for its window, copies and the engine,
// on the small demo hotel with one case reservation whose lines show each rule: packet
// lines on the reservation and on a guest row, extras on the reservation after midnight and
// on two guest rows that share their pieces.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/WareTL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>

namespace {

class TArrangementLineSelectsTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        AddCase();
    }
    void AddCase()
    {
        FWare = Count(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber"));
        ASSERT_GT(FWare, 0);
        AddHead(CaseReference);
        for (const int guest : {0, 1, 2})
            AddGuest(CaseReference, guest, Date8(0), Date8(4));
        // Day 1: packet lines at 08:00 (reservation) and 10:00 (guest 1), extras at 23:00 and
        // 02:00 (after midnight, before the 06:00 day start); day 2 an extra of guests 1 and 2
        // with 5 pieces; day 3 an extra of the reservation.
        Line(L0, {0}, Date8(1), "08:00", 1, 1);
        OnRoomLine(L0);
        Line(L1, {0}, Date8(1), "23:00", 0, 1);
        Line(L2, {0}, Date8(1), "02:00", 0, 1);
        Line(L3, {1, 2}, Date8(2), "12:00", 0, 5);
        Line(L4, {1}, Date8(1), "10:00", 1, 1);
        OnRoomLine(L4);
        Line(L5, {0}, Date8(3), "09:00", 0, 2);
    }

    QString Date8(int ADays) const { return ReservationSQL::Date8(Day(ADays)); }
    static TDateTime Day(int ADays) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + ADays); }

    void Line(int ALine, const QList<int>& AGuests, const QString& ADate, const char* ATime, int APacketItem, int APieces) const
    {
        Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("Date"), ADate},
                                                    {QStringLiteral("Time"), QString::fromLatin1(ATime)},
                                                    {QStringLiteral("PacketItemNumber"), APacketItem}, {QStringLiteral("Pieces"), APieces},
                                                    {QStringLiteral("Price"), 10}, {QStringLiteral("TotalPrice"), 10 * APieces},
                                                    {QStringLiteral("WareNumber"), FWare}});
        for (const int guest : AGuests)
            Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine},
                                                                  {QStringLiteral("ReferenceNumber"), CaseReference},
                                                                  {QStringLiteral("GuestNumber"), guest},
                                                                  {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    // A line of another reservation, as Line's.
    void LineOf(int AReference, int ALine, const QString& ADate, const char* ATime, int APrice) const
    {
        Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("Date"), ADate},
                                                    {QStringLiteral("Time"), QString::fromLatin1(ATime)}, {QStringLiteral("PacketItemNumber"), 0},
                                                    {QStringLiteral("Pieces"), 1}, {QStringLiteral("Price"), APrice},
                                                    {QStringLiteral("TotalPrice"), APrice}, {QStringLiteral("WareNumber"), FWare}});
        Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine},
                                                              {QStringLiteral("ReferenceNumber"), AReference},
                                                              {QStringLiteral("GuestNumber"), 0},
                                                              {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    void OnRoomLine(int ALine) const
    {
        Insert(QStringLiteral("ArrangementRoomXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("Linenumber"), CaseLine},
                                                       {QStringLiteral("PacketItemNumber"), 1}, {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    // The line numbers of the select's rows in their order, less the case base.
    static QString Lines(TArrangementLineFX& AFX)
    {
        AFX.Open();
        QStringList lines;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            lines << QString::number(AFX.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger() - L0);
        return lines.join(QLatin1Char(','));
    }

    // Every select of a reservation's lines opens on a demo stay with packet lines and
    // extras on its guest rows; those of the stay's or a row's lines have rows.
    void OpenEverySelect() const
    {
        const int stay = Count(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ArrangementReservationsXtab x WHERE x.GuestNumber = 1 "
                                              "AND x.ReferenceNumber < %1 AND EXISTS (SELECT 1 FROM ArrangementReservationsXtab p "
                                              "JOIN ArrangementRoomXtab r ON r.ArrangementLineNumber = p.ArrangementLineNumber "
                                              "WHERE p.ReferenceNumber = x.ReferenceNumber)").arg(CaseReference));
        ASSERT_GT(stay, 0);
        // The first and last day of the reservation row's lines, and its first line.
        const TDbResultSet first = Query(QStringLiteral("SELECT MIN(al.Date), MAX(al.Date), MIN(al.ArrangementLineNumber) FROM ArrangementLines al "
                                                        "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                        "WHERE x.ReferenceNumber = %1 AND x.GuestNumber = 0").arg(stay));
        const TDateTime from = TString::ToDateTime(first.Value(0, 0).AsString()), to = TString::ToDateTime(first.Value(0, 1).AsString());
        const int roomLine = Count(QStringLiteral("SELECT MIN(r.LineNumber) FROM ArrangementRoomXtab r JOIN ArrangementReservationsXtab x "
                                                  "ON x.ArrangementLineNumber = r.ArrangementLineNumber WHERE x.ReferenceNumber = %1").arg(stay));
        TArrangementLineData line;
        line.ReferenceNumber = stay;
        line.Date = first.Value(0, 0).AsString();
        TArrangementMultiRes multi;
        multi.SrcArrangementLineNumber = first.Value(0, 2).AsInteger();
        multi.MainCourseRefno = stay;
        multi.RefNosToChangeCSV = QString::number(stay);
        const struct {
            const char* Select;
            bool HasRows;
            std::function<void(TArrangementLineFX&)> Prepare;
        } selects[] = {
            {"SelectForReservation", true, [&](TArrangementLineFX& F) { F.SelectForReservation(stay, 0, QStringLiteral("06:00"), TDateTime(0), false); }},
            {"SelectForReservation of a row", true,
             [&](TArrangementLineFX& F) { F.SelectForReservation(stay, 1, QStringLiteral("06:00"), TDateTime(0), true); }},
            {"SelectForReservationCopy", true, [&](TArrangementLineFX& F) { F.SelectForReservationCopy(stay, 0); }},
            {"SelectArrExtrasLinesForReservationCopy", false, [&](TArrangementLineFX& F) { F.SelectArrExtrasLinesForReservationCopy(stay, 1); }},
            {"SelectArrExtrasLinesForPeriod", false, [&](TArrangementLineFX& F) { F.SelectArrExtrasLinesForPeriod(stay, 1, from, to); }},
            {"SelectArrExtrasLinesOutsidePeriod", false, [&](TArrangementLineFX& F) { F.SelectArrExtrasLinesOutsidePeriod(stay, 1, from, to); }},
            {"SelectArrExtrasForReferenceNumberGuestNumber", false,
             [&](TArrangementLineFX& F) { F.SelectArrExtrasForReferenceNumberGuestNumber(stay, 0); }},
            {"SelectArrExtrasMinMaxDateForReferenceNumberGuestNumber", true,
             [&](TArrangementLineFX& F) { F.SelectArrExtrasMinMaxDateForReferenceNumberGuestNumber(stay, 0); }},
            {"SelectArrPacketlinesForReferenceNumberGuestNumber", false,
             [&](TArrangementLineFX& F) { F.SelectArrPacketlinesForReferenceNumberGuestNumber(stay, 0, roomLine, false); }},
            {"SelectForArrangementExtrasAllDays", true,
             [&](TArrangementLineFX& F) { F.SelectForArrangementExtrasAllDays(stay, 0, TDateTime(0), TDateTime(0), true); }},
            {"SelectForArrLineNotesCopy", false, [&](TArrangementLineFX& F) { F.SelectForArrLineNotesCopy(stay, 0); }},
            {"SelectForGetArrangementLineNumber", false, [&](TArrangementLineFX& F) { F.SelectForGetArrangementLineNumber(line); }},
            {"SelectForArrangementMultiResChange", false, [&](TArrangementLineFX& F) { F.SelectForArrangementMultiResChange(multi); }},
            {"SelectForInvalidExDepartmentHotelNumbers", false, [&](TArrangementLineFX& F) { F.SelectForInvalidExDepartmentHotelNumbers(stay); }},
            {"SelectCountForReservation", true, [&](TArrangementLineFX& F) { F.SelectCountForReservation(stay); }},
            {"SelectDate", true, [&](TArrangementLineFX& F) { F.SelectDate(stay); }},
            {"SelectAddons", false, [&](TArrangementLineFX& F) { F.SelectAddons(stay, 0); }},
            {"SelectForTablebookingPlan", true, [&](TArrangementLineFX& F) { F.SelectForTablebookingPlan(stay, 0, from, to); }},
            {"SelectForExtras", false, [&](TArrangementLineFX& F) { F.SelectForExtras(stay, 1, from, to, 0); }},
            {"SelectForCountExtras", true, [&](TArrangementLineFX& F) { F.SelectForCountExtras(stay, 1, 0); }},
            {"SelectForArrangementCashier", true, [&](TArrangementLineFX& F) { F.SelectForArrangementCashier(stay, 0, from, -1); }},
            {"SelectWithDepartment", false, [&](TArrangementLineFX& F) { F.SelectWithDepartment(stay, 0, 0, QString()); }},
            {"SelectExtrasPerDate", false, [&](TArrangementLineFX& F) { F.SelectExtrasPerDate(stay, 0); }},
            {"SelectOnlyExtras", false, [&](TArrangementLineFX& F) { F.SelectOnlyExtras(stay, 1, false, true); }},
            {"SelectOnlyExtras for the export", false, [&](TArrangementLineFX& F) { F.SelectOnlyExtras(stay, 1, true, false); }},
            {"SelectLetterSum", false, [&](TArrangementLineFX& F) { F.SelectLetterSum(stay, 1, from); }},
            {"SelectLetterExtended", true, [&](TArrangementLineFX& F) { F.SelectLetterExtended(DemoHotelCustomer, stay, 0, 2); }},
            {"SelectLetterExtended of a row", true, [&](TArrangementLineFX& F) { F.SelectLetterExtended(DemoHotelCustomer, stay, 1, 0); }},
            {"Select4Ticket", false, [&](TArrangementLineFX& F) {
                 F.Select4Ticket();
                 F.SetAsInteger(QStringLiteral("ReferenceNumber"), stay);
                 F.SetAsInteger(QStringLiteral("GuestNumber"), 0);
             }},
        };
        for (const auto& c : selects) {
            SCOPED_TRACE(c.Select);
            TArrangementLineFX fx;
            c.Prepare(fx);
            EXPECT_NO_THROW(fx.Open());
            if (c.HasRows)
                EXPECT_FALSE(fx.IsEmpty());
        }
    }

    static constexpr int L0 = 9200000, L1 = L0 + 1, L2 = L0 + 2, L3 = L0 + 3, L4 = L0 + 4, L5 = L0 + 5;
    int FWare = 0;
};

TEST_F(TArrangementLineSelectsTest, TheReservationWindowShowsPacketLinesOnTheReservationAndTheDayStartOrdersTheTimes)
{
    const struct {
        int Guest;
        bool ShowPackets;
        int Days;   // -1: every date
        const char* Lines;
    } cases[] = {
        // The reservation reads every link of its lines, packet lines included; 02:00 sorts
        // after 23:00, being before the day start.
        {0, false, 1, "0,4,1,2"},
        {0, true, 1, "0,4,1,2"},
        // A guest row hides the reservation's packet lines unless asked.
        {1, false, -1, "3"},
        {1, true, -1, "4,3"},
        {2, false, -1, "3"},
        {1, false, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("guest %1 packets %2 day %3").arg(c.Guest).arg(c.ShowPackets).arg(c.Days).toStdString());
        TArrangementLineFX fx;
        fx.SelectForReservation(CaseReference, c.Guest, QStringLiteral("06:00"), c.Days < 0 ? TDateTime(0) : Day(c.Days), c.ShowPackets);
        EXPECT_EQ(Lines(fx), QString::fromLatin1(c.Lines));
    }
    // A day start typed without its leading zero, or with blanks, is the same time.
    for (const QString& start : {QStringLiteral("6:00"), QStringLiteral(" 6:00 ")}) {
        TArrangementLineFX fx;
        fx.SelectForReservation(CaseReference, 0, start, Day(1), false);
        EXPECT_EQ(Lines(fx), QStringLiteral("0,4,1,2")) << start.toStdString();
    }
    // A guest row's pieces of a shared line: 5 among two rows, the odd one to the lower.
    for (const auto& [guest, pieces] : {std::pair{1, 3}, std::pair{2, 2}}) {
        TArrangementLineFX fx;
        fx.SelectForReservation(CaseReference, guest, QStringLiteral("06:00"), TDateTime(0), false);
        fx.Open();
        ASSERT_FALSE(fx.IsEmpty());
        EXPECT_EQ(fx.FieldByName(QStringLiteral("SpecPieces"))->AsInteger(), pieces) << guest;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT DBO.GetArrPax(%1, %2, 3, 0)").arg(L3).arg(CaseReference)), 0) << "a row the line is not tied to";
}

TEST_F(TArrangementLineSelectsTest, TheRowSelectsKeepToTheirDatesAndKinds)
{
    const struct {
        const char* What;
        std::function<void(TArrangementLineFX&)> Prepare;
        const char* Lines;
    } cases[] = {
        {"every day", [](TArrangementLineFX& F) { F.SelectForArrangementExtrasAllDays(CaseReference, 0, TDateTime(0), TDateTime(0), true); },
         "0,1,2,5"},
        {"extras of every day",
         [](TArrangementLineFX& F) { F.SelectForArrangementExtrasAllDays(CaseReference, 0, TDateTime(0), TDateTime(0), false); }, "1,2,5"},
        {"from day 2", [](TArrangementLineFX& F) { F.SelectForArrangementExtrasAllDays(CaseReference, 0, Day(2), TDateTime(0), true); }, "5"},
        {"to day 1", [](TArrangementLineFX& F) { F.SelectForArrangementExtrasAllDays(CaseReference, 0, TDateTime(0), Day(1), true); },
         "0,1,2"},
        {"the table plan takes the start's day by time",
         [](TArrangementLineFX& F) { F.SelectForTablebookingPlan(CaseReference, 0, Day(1) + TDateTime(0.5), Day(3)); }, "2,0,1"},
        {"extras in the period", [](TArrangementLineFX& F) { F.SelectArrExtrasLinesForPeriod(CaseReference, 0, Day(1), Day(1)); }, "1,2"},
        {"extras outside the period", [](TArrangementLineFX& F) { F.SelectArrExtrasLinesOutsidePeriod(CaseReference, 0, Day(2), Day(2)); },
         "1,2,5"},
        {"packet lines of the reservation", [](TArrangementLineFX& F) { F.SelectForReservationCopy(CaseReference, 0); }, "0,4"},
        {"packet lines of guest 1", [](TArrangementLineFX& F) { F.SelectForReservationCopy(CaseReference, 1); }, "4"},
        {"extras of guest 2", [](TArrangementLineFX& F) { F.SelectArrExtrasForReferenceNumberGuestNumber(CaseReference, 2); }, "3"},
        {"lines without packet item for a copy",
         [](TArrangementLineFX& F) { F.SelectArrExtrasLinesForReservationCopy(CaseReference, 0); }, "1,2,5"},
        {"the room line's lines, last first",
         [](TArrangementLineFX& F) { F.SelectArrPacketlinesForReferenceNumberGuestNumber(CaseReference, 0, CaseLine, true); }, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TArrangementLineFX fx;
        c.Prepare(fx);
        QStringList sorted = Lines(fx).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Selects without an order of their own are compared as sets.
        if (QString::fromLatin1(c.What).contains(QLatin1String("period")) || QString::fromLatin1(c.What).startsWith(QLatin1String("packet")) ||
            QString::fromLatin1(c.What).contains(QLatin1String("copy")))
            sorted.sort();
        EXPECT_EQ(sorted.join(QLatin1Char(',')), QString::fromLatin1(c.Lines));
    }
    TArrangementLineFX range;
    range.SelectArrExtrasMinMaxDateForReferenceNumberGuestNumber(CaseReference, 0);
    range.Open();
    EXPECT_EQ(range.FieldByName(QStringLiteral("FirstDate"))->AsDateTime(), Day(1));
    EXPECT_EQ(range.FieldByName(QStringLiteral("LastDate"))->AsDateTime(), Day(3));
    // The dates of the reservation's lines, and of every line for reservation 0.
    for (const int reference : {CaseReference, 0}) {
        TArrangementLineFX dates;
        dates.SelectDate(reference);
        dates.Open();
        EXPECT_EQ(dates.RecordCount(),
                  Count(QStringLiteral("SELECT COUNT(DISTINCT al.Date) FROM ArrangementLines al WHERE :R = 0 OR EXISTS (SELECT 1 FROM "
                                       "ArrangementReservationsXtab x WHERE x.ArrangementLineNumber = al.ArrangementLineNumber AND x.ReferenceNumber = :R)"),
                        {{QStringLiteral("R"), reference}}))
            << reference;
    }
    // The notes of the row's packet lines, read by their time.
    for (const auto& [guest, times] : {std::pair{0, "08:00"}, std::pair{1, "10:00"}, std::pair{2, ""}}) {
        TArrangementLineFX notes;
        notes.SelectForArrLineNotesCopy(CaseReference, guest);
        notes.Open();
        QStringList read;
        for (notes.First(); !notes.Eof(); notes.Next())
            read << notes.FieldByName(QStringLiteral("Time"))->AsString();
        EXPECT_EQ(read.join(QLatin1Char(',')), QLatin1String(times)) << guest;
    }
}

TEST_F(TArrangementLineSelectsTest, TheKeyCardAddonsAreThoseOfTheWaresOnTheRowsLines)
{
    const int other = Count(QStringLiteral("SELECT MAX(WareNumber) FROM Ware"));
    ASSERT_NE(other, FWare);
    Line(L0 + 6, {2}, Date8(2), "15:00", 0, 1);
    Execute(QStringLiteral("UPDATE ArrangementLines SET WareNumber = %1 WHERE ArrangementLineNumber = %2").arg(other).arg(L0 + 6));
    for (const auto& [ware, addon] : {std::pair{FWare, 7}, std::pair{FWare, 8}, std::pair{other, 9}})
        Insert(QStringLiteral("WareIntKeyCardAddonsXtab"), {{QStringLiteral("FK_WareNumber"), ware}, {QStringLiteral("FK_IntKeyCardAddons"), addon}});
    const auto addons = [](int AGuest) {
        TArrangementLineFX fx;
        fx.SelectAddons(CaseReference, AGuest);
        fx.Open();
        QStringList read;
        for (fx.First(); !fx.Eof(); fx.Next())
            read << fx.Fields(0)->AsString();
        read.sort();
        return read.join(QLatin1Char(','));
    };
    EXPECT_EQ(addons(0), QStringLiteral("7,8")) << "once each, though on several lines";
    EXPECT_EQ(addons(2), QStringLiteral("7,8,9"));
    EXPECT_EQ(addons(3), QString());
}

TEST_F(TArrangementLineSelectsTest, EverySelectOpensOnADemoStay)
{
    OpenEverySelect();
}

TEST_F(TArrangementLineSelectsTest, FindLocatesOnlyInAnOpenResult)
{
    TArrangementLineFX fx;
    fx.SelectForReservation(CaseReference, 0, QStringLiteral("06:00"), TDateTime(0), false);
    const int group = Count(QStringLiteral("SELECT g.SortNumber FROM Ware w JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                           "WHERE w.WareNumber = %1").arg(FWare));
    const int ware = Count(QStringLiteral("SELECT SortNumber FROM Ware WHERE WareNumber = %1").arg(FWare));
    EXPECT_FALSE(fx.Find(group, ware));
    fx.Open();
    EXPECT_TRUE(fx.Find(group, ware));
    EXPECT_TRUE(fx.Find(group, ware, Date8(3), QStringLiteral("09:00"), Currency(10)));
    EXPECT_FALSE(fx.Find(group, ware, Date8(3), QStringLiteral("10:00"), Currency(10)));
    EXPECT_FALSE(fx.Find(group, ware + 1));
}

TEST_F(TArrangementLineSelectsTest, ExtrasAndTheCashierKeepToTheirConditions)
{
    const struct {
        const char* What;
        std::function<void(TArrangementLineFX&)> Prepare;
        const char* Lines;
    } cases[] = {
        {"the reservation's extras", [](TArrangementLineFX& F) { F.SelectForExtras(CaseReference, 0, TDateTime(0), TDateTime(0), 0); }, "1,2,5"},
        {"from day 2", [](TArrangementLineFX& F) { F.SelectForExtras(CaseReference, 0, Day(2), TDateTime(0), 0); }, "5"},
        {"to day 1", [](TArrangementLineFX& F) { F.SelectForExtras(CaseReference, 0, TDateTime(0), Day(1), 0); }, "1,2"},
        {"a guest row's", [](TArrangementLineFX& F) { F.SelectForExtras(CaseReference, 2, TDateTime(0), TDateTime(0), 0); }, "3"},
        // No department condition with -1; the day order puts 02:00 last.
        {"the cashier of every department", [](TArrangementLineFX& F) { F.SelectForArrangementCashier(CaseReference, 0, Day(1), -1); },
         "0,4,1,2"},
        {"the cashier of department 0", [](TArrangementLineFX& F) { F.SelectForArrangementCashier(CaseReference, 0, Day(1), 0); }, ""},
        {"the cashier of a guest row", [](TArrangementLineFX& F) { F.SelectForArrangementCashier(CaseReference, 1, Day(2), -1); }, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TArrangementLineFX fx;
        c.Prepare(fx);
        QStringList lines = Lines(fx).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!QString::fromLatin1(c.What).contains(QLatin1String("cashier")))
            lines.sort();
        EXPECT_EQ(lines.join(QLatin1Char(',')), QString::fromLatin1(c.Lines));
    }
    // The count never bounds the dates; reservation 0 counts the guest number's extras of
    // every reservation.
    const auto count = [](int AReference, int AGuest) {
        TArrangementLineFX fx;
        fx.SelectForCountExtras(AReference, AGuest, 0);
        fx.Open();
        return fx.Fields(0)->AsInteger();
    };
    EXPECT_EQ(count(CaseReference, 0), 3);
    EXPECT_EQ(count(0, 1), Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab x WHERE x.GuestNumber = 1 AND NOT EXISTS "
                                                "(SELECT 1 FROM ArrangementRoomXtab r WHERE r.ArrangementLineNumber = x.ArrangementLineNumber)")));
    TArrangementLineFX guest;
    guest.SelectForArrangementCashier(CaseReference, 2, Day(2), -1);
    guest.Open();
    EXPECT_EQ(guest.FieldByName(QStringLiteral("Pieces"))->AsInteger(), 2) << "the guest row's share";
}

TEST_F(TArrangementLineSelectsTest, TheDayStartIsBoundAsATimeOrTheSelectsRefuse)
{
    const QString lines = QStringLiteral("SELECT ArrangementLineNumber, Date, Time, Price, Pieces FROM ArrangementLines ORDER BY 1");
    const QString before = CommittedRows(lines);
    const auto cashier = [] {
        TArrangementLineFX fx;
        fx.SelectForArrangementCashier(CaseReference, 0, Day(1), -1);
        return Lines(fx);
    };
    // The value read as a time orders the day: 02:00 follows a day start of 01:00.
    SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral(" 1:00 "));
    EXPECT_EQ(cashier(), QStringLiteral("2,0,4,1"));
    SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("06:00"));
    EXPECT_EQ(cashier(), QStringLiteral("0,4,1,2"));
    const QStringList hostile{QStringLiteral("06:00' OR '1'='1"), QStringLiteral("06'00"),
                              QStringLiteral("'; UPDATE ArrangementLines SET Price = 0; --"), QStringLiteral("06:00]"),
                              QStringLiteral("%"), QStringLiteral("0_:00"), QString(3000, u'0') + QStringLiteral("'")};
    for (const QString& stored : hostile) {
        SCOPED_TRACE(stored.left(60).toStdString());
        SetSetting(TSetting::hsArr24HoursStarts, stored);
        TArrangementLineFX fx;
        EXPECT_THROW(fx.SelectForArrangementCashier(CaseReference, 0, Day(1), -1), EConvertError);
        EXPECT_THROW(fx.SelectWithDepartment(CaseReference, 0, 0, QString()), EConvertError);
        EXPECT_THROW(fx.SelectLetterExtended(DemoHotelCustomer, CaseReference, 0, 0), EConvertError);
    }
    // The window's own day start is the caller's text: bound as it stands, it orders as the
    // time it begins with.
    const auto window = [](const QString& ADayStarts) {
        TArrangementLineFX fx;
        fx.SelectForReservation(CaseReference, 0, ADayStarts, TDateTime(0), false);
        return Lines(fx);
    };
    EXPECT_EQ(window(hostile.first()), window(QStringLiteral("06:00")));
    EXPECT_EQ(CommittedRows(lines), before);
}

TEST_F(TArrangementLineSelectsTest, ADepartmentsCashierTakesTheWaresItBooksOnTablesAndThePacketLinesLinkedToIt)
{
    const int department = Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments"));
    const auto cashier = [](int ADepartment) {
        TArrangementLineFX fx;
        fx.SelectForArrangementCashier(CaseReference, 0, Day(1), ADepartment);
        return Lines(fx);
    };
    const auto wareLink = [this, department](int AType) {
        Insert(QStringLiteral("WareDepartmentsXtab"), {{QStringLiteral("WareNumber"), FWare}, {QStringLiteral("FK_Department"), department},
                                                       {QStringLiteral("Type"), AType}, {QStringLiteral("SortNumber"), 1}});
    };
    // Day 1: packet line 0 and extra 1 are linked to the department; a link of an extra
    // counts for nothing, nor does the ware's service department.
    for (const int line : {L0, L1})
        Insert(QStringLiteral("ArrangementLineDepartmentXTab"), {{QStringLiteral("FK_ArrangementLineNumber"), line},
                                                                {QStringLiteral("FK_DepartmentNumber"), department}});
    const struct {
        const char* What;
        std::function<void()> Prepare;
        const char* Lines;
    } steps[] = {
        {"the packet line linked", [] {}, "0"},
        {"the ware served by the department", [&wareLink] { wareLink(static_cast<int>(TDepartmentType::dtService)); }, "0"},
        {"the ware booked on the department's tables", [&wareLink] { wareLink(static_cast<int>(TDepartmentType::dtTableBooking)); },
         "0,4,1,2"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.What);
        step.Prepare();
        EXPECT_EQ(cashier(department), QString::fromLatin1(step.Lines));
        EXPECT_EQ(cashier(-1), QStringLiteral("0,4,1,2"));
        EXPECT_EQ(cashier(0), QString()) << "department 0 is a condition";
    }
}

TEST_F(TArrangementLineSelectsTest, TheCashierOfADemoDayTakesTheLinesOfThatDayAsPlainSelectsDo)
{
    const int restaurant = Count(QStringLiteral("SELECT MIN(d.PK_Department) FROM Departments d JOIN WareDepartmentsXtab w "
                                                "ON w.FK_Department = d.PK_Department WHERE w.Type = %1")
                                     .arg(static_cast<int>(TDepartmentType::dtTableBooking)));
    ASSERT_GT(restaurant, 0) << "the demo's table-booked wares";
    // A day before today, today and a day after it with lines of the demo's stays.
    const QString today = Date8(0);
    const QString past = Values(QStringLiteral("SELECT MAX(Date) FROM ArrangementLines WHERE Date < '%1' AND ArrangementLineNumber < %2").arg(today).arg(L0));
    const QString future = Values(QStringLiteral("SELECT MIN(Date) FROM ArrangementLines WHERE Date > '%1' AND ArrangementLineNumber < %2").arg(today).arg(L0));
    const QString plain = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT DISTINCT al.ArrangementLineNumber, x.ReferenceNumber FROM ArrangementLines al "
        "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber WHERE al.Date = :D AND (:P < 0 "
        "OR al.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXtab WHERE FK_Department = :P AND Type = 3) "
        "OR (al.PacketItemNumber > 0 AND EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab d "
        "WHERE d.FK_ArrangementLineNumber = al.ArrangementLineNumber AND d.FK_DepartmentNumber = :P)))) t");
    for (const QString& day : {past, today, future}) {
        SCOPED_TRACE(day.toStdString());
        ASSERT_EQ(day.size(), 8);
        for (const int department : {-1, restaurant}) {
            TArrangementLineFX fx;
            fx.SelectForArrangementCashier(0, 0, TString::ToDateTime(day), department);
            fx.Open();
            const int expected = Count(plain, {{QStringLiteral("D"), day}, {QStringLiteral("P"), department}});
            EXPECT_EQ(fx.RecordCount(), expected) << department;
            if (department < 0)
                EXPECT_GT(expected, 0);
        }
    }
}

TEST_F(TArrangementLineSelectsTest, TheDepartmentsViewAndTheExtrasPerDateTakeLinesWithAnExtraDepartment)
{
    const int department = Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments"));
    const int other = Count(QStringLiteral("SELECT MAX(PK_Department) FROM Departments"));
    ASSERT_NE(department, other);
    Execute(QStringLiteral("UPDATE ArrangementLines SET FK_ExDepartment = %1 WHERE ArrangementLineNumber IN (%2, %3, %4, %5)")
                .arg(department).arg(L1).arg(L2).arg(L3).arg(L5));
    Insert(QStringLiteral("ArrangementLineDepartmentXTab"), {{QStringLiteral("FK_ArrangementLineNumber"), L5},
                                                            {QStringLiteral("FK_DepartmentNumber"), other}});
    const struct {
        int Guest;
        int Department;
        QString Date;
        const char* Lines;
    } cases[] = {
        {0, 0, QString(), "1,2,3,5"},   // 02:00 after 23:00 of its day
        {0, 0, Date8(1), "1,2"},
        {2, 0, QString(), "3"},
        {0, department, QString(), "1,2,3,5"},
        {0, other, QString(), "5"},      // linked, not its extra department
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("guest %1 department %2 date %3").arg(c.Guest).arg(c.Department).arg(c.Date).toStdString());
        TArrangementLineFX fx;
        fx.SelectWithDepartment(CaseReference, c.Guest, c.Department, c.Date);
        EXPECT_EQ(Lines(fx), QString::fromLatin1(c.Lines));
    }
    TArrangementLineFX perDate;
    perDate.SelectExtrasPerDate(CaseReference, 0);
    perDate.Open();
    QStringList sums;
    for (perDate.First(); !perDate.Eof(); perDate.Next())
        sums << perDate.FieldByName(QStringLiteral("Date"))->AsString().trimmed() + QLatin1Char('=')
                    + QString::number(perDate.FieldByName(QStringLiteral("TotalPrice"))->AsCurrency().ToDouble());
    sums.sort();
    EXPECT_EQ(sums.join(QLatin1Char(',')), Date8(1) + QStringLiteral("=20,") + Date8(3) + QStringLiteral("=20"));
}

TEST_F(TArrangementLineSelectsTest, TheExtrasPerDateOfSeveralReservationsAreEachRowsOwnSums)
{
    // An extra department on the case's lines but L5; another reservation with a priced and
    // an unpriced extra on one day; a third not asked for; and a demo stay's own extras.
    const int department = Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments"));
    LineOf(CaseReference + 1, L0 + 11, Date8(1), "23:00", 10);
    LineOf(CaseReference + 1, L0 + 12, Date8(1), "09:00", 0);
    LineOf(CaseReference + 2, L0 + 21, Date8(1), "09:00", 10);
    Execute(QStringLiteral("UPDATE ArrangementLines SET FK_ExDepartment = %1 WHERE ArrangementLineNumber BETWEEN %2 AND %3 "
                           "AND ArrangementLineNumber <> %4")
                .arg(department).arg(L0).arg(L0 + 21).arg(L5));
    const int demo = Count(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ArrangementReservationsXtab x JOIN ArrangementLines al ON "
                                          "al.ArrangementLineNumber = x.ArrangementLineNumber WHERE x.ReferenceNumber < %1 AND "
                                          "al.FK_ExDepartment > 0 AND al.Price <> 0 AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab r "
                                          "WHERE r.ArrangementLineNumber = al.ArrangementLineNumber)").arg(CaseReference));
    ASSERT_GT(demo, 0);
    const auto sum = [](TArrangementLineFX& AFX) {
        return AFX.FieldByName(QStringLiteral("Date"))->AsString().trimmed() + QLatin1Char('=') +
               QString::number(AFX.FieldByName(QStringLiteral("TotalPrice"))->AsCurrency().ToDouble());
    };
    // Each guest row's sums as its own select gives them.
    QStringList perRow;
    for (const int reference : {CaseReference, CaseReference + 1, demo}) {
        const TDbResultSet guests =
            Query(QStringLiteral("SELECT DISTINCT GuestNumber FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1").arg(reference));
        for (int g = 0; g < guests.RowCount(); ++g) {
            const int guest = int(guests.Value(g, 0).AsInteger());
            TArrangementLineFX row;
            row.SelectExtrasPerDate(reference, guest);
            row.Open();
            for (row.First(); !row.Eof(); row.Next())
                perRow << QStringLiteral("%1/%2/").arg(reference).arg(guest) + sum(row);
        }
    }
    TArrangementLineFX all;
    all.SelectExtrasPerDateOfReservations(QStringLiteral("%1, %2,%3").arg(CaseReference).arg(CaseReference + 1).arg(demo));
    all.Open();
    QStringList once;
    for (all.First(); !all.Eof(); all.Next())
        once << QStringLiteral("%1/%2/").arg(all.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger())
                                         .arg(all.FieldByName(QStringLiteral("GuestNumber"))->AsInteger()) + sum(all);
    perRow.sort();
    once.sort();
    EXPECT_EQ(once, perRow);
    // The case's sums by hand: 23:00 and 02:00 of day 1 together, the shared line on each of
    // its rows, the line on a room line, without department or without price left out.
    const QString c = QString::number(CaseReference), other = QString::number(CaseReference + 1);
    for (const QString& expected : {c + QStringLiteral("/0/") + Date8(1) + QStringLiteral("=20"), c + QStringLiteral("/1/") + Date8(2) + QStringLiteral("=50"),
                                    c + QStringLiteral("/2/") + Date8(2) + QStringLiteral("=50"), other + QStringLiteral("/0/") + Date8(1) + QStringLiteral("=10")})
        EXPECT_TRUE(once.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(once.join(QLatin1Char(',')).contains(QString::number(CaseReference + 2) + QLatin1Char('/')));
    EXPECT_FALSE(once.join(QLatin1Char(',')).contains(c + QStringLiteral("/0/") + Date8(3)));

    TArrangementLineFX none;
    none.SelectExtrasPerDateOfReservations(QString());
    none.Open();
    EXPECT_TRUE(none.IsEmpty());
    for (const char* list : {"1) OR (1=1", "1;2", "x"}) {
        TArrangementLineFX bad;
        EXPECT_THROW(bad.SelectExtrasPerDateOfReservations(QString::fromLatin1(list)), EConvertError) << list;
    }
}

TEST_F(TArrangementLineSelectsTest, AChangeForSeveralSubReservationsFindsTheirMatchingLinesOnly)
{
    // Sub-reservations 1 to 3 of the case: 1 has the line of L1, 2 at another time, 3 the
    // same line but is not asked for; 4 is no sub-reservation.
    for (const int sub : {1, 2, 3})
        Insert(QStringLiteral("ReservationReservationXtab"),
               {{QStringLiteral("FK_ReferenceNumber"), CaseReference}, {QStringLiteral("FK_ReferenceNumberSub"), CaseReference + sub}});
    LineOf(CaseReference + 1, L0 + 11, Date8(1), "23:00", 10);
    LineOf(CaseReference + 1, L0 + 12, Date8(1), "23:00", 11);
    LineOf(CaseReference + 2, L0 + 21, Date8(1), "22:00", 10);
    LineOf(CaseReference + 3, L0 + 31, Date8(1), "23:00", 10);
    LineOf(CaseReference + 4, L0 + 41, Date8(1), "23:00", 10);
    TArrangementMultiRes params;
    params.SrcArrangementLineNumber = L1;
    params.MainCourseRefno = CaseReference;
    params.RefNosToChangeCSV = QStringLiteral("%1, %2,%3").arg(CaseReference + 1).arg(CaseReference + 2).arg(CaseReference + 4);
    TArrangementLineFX fx;
    fx.SelectForArrangementMultiResChange(params);
    EXPECT_EQ(Lines(fx), QStringLiteral("11"));
    EXPECT_EQ(fx.FieldByName(QStringLiteral("FK_ReferenceNumberSub"))->AsInteger(), CaseReference + 1);
    for (const char* list : {"1) OR (1=1", "1;2", "x"}) {
        params.RefNosToChangeCSV = QString::fromLatin1(list);
        TArrangementLineFX bad;
        EXPECT_THROW(bad.SelectForArrangementMultiResChange(params), EConvertError) << list;
    }
}

TEST_F(TArrangementLineSelectsTest, TheGuestsExtrasForTheExportKeepToWaresOfAnOTACategory)
{
    const auto lines = [](bool AOnlyForOTA, bool AIncludeFromPackage) {
        TArrangementLineFX fx;
        fx.SelectOnlyExtras(CaseReference, 0, AOnlyForOTA, AIncludeFromPackage);
        QStringList sorted = Lines(fx).split(QLatin1Char(','), Qt::SkipEmptyParts);
        sorted.sort();
        return sorted.join(QLatin1Char(','));
    };
    EXPECT_EQ(lines(false, false), QStringLiteral("1,2,5"));
    EXPECT_EQ(lines(false, true), QStringLiteral("0,1,2,5"));
    // The case's ware gets a category without, then with an OTA type.
    Insert(QStringLiteral("WareCategory"), {{QStringLiteral("Id"), 9001}, {QStringLiteral("Text"), QStringLiteral("Case")}, {QStringLiteral("SortNumber"), 9001}});
    Execute(QStringLiteral("UPDATE Ware SET FK_WareCategoryId = 9001 WHERE WareNumber = %1").arg(FWare));
    EXPECT_EQ(lines(true, false), QString());
    Execute(QStringLiteral("UPDATE WareCategory SET OTAType = 0, OTACode = 'X' WHERE Id = 9001"));
    EXPECT_EQ(lines(true, false), QStringLiteral("1,2,5"));
    // No guest row, no lines.
    Execute(QStringLiteral("DELETE FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(CaseReference));
    EXPECT_EQ(lines(false, true), QString());
}

// A database made before the reservation window's views gets them at the first connection.
class TArrangementLineSelectsOlderDatabaseTest : public TArrangementLineSelectsTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitsUpTo());
        SetUpDemoPool();
        for (const char* view : {"TArrangementLinesView", "TArrangementExtraView"})
            Execute(QStringLiteral("DROP VIEW ") + QLatin1String(view));
        ASSERT_EQ(Views(), 0);
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        AddCase();
    }
    int Views() const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('TArrangementLinesView', 'TArrangementExtraView')"));
    }
};

TEST_F(TArrangementLineSelectsOlderDatabaseTest, TheViewsAreMadeAndTheWindowsSelectOpens)
{
    TArrangementLineFX fx;
    fx.SelectForReservation(CaseReference, 1, QStringLiteral("06:00"), TDateTime(0), true);
    EXPECT_EQ(Lines(fx), QStringLiteral("4,3"));
    EXPECT_EQ(Views(), 2);
    OpenEverySelect();
}

}   // namespace
