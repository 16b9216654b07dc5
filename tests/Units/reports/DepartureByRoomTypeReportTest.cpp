// The departures by room type over the small demo hotel, opened through its catalogue action
// on the offscreen platform: a past week, the week from today and a week ahead against a
// plain select of the departing room lines and their guests per day and room type, each day
// printed with its cells and row totals and the summary with the column totals (read back
// with pdftotext and openpyxl); the edge cases of the sums (one cell of several lines, a
// hotel of 17 room types), an end before the start, the minimum number of rooms, the owner
// toggle; the spreadsheet's header once and no footer.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/RoomsDepartureByRoomTypesForm_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QValidator>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using TForm = TRoomsDepartureByRoomType;
constexpr int Columns = TForm::MaxRoomTypeColumns;

class DepartureByRoomTypeReportTest : public TReportActionTest {
protected:
    TForm* Open() { return OpenThroughAction<TForm>("aDepartureRoomsByType"); }

    static TDateTime Day(int AOffset) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + AOffset); }
    static QString Day8(TDateTime ADay) { return FormatDateTime(S("yyyymmdd"), ADay); }
    static void SetPeriod(TForm& AForm, int AFrom, int ATo)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
    }

    struct TCell {
        int Rooms = 0, Pax = 0;
    };
    // By departure day ("yyyymmdd") and room type code.
    using TCells = std::map<std::pair<QString, QString>, TCell>;

    // The departing rows of the checked hotels, types and statuses, as a plain select finds
    // them: a booking row by its room line's departure, a named guest by its own; no day
    // rooms; the type of the room the line is in, else the booked one. A line's rooms count
    // once a day, its persons once: on the booking row, and on a named guest only when the
    // booking row does not depart with it on that line and day.
    TCells Plain(const TForm& AForm) const
    {
        QStringList statuses;
        for (const int s : CheckedStatuses(AForm))
            statuses << QString::number(s);
        const TDbResultSet rs = Query(
            S("SELECT CASE WHEN r.GuestNumber = 0 THEN rl.DepartureDate ELSE r.DepartureDate END, COALESCE(t1.Type, tb.Type), "
              "rl.LineNumber, rl.NumberOfRooms, "
              "CASE WHEN r.GuestNumber = 0 THEN rl.Adults + rl.Children1 + rl.Children2 ELSE r.Adults + r.Children1 + r.Children2 END, "
              "r.ReferenceNumber, r.GuestNumber "
              "FROM Reservations r "
              "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
              "LEFT JOIN RoomTypes t1 ON t1.RoomTypeNumber = ro.RoomTypeNumber "
              "LEFT JOIN RoomTypes tb ON tb.RoomTypeNumber = rl.BookedTypeNumber "
              "WHERE r.ReferenceNumber > 0 AND r.Status IN (-1,%1) AND m.HOTELNUMBER IN (%2) AND m.ReservationType IN (%3) "
              "AND ((r.GuestNumber = 0 AND rl.DepartureDate BETWEEN :F AND :T AND rl.ArrivalDate <> rl.DepartureDate) "
              "  OR (r.GuestNumber > 0 AND r.DepartureDate BETWEEN :F AND :T AND r.ArrivalDate <> r.DepartureDate))")
                .arg(statuses.join(u','), AForm.CheckedHotelNumbers(), AForm.GetTypeCSV()),
            {{S("F"), Day8(AForm.FromDate())}, {S("T"), Day8(AForm.ToDate())}});
        TCells cells;
        std::set<std::pair<int, QString>> lineDays;
        std::set<std::tuple<int, int, QString>> heads;   // reference, line, day
        for (const auto& row : rs.Rows)
            if (row.at(6).AsInteger() == 0)
                heads.insert({int(row.at(5).AsInteger()), int(row.at(2).AsInteger()), row.at(0).AsString()});
        for (const auto& row : rs.Rows) {
            const QString day = row.at(0).AsString();
            TCell& cell = cells[{day, row.at(1).AsString()}];
            const int rooms = int(row.at(3).AsInteger());
            if (lineDays.insert({int(row.at(2).AsInteger()), day}).second)
                cell.Rooms += rooms;
            const bool countedByHead =
                row.at(6).AsInteger() > 0 && heads.count({int(row.at(5).AsInteger()), int(row.at(2).AsInteger()), day}) > 0;
            if (!countedByHead)
                cell.Pax += int(row.at(4).AsInteger()) * rooms;
        }
        return cells;
    }

    // The numbers of a day row of MemTable in print order: the fifteen pairs, then the totals.
    static QList<int> RowNumbers(TClientDataSet& ADays)
    {
        QList<int> numbers;
        for (int i = 1; i <= Columns; ++i)
            for (const char* part : {"Rooms", "Pax"})
                numbers << ADays.FieldByName(S(part) + QString::number(i))->AsInteger();
        numbers << ADays.FieldByName(S("RoomsTotal"))->AsInteger() << ADays.FieldByName(S("PaxTotal"))->AsInteger();
        return numbers;
    }
    static QList<int> NonZero(const QList<int>& ANumbers)
    {
        QList<int> printed;
        for (const int n : ANumbers)
            if (n != 0)
                printed << n;
        return printed;
    }
    // The whole numbers after ALead on the PDF's line that starts with it.
    static QList<int> PrintedAfter(const QString& AText, const QString& ALead)
    {
        const QRegularExpression line(S("^\\s*%1((\\s+\\d+)*)\\s*$").arg(QRegularExpression::escape(ALead)));
        for (const QString& l : AText.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (!m.hasMatch())
                continue;
            QList<int> numbers;
            for (const QString& n : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                numbers << n.toInt();
            return numbers;
        }
        return {-1};
    }
    // The numbers of the spreadsheet's cells after the cell ALead, up to the next text cell.
    static QList<int> CellsAfter(const QStringList& ACells, const QString& ALead)
    {
        QList<int> numbers;
        const qsizetype at = ACells.indexOf(ALead);
        if (at < 0)
            return {-1};
        for (qsizetype i = at + 1; i < ACells.size(); ++i) {
            const QString c = ACells[i].trimmed();
            if (c.isEmpty() || c == S("None"))
                continue;
            bool ok = false;
            const double n = c.toDouble(&ok);
            if (!ok)
                break;
            numbers << int(n);
        }
        return numbers;
    }

    QStringList SpreadsheetCells(TForm& AForm)
    {
        Opened.clear();
        AForm.rbExcelFormatNew->setChecked(false);
        AForm.rbExcelFormatOld->setChecked(true);
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return {};
        const QString text = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
        return text.split(QLatin1Char('\n'));
    }

    // Checks MemTable's day rows against the plain cells and gives the column sums.
    static QList<int> ExpectDays(TForm& AForm, const TCells& AExpected, int ADays)
    {
        TClientDataSet& days = *AForm.MemTable();
        const QStringList types = AForm.RoomTypeCodes();
        EXPECT_EQ(days.RecordCount(), ADays);
        QList<int> sums(2 * Columns + 2, 0);
        int day = 0;
        for (days.First(); !days.Eof(); days.Next(), ++day) {
            const TDateTime date = TDateTime(double(RoomListReportParts::DayNumber(AForm.FromDate()) + day));
            SCOPED_TRACE(Day8(date).toStdString());
            EXPECT_EQ(days.FieldByName(S("Date"))->AsString(), DateToStr(date));
            int rooms = 0, pax = 0;
            for (int i = 0; i < Columns; ++i) {
                const TCell want = i < types.size() && AExpected.count({Day8(date), types[i]}) ? AExpected.at({Day8(date), types[i]}) : TCell{};
                EXPECT_EQ(days.FieldByName(S("Rooms%1").arg(i + 1))->AsInteger(), want.Rooms) << i;
                EXPECT_EQ(days.FieldByName(S("Pax%1").arg(i + 1))->AsInteger(), want.Pax) << i;
                rooms += want.Rooms;
                pax += want.Pax;
            }
            EXPECT_EQ(days.FieldByName(S("RoomsTotal"))->AsInteger(), rooms);
            EXPECT_EQ(days.FieldByName(S("PaxTotal"))->AsInteger(), pax);
            const QList<int> row = RowNumbers(days);
            for (int i = 0; i < row.size(); ++i)
                sums[i] += row[i];
        }
        return sums;
    }
};

TEST_F(DepartureByRoomTypeReportTest, APastTodaysAndAFutureWeekAgainstThePlainRoomLines)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Departure - Rooms/Types"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->rbtn_Sort_Alfa, form->rbtn_Sort_GrpAlpha, form->rbtn_Sort_Date,
                                                           form->rbtn_Sort_Ref, form->rbtn_Sort_RoomNumber, form->rbtn_Group_HRes})
        EXPECT_TRUE(hidden->isHidden());
    SaveScreenshot(MainPicture(), S("departure_room_types_window"));
    const struct {
        const char* Case;
        int From, To;
        QList<int> Statuses;
    } weeks[] = {{"past", -10, -4, {6}}, {"today", 0, 6, {5}}, {"future", 8, 14, {0, 1, 2, 3, 4, 5}}};
    for (const auto& w : weeks) {
        SCOPED_TRACE(w.Case);
        SetPeriod(*form, w.From, w.To);
        EXPECT_EQ(CheckedStatuses(*form), w.Statuses);
        const TCells expected = Plain(*form);
        ASSERT_FALSE(expected.empty());
        const QString text = PdfText(*form, "departure_room_types");
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        const QList<int> sums = ExpectDays(*form, expected, w.To - w.From + 1);
        // Each day's line carries its cells and totals, zeros blank; the summary the column sums.
        TClientDataSet& days = *form->MemTable();
        for (days.First(); !days.Eof(); days.Next()) {
            const QString date = days.FieldByName(S("Date"))->AsString();
            EXPECT_EQ(PrintedAfter(text, date), NonZero(RowNumbers(days))) << date.toStdString() << "\n" << text.toStdString();
        }
        EXPECT_EQ(PrintedAfter(text, S("Total")), NonZero(sums)) << text.toStdString();
        for (const QString& type : form->RoomTypeCodes())
            EXPECT_TRUE(text.contains(type)) << type.toStdString();
        EXPECT_TRUE(text.contains(S("Departure on period: %1 to %2").arg(DateToStr(Day(w.From)), DateToStr(Day(w.To)))));
        EXPECT_EQ(GetEmailInfo()->Subject, S("Departure on period: %1 to %2").arg(DateToStr(Day(w.From)), DateToStr(Day(w.To))));
        EXPECT_TRUE(text.contains(S("Page 1 of 1")));

        // The spreadsheet: the report's column spacing, the same day rows and totals.
        ASSERT_NE(form->PrepareNew(), nullptr);
        EXPECT_EQ(TReportBuilderComponent::ExcelColSpacing(), TForm::ExcelColSpacing);
        const QStringList cells = SpreadsheetCells(*form);
        for (days.First(); !days.Eof(); days.Next()) {
            const QString date = days.FieldByName(S("Date"))->AsString();
            EXPECT_EQ(CellsAfter(cells, date), NonZero(RowNumbers(days))) << date.toStdString();
        }
    }
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("departure_room_types_preview"));
}

TEST_F(DepartureByRoomTypeReportTest, EdgeCasesOfTheSums)
{
    // A hotel of 17 room types: the two added last take rooms that depart in the period.
    const int hotel = QueryInt(S("SELECT MIN(HotelNumber) FROM RoomTypes"));
    const int types = QueryInt(S("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = %1").arg(hotel));
    ASSERT_LT(types, 16);
    const int firstNew = QueryInt(S("SELECT MAX(RoomTypeNumber) FROM RoomTypes")) + 1;
    const int sort = QueryInt(S("SELECT MAX(COALESCE(SortNumber, 0)) FROM RoomTypes")) + 1;
    for (int i = 0; i < 17 - types; ++i)
        Insert(S("RoomTypes"), {{S("RoomTypeNumber"), firstNew + i}, {S("HotelNumber"), hotel}, {S("Type"), S("T%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                                {S("Text"), S("Extra type %1").arg(i + 1)}, {S("SortNumber"), sort + i}, {S("MaxPax"), 2},
                                {S("DefaultPax"), 2}});
    const TDbResultSet departing = Query(S("SELECT DISTINCT rl.RoomNumber FROM ReservationRoomLine rl "
                                           "WHERE rl.RoomNumber IS NOT NULL AND rl.DepartureDate BETWEEN :F AND :T ORDER BY 1"),
                                         {{S("F"), Day8(Day(-10))}, {S("T"), Day8(Day(-4))}});
    ASSERT_GE(departing.Rows.size(), 3);
    Execute(S("UPDATE Rooms SET RoomTypeNumber = %1 WHERE RoomNumber = %2").arg(firstNew + 17 - types - 2).arg(departing.Rows[0].at(0).AsInteger()));
    Execute(S("UPDATE Rooms SET RoomTypeNumber = %1 WHERE RoomNumber = %2").arg(firstNew + 17 - types - 1).arg(departing.Rows[1].at(0).AsInteger()));

    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, -10, -4);
    const QStringList codes = form->RoomTypeCodes();
    ASSERT_EQ(codes.size(), 17);
    const TCells expected = Plain(*form);
    const QString text = PdfText(*form, "seventeen_types");
    const QList<int> sums = ExpectDays(*form, expected, 7);
    // The 16th and 17th depart, yet no column and no total counts them.
    int left = 0, all = 0;
    for (const auto& [key, cell] : expected) {
        all += cell.Rooms;
        if (key.second == codes[15] || key.second == codes[16])
            left += cell.Rooms;
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(sums[2 * Columns], all - left);
    EXPECT_TRUE(text.contains(codes[14]));
    EXPECT_FALSE(text.contains(codes[15]));
    EXPECT_FALSE(text.contains(codes[16]));
    // Some cell adds up several list rows of one day and type.
    std::map<std::pair<QString, QString>, int> rowsPerCell;
    TMemQueryTable& list = *form->QueryReservations();
    for (list.First(); !list.Eof(); list.Next())
        ++rowsPerCell[{list.FieldByName(S("DepartureDate"))->AsString(), list.FieldByName(S("RoomType"))->AsString()}];
    EXPECT_TRUE(std::any_of(rowsPerCell.begin(), rowsPerCell.end(), [&codes](const auto& c) {
        return c.second > 1 && codes.indexOf(c.first.second) < Columns;
    }));

    // An end before the start: the message and no report.
    form->SetToDate(Day(-12));
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No Reservations departuring with selected criteria.")});
}

TEST_F(DepartureByRoomTypeReportTest, MinimumRoomsCustomerNumbersAndTheOwnerToggle)
{
    // The demo's owner rooms given back: without owner rooms the toggle is hidden, line 3
    // empty, the owner criterion left alone.
    Execute(S("UPDATE Rooms SET CustomerNumber = NULL, OwnerSettlementType = NULL, OwnerSettlementPercent = NULL"));
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE COALESCE(CustomerNumber, 0) > 0")), 0);
    EXPECT_TRUE(form->CheckBoxOwnerReservation1->isHidden());
    EXPECT_TRUE(form->ThirdCriteriaLine().isEmpty());
    TMemQueryTable& list = *form->QueryReservations();
    list.RoomCriteria.ReportOwnerReservation = TReportOwnerReservation::rorExcluded;
    const struct {
        int MinRooms;
        bool GroupList;
    } minimums[] = {{3, true}, {0, false}};
    for (const auto& m : minimums) {
        SCOPED_TRACE(m.MinRooms);
        form->spedMinNrRooms->setValue(m.MinRooms);
        form->SetListCriteria();
        EXPECT_EQ(list.RoomCriteria.GroupList, m.GroupList);
        EXPECT_EQ(list.RoomCriteria.MinRooms, m.MinRooms);
        EXPECT_EQ(list.RoomCriteria.MinNrOfRooms, m.MinRooms);
        EXPECT_TRUE(list.RoomCriteria.Optimized);
        EXPECT_TRUE(list.RoomCriteria.GetTheRoomTypes);
        EXPECT_EQ(list.Criteria.QueryType, TQueryType::qtDepartureDate);
    }
    EXPECT_EQ(list.RoomCriteria.ReportOwnerReservation, TReportOwnerReservation::rorExcluded);
    // The customer numbers: the comma the caption asks for, only whole numbers passed on.
    form->CustomerNumbers->setText(S("12,x,-3, 7"));
    form->SetListCriteria();
    EXPECT_EQ(list.Criteria.CustomerNumbers, S("12,-3,7"));
    QString typed = S("12,7");
    int at = 0;
    EXPECT_EQ(form->CustomerNumbers->validator()->validate(typed, at), QValidator::Acceptable);

    // An owner room: the toggle shown, its caption on line 3 and its state passed on.
    const int customer = QueryInt(S("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerNumber > 0"));
    Execute(S("UPDATE Rooms SET CustomerNumber = %1 WHERE RoomNumber = (SELECT MIN(RoomNumber) FROM Rooms)").arg(customer));
    form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
    form->SetOwnerReservationState(TReportOwnerReservation::rorOnly);
    form->SetListCriteria();
    EXPECT_EQ(form->QueryReservations()->RoomCriteria.ReportOwnerReservation, TReportOwnerReservation::rorOnly);
    EXPECT_EQ(form->ThirdCriteriaLine(), form->CheckBoxOwnerReservation1->text());
    EXPECT_FALSE(form->ThirdCriteriaLine().isEmpty());
}

TEST_F(DepartureByRoomTypeReportTest, ASpreadsheetCarriesTheHeaderOnceAndNoFooter)
{
    SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("0"));
    THotelSetupTX::CacheClear(false);
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, -40, 40);
    const QString title = S("Departure on period: %1 to %2").arg(DateToStr(Day(-40)), DateToStr(Day(40)));
    const QString pdf = PdfText(*form, "departure_room_types_pages");
    const int pages = int(pdf.count(title));
    ASSERT_GT(pages, 1);
    EXPECT_EQ(int(pdf.count(S("Page "))), pages);
    const QString cells = SpreadsheetCells(*form).join(QLatin1Char('\n'));
    EXPECT_EQ(cells.count(title), 1);
    EXPECT_FALSE(cells.contains(S("Page 1 of")));
    // Every day still there.
    EXPECT_TRUE(cells.contains(DateToStr(Day(40))));
}

}   // namespace
