#pragma once
// The base of every XML message the program exchanges with an outside service (the channel
// interface's OTA and HTNG messages, the statistics office's document): bindings that type a
// document kind, containers that hold a document whole and without its SOAP envelope,
// bulletins (recorded errors and warnings), the message with its run frame and numbered
// notifications, the exchange-logger base, and the dispatchers that send a message and wrap
// it in the HTNG SOAP envelope; on them the two roles of an exchange: the listener, which
// handles an incoming document and builds its answer, and the producer, which builds a
// document from criteria, sends it and handles the answer by its status; the shipper that
// wires and runs one outgoing exchange; and the director, whose process-wide class lists
// route a document from outside to the class that handles it. Concrete messages, bindings,
// dispatchers, loggers and shippers derive from these classes.
//
// Class references of the design become descriptors: a binding is a stateless object whose
// one instance (XMLBindingClass<T>()) answers its class functions; a message class is
// described by a TCustomXMLClass (its virtual constructor and class functions). Objects whose
// constructors call virtual steps are made through New (TCustomXML::New, NewShared,
// TCustomXMLDispatcher::New), which runs AfterConstruction once the object is whole. A message
// handed out as ICustomXML is shared-owned (std::shared_ptr); a plain one is freed by its
// creator (std::unique_ptr).
//
// A message, its containers, its dispatcher and its logger are used by one thread.
#include "Units/foundation/OTATL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/qxObserver.h"
#include "Units/ota/CustomerOTAFX.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"
#include "Platform/rtl/VarRec.h"
#include "Platform/soap/SoapCall.h"
#include "Platform/xml/XMLDoc.h"

#include <QString>

#include <QList>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// --- enumerations (stored or compared by ordinal)

// The step a message is in; written with every log row.
enum class TXMLState {
    sXMLNone,
    sXMLBegin,
    sXMLEnd,
    sXMLHandleIncoming,
    sXMLHandleOutgoing,
    sXMLSendingOutgoing,
    sXMLBindingIncoming,
    sXMLCheckIncoming,
    sXMLCheckOutgoing,
    sXMLResuming,
    sXMLNoDispatch,
};
// Which halves of an exchange a message handles, and whether it reports to observers.
enum class TXMLOption { oXMLIncoming, oXMLOutgoing, oXMLLog };
using TXMLOptions = Set<TXMLOption>;
// What follows a recorded error or warning: the silent abort, EXMLError, or nothing.
enum class TXMLError { eXMLAbort, eXMLException, eXMLNone };
// The outcome of an answer.
enum class TXMLStatus { xsSuccess, xsWarning, xsError, xsUnknown };
using TXMLStatuses = Set<TXMLStatus>;
// Which steps one run performs.
enum class TExecuteType { etIncoming, etOutgoing, etResume };
using TExecuteTypes = Set<TExecuteType>;
// Whether a document is tested against the incoming or the outgoing binding.
enum class TAtInstanceType { aitIncoming, aitOutgoing };

// The notification codes a message sends; the exchange logger stores the code as the kind
// of a log row.
inline constexpr int XMLNotifyInformation = 70;
inline constexpr int XMLNotifyIncoming = 71;   // an incoming document passed its check
inline constexpr int XMLNotifyOutgoing = 72;   // the outgoing document was produced
inline constexpr int XMLNotifySuccess = 73;
inline constexpr int XMLNotifyWarningAbort = 74;
inline constexpr int XMLNotifyErrorAbort = 75;
inline constexpr int XMLNotifyErrorException = 76;
inline constexpr int XMLNotifyErrorLog = 77;
inline constexpr int XMLNotifyWarningLog = 78;
inline constexpr int XMLNotifyWarningException = 79;
inline constexpr int XMLNotifyRevision = 80;

// --- exceptions

// Framework errors; a run swallows them, since they were recorded when raised.
VELKADO_DECLARE_EXCEPTION(EXML, Exception);
// Raised when an error or warning is recorded with eXMLException.
VELKADO_DECLARE_EXCEPTION(EXMLError, EXML);
// Raised by a dispatcher's transport when sending fails; it leaves a run.
VELKADO_DECLARE_EXCEPTION(ESendException, Exception);
// The silent abort (eXMLAbort) is the run-time library's EAbort.

class TCustomXML;
class TCustomXMLDispatcher;
class TCustomXMLLogger;
class TCustomListenerXMLClass;
class TCustomProducerXMLClass;

// --- bulletins

// One recorded error or warning: its text with the prefix of its action.
class TXMLBulletin {
public:
    virtual ~TXMLBulletin() = default;
    const QString& Text() const { return FText; }
    void SetText(const QString& AValue) { FText = AValue; }

private:
    QString FText;
};

class TXMLBulletins {
public:
    using TItemClass = std::function<std::unique_ptr<TXMLBulletin>()>;
    // AItemClass: makes the items; null for TXMLBulletin.
    explicit TXMLBulletins(TItemClass AItemClass = {});
    virtual ~TXMLBulletins() = default;
    TXMLBulletins(const TXMLBulletins&) = delete;
    TXMLBulletins& operator=(const TXMLBulletins&) = delete;

    // The new bulletin, its text set; it lives as long as the list holds it.
    TXMLBulletin& Add(const QString& AText);
    int Count() const { return int(FItems.size()); }
    TXMLBulletin& Items(int AIndex) const { return *FItems.at(std::size_t(AIndex)); }
    void Clear() { FItems.clear(); }

private:
    TItemClass FItemClass;
    std::vector<std::unique_ptr<TXMLBulletin>> FItems;
};
// The two lists add nothing; their types tell them apart.
class TXMLErrors : public TXMLBulletins {
public:
    using TXMLBulletins::TXMLBulletins;
};
class TXMLWarnings : public TXMLErrors {
public:
    using TXMLErrors::TXMLErrors;
};

// --- envelope stripping

// True when the name ends in ":Envelope", case ignored: a prefixed SOAP envelope ("Envelope"
// without prefix is not one).
bool IsEnvelope(const QString& NodeName);
// The first element of an envelope's body (the first child of its second child), or the node
// itself when it is no envelope. An envelope without payload at those places raises
// EXMLDocError naming what is missing.
std::shared_ptr<IXMLNode> StripEnvelope(const std::shared_ptr<IXMLNode>& Node);
// The XML text of the stripped root of the text's document; empty for a document without
// root. Raises EXMLDocError when the text does not parse.
QString StrippedXML(const QString& XML);

// --- containers

// Called after each change of a container.
using TXMLContainerCallBack = std::function<void()>;

class TXMLContainer;

// One form of a container's document.
class TXMLContainerPart {
public:
    explicit TXMLContainerPart(TXMLContainer* ABody) : FBody(ABody) {}
    virtual ~TXMLContainerPart() = default;
    TXMLContainerPart(const TXMLContainerPart&) = delete;
    TXMLContainerPart& operator=(const TXMLContainerPart&) = delete;

    virtual QString AsXML() const = 0;
    virtual std::shared_ptr<TXMLDocument> AsDoc() const = 0;
    virtual std::shared_ptr<IXMLNode> AsNode() const = 0;

protected:
    TXMLContainer* FBody;   // the owning container
};

// The document as received or produced.
class TXMLContainerOriginal : public TXMLContainerPart {
public:
    using TXMLContainerPart::TXMLContainerPart;
    // The node's XML text; empty without node.
    QString AsXML() const override;
    std::shared_ptr<TXMLDocument> AsDoc() const override;
    std::shared_ptr<IXMLNode> AsNode() const override;
};

// The payload without SOAP envelope. Every call parses again; nothing is cached, so a change
// of the container is seen at once.
class TXMLContainerStripped : public TXMLContainerPart {
public:
    using TXMLContainerPart::TXMLContainerPart;
    QString AsXML() const override;
    std::shared_ptr<TXMLDocument> AsDoc() const override;
    // The root of AsDoc; nullptr when the container is empty.
    std::shared_ptr<IXMLNode> AsNode() const override;
};

class TXMLContainer {
public:
    TXMLContainer();
    explicit TXMLContainer(const QString& AXMLOrFileName);
    explicit TXMLContainer(const std::shared_ptr<TXMLDocument>& ADoc);
    explicit TXMLContainer(const std::shared_ptr<IXMLNode>& ANode);
    TXMLContainer(const TXMLContainer&) = delete;
    TXMLContainer& operator=(const TXMLContainer&) = delete;

    // Each change ends with the callback.
    void Change(const std::shared_ptr<TXMLDocument>& ADoc);
    void Change(const std::shared_ptr<IXMLNode>& ANode);
    // TXMLDirector::CreateDocument of the text; an empty text empties the container.
    void Change(const QString& AXMLOrFileName);
    bool HasContents() const { return FNode && FDoc; }
    void SetCallback(TXMLContainerCallBack ACallBack) { FCallBack = std::move(ACallBack); }

    const TXMLContainerOriginal& Original() const { return FOriginal; }
    const TXMLContainerStripped& Stripped() const { return FStripped; }
    const std::shared_ptr<TXMLDocument>& Doc() const { return FDoc; }
    const std::shared_ptr<IXMLNode>& Node() const { return FNode; }

private:
    void Changed();

    std::shared_ptr<TXMLDocument> FDoc;
    std::shared_ptr<IXMLNode> FNode;
    TXMLContainerOriginal FOriginal{this};
    TXMLContainerStripped FStripped{this};
    TXMLContainerCallBack FCallBack;
};

// --- bindings

// A document kind: its root tag, the node class of its root (may be none: untyped) and its
// target namespace, and the test whether a document is of this kind. Holds no data; its one
// instance is XMLBindingClass<T>().
class TCustomXMLBinding {
public:
    virtual ~TCustomXMLBinding() = default;
    QString ClassName() const { return ClassNameOf(typeid(*this)); }

    virtual QString TagName() const = 0;
    virtual TXMLNodeClass DocNodeClass() const = 0;
    virtual QString TargetNamespace() const = 0;
    // An absent document or node, or a document without root, raises Exception
    // ("<class>.AtInstance (Unexpected TCustomXMLBinding.AtInstance = nil)"); text that
    // does not parse raises EXMLDocError.
    virtual bool AtInstance(const std::shared_ptr<TXMLDocument>& Doc) const;
    virtual bool AtInstance(const std::shared_ptr<IXMLNode>& ANode) const;
    virtual bool AtInstance(const QString& XML) const;
    // True when a node is given; a binding looks into the typed node to tell apart two kinds
    // with one root.
    virtual bool TasteIt(const std::shared_ptr<IXMLNode>& ANode) const;

    // The root of a new document parsed from the node's text, bound as NewXML binds it.
    std::shared_ptr<IXMLNode> Clone(const std::shared_ptr<IXMLNode>& Node) const;
    // The document's root bound in the target namespace; untyped without node class.
    std::shared_ptr<IXMLNode> Interface(const std::shared_ptr<TXMLDocument>& Doc) const;
    // The root of a new document holding a deep copy of the node, bound without namespace;
    // nullptr for no node.
    std::shared_ptr<IXMLNode> Node(const std::shared_ptr<IXMLNode>& ANode) const;
    std::shared_ptr<IXMLNode> Load(const QString& AFileName) const;
    // A new document (XML version "1.0") with an empty bound root in the namespace given, or
    // in the target namespace when none is.
    std::shared_ptr<IXMLNode> NewEmpty(const QString& ATargetNameSpace = {}) const;
    // The parsed text's root, bound without namespace.
    std::shared_ptr<IXMLNode> NewXML(const QString& AXML) const;

private:
    [[noreturn]] void RaiseNoNode() const;
};
using TCustomXMLBindingClass = const TCustomXMLBinding*;

template <class T>
const T& XMLBindingClass()
{
    static const T instance;
    return instance;
}

// --- the message's interfaces

class ICustomXMLPart {
public:
    virtual ~ICustomXMLPart() = default;
};

class ICustomOutgoingXMLPart : public virtual ICustomXMLPart {
public:
    virtual QString OutgoingOriginalXML() = 0;
    virtual QString OutgoingStrippedXML() = 0;
    virtual QString OutgoingDispatchedXML() = 0;
    virtual std::shared_ptr<IXMLNode> OutgoingNode() = 0;
};

class ICustomIncomingXMLPart : public virtual ICustomXMLPart {
public:
    virtual QString IncomingOriginalXML() = 0;
    virtual QString IncomingStrippedXML() = 0;
    virtual QString IncomingDispatchedXML() = 0;
    virtual std::shared_ptr<IXMLNode> IncomingNode() = 0;
};

class ICustomXML {
public:
    virtual ~ICustomXML() = default;
    virtual std::shared_ptr<IXMLNode> GetIncoming() = 0;
    virtual std::shared_ptr<IXMLNode> GetOutgoing() = 0;
    virtual QString DispatchedIncomingXML() = 0;
    virtual QString DispatchedOutgoingXML() = 0;
    virtual ICustomIncomingXMLPart& GetIncomingPart() = 0;
    virtual ICustomOutgoingXMLPart& GetOutgoingPart() = 0;
};

// --- message classes

// What the design's class of a message answers: its virtual constructor and its class
// functions.
class TCustomXMLClass {
public:
    virtual ~TCustomXMLClass() = default;
    virtual QString ClassName() const = 0;
    // A new message of the class, made whole (AfterConstruction run).
    virtual std::unique_ptr<TCustomXML> Create() const = 0;
    // Create, then the logger set.
    std::unique_ptr<TCustomXML> Create(TCustomXMLLogger* ALogger) const;
    virtual TCustomXMLBindingClass IncomingBinding() const = 0;
    virtual TCustomXMLBindingClass OutgoingBinding() const = 0;
    // The test against OutgoingBinding for aitOutgoing, IncomingBinding otherwise.
    bool AtInstance(const std::shared_ptr<TXMLDocument>& Doc, TAtInstanceType AType) const;
    bool AtInstance(const std::shared_ptr<IXMLNode>& Node, TAtInstanceType AType) const;
    bool AtInstance(const QString& XML, TAtInstanceType AType) const;
    virtual void Register() const {}
    virtual void UnRegister() const {}

private:
    TCustomXMLBindingClass Binding(TAtInstanceType AType) const;
};

// The descriptor of message class T with the bindings TIncoming and TOutgoing.
template <class T, class TIncoming, class TOutgoing>
class TCustomXMLClassOf : public TCustomXMLClass {
public:
    QString ClassName() const override { return ClassNameOf(typeid(T)); }
    std::unique_ptr<TCustomXML> Create() const override;
    TCustomXMLBindingClass IncomingBinding() const override { return &XMLBindingClass<TIncoming>(); }
    TCustomXMLBindingClass OutgoingBinding() const override { return &XMLBindingClass<TOutgoing>(); }
};

// --- the message

class TCustomXML : public TObject, public ICustomXML, public ICustomIncomingXMLPart, public ICustomOutgoingXMLPart {
public:
    using TNodeEvent = std::function<void(const std::shared_ptr<IXMLNode>& ANode)>;

    // The construction steps in the design's order; AfterConstruction (run by New) then
    // repeats the overridable ones with the derived class's overrides.
    TCustomXML();
    // The logger unset first (which detaches the message from it).
    ~TCustomXML() override;
    TCustomXML(const TCustomXML&) = delete;
    TCustomXML& operator=(const TCustomXML&) = delete;

    template <class T>
    static std::unique_ptr<T> New(TCustomXMLLogger* ALogger = nullptr);
    template <class T>
    static std::shared_ptr<T> NewShared(TCustomXMLLogger* ALogger = nullptr);
    virtual void AfterConstruction();

    virtual const TCustomXMLClass& XMLClass() const = 0;
    TCustomXMLBindingClass IncomingBinding() const { return XMLClass().IncomingBinding(); }
    TCustomXMLBindingClass OutgoingBinding() const { return XMLClass().OutgoingBinding(); }
    QString XMLClassName() const { return XMLClass().ClassName(); }

    // Properties.
    std::shared_ptr<IXMLNode> DefaultNode() { return GetDefaultNode(); }
    TqxSubject& Subject() const { return *FSubject; }
    TCustomXMLDispatcher* Dispatcher() const { return FDispatcher; }
    void SetDispatcher(TCustomXMLDispatcher* AValue) { FDispatcher = AValue; }
    TCustomXMLLogger* Logger() const { return FLogger; }
    void SetLogger(TCustomXMLLogger* Value);
    TXMLState State() const { return FState; }
    TXMLOptions Options() const { return FOptions; }
    void SetOptions(const TXMLOptions& AValue);
    bool HasOption(TXMLOption AOption) const { return FOptions.Contains(AOption); }
    const TLogBaseData& LogBaseData() const { return FLogBaseData; }
    void SetLogBaseData(const TLogBaseData& AValue) { FLogBaseData = AValue; }
    const TNodeEvent& OnIncoming() const { return FOnIncoming; }
    void SetOnIncoming(TNodeEvent AValue) { FOnIncoming = std::move(AValue); }
    const TNodeEvent& OnOutgoing() const { return FOnOutgoing; }
    void SetOnOutgoing(TNodeEvent AValue) { FOnOutgoing = std::move(AValue); }
    const TXMLErrors& Errors() const { return *FErrors; }
    const TXMLWarnings& Warnings() const { return *FWarnings; }
    TXMLContainer& IncomingContainer() { return FIncomingContainer; }
    TXMLContainer& OutgoingContainer() { return FOutgoingContainer; }

    // Notifications: 70 with the message; any code with the message; 73 with "Success:" and
    // the message.
    void Information(const QString& Message);
    void Information(const QString& Message, int ALogType);
    void InformationFmt(const QString& Message, const TVarRecs& Args);
    void Success(const QString& Message);
    // Record a bulletin, notify, then act as AAction says (see DoError, DoWarning).
    TXMLBulletin& Warning(const QString& Message, TXMLError AAction);
    TXMLBulletin& WarningFmt(const QString& Message, const TVarRecs& Args, TXMLError AAction);
    TXMLBulletin& Error(const QString& Message, TXMLError AAction);
    TXMLBulletin& ErrorFmt(const QString& Message, const TVarRecs& Args, TXMLError AAction);

    // The parts: the original and stripped text of each container, the dispatched text and
    // the bound node.
    QString IncomingOriginalXML() override;
    QString IncomingStrippedXML() override;
    QString IncomingDispatchedXML() override;
    std::shared_ptr<IXMLNode> IncomingNode() override;
    QString OutgoingOriginalXML() override;
    QString OutgoingStrippedXML() override;
    QString OutgoingDispatchedXML() override;
    std::shared_ptr<IXMLNode> OutgoingNode() override;

    // The stripped document bound with the side's binding, cached until the container
    // changes; nullptr for an empty container.
    std::shared_ptr<IXMLNode> GetIncoming() override;
    std::shared_ptr<IXMLNode> GetOutgoing() override;
    // The bound node's text through the dispatcher's transform (for display and logging:
    // the HTNG envelope shows its password masked); empty when there is no node.
    QString DispatchedIncomingXML() override;
    QString DispatchedOutgoingXML() override;
    ICustomIncomingXMLPart& GetIncomingPart() override { return *this; }
    ICustomOutgoingXMLPart& GetOutgoingPart() override { return *this; }

    virtual void GetLogBaseData(TLogBaseData& AData) const { AData = FLogBaseData; }

    // Runs the steps of ATypes (TCustomListenerXML below gives the overloads).
    virtual void Execute() = 0;

protected:
    virtual void CheckIncoming() {}
    virtual void CheckOutgoing() {}
    // Drops both cached nodes and empties both bulletin lists.
    virtual void Clear();
    virtual std::unique_ptr<TXMLErrors> CreateErrors();
    virtual std::unique_ptr<TXMLWarnings> CreateWarnings();
    virtual std::shared_ptr<IXMLNode> GetDefaultNode() { return nullptr; }
    // The callbacks OnIncoming and OnOutgoing, when set.
    virtual void DoIncoming(const std::shared_ptr<IXMLNode>& Node);
    virtual void DoOutgoing(const std::shared_ptr<IXMLNode>& Node);
    virtual void Process(const TExecuteTypes& ATypes) = 0;
    // The subject is enabled exactly while oXMLLog is set.
    virtual void OptionsChanged();
    virtual void DoError(TXMLBulletin& Bulletin, const QString& Text, TXMLError Action);
    virtual void DoWarning(TXMLBulletin& Bulletin, const QString& Text, TXMLError Action);

    // The run frame: begin and end lines, the program's file, revision and times, Process.
    // Only ERemotableException and ESendException leave it; framework errors and the silent
    // abort are swallowed (already recorded), any other Exception is recorded and swallowed.
    // The state is sXMLEnd afterwards, however the run ended.
    void DoExecute(const TExecuteTypes& ATypes);

    void SetState(TXMLState AState) { FState = AState; }
    void Notify(int ACode, const QString& AText);
    void Notify(int ACode);

private:
    std::shared_ptr<IXMLNode> Bound(TXMLContainer& AContainer, std::shared_ptr<IXMLNode>& ACache,
                                    TCustomXMLBindingClass ABinding);
    QString Dispatched(const std::shared_ptr<IXMLNode>& ANode);

    std::unique_ptr<TqxSubject> FSubject;
    TCustomXMLDispatcher* FDispatcher = nullptr;
    TXMLState FState = TXMLState::sXMLNone;
    TCustomXMLLogger* FLogger = nullptr;
    TXMLOptions FOptions;
    std::unique_ptr<TXMLErrors> FErrors;
    std::unique_ptr<TXMLWarnings> FWarnings;
    TLogBaseData FLogBaseData;
    TNodeEvent FOnIncoming;
    TNodeEvent FOnOutgoing;
    TXMLContainer FIncomingContainer;
    TXMLContainer FOutgoingContainer;
    std::shared_ptr<IXMLNode> FIncoming;
    std::shared_ptr<IXMLNode> FOutgoing;

    friend class TCustomXMLLogger;
};

template <class T>
std::unique_ptr<T> TCustomXML::New(TCustomXMLLogger* ALogger)
{
    std::unique_ptr<T> xml = std::make_unique<T>();
    xml->AfterConstruction();
    if (ALogger)
        xml->SetLogger(ALogger);
    return xml;
}

template <class T>
std::shared_ptr<T> TCustomXML::NewShared(TCustomXMLLogger* ALogger)
{
    return std::shared_ptr<T>(New<T>(ALogger));
}

template <class T, class TIncoming, class TOutgoing>
std::unique_ptr<TCustomXML> TCustomXMLClassOf<T, TIncoming, TOutgoing>::Create() const
{
    return TCustomXML::New<T>();
}

// --- the exchange logger

// Writes one log row per notification of every message it logs: AddXML attaches an
// observer to the message's subject, RemoveXML takes it away. The observers are the
// logger's; a logger that ends first detaches itself from its messages.
class TCustomXMLLogger : public TObject {
public:
    TCustomXMLLogger();
    virtual ~TCustomXMLLogger();
    TCustomXMLLogger(const TCustomXMLLogger&) = delete;
    TCustomXMLLogger& operator=(const TCustomXMLLogger&) = delete;

    int ID() const { return GetID(); }

    // One row: the message, the root element name of the recorded node's document, the
    // node's XML text (both empty but for codes 71 and 72), the code, a unique id, the
    // message's state, the local time, a hotel code, a requestor code, the notification text.
    virtual void WriteLog(TCustomXML& AXML, const QString& ARootName, const QString& ANodeXML, int ACode,
                          const QString& AUniqueID, TXMLState AState, TDateTime ATimeStamp, const QString& AHotelCode,
                          const QString& ARequestorCode, const QString& AText) = 0;
    virtual int GetID() const { return 1; }
    // A new master log entry; a detail entry under the current master; the existing master
    // entry of key APK continued.
    virtual void New() = 0;
    virtual void NewSub() = 0;
    virtual void Resume(int APK) = 0;

    void AddXML(TCustomXML& AXML);
    void RemoveXML(TCustomXML& AXML);
    // An observer whose calls write through this logger, not yet attached.
    std::unique_ptr<TqxObserver> NewObserver();

    int ObserverCount() const { return FObservers.Count(); }

private:
    void Observed(int ACode, TObject* ACaller, const QList<TValue>& AData);

    TqxObservers FObservers;
};

// --- dispatchers

// The transport of a message: sends the outgoing document and gives the answer as text;
// also transforms documents for display and logging (unchanged in the base). Made through New,
// which runs AfterConstruction.
class TCustomXMLDispatcher : public TObject {
public:
    TCustomXMLDispatcher() = default;
    virtual ~TCustomXMLDispatcher() = default;
    TCustomXMLDispatcher(const TCustomXMLDispatcher&) = delete;
    TCustomXMLDispatcher& operator=(const TCustomXMLDispatcher&) = delete;

    template <class T, class... A>
    static std::unique_ptr<T> New(A&&... AArguments)
    {
        std::unique_ptr<T> dispatcher = std::make_unique<T>(std::forward<A>(AArguments)...);
        dispatcher->AfterConstruction();
        return dispatcher;
    }
    virtual void AfterConstruction() {}

    bool TransformActive() const { return FTransformActive; }
    void SetTransformActive(bool AValue) { FTransformActive = AValue; }
    // The document last given to Send or Transform.
    const QString& XML() const { return FXML; }

    QString Send(const std::shared_ptr<IXMLNode>& ANode);
    // Stores the text, calls DoSend and returns its answer without byte-order mark. A SOAP
    // fault and what is no Exception leave unchanged; ESendException gets "<EXCEPTION in
    // <class>.Send> <message>.", any other Exception that and the document text.
    QString Send(const QString& AXML);
    virtual QString Transform(const QString& AXML) { return AXML; }
    // Transform as it may be shown or logged: secrets masked. The same as Transform here.
    virtual QString TransformForLog(const QString& AXML) { return Transform(AXML); }
    // A description of the endpoint or state for the log; empty in the base.
    virtual QString LogText() const { return QString(); }
    // The text without a leading byte-order mark: the three characters of a UTF-8 mark read
    // as single-byte text, or U+FEFF as the UTF-8 decoding gives it.
    virtual QString RemoveBOM(const QString& Text) const;

protected:
    // Sends FXML and returns the answer; raises ESendException when the transport fails.
    virtual QString DoSend() = 0;

    QString FXML;
    bool FTransformActive = true;
};

// Wraps a payload in the SOAP envelope with the HTNG header. The sender, receiver, user name
// and password are written as XML text (escaped), the payload as it stands.
class TCustomHTNGXMLDispatcher : public TCustomXMLDispatcher {
public:
    const QString& FromSystemID() const { return FFromSystemID; }
    void SetFromSystemID(const QString& AValue) { FFromSystemID = AValue; }
    const QString& ToSystemID() const { return FToSystemID; }
    void SetToSystemID(const QString& AValue) { FToSystemID = AValue; }
    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& AValue) { FUserName = AValue; }
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& AValue) { FPassword = AValue; }

    // Stores the text and returns its envelope, or the text itself while TransformActive is
    // false. The envelope carries the password clear: it is the transport's text.
    QString Transform(const QString& AXML) override;
    // The same envelope with the password's content masked.
    QString TransformForLog(const QString& AXML) override;

    // What stands in the logged envelope in place of a password.
    static QString PasswordMask() { return QStringLiteral("********"); }

protected:
    // Extra header text placed before the HTNG header: empty, or lines each ended by CR LF.
    virtual QString HeaderBlock() const { return QString(); }
    QString Envelope(const QString& APayload, const QString& APassword) const;

private:
    QString FToSystemID;
    QString FFromSystemID;
    QString FPassword;
    QString FUserName;
};

// The channel header block's values.
class TVelkadoHeaderHTNGXMLDispatcher {
public:
    bool IsOutbound() const { return FIsOutbound; }
    void SetIsOutbound(bool AValue) { FIsOutbound = AValue; }
    bool Active() const { return FActive; }
    void SetActive(bool AValue) { FActive = AValue; }
    const QString& HotelCode() const { return FHotelCode; }
    void SetHotelCode(const QString& AValue) { FHotelCode = AValue; }

private:
    bool FIsOutbound = false;
    bool FActive = false;
    QString FHotelCode;
};

// The HTNG envelope with the suite's own header block (active and outbound at first).
class TCustomVelkadoHTNGXMLDispatcher : public TCustomHTNGXMLDispatcher {
public:
    TCustomVelkadoHTNGXMLDispatcher();
    TVelkadoHeaderHTNGXMLDispatcher& VelkadoHeader() const { return *FVelkadoHeader; }

protected:
    QString HeaderBlock() const override;

private:
    std::unique_ptr<TVelkadoHeaderHTNGXMLDispatcher> FVelkadoHeader;
};

// Holds the service proxy (made by GetService once the dispatcher is whole) through which a
// concrete dispatcher calls its service.
class TCustomSOAPHTNGXMLDispatcher : public TCustomVelkadoHTNGXMLDispatcher {
public:
    void AfterConstruction() override;
    soap::IInvokable* Interface() const { return FInterface.get(); }
    // The proxy as the service's interface I; raises EXML when it is none or of another one.
    template <class I>
    I& Service() const
    {
        I* service = dynamic_cast<I*>(FInterface.get());
        if (!service)
            RaiseNoService();
        return *service;
    }

protected:
    virtual std::unique_ptr<soap::IInvokable> GetService() = 0;

private:
    [[noreturn]] void RaiseNoService() const;
    std::unique_ptr<soap::IInvokable> FInterface;
};

// --- class references of the shipper's parts

// The design's class reference of a base B: the class's name and its virtual constructor.
template <class B>
class TClassReference {
public:
    virtual ~TClassReference() = default;
    virtual QString ClassName() const = 0;
    virtual std::unique_ptr<B> Create() const = 0;
};

// The class reference of class T under base B; made whole the way B's objects are made.
template <class B, class T>
class TClassReferenceOf : public TClassReference<B> {
public:
    QString ClassName() const override { return ClassNameOf(typeid(T)); }
    std::unique_ptr<B> Create() const override
    {
        if constexpr (std::is_base_of_v<TCustomXMLDispatcher, T>)
            return TCustomXMLDispatcher::New<T>();
        else
            return std::make_unique<T>();
    }
};

template <class B, class T>
const TClassReference<B>& ClassReference()
{
    static const TClassReferenceOf<B, T> reference;
    return reference;
}

class TCustomProducerCriteria;
using TCustomProducerCriteriaClass = TClassReference<TCustomProducerCriteria>;
using TCustomXMLDispatcherClass = TClassReference<TCustomXMLDispatcher>;
using TCustomXMLLoggerClass = TClassReference<TCustomXMLLogger>;

// --- listeners

class TCustomListenerXML;
class TCustomProducerXML;

// The class of a listener: a message class with the key of the log entry a late answer
// belongs to, registered on the director's listener list.
class TCustomListenerXMLClass : public TCustomXMLClass {
public:
    // The key of the log entry that the incoming answer belongs to; -1 in the base.
    virtual int GetLoggerPK(const std::shared_ptr<IXMLNode>& ANode) const = 0;
    void Register() const override;
    void UnRegister() const override;
    // Create as a listener.
    std::unique_ptr<TCustomListenerXML> CreateListener() const;
};

class TCustomProducerXMLClass : public TCustomListenerXMLClass {
public:
    void Register() const override;
    void UnRegister() const override;
    std::unique_ptr<TCustomProducerXML> CreateProducer() const;
};

// The descriptor of listener or producer class T with the bindings TIncoming and TOutgoing;
// GetLoggerPK is T's class function of that name.
template <class T, class TIncoming, class TOutgoing,
          class TBase = std::conditional_t<std::is_base_of_v<TCustomProducerXML, T>, TCustomProducerXMLClass, TCustomListenerXMLClass>>
class TCustomListenerXMLClassOf : public TBase {
public:
    QString ClassName() const override { return ClassNameOf(typeid(T)); }
    std::unique_ptr<TCustomXML> Create() const override { return TCustomXML::New<T>(); }
    TCustomXMLBindingClass IncomingBinding() const override { return &XMLBindingClass<TIncoming>(); }
    TCustomXMLBindingClass OutgoingBinding() const override { return &XMLBindingClass<TOutgoing>(); }
    int GetLoggerPK(const std::shared_ptr<IXMLNode>& ANode) const override { return T::GetLoggerPK(ANode); }
};

// Handles an incoming document and builds the outgoing answer to it; the answer is not sent
// (the caller takes it from OutgoingOriginalXML or OutgoingDispatchedXML). A concrete class
// declares its descriptor (TCustomListenerXMLClassOf) and returns it from ListenerClass.
class TCustomListenerXML : public TCustomXML {
public:
    // Runs etIncoming and etOutgoing; the log-base journey is ojInbound.
    TCustomListenerXML();

    // New, then Execute of the document, node or file with etIncoming and etOutgoing.
    template <class T>
    static std::unique_ptr<T> NewExecuted(const std::shared_ptr<TXMLDocument>& ADoc);
    template <class T>
    static std::unique_ptr<T> NewExecuted(const std::shared_ptr<IXMLNode>& ANode);
    template <class T>
    static std::unique_ptr<T> NewExecuted(const QString& AFileName);

    virtual const TCustomListenerXMLClass& ListenerClass() const = 0;
    const TCustomXMLClass& XMLClass() const override { return ListenerClass(); }
    // The class function: -1, no log entry.
    static int GetLoggerPK(const std::shared_ptr<IXMLNode>& ANode);

    const QString& HotelCode() const { return FHotelCode; }
    // The code stored, and its channel configuration loaded by OTA hotel code.
    void SetHotelCode(const QString& Value);
    const TCustomerOTAKeys& Keys() const { return FCustomerOTAKeys; }
    // The keys stored; the hotel code becomes theirs.
    void SetKeys(const TCustomerOTAKeys& Value);
    const TExecuteTypes& ExecuteTypes() const { return FExecuteTypes; }

    // DoExecute of ExecuteTypes.
    void Execute() override;
    void Execute(const TExecuteTypes& ATypes);
    // The document put into the incoming container first.
    void Execute(const std::shared_ptr<TXMLDocument>& ADoc, const TExecuteTypes& ATypes);
    void Execute(const std::shared_ptr<IXMLNode>& ANode, const TExecuteTypes& ATypes);
    void Execute(const QString& AFileName, const TExecuteTypes& ATypes);

    // DoResume's answer.
    bool Resume() { return DoResume(); }
    // The stored record with the journey ojInbound.
    void GetLogBaseData(TLogBaseData& AData) const override;

protected:
    virtual bool DoResume() = 0;
    // The bound incoming node tested against the incoming binding, once more when that fails
    // or raises; raises EXML "<class>.CheckIncoming is not <tag>" when the second test fails.
    void CheckIncoming() override;
    std::shared_ptr<IXMLNode> GetDefaultNode() override { return GetIncoming(); }
    // The listener run: the incoming document checked and handled, then the outgoing one
    // made in the keys' namespace; ends with the silent abort when the incoming half failed.
    void Process(const TExecuteTypes& ATypes) override;
    // An empty document of the outgoing binding, in ANameSpace or, when that is empty, in the
    // binding's own namespace, put into the outgoing container.
    void InitOutgoing(const QString& ANameSpace);

    TExecuteTypes FExecuteTypes;

private:
    QString FHotelCode;
    TCustomerOTAKeys FCustomerOTAKeys;
};

template <class T>
std::unique_ptr<T> TCustomListenerXML::NewExecuted(const std::shared_ptr<TXMLDocument>& ADoc)
{
    std::unique_ptr<T> xml = TCustomXML::New<T>();
    xml->Execute(ADoc, {TExecuteType::etIncoming, TExecuteType::etOutgoing});
    return xml;
}

template <class T>
std::unique_ptr<T> TCustomListenerXML::NewExecuted(const std::shared_ptr<IXMLNode>& ANode)
{
    std::unique_ptr<T> xml = TCustomXML::New<T>();
    xml->Execute(ANode, {TExecuteType::etIncoming, TExecuteType::etOutgoing});
    return xml;
}

template <class T>
std::unique_ptr<T> TCustomListenerXML::NewExecuted(const QString& AFileName)
{
    std::unique_ptr<T> xml = TCustomXML::New<T>();
    xml->Execute(AFileName, {TExecuteType::etIncoming, TExecuteType::etOutgoing});
    return xml;
}

// --- producers

// What a producer builds its document from: the hotel code and its channel configuration;
// subclasses add the criteria of their document.
class TCustomProducerCriteria : public TObject {
public:
    const QString& HotelCode() const { return FHotelCode; }
    // The code stored, and its channel configuration loaded by OTA hotel code.
    void SetHotelCode(const QString& Value);
    const TCustomerOTAKeys& Keys() const { return FCustomerOTAKeys; }
    // The keys stored; the hotel code becomes theirs.
    void SetKeys(const TCustomerOTAKeys& Value);

private:
    QString FHotelCode;
    TCustomerOTAKeys FCustomerOTAKeys;
};

// Builds an outgoing document from criteria, sends it through its dispatcher, takes the answer
// in as its incoming document and handles it by its status; or picks up a late answer
// (etResume) of an exchange it started.
class TCustomProducerXML : public TCustomListenerXML {
public:
    // The listener's, with the log-base journey ojOutbound.
    TCustomProducerXML();

    // New with the logger and dispatcher, then Execute of the criteria: the exchange runs.
    template <class T>
    static std::unique_ptr<T> NewExecuted(TCustomProducerCriteria* ACriteria, TCustomXMLDispatcher* ADispatcher,
                                          TCustomXMLLogger* ALogger);

    virtual const TCustomProducerXMLClass& ProducerClass() const = 0;
    const TCustomListenerXMLClass& ListenerClass() const override { return ProducerClass(); }

    TCustomProducerCriteria* Criteria() const { return FCriteria; }
    void SetCriteria(TCustomProducerCriteria* AValue) { FCriteria = AValue; }
    // Read anew on every call.
    TXMLStatuses IncomingStatuses() { return GetIncomingStatuses(); }

    using TCustomListenerXML::Execute;
    // The criteria set, then Execute.
    void Execute(TCustomProducerCriteria* ACriteria);
    // The node put into the incoming container and handed to DoIncoming: no check, no
    // notification, no status handling.
    void TestIncoming(const std::shared_ptr<IXMLNode>& ANode);

    // The listener's record with the journey ojOutbound.
    void GetLogBaseData(TLogBaseData& AData) const override;

protected:
    virtual void CheckCriteria() {}
    virtual void LogCriteria() = 0;
    virtual void IncomingSuccess() = 0;
    virtual void IncomingWarning() = 0;
    virtual void IncomingError() = 0;
    // Only xsError while an answer is expected (oXMLIncoming), else only xsSuccess: an
    // accepted answer is an error unless a subclass evaluates it.
    virtual TXMLStatuses GetIncomingStatuses();
    virtual bool CanDispatch() { return true; }
    std::shared_ptr<IXMLNode> GetDefaultNode() override { return GetOutgoing(); }
    // The producer run: produce, send or resume, bind the answer, handle it by status or hand
    // it to the first listener that accepts it. Every failure but the silent abort is
    // recorded; each is raised again for the run frame.
    void Process(const TExecuteTypes& ATypes) override;

private:
    void Produce();
    void TakeAnswer(const TExecuteTypes& ATypes);
    void Redirect(const QString& AAnswer);

    TCustomProducerCriteria* FCriteria = nullptr;
};

template <class T>
std::unique_ptr<T> TCustomProducerXML::NewExecuted(TCustomProducerCriteria* ACriteria, TCustomXMLDispatcher* ADispatcher,
                                                   TCustomXMLLogger* ALogger)
{
    std::unique_ptr<T> xml = TCustomXML::New<T>(ALogger);
    xml->SetDispatcher(ADispatcher);
    xml->Execute(ACriteria);
    return xml;
}

// --- shippers

// The unit of work of one outgoing exchange: it makes and wires criteria, dispatcher, logger
// and producer from its four class functions, runs the producer and owns the four. Made
// through New (which runs AfterConstruction); freed through FreeObject or ForceFree
// (Units/foundation/SystemClassComponent.h), which raise one EForceFree when freeing a part
// failed; the destructor alone frees what is left without reporting.
class TCustomXMLShipper : public TObject, public IFallibleFree {
public:
    TCustomXMLShipper() = default;
    ~TCustomXMLShipper() override;
    TCustomXMLShipper(const TCustomXMLShipper&) = delete;
    TCustomXMLShipper& operator=(const TCustomXMLShipper&) = delete;

    template <class T>
    static std::unique_ptr<T> New()
    {
        std::unique_ptr<T> shipper = std::make_unique<T>();
        shipper->AfterConstruction();
        return shipper;
    }
    // The design's construction: criteria, dispatcher, logger, producer, the producer wired
    // to the three, then Initialize.
    virtual void AfterConstruction();

    TCustomProducerCriteria* Criteria() const { return FCriteria.get(); }
    TCustomXMLDispatcher* Dispatcher() const { return FDispatcher.get(); }
    TCustomXMLLogger* Logger() const { return FLogger.get(); }
    TCustomProducerXML* Producer() const { return FProducer.get(); }

    // The logger's new master entry, when there is a logger; then the producer's run.
    virtual void Execute();
    // The producer's two callbacks set, then Execute.
    void Execute(TCustomXML::TNodeEvent AIncomingProc, TCustomXML::TNodeEvent AOutgoingProc);

    // Finalize, then criteria, dispatcher, producer and logger freed in this order, each also
    // when an earlier one failed; one EForceFree at the end when any failed.
    void BeforeFree() override;

protected:
    // An instance of DispatcherClass.
    virtual std::unique_ptr<TCustomXMLDispatcher> CreateDispatcher();
    virtual const TCustomProducerCriteriaClass& CriteriaClass() const = 0;
    virtual const TCustomXMLDispatcherClass& DispatcherClass() const = 0;
    virtual const TCustomXMLLoggerClass& LoggerClass() const = 0;
    virtual const TCustomProducerXMLClass& ProducerClass() const = 0;
    virtual void Initialize() {}
    virtual void Finalize() {}

private:
    std::unique_ptr<TCustomProducerCriteria> FCriteria;
    std::unique_ptr<TCustomXMLDispatcher> FDispatcher;
    std::unique_ptr<TCustomXMLLogger> FLogger;
    std::unique_ptr<TCustomProducerXML> FProducer;
};

// --- the director

// Routes a document that arrives from outside to the listener class that handles it, or to
// the producer whose late answer it is. Its class lists are process-wide, made and freed by
// the unit's controller and kept in registration order; they are not locked: classes are
// registered at start-up, before any routing or look-up on another thread.
class TXMLDirector : public TObject {
public:
    // ALogger, ADispatcher: not owned; either may be none.
    TXMLDirector(TCustomXMLLogger* ALogger = nullptr, TCustomXMLDispatcher* ADispatcher = nullptr)
        : FLogger(ALogger), FDispatcher(ADispatcher)
    {
    }

    TCustomXMLLogger* Logger() const { return FLogger; }
    void SetLogger(TCustomXMLLogger* AValue) { FLogger = AValue; }
    TCustomXMLDispatcher* Dispatcher() const { return FDispatcher; }
    void SetDispatcher(TCustomXMLDispatcher* AValue) { FDispatcher = AValue; }

    // --- document functions
    // True when the text, trimmed, begins with "<".
    static bool IsXML(const QString& XMLOrFileName);
    // The document of the text when IsXML, else of the file of that name; raises EXMLDocError
    // when the text does not parse or the file cannot be read.
    static std::shared_ptr<TXMLDocument> CreateDocument(const QString& XMLOrFileName);

    // --- the listener classes: appended (a class registered twice is listed twice), removed
    // by first occurrence. Raises EXML while the unit is not started.
    static void RegisterXML(const TCustomListenerXMLClass& AXML);
    static void RegisterXMLs(const QList<const TCustomListenerXMLClass*>& AXMLs);
    static void UnRegisterXML(const TCustomListenerXMLClass& AXML);
    static void UnRegisterXMLs(const QList<const TCustomListenerXMLClass*>& AXMLs);
    static QList<const TCustomListenerXMLClass*> ListenerClasses();
    // The first registered class whose AtInstance of the document is true; none without one.
    static const TCustomListenerXMLClass* GetXMLListenerClass(const std::shared_ptr<TXMLDocument>& Doc, TAtInstanceType AType);
    static const TCustomListenerXMLClass* GetXMLListenerClass(const std::shared_ptr<IXMLNode>& Node, TAtInstanceType AType);
    static const TCustomListenerXMLClass* GetXMLListenerClass(const QString& XMLOrFileName, TAtInstanceType AType);
    // A listener class for the incoming document exists.
    static bool HasXMLListener(const std::shared_ptr<TXMLDocument>& Doc);
    static bool HasXMLListener(const std::shared_ptr<IXMLNode>& Node);
    static bool HasXMLListener(const QString& XMLOrFileName);

    // --- the producer classes, the same way.
    static void RegisterXML(const TCustomProducerXMLClass& AXML);
    static void RegisterXMLs(const QList<const TCustomProducerXMLClass*>& AXMLs);
    static void UnRegisterXML(const TCustomProducerXMLClass& AXML);
    static void UnRegisterXMLs(const QList<const TCustomProducerXMLClass*>& AXMLs);
    static QList<const TCustomProducerXMLClass*> ProducerClasses();
    static const TCustomProducerXMLClass* GetXMLProducerClass(const std::shared_ptr<TXMLDocument>& Doc, TAtInstanceType AType);
    static const TCustomProducerXMLClass* GetXMLProducerClass(const std::shared_ptr<IXMLNode>& Node, TAtInstanceType AType);
    static const TCustomProducerXMLClass* GetXMLProducerClass(const QString& XMLOrFileName, TAtInstanceType AType);
    // A producer class for the outgoing document exists.
    static bool HasXMLProducer(const std::shared_ptr<TXMLDocument>& Doc);
    static bool HasXMLProducer(const std::shared_ptr<IXMLNode>& Node);
    static bool HasXMLProducer(const QString& XMLOrFileName);

    // Routes one incoming document: to a new instance of its listener class, run with
    // etIncoming and etOutgoing; else, as a late answer, to a new instance of its producer
    // class, whose log entry the logger resumes, run with etIncoming and etResume. Raises EXML
    // "Class not registered!" when neither knows it, and "Cannot Resume without a Logger
    // class attached!" for a late answer without logger.
    std::shared_ptr<ICustomXML> Execute(const std::shared_ptr<TXMLDocument>& Doc);
    std::shared_ptr<ICustomXML> Execute(const std::shared_ptr<IXMLNode>& Node);
    std::shared_ptr<ICustomXML> Execute(const QString& XMLOrFileName);

private:
    TCustomXMLLogger* FLogger;
    TCustomXMLDispatcher* FDispatcher;
};

namespace XMLClassesXE {
class TUnitController {
public:
    // Makes the listener list, then the producer list.
    static void Initialization();
    // Frees both.
    static void Finalization();
};
} // namespace XMLClassesXE
