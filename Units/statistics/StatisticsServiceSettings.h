#pragma once
// The installation's values for the SOAP services the statistics deliveries call: the six
// namespace bases of the outside parties' published contracts (the reporting portal's service
// and schema roots, the statistics office's reporting service, and the hostel association's
// vendor, data-contract and serialization bases), the association's object-model name, the
// statistics office's two reporting-service endpoints, and the association's two endpoints
// and the system identifier it knows this system by. None is part of the program: each
// is read through TDbCredentials::Setting, from its environment variable or else its key in
// [Statistics] of VelkadoDb.ini, and a call that needs one that is not set raises an error
// that names it before anything is sent.
#include <QString>

namespace statisticsservices {

// One value of the installation: where it is read from.
struct TStatisticsSetting {
    const char* EnvName;
    const char* Key;
    // "VELKADO_… or … in [Statistics] of VelkadoDb.ini", for an error that asks for it.
    QString Description() const;
    QString Value() const;
    // The value; raises ESoapError naming the setting and AWhat when it is empty.
    QString Required(const QString& AWhat) const;
};

// The seven open values of the services' contracts.
enum class TContractValue {
    cvAltinnServiceBase,
    cvAltinnSchemaBase,
    cvReportingServiceBase,
    cvAssociationBase,
    cvDataContractBase,
    cvSerializationBase,
    cvHostelObjectModelName,
};
inline constexpr TContractValue ContractValues[] = {
    TContractValue::cvAltinnServiceBase,  TContractValue::cvAltinnSchemaBase,  TContractValue::cvReportingServiceBase,
    TContractValue::cvAssociationBase,    TContractValue::cvDataContractBase,  TContractValue::cvSerializationBase,
    TContractValue::cvHostelObjectModelName,
};
TStatisticsSetting ContractSetting(TContractValue AValue);

// The statistics office's reporting service, production or test ("https://<host>
// /ReportingService/ReportingService.svc").
TStatisticsSetting ReportingServiceAddressSetting(bool ATestEndpoint);

// --- the hostel association's integration service
// Its production or test endpoint ("https://<host>/IntegrationService.svc").
TStatisticsSetting HostelServiceAddressSetting(bool ATestEndpoint);
// The identity of this system at the association, sent as a report's SystemId.
TStatisticsSetting HostelSystemIdSetting();
// The system identifier; raises ESoapError naming the setting when it is not set or is no
// GUID of 36 characters in the 8-4-4-4-12 form.
QString HostelSystemId();

}   // namespace statisticsservices
