// Deletion notes, posting cards and the amount functions, on the demo hotel: moving a note
// to its posting, the deleted-postings report in each order and over its user and hotel
// lists, the cards of deleted postings, and TCurrency's edge cases.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"
#include "Units/data/BaseX.h"
#include "Units/economy/CurrencyCL.h"
#include "Units/economy/TransactionCardFX.h"
#include "Units/economy/TransactionDeleteNoteFX.h"
#include "tools/demo/DemoFixture.h"

#include <QDate>
#include <algorithm>

namespace {

class TDeletionNotesTest : public TEconomyDemoTest {
protected:
    // A note written as the posting manager writes it: through the data class.
    static void WriteNote(int ATransaction, int AReason, const QString& ANote, TDateTime AStamp)
    {
        TDbState* state = TXState::Get(QStringLiteral("TDeletionNotesTest.Note"), nullptr, true);
        TTransactionDeleteNoteFX fx(nullptr, state);
        fx.Append();
        fx.Properties->SetFK_TransactionNumber(ATransaction);
        fx.Properties->SetFK_CancellationCodeNumber(AReason);
        fx.Properties->SetNote(ANote);
        fx.Properties->SetDateStamp(AStamp);
        fx.ExecSQL();
        TXState::Drop(state, true);
    }
    QStringList Notes(int ATransaction) const
    {
        QStringList notes;
        const TDbResultSet rs = Query(QStringLiteral("SELECT Note FROM TransactionDeleteNote WHERE FK_TransactionNumber = %1 ORDER BY Id").arg(ATransaction));
        for (int i = 0; i < rs.RowCount(); ++i)
            notes << rs.Value(i, 0).AsString();
        return notes;
    }
};

TEST_F(TDeletionNotesTest, ANoteMovesFromItsProvisionalNumberToThePosting)
{
    const struct {
        int Notes;
        QStringList Moved, Left;
    } cases[] = {
        {0, {}, {}},
        {1, {QStringLiteral("n1")}, {}},
        {2, {QStringLiteral("n1")}, {QStringLiteral("n2")}},
    };
    int provisional = -500;
    for (const auto& c : cases) {
        --provisional;
        const int posting = 800000 - provisional;
        for (int i = 1; i <= c.Notes; ++i)
            WriteNote(provisional, 5, QStringLiteral("n%1").arg(i), EncodeDate(2025, 3, 1));
        const int before = Int(QStringLiteral("SELECT COUNT(*) FROM TransactionDeleteNote"));
        TDbState* state = TXState::Get(QStringLiteral("TDeletionNotesTest.Move"), nullptr, true);
        TTransactionDeleteNoteFX::UpdateTransactionNumber(state, provisional, posting);
        TXState::Drop(state, true);
        EXPECT_EQ(Notes(posting), c.Moved) << c.Notes;
        EXPECT_EQ(Notes(provisional), c.Left) << c.Notes;
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM TransactionDeleteNote")), before) << c.Notes;
    }
}

TEST_F(TDeletionNotesTest, TheReportListsTheNotesOfThePeriodInEachOrderOverItsLists)
{
    // For a past, the demo's current and a future period: notes on shown postings of each
    // user, spread over three departments, in and around the period; one on a posting of
    // another hotel, one on a hidden line.
    const TDbResultSet postings = Query(QStringLiteral(
        "SELECT MIN(TransactionNumber) FROM Transactions WHERE ShowOnBillFlag = 1 GROUP BY UserIDNumber UNION "
        "SELECT MAX(TransactionNumber) FROM Transactions WHERE ShowOnBillFlag = 1 GROUP BY UserIDNumber ORDER BY 1"));
    ASSERT_GE(postings.RowCount(), 6);
    const int hotel = Int(QStringLiteral("SELECT HotelCustomerNumber FROM Transactions WHERE TransactionNumber = %1").arg(postings.Value(0, 0).AsInteger()));
    const int elsewhere = postings.Value(postings.RowCount() - 1, 0).AsInteger();
    Execute(QStringLiteral("UPDATE Transactions SET HotelCustomerNumber = %1 WHERE TransactionNumber = %2").arg(hotel + 1000).arg(elsewhere));
    const int hidden = Int(QStringLiteral("SELECT MIN(TransactionNumber) FROM Transactions WHERE ShowOnBillFlag = 0"));
    const int user = Int(QStringLiteral("SELECT UserIDNumber FROM Transactions WHERE TransactionNumber = %1").arg(postings.Value(0, 0).AsInteger()));
    const QString hotels = QStringLiteral("%1, 99999").arg(hotel);
    const QDate today = TDemoFixture::DefaultToday();
    const struct {
        const char* Name;
        QDate From;
    } periods[] = {{"past", today.addDays(-60)}, {"today", today}, {"future", today.addDays(30)}};
    const struct {
        TSortMode Mode;
        const char* Key;
    } orders[] = {{TSortMode::smReason, "cc.Text"},
                  {TSortMode::smDeleteDate, "tdn.DateStamp"},
                  {TSortMode::smUser, "p.UserIdCode"},
                  {TSortMode::smDepartment, "d.SortNumber"}};
    for (const auto& period : periods) {
        const QDate from = period.From;
        const QDate to = from.addDays(2);
        const QString name = QString::fromLatin1(period.Name);
        const struct {
            QDate Day;
            int Reason;
        } notes[] = {{from, 6}, {to, 5}, {from.addDays(-1), 5}, {to.addDays(1), 6}, {from.addDays(1), 5}, {to, 6}};
        int at = 0;
        for (const auto& n : notes) {
            const int posting = postings.Value(at, 0).AsInteger();
            Execute(QStringLiteral("UPDATE Transactions SET FK_DepartmentNumber = %1 WHERE TransactionNumber = %2").arg(3 - at % 3).arg(posting));
            // Late in the day: a whole day counts, whatever the hour.
            WriteNote(posting, n.Reason, QStringLiteral("%1 note %2").arg(name).arg(at), DateTimeFromQDate(n.Day) + TDateTime(0.99));
            ++at;
        }
        WriteNote(elsewhere, 5, QStringLiteral("elsewhere"), DateTimeFromQDate(from));
        WriteNote(hidden, 5, QStringLiteral("hidden"), DateTimeFromQDate(from));

        const QString days = QStringLiteral("AND tdn.DateStamp >= '%1' AND tdn.DateStamp < '%2'")
                                 .arg(from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate));
        const QString plain = QStringLiteral(
            "SELECT tdn.Note, %1 FROM TransactionDeleteNote tdn JOIN Transactions t ON t.TransactionNumber = tdn.FK_TransactionNumber "
            "JOIN Personel p ON p.UserIdNumber = t.UserIdNumber JOIN CancellationCodes cc ON cc.Number = tdn.FK_CancellationCodeNumber "
            "JOIN Departments d ON d.PK_Department = t.FK_DepartmentNumber WHERE t.ShowOnBillFlag = 1 AND t.HotelCustomerNumber IN (%2) %3 "
            "%4 ORDER BY %1, tdn.Note");
        for (const auto& users : {QString(), QString::number(user)}) {
            for (const auto& o : orders) {
                const TDbResultSet expected = Query(plain.arg(QString::fromLatin1(o.Key), hotels,
                                                              users.isEmpty() ? QString() : QStringLiteral("AND p.UserIdNumber IN (%1)").arg(users), days));
                TTransactionDeleteNoteFX fx(nullptr, TXState::GetDefaultState());
                fx.SelectForTransactionDeleteNoteReport(DateTimeFromQDate(from), DateTimeFromQDate(to) + TDateTime(0.5), true, o.Mode, users, hotels);
                fx.Open();
                // The same notes; the report's order by its key, ties in any order.
                QStringList got, want, keys, wantKeys;
                for (fx.First(); !fx.Eof(); fx.Next())
                    got << fx.FieldByName(QStringLiteral("Note"))->AsString();
                for (int i = 0; i < expected.RowCount(); ++i) {
                    want << expected.Value(i, 0).AsString();
                    wantKeys << expected.Value(i, 1).AsString();
                }
                ASSERT_FALSE(want.isEmpty()) << o.Key << " " << period.Name;
                for (const QString& note : got)
                    keys << (want.contains(note) ? expected.Value(int(want.indexOf(note)), 1).AsString() : QStringLiteral("not expected"));
                EXPECT_EQ(keys, wantKeys) << o.Key << " users " << users.toStdString() << " " << period.Name;
                got.sort();
                want.sort();
                EXPECT_EQ(got, want) << o.Key << " " << period.Name;
                EXPECT_TRUE(std::all_of(got.begin(), got.end(), [&name](const QString& ANote) { return ANote.startsWith(name); }))
                    << period.Name;
            }
        }
        // The empty user list above listed the notes of more than one user.
        EXPECT_GT(Int(QStringLiteral("SELECT COUNT(DISTINCT t.UserIDNumber) FROM TransactionDeleteNote tdn JOIN Transactions t ON "
                                     "t.TransactionNumber = tdn.FK_TransactionNumber WHERE t.ShowOnBillFlag = 1 AND t.HotelCustomerNumber = %1 %2")
                          .arg(hotel)
                          .arg(days)),
                  1)
            << period.Name;
    }

    // The lists are numbers; an empty hotel list lists nothing.
    const TDateTime from = DateTimeFromQDate(today);
    const TDateTime to = from + TDateTime(2);
    TTransactionDeleteNoteFX fx(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(fx.SelectForTransactionDeleteNoteReport(from, to, false, TSortMode::smUser, QStringLiteral("1) OR (1=1"), hotels), Exception);
    EXPECT_THROW(fx.SelectForTransactionDeleteNoteReport(from, to, false, TSortMode::smUser, QString(), QStringLiteral("1; DROP TABLE Folios")),
                 Exception);
    fx.SelectForTransactionDeleteNoteReport(from, to, false, TSortMode::smUser, QString(), QString());
    fx.Open();
    EXPECT_TRUE(fx.IsEmpty());
}

TEST_F(TDeletionNotesTest, TheCardsOfDeletedShownPostingsAreListedOnceEach)
{
    const TDbResultSet lines = Query(QStringLiteral("SELECT TOP 3 TransactionNumber, GlobalTransactionNumber FROM Transactions WHERE ShowOnBillFlag = 1 "
                                                    "AND MovedDeleted = 0 ORDER BY TransactionNumber"));
    ASSERT_EQ(lines.RowCount(), 3);
    TDbState* state = TXState::Get(QStringLiteral("TDeletionNotesTest.Cards"), nullptr, true);
    TTransactionCardFX::InsertCard(state, lines.Value(0, 1).AsInteger(), QStringLiteral("CARD-A"));
    TTransactionCardFX::InsertCard(state, lines.Value(1, 1).AsInteger(), QStringLiteral("CARD-A"));
    TTransactionCardFX::InsertCard(state, lines.Value(2, 1).AsInteger(), QStringLiteral("CARD-B"));
    TXState::Drop(state, true);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM TransactionCard WHERE Card LIKE 'CARD-%'")), 3);
    // The first two postings deleted, the third still standing.
    Execute(QStringLiteral("UPDATE Transactions SET MovedDeleted = 1 WHERE TransactionNumber IN (%1, %2)")
                .arg(lines.Value(0, 0).AsInteger())
                .arg(lines.Value(1, 0).AsInteger()));
    const QString all = QStringLiteral("%1, %2,%3").arg(lines.Value(0, 0).AsInteger()).arg(lines.Value(1, 0).AsInteger()).arg(lines.Value(2, 0).AsInteger());
    TTransactionCardFX* cards = TTransactionCardFX::GetDeletedCardList(all);
    ASSERT_NE(cards, nullptr);
    QStringList got;
    TDataSet& rows = *cards->ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        got << cards->Properties->Card();
    EXPECT_EQ(got, QStringList{QStringLiteral("CARD-A")});
    // The shared list again, for another list; an empty list gives no card; text raises.
    EXPECT_EQ(TTransactionCardFX::GetDeletedCardList(QString()), cards);
    EXPECT_TRUE(cards->ActiveDataset()->IsEmpty());
    EXPECT_THROW(TTransactionCardFX::GetDeletedCardList(QStringLiteral("1) OR (1=1")), Exception);
}

TEST(TCurrencyTest, AmountsAreBlankedTruncatedCountedAndConverted)
{
    EXPECT_EQ(TCurrency::BlankCurrToStr(Currency()), QString());
    EXPECT_EQ(TCurrency::BlankCurrToStr(Currency(-5)), QString());
    EXPECT_EQ(TCurrency::BlankCurrToStr(Currency(5)), CurrToStr(Currency(5)));
    EXPECT_FALSE(TCurrency::BlankCurrToStr(Currency(5)).isEmpty());

    const struct {
        double Value;
        int Decimals;
        double Expected;
    } truncations[] = {{1.239, 2, 1.23}, {-1.239, 2, -1.23}, {1.9999, 0, 1}, {-1.9999, 0, -1}, {1.2345, 4, 1.2345}, {1.2345, 6, 1.2345},
                       {2, 2, 2}, {0, 2, 0}, {-5, 1, -5}, {1.2345, 3, 1.234}};
    for (const auto& t : truncations)
        EXPECT_EQ(TCurrency::TruncateDecimals(Currency(t.Value), t.Decimals), Currency(t.Expected)) << t.Value << " to " << t.Decimals;

    const struct {
        double Value;
        int Start;
        int Expected;
    } decimals[] = {{1.5, 0, 1}, {1.2345, 0, 3}, {2, 0, 0}, {0, 0, 0}, {-5, 0, 0}, {1.239, 0, 3}, {-1.239, 1, 3}, {1.5, 3, 3}, {1.5, 5, 5}, {1.25, 0, 2}};
    for (const auto& d : decimals)
        EXPECT_EQ(TCurrency::VarDec(Currency(d.Value), d.Start), d.Expected) << d.Value << " from " << d.Start;

    const Currency fallback(7);
    EXPECT_EQ(TCurrency::VarToCurrencyDef(Variant(QStringLiteral("x")), fallback), fallback);
    EXPECT_EQ(TCurrency::VarToCurrencyDef(Variant::Null(), fallback), fallback);
    EXPECT_EQ(TCurrency::VarToCurrencyDef(Variant(1.239), fallback), Currency(1.239));
    EXPECT_EQ(TCurrency::VarToCurrencyDef(Variant(-5), fallback), Currency(-5));
    EXPECT_EQ(TCurrency::VarToCurrencyDef(Variant(CurrToStr(Currency(2.5))), fallback), Currency(2.5));
}

} // namespace
