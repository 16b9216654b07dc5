// A connection lost inside a transaction: whichever road meets the loss, nothing that the
// caller rolled back is committed, and committing lost work raises the broken-connection
// error instead of reading as success.
#include "DataTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/PoolableState.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/schema/DataClasses.h"

namespace {

void InsertNote(TDbState* AState, int ANumber)
{
    AState->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (%1, 'n')").arg(ANumber));
}

void RegisterLossProcedure()
{
    DbRegisterProcedure({QStringLiteral("TestLossAddNote"),
                         {DbIn(QStringLiteral("NoteNumber"), TDbDataType::dtInteger)},
                         [](TDbCallContext& call) {
                             call.Session().Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (:N, 'p')"),
                                                    TDbParams{{QStringLiteral("N"), call.Param(QStringLiteral("NoteNumber"))}});
                         }});
}

class TNoteFX : public TExtQuery {
public:
    explicit TNoteFX(TDbState* AState) : TExtQuery(nullptr, AState)
    {
        TTableDef def;
        def.SetTableName(QStringLiteral("Note"));
        def.Add(QStringLiteral("NoteNumber"), TFieldType::ftInteger, 0, true, true, true, 0, 0, {}, {}, {}, {});
        def.Add(QStringLiteral("Text"), TFieldType::ftString, 50, false, true, false, 0, 0, {}, {}, {}, {});
        for (int i = 0; i < def.Count(); ++i)
            def.Items(i)->Original = true;
        SetTableDef(&def);
    }
};

class TConnectionLoss : public TPoolTest {
protected:
    void SetUp() override
    {
        RegisterLossProcedure();
        TPoolTest::SetUp();
    }
};

TEST_F(TConnectionLoss, AQueryThatReconnectsLeavesOnlyWhatTheCallerCommits)
{
    struct TCase {
        const char* Name;
        bool Commit;
    };
    for (const TCase c : {TCase{"rollback", false}, TCase{"commit", true}}) {
        SCOPED_TRACE(c.Name);
        TLogScope log;
        TDbState* state = TXState::Get(QStringLiteral("TConnectionLoss.Query"), nullptr, true);
        InsertNote(state, 1);
        {
            TExtSQLQuery q(nullptr, state);
            q.SetSQLText(QStringLiteral("SELECT NoSuchColumn FROM Note"));
            EXPECT_THROW(q.Open(), Exception);
        }
        EXPECT_TRUE(state->TransactionLost());
        // What follows the loss runs in a stand-in transaction, never in autocommit.
        InsertNote(state, 2);
        EXPECT_TRUE(CommittedNotes().isEmpty());
        if (c.Commit) {
            try {
                TXState::Drop(state, true);
                ADD_FAILURE() << "no exception";
            } catch (const EBrokenConnectionException& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("Broken connection (Commit failed)"))) << e.Message().toStdString();
            }
        } else {
            TXState::Drop(state, false);
            EXPECT_TRUE(log.Log.Contains(QStringLiteral("Broken connection"))) << "the rollback reports the loss";
        }
        EXPECT_TRUE(CommittedNotes().isEmpty());
        EXPECT_FALSE(state->TransactionLost());
        EXPECT_FALSE(state->PoolStateItem()->PoolMeta().InUse());
    }
}

TEST_F(TConnectionLoss, ApplyAndProcedureRaiseInsteadOfRetryingOutsideTheTransaction)
{
    TLogScope log;
    struct TCase {
        const char* Name;
        std::function<void(TDbState*)> Write;
    };
    const TCase cases[] = {
        {"apply",
         [](TDbState* AState) {
             TNoteFX notes(AState);
             notes.Open();
             TBasicClient* client = notes.Client();
             client->Open();
             client->Append();
             client->FieldByName(QStringLiteral("NoteNumber"))->SetAsInteger(2);
             client->FieldByName(QStringLiteral("Text"))->SetAsString(QStringLiteral("c"));
             client->Post();
             AState->SetConnected(false);
             try {
                 client->ExtApplyUpdates();
                 ADD_FAILURE() << "no exception";
             } catch (const EBrokenConnectionException& e) {
                 EXPECT_TRUE(e.Message().contains(QStringLiteral("Broken connection (Command failed)"))) << e.Message().toStdString();
             }
         }},
        {"procedure",
         [](TDbState* AState) {
             TExtStoredProc sp(nullptr, QStringLiteral("TestLossAddNote"), AState);
             sp.ParamByName(QStringLiteral("NoteNumber")).SetAsInteger(2);
             AState->SetConnected(false);
             try {
                 sp.ExecProc();
                 ADD_FAILURE() << "no exception";
             } catch (const Exception& e) {
                 EXPECT_TRUE(e.Message().contains(QStringLiteral("Broken connection (Command failed)"))) << e.Message().toStdString();
             }
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDbState* state = TXState::Get(QStringLiteral("TConnectionLoss.Write"), nullptr, true);
        InsertNote(state, 1);
        c.Write(state);
        EXPECT_TRUE(CommittedNotes().isEmpty());
        EXPECT_THROW(TXState::Drop(state, true), EBrokenConnectionException);
        EXPECT_TRUE(CommittedNotes().isEmpty());
    }
}

TEST_F(TConnectionLoss, CommitAfterAReconnectRaisesAndCommitsNothing)
{
    TDbState* state = TXState::Get(QStringLiteral("TConnectionLoss.Commit"), nullptr, true);
    InsertNote(state, 1);
    state->SetConnected(false);
    state->SetConnected(true);
    EXPECT_TRUE(state->InTransaction());
    try {
        state->Commit();
        ADD_FAILURE() << "no exception";
    } catch (const EBrokenConnectionException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TEmbeddedConnection.StateTransactionEnd: Broken connection "
                                                          "(Commit failed)")))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(state->InTransaction());
    EXPECT_TRUE(CommittedNotes().isEmpty());

    // Without a transaction a reconnect loses nothing, and the retry of a procedure is
    // allowed.
    TExtStoredProc sp(nullptr, QStringLiteral("TestLossAddNote"), state);
    sp.ParamByName(QStringLiteral("NoteNumber")).SetAsInteger(3);
    state->SetConnected(false);
    sp.ExecProc();
    EXPECT_EQ(CommittedNotes(), QList<int>{3});
    TXState::Drop(state, true);
}

TEST_F(TConnectionLoss, ATransactionEndedUnderneathAStateIsLostAndItsPooledStateServesTheNextCallersCleanly)
{
    // The ways a transaction ends underneath an inner state whose transaction is nested in
    // an outer one on the same thread.
    constexpr int RefusedNote = 99;
    constexpr int MaxPooled = 8;   // the states this test takes at most
    struct TCase {
        const char* Name;
        std::function<void(TDbState* AOuter, TDbState* AInner)> End;
    };
    const TCase cases[] = {
        {"reconnect of the outer state",
         [](TDbState* AOuter, TDbState*) {
             AOuter->SetConnected(false);
             AOuter->SetConnected(true);
         }},
        {"full disk",
         [](TDbState*, TDbState* AInner) {
             // Never below the database's size: no page more can be added. (A table without
             // triggers: a statement that may fire one is only undone itself.)
             AInner->Execute(QStringLiteral("PRAGMA max_page_count = 1"));
             EXPECT_THROW(AInner->Execute(QStringLiteral("INSERT INTO Filler (Data) VALUES (REPLICATE('x', 200000))")),
                          Exception);
         }},
        {"trigger rollback",
         [](TDbState*, TDbState* AInner) { EXPECT_THROW(InsertNote(AInner, RefusedNote), Exception); }},
        {"rollback in a batch",
         [](TDbState*, TDbState* AInner) { AInner->Execute(QStringLiteral("ROLLBACK TRANSACTION")); }},
    };
    {
        TDbState* setup = TXState::Get(QStringLiteral("TConnectionLoss.Setup"), nullptr, true);
        setup->Execute(QStringLiteral("CREATE TABLE Filler (Data VARCHAR(MAX))"));
        setup->Execute(QStringLiteral("CREATE TRIGGER NoteRefused BEFORE INSERT ON Note WHEN NEW.NoteNumber = %1 "
                                      "BEGIN SELECT RAISE(ROLLBACK, 'note refused'); END")
                           .arg(RefusedNote));
        InsertNote(setup, 1);
        TXState::Drop(setup, true);
    }
    const QList<int> committed{1};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLogScope log;
        TDbState* outer = TXState::Get(QStringLiteral("TConnectionLoss.Outer"), nullptr, true);
        TDbState* inner = TXState::Get(QStringLiteral("TConnectionLoss.Inner"), nullptr, true);
        InsertNote(outer, 2);
        InsertNote(inner, 3);
        c.End(outer, inner);
        {
            // The limit stays with the thread's connection: lifted for what follows.
            TDbState* pragma = TXState::Get(QStringLiteral("TConnectionLoss.Pragma"));
            pragma->Execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
            TXState::Drop(pragma, false);
        }
        EXPECT_TRUE(inner->TransactionLost());
        EXPECT_TRUE(inner->InTransaction());
        // Later work runs in a stand-in that is never committed.
        InsertNote(inner, 4);
        EXPECT_THROW(TXState::Drop(inner, true), EBrokenConnectionException);
        TXState::Drop(outer, false);
        EXPECT_EQ(CommittedNotes(), committed);
        // The pooled states' next callers work in transactions of their own again: states
        // are taken until both came back.
        for (const int note : {5, 6}) {
            QList<TDbState*> taken;
            while (!(taken.contains(outer) && taken.contains(inner)) && taken.size() < MaxPooled)
                taken.append(TXState::Get(QStringLiteral("TConnectionLoss.Next"), nullptr, true));
            EXPECT_TRUE(taken.contains(outer) && taken.contains(inner));
            for (TDbState* next : std::as_const(taken)) {
                EXPECT_FALSE(next->TransactionLost());
                InsertNote(next, note);
            }
            while (!taken.isEmpty())
                TXState::Drop(taken.takeLast(), false);
        }
        EXPECT_EQ(CommittedNotes(), committed);
    }
}

}   // namespace
