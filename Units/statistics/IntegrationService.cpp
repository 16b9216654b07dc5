#include "Units/statistics/IntegrationService.h"

#include "Platform/soap/SoapCall.h"
#include "Units/statistics/StatisticsServiceBinding.h"
#include "Units/statistics/StatisticsServiceSettings.h"

namespace IntegrationService {

using soap::Field;
using soap::TRemotableClass;
using soap::TSoapCall;
using soap::TSoapHttpCaller;
using soap::TSoapObject;
using soap::TSoapUri;
using statisticsservices::ContractSetting;
using statisticsservices::TContractValue;

const QString ServiceRoot = QStringLiteral("HostelService");
const QString ObjectModelRoot = QStringLiteral("HostelObjectModel");
const QString DataContractRoot = QStringLiteral("HostelDataContract");
const QString SerializationRoot = QStringLiteral("HostelSerialization");

const TSoapUri ServiceNs{ServiceRoot, QStringLiteral("/Hostrava/Statistik/Version1")};
const TSoapUri ObjectModelNs{ObjectModelRoot, QString()};
const TSoapUri SerializationNs{SerializationRoot, QStringLiteral("/2003/10/Serialization/")};
const TSoapUri SystemNs{DataContractRoot, QStringLiteral("/2004/07/System")};

namespace {

const QString ResultSuffix = QStringLiteral("Result");
const QString SaveReportName = QStringLiteral("SaveReport");
const QString GetAccommodationTypesName = QStringLiteral("GetAccommodationTypes");
const QString GetArrivalTypesName = QStringLiteral("GetArrivalTypes");
const QString GetCountriesName = QStringLiteral("GetCountries");
const QString ObjectModelPath = QStringLiteral("/2004/07/");

TOperationRegistration Operation(const QString& AName, QList<TParameterRegistration> AParameters)
{
    // Every operation's result is optional and nillable, in the object-model namespace.
    return {AName, SoapAction(AName), AName + ResultSuffix, ObjectModelNs, true, true, std::move(AParameters)};
}

TOperationRegistration LookUp(const QString& AName)
{
    return Operation(AName, {{QStringLiteral("systemId"), SerializationNs, false}, {QStringLiteral("hostelId"), {}, true}});
}

class TIntegrationServiceProxy final : public IIntegrationService {
public:
    TIntegrationServiceProxy(std::shared_ptr<TSoapHttpCaller> ACaller, QString AMissingAddress)
        : FCaller(std::move(ACaller)), FMissingAddress(std::move(AMissingAddress))
    {
    }

    std::unique_ptr<ReportResult2> SaveReport(const Report2& value) override
    {
        const TOperationRegistration& op = Registration().Operations.at(0);
        const soap::TSoapRoots roots = Roots();
        TSoapCall call(*FCaller, {op.Name, Registration().Namespace, op.SoapAction}, roots);
        call.AddIn(op.Parameters.at(0).Namespace, op.Parameters.at(0).Name, value);
        call.Invoke();
        return call.Result<TSoapObject<ReportResult2>>(op.ResultName).Release();
    }

    std::unique_ptr<AccommodationTypeResult2> GetAccommodationTypes(const QString& systemId, const QString& hostelId) override
    {
        return LookUpCall<AccommodationTypeResult2>(1, systemId, hostelId);
    }

    std::unique_ptr<ArrivalTypeResult2> GetArrivalTypes(const QString& systemId, const QString& hostelId) override
    {
        return LookUpCall<ArrivalTypeResult2>(2, systemId, hostelId);
    }

    std::unique_ptr<CountryTypeResult2> GetCountries(const QString& systemId, const QString& hostelId) override
    {
        return LookUpCall<CountryTypeResult2>(3, systemId, hostelId);
    }

private:
    soap::TSoapRoots Roots() const
    {
        if (!FMissingAddress.isEmpty())
            throw ESoapError(
                QStringLiteral("The hostel association's service has no address: the installation sets it as %1.").arg(FMissingAddress));
        return RequiredNamespaceRoots();
    }

    template <class TResult>
    std::unique_ptr<TResult> LookUpCall(int AIndex, const QString& ASystemId, const QString& AHostelId)
    {
        const TOperationRegistration& op = Registration().Operations.at(AIndex);
        const soap::TSoapRoots roots = Roots();
        TSoapCall call(*FCaller, {op.Name, Registration().Namespace, op.SoapAction}, roots);
        call.AddIn(op.Parameters.at(0).Namespace, op.Parameters.at(0).Name, ASystemId);
        call.Add(op.Parameters.at(1).Name, AHostelId);
        call.Invoke();
        return call.Result<TSoapObject<TResult>>(op.ResultName).Release();
    }

    std::shared_ptr<TSoapHttpCaller> FCaller;
    QString FMissingAddress;
};

soap::TInvokableInfo RegistryInfo()
{
    const TServiceRegistration& r = Registration();
    const soap::TSoapRoots roots = NamespaceRoots();
    // Without the base the runtime learns the interface's name, encoding and style; the calls
    // name the missing setting.
    const bool known = !roots.Value(ServiceRoot).isEmpty();
    soap::TInvokableInfo info;
    info.Name = r.Interface;
    info.Namespace = known ? roots.Resolve(r.Namespace) : QString();
    info.Encoding = r.Encoding;
    info.DefaultSoapAction = known ? roots.Resolve(SoapAction(QStringLiteral("%operationName%"))) : QString();
    info.Style = r.Style;
    return info;
}

template <class C>
const TRemotableClass& ElementClass(const TRemotableClass& AType)
{
    static const auto c = TRemotableClass::ElementOf<C>(AType);
    return c;
}

}   // namespace

soap::TSoapRoots NamespaceRoots()
{
    soap::TSoapRoots roots;
    const QString dataContract = ContractSetting(TContractValue::cvDataContractBase).Value();
    const QString objectModel = ContractSetting(TContractValue::cvHostelObjectModelName).Value();
    roots.Set(ServiceRoot, ContractSetting(TContractValue::cvAssociationBase).Value());
    roots.Set(DataContractRoot, dataContract);
    roots.Set(SerializationRoot, ContractSetting(TContractValue::cvSerializationBase).Value());
    roots.Set(ObjectModelRoot, dataContract.isEmpty() || objectModel.isEmpty() ? QString() : dataContract + ObjectModelPath + objectModel);
    return roots;
}

soap::TSoapRoots RequiredNamespaceRoots()
{
    const QString what = QStringLiteral("The hostel association's namespaces");
    ContractSetting(TContractValue::cvAssociationBase).Required(what);
    ContractSetting(TContractValue::cvDataContractBase).Required(what);
    ContractSetting(TContractValue::cvSerializationBase).Required(what);
    ContractSetting(TContractValue::cvHostelObjectModelName).Required(QStringLiteral("The hostel association's object-model name"));
    return NamespaceRoots();
}

TSoapUri SoapAction(const QString& AOperation)
{
    return {ServiceRoot, ServiceNs.Path + QLatin1Char('/') + InterfaceName.toString() + QLatin1Char('/') + AOperation};
}

const TServiceRegistration& Registration()
{
    static const TServiceRegistration registration = [] {
        TServiceRegistration r;
        r.Interface = InterfaceName.toString();
        r.Namespace = ServiceNs;
        r.Encoding = QStringLiteral("utf-8");
        r.Operations = {
            Operation(SaveReportName, {{QStringLiteral("value"), ObjectModelNs, true}}),
            LookUp(GetAccommodationTypesName),
            LookUp(GetArrivalTypesName),
            LookUp(GetCountriesName),
        };
        // Every type of the contract in the object-model namespace, Arrival and Accommodation
        // without multi-reference encoding; guid and FactoryType in the serialization
        // namespace, Exception in the System one.
        for (const char* name : {"AccommodationType", "ArrivalType", "Country", "IntegrationServiceFault", "ServiceResult",
                                 "ReportResult", "AccommodationTypeResult", "ArrivalTypeResult", "CountryTypeResult", "Report"})
            r.Types.append({QString::fromLatin1(name), ObjectModelNs, true});
        for (const char* name : {"Arrival", "Accommodation"})
            r.Types.append({QString::fromLatin1(name), ObjectModelNs, false});
        for (const QStringView name : ArrayTypeNames)
            r.Types.append({name.toString(), ObjectModelNs, true});
        r.Types.append({QStringLiteral("guid"), SerializationNs, true});
        r.Types.append({QStringLiteral("FactoryType"), SerializationNs, true});
        r.Types.append({QStringLiteral("Exception"), SystemNs, true});
        return r;
    }();
    return registration;
}

// --- the types ---------------------------------------------------------------------------

const TRemotableClass& Accommodation2::Class()
{
    using C = Accommodation2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Accommodation"), ObjectModelNs,
                                                 {Field(&C::AccommodationType, QStringLiteral("AccommodationType")),
                                                  Field(&C::Count, QStringLiteral("Count")),
                                                  Field(&C::CountryCode, QStringLiteral("CountryCode"))});
    return c;
}
const TRemotableClass& Accommodation::Class() { return ElementClass<Accommodation>(Accommodation2::Class()); }

const TRemotableClass& Arrival2::Class()
{
    using C = Arrival2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Arrival"), ObjectModelNs,
                                                 {Field(&C::AccommodationType, QStringLiteral("AccommodationType")),
                                                  Field(&C::ArrivalType, QStringLiteral("ArrivalType")),
                                                  Field(&C::Count, QStringLiteral("Count"))});
    return c;
}
const TRemotableClass& Arrival::Class() { return ElementClass<Arrival>(Arrival2::Class()); }

const TRemotableClass& Report2::Class()
{
    using C = Report2;
    static const auto c = TRemotableClass::Of<C>(
        QStringLiteral("Report"), ObjectModelNs,
        {Field(&C::AccommodationTotal, QStringLiteral("AccommodationTotal")),
         Field(&C::Accommodations, QStringLiteral("Accommodations")).Items(QStringLiteral("Accommodation")),
         Field(&C::Arrivals, QStringLiteral("Arrivals")).Items(QStringLiteral("Arrival")),
         Field(&C::BedCapacity, QStringLiteral("BedCapacity")), Field(&C::HostelId, QStringLiteral("HostelId")),
         Field(&C::Month, QStringLiteral("Month")), Field(&C::RoomCapacity, QStringLiteral("RoomCapacity")),
         Field(&C::RoomsRented, QStringLiteral("RoomsRented")), Field(&C::SystemId, QStringLiteral("SystemId")),
         Field(&C::Year, QStringLiteral("Year"))});
    return c;
}
const TRemotableClass& Report::Class() { return ElementClass<Report>(Report2::Class()); }

const TRemotableClass& AccommodationType2::Class()
{
    using C = AccommodationType2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("AccommodationType"), ObjectModelNs,
                                                 {Field(&C::Id, QStringLiteral("Id")), Field(&C::Type_, QStringLiteral("Type"))});
    return c;
}
const TRemotableClass& AccommodationType::Class() { return ElementClass<AccommodationType>(AccommodationType2::Class()); }

const TRemotableClass& ArrivalType2::Class()
{
    using C = ArrivalType2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ArrivalType"), ObjectModelNs,
                                                 {Field(&C::Id, QStringLiteral("Id")), Field(&C::Type_, QStringLiteral("Type"))});
    return c;
}
const TRemotableClass& ArrivalType::Class() { return ElementClass<ArrivalType>(ArrivalType2::Class()); }

const TRemotableClass& Country2::Class()
{
    using C = Country2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Country"), ObjectModelNs,
                                                 {Field(&C::IsoAlpha2, QStringLiteral("IsoAlpha2")),
                                                  Field(&C::IsoAlpha3, QStringLiteral("IsoAlpha3")),
                                                  Field(&C::NameDan, QStringLiteral("NameDan")),
                                                  Field(&C::NameEng, QStringLiteral("NameEng"))});
    return c;
}
const TRemotableClass& Country::Class() { return ElementClass<Country>(Country2::Class()); }

const TRemotableClass& Exception2::Class()
{
    using C = Exception2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Exception"), SystemNs,
                                                 {Field(&C::FactoryType, QStringLiteral("FactoryType")).In(SerializationNs)});
    return c;
}
const TRemotableClass& Exception::Class() { return ElementClass<Exception>(Exception2::Class()); }

const TRemotableClass& IntegrationServiceFault2::Class()
{
    using C = IntegrationServiceFault2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("IntegrationServiceFault"), ObjectModelNs,
                                                 {Field(&C::Description, QStringLiteral("Description")),
                                                  Field(&C::ErrorCode, QStringLiteral("ErrorCode")),
                                                  Field(&C::Exception, QStringLiteral("Exception"))});
    return c;
}
const TRemotableClass& IntegrationServiceFault::Class()
{
    return ElementClass<IntegrationServiceFault>(IntegrationServiceFault2::Class());
}

namespace {

// The fields of ServiceResult, which the results repeat first.
QList<soap::TRemotableField> ServiceResultFields()
{
    using C = ServiceResult2;
    return {Field(&C::Faults, QStringLiteral("Faults")).Items(QStringLiteral("IntegrationServiceFault")),
            Field(&C::HasError, QStringLiteral("HasError"))};
}

}   // namespace

const TRemotableClass& ServiceResult2::Class()
{
    static const auto c = TRemotableClass::Of<ServiceResult2>(QStringLiteral("ServiceResult"), ObjectModelNs, ServiceResultFields());
    return c;
}
const TRemotableClass& ServiceResult::Class() { return ElementClass<ServiceResult>(ServiceResult2::Class()); }

const TRemotableClass& ReportResult2::Class()
{
    static const auto c = TRemotableClass::Of<ReportResult2>(QStringLiteral("ReportResult"), ObjectModelNs, ServiceResultFields());
    return c;
}
const TRemotableClass& ReportResult::Class() { return ElementClass<ReportResult>(ReportResult2::Class()); }

const TRemotableClass& AccommodationTypeResult2::Class()
{
    using C = AccommodationTypeResult2;
    static const auto c = TRemotableClass::Of<C>(
        QStringLiteral("AccommodationTypeResult"), ObjectModelNs,
        ServiceResultFields() << Field(&C::AccomodationTypes, QStringLiteral("AccomodationTypes")).Items(QStringLiteral("AccommodationType")));
    return c;
}
const TRemotableClass& AccommodationTypeResult::Class()
{
    return ElementClass<AccommodationTypeResult>(AccommodationTypeResult2::Class());
}

const TRemotableClass& ArrivalTypeResult2::Class()
{
    using C = ArrivalTypeResult2;
    static const auto c = TRemotableClass::Of<C>(
        QStringLiteral("ArrivalTypeResult"), ObjectModelNs,
        ServiceResultFields() << Field(&C::ArrivalTypes, QStringLiteral("ArrivalTypes")).Items(QStringLiteral("ArrivalType")));
    return c;
}
const TRemotableClass& ArrivalTypeResult::Class() { return ElementClass<ArrivalTypeResult>(ArrivalTypeResult2::Class()); }

const TRemotableClass& CountryTypeResult2::Class()
{
    using C = CountryTypeResult2;
    static const auto c = TRemotableClass::Of<C>(
        QStringLiteral("CountryTypeResult"), ObjectModelNs,
        ServiceResultFields() << Field(&C::Countries, QStringLiteral("Countries")).Items(QStringLiteral("Country")));
    return c;
}
const TRemotableClass& CountryTypeResult::Class() { return ElementClass<CountryTypeResult>(CountryTypeResult2::Class()); }

// --- the getter and the registration --------------------------------------------------------

std::unique_ptr<IIntegrationService> GetIIntegrationService(bool AUseWSDL, const QString& AAddr, std::shared_ptr<TSoapHttpCaller> AHTTPRIO)
{
    statisticsservices::TServiceBinding binding = statisticsservices::BindServiceCaller(
        AUseWSDL, AAddr, std::move(AHTTPRIO), statisticsservices::HostelServiceAddressSetting(true),
        {DescriptionSuffix, DescriptionServiceName, DescriptionPortName});
    return std::make_unique<TIntegrationServiceProxy>(std::move(binding.Caller), std::move(binding.MissingAddress));
}

void TUnitController::Initialization()
{
    soap::TInvokableRegistry::Instance().RegisterInterface(RegistryInfo());
}

void TUnitController::Finalization()
{
    soap::TInvokableRegistry::Instance().UnRegisterInterface(InterfaceName.toString());
}

}   // namespace IntegrationService
