#pragma once
// The report windows' three-state owner-reservation toggle: unchecked leaves owner
// reservations out, checked keeps only those, partly checked includes them. Its caption
// names the state, and the settings store it as the state's integer (0, 1, 2).
#include "Units/foundation/ReportTL.h"

class QCheckBox;

namespace ReportOwnerToggle {

// The stored value when the setting is missing: included.
constexpr int OwnerStateIncludedValue = int(TReportOwnerReservation::rorIncluded);

// Makes AToggle three-state with its caption following the state, included.
void Setup(QCheckBox& AToggle);
TReportOwnerReservation OwnerState(const QCheckBox& AToggle);
// Sets the state and the caption that names it.
void SetOwnerState(QCheckBox& AToggle, TReportOwnerReservation AState);
void UpdateOwnerCaption(QCheckBox& AToggle);
int OwnerStateValue(const QCheckBox& AToggle);
// A stored value; one outside the three states reads as included.
void SetOwnerStateValue(QCheckBox& AToggle, int AValue);

// The same three states on a toggle with captions of its own (the course toggle).
TReportOwnerReservation StateFromValue(int AValue);
void SetCheckState(QCheckBox& AToggle, TReportOwnerReservation AState);

}   // namespace ReportOwnerToggle
