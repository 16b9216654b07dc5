// The MIS month window on the small demo hotel over 28 months (system date 14 March 2025):
// opened through its catalogue action, its months, totals, ratios and occupancy against
// plain sums over MISTable, MISHistory and the room lines, in the PDF and the spreadsheet
// read back by pdftotext and openpyxl; the same-date comparison from a snapshot and without
// one; the segment rows and their order; the edge cases of the criteria and of the output;
// and a failed availability calculation.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/data/BasicClient.h"
#include "Units/reports/management/MISMonth_W10.h"
#include "Units/reservations/SegmentFX.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);

class TMISMonthReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        // Occupancy of sold units over all units; no allotments.
        SetSetting(TSetting::hsPercentOfOccupiedBedsDependsOnOOO, S("0"));
        SetSetting(TSetting::hsPercentOfOccupiedBedsDependsOnOOS, S("0"));
        SetSetting(TSetting::hsVacantRoomsInclAllotment, S("0"));
    }

    QDate Today() const { return FDemo->Options().Today; }

    TMISMonth* Open() { return OpenThroughAction<TMISMonth>("aMISMonth"); }

    static void Build(TMISMonth& AForm, const QDate& AFrom)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(AFrom));
        AForm.BuildData();
    }

    // A cell of the totals, hidden rows too.
    static double Cell(TMISMonth& AForm, int ARow, const QString& AField)
    {
        TClientDataSet& t = *AForm.TotalCL();
        const bool filtered = t.Filtered();
        t.SetFiltered(false);
        EXPECT_TRUE(t.Locate(S("SortOrder"), Variant(ARow))) << ARow;
        const double value = t.FieldByName(AField)->AsFloat();
        t.SetFiltered(filtered);
        return value;
    }
    static double Month(TMISMonth& AForm, int ARow, int AMonth) { return Cell(AForm, ARow, S("Month%1").arg(AMonth)); }

    // Turnover, room nights and guest nights of MISTable's room rows of the days, without
    // corrections; the provision rows (ware types 10 to 18) only with AProvision, as the
    // setting hsIncludeProvisionInMIS (off in the demo) says.
    struct TSums {
        double Turnover = 0;
        int Rooms = 0, Pax = 0;
    };
    TSums Plain(const QDate& AFirst, const QDate& ALast, bool AVat, bool APackage, bool AProvision = false) const
    {
        QString price = S("ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0)");
        if (APackage)
            price += S(" + ISNULL(ActualPackage, 0) + ISNULL(BookedPackage, 0)");
        if (!AVat)
            price += S(" - ISNULL(ActualVatOfPrice, 0) - ISNULL(BookedVatOfPrice, 0)");
        if (!AVat && APackage)
            price += S(" - ISNULL(ActualVatOfPackage, 0) - ISNULL(BookedVatOfPackage, 0)");
        const TDbResultSet rs = Query(
            S("SELECT SUM(%1), SUM(ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0)), "
              "SUM(ISNULL(ActualAdult, 0) + ISNULL(BookedAdult, 0) + ISNULL(ActualChildren1, 0) + ISNULL(BookedChildren1, 0) + "
              "ISNULL(ActualChildren2, 0) + ISNULL(BookedChildren2, 0)) FROM MISTable WHERE ValueType = 1 "
              "AND DateStamp BETWEEN :F AND :L AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 %2")
                .arg(price, AProvision ? QString() : S("AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)")),
            {{S("F"), Day8(AFirst)}, {S("L"), Day8(ALast)}});
        return {rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsFloat(), int(rs.Value(0, 1).AsInteger()), int(rs.Value(0, 2).AsInteger())};
    }
    // The turnover of one snapshot's days, VAT and package included.
    double Snapshot(const QDate& ARun, const QDate& AFirst, const QDate& ALast) const
    {
        const TDbResultSet rs = Query(S("SELECT SUM(Price + Package) FROM MISHistory WHERE ValueType = 1 AND SystemDate = :R "
                                        "AND DateStamp BETWEEN :F AND :L"),
                                      {{S("R"), DateTimeFromQDate(ARun)}, {S("F"), DateTimeFromQDate(AFirst)},
                                       {S("L"), DateTimeFromQDate(ALast)}});
        return rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsFloat();
    }
    int Rooms() const { return QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1")); }
    // Sold room nights (checked-out stays included) of the days.
    int SoldNights(const QDate& AFirst, const QDate& ALast) const
    {
        const TDbResultSet rs = Query(
            S("SELECT rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms FROM ReservationRoomLine rl "
              "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
              "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
              "WHERE x.ReferenceNumber > 0 AND r.Status <= :S"),
            {{S("S"), LastSold}});
        int nights = 0;
        for (const QList<TDbValue>& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            for (QDate d = std::max(arrival, AFirst); d < departure && d <= ALast; d = d.addDays(1))
                nights += int(row.at(2).AsInteger());
        }
        return nights;
    }
    static QDate MonthStart(const QDate& ADay) { return QDate(ADay.year(), ADay.month(), 1); }
    static QDate MonthEnd(const QDate& ADay) { return MonthStart(ADay).addMonths(1).addDays(-1); }

    // The lines of a PDF page text that start with the label (blanks before it ignored).
    static QStringList LinesOf(const QString& AText, const QString& ALabel)
    {
        QStringList lines;
        for (const QString& line : AText.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(ALabel))
                lines << line;
        return lines;
    }
    // The rows of the spreadsheet's first sheet, cells joined by tabs.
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

TEST_F(TMISMonthReportTest, OpensThroughItsActionWithItsCriteriaAndHandlers)
{
    TMISMonth* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cbSegment->Count(), QueryInt(S("SELECT COUNT(*) FROM Segments")));
    for (int i = 0; i < form->cbSegment->Count(); ++i)
        EXPECT_FALSE(form->cbSegment->Checked(i));
    // The base date is yesterday at the latest.
    EXPECT_EQ(form->dtpBaseDate->maximumDate(), Today().addDays(-1));
    form->dtpBaseDate->setDate(Today());
    EXPECT_EQ(form->dtpBaseDate->date(), Today().addDays(-1));
    // ADR switches the three inclusions off; its switching off leaves them.
    for (QCheckBox* c : {form->cbVat, form->cbPackage, form->cbIncludeCorrections})
        c->setChecked(true);
    form->cbADR->click();
    for (QCheckBox* c : {form->cbVat, form->cbPackage, form->cbIncludeCorrections})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    // Both room toggles off turns rooms on again, from either toggle.
    for (QCheckBox* last : {form->cbShowRooms, form->cbShowBeds}) {
        form->cbShowRooms->setChecked(true);
        form->cbShowBeds->setChecked(true);
        QCheckBox* other = last == form->cbShowRooms ? form->cbShowBeds : form->cbShowRooms;
        other->setChecked(false);
        form->cbShowRoomsClick();
        EXPECT_TRUE(last->isChecked());
        last->setChecked(false);
        form->cbShowRoomsClick();
        EXPECT_TRUE(form->cbShowRooms->isChecked());
    }
    // Without rooms in rooms the room toggles are hidden.
    EXPECT_TRUE(form->cbShowRooms->isHidden());
    EXPECT_TRUE(form->cbIncludeOccupied->isHidden());
    // The segment buttons; the information text shows with the Period page alone.
    form->btnSegmentAll->click();
    EXPECT_EQ(form->Criteria4Text(), S("All"));
    form->btnSegmentNone->click();
    EXPECT_EQ(form->Criteria4Text(), S("All"));
    form->cbSegment->SetChecked(0, true);
    EXPECT_EQ(form->Criteria4Text(), form->cbSegment->Items(0));
    form->cbSegment->SetChecked(1, true);
    EXPECT_EQ(form->Criteria4Text(), S("Several"));
    form->ShowPanelsForMenuButton(TUsageType::utPeriod, nullptr);
    EXPECT_FALSE(form->lblPeriodInfo->isHidden());
    EXPECT_EQ(form->lblPeriodInfo->textFormat(), Qt::RichText);
    EXPECT_TRUE(form->lblPeriodInfo->text().contains(S("<b>ADR and RevPar</b>")));
    SaveScreenshot(MainPicture(), S("mis_month_window"));
    form->ShowPanelsForMenuButton(TUsageType::utDisplay, nullptr);
    EXPECT_TRUE(form->lblPeriodInfo->isHidden());
    // The defaults.
    form->SetFormComponents();
    EXPECT_TRUE(form->cbVat->isChecked());
    EXPECT_FALSE(form->cbPackage->isChecked());
    EXPECT_FALSE(form->cbSegment->Checked(0));
    EXPECT_EQ(form->dtpBaseDate->date(), Today().addDays(-1));
}

TEST_F(TMISMonthReportTest, TwelveMonthsOfTotalsRatiosAndOccupancyMatchPlainCounts)
{
    TMISMonth* form = Open();
    ASSERT_NE(form, nullptr);
    const struct {
        bool Vat, Package;
    } choices[] = {{true, true}, {false, false}};
    for (const auto& c : choices) {
        SCOPED_TRACE(testing::Message() << c.Vat << c.Package);
        form->cbVat->setChecked(c.Vat);
        form->cbPackage->setChecked(c.Package);
        Build(*form, Today());
        ASSERT_EQ(form->TotalCL()->RecordCount(), TMISMonth::TotalRows - 5);
        EXPECT_EQ(QDateFromDateTime(form->CurPeriodStart()), QDate(2025, 3, 1));
        EXPECT_EQ(QDateFromDateTime(form->CurPeriodEnd()), QDate(2026, 2, 28));
        EXPECT_EQ(QDateFromDateTime(form->LastPeriodStart()), QDate(2024, 3, 1));
        EXPECT_EQ(QDateFromDateTime(form->LastPeriodEnd()), QDate(2025, 2, 28));
        double turnover = 0;
        int roomNights = 0, guestNights = 0;
        for (int i = 1; i <= TMISMonth::Months; ++i) {
            const QDate first = QDate(2025, 3, 1).addMonths(i - 1), lastYear = first.addYears(-1);
            SCOPED_TRACE(first.toString().toStdString());
            EXPECT_EQ(form->MonthHeading(i), first.toString(S("yyyy-MM")));
            const int m = form->MonthOfColumn(i);
            ASSERT_EQ(m, first.month());
            const TSums now = Plain(first, MonthEnd(first), c.Vat, c.Package);
            const TSums before = Plain(lastYear, MonthEnd(lastYear), c.Vat, c.Package);
            turnover += now.Turnover;
            roomNights += now.Rooms;
            guestNights += now.Pax;
            EXPECT_NEAR(Month(*form, 0, m), now.Turnover, 0.01);
            EXPECT_NEAR(Month(*form, 2, m), before.Turnover, 0.01);
            EXPECT_EQ(Month(*form, 3, m), now.Rooms);
            EXPECT_EQ(Month(*form, 5, m), before.Rooms);
            EXPECT_EQ(Month(*form, 6, m), now.Pax);
            const int capacity = Rooms() * first.daysInMonth();
            EXPECT_EQ(Month(*form, 15, m), capacity);
            EXPECT_EQ(Month(*form, 17, m), Rooms() * lastYear.daysInMonth());
            EXPECT_NEAR(Month(*form, 18, m), now.Turnover / capacity, 0.0001);
            EXPECT_NEAR(Month(*form, 21, m), now.Rooms == 0 ? 0 : now.Turnover / now.Rooms, 0.0001);
            EXPECT_NEAR(Month(*form, 12, m), now.Pax == 0 ? 0 : now.Turnover / now.Pax, 0.0001);
            // The last period lies in the past: every sold night counts, checked-out stays too.
            EXPECT_NEAR(Month(*form, 25, m), 100.0 * SoldNights(lastYear, MonthEnd(lastYear)) / (Rooms() * lastYear.daysInMonth()),
                        0.01);
        }
        EXPECT_GT(roomNights, 0);
        EXPECT_NEAR(Cell(*form, 0, S("Total")), turnover, 0.05);
        EXPECT_EQ(Cell(*form, 3, S("Total")), roomNights);
        EXPECT_NEAR(Cell(*form, 12, S("Total")), turnover / guestNights, 0.0001);
        EXPECT_NEAR(Cell(*form, 21, S("Total")), turnover / roomNights, 0.0001);
        EXPECT_FALSE(form->Formula().isEmpty());
    }

    // The PDF: the month headings and the figures as printed.
    Build(*form, Today());
    const QString pdf = PdfText(*form, "mis_month");
    for (int i = 1; i <= TMISMonth::Months; ++i)
        EXPECT_TRUE(pdf.contains(form->MonthHeading(i))) << i;
    const QStringList turnover = LinesOf(pdf, S("Turnover"));
    ASSERT_FALSE(turnover.isEmpty()) << pdf.toStdString();
    EXPECT_TRUE(turnover.first().contains(FormatFloat(S("###,###"), std::round(Cell(*form, 0, S("Total")))))) << pdf.toStdString();
    // Each month's printed turnover is the plain sum of its days, VAT and package left out.
    const QStringList cells = turnover.first().simplified().split(QLatin1Char(' ')).mid(1);
    ASSERT_EQ(cells.size(), TMISMonth::Months + 1) << turnover.first().toStdString();
    for (int i = 1; i <= TMISMonth::Months; ++i) {
        const QDate first = QDate(2025, 3, 1).addMonths(i - 1);
        EXPECT_EQ(cells.at(i - 1), FormatFloat(S("###,###"), std::round(Plain(first, MonthEnd(first), false, false).Turnover))) << i;
    }
    const QStringList adr = LinesOf(pdf, S("ADR"));
    ASSERT_FALSE(adr.isEmpty());
    EXPECT_TRUE(adr.first().contains(FormatFloat(S("###,##0.00"), Cell(*form, 21, S("Total"))))) << adr.first().toStdString();
    EXPECT_TRUE(pdf.contains(S("Last period")));
    EXPECT_TRUE(pdf.contains(S("Occ% excl. OOO")));
    EXPECT_TRUE(pdf.contains(S("Page 1 of ")));
    EXPECT_TRUE(pdf.contains(S("Turnover per ")));
    EXPECT_TRUE(pdf.contains(S("Room nights per ")));
    // The preview.
    form->Preview();
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("mis_month_preview"));
}

TEST_F(TMISMonthReportTest, ProvisionRowsCountAsTheHotelSettingSaysPastTodayAndAhead)
{
    // The months of the demo's past, its present and ahead, each with provision rows.
    const QDate months[] = {QDate(2025, 2, 1), QDate(2025, 3, 1), QDate(2025, 4, 1)};
    int withProvision = 0;
    for (const bool included : {false, true}) {
        SCOPED_TRACE(included);
        SetSetting(TSetting::hsIncludeProvisionInMIS, included ? S("1") : S("0"));
        TMISMonth* form = Open();
        ASSERT_NE(form, nullptr);
        form->cbVat->setChecked(true);
        form->cbPackage->setChecked(true);
        Build(*form, months[0]);
        for (const QDate& first : months) {
            const int m = first.month();
            const TSums plain = Plain(first, MonthEnd(first), true, true, included);
            EXPECT_NEAR(Month(*form, 0, m), plain.Turnover, 0.01) << m;
            EXPECT_EQ(Month(*form, 3, m), plain.Rooms) << m;
            if (included)
                withProvision += std::abs(plain.Turnover - Plain(first, MonthEnd(first), true, true, false).Turnover) > 0.01;
        }
    }
    EXPECT_GT(withProvision, 0);
}

TEST_F(TMISMonthReportTest, SameDateLastPeriodComesFromTheSnapshotOfTheRunDateAYearEarlier)
{
    TMISMonth* form = Open();
    ASSERT_NE(form, nullptr);
    form->cbVat->setChecked(true);
    form->cbPackage->setChecked(true);
    const QDate run(2025, 3, 1), lastRun(2024, 3, 1);
    ASSERT_GT(Snapshot(lastRun, lastRun, MonthEnd(lastRun)), 0);
    Build(*form, run);
    EXPECT_EQ(QDateFromDateTime(form->RunDateLastYear()), lastRun);
    EXPECT_NEAR(Month(*form, 1, 3), Snapshot(lastRun, lastRun, MonthEnd(lastRun)), 0.01);
    // The snapshot held less than the table holds now.
    EXPECT_LT(Month(*form, 1, 3), Month(*form, 2, 3));

    // With the base date, the current and last periods are read from the base date's snapshot.
    form->cbUseBaseDate->setChecked(true);
    form->dtpBaseDate->setDate(run);
    Build(*form, run);
    EXPECT_EQ(QDateFromDateTime(form->RunDateYear()), run);
    EXPECT_NEAR(Month(*form, 0, 3), Snapshot(run, run, MonthEnd(run)), 0.01);
    EXPECT_EQ(Month(*form, 0, 4), 0);
    EXPECT_NEAR(Month(*form, 1, 3), Snapshot(lastRun, lastRun, MonthEnd(lastRun)), 0.01);
    EXPECT_TRUE(form->TitleText().endsWith(S("(Base date: %1)").arg(DateToStr(DateTimeFromQDate(run)))));

    // A run date a year after a day without snapshot: the same-date rows print blank.
    form->cbUseBaseDate->setChecked(false);
    Build(*form, Today());
    for (int m = 1; m <= TMISMonth::Months; ++m)
        EXPECT_EQ(Month(*form, 1, m), 0) << m;
    const QString pdf = PdfText(*form, "mis_month_no_snapshot");
    // Turnover's same-date row (the first after the header's criterion) carries its label alone.
    QStringList lines = LinesOf(pdf, S("Same date last period"));
    lines.removeIf([](const QString& ALine) { return ALine.contains(QLatin1Char(':')); });
    ASSERT_FALSE(lines.isEmpty()) << pdf.toStdString();
    EXPECT_EQ(lines.first().trimmed(), S("Same date last period"));
}

TEST_F(TMISMonthReportTest, SegmentsGiveThreeRowsEachOrderedByTheTextOfSortAndNumber)
{
    const TDbResultSet segments = Query(S("SELECT Number FROM Segments ORDER BY Number"));
    ASSERT_GE(segments.RowCount(), 2);
    const int nine = int(segments.Value(0, 0).AsInteger()), ten = int(segments.Value(1, 0).AsInteger());
    Execute(S("UPDATE Segments SET SortNumber = 9 WHERE Number = :N"), {{S("N"), nine}});
    Execute(S("UPDATE Segments SET SortNumber = 10 WHERE Number = :N"), {{S("N"), ten}});
    TSegmentFX::Shared()->Client()->Close();
    TSegmentFX::Shared()->Client()->Open();
    TMISMonth* form = Open();
    ASSERT_NE(form, nullptr);
    form->cbVat->setChecked(true);
    form->cbPackage->setChecked(true);
    Build(*form, Today());
    TClientDataSet& to = *form->PerSegmentTOCL();
    EXPECT_EQ(to.RecordCount(), 3 * segments.RowCount());
    EXPECT_EQ(form->PerSegmentRNCL()->RecordCount(), 3 * segments.RowCount());
    // Sort number 10 comes before 9: "10..." sorts before "9...".
    QList<int> order;
    for (to.First(); !to.Eof(); to.Next())
        if (!order.contains(to.FieldByName(S("SegmentNumber"))->AsInteger()))
            order << to.FieldByName(S("SegmentNumber"))->AsInteger();
    EXPECT_LT(order.indexOf(ten), order.indexOf(nine));
    // The turnover of each segment and month against plain sums, without the provision rows
    // (the demo's hsIncludeProvisionInMIS is off).
    for (to.First(); !to.Eof(); to.Next()) {
        if (to.FieldByName(S("FieldType"))->AsInteger() != TMISMonth::pkCurrent)
            continue;
        const int segment = to.FieldByName(S("SegmentNumber"))->AsInteger();
        const TDbResultSet plain = Query(
            S("SELECT SUM(ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0) + ISNULL(ActualPackage, 0) + ISNULL(BookedPackage, 0)) "
              "FROM MISTable WHERE ValueType = 1 AND SegmentNumber = :S AND DateStamp BETWEEN '20250301' AND '20260228' "
              "AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
              "AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)"),
            {{S("S"), segment}});
        EXPECT_NEAR(to.FieldByName(S("Total"))->AsFloat(), plain.Value(0, 0).IsNull() ? 0 : plain.Value(0, 0).AsFloat(), 0.05)
            << segment;
    }
    // One segment checked: its three rows alone, and its name in the criteria.
    form->cbSegment->SetChecked(form->cbSegment->IndexOfObject(nine), true);
    Build(*form, Today());
    EXPECT_EQ(to.RecordCount(), 3);
    EXPECT_EQ(form->Criteria4Text(), TSegmentFX::SegmentText(nine));
}

TEST_F(TMISMonthReportTest, EdgeCasesOfRowsRatiosAndOutputs)
{
    TMISMonth* form = Open();
    ASSERT_NE(form, nullptr);
    Build(*form, Today());
    // The hidden rows are loaded but never shown.
    TClientDataSet& totals = *form->TotalCL();
    QList<int> shown;
    for (totals.First(); !totals.Eof(); totals.Next())
        shown << totals.FieldByName(S("SortOrder"))->AsInteger();
    for (const int hidden : {4, 7, 9, 10, 11})
        EXPECT_FALSE(shown.contains(hidden)) << hidden;
    EXPECT_EQ(shown.size(), TMISMonth::TotalRows - 5);
    EXPECT_GT(Cell(*form, 4, S("Total")) + Cell(*form, 5, S("Total")), 0);

    // A period without guest nights: the ratio totals are 0 and print blank.
    const QDate empty(2030, 1, 1);
    Build(*form, empty);
    for (const int row : {12, 14, 18, 21})
        EXPECT_EQ(Cell(*form, row, S("Total")), 0) << row;
    const QString pdf = PdfText(*form, "mis_month_empty");
    const QStringList perPax = LinesOf(pdf, S("Turnover Guest night"));
    ASSERT_FALSE(perPax.isEmpty()) << pdf.toStdString();
    EXPECT_EQ(perPax.first().trimmed(), S("Turnover Guest night"));
    // Capacity is there without sales.
    EXPECT_TRUE(LinesOf(pdf, S("Capacity")).first().contains(FormatFloat(S("###,###"), Rooms() * 365.0)));

    // The spreadsheet data: raw numbers, the header on the first page alone.
    SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("0"));
    form->cbVat->setChecked(true);
    form->cbPackage->setChecked(true);
    form->SetFromDate(DateTimeFromQDate(Today()));
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QStringList rows = SheetRows(Opened.first());
    const auto rowOf = [&rows](const QString& ALabel) {
        for (const QString& row : rows)
            if (row.split(QLatin1Char('\t')).first() == ALabel)
                return row.split(QLatin1Char('\t'));
        return QStringList();
    };
    const QStringList turnover = rowOf(S("Turnover"));
    ASSERT_FALSE(turnover.isEmpty()) << rows.join(S("\n")).toStdString();
    const TSums march = Plain(QDate(2025, 3, 1), QDate(2025, 3, 31), true, true);
    bool found = false;
    for (const QString& cell : turnover.mid(1))
        found = found || (!cell.isEmpty() && std::abs(cell.toDouble() - march.Turnover) < 0.01);
    EXPECT_TRUE(found) << turnover.join(S("|")).toStdString() << " " << march.Turnover;
    // No cell carries a thousands separator.
    for (const QString& cell : turnover.mid(1))
        EXPECT_FALSE(cell.contains(QLatin1Char(','))) << cell.toStdString();

    // The spreadsheet of the layout: the header on the first of its pages alone, unless the
    // setting asks for it on every page.
    form->rbExcelFormatOld()->setChecked(true);
    const QString pdfPages = PdfText(*form, "mis_month_pages");
    const int pages = int(pdfPages.count(S("MIS month for ")));
    ASSERT_GT(pages, 1);
    const struct {
        const char* Setting;
        int Headers;
    } headers[] = {{"0", 1}, {"1", pages}};
    for (const auto& h : headers) {
        SCOPED_TRACE(h.Setting);
        SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S(h.Setting));
        Opened.clear();
        form->Excel();
        ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        const QString cells = XlsText(Opened.first());
        EXPECT_EQ(int(cells.count(S("MIS month for "))), h.Headers) << cells.toStdString();
    }
}

TEST_F(TMISMonthReportTest, AFailedAvailabilityCalculationLeavesTheOccupancyBlankAndTheRestPrinted)
{
    TMISMonth* form = Open();
    ASSERT_NE(form, nullptr);
    DbRegisterProcedure({S("GetVacantRooms"), {}, [](TDbCallContext&) {
                             throw EDatabaseError(dbeGeneral, S("The vacant rooms could not be read"));
                         }});
    Build(*form, Today());
    const QString pdf = PdfText(*form, "mis_month_no_availability");
    AvailabilityRoutines::TUnitController::Initialization();
    for (const int row : {24, 25, 26, 27})
        for (int m = 1; m <= TMISMonth::Months; ++m)
            EXPECT_EQ(Month(*form, row, m), 0) << row << " " << m;
    EXPECT_GT(Cell(*form, 0, S("Total")), 0);
    EXPECT_GT(Cell(*form, 3, S("Total")), 0);
    EXPECT_GT(form->PerSegmentTOCL()->RecordCount(), 0);
    const QStringList occupancy = LinesOf(pdf, S("Occ%"));
    ASSERT_FALSE(occupancy.isEmpty()) << pdf.toStdString();
    EXPECT_EQ(occupancy.first().trimmed(), S("Occ%"));
    EXPECT_FALSE(LinesOf(pdf, S("Room nights")).isEmpty());
    EXPECT_TRUE(pdf.contains(S("Turnover per ")));
}

}   // namespace
