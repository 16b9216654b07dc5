#pragma once
// What the management procedures read alike, as the embedded engine runs them: their flags,
// days and whole-number lists, Null as 0 in cells, the MIS amount of a row under the VAT and
// package choices, and the provision ware types a report leaves out unless asked; and what
// the data-export procedures count alike over MISTableView: room nights, guests, a row's own
// revenue, the rows of the current figures, and a list of hotels bound as parameters.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Units/foundation/IntegerCL.h"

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

// Room nights of MISTableView rows: actual plus booked rooms (Null as 0).
QString MISRoomNights(const QString& AAlias = QString());
// Guests of MISTableView rows: actual plus booked adults and children of both age groups.
QString MISGuests(const QString& AAlias = QString());
// A row's own revenue, so that a package is counted once, where it is earned: a package row's
// package share, any other row's price without the package; actual plus booked, with or
// without VAT.
QString MISOwnRevenue(bool AInclVat, const QString& AAlias = QString());
// The conditions (each starting " AND ") of the rows of the current figures: corrections
// (deleted and moved bookings' offsetting rows) left out, and provision rows unless
// AIncludeProvision.
QString MISCurrentRows(bool AIncludeProvision, const QString& AAlias = QString());
// AColumn " IN (" the list's numbers as parameters APrefix0, APrefix1, ... ")", which are set
// in AParams; "1 = 0" for an empty list, which matches nothing.
QString BoundIn(const QString& AColumn, const TIntegerList& AList, const QString& APrefix, TDbParams& AParams);
// The average of an amount over a count, to the cent (halves away from zero); 0 for none.
Currency AverageOf(Currency AAmount, int ACount);

// Parameter definitions: a text (Null by default), a day, a flag (false by default).
TDbProcParamDef TextIn(const char* AName);
TDbProcParamDef DayIn(const char* AName);
TDbProcParamDef FlagIn(const char* AName);

}   // namespace StatisticsRoutineParts
