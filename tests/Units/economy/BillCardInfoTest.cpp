// The card details of postings on the demo hotel: what a charge's details are saved as, the
// selects of a folio, a bill and a reservation guest with the bill number of each posting, the
// checked-out answer, and card numbers masked inside receipt texts.
#include "tests/Units/economy/CardFolioTestSupport.h"
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/BillCardInfoFX.h"

namespace {

TBillCardInfo CardInfo(const QString& AHotCopy, const QString& ACustCopy, const QString& AResearch = QStringLiteral("4711"),
                       char AContoCredit = '0')
{
    TBillCardInfo info{};
    info.Card_Number_HotCopy.Assign(AHotCopy);
    info.Card_Number_CustCopy.Assign(ACustCopy);
    info.CardTypeText.Assign(QStringLiteral("VISA"));
    info.ExpiryDate.Assign(QStringLiteral("0931"));
    info.ContoCredit = AContoCredit;
    info.ContoCreditText.Assign(QStringLiteral("Credit"));
    info.ResearchNumber.Assign(AResearch);
    info.AuthorizationCode.Assign(QStringLiteral("A1B2"));
    info.AuthorizationStatus.Assign(QStringLiteral("OK"));
    info.ConsumedAmount.SetValue(Currency(12.5));
    info.CashBackAmount.SetValue(Currency(3));
    return info;
}

class TBillCardInfoTest : public TCardFolioTest<TEconomyDemoTest> {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        FindCardFolio();
        if (HasFatalFailure())
            return;
        Writer = TXState::Get(QStringLiteral("TBillCardInfoTest"));
    }
    void TearDown() override
    {
        if (Writer)
            TXState::Drop(Writer, true);
        TEconomyDemoTest::TearDown();
    }
    void SaveThree(TBillCardInfoFX& AFx) const
    {
        for (int i = 0; i < Postings.size(); ++i)
            ASSERT_TRUE(AFx.Save(Postings[i], Currency(i), CardInfo(QStringLiteral("94001234567%1").arg(i), QStringLiteral("XXXX%1").arg(i)),
                                 i == 1 ? QStringLiteral("OTN-1") : QString()));
    }
    QList<int> Rows(TBillCardInfoFX& AFx) const
    {
        QList<int> rows;
        for (AFx.Client()->First(); !AFx.Client()->Eof(); AFx.Client()->Next())
            rows.append(AFx.Properties->TransactionNumber() * 1000 + AFx.BillNumber());
        return rows;
    }

    TDbState* Writer = nullptr;
};

TEST_F(TBillCardInfoTest, SavedDetailsAreTheRecordsWithStatusByOpenTransaction)
{
    struct TCase {
        const char* Name;
        QString CustCopy;
        QString Research;
        char Conto;
        QString OTN;
        const char* StoredCust;
        int Research2;
        int Credit;
        int Status;
    };
    const std::vector<TCase> cases{
        {"closed", QStringLiteral("XXXXXXXXXXXX1234-02"), QStringLiteral("4711"), '0', QString(), "XXXXXXXXXXXX1234", 4711, 0, 2},
        {"open", QStringLiteral("XXXXXXXXXXXX1234"), QStringLiteral("4711"), '1', QStringLiteral("OTN-778"), "XXXXXXXXXXXX1234", 4711, 1, 1},
        {"no number", QStringLiteral("-05"), QStringLiteral("R12"), 'C', QString(), "", 0, 1, 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        TBillCardInfoFX fx(nullptr, Writer);
        // Saving twice edits the row of the posting.
        ASSERT_TRUE(fx.Save(Postings[0], Currency(1.25), CardInfo(QStringLiteral("111"), QStringLiteral("222")), QStringLiteral("X")));
        ASSERT_TRUE(fx.Save(Postings[0], Currency(1.5), CardInfo(QStringLiteral("940012345678"), c.CustCopy, c.Research, c.Conto), c.OTN));
        const TDbResultSet row = Query(QStringLiteral("SELECT COUNT(*), MAX(CardNumberCustCopy), MAX(CardNumberHotCopy), MAX(ResearchNumber), "
                                                      "MAX(AccountCredit), MAX(Status), MAX(Extra), MAX(OpenTransactionNumber), "
                                                      "MAX(CardTypeText), MAX(ExpireDate), MAX(AuthorizationCode), MAX(CashBackAmount) "
                                                      "FROM BillCardInfo WHERE TransactionNumber = %1").arg(Postings[0]));
        EXPECT_EQ(row.Value(0, 0).AsInteger(), 1) << c.Name;
        EXPECT_EQ(row.Value(0, 1).AsString(), QLatin1String(c.StoredCust)) << c.Name;
        // The hotel's copy is kept masked.
        EXPECT_EQ(row.Value(0, 2).AsString(), QStringLiteral("94XXXXXX5678")) << c.Name;
        EXPECT_EQ(row.Value(0, 3).AsInteger(), c.Research2) << c.Name;
        EXPECT_EQ(row.Value(0, 4).AsInteger(), c.Credit) << c.Name;
        EXPECT_EQ(row.Value(0, 5).AsInteger(), c.Status) << c.Name;
        EXPECT_EQ(Currency(row.Value(0, 6).AsFloat()), Currency(1.5)) << c.Name;
        EXPECT_EQ(row.Value(0, 7).AsString(), c.OTN) << c.Name;
        EXPECT_EQ(row.Value(0, 8).AsString(), QStringLiteral("VISA")) << c.Name;
        EXPECT_EQ(row.Value(0, 9).AsString(), QStringLiteral("0931")) << c.Name;
        EXPECT_EQ(row.Value(0, 10).AsString(), QStringLiteral("A1B2")) << c.Name;
        EXPECT_EQ(Currency(row.Value(0, 11).AsFloat()), Currency(3)) << c.Name;
        Execute(QStringLiteral("DELETE FROM BillCardInfo"));
    }
    TBillCardInfoFX fx(nullptr, Writer);
    EXPECT_FALSE(fx.Save(0, Currency(), CardInfo(QStringLiteral("1"), QStringLiteral("2")), QString()));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM BillCardInfo")), 0);
}

TEST_F(TBillCardInfoTest, AFailedSaveIsLoggedAndRaised)
{
    TLogScope log;
    TBillCardInfoFX fx(nullptr, Writer);
    // The demo's card payments keep their details too.
    const int before = Int(QStringLiteral("SELECT COUNT(*) FROM BillCardInfo"));
    // A posting that does not exist is refused by nothing; a text beyond the column's size is.
    Execute(QStringLiteral("CREATE TRIGGER BillCardInfoRefuses BEFORE INSERT ON BillCardInfo BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_ANY_THROW(fx.Save(Postings[0], Currency(), CardInfo(QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("OTN-9")));
    bool logged = false;
    for (const TCaptureLog::TEntry& e : log.Log.Entries)
        if (e.Text == QStringLiteral("BillCardInfoXP.SaveCreditCardInfo")) {
            logged = true;
            EXPECT_EQ(e.Type, TLogEntryType::letError);
            EXPECT_EQ(e.Names, (QStringList{QStringLiteral("TransactionNumber"), QStringLiteral("OTN")}));
        }
    EXPECT_TRUE(logged);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM BillCardInfo")), before);
}

TEST_F(TBillCardInfoTest, TheSelectsGiveTheRowsOfTheirOwnerWithTheBillNumber)
{
    TBillCardInfoFX writer(nullptr, Writer);
    SaveThree(writer);
    const int bill = Bill({Postings[0], Postings[2]}, 88001);
    // Another folio's card row stays out of every select but the bill's.
    const int other = Int(QStringLiteral("SELECT MIN(TransactionNumber) FROM Transactions WHERE FolioNumber <> %1 AND ShowOnBillFlag = 1").arg(Folio));
    ASSERT_TRUE(writer.Save(other, Currency(), CardInfo(QStringLiteral("5"), QStringLiteral("6")), QString()));

    TBillCardInfoFX folio;
    folio.SelectFolio(Folio);
    folio.Client()->Open();
    EXPECT_EQ(folio.FolioNumber(), Folio);
    EXPECT_EQ(Rows(folio), (QList<int>{Postings[0] * 1000 + 88001, Postings[1] * 1000, Postings[2] * 1000 + 88001}));
    EXPECT_TRUE(folio.LookupTransaction(Postings[1]));
    EXPECT_FALSE(folio.LookupTransaction(other));

    TBillCardInfoFX onBill;
    onBill.SelectBill(bill);
    onBill.Client()->Open();
    EXPECT_EQ(Rows(onBill), (QList<int>{Postings[0] * 1000 + 88001, Postings[2] * 1000 + 88001}));

    TBillCardInfoFX guest;
    guest.SelectReservation(Reference, Guest);
    guest.Client()->Open();
    const int plain = Int(QStringLiteral("SELECT COUNT(*) FROM BillCardInfo B JOIN Transactions T ON T.TransactionNumber = B.TransactionNumber "
                                         "JOIN Folios F ON F.FolioNumber = T.FolioNumber WHERE F.ReferenceNumber = %1 AND F.GuestNumber = %2")
                              .arg(Reference)
                              .arg(Guest));
    EXPECT_EQ(guest.Client()->RecordCount(), plain);
    EXPECT_GE(plain, 3);
    TBillCardInfoFX closed;
    EXPECT_FALSE(closed.LookupTransaction(Postings[0]));
    // The writer, opened without rows for its saves, reads the folio's rows when selected.
    writer.Client()->Close();
    writer.SelectFolio(Folio);
    writer.Client()->Open();
    EXPECT_EQ(writer.Client()->RecordCount(), 3);
}

TEST_F(TBillCardInfoTest, TheCheckedOutAnswerIsKeptUntilCleared)
{
    TBillCardInfoFX writer(nullptr, Writer);
    SaveThree(writer);   // the second posting's card is open
    TBillCardInfoFX fx(nullptr, Writer);
    fx.SelectFolio(Folio);
    fx.Client()->Open();
    EXPECT_FALSE(fx.CardsCheckedOut());
    Execute(QStringLiteral("UPDATE BillCardInfo SET Status = 2"));
    fx.Client()->Close();
    fx.Client()->Open();
    EXPECT_FALSE(fx.CardsCheckedOut());   // the answer kept
    fx.ClearCardsCheckedOut();
    EXPECT_TRUE(fx.CardsCheckedOut());    // walked again
    Execute(QStringLiteral("UPDATE BillCardInfo SET Status = 1 WHERE TransactionNumber = %1").arg(Postings[2]));
    fx.Client()->Close();
    fx.Client()->Open();
    EXPECT_TRUE(fx.CardsCheckedOut());
    fx.ClearCardsCheckedOut();
    EXPECT_FALSE(fx.CardsCheckedOut());
}

TEST_F(TBillCardInfoTest, TheHotelCopyIsMaskedWhereverItStandsInAText)
{
    TBillCardInfoFX writer(nullptr, Writer);
    ASSERT_TRUE(writer.Save(Postings[0], Currency(), CardInfo(QStringLiteral("940012345678"), QStringLiteral("X")), QString()));
    ASSERT_TRUE(writer.Save(Postings[1], Currency(), CardInfo(QStringLiteral("4111111111111111"), QStringLiteral("X")), QString()));
    ASSERT_TRUE(writer.Save(Postings[2], Currency(), CardInfo(QString(), QStringLiteral("X")), QString()));
    TBillCardInfoFX fx(nullptr, Writer);
    fx.SelectFolio(Folio);
    fx.Client()->Open();
    struct TCase {
        int Posting;
        QString Text;
        QString Masked;
    };
    // The stored copy is masked: its hidden places find the whole number in a text.
    const std::vector<TCase> cases{
        {Postings[0], QStringLiteral("Card 940012345678 ok"), QStringLiteral("Card 94******5678 ok")},
        {Postings[0], QStringLiteral("Card 940012345678 ok 940012345678"), QStringLiteral("Card 94******5678 ok 94******5678")},
        {Postings[0], QStringLiteral("Card 94XXXXXX5678 ok"), QStringLiteral("Card 94XXXXXX5678 ok")},
        {Postings[0], QStringLiteral("Card 94001234567 ok"), QStringLiteral("Card 94001234567 ok")},
        {Postings[1], QStringLiteral("VISA 4111111111111111"), QStringLiteral("VISA 411111******1111")},
        {Postings[2], QStringLiteral("Card 940012345678"), QStringLiteral("Card 940012345678")},   // no number stored
        {Postings[0] + 999999, QStringLiteral("Card 940012345678"), QStringLiteral("Card 940012345678")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(fx.Hide4CCNDigits(c.Posting, c.Text), c.Masked) << c.Text.toStdString();
    // A row written whole before the copies were kept masked masks the same.
    fx.Client()->Close();
    Execute(QStringLiteral("UPDATE BillCardInfo SET CardNumberHotCopy = '12345678901' WHERE TransactionNumber = %1").arg(Postings[0]));
    fx.Client()->Open();
    EXPECT_EQ(fx.Hide4CCNDigits(Postings[0], QStringLiteral("Card 12345678901")), QStringLiteral("Card 1******8901"));
    TBillCardInfoFX closed;
    EXPECT_EQ(closed.Hide4CCNDigits(Postings[0], QStringLiteral("Card 940012345678")), QStringLiteral("Card 940012345678"));
}

}   // namespace
