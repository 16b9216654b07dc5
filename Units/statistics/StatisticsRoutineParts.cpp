#include "Units/statistics/StatisticsRoutineParts.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/FloatCL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"

#include <QStringList>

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

QString MISRoomNights(const QString& AAlias)
{
    const QString prefix = AAlias.isEmpty() ? QString() : AAlias + QLatin1Char('.');
    return QStringLiteral("ISNULL(%1ActualNumberOfRooms, 0) + ISNULL(%1BookedNumberOfRooms, 0)").arg(prefix);
}

QString MISGuests(const QString& AAlias)
{
    const QString prefix = AAlias.isEmpty() ? QString() : AAlias + QLatin1Char('.');
    return QStringLiteral("ISNULL(%1ActualAdult, 0) + ISNULL(%1BookedAdult, 0) + ISNULL(%1ActualChildren1, 0) + ISNULL(%1BookedChildren1, 0) "
                          "+ ISNULL(%1ActualChildren2, 0) + ISNULL(%1BookedChildren2, 0)")
        .arg(prefix);
}

QString MISOwnRevenue(bool AInclVat, const QString& AAlias)
{
    const QString prefix = AAlias.isEmpty() ? QString() : AAlias + QLatin1Char('.');
    const QString vat = AInclVat ? QString() : QStringLiteral("ExVat");
    return QStringLiteral("CASE WHEN ISNULL(%1IsPackage, 0) = 1 THEN ISNULL(%1ActualOnlyPackage%2, 0) + ISNULL(%1BookedOnlyPackage%2, 0) "
                          "ELSE %3 END")
        .arg(prefix, vat, MISAmount(false, AInclVat, AAlias));
}

QString MISCurrentRows(bool AIncludeProvision, const QString& AAlias)
{
    const QString prefix = AAlias.isEmpty() ? QString() : AAlias + QLatin1Char('.');
    QString sql = QStringLiteral(" AND ISNULL(%1CorrectionDeleted, 0) = 0 AND ISNULL(%1CorrectionMoved, 0) = 0").arg(prefix);
    if (!AIncludeProvision)
        sql += QStringLiteral(" AND ISNULL(%1WareType, 0) NOT IN ").arg(prefix) + ProvisionWareTypes;
    return sql;
}

QString BoundIn(const QString& AColumn, const TIntegerList& AList, const QString& APrefix, TDbParams& AParams)
{
    if (AList.IsEmpty())
        return QStringLiteral("1 = 0");
    QStringList names;
    for (const int64_t item : AList.Items()) {
        const QString name = APrefix + QString::number(names.size());
        AParams.Set(name, TDbValue(static_cast<long long>(item)));
        names << QLatin1Char(':') + name;
    }
    return AColumn + QStringLiteral(" IN (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
}

Currency AverageOf(Currency AAmount, int ACount) { return ACount > 0 ? TFloat::Round(AAmount / Currency(ACount), 2) : Currency(0); }

TDbProcParamDef TextIn(const char* AName) { return DbIn(QString::fromLatin1(AName), TDbDataType::dtString, TDbValue::Null()); }
TDbProcParamDef DayIn(const char* AName) { return DbIn(QString::fromLatin1(AName), TDbDataType::dtDateTime); }
TDbProcParamDef FlagIn(const char* AName) { return DbIn(QString::fromLatin1(AName), TDbDataType::dtBoolean, TDbValue(false)); }

}   // namespace StatisticsRoutineParts
