#include "Platform/widgets/MessageDialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <array>

namespace {

const char* const ModalResultProperty = "modalResult";

struct TButtonDef {
    QMessageBox::StandardButton Standard;   // NoButton: a push button of its own
    const char* Caption;
    TModalResult Result;
};

// By TMsgDlgBtn ordinal.
const std::array<TButtonDef, 12> ButtonDefs = {{
    {QMessageBox::Yes, "&Yes", mrYes},
    {QMessageBox::No, "&No", mrNo},
    {QMessageBox::Ok, "OK", mrOk},
    {QMessageBox::Cancel, "Cancel", mrCancel},
    {QMessageBox::Abort, "&Abort", mrAbort},
    {QMessageBox::Retry, "&Retry", mrRetry},
    {QMessageBox::Ignore, "&Ignore", mrIgnore},
    {QMessageBox::NoButton, "&All", mrAll},
    {QMessageBox::NoToAll, "N&o to All", mrNoToAll},
    {QMessageBox::YesToAll, "Yes to &All", mrYesToAll},
    {QMessageBox::Help, "&Help", mrHelp},
    {QMessageBox::Close, "&Close", mrClose},
}};

QMessageBox::Icon IconOf(TMsgDlgType AType)
{
    switch (AType) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

}   // namespace

QString MsgDlgTypeCaption(TMsgDlgType AType)
{
    switch (AType) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warning");
    case TMsgDlgType::mtError:
        return QStringLiteral("Error");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirmation");
    default:
        return QString();
    }
}

TModalResult MsgDlgBtnResult(TMsgDlgBtn AButton)
{
    return ButtonDefs.at(std::size_t(Ord(AButton))).Result;
}

std::unique_ptr<QMessageBox> CreateMessageDialog(const QString& AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                                                 QWidget* AParent, int ADefaultButton)
{
    auto dialog = std::make_unique<QMessageBox>(AParent);
    dialog->setIcon(IconOf(AType));
    dialog->setWindowTitle(MsgDlgTypeCaption(AType));
    dialog->setText(AMsg);
    QAbstractButton* fallbackDefault = nullptr;
    for (std::size_t i = 0; i < ButtonDefs.size(); ++i) {
        const auto button = static_cast<TMsgDlgBtn>(i);
        if (!AButtons.Contains(button))
            continue;
        const TButtonDef& def = ButtonDefs.at(i);
        QAbstractButton* created = def.Standard == QMessageBox::NoButton
                                       ? AddDialogButton(*dialog, QString::fromLatin1(def.Caption), def.Result)
                                       : dialog->addButton(def.Standard);
        created->setProperty(ModalResultProperty, def.Result);
        if (int(i) == ADefaultButton)
            dialog->setDefaultButton(qobject_cast<QPushButton*>(created));
        const bool candidate = button == TMsgDlgBtn::mbOK || button == TMsgDlgBtn::mbYes ||
                               button == TMsgDlgBtn::mbRetry || button == TMsgDlgBtn::mbAll;
        if (!fallbackDefault && candidate)
            fallbackDefault = created;
    }
    if (!dialog->defaultButton() && fallbackDefault)
        dialog->setDefaultButton(qobject_cast<QPushButton*>(fallbackDefault));
    return dialog;
}

QAbstractButton* AddDialogButton(QMessageBox& ADialog, const QString& ACaption, TModalResult AResult)
{
    QPushButton* button = ADialog.addButton(ACaption, QMessageBox::ActionRole);
    button->setProperty(ModalResultProperty, AResult);
    return button;
}

TModalResult ButtonModalResult(const QAbstractButton* AButton)
{
    return AButton ? AButton->property(ModalResultProperty).toInt() : mrNone;
}

TModalResult DialogModalResult(const QMessageBox& ADialog)
{
    const QAbstractButton* clicked = ADialog.clickedButton();
    return clicked ? ButtonModalResult(clicked) : mrCancel;
}

TModalResult ShowModal(QMessageBox& ADialog)
{
    ADialog.exec();
    return DialogModalResult(ADialog);
}
