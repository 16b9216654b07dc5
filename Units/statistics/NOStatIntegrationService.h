#pragma once
// TNOStatIntegrationService: the client of the Norwegian government reporting portal for one
// hotel's monthly statistics. A submission is two calls: Authenticate makes the portal issue
// a one-time PIN to the person who submits, SubmitFormTaskBasic then sends the statistics
// document in a form task shipment with that PIN; GetReceiptLog reads back the receipt of an
// earlier submission. Every call is logged with its SOAP request and answer in the
// submission log (DKsltNOStatExt, the request's passwords and PIN blanked), every
// submission with a summary row (DKsltNOStat, the shipment and receipt as XML text).
//
// No call raises for a failed portal call of the challenge or the submission: the result is
// false and AuthMessageResponse or SubmitMessageResponse says why. GetReceiptLog folds a SOAP
// fault into its text and lets other errors through. The hotel settings are read for
// HotelCustomerNumber: hsAltinnLoginType (the PIN method), hsAltinnLoginUserName and
// hsAltinnLoginPassWord (the end-user system's login, whose password also goes as the
// challenge's UserPassword), hsIdentNo (the reportee).
#include "Platform/rtl/DateTime.h"
#include "Units/statistics/AltinnServices.h"

#include <QString>
#include <memory>

// The addresses of the portal's three services in one environment.
struct TNOStatAddresses {
    QString Auth;
    QString Submit;
    QString Receipt;
};

// Whether the portal's test environment is to be used: while the general value of
// hsDemoHotel is on or the support (master) login is signed in.
bool NOStatUseTestEnvironment();
// The production or test addresses of the three services as the installation sets them
// (AltinnSettings.h), chosen by NOStatUseTestEnvironment.
TNOStatAddresses NOStatServiceAddresses();

// Overwrites a secret's characters where they lie and empties the text. A buffer that
// another text shares is left to that text, whose own wipe overwrites it once it is the last.
void WipeSecret(QString& AText);

class TNOStatIntegrationService {
public:
    // Empty address: the portal factory's default for that service.
    TNOStatIntegrationService(const QString& AURLAuth, const QString& AURLSubmit, const QString& AURLReceipt);
    // The person's number, password and PIN are wiped.
    ~TNOStatIntegrationService();
    TNOStatIntegrationService(const TNOStatIntegrationService&) = delete;
    TNOStatIntegrationService& operator=(const TNOStatIntegrationService&) = delete;

    // True when the portal accepted the challenge (AuthStatus Ok).
    bool Authenticate();
    // True when the portal's receipt says OK; else SubmitMessageResponse holds why.
    bool SubmitFormTaskBasic();
    // The text for the user on the receipt ReceiptId.
    QString GetReceiptLog();

    // The shipment of the submission: the reportee, the references, one form task with one
    // form holding SubmitXML.
    void BuildFormTaskShipment(altinn::FormTaskShipmentBE& AShipment) const;
    // The portal's AltinnErrorMessage when the last answer is the portal's fault; else empty.
    QString ExtractFaultMessage() const;
    // Writes a traffic row (with a request text) or, with an empty one, the submission's
    // summary row.
    void CreateLog(const QString& ARequest, const QString& AResponse);

    // The PIN method's name for the login type hsAltinnLoginType holds.
    static QString AuthMethodText(int ALoginType);
    // The request text as the log keeps it: the passwords, the PIN and the person's number
    // blanked.
    static QString BlankSecrets(const QString& ARequest);

    const QString& AuthMessageResponse() const { return FAuthMessageResponse; }
    altinn::ChallengeRequestResult AuthStatus() const { return FAuthStatus; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    void SetHotelCustomerNumber(int AValue) { FHotelCustomerNumber = AValue; }
    const QString& PinCode() const { return FPinCode; }
    void SetPinCode(const QString& AValue) { FPinCode = AValue; }
    const QString& SubmitXML() const { return FSubmitXML; }
    void SetSubmitXML(const QString& AValue) { FSubmitXML = AValue; }
    const QString& SubmitMessageResponse() const { return FSubmitMessageResponse; }
    TDateTime ReportDateTime() const { return FReportDateTime; }
    // Also the year and month of the log rows and references; the day is dropped.
    void SetReportDateTime(TDateTime AValue);
    const QString& AltinnSSN() const { return FAltinnSSN; }
    void SetAltinnSSN(const QString& AValue) { FAltinnSSN = AValue; }
    int ReceiptId() const { return FReceiptId; }
    void SetReceiptId(int AValue) { FReceiptId = AValue; }
    const QString& Password2() const { return FPassword2; }
    void SetPassword2(const QString& AValue) { FPassword2 = AValue; }
    bool UseVersion2020() const { return FUseVersion2020; }
    void SetUseVersion2020(bool AValue) { FUseVersion2020 = AValue; }
    // The last call's request (as logged) and answer.
    const QString& RequestLog() const { return FRequestLog; }
    const QString& ResponseLog() const { return FResponseLog; }

private:
    std::shared_ptr<soap::TSoapHttpCaller> MakeCaller();
    // The request hook: the form data as the CDATA section it is, and the logged copy.
    void BeforeExecute(QString& ARequest);
    QString AuthMethod() const;
    // A traffic row of the last call (also when nothing was sent: its request is then
    // empty), or the submission's summary row.
    void WriteLog(bool ATraffic, const QString& ARequest, const QString& AResponse);

    QString FURLAuth;
    QString FURLSubmit;
    QString FURLReceipt;
    std::shared_ptr<soap::TSoapHttpCaller> FRIO;
    std::shared_ptr<soap::TSoapHttpCaller> FRIO1;
    std::shared_ptr<soap::TSoapHttpCaller> FRIO2;
    std::unique_ptr<altinn::ISystemAuthenticationExternal> FAuthService;
    std::unique_ptr<altinn::IIntermediaryInboundExternalBasic> FSubmitService;
    std::unique_ptr<altinn::IReceiptExternalBasic> FReceiptService;
    std::unique_ptr<altinn::FormTaskShipmentBE> FFormTaskShipmentBE;
    std::unique_ptr<altinn::ReceiptExternalBE> FSubmitRes;
    QString FAuthMessageResponse;
    altinn::ChallengeRequestResult FAuthStatus = altinn::ChallengeRequestResult::Ok;
    int FHotelCustomerNumber = 0;
    QString FPinCode;
    QString FSubmitXML;
    QString FSubmitMessageResponse;
    QString FSubmitReceiptId;
    int FSubmitErrorCode = 0;
    TDateTime FReportDateTime = 0;
    quint16 FReportYear = 0;
    quint16 FReportMonth = 0;
    QString FAltinnSSN;
    int FReceiptId = 0;
    QString FPassword2;
    QString FRequestLog;
    QString FResponseLog;
    bool FUseVersion2020 = false;
};
