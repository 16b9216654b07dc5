#include "Units/statistics/AltinnServices.h"

#include "Units/data/DbUser.h"
#include "Units/statistics/AltinnSettings.h"

namespace altinn {

using soap::TSoapCall;
using soap::TSoapHttpCaller;
using soap::TSoapObject;
using soap::TSoapValue;

namespace {

const QString DescriptionSuffix = QStringLiteral("?wsdl");

// What tells the three services apart.
struct TServiceInfo {
    TAltinnService Service;
    bool DefaultIsTest;          // the environment of an empty address
    QString What;                // for error texts
    const soap::TSoapUri& Namespace;
    QString Interface;
    QString ServiceName;         // in the service description
    QString PortName;
};

const TServiceInfo& AuthenticationInfo()
{
    static const TServiceInfo info{TAltinnService::asAuthentication, true, QStringLiteral("authentication service"),
                                   AuthenticationServiceNs, QStringLiteral("ISystemAuthenticationExternal"),
                                   QStringLiteral("SystemAuthenticationSI"), QStringLiteral("BasicHttpBinding_ISystemAuthenticationExternal")};
    return info;
}

const TServiceInfo& SubmissionInfo()
{
    static const TServiceInfo info{TAltinnService::asSubmission, false, QStringLiteral("intermediary inbound service"),
                                   IntermediaryInboundServiceNs, QStringLiteral("IIntermediaryInboundExternalBasic"),
                                   QStringLiteral("IntermediaryInboundBasicSF"),
                                   QStringLiteral("BasicHttpBinding_IIntermediaryInboundExternalBasic")};
    return info;
}

const TServiceInfo& ReceiptInfo()
{
    static const TServiceInfo info{TAltinnService::asReceipt, false, QStringLiteral("receipt service"), ReceiptServiceNs,
                                   QStringLiteral("IReceiptExternalBasic"), QStringLiteral("ReceiptExternalBasicSF"),
                                   QStringLiteral("BasicHttpBinding_IReceiptExternalBasic")};
    return info;
}

// The binding every proxy shares: the caller, the namespace roots, and what an empty
// address lacked.
class TPortalProxy {
public:
    TPortalProxy(const TServiceInfo& AInfo, bool AUseWSDL, const QString& AAddress, std::shared_ptr<TSoapHttpCaller> ACaller)
        : FInfo(AInfo), FCaller(ACaller ? std::move(ACaller) : std::make_shared<TSoapHttpCaller>()), FRoots(NamespaceRoots())
    {
        FCaller->SetTlsOptions(TTlsOptions{TDbCredentials::ExtraCaFile()});
        // The calls carry the portal's passwords and the person's PIN.
        FCaller->SetHttpsOnly(true);
        QString address = AAddress.trimmed();
        if (address.isEmpty()) {
            const TAltinnSetting setting = AddressSetting(FInfo.Service, FInfo.DefaultIsTest);
            address = setting.Value();
            if (address.isEmpty()) {
                FMissingSetting = setting.Description();
                return;
            }
            if (AUseWSDL)
                address += DescriptionSuffix;
        }
        if (AUseWSDL)
            FCaller->SetDescription(address, FInfo.ServiceName, FInfo.PortName);
        else
            FCaller->SetUrl(address);
    }

protected:
    // A call of the service's operation AOperation, with the portal's fault.
    TSoapCall Call(const QString& AOperation) const
    {
        CheckBound();
        return TSoapCall(*FCaller,
                         {AOperation, FInfo.Namespace,
                          {ServiceRoot, FInfo.Namespace.Path + QLatin1Char('/') + FInfo.Interface + QLatin1Char('/') + AOperation}},
                         FRoots, {&AltinnFault::Class()});
    }

    // Test, which every service takes from the portal's common contract.
    void CallTest() const
    {
        CheckBound();
        TSoapCall call(*FCaller,
                       {QStringLiteral("Test"), CommonContractNs,
                        {ServiceRoot, CommonContractNs.Path + QStringLiteral("/IAltinnContractBase/Test")}},
                       FRoots, {&AltinnFault::Class()});
        call.Invoke();
    }

private:
    void CheckBound() const
    {
        if (!FMissingSetting.isEmpty())
            throw ESoapError(QStringLiteral("The portal's %1 has no address: the installation sets it as %2.").arg(FInfo.What, FMissingSetting));
        for (const auto& [key, setting] : {std::pair{ServiceRoot, ServiceNamespaceSetting()}, std::pair{SchemaRoot, SchemaNamespaceSetting()}})
            if (FRoots.Value(key).isEmpty())
                throw ESoapError(QStringLiteral("The portal's namespaces are not known: the installation sets their root as %1.")
                                     .arg(setting.Description()));
    }

    const TServiceInfo& FInfo;
    std::shared_ptr<TSoapHttpCaller> FCaller;
    soap::TSoapRoots FRoots;
    QString FMissingSetting;
};

void AddCredentials(TSoapCall& ACall, const QString& ASystemUserName, const QString& ASystemPassword)
{
    ACall.Add(QStringLiteral("systemUserName"), ASystemUserName);
    ACall.Add(QStringLiteral("systemPassword"), ASystemPassword);
}

void AddPerson(TSoapCall& ACall, const QString& AUserSSN, const QString& AUserPassword, const QString& AUserPinCode,
               const QString& AAuthMethod)
{
    ACall.Add(QStringLiteral("userSSN"), AUserSSN);
    ACall.Add(QStringLiteral("userPassword"), AUserPassword);
    ACall.Add(QStringLiteral("userPinCode"), AUserPinCode);
    ACall.Add(QStringLiteral("authMethod"), AAuthMethod);
}

// ---------------------------------------------------------------------------------------
class TAuthenticationProxy final : public ISystemAuthenticationExternal, private TPortalProxy {
public:
    using TPortalProxy::TPortalProxy;

    void Test() override { CallTest(); }

    std::unique_ptr<AuthenticationChallengeBE> GetAuthenticationChallenge(const AuthenticationChallengeRequestBE& challengeRequest) override
    {
        TSoapCall call = Call(QStringLiteral("GetAuthenticationChallenge"));
        call.Add(QStringLiteral("challengeRequest"), challengeRequest);
        call.Invoke();
        return call.Result<TSoapObject<AuthenticationChallengeBE>>(QStringLiteral("GetAuthenticationChallengeResult")).Release();
    }
};

class TSubmissionProxy final : public IIntermediaryInboundExternalBasic, private TPortalProxy {
public:
    using TPortalProxy::TPortalProxy;

    void Test() override { CallTest(); }

    std::unique_ptr<ReceiptExternalBE> CompleteAndSignShipmentBasic(const QString& systemUserName, const QString& systemPassword,
                                                                    const QString& userSSN, const QString& userPassword,
                                                                    const QString& userPinCode, const QString& authMethod,
                                                                    qint32 reporteeElementId, const ArrayOfSignature& signatures,
                                                                    qint32 languageId) override
    {
        TSoapCall call = Call(QStringLiteral("CompleteAndSignShipmentBasic"));
        AddCredentials(call, systemUserName, systemPassword);
        AddPerson(call, userSSN, userPassword, userPinCode, authMethod);
        call.Add(QStringLiteral("reporteeElementId"), reporteeElementId);
        call.Add(QStringLiteral("signatures"), signatures, QStringLiteral("Signature"));
        call.Add(QStringLiteral("languageId"), languageId);
        call.Invoke();
        return call.Result<TSoapObject<ReceiptExternalBE>>(QStringLiteral("CompleteAndSignShipmentBasicResult")).Release();
    }

    qint32 GetAltinnSubmissionStatusBasic(const QString& systemUserName, const QString& systemPassword) override
    {
        TSoapCall call = Call(QStringLiteral("GetAltinnSubmissionStatusBasic"));
        AddCredentials(call, systemUserName, systemPassword);
        call.Invoke();
        return call.Result<TSoapValue<qint32>>(QStringLiteral("GetAltinnSubmissionStatusBasicResult"))();
    }

    std::unique_ptr<ReceiptExternalBE> SubmitFormTaskBasic(const QString& systemUserName, const QString& systemPassword,
                                                           const QString& userSSN, const QString& userPassword,
                                                           const QString& userPinCode, const QString& authMethod,
                                                           const FormTaskShipmentBE& formTaskShipment) override
    {
        TSoapCall call = Call(QStringLiteral("SubmitFormTaskBasic"));
        AddCredentials(call, systemUserName, systemPassword);
        AddPerson(call, userSSN, userPassword, userPinCode, authMethod);
        call.Add(QStringLiteral("formTaskShipment"), formTaskShipment);
        call.Invoke();
        return call.Result<TSoapObject<ReceiptExternalBE>>(QStringLiteral("SubmitFormTaskBasicResult")).Release();
    }

    std::unique_ptr<ReceiptExternal> UpdateFormDataBasic(const QString& systemUserName, const QString& systemPassword,
                                                         const QString& userSSN, const QString& userPassword,
                                                         const QString& userPinCode, const QString& authMethod,
                                                         const FormTaskUpdate& formTaskUpdate) override
    {
        TSoapCall call = Call(QStringLiteral("UpdateFormDataBasic"));
        AddCredentials(call, systemUserName, systemPassword);
        AddPerson(call, userSSN, userPassword, userPinCode, authMethod);
        call.Add(QStringLiteral("formTaskUpdate"), formTaskUpdate);
        call.Invoke();
        return call.Result<TSoapObject<ReceiptExternal>>(QStringLiteral("UpdateFormDataBasicResult")).Release();
    }
};

class TReceiptProxy final : public IReceiptExternalBasic, private TPortalProxy {
public:
    using TPortalProxy::TPortalProxy;

    void Test() override { CallTest(); }

    std::unique_ptr<ReceiptExternal> GetReceiptBasic(const QString& systemUserName, const QString& systemPassword,
                                                     const ReceiptSearchExternal& receipt) override
    {
        return ReceiptCall<ReceiptExternal>(QStringLiteral("GetReceiptBasic"), systemUserName, systemPassword, receipt);
    }

    std::unique_ptr<Receipt> GetReceiptBasicV2(const QString& systemUserName, const QString& systemPassword,
                                               const ReceiptSearch& receipt) override
    {
        return ReceiptCall<Receipt>(QStringLiteral("GetReceiptBasicV2"), systemUserName, systemPassword, receipt);
    }

    soap::TSoapList<ReceiptExternal2> GetReceiptListBasic(const QString& systemUserName, const QString& systemPassword,
                                                          ReceiptTypeEnum receiptTypeName, const QDateTime& dateFrom,
                                                          const QDateTime& dateTo) override
    {
        return ListCall<ReceiptExternal2>(QStringLiteral("GetReceiptListBasic"), systemUserName, systemPassword, receiptTypeName,
                                          dateFrom, dateTo, QStringLiteral("ReceiptExternal"));
    }

    ReceiptList GetReceiptListBasicV2(const QString& systemUserName, const QString& systemPassword, ReceiptType receiptTypeName,
                                      const QDateTime& dateFrom, const QDateTime& dateTo) override
    {
        return ListCall<Receipt2>(QStringLiteral("GetReceiptListBasicV2"), systemUserName, systemPassword, receiptTypeName, dateFrom,
                                  dateTo, QStringLiteral("Receipt"));
    }

    std::unique_ptr<ReceiptExternal> SaveReceiptBasic(const QString& systemUserName, const QString& systemPassword,
                                                      const ReceiptSaveExternal& receipt) override
    {
        return ReceiptCall<ReceiptExternal>(QStringLiteral("SaveReceiptBasic"), systemUserName, systemPassword, receipt);
    }

    std::unique_ptr<Receipt> UpdateReceiptBasic(const QString& systemUserName, const QString& systemPassword,
                                                const ReceiptSave& receipt) override
    {
        return ReceiptCall<Receipt>(QStringLiteral("UpdateReceiptBasic"), systemUserName, systemPassword, receipt);
    }

private:
    // The operations that take the credentials and a receipt object and answer with one.
    template <class TResult, class TArgument>
    std::unique_ptr<TResult> ReceiptCall(const QString& AOperation, const QString& ASystemUserName, const QString& ASystemPassword,
                                         const TArgument& AReceipt) const
    {
        TSoapCall call = Call(AOperation);
        AddCredentials(call, ASystemUserName, ASystemPassword);
        call.Add(QStringLiteral("receipt"), AReceipt);
        call.Invoke();
        return call.Result<TSoapObject<TResult>>(AOperation + QStringLiteral("Result")).Release();
    }

    // The receipt lists of a type and period.
    template <class TItem, class TTypeEnum>
    soap::TSoapList<TItem> ListCall(const QString& AOperation, const QString& ASystemUserName, const QString& ASystemPassword,
                                    TTypeEnum AReceiptType, const QDateTime& ADateFrom, const QDateTime& ADateTo,
                                    const QString& AItemName) const
    {
        TSoapCall call = Call(AOperation);
        AddCredentials(call, ASystemUserName, ASystemPassword);
        call.Add(QStringLiteral("receiptTypeName"), AReceiptType);
        call.Add(QStringLiteral("dateFrom"), ADateFrom);
        call.Add(QStringLiteral("dateTo"), ADateTo);
        call.Invoke();
        return call.Result<soap::TSoapList<TItem>>(AOperation + QStringLiteral("Result"), AItemName);
    }
};

}   // namespace

std::unique_ptr<ISystemAuthenticationExternal> CreateAuthenticationProxy(bool AUseWSDL, const QString& AAddress,
                                                                         std::shared_ptr<TSoapHttpCaller> AHttpCaller)
{
    return std::make_unique<TAuthenticationProxy>(AuthenticationInfo(), AUseWSDL, AAddress, std::move(AHttpCaller));
}

std::unique_ptr<IIntermediaryInboundExternalBasic> CreateSubmissionProxy(bool AUseWSDL, const QString& AAddress,
                                                                         std::shared_ptr<TSoapHttpCaller> AHttpCaller)
{
    return std::make_unique<TSubmissionProxy>(SubmissionInfo(), AUseWSDL, AAddress, std::move(AHttpCaller));
}

std::unique_ptr<IReceiptExternalBasic> CreateReceiptProxy(bool AUseWSDL, const QString& AAddress,
                                                          std::shared_ptr<TSoapHttpCaller> AHttpCaller)
{
    return std::make_unique<TReceiptProxy>(ReceiptInfo(), AUseWSDL, AAddress, std::move(AHttpCaller));
}

}   // namespace altinn
