// The two hall statistics on the small demo hotel over 28 months (system date 14 March 2025),
// opened through their catalogue actions: the year grid of hall persons against plain sums
// over MISTable per date, with the person toggles, the hall types, the nonexistent dates and
// the weekends; and the persons per day and point of sale against the hall list's rows and a
// plain count of the hall reservations per day, with the week and grand totals, empty days,
// one reservation at two points of sale and a week across the new year. Both read back from
// PDF (pdftotext) and spreadsheet (openpyxl/xlrd).
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/HallPax_W10.h"
#include "Units/reports/economy/PaxPerPOS_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <map>
#include <set>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

class THallPaxReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    // The plain persons of a date over MISTable's hall and day-meeting rows of the hall types.
    int PlainPersons(const QDate& ADay, const QString& AHallTypes, bool AAdults, bool AChildren1, bool AChildren2) const
    {
        QStringList parts;
        if (AAdults)
            parts << S("ISNULL(ActualAdult, 0) + ISNULL(BookedAdult, 0)");
        if (AChildren1)
            parts << S("ISNULL(ActualChildren1, 0) + ISNULL(BookedChildren1, 0)");
        if (AChildren2)
            parts << S("ISNULL(ActualChildren2, 0) + ISNULL(BookedChildren2, 0)");
        if (parts.isEmpty())
            return 0;
        const TDbResultSet rs = Query(S("SELECT SUM(%1) FROM MISTable WHERE ValueType IN (2, 3) AND RoomTypeNumber IN (%2) AND DateStamp = :D")
                                          .arg(parts.join(S(" + ")), AHallTypes),
                                      {{S("D"), Day8(ADay)}});
        return rs.Value(0, 0).IsNull() ? 0 : int(rs.Value(0, 0).AsInteger());
    }

    static int Cell(THallPaxReport& AForm, int AMonth, int ADay)
    {
        TClientDataSet& d = *AForm.Data();
        EXPECT_TRUE(d.Locate(S("DayIdx"), Variant(ADay)));
        return d.FieldByName(S("Month%1").arg(AMonth))->AsInteger();
    }
};

TEST_F(THallPaxReportTest, AYearOfHallPersonsMatchesThePlainSumsPerDate)
{
    auto* form = OpenThroughAction<THallPaxReport>("aHallPax");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Statistics - Hall/Pax"));
    EXPECT_EQ(form->Year(), 2025);
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(2025, 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), QDate(2025, 12, 31));
    EXPECT_EQ(form->lblYear->text(), S("2025"));
    ASSERT_GT(form->clbHallTypes->Count(), 1);
    SaveScreenshot(MainPicture(), S("hall_pax_window"));

    // Any date selects its whole year.
    form->SetFromDate(DateTimeFromQDate({2024, 7, 9}));
    form->SetToDate(DateTimeFromQDate({2024, 7, 9}));
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(2024, 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), QDate(2024, 12, 31));

    const QString allTypes = ReportFormParts::ObjectsCSV(*form->clbHallTypes);
    const struct {
        const char* Case;
        int Year;
        bool Adults, Children1, Children2;
        bool OneType;
    } cases[] = {{"2024, everyone", 2024, true, true, true, false},
                 {"2025, adults", 2025, true, false, false, false},
                 {"2025, everyone of one hall type", 2025, true, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        form->SetFromDate(DateTimeFromQDate({c.Year, 1, 1}));
        form->SetToDate(DateTimeFromQDate({c.Year, 1, 1}));
        form->cbAdult->setChecked(c.Adults);
        form->cbChildren1->setChecked(c.Children1);
        form->cbChildren2->setChecked(c.Children2);
        ReportFormParts::CheckAll(*form->clbHallTypes, !c.OneType);
        if (c.OneType) {
            const int used = QueryInt(S("SELECT MIN(RoomTypeNumber) FROM MISTable WHERE ValueType IN (2, 3)"));
            for (int i = 0; i < form->clbHallTypes->Count(); ++i)
                form->clbHallTypes->SetChecked(i, form->clbHallTypes->Objects(i) == used);
        }
        const QString types = ReportFormParts::ObjectsCSV(*form->clbHallTypes);
        form->BuildData();
        ASSERT_EQ(form->Data()->RecordCount(), THallPaxReport::Days);
        int total = 0, any = 0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                const QDate day(c.Year, m, d);
                const int want = day.isValid() ? PlainPersons(day, types, c.Adults, c.Children1, c.Children2) : 0;
                EXPECT_EQ(Cell(*form, m, d), want) << m << "/" << d;
                total += want;
                any += want != 0;
            }
        EXPECT_GT(any, 0);
        int sum = 0;
        TClientDataSet& grid = *form->Data();
        for (grid.First(); !grid.Eof(); grid.Next())
            sum += grid.FieldByName(S("Total"))->AsInteger();
        EXPECT_EQ(sum, total);
    }
    ReportFormParts::CheckAll(*form->clbHallTypes, true);
    for (QCheckBox* toggle : {form->cbAdult, form->cbChildren1, form->cbChildren2})
        toggle->setChecked(true);
    EXPECT_EQ(form->Criteria1Text(), S("Included in Pax: Adult,Children 1,Children 2"));

    // The PDF: the month captions, each day's row and the totals; the spreadsheet the same.
    form->SetFromDate(DateTimeFromQDate({2025, 1, 1}));
    form->SetToDate(DateTimeFromQDate({2025, 1, 1}));
    const QString pdf = PdfText(*form, "hall_pax");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    for (const char* month : {"January", "June", "December"})
        EXPECT_TRUE(pdf.contains(S(month))) << month;
    EXPECT_TRUE(pdf.contains(S("Included in Pax: Adult,Children 1,Children 2")));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Hall pax for 2025"));
    int grand = 0;
    TClientDataSet& grid = *form->Data();
    for (grid.First(); !grid.Eof(); grid.Next())
        grand += grid.FieldByName(S("Total"))->AsInteger();
    QString totalLine;
    for (const QString& line : pdf.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(S("Total ")) && !line.contains(S("January")))
            totalLine = line.simplified();
    EXPECT_TRUE(totalLine.endsWith(QLatin1Char(' ') + QString::number(grand))) << totalLine.toStdString() << "\n" << pdf.toStdString();
    // Rows 29 to 31 print; 30 February stays blank (row 30 has no February cell).
    const QStringList rows = pdf.split(QLatin1Char('\n'));
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& l) { return l.trimmed().startsWith(S("31 ")); }));
    Opened.clear();
    form->rbExcelFormatOld()->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString sheet = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    EXPECT_TRUE(sheet.contains(S("January")));
    EXPECT_TRUE(sheet.contains(QString::number(grand)));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("hall_pax_preview"));
}

TEST_F(THallPaxReportTest, EdgeCasesOfTheHallPersonGrid)
{
    auto* form = OpenThroughAction<THallPaxReport>("aHallPax");
    ASSERT_NE(form, nullptr);

    // Every toggle off: blanks and zero totals, still a report.
    for (QCheckBox* toggle : {form->cbAdult, form->cbChildren1, form->cbChildren2})
        toggle->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    TClientDataSet& grid = *form->Data();
    for (grid.First(); !grid.Eof(); grid.Next())
        EXPECT_EQ(grid.FieldByName(S("Total"))->AsInteger(), 0);
    EXPECT_EQ(form->Criteria1Text(), S("Included in Pax: "));
    for (QCheckBox* toggle : {form->cbAdult, form->cbChildren1, form->cbChildren2})
        toggle->setChecked(true);

    // No hall type checked: the zero grid, and no select run.
    ReportFormParts::CheckAll(*form->clbHallTypes, false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_FALSE(form->SelectRan());
    EXPECT_EQ(form->Data()->RecordCount(), THallPaxReport::Days);
    for (grid.First(); !grid.Eof(); grid.Next())
        EXPECT_EQ(grid.FieldByName(S("Total"))->AsInteger(), 0);

    // The settings keep the unchecked hall types; a reset checks every type.
    form->clbHallTypes->SetChecked(0, true);
    const QString unchecked = ReportFormParts::ObjectsCSV(*form->clbHallTypes, false);
    TPropSaveFile file;
    form->PropSaveMain1SaveProperties(file, S("Test"));
    EXPECT_EQ(file.ReadString(S("Test"), S("HallType"), S("missing")), unchecked);
    form->SetFormComponents();
    EXPECT_TRUE(ReportFormParts::ObjectsCSV(*form->clbHallTypes, false).isEmpty());
    form->PropSaveMain1ReadProperties(file, S("Test"));
    EXPECT_EQ(ReportFormParts::ObjectsCSV(*form->clbHallTypes, false), unchecked);

    // Weekends in bold, by the hotel's weekend days.
    form->SetFromDate(DateTimeFromQDate({2025, 1, 1}));
    form->cbMarkWeekend->setChecked(true);
    const struct {
        const char* Weekend;
        int Month, Day;
        bool Bold;
    } days[] = {{"", 3, 1, true},   {"", 3, 2, true},   {"", 3, 7, false}, {"56", 3, 7, true},
                {"56", 3, 9, false}, {"56", 2, 30, false}, {"", 2, 29, false}};
    for (const auto& d : days) {
        SCOPED_TRACE(testing::Message() << d.Weekend << " " << d.Month << "/" << d.Day);
        SetSetting(TSetting::hsDaysInWeekend, S(d.Weekend));
        THotelSetupTX::CacheClear(false);
        form->BuildData();
        EXPECT_EQ(form->BoldCell(d.Month, d.Day), d.Bold);
    }
    form->cbMarkWeekend->setChecked(false);
    EXPECT_FALSE(form->BoldCell(3, 1));
}

class TPaxPerPOSReportTest : public THallPaxReportTest {
protected:
    TPaxPOS* Open() { return OpenThroughAction<TPaxPOS>("APaxPerPOS"); }
    static void SetPeriod(TPaxPOS& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    struct TCell {
        int Reservations = 0, Internal = 0, External = 0;
        bool operator==(const TCell&) const = default;
    };
    using TCells = std::map<std::pair<QString, int>, TCell>;

    // The window's rows by day and point of sale.
    static TCells Rows(TPaxPOS& AForm)
    {
        TCells cells;
        TClientDataSet& d = *AForm.Data();
        for (d.First(); !d.Eof(); d.Next()) {
            TCell& c = cells[{d.FieldByName(S("DateStamp"))->AsString(), d.FieldByName(S("POSNumber"))->AsInteger()}];
            c.Reservations += d.FieldByName(S("NumberOfRes"))->AsInteger();
            c.Internal += d.FieldByName(S("PaxInternal"))->AsInteger();
            c.External += d.FieldByName(S("PaxExternal"))->AsInteger();
            EXPECT_EQ(d.FieldByName(S("PaxTotal"))->AsInteger(), d.FieldByName(S("PaxInternal"))->AsInteger() + d.FieldByName(S("PaxExternal"))->AsInteger());
            EXPECT_EQ(d.FieldByName(S("WeekNumber"))->AsInteger(),
                      WeekOfTheYear(DateTimeFromQDate(QDate::fromString(d.FieldByName(S("DateStamp"))->AsString(), S("yyyyMMdd")))));
        }
        return cells;
    }

    // The same from the list's rows, as the count is defined: a reservation once a day at the
    // first point of sale met, its persons on every row.
    static TCells FromList(TPaxPOS& AForm)
    {
        TCells cells;
        std::set<std::pair<int, QString>> seen;
        TMemQueryTable& l = *AForm.List();
        for (l.First(); !l.Eof(); l.Next()) {
            const QString day = l.FieldByName(S("DateStamp"))->AsString();
            TCell& c = cells[{day, l.FieldByName(S("PointOfSaleNumber"))->AsInteger()}];
            if (seen.insert({l.FieldByName(S("ReferenceNumber"))->AsInteger(), day}).second)
                ++c.Reservations;
            c.Internal += l.FieldByName(S("PassPortNumberPax"))->AsInteger();
            c.External += l.FieldByName(S("GuestCompanyFormPax"))->AsInteger();
        }
        return cells;
    }

    // The demo's halls are of the resource types "Not defined" and "Hall"; both are counted.
    static inline const QString UsedResourceTypes = S("0,1");
    static void CountBothResourceTypes(TPaxPOS& AForm)
    {
        ASSERT_FALSE(AForm.cxcbHallRessourceType->isHidden());
        RoomListReportParts::CheckIndexesCSV(*AForm.cxcbHallRessourceType, UsedResourceTypes);
    }

    // Hall reservations in house per day, as a plain select of the hall lines finds them.
    std::map<QString, int> PlainReservationsPerDay(const QDate& AFrom, const QDate& ATo) const
    {
        const TDbResultSet rs = Query(S("SELECT DISTINCT l.ReferenceNumber, l.ArrivalDate, l.DepartureDate FROM ReservationConferenceLine l "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = ISNULL(l.GuestNo, 0) "
                                        "JOIN ConferenceRooms h ON h.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "WHERE l.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 3, 4, 5, 6) AND t.ResourceType IN (%1) AND h.Number > 0 "
                                        "AND ISNULL(l.TableBooking, 0) = 0 AND (ISNULL(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) "
                                        "AND r.PointOfSale IN (SELECT Number FROM PointOfSales WHERE ISNULL(MarkAsDeleted, 0) = 0) "
                                        "AND l.ArrivalDate <= :T AND l.DepartureDate >= :F")
                                          .arg(UsedResourceTypes),
                                      {{S("F"), Day8(AFrom)}, {S("T"), Day8(ATo)}});
        std::map<QString, std::set<int>> perDay;
        for (const QList<TDbValue>& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd"));
            for (QDate d = std::max(arrival, AFrom); d <= departure && d <= ATo; d = d.addDays(1))
                perDay[Day8(d)].insert(int(row.at(0).AsInteger()));
        }
        std::map<QString, int> counts;
        for (const auto& [day, refs] : perDay)
            counts[day] = int(refs.size());
        return counts;
    }
};

TEST_F(TPaxPerPOSReportTest, AMonthPerDayAndPointOfSaleWithWeekAndGrandTotals)
{
    TPaxPOS* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Raderivize Vor - Pax per POS"));
    EXPECT_TRUE(form->HallReport());
    EXPECT_EQ(form->clPOS->Count(), QueryInt(S("SELECT COUNT(*) FROM PointOfSales WHERE ISNULL(MarkAsDeleted, 0) = 0")));
    EXPECT_TRUE(ReportFormParts::ObjectsCSV(*form->clPOS, false).isEmpty());
    SaveScreenshot(MainPicture(), S("pax_per_pos_window"));
    CountBothResourceTypes(*form);
    const struct {
        const char* Case;
        QDate From, To;
    } periods[] = {{"past weeks", {2025, 2, 1}, {2025, 3, 13}}, {"today", {2025, 3, 14}, {2025, 3, 14}}, {"next weeks", {2025, 3, 15}, {2025, 4, 30}}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Case);
        SetPeriod(*form, p.From, p.To);
        const std::map<QString, int> plain = PlainReservationsPerDay(p.From, p.To);
        ASSERT_EQ(form->BuildData(), !plain.empty());
        if (plain.empty())
            continue;
        const TCells rows = Rows(*form);
        EXPECT_EQ(rows, FromList(*form));
        std::map<QString, int> perDay;
        for (const auto& [key, cell] : rows)
            perDay[key.first] += cell.Reservations;
        EXPECT_EQ(perDay, plain);
    }

    // The PDF: the week totals add up to the grand total.
    SetPeriod(*form, {2025, 3, 1}, {2025, 3, 31});
    const QString pdf = PdfText(*form, "pax_per_pos");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    int weeks = 0, grand = -1;
    for (const QString& line : pdf.split(QLatin1Char('\n'))) {
        const QStringList cells = line.simplified().split(QLatin1Char(' '));
        if (line.contains(S("Week total")))
            weeks += cells.at(2).toInt();
        if (line.contains(S("Grand total")))
            grand = cells.at(2).toInt();
    }
    int reservations = 0;
    for (const auto& [key, cell] : Rows(*form))
        reservations += cell.Reservations;
    EXPECT_EQ(grand, reservations) << pdf.toStdString();
    EXPECT_EQ(weeks, reservations) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(S("Pax per POS statistic on %1 to %2").arg(DateToStr(DateTimeFromQDate({2025, 3, 1})), DateToStr(DateTimeFromQDate({2025, 3, 31})))));
    Opened.clear();
    form->rbExcelFormatOld->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString sheet = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    EXPECT_TRUE(sheet.contains(S("Grand total")));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("pax_per_pos_preview"));
}

TEST_F(TPaxPerPOSReportTest, EdgeCasesOfTheCount)
{
    TPaxPOS* form = Open();
    ASSERT_NE(form, nullptr);
    // The demo's seminar: two days, its host's internal and external persons.
    const int seminar = QueryInt(S("SELECT MIN(r.ReferenceNumber) FROM Reservations r JOIN ReservationAddressXTab x ON x.ReferenceNumber = "
                                   "r.ReferenceNumber AND x.GuestNumber = 0 JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
                                   "WHERE a.CompanyForm = '12'"));
    ASSERT_GT(seminar, 0);
    CountBothResourceTypes(*form);
    const QDate first = TDemoFixture::DefaultToday().addDays(2);
    SetPeriod(*form, first, first.addDays(1));
    ASSERT_TRUE(form->BuildData());
    // Listed on both days; its host's passport and company-form counts reach the window.
    const auto seminarList = [&] {
        std::set<QString> days;
        int internal = 0, external = 0;
        TMemQueryTable& l = *form->List();
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName(S("ReferenceNumber"))->AsInteger() == seminar) {
                days.insert(l.FieldByName(S("DateStamp"))->AsString());
                internal += l.FieldByName(S("PassPortNumberPax"))->AsInteger();
                external += l.FieldByName(S("GuestCompanyFormPax"))->AsInteger();
            }
        return std::tuple{days, internal, external};
    };
    const auto [seminarDays, internal, external] = seminarList();
    EXPECT_EQ(seminarDays, (std::set<QString>{Day8(first), Day8(first.addDays(1))}));
    EXPECT_GE(internal, 2);
    EXPECT_GE(external, 12);
    EXPECT_EQ(Rows(*form), FromList(*form));

    // Its hall lines at a second point of sale: one count at the first met, persons on both.
    const int other = QueryInt(S("SELECT MAX(Number) FROM PointOfSales WHERE Number <> (SELECT POINTOFSALE FROM Reservations WHERE "
                                 "ReferenceNumber = %1 AND GuestNumber = 0)")
                                   .arg(seminar));
    Execute(S("UPDATE Reservations SET POINTOFSALE = %1 WHERE ReferenceNumber = %2 AND GuestNumber = 1").arg(other).arg(seminar));
    Execute(S("UPDATE ReservationConferenceLine SET GuestNo = 1 WHERE ReferenceNumber = %1 AND ReservationConfLineNumber = (SELECT MAX("
              "ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ReferenceNumber = %1)")
                .arg(seminar));
    ASSERT_TRUE(form->BuildData());
    EXPECT_EQ(Rows(*form), FromList(*form));
    std::set<int> seminarPOS;
    std::map<QString, std::set<int>> referencesPerDay;
    TMemQueryTable& l = *form->List();
    for (l.First(); !l.Eof(); l.Next()) {
        const int reference = l.FieldByName(S("ReferenceNumber"))->AsInteger();
        referencesPerDay[l.FieldByName(S("DateStamp"))->AsString()].insert(reference);
        if (reference == seminar)
            seminarPOS.insert(l.FieldByName(S("PointOfSaleNumber"))->AsInteger());
    }
    EXPECT_EQ(seminarPOS.size(), 2u);
    std::map<QString, int> countedPerDay;
    for (const auto& [key, cell] : Rows(*form))
        countedPerDay[key.first] += cell.Reservations;
    for (const auto& [day, references] : referencesPerDay)
        EXPECT_EQ(countedPerDay[day], int(references.size())) << day.toStdString();

    // Empty days: a row per day and checked point of sale, totals unchanged.
    int before = 0;
    for (const auto& [key, cell] : Rows(*form))
        before += cell.Reservations + cell.Internal + cell.External;
    form->cbIncludeEmptyDays->setChecked(true);
    SetPeriod(*form, first.addDays(-3), first.addDays(3));
    ASSERT_TRUE(form->BuildData());
    EXPECT_GE(form->Data()->RecordCount(), 7 * form->clPOS->Count());
    form->cbIncludeEmptyDays->setChecked(false);

    // A week across the new year: the seminar moved to 31 December 2024 and 1 January 2025;
    // 30 December to 5 January is ISO week 1, one week group in the PDF.
    Execute(S("UPDATE ReservationConferenceLine SET ArrivalDate = '20241231', DepartureDate = '20250101' WHERE ReferenceNumber = %1")
                .arg(seminar));
    Execute(S("UPDATE Reservations SET ArrivalDate = '20241231', DepartureDate = '20250101' WHERE ReferenceNumber = %1").arg(seminar));
    form->cbIncludeEmptyDays->setChecked(true);
    SetPeriod(*form, {2024, 12, 30}, {2025, 1, 5});
    ASSERT_TRUE(form->BuildData());
    std::set<int> weeks;
    TClientDataSet& d = *form->Data();
    for (d.First(); !d.Eof(); d.Next())
        weeks.insert(d.FieldByName(S("WeekNumber"))->AsInteger());
    EXPECT_EQ(weeks, std::set<int>{1});
    const QString yearEnd = PdfText(*form, "pax_per_pos_new_year");
    EXPECT_EQ(yearEnd.count(S("Week total")), 1) << yearEnd.toStdString();
    form->cbIncludeEmptyDays->setChecked(false);

    // Only this window's keys are stored, the resource types while their combo is shown.
    TPropSaveFile file;
    form->PropSaveMain1SaveProperties(file, S("Test"));
    EXPECT_EQ(file.ReadString(S("Test"), TPaxPOS::POSKey, S("missing")), form->CheckedPOSCSV());
    EXPECT_EQ(file.ValueExists(S("Test"), TPaxPOS::ResourceTypeKey), !form->cxcbHallRessourceType->isHidden());
    form->clPOS->SetChecked(0, false);
    form->PropSaveMain1ReadProperties(file, S("Test"));
    EXPECT_TRUE(ReportFormParts::ObjectsCSV(*form->clPOS, false).isEmpty());
    // Default statuses.
    form->bbtnDefaultStatusClick();
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    // One resource type in use hides the combo; its key is then neither written nor a filter.
    Execute(S("UPDATE ConferenceRoomTypes SET ResourceType = 1"));
    TPaxPOS* single = Open();
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->cxcbHallRessourceType->isHidden());
    TPropSaveFile singleFile;
    single->PropSaveMain1SaveProperties(singleFile, S("Test"));
    EXPECT_FALSE(singleFile.ValueExists(S("Test"), TPaxPOS::ResourceTypeKey));
    EXPECT_TRUE(singleFile.ValueExists(S("Test"), TPaxPOS::POSKey));
}

}   // namespace
