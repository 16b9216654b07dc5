#include "Units/dataclasses/GuestTypeFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

namespace {

std::unique_ptr<TGuestTypeFX> GShared;

}   // namespace

TGuestTypeFX::TGuestTypeFX(TObject* AOwner, TDbState* AState)
    : TProductBaseFX(AOwner, AState), FProperties(std::make_unique<TGuestTypesAccess>(this)), Properties(FProperties.get())
{
    SetTableDef(VelkadoDef->GuestTypes());
    TableDef()->GetItem(VelkadoDef->GuestTypes()->SortNumber())->SortNumber = 1;
}

TGuestTypeFX::~TGuestTypeFX() = default;

void TGuestTypeFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
}

void TGuestTypeFX::SelectAll()
{
    SelectSQL().Add(this, QStringLiteral("SelectAll"), QString());
    SelectSQL().Add(QStringLiteral("SELECT * FROM GuestTypes") + GetTableHintSQL());
    WhereSQL().Clear();
}

TGuestTypeFX* TGuestTypeFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TGuestTypeFX>(nullptr, TXState::GetDefaultState());
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

bool TGuestTypeFX::IsGuestType(int aGuestType)
{
    TGuestTypeFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetTypeNumber(aGuestType);
    // Active types have no deletion time; the zero date-time would match none of them.
    fx.WhereSQL().Add(QStringLiteral("AND MarkAsDeleted IS NULL"));
    fx.Open();
    return !fx.IsEmpty();
}

QString TGuestTypeFX::GuestTypeText(int aGuestTypeNumber)
{
    TGuestTypeFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetTypeNumber(aGuestTypeNumber);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->Text();
}

int TGuestTypeFX::GetNextTypeNumber()
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TGuestTypeFX.GetNextTypeNumber*/"));
    query.SQL().Add(QStringLiteral("SELECT Max(TypeNumber) FROM GuestTypes WITH (NOLOCK)"));
    query.Open();
    return (query.IsEmpty() ? 0 : query.Fields(0)->AsInteger()) + 1;
}

namespace GuestTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace GuestTypeFX
