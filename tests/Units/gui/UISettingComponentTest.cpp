// TUIsetting on a plain window: the setting read into the window's controls when it is
// made, saved by the signed-in user, the hotel user's setting for a user without one,
// the D button that the hotel user himself does not use, and ordinary users who save
// nothing unless the owner forces it.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/gui/PropSaveFile.h"
#include "Units/gui/CaptionButton.h"
#include "Units/gui/UISetting.h"

#include <QCheckBox>
#include <QLineEdit>
#include <memory>

namespace {

const QString WindowName = QStringLiteral("SearchWindow");

struct TSearchWindow {
    TSearchWindow()
    {
        window.setObjectName(WindowName);
        name = new QLineEdit(&window);
        name->setObjectName(QStringLiteral("EditName"));
        active = new QCheckBox(&window);
        active->setObjectName(QStringLiteral("CheckActive"));
    }
    // Made after the controls, as a window makes its setting.
    TUIsetting* Bind(bool AForceSave = false)
    {
        setting = new TUIsetting(&window, WindowName, true, AForceSave);
        return setting;
    }
    QWidget window;
    QLineEdit* name;
    QCheckBox* active;
    TUIsetting* setting = nullptr;
};

class UISettingComponentTest : public TGuiDbTest {};

}   // namespace

TEST_F(UISettingComponentTest, TheWindowsControlsComeBackWhenItIsMadeAgain)
{
    SignIn(Manager);
    TSearchWindow first;
    first.name->setText("typed before");
    TUIsetting* setting = first.Bind();
    EXPECT_EQ(first.name->text(), "typed before");   // nothing stored yet
    EXPECT_TRUE(setting->AllowUISetting());
    EXPECT_TRUE(setting->CaptionButtonLoad() && setting->CaptionButtonSave() && setting->CaptionButtonDefault());
    first.name->setText("Hansen");
    first.active->setChecked(true);
    QString savedKey;
    setting->OnPropSaveMain1SaveProperties = [&](TPropSaveFile& AFile, const QString& AKey) {
        savedKey = AKey;
        AFile.WriteInteger(AKey, "Limit", 25);
    };
    setting->SaveUserSetting();
    EXPECT_EQ(savedKey, WindowName);
    EXPECT_EQ(SettingRows().size(), 1);

    TSearchWindow second;
    int limit = 0;
    second.Bind()->OnPropSaveMain1ReadProperties = [&](TPropSaveFile& AFile, const QString& AKey) {
        limit = AFile.ReadInteger(AKey, "Limit", 0);
    };
    EXPECT_EQ(second.name->text(), "Hansen");
    EXPECT_TRUE(second.active->isChecked());
    second.setting->LoadUserSetting();
    EXPECT_EQ(limit, 25);
}

TEST_F(UISettingComponentTest, TheHotelUsersSettingIsEveryOtherUsersDefault)
{
    TPropSaveFile document;
    document.WriteString("SearchWindow.EditName", "Text", "Default name");
    AddSetting(WindowName, UserId(HotelUser), document.SaveToBytes());

    // The hotel user's own D button offers nothing: his setting is the default.
    SignIn(HotelUser);
    TSearchWindow hotel;
    hotel.Bind();
    EXPECT_EQ(hotel.name->text(), "Default name");
    int defaultsSet = 0;
    hotel.setting->OnSetFormComponents = [&] { ++defaultsSet; };
    hotel.setting->LoadDefault();
    EXPECT_EQ(defaultsSet, 1);

    SignIn(Sales);
    TSearchWindow other;
    other.Bind();
    EXPECT_EQ(other.setting->DefaultUserIdNumber(), UserId(HotelUser));
    EXPECT_EQ(other.name->text(), "Default name");
    other.name->setText("Mine");
    other.setting->SaveUserSetting();
    other.setting->LoadDefault();
    EXPECT_EQ(other.name->text(), "Default name");
    other.setting->LoadUserSetting();
    EXPECT_EQ(other.name->text(), "Mine");
}

TEST_F(UISettingComponentTest, OrdinaryUsersSaveNothingUnlessTheOwnerForcesIt)
{
    SignIn(Reception);
    TSearchWindow window;
    TUIsetting* setting = window.Bind();
    EXPECT_FALSE(setting->AllowUISetting());
    EXPECT_EQ(setting->CaptionButtonLoad(), nullptr);
    EXPECT_EQ(setting->CaptionButtonSave(), nullptr);
    ASSERT_TRUE(setting->CaptionButtonDefault());
    EXPECT_EQ(setting->CaptionButtonDefault()->SeparatorWidth(), 8);
    window.name->setText("not kept");
    setting->SaveUserSetting();
    EXPECT_TRUE(SettingRows().isEmpty());

    TSearchWindow forced;
    forced.Bind(true);
    forced.name->setText("kept for the module");
    forced.setting->SaveUserSetting();
    EXPECT_EQ(SettingRows().size(), 1);
}
