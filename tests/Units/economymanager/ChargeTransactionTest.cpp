// The posting transaction on the demo hotel: the states it refuses, its own state committed or
// rolled back, the retries that the shared manager's error handler drives, and the
// gift-certificate hook.
#include "tests/Units/economymanager/EconomyManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/DBState.h"

namespace {

using PT = TPaymentType;

// A ware number no ware has: a request that takes its accounts from it fails in the database.
constexpr int MissingWare = 999999;

class TChargeTransactionTest : public TEconomyManagerTest {};

TEST_F(TChargeTransactionTest, TheDefaultStateAndAStateOutsideATransactionAreRefusedBeforeAnythingIsPosted)
{
    TCharge charge = Sale(OpenFolio(), 1, 45);
    const int rows = Transactions();
    const auto message = [&](TDbState* AState) {
        try {
            TTransactionTX::Charge(DemoHotelCustomer, charge, AState, false);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message(TXState::GetDefaultState()), QStringLiteral("TTransactionTX.Charge: AState is Read only!"));
    TDbState* idle = TXState::Get(QStringLiteral("TChargeTransactionTest"));
    EXPECT_EQ(message(idle), QStringLiteral("TTransactionTX.Charge: AState not in transaction!"));
    TXState::Drop(idle, false);
    EXPECT_EQ(Transactions(), rows);
    EXPECT_EQ(charge.UsedCounter(), 0);

    // Without a state it takes and commits one of its own.
    EXPECT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, charge, nullptr, false));
    EXPECT_GT(Transactions(), rows);
}

TEST_F(TChargeTransactionTest, AFailedPostingIsRetriedWhileTheHandlerAsksOnlyForCardsTipsAndTheFeeOfSortNumberSix)
{
    struct TCase {
        const char* Name;
        PT Payment;
        const char* Ware;
        bool Handler;
        int Calls;   // of the handler
        bool Posted;
    };
    const TCase cases[] = {
        {"card payment", PT::ptCreditCard, "Payment card", true, 2, true},
        {"card payment without a handler", PT::ptCreditCard, "Payment card", false, 0, false},
        {"tips", PT::ptTips, "Tips", true, 2, true},
        {"cash payment", PT::ptCash, "Cash", true, 0, false},
        {"fee of sort number 6", PT::ptNotDefined, "Card fee", true, 2, true},
        {"fee of another sort number", PT::ptNotDefined, "Invoice fee", true, 0, false},
    };
    const int folio = OpenFolio();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCharge charge;
        charge.FolioNumber = folio;
        charge.Payment = c.Payment;
        charge.WareNumber = Ware(QString::fromLatin1(c.Ware));
        charge.Price = Currency(25);
        charge.TakeAccountsFromWareNumber = MissingWare;
        int calls = 0;
        TTransactionMX* mx = TTransactionChargeTX::ChargeMX();
        // The cashier tries again twice; the second time the request is mended.
        mx->OnError = c.Handler ? TTransactionMX::TNotifyEvent([&](TObject* ASender) {
            EXPECT_EQ(ASender, mx);
            ++calls;
            if (calls == 2)
                charge.TakeAccountsFromWareNumber = 0;
            mx->SetRetry(calls <= 2);
        })
                                : TTransactionMX::TNotifyEvent();
        const int rows = Transactions();
        EXPECT_EQ(Post(charge), c.Posted);
        EXPECT_EQ(calls, c.Calls);
        EXPECT_EQ(Transactions() > rows, c.Posted);
        EXPECT_EQ(charge.TransNrShowOnBillOnAdd > 0, c.Posted);
        // Posted once: the failed attempts left nothing.
        EXPECT_EQ(Transactions() - rows,
                  Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber = %1").arg(charge.GlobalTransactionNumber)));
    }
}

TEST_F(TChargeTransactionTest, AValidationFailureIsNeverRetried)
{
    int calls = 0;
    TTransactionMX* mx = TTransactionChargeTX::ChargeMX();
    mx->OnError = [&](TObject*) {
        ++calls;
        mx->SetRetry(true);
    };
    TCharge card;
    card.FolioNumber = OpenFolio();
    card.Payment = PT::ptCreditCard;
    card.Price = Currency(25);
    EXPECT_FALSE(Post(card, 999999));
    EXPECT_EQ(card.ResultCode, TResultCodeFolio::rcfTransactionCreateValidation);
    EXPECT_EQ(calls, 0);
}

// The hook runs once the posting is made: its failure is told in the result code, and the
// posting reads as posted, so that no caller posts the request twice.
TEST_F(TChargeTransactionTest, ARaisingGiftCertificateHookLeavesThePostingPosted)
{
    int calls = 0;
    TTransactionTX::GiftCertificateHook = [&](TObject*) {
        ++calls;
        throw Exception(QStringLiteral("gift service unreachable"));
    };
    const int folio = OpenFolio();
    TCharge plain = Sale(folio, 1, 45);
    EXPECT_TRUE(Post(plain));
    EXPECT_EQ(calls, 0);

    TCharge gift = Sale(folio, 1, 500);
    gift.WareNumber = Ware(QStringLiteral("Gift certificate"));
    EXPECT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, gift, nullptr, false));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gift.ResultCode, TResultCodeFolio::rcfGlobalGiftCertificate);
    EXPECT_GT(gift.TransNrShowOnBillOnAdd, 0);
    EXPECT_EQ(gift.UsedCounter(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TransactionNumber = %1").arg(gift.TransNrShowOnBillOnAdd)), 1);
}

// On the caller's transaction a failed card payment is tried again without touching what the
// caller wrote before: the earlier sale stays, the transaction stays the caller's, and the
// payment goes under a number of its own.
TEST_F(TChargeTransactionTest, ARetryOnTheCallersTransactionLeavesTheCallersEarlierRows)
{
    const int folio = OpenFolio();
    TDbState* state = TXState::Get(QStringLiteral("TChargeTransactionTest"), nullptr, true);
    TCharge sale = Sale(folio, 1, 45);
    ASSERT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, sale, state, false));
    TCharge card;
    card.FolioNumber = folio;
    card.Payment = PT::ptCreditCard;
    card.WareNumber = Ware(QStringLiteral("Payment card"));
    card.Price = Currency(45);
    card.TakeAccountsFromWareNumber = MissingWare;
    card.GlobalTransactionNumber = sale.GlobalTransactionNumber;
    int calls = 0;
    TTransactionMX* mx = TTransactionChargeTX::ChargeMX();
    mx->OnError = [&](TObject*) {
        ++calls;
        card.TakeAccountsFromWareNumber = 0;
        mx->SetRetry(true);
    };
    const bool posted = TTransactionTX::Charge(DemoHotelCustomer, card, state, false);
    EXPECT_TRUE(state->InTransaction());
    TXState::Drop(state, true);
    ASSERT_TRUE(posted);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TransactionNumber = %1 AND MovedDeleted = 0").arg(sale.TransNrShowOnBillOnAdd)),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber = %1").arg(sale.GlobalTransactionNumber)), 3);
    EXPECT_NE(Count(QStringLiteral("SELECT GlobalTransactionNumber FROM Transactions WHERE TransactionNumber = %1").arg(card.TransNrShowOnBillOnAdd)),
              sale.GlobalTransactionNumber);
    EXPECT_EQ(UnbalancedPostings(), 0);
}

// A posting that fails in the database after it made the guest's folio leaves no folio: the
// caller's transaction, committed after, holds only what the caller wrote.
TEST_F(TChargeTransactionTest, APostingThatFailsAfterMakingTheFolioLeavesNone)
{
    const TDbResultSet guest = Query(QStringLiteral(
        "SELECT TOP 1 r.ReferenceNumber, r.GuestNumber FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
        "WHERE m.HotelNumber = (SELECT HotelNumber FROM Customer WHERE CustomerNumber = %1) AND NOT EXISTS (SELECT 1 FROM Folios f "
        "WHERE f.ReferenceNumber = r.ReferenceNumber AND f.GuestNumber = r.GuestNumber) ORDER BY r.ReferenceNumber, r.GuestNumber")
                                         .arg(DemoHotelCustomer));
    ASSERT_EQ(guest.RowCount(), 1);
    const int folios = Count(QStringLiteral("SELECT COUNT(*) FROM Folios"));
    const int rows = Transactions();
    TDbState* state = TXState::Get(QStringLiteral("TChargeTransactionTest"), nullptr, true);
    TCharge sale = Sale(OpenFolio(), 1, 45);
    ASSERT_TRUE(TTransactionTX::Charge(DemoHotelCustomer, sale, state, false));
    TCharge failing = Sale(0, 1, 45);
    failing.PostOnReferenceNumber = guest.Value(0, 0).AsInteger();
    failing.PostOnGuestNumber = int16_t(guest.Value(0, 1).AsInteger());
    failing.TakeAccountsFromWareNumber = MissingWare;
    EXPECT_FALSE(TTransactionTX::Charge(DemoHotelCustomer, failing, state, false));
    TXState::Drop(state, true);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folios")), folios);
    EXPECT_EQ(Transactions(), rows + 3);
}

}   // namespace
