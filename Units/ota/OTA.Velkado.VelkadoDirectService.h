#pragma once
// The SOAP interface of the suite's channel service, IVelkadoDirect, with its 32 operations in
// the service's order, its two remotable classes and its registration with the SOAP runtime
// (document/literal, UTF-8, each SOAP action the service namespace + "/IVelkadoDirect/" + the
// operation), and the proxy getter that binds the interface to an address. The channel-service
// client (OTAVelkadoDirectWS.h) is its one user in the program.
//
// Every parameter is an element of the operation's element in the service namespace, in the
// order of the declaration; every text parameter may be nil; a result is the optional element
// "<operation>Result" and out values are the response's elements of the out parameters'
// names. A result or out value the answer leaves out or sends as nil reads as empty, zero or
// false. An operation raises what the runtime raises (Platform/soap/SoapCall.h): a SOAP fault
// as ERemotableException, ESoapTransportError for a failed exchange or a time-out, ESoapError
// for an answer it cannot read.
#include "Platform/rtl/DateTime.h"
#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapCall.h"
#include "Platform/soap/SoapHttpCaller.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace OTA::Velkado::VelkadoDirectService {

// The service's target namespace, an http URI of the service's host name only. To be
// confirmed against the service's description, which the program was written without: the
// service's SOAP actions and element namespaces follow from it.
inline constexpr QStringView ServiceNamespace = u"http://velkadodirect.velkado.test";
// The namespace of the items of ArrayOfstring: the array namespace of .NET data contracts.
inline constexpr QStringView ArraysNamespace = u"http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr QStringView InterfaceName = u"IVelkadoDirect";
// What a description names the service and its port.
inline constexpr QStringView DescriptionServiceName = u"VelkadoDirect";
inline constexpr QStringView DescriptionPortName = u"VelkadoDirect_IVelkadoDirect";

// The SOAP action of an operation.
QString SoapAction(const QString& AOperation);

// The result of GetCurrentServiceRequests: its items are elements "string" of ArraysNamespace.
using ArrayOfstring = QStringList;

// The two remotable classes of the service namespace; the service defines their content, the
// program sends and receives them without fields.
class aMessage : public soap::TRemotableOf<aMessage> {
public:
    static const soap::TRemotableClass& Class();
};

class PutPortalMessageResult : public soap::TRemotableOf<PutPortalMessageResult> {
public:
    static const soap::TRemotableClass& Class();
};

// A date-time as the service takes it: the local date and time given, written as
// "yyyy-mm-ddThh:nn:ss.zzz" followed by "Z", without any time-zone conversion.
class TXSDateTime {
public:
    explicit TXSDateTime(TDateTime ALocal) : FLocal(ALocal) {}
    TDateTime AsDateTime() const { return FLocal; }
    QString NativeToXS() const;

private:
    TDateTime FLocal;
};

class IVelkadoDirect : public soap::IInvokable {
public:
    virtual ArrayOfstring GetCurrentServiceRequests() = 0;
    virtual QString OTA_BlockHotel(const QString& hotelCode, const QString& uniqueID, const QString& reason) = 0;
    virtual QString OTA_RemoveBlockOnHotel(const QString& hotelCode, const QString& uniqueID) = 0;
    virtual QString PutXmlString(const QString& aMessage) = 0;
    virtual std::unique_ptr<PutPortalMessageResult> PutPortalMessage(const aMessage& aMessage) = 0;
    virtual QString ForwardXmlString(const QString& xmlString) = 0;
    virtual QString VelkadoOutBoundXML(const QString& AHotelCode, const QString& xmlString) = 0;
    virtual QString OTA_UserPing(const QString& hotelCode) = 0;
    virtual QString OTA_CloseInterfaceFor(const QString& hotelCode) = 0;
    virtual QString OTA_OpenInterfaceFor(const QString& hotelCode) = 0;
    virtual QString OTA_HotelResNotif(const QString& AHotelCode, qint32 AReferenceNumber, qint32 AGuestNumber, qint32 AAction,
                                      const TXSDateTime& CancellationDate, const TXSDateTime& FromDate, qint32 CancellationCodeNumber,
                                      bool Batch, const QString& echoToken) = 0;
    virtual QString OTA_HotelInvCountNotif(const QString& AHotelCode, const QString& ADeltas, qint32 ASpecificRateLevelId,
                                           qint32 SyncRequestId, bool ASpecified, bool AGroup, qint32 AGroupAction, bool Batch,
                                           const QString& echoToken) = 0;
    virtual QString OTA_HotelInvAdjust(const QString& AHotelCode, const QString& ADeltas, bool AGroup, const QString& AAdjustReason,
                                       const QString& APromotionCode, bool AOneRecordPerDay, qint32 AGroupAction, bool Batch,
                                       const QString& echoToken) = 0;
    virtual QString OTA_HotelRateAmountNotif(const QString& AHotelCode, const QString& ADeltas, bool AGroup, qint32 ASyncRequestId,
                                             bool Batch, const QString& echoToken) = 0;
    virtual QString OTA_HotelRatePlanNotif(const QString& AHotelCode, const QString& ADeltas, bool AGroup, qint32 ASyncRequestId,
                                           bool Batch, const QString& echoToken) = 0;
    virtual QString OTA_HotelBookingRuleNotif(const QString& AHotelCode, const QString& ADeltas, bool AGroup, qint32 ASyncRequestId,
                                              bool Batch, const QString& echoToken) = 0;
    virtual QString OTA_HotelAvailNotif(const QString& AHotelCode, const QString& ADeltas, qint32 SpecificRateLevelId,
                                        qint32 ASyncRequestId, bool ASpecified, bool Batch, const QString& echoToken) = 0;
    virtual QString OTA_HotelGetMsg(const QString& AHotelCode, const QString& ACRSConfirmationNumber, const QString& ACRSLegNumber,
                                    const QString& ARequestorCode, qint32 AMsgAction, const TXSDateTime& fromDate,
                                    const TXSDateTime& toDate, bool Batch) = 0;
    virtual QString PullExecute(const QString& hotelCode, const QString& Partner, bool Prod, const QString& schemaType,
                                const QString& xmlMessage, bool Batch) = 0;
    virtual QString OTA_ProfileModify(const QString& hotelCode, qint32 customerNumber, const QString& oldMailAddress, bool Batch,
                                      const QString& echoToken) = 0;
    virtual QString OTA_HotelEvent(const QString& hotelCode, qint32 referenceNumber, qint32 guestNumber, qint32 action, bool Batch) = 0;
    virtual QString OTA_Profile(const QString& hotelCode, qint32 customerNumber, const QString& action, bool Batch) = 0;
    virtual QString OTA_ProfileRead(const QString& hotelCode, const QString& emailAddress, bool Batch) = 0;
    virtual void OTA_LoyaltyCertificateRedemption(const QString& hotelCode, bool getBalance, qint32 bonusPointsAmount, double amount,
                                                  const QString& email, const QString& cardNumber, const QString& echoToken,
                                                  const QString& externalId, bool batch, bool& OTA_LoyaltyCertificateRedemptionResult,
                                                  double& amountBalance, QString& outExternalId, qint32& errorCode,
                                                  QString& errorText) = 0;
    virtual void OTA_CPRLookup(const QString& hotelCode, const QString& cprNumber, const QString& echoToken, bool batch,
                               bool& OTA_CPRLookupResult, QString& profileInfo, qint32& errorCode, QString& errorText) = 0;
    virtual void OTA_ProfileRead2(const QString& hotelCode, qint32 customerNumber, const QString& externalCustomerNumber,
                                  const QString& cardNumber, const QString& cardType, const QString& phoneNumber,
                                  const QString& mailAddress, const QString& firstName, const QString& lastName,
                                  const QString& address1, const QString& address2, const QString& cityName, const QString& zipCode,
                                  const QString& countryCode, qint32 segmentNumber, bool cardSearch, const QString& echoToken,
                                  bool batch, bool& OTA_ProfileRead2Result, QString& profileInfo, qint32& errorCode,
                                  QString& errorText) = 0;
    virtual void OTA_ProfileCreate(const QString& hotelCode, qint32 customerNumber, bool cardCreate, bool synchronous,
                                   const QString& echoToken, bool batch, bool& OTA_ProfileCreateResult, QString& profileInfo,
                                   qint32& errorCode, QString& errorText) = 0;
    virtual void OTA_CardValidate(const QString& hotelCode, const QString& cardNumber, const QString& cardType, const QString& zipCode,
                                  const QString& controlNo, const QString& echoToken, bool batch, bool& OTA_CardValidateResult,
                                  bool& isValid, QString& cardId, QString& customerId, QString& cardTypeId, double& availablePoint,
                                  qint32& errorCode, QString& errorText) = 0;
    virtual bool OTA_ResRetrieve(const QString& hotelCode, const QString& id, const QString& id_Context, const TXSDateTime& fromDate,
                                 const QString& echoToken, bool batch) = 0;
    virtual QString OTA_SummerHousePortal(const QString& hotelCode, qint32 action, const QString& deltas, const QString& echoToken,
                                          bool batch) = 0;
    virtual void OTA_PurchaseItem(const QString& hotelCode, qint32 folioType, qint32 folioNumber, qint32 pkInvoice, qint32 adressNumber,
                                  const QString& echoToken, bool batch, bool& OTA_PurchaseItemResult, qint32& errorCode,
                                  QString& errorText) = 0;
    virtual bool OTA_HotelStatsNotif(const QString& hotelCode, const QString& deltas, const QString& echoToken, bool batch) = 0;
};

// The interface bound to AAddr through AHTTPRIO (a caller of its own when null): with AUseWSDL,
// AAddr is the address of the service's description, whose port VelkadoDirect_IVelkadoDirect
// of service VelkadoDirect gives the calls' address (fetched at the first call); otherwise
// AAddr is the calls' address. The program knows no default address of the service: an empty
// AAddr raises ESoapError.
std::unique_ptr<IVelkadoDirect> GetIVelkadoDirect(bool AUseWSDL, const QString& AAddr,
                                                  std::shared_ptr<soap::TSoapHttpCaller> AHTTPRIO = {});

class TUnitController {
public:
    // Registers the interface with the runtime's interface registry.
    static void Initialization();
    // Takes the registration away.
    static void Finalization();
};

}   // namespace OTA::Velkado::VelkadoDirectService
