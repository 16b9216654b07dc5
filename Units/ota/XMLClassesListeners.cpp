// The listeners, producers, criteria, shippers and the director's class lists and routing of
// the XML message framework (declared in XMLClassesXE.h).
#include "Units/ota/XMLClassesXE.h"

#include "Platform/rtl/SysUtils.h"

namespace {

const TExecuteTypes ListenerTypes{TExecuteType::etIncoming, TExecuteType::etOutgoing};
const TExecuteTypes ResumeTypes{TExecuteType::etIncoming, TExecuteType::etResume};
const QString FailureFormat = QStringLiteral("Class: %s. Message: %s");

// The director's two lists; made and freed by the unit's controller.
std::unique_ptr<QList<const TCustomListenerXMLClass*>> ListenerList;
std::unique_ptr<QList<const TCustomProducerXMLClass*>> ProducerList;

template <class T>
QList<const T*>& Started(const std::unique_ptr<QList<const T*>>& AList)
{
    if (!AList)
        throw EXML(QStringLiteral("The XML director's class lists are not made: the unit XMLClasses.XE is not started."));
    return *AList;
}

template <class T>
QList<const T*> Copy(const std::unique_ptr<QList<const T*>>& AList)
{
    return AList ? *AList : QList<const T*>();
}

// The first class of the list whose test of the document or node is true.
template <class T, class D>
const T* FirstOf(const std::unique_ptr<QList<const T*>>& AList, const D& ADocOrNode, TAtInstanceType AType)
{
    for (const T* c : Copy(AList))
        if (c->AtInstance(ADocOrNode, AType))
            return c;
    return nullptr;
}

} // namespace

// --- class descriptors

void TCustomListenerXMLClass::Register() const
{
    TXMLDirector::RegisterXML(*this);
}

void TCustomListenerXMLClass::UnRegister() const
{
    TXMLDirector::UnRegisterXML(*this);
}

std::unique_ptr<TCustomListenerXML> TCustomListenerXMLClass::CreateListener() const
{
    std::unique_ptr<TCustomXML> xml = Create();
    auto* listener = dynamic_cast<TCustomListenerXML*>(xml.get());
    if (!listener)
        throw EXML(QStringLiteral("%1 makes no listener.").arg(ClassName()));
    xml.release();
    return std::unique_ptr<TCustomListenerXML>(listener);
}

void TCustomProducerXMLClass::Register() const
{
    TXMLDirector::RegisterXML(*this);
}

void TCustomProducerXMLClass::UnRegister() const
{
    TXMLDirector::UnRegisterXML(*this);
}

std::unique_ptr<TCustomProducerXML> TCustomProducerXMLClass::CreateProducer() const
{
    std::unique_ptr<TCustomXML> xml = Create();
    auto* producer = dynamic_cast<TCustomProducerXML*>(xml.get());
    if (!producer)
        throw EXML(QStringLiteral("%1 makes no producer.").arg(ClassName()));
    xml.release();
    return std::unique_ptr<TCustomProducerXML>(producer);
}

// --- listeners

TCustomListenerXML::TCustomListenerXML()
{
    FExecuteTypes = ListenerTypes;
    TLogBaseData data = LogBaseData();
    data.FJourney = TOTAJourney::ojInbound;
    SetLogBaseData(data);
}

int TCustomListenerXML::GetLoggerPK(const std::shared_ptr<IXMLNode>&)
{
    return -1;
}

void TCustomListenerXML::SetHotelCode(const QString& Value)
{
    FHotelCode = Value;
    FCustomerOTAKeys = TCustomerOTAFX::CustomerByOTAHotelCode(Value, QString());
}

void TCustomListenerXML::SetKeys(const TCustomerOTAKeys& Value)
{
    FCustomerOTAKeys = Value;
    FHotelCode = Value.HotelCode;
}

void TCustomListenerXML::Execute()
{
    DoExecute(FExecuteTypes);
}

void TCustomListenerXML::Execute(const TExecuteTypes& ATypes)
{
    FExecuteTypes = ATypes;
    Execute();
}

void TCustomListenerXML::Execute(const std::shared_ptr<TXMLDocument>& ADoc, const TExecuteTypes& ATypes)
{
    FExecuteTypes = ATypes;
    IncomingContainer().Change(ADoc);
    Execute();
}

void TCustomListenerXML::Execute(const std::shared_ptr<IXMLNode>& ANode, const TExecuteTypes& ATypes)
{
    FExecuteTypes = ATypes;
    IncomingContainer().Change(ANode);
    Execute();
}

void TCustomListenerXML::Execute(const QString& AFileName, const TExecuteTypes& ATypes)
{
    FExecuteTypes = ATypes;
    IncomingContainer().Change(AFileName);
    Execute();
}

void TCustomListenerXML::GetLogBaseData(TLogBaseData& AData) const
{
    TCustomXML::GetLogBaseData(AData);
    AData.FJourney = TOTAJourney::ojInbound;
}

void TCustomListenerXML::CheckIncoming()
{
    bool instance = false;
    try {
        instance = XMLClass().AtInstance(GetIncoming(), TAtInstanceType::aitIncoming);
    } catch (const Exception&) {
        instance = false;
    }
    if (instance)
        return;
    // Once more; what this attempt raises goes to the caller.
    if (!XMLClass().AtInstance(GetIncoming(), TAtInstanceType::aitIncoming))
        throw EXML(Format(QStringLiteral("%s.CheckIncoming is not %s"), {XMLClassName(), IncomingBinding()->TagName()}));
}

void TCustomListenerXML::InitOutgoing(const QString& ANameSpace)
{
    OutgoingContainer().Change(OutgoingBinding()->NewEmpty(ANameSpace));
}

void TCustomListenerXML::Process(const TExecuteTypes&)
{
    InformationFmt(QStringLiteral("Class: %s. "), {XMLClassName()});
    bool failed = false;
    if (HasOption(TXMLOption::oXMLIncoming)) {
        try {
            SetState(TXMLState::sXMLCheckIncoming);
            InformationFmt(QStringLiteral("XML Received: %s."), {IncomingOriginalXML()});
            CheckIncoming();
            SetState(TXMLState::sXMLHandleIncoming);
            Notify(XMLNotifyIncoming);
            DoIncoming(GetIncoming());
        } catch (const EAbort&) {
            // The silent abort: nothing to record.
        } catch (const Exception& e) {
            ErrorFmt(FailureFormat, {e.ClassName(), e.Message()}, TXMLError::eXMLNone);
            failed = true;
        }
    }
    if (HasOption(TXMLOption::oXMLOutgoing)) {
        QString nameSpace;
        if (!FHotelCode.isEmpty()) {
            SetKeys(TCustomerOTAFX::CustomerByOTAHotelCode(FHotelCode, QString()));
            nameSpace = FCustomerOTAKeys.XMLTargetNameSpace;
        }
        InitOutgoing(nameSpace);
        SetState(TXMLState::sXMLHandleOutgoing);
        DoOutgoing(GetOutgoing());
        if (Dispatcher())
            InformationFmt(QStringLiteral("Outgoing transformed by dispatcher: %s"), {DispatchedOutgoingXML()});
        Notify(XMLNotifyOutgoing);
        SetState(TXMLState::sXMLCheckOutgoing);
        CheckOutgoing();
    }
    if (failed)
        throw EAbort(QStringLiteral("Operation aborted"));
}

// --- criteria

void TCustomProducerCriteria::SetHotelCode(const QString& Value)
{
    FHotelCode = Value;
    FCustomerOTAKeys = TCustomerOTAFX::CustomerByOTAHotelCode(Value, QString());
}

void TCustomProducerCriteria::SetKeys(const TCustomerOTAKeys& Value)
{
    FCustomerOTAKeys = Value;
    FHotelCode = Value.HotelCode;
}

// --- producers

TCustomProducerXML::TCustomProducerXML()
{
    TLogBaseData data = LogBaseData();
    data.FJourney = TOTAJourney::ojOutbound;
    SetLogBaseData(data);
}

void TCustomProducerXML::Execute(TCustomProducerCriteria* ACriteria)
{
    SetCriteria(ACriteria);
    Execute();
}

void TCustomProducerXML::TestIncoming(const std::shared_ptr<IXMLNode>& ANode)
{
    IncomingContainer().Change(ANode);
    DoIncoming(ANode);
}

void TCustomProducerXML::GetLogBaseData(TLogBaseData& AData) const
{
    TCustomListenerXML::GetLogBaseData(AData);
    AData.FJourney = TOTAJourney::ojOutbound;
}

TXMLStatuses TCustomProducerXML::GetIncomingStatuses()
{
    if (HasOption(TXMLOption::oXMLIncoming))
        return TXMLStatuses{TXMLStatus::xsError};
    return TXMLStatuses{TXMLStatus::xsSuccess};
}

void TCustomProducerXML::Process(const TExecuteTypes& ATypes)
{
    try {
        if (ATypes.Contains(TExecuteType::etOutgoing) && HasOption(TXMLOption::oXMLOutgoing))
            Produce();
        if (ATypes.Contains(TExecuteType::etIncoming) && HasOption(TXMLOption::oXMLIncoming))
            TakeAnswer(ATypes);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        ErrorFmt(FailureFormat, {e.ClassName(), e.Message()}, TXMLError::eXMLNone);
        throw;
    }
}

void TCustomProducerXML::Produce()
{
    Information(QStringLiteral("Check criteria."));
    CheckCriteria();
    Information(QStringLiteral("Log criteria."));
    LogCriteria();
    Information(QStringLiteral("Init outgoing container."));
    QString nameSpace;
    if (FCriteria && !FCriteria->HotelCode().isEmpty()) {
        FCriteria->SetKeys(TCustomerOTAFX::CustomerByOTAHotelCode(FCriteria->HotelCode(), QString()));
        nameSpace = FCriteria->Keys().XMLTargetNameSpace;
    }
    InitOutgoing(nameSpace);
    SetState(TXMLState::sXMLHandleOutgoing);
    Information(QStringLiteral("Handle outgoing."));
    DoOutgoing(GetOutgoing());
    const std::shared_ptr<IXMLNode> outgoing = GetOutgoing();
    InformationFmt(QStringLiteral("XML produced: %s."), {outgoing ? outgoing->XML() : QString()});
    Notify(XMLNotifyOutgoing);
    SetState(TXMLState::sXMLCheckOutgoing);
    Information(QStringLiteral("Check out going."));
    CheckOutgoing();
}

void TCustomProducerXML::TakeAnswer(const TExecuteTypes& ATypes)
{
    TCustomXMLDispatcher* dispatcher = Dispatcher();
    if (!dispatcher)
        ErrorFmt(QStringLiteral("No dispatcher defined for %s"), {XMLClassName()}, TXMLError::eXMLException);
    QString answer;
    if (ATypes.Contains(TExecuteType::etOutgoing)) {
        SetState(TXMLState::sXMLSendingOutgoing);
        const QString logText = dispatcher->LogText();
        if (!logText.isEmpty())
            InformationFmt(QStringLiteral("Dispatcher (%s) info: %s."), {dispatcher->ClassName(), logText});
        InformationFmt(QStringLiteral("Send by dispatcher (%s): %s."), {dispatcher->ClassName(), DispatchedOutgoingXML()});
        if (!CanDispatch()) {
            const TXMLState sending = State();
            SetState(TXMLState::sXMLNoDispatch);
            Information(QStringLiteral("CanDispatch says there's nothing to ship."));
            SetState(sending);
            return;
        }
        answer = dispatcher->Send(GetOutgoing());
        InformationFmt(QStringLiteral("Received from dispatcher (%s): %s."), {dispatcher->ClassName(), answer});
    } else if (ATypes.Contains(TExecuteType::etResume)) {
        // The late answer is already in the incoming container.
        SetState(TXMLState::sXMLResuming);
        answer = IncomingStrippedXML();
        InformationFmt(QStringLiteral("Resuming: %s."), {answer});
        Resume();
    }
    SetState(TXMLState::sXMLBindingIncoming);
    IncomingContainer().Change(answer);
    const QString stripped = IncomingStrippedXML();
    if (stripped.isEmpty())
        return;
    if (!XMLClass().AtInstance(stripped, TAtInstanceType::aitIncoming)) {
        Redirect(stripped);
        return;
    }
    SetState(TXMLState::sXMLCheckIncoming);
    CheckIncoming();
    SetState(TXMLState::sXMLHandleIncoming);
    Notify(XMLNotifyIncoming);
    DoIncoming(GetIncoming());
    if (IncomingStatuses().Contains(TXMLStatus::xsSuccess))
        IncomingSuccess();
    if (IncomingStatuses().Contains(TXMLStatus::xsWarning))
        IncomingWarning();
    if (IncomingStatuses().Contains(TXMLStatus::xsError))
        IncomingError();
}

void TCustomProducerXML::Redirect(const QString& AAnswer)
{
    WarningFmt(QStringLiteral("Incoming XML to %s is not %s.AtInstance"), {XMLClassName(), IncomingBinding()->ClassName()},
               TXMLError::eXMLNone);
    const TCustomListenerXMLClass* listenerClass = TXMLDirector::GetXMLListenerClass(AAnswer, TAtInstanceType::aitIncoming);
    if (!listenerClass) {
        Error(QStringLiteral("No additional listener was found! Incoming XML was not handled."), TXMLError::eXMLException);
        return;
    }
    InformationFmt(QStringLiteral("Redirected to %s."), {listenerClass->ClassName()});
    const std::shared_ptr<TXMLDocument> document = TXMLDirector::CreateDocument(AAnswer);
    std::unique_ptr<TCustomListenerXML> listener = listenerClass->CreateListener();
    listener->SetLogger(Logger());
    listener->Execute(document, ListenerTypes);
}

// --- shippers

TCustomXMLShipper::~TCustomXMLShipper()
{
    // What BeforeFree did not free goes in the same order, without report.
    FCriteria.reset();
    FDispatcher.reset();
    FProducer.reset();
    FLogger.reset();
}

void TCustomXMLShipper::AfterConstruction()
{
    FCriteria = CriteriaClass().Create();
    FDispatcher = CreateDispatcher();
    FLogger = LoggerClass().Create();
    FProducer = ProducerClass().CreateProducer();
    FProducer->SetCriteria(FCriteria.get());
    FProducer->SetDispatcher(FDispatcher.get());
    FProducer->SetLogger(FLogger.get());
    Initialize();
}

std::unique_ptr<TCustomXMLDispatcher> TCustomXMLShipper::CreateDispatcher()
{
    return DispatcherClass().Create();
}

void TCustomXMLShipper::Execute()
{
    if (FLogger)
        FLogger->New();
    FProducer->Execute();
}

void TCustomXMLShipper::Execute(TCustomXML::TNodeEvent AIncomingProc, TCustomXML::TNodeEvent AOutgoingProc)
{
    FProducer->SetOnIncoming(std::move(AIncomingProc));
    FProducer->SetOnOutgoing(std::move(AOutgoingProc));
    Execute();
}

void TCustomXMLShipper::BeforeFree()
{
    Finalize();
    ForceFree(FCriteria, FDispatcher, FProducer, FLogger);
}

// --- the director

void TXMLDirector::RegisterXML(const TCustomListenerXMLClass& AXML)
{
    Started(ListenerList).append(&AXML);
}

void TXMLDirector::RegisterXMLs(const QList<const TCustomListenerXMLClass*>& AXMLs)
{
    for (const TCustomListenerXMLClass* c : AXMLs)
        RegisterXML(*c);
}

void TXMLDirector::UnRegisterXML(const TCustomListenerXMLClass& AXML)
{
    Started(ListenerList).removeOne(&AXML);
}

void TXMLDirector::UnRegisterXMLs(const QList<const TCustomListenerXMLClass*>& AXMLs)
{
    for (const TCustomListenerXMLClass* c : AXMLs)
        UnRegisterXML(*c);
}

QList<const TCustomListenerXMLClass*> TXMLDirector::ListenerClasses()
{
    return Copy(ListenerList);
}

const TCustomListenerXMLClass* TXMLDirector::GetXMLListenerClass(const std::shared_ptr<TXMLDocument>& Doc, TAtInstanceType AType)
{
    return FirstOf(ListenerList, Doc, AType);
}

const TCustomListenerXMLClass* TXMLDirector::GetXMLListenerClass(const std::shared_ptr<IXMLNode>& Node, TAtInstanceType AType)
{
    return FirstOf(ListenerList, Node, AType);
}

const TCustomListenerXMLClass* TXMLDirector::GetXMLListenerClass(const QString& XMLOrFileName, TAtInstanceType AType)
{
    return GetXMLListenerClass(CreateDocument(XMLOrFileName), AType);
}

bool TXMLDirector::HasXMLListener(const std::shared_ptr<TXMLDocument>& Doc)
{
    return GetXMLListenerClass(Doc, TAtInstanceType::aitIncoming) != nullptr;
}

bool TXMLDirector::HasXMLListener(const std::shared_ptr<IXMLNode>& Node)
{
    return GetXMLListenerClass(Node, TAtInstanceType::aitIncoming) != nullptr;
}

bool TXMLDirector::HasXMLListener(const QString& XMLOrFileName)
{
    return GetXMLListenerClass(XMLOrFileName, TAtInstanceType::aitIncoming) != nullptr;
}

void TXMLDirector::RegisterXML(const TCustomProducerXMLClass& AXML)
{
    Started(ProducerList).append(&AXML);
}

void TXMLDirector::RegisterXMLs(const QList<const TCustomProducerXMLClass*>& AXMLs)
{
    for (const TCustomProducerXMLClass* c : AXMLs)
        RegisterXML(*c);
}

void TXMLDirector::UnRegisterXML(const TCustomProducerXMLClass& AXML)
{
    Started(ProducerList).removeOne(&AXML);
}

void TXMLDirector::UnRegisterXMLs(const QList<const TCustomProducerXMLClass*>& AXMLs)
{
    for (const TCustomProducerXMLClass* c : AXMLs)
        UnRegisterXML(*c);
}

QList<const TCustomProducerXMLClass*> TXMLDirector::ProducerClasses()
{
    return Copy(ProducerList);
}

const TCustomProducerXMLClass* TXMLDirector::GetXMLProducerClass(const std::shared_ptr<TXMLDocument>& Doc, TAtInstanceType AType)
{
    return FirstOf(ProducerList, Doc, AType);
}

const TCustomProducerXMLClass* TXMLDirector::GetXMLProducerClass(const std::shared_ptr<IXMLNode>& Node, TAtInstanceType AType)
{
    return FirstOf(ProducerList, Node, AType);
}

const TCustomProducerXMLClass* TXMLDirector::GetXMLProducerClass(const QString& XMLOrFileName, TAtInstanceType AType)
{
    return GetXMLProducerClass(CreateDocument(XMLOrFileName), AType);
}

bool TXMLDirector::HasXMLProducer(const std::shared_ptr<TXMLDocument>& Doc)
{
    return GetXMLProducerClass(Doc, TAtInstanceType::aitOutgoing) != nullptr;
}

bool TXMLDirector::HasXMLProducer(const std::shared_ptr<IXMLNode>& Node)
{
    return GetXMLProducerClass(Node, TAtInstanceType::aitOutgoing) != nullptr;
}

bool TXMLDirector::HasXMLProducer(const QString& XMLOrFileName)
{
    return GetXMLProducerClass(XMLOrFileName, TAtInstanceType::aitOutgoing) != nullptr;
}

std::shared_ptr<ICustomXML> TXMLDirector::Execute(const std::shared_ptr<TXMLDocument>& Doc)
{
    return Execute(Doc ? Doc->DocumentElement() : nullptr);
}

std::shared_ptr<ICustomXML> TXMLDirector::Execute(const QString& XMLOrFileName)
{
    return Execute(CreateDocument(XMLOrFileName));
}

std::shared_ptr<ICustomXML> TXMLDirector::Execute(const std::shared_ptr<IXMLNode>& Node)
{
    if (const TCustomListenerXMLClass* listenerClass = GetXMLListenerClass(Node, TAtInstanceType::aitIncoming)) {
        std::shared_ptr<TCustomListenerXML> listener = listenerClass->CreateListener();
        if (FLogger) {
            FLogger->New();
            listener->SetLogger(FLogger);
        }
        listener->SetDispatcher(FDispatcher);
        listener->Execute(Node, ListenerTypes);
        return listener;
    }
    // A late answer to an exchange that a producer started.
    const TCustomProducerXMLClass* producerClass = GetXMLProducerClass(Node, TAtInstanceType::aitIncoming);
    if (!producerClass)
        throw EXML(QStringLiteral("Class not registered!"));
    std::shared_ptr<TCustomProducerXML> producer = producerClass->CreateProducer();
    if (!FLogger)
        throw EXML(QStringLiteral("Cannot Resume without a Logger class attached!"));
    FLogger->Resume(producerClass->GetLoggerPK(Node));
    producer->SetLogger(FLogger);
    producer->SetDispatcher(FDispatcher);
    producer->Execute(Node, ResumeTypes);
    return producer;
}

// --- the unit's controller

void XMLClassesXE::TUnitController::Initialization()
{
    ListenerList = std::make_unique<QList<const TCustomListenerXMLClass*>>();
    ProducerList = std::make_unique<QList<const TCustomProducerXMLClass*>>();
}

void XMLClassesXE::TUnitController::Finalization()
{
    ProducerList.reset();
    ListenerList.reset();
}
