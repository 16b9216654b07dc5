#include "Units/dataclasses/WareFX.h"

#include "Units/dataclasses/WareGroupFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/PoolableComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/foundation/IntegerCL.h"

#include <functional>
#include <memory>

namespace {

// Kinds of ware (Ware.Type) that the cash desk offers among the payments whatever their
// payment kind.
constexpr int WareTypeTransfer = 4;
constexpr int WareTypeDiscountButton = 29;

std::unique_ptr<TWareFX> GSharedPayment;
std::unique_ptr<TWareFX> GSharedCancellationFee;
std::unique_ptr<TWareFX> GSharedActive;
std::unique_ptr<TWareFX> GSharedAccountReceivable;
std::unique_ptr<TWareFX> GSharedKitchen;
std::unique_ptr<TWareFX> GSharedMenuWare;
std::unique_ptr<TWareFX> GPaymentInclDeleted;
std::unique_ptr<TWareFX> GSharedFee;
std::unique_ptr<TWareFX> GSharedCreditCard;
std::unique_ptr<TWareFX> GOnFolio;
// GetUsedInBonusSystem's instance, opened for the group of its last call.
std::unique_ptr<TWareFX> GUsedInBonusSystem;
// The pooled instances last handed out; the nexus owns them.
TWareFX* GLastPaymentInclDeleted = nullptr;
TWareFX* GLastGiftCertificate = nullptr;
TWareFX* GLastTaxGroup = nullptr;

const QString PaymentInclDeletedPoolName = QStringLiteral("TWareFX.SharedPaymentInclDeleted");
const QString GiftCertificatePoolName = QStringLiteral("TWareFX.SharedGiftCertificate");
const QString TaxGroupPoolName = QStringLiteral("TWareFX.SharedTaxGroup");
const QString SharedProductName = QStringLiteral("TWareFX_SharedProduct");
const QString DepartmentPaymentListName = QStringLiteral("TWareFX_DepartmentPaymentList");
const QString SharedProvisionName = QStringLiteral("TWareFX_SharedProvision");
const QString SharedProvisionAllName = QStringLiteral("TWareFX_SharedProvisionAll");

// What a department's payment list leaves out: sales wares, deposits and no-credit.
const TPaymentTypeSet DepartmentPaymentExclusions{TPaymentType::ptNotDefined, TPaymentType::ptCheckInDeposit,
                                                  TPaymentType::ptWantedDeposit, TPaymentType::ptNoCredit};

}   // namespace

const QString TWareFX::DepartmentColumn = QStringLiteral("Pk_Department");

TWareFX::TWareFX(TObject* AOwner, TDbState* AState) : TBaseWareFX(AOwner, AState) {}

int TWareFX::LastDepartmentId()
{
    const Variant value = TableDef()->GetValues(DepartmentColumn);
    return value.IsNull() ? 0 : value.AsInteger();
}

void TWareFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(Ware.MarkAsDeleted, 0) <= 0"));
}

int TWareFX::BookkeepingItemCount(TWareGroupType AWareGroupType)
{
    if ((AWareGroupType == TWareGroupType::wgtRooms && THotelSetupTX::SettingBool(TSetting::hsRoomDisabling, 0)) ||
        (AWareGroupType == TWareGroupType::wgtHalls && THotelSetupTX::SettingBool(TSetting::hsHallDisabling, 0)))
        return -1;
    TWareFX wares(nullptr, TXState::GetDefaultState());
    wares.SelectByWareGroupType(Set<TWareGroupType>{AWareGroupType});
    wares.SelectOnlyActive();
    wares.Open();
    int count = 0;
    for (wares.First(); !wares.Eof(); wares.Next())
        ++count;
    return count;
}

void TWareFX::SelectPayment(int ADepartment, TPaymentTypeSet AExclPaymentTypeSet, bool AActive,
                            const QString& AHotelCSV)
{
    if (TableDef()->Exist(DepartmentColumn) < 0)
        TableDef()->Add(DepartmentColumn, TFieldType::ftInteger, 4, false, false, false, 0, 0, {}, {}, {}, {});
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectPayment"),
                    QStringLiteral("DECLARE @DepartmentId INT SET @DepartmentId=:") + DepartmentColumn);
    SelectSQL().Add(QStringLiteral("SELECT Ware.*, WG.SortNumber AS WaregroupSortNumber FROM Ware ") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN Waregroups WG (NOLOCK) ON Ware.WaregroupNumber = WG.WaregroupNumber"));
    SelectSQL().EndUpdate();

    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (ADepartment >= 0) {
        WhereSQL().Add(QStringLiteral("AND Ware.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXTab WITH (NOLOCK)"));
        WhereSQL().Add(QStringLiteral("  WHERE Type = 1 AND WareDepartmentsXTab.FK_Department = @DepartmentId)"));
    }
    QString kinds = QStringLiteral("Ware.Payment > 0");
    if (!AExclPaymentTypeSet.IsEmpty()) {
        QStringList excluded;
        for (TPaymentType kind : AExclPaymentTypeSet)
            excluded << QString::number(int(kind));
        kinds = QStringLiteral("Ware.Payment NOT IN (") + excluded.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    WhereSQL().Add(QStringLiteral("AND (%1 OR Ware.Type in (%2,%3))").arg(kinds).arg(WareTypeTransfer).arg(WareTypeDiscountButton));
    if (!AHotelCSV.isEmpty()) {
        // The hotels go into the statement as text: whole numbers only.
        const QString hotels = TIntegerList::Parse(AHotelCSV).CSV();
        // An empty list leaves the last one: PaymentInclDeleted prepares again each time.
        FLastHotelCSV = AHotelCSV;
        WhereSQL().Add(QStringLiteral("AND Ware.WareNumber IN (SELECT DISTINCT W1.WareNumber from Ware W1 WITH (NOLOCK)"));
        WhereSQL().Add(QStringLiteral("  INNER JOIN WareDepartmentsXtab WDX WITH (NOLOCK) on WDX.WareNumber = W1.WareNumber "
                                      "AND WDX.Type=1 --Cashier departments only"));
        WhereSQL().Add(QStringLiteral("  INNER JOIN DEPARTMENTS D WITH (NOLOCK) on WDX.FK_Department = D.PK_Department AND "
                                      "D.HotelNumber IN (") + hotels + QLatin1Char(')'));
        WhereSQL().Add(QStringLiteral("WHERE (W1.Payment > 0 OR W1.Type = %1))").arg(WareTypeTransfer));
    }
    if (AActive)
        SelectOnlyActive();
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY WG.SortNumber, Ware.SortNumber"));
    // The statement declares the department whether or not it uses it, so the parameter
    // always has a value.
    SetAsInteger(DepartmentColumn, ADepartment);
    PrepareStatement();
}

namespace {

// A shared instance kept in a unit variable: made on the default state, prepared and opened
// on first use.
TWareFX* UnitShared(std::unique_ptr<TWareFX>& AHolder, const std::function<void(TWareFX&)>& APrepare)
{
    if (!AHolder) {
        auto made = std::make_unique<TWareFX>();
        APrepare(*made);
        made->Client()->Open();
        AHolder = std::move(made);
    }
    return AHolder.get();
}

// A shared instance pooled per connection state under APoolName; ALast remembers the one
// handed out last. The nexus owns the instances, so the remembered pointer stays valid
// until the unit's finalization forgets it. Opened again when found closed.
TWareFX* PooledShared(TWareFX*& ALast, const QString& APoolName, TDbState* AState, const std::function<void(TWareFX&)>& APrepare)
{
    TDbState* state = AState ? AState : TXState::GetDefaultState();
    TWareFX* fx = ALast && ALast->State() == state ? ALast : nullptr;
    if (!fx) {
        TComponentCollection& pool = GetComponentCollection();
        fx = TXE5Fix<TWareFX>::Get(pool, APoolName, true, state);
        if (!fx) {
            auto made = std::make_unique<TWareFX>(nullptr, state);
            APrepare(*made);
            fx = made.get();
            Nexus().InsertComponent(APoolName + u'@' + QString::number(state->SPID()), std::move(made));
            TXE5Fix<TWareFX>::Put(pool, APoolName, fx, true, false);
        }
    }
    if (!fx->Client()->Active())
        fx->Client()->Open();
    ALast = fx;
    return fx;
}

}   // namespace

TWareFX* TWareFX::SharedPayment()
{
    return UnitShared(GSharedPayment, [](TWareFX& AWares) { AWares.SelectPayment(-1, {}, true, QString()); });
}

TWareFX* TWareFX::SharedCancellationFee()
{
    return UnitShared(GSharedCancellationFee, [](TWareFX& AWares) { AWares.SelectCancellationFee(); });
}

TWareFX* TWareFX::SharedPaymentInclDeleted(TDbState* AState)
{
    return PooledShared(GLastPaymentInclDeleted, PaymentInclDeletedPoolName, AState,
                        [](TWareFX& AWares) { AWares.SelectPayment(-1, {}, false, QString()); });
}

TWareFX* TWareFX::SharedGiftCertificate(TDbState* AState)
{
    return PooledShared(GLastGiftCertificate, GiftCertificatePoolName, AState,
                        [](TWareFX& AWares) { AWares.SelectOnlyGiftCertificateWare(); });
}

TWareFX* TWareFX::SharedActive()
{
    return UnitShared(GSharedActive, [](TWareFX& AWares) { AWares.SelectSharedActive(); });
}

TWareFX* TWareFX::SharedAccountReceivable()
{
    return UnitShared(GSharedAccountReceivable, [](TWareFX& AWares) {
        AWares.SelectByWareGroupType(TWareGroupTypeSet{TWareGroupType::wgtpayment});
        AWares.Properties->SetPayment(static_cast<int>(TPaymentType::ptAccountReceivable));
    });
}

namespace {

// A shared instance kept as a named component of the nexus: made, prepared and (when
// AOpen) opened when the nexus has none of that name.
TWareFX* NamedShared(const QString& AName, bool AOpen, const std::function<void(TWareFX&)>& APrepare)
{
    auto* fx = dynamic_cast<TWareFX*>(Nexus().FindComponent(AName));
    if (!fx) {
        auto made = std::make_unique<TWareFX>(nullptr, TXState::GetDefaultState());
        APrepare(*made);
        fx = static_cast<TWareFX*>(Nexus().InsertComponent(AName, std::move(made)));
        if (AOpen && !fx->Client()->Active())
            fx->Client()->Open();
    }
    return fx;
}

}   // namespace

TWareFX* TWareFX::SharedProduct()
{
    return NamedShared(SharedProductName, true, [](TWareFX& AWares) {
        AWares.SelectByWareGroupType(TWareGroupTypeSet{TWareGroupType::wgtRooms, TWareGroupType::wgtHalls,
                                                       TWareGroupType::wgtManualRooms, TWareGroupType::wgtManualHalls});
    });
}

TWareFX* TWareFX::SharedProvision()
{
    // The provision select opens its client itself, and closes it when nothing is found.
    return NamedShared(SharedProvisionName, false,
                       [](TWareFX& AWares) { AWares.SelectProvision(TWareTypeWareSet{TWareTypeWare::wtDiscount}); });
}

TWareFX* TWareFX::SharedProvisionAll()
{
    return NamedShared(SharedProvisionAllName, false, [](TWareFX& AWares) { AWares.SelectProvision({}); });
}

TWareFX* TWareFX::DepartmentPaymentList()
{
    return NamedShared(DepartmentPaymentListName, false,
                       [](TWareFX& AWares) { AWares.SelectPayment(0, DepartmentPaymentExclusions, true, QString()); });
}

TWareFX* TWareFX::SharedTaxGroup(TDbState* AState)
{
    return PooledShared(GLastTaxGroup, TaxGroupPoolName, AState, [](TWareFX& AWares) { AWares.SelectTaxGroup(); });
}

TWareFX* TWareFX::SharedKitchen()
{
    return UnitShared(GSharedKitchen, [](TWareFX& AWares) { AWares.SelectKitchen(); });
}

TWareFX* TWareFX::SharedMenuWare()
{
    return UnitShared(GSharedMenuWare, [](TWareFX& AWares) { AWares.SetupForSelectAllMenues(); });
}

TWareFX* TWareFX::SharedFee()
{
    return UnitShared(GSharedFee, [](TWareFX& AWares) { AWares.SelectFee(TWareGroupType::wgtFee, 0); });
}

TWareFX* TWareFX::SharedCreditCard()
{
    return UnitShared(GSharedCreditCard, [](TWareFX& AWares) { AWares.SelectCreditCard(); });
}

TWareFX* TWareFX::GetOnFolio()
{
    if (!GOnFolio) {
        auto made = std::make_unique<TWareFX>();
        made->SelectOnFolio();
        GOnFolio = std::move(made);
    }
    return GOnFolio.get();
}

TWareFX* TWareFX::PaymentInclDeleted(const QString& AHotelCSV)
{
    if (!GPaymentInclDeleted || AHotelCSV != GPaymentInclDeleted->LastHotelCSV()) {
        if (!GPaymentInclDeleted)
            GPaymentInclDeleted = std::make_unique<TWareFX>();
        // The query stays open behind a closed client; both close before it is prepared.
        GPaymentInclDeleted->Client()->Close();
        GPaymentInclDeleted->Close();
        GPaymentInclDeleted->SelectPayment(-1, {}, false, AHotelCSV);
    }
    if (!GPaymentInclDeleted->Client()->Active())
        GPaymentInclDeleted->Client()->Open();
    return GPaymentInclDeleted.get();
}

int TWareFX::GetKitchenNoteIdCount(int AId)
{
    const Variant count = Client()->Lookup(VelkadoDef->Ware()->FkKitchenNote(), Variant(AId), QStringLiteral("Count"));
    return count.IsNull() || count.IsEmpty() ? 0 : count.AsInteger();
}

bool TWareFX::GetUsedInBonusSystem(int AWareGroupNumber, int AWareNumber)
{
    const TWareDef* def = VelkadoDef->Ware();
    if (!GUsedInBonusSystem) {
        auto made = std::make_unique<TWareFX>();
        made->TableDef()->GetItem(def->WareNumber())->FieldNamePrefix = QStringLiteral("W");
        made->TableDef()->GetItem(def->WareGroupNumber())->FieldNamePrefix = QStringLiteral("W");
        const QString hint = made->GetTableHintSQL();
        made->SelectSQL().BeginUpdate();
        made->SelectSQL().Clear();
        made->SelectSQL().Add(QStringLiteral("/*TWareFX.GetUsedInBonusSystem*/SELECT count(*) AS PostingCount, W.WareNumber"));
        made->SelectSQL().Add(QStringLiteral("FROM Ware W") + hint);
        made->SelectSQL().Add(QStringLiteral("INNER JOIN Transactions TR") + hint + QStringLiteral("ON TR.WareNumber = W.WareNumber"));
        made->SelectSQL().Add(QStringLiteral("INNER JOIN FOLIOS F") + hint + QStringLiteral("ON F.FolioNumber = TR.FolioNumber"));
        made->SelectSQL().Add(QStringLiteral("INNER JOIN FolioCardXTab FCX") + hint + QStringLiteral("ON FCX.FolioNumber = F.FolioNumber"));
        made->SelectSQL().EndUpdate();
        // The statement groups by ware: the grouping closes it in place of an order.
        made->SetHavingSQL(QStringLiteral("group by W.WareNumber"));
        made->SetValues(def->WareGroupNumber(), AWareGroupNumber);
        made->CreateSQL();
        made->Client()->Open();
        made->Close();   // the client holds the rows; the statement keeps no read open
        GUsedInBonusSystem = std::move(made);
    } else {
        TWareFX& kept = *GUsedInBonusSystem;
        const Variant group = kept.TableDef()->GetValues(def->WareGroupNumber());
        const bool sameGroup = !group.IsNull() && !group.IsEmpty() && group.AsInteger() == AWareGroupNumber;
        if (!sameGroup || !kept.Client()->Active()) {
            kept.Client()->Close();
            kept.SetValues(def->WareGroupNumber(), AWareGroupNumber);
            kept.CreateSQL();
            kept.Client()->Open();
            kept.Close();
        }
    }
    return GUsedInBonusSystem->Client()->Locate(def->WareNumber(), Variant(AWareNumber));
}

namespace WareFX {

void TUnitController::Initialization()
{
    GSharedPayment.reset();
    GSharedCancellationFee.reset();
    GSharedActive.reset();
    GSharedAccountReceivable.reset();
    GSharedKitchen.reset();
    GSharedMenuWare.reset();
    GPaymentInclDeleted.reset();
    GSharedFee.reset();
    GSharedCreditCard.reset();
    GOnFolio.reset();
    GUsedInBonusSystem.reset();
    GLastPaymentInclDeleted = nullptr;
    GLastGiftCertificate = nullptr;
    GLastTaxGroup = nullptr;
}

void TUnitController::Finalization()
{
    GSharedPayment.reset();
    GSharedCancellationFee.reset();
    GSharedActive.reset();
    GSharedAccountReceivable.reset();
    GSharedKitchen.reset();
    GSharedMenuWare.reset();
    GPaymentInclDeleted.reset();
    GSharedFee.reset();
    GSharedCreditCard.reset();
    GOnFolio.reset();
    GUsedInBonusSystem.reset();
    GLastPaymentInclDeleted = nullptr;
    GLastGiftCertificate = nullptr;
    GLastTaxGroup = nullptr;
}

}   // namespace WareFX
