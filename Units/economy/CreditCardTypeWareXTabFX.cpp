#include "Units/economy/CreditCardTypeWareXTabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

#include <memory>

namespace {

std::unique_ptr<TCreditCardTypeWareXTabFX> GShared;

QString PairFields()
{
    return VelkadoDef->CreditCardTypeWareXTab()->WareNumber() + u';' + VelkadoDef->CreditCardTypeWareXTab()->CreditCardTypeID();
}

}   // namespace

TCreditCardTypeWareXTabFX* TCreditCardTypeWareXTabFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TCreditCardTypeWareXTabFX>(nullptr, TXState::GetDefaultState());
        fx->SelectSQL().BeginUpdate();
        fx->SelectSQL().Clear();
        fx->SelectSQL().Add(QStringLiteral("SELECT CreditCardTypeWareXTab.* FROM CreditCardTypeWareXTab WITH (NOLOCK)"));
        fx->SelectSQL().Add(QStringLiteral("  INNER JOIN Ware WITH (NOLOCK) ON CreditCardTypeWareXTab.WareNumber = Ware.WareNumber "
                                           "AND MarkAsDeleted IS NULL"));
        fx->SelectSQL().EndUpdate();
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

int TCreditCardTypeWareXTabFX::LookupIdByWareNumber(int AWareNumber)
{
    const Variant id = Shared()->Client()->Lookup(VelkadoDef->CreditCardTypeWareXTab()->WareNumber(), Variant(AWareNumber),
                                                  VelkadoDef->CreditCardTypeWareXTab()->CreditCardTypeID());
    return id.IsNull() ? 0 : id.AsInteger();
}

void TCreditCardTypeWareXTabFX::UpdateCardType(int AWareNumber, int ACardTypeId, bool AValue)
{
    TBasicClient* client = Client();
    const bool exists = client->Locate(PairFields(), QList<Variant>{Variant(AWareNumber), Variant(ACardTypeId)});
    if (AValue && !exists) {
        client->Append();
        Properties->SetWareNumber(AWareNumber);
        Properties->SetCreditCardTypeID(ACardTypeId);
        client->Post();
    } else if (!AValue && exists) {
        client->Delete();
    }
}

namespace CreditCardTypeWareXTabFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace CreditCardTypeWareXTabFX
