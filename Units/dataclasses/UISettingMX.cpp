#include "Units/dataclasses/UISettingMX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/UISettingFX.h"

namespace {

std::unique_ptr<TUISettingFX> SharedByType;

}   // namespace

TUISettingMX::TUISettingMX(TComponent* AOwner) : TBaseMX(AOwner) {}

TUISettingMX::~TUISettingMX() = default;

bool TUISettingMX::SaveSetting(TDbState* AState, const QString& AName, int AUserIdNumber, const QByteArray& ASetting,
                               TUISettingType AType)
{
    TUISettingFX fx(nullptr, AState);
    fx.Properties->SetName(AName);
    fx.Properties->SetUserIdNumber(AUserIdNumber);
    TBasicClient* client = fx.Client();
    client->Open();
    if (client->IsEmpty()) {
        client->Append();
        fx.Properties->SetName(AName);
        fx.Properties->SetUserIdNumber(AUserIdNumber);
    } else {
        client->First();
        client->Edit();
    }
    fx.SetSettingBytes(ASetting);
    fx.Properties->SetType_(int(AType));
    client->Post();
    client->ApplyUpdates();
    return true;
}

void TUISettingMX::SaveSettingInOwnState(const QString& AStateName, const QString& AName, int AUserIdNumber,
                                         const QByteArray& ASetting, TUISettingType AType)
{
    TDbState* state = TXState::GetIndependent(AStateName);
    try {
        SaveSetting(state, AName, AUserIdNumber, ASetting, AType);
    } catch (...) {
        TXState::Drop(state, true);
        throw;
    }
    TXState::Drop(state, true);
}

bool TUISettingMX::LoadIniFile(const QString& ASettingName, int AUserIdNumber, QByteArray& ASetting, TUISettingType AType)
{
    TUISettingFX fx;
    fx.Properties->SetUserIdNumber(AUserIdNumber);
    fx.Properties->SetName(ASettingName);
    fx.Properties->SetType_(int(AType));
    TBasicClient* client = fx.Client();
    client->Open();
    if (client->IsEmpty())
        return false;
    client->First();
    ASetting = fx.SettingBytes();
    return true;
}

TUISettingFX* TUISettingMX::LoadSettingByType(TUISettingType AType)
{
    if (!SharedByType)
        SharedByType = std::make_unique<TUISettingFX>();
    SharedByType->Close();
    SharedByType->Properties->SetType_(int(AType));
    SharedByType->Open();
    return SharedByType.get();
}

TUISettingFX& TUISettingMX::CreateSetting()
{
    if (!FSetting)
        FSetting = std::make_unique<TUISettingFX>(nullptr, State());
    return *FSetting;
}

bool TUISettingMX::CopySetting(TUISettingKindSet AUiSettingKindSet, int AUserIdSource, const QString& AUserIdCSVDest)
{
    if (AUserIdSource <= 0 || AUserIdCSVDest.trimmed().isEmpty())
        return false;
    if (AUiSettingKindSet.IsEmpty()) {
        if (!FSetting || FSetting->Client()->Active())
            FSetting = std::make_unique<TUISettingFX>(nullptr, State());
        FSetting->CopyDSLAll(AUserIdSource, AUserIdCSVDest);
        return false;
    }
    TUISettingFX& fx = CreateSetting();
    fx.Client()->Close();
    fx.SelectByUserCSV(AUserIdCSVDest);
    fx.Client()->Open();
    for (int i = 0; i < UISettingKindCount; ++i) {
        const auto kind = static_cast<TUISettingKind>(i);
        if (!AUiSettingKindSet.Contains(kind))
            continue;
        fx.SettingDelete(kind, AUserIdCSVDest);
        QByteArray source;
        LoadIniFile(UISettingName(kind), AUserIdSource, source, TUISettingType::uistRosiIniFile);
        fx.SettingInsert(kind, AUserIdCSVDest, &source);
    }
    return true;
}

bool TUISettingMX::DeleteSetting(TUISettingKindSet AUiSettingKindSet, int AUserIdSource)
{
    if (AUiSettingKindSet.IsEmpty() || AUserIdSource <= 0)
        return false;
    TUISettingFX& fx = CreateSetting();
    fx.Client()->Close();
    const QString user = QString::number(AUserIdSource);
    fx.SelectByUserCSV(user);
    fx.Client()->Open();
    for (int i = 0; i < UISettingKindCount; ++i) {
        const auto kind = static_cast<TUISettingKind>(i);
        if (AUiSettingKindSet.Contains(kind))
            fx.SettingDelete(kind, user);
    }
    return true;
}

bool TUISettingMX::ApplyData()
{
    return FSetting && FSetting->Client()->ApplyUpdates();
}

bool TUISettingMX::RefreshData()
{
    TUISettingFX& fx = CreateSetting();
    fx.Close();
    fx.Client()->Close();
    fx.Client()->Open();
    if (!fx.Client()->Filtered()) {
        // The table has no MarkAsDeleted column: the system's own row is all that is left out.
        fx.Client()->SetFilter(QStringLiteral("Name <> 'System'"));
        fx.Client()->SetFiltered(true);
    }
    return true;
}

TBasicClient* TUISettingMX::GetMasterDataset()
{
    return FSetting ? FSetting->Client() : nullptr;
}

namespace UISettingMX {

void TUnitController::Initialization()
{
    SharedByType.reset();
}

void TUnitController::Finalization()
{
    SharedByType.reset();
}

}   // namespace UISettingMX
