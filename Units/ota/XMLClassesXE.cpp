#include "Units/ota/XMLClassesXE.h"

#include "Units/foundation/FileCL.h"
#include "Units/foundation/Win32CL.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/soap/Remotable.h"

// --- bulletins

TXMLBulletins::TXMLBulletins(TItemClass AItemClass) : FItemClass(std::move(AItemClass)) {}

TXMLBulletin& TXMLBulletins::Add(const QString& AText)
{
    std::unique_ptr<TXMLBulletin> item = FItemClass ? FItemClass() : std::make_unique<TXMLBulletin>();
    item->SetText(AText);
    FItems.push_back(std::move(item));
    return *FItems.back();
}

// --- director

bool TXMLDirector::IsXML(const QString& XMLOrFileName)
{
    return XMLOrFileName.trimmed().startsWith(QLatin1Char('<'));
}

std::shared_ptr<TXMLDocument> TXMLDirector::CreateDocument(const QString& XMLOrFileName)
{
    if (IsXML(XMLOrFileName))
        return LoadXMLData(XMLOrFileName);
    return LoadXMLDocument(XMLOrFileName);
}

// --- envelope stripping

namespace {

const QString EnvelopeSuffix = QStringLiteral(":Envelope");

bool EndsWithCaseless(const QString& AName, const QString& ATail)
{
    return AName.endsWith(ATail, Qt::CaseInsensitive);
}

} // namespace

bool IsEnvelope(const QString& NodeName)
{
    return EndsWithCaseless(NodeName, EnvelopeSuffix);
}

std::shared_ptr<IXMLNode> StripEnvelope(const std::shared_ptr<IXMLNode>& Node)
{
    if (!Node || !IsEnvelope(Node->NodeName()))
        return Node;
    // The header precedes the body, whose first element is the payload.
    if (Node->ChildCount() < 2)
        throw EXMLDocError(QStringLiteral("The SOAP envelope \"%1\" has no body after its header.").arg(Node->NodeName()));
    const std::shared_ptr<IXMLNode> body = Node->ChildNodeAt(1);
    if (body->ChildCount() < 1)
        throw EXMLDocError(QStringLiteral("The body \"%1\" of the SOAP envelope holds no payload.").arg(body->NodeName()));
    return body->ChildNodeAt(0);
}

QString StrippedXML(const QString& XML)
{
    const std::shared_ptr<TXMLDocument> document = LoadXMLData(XML);
    const std::shared_ptr<IXMLNode> root = document->DocumentElement();
    return root ? StripEnvelope(root)->XML() : QString();
}

// --- containers

QString TXMLContainerOriginal::AsXML() const
{
    const std::shared_ptr<IXMLNode>& node = FBody->Node();
    return node ? node->XML() : QString();
}

std::shared_ptr<TXMLDocument> TXMLContainerOriginal::AsDoc() const
{
    return FBody->Doc();
}

std::shared_ptr<IXMLNode> TXMLContainerOriginal::AsNode() const
{
    return FBody->Node();
}

QString TXMLContainerStripped::AsXML() const
{
    const QString original = FBody->Original().AsXML();
    return original.isEmpty() ? QString() : StrippedXML(original);
}

std::shared_ptr<TXMLDocument> TXMLContainerStripped::AsDoc() const
{
    return LoadXMLData(AsXML());
}

std::shared_ptr<IXMLNode> TXMLContainerStripped::AsNode() const
{
    return AsDoc()->DocumentElement();
}

TXMLContainer::TXMLContainer() = default;

TXMLContainer::TXMLContainer(const QString& AXMLOrFileName)
{
    Change(AXMLOrFileName);
}

TXMLContainer::TXMLContainer(const std::shared_ptr<TXMLDocument>& ADoc)
{
    Change(ADoc);
}

TXMLContainer::TXMLContainer(const std::shared_ptr<IXMLNode>& ANode)
{
    Change(ANode);
}

void TXMLContainer::Change(const std::shared_ptr<TXMLDocument>& ADoc)
{
    FDoc = ADoc;
    FNode = ADoc ? ADoc->DocumentElement() : nullptr;
    Changed();
}

void TXMLContainer::Change(const std::shared_ptr<IXMLNode>& ANode)
{
    FNode = ANode;
    FDoc = ANode ? ANode->OwnerDocument() : nullptr;
    Changed();
}

void TXMLContainer::Change(const QString& AXMLOrFileName)
{
    // An empty text is no file name: the container becomes empty.
    if (AXMLOrFileName.trimmed().isEmpty())
        Change(NewXMLDocument());
    else
        Change(TXMLDirector::CreateDocument(AXMLOrFileName));
}

void TXMLContainer::Changed()
{
    if (FCallBack)
        FCallBack();
}

// --- bindings

void TCustomXMLBinding::RaiseNoNode() const
{
    throw Exception(Format(QStringLiteral("%s.AtInstance (Unexpected TCustomXMLBinding.AtInstance = nil)"), {ClassName()}));
}

bool TCustomXMLBinding::AtInstance(const std::shared_ptr<TXMLDocument>& Doc) const
{
    if (!Doc || !Doc->HasDocumentElement())
        RaiseNoNode();
    return AtInstance(Doc->DocumentElement());
}

bool TCustomXMLBinding::AtInstance(const std::shared_ptr<IXMLNode>& ANode) const
{
    if (!ANode)
        RaiseNoNode();
    const QString name = ANode->NodeName();
    if (IsEnvelope(name))
        return AtInstance(StripEnvelope(ANode)->XML());
    // A suffix match, so that a prefixed name matches a tag name written without prefix.
    if (!EndsWithCaseless(name, TagName()))
        return false;
    const std::shared_ptr<TXMLDocument> owner = ANode->OwnerDocument();
    if (owner && owner->HasDocBinding())
        return TasteIt(ANode);
    return TasteIt(Node(ANode));
}

bool TCustomXMLBinding::AtInstance(const QString& XML) const
{
    return AtInstance(LoadXMLData(XML));
}

bool TCustomXMLBinding::TasteIt(const std::shared_ptr<IXMLNode>& ANode) const
{
    return ANode != nullptr;
}

std::shared_ptr<IXMLNode> TCustomXMLBinding::Clone(const std::shared_ptr<IXMLNode>& Node) const
{
    if (!Node)
        return nullptr;
    return NewXML(Node->XML());
}

std::shared_ptr<IXMLNode> TCustomXMLBinding::Interface(const std::shared_ptr<TXMLDocument>& Doc) const
{
    if (!Doc)
        return nullptr;
    if (DocNodeClass())
        return Doc->GetDocBinding(TagName(), DocNodeClass(), TargetNamespace());
    return Doc->DocumentElement();
}

std::shared_ptr<IXMLNode> TCustomXMLBinding::Node(const std::shared_ptr<IXMLNode>& ANode) const
{
    if (!ANode)
        return nullptr;
    const std::shared_ptr<TXMLDocument> document = NewXMLDocument();
    document->SetDocumentElement(*ANode);
    return document->GetDocBinding(TagName(), DocNodeClass());
}

std::shared_ptr<IXMLNode> TCustomXMLBinding::Load(const QString& AFileName) const
{
    return Interface(LoadXMLDocument(AFileName));
}

std::shared_ptr<IXMLNode> TCustomXMLBinding::NewEmpty(const QString& ATargetNameSpace) const
{
    const std::shared_ptr<TXMLDocument> document = NewXMLDocument(QStringLiteral("1.0"));
    return document->GetDocBinding(TagName(), DocNodeClass(), ATargetNameSpace.isEmpty() ? TargetNamespace() : ATargetNameSpace);
}

std::shared_ptr<IXMLNode> TCustomXMLBinding::NewXML(const QString& AXML) const
{
    return LoadXMLData(AXML)->GetDocBinding(TagName(), DocNodeClass());
}

// --- message classes

std::unique_ptr<TCustomXML> TCustomXMLClass::Create(TCustomXMLLogger* ALogger) const
{
    std::unique_ptr<TCustomXML> xml = Create();
    xml->SetLogger(ALogger);
    return xml;
}

TCustomXMLBindingClass TCustomXMLClass::Binding(TAtInstanceType AType) const
{
    return AType == TAtInstanceType::aitOutgoing ? OutgoingBinding() : IncomingBinding();
}

bool TCustomXMLClass::AtInstance(const std::shared_ptr<TXMLDocument>& Doc, TAtInstanceType AType) const
{
    return Binding(AType)->AtInstance(Doc);
}

bool TCustomXMLClass::AtInstance(const std::shared_ptr<IXMLNode>& Node, TAtInstanceType AType) const
{
    return Binding(AType)->AtInstance(Node);
}

bool TCustomXMLClass::AtInstance(const QString& XML, TAtInstanceType AType) const
{
    return Binding(AType)->AtInstance(XML);
}

// --- the message

namespace {

const TXMLOptions AllXMLOptions{TXMLOption::oXMLIncoming, TXMLOption::oXMLOutgoing, TXMLOption::oXMLLog};

} // namespace

TCustomXML::TCustomXML()
{
    // The design's order: the container callbacks' holder (the lambdas below), the bulletin
    // lists, the state, the subject, Clear, the options, the containers with their callbacks,
    // the log-base record's flag and status, the two node callbacks.
    FErrors = CreateErrors();
    FWarnings = CreateWarnings();
    FState = TXMLState::sXMLNone;
    FSubject = std::make_unique<TqxSubject>();
    Clear();
    SetOptions(AllXMLOptions);
    FIncomingContainer.SetCallback([this] { FIncoming.reset(); });
    FOutgoingContainer.SetCallback([this] { FOutgoing.reset(); });
    FLogBaseData.FOnlyCRSKeysFlag = false;
    FLogBaseData.FStatus = TOTACommunicationStatus::ocsUnknown;
    FOnIncoming = nullptr;
    FOnOutgoing = nullptr;
}

void TCustomXML::AfterConstruction()
{
    // The overridable steps again, now that a derived class's overrides are in place.
    FErrors = CreateErrors();
    FWarnings = CreateWarnings();
    Clear();
    OptionsChanged();
}

TCustomXML::~TCustomXML()
{
    SetLogger(nullptr);
}

std::unique_ptr<TXMLErrors> TCustomXML::CreateErrors()
{
    return std::make_unique<TXMLErrors>();
}

std::unique_ptr<TXMLWarnings> TCustomXML::CreateWarnings()
{
    return std::make_unique<TXMLWarnings>();
}

void TCustomXML::Clear()
{
    FIncoming.reset();
    FOutgoing.reset();
    FErrors->Clear();
    FWarnings->Clear();
}

void TCustomXML::SetLogger(TCustomXMLLogger* Value)
{
    if (FLogger)
        FLogger->RemoveXML(*this);
    FLogger = Value;
    if (FLogger)
        FLogger->AddXML(*this);
}

void TCustomXML::SetOptions(const TXMLOptions& AValue)
{
    FOptions = AValue;
    OptionsChanged();
}

void TCustomXML::OptionsChanged()
{
    FSubject->SetEnabled(HasOption(TXMLOption::oXMLLog));
}

void TCustomXML::DoIncoming(const std::shared_ptr<IXMLNode>& Node)
{
    if (FOnIncoming)
        FOnIncoming(Node);
}

void TCustomXML::DoOutgoing(const std::shared_ptr<IXMLNode>& Node)
{
    if (FOnOutgoing)
        FOnOutgoing(Node);
}

void TCustomXML::Notify(int ACode, const QString& AText)
{
    FSubject->Notify(ACode, this, {TValue(Variant(AText))});
}

void TCustomXML::Notify(int ACode)
{
    FSubject->Notify(ACode, this, {});
}

void TCustomXML::Information(const QString& Message)
{
    Notify(XMLNotifyInformation, Message);
}

void TCustomXML::Information(const QString& Message, int ALogType)
{
    Notify(ALogType, Message);
}

void TCustomXML::InformationFmt(const QString& Message, const TVarRecs& Args)
{
    Information(Format(Message, Args));
}

void TCustomXML::Success(const QString& Message)
{
    Notify(XMLNotifySuccess, QStringLiteral("Success:") + Message);
}

TXMLBulletin& TCustomXML::Warning(const QString& Message, TXMLError AAction)
{
    TXMLBulletin& bulletin = FWarnings->Add(QString());
    DoWarning(bulletin, Message, AAction);
    return bulletin;
}

TXMLBulletin& TCustomXML::WarningFmt(const QString& Message, const TVarRecs& Args, TXMLError AAction)
{
    return Warning(Format(Message, Args), AAction);
}

TXMLBulletin& TCustomXML::Error(const QString& Message, TXMLError AAction)
{
    TXMLBulletin& bulletin = FErrors->Add(QString());
    DoError(bulletin, Message, AAction);
    return bulletin;
}

TXMLBulletin& TCustomXML::ErrorFmt(const QString& Message, const TVarRecs& Args, TXMLError AAction)
{
    return Error(Format(Message, Args), AAction);
}

namespace {

struct TBulletinKind {
    QString Prefix;
    int Code;
};

// The prefix and code of each action, for errors and for warnings.
TBulletinKind ErrorKind(TXMLError AAction)
{
    switch (AAction) {
    case TXMLError::eXMLAbort: return {QStringLiteral("Abort: "), XMLNotifyErrorAbort};
    case TXMLError::eXMLException: return {QStringLiteral("Exception: "), XMLNotifyErrorException};
    case TXMLError::eXMLNone: break;
    }
    return {QStringLiteral("Log error: "), XMLNotifyErrorLog};
}

TBulletinKind WarningKind(TXMLError AAction)
{
    switch (AAction) {
    case TXMLError::eXMLAbort: return {QStringLiteral("Abort: "), XMLNotifyWarningAbort};
    case TXMLError::eXMLException: return {QStringLiteral("Exception: "), XMLNotifyWarningException};
    case TXMLError::eXMLNone: break;
    }
    return {QStringLiteral("Log warning: "), XMLNotifyWarningLog};
}

void Act(TXMLError AAction, const QString& AText)
{
    switch (AAction) {
    case TXMLError::eXMLAbort: throw EAbort(QStringLiteral("Operation aborted"));
    case TXMLError::eXMLException: throw EXMLError(AText);
    case TXMLError::eXMLNone: break;
    }
}

} // namespace

void TCustomXML::DoError(TXMLBulletin& Bulletin, const QString& Text, TXMLError Action)
{
    const TBulletinKind kind = ErrorKind(Action);
    Bulletin.SetText(kind.Prefix + Text);
    Notify(kind.Code, Bulletin.Text());
    Act(Action, Text);
}

void TCustomXML::DoWarning(TXMLBulletin& Bulletin, const QString& Text, TXMLError Action)
{
    InformationFmt(QStringLiteral("Class: %s. "), {XMLClassName()});
    const TBulletinKind kind = WarningKind(Action);
    Bulletin.SetText(kind.Prefix + Text);
    Notify(kind.Code, Bulletin.Text());
    Act(Action, Text);
}

std::shared_ptr<IXMLNode> TCustomXML::Bound(TXMLContainer& AContainer, std::shared_ptr<IXMLNode>& ACache,
                                            TCustomXMLBindingClass ABinding)
{
    if (AContainer.HasContents() && !ACache)
        ACache = ABinding->Node(AContainer.Stripped().AsNode());
    return ACache;
}

std::shared_ptr<IXMLNode> TCustomXML::GetIncoming()
{
    return Bound(FIncomingContainer, FIncoming, IncomingBinding());
}

std::shared_ptr<IXMLNode> TCustomXML::GetOutgoing()
{
    return Bound(FOutgoingContainer, FOutgoing, OutgoingBinding());
}

QString TCustomXML::Dispatched(const std::shared_ptr<IXMLNode>& ANode)
{
    // No document, no envelope: nothing to show.
    if (!ANode)
        return QString();
    const QString xml = ANode->XML();
    return FDispatcher ? FDispatcher->TransformForLog(xml) : xml;
}

QString TCustomXML::DispatchedIncomingXML()
{
    return Dispatched(GetIncoming());
}

QString TCustomXML::DispatchedOutgoingXML()
{
    return Dispatched(GetOutgoing());
}

QString TCustomXML::IncomingOriginalXML()
{
    return FIncomingContainer.Original().AsXML();
}

QString TCustomXML::IncomingStrippedXML()
{
    return FIncomingContainer.Stripped().AsXML();
}

QString TCustomXML::IncomingDispatchedXML()
{
    return DispatchedIncomingXML();
}

std::shared_ptr<IXMLNode> TCustomXML::IncomingNode()
{
    return GetIncoming();
}

QString TCustomXML::OutgoingOriginalXML()
{
    return FOutgoingContainer.Original().AsXML();
}

QString TCustomXML::OutgoingStrippedXML()
{
    return FOutgoingContainer.Stripped().AsXML();
}

QString TCustomXML::OutgoingDispatchedXML()
{
    return DispatchedOutgoingXML();
}

std::shared_ptr<IXMLNode> TCustomXML::OutgoingNode()
{
    return GetOutgoing();
}

void TCustomXML::DoExecute(const TExecuteTypes& ATypes)
{
    FState = TXMLState::sXMLBegin;
    struct TEndGuard {
        TXMLState& State;
        ~TEndGuard() { State = TXMLState::sXMLEnd; }
    } guard{FState};

    const QString program = TFileCL::ModuleFileName();
    const QString revision = TWin32CL::GetFileVersion(program).SubVersionRevision;
    InformationFmt(QStringLiteral("Class: %s.DoExecute (Begin). File: %s. SubVersion Revision: %s"),
                   {XMLClassName(), program, revision});
    Information(revision, XMLNotifyRevision);
    TDateTime created, accessed, modified;
    // Times the file system does not give stay empty rather than read as 30 December 1899.
    const bool haveTimes = TFileCL::GetFileTimes(program, created, accessed, modified);
    auto timeText = [haveTimes](TDateTime ATime) { return haveTimes ? DateTimeToStr(ATime) : QString(); };
    InformationFmt(QStringLiteral("Creation: %s. Access: %s. Modification: %s."),
                   {timeText(created), timeText(accessed), timeText(modified)});
    try {
        Process(ATypes);
    } catch (const soap::ERemotableException&) {
        throw;
    } catch (const ESendException&) {
        throw;
    } catch (const EXML&) {
        // Recorded when it was raised.
    } catch (const EAbort&) {
        // The silent abort: recorded when it was raised.
    } catch (const Exception& e) {
        ErrorFmt(QStringLiteral("Exception class: %s. Message: %s"), {e.ClassName(), e.Message()}, TXMLError::eXMLNone);
    }
    InformationFmt(QStringLiteral("Class: %s.DoExecute (End)"), {XMLClassName()});
}

// --- the exchange logger

namespace {

// Knows its message, so that a logger that ends first can detach itself from it.
class TXMLLoggerObserver : public TqxObserver {
public:
    TCustomXML* FXML = nullptr;
};

} // namespace

TCustomXMLLogger::TCustomXMLLogger() = default;

TCustomXMLLogger::~TCustomXMLLogger()
{
    for (int i = 0; i < FObservers.Count(); ++i)
        if (auto* observer = dynamic_cast<TXMLLoggerObserver*>(FObservers.GetItem(i)))
            if (observer->FXML && observer->FXML->FLogger == this)
                observer->FXML->FLogger = nullptr;
}

std::unique_ptr<TqxObserver> TCustomXMLLogger::NewObserver()
{
    auto observer = std::make_unique<TXMLLoggerObserver>();
    observer->SetOnCall([this](TqxObserver*, int Msg, TObject* Caller, const QList<TValue>& Data) { Observed(Msg, Caller, Data); });
    return observer;
}

void TCustomXMLLogger::AddXML(TCustomXML& AXML)
{
    std::unique_ptr<TqxObserver> observer = NewObserver();
    if (auto* own = dynamic_cast<TXMLLoggerObserver*>(observer.get()))
        own->FXML = &AXML;
    TqxObserver* attached = observer.get();
    FObservers.Add(std::move(observer));
    AXML.Subject().Attach(attached);
}

void TCustomXMLLogger::RemoveXML(TCustomXML& AXML)
{
    for (int i = FObservers.Count() - 1; i >= 0; --i) {
        TqxObserver* observer = FObservers.GetItem(i);
        if (AXML.Subject().HasObserver(observer))
            FObservers.Remove(observer);   // frees it, which detaches it
    }
}

void TCustomXMLLogger::Observed(int ACode, TObject* ACaller, const QList<TValue>& AData)
{
    auto* xml = dynamic_cast<TCustomXML*>(ACaller);
    if (!xml)
        return;
    std::shared_ptr<IXMLNode> node;
    if (ACode == XMLNotifyIncoming)
        node = xml->GetIncoming();
    else if (ACode == XMLNotifyOutgoing)
        node = xml->GetOutgoing();
    QString rootName;
    QString nodeXML;
    if (node) {
        const std::shared_ptr<TXMLDocument> owner = node->OwnerDocument();
        const std::shared_ptr<IXMLNode> root = owner ? owner->DocumentElement() : nullptr;
        rootName = root ? root->NodeName() : QString();
        nodeXML = node->XML();
    }
    const QString text = AData.isEmpty() || AData.first().Kind() != TValue::TKind::Simple ? QString()
                                                                                          : VarToStr(AData.first().AsVariant());
    WriteLog(*xml, rootName, nodeXML, ACode, QString(), xml->State(), Now(), QString(), QString(), text);
}

// --- dispatchers

QString TCustomXMLDispatcher::Send(const std::shared_ptr<IXMLNode>& ANode)
{
    return Send(ANode ? ANode->XML() : QString());
}

QString TCustomXMLDispatcher::Send(const QString& AXML)
{
    FXML = AXML;
    try {
        return RemoveBOM(DoSend());
    } catch (soap::ERemotableException&) {
        throw;
    } catch (ESendException& e) {
        e.SetMessage(Format(QStringLiteral("<EXCEPTION in %s.Send> %s."), {ClassName(), e.Message()}));
        throw;
    } catch (Exception& e) {
        e.SetMessage(Format(QStringLiteral("<EXCEPTION in %s.Send> %s. XML: %s"), {ClassName(), e.Message(), AXML}));
        throw;
    }
}

QString TCustomXMLDispatcher::RemoveBOM(const QString& Text) const
{
    static const QString ByteMarkAsSingleBytes = QStringLiteral("\u00EF\u00BB\u00BF");
    if (Text.startsWith(ByteMarkAsSingleBytes))
        return Text.mid(ByteMarkAsSingleBytes.size());
    if (Text.startsWith(QChar(0xFEFF)))
        return Text.mid(1);
    return Text;
}

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString SoapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString XmlSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString XmlSchemaInstanceNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString HTNGHeaderNamespace = QStringLiteral("http://htng.org/1.1/Header/");

// A value as XML text: a user name or password with "<" or "&" must not end the element or
// add elements of its own.
QString XmlText(const QString& AValue)
{
    QString text;
    text.reserve(AValue.size());
    for (const QChar c : AValue) {
        switch (c.unicode()) {
        case '&': text += QLatin1String("&amp;"); break;
        case '<': text += QLatin1String("&lt;"); break;
        case '>': text += QLatin1String("&gt;"); break;
        default: text += c; break;
        }
    }
    return text;
}

QString Line(int AIndent, const QString& AText)
{
    return QString(AIndent, QLatin1Char(' ')) + AText + CRLF;
}

QString Element(int AIndent, const QString& AName, const QString& AValue)
{
    return Line(AIndent, QLatin1Char('<') + AName + QLatin1Char('>') + XmlText(AValue) + QStringLiteral("</") + AName + QLatin1Char('>'));
}

} // namespace

QString TCustomHTNGXMLDispatcher::Envelope(const QString& APayload, const QString& APassword) const
{
    return Line(0, QStringLiteral("<soap:Envelope xmlns:soap=\"%1\" xmlns:xsd=\"%2\" xmlns:xsi=\"%3\">")
                       .arg(SoapEnvelopeNamespace, XmlSchemaNamespace, XmlSchemaInstanceNamespace))
           + Line(2, QStringLiteral("<soap:Header>"))
           + HeaderBlock()
           + Line(4, QStringLiteral("<HTNGHeader xmlns=\"%1\">").arg(HTNGHeaderNamespace))
           + Line(6, QStringLiteral("<From>"))
           + Element(8, QStringLiteral("systemId"), FFromSystemID)
           + Line(8, QStringLiteral("<Credential>"))
           + Element(10, QStringLiteral("userName"), FUserName)
           + Element(10, QStringLiteral("password"), APassword)
           + Line(8, QStringLiteral("</Credential>"))
           + Line(6, QStringLiteral("</From>"))
           + Line(6, QStringLiteral("<To>"))
           + Element(8, QStringLiteral("systemId"), FToSystemID)
           + Line(6, QStringLiteral("</To>"))
           + Line(6, QStringLiteral("<timestamp />"))
           + Line(6, QStringLiteral("<echoToken />"))
           + Line(6, QStringLiteral("<transactionId />"))
           + Line(6, QStringLiteral("<action />"))
           + Line(4, QStringLiteral("</HTNGHeader>"))
           + Line(2, QStringLiteral("</soap:Header>"))
           + Line(2, QStringLiteral("<soap:Body>"))
           + Line(0, APayload)
           + Line(2, QStringLiteral("</soap:Body>"))
           + Line(0, QStringLiteral("</soap:Envelope>"));
}

QString TCustomHTNGXMLDispatcher::Transform(const QString& AXML)
{
    FXML = AXML;
    return FTransformActive ? Envelope(FXML, FPassword) : FXML;
}

QString TCustomHTNGXMLDispatcher::TransformForLog(const QString& AXML)
{
    FXML = AXML;
    return FTransformActive ? Envelope(FXML, FPassword.isEmpty() ? QString() : PasswordMask()) : FXML;
}

TCustomVelkadoHTNGXMLDispatcher::TCustomVelkadoHTNGXMLDispatcher()
    : FVelkadoHeader(std::make_unique<TVelkadoHeaderHTNGXMLDispatcher>())
{
    FVelkadoHeader->SetActive(true);
    FVelkadoHeader->SetIsOutbound(true);
}

QString TCustomVelkadoHTNGXMLDispatcher::HeaderBlock() const
{
    if (!FVelkadoHeader->Active())
        return QString();
    return Line(4, QStringLiteral("<VelkadoHeader>"))
           + Element(6, QStringLiteral("Outbound"), FVelkadoHeader->IsOutbound() ? QStringLiteral("true") : QStringLiteral("false"))
           + Element(6, QStringLiteral("HotelCode"), FVelkadoHeader->HotelCode())
           + Line(4, QStringLiteral("</VelkadoHeader>"));
}

void TCustomSOAPHTNGXMLDispatcher::AfterConstruction()
{
    TCustomVelkadoHTNGXMLDispatcher::AfterConstruction();
    FInterface = GetService();
}

void TCustomSOAPHTNGXMLDispatcher::RaiseNoService() const
{
    throw EXML(QStringLiteral("%1 has no service of the interface asked for.").arg(ClassName()));
}
