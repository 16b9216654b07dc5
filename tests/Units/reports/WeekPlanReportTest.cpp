// The week plan through its catalogue action on the small demo hotel: a week of the demo's
// hall lines and room lines against plain selects (a row per reservation, day and hall for
// the hall lines that count on the day by the booking-day rule; a room row per reservation
// and day whose rooms and persons are its room lines' by SQL), read back from the PDF
// (pdftotext) and the spreadsheet (openpyxl/xlrd); then the rules as a table of the cases'
// own lines: the booking day, the time-span texts, the earliest arrival of two room lines,
// the hall-number and pax filters, a status change between runs, and the page per day kept
// over a reopening.
#include "tests/Units/reports/OccupancyHallTestSupport.h"

#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/reports/conference/UgeplanFormUnit_W10.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QDateEdit>
#include <QPushButton>
#include <set>
#include <tuple>

namespace {

const QString DayStartSetting = S("12:00");
// The room-line cases' own numbers, beside the hall cases' of the shared fixture.
constexpr int RoomCaseReference = 9400001;
constexpr int RoomCaseLine = 9500001;
constexpr int RoomCaseAddress = 9600001;

using TRowKey = std::tuple<int, QString, int>;

class WeekPlanReportTest : public OccupancyHallReportTest {
protected:
    TUgePlan* OpenPlan()
    {
        TUgePlan* form = OpenThroughAction<TUgePlan>("aUgePlan");
        if (form) {
            form->bbtnSelectAllStatusClick(true);
            form->bbtnSelectAllTypesClick(true);
            form->btnHotelsAllClick(true);
        }
        return form;
    }

    // Runs the window over the period; the report or null (the message kept).
    TppReport* RunPlan(TUgePlan& AForm, const QDate& AFrom, const QDate& ATo, bool AAllStatuses = true)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
        if (AAllStatuses)
            AForm.bbtnSelectAllStatusClick(true);
        AnswerMessage(Messages);
        return AForm.PrepareNew();
    }

    static std::set<TRowKey> Rows(TUgePlan& AForm, bool AHalls)
    {
        std::set<TRowKey> rows;
        TClientDataSet& t = *AForm.FinalListData();
        for (t.First(); !t.Eof(); t.Next()) {
            const int hall = t.FieldByName(S("HallNumber"))->AsInteger();
            if ((hall != -1) == AHalls)
                rows.insert({t.FieldByName(S("Referencenumber"))->AsInteger(), t.FieldByName(S("Dato"))->AsString(), hall});
        }
        return rows;
    }

    // A field of the row of the reservation, day and hall; empty when there is none.
    static QString Field(TUgePlan& AForm, int AReference, const QDate& ADay, int AHall, const char* AField)
    {
        TClientDataSet& t = *AForm.FinalListData();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(S("Referencenumber"))->AsInteger() == AReference && t.FieldByName(S("Dato"))->AsString() == Date8(ADay) &&
                t.FieldByName(S("HallNumber"))->AsInteger() == AHall)
                return t.FieldByName(S(AField))->AsString();
        return QString();
    }

    // The booking-day rule as the plan states it, for the plain rows.
    static bool Counts(const QDate& AArrival, const QDate& ADeparture, const QString& ADepartureTime, const QDate& ADay,
                       const QString& ADayStart)
    {
        const QDate last = ADepartureTime.trimmed() < ADayStart ? ADeparture.addDays(-1) : ADeparture;
        return (AArrival <= ADay && last >= ADay) || (AArrival == ADay && ADeparture == ADay);
    }
    static QDate D8(const TDbValue& AValue) { return QDate::fromString(AValue.AsString().trimmed().left(8), S("yyyyMMdd")); }
    static QString DayStart() { return THotelSetupTX::Setting(TSetting::hsArr24HoursStarts, 0).trimmed(); }

    // The hall lines of the period (every status and type, no blocking lines, the resource
    // type Hall when the window filters by it), a key per reservation, day and hall key.
    std::set<TRowKey> PlainHallRows(const QDate& AFrom, const QDate& ATo, bool AHallResource) const
    {
        const QString resource = AHallResource ? S("JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                                   "AND t.ResourceType = 1 ")
                                               : QString();
        const TDbResultSet rs = Query(S("SELECT l.ReferenceNumber, COALESCE(l.ConferenceRoomNumber, 0), l.ArrivalDate, l.DepartureDate, "
                                        "COALESCE(l.DepartureTime, '') FROM ReservationConferenceLine l "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber ") +
                                          resource +
                                          S("WHERE l.ReferenceNumber > 0 AND m.ReservationType BETWEEN 0 AND 7 AND r.Status BETWEEN 0 AND 8 "
                                            "AND l.ArrivalDate <= :T AND l.DepartureDate >= :F"),
                                      {{S("F"), Date8(AFrom)}, {S("T"), Date8(ATo)}});
        std::set<TRowKey> rows;
        for (const auto& row : rs.Rows)
            for (QDate d = AFrom; d <= ATo; d = d.addDays(1))
                if (Counts(D8(row.at(2)), D8(row.at(3)), row.at(4).AsString(), d, DayStart()))
                    rows.insert({int(row.at(0).AsInteger()), Date8(d), int(row.at(1).AsInteger())});
        return rows;
    }

    // The reservations with rooms of the period (a guest row by its own dates, the head by
    // its room lines' dates, a guest address), a key per reservation and day.
    std::set<TRowKey> PlainRoomRows(const QDate& AFrom, const QDate& ATo) const
    {
        const TDbResultSet rs = Query(S("SELECT DISTINCT r.ReferenceNumber, r.ArrivalDate, r.DepartureDate, COALESCE(r.DepartureTime, '') "
                                        "FROM Reservations r JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                                        "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                                        "JOIN ReservationRoomline rl ON rl.LINENUMBER = x.LINENUMBER AND rl.NumberOfRooms > 0 "
                                        "JOIN ReservationAddressXTab ax ON ax.REFERENCENUMBER = r.ReferenceNumber AND ax.GUESTNUMBER = r.GuestNumber "
                                        "JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER AND a.ADDRESSTYPE = 1 "
                                        "WHERE r.ReferenceNumber > 0 AND m.ReservationType BETWEEN 0 AND 7 AND r.Status BETWEEN 0 AND 8 "
                                        "AND ((r.GuestNumber > 0 AND r.ArrivalDate <= :T AND r.DepartureDate >= :F) "
                                        "OR (r.GuestNumber = 0 AND rl.ArrivalDate <= :T AND rl.DepartureDate >= :F))"),
                                      {{S("F"), Date8(AFrom)}, {S("T"), Date8(ATo)}});
        std::set<TRowKey> rows;
        for (const auto& row : rs.Rows)
            for (QDate d = AFrom; d <= ATo; d = d.addDays(1))
                if (Counts(D8(row.at(1)), D8(row.at(2)), row.at(3).AsString(), d, DayStart()))
                    rows.insert({int(row.at(0).AsInteger()), Date8(d), -1});
        return rows;
    }

    // The rooms and persons of a reservation's room lines over a day, each line once.
    std::pair<int, int> PlainRoomsAndPax(int AReference, const QString& ADay) const
    {
        const TDbResultSet rs = Query(S("SELECT COALESCE(SUM(rl.NumberOfRooms), 0), COALESCE(SUM((COALESCE(rl.Adults, 0) + COALESCE(rl.Children1, 0) "
                                        "+ COALESCE(rl.Children2, 0)) * rl.NumberOfRooms), 0) FROM ReservationRoomline rl "
                                        "WHERE rl.ArrivalDate <= :D AND rl.DepartureDate >= :D AND rl.LINENUMBER IN (SELECT x.LINENUMBER "
                                        "FROM ReservationRoomLineXTab x JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
                                        "AND r.GuestNumber = x.GuestNumber WHERE x.ReferenceNumber = :R AND r.Status BETWEEN 0 AND 8)"),
                                      {{S("R"), AReference}, {S("D"), ADay}});
        return {int(rs.Value(0, 0).AsInteger()), int(rs.Value(0, 1).AsInteger())};
    }

    struct TRoomCaseLine {
        QString ArrivalTime;
        int Rooms = 1;
        int Adults = 1;
        int Guest = 0;
    };
    // A reservation of hotel 1 with a guest address and room lines over ADay (one night);
    // guest rows above 0 get AGuestStatus. Its reference.
    int AddRoomCase(const QDate& ADay, const QList<TRoomCaseLine>& ALines, int AGuestStatus = 0)
    {
        const int reference = RoomCaseReference + FRoomCases++;
        Insert(S("ReservationMain"), {{S("REFERENCENUMBER"), reference}, {S("HOTELNUMBER"), 1}, {S("FkCustomerHotel"), 1},
                                      {S("ReservationType"), 0}});
        const int product = QueryInt(S("SELECT MIN(ProductNumber) FROM Products WHERE COALESCE(ProductName, '') <> ''"));
        QSet<int> guests;
        for (const TRoomCaseLine& l : ALines)
            guests.insert(l.Guest);
        guests.insert(0);
        for (const int guest : guests) {
            Insert(S("Reservations"), {{S("ReferenceNumber"), reference}, {S("GuestNumber"), guest}, {S("Status"), guest == 0 ? 0 : AGuestStatus},
                                       {S("ArrivalDate"), Date8(ADay)}, {S("ArrivalTime"), S("15:00")}, {S("DepartureDate"), Date8(ADay.addDays(1))},
                                       {S("DepartureTime"), S("11:00")}, {S("Adults"), 1}});
            const int address = RoomCaseAddress + FAddresses++;
            Insert(S("ReservationAddress"), {{S("AddressNumber"), address}, {S("ADDRESSTYPE"), 1}, {S("FIRSTNAME"), S("Ida")},
                                             {S("LASTNAME"), S("Roomcase")}});
            Insert(S("ReservationAddressXTab"), {{S("ADDRESSNUMBER"), address}, {S("AddressTypeNumber"), 1}, {S("GUESTNUMBER"), guest},
                                                 {S("REFERENCENUMBER"), reference}});
        }
        for (const TRoomCaseLine& l : ALines) {
            const int line = RoomCaseLine + FRoomLines++;
            Insert(S("ReservationRoomline"), {{S("LINENUMBER"), line}, {S("ArrivalDate"), Date8(ADay)}, {S("ArrivalTime"), l.ArrivalTime},
                                              {S("DepartureDate"), Date8(ADay.addDays(1))}, {S("DepartureTime"), S("11:00")},
                                              {S("NumberOfRooms"), l.Rooms}, {S("Adults"), l.Adults}, {S("Children1"), 0},
                                              {S("Children2"), 0}, {S("ProductNumber"), product}});
            Insert(S("ReservationRoomLineXTab"), {{S("LINENUMBER"), line}, {S("ReferenceNumber"), reference}, {S("GuestNumber"), l.Guest}});
        }
        return reference;
    }

    int FRoomCases = 0, FRoomLines = 0, FAddresses = 0;
};

TEST_F(WeekPlanReportTest, ADemoWeekHoldsARowPerReservationDayAndHallAndARoomRowPerReservationAndDayAsPlainSqlCountsThem)
{
    TUgePlan* form = OpenPlan();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Arrivals - Weekplan"));
    EXPECT_EQ(form->ReportAutomationReportType(), 92);
    form->cbIncludeWithoutHalls->setChecked(true);
    const QDate from = Today(), to = Today().addDays(6);
    TppReport* report = RunPlan(*form, from, to);
    ASSERT_NE(report, nullptr) << Messages.join(S("|")).toStdString();
    EXPECT_EQ(report, form->ppUgePlanReport());

    const std::set<TRowKey> halls = PlainHallRows(from, to, !form->cxcbHallRessourceType->isHidden());
    ASSERT_FALSE(halls.empty());
    EXPECT_EQ(Rows(*form, true), halls);
    const std::set<TRowKey> rooms = PlainRoomRows(from, to);
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(Rows(*form, false), rooms);
    // Each room row's rooms and persons are its reservation's room lines over the day.
    TClientDataSet& t = *form->FinalListData();
    int checked = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(S("HallNumber"))->AsInteger() != -1)
            continue;
        const int reference = t.FieldByName(S("Referencenumber"))->AsInteger();
        const QString day = t.FieldByName(S("Dato"))->AsString();
        const std::pair<int, int> plain = PlainRoomsAndPax(reference, day);
        EXPECT_EQ(t.FieldByName(S("NumberOfRooms"))->AsInteger(), plain.first) << reference << " " << day.toStdString();
        EXPECT_EQ(t.FieldByName(S("PaxAdults"))->AsInteger() + t.FieldByName(S("PaxChildren"))->AsInteger(), plain.second)
            << reference << " " << day.toStdString();
        checked += plain.first > 0;
    }
    EXPECT_GT(checked, 0);

    // The PDF and the sheet: every reservation, the day groups with weekday and ISO week.
    const QString text = PdfText(*form, "weekplan");
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
    std::set<int> references;
    for (const auto& key : halls)
        references.insert(std::get<0>(key));
    for (const auto& key : rooms)
        references.insert(std::get<0>(key));
    for (const int reference : references) {
        EXPECT_TRUE(text.contains(QString::number(reference))) << reference;
        EXPECT_TRUE(cells.contains(QString::number(reference))) << reference;
    }
    for (QDate d = from; d <= to; d = d.addDays(1))
        EXPECT_TRUE(text.contains(DateToStr(Day(d)))) << d.toString().toStdString();
    EXPECT_TRUE(text.contains(S("Week no: %1").arg(from.weekNumber()))) << text.toStdString();
    EXPECT_TRUE(text.contains(TUgePlan::WeekdayText(Date8(from))));
    EXPECT_TRUE(text.contains(S("Weekplan on %1 to %2").arg(DateToStr(Day(from)), DateToStr(Day(to)))));
    EXPECT_TRUE(text.contains(S("Page 1 of"))) << text.toStdString();
    EXPECT_EQ(GetEmailInfo()->Subject, S("Weekplan on %1 to %2").arg(DateToStr(Day(from)), DateToStr(Day(to))));

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("weekplan_preview"));
}

TEST_F(WeekPlanReportTest, TheRulesOnTheCasesOwnLines)
{
    SetSetting(TSetting::hsArr24HoursStarts, DayStartSetting);
    AddCaseHalls(2);
    // A Monday far from the demo's bookings: only the cases' rows are in the period.
    const QDate monday(2031, 5, 12);
    // 09:00 on day 1 to 10:00 on day 3: the day starts at 12:00, so day 3 is not counted.
    const int threeDays = AddCaseLine({.Hall = 0, .From = monday, .To = monday.addDays(2), .Start = S("09:00"), .End = S("10:00")});
    const int twoDays = AddCaseLine({.Hall = 0, .From = monday, .To = monday.addDays(1), .Start = S("09:00"), .End = S("16:00")});
    const int early = AddCaseLine({.Hall = 1, .From = monday, .To = monday, .Start = S("08:00"), .End = S("10:00")});
    Execute(S("UPDATE ReservationConferenceLine SET Adults = 5 WHERE ReferenceNumber = :R"), {{S("R"), twoDays}});
    const int twoLines = AddRoomCase(monday, {{.ArrivalTime = S("14:00"), .Rooms = 1, .Adults = 2}, {.ArrivalTime = S("12:00"), .Rooms = 2, .Adults = 1}});
    const int cancelledGuest = AddRoomCase(monday, {{.ArrivalTime = S("15:00"), .Rooms = 1, .Adults = 2},
                                                    {.ArrivalTime = S("15:00"), .Rooms = 3, .Adults = 1, .Guest = 1}}, 7);

    TUgePlan* form = OpenPlan();
    ASSERT_NE(form, nullptr);
    form->cbIncludeWithoutHalls->setChecked(true);
    form->edHallType->setText(CaseHallTypeCode);
    if (!form->cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("1"));
    const int hall0 = FirstCaseHall, hall1 = FirstCaseHall + 1;
    const QDate tue = monday.addDays(1), wed = monday.addDays(2);

    struct TCase {
        const char* Name;
        std::function<void()> Set;
        std::set<TRowKey> Halls;
        std::function<void()> Check;
    };
    const std::set<TRowKey> allHalls{{threeDays, Date8(monday), hall0}, {threeDays, Date8(tue), hall0}, {twoDays, Date8(monday), hall0},
                                     {twoDays, Date8(tue), hall0},      {early, Date8(monday), hall1}};
    const TCase cases[] = {
        {"the day rule and the time spans", [] {}, allHalls,
         [&] {
             EXPECT_EQ(Field(*form, twoDays, monday, hall0, "HallArrivalTime"), S(" 9-12>"));
             EXPECT_EQ(Field(*form, twoDays, tue, hall0, "HallArrivalTime"), S(">12-16"));
             EXPECT_EQ(Field(*form, threeDays, tue, hall0, "HallArrivalTime"), S(">12-10"));
             EXPECT_EQ(Field(*form, early, monday, hall1, "HallArrivalTime"), S(" 8-12"));
             EXPECT_EQ(Field(*form, twoDays, monday, hall0, "HallPax"), S("5"));
             // Two room lines arriving at 14:00 and 12:00: the earlier, the product once.
             EXPECT_EQ(Field(*form, twoLines, monday, -1, "ArrivalTime"), S("12:00"));
             EXPECT_EQ(Field(*form, twoLines, monday, -1, "NumberOfRooms"), S("3"));
             EXPECT_EQ(Field(*form, twoLines, monday, -1, "PaxAdults"), S("4"));
             EXPECT_FALSE(Field(*form, twoLines, monday, -1, "OvernightProduct").contains(S(",")));
             EXPECT_FALSE(Field(*form, twoLines, monday, -1, "OvernightProduct").isEmpty());
             // Every status: the cancelled guest's line counts.
             EXPECT_EQ(Field(*form, cancelledGuest, monday, -1, "NumberOfRooms"), S("4"));
         }},
        {"hours and minutes", [&] { form->cbShowHallHourMinute->setChecked(true); }, allHalls,
         [&] {
             EXPECT_EQ(Field(*form, twoDays, monday, hall0, "HallArrivalTime"), S(" 09:00-12:00>"));
             form->cbShowHallHourMinute->setChecked(false);
         }},
        {"a hall number that is no whole number applies no filter", [&] { form->edHallNumber->setText(S("10-15")); }, allHalls,
         [&] { EXPECT_TRUE(form->RunHallNumbers().isEmpty()); }},
        {"a shown hall number filters its hall", [&] { form->edHallNumber->setText(S("10-15, %1").arg(FirstCaseShown + 1)); },
         {{early, Date8(monday), hall1}},
         [&] {
             EXPECT_EQ(form->RunHallNumbers(), QString::number(hall1));
             form->edHallNumber->clear();
         }},
        {"maximum pax 0 has no upper bound", [&] { form->spedMinPax->setValue(5); }, {{twoDays, Date8(monday), hall0}, {twoDays, Date8(tue), hall0}},
         [&] {
             // The room rows below five persons are left out as well.
             EXPECT_TRUE(Field(*form, twoLines, monday, -1, "Dato").isEmpty());
             EXPECT_FALSE(Field(*form, cancelledGuest, monday, -1, "Dato").isEmpty());
         }},
        {"a maximum bounds the pax", [&] { form->spedMaxPax->setValue(4); }, {},
         [&] {
             form->spedMinPax->setValue(0);
             form->spedMaxPax->setValue(0);
         }},
        {"a status change between runs changes the room rows", [&] { form->cbXCancelled->setChecked(false); }, allHalls,
         [&] { EXPECT_EQ(Field(*form, cancelledGuest, monday, -1, "NumberOfRooms"), S("1")); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        form->SetToDate(Day(wed));
        form->SetFromDate(Day(monday));
        form->bbtnSelectAllStatusClick(true);
        c.Set();
        Messages.clear();
        AnswerMessage(Messages);
        TppReport* report = form->PrepareNew();
        EXPECT_EQ(Rows(*form, true), c.Halls);
        if (c.Halls.empty() && Rows(*form, false).empty()) {
            EXPECT_EQ(report, nullptr);
            EXPECT_EQ(Messages, QStringList{S("No reservations in period.")});
        }
        c.Check();
    }

    // Created in a period: each line on each day of its own stay, by the day rule; the
    // "between" toggles are for the arrival-date mode only.
    Execute(S("UPDATE Reservations SET ReservationCreateDate = :C WHERE ReferenceNumber = :R"),
            {{S("C"), TDbValue::DateTime(TDateTime(double(Day(QDate(2031, 4, 1))) + 10.0 / 24))}, {S("R"), threeDays}});
    form->rbShowPerCreateDate->setChecked(true);
    form->rbShowPerArrivalDateClick();
    EXPECT_TRUE(form->rbShowPerCreateDate->isChecked());
    EXPECT_FALSE(form->rbShowPerArrivalDate->isChecked());
    // The spreadsheet format is a choice of its own.
    EXPECT_TRUE(form->rbExcelFormatOld()->isChecked());
    EXPECT_FALSE(form->cbCreatedAfterDate->isEnabled());
    EXPECT_FALSE(form->dtpCreateModDateFrom->isEnabled());
    form->SetToDate(Day(QDate(2031, 4, 1)));
    form->SetFromDate(Day(QDate(2031, 4, 1)));
    form->bbtnSelectAllStatusClick(true);
    Messages.clear();
    AnswerMessage(Messages);
    EXPECT_NE(form->PrepareNew(), nullptr) << Messages.join(S("|")).toStdString();
    EXPECT_EQ(Rows(*form, true), (std::set<TRowKey>{{threeDays, Date8(monday), hall0}, {threeDays, Date8(tue), hall0}}));
    // The cancel-date mode starts from the cancelled status alone.
    form->rbShowPerCancelDate->setChecked(true);
    form->rbShowPerArrivalDateClick();
    EXPECT_EQ(form->GetStatusCSV(), S("7"));
    form->rbShowPerArrivalDate->setChecked(true);
    form->rbShowPerArrivalDateClick();
    EXPECT_TRUE(form->cbCreatedAfterDate->isEnabled());
    form->cbCancelledAfterDate->setChecked(true);
    form->cbCreatedAfterDateClick();
    EXPECT_TRUE(form->cbXCancelled->isChecked() && form->cbNoShow->isChecked());
    form->cbCancelledAfterDate->setChecked(false);
    form->cbCreatedAfterDateClick();
    EXPECT_EQ(form->GetStatusCSV(), S("3, 4, 1, 0, 2, 5"));
}

TEST_F(WeekPlanReportTest, TheFromDateSetsTheStatusesByThePeriod)
{
    TUgePlan* form = OpenPlan();
    ASSERT_NE(form, nullptr);
    struct TCase {
        int From, To;
        const char* Statuses;
    };
    // Plan order: WaitingList 3, Tentativ 4, Provisional 1, Confirmed 0, Guaranteed 2, then 5 to 8.
    const TCase cases[] = {{1, 3, "3, 4, 1, 0, 2, 5"},
                           {0, 0, "3, 4, 1, 0, 2, 5"},
                           {-3, 2, "3, 4, 1, 0, 2, 5, 6, 7, 8"},
                           {-3, -1, "5, 6, 7, 8"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.From);
        form->bbtnSelectAllStatusClick(false);
        form->SetToDate(Day(Today().addDays(c.To)));
        form->SetFromDate(Day(Today().addDays(c.From)));
        EXPECT_EQ(form->GetStatusCSV(), S(c.Statuses));
        EXPECT_EQ(form->lblFrom->text(), DateToStr(Day(Today().addDays(c.From))));
    }
    form->SetFormComponents();
    EXPECT_EQ(form->GetStatusCSV(), S("3, 4, 1, 0, 2, 5"));
    EXPECT_EQ(form->GetTypeCSV().count(u','), 7);
    EXPECT_TRUE(form->rbSortByProductName->isChecked());
    EXPECT_TRUE(form->cbShowHallsWithoutBookedType->isChecked());
}

TEST_F(WeekPlanReportTest, APeriodWithoutRowsGivesTheMessageAndPagePerDayComesBackAfterReopening)
{
    TUgePlan* form = OpenPlan();
    ASSERT_NE(form, nullptr);
    const QDate empty(2031, 7, 7);
    EXPECT_EQ(RunPlan(*form, empty, empty), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No reservations in period.")});
    EXPECT_FALSE(form->sbPagePerDay->isChecked());
    form->sbPagePerDay->setChecked(true);
    form->SaveSettings();
    form->close();
    QTest::qWait(0);
    form = OpenThroughAction<TUgePlan>("aUgePlan");
    ASSERT_NE(form, nullptr);
    form->LoadSettings();
    EXPECT_TRUE(form->sbPagePerDay->isChecked());
    // With a page per day the title names the day.
    form->cbIncludeWithoutHalls->setChecked(true);
    Messages.clear();
    TppReport* report = RunPlan(*form, Today(), Today());
    ASSERT_NE(report, nullptr) << Messages.join(S("|")).toStdString();
    EXPECT_EQ(form->TitleText(), S("Weekplan on %1").arg(DateToStr(Day(Today()))));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Weekplan report"));
    SaveScreenshot(MainPicture(), S("weekplan_window"));
}

// A plan over ten years asks first; declined, nothing is prepared. Accepted, its preparation
// shows the progress window, whose Cancel stops it without a preview; the window then
// previews a week as before.
TEST_F(WeekPlanReportTest, ALongPeriodAsksFirstAndItsCancelledPreparationLeavesTheWindowUsable)
{
    TUgePlan* form = OpenPlan();
    ASSERT_NE(form, nullptr);
    form->cbIncludeWithoutHalls->setChecked(true);
    const auto previews = [this] { return Main->findChildren<TrbPrintPreview*>().size(); };
    const qsizetype before = previews();
    QStringList asked;
    bool answerYes = false, sawProgress = false;
    // Answers the question, and clicks Cancel once the progress window shows.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->button(answerYes ? QMessageBox::Yes : QMessageBox::No)->click();
            return;
        }
        TVelkadoSplash* splash = form->Splash();
        if (splash && splash->isVisible() && splash->SplashCancelButton()->isVisible() && !sawProgress) {
            sawProgress = true;
            QTest::mouseClick(splash->SplashCancelButton(), Qt::LeftButton);
        }
    });
    form->SetToDate(Day(Today().addYears(10)));
    form->SetFromDate(Day(Today()));
    const int days = int(Today().daysTo(Today().addYears(10))) + 1;
    watcher.start();
    form->Preview();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QString::number(days))) << asked.first().toStdString();
    EXPECT_FALSE(sawProgress);
    EXPECT_EQ(previews(), before);

    answerYes = true;
    asked.clear();
    form->Preview();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(ReportProgress::Cancelled(*form));
    EXPECT_EQ(previews(), before);
    EXPECT_EQ(form->Splash(), nullptr);
    watcher.stop();

    // Usable again: a week previews, no question asked.
    form->SetToDate(Day(Today().addDays(6)));
    form->SetFromDate(Day(Today()));
    asked.clear();
    watcher.start();
    form->Preview();
    watcher.stop();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(ReportProgress::Cancelled(*form));
    EXPECT_EQ(previews(), before + 1);
}

}   // namespace
