// The ware overview over the small demo hotel, opened through its catalogue action on the
// offscreen platform: 20 days by day against a plain select of the lines (two blocks of
// columns, an unchecked ware left out), checked in the preview, the PDF and the spreadsheet;
// the first quarter by month on a case reservation; a ware per department; the main
// window's hand-over of a reference; and the edge cases of the stored lists and the layout.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/PropSaveMain.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/reports/conference/ArrOverview_W10.h"
#include "Units/foundation/StringCL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/CommunicationRecord.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <map>
#include <set>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Date8(TDateTime ADay) { return QDateFromDateTime(ADay).toString(S("yyyyMMdd")); }

// The case reservation, far from the demo's bookings, and its lines.
constexpr int CaseReference = 990001;
constexpr int CaseLine = 990000;
// The settings section is the window's object name.
const QString Section = S("WareOverview");

class WareOverviewReportTest : public TReportActionTest {
protected:
    TWareOverview* Open() { return OpenThroughAction<TWareOverview>("aWareOverview"); }
    static TDateTime Day(int AOffset) { return TDateTime(double(DateOf(THotelSetupTX::SystemDateGet())) + AOffset); }
    static void SetPeriod(TWareOverview& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetFromDate(AFrom);
        AForm.SetToDate(ATo);
    }
    // A run as an output starts it; false when it told the user there is nothing.
    bool Run(TWareOverview& AForm)
    {
        Messages.clear();
        AnswerMessage(Messages);
        AForm.PrepareNew();
        QCoreApplication::processEvents();
        return Messages.isEmpty();
    }

    // (ware, period index) to pieces, by plain select: the hotel's lines of reservations of any
    // status in the period, within their stay, with a department, the excluded ware left out.
    std::map<std::pair<int, int>, int> PlainCells(TDateTime AFrom, TDateTime ATo, int AExcludedWare) const
    {
        const TDbResultSet rows = Query(
            S("SELECT l.WareNumber, l.[Date], SUM(l.Pieces) FROM ArrangementLines l INNER JOIN Ware w ON w.WareNumber = l.WareNumber "
              "WHERE l.WareNumber > 0 AND l.WareNumber <> :X AND l.[Date] >= :F AND l.[Date] <= :T "
              "AND EXISTS (SELECT 1 FROM ArrangementReservationsXtab x INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
              "AND r.GuestNumber = x.GuestNumber INNER JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber "
              "WHERE x.ArrangementLineNumber = l.ArrangementLineNumber AND m.HotelNumber = 1 AND r.Status IN (0,1,2,3,4,5,6,7,8) "
              "AND dbo.ArrangementLineWithinPeriod(x.ReferenceNumber, l.[Date]) = 1) "
              "AND EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad INNER JOIN Departments d ON d.PK_Department = ad.FK_DepartmentNumber "
              "WHERE ad.FK_ArrangementLineNumber = l.ArrangementLineNumber) "
              // The window offers the active groups with a department's sales link, no payment group.
              "AND w.WareGroupNumber IN (SELECT x.WareGroupNumber FROM WareGroupsDepartmentsXtab x INNER JOIN WareGroups g "
              "ON g.WareGroupNumber = x.WareGroupNumber WHERE x.Type = 1 AND x.FK_Department > 0 AND IsNull(g.MarkAsDeleted, '0') = '0' "
              "AND IsNull(g.Payment, 0) <> 1) "
              "GROUP BY l.WareNumber, l.[Date]"),
            {{S("X"), AExcludedWare}, {S("F"), Date8(AFrom)}, {S("T"), Date8(ATo)}});
        std::map<std::pair<int, int>, int> cells;
        for (const auto& row : rows.Rows) {
            const int day = int(double(TString::ToDateTime(row.at(1).AsString())) - double(DateOf(AFrom)));
            cells[{int(row.at(0).AsInteger()), day}] += int(row.at(2).AsInteger());
        }
        return cells;
    }

    // The report rows as (ware, period index) to pieces.
    static std::map<std::pair<int, int>, int> ReportCells(TWareOverview& AForm)
    {
        std::map<std::pair<int, int>, int> cells;
        TClientDataSet& rows = *AForm.FinalReportList();
        for (rows.First(); !rows.Eof(); rows.Next())
            for (int c = 0; c < TWareOverview::BlockColumns; ++c) {
                const int pieces = rows.FieldByName(S("Day%1").arg(c))->AsInteger();
                if (pieces != 0)
                    cells[{rows.FieldByName(S("WareNumber"))->AsInteger(),
                           rows.FieldByName(S("DateIdx"))->AsInteger() * TWareOverview::BlockColumns + c}] += pieces;
            }
        return cells;
    }

    // The case reservation (confirmed, hotel 1) staying from AArrival to ADeparture.
    void AddCase(TDateTime AArrival, TDateTime ADeparture) const
    {
        Insert(S("ReservationMain"), {{S("REFERENCENUMBER"), CaseReference}, {S("HOTELNUMBER"), 1}, {S("ReservationType"), 0}});
        Insert(S("Reservations"), {{S("ReferenceNumber"), CaseReference}, {S("GuestNumber"), 1}, {S("ArrivalDate"), Date8(AArrival)},
                                   {S("ArrivalTime"), S("15:00")}, {S("DepartureDate"), Date8(ADeparture)},
                                   {S("DepartureTime"), S("11:00")}, {S("Status"), 0}});
    }
    // A line of the case on its guest, with its departments.
    void AddCaseLine(TDateTime ADay, int AWare, int APieces, const QList<int>& ADepartments)
    {
        const int line = CaseLine + ++FLines;
        Insert(S("ArrangementLines"), {{S("ArrangementLineNumber"), line}, {S("Date"), Date8(ADay)}, {S("Time"), S("10:00")},
                                       {S("DepartureTime"), S("11:00")}, {S("Pieces"), APieces}, {S("WareNumber"), AWare},
                                       {S("Price"), 10}, {S("TotalPrice"), 10 * APieces}});
        Insert(S("ArrangementReservationsXtab"), {{S("ArrangementLineNumber"), line}, {S("ReferenceNumber"), CaseReference},
                                                  {S("GuestNumber"), 1}, {S("PlusProductLineNumber"), 0}});
        for (const int department : ADepartments)
            Insert(S("ArrangementLineDepartmentXTab"), {{S("FK_ArrangementLineNumber"), line}, {S("FK_DepartmentNumber"), department}});
    }
    int WareName(int AWare, QString& AName) const
    {
        const TDbResultSet rs = Query(S("SELECT WareName FROM Ware WHERE WareNumber = :W"), {{S("W"), AWare}});
        AName = rs.RowCount() ? rs.Value(0, 0).AsString() : QString();
        return rs.RowCount();
    }
    static int IndexOf(const TCheckListBox& AList, int AObject) { return AList.IndexOfObject(AObject); }

    int FLines = 0;
};

// Page texts of a pdftotext -layout run, split at form feeds.
QStringList Pages(const QString& APdf) { return APdf.split(QLatin1Char('\f'), Qt::SkipEmptyParts); }

TEST_F(WareOverviewReportTest, TwentyDaysByDayGiveTwoBlocksOfThePlainSumsWithoutTheUncheckedWare)
{
    TWareOverview* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Arrangement - Wareplan"));
    EXPECT_EQ(form->ReportAutomationReportType(), 59);
    SaveScreenshot(MainPicture(), S("ware_overview_window"));
    for (const auto& [page, name] : {std::pair{TUsageType::utFilters, "ware_overview_filters"}, std::pair{TUsageType::utDisplay, "ware_overview_display"}}) {
        form->Criteria()->MenuButtonClick(page);
        SaveScreenshot(MainPicture(), S(name));
    }

    const TDateTime from = Day(-3), to = Day(16);
    SetPeriod(*form, from, to);
    form->bbtnSelectAllStatus->click();
    // The ware with most pieces in the period is unchecked: it must not print.
    const std::map<std::pair<int, int>, int> all = PlainCells(from, to, -1);
    std::map<int, int> perWare;
    for (const auto& [cell, pieces] : all)
        perWare[cell.first] += pieces;
    ASSERT_GT(perWare.size(), 2u);
    int dropped = perWare.begin()->first;
    for (const auto& [ware, pieces] : perWare)
        if (pieces > perWare[dropped])
            dropped = ware;
    const int index = IndexOf(*form->rcblWare, dropped);
    ASSERT_GE(index, 0);
    form->rcblWare->SetChecked(index, false);
    const std::map<std::pair<int, int>, int> want = PlainCells(from, to, dropped);
    // Lines in both blocks, so that the second block is tried.
    ASSERT_TRUE(std::any_of(want.begin(), want.end(), [](const auto& c) { return c.first.second < 14; }));
    ASSERT_TRUE(std::any_of(want.begin(), want.end(), [](const auto& c) { return c.first.second >= 14; }));

    ASSERT_TRUE(Run(*form)) << Messages.join(S("|")).toStdString();
    EXPECT_EQ(ReportCells(*form), want);
    // Two blocks: the headings of the second stop after day 20 (its column 5).
    for (int c = 0; c < TWareOverview::BlockColumns; ++c) {
        EXPECT_EQ(form->ColumnHeading(c, 0), FormatDateTime(S("dd/MM"), IncDay(from, c))) << c;
        EXPECT_EQ(form->ColumnHeading(c, 1).isEmpty(), c > 5) << c;
    }
    EXPECT_EQ(form->ColumnHeading(5, 1), FormatDateTime(S("dd/MM"), to));

    // The preview, then the PDF: each ware's row with its pieces per day and its total, the
    // unchecked ware nowhere, the second block's headings stopping at the period's last day.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("ware_overview_preview"));
    const QString pdf = PdfText(*form, "ware_overview_days");
    EXPECT_EQ(GetEmailInfo()->Subject, S("Ware on %1 to %2").arg(DateToStr(from), DateToStr(to)));
    QString droppedName;
    ASSERT_EQ(WareName(dropped, droppedName), 1);
    EXPECT_FALSE(pdf.contains(droppedName)) << droppedName.toStdString();
    const QStringList pages = Pages(pdf);
    ASSERT_GE(pages.size(), 2);
    const auto headingLine = [](const QString& APage) {
        for (const QString& line : APage.split(QLatin1Char('\n')))
            if (line.contains(S("Ware text:")))
                return line.simplified();
        return QString();
    };
    QStringList firstHeadings, lastHeadings;
    for (int c = 0; c < 14; ++c)
        firstHeadings << FormatDateTime(S("dd/MM"), IncDay(from, c));
    for (int c = 14; c < 20; ++c)
        lastHeadings << FormatDateTime(S("dd/MM"), IncDay(from, c));
    EXPECT_TRUE(headingLine(pages.first()).contains(firstHeadings.join(u' '))) << headingLine(pages.first()).toStdString();
    EXPECT_TRUE(headingLine(pages.last()).endsWith(lastHeadings.join(u' ') + S(" Total"))) << headingLine(pages.last()).toStdString();
    // Each ware of the first block: its row reads its number, name, pieces and total.
    std::map<int, std::map<int, int>> firstBlock;
    for (const auto& [cell, pieces] : want)
        if (cell.second < 14)
            firstBlock[cell.first][cell.second] = pieces;
    for (const auto& [ware, days] : firstBlock) {
        QString name;
        ASSERT_EQ(WareName(ware, name), 1);
        QStringList numbers;
        int total = 0;
        for (const auto& [d, pieces] : days) {
            numbers << QString::number(pieces);
            total += pieces;
        }
        numbers << QString::number(total);
        bool found = false;
        for (const QString& line : pages.first().split(QLatin1Char('\n')))
            if (line.contains(name.left(20)) && line.simplified().endsWith(numbers.join(u' ')))
                found = true;
        EXPECT_TRUE(found) << name.toStdString() << ": " << numbers.join(u' ').toStdString() << "\n" << pages.first().toStdString();
    }

    // The spreadsheet: every ware's name and its block totals, the unchecked ware missing.
    Opened.clear();
    form->rbExcelFormatOld()->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString sheet = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    const QStringList cells = sheet.split(QLatin1Char('\n'));
    EXPECT_FALSE(sheet.contains(droppedName));
    for (const auto& [ware, days] : firstBlock) {
        QString name;
        WareName(ware, name);
        EXPECT_TRUE(cells.contains(name)) << name.toStdString();
    }
    for (const QString& heading : firstHeadings + lastHeadings)
        EXPECT_TRUE(cells.contains(heading)) << heading.toStdString();
}

TEST_F(WareOverviewReportTest, TheFirstQuarterByMonthHeadsThreeMonthsAndPlacesLinesByMeanMonths)
{
    const TDateTime january = EncodeDate(2031, 1, 1);
    TWareOverview* form = Open();
    ASSERT_NE(form, nullptr);
    // The wares of the offered groups (the reset lists every active ware).
    form->btnWareGroupsAll->click();
    ASSERT_GT(form->rcblWare->Count(), 0);
    const int ware = form->rcblWare->Objects(0);
    QString name;
    ASSERT_EQ(WareName(ware, name), 1);
    const int department = QueryInt(S("SELECT MIN(PK_Department) FROM Departments WHERE HotelNumber = 1"));
    AddCase(EncodeDate(2031, 1, 10), EncodeDate(2031, 3, 20));
    AddCaseLine(EncodeDate(2031, 1, 15), ware, 3, {department});
    AddCaseLine(EncodeDate(2031, 3, 2), ware, 5, {department});
    AddCaseLine(EncodeDate(2031, 3, 3), ware, 7, {department});
    SetPeriod(*form, january, EncodeDate(2031, 3, 31));
    form->rgGroupBy->SetItemIndex(2);
    ASSERT_TRUE(Run(*form)) << Messages.join(S("|")).toStdString();
    // 2 March is day 60, under two mean months: column 1, headed "Feb"; 3 March column 2.
    EXPECT_EQ(ReportCells(*form), (std::map<std::pair<int, int>, int>{{{ware, 0}, 3}, {{ware, 1}, 5}, {{ware, 2}, 7}}));
    const QStringList headings{form->ColumnHeading(0, 0), form->ColumnHeading(1, 0), form->ColumnHeading(2, 0), form->ColumnHeading(3, 0)};
    EXPECT_EQ(headings, (QStringList{S("Jan"), S("Feb"), S("Mar"), QString()}));
    const QString pdf = PdfText(*form, "ware_overview_months");
    EXPECT_TRUE(pdf.contains(S("Group by: months")));
    bool row = false;
    for (const QString& line : pdf.split(QLatin1Char('\n'))) {
        if (line.contains(S("Ware text:")))
            EXPECT_TRUE(line.simplified().endsWith(S("Jan Feb Mar Total"))) << line.toStdString();
        if (line.contains(name))
            row = line.simplified().endsWith(S("3 5 7 15"));
    }
    EXPECT_TRUE(row) << pdf.toStdString();
}

TEST_F(WareOverviewReportTest, ByDepartmentsAWareCountsOncePerDepartment)
{
    const TDateTime day = EncodeDate(2031, 5, 5);
    TWareOverview* form = Open();
    ASSERT_NE(form, nullptr);
    // The wares of the offered groups (the reset lists every active ware).
    form->btnWareGroupsAll->click();
    ASSERT_GT(form->rcblWare->Count(), 0);
    const int ware = form->rcblWare->Objects(0);
    AddCase(day, IncDay(day, 2));
    const TDbResultSet departments = Query(S("SELECT PK_Department, Name FROM Departments WHERE HotelNumber = 1 ORDER BY PK_Department"));
    ASSERT_GE(departments.RowCount(), 2);
    const int first = int(departments.Value(0, 0).AsInteger()), second = int(departments.Value(1, 0).AsInteger());
    // One line in both departments, one in the first alone.
    AddCaseLine(day, ware, 4, {first, second});
    AddCaseLine(IncDay(day, 1), ware, 6, {first});
    SetPeriod(*form, day, IncDay(day, 1));
    form->rbSortDepartments->setChecked(true);
    EXPECT_EQ(form->sbPagePer->text(), S("Page per department."));
    EXPECT_TRUE(form->rgPerDepartmentType->isEnabled());
    const auto rowsOf = [&](TWareOverview& AForm) {
        std::map<QString, QString> rows;
        TClientDataSet& r = *AForm.FinalReportList();
        for (r.First(); !r.Eof(); r.Next())
            if (r.FieldByName(S("WareNumber"))->AsInteger() == ware)
                rows[r.FieldByName(S("ShownGroupID"))->AsString()] =
                    r.FieldByName(S("Day0"))->AsString() + u'/' + r.FieldByName(S("Day1"))->AsString();
        return rows;
    };
    const QString a = departments.Value(0, 1).AsString(), b = departments.Value(1, 1).AsString();
    const struct {
        const char* Case;
        int PerDepartment;
        std::map<QString, QString> Rows;
    } cases[] = {{"in all departments", 1, {{a, S("4/6")}, {b, S("4/0")}}}, {"only in one department", 0, {{a, S("4/6")}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        form->rgPerDepartmentType->SetItemIndex(c.PerDepartment);
        ASSERT_TRUE(Run(*form)) << Messages.join(S("|")).toStdString();
        EXPECT_EQ(rowsOf(*form), c.Rows);
    }
    // By ware groups an unchecked department's lines stay out, whatever the department choice.
    form->rbSortWareGroups->setChecked(true);
    EXPECT_FALSE(form->rgPerDepartmentType->isEnabled());
    form->rcblDepartments->SetChecked(form->rcblDepartments->IndexOfObject(first), false);
    for (int choice : {0, 1}) {
        form->rgPerDepartmentType->SetItemIndex(choice);
        ASSERT_TRUE(Run(*form)) << choice;
        TClientDataSet& r = *form->FinalReportList();
        ASSERT_TRUE(r.Locate(S("WareNumber"), Variant(ware))) << choice;
        EXPECT_EQ(r.FieldByName(S("Day0"))->AsInteger(), 4) << choice;
        EXPECT_EQ(r.FieldByName(S("Day1"))->AsInteger(), 0) << choice;
    }
    form->rcblDepartments->SetChecked(form->rcblDepartments->IndexOfObject(first), true);
    form->rbSortDepartments->setChecked(true);
    form->rgPerDepartmentType->SetItemIndex(1);
    const QString pdf = PdfText(*form, "ware_overview_departments");
    EXPECT_TRUE(pdf.contains(S("Department:      %1").arg(a))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(S("Department:      %1").arg(b)));
    // Lines without a department or the link groups keep the ware-group sort.
    form->cbIncludeLinesWithOutDepartment->setChecked(true);
    EXPECT_TRUE(form->rbSortWareGroups->isChecked());
    EXPECT_FALSE(form->rbSortDepartments->isEnabled());
    form->cbIncludeLinesWithOutDepartment->setChecked(false);
    EXPECT_TRUE(form->rbSortDepartments->isEnabled());
    form->cbShowWareLinkGroup->setChecked(true);
    EXPECT_FALSE(form->rbSortDepartments->isEnabled());
}

TEST_F(WareOverviewReportTest, AReferenceFromTheMainWindowFillsTheFieldAndAsksForTheMainCourse)
{
    SetSetting(TSetting::hsInternalCourseProduction, S("1"));
    TWareOverview* plain = Open();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->rgRefSearchType->isHidden());
    EXPECT_EQ(plain->rgRefSearchType->ItemIndex(), 0);
    TCommunicationRecord record;
    record.Action = TCommunicationAction::caReportWareplanMainCourseRefSearch;
    record.ReferenceNumberStr = S("4711");
    record.CustomerNumber = -1;
    Main->WMCopyData(record.Serialize());
    QTRY_VERIFY(qobject_cast<TWareOverview*>(Main->ActiveChild()) && Main->ActiveChild() != plain);
    auto* requested = qobject_cast<TWareOverview*>(Main->ActiveChild());
    EXPECT_EQ(requested->ReferenceNumber_Mask->text(), S("4711"));
    EXPECT_EQ(requested->rgRefSearchType->ItemIndex(), 1);
    EXPECT_EQ(requested->SelectionData().ASearchType, TWarePlanSearchType::wpstMainCourseRef);
    EXPECT_EQ(requested->SelectionData().ASearchReferenceNumberCSV, S("4711"));
}

TEST_F(WareOverviewReportTest, EdgeCasesOfTheCriteriaAndTheLayout)
{
    struct TCase {
        const char* Name;
        std::function<void(TWareOverview&)> Check;
    };
    const TCase cases[] = {
        {"the default statuses: Tentativ by the hotel's setting, Provisional on",
         [this](TWareOverview& f) {
             for (const char* setting : {"1", "0"}) {
                 SetSetting(TSetting::hsIncludeTentativeInArrReports, S(setting));
                 f.bbtnDeselectAllStatus->click();
                 f.bbtnDefaultStatus->click();
                 EXPECT_EQ(f.StatusKeyCSV(), S(setting) == u"1" ? S("0,4,1,2,5") : S("0,1,2,5")) << setting;
             }
             f.bbtnSelectAllStatus->click();
             EXPECT_EQ(f.StatusKeyCSV(), S("0,4,1,2,3,5,6,7,8"));
             f.bbtnDeselectAllStatus->click();
             EXPECT_EQ(f.SelectionData().AReservationStatusKeyCSV, QString());
         }},
        {"the reference edit reaches the plan as whole numbers only",
         [](TWareOverview& f) {
             f.ReferenceNumber_Mask->setText(S("12, 7,,x;1 OR 1=1,30"));
             EXPECT_EQ(f.SelectionData().ASearchReferenceNumberCSV, S("12,7,30"));
             EXPECT_EQ(f.SelectionData().ASearchType, TWarePlanSearchType::wpstRef);
             EXPECT_TRUE(f.SelectionData().AAlwaysCreateDataFields);
         }},
        {"a ware created after saving is ticked, the stored unticked ware is not",
         [this](TWareOverview& f) {
             f.btnWareGroupsAll->click();
             ASSERT_GT(f.rcblWare->Count(), 1);
             const int unticked = f.rcblWare->Objects(0);
             f.rcblWare->SetChecked(0, false);
             f.PropSaveMain()->SaveProperties();
             const int added = QueryInt(S("SELECT MAX(WareNumber) FROM Ware")) + 1;
             Execute(S("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, Price, Payment, SortNumber, ResultAccountNumber, "
                       "BalanceAccountNumber, Type, Arrangement) SELECT :N, 'Late cake', WareGroupNumber, Price, 0, 999, ResultAccountNumber, "
                       "BalanceAccountNumber, Type, Arrangement FROM Ware WHERE WareNumber = :W"),
                     {{S("N"), added}, {S("W"), unticked}});
             f.RestoreSettings();
             f.PropSaveMain()->ReadProperties();
             ASSERT_GE(f.rcblWare->IndexOfObject(added), 0);
             EXPECT_TRUE(f.rcblWare->Checked(f.rcblWare->IndexOfObject(added)));
             EXPECT_FALSE(f.rcblWare->Checked(f.rcblWare->IndexOfObject(unticked)));
         }},
        {"a stored Abc order keeps the unticked groups",
         [](TWareOverview& f) {
             f.spdbtnWareGroupsABC->click();
             ASSERT_GT(f.rcblWareGroups->Count(), 1);
             const int group = f.rcblWareGroups->Objects(0);
             f.rcblWareGroups->item(0)->setCheckState(Qt::Unchecked);
             f.PropSaveMain()->SaveProperties();
             EXPECT_TRUE(f.PropSaveFile()->ReadBool(Section, S("WareGroupsABC"), false));
             f.RestoreSettings();
             ASSERT_TRUE(f.spdbtnWareGroupsNo->isChecked());
             f.PropSaveMain()->ReadProperties();
             EXPECT_TRUE(f.spdbtnWareGroupsABC->isChecked());
             EXPECT_FALSE(f.rcblWareGroups->Checked(f.rcblWareGroups->IndexOfObject(group)));
             EXPECT_EQ(TCheckListBoxCL::GetCheckedObjects(f.rcblWareGroups, false), QString::number(group));
             QStringList texts;
             for (int i = 0; i < f.rcblWareGroups->Count(); ++i)
                 texts << f.rcblWareGroups->item(i)->text();
             QStringList sorted = texts;
             std::sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
             EXPECT_EQ(texts, sorted);
         }},
        {"\"Ware number\" toggled twice keeps the name column's two positions",
         [this](TWareOverview& f) {
             SetPeriod(f, Day(0), Day(6));
             f.bbtnSelectAllStatus->click();
             // The name field's and heading's left edges and widths after a run.
             const auto nameLeft = [this, &f] {
                 EXPECT_TRUE(Run(f)) << Messages.join(S("|")).toStdString();
                 const TppComponent* name = f.ppReport1()->Detail().FindComponent(S("ppDBTextHeader"));
                 const TppComponent* title = f.ppReport1()->Groups(1).Header().FindComponent(S("HeaderTitle"));
                 EXPECT_TRUE(name && title);
                 return name && title ? std::array<double, 4>{name->Left(), name->Width(), title->Left(), title->Width()}
                                      : std::array<double, 4>{};
             };
             const auto with = nameLeft();
             f.cbShowWareNumbers->setChecked(false);
             const auto without = nameLeft();
             f.cbShowWareNumbers->setChecked(true);
             const auto again = nameLeft();
             f.cbShowWareNumbers->setChecked(false);
             EXPECT_EQ(nameLeft(), without);
             EXPECT_DOUBLE_EQ(with[0], TWareOverview::NameLeftWithNumber);
             EXPECT_DOUBLE_EQ(with[2], TWareOverview::NameLeftWithNumber);
             EXPECT_DOUBLE_EQ(without[0], 0);
             EXPECT_DOUBLE_EQ(without[1], with[1] + TWareOverview::NameLeftWithNumber);
             EXPECT_EQ(again, with);
         }},
        {"a period without lines says so and gives no report",
         [this](TWareOverview& f) {
             SetPeriod(f, EncodeDate(2040, 1, 1), EncodeDate(2040, 1, 2));
             EXPECT_FALSE(Run(f));
             EXPECT_EQ(Messages, QStringList{S("No ware sold in period.")});
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TWareOverview* form = Open();
        ASSERT_NE(form, nullptr);
        c.Check(*form);
    }
}

}   // namespace
