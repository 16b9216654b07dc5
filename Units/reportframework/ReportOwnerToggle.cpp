#include "Units/reportframework/ReportOwnerToggle.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace ReportOwnerToggle {

void Setup(QCheckBox& AToggle)
{
    AToggle.setTristate(true);
    QObject::connect(&AToggle, &QCheckBox::stateChanged, &AToggle, [&AToggle] { UpdateOwnerCaption(AToggle); });
    SetOwnerState(AToggle, TReportOwnerReservation::rorIncluded);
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

void SetCheckState(QCheckBox& AToggle, TReportOwnerReservation AState)
{
    AToggle.setCheckState(AState == TReportOwnerReservation::rorExcluded ? Qt::Unchecked
                          : AState == TReportOwnerReservation::rorOnly   ? Qt::Checked
                                                                           : Qt::PartiallyChecked);
}

void SetOwnerState(QCheckBox& AToggle, TReportOwnerReservation AState)
{
    SetCheckState(AToggle, AState);
    UpdateOwnerCaption(AToggle);
}

void UpdateOwnerCaption(QCheckBox& AToggle)
{
    const auto tr = [](const char* AText) { return QCoreApplication::translate("ReportOwnerToggle", AText); };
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
    return int(OwnerState(AToggle));
}

TReportOwnerReservation StateFromValue(int AValue)
{
    return AValue == int(TReportOwnerReservation::rorExcluded) ? TReportOwnerReservation::rorExcluded
           : AValue == int(TReportOwnerReservation::rorOnly)   ? TReportOwnerReservation::rorOnly
                                                               : TReportOwnerReservation::rorIncluded;
}

void SetOwnerStateValue(QCheckBox& AToggle, int AValue)
{
    SetOwnerState(AToggle, StateFromValue(AValue));
}

}   // namespace ReportOwnerToggle
