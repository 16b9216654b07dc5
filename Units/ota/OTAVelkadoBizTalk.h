#pragma once
// The SOAP interface of the suite's portal orchestration service, declared and registered
// with the SOAP runtime's interface registry at start-up (document style, UTF-8, default
// action "Operation_Portal"). Nothing in the program calls it; the proxy binds it to an
// address for whoever does.
#include "Platform/rtl/Variant.h"
#include "Platform/soap/SoapCall.h"
#include "Platform/soap/SoapHttpCaller.h"

#include <QString>

#include <memory>

namespace OTAVelkadoBizTalk {

// The namespace under which the interface is registered.
inline constexpr QStringView PortalOrchestrationNamespace = u"http://schemas.velkado.test/BizTalk/PortalOrchestration";
inline constexpr QStringView PortalOrchestrationName = u"VelkadoBTSTest_PortalOrchestration_Port_Portal";

class VelkadoBTSTest_PortalOrchestration_Port_Portal : public soap::IInvokable {
public:
    // GUID {706CEB1F-0EC1-08C2-03C7-395C12905558}.
    // The part goes as its text and comes back as the text the answer holds.
    virtual void Operation_Portal(Variant& part) = 0;
};

// AHttpCaller: null for a caller of the proxy's own, bound to AAddress.
std::unique_ptr<VelkadoBTSTest_PortalOrchestration_Port_Portal>
CreatePortalOrchestrationProxy(const QString& AAddress, std::shared_ptr<soap::TSoapHttpCaller> AHttpCaller = {});

class TUnitController {
public:
    // Registers the interface.
    static void Initialization();
    // Takes the registration away.
    static void Finalization();
};

} // namespace OTAVelkadoBizTalk
