// The error log's data class: the report rows it inserts, its selects by state, the count
// of rows not mailed and the delete of listed rows.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/ErrorLogFX.h"
#include "Units/foundation/MadExceptDebugHandler.h"

namespace {

class TErrorLogFXTest : public TDataClassesTest {
protected:
    // Inserts a report row stamped at ADate and gives it AState.
    int AddRow(TDateTime ADate, TErrorLogState AState, const QString& ANote = QStringLiteral("note"))
    {
        TErrorReportRow row;
        row.Date = ADate;
        row.Note = ANote;
        row.LogFile = "message";
        TDbState* state = TXState::Get(QStringLiteral("TErrorLogFXTest.AddRow"), nullptr, true);
        const int number = TErrorLogFX::InsertReport(state, row);
        TXState::Drop(state, true);
        Execute(QStringLiteral("UPDATE ErrorLog SET State = %1 WHERE ErrorLogNumber = %2").arg(int(AState)).arg(number));
        return number;
    }

    static QStringList Lines(TStrings& AList)
    {
        QStringList result;
        for (int i = 0; i < AList.Count(); ++i)
            result << AList.Strings(i);
        return result;
    }

    // The numbers of the open data class's rows, in their order.
    static QList<int> Numbers(TErrorLogFX& AFX)
    {
        QList<int> numbers;
        TDataSet* ds = AFX.ActiveDataset();
        for (ds->First(); !ds->Eof(); ds->Next())
            numbers << AFX.Properties->ErrorLogNumber();
        return numbers;
    }

    QList<int> StoredNumbers() const
    {
        QList<int> numbers;
        for (const auto& row : Query(QStringLiteral("SELECT ErrorLogNumber FROM ErrorLog ORDER BY ErrorLogNumber")).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }
};

TEST_F(TErrorLogFXTest, AReportRowKeepsItsTextMessageAndScreenDumpAndStartsPending)
{
    TErrorReportRow row;
    row.Date = EncodeDateTime(2026, 3, 5, 14, 30, 0, 0);
    row.Note = QStringLiteral("Velkado information:\nthe report");
    row.LogFile = QByteArray("Disk full");
    row.ScreenDump = QByteArray("\xFF\xD8\x00\x01jpeg", 8);
    TDbState* state = TXState::Get(QStringLiteral("TErrorLogFXTest.Insert"), nullptr, true);
    const int number = TErrorLogFX::InsertReport(state, row);
    TXState::Drop(state, true);
    EXPECT_GT(number, 0);

    const TDbResultSet rs = Query(QStringLiteral("SELECT ErrorLogNumber, Date, Note, LogFile, ScreenDump, State FROM ErrorLog"));
    ASSERT_EQ(rs.Rows.size(), 1);
    EXPECT_EQ(rs.Rows.at(0).at(0).AsInteger(), number);
    EXPECT_EQ(rs.Rows.at(0).at(1).AsDateTime(), row.Date);
    EXPECT_EQ(rs.Rows.at(0).at(2).AsString(), row.Note);
    EXPECT_EQ(rs.Rows.at(0).at(3).AsBlob(), row.LogFile);
    EXPECT_EQ(rs.Rows.at(0).at(4).AsBlob(), row.ScreenDump);
    EXPECT_EQ(rs.Rows.at(0).at(5).AsInteger(), int(TErrorLogState::eltPending));

    // Opened by its number, the row reads back through the accessor.
    TErrorLogFX fx;
    fx.Properties->SetErrorLogNumber(number);
    fx.Open();
    ASSERT_FALSE(fx.ActiveDataset()->Eof());
    EXPECT_EQ(fx.Properties->Note(), row.Note);
    EXPECT_EQ(fx.Properties->ScreenDump()->AsBytes(), row.ScreenDump);
}

TEST_F(TErrorLogFXTest, SelectErrorLogsTakesTheRowsOfTheStatesAsked)
{
    const int none = AddRow(EncodeDate(2026, 3, 1), TErrorLogState::eltNone);
    const int pending = AddRow(EncodeDate(2026, 3, 2), TErrorLogState::eltPending);
    const int sent = AddRow(EncodeDate(2026, 3, 3), TErrorLogState::eltSendt);

    TErrorLogFX all;
    all.SelectErrorLogs({TErrorLogState::eltNone, TErrorLogState::eltPending, TErrorLogState::eltSendt});
    EXPECT_EQ(Lines(all.SelectSQL()),
              (QStringList{QStringLiteral("/*TErrorLogFX.SelectErrorLogs*/SELECT ErrorLogNumber, Date, Note, State "),
                           QStringLiteral("FROM ErrorLog  WITH (NOLOCK) ")}));
    EXPECT_EQ(Lines(all.WhereSQL()), QStringList{QStringLiteral("AND State IN(0,1,2)")});
    all.Open();
    QList<int> numbers = Numbers(all);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int>{none, pending, sent}));

    TErrorLogFX pendingOnly;
    pendingOnly.SelectErrorLogs({TErrorLogState::eltPending});
    EXPECT_EQ(Lines(pendingOnly.WhereSQL()), QStringList{QStringLiteral("AND State IN(1)")});
    pendingOnly.Open();
    EXPECT_EQ(Numbers(pendingOnly), QList<int>{pending});
}

TEST_F(TErrorLogFXTest, TheNotMailedRowsComeOldestFirstAndAreCounted)
{
    TErrorLogFX empty;
    EXPECT_EQ(empty.GetNotMailedErrorLogCount(), 0);

    const int newest = AddRow(EncodeDate(2026, 3, 9), TErrorLogState::eltPending);
    const int oldest = AddRow(EncodeDate(2026, 3, 1), TErrorLogState::eltPending);
    const int middle = AddRow(EncodeDate(2026, 3, 5), TErrorLogState::eltPending);
    AddRow(EncodeDate(2026, 3, 2), TErrorLogState::eltSendt);

    struct TCase {
        int MaxCount;
        const char* Select;
        QList<int> Numbers;
    };
    const TCase cases[] = {
        {0, "/*TErrorLogFX.SetupNotMailedErrorLogSQL*/SELECT  ErrorLog.* FROM ErrorLog WITH (NOLOCK) ",
         {oldest, middle, newest}},
        {-3, "/*TErrorLogFX.SetupNotMailedErrorLogSQL*/SELECT  ErrorLog.* FROM ErrorLog WITH (NOLOCK) ",
         {oldest, middle, newest}},
        {2, "/*TErrorLogFX.SetupNotMailedErrorLogSQL*/SELECT TOP 2 ErrorLog.* FROM ErrorLog WITH (NOLOCK) ",
         {oldest, middle}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.MaxCount);
        TErrorLogFX fx;
        fx.SelectNotMailedErrorLogs(c.MaxCount);
        EXPECT_EQ(Lines(fx.SelectSQL()), QStringList{QString::fromLatin1(c.Select)});
        EXPECT_EQ(fx.OrderBySQL(), QStringLiteral("ORDER BY Date"));
        fx.Open();
        EXPECT_EQ(Numbers(fx), c.Numbers);
    }
    TErrorLogFX count;
    EXPECT_EQ(count.GetNotMailedErrorLogCount(), 3);
}

TEST_F(TErrorLogFXTest, DeleteCsvDeletesTheListedRowsOnly)
{
    QList<int> rows;
    for (int day = 1; day <= 4; ++day)
        rows << AddRow(EncodeDate(2026, 3, day), TErrorLogState::eltPending);

    TDbState* state = TXState::Get(QStringLiteral("TErrorLogFXTest.Delete"));
    TErrorLogFX fx(nullptr, state);
    fx.DeleteCsv(QString());
    EXPECT_EQ(StoredNumbers(), rows);
    fx.DeleteCsv(QString::number(rows.at(1)));
    EXPECT_EQ(StoredNumbers(), (QList<int>{rows.at(0), rows.at(2), rows.at(3)}));
    fx.DeleteCsv(QStringLiteral("%1, %2,999").arg(rows.at(3)).arg(rows.at(0)));
    EXPECT_EQ(StoredNumbers(), QList<int>{rows.at(2)});
    // The list goes into the statement: anything but numbers is refused before it runs.
    EXPECT_THROW(fx.DeleteCsv(QStringLiteral("1) OR (1=1")), EConvertError);
    EXPECT_EQ(StoredNumbers(), QList<int>{rows.at(2)});
    TXState::Drop(state, true);
}

}   // namespace
