// The hotel manager's additions window on a chain of two small demo hotels, opened through
// the main window's "Hotel Manager" entry: a row appended, filled in and saved as a plain
// select reads it back and the hotel manager's report prints it; the grid's order against
// a plain ordered select; a read-only user's attempts that leave the rows as they were; a
// row saved without figures; deleting after the question; one window at a time.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/LookupComboDelegate.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/economy/HMAdditional.h"
#include "Units/reports/management/HotelManagerForm.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/statistics/HotelManagerAdditionalMX.h"
#include "Units/statistics/HotelManagerAdditionalXX.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class THMAdditionalTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    void TearDown() override
    {
        THotelManagerAdditional::SetConfirmDelete({});
        TReportActionTest::TearDown();
    }

    // The main window's entry, as the user picks it; the open additions window.
    THotelManagerAdditional* OpenThroughEntry()
    {
        if (!Main) {
            Main.reset(TFormVelkado::Create<TReportsMain>());
            Main->resize(1366, 768);
            Main->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        }
        QAction* entry = Main->findChild<QAction*>(S("HotelManager1"));
        EXPECT_NE(entry, nullptr);
        if (entry)
            entry->trigger();
        QCoreApplication::processEvents();
        const auto windows = Main->findChildren<THotelManagerAdditional*>();
        return windows.isEmpty() ? nullptr : windows.first();
    }
    int Windows() const { return int(Main->findChildren<THotelManagerAdditional*>().size()); }

    static TDataSet* Rows(THotelManagerAdditional& AForm) { return AForm.GetHotelManagerAdditionalXX()->MX()->GetDetailDataset(); }

    // The grid's rows as "hotel|yyyyMMdd|turnover|hours", top to bottom.
    static QStringList Shown(THotelManagerAdditional& AForm)
    {
        TDBTableView* view = AForm.View();
        const int columns[] = {view->ColumnOfField(S("FK_HotelCustomerNumber")), view->ColumnOfField(S("Datestamp")),
                               view->ColumnOfField(S("Turnover")), view->ColumnOfField(S("WorkHours"))};
        QStringList lines;
        for (const QModelIndex& row : view->VisibleRows()) {
            TDataSet* rows = Rows(AForm);
            rows->SetRecNo(view->RecordIndex(row) + 1);
            const TDateTime day = rows->FieldByName(S("Datestamp"))->AsDateTime();
            QStringList cells {row.siblingAtColumn(columns[0]).data().toString(), QDateFromDateTime(day).toString(S("yyyyMMdd"))};
            for (int c : {columns[2], columns[3]}) {
                const TField* field = view->DataModel()->FieldOfColumn(c);
                rows->SetRecNo(view->RecordIndex(row) + 1);
                cells << (field->IsNull() ? S("-") : QString::number(field->AsFloat(), 'f', 2));
            }
            lines << cells.join(u'|');
        }
        return lines;
    }

    // The same rows by a plain select, in the order the grid must show them.
    QStringList Stored() const
    {
        const TDbResultSet rs = Query(S("SELECT c.LastName, a.Datestamp, a.Turnover, a.WorkHours FROM HotelManagerAdditional a "
                                        "LEFT JOIN Customer c ON c.CustomerNumber = a.FK_HotelCustomerNumber "
                                        "ORDER BY c.LastName, a.Datestamp DESC"));
        QStringList lines;
        for (int r = 0; r < rs.Rows.size(); ++r) {
            QStringList cells {rs.Value(r, 0).IsNull() ? QString() : rs.Value(r, 0).AsString(),
                               QDateFromDateTime(rs.Value(r, 1).AsDateTime()).toString(S("yyyyMMdd"))};
            for (int c : {2, 3})
                cells << (rs.Value(r, c).IsNull() ? S("-") : QString::number(rs.Value(r, c).AsFloat(), 'f', 2));
            lines << cells.join(u'|');
        }
        return lines;
    }

    // A cell edited as the grid's editor writes it.
    static void SetCell(THotelManagerAdditional& AForm, const QModelIndex& ARow, const char* AField, const QString& AText)
    {
        TDBTableView* view = AForm.View();
        ASSERT_TRUE(view->model()->setData(ARow.siblingAtColumn(view->ColumnOfField(S(AField))), AText, Qt::EditRole)) << AField;
    }

    static QDate SystemDate() { return QDateFromDateTime(THotelSetupMX::SystemDate()); }
    int LoginHotelCustomer() const { return GetLoginSMX().HotelCustomerNumber(); }
};

TEST_F(THMAdditionalTest, ARowAppendedAndSavedIsStoredSortedAndPrintedByTheHotelManagersReport)
{
    THotelManagerAdditional* form = OpenThroughEntry();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Hotel Manager Additional"));
    EXPECT_TRUE(form->bbInsert()->isEnabled());
    for (QPushButton* hidden : {form->bbZoom(), form->bbEdit(), form->bbDelete()})
        EXPECT_TRUE(hidden->isHidden());
    TDBTableView* view = form->View();
    EXPECT_TRUE(view->isColumnHidden(view->ColumnOfField(S("Id"))));
    EXPECT_FALSE(view->isColumnHidden(view->ColumnOfField(S("FK_HotelCustomerNumber"))));
    EXPECT_EQ(view->model()->headerData(view->ColumnOfField(S("FK_HotelCustomerNumber")), Qt::Horizontal).toString(), S("Hotel"));
    // The demo's month of additions, by hotel name and newest first.
    const QStringList before = Stored();
    ASSERT_GT(before.size(), 20);
    EXPECT_EQ(Shown(*form), before);

    // The hotel column offers the login hotels by name.
    auto* hotels = qobject_cast<TLookupComboDelegate*>(view->itemDelegateForColumn(view->ColumnOfField(S("FK_HotelCustomerNumber"))));
    ASSERT_NE(hotels, nullptr);
    const TDbResultSet login = Query(S("SELECT c.LastName FROM PersonelHotelXTab x JOIN Customer c ON c.CustomerNumber = x.FK_HotelCustomerNumber "
                                       "JOIN Personel p ON p.UserIDNumber = x.FK_UserIdNumber WHERE p.UserIDCode = :U ORDER BY c.LastName"),
                                     {{S("U"), S(Manager)}});
    QStringList offered, expected;
    for (const auto& [text, key] : hotels->Items())
        offered << text;
    for (int r = 0; r < login.Rows.size(); ++r)
        expected << login.Value(r, 0).AsString();
    offered.sort();
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(expected.size(), 2);

    // Appended: the login hotel's row on the system date, focused; then filled in and saved.
    form->bbInsertClick();
    const QModelIndex added = view->currentIndex();
    ASSERT_TRUE(added.isValid());
    SetCell(*form, added, "Turnover", S("1500"));
    SetCell(*form, added, "WorkHours", S("8"));
    EXPECT_TRUE(form->XX()->Modified());
    form->bbSaveClick();
    const TDbResultSet saved = Query(S("SELECT FK_HotelCustomerNumber, Turnover, WorkHours FROM HotelManagerAdditional WHERE Datestamp = :D"),
                                     {{S("D"), THotelSetupMX::SystemDate()}});
    ASSERT_EQ(saved.Rows.size(), 1);
    EXPECT_EQ(saved.Value(0, 0).AsInteger(), LoginHotelCustomer());
    EXPECT_DOUBLE_EQ(saved.Value(0, 1).AsFloat(), 1500.0);
    EXPECT_EQ(saved.Value(0, 2).AsInteger(), 8);
    EXPECT_EQ(Stored().size(), before.size() + 1);
    EXPECT_EQ(Shown(*form), Stored());

    // The report of that day adds them.
    auto* report = OpenThroughAction<THotelManagerForm>("aHotalManagerPart2");
    ASSERT_NE(report, nullptr);
    report->SetFromDate(DateTimeFromQDate(SystemDate()));
    report->SetToDate(DateTimeFromQDate(SystemDate()));
    report->LoadAdditions();
    EXPECT_EQ(report->WorkHours(), 8);
    const QString text = PdfText(*report, "hm_additional");
    EXPECT_TRUE(text.contains(S("Additional: Turnover = %1. Work Hours = 8").arg(report->edTurnover->text()))) << text.toStdString();
    EXPECT_TRUE(report->edTurnover->text().startsWith(S("1")));
}

TEST_F(THMAdditionalTest, ASecondRequestBringsTheOpenWindowForwardAndReportsStillOpenThroughTheRegistry)
{
    THotelManagerAdditional* form = OpenThroughEntry();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(OpenThroughEntry(), form);
    EXPECT_EQ(Windows(), 1);
    EXPECT_TRUE(Messages.isEmpty());
    const TReportAction* row = ReportCatalogue::Find(S("aHotalManagerPart2"));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(qobject_cast<THotelManagerForm*>(Main->ExecuteReportAction(*row)), nullptr);
    EXPECT_EQ(Windows(), 1);
}

TEST_F(THMAdditionalTest, AReadOnlyUserSeesTheRowsButNoAttemptChangesThem)
{
    const int reception = QueryInt(S("SELECT UserIDNumber FROM Personel WHERE UserIDCode = :C"), {{S("C"), S(Reception)}});
    Execute(S("DELETE FROM PersonelAccess WHERE UserIdNumber = :U AND AreaNumber = :P AND AreaFunctionNumber = :F"),
            {{S("U"), reception}, {S("P"), int(TProgramPart::ppReports)}, {S("F"), THotelManagerAdditional::AccessFunction}});
    Execute(S("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) VALUES (:U, :P, :F, :A)"),
            {{S("U"), reception},
             {S("P"), int(TProgramPart::ppReports)},
             {S("F"), THotelManagerAdditional::AccessFunction},
             {S("A"), int(TAccessLevel::alReadOnly)}});
    SignIn(Reception);
    THotelManagerAdditional* form = OpenThroughEntry();
    ASSERT_NE(form, nullptr);
    const QStringList before = Stored();
    EXPECT_EQ(Shown(*form), before);
    EXPECT_FALSE(form->bbInsert()->isEnabled());
    EXPECT_FALSE(form->CanAppend());
    EXPECT_FALSE(form->CanEdit());
    EXPECT_FALSE(form->CanDelete());
    EXPECT_EQ(form->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
    TDBTableView* view = form->View();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, view->ColumnOfField(S("WorkHours"))));
    int asked = 0;
    THotelManagerAdditional::SetConfirmDelete([&asked](QWidget*) { return ++asked > 0; });
    form->bbInsert()->click();
    form->bbInsertClick();
    QTest::keyClick(view, Qt::Key_Insert);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_FALSE(form->DeleteFocusedRow());
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClicks(view, S("77"));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Rows(*form)->RecordCount(), before.size());
    EXPECT_FALSE(form->XX()->Modified());
    EXPECT_EQ(Shown(*form), before);
    form->bbSaveClick();
    EXPECT_EQ(Stored(), before);
}

TEST_F(THMAdditionalTest, ARowWithoutFiguresIsStoredEmptyAndADeletionTakesTheQuestionsAnswer)
{
    THotelManagerAdditional* form = OpenThroughEntry();
    ASSERT_NE(form, nullptr);
    const int before = int(Stored().size());
    form->bbInsertClick();
    form->bbSaveClick();
    const TDbResultSet empty = Query(S("SELECT Turnover, WorkHours FROM HotelManagerAdditional WHERE Datestamp = :D"),
                                     {{S("D"), THotelSetupMX::SystemDate()}});
    ASSERT_EQ(empty.Rows.size(), 1);
    EXPECT_TRUE(empty.Value(0, 0).IsNull());
    EXPECT_TRUE(empty.Value(0, 1).IsNull());

    // The new row is focused again; "No" keeps it, "Yes" takes it out, and the save removes it.
    TDBTableView* view = form->View();
    const QModelIndex row = view->RecordRow(Rows(*form)->RecordCount() - 1, 0);
    view->setCurrentIndex(row);
    bool answer = false;
    int asked = 0;
    THotelManagerAdditional::SetConfirmDelete([&](QWidget*) { ++asked; return answer; });
    EXPECT_FALSE(form->DeleteFocusedRow());
    EXPECT_EQ(Rows(*form)->RecordCount(), before + 1);
    answer = true;
    view->setCurrentIndex(view->RecordRow(Rows(*form)->RecordCount() - 1, 0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Rows(*form)->RecordCount(), before);
    form->bbSaveClick();
    EXPECT_EQ(int(Stored().size()), before);
    EXPECT_EQ(Query(S("SELECT COUNT(*) FROM HotelManagerAdditional WHERE Datestamp = :D"), {{S("D"), THotelSetupMX::SystemDate()}})
                  .Value(0, 0)
                  .AsInteger(),
              0);
}

TEST_F(THMAdditionalTest, ScreenshotWithThreeRows)
{
    Execute(S("DELETE FROM HotelManagerAdditional"));
    THotelManagerAdditional* form = OpenThroughEntry();
    ASSERT_NE(form, nullptr);
    const int second = QueryInt(S("SELECT MAX(CustomerNumber) FROM Customer WHERE CustomerNumber IN (SELECT FK_HotelCustomerNumber FROM PersonelHotelXTab)"));
    const struct { int Days; const char* Turnover; const char* Hours; bool Second; } rows[] = {
        {0, "1500", "8", false}, {-1, "2250.5", "12", false}, {-1, "980", "6", true}};
    for (const auto& r : rows) {
        form->bbInsertClick();
        const QModelIndex added = form->View()->currentIndex();
        SetCell(*form, added, "Datestamp", DateToStr(DateTimeFromQDate(SystemDate().addDays(r.Days))));
        SetCell(*form, form->View()->currentIndex(), "Turnover", S(r.Turnover));
        SetCell(*form, form->View()->currentIndex(), "WorkHours", S(r.Hours));
        if (r.Second)
            SetCell(*form, form->View()->currentIndex(), "FK_HotelCustomerNumber", QString::number(second));
    }
    form->bbSaveClick();
    EXPECT_EQ(Shown(*form), Stored());
    EXPECT_EQ(Stored().size(), 3);
    Main->resize(1366, 768);
    QCoreApplication::processEvents();
    SaveScreenshot(Main->grab().toImage(), S("hotel_manager_additional"));
}

}   // namespace
