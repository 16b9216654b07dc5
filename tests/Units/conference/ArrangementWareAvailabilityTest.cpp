// The checks of limited wares before an arrangement is booked: the places a ware's own
// recurring pattern or its link group's pattern leaves, the messages that say so in the
// user's date-time format, the reservation-wide check with its notice and the right to
// overbook, and a ware's stock and maximum number of bookings.
#include "tests/Units/conference/ArrangementNoticeRecorder.h"
#include "tests/Units/conference/ArrangementWorkTestSupport.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Units/foundation/NotificationSMX.h"
#include "Units/login/LoginSMX.h"

namespace {

using X = TArrangementUtilsMX;

class TArrangementWareAvailabilityTest : public TArrangementWorkTest {
protected:
    static constexpr int LinkWare = 9706, LinkGroup = 9751, LinkPattern = 9722;
    static constexpr int OtherReference = CaseReference + 47;

    void SetUp() override
    {
        TArrangementWorkTest::SetUp();
        if (HasFatalFailure())
            return;
        // A kayak sold through its link group, whose pattern sells 4 on the third day from
        // 09:00 to 18:00.
        Insert(QStringLiteral("RecurringPattern"),
               {{QStringLiteral("Id"), LinkPattern}, {QStringLiteral("Name"), QStringLiteral("Case kayaks")},
                {QStringLiteral("StartTime"), QStringLiteral("09:00")}, {QStringLiteral("EndTime"), QStringLiteral("18:00")},
                {QStringLiteral("RecurringPeriod"), 1}});
        Insert(QStringLiteral("RecurringPatternSpecified"),
               {{QStringLiteral("FK_RecurringPatternId"), LinkPattern}, {QStringLiteral("StartDateTime"), TDbValue(At(2, 9))},
                {QStringLiteral("EndDateTime"), TDbValue(At(2, 18))}, {QStringLiteral("Deleted"), false}});
        Insert(QStringLiteral("RecurringRule"), {{QStringLiteral("FK_RecurringPatternId"), LinkPattern},
                                                 {QStringLiteral("RuleType"), int(TRecurringRule::rtNumberForSale)},
                                                 {QStringLiteral("RuleValue"), QStringLiteral("4")}});
        Insert(QStringLiteral("WareLinkGroup"), {{QStringLiteral("Id"), LinkGroup}, {QStringLiteral("Name"), QStringLiteral("Case kayaks")},
                                                 {QStringLiteral("SortNumber"), 99}, {QStringLiteral("FK_RecurringPatternId"), LinkPattern}});
        AddWare(LinkWare, "Case kayak", 100, {{QStringLiteral("WareLinkNumber"), LinkGroup}});
        AddHead(OtherReference);
        AddGuest(OtherReference, 1, Day8(-2), Day8(8));
        // Dates in a fixed format of the user's.
        FormatSettings().ShortDateFormat = QStringLiteral("dd.mm.yyyy");
        FormatSettings().DateSeparator = QLatin1Char('.');
        FormatSettings().LongTimeFormat = QStringLiteral("hh:nn");
        FormatSettings().TimeSeparator = QLatin1Char(':');
    }
    void TearDown() override
    {
        GetLoginSMX().Logout(false, false);
        TArrangementWorkTest::TearDown();
    }

    // A line of the ware booked by another reservation.
    void Booked(int ALine, int AWare, int ADay, const char* ATime, const char* ADeparture, int APieces) const
    {
        AddArrLine(ALine, OtherReference, 1,
                   {{QStringLiteral("Date"), Day8(ADay)}, {QStringLiteral("Time"), QString::fromLatin1(ATime)},
                    {QStringLiteral("DepartureTime"), ADeparture ? TDbValue(QString::fromLatin1(ADeparture)) : TDbValue()},
                    {QStringLiteral("WareNumber"), AWare}, {QStringLiteral("Pieces"), APieces}, {QStringLiteral("PacketItemNumber"), 0}});
    }
    // A rule-ware line of the case reservation's guest 1, as the engine marks them.
    void Ruled(int ALine, int AWare, int ADay, const char* ATime, const char* ADeparture, int APieces) const
    {
        AddArrLine(ALine, Reference, 1,
                   {{QStringLiteral("Date"), Day8(ADay)}, {QStringLiteral("Time"), QString::fromLatin1(ATime)},
                    {QStringLiteral("DepartureTime"), ADeparture ? TDbValue(QString::fromLatin1(ADeparture)) : TDbValue()},
                    {QStringLiteral("WareNumber"), AWare}, {QStringLiteral("Pieces"), APieces}, {QStringLiteral("WareHasRule"), true},
                    {QStringLiteral("PacketItemNumber"), 0}});
    }
    static TArrangementLineData Line(int AWare, int ADay, const char* ATime, const char* ADeparture, int APieces, int ANumber = 0)
    {
        TArrangementLineData line;
        line.ArrangementLineNumber = ANumber;
        line.ReferenceNumber = Reference;
        line.GuestNumber = 1;
        line.Date = Day8(ADay);
        line.Time = QString::fromLatin1(ATime);
        line.DepartureTime = QString::fromLatin1(ADeparture);
        line.WareNumber = AWare;
        line.Pieces = APieces;
        return line;
    }
    // "dd.mm.yyyy hh:nn" of the day and time, built apart from the program's formatting.
    static QString Moment(int ADay, const char* ATime)
    {
        return QDate(1899, 12, 30).addDays(qint64(double(SystemDate())) + ADay).toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
               QLatin1String(ATime);
    }
    // Signs a demo user in at the demo hotel; with a row for the overbooking function of the
    // booking area when AAccess is given. Each user's rights are read once, so each case
    // signs in a user of its own.
    void SignIn(int AUser, std::optional<TAccessLevel> AAccess)
    {
        ASSERT_LT(AUser, FDemo->Result().Staff.size());
        const TDemoUser& user = FDemo->Result().Staff.at(AUser);
        if (AAccess)
            Insert(QStringLiteral("PersonelAccess"), {{QStringLiteral("UserIdNumber"), user.UserIDNumber},
                                                      {QStringLiteral("AreaNumber"), int(TProgramPart::ppReception)},
                                                      {QStringLiteral("AreaFunctionNumber"), X::OverbookLimitedWaresFunction},
                                                      {QStringLiteral("Access"), int(*AAccess)}});
        const int department =
            Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(user.UserIDNumber));
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecBooking, user.UserIDCode, user.Password, department, DemoHotel, 0, false),
                  TLoginError::erNone);
    }

    TScopedFormatSettings FFormat;
};

TEST_F(TArrangementWareAvailabilityTest, AWaresOwnPatternTellsThePlacesLeftAndWhatTheLineWouldLeave)
{
    const QString tour = QStringLiteral("Case guided tour");
    const QString span = QStringLiteral("between %1 and %2").arg(Moment(2, "10:00"), Moment(2, "11:00"));
    const struct {
        const char* Case;
        int BookedElsewhere, Pieces;
        bool Fits;
        QString Text;
    } cases[] = {
        {"2 places, 3 pieces", 3, 3, false, QStringLiteral("There are 2 %1 available %2").arg(tour, span)},
        {"2 places, 2 pieces", 3, 2, true, QString()},
        {"no place left", 5, 3, false,
         QStringLiteral("There are 0 %1 available %2\r\nThere would be -3 %1 available when arr.line pieces is incl in calculation %2").arg(tour, span)},
    };
    int line = CaseArrLine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Execute(QStringLiteral("DELETE FROM ArrangementLines WHERE WareNumber = %1").arg(RuleWare));
        Booked(++line, RuleWare, 2, "10:30", "11:30", c.BookedElsewhere);
        TArrangementLineData data = Line(RuleWare, 2, "10:00", "11:00", c.Pieces);
        QString text = QStringLiteral("left over");
        EXPECT_EQ(X::CheckArrLineWareRuleAvailability(data, text, false), c.Fits);
        EXPECT_EQ(text, c.Text);
        // Allowing zero availability changes nothing.
        EXPECT_EQ(X::CheckArrLineWareRuleAvailability(data, text, true), c.Fits);
    }
    // Without an end time, or without a ware, a line is not checked.
    TArrangementLineData open = Line(RuleWare, 2, "10:00", "", 9);
    QString text;
    EXPECT_TRUE(X::CheckArrLineWareRuleAvailability(open, text, false));
    TArrangementLineData noWare = Line(0, 2, "10:00", "11:00", 9);
    EXPECT_TRUE(X::CheckArrLineWareRuleAvailability(noWare, text, false));
    EXPECT_EQ(text, QString());
}

TEST_F(TArrangementWareAvailabilityTest, ALinkGroupsRuleListsItsOccurrences)
{
    Booked(CaseArrLine, LinkWare, 2, "10:00", "11:00", 1);
    QString text;
    TArrangementLineData three = Line(LinkWare, 2, "12:00", "13:00", 3);
    EXPECT_TRUE(X::CheckArrLineWareRuleAvailability(three, text, false));
    EXPECT_EQ(text, QString());
    TArrangementLineData four = Line(LinkWare, 2, "12:00", "13:00", 4);
    EXPECT_FALSE(X::CheckArrLineWareRuleAvailability(four, text, false));
    EXPECT_EQ(text, QStringLiteral("There are not enough available Case kayak wares, available: 3 between %1 and %2\r\n\r\n"
                                   "There are 3 Case kayak available between %3 and %4\r\n\r\n")
                        .arg(Moment(2, "12:00"), Moment(2, "13:00"), Moment(2, "09:00"), Moment(2, "18:00")));
    // The line itself is left out of what is booked.
    TArrangementLineData itself = Line(LinkWare, 2, "10:00", "11:00", 4, CaseArrLine);
    EXPECT_TRUE(X::CheckArrLineWareRuleAvailability(itself, text, false));
}

// A day of two occurrences: the message names each with what it leaves, in their order,
// not one span over both.
TEST_F(TArrangementWareAvailabilityTest, ALinkGroupsRuleListsEachOccurrenceOfTheDayApart)
{
    Insert(QStringLiteral("RecurringPatternSpecified"),
           {{QStringLiteral("FK_RecurringPatternId"), LinkPattern}, {QStringLiteral("StartDateTime"), TDbValue(At(2, 19))},
            {QStringLiteral("EndDateTime"), TDbValue(At(2, 22))}, {QStringLiteral("Deleted"), false}});
    Booked(CaseArrLine, LinkWare, 2, "10:00", "11:00", 1);
    Booked(CaseArrLine + 1, LinkWare, 2, "20:00", "21:00", 3);
    QString text;
    TArrangementLineData four = Line(LinkWare, 2, "12:00", "13:00", 4);
    EXPECT_FALSE(X::CheckArrLineWareRuleAvailability(four, text, false));
    EXPECT_EQ(text, QStringLiteral("There are not enough available Case kayak wares, available: 3 between %1 and %2\r\n\r\n"
                                   "There are 3 Case kayak available between %3 and %4\r\n\r\n"
                                   "There are 1 Case kayak available between %5 and %6\r\n\r\n")
                        .arg(Moment(2, "12:00"), Moment(2, "13:00"), Moment(2, "09:00"), Moment(2, "18:00"), Moment(2, "19:00"),
                             Moment(2, "22:00")));
    // The evening's own line, left out, fits in what the evening leaves.
    TArrangementLineData evening = Line(LinkWare, 2, "20:00", "21:00", 4, CaseArrLine + 1);
    EXPECT_TRUE(X::CheckArrLineWareRuleAvailability(evening, text, false));
}

TEST_F(TArrangementWareAvailabilityTest, AReservationsRuledLinesAreCheckedAndTheRightToOverbookDecides)
{
    Booked(CaseArrLine, RuleWare, 2, "10:00", "11:00", 4);
    Ruled(CaseArrLine + 1, RuleWare, 2, "10:15", "11:00", 2);   // 1 left: fails
    Ruled(CaseArrLine + 2, RuleWare, 3, "10:30", nullptr, 9);   // no end time: never checked
    const QString failure = QStringLiteral("There are 1 Case guided tour available between %1 and %2").arg(Moment(2, "10:15"), Moment(2, "11:00"));
    const struct {
        const char* Case;
        int User;   // -1: nobody signed in
        std::optional<TAccessLevel> Access;
        bool Result;
    } cases[] = {
        {"read-write", 0, std::nullopt, true},
        {"read-only", 1, TAccessLevel::alReadOnly, false},
        {"nobody signed in", -1, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TNoticeRecorder recorder;
        if (c.User >= 0)
            SignIn(c.User, c.Access);
        EXPECT_EQ(X::CheckArrLinesWareAvailability(Tx(), Reference, 1, false), c.Result);
        Commit();
        ASSERT_EQ(recorder.Notices.size(), 1u);
        const auto& notice = recorder.Notices.front();
        EXPECT_EQ(notice.Reference, Reference);
        EXPECT_EQ(notice.Guest, 1);
        EXPECT_EQ(notice.AllowOverbooking, c.Result);
        EXPECT_TRUE(notice.ShowMessage);
        EXPECT_EQ(notice.Message, failure);
        GetLoginSMX().Logout(false, false);
    }
    // All fits: true and no notice.
    Execute(QStringLiteral("DELETE FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(CaseArrLine));
    TNoticeRecorder recorder;
    EXPECT_TRUE(X::CheckArrLinesWareAvailability(Tx(), Reference, 1, false));
    Commit();
    EXPECT_TRUE(recorder.Notices.empty());
}

TEST_F(TArrangementWareAvailabilityTest, AnAllDaysWaresLineBeforeTheSystemDateIsSkipped)
{
    Execute(QStringLiteral("UPDATE Ware SET WareOnAllDays = 1 WHERE WareNumber = %1").arg(RuleWare));
    // Each morning is full but for one place; the case books two on yesterday's and on
    // today's.
    for (const int day : {-1, 0})
        Booked(CaseArrLine + 10 + day, RuleWare, day, "10:00", "11:00", 4);
    Ruled(CaseArrLine + 1, RuleWare, -1, "10:00", "11:00", 2);
    Ruled(CaseArrLine + 2, RuleWare, 0, "10:00", "11:00", 2);
    TNoticeRecorder recorder;
    EXPECT_FALSE(X::CheckArrLinesWareAvailability(Tx(), Reference, 1, false));
    Commit();
    ASSERT_EQ(recorder.Notices.size(), 1u);
    EXPECT_EQ(recorder.Notices.front().Message,
              QStringLiteral("There are 1 Case guided tour available between %1 and %2").arg(Moment(0, "10:00"), Moment(0, "11:00")));
    // Not offered on all days, yesterday's counts as well.
    Execute(QStringLiteral("UPDATE Ware SET WareOnAllDays = 0 WHERE WareNumber = %1").arg(RuleWare));
    recorder.Notices.clear();
    EXPECT_FALSE(X::CheckArrLinesWareAvailability(Tx(), Reference, 1, false));
    Commit();
    ASSERT_EQ(recorder.Notices.size(), 1u);
    EXPECT_EQ(recorder.Notices.front().Message,
              QStringLiteral("There are 1 Case guided tour available between %1 and %2\r\nThere are 1 Case guided tour available between %3 and %4")
                  .arg(Moment(-1, "10:00"), Moment(-1, "11:00"), Moment(0, "10:00"), Moment(0, "11:00")));
}

TEST_F(TArrangementWareAvailabilityTest, AStockAndABookingLimitCountTheOtherLinesOfThePeriod)
{
    Booked(CaseArrLine, StockWare, 1, "09:00", "10:00", 5);
    Booked(CaseArrLine + 1, StockWare, 2, "09:00", "10:00", 3);
    Booked(CaseArrLine + 2, StockWare, 6, "09:00", "10:00", 9);   // after the period
    Ruled(CaseArrLine + 3, StockWare, 1, "11:00", "12:00", 3);    // the line asked about
    const TDateTime from = At(0, 0), to = At(3, 0);
    const struct {
        int Pieces, Line;
        bool Over;
    } stock[] = {{3, CaseArrLine + 3, true},   // 8 booked by the others
                 {2, CaseArrLine + 3, false},
                 {4, CaseArrLine, false},      // 6 by the others
                 {5, CaseArrLine, true},
                 {0, 0, true}};                // 11 with the line itself
    for (const auto& c : stock) {
        SCOPED_TRACE(std::to_string(c.Pieces) + " leaving out " + std::to_string(c.Line));
        EXPECT_EQ(X::WareIsOverBooked(from, to, true, StockWare, c.Pieces, c.Line, QString::number(DemoHotel)), c.Over);
    }
    // A ware without stock is never over-booked, a missing one neither.
    EXPECT_FALSE(X::WareIsOverBooked(from, to, true, PlainWare, 1000, 0, QString::number(DemoHotel)));
    EXPECT_FALSE(X::WareIsOverBooked(from, to, true, 987654, 1000, 0, QString::number(DemoHotel)));

    // At most 2 bookings: two others leave none; leaving one of them out leaves one.
    Booked(CaseArrLine + 4, LimitWare, 1, "09:00", "10:00", 1);
    EXPECT_FALSE(X::WareIsOverMaxNumberOfBookings(from, to, true, LimitWare, 0, QString::number(DemoHotel)));
    Booked(CaseArrLine + 5, LimitWare, 2, "09:00", "10:00", 1);
    EXPECT_TRUE(X::WareIsOverMaxNumberOfBookings(from, to, true, LimitWare, 0, QString::number(DemoHotel)));
    EXPECT_FALSE(X::WareIsOverMaxNumberOfBookings(from, to, true, LimitWare, CaseArrLine + 5, QString::number(DemoHotel)));
    EXPECT_FALSE(X::WareIsOverMaxNumberOfBookings(from, to, true, StockWare, 0, QString::number(DemoHotel)));
}

}   // namespace
