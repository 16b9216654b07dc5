// The total room list over a demo chain of two small hotels, opened through the reports main
// window's action on the offscreen platform: each day's twelve figures of a past, today's and
// a future period of each hotel against plain selects over the room lines, read back from the
// PDF (pdftotext) and the spreadsheet (openpyxl); the waiting-list, tentative and same-day
// rules; and one line for a quiet day.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/TotalRoomList.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <map>

using namespace externalreaders;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

// The twelve figures of a day in the order of the layout: rooms and pax of arrivals, in
// house, departures, stay, waiting list and tentative.
using TDay = std::array<int, 12>;
const char* const Fields[12] = {"ArrRooms", "ArrPax", "InhouseRooms", "InhousePax", "DepRooms", "DepPax",
                                "StayRooms", "StayPax", "WaitRooms", "WaitPax", "TenRooms", "TenPax"};

class TTotalRoomListTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    void SetUp() override
    {
        ReservationQueryRoutines::Register();
        TReportActionTest::SetUp();
    }

    // The room lines of booked heads of the hotel, with their head's status.
    static QString Lines(int AHotel)
    {
        return S("FROM Reservations r JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                 "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                 "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                 "WHERE r.GuestNumber = 0 AND r.ReferenceNumber > 0 AND m.HOTELNUMBER = %1 AND rl.ArrivalDate <> rl.DepartureDate ")
            .arg(AHotel);
    }

    std::pair<int, int> RoomsAndPax(const QString& AFrom, const QString& AWhere) const
    {
        const TDbResultSet rs = Query(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0), "
                                        "ISNULL(SUM(rl.NumberOfRooms * (rl.Adults + rl.Children1 + rl.Children2)), 0) ") +
                                      AFrom + S(" AND ") + AWhere);
        return {int(rs.Value(0, 0).AsInteger()), int(rs.Value(0, 1).AsInteger())};
    }

    // The day's figures by plain selects.
    TDay Expected(int AHotel, const QDate& ADay) const
    {
        const QString d = Ymd(ADay);
        const QString lines = Lines(AHotel);
        const QString booked = S("r.Status IN (0, 1, 2, 5, 6)");
        const auto arr = RoomsAndPax(lines, booked + S(" AND rl.ArrivalDate = '%1'").arg(d));
        const auto in = RoomsAndPax(lines, booked + S(" AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1'").arg(d));
        const auto dep = RoomsAndPax(lines, booked + S(" AND rl.DepartureDate = '%1'").arg(d));
        const auto stay = RoomsAndPax(lines, booked + S(" AND rl.ArrivalDate < '%1' AND rl.DepartureDate > '%1'").arg(d));
        const auto wait = RoomsAndPax(lines, S("r.Status = 3 AND rl.ArrivalDate = '%1'").arg(d));
        const auto ten = RoomsAndPax(lines, S("r.Status = 4 AND rl.ArrivalDate = '%1'").arg(d));
        return {arr.first, arr.second, in.first, in.second, dep.first, dep.second,
                stay.first, stay.second, wait.first, wait.second, ten.first, ten.second};
    }

    static void SetPeriod(TTotalRoomList& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    static void OnlyHotel(TTotalRoomList& AForm, int AHotel)
    {
        for (int i = 0; i < AForm.rcblHotel->Count(); ++i)
            AForm.rcblHotel->SetChecked(i, AForm.rcblHotel->Objects(i) == AHotel);
        AForm.rcblHotelClickCheck();
    }

    static TDay Printed(TClientDataSet& AList)
    {
        TDay day{};
        for (int i = 0; i < 12; ++i)
            day[i] = AList.FieldByName(S(Fields[i]))->AsInteger();
        return day;
    }

    // The printed line of a day: its week, its date and its figures other than zero.
    static QString Line(const QDate& ADay, const TDay& AFigures)
    {
        QStringList cells{QString::number(ADay.weekNumber()), DateToStr(DateTimeFromQDate(ADay))};
        for (int v : AFigures)
            if (v != 0)
                cells << QString::number(v);
        return cells.join(QLatin1Char(' '));
    }

    static QString Squeezed(const QString& AText)
    {
        QStringList lines;
        for (const QString& l : AText.split(QLatin1Char('\n')))
            lines << l.simplified();
        return lines.join(QLatin1Char('\n'));
    }

    TTotalRoomList* Open() { return OpenThroughAction<TTotalRoomList>("aTotalRoom"); }
};

TEST_F(TTotalRoomListTest, EveryDayOfAPastTodaysAndAFuturePeriodOfEachHotelPrintsTheCountsOfPlainSelects)
{
    TTotalRoomList* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(Main->grab().toImage(), S("total_room_list_window"));
    const QDate today = TDemoFixture::DefaultToday();
    const struct {
        const char* Name;
        QDate From;
    } periods[] = {{"past", today.addDays(-20)}, {"today", today.addDays(-6)}, {"future", today.addDays(9)}};
    bool previewed = false;
    for (int hotel : {1, 2})
        for (const auto& p : periods) {
            SCOPED_TRACE(std::string(p.Name) + " hotel " + std::to_string(hotel));
            const QDate last = p.From.addDays(13);
            OnlyHotel(*form, hotel);
            SetPeriod(*form, p.From, last);
            const QString pdf = Squeezed(PdfText(*form, "total"));
            ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
            TClientDataSet& list = *form->FinalList();
            ASSERT_EQ(list.RecordCount(), 14);
            TDay sums{};
            int moving = 0;
            list.First();
            for (QDate day = p.From; day <= last; day = day.addDays(1), list.Next()) {
                SCOPED_TRACE(Ymd(day).toStdString());
                ASSERT_FALSE(list.Eof());
                EXPECT_EQ(list.FieldByName(S("Date"))->AsString(), Ymd(day));
                const TDay expected = Expected(hotel, day);
                EXPECT_EQ(Printed(list), expected);
                EXPECT_TRUE(pdf.contains(Line(day, expected))) << Line(day, expected).toStdString() << "\n" << pdf.toStdString();
                for (int i = 0; i < 12; ++i)
                    sums[i] += expected[i];
                moving += expected[0] + expected[4];
            }
            EXPECT_GT(moving, 0) << "the period has no arrival or departure";
            // The totals line: every column's sum, blank when zero.
            QStringList totals{S("Total")};
            for (int v : sums)
                if (v != 0)
                    totals << QString::number(v);
            EXPECT_TRUE(pdf.contains(totals.join(QLatin1Char(' ')))) << pdf.toStdString();
            EXPECT_TRUE(pdf.contains(S("Dayroom not included")));
            EXPECT_TRUE(pdf.contains(S("Room type: All")));
            EXPECT_TRUE(pdf.contains(S("Totallist on : %1 to %2").arg(DateToStr(DateTimeFromQDate(p.From)), DateToStr(DateTimeFromQDate(last)))));

            // The data-only spreadsheet: the headings name their groups, each day's figures.
            if (!previewed) {
                previewed = true;
                form->Preview();
                QTest::qWait(50);
                SaveScreenshot(Main->grab().toImage(), S("total_room_list_preview"));
            }
            form->rbExcelFormatNew()->setChecked(true);
            Opened.clear();
            form->Excel();
            ASSERT_EQ(Opened.size(), 1);
            const QString cells = SheetText(Opened.first());
            const char* const headings[12] = {"Arrival Rooms", "Arrival Pax", "Inhouse Rooms", "Inhouse Pax", "Departure Rooms", "Departure Pax",
                                              "Stay Rooms",    "Stay Pax",    "WaitingList Rooms", "WaitingList Pax", "Tentative Rooms", "Tentative Pax"};
            for (int i = 0; i < 12; ++i)
                if (sums[i] != 0)
                    EXPECT_TRUE(cells.contains(S(headings[i]))) << headings[i] << "\n" << cells.toStdString();
            list.First();
            const TDay first = Printed(list);
            for (int v : first)
                if (v != 0)
                    EXPECT_TRUE(cells.contains(QRegularExpression(S("^%1(\\.0)?$").arg(v), QRegularExpression::MultilineOption))) << v;
            form->rbExcelFormatOld()->setChecked(true);
        }
}

TEST_F(TTotalRoomListTest, WaitingListTentativeAndSameDayArrivalsCountOnlyWhereTheyBelong)
{
    const QDate today = TDemoFixture::DefaultToday();
    const QDate day = today.addDays(20);
    // One booked head arriving on the day with one line of one room for two guests, in
    // turn on the waiting list, tentative and confirmed.
    const TDbResultSet head = Query(S("SELECT MIN(r.ReferenceNumber) ") + Lines(1) +
                                    S(" AND r.Status IN (0, 1, 2) AND rl.ArrivalDate > '%1' "
                                      "AND (SELECT COUNT(*) FROM ReservationRoomLineXTab o WHERE o.ReferenceNumber = r.ReferenceNumber) = 1")
                                        .arg(Ymd(today)));
    const int reference = int(head.Value(0, 0).AsInteger());
    ASSERT_GT(reference, 0);
    Execute(S("UPDATE ReservationRoomLine SET ArrivalDate = :A, DepartureDate = :D, NumberOfRooms = 1, Adults = 2, Children1 = 0, "
              "Children2 = 0 WHERE LineNumber IN (SELECT LineNumber FROM ReservationRoomLineXTab WHERE ReferenceNumber = :R)"),
            {{S("A"), Ymd(day)}, {S("D"), Ymd(day.addDays(2))}, {S("R"), reference}});
    Execute(S("UPDATE Reservations SET ArrivalDate = :A, DepartureDate = :D WHERE ReferenceNumber = :R"),
            {{S("A"), Ymd(day)}, {S("D"), Ymd(day.addDays(2))}, {S("R"), reference}});

    TTotalRoomList* form = Open();
    ASSERT_NE(form, nullptr);
    OnlyHotel(*form, 1);
    SetPeriod(*form, day, day.addDays(1));
    // The figures of both days with the head in each status, each as the plain selects count.
    std::map<int, std::pair<TDay, TDay>> printed;
    for (int status : {3, 4, 0}) {
        SCOPED_TRACE(status);
        Execute(S("UPDATE Reservations SET Status = :S WHERE ReferenceNumber = :R"), {{S("S"), status}, {S("R"), reference}});
        ASSERT_NE(form->PrepareNew(), nullptr);
        TClientDataSet& list = *form->FinalList();
        list.First();
        const TDay first = Printed(list);
        list.Next();
        const TDay second = Printed(list);
        EXPECT_EQ(first, Expected(1, day));
        EXPECT_EQ(second, Expected(1, day.addDays(1)));
        printed[status] = {first, second};
    }
    // Against the confirmed booking: the waiting list and the tentative one move the room and
    // its two guests out of arrivals and in house into their own column alone.
    const auto diff = [](const TDay& A, const TDay& B) {
        TDay d{};
        for (int i = 0; i < 12; ++i)
            d[i] = A[i] - B[i];
        return d;
    };
    const TDay& confirmed = printed[0].first;
    EXPECT_EQ(diff(printed[3].first, confirmed), (TDay{-1, -2, -1, -2, 0, 0, 0, 0, 1, 2, 0, 0}));
    EXPECT_EQ(diff(printed[4].first, confirmed), (TDay{-1, -2, -1, -2, 0, 0, 0, 0, 0, 0, 1, 2}));
    // Arriving that day it is in house but not staying; the day after it stays.
    EXPECT_EQ(diff(printed[0].second, printed[3].second), (TDay{0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 0, 0}));
}

TEST_F(TTotalRoomListTest, AQuietDayPrintsOneLineAndTheSettingsKeepTheOwnerStateAndRoomTypes)
{
    TTotalRoomList* form = Open();
    ASSERT_NE(form, nullptr);
    // Far ahead of every demo booking.
    const QDate quiet = TDemoFixture::DefaultToday().addYears(3);
    SetPeriod(*form, quiet, quiet);
    const QString pdf = Squeezed(PdfText(*form, "quiet"));
    TClientDataSet& list = *form->FinalList();
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(Printed(list), TDay{});
    EXPECT_TRUE(pdf.contains(Line(quiet, TDay{}))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(S("Totallist on : %1").arg(DateToStr(DateTimeFromQDate(quiet)))));

    // "Today" and "Tomorrow" set a one-day period.
    form->bbtnTomorrowClick();
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), TDemoFixture::DefaultToday().addDays(1));
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), TDemoFixture::DefaultToday().addDays(1));

    // One room type checked names it; the check survives saving and reading back.
    ASSERT_GT(form->RoomTypeList->Count(), 1);
    form->btnRoomTypesAllClick(false);
    form->RoomTypeList->SetChecked(1, true);
    EXPECT_EQ(form->RoomTypeText(), S("Room type: %1").arg(form->RoomTypeList->Items(1)));
    form->RoomTypeList->SetChecked(0, true);
    EXPECT_EQ(form->RoomTypeText(), S("Room type: Several"));
    const QString checked = form->RoomTypeCSV();
    TPropSaveFile file;
    const QString key = S("ReportsTotalRoom");
    form->SetOwnerState(TReportOwnerReservation::rorOnly);
    form->PropSaveMain1SaveProperties(file, key);
    form->btnRoomTypesAllClick(true);
    form->SetOwnerState(TReportOwnerReservation::rorIncluded);
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(form->RoomTypeCSV(), checked);
    EXPECT_EQ(form->OwnerState(), TReportOwnerReservation::rorOnly);
    // No stored state: owner reservations included.
    TPropSaveFile empty;
    form->PropSaveMain1ReadProperties(empty, key);
    EXPECT_EQ(form->OwnerState(), TReportOwnerReservation::rorIncluded);
    EXPECT_EQ(form->CheckBoxOwnerReservation1->text(), S("Owner reservations included"));
}

}   // namespace
