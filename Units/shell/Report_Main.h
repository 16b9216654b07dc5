#pragma once
// TReport_Main: the reports module's main window, the one subclass of TFormMain in this
// program. The report groups, the period calendar, the output panel and the report actions
// are added to it here.
#include "Units/shell/FormMainUnit.h"

class TReport_Main : public TFormMain {
    Q_OBJECT
public:
    explicit TReport_Main(QWidget* AParent = nullptr);
};
