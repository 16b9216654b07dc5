// The deleted-posting notes report over the small demo hotel, whose receptionists deleted
// postings now and then and wrote why; opened through its catalogue action on the offscreen
// platform. Rows and sums are compared with plain selects for a past, today's and a future
// period; the PDF is read back with pdftotext, the spreadsheet with xlrd.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/data/BaseX.h"
#include "Units/economy/TransactionDeleteNoteFX.h"
#include "Units/gui/MiscSMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/DeleteTransactionNoteForm.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// What a plain select finds for a period: the notes of shown lines of the signed-in hotel's postings.
struct TExpected {
    int Rows = 0;
    double Amount = 0;
    int Pieces = 0;
};

class DeleteTransactionNoteReportTest : public TReportActionTest {
protected:
    TDeleteTransactionNoteFormUnit* Open()
    {
        return OpenThroughAction<TDeleteTransactionNoteFormUnit>("aDeleteTransactionNote");
    }

    TDateTime Today() const { return THotelSetupTX::SystemDateGet(); }

    TExpected Expected(TDateTime AFrom, TDateTime ATo, int AUser = 0) const
    {
        const TDbResultSet rs = Query(
            S("SELECT COUNT(*), COALESCE(SUM(t.PriceOverwrite), 0), COALESCE(SUM(t.Pieces), 0) "
              "FROM TransactionDeleteNote n JOIN Transactions t ON t.TransactionNumber = n.FK_TransactionNumber "
              "WHERE t.HotelCustomerNumber = :H AND t.ShowOnBillFlag = 1 AND n.DateStamp >= :F AND n.DateStamp < :T "
              "AND (:U = 0 OR t.UserIDNumber = :U)"),
            {{S("F"), TDbValue(DateOf(AFrom))}, {S("T"), TDbValue(TDateTime(double(DateOf(ATo)) + 1))}, {S("U"), AUser},
             {S("H"), GetLoginSMX().HotelCustomerNumber()}});
        const auto& row = rs.Rows.first();
        return {int(row.at(0).AsInteger()), row.at(1).AsFloat(), -int(row.at(2).AsInteger())};
    }

    static void SetPeriod(TDeleteTransactionNoteFormUnit& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetFromDate(AFrom);
        AForm.SetToDate(ATo);
    }

    static QString Price(double AValue) { return FormatFloat(TMiscSMX::PriceDisplayFormat(), AValue); }
};

TEST_F(DeleteTransactionNoteReportTest, ActionOpensTheWindowWithItsDefaultsAndTheMonthAndYearButtons)
{
    TDeleteTransactionNoteFormUnit* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("delete_note_window"));
    EXPECT_EQ(form->windowTitle(), S("Control - Delete Note"));
    EXPECT_TRUE(form->rbSortByDeleteDate->isChecked());
    EXPECT_EQ(form->sbPagePer->text(), S("Page per day"));
    EXPECT_FALSE(form->sbPagePer->isChecked());
    EXPECT_FALSE(form->cbTransactionNote->isChecked());
    EXPECT_TRUE(form->cbIncludeReduction->isHidden());
    EXPECT_TRUE(form->spedIncludeDeletedUser->isChecked());
    EXPECT_EQ(form->rzclUser->Count(), QueryInt(S("SELECT COUNT(*) FROM Personel")));
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_TRUE(form->rzclUser->Checked(i)) << i;

    // The page button follows the sort.
    const struct {
        QRadioButton* Sort;
        const char* Caption;
    } captions[] = {{form->rbSortByReason, "Page per reason"},
                    {form->rbSortByUser, "Page per user"},
                    {form->rbSortByDepartment, "Page per Depart."},
                    {form->rbSortByDeleteDate, "Page per day"}};
    for (const auto& c : captions) {
        c.Sort->setChecked(true);
        EXPECT_EQ(form->sbPagePer->text(), S(c.Caption));
    }

    int told = 0;
    form->OnUpdateFromDate = [&](QObject*, TDateTime) { ++told; };
    form->OnUpdateToDate = [&](QObject*, TDateTime) { ++told; };
    form->OnUpdateDateText = [&](QObject*) { ++told; };
    const QDate today = QDateFromDateTime(Today());
    form->btnYear->click();
    EXPECT_EQ(told, 3);
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(today.year(), 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), QDate(today.year(), 12, 31));
    EXPECT_GT(double(form->ToDate()), double(DateOf(form->ToDate())));   // the end of the day
    form->btnMonth->click();
    EXPECT_EQ(told, 6);
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), QDate(today.year(), today.month(), today.daysInMonth()));
}

TEST_F(DeleteTransactionNoteReportTest, PastTodayAndFuturePeriodsListOneRowPerNoteWithPlainSums)
{
    // A note written today, through the data class, on one of the demo's deleted postings.
    const int line = QueryInt(S("SELECT MIN(t.TransactionNumber) FROM Transactions t WHERE t.ShowOnBillFlag = 1 "
                                "AND t.MovedDeleted = 1 AND t.MovedFolioNr IS NULL"));
    ASSERT_GT(line, 0);
    {
        TDbState* state = TXState::Get(S("DeleteTransactionNoteReportTest.Note"), nullptr, true);
        TTransactionDeleteNoteFX note(nullptr, state);
        note.Append();
        note.Properties->SetFK_TransactionNumber(line);
        note.Properties->SetFK_CancellationCodeNumber(QueryInt(S("SELECT MIN(Number) FROM CancellationCodes WHERE CancellationCodeType = 2")));
        note.Properties->SetNote(S("Written today"));
        note.Properties->SetDateStamp(TDateTime(double(Today()) + 0.5));
        note.ExecSQL();
        TXState::Drop(state, true);
    }
    TDeleteTransactionNoteFormUnit* form = Open();
    ASSERT_NE(form, nullptr);
    const double today = double(Today());
    const struct {
        const char* Name;
        double From, To;
    } periods[] = {{"past", today - 60, today - 1}, {"today", today, today}, {"future", today + 1, today + 60}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        const TExpected expected = Expected(TDateTime(p.From), TDateTime(p.To));
        SetPeriod(*form, TDateTime(p.From), TDateTime(p.To));
        if (expected.Rows == 0) {
            EXPECT_STREQ(p.Name, "future");
            QStringList messages;
            AnswerMessage(messages);
            EXPECT_EQ(form->PrepareNew(), nullptr);
            EXPECT_EQ(messages, QStringList{S("No Deleted notes in this period.")});
            continue;
        }
        const QString text = PdfText(*form, p.Name);
        TDataSet& rows = *form->Notes()->Client();
        EXPECT_EQ(rows.RecordCount(), expected.Rows);
        EXPECT_TRUE(text.contains(form->TitleText()));
        EXPECT_TRUE(text.contains(S("Sort by: Delete date")));
        EXPECT_TRUE(text.contains(S("Users: All")));
        // Every note's posting: its folio, text, department and reason on one line.
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString pattern = S("%1.*%2.*%3.*%4.*%5.*%6")
                                        .arg(QRegularExpression::escape(rows.FieldByName(S("UserIdCode"))->AsString()),
                                             QRegularExpression::escape(Price(rows.FieldByName(S("PriceOverwrite"))->AsFloat())),
                                             QRegularExpression::escape(rows.FieldByName(S("DepartmentName"))->AsString()),
                                             QString::number(rows.FieldByName(S("FolioNumber"))->AsInteger()),
                                             QRegularExpression::escape(rows.FieldByName(S("TextOverwrite"))->AsString()),
                                             QRegularExpression::escape(rows.FieldByName(S("Text"))->AsString()));
            EXPECT_TRUE(text.contains(QRegularExpression(pattern))) << pattern.toStdString() << "\n" << text.toStdString();
        }
        // One group without a page per value: one sum of all amounts and pieces.
        EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*%1\\s+%2\\s*$").arg(QRegularExpression::escape(Price(expected.Amount)))
                                                         .arg(expected.Pieces),
                                                     QRegularExpression::MultilineOption)))
            << Price(expected.Amount).toStdString() << " " << expected.Pieces << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(S("Written today")));
    }

    // The note under its line only with "Note".
    form->cbTransactionNote->setChecked(true);
    SetPeriod(*form, TDateTime(today), TDateTime(today));
    EXPECT_TRUE(PdfText(*form, "note").contains(S("Written today")));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Delete Note report %1 - %1").arg(DateToStr(Today())));
}

TEST_F(DeleteTransactionNoteReportTest, PagePerDepartmentOneStaffMemberAndTheSpreadsheet)
{
    // Two of the demo's deleted postings made at the restaurant's till.
    const int restaurant = QueryInt(S("SELECT MAX(PK_Department) FROM Departments WHERE HotelNumber = 1"));
    const int reception = QueryInt(S("SELECT MIN(t.FK_DepartmentNumber) FROM TransactionDeleteNote n "
                                     "JOIN Transactions t ON t.TransactionNumber = n.FK_TransactionNumber"));
    ASSERT_NE(restaurant, reception);
    Execute(S("UPDATE Transactions SET FK_DepartmentNumber = :D WHERE TransactionNumber IN "
              "(SELECT TOP 2 FK_TransactionNumber FROM TransactionDeleteNote ORDER BY Id)"),
            {{S("D"), restaurant}});
    const QString restaurantName = Query(S("SELECT Name FROM Departments WHERE PK_Department = :D"), {{S("D"), restaurant}})
                                       .Rows.first().at(0).AsString();

    TDeleteTransactionNoteFormUnit* form = Open();
    ASSERT_NE(form, nullptr);
    const TDateTime from(double(Today()) - 90), to(double(Today()) + 30);
    SetPeriod(*form, from, to);
    form->rbSortByDepartment->setChecked(true);
    form->sbPagePer->setChecked(true);
    const QString text = PdfText(*form, "departments");
    EXPECT_TRUE(text.contains(S("Sort by: Department")));
    // Each department its own page (pdftotext ends a page with a form feed): two pages,
    // each with the one department's postings.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    EXPECT_EQ(pages[0].contains(restaurantName), !pages[1].contains(restaurantName));

    // One staff member checked: the users line names that person, and only his notes come.
    const int user = QueryInt(S("SELECT MIN(t.UserIDNumber) FROM TransactionDeleteNote n "
                                "JOIN Transactions t ON t.TransactionNumber = n.FK_TransactionNumber"));
    form->bbtnUserNoneChecked->click();
    const int index = form->rzclUser->IndexOfObject(user);
    ASSERT_GE(index, 0);
    form->rzclUser->SetChecked(index, true);
    form->sbPagePer->setChecked(false);
    const QString one = PdfText(*form, "one_user");
    EXPECT_TRUE(one.contains(S("Users: ") + form->rzclUser->Items(index))) << one.toStdString();
    EXPECT_EQ(form->Notes()->Client()->RecordCount(), Expected(from, to, user).Rows);

    // Nobody checked is no staff condition: everybody's notes.
    form->bbtnUserNoneChecked->click();
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->Notes()->Client()->RecordCount(), Expected(from, to).Rows);

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("delete_note_preview"));

    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = XlsText(Opened.first());
    TDataSet& rows = *form->Notes()->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        EXPECT_TRUE(cells.contains(rows.FieldByName(S("TextOverwrite"))->AsString()));
    EXPECT_TRUE(cells.contains(S("Reason")));
}

TEST_F(DeleteTransactionNoteReportTest, StoredSettingsUntickOnlyTheNamedStaff)
{
    TDeleteTransactionNoteFormUnit* form = Open();
    ASSERT_NE(form, nullptr);
    const int reception = UserId(Reception);
    form->rzclUser->SetChecked(form->rzclUser->IndexOfObject(reception), false);
    form->SaveSettings();
    form->bbtnUserNoneChecked->click();
    form->LoadSettings();
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_EQ(form->rzclUser->Checked(i), form->rzclUser->Objects(i) != reception) << i;
}

}   // namespace
