#include "Units/login/PersonnelLogInfoFX.h"

#include "Platform/os/ProcessSnapshot.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/Win32CL.h"

const QString TPersonnelLogInfoFX::StateName = QStringLiteral("PersonnelLogInfo_SaveToDb");

void TPersonnelLogInfoFX::Append(TDbState* AState, int ASpid, int AUserIdNumber, int ACashBox)
{
    TPersonnelLogInfoFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->Setspid(ASpid);
    fx.Properties->Setpid(int(os::CurrentProcessId()));
    fx.Properties->SetFK_UserIdNumber(AUserIdNumber);
    fx.Properties->SetFK_CashBox(ACashBox);
    fx.Properties->SetProgramPart(int(TCurrentModuleCL::ProgramPart()));
    fx.Properties->SetTerminalName(TWin32CL::GetCompName());
    fx.Properties->SetCreateDate(Now());
    fx.ExecSQL(false, true);
}

void TPersonnelLogInfoFX::ChangeUser(TDbState* AState, int AOldUserIdNumber, int ANewUserIdNumber, int APid,
                                     const QString& AComputerName)
{
    TBaseQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("/*TPersonnelLogInfoFX.ChangeUser*/UPDATE PersonnelLogInfo SET FK_UserIdNumber = "
                                   ":NewUserIdNumber"));
    query.SQL().Add(QStringLiteral("WHERE pid = :pid AND TerminalName = :TerminalName AND FK_UserIdNumber = "
                                   ":OldUserIdNumber"));
    query.ParamByName(QStringLiteral("NewUserIdNumber")).SetAsInteger(ANewUserIdNumber);
    query.ParamByName(QStringLiteral("pid")).SetAsInteger(APid);
    query.ParamByName(QStringLiteral("TerminalName")).SetAsString(AComputerName);
    query.ParamByName(QStringLiteral("OldUserIdNumber")).SetAsInteger(AOldUserIdNumber);
    query.ExecSQL();
}

void TPersonnelLogInfoFX::DeleteProcess(TDbState* AState, int APid, const QString& AComputerName)
{
    TBaseQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("/*TPersonnelLogInfoFX.DeleteProcess*/DELETE FROM PersonnelLogInfo WHERE pid = :pid "
                                   "AND TerminalName = :TerminalName"));
    query.ParamByName(QStringLiteral("pid")).SetAsInteger(APid);
    query.ParamByName(QStringLiteral("TerminalName")).SetAsString(AComputerName);
    query.ExecSQL();
}

void TPersonnelLogInfoFX::DeleteAll(TDbState* AXState)
{
    TBaseQuery query(nullptr, AXState);
    query.SQL().Add(QStringLiteral("/*TPersonnelLogInfoFX.DeleteAll*/ DELETE PersonnelLogInfo"));
    query.ExecSQL();
}
