#pragma once
// TDialog: every message the program shows goes through here. MessageDLGCenter shows the
// platform's standard message dialog centred over the form that asked (or the main form),
// with the icon of its type from the common GUI module's dialog pictures, and returns the
// modal result. Beside it: a dialog with buttons captioned by the caller, the message
// after a deletion, and taking a pop-up out of the stay-on-top band.
#include "Platform/widgets/MessageDialog.h"
#include "Units/foundation/BaseCL.h"

#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;
struct TDeleteInfo;

class TDialog : public TBaseCL {
public:
    // The dialog takes the caption of the centre form (empty without one).
    static int MessageDLGCenter(QWidget* CenterOver, const QString& Msg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                                int HelpCtx);
    // The button whose modal result is DefButton is the default and focused one (none when
    // no button has it); the cursor is the arrow while the dialog shows. The type's caption.
    static int MessageDLGCenter(QWidget* CenterOver, const QString& Msg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                                int DefButton, int HelpCtx);
    // ADefaultBtn is the default button. The type's caption.
    static TModalResult MessageDLGCenter(QWidget* CenterOver, const QString& Msg, TMsgDlgType AType,
                                         TMsgDlgButtons AButtons, int HelpCtx, TMsgDlgBtn ADefaultBtn);
    // Information with an OK button, over the main form.
    static int MessageDLGCenter(const QString& Msg);

    // One button per caption; the index of the pressed one (ACancelIdx for Escape). Neither
    // centred nor given another icon or caption.
    static int FeedBackMessageDialog(const QString& AMsg, TMsgDlgType ADlgType, const QStringList& AButtonCaptions,
                                     int ADefaultIdx, int ACancelIdx);
    // "3 reservations was deleted with a total of 17 rows affected. Time spent 00:00:01.250."
    static QString DeleteMessage(const QString& AObjectName, const TDeleteInfo& ADeleteInfo);
    static void ShowDeleteMessage(const QString& AObjectName, const TDeleteInfo& ADeleteInfo);
    // Takes the application's active pop-up or modal window out of the stay-on-top band.
    static void SetLastDialogToBack();

    // The icon of the dialog type from the common GUI module's dialog pictures; the
    // dialog's own icon stays when the module does not exist.
    static void ApplyDialogIcon(QMessageBox& ADialog, TMsgDlgType AType);
};
