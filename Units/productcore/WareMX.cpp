#include "Units/productcore/WareMX.h"

#include "Platform/rtl/Currency.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/CategoryFX.h"
#include "Units/dataclasses/MenuWareXTabFX.h"
#include "Units/dataclasses/OnlineBookTypeWareXTabFX.h"
#include "Units/dataclasses/RecurringPatternWareXtabFX.h"
#include "Units/dataclasses/WareDepartmentXtabFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/dataclasses/WareHallXtabFX.h"
#include "Units/dataclasses/WareRoomTypeXtabFX.h"
#include "Units/dataclasses/WareRoomXtabFX.h"
#include "Units/dataclasses/WareWeekDayXTabFX.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/tables/BaseWareCategoryDiscountXTabFX.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>

namespace {

const QString WareGroupNumberColumn = QStringLiteral("WareGroupNumber");
const QString WareNumberColumn = QStringLiteral("WareNumber");
const QString SortNumberColumn = QStringLiteral("SortNumber");
const QString WareNameColumn = QStringLiteral("WareName");
constexpr int WareNameSize = 50;
const QString RulePrefix = QStringLiteral("Rule");
const QString RuleLabelSuffix = QStringLiteral(" Rule");
// Week days are stored 0 to 6.
constexpr int DaysInWeek = 7;
constexpr int TableBookingLink = static_cast<int>(TDepartmentType::dtTableBooking);
constexpr double DiscountScale = 10000.0;   // discounts are kept to four decimals
const QString MenuLineEnd = QStringLiteral("\r\n");

std::unique_ptr<TWareMX> GShared;
// WareIsUsedInFutureArrangement's statement, prepared once and opened with each ware.
std::unique_ptr<TWareFX> GFutureArrangement;

// A link table as the key-text writers fill it: its data class and how a row is keyed.
struct TLinkTable {
    std::function<std::unique_ptr<TExtQuery>(TDbState*)> Make;
    QString WareColumn;
    QString LinkColumn;
    // A further condition and column of every row (the department links' role).
    QString FixedColumn;
    int FixedValue = 0;
};

template <typename T>
std::function<std::unique_ptr<TExtQuery>(TDbState*)> Maker()
{
    return [](TDbState* AState) { return std::make_unique<T>(nullptr, AState); };
}

// The linked numbers of an edited text: comma-separated keys, or the digits of week days.
QList<int> LinkedNumbers(const QString& AText, bool AWeekDays)
{
    QList<int> result;
    if (AWeekDays) {
        for (const QChar ch : AText) {
            // A character that is not a digit reads as day 0.
            const int day = ch.isDigit() ? ch.digitValue() : 0;
            if (day < DaysInWeek)
                result << day;
        }
        return result;
    }
    for (const QString& part : AText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int key = part.trimmed().toInt(&ok);
        if (ok && key >= 0)
            result << key;
    }
    return result;
}

void UpdateLinks(TWareFX& AWareDataSet, const QString& ASavedField, const QString& AEditedField, const TLinkTable& ATable,
                 bool AWeekDays = false)
{
    std::unique_ptr<TExtQuery> links = ATable.Make(AWareDataSet.State());
    TDataSet* wares = AWareDataSet.ActiveDataset();
    for (wares->First(); !wares->Eof(); wares->Next()) {
        const QString edited = wares->FieldByName(AEditedField)->AsString();
        if (wares->FieldByName(ASavedField)->AsString() == edited)
            continue;
        const int ware = wares->FieldByName(WareNumberColumn)->AsInteger();
        links->Close();
        links->SetAsInteger(ATable.WareColumn, ware);
        if (!ATable.FixedColumn.isEmpty())
            links->SetAsInteger(ATable.FixedColumn, ATable.FixedValue);
        links->Client()->Open();
        links->Client()->DeleteAll();
        // The old rows go first: a kept link is written again under the same key, which the
        // table would refuse while the old row is still there.
        const auto apply = [&] {
            if (!links->Client()->ExtApplyUpdates())
                throw EVelkadoException(QStringLiteral("TWareMX"), QStringLiteral("UpdateLinks"),
                                        QStringLiteral("The %1 links of ware %2 were not saved").arg(links->TableDef()->TableName()).arg(ware));
        };
        apply();
        for (const int key : LinkedNumbers(edited, AWeekDays)) {
            links->Client()->Append();
            links->Client()->FieldByName(ATable.WareColumn)->SetAsInteger(ware);
            links->Client()->FieldByName(ATable.LinkColumn)->SetAsInteger(key);
            if (!ATable.FixedColumn.isEmpty())
                links->Client()->FieldByName(ATable.FixedColumn)->SetAsInteger(ATable.FixedValue);
            links->Client()->Post();
        }
        apply();
    }
}

// Writes one column of every row's ware from a column of the set-up dataset; a row without
// a value leaves the ware without one.
void UpdateWareColumn(TWareFX& AWareDataSet, const QString& ASourceField, const QString& AWareColumn)
{
    TDataSet* wares = AWareDataSet.ActiveDataset();
    for (wares->First(); !wares->Eof(); wares->Next()) {
        const int number = wares->FieldByName(WareNumberColumn)->AsInteger();
        TField* source = wares->FieldByName(ASourceField);
        if (source->IsNull()) {
            // The data class's update leaves a column without value out of its statement.
            TBaseQuery clear(nullptr, AWareDataSet.State());
            clear.SQL().SetText(QStringLiteral("/*TWareMX.UpdateWareColumn*/UPDATE Ware SET %1 = NULL WHERE WareNumber = %2")
                                    .arg(AWareColumn)
                                    .arg(number));
            clear.ExecSQL();
            continue;
        }
        TWareFX ware(nullptr, AWareDataSet.State());
        ware.Properties->SetWareNumber(number);
        ware.Edit();
        ware.SetAsInteger(AWareColumn, source->AsInteger());
        ware.ExecSQL(false, true);
    }
}

// The discount categories' numbers, once each, in the shared list's order.
QList<int> DiscountCategories()
{
    TCategoryFX* categories = TCategoryFX::SharedDiscount();
    QList<int> result;
    QSet<int> seen;
    TDataSet* rows = categories->ActiveDataset();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int number = rows->FieldByName(VelkadoDef->Category()->CategoryNumber())->AsInteger();
        if (!seen.contains(number)) {
            seen.insert(number);
            result << number;
        }
    }
    return result;
}

bool OpenAndFilled(TDataSet* ADataSet)
{
    return ADataSet && ADataSet->Active() && !ADataSet->IsEmpty();
}

}   // namespace

TWareMX::TWareMX(TComponent* AOwner) : TBaseMX(AOwner) {}

QString TWareMX::AmountColumn(int ACategoryNumber)
{
    return QString::number(ACategoryNumber);
}

QString TWareMX::RuleColumn(int ACategoryNumber)
{
    return RulePrefix + QString::number(ACategoryNumber);
}

TBasicClient* TWareMX::GetMasterDataset()
{
    return FLogicState == TLogicState::lsDiscount && FWareGroups ? FWareGroups->Client() : nullptr;
}

TBasicClient* TWareMX::GetDetailDataset()
{
    return FLogicState == TLogicState::lsDiscount ? FGrid : nullptr;
}

void TWareMX::CreateGrid()
{
    FWareGroups = new TWareGroupFX(this, State());
    FWareGroups->SelectOnlyActive();
    FWareGroups->Properties->SetPayment(static_cast<int>(TWareGroupType::wgtware));
    FWareGroups->Client()->Open();

    FGrid = new TBasicClient(this);
    TFieldDefs& defs = FGrid->FieldDefs();
    defs.Add(WareGroupNumberColumn, TFieldType::ftInteger);
    defs.Add(WareNumberColumn, TFieldType::ftInteger);
    defs.Add(SortNumberColumn, TFieldType::ftInteger);
    defs.Add(WareNameColumn, TFieldType::ftString, WareNameSize);
    TCategoryFX* categories = TCategoryFX::SharedDiscount();
    QHash<int, QString> labels;
    const QList<int> numbers = DiscountCategories();
    TDataSet* rows = categories->ActiveDataset();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int number = rows->FieldByName(VelkadoDef->Category()->CategoryNumber())->AsInteger();
        if (!labels.contains(number))
            labels.insert(number, rows->FieldByName(VelkadoDef->Category()->Text())->AsString());
    }
    for (const int number : numbers) {
        defs.Add(AmountColumn(number), TFieldType::ftFloat);
        defs.Add(RuleColumn(number), TFieldType::ftInteger);
    }
    FGrid->CreateDataSet();
    for (const int number : numbers) {
        FGrid->FieldByName(AmountColumn(number))->SetDisplayLabel(labels.value(number));
        FGrid->FieldByName(RuleColumn(number))->SetDisplayLabel(labels.value(number) + RuleLabelSuffix);
    }
}

void TWareMX::FillGrid()
{
    FGrid->SetLogChanges(false);
    struct TLogOn {
        TBasicClient* Grid;
        ~TLogOn() { Grid->SetLogChanges(true); }
    } logOn{FGrid};

    TWareFX wares(nullptr, State());
    wares.SelectByWareGroupType(Set<TWareGroupType>{TWareGroupType::wgtware});
    wares.Client()->Open();
    for (wares.Client()->First(); !wares.Client()->Eof(); wares.Client()->Next()) {
        FGrid->Append();
        FGrid->FieldByName(WareNumberColumn)->SetAsInteger(wares.Properties->WareNumber());
        FGrid->FieldByName(SortNumberColumn)->SetAsInteger(wares.Properties->SortNumber());
        FGrid->FieldByName(WareNameColumn)->SetAsString(wares.Properties->WareName());
        FGrid->FieldByName(WareGroupNumberColumn)->SetAsInteger(wares.Properties->WareGroupNumber());
        FGrid->Post();
    }
    const QList<int> categories = DiscountCategories();
    if (categories.isEmpty())
        return;
    const QSet<int> columns(categories.begin(), categories.end());
    TBaseWareCategoryDiscountXTabFX discounts(nullptr, State());
    const TWareCategoryDiscountXTabDef* names = VelkadoDef->WareCategoryDiscountXTab();
    discounts.SetOrderBySQL(QStringLiteral("ORDER BY %1, %2").arg(names->WareNumber(), names->CategoryNumber()));
    discounts.Client()->Open();
    for (discounts.Client()->First(); !discounts.Client()->Eof(); discounts.Client()->Next()) {
        const int ware = discounts.Properties->WareNumber();
        const int category = discounts.Properties->CategoryNumber();
        // A category outside the discount groups has no column to show it in.
        if (!columns.contains(category))
            continue;
        if (FGrid->IsEmpty())
            return;
        if (FGrid->FieldByName(WareNumberColumn)->AsInteger() != ware &&
            !FGrid->Locate(WareNumberColumn, Variant(ware)))
            continue;
        FGrid->Edit();
        FGrid->FieldByName(AmountColumn(category))
            ->SetAsFloat(std::round(discounts.Properties->Discount() * DiscountScale) / DiscountScale);
        FGrid->FieldByName(RuleColumn(category))->SetAsInteger(discounts.Properties->RuleSet());
        FGrid->Post();
    }
}

bool TWareMX::RefreshData()
{
    if (FLogicState != TLogicState::lsDiscount)
        return false;
    TCategoryFX::SharedDiscount()->ActiveDataset()->First();
    TWareFX::SharedActive()->ActiveDataset()->First();
    if (!FGrid)
        CreateGrid();
    if (!OpenAndFilled(FWareGroups->Client()) || !OpenAndFilled(TWareFX::SharedActive()->ActiveDataset()))
        return false;
    if (FGrid->IsEmpty())
        FillGrid();
    return true;
}

bool TWareMX::ApplyData()
{
    if (FLogicState != TLogicState::lsDiscount)
        return true;
    if (!FGrid || !FGrid->Active() || !OpenAndFilled(TCategoryFX::SharedDiscount()->ActiveDataset()) ||
        !OpenAndFilled(TWareFX::SharedActive()->ActiveDataset()))
        return false;
    FGrid->First();
    const Variant firstWare = FGrid->FieldByName(WareNumberColumn)->Value();
    struct TBackToFirst {
        TBasicClient* Grid;
        Variant Ware;
        ~TBackToFirst() { Grid->Locate(WareNumberColumn, Ware); }
    } backToFirst{FGrid, firstWare};

    const QList<int> categories = DiscountCategories();
    TBaseWareCategoryDiscountXTabFX discounts(nullptr, State());
    const TWareCategoryDiscountXTabDef* names = VelkadoDef->WareCategoryDiscountXTab();
    TBasicClient* links = discounts.Client();
    links->Open();
    const QString key = names->WareNumber() + QLatin1Char(';') + names->CategoryNumber();
    for (FGrid->First(); !FGrid->Eof(); FGrid->Next()) {
        const int ware = FGrid->FieldByName(WareNumberColumn)->AsInteger();
        for (const int category : categories) {
            const Currency amount = FGrid->FieldByName(AmountColumn(category))->AsCurrency();
            const int rule = FGrid->FieldByName(RuleColumn(category))->AsInteger();
            const bool found = links->Locate(key, QList<Variant>{Variant(ware), Variant(category)});
            if (amount <= Currency()) {
                if (found)
                    links->Delete();
                continue;
            }
            if (!found) {
                links->Append();
                discounts.Properties->SetWareNumber(ware);
                discounts.Properties->SetCategoryNumber(category);
                discounts.Properties->SetDiscount(amount.ToDouble());
                discounts.Properties->SetRuleSet(rule);
                links->Post();
            } else if (Currency(discounts.Properties->Discount()) != amount || discounts.Properties->RuleSet() != rule) {
                links->Edit();
                discounts.Properties->SetDiscount(amount.ToDouble());
                discounts.Properties->SetRuleSet(rule);
                links->Post();
            }
        }
    }
    if (!links->UpdatesPending())
        return false;
    return links->ExtApplyUpdates();
}

void TWareMX::UpdateHallNumbers(TWareFX& AWareDataSet)
{
    const TWareHallXTabDef* names = VelkadoDef->WareHallXTab();
    UpdateLinks(AWareDataSet, QStringLiteral("WareHallSaveKeys"), QStringLiteral("WareHallKeys"),
                {Maker<TWareHallXtabFX>(), names->FK_WareNumber(), names->FK_HallNumber()});
}

void TWareMX::UpdateOnlineBookingTypes(TWareFX& AWareDataSet)
{
    const TOnlineBookTypeWareXTabDef* names = VelkadoDef->OnlineBookTypeWareXTab();
    UpdateLinks(AWareDataSet, QStringLiteral("OnlineTypeSaveKeys"), QStringLiteral("OnlineTypeKeys"),
                {Maker<TOnlineBookTypeWareXTabFX>(), names->WareNumber(), names->OnlineBookTypeNumber()});
}

void TWareMX::UpdateRoomNumbers(TWareFX& AWareDataSet)
{
    const TWareRoomXTabDef* names = VelkadoDef->WareRoomXTab();
    UpdateLinks(AWareDataSet, QStringLiteral("WareRoomSaveKeys"), QStringLiteral("WareRoomKeys"),
                {Maker<TWareRoomXtabFX>(), names->FK_WareNumber(), names->FK_RoomNumber()});
}

void TWareMX::UpdateRoomTypeNumbers(TWareFX& AWareDataSet)
{
    const TWareRoomTypeXTabDef* names = VelkadoDef->WareRoomTypeXTab();
    UpdateLinks(AWareDataSet, QStringLiteral("WareRoomTypeSaveKeys"), QStringLiteral("WareRoomTypeKeys"),
                {Maker<TWareRoomTypeXtabFX>(), names->FK_WareNumber(), names->FK_RoomTypeNumber()});
}

void TWareMX::UpdateTableDepartments(TWareFX& AWareDataSet)
{
    const TWareDepartmentsXtabDef* names = VelkadoDef->WareDepartmentsXtab();
    UpdateLinks(AWareDataSet, QStringLiteral("TableDepartmentSaveKeys"), QStringLiteral("TableDepartmentKeys"),
                {Maker<TWareDepartmentsXtabFX>(), names->WareNumber(), names->FK_Department(), names->Type_(), TableBookingLink});
}

void TWareMX::UpdateWeekDays(TWareFX& AWareDataSet)
{
    const TwareweekdayxtabDef* names = VelkadoDef->wareweekdayxtab();
    UpdateLinks(AWareDataSet, QStringLiteral("SaveWeekDays"), QStringLiteral("WeekDays"),
                {Maker<TWareWeekDayXTabFX>(), names->FK_WareNumber(), names->WeekDayNumber()}, true);
}

void TWareMX::UpdateStockUnit(TWareFX& AWareDataSet)
{
    const QString stockUnit = QStringLiteral("StockUnitId");
    if (!AWareDataSet.ActiveDataset()->FindField(stockUnit))
        return;
    UpdateWareColumn(AWareDataSet, stockUnit, VelkadoDef->Ware()->FK_StockUnitId());
}

void TWareMX::UpdateGiftCertificate(TWareFX& AWareDataSet)
{
    UpdateWareColumn(AWareDataSet, QStringLiteral("GiftTokenTypeId"), VelkadoDef->Ware()->FK_GiftTokenTypeId());
}

QString TWareMX::GetWareHotelList(int AWareNumber)
{
    QStringList hotels;
    TDataSet* list = TCustomerFX::SharedHotels()->ActiveDataset();
    for (list->First(); !list->Eof(); list->Next()) {
        const QString hotel = list->FieldByName(VelkadoDef->Customer()->HotelNumber())->AsString();
        TWareDepartmentsXtabFX links(nullptr, TXState::GetDefaultState());
        links.SelectWithHotels(AWareNumber, TDepartmentType::dtCashier, hotel);
        links.Open();
        if (!links.IsEmpty())
            hotels << hotel;
    }
    return hotels.join(QLatin1Char(','));
}

bool TWareMX::WareHasRecurringRule(int AWareNumber)
{
    TRecurringPatternWareXtabFX patterns(nullptr, TXState::GetDefaultState());
    patterns.Properties->SetFK_WareNumber(AWareNumber);
    patterns.Open();
    return !patterns.IsEmpty();
}

bool TWareMX::WareHasWareLinkRule(int AWareNumber)
{
    TWareFX ware(nullptr, TXState::GetDefaultState());
    ware.SelectForWareLinkRuleCheck(AWareNumber);
    ware.Open();
    return !ware.IsEmpty();
}

bool TWareMX::WareIsUsedInFutureArrangement(int AWareNumber, int& AReferenceNumber, int& AGuestNumber)
{
    AReferenceNumber = 0;
    if (!GFutureArrangement) {
        auto made = std::make_unique<TWareFX>();
        made->SelectWareIsUsedInFutureArrangement();
        made->PrepareStatement();
        GFutureArrangement = std::move(made);
    }
    TWareFX& lines = *GFutureArrangement;
    struct TClose {
        TWareFX& Lines;
        ~TClose() { Lines.Close(); }
    } close{lines};
    lines.Close();
    lines.Properties->SetWareNumber(AWareNumber);
    lines.Open();
    if (lines.IsEmpty())
        return false;
    AReferenceNumber = lines.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
    AGuestNumber = lines.FieldByName(QStringLiteral("GuestNumber"))->AsInteger();
    return true;
}

bool TWareMX::WareIsUsedInMenuWare(int AWareNumber, QString& AUsedInMenuWare)
{
    const TMenuWareXtabDef* names = VelkadoDef->MenuWareXtab();
    TMenuWareXTabFX items(nullptr, TXState::GetDefaultState());
    items.Properties->SetWareNumber(AWareNumber);
    items.Open();
    TDataSet* active = TWareFX::SharedActive()->ActiveDataset();
    for (items.First(); !items.Eof(); items.Next()) {
        const Variant name = active->Lookup(VelkadoDef->Ware()->WareNumber(),
                                            Variant(items.FieldByName(names->MenuNumber())->AsInteger()),
                                            VelkadoDef->Ware()->WareName());
        if (!name.IsNull() && !name.IsEmpty())
            AUsedInMenuWare += name.AsString() + MenuLineEnd;
    }
    return !AUsedInMenuWare.isEmpty();
}

TWareMX* TWareMX::Shared()
{
    if (!GShared)
        GShared = std::make_unique<TWareMX>();
    return GShared.get();
}

namespace WareMX {

void TUnitController::Initialization()
{
    GShared.reset();
    GFutureArrangement.reset();
}

void TUnitController::Finalization()
{
    GFutureArrangement.reset();
    GShared.reset();
}

}   // namespace WareMX
