#include "Units/statistics/StatisticsRoutineParts.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"

namespace StatisticsRoutineParts {

const QString ProvisionWareTypes = QStringLiteral("(10,11,12,13,14,15,16,17,18)");

bool Flag(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return !v.IsNull() && v.AsBoolean();
}

int IntegerOf(const TDbValue& AValue) { return AValue.IsNull() ? 0 : int(AValue.AsInteger()); }
Currency MoneyOf(const TDbValue& AValue) { return AValue.IsNull() ? Currency(0) : AValue.AsCurrency(); }
QString TextOf(const TDbValue& AValue) { return AValue.IsNull() ? QString() : AValue.AsString(); }

QDate DayParam(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    QDate day;
    if (!v.IsNull())
        day = v.DataType() == TDbDataType::dtString ? TString::DayOf8(v.AsString().trimmed()) : QDateFromDateTime(v.AsDateTime());
    if (!day.isValid())
        throw EDatabaseError(dbeGeneral, QStringLiteral("%1 is not a day").arg(AName));
    return day;
}

QString NumbersOf(const TDbCallContext& ACall, const QString& AName)
{
    return TIntegerList::Parse(TextOf(ACall.Param(AName))).CSV();
}

QString MISAmount(bool AInclPackage, bool AInclVat, const QString& AAlias)
{
    const QString prefix = AAlias.isEmpty() ? QString() : AAlias + QLatin1Char('.');
    const QString column = (AInclPackage ? QStringLiteral("PriceInclPackage") : QStringLiteral("PriceExPackage")) +
                           (AInclVat ? QString() : QStringLiteral("ExVat"));
    return QStringLiteral("ISNULL(%1Actual%2, 0) + ISNULL(%1Booked%2, 0)").arg(prefix, column);
}

TDbProcParamDef TextIn(const char* AName) { return DbIn(QString::fromLatin1(AName), TDbDataType::dtString, TDbValue::Null()); }
TDbProcParamDef DayIn(const char* AName) { return DbIn(QString::fromLatin1(AName), TDbDataType::dtDateTime); }
TDbProcParamDef FlagIn(const char* AName) { return DbIn(QString::fromLatin1(AName), TDbDataType::dtBoolean, TDbValue(false)); }

}   // namespace StatisticsRoutineParts
