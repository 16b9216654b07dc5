#include "Units/ota/HTNGSoapService.h"

#include "Units/ota/XMLClassesXE.h"

#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapErrors.h"
#include "Platform/xml/XMLDoc.h"

namespace {

constexpr int HttpOkFirst = 200;
constexpr int HttpOkLast = 299;
const QString PostMethodName = QStringLiteral("Post");

// Raises the fault of an answer that is a SOAP envelope with a Fault in its body.
void RaiseFaultOf(const QString& AAnswer)
{
    std::shared_ptr<TXMLDocument> document;
    try {
        document = LoadXMLData(AAnswer);
    } catch (const EXMLDocError&) {
        return;
    }
    const std::shared_ptr<IXMLNode> root = document->DocumentElement();
    if (!root || root->LocalName() != QLatin1String("Envelope"))
        return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        const std::shared_ptr<IXMLNode> body = root->ChildNodeAt(i);
        if (body->NodeType() != TNodeType::ntElement || body->LocalName() != QLatin1String("Body"))
            continue;
        for (int j = 0; j < body->ChildCount(); ++j) {
            const std::shared_ptr<IXMLNode> fault = body->ChildNodeAt(j);
            if (fault->NodeType() != TNodeType::ntElement || fault->LocalName() != QLatin1String("Fault"))
                continue;
            auto text = [&](const char* AName) {
                const std::shared_ptr<IXMLNode> n = fault->FindNode(QString::fromLatin1(AName));
                return n ? n->Text() : QString();
            };
            soap::ERemotableException e(text("faultstring"));
            e.SetFaultCode(text("faultcode"));
            e.SetFaultActor(text("faultactor"));
            if (const std::shared_ptr<IXMLNode> detail = fault->FindNode(QStringLiteral("detail"))) {
                QString content;
                for (int k = 0; k < detail->ChildCount(); ++k)
                    content += detail->ChildNodeAt(k)->XML();
                e.SetFaultDetail(content);
            }
            throw std::move(e);
        }
    }
}

class THTNGSoapProxy : public IHTNGSoapService {
public:
    explicit THTNGSoapProxy(std::shared_ptr<soap::TSoapHttpCaller> ACaller) : FCaller(std::move(ACaller)) {}

    QString Post(const QString& ASoapAction, const QString& AEnvelope) override
    {
        THttpResponse response;
        try {
            response = FCaller->Execute(PostMethodName, ASoapAction, AEnvelope);
        } catch (const ESoapTransportError& e) {
            throw ESendException(e.Message());
        } catch (const ESoapError& e) {
            throw ESendException(e.Message());
        }
        const QString answer = QString::fromUtf8(response.Body);
        RaiseFaultOf(answer);
        if (response.Status < HttpOkFirst || response.Status > HttpOkLast)
            throw ESendException(QStringLiteral("The service at %1 answered with HTTP status %2").arg(FCaller->Url()).arg(response.Status));
        return answer;
    }

private:
    std::shared_ptr<soap::TSoapHttpCaller> FCaller;
};

} // namespace

std::unique_ptr<IHTNGSoapService> CreateHTNGSoapService(const QString& AAddress, std::shared_ptr<soap::TSoapHttpCaller> AHttpCaller)
{
    if (!AHttpCaller)
        AHttpCaller = std::make_shared<soap::TSoapHttpCaller>();
    if (!AAddress.isEmpty())
        AHttpCaller->SetUrl(AAddress);
    return std::make_unique<THTNGSoapProxy>(std::move(AHttpCaller));
}
