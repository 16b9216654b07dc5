// The SMS report over the small demo hotel and its texted arrival reminders, opened through
// the reports main window's action on the offscreen platform. The PDF is read back with
// pdftotext and compared with the rows a plain select counts.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/reports/SMSReportFrm.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/sms/SMSLogFX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class SMSReportTest : public TReportActionTest {
protected:
    void TearDown() override
    {
        TqxhReportMDIForm_W10::SetReportAutomationSetup({});
        TReportActionTest::TearDown();
    }

    TSMSReportFrm* OpenThroughAction() { return TReportActionTest::OpenThroughAction<TSMSReportFrm>("aSMSReport"); }

    // A sent message of today by plain SQL.
    void AddMessage(int AKey, int AReference, const QString& AText)
    {
        Execute(S("INSERT INTO SMSLog (PK_SMSLog, HotelNumber, DateStamp, UserIDNumber, CountryCode, PhoneNumber, Text, State, "
                  "NumberOfSMSSend, FK_ReferenceNumber, FK_GuestNumber) VALUES (:K, 1, :D, :U, '45', :P, :T, 0, 1, :R, 0)"),
                {{S("K"), AKey},
                 {S("D"), TDbValue(TDateTime(double(Today()) + 0.3 + AKey % 100 / 1000.0))},
                 {S("U"), UserId(Manager)},
                 {S("P"), S("+45 7000%1").arg(AKey % 10000, 4, 10, QLatin1Char('0'))},
                 {S("T"), AText},
                 {S("R"), AReference}});
    }

    QList<int> References(TSMSReportFrm& AForm) const
    {
        QList<int> refs;
        TDataSet& rows = *AForm.SMSLog()->Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            refs << rows.FieldByName(S("FK_ReferenceNumber"))->AsInteger();
        std::sort(refs.begin(), refs.end());
        return refs;
    }

    TDateTime Today() const { return THotelSetupTX::SystemDateGet(); }
};

TEST(SMSReportLines, ZeroPrintsEveryLineElseTheFirstAndAtMostThatManyMore)
{
    const QStringList five{S("a"), S("b"), S("c"), S("d"), S("e")};
    const struct {
        int Lines, Printed;
    } cases[] = {{0, 5}, {2, 3}, {1, 2}, {4, 5}, {9, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(TSMSReportFrm::MemoLines(five, c.Lines), five.mid(0, c.Printed)) << c.Lines;
    EXPECT_EQ(TSMSReportFrm::ReservationText(1234, 0), TString::FormatReferenceNumber(1234));
    EXPECT_EQ(TSMSReportFrm::ReservationText(1234, 2), TString::FormatReferenceNumber(1234) + S("/") + TString::FormatGuestNumber(2));
    EXPECT_EQ(TSMSReportFrm::ReservationText(0, 0), QString());
}

TEST_F(SMSReportTest, ActionOpensTheWindowWhosePdfListsThePeriodsSentMessages)
{
    TSMSReportFrm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->rbSortByUser->isChecked());
    EXPECT_EQ(form->sbPagePer->text(), S("Page per user"));
    EXPECT_TRUE(form->spedIncludeDeletedUser->isChecked());
    EXPECT_EQ(form->spedLines->value(), 0);
    EXPECT_EQ(form->rzclUser->Count(), QueryInt(S("SELECT COUNT(*) FROM Personel")));
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_TRUE(form->rzclUser->Checked(i)) << i;
    EXPECT_EQ(form->lblFrom->text(), DateToStr(Today()));
    SaveScreenshot(form->grab().toImage(), S("sms_report_window"));

    // The demo's reminders of the last two weeks, the refused ones left out.
    const TDateTime from(double(Today()) - 14);
    form->SetFromDate(from);
    form->SetToDate(Today());
    const TDbResultSet expected = TDbEngine(DatabaseFile).CreateSession()->Query(
        S("SELECT s.PhoneNumber, p.UserIDCode, s.UserIDNumber FROM SMSLog s JOIN Personel p ON p.UserIDNumber = s.UserIDNumber "
          "WHERE s.State = 0 AND s.DateStamp >= :F AND s.DateStamp < :T"),
        {{S("F"), TDbValue(from)}, {S("T"), TDbValue(TDateTime(double(Today()) + 1))}});
    ASSERT_GE(expected.Rows.size(), 3);
    const QString text = PdfText(*form, "sms");
    EXPECT_EQ(form->SMSLog()->Client()->RecordCount(), expected.Rows.size());
    EXPECT_TRUE(text.contains(S("SMS Log report ") + DateToStr(from) + S(" - ") + DateToStr(Today())));
    EXPECT_TRUE(text.contains(S("Sort by: User")));
    EXPECT_TRUE(text.contains(S("Total:")));
    for (const auto& row : expected.Rows)
        EXPECT_TRUE(text.contains(row.at(0).AsString())) << row.at(0).AsString().toStdString();
    const int refused = QueryInt(S("SELECT COUNT(*) FROM SMSLog WHERE State <> 0"));
    EXPECT_GT(refused, 0);

    // A member not ticked: his messages are left out.
    const int user = int(expected.Rows.first().at(2).AsInteger());
    int his = 0;
    for (const auto& row : expected.Rows)
        his += row.at(2).AsInteger() == user ? 1 : 0;
    form->rzclUser->SetChecked(form->rzclUser->IndexOfObject(user), false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->SMSLog()->Client()->RecordCount(), expected.Rows.size() - his);

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(Main->grab().toImage(), S("sms_report_preview"));
}

TEST_F(SMSReportTest, ReferenceRangesTextLinesAndTheCountryHeading)
{
    for (int ref = 1; ref <= 9; ++ref)
        AddMessage(910000 + ref, ref, S("Reminder for reservation %1").arg(ref));
    AddMessage(910020, 5, S("Line one\nLine two\nLine three\nLine four\nLine five"));
    TSMSReportFrm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    // Typed as the report windows' number lists are: with blanks, nothing else kept.
    QTest::keyClicks(form->edReferenceNumber, S("1, 2;, 5-8x"));
    EXPECT_EQ(form->edReferenceNumber->text(), S("1, 2, 5-8"));
    form->edReferenceNumber->setText(S("1,2,5-8"));
    form->spedLines->setValue(2);
    QString text = PdfText(*form, "lines");
    EXPECT_EQ(References(*form), (QList<int>{1, 2, 5, 5, 6, 7, 8}));
    for (const char* line : {"Line one", "Line two", "Line three"})
        EXPECT_TRUE(text.contains(S(line))) << line;
    EXPECT_FALSE(text.contains(S("Line four")));
    EXPECT_FALSE(text.contains(S("Line five")));
    EXPECT_FALSE(text.contains(S("reservation 3")));
    EXPECT_TRUE(text.contains(S("reservation 8")));

    form->spedLines->setValue(0);
    form->rbSortByCountry->setChecked(true);
    EXPECT_EQ(form->sbPagePer->text(), S("Page per country"));
    text = PdfText(*form, "country");
    EXPECT_TRUE(text.contains(S("Line five")));
    EXPECT_TRUE(text.contains(S("Sort by: Country")));
    // The heading is the country's name; the column its calling code.
    EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*Danmark\\s*$"), QRegularExpression::MultilineOption))) << text.toStdString();

    // Only the total: the group footers without the message lines.
    form->cbSHowOnlyTotal->setChecked(true);
    text = PdfText(*form, "total");
    EXPECT_FALSE(text.contains(S("Line one")));
    EXPECT_TRUE(text.contains(QRegularExpression(S("Total:\\s+7\\s+Besked\\s+7\\s+SMS"))));
}

TEST_F(SMSReportTest, NoneTicksTheSignedInHotelAndTheDaysFollowTheSystemDate)
{
    AddHotel(900, 2, S("Annex"));
    Execute(S("INSERT INTO PersonelHotelXTab (FK_UserIdNumber, FK_HotelCustomerNumber) VALUES (:U, 900)"), {{S("U"), UserId(Manager)}});
    TSMSReportFrm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rcblHotel->Count(), 2);
    form->btnHotelsAll->click();
    EXPECT_TRUE(form->rcblHotel->Checked(0));
    EXPECT_TRUE(form->rcblHotel->Checked(1));
    form->btnHotelsNone->click();
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        EXPECT_EQ(form->rcblHotel->Checked(i), form->rcblHotel->Objects(i) == Hotel) << i;

    QList<TDateTime> told;
    form->OnUpdateFromDate = [&](QObject* ASender, TDateTime ADate) {
        EXPECT_EQ(ASender, nullptr);
        told << ADate;
    };
    form->bbtnTomorrowClick();
    const TDateTime tomorrow(double(Today()) + 1);
    EXPECT_EQ(double(form->FromDate()), double(tomorrow));
    EXPECT_EQ(double(form->ToDate()), double(tomorrow));
    EXPECT_EQ(form->lblTo->text(), DateToStr(tomorrow));
    form->bbtnToday->click();
    EXPECT_EQ(double(form->FromDate()), double(Today()));
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(double(told.first()), double(tomorrow));
}

// Report automation hands the window its hotels as a comma list.
TEST_F(SMSReportTest, HandedHotelsTickExactlyThoseAndAnEmptyListChangesNothing)
{
    AddHotel(900, 2, S("Annex"));
    Execute(S("INSERT INTO PersonelHotelXTab (FK_UserIdNumber, FK_HotelCustomerNumber) VALUES (:U, 900)"), {{S("U"), UserId(Manager)}});
    TSMSReportFrm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    TCheckListBox& hotels = *form->rcblHotel;
    ASSERT_EQ(hotels.Count(), 2);
    const auto ticked = [&] {
        QList<int> numbers;
        for (int i = 0; i < hotels.Count(); ++i)
            if (hotels.Checked(i))
                numbers << hotels.Objects(i);
        return numbers;
    };
    const int other = hotels.Objects(0) == Hotel ? hotels.Objects(1) : hotels.Objects(0);
    form->btnHotelsAll->click();
    form->SetHotelNumberCSV(QString::number(other));
    EXPECT_EQ(ticked(), QList<int>{other});
    form->SetHotelNumberCSV(S(" "));
    EXPECT_EQ(ticked(), QList<int>{other});
    form->SetHotelNumberCSV(S("%1, 999").arg(Hotel));
    EXPECT_EQ(ticked(), QList<int>{Hotel});
}

TEST_F(SMSReportTest, StoredSettingsUntickOnlyTheMembersTheyNameAndLaterStaffComeTicked)
{
    TSMSReportFrm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    const int reception = UserId(Reception);
    form->rzclUser->SetChecked(form->rzclUser->IndexOfObject(reception), false);
    form->SaveSettings();
    Execute(S("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, ActivePerson, PasswordHash) "
              "VALUES (99001, 'NEWBIE', 'Nina', 'Newcomer', 1, '')"));
    form->bbtnUserNoneChecked->click();
    form->LoadSettings();
    ASSERT_GE(form->rzclUser->IndexOfObject(99001), 0);
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_EQ(form->rzclUser->Checked(i), form->rzclUser->Objects(i) != reception) << form->rzclUser->Items(i).toStdString();
}

TEST_F(SMSReportTest, AnEmptyPeriodNoStaffTickedOrReferencesThatNameNone)
{
    AddMessage(920001, 1, S("Welcome"));
    TSMSReportFrm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->PrepareNew(), nullptr);
    form->bbtnTomorrowClick();
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});

    form->bbtnTodayClick();
    form->bbtnUserNoneChecked->click();
    messages.clear();
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});

    // Reference numbers that expand to none narrow to none, as every one typed does.
    form->bbtnUserAllChecked->click();
    for (const char* typed : {"8-5", "-", ",1"}) {
        SCOPED_TRACE(typed);
        form->edReferenceNumber->setText(S(typed));
        messages.clear();
        AnswerMessage(messages);
        EXPECT_EQ(form->PrepareNew(), nullptr);
        EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});
    }
    form->edReferenceNumber->setText(S(" "));
    EXPECT_NE(form->PrepareNew(), nullptr);
}

TEST_F(SMSReportTest, TheAutomationButtonOpensTheSetUpOfTheSMSReport)
{
    SetDatabaseSetting(DatabaseFile, TSetting::hsReportAutomationEnable, S("1"));
    QList<int> types;
    TqxhReportMDIForm_W10::SetReportAutomationSetup([&](TqxhReportMDIForm_W10&, int AType) { types << AType; });
    TSMSReportFrm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    QPushButton* button = form->Criteria()->ReportAutomationButton();
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(types, QList<int>{int(TReportAutomationReportType::rartSMS)});
}

}   // namespace
