#include "Units/dataclasses/RecurringPatternFX.h"

void TRecurringPatternFX::SelectRecurringPatternProductWare(TDateTime AStartDateTime, TDateTime AEndDateTime, int AProductNumber,
                                                            int ACountryNumber, int ARoomTypeNumber)
{
    SetPrepared(false);
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    SelectSQL().Add(this, QStringLiteral("RecurringPatternProductWare"),
                    QStringLiteral("EXEC RecurringPatternProductWare :AStartDateTime, :AEndDateTime, :AProductNumber, :ACountryNumber, "
                                   ":ARoomTypeNumber"));
    CreateSQL();
    PrepareStatement();
    ParamByName(QStringLiteral("AStartDateTime")).SetAsDateTime(AStartDateTime);
    ParamByName(QStringLiteral("AEndDateTime")).SetAsDateTime(AEndDateTime);
    ParamByName(QStringLiteral("AProductNumber")).SetAsInteger(AProductNumber);
    ParamByName(QStringLiteral("ACountryNumber")).SetAsInteger(ACountryNumber);
    ParamByName(QStringLiteral("ARoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
}
