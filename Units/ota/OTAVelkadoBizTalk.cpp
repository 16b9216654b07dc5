#include "Units/ota/OTAVelkadoBizTalk.h"

#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/Remotable.h"

namespace OTAVelkadoBizTalk {

namespace {

const QString OperationName = QStringLiteral("Operation_Portal");
const QString PartName = QStringLiteral("part");

soap::TInvokableInfo PortalOrchestrationInfo()
{
    soap::TInvokableInfo info;
    info.Name = PortalOrchestrationName.toString();
    info.Guid = QStringLiteral("{706CEB1F-0EC1-08C2-03C7-395C12905558}");
    info.Namespace = PortalOrchestrationNamespace.toString();
    info.Encoding = QStringLiteral("utf-8");
    info.DefaultSoapAction = OperationName;
    info.Style = soap::TSoapStyle::ssDocument;
    return info;
}

class TPortalOrchestrationProxy : public VelkadoBTSTest_PortalOrchestration_Port_Portal {
public:
    explicit TPortalOrchestrationProxy(std::shared_ptr<soap::TSoapHttpCaller> ACaller) : FCaller(std::move(ACaller)) {}

    void Operation_Portal(Variant& part) override
    {
        const soap::TSoapUri ns{QString(), PortalOrchestrationNamespace.toString()};
        soap::TSoapCall call(*FCaller, {OperationName, ns, {QString(), OperationName}}, soap::TSoapRoots());
        call.Add(PartName, VarToStr(part));
        call.Invoke();
        part = Variant(call.Result<soap::TSoapValue<QString>>(PartName).Value());
    }

private:
    std::shared_ptr<soap::TSoapHttpCaller> FCaller;
};

} // namespace

std::unique_ptr<VelkadoBTSTest_PortalOrchestration_Port_Portal>
CreatePortalOrchestrationProxy(const QString& AAddress, std::shared_ptr<soap::TSoapHttpCaller> AHttpCaller)
{
    if (!AHttpCaller)
        AHttpCaller = std::make_shared<soap::TSoapHttpCaller>();
    if (!AAddress.isEmpty())
        AHttpCaller->SetUrl(AAddress);
    return std::make_unique<TPortalOrchestrationProxy>(std::move(AHttpCaller));
}

void TUnitController::Initialization()
{
    soap::TInvokableRegistry::Instance().RegisterInterface(PortalOrchestrationInfo());
}

void TUnitController::Finalization()
{
    soap::TInvokableRegistry::Instance().UnRegisterInterface(PortalOrchestrationName.toString());
}

} // namespace OTAVelkadoBizTalk
