// The editing unit's transaction: what a save starts, applies and leaves to be committed
// when the unit is freed, and what saving while keeping the unit commits.
#include "tests/Units/data/DataTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseXX.h"
#include "Units/data/DBState.h"

#include <QList>
#include <memory>
#include <vector>

namespace {

// A unit whose pending work is a list of note numbers; applying inserts them into Note on
// the unit's own state.
class TNoteXX : public TBaseXX {
public:
    using TBaseXX::TBaseXX;

    QList<int> Pending;
    bool Valid = true;
    bool FailAfterFirstRow = false;
    int ValidateCalls = 0;
    int ApplyCalls = 0;
    int RefreshCalls = 0;

    // Unsaved work straight on the unit's state, outside any save.
    void WriteUnsaved(int ANumber) { State()->Execute(QStringLiteral("INSERT INTO Note (NoteNumber) VALUES (%1)").arg(ANumber)); }

    bool GetModified() override { return !Pending.isEmpty(); }
    bool ValidateData() override
    {
        ++ValidateCalls;
        return Valid;
    }
    bool ApplyData() override
    {
        ++ApplyCalls;
        for (int i = 0; i < Pending.size(); ++i) {
            if (i == 1 && FailAfterFirstRow)
                throw Exception(QStringLiteral("apply failed"));
            WriteUnsaved(Pending[i]);
        }
        Pending.clear();
        return true;
    }
    bool RefreshData() override
    {
        ++RefreshCalls;
        return true;
    }
};

class TBaseXXTest : public TPoolTest {};

TEST_F(TBaseXXTest, SaveWithoutChangesStartsNoTransaction)
{
    for (const bool startTransaction : {false, true}) {
        SCOPED_TRACE(startTransaction ? "started at creation" : "no transaction at creation");
        TNoteXX xx(nullptr, startTransaction);
        EXPECT_EQ(xx.State()->InTransaction(), startTransaction);
        EXPECT_TRUE(xx.SaveData(false));
        EXPECT_EQ(xx.State()->InTransaction(), startTransaction);
        EXPECT_EQ(xx.ValidateCalls, 0);
        EXPECT_EQ(xx.ApplyCalls, 0);
        EXPECT_FALSE(xx.Commit());
    }
}

TEST_F(TBaseXXTest, SaveValidatesAppliesAndCommitsOnlyWhenTheUnitIsFreed)
{
    const struct {
        const char* Name;
        bool IsDeleting;
        bool Valid;
        bool Result;
        int ValidateCalls;
        QList<int> Committed;
    } cases[] = {
        {"valid edit", false, true, true, 1, {1, 2}},
        {"invalid edit", false, false, false, 1, {}},
        {"deletion is not validated", true, false, true, 0, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            TNoteXX xx;
            xx.Pending = {1, 2};
            xx.Valid = c.Valid;
            EXPECT_EQ(xx.SaveData(c.IsDeleting), c.Result);
            EXPECT_EQ(xx.ValidateCalls, c.ValidateCalls);
            EXPECT_EQ(xx.ApplyCalls, c.Result ? 1 : 0);
            EXPECT_EQ(xx.Commit(), c.Result);
            // The save's transaction stays open until the unit goes.
            EXPECT_TRUE(xx.State()->InTransaction());
        }
        EXPECT_EQ(CommittedNotes(), c.Committed);
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(QStringLiteral("DELETE FROM Note"));
    }
}

TEST_F(TBaseXXTest, SaveAndKeepCommitsTheSaveAndRollsBackOnlyTheNewTransaction)
{
    {
        TNoteXX xx;
        xx.Pending = {1};
        TDbState* state = xx.State();
        EXPECT_TRUE(xx.SaveAndKeepData(false, false));
        EXPECT_EQ(xx.State(), state);
        EXPECT_TRUE(xx.State()->InTransaction());
        EXPECT_FALSE(xx.Commit());
        EXPECT_EQ(xx.RefreshCalls, 0);
        // Work in the new transaction that is never saved.
        xx.WriteUnsaved(2);
    }
    EXPECT_EQ(CommittedNotes(), QList<int>{1});
}

TEST_F(TBaseXXTest, SaveAndKeepRefreshesOnlyWhenAsked)
{
    for (const bool refresh : {false, true}) {
        SCOPED_TRACE(refresh);
        TNoteXX xx;
        xx.Pending = {1};
        EXPECT_TRUE(xx.SaveAndKeepData(refresh, false));
        EXPECT_EQ(xx.RefreshCalls, refresh ? 1 : 0);
    }
}

TEST_F(TBaseXXTest, SaveAndKeepAfterAFailedValidationKeepsTheTransactionUncommitted)
{
    {
        TNoteXX xx;
        xx.Pending = {1};
        xx.Valid = false;
        EXPECT_FALSE(xx.SaveAndKeepData(true, false));
        EXPECT_EQ(xx.RefreshCalls, 0);
        EXPECT_FALSE(xx.Commit());
        // The failed save's transaction is still open: this goes with it.
        ASSERT_TRUE(xx.State()->InTransaction());
        xx.WriteUnsaved(5);
    }
    EXPECT_EQ(CommittedNotes(), QList<int>{});
}

TEST_F(TBaseXXTest, ApplyRaisingHalfWayLeavesCommitUnsetAndTheFreeRollsBackEverything)
{
    {
        TNoteXX xx;
        xx.Pending = {1, 2};
        xx.FailAfterFirstRow = true;
        EXPECT_THROW(xx.SaveData(false), Exception);
        EXPECT_FALSE(xx.Commit());
        EXPECT_TRUE(xx.State()->InTransaction());
    }
    EXPECT_EQ(CommittedNotes(), QList<int>{});
}

TEST_F(TBaseXXTest, AfterEventsRunAlsoWhenApplyingOrRefreshingRaises)
{
    struct TThrowingXX : public TNoteXX {
        bool ApplyData() override { throw Exception(QStringLiteral("apply")); }
        bool RefreshData() override { throw Exception(QStringLiteral("refresh")); }
    } xx;
    std::vector<QString> calls;
    xx.BeforeApplyData = [&](TObject* Sender) { calls.push_back(Sender == &xx ? "before" : "?"); };
    xx.AfterApplyData = [&](TObject* Sender) { calls.push_back(Sender == &xx ? "after apply" : "?"); };
    xx.AfterRefreshData = [&](TObject* Sender) { calls.push_back(Sender == &xx ? "after refresh" : "?"); };
    EXPECT_THROW(xx.ApplyUpdates(QStringLiteral("Caller")), Exception);
    EXPECT_THROW(xx.ReloadData(), Exception);
    EXPECT_EQ(calls, (std::vector<QString>{"before", "after apply", "after refresh"}));
}

TEST_F(TBaseXXTest, ValidationAsksTheHandlerOnlyWhenValidationFails)
{
    const struct {
        const char* Name;
        bool Valid;
        int Handler;   // -1 none, 0 answers false, 1 answers true
        bool Result;
        int HandlerCalls;
    } cases[] = {
        {"valid, no handler", true, -1, true, 0},
        {"invalid, no handler", false, -1, false, 0},
        {"valid, handler not asked", true, 0, true, 0},
        {"invalid, handler refuses", false, 0, false, 1},
        {"invalid, handler accepts", false, 1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TNoteXX xx;
        xx.Valid = c.Valid;
        int calls = 0;
        bool nullArguments = true;
        if (c.Handler >= 0)
            xx.SetHandleInvalidData([&](TDataSet* DataSet, TValidateDataSet* Errors) {
                ++calls;
                nullArguments = nullArguments && !DataSet && !Errors;
                return c.Handler == 1;
            });
        EXPECT_EQ(xx.Validation(), c.Result);
        EXPECT_EQ(calls, c.HandlerCalls);
        EXPECT_TRUE(nullArguments);
    }
}

TEST_F(TBaseXXTest, AnAcceptingHandlerLetsASaveApplyInvalidData)
{
    {
        TNoteXX xx;
        xx.Pending = {3};
        xx.Valid = false;
        xx.SetHandleInvalidData([](TDataSet*, TValidateDataSet*) { return true; });
        EXPECT_TRUE(xx.SaveData(false));
        EXPECT_TRUE(xx.Commit());
    }
    EXPECT_EQ(CommittedNotes(), QList<int>{3});
}

}   // namespace
