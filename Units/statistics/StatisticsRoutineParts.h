#pragma once
// What the management procedures read alike, as the embedded engine runs them: their flags,
// days and whole-number lists, Null as 0 in cells, the MIS amount of a row under the VAT and
// package choices, and the provision ware types a report leaves out unless asked.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"

#include <QDate>
#include <QString>

namespace StatisticsRoutineParts {

// The provision ware types wtProvisionOnBillDK to wtProvisionOnRestaurentOther, as an IN list.
extern const QString ProvisionWareTypes;

// A Boolean parameter; Null reads false.
bool Flag(const TDbCallContext& ACall, const QString& AName);
int IntegerOf(const TDbValue& AValue);
Currency MoneyOf(const TDbValue& AValue);
QString TextOf(const TDbValue& AValue);
// A day parameter given as a date-time or a "yyyymmdd" text; anything else raises.
QDate DayParam(const TDbCallContext& ACall, const QString& AName);
// A comma list of whole numbers, written back as such; empty for none. Anything else raises.
QString NumbersOf(const TDbCallContext& ACall, const QString& AName);
// The sum of MISTableView's actual and booked amount of a row, with or without the package
// share and VAT.
QString MISAmount(bool AInclPackage, bool AInclVat, const QString& AAlias = QString());

// Parameter definitions: a text (Null by default), a day, a flag (false by default).
TDbProcParamDef TextIn(const char* AName);
TDbProcParamDef DayIn(const char* AName);
TDbProcParamDef FlagIn(const char* AName);

}   // namespace StatisticsRoutineParts
