// The halls report through its three catalogue actions on the small demo hotel: a week of
// the demo's halls listed by hall, the grid's cells per day and hall against the hall lines
// counted by plain SQL, the PDF (pdftotext) and the spreadsheet (openpyxl) holding each line
// with reference, name and pax; then the grid's rules on the cases' own halls and lines:
// a booking over three days, two bookings of a hall on a day, nine hall numbers, the week
// of the list by day and its rows.
#include "tests/Units/reports/OccupancyHallTestSupport.h"

#include "Units/reports/conference/HallsArrArrivalsUnit_W10.h"

#include <QLineEdit>
#include <QRadioButton>
#include <map>
#include <set>

namespace {

// The demo week of the busy hall day (Monday 17 March 2025) and the seminar's first days.
const QDate WeekFrom(2025, 3, 17), WeekTo(2025, 3, 23);
// The demo's halls that the week's cases look at: the first hall, the combined hall's parts
// and whole, the hall of three bookings at once and three meeting halls.
const QString DemoHalls = S("1,55,56,57,61,80,81,82");

class HallsArrArrivalReportTest : public OccupancyHallReportTest {
protected:
    THallsArrArrivalForm* OpenHalls(const char* AAction)
    {
        THallsArrArrivalForm* form = OpenThroughAction<THallsArrArrivalForm>(AAction);
        if (form) {
            // Every status and type: the plain counts below take them all.
            form->bbtnSelectAllStatusClick(true);
            form->bbtnSelectAllTypesClick(true);
        }
        return form;
    }

    // Runs the window over the period with all statuses; the report or null.
    TppReport* RunHalls(THallsArrArrivalForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
        AForm.bbtnSelectAllStatusClick(true);
        AnswerMessage(Messages);
        return AForm.PrepareNew();
    }

    // Every case hall collects itself, as the hall set-up writes it.
    void AddCaseCollects(int AHalls) const
    {
        for (int i = 0; i < AHalls; ++i)
            Insert(S("ConferenceroomsXTab"), {{S("ConferenceRoomNumber"), FirstCaseHall + i}, {S("CollectsConferenceRoomNumber"), FirstCaseHall + i}});
    }

    struct TLine {
        int Reference;
        QString Name;
        int Pax;
        QDate From, To;
    };
    // The hall lines of hotel 1 shown under a hall's shown number (the halls that collect the
    // line's hall) for the kind: arriving, in house or departing in the period.
    std::map<int, std::vector<TLine>> ExpectedLines(TSubReportType AKind, const QDate& AFrom, const QDate& ATo) const
    {
        QString when;
        switch (AKind) {
        case TSubReportType::srtHallArrival: when = S("l.ArrivalDate BETWEEN :F AND :T"); break;
        case TSubReportType::srtHallDeparture: when = S("l.DepartureDate BETWEEN :F AND :T"); break;
        default: when = S("l.ArrivalDate <= :T AND l.DepartureDate >= :F"); break;
        }
        // The list names an arriving or departing line once, under its own hall; a line in
        // house under every hall that collects its hall.
        const QString collected = AKind == TSubReportType::srtHallInhouse ? QString() : S("AND x.CollectsConferenceRoomNumber = l.ConferenceRoomNumber ");
        const TDbResultSet rs = Query(S("SELECT c.Number, l.ReferenceNumber, "
                                        "(SELECT MIN(a.LASTNAME) FROM ReservationAddressXTab ax JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER "
                                        " WHERE ax.REFERENCENUMBER = r.ReferenceNumber AND ax.GUESTNUMBER = r.GuestNumber AND ax.AddressTypeNumber = 1), "
                                        "COALESCE(l.Adults, 0) + COALESCE(l.Children1, 0) + COALESCE(l.Children2, 0), l.ArrivalDate, l.DepartureDate "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN ConferenceroomsXTab x ON x.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                        "JOIN ConferenceRooms c ON c.ConferenceRoomNumber = x.CollectsConferenceRoomNumber "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
                                        "AND m.ReservationType BETWEEN 0 AND 7 ") +
                                          collected + S("AND ") + when,
                                      {{S("F"), Date8(AFrom)}, {S("T"), Date8(ATo)}});
        std::map<int, std::vector<TLine>> lines;
        for (const auto& row : rs.Rows)
            lines[int(row.at(0).AsInteger())].push_back({int(row.at(1).AsInteger()), row.at(2).AsString(), int(row.at(3).AsInteger()),
                                                         QDate::fromString(row.at(4).AsString().left(8), S("yyyyMMdd")),
                                                         QDate::fromString(row.at(5).AsString().left(8), S("yyyyMMdd"))});
        return lines;
    }

    // The grid's bookings per shown hall number and day: the references of the cells.
    static std::map<std::pair<int, QDate>, std::multiset<int>> GridCells(THallsArrArrivalForm& AForm)
    {
        std::map<std::pair<int, QDate>, std::multiset<int>> cells;
        TClientDataSet& grid = *AForm.HallsDataSet();
        for (grid.First(); !grid.Eof(); grid.Next())
            for (const QString& n : AForm.HallColumns()) {
                const int reference = grid.FieldByName(S("ReferenceNumber") + n)->AsInteger();
                if (reference != 0)
                    cells[{n.toInt(), QDateFromDateTime(TDateTime(grid.FieldByName(S("SortTime"))->AsInteger()))}].insert(reference);
            }
        return cells;
    }

    // The cell of a hall's booking on a day: "arrival|departure"; empty when not found.
    static QString CellTimes(THallsArrArrivalForm& AForm, const QString& AHall, int AReference, const QDate& ADay)
    {
        TClientDataSet& grid = *AForm.HallsDataSet();
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName(S("SortTime"))->AsInteger() == int(Day(ADay).Value()) &&
                grid.FieldByName(S("ReferenceNumber") + AHall)->AsInteger() == AReference)
                return grid.FieldByName(S("ArrivalTime") + AHall)->AsString() + S("|") + grid.FieldByName(S("DepartureTime") + AHall)->AsString();
        return QString();
    }
};

TEST_F(HallsArrArrivalReportTest, AWeekByHallHoldsEveryHallLineOfTheCheckedHallsOnEachOfItsDaysInTheGridThePdfAndTheSheet)
{
    struct TKind {
        const char* Action;
        TSubReportType Kind;
        const char* Caption;
    };
    const TKind kinds[] = {{"aHallsArrArrivalReport", TSubReportType::srtHallArrival, "Arrival - Halls overview"},
                           {"aHallsArrInhouseReport", TSubReportType::srtHallInhouse, "Inhouse - Halls overview"},
                           {"aHallArrDepartureReport", TSubReportType::srtHallDeparture, "Depature - Halls overview"}};
    for (const TKind& k : kinds) {
        SCOPED_TRACE(k.Action);
        THallsArrArrivalForm* form = OpenHalls(k.Action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), S(k.Caption));
        EXPECT_EQ(form->ReportType(), k.Kind);
        form->editHallNumber->setText(DemoHalls);
        TppReport* report = RunHalls(*form, WeekFrom, WeekTo);
        ASSERT_NE(report, nullptr) << Messages.join(S("|")).toStdString();
        EXPECT_EQ(report, form->ReportHallsArrArrival());
        EXPECT_EQ(form->HallColumns(), S("1,55,56,57,61,80,81,82").split(u','));

        // The grid's cells per hall and day are the plain lines' days in the week.
        const std::map<int, std::vector<TLine>> expected = ExpectedLines(k.Kind, WeekFrom, WeekTo);
        std::map<std::pair<int, QDate>, std::multiset<int>> wanted;
        int lines = 0;
        for (const auto& [hall, list] : expected) {
            if (!form->HallColumns().contains(QString::number(hall)))
                continue;
            for (const TLine& line : list) {
                ++lines;
                for (QDate d = std::max(line.From, WeekFrom); d <= std::min(line.To, WeekTo); d = d.addDays(1))
                    wanted[{hall, d}].insert(line.Reference);
            }
        }
        ASSERT_GT(lines, 0);
        EXPECT_EQ(GridCells(*form), wanted);

        // The PDF and the sheet: each line's reference on each of its days, its name and pax.
        const QString text = PdfText(*form, "halls_by_hall");
        Opened.clear();
        form->Excel();
        ASSERT_EQ(Opened.size(), 1);
        const QString cells = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
        for (const auto& [key, references] : wanted)
            for (const int reference : references) {
                EXPECT_TRUE(text.contains(QString::number(reference))) << reference;
                EXPECT_TRUE(cells.contains(QString::number(reference))) << reference;
            }
        for (const auto& [hall, list] : expected)
            if (form->HallColumns().contains(QString::number(hall)))
                for (const TLine& line : list) {
                    if (!line.Name.isEmpty())
                        EXPECT_TRUE(text.contains(line.Name)) << line.Name.toStdString();
                    if (line.Pax > 0)
                        EXPECT_TRUE(cells.contains(QString::number(line.Pax))) << line.Pax;
                }
        EXPECT_TRUE(text.contains(S("Page 1 of"))) << text.toStdString();
        EXPECT_TRUE(text.contains(form->RepText() + S(" Halls on period:"))) << text.toStdString();
        EXPECT_EQ(GetEmailInfo()->Subject, form->RepText() + S(" Halls on ") + DateToStr(Day(WeekFrom)) + S(" to ") + DateToStr(Day(WeekTo)));
        if (k.Kind == TSubReportType::srtHallInhouse) {
            form->Preview();
            QTest::qWait(50);
            SaveScreenshot(MainPicture(), S("halls_by_hall_inhouse"));
        }
    }
}

TEST_F(HallsArrArrivalReportTest, TheGridsRulesOnTheCasesHalls)
{
    AddCaseHalls(9);
    AddCaseCollects(9);
    const QDate monday(2025, 5, 12);
    // A booking over three days, two of the first hall on one day and one of the second.
    const int three = AddCaseLine({.Hall = 0, .From = monday, .To = monday.addDays(2), .Start = S("09:00"), .End = S("14:00")});
    const int early = AddCaseLine({.Hall = 1, .From = monday, .To = monday, .Start = S("08:00"), .End = S("10:00")});
    const int late = AddCaseLine({.Hall = 1, .From = monday, .To = monday, .Start = S("13:00"), .End = S("15:00")});
    const int other = AddCaseLine({.Hall = 2, .From = monday, .To = monday, .Start = S("11:00"), .End = S("12:00")});
    // The list by day: Monday to Wednesday and Tuesday in the fourth hall.
    const int long_ = AddCaseLine({.Hall = 3, .From = monday, .To = monday.addDays(2), .Start = S("09:00"), .End = S("12:00")});
    const int tuesday = AddCaseLine({.Hall = 3, .From = monday.addDays(1), .To = monday.addDays(1), .Start = S("10:00"), .End = S("11:00")});

    THallsArrArrivalForm* form = OpenHalls("aHallsArrInhouseReport");
    ASSERT_NE(form, nullptr);
    const QString h0 = QString::number(FirstCaseShown), h1 = QString::number(FirstCaseShown + 1),
                  h2 = QString::number(FirstCaseShown + 2);

    {
        SCOPED_TRACE("three days, two bookings of a hall on a day");
        form->editHallNumber->setText(QStringList{h0, h1, h2}.join(u','));
        ASSERT_NE(RunHalls(*form, monday, monday.addDays(2)), nullptr);
        const struct {
            int Day;
            const char* Cell;
        } days[] = {{0, "09:00|>"}, {1, "<|>"}, {2, "<|14:00"}};
        for (const auto& d : days)
            EXPECT_EQ(CellTimes(*form, h0, three, monday.addDays(d.Day)), S(d.Cell)) << d.Day;
        // Monday: two rows (the two bookings of the second hall), the third hall's booking in
        // one of them.
        int mondayRows = 0;
        TClientDataSet& grid = *form->HallsDataSet();
        QSet<int> second, third;
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName(S("SortTime"))->AsInteger() == int(Day(monday).Value())) {
                ++mondayRows;
                second << grid.FieldByName(S("ReferenceNumber") + h1)->AsInteger();
                third << grid.FieldByName(S("ReferenceNumber") + h2)->AsInteger();
            }
        EXPECT_EQ(mondayRows, 2);
        EXPECT_EQ(second, (QSet<int>{early, late}));
        EXPECT_TRUE(third.contains(other));
    }
    {
        SCOPED_TRACE("days with no reservations");
        form->cbEmptyDays->setChecked(true);
        ASSERT_NE(RunHalls(*form, monday, monday.addDays(4)), nullptr);
        // Thursday and Friday hold nothing: one empty row each, first among the days' rows.
        TClientDataSet& grid = *form->HallsDataSet();
        std::map<int, int> rowsPerDay;
        for (grid.First(); !grid.Eof(); grid.Next())
            ++rowsPerDay[int(grid.FieldByName(S("SortTime"))->AsInteger())];
        for (const int d : {3, 4}) {
            EXPECT_EQ(rowsPerDay[int(Day(monday.addDays(d)).Value())], 1) << d;
            EXPECT_EQ(CellTimes(*form, h0, 0, monday.addDays(d)), S("|")) << d;
        }
        // Monday: the empty row and the two bookings' rows, one of which the empty row took.
        EXPECT_EQ(rowsPerDay[int(Day(monday).Value())], 2);
        const QString text = PdfText(*form, "halls_empty_days");
        for (const int d : {3, 4})
            EXPECT_TRUE(text.contains(DateToStr(Day(monday.addDays(d))))) << d;
        form->cbEmptyDays->setChecked(false);
    }
    {
        SCOPED_TRACE("nine hall numbers: the first eight as typed, ascending");
        form->editHallNumber->setText(S("909,901,902,903,904,905,906,907,908"));
        RunHalls(*form, monday, monday);
        EXPECT_EQ(form->HallColumns(), S("901,902,903,904,905,906,907,909").split(u','));
        form->editHallNumber->setText(S("905,4711,901"));
        RunHalls(*form, monday, monday);
        EXPECT_EQ(form->HallColumns(), (QStringList{S("901"), S("905")}));
        // Text that is no number counts as a hall of no number: the others stay, their lines too.
        form->editHallNumber->setText(S("905,x,901"));
        ASSERT_NE(RunHalls(*form, monday, monday), nullptr) << Messages.join(S("|")).toStdString();
        EXPECT_EQ(form->HallColumns(), (QStringList{S("901"), S("905")}));
        TClientDataSet& grid = *form->HallsDataSet();
        QSet<int> first;
        for (grid.First(); !grid.Eof(); grid.Next())
            first << grid.FieldByName(S("ReferenceNumber") + h0)->AsInteger();
        EXPECT_TRUE(first.contains(three));
        // Only text: no hall is named, nothing is listed.
        form->editHallNumber->setText(S("x"));
        Messages.clear();
        EXPECT_EQ(RunHalls(*form, monday, monday), nullptr);
        EXPECT_EQ(Messages.size(), 1);
    }
    {
        SCOPED_TRACE("list by day from a Wednesday");
        QList<QDate> fromCalls, toCalls;
        form->OnUpdateFromDate = [&fromCalls](QObject*, TDateTime ADate) { fromCalls << QDateFromDateTime(ADate); };
        form->OnUpdateToDate = [&toCalls](QObject*, TDateTime ADate) { toCalls << QDateFromDateTime(ADate); };
        form->cbEmptyDays->setChecked(true);
        form->cbShowVirtualHall->setChecked(true);
        form->SetToDate(Day(monday.addDays(2)));
        form->SetFromDate(Day(monday.addDays(2)));
        form->rbListByDates->click();
        EXPECT_EQ(QDateFromDateTime(form->FromDate()), monday);
        EXPECT_EQ(QDateFromDateTime(form->ToDate()), monday.addDays(6));
        EXPECT_GT(form->ToDate().Value(), Day(monday.addDays(6)).Value() + 0.999);
        ASSERT_FALSE(fromCalls.isEmpty());
        EXPECT_EQ(fromCalls.last(), monday);
        ASSERT_FALSE(toCalls.isEmpty());
        EXPECT_EQ(toCalls.last(), monday.addDays(6));
        EXPECT_FALSE(form->cbEmptyDays->isEnabled() || form->cbEmptyDays->isChecked());
        EXPECT_FALSE(form->cbShowVirtualHall->isEnabled() || form->cbShowVirtualHall->isChecked());

        // Monday to Wednesday and Tuesday in one hall take two rows: none overwrites the other.
        form->editHallNumber->clear();
        form->editHallType->setText(CaseHallTypeCode);
        TppReport* report = RunHalls(*form, monday, monday);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report, form->ppReportHallsArrArrivalDT());
        TClientDataSet& grid = *form->HallsDataSet();
        QList<QPair<int, int>> rows;   // Monday's and Tuesday's reference of the fourth hall's rows
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName(S("HallNumber"))->AsInteger() == FirstCaseShown + 3)
                rows << qMakePair(int(grid.FieldByName(S("ReferenceNumber1"))->AsInteger()), int(grid.FieldByName(S("ReferenceNumber2"))->AsInteger()));
        EXPECT_EQ(rows, (QList<QPair<int, int>>{{long_, long_}, {0, tuesday}}));
        const QString text = PdfText(*form, "halls_by_day");
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(text.contains(DateToStr(Day(monday.addDays(i))))) << i;
        EXPECT_TRUE(text.contains(QString::number(tuesday)));
        form->Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), S("halls_by_day"));
    }
}

TEST_F(HallsArrArrivalReportTest, StatusesFollowThePeriodAndTheKind)
{
    const QDate today = Today();
    struct TCase {
        const char* Action;
        int From, To;   // days from today
        QList<int> Statuses;
    };
    // 0 Confirmed .. 4 Tentativ, 5 In-House, 6 Out of House, 7 X-Cancelled, 8 No-Show.
    const TCase cases[] = {
        {"aHallsArrArrivalReport", 0, 0, {0, 1, 2, 3, 4}},
        {"aHallsArrInhouseReport", 1, 3, {0, 1, 2, 3, 4, 5}},
        {"aHallsArrArrivalReport", -3, -1, {6, 7, 8}},
        {"aHallsArrArrivalReport", -3, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"aHallArrDepartureReport", -3, -1, {5, 6, 7, 8}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3").arg(S(c.Action)).arg(c.From).arg(c.To).toStdString());
        THallsArrArrivalForm* form = OpenThroughAction<THallsArrArrivalForm>(c.Action);
        ASSERT_NE(form, nullptr);
        form->SetToDate(Day(today.addDays(c.To)));
        form->SetFromDate(Day(today.addDays(c.From)));
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
    }
    SaveScreenshot(MainPicture(), S("halls_report_window"));
}

}   // namespace
