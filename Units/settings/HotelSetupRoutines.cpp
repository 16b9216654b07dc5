#include "Units/settings/HotelSetupRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/settings/HotelSetupKL.h"

#include <QStringList>
#include <iterator>

namespace {

// The ids of the running services in the HotelSetup row of SearchKey, as a comma-separated
// list: a service that starts adds its id, one that stops takes it out. A stop without a
// row writes nothing.
void RegisterServiceRunning(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue key = ACall.Param(QStringLiteral("SearchKey"));
    const QString serviceId = ACall.Param(QStringLiteral("ServiceId")).AsString().trimmed();
    const bool running = !ACall.Param(QStringLiteral("Value")).IsNull() && ACall.Param(QStringLiteral("Value")).AsBoolean();
    if (key.IsNull() || serviceId.isEmpty())
        return;
    const TDbResultSet rs = session.Query(
        QStringLiteral("SELECT KeyValue FROM HotelSetup WITH (UPDLOCK) WHERE SearchKey = :SearchKey"), {{QStringLiteral("SearchKey"), key}});
    QStringList ids;
    if (rs.RowCount() > 0)
        for (const QString& id : rs.Value(0, 0).AsString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << id.trimmed();
    ids.removeAll(serviceId);
    if (running)
        ids << serviceId;
    const TDbParams params{{QStringLiteral("SearchKey"), key}, {QStringLiteral("KeyValue"), ids.join(QLatin1Char(','))}};
    if (rs.RowCount() > 0)
        session.Execute(QStringLiteral("UPDATE HotelSetup SET KeyValue = :KeyValue WHERE SearchKey = :SearchKey"), params);
    else if (running)
        session.Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:SearchKey, :KeyValue)"), params);
}

}   // namespace

namespace HotelSetupRoutines {

TDbValue GetHotelSetupKeyValue(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const TDbValue& key = AArgs.at(0);
    if (key.IsNull())
        return TDbValue::Null();
    const int customer = AArgs.at(1).IsNull() ? 0 : AArgs.at(1).AsInteger();
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT COALESCE("
                       "(SELECT TOP 1 v.KeyValue FROM HotelSetupValue v WITH (NOLOCK)"
                       " INNER JOIN HotelSetupValueXTab x WITH (NOLOCK) ON x.FK_ValueNumber = v.PK_ValueNumber"
                       " INNER JOIN HotelSetup h WITH (NOLOCK) ON h.HotelSetUpNumber = x.HotelSetupNumber"
                       " WHERE h.SearchKey = :SearchKey AND x.CustomerNumber = :CustomerNumber AND :CustomerNumber > 0),"
                       " (SELECT TOP 1 KeyValue FROM HotelSetup WITH (NOLOCK) WHERE SearchKey = :SearchKey),"
                       " (SELECT TOP 1 DefaultValue FROM HotelSetup_DefaultValues WITH (NOLOCK) WHERE SearchKey = :SearchKey))"),
        {{QStringLiteral("SearchKey"), key}, {QStringLiteral("CustomerNumber"), TDbValue(customer)}});
    return rs.RowCount() > 0 ? rs.Value(0, 0) : TDbValue::Null();
}

TDbValue GetVatPercent(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    static const TSetting rates[] = {TSetting::hsVatValue0, TSetting::hsVATValue1, TSetting::hsVATValue2,
                                     TSetting::hsVATValue3, TSetting::hsVATValue4, TSetting::hsVATValue5};
    const int number = AArgs.at(0).IsNull() ? -1 : AArgs.at(0).AsInteger();
    if (number < 0 || number >= int(std::size(rates)))
        return TDbValue(Currency());
    // Stored with either decimal separator, whatever the workstation's locale.
    QString text = SettingValue(ASession, rates[number]);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double rate = text.toDouble(&ok);
    return TDbValue(ok ? Currency(rate) : Currency());
}

QString SettingValue(TDbSession& ASession, TSetting ASetting, int ACustomerNumber)
{
    const TSettingConst& c = SettingCatalogue[static_cast<int>(ASetting)];
    QString key = QString::fromUtf16(c.SearchKey);
    if (key.isEmpty())
        key = QString::fromLatin1(c.Name).mid(2);
    const TDbValue value = GetHotelSetupKeyValue(ASession, {TDbValue(key), TDbValue(ACustomerNumber)});
    return value.IsNull() ? QString::fromUtf16(c.Default) : value.AsString().trimmed();
}

bool TextToBool(const QString& AText, bool& AValue)
{
    int number = 0;
    if (TryStrToInt(AText.trimmed(), number)) {
        AValue = number != 0;
        return true;
    }
    if (AText.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        AValue = true;
        return true;
    }
    if (AText.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        AValue = false;
        return true;
    }
    return false;
}

bool SettingBool(TDbSession& ASession, TSetting ASetting, int ACustomerNumber)
{
    bool value = false;
    if (TextToBool(SettingValue(ASession, ASetting, ACustomerNumber), value))
        return value;
    return TextToBool(QString::fromUtf16(SettingCatalogue[static_cast<int>(ASetting)].Default), value) && value;
}

int DeleteOlderThanSettingDays(TDbSession& ASession, const QString& ATable, TSetting ADaysSetting)
{
    const int days = StrToIntDef(SettingValue(ASession, ADaysSetting), 0);
    if (days <= 0)
        return 0;
    const TDateTime cutOff(Now().Value() - days);
    return ASession.Execute(QStringLiteral("DELETE FROM %1 WHERE DateStamp < :CutOff").arg(ATable),
                            {{QStringLiteral("CutOff"), TDbValue(cutOff)}});
}

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("GetHotelSetupKeyValue"), 2, {}, false, &GetHotelSetupKeyValue});
    DbRegisterScalarFunction({QStringLiteral("GetVatPercent"), 1, {}, false, &GetVatPercent});
    DbRegisterProcedure({QStringLiteral("RegisterServiceRunning"),
                         {DbIn(QStringLiteral("Value"), TDbDataType::dtBoolean),
                          DbIn(QStringLiteral("ServiceId"), TDbDataType::dtString),
                          DbIn(QStringLiteral("SearchKey"), TDbDataType::dtString)},
                         &RegisterServiceRunning});
}

}   // namespace HotelSetupRoutines
