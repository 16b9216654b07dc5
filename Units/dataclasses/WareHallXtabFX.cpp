#include "Units/dataclasses/WareHallXtabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/SystemClassComponent.h"

bool TWareHallXtabFX::WareHasHalls(int AWareNumber)
{
    TWareHallXtabFX links(nullptr, TXState::GetDefaultState());
    links.Properties->SetFK_WareNumber(AWareNumber);
    links.Open();
    return !links.IsEmpty();
}

bool TWareHallXtabFX::Exists(int AHallNumber, int AWareNumber)
{
    if (!WareHasHalls(AWareNumber))
        return true;
    TWareHallXtabFX link(nullptr, TXState::GetDefaultState());
    link.Properties->SetFK_WareNumber(AWareNumber);
    link.Properties->SetFK_HallNumber(AHallNumber);
    link.Open();
    return !link.IsEmpty();
}

void TWareHallXtabFX::DeleteByHallId(TDbState* AXState, int AHallNumber)
{
    TWareHallXtabFX links(nullptr, AXState);
    links.Properties->SetFK_HallNumber(AHallNumber);
    links.Client()->Open();
    links.Client()->DeleteAll();
    if (!links.Client()->ExtApplyUpdates())
        throw EVelkadoException(QStringLiteral("TWareHallXtabFX"), QStringLiteral("DeleteByHallId"),
                                QStringLiteral("The ware links of hall %1 were not deleted").arg(AHallNumber));
}
