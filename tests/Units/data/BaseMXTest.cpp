#include "DataTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseMX.h"
#include "Units/data/BaseXX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/qxObserver.h"
#include "Units/schema/DataClasses.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace {

// ---------------------------------------------------------------------------------------
// Managers without data classes: the template operations of the base

class TStubMX : public TBaseMX {
public:
    QStringList* Log = nullptr;
    bool Fail = false;
    bool ApplyResult = true;
    int ApplyCalls = 0;

    void DiscardData() override {}
    bool ApplyData() override
    {
        ++ApplyCalls;
        if (Log)
            *Log << QStringLiteral("apply");
        if (Fail)
            throw Exception(QStringLiteral("apply failed"));
        return ApplyResult;
    }
    bool RefreshData() override
    {
        if (Log)
            *Log << QStringLiteral("refresh");
        if (Fail)
            throw Exception(QStringLiteral("refresh failed"));
        return true;
    }
    TBasicClient* GetMasterDataset() override { return nullptr; }
};

TEST(TBaseMXTest, ReloadAndApplyCallTheAfterEventEvenWhenTheyFail)
{
    struct TCase {
        const char* Name;
        bool Fail;
        std::function<bool(TStubMX&)> Run;
        const char* Expected;
    };
    const TCase cases[] = {
        {"reload", false, [](TStubMX& m) { return m.ReloadData(); }, "before refresh,refresh,after refresh"},
        {"reload fails", true, [](TStubMX& m) { return m.ReloadData(); }, "before refresh,refresh,after refresh"},
        {"apply", false, [](TStubMX& m) { return m.ApplyUpdates(QStringLiteral("caller")); },
         "before apply,apply,after apply"},
        {"apply fails", true, [](TStubMX& m) { return m.ApplyUpdates(); }, "before apply,apply,after apply"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList log;
        TStubMX mx;
        mx.Log = &log;
        mx.Fail = c.Fail;
        mx.BeforeRefreshData = [&](TObject* Sender) {
            EXPECT_EQ(Sender, &mx);
            log << QStringLiteral("before refresh");
        };
        mx.AfterRefreshData = [&](TObject*) { log << QStringLiteral("after refresh"); };
        mx.BeforeApplyData = [&](TObject*) { log << QStringLiteral("before apply"); };
        mx.AfterApplyData = [&](TObject* Sender) {
            EXPECT_EQ(Sender, &mx);
            log << QStringLiteral("after apply");
        };
        if (c.Fail)
            EXPECT_THROW(c.Run(mx), Exception);
        else
            EXPECT_TRUE(c.Run(mx));
        EXPECT_EQ(log.join(QLatin1Char(',')), QString::fromLatin1(c.Expected));
    }
}

TEST(TBaseMXTest, ApplyModeIsKeptOnlyWhenItChangesAndTheApplySucceeds)
{
    struct TCase {
        const char* Name;
        TApplyMode Mode;
        bool ApplyResult;
        int ApplyCalls;
        TApplyMode Expected;
    };
    const TCase cases[] = {
        {"same mode", TApplyMode::amInsert, true, 0, TApplyMode::amInsert},
        {"new mode applied", TApplyMode::amDelete, true, 1, TApplyMode::amDelete},
        {"new mode not applied", TApplyMode::amDelete, false, 1, TApplyMode::amInsert},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStubMX mx;
        mx.ApplyResult = c.ApplyResult;
        EXPECT_EQ(mx.ApplyMode(), TApplyMode::amInsert);
        mx.SetApplyMode(c.Mode);
        EXPECT_EQ(mx.ApplyCalls, c.ApplyCalls);
        EXPECT_EQ(mx.ApplyMode(), c.Expected);
    }
}

// ---------------------------------------------------------------------------------------
// A group with its members: master and detail on their own tables

void AddAttributes(TTableDef& ADef, const QString& AKey, const QStringList& AIntegers)
{
    ADef.Add(AKey, TFieldType::ftAutoInc, 4, false, true, true, 0, 0, {}, {}, {}, {});
    for (const QString& name : AIntegers)
        ADef.Add(name, TFieldType::ftInteger, 0, false, true, false, 0, 0, {}, {}, {}, {});
    ADef.Add(QStringLiteral("Name"), TFieldType::ftString, 50, false, true, false, 0, 0, {}, {}, {}, {});
    for (int i = 0; i < ADef.Count(); ++i)
        ADef.Items(i)->Original = true;
}

class TGroupFX : public TExtQuery {
public:
    explicit TGroupFX(TComponent* AOwner) : TExtQuery(AOwner)
    {
        TTableDef def;
        def.SetTableName(QStringLiteral("Grp"));
        AddAttributes(def, QStringLiteral("GroupNumber"), {});
        SetTableDef(&def);
        SetOrderBySQL(QStringLiteral("ORDER BY GroupNumber"));
    }
};

class TMemberFX : public TExtQuery {
public:
    explicit TMemberFX(TComponent* AOwner) : TExtQuery(AOwner)
    {
        TTableDef def;
        def.SetTableName(QStringLiteral("Member"));
        AddAttributes(def, QStringLiteral("MemberNumber"), {QStringLiteral("GroupNumber")});
        SetTableDef(&def);
        SetOrderBySQL(QStringLiteral("ORDER BY MemberNumber"));
    }
};

// The members follow their group; deletions and row checks can be steered by the test.
class TGroupMX : public TImplementedBaseMX {
public:
    explicit TGroupMX(TDbState* AState) : TImplementedBaseMX(nullptr, AState, FXClass<TGroupFX>(), FXClass<TMemberFX>())
    {
        LinkFX(MasterFX(), DetailFX(), QStringLiteral("GroupNumber"), QStringLiteral("GroupNumber"));
    }

    QString RefusedName;
    QStringList* UpdateLog = nullptr;
    std::function<void(TDataSet&)> OnValidateRow;

    void ValidateRowData(TDataSet& DataSet) override
    {
        if (OnValidateRow)
            OnValidateRow(DataSet);
    }
    bool CheckDeletion(TDataSet& DataSet, QString& ErrorMessage) override
    {
        if (!RefusedName.isEmpty() && DataSet.FieldByName(QStringLiteral("Name"))->AsString() == RefusedName) {
            ErrorMessage = QStringLiteral("in use");
            return false;
        }
        return TImplementedBaseMX::CheckDeletion(DataSet, ErrorMessage);
    }

protected:
    void BeforeUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind,
                            bool& Applied) override
    {
        TImplementedBaseMX::BeforeUpdateRecord(Sender, DeltaDS, UpdateKind, Applied);
        if (UpdateLog)
            *UpdateLog << (DeltaDS.IndexOf(QStringLiteral("MemberNumber")) >= 0 ? QStringLiteral("member ")
                                                                                 : QStringLiteral("group "))
                              + DeltaDS.NewValue(QStringLiteral("Name")).AsString();
    }
};

// Shows the groups whose name is not "B" while filtering.
class TGroupFilterMX : public TImplementedFilterBaseMX {
public:
    explicit TGroupFilterMX(TDbState* AState)
        : TImplementedFilterBaseMX(nullptr, AState, FXClass<TGroupFX>(), FXClass<TMemberFX>())
    {
        LinkFX(MasterFX(), DetailFX(), QStringLiteral("GroupNumber"), QStringLiteral("GroupNumber"));
    }

protected:
    bool CheckFiltration() override
    {
        return MasterDataset()->FieldByName(QStringLiteral("Name"))->AsString() != QStringLiteral("B");
    }
};

QString Column(TDataSet& ADataSet, const QString& AFieldName)
{
    QStringList values;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        values << ADataSet.FieldByName(AFieldName)->AsString();
    return values.join(QLatin1Char(','));
}

void SetName(TDataSet& ADataSet, const QString& AName)
{
    ADataSet.Edit();
    ADataSet.FieldByName(QStringLiteral("Name"))->SetAsString(AName);
}

class TBaseMXDb : public TPoolTest {
protected:
    void SetUp() override
    {
        TPoolTest::SetUp();
        TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.SetUp"), nullptr, true);
        state->Execute(QStringLiteral("CREATE TABLE Grp (GroupNumber INT IDENTITY(1,1) PRIMARY KEY, "
                                      "Name VARCHAR(50) NOT NULL)"));
        state->Execute(QStringLiteral("CREATE TABLE Member (MemberNumber INT IDENTITY(1,1) PRIMARY KEY, "
                                      "GroupNumber INT NOT NULL, Name VARCHAR(50) NOT NULL)"));
        for (const char* name : {"A", "B", "C"})
            state->Execute(QStringLiteral("INSERT INTO Grp (Name) VALUES ('%1')").arg(QLatin1String(name)));
        for (const char* row : {"1, 'a1'", "1, 'a2'", "1, 'a3'", "2, 'b1'"})
            state->Execute(QStringLiteral("INSERT INTO Member (GroupNumber, Name) VALUES (%1)").arg(QLatin1String(row)));
        TXState::Drop(state, true);
    }

    QString Groups() const { return CommittedRows(QStringLiteral("SELECT GroupNumber, Name FROM Grp ORDER BY GroupNumber")); }
    QString Members() const
    {
        return CommittedRows(QStringLiteral("SELECT GroupNumber, Name FROM Member ORDER BY MemberNumber"));
    }

    static constexpr const char* InitialGroups = "1:A,2:B,3:C";
    static constexpr const char* InitialMembers = "1:a1,1:a2,1:a3,2:b1";
};

TEST_F(TBaseMXDb, LinkedManagerLoadsTheMembersOfTheCurrentGroup)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Load"), nullptr, true);
    {
        TGroupMX mx(state);
        EXPECT_EQ(mx.FXCount(), 2);
        EXPECT_EQ(mx.MasterFX()->State(), state);
        EXPECT_EQ(mx.DetailFX()->State(), state);
        EXPECT_EQ(mx.DetailDataset()->MasterFX(), mx.MasterFX());
        for (TExtQuery* fx : {mx.MasterFX(), mx.DetailFX()}) {
            EXPECT_TRUE(fx->SelectMode().Contains(TSelectMode::smParam));
            EXPECT_TRUE(fx->SelectMode().Contains(TSelectMode::smAuto));
        }
        ASSERT_TRUE(mx.ReloadData());
        EXPECT_EQ(Column(*mx.MasterDataset(), QStringLiteral("Name")), QStringLiteral("A,B,C"));
        mx.MasterDataset()->First();
        EXPECT_EQ(Column(*mx.DetailDataset(), QStringLiteral("Name")), QStringLiteral("a1,a2,a3"));
        mx.MasterDataset()->Next();
        EXPECT_EQ(Column(*mx.DetailDataset(), QStringLiteral("Name")), QStringLiteral("b1"));
        EXPECT_FALSE(mx.Modified());
    }
    TXState::Drop(state, true);
}

TEST_F(TBaseMXDb, PostDataPostsTheDetailBeforeTheMaster)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Post"), nullptr, true);
    {
        TGroupMX mx(state);
        mx.ReloadData();
        QStringList posted;
        QList<bool> posting;
        auto watch = [&](TBasicClient* AClient, const QString& AName) {
            return AClient->EventSubject().CreateAttached([&, AName](TqxObserver*, int AMsg, void*) {
                if (AMsg == ClientMsg::AfterPost) {
                    posted << AName;
                    posting << mx.HasOperationalStates(TMXOperationalStates{TMXOperationalState::mxPost});
                }
            });
        };
        auto masterObserver = watch(mx.MasterDataset(), QStringLiteral("master"));
        auto detailObserver = watch(mx.DetailDataset(), QStringLiteral("detail"));
        mx.MasterDataset()->First();
        SetName(*mx.MasterDataset(), QStringLiteral("A2"));
        SetName(*mx.DetailDataset(), QStringLiteral("a1x"));
        EXPECT_TRUE(mx.Modified());

        EXPECT_TRUE(mx.PostData());
        EXPECT_EQ(posted, (QStringList{QStringLiteral("detail"), QStringLiteral("master")}));
        EXPECT_EQ(posting, (QList<bool>{true, true}));
        EXPECT_TRUE(mx.OperationalStates().IsEmpty());
        EXPECT_EQ(mx.MasterDataset()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(mx.DetailDataset()->State(), TDataSetState::dsBrowse);
        EXPECT_TRUE(mx.Modified());   // posted, not applied
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, CancelDataCancelsEveryEdit)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Cancel"), nullptr, true);
    {
        TGroupMX mx(state);
        mx.ReloadData();
        mx.MasterDataset()->First();
        SetName(*mx.MasterDataset(), QStringLiteral("A2"));
        SetName(*mx.DetailDataset(), QStringLiteral("a1x"));
        mx.CancelData();
        EXPECT_EQ(mx.MasterDataset()->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(mx.DetailDataset()->State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(mx.Modified());
        EXPECT_EQ(Column(*mx.MasterDataset(), QStringLiteral("Name")), QStringLiteral("A,B,C"));
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, ApplyDataWritesMasterThenDetailInOneTransaction)
{
    struct TCase {
        const char* Name;
        bool FailingMember;
        const char* Groups;
        const char* Members;
    };
    // The failure first: it must leave the tables as they were for the good apply.
    const TCase cases[] = {
        {"a member fails", true, InitialGroups, InitialMembers},
        {"all rows good", false, "1:A2,2:B,3:C", "1:a1x,1:a2,1:a3,2:b1,1:a4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Apply"), nullptr, true);
        QStringList updates;
        {
            TGroupMX mx(state);
            mx.UpdateLog = &updates;
            mx.ReloadData();
            mx.MasterDataset()->First();
            SetName(*mx.MasterDataset(), QStringLiteral("A2"));
            mx.MasterDataset()->Post();
            TBasicClient* members = mx.DetailDataset();
            SetName(*members, QStringLiteral("a1x"));
            members->Post();
            members->Append();
            members->FieldByName(QStringLiteral("GroupNumber"))->SetAsInteger(1);
            if (!c.FailingMember)
                members->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("a4"));
            members->Post();
            if (c.FailingMember) {
                EXPECT_THROW(mx.ApplyData(), Exception);
            } else {
                EXPECT_TRUE(mx.ApplyData());
                EXPECT_FALSE(mx.Modified());
            }
            EXPECT_TRUE(mx.OperationalStates().IsEmpty());
        }
        TXState::Drop(state, true);
        if (!c.FailingMember)
            EXPECT_EQ(updates, (QStringList{QStringLiteral("group A2"), QStringLiteral("member a1x"),
                                            QStringLiteral("member a4")}));
        EXPECT_EQ(Groups(), QString::fromLatin1(c.Groups));
        EXPECT_EQ(Members(), QString::fromLatin1(c.Members));
    }
}

TEST_F(TBaseMXDb, DiscardDataRestoresTheLoadedRows)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Discard"), nullptr, true);
    {
        TGroupMX mx(state);
        mx.ReloadData();
        mx.MasterDataset()->First();
        SetName(*mx.MasterDataset(), QStringLiteral("A2"));
        mx.MasterDataset()->Post();
        mx.DetailDataset()->First();
        mx.DetailDataset()->Delete();
        ASSERT_TRUE(mx.Modified());

        mx.DiscardData();
        EXPECT_FALSE(mx.Modified());
        EXPECT_TRUE(mx.OperationalStates().IsEmpty());
        EXPECT_EQ(Column(*mx.MasterDataset(), QStringLiteral("Name")), QStringLiteral("A,B,C"));
        mx.MasterDataset()->First();
        EXPECT_EQ(Column(*mx.DetailDataset(), QStringLiteral("Name")), QStringLiteral("a1,a2,a3"));
        EXPECT_TRUE(mx.ApplyData());
    }
    TXState::Drop(state, true);
    EXPECT_EQ(Groups(), QString::fromLatin1(InitialGroups));
    EXPECT_EQ(Members(), QString::fromLatin1(InitialMembers));
}

TEST_F(TBaseMXDb, DeleteAllDeletesTheDetailRowsAndTheCurrentMasterRowOnly)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.DeleteAll"), nullptr, true);
    {
        TGroupMX mx(state);
        mx.ReloadData();
        QStringList deleted;
        auto observer = mx.DetailDataset()->EventSubject().CreateAttached([&](TqxObserver*, int AMsg, void* AData) {
            if (AMsg == ClientMsg::BeforeDelete)
                deleted << static_cast<TBasicClient*>(AData)->FieldByName(QStringLiteral("Name"))->AsString();
        });
        auto masterObserver = mx.MasterDataset()->EventSubject().CreateAttached([&](TqxObserver*, int AMsg, void* AData) {
            if (AMsg == ClientMsg::BeforeDelete)
                deleted << static_cast<TBasicClient*>(AData)->FieldByName(QStringLiteral("Name"))->AsString();
        });
        mx.MasterDataset()->First();
        mx.DeleteAll();
        EXPECT_EQ(deleted, (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                                        QStringLiteral("A")}));
        EXPECT_EQ(Column(*mx.MasterDataset(), QStringLiteral("Name")), QStringLiteral("B,C"));
        EXPECT_TRUE(mx.ApplyData());
    }
    TXState::Drop(state, true);
    EXPECT_EQ(Groups(), QStringLiteral("2:B,3:C"));
    EXPECT_EQ(Members(), QStringLiteral("2:b1"));
}

TEST_F(TBaseMXDb, RefusedDeletionIsAbortedSilently)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Refuse"), nullptr, true);
    {
        TGroupMX mx(state);
        QString message = QStringLiteral("stale");
        EXPECT_TRUE(mx.CheckDeletion(*mx.MasterDataset(), message));
        EXPECT_TRUE(message.isEmpty());

        mx.ReloadData();
        mx.RefusedName = QStringLiteral("a2");
        TBasicClient* members = mx.DetailDataset();
        ASSERT_TRUE(members->Locate(QStringLiteral("Name"), Variant(QStringLiteral("a2"))));
        EXPECT_THROW(members->Delete(), EAbort);
        EXPECT_EQ(Column(*members, QStringLiteral("Name")), QStringLiteral("a1,a2,a3"));
        ASSERT_TRUE(members->Locate(QStringLiteral("Name"), Variant(QStringLiteral("a3"))));
        members->Delete();
        EXPECT_EQ(Column(*members, QStringLiteral("Name")), QStringLiteral("a1,a2"));

        // A refusal during DeleteAll stops it before the master row goes.
        mx.MasterDataset()->First();
        EXPECT_THROW(mx.DeleteAll(), EAbort);
        EXPECT_EQ(Column(*mx.MasterDataset(), QStringLiteral("Name")), QStringLiteral("A,B,C"));
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, OperationalStatesAreSetWhileAnOperationRunsAndClearedAfterwards)
{
    struct TCase {
        const char* Name;
        TMXOperationalState State;
        int Msg;
        std::function<void(TGroupMX&)> Run;
    };
    const TCase cases[] = {
        {"close", TMXOperationalState::mxClose, ClientMsg::BeforeClose, [](TGroupMX& m) { m.CloseData(); }},
        {"refresh", TMXOperationalState::mxRefresh, ClientMsg::AfterOpen, [](TGroupMX& m) { m.RefreshData(); }},
        {"cancel", TMXOperationalState::mxCancel, ClientMsg::AfterCancel,
         [](TGroupMX& m) {
             SetName(*m.MasterDataset(), QStringLiteral("x"));
             m.CancelData();
         }},
        {"discard", TMXOperationalState::mxDiscard, ClientMsg::AfterCancel,
         [](TGroupMX& m) {
             SetName(*m.MasterDataset(), QStringLiteral("x"));
             m.DiscardData();
         }},
    };
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.States"), nullptr, true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGroupMX mx(state);
        mx.ReloadData();
        bool seen = false;
        auto observer = mx.MasterDataset()->EventSubject().CreateAttached([&](TqxObserver*, int AMsg, void*) {
            if (AMsg == c.Msg)
                seen = seen || mx.HasOperationalStates(TMXOperationalStates{c.State});
        });
        c.Run(mx);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(mx.OperationalStates().IsEmpty());
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, CloseDataClosesEveryClientAndLeavesNoOperationalState)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Close"), nullptr, true);
    {
        TGroupMX mx(state);
        mx.ReloadData();
        ASSERT_TRUE(mx.DetailDataset()->Active());
        mx.CloseData();
        EXPECT_FALSE(mx.MasterDataset()->Active());
        EXPECT_FALSE(mx.DetailDataset()->Active());
        EXPECT_TRUE(mx.OperationalStates().IsEmpty());
        EXPECT_TRUE(mx.Modified());   // closed counts as not browsing

        // Closing while an error is handled raises nothing of its own.
        try {
            throw Exception(QStringLiteral("caller's error"));
        } catch (const Exception&) {
            mx.ReloadData();
            EXPECT_NO_THROW(mx.CloseData());
        }
        EXPECT_FALSE(mx.MasterDataset()->Active());
        EXPECT_TRUE(mx.OperationalStates().IsEmpty());
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, FailingRefreshNamesTheStatementAndLeavesNoOperationalState)
{
    class TMissingFX : public TExtQuery {
    public:
        explicit TMissingFX(TComponent* AOwner) : TExtQuery(AOwner)
        {
            TTableDef def;
            def.SetTableName(QStringLiteral("Missing"));
            AddAttributes(def, QStringLiteral("MissingNumber"), {});
            SetTableDef(&def);
        }
    };
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.RefreshFails"), nullptr, true);
    {
        TImplementedBaseMX mx(nullptr, state, FXClass<TGroupFX>(), FXClass<TMissingFX>());
        try {
            mx.ReloadData();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            EXPECT_TRUE(E.Message().endsWith(QLatin1Char('(') + mx.DetailFX()->SQL().Text() + QLatin1Char(')')))
                << E.Message().toStdString();
        }
        EXPECT_TRUE(mx.MasterDataset()->Active());   // the data classes before the failing one were read
        EXPECT_TRUE(mx.OperationalStates().IsEmpty());
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, RefreshReadsTheRowsAfreshAndKeepsTheDetailOpen)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Refresh"), nullptr, true);
    {
        TGroupMX mx(state);
        mx.ReloadData();
        mx.MasterDataset()->First();
        state->Execute(QStringLiteral("UPDATE Grp SET Name = 'A9' WHERE GroupNumber = 1"));
        state->Execute(QStringLiteral("INSERT INTO Member (GroupNumber, Name) VALUES (1, 'a9')"));
        EXPECT_TRUE(mx.ReloadData());
        EXPECT_TRUE(mx.DetailDataset()->Active());
        mx.MasterDataset()->First();
        EXPECT_EQ(mx.MasterDataset()->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("A9"));
        EXPECT_EQ(Column(*mx.DetailDataset(), QStringLiteral("Name")), QStringLiteral("a1,a2,a3,a9"));
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, ValidateDataChecksEveryMasterRowAndKeepsThePosition)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Validate"), nullptr, true);
    {
        TGroupMX mx(state);
        mx.ReloadData();
        QStringList visited;
        mx.OnValidateRow = [&](TDataSet& DataSet) {
            EXPECT_TRUE(mx.HasOperationalStates(TMXOperationalStates{TMXOperationalState::mxValidate}));
            const QString name = DataSet.FieldByName(QStringLiteral("Name"))->AsString();
            visited << name;
            if (name == QStringLiteral("B"))
                mx.ValidateDataSet().ErrorAdd(QStringLiteral("Grp"), DataSet.RecNo(), 1, QStringLiteral("Name"));
        };
        mx.MasterDataset()->First();
        mx.MasterDataset()->Next();
        mx.MasterDataset()->Next();
        EXPECT_FALSE(mx.ValidateData());
        EXPECT_EQ(visited, (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
        EXPECT_EQ(mx.MasterDataset()->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("C"));
        EXPECT_TRUE(mx.OperationalStates().IsEmpty());

        mx.OnValidateRow = [](TDataSet&) {};
        EXPECT_TRUE(mx.ValidateData());   // the list was emptied first
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, FilterManagerFiltersTheMasterByCheckFiltration)
{
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.Filter"), nullptr, true);
    {
        TGroupFilterMX mx(state);
        EXPECT_TRUE(mx.FilterActive());
        mx.ReloadData();
        EXPECT_EQ(Column(*mx.MasterDataset(), QStringLiteral("Name")), QStringLiteral("A,C"));

        struct TStep {
            const char* Name;
            std::function<void()> Action;
            const char* Rows;
        };
        const TStep steps[] = {
            {"filter off", [&] { mx.SetFilterActive(false); }, "A,B,C"},
            {"filtered on demand", [&] { mx.InvokeFilter(TFilterMXType::fmtFiltered); }, "A,C"},
            {"unfiltered on demand", [&] { mx.InvokeFilter(TFilterMXType::fmtUnfiltered); }, "A,B,C"},
            {"filtered again", [&] { mx.InvokeFilter(TFilterMXType::fmtFiltered); }, "A,C"},
            {"refresh restores the default", [&] { mx.ReloadData(); }, "A,B,C"},
            {"filter on", [&] { mx.SetFilterActive(true); }, "A,C"},
        };
        for (const TStep& s : steps) {
            SCOPED_TRACE(s.Name);
            s.Action();
            EXPECT_EQ(Column(*mx.MasterDataset(), QStringLiteral("Name")), QString::fromLatin1(s.Rows));
        }
    }
    TXState::Drop(state, false);
}

TEST_F(TBaseMXDb, PostErrorsGoThroughValidationAndTheInvalidDataHandler)
{
    struct TCase {
        const char* Name;
        bool Validates;                 // ValidateRowData reports the empty name
        int HandlerAnswer;              // -1: no handler; 0: refuses; 1: fixes the row and retries
        const char* Outcome;            // "posted", "aborted" or "raised"
        const char* Names;
    };
    const TCase cases[] = {
        {"handler fixes and retries", true, 1, "posted", "A,B,C,fixed"},
        {"handler refuses", true, 0, "aborted", "A,B,C"},
        {"no handler", true, -1, "raised", "A,B,C"},
        {"nothing invalid", false, 1, "raised", "A,B,C"},
    };
    TDbState* state = TXState::Get(QStringLiteral("TBaseMXDb.PostError"), nullptr, true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGroupMX mx(state);
        mx.ReloadData();
        TBasicClient* groups = mx.MasterDataset();
        groups->FieldByName(QStringLiteral("Name"))->SetRequired(true);
        QString seenError;
        mx.OnValidateRow = [&](TDataSet& DataSet) {
            seenError = mx.GenericException() ? QString::fromUtf8(mx.GenericException()->what()) : QString();
            if (c.Validates && DataSet.FieldByName(QStringLiteral("Name"))->IsNull())
                mx.ValidateDataSet().ErrorAdd(QStringLiteral("Grp"), 0, 1, QStringLiteral("Name"));
        };
        int handled = 0;
        if (c.HandlerAnswer >= 0)
            mx.HandleInvalidData = [&](TDataSet* DataSet, TValidateDataSet* ErrorDataSet) {
                ++handled;
                EXPECT_EQ(DataSet, groups);
                EXPECT_EQ(ErrorDataSet, &mx.ValidateDataSet());
                if (c.HandlerAnswer == 0)
                    return false;
                DataSet->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("fixed"));
                return true;
            };
        groups->Append();
        groups->DisableControls();
        const QString outcome = [&] {
            try {
                groups->Post();
                return QStringLiteral("posted");
            } catch (const EAbort&) {
                return QStringLiteral("aborted");
            } catch (const EDatabaseError&) {
                return QStringLiteral("raised");
            }
        }();
        EXPECT_EQ(outcome, QString::fromLatin1(c.Outcome));
        EXPECT_TRUE(seenError.contains(QStringLiteral("Name"))) << seenError.toStdString();
        EXPECT_EQ(mx.GenericException(), nullptr);
        if (outcome == QStringLiteral("aborted")) {
            EXPECT_EQ(groups->State(), TDataSetState::dsBrowse);
            EXPECT_FALSE(groups->ControlsDisabled());
        } else {
            if (groups->State() != TDataSetState::dsBrowse)
                groups->Cancel();
            groups->EnableControls();
        }
        EXPECT_EQ(handled, c.Validates && c.HandlerAnswer >= 0 ? 1 : 0);
        EXPECT_EQ(Column(*groups, QStringLiteral("Name")), QString::fromLatin1(c.Names));
    }
    TXState::Drop(state, false);
}

}   // namespace

// ---------------------------------------------------------------------------------------
// An editing unit with a group manager on its state

namespace {

class TGroupXX : public TBaseXX {
public:
    TGroupXX() : MX(std::make_unique<TGroupMX>(State())) { MX->ReloadData(); }
    ~TGroupXX() override { MX.reset(); }

    std::unique_ptr<TGroupMX> MX;

    bool GetModified() override { return MX->Modified(); }
    bool ValidateData() override { return MX->ValidateData(); }
    bool ApplyData() override { return MX->ApplyUpdates(); }
};

} // namespace

TEST_F(TBaseMXDb, EditingUnitSavesMasterAndDetailTogetherOrNothing)
{
    struct TCase {
        const char* Name;
        bool Invalid;         // the row check refuses the group
        bool FailingMember;   // the new member has no name: its insert fails half-way
        const char* Groups;
        const char* Members;
    };
    const TCase cases[] = {
        {"validation fails", true, false, InitialGroups, InitialMembers},
        {"a member fails half-way", false, true, InitialGroups, InitialMembers},
        {"saved", false, false, "1:A2,2:B,3:C", "1:a1x,1:a2,1:a3,2:b1,1:a4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            TGroupXX xx;
            if (c.Invalid)
                xx.MX->OnValidateRow = [&](TDataSet& ADataSet) {
                    xx.MX->ValidateDataSet().ErrorAdd(QStringLiteral("Grp"), ADataSet.RecNo(), 1, QStringLiteral("Name"));
                };
            TBasicClient* groups = xx.MX->MasterDataset();
            groups->First();
            SetName(*groups, QStringLiteral("A2"));
            groups->Post();
            TBasicClient* members = xx.MX->DetailDataset();
            SetName(*members, QStringLiteral("a1x"));
            members->Post();
            members->Append();
            members->FieldByName(QStringLiteral("GroupNumber"))->SetAsInteger(1);
            if (!c.FailingMember)
                members->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("a4"));
            members->Post();
            if (c.FailingMember)
                EXPECT_THROW(xx.SaveData(false), Exception);
            else
                EXPECT_EQ(xx.SaveData(false), !c.Invalid);
            // Nothing is committed before the unit goes.
            EXPECT_EQ(Groups(), QString::fromLatin1(InitialGroups));
        }
        EXPECT_EQ(Groups(), QString::fromLatin1(c.Groups));
        EXPECT_EQ(Members(), QString::fromLatin1(c.Members));
    }
}
