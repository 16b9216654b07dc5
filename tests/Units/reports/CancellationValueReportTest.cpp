// The cancellation-value window on the small demo hotel over 28 months (system date 14 March
// 2025): opened through its catalogue action; the cancelled reservation guests of a past
// month and of the current month by cancellation date, and of a coming month by MIS date,
// against plain selects of the cancellation log and of MISTable per value type, in the PDF
// and the spreadsheet read back by pdftotext and openpyxl; no-shows; and the edge cases of
// the criteria and of the cell texts.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reports/management/MISDeleted_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
using TForm = TMISDeleted;
using TKey = std::pair<int, int>;
using TTurnovers = std::array<double, 5>;
// MISTable's value types in the order of the report's columns.
constexpr int ColumnTypes[5] = {1, 3, 2, 4, 5};
const char* const ColumnFields[5] = {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHalls", "TurnoverRestaurant", "TurnoverOther"};

class TCancellationValueReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    TForm* Open() { return OpenThroughAction<TForm>("aMISDeleted"); }

    static void SetPeriod(TForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // The guests of the statuses whose first cancellation entry (their own, else the booking
    // row's) lies in the days, as a plain select finds them; a no-show without one counts
    // from its arrival.
    std::set<TKey> PlainByCancelDate(const QString& AStatuses, const QDate& AFrom, const QDate& ATo) const
    {
        const QString first = S("(SELECT MIN(CONVERT(VARCHAR(8), f.CreatedDate, 112)) FROM ReservationFollowUpXTab x JOIN FollowUp f "
                                "ON f.FollowUpNumber = x.FollowUpNumber WHERE f.Type = 5 AND f.SubType = 3 AND "
                                "x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = %1)");
        const TDbResultSet rs = Query(S("SELECT r.ReferenceNumber, r.GuestNumber, r.Status, r.ArrivalDate, %1, %2 FROM Reservations r "
                                        "WHERE r.ReferenceNumber > 0 AND r.Status IN (%3)")
                                          .arg(first.arg(S("r.GuestNumber")), first.arg(S("0")), AStatuses));
        std::set<TKey> keys;
        for (const QList<TDbValue>& row : rs.Rows) {
            QString day = !row.at(4).IsNull() ? row.at(4).AsString() : !row.at(5).IsNull() ? row.at(5).AsString() : QString();
            if (day.isEmpty() && row.at(2).AsInteger() == 8)
                day = row.at(3).AsString();
            if (!day.isEmpty() && day >= Day8(AFrom) && day <= Day8(ATo))
                keys.insert({int(row.at(0).AsInteger()), int(row.at(1).AsInteger())});
        }
        return keys;
    }

    // The guests of the statuses with MIS rows in the days.
    std::set<TKey> PlainByMISDate(const QString& AStatuses, const QDate& AFrom, const QDate& ATo) const
    {
        const TDbResultSet rs = Query(S("SELECT DISTINCT m.ReferenceNumber, m.GuestNumber FROM MISTable m JOIN Reservations r ON "
                                        "r.ReferenceNumber = m.ReferenceNumber AND r.GuestNumber = m.GuestNumber WHERE r.Status IN (%1) "
                                        "AND m.DateStamp BETWEEN :F AND :L")
                                          .arg(AStatuses),
                                      {{S("F"), Day8(AFrom)}, {S("L"), Day8(ATo)}});
        std::set<TKey> keys;
        for (const QList<TDbValue>& row : rs.Rows)
            keys.insert({int(row.at(0).AsInteger()), int(row.at(1).AsInteger())});
        return keys;
    }

    // A guest's turnover per column: its MIS rows (of the days when given), VAT included,
    // package left out, no provision; a deletion counts as the turnover it took out.
    TTurnovers PlainTurnover(const TKey& AKey, const QDate& AFrom = {}, const QDate& ATo = {}) const
    {
        QString sql = S("SELECT ValueType, SUM(CASE WHEN CorrectionDeleted = 1 THEN -1 ELSE 1 END * "
                        "(ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0))) FROM MISTable WHERE ReferenceNumber = :R AND GuestNumber = :G "
                        "AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)");
        TDbParams params{{S("R"), AKey.first}, {S("G"), AKey.second}};
        if (AFrom.isValid()) {
            sql += S(" AND DateStamp BETWEEN :F AND :L");
            params.Set(S("F"), Day8(AFrom));
            params.Set(S("L"), Day8(ATo));
        }
        TTurnovers t{};
        for (const QList<TDbValue>& row : Query(sql + S(" GROUP BY ValueType"), params).Rows)
            for (int c = 0; c < 5; ++c)
                if (row.at(0).AsInteger() == ColumnTypes[c])
                    t[std::size_t(c)] += row.at(1).IsNull() ? 0 : row.at(1).AsFloat();
        return t;
    }

    static std::map<TKey, TTurnovers> ReportRows(TForm& AForm)
    {
        std::map<TKey, TTurnovers> rows;
        TBasicClient& r = *AForm.Rows();
        for (r.First(); !r.Eof(); r.Next()) {
            TTurnovers& t = rows[{r.FieldByName(S("ReferenceNumber"))->AsInteger(), r.FieldByName(S("GuestNumber"))->AsInteger()}];
            for (int c = 0; c < 5; ++c)
                t[std::size_t(c)] = double(r.FieldByName(S(ColumnFields[c]))->AsCurrency());
        }
        return rows;
    }

    static QString Amount(double AValue) { return FormatFloat(S("###,###"), AValue); }

    TppReport* Prepare(TForm& AForm)
    {
        Messages.clear();
        AnswerMessage(Messages);
        return AForm.PrepareNew();
    }
};

TEST_F(TCancellationValueReportTest, AMonthsCancellationsMatchThePlainLogAndMISRows)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->cbXCancelled->isChecked());
    EXPECT_FALSE(form->cbNoShow->isChecked());
    EXPECT_TRUE(form->rbSortByReference->isChecked());
    EXPECT_TRUE(form->cbShowTotals->isChecked());
    EXPECT_TRUE(form->rbShowPerCancelDate->isChecked());
    EXPECT_EQ(form->cbSegment->Count(), QueryInt(S("SELECT COUNT(*) FROM Segments")));
    const QString word = THotelSetupTX::Setting(TSetting::hsTurnawayCaption, 0);
    EXPECT_EQ(form->cbTurnawayNote->text(), S("Show %1 note").arg(word));
    EXPECT_EQ(form->rbSortByTurnawayReason->text(), word + S(" Reason"));
    SaveScreenshot(MainPicture(), S("cancellation_value_window"));

    const struct {
        const char* Case;
        QDate From, To;
        bool ByMISDate;
    } periods[] = {{"past month", {2025, 2, 1}, {2025, 2, 28}, false},
                   {"this month", {2025, 3, 1}, {2025, 3, 31}, false},
                   {"coming month by MIS date", {2025, 5, 1}, {2025, 5, 31}, true}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Case);
        SetPeriod(*form, p.From, p.To);
        (p.ByMISDate ? form->rbShowPerArrivalDate : form->rbShowPerCancelDate)->setChecked(true);
        const std::set<TKey> keys = p.ByMISDate ? PlainByMISDate(S("7"), p.From, p.To) : PlainByCancelDate(S("7"), p.From, p.To);
        ASSERT_FALSE(keys.empty());
        ASSERT_NE(Prepare(*form), nullptr) << Messages.join(S("|")).toStdString();
        const std::map<TKey, TTurnovers> rows = ReportRows(*form);
        ASSERT_EQ(rows.size(), keys.size());
        TTurnovers grand{};
        for (const TKey& key : keys) {
            SCOPED_TRACE(testing::Message() << key.first << "/" << key.second);
            ASSERT_TRUE(rows.count(key));
            const TTurnovers want = p.ByMISDate ? PlainTurnover(key, p.From, p.To) : PlainTurnover(key);
            for (int c = 0; c < 5; ++c) {
                EXPECT_NEAR(rows.at(key)[std::size_t(c)], want[std::size_t(c)], 0.005) << c;
                grand[std::size_t(c)] += want[std::size_t(c)];
            }
        }
        // A cancellation takes turnover out: the value lost reads positive.
        EXPECT_GT(grand[0], 0);
        EXPECT_EQ(GetEmailInfo()->Subject, S("CXL Value for %1 to %2").arg(DateToStr(DateTimeFromQDate(p.From)), DateToStr(DateTimeFromQDate(p.To))));

        const QString pdf = PdfText(*form, "cancellation_value");
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        for (const TKey& key : keys)
            EXPECT_TRUE(pdf.contains(TForm::ReferenceText(key.first, key.second))) << key.first;
        QString grandLine;
        for (const QString& line : pdf.split(QLatin1Char('\n')))
            if (line.contains(S("Grand total")))
                grandLine = line.simplified();
        QStringList want{S("Grand total")};
        for (const double v : grand)
            if (std::round(v) != 0)
                want << Amount(v);
        EXPECT_EQ(grandLine, want.join(QLatin1Char(' '))) << pdf.toStdString();
        // A total per reservation.
        std::set<int> references;
        for (const TKey& key : keys)
            references.insert(key.first);
        EXPECT_EQ(pdf.count(S("Reservation total")), int(references.size())) << pdf.toStdString();

        // The spreadsheet: every reference and the grand total of the rooms.
        ASSERT_NE(form->PrepareNew(), nullptr);
        Opened.clear();
        form->rbExcelFormatOld()->setChecked(true);
        form->Excel();
        ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        const QString sheet = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
        for (const TKey& key : keys)
            EXPECT_TRUE(sheet.contains(TForm::ReferenceText(key.first, key.second))) << key.first;
        EXPECT_TRUE(sheet.contains(S("Grand total")));
    }
    form->rbShowPerCancelDate->setChecked(true);
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("cancellation_value_preview"));

    // No-Show adds the no-shows of the year, each from its arrival when it has no entry.
    SetPeriod(*form, {2024, 3, 1}, {2025, 3, 13});
    form->cbNoShow->setChecked(true);
    ASSERT_NE(Prepare(*form), nullptr);
    const std::set<TKey> both = PlainByCancelDate(S("7,8"), {2024, 3, 1}, {2025, 3, 13});
    EXPECT_GT(both.size(), PlainByCancelDate(S("7"), {2024, 3, 1}, {2025, 3, 13}).size());
    EXPECT_EQ(ReportRows(*form).size(), both.size());
}

TEST_F(TCancellationValueReportTest, EdgeCasesOfTheCriteriaAndTheTexts)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);

    // No status: an empty list, which the database reads as both.
    form->cbXCancelled->setChecked(false);
    EXPECT_TRUE(form->StatusSet().IsEmpty());
    EXPECT_EQ(form->Criteria1Text(), S("Reservation status criteria: "));
    form->cbXCancelled->setChecked(true);
    form->cbNoShow->setChecked(true);
    EXPECT_EQ(form->Criteria1Text(), S("Reservation status criteria: X-Cancelled, No-Show"));
    form->cbNoShow->setChecked(false);

    // The to date counts whole: the day after it is what the database is sent.
    const TDbResultSet days = Query(S("SELECT MIN(CONVERT(VARCHAR(8), f.CreatedDate, 112)) FROM FollowUp f WHERE f.Type = 5 AND "
                                      "f.SubType = 3 AND f.CreatedDate >= :F"),
                                    {{S("F"), DateTimeFromQDate({2025, 2, 1})}});
    const QDate day = QDate::fromString(days.Value(0, 0).AsString(), S("yyyyMMdd"));
    ASSERT_TRUE(day.isValid());
    SetPeriod(*form, day, day);
    ASSERT_NE(Prepare(*form), nullptr);
    EXPECT_EQ(ReportRows(*form).size(), PlainByCancelDate(S("7"), day, day).size());

    // Excluded reference numbers leave those out; kept ones keep only those.
    const TKey first = ReportRows(*form).begin()->first;
    form->edRefNumber->setText(QString::number(first.first));
    ASSERT_NE(Prepare(*form), nullptr);
    for (const auto& [key, t] : ReportRows(*form))
        EXPECT_EQ(key.first, first.first);
    form->cbExcludeRefNumbers->setChecked(true);
    const TppReport* excluded = Prepare(*form);
    if (excluded)
        for (const auto& [key, t] : ReportRows(*form))
            EXPECT_NE(key.first, first.first);
    form->bbAccountNumberClear->click();
    EXPECT_TRUE(form->edRefNumber->text().isEmpty());
    // The edit takes digits and commas only.
    form->edRefNumber->clear();
    QTest::keyClicks(form->edRefNumber, S("12,3a;4 5"));
    EXPECT_EQ(form->edRefNumber->text(), S("12,345"));
    form->edRefNumber->clear();
    form->cbExcludeRefNumbers->setChecked(false);

    // A period without cancellations: the message and no report.
    SetPeriod(*form, {2026, 1, 1}, {2026, 1, 31});
    EXPECT_EQ(Prepare(*form), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});

    // Month and Year follow the system date, whatever the period shown.
    Execute(S("UPDATE System SET SystemDate = '20251215'"));
    THotelSetupTX::SystemDateReload();
    int fired = 0;
    form->OnUpdateFromDate = [&fired](QObject*, TDateTime) { ++fired; };
    form->btnMonth->click();
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(2025, 12, 1));
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), QDate(2025, 12, 31));
    EXPECT_EQ(form->lblTo->text(), DateToStr(DateTimeFromQDate({2025, 12, 31})));
    form->btnYear->click();
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(2025, 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), QDate(2025, 12, 31));
    EXPECT_EQ(fired, 2);
    Execute(S("UPDATE System SET SystemDate = '%1'").arg(Day8(TDemoFixture::DefaultToday())));
    THotelSetupTX::SystemDateReload();

    // Sorting by turn-away note: the toggle off and disabled, the note heading its group.
    form->cbTurnawayNote->setChecked(true);
    form->rbSortByTurnawayNote->setChecked(true);
    EXPECT_FALSE(form->cbTurnawayNote->isChecked());
    EXPECT_FALSE(form->cbTurnawayNote->isEnabled());
    EXPECT_EQ(form->SortIndex(), S("TurnAwayNote;FirstLastName;ReferenceNumber;GuestNumber"));
    SetPeriod(*form, day, day);
    const QString pdf = PdfText(*form, "cancellation_value_by_note");
    EXPECT_TRUE(pdf.contains(S("Reservation cancelled"))) << pdf.toStdString();
    form->rbSortByArrival->setChecked(true);
    EXPECT_TRUE(form->cbTurnawayNote->isEnabled());

    // Cell texts.
    const struct {
        int Reference, Guest;
        const char* Text;
    } references[] = {{1234, 0, "1234"}, {1234, 2, "1234/2"}};
    for (const auto& r : references)
        EXPECT_EQ(TForm::ReferenceText(r.Reference, r.Guest), S(r.Text));
    const struct {
        const char *Company, *Agency, *Agent, *Shown;
    } names[] = {{"Firm", "Agency", "Agent", "Firm"}, {"", "Agency", "Agent", "Agency"}, {"", "", "Agent", "Agent"}, {"", "", "", ""}};
    for (const auto& n : names)
        EXPECT_EQ(TForm::AdditionalName(S(n.Company), S(n.Agency), S(n.Agent)), S(n.Shown)) << n.Shown;
    EXPECT_EQ(TForm::DayText(TDateTime(0)), QString());
    EXPECT_EQ(TForm::DayText(TDateTime(-3)), QString());
    EXPECT_EQ(TForm::DayText(DateTimeFromQDate({2025, 3, 1})), DateToStr(DateTimeFromQDate({2025, 3, 1})));
}

TEST_F(TCancellationValueReportTest, CountriesAndSegmentsComeBackFromTheSettings)
{
    TForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->cxccbCountry->Count(), 2);
    ASSERT_GT(form->cbSegment->Count(), 1);
    form->cxccbCountry->SetChecked(1, true);
    form->cbSegment->SetChecked(0, true);
    const QString countries = form->CheckedCountriesCSV(), segments = form->CheckedSegmentsCSV();
    TPropSaveFile file;
    form->PropSaveMain1SaveProperties(file, S("Test"));
    form->SetFormComponents();
    EXPECT_TRUE(form->CheckedCountriesCSV().isEmpty());
    EXPECT_TRUE(form->CheckedSegmentsCSV().isEmpty());
    EXPECT_TRUE(form->cbVat->isChecked());
    EXPECT_FALSE(form->cbPackage->isChecked());
    form->PropSaveMain1ReadProperties(file, S("Test"));
    EXPECT_EQ(form->CheckedCountriesCSV(), countries);
    EXPECT_EQ(form->CheckedSegmentsCSV(), segments);
}

}   // namespace
