#include "Units/shell/Report_Main.h"

#include <QAction>

TReport_Main::TReport_Main(QWidget* AParent) : TFormMain(AParent)
{
    setObjectName(QStringLiteral("Report_Main"));
    connect(ActionExit(), &QAction::triggered, this, &QWidget::close);
    ArrangeStartPage();
    BuildServiceAndHelpMenus(MainMenu());
}
