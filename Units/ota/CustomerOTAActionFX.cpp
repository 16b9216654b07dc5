#include "Units/ota/CustomerOTAActionFX.h"

#include "Units/data/ExtSQLQuery.h"

void TCustomerOTAActionFX::SetKey(int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId, TOtaActionType AActionGroup,
                                  int AActionType)
{
    Properties->SetFKCustomerNumber(AFKCustomerNumber);
    Properties->SetFKRequestorId(AFKRequestorId);
    Properties->SetFKCustomerId(AFKCustomerId);
    Properties->SetActionGroup(int(AActionGroup));
    Properties->SetActionType(AActionType);
}

bool TCustomerOTAActionFX::Exists(int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId, TOtaActionType AActionGroup,
                                  int AActionType)
{
    TCustomerOTAActionFX fx;
    fx.SetKey(AFKCustomerNumber, AFKRequestorId, AFKCustomerId, AActionGroup, AActionType);
    fx.Open();
    return !fx.ActiveDataset()->IsEmpty();
}

void TCustomerOTAActionFX::Add(TDbState* AState, int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId,
                               TOtaActionType AActionGroup, int AActionType)
{
    if (Exists(AFKCustomerNumber, AFKRequestorId, AFKCustomerId, AActionGroup, AActionType))
        return;
    TCustomerOTAActionFX fx(nullptr, AState);
    fx.Insert();
    fx.SetKey(AFKCustomerNumber, AFKRequestorId, AFKCustomerId, AActionGroup, AActionType);
    fx.ExecSQL();
}

void TCustomerOTAActionFX::Remove(TDbState* AState, int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId,
                                  TOtaActionType AActionGroup, int AActionType)
{
    TCustomerOTAActionFX fx(nullptr, AState);
    fx.SetKey(AFKCustomerNumber, AFKRequestorId, AFKCustomerId, AActionGroup, AActionType);
    fx.Delete();
    fx.ExecSQL();
}

void TCustomerOTAActionFX::RemoveAll(TDbState* AState, int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("/*TCustomerOTAActionFX.RemoveAll*/"));
    query.SQL().Add(QStringLiteral("DELETE CustomerOTAAction"));
    query.SQL().Add(QStringLiteral("WHERE FKCustomerNumber = :FKCustomerNumber"));
    query.SQL().Add(QStringLiteral("AND FKRequestorId = :FKRequestorId"));
    query.SQL().Add(QStringLiteral("AND FKCustomerId = :FKCustomerId"));
    query.ParamByName(QStringLiteral("FKCustomerNumber")).SetAsInteger(AFKCustomerNumber);
    query.ParamByName(QStringLiteral("FKRequestorId")).SetAsInteger(AFKRequestorId);
    query.ParamByName(QStringLiteral("FKCustomerId")).SetAsInteger(AFKCustomerId);
    query.ExecSQL();
}
