#pragma once
// The SOAP interface of the hostel association's statistics integration service,
// IIntegrationService: its four operations in the service's order (SaveReport, which the
// hostel delivery calls, and three look-ups that nothing calls), every type of its contract
// as a remotable class, what its registration with the SOAP runtime says, and the getter that
// binds the interface to an address.
//
// Each complex type is two classes: the type's, named with the suffix 2, which carries the
// fields, and the element's of the plain name, derived from it; both travel under the plain
// XML name. Every field is optional: only the fields that were set are written, in the order
// of the tables. Objects own the objects of their lists and their nested Exception.
//
// Namespaces: the service's is the association base followed by "/Hostrava/Statistik/Version1"
// (the SOAP actions that namespace, "/IIntegrationService/" and the operation); the types are
// in the object-model namespace, the data-contract base followed by "/2004/07/" and the
// object-model name; guid and FactoryType in the serialization base's "/2003/10/Serialization/";
// Exception in the data-contract base's "/2004/07/System". The bases and the name are
// installation settings (StatisticsServiceSettings.h); while one is missing every call
// raises an ESoapError that names it, before anything is sent. An operation raises what the
// runtime raises (Platform/soap/SoapCall.h): a SOAP fault as ERemotableException,
// ESoapTransportError when no answer came, ESoapError for an answer it cannot read.
#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapCall.h"
#include "Platform/soap/SoapHttpCaller.h"
#include "Units/statistics/StatisticsServiceBinding.h"

#include <QList>
#include <QString>

#include <memory>

namespace IntegrationService {

inline constexpr QStringView InterfaceName = u"IIntegrationService";
// What the service description names the service and its port.
inline constexpr QStringView DescriptionServiceName = u"IntegrationService";
inline constexpr QStringView DescriptionPortName = u"WsSoap";
// What follows an address to give its single-file service description.
inline constexpr QStringView DescriptionSuffix = u"?singleWsdl";

// The keys of the namespace roots of the service's messages.
extern const QString ServiceRoot;         // the association base
extern const QString ObjectModelRoot;     // data-contract base + "/2004/07/" + object-model name
extern const QString DataContractRoot;    // the data-contract base
extern const QString SerializationRoot;   // the serialization base

extern const soap::TSoapUri ServiceNs;
extern const soap::TSoapUri ObjectModelNs;
extern const soap::TSoapUri SerializationNs;
extern const soap::TSoapUri SystemNs;

// The roots as the installation gives them (a missing one left empty; the object-model root
// empty while either of its parts is).
soap::TSoapRoots NamespaceRoots();
// The same; raises ESoapError naming the first setting that is missing.
soap::TSoapRoots RequiredNamespaceRoots();
// The SOAP action of an operation.
soap::TSoapUri SoapAction(const QString& AOperation);

// --- the registration

struct TParameterRegistration {
    QString Name;
    soap::TSoapUri Namespace;   // empty: the operation's
    bool Nillable = false;
};
struct TOperationRegistration {
    QString Name;
    soap::TSoapUri SoapAction;
    QString ResultName;   // the operation's name with "Result"
    soap::TSoapUri ResultNamespace;
    bool ResultOptional = false;
    bool ResultNillable = false;
    QList<TParameterRegistration> Parameters;
};
struct TTypeRegistration {
    QString XmlName;
    soap::TSoapUri Namespace;
    bool MultiReference = true;   // multi-reference encoding
};
using TServiceRegistration = statisticsservices::TServiceRegistrationOf<TOperationRegistration, TTypeRegistration>;
// What the unit registers; the proxy's calls are made from it.
const TServiceRegistration& Registration();

// --- the types

class Accommodation2 : public soap::TRemotableOf<Accommodation2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> AccommodationType;
    soap::TSoapValue<qint32> Count;
    soap::TSoapValue<QString> CountryCode;
};
class Accommodation : public soap::TRemotableOf<Accommodation, Accommodation2> {
public:
    static const soap::TRemotableClass& Class();
};

class Arrival2 : public soap::TRemotableOf<Arrival2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> AccommodationType;
    soap::TSoapValue<QString> ArrivalType;
    soap::TSoapValue<qint32> Count;
};
class Arrival : public soap::TRemotableOf<Arrival, Arrival2> {
public:
    static const soap::TRemotableClass& Class();
};

class Report2 : public soap::TRemotableOf<Report2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<qint32> AccommodationTotal;
    soap::TSoapList<Accommodation2> Accommodations;   // ArrayOfAccommodation
    soap::TSoapList<Arrival2> Arrivals;               // ArrayOfArrival
    soap::TSoapValue<qint32> BedCapacity;
    soap::TSoapValue<QString> HostelId;
    soap::TSoapValue<qint32> Month;
    soap::TSoapValue<qint32> RoomCapacity;
    soap::TSoapValue<qint32> RoomsRented;
    soap::TSoapValue<QString> SystemId;   // a guid
    soap::TSoapValue<qint32> Year;
};
class Report : public soap::TRemotableOf<Report, Report2> {
public:
    static const soap::TRemotableClass& Class();
};

class AccommodationType2 : public soap::TRemotableOf<AccommodationType2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> Id;
    soap::TSoapValue<QString> Type_;
};
class AccommodationType : public soap::TRemotableOf<AccommodationType, AccommodationType2> {
public:
    static const soap::TRemotableClass& Class();
};

class ArrivalType2 : public soap::TRemotableOf<ArrivalType2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> Id;
    soap::TSoapValue<QString> Type_;
};
class ArrivalType : public soap::TRemotableOf<ArrivalType, ArrivalType2> {
public:
    static const soap::TRemotableClass& Class();
};

class Country2 : public soap::TRemotableOf<Country2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> IsoAlpha2;
    soap::TSoapValue<QString> IsoAlpha3;
    soap::TSoapValue<QString> NameDan;
    soap::TSoapValue<QString> NameEng;
};
class Country : public soap::TRemotableOf<Country, Country2> {
public:
    static const soap::TRemotableClass& Class();
};

// The platform's exception as the service sends it, in the System data-contract namespace.
class Exception2 : public soap::TRemotableOf<Exception2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> FactoryType;   // the string type FactoryType
};
class Exception : public soap::TRemotableOf<Exception, Exception2> {
public:
    static const soap::TRemotableClass& Class();
};

class IntegrationServiceFault2 : public soap::TRemotableOf<IntegrationServiceFault2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> Description;
    soap::TSoapValue<qint32> ErrorCode;
    soap::TSoapObject<Exception2> Exception;
};
class IntegrationServiceFault : public soap::TRemotableOf<IntegrationServiceFault, IntegrationServiceFault2> {
public:
    static const soap::TRemotableClass& Class();
};

class ServiceResult2 : public soap::TRemotableOf<ServiceResult2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapList<IntegrationServiceFault2> Faults;   // ArrayOfIntegrationServiceFault
    soap::TSoapValue<bool> HasError;
};
class ServiceResult : public soap::TRemotableOf<ServiceResult, ServiceResult2> {
public:
    static const soap::TRemotableClass& Class();
};

class ReportResult2 : public soap::TRemotableOf<ReportResult2, ServiceResult2> {
public:
    static const soap::TRemotableClass& Class();
};
class ReportResult : public soap::TRemotableOf<ReportResult, ReportResult2> {
public:
    static const soap::TRemotableClass& Class();
};

class AccommodationTypeResult2 : public soap::TRemotableOf<AccommodationTypeResult2, ServiceResult2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapList<AccommodationType2> AccomodationTypes;   // ArrayOfAccommodationType
};
class AccommodationTypeResult : public soap::TRemotableOf<AccommodationTypeResult, AccommodationTypeResult2> {
public:
    static const soap::TRemotableClass& Class();
};

class ArrivalTypeResult2 : public soap::TRemotableOf<ArrivalTypeResult2, ServiceResult2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapList<ArrivalType2> ArrivalTypes;   // ArrayOfArrivalType
};
class ArrivalTypeResult : public soap::TRemotableOf<ArrivalTypeResult, ArrivalTypeResult2> {
public:
    static const soap::TRemotableClass& Class();
};

class CountryTypeResult2 : public soap::TRemotableOf<CountryTypeResult2, ServiceResult2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapList<Country2> Countries;   // ArrayOfCountry
};
class CountryTypeResult : public soap::TRemotableOf<CountryTypeResult, CountryTypeResult2> {
public:
    static const soap::TRemotableClass& Class();
};

// The XML names of the array types, for the registration.
inline constexpr QStringView ArrayTypeNames[] = {u"ArrayOfAccommodation", u"ArrayOfArrival", u"ArrayOfAccommodationType",
                                                 u"ArrayOfArrivalType", u"ArrayOfCountry", u"ArrayOfIntegrationServiceFault"};

// --- the interface

class IIntegrationService : public soap::IInvokable {
public:
    // The results are the caller's; a result the answer leaves out or sends nil is null.
    virtual std::unique_ptr<ReportResult2> SaveReport(const Report2& value) = 0;
    virtual std::unique_ptr<AccommodationTypeResult2> GetAccommodationTypes(const QString& systemId, const QString& hostelId) = 0;
    virtual std::unique_ptr<ArrivalTypeResult2> GetArrivalTypes(const QString& systemId, const QString& hostelId) = 0;
    virtual std::unique_ptr<CountryTypeResult2> GetCountries(const QString& systemId, const QString& hostelId) = 0;
};

// AUseWSDL: AAddr is the address of the service's description, whose port "WsSoap" of
// service "IntegrationService" gives the calls' address. An empty AAddr takes the test
// endpoint (with AUseWSDL its single-file description, the endpoint followed by
// "?singleWsdl"); while the installation gives none, every call raises an ESoapError naming
// the setting. AHTTPRIO: the caller to bind, shared with the one who gave it; null for a
// caller of the proxy's own. The caller gets the installation's TLS rules.
std::unique_ptr<IIntegrationService> GetIIntegrationService(bool AUseWSDL = false, const QString& AAddr = {},
                                                            std::shared_ptr<soap::TSoapHttpCaller> AHTTPRIO = {});

class TUnitController {
public:
    // Registers the interface with the runtime's registry.
    static void Initialization();
    static void Finalization();
};

}   // namespace IntegrationService
