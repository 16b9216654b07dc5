// The meeting manager window on the small demo hotel over 28 months (system date 14 March
// 2025): opened through its catalogue action, the MIS turnover of halls and day meetings per
// month against plain sums over MISTable, the seats available against the halls' first
// set-up, the halls and persons booked recomputed from the hall lines, for a past, the
// current and a future year; the same figures in the PDF and the spreadsheet read back by
// pdftotext and openpyxl; the segment groups; and the edge cases of a hotel without halls, a
// year without data, the rounding of the average prices and the year kept by the period.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reports/management/OfficeManager_W10.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <cmath>
#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
constexpr int Months = TOfficeManagerReport::Months;
constexpr int FirstDropped = static_cast<int>(TReservationStatus::rsCancelled);
using TM = TOfficeManagerReport;

class TOfficeManagerReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    TM* Open() { return OpenThroughAction<TM>("aOfficeManager"); }

    static void Build(TM& AForm, int AYear)
    {
        AForm.SetFromDate(DateTimeFromQDate(QDate(AYear, 6, 15)));
        AForm.SetToDate(DateTimeFromQDate(QDate(AYear, 6, 15)));
        AForm.CreateTables();
        AForm.BuildMeetingManagerTable();
    }

    // The value of a measure's month in the report table (segment -1 unless given).
    static double Value(TM& AForm, TM::TMeasure AMeasure, int AMonth, int ASegment = -1)
    {
        TClientDataSet& t = *AForm.ReportTable();
        EXPECT_TRUE(t.Locate(S("OrderId;SegmentNumber"), QList<Variant>{Variant(int(AMeasure)), Variant(ASegment)}))
            << AMeasure << " " << ASegment;
        return t.FieldByName(S("Month%1").arg(AMonth))->AsFloat();
    }

    // The plain MIS turnover of halls and day meetings of each month of a year, without VAT,
    // package, provision or correction rows.
    std::map<int, double> PlainTurnover(int AYear) const
    {
        const TDbResultSet rs = Query(
            S("SELECT DateStamp, SUM(ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0) - ISNULL(ActualVatOfPrice, 0) - "
              "ISNULL(BookedVatOfPrice, 0)) FROM MISTable WHERE ValueType IN (2, 3) AND DateStamp BETWEEN :F AND :L "
              "AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
              "AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18) GROUP BY DateStamp"),
            {{S("F"), Day8(QDate(AYear, 1, 1))}, {S("L"), Day8(QDate(AYear, 12, 31))}});
        std::map<int, double> months;
        for (const QList<TDbValue>& row : rs.Rows)
            months[QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd")).month()] += row.at(1).AsFloat();
        return months;
    }

    // The halls' seats: the first set-up's maximum of each hall of hotel 1.
    int PlainSeats() const
    {
        return QueryInt(S("SELECT SUM(ISNULL(s.MaxPax, 0)) FROM ConferenceRooms cr JOIN ConferenceRoomSetup s ON "
                          "s.ConferenceRoomSetupNumber = (SELECT MIN(f.ConferenceRoomSetupNumber) FROM ConferenceRoomSetup f "
                          "WHERE f.ConferenceRoomNumber = cr.ConferenceRoomNumber) WHERE cr.HotelNumber = 1"));
    }

    // Persons and halls of the year's hall lines per day, averaged over each month's days.
    struct TBooked {
        long Pax = 0, Halls = 0;
    };
    std::map<int, TBooked> PlainBooked(int AYear) const
    {
        const TDbResultSet rs = Query(
            S("SELECT l.ArrivalDate, l.DepartureDate, ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0), ISNULL(l.NumberOfRooms, 0) "
              "FROM ReservationConferenceLine l JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = 0 "
              "LEFT JOIN ConferenceRooms cr ON cr.ConferenceRoomNumber = l.ConferenceRoomNumber "
              "WHERE ISNULL(l.TableBooking, 0) = 0 AND ISNULL(cr.IsTable, 0) = 0 AND r.Status < :D"),
            {{S("D"), FirstDropped}});
        std::map<int, std::pair<long, long>> sums;
        for (const QList<TDbValue>& row : rs.Rows) {
            const QDate from = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
            const QDate to = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1))
                if (d.year() == AYear) {
                    sums[d.month()].first += row.at(2).AsInteger();
                    sums[d.month()].second += row.at(3).AsInteger();
                }
        }
        std::map<int, TBooked> booked;
        for (const auto& [month, s] : sums) {
            const double days = QDate(AYear, month, 1).daysInMonth();
            booked[month] = {std::lround(s.first / days), std::lround(s.second / days)};
        }
        return booked;
    }

    // The cells after the caption of the first PDF line that starts with it.
    static QStringList PdfCells(const QString& AText, const QString& ACaption)
    {
        for (const QString& line : AText.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(ACaption))
                return line.trimmed().mid(ACaption.size()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return {};
    }

    // The spreadsheet's rows, cells joined by tabs.
    static QStringList SheetRows(const QString& AFile)
    {
        return externalreaders::RunReader(S("/usr/bin/python3"),
                                          {S("-c"),
                                           S("import openpyxl,sys\n"
                                             "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                             "for r in ws.iter_rows(values_only=True):\n"
                                             "    print('\\t'.join('' if v is None else str(v) for v in r))\n"),
                                           AFile})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(TOfficeManagerReportTest, OpensThroughItsActionAndKeepsAWholeYear)
{
    TM* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Statistics - Meeting Manager"));
    EXPECT_EQ(form->lblYear->text(), S("2025"));
    EXPECT_TRUE(form->rbNoGrouping->isChecked());
    EXPECT_EQ(form->cbSegment->Count(), QueryInt(S("SELECT COUNT(*) FROM Segments")));
    for (int i = 0; i < form->cbSegment->Count(); ++i)
        EXPECT_FALSE(form->cbSegment->Checked(i));
    SaveScreenshot(MainPicture(), S("meeting_manager_window"));

    // Any day of a year gives the whole year.
    form->SetFromDate(DateTimeFromQDate(QDate(2024, 6, 15)));
    form->SetToDate(DateTimeFromQDate(QDate(2024, 2, 3)));
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(2024, 1, 1));
    EXPECT_EQ(TimeOf(form->GetFromDate()), 0);
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), QDate(2024, 12, 31));
    EXPECT_EQ(form->GetToDate(), EndOfTheDay(DateTimeFromQDate(QDate(2024, 12, 31))));
    EXPECT_EQ(form->Year(), 2024);
    EXPECT_EQ(form->lblYear->text(), S("2024"));
    EXPECT_EQ(form->TitleText(), S("Meeting Manager report for 2024"));

    // The defaults.
    form->cbVat->setChecked(true);
    form->rbGroupBySegment->setChecked(true);
    form->cbSegment->SetChecked(0, true);
    form->SetFormComponents();
    EXPECT_FALSE(form->cbVat->isChecked());
    EXPECT_TRUE(form->rbNoGrouping->isChecked());
    EXPECT_FALSE(form->cbSegment->Checked(0));
}

TEST_F(TOfficeManagerReportTest, MonthsOfAPastTheCurrentAndAFutureYearMatchPlainCounts)
{
    TM* form = Open();
    ASSERT_NE(form, nullptr);
    const int seats = PlainSeats();
    ASSERT_GT(seats, 0);
    double total = 0;
    long booked = 0;
    for (const int year : {2024, 2025, 2026}) {
        SCOPED_TRACE(year);
        Build(*form, year);
        EXPECT_EQ(form->NoOfWorkStations(), seats);
        // Nine rows in the one group of the totals.
        EXPECT_EQ(form->ReportTable()->RecordCount(), TM::MeasureCount);
        const std::map<int, double> turnover = PlainTurnover(year);
        const std::map<int, TBooked> halls = PlainBooked(year);
        for (int m = 1; m <= Months; ++m) {
            SCOPED_TRACE(m);
            const double revenue = turnover.count(m) ? turnover.at(m) : 0;
            const TBooked b = halls.count(m) ? halls.at(m) : TBooked{};
            total += revenue;
            booked += b.Halls;
            EXPECT_NEAR(Value(*form, TM::omMISTurnover, m), revenue, 0.005);
            EXPECT_EQ(Value(*form, TM::omMaxPaxAvailable, m), seats);
            EXPECT_EQ(Value(*form, TM::omOccupiedHalls, m), b.Halls);
            if (!halls.count(m))
                continue;
            EXPECT_EQ(Value(*form, TM::omPaxBooked, m), b.Pax);
            EXPECT_EQ(Value(*form, TM::omMaxPaxFree, m), seats - b.Pax);
            EXPECT_NEAR(Value(*form, TM::omPersonOccupancy, m), 100.0 * b.Pax / seats, 0.0001);
            EXPECT_NEAR(Value(*form, TM::omHallOccupancy, m), 100.0 * b.Halls / form->NoOfHalls(), 0.0001);
            EXPECT_EQ(Value(*form, TM::omAveragePerHall, m), b.Halls == 0 ? 0 : std::nearbyint(revenue / b.Halls));
        }
    }
    EXPECT_GT(total, 0);
    EXPECT_GT(booked, 0);

    // The current year in the PDF and the spreadsheet.
    Build(*form, 2025);
    const std::map<int, double> turnover = PlainTurnover(2025);
    const QString pdf = PdfText(*form, "meeting_manager");
    EXPECT_TRUE(pdf.contains(S("Meeting Manager report for 2025"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(S("Choices: excl. VAT, excl. Package, excl. Out of order.")));
    EXPECT_TRUE(pdf.contains(S("Comparable to MIS (Daymeeting + Halls): Price excl. package")));
    EXPECT_TRUE(pdf.contains(QLocale().monthName(1, QLocale::LongFormat)));
    EXPECT_TRUE(pdf.contains(QLocale().monthName(12, QLocale::LongFormat)));
    EXPECT_TRUE(pdf.contains(S("Page 1 of 1")));
    // Months without turnover print blank; the others as whole numbers.
    QStringList expected;
    for (int m = 1; m <= Months; ++m)
        if (turnover.count(m) && std::round(turnover.at(m)) != 0)
            expected << FormatFloat(S("###,###"), turnover.at(m));
    EXPECT_EQ(PdfCells(pdf, S("MIS (Daymeeting+Halls)")), expected) << pdf.toStdString();
    EXPECT_EQ(PdfCells(pdf, S("Total MaxPax Available")), QStringList(Months, FormatFloat(S("###,###"), seats)));
    const QStringList occupancy = PdfCells(pdf, S("Hall Occupency"));
    ASSERT_FALSE(occupancy.isEmpty());
    for (const QString& cell : occupancy)
        EXPECT_TRUE(cell.endsWith(QLatin1Char('%'))) << cell.toStdString();

    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QStringList rows = SheetRows(Opened.first());
    QStringList misRow;
    for (const QString& row : rows)
        if (row.startsWith(S("MIS (Daymeeting+Halls)")))
            misRow = row.split(QLatin1Char('\t'));
    ASSERT_EQ(misRow.size(), Months + 1) << rows.join(S("\n")).toStdString();
    for (int m = 1; m <= Months; ++m)
        EXPECT_NEAR(misRow.at(m).toDouble(), turnover.count(m) ? turnover.at(m) : 0, 0.005) << m;

    form->Preview();
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("meeting_manager_preview"));
}

TEST_F(TOfficeManagerReportTest, SegmentsWithNoneCheckedListEverySegmentWithNineRows)
{
    TM* form = Open();
    ASSERT_NE(form, nullptr);
    form->rbGroupBySegment->setChecked(true);
    Build(*form, 2025);
    const int segments = QueryInt(S("SELECT COUNT(*) FROM Segments"));
    ASSERT_GT(segments, 1);
    // Each segment of the table has its nine rows; hall lines of reservations without a
    // segment add a group of their own.
    const TDbResultSet numbers = Query(S("SELECT Number FROM Segments"));
    std::map<int, int> rowsOf;
    TClientDataSet& t = *form->ReportTable();
    for (t.First(); !t.Eof(); t.Next())
        ++rowsOf[t.FieldByName(S("SegmentNumber"))->AsInteger()];
    for (const QList<TDbValue>& row : numbers.Rows)
        EXPECT_EQ(rowsOf[int(row.at(0).AsInteger())], TM::MeasureCount) << row.at(0).AsInteger();
    EXPECT_LE(int(rowsOf.size()), segments + 1);
    // The groups' turnover adds up to the plain monthly sums.
    const std::map<int, double> turnover = PlainTurnover(2025);
    for (int m = 1; m <= Months; ++m) {
        double sum = 0;
        for (const auto& [segment, count] : rowsOf)
            sum += Value(*form, TM::omMISTurnover, m, segment);
        EXPECT_NEAR(sum, turnover.count(m) ? turnover.at(m) : 0, 0.01) << m;
    }
    const QString pdf = PdfText(*form, "meeting_manager_segments");
    for (const QList<TDbValue>& row : numbers.Rows)
        EXPECT_TRUE(pdf.contains(TSegmentFX::SegmentText(int(row.at(0).AsInteger())))) << row.at(0).AsInteger();
    EXPECT_EQ(int(pdf.count(S("Total Occupied Halls"))), int(rowsOf.size()));

    // One segment checked: its nine rows alone.
    const int first = int(numbers.Value(0, 0).AsInteger());
    form->cbSegment->SetChecked(form->cbSegment->IndexOfObject(first), true);
    Build(*form, 2025);
    EXPECT_EQ(form->ReportTable()->RecordCount(), TM::MeasureCount);
    Value(*form, TM::omMISTurnover, 1, first);
}

TEST_F(TOfficeManagerReportTest, EdgeCasesOfHallsDataAndRounding)
{
    TM* form = Open();
    ASSERT_NE(form, nullptr);
    // A year without any data keeps the skeleton: zeros and the seats available.
    Build(*form, 2030);
    for (int m = 1; m <= Months; ++m) {
        EXPECT_EQ(Value(*form, TM::omMISTurnover, m), 0);
        EXPECT_EQ(Value(*form, TM::omMaxPaxAvailable, m), PlainSeats());
        EXPECT_EQ(Value(*form, TM::omMaxPaxFree, m), 0);
        EXPECT_EQ(Value(*form, TM::omHallOccupancy, m), 0);
    }

    // 1,250.5 and 1,251.5 per hall: a line of two halls over January and February 2031 and
    // turnover of 2,501 and 2,503.
    const TDbResultSet line = Query(
        S("SELECT MIN(l.ReservationConfLineNumber) FROM ReservationConferenceLine l JOIN Reservations r ON r.ReferenceNumber = "
          "l.ReferenceNumber AND r.GuestNumber = 0 LEFT JOIN ConferenceRooms cr ON cr.ConferenceRoomNumber = l.ConferenceRoomNumber "
          "WHERE ISNULL(l.TableBooking, 0) = 0 AND ISNULL(cr.IsTable, 0) = 0 AND r.Status < :D"),
        {{S("D"), FirstDropped}});
    ASSERT_FALSE(line.Value(0, 0).IsNull());
    Execute(S("UPDATE ReservationConferenceLine SET ArrivalDate = '20310101', DepartureDate = '20310228', NumberOfRooms = 2 "
              "WHERE ReservationConfLineNumber = :L"),
            {{S("L"), line.Value(0, 0)}});
    // Two copies of a hall's MIS row, with the turnover booked on one day of each month.
    QStringList columns;
    for (const TDbColumn& column : Query(S("SELECT * FROM MISTable WHERE 1 = 0")).Columns)
        columns << column.Name;
    for (const auto& [day, price] : {std::pair{"20310110", "2501"}, std::pair{"20310210", "2503"}}) {
        const std::map<QString, QString> changed{
            {S("DateStamp"), S("'%1'").arg(S(day))}, {S("BookedPrice"), S(price)}, {S("ActualPrice"), S("0")},
            {S("BookedVatOfPrice"), S("0")},         {S("ActualVatOfPrice"), S("0")}, {S("CorrectionDeleted"), S("0")},
            {S("CorrectionMoved"), S("0")},          {S("WareType"), S("0")}};
        QStringList values;
        for (const QString& column : columns)
            values << (changed.count(column) ? changed.at(column) : column);
        Execute(S("INSERT INTO MISTable (%1) SELECT TOP 1 %2 FROM MISTable WHERE ValueType = 2")
                    .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }
    Build(*form, 2031);
    EXPECT_EQ(Value(*form, TM::omOccupiedHalls, 1), 2);
    EXPECT_EQ(Value(*form, TM::omAveragePerHall, 1), 1250);
    EXPECT_EQ(Value(*form, TM::omAveragePerHall, 2), 1252);
    const QString pdf = PdfText(*form, "meeting_manager_rounding");
    const QStringList perHall = PdfCells(pdf, S("Average Price per Hall"));
    EXPECT_EQ(perHall, (QStringList{S("1,250"), S("1,252")})) << pdf.toStdString();

    // A hotel without halls: no seats, no hall occupancy.
    Execute(S("DELETE FROM ConferenceRoomSetup"));
    Execute(S("DELETE FROM ConferenceRooms"));
    Build(*form, 2025);
    EXPECT_EQ(form->NoOfHalls(), 0);
    EXPECT_EQ(form->NoOfWorkStations(), 0);
    for (int m = 1; m <= Months; ++m) {
        EXPECT_EQ(Value(*form, TM::omMaxPaxAvailable, m), 0);
        EXPECT_EQ(Value(*form, TM::omHallOccupancy, m), 0);
        EXPECT_EQ(Value(*form, TM::omPersonOccupancy, m), 0);
    }
}

}   // namespace
