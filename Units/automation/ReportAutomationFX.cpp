#include "Units/automation/ReportAutomationFX.h"

#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

namespace {

const QString HotelJoin = QStringLiteral(
    "INNER JOIN ReportAutomationCustomerXTab WITH (NOLOCK) ON ReportAutomationCustomerXTab.FK_ReportAutomationId = "
    "ReportAutomation.PK_ReportAutomationId");
const QString HotelCondition = QStringLiteral("  AND ReportAutomationCustomerXTab.FK_CustomerNumber = ");

// The hotel's join and condition for a hotel customer number above 0.
QStringList HotelLines(int AHotelCustomerNumber)
{
    if (AHotelCustomerNumber <= 0)
        return {};
    return {HotelJoin, HotelCondition + QString::number(AHotelCustomerNumber)};
}

void SetLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.BeginUpdate();
    AList.Clear();
    for (const QString& line : ALines)
        AList.Add(line);
    AList.EndUpdate();
}

// Runs a statement of the caller's on AState with integer parameters.
void ExecuteWithIntegers(TDbState* AState, const QStringList& ALines, const QList<std::pair<QString, int>>& AParams)
{
    TExtSQLQuery q(nullptr, AState);
    q.SQL().SetText(ALines.join(QLatin1Char('\n')));
    for (const auto& [name, value] : AParams)
        q.ParamByName(name).SetAsInteger(value);
    q.ExecSQL(false);
}

// The name of the first job (by number) whose column AColumn holds AValue.
bool FirstJobWith(const QString& AColumn, int AValue, QString& AJobName)
{
    TExtSQLQuery q(nullptr, nullptr);
    q.SQL().SetText(QStringList{QStringLiteral("/*TReportAutomationFX.FirstJobWith*/SELECT TOP 1 Name"),
                                QStringLiteral("FROM ReportAutomation WITH (NOLOCK)"),
                                QStringLiteral("WHERE ") + AColumn + QStringLiteral(" = :Value"),
                                QStringLiteral("ORDER BY PK_ReportAutomationId")}
                        .join(QLatin1Char('\n')));
    q.ParamByName(QStringLiteral("Value")).SetAsInteger(AValue);
    q.Open();
    const bool found = !q.IsEmpty();
    if (found)
        AJobName = q.Fields(0)->AsString();
    q.Close();
    return found;
}

}   // namespace

void TReportAutomationFX::SelectForHotel(int AHotelCustomerNumber)
{
    SetLines(SelectSQL(), QStringList{QStringLiteral("/*TReportAutomationFX.SelectForHotel*/SELECT ReportAutomation.*"),
                                      QStringLiteral("FROM ReportAutomation WITH (NOLOCK)")}
                              + HotelLines(AHotelCustomerNumber));
}

void TReportAutomationFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND Active = 1"));
}

void TReportAutomationFX::SelectOnlyScheduleType(TReportAutomationRecurringType AScheduleType)
{
    WhereSQL().Add(QStringLiteral("AND ScheduleType = ") + QString::number(int(AScheduleType)));
}

void TReportAutomationFX::SelectForReportAutomationView(const TReportAutomationReportTypeSet& ARepAutSet, int AHotelCustomerNumber,
                                                        bool AOnlyWorkList)
{
    SetLines(SelectSQL(),
             QStringList{
                 QStringLiteral("/*TReportAutomationFX.SelectForReportAutomationView*/SELECT"),
                 QStringLiteral("PK_ReportAutomationId, Name, CAST(BasedOnReport AS VARCHAR(100)) AS BasedOnReport, FK_DSLUserIdNumber, "
                                "ExportType, ExportName, MailType, ScheduleType,"),
                 QStringLiteral("FK_RecurringPatternId, DateType, Active, EmailBody, FK_ReportAutomationFTPSetting, AllowOverwriteExisting,"),
                 QStringLiteral("ISNULL(ReportAutomationType, 0) AS ReportAutomationType, CAST('' AS VARCHAR(255)) AS HotelCustomerNumberCSV,"),
                 QStringLiteral("CAST(0 AS BIT) AS Selected"),
                 QStringLiteral("FROM ReportAutomation WITH (NOLOCK)"),
             } + HotelLines(AHotelCustomerNumber));
    QStringList where;
    if (!ARepAutSet.IsEmpty())
        where << QStringLiteral("AND BasedOnReport IN (") + ReportTypeSetToCSV(ARepAutSet) + QLatin1Char(')');
    if (AOnlyWorkList)
        where << QStringLiteral("AND ReportAutomation.IsWorkList = 1");
    SetLines(WhereSQL(), where);
}

bool TReportAutomationFX::SelectForReportGenerateSchedule(const TReportAutomationRecurringTypeSet& ARepAutomationRecurringTypeSet)
{
    if (ARepAutomationRecurringTypeSet.IsEmpty()) {
        SetLines(SelectSQL(), {});
        SetLines(WhereSQL(), {});
        return false;
    }
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT ra.PK_ReportAutomationId, MAX(rps.Id) AS RPSId, MAX(rps.StartDateTime), ra.Active"),
              QStringLiteral("FROM ReportAutomation ra WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN RecurringPattern rp WITH (NOLOCK) ON rp.Id = ra.FK_RecurringPatternId"),
              QStringLiteral("  AND ra.Active = 1"),
              QStringLiteral("  AND ra.ScheduleType IN (") + RecurringTypeSetToCSV(ARepAutomationRecurringTypeSet) + QLatin1Char(')'),
              QStringLiteral("INNER JOIN RecurringPatternSpecified rps WITH (NOLOCK) ON rps.FK_RecurringPatternId = rp.Id"),
              QStringLiteral("  AND rps.Deleted = 0"),
              QStringLiteral("WHERE rps.StartDateTime BETWEEN :FromDate AND :ToDate"),
              QStringLiteral("AND rps.Id > ISNULL(("),
              QStringLiteral("  SELECT TOP 1 ReportAutomationLog.FK_RecurringPatternSpecifiedId"),
              QStringLiteral("  FROM LogVelkado WITH (NOLOCK)"),
              QStringLiteral("  INNER JOIN ReportAutomationLog WITH (NOLOCK) ON ReportAutomationLog.FK_LogVelkadoId = LogVelkado.LogNumber"),
              QStringLiteral("  INNER JOIN ReportAutomation WITH (NOLOCK) ON ReportAutomation.PK_ReportAutomationId = "
                             "ReportAutomationLog.FK_ReportAutomationId"),
              QStringLiteral("  WHERE ReportAutomation.PK_ReportAutomationId = ra.PK_ReportAutomationId"),
              QStringLiteral("  ORDER BY ReportAutomationLog.FK_RecurringPatternSpecifiedId DESC), 0)"),
              QStringLiteral("GROUP BY ra.PK_ReportAutomationId, ra.Active")});
    CreateSQL();
    return true;
}

void TReportAutomationFX::UpdateRecurring(TDbState* AState, int AOldRecurringId, int ANewRecurringId)
{
    ExecuteWithIntegers(AState,
                        {QStringLiteral("/*TReportAutomationFX.UpdateRecurring*/UPDATE ReportAutomation"),
                         QStringLiteral("SET FK_RecurringPatternId = :NewRecurId"), QStringLiteral("WHERE FK_RecurringPatternId = :OldRecurId")},
                        {{QStringLiteral("NewRecurId"), ANewRecurringId}, {QStringLiteral("OldRecurId"), AOldRecurringId}});
}

void TReportAutomationFX::UpdateUserIdNumber(TDbState* AState, int AOldUserIdNumber, int ANewUserIdNumber,
                                             const QString& AReportAutomationIdCSV)
{
    // Read as numbers and written back as numbers: the text never reaches the statement.
    const TIntegerList jobs = TIntegerList::Parse(AReportAutomationIdCSV);
    if (jobs.IsEmpty())
        return;
    ExecuteWithIntegers(AState,
                        {QStringLiteral("/*TReportAutomationFX.UpdateUserIdNumber*/UPDATE ReportAutomation"),
                         QStringLiteral("SET FK_DSLUserIdNumber = :NewUserId"), QStringLiteral("WHERE FK_DSLUserIdNumber = :OldUserId"),
                         QStringLiteral("AND PK_ReportAutomationId IN (") + jobs.CSV() + QLatin1Char(')')},
                        {{QStringLiteral("NewUserId"), ANewUserIdNumber}, {QStringLiteral("OldUserId"), AOldUserIdNumber}});
}

bool TReportAutomationFX::FirstJobWithPattern(int ARecurringPatternId, QString& AJobName)
{
    return FirstJobWith(QStringLiteral("FK_RecurringPatternId"), ARecurringPatternId, AJobName);
}

bool TReportAutomationFX::FirstJobWithFTPSetting(int AFTPSettingId, QString& AJobName)
{
    return FirstJobWith(QStringLiteral("FK_ReportAutomationFTPSetting"), AFTPSettingId, AJobName);
}
