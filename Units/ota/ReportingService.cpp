#include "Units/ota/ReportingService.h"

#include "Units/statistics/StatisticsServiceBinding.h"
#include "Units/statistics/StatisticsServiceSettings.h"

namespace ReportingService {

using soap::TSoapCall;
using soap::TSoapHttpCaller;
using soap::TSoapUri;
using statisticsservices::ContractSetting;
using statisticsservices::TContractValue;

namespace {

const QString GetSurveyDefinitionName = QStringLiteral("GetSurveyDefinition");
const QString SubmitReportName = QStringLiteral("SubmitReport");
const QString SubmitReportStringName = QStringLiteral("SubmitReportString");
const QString ResultSuffix = QStringLiteral("Result");

TOperationRegistration Operation(const QString& AName, bool AResult, bool AOptional, bool ANillable,
                                 QList<TParameterRegistration> AParameters)
{
    return {AName, SoapAction(AName), AResult ? AName + ResultSuffix : QString(), AOptional, ANillable, std::move(AParameters)};
}

// The calls of one bound proxy: its caller and roots, and what an empty address lacked.
class TReportingServiceProxy final : public IReportingService {
public:
    TReportingServiceProxy(std::shared_ptr<TSoapHttpCaller> ACaller, QString AMissingAddress)
        : FCaller(std::move(ACaller)), FMissingAddress(std::move(AMissingAddress))
    {
    }

    QString GetSurveyDefinition(const QString& surveyId, const QDateTime& periodBegin, const QDateTime& periodEnd) override
    {
        const TOperationRegistration& op = Registration().Operations.at(0);
        TSoapCall call = Call(op);
        call.Add(QStringLiteral("surveyId"), surveyId);
        call.Add(QStringLiteral("periodBegin"), periodBegin);
        call.Add(QStringLiteral("periodEnd"), periodEnd);
        call.Invoke();
        return call.Result<soap::TSoapValue<QString>>(op.ResultName).Value();
    }

    void SubmitReport(const report& report) override
    {
        TSoapCall call = Call(Registration().Operations.at(1));
        call.Add(QStringLiteral("report"), report);
        call.Invoke();
    }

    void SubmitReportString(const QString& report) override
    {
        TSoapCall call = Call(Registration().Operations.at(2));
        call.Add(QStringLiteral("report"), report);
        call.Invoke();
    }

private:
    TSoapCall Call(const TOperationRegistration& AOperation) const
    {
        if (!FMissingAddress.isEmpty())
            throw ESoapError(QStringLiteral("The reporting service has no address: the installation sets it as %1.").arg(FMissingAddress));
        soap::TSoapRoots roots;
        roots.Set(ServiceRoot.toString(),
                  ContractSetting(TContractValue::cvReportingServiceBase).Required(QStringLiteral("The reporting service's namespace")));
        return TSoapCall(*FCaller, {AOperation.Name, Registration().Namespace, AOperation.SoapAction}, roots);
    }

    std::shared_ptr<TSoapHttpCaller> FCaller;
    QString FMissingAddress;
};

soap::TInvokableInfo RegistryInfo()
{
    const TServiceRegistration& r = Registration();
    const soap::TSoapRoots roots = NamespaceRoots();
    // Without a base the runtime learns the interface's name, encoding and style; the calls
    // name the missing setting.
    const QString base = roots.Value(ServiceRoot.toString());
    soap::TInvokableInfo info;
    info.Name = r.Interface;
    info.Namespace = base.isEmpty() ? QString() : roots.Resolve(r.Namespace);
    info.Encoding = r.Encoding;
    info.DefaultSoapAction = base.isEmpty() ? QString() : roots.Resolve(SoapAction(QStringLiteral("%operationName%")));
    info.Style = r.Style;
    return info;
}

}   // namespace

TSoapUri ServiceNamespace()
{
    return {ServiceRoot.toString(), QStringLiteral("/")};
}

TSoapUri SoapAction(const QString& AOperation)
{
    return {ServiceRoot.toString(), ServiceNamespace().Path + InterfaceName.toString() + QLatin1Char('/') + AOperation};
}

soap::TSoapRoots NamespaceRoots()
{
    soap::TSoapRoots roots;
    roots.Set(ServiceRoot.toString(), ContractSetting(TContractValue::cvReportingServiceBase).Value());
    return roots;
}

const TServiceRegistration& Registration()
{
    static const TServiceRegistration registration{
        InterfaceName.toString(),
        ServiceNamespace(),
        QStringLiteral("utf-8"),
        soap::TSoapStyle::ssDocument,
        true,
        {
            Operation(GetSurveyDefinitionName, true, true, true,
                      {{QStringLiteral("surveyId"), true}, {QStringLiteral("periodBegin"), false}, {QStringLiteral("periodEnd"), false}}),
            Operation(SubmitReportName, false, false, false, {{QStringLiteral("report"), true}}),
            Operation(SubmitReportStringName, false, false, false, {{QStringLiteral("report"), true}}),
        },
        {{QStringLiteral("report"), ServiceNamespace()}},
    };
    return registration;
}

const soap::TRemotableClass& report::Class()
{
    static const auto c = soap::TRemotableClass::Of<report>(QStringLiteral("report"), ServiceNamespace(), {});
    return c;
}

std::unique_ptr<IReportingService> GetIReportingService(bool AUseWSDL, const QString& AAddr, std::shared_ptr<TSoapHttpCaller> AHTTPRIO)
{
    statisticsservices::TServiceBinding binding = statisticsservices::BindServiceCaller(
        AUseWSDL, AAddr, std::move(AHTTPRIO), statisticsservices::ReportingServiceAddressSetting(true),
        {DescriptionSuffix, DescriptionServiceName, DescriptionPortName});
    return std::make_unique<TReportingServiceProxy>(std::move(binding.Caller), std::move(binding.MissingAddress));
}

void TUnitController::Initialization()
{
    soap::TInvokableRegistry::Instance().RegisterInterface(RegistryInfo());
}

void TUnitController::Finalization()
{
    soap::TInvokableRegistry::Instance().UnRegisterInterface(InterfaceName.toString());
}

}   // namespace ReportingService
