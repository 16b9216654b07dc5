#include "Units/availability/RoomBookingStatusFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QThread>

namespace {

const QString LockRequestText = QStringLiteral("Lock request");

// The process-wide procedure object of Regenerate.
std::unique_ptr<TExtStoredProc> GGenerateAvailability;

QString Flag(bool AValue) { return AValue ? QStringLiteral("1") : QStringLiteral("0"); }

TRoomBookingStatusParams DayParams(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    TRoomBookingStatusParams params;
    params.StartDate = AStartDate;
    params.EndDate = AEndDate;
    params.HotelNumber = AHotelNumber;
    return params;
}

}   // namespace

namespace RoomBookingStatusFX {

int LockRetryDelayMs = 1000;

QString HotelText(const TRoomBookingStatusParams& AParams)
{
    if (!AParams.HotelNumberStr.isEmpty())
        return TIntegerList::Parse(AParams.HotelNumberStr).CSV();
    return AParams.HotelNumber >= 0 ? QString::number(AParams.HotelNumber) : QString();
}

std::pair<QString, QString> OrderedDates(const TRoomBookingStatusParams& AParams)
{
    const TDateTime start = std::min(AParams.StartDate, AParams.EndDate);
    const TDateTime end = std::max(AParams.StartDate, AParams.EndDate);
    return {ReservationSQL::Date8(start), ReservationSQL::Date8(end)};
}

void RetryOnLock(const std::function<void()>& AOpen)
{
    for (int attempt = 1;; ++attempt) {
        try {
            AOpen();
            return;
        } catch (const Exception& e) {
            if (attempt >= LockAttempts || !e.Message().contains(LockRequestText))
                throw;
        }
        QThread::msleep(static_cast<unsigned long>(LockRetryDelayMs));
    }
}

void TUnitController::Initialization() { GGenerateAvailability.reset(); }
void TUnitController::Finalization() { GGenerateAvailability.reset(); }

}   // namespace RoomBookingStatusFX

using namespace RoomBookingStatusFX;

// ---------------------------------------------------------------------------------------
void TRoomBookingStatusFX::OpenCall(const QString& AText, bool ADoOpen)
{
    Close();
    if (HasClient())
        Client()->Close();
    ClearSQL(true);
    SelectSQL().Clear();
    SelectSQL().Add(AText);
    if (ADoOpen)
        RetryOnLock([this] {
            Client()->Close();
            Client()->Open();
        });
}

void TRoomBookingStatusFX::OpenBetweenDates(const TRoomBookingStatusParams& AParams)
{
    const auto [start, end] = OrderedDates(AParams);
    // Lists are parsed as whole numbers, so that no quote in them ends the literal.
    OpenCall(QStringLiteral("/*%1.OpenBetweenDates*/ GenerateAvailability '%2', '%3', %4, '%5', '%6', %7, %8, '%9', '%10', "
                            "%11, %12, %13")
                 .arg(ClassName(), start, end, QStringLiteral("0"), HotelText(AParams), QString(), QStringLiteral("1"),
                      QStringLiteral("0"), TIntegerList::Parse(AParams.RoomTypeNumberStr).CSV())
                 .arg(TIntegerList::Parse(AParams.ProductNumberStr).CSV())
                 .arg(static_cast<int>(AParams.SoldRoomType))
                 .arg(Flag(AParams.IncludeOccupiedInOFS), Flag(AParams.CalculateOccupied)),
             AParams.DoOpen);
}

void TRoomBookingStatusFX::OpenVacantBetweenDates(const TRoomBookingStatusParams& AParams)
{
    const auto [start, end] = OrderedDates(AParams);
    OpenCall(QStringLiteral("/*%1.OpenVacantBetweenDates*/ GetVacantRooms '%2','%3', '%4', '%5', %6, %7, %8, %9")
                 .arg(ClassName(), start, end, HotelText(AParams), TIntegerList::Parse(AParams.RoomTypeNumberStr).CSV(),
                      Flag(THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, 0)),
                      Flag(AParams.IncludeAllotment), Flag(AParams.CalculateOccupied))
                 .arg(static_cast<int>(AParams.SoldRoomType)),
             AParams.DoOpen);
}

void TRoomBookingStatusFX::OTAGetInventoryByCountType(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    Close();
    ClearSQL(true);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral(
        "/*TRoomBookingStatusFX.OTAGetInventoryByCountType*/EXEC OTAGetInventoryByCountType :AStartDate, :AEndDate, :AHotelNumber"));
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsDateTime(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsDateTime(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
}

bool TRoomBookingStatusFX::Regenerate(TDbState* AState, TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber,
                                      bool ANightAudit, TReportOwnerReservation ASoldRoomType)
{
    const QString hotel = AHotelNumber >= 0 ? QString::number(AHotelNumber) : QString();
    const TDateTime end = AStartDate > AEndDate ? AStartDate : AEndDate;
    if (!GGenerateAvailability)
        GGenerateAvailability = std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("GenerateAvailability"), AState);
    else if (GGenerateAvailability->State() != AState) {
        GGenerateAvailability->SetPrepared(false);
        GGenerateAvailability->SetState(AState);
    }
    TExtStoredProc& proc = *GGenerateAvailability;
    proc.Close();
    proc.SetPrepared(true);
    proc.ParamByName(QStringLiteral("StartDate")).SetAsDateTime(AStartDate);
    proc.ParamByName(QStringLiteral("EndDate")).SetAsDateTime(end);
    proc.ParamByName(QStringLiteral("OnlyAllotment")).SetAsInteger(0);
    proc.ParamByName(QStringLiteral("TheHotelNumber")).SetAsString(hotel);
    proc.ParamByName(QStringLiteral("RealSystemDateStr"))
        .SetAsString(ANightAudit ? ReservationSQL::Date8(IncDay(AStartDate)) : QString());
    proc.ParamByName(QStringLiteral("SpecifyOnRoomTypeSegPos")).SetAsInteger(1);
    proc.ParamByName(QStringLiteral("NightAudit")).SetAsInteger(ANightAudit ? 1 : 0);
    proc.ParamByName(QStringLiteral("ASoldRoomType")).SetAsInteger(static_cast<int>(ASoldRoomType));
    proc.ParamByName(QStringLiteral("AProductNumber")).SetAsString(QString());
    proc.ParamByName(QStringLiteral("CalculateOccupied")).SetAsInteger(1);
    RetryOnLock([&proc, ANightAudit] {
        if (ANightAudit)
            proc.ExecProc();
        else {
            proc.Close();
            proc.Open();
        }
    });
    return true;
}

std::unique_ptr<TClientDataSet> TRoomBookingStatusFX::GetVacantRoomsPeriod(TDateTime AStartDate, TDateTime AEndDate,
                                                                           int AHotelNumber, int AGrandTotalRooms,
                                                                           bool VacantRoomsInclAllotment,
                                                                           bool VacantRoomsInclRoomOutForService,
                                                                           bool ARoomBedNumberOfRooms, int ATotalRooms,
                                                                           int ATotalBeds)
{
    const QString vacantRooms = QStringLiteral("NumberOfVacantRooms");
    const QString vacantRoomType = QStringLiteral("NumberOfVacantRoomType");
    const QString vacantBedType = QStringLiteral("NumberOfVacantBedType");
    const QString dateStamp = VelkadoDef->RoomBookingStatus()->DateStamp();
    auto days = std::make_unique<TClientDataSet>();
    days->FieldDefs().Add(dateStamp, TFieldType::ftDateTime);
    days->FieldDefs().Add(vacantRooms, TFieldType::ftInteger);
    if (ARoomBedNumberOfRooms) {
        days->FieldDefs().Add(vacantRoomType, TFieldType::ftInteger);
        days->FieldDefs().Add(vacantBedType, TFieldType::ftInteger);
    }
    days->CreateDataSet();
    for (TDateTime day = DateOf(AStartDate); day <= DateOf(AEndDate); day = IncDay(day)) {
        days->Append();
        days->FieldByName(dateStamp)->SetAsDateTime(day);
        days->FieldByName(vacantRooms)->SetAsInteger(AGrandTotalRooms);
        if (ARoomBedNumberOfRooms) {
            days->FieldByName(vacantRoomType)->SetAsInteger(ATotalRooms);
            days->FieldByName(vacantBedType)->SetAsInteger(ATotalBeds);
        }
        days->Post();
    }
    TRoomBookingStatusFX fx;
    fx.OpenBetweenDates(DayParams(AStartDate, AEndDate, AHotelNumber));
    TBasicClient& rows = *fx.Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TDateTime day = DateTimeFromQDate(QDate::fromString(fx.Properties->DateStamp(), QStringLiteral("yyyyMMdd")));
        if (!days->Locate(dateStamp, Variant(day)))
            continue;
        const int taken = fx.Properties->SoldRooms() + fx.Properties->NumberOfOutOfOrder() + fx.Properties->NumberOfOccupied() +
                          (VacantRoomsInclAllotment ? fx.Properties->TotalRoomsAllotment() : 0) +
                          (VacantRoomsInclRoomOutForService ? fx.Properties->NumberOfOutForService() : 0);
        days->Edit();
        days->FieldByName(vacantRooms)->SetAsInteger(days->FieldByName(vacantRooms)->AsInteger() - taken);
        if (ARoomBedNumberOfRooms) {
            const QString& field =
                TRoomTypeFX::GetParentRoomTypeNumber(fx.Properties->RoomTypeNumber()) < 1 ? vacantRoomType : vacantBedType;
            days->FieldByName(field)->SetAsInteger(days->FieldByName(field)->AsInteger() - taken);
        }
        days->Post();
    }
    days->First();
    return days;
}

int TRoomBookingStatusFX::GetVacantRooms(int AHotelNumber, int AGrandTotalRooms, TDateTime ADate, bool VacantRoomsInclAllotment)
{
    TRoomBookingStatusFX fx;
    fx.OpenBetweenDates(DayParams(ADate, ADate, AHotelNumber));
    int vacant = AGrandTotalRooms;
    TBasicClient& rows = *fx.Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        vacant -= fx.Properties->SoldRooms() + (VacantRoomsInclAllotment ? fx.Properties->TotalRoomsAllotment() : 0) +
                  fx.Properties->NumberOfOutOfOrder() + fx.Properties->NumberOfOccupied();
    return vacant;
}

void TRoomBookingStatusFX::GetSoldRoomsPeriod(TRoomBookingStatusFX& ARoomBookingStatusFX, int AHotelNumber,
                                              TDateTime AStartDate, TDateTime AEndDate, bool VacantRoomsInclAllotment,
                                              TRoomBookingStatusFilter AFilter)
{
    const TRoomBookingStatusDef& def = *VelkadoDef->RoomBookingStatus();
    if (!ARoomBookingStatusFX.Client()->Active()) {
        ARoomBookingStatusFX.ClearSQL(true);
        ARoomBookingStatusFX.SelectSQL().Clear();
        ARoomBookingStatusFX.SelectSQL().Add(QStringLiteral("SELECT * FROM RoomBookingStatus WHERE 1 = 0"));
        ARoomBookingStatusFX.Client()->Open();
    }
    QStringList keys{def.DateStamp()};
    if (AFilter == TRoomBookingStatusFilter::rbsfRoomType)
        keys << def.RoomTypeNumber();
    else if (AFilter == TRoomBookingStatusFilter::rbsfProduct)
        keys << def.ProductNumber();
    TRoomBookingStatusFX fx;
    fx.OpenBetweenDates(DayParams(AStartDate, AEndDate, AHotelNumber));
    TBasicClient& rows = *fx.Client();
    TBasicClient& target = *ARoomBookingStatusFX.Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QList<Variant> values;
        for (const QString& key : keys)
            values << rows.FieldByName(key)->Value();
        if (target.Locate(keys.join(u';'), values))
            target.Edit();
        else {
            target.Append();
            for (int i = 0; i < keys.size(); ++i)
                target.FieldByName(keys.at(i))->SetValue(values.at(i));
        }
        const auto add = [&target](const QString& AField, int AValue) {
            target.FieldByName(AField)->SetAsInteger(target.FieldByName(AField)->AsInteger() + AValue);
        };
        add(def.NumberOfOutOfOrder(), fx.Properties->NumberOfOutOfOrder());
        add(def.SoldRooms(),
            fx.Properties->SoldRooms() + (VacantRoomsInclAllotment ? fx.Properties->TotalRoomsAllotment() : 0));
        target.Post();
    }
}

void TRoomBookingStatusFX::GetSoldRoomsPeriod(TClientDataSet& ADataSet, int AHotelNumber, TDateTime AStartDate,
                                              TDateTime AEndDate, bool VacantRoomsInclAllotment, bool AIncludeEmpty,
                                              const QString& ARoomTypeNumberCSV)
{
    const QString dateStamp = QStringLiteral("DateStamp");
    const QString roomType = QStringLiteral("RoomTypeNumber");
    const QString soldRooms = QStringLiteral("SoldRooms");
    ADataSet.Close();
    ADataSet.FieldDefs().Clear();
    ADataSet.ClearFields();
    ADataSet.FieldDefs().Add(dateStamp, TFieldType::ftString, 8);
    ADataSet.FieldDefs().Add(roomType, TFieldType::ftInteger);
    ADataSet.FieldDefs().Add(soldRooms, TFieldType::ftInteger);
    ADataSet.CreateDataSet();
    if (AIncludeEmpty) {
        TRoomTypeFX types;
        types.SelectHotelNumber(AHotelNumber);
        types.SelectByRoomTypeNumber(ARoomTypeNumberCSV);
        TBasicClient& typeRows = *types.Client();
        typeRows.Open();
        for (TDateTime day = DateOf(AStartDate); day <= DateOf(AEndDate); day = IncDay(day))
            for (typeRows.First(); !typeRows.Eof(); typeRows.Next())
                ADataSet.AppendRecord({Variant(ReservationSQL::Date8(day)), Variant(types.Properties->RoomTypeNumber()), Variant(0)});
    }
    const bool outForService = THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, 0);
    TRoomBookingStatusParams params = DayParams(AStartDate, AEndDate, AHotelNumber);
    params.RoomTypeNumberStr = ARoomTypeNumberCSV;
    TRoomBookingStatusFX fx;
    fx.OpenBetweenDates(params);
    TBasicClient& rows = *fx.Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QList<Variant> key{Variant(fx.Properties->DateStamp()), Variant(fx.Properties->RoomTypeNumber())};
        if (ADataSet.Locate(dateStamp + u';' + roomType, key))
            ADataSet.Edit();
        else
            ADataSet.AppendRecord({key.at(0), key.at(1), Variant(0)}), ADataSet.Edit();
        const int sold = fx.Properties->NumberOfOutOfOrder() + fx.Properties->NumberOfOccupied() +
                         (outForService ? fx.Properties->NumberOfOutForService() : 0) + fx.Properties->SoldRooms() +
                         (VacantRoomsInclAllotment ? fx.Properties->TotalRoomsAllotment() : 0);
        ADataSet.FieldByName(soldRooms)->SetAsInteger(ADataSet.FieldByName(soldRooms)->AsInteger() + sold);
        ADataSet.Post();
    }
    ADataSet.First();
}

// ---------------------------------------------------------------------------------------
void TVacantRoomsFX::OpenVacantBetweenDates(const TRoomBookingStatusParams& AParams)
{
    const auto [start, end] = OrderedDates(AParams);
    OpenCall(QStringLiteral("/*%1.OpenVacantBetweenDates*/ GetVacantRooms '%2','%3', '%4', '%5', %6, %7, %8, %9, %10, %11")
                 .arg(ClassName(), start, end, HotelText(AParams), TIntegerList::Parse(AParams.RoomTypeNumberStr).CSV(),
                      Flag(THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, 0)),
                      Flag(AParams.IncludeAllotment), Flag(AParams.CalculateOccupied))
                 .arg(static_cast<int>(AParams.SoldRoomType))
                 .arg(Flag(AParams.IncludeSegments), Flag(AParams.IncludePointOfSale)),
             AParams.DoOpen);
}

TDateTime TVacantRoomsFX::DateStamp()
{
    if (!IsOpen())
        return TDateTime(0);
    const TField* field = Client()->FieldByName(QStringLiteral("DateStamp"));
    return field->AsDateTime();
}

bool TVacantRoomsFX::IsSubRoomType()
{
    return IsOpen() && Client()->FieldByName(QStringLiteral("IsSubRoomType"))->AsInteger() != 0;
}

double TVacantRoomsFX::SoldPrice()
{
    return IsOpen() ? Client()->FieldByName(QStringLiteral("SoldPrice"))->AsFloat() : 0;
}

bool TVacantRoomsFX::IsOpen() { return HasClient() && Client()->Active(); }

int TVacantRoomsFX::Int(const QString& AField)
{
    return IsOpen() ? Client()->FieldByName(AField)->AsInteger() : 0;
}

int TVacantRoomsFX::IntOrMinus(const QString& AField)
{
    if (!IsOpen())
        return -1;
    const TField* field = Client()->FieldByName(AField);
    return field->IsNull() ? -1 : field->AsInteger();
}

void TVacantRoomsFX::SetInt(const QString& AField, int Value)
{
    if (!IsOpen())
        return;
    TBasicClient& rows = *Client();
    if (rows.State() == TDataSetState::dsBrowse)
        rows.Edit();
    rows.FieldByName(AField)->SetAsInteger(Value);
}

// ---------------------------------------------------------------------------------------
void TRoomBookingStatusInsaleFX::SelectByRoomType(int AHotelNumber, const QString& AStartDate, const QString& AEndDate,
                                                  const QString& ARoomTypeCSV)
{
    // The dates go in as bare digits: only digits may reach the statement.
    const auto digits = [](const QString& AText) {
        QString kept;
        for (const QChar ch : AText)
            if (ch.isDigit())
                kept += ch;
        return kept.isEmpty() ? QStringLiteral("0") : kept;
    };
    const QString types = TIntegerList::Parse(ARoomTypeCSV).CSV();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM RoomBookingStatusInsale WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE DateStamp BETWEEN ") + digits(AStartDate) + QStringLiteral(" AND ") + digits(AEndDate));
    if (AHotelNumber >= 0)
        SelectSQL().Add(QStringLiteral("AND HotelNumber=") + QString::number(AHotelNumber));
    if (!types.isEmpty())
        SelectSQL().Add(QStringLiteral("AND SoldRoomType IN (") + types + u')');
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

void TRoomBookingStatusInsaleFX::OpenBetweenDates(const TRoomBookingStatusParams& AParams)
{
    const int hotel = AParams.SingleHotel();
    Close();
    SelectByRoomType(hotel, ReservationSQL::Date8(AParams.StartDate), ReservationSQL::Date8(AParams.EndDate), QString());
    RetryOnLock([this] {
        Client()->Close();
        Client()->Open();
    });
}
