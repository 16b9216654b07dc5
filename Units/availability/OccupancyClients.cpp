#include "Units/availability/OccupancyClients.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/availability/AllotmentFX.h"
#include "Units/availability/ChannelServices.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>

namespace {

// The highest index an indexed property reads or writes.
constexpr int MaxFieldIndex = 99;

void Own(TComponent* AOwner, TClientDataSet* ADataSet)
{
    if (AOwner)
        AOwner->InsertComponent(ADataSet);
}

// A writeable field: the dataset is put into edit mode unless it is inserting or editing.
TField* Editable(TClientDataSet& ADataSet, const QString& AField)
{
    if (ADataSet.State() == TDataSetState::dsBrowse)
        ADataSet.Edit();
    return ADataSet.FieldByName(AField);
}

}   // namespace

// ---------------------------------------------------------------------------------------
TOccupancyPercentClient::TOccupancyPercentClient(TComponent* AOwner)
{
    Own(AOwner, this);
    FieldDefs().Add(QStringLiteral("Number"), TFieldType::ftInteger, 0, true);
    for (const char* name : {"Percent", "PercentMinusProvinsional", "PercentMinusTentative", "PercentMinusOutOfOrder"})
        FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftFloat);
    for (const char* name : {"NumberOfOutOfOrder", "NumberOfSoldAndOccupied", "TotalUnits"})
        FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftInteger);
    CreateDataSet();
}

int TOccupancyPercentClient::Int(const QString& AField) const { return FieldByName(AField)->AsInteger(); }
double TOccupancyPercentClient::Float(const QString& AField) const { return FieldByName(AField)->AsFloat(); }
void TOccupancyPercentClient::Set(const QString& AField, const Variant& AValue) { Editable(*this, AField)->SetValue(AValue); }

// ---------------------------------------------------------------------------------------
TOccupancyTotalSizes TOccupancyTotalSizes::OfDatabase()
{
    TOccupancyTotalSizes sizes;
    sizes.RoomTypes = TRoomTypeFX::CountMaxRoomTypesPerHotel();
    sizes.Channels = std::min(MaxFieldIndex, TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel());
    sizes.Allotments = std::min(MaxFieldIndex, TAllotmentFX::Shared()->Client()->RecordCount());
    sizes.AllotmentRoomTypes = sizes.Allotments > 0 && THotelSetupTX::SettingBool(TSetting::hsShowAllotmentDividedOnRoomTypes, 0);
    sizes.Segments = TSegmentFX::RecordCount(false);
    sizes.PointsOfSale = TPointOfSalesFX::RecordCount(false);
    return sizes;
}

TOccupancyTotalClient::TOccupancyTotalClient(TComponent* AOwner, bool AExtendedDataSet)
    : TOccupancyTotalClient(AOwner, AExtendedDataSet, AExtendedDataSet ? TOccupancyTotalSizes::OfDatabase() : TOccupancyTotalSizes())
{
}

TOccupancyTotalClient::TOccupancyTotalClient(TComponent* AOwner, bool AExtendedDataSet, const TOccupancyTotalSizes& ASizes)
    : FExtended(AExtendedDataSet)
{
    Own(AOwner, this);
    CreateFields(ASizes);
    CreateDataSet();
}

void TOccupancyTotalClient::CreateFields(const TOccupancyTotalSizes& ASizes)
{
    const auto integers = [this](std::initializer_list<const char*> ANames) {
        for (const char* name : ANames)
            FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftInteger);
    };
    const auto indexed = [this](const char* AFormat, int ACount) {
        for (int i = 0; i < ACount; ++i)
            FieldDefs().Add(QString::fromLatin1(AFormat).arg(i), TFieldType::ftInteger);
    };
    FieldDefs().Add(QStringLiteral("Number"), TFieldType::ftInteger, 0, true);
    integers({"Vacant", "Sold", "FreeAllotments", "DayColor"});
    if (!FExtended)
        return;
    FieldDefs().Add(QStringLiteral("DateStamp"), TFieldType::ftDate);
    integers({"Day", "WeekNo", "Insale"});
    FieldDefs().Add(QStringLiteral("InsalePrice"), TFieldType::ftCurrency);
    FieldDefs().Add(QStringLiteral("SalesNote"), TFieldType::ftWideMemo);
    integers({"DayProfile"});
    indexed("RT%1", ASizes.RoomTypes);
    indexed("C%1", std::min(ASizes.Channels, MaxFieldIndex));
    const int allotments = std::min(ASizes.Allotments, MaxFieldIndex);
    indexed("A%1", allotments);
    if (allotments > 0 && ASizes.AllotmentRoomTypes)
        indexed("ART%1", ASizes.RoomTypes);
    integers({"Occupied", "SubVacant", "SubSold", "SubOccupied", "AllotmentPAX", "AllotmentOccPct"});
    indexed("S%1", ASizes.Segments + 1);
    indexed("P%1", ASizes.PointsOfSale + 1);
    integers({"PAX", "OccupancyPercent", "OutOfOrder", "SubOutOfOrder", "OutForService", "SubOutForService", "Confirmed",
              "Guaranteed", "Provisional", "Waitinglist", "Tentative", "Dayrooms"});
    FieldDefs().Add(QStringLiteral("ActivityNote"), TFieldType::ftWideMemo);
}

int TOccupancyTotalClient::Int(const QString& AField) const { return FieldByName(AField)->AsInteger(); }

void TOccupancyTotalClient::SetField(const QString& AField, const Variant& AValue) { Editable(*this, AField)->SetValue(AValue); }

void TOccupancyTotalClient::SetCount(const QString& AField, int Value)
{
    TField* field = Editable(*this, AField);
    if (FExtended && Value == 0)
        field->Clear();
    else
        field->SetAsInteger(Value);
}

int TOccupancyTotalClient::ExtInt(const QString& AField) const { return FExtended ? Int(AField) : 0; }

void TOccupancyTotalClient::SetExtInt(const QString& AField, int Value)
{
    if (FExtended)
        SetCount(AField, Value);
}

QString TOccupancyTotalClient::ExtText(const QString& AField) const
{
    return FExtended ? FieldByName(AField)->AsString() : QString();
}

void TOccupancyTotalClient::SetExtText(const QString& AField, const QString& Value)
{
    if (!FExtended)
        return;
    TField* field = Editable(*this, AField);
    if (Value.isEmpty())
        field->Clear();
    else
        field->SetAsString(Value);
}

TDateTime TOccupancyTotalClient::DateStamp() const
{
    return FExtended ? FieldByName(QStringLiteral("DateStamp"))->AsDateTime() : TDateTime(0);
}

void TOccupancyTotalClient::SetDateStamp(TDateTime Value)
{
    if (FExtended)
        Editable(*this, QStringLiteral("DateStamp"))->SetAsDateTime(Value);
}

void TOccupancyTotalClient::SetDay(int Value)
{
    if (FExtended)
        Editable(*this, QStringLiteral("Day"))->SetAsInteger(Value);
}

void TOccupancyTotalClient::SetWeekNo(int Value)
{
    if (FExtended)
        Editable(*this, QStringLiteral("WeekNo"))->SetAsInteger(Value);
}

Currency TOccupancyTotalClient::InsalePrice() const
{
    return FExtended ? FieldByName(QStringLiteral("InsalePrice"))->AsCurrency() : Currency();
}

void TOccupancyTotalClient::SetInsalePrice(Currency Value)
{
    if (!FExtended)
        return;
    TField* field = Editable(*this, QStringLiteral("InsalePrice"));
    if (Value == Currency())
        field->Clear();
    else
        field->SetAsCurrency(Value);
}

int TOccupancyTotalClient::Indexed(const QString& AFormat, int I) const
{
    if (!FExtended || I < 0 || I > MaxFieldIndex)
        return 0;
    const TField* field = FindField(AFormat.arg(I));
    return field ? field->AsInteger() : 0;
}

void TOccupancyTotalClient::SetIndexed(const QString& AFormat, int I, int Value)
{
    if (!FExtended || I < 0 || I > MaxFieldIndex || !FindField(AFormat.arg(I)))
        return;
    SetCount(AFormat.arg(I), Value);
}

void TOccupancyTotalClient::AddColor(int ANumber, int AColor)
{
    if (Locate(QStringLiteral("Number"), Variant(ANumber))) {
        SetDayColor(AColor);
        Post();
    }
}
