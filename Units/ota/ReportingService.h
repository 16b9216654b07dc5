#pragma once
// The SOAP interface of the Danish statistics office's reporting service, IReportingService,
// with its three operations in the service's order, its remotable type report, what its
// registration with the SOAP runtime says (the service namespace, one SOAP action per
// operation, document/literal, UTF-8, each result the operation's name with "Result", the
// optional and nillable flags of results and parameters, the type report in the service
// namespace), and the getter that binds the interface to an address. The Danish delivery
// (DKStatComponent.h) calls SubmitReportString only.
//
// The service namespace is the installation's reporting-service base followed by "/"
// (StatisticsServiceSettings.h); each SOAP action is that namespace followed by
// "IReportingService/" and the operation. While the base is not set, every call raises an
// ESoapError that names its setting, before anything is sent. An operation raises what the
// runtime raises (Platform/soap/SoapCall.h): a SOAP fault as ERemotableException,
// ESoapTransportError when no answer came, ESoapError for an answer it cannot read.
#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapCall.h"
#include "Platform/soap/SoapHttpCaller.h"
#include "Units/statistics/StatisticsServiceBinding.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace ReportingService {

inline constexpr QStringView InterfaceName = u"IReportingService";
// The key of the reporting-service base among the calls' namespace roots.
inline constexpr QStringView ServiceRoot = u"ReportingService";
// What the service description names the service and its port.
inline constexpr QStringView DescriptionServiceName = u"ReportingService";
inline constexpr QStringView DescriptionPortName = u"BasicHttpsBinding_IReportingService";
// What follows an address to give its service description.
inline constexpr QStringView DescriptionSuffix = u"?wsdl";

// The service namespace: the base with the path "/".
soap::TSoapUri ServiceNamespace();
// The SOAP action of an operation: the service namespace, "IReportingService/" and its name.
soap::TSoapUri SoapAction(const QString& AOperation);
// The roots of the calls: the base as the installation gives it (empty when it does not).
soap::TSoapRoots NamespaceRoots();

// --- the registration

struct TParameterRegistration {
    QString Name;
    bool Nillable = false;
};
struct TOperationRegistration {
    QString Name;
    soap::TSoapUri SoapAction;
    // The result element: the operation's name with "Result"; empty for an operation without
    // result.
    QString ResultName;
    bool ResultOptional = false;
    bool ResultNillable = false;
    QList<TParameterRegistration> Parameters;
};
struct TTypeRegistration {
    QString XmlName;
    soap::TSoapUri Namespace;
};
using TServiceRegistration = statisticsservices::TServiceRegistrationOf<TOperationRegistration, TTypeRegistration>;
// What the unit registers; the proxy's calls are made from it.
const TServiceRegistration& Registration();

// The remotable type report of the service namespace: it has no fields.
class report : public soap::TRemotableOf<report> {
public:
    static const soap::TRemotableClass& Class();
};

class IReportingService : public soap::IInvokable {
public:
    // The result is empty when the answer leaves it out or sends it nil.
    virtual QString GetSurveyDefinition(const QString& surveyId, const QDateTime& periodBegin, const QDateTime& periodEnd) = 0;
    virtual void SubmitReport(const report& report) = 0;
    virtual void SubmitReportString(const QString& report) = 0;
};

// AUseWSDL: AAddr is the address of the service's description, whose port
// "BasicHttpsBinding_IReportingService" of service "ReportingService" gives the calls'
// address. An empty AAddr takes the test endpoint (with AUseWSDL its description, the
// endpoint followed by "?wsdl"); while the installation gives none, every call raises an
// ESoapError naming the setting. AHTTPRIO: the caller to bind, shared with the one who gave
// it; null for a caller of the proxy's own. The caller gets the installation's TLS rules.
std::unique_ptr<IReportingService> GetIReportingService(bool AUseWSDL = false, const QString& AAddr = {},
                                                        std::shared_ptr<soap::TSoapHttpCaller> AHTTPRIO = {});

class TUnitController {
public:
    // Registers the interface with the runtime's registry.
    static void Initialization();
    static void Finalization();
};

}   // namespace ReportingService
