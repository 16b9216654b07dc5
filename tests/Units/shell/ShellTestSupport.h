#pragma once
// What the shell's tests share: the GUI tests' demo database and signed-in staff, pictures
// saved for a person to look at, the modal windows a test expects, answered as they open,
// and the login dialog's chain (the login tests' demo chain with its support login) with a
// PIN department that allows the quick switch.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/Units/login/LoginTestSupport.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/widgets/MessageDialog.h"
#include "Units/customers/CustomerFX.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/shell/LoginForm.h"

#include <QAbstractButton>
#include <QDialog>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

// Answers the modal windows as they open, one step each, in order. A window that opens
// when no step is left is recorded and closed, so that a test never hangs on it.
class TModalDriver : public QObject {
public:
    using TStep = std::function<void(QWidget*)>;

    TModalDriver()
    {
        FTimer.setInterval(0);
        connect(&FTimer, &QTimer::timeout, this, &TModalDriver::Tick);
        FTimer.start();
    }

    // A message box answered by the button of that modal result; its text is recorded.
    TModalDriver& Answer(TModalResult AResult)
    {
        Steps << [this, AResult](QWidget* AWindow) {
            auto* box = qobject_cast<QMessageBox*>(AWindow);
            if (!box) {
                Unexpected << QString::fromLatin1(AWindow->metaObject()->className());
                if (auto* dialog = qobject_cast<QDialog*>(AWindow))
                    dialog->done(QDialog::Rejected);
                return;
            }
            Messages << box->text();
            for (QAbstractButton* button : box->buttons())
                if (ButtonModalResult(button) == AResult) {
                    button->click();
                    return;
                }
            Unexpected << QStringLiteral("no button for %1").arg(AResult);
            box->reject();
        };
        return *this;
    }

    // Any other window, given to the step.
    TModalDriver& Then(TStep AStep)
    {
        Steps << std::move(AStep);
        return *this;
    }

    QStringList Messages;     // the texts of the message boxes answered
    QStringList Unexpected;   // windows no step was left for
    bool Done() const { return Steps.isEmpty(); }

private:
    void Tick()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || FBusy.contains(window) || !window->isVisible())
            return;
        if (Steps.isEmpty()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            Unexpected << (box ? box->text() : QString::fromLatin1(window->metaObject()->className()));
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->done(QDialog::Rejected);
            else
                window->close();
            return;
        }
        // A window is busy while its step runs, which may open further modal windows.
        FBusy << window;
        TStep step = Steps.takeFirst();
        QTimer::singleShot(0, this, [this, step, target = QPointer<QWidget>(window)] {
            if (target)
                step(target);
            FBusy.removeOne(target);
        });
    }

    QList<TStep> Steps;
    QList<QPointer<QWidget>> FBusy;
    QTimer FTimer;
};

// The login manager's tests' chain with its support login, the customer register started, and hotel 1's housekeeping a
// PIN department with quick login, quick user change and a user button column: the demo's
// housekeeper, PINUSER (PIN 4711), PIN2 (PIN 2580) and SHORTPIN, whose PIN "12" is too short
// to be typed.
class TLoginDialogTest : public TLoginManagerTest {
protected:
    static constexpr int PinDepartment = Housekeeping1;
    static constexpr int Pin2 = 105, ShortPin = 106;

    void SetUp() override
    {
        TLoginManagerTest::SetUp();
        UnitTable::StartUnits(UnitTable::TLayer::Customers, UnitTable::TLayer::Customers);
        TCustomerFX::ResetSharedHotels();
        Execute(QStringLiteral("UPDATE Departments SET PinpadLogin = 1, UseQuickLogin = 1, QuickUserChange = 1, "
                               "QuickUserChangeSelector = 1 WHERE PK_Department = %1")
                    .arg(PinDepartment));
        Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)")
                    .arg(PinUser)
                    .arg(PinDepartment));
        const auto pinStaff = [&](int AId, const char* ACode, const char* APin) {
            Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash, "
                                   "PinCodeHash, UserGroup, UserTypeNumber, DateOfPassword) VALUES (:I, :C, 'Pin', :C, :P, "
                                   ":H, 4, 1, :D)"),
                    {{QStringLiteral("I"), AId},
                     {QStringLiteral("C"), QString::fromLatin1(ACode)},
                     {QStringLiteral("P"), TString::MakePasswordHash(QString::fromLatin1(ACode) + QStringLiteral("-pass"))},
                     {QStringLiteral("H"), TString::MakePasswordHash(QLatin1String(APin))},
                     {QStringLiteral("D"), THotelSetupTX::SystemDateGet()}});
            Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)")
                        .arg(AId)
                        .arg(PinDepartment));
        };
        pinStaff(Pin2, "PIN2", "2580");
        pinStaff(ShortPin, "SHORTPIN", "12");
    }

    void TearDown() override
    {
        LoginForm::TUnitController::Finalization();
        TCustomerFX::ResetSharedHotels();
        UnitTable::StopUnits(UnitTable::TLayer::Customers, UnitTable::TLayer::Customers);
        TLoginManagerTest::TearDown();
    }

    void SetSetting(TSetting ASetting, const QString& AValue) const { SetDatabaseSetting(DatabaseFile, ASetting, AValue); }

    // One committed value.
    QString Value(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(ASQL);
        return rs.Rows.isEmpty() || rs.Rows.first().at(0).IsNull() ? QString() : rs.Rows.first().at(0).AsString();
    }

    // A user's DateOfPassword as stored.
    double DateOfPassword(int AUserIdNumber) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(
            QStringLiteral("SELECT DateOfPassword FROM Personel WHERE UserIDNumber = %1").arg(AUserIdNumber));
        return rs.Rows.isEmpty() ? -1 : rs.Rows.first().at(0).AsDateTime().Value();
    }

    static QString SignedInUser() { return Login().SignedIn() ? Login().UserName() : QString(); }

    // A choice in one of the frame's lists, as the user makes it.
    static void Choose(QComboBox* ABox, const QString& AText)
    {
        const int index = ABox->findText(AText, Qt::MatchFixedString);
        ASSERT_GE(index, 0) << AText.toStdString();
        ABox->setCurrentIndex(index);
        emit ABox->activated(index);
    }
};
