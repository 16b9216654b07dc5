#include "Units/dataclasses/ErrorLogFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/settings/HotelSetupTX.h"

void TErrorLogFX::SelectErrorLogs(TErrorLogStateSet AErrorLogState)
{
    QStringList states;
    for (TErrorLogState state : {TErrorLogState::eltNone, TErrorLogState::eltPending, TErrorLogState::eltSendt})
        if (AErrorLogState.Contains(state))
            states << QString::number(int(state));
    SelectSQL().Add(this, QStringLiteral("SelectErrorLogs"), QStringLiteral("SELECT ErrorLogNumber, Date, Note, State "));
    SelectSQL().Add(QStringLiteral("FROM ErrorLog ") + GetTableHintSQL());
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND State IN(") + states.join(QLatin1Char(',')) + QLatin1Char(')'));
}

void TErrorLogFX::SetupNotMailedErrorLogSQL(bool ASelect, int AMaxCount)
{
    QString columns;
    if (!ASelect)
        columns = QStringLiteral("Count(*) AS LogCount");
    else if (AMaxCount >= 1)
        columns = QStringLiteral("TOP %1 ErrorLog.*").arg(AMaxCount);
    else
        columns = QStringLiteral(" ErrorLog.*");
    SelectSQL().Add(this, QStringLiteral("SetupNotMailedErrorLogSQL"),
                    QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ErrorLog") + GetTableHintSQL());
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND State = %1").arg(int(TErrorLogState::eltPending)));
    if (ASelect)
        SetOrderBySQL(QStringLiteral("ORDER BY Date"));
}

void TErrorLogFX::SelectNotMailedErrorLogs(int AMaxCount)
{
    SetupNotMailedErrorLogSQL(true, AMaxCount);
}

int TErrorLogFX::GetNotMailedErrorLogCount()
{
    Close();
    SetupNotMailedErrorLogSQL(false, 0);
    Open();
    return GetAsInteger(QStringLiteral("LogCount"));
}

void TErrorLogFX::DeleteCsv(const QString& ACsv)
{
    if (ACsv.isEmpty())
        return;
    // The numbers go into the statement itself: anything else in the list is refused.
    const QString numbers = TIntegerList::Parse(ACsv).CSV();
    SelectSQL().Add(this, QStringLiteral("DeleteCsv"), QStringLiteral("DELETE FROM dbo.") + TableDef()->TableName());
    SelectSQL().Add(QStringLiteral("WHERE ErrorlogNumber in (") + numbers + QLatin1Char(')'));
    CreateSQL();
    ExecSQL(false, true);
}

int TErrorLogFX::InsertReport(TDbState* AState, const TErrorReportRow& ARow)
{
    TErrorLogFX fx(nullptr, AState);
    fx.SetSelectMode({TSelectMode::smNone});
    fx.Client()->Open();
    fx.Client()->Insert();
    fx.Properties->SetDate(ARow.Date.Value() != 0 ? ARow.Date : THotelSetupTX::SystemDateTimeGet());
    fx.Properties->SetState(int(TErrorLogState::eltPending));
    fx.Properties->SetNote(ARow.Note);
    if (!ARow.ScreenDump.isEmpty())
        fx.Client()->FieldByName(VelkadoDef->ErrorLog()->ScreenDump())->SetAsBytes(ARow.ScreenDump);
    fx.Client()->FieldByName(VelkadoDef->ErrorLog()->LogFile())->SetAsBytes(ARow.LogFile);
    fx.Client()->ApplyUpdates(-1);
    Variant identity;
    if (!fx.GetIdentity(identity, false))
        throw Exception(QStringLiteral("TErrorLogFX.InsertReport: the new row has no identity"));
    return identity.AsInteger();
}
