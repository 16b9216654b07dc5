#include "Units/statistics/AltinnSettings.h"

namespace altinn {

using statisticsservices::ContractSetting;
using statisticsservices::TContractValue;

TAltinnSetting ServiceNamespaceSetting()
{
    return ContractSetting(TContractValue::cvAltinnServiceBase);
}

TAltinnSetting SchemaNamespaceSetting()
{
    return ContractSetting(TContractValue::cvAltinnSchemaBase);
}

TAltinnSetting AddressSetting(TAltinnService AService, bool ATestEnvironment)
{
    switch (AService) {
    case TAltinnService::asAuthentication:
        return ATestEnvironment ? TAltinnSetting{"VELKADO_ALTINN_AUTHENTICATION_TEST_ADDRESS", "AltinnAuthenticationTestAddress"}
                                : TAltinnSetting{"VELKADO_ALTINN_AUTHENTICATION_ADDRESS", "AltinnAuthenticationAddress"};
    case TAltinnService::asSubmission:
        return ATestEnvironment ? TAltinnSetting{"VELKADO_ALTINN_SUBMISSION_TEST_ADDRESS", "AltinnSubmissionTestAddress"}
                                : TAltinnSetting{"VELKADO_ALTINN_SUBMISSION_ADDRESS", "AltinnSubmissionAddress"};
    case TAltinnService::asReceipt:
        break;
    }
    return ATestEnvironment ? TAltinnSetting{"VELKADO_ALTINN_RECEIPT_TEST_ADDRESS", "AltinnReceiptTestAddress"}
                            : TAltinnSetting{"VELKADO_ALTINN_RECEIPT_ADDRESS", "AltinnReceiptAddress"};
}

const QString ServiceRoot = QStringLiteral("AltinnService");
const QString SchemaRoot = QStringLiteral("AltinnSchema");

soap::TSoapRoots NamespaceRoots()
{
    soap::TSoapRoots roots;
    roots.Set(ServiceRoot, ServiceNamespaceSetting().Value());
    roots.Set(SchemaRoot, SchemaNamespaceSetting().Value());
    return roots;
}

const soap::TSoapUri AuthenticationServiceNs{ServiceRoot, QStringLiteral("/services/Authentication/SystemAuthentication/2009/10")};
const soap::TSoapUri IntermediaryInboundServiceNs{ServiceRoot, QStringLiteral("/services/Intermediary/Shipment/IntermediaryInbound/2009/10")};
const soap::TSoapUri ReceiptServiceNs{ServiceRoot, QStringLiteral("/services/Intermediary/Receipt/2009/10")};
const soap::TSoapUri CommonContractNs{ServiceRoot, QStringLiteral("/services/2009/10")};
const soap::TSoapUri FaultNs{ServiceRoot, QStringLiteral("/services/common/fault/2009/10")};
const soap::TSoapUri AuthenticationTypesNs{SchemaRoot, QStringLiteral("/services/Authentication/2009/10")};
const soap::TSoapUri ReceiptTypes2009Ns{SchemaRoot, QStringLiteral("/services/Intermediary/Receipt/2009/10")};
const soap::TSoapUri ReceiptTypes2015Ns{SchemaRoot, QStringLiteral("/services/Intermediary/Receipt/2015/06")};
const soap::TSoapUri ShipmentTypesNs{SchemaRoot, QStringLiteral("/services/Intermediary/Shipment/2009/10")};
const soap::TSoapUri FormUpdateTypesNs{SchemaRoot, QStringLiteral("/services/Intermediary/Shipment/IntermediaryInbound/2018/06")};

}   // namespace altinn
