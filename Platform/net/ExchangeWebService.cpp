#include "Platform/net/ExchangeWebService.h"

#include "Platform/net/HttpsClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString SoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString TypesNs = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/types");
const QString MessagesNs = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/messages");
const QString RequestVersion = QStringLiteral("Exchange2013_SP1");
// The longest part of an answer an error text quotes.
constexpr int QuotedAnswerChars = 200;

// One SOAP request: the header names the version and, when given, the mailbox to act for.
class TSoapWriter {
public:
    explicit TSoapWriter(const QString& AImpersonate) : FXml(&FBytes)
    {
        FXml.writeStartDocument();
        FXml.writeNamespace(SoapNs, QStringLiteral("soap"));
        FXml.writeNamespace(TypesNs, QStringLiteral("t"));
        FXml.writeNamespace(MessagesNs, QStringLiteral("m"));
        FXml.writeStartElement(SoapNs, QStringLiteral("Envelope"));
        FXml.writeStartElement(SoapNs, QStringLiteral("Header"));
        FXml.writeEmptyElement(TypesNs, QStringLiteral("RequestServerVersion"));
        FXml.writeAttribute(QStringLiteral("Version"), RequestVersion);
        if (!AImpersonate.isEmpty()) {
            FXml.writeStartElement(TypesNs, QStringLiteral("ExchangeImpersonation"));
            FXml.writeStartElement(TypesNs, QStringLiteral("ConnectingSID"));
            FXml.writeTextElement(TypesNs, QStringLiteral("SmtpAddress"), AImpersonate);
            FXml.writeEndElement();
            FXml.writeEndElement();
        }
        FXml.writeEndElement();
        FXml.writeStartElement(SoapNs, QStringLiteral("Body"));
    }
    QXmlStreamWriter& Xml() { return FXml; }
    QByteArray Finish()
    {
        FXml.writeEndDocument();
        return FBytes;
    }
    void ItemId(const QString& AElement, const TEwsItemId& AItem)
    {
        FXml.writeEmptyElement(AElement == QLatin1String("ParentItemId") ? MessagesNs : TypesNs, AElement);
        FXml.writeAttribute(QStringLiteral("Id"), AItem.Id);
        FXml.writeAttribute(QStringLiteral("ChangeKey"), AItem.ChangeKey);
    }

private:
    QByteArray FBytes;
    QXmlStreamWriter FXml;
};

// What an answer holds that the session reads.
struct TSoapAnswer {
    QString ResponseClass;
    QString MessageText;
    QString ResponseCode;
    QString Version;
    TEwsItemId Item;
    QString FaultString;
};

TSoapAnswer ReadAnswer(const QByteArray& ABody)
{
    TSoapAnswer answer;
    QXmlStreamReader xml(ABody);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == QLatin1String("ServerVersionInfo")) {
            answer.Version = QStringLiteral("Exchange %1.%2.%3.%4")
                                 .arg(attributes.value(QLatin1String("MajorVersion")))
                                 .arg(attributes.value(QLatin1String("MinorVersion")))
                                 .arg(attributes.value(QLatin1String("MajorBuildNumber")))
                                 .arg(attributes.value(QLatin1String("MinorBuildNumber")));
        } else if (name.endsWith(QLatin1String("ResponseMessage"))) {
            answer.ResponseClass = attributes.value(QLatin1String("ResponseClass")).toString();
        } else if (name == QLatin1String("MessageText")) {
            answer.MessageText = xml.readElementText();
        } else if (name == QLatin1String("ResponseCode")) {
            answer.ResponseCode = xml.readElementText();
        } else if (name == QLatin1String("faultstring")) {
            answer.FaultString = xml.readElementText();
        } else if (name == QLatin1String("ItemId") && answer.Item.Id.isEmpty()) {
            answer.Item = {attributes.value(QLatin1String("Id")).toString(), attributes.value(QLatin1String("ChangeKey")).toString()};
        } else if (name == QLatin1String("AttachmentId")) {
            answer.Item = {attributes.value(QLatin1String("RootItemId")).toString(),
                           attributes.value(QLatin1String("RootItemChangeKey")).toString()};
        }
    }
    if (xml.hasError())
        throw ENetError(QStringLiteral("The mail service's answer is no SOAP document: %1").arg(xml.errorString()),
                        TNetErrorKind::nekPeer);
    return answer;
}

}   // namespace

TEwsSession::TEwsSession(TEwsSettings ASettings) : FSettings(std::move(ASettings)) {}

QString TEwsSession::Masked(QString AText) const
{
    return net::MaskSecrets(std::move(AText), QList<QString>{FSettings.Password, FSettings.ClientSecret, FToken} + FSignInSecrets);
}

QString TEwsSession::DefaultStoreName() const
{
    return FSettings.Mailbox.isEmpty() ? FSettings.UserName : FSettings.Mailbox;
}

void TEwsSession::Activate()
{
    FToken.clear();
    FSignInSecrets.clear();
    const TOAuthGrantType grant = FSettings.GrantType;
    const bool browser = grant == TOAuthGrantType::gtImplicit || grant == TOAuthGrantType::gtAuthorizationCode;
    if (!browser && grant != TOAuthGrantType::gtPassword && grant != TOAuthGrantType::gtClientCredentials)
        throw ENetError(QStringLiteral("The mail service's sign-in grant type %1 is not known; the grant types are implicit (0), "
                                       "authorisation code (1), password (2) and client credentials (3).")
                            .arg(static_cast<int>(grant)),
                        TNetErrorKind::nekRefused);
    if (grant == TOAuthGrantType::gtPassword && FSettings.UserName.isEmpty())
        throw ENetError(QStringLiteral("The mail service's sign-in needs a user name."), TNetErrorKind::nekRefused);
    // Checked before the browser is shown: the user signs in for nothing otherwise.
    if (FSettings.ServiceUrl.trimmed().isEmpty() ||
        (grant != TOAuthGrantType::gtImplicit && FSettings.TokenEndpoint.trimmed().isEmpty()))
        throw ENetError(QStringLiteral("The mail service's address or token endpoint is not set."), TNetErrorKind::nekRefused);
    if (browser && FSettings.AuthEndpoint.trimmed().isEmpty())
        throw ENetError(QStringLiteral("The mail service's authorisation endpoint is not set."), TNetErrorKind::nekRefused);

    QList<QPair<QString, QString>> form;
    switch (grant) {
    case TOAuthGrantType::gtPassword:
        form = {{QStringLiteral("grant_type"), QStringLiteral("password")},
                {QStringLiteral("username"), FSettings.UserName},
                {QStringLiteral("password"), FSettings.Password}};
        break;
    case TOAuthGrantType::gtClientCredentials:
        form = {{QStringLiteral("grant_type"), QStringLiteral("client_credentials")}};
        break;
    case TOAuthGrantType::gtImplicit:
    case TOAuthGrantType::gtAuthorizationCode: {
        TBrowserSignInRequest signInRequest;
        signInRequest.Grant = grant == TOAuthGrantType::gtImplicit ? TBrowserGrant::bgImplicit : TBrowserGrant::bgAuthorizationCode;
        signInRequest.AuthEndpoint = FSettings.AuthEndpoint;
        signInRequest.ClientId = FSettings.ClientId;
        signInRequest.RedirectUri = FSettings.RedirectUri;
        signInRequest.Scope = FSettings.Scope;
        signInRequest.WaitMs = FSettings.SignInWaitMs;
        TBrowserSignIn signIn(signInRequest);
        signIn.OnWaiting = FSettings.OnSignInWaiting;
        const TBrowserSignInAnswer answer = signIn.Run();
        if (grant == TOAuthGrantType::gtImplicit) {
            FToken = answer.AccessToken;
            return;
        }
        FSignInSecrets = {answer.Code, answer.CodeVerifier};
        form = {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                {QStringLiteral("code"), answer.Code},
                {QStringLiteral("redirect_uri"), answer.RedirectUri},
                {QStringLiteral("code_verifier"), answer.CodeVerifier}};
        break;
    }
    }
    form << QPair<QString, QString>{QStringLiteral("client_id"), FSettings.ClientId}
         << QPair<QString, QString>{QStringLiteral("client_secret"), FSettings.ClientSecret}
         << QPair<QString, QString>{QStringLiteral("scope"), FSettings.Scope};
    THttpRequest request;
    request.Url = FSettings.TokenEndpoint;
    request.Body = net::FormBody(form);
    request.Headers = {"Content-Type: application/x-www-form-urlencoded", "Accept: application/json"};
    const THttpResponse response = Post(request);
    const QJsonObject json = QJsonDocument::fromJson(response.Body).object();
    const QString token = json.value(QStringLiteral("access_token")).toString();
    if (response.Status != 200 || token.isEmpty()) {
        QString reason = json.value(QStringLiteral("error_description")).toString();
        if (reason.isEmpty())
            reason = json.value(QStringLiteral("error")).toString();
        if (reason.isEmpty())
            reason = QString::fromUtf8(response.Body.left(QuotedAnswerChars)).simplified();
        throw ENetError(Masked(QStringLiteral("The mail service refused the sign-in (HTTP %1): %2").arg(response.Status).arg(reason)),
                        response.Status == 400 || response.Status == 401 ? TNetErrorKind::nekLoginDenied : TNetErrorKind::nekPeer);
    }
    FToken = token;
}

THttpResponse TEwsSession::Post(THttpRequest ARequest) const
{
    ARequest.TimeoutMs = FSettings.TimeoutMs;
    ARequest.TlsOptions = FSettings.TlsOptions;
    try {
        return net::HttpsPost(ARequest);
    } catch (const ENetError& e) {
        throw ENetError(Masked(e.Message()), e.Kind(), e.CurlCode());
    }
}

QByteArray TEwsSession::Call(const QString& AOperation, const QByteArray& ABody)
{
    if (FToken.isEmpty())
        throw ENetError(QStringLiteral("The mail service's session is not signed in."), TNetErrorKind::nekRefused);
    THttpRequest request;
    request.Url = FSettings.ServiceUrl;
    request.Body = ABody;
    request.Headers = {"Content-Type: text/xml; charset=utf-8", "Accept: text/xml",
                       "SOAPAction: \"" + MessagesNs.toLatin1() + '/' + AOperation.toLatin1() + '"',
                       "Authorization: Bearer " + FToken.toLatin1()};
    if (FSettings.GrantType == TOAuthGrantType::gtClientCredentials && !FSettings.Mailbox.isEmpty())
        request.Headers << "X-AnchorMailbox: " + FSettings.Mailbox.toUtf8();
    const THttpResponse response = Post(request);
    if (response.Status == 401 || response.Status == 403)
        throw ENetError(QStringLiteral("%1: the mail service refused the token (HTTP %2).").arg(AOperation).arg(response.Status),
                        TNetErrorKind::nekLoginDenied);
    const TSoapAnswer answer = response.Body.isEmpty() ? TSoapAnswer() : ReadAnswer(response.Body);
    if (!answer.Version.isEmpty())
        FServerDescription = answer.Version;
    if (response.Status != 200) {
        const QString reason = !answer.FaultString.isEmpty() ? answer.FaultString
                                                              : QString::fromUtf8(response.Body.left(QuotedAnswerChars)).simplified();
        throw ENetError(Masked(QStringLiteral("%1: the mail service answered HTTP %2: %3").arg(AOperation).arg(response.Status).arg(reason)),
                        TNetErrorKind::nekPeer);
    }
    if (answer.ResponseClass != QLatin1String("Success"))
        throw ENetError(Masked(QStringLiteral("%1: %2 (%3)").arg(AOperation, answer.MessageText, answer.ResponseCode)),
                        TNetErrorKind::nekPeer);
    return response.Body;
}

namespace {

QString ImpersonatedMailbox(const TEwsSettings& ASettings)
{
    return ASettings.GrantType == TOAuthGrantType::gtClientCredentials ? ASettings.Mailbox : QString();
}

}   // namespace

TEwsItemId TEwsSession::CreateDraft(const QString& ASubject, const QString& ABody, bool ABodyIsHtml, const QStringList& ATo)
{
    TSoapWriter soap(ImpersonatedMailbox(FSettings));
    QXmlStreamWriter& xml = soap.Xml();
    xml.writeStartElement(MessagesNs, QStringLiteral("CreateItem"));
    xml.writeAttribute(QStringLiteral("MessageDisposition"), QStringLiteral("SaveOnly"));
    xml.writeStartElement(MessagesNs, QStringLiteral("SavedItemFolderId"));
    xml.writeEmptyElement(TypesNs, QStringLiteral("DistinguishedFolderId"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("drafts"));
    xml.writeEndElement();
    xml.writeStartElement(MessagesNs, QStringLiteral("Items"));
    xml.writeStartElement(TypesNs, QStringLiteral("Message"));
    xml.writeTextElement(TypesNs, QStringLiteral("Subject"), ASubject);
    xml.writeStartElement(TypesNs, QStringLiteral("Body"));
    xml.writeAttribute(QStringLiteral("BodyType"), ABodyIsHtml ? QStringLiteral("HTML") : QStringLiteral("Text"));
    xml.writeCharacters(ABody);
    xml.writeEndElement();
    xml.writeStartElement(TypesNs, QStringLiteral("ToRecipients"));
    for (const QString& address : ATo) {
        xml.writeStartElement(TypesNs, QStringLiteral("Mailbox"));
        xml.writeTextElement(TypesNs, QStringLiteral("EmailAddress"), address);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    const TSoapAnswer answer = ReadAnswer(Call(QStringLiteral("CreateItem"), soap.Finish()));
    if (answer.Item.Id.isEmpty())
        throw ENetError(QStringLiteral("CreateItem: the mail service named no message."), TNetErrorKind::nekPeer);
    return answer.Item;
}

TEwsItemId TEwsSession::AddFileAttachment(const TEwsItemId& AItem, const QString& AName, const QByteArray& AContent)
{
    TSoapWriter soap(ImpersonatedMailbox(FSettings));
    QXmlStreamWriter& xml = soap.Xml();
    xml.writeStartElement(MessagesNs, QStringLiteral("CreateAttachment"));
    soap.ItemId(QStringLiteral("ParentItemId"), AItem);
    xml.writeStartElement(MessagesNs, QStringLiteral("Attachments"));
    xml.writeStartElement(TypesNs, QStringLiteral("FileAttachment"));
    xml.writeTextElement(TypesNs, QStringLiteral("Name"), AName);
    xml.writeTextElement(TypesNs, QStringLiteral("Content"), QString::fromLatin1(AContent.toBase64()));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    const TSoapAnswer answer = ReadAnswer(Call(QStringLiteral("CreateAttachment"), soap.Finish()));
    return answer.Item.Id.isEmpty() ? AItem : answer.Item;
}

void TEwsSession::Send(const TEwsItemId& AItem)
{
    TSoapWriter soap(ImpersonatedMailbox(FSettings));
    QXmlStreamWriter& xml = soap.Xml();
    xml.writeStartElement(MessagesNs, QStringLiteral("SendItem"));
    xml.writeAttribute(QStringLiteral("SaveItemToFolder"), QStringLiteral("true"));
    xml.writeStartElement(MessagesNs, QStringLiteral("ItemIds"));
    soap.ItemId(QStringLiteral("ItemId"), AItem);
    xml.writeEndElement();
    xml.writeStartElement(MessagesNs, QStringLiteral("SavedItemFolderId"));
    xml.writeEmptyElement(TypesNs, QStringLiteral("DistinguishedFolderId"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("sentitems"));
    xml.writeEndElement();
    xml.writeEndElement();
    Call(QStringLiteral("SendItem"), soap.Finish());
}
