// TDKStatSubmitLogMX's read of a hostel association row: the stored report back into the
// three detail lists.
#include "Units/statistics/DKStatSubmitLogMX.h"

#include "Platform/soap/SoapErrors.h"
#include "Units/data/BasicClient.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/IntegrationService.h"
#include "Units/statistics/RemotableCL.h"

void TDKStatSubmitLogMX::LoadDetailFromXML()
{
    if (!FDKStatSubmitLogFX || !FDetail || !FDetailArrival || !FDetailAccommondation)
        return;
    // 1.
    const QString xml = FDKStatSubmitLogFX->Properties->XML();
    if (xml.isEmpty())
        return;
    // 2. A text that is no report shows no details.
    IntegrationService::Report2 report;
    try {
        if (!TRemotableCL::XMLToObj(xml, QString(), report))
            return;
    } catch (const ESoapError&) {
        return;
    }
    const int id = FDKStatSubmitLogFX->Properties->Id();
    // 3.
    FDetail->Append();
    FDetail->FieldByName(QString::fromLatin1(FKIdField))->SetAsInteger(id);
    FDetail->FieldByName(QStringLiteral("AccommodationTotal"))->SetAsInteger(report.AccommodationTotal.Value());
    FDetail->FieldByName(QStringLiteral("BedCapacity"))->SetAsInteger(report.BedCapacity.Value());
    FDetail->FieldByName(QStringLiteral("HostelId"))->SetAsString(report.HostelId.Value());
    FDetail->FieldByName(QStringLiteral("Month"))->SetAsInteger(report.Month.Value());
    FDetail->FieldByName(QStringLiteral("RoomCapacity"))->SetAsInteger(report.RoomCapacity.Value());
    FDetail->FieldByName(QStringLiteral("RoomsRented"))->SetAsInteger(report.RoomsRented.Value());
    FDetail->FieldByName(QStringLiteral("SystemId"))->SetAsString(report.SystemId.Value());
    FDetail->FieldByName(QStringLiteral("Year"))->SetAsInteger(report.Year.Value());
    FDetail->Post();
    // 4.
    for (const std::unique_ptr<IntegrationService::Arrival2>& arrival : report.Arrivals.Items()) {
        FDetailArrival->Append();
        FDetailArrival->FieldByName(QString::fromLatin1(FKIdField))->SetAsInteger(id);
        FDetailArrival->FieldByName(QStringLiteral("AccommodationType"))
            ->SetAsString(SegmentTextOfAccommodationType(arrival->AccommodationType.Value()));
        FDetailArrival->FieldByName(QStringLiteral("ArrivalType"))->SetAsString(ArrivalTypeText(arrival->ArrivalType.Value()));
        FDetailArrival->FieldByName(QStringLiteral("Count"))->SetAsInteger(arrival->Count.Value());
        FDetailArrival->Post();
    }
    // 5.
    for (const std::unique_ptr<IntegrationService::Accommodation2>& accommodation : report.Accommodations.Items()) {
        FDetailAccommondation->Append();
        FDetailAccommondation->FieldByName(QString::fromLatin1(FKIdField))->SetAsInteger(id);
        FDetailAccommondation->FieldByName(QStringLiteral("ISO2"))->SetAsString(CountryNameOfISO2(accommodation->CountryCode.Value()));
        FDetailAccommondation->FieldByName(QStringLiteral("AccommodationType"))
            ->SetAsString(SegmentTextOfAccommodationType(accommodation->AccommodationType.Value()));
        FDetailAccommondation->FieldByName(QStringLiteral("Count"))->SetAsInteger(accommodation->Count.Value());
        FDetailAccommondation->Post();
    }
}
