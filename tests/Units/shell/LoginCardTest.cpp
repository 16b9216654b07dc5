// Login cards: assigning them to staff with their event-log entries, and a card swiped on the
// card reader while the login dialog is open.
#include "Units/data/BaseX.h"
#include "Units/data/SharedFX.h"
#include "Units/gui/KbdReader.h"
#include "Units/login/CardFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/LoginCardMX.h"
#include "Units/shell/LoginBox.h"
#include "Units/shell/LoginForm.h"
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class LoginCardTest : public TLoginDialogTest {
protected:
    static constexpr const char* CardString = ";4711000012?";

    void SetUp() override
    {
        TLoginDialogTest::SetUp();
        Committed([](TDbState* s) { TCardTypeFX::AddMissingTypes(s); });
        SetLoginCardType(true);
        SetSetting(TSetting::hsLoginCardEnabled, QStringLiteral("1"));
    }

    void SetLoginCardType(bool AEnabled) const
    {
        Execute(QStringLiteral("UPDATE CardType SET Enabled = %1 WHERE Type = %2").arg(int(AEnabled)).arg(int(TCardType::ctLogin)));
        ReloadSharedFX<TCardTypeFX>(TCardTypeFX::SharedName);
    }

    void Assign(const QString& ACard, int AUser) const
    {
        Committed([&](TDbState* s) { TLoginCardMX::AssignCard(s, ACard, AUser); });
    }

    // The card reader's keys, typed into the focused field as a reader types them.
    static void Swipe(QWidget* AFocus, const QString& ACard)
    {
        for (const QChar c : ACard + QLatin1Char('\r')) {
            const int key = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(AFocus, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(AFocus, &release);
        }
    }

    QString LogTexts() const
    {
        return CommittedRows(QStringLiteral("SELECT Text FROM LogVelkado ORDER BY LogNumber"));
    }
};

}   // namespace

TEST_F(LoginCardTest, AssigningACardLinksItAndLogsEachStep)
{
    const QString before = LogTexts();
    Assign(QLatin1String(CardString), Receptionist);
    const QString added = LogTexts().mid(before.size()).remove(0, before.isEmpty() ? 0 : 1);
    EXPECT_EQ(added, QStringLiteral("Card created,Assigned card to Personnel"));
    int card = 0;
    int user = 0;
    ASSERT_TRUE(TLoginCardMX::CardAssigned(QLatin1String(CardString), card, user, TCardType::ctLogin));
    EXPECT_EQ(user, Receptionist);
    int own = 0;
    EXPECT_TRUE(TLoginCardMX::CardExists(Receptionist, own));
    EXPECT_EQ(own, card);
    EXPECT_FALSE(TLoginCardMX::CardAssigned(QLatin1String(CardString), card, user, TCardType::ctBonus));
    QString name;
    ASSERT_TRUE(TLoginCardMX::GetUserFullName(Receptionist, name));
    EXPECT_EQ(name, Value(QStringLiteral("SELECT FirstName + ' ' + LastName FROM Personel WHERE UserIDNumber = %1")
                              .arg(Receptionist)));
    EXPECT_FALSE(TLoginCardMX::GetUserFullName(9999, name));

    // The same card again: no second card.
    Assign(QLatin1String(CardString), Manager);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Card WHERE CardString = '%1'").arg(QLatin1String(CardString))),
              QStringLiteral("1"));

    Committed([&](TDbState* s) { TLoginCardMX::DeleteCard(s, Receptionist, card); });
    EXPECT_FALSE(TLoginCardMX::CardExists(Receptionist, own));
    EXPECT_TRUE(LogTexts().endsWith(QStringLiteral("Personnel card deleted")));
}

TEST_F(LoginCardTest, AssigningWithoutALoginCardTypeRaises)
{
    Execute(QStringLiteral("DELETE FROM CardType WHERE Type = %1").arg(int(TCardType::ctLogin)));
    ReloadSharedFX<TCardTypeFX>(TCardTypeFX::SharedName);
    try {
        Assign(QLatin1String(CardString), Receptionist);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TLoginCardMX.AssignCard: Invalid card type"));
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM PersonnelCardXTab")), QStringLiteral("0"));
}

TEST_F(LoginCardTest, SwipedCardSignsItsHolderInWhereHeWorks)
{
    Assign(QLatin1String(CardString), Receptionist);
    Assign(QStringLiteral(";4711000099?"), PinUser);     // PINUSER works in both departments of hotel 1
    Assign(QStringLiteral(";4711000077?"), NoReports);   // hotel 2 only
    struct TCase {
        const char* Card;
        int Department;
        QString Message;     // empty: signed in
        const char* User;
    };
    const QList<TCase> cases = {
        {";4711000077?", Reception1, QStringLiteral("You don't have access to this hotel."), ""},
        {";4711000012?", PinDepartment, QStringLiteral("You don't have access to this department."), ""},
        {";4711000012?", Reception1, QString(), "RECEPTION"},
        {";4711000099?", PinDepartment, QString(), "PINUSER"},
    };
    for (const TCase& c : cases) {
        Login().Logout(false, false);
        TFormLogin& form = GetFormLogin();
        TModalDriver driver;
        driver.Then([&](QWidget*) {
            TLoginFrame& frame = *form.LoginFrame();
            const int department = frame.cbDepartment()->findData(c.Department);
            frame.cbDepartment()->setCurrentIndex(department);
            emit frame.cbDepartment()->activated(department);
            Swipe(frame.edPassword(), QLatin1String(c.Card));
            EXPECT_TRUE(frame.edPassword()->text().isEmpty()) << c.Card;   // the reader's keys are withheld
            if (!c.Message.isEmpty())
                form.btnCancel()->click();
        });
        if (!c.Message.isEmpty())
            driver.Answer(mrOk);
        EXPECT_EQ(form.ShowModal(true), c.Message.isEmpty() ? mrOk : mrCancel) << c.Card;
        EXPECT_EQ(driver.Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message}) << c.Card;
        EXPECT_EQ(SignedInUser(), QLatin1String(c.User)) << c.Card;
        if (Login().SignedIn()) {
            EXPECT_EQ(Login().PK_Department(), c.Department);
            EXPECT_TRUE(Login().Password().isEmpty());
        }
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << c.Card << driver.Unexpected.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(LoginCardTest, DisabledLoginCardsSignNobodyIn)
{
    Assign(QLatin1String(CardString), Receptionist);
    const struct {
        const char* What;
        bool TypeEnabled;
        const char* Setting;
    } cases[] = {{"type disabled", false, "1"}, {"login cards off", true, "0"}};
    for (const auto& c : cases) {
        SetLoginCardType(c.TypeEnabled);
        SetSetting(TSetting::hsLoginCardEnabled, QLatin1String(c.Setting));
        Login().Logout(false, false);
        TLoginFrame frame;
        frame.Init();
        TModalDriver driver;
        frame.CardRead(QLatin1String(CardString));
        EXPECT_FALSE(Login().SignedIn()) << c.What;
        EXPECT_EQ(Login().LoginViaCard(TSelectorAreaFunctions::afExecReports, QLatin1String(CardString), Reception1, Hotel1, 0),
                  TLoginError::erInvalidLogin)
            << c.What;
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << c.What;
    }
}
