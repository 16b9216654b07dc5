#include "Units/dataclasses/WareFX.h"

#include "Units/dataclasses/WareGroupFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/PoolableComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/foundation/IntegerCL.h"

#include <memory>

namespace {

// Kinds of ware (Ware.Type) that the cash desk offers among the payments whatever their
// payment kind.
constexpr int WareTypeTransfer = 4;
constexpr int WareTypeDiscountButton = 29;

std::unique_ptr<TWareFX> GSharedPayment;
std::unique_ptr<TWareFX> GSharedCancellationFee;
std::unique_ptr<TWareFX> GSharedActive;
// The pooled instance last handed out; the nexus owns it.
TWareFX* GLastPaymentInclDeleted = nullptr;

const QString PaymentInclDeletedPoolName = QStringLiteral("TWareFX.SharedPaymentInclDeleted");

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

void TWareFX::SelectByWareGroupType(const Set<TWareGroupType>& AWareGroupTypes)
{
    WhereSQL().Add(QStringLiteral("AND Ware.WareGroupNumber IN (SELECT WareGroupNumber FROM Waregroups WITH (NOLOCK) "
                                  "WHERE Payment IN (%1))")
                       .arg(WareGroupFX::TypeList(AWareGroupTypes)));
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
    FLastHotelCSV = AHotelCSV;
    if (!AHotelCSV.isEmpty()) {
        // The hotels go into the statement as text: whole numbers only.
        const QString hotels = TIntegerList::Parse(AHotelCSV).CSV();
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

TWareFX* TWareFX::SharedPayment()
{
    if (!GSharedPayment) {
        auto made = std::make_unique<TWareFX>();
        made->SelectPayment(-1, {}, true, QString());
        made->Client()->Open();
        GSharedPayment = std::move(made);
    }
    return GSharedPayment.get();
}

void TWareFX::SelectCancellationFee()
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectCancellationFee"),
                    QStringLiteral("SELECT Ware.WareNumber,WareName,Price,PriceInPercent FROM Ware ") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral(" INNER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber=WareGroups.WareGroupNumber "));
    SelectSQL().Add(QStringLiteral("AND Ware.SortNumber=1 AND WareGroups.Payment=%1").arg(int(TWareGroupType::wgtFee)));
    SelectSQL().Add(QStringLiteral(" AND (Ware.MarkAsDeleted=0 OR Ware.MarkAsDeleted IS NULL) AND (WareGroups.MarkAsDeleted='0' OR "
                                   "WareGroups.MarkAsDeleted IS NULL)"));
    SelectSQL().EndUpdate();
}

TWareFX* TWareFX::SharedCancellationFee()
{
    if (!GSharedCancellationFee) {
        auto made = std::make_unique<TWareFX>();
        made->SelectCancellationFee();
        made->Client()->Open();
        GSharedCancellationFee = std::move(made);
    }
    return GSharedCancellationFee.get();
}

TWareFX* TWareFX::SharedPaymentInclDeleted(TDbState* AState)
{
    TDbState* state = AState ? AState : TXState::GetDefaultState();
    TWareFX* fx = GLastPaymentInclDeleted && GLastPaymentInclDeleted->State() == state ? GLastPaymentInclDeleted : nullptr;
    if (!fx) {
        TComponentCollection& pool = GetComponentCollection();
        fx = TXE5Fix<TWareFX>::Get(pool, PaymentInclDeletedPoolName, true, state);
        if (!fx) {
            auto made = std::make_unique<TWareFX>(nullptr, state);
            made->SelectPayment(-1, {}, false, QString());
            fx = made.get();
            // The nexus owns the instance, so the remembered pointer stays valid until the
            // unit's finalization forgets it.
            Nexus().InsertComponent(PaymentInclDeletedPoolName + u'@' + QString::number(state->SPID()), std::move(made));
            TXE5Fix<TWareFX>::Put(pool, PaymentInclDeletedPoolName, fx, true, false);
        }
    }
    if (!fx->Client()->Active())
        fx->Client()->Open();
    GLastPaymentInclDeleted = fx;
    return fx;
}

TWareFX* TWareFX::SharedActive()
{
    if (!GSharedActive) {
        auto made = std::make_unique<TWareFX>();
        made->SelectSharedActive();
        made->Client()->Open();
        GSharedActive = std::move(made);
    }
    return GSharedActive.get();
}

namespace WareFX {

void TUnitController::Initialization()
{
    GSharedPayment.reset();
    GSharedCancellationFee.reset();
    GSharedActive.reset();
    GLastPaymentInclDeleted = nullptr;
}

void TUnitController::Finalization()
{
    GSharedPayment.reset();
    GSharedCancellationFee.reset();
    GSharedActive.reset();
    GLastPaymentInclDeleted = nullptr;
}

}   // namespace WareFX
