#include "Units/statistics/StatisticsServiceSettings.h"

#include "Platform/soap/SoapErrors.h"
#include "Units/data/DbUser.h"

#include <QRegularExpression>

namespace statisticsservices {

namespace {

const QString Section = QStringLiteral("Statistics");

}   // namespace

QString TStatisticsSetting::Description() const
{
    return QStringLiteral("%1 or %2 in [%3] of VelkadoDb.ini").arg(QLatin1String(EnvName), QLatin1String(Key), Section);
}

QString TStatisticsSetting::Value() const
{
    return TDbCredentials::Setting(EnvName, Section, QLatin1String(Key)).trimmed();
}

QString TStatisticsSetting::Required(const QString& AWhat) const
{
    const QString value = Value();
    if (value.isEmpty())
        throw ESoapError(QStringLiteral("%1 is not known: the installation sets it as %2.").arg(AWhat, Description()));
    return value;
}

TStatisticsSetting ContractSetting(TContractValue AValue)
{
    switch (AValue) {
    case TContractValue::cvAltinnServiceBase:
        return {"VELKADO_ALTINN_SERVICE_NAMESPACE", "AltinnServiceNamespace"};
    case TContractValue::cvAltinnSchemaBase:
        return {"VELKADO_ALTINN_SCHEMA_NAMESPACE", "AltinnSchemaNamespace"};
    case TContractValue::cvReportingServiceBase:
        return {"VELKADO_REPORTING_SERVICE_NAMESPACE", "ReportingServiceNamespace"};
    case TContractValue::cvAssociationBase:
        return {"VELKADO_HOSTEL_SERVICE_NAMESPACE", "HostelServiceNamespace"};
    case TContractValue::cvDataContractBase:
        return {"VELKADO_HOSTEL_DATA_CONTRACT_NAMESPACE", "HostelDataContractNamespace"};
    case TContractValue::cvSerializationBase:
        return {"VELKADO_HOSTEL_SERIALIZATION_NAMESPACE", "HostelSerializationNamespace"};
    case TContractValue::cvHostelObjectModelName:
        break;
    }
    return {"VELKADO_HOSTEL_OBJECT_MODEL", "HostelObjectModel"};
}

TStatisticsSetting ReportingServiceAddressSetting(bool ATestEndpoint)
{
    return ATestEndpoint ? TStatisticsSetting{"VELKADO_REPORTING_SERVICE_TEST_ADDRESS", "ReportingServiceTestAddress"}
                         : TStatisticsSetting{"VELKADO_REPORTING_SERVICE_ADDRESS", "ReportingServiceAddress"};
}

TStatisticsSetting HostelServiceAddressSetting(bool ATestEndpoint)
{
    return ATestEndpoint ? TStatisticsSetting{"VELKADO_HOSTEL_SERVICE_TEST_ADDRESS", "HostelServiceTestAddress"}
                         : TStatisticsSetting{"VELKADO_HOSTEL_SERVICE_ADDRESS", "HostelServiceAddress"};
}

TStatisticsSetting HostelSystemIdSetting()
{
    return {"VELKADO_HOSTEL_SYSTEM_ID", "HostelSystemId"};
}

QString HostelSystemId()
{
    const TStatisticsSetting setting = HostelSystemIdSetting();
    const QString value = setting.Required(QStringLiteral("The system identifier at the hostel association"));
    static const QRegularExpression guid(QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!guid.match(value).hasMatch())
        throw ESoapError(QStringLiteral("The system identifier at the hostel association (%1) is no GUID of the form "
                                        "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.")
                             .arg(setting.Description()));
    return value;
}

}   // namespace statisticsservices
