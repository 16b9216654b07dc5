#include "Units/shell/Report_Main.h"

#include <QAction>

TReport_Main::TReport_Main(QWidget* AParent) : TFormMain(AParent)
{
    setObjectName(QStringLiteral("Report_Main"));
    connect(ActionExit(), &QAction::triggered, this, &QWidget::close);
    ArrangeStartPage();
    BuildServiceAndHelpMenus(MainMenu());
}

void TReport_Main::showEvent(QShowEvent* AEvent)
{
    TFormMain::showEvent(AEvent);
    // The start-up ends with the first showing: from now on other modules may be started.
    if (!FStarted) {
        FStarted = true;
        SetAppDone(true);
    }
}
