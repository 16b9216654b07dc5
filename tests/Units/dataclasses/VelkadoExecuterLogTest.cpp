// The executer log: the period select, writing rows, the clean-up procedure, and the log
// window's unit with its manager.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/VelkadoExecuterLogFX.h"
#include "Units/dataclasses/VelkadoExecuterLogMX.h"
#include "Units/dataclasses/VelkadoExecuterLogXX.h"
#include "Units/foundation/FileLog.h"

#include <memory>

namespace {

class TExecuterLogTest : public TDataClassesTest {
protected:
    // A log row stamped at AStamp, with AText as its text.
    void AddRow(TDateTime AStamp, const QString& AText)
    {
        TDbParams params;
        params.Set(QStringLiteral("Stamp"), TDbValue::DateTime(AStamp));
        params.Set(QStringLiteral("Text"), TDbValue::String(AText));
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(
            QStringLiteral("INSERT INTO VelkadoExecuterLog (DateStamp, LogType, FK_UserIDNumber, LogText) "
                           "VALUES (:Stamp, 1, 0, :Text)"),
            params);
    }

    // The texts of the open dataset's rows, in their order.
    static QStringList Texts(TExtQuery& AFX)
    {
        QStringList result;
        TDataSet* ds = AFX.ActiveDataset();
        for (ds->First(); !ds->Eof(); ds->Next())
            result << AFX.GetAsString(QStringLiteral("LogText"));
        return result;
    }

    static QStringList Lines(TStrings& AList)
    {
        QStringList result;
        for (int i = 0; i < AList.Count(); ++i)
            result << AList.Strings(i);
        return result;
    }
};

TEST_F(TExecuterLogTest, SelectByDateCoversBothDaysInFullWhateverTheirTimes)
{
    TVelkadoExecuterLogFX fx;
    fx.SelectSQL().Add(QStringLiteral("SELECT 1"));
    fx.SelectByDate(EncodeDateTime(2024, 3, 5, 13, 45, 0, 0), EncodeDateTime(2024, 3, 7, 8, 0, 0, 0));
    EXPECT_EQ(Lines(fx.SelectSQL()),
              (QStringList{QStringLiteral("/*TVelkadoExecuterLogFX.SelectByDate*/SELECT *"),
                           QStringLiteral("FROM VelkadoExecuterLog WITH (NOLOCK)"),
                           QStringLiteral("WHERE VelkadoExecuterLog.DateStamp BETWEEN CONVERT(DATETIME, '20240305 00:00:00:000')"),
                           QStringLiteral("  AND CONVERT(DATETIME, '20240307 23:59:59:997')")}));
}

TEST_F(TExecuterLogTest, ASelectionOfOneDayReadsThatWholeDayOnly)
{
    const TDateTime day = EncodeDate(2024, 3, 5);
    AddRow(day - OneMillisecond * 10, QStringLiteral("day before"));
    AddRow(day, QStringLiteral("midnight"));
    AddRow(day + 0.5, QStringLiteral("noon"));
    AddRow(EncodeDateTime(2024, 3, 5, 23, 59, 59, 990), QStringLiteral("last moment"));
    AddRow(day + 1, QStringLiteral("day after"));

    TVelkadoExecuterLogFX fx;
    fx.SelectByDate(day + 0.75, day + 0.25);
    fx.Open();
    QStringList texts = Texts(fx);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("last moment"), QStringLiteral("midnight"), QStringLiteral("noon")}));
}

TEST_F(TExecuterLogTest, ClearKeepsTheSessionsValues)
{
    TVelkadoExecuterLogFieldsRec rec{TLogEntryType::letError, "TFoo", "Bar", 7, "text", "guid", "module"};
    rec.Clear();
    EXPECT_EQ(rec.LogType, TLogEntryType::letNone);
    EXPECT_EQ(rec.ClassName, QString());
    EXPECT_EQ(rec.ProcedureName, QString());
    EXPECT_EQ(rec.UserIDNumber, 0);
    EXPECT_EQ(rec.LogText, QString());
    EXPECT_EQ(rec.Guid, QStringLiteral("guid"));
    EXPECT_EQ(rec.ModuleName, QStringLiteral("module"));
}

TEST_F(TExecuterLogTest, WriteToLogInsertsARowThatTheDaysSelectionReads)
{
    TVelkadoExecuterLogFieldsRec rec;
    rec.LogType = TLogEntryType::letWarning;
    rec.ClassName = QStringLiteral("TFoo");
    rec.ProcedureName = QStringLiteral("Bar");
    rec.UserIDNumber = 42;
    rec.LogText = QStringLiteral("it's written\r\n");
    rec.Guid = QStringLiteral("{session}");
    rec.ModuleName = QStringLiteral("Reports");
    TDbState* state = TXState::Get(QStringLiteral("TExecuterLogTest.Write"));
    EXPECT_TRUE(TVelkadoExecuterLogFX::WriteToLog(state, rec));
    TXState::Drop(state, true);

    // The table stamps the row itself.
    const TDateTime now = Now();
    TVelkadoExecuterLogFX fx;
    fx.SelectByDate(now, now);
    fx.Open();
    ASSERT_EQ(fx.ActiveDataset()->RecordCount(), 1);
    EXPECT_EQ(fx.Properties->LogType(), int(TLogEntryType::letWarning));
    EXPECT_EQ(fx.Properties->ClassName_(), QStringLiteral("TFoo"));
    EXPECT_EQ(fx.Properties->ProcedureName(), QStringLiteral("Bar"));
    EXPECT_EQ(fx.Properties->FK_UserIDNumber(), 42);
    EXPECT_EQ(fx.Properties->LogText(), QStringLiteral("it's written\r\n"));
    EXPECT_EQ(fx.Properties->SessionId(), QStringLiteral("{session}"));
    EXPECT_EQ(fx.Properties->ModuleName(), QStringLiteral("Reports"));
}

TEST_F(TExecuterLogTest, CleanupRunsTheDatabasesProcedureOnTheGivenStateOnly)
{
    const QString name = QStringLiteral("VelkadoExecuterLogCleanup");
    EXPECT_TRUE(TVelkadoExecuterLogFX::Cleanup(nullptr));

    TDbState* state = TXState::Get(QStringLiteral("TExecuterLogTest.Cleanup"));
    if (!DbFindProcedure(name))
        EXPECT_THROW(TVelkadoExecuterLogFX::Cleanup(state), std::exception);

    auto calls = std::make_shared<int>(0);
    DbRegisterProcedure({name, {}, [calls](TDbCallContext&) { ++*calls; }});
    EXPECT_TRUE(TVelkadoExecuterLogFX::Cleanup(state));
    EXPECT_EQ(*calls, 1);
    EXPECT_TRUE(TVelkadoExecuterLogFX::Cleanup(nullptr));
    EXPECT_EQ(*calls, 1);
    TXState::Drop(state, true);
}

TEST_F(TExecuterLogTest, ASecondLoadReusesTheOneDataClassForTheNewPeriod)
{
    const TDateTime first = EncodeDate(2024, 3, 5);
    const TDateTime second = EncodeDate(2024, 3, 9);
    AddRow(first + 0.5, QStringLiteral("first"));
    AddRow(second + 0.5, QStringLiteral("second"));

    TVelkadoExecuterLogXX xx;
    xx.LoadData(first, first);
    TVelkadoExecuterLogFX* fx = xx.MX()->VelkadoExecuterLogFX();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->State(), xx.State());
    // The unit's state is named after the unit's own class.
    EXPECT_EQ(xx.State()->Title(), QStringLiteral("TVelkadoExecuterLogXX.Create"));
    EXPECT_TRUE(fx->Client()->Active());
    EXPECT_EQ(Texts(*fx), QStringList{QStringLiteral("first")});
    EXPECT_EQ(xx.MX()->DetailDataset(), fx->Client());
    EXPECT_EQ(xx.MX()->MasterDataset(), nullptr);

    xx.LoadData(second, second);
    EXPECT_EQ(xx.FromDate(), second);
    EXPECT_EQ(xx.ToDate(), second);
    EXPECT_EQ(xx.MX()->VelkadoExecuterLogFX(), fx);
    EXPECT_EQ(xx.MX()->ComponentCount(), 1);
    EXPECT_TRUE(fx->Client()->Active());
    EXPECT_EQ(Texts(*fx), QStringList{QStringLiteral("second")});
    EXPECT_TRUE(xx.Editable());
    EXPECT_FALSE(xx.Modified());
}

TEST_F(TExecuterLogTest, TheUnitSavesAnEditedRowAndCommitsWhenFreed)
{
    const TDateTime day = EncodeDate(2024, 3, 5);
    AddRow(day + 0.5, QStringLiteral("old"));
    {
        TVelkadoExecuterLogXX xx;
        int handlerCalls = 0;
        xx.SetHandleInvalidData([&](TDataSet*, TValidateDataSet*) { return ++handlerCalls > 0; });
        ASSERT_TRUE(bool(xx.MX()->HandleInvalidData));
        xx.LoadData(day, day);
        TVelkadoExecuterLogFX* fx = xx.MX()->VelkadoExecuterLogFX();
        fx->Client()->Edit();
        fx->Properties->SetLogText(QStringLiteral("new"));
        EXPECT_TRUE(xx.Modified());
        EXPECT_TRUE(xx.SaveData(false));
        EXPECT_EQ(handlerCalls, 0);
        EXPECT_TRUE(xx.Commit());
    }
    const TDbResultSet rs = Query(QStringLiteral("SELECT LogText FROM VelkadoExecuterLog"));
    ASSERT_EQ(rs.Rows.size(), 1);
    EXPECT_EQ(rs.Rows.at(0).at(0).AsString(), QStringLiteral("new"));
}

}   // namespace
