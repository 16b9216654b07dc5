#include "Units/login/CardTypeFX.h"

#include "Units/data/SharedFX.h"

// ---------------------------------------------------------------------------------------
// TCardTypeFX

const QString TCardTypeFX::SharedName = QStringLiteral("TCardTypeFX_Shared");

TCardTypeFX* TCardTypeFX::Shared()
{
    return SharedFX<TCardTypeFX>(SharedName, [](TCardTypeFX& AFX) {
        AFX.SetOrderBySQL(QStringLiteral("ORDER BY SortNumber, Name"));
    });
}

bool TCardTypeFX::AddMissingTypes(TDbState* AState)
{
    TCardTypeFX fx(nullptr, AState);
    TBasicClient* client = fx.Client();
    client->Open();
    bool added = false;
    for (std::size_t kind = std::size_t(TCardType::ctVing); kind < CardTypeCount; ++kind) {
        if (client->Locate(VelkadoDef->CardType()->Type_(), Variant(int(kind))))
            continue;
        client->Append();
        fx.Properties->SetType_(int(kind));
        fx.Properties->SetName(CardTypeNames[kind]);
        fx.Properties->SetEnabled(false);
        client->Post();
        added = true;
    }
    if (added) {
        client->ApplyUpdates();
        ReloadSharedFX<TCardTypeFX>(SharedName);
    }
    return added;
}

bool TCardTypeFX::Enabled(TCardType ACardType)
{
    TCardTypeFX* shared = Shared();
    return shared->Client()->Locate(VelkadoDef->CardType()->Type_(), Variant(int(ACardType))) &&
           shared->Properties->Enabled();
}

void TCardTypeFX::OpenType(TCardTypeFX& AFX, TCardType ACardType)
{
    AFX.Properties->SetType_(int(ACardType));
    AFX.Open();
}

QString TCardTypeFX::GetCardName(TCardType ACardType)
{
    TCardTypeFX fx(nullptr, TXState::GetDefaultState());
    OpenType(fx, ACardType);
    return fx.IsEmpty() ? QString() : fx.Properties->Name();
}

bool TCardTypeFX::GetPK_CardType(TCardType ACardType, int& PK_CardType)
{
    TCardTypeFX fx(nullptr, TXState::GetDefaultState());
    OpenType(fx, ACardType);
    if (fx.IsEmpty())
        return false;
    PK_CardType = fx.Properties->PK_CardType();
    return true;
}

// ---------------------------------------------------------------------------------------
// TCardTypeXTabFX

const QString TCardTypeXTabFX::SharedName = QStringLiteral("TCardTypeXTabFX_Shared");

TCardTypeXTabFX* TCardTypeXTabFX::Shared()
{
    return SharedFX<TCardTypeXTabFX>(SharedName);
}

void TCardTypeXTabFX::CardTypeAdd(TDbState* AState, int FK_CardType, int FK_Card)
{
    TCardTypeXTabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_CardType(FK_CardType);
    fx.Properties->SetFK_Card(FK_Card);
    fx.ExecSQL(false, true);
    ReloadSharedFX<TCardTypeXTabFX>(SharedName);
}

bool TCardTypeXTabFX::CardTypeExist(int FK_CardType, int FK_Card)
{
    return Shared()->Client()->Locate(QStringLiteral("FK_Card;FK_CardType"), QList<Variant>{Variant(FK_Card), Variant(FK_CardType)});
}
