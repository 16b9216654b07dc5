// A master client dataset with a nested-dataset field filled from a detail query, the nested
// client bound to it, and applying master and nested changes in one transaction.
#include "DataSetTestSupport.h"
#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/dataset/QueryDataSet.h"

#include <gtest/gtest.h>

namespace {

class NestedDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session->Execute(S("CREATE TABLE Booking (BookingNumber INTEGER PRIMARY KEY, Name VARCHAR(20))"));
        // The lines reference their booking: writing them in the wrong order fails.
        Session->Execute(S("CREATE TABLE Line (LineNumber INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "BookingNumber INTEGER REFERENCES Booking (BookingNumber), Text VARCHAR(20))"));
        ResetTables();

        MasterQuery.SetSQLText(S("SELECT BookingNumber, Name FROM Booking ORDER BY BookingNumber"));
        Source.SetDataSet(&MasterQuery);
        DetailQuery.SetName(S("Lines"));
        DetailQuery.SetSQLText(S("SELECT * FROM Line WHERE BookingNumber = :BookingNumber ORDER BY LineNumber"));
        DetailQuery.SetDataSource(&Source);
        Provider.SetDataSet(&MasterQuery);
        Provider.SetTableName(S("Booking"));
        DetailProvider.SetDataSet(&DetailQuery);
        DetailProvider.SetTableName(S("Line"));

        Master.SetProvider(&Provider);
        Master.CreateField<TIntegerField>(S("BookingNumber"));
        Master.CreateField<TStringField>(S("Name"))->SetSize(20);
        Field = Master.CreateField<TDataSetField>(S("LINES"));   // found without regard to case
        Nested.SetDataSetField(Field);
        Master.Open();
        Nested.Open();
    }

    void ResetTables()
    {
        Session->Execute(S("DELETE FROM Line"));
        Session->Execute(S("DELETE FROM Booking"));
        Session->Execute(S("INSERT INTO Booking VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cid')"));
        Session->Execute(S("INSERT INTO Line (LineNumber, BookingNumber, Text) VALUES (1, 1, 'a1'), (2, 1, 'a2'), (3, 2, 'b1')"));
    }

    // Reopens the master (and the nested dataset) on the database as it is now.
    void Reload()
    {
        Master.Close();
        Master.Open();
        Nested.Open();
        Master.First();
    }

    QString Db(const char* sql) const
    {
        const TDbResultSet rs = Session->Query(S(sql));
        QStringList out;
        for (int r = 0; r < rs.RowCount(); ++r)
            out << rs.Value(r, 0).AsString();
        return out.join(u',');
    }

    TDbEngine Engine{S(":memory:")};
    std::unique_ptr<TDbSession> Session = Engine.CreateSession();
    TSQLQuery MasterQuery{Session.get()};
    TDataSource Source;
    TSQLQuery DetailQuery{Session.get()};
    TDataSetProvider Provider;
    TDataSetProvider DetailProvider;
    TClientDataSet Master;
    TDataSetField* Field = nullptr;
    TClientDataSet Nested;
};

TEST_F(NestedDataSetTest, NestedViewFollowsTheMaster)
{
    EXPECT_EQ(Field->NestedDataSet(), &Nested);
    EXPECT_EQ(Master.FieldDefs().Find(S("Lines"))->DataType(), TFieldType::ftDataSet);
    EXPECT_TRUE(Field->IsNull());
    EXPECT_FALSE(DetailQuery.Active());   // read for each master row, then left as it was
    ASSERT_NE(Nested.FindField(S("Text")), nullptr);

    struct Step {
        const char* Move;
        int Booking;
        QStringList Lines;
    };
    const Step steps[] = {
        {"open", 1, {S("a1"), S("a2")}},
        {"next", 2, {S("b1")}},
        {"next", 3, {}},
        {"locate", 1, {S("a1"), S("a2")}},
        {"last", 3, {}},
        {"prior", 2, {S("b1")}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Move);
        const QString move = S(s.Move);
        if (move == u"next")
            Master.Next();
        else if (move == u"prior")
            Master.Prior();
        else if (move == u"last")
            Master.Last();
        else if (move == u"locate")
            Master.Locate(S("BookingNumber"), 1);
        EXPECT_EQ(Master.FieldByName(S("BookingNumber"))->AsInteger(), s.Booking);
        EXPECT_EQ(Nested.RecordCount(), s.Lines.size());
        EXPECT_EQ(Texts(Nested, "Text"), s.Lines);
    }

    Master.Close();
    EXPECT_FALSE(Nested.Active());
}

TEST_F(NestedDataSetTest, NestedChangesStayWithTheirMasterRowAndInTheirOwnLog)
{
    Master.First();
    Nested.First();
    Nested.Edit();
    Nested.FieldByName(S("Text"))->SetAsString(S("a1x"));
    Master.Next();   // posts the nested edit first
    EXPECT_EQ(Nested.State(), TDataSetState::dsBrowse);
    Nested.Append();
    Nested.FieldByName(S("BookingNumber"))->SetAsInteger(2);
    Nested.FieldByName(S("Text"))->SetAsString(S("b2"));
    Nested.Post();
    EXPECT_EQ(Texts(Nested, "Text"), (QStringList{S("b1"), S("b2")}));
    Master.First();
    EXPECT_EQ(Texts(Nested, "Text"), (QStringList{S("a1x"), S("a2")}));
    Master.Edit();
    Master.FieldByName(S("Name"))->SetAsString(S("Ann2"));
    Master.Post();
    EXPECT_EQ(Master.ChangeCount(), 1);
    EXPECT_EQ(Nested.ChangeCount(), 2);

    // Reopening the nested dataset keeps its changes: they live with the master's rows.
    Nested.Close();
    Nested.Open();
    EXPECT_EQ(Nested.ChangeCount(), 2);
    EXPECT_EQ(Texts(Nested, "Text"), (QStringList{S("a1x"), S("a2")}));

    Nested.First();
    Nested.RevertRecord();
    EXPECT_EQ(Texts(Nested, "Text"), (QStringList{S("a1"), S("a2")}));
    EXPECT_EQ(Nested.ChangeCount(), 1);
    Nested.CancelUpdates();
    EXPECT_EQ(Nested.ChangeCount(), 0);
    EXPECT_EQ(Master.ChangeCount(), 1);
    Master.Next();
    EXPECT_EQ(Texts(Nested, "Text"), QStringList{S("b1")});
}

TEST_F(NestedDataSetTest, MasterAppliesAllInOneTransaction)
{
    struct Case {
        const char* Name;
        bool DetailProvider;   // the detail query has a provider of its own
        bool ApplyNested;      // applied through the nested dataset
        bool OuterTransaction; // the caller holds a transaction around the applies
    };
    const Case cases[] = {
        {"detail provider, master applies", true, false, false},
        {"temporary provider, nested applies", false, true, false},
        {"inside the caller's transaction", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetTables();
        QStringList order;
        TDataSetProvider detailProvider;
        detailProvider.SetDataSet(&DetailQuery);
        detailProvider.SetTableName(S("Line"));
        detailProvider.AfterUpdateRecord = [&](TDataSetProvider&, TDeltaRecord& r, TUpdateKind) {
            order << S("Line:") + r.NewValue(S("Text")).AsString();
        };
        Provider.AfterUpdateRecord = [&](TDataSetProvider&, TDeltaRecord& r, TUpdateKind) {
            order << S("Booking:") + r.NewValue(S("Name")).AsString();
        };
        DetailQuery.SetProvider(c.DetailProvider ? &detailProvider : nullptr);
        Master.Close();
        Master.Open();
        Nested.Open();

        Master.First();
        Nested.First();
        Nested.Edit();
        Nested.FieldByName(S("Text"))->SetAsString(S("a1x"));
        Nested.Post();
        Master.Next();
        Nested.Append();
        Nested.FieldByName(S("BookingNumber"))->SetAsInteger(2);
        Nested.FieldByName(S("Text"))->SetAsString(S("b2"));
        Nested.Post();
        Master.First();
        Master.Edit();
        Master.FieldByName(S("Name"))->SetAsString(S("Ann2"));
        Master.Post();

        // Someone else changed the edited line: its record fails after the master's was
        // written, and everything is undone.
        Session->Execute(S("UPDATE Line SET Text = 'other' WHERE LineNumber = 1"));
        int reconciled = 0;
        Nested.OnReconcileError = [&](TClientDataSet& ds, const Exception&, TUpdateKind kind, const TDeltaRecord&) {
            EXPECT_EQ(&ds, &Nested);
            EXPECT_EQ(kind, TUpdateKind::ukModify);
            ++reconciled;
            return TReconcileAction::raSkip;
        };
        if (c.OuterTransaction)
            Session->BeginTransaction();
        const int failed = c.ApplyNested ? Nested.ApplyUpdates(0) : Master.ApplyUpdates(0);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(reconciled, 1);
        if (c.OuterTransaction) {
            EXPECT_TRUE(Session->InTransaction());
            Session->Commit();
        }
        EXPECT_FALSE(Session->InTransaction());
        EXPECT_EQ(Db("SELECT Name FROM Booking ORDER BY BookingNumber"), S("Ann,Bob,Cid"));
        EXPECT_EQ(Db("SELECT Text FROM Line ORDER BY LineNumber"), S("other,a2,b1"));
        EXPECT_EQ(Master.ChangeCount(), 1);
        EXPECT_EQ(Nested.ChangeCount(), 2);

        Session->Execute(S("UPDATE Line SET Text = 'a1' WHERE LineNumber = 1"));
        order.clear();
        EXPECT_EQ(c.ApplyNested ? Nested.ApplyUpdates(0) : Master.ApplyUpdates(0), 0);
        EXPECT_FALSE(Session->InTransaction());
        EXPECT_EQ(Db("SELECT Name FROM Booking ORDER BY BookingNumber"), S("Ann2,Bob,Cid"));
        EXPECT_EQ(Db("SELECT BookingNumber || ':' || Text FROM Line ORDER BY LineNumber"), S("1:a1x,1:a2,2:b1,2:b2"));
        EXPECT_EQ(Master.ChangeCount(), 0);
        EXPECT_EQ(Nested.ChangeCount(), 0);
        if (c.DetailProvider) {
            EXPECT_EQ(order, (QStringList{S("Booking:Ann2"), S("Line:a1x"), S("Line:b2")}));
        } else {
            EXPECT_EQ(order, QStringList{S("Booking:Ann2")});
        }
        EXPECT_EQ(Texts(Nested, "Text"), (QStringList{S("a1x"), S("a2")}));
        Nested.OnReconcileError = nullptr;
        Provider.AfterUpdateRecord = nullptr;
        DetailQuery.SetProvider(nullptr);
    }
}

// The text a resolved record stands for: the old one for a delete.
QString TextOf(TDeltaRecord& r, const char* field)
{
    return (r.UpdateKind() == TUpdateKind::ukDelete ? r.OldValue(S(field)) : r.NewValue(S(field))).AsString();
}

TEST_F(NestedDataSetTest, DeletingAMasterRowDeletesItsNestedRows)
{
    // The engine enforces the references, so deleting a booking before its lines fails.
    EXPECT_THROW(Session->Execute(S("DELETE FROM Booking WHERE BookingNumber = 1")), Exception);

    struct Case {
        const char* Name;
        bool NestedOpen;       // the nested dataset is open while the master row is deleted and applied
        bool DetailProvider;   // the detail query has a provider of its own (the order is seen)
    };
    const Case cases[] = {
        {"nested open, detail provider", true, true},
        {"nested open, temporary provider", true, false},
        {"nested closed, detail provider", false, true},
        {"nested closed, temporary provider", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetTables();
        QStringList order;
        DetailProvider.AfterUpdateRecord = [&](TDataSetProvider&, TDeltaRecord& r, TUpdateKind) {
            order << S("Line:") + TextOf(r, "Text");
        };
        Provider.AfterUpdateRecord = [&](TDataSetProvider&, TDeltaRecord& r, TUpdateKind) {
            order << S("Booking:") + TextOf(r, "Name");
        };
        DetailQuery.SetProvider(c.DetailProvider ? &DetailProvider : nullptr);
        Reload();
        // A change of another master row is written before the lines go.
        Master.Last();
        Master.Edit();
        Master.FieldByName(S("Name"))->SetAsString(S("Cid2"));
        Master.Post();
        Master.First();
        if (!c.NestedOpen)
            Nested.Close();
        Master.Delete();
        EXPECT_EQ(Master.ChangeCount(), 2);
        if (c.NestedOpen) {
            EXPECT_EQ(Nested.ChangeCount(), 2);
            EXPECT_EQ(Texts(Nested, "Text"), QStringList{S("b1")});   // the lines of the new current booking
        }

        EXPECT_EQ(Master.ApplyUpdates(0), 0);
        EXPECT_FALSE(Session->InTransaction());
        EXPECT_EQ(Db("SELECT Name FROM Booking ORDER BY BookingNumber"), S("Bob,Cid2"));
        EXPECT_EQ(Db("SELECT Text FROM Line ORDER BY LineNumber"), S("b1"));
        EXPECT_EQ(Master.ChangeCount(), 0);
        if (c.DetailProvider) {
            EXPECT_EQ(order, (QStringList{S("Booking:Cid2"), S("Line:a1"), S("Line:a2"), S("Booking:Ann")}));
        }
        Nested.Open();
        EXPECT_EQ(Nested.ChangeCount(), 0);
        EXPECT_EQ(Master.ApplyUpdates(0), 0);   // nothing is written twice
        EXPECT_EQ(Db("SELECT Text FROM Line ORDER BY LineNumber"), S("b1"));
        DetailProvider.AfterUpdateRecord = nullptr;
        Provider.AfterUpdateRecord = nullptr;
        DetailQuery.SetProvider(nullptr);
    }
}

TEST_F(NestedDataSetTest, CancellingTheMasterDeleteRestoresTheNestedRows)
{
    struct Case {
        const char* Name;
        bool CloseBeforeDelete;
        bool OpenBeforeCancel;   // the nested dataset, closed at the delete, sees the deletes when it opens
    };
    const Case cases[] = {
        {"nested open", false, false},
        {"nested closed", true, false},
        {"nested opened after the delete", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetTables();
        Reload();
        // The nested rows carry changes of their own: they come back with them.
        Nested.First();
        Nested.Edit();
        Nested.FieldByName(S("Text"))->SetAsString(S("a1x"));
        Nested.Post();
        Nested.Append();
        Nested.FieldByName(S("BookingNumber"))->SetAsInteger(1);
        Nested.FieldByName(S("Text"))->SetAsString(S("a3"));
        Nested.Post();
        EXPECT_EQ(Nested.ChangeCount(), 2);
        if (c.CloseBeforeDelete)
            Nested.Close();
        Master.First();
        Master.Delete();
        if (c.OpenBeforeCancel)
            Nested.Open();
        if (Nested.Active()) {
            // The two lines read from the database are deleted; the new one was never written.
            EXPECT_EQ(Nested.ChangeCount(), 2);
            // Their deletes belong to the booking's: the nested dataset alone does not undo them.
            Nested.CancelUpdates();
            EXPECT_EQ(Nested.ChangeCount(), 2);
        }

        Master.CancelUpdates();
        EXPECT_EQ(Master.ChangeCount(), 0);
        if (!Nested.Active())
            Nested.Open();
        Master.First();
        EXPECT_EQ(Master.FieldByName(S("BookingNumber"))->AsInteger(), 1);
        EXPECT_EQ(Texts(Nested, "Text"), (QStringList{S("a1x"), S("a2"), S("a3")}));
        EXPECT_EQ(Nested.ChangeCount(), 2);

        // What comes back is the changes made before the delete: written as such.
        EXPECT_EQ(Master.ApplyUpdates(0), 0);
        EXPECT_EQ(Db("SELECT BookingNumber FROM Booking ORDER BY BookingNumber"), S("1,2,3"));
        EXPECT_EQ(Db("SELECT BookingNumber || ':' || Text FROM Line ORDER BY LineNumber"), S("1:a1x,1:a2,2:b1,1:a3"));
        EXPECT_EQ(Nested.ChangeCount(), 0);
    }
}

TEST_F(NestedDataSetTest, AMasterRowNeverAppliedDropsItsNestedRows)
{
    const char* const ways[] = {"delete", "cancel updates"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ResetTables();
        Reload();
        Master.Append();
        Master.FieldByName(S("BookingNumber"))->SetAsInteger(4);
        Master.FieldByName(S("Name"))->SetAsString(S("Dan"));
        Master.Post();
        Nested.Append();
        Nested.FieldByName(S("BookingNumber"))->SetAsInteger(4);
        Nested.FieldByName(S("Text"))->SetAsString(S("d1"));
        Nested.Post();
        EXPECT_EQ(Nested.ChangeCount(), 1);
        if (S(way) == u"delete") {
            ASSERT_EQ(Master.FieldByName(S("BookingNumber"))->AsInteger(), 4);
            Master.Delete();
        } else {
            Master.CancelUpdates();
        }
        EXPECT_EQ(Master.ChangeCount(), 0);
        EXPECT_EQ(Nested.ChangeCount(), 0);
        EXPECT_EQ(Master.ApplyUpdates(0), 0);
        EXPECT_EQ(Db("SELECT BookingNumber FROM Booking ORDER BY BookingNumber"), S("1,2,3"));
        EXPECT_EQ(Db("SELECT Text FROM Line ORDER BY LineNumber"), S("a1,a2,b1"));
    }
}

TEST_F(NestedDataSetTest, AFailedDeleteKeepsWhatWasNotWritten)
{
    struct Case {
        const char* Name;
        const char* Interfere;   // another user's change that makes one delete fail
        const char* Undo;        // takes it back, for a second apply; nullptr when none follows
        int MaxErrors;
        TReconcileAction NestedAction, MasterAction;
        int Failed;
        const char* Bookings;
        const char* Lines;
        int MasterLog, NestedLog;
    };
    const Case cases[] = {
        // The line's delete fails: the transaction is rolled back, both logs stay.
        {"detail delete fails within the error limit", "UPDATE Line SET Text = 'other' WHERE LineNumber = 2",
         "UPDATE Line SET Text = 'a2' WHERE LineNumber = 2", 0, TReconcileAction::raSkip, TReconcileAction::raSkip, 1,
         "1,2,3", "a1,other,b1", 1, 2},
        // The line's delete fails and so does the booking's, which it still references;
        // cancelling the line's delete cannot undo it while the booking's delete is logged.
        {"detail delete fails, errors tolerated", "UPDATE Line SET Text = 'other' WHERE LineNumber = 2",
         "UPDATE Line SET Text = 'a2' WHERE LineNumber = 2", -1, TReconcileAction::raCancel,
         TReconcileAction::raSkip, 2, "1,2,3", "other,b1", 1, 1},
        // The lines are gone when the booking's delete fails: cancelling it brings back the
        // booking only.
        {"master delete fails after its lines", "UPDATE Booking SET Name = 'other' WHERE BookingNumber = 1", nullptr,
         -1, TReconcileAction::raSkip, TReconcileAction::raCancel, 1, "1,2,3", "b1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetTables();
        Reload();
        Master.Delete();
        Session->Execute(S(c.Interfere));
        Nested.OnReconcileError = [&](TClientDataSet&, const Exception&, TUpdateKind kind, const TDeltaRecord&) {
            EXPECT_EQ(kind, TUpdateKind::ukDelete);
            return c.NestedAction;
        };
        Master.OnReconcileError = [&](TClientDataSet&, const Exception&, TUpdateKind kind, const TDeltaRecord&) {
            EXPECT_EQ(kind, TUpdateKind::ukDelete);
            return c.MasterAction;
        };
        EXPECT_EQ(Master.ApplyUpdates(c.MaxErrors), c.Failed);
        EXPECT_FALSE(Session->InTransaction());
        EXPECT_EQ(Db("SELECT BookingNumber FROM Booking ORDER BY BookingNumber"), S(c.Bookings));
        EXPECT_EQ(Db("SELECT Text FROM Line ORDER BY LineNumber"), S(c.Lines));
        EXPECT_EQ(Master.ChangeCount(), c.MasterLog);
        EXPECT_EQ(Nested.ChangeCount(), c.NestedLog);
        Master.First();
        if (c.MasterLog == 0) {
            EXPECT_EQ(Master.FieldByName(S("BookingNumber"))->AsInteger(), 1);
            EXPECT_EQ(Nested.RecordCount(), 0);   // lines deleted in the database stay deleted
        } else {
            EXPECT_EQ(Master.FieldByName(S("BookingNumber"))->AsInteger(), 2);
        }
        if (c.Undo) {
            Session->Execute(S(c.Undo));
            EXPECT_EQ(Master.ApplyUpdates(0), 0);
            EXPECT_EQ(Db("SELECT BookingNumber FROM Booking ORDER BY BookingNumber"), S("2,3"));
            EXPECT_EQ(Db("SELECT Text FROM Line ORDER BY LineNumber"), S("b1"));
            EXPECT_EQ(Master.ChangeCount(), 0);
            EXPECT_EQ(Nested.ChangeCount(), 0);
        }
        Nested.OnReconcileError = nullptr;
        Master.OnReconcileError = nullptr;
    }
}

} // namespace
