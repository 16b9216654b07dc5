// The cleaning assistant over the small demo hotel, opened through its catalogue action in
// the reports main window: a week's stay rooms, departure rooms and bed-sheet changes per
// date and room type against plain selects of the room lines, read back from the PDF
// (pdftotext) and the data spreadsheet (openpyxl); one stay of its own for the bed-sheet
// intervals, the cleaning times and the staff required; the stored room types.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/CleanAssistent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }
QDate Day8(const QString& AText) { return QDate::fromString(AText, QStringLiteral("yyyyMMdd")); }

// A date's figures of one room type.
struct TFigures {
    int StayRooms = 0, DepartureRooms = 0, BedSheets = 0;
    bool operator==(const TFigures& AOther) const
    {
        return StayRooms == AOther.StayRooms && DepartureRooms == AOther.DepartureRooms && BedSheets == AOther.BedSheets;
    }
};
using TKey = std::pair<QString, int>;   // date, room type

class CleaningAssistantReportTest : public TReportActionTest {
protected:
    TCleaningAssistant* Open() { return OpenThroughAction<TCleaningAssistant>("aCleanAssistent"); }

    static void SetPeriod(TCleaningAssistant& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // The figures of the period by a plain select of the booked room lines (the booking's
    // head row, statuses of "Default"): rooms staying on (arrived before the day) and leaving
    // per date and the allocated room's type, else the booked one; the persons whose sheets
    // are changed, every ChangeOfBedSheets days of the product or ALinenChange days.
    std::map<TKey, TFigures> Expected(const QDate& AFrom, const QDate& ATo, int ALinenChange) const
    {
        const TDbResultSet rs = Query(
            S("SELECT rl.ArrivalDate, rl.DepartureDate, COALESCE(rm.RoomTypeNumber, rl.BookedTypeNumber), rl.NumberOfRooms, "
              "rl.NumberOfRooms * (rl.Adults + rl.Children1 + rl.Children2), ISNULL(p.ChangeOfBedSheets, 0) "
              "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
              "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
              "LEFT JOIN Rooms rm ON rm.RoomNumber = rl.RoomNumber LEFT JOIN Products p ON p.ProductNumber = rl.ProductNumber "
              "WHERE r.GuestNumber = 0 AND r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 4, 5, 6) "
              "AND rl.ArrivalDate <> rl.DepartureDate AND rl.ArrivalDate <= :T AND rl.DepartureDate >= :F"),
            {{S("F"), Ymd(AFrom)}, {S("T"), Ymd(ATo)}});
        std::map<TKey, TFigures> figures;
        for (const auto& row : rs.Rows) {
            const QDate arrival = Day8(row.at(0).AsString()), departure = Day8(row.at(1).AsString());
            const int type = int(row.at(2).AsInteger()), rooms = int(row.at(3).AsInteger()), persons = int(row.at(4).AsInteger());
            const int own = int(row.at(5).AsInteger());
            const int interval = own >= 1 ? own : ALinenChange;
            for (QDate day = std::max(AFrom, arrival.addDays(1)); day < departure && day <= ATo; day = day.addDays(1)) {
                TFigures& f = figures[{Ymd(day), type}];
                f.StayRooms += rooms;
                const int days = int(arrival.daysTo(day));
                if (interval == 0 || days % interval == 0)
                    f.BedSheets += persons;
            }
            if (departure >= AFrom && departure <= ATo)
                figures[{Ymd(departure), type}].DepartureRooms += rooms;
        }
        return figures;
    }

    static std::map<TKey, TFigures> Printed(TClientDataSet& AList)
    {
        std::map<TKey, TFigures> figures;
        for (AList.First(); !AList.Eof(); AList.Next())
            figures[{AList.FieldByName(S("Date"))->AsString(), AList.FieldByName(S("RoomTypeId"))->AsInteger()}] = {
                AList.FieldByName(S("StayRooms"))->AsInteger(), AList.FieldByName(S("DepartureRooms"))->AsInteger(),
                AList.FieldByName(S("TotalBedSheetChange"))->AsInteger()};
        return figures;
    }

    // The printed line of the list's current row: type, the figures other than zero with
    // hours to one decimal, the staff and the bed sheets.
    static QString Line(TClientDataSet& AList, int AMinutesPerAssistant)
    {
        const auto i = [&AList](const char* AName) { return AList.FieldByName(S(AName))->AsInteger(); };
        QStringList cells{AList.FieldByName(S("RoomTypeName"))->AsString()};
        for (const char* part : {"Stay", "Departure", "Total"}) {
            const int rooms = AList.FieldByName(S(part) + S("Rooms"))->AsInteger();
            const int minutes = AList.FieldByName(S(part) + S("Minutes"))->AsInteger();
            if (rooms)
                cells << QString::number(rooms);
            if (minutes) {
                cells << QString::number(minutes);
                cells << FormatFloat(S("###,##0.0"), minutes / 60.0);
            }
        }
        const QString staff = TCleaningAssistant::RequiredStaff(i("TotalMinutes"), AMinutesPerAssistant);
        if (!staff.isEmpty())
            cells << staff;
        if (i("TotalBedSheetChange"))
            cells << QString::number(i("TotalBedSheetChange"));
        return cells.join(QLatin1Char(' '));
    }

    static QString Squeezed(const QString& AText)
    {
        QStringList lines;
        for (const QString& l : AText.split(QLatin1Char('\n')))
            lines << l.simplified();
        return lines.join(QLatin1Char('\n'));
    }

    static int HotelCustomer() { return GetLoginSMX().HotelCustomerNumber(); }
};

TEST_F(CleaningAssistantReportTest, AWeekPrintsTheStayAndDepartureRoomsAndBedSheetsOfPlainSelectsPerDateAndRoomType)
{
    TCleaningAssistant* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("cleaning_assistant_window"));
    // The demo's hotel defaults and a working day of the small hotel.
    EXPECT_EQ(form->StayCleanTime(), 25);
    EXPECT_EQ(form->DepartureCleanTime(), 45);
    EXPECT_EQ(form->spedMinutesPerAssistant->value(), 240);
    const QDate from = TDemoFixture::DefaultToday().addDays(-2), to = from.addDays(6);
    SetPeriod(*form, from, to);
    const QString pdf = Squeezed(PdfText(*form, "cleaning"));
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    TClientDataSet& list = *form->FinalList();
    const auto expected = Expected(from, to, form->LinenChange());
    EXPECT_EQ(Printed(list), expected);
    // Every kind of figure occurs in the week.
    int stays = 0, departures = 0, sheets = 0;
    for (const auto& [key, f] : expected) {
        stays += f.StayRooms;
        departures += f.DepartureRooms;
        sheets += f.BedSheets;
    }
    EXPECT_GT(stays, 0);
    EXPECT_GT(departures, 0);
    EXPECT_GT(sheets, 0);
    // The lines in the order of date and room-type sort number, each as printed.
    QString lastDate;
    int lastSort = -1;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString date = list.FieldByName(S("Date"))->AsString();
        const int sort = list.FieldByName(S("RoomTypeSortOrder"))->AsInteger();
        EXPECT_TRUE(date > lastDate || (date == lastDate && sort >= lastSort));
        lastDate = date;
        lastSort = sort;
        EXPECT_TRUE(pdf.contains(Line(list, form->spedMinutesPerAssistant->value()))) << Line(list, 240).toStdString() << "\n"
                                                                                        << pdf.toStdString();
    }
    EXPECT_TRUE(pdf.contains(S("Cleaning assistant on period: %1 to %2").arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to)))));
    EXPECT_TRUE(pdf.contains(S("Status criteria: Confirmed, Tentativ, Provisional, Guaranteed, In-House, Out of House")));
    EXPECT_TRUE(pdf.contains(S("Minutes per cleaning assistant: 240")));
    EXPECT_TRUE(pdf.contains(S("Grand total")));
    EXPECT_EQ(GetEmailInfo()->Subject,
              S("Cleaning assistant %1 - %2").arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to))));

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("cleaning_assistant_preview"));

    // The data spreadsheet: every line's stay rooms and bed sheets.
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    for (list.First(); !list.Eof(); list.Next()) {
        EXPECT_TRUE(cells.contains(list.FieldByName(S("RoomTypeName"))->AsString()));
        EXPECT_TRUE(cells.contains(QRegularExpression(S("^%1(\\.0)?$").arg(list.FieldByName(S("TotalMinutes"))->AsInteger()),
                                                      QRegularExpression::MultilineOption)));
    }
}

TEST_F(CleaningAssistantReportTest, OneStayCountsBedSheetsByItsIntervalAndNeedsTheStaffItsMinutesTake)
{
    // The hotel changes sheets every day unless the product says otherwise.
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsLinenChange, 0, HotelCustomer()));
    // A stay of two persons for ten nights far after the demo's bookings, in a room whose type
    // takes 95 minutes a stay day, on a product changing the sheets every third day.
    const QDate arrival = TDemoFixture::DefaultToday().addDays(100);
    const TDbResultSet room = Query(S("SELECT MIN(RoomNumber) FROM Rooms WHERE HotelNumber = 1"));
    const int roomKey = int(room.Value(0, 0).AsInteger());
    const int type = int(Query(S("SELECT RoomTypeNumber FROM Rooms WHERE RoomNumber = %1").arg(roomKey)).Value(0, 0).AsInteger());
    Execute(S("UPDATE RoomTypes SET StayCleanMinutes = 95, DepartureCleanMinutes = NULL WHERE RoomTypeNumber = %1").arg(type));
    Execute(S("UPDATE Products SET ChangeOfBedSheets = 3 WHERE ProductNumber = 1"));
    // A booking of one room line, moved there.
    const int reference = QueryInt(S("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x JOIN Reservations r "
                                     "ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                     "WHERE x.ReferenceNumber > 0 AND r.Status IN (0, 1, 2) AND (SELECT COUNT(*) FROM "
                                     "ReservationRoomLineXTab o WHERE o.ReferenceNumber = x.ReferenceNumber) = 1"));
    ASSERT_GT(reference, 0);
    const TDbParams dates{{S("A"), Ymd(arrival)}, {S("D"), Ymd(arrival.addDays(10))}, {S("R"), reference}};
    Execute(S("UPDATE ReservationRoomLine SET ArrivalDate = :A, DepartureDate = :D, Adults = 2, Children1 = 0, Children2 = 0, "
              "NumberOfRooms = 1, ProductNumber = 1, RoomNumber = %1, BookedTypeNumber = %2 "
              "WHERE LineNumber IN (SELECT LineNumber FROM ReservationRoomLineXTab WHERE ReferenceNumber = :R)")
                .arg(roomKey)
                .arg(type),
            dates);
    Execute(S("UPDATE Reservations SET ArrivalDate = :A, DepartureDate = :D, Status = 0 WHERE ReferenceNumber = :R"), dates);

    TCleaningAssistant* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->LinenChange(), 0);
    form->spedMinutesPerAssistant->setValue(60);
    SetPeriod(*form, arrival, arrival.addDays(10));
    const auto run = [&] {
        EXPECT_NE(form->PrepareNew(), nullptr);
        std::map<int, std::pair<int, int>> days;   // day of the stay: stay rooms, bed sheets
        TClientDataSet& list = *form->FinalList();
        for (list.First(); !list.Eof(); list.Next()) {
            const int day = int(arrival.daysTo(Day8(list.FieldByName(S("Date"))->AsString())));
            days[day] = {list.FieldByName(S("StayRooms"))->AsInteger(), list.FieldByName(S("TotalBedSheetChange"))->AsInteger()};
            if (day > 0 && day < 10) {
                EXPECT_EQ(list.FieldByName(S("TotalMinutes"))->AsInteger(), 95);
                EXPECT_EQ(TCleaningAssistant::RequiredStaff(95, form->spedMinutesPerAssistant->value()), S("2"));
            }
            if (day == 10) {
                // No departure time of its own: the hotel's default.
                EXPECT_EQ(list.FieldByName(S("DepartureRooms"))->AsInteger(), 1);
                EXPECT_EQ(list.FieldByName(S("DepartureMinutes"))->AsInteger(), 45);
            }
        }
        return days;
    };
    // The arrival day is no stay day; the sheets change on days 3, 6 and 9.
    auto days = run();
    EXPECT_EQ(days.count(0), 0u);
    for (int day = 1; day < 10; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(days[day].first, 1);
        EXPECT_EQ(days[day].second, day % 3 == 0 ? 2 : 0);
    }
    const QString pdf = PdfText(*form, "onestay");
    EXPECT_TRUE(Squeezed(pdf).contains(S(" 1 95 1.6 1 95 1.6 2 2\n"))) << pdf.toStdString();
    // Without an interval of the product the hotel's 0 changes them every stay day.
    Execute(S("UPDATE Products SET ChangeOfBedSheets = 0 WHERE ProductNumber = 1"));
    days = run();
    for (int day = 1; day < 10; ++day)
        EXPECT_EQ(days[day].second, 2) << day;
    // No minutes per assistant: no staff column.
    form->spedMinutesPerAssistant->setValue(0);
    EXPECT_EQ(TCleaningAssistant::RequiredStaff(95, 0), QString());
    EXPECT_EQ(TCleaningAssistant::RequiredStaff(0, 60), QString());

    // Nothing in the period: the message, no report.
    const QDate quiet = arrival.addYears(3);
    SetPeriod(*form, quiet, quiet);
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")});
}

TEST_F(CleaningAssistantReportTest, ARoomTypeMadeAfterTheSettingsWereStoredStartsCheckedAndAHotelRefillsTheTypes)
{
    Execute(S("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text, SortNumber) VALUES (900, 1, 'NEW', 'New type', 99)"));
    TCleaningAssistant* form = Open();
    ASSERT_NE(form, nullptr);
    const int other = form->RoomTypeList->Objects(0);
    TPropSaveFile file;
    const QString key = S("ReportsCleaningAssistant");
    file.WriteString(key, S("RoomType"), QString::number(other));
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_FALSE(form->RoomTypeList->Checked(0));
    const int fresh = form->RoomTypeList->IndexOfObject(900);
    ASSERT_GE(fresh, 0);
    EXPECT_TRUE(form->RoomTypeList->Checked(fresh));
    TPropSaveFile saved;
    form->PropSaveMain1SaveProperties(saved, key);
    EXPECT_EQ(saved.ReadString(key, S("RoomType"), QString()), QString::number(other));
    EXPECT_FALSE(form->RoomTypeCSV().split(QLatin1Char(',')).contains(QString::number(other)));
    // Checking a hotel lists the hotel's types again, all checked.
    form->rcblHotelClickCheck();
    EXPECT_EQ(form->RoomTypeList->Count(), int(Query(S("SELECT COUNT(*) FROM RoomTypes WHERE ISNULL(HotelNumber, -1) IN (1)")).Value(0, 0).AsInteger()));
    for (int i = 0; i < form->RoomTypeList->Count(); ++i)
        EXPECT_TRUE(form->RoomTypeList->Checked(i));
}

}   // namespace
