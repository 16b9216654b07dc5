#pragma once
// One call of a SOAP 1.1 document/literal operation, for the proxies that implement a
// service's interface (a C++ abstract class derived from IInvokable, one virtual function
// per operation). A proxy adds the parameters in order, invokes, and reads its result:
//
//     soap::TSoapCall call(*FCaller, {QStringLiteral("SubmitFormTaskBasic"), ServiceNs, Action}, FRoots,
//                          {&AltinnFault::Class()});
//     call.Add(QStringLiteral("systemUserName"), systemUserName);
//     call.Add(QStringLiteral("formTaskShipment"), formTaskShipment);
//     call.Invoke();
//     return call.Result<soap::TSoapObject<ReceiptExternalBE>>(QStringLiteral("SubmitFormTaskBasicResult")).Release();
//
// The request is one envelope whose body holds one element named after the operation in
// its namespace, with one element per parameter in that namespace; objects write their
// fields in their classes' namespaces. The answer's body holds the operation's response
// element ("…Response"), whose children are the result and out parameters, read by local
// name. A SOAP fault raises: the fault class of the call whose XML name and namespace the
// detail's element has, read from that element, else the plain ERemotableException; an
// answer that is no SOAP message raises ESoapTransportError for an HTTP error status, else
// ESoapError, as does a response of another operation.
#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapHttpCaller.h"
#include "Platform/soap/SoapXml.h"

#include <QByteArray>
#include <QList>
#include <QXmlStreamWriter>
#include <optional>

namespace soap {

// The runtime's invokable interface: the base of every service interface.
class IInvokable {
public:
    virtual ~IInvokable() = default;
};

struct TSoapOperation {
    QString Name;          // the body element's local name, and the method name the hooks hear
    TSoapUri Namespace;    // of the body element and the parameters
    TSoapUri SoapAction;
};

class TSoapCall {
public:
    // AFaults: the fault classes the operation declares.
    TSoapCall(TSoapHttpCaller& ACaller, TSoapOperation AOperation, TSoapRoots ARoots, QList<const TRemotableClass*> AFaults = {});
    TSoapCall(const TSoapCall&) = delete;
    TSoapCall& operator=(const TSoapCall&) = delete;

    // The next parameter: a value of a simple type, an object of a remotable class, or a slot
    // (a list, for which AItemName names the items, or a value or object that may be nil).
    // A parameter is always written.
    template <class T>
    void Add(const QString& AName, const T& AValue, const QString& AItemName = {});
    // The next parameter, a value of a simple type or an object, in a namespace of its own
    // where the service's registration puts it outside the operation's.
    template <class T>
    void AddIn(const TSoapUri& ANamespace, const QString& AName, const T& AValue);

    // Sends the request and reads the answer; raises as the header says.
    void Invoke();

    // A result or out parameter of the answer as a slot of type S (a TSoapValue, TSoapObject or
    // TSoapList); unset when the answer leaves its element out. AItemName names a list's items.
    template <class S>
    S Result(const QString& AName, const QString& AItemName = {}) const;

private:
    void AddSlot(TRemotableField AField, const TSoapSlot& ASlot);
    void AddObject(const QString& AName, const TRemotable& AObject, const TSoapUri& ANamespace = {});
    void ReadAnswer(const THttpResponse& AResponse);
    [[noreturn]] void RaiseFault(const TSoapDocument& AAnswer, const TSoapElement& AFault) const;
    std::optional<QString> FaultUri(const TRemotableClass& AClass) const;
    const TSoapElement* ResultElement(const QString& AName) const;

    TSoapHttpCaller& FCaller;
    TSoapOperation FOperation;
    TSoapRoots FRoots;
    QList<const TRemotableClass*> FFaults;
    QString FOperationUri;
    QByteArray FRequest;
    QXmlStreamWriter FXml;
    TSoapXmlWriter FWriter;
    bool FInvoked = false;
    std::optional<TSoapDocument> FAnswer;
};

template <class T>
void TSoapCall::Add(const QString& AName, const T& AValue, const QString& AItemName)
{
    if constexpr (std::is_base_of_v<TSoapSlot, T>) {
        TRemotableField field = SlotField<T>(AName);
        field.ItemName = AItemName;
        AddSlot(std::move(field), AValue);
    } else if constexpr (std::is_base_of_v<TRemotable, T>) {
        AddObject(AName, AValue);
    } else {
        AddSlot(SlotField<TSoapValue<T>>(AName), TSoapValue<T>(AValue));
    }
}

template <class T>
void TSoapCall::AddIn(const TSoapUri& ANamespace, const QString& AName, const T& AValue)
{
    if constexpr (std::is_base_of_v<TRemotable, T>) {
        AddObject(AName, AValue, ANamespace);
    } else {
        TRemotableField field = SlotField<TSoapValue<T>>(AName);
        field.Namespace = ANamespace;
        AddSlot(std::move(field), TSoapValue<T>(AValue));
    }
}

template <class S>
S TSoapCall::Result(const QString& AName, const QString& AItemName) const
{
    S slot;
    if (const TSoapElement* element = ResultElement(AName)) {
        TRemotableField field = SlotField<S>(AName);
        field.ItemName = AItemName;
        slot.Read(*element, field);
    }
    return slot;
}

}   // namespace soap
