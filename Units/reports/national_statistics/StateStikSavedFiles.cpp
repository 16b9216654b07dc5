// The save dialog and the desktop opener of the files the statistics window writes, one pair
// for the window so that a test can answer the dialog and see what would be opened.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Units/foundation/SystemCL.h"
#include "Units/reports/ReportFormParts.h"

namespace {

// The shell's show command for a maximised window.
constexpr int ShowMaximized = 3;

TStatestik::TSaveDialog& SaveDialog()
{
    static TStatestik::TSaveDialog dialog;
    return dialog;
}

TStatestik::TFileOpener& FileOpener()
{
    static TStatestik::TFileOpener opener;
    return opener;
}

}   // namespace

void TStatestik::SetSaveDialog(TSaveDialog ADialog)
{
    SaveDialog() = std::move(ADialog);
}

void TStatestik::SetFileOpener(TFileOpener AOpener)
{
    FileOpener() = std::move(AOpener);
}

QString TStatestik::AskSaveFile(QWidget* AParent, const TSaveRequest& ARequest)
{
    return SaveDialog() ? SaveDialog()(AParent, ARequest) : ReportFormParts::AskForSaveFile(AParent, ARequest);
}

void TStatestik::OpenSavedFile(const QString& AFileName)
{
    // The name goes as it stands: the platform's shell takes it as one argument, blanks and all.
    if (FileOpener())
        FileOpener()(AFileName);
    else
        TSystemCL::QXExecuteFile(AFileName, QString(), QString(), ShowMaximized, 0, false);
}
