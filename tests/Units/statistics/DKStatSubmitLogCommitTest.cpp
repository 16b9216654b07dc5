// The submission-log row of the statistics window's deliveries: written on a state of its own
// under the caller's name and committed, so that another connection reads it at once; refused
// before writing while the thread holds another state's open transaction (which stays open
// and whole); and a row that cannot be written reaches the caller, leaving no transaction.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/statistics/DKStatSubmitLogFX.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

using TDKStatSubmitLogCommitTest = TStatisticsTest;

TDKStatSubmitLogRow Row(int AMonth, const QString& AError)
{
    TDKStatSubmitLogRow row;
    row.LogType = TDKStatLogType::DKsltDKStat;
    row.HotelCustomerNumber = 17;
    row.UserIdNumber = 4;
    row.Year = 2025;
    row.Month = AMonth;
    row.XML = S("<IndberetningsServiceDataDefinition/>");
    row.ResultErrorCode = AError.isEmpty() ? 0 : 1234;
    row.ResultErrorDescription = AError;
    row.DateStamp = DateTimeFromQDate(QDate(2025, 4, 2));
    return row;
}

}   // namespace

TEST_F(TDKStatSubmitLogCommitTest, ARowIsCommittedOnItsOwnStateWithEveryColumn)
{
    TDKStatSubmitLogFX::WriteCommitted(S("btnSubmitToDKStatClick"), Row(3, S("Error submit. Errorcode: a:1234. Message: refused")));
    TDKStatSubmitLogFX::WriteCommitted(S("btnSubmitToDKStatClick"), Row(4, QString()));
    const TDbResultSet rows = Query(S("SELECT LogType, FK_HotelCustomerNumber, FK_UserIdNumber, Year, Month, XML, ResultErrorCode, "
                                      "ResultErrorDescription, DateStamp FROM DKStatSubmitLog ORDER BY Month"));
    ASSERT_EQ(rows.RowCount(), 2);
    const QList<QList<QString>> expected{
        {S("0"), S("17"), S("4"), S("2025"), S("3"), S("<IndberetningsServiceDataDefinition/>"), S("1234"),
         S("Error submit. Errorcode: a:1234. Message: refused")},
        {S("0"), S("17"), S("4"), S("2025"), S("4"), S("<IndberetningsServiceDataDefinition/>"), S("0"), QString()},
    };
    for (int r = 0; r < 2; ++r) {
        QList<QString> values;
        for (int c = 0; c < 8; ++c)
            values << rows.Value(r, c).AsString();
        EXPECT_EQ(values, expected[r]);
        EXPECT_EQ(rows.Value(r, 8).AsFloat(), double(DateTimeFromQDate(QDate(2025, 4, 2))));
    }
}

TEST_F(TDKStatSubmitLogCommitTest, AnOpenTransactionOfTheThreadIsRefusedAndLeftWhole)
{
    TDbState* other = TXState::Get(S("TDKStatSubmitLogCommitTest.Other"), nullptr, true);
    other->Execute(S("UPDATE Customer SET ADDRESS3 = 'kept' WHERE HotelNumber = 1"));
    try {
        TDKStatSubmitLogFX::WriteCommitted(S("btnSubmitToDKStatClick"), Row(3, QString()));
        ADD_FAILURE() << "written inside the open transaction";
    } catch (const EVelkadoException& e) {
        EXPECT_TRUE(e.Message().contains(S("btnSubmitToDKStatClick"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(other->InTransaction());
    TXState::Drop(other, true);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM DKStatSubmitLog")), 0);
    EXPECT_EQ(Query(S("SELECT ADDRESS3 FROM Customer WHERE HotelNumber = 1")).Value(0, 0).AsString(), S("kept"));
}

TEST_F(TDKStatSubmitLogCommitTest, ARowThatCannotBeWrittenReachesTheCallerAndLeavesNoTransaction)
{
    Execute(S("CREATE TRIGGER RefuseLogRow BEFORE INSERT ON DKStatSubmitLog BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    try {
        TDKStatSubmitLogFX::WriteCommitted(S("btnSubmitToDKStatClick"), Row(3, QString()));
        ADD_FAILURE() << "written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(S("refused"))) << e.Message().toStdString();
    }
    // The state went back with its transaction undone: the thread holds none.
    TDbState* next = TXState::GetIndependent(S("TDKStatSubmitLogCommitTest.Next"));
    EXPECT_FALSE(next->InOtherTransaction());
    TXState::Drop(next, false);
}
