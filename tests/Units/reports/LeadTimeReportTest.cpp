// The booking lead time report on the small demo hotel over 28 months (system date 14 March
// 2025): the database routine's average lead days per period group and grouping value
// against plain averages over the guest rows, for a past, the current and a future quarter;
// its period groups per week and per day, by creation date, and its lists; the window
// opened through its catalogue action, its criteria, and its rows read back from the PDF
// (pdftotext) and the spreadsheet (openpyxl).
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/gui/PropSaveFile.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reports/management/LeadTimeReport_W10.h"
#include "Units/settings/HotelHeader.h"
#include "Units/reservations/LeadTimeRoutines.h"
#include "Units/reservations/ReservationFX.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

using LeadTimeRoutines::TLeadTimeGroup;
using LeadTimeRoutines::TLeadTimeTotal;

// Every status but cancellations and no-shows, and every type, as the window's lists carry
// them.
const QString AllTypes = S("-1,0,1,2,3,4,5,6,7");
const QString SoldStatuses = S("-1, 0,1,2,3,4,5,6");

// One row of the routine's result: period group and grouping value to the lead days, the
// period shown beside.
struct TLeadRow {
    QString ShowPeriod;
    double LeadDays = 0;
};
using TLeadRows = QMap<QPair<QString, QString>, TLeadRow>;

struct TLeadCriteria {
    QDate From, To;
    QString Segments, Purposes, POS, GuestTypes, Countries;
    bool PerArrival = true;
    TLeadTimeTotal Total = TLeadTimeTotal::ltMonth;
    TLeadTimeGroup Group = TLeadTimeGroup::lgSegment;
    QString Types = AllTypes, Statuses = SoldStatuses;
};

// The booked guests: the guest rows, and the main row of a reservation without any.
const QString BookedGuests = S("r.ReferenceNumber > 0 AND (r.GuestNumber > 0 OR (r.GuestNumber = 0 AND NOT EXISTS "
                               "(SELECT 1 FROM Reservations g WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0)))");

class TLeadTimeReportTest : public TReportActionTest {
protected:
    // A plain select over the booked guests ("@booked" in its condition).
    TDbResultSet Guests(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        return Query(QString(ASQL).replace(S("@booked"), BookedGuests), AParams);
    }

    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    QDate Today() const { return FDemo->Options().Today; }

    // The routine's rows through the query class, as the window calls it.
    static TLeadRows Run(const TLeadCriteria& C)
    {
        TReservationFX fx;
        fx.SelectForLeadTimeReport(DateTimeFromQDate(C.From), DateTimeFromQDate(C.To), S("1,-1"), C.Types, C.Statuses,
                                   C.Segments, C.Purposes, C.POS, C.GuestTypes, C.PerArrival, static_cast<int>(C.Total),
                                   static_cast<int>(C.Group), C.Countries);
        fx.Open();
        TLeadRows rows;
        QString previous;
        for (; !fx.Eof(); fx.Next()) {
            const QString period = fx.FieldByName(S("Period"))->AsString();
            const QString group = fx.FieldByName(S("GroupBy"))->AsString();
            EXPECT_LE(previous, period + u'\x01' + group) << "rows out of order";
            previous = period + u'\x01' + group;
            rows[{period, group}] = {fx.FieldByName(S("ShowPeriod"))->AsString(), fx.FieldByName(S("LeadDays"))->AsFloat()};
        }
        return rows;
    }

    // The plain averages: guest rows of hotel 1 arriving in the period with a sold status,
    // per arrival month and segment text, the days counted by the engine's DATEDIFF.
    TLeadRows PlainPerMonthAndSegment(const QDate& AFrom, const QDate& ATo, const QString& ASegmentFilter = {}) const
    {
        const TDbResultSet rs = Guests(
            S("SELECT LEFT(r.ArrivalDate, 6), ISNULL(s.Text, ''), "
              "AVG(CAST(DATEDIFF(day, r.ReservationCreateDate, CONVERT(datetime, r.ArrivalDate, 112)) AS FLOAT)), COUNT(*) "
              "FROM Reservations r JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "LEFT JOIN Segments s ON s.Number = r.MARKETSEGMENT "
              "WHERE @booked AND m.HOTELNUMBER = 1 AND r.Status <= :Last AND r.ReservationCreateDate IS NOT NULL "
              "AND r.ArrivalDate BETWEEN :F AND :T%1 "
              "GROUP BY LEFT(r.ArrivalDate, 6), ISNULL(s.Text, '')")
                .arg(ASegmentFilter),
            {{S("Last"), static_cast<int>(TReservationStatus::rsOutOfHouse)}, {S("F"), Day8(AFrom)}, {S("T"), Day8(ATo)}});
        TLeadRows rows;
        for (const QList<TDbValue>& row : rs.Rows)
            rows[{row.at(0).AsString(), row.at(1).AsString()}] = {QString::number(row.at(0).AsString().right(2).toInt()),
                                                                  row.at(2).AsFloat()};
        return rows;
    }

    static void ExpectSame(const TLeadRows& AActual, const TLeadRows& AExpected, const QString& ACase)
    {
        EXPECT_EQ(AActual.keys(), AExpected.keys()) << ACase.toStdString();
        for (auto it = AExpected.cbegin(); it != AExpected.cend(); ++it) {
            const TLeadRow actual = AActual.value(it.key());
            EXPECT_EQ(actual.ShowPeriod, it->ShowPeriod) << ACase.toStdString() << " " << it.key().first.toStdString();
            EXPECT_NEAR(actual.LeadDays, it->LeadDays, 1e-9)
                << ACase.toStdString() << " " << it.key().first.toStdString() << " " << it.key().second.toStdString();
        }
    }
};

TEST_F(TLeadTimeReportTest, AverageLeadDaysPerMonthAndSegmentMatchPlainAveragesInPastCurrentAndFutureQuarters)
{
    const QDate quarter = QDate(Today().year(), ((Today().month() - 1) / 3) * 3 + 1, 1);
    for (const int shift : {-6, 0, 3}) {
        const QDate from = quarter.addMonths(shift), to = from.addMonths(3).addDays(-1);
        const TLeadRows expected = PlainPerMonthAndSegment(from, to);
        ASSERT_GE(expected.size(), 3) << "the demo books every month of " << Day8(from).toStdString();
        ExpectSame(Run({from, to}), expected, Day8(from));
    }
}

TEST_F(TLeadTimeReportTest, ListsSelectTheirNumbersAndAnEmptyListSelectsAll)
{
    const QDate from = QDate(Today().year(), Today().month(), 1).addMonths(-2), to = from.addMonths(3).addDays(-1);
    const TDbResultSet used = Guests(S("SELECT DISTINCT r.MARKETSEGMENT FROM Reservations r WHERE @booked "
                                      "AND r.ArrivalDate BETWEEN :F AND :T AND r.MARKETSEGMENT > 0 ORDER BY 1"),
                                    {{S("F"), Day8(from)}, {S("T"), Day8(to)}});
    ASSERT_GE(used.RowCount(), 2);
    const int segment = int(used.Value(0, 0).AsInteger());

    TLeadCriteria one{from, to};
    one.Segments = QString::number(segment);
    ExpectSame(Run(one), PlainPerMonthAndSegment(from, to, S(" AND r.MARKETSEGMENT = %1").arg(segment)), S("one segment"));

    // Type and status lists of the dummy alone select nothing; a list that is not of whole
    // numbers never reaches a statement.
    TLeadCriteria noStatus{from, to};
    noStatus.Statuses = S("-1");
    EXPECT_TRUE(Run(noStatus).isEmpty());
    TLeadCriteria noType{from, to};
    noType.Types = S("-1");
    EXPECT_TRUE(Run(noType).isEmpty());
    TLeadCriteria bad{from, to};
    bad.Countries = S("1) OR (1=1");
    EXPECT_ANY_THROW(Run(bad));
}

TEST_F(TLeadTimeReportTest, PeriodGroupsPerWeekAndDayAndByCreationDate)
{
    // Around the year end, where ISO weeks belong to the next or the last year.
    const QDate from(2024, 12, 23), to(2025, 1, 12);
    const TDbResultSet rs = Guests(
        S("SELECT r.ArrivalDate, r.ReservationCreateDate, ISNULL(c.CountryName, '') FROM Reservations r "
          "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
          "LEFT JOIN ReservationAddressXTab x ON x.REFERENCENUMBER = r.ReferenceNumber AND x.GUESTNUMBER = r.GuestNumber "
          "AND x.AddressTypeNumber = :Guest "
          "LEFT JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER "
          "LEFT JOIN Countries c ON c.CountryNumber = a.CountryNumber "
          "WHERE @booked AND m.HOTELNUMBER = 1 AND r.Status <= :Last AND r.ReservationCreateDate IS NOT NULL"),
        {{S("Guest"), static_cast<int>(TAddressType::atGuest)}, {S("Last"), static_cast<int>(TReservationStatus::rsOutOfHouse)}});
    ASSERT_GT(rs.RowCount(), 0);

    const struct {
        const char* Name;
        TLeadTimeTotal Total;
        bool PerArrival;
        // The period key and shown period of a date.
        std::function<QPair<QString, QString>(const QDate&)> Period;
    } cases[] = {
        {"per week", TLeadTimeTotal::ltWeek, true,
         [](const QDate& d) {
             int year = 0;
             const int week = d.weekNumber(&year);
             return QPair<QString, QString>{QString::number(year * 100 + week), QString::number(week)};
         }},
        {"per day", TLeadTimeTotal::ltDay, true, [](const QDate& d) { return QPair<QString, QString>{Day8(d), Day8(d)}; }},
        {"per month by creation", TLeadTimeTotal::ltMonth, false,
         [](const QDate& d) { return QPair<QString, QString>{d.toString(S("yyyyMM")), QString::number(d.month())}; }},
    };
    for (const auto& c : cases) {
        // The expected averages per period and country, summed here from the rows.
        QMap<QPair<QString, QString>, QPair<double, int>> sums;
        QMap<QString, QString> shown;
        for (const QList<TDbValue>& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(0).AsString(), S("yyyyMMdd"));
            const QDate created = QDateFromDateTime(row.at(1).AsDateTime());
            const QDate placed = c.PerArrival ? arrival : created;
            if (placed < from || placed > to)
                continue;
            const auto [key, show] = c.Period(placed);
            auto& sum = sums[{key, row.at(2).AsString()}];
            sum.first += created.daysTo(arrival);
            ++sum.second;
            shown[key] = show;
        }
        ASSERT_GE(sums.size(), 2) << c.Name;
        TLeadRows expected;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            expected[it.key()] = {shown.value(it.key().first), it->first / it->second};
        TLeadCriteria criteria{from, to};
        criteria.Total = c.Total;
        criteria.PerArrival = c.PerArrival;
        criteria.Group = TLeadTimeGroup::lgCountry;
        ExpectSame(Run(criteria), expected, QString::fromLatin1(c.Name));
    }
}

// --- the window

// The main window of a 1366x768 screen with the report window maximized in it.
QImage WindowPicture(QWidget& AMain, QWidget& AForm)
{
    AMain.resize(1366, 768);
    for (QWidget* w = AForm.parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            sub->showMaximized();
            break;
        }
    QCoreApplication::processEvents();
    return AMain.grab().toImage();
}

// A line of the PDF text holding the grouping text and the lead days, apart from the rest.
bool HasLine(const QString& AText, const QString& AGroup, const QString& ALeadDays)
{
    return AText.contains(QRegularExpression(S("^\\s*%1\\s+%2\\s*$")
                                                 .arg(QRegularExpression::escape(AGroup), QRegularExpression::escape(ALeadDays)),
                                             QRegularExpression::MultilineOption));
}

TEST_F(TLeadTimeReportTest, WindowThroughItsActionPrintsThePlainAveragesPerMonthAndSegment)
{
    TLeadTimeReport* form = OpenThroughAction<TLeadTimeReport>("aLeadTime");
    ASSERT_NE(form, nullptr);
    // The headings of the hotel set-up on the toggles and the lists; nothing checked.
    EXPECT_EQ(form->rbGroupBySegment->text(), THeader::GetSegmentHeader(false));
    EXPECT_EQ(form->lblSegment->text(), form->rbGroupBySegment->text());
    EXPECT_EQ(form->lblGuestType->text(), THeader::GetGuestTypeHeader(false));
    EXPECT_GT(form->cbSegment->Count(), 1);
    EXPECT_GT(form->cxccbCountry->Count(), 1);
    for (TCheckListBox* l : {form->cbSegment, form->cbPurpose, form->cbPOS, form->cbGuestType})
        EXPECT_TRUE(TLeadTimeReport::CheckedCSV(*l).isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(form->CheckedCountriesCSV().isEmpty());
    EXPECT_TRUE(form->rbTotalMonth->isChecked());
    EXPECT_TRUE(form->rbGroupBySegment->isChecked());
    EXPECT_TRUE(form->rbPerArrivalDate->isChecked());
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per month"));
    // This report's default statuses count guests in house and departed.
    form->cbInHouse->setChecked(false);
    form->bbtnDefaultStatusClick();
    EXPECT_TRUE(form->cbInHouse->isChecked());
    EXPECT_TRUE(form->cbOutOfHouse->isChecked());
    EXPECT_FALSE(form->cbXCancelled->isChecked());
    EXPECT_FALSE(form->cbNoShow->isChecked());
    SaveScreenshot(WindowPicture(*Main, *form), S("lead_time_report_window"));

    // The quarter before the system date's.
    const QDate from = QDate(Today().year(), ((Today().month() - 1) / 3) * 3 + 1, 1).addMonths(-3), to = from.addMonths(3).addDays(-1);
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    const TLeadRows expected = PlainPerMonthAndSegment(from, to);
    ASSERT_GE(expected.size(), 3);
    const QString text = PdfText(*form, "lead_time_quarter");
    EXPECT_TRUE(text.contains(S("Lead time")));
    EXPECT_TRUE(text.contains(S("Country: All")));
    EXPECT_TRUE(text.contains(S("Lead days")));
    EXPECT_TRUE(text.contains(form->rbGroupBySegment->text()));
    for (int m = 0; m < 3; ++m)
        EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*%1\\s*$").arg(form->PeriodText(QString::number(from.addMonths(m).month()))),
                                                     QRegularExpression::MultilineOption)))
            << m;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_TRUE(HasLine(text, it.key().second, FormatFloat(S("0.0"), it->LeadDays)))
            << it.key().first.toStdString() << " " << it.key().second.toStdString();

    // The preview and the spreadsheet.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("lead_time_report_preview"));
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QStringList cells = SheetText(Opened.first()).split(QLatin1Char('\n'));
    // The rows in their order, each grouping text followed by its lead days.
    int at = -1;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        at = int(cells.indexOf(it.key().second, at + 1));
        ASSERT_GE(at, 0) << it.key().second.toStdString() << "\n" << cells.join(S("|")).toStdString();
        // The lead days follow the grouping text, as a number or as the printed text.
        bool number = false;
        const QString next = cells.value(at + 1).trimmed();
        const double value = next.toDouble(&number);
        EXPECT_TRUE(number ? std::abs(value - it->LeadDays) < 0.051 : next == FormatFloat(S("0.0"), it->LeadDays))
            << it.key().second.toStdString() << " " << next.toStdString();
    }
}

TEST_F(TLeadTimeReportTest, PeriodHeadingsPerKindAndTheCountryLine)
{
    TLeadTimeReport* form = OpenThroughAction<TLeadTimeReport>("aLeadTime");
    ASSERT_NE(form, nullptr);
    form->bbtnDefaultStatusClick();
    const QDate from = Today().addDays(-20), to = Today().addDays(-7);
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    const TDbResultSet arrivals = Guests(S("SELECT DISTINCT r.ArrivalDate FROM Reservations r JOIN ReservationMain m "
                                          "ON m.REFERENCENUMBER = r.ReferenceNumber WHERE @booked AND m.HOTELNUMBER = 1 "
                                          "AND r.Status <= :Last AND r.ReservationCreateDate IS NOT NULL "
                                          "AND r.ArrivalDate BETWEEN :F AND :T ORDER BY 1"),
                                        {{S("Last"), static_cast<int>(TReservationStatus::rsOutOfHouse)}, {S("F"), Day8(from)}, {S("T"), Day8(to)}});
    ASSERT_GE(arrivals.RowCount(), 2);

    const struct {
        QRadioButton* Toggle;
        const char* PageCaption;
        std::function<QString(const QDate&)> Heading;
    } kinds[] = {
        {form->rbTotalWeek, "Page per week", [](const QDate& d) { return S("Week: %1").arg(d.weekNumber()); }},
        {form->rbTotalDay, "Page per day", [](const QDate& d) { return DateToStr(DateTimeFromQDate(d)); }},
    };
    for (const auto& k : kinds) {
        k.Toggle->setChecked(true);
        EXPECT_EQ(form->sbPagePerDay->text(), S(k.PageCaption));
        const QString text = PdfText(*form, k.PageCaption);
        for (const QList<TDbValue>& row : arrivals.Rows) {
            const QString heading = k.Heading(QDate::fromString(row.at(0).AsString(), S("yyyyMMdd")));
            EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*%1\\s*$").arg(QRegularExpression::escape(heading)),
                                                         QRegularExpression::MultilineOption)))
                << S(k.PageCaption).toStdString() << " " << heading.toStdString();
        }
    }

    // Checked countries print by name; every one checked reads "All" again.
    form->cxccbCountry->SetChecked(0, true);
    form->cxccbCountry->SetChecked(1, true);
    const QStringList items = form->cxccbCountry->Items();
    EXPECT_EQ(form->CountryText(), S("Country: %1, %2").arg(items.at(0), items.at(1)));
    EXPECT_EQ(form->CheckedCountriesCSV(), S("%1,%2").arg(form->cxccbCountry->Objects(0)).arg(form->cxccbCountry->Objects(1)));
    form->cxccbCountry->SetCheckedAll();
    EXPECT_EQ(form->CountryText(), S("Country: All"));
}

TEST_F(TLeadTimeReportTest, NoRowsGiveTheMessageAndNoReport)
{
    TLeadTimeReport* form = OpenThroughAction<TLeadTimeReport>("aLeadTime");
    ASSERT_NE(form, nullptr);
    form->bbtnDefaultStatusClick();
    const QDate far = Today().addYears(5);
    form->SetFromDate(DateTimeFromQDate(far));
    form->SetToDate(DateTimeFromQDate(far.addDays(10)));
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});
}

TEST_F(TLeadTimeReportTest, ListsAndCountriesAreStoredAsNumbersAfterTheBaseKeys)
{
    TLeadTimeReport* form = OpenThroughAction<TLeadTimeReport>("aLeadTime");
    ASSERT_NE(form, nullptr);
    ASSERT_GE(form->cbPOS->Count(), 2);
    form->cbSegment->SetChecked(0, true);
    form->cbPOS->SetChecked(1, true);
    form->cxccbCountry->SetChecked(2, true);
    form->sbPagePerDay->setChecked(true);
    TPropSaveFile file;
    const QString key = form->ReportName();
    EXPECT_EQ(key, S("ReportsLeadTime"));
    form->PropSaveMain1SaveProperties(file, key);
    const struct {
        const char* Key;
        QString Value;
    } keys[] = {
        {"Segment", QString::number(form->cbSegment->Objects(0))},
        {"Purpose", QString()},
        {"POS", QString::number(form->cbPOS->Objects(1))},
        {"GuestType", QString()},
        {"Country", QString::number(form->cxccbCountry->Objects(2))},
    };
    for (const auto& k : keys)
        EXPECT_EQ(file.ReadString(key, S(k.Key), S("missing")), k.Value) << k.Key;
    form->RestoreSettings();
    EXPECT_TRUE(TLeadTimeReport::CheckedCSV(*form->cbSegment).isEmpty());
    EXPECT_TRUE(form->CheckedCountriesCSV().isEmpty());
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(TLeadTimeReport::CheckedCSV(*form->cbSegment), keys[0].Value);
    EXPECT_EQ(TLeadTimeReport::CheckedCSV(*form->cbPOS), keys[2].Value);
    EXPECT_EQ(form->CheckedCountriesCSV(), keys[4].Value);
    // The base's keys are kept too: its page toggle reads back.
    EXPECT_TRUE(form->sbPagePerDay->isChecked());
    TPropSaveFile empty;
    form->PropSaveMain1ReadProperties(empty, key);
    EXPECT_TRUE(TLeadTimeReport::CheckedCSV(*form->cbSegment).isEmpty());
    EXPECT_TRUE(form->CheckedCountriesCSV().isEmpty());
}

TEST_F(TLeadTimeReportTest, SpreadsheetPagesAfterTheFirstCarryTheHeaderOnlyWhenTheHotelAsks)
{
    const struct {
        const char* Setting;
        bool EveryPage;
    } cases[] = {{"0", false}, {"1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Setting);
        SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S(c.Setting));
        TLeadTimeReport* form = OpenThroughAction<TLeadTimeReport>("aLeadTime");
        ASSERT_NE(form, nullptr);
        form->bbtnDefaultStatusClick();
        const QDate from = QDate(Today().year(), Today().month(), 1).addMonths(-3), to = from.addMonths(3).addDays(-1);
        form->SetFromDate(DateTimeFromQDate(from));
        form->SetToDate(DateTimeFromQDate(to));
        // A page per month: three pages.
        form->sbPagePerDay->setChecked(true);
        form->rbExcelFormatOld->setChecked(true);
        Opened.clear();
        form->Excel();
        ASSERT_EQ(Opened.size(), 1);
        const QString file = Opened.first();
        const QStringList cells = (file.endsWith(S(".xls")) ? XlsText(file) : SheetText(file)).split(QLatin1Char('\n'));
        EXPECT_EQ(cells.count(S("Lead days")), c.EveryPage ? 3 : 1);
    }
}

}   // namespace
