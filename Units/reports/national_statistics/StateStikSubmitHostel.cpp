// The Submit button for a hotel of the hostel association: the month's guest nights by
// country and accommodation type and its arrivals by accommodation and arrival type, sent as
// one report to the association's integration service (the master login's report is only
// logged), each delivery leaving one submission-log row that holds the report as XML.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CountryFX.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/HostravaIntegrationService.h"
#include "Units/statistics/RemotableCL.h"
#include "Units/statistics/StatisticsServiceSettings.h"

#include <QCheckBox>
#include <limits>

namespace {

// The connection state of the submission-log row: the handler's name.
const QString HostelStateName = QStringLiteral("btnSubmitToHostravaClick");
// The result text of a master login's delivery, which sends nothing.
const QString MasterLoginResult = QStringLiteral("No submit is done for Marolind User. Log is created");
// The arrival types: guests of the home country and all others.
const QString HomeArrival = QStringLiteral("D");
const QString ForeignArrival = QStringLiteral("U");
// The working datasets' field sizes.
constexpr int CountryCodeSize = 2;
constexpr int TypeSize = 1;
// The exit code of a delivery whose answer named a fault.
constexpr int HostelFailure = 1;
// The steps of the progress window.
constexpr int ProgressSteps = 5;

const QString ISO2 = QStringLiteral("ISO2");
const QString AccommodationTypeField = QStringLiteral("AccommodationType");
const QString ArrivalTypeField = QStringLiteral("ArrivalType");
const QString CountField = QStringLiteral("Count");

void Inform(QWidget* AParent, const QString& AText, TMsgDlgType AType)
{
    TDialog::MessageDLGCenter(AParent, AText, AType, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

void CreateAccommodations(TClientDataSet& ASet)
{
    ASet.FieldDefs().Add(ISO2, TFieldType::ftString, CountryCodeSize);
    ASet.FieldDefs().Add(AccommodationTypeField, TFieldType::ftString, TypeSize);
    ASet.FieldDefs().Add(CountField, TFieldType::ftInteger);
    ASet.CreateDataSet();
}

void CreateArrivals(TClientDataSet& ASet)
{
    ASet.FieldDefs().Add(AccommodationTypeField, TFieldType::ftString, TypeSize);
    ASet.FieldDefs().Add(ArrivalTypeField, TFieldType::ftString, TypeSize);
    ASet.FieldDefs().Add(CountField, TFieldType::ftInteger);
    ASet.CreateDataSet();
}

// Adds APax to the row of the two keys, found without regard to case, or inserts it.
void AddCount(TClientDataSet& ASet, const QString& AFirstField, const QString& AFirst, const QString& ASecondField,
              const QString& ASecond, int APax)
{
    if (ASet.Locate(AFirstField + QLatin1Char(';') + ASecondField, {Variant(AFirst), Variant(ASecond)},
                    {TLocateOption::loCaseInsensitive})) {
        ASet.Edit();
        ASet.FieldByName(CountField)->SetAsInteger(ASet.FieldByName(CountField)->AsInteger() + APax);
    } else {
        ASet.Append();
        ASet.FieldByName(AFirstField)->SetAsString(AFirst);
        ASet.FieldByName(ASecondField)->SetAsString(ASecond);
        ASet.FieldByName(CountField)->SetAsInteger(APax);
    }
    ASet.Post();
}

QString TextOf(const Variant& AValue)
{
    return AValue.IsNull() || AValue.IsEmpty() ? QString() : AValue.AsString();
}

}   // namespace

qint32 TStatestik::HostravaCapacity(int ADays, int APerDay)
{
    const qint64 product = qint64(ADays) * qint64(APerDay);
    if (product > std::numeric_limits<qint32>::max() || product < std::numeric_limits<qint32>::min())
        throw EIntOverflow(QStringLiteral("Integer overflow: %1 days times %2 exceed 32 bits.").arg(ADays).arg(APerDay));
    return qint32(product);
}

void TStatestik::SubmitToHostrava()
{
    // What report automation reads: nothing to report unless this delivery fails.
    FExitCode = 0;
    FErrorText.clear();
    // 1.
    const QString hostelId = THotelSetupTX::Setting(TSetting::hsIdentNo, FHotelCustomerNumber);
    if (hostelId.trimmed().isEmpty()) {
        Inform(this, tr("HostelId missing. Not possible to submit report."), TMsgDlgType::mtInformation);
        return;
    }
    // 2.
    const bool master = MasterLogin();
    if (master)
        Inform(this, tr("No submit is done for Marolind User"), TMsgDlgType::mtConfirmation);
    else if (!AskQuestion(this, tr("Are you sure you want to send the report to Hostrava?")))
        return;
    // 3.
    if (!CheckCriteria())
        return;
    QString result;
    {
        // 4.
        auto progress = std::make_unique<TVelkadoSplash>(this);
        progress->SetCaption(tr("Generating report"));
        progress->SetMaxPosition(ProgressSteps);
        progress->SetShowGauge(false);
        progress->show();
        progress->repaint();
        // 5.
        auto accommodations = std::make_unique<TClientDataSet>();
        auto arrivals = std::make_unique<TClientDataSet>();
        CreateAccommodations(*accommodations);
        CreateArrivals(*arrivals);
        // The report's namespaces before anything is gathered or sent.
        const soap::TSoapRoots roots = IntegrationService::RequiredNamespaceRoots();
        // 6. The master login reaches no service; an empty production endpoint would take
        // the test endpoint, so it is refused before anything is sent.
        std::unique_ptr<THostravaIntService> service;
        if (!master)
            service = std::make_unique<THostravaIntService>(
                statisticsservices::HostelServiceAddressSetting(false).Required(QStringLiteral("The hostel association's service address")));
        // 7. and 8.
        BuildHostravaData(*accommodations, *arrivals);
        auto report = std::make_unique<IntegrationService::Report2>();
        FillHostravaReport(*report, *accommodations, *arrivals);
        // 9. A fault or transport error of the call ends the delivery here, without a row.
        result = master ? MasterLoginResult : service->SendReport(*report);
        FExitCode = result.isEmpty() ? 0 : HostelFailure;
        FErrorText = result;
        // 10. Its own failure reaches the caller.
        WriteSubmitLog(TDKStatLogType::DKsltHostrava, HostelStateName, 0, result, TRemotableCL::ObjToXML(*report, roots));
        // 11. The service, the report, the datasets and the progress window go here.
    }
    // 12.
    if (!result.isEmpty())
        Inform(this, tr("Error sending report to Hostrava. Error message: %1").arg(result), TMsgDlgType::mtError);
    else
        Inform(this, tr("Success sending report to Hostrava."), TMsgDlgType::mtInformation);
}

void TStatestik::BuildHostravaData(TClientDataSet& AAccommodations, TClientDataSet& AArrivals)
{
    // 1.
    const QString home = TextOf(TCountryFX::Shared()->Client()->Lookup(QStringLiteral("SortNumber"), Variant(1), QStringLiteral("ISO_3166_A2")));
    const QString defaultType =
        TextOf(TSegmentFX::Shared()->Client()->Lookup(QStringLiteral("SortNumber"), Variant(1), QStringLiteral("ExternalAccommodationType")));
    // 2.
    FNumberOfRooms = fTotalRooms = fTotalNights = fTotalPaxArrival = fTotalPaxArrivalDK = 0;
    // 3.
    const QString ticked = ReportFormParts::ObjectsCSV(*RoomTypeList);
    if (THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, FHotelCustomerNumber))
        FNoRooms = TRoomFX::NumberOfRoomsByRoomType(ticked, QString::number(FHotelNumber), TShowRoomOption::sroRooms);
    else if (ticked.isEmpty() || ReportFormParts::ObjectsCSV(*RoomTypeList, false).isEmpty())
        FNoRooms = TRoomFX::NumberOfRooms(FHotelNumber, TShowRoomOption::sroBoth);
    else
        FNoRooms = TRoomFX::NumberOfRoomsByRoomType(ticked, QString(), TShowRoomOption::sroBoth);
    // 4.
    PrepareGuestList();
    if (!CheckBoxOwnerReservation1->isHidden())
        QueryReservations->RoomCriteria.ReportOwnerReservation = ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
    TDataSet& list = FillGuestList();
    // A named guest whose booking row is in house that day is one of its persons already.
    const THeadLines heads(list, QStringLiteral("DateStamp"));
    for (list.First(); !list.Eof(); list.Next()) {
        if (CountedByHead(heads, true))
            continue;
        StepRow(true);
        // 4.1
        const int pax = list.FieldByName(QStringLiteral("Pax"))->AsInteger();
        QString country = list.FieldByName(ISO2)->AsString();
        if (country.isEmpty())
            country = home;
        QString type = list.FieldByName(QStringLiteral("ExternalAccommodationType"))->AsString();
        if (type.isEmpty())
            type = defaultType;
        const QString arrivalType = country == home ? HomeArrival : ForeignArrival;
        // 4.2 A room in a room of a parent type is let with its parent.
        if (list.FieldByName(QStringLiteral("ParentRoomTypeNumber"))->AsInteger() == 0)
            fTotalRooms += list.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger();
        // 4.3 and 4.4
        fTotalNights += pax;
        AddCount(AAccommodations, ISO2, country, AccommodationTypeField, type, pax);
        // 4.5
        if (IsArrival(list.FieldByName(QStringLiteral("DateStamp"))->AsString(), list.FieldByName(QStringLiteral("ArrivalDate"))->AsString()))
            AddCount(AArrivals, AccommodationTypeField, type, ArrivalTypeField, arrivalType, pax);
    }
}

void TStatestik::FillHostravaReport(IntegrationService::Report2& AReport, TClientDataSet& AAccommodations, TClientDataSet& AArrivals)
{
    // 1.
    const QDate from = QDateFromDateTime(GetFromDate());
    // 2.
    AReport.SystemId = statisticsservices::HostelSystemId();
    AReport.HostelId = THotelSetupTX::Setting(TSetting::hsIdentNo, FHotelCustomerNumber);
    // 3.
    const int days = from.daysInMonth();
    const int beds = THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, FHotelCustomerNumber)
                         ? TRoomFX::NumberOfRoomsByRoomType(ReportFormParts::ObjectsCSV(*RoomTypeList), QString::number(FHotelNumber),
                                                            TShowRoomOption::sroBeds)
                         : THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, FHotelCustomerNumber);
    AReport.BedCapacity = HostravaCapacity(days, beds);
    AReport.RoomCapacity = HostravaCapacity(days, FNoRooms);
    // 4.
    AReport.AccommodationTotal = fTotalNights;
    AReport.RoomsRented = fTotalRooms;
    AReport.Month = from.month();
    AReport.Year = from.year();
    // 5. and 6. In the datasets' order.
    AReport.Accommodations.SetEmpty();
    for (AAccommodations.First(); !AAccommodations.Eof(); AAccommodations.Next()) {
        IntegrationService::Accommodation2& a = AReport.Accommodations.Add();
        a.CountryCode = AAccommodations.FieldByName(ISO2)->AsString();
        a.AccommodationType = AAccommodations.FieldByName(AccommodationTypeField)->AsString();
        a.Count = AAccommodations.FieldByName(CountField)->AsInteger();
    }
    AReport.Arrivals.SetEmpty();
    for (AArrivals.First(); !AArrivals.Eof(); AArrivals.Next()) {
        IntegrationService::Arrival2& a = AReport.Arrivals.Add();
        a.AccommodationType = AArrivals.FieldByName(AccommodationTypeField)->AsString();
        a.ArrivalType = AArrivals.FieldByName(ArrivalTypeField)->AsString();
        a.Count = AArrivals.FieldByName(CountField)->AsInteger();
    }
}
