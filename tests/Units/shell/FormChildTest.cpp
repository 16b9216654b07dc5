// The MDI data windows' frame: closing with and without changes, modal windows, the OK of a
// result window, the hotel box and the limited-access message, on the demo hotel.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/widgets/Application.h"
#include "Units/data/BaseXX.h"
#include "Units/shell/FormChildBase.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A unit whose state the test sets and whose calls it counts.
class TProbeXX : public TBaseXX {
public:
    TProbeXX(bool AEditable, bool AModified, bool ALocked = false) : FModifiedFlag(AModified)
    {
        SetEditable(AEditable);
        SetLocked(ALocked);
    }
    bool GetModified() override { return FModifiedFlag; }
    void DiscardData() override
    {
        ++Discards;
        FModifiedFlag = false;
    }
    bool SaveData(bool) override
    {
        ++Saves;
        return SaveSucceeds;
    }
    int Discards = 0;
    int Saves = 0;
    bool SaveSucceeds = true;

private:
    bool FModifiedFlag;
};

class TProbeChild : public TFormChild {
public:
    explicit TProbeChild(QWidget* AOwner = nullptr) : TFormChild(AOwner) { FSave = [this] { ++SaveProcedureRuns; }; }
    int SaveProcedureRuns = 0;
};

class FormChildTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        TCustomerFX::ResetSharedHotels();
        FMain = new QMainWindow;
        FMain->setCentralWidget(new QMdiArea(FMain));
        FMain->resize(1000, 700);
        TApplication::SetMainForm(FMain);
    }

    void TearDown() override
    {
        TApplication::SetMainForm(nullptr);
        delete FMain;
        TCustomerFX::ResetSharedHotels();
        TGuiDbTest::TearDown();
    }

    // A unit that outlives the main window, whose children read it while they are destroyed.
    TProbeXX& Unit(bool AEditable, bool AModified, bool ALocked = false)
    {
        FUnits.push_back(std::make_unique<TProbeXX>(AEditable, AModified, ALocked));
        return *FUnits.back();
    }

    // A child of the main window's MDI area with the unit bound; the unit stays the test's.
    QPointer<TProbeChild> Child(TProbeXX* AUnit, TChildType AType = TChildType::ctSaveClose)
    {
        auto* form = TFormVelkado::Create<TProbeChild>();
        form->SetChildType(AType);
        AUnit->SetKeep(true);
        form->SetXX(AUnit);
        static_cast<QMdiArea*>(FMain->centralWidget())->addSubWindow(form)->show();
        return form;
    }

    QMainWindow* FMain = nullptr;
    std::vector<std::unique_ptr<TProbeXX>> FUnits;
};

TEST_F(FormChildTest, ClosingAsksOnlyAboutUnsavedChanges)
{
    // Nothing changed: no question, the changes are discarded with the commit overridden.
    TProbeXX& plain = Unit(true, false);
    {
        TModalDriver driver;
        QPointer<TProbeChild> form = Child(&plain);
        form->bbClose()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(form.isNull());
    }
    EXPECT_EQ(plain.Discards, 1);
    EXPECT_TRUE(plain.OverrideCommit());

    // Changed: Cancel keeps the window, No discards without the override, Yes with a failing
    // save keeps the window.
    TProbeXX& changed = Unit(true, true);
    QPointer<TProbeChild> form = Child(&changed);
    TModalDriver driver;
    driver.Answer(mrCancel).Answer(mrYes).Answer(mrNo);
    form->bbClose()->click();
    EXPECT_FALSE(form.isNull());
    changed.SaveSucceeds = false;
    form->bbClose()->click();
    EXPECT_EQ(changed.Saves, 1);
    EXPECT_EQ(changed.Discards, 0);
    form->bbClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(changed.Discards, 1);
    EXPECT_FALSE(changed.OverrideCommit());
    EXPECT_EQ(driver.Messages, QStringList(3, QStringLiteral("Do you wish to save data before closing?")));
}

TEST_F(FormChildTest, AModalChildLeavesItsUnitAlone)
{
    TProbeXX& unit = Unit(true, true);
    unit.SetKeep(true);
    auto* form = TFormVelkado::Create<TProbeChild>();
    form->SetXX(&unit);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    TModalDriver driver;
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_EQ(form->ModalResult(), mrCancel);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(unit.Discards, 0);
    EXPECT_TRUE(driver.Unexpected.isEmpty());
    delete form;
}

TEST_F(FormChildTest, OkOfAResultWindowClosesOnlyWithTheHotelSetting)
{
    TProbeXX& unit = Unit(false, false);
    unit.SetKeep(true);
    QPointer<TProbeChild> form = Child(&unit, TChildType::ctSearchResult);
    EXPECT_EQ(form->bbSaveClose()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(form->bbSaveClose()->isEnabled());
    EXPECT_FALSE(form->bbSave()->isVisibleTo(form));
    form->bbSaveClose()->click();
    EXPECT_EQ(form->SaveProcedureRuns, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull());
    SetSetting(TSetting::hsCloseSearchResultOnDoubleClick, QStringLiteral("1"));
    form->bbSaveClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(unit.Saves, 0);   // a result window saves nothing
}

TEST_F(FormChildTest, HotelBoxShowsOnlyForSeveralHotelsAndTheGroupsThatChoose)
{
    struct TCase {
        const char* User;
        bool SecondHotel;
        bool Shown;
    };
    for (const TCase& c : {TCase{Manager, false, false}, TCase{Manager, true, true}, TCase{Reception, true, false}}) {
        if (c.SecondHotel && QueryInt(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE HotelNumber = 7")) <= 0)
            AddHotel(7000, 7, QStringLiteral("Second Hotel"));
        SignIn(QString::fromLatin1(c.User));
        auto form = std::unique_ptr<TProbeChild>(TFormVelkado::Create<TProbeChild>());
        form->UpdateHotelBox({}, true);
        EXPECT_EQ(form->HotelBox()->isVisibleTo(form.get()), c.Shown) << c.User << c.SecondHotel;
        EXPECT_EQ(form->HotelNumber(), Hotel);
        GetLoginSMX().Logout(false, false);
    }
}

TEST_F(FormChildTest, ALockedReadOnlyUnitIsToldOnce)
{
    TProbeXX& locked = Unit(false, false, true);
    TModalDriver driver;
    driver.Answer(mrOk);
    QPointer<TProbeChild> form = Child(&locked);
    EXPECT_EQ(driver.Messages, QStringList{QStringLiteral("You have limited access to this data.")});
    EXPECT_TRUE(locked.LockHandled());
    EXPECT_FALSE(form->bbSave()->isEnabled());

    // The first open instance is found without criteria, none with criteria.
    EXPECT_EQ(TFormChildBase::LocateMdiInstance<TProbeChild>(nullptr, true), form.data());
    QObject criteria;
    EXPECT_EQ(TFormChildBase::LocateMdiInstance<TProbeChild>(&criteria, true), nullptr);
    SaveScreenshot(form->grab().toImage(), QStringLiteral("FormChild"));
}

TEST_F(FormChildTest, TheCaptionTakesTheDataWindowsColourUnlessTheWindowKeepsThePartsOwn)
{
    ASSERT_FALSE(THotelSetupTX::SettingBool(TSetting::hsEnableHotelColor));
    for (const bool own : {true, false}) {
        auto form = std::unique_ptr<TProbeChild>(TFormVelkado::Create<TProbeChild>());
        form->SetChildCaptionColor(own);
        form->ApplyModuleColors();
        EXPECT_EQ(form->CaptionColorActive(), own);
        EXPECT_EQ(form->CaptionColor(), own ? RGB(68, 78, 105) : clActiveCaption);
    }
}

}   // namespace
