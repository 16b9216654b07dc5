// The report executer's log viewer: opened from the support login's Service menu for the
// system date (once), its rows newest first with the log types' texts and the users'
// names, another period read again, the find panel that moves without hiding, and the
// text export checked with Python's csv reader.
#include "tests/Units/automation/ExecuterLogTestSupport.h"
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/support/ExternalReaders.h"

#include "Platform/rtl/Exception.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/GridFindPanel.h"
#include "Units/automation/VelkadoExecuterLog.h"
#include "Units/dataclasses/VelkadoExecuterLogXX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/FormMainUnit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// A time of day as a fraction of the day.
double At(int AHour, int AMinute, int ASecond, int AMSec)
{
    return ((AHour * 60.0 + AMinute) * 60.0 + ASecond + AMSec / 1000.0) / 86400.0;
}

class ExecuterLogViewerTest : public TExecuterLogDbTest {
protected:
    void SetUp() override
    {
        TExecuterLogDbTest::SetUp();
        TVelkadoLog::SetSaveDialog([this](QWidget*, const QString& AFolder, const QString& AFileName) {
            Asked << (AFolder + u'|' + AFileName);
            return Answers.isEmpty() ? QString() : Answers.takeFirst();
        });
        TVelkadoLog::SetFileOpener([this](const QString& AFileName) { Opened << AFileName; });
        Today = THotelSetupTX::SystemDateGet().Value();
        const int manager = UserId(S(Manager));
        // Both ends of the system date, the day before and the day after.
        AddRow(Today + At(0, 0, 0, 0), 1, manager, S("first of the day"));
        AddRow(Today + At(12, 0, 0, 0), 3, manager, S("room 101 key card\twarning"));
        AddRow(Today + At(23, 59, 59, 990), 0, 0, S("last of the day"));
        AddRow(Today - 1 + At(23, 59, 59, 990), 4, manager, S("yesterday's error"));
        AddRow(Today + 1, 2, manager, S("tomorrow's debug"));
    }

    void TearDown() override
    {
        Main.reset();
        TVelkadoLog::SetSaveDialog({});
        TVelkadoLog::SetFileOpener({});
        TExecuterLogDbTest::TearDown();
    }

    void AddRow(double AStamp, int AType, int AUser, const QString& AText) const
    {
        TExecuterLogDbTest::AddRow(TDateTime(AStamp), AType, AUser, AText);
    }

    // The IDs of a day's rows by plain SQL, newest first.
    QList<int> IdsOfDay(double ADay) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(
            S("SELECT ID FROM VelkadoExecuterLog WHERE DateStamp >= :F AND DateStamp < :T ORDER BY ID DESC"),
            {{S("F"), TDateTime(ADay)}, {S("T"), TDateTime(ADay + 1)}});
        QList<int> ids;
        for (const auto& row : rs.Rows)
            ids << int(row.at(0).AsInteger());
        return ids;
    }

    TFormMain& OpenMain()
    {
        Main.reset(TFormVelkado::Create<TFormMain>());
        Main->resize(1366, 768);
        Main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        return *Main;
    }

    TVelkadoLog* OpenViewer()
    {
        return qobject_cast<TVelkadoLog*>(OpenMain().ShowExecuterLog());
    }

    static QString Cell(TVelkadoLog* AViewer, int ARow, const char* AField)
    {
        TDBTableView* view = AViewer->View();
        const int column = view->ColumnOfField(QString::fromLatin1(AField));
        return GridCellText(view, view->model()->index(ARow, column));
    }

    static QList<int> ShownIds(TVelkadoLog* AViewer)
    {
        QList<int> ids;
        for (int r = 0; r < AViewer->View()->model()->rowCount(); ++r)
            ids << Cell(AViewer, r, "ID").toInt();
        return ids;
    }

    TScopedSupportLogin FSupport{FHome.path(), QLatin1String(SupportCode), QLatin1String(SupportPassword)};
    std::unique_ptr<TFormMain> Main;
    double Today = 0;
    QStringList Asked, Answers, Opened;
};

TEST(ExecuterLogTypes, EachLogTypeHasItsText)
{
    const std::vector<std::pair<int, const char*>> cases {{0, ""}, {1, "Info"}, {2, "Debug"}, {3, "Warning"},
                                                          {4, "Error"}, {5, ""}, {-1, ""}};
    for (const auto& [type, text] : cases)
        EXPECT_EQ(LogEntryTypeName(type), QString::fromLatin1(text)) << type;
}

TEST(GridFindExpression, ExtendedSyntaxTable)
{
    const QStringList row {S("4711"), S("Warning"), S("Room 101 key card"), S("MANAGER")};
    const std::vector<std::pair<const char*, bool>> cases {
        {"card", true},                  // a word anywhere, case ignored
        {"nothing card", true},          // any of the plain words
        {"nothing else", false},
        {"\"101 key\"", true},           // a phrase
        {"\"key 101\"", false},
        {"+warning +manager", true},     // every required word
        {"+warning +error", false},
        {"card -manager", false},        // an excluded word wins
        {"card -error", true},
        {"-error", false},               // nothing to look for
        {"", false},
    };
    for (const auto& [text, matches] : cases)
        EXPECT_EQ(TGridFindExpression(S(text)).Matches(row), matches) << text;
}

TEST_F(ExecuterLogViewerTest, TheServiceMenuOpensTheSystemDateNewestFirstAndReusesTheWindow)
{
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QLatin1String(SupportCode),
                                  QLatin1String(SupportPassword), 1, Hotel, 0, false),
              TLoginError::erNone);
    TModalDriver languages;
    languages.Then([](QWidget* AWindow) { qobject_cast<QDialog*>(AWindow)->reject(); });
    TFormMain& main = OpenMain();
    ASSERT_NE(main.ServiceMenu(), nullptr);
    QAction* item = nullptr;
    for (QAction* action : main.ServiceMenu()->actions())
        if (action->text() == S("Log file"))
            item = action;
    ASSERT_NE(item, nullptr);

    item->trigger();
    ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);
    auto* viewer = qobject_cast<TVelkadoLog*>(main.MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), S("Velkado Log"));
    EXPECT_EQ(main.Enviroment(), TChosenChildFormType::ccftSettlement);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(viewer->FromDate().Value(), Today);
    EXPECT_EQ(viewer->ToDate().Value(), Today);
    // Fitted into the main window's client area.
    EXPECT_EQ(viewer->parentWidget()->size(), main.MdiArea()->viewport()->size());

    const QList<int> expected = IdsOfDay(Today);
    ASSERT_EQ(expected.size(), 3);
    EXPECT_EQ(ShownIds(viewer), expected);
    // Rows newest first: the last of the day, the warning, the first.
    EXPECT_EQ(Cell(viewer, 0, "LogType"), QString());
    EXPECT_EQ(Cell(viewer, 1, "LogType"), S("Warning"));
    EXPECT_EQ(Cell(viewer, 2, "LogType"), S("Info"));
    EXPECT_EQ(Cell(viewer, 1, "FK_UserIDNumber"), S(Manager));
    EXPECT_EQ(Cell(viewer, 0, "FK_UserIDNumber"), QString());
    EXPECT_EQ(viewer->View()->currentIndex().row(), 0);
    // The columns in their order with their captions; the table's other fields hidden.
    const QStringList captions {S("ID"), S("Date"), S("Module"), S("Type"), S("Text"), S("User"), S("Class"),
                                S("Procedure"), S("Session")};
    QHeaderView* header = viewer->View()->header();
    QStringList shown;
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            shown << viewer->View()->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    EXPECT_EQ(shown, captions);
    // Read only, and nothing to save.
    EXPECT_EQ(viewer->View()->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (QPushButton* hidden : {viewer->bbInsert(), viewer->bbEdit(), viewer->bbDelete(), viewer->bbSave(), viewer->bbSaveClose()})
        EXPECT_FALSE(hidden->isVisibleTo(viewer)) << hidden->objectName().toStdString();
    EXPECT_TRUE(viewer->btnExport->isVisibleTo(viewer));
    SaveScreenshot(main.grab().toImage(), S("executer_log_viewer"));

    // Opened again: the same window.
    item->trigger();
    EXPECT_EQ(main.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.MdiArea()->activeSubWindow()->widget(), viewer);
}

TEST_F(ExecuterLogViewerTest, AFailingOpenLeavesNoWindowAndTheNormalCursor)
{
    SignIn(S(Manager));
    TFormMain& main = OpenMain();
    TFormMain::RegisterExecuterLogViewer(
        {&TVelkadoLog::staticMetaObject, [](QWidget*, std::unique_ptr<TVelkadoExecuterLogXX>) -> TFormVelkado* {
             throw Exception(QStringLiteral("no window"));
         }});
    EXPECT_THROW(main.ShowExecuterLog(), Exception);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(main.MdiArea()->updatesEnabled());

    // Without a registered viewer the item does nothing.
    TFormMain::UnregisterExecuterLogViewer();
    EXPECT_EQ(main.ShowExecuterLog(), nullptr);
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());
}

TEST_F(ExecuterLogViewerTest, AnotherDayIsReadAgainAndTheFindPanelMovesWithoutHiding)
{
    SignIn(S(Manager));
    TVelkadoLog* viewer = OpenViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->SetFromDate(TDateTime(Today - 1));
    viewer->SetToDate(TDateTime(Today - 1));
    viewer->LoadData();
    EXPECT_EQ(ShownIds(viewer), IdsOfDay(Today - 1));
    EXPECT_EQ(Cell(viewer, 0, "LogType"), S("Error"));
    // Rows written later appear at the next reload.
    AddRow(Today - 1 + At(8, 0, 0, 0), 1, 0, S("late arrival"));
    viewer->LoadData();
    EXPECT_EQ(ShownIds(viewer), IdsOfDay(Today - 1));
    ASSERT_EQ(ShownIds(viewer).size(), 2);

    viewer->SetFromDate(TDateTime(Today));
    viewer->SetToDate(TDateTime(Today));
    viewer->LoadData();
    const int rows = viewer->View()->model()->rowCount();
    QLineEdit* find = viewer->FindPanel()->Edit();
    find->setText(S("warning"));   // the type's text and the log text
    EXPECT_EQ(viewer->View()->currentIndex().row(), 1);
    EXPECT_EQ(viewer->View()->model()->rowCount(), rows);
    find->setText(S("+day -first"));
    EXPECT_EQ(viewer->View()->currentIndex().row(), 0);
    find->setText(S("\"first of\""));
    EXPECT_EQ(viewer->View()->currentIndex().row(), 2);
    find->setText(S("of the day"));
    EXPECT_EQ(viewer->View()->currentIndex().row(), 0);
    EXPECT_TRUE(viewer->FindPanel()->FindNext());
    EXPECT_EQ(viewer->View()->currentIndex().row(), 2);
    EXPECT_TRUE(viewer->FindPanel()->FindNext());
    EXPECT_EQ(viewer->View()->currentIndex().row(), 0);   // round again from the top
    find->setText(S("checkout"));
    EXPECT_EQ(viewer->View()->currentIndex().row(), 0);   // no match: the focus stays
    for (int r = 0; r < rows; ++r)
        EXPECT_FALSE(viewer->View()->isRowHidden(r, QModelIndex()));
}

TEST_F(ExecuterLogViewerTest, TheExportWritesTheShownRowsToATextFileAndOpensIt)
{
    SignIn(S(Manager));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetSetting(TSetting::hsExportFileLocation, folder.path());
    THotelSetupTX::CacheClear(false);
    TVelkadoLog* viewer = OpenViewer();
    ASSERT_NE(viewer, nullptr);

    // Cancelled: nothing written, nothing opened.
    viewer->btnExport->click();
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_EQ(Asked.first(), folder.path() + S("|log.txt"));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Opened.isEmpty());

    // Another extension becomes .txt.
    Answers << folder.filePath(S("log.csv"));
    viewer->btnExport->click();
    const QString written = folder.filePath(S("log.txt"));
    ASSERT_EQ(Opened, QStringList{written});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{S("log.txt")});

    const QByteArray read = externalreaders::RunPython(S("csv"), R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f, delimiter='\t'))
print(len(rows) - 1)
print('|'.join(rows[0]))
for row in rows[1:]:
    print(row[0] + '|' + row[3] + '|' + row[4] + '|' + row[5])
)", {written});
    const QStringList lines = QString::fromUtf8(read).trimmed().split(u'\n');
    const QList<int> ids = IdsOfDay(Today);
    ASSERT_EQ(lines.size(), 2 + ids.size()) << read.constData();
    EXPECT_EQ(lines[0].toInt(), ids.size());
    EXPECT_EQ(lines[1], S("ID|Date|Module|Type|Text|User|Class|Procedure|Session"));
    EXPECT_EQ(lines[2], QString::number(ids[0]) + S("||last of the day|"));
    // The tab inside the text does not split the row.
    EXPECT_EQ(lines[3], QString::number(ids[1]) + S("|Warning|room 101 key card warning|") + S(Manager));

    // A folder that does not exist: the message, no file, nothing opened.
    TModalDriver driver;
    driver.Answer(mrOk);
    Answers << folder.filePath(S("missing/log.txt"));
    viewer->btnExport->click();
    ASSERT_EQ(driver.Messages.size(), 1);
    EXPECT_TRUE(driver.Messages.first().contains(S("missing"))) << driver.Messages.first().toStdString();
    EXPECT_EQ(Opened.size(), 1);
}

TEST_F(ExecuterLogViewerTest, ACalendarDayShowsExactlyItsRowsFromMidnightToTheLastMillisecondsOfTheDay)
{
    SignIn(S(Manager));
    const double day = Today - 3;
    const int manager = UserId(S(Manager));
    // The day's first and last stamps the log keeps, and the neighbours just outside.
    AddRow(day + At(0, 0, 0, 0), 1, manager, S("midnight"));
    AddRow(day + At(23, 59, 59, 997), 3, manager, S("last kept stamp"));
    AddRow(day + At(23, 59, 59, 999), 2, manager, S("after the last kept stamp"));
    AddRow(day - 1 + At(23, 59, 59, 997), 4, manager, S("the day before"));
    AddRow(day + 1, 1, manager, S("the next midnight"));
    TVelkadoLog* viewer = OpenViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->SetFromDate(TDateTime(day));
    viewer->SetToDate(TDateTime(day));
    viewer->LoadData();

    TDbEngine engine(DatabaseFile);
    const TDbResultSet rs = engine.CreateSession()->Query(
        S("SELECT ID FROM VelkadoExecuterLog WHERE DateStamp BETWEEN :F AND :T ORDER BY ID DESC"),
        {{S("F"), TDateTime(day)}, {S("T"), TDateTime(day + At(23, 59, 59, 997))}});
    QList<int> expected;
    for (const auto& row : rs.Rows)
        expected << int(row.at(0).AsInteger());
    ASSERT_EQ(expected.size(), 2);
    EXPECT_EQ(ShownIds(viewer), expected);
    EXPECT_EQ(Cell(viewer, 0, "LogType"), S("Warning"));
    EXPECT_EQ(Cell(viewer, 1, "LogType"), S("Info"));
}

TEST_F(ExecuterLogViewerTest, NoRowCanBeDeletedAndClosingAsksNothing)
{
    SignIn(S(Manager));
    TVelkadoLog* viewer = OpenViewer();
    ASSERT_NE(viewer, nullptr);
    const QList<int> before = ShownIds(viewer);
    ASSERT_FALSE(before.isEmpty());
    TDBTableView* view = viewer->View();
    view->setFocus();
    view->selectRow(0);
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ShownIds(viewer), before);
    EXPECT_FALSE(viewer->XX()->Modified());
    for (QPushButton* button : {viewer->bbDelete(), viewer->bbSave(), viewer->bbSaveClose()})
        EXPECT_FALSE(button->isVisibleTo(viewer)) << button->objectName().toStdString();
    // Closed: no question, every row still in the table.
    TModalDriver driver;
    viewer->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    EXPECT_EQ(IdsOfDay(Today), before);
}

}   // namespace
