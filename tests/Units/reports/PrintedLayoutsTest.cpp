// Every registered report window, opened through each catalogue action of one report group
// (a test case per group, so that the groups run side by side) on the demo chain of two
// small hotels whose first produces courses, printed in each of its layouts: the window's
// stored defaults, then each other choice of each of its option groups and layout lists, one
// at a time, always with every display option switched on that adds columns or notes. Each
// run's pages go through the engine's layout check: no text cut by its box, outside the
// printable area, printed over or run into another, or in the page footer's area. The first
// page of each run is saved under the build folder's "layouts" for a person to look at.
#include "tests/Units/reports/ReportActionTestSupport.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/RoomTL.h"
#include "Units/settings/HotelSetupTX.h"
#include "tests/support/NetPeers.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QRadioButton>
#include <QScrollArea>
#include <map>

namespace {

// Enough to read a cut letter on the saved pictures.
constexpr int kPictureDpi = 100;
// The faults shown for one run; the rest are counted.
constexpr size_t kFaultsShown = 2000;

QString S(const char* s) { return QString::fromUtf8(s); }

const QString DefaultVariant = QStringLiteral("default");

// The criteria panel a control stands in.
const QScrollArea* PanelOf(const QWidget* AWidget, const TReportCriteriaPanels& ACriteria)
{
    for (const QWidget* w = AWidget; w; w = w->parentWidget())
        for (const TUsageType usage : {TUsageType::utPeriod, TUsageType::utStatus, TUsageType::utDisplay, TUsageType::utSortBy,
                                       TUsageType::utFilters})
            if (w == ACriteria.Panel(usage))
                return ACriteria.Panel(usage);
    return nullptr;
}

bool Usable(const QWidget* AWidget, const QWidget* AWindow) { return AWidget->isVisibleTo(AWindow) && AWidget->isEnabled(); }

class TPrintedLayoutsTest : public TReportActionTest, public ::testing::WithParamInterface<TMenuButtonPressed> {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        options.Today = TDemoFixture::DefaultToday();
        options.CourseHotel = true;
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        QObject::connect(&FAnswer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Shown << box->text();
                box->accept();
            }
        });
        FAnswer.start(0);
        QDir().mkpath(Folder());
    }

    void TearDown() override
    {
        FAnswer.stop();
        FPaymentService.reset();
        TReportActionTest::TearDown();
    }

    static QString Folder() { return QCoreApplication::applicationDirPath() + S("/layouts"); }

    // One output of the window as its preview: false when it printed nothing (the window said why).
    bool Run(TqxhReportMDIForm_W10& AForm, const QString& AAction, const QString& AVariant)
    {
        FPages = 0;
        FFaults.clear();
        Shown.clear();
        FPicture = Folder() + QLatin1Char('/') + AAction + QLatin1Char('-') + AVariant + S(".png");
        QFile::remove(FPicture);
        // The preview's place (the main window registers its own): the pages are made,
        // checked and pictured while the report that made them lives.
        TppProducer::SetPreviewHandler([this](TppProducer& AProducer) {
            AProducer.Generate();
            const TppPages& pages = AProducer.Pages();
            FPages = pages.size();
            FFaults = ppCheckLayout(pages);
            if (!pages.empty())
                TppImageDevice::RenderPage(pages[0], kPictureDpi).save(FPicture);
        });
        try {
            AForm.Preview();
        } catch (const std::exception& e) {
            ADD_FAILURE() << AAction.toStdString() << " " << AVariant.toStdString() << ": " << e.what();
            return false;
        }
        QCoreApplication::processEvents();
        if (FPages == 0)
            return false;
        QStringList shown;
        for (size_t i = 0; i < FFaults.size() && i < kFaultsShown; ++i)
            shown << FFaults[i].Text();
        if (FFaults.size() > kFaultsShown)
            shown << QStringLiteral("... %1 faults in all").arg(FFaults.size());
        EXPECT_EQ(shown.join(QLatin1Char('\n')), QString())
            << AAction.toStdString() << " " << AVariant.toStdString() << ", see " << FPicture.toStdString();
        return true;
    }

    // The display options that add to the page, switched on: the plain toggles of the
    // Display panel but those that narrow the rows (three-state toggles are filters too).
    // Twice, for toggles that others enable.
    static void SwitchOptionsOn(QWidget& AWindow, const TReportCriteriaPanels& ACriteria)
    {
        static const QStringList filters{S("cbCreatedAfterDate"), S("cbModifiedAfterDate"), S("cbCancelledAfterDate"),
                                         S("cbIncludeHallNameList"), S("cbOnlyOwnerStay")};
        for (int pass = 0; pass < 2; ++pass)
            for (QCheckBox* box : AWindow.findChildren<QCheckBox*>())
                if (!box->isTristate() && !box->isChecked() && Usable(box, &AWindow) &&
                    PanelOf(box, ACriteria) == ACriteria.DisplayPanel() && !filters.contains(box->objectName()))
                    box->click();
    }

    // The periods a window is tried in, until one prints: the catalogue's, or the week from
    // today for a window the catalogue gives the day; the week before; the demo's two months;
    // its coming month (which sets the statuses of bookings).
    static std::vector<std::pair<QDate, QDate>> Periods(const TReportAction& AAction)
    {
        const QDate today = TDemoFixture::DefaultToday();
        std::vector<std::pair<QDate, QDate>> periods;
        if (AAction.Period == TPeriodRule::None)
            periods.emplace_back(today, today.addDays(6));
        else
            periods.emplace_back();   // as the catalogue set it
        periods.emplace_back(today.addDays(-7), today.addDays(-1));
        periods.emplace_back(today.addDays(-31), today.addDays(31));
        periods.emplace_back(today.addDays(1), today.addDays(31));
        return periods;
    }

    void SetPeriod(TqxhReportMDIForm_W10& AForm, const QString& AAction, const std::pair<QDate, QDate>& APeriod)
    {
        if (APeriod.first.isValid()) {
            AForm.SetFromDate(DateTimeFromQDate(APeriod.first));
            AForm.SetToDate(DateTimeFromQDate(APeriod.second));
        } else {
            AForm.SetFromDate(FCataloguePeriod.first);
            AForm.SetToDate(FCataloguePeriod.second);
        }
        PrepareChoices(AAction, AForm);
    }

    // A layout as the window prints it in the first period that gives it rows; the window
    // is left in the period its defaults print in. False: no period gave rows.
    bool RunLayout(TqxhReportMDIForm_W10& AForm, const TReportAction& AAction, const QString& AVariant)
    {
        const QString name = QString::fromLatin1(AAction.Name);
        const std::vector<std::pair<QDate, QDate>> periods = Periods(AAction);
        // The window's period first, where it stands.
        std::vector<size_t> order{FPeriod};
        for (size_t i = 0; i < periods.size(); ++i)
            if (i != FPeriod)
                order.push_back(i);
        bool printed = false;
        for (size_t i = 0; i < order.size() && !printed; ++i) {
            if (i > 0 || AVariant == DefaultVariant)
                SetPeriod(AForm, name, periods[order[i]]);
            printed = Run(AForm, name, AVariant);
            if (printed && AVariant == DefaultVariant)
                FPeriod = order[i];
        }
        if (order.size() > 1)
            SetPeriod(AForm, name, periods[FPeriod]);
        if (!printed)
            FUnprinted << name + QLatin1Char(' ') + AVariant + S(": ") + Shown.join(QLatin1Char('|'));
        return printed;
    }

    // Each other choice of each option group and layout list, one at a time, the group set
    // back after.
    void RunChoices(TqxhReportMDIForm_W10& AForm, const TReportCriteriaPanels& ACriteria, const TReportAction& AAction)
    {
        std::map<QWidget*, QList<QRadioButton*>> groups;
        for (QRadioButton* button : AForm.findChildren<QRadioButton*>())
            if (Usable(button, &AForm) && PanelOf(button, ACriteria))
                groups[button->parentWidget()] << button;
        for (const auto& [parent, buttons] : groups) {
            QRadioButton* chosen = nullptr;
            for (QRadioButton* b : buttons)
                if (b->isChecked())
                    chosen = b;
            for (QRadioButton* b : buttons) {
                if (b == chosen || !b->isEnabled())
                    continue;
                b->click();
                RunLayout(AForm, AAction, b->objectName().isEmpty() ? b->text() : b->objectName());
            }
            if (chosen)
                chosen->click();
        }
        for (QComboBox* list : AForm.findChildren<QComboBox*>()) {
            if (!Usable(list, &AForm) || PanelOf(list, ACriteria) != ACriteria.DisplayPanel())
                continue;
            const int chosen = list->currentIndex();
            for (int i = 0; i < list->count(); ++i) {
                if (i == chosen)
                    continue;
                list->setCurrentIndex(i);
                RunLayout(AForm, AAction, list->objectName() + QString::number(i));
            }
            list->setCurrentIndex(chosen);
        }
    }

    // The choices that select a window's rows on the demo, made again after each period
    // (which sets the status toggles anew).
    static void PrepareChoices(const QString& AAction, QWidget& AForm)
    {
        const auto click = [&AForm](const char* AButton) {
            if (auto* b = AForm.findChild<QAbstractButton*>(S(AButton)))
                b->click();
        };
        if (AAction == S("aArrivalTableNew") || AAction == S("aInhouseTableNew")) {
            // The restaurant's tables rather than the halls.
            if (auto* types = AForm.findChild<TCheckedComboBox*>(S("cxcbHallRessourceType")))
                for (int i = 0; i < types->Count(); ++i)
                    types->SetChecked(i, i == int(THallTypeResourceType::htrtTable));
        } else if (AAction == S("aFoodPlan")) {
            if (auto* links = AForm.findChild<TCheckListBox*>(S("clbWareLink")))
                for (int i = 0; i < links->Count(); ++i)
                    links->SetChecked(i, true);
        } else if (AAction == S("aProlonged")) {
            // The prolonged guests are still in house.
            if (auto* inHouse = AForm.findChild<QCheckBox*>(S("cbInHouse")); inHouse && !inHouse->isChecked())
                inHouse->click();
        } else if (AAction.endsWith(S("DepositumList")) || AAction == S("aTodoCleaning")) {
            click("btnStatesAll");
        } else if (AAction == S("aStatestik_SleepOvers")) {
            // The hotel association's banks need their accommodation and breakfast groups.
            click("clbTurnoverGrpAccomAll");
            click("clbTurnoverGrpBreakfastAll");
        } else if (AAction == S("aNameListHall")) {
            // The main site's course list takes the attendees without a ticket number too.
            if (auto* empty = AForm.findChild<QCheckBox*>(S("cbIncludeEmptyIATA")); empty && empty->isEnabled())
                empty->setCheckState(Qt::Checked);
        }
    }

    // The rows a window needs that the demo does not make: owners, turn-aways, anonymised
    // guests, online payments with their service.
    void PrepareData(const QString& AAction)
    {
        const QString today = TDemoFixture::DefaultToday().toString(S("yyyyMMdd"));
        if (AAction.startsWith(S("aOwner"))) {
            // Two rooms of each hotel get an owner, one at a fixed rate, one by percentage; the
            // hotels' rooms share their numbers. The rent lines name their room, as the night
            // audit writes them.
            if (Query(S("SELECT COUNT(*) FROM Rooms WHERE ISNULL(CustomerNumber, 0) > 0")).Value(0, 0).AsInteger() > 0)
                return;
            const TDbResultSet owners =
                Query(S("SELECT TOP 2 CustomerNumber FROM Customer WHERE CustomerTypeNumber <> 7 AND ISNULL(HotelNumber, 0) = 0 ORDER BY CustomerNumber"));
            for (const int hotel : {1, 2}) {
                const TDbResultSet rooms = Query(S("SELECT TOP 2 RoomNumber, Number FROM Rooms WHERE HotelNumber = %1 ORDER BY Number").arg(hotel));
                for (int i = 0; i < 2; ++i) {
                    Execute(S("UPDATE Rooms SET CustomerNumber = %1, OwnerSettlementType = %2, OwnerSettlementPercent = 40 WHERE RoomNumber = %3")
                                .arg(owners.Value(i, 0).AsInteger())
                                .arg(int(i == 0 ? TOwnerSettlementType::ostFixedRate : TOwnerSettlementType::ostPercentage))
                                .arg(rooms.Value(i, 0).AsInteger()));
                    Execute(S("UPDATE Transactions SET Note = '%1' WHERE TransactionNumber IN (SELECT t.TransactionNumber FROM Transactions t "
                              "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                              "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = "
                              "f.ReferenceNumber AND x.GuestNumber = f.GuestNumber JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber "
                              "WHERE g.Payment = 2 AND l.RoomNumber = %2)")
                                .arg(rooms.Value(i, 1).AsString())
                                .arg(rooms.Value(i, 0).AsInteger()));
                }
                // The coming stays have no room yet: three go to the percentage room.
                Execute(S("UPDATE ReservationRoomline SET RoomNumber = %1 WHERE LineNumber IN (SELECT TOP 3 l.LineNumber FROM "
                          "ReservationRoomline l JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber AND x.ReferenceNumber > 0 "
                          "JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber WHERE m.HotelNumber = %2 AND "
                          "l.ArrivalDate > '%3' ORDER BY l.LineNumber)")
                            .arg(rooms.Value(1, 0).AsInteger())
                            .arg(hotel)
                            .arg(today));
            }
        } else if (AAction == S("aProvisionReport1")) {
            // The stored exports' rows: the agency's folios billed to it, the SKI export's
            // wares of a government ware type.
            Execute(S("INSERT INTO GovermentWareType (ExternalWareNumber, ExternalWareType, Name, SortNumber) VALUES ('SKI-02', %1, "
                      "'Forplejning', %1)").arg(TTransactionFX::SkiExternalWareType));
            Execute(S("UPDATE Ware SET FK_GovermentWareTypeId = (SELECT Id FROM GovermentWareType WHERE ExternalWareType = %1) WHERE "
                      "WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups WHERE Payment = 0)").arg(TTransactionFX::SkiExternalWareType));
            Execute(S("UPDATE Folios SET ReservationAddressNumber = (SELECT MIN(a.AddressNumber) FROM ReservationAddressXTab ax JOIN "
                      "ReservationAddress a ON a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = Folios.ReferenceNumber AND "
                      "ax.GuestNumber = Folios.GuestNumber AND a.AddressType = 3 AND a.ProvisionType > 0) WHERE EXISTS (SELECT 1 FROM "
                      "ReservationAddressXTab ax JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = "
                      "Folios.ReferenceNumber AND ax.GuestNumber = Folios.GuestNumber AND a.AddressType = 3 AND a.ProvisionType > 0)"));
        } else if (AAction == S("aScheduleDepositumList")) {
            // A scheduled to-do of the manager's today.
            Execute(S("INSERT INTO FollowUp (FollowUpNumber, Type, SubType, State, Priority, Date, CreatedDate, CreatedBy, HotelNumber, Note) "
                      "VALUES (990101, 18, 0, 1, 1, :D, :D, :U, 1, 'Window cleaning of the restaurant')"),
                    {{S("D"), double(DateTimeFromQDate(TDemoFixture::DefaultToday())) + 0.4}, {S("U"), UserId(Manager)}});
            Execute(S("INSERT INTO PersonalFollowUpXTab (FollowUpNumber, UserIDNumber) VALUES (990101, :U)"), {{S("U"), UserId(Manager)}});
        } else if (AAction == S("aTurnAway")) {
            // Three of the week's single reservations turned away for different reasons.
            const TDbResultSet refs = Query(S("SELECT TOP 3 r.ReferenceNumber FROM Reservations r JOIN ReservationMain m ON "
                                              "m.ReferenceNumber = r.ReferenceNumber WHERE r.GuestNumber = 0 AND m.ReservationType = 0 "
                                              "AND r.ArrivalDate >= '%1' ORDER BY r.ReferenceNumber").arg(today));
            for (int i = 0; i < int(refs.Rows.size()); ++i) {
                const TDbValue reference = refs.Rows.at(i).at(0);
                Execute(S("UPDATE Reservations SET TurnawayNumber = :T WHERE ReferenceNumber = :R"), {{S("T"), i + 1}, {S("R"), reference}});
                Execute(S("INSERT INTO FollowUp (FollowUpNumber, Type, SubType, State, Date, CreatedDate, CreatedBy) "
                          "VALUES (:F, 2, 3, 1, :D, :D, :U)"),
                        {{S("F"), 990001 + i}, {S("D"), double(DateTimeFromQDate(TDemoFixture::DefaultToday()))}, {S("U"), UserId(Manager)}});
                Execute(S("INSERT INTO ReservationFollowUpXTab (FollowUpNumber, GuestNumber, ReferenceNumber) VALUES (:F, 0, :R)"),
                        {{S("F"), 990001 + i}, {S("R"), reference}});
            }
        } else if (AAction == S("aGDPR")) {
            // Guests and customers anonymised today.
            const double noon = double(DateTimeFromQDate(TDemoFixture::DefaultToday())) + 0.5;
            Execute(S("UPDATE ReservationAddress SET AnonymizeDate = :D, AddressAnonymized = 1 WHERE AddressNumber IN "
                      "(SELECT TOP 4 x.AddressNumber FROM ReservationAddressXTab x JOIN ReservationMain m ON m.ReferenceNumber = "
                      "x.ReferenceNumber WHERE m.HotelNumber = 1 ORDER BY x.AddressNumber DESC)"),
                    {{S("D"), noon}});
            Execute(S("UPDATE Customer SET AnonymizeDate = :D, CustomerAnonymized = 1 WHERE CustomerNumber IN "
                      "(SELECT TOP 3 CustomerNumber FROM Customer WHERE CustomerTypeNumber IN (1, 2) ORDER BY CustomerNumber DESC)"),
                    {{S("D"), noon}});
        } else if (AAction == S("aPaymentAuthorize")) {
            // Today's arriving guests paid online; the payment service answers for them.
            FPaymentService = std::make_unique<TNetPeer>(S("payment"), QStringList{S("--password"), S("layout-Access-1")});
            ASSERT_TRUE(FPaymentService->Started()) << FPaymentService->Error().toStdString();
            ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentAccessCode, S("layout-Access-1")));
            ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentURL, S("http://localhost:%1/").arg(FPaymentService->Port())));
            ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsOnlinePaymentUseDemo, false));
            const TDbResultSet guests = Query(S("SELECT TOP 3 r.ReferenceNumber, r.GuestNumber FROM Reservations r WHERE r.Status < 7 AND "
                                                "r.ArrivalDate = '%1' AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE "
                                                "x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber) "
                                                "ORDER BY r.ReferenceNumber, r.GuestNumber").arg(today));
            for (int i = 0; i < int(guests.Rows.size()); ++i) {
                const QString id = S("P%1").arg(i + 1);
                Execute(S("INSERT INTO OnlinePayment (OnlinePaymentId, OnlineTransactionId) VALUES (:P, :T)"), {{S("P"), id}, {S("T"), S("T-") + id}});
                Execute(S("INSERT INTO ReservationOnlinePaymentXtab (FK_ReferenceNumber, FK_GuestNumber, FK_OnlinePaymentId) "
                          "SELECT :R, :G, Id FROM OnlinePayment WHERE OnlinePaymentId = :P"),
                        {{S("R"), guests.Rows.at(i).at(0)}, {S("G"), guests.Rows.at(i).at(1)}, {S("P"), id}});
            }
        }
    }

    QStringList Shown;
    QTimer FAnswer;
    std::unique_ptr<TNetPeer> FPaymentService;
    std::pair<TDateTime, TDateTime> FCataloguePeriod;
    size_t FPeriod = 0;   // of Periods: where the window's defaults print
    QStringList FUnprinted;
    size_t FPages = 0;
    std::vector<TppLayoutFault> FFaults;
    QString FPicture;
};

TEST_P(TPrintedLayoutsTest, EveryLayoutOfTheGroupsWindowsPrintsWhole)
{
    int windows = 0;
    for (const TReportAction& action : ReportCatalogue::Actions()) {
        if (action.Group != GetParam() || !TReportWindowRegistry::IsRegistered(QString::fromLatin1(action.WindowClass)))
            continue;
        const QString name = QString::fromLatin1(action.Name);
        SCOPED_TRACE(name.toStdString());
        // The window before goes first: its end takes the preview's registration with it.
        Main.reset();
        Main.reset(TFormVelkado::Create<TReportsMain>());
        Main->resize(1366, 768);
        Main->show();
        QPointer<QWidget> window = Main->ExecuteReportAction(action);
        auto* form = qobject_cast<TqxhReportMDIForm_W10*>(window.data());
        ASSERT_NE(form, nullptr) << Shown.join(QLatin1Char('|')).toStdString();
        ++windows;
        QCoreApplication::processEvents();
        const auto* criteria = form->findChild<TReportCriteriaPanels*>();
        ASSERT_NE(criteria, nullptr);
        SwitchOptionsOn(*form, *criteria);
        PrepareData(name);
        FCataloguePeriod = {form->FromDate(), form->ToDate()};
        FPeriod = 0;
        RunLayout(*form, action, DefaultVariant);
        RunChoices(*form, *criteria, action);
        delete window.data();
        QCoreApplication::processEvents();
    }
    if (windows == 0)
        GTEST_SKIP() << "no window of the group is built yet";
    // Each layout printed in some period of the demo, so that each was checked.
    EXPECT_EQ(FUnprinted.join(QLatin1Char('\n')), QString());
}

std::string GroupName(const ::testing::TestParamInfo<TMenuButtonPressed>& AInfo)
{
    return "Group" + std::to_string(int(AInfo.param) + 1);
}

// The report groups the catalogue's actions belong to.
std::vector<TMenuButtonPressed> CatalogueGroups()
{
    std::vector<TMenuButtonPressed> groups;
    for (const TReportAction& action : ReportCatalogue::Actions())
        if (std::find(groups.begin(), groups.end(), action.Group) == groups.end())
            groups.push_back(action.Group);
    std::sort(groups.begin(), groups.end());
    return groups;
}

INSTANTIATE_TEST_SUITE_P(ReportGroups, TPrintedLayoutsTest, ::testing::ValuesIn(CatalogueGroups()), GroupName);

}   // namespace
