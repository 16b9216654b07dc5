#include "Units/reports/ReportFormParts.h"

#include <QWidget>

namespace ReportFormParts {

TUpdatesHeld::TUpdatesHeld(QWidget* AWidget) : FWidget(AWidget), FWas(AWidget->updatesEnabled())
{
    FWidget->setUpdatesEnabled(false);
}

TUpdatesHeld::~TUpdatesHeld()
{
    FWidget->setUpdatesEnabled(FWas);
}

}   // namespace ReportFormParts
