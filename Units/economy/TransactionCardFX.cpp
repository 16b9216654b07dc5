#include "Units/economy/TransactionCardFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"

#include <memory>

namespace {

std::unique_ptr<TTransactionCardFX> GInsert;
std::unique_ptr<TTransactionCardFX> GDeletedCards;

}   // namespace

void TTransactionCardFX::InsertCard(TDbState* AState, int AGtn, const QString& ACardId)
{
    if (!GInsert)
        GInsert = std::make_unique<TTransactionCardFX>(nullptr, AState);
    else if (GInsert->State() != AState)
        GInsert->SetState(AState);
    TTransactionCardFX& fx = *GInsert;
    fx.Append();
    fx.Properties->SetGlobalTransactionNumber(AGtn);
    fx.Properties->SetCard(ACardId);
    fx.ExecSQL();
}

TTransactionCardFX* TTransactionCardFX::GetDeletedCardList(const QString& ATranNoCSV)
{
    // The list goes into the statement as text: each item is read as a number first.
    const QString transactions = TIntegerList::Parse(ATranNoCSV).CSVOr(QStringLiteral("-1"));
    if (!GDeletedCards)
        GDeletedCards = std::make_unique<TTransactionCardFX>(nullptr, TXState::GetDefaultState());
    TTransactionCardFX& fx = *GDeletedCards;
    fx.Client()->Close();
    fx.Close();
    TStringListFX& sql = fx.SelectSQL();
    sql.BeginUpdate();
    sql.Add(&fx, QStringLiteral("GetDeletedCardList"), QStringLiteral("SELECT DISTINCT TC.Card FROM TransactionCard TC WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Transactions TR WITH (NOLOCK) ON TC.GlobalTransactionNumber = TR.GlobalTransactionNumber"));
    sql.Add(QStringLiteral("AND TR.TransactionNumber IN (%1) AND TR.MovedDeleted = 1 AND TR.ShowOnBillFlag = 1").arg(transactions));
    sql.EndUpdate();
    fx.Client()->Open();
    return &fx;
}

namespace TransactionCardFX {

void TUnitController::Initialization()
{
    GInsert.reset();
    GDeletedCards.reset();
}

void TUnitController::Finalization()
{
    GInsert.reset();
    GDeletedCards.reset();
}

}   // namespace TransactionCardFX
