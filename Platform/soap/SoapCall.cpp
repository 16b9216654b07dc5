#include "Platform/soap/SoapCall.h"

namespace soap {

namespace {

constexpr int HttpOk = 200;
// The longest part of an unreadable answer an error text quotes.
constexpr int QuotedAnswerChars = 200;

QString Quoted(const QByteArray& ABody)
{
    return QString::fromUtf8(ABody.left(QuotedAnswerChars)).simplified();
}

bool IsSoap(const TSoapElement& AElement, QStringView AName)
{
    return AElement.Namespace == SoapEnvelopeNamespace() && AElement.Name == AName;
}

QString ChildText(const TSoapElement& AElement, QStringView AName)
{
    const TSoapElement* child = AElement.Child(AName);
    return child ? child->Text.trimmed() : QString();
}

}   // namespace

TSoapCall::TSoapCall(TSoapHttpCaller& ACaller, TSoapOperation AOperation, TSoapRoots ARoots, QList<const TRemotableClass*> AFaults)
    : FCaller(ACaller), FOperation(std::move(AOperation)), FRoots(std::move(ARoots)), FFaults(std::move(AFaults)), FXml(&FRequest),
      FWriter(FXml, FRoots)
{
    FOperationUri = FRoots.Resolve(FOperation.Namespace);
    FXml.writeStartDocument();
    FWriter.StartPrefixed(SoapEnvelopeNamespace(), QStringLiteral("Envelope"), QStringLiteral("soap"));
    FWriter.Declare(XsiNamespace(), QStringLiteral("xsi"));
    FWriter.Start(SoapEnvelopeNamespace(), QStringLiteral("Body"));
    FWriter.StartDefault(FOperationUri, FOperation.Name);
}

void TSoapCall::AddSlot(TRemotableField AField, const TSoapSlot& ASlot)
{
    if (FInvoked)
        throw ESoapError(QStringLiteral("%1: a parameter after the call.").arg(FOperation.Name));
    AField.AlwaysWritten = true;
    AField.Nillable = true;
    ASlot.Write(FWriter, AField, FOperationUri);
}

void TSoapCall::AddObject(const QString& AName, const TRemotable& AObject, const TSoapUri& ANamespace)
{
    if (FInvoked)
        throw ESoapError(QStringLiteral("%1: a parameter after the call.").arg(FOperation.Name));
    detail::WriteObject(FWriter, ANamespace.IsEmpty() ? FOperationUri : FRoots.Resolve(ANamespace), AName, &AObject);
}

void TSoapCall::Invoke()
{
    if (FInvoked)
        throw ESoapError(QStringLiteral("%1 was called already.").arg(FOperation.Name));
    FInvoked = true;
    FWriter.End();   // the operation
    FWriter.End();   // Body
    FWriter.End();   // Envelope
    FXml.writeEndDocument();
    const QString action = FRoots.Resolve(FOperation.SoapAction);
    ReadAnswer(FCaller.Execute(FOperation.Name, action, QString::fromUtf8(FRequest)));
}

void TSoapCall::ReadAnswer(const THttpResponse& AResponse)
{
    // An HTTP error whose body is no SOAP fault: the service never answered the call.
    const auto httpError = [&] {
        return ESoapTransportError(QStringLiteral("%1: the service answered with HTTP status %2 and no SOAP fault: %3")
                                       .arg(FOperation.Name)
                                       .arg(AResponse.Status)
                                       .arg(Quoted(AResponse.Body)),
                                   TNetErrorKind::nekPeer, AResponse.Status);
    };
    std::optional<TSoapDocument> answer;
    try {
        answer = TSoapDocument::Parse(AResponse.Body);
    } catch (const ESoapError& e) {
        if (AResponse.Status != HttpOk)
            throw httpError();
        throw ESoapError(QStringLiteral("%1: the answer cannot be read: %2").arg(FOperation.Name, e.Message()));
    }
    const TSoapElement& envelope = answer->Root();
    const TSoapElement* body = IsSoap(envelope, u"Envelope") ? envelope.Child(u"Body") : nullptr;
    if (!body || !IsSoap(*body, u"Body")) {
        if (AResponse.Status != HttpOk)
            throw httpError();
        throw ESoapError(QStringLiteral("%1: the answer is no SOAP 1.1 envelope: %2").arg(FOperation.Name, Quoted(AResponse.Body)));
    }
    const TSoapElement* first = body->FirstChild();
    if (first && IsSoap(*first, u"Fault"))
        RaiseFault(*answer, *first);
    if (AResponse.Status != HttpOk)
        throw httpError();
    const QString expected = FOperation.Name + QStringLiteral("Response");
    if (!first || first->Name != expected)
        throw ESoapError(QStringLiteral("%1: the answer holds no element \"%2\".").arg(FOperation.Name, expected));
    FAnswer = std::move(answer);
}

void TSoapCall::RaiseFault(const TSoapDocument& AAnswer, const TSoapElement& AFault) const
{
    const QString code = ChildText(AFault, u"faultcode");
    QString text = ChildText(AFault, u"faultstring");
    if (text.isEmpty())
        text = QStringLiteral("The service answered %1 with the SOAP fault \"%2\".").arg(FOperation.Name, code);
    const TSoapElement* detail = AFault.Child(u"detail");
    const TSoapElement* detailElement = detail ? detail->FirstChild() : nullptr;
    const auto fill = [&](ERemotableException& AException) {
        AException.SetMessage(text);
        AException.SetFaultCode(code);
        AException.SetFaultActor(ChildText(AFault, u"faultactor"));
        AException.SetFaultDetail(detail ? AAnswer.InnerXml(*detail) : QString());
    };
    if (detailElement) {
        for (const TRemotableClass* faultClass : FFaults) {
            if (detailElement->Name != faultClass->XmlName() || FaultUri(*faultClass) != detailElement->Namespace)
                continue;
            std::unique_ptr<TRemotable> object = faultClass->Create();
            auto* fault = dynamic_cast<ERemotableException*>(object.get());
            if (!fault)
                continue;
            ReadRemotable(*detailElement, *fault);
            fill(*fault);
            fault->Raise();
        }
    }
    ERemotableException plain;
    fill(plain);
    plain.Raise();
}

std::optional<QString> TSoapCall::FaultUri(const TRemotableClass& AClass) const
{
    // A fault class whose namespace root is not known matches no detail; the fault itself
    // still reaches the caller.
    try {
        return FRoots.Resolve(AClass.Namespace());
    } catch (const ESoapError&) {
        return std::nullopt;
    }
}

const TSoapElement* TSoapCall::ResultElement(const QString& AName) const
{
    if (!FAnswer)
        throw ESoapError(QStringLiteral("%1: a result before the answer.").arg(FOperation.Name));
    return FAnswer->Root().Child(u"Body")->FirstChild()->Child(AName);
}

}   // namespace soap
