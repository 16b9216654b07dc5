// Message dialogs on the offscreen platform: centred over the form that asked, with its
// caption and the dialog icon of the common GUI module; default buttons; buttons with
// captions of the caller's; the message after a deletion.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/widgets/Application.h"
#include "Platform/widgets/ImageList.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/gui/CommonGuiModuleUnit.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs AAnswer on the modal dialog once it shows.
void WhenDialogShows(std::function<void(QMessageBox&)> AAnswer)
{
    QTimer::singleShot(0, [AAnswer] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        AAnswer(*dialog);
    });
}

QPushButton* ButtonWithResult(QMessageBox& ADialog, TModalResult AResult)
{
    for (QAbstractButton* b : ADialog.buttons())
        if (ButtonModalResult(b) == AResult)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.setWindowTitle(QStringLiteral("Arrivals"));
        Form.move(150, 120);
        Form.resize(500, 400);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
    QWidget Form;
};

}   // namespace

TEST_F(DialogTest, CentredOverTheFormWithItsCaptionAndTheModulesIcon)
{
    TCommonGUIModule module;
    QRect placed;
    QString caption;
    QImage icon;
    WhenDialogShows([&](QMessageBox& ADialog) {
        placed = TTForm::Bounds(&ADialog);
        caption = ADialog.windowTitle();
        icon = ADialog.iconPixmap().toImage();
        SaveScreenshot(ADialog.grab().toImage(), QStringLiteral("message-dialog"));
        ButtonWithResult(ADialog, mrNo)->click();
    });
    const int result = TDialog::MessageDLGCenter(&Form, QStringLiteral("Delete the selected booking?"),
                                                 TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0);
    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(caption, "Arrivals");
    EXPECT_EQ(icon, module.cxilDialog()->Pixmap(int(TMsgDlgType::mtConfirmation)).toImage());
    // A parent without owner: the dialog lies over the desktop's middle, less 6 pixels.
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(placed.left(), (desktop.width() - 6 - placed.width()) / 2);
    EXPECT_EQ(placed.top(), (desktop.height() - 6 - placed.height()) / 2);
}

// A control inside a form asks (as the login frame does inside the login dialog): the
// message belongs to that form, takes its caption and lies where a message of the form lies,
// not at the screen's corner.
TEST_F(DialogTest, AMessageOfAControlBelongsToTheFormThatHoldsIt)
{
    auto* frame = new QWidget(&Form);
    frame->setGeometry(20, 30, 300, 200);
    frame->show();
    QRect placed;
    QString caption;
    const QWidget* parent = nullptr;
    WhenDialogShows([&](QMessageBox& ADialog) {
        placed = TTForm::Bounds(&ADialog);
        caption = ADialog.windowTitle();
        parent = ADialog.parentWidget();
        ADialog.defaultButton()->click();
    });
    TDialog::MessageDLGCenter(frame, QStringLiteral("Invalid username or password."), TMsgDlgType::mtInformation,
                              {TMsgDlgBtn::mbOK}, 0);
    EXPECT_EQ(parent, &Form);
    EXPECT_EQ(caption, "Arrivals");
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(placed.left(), (desktop.width() - 6 - placed.width()) / 2);
    EXPECT_EQ(placed.top(), (desktop.height() - 6 - placed.height()) / 2);
}

// Without a form named, a message shown while a modal dialog waits belongs to that dialog.
TEST_F(DialogTest, WithoutAFormTheMessageBelongsToTheModalDialog)
{
    QDialog login(&Form);
    login.setWindowTitle(QStringLiteral("Login"));
    const QWidget* parent = nullptr;
    QString caption;
    QTimer::singleShot(0, [&] {
        WhenDialogShows([&](QMessageBox& ADialog) {
            parent = ADialog.parentWidget();
            caption = ADialog.windowTitle();
            ADialog.defaultButton()->click();
        });
        TDialog::MessageDLGCenter(QStringLiteral("Invalid username or password."));
        login.reject();
    });
    login.exec();
    EXPECT_EQ(parent, &login);
    EXPECT_EQ(caption, "Login");
}

TEST_F(DialogTest, WithoutAnyFormTheCaptionIsEmptyAndTheDialogStaysPut)
{
    QString caption = QStringLiteral("not shown");
    WhenDialogShows([&](QMessageBox& ADialog) {
        caption = ADialog.windowTitle();
        ADialog.defaultButton()->click();
    });
    EXPECT_EQ(TDialog::MessageDLGCenter(QStringLiteral("Night Audit is running!")), mrOk);
    EXPECT_EQ(caption, "");
}

TEST_F(DialogTest, TheDefaultButtonIsTheOneWithTheGivenResult)
{
    struct TCase {
        int DefButton;
        TModalResult Expected;   // the default button's result; mrNone for none
    };
    for (const TCase& c : {TCase{mrNo, mrNo}, TCase{mrCancel, mrCancel}, TCase{mrRetry, mrNone}}) {
        TModalResult found = -1;
        QString caption;
        WhenDialogShows([&](QMessageBox& ADialog) {
            caption = ADialog.windowTitle();
            found = mrNone;
            for (QAbstractButton* b : ADialog.buttons())
                if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault())
                    found = ButtonModalResult(push);
            ButtonWithResult(ADialog, mrYes)->click();
        });
        EXPECT_EQ(TDialog::MessageDLGCenter(&Form, QStringLiteral("Save?"), TMsgDlgType::mtWarning,
                                            {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, c.DefButton, 0),
                  mrYes);
        EXPECT_EQ(found, c.Expected) << c.DefButton;
        EXPECT_EQ(caption, "Warning");
    }
    WhenDialogShows([&](QMessageBox& ADialog) {
        EXPECT_EQ(ButtonModalResult(ADialog.defaultButton()), mrCancel);
        ADialog.defaultButton()->click();
    });
    EXPECT_EQ(TDialog::MessageDLGCenter(&Form, QStringLiteral("Stop?"), TMsgDlgType::mtError,
                                        {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, 0, TMsgDlgBtn::mbCancel),
              mrCancel);
}

TEST_F(DialogTest, CallersCaptionsGiveTheIndexOfThePressedButton)
{
    const QStringList captions = {"Print", "Preview", "Cancel"};
    WhenDialogShows([](QMessageBox& ADialog) { QTest::keyClick(&ADialog, Qt::Key_Escape); });
    EXPECT_EQ(TDialog::FeedBackMessageDialog("Output?", TMsgDlgType::mtConfirmation, captions, 0, 2), 2);
    WhenDialogShows([](QMessageBox& ADialog) {
        for (QAbstractButton* b : ADialog.buttons())
            if (b->text() == "Preview")
                b->click();
    });
    EXPECT_EQ(TDialog::FeedBackMessageDialog("Output?", TMsgDlgType::mtConfirmation, captions, 0, 2), 1);
}

TEST(DialogTextTest, TheDeleteMessage)
{
    TDeleteInfo info;
    info.Deleted = 3;
    info.TotalRowsAffected = 17;
    info.TimeSpent = TDateTime(1.25 / 86400.0);
    EXPECT_EQ(TDialog::DeleteMessage("reservations", info),
              "3 reservations was deleted with a total of 17 rows affected. Time spent 00:00:01.250.");
}
