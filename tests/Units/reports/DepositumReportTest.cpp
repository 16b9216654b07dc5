// The deposit statement over the small demo hotel's deposits, asked of its groups and its
// provisional and tentative stays (none, part, two and full payments, nothing asked, a
// cancelled deposit), opened through the reports main window's action on the offscreen
// platform. The rows are compared with plain selects, the
// PDF is read back with pdftotext and the spreadsheet with openpyxl.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/DepositumForm.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The deposit lines as the statement selects them: one per follow-up and posting on it.
const char* const DepositRows =
    "FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "JOIN Countries co ON co.CountryNumber = r.Currency "
    "LEFT JOIN Transactions t ON t.DepositfollowupNumber = f.FollowUpNumber AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 "
    "WHERE f.Type = 15 AND EXISTS (SELECT 1 FROM PersonalFollowUpXTab p WHERE p.FollowUpNumber = f.FollowUpNumber) ";

class DepositumReportTest : public TReportActionTest {
protected:
    TDepositumForm* Open() { return OpenThroughAction<TDepositumForm>("aDepositumAction"); }

    TDateTime Today() const { return THotelSetupTX::SystemDateGet(); }

    // The (follow-up, posting) lines of a condition.
    int Count(const QString& ACondition, const TDbParams& AParams = {}) const
    {
        return int(Query(S("SELECT DISTINCT f.FollowUpNumber, t.TransactionNumber ") + S(DepositRows) + ACondition, AParams)
                       .Rows.size());
    }

    static int Rows(TDepositumForm& AForm) { return AForm.FollowUps()->Client()->RecordCount(); }

    // Every state on, every status and type on: nothing restricts but the period.
    static void Unrestricted(TDepositumForm& AForm)
    {
        AForm.btnStatesAll->click();
        AForm.btnStatusAll->click();
        AForm.bbtnTypesAllClick(true);
    }

    // The lines of the PDF that carry a reference number as a word.
    static QStringList LinesOf(const QString& AText, int AReference)
    {
        const QRegularExpression word(S("(^|\\s)%1(\\s|$)").arg(AReference));
        QStringList lines;
        for (const QString& line : AText.split(QLatin1Char('\n')))
            if (word.match(line).hasMatch())
                lines << line;
        return lines;
    }
};

TEST(DepositumTexts, PrioritiesStatusLettersAndNumberLists)
{
    using namespace TodoReportTexts;
    const struct {
        int Priority;
        const char* Text;
    } priorities[] = {{0, "High"}, {4, "A"}, {15, "C3"}, {16, "Low"}, {17, "None"}, {40, "40"}, {-1, "-1"}};
    for (const auto& p : priorities)
        EXPECT_EQ(PriorityText(p.Priority), S(p.Text)) << p.Priority;
    EXPECT_EQ(StatusLetter(0), S("C"));
    EXPECT_EQ(StatusLetter(8), S("N"));
    EXPECT_EQ(StatusLetter(9), QString());
    EXPECT_EQ(StatusLetter(-1), QString());

    const struct {
        const char* Text;
        QList<int64_t> Numbers;
        const char* Bad;
    } lists[] = {{"12, 13", {12, 13}, ""}, {" 7 ,, 8 ", {7, 8}, ""}, {"", {}, ""},
                 {"12, x", {}, "x"},      {"5-8", {}, "5-8"},        {"3,-4", {}, "-4"}, {"1.5", {}, "1.5"}};
    for (const auto& l : lists) {
        QString bad;
        EXPECT_EQ(ParseNumbers(S(l.Text), bad), l.Numbers) << l.Text;
        EXPECT_EQ(bad, S(l.Bad)) << l.Text;
    }
}

TEST_F(DepositumReportTest, AllListsEveryDepositAndPostingWithThePageTotalsOfThePlainSums)
{
    TDepositumForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Todo - Depositum"));
    EXPECT_TRUE(form->rbUntil->isChecked());
    EXPECT_TRUE(form->cbTodo->isChecked());
    EXPECT_FALSE(form->cbDone->isChecked());
    EXPECT_FALSE(form->cbOutOfHouse->isChecked());
    EXPECT_EQ(form->lblFromCaption->text(), S("Selected to date "));
    EXPECT_TRUE(form->lblTo->isHidden());
    SaveScreenshot(Main->grab().toImage(), S("depositum_window"));

    form->rbAll->setChecked(true);
    EXPECT_TRUE(form->lblFrom->isHidden());
    Unrestricted(*form);
    const TDbResultSet lines = Query(S("SELECT DISTINCT f.FollowUpNumber, x.ReferenceNumber, f.DepositAmount, t.PriceOverwrite, "
                                       "f.Priority, co.CurrencyCode, t.TransactionNumber ") +
                                     S(DepositRows) + S("AND f.State <> 4"));
    ASSERT_GE(lines.Rows.size(), 6);
    const QString text = PdfText(*form, "deposits");
    EXPECT_EQ(Rows(*form), lines.Rows.size());
    EXPECT_TRUE(text.contains(S("Deposit statement of all Todo - Depositum")));
    EXPECT_TRUE(text.contains(S("Type criteria: To-Do, Done, Cancelled")));

    // The footer of the last page: the running sums of every line.
    double wanted = 0, received = 0, difference = 0;
    QMap<int, int> linesPerFollowUp;
    for (const auto& row : lines.Rows) {
        const double w = row.at(2).AsFloat();
        wanted += w;
        received += row.at(3).IsNull() ? 0 : row.at(3).AsFloat();
        difference += row.at(3).IsNull() ? w : w - row.at(3).AsFloat();
        ++linesPerFollowUp[int(row.at(0).AsInteger())];
    }
    const QString format = TMiscSMX::PriceDisplayFormat();
    const QString lastPage = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).last();
    const QRegularExpression total(S("Total\\s+%1\\s+%2\\s+%3")
                                       .arg(QRegularExpression::escape(FormatFloat(format, wanted)),
                                            QRegularExpression::escape(FormatFloat(format, received)),
                                            QRegularExpression::escape(FormatFloat(format, difference))));
    EXPECT_TRUE(total.match(lastPage).hasMatch()) << lastPage.toStdString();

    // The kinds of deposit, each by its printed lines.
    bool none = false, two = false, zero = false, p17 = false, p40 = false;
    for (const auto& row : lines.Rows) {
        const int number = int(row.at(0).AsInteger());
        const int reference = int(row.at(1).AsInteger());
        const double w = row.at(2).AsFloat();
        const QStringList printed = LinesOf(text, reference);
        ASSERT_EQ(printed.size(), linesPerFollowUp[number]) << reference;
        const QString wantedText = FormatFloat(format, w);
        for (const QString& line : printed)
            EXPECT_TRUE(line.contains(wantedText)) << line.toStdString();
        if (row.at(3).IsNull() && w != 0) {
            none = true;
            // No posting: "Difference" repeats "Wanted" and nothing stands between them.
            EXPECT_TRUE(QRegularExpression(S("%1\\s+%2\\s+%1\\s")
                                               .arg(QRegularExpression::escape(wantedText),
                                                    QRegularExpression::escape(row.at(5).AsString())))
                            .match(printed.first())
                            .hasMatch())
                << printed.first().toStdString();
        }
        if (linesPerFollowUp[number] == 2)
            two = true;
        if (w == 0) {
            zero = true;
            EXPECT_FALSE(printed.first().contains(row.at(5).AsString())) << printed.first().toStdString();
        }
        if (row.at(4).AsInteger() == 17) {
            p17 = true;
            EXPECT_TRUE(printed.first().contains(S("None")));
        }
        if (row.at(4).AsInteger() == 40) {
            p40 = true;
            EXPECT_TRUE(printed.first().contains(S(" 40 ")));
        }
    }
    EXPECT_TRUE(none && two && zero && p17 && p40);

    // The spreadsheet: every reference read back.
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = SheetText(Opened.first());
    for (const auto& row : lines.Rows)
        EXPECT_TRUE(sheet.contains(row.at(1).AsString())) << row.at(1).AsString().toStdString();
    form->rbExcelFormatOld()->setChecked(true);

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(Main->grab().toImage(), S("depositum_preview"));
}

TEST_F(DepositumReportTest, UntilDateAndAllSelectByTheirRuleAndNeverListCancelledDeposits)
{
    TDepositumForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->btnStatusAll->click();
    const TDateTime today = Today();
    const auto day = [&](int AOffset) { return TDateTime(double(today) + AOffset); };
    const struct {
        const char* Name;
        QRadioButton* TDepositumForm::*Mode;
        int From, To;
    } cases[] = {{"until a past day", &TDepositumForm::rbUntil, -3, -3},  {"until today", &TDepositumForm::rbUntil, 0, 0},
                 {"until a future day", &TDepositumForm::rbUntil, 20, 20}, {"a past week", &TDepositumForm::rbDate, -7, -1},
                 {"today", &TDepositumForm::rbDate, 0, 0},                  {"the next month", &TDepositumForm::rbDate, 1, 30},
                 {"all", &TDepositumForm::rbAll, 0, 0}};
    int listed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        (form->*c.Mode)->setChecked(true);
        form->SetFromDate(day(c.From));
        form->SetToDate(day(c.To));
        QString condition = S("AND f.State IN (0, 1, 2) ");
        TDbParams params;
        if (form->rbUntil->isChecked()) {
            // "Until" selects up to and including the from date, which the title names.
            condition += S("AND f.[Date] < :T");
            params = {{S("T"), TDbValue(day(c.From + 1))}};
        } else if (form->rbDate->isChecked()) {
            condition += S("AND f.[Date] >= :F AND f.[Date] < :T");
            params = {{S("F"), TDbValue(day(c.From))}, {S("T"), TDbValue(day(c.To + 1))}};
        }
        const int expected = Count(condition, params);
        QStringList messages;
        if (expected == 0)
            AnswerMessage(messages);
        const bool prepared = form->PrepareNew() != nullptr;
        EXPECT_EQ(prepared, expected > 0);
        if (prepared) {
            EXPECT_EQ(Rows(*form), expected);
            TDataSet& rows = *form->FollowUps()->Client();
            for (rows.First(); !rows.Eof(); rows.Next())
                EXPECT_NE(rows.FieldByName(S("State"))->AsInteger(), 4);
            listed += expected;
        } else {
            EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});
        }
        if (form->rbUntil->isChecked())
            EXPECT_EQ(form->TitleText(), S("Deposit statement until ") + DateToStr(day(c.From)));
    }
    EXPECT_GT(listed, 0);

    // All three states still leave the cancelled deposits out; none lists every state.
    const int cancelled = Count(S("AND f.State = 4"));
    ASSERT_GT(cancelled, 0);
    form->rbAll->setChecked(true);
    form->btnStatesAll->click();
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Rows(*form), Count(S("AND f.State <> 4")));
    for (QCheckBox* c : {form->cbTodo, form->cbDone, form->cbCancelled})
        c->setChecked(false);
    EXPECT_EQ(form->StateCriteriaText(), S("Type criteria"));
    ASSERT_NE(form->PrepareNew(), nullptr);
    const int everything = Count(QString());
    EXPECT_EQ(Rows(*form), everything);

    // No type, status or hotel ticked restricts nothing.
    form->bbtnTypesNone->click();
    form->btnStatusNone->click();
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Rows(*form), everything);
}

TEST_F(DepositumReportTest, CustomerNumbersTakeCommasAndAnItemThatIsNoNumberGivesAMessageAndNoOutput)
{
    TDepositumForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->rbAll->setChecked(true);
    Unrestricted(*form);
    // Typed as the caption asks, whatever the locale's decimal separator.
    QTest::keyClicks(form->edCustomerNumber, S("12,13;-4."));
    EXPECT_EQ(form->edCustomerNumber->text(), S("12,13-4"));

    // The customer linked to one deposit's reservation.
    const TDbResultSet customers =
        Query(S("SELECT DISTINCT ra.Link FROM ReservationAddress ra JOIN ReservationAddressXTab rax ON rax.AddressNumber = "
                "ra.AddressNumber JOIN ReservationFollowUpXTab x ON x.ReferenceNumber = rax.ReferenceNumber AND "
                "x.GuestNumber = rax.GuestNumber JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber "
                "WHERE f.Type = 15 AND f.State <> 4 AND ra.Link > 0"));
    ASSERT_FALSE(customers.Rows.isEmpty());
    const QString customer = customers.Rows.first().at(0).AsString();
    const int expected = Count(S("AND f.State <> 4 AND EXISTS (SELECT 1 FROM ReservationAddressXTab rax JOIN "
                                 "ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber WHERE "
                                 "rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber AND ra.Link = ") +
                               customer + S(")"));
    form->edCustomerNumber->setText(customer + S(", 999999"));
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Rows(*form), expected);

    for (const char* typed : {"12, x", "5-8"}) {
        SCOPED_TRACE(typed);
        form->edCustomerNumber->setText(S(typed));
        QStringList messages;
        AnswerMessage(messages);
        EXPECT_EQ(form->PrepareNew(), nullptr);
        EXPECT_EQ(messages, QStringList{S("'%1' is not a number").arg(S(typed).section(S(", "), -1))});
    }
}

TEST_F(DepositumReportTest, TwoEqualPaymentsOfOneDepositAreTwoLinesAndBothAreReceived)
{
    // A deposit paid once, then paid again with the same amount (a second instalment).
    const TDbResultSet once = Query(S("SELECT f.FollowUpNumber, MIN(t.TransactionNumber), MIN(t.Pieces * t.PriceOverwrite) ") +
                                    S(DepositRows) + S("AND f.State <> 4 GROUP BY f.FollowUpNumber HAVING COUNT(DISTINCT "
                                                       "t.TransactionNumber) = 1 AND MIN(t.PriceOverwrite) <> 0"));
    ASSERT_FALSE(once.Rows.isEmpty());
    const int64_t followUp = once.Rows.first().at(0).AsInteger();
    const TDbValue posting = once.Rows.first().at(1);
    const double paid = once.Rows.first().at(2).AsFloat();
    const TDbResultSet first = Query(S("SELECT * FROM Transactions WHERE TransactionNumber = :N"), {{S("N"), posting}});
    const TDbResultSet next = Query(S("SELECT MAX(TransactionNumber) + 1, MAX(GlobalTransactionNumber) + 1 FROM Transactions"));
    ASSERT_EQ(first.RowCount(), 1);
    QList<std::pair<QString, TDbValue>> second;
    for (int c = 0; c < first.ColumnCount(); ++c) {
        const QString name = first.Columns.at(c).Name;
        second.append({name, name.compare(S("TransactionNumber"), Qt::CaseInsensitive) == 0         ? next.Rows.first().at(0)
                             : name.compare(S("GlobalTransactionNumber"), Qt::CaseInsensitive) == 0 ? next.Rows.first().at(1)
                                                                                                     : first.Rows.first().at(c)});
    }
    Insert(S("Transactions"), second);

    TDepositumForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->rbAll->setChecked(true);
    Unrestricted(*form);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Rows(*form), Count(S("AND f.State <> 4")));
    int lines = 0;
    double received = 0;
    TDataSet& rows = *form->FollowUps()->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(S("FollowUpNumber"))->AsInteger() == followUp) {
            ++lines;
            received += rows.FieldByName(S("PriceOverWrite"))->AsFloat();
        }
    EXPECT_EQ(lines, 2);
    EXPECT_DOUBLE_EQ(received, 2 * paid);
}

}   // namespace
