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

TEST_F(TChargeTransactionTest, ARaisingGiftCertificateHookTurnsTheCommittedPostingIntoAFailure)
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
    EXPECT_FALSE(TTransactionTX::Charge(DemoHotelCustomer, gift, nullptr, false));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gift.ResultCode, TResultCodeFolio::rcfGlobalGiftCertificate);
    // The posting stays.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TransactionNumber = %1").arg(gift.TransNrShowOnBillOnAdd)), 1);
}

}   // namespace
