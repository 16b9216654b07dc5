#pragma once
// What the statistics deliveries' SOAP services (the statistics office's reporting service,
// the hostel association's integration service) have in common: the shape of what each unit
// registers with the SOAP runtime, and how their getters bind the interface to an address,
// one rule for both, so that the caller, its TLS rules, the test endpoint taken for an empty
// address and the description variant stay the same for every service.
#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapHttpCaller.h"
#include "Units/statistics/StatisticsServiceSettings.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

namespace statisticsservices {

// What a service's unit registers: the interface, its namespace, encoding and style, its
// operations in the service's order and its types, each entry of the service's own kind.
template <class TOperationRegistration, class TTypeRegistration>
struct TServiceRegistrationOf {
    QString Interface;
    soap::TSoapUri Namespace;
    QString Encoding;
    soap::TSoapStyle Style = soap::TSoapStyle::ssDocument;
    bool Literal = true;
    QList<TOperationRegistration> Operations;   // in the service's order
    QList<TTypeRegistration> Types;
};

// What a service's description names: what follows an address to give the description, the
// service and its port.
struct TServiceDescription {
    QStringView Suffix;
    QStringView ServiceName;
    QStringView PortName;
};

// The caller a proxy calls through, and what an empty address lacked: the description of the
// test endpoint's setting while the installation gives none (the calls then raise an
// ESoapError naming it), empty when the caller is bound.
struct TServiceBinding {
    std::shared_ptr<soap::TSoapHttpCaller> Caller;
    QString MissingAddress;
};

// ACaller, or a caller of the binding's own when it is null, with the installation's TLS
// rules, bound to AAddr; an empty AAddr takes the test endpoint ATestAddress (with
// AUseDescription its description: the endpoint followed by the suffix). AUseDescription:
// the address is the service's description, whose port of the named service gives the
// calls' address.
TServiceBinding BindServiceCaller(bool AUseDescription, const QString& AAddr, std::shared_ptr<soap::TSoapHttpCaller> ACaller,
                                  const TStatisticsSetting& ATestAddress, const TServiceDescription& ADescription);

}   // namespace statisticsservices
