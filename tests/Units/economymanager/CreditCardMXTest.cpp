// The card-payment manager on the demo hotel with the tests' own card library: what a charge
// sends for a folio, a guest, a refund and a terminal payment, how a checkout walks the card
// rows of a folio and when the support login may force a close, the status the start-up check
// finds, the authorised cards of a guest, the card texts and bill fields, and the online-payment
// links of a guest.
#include "tests/Units/economy/CardFolioTestSupport.h"
#include "tests/Units/economy/PaymentLibraryTestSupport.h"
#include "tests/Units/economymanager/EconomyManagerTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/os/Paths.h"
#include "Platform/rtl/Exception.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/BillCardInfoFX.h"
#include "Units/economy/CreditCardTypeWareXTabFX.h"
#include "Units/economymanager/CreditCardMX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {

constexpr int User = 7;
constexpr int GuestCustomer = 5001;
const QString ForcedCloseEntry = QStringLiteral("CreditCardMX.Checkout / InternalCheckout Forced Close payment mbYes pressed by Marolind");

TBillCardInfo Card(const QString& AHotCopy, const QString& ACustCopy = QStringLiteral("XXXXXXXXXXXX1111"))
{
    TBillCardInfo info{};
    info.Card_Number_HotCopy.Assign(AHotCopy);
    info.Card_Number_CustCopy.Assign(ACustCopy);
    info.CardTypeText.Assign(QStringLiteral("VISA"));
    info.ExpiryDate.Assign(QStringLiteral("0931"));
    info.ResearchNumber.Assign(QStringLiteral("321"));
    info.AuthorizationCode.Assign(QStringLiteral("AC77"));
    info.AuthorizationStatus.Assign(QStringLiteral("OK"));
    info.ContoCredit = '0';
    info.ContoCreditText.Assign(QStringLiteral("Kto"));
    return info;
}

class TCreditCardMXTest : public TCardFolioTest<TEconomyManagerTest> {
protected:
    void SetUp() override
    {
        TEconomyManagerTest::SetUp();
        if (HasFatalFailure())
            return;
        Library = std::make_unique<TPaymentLibrary>();
        Library->Install(CardTestLibrary, CardLibraryName);
        Log = std::make_unique<TLogScope>();
        ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditCardInterFace, 1, DemoHotelCustomer));
        Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=0")});
        TCreditCardMX::SetConfirmation([this](const QString& AQuestion) {
            Questions << AQuestion;
            return Answer;
        });
        // A guest's folio with three shown postings.
        FindCardFolio(DemoHotelCustomer);
        if (HasFatalFailure())
            return;
        Writer = TXState::Get(QStringLiteral("TCreditCardMXTest"));
    }
    void TearDown() override
    {
        if (Writer)
            TXState::Drop(Writer, true);
        TCreditCardMX::SetConfirmation(nullptr);
        Log.reset();
        TEconomyManagerTest::TearDown();
        Library.reset();
    }

    // The card rows of the three postings through the manager: the statuses by open-transaction
    // number, the first two postings billed.
    void CardRows(TCreditCardMX& AMX, const QStringList& AOTNs, bool ABillAll = false)
    {
        AMX.StartUp(Folio);
        for (int i = 0; i < Postings.size(); ++i)
            ASSERT_TRUE(AMX.SaveInfo(Postings[i], Currency(i * 0.5), Card(QStringLiteral("94001234567%1").arg(i)), AOTNs.value(i)));
        Bill(ABillAll ? Postings : QList<int>{Postings[0], Postings[1]});
    }
    QList<int> Statuses() const
    {
        QList<int> statuses;
        for (const int posting : Postings)
            statuses << Count(QStringLiteral("SELECT Status FROM BillCardInfo WHERE TransactionNumber = %1").arg(posting));
        return statuses;
    }
    void Checkout(TCreditCardMX& AMX, bool& AResult, Currency ATips = Currency())
    {
        TCreditCardVO vo;
        vo.FolioNumber = Folio;
        vo.ReferenceNumber = Reference;
        vo.GuestNumber = Guest;
        AResult = AMX.CheckoutCC(vo, ATips, GuestCustomer, DemoHotelCustomer, User);
    }
    // The ware among the payment means of the signed-in department.
    void Offer(int AWare) const
    {
        Execute(QStringLiteral("INSERT INTO WareDepartmentsXtab (WareNumber, FK_Department, Type) VALUES (%1, %2, 1)")
                    .arg(AWare)
                    .arg(GetLoginSMX().PK_Department()));
    }
    int Entries(const QString& AText) const
    {
        int count = 0;
        for (const TCaptureLog::TEntry& e : Log->Log.Entries)
            count += e.Text == AText ? 1 : 0;
        return count;
    }
    const TCaptureLog::TEntry* Entry(const QString& AText) const
    {
        for (const TCaptureLog::TEntry& e : Log->Log.Entries)
            if (e.Text == AText)
                return &e;
        return nullptr;
    }

    std::unique_ptr<TPaymentLibrary> Library;
    std::unique_ptr<TLogScope> Log;
    TDbState* Writer = nullptr;
    QStringList Questions;
    int Answer = mrCancel;
};

TEST_F(TCreditCardMXTest, ChargesNameTheOwnerAndSendTheAmountAsTheLibraryTakesIt)
{
    struct TCase {
        const char* Name;
        bool Terminal;
        bool AddFee;
        int ReferenceNumber;   // -1: the folio's reservation
        int FolioNumber;
        double Price;
        double FeeP;
        QString Answer;   // the entry's script line after its name
        const char* Entry;
        QString Identifier;
        long long Amount;
        int Credit;
        double PriceAfter;
        double TipsAfter;
        bool Charged;
    };
    const QString ref = QString::number(Reference) + u'/' + QString::number(Guest);
    const std::vector<TCase> cases{
        {"folio without reference", false, false, 0, 77, 50, 0, QStringLiteral("result=1 otn=OTN-5"), "ChargeCard", QStringLiteral("F77"), 500000, 0, 50, 0, true},
        {"guest", false, false, -1, 0, 20.5, 0, QStringLiteral("result=1"), "ChargeCard", ref, 205000, 0, 20.5, 0, true},
        {"refund", false, false, 0, 77, -100, 0, QStringLiteral("result=1"), "ChargeCard", QStringLiteral("F77"), 1000000, 1, -100, 0, true},
        {"declined", false, false, 0, 77, 30, 0, QStringLiteral("result=0"), "ChargeCard", QStringLiteral("F77"), 300000, 0, 30, 0, false},
        {"terminal with the fee added", true, true, 0, 77, 100, 2, QStringLiteral("result=1"), "ChargeCardTID", QStringLiteral("F77"), 1020000, 0, 100, 0, true},
        {"terminal, fee off", true, false, 0, 77, 100, 2, QStringLiteral("result=1"), "ChargeCardTID", QStringLiteral("F77"), 1000000, 0, 98, 0, true},
        {"terminal with tips and a card fee", true, false, -1, 0, 100, 0, QStringLiteral("result=1 amount=1050000 fee=10000"), "ChargeCardTID", ref, 1000000, 0, 106, 5, true},
        {"terminal refund", true, false, 0, 77, -40, 0, QStringLiteral("result=1"), "ChargeCardTID", QStringLiteral("F77"), 400000, 1, -40, 0, true},
    };
    for (const TCase& c : cases) {
        TCreditCardDLL::Reset();
        Library->ClearRecord();
        ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsAddFeeFromPaymentCC2, c.AddFee, DemoHotelCustomer));
        Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=%1 attached=1").arg(c.Terminal ? 1 : 0),
                         QLatin1String(c.Entry) + u' ' + c.Answer + QStringLiteral(" cardtype=VISA hotcopy=4111XXXXXXXX1111")});
        const int before = c.Terminal ? TIdentityFX::GetNext(TIdentityType::idtGlobalTransaction, 1, -1, -1, TDateTime(), nullptr) : 0;
        TCreditCardMX mx;
        mx.SetState(Writer);
        mx.SetTextSetup(QStringLiteral("[CardTypeText] [CardNo]"));
        TCreditCardVO vo;
        vo.ReferenceNumber = c.ReferenceNumber < 0 ? Reference : c.ReferenceNumber;
        vo.GuestNumber = c.ReferenceNumber < 0 ? Guest : 3;
        vo.FolioNumber = c.FolioNumber;
        vo.Price = c.Price;
        vo.FeeP = Currency(c.FeeP);
        vo.Tips = 9;
        vo.OTN = QStringLiteral("old");
        vo.WareText = QStringLiteral("Payment");
        EXPECT_EQ(mx.ChargeCC(GuestCustomer, DemoHotelCustomer, User, vo), c.Charged) << c.Name;
        ASSERT_EQ(Library->CallCount(QLatin1String(c.Entry)), 1) << c.Name;
        TLibraryCall call;
        for (const TLibraryCall& r : Library->Calls())
            if (r.Entry == QLatin1String(c.Entry))
                call = r;
        EXPECT_EQ(call.Arg(QStringLiteral("identifier")), c.Identifier) << c.Name;
        EXPECT_EQ(call.Arg(QStringLiteral("amount")), QString::number(c.Amount)) << c.Name;
        EXPECT_EQ(call.Arg(QStringLiteral("credit")), QString::number(c.Credit)) << c.Name;
        EXPECT_EQ(call.Arg(QStringLiteral("customer")), QString::number(GuestCustomer)) << c.Name;
        EXPECT_DOUBLE_EQ(vo.Price, c.PriceAfter) << c.Name;
        if (!(c.Terminal && c.Credit))
            EXPECT_DOUBLE_EQ(vo.Tips, c.TipsAfter) << c.Name;
        if (c.Terminal) {
            // The payment drew the series' next number.
            EXPECT_EQ(vo.GTN, before + 1) << c.Name;
            EXPECT_EQ(call.Arg(QStringLiteral("gtn")), QString::number(before + 1)) << c.Name;
            EXPECT_TRUE(vo.OTN.isEmpty()) << c.Name;
        } else {
            EXPECT_EQ(vo.GTN, 0) << c.Name;
            EXPECT_EQ(vo.OTN, c.Charged && c.Answer.contains(QStringLiteral("OTN-5")) ? QStringLiteral("OTN-5") : QString()) << c.Name;
        }
        EXPECT_EQ(vo.WareText, c.Charged ? QStringLiteral("Payment VISA  4111XXXXXXXX1111") : QStringLiteral("Payment")) << c.Name;
        // The card reader is off around the charge and as it was after.
        const std::vector<TLibraryCall> records = Library->Records();
        std::size_t off = records.size(), charge = records.size();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (off == records.size() && records[i].Arg(QStringLiteral("source")) == QStringLiteral("TCreditCardMX.Charge"))
                off = i;
            if (records[i].Entry == QLatin1String(c.Entry))
                charge = i;
        }
        ASSERT_LT(off, charge) << c.Name;
        EXPECT_EQ(records[off].Arg(QStringLiteral("enabled")), QStringLiteral("0")) << c.Name;
        EXPECT_EQ(records.back().Arg(QStringLiteral("source")), QStringLiteral("TCreditCardMX.Charge")) << c.Name;
        EXPECT_EQ(records.back().Arg(QStringLiteral("enabled")), QStringLiteral("1")) << c.Name;
    }
}

TEST_F(TCreditCardMXTest, WithoutACardSystemAChargeIsDoneAndWithAnInactiveOneItIsNot)
{
    TCreditCardMX mx;
    mx.SetState(Writer);
    TCreditCardVO vo;
    vo.FolioNumber = 77;
    vo.Price = 10;
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditCardInterFace, 0, DemoHotelCustomer));
    EXPECT_TRUE(mx.ChargeCC(GuestCustomer, DemoHotelCustomer, User, vo));
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditCardInterFace, 1, DemoHotelCustomer));
    // Present but not active: the library answers that no card system is there.
    TCreditCardDLL::Reset();
    Library->Script({QStringLiteral("CreditCardSystemPresent result=0 terminalbased=0")});
    EXPECT_FALSE(mx.ChargeCC(GuestCustomer, DemoHotelCustomer, User, vo));
    EXPECT_EQ(Library->CallCount(QStringLiteral("ChargeCard")) + Library->CallCount(QStringLiteral("ChargeCardTID")), 0);
    EXPECT_DOUBLE_EQ(vo.Price, 10);
    EXPECT_TRUE(vo.FailureText.isEmpty());
    // Terminal based without its terminal: nothing is charged, and the payment says why.
    TCreditCardDLL::Reset();
    Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=1 attached=0")});
    EXPECT_FALSE(mx.ChargeCC(GuestCustomer, DemoHotelCustomer, User, vo));
    EXPECT_EQ(vo.FailureText, TCreditCardDLL::TerminalNotConnected);
    EXPECT_EQ(Library->CallCount(QStringLiteral("ChargeCard")) + Library->CallCount(QStringLiteral("ChargeCardTID")), 0);
    EXPECT_DOUBLE_EQ(vo.Price, 10);
}

TEST_F(TCreditCardMXTest, ACheckoutWalksTheBilledOpenRowsAndStopsAtAFailingFirstRow)
{
    struct TCase {
        const char* Name;
        QString Answer;
        bool Support;
        int Reply;
        bool Result;
        QList<int> Statuses;
        QStringList Sent;
        int Questions;
        int Forced;
    };
    const QStringList all{QStringLiteral("OTN-A"), QStringLiteral("OTN-B"), QStringLiteral("OTN-C")};
    const std::vector<TCase> cases{
        {"all checked out", QStringLiteral("result=1"), false, mrCancel, true, {2, 2, 2}, all, 0, 0},
        {"the first fails", QStringLiteral("result=0 error=1"), false, mrYes, false, {1, 1, 1}, {all[0]}, 0, 0},
        {"unknown to the library", QStringLiteral("result=0 error=2"), false, mrCancel, true, {2, 2, 2}, all, 0, 0},
        {"support login, Yes", QStringLiteral("result=0 error=1"), true, mrYes, true, {2, 2, 2}, all, 3, 3},
        {"support login, Cancel", QStringLiteral("result=0 error=1"), true, mrCancel, false, {1, 1, 1}, {all[0]}, 1, 0},
    };
    const QString title = TApplication::Title();
    for (const TCase& c : cases) {
        Execute(QStringLiteral("DELETE FROM InvoiceTransactionXTab WHERE FkTransaction IN (%1, %2, %3)").arg(Postings[0]).arg(Postings[1]).arg(Postings[2]));
        Execute(QStringLiteral("DELETE FROM BillCardInfo"));
        Library->ClearRecord();
        Log->Log.Entries.clear();
        Questions.clear();
        Answer = c.Reply;
        const TDbResultSet user = Query(QStringLiteral("SELECT UserIDCode FROM Personel WHERE UserIDNumber = %1").arg(SignedIn));
        TScopedSupportLogin support(os::ProgramDataFolder(), c.Support ? user.Value(0, 0).AsString() : QStringLiteral("NOBODY-ELSE"),
                                    QStringLiteral("Xy12-support"));
        Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=0"), QStringLiteral("CheckOutCard ") + c.Answer});
        TCreditCardMX mx;
        mx.SetState(Writer);
        CardRows(mx, all, true);
        if (HasFatalFailure())
            return;
        bool result = false;
        Checkout(mx, result, Currency(5));
        EXPECT_EQ(result, c.Result) << c.Name;
        EXPECT_EQ(Statuses(), c.Statuses) << c.Name;
        QStringList sent;
        QStringList tips;
        for (const TLibraryCall& call : Library->Calls())
            if (call.Entry == QStringLiteral("CheckOutCard")) {
                sent << call.Arg(QStringLiteral("otn"));
                tips << call.Arg(QStringLiteral("tips"));
                EXPECT_EQ(call.Arg(QStringLiteral("identifier")), QString::number(Reference) + u'/' + QString::number(Guest)) << c.Name;
            }
        EXPECT_EQ(sent, c.Sent) << c.Name;
        ASSERT_FALSE(tips.isEmpty()) << c.Name;
        // Only the first processed row takes the tips.
        EXPECT_EQ(tips.first(), QStringLiteral("50000")) << c.Name;
        for (qsizetype i = 1; i < tips.size(); ++i)
            EXPECT_EQ(tips[i], QStringLiteral("0")) << c.Name;
        EXPECT_EQ(Questions.size(), c.Questions) << c.Name;
        if (!Questions.isEmpty())
            EXPECT_EQ(Questions.first(), TCreditCardMX::ForcedCloseQuestion) << c.Name;
        EXPECT_EQ(Entries(ForcedCloseEntry), c.Forced) << c.Name;
        const TCaptureLog::TEntry* failed = Entry(QStringLiteral("CreditCard.Checkout : Unable to checkout open transactions"));
        if (c.Result) {
            EXPECT_EQ(failed, nullptr) << c.Name;
        } else {
            ASSERT_NE(failed, nullptr) << c.Name;
            EXPECT_EQ(LogValue(*failed, QStringLiteral("OTNoCSV")), QStringLiteral("OTN-A,")) << c.Name;
            EXPECT_EQ(LogValue(*failed, QStringLiteral("Folio")), QString::number(Folio)) << c.Name;
        }
        EXPECT_EQ(TApplication::Title(), title) << c.Name;
    }
}

TEST_F(TCreditCardMXTest, OnlyBilledOpenRowsAreCheckedOutAndTheTipsLandOnTheFirst)
{
    // The third posting is on no bill, the second has no open-transaction number.
    Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=0"), QStringLiteral("CheckOutCard result=1")});
    TCreditCardMX mx;
    mx.SetState(Writer);
    CardRows(mx, {QStringLiteral("OTN-A"), QString(), QStringLiteral("OTN-C")});
    // The open-transaction number alone decides Status: make the second open too.
    Execute(QStringLiteral("UPDATE BillCardInfo SET Status = 1"));
    bool result = false;
    Checkout(mx, result, Currency(7.5));
    EXPECT_TRUE(result);
    EXPECT_EQ(Statuses(), (QList<int>{2, 2, 1}));
    EXPECT_EQ(Library->CallCount(QStringLiteral("CheckOutCard")), 1);
    const auto tips = [&](int APosting) {
        const TDbResultSet rs = Query(QStringLiteral("SELECT Tips FROM BillCardInfo WHERE TransactionNumber = %1").arg(APosting));
        return rs.Value(0, 0).IsNull() ? 0.0 : rs.Value(0, 0).AsFloat();
    };
    EXPECT_DOUBLE_EQ(tips(Postings[0]), 7.5);
    EXPECT_DOUBLE_EQ(tips(Postings[1]), 0);
    // The row's fee went as the extra amount.
    for (const TLibraryCall& call : Library->Calls())
        if (call.Entry == QStringLiteral("CheckOutCard"))
            EXPECT_EQ(call.Arg(QStringLiteral("extra")), QStringLiteral("0"));
    EXPECT_EQ(mx.FindLastOpenTransaction(), Postings[2]);
    EXPECT_FALSE(mx.AllCheckedOut(Folio));
}

TEST_F(TCreditCardMXTest, CanCancelAndTheOpenRowsFollowTheStatusesAndBills)
{
    struct TCase {
        const char* Name;
        QList<int> Statuses;
        bool BillAll;
        bool CanCancel;
        int LastOpen;   // index of the posting, -1 for none
        bool AllCheckedOut;
    };
    const std::vector<TCase> cases{
        {"all closed", {2, 2, 2}, true, true, -1, true},
        {"the last row open and billed", {2, 2, 1}, true, false, 2, false},
        {"the last row open, not billed", {2, 2, 1}, false, true, 2, false},
        {"the first row open and billed", {1, 2, 2}, false, false, 0, false},
    };
    for (const TCase& c : cases) {
        Execute(QStringLiteral("DELETE FROM InvoiceTransactionXTab WHERE FkTransaction IN (%1, %2, %3)").arg(Postings[0]).arg(Postings[1]).arg(Postings[2]));
        Execute(QStringLiteral("DELETE FROM BillCardInfo"));
        {
            TCreditCardMX writer;
            writer.SetState(Writer);
            CardRows(writer, {}, c.BillAll);
        }
        for (int i = 0; i < 3; ++i)
            Execute(QStringLiteral("UPDATE BillCardInfo SET Status = %1 WHERE TransactionNumber = %2").arg(c.Statuses[i]).arg(Postings[i]));
        TCreditCardMX mx;
        mx.SetState(Writer);
        EXPECT_TRUE(mx.CanCancel()) << c.Name;   // no card details loaded
        EXPECT_EQ(mx.FindLastOpenTransaction(), 0) << c.Name;
        EXPECT_EQ(mx.AllCheckedOut(Folio), c.AllCheckedOut) << c.Name;   // loads the folio
        EXPECT_EQ(mx.CanCancel(), c.CanCancel) << c.Name;
        EXPECT_EQ(mx.FindLastOpenTransaction(), c.LastOpen < 0 ? 0 : Postings[c.LastOpen]) << c.Name;
        // The guest's answer, and the folio loaded again after it.
        EXPECT_EQ(mx.AllCheckedOut(Folio, Reference, Guest), c.AllCheckedOut) << c.Name;
        EXPECT_EQ(mx.CCard()->FolioNumber(), Folio) << c.Name;
        EXPECT_EQ(mx.CCard()->Client()->RecordCount(), 3) << c.Name;
    }
    TCreditCardDLL::Reset();
    Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=1 attached=1")});
    EXPECT_TRUE(TCreditCardMX::SystemExists(DemoHotelCustomer));
    TCreditCardMX terminal;
    terminal.SetState(Writer);
    EXPECT_FALSE(terminal.CanCancel());
    EXPECT_TRUE(terminal.AllCheckedOut(Folio));
}

TEST_F(TCreditCardMXTest, ClosingATerminalPaymentTakesTheFeeAndAFailureIsRaised)
{
    TCreditCardDLL::Reset();
    struct TCase {
        const char* Name;
        QString Answer;
        double FeeBefore;
        bool Result;
        double Price;
        double Fee;
        int Errors;
    };
    const std::vector<TCase> cases{
        {"closed with a fee", QStringLiteral("result=0 fee=20000"), 0, true, 52, 2, 0},
        {"closed, fee known", QStringLiteral("result=1 fee=20000"), 1, true, 50, 1, 0},
        {"not closed", QStringLiteral("result=2 error=1"), 0, false, 50, 0, 1},
    };
    for (const TCase& c : cases) {
        Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=1 attached=1"),
                         QStringLiteral("CheckOutCardWithFinalBillReturnedTID ") + c.Answer});
        TCreditCardMX mx;
        mx.SetState(Writer);
        int errors = 0;
        mx.OnErrorEvent = [&](TObject* ASender) {
            EXPECT_EQ(ASender, &mx);
            ++errors;
        };
        TCreditCardVO vo;
        vo.FolioNumber = 77;
        vo.GTN = 4242;
        vo.Price = 50;
        vo.FeeCC = Currency(c.FeeBefore);
        TBillCardInfo info{};
        mx.CloseCC(info, vo, GuestCustomer, Currency(1), DemoHotelCustomer, User);
        EXPECT_EQ(vo.Result, c.Result) << c.Name;
        EXPECT_DOUBLE_EQ(vo.Price, c.Price) << c.Name;
        EXPECT_EQ(vo.FeeCC, Currency(c.Fee)) << c.Name;
        EXPECT_EQ(errors, c.Errors) << c.Name;
    }
    const TLibraryCall last = Library->Calls().back();
    EXPECT_EQ(last.Arg(QStringLiteral("identifier")), QStringLiteral("F77"));
    EXPECT_EQ(last.Arg(QStringLiteral("gtn")), QStringLiteral("4242"));
    EXPECT_EQ(last.Arg(QStringLiteral("tips")), QStringLiteral("10000"));
    // A cancel names the folio when there is no reference.
    Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=1 attached=1"), QStringLiteral("CancelCardTID result=1 error=0")});
    TCreditCardMX mx;
    mx.SetState(Writer);
    CreditCardDLL::TCreditCardError error = CreditCardDLL::TCreditCardError::cceUnspecified;
    EXPECT_TRUE(mx.Cancel(error, 77, 0, 1, GuestCustomer, 4243, DemoHotelCustomer, User));
    EXPECT_EQ(Library->Calls().back().Arg(QStringLiteral("identifier")), QStringLiteral("F77"));
    EXPECT_TRUE(mx.Cancel(error, 77, Reference, Guest, GuestCustomer, 4243, DemoHotelCustomer, User));
    EXPECT_EQ(Library->Calls().back().Arg(QStringLiteral("identifier")), QString::number(Reference) + u'/' + QString::number(Guest));
}

TEST_F(TCreditCardMXTest, TheStartUpCheckFindsTheCardSystemsStatus)
{
    // The demo's card ware without a card type, and its tips ware, offered at no department yet.
    const int cardWare = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware w WHERE Payment = 4 AND NOT EXISTS "
                                              "(SELECT 1 FROM CreditCardTypeWareXTab x WHERE x.WareNumber = w.WareNumber)"));
    const int tipsWare = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Payment = 9"));
    struct TCase {
        const char* Name;
        int Interface;
        QString Presence;
        std::function<void()> Data;
        bool CheckOnly;   // PaymentRelationsCheck alone
        TCardSystemStatus Status;
    };
    const std::vector<TCase> cases{
        {"no library yet", 0, QStringLiteral("result=1"), [] {}, true, TCardSystemStatus::cssLibraryNotLoaded},
        {"interface off", 0, QStringLiteral("result=1"), [] {}, false, TCardSystemStatus::cssAbsent},
        {"terminal not connected", 1, QStringLiteral("result=1 terminalbased=1 attached=0"), [] {}, false, TCardSystemStatus::cssNotConnected},
        {"card ware without type", 1, QStringLiteral("result=1"), [&] { Offer(cardWare); }, false, TCardSystemStatus::cssWaresWithoutType},
        {"card wares typed, tips ware", 1, QStringLiteral("result=1"),
         [&] {
             Execute(QStringLiteral("INSERT INTO CreditCardTypeWareXTab (CreditCardTypeID, WareNumber) VALUES (1, %1)").arg(cardWare));
             Offer(tipsWare);
         },
         false, TCardSystemStatus::cssTipsWareFound},
        {"typed, no tips ware", 1, QStringLiteral("result=1"), [&] { Execute(QStringLiteral("UPDATE Ware SET Payment = 3 WHERE Payment = 9")); }, false,
         TCardSystemStatus::cssWaresInOrder},
    };
    ASSERT_GT(cardWare, 0);
    ASSERT_GT(tipsWare, 0);
    for (const TCase& c : cases) {
        c.Data();
        // A new process's view: the shared links read again, the library's state forgotten.
        CreditCardTypeWareXTabFX::TUnitController::Initialization();
        ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditCardInterFace, c.Interface, DemoHotelCustomer));
        Library->Script({QStringLiteral("CreditCardSystemPresent ") + c.Presence});
        TCreditCardDLL::Reset();
        if (c.CheckOnly) {
            EXPECT_FALSE(TCreditCardMX::PaymentRelationsCheck()) << c.Name;
        } else {
            TCreditCardMX::Initialize(true);
        }
        EXPECT_EQ(TCreditCardMX::CardSystemStatus(), c.Status) << c.Name;
        if (c.Status == TCardSystemStatus::cssWaresWithoutType) {
            EXPECT_TRUE(TCreditCardMX::WaresWithoutCardType().contains(QString::number(cardWare))) << c.Name;
            EXPECT_TRUE(TCreditCardMX::WareNamesWithoutCardType().contains(QStringLiteral("Payment card"))) << c.Name;
        }
        if (c.Status == TCardSystemStatus::cssTipsWareFound) {
            EXPECT_EQ(CreditCardFeeWare.WareNumber, tipsWare) << c.Name;
            EXPECT_EQ(CreditCardFeeWare.Text, QStringLiteral("Tips")) << c.Name;
            EXPECT_EQ(CreditCardFeeWare.Price, Currency()) << c.Name;
            EXPECT_TRUE(TCreditCardMX::WaresWithoutCardType().isEmpty()) << c.Name;
        }
    }
    ASSERT_NE(Entry(QStringLiteral("TCreditCardMX.PaymentRelationsCheck")), nullptr);
    // Nobody signed in: nothing is determined and the library is not asked.
    GetLoginSMX().Logout(false, false);
    TCreditCardDLL::Reset();
    Library->ClearRecord();
    TCreditCardMX::Initialize(true);
    EXPECT_EQ(TCreditCardMX::CardSystemStatus(), TCardSystemStatus::cssNotDetermined);
    EXPECT_FALSE(TCreditCardMX::PaymentRelationsCheck());
    EXPECT_EQ(TCreditCardMX::CardSystemStatus(), TCardSystemStatus::cssNotDetermined);
    EXPECT_EQ(Library->CallCount(QStringLiteral("CreditCardSystemPresent")), 0);
}

TEST_F(TCreditCardMXTest, ATipsWareWithoutANameStopsTheStartUp)
{
    const int tipsWare = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Payment = 9"));
    ASSERT_GT(tipsWare, 0);
    Offer(tipsWare);
    Execute(QStringLiteral("UPDATE Ware SET WareName = '' WHERE WareNumber = %1").arg(tipsWare));
    try {
        TCreditCardMX::Initialize(true);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TCreditCardMX.PaymentRelationsCheck\rEmpty ware name on ware number: %1").arg(tipsWare));
    }
    EXPECT_EQ(CreditCardFeeWare.WareNumber, 0);
}

TEST_F(TCreditCardMXTest, TheAuthorisedCardsOfAGuestOrOfEveryGuest)
{
    const auto& kinds = CreditCardKinds();
    const QString first = kinds[3].IText;
    const QString second = kinds[5].IText;
    // The first position of a name in the table of card kinds.
    const auto position = [&](const QString& AName) {
        for (int i = 0; i < CreditCardKindCount; ++i)
            if (kinds[std::size_t(i)].IText.compare(AName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int firstAt = position(first);
    const int secondAt = position(second);
    ASSERT_NE(firstAt, secondAt);
    const auto add = [&](const QString& AIdentifier, const QString& AType, double AAmount, int AOpen, int AClosed) {
        Execute(QStringLiteral("INSERT INTO IntCreditCardsOnReservations (HotReservationIdentifier, CardNumber, CardExpiryDate, CardType, "
                               "AuthorizationAmount, OpenTransaction, RecordClosed) VALUES ('%1', 'xxxx', '1230', '%2', %3, %4, %5)")
                    .arg(AIdentifier, AType)
                    .arg(AAmount)
                    .arg(AOpen)
                    .arg(AClosed));
    };
    add(QStringLiteral("7001/1"), QStringLiteral("  ") + first.toLower() + QStringLiteral(" "), 100, 1, 0);
    add(QStringLiteral("7001/2"), second, 250, 1, 0);
    add(QStringLiteral("7001/1"), second, 900, 1, 1);   // closed
    add(QStringLiteral("7001/1"), second, 800, 0, 0);   // no open transaction
    add(QStringLiteral("70011/1"), second, 700, 1, 0);  // another reservation
    add(QStringLiteral("7001/3"), QStringLiteral("NoSuchKind"), 50, 1, 0);
    struct TCase {
        int Reference;
        int Guest;
        QList<std::pair<int, double>> Cards;
    };
    const std::vector<TCase> cases{
        {7001, 1, {{firstAt, 100}}},
        {7001, -1, {{-1, 50}, {secondAt, 250}, {firstAt, 100}}},
        {7001, 4, {}},
        {0, -1, {}},
    };
    for (const TCase& c : cases) {
        QList<std::pair<int, double>> cards;
        int index = -2;
        Currency amount;
        for (bool more = TCreditCardMX::GetAuthorizedCard(index, amount, c.Reference, c.Guest); more;
             more = TCreditCardMX::GetAuthorizedCard(index, amount))
            cards.append({index, amount.ToDouble()});
        EXPECT_EQ(cards, c.Cards) << c.Reference << "/" << c.Guest;
        EXPECT_FALSE(TCreditCardMX::GetAuthorizedCard(index, amount));
    }
    EXPECT_EQ(TCreditCardMX::GetIndexByName(first.toUpper()), firstAt);
    EXPECT_EQ(TCreditCardMX::GetIndexByName(QStringLiteral("NoSuchKind")), -1);
}

TEST_F(TCreditCardMXTest, CardTextsMergeTheTemplate)
{
    TCreditCardMX mx;
    mx.SetState(Writer);
    TBillCardInfo info = Card(QStringLiteral("123456"), QStringLiteral("XXXX3456"));
    struct TCase {
        QString Template;
        QString Text;
        QString Merged;
    };
    const std::vector<TCase> cases{
        {QStringLiteral("Card: [CardNo]"), QString(), QStringLiteral("Card:  123456")},
        {QStringLiteral("[CardTypeText] [CardNo] exp {ExpireDate} ref <ResearchNo> (AuthStatus)/(AuthCode) [AccountCreditText]"),
         QStringLiteral("  Paid "), QStringLiteral("Paid VISA  123456 exp  0931 ref  321  OK/ AC77  Kto")},
        {QStringLiteral("no placeholders"), QStringLiteral("Paid"), QStringLiteral("Paidno placeholders")},
    };
    for (const TCase& c : cases) {
        mx.SetTextSetup(c.Template);
        EXPECT_EQ(mx.MergeInfo(c.Text, info), c.Merged) << c.Template.toStdString();
    }
    info.AuthorizationStatus.Assign(QStringLiteral("NA"));
    EXPECT_EQ(mx.MergeInfo(QStringLiteral("Paid"), info), QStringLiteral("VISA"));

    // From the stored row, the customer's copy or the hotel's.
    mx.StartUp(Folio);
    ASSERT_TRUE(mx.SaveInfo(Postings[0], Currency(), Card(QStringLiteral("940012345678"), QStringLiteral("XXXXXXXX5678-01")), QString()));
    mx.CCard()->Client()->First();
    mx.SetTextSetup(QStringLiteral("[CardNo]"));
    EXPECT_EQ(mx.MergeInfoDB(QStringLiteral(" VISA "), true), QStringLiteral("VISA XXXXXXXX5678"));
    EXPECT_EQ(mx.MergeInfoDB(QStringLiteral("VISA"), false), QStringLiteral("VISA 940012345678"));
    EXPECT_EQ(mx.TypeText(), QStringLiteral("VISA"));
}

TEST_F(TCreditCardMXTest, TheBillTakesItsCardFieldsFromTheLastRow)
{
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsCCILocalSiteNo, QStringLiteral("4711"), DemoHotelCustomer));
    TCreditCardMX mx;
    mx.SetState(Writer);
    CardRows(mx, {QString(), QString(), QStringLiteral("OTN-C")}, true);
    Execute(QStringLiteral("UPDATE BillCardInfo SET Tips = 4, CashBackAmount = 0 WHERE TransactionNumber = %1").arg(Postings[2]));
    const int bill = Count(QStringLiteral("SELECT MAX(PkInvoice) FROM Invoice"));
    const auto billData = [] {
        auto ds = std::make_unique<TClientDataSet>();
        ds->FieldDefs().Add(QStringLiteral("InterfaceInstallationNumber"), TFieldType::ftString, 20);
        ds->FieldDefs().Add(QStringLiteral("TipsCardNumber"), TFieldType::ftString, 30);
        ds->FieldDefs().Add(QStringLiteral("Tips"), TFieldType::ftFloat);
        ds->CreateDataSet();
        ds->Append();
        ds->Post();
        return ds;
    };
    struct TCase {
        const char* Name;
        int Folio;
        int Invoice;
        bool Tips;
        const char* Installation;
        const char* CardNumber;
        double TipsField;
        bool Exists;
        bool Result;
    };
    const std::vector<TCase> cases{
        {"folio", Folio, 0, true, "4711", "940012345672", -1, true, true},
        {"bill", 0, bill, true, "4711", "XXXXXXXXXXXX1111", 4, true, true},
        {"no tips asked", Folio, 0, false, "", "", 0, false, true},
    };
    for (const TCase& c : cases) {
        auto ds = billData();
        bool exists = !c.Exists;
        EXPECT_EQ(TCreditCardMX::FillBillInfo(*ds, exists, DemoHotelCustomer, c.Folio, c.Invoice, c.Tips), c.Result) << c.Name;
        EXPECT_EQ(exists, c.Exists) << c.Name;
        EXPECT_EQ(ds->FieldByName(QStringLiteral("InterfaceInstallationNumber"))->AsString(), QLatin1String(c.Installation)) << c.Name;
        EXPECT_EQ(ds->FieldByName(QStringLiteral("TipsCardNumber"))->AsString(), QLatin1String(c.CardNumber)) << c.Name;
        EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Tips"))->AsFloat(), c.TipsField) << c.Name;
    }
    auto ds = billData();
    bool exists = true;
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditCardInterFace, 0, DemoHotelCustomer));
    TCreditCardDLL::Reset();
    EXPECT_FALSE(TCreditCardMX::FillBillInfo(*ds, exists, DemoHotelCustomer, Folio, 0, true));
    EXPECT_FALSE(exists);

    // The payment lines of the bill take the card texts of their rows.
    TClientDataSet payments;
    payments.FieldDefs().Add(QStringLiteral("TransactionNumber"), TFieldType::ftInteger);
    payments.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString, 100);
    payments.CreateDataSet();
    for (const int posting : {Postings[0], Postings[2], 1})
        payments.AppendRecord({Variant(posting), Variant(QStringLiteral("Card"))});
    auto bills = billData();
    mx.SetTextSetup(QStringLiteral("[CardNo]"));
    mx.UpdateBill(*bills, payments);
    QStringList texts;
    for (payments.First(); !payments.Eof(); payments.Next())
        texts << payments.FieldByName(QStringLiteral("Text"))->AsString();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("VISA XXXXXXXXXXXX1111"), QStringLiteral("VISA XXXXXXXXXXXX1111"), QStringLiteral("Card")}));
    EXPECT_EQ(bills->FieldByName(QStringLiteral("TipsCardNumber"))->AsString(), QStringLiteral("XXXXXXXXXXXX1111"));
}

TEST_F(TCreditCardMXTest, OnlinePaymentLinksAreAskedOnceForTheProcess)
{
    QStringList ids;
    // No reference: nothing is asked, so links added afterwards are still seen.
    EXPECT_FALSE(TCreditCardMX::GetOnlinePaymentIdList(0, 1, ids));
    Execute(QStringLiteral("INSERT INTO OnlinePayment (OnlinePaymentId, OnlineTransactionId) VALUES ('PAY-1', 'T-1')"));
    const int id = Count(QStringLiteral("SELECT MAX(Id) FROM OnlinePayment"));
    Execute(QStringLiteral("INSERT INTO ReservationOnlinePaymentXtab (FK_ReferenceNumber, FK_GuestNumber, FK_OnlinePaymentId) VALUES (%1, %2, %3)")
                .arg(Reference)
                .arg(Guest)
                .arg(id));
    EXPECT_TRUE(TCreditCardMX::GetOnlinePaymentIdList(Reference, Guest, ids));
    EXPECT_EQ(ids, QStringList{QStringLiteral("PAY-1")});
    // A process that found no links answers false from then on, for every guest.
    CreditCardMX::TUnitController::Initialization();
    Execute(QStringLiteral("DELETE FROM ReservationOnlinePaymentXtab"));
    QStringList none;
    EXPECT_FALSE(TCreditCardMX::GetOnlinePaymentIdList(Reference, Guest, none));
    Execute(QStringLiteral("INSERT INTO ReservationOnlinePaymentXtab (FK_ReferenceNumber, FK_GuestNumber, FK_OnlinePaymentId) VALUES (%1, %2, %3)")
                .arg(Reference)
                .arg(Guest)
                .arg(id));
    EXPECT_FALSE(TCreditCardMX::GetOnlinePaymentIdList(Reference, Guest, none));
    EXPECT_FALSE(TCreditCardMX::GetOnlinePaymentIdList(Reference, Guest + 1, none));
    EXPECT_TRUE(none.isEmpty());
}

}   // namespace

namespace {

// Records the application's title whenever the library's call frame switches the reader off.
class TTitleHost : public ICardLibraryHost {
public:
    bool KeyboardReaderEnabled() override { return true; }
    void SetKeyboardReaderEnabled(bool AValue, const QString& ASource) override
    {
        if (!AValue)
            Titles << ASource + u'=' + TApplication::Title();
    }
    uint64_t MainWindowHandle() override { return 0; }
    QStringList Titles;
};

TEST_F(TCreditCardMXTest, TheTitleNamesTheCardInterfaceWhileACheckoutRunsAndTheFeeIsStored)
{
    auto host = std::make_shared<TTitleHost>();
    Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=0"), QStringLiteral("CheckOutCard result=1")});
    TCreditCardMX mx;
    mx.SetState(Writer);
    CardRows(mx, {QStringLiteral("OTN-A"), QStringLiteral("OTN-B"), QString()});
    ASSERT_TRUE(TCreditCardMX::SystemExists(DemoHotelCustomer));
    TApplication::SetTitle(QStringLiteral("Reports"));
    CardLibraryHost::Set(host);
    bool result = false;
    Checkout(mx, result);
    CardLibraryHost::Set(Library->Host);
    EXPECT_TRUE(result);
    EXPECT_EQ(host->Titles, (QStringList{QStringLiteral("TCreditCardDLL.BeforeCall=Credit Card Interface"),
                                         QStringLiteral("TCreditCardDLL.BeforeCall=Credit Card Interface")}));
    EXPECT_EQ(TApplication::Title(), QStringLiteral("Reports"));
    // The fee of the current row, written at once.
    mx.CCard()->Client()->Last();
    mx.UpdateFee(Currency(3.75));
    const TDbResultSet fee = Query(QStringLiteral("SELECT Extra FROM BillCardInfo WHERE TransactionNumber = %1").arg(Postings[2]));
    EXPECT_DOUBLE_EQ(fee.Value(0, 0).AsFloat(), 3.75);
}

TEST_F(TCreditCardMXTest, CardTypesOfWaresAndTheSharedCardNumbers)
{
    const int ware = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware w WHERE Payment = 4 AND NOT EXISTS "
                                          "(SELECT 1 FROM CreditCardTypeWareXTab x WHERE x.WareNumber = w.WareNumber)"));
    ASSERT_GT(ware, 0);
    const int typed = Count(QStringLiteral("SELECT MIN(WareNumber) FROM CreditCardTypeWareXTab"));
    const int typedId = Count(QStringLiteral("SELECT MIN(CreditCardTypeID) FROM CreditCardTypeWareXTab WHERE WareNumber = %1").arg(typed));
    EXPECT_EQ(TCreditCardTypeWareXTabFX::LookupIdByWareNumber(typed), typedId);
    EXPECT_EQ(TCreditCardTypeWareXTabFX::LookupIdByWareNumber(ware), 0);
    TCreditCardTypeWareXTabFX links(nullptr, Writer);
    links.Client()->Open();
    const int before = links.Client()->RecordCount();
    links.UpdateCardType(ware, 7, true);
    links.UpdateCardType(ware, 7, true);   // once
    links.UpdateCardType(typed, typedId, false);
    links.UpdateCardType(ware, 8, false);  // no such pair
    EXPECT_EQ(links.Client()->RecordCount(), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CreditCardTypeWareXTab WHERE WareNumber = %1").arg(ware)), 0);   // not applied yet
    links.Client()->ApplyUpdates(-1);
    EXPECT_EQ(Count(QStringLiteral("SELECT CreditCardTypeID FROM CreditCardTypeWareXTab WHERE WareNumber = %1").arg(ware)), 7);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CreditCardTypeWareXTab WHERE WareNumber = %1 AND CreditCardTypeID = %2")
                        .arg(typed)
                        .arg(typedId)),
              0);

    // The numeric customer copies of every card row, once each, in order.
    TCreditCardMX mx;
    mx.SetState(Writer);
    mx.StartUp(Folio);
    ASSERT_TRUE(mx.SaveInfo(Postings[0], Currency(), Card(QStringLiteral("1"), QStringLiteral("5500000000000004")), QString()));
    ASSERT_TRUE(mx.SaveInfo(Postings[1], Currency(), Card(QStringLiteral("2"), QStringLiteral("4111111111111111-01")), QString()));
    ASSERT_TRUE(mx.SaveInfo(Postings[2], Currency(), Card(QStringLiteral("3"), QStringLiteral("XXXX1111")), QString()));
    Execute(QStringLiteral("INSERT INTO BillCardInfo (TransactionNumber, CardNumberCustCopy, Status) VALUES (-5, '4111111111111111', 2)"));
    TBillCardInfoFX* shared = TBillCardInfoFX::SharedTerminal();
    QStringList numbers;
    for (shared->Client()->First(); !shared->Client()->Eof(); shared->Client()->Next())
        numbers << shared->Properties->CardNumberCustCopy();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("4111111111111111"), QStringLiteral("5500000000000004")}));
    EXPECT_EQ(TBillCardInfoFX::SharedTerminal(), shared);
}

}   // namespace

namespace {

TEST_F(TCreditCardMXTest, TheSupportLoginIsAskedInAYesCancelDialogOverTheMainWindow)
{
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Reports"));
    main.resize(1366, 768);
    main.show();
    TApplication::SetMainForm(&main);
    TCreditCardMX::SetConfirmation(nullptr);
    const TDbResultSet user = Query(QStringLiteral("SELECT UserIDCode FROM Personel WHERE UserIDNumber = %1").arg(SignedIn));
    TScopedSupportLogin support(os::ProgramDataFolder(), user.Value(0, 0).AsString(), QStringLiteral("Xy12-support"));
    Library->Script({QStringLiteral("CreditCardSystemPresent result=1 terminalbased=0"), QStringLiteral("CheckOutCard result=0 error=1")});
    TCreditCardMX mx;
    mx.SetState(Writer);
    CardRows(mx, {QStringLiteral("OTN-A"), QStringLiteral("OTN-B"), QStringLiteral("OTN-C")}, true);
    QString text;
    QList<TModalResult> buttons;
    bool overMain = false;
    // The library's calls pump events too: answer the dialog once it is there.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        text = dialog->text();
        for (const QAbstractButton* b : dialog->buttons())
            buttons << ButtonModalResult(b);
        overMain = main.geometry().contains(dialog->frameGeometry().center());
        SaveScreenshot(dialog->grab().toImage(), QStringLiteral("credit_card_forced_close"));
        for (QAbstractButton* b : dialog->buttons())
            if (ButtonModalResult(b) == mrCancel)
                b->click();
    });
    answer.start(10);
    bool result = true;
    Checkout(mx, result);
    answer.stop();
    TApplication::SetMainForm(nullptr);
    EXPECT_FALSE(result);
    // The dialog shows the question whole with Yes and Cancel; Cancel leaves every row open.
    EXPECT_EQ(text, TCreditCardMX::ForcedCloseQuestion);
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (QList<TModalResult>{mrCancel, mrYes}));
    EXPECT_TRUE(overMain);
    EXPECT_EQ(Statuses(), (QList<int>{1, 1, 1}));
    EXPECT_EQ(Entries(ForcedCloseEntry), 0);
}

}   // namespace
