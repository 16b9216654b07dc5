#include "Units/login/GDPRApproveFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/GDPRTL.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"

namespace {

// The consent in force of the answer row GAX: approved after any rejection, an empty date
// counting as the earliest.
const QString ConsentInForceSQL =
    QStringLiteral("CAST(CASE WHEN GAX.FK_CustomerNumber IS NOT NULL AND ISNULL(GAX.DateApprove, 0) > "
                   "ISNULL(GAX.DateReject, 0) THEN 1 ELSE 0 END AS BIT)");

// The consent types that each kind of customer is asked about, beyond the guests' all.
const QString ContactPersonTypesSQL = QStringLiteral("AND GA.Id IN (1, 2)");
const QString OtherCustomerTypesSQL = QStringLiteral("AND GA.Id = 1");

}   // namespace

bool TGDPRApproveFX::DbUserExists(const QString& AUserIdCode)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TGDPRApproveFX.DbUserExists*/SELECT COUNT(*) AS UserCount"));
    query.SQL().Add(QStringLiteral("FROM sys.database_principals WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE dbo.GetHotelSetupKeyValue('GDPRPerUserEnabled', -1) = '1'"));
    query.SQL().Add(QStringLiteral("  AND type = 'S' AND name = :UserIdCode"));
    query.ParamByName(QStringLiteral("UserIdCode")).SetAsString(AUserIdCode);
    query.Open();
    return query.FieldByName(QStringLiteral("UserCount"))->AsInteger() > 0;
}

void TGDPRApproveFX::AddAnswersOf(int ACustomerNumber)
{
    SelectSQL().Add(QStringLiteral("FROM dbo.GDPRApprove GA WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.GDPRApproveCustomerXTab GAX WITH (NOLOCK) ON GAX.FK_GDPRApproveId = GA.Id "
                                   "AND GAX.FK_CustomerNumber = %1")
                        .arg(ACustomerNumber));
}

void TGDPRApproveFX::SelectForSetup()
{
    SelectSQL().Clear();
    WhereSQL().Clear();
}

void TGDPRApproveFX::SelectEnabled()
{
    SelectForSetup();
    WhereSQL().Add(QStringLiteral("AND dbo.GDPRApprove.Enable = 1"));
}

void TGDPRApproveFX::SelectForCustomer(int aCustomerNumber, TChosenType aCustomerType)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForCustomer"), QStringLiteral("SELECT GA.*,"));
    SelectSQL().Add(QStringLiteral("  ") + ConsentInForceSQL + QStringLiteral(" AS CONSENT,"));
    SelectSQL().Add(QStringLiteral("  PA.UserIDCode AS ConsentedBy, PR.UserIDCode AS RejectedBy, GAX.*"));
    AddAnswersOf(aCustomerNumber);
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.Personel PA WITH (NOLOCK) ON PA.UserIDNumber = GAX.FK_UserIdNumberApprove"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.Personel PR WITH (NOLOCK) ON PR.UserIDNumber = GAX.FK_UserIdNumberReject"));
    SelectSQL().Add(QStringLiteral("WHERE GA.Enable = 1 AND ISNULL(GA.IncludedInCommonTerms, 0) = 0"));
    if (aCustomerType == TChosenType::ctContactPerson)
        SelectSQL().Add(ContactPersonTypesSQL);
    else if (aCustomerType != TChosenType::ctGuest)
        SelectSQL().Add(OtherCustomerTypesSQL);
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

void TGDPRApproveFX::SelectForCustomerNewsLetter(int ACustomerNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForCustomerNewsLetter"), QStringLiteral("SELECT GA.Id,"));
    SelectSQL().Add(QStringLiteral("  ") + ConsentInForceSQL + QStringLiteral(" AS NewsLetterConsent,"));
    SelectSQL().Add(QStringLiteral("  GA.IncludedInCommonTerms, N.Name, N.Id AS NewsletterId"));
    AddAnswersOf(ACustomerNumber);
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.Newsletter N WITH (NOLOCK) ON N.Id = GA.FK_NewsletterId"));
    SelectSQL().Add(QStringLiteral("WHERE GA.GDPRApprovalType = %1").arg(int(TGDPRApproveType::TGDPRatNewsLetter)));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

void TGDPRApproveFX::GDPRAddMissingDbUser(TDbState* AState)
{
    TExtStoredProc proc(nullptr, QStringLiteral("GDPRAddMissingDbUser"), AState);
    proc.ExecProc();
}

void TGDPRApproveFX::GDPRSetAuditEnable(TDbState* AState, bool AEnable)
{
    try {
        TExtStoredProc proc(nullptr, QStringLiteral("GDPRAuditEnableDisable"),
                            AState ? AState : TXState::GetDefaultState());
        proc.ParamByName(QStringLiteral("AEnable")).SetAsBoolean(AEnable);
        proc.ExecProc();
    } catch (const std::exception& E) {
        const QString message = ExceptionMessage(E);
        ProcessLogError(QStringLiteral("TGDPRApproveFX.GDPRSetAuditEnable Exception"), QStringLiteral("Msg"),
                        {TLogValue(message)}, TParamPrintStyle::ppsBasic);
        TMadExceptDebugHandler::InvokeSilently(EVelkadoException(QStringLiteral("TGDPRApproveFX"),
                                                                 QStringLiteral("GDPRSetAuditEnable"),
                                                                 QStringLiteral("Exception: %1").arg(message)));
    }
}
