#include "Units/availability/ColorMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/availability/SalesChannelExtraFieldsFX.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/availability/YieldFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <cmath>

namespace {

// The day-status query's column of the period's days.
const QString IndividualDateField = QStringLiteral("IndividualDate");
const QString FilterColorIDField = QStringLiteral("FilterColorID");

const TColorDef& ColorDef() { return *VelkadoDef->Color(); }
const TRoomBookingStatusYieldDef& DayDef() { return *VelkadoDef->RoomBookingStatusYield(); }

int IntegerOf(TField* AField) { return AField->IsNull() ? 0 : AField->AsInteger(); }
// A date-time's day, as a key.
int DayKey(TDateTime AValue) { return int(std::floor(double(AValue))); }

// Opens the data class's client dataset when it is not open.
TBasicClient& Opened(TExtQuery& AFX)
{
    TBasicClient& rows = *AFX.Client();
    if (!rows.Active())
        rows.Open();
    return rows;
}

// Sets AField to AValue in every row of ARows that holds AFrom; the number of rows changed.
// The client filter is off meanwhile, so rows it hides change too.
int ReplaceInRows(TBasicClient& ARows, const QString& AField, int AFrom, int ATo)
{
    if (!ARows.Active())
        return 0;
    const bool filtered = ARows.Filtered();
    ARows.SetFiltered(false);
    int changed = 0;
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        TField* field = ARows.FieldByName(AField);
        if (field->IsNull() || field->AsInteger() != AFrom)
            continue;
        ARows.Edit();
        field->SetAsInteger(ATo);
        ARows.Post();
        ++changed;
    }
    ARows.SetFiltered(filtered);
    return changed;
}

// The colour number of the red/green/blue row a colour row names; 0 when none.
int ColorOfPart(int ARGBID) { return ARGBID < 0 ? 0 : TColorRGBFX::GetColorByID(ARGBID); }

// The colour of a Color row as the screen takes it, as a select of one value.
QString RgbOfColor(const QString& AColorId)
{
    return QStringLiteral("(SELECT TOP 1 rgb.Red + rgb.Green * 256 + rgb.Blue * 65536 FROM Color col WITH (NOLOCK) "
                          "INNER JOIN ColorRGB rgb WITH (NOLOCK) ON rgb.ColorRGBID = col.FK_ColorRGBID WHERE col.ColorID = %1)")
        .arg(AColorId);
}

}   // namespace

// ---------------------------------------------------------------------------------------
int DayColorRule::Colour(const TDayStatus& ADay, const std::function<int()>& AAutoColor, bool& AIsAutoDayColor)
{
    AIsAutoDayColor = false;
    // A yield filter decides alone: a filter without a colour leaves the day to its vacancy.
    const int color = ADay.YieldFilter != 0 ? ADay.FilterColor : ADay.DayColor;
    if (color != 0)
        return color;
    const int automatic = AAutoColor();
    AIsAutoDayColor = automatic > 0;
    return automatic;
}

// ---------------------------------------------------------------------------------------
TColorMX::TColorMX(TComponent* AOwner) : TColorMX(AOwner, nullptr) {}

TColorMX::TColorMX(TComponent* AOwner, TDbState* AState)
    : TBaseMX(AOwner),
      FColorFX(std::make_unique<TColorFX>(nullptr, AState)),
      FColorRGBFX(std::make_unique<TColorRGBFX>(nullptr, AState)),
      FColorHotelXTABFX(std::make_unique<TColorHotelXTABFX>(nullptr, AState))
{
    SetState(AState);
    FColorFX->OnNewKey = [this](int ATempKey, int ANewKey) { ColorKeyChanged(ATempKey, ANewKey); };
    FColorRGBFX->OnNewKey = [this](int ATempKey, int ANewKey) { ColorPartKeyChanged(ATempKey, ANewKey); };
}

TColorMX::~TColorMX() = default;

bool TColorMX::ApplyData()
{
    if (!FColorFX->Active())
        return false;
    const auto apply = [](TExtQuery& AFX) { return !AFX.HasClient() || !AFX.Client()->Active() || AFX.Client()->ApplyUpdates(); };
    // Referenced rows first when rows are added; referencing rows first when they go.
    if (DBState == TApplyMode::amDelete)
        return apply(*FColorHotelXTABFX) && apply(*FColorFX) && apply(*FColorRGBFX);
    return apply(*FColorRGBFX) && apply(*FColorFX) && apply(*FColorHotelXTABFX);
}

TBasicClient* TColorMX::GetMasterDataset() { return FColorFX->Client(); }
TBasicClient* TColorMX::GetDetailDataset() { return FColorRGBFX->Client(); }

bool TColorMX::RefreshData()
{
    FColorFX->Client()->Close();
    FColorFX->Close();
    FColorFX->SelectAllByHotelCustomer(FHotelCustomerNumber, FNewColorHotelCustomerNumber);
    FColorFX->Client()->Open();
    if (FColorFX->Client()->IsEmpty())
        return false;
    for (TExtQuery* fx : {static_cast<TExtQuery*>(FColorHotelXTABFX.get()), static_cast<TExtQuery*>(FColorRGBFX.get())}) {
        fx->Client()->Close();
        fx->Close();
        fx->Client()->Open();
    }
    return true;
}

void TColorMX::ValidateDeleteRow()
{
    ValidateDataSet().EmptyDataSet();
    if (!FColorFX->Active())
        return;
    if (FColorFX->Properties->AutoDayColor() || FColorFX->Properties->YieldFilterColor())
        ValidateDataSet().ErrorAdd(ColorDef().TableName(), FColorFX->GetColorID(), colorErrInUseByDays, ColorDef().ColorID());
}

int TColorMX::ColorID() { return FColorFX->GetColorID(); }

int TColorMX::Color()
{
    return FColorFX->Active() ? FColorRGBFX->ColorByID(FColorFX->GetColorRGBID()) : 0;
}

QString TColorMX::Yieldtext() { return FColorFX->GetYieldText(); }

// ---------------------------------------------------------------------------------------
int TColorMX::AppendColorPart()
{
    TBasicClient& parts = Opened(*FColorRGBFX);
    parts.Append();
    parts.Post();
    return FColorRGBFX->Properties->ColorRGBID();
}

void TColorMX::AfterNewColor()
{
    const int part = AppendColorPart();
    FColorFX->Properties->SetFK_ColorRGBID(part);
}

void TColorMX::Append(int /*AHotelCustomerNumber*/)
{
    DBState = TApplyMode::amInsert;
    FColorFX->Append();
    AfterNewColor();
}

void TColorMX::Insert(int /*AHotelCustomerNumber*/)
{
    DBState = TApplyMode::amInsert;
    FColorFX->Insert();
    AfterNewColor();
}

void TColorMX::Delete(int AHotelCustomerNumber)
{
    DBState = TApplyMode::amDelete;
    ValidateDeleteRow();
    if (!ValidateDataSet().IsEmpty() || !FColorFX->Active())
        return;
    const int color = FColorFX->GetColorID();
    if (FColorHotelXTABFX->LocateRecord(color, AHotelCustomerNumber)) {
        FColorRGBFX->DeleteColor(FColorHotelXTABFX->Properties->FK_ColorRGBID());
        FColorHotelXTABFX->DeleteRecord(color, AHotelCustomerNumber);
    }
    FColorRGBFX->DeleteColor(FColorFX->GetColorRGBID());
    FColorFX->Delete();
}

void TColorMX::InsertOnlineColor(int AHotelCustomerNumber)
{
    if (!FColorFX->Active())
        return;
    const int part = AppendColorPart();
    Opened(*FColorHotelXTABFX);
    FColorHotelXTABFX->InsertRecord(FColorFX->GetColorID(), part, AHotelCustomerNumber);
    TBasicClient& colors = *FColorFX->Client();
    if (colors.State() == TDataSetState::dsBrowse)
        colors.Edit();
    colors.FieldByName(ColorFields::ViewOnlineColorID)->SetAsInteger(part);
    colors.Post();
    CopyColorToOnline();
    DBState = TApplyMode::amInsert;
}

void TColorMX::RemoveOnlineColor(int AHotelCustomerNumber)
{
    if (!FColorFX->Active())
        return;
    TBasicClient& colors = *FColorFX->Client();
    FColorRGBFX->DeleteColor(IntegerOf(colors.FieldByName(ColorFields::ViewOnlineColorID)));
    FColorHotelXTABFX->DeleteRecord(FColorFX->GetColorID(), AHotelCustomerNumber);
    if (colors.State() == TDataSetState::dsBrowse)
        colors.Edit();
    colors.FieldByName(ColorFields::ViewOnlineColor)->Clear();
    colors.Post();
    DBState = TApplyMode::amDelete;
}

void TColorMX::CopyColorToOnline()
{
    if (FColorFX->Active())
        SetOnlineColor(IntegerOf(FColorFX->Client()->FieldByName(ColorFields::ViewColor)));
}

void TColorMX::SetOnlineColor(int AColor)
{
    FColorFX->SetColor(AColor, TColorKind::ckOnline);
    UpdateColor(TColorKind::ckOnline, ColorNumber::Red(AColor), ColorNumber::Green(AColor), ColorNumber::Blue(AColor));
}

void TColorMX::SetViewColor(int AColor) { FColorFX->SetColor(AColor, TColorKind::ckColor); }

void TColorMX::UpdateColor(TColorKind AKind, int ARed, int AGreen, int ABlue)
{
    if (!FColorFX->Active())
        return;
    const int part = AKind == TColorKind::ckColor ? FColorFX->GetColorRGBID()
                                                  : IntegerOf(FColorFX->Client()->FieldByName(ColorFields::ViewOnlineColorID));
    Opened(*FColorRGBFX);
    FColorRGBFX->UpdateColor(part, ARed, AGreen, ABlue);
}

void TColorMX::UpdateDescription(int AHotelCustomerNumber)
{
    if (!FColorFX->Active())
        return;
    FColorHotelXTABFX->UpdateDescription(FColorFX->GetColorID(), AHotelCustomerNumber,
                                         FColorFX->Client()->FieldByName(ColorFields::Description)->AsString());
}

bool TColorMX::CheckforDuplicateColor(int AColor)
{
    if (!FColorFX->Active())
        return false;
    // Every row of the list counts, also those its filter hides.
    TClientDataSet clone;
    clone.CloneCursor(*FColorFX->Client(), true);
    return !clone.Locate(ColorFields::ViewColor, Variant(AColor));
}

int TColorMX::GetColorByID(int AColorID)
{
    if (!FColorFX->Active() || !FColorFX->Client()->Locate(ColorDef().ColorID(), Variant(AColorID)))
        return 0;
    return FColorRGBFX->ColorByID(FColorFX->GetColorRGBID());
}

void TColorMX::SetColorFilter(int ANewColorHotelCustomerNumber)
{
    FNewColorHotelCustomerNumber = ANewColorHotelCustomerNumber;
    if (!RefreshData())
        return;
    if (THotelSetupTX::SettingBool(TSetting::hsYieldEnabled))
        FColorFX->OnlyYieldColor();
    else
        FColorFX->OnlyAutoDayColor();
}

void TColorMX::SetAutoDayColorFilter()
{
    FColorFX->Client()->Close();
    FColorFX->Close();
    FColorFX->SelectAll();
    FColorFX->Client()->Open();
    FColorFX->OnlyAutoDayColor();
}

void TColorMX::ColorKeyChanged(int ATempKey, int ANewKey)
{
    ReplaceInRows(*FColorHotelXTABFX->Client(), VelkadoDef->ColorHotelXTAB()->FK_ColorID(), ATempKey, ANewKey);
}

void TColorMX::ColorPartKeyChanged(int ATempKey, int ANewKey)
{
    if (ReplaceInRows(*FColorHotelXTABFX->Client(), VelkadoDef->ColorHotelXTAB()->FK_ColorRGBID(), ATempKey, ANewKey) == 0)
        ReplaceInRows(*FColorFX->Client(), ColorDef().FK_ColorRGBID(), ATempKey, ANewKey);
}

// ---------------------------------------------------------------------------------------
int TColorMX::GetDayColor(int AHotelCustomerNumber, TDateTime ADate, int AAvailability, bool& AIsAutoDayColor)
{
    int hotel = -1;
    if (!TCustomerFX::GetHotelNumberFromCustomerNumber(AHotelCustomerNumber, hotel))
        hotel = -1;
    DayColorRule::TDayStatus day;
    // Without a hotel no day row is read: those of every hotel would mix.
    if (hotel >= 0 && TRoomBookingStatusYieldFX::GetFilterColorForOneDay(hotel, ADate, day.YieldFilter, day.DayColor) &&
        day.YieldFilter != 0)
        day.FilterColor = GetColorByColorID(TYieldFX::GetFilterColorID(day.YieldFilter));
    return DayColorRule::Colour(day, [&] { return GetAutoDayColor(AHotelCustomerNumber, AAvailability); }, AIsAutoDayColor);
}

int TColorMX::GetDayColor(const TFirstInteger& AFirstInteger, int AHotelCustomerNumber, int AHotelNumber, TDateTime ADate,
                          int AAvailability, bool& AIsAutoDayColor)
{
    DayColorRule::TDayStatus day;
    if (AHotelNumber >= 0) {
        // The day's one row of the hotel (the hotel and the day are its key).
        const auto dayValue = [&](const QString& AColumn) {
            return AFirstInteger(QStringLiteral("SELECT TOP 1 ISNULL(%1, 0) FROM %2 WITH (NOLOCK) WHERE %3 = '%4' AND %5 = %6")
                                     .arg(AColumn, DayDef().TableName(), DayDef().DateStamp(), ReservationSQL::Date8(ADate),
                                          DayDef().HotelNumber())
                                     .arg(AHotelNumber));
        };
        day.YieldFilter = dayValue(DayDef().YieldFilter());
        day.DayColor = dayValue(DayDef().DayColor());
        if (day.YieldFilter != 0)
            day.FilterColor = AFirstInteger(
                QStringLiteral("SELECT ") +
                RgbOfColor(QStringLiteral("(SELECT FilterColorID FROM Yield WITH (NOLOCK) WHERE YieldNumber = %1)").arg(day.YieldFilter)));
    }
    const auto automatic = [&] {
        // The statements of TSalesChannelExtraFieldsFX::GetDayColorFromVacantRooms, run on the caller's session.
        if (AFirstInteger(DayColorThresholdSQL::CountDecidingSQL(AHotelCustomerNumber)) == 0)
            return 0;
        const int colorId = AFirstInteger(DayColorThresholdSQL::PickColorIdSQL(AHotelCustomerNumber, AAvailability));
        return colorId < 0 ? 0 : AFirstInteger(QStringLiteral("SELECT ") + RgbOfColor(QString::number(colorId)));
    };
    return DayColorRule::Colour(day, automatic, AIsAutoDayColor);
}

std::unique_ptr<TClientDataSet> TColorMX::GetDayColor(int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate,
                                                      bool ARoomBedNumberOfRooms)
{
    namespace F = DayColorFields;
    auto result = std::make_unique<TClientDataSet>();
    result->FieldDefs().Add(DayDef().DateStamp(), TFieldType::ftDateTime);
    result->FieldDefs().Add(F::YieldFilterNumber, TFieldType::ftInteger);
    result->FieldDefs().Add(F::Color, TFieldType::ftInteger);
    result->FieldDefs().Add(F::IsAutoDayColor, TFieldType::ftBoolean);
    result->FieldDefs().Add(F::SalesNote, TFieldType::ftString, 8000);
    result->FieldDefs().Add(F::NumberOfVacantRooms, TFieldType::ftInteger);
    if (ARoomBedNumberOfRooms) {
        result->FieldDefs().Add(F::NumberOfVacantRoomType, TFieldType::ftInteger);
        result->FieldDefs().Add(F::NumberOfVacantBedType, TFieldType::ftInteger);
    }
    result->CreateDataSet();

    int hotel = -1;
    if (!TCustomerFX::GetHotelNumberFromCustomerNumber(AHotelCustomerNumber, hotel))
        hotel = -1;
    const bool allotment = THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, AHotelCustomerNumber);
    const bool outOfService = THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, AHotelCustomerNumber);
    const int rooms = TRoomFX::NumberOfRooms(hotel, TShowRoomOption::sroRooms);
    const int beds = TRoomFX::NumberOfRooms(hotel, TShowRoomOption::sroBeds);
    const int both = TRoomFX::NumberOfRooms(hotel, TShowRoomOption::sroBoth);
    const std::unique_ptr<TClientDataSet> vacant = TRoomBookingStatusFX::GetVacantRoomsPeriod(
        AStartDate, AEndDate, hotel, both, allotment, outOfService, ARoomBedNumberOfRooms, rooms, beds);
    TRoomBookingStatusYieldFX status;
    status.OpenBetweenDatesWithYieldColor(AStartDate, AEndDate, hotel);
    TBasicClient& days = *status.Client();

    for (vacant->First(); !vacant->Eof(); vacant->Next()) {
        const TDateTime day = vacant->FieldByName(DayDef().DateStamp())->AsDateTime();
        const int count = vacant->FieldByName(F::NumberOfVacantRooms)->AsInteger();
        const bool found = days.Locate(IndividualDateField, Variant(DateOf(day)));
        DayColorRule::TDayStatus row;
        if (found) {
            row.YieldFilter = IntegerOf(days.FieldByName(DayDef().YieldFilter()));
            row.DayColor = IntegerOf(days.FieldByName(DayDef().DayColor()));
            if (row.YieldFilter != 0)
                row.FilterColor = GetColorByColorID(IntegerOf(days.FieldByName(FilterColorIDField)));
        }
        bool automatic = false;
        const int color = DayColorRule::Colour(row, [&] { return GetAutoDayColor(AHotelCustomerNumber, count); }, automatic);
        result->Append();
        result->FieldByName(DayDef().DateStamp())->SetAsDateTime(day);
        result->FieldByName(F::YieldFilterNumber)->SetAsInteger(row.YieldFilter);
        result->FieldByName(F::Color)->SetAsInteger(color);
        result->FieldByName(F::IsAutoDayColor)->SetAsBoolean(automatic);
        result->FieldByName(F::SalesNote)->SetAsString(found ? days.FieldByName(DayDef().SalesNote())->AsString() : QString());
        result->FieldByName(F::NumberOfVacantRooms)->SetAsInteger(count);
        if (ARoomBedNumberOfRooms) {
            result->FieldByName(F::NumberOfVacantRoomType)->SetAsInteger(vacant->FieldByName(F::NumberOfVacantRoomType)->AsInteger());
            result->FieldByName(F::NumberOfVacantBedType)->SetAsInteger(vacant->FieldByName(F::NumberOfVacantBedType)->AsInteger());
        }
        result->Post();
    }
    return result;
}

int TColorMX::GetAutoDayColor(int AHotelCustomerNumber, int AAvailability)
{
    const int colorId = TSalesChannelExtraFieldsFX::GetDayColorFromVacantRooms(AHotelCustomerNumber, AAvailability);
    return colorId < 0 ? 0 : GetColorByColorID(colorId);
}

int TColorMX::GetColorByColorID(int AColorID) { return ColorOfPart(TColorFX::GetRGBIDByColorID(AColorID)); }

int TColorMX::GetColorIDByColor(int AColor, TColorKind AKind)
{
    const int part = TColorRGBFX::GetIDByColor(AColor);
    if (part < 0)
        return -1;
    switch (AKind) {
    case TColorKind::ckColor: return TColorFX::GetColorIDByRGBID(part);
    case TColorKind::ckOnline: return TColorHotelXTABFX::GetColorIDByRGBID(part);
    }
    return -1;
}

QString TColorMX::GetYieldTextByColor(int AColor)
{
    TColorFX fx;
    fx.SelectAll();
    fx.WhereSQL().Add(QStringLiteral("AND (256 * 256 * CRGB.BLUE) + (256 * CRGB.GREEN) + CRGB.RED = %1").arg(AColor));
    TBasicClient& rows = Opened(fx);
    return rows.IsEmpty() ? QString() : fx.GetYieldText();
}

QMap<int, int> TColorMX::GetColorsAsList()
{
    TColorFX fx;
    fx.SelectAll();
    TBasicClient& rows = Opened(fx);
    QMap<int, int> colors;
    for (rows.First(); !rows.Eof(); rows.Next())
        colors.insert(fx.Properties->ColorID(), IntegerOf(rows.FieldByName(ColorFields::ViewColor)));
    return colors;
}

QMap<int, QString> TColorMX::GetColorTextsAsList()
{
    TColorFX fx;
    fx.SelectAll();
    TBasicClient& rows = Opened(fx);
    QMap<int, QString> texts;
    for (rows.First(); !rows.Eof(); rows.Next())
        texts.insert(IntegerOf(rows.FieldByName(ColorFields::ViewColor)), fx.GetYieldText());
    return texts;
}

bool TColorMX::DoesDayColorsExists(int AHotelCustomerNumber)
{
    return TSalesChannelExtraFieldsFX::DoesDayColorsExists(AHotelCustomerNumber);
}

TPeriodDayColors::TPeriodDayColors(int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate)
    : FHotelCustomerNumber(AHotelCustomerNumber)
{
    int hotel = -1;
    // Without a hotel no day row is read: those of every hotel would mix.
    if (!TCustomerFX::GetHotelNumberFromCustomerNumber(AHotelCustomerNumber, hotel) || hotel < 0)
        return;
    TRoomBookingStatusYieldFX status;
    status.OpenBetweenDatesWithYieldColor(AStartDate, AEndDate, hotel);
    TBasicClient& days = *status.Client();
    for (days.First(); !days.Eof(); days.Next()) {
        DayColorRule::TDayStatus row;
        row.YieldFilter = IntegerOf(days.FieldByName(DayDef().YieldFilter()));
        row.DayColor = IntegerOf(days.FieldByName(DayDef().DayColor()));
        if (row.YieldFilter != 0)
            row.FilterColor = TColorMX::GetColorByColorID(IntegerOf(days.FieldByName(FilterColorIDField)));
        FDays.insert(DayKey(days.FieldByName(IndividualDateField)->AsDateTime()), row);
    }
}

int TPeriodDayColors::Colour(TDateTime ADate, int AAvailability, bool& AIsAutoDayColor)
{
    const auto automatic = [&] {
        const auto known = FAutomatic.constFind(AAvailability);
        if (known != FAutomatic.cend())
            return *known;
        return *FAutomatic.insert(AAvailability, TColorMX::GetAutoDayColor(FHotelCustomerNumber, AAvailability));
    };
    return DayColorRule::Colour(FDays.value(DayKey(ADate)), automatic, AIsAutoDayColor);
}

