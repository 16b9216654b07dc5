#include "Units/gui/DialogCL.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/ImageList.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/gui/CommonGuiModuleUnit.h"
#include "Units/gui/FormCL.h"
#include "Units/gui/GuiKL.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char* const HelpContextProperty = "helpContext";

// The form a message belongs to: the form (window or MDI child) that holds the asking
// control, so that a message of a control inside a dialog lies over that dialog; without
// one the modal dialog being answered, else the main form.
QWidget* CentreForm(QWidget* ACenterOver)
{
    QWidget* form = ACenterOver;
    while (form && !form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    if (form)
        return form;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return TApplication::MainForm();
}

// Builds the dialog with its icon and help context, centred over the centre form.
std::unique_ptr<QMessageBox> BuildCentred(QWidget* ACenterOver, const QString& AMsg, TMsgDlgType AType,
                                          TMsgDlgButtons AButtons, int AHelpCtx, int ADefaultButton = -1)
{
    QWidget* centre = CentreForm(ACenterOver);
    auto dialog = CreateMessageDialog(AMsg, AType, AButtons, centre, ADefaultButton);
    TDialog::ApplyDialogIcon(*dialog, AType);
    dialog->setProperty(HelpContextProperty, AHelpCtx);
    if (centre) {
        dialog->adjustSize();
        TTForm::CenterOverParent(centre, dialog.get());
    }
    return dialog;
}

}   // namespace

void TDialog::ApplyDialogIcon(QMessageBox& ADialog, TMsgDlgType AType)
{
    TCommonGUIModule* module = CommonGUIModule();
    if (!module)
        return;
    const QPixmap icon = module->cxilDialog()->Pixmap(Ord(AType));
    if (!icon.isNull())
        ADialog.setIconPixmap(icon);
}

int TDialog::MessageDLGCenter(QWidget* CenterOver, const QString& Msg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                              int HelpCtx)
{
    auto dialog = BuildCentred(CenterOver, Msg, AType, AButtons, HelpCtx);
    QWidget* centre = CentreForm(CenterOver);
    dialog->setWindowTitle(centre ? centre->windowTitle() : QString());
    return ShowModal(*dialog);
}

int TDialog::MessageDLGCenter(QWidget* CenterOver, const QString& Msg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                              int DefButton, int HelpCtx)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    auto dialog = BuildCentred(CenterOver, Msg, AType, AButtons, HelpCtx);
    dialog->setDefaultButton(static_cast<QPushButton*>(nullptr));
    for (QAbstractButton* button : dialog->buttons()) {
        auto* push = qobject_cast<QPushButton*>(button);
        const bool isDefault = push && ButtonModalResult(button) == DefButton;
        if (push) {
            // Only the matching button is the default, not whichever has the focus.
            push->setAutoDefault(false);
            push->setDefault(isDefault);
        }
        if (isDefault) {
            dialog->setDefaultButton(push);
            push->setFocus();
        }
    }
    const int result = ShowModal(*dialog);
    QApplication::restoreOverrideCursor();
    return result;
}

TModalResult TDialog::MessageDLGCenter(QWidget* CenterOver, const QString& Msg, TMsgDlgType AType,
                                       TMsgDlgButtons AButtons, int HelpCtx, TMsgDlgBtn ADefaultBtn)
{
    auto dialog = BuildCentred(CenterOver, Msg, AType, AButtons, HelpCtx, Ord(ADefaultBtn));
    return ShowModal(*dialog);
}

int TDialog::MessageDLGCenter(const QString& Msg)
{
    return MessageDLGCenter(nullptr, Msg, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}

int TDialog::FeedBackMessageDialog(const QString& AMsg, TMsgDlgType ADlgType, const QStringList& AButtonCaptions,
                                   int ADefaultIdx, int ACancelIdx)
{
    auto dialog = CreateMessageDialog(AMsg, ADlgType, {}, TApplication::MainForm());
    for (int i = 0; i < AButtonCaptions.size(); ++i) {
        QAbstractButton* button = AddDialogButton(*dialog, AButtonCaptions.at(i), i + 1);
        if (i == ADefaultIdx)
            dialog->setDefaultButton(qobject_cast<QPushButton*>(button));
        if (i == ACancelIdx)
            dialog->setEscapeButton(button);
    }
    dialog->exec();
    return ButtonModalResult(dialog->clickedButton()) - 1;
}

QString TDialog::DeleteMessage(const QString& AObjectName, const TDeleteInfo& ADeleteInfo)
{
    return QString::number(ADeleteInfo.Deleted) + QLatin1Char(' ') + AObjectName +
           QString(TResourceStrings::Load(GuiKL::DeletedWithRows)).replace(QLatin1String("%s"), QString::number(ADeleteInfo.TotalRowsAffected)) +
           FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), ADeleteInfo.TimeSpent) + QLatin1Char('.');
}

void TDialog::ShowDeleteMessage(const QString& AObjectName, const TDeleteInfo& ADeleteInfo)
{
    MessageDLGCenter(DeleteMessage(AObjectName, ADeleteInfo));
}

void TDialog::SetLastDialogToBack()
{
    QWidget* last = QApplication::activePopupWidget();
    if (!last)
        last = QApplication::activeModalWidget();
    if (!last || last == TApplication::MainForm() || !last->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const QRect geometry = last->geometry();
    last->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    last->setGeometry(geometry);
    last->show();
}
