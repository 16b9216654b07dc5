#include "Units/reports/ReportFormParts.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace ReportFormParts {

TUpdatesHeld::TUpdatesHeld(QWidget* AWidget) : FWidget(AWidget), FWas(AWidget->updatesEnabled())
{
    FWidget->setUpdatesEnabled(false);
}

TUpdatesHeld::~TUpdatesHeld()
{
    FWidget->setUpdatesEnabled(FWas);
}

TReportOwnerReservation OwnerState(const QCheckBox& AToggle)
{
    switch (AToggle.checkState()) {
    case Qt::Unchecked:
        return TReportOwnerReservation::rorExcluded;
    case Qt::Checked:
        return TReportOwnerReservation::rorOnly;
    default:
        return TReportOwnerReservation::rorIncluded;
    }
}

void SetOwnerState(QCheckBox& AToggle, TReportOwnerReservation AState)
{
    AToggle.setCheckState(AState == TReportOwnerReservation::rorExcluded ? Qt::Unchecked
                          : AState == TReportOwnerReservation::rorOnly   ? Qt::Checked
                                                                           : Qt::PartiallyChecked);
    UpdateOwnerCaption(AToggle);
}

void UpdateOwnerCaption(QCheckBox& AToggle)
{
    const auto tr = [](const char* AText) { return QCoreApplication::translate("ReportFormParts", AText); };
    switch (OwnerState(AToggle)) {
    case TReportOwnerReservation::rorExcluded:
        AToggle.setText(tr("No owner reservations"));
        break;
    case TReportOwnerReservation::rorOnly:
        AToggle.setText(tr("Owner reservations only"));
        break;
    case TReportOwnerReservation::rorIncluded:
        AToggle.setText(tr("Owner reservations included"));
        break;
    }
}

int OwnerStateValue(const QCheckBox& AToggle)
{
    return AToggle.checkState() == Qt::PartiallyChecked ? OwnerStateIncludedValue : AToggle.isChecked() ? 1 : 0;
}

void SetOwnerStateValue(QCheckBox& AToggle, int AValue)
{
    AToggle.setCheckState(AValue == 0 ? Qt::Unchecked : AValue == 1 ? Qt::Checked : Qt::PartiallyChecked);
    UpdateOwnerCaption(AToggle);
}

}   // namespace ReportFormParts
