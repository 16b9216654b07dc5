#include "Units/availability/RoomTypeMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomSubTypeFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QMap>
#include <QSet>

TRoomTypeInUseWhereSet TRoomTypeMX::IsRoomTypeInUse(TDbState* AState, int ARoomTypeNumber)
{
    using enum TRoomTypeInUseWhere;
    const struct {
        const char* Table;
        const char* Column;
        TRoomTypeInUseWhere Where;
    } places[] = {
        {"Rooms", "RoomTypeNumber", rtiuwRoom},
        {"ReservationRoomline", "BookedTypeNumber", rtiuwReservation},
        {"RoomTypes", "UpgradeTypeNumber", rtiuwRoomType},
        {"OnlineRoomTypes", "RoomTypeNumber", rtiuwOnlineRoomType},
        {"ProductPrice", "RoomtypeNumber", rtiuwProduct},
        {"AllotmentLines", "RoomTypeNumber", rtiuwAllotment},
        {"RoomBookingStatus", "RoomTypeNumber", rtiuwBookingStatus},
    };
    TRoomTypeInUseWhereSet result;
    for (const auto& p : places) {
        TExtSQLQuery query(nullptr, AState);
        query.SQL().Add(QStringLiteral("/*TRoomTypeMX.IsRoomTypeInUse*/SELECT COUNT(*) FROM %1 WITH (NOLOCK) WHERE %2=%3")
                            .arg(QLatin1String(p.Table), QLatin1String(p.Column))
                            .arg(ARoomTypeNumber));
        query.Open();
        if (!query.IsEmpty() && query.Fields(0)->AsInteger() > 0)
            result.Include(p.Where);
    }
    return result;
}

namespace {

// The rooms of a type, from the shared room types; 0 when unknown.
int RoomsOfType(int ARoomTypeNumber)
{
    TRoomTypeFX* types = TRoomTypeFX::Shared();
    TBasicClient& rows = *types->Client();
    return rows.Locate(QStringLiteral("RoomTypeNumber"), ARoomTypeNumber) ? rows.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger()
                                                                           : 0;
}

}   // namespace

QString TRoomTypeMX::RoomTypesAvailableOnDate(int AOrgRoomType, const QString& ARoomTypeCSV, TDateTime AArrivalDate,
                                              TDateTime ADepartureDate, int AHotelNumber)
{
    if (ARoomTypeCSV == QString::number(AOrgRoomType))
        return ARoomTypeCSV;
    // Read as numbers first: the list goes into the booking-status call.
    const TIntegerList candidates = TIntegerList::Parse(ARoomTypeCSV);
    int hotelCustomer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, hotelCustomer);
    const bool outForService = THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, 0);
    const bool allotment = THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0);
    const bool roomInRoom = THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, hotelCustomer);

    // Per room type and day: rooms taken and rooms there are.
    struct TDay {
        int Sold = 0;
        int Total = 0;
    };
    // Days by their "yyyymmdd" text, as the booking status gives them.
    QMap<int, QMap<QString, TDay>> days;
    TRoomBookingStatusFX status;
    TRoomBookingStatusParams params;
    params.Clear();
    params.StartDate = AArrivalDate;
    params.EndDate = ADepartureDate;
    params.HotelNumber = AHotelNumber;
    params.RoomTypeNumberStr = candidates.CSV();
    status.OpenBetweenDates(params);
    TDataSet& rows = *status.ActiveDataset();
    const auto value = [&rows](const char* AField) {
        const TField* field = rows.FieldByName(QString::fromLatin1(AField));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int type = value("RoomTypeNumber");
        int taken = 0;
        // The starting type keeps its own rooms whatever is sold.
        if (type != AOrgRoomType) {
            taken = value("SoldRooms") + value("NumberOfOutOfOrder");
            if (outForService)
                taken += value("NumberOfOutForService");
            if (allotment)
                taken += value("TotalRoomsAllotment");
            if (roomInRoom)
                taken += value("NumberOfOccupied");
        }
        const QString day = rows.FieldByName(QStringLiteral("DateStamp"))->AsString();
        QMap<QString, TDay>& ofType = days[type];
        if (!ofType.contains(day))
            ofType[day].Total = RoomsOfType(type);
        ofType[day].Sold += taken;
    }

    QStringList unknown, free;
    QSet<int> seen;
    for (const int64_t candidate : candidates.Items()) {
        const int type = int(candidate);
        if (seen.contains(type))
            continue;
        seen.insert(type);
        if (!days.contains(type)) {
            unknown << QString::number(type);
            continue;
        }
        const QMap<QString, TDay>& ofType = days[type];
        if (std::all_of(ofType.begin(), ofType.end(), [](const TDay& ADay) { return ADay.Sold < ADay.Total; }))
            free << QString::number(type);
    }
    const QString result = (unknown + free).join(QLatin1Char(','));
    return result.isEmpty() ? ARoomTypeCSV : result;
}

bool TRoomTypeMX::RoomHasRoomSubType(int ARoomNumber, const QList<int>& ARoomSubTypeNumbers)
{
    if (ARoomSubTypeNumbers.isEmpty())
        return true;
    TBasicClient& links = *TRoomSubTypeFX::SharedSubTypes()->Client();
    for (const int subType : ARoomSubTypeNumbers)
        if (links.Locate(QStringLiteral("RoomNumber;RoomSubTypeNumber"), QList<Variant>{ARoomNumber, subType}))
            return true;
    return false;
}

bool TRoomTypeMX::IsRoomTypeChangedBetweenMotherAndChild(int ANewRoomTypeID, int AOldRoomTypeID)
{
    if (ANewRoomTypeID + AOldRoomTypeID <= 0)
        return false;
    const int newParent = TRoomTypeFX::GetParentRoomTypeNumber(ANewRoomTypeID);
    const int oldParent = TRoomTypeFX::GetParentRoomTypeNumber(AOldRoomTypeID);
    const auto isMother = [](int AType, int AParent) { return AParent == 0 && TRoomTypeFX::HasChildren(AType); };
    return (newParent > 0 || oldParent > 0) && (isMother(ANewRoomTypeID, newParent) || isMother(AOldRoomTypeID, oldParent));
}
