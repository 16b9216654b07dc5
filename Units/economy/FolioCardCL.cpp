#include "Units/economy/FolioCardCL.h"

#include "Units/data/BasicClient.h"
#include "Units/tables/BaseFolioCardXTabFX.h"

bool TFolioCardCL::FolioCard(int AFolioNumber, bool AIncludeDeleted, int& FK_Card, TDbState* AState)
{
    TBaseFolioCardXTabFX links(nullptr, AState);
    links.Properties->SetFolioNumber(AFolioNumber);
    TBasicClient* rows = links.Client();
    rows->Open();
    for (rows->First(); !rows->Eof(); rows->Next())
        if (AIncludeDeleted || links.IsNull(VelkadoDef->FolioCardXTab()->LogNumberDelete())) {
            FK_Card = links.Properties->FK_Card();
            return true;
        }
    return false;
}
