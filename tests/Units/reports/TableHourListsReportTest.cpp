// The arrival and in-house hour grids of the restaurant's tables over the small demo hotel's
// week of table bookings (several hours a day, each booking with its own table status; on
// its first day two lunches and a dinner at one table and, at the other, a breakfast before
// the restaurant's day and a booking after it; a night booking after midnight on its last
// day), opened through their catalogue actions in hall-report mode on the offscreen
// platform. The grid's cells and the hour totals are compared with a plain select of the
// table lines for a past, today's and a future day, read back from the PDF (pdftotext) and
// the spreadsheet (openpyxl or xlrd); folding, hour columns, seatings, titles and status
// modes are tables of cases.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/TableHourLists_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <map>
#include <tuple>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// One booked hour cell: the date it shows on, the table's number, the hour, the booking.
struct TCell {
    QDate Day;
    int Table = 0, Hour = 0, Reference = 0, Pax = 0;
    QString Name;
    auto Key() const { return std::tie(Day, Table, Hour, Reference, Pax); }
    bool operator<(const TCell& AOther) const { return Key() < AOther.Key(); }
    bool operator==(const TCell& AOther) const { return Key() == AOther.Key(); }
};

std::ostream& operator<<(std::ostream& AOut, const TCell& ACell)
{
    return AOut << ACell.Day.toString(Qt::ISODate).toStdString() << " table " << ACell.Table << " hour " << ACell.Hour << " ref "
                << ACell.Reference << " pax " << ACell.Pax;
}

class TableHourListsReportTest : public TReportActionTest {
protected:
    // The windows as the main window opens them: without a stored setting the defaults
    // check the halls, so the restaurant's tables are checked here.
    TArrivalTableNewFrm* Arrival() { return Tables(OpenThroughAction<TArrivalTableNewFrm>("aArrivalTableNew")); }
    TInhouseTableNewFrm1* Inhouse() { return Tables(OpenThroughAction<TInhouseTableNewFrm1>("aInhouseTableNew")); }
    template <typename TForm>
    static TForm* Tables(TForm* AForm)
    {
        if (AForm && !AForm->cxcbHallRessourceType->isHidden())
            for (int i = 0; i < AForm->cxcbHallRessourceType->Count(); ++i)
                AForm->cxcbHallRessourceType->SetChecked(i, i == int(THallTypeResourceType::htrtTable));
        return AForm;
    }
    static QDate Today() { return QDateFromDateTime(THotelSetupTX::SystemDateGet()); }

    static void SetPeriod(TTableHourListForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetToDate(DateTimeFromQDate(ATo));
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
    }

    static QList<int> CheckedIndexes(const TCheckedComboBox& ACombo)
    {
        QList<int> items;
        for (int i = 0; i < ACombo.Count(); ++i)
            if (ACombo.IsChecked(i))
                items << i;
        return items;
    }

    // The table lines of hotel 1 a plain select finds arriving in the period: booked as
    // tables, of a checked resource type, their table status checked, their working day
    // (it starts at hsArr24HoursStarts) in the period and their start hour from AStart to
    // AEnd; the guest's last name with each.
    QList<TCell> Arriving(const TTableHourListForm& AForm) const
    {
        const QString start = FormatDateTime(S("hh:nn"), THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
        const QDate from = QDateFromDateTime(AForm.FromDate()), to = QDateFromDateTime(AForm.ToDate());
        const QList<int> statuses = CheckedStatuses(AForm), types = CheckedIndexes(*AForm.cxcbHallRessourceType);
        const TDbResultSet rs = Query(S("SELECT l.ArrivalDate, l.ArrivalTime, COALESCE(t.Number, 0), l.ReferenceNumber, "
                                        "COALESCE(l.Adults, 0) + COALESCE(l.Children1, 0) + COALESCE(l.Children2, 0), "
                                        "l.TableStatus, bt.ResourceType, COALESCE(a.LastName, '') "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes bt ON bt.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "LEFT JOIN ConferenceRooms t ON t.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                        "LEFT JOIN ReservationAddressXTab ax ON ax.REFERENCENUMBER = l.ReferenceNumber "
                                        "  AND ax.GUESTNUMBER = COALESCE(l.GuestNo, 0) AND ax.AddressTypeNumber = 1 "
                                        "LEFT JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER "
                                        "WHERE l.TableBooking = 1 AND m.HOTELNUMBER = 1"));
        QList<TCell> cells;
        for (const auto& row : rs.Rows) {
            const QDate date = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
            const QString time = row.at(1).AsString().left(5).rightJustified(5, QLatin1Char('0'));
            const QDate working = time < start ? date.addDays(-1) : date;
            const int hour = time.left(2).toInt();
            if (working < from || working > to || hour < AForm.spedDayStart->value() || hour > AForm.spedDayEnd->value()
                || !statuses.contains(int(row.at(5).AsInteger())) || !types.contains(int(row.at(6).AsInteger())))
                continue;
            cells << TCell{working, int(row.at(2).AsInteger()), hour, int(row.at(3).AsInteger()), int(row.at(4).AsInteger()),
                           row.at(7).AsString().trimmed()};
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    // The filled hour cells of the window's grid.
    static QList<TCell> GridCells(TTableHourListForm& AForm)
    {
        QList<TCell> cells;
        TClientDataSet& grid = *AForm.clTables();
        for (grid.First(); !grid.Eof(); grid.Next())
            for (int hour = 0; hour < TTableHourListForm::HoursPerDay; ++hour) {
                const QString n = QString::number(hour);
                const int reference = grid.FieldByName(S("ReferenceNumber") + n)->AsInteger();
                if (reference != 0)
                    cells << TCell{QDateFromDateTime(grid.FieldByName(S("Date"))->AsDateTime()),
                                   grid.FieldByName(S("ConferenceRoomNumber"))->AsInteger(), hour, reference,
                                   grid.FieldByName(S("Pax") + n)->AsInteger(), grid.FieldByName(S("Name") + n)->AsString()};
            }
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    // The grid's lines of one table on one day, each as its filled hours.
    static QList<QList<int>> LinesOf(TTableHourListForm& AForm, const QDate& ADay, int ATable)
    {
        QList<QList<int>> lines;
        TClientDataSet& grid = *AForm.clTables();
        for (grid.First(); !grid.Eof(); grid.Next()) {
            if (QDateFromDateTime(grid.FieldByName(S("Date"))->AsDateTime()) != ADay
                || grid.FieldByName(S("ConferenceRoomNumber"))->AsInteger() != ATable)
                continue;
            QList<int> hours;
            for (int hour = 0; hour < TTableHourListForm::HoursPerDay; ++hour)
                if (grid.FieldByName(S("ReferenceNumber") + QString::number(hour))->AsInteger() != 0)
                    hours << hour;
            lines << hours;
        }
        return lines;
    }

    // The day and table of the demo's first table-week day with its two lunches at one
    // table (12:00 and 12:15) and a dinner (19:00); the other table's bookings of the day
    // before (08:30) and after (23:00) the restaurant's hours.
    struct TFoldDay {
        QDate Day;
        int Table = 0;
        QList<int> OutsideHours;   // references
    };
    TFoldDay FoldDay() const
    {
        TFoldDay d;
        const TDbResultSet late = Query(S("SELECT l.ArrivalDate, t.Number FROM ReservationConferenceLine l "
                                          "JOIN ConferenceRooms t ON t.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                          "WHERE l.TableBooking = 1 AND l.ArrivalTime = '12:15'"));
        if (late.RowCount() != 1)
            return d;
        d.Day = QDate::fromString(late.Value(0, 0).AsString().left(8), S("yyyyMMdd"));
        d.Table = int(late.Value(0, 1).AsInteger());
        for (const auto& row : Query(S("SELECT ReferenceNumber FROM ReservationConferenceLine WHERE TableBooking = 1 "
                                       "AND ArrivalDate = :D AND ArrivalTime IN ('08:30', '23:00')"),
                                     {{S("D"), late.Value(0, 0)}})
                                   .Rows)
            d.OutsideHours << int(row.at(0).AsInteger());
        return d;
    }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TTableHourListForm& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    // The numbers after each "Total Pax:" of a text, one list a line.
    static QList<QList<int>> TotalLines(const QString& AText)
    {
        QList<QList<int>> totals;
        for (const QString& line : AText.split(QLatin1Char('\n'))) {
            const int at = line.indexOf(S("Total Pax:"));
            if (at < 0)
                continue;
            QList<int> numbers;
            for (const QString& word : line.mid(at + 10).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                numbers << word.toInt();
            totals << numbers;
        }
        return totals;
    }
};

TEST_F(TableHourListsReportTest, ArrivalCellsAndHourTotalsOfAPastTodayAndFutureDayAreThePlainSelects)
{
    TArrivalTableNewFrm* form = Arrival();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("arrival_table_hours_window"));
    EXPECT_EQ(form->windowTitle(), S("Arrivals - Tables"));
    EXPECT_TRUE(form->HallReport());
    ASSERT_EQ(form->spedDayStart->value(), 9);
    ASSERT_EQ(form->spedDayEnd->value(), 22);
    const TFoldDay week = FoldDay();
    ASSERT_TRUE(week.Day.isValid());
    for (const QDate& day : {Today().addDays(-7), Today(), week.Day}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        SetPeriod(*form, day, day);
        const QList<TCell> expected = Arriving(*form);
        if (day == week.Day)
            ASSERT_GE(expected.size(), 4);
        if (expected.isEmpty()) {
            QStringList messages;
            AnswerMessage(messages);
            EXPECT_EQ(form->PrepareNew(), nullptr);
            EXPECT_EQ(messages, QStringList{S("No reservations meet the selected criteria.")});
            continue;
        }
        const QString text = PdfText(*form, "arrival_table_hours");
        const QList<TCell> cells = GridCells(*form);
        EXPECT_EQ(cells, expected);
        for (int i = 0; i < std::min(cells.size(), expected.size()); ++i)
            EXPECT_TRUE(cells[i].Name.contains(expected[i].Name)) << cells[i].Name.toStdString() << " / " << expected[i].Name.toStdString();
        // Fourteen hour captions "09" to "22" in one row; every cell's "reference - pax".
        EXPECT_TRUE(text.contains(QRegularExpression(S("\\b09\\s+10\\s+11\\s+12\\s+13\\s+14\\s+15\\s+16\\s+17\\s+18\\s+19\\s+20\\s+21\\s+22\\b"))))
            << text.toStdString();
        EXPECT_EQ(form->ReportObj().size(), size_t(14 * 4));
        for (const TCell& cell : expected)
            EXPECT_TRUE(text.contains(S("%1 - %2").arg(cell.Reference).arg(cell.Pax))) << cell << "\n" << text.toStdString();
        // The persons per hour, printed in hour order where there are any.
        std::map<int, int> perHour;
        for (const TCell& cell : expected)
            perHour[cell.Hour] += cell.Pax;
        QList<int> sums;
        for (const auto& [hour, pax] : perHour)
            sums << pax;
        EXPECT_EQ(TotalLines(text), QList<QList<int>>{sums}) << text.toStdString();
        EXPECT_TRUE(text.contains(S("Tables arrival on: ") + DateToStr(DateTimeFromQDate(day))));
        EXPECT_EQ(GetEmailInfo()->Subject, S("Tables arr on : ") + DateToStr(DateTimeFromQDate(day)));
        if (day != week.Day)
            continue;
        form->Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), S("arrival_table_hours_preview"));
        const QString sheet = SpreadsheetCells(*form);
        for (const TCell& cell : expected) {
            EXPECT_TRUE(sheet.contains(S("%1 - %2").arg(cell.Reference).arg(cell.Pax))) << cell;
            EXPECT_TRUE(sheet.contains(cell.Name)) << cell.Name.toStdString();
        }
        EXPECT_TRUE(sheet.contains(S("Total Pax:")));
        for (const auto& [hour, pax] : perHour)
            EXPECT_TRUE(sheet.contains(QRegularExpression(S("(^|\\n)%1(\\.0)?(\\n|$)").arg(pax)))) << hour;
    }
}

TEST_F(TableHourListsReportTest, ArrivalsFoldIntoAFreeHourAndInHouseMakesALinePerBooking)
{
    const TFoldDay d = FoldDay();
    ASSERT_TRUE(d.Day.isValid());
    ASSERT_EQ(d.OutsideHours.size(), 2);
    const struct {
        const char* Name;
        bool Inhouse;
        QList<QList<int>> Lines;   // the hours of the table's lines
    } cases[] = {
        {"arrivals: 12:00 and 19:00 share a line, 12:15 opens a second", false, {{12, 19}, {12}}},
        {"in house: a line per booking", true, {{12}, {19}, {12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTableHourListForm* form = c.Inhouse ? static_cast<TTableHourListForm*>(Inhouse()) : Arrival();
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, d.Day, d.Day);
        form->bbtnSelectAllStatusClick(true);
        const QString text = PdfText(*form, c.Inhouse ? "inhouse_table_fold" : "arrival_table_fold");
        QList<QList<int>> lines = LinesOf(*form, d.Day, d.Table);
        if (c.Inhouse)
            std::sort(lines.begin(), lines.end());
        QList<QList<int>> expected = c.Lines;
        if (c.Inhouse)
            std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lines, expected);
        // The bookings at 08:30 and 23:00 fall outside the restaurant's hours 9 to 22.
        for (const TCell& cell : GridCells(*form))
            EXPECT_FALSE(d.OutsideHours.contains(cell.Reference)) << cell;
        for (const int reference : d.OutsideHours)
            EXPECT_FALSE(text.contains(QString::number(reference))) << reference;
        EXPECT_EQ(TotalLines(text).isEmpty(), c.Inhouse);
        if (c.Inhouse) {
            EXPECT_EQ(form->ReportObj().size(), size_t(14 * 3));
            form->Preview();
            QTest::qWait(50);
            SaveScreenshot(MainPicture(), S("inhouse_table_hours_preview"));
        }
    }
}

TEST_F(TableHourListsReportTest, DayStartAndEndShapeTheHourColumns)
{
    TArrivalTableNewFrm* form = Arrival();
    ASSERT_NE(form, nullptr);
    // The whole table week and the days around it.
    const TFoldDay d = FoldDay();
    ASSERT_TRUE(d.Day.isValid());
    SetPeriod(*form, d.Day.addDays(-1), d.Day.addDays(8));
    form->bbtnSelectAllStatusClick(true);
    const TppLabel* hour = dynamic_cast<const TppLabel*>(form->Report()->Header().FindComponent(S("pplblHour")));
    ASSERT_NE(hour, nullptr);
    const struct {
        const char* Name;
        int Start, End;
        QStringList Captions;   // empty: no report
        int Sized;              // the columns the width is computed for
    } cases[] = {
        {"the restaurant's day", 9, 22, {S("09"), S("10"), S("11"), S("12"), S("13"), S("14"), S("15"), S("16"), S("17"), S("18"), S("19"),
                                        S("20"), S("21"), S("22")}, 14},
        {"both 0: one column sized for the whole day", 0, 0, {S("00")}, 24},
        {"a short evening", 18, 20, {S("18"), S("19"), S("20")}, 3},
        {"day end below day start", 20, 10, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->spedDayStart->setValue(c.Start);
        form->spedDayEnd->setValue(c.End);
        if (c.Captions.isEmpty()) {
            QStringList messages;
            AnswerMessage(messages);
            EXPECT_EQ(form->PrepareNew(), nullptr);
            EXPECT_EQ(messages, QStringList{S("No reservations meet the selected criteria.")});
            EXPECT_EQ(form->clTables()->RecordCount(), 0);
            continue;
        }
        ASSERT_FALSE(Arriving(*form).isEmpty());
        ASSERT_NE(form->PrepareNew(), nullptr);
        EXPECT_EQ(GridCells(*form), Arriving(*form));
        EXPECT_EQ(form->NumberOfHoursPerDay(), c.Sized);
        const double width = (hour->Width() - c.Sized * 1.0) / c.Sized;
        QStringList captions;
        for (int i = 0; i < c.Captions.size(); ++i) {
            const int h = c.Start + i;
            const auto* caption =
                dynamic_cast<const TppLabel*>(form->Report()->Header().FindComponent(S("pplblHourNumber%1").arg(h)));
            ASSERT_NE(caption, nullptr) << h;
            captions << caption->Caption();
            EXPECT_NEAR(caption->Width(), width, 1e-6);
            EXPECT_NEAR(caption->Left(), 28.575 + i * (width + 1), 1e-6);
        }
        EXPECT_EQ(captions, c.Captions);
        // Nothing of an earlier run's columns is left.
        EXPECT_EQ(form->Report()->Header().FindComponent(S("pplblHourNumber%1").arg(c.Start + c.Captions.size())), nullptr);
    }
}

TEST_F(TableHourListsReportTest, ResourceTypesDriveTheSeatingPanelAndResetChecksTheHalls)
{
    enum { Hall = 1, Table = 2, Bowling = 3, TableSchedule = 8 };
    // Opened without a stored setting: the defaults, the halls without seatings.
    TArrivalTableNewFrm* form = OpenThroughAction<TArrivalTableNewFrm>("aArrivalTableNew");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(CheckedIndexes(*form->cxcbHallRessourceType), QList<int>{Hall});
    EXPECT_TRUE(form->pnlSeating->isHidden());
    ASSERT_EQ(form->cxcbHallRessourceType->Count(), 27);
    ASSERT_GT(form->cxccbSeating->Count(), 1);
    const struct {
        const char* Name;
        QList<int> Types;
        bool Seatings;
    } cases[] = {
        {"tables", {Table}, true},
        {"table schedules", {TableSchedule}, true},
        {"halls and bowling", {Hall, Bowling}, false},
        {"halls and tables", {Hall, Table}, true},
        {"none", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int i = 0; i < form->cxcbHallRessourceType->Count(); ++i)
            form->cxcbHallRessourceType->SetChecked(i, c.Types.contains(i));
        EXPECT_EQ(!form->pnlSeating->isHidden(), c.Seatings);
    }
    // Hidden seatings are not passed; shown, the checked ones are.
    form->cxcbHallRessourceType->SetChecked(Table, true);
    form->cxcbHallRessourceType->SetChecked(Hall, false);
    form->btnSeatingAll->click();
    EXPECT_EQ(form->cxccbSeating->CheckedCount(), form->cxccbSeating->Count());
    form->cxccbSeating->SetChecked(0, false);
    QStringList messages;
    AnswerMessage(messages);
    form->PrepareNew();
    EXPECT_EQ(form->MemQueryTable1()->HallCriteria.SeatingCSV, form->CheckedSeatingCSV());
    EXPECT_FALSE(form->CheckedSeatingCSV().isEmpty());
    EXPECT_TRUE(form->SeatingText().startsWith(S("Seating: ")));
    form->btnSeatingNone->click();
    EXPECT_EQ(form->cxccbSeating->CheckedCount(), 0);
    form->cxcbHallRessourceType->SetChecked(Table, false);
    AnswerMessage(messages);
    form->PrepareNew();
    EXPECT_TRUE(form->MemQueryTable1()->HallCriteria.SeatingCSV.isEmpty());
    EXPECT_TRUE(form->SeatingText().isEmpty());

    // Reset: only the halls, no seatings shown.
    form->cxcbHallRessourceType->SetChecked(Table, true);
    form->ProductNames->setText(S("Frokost"));
    form->CustomerNumbers->setText(S("10,15"));
    form->RestoreSettings();
    EXPECT_EQ(CheckedIndexes(*form->cxcbHallRessourceType), QList<int>{Hall});
    EXPECT_TRUE(form->pnlSeating->isHidden());
    EXPECT_EQ(form->cxccbSeating->CheckedCount(), 0);
    EXPECT_TRUE(form->ProductNames->text().isEmpty());
    EXPECT_TRUE(form->CustomerNumbers->text().isEmpty());
}

TEST_F(TableHourListsReportTest, StoredResourceTypesAndSeatingsComeBackUnderEachWindowsKeys)
{
    for (const bool inhouse : {false, true}) {
        SCOPED_TRACE(inhouse ? "in house" : "arrivals");
        TTableHourListForm* form = inhouse ? static_cast<TTableHourListForm*>(Inhouse()) : Arrival();
        ASSERT_NE(form, nullptr);
        const QString key = form->ReportName(), typesKey = inhouse ? S("HallRessourceType") : S("HallRessourceType1");
        EXPECT_EQ(key, inhouse ? S("ReportsInhouseTableNew1") : S("ReportsArrivalTableNew"));
        RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("2,8"));
        form->cxccbSeating->SetUnCheckedAll();
        form->cxccbSeating->SetChecked(1, true);
        const QString seatings = form->CheckedSeatingCSV();
        TPropSaveFile file;
        form->PropSaveMain1SaveProperties(file, key);
        EXPECT_EQ(file.ReadString(key, typesKey, QString()), S("2,8"));
        EXPECT_EQ(file.ReadString(key, S("Seating"), QString()), seatings);
        // Read back: exactly the stored ones, and with "Table" among them the seatings.
        RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("1"));
        form->cxccbSeating->SetCheckedAll();
        form->pnlSeating->hide();
        form->PropSaveMain1ReadProperties(file, key);
        EXPECT_EQ(CheckedIndexes(*form->cxcbHallRessourceType), (QList<int>{2, 8}));
        EXPECT_FALSE(form->pnlSeating->isHidden());
        EXPECT_EQ(form->CheckedSeatingCSV(), seatings);
        // Halls alone hide them; a seating entry that is no number is skipped.
        file.WriteString(key, typesKey, S("1"));
        file.WriteString(key, S("Seating"), S("x,") + seatings);
        form->PropSaveMain1ReadProperties(file, key);
        EXPECT_TRUE(form->pnlSeating->isHidden());
        EXPECT_EQ(form->CheckedSeatingCSV(), seatings);
    }
}

TEST_F(TableHourListsReportTest, TitlesAndSubjectsOfADayAPeriodAndAPagePerDate)
{
    const TFoldDay d = FoldDay();
    ASSERT_TRUE(d.Day.isValid());
    const QString first = DateToStr(DateTimeFromQDate(d.Day)), last = DateToStr(DateTimeFromQDate(d.Day.addDays(2)));
    const struct {
        const char* Name;
        bool Inhouse;
        int Days;
        bool PagePerDay;
        QString Title, Subject;
    } cases[] = {
        {"arrivals, one day", false, 1, false, S("Tables arrival on: ") + first, S("Tables arr on : ") + first},
        {"arrivals, a period", false, 3, false, S("Tables arrival on period: %1 to %2").arg(first, last),
         S("Tables arr on : %1 to %2").arg(first, last)},
        {"arrivals, a page per date", false, 3, true, S("Arrivals on ") + first, S("Arrivals report")},
        {"in house, one day", true, 1, false, S("Tables inhouse on: ") + first, S("Tables inhouse on : ") + first},
        {"in house, a period", true, 3, false, S("Tables inhouse on period: %1 to %2").arg(first, last),
         S("Tables inhouse on : %1 to %2").arg(first, last)},
        {"in house, a page per date", true, 3, true, S("Inhouse on ") + first, S("Inhouse report")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTableHourListForm* form = c.Inhouse ? static_cast<TTableHourListForm*>(Inhouse()) : Arrival();
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, d.Day, d.Day.addDays(c.Days - 1));
        form->bbtnSelectAllStatusClick(true);
        form->sbPagePerDay->setChecked(c.PagePerDay);
        const QString text = PdfText(*form, "table_hour_titles");
        EXPECT_TRUE(text.contains(c.Title)) << text.toStdString();
        EXPECT_EQ(GetEmailInfo()->Subject, c.Subject);
        if (c.PagePerDay) {
            // Each date's page is titled with its own date.
            for (int i = 1; i < c.Days; ++i)
                EXPECT_TRUE(text.contains((c.Inhouse ? S("Inhouse on ") : S("Arrivals on ")) +
                                          DateToStr(DateTimeFromQDate(d.Day.addDays(i)))))
                    << i;
        }
    }
}

TEST_F(TableHourListsReportTest, StatusesFollowTheFromDateInBothWindows)
{
    const QDate today = Today();
    enum { C, P, G, W, T, I, O, X, N };
    const struct {
        const char* Name;
        bool Inhouse;
        QDate From, To;
        QList<int> Statuses;
    } cases[] = {
        {"arrivals, later", false, today.addDays(3), today.addDays(5), {C, P, G, W, T}},
        {"arrivals, today", false, today, today, {C, P, G, W, T}},
        {"arrivals, earlier to later", false, today.addDays(-3), today.addDays(2), {C, P, G, W, T, I, O, X, N}},
        {"arrivals, earlier", false, today.addDays(-3), today.addDays(-1), {I, O, X, N}},
        {"in house, later", true, today.addDays(3), today.addDays(5), {C, P, G, W, T, I}},
        {"in house, today", true, today, today, {I}},
        {"in house, earlier", true, today.addDays(-3), today.addDays(2), {I, O}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTableHourListForm* form = c.Inhouse ? static_cast<TTableHourListForm*>(Inhouse()) : Arrival();
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, c.From, c.To);
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
    }
    // A click on "WaitingList" keeps the toggles while the mode stays.
    TArrivalTableNewFrm* form = Arrival();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, today.addDays(3), today.addDays(5));
    form->cbWaitingList->click();
    ASSERT_FALSE(form->cbWaitingList->isChecked());
    form->SetFromDate(DateTimeFromQDate(today.addDays(4)));
    EXPECT_FALSE(form->cbWaitingList->isChecked());
    form->SetFromDate(DateTimeFromQDate(today));
    form->SetFromDate(DateTimeFromQDate(today.addDays(4)));
    EXPECT_TRUE(form->cbWaitingList->isChecked());
}

}   // namespace
