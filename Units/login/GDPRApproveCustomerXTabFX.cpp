#include "Units/login/GDPRApproveCustomerXTabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/login/GDPRApproveFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/UniversalLogMX.h"

#include <QStringList>

namespace {

// The key of the first consent type of the kind; 0 when there is none.
int FirstConsentTypeId(TGDPRApproveType AGDPRApproveType)
{
    TGDPRApproveFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetGDPRApprovalType(int(AGDPRApproveType));
    fx.SetOrderBySQL(QStringLiteral("ORDER BY Id"));
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->Id();
}

}   // namespace

bool TGDPRApproveCustomerXTabFX::IsConsented(TDbState* aState, int aCustomerNumber, TGDPRApproveType aGDPRApproveType)
{
    const int id = FirstConsentTypeId(aGDPRApproveType);
    if (id < 1)
        return false;
    TGDPRApproveCustomerXTabFX fx(nullptr, aState ? aState : TXState::GetDefaultState());
    fx.Properties->SetFK_GDPRApproveId(id);
    fx.Properties->SetFK_CustomerNumber(aCustomerNumber);
    fx.Open();
    // A closed or empty date reads as 0.
    return !fx.IsEmpty() && fx.Properties->DateApprove() > fx.Properties->DateReject();
}

bool TGDPRApproveCustomerXTabFX::NewsLetterConsented(TDbState* aState, int aCustomerNumber)
{
    return IsConsented(aState, aCustomerNumber, TGDPRApproveType::TGDPRatNewsLetter);
}

void TGDPRApproveCustomerXTabFX::SelectActiveConsent(int aCustomerNumber, TGDPRApproveTypeSet AGDPRApproveTypes)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectActiveConsent"),
                    QStringLiteral("SELECT COUNT(*) AS ConsentCount FROM dbo.GDPRApproveCustomerXTab GAX WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN dbo.GDPRApprove GA WITH (NOLOCK) ON GA.Id = GAX.FK_GDPRApproveId AND GA.Enable = 1"));
    SelectSQL().Add(QStringLiteral("WHERE GAX.FK_CustomerNumber = %1").arg(aCustomerNumber));
    if (!AGDPRApproveTypes.IsEmpty())
        SelectSQL().Add(QStringLiteral("  AND GA.GDPRApprovalType IN (") + WordSetToCSV(AGDPRApproveTypes) + QLatin1Char(')'));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(GAX.DateApprove, 0) > ISNULL(GAX.DateReject, 0)"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

bool TGDPRApproveCustomerXTabFX::ActiveConsentExists(int aCustomerNumber, TGDPRApproveTypeSet AGDPRApproveTypes)
{
    TGDPRApproveCustomerXTabFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectActiveConsent(aCustomerNumber, AGDPRApproveTypes);
    fx.Open();
    return fx.FieldByName(QStringLiteral("ConsentCount"))->AsInteger() > 0;
}

void TGDPRApproveCustomerXTabFX::Save(int AGDPRApproveID, int ACustomerNumber, bool AValue, const QString& AGDPRText)
{
    const TDateTime now = Now();
    TLoginSMX& login = GetLoginSMX();
    const int user = login.UserIDNumber();
    TGDPRApproveCustomerXTabFX fx(nullptr, State());
    fx.Properties->SetFK_GDPRApproveId(AGDPRApproveID);
    fx.Properties->SetFK_CustomerNumber(ACustomerNumber);
    TBasicClient* row = fx.Client();
    row->Open();
    if (row->IsEmpty()) {
        row->Append();
        fx.Properties->SetFK_GDPRApproveId(AGDPRApproveID);
        fx.Properties->SetFK_CustomerNumber(ACustomerNumber);
        fx.Properties->SetFK_UserIdNumberApprove(user);
        fx.Properties->SetDateApprove(now);
    } else {
        row->Edit();
    }
    if (AValue) {
        fx.Properties->SetFK_UserIdNumberApprove(user);
        fx.Properties->SetDateApprove(now);
    } else {
        // A first answer that rejects carries the same instant twice: the rejection wins.
        fx.Properties->SetFK_UserIdNumberReject(user);
        fx.Properties->SetDateReject(now);
    }
    row->Post();
    row->ApplyUpdates();
    if (AValue) {
        ClearRejection(State(), AGDPRApproveID, ACustomerNumber);
        TUniversalLogMX::GDPRConsent(State(), login.UserName(), ACustomerNumber,
                                     QStringLiteral("GDPR Consent (") + AGDPRText + QLatin1Char(')'));
    } else {
        TUniversalLogMX::GDPRRejection(State(), login.UserName(), ACustomerNumber,
                                       QStringLiteral("GDPR Rejection (") + AGDPRText + QLatin1Char(')'));
    }
}

void TGDPRApproveCustomerXTabFX::ClearRejection(TDbState* aState, int aGDPRApproveID, int aCustomerNumber)
{
    TBaseQuery query(nullptr, aState);
    query.SQL().Add(QStringLiteral("/*TGDPRApproveCustomerXTabFX.ClearRejection*/UPDATE dbo.GDPRApproveCustomerXTab "
                                   "SET FK_UserIdNumberReject = NULL, DateReject = NULL"));
    query.SQL().Add(QStringLiteral("WHERE FK_GDPRApproveId = :Id AND FK_CustomerNumber = :CustomerNumber"));
    query.ParamByName(QStringLiteral("Id")).SetAsInteger(aGDPRApproveID);
    query.ParamByName(QStringLiteral("CustomerNumber")).SetAsInteger(aCustomerNumber);
    query.ExecSQL();
}
