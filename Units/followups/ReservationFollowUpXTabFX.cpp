#include "Units/followups/ReservationFollowUpXTabFX.h"

#include "Units/schema/VelkadoFX.h"

namespace {

// Rule to-dos sort by their rule number, the others after them.
constexpr int LastRuleOfATask = 3;
constexpr int TaskCount = 3;

}   // namespace

QString TReservationFollowUpXTabFX::SplitFollowUpType(const TFollowUpTypeSet& AFollowUpTypeSet)
{
    if (AFollowUpTypeSet.IsEmpty())
        return {};
    return QLatin1Char('(') + FollowUpOrdinalsCSV(AFollowUpTypeSet) + QLatin1Char(')');
}

void TReservationFollowUpXTabFX::SelectWithFollowup(const TFollowUpTypeSet& AFollowUpTypeSet)
{
    // The guest's filter values are written against the link table's alias.
    TableDef()->GetItem(VelkadoDef->ReservationFollowUpXTab()->ReferenceNumber())->FieldNamePrefix = QStringLiteral("RFUX");
    TableDef()->GetItem(VelkadoDef->ReservationFollowUpXTab()->GuestNumber())->FieldNamePrefix = QStringLiteral("RFUX");
    const QString hint = GetTableHintSQL();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TReservationFollowUpXTabFX.SelectWithFollowup*/"));
    SelectSQL().Add(QStringLiteral("SELECT FU.DepositAmount, FU.[Date], FU.RuleNumber, FU.Note, FU.State,"));
    SelectSQL().Add(QStringLiteral("  (CASE WHEN ISNULL(FU.RuleNumber, -1) > 0 THEN FU.RuleNumber ELSE 99 END) AS SortOrder"));
    SelectSQL().Add(QStringLiteral("FROM dbo.FollowUp FU") + hint + QStringLiteral("INNER JOIN"));
    SelectSQL().Add(QStringLiteral("  dbo.ReservationFollowUpXTab RFUX") + hint +
                    QStringLiteral("ON FU.FollowUpNumber=RFUX.FollowUpNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND FU.State <> %1").arg(static_cast<int>(TFollowUpState::fusCanceledDeposits)));
    const QString types = SplitFollowUpType(AFollowUpTypeSet);
    if (!types.isEmpty())
        WhereSQL().Add(QStringLiteral("AND FU.TYPE IN ") + types);
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY FU.Date, SortOrder, FU.FollowUpNumber"));
}

void TReservationFollowUpXTabFX::ReservationDepositGet(int AReferenceNumber, int AGuestNumber, TDataSet* ADepositCDS,
                                                       TDataSet* AMasterCDS)
{
    if (!ADepositCDS || AReferenceNumber < 1 || AGuestNumber < 0)
        return;
    TReservationFollowUpXTabFX fx(nullptr, nullptr);
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.SelectWithFollowup({TFollowUpType::futReservation, TFollowUpType::futDeposit});
    fx.Open();
    int task = 1;
    for (fx.First(); !fx.Eof(); fx.Next()) {
        const TDateTime date = fx.FieldByName(QStringLiteral("Date"))->AsDateTime();
        const QString note = fx.FieldByName(QStringLiteral("Note"))->AsString();
        const Currency amount = fx.FieldByName(QStringLiteral("DepositAmount"))->AsCurrency();
        const int state = fx.FieldByName(QStringLiteral("State"))->AsInteger();
        const int rule = fx.FieldByName(QStringLiteral("RuleNumber"))->AsInteger();
        if (amount != Currency() && state < static_cast<int>(TFollowUpState::fusDone)) {
            ADepositCDS->Append();
            ADepositCDS->FieldByName(QStringLiteral("Date"))->SetAsDateTime(date);
            ADepositCDS->FieldByName(QStringLiteral("Text"))->SetAsString(note);
            ADepositCDS->FieldByName(QStringLiteral("Amount"))->SetAsCurrency(amount);
            ADepositCDS->Post();
            if (rule >= 1 && rule <= LastRuleOfATask)
                task = rule;
            if (AMasterCDS && task <= TaskCount) {
                const QString prefix = QStringLiteral("Task") + QString::number(task);
                AMasterCDS->FieldByName(prefix + QStringLiteral("Date"))->SetAsDateTime(date);
                AMasterCDS->FieldByName(prefix + QStringLiteral("Text"))->SetAsString(note);
                AMasterCDS->FieldByName(prefix + QStringLiteral("Amount"))->SetAsCurrency(amount);
            }
        }
        ++task;
    }
    ADepositCDS->First();
}

void TReservationFollowUpXTabFX::ReservationLogAdd(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                   int AFollowUpNumber)
{
    TReservationFollowUpXTabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.Properties->SetFollowUpNumber(AFollowUpNumber);
    fx.ExecSQL(false, true);
}
