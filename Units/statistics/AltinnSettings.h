#pragma once
// The installation's values for the Norwegian government reporting portal (Altinn): the
// roots of the portal's service and schema namespaces and the production and test address
// of each of its three services. None is part of the program: each is read through
// TDbCredentials::Setting, from its environment variable or else its key in [Statistics] of
// VelkadoDb.ini. The namespaces of the portal's messages are these roots and fixed paths; the
// two roots are two of the statistics services' contract values (StatisticsServiceSettings.h).
#include "Platform/soap/Remotable.h"
#include "Units/statistics/StatisticsServiceSettings.h"

#include <QString>

namespace altinn {

enum class TAltinnService { asAuthentication, asSubmission, asReceipt };

using TAltinnSetting = statisticsservices::TStatisticsSetting;

TAltinnSetting ServiceNamespaceSetting();
TAltinnSetting SchemaNamespaceSetting();
TAltinnSetting AddressSetting(TAltinnService AService, bool ATestEnvironment);

// The keys of the two roots in the messages' namespaces.
extern const QString ServiceRoot;
extern const QString SchemaRoot;
// Both roots as the installation gives them (empty ones left empty).
soap::TSoapRoots NamespaceRoots();

// The namespaces of the portal.
extern const soap::TSoapUri AuthenticationServiceNs;   // the services' own
extern const soap::TSoapUri IntermediaryInboundServiceNs;
extern const soap::TSoapUri ReceiptServiceNs;
extern const soap::TSoapUri CommonContractNs;          // the operation Test of every service
extern const soap::TSoapUri FaultNs;
extern const soap::TSoapUri AuthenticationTypesNs;     // the data types
extern const soap::TSoapUri ReceiptTypes2009Ns;
extern const soap::TSoapUri ReceiptTypes2015Ns;
extern const soap::TSoapUri ShipmentTypesNs;
extern const soap::TSoapUri FormUpdateTypesNs;

}   // namespace altinn
