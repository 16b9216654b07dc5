#include "Units/login/GDPRMX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/login/GDPRApproveCustomerXTabFX.h"
#include "Units/login/GDPRApproveFX.h"

bool TGDPRMX::IsGeneralApprovementSet(TGDPRApproveType AGDPRApproveType, bool AEmptyAsError)
{
    TGDPRApproveFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetGDPRApprovalType(int(AGDPRApproveType));
    fx.SetOrderBySQL(QStringLiteral("ORDER BY Id"));
    fx.Open();
    if (fx.IsEmpty())
        return !AEmptyAsError;
    return fx.Properties->IncludedInCommonTerms() || !fx.Properties->EnableForSendDataCheck();
}

bool TGDPRMX::AllowedToSendData(TGDPRApproveType AGDPRApproveType, int ACustomerNumber, bool AEmptyAsError)
{
    if (IsGeneralApprovementSet(AGDPRApproveType, AEmptyAsError))
        return true;
    return ACustomerNumber >= 1 &&
           TGDPRApproveCustomerXTabFX::IsConsented(TXState::GetDefaultState(), ACustomerNumber, AGDPRApproveType);
}

bool TGDPRMX::RefreshData(TDbState* AState)
{
    if (FGDPRApproveFX) {
        FGDPRApproveFX->Client()->Close();
        FGDPRApproveFX->Reset();
    } else {
        FGDPRApproveFX = new TGDPRApproveFX(this, AState);
        FGDPRApproveFX->Client()->OnNewRecord = [this](TDataSet&) {
            FGDPRApproveFX->Properties->SetEnableForSendDataCheck(true);
        };
    }
    FGDPRApproveFX->SelectForSetup();
    FGDPRApproveFX->Client()->Open();
    return true;
}

bool TGDPRMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    if (FGDPRApproveFX && FGDPRApproveFX->Modified())
        ValidateRows(*FGDPRApproveFX->Client());
    return ValidateDataSet().IsEmpty();
}

void TGDPRMX::ValidateRowData(TDataSet& DataSet)
{
    const QString table = VelkadoDef->GDPRApprove()->TableName();
    const int row = DataSet.RecNo();
    ValidateDataSet().ErrorDeleteAll(table, row);
    if (!FGDPRApproveFX || &DataSet != FGDPRApproveFX->Client())
        return;
    const auto* names = VelkadoDef->GDPRApprove();
    const auto error = [&](const QString& AField, int ACode) { ValidateDataSet().ErrorAdd(table, row, ACode, AField); };
    const auto text = [&](const QString& AField) { return DataSet.FieldByName(AField)->AsString(); };
    const int approvalType = DataSet.FieldByName(names->GDPRApprovalType())->AsInteger();
    if (text(names->Name()).isEmpty())
        error(names->Name(), gdprErrNameEmpty);
    if (text(names->DescriptionShort()).isEmpty())
        error(names->DescriptionShort(), gdprErrDescriptionShortEmpty);
    if (approvalType < 1)
        error(names->GDPRApprovalType(), gdprErrApprovalTypeMissing);
    if (DataSet.FieldByName(names->FK_NewsletterId())->AsInteger() > 0 &&
        approvalType != int(TGDPRApproveType::TGDPRatNewsLetter))
        error(names->FK_NewsletterId(), gdprErrNewsletterNotNewsLetterType);
}

bool TGDPRMX::ApplyData()
{
    return FGDPRApproveFX && FGDPRApproveFX->Client()->ExtApplyUpdates();
}

TBasicClient* TGDPRMX::GetDetailDataset()
{
    return FGDPRApproveFX ? FGDPRApproveFX->Client() : nullptr;
}
