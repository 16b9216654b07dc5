// Data sources linking detail queries to a master, and the post-error handler.
#include "DataSetTestSupport.h"
#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/dataset/QueryDataSet.h"

#include <gtest/gtest.h>

namespace {

class DataSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session->Execute(S("CREATE TABLE Line (LineNumber INTEGER PRIMARY KEY AUTOINCREMENT, BookingNumber INTEGER, "
                           "Text VARCHAR(20))"));
        Session->Execute(S("INSERT INTO Line (BookingNumber, Text) VALUES (1, 'a1'), (1, 'a2'), (2, 'b1')"));
        Master.FieldDefs().Add(S("BookingNumber"), TFieldType::ftInteger);
        Master.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Master.CreateDataSet();
        Master.AppendRecord({1, S("Ann")});
        Master.AppendRecord({2, S("Bob")});
        Master.AppendRecord({3, S("Cid")});
        Source.SetDataSet(&Master);
        Detail.SetSQLText(S("SELECT Text FROM Line WHERE BookingNumber = :BookingNumber ORDER BY LineNumber"));
    }

    TDbEngine Engine{S(":memory:")};
    std::unique_ptr<TDbSession> Session = Engine.CreateSession();
    TClientDataSet Master;
    TDataSource Source;
    TSQLQuery Detail{Session.get()};
};

TEST_F(DataSourceTest, ParametersTakeTheMastersCurrentRow)
{
    Detail.SetDataSource(&Source);
    EXPECT_EQ(Detail.DataSource(), &Source);
    struct Case {
        int MasterRecNo;
        QStringList Lines;
    };
    const Case cases[] = {{1, {S("a1"), S("a2")}}, {2, {S("b1")}}, {3, {}}, {1, {S("a1"), S("a2")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MasterRecNo);
        Master.SetRecNo(c.MasterRecNo);
        Detail.Close();
        Detail.Open();
        EXPECT_EQ(Texts(Detail, "Text"), c.Lines);
        // A parameter without a type takes the master field's.
        EXPECT_EQ(Detail.ParamByName(S("BookingNumber")).DataType(), TFieldType::ftInteger);
        EXPECT_EQ(Detail.ParamByName(S("BookingNumber")).AsInteger(), Master.FieldByName(S("BookingNumber"))->AsInteger());
    }

    // A master without rows gives no detail rows rather than the last master's.
    Master.SetRecNo(2);
    Master.EmptyDataSet();
    Detail.Close();
    Detail.Open();
    EXPECT_TRUE(Detail.IsEmpty());
    EXPECT_TRUE(Detail.ParamByName(S("BookingNumber")).IsNull());

    // A closed master leaves the parameters as the caller set them.
    Master.Close();
    Detail.Close();
    Detail.ParamByName(S("BookingNumber")).SetAsInteger(2);
    Detail.Open();
    EXPECT_EQ(Texts(Detail, "Text"), QStringList{S("b1")});
}

TEST_F(DataSourceTest, ATypedParameterKeepsItsTypeAndUnmatchedOnesAreLeft)
{
    Detail.SetSQLText(S("SELECT Text FROM Line WHERE BookingNumber = :BookingNumber AND Text <> :Skip"));
    Detail.ParamByName(S("BookingNumber")).SetDataType(TFieldType::ftLargeint);
    Detail.ParamByName(S("Skip")).SetAsString(S("a2"));
    Detail.SetDataSource(&Source);
    Master.First();
    Detail.Open();
    EXPECT_EQ(Texts(Detail, "Text"), QStringList{S("a1")});
    EXPECT_EQ(Detail.ParamByName(S("BookingNumber")).DataType(), TFieldType::ftLargeint);
    EXPECT_EQ(Detail.ParamByName(S("Skip")).AsString(), S("a2"));
}

TEST_F(DataSourceTest, DetailsAreListedAndLinksSurviveDestruction)
{
    auto names = [](const TDataSet& ds) {
        std::vector<TDataSet*> list{nullptr};   // filled afresh
        ds.GetDetailDataSets(list);
        QStringList out;
        for (TDataSet* d : list)
            out << d->Name();
        out.sort();
        return out;
    };
    auto second = std::make_unique<TDataSource>();
    second->SetDataSet(&Master);
    TDataSource elsewhere;
    TClientDataSet other;
    elsewhere.SetDataSet(&other);

    auto q1 = std::make_unique<TSQLQuery>(Session.get());
    auto q2 = std::make_unique<TSQLQuery>(Session.get());
    TSQLQuery q3(Session.get()), q4(Session.get());
    q1->SetName(S("Q1"));
    q2->SetName(S("Q2"));
    q3.SetName(S("Q3"));
    q4.SetName(S("Q4"));
    q1->SetDataSource(&Source);
    q2->SetDataSource(second.get());
    q3.SetDataSource(&Source);
    q4.SetDataSource(&elsewhere);
    q3.SetDataSource(&Source);   // twice is once
    EXPECT_EQ(names(Master), (QStringList{S("Q1"), S("Q2"), S("Q3")}));
    EXPECT_EQ(names(other), QStringList{S("Q4")});

    q1.reset();
    EXPECT_EQ(names(Master), (QStringList{S("Q2"), S("Q3")}));
    second.reset();
    EXPECT_EQ(q2->DataSource(), nullptr);
    EXPECT_EQ(names(Master), QStringList{S("Q3")});
    q4.SetDataSource(&Source);
    EXPECT_EQ(names(other), QStringList{});
    EXPECT_EQ(names(Master), (QStringList{S("Q3"), S("Q4")}));

    // A master destroyed under its source: the source forgets it, the detail still opens.
    {
        TDataSource* owned = new TDataSource(&q3);   // freed with its owner
        auto gone = std::make_unique<TClientDataSet>();
        owned->SetDataSet(gone.get());
        q2->SetDataSource(owned);
        gone.reset();
        EXPECT_EQ(owned->DataSet(), nullptr);
        q2->SetSQLText(S("SELECT COUNT(*) AS N FROM Line"));
        q2->Open();
        EXPECT_EQ(q2->FieldByName(S("N"))->AsInteger(), 3);
    }

    TDataSource self;
    self.SetDataSet(&q4);
    EXPECT_THROW(q4.SetDataSource(&self), EDataSetError);
}

TEST(DataSetPostError, TheHandlersActionDecides)
{
    enum class TExpect { Nothing, DataSetError, Abort };
    struct Case {
        const char* Name;
        bool Handler;
        TDataAction Action;
        int FixOnCall;   // the handler sets the value on this call (0: never)
        TExpect Raises;
        int Calls;
    };
    const Case cases[] = {
        {"no handler", false, TDataAction::daFail, 0, TExpect::DataSetError, 0},
        {"fail", true, TDataAction::daFail, 0, TExpect::DataSetError, 1},
        {"abort", true, TDataAction::daAbort, 0, TExpect::Abort, 1},
        {"retry once", true, TDataAction::daRetry, 1, TExpect::Nothing, 1},
        {"retry thrice", true, TDataAction::daRetry, 3, TExpect::Nothing, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TClientDataSet ds;
        ds.FieldDefs().Add(S("Number"), TFieldType::ftInteger);
        ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 10, true);
        ds.CreateDataSet();
        int calls = 0;
        if (c.Handler)
            ds.OnPostError = [&](TDataSet& d, const EDatabaseError& e, TDataAction& action) {
                ++calls;
                EXPECT_TRUE(e.Message().contains(S("Name")));
                if (calls == c.FixOnCall)
                    d.FieldByName(S("Name"))->SetAsString(S("ok"));
                action = c.Action;
            };
        ds.Append();
        ds.FieldByName(S("Number"))->SetAsInteger(1);
        switch (c.Raises) {
        case TExpect::Nothing: EXPECT_NO_THROW(ds.Post()); break;
        case TExpect::DataSetError: EXPECT_THROW(ds.Post(), EDataSetError); break;
        case TExpect::Abort: EXPECT_THROW(ds.Post(), EAbort); break;
        }
        EXPECT_EQ(calls, c.Calls);
        if (c.Raises == TExpect::Nothing) {
            EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
            EXPECT_EQ(ds.RecordCount(), 1);
        } else {
            EXPECT_EQ(ds.State(), TDataSetState::dsInsert);   // the row is still being edited
            EXPECT_EQ(ds.RecordCount(), 0);
        }
    }
}

TEST(DataSetPostError, OtherErrorsDoNotReachTheHandler)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(S("Number"), TFieldType::ftInteger);
    ds.CreateDataSet();
    int calls = 0;
    ds.OnPostError = [&](TDataSet&, const EDatabaseError&, TDataAction& action) {
        ++calls;
        action = TDataAction::daRetry;
    };
    ds.BeforePost = [](TDataSet&) { throw EConvertError(S("not a number")); };
    ds.Append();
    ds.FieldByName(S("Number"))->SetAsInteger(1);
    EXPECT_THROW(ds.Post(), EConvertError);
    EXPECT_EQ(calls, 0);
}

} // namespace
