#include "Units/automation/ReportAutomationMX.h"

#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportAutomationLogFX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ControlsDisabled.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/settings/LogVelkadoFX.h"

#include <QStringList>

namespace {

// A flag set to a value for a scope and given its old value back however the scope ends.
class TFlagScope {
public:
    TFlagScope(bool& AFlag, bool AValue) : FFlag(AFlag), FOld(AFlag) { FFlag = AValue; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

}   // namespace

bool TReportAutomationMX::RefreshData(TDbState* AState, const TReportAutomationReportTypeSet& RepAutSet, int AHotelCustomerNumber,
                                      bool AOnlyWorkList)
{
    TFlagScope scrolling(FDoRunAfterScroll, false);
    if (FReportAutomationFX)
        FReportAutomationFX->Client()->Close();
    else
        FReportAutomationFX = new TReportAutomationFX(this, AState);
    FReportAutomationFX->ClearSQL(false);
    FReportAutomationFX->SelectForReportAutomationView(RepAutSet, AHotelCustomerNumber, AOnlyWorkList);
    TBasicClient* jobs = FReportAutomationFX->Client();
    jobs->Open();
    const QString basedOn = VelkadoDef->ReportAutomation()->BasedOnReport();
    for (jobs->First(); !jobs->Eof(); jobs->Next()) {
        TField* field = jobs->FieldByName(basedOn);
        bool isNumber = false;
        const int ordinal = field->AsString().toInt(&isNumber);
        // Only ordinals of a kind are stored; anything else is shown as it stands.
        if (!isNumber || ordinal < 0 || ordinal >= int(ReportAutomationReportTypeCount))
            continue;
        jobs->Edit();
        field->SetAsString(ReportAutomationReportTypeNames[std::size_t(ordinal)]);
        jobs->Post();
    }
    // The names are for the eye only: no apply may write them back over the ordinals.
    jobs->MergeChangeLog();
    jobs->First();
    jobs->AfterScroll = [this](TDataSet& ADataSet) { JobScrolled(ADataSet); };
    if (FReportAutomationLogFX)
        FReportAutomationLogFX->Client()->Close();
    else
        FReportAutomationLogFX = new TReportAutomationLogFX(this, AState);
    FReportAutomationLogFX->SelectForReportAutomation();
    FReportAutomationLogFX->Client()->Open();
    return true;
}

void TReportAutomationMX::JobScrolled(TDataSet& AJobs)
{
    if (!FDoRunAfterScroll || !FReportAutomationLogFX || !FReportAutomationLogFX->HasClient())
        return;
    TBasicClient* log = FReportAutomationLogFX->Client();
    TControlsDisabled controls(*log);
    if (!log->Active())
        return;
    log->SetFiltered(false);
    if (!AJobs.Active())
        return;
    const QString job = AJobs.FieldByName(VelkadoDef->ReportAutomation()->PK_ReportAutomationId())->AsString();
    log->SetFilter(VelkadoDef->ReportAutomationLog()->FK_ReportAutomationId() + QLatin1Char('=') + job);
    log->SetFiltered(true);
}

bool TReportAutomationMX::ApplyData()
{
    return FReportAutomationFX && FReportAutomationFX->Client()->ExtApplyUpdates();
}

TBasicClient* TReportAutomationMX::GetMasterDataset()
{
    return FReportAutomationFX ? FReportAutomationFX->Client() : nullptr;
}

TBasicClient* TReportAutomationMX::GetDetailDataset()
{
    return FReportAutomationLogFX ? FReportAutomationLogFX->Client() : nullptr;
}

bool TReportAutomationMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    return ValidateDataSet().IsEmpty();
}

bool TReportAutomationMX::DeleteReportAutomation(TDbState* AState, int AReportAutomationId)
{
    if (AReportAutomationId < 1)
        return true;
    const QString number = QString::number(AReportAutomationId);
    TExtSQLQuery q(nullptr, AState);
    q.SQL().SetText(
        QStringList{QStringLiteral("/*TReportAutomationMX.DeleteReportAutomation*/"),
                    QStringLiteral("DELETE LogVelkado WHERE LogNumber IN (SELECT FK_LogVelkadoId FROM ReportAutomationLog WHERE "
                                   "FK_ReportAutomationId = ")
                        + number + QLatin1Char(')'),
                    QStringLiteral("DELETE ReportAutomationLog WHERE FK_ReportAutomationId = ") + number,
                    QStringLiteral("DELETE ReportAutomationCustomerXTab WHERE FK_ReportAutomationId = ") + number,
                    QStringLiteral("DELETE ReportAutomation WHERE PK_ReportAutomationId = ") + number}
            .join(QLatin1Char('\n')));
    q.ExecSQL(false);
    return true;
}

bool TReportAutomationMX::CreateReportAutomationLog(TDbState* AState, int AReportAutomationId, int AUserIdNumber, const QString& ALogText,
                                                    TDateTime ADateTime, int ARPSId)
{
    const int logNumber = TLogVelkadoFX::Log(AState, ADateTime, AUserIdNumber, ALogText);
    TReportAutomationLogFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_ReportAutomationId(AReportAutomationId);
    fx.Properties->SetFK_LogVelkadoId(logNumber);
    if (ARPSId > 0)
        fx.Properties->SetFK_RecurringPatternSpecifiedId(ARPSId);
    fx.ExecSQL(false, true);
    return true;
}
