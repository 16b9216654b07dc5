#pragma once
// The program's functions for report layout scripts: list and sum functions over a data
// pipeline, the due date that never falls on a weekend and the modulus-10 check digit. They
// are registered with the engine's function registry at start-up and removed at the end.
// The program's own layouts carry no scripts (their events bind by name), so none of them
// calls these functions; they are there for layouts that do.
#include "Platform/reporting/SystemFunctions.h"
#include "Platform/rtl/DateTime.h"

// Every function of this unit is listed under one category.
class TaSystemFunction : public TppSystemFunction {
public:
    QString Category() const override;
};

namespace RBRoutines {
// The registered names, in registration order.
QStringList FunctionNames();
void Register();
void Unregister();

// The due date: ADate plus ADays, moved past a Saturday or Sunday to the Monday.
TDateTime DueDate(TDateTime ADate, int ADays);
// S with its check digit appended; empty when S is not all digits.
QString Modulus10(const QString& S);
}   // namespace RBRoutines
