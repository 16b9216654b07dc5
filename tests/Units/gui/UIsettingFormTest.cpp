// A criteria window that keeps a per-user setting, driven through its caption buttons on
// the offscreen platform: save, close, reopen and find the criteria again; the hotel's
// default user's criteria for a user without his own; ordinary users who may not save.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/gui/CaptionBandCL.h"
#include "Units/gui/CaptionButton.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/gui/UIsettingMDIFormUnit.h"
#include "Units/gui/fehTitleHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString ReportKey = QStringLiteral("ReportsSampleCriteria");

// Arrival list criteria: a guest name, a check box, two radio buttons, a sort choice, a
// note, and a number of copies the window keeps under its own key.
class TSampleCriteriaForm : public TUIsettingMDIForm {
    Q_OBJECT
public:
    TSampleCriteriaForm(QWidget* AOwner, const QString& AReportName) : TUIsettingMDIForm(AOwner, AReportName)
    {
        setWindowTitle(QStringLiteral("Arrivals"));
        auto* layout = new QVBoxLayout(this);
        Title = new TTitleLabel(this);
        Title->SetTitleCaption(QStringLiteral("Arrival list"));
        layout->addWidget(Title);
        Guest = Named<QLineEdit>("EditGuest", layout);
        NoShows = Named<QCheckBox>("CheckNoShows", layout);
        NoShows->setText(QStringLiteral("Include no-shows"));
        ByArrival = Named<QRadioButton>("RadioArrival", layout);
        ByArrival->setText(QStringLiteral("By arrival"));
        ByDeparture = Named<QRadioButton>("RadioDeparture", layout);
        ByDeparture->setText(QStringLiteral("By departure"));
        Sort = Named<TRadioGroup>("GroupSort", layout);
        Sort->setTitle(QStringLiteral("Sort"));
        Sort->SetItems({QStringLiteral("Room"), QStringLiteral("Name"), QStringLiteral("Company")});
        Note = Named<QPlainTextEdit>("MemoNote", layout);
        resize(360, 420);
    }

    template <typename T>
    T* Named(const char* AName, QVBoxLayout* ALayout)
    {
        auto* w = new T(this);
        w->setObjectName(QString::fromLatin1(AName));
        ALayout->addWidget(w);
        return w;
    }

    TTitleLabel* Title;
    QLineEdit* Guest;
    QCheckBox* NoShows;
    QRadioButton* ByArrival;
    QRadioButton* ByDeparture;
    TRadioGroup* Sort;
    QPlainTextEdit* Note;
    int Copies = 0;
    int DefaultsSet = 0;

protected:
    void SetFormComponents() override
    {
        ++DefaultsSet;
        Guest->clear();
        NoShows->setChecked(false);
        ByArrival->setChecked(true);
        Sort->SetItemIndex(0);
        Note->clear();
        Copies = 1;
    }
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override
    {
        AFile.WriteInteger(AKey, QStringLiteral("Copies"), Copies);
    }
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override
    {
        Copies = AFile.ReadInteger(AKey, QStringLiteral("Copies"), 1);
    }
};

// A staff list: a banded grid (the person, the login) with a footer, and a plain grid
// whose footer cells its own handler draws.
class TSampleGridForm : public TUIsettingMDIForm {
    Q_OBJECT
public:
    TSampleGridForm(QWidget* AOwner, const QString& AReportName) : TUIsettingMDIForm(AOwner, AReportName)
    {
        setWindowTitle(QStringLiteral("Staff"));
        auto* layout = new QVBoxLayout(this);
        Banded = new TDBGrid(this, true);
        Plain = new TDBGrid(this);
        layout->addWidget(Banded, 2);
        layout->addWidget(Plain, 1);
        auto* banded = static_cast<TDBBandedTableView*>(Banded->View());
        banded->AddBand(QStringLiteral("Person"));
        banded->AddBand(QStringLiteral("Login"));
        Plain->View()->OnCustomDrawFooterCell = [this](QPainter&, TGridCellDraw&) { ++OwnFooterCells; };
    }
    TDBGrid* Banded;
    TDBGrid* Plain;
    int OwnFooterCells = 0;

protected:
    void SetFormComponents() override {}
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};

class UIsettingFormTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        Main = std::make_unique<QMainWindow>();
        Area = new QMdiArea;
        Main->setCentralWidget(Area);
        Main->resize(900, 700);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        TApplication::SetMainForm(Main.get());
    }

    void TearDown() override
    {
        TApplication::SetMainForm(nullptr);
        Main.reset();
        TGuiDbTest::TearDown();
    }

    template <typename TForm = TSampleCriteriaForm>
    TForm* Open()
    {
        auto* form = TFormVelkado::Create<TForm>(nullptr, ReportKey);
        QMdiSubWindow* sub = Area->addSubWindow(form);
        sub->show();
        QApplication::setActiveWindow(Main.get());
        Area->setActiveSubWindow(sub);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }

    static void Close(TSampleCriteriaForm* AForm)
    {
        QMdiSubWindow* sub = AForm->SubWindow();
        sub->close();
        delete sub;
    }

    static void Fill(TSampleCriteriaForm* AForm, const QString& AGuest, int ASort, int ACopies)
    {
        AForm->Guest->setText(AGuest);
        AForm->NoShows->setChecked(true);
        AForm->ByDeparture->setChecked(true);
        AForm->Sort->SetItemIndex(ASort);
        AForm->Note->setPlainText(QStringLiteral("VIP\tfloor 2\nlate arrival"));
        AForm->Copies = ACopies;
    }

    static void Click(TCaptionButton* AButton)
    {
        ASSERT_TRUE(AButton);
        ASSERT_TRUE(AButton->isVisible());
        QTest::mouseClick(AButton, Qt::LeftButton);
    }

    std::unique_ptr<QMainWindow> Main;
    QMdiArea* Area = nullptr;
};

}   // namespace

TEST_F(UIsettingFormTest, SavedCriteriaComeBackWhenTheWindowOpensAgain)
{
    SignIn(Manager);
    TSampleCriteriaForm* form = Open();
    EXPECT_EQ(form->DefaultsSet, 1);   // nobody has a setting yet
    EXPECT_TRUE(form->AllowUISetting());
    Fill(form, QStringLiteral("Mørk"), 2, 3);
    Click(form->CaptionButtonSave());
    EXPECT_EQ(SettingRows().size(), 1);
    SaveScreenshot(form->SubWindow()->grab().toImage(), QStringLiteral("ui-setting-mdi-form"));

    Close(form);

    TSampleCriteriaForm* again = Open();
    EXPECT_EQ(again->DefaultsSet, 0);
    EXPECT_EQ(again->Guest->text(), QStringLiteral("Mørk"));
    EXPECT_TRUE(again->NoShows->isChecked());
    EXPECT_TRUE(again->ByDeparture->isChecked());
    EXPECT_FALSE(again->ByArrival->isChecked());
    EXPECT_EQ(again->Sort->ItemIndex(), 2);
    EXPECT_EQ(again->Note->toPlainText(), QStringLiteral("VIP\tfloor 2\nlate arrival"));
    EXPECT_EQ(again->Copies, 3);

    // A second open copy has a name of its own and saves under the same key.
    TSampleCriteriaForm* copy = Open();
    EXPECT_EQ(copy->objectName(), QStringLiteral("SampleCriteriaForm_1"));
    EXPECT_EQ(copy->Guest->text(), QStringLiteral("Mørk"));
    copy->Guest->setText(QStringLiteral("Lund"));
    Click(copy->CaptionButtonSave());
    Click(again->CaptionButtonLoad());
    EXPECT_EQ(again->Guest->text(), QStringLiteral("Lund"));
    EXPECT_EQ(SettingRows().size(), 1);
}

TEST_F(UIsettingFormTest, AUserWithoutHisOwnGetsTheHotelUsersCriteria)
{
    // The manager's criteria become the hotel user's, as the settings editor copies them.
    SignIn(Manager);
    TSampleCriteriaForm* manager = Open();
    Fill(manager, QStringLiteral("Default guest"), 1, 5);
    Click(manager->CaptionButtonSave());
    Close(manager);
    TUISettingMX editor;
    EXPECT_FALSE(editor.CopySetting({}, UserId(Manager), QString::number(UserId(HotelUser))));
    Execute(QStringLiteral("DELETE FROM UISetting WHERE UserIdNumber = :U"), {{QStringLiteral("U"), UserId(Manager)}});

    SignIn(Sales);
    TSampleCriteriaForm* form = Open();
    EXPECT_EQ(form->DefaultUserIdNumber(), UserId(HotelUser));
    EXPECT_EQ(form->Guest->text(), QStringLiteral("Default guest"));
    EXPECT_EQ(form->Copies, 5);
    form->Guest->setText(QStringLiteral("Own guest"));
    form->Copies = 2;
    Click(form->CaptionButtonSave());
    bool defaultLoaded = false;
    form->OnDefaultLoaded = [&](TUIsettingForm&) { defaultLoaded = true; };
    Click(form->CaptionButtonDefault());
    EXPECT_TRUE(defaultLoaded);
    EXPECT_EQ(form->Guest->text(), QStringLiteral("Default guest"));
    EXPECT_EQ(form->Copies, 5);
    Click(form->CaptionButtonLoad());
    EXPECT_EQ(form->Guest->text(), QStringLiteral("Own guest"));
}

TEST_F(UIsettingFormTest, OrdinaryUsersLoadButNeitherSeeLoadAndSaveNorStore)
{
    SignIn(Reception);
    TSampleCriteriaForm* form = Open();
    EXPECT_FALSE(form->AllowUISetting());
    ASSERT_TRUE(form->CaptionButtonLoad());
    EXPECT_FALSE(form->CaptionButtonLoad()->isVisible());
    EXPECT_EQ(form->CaptionButtonSave(), nullptr);
    EXPECT_TRUE(form->CaptionButtonDefault()->isVisible());
    EXPECT_EQ(form->CaptionButtonDefault()->SeparatorWidth(), 8);
    Fill(form, QStringLiteral("Not kept"), 1, 4);
    form->SaveSettings();
    EXPECT_TRUE(SettingRows().isEmpty());
    Click(form->CaptionButtonDefault());
    EXPECT_EQ(form->Guest->text(), QString());   // no default setting: the window's defaults
}

TEST_F(UIsettingFormTest, TheAutomatedRunsCriteriaAreSetUpThroughTheReportAutomationMenu)
{
    SignIn(Manager);
    TSampleCriteriaForm* readOnly = Open();
    readOnly->SetupReportAutomation(TAccessLevel::alReadOnly);
    QStringList captions;
    for (QAction* item : readOnly->Load1()->actions())
        captions << item->text();
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Digital Reports 1", "Digital Reports 2"}));
    EXPECT_TRUE(readOnly->Save1()->actions().isEmpty());
    EXPECT_FALSE(readOnly->Save1()->isEnabled());
    EXPECT_FALSE(readOnly->CaptionButtonReportAutomation()->isVisible());

    TSampleCriteriaForm* form = Open();
    form->SetupReportAutomation(TAccessLevel::alNoAccess);
    EXPECT_TRUE(form->Load1()->actions().isEmpty());
    form->SetupReportAutomation(TAccessLevel::alReadWrite);
    ASSERT_EQ(form->Save1()->actions().size(), 2);
    QAction* saveDay = nullptr;
    QAction* loadDay = nullptr;
    for (QAction* item : form->Save1()->actions())
        if (item->data().toInt() == UserId("AUTODAY"))
            saveDay = item;
    for (QAction* item : form->Load1()->actions())
        if (item->data().toInt() == UserId("AUTODAY"))
            loadDay = item;
    ASSERT_TRUE(saveDay && loadDay);
    EXPECT_EQ(saveDay->text(), "Digital Reports 2");   // the day run's name
    Fill(form, QStringLiteral("Night list"), 2, 9);
    saveDay->trigger();
    EXPECT_EQ(SettingRows().size(), 1);
    EXPECT_TRUE(SettingRows().first().startsWith(QStringLiteral("%1/%2/").arg(ReportKey).arg(UserId("AUTODAY"))));
    form->Guest->clear();
    loadDay->trigger();
    EXPECT_EQ(form->Guest->text(), QStringLiteral("Night list"));
    EXPECT_EQ(form->Copies, 9);
}

TEST_F(UIsettingFormTest, ClosingDisablesTheDocument)
{
    SignIn(Manager);
    TSampleCriteriaForm* form = Open();
    TPropSaveFile* document = form->PropSaveFile();
    form->close();
    EXPECT_TRUE(document->Disabled());
    form->SaveSettings();
    EXPECT_TRUE(SettingRows().isEmpty());
}

TEST_F(UIsettingFormTest, MdiChildrenPaintTheirCaptionInTheFixedColourWhileHotelColoursAreOff)
{
    SignIn(Manager);
    TSampleCriteriaForm* form = Open();
    EXPECT_TRUE(form->CaptionColorActive());
    EXPECT_EQ(form->CaptionColor(), TUIsettingMDIForm::FixedCaptionColor);
    const QImage picture = form->grab().toImage();
    EXPECT_EQ(QColorToColor(picture.pixelColor(2, 2)), TUIsettingMDIForm::FixedCaptionColor);
    // The title band takes the reports module's fixed colours.
    EXPECT_EQ(form->Title->BackGroundColor(), 0x0052B44E);
    EXPECT_EQ(form->Title->TextColor(), clWhite);
    // Caption buttons sit on the band, L S D from left to right.
    const QRect load = form->CaptionButtonLoad()->geometry();
    const QRect save = form->CaptionButtonSave()->geometry();
    const QRect restore = form->CaptionButtonDefault()->geometry();
    EXPECT_LT(load.right(), save.left());
    EXPECT_LT(save.right(), restore.left());
    EXPECT_LE(restore.bottom(), TCaptionBandCL::CaptionBandHeight(form));
    for (TCaptionButton* button : {form->CaptionButtonLoad(), form->CaptionButtonSave(), form->CaptionButtonDefault()})
        EXPECT_EQ(form->childAt(button->geometry().center()), button) << button->text().toStdString();
}

TEST_F(UIsettingFormTest, HotelNameBeforeTheTitleIsWrappedAtTwentyColumns)
{
    SetSetting(TSetting::hsPrefixInTaskBar, QStringLiteral("1"));
    SetSetting(TSetting::hsHotelName, QStringLiteral("Hotel Kongens Nytorv Copenhagen"));
    TApplication::SetTitle(QStringLiteral("Reports"));
    EXPECT_EQ(TFormVelkado::PrefixApplicationTitle(),
              QStringLiteral("Hotel Kongens Nytorv \r\nCopenhagen - Reports"));
    EXPECT_EQ(TApplication::Hint(), TApplication::Title());
}


// The grid views of an MDI child take the repository's look: a banded view's bands
// left-justified, its grid lines in the button-face colour, header and band cells without
// borders, footer cells framed in their own background; a handler the window set stays.
TEST_F(UIsettingFormTest, GridViewsOfAnMdiChildTakeTheRepositorysLook)
{
    SignIn(Manager);
    TDMStyleRepository repository;
    TClientDataSet staff;
    staff.FieldDefs().Add(QStringLiteral("FirstName"), TFieldType::ftString, 30);
    staff.FieldDefs().Add(QStringLiteral("LastName"), TFieldType::ftString, 30);
    staff.FieldDefs().Add(QStringLiteral("UserIDCode"), TFieldType::ftString, 20);
    staff.FieldDefs().Add(QStringLiteral("UserIDNumber"), TFieldType::ftInteger);
    staff.CreateDataSet();
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        const TDbResultSet rows = session->Query(
            QStringLiteral("SELECT FirstName, LastName, UserIDCode, UserIDNumber FROM Personel ORDER BY UserIDNumber"));
        for (const auto& row : rows.Rows)
            staff.AppendRecord({row[0].AsString(), row[1].AsString(), row[2].AsString(), row[3].AsInteger()});
    }
    staff.MergeChangeLog();
    ASSERT_GT(staff.RecordCount(), 2);

    Main->resize(1366, 768);
    auto* form = Open<TSampleGridForm>();
    form->SubWindow()->showMaximized();
    auto* banded = static_cast<TDBBandedTableView*>(form->Banded->View());
    TDBTableView* plain = form->Plain->View();
    for (TDBTableView* view : {static_cast<TDBTableView*>(banded), plain}) {
        view->SetDataSet(&staff);
        view->AddFooterSummaryItem({QStringLiteral("UserIDNumber"), TSummaryKind::skCount, QString()});
    }
    for (int column : {0, 1})
        banded->SetColumnBand(column, 0);
    for (int column : {2, 3})
        banded->SetColumnBand(column, 1);
    QCoreApplication::processEvents();

    for (int band : {0, 1})
        EXPECT_EQ(banded->BandAlignment(band), Qt::AlignLeft | Qt::AlignVCenter) << band;
    EXPECT_EQ(banded->GridLineColor(), ColorToQColor(ColorToRGB(clBtnFace)));
    EXPECT_FALSE(plain->GridLineColor().isValid());

    const QImage picture = form->grab().toImage();
    const QColor headerColor = ColorToQColor(ColorToRGB(repository.Style(QStringLiteral("cxHeaderStyle"))->Color));
    QHeaderView* header = banded->header();
    const int firstRight = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    // The columns' row and the bands' row: the header colour up to the cells' edges.
    const auto headerPixel = [&](int AY) {
        return picture.pixelColor(header->viewport()->mapTo(form, QPoint(firstRight, AY))).rgb();
    };
    EXPECT_EQ(headerPixel(header->height() * 3 / 4), headerColor.rgb());
    EXPECT_EQ(headerPixel(header->height() / 4), headerColor.rgb());
    // A record's cell ends in a grid line.
    const QRect cell = banded->visualRect(banded->RecordRow(0, 1));
    EXPECT_EQ(picture.pixelColor(banded->viewport()->mapTo(form, QPoint(cell.right(), cell.center().y()))).rgb(),
              banded->GridLineColor().rgb());
    // The footer's cell: its frame is its background.
    TDBGridFooter* footer = form->Banded->Footer();
    const int footerLeft = banded->viewport()->mapTo(form, QPoint(banded->header()->sectionViewportPosition(3), 0)).x();
    EXPECT_EQ(picture.pixelColor(QPoint(footerLeft, footer->mapTo(form, QPoint(0, footer->height() / 2)).y())).rgb(),
              footer->palette().color(QPalette::Window).rgb());
    EXPECT_GT(form->OwnFooterCells, 0);
    SaveScreenshot(Main->grab().toImage(), QStringLiteral("StyledGridViews"));
}

namespace {

// A window whose constructor runs the queued events, as the main window's does while it asks
// a first-time user for a language: it notes whether it was polished before its constructor
// was done, and what its AfterConstruction found.
class TEventsInConstructorForm : public TFormVelkado {
public:
    explicit TEventsInConstructorForm(bool ARunEvents)
    {
        if (ARunEvents)
            QCoreApplication::processEvents();
        Finished = true;
    }
    bool Finished = false;
    bool PolishedEarly = false;
    int Runs = 0;
    bool FinishedAtRun = false;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Polish && !Finished)
            PolishedEarly = true;
        return TFormVelkado::event(AEvent);
    }
    void AfterConstruction() override
    {
        TFormVelkado::AfterConstruction();
        ++Runs;
        FinishedAtRun = Finished;
    }
};

// Made by Create, AfterConstruction runs once, after the final class's constructor, even
// when the constructor ran events that polished the window; made with new, at its first
// polish.
TEST_F(UIsettingFormTest, AfterConstructionRunsOnceTheWindowIsWholeEvenWhenItsConstructorRanEvents)
{
    std::unique_ptr<TEventsInConstructorForm> created(TFormVelkado::Create<TEventsInConstructorForm>(true));
    EXPECT_TRUE(created->PolishedEarly);
    EXPECT_EQ(created->Runs, 1);
    EXPECT_TRUE(created->FinishedAtRun);
    EXPECT_FALSE(created->Constructing());
    created->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(created->Runs, 1);

    auto plain = std::make_unique<TEventsInConstructorForm>(false);
    EXPECT_TRUE(plain->Constructing());
    plain->ensurePolished();
    EXPECT_EQ(plain->Runs, 1);
    EXPECT_TRUE(plain->FinishedAtRun);
    EXPECT_FALSE(plain->Constructing());
}

}   // namespace

#include "UIsettingFormTest.moc"
