// The search windows on the demo hotel: the staff search's criteria window (free text,
// field groups, the classic panel, recent staff, help, keys and stored settings) and its
// result window (columns, the column chooser, the stored layout, opening rows), hosted in
// a main window's MDI area.
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/Units/shell/StaffSearch.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/os/MaxInstance.h"
#include "Platform/rtl/Exception.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/DBTableView.h"
#include "Units/search/RecentlyUsedObjectFX.h"
#include "Platform/widgets/PropSaveMain.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/SystemKL.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/gui/UISetting.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/shell/BaseSearchCriteria.h"
#include "Units/shell/BaseSearchResult.h"
#include "Units/shell/FormMainUnit.h"
#include "Units/shell/SearchRowsModel.h"
#include "Units/shell/SlideToggleComponent.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

// Free-text fields: first and last name (ABC), login name (ABC and 123), the user number
// (123, never chosen by "Select All"), e-mail on the more panel; the classic panel holds one
// last-name box.
class TStaffSearchCriteriaForm : public TformBaseSearchCriteria {
    Q_OBJECT
public:
    static constexpr const char* ResultName = "TStaffSearchResultForm";

    explicit TStaffSearchCriteriaForm(QWidget* AOwner)
        : TformBaseSearchCriteria(AOwner, QString::fromLatin1(ResultName), false)
    {
        const auto toggle = [](QWidget* APanel, const char* AName, const char* ACaption, int ATag) {
            auto* t = new TSlideToggle(APanel);
            t->setObjectName(QString::fromLatin1(AName));
            t->SetCaption(QString::fromLatin1(ACaption));
            t->setProperty("Tag", ATag);
            APanel->layout()->addWidget(t);
            return t;
        };
        tgFirstName = toggle(CriteriaSimplePanel(), "tgFirstName", "First name", 1);
        tgLastName = toggle(CriteriaSimplePanel(), "tgLastName", "Last name", 1);
        tgUserID = toggle(CriteriaSimplePanel(), "tgUserID", "Login name", 1);
        tgNumber = toggle(CriteriaSimplePanel(), "tgNumber", "Number", -1);
        tgEmail = toggle(CriteriaMorePanel(), "tgEmail", "E-mail", 1);
        tgInactive = toggle(FilterPanel(), "tgInactive", "Show inactive", 0);
        edClassicLastName = new QLineEdit(CriteriaClassicPanel());
        edClassicLastName->setObjectName(QStringLiteral("edClassicLastName"));
        CriteriaClassicPanel()->layout()->addWidget(edClassicLastName);
        setWindowTitle(windowTitle().replace(QStringLiteral("%s"), QStringLiteral("Staff")));
        SetXX(new TStaffSearchXX(nullptr, QString::fromLatin1(ResultName)));
        SetClearCriteriaEvent([this](QObject* Sender) { ClearCriteria(Sender); });
        CriteriaExistEvent = [this] { return FilledCriteriaExist(); };
        connect(edClassicLastName, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    }

    TSlideToggle *tgFirstName, *tgLastName, *tgUserID, *tgNumber, *tgEmail, *tgInactive;
    QLineEdit* edClassicLastName;

protected:
    void ClearCriteria(QObject*) override { edClassicLastName->clear(); }
    void FillCriteria(TBaseCriteria* ACriteria) override
    {
        FillBaseCriteria(ACriteria);
        auto* criteria = static_cast<TStaffCriteria*>(ACriteria);
        if (GetSelectedCriteria() == 2) {
            criteria->FirstName.clear();
            criteria->UserID.clear();
            criteria->LastName = edClassicLastName->text().trimmed();
            return;
        }
        GetToggledSearchValue(tgFirstName, 2, criteria->FirstName, false);
        GetToggledSearchValue(tgLastName, 3, criteria->LastName, false);
        GetToggledSearchValue(tgUserID, 0, criteria->UserID, false);
    }
    TSlideGroupSet DefaultToggleGroups(const QString& AToggleName) override
    {
        if (AToggleName == QLatin1String("tgFirstName") || AToggleName == QLatin1String("tgLastName"))
            return {TSlideGroup::sgNone, TSlideGroup::sgCharacter};
        if (AToggleName == QLatin1String("tgUserID"))
            return {TSlideGroup::sgNone, TSlideGroup::sgCharacter, TSlideGroup::sgNumeric};
        if (AToggleName == QLatin1String("tgNumber"))
            return {TSlideGroup::sgNumeric};
        return {};
    }
};

// The grid's columns: the login name, the names, the e-mail and the key.
class TStaffSearchResultForm : public TfrmBaseSearchResult {
    Q_OBJECT
public:
    explicit TStaffSearchResultForm(QObject* AOwner) : TfrmBaseSearchResult(AOwner)
    {
        setWindowTitle(windowTitle().replace(QStringLiteral("%s"), QStringLiteral("Staff")));
        lblTitle()->SetTitleCaption(lblTitle()->TitleCaption().replace(QStringLiteral("%s"), QStringLiteral("Staff")));
    }

    QList<TColumnProperty> Definitions{
        {QString(), QStringLiteral("UserIDCode"), QStringLiteral("Login"), 90, TSortOrder::sortAscending, false, false, QString()},
        {QString(), QStringLiteral("FirstName"), QStringLiteral("First name"), 120, TSortOrder::sortNone, false, false, QString()},
        {QString(), QStringLiteral("LastName"), QStringLiteral("Last name"), 120, TSortOrder::sortNone, false, false, QString()},
        {QString(), QStringLiteral("EMailHotel"), QStringLiteral("E-mail"), 160, TSortOrder::sortNone, false, false, QString()},
        {QString(), QStringLiteral("UserIDNumber"), QStringLiteral("Number"), 60, TSortOrder::sortNone, false, false, QString()}};
    QStringList InitiallyVisible{QStringLiteral("UserIDCode"), QStringLiteral("FirstName"), QStringLiteral("LastName"),
                                 QStringLiteral("UserIDNumber")};

    using TfrmBaseSearchResult::FormatColumn;

protected:
    void FormatColumns(bool AKeepLayout) override
    {
        for (int i = 0; i < Definitions.size(); ++i)
            FormatColumn(Definitions.at(i), InitiallyVisible.contains(Definitions.at(i).FieldName), true, i, AKeepLayout);
    }
};

namespace {

class SearchWindowsTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        TCustomerFX::ResetSharedHotels();
        FMain = new QMainWindow;
        FArea = new QMdiArea(FMain);
        FMain->setCentralWidget(FArea);
        FMain->resize(1280, 800);
        FMain->show();
        TApplication::SetMainForm(FMain);
        SignIn(QString::fromLatin1(Manager));
    }

    void TearDown() override
    {
        delete FMain;
        TApplication::SetMainForm(nullptr);
        TCustomerFX::ResetSharedHotels();
        TGuiDbTest::TearDown();
    }

    // The staff search of the main window, shown in its MDI area; a search opens the result
    // window as the caller's search event does.
    TStaffSearchCriteriaForm* OpenSearch()
    {
        auto* form = TFormVelkado::Create<TStaffSearchCriteriaForm>(FMain);
        FArea->addSubWindow(form)->show();
        form->SearchEvent = [this](TformBaseSearchCriteria* ACriteria, TDateTime ATimeSpent) {
            auto* result = TFormVelkado::Create<TStaffSearchResultForm>(ACriteria);
            FArea->addSubWindow(result)->show();
            result->Maximize(FArea, false);
            result->SetXX(ACriteria->XX());
            result->SetTimeSpent(ATimeSpent);
            FResult = result;
        };
        return form;
    }

    static QStringList Checked(TformBaseSearchCriteria* AForm)
    {
        QStringList names;
        for (TSlideToggle* toggle : AForm->findChildren<TSlideToggle*>())
            if (toggle->Checked())
                names << toggle->objectName();
        names.sort();
        return names;
    }

    QMainWindow* FMain = nullptr;
    QMdiArea* FArea = nullptr;
    QPointer<TStaffSearchResultForm> FResult;
};

TEST_F(SearchWindowsTest, SearchIsEnabledOnlyWithTextAndACheckedVisibleField)
{
    TStaffSearchCriteriaForm* form = OpenSearch();
    // The window fills the main window's area and keeps its size.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_LE(form->width(), FArea->viewport()->width());
    EXPECT_GT(form->width(), FArea->viewport()->width() - 20);
    EXPECT_EQ(form->SelectedGroup(), TSlideGroup::sgCharacter);   // the hotel's default group
    EXPECT_EQ(Checked(form), (QStringList{QStringLiteral("tgFirstName"), QStringLiteral("tgLastName"), QStringLiteral("tgUserID")}));
    EXPECT_FALSE(form->actMySearch()->isEnabled());
    form->edSearchValue()->setText(QStringLiteral("  "));
    EXPECT_FALSE(form->actMySearch()->isEnabled());
    form->edSearchValue()->setText(QStringLiteral("Smith"));
    EXPECT_TRUE(form->actMySearch()->isEnabled());
    EXPECT_TRUE(form->sbMySearch()->isEnabled());
    for (TSlideToggle* t : {form->tgFirstName, form->tgLastName, form->tgUserID})
        t->SetChecked(false);
    EXPECT_FALSE(form->actMySearch()->isEnabled());
    // A checked toggle whose own visible flag is off does not count.
    form->tgLastName->SetVisible(false);
    form->tgLastName->SetChecked(true);
    EXPECT_FALSE(form->actMySearch()->isEnabled());

    // The classic panel follows its own criteria; the free-text search is off there.
    form->actClassicSearch()->trigger();
    EXPECT_EQ(form->GetSelectedCriteria(), 2);
    EXPECT_FALSE(form->actSearch()->isEnabled());
    form->edClassicLastName->setText(QStringLiteral("*"));
    EXPECT_TRUE(form->actSearch()->isEnabled());
    EXPECT_FALSE(form->actMySearch()->isEnabled());
    EXPECT_EQ(form->BooleanPanel()->BooleanFunction(), TBooleanFunction::bfAND);
    form->actBasicSearch()->trigger();
    EXPECT_EQ(form->BooleanPanel()->BooleanFunction(), TBooleanFunction::bfOR);
}

TEST_F(SearchWindowsTest, FieldGroupsKeepTheirOwnFieldsAndFollowTheText)
{
    TStaffSearchCriteriaForm* form = OpenSearch();
    // ABC: only the first name.
    form->tgLastName->SetChecked(false);
    form->tgUserID->SetChecked(false);
    form->GroupButton(TSlideGroup::sgNumeric)->click();
    EXPECT_EQ(form->SelectedGroup(), TSlideGroup::sgNumeric);
    EXPECT_EQ(Checked(form), (QStringList{QStringLiteral("tgNumber"), QStringLiteral("tgUserID")}));
    form->GroupButton(TSlideGroup::sgCharacter)->click();
    EXPECT_EQ(Checked(form), QStringList{QStringLiteral("tgFirstName")});
    // Raising the button again leaves the set of no group.
    form->GroupButton(TSlideGroup::sgCharacter)->click();
    EXPECT_EQ(form->SelectedGroup(), TSlideGroup::sgNone);
    form->GroupButton(TSlideGroup::sgCharacter)->click();

    // hsMySearchAutoGroupSelection 3 (the default): a number or date chooses 123 at search
    // time, a name chooses ABC again.
    TModalDriver driver;
    driver.Answer(mrOk).Answer(mrOk);
    form->edSearchValue()->setText(QStringLiteral("12/05"));
    form->actMySearch()->trigger();
    EXPECT_EQ(form->SelectedGroup(), TSlideGroup::sgNumeric);
    EXPECT_TRUE(FResult.isNull());
    form->edSearchValue()->setText(QStringLiteral("Nobody Known"));
    form->actMySearch()->trigger();
    EXPECT_EQ(form->SelectedGroup(), TSlideGroup::sgCharacter);
    EXPECT_EQ(Checked(form), QStringList{QStringLiteral("tgFirstName")});
    EXPECT_EQ(driver.Messages, QStringList(2, QStringLiteral("Nothing was found matching specified criteria!")));

    // Select All leaves a toggle tagged -1 and the hidden more panel alone.
    form->actSelectAll()->trigger();
    EXPECT_EQ(Checked(form), (QStringList{QStringLiteral("tgFirstName"), QStringLiteral("tgLastName"), QStringLiteral("tgUserID")}));
    form->actMoreOptions()->trigger();
    form->actSelectAll()->trigger();
    EXPECT_TRUE(form->tgEmail->Checked());
    EXPECT_FALSE(form->tgNumber->Checked());
}

TEST_F(SearchWindowsTest, SplitNameCases)
{
    TStaffSearchCriteriaForm* form = OpenSearch();
    struct TCase {
        const char* Separator;
        const char* Text;
        int Part;
        bool Reverse;
        const char* Expected;
    };
    const TCase cases[] = {
        {"+", "John Smith Jr", 2, false, "John"},
        {"+", "John Smith Jr", 3, false, "Jr"},
        {"+", "John Smith Jr", 2, true, "John Smith"},
        {"+", "John Smith Jr", 3, true, "Smith Jr"},
        {"+", "John+Smith", 2, false, "John"},
        {"+", "John+Smith", 3, false, "Smith"},
        {"+", "John+Smith", 1, false, "John+Smith"},
        {"+", "Madonna", 3, false, "Madonna"},
        {",", "Smith, John", 1, false, "Smith  John"},
        {",", "Smith, John", 2, false, "Smith"},
        {",", "Smith, John", 3, false, "John"},
        {"-", "Anne-Marie Smith", 2, false, "Anne-Marie"},
        {"-", "Anne-Marie Smith", 3, false, "Smith"},
        {"-", "Anne-Marie Smith", 0, false, "Anne-Marie Smith"},
    };
    for (const TCase& c : cases) {
        SetSetting(TSetting::hsMySearchNameSeparator, QString::fromLatin1(c.Separator));
        auto* probe = TFormVelkado::Create<TStaffSearchCriteriaForm>(FMain);
        EXPECT_EQ(probe->SplitName(QString::fromLatin1(c.Text), c.Part, c.Reverse), QString::fromLatin1(c.Expected))
            << c.Separator << " " << c.Text << " " << c.Part << " " << c.Reverse;
        delete probe;
    }
    // Without a separator setting, the customer search order chooses "," or "+".
    SetSetting(TSetting::hsMySearchNameSeparator, QString());
    SetSetting(TSetting::hsSearchOrderOnCustomer, QStringLiteral("0"));
    auto* plain = TFormVelkado::Create<TStaffSearchCriteriaForm>(FMain);
    EXPECT_EQ(plain->NameSeparator(), QStringLiteral("+"));
    delete plain;
    (void)form;
}

TEST_F(SearchWindowsTest, SettingsWithoutGroupsLoadEachCheckedFieldIntoTheSetOfNoGroup)
{
    QString key;
    {
        TStaffSearchCriteriaForm* form = OpenSearch();
        key = form->PropSaveMain()->SectionKey();
        delete form;
    }
    TPropSaveFile old;
    old.WriteBool(key, QStringLiteral("tgFirstName"), false);
    old.WriteBool(key, QStringLiteral("tgLastName"), true);
    old.WriteBool(key, QStringLiteral("tgNumber"), true);
    old.WriteBool(key, QStringLiteral("tgInactive"), true);
    old.WriteInteger(key, QStringLiteral("SelectedCriteria"), 0);
    AddSetting(QString::fromLatin1(TStaffSearchCriteriaForm::ResultName), UserId(QString::fromLatin1(Manager)), old.SaveToBytes());

    TStaffSearchCriteriaForm* form = OpenSearch();
    EXPECT_TRUE(form->PropertiesLoaded());
    EXPECT_EQ(form->SelectedGroup(), TSlideGroup::sgCharacter);   // hsMySearchDefaultGroup
    EXPECT_TRUE(form->tgInactive->Checked());
    // In ABC the default groups stand; the stored Booleans made the set of no group.
    EXPECT_EQ(Checked(form), (QStringList{QStringLiteral("tgFirstName"), QStringLiteral("tgInactive"),
                                          QStringLiteral("tgLastName"), QStringLiteral("tgUserID")}));
    form->GroupButton(TSlideGroup::sgCharacter)->click();
    EXPECT_EQ(form->SelectedGroup(), TSlideGroup::sgNone);
    EXPECT_EQ(Checked(form), (QStringList{QStringLiteral("tgFirstName"), QStringLiteral("tgInactive"), QStringLiteral("tgLastName"),
                                          QStringLiteral("tgNumber"), QStringLiteral("tgUserID")}));

    // What is stored now is the groups per field and the group in force.
    TPropSaveFile saved;
    form->PropSaveMain()->SetFile(&saved);
    form->PropSaveMain()->SaveProperties();
    EXPECT_EQ(saved.ReadString(key, QStringLiteral("tgNumber"), QString()), QStringLiteral("0,2"));
    EXPECT_EQ(saved.ReadString(key, QStringLiteral("tgFirstName"), QString()), QStringLiteral("0,1"));
    EXPECT_EQ(saved.ReadInteger(key, QStringLiteral("SelectedGroup"), -1), 0);
}

TEST_F(SearchWindowsTest, HelpPanelTakesTheKeysAndASecondRequestFocusesTheOpenWindow)
{
    TStaffSearchCriteriaForm* form = OpenSearch();
    form->edSearchValue()->setText(QStringLiteral("*"));
    form->ShowMySearchHelp(true);
    EXPECT_TRUE(form->HtPanel1()->toHtml().contains(QStringLiteral("Segoe UI")));
    EXPECT_TRUE(form->pnlMySearchHelp()->isVisibleTo(form));
    EXPECT_FALSE(form->actMySearch()->isEnabled());
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_TRUE(FResult.isNull());
    EXPECT_TRUE(form->pnlMySearchHelp()->isVisibleTo(form));
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->pnlMySearchHelp()->isVisibleTo(form));

    // Enter searches now; the result window opens.
    QTest::keyClick(form, Qt::Key_Return);
    ASSERT_FALSE(FResult.isNull());
    EXPECT_EQ(FResult->Owner(), form);

    // The same search asked for again by the same owner: the window comes forward and its
    // results close.
    EXPECT_EQ(TformBaseSearchCriteria::Existing(FMain, TRecentlyUsedObjectTypes::RecentPersonel), form);
    EXPECT_EQ(TformBaseSearchCriteria::Existing(FArea, TRecentlyUsedObjectTypes::RecentPersonel), nullptr);
    EXPECT_TRUE(TformBaseSearchCriteria::FocusExisting(FMain, TRecentlyUsedObjectTypes::RecentPersonel));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FResult.isNull());
    EXPECT_FALSE(TformBaseSearchCriteria::FocusExisting(FMain, TRecentlyUsedObjectTypes::recentProducts));

    // A minimized search window of the class is restored and found.
    form->SubWindow()->showMinimized();
    EXPECT_EQ(TformBaseSearchCriteria::LocateMdiInstance<TStaffSearchCriteriaForm>(), form);
    EXPECT_FALSE(form->SubWindow()->isMinimized());
}

TEST_F(SearchWindowsTest, RecentStaffAreListedAndOpenWithADoubleClick)
{
    const int sales = UserId(QString::fromLatin1(Sales));
    const int reception = UserId(QString::fromLatin1(Reception));
    TDbState* state = TXState::Get(QStringLiteral("SearchWindowsTest"), nullptr, false);
    TRecentlyUsedObjectFX::Add(state, TRecentlyUsedObjectTypes::RecentPersonel, UserId(QString::fromLatin1(Manager)),
                               46000.5, QStringLiteral("SALES"), sales, QStringLiteral("Sales manager"), 0);
    TRecentlyUsedObjectFX::Add(state, TRecentlyUsedObjectTypes::RecentPersonel, UserId(QString::fromLatin1(Manager)),
                               46001.5, QStringLiteral("RECEPTION"), reception, QStringLiteral("Receptionist"), 0);
    TXState::Drop(state, true);

    TStaffSearchCriteriaForm* form = OpenSearch();
    QList<int> opened;
    form->OpenObjectEvent = [&opened](int ANumber, int) { opened << ANumber; };
    const QList<QWidget*> rows = form->RecentRows();
    ASSERT_EQ(rows.size(), 2);
    const auto label = [](QWidget* ARow, const char* AName) {
        return ARow->findChild<QLabel*>(QString::fromLatin1(AName))->text();
    };
    EXPECT_EQ(label(rows.at(0), "lblRecentNumber"), QStringLiteral("RECEPTION"));
    EXPECT_EQ(label(rows.at(1), "lblRecentName"), QStringLiteral("Sales manager"));
    EXPECT_EQ(rows.at(0)->palette().color(QPalette::Window), QColor(242, 242, 242));
    QTest::mouseDClick(rows.at(1)->findChild<QLabel*>(QStringLiteral("lblRecentNumber")), Qt::LeftButton);
    EXPECT_EQ(opened, QList<int>{sales});
    // Enter without a search to run opens the current recent object.
    form->edSearchValue()->clear();
    QTest::keyClick(form, Qt::Key_Up);
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_EQ(opened, (QList<int>{sales, reception}));

    form->edSearchValue()->setText(QStringLiteral("*"));
    form->activateWindow();
    QCoreApplication::processEvents();
    SaveScreenshot(form->grab().toImage(), QStringLiteral("SearchCriteria"));
}

class SearchResultTest : public SearchWindowsTest {
protected:
    // The result window of a search for every staff member.
    TStaffSearchResultForm* Search(TStaffSearchCriteriaForm*& AForm)
    {
        AForm = OpenSearch();
        AForm->edSearchValue()->setText(QStringLiteral("*"));
        AForm->actMySearch()->trigger();
        return FResult.data();
    }
};

TEST_F(SearchResultTest, ShowsTheRowsAndRunsAgainForAColumnWhoseFieldIsMissing)
{
    TStaffSearchCriteriaForm* form = nullptr;
    TStaffSearchResultForm* result = Search(form);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Model()->rowCount(),
              QueryInt(QStringLiteral("SELECT COUNT(*) FROM Personel WHERE UserTypeNumber IN (1, 7, 10)")));
    EXPECT_EQ(result->bbSaveClose()->text(), QStringLiteral("OK"));
    // Not the support login: no key column in the chooser, no time in the caption.
    EXPECT_FALSE(result->ChooserColumns().contains(TfrmBaseSearchResult::ViewName + QStringLiteral("UserIDNumber")));
    EXPECT_FALSE(result->windowTitle().contains(QStringLiteral("Time spent")));
    auto* staff = static_cast<TStaffSearchXX*>(form->XX())->Staff();
    const int searches = staff->Searches;

    // A field the rows hold: no second search.
    result->ShowColumn(TfrmBaseSearchResult::ViewName + QStringLiteral("EMailHotel"), true);
    EXPECT_EQ(staff->Searches, searches);
    // A lookup column whose field the rows lack: the search runs again with it.
    result->FormatColumn({QString(), QStringLiteral("DepartmentName"), QStringLiteral("Department"), 0, TSortOrder::sortNone,
                          false, true, QStringLiteral("colDepartment")},
                         false, true, -1, false);
    result->ShowColumn(QStringLiteral("colDepartment"), true);
    EXPECT_EQ(staff->Searches, searches + 1);
    EXPECT_TRUE(staff->LastVisibleFields.contains(QStringLiteral(";DepartmentName;")));
    EXPECT_EQ(result->Column(QStringLiteral("colDepartment"))->Tag, TfrmBaseSearchResult::LookupColumnTag);

    // The definitions' faults are the developer's.
    for (const TColumnProperty& bad : {TColumnProperty{QString(), QString(), QStringLiteral("Nameless"), 0, TSortOrder::sortNone, false, false, QString()},
                                       TColumnProperty{QString(), QStringLiteral("X"), QStringLiteral("Keyless"), 0, TSortOrder::sortNone, false, true, QString()}}) {
        try {
            result->FormatColumn(bad, true, true, -1, false);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            EXPECT_TRUE(E.Message().startsWith(QStringLiteral("TStaffSearchResultForm.FormatColumn: Developer forgot to specify ")))
                << E.Message().toStdString();
            EXPECT_TRUE(E.Message().endsWith(QLatin1Char('(') + bad.Caption + QStringLiteral(")!")));
        }
    }
    SaveScreenshot(FMain->grab().toImage(), QStringLiteral("SearchResult"));
}

TEST_F(SearchResultTest, TheSupportLoginSeesKeysAndTime)
{
    GetLoginSMX().Logout(false, false);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    TScopedEnv env{"VELKADO_HOME", home.path()};
    TScopedSupportLogin support{home.path(), QLatin1String(SupportCode), QLatin1String(SupportPassword)};
    const int department = QueryInt(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1")
                                        .arg(UserId(QString::fromLatin1(Manager))));
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QLatin1String(SupportCode),
                                  QLatin1String(SupportPassword), department, Hotel, 0, false),
              TLoginError::erNone);
    ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
    TStaffSearchCriteriaForm* form = nullptr;
    TStaffSearchResultForm* result = Search(form);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->ChooserColumns().contains(TfrmBaseSearchResult::ViewName + QStringLiteral("UserIDNumber")));
    EXPECT_TRUE(result->windowTitle().contains(QStringLiteral(" - Time spent: ")));
}

TEST_F(SearchResultTest, TheLayoutIsStoredWithTheVisibleColumnsAndReadByTheBaseName)
{
    TStaffSearchCriteriaForm* form = nullptr;
    TStaffSearchResultForm* result = Search(form);
    ASSERT_NE(result, nullptr);
    // Three visible, two grouped.
    result->ShowColumn(TfrmBaseSearchResult::ViewName + QStringLiteral("UserIDNumber"), false);
    result->ShowColumn(TfrmBaseSearchResult::ViewName + QStringLiteral("EMailHotel"), true);
    result->SetColumnGroupIndex(TfrmBaseSearchResult::ViewName + QStringLiteral("UserIDNumber"), 0);
    result->SetColumnGroupIndex(TfrmBaseSearchResult::ViewName + QStringLiteral("FirstName"), 1);
    result->Grid()->setColumnWidth(2, 177);
    result->setObjectName(QStringLiteral("frmResult"));
    result->UISetting()->SaveUserSetting();
    QByteArray stored;
    ASSERT_TRUE(TUISettingMX::LoadIniFile(QString::fromLatin1(TStaffSearchCriteriaForm::ResultName),
                                          UserId(QString::fromLatin1(Manager)), stored, TUISettingType::uistRosiIniFile));
    TPropSaveFile file;
    file.LoadFromBytes(stored);
    const QString section = result->UISetting()->HandlerKey();
    EXPECT_EQ(section, QString::fromLatin1(TStaffSearchCriteriaForm::ResultName));
    EXPECT_EQ(file.ReadInteger(section, QStringLiteral("VisibleColumns"), -1), 5);
    QStringList fields;
    for (int i = 0; i < 5; ++i)
        fields << file.ReadString(QStringLiteral("VisibleColumn%1").arg(i), QStringLiteral("DataBinding.FieldName"), QString());
    fields.sort();
    EXPECT_EQ(fields, (QStringList{QStringLiteral("EMailHotel"), QStringLiteral("FirstName"), QStringLiteral("LastName"),
                                   QStringLiteral("UserIDCode"), QStringLiteral("UserIDNumber")}));
    EXPECT_TRUE(file.ReadString(QStringLiteral("VisibleColumn0"), QStringLiteral("ColumnName"), QString())
                    .startsWith(QStringLiteral("frmResult.cxGridResultDBTableView1/")));

    // A second copy named frmResult_12 reads the same layout; frm_Result keeps its name.
    auto* copy = TFormVelkado::Create<TStaffSearchResultForm>(form);
    copy->setObjectName(QStringLiteral("frmResult_12"));
    EXPECT_EQ(copy->StorageName(), QStringLiteral("frmResult"));
    copy->setObjectName(QStringLiteral("frm_Result"));
    EXPECT_EQ(copy->StorageName(), QStringLiteral("frm_Result"));
    copy->setObjectName(QStringLiteral("frmResult_12"));
    copy->SetXX(form->XX());
    const auto shape = [](TStaffSearchResultForm* AForm) {
        QStringList columns;
        for (const auto& c : AForm->Columns())
            columns << QStringLiteral("%1:%2:%3").arg(c.FieldName).arg(c.Visible).arg(c.GroupIndex);
        return columns;
    };
    EXPECT_EQ(shape(copy), shape(result));
    EXPECT_EQ(copy->Grid()->columnWidth(2), 177);

    // The manager's first search of a new window selects the stored columns.
    form->XX()->MX()->SetVisibleFieldNames(QString());
    EXPECT_EQ(form->XX()->MX()->VisibleFieldNames(form->XX()->MX()->PropSaverName()).count(QLatin1Char(';')), 6);
    delete copy;
}

// A grouped column gathers the rows into group rows by its values and leaves the body; a
// group row's double-click opens nothing; the header's menu groups and ungroups, and the
// window's columns follow it.
TEST_F(SearchResultTest, GroupedColumnsMakeGroupRows)
{
    TDMStyleRepository repository;
    FMain->resize(1366, 768);
    TStaffSearchCriteriaForm* form = nullptr;
    TStaffSearchResultForm* result = Search(form);
    ASSERT_NE(result, nullptr);
    QList<QPair<int, int>> opened;
    result->OpenObjectEvent = [&opened](int A, int B) { opened << qMakePair(A, B); };
    TDBTableView* grid = result->Grid();
    const QString lastName = TfrmBaseSearchResult::ViewName + QStringLiteral("LastName");
    const QString firstName = TfrmBaseSearchResult::ViewName + QStringLiteral("FirstName");
    const int lastNames = QueryInt(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT LastName FROM Personel "
                                                  "WHERE UserTypeNumber IN (1, 7, 10))"));
    ASSERT_GT(lastNames, 1);

    result->SetColumnGroupIndex(lastName, 0);
    EXPECT_EQ(grid->GroupingCount(), 1);
    EXPECT_TRUE(grid->isColumnHidden(2));
    const QModelIndexList groups = grid->VisibleRows();
    EXPECT_EQ(groups.size(), lastNames);
    for (const QModelIndex& row : groups)
        EXPECT_TRUE(grid->IsGroupRow(row));
    EXPECT_TRUE(groups.first().data().toString().startsWith(QStringLiteral("Last name : ")));
    // The records' indent comes on top of the login column's own width.
    EXPECT_EQ(grid->columnWidth(0), 90 + 2 * grid->indentation());

    // A group row's double-click opens and closes the group, never a record.
    result->SetAlwaysCloseForms(true);
    const QPoint groupCell = grid->visualRect(groups.first()).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, groupCell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, groupCell);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_FALSE(FResult.isNull());
    result->SetAlwaysCloseForms(false);
    grid->expand(groups.first());
    const QModelIndex record = grid->model()->index(0, 0, groups.first());
    ASSERT_FALSE(grid->IsGroupRow(record));
    grid->setCurrentIndex(record);
    SaveScreenshot(FMain->grab().toImage(), QStringLiteral("SearchResultGroups"));
    result->OpenSelected();
    ASSERT_EQ(opened.size(), 1);
    result->Model()->SyncCursor(grid->RecordIndex(record));
    EXPECT_EQ(opened.first().first,
              form->XX()->MX()->MasterDataset()->FieldByName(QStringLiteral("UserIDNumber"))->AsInteger());

    // The header's menu: the chooser's columns, then the grouping of the column under it.
    const auto menuAction = [&](int AColumn, const QString& AText) -> QAction* {
        QHeaderView* header = grid->header();
        const QPoint at(header->sectionViewportPosition(AColumn) + 4, header->height() / 2);
        emit header->customContextMenuRequested(at);
        result->ColumnChooser()->hide();
        for (QAction* action : result->ColumnChooser()->actions())
            if (action->text() == AText)
                return action;
        return nullptr;
    };
    QAction* group = menuAction(1, QStringLiteral("Group by this column"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isEnabled());
    group->trigger();
    EXPECT_EQ(result->Column(firstName)->GroupIndex, 1);
    EXPECT_EQ(result->Column(lastName)->GroupIndex, 0);
    EXPECT_EQ(grid->GroupingCount(), 2);
    EXPECT_TRUE(grid->isColumnHidden(1));
    // A grouped column's entry of the chooser is unchecked: checking it puts the column back
    // into the body.
    QAction* chooserEntry = menuAction(0, QStringLiteral("First name"));
    ASSERT_NE(chooserEntry, nullptr);
    EXPECT_FALSE(chooserEntry->isChecked());
    EXPECT_FALSE(menuAction(0, QStringLiteral("Remove from grouping"))->isEnabled());
    menuAction(0, QStringLiteral("First name"))->trigger();
    EXPECT_EQ(result->Column(firstName)->GroupIndex, -1);
    EXPECT_TRUE(result->Column(firstName)->Visible);
    EXPECT_EQ(grid->GroupingCount(), 1);
    EXPECT_FALSE(grid->isColumnHidden(1));
    result->SetColumnGroupIndex(lastName, -1);
    EXPECT_EQ(grid->GroupingCount(), 0);
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_EQ(grid->VisibleRows().size(), result->Model()->rowCount());
}

TEST_F(SearchResultTest, OpeningARowClosesOnlyWhenAsked)
{
    TStaffSearchCriteriaForm* form = nullptr;
    TStaffSearchResultForm* result = Search(form);
    ASSERT_NE(result, nullptr);
    QList<QPair<int, int>> opened;
    result->OpenObjectEvent = [&opened](int A, int B) { opened << qMakePair(A, B); };
    result->Grid()->setCurrentIndex(result->Grid()->RecordRow(1));
    result->bbSaveClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(opened.size(), 1);
    result->Model()->SyncCursor(1);
    EXPECT_EQ(opened.first().first,
              form->XX()->MX()->MasterDataset()->FieldByName(QStringLiteral("UserIDNumber"))->AsInteger());
    EXPECT_EQ(opened.first().second, 0);   // one key: the second number is 0
    ASSERT_FALSE(FResult.isNull());

    QPointer<TStaffSearchCriteriaForm> criteria = form;
    result->SetAlwaysCloseForms(true);
    const QPoint cell = result->Grid()->visualRect(result->Grid()->RecordRow(0)).center();
    QTest::mouseClick(result->Grid()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(result->Grid()->viewport(), Qt::LeftButton, {}, cell);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(FResult.isNull());
    EXPECT_TRUE(criteria.isNull());   // the criteria window closed with it
}

TEST_F(SearchResultTest, NewAndCopyReachTheirEventsThroughTheResultWindow)
{
    TStaffSearchCriteriaForm* form = OpenSearch();
    TBaseCriteria* created = nullptr;
    QList<int> copied, deleted;
    EXPECT_FALSE(form->actNew()->isEnabled());
    form->SetNewObjectEvent([&created](TBaseCriteria* ACriteria) { created = ACriteria; });
    form->SetCopyObjectEvent([&copied](int A, int) { copied << A; });
    form->DeleteObjectEvent = [&deleted](int A, int) { deleted << A; };
    EXPECT_TRUE(form->actNew()->isEnabled());
    form->actNew()->trigger();
    EXPECT_EQ(created, form->XX()->MX()->Criteria());
    EXPECT_EQ(form->SearchMode(), TSearchMode::smNew);

    // Copy searches; the row chosen in the result goes to the copy event.
    EXPECT_FALSE(form->actCopy()->isEnabled());
    form->edSearchValue()->setText(QStringLiteral("*"));
    ASSERT_TRUE(form->actCopy()->isEnabled());
    form->actCopy()->trigger();
    ASSERT_FALSE(FResult.isNull());
    EXPECT_EQ(FResult->SearchMode(), TSearchMode::smCopy);
    EXPECT_TRUE(FResult->bbInsert()->isVisibleTo(FResult));
    EXPECT_TRUE(FResult->bbDelete()->isVisibleTo(FResult));
    FResult->Grid()->setCurrentIndex(FResult->Grid()->RecordRow(2));
    FResult->OpenSelected();
    FResult->bbDelete()->click();
    FResult->Model()->SyncCursor(2);
    const int third = form->XX()->MX()->MasterDataset()->FieldByName(QStringLiteral("UserIDNumber"))->AsInteger();
    EXPECT_EQ(copied, QList<int>{third});
    EXPECT_EQ(deleted, QList<int>{third});
}

// The search hosted by the reports main window, as the program runs it.
class SearchInMainWindowTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        os::ResetApplicationTerminated();
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        TCustomerFX::ResetSharedHotels();
    }
    void TearDown() override
    {
        TApplication::SetMainForm(nullptr);
        TCustomerFX::ResetSharedHotels();
        os::ResetApplicationTerminated();
        TGuiDbTest::TearDown();
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
};

TEST_F(SearchInMainWindowTest, TheSearchAndItsResultAreChildrenOfTheMainWindow)
{
    auto window = std::unique_ptr<TFormMain>(TFormVelkado::Create<TFormMain>());
    window->resize(1280, 860);
    window->show();
    TApplication::SetMainForm(window.get());
    SignIn(QString::fromLatin1(Manager));

    auto* form = TFormVelkado::Create<TStaffSearchCriteriaForm>(window.get());
    window->MdiArea()->addSubWindow(form)->show();
    EXPECT_EQ(form->maximumSize(), window->MdiArea()->viewport()->size() -
                                       QSize(2, 2) * form->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    QPointer<TStaffSearchResultForm> result;
    form->SearchEvent = [&](TformBaseSearchCriteria* ACriteria, TDateTime) {
        result = TFormVelkado::Create<TStaffSearchResultForm>(ACriteria);
        window->MdiArea()->addSubWindow(result)->show();
        result->Maximize(window->MdiArea(), false);
        result->SetXX(ACriteria->XX());
    };
    form->edSearchValue()->setText(QStringLiteral("*"));
    form->actMySearch()->trigger();
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(TFormChildBase::LocateMdiInstance<TStaffSearchResultForm>(nullptr, true), result.data());
    SaveScreenshot(window->grab().toImage(), QStringLiteral("SearchInMainWindow"));

    // Asked for again: the open search comes forward and its result closes.
    EXPECT_TRUE(TformBaseSearchCriteria::FocusExisting(window.get(), TRecentlyUsedObjectTypes::RecentPersonel));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(result.isNull());
    EXPECT_EQ(window->MdiArea()->activeSubWindow(), form->SubWindow());
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
}

}   // namespace

#include "SearchWindowsTest.moc"
