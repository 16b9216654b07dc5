// The login dialog on the login tests' chain: the lists, signing in by password and PIN,
// the refusals, the expiry questions, the quick switch and Cancel.
#include "Units/shell/LoginBox.h"
#include "Units/shell/LoginForm.h"
#include "Units/shell/MasterPasswdDlg.h"
#include "Units/shell/UnitPasswordWarning.h"
#include "Units/data/BasicClient.h"
#include "Units/shell/NoPadFrameSimple.h"
#include "Units/shell/SpeedButtonPanel.h"
#include "tests/Units/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Invalid = QStringLiteral("Invalid username or password.");

class LoginDialogTest : public TLoginDialogTest {
protected:
    // The frame in a shown window, its lists filled.
    TLoginFrame& Frame()
    {
        if (!FFrame) {
            FWindow = std::make_unique<QWidget>();
            FFrame = new TLoginFrame(FWindow.get());
            auto* layout = new QVBoxLayout(FWindow.get());
            layout->addWidget(FFrame);
            FWindow->resize(TFormLogin::FormWidth, TFormLogin::DefaultLargeHeight);
            FWindow->show();
            FFrame->Init();
        }
        return *FFrame;
    }

    // Chooses hotel, department and user as the user would.
    void ChooseUser(int ADepartment, const QString& AUser)
    {
        TLoginFrame& frame = Frame();
        const int department = frame.cbDepartment()->findData(ADepartment);
        ASSERT_GE(department, 0);
        frame.cbDepartment()->setCurrentIndex(department);
        emit frame.cbDepartment()->activated(department);
        Choose(frame.cbUserName(), AUser);
    }

    void TearDown() override
    {
        FWindow.reset();
        TLoginDialogTest::TearDown();
    }

    std::unique_ptr<QWidget> FWindow;
    TLoginFrame* FFrame = nullptr;
};

}   // namespace

TEST_F(LoginDialogTest, HotelListIsDisabledForASingleHotel)
{
    TLoginFrame& two = Frame();
    EXPECT_EQ(two.cbHotel()->count(), 2);
    EXPECT_TRUE(two.cbHotel()->isEnabled());
    FWindow.reset();
    FFrame = nullptr;

    Execute(QStringLiteral("UPDATE Customer SET MarkAsDeleted = 1 WHERE HotelNumber = %1").arg(Hotel2));
    TCustomerFX::ResetSharedHotels();
    TLoginFrame& one = Frame();
    ASSERT_EQ(one.cbHotel()->count(), 1);
    EXPECT_FALSE(one.cbHotel()->isEnabled());
    EXPECT_EQ(one.cbHotel()->currentText(), Value(QStringLiteral("SELECT LastName FROM Customer WHERE HotelNumber = 1")));
    EXPECT_EQ(one.HotelNumber(), Hotel1);
    // The department list holds the hotel's departments that ordinary users sign in to.
    EXPECT_EQ(one.cbDepartment()->count(),
              Value(QStringLiteral("SELECT COUNT(DISTINCT d.PK_Department) FROM Departments d JOIN PersonelDepartmentsXtab x "
                                   "ON x.FK_Department = d.PK_Department JOIN Personel p ON p.UserIDNumber = x.UserIDNumber "
                                   "WHERE d.HotelNumber = 1 AND p.UserTypeNumber = 1"))
                  .toInt());
}

TEST_F(LoginDialogTest, UserListHoldsTheDepartmentsActiveStaffAndTheSupportLogin)
{
    ChooseUser(Reception1, QStringLiteral("RECEPTION"));
    QStringList users;
    for (int i = 0; i < Frame().cbUserName()->count(); ++i)
        users << Frame().cbUserName()->itemText(i);
    EXPECT_TRUE(users.contains(QStringLiteral("EXPIRED")));
    EXPECT_TRUE(users.contains(QLatin1String(SupportCode)));
    EXPECT_FALSE(users.contains(QStringLiteral("AUTONIGHT")));   // no automatic users
    EXPECT_FALSE(users.contains(QStringLiteral("PIN2")));        // another department's
    QStringList sorted = users;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(users, sorted);
    EXPECT_EQ(Frame().UserName(), QStringLiteral("RECEPTION"));
    EXPECT_EQ(Frame().UserIdNumber(), Receptionist);

    // Without a configured support login its code is not offered.
    FWindow.reset();
    FFrame = nullptr;
    TScopedSupportLogin noSupport(FDir.path(), QString(), QString());
    ChooseUser(Reception1, QStringLiteral("RECEPTION"));
    EXPECT_EQ(Frame().cbUserName()->findText(QLatin1String(SupportCode)), -1);
}

TEST_F(LoginDialogTest, PasswordSignsInAndAWrongOneIsRefused)
{
    ChooseUser(Reception1, QStringLiteral("RECEPTION"));
    TModalDriver driver;
    driver.Answer(mrOk);
    Frame().edPassword()->setText(QStringLiteral("not-the-password"));
    EXPECT_FALSE(Frame().DoLogin());
    EXPECT_EQ(driver.Messages, QStringList{Invalid});
    EXPECT_TRUE(Frame().edPassword()->text().isEmpty());
    EXPECT_EQ(FWindow->focusWidget(), Frame().edPassword());
    EXPECT_FALSE(Login().SignedIn());

    Frame().edPassword()->setText(Password(QStringLiteral("RECEPTION")));
    EXPECT_TRUE(Frame().DoLogin());
    EXPECT_EQ(SignedInUser(), QStringLiteral("RECEPTION"));
    EXPECT_EQ(Login().PK_Department(), Reception1);
    EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginDialogTest, ChoosingAnotherUserEmptiesAPasswordThatIsNotHis)
{
    ChooseUser(Reception1, QStringLiteral("MANAGER"));
    Frame().edPassword()->setText(Password(QStringLiteral("MANAGER")));
    Choose(Frame().cbUserName(), QStringLiteral("RECEPTION"));
    EXPECT_TRUE(Frame().edPassword()->text().isEmpty());

    // PINUSER's PIN stays when PINUSER is chosen: it is his.
    Frame().edPassword()->setText(QLatin1String(Pin));
    Choose(Frame().cbUserName(), QStringLiteral("PINUSER"));
    EXPECT_EQ(Frame().edPassword()->text(), QLatin1String(Pin));
    EXPECT_FALSE(Login().SignedIn());
}

TEST_F(LoginDialogTest, RefusalsNameTheirReason)
{
    struct TCase {
        int Department;
        const char* User;
        QString Password;
        QString Message;
    };
    Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)")
                .arg(NoReports)
                .arg(Reception1));
    const QList<TCase> cases = {
        {Reception1, "NOREPORTS", QStringLiteral("no-reports"),
         QStringLiteral("You do not have access to this part of Velkado.")},
        {Reception1, "NOPASS", QStringLiteral("anything"), Invalid},
        {Reception1, "RECEPTION", Password(QStringLiteral("MANAGER")), Invalid},
        // A stored hash typed as password is no password.
        {Reception1, "RECEPTION", TString::MakePasswordHash(Password(QStringLiteral("RECEPTION"))), Invalid},
    };
    for (const TCase& c : cases) {
        ChooseUser(c.Department, QLatin1String(c.User));
        TModalDriver driver;
        driver.Answer(mrOk);
        Frame().edPassword()->setText(c.Password);
        EXPECT_FALSE(Frame().DoLogin()) << c.User;
        EXPECT_EQ(driver.Messages, QStringList{c.Message}) << c.User;
        EXPECT_FALSE(Login().SignedIn()) << c.User;
    }
}

TEST_F(LoginDialogTest, PinDepartmentTypesOnTheKeypadAndSignsInAtOnce)
{
    ChooseUser(PinDepartment, QStringLiteral("PIN2"));
    TFrameNoPadDyn* pad = Frame().FrameNoPadSimple();
    ASSERT_TRUE(pad->isVisible());
    EXPECT_FALSE(Frame().cbUserName()->isEnabled());
    SaveScreenshot(FWindow->grab().toImage(), QStringLiteral("LoginFramePin"));

    // The PIN names its user: PINUSER signs in on the fourth digit.
    for (const char* key : {"4", "7", "1"}) {
        pad->Key(QLatin1String(key))->click();
        EXPECT_FALSE(Login().SignedIn()) << key;
    }
    EXPECT_EQ(Frame().edPassword()->text(), QStringLiteral("471"));
    pad->Key(QStringLiteral("1"))->click();
    EXPECT_EQ(SignedInUser(), QStringLiteral("PINUSER"));
    EXPECT_EQ(Login().PK_Department(), PinDepartment);
}

TEST_F(LoginDialogTest, PinShorterThanThreeIsRefusedWithoutAsking)
{
    ChooseUser(PinDepartment, QStringLiteral("SHORTPIN"));
    // The manager would take it: only the dialog's rule stops it.
    ASSERT_EQ(Login().CanLogin(TSelectorAreaFunctions::afExecReports, QStringLiteral("SHORTPIN"), QStringLiteral("12"),
                               PinDepartment, Hotel1),
              TLoginError::erNone);
    TFrameNoPadDyn* pad = Frame().FrameNoPadSimple();
    pad->Key(QStringLiteral("1"))->click();
    pad->Key(QStringLiteral("2"))->click();
    EXPECT_FALSE(Login().SignedIn());
    TModalDriver driver;
    driver.Answer(mrOk);
    EXPECT_FALSE(Frame().DoLogin());
    EXPECT_EQ(driver.Messages, QStringList{Invalid});
    EXPECT_FALSE(Login().SignedIn());
    EXPECT_TRUE(pad->Buffer().isEmpty());
}

TEST_F(LoginDialogTest, PasswordExpiringInThreeDaysAsksAndNoSignsIn)
{
    const double today = THotelSetupTX::SystemDateGet().Value();
    Execute(QStringLiteral("UPDATE Personel SET DateOfPassword = :D WHERE UserIDNumber = %1").arg(Receptionist),
            {{QStringLiteral("D"), TDateTime(today - 362)}});
    ChooseUser(Reception1, QStringLiteral("RECEPTION"));
    EXPECT_EQ(Frame().ExpiresIn(), 3);
    const QString question = QStringLiteral("Your password will expire in 3 days, do you wish to change it now ?");
    TModalDriver driver;
    driver.Answer(mrNo).Answer(mrNo);   // once for the typed password, once for OK
    Frame().edPassword()->setText(Password(QStringLiteral("RECEPTION")));
    EXPECT_TRUE(Frame().DoLogin());
    EXPECT_EQ(driver.Messages, (QStringList{question, question}));
    EXPECT_EQ(SignedInUser(), QStringLiteral("RECEPTION"));
}

TEST_F(LoginDialogTest, ExpiredPasswordIsReplacedThroughTheChangeDialog)
{
    ChooseUser(Reception1, QStringLiteral("EXPIRED"));
    EXPECT_LT(Frame().ExpiresIn(), 0);
    const QString asked = QStringLiteral("Your password has expired, do you wish to change it now ?");
    TModalDriver driver;
    bool okEnabled = false;
    driver.Answer(mrNo)    // typing: the question, No
        .Answer(mrYes)     // OK: the question, Yes
        .Then([&](QWidget* AWindow) {
            auto* change = qobject_cast<TFromPasswordWarning*>(AWindow);
            ASSERT_NE(change, nullptr);
            EXPECT_EQ(change->UserIdNumber(), Expired);
            change->LabeledEdit1()->setText(QStringLiteral("Fresh-Start-1"));
            change->LabeledEdit2()->setText(QStringLiteral("fresh-start-1"));
            okEnabled = change->cxBtnOk()->isEnabled();
            change->cxBtnOk()->click();
        })
        .Answer(mrOk);     // the login asks for the new password
    Frame().edPassword()->setText(QStringLiteral("old-secret"));
    EXPECT_FALSE(Frame().DoLogin());
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(driver.Messages, (QStringList{asked, asked, Invalid}));
    EXPECT_FALSE(Login().SignedIn());
    EXPECT_EQ(Value(QStringLiteral("SELECT PasswordHash FROM Personel WHERE UserIDNumber = %1").arg(Expired)),
              TString::MakePasswordHash(QStringLiteral("Fresh-Start-1")));
    EXPECT_EQ(DateOfPassword(Expired), THotelSetupTX::SystemDateGet().Value());

    Frame().edPassword()->setText(QStringLiteral("fresh-start-1"));
    EXPECT_TRUE(Frame().DoLogin());
    EXPECT_EQ(SignedInUser(), QStringLiteral("EXPIRED"));
    EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginDialogTest, ExpiredPasswordAnsweredNoIsRefused)
{
    ChooseUser(Reception1, QStringLiteral("EXPIRED"));
    TModalDriver driver;
    driver.Answer(mrNo).Answer(mrNo).Answer(mrOk);
    Frame().edPassword()->setText(QStringLiteral("old-secret"));
    EXPECT_FALSE(Frame().DoLogin());
    ASSERT_EQ(driver.Messages.size(), 3);
    EXPECT_EQ(driver.Messages.at(2), QStringLiteral("Your password has expired.\rContact your System Administrator"));
    EXPECT_FALSE(Login().SignedIn());
}

TEST_F(LoginDialogTest, SupportPasswordSignsTheChosenUserIn)
{
    struct TCase {
        const char* User;
        QString Master;
        QString SignedIn;
    };
    const QList<TCase> cases = {
        {"RECEPTION", QString::fromLatin1(SupportPassword).toLower(), QStringLiteral("RECEPTION")},
        {SupportCode, QLatin1String(SupportPassword), QString()},   // the support login has no staff row
        {"RECEPTION", QStringLiteral("wrong"), QString()},
    };
    for (const TCase& c : cases) {
        Login().Logout(false, false);
        ChooseUser(Reception1, QLatin1String(c.User));
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* master = qobject_cast<TMasterPasswdDlg*>(AWindow);
            ASSERT_NE(master, nullptr);
            master->edPassword()->setText(c.Master);
            master->OKBtn()->click();
        });
        const bool right = c.Master.compare(QLatin1String(SupportPassword), Qt::CaseInsensitive) == 0;
        if (!right)
            driver.Answer(mrOk);
        // The support user code typed as password asks for the support password.
        Frame().edPassword()->blockSignals(true);
        Frame().edPassword()->setText(QLatin1String(SupportCode));
        Frame().edPassword()->blockSignals(false);
        EXPECT_EQ(Frame().DoLogin(), right) << c.User;
        EXPECT_EQ(Login().SignedIn(), right) << c.User;
        if (right) {
            EXPECT_EQ(Login().UserName(), c.SignedIn) << c.User;
            EXPECT_EQ(Login().IsMasterLogin(), c.SignedIn.isEmpty()) << c.User;
        } else {
            EXPECT_EQ(driver.Messages, QStringList{Invalid});
        }
        EXPECT_TRUE(driver.Done()) << c.User;
    }
}

TEST_F(LoginDialogTest, QuickSwitchButtonSignsInWithoutTypingOnlyWhereAllowed)
{
    ChooseUser(PinDepartment, QStringLiteral("PIN2"));
    Frame().sbUserList()->setChecked(true);
    TSpeedButtonPanel* column = Frame().SpeedBtnPanel();
    ASSERT_NE(column, nullptr);
    // One button per user of the department, the support login aside.
    QStringList captions;
    for (TColorSpeedButton* button : column->Buttons())
        captions << button->text();
    QStringList users;
    for (int i = 0; i < Frame().cbUserName()->count(); ++i)
        if (Frame().cbUserName()->itemText(i) != QLatin1String(SupportCode))
            users << Frame().cbUserName()->itemText(i);
    EXPECT_EQ(captions, users);
    EXPECT_EQ(users.size(), int(Value(QStringLiteral("SELECT COUNT(*) FROM PersonelDepartmentsXtab x JOIN Personel p "
                                                         "ON p.UserIDNumber = x.UserIDNumber WHERE x.FK_Department = %1 "
                                                         "AND p.UserTypeNumber = 1").arg(PinDepartment)).toInt()));
    const int pinUser = int(captions.indexOf(QStringLiteral("PINUSER")));
    ASSERT_GE(pinUser, 0);
    EXPECT_FALSE(Frame().PanelPerson()->isVisible());
    SaveScreenshot(FWindow->grab().toImage(), QStringLiteral("LoginFrameQuickSwitch"));

    int clicked = 0;
    Frame().OnButtonListClick = [&](TColorSpeedButton*) { ++clicked; };
    column->Buttons().at(pinUser)->click();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Frame().UserName(), QStringLiteral("PINUSER"));
    EXPECT_TRUE(Frame().Password().isEmpty());
    EXPECT_TRUE(Frame().DoLogin());
    EXPECT_EQ(SignedInUser(), QStringLiteral("PINUSER"));
    EXPECT_TRUE(Login().Password().isEmpty());

    // A department without quick login: the same choice and OK are refused.
    Login().Logout(false, false);
    Execute(QStringLiteral("UPDATE Departments SET UseQuickLogin = 0 WHERE PK_Department = %1").arg(PinDepartment));
    TDepartmentFX::Shared()->Client()->Close();
    TDepartmentFX::Shared()->Client()->Open();
    column->Buttons().at(pinUser)->click();
    TModalDriver driver;
    driver.Answer(mrOk);
    EXPECT_FALSE(Frame().DoLogin());
    EXPECT_EQ(driver.Messages, QStringList{Invalid});
    EXPECT_FALSE(Login().SignedIn());
}

TEST_F(LoginDialogTest, DialogClosesWithOkOnASignInAndGivesCancelOtherwise)
{
    TFormLogin& form = GetFormLogin();
    TModalDriver driver;
    driver.Then([&](QWidget* AWindow) {
        ASSERT_EQ(AWindow, &form);
        SaveScreenshot(form.grab().toImage(), QStringLiteral("LoginDialog"));
        EXPECT_FALSE(form.btnCancel()->isVisible());
        EXPECT_EQ(form.ShowModal(false), mrCancel);   // already showing
        TLoginFrame& frame = *form.LoginFrame();
        const int department = frame.cbDepartment()->findData(Reception1);
        frame.cbDepartment()->setCurrentIndex(department);
        emit frame.cbDepartment()->activated(department);
        Choose(frame.cbUserName(), QStringLiteral("RECEPTION"));
        frame.edPassword()->setText(Password(QStringLiteral("RECEPTION")));
        form.btnOK()->click();
    });
    EXPECT_EQ(form.ShowModal(false), mrOk);
    EXPECT_EQ(SignedInUser(), QStringLiteral("RECEPTION"));

    // Cancel where it is offered.
    driver.Then([&](QWidget*) {
        EXPECT_TRUE(form.btnCancel()->isVisible());
        form.btnCancel()->click();
    });
    EXPECT_EQ(form.ShowModal(true), mrCancel);
    EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginDialogTest, DialogTakesTheLargeLayoutForTheKeypadAndTheQuickSwitch)
{
    TFormLogin& form = GetFormLogin();
    TModalDriver driver;
    int plain = 0;
    driver.Then([&](QWidget*) {
        TLoginFrame& frame = *form.LoginFrame();
        plain = form.height();
        const int department = frame.cbDepartment()->findData(PinDepartment);
        frame.cbDepartment()->setCurrentIndex(department);
        emit frame.cbDepartment()->activated(department);
        EXPECT_EQ(form.height(), TFormLogin::DefaultLargeHeight);
        EXPECT_TRUE(frame.FrameNoPadSimple()->isVisible());
        EXPECT_TRUE(form.btnCancel()->isVisible());
        EXPECT_FALSE(form.btnOK()->isVisible());
        SaveScreenshot(form.grab().toImage(), QStringLiteral("LoginDialogPin"));

        frame.sbUserList()->setChecked(true);
        EXPECT_FALSE(form.GridPanelBottom()->isVisible());
        EXPECT_FALSE(frame.FrameNoPadSimple()->isVisible());
        EXPECT_TRUE(frame.SpeedBtnPanel()->isVisible());
        SaveScreenshot(form.grab().toImage(), QStringLiteral("LoginDialogQuickSwitch"));
        frame.sbUserList()->setChecked(false);
        form.btnCancel()->click();
    });
    EXPECT_EQ(form.ShowModal(true), mrCancel);
    EXPECT_LT(plain, TFormLogin::DefaultLargeHeight);
    EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginDialogTest, CancelInAPinDepartmentSignsThePreviousUserInAgain)
{
    struct TCase {
        const char* How;
        std::function<TLoginError()> SignIn;
    };
    const QList<TCase> cases = {
        {"PIN", [] { return Login().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("PIN2"), QStringLiteral("2580"),
                                          PinDepartment, Hotel1, 0, false); }},
        {"quick switch", [] { return Login().QuickSwitchLogin(TSelectorAreaFunctions::afExecReports, QStringLiteral("PIN2"),
                                                              PinDepartment, Hotel1, 0); }},
    };
    for (const TCase& c : cases) {
        ASSERT_EQ(c.SignIn(), TLoginError::erNone) << c.How;
        Login().Logout(true, true);
        ASSERT_FALSE(Login().SignedIn());
        TFormLogin& form = GetFormLogin();
        TModalDriver driver;
        driver.Then([&](QWidget*) {
            EXPECT_EQ(form.LoginFrame()->PK_Department(), PinDepartment) << c.How;
            EXPECT_TRUE(form.LoginFrame()->FrameNoPadSimple()->isVisible()) << c.How;
            form.btnCancel()->click();
        });
        EXPECT_EQ(form.ShowModal(true), mrCancel) << c.How;
        EXPECT_EQ(SignedInUser(), QStringLiteral("PIN2")) << c.How;
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << c.How << driver.Unexpected.join(QLatin1Char('|')).toStdString();
        LoginForm::TUnitController::Finalization();
    }
}

TEST_F(LoginDialogTest, ChosenProjectIsSignedInUnderAndDrawnInItsColour)
{
    Execute(QStringLiteral("INSERT INTO ProjectCodes (PK_ProjectCode, Name, Number, Color, Period) VALUES "
                           "(4, 'Fair', 'F', %1, 0), (5, 'Congress', 'C', %2, 0)")
                .arg(clLime)
                .arg(clRed));
    TFormLogin& form = GetFormLogin();
    int plainHeight = 0;
    {
        TModalDriver driver;
        driver.Then([&](QWidget*) {
            plainHeight = form.height();
            EXPECT_FALSE(form.LoginFrame()->PanelProject()->isVisible());
            form.btnCancel()->click();
        });
        ASSERT_EQ(form.ShowModal(true), mrCancel);
    }
    LoginForm::TUnitController::Finalization();
    SetSetting(TSetting::hsProjectSystemAdvancedEnabled, QStringLiteral("1"));
    TFormLogin& withProjects = GetFormLogin();
    TModalDriver driver;
    driver.Then([&](QWidget*) {
        TLoginFrame& frame = *withProjects.LoginFrame();
        EXPECT_TRUE(frame.PanelProject()->isVisible());
        EXPECT_EQ(withProjects.height(), plainHeight + TLoginFrame::ProjectHeight + TFormLogin::ProjectSpace);
        QComboBox* projects = frame.cbProjects();
        ASSERT_EQ(projects->count(), 3);   // "No project" and the two codes
        EXPECT_EQ(frame.SelectedProjectNumberPK(), 0);
        Choose(projects, QString::number(clRed));
        EXPECT_EQ(frame.SelectedProjectNumberPK(), 5);
        EXPECT_EQ(frame.SelectedProjectColor(), clRed);
        // The open list draws each item in its project's colour.
        projects->showPopup();
        QWidget* popup = projects->view()->window();
        const QImage list = popup->grab().toImage();
        const QRect item = projects->view()->visualRect(projects->model()->index(2, 0));
        EXPECT_EQ(list.pixelColor(projects->view()->mapTo(popup, item.center() + QPoint(item.width() / 3, 0))),
                  ColorToQColor(clRed));
        projects->hidePopup();
        SaveScreenshot(withProjects.grab().toImage(), QStringLiteral("LoginDialogProject"));
        Choose(frame.cbDepartment(), frame.cbDepartment()->itemText(frame.cbDepartment()->findData(Reception1)));
        Choose(frame.cbUserName(), QStringLiteral("RECEPTION"));
        frame.edPassword()->setText(Password(QStringLiteral("RECEPTION")));
        withProjects.btnOK()->click();
    });
    EXPECT_EQ(withProjects.ShowModal(false), mrOk);
    EXPECT_EQ(Login().LoggedInProjectNumberPK(), 5);
    EXPECT_EQ(Login().LoggedInProjectColor(), clRed);
    EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(QLatin1Char('|')).toStdString();
}
