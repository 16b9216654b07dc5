// Copying a reservation into another database of the installation, the status filters as
// SQL lists and as a report heading's criteria line, and the look-up columns that let a grid
// show a row's hotel, room, hall, allotment, segment or point of sale by name.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>

using namespace ReservationSQL;

namespace {

const TReservationsDef& Def()
{
    return *VelkadoDef->Reservations();
}

// The room-line room number the segment and point-of-sale look-ups add beside their own.
void AddRoomLineRoomNumber(TTableDef& ADef)
{
    const TTableDef& line = *VelkadoDef->ReservationRoomline();
    ADef.Add(*line.GetItem(VelkadoDef->ReservationRoomline()->RoomNumber()), QString());
}

const TResString StatusCriteriaRes = {"ReservationFX.StatusCriteria", "Reservation status criteria: %s"};

// The reservation status a filter stands for: one below its ordinal, -1 for rsfNone.
int FilterStatus(TReservationStatusFilter AFilter)
{
    return static_cast<int>(AFilter) - 1;
}

template <typename TTexts>
QStringList FilterItems(const TReservationStatusFilterSet& ASet, const TTexts& AText)
{
    QStringList items;
    for (int i = 0; i <= static_cast<int>(TReservationStatusFilter::rsfNoShow); ++i) {
        const auto filter = static_cast<TReservationStatusFilter>(i);
        if (ASet.Contains(filter))
            items << AText(filter);
    }
    return items;
}

// The new numbers a copy procedure answers; True when it got a reference.
bool ReadCopy(TExtStoredProc& AProc, bool AGuestNumber, TReservationNumber& ReservationNumber)
{
    AProc.ExecProc();
    ReservationNumber.ReferenceNumber = AProc.ParamByName(QStringLiteral("NewReferenceNumber")).AsInteger();
    ReservationNumber.GuestNumber = AGuestNumber ? AProc.ParamByName(QStringLiteral("NewGuestNumber")).AsInteger() : 0;
    return ReservationNumber.ReferenceNumber > 0;
}

}   // namespace

// --- copies

bool TReservationFX::CopyReservationToDB(TDbState* AXState, const QString& ADatabaseName, int aReferenceNumber, int aGuestNumber,
                                         int AUserIdNumber, TReservationNumber& ReservationNumber)
{
    TExtStoredProc& sp = CachedProcedure(QStringLiteral("CopyReservationToDB"), AXState);
    sp.ParamByName(QStringLiteral("DestDB")).SetAsString(ADatabaseName);
    sp.ParamByName(QStringLiteral("OldReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("OldGuestNumber")).SetAsInteger(aGuestNumber);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(AUserIdNumber);
    return ReadCopy(sp, true, ReservationNumber);
}

bool TReservationFX::CopyReservationToDB(TDbState* AXState, const QString& ADatabaseName, int aReferenceNumber,
                                         int FirstAddressNumber, int FirstRoomLineNumber, int AUserIdNumber,
                                         int NewReferenceNumberOverwrite, TReservationNumber& ReservationNumber)
{
    TExtStoredProc& sp = CachedProcedure(QStringLiteral("CopyReservationToDBGroup"), AXState);
    sp.ParamByName(QStringLiteral("DestDB")).SetAsString(ADatabaseName);
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(FirstAddressNumber);
    sp.ParamByName(QStringLiteral("FirstRoomLineNumber")).SetAsInteger(FirstRoomLineNumber);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(AUserIdNumber);
    sp.ParamByName(QStringLiteral("NewReferenceNumberOverwrite")).SetAsInteger(NewReferenceNumberOverwrite);
    return ReadCopy(sp, false, ReservationNumber);
}

// --- status filters

QString TReservationFX::ConvertReservationStatusFilterToString(const TReservationStatusFilterSet& ReservationStatusFilter)
{
    return FilterItems(ReservationStatusFilter, [](TReservationStatusFilter F) { return QString::number(FilterStatus(F)); })
        .join(QLatin1Char(','));
}

QString TReservationFX::ConvertReservationStatusFilterToTextString(const TReservationStatusFilterSet& ReservationStatusFilter)
{
    const QString texts = FilterItems(ReservationStatusFilter, [](TReservationStatusFilter F) {
                              return ReservationStatusFilterTexts.at(static_cast<std::size_t>(F));
                          }).join(QStringLiteral(", "));
    return Format(TResourceStrings::Load(StatusCriteriaRes), {texts});
}

// --- look-up columns

void TReservationFX::AddLookupField(const QString& AFieldName, TFieldType AType, const QString& AKeyField,
                                    const QString& ALookupKeyField, const QString& AResultField, TDataSet& ADataSet)
{
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smAuto);
    SetSelectMode(mode);
    // A text column is as wide as the list's field; a list without it raises here.
    const int size = AType == TFieldType::ftString ? ADataSet.FieldByName(AResultField)->Size() : 0;
    TTableDef& def = *TableDef();
    TAttribute& lookup = *def.Items(def.Add(AFieldName, AType, size, false, true, false, 0, 0, AKeyField, ALookupKeyField,
                                            VirtualLookupTable, AResultField));
    lookup.BasicTab = &ADataSet;
    lookup.Original = false;
}

void TReservationFX::AddHotelLookupField(TDataSet& ADataSet)
{
    AddLookupField(QStringLiteral("Hotel"), TFieldType::ftString, QStringLiteral("HotelNumber"), QStringLiteral("HotelNumber"),
                   VelkadoDef->Customer()->LASTNAME(), ADataSet);
}

void TReservationFX::AddRoomLookupField(TDataSet& ADataSet)
{
    AddLookupField(QStringLiteral("Room"), TFieldType::ftInteger, QStringLiteral("RoomNumber"), QStringLiteral("RoomNumber"),
                   QStringLiteral("Number"), ADataSet);
}

void TReservationFX::AddRoomTypeLookupField(TDataSet& ADataSet)
{
    AddLookupField(QStringLiteral("RoomType"), TFieldType::ftString, QStringLiteral("RoomTypeNumber"), QStringLiteral("RoomTypeNumber"),
                   QStringLiteral("Type"), ADataSet);
}

void TReservationFX::AddConfRoomLookupField(TDataSet& ADataSet)
{
    AddLookupField(QStringLiteral("ConfRoom"), TFieldType::ftInteger, QStringLiteral("ConferenceRoomNumber"),
                   QStringLiteral("ConferenceRoomNumber"), QStringLiteral("Number"), ADataSet);
}

void TReservationFX::AddAllotmentLookupField(TDataSet& ADataSet)
{
    AddLookupField(QStringLiteral("Allotment"), TFieldType::ftString, QStringLiteral("AllotmentNumber"), QStringLiteral("AllotmentNumber"),
                   QStringLiteral("Name"), ADataSet);
}

void TReservationFX::AddSegmentLookupField(TDataSet& ADataSet)
{
    AddRoomLineRoomNumber(*TableDef());
    AddLookupField(QStringLiteral("Segment"), TFieldType::ftString, Def().MARKETSEGMENT(), QStringLiteral("Number"), QStringLiteral("Text"),
                   ADataSet);
}

void TReservationFX::AddPointOfSaleLookupField(TDataSet& ADataSet)
{
    AddRoomLineRoomNumber(*TableDef());
    AddLookupField(QStringLiteral("POS"), TFieldType::ftString, Def().POINTOFSALE(), QStringLiteral("Number"), QStringLiteral("Text"),
                   ADataSet);
}
