#pragma once
// The platform's standard message dialog: a message, the icon and caption of its type and
// a row of standard buttons, each giving its modal result when pressed.
#include "Platform/rtl/Set.h"

#include <QString>
#include <memory>

class QAbstractButton;
class QMessageBox;
class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = Set<TMsgDlgBtn>;

// The modal results of windows and their buttons.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

// The caption of a dialog type ("Warning", "Error", "Information", "Confirmation"; none
// for mtCustom).
QString MsgDlgTypeCaption(TMsgDlgType AType);
TModalResult MsgDlgBtnResult(TMsgDlgBtn AButton);

// The dialog, not shown; its buttons in the order of TMsgDlgBtn. ADefaultButton, when a
// member of AButtons, is the default button; otherwise the first of OK, Yes, Retry, All.
std::unique_ptr<QMessageBox> CreateMessageDialog(const QString& AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                                                 QWidget* AParent = nullptr, int ADefaultButton = -1);
// Adds a push button with a caption of its own and a modal result.
QAbstractButton* AddDialogButton(QMessageBox& ADialog, const QString& ACaption, TModalResult AResult);
// The modal result of a button of the dialog, and that of the button that closed it
// (mrCancel when it was closed without one).
TModalResult ButtonModalResult(const QAbstractButton* AButton);
TModalResult DialogModalResult(const QMessageBox& ADialog);
// Shows the dialog modally and returns its modal result.
TModalResult ShowModal(QMessageBox& ADialog);
