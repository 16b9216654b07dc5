#pragma once
// What several report windows of this folder share: painting held for the time of a
// preparation, and the three-state owner-reservation toggle (unchecked: no owner
// reservations, checked: only those, partly checked: included) with its captions and the
// integer its settings store (0 unchecked, 1 checked, 2 partly checked).
#include "Units/foundation/ReportTL.h"

class QCheckBox;
class QWidget;

namespace ReportFormParts {

// Holds a widget's painting until the object ends, whichever way the preparation is left.
class TUpdatesHeld {
public:
    explicit TUpdatesHeld(QWidget* AWidget);
    ~TUpdatesHeld();
    TUpdatesHeld(const TUpdatesHeld&) = delete;
    TUpdatesHeld& operator=(const TUpdatesHeld&) = delete;

private:
    QWidget* FWidget;
    bool FWas;
};

// The stored value when the setting is missing: included.
constexpr int OwnerStateIncludedValue = 2;

TReportOwnerReservation OwnerState(const QCheckBox& AToggle);
// Sets the state and the caption that names it.
void SetOwnerState(QCheckBox& AToggle, TReportOwnerReservation AState);
void UpdateOwnerCaption(QCheckBox& AToggle);
int OwnerStateValue(const QCheckBox& AToggle);
void SetOwnerStateValue(QCheckBox& AToggle, int AValue);

}   // namespace ReportFormParts
