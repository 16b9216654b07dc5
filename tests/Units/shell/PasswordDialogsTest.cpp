// The password change and the support password dialogs.
#include "Units/shell/MasterPasswdDlg.h"
#include "Units/shell/UnitPasswordWarning.h"
#include "tests/Units/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace {

class PasswordDialogsTest : public TLoginDialogTest {};

}   // namespace

TEST_F(PasswordDialogsTest, OkNeedsTwoEqualNewTextsLongEnoughAndNotTheCurrent)
{
    struct TCase {
        const char* New;
        const char* Repeat;
        const char* Current;
        int Minimum;
        bool Ok;
    };
    const TCase cases[] = {
        {"summer-26", "SUMMER-26", "winter", 0, true},    // case does not count
        {"summer-26", "summer-27", "winter", 0, false},
        {"Winter", "winter", "WINTER", 0, false},         // the current one in another case
        {"x", "x", "winter", 0, true},
        {"   ", "   ", "winter", 0, false},               // blanks only
        {"", "", "winter", 0, false},
        {"abc", "abc", "winter", 4, false},
        {"abcd", "abcd", "winter", 4, true},
    };
    for (const TCase& c : cases) {
        SetSetting(TSetting::hsMinimumPasswordLength, QString::number(c.Minimum));
        TFromPasswordWarning dialog;
        dialog.SetCurrentPassword(QLatin1String(c.Current));
        dialog.LabeledEdit1()->setText(QLatin1String(c.New));
        dialog.LabeledEdit2()->setText(QLatin1String(c.Repeat));
        EXPECT_EQ(dialog.cxBtnOk()->isEnabled(), c.Ok) << c.New << "/" << c.Repeat << "/" << c.Minimum;
    }
}

TEST_F(PasswordDialogsTest, OkStoresTheNewPasswordOfTheUser)
{
    TFromPasswordWarning dialog;
    dialog.SetUserIdNumber(Receptionist);
    dialog.SetCurrentPassword(Password(QStringLiteral("RECEPTION")));
    dialog.show();
    SaveScreenshot(dialog.grab().toImage(), QStringLiteral("PasswordChange"));
    dialog.LabeledEdit1()->setText(QStringLiteral("New-Season"));
    dialog.LabeledEdit2()->setText(QStringLiteral("new-season"));
    dialog.cxBtnOk()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Value(QStringLiteral("SELECT PasswordHash FROM Personel WHERE UserIDNumber = %1").arg(Receptionist)),
              TString::MakePasswordHash(QStringLiteral("new-season")));
    EXPECT_EQ(DateOfPassword(Receptionist), THotelSetupTX::SystemDateGet().Value());
    EXPECT_EQ(Login().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("RECEPTION"), QStringLiteral("New-Season"),
                            Reception1, Hotel1, 0, false),
              TLoginError::erNone);
}

TEST_F(PasswordDialogsTest, APasswordThatIsNotStoredIsSaidAndTheDialogStays)
{
    TFromPasswordWarning dialog;
    dialog.SetUserIdNumber(9999);   // no such user
    dialog.show();
    dialog.LabeledEdit1()->setText(QStringLiteral("whatever"));
    dialog.LabeledEdit2()->setText(QStringLiteral("whatever"));
    TModalDriver driver;
    driver.Answer(mrOk);
    dialog.cxBtnOk()->click();
    EXPECT_EQ(driver.Messages, QStringList{QStringLiteral("The new password was not stored. It is too short or blank.")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Personel WHERE PasswordHash = '%1'")
                        .arg(TString::MakePasswordHash(QStringLiteral("whatever")))),
              QStringLiteral("0"));
}

TEST_F(PasswordDialogsTest, SupportPasswordIsCheckedAgainstItsHash)
{
    const struct {
        QString Typed;
        int Result;
    } cases[] = {
        {QLatin1String(SupportPassword), QDialog::Accepted},
        {QString::fromLatin1(SupportPassword).toLower(), QDialog::Accepted},
        {QStringLiteral("guess"), QDialog::Rejected},
        {QString(), QDialog::Rejected},
        // The configured hash itself is not the password.
        {TString::MakePasswordHash(QLatin1String(SupportPassword)), QDialog::Rejected},
    };
    for (const auto& c : cases) {
        TMasterPasswdDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter master password"));
        dialog.show();
        dialog.edPassword()->setText(c.Typed);
        dialog.OKBtn()->click();
        EXPECT_EQ(dialog.result(), c.Result) << c.Typed.toStdString();
    }
    TMasterPasswdDlg shown;
    shown.show();
    SaveScreenshot(shown.grab().toImage(), QStringLiteral("MasterPassword"));
}
