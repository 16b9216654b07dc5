#pragma once
// The three SOAP services of the Norwegian government reporting portal as interfaces of the
// SOAP runtime, each with every operation of the service, and the factories that bind them:
// system authentication (the one-time PIN challenge), intermediary inbound (the form task
// shipment) and receipts. The submission client calls GetAuthenticationChallenge,
// SubmitFormTaskBasic and GetReceiptBasicV2; the other operations make the interfaces whole.
//
// A factory binds the interface to an address through an HTTP caller, its own or the one
// given (shared with the caller, who may have set hooks and time-outs on it). The caller is
// given the installation's TLS rules (its extra CA file) and calls https addresses only. With
// the description flag the address is that of the service's description, whose port (the
// portal's basic HTTP binding) gives the address of the calls. An empty address takes the
// installation's default: the test environment's for the authentication service, production's
// for the others; where the installation gives none, each call raises an error that names
// the setting, and so does a call while a namespace root is not set (AltinnSettings.h).
//
// An operation raises what the runtime raises (Platform/soap/SoapCall.h): the portal's fault
// as AltinnFault, another SOAP fault as ERemotableException, ESoapTransportError and
// ESoapError for the rest. The results are the caller's; a result the answer leaves out or
// sends as nil is null.
#include "Units/statistics/AltinnReceiptTypes.h"
#include "Units/statistics/AltinnShipmentTypes.h"

#include "Platform/soap/SoapCall.h"
#include "Platform/soap/SoapHttpCaller.h"

#include <memory>

namespace altinn {

class ISystemAuthenticationExternal : public soap::IInvokable {
public:
    virtual void Test() = 0;
    virtual std::unique_ptr<AuthenticationChallengeBE> GetAuthenticationChallenge(const AuthenticationChallengeRequestBE& challengeRequest) = 0;
};

class IIntermediaryInboundExternalBasic : public soap::IInvokable {
public:
    virtual void Test() = 0;
    virtual std::unique_ptr<ReceiptExternalBE> CompleteAndSignShipmentBasic(const QString& systemUserName, const QString& systemPassword,
                                                                            const QString& userSSN, const QString& userPassword,
                                                                            const QString& userPinCode, const QString& authMethod,
                                                                            qint32 reporteeElementId, const ArrayOfSignature& signatures,
                                                                            qint32 languageId) = 0;
    virtual qint32 GetAltinnSubmissionStatusBasic(const QString& systemUserName, const QString& systemPassword) = 0;
    virtual std::unique_ptr<ReceiptExternalBE> SubmitFormTaskBasic(const QString& systemUserName, const QString& systemPassword,
                                                                   const QString& userSSN, const QString& userPassword,
                                                                   const QString& userPinCode, const QString& authMethod,
                                                                   const FormTaskShipmentBE& formTaskShipment) = 0;
    virtual std::unique_ptr<ReceiptExternal> UpdateFormDataBasic(const QString& systemUserName, const QString& systemPassword,
                                                                 const QString& userSSN, const QString& userPassword,
                                                                 const QString& userPinCode, const QString& authMethod,
                                                                 const FormTaskUpdate& formTaskUpdate) = 0;
};

class IReceiptExternalBasic : public soap::IInvokable {
public:
    virtual void Test() = 0;
    virtual std::unique_ptr<ReceiptExternal> GetReceiptBasic(const QString& systemUserName, const QString& systemPassword,
                                                             const ReceiptSearchExternal& receipt) = 0;
    virtual std::unique_ptr<Receipt> GetReceiptBasicV2(const QString& systemUserName, const QString& systemPassword,
                                                       const ReceiptSearch& receipt) = 0;
    virtual soap::TSoapList<ReceiptExternal2> GetReceiptListBasic(const QString& systemUserName, const QString& systemPassword,
                                                                  ReceiptTypeEnum receiptTypeName, const QDateTime& dateFrom,
                                                                  const QDateTime& dateTo) = 0;
    virtual ReceiptList GetReceiptListBasicV2(const QString& systemUserName, const QString& systemPassword, ReceiptType receiptTypeName,
                                              const QDateTime& dateFrom, const QDateTime& dateTo) = 0;
    virtual std::unique_ptr<ReceiptExternal> SaveReceiptBasic(const QString& systemUserName, const QString& systemPassword,
                                                              const ReceiptSaveExternal& receipt) = 0;
    virtual std::unique_ptr<Receipt> UpdateReceiptBasic(const QString& systemUserName, const QString& systemPassword,
                                                        const ReceiptSave& receipt) = 0;
};

// AUseWSDL: AAddress is the service description's address. AHttpCaller: null for a caller of
// the proxy's own.
std::unique_ptr<ISystemAuthenticationExternal> CreateAuthenticationProxy(bool AUseWSDL = false, const QString& AAddress = {},
                                                                         std::shared_ptr<soap::TSoapHttpCaller> AHttpCaller = {});
std::unique_ptr<IIntermediaryInboundExternalBasic> CreateSubmissionProxy(bool AUseWSDL = false, const QString& AAddress = {},
                                                                         std::shared_ptr<soap::TSoapHttpCaller> AHttpCaller = {});
std::unique_ptr<IReceiptExternalBasic> CreateReceiptProxy(bool AUseWSDL = false, const QString& AAddress = {},
                                                          std::shared_ptr<soap::TSoapHttpCaller> AHttpCaller = {});

}   // namespace altinn
