#include "Units/statistics/PurposeCodeFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

namespace {

std::unique_ptr<TPurposeCodeFX> GShared;

// The condition that keeps the codes of one customer and those of none, not marked deleted.
QString CustomerLine(int ACustomerNumber)
{
    return QStringLiteral("AND ((RCX.CustomerNumber = %1 OR RCX.CustomerNumber IS NULL /*OR RCX.CodeNumber IS NULL*/) AND "
                          "ISNULL(MarkAsDeleted, 0) = 0)")
        .arg(ACustomerNumber);
}

}   // namespace

TPurposeCodeFX::TPurposeCodeFX(TObject* AOwner, TDbState* AState)
    : TProductBaseFX(AOwner, AState), FProperties(std::make_unique<TPurposeCodesAccess>(this)), Properties(FProperties.get())
{
    SetTableDef(VelkadoDef->PurposeCodes());
    TableDef()->GetItem(VelkadoDef->PurposeCodes()->SortNumber())->SortNumber = 1;
}

TPurposeCodeFX::~TPurposeCodeFX() = default;

void TPurposeCodeFX::SelectAll()
{
    SelectSQL().Add(this, QStringLiteral("SelectAll"), QString());
    SelectSQL().Add(QStringLiteral("SELECT * FROM PurposeCodes") + GetTableHintSQL());
    IncludeMarkAsDeleted(true);
}

void TPurposeCodeFX::SelectOnlyActive(int ACustomerNumber, int AEnsurePurposeCodeNumber)
{
    ClearSQL(false);
    if (ACustomerNumber < 0) {
        WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
        return;
    }
    SelectSQL().Add(QStringLiteral("/* TPurposeCodeFX.SelectOnlyActive */ SELECT PurposeCodes.*, RCX.CodeNumber as CodeNumber, "
                                   "RCX.Linked as Linked FROM PurposeCodes") +
                    GetTableHintSQL() +
                    QStringLiteral("LEFT OUTER JOIN ReservationCustomerCodeXTAB RCX WITH (NOLOCK) ON PurposeCodes.PurposeCodeNumber = "
                                   "RCX.CodeNumber"));
    WhereSQL().Add(CustomerLine(ACustomerNumber));
    if (AEnsurePurposeCodeNumber >= 0)
        WhereSQL().Add(CustomerLine(AEnsurePurposeCodeNumber));
}

void TPurposeCodeFX::SelectOnlyParent()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(ParentPurposeCodeNumber, PurposeCodeNumber) = PurposeCodeNumber"));
}

bool TPurposeCodeFX::IsPurposeCode(int aPurposeCode)
{
    TPurposeCodeFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetPurposeCodeNumber(aPurposeCode);
    // The base's filter line leaves deleted codes out and keeps those whose flag is missing,
    // which a filter value of false would not.
    TDataSet& rows = *fx.Client();
    rows.Open();
    return !rows.Eof();
}

TPurposeCodeFX* TPurposeCodeFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TPurposeCodeFX>(nullptr, TXState::GetDefaultState());
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

namespace PurposeCodeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace PurposeCodeFX
