// The generated accessors and base data classes on an embedded database with every table of
// the dictionary, and the plain query's reconnect rule.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbEngine.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/VelkadoBroadcaster.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/tables/BaseCampaignCodesDiscountFX.h"
#include "Units/tables/BaseChainRoomTypesFX.h"
#include "Units/tables/BaseCurrencyRateFX.h"
#include "Units/tables/BaseCustomerFX.h"
#include "Units/tables/BaseDataClasses.h"
#include "Units/tables/BaseVelkadoExecuterLogFX.h"

#include <functional>
#include <future>
#include <thread>

namespace {

using TTables = TAllTablesTest;

// Counts the reconnects of one state.
class TReconnectWatcher : public TVelkadoObserver {
public:
    explicit TReconnectWatcher(TDbState* AState) : FState(AState) {}
    void Update(int Msg, void* Data) override
    {
        TVelkadoObserver::Update(Msg, Data);
        if (Msg == bmStateReconnect && Data == FState)
            ++Count;
    }
    int Count = 0;

private:
    TDbState* FState;
};

// ---------------------------------------------------------------------------------------

TEST_F(TTables, EveryBaseDataClassOpensOnItsEmptyTable)
{
    const std::vector<TBaseDataClassEntry>& all = AllBaseDataClasses();
    ASSERT_EQ(int(all.size()), VelkadoDef->Count());
    QStringList failures;
    for (int i = 0; i < int(all.size()); ++i) {
        const TBaseDataClassEntry& entry = all[i];
        const QString expected = VelkadoDef->Items(i)->TableName();
        if (entry.TableName != expected) {
            failures << QStringLiteral("%1: listed as %2").arg(expected, entry.TableName);
            continue;
        }
        try {
            std::unique_ptr<TExtQuery> q = entry.Create(nullptr, nullptr);
            if (!q->TableDef() || q->TableDef()->TableName() != expected) {
                failures << expected + QStringLiteral(": bound to another table");
                continue;
            }
            q->Open();
            if (!q->Active())
                failures << expected + QStringLiteral(": not open");
            else if (q->ActiveDataset()->RecordCount() != 0)
                failures << expected + QStringLiteral(": %1 rows").arg(q->ActiveDataset()->RecordCount());
        } catch (const std::exception& e) {
            failures << expected + QStringLiteral(": ") + ExceptionMessage(e);
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " tables failed:\n" << failures.join(u'\n').toStdString();
}

TEST_F(TTables, IntegerPropertyFiltersTheSelectAndThenReadsTheRow)
{
    TDbState* state = TXState::Get(QStringLiteral("TTables.Filter"));
    state->SQLConnection()->Execute(
        QStringLiteral("INSERT INTO dbo.Customer (CustomerNumber, LASTNAME) VALUES (5, 'Five')"));
    state->SQLConnection()->Execute(
        QStringLiteral("INSERT INTO dbo.Customer (CustomerNumber, LASTNAME) VALUES (7, 'Seven')"));
    {
        TBaseCustomerFX q(nullptr, state);
        q.Properties->SetCustomerNumber(5);
        q.Open();
        EXPECT_EQ(q.ActiveDataset()->RecordCount(), 1);
        EXPECT_EQ(q.Properties->CustomerNumber(), 5);
        EXPECT_EQ(q.Properties->LASTNAME(), QStringLiteral("Five"));
        q.Close();

        q.Properties->SetCustomerNumber(7);
        q.Open();
        EXPECT_EQ(q.ActiveDataset()->RecordCount(), 1);
        EXPECT_EQ(q.Properties->LASTNAME(), QStringLiteral("Seven"));
    }
    TXState::Drop(state, true);
}

TEST_F(TTables, ClosedDataClassReadsUnsetPropertiesAsEmpty)
{
    TBaseCustomerFX q;
    EXPECT_EQ(q.Properties->LASTNAME(), QString());
    EXPECT_EQ(q.Properties->CustomerNumber(), 0);
}

TEST_F(TTables, SettingAStringPropertyResetsTheOperatorToEquality)
{
    TBaseCustomerFX q;
    const QString column = VelkadoDef->Customer()->LASTNAME();
    q.SetOperation(column, TOperatorInWhereSet{TOperatorInWhere::oiwLIKE});
    ASSERT_EQ(q.Operation(column), TOperatorInWhereSet{TOperatorInWhere::oiwLIKE});
    q.Properties->SetLASTNAME(QStringLiteral("Han%"));
    EXPECT_EQ(q.Operation(column), TOperatorInWhereSet{TOperatorInWhere::oiwEquals});
}

// Each property reaches the attribute its dictionary constant names, in both directions,
// including renamed properties and the currency and float types.
TEST_F(TTables, PropertiesGoThroughTheDictionarysColumnNames)
{
    const struct {
        const char* Name;
        std::function<bool()> RoundTrips;
    } cases[] = {
        {"Customer.CustomerNumber",
         [] {
             TBaseCustomerFX q;
             const QString c = VelkadoDef->Customer()->CustomerNumber();
             q.Properties->SetCustomerNumber(42);
             const bool there = q.GetAsInteger(c) == 42;
             q.SetAsInteger(c, 43);
             return there && q.Properties->CustomerNumber() == 43;
         }},
        {"VelkadoExecuterLog.ClassName_",
         [] {
             TBaseVelkadoExecuterLogFX q;
             const QString c = VelkadoDef->VelkadoExecuterLog()->ClassName();
             q.Properties->SetClassName_(QStringLiteral("TA"));
             const bool there = q.GetAsString(c) == QStringLiteral("TA");
             q.SetAsString(c, QStringLiteral("TB"));
             return there && q.Properties->ClassName_() == QStringLiteral("TB");
         }},
        {"ChainRoomTypes.Type_",
         [] {
             TBaseChainRoomTypesFX q;
             const QString c = VelkadoDef->ChainRoomTypes()->Type_();
             q.Properties->SetType_(QStringLiteral("DBL"));
             const bool there = q.GetAsString(c) == QStringLiteral("DBL");
             q.SetAsString(c, QStringLiteral("SGL"));
             return there && q.Properties->Type_() == QStringLiteral("SGL");
         }},
        {"CurrencyRate.Bank (currency form)",
         [] {
             TBaseCurrencyRateFX q;
             const QString c = VelkadoDef->CurrencyRate()->Bank();
             q.Properties->SetBank(Currency(12.5));
             const bool there = q.GetAsCurrency(c) == Currency(12.5);
             q.SetAsCurrency(c, Currency(0.25));
             return there && q.Properties->Bank() == Currency(0.25);
         }},
        {"CampaignCodesDiscount.Value (float)",
         [] {
             TBaseCampaignCodesDiscountFX q;
             const QString c = VelkadoDef->CampaignCodesDiscount()->Value();
             q.Properties->SetValue(1.5);
             const bool there = q.GetAsFloat(c) == 1.5;
             q.SetAsFloat(c, 2.25);
             return there && q.Properties->Value() == 2.25;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            EXPECT_TRUE(c.RoundTrips());
        } catch (const std::exception& e) {
            ADD_FAILURE() << ExceptionMessage(e).toStdString();
        }
    }
}

// ---------------------------------------------------------------------------------------

TEST_F(TTables, PlainQueryReconnectsAfterAnErrorOnAWriteableState)
{
    TDbState* state = TXState::Get(QStringLiteral("TTables.Reconnect"));
    TReconnectWatcher watcher(state);
    TExtSQLQuery q(nullptr, state);
    q.SQL().SetText(QStringLiteral("SELECT NoteNumber FROM Note"));
    state->SetConnected(false);
    ASSERT_FALSE(state->IsAlive());
    EXPECT_THROW(q.Open(), Exception);
    EXPECT_EQ(watcher.Count, 1);
    EXPECT_TRUE(state->IsAlive());
    q.Open();
    EXPECT_TRUE(q.Active());
    q.Close();

    // Any failure but a lock time-out counts as a lost connection.
    q.SQL().SetText(QStringLiteral("SELECT * FROM NoSuchTable"));
    EXPECT_THROW(q.Open(), Exception);
    EXPECT_EQ(watcher.Count, 2);
    TXState::Drop(state, true);
}

TEST_F(TTables, PlainQueryLeavesTheReadOnlyStateAlone)
{
    TDbState* state = TXState::GetDefaultState();
    ASSERT_FALSE(state->Writeable());
    TReconnectWatcher watcher(state);
    TExtSQLQuery q;
    q.SQL().SetText(QStringLiteral("SELECT * FROM NoSuchTable"));
    EXPECT_THROW(q.Open(), Exception);
    EXPECT_EQ(watcher.Count, 0);
}

TEST_F(TTables, PlainQueryDoesNotReconnectAfterALockTimeOut)
{
    TWriteLockHolder holder(DatabaseFile, QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (99, 'held')"));

    TDbState* state = TXState::Get(QStringLiteral("TTables.Lock"));
    state->SetLockTimeOut(50);
    const int spid = state->SPID();
    TReconnectWatcher watcher(state);
    TExtSQLQuery q(nullptr, state);
    q.SQL().SetText(QStringLiteral("UPDATE Note SET Text = 'mine'"));
    QString message;
    try {
        q.Open();
    } catch (const Exception& e) {
        message = e.Message();
    }
    holder.Release();

    EXPECT_TRUE(message.contains(QStringLiteral("Lock request time out period exceeded."))) << message.toStdString();
    EXPECT_EQ(watcher.Count, 0);
    EXPECT_EQ(state->SPID(), spid);
    TXState::Drop(state, true);
}

}   // namespace
