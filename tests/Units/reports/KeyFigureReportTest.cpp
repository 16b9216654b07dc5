// The key-figure window on the small demo hotel over 28 months (system date 14 March 2025):
// opened through its catalogue action; 1 to 7 March 2025 against the same days of 2024 and
// the two years to date, with the total revenue, ADR and RevPar against plain sums over
// MISTable, the occupancy and rooms out of order against plain counts of the room lines and
// the complimentary rooms against a plain count of the product's room lines, in the PDF and
// the spreadsheet; the budget, a hotel without rooms, no complimentary product and the
// periods after Tomorrow.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reports/management/WeeklyStat_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
using TForm = TfrmWeeklyStat;
constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);
const char* const PeriodFields[4] = {"MonthToDate", "SameMonthLastYear", "YearToDate", "LastYear"};

class TKeyFigureReportTest : public TReportActionTest {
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
        SetSetting(TSetting::hsIncludeProvisionInMIS, S("0"));
    }

    TForm* Open() { return OpenThroughAction<TForm>("aWeeklyStat"); }

    static void SetPeriod(TForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // MISTable's turnover and room nights of the days without corrections or provision, and the
    // room turnover without VAT, package and provision.
    struct TSums {
        double Turnover = 0, RoomTurnover = 0;
        int RoomNights = 0;
    };
    TSums Plain(const QDate& AFirst, const QDate& ALast, bool AVat, bool APackage) const
    {
        QString price = S("ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0)");
        if (APackage)
            price += S(" + ISNULL(ActualPackage, 0) + ISNULL(BookedPackage, 0)");
        if (!AVat)
            price += S(" - ISNULL(ActualVatOfPrice, 0) - ISNULL(BookedVatOfPrice, 0)");
        if (!AVat && APackage)
            price += S(" - ISNULL(ActualVatOfPackage, 0) - ISNULL(BookedVatOfPackage, 0)");
        const QString where = S(" FROM MISTable WHERE DateStamp BETWEEN :F AND :L AND ISNULL(CorrectionDeleted, 0) = 0 AND "
                                "ISNULL(CorrectionMoved, 0) = 0 AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)");
        const TDbParams days{{S("F"), Day8(AFirst)}, {S("L"), Day8(ALast)}};
        const TDbResultSet all = Query(S("SELECT SUM(%1)").arg(price) + where, days);
        const TDbResultSet nights = Query(S("SELECT SUM(ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0))") + where +
                                              S(" AND ValueType = 1"),
                                          days);
        // The room turnover counts the corrections.
        const TDbResultSet rooms = Query(S("SELECT SUM(ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0) - ISNULL(ActualVatOfPrice, 0) - "
                                           "ISNULL(BookedVatOfPrice, 0)) FROM MISTable WHERE DateStamp BETWEEN :F AND :L AND ValueType = 1 "
                                           "AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)"),
                                         days);
        const auto f = [](const TDbValue& v) { return v.IsNull() ? 0.0 : v.AsFloat(); };
        return {f(all.Value(0, 0)), f(rooms.Value(0, 0)), nights.Value(0, 0).IsNull() ? 0 : int(nights.Value(0, 0).AsInteger())};
    }
    int Rooms() const { return QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1")); }
    // Room nights of the room lines of the statuses on the days (sentinel 0: out of order).
    int Nights(const QDate& AFirst, const QDate& ALast, bool AOutOfOrder) const
    {
        const TDbResultSet rs = Query(
            AOutOfOrder ? S("SELECT rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms FROM ReservationRoomLine rl "
                            "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER WHERE x.ReferenceNumber = 0")
                        : S("SELECT rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms FROM ReservationRoomLine rl "
                            "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
                            "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                            "WHERE x.ReferenceNumber > 0 AND r.Status <= %1")
                              .arg(LastSold));
        int nights = 0;
        for (const QList<TDbValue>& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            for (QDate d = std::max(arrival, AFirst); d < departure && d <= ALast; d = d.addDays(1))
                nights += int(row.at(2).AsInteger());
        }
        return nights;
    }
    static double Value(TForm& AForm, int ARecord, const char* AField)
    {
        TClientDataSet& d = *AForm.Data();
        EXPECT_TRUE(d.Locate(S("RecordType"), Variant(ARecord))) << ARecord;
        return double(d.FieldByName(S(AField))->AsCurrency());
    }
};

TEST_F(TKeyFigureReportTest, AWeekOfMarchAgainstTheYearBeforeMatchesPlainSums)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->cbVat->isChecked());
    EXPECT_TRUE(form->cbPackage->isChecked());
    EXPECT_FALSE(form->cbBudget->isChecked());
    SaveScreenshot(MainPicture(), S("key_figure_window"));
    SetPeriod(*form, {2025, 3, 1}, {2025, 3, 7});
    const std::array<std::pair<QDate, QDate>, 4> periods = {{{{2025, 3, 1}, {2025, 3, 7}},
                                                             {{2024, 3, 1}, {2024, 3, 7}},
                                                             {{2025, 1, 1}, {2025, 3, 7}},
                                                             {{2024, 1, 1}, {2024, 3, 7}}}};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(QDateFromDateTime(form->PeriodFrom(TForm::TPeriod(p))), periods[std::size_t(p)].first) << p;
        EXPECT_EQ(QDateFromDateTime(form->PeriodTo(TForm::TPeriod(p))), periods[std::size_t(p)].second) << p;
    }
    // A product of the demo's room lines as complimentary product.
    const QString product = Query(S("SELECT p.ProductName FROM Products p WHERE p.ProductNumber = (SELECT MIN(ProductNumber) "
                                    "FROM ReservationRoomLine WHERE ProductNumber > 0)"))
                                .Value(0, 0)
                                .AsString();
    ASSERT_FALSE(product.isEmpty());
    form->SetProductNames(product);
    form->BuildData();
    ASSERT_EQ(form->Data()->RecordCount(), int(TForm::RecordTypeCount));
    const int rooms = Rooms();
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const auto& [from, to] = periods[std::size_t(p)];
        const TSums sums = Plain(from, to, true, true);
        EXPECT_NEAR(Value(*form, TForm::krTotalRevenue, PeriodFields[p]), sums.Turnover, 0.01);
        ASSERT_GT(sums.RoomNights, 0);
        EXPECT_NEAR(Value(*form, TForm::krADR, PeriodFields[p]), sums.RoomTurnover / sums.RoomNights, 0.01);
        const int days = int(from.daysTo(to)) + 1;
        const int outOfOrder = Nights(from, to, true);
        EXPECT_EQ(Value(*form, TForm::krOutOfOrder, PeriodFields[p]), outOfOrder);
        EXPECT_NEAR(Value(*form, TForm::krRevPar, PeriodFields[p]), sums.RoomTurnover / (days * rooms - outOfOrder), 0.01);
        // Past periods only: every sold night counts, checked-out stays too.
        if (to < TDemoFixture::DefaultToday())
            EXPECT_NEAR(Value(*form, TForm::krOccupancy, PeriodFields[p]), 100.0 * Nights(from, to, false) / (rooms * days), 0.01);
        const int complimentary = QueryInt(
            S("SELECT SUM(rl.NumberOfRooms) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
              "AND x.GuestNumber = 0 JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber JOIN Reservations r ON "
              "r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 WHERE rl.ProductNumber = (SELECT ProductNumber FROM Products "
              "WHERE ProductName = :P) AND rl.ArrivalDate BETWEEN :F AND :L AND r.Status < 7 AND m.HotelNumber = 1"),
            {{S("P"), product}, {S("F"), Day8(from)}, {S("L"), Day8(to)}});
        EXPECT_EQ(Value(*form, TForm::krComplimentaryRooms, PeriodFields[p]), complimentary);
        EXPECT_EQ(Value(*form, TForm::krComplimentaryFB, PeriodFields[p]), 0);
        EXPECT_EQ(Value(*form, TForm::krAdvertising, PeriodFields[p]), 0);
    }
    // The variances.
    for (int record = TForm::krOccupancy; record <= TForm::krTotalRevenue; ++record) {
        EXPECT_NEAR(Value(*form, record, "MonthVariance"), Value(*form, record, "MonthToDate") - Value(*form, record, "SameMonthLastYear"),
                    0.0001);
        EXPECT_NEAR(Value(*form, record, "YearVariance"), Value(*form, record, "YearToDate") - Value(*form, record, "LastYear"), 0.0001);
    }

    // ADR and RevPar keep to room turnover without VAT and package; the revenue follows.
    const double adr = Value(*form, TForm::krADR, "MonthToDate");
    form->cbVat->setChecked(false);
    form->cbPackage->setChecked(false);
    form->BuildData();
    EXPECT_NEAR(Value(*form, TForm::krADR, "MonthToDate"), adr, 0.0001);
    EXPECT_NEAR(Value(*form, TForm::krTotalRevenue, "MonthToDate"), Plain(periods[0].first, periods[0].second, false, false).Turnover, 0.01);
    form->cbVat->setChecked(true);
    form->cbPackage->setChecked(true);

    // The PDF and the spreadsheet.
    const QString pdf = PdfText(*form, "key_figure");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    QString revenue;
    for (const QString& line : pdf.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(S("Total Revenue")))
            revenue = line.simplified();
    EXPECT_TRUE(revenue.startsWith(S("Total Revenue ") + FormatFloat(S("###,###"), Value(*form, TForm::krTotalRevenue, "MonthToDate"))))
        << pdf.toStdString();
    EXPECT_TRUE(pdf.simplified().contains(form->Criteria2Text().simplified())) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(S("Complimentary Product: ") + product));
    EXPECT_TRUE(pdf.contains(S("Rev Par calculated as: Turnover / (Number Of rooms - Out of Order)")));
    EXPECT_TRUE(pdf.contains(FormatFloat(S("0.00"), Value(*form, TForm::krOccupancy, "LastYear")) + S("%"))) << pdf.toStdString();
    EXPECT_EQ(GetEmailInfo()->Subject, S("Key Figure Report"));
    Opened.clear();
    form->rbExcelFormatOld()->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString sheet = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    for (const char* row : {"Occupancy %", "ADR", "Rev Par", "Complimentary Rooms", "Rooms out of Order", "Total Revenue"})
        EXPECT_TRUE(sheet.contains(S(row))) << row;
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("key_figure_preview"));
}

TEST_F(TKeyFigureReportTest, EdgeCasesOfBudgetRoomsProductsAndPeriods)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, {2025, 3, 1}, {2025, 3, 7});

    // Management budget: package, corrections and provision sent as off, the budget's rows.
    form->cbBudget->setChecked(true);
    for (QCheckBox* toggle : {form->cbPackage, form->cbIncludeCorrections, form->cbIncludeProvision})
        EXPECT_FALSE(toggle->isEnabled()) << toggle->objectName().toStdString();
    EXPECT_EQ(form->Criteria1Text(), S("Management Budget  incl. VAT"));
    form->BuildData();
    const double budget = Query(S("SELECT SUM(BudgetTurnoverValue) FROM MISBudget WHERE HotelNumber = 1 AND FromDate >= :F AND FromDate < :T"),
                                {{S("F"), DateTimeFromQDate({2025, 1, 1})}, {S("T"), DateTimeFromQDate({2025, 3, 8})}})
                              .Value(0, 0)
                              .AsFloat();
    EXPECT_NEAR(Value(*form, TForm::krTotalRevenue, "YearToDate"), budget, 0.01);
    EXPECT_GT(budget, 0);
    form->cbBudget->setChecked(false);
    EXPECT_TRUE(form->cbPackage->isEnabled());
    EXPECT_EQ(form->Criteria1Text(), S("Choices: incl. VAT, incl. Package, excl. Correction."));

    // No complimentary product: the row blank.
    form->SetProductNames(QString());
    form->BuildData();
    for (const char* field : PeriodFields)
        EXPECT_EQ(Value(*form, TForm::krComplimentaryRooms, field), 0);
    form->Data()->Locate(S("RecordType"), Variant(int(TForm::krComplimentaryRooms)));
    EXPECT_EQ(form->CellText(0), QString());
    form->Data()->Locate(S("RecordType"), Variant(int(TForm::krOccupancy)));
    EXPECT_EQ(form->CellText(12.5), S("12.50%"));
    form->Data()->Locate(S("RecordType"), Variant(int(TForm::krTotalRevenue)));
    EXPECT_EQ(form->CellText(1234567.4), S("1,234,567"));
    EXPECT_EQ(form->CellText(0.3), QString());

    // A hotel without rooms: RevPar 0.
    constexpr int Elsewhere = 99;
    Execute(S("UPDATE Rooms SET HotelNumber = %1 WHERE HotelNumber = 1").arg(Elsewhere));
    form->BuildData();
    EXPECT_EQ(form->NumberOfRooms(), 0);
    for (const char* field : PeriodFields)
        EXPECT_EQ(Value(*form, TForm::krRevPar, field), 0) << field;
    Execute(S("UPDATE Rooms SET HotelNumber = 1 WHERE HotelNumber = %1").arg(Elsewhere));

    // After Tomorrow all four periods follow.
    int fired = 0;
    form->OnUpdateFromDate = [&fired](QObject*, TDateTime) { ++fired; };
    form->btnTomorrow->click();
    const QDate tomorrow = TDemoFixture::DefaultToday().addDays(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(QDateFromDateTime(form->PeriodFrom(TForm::pMonthToDate)), tomorrow);
    EXPECT_EQ(QDateFromDateTime(form->PeriodTo(TForm::pMonthToDate)), tomorrow);
    EXPECT_EQ(QDateFromDateTime(form->PeriodFrom(TForm::pSameMonthLastYear)), tomorrow.addYears(-1));
    EXPECT_EQ(QDateFromDateTime(form->PeriodFrom(TForm::pYearToDate)), QDate(tomorrow.year(), 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->PeriodFrom(TForm::pLastYear)), QDate(tomorrow.year() - 1, 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->PeriodTo(TForm::pLastYear)), tomorrow.addYears(-1));
    EXPECT_EQ(form->lblFrom->text(), DateToStr(DateTimeFromQDate(tomorrow)));
}

}   // namespace
