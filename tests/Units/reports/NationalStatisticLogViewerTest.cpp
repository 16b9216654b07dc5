// The statistics window's "View log" on a demo chain of two small hotels, with submission-log
// rows of the Danish office, the hostel association and the Norwegian portal for both hotels,
// written by the deliveries' row writers: the kind by the target and the hotel, one viewer
// brought forward, the list against a plain select with its columns as the user sees them,
// the hotel box, the right panel's split, and "Check log" against two fakes of the portal's
// receipt service (production and test) on 127.0.0.1.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StatisticsServiceFakes.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/DBTableView.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DbLogWriter.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/cxGridDbTableViewCL.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStik_SleepOversLogViewer.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/DKStatSubmitLogMX.h"
#include "Units/statistics/DKStatSubmitLogXX.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

const QString ServiceRootValue = S("http://service.portal.test");
const QString SchemaRootValue = S("http://schema.portal.test");
const QString ReceiptPath = S("/IntermediaryExternal/ReceiptExternalBasic.svc");
const QString StateName = S("NationalStatisticLogViewerTest");
// The fake's receipt, its history lines each ended by CR LF.
const QString FakeReceiptText = S("Status: Sucess\r\nText: The statistics are received.\r\n"
                                  "Description: Received.\r\nValidated.\r\nSent to Statistics Norway.\r\n");

const TTestCertificates& Certs() { return TTestCertificates::Shared(); }

class TNationalStatisticLogViewerTest : public TReportActionTest, protected TServiceFakes {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    struct TListRow {
        int Id = 0;
        QString User;
        int Year = 0, Month = 0;
        bool Success = false;
        bool operator==(const TListRow&) const = default;
    };

    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        StartFakes([] { return StartPortal(); });
        if (HasFatalFailure() || IsSkipped())
            return;
        Env("VELKADO_CA_FILE", Certs().CaFile());
        Env("VELKADO_ALTINN_SERVICE_NAMESPACE", ServiceRootValue);
        Env("VELKADO_ALTINN_SCHEMA_NAMESPACE", SchemaRootValue);
        Env("VELKADO_ALTINN_RECEIPT_ADDRESS", Address(*FProduction));
        Env("VELKADO_ALTINN_RECEIPT_TEST_ADDRESS", Address(*FTest));
        FHotelA = Customer(1);
        FHotelB = Customer(2);
        ASSERT_GT(FHotelA, 0);
        ASSERT_GT(FHotelB, 0);
        for (const int hotel : {FHotelA, FHotelB}) {
            ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsAltinnLoginUserName, Login(hotel), hotel));
            ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsAltinnLoginPassWord, S("pw-") + QString::number(hotel), hotel));
        }
        WriteRows();
    }

    void TearDown() override
    {
        TDbLogWriter::ReleaseShared();
        TApplication::SetMainForm(nullptr);
        TReportActionTest::TearDown();
        StopFakes();
    }

    static std::unique_ptr<TNetPeer> StartPortal()
    {
        return StartFake(S("portal"), {S("--service-ns"), ServiceRootValue, S("--schema-ns"), SchemaRootValue});
    }
    static QString Address(const TNetPeer& APeer) { return TServiceFakes::Address(APeer, ReceiptPath); }
    static QString Login(int AHotel) { return S("system-") + QString::number(AHotel); }
    // The hotel's customer number as the statistics window finds it.
    static int Customer(int AHotelNumber)
    {
        int customer = -1;
        return TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, customer) ? customer : -1;
    }
    // An element's text in the last request's body; empty without one.
    static QString LastValue(const TNetPeer& APeer, const char* AElement)
    {
        const QList<QJsonObject> requests = Requests(APeer);
        if (requests.isEmpty())
            return {};
        const QRegularExpression re(S("<(?:\\w+:)?%1>([^<]*)<").arg(S(AElement)));
        return re.match(requests.last().value(S("body")).toString()).captured(1);
    }

    // Per hotel: three Danish rows (one failed), two hostel rows and three Norwegian summary
    // rows with receipts, each with a year and month of its own and a day of its own.
    void WriteRows()
    {
        const QList<TDemoUser>& staff = FDemo->Result().Staff;
        ASSERT_GE(staff.size(), 2);
        int n = 0;
        for (const int hotel : {FHotelA, FHotelB})
            for (const auto& [kind, count] : {std::pair{TDKStatLogType::DKsltDKStat, 3}, std::pair{TDKStatLogType::DKsltHostrava, 2},
                                              std::pair{TDKStatLogType::DKsltNOStat, 3}})
                for (int i = 0; i < count; ++i, ++n) {
                    TDKStatSubmitLogRow row;
                    row.LogType = kind;
                    row.HotelCustomerNumber = hotel;
                    row.UserIdNumber = staff.at(n % 2).UserIDNumber;
                    row.Year = 2023 + n % 2;
                    row.Month = 1 + (n * 7) % 12;
                    row.DateStamp = DateTimeFromQDate(QDate(2024, 1, 1).addDays(n * 3)) + 0.5;
                    row.ResultErrorCode = 0;
                    if (i == 1) {
                        row.ResultErrorDescription = S("Rejected");
                        row.ResultErrorCode = 1;
                    }
                    if (kind == TDKStatLogType::DKsltNOStat)
                        row.ExternalReceiptId = QString::number(5000 + n);
                    TDKStatSubmitLogFX::WriteCommitted(StateName, row);
                }
    }

    QList<TListRow> PlainList(int AHotel, TDKStatLogType AKind) const
    {
        const TDbResultSet rs = Query(S("SELECT l.Id, p.UserIdCode, l.Year, l.Month, "
                                        "CASE WHEN COALESCE(l.ResultErrorDescription, '') = '' THEN 1 ELSE 0 END "
                                        "FROM DKStatSubmitLog l JOIN Personel p ON p.UserIdNumber = l.FK_UserIdNumber "
                                        "WHERE l.LogType = :K AND (:H <= 0 OR l.FK_HotelCustomerNumber = :H) ORDER BY l.DateStamp DESC"),
                                      {{S("K"), int(AKind)}, {S("H"), AHotel}});
        QList<TListRow> rows;
        for (const auto& r : rs.Rows)
            rows << TListRow{int(r.at(0).AsInteger()), r.at(1).AsString(), int(r.at(2).AsInteger()), int(r.at(3).AsInteger()),
                             r.at(4).AsInteger() == 1};
        return rows;
    }

    // The list as the view shows it, top to bottom.
    static QList<TListRow> Shown(TLogViewerFrm& AViewer)
    {
        TDBTableView* view = AViewer.cxGridListDBTableView1();
        QList<TListRow> rows;
        for (const QModelIndex& row : view->VisibleRows()) {
            const int record = view->RecordIndex(row);
            const auto value = [view, record](const char* AField) {
                return TcxGridDBTableViewCL::GetRecordValue(view, record, S(AField));
            };
            rows << TListRow{value("Id").AsInteger(), value("UserIdCode").AsString(), value("Year").AsInteger(), value("Month").AsInteger(),
                             value("Success").AsBoolean()};
        }
        return rows;
    }

    // The window with the target checked and the clicks on "View log"; the open viewer.
    TStatestik* OpenWindow(QRadioButton* TStatestik::*AToggle)
    {
        auto* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
        // The program's main window, as the program starts it.
        TApplication::SetMainForm(Main.get());
        if (form)
            (form->*AToggle)->setChecked(true);
        return form;
    }
    static TLogViewerFrm* ViewLog(TStatestik& AForm)
    {
        AForm.btnLogViewClick();
        QCoreApplication::processEvents();
        return TFormChildBase::LocateMdiInstance<TLogViewerFrm>(nullptr, false);
    }
    int OpenViewers() const
    {
        int count = 0;
        for (QMdiSubWindow* sub : TTForm::MdiClient(Main.get())->subWindowList())
            if (qobject_cast<TLogViewerFrm*>(sub->widget()))
                ++count;
        return count;
    }

    // Check log with the rows of the list's view rows selected; the messages shown.
    static QStringList CheckLog(TLogViewerFrm& AViewer, const QList<int>& AViewRows)
    {
        TDBTableView* view = AViewer.cxGridListDBTableView1();
        view->clearSelection();
        for (const int row : AViewRows)
            view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QStringList messages;
        AnswerMessage(messages);
        AViewer.Checklog1Click();
        QCoreApplication::processEvents();
        return messages;
    }

    int FHotelA = 0, FHotelB = 0;
};

TEST_F(TNationalStatisticLogViewerTest, TheTargetAndTheHotelChooseTheKindAndASecondClickBringsTheViewerForward)
{
    struct TCase {
        const char* Name;
        QRadioButton* TStatestik::*Toggle;
        bool Hostel;
        TDKStatLogType Kind;
    };
    const TCase cases[] = {
        {"Norway", &TStatestik::rbNorway, false, TDKStatLogType::DKsltNOStat},
        {"Norway, a hostel", &TStatestik::rbNorway, true, TDKStatLogType::DKsltNOStat},
        {"Denmark, a hostel", &TStatestik::rbDenmark, true, TDKStatLogType::DKsltHostrava},
        {"Denmark", &TStatestik::rbDenmark, false, TDKStatLogType::DKsltDKStat},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsIsHostrava, c.Hostel ? S("1") : S("0"), FHotelA));
        TStatestik* form = OpenWindow(c.Toggle);
        ASSERT_NE(form, nullptr) << c.Name;
        TLogViewerFrm* viewer = ViewLog(*form);
        ASSERT_NE(viewer, nullptr) << c.Name;
        EXPECT_EQ(viewer->windowTitle(), S("Log Viewer"));
        TDKStatSubmitLogXX* xx = viewer->GetDKStatSubmitLogXX();
        ASSERT_NE(xx, nullptr);
        EXPECT_EQ(xx->LogType(), c.Kind) << c.Name;
        EXPECT_EQ(xx->HotelCustomerNumber(), FHotelA) << c.Name;
        EXPECT_EQ(viewer->ChildType(), TChildType::ctSearchResult);
        // Only a hostel log has the right panel.
        EXPECT_EQ(viewer->pnlRight->isHidden(), c.Kind != TDKStatLogType::DKsltHostrava) << c.Name;
        EXPECT_TRUE(Shown(*viewer) == PlainList(FHotelA, c.Kind)) << c.Name;

        // With the statistics window in front, the click brings the one viewer back.
        TTForm::MdiClient(Main.get())->setActiveSubWindow(form->SubWindow());
        ASSERT_NE(TTForm::MdiClient(Main.get())->activeSubWindow(), viewer->SubWindow());
        EXPECT_EQ(ViewLog(*form), viewer) << c.Name;
        EXPECT_EQ(OpenViewers(), 1) << c.Name;
        EXPECT_EQ(TTForm::MdiClient(Main.get())->activeSubWindow(), viewer->SubWindow()) << c.Name;
    }
}

TEST_F(TNationalStatisticLogViewerTest, TheListShowsDateUserYearMonthNameAndSuccessNewestFirstReadOnly)
{
    TStatestik* form = OpenWindow(&TStatestik::rbDenmark);
    ASSERT_NE(form, nullptr);
    TLogViewerFrm* viewer = ViewLog(*form);
    ASSERT_NE(viewer, nullptr);
    TDBTableView* view = viewer->cxGridListDBTableView1();
    QHeaderView* header = view->header();
    struct TColumn {
        const char* Caption;
        int Width;
    };
    const QList<TColumn> expected{{"Date", 80}, {"User", 100}, {"Year", 50}, {"Month", 50}, {"Success", 50}};
    QStringList captions;
    QList<int> widths;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        captions << view->model()->headerData(column, Qt::Horizontal).toString();
        widths << header->sectionSize(column);
    }
    QStringList expectedCaptions;
    QList<int> expectedWidths;
    for (const TColumn& c : expected) {
        expectedCaptions << S(c.Caption);
        expectedWidths << c.Width;
    }
    EXPECT_EQ(captions, expectedCaptions);
    // The month's column is widened for the longest month name in the grid's font.
    ASSERT_EQ(widths.size(), expectedWidths.size());
    int longest = 0;
    for (const QString& name : LongMonthNames)
        longest = std::max(longest, view->fontMetrics().horizontalAdvance(name));
    EXPECT_GT(widths.at(3), longest);
    widths[3] = expectedWidths.at(3);
    EXPECT_EQ(widths, expectedWidths);
    for (const char* hidden : {"Id", "XML", "ExternalReceiptId"})
        EXPECT_TRUE(view->ColumnHidden(view->ColumnOfField(S(hidden)))) << hidden;

    // Newest first; the day without its time; the month by its name; Success exactly for an
    // empty error text.
    const QList<TListRow> plain = PlainList(FHotelA, TDKStatLogType::DKsltDKStat);
    ASSERT_EQ(plain.size(), 3);
    EXPECT_TRUE(Shown(*viewer) == plain);
    const int dateColumn = view->ColumnOfField(S("DateStamp"));
    const int monthColumn = view->ColumnOfField(S("Month"));
    const QModelIndexList rows = view->VisibleRows();
    ASSERT_EQ(rows.size(), plain.size());
    for (int i = 0; i < rows.size(); ++i) {
        const TDateTime stamp = TcxGridDBTableViewCL::GetRecordValue(view, view->RecordIndex(rows.at(i)), S("DateStamp")).AsDateTime();
        const QString dateText = view->model()->index(rows.at(i).row(), dateColumn).data().toString();
        EXPECT_EQ(dateText, FormatDateTime(FormatSettings().ShortDateFormat, DateOf(stamp)));
        EXPECT_FALSE(dateText.contains(u':')) << dateText.toStdString();
        const QModelIndex month = view->model()->index(rows.at(i).row(), monthColumn);
        auto* monthCells = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForColumn(monthColumn));
        ASSERT_NE(monthCells, nullptr);
        EXPECT_EQ(monthCells->displayText(month.data(), QLocale()), LongMonthNames[std::size_t(plain.at(i).Month - 1)]);
    }
    struct TMonth {
        const char* Stored;
        const char* Shown;
    };
    for (const TMonth& m : {TMonth{"1", "January"}, TMonth{"12", "December"}, TMonth{"0", ""}, TMonth{"13", ""}, TMonth{"", ""}})
        EXPECT_EQ(TLogViewerFrm::MonthText(S(m.Stored)), S(m.Shown)) << m.Stored;

    // Read only, the base's editing buttons hidden, the window in the info background.
    for (TDBTableView* v : {view, viewer->cxGridDetailDBTableView1(), viewer->cxGridAccommondationDBTableView1(),
                            viewer->cxGridArrivalDBTableView1()})
        EXPECT_EQ(v->editTriggers(), QAbstractItemView::NoEditTriggers) << v->objectName().toStdString();
    for (QPushButton* button : {viewer->bbZoom(), viewer->bbEdit(), viewer->bbDelete(), viewer->bbInsert()})
        EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
    EXPECT_EQ(viewer->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
    SaveScreenshot(MainPicture(), S("national_statistic_log_viewer_denmark"));
}

TEST_F(TNationalStatisticLogViewerTest, TheHotelBoxShowsTheChosenHotelsRows)
{
    TStatestik* form = OpenWindow(&TStatestik::rbNorway);
    ASSERT_NE(form, nullptr);
    TLogViewerFrm* viewer = ViewLog(*form);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(Shown(*viewer) == PlainList(FHotelA, TDKStatLogType::DKsltNOStat));
    QComboBox* box = viewer->HotelBox();
    const int second = box->findData(2);
    ASSERT_GE(second, 0);
    box->setCurrentIndex(second);
    viewer->HotelBoxChange(box);
    EXPECT_EQ(viewer->GetDKStatSubmitLogXX()->HotelCustomerNumber(), FHotelB);
    EXPECT_TRUE(Shown(*viewer) == PlainList(FHotelB, TDKStatLogType::DKsltNOStat));
}

TEST_F(TNationalStatisticLogViewerTest, CheckLogAsksThePortalForTheFirstSelectedRowsReceiptAsTheHotelShown)
{
    TStatestik* form = OpenWindow(&TStatestik::rbNorway);
    ASSERT_NE(form, nullptr);
    TLogViewerFrm* viewer = ViewLog(*form);
    ASSERT_NE(viewer, nullptr);
    const QList<TListRow> rows = Shown(*viewer);
    ASSERT_EQ(rows.size(), 3);
    const auto receiptOf = [this](const TListRow& ARow) {
        return Query(S("SELECT ExternalReceiptId FROM DKStatSubmitLog WHERE Id = :I"), {{S("I"), ARow.Id}}).Value(0, 0).AsString();
    };

    // Nothing selected: no call, no message.
    EXPECT_EQ(CheckLog(*viewer, {}), QStringList());
    EXPECT_TRUE(Requests(*FProduction).isEmpty());
    // The receipt of the topmost selected row, signed in as the hotel's portal system.
    EXPECT_EQ(CheckLog(*viewer, {2, 1}), QStringList{FakeReceiptText});
    ASSERT_EQ(Requests(*FProduction).size(), 1);
    EXPECT_EQ(LastValue(*FProduction, "ReceiptId"), receiptOf(rows.at(1)));
    EXPECT_EQ(LastValue(*FProduction, "systemUserName"), Login(FHotelA));
    EXPECT_TRUE(Requests(*FTest).isEmpty());
    // A fault: the portal's localised message.
    Answer(*FProduction, {{"fault", "altinn"}, {"fields", QJsonObject{{"AltinnLocalizedErrorMessage", "Fant ikke kvitteringen."}}}});
    EXPECT_EQ(CheckLog(*viewer, {0}), QStringList{S("Status: Unexpected Error\r\nError: Fant ikke kvitteringen.")});
    EXPECT_EQ(LastValue(*FProduction, "ReceiptId"), receiptOf(rows.at(0)));
    NoAnswer(*FProduction);

    // After another hotel is chosen the lookups sign in as that hotel.
    QComboBox* box = viewer->HotelBox();
    box->setCurrentIndex(box->findData(2));
    viewer->HotelBoxChange(box);
    EXPECT_EQ(viewer->NOStatService(), nullptr);
    const QList<TListRow> second = Shown(*viewer);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(CheckLog(*viewer, {0}), QStringList{FakeReceiptText});
    EXPECT_EQ(LastValue(*FProduction, "ReceiptId"), receiptOf(second.at(0)));
    EXPECT_EQ(LastValue(*FProduction, "systemUserName"), Login(FHotelB));
    EXPECT_TRUE(Requests(*FTest).isEmpty());
}

TEST_F(TNationalStatisticLogViewerTest, TheDemoHotelAndTheSupportLoginLookUpInTheTestEnvironment)
{
    const auto lookUp = [this] {
        TStatestik* form = OpenWindow(&TStatestik::rbNorway);
        ASSERT_NE(form, nullptr);
        TLogViewerFrm* viewer = ViewLog(*form);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(CheckLog(*viewer, {0}), QStringList{FakeReceiptText});
    };
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsDemoHotel, true));
    lookUp();
    EXPECT_EQ(Requests(*FTest).size(), 1);
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsDemoHotel, false));
    lookUp();
    EXPECT_EQ(Requests(*FProduction).size(), 1);

    // The support login: a viewer of its own, outside the main window, which would ask the
    // support login for its language.
    const QString supportPassword = S("X7Y8Z9W0");
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    TScopedEnv env("VELKADO_HOME", home.path());
    TScopedSupportLogin support(home.path(), S("HELPDESK"), supportPassword);
    const int department = QueryInt(S("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab"));
    Main.reset();
    GetLoginSMX().Logout(false, false);
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, S("HELPDESK"), supportPassword, department, Hotel, 0, false),
              TLoginError::erNone);
    ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
    {
        auto xx = std::make_unique<TDKStatSubmitLogXX>();
        xx->LoadData(FHotelA, TDKStatLogType::DKsltNOStat);
        std::unique_ptr<TLogViewerFrm> viewer(TFormVelkado::Create<TLogViewerFrm>(nullptr));
        viewer->SetXX(xx.release());
        viewer->resize(1366, 768);
        EXPECT_EQ(CheckLog(*viewer, {0}), QStringList{FakeReceiptText});
    }
    EXPECT_EQ(Requests(*FTest).size(), 2);
    EXPECT_EQ(Requests(*FProduction).size(), 1);
    GetLoginSMX().Logout(false, false);
}

TEST_F(TNationalStatisticLogViewerTest, TheRightPanelIsSplitIntoThirds)
{
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsIsHostrava, S("1"), FHotelA));
    TStatestik* form = OpenWindow(&TStatestik::rbDenmark);
    ASSERT_NE(form, nullptr);
    TLogViewerFrm* viewer = ViewLog(*form);
    ASSERT_NE(viewer, nullptr);
    ASSERT_FALSE(viewer->pnlRight->isHidden());
    SaveScreenshot(MainPicture(), S("national_statistic_log_viewer_hostel"));
    for (const QSize size : {QSize(1366, 768), QSize(1000, 601), QSize(1200, 500)}) {
        viewer->SubWindow()->resize(size);
        QCoreApplication::processEvents();
        const int height = viewer->pnlRight->height();
        ASSERT_GT(height, 0);
        const int third = int(std::lround(height / 3.0));
        EXPECT_EQ(viewer->cxGridDetail->geometry(), QRect(0, 0, viewer->pnlRight->width(), third)) << height;
        EXPECT_EQ(viewer->cxGridAccoommondation->geometry(), QRect(0, third, viewer->pnlRight->width(), third)) << height;
        EXPECT_EQ(viewer->cxGridArrival->geometry(), QRect(0, 2 * third, viewer->pnlRight->width(), height - 2 * third)) << height;
    }
}

}   // namespace
