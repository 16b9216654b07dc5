// The hall occupancy report as the user gets it: each counting mode previewed and filed as
// PDF, the texts read back with pdftotext against plain counts of the hall lines (a past and
// a coming month, the day rows, the grand total, the day's occupancy), the averages of whole
// hours, the reservations mode without hours or percentages, totals only, month groups and
// the hourly period table, the hall columns' places with 22 halls, and the semicolon text
// file read back with Python's csv module.
#include "tests/Units/reports/OccupancyHallTestSupport.h"

#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/widgets/CheckListBox.h"

#include <QDir>
#include <QFile>

namespace {

const QString OneDecimal = S("###,##0.0");

class OccupancyHallLayoutTest : public OccupancyHallReportTest {
protected:
    // The report filed as PDF, the text-file question answered No.
    QString Pdf(TOccupancyHallForm& AForm, const QDate& AFrom, const QDate& ATo, const char* AName)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::No)->click();
        });
        return PdfText(AForm, AName);
    }
    // The PDF's lines that start with the text.
    static QStringList LinesStarting(const QString& AText, const QString& AStart)
    {
        QStringList lines;
        for (const QString& line : AText.split(u'\n'))
            if (line.trimmed().startsWith(AStart))
                lines << line.simplified();
        return lines;
    }
    // The text file written by a run through the replaced dialog into AFile.
    QString RunTextFile(TOccupancyHallForm& AForm, const QDate& AFrom, const QDate& ATo, const QString& AFile, QString* AProposed = nullptr)
    {
        TOccupancyHallForm::SetSaveDialog([AFile, AProposed](QWidget*, const QString&, const QString& AName) {
            if (AProposed)
                *AProposed = AName;
            return AFile;
        });
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
        AForm.SetReportOutputType(TReportOutputType::rotFile);
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(AForm.PrepareNew(), nullptr);
        return AFile;
    }
};

TEST_F(OccupancyHallLayoutTest, AllHoursPrintsEachDaysHallHoursTotalAndOccupancyAndTheGrandTotalOfThePlainCounts)
{
    TOccupancyHallForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->rbAllHours->setChecked(true);
    form->rbSpecified->setChecked(true);
    const QDate month(Today().year(), Today().month(), 1);
    for (const QDate& first : {month.addMonths(-1), month.addMonths(1)}) {
        const QDate last = first.addMonths(1).addDays(-1);
        const TExpected expected = Expected(first, last);
        ASSERT_GT(expected.Lines, 0) << first.toString().toStdString();
        const QString text = Pdf(*form, first, last, "occupancy_hall_hours");
        ASSERT_FALSE(text.isEmpty());
        const int halls = form->NumberOfHalls();
        ASSERT_GT(halls, 0);
        std::map<QDate, int> perDay;
        int grand = 0;
        for (const auto& [key, hours] : expected.Hours) {
            perDay[key.second] += hours;
            grand += hours;
        }
        int rows = 0;
        for (const auto& [day, total] : perDay) {
            if (total == 0)
                continue;
            const QStringList lines = LinesStarting(text, DateToStr(Day(day)));
            ASSERT_EQ(lines.size(), 1) << day.toString().toStdString();
            ++rows;
            // The day's total, and its occupancy of every hall's whole day.
            EXPECT_TRUE(lines.first().endsWith(FormatFloat(OneDecimal, total) + S("h"))) << lines.first().toStdString();
            EXPECT_TRUE(lines.first().contains(FormatFloat(OneDecimal, double(total) / (halls * 24) * 100) + S("%")))
                << lines.first().toStdString();
        }
        EXPECT_GT(rows, 0);
        const QStringList totals = LinesStarting(text, S("Grand Total"));
        ASSERT_EQ(totals.size(), 1);
        EXPECT_TRUE(totals.first().endsWith(FormatFloat(OneDecimal, grand) + S("h"))) << totals.first().toStdString();
        EXPECT_TRUE(text.contains(S("Halls statistic in hours")));
        EXPECT_TRUE(text.contains(S("All hour: 9:15 to 10:30 counted as two hours")));
        EXPECT_TRUE(text.contains(S("Page 1 of")));
        // The spreadsheet holds the same grand total.
        Opened.clear();
        form->Excel();
        ASSERT_EQ(Opened.size(), 1);
        const QString cells = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
        EXPECT_TRUE(cells.contains(FormatFloat(OneDecimal, grand) + S("h"))) << Opened.first().toStdString();
    }
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("occupancy_hall_all_hours"));
}

TEST_F(OccupancyHallLayoutTest, TheModesDecideHoursPercentagesGroupsAndThePeriodTable)
{
    AddCaseHalls(2);
    // 10.5 and 9 real hours: 19.5 hours over ten days average 1.9 (whole hours), not 2.0.
    const QDate from(2025, 5, 12);
    AddCaseLine({.Hall = 0, .From = from, .To = from, .Start = S("09:00"), .End = S("19:30")});
    AddCaseLine({.Hall = 1, .From = from.addDays(1), .To = from.addDays(1), .Start = S("09:00"), .End = S("18:00")});
    const QDate to = from.addDays(9);
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    form->cbShowPeriodPart->setChecked(true);
    form->rbSpecified->setChecked(true);

    form->rbRealHour->setChecked(true);
    QString text = Pdf(*form, from, to, "occupancy_hall_real");
    QStringList average = LinesStarting(text, S("Average hour total for:"));
    ASSERT_EQ(average.size(), 1);
    EXPECT_TRUE(average.first().contains(S("10 days"))) << average.first().toStdString();
    EXPECT_TRUE(average.first().endsWith(S("1.9h"))) << average.first().toStdString();
    EXPECT_TRUE(text.contains(S("Real hour: 9:15 to 10:30 counted as 1 hour and 15 minutes")));
    EXPECT_TRUE(text.contains(S("Average total in % (whole day)")));
    EXPECT_TRUE(text.contains(S("%")));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("occupancy_hall_real_hour"));

    // Reservations: no hours, no percentages, no occupancy column.
    form->rbNumberOfReservations->setChecked(true);
    text = Pdf(*form, from, to, "occupancy_hall_reservations");
    EXPECT_TRUE(text.contains(S("Halls statistic")));
    EXPECT_FALSE(text.contains(S("Halls statistic in hours")));
    EXPECT_FALSE(text.contains(S("Occ %")));
    EXPECT_FALSE(text.contains(S("%"))) << text.toStdString();
    EXPECT_TRUE(LinesStarting(text, S("Grand Total")).value(0).endsWith(S(" 2"))) << text.toStdString();
    EXPECT_FALSE(LinesStarting(text, S("Grand Total")).value(0).endsWith(S("h")));
    average = LinesStarting(text, S("Average res. total for:"));
    ASSERT_EQ(average.size(), 1);
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("occupancy_hall_reservations"));

    // Totals only: no day rows, but the totals, averages and the period table.
    form->rbAllHours->setChecked(true);
    form->rbShowOnlyTotals->setChecked(true);
    text = Pdf(*form, from, to, "occupancy_hall_totals");
    EXPECT_TRUE(LinesStarting(text, DateToStr(Day(from))).isEmpty());
    EXPECT_EQ(LinesStarting(text, S("Grand Total")).size(), 1);
    EXPECT_EQ(LinesStarting(text, S("Average hour total for:")).size(), 1);
    EXPECT_TRUE(text.contains(S("Percentage calculated as:")));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("occupancy_hall_all_hours_totals"));
    form->rbShowOnlyTotals->setChecked(false);

    // Month groups: the caption with the month's long name and the period totals.
    form->rbTotalMonth->setChecked(true);
    text = Pdf(*form, from, to, "occupancy_hall_month");
    EXPECT_TRUE(text.contains(S("Month: ") + QLocale().standaloneMonthName(5, QLocale::LongFormat))) << text.toStdString();
    EXPECT_EQ(LinesStarting(text, S("Period Total")).size(), 1);

    // Per hour: 24 period rows captioned with the hours, no whole-day averages.
    form->rbSpecified->setChecked(true);
    form->cbOccupancyPerHour->setChecked(true);
    text = Pdf(*form, from, to, "occupancy_hall_per_hour");
    EXPECT_FALSE(text.contains(S("(whole day)")));
    int hours = 0;
    for (int h = 0; h < 24; ++h)
        hours += LinesStarting(text, FormatDateTime(FormatSettings().ShortTimeFormat, TDateTime(h / 24.0))).isEmpty() ? 0 : 1;
    EXPECT_EQ(hours, 24);
}

TEST_F(OccupancyHallLayoutTest, With22HallsTheLastHallColumnEndsLeftOfTheOccupancyColumn)
{
    AddCaseHalls(TOccupancyHallForm::HallColumnsWithoutDayPercent);
    const QDate day(2025, 5, 14);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("09:00"), .End = S("11:00")});
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    form->cbShowOccPercent->setChecked(false);
    form->rbAllHours->setChecked(true);
    ASSERT_TRUE(Run(*form, day, day));
    TppReport* report = form->OccupancyReport();
    ASSERT_NE(report, nullptr);
    const QString last = QString::number(FirstCaseHall + TOccupancyHallForm::HallColumnsWithoutDayPercent - 1);
    TppComponent* caption = report->Title().FindComponent(S("ppLabelHallNumber") + last);
    TppComponent* hours = report->Detail().FindComponent(S("ppDBTextNoOfHours") + last);
    TppComponent* occ = report->Title().FindComponent(S("pplblOccPercentDay"));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(hours, nullptr);
    ASSERT_NE(occ, nullptr);
    EXPECT_NEAR(hours->Left(), 245.4, 1e-9);
    EXPECT_NEAR(hours->Left() + hours->Width(), 253.4, 1e-9);
    EXPECT_LT(hours->Left() + hours->Width(), occ->Left());
    EXPECT_NEAR(caption->Left(), 245.4, 1e-9);
    EXPECT_NEAR(occ->Left(), 256.117, 1e-9);
    // The shown number of the hall heads its column.
    EXPECT_EQ(static_cast<TppLabel*>(caption)->Caption(), QString::number(FirstCaseShown + TOccupancyHallForm::HallColumnsWithoutDayPercent - 1));
    // Each run makes its columns anew.
    ASSERT_TRUE(Run(*form, day, day));
    EXPECT_NE(form->OccupancyReport()->Title().FindComponent(S("ppLabelHallNumber") + last), nullptr);
}

TEST_F(OccupancyHallLayoutTest, TheTextFileHasTheHallNumbersTheDayAndPeriodLinesAndQuotesASeparatorInAName)
{
    AddCaseHalls(2);
    const TDbResultSet pos = Query(S("SELECT TOP 1 Number FROM PointOfSales ORDER BY SortNumber"));
    ASSERT_EQ(pos.Rows.size(), 1);
    const int pointOfSale = int(pos.Value(0, 0).AsInteger());
    Execute(S("UPDATE PointOfSales SET Text = :N WHERE Number = :P"), {{S("N"), S("Bar; Café")}, {S("P"), pointOfSale}});
    const QDate day(2025, 5, 14);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("09:00"), .End = S("11:00"), .PointOfSale = pointOfSale});
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    form->rbAllHours->setChecked(true);
    form->cbIncludeEmptyDays->setChecked(true);
    Execute(S("UPDATE Customer SET LastName = :N WHERE CustomerNumber = (SELECT MIN(FK_HotelCustomerNumber) FROM PersonelHotelXTab)"),
            {{S("N"), S("Hotel A/S")}});

    const QString file = Folder.filePath(S("occupancy.csv"));
    QString proposed;
    Opened.clear();
    RunTextFile(*form, day, day.addDays(1), file, &proposed);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(Opened, QStringList{file});
    EXPECT_FALSE(proposed.contains(u'/')) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(S(".csv")));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.contains("\r\n"));

    // Read back by Python's csv module: rows of fields, one a line, "|"-joined.
    const QString rows = externalreaders::RunReader(
        S("/usr/bin/python3"),
        {S("-c"), S("import csv,sys\n"
                    "for r in csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter=';'):\n"
                    "    print('|'.join(r))\n"),
         file});
    const QStringList lines = rows.split(u'\n');
    ASSERT_GT(lines.size(), 5);
    const QStringList header = lines.first().split(u'|');
    EXPECT_TRUE(header.contains(QString::number(FirstCaseShown)));
    EXPECT_TRUE(header.contains(QString::number(FirstCaseShown + 1)));
    EXPECT_TRUE(header.contains(S("DateStamp")));
    EXPECT_TRUE(header.contains(S("PointOfSaleName")));
    for (const QString& item : header)
        EXPECT_FALSE(item.contains(S("Weekday")) || item.contains(S("Weekend"))) << item.toStdString();
    // The day rows (every point of sale on both days), three empty lines, the period rows.
    const int dayRows = form->DayTable()->RecordCount();
    for (int i = 1; i <= dayRows; ++i)
        EXPECT_EQ(lines.at(i).split(u'|').size(), header.size()) << lines.at(i).toStdString();
    for (int i = dayRows + 1; i <= dayRows + 3; ++i)
        EXPECT_TRUE(lines.at(i).isEmpty()) << i;
    const int column = int(header.indexOf(S("PointOfSaleName")));
    const int hours = int(header.indexOf(QString::number(FirstCaseShown)));
    bool quoted = false, emptyDay = false;
    for (int i = 1; i <= dayRows; ++i) {
        const QStringList cells = lines.at(i).split(u'|');
        if (cells.value(column) == S("Bar; Café") && cells.value(0) == day.toString(S("yyyyMMdd"))) {
            quoted = true;
            EXPECT_EQ(cells.value(hours), S("2"));
        }
        emptyDay = emptyDay || (cells.value(0) == day.addDays(1).toString(S("yyyyMMdd")) && cells.value(hours).isEmpty());
    }
    EXPECT_TRUE(quoted);
    EXPECT_TRUE(emptyDay);
    // The period block: period 0 and occupancies of 0 are empty.
    const QStringList firstPeriod = lines.value(dayRows + 4).split(u'|');
    EXPECT_TRUE(firstPeriod.value(0).isEmpty()) << lines.value(dayRows + 4).toStdString();

    // An existing target that cannot be replaced: the lines go to a new temporary ".txt" file.
    const QString blocked = Folder.filePath(S("blocked.csv"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    Opened.clear();
    RunTextFile(*form, day, day, blocked);
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(Opened.first().endsWith(S(".txt")));
    EXPECT_TRUE(QFileInfo(Opened.first()).isFile());
    QFile::remove(Opened.first());

    // Cancel: nothing written, nothing opened.
    Opened.clear();
    const QString cancelled = Folder.filePath(S("cancelled.csv"));
    TOccupancyHallForm::SetSaveDialog([](QWidget*, const QString&, const QString&) { return QString(); });
    form->SetReportOutputType(TReportOutputType::rotFile);
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cancelled));
}

}   // namespace
