// The upkeep of a booking's arrangement lines: the plenum hall put on and taken off, hall
// references and departments cleared, a reservation's room-line lines removed, times moved
// with their hall line, a change copied to the same line of other course reservations with
// a follow-up each, a user's deletion remembered, and the questions about the lines.
#include "tests/Units/conference/ArrangementWorkTestSupport.h"

#include "Units/conference/ArrangementLinesDeletedFX.h"
#include "Units/followups/FollowupTL.h"
#include "Units/login/LoginSMX.h"

namespace {

using X = TArrangementUtilsMX;

class TArrangementLineMaintenanceTest : public TArrangementWorkTest {
protected:
    // A line of the case reservation's guest 0 on a hall (0: none) with the plenum flag
    // (null when negative).
    void HallLine(int ALine, int AHall, int APlenum, int AGuest = 0) const
    {
        AddArrLine(ALine, Reference, AGuest,
                   {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("Time"), QStringLiteral("10:00")}, {QStringLiteral("WareNumber"), PlainWare},
                    {QStringLiteral("HallNumber"), AHall > 0 ? TDbValue(AHall) : TDbValue()},
                    {QStringLiteral("IsHallnumberPlenum"), APlenum >= 0 ? TDbValue(APlenum == 1) : TDbValue()}});
    }
    // "hall/flag" of each of the lines, in their order.
    QString Halls(const QList<int>& ALines) const
    {
        QStringList halls;
        for (const int line : ALines)
            halls << Column(line, "HallNumber") + QLatin1Char('/') + Column(line, "IsHallnumberPlenum");
        return halls.join(u' ');
    }
};

TEST_F(TArrangementLineMaintenanceTest, ThePlenumHallGoesOnLinesWithoutAHallOfTheirOwn)
{
    const int none = CaseArrLine, own = CaseArrLine + 1, oldPlenum = CaseArrLine + 2, otherGuest = CaseArrLine + 3, flagOnly = CaseArrLine + 4;
    HallLine(none, 0, -1);
    HallLine(own, OwnHall, 0);
    HallLine(oldPlenum, OtherHall, 1);
    HallLine(otherGuest, 0, -1, 1);
    HallLine(flagOnly, PlenumHall, 0);
    const QList<int> lines{none, own, oldPlenum, otherGuest, flagOnly};
    const QString before = Halls(lines);
    ASSERT_EQ(before, QStringLiteral("null/null 9712/0 9714/1 null/null 9713/0"));

    // Off by the setting.
    X::UpdateArrLinesWithPlenumHall(Tx(), Reference, 0);
    Commit();
    EXPECT_EQ(Halls(lines), before);

    SetSetting(TSetting::hsHallAddPlenumHallToArr, QStringLiteral("1"));
    // Two plenum hall lines: no line gets one.
    AddHallLine(OtherPlenumLine, OtherHall, true);
    X::UpdateArrLinesWithPlenumHall(Tx(), Reference, 0);
    Commit();
    EXPECT_EQ(Halls(lines), before);
    Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(OtherPlenumLine));

    // One: a line without hall gets it, an own hall stays, an old plenum hall is replaced;
    // only the guest's lines.
    X::UpdateArrLinesWithPlenumHall(Tx(), Reference, 0);
    Commit();
    EXPECT_EQ(Halls(lines), QStringLiteral("9713/1 9712/0 9713/1 null/null 9713/0"));

    // Taken off: only the lines of that hall whose flag is set.
    X::RemovePlenumHallFromArrLines(Tx(), OtherHall, Reference, 0);
    Commit();
    EXPECT_EQ(Halls(lines), QStringLiteral("9713/1 9712/0 9713/1 null/null 9713/0"));
    X::RemovePlenumHallFromArrLines(Tx(), PlenumHall, Reference, 0);
    Commit();
    EXPECT_EQ(Halls(lines), QStringLiteral("null/null 9712/0 null/null null/null 9713/0"));
}

TEST_F(TArrangementLineMaintenanceTest, TheLinesOfAHallLineMoveWithItAndKeepTheirLength)
{
    const int long_ = CaseArrLine, short_ = CaseArrLine + 1, loose = CaseArrLine + 2, open = CaseArrLine + 3;
    const struct {
        int Line;
        const char *Time, *Departure;
        bool Linked;
    } lines[] = {{long_, "09:00", "10:30", true}, {short_, "09:15", "09:45", true}, {loose, "09:00", "10:30", false}, {open, "09:00", nullptr, true}};
    for (const auto& l : lines) {
        AddArrLine(l.Line, Reference, 0,
                   {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("Time"), QString::fromLatin1(l.Time)},
                    {QStringLiteral("DepartureTime"), l.Departure ? TDbValue(QString::fromLatin1(l.Departure)) : TDbValue()},
                    {QStringLiteral("WareNumber"), PlainWare}});
        if (l.Linked)
            Insert(QStringLiteral("ArrangementReservationConferenceLineXtab"),
                   {{QStringLiteral("ArrangementLineNumber"), l.Line}, {QStringLiteral("ReservationConfLineNumber"), PlenumLine}});
    }
    // The new end of the hall line is not what the lines take.
    X::UpdateArrangementTimes(Tx(), PlenumLine, At(1, 13), At(1, 20));
    Commit();
    const auto times = [this](int ALine) { return Column(ALine, "Time") + QLatin1Char('-') + Column(ALine, "DepartureTime"); };
    EXPECT_EQ(times(long_), QStringLiteral("13:00-14:30"));
    EXPECT_EQ(times(short_), QStringLiteral("13:00-13:30"));
    EXPECT_EQ(times(loose), QStringLiteral("09:00-10:30"));
    // A line without end time gets none.
    EXPECT_EQ(times(open), QStringLiteral("13:00-null"));
}

TEST_F(TArrangementLineMaintenanceTest, AChangedCourseLineIsCopiedToTheListedReservationsWithAFollowUpEach)
{
    const int main = CaseReference + 41;
    const QList<int> subs{CaseReference + 42, CaseReference + 43, CaseReference + 44};
    // A user changes the course; the follow-ups name the user.
    const TDemoUser& user = FDemo->Result().Staff.first();
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecBooking, user.UserIDCode, user.Password,
                                  Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1")
                                            .arg(user.UserIDNumber)),
                                  DemoHotel, 0, false),
              TLoginError::erNone);
    for (const int reference : QList<int>{main} + subs) {
        AddHead(reference);
        AddGuest(reference, 1, Day8(0), Day8(3));
    }
    for (const int sub : subs)
        Insert(QStringLiteral("ReservationReservationXtab"), {{QStringLiteral("FK_ReferenceNumber"), main}, {QStringLiteral("FK_ReferenceNumberSub"), sub}});
    // The same lunch of the course's packet on every reservation; the main course's moved
    // to 13:00.
    const auto lunch = [](const char* ATime, const char* ADate) {
        return QList<std::pair<QString, TDbValue>>{
            {QStringLiteral("Date"), QString::fromLatin1(ADate)},       {QStringLiteral("Time"), QString::fromLatin1(ATime)},
            {QStringLiteral("DepartureTime"), QStringLiteral("14:00")}, {QStringLiteral("WareNumber"), PlainWare},
            {QStringLiteral("WareText"), QStringLiteral("Lunch")},      {QStringLiteral("PacketItemNumber"), 7},
            {QStringLiteral("PacketItemWareNumber"), PlainWare},        {QStringLiteral("PacketItemTime"), QStringLiteral("12:00")},
            {QStringLiteral("PacketItemPrice"), TDbValue(Currency(90))}};
    };
    const QByteArray day1 = Day8(1).toLatin1(), day2 = Day8(2).toLatin1();
    AddArrLine(CaseArrLine, main, 1, lunch("13:00", day1.constData()));
    for (int i = 0; i < subs.size(); ++i)
        AddArrLine(CaseArrLine + 1 + i, subs[i], 1, lunch("12:00", day1.constData()));
    AddArrLine(CaseArrLine + 9, subs[0], 1, lunch("12:00", day2.constData()));   // another day

    TArrangementMultiRes params;
    params.State = Tx();
    params.SrcArrangementLineNumber = CaseArrLine;
    params.MainCourseRefno = main;
    params.RefNosToChangeCSV = QStringLiteral("%1,%2").arg(subs[0]).arg(subs[1]);
    params.Date = Day8(1);
    params.PacketItemNumber = 7;
    X::UpdateArrLineMultiReservations(params);
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT (ArrangementLineNumber - %1) || ' ' || Time || '-' || DepartureTime FROM ArrangementLines "
                                    "WHERE ArrangementLineNumber >= %1 ORDER BY 1")
                         .arg(CaseArrLine)),
              QStringLiteral("0 13:00-14:00,1 13:00-14:00,2 13:00-14:00,3 12:00-14:00,9 12:00-14:00"));
    const QString notes = QStringLiteral("SELECT x.ReferenceNumber || '/' || x.GuestNumber || ':' || f.Note FROM FollowUp f JOIN ReservationFollowUpXTab x "
                                         "ON x.FollowUpNumber = f.FollowUpNumber WHERE f.Note LIKE 'Multichanged%' ORDER BY 1");
    const QString note = QStringLiteral("Multichanged arrangementline: \r\nFrom Time: 12:00 to Time: 13:00\r\n");
    EXPECT_EQ(Values(notes), QStringLiteral("%1/1:%3,%2/1:%3").arg(subs[0]).arg(subs[1]).arg(note));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE Note LIKE 'Multichanged%' AND Type = %1 AND SubType = %2")
                        .arg(int(TFollowUpType::futLogReservation))
                        .arg(int(TFollowUpSubType::fustChanged))),
              2);

    // Nothing to copy any more: no follow-up; no reservations listed: nothing read at all.
    params.State = Tx();
    X::UpdateArrLineMultiReservations(params);
    params.RefNosToChangeCSV = QStringLiteral(" ");
    X::UpdateArrLineMultiReservations(params);
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE Note LIKE 'Multichanged%'")), 2);
    GetLoginSMX().Logout(false, false);
}

TEST_F(TArrangementLineMaintenanceTest, DepartmentsAreClearedAsTheSettingsAskAndInvalidOnesAreFound)
{
    const int extra = CaseArrLine, packet = CaseArrLine + 1;
    const auto reset = [&] {
        Execute(QStringLiteral("UPDATE ArrangementLines SET FK_ExDepartment = %1, FK_PacketChargeDepartment = %1 WHERE ArrangementLineNumber IN (%2, %3)")
                    .arg(ServiceS)
                    .arg(extra)
                    .arg(packet));
    };
    AddArrLine(extra, Reference, 1, {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("WareNumber"), PlainWare}, {QStringLiteral("PacketItemNumber"), 0}});
    AddArrLine(packet, Reference, 1, {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("WareNumber"), PlainWare}, {QStringLiteral("PacketItemNumber"), 4}});
    const struct {
        const char *Charge, *Force;
        const char* Expected;   // extra's and packet's ex/charge departments
    } cases[] = {
        {"0", "0", "9741/9741 9741/9741"},
        {"1", "0", "9741/null 9741/null"},
        {"0", "1", "null/9741 null/9741"},
        {"1", "1", "null/null null/null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Charge) + c.Force);
        reset();
        SetSetting(TSetting::hsChargePacketDepartmentEnabled, QLatin1String(c.Charge));
        SetSetting(TSetting::hsForceExtraDepartmentOnArrangement, QLatin1String(c.Force));
        X::RemoveArrangementLineDepartments(Tx(), Reference);
        Commit();
        EXPECT_EQ(Column(extra, "FK_ExDepartment") + QLatin1Char('/') + Column(extra, "FK_PacketChargeDepartment") + QLatin1Char(' ') +
                      Column(packet, "FK_ExDepartment") + QLatin1Char('/') + Column(packet, "FK_PacketChargeDepartment"),
                  QLatin1String(c.Expected));
    }

    // Invalid: a missing department, or with mixed resources off one of another hotel. An
    // extra without ware lacks none.
    const struct {
        const char* Case;
        TDbValue ExtraWare, ExtraDepartment, Charge;
        bool Mixed;
        bool InvalidExtra, InvalidPacket;
    } invalid[] = {
        {"own departments", PlainWare, ServiceS, ServiceT, false, false, false},
        {"none", PlainWare, TDbValue(), TDbValue(), false, true, true},
        {"an extra without ware", TDbValue(), TDbValue(), ServiceS, false, false, false},
        {"another hotel's", PlainWare, ForeignService, ForeignService, false, true, true},
        {"another hotel's with mixed resources", PlainWare, ForeignService, ForeignService, true, false, false},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.Case);
        Execute(QStringLiteral("UPDATE ArrangementLines SET WareNumber = :W, FK_ExDepartment = :D WHERE ArrangementLineNumber = %1").arg(extra),
                {{QStringLiteral("W"), c.ExtraWare}, {QStringLiteral("D"), c.ExtraDepartment}});
        Execute(QStringLiteral("UPDATE ArrangementLines SET FK_PacketChargeDepartment = :D WHERE ArrangementLineNumber = %1").arg(packet),
                {{QStringLiteral("D"), c.Charge}});
        SetSetting(TSetting::hsBookMixedResourcesEnabled, c.Mixed ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(X::HasInvalidExDepartments(Reference), c.InvalidExtra);
        EXPECT_EQ(X::HasInvalidPacketChargeDepartements(Reference), c.InvalidPacket);
    }
}

TEST_F(TArrangementLineMaintenanceTest, RemovingTheRoomLinesLinesLeavesExtrasAndOtherReservations)
{
    const int onRoom = CaseArrLine, extra = CaseArrLine + 1, otherOnRoom = CaseArrLine + 2, generatedOnHall = CaseArrLine + 3;
    const int other = CaseReference + 45;
    AddHead(other);
    AddGuest(other, 1, Day8(0), Day8(2));
    AddArrLine(onRoom, Reference, 1, {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("PacketItemNumber"), 3}, {QStringLiteral("HallNumber"), OwnHall}});
    AddArrLine(extra, Reference, 1, {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("PacketItemNumber"), 0}, {QStringLiteral("HallNumber"), OwnHall}});
    AddArrLine(otherOnRoom, other, 1, {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("PacketItemNumber"), 3}, {QStringLiteral("HallNumber"), OwnHall}});
    AddArrLine(generatedOnHall, Reference, 0, {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("PacketItemNumber"), 6}, {QStringLiteral("HallNumber"), PlenumHall}});
    for (const int line : {onRoom, otherOnRoom})
        Insert(QStringLiteral("ArrangementRoomXtab"), {{QStringLiteral("ArrangementLineNumber"), line}, {QStringLiteral("Linenumber"), CaseLine},
                                                       {QStringLiteral("PacketItemNumber"), 3}, {QStringLiteral("PlusProductLineNumber"), 0}});

    // The hall of the generated lines on that hall only.
    X::RemoveArrLinesHallRef(Tx(), Reference, OwnHall);
    Commit();
    EXPECT_EQ(Column(onRoom, "HallNumber") + QLatin1Char(' ') + Column(extra, "HallNumber") + QLatin1Char(' ') + Column(otherOnRoom, "HallNumber") +
                  QLatin1Char(' ') + Column(generatedOnHall, "HallNumber"),
              QStringLiteral("null 9712 9712 9713"));

    X::RemoveArrangementLinesOnReservation(Tx(), Reference);
    Commit();
    const auto rows = [this](int ALine) {
        return Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1) + "
                                    "(SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = %1) + "
                                    "(SELECT COUNT(*) FROM ArrangementRoomXtab WHERE ArrangementLineNumber = %1)")
                         .arg(ALine));
    };
    EXPECT_EQ(rows(onRoom), 0);
    EXPECT_EQ(rows(extra), 2);
    EXPECT_EQ(rows(otherOnRoom), 3);
    EXPECT_EQ(rows(generatedOnHall), 2);
}

TEST_F(TArrangementLineMaintenanceTest, ALineStaysWhileItsTableBookingHasPostings)
{
    const int line = CaseArrLine, table = 990044, folio = 990051;
    AddArrLine(line, Reference, 0, {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("WareNumber"), PlainWare}});
    const auto canDelete = [&] {
        const bool result = X::CanDeleteArrangementLine(Tx(), line);
        Commit();
        return result;
    };
    EXPECT_TRUE(canDelete());   // on no hall line
    Insert(QStringLiteral("ReservationConferenceLine"),
           {{QStringLiteral("ReservationConfLineNumber"), table}, {QStringLiteral("ReferenceNumber"), Reference}, {QStringLiteral("GuestNo"), 0},
            {QStringLiteral("ConferenceRoomNumber"), OwnHall}, {QStringLiteral("TableBooking"), true},
            {QStringLiteral("ArrivalDate"), Day8(1)}, {QStringLiteral("DepartureDate"), Day8(1)}});
    Insert(QStringLiteral("ArrangementReservationConferenceLineXtab"),
           {{QStringLiteral("ArrangementLineNumber"), line}, {QStringLiteral("ReservationConfLineNumber"), table}});
    Insert(QStringLiteral("FolioRestResTableChairsXTab"), {{QStringLiteral("FolioNumber"), folio}, {QStringLiteral("TableNumber"), 1},
                                                           {QStringLiteral("ChairNumber"), 1}, {QStringLiteral("RestaurantReservationNumber"), table}});
    EXPECT_TRUE(canDelete());   // the table's folio is empty
    Insert(QStringLiteral("Transactions"),
           {{QStringLiteral("FolioNumber"), folio}, {QStringLiteral("AccountNumber"), 1030}, {QStringLiteral("CurrencyNumber"), 1},
            {QStringLiteral("DateStamp"), TDbValue(At(1, 12))}, {QStringLiteral("Debit"), true}, {QStringLiteral("FK_DepartmentNumber"), ServiceS},
            {QStringLiteral("GlobalTransactionNumber"), 990061}, {QStringLiteral("MovedDeleted"), false},
            {QStringLiteral("OriginalGlobalTransactionNumber"), 990061}, {QStringLiteral("Payment"), 0}, {QStringLiteral("Pieces"), 1},
            {QStringLiteral("PriceOverwrite"), 40.0}, {QStringLiteral("RealDateTimeforTransaction"), TDbValue(At(1, 12))},
            {QStringLiteral("ShowOnBillFlag"), true}, {QStringLiteral("TextOverwrite"), QStringLiteral("Flowers")},
            {QStringLiteral("UserIDNumber"), 1}, {QStringLiteral("WareNumber"), PlainWare}});
    EXPECT_FALSE(canDelete());
}

TEST_F(TArrangementLineMaintenanceTest, AUsersDeletionIsRememberedForThatLine)
{
    const int line = CaseArrLine;
    AddArrLine(line, Reference, 2,
               {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("Time"), QStringLiteral("07:30")}, {QStringLiteral("WareNumber"), PlainWare},
                {QStringLiteral("WareText"), QStringLiteral("Breakfast")}, {QStringLiteral("Pieces"), 1}, {QStringLiteral("PacketItemNumber"), 3},
                {QStringLiteral("PacketItemTime"), QStringLiteral("07:30")}, {QStringLiteral("PacketItemWareNumber"), PlainWare},
                {QStringLiteral("PacketItemWareText"), QStringLiteral("Breakfast")}, {QStringLiteral("PacketItemPrice"), TDbValue(Currency(120))}});
    Insert(QStringLiteral("ArrangementRoomXtab"), {{QStringLiteral("ArrangementLineNumber"), line}, {QStringLiteral("Linenumber"), CaseLine},
                                                   {QStringLiteral("PacketItemNumber"), 3}, {QStringLiteral("PlusProductLineNumber"), 0}});
    TArrangementLineParams p;
    p.ReferenceNumber = Reference;
    p.GuestNumber = 2;
    p.LineNumber = CaseLine;
    p.Date = Day8(1);
    p.Time = QStringLiteral("07:30");
    p.PacketItemNumber = 3;
    p.PacketItemTime = QStringLiteral("07:30");
    p.PacketItemWareNumber = PlainWare;
    p.PacketItemWaretext = QStringLiteral("Breakfast");
    p.PacketItemPrice = 120;
    p.WareNumber = PlainWare;
    EXPECT_FALSE(TArrangementLinesDeletedFX::IsArrangementLineUserDeleted(p));
    X::LogUserDeletedArrangementLine(Tx(), line);
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT ReferenceNumber || '/' || GuestNumber || '/' || LineNumber || ' ' || Date || ' ' || WareText "
                                    "FROM ArrangementLinesDeleted WHERE ReferenceNumber = %1")
                         .arg(Reference)),
              QStringLiteral("%1/2/%2 %3 Breakfast").arg(Reference).arg(CaseLine).arg(Day8(1)));
    EXPECT_TRUE(TArrangementLinesDeletedFX::IsArrangementLineUserDeleted(p));
    // Another morning is not.
    p.Date = Day8(2);
    EXPECT_FALSE(TArrangementLinesDeletedFX::IsArrangementLineUserDeleted(p));
}

TEST_F(TArrangementLineMaintenanceTest, TheQuestionsAboutAReservationsLines)
{
    // Stay dates over the guest rows: the earliest arrival, the latest departure.
    const int stays = CaseReference + 46;
    AddHead(stays);
    AddGuest(stays, 1, Day8(2), Day8(4));
    AddGuest(stays, 2, Day8(1), Day8(6));
    EXPECT_EQ(double(X::GetMinArrangementDate(Tx(), stays, 2)), double(SystemDate()) + 1);
    EXPECT_EQ(double(X::GetMaxArrangementDate(Tx(), stays, 1)), double(SystemDate()) + 6);
    Commit();

    // A table booking's day as text, by time; the key-card add-ons of the guest's wares.
    const QList<std::tuple<int, const char*, const char*, int, int>> lines{
        {CaseArrLine, "14:00", "Tea", 1, TimedWare}, {CaseArrLine + 1, "09:00", "Coffee", 1, PlainWare}, {CaseArrLine + 2, "09:00", "Other day", 2, PlainWare}};
    for (const auto& [line, time, text, day, ware] : lines)
        AddArrLine(line, Reference, 1,
                   {{QStringLiteral("Date"), Day8(day)}, {QStringLiteral("Time"), QString::fromLatin1(time)},
                    {QStringLiteral("WareText"), QString::fromLatin1(text)}, {QStringLiteral("WareNumber"), ware}});
    EXPECT_EQ(X::GetArrangementLineText(Reference, 1, At(1, 12), At(1, 13)), QStringLiteral("09:00 Coffee\r\n14:00 Tea"));
    EXPECT_EQ(X::GetArrangementLineText(Reference, 2, At(1, 12), At(1, 13)), QString());

    EXPECT_EQ(X::GetArrangementAddOnsForKeyCard(Reference, 1), QString());
    Insert(QStringLiteral("WareIntKeyCardAddonsXtab"), {{QStringLiteral("FK_IntKeyCardAddons"), 3}, {QStringLiteral("FK_WareNumber"), PlainWare}});
    Insert(QStringLiteral("WareIntKeyCardAddonsXtab"), {{QStringLiteral("FK_IntKeyCardAddons"), 7}, {QStringLiteral("FK_WareNumber"), TimedWare}});
    EXPECT_EQ(X::GetArrangementAddOnsForKeyCard(Reference, 1), QStringLiteral(";3;7;"));
    EXPECT_EQ(X::GetArrangementAddOnsForKeyCard(Reference, 2), QString());
}

}   // namespace
