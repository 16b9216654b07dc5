// The hall availability report through its catalogue action on the small demo hotel: a past
// and a coming month, each day's hall cells against the hall lines by plain SQL and its
// vacant rooms against the rooms less those sold and out of order that night; the PDF
// (pdftotext) and the spreadsheet (openpyxl) of the coming month; the occupation texts of the
// demo's three-day seminar, the combined hall's column and "Do not show collect halls", a
// failed availability run, and more than 27 halls.
#include "tests/Units/reports/OccupancyHallTestSupport.h"

#include "Units/reports/conference/HallAvail_W10.h"
#include "Platform/reporting/Report.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/rbPrvDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <map>

namespace {

constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);
// The demo's seminar: 09:00 in eight days to 14:00 two days later, in the combined hall's
// second part (shown 56); the whole is shown 57, the first part 55.
const QString SeminarPart = S("56"), CombinedHall = S("57"), OtherPart = S("55");

class HallAvailReportTest : public OccupancyHallReportTest {
protected:
    THallAvailFrm* OpenAvail()
    {
        THallAvailFrm* form = OpenThroughAction<THallAvailFrm>("AHallAvail");
        if (form) {
            form->bbtnSelectAllStatusClick(false);
            // The booked statuses, in house and out of house.
            for (QCheckBox* c : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ,
                                 form->cbInHouse, form->cbOutOfHouse})
                c->setChecked(true);
            form->bbtnSelectAllTypesClick(true);
            // The demo's meeting halls (of no kind) beside the halls.
            if (!form->cxcbHallRessourceType->isHidden())
                RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("0,1"));
        }
        return form;
    }

    TppReport* RunAvail(THallAvailFrm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
        return AForm.PrepareNew();
    }

    // The key of a hall of hotel 1 by its shown number.
    QString Key(const QString& ANumber) const
    {
        return QString::number(QueryInt(S("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE HotelNumber = 1 AND Number = :N "
                                          "AND COALESCE(Istable, 0) = 0 AND COALESCE(MarkAsDeleted, 0) = 0"),
                                        {{S("N"), ANumber.toInt()}}));
    }

    // Per hall key that a column shows and day: whether a hall line of the statuses 0 to 6
    // occupies it (the halls collecting the line's hall).
    std::set<std::pair<QString, QDate>> Occupied(const QDate& AFrom, const QDate& ATo) const
    {
        const TDbResultSet rs = Query(S("SELECT x.CollectsConferenceRoomNumber, l.ArrivalDate, l.DepartureDate "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN ConferenceroomsXTab x ON x.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
                                        "AND m.ReservationType BETWEEN 0 AND 7 AND r.Status BETWEEN 0 AND 6 "
                                        "AND t.ResourceType IN (0, 1) AND l.ArrivalDate <= :T AND l.DepartureDate >= :F"),
                                      {{S("F"), Date8(AFrom)}, {S("T"), Date8(ATo)}});
        std::set<std::pair<QString, QDate>> taken;
        for (const auto& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd"));
            for (QDate d = std::max(arrival, AFrom); d <= std::min(departure, ATo); d = d.addDays(1))
                taken.insert({row.at(0).AsString(), d});
        }
        return taken;
    }

    // The rooms of the hotel less those sold and out of order over the night.
    int Vacant(const QDate& ADay) const
    {
        const int rooms = QueryInt(S("SELECT COUNT(*) FROM Rooms"));
        const int sold = QueryInt(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                                    "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                                    "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                                    "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day"),
                                  {{S("Day"), Date8(ADay)}, {S("LastSold"), LastSold}});
        const int outOfOrder = QueryInt(S("SELECT COUNT(*) FROM ReservationRoomLine rl "
                                          "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
                                          "WHERE rlx.ReferenceNumber = 0 AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day"),
                                        {{S("Day"), Date8(ADay)}});
        return rooms - sold - outOfOrder;
    }

    // The day table's text of a field on a day; "missing" when the row or field is not there.
    static QString Cell(THallAvailFrm& AForm, const QDate& ADay, const QString& AField)
    {
        TClientDataSet& t = *AForm.DayTable();
        if (!t.Locate(S("DateStamp"), Variant(Date8(ADay))) || !t.FindField(AField))
            return S("missing");
        return t.FieldByName(AField)->AsString();
    }
};

TEST_F(HallAvailReportTest, APastAndAComingMonthMatchTheHallLinesAndTheVacantRoomsByPlainSql)
{
    // The plain count holds no allotment rooms.
    SetSetting(TSetting::hsVacantRoomsInclAllotment, S("0"));
    THallAvailFrm* form = OpenAvail();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Raderivize Vor - Hall availability"));
    SaveScreenshot(MainPicture(), S("hall_availability_window"));
    const QDate month(Today().year(), Today().month(), 1);
    for (const QDate& first : {month.addMonths(1), month.addMonths(-1)}) {
        SCOPED_TRACE(first.toString().toStdString());
        const QDate last = first.addMonths(1).addDays(-1);
        TppReport* report = RunAvail(*form, first, last);
        ASSERT_EQ(report, form->ppReportHallAvail());
        const std::set<std::pair<QString, QDate>> taken = Occupied(first, last);
        ASSERT_EQ(form->DayTable()->RecordCount(), first.daysTo(last) + 1);
        int cells = 0;
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            for (const QString& k : form->HallStringList()) {
                const QString text = Cell(*form, d, S("HallData") + k);
                EXPECT_EQ(!text.isEmpty(), taken.count({k, d}) == 1) << k.toStdString() << " " << d.toString().toStdString();
                cells += text.isEmpty() ? 0 : 1;
            }
            EXPECT_EQ(Cell(*form, d, S("AvailableRooms")).toInt(), Vacant(d)) << d.toString().toStdString();
        }
        EXPECT_GT(cells, 0);
        if (first > month) {
            const QString text = PdfText(*form, "hall_avail");
            EXPECT_TRUE(text.contains(S("Hall Availability on %1 to %2").arg(DateToStr(Day(first)), DateToStr(Day(last)))));
            EXPECT_TRUE(text.contains(S("Page 1 of")));
            // Each day's line: its date and vacant rooms.
            for (QDate d = first; d <= last; d = d.addDays(1)) {
                bool found = false;
                for (const QString& line : text.split(u'\n'))
                    if (line.simplified().startsWith(DateToStr(Day(d)) + S(" ") + QString::number(Vacant(d))))
                        found = true;
                EXPECT_TRUE(found) << d.toString().toStdString();
            }
            Opened.clear();
            form->Excel();
            ASSERT_EQ(Opened.size(), 1);
            const QString sheet = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
            EXPECT_TRUE(sheet.contains(DateToStr(Day(first)))) << sheet.toStdString();
            form->Preview();
            QTest::qWait(50);
            SaveScreenshot(MainPicture(), S("hall_availability"));
        }
    }
    // One day: the title with one date.
    RunAvail(*form, month, month);
    EXPECT_EQ(form->TitleText(), S("Hall Availability on %1").arg(DateToStr(Day(month))));
}

TEST_F(HallAvailReportTest, TheSeminarsTextsFillItsHallAndTheCombinedHallWhichTheOptionTakesAway)
{
    THallAvailFrm* form = OpenAvail();
    ASSERT_NE(form, nullptr);
    const QDate first = Today().addDays(8);
    form->editHallNumber->setText(OtherPart + S(",") + SeminarPart + S(",") + CombinedHall);
    ASSERT_NE(RunAvail(*form, first, first.addDays(2)), nullptr);
    const QString part = Key(SeminarPart), whole = Key(CombinedHall), other = Key(OtherPart);
    EXPECT_EQ(form->HallStringList(), (QStringList{other, part, whole}));
    const char* texts[] = {"09-> ", " <-> ", " <-14"};
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(Cell(*form, first.addDays(d), S("HallData") + part), S(texts[d])) << d;
        EXPECT_EQ(Cell(*form, first.addDays(d), S("HallData") + whole), S(texts[d])) << d;
        EXPECT_EQ(Cell(*form, first.addDays(d), S("HallData") + other), QString()) << d;
    }
    form->cbDoNotShowCollectHall->setChecked(true);
    RunAvail(*form, first, first.addDays(2));
    EXPECT_EQ(form->HallStringList(), (QStringList{other, part}));
    const QString text = PdfText(*form, "hall_avail_no_collect");
    EXPECT_TRUE(text.contains(S("09->"))) << text.toStdString();
    EXPECT_FALSE(text.contains(S(" ") + CombinedHall + S(" "))) << text.toStdString();
    // Numbers of no hall: one column "No hall".
    form->cbDoNotShowCollectHall->setChecked(false);
    form->editHallNumber->setText(S("4711"));
    RunAvail(*form, first, first);
    EXPECT_EQ(form->HallStringList(), QStringList{S("-1")});
    EXPECT_TRUE(PdfText(*form, "hall_avail_no_hall").contains(S("No hall")));
}

TEST_F(HallAvailReportTest, AFailedAvailabilityRunLeavesNoVacantRoomsAndMoreThan27HallsKeepTheFirst27)
{
    AddCaseHalls(30);
    THallAvailFrm* form = OpenAvail();
    ASSERT_NE(form, nullptr);
    const QDate first = Today().addDays(1);
    form->editHallType->setText(CaseHallTypeCode);
    RunAvail(*form, first, first.addDays(1));
    QStringList first27;
    for (int i = 0; i < THallAvailFrm::MaxHallColumns; ++i)
        first27 << QString::number(FirstCaseHall + i);
    EXPECT_EQ(form->HallStringList(), first27);
    EXPECT_GT(Cell(*form, first, S("AvailableRooms")).toInt(), 0);
    // By "Avaialble rooms" the days print in ascending order of their vacant rooms.
    form->rbtn_Sort_GrpAlpha->setChecked(true);
    RunAvail(*form, Today(), Today().addDays(40));
    QList<int> vacant;
    TClientDataSet& days = *form->DayTable();
    for (days.First(); !days.Eof(); days.Next())
        vacant << int(days.FieldByName(S("AvailableRooms"))->AsInteger());
    ASSERT_EQ(vacant.size(), 41);
    QList<int> sorted = vacant;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(vacant, sorted);
    EXPECT_NE(vacant.first(), vacant.last());
    form->rbtn_Sort_Date->setChecked(true);
    RunAvail(*form, first, first.addDays(1));
    // Without the rooms table the engine fails: every day keeps 0.
    Execute(S("ALTER TABLE Rooms RENAME TO RoomsAway"));
    RunAvail(*form, first, first.addDays(1));
    Execute(S("ALTER TABLE RoomsAway RENAME TO Rooms"));
    for (int d = 0; d < 2; ++d)
        EXPECT_EQ(Cell(*form, first.addDays(d), S("AvailableRooms")).toInt(), 0) << d;
}

// Both hall statistics show the progress window while their list is read; its Cancel stops
// the preview without one, takes the list's callback away, and the next preview of the same
// window gives the report of the same days.
TEST_F(HallAvailReportTest, CancelStopsTheHallStatisticsPreviewsAndTheWindowsStayUsable)
{
    const QDate first(Today().year(), Today().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const auto previews = [this] { return Main->findChildren<TrbPrintPreview*>().size(); };
    struct TCase {
        const char* Window;
        std::function<TqxhReportMDIForm_W10*()> OpenIt;
        std::function<TMemQueryTable*(TqxhReportMDIForm_W10&)> ListOf;
        std::function<TClientDataSet*(TqxhReportMDIForm_W10&)> DaysOf;
    } const cases[] = {
        {"hall occupancy", [this] { return Open(); },
         [](TqxhReportMDIForm_W10& f) { return static_cast<TOccupancyHallForm&>(f).List(); },
         [](TqxhReportMDIForm_W10& f) { return static_cast<TOccupancyHallForm&>(f).DayTable(); }},
        {"hall availability", [this] { return OpenAvail(); },
         [](TqxhReportMDIForm_W10& f) { return static_cast<THallAvailFrm&>(f).List(); },
         [](TqxhReportMDIForm_W10& f) { return static_cast<THallAvailFrm&>(f).DayTable(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Window);
        TqxhReportMDIForm_W10* form = c.OpenIt();
        ASSERT_NE(form, nullptr);
        form->SetToDate(Day(last));
        form->SetFromDate(Day(first));
        const qsizetype before = previews();
        {
            const TCancelWhenProgressShows cancel(*form);
            form->Preview();
            EXPECT_TRUE(cancel.Clicked());
        }
        EXPECT_TRUE(ReportProgress::Cancelled(*form));
        EXPECT_EQ(previews(), before);
        EXPECT_EQ(form->Splash(), nullptr);
        EXPECT_FALSE(c.ListOf(*form)->Progress);

        form->Preview();
        EXPECT_FALSE(ReportProgress::Cancelled(*form));
        EXPECT_EQ(previews(), before + 1);
        ASSERT_NE(c.DaysOf(*form), nullptr);
        EXPECT_FALSE(c.DaysOf(*form)->IsEmpty());
        EXPECT_FALSE(c.ListOf(*form)->Progress);
    }
}

}   // namespace
