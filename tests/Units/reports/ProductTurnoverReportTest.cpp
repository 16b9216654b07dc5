// The product turnover window on the small demo hotel (system date 14 March 2025): opened
// through its catalogue action; a month of overnight products by product type for a past, the
// current and a future month against plain sums over MISTable with the system-date rule, the
// stays recomputed from the rows; day products by pax; the PDF and the spreadsheet read back
// by pdftotext and openpyxl; the edge cases of the Empty and NUL products, of stays, the
// cancel date, the reservation-type names, the title, amounts in thousands and neither
// product kind; and a click and a close request arriving while a build runs.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/management/Product_TurnoverFormUnit_W10.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <cmath>
#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
using TP = TProduct_Turnover;
const QString SoldStatuses = S("0,1,2,3,4,5,6");

class TProductTurnoverReportTest : public TReportActionTest {
protected:
    TP* Open() { return OpenThroughAction<TP>("aProduct_Turnover"); }

    static void SetPeriod(TP& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // What the window sums per product.
    struct TSums {
        int Pax = 0, Adults = 0, Children1 = 0, Children2 = 0, Rooms = 0, Stays = 0;
        double Total = 0;
    };
    static std::map<int, TSums> Rows(TP& AForm)
    {
        std::map<int, TSums> rows;
        TClientDataSet& d = *AForm.Data();
        for (d.First(); !d.Eof(); d.Next()) {
            TSums& s = rows[d.FieldByName(S("ProductNumber"))->AsInteger()];
            const auto add = [&d](int& ATo, const char* AField) { ATo += d.FieldByName(S(AField))->AsInteger(); };
            add(s.Pax, "Pax");
            add(s.Adults, "Adults");
            add(s.Children1, "Children1");
            add(s.Children2, "Children2");
            add(s.Rooms, "Rooms");
            add(s.Stays, "Stays");
            s.Total += d.FieldByName(S("TotalPrice"))->AsFloat();
            EXPECT_EQ(d.FieldByName(S("DayRooms"))->AsInteger() + d.FieldByName(S("NightRooms"))->AsInteger(),
                      d.FieldByName(S("Rooms"))->AsInteger());
        }
        return rows;
    }

    // The plain sums of the MIS rows of the value types and days, booked from the system date
    // on and actual plus the package sum before, VAT included, of the sold statuses.
    std::map<int, TSums> Plain(const QDate& AFrom, const QDate& ATo, const QString& ATypes) const
    {
        const QString from = S("FROM MISTable m JOIN Reservations r ON r.ReferenceNumber = m.ReferenceNumber AND r.GuestNumber = "
                               "m.GuestNumber LEFT JOIN MISTablePackSum p ON p.ProductWareLinkNumber = m.ProductWareLinkNumber "
                               "AND m.IsPackage = 0 WHERE m.ValueType IN (%1) AND m.DateStamp BETWEEN :F AND :L AND r.Status IN (%2) "
                               "AND r.ReferenceNumber > 0 AND m.ProductNumber IS NOT NULL "
                               "AND ISNULL(m.WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)")
                                 .arg(ATypes, SoldStatuses);
        const TDbParams days{{S("F"), Day8(AFrom)}, {S("L"), Day8(ATo)}, {S("T"), Day8(TDemoFixture::DefaultToday())}};
        const TDbResultSet sums = Query(
            S("SELECT m.ProductNumber, SUM(m.ActualAdult + m.BookedAdult + m.ActualChildren1 + m.BookedChildren1 + m.ActualChildren2 + "
              "m.BookedChildren2), SUM(m.ActualAdult + m.BookedAdult), SUM(m.ActualChildren1 + m.BookedChildren1), "
              "SUM(m.ActualChildren2 + m.BookedChildren2), SUM(m.ActualNumberOfRooms + m.BookedNumberOfRooms), "
              "SUM(CASE WHEN m.DateStamp >= :T THEN m.BookedPrice ELSE m.ActualPrice END + ISNULL(p.PackageSum, 0)) ") +
                from + S(" GROUP BY m.ProductNumber"),
            days);
        std::map<int, TSums> plain;
        for (const QList<TDbValue>& row : sums.Rows) {
            TSums& s = plain[int(row.at(0).AsInteger())];
            s.Pax = int(row.at(1).AsInteger());
            s.Adults = int(row.at(2).AsInteger());
            s.Children1 = int(row.at(3).AsInteger());
            s.Children2 = int(row.at(4).AsInteger());
            s.Rooms = int(row.at(5).AsInteger());
            s.Total = row.at(6).IsNull() ? 0 : row.at(6).AsFloat();
        }
        // A stay: each run of one guest's rows (by reference and guest) on one room line and
        // product; a guest without room line counts every row.
        const TDbResultSet lines = Query(S("SELECT m.ReferenceNumber, m.GuestNumber, m.ProductNumber, m.DateStamp, "
                                           "(SELECT MIN(x.LineNumber) FROM ReservationRoomlineXtab x WHERE x.ReferenceNumber = "
                                           "m.ReferenceNumber AND x.GuestNumber = m.GuestNumber) ") +
                                             from +
                                             S(" GROUP BY m.ReferenceNumber, m.GuestNumber, m.ProductNumber, m.DateStamp "
                                               "ORDER BY m.ReferenceNumber, m.GuestNumber, m.ProductNumber, m.DateStamp"),
                                         days);
        long lastLine = -1, lastProduct = -1;
        for (const QList<TDbValue>& row : lines.Rows) {
            const long line = row.at(4).IsNull() ? 0 : long(row.at(4).AsInteger()), product = long(row.at(2).AsInteger());
            if (line != lastLine || product != lastProduct || line == 0)
                ++plain[int(product)].Stays;
            lastLine = line;
            lastProduct = product;
        }
        return plain;
    }

    static QDate MonthEnd(const QDate& AFirst) { return AFirst.addMonths(1).addDays(-1); }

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

TEST_F(TProductTurnoverReportTest, OpensThroughItsActionWithItsCriteriaAndHandlers)
{
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->cbOvernightProducts->isChecked());
    EXPECT_FALSE(form->cbDayProducts->isChecked());
    EXPECT_TRUE(form->rbSortByProduct->isChecked());
    EXPECT_TRUE(form->rbShowPerArrivalDate->isChecked());
    EXPECT_EQ(form->CheckedStatuses(), (TReservationStatusSet{TReservationStatus::rsConfirmed, TReservationStatus::rsProvisional,
                                                              TReservationStatus::rsGuaranteed, TReservationStatus::rsWaitinglist,
                                                              TReservationStatus::rsTentative, TReservationStatus::rsInhouse,
                                                              TReservationStatus::rsOutOfHouse}));
    SaveScreenshot(MainPicture(), S("product_turnover_window"));

    // Exactly one product kind: switching day products on turns overnight off and the
    // empty and NUL toggles off and disabled.
    form->cbDayProducts->click();
    EXPECT_FALSE(form->cbOvernightProducts->isChecked());
    EXPECT_EQ(form->rbAvgPrRoom->text(), S("Avg pr. pax"));
    EXPECT_FALSE(form->cbIncludeEmptyProducts->isChecked());
    EXPECT_FALSE(form->cbIncludeNulProducts->isEnabled());
    form->cbDayProducts->click();
    EXPECT_TRUE(form->cbOvernightProducts->isChecked());
    EXPECT_TRUE(form->cbIncludeNulProducts->isChecked());

    // The cancel date leaves only X-Cancelled, the others disabled; the MIS date enables them.
    form->rbShowPerCancelDate->click();
    EXPECT_EQ(form->CheckedStatuses(), TReservationStatusSet{TReservationStatus::rsCancelled});
    EXPECT_FALSE(form->cbConfirmed->isEnabled());
    EXPECT_TRUE(form->cbNoShow->isEnabled());
    form->rbShowPerArrivalDate->click();
    EXPECT_TRUE(form->cbConfirmed->isEnabled());

    // Non-reservation folios: the reservation sorts and the statuses go.
    form->rbSortBySegment->setChecked(true);
    form->cbIncludeNonReservationFolio->click();
    EXPECT_TRUE(form->rbSortByProduct->isChecked());
    EXPECT_FALSE(form->rbSortBySegment->isEnabled());
    EXPECT_FALSE(form->CustomerNumbers->isEnabled());
    EXPECT_FALSE(form->Criteria()->StatusPanel()->isEnabled());
    form->cbIncludeNonReservationFolio->click();
    EXPECT_TRUE(form->rbSortBySegment->isEnabled());

    // Customer numbers: whole numbers only reach the select.
    form->CustomerNumbers->setText(S("12,x,7.5, 30"));
    EXPECT_EQ(form->CustomerNumberCSV(), S("12,30"));
    // The one-date title and the period's.
    SetPeriod(*form, QDate(2025, 3, 1), QDate(2025, 3, 1));
    EXPECT_EQ(form->TitleText(), S("Product Turnover for ") + DateToStr(DateTimeFromQDate(QDate(2025, 3, 1))));
    SetPeriod(*form, QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(form->TitleText(), S("Product Turnover from %1 to %2")
                                     .arg(DateToStr(DateTimeFromQDate(QDate(2025, 3, 1))), DateToStr(DateTimeFromQDate(QDate(2025, 3, 31)))));
}

TEST_F(TProductTurnoverReportTest, AMonthOfOvernightProductsMatchesPlainSumsInThePastTodayAndTheFuture)
{
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    for (const QDate& first : {QDate(2025, 2, 1), QDate(2025, 3, 1), QDate(2025, 4, 1)}) {
        SCOPED_TRACE(first.toString().toStdString());
        SetPeriod(*form, first, MonthEnd(first));
        form->BuildData();
        const std::map<int, TSums> rows = Rows(*form);
        const std::map<int, TSums> plain = Plain(first, MonthEnd(first), S("1"));
        ASSERT_FALSE(plain.empty());
        ASSERT_EQ(rows.size(), plain.size());
        for (const auto& [product, p] : plain) {
            SCOPED_TRACE(product);
            ASSERT_TRUE(rows.count(product));
            const TSums& r = rows.at(product);
            EXPECT_EQ(r.Pax, p.Pax);
            EXPECT_EQ(r.Adults, p.Adults);
            EXPECT_EQ(r.Children1, p.Children1);
            EXPECT_EQ(r.Children2, p.Children2);
            EXPECT_EQ(r.Rooms, p.Rooms);
            EXPECT_NEAR(r.Total, p.Total, 0.005);
            EXPECT_EQ(r.Stays, p.Stays);
            EXPECT_DOUBLE_EQ(TP::NightsPerStay(r.Rooms, r.Stays), p.Stays == 0 ? 0 : double(p.Rooms) / p.Stays);
        }
    }

    // The current month in the PDF and the spreadsheet.
    SetPeriod(*form, QDate(2025, 3, 1), QDate(2025, 3, 31));
    const std::map<int, TSums> plain = Plain(QDate(2025, 3, 1), QDate(2025, 3, 31), S("1"));
    const QString pdf = PdfText(*form, "product_turnover");
    EXPECT_TRUE(pdf.contains(S("Product types : Overnight"))) << pdf.toStdString();
    // Each status caption is cut to eleven characters.
    EXPECT_TRUE(pdf.contains(S("Reservation status criteria: Confirmed, Tentativ, Provisional, Guaranteed, WaitingList, In-House, Out of Hous")));
    EXPECT_TRUE(pdf.contains(S("Show for Arrival date incl. VAT.")));
    EXPECT_TRUE(pdf.contains(S("Grand Total")));
    double grand = 0;
    for (const auto& [product, p] : plain)
        grand += p.Total;
    EXPECT_TRUE(pdf.contains(FormatFloat(TMiscSMX::PriceDisplayFormat(), grand))) << grand << pdf.toStdString();
    const TDbResultSet names = Query(S("SELECT ProductNumber, ProductName FROM Products"));
    for (const QList<TDbValue>& row : names.Rows)
        if (plain.count(int(row.at(0).AsInteger())))
            EXPECT_TRUE(pdf.contains(row.at(1).AsString())) << row.at(1).AsString().toStdString();

    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QStringList sheet = SheetRows(Opened.first());
    for (const QList<TDbValue>& row : names.Rows) {
        const int product = int(row.at(0).AsInteger());
        if (!plain.count(product))
            continue;
        bool found = false;
        for (const QString& line : sheet)
            if (line.startsWith(row.at(1).AsString() + QLatin1Char('\t')))
                for (const QString& cell : line.split(QLatin1Char('\t')))
                    found = found || (!cell.isEmpty() && std::abs(cell.toDouble() - plain.at(product).Total) < 0.005);
        EXPECT_TRUE(found) << row.at(1).AsString().toStdString() << "\n" << sheet.join(S("\n")).toStdString();
    }
    form->rbExcelFormatOld()->setChecked(true);
    form->Preview();
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("product_turnover_preview"));
}

TEST_F(TProductTurnoverReportTest, DayProductsSumHallsAndDayMeetingsAndAverageByPax)
{
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    form->cbDayProducts->click();
    SetPeriod(*form, QDate(2025, 2, 1), QDate(2025, 4, 30));
    form->BuildData();
    const std::map<int, TSums> rows = Rows(*form);
    const std::map<int, TSums> plain = Plain(QDate(2025, 2, 1), QDate(2025, 4, 30), S("2,3"));
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(rows.size(), plain.size());
    for (const auto& [product, p] : plain) {
        EXPECT_EQ(rows.at(product).Pax, p.Pax) << product;
        EXPECT_NEAR(rows.at(product).Total, p.Total, 0.005) << product;
        // Per pax while day products are on.
        EXPECT_NEAR(double(form->Average(Currency(p.Total), p.Rooms, p.Pax, p.Stays)), p.Pax == 0 ? 0 : p.Total / p.Pax, 0.0001);
    }
    EXPECT_EQ(form->AverageCaption(), S("Avg. pr pax"));
    EXPECT_EQ(form->Criteria1Text(), S("Product types : Day"));
}

TEST_F(TProductTurnoverReportTest, EmptyAndNulProductsFollowTheirTogglesWithOvernightProductsOnly)
{
    // Two products of the month's MIS rows become "Empty" (0) and "NUL" (-1).
    const QDate first(2025, 3, 1);
    const TDbResultSet products = Query(
        S("SELECT DISTINCT ProductNumber FROM MISTable WHERE DateStamp BETWEEN :F AND :L AND ValueType IN (1, 2) AND ProductNumber > 0 "
          "ORDER BY ProductNumber"),
        {{S("F"), Day8(first)}, {S("L"), Day8(MonthEnd(first))}});
    ASSERT_GE(products.RowCount(), 2);
    Execute(S("UPDATE MISTable SET ProductNumber = 0 WHERE ProductNumber = :P"), {{S("P"), products.Value(0, 0)}});
    Execute(S("UPDATE MISTable SET ProductNumber = -1 WHERE ProductNumber = :P"), {{S("P"), products.Value(1, 0)}});
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, first, MonthEnd(first));
    const std::map<int, TSums> plain = Plain(first, MonthEnd(first), S("1"));
    const struct {
        bool Empty, Nul;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Empty << c.Nul);
        form->cbIncludeEmptyProducts->setChecked(c.Empty);
        form->cbIncludeNulProducts->setChecked(c.Nul);
        form->BuildData();
        const std::map<int, TSums> rows = Rows(*form);
        EXPECT_EQ(rows.count(TP::EmptyProduct) == 1, c.Empty && plain.count(TP::EmptyProduct));
        EXPECT_EQ(rows.count(TP::NulProduct) == 1, c.Nul && plain.count(TP::NulProduct));
    }
    EXPECT_EQ(TP::ProductNameText(TP::EmptyProduct, S("x")), S("Empty"));
    EXPECT_EQ(TP::ProductNameText(TP::NulProduct, S("x")), S("NUL"));
    EXPECT_EQ(TP::ProductNameText(5, S("x")), S("x"));
    // The names print.
    form->cbIncludeEmptyProducts->setChecked(true);
    form->cbIncludeNulProducts->setChecked(true);
    const QString pdf = PdfText(*form, "product_turnover_empty_nul");
    EXPECT_EQ(pdf.contains(S("Empty")), plain.count(TP::EmptyProduct) == 1);
    EXPECT_EQ(pdf.contains(S("NUL")), plain.count(TP::NulProduct) == 1);

    // Day products keep them whatever the toggles were.
    form->cbDayProducts->click();
    form->BuildData();
    const std::map<int, TSums> day = Plain(first, MonthEnd(first), S("2,3"));
    const std::map<int, TSums> rows = Rows(*form);
    EXPECT_EQ(rows.count(TP::EmptyProduct), day.count(TP::EmptyProduct));
    EXPECT_EQ(rows.count(TP::NulProduct), day.count(TP::NulProduct));
}

TEST_F(TProductTurnoverReportTest, StaysCountRunsOfOneLineAndProductAndEveryRowWithoutALine)
{
    const QDate first(2025, 2, 1), last(2025, 2, 28);
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, first, last);
    // A guest with several MIS days of one product on one line is one stay.
    const TDbResultSet guest = Query(
        S("SELECT m.ReferenceNumber, m.GuestNumber, m.ProductNumber, COUNT(DISTINCT m.DateStamp) FROM MISTable m JOIN Reservations r ON "
          "r.ReferenceNumber = m.ReferenceNumber AND r.GuestNumber = m.GuestNumber WHERE m.ValueType = 1 AND m.DateStamp BETWEEN :F AND "
          ":L AND r.Status IN (%1) GROUP BY m.ReferenceNumber, m.GuestNumber, m.ProductNumber HAVING COUNT(DISTINCT m.DateStamp) > 2 "
          "ORDER BY m.ReferenceNumber")
            .arg(SoldStatuses),
        {{S("F"), Day8(first)}, {S("L"), Day8(last)}});
    ASSERT_GT(guest.RowCount(), 0);
    const int product = int(guest.Value(0, 2).AsInteger()), days = int(guest.Value(0, 3).AsInteger());
    form->BuildData();
    const int before = Rows(*form).at(product).Stays;
    EXPECT_EQ(before, Plain(first, last, S("1")).at(product).Stays);
    // Without its room line the guest's rows each count.
    Execute(S("DELETE FROM ReservationRoomlineXtab WHERE ReferenceNumber = :R AND GuestNumber = :G"),
            {{S("R"), guest.Value(0, 0)}, {S("G"), guest.Value(0, 1)}});
    form->BuildData();
    EXPECT_EQ(Rows(*form).at(product).Stays, before - 1 + days);
}

TEST_F(TProductTurnoverReportTest, ReservationTypesGroupUnderTheHotelsNames)
{
    const char* const settings[] = {"Singles", "Groups", "Walk-ins", "Conferences", "Day meetings", "Day rooms", "Other one", "Other two"};
    const TSetting keys[] = {TSetting::hsHeaderRatesOnSingleRes,     TSetting::hsHeaderRatesOnGroupRes,
                             TSetting::hsHeaderRatesOnWalkInRes,     TSetting::hsHeaderRatesOnConferenceRes,
                             TSetting::hsHeaderRatesOnDayMeetingRes, TSetting::hsHeaderRatesOnDayRoomRes,
                             TSetting::hsChoseNameOfOtherProduct1,   TSetting::hsChoseNameOfOtherProduct2};
    for (int i = 0; i < 8; ++i)
        SetSetting(keys[i], S(settings[i]));
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TP::ReservationTypeName(i), S(settings[i])) << i;
    EXPECT_EQ(TP::ReservationTypeName(8), QString());
    form->rbSortByReservationType->setChecked(true);
    SetPeriod(*form, QDate(2025, 3, 1), QDate(2025, 3, 31));
    form->BuildData();
    TClientDataSet& d = *form->Data();
    ASSERT_FALSE(d.IsEmpty());
    for (d.First(); !d.Eof(); d.Next())
        EXPECT_EQ(d.FieldByName(S("GroupProductName"))->AsString(),
                  TP::ReservationTypeName(d.FieldByName(S("GroupProductNumber"))->AsInteger()));
}

TEST_F(TProductTurnoverReportTest, ThousandsRoundHalfToEvenAndNeitherKindIsTold)
{
    SetSetting(TSetting::hsShowPricesInThousands, S("1"));
    // The first day of March with sold overnight products.
    const QString sold = S("FROM MISTable m JOIN Reservations r ON r.ReferenceNumber = m.ReferenceNumber AND r.GuestNumber = "
                           "m.GuestNumber WHERE m.ValueType = 1 AND r.Status IN (%1) AND m.ProductNumber > 0 ")
                             .arg(SoldStatuses);
    const QDate day = QDate::fromString(
        Query(S("SELECT MIN(m.DateStamp) ") + sold + S("AND m.DateStamp BETWEEN '20250301' AND '20250331'")).Value(0, 0).AsString().left(8),
        S("yyyyMMdd"));
    ASSERT_TRUE(day.isValid());
    const TDbResultSet rows =
        Query(S("SELECT m.ProductNumber ") + sold + S("AND m.DateStamp = :D GROUP BY m.ProductNumber ORDER BY m.ProductNumber"),
              {{S("D"), Day8(day)}});
    ASSERT_GE(rows.RowCount(), 1);
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->AmountIn1000());
    // Ordered by the turnover the thousands replace.
    form->rbTurnover->setChecked(true);
    SetPeriod(*form, day, day);
    const std::map<int, TSums> plain = Plain(day, day, S("1"));
    ASSERT_NE(form->PrepareNew(), nullptr);
    TClientDataSet& d = *form->Data();
    for (d.First(); !d.Eof(); d.Next()) {
        const int product = d.FieldByName(S("ProductNumber"))->AsInteger();
        EXPECT_EQ(d.FieldByName(S("TotalPrice"))->AsFloat(), std::nearbyint(plain.at(product).Total / 1000)) << product;
    }
    // The rule itself: a half goes to the even thousand.
    const struct {
        double Amount, Printed;
    } cases[] = {{1499, 1}, {1500, 2}, {2500, 2}, {3500, 4}};
    const int product = int(rows.Value(0, 0).AsInteger());
    for (const auto& c : cases) {
        Execute(S("UPDATE MISTable SET ActualPrice = 0, BookedPrice = 0 WHERE DateStamp = :D"), {{S("D"), Day8(day)}});
        Execute(S("UPDATE MISTable SET ActualPackage = 0, BookedPackage = 0"));
        Execute(S("UPDATE MISTable SET ActualPrice = :A WHERE rowid = (SELECT MIN(m.rowid) FROM MISTable m JOIN Reservations r ON "
                  "r.ReferenceNumber = m.ReferenceNumber AND r.GuestNumber = m.GuestNumber WHERE m.DateStamp = :D AND m.ValueType = 1 "
                  "AND m.ProductNumber = :P AND r.Status IN (%1))")
                    .arg(SoldStatuses),
                {{S("A"), c.Amount}, {S("D"), Day8(day)}, {S("P"), product}});
        ASSERT_NE(form->PrepareNew(), nullptr);
        ASSERT_TRUE(d.Locate(S("ProductNumber"), Variant(product)));
        EXPECT_EQ(d.FieldByName(S("TotalPrice"))->AsFloat(), c.Printed) << c.Amount;
    }
    // The demo has owner rooms: the line names the owner toggle; without it, the thousands.
    ASSERT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
    EXPECT_EQ(form->Criteria3Text(), form->CheckBoxOwnerReservation1->text());
    form->CheckBoxOwnerReservation1->hide();
    EXPECT_EQ(form->Criteria3Text(), S("Amount in 1.000"));

    // Neither product kind: the message and no report.
    form->cbOvernightProducts->setChecked(false);
    form->cbDayProducts->setChecked(false);
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("Please select day or overnight products")});
    // Nothing found: its message.
    form->cbOvernightProducts->setChecked(true);
    SetPeriod(*form, QDate(2031, 1, 1), QDate(2031, 1, 1));
    Messages.clear();
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("There are no reservations in selected criteria")});
}

TEST_F(TProductTurnoverReportTest, AClickAndACloseDuringTheBuildWaitUntilItEnds)
{
    TP* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, QDate(2025, 2, 1), QDate(2025, 4, 30));
    // An output button: its click asks the window for the spreadsheet.
    QPushButton output(S("Excel"));
    output.resize(80, 30);
    output.show();
    QList<bool> clickedWhileBuilding;
    QObject::connect(&output, &QPushButton::clicked, [&] {
        clickedWhileBuilding << form->Building();
        form->Excel();
    });
    form->rbExcelFormatNew()->setChecked(true);
    bool closed = true, sawBuild = false;
    QTimer::singleShot(0, [&] {
        sawBuild = form->Building();
        QTest::mouseClick(&output, Qt::LeftButton);
        closed = form->close();
    });
    Opened.clear();
    form->BuildData();
    EXPECT_TRUE(sawBuild);
    EXPECT_EQ(clickedWhileBuilding, QList<bool>{true});
    EXPECT_FALSE(closed);
    EXPECT_FALSE(form->isHidden());
    // No output ran inside the build; the sums are those of the whole select.
    EXPECT_TRUE(Opened.isEmpty());
    const std::map<int, TSums> rows = Rows(*form);
    const std::map<int, TSums> plain = Plain(QDate(2025, 2, 1), QDate(2025, 4, 30), S("1"));
    ASSERT_EQ(rows.size(), plain.size());
    for (const auto& [product, p] : plain)
        EXPECT_NEAR(rows.at(product).Total, p.Total, 0.005) << product;
    // After the build the spreadsheet is made, of the whole select as well.
    for (int i = 0; i < 5 && Opened.isEmpty(); ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QStringList sheet = SheetRows(Opened.first());
    double printed = 0;
    for (const QString& line : sheet) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() > 3 && !cells.first().isEmpty() && cells.first() != S("Product name"))
            printed += cells.last().toDouble();
    }
    double whole = 0;
    for (const auto& [product, p] : plain)
        whole += p.Total;
    EXPECT_NEAR(printed, whole, 0.05) << sheet.join(S("\n")).toStdString();
}

}   // namespace
