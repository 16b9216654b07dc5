// The cashier's payment entry on the small demo hotel: amount and sign, the completion rules
// of each payment kind, the credit-card check with its log entry, a swiped card through a
// registered look-up, and which fields Assign copies and Clear keeps.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/CaptureLog.h"

#include "Units/data/SharedFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/SwipeCardMX.h"
#include "Units/payments/PaymentData.h"

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// A look-up that knows the cards a case registers.
class TCardDouble : public TSwipeCardLookup {
public:
    std::optional<TSwipeCard> Find(const QString& ACardCode) override
    {
        ++Calls;
        const auto found = Cards.find(ACardCode);
        return found == Cards.end() ? std::nullopt : std::optional<TSwipeCard>(found->second);
    }
    std::map<QString, TSwipeCard> Cards;
    int Calls = 0;
};

class TScopedLookup {
public:
    explicit TScopedLookup(TSwipeCardLookup* ALookup) : FPrevious(SetSwipeCardLookup(ALookup)) {}
    ~TScopedLookup() { SetSwipeCardLookup(FPrevious); }

private:
    TSwipeCardLookup* FPrevious;
};

class TPaymentDataTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Rooms; }
    static TWareRecord WareOf(TPaymentType AKind, Currency APrice = Currency(), int ANumber = 0)
    {
        TWareRecord w;
        w.PaymentType = AKind;
        w.Price = APrice;
        w.WareNumber = ANumber;
        w.Text = S("Ware name");
        return w;
    }
};

TEST_F(TPaymentDataTest, QualificationKeepsTheSignInPiecesAndAppliesARateOnce)
{
    const struct {
        const char* What;
        Currency Rate, Price, Pieces;
        Currency WantPrice;
        int WantPieces;
    } cases[] = {
        {"a negative amount is made positive and rounded", Currency(), Currency(-25.456), Currency(1), Currency(25.46), 1},
        {"negative pieces give the sign", Currency(), Currency(-25.456), Currency(-2), Currency(25.46), -1},
        {"a rate multiplies price by pieces", Currency(7.5), Currency(10), Currency(3), Currency(30), 1},
        {"a rate with negative pieces", Currency(7.5), Currency(10), Currency(-3), Currency(30), -1},
        {"a half cent rounds up", Currency(), Currency(0.005), Currency(1), Currency(0.01), 1},
    };
    for (const auto& c : cases) {
        TPaymentData p;
        p.Rate = c.Rate;
        p.QualifyPriceAndPieces(c.Price, c.Pieces);
        EXPECT_EQ(p.Price(), c.WantPrice) << c.What;
        EXPECT_EQ(p.Pieces(), c.WantPieces) << c.What;
        EXPECT_EQ(p.Rate, Currency()) << c.What;
    }

    TPaymentData p;
    p.Ware.Text = S("Visa");
    p.FinalPrepare(Currency(), Currency(-12), QString());
    EXPECT_EQ(p.Pieces(), 1) << "0 pieces count as one";
    EXPECT_EQ(p.Price(), Currency(12));
    EXPECT_EQ(p.Text, S("Visa")) << "without a text the ware's name";
    p.FinalPrepare(Currency(-1), Currency(5), S("other"));
    EXPECT_EQ(p.Text, S("Visa")) << "a text once set stays";
    EXPECT_EQ(p.Pieces(), -1);
    TPaymentData q;
    q.FinalPrepare(Currency(2), Currency(5), S("Given"));
    EXPECT_EQ(q.Text, S("Given"));
}

TEST_F(TPaymentDataTest, EachPaymentKindCompletesOrAsksForThePad)
{
    const struct {
        const char* What;
        TPaymentType Kind;
        Currency WarePrice, Total;
        int Dest;
        bool ShowPad;
        bool PadHandler;
        bool WantResult;
        int WantPadCalls;
        Currency WantChange;
    } cases[] = {
        {"cash below the ware price gives change", TPaymentType::ptCash, Currency(100), Currency(80), 0, false, true, true, 0, Currency(20)},
        {"cash at the ware price asks for the pad", TPaymentType::ptCash, Currency(100), Currency(100), 0, true, true, false, 1, Currency()},
        {"cash at the ware price without a pad is not complete", TPaymentType::ptCash, Currency(100), Currency(100), 0, false, true, false, 0,
         Currency()},
        {"cash above the ware price takes the general branch", TPaymentType::ptCash, Currency(100), Currency(120), 0, false, false, true, 0,
         Currency()},
        {"a transfer with a target completes at once", TPaymentType::ptTransfer, Currency(), Currency(50), 77, false, true, true, 0, Currency()},
        {"a transfer without a target asks for the pad", TPaymentType::ptTransfer, Currency(), Currency(50), 0, false, true, false, 1, Currency()},
        {"a card payment without a pad completes", TPaymentType::ptCreditCard, Currency(), Currency(50), 0, false, true, true, 0, Currency()},
        {"a currency without a pad completes", TPaymentType::ptCurrency, Currency(100), Currency(50), 0, false, true, true, 0, Currency()},
        {"a currency asks for the pad", TPaymentType::ptCurrency, Currency(100), Currency(50), 0, true, true, false, 1, Currency()},
        {"a gift certificate is left to the redemption", TPaymentType::ptGiftCertificateRedeem, Currency(), Currency(50), 0, false, true, false, 0,
         Currency()},
    };
    for (const auto& c : cases) {
        TPaymentData p;
        p.Ware = WareOf(c.Kind, c.WarePrice);
        p.Total = c.Total;
        p.FolioNumberDest = c.Dest;
        int padCalls = 0, currencyCalls = 0, redeemCalls = 0;
        if (c.PadHandler)
            p.OnNumberPad = [&](TObject* ASender) {
                EXPECT_EQ(ASender, &p) << c.What;
                ++padCalls;
            };
        p.OnCurrency = [&](TObject* ASender) {
            EXPECT_EQ(ASender, nullptr) << c.What;
            ++currencyCalls;
        };
        p.OnRedeamGiftCert = [&](TObject*) { ++redeemCalls; };
        p.ProcessUserInput(c.ShowPad);
        EXPECT_EQ(p.PaymentDataResult, c.WantResult) << c.What;
        EXPECT_EQ(padCalls, c.WantPadCalls) << c.What;
        EXPECT_EQ(p.Change, c.WantChange) << c.What;
        EXPECT_EQ(p.NumberPadOn, c.ShowPad || c.Kind == TPaymentType::ptTransfer) << c.What;
        EXPECT_EQ(currencyCalls, c.Kind == TPaymentType::ptCurrency ? 1 : 0) << c.What;
        EXPECT_EQ(redeemCalls, c.Kind == TPaymentType::ptGiftCertificateRedeem ? 1 : 0) << c.What;
        EXPECT_EQ(p.Text, S("Ware name")) << c.What;
    }

    TPaymentData refund;
    refund.Ware = WareOf(TPaymentType::ptCreditCard);
    refund.Total = Currency(-40);
    refund.ProcessUserInput(false);
    EXPECT_EQ(refund.Pieces(), -1) << "a negative total makes the payment negative";
    EXPECT_EQ(refund.Price(), Currency(40));
    EXPECT_TRUE(refund.PaymentDataResult);

    TPaymentData posted;
    posted.Ware = WareOf(TPaymentType::ptCreditCard);
    posted.Total = Currency(10);
    posted.TransactionNumber = 5;
    posted.PaymentType = TPaymentType::ptCreditCard;
    int padCalls = 0;
    posted.OnNumberPad = [&](TObject*) { ++padCalls; };
    posted.ProcessUserInput(false);
    EXPECT_EQ(padCalls, 1) << "a posted payment shows the pad";

    TPaymentData change;
    int changes = 0;
    change.OnChange = [&](TObject* ASender) {
        EXPECT_EQ(ASender, &change);
        ++changes;
    };
    change.FireChangeEvent();
    change.Change = Currency(20);
    change.FireChangeEvent();
    EXPECT_EQ(changes, 1) << "only change above 0 is told";
}

TEST_F(TPaymentDataTest, CreditCardCheckAndItsLogEntry)
{
    const int visa = Count(S("SELECT WareNumber FROM Ware WHERE WareName = 'Visa'"));
    const int euro = Count(S("SELECT WareNumber FROM Ware WHERE WareName = 'Euro'"));
    ASSERT_GT(visa, 0);
    TLogScope scope;
    for (TPaymentType kind : {TPaymentType::ptNotDefined, TPaymentType::ptCash, TPaymentType::ptCreditCard, TPaymentType::ptTransfer}) {
        TPaymentData p;
        p.Ware = WareOf(kind, Currency(), visa);
        EXPECT_FALSE(p.VerifiedCreditCard(false)) << "without the card interface, kind " << int(kind);
    }
    EXPECT_TRUE(scope.Log.Entries.empty()) << "nothing is logged without the interface";

    TPaymentData listed;
    listed.Ware = WareOf(TPaymentType::ptCreditCard, Currency(), visa);
    listed.FolioNumberSource = 4711;
    EXPECT_FALSE(listed.VerifiedCreditCard(true)) << "a ware of the card list has a payment kind";
    ASSERT_EQ(scope.Log.Entries.size(), 1u);
    const TCaptureLog::TEntry& e = scope.Log.Entries.front();
    EXPECT_EQ(e.Type, TLogEntryType::letError);
    EXPECT_EQ(e.Text, S("TPaymentData.VerifiedCreditCard"));
    EXPECT_EQ(e.Names.join(u';'), S("Result;FolioId;WareId;WarePaymentType;CciActive"));
    ASSERT_EQ(e.Values.size(), 5);
    EXPECT_EQ(e.Values.at(1), S("4711"));
    EXPECT_EQ(e.Values.at(2), QString::number(visa));
    EXPECT_EQ(e.Values.at(3), S("\"ptCreditCard\"")) << "the enumerator name, as the log quotes a text";

    TPaymentData unlisted;
    unlisted.Ware = WareOf(TPaymentType::ptCreditCard, Currency(), euro);
    EXPECT_TRUE(unlisted.VerifiedCreditCard(true)) << "a card ware outside the list, nothing posted";
    unlisted.TransactionNumber = 9;
    unlisted.RefundTmp = true;
    EXPECT_FALSE(unlisted.VerifiedCreditCard(true)) << "a posted payment";
    EXPECT_EQ(unlisted.TransactionNumber, 0) << "a refund in preparation forgets the posting";
    EXPECT_FALSE(unlisted.RefundTmp);
    EXPECT_TRUE(unlisted.VerifiedCreditCard(true));
}

TEST_F(TPaymentDataTest, SwipedCardsTakeTheirReservationOrFolio)
{
    const TDbResultSet stay = Query(S("SELECT TOP 1 RLX.ReferenceNumber, RLX.GuestNumber, Rooms.Number FROM ReservationRoomLineXTab RLX "
                                      "JOIN ReservationRoomLine RL ON RL.LineNumber = RLX.LineNumber "
                                      "JOIN Rooms ON Rooms.RoomNumber = RL.RoomNumber WHERE RLX.GuestNumber > 0 "
                                      "ORDER BY RLX.ReferenceNumber, RLX.GuestNumber"));
    ASSERT_FALSE(stay.Rows.isEmpty());
    const int reference = stay.Value(0, 0).AsInteger(), guest = stay.Value(0, 1).AsInteger(), room = stay.Value(0, 2).AsInteger();

    const auto swiped = [](TPaymentData& p, const QString& ACode) {
        p.ReferenceNumber = 1;
        p.GuestNumber = 2;
        p.FolioNumberDest = 3;
        p.SetCardType(TCardType::ctBonus);
        p.SetSwipedCardCode(ACode);
    };
    {
        TPaymentData p;
        swiped(p, S("NO-LOOKUP"));
        EXPECT_EQ(p.SwipedCardCode(), S("NO-LOOKUP")) << "without a look-up no card is known";
        EXPECT_EQ(p.ReferenceNumber, 0);
        EXPECT_EQ(p.GuestNumber, -1);
        EXPECT_EQ(p.FolioNumberDest, 0);
        EXPECT_EQ(p.CardType(), TCardType::ctBonus);
    }
    TCardDouble cards;
    cards.Cards[S("FOLIO")] = {TSwipeCardMember::scmFolio, TCardType::ctChargeCard, 555, 0, 0};
    cards.Cards[S("GUEST")] = {TSwipeCardMember::scmReservation, TCardType::ctCustomerCard, 0, reference, guest};
    TScopedLookup scoped(&cards);
    const struct {
        const char* What;
        const char* Code;
        int Reference, Guest, Dest, Room;
        TCardType Type;
    } cases[] = {
        {"an unknown card resets and keeps the type", "UNKNOWN", 0, -1, 0, 0, TCardType::ctBonus},
        {"a folio card gives the target folio", "FOLIO", 0, -1, 555, 0, TCardType::ctChargeCard},
        {"a reservation card gives guest and room", "GUEST", reference, guest, 0, room, TCardType::ctCustomerCard},
        {"an empty code changes nothing", "", 1, 2, 3, 0, TCardType::ctBonus},
    };
    for (const auto& c : cases) {
        TPaymentData p;
        swiped(p, S(c.Code));
        EXPECT_EQ(p.ReferenceNumber, c.Reference) << c.What;
        EXPECT_EQ(p.GuestNumber, c.Guest) << c.What;
        EXPECT_EQ(p.FolioNumberDest, c.Dest) << c.What;
        EXPECT_EQ(p.RoomNumber, c.Room) << c.What;
        EXPECT_EQ(p.CardType(), c.Type) << c.What;
    }
    EXPECT_EQ(cards.Calls, 3) << "an empty code asks nobody";
}

// With the payment units started, a swiped card is looked up by the swipe-card managers.
class TSwipeCardPaymentTest : public TPaymentDataTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Payments; }
};

TEST_F(TSwipeCardPaymentTest, ACardLinkedThroughTheManagersPlacesThePayment)
{
    ASSERT_NE(SwipeCardLookup(), nullptr) << "installed at start-up";
    const TDbResultSet stay = Query(S("SELECT TOP 1 RLX.ReferenceNumber, RLX.GuestNumber, Rooms.Number FROM ReservationRoomLineXTab RLX "
                                      "JOIN ReservationRoomLine RL ON RL.LineNumber = RLX.LineNumber "
                                      "JOIN Rooms ON Rooms.RoomNumber = RL.RoomNumber "
                                      "JOIN Reservations R ON R.ReferenceNumber = RLX.ReferenceNumber AND R.GuestNumber = RLX.GuestNumber "
                                      "WHERE RLX.GuestNumber > 0 AND R.Status <= 5 ORDER BY RLX.ReferenceNumber, RLX.GuestNumber"));
    ASSERT_FALSE(stay.Rows.isEmpty());
    const int reference = stay.Value(0, 0).AsInteger(), guest = stay.Value(0, 1).AsInteger(), room = stay.Value(0, 2).AsInteger();
    const int folio = Count(S("SELECT MIN(FolioNumber) FROM Folios WHERE OpenFolio = 1 AND ReferenceNumber > 0"));
    ASSERT_GT(folio, 0);
    Committed([](TDbState* s) { TCardTypeFX::AddMissingTypes(s); });
    Execute(S("UPDATE CardType SET Enabled = 1 WHERE Type IN (%1, %2)").arg(int(TCardType::ctVing)).arg(int(TCardType::ctBonus)));
    ReloadSharedFX<TCardTypeFX>(TCardTypeFX::SharedName);

    Committed([&](TDbState* s) {
        TSwipeCardReservationMX guestCards;
        guestCards.SetState(s);
        guestCards.AddPrimaryKey(reference, guest, 0);
        guestCards.RefreshData();
        guestCards.SetCardString(S(";PAY-GUEST?"));
        guestCards.SetCardType(TCardType::ctVing);
        ASSERT_EQ(guestCards.Append(false), TSwipeCardStatus::scsSuccess);
        TSwipeCardFolioMX folioCards;
        folioCards.SetState(s);
        folioCards.AddPrimaryKey(folio, 0, 0);
        folioCards.RefreshData();
        folioCards.SetFolioNumber(folio);
        folioCards.SetCardString(S(";PAY-FOLIO?"));
        folioCards.SetCardType(TCardType::ctBonus);
        ASSERT_EQ(folioCards.Append(false), TSwipeCardStatus::scsSuccess);
    });
    const struct {
        const char* Code;
        int Reference, Guest, Dest, Room;
        TCardType Type;
    } cases[] = {
        {";pay-guest?", reference, guest, 0, room, TCardType::ctVing},
        {";PAY-FOLIO?", 0, -1, folio, 0, TCardType::ctBonus},
        {";PAY-NOBODY?", 0, -1, 0, 0, TCardType::ctUnknown},
    };
    for (const auto& c : cases) {
        TPaymentData p;
        p.SetSwipedCardCode(S(c.Code));
        EXPECT_EQ(p.ReferenceNumber, c.Reference) << c.Code;
        EXPECT_EQ(p.GuestNumber, c.Guest) << c.Code;
        EXPECT_EQ(p.FolioNumberDest, c.Dest) << c.Code;
        EXPECT_EQ(p.RoomNumber, c.Room) << c.Code;
        EXPECT_EQ(p.CardType(), c.Type) << c.Code;
    }
}

TEST_F(TPaymentDataTest, AssignCopiesAndClearKeepsExactlyTheirFields)
{
    TObject stranger;
    TPaymentData s;
    s.Ware = WareOf(TPaymentType::ptCash, Currency(100), 42);
    s.Ware.CountryNumber = 7;
    s.Ware.Pcs = 3;
    s.Fee = Currency(2);
    s.QualifyPriceAndPieces(Currency(10), Currency(-1));
    s.DepositFollowupNumber = 11;
    s.OnChange = [](TObject*) {};
    s.SetCardType(TCardType::ctBonus);
    s.GiftCertToken = S("token");
    s.GiftCertSwipeCard = S("gift card");
    s.ReferenceNumber = 12;
    s.GuestNumber = 13;
    s.RoomNumber = 14;
    s.AddressType = TAddressType::atCompany;
    s.Note = S("note");
    s.Total = Currency(15);
    s.Rate = Currency(3);
    s.Change = Currency(4);
    s.Credit = 1.5;
    s.FolioNumberSource = 16;
    s.FolioNumberDest = 17;
    s.Text = S("text");
    s.CardSwiped = s.PaymentDataResult = s.ShowStatusPaymentData = s.NumberPadOn = s.XPMSTransfer = s.Batch = s.RefundTmp = true;
    s.FormOfTransaction = &stranger;
    s.PaymentId = S("id");
    s.Email = S("a@b.dk");
    s.CustomerNumber = 18;
    s.PaymentType = TPaymentType::ptCash;
    s.TransCount = 19;
    s.LoyaltyCardInfo.AResultCode = 20;
    s.TransactionNumber = 21;

    TPaymentData t;
    t.Assign(&stranger);
    EXPECT_EQ(t.GuestNumber, -1) << "another class is not copied";
    t.Rate = Currency(2);
    t.Assign(&s);
    EXPECT_EQ(t.Ware.WareNumber, 42);
    EXPECT_EQ(t.Ware.CountryNumber, 7);
    EXPECT_EQ(t.Ware.Pcs, 3);
    EXPECT_EQ(t.Fee, Currency(2));
    EXPECT_EQ(t.Price(), Currency(10)) << "the target's rate multiplies by the source's -1 piece";
    EXPECT_EQ(t.Pieces(), -1);
    EXPECT_EQ(t.GiftCertToken, S("token"));
    EXPECT_EQ(std::tuple(t.ReferenceNumber, t.GuestNumber, t.RoomNumber, t.FolioNumberSource, t.FolioNumberDest, t.TransCount),
              std::tuple(12, 13, 14, 16, 17, 19));
    EXPECT_EQ(t.AddressType, TAddressType::atCompany);
    EXPECT_EQ(std::tuple(t.Note, t.Text, t.PaymentId, t.Email), std::tuple(S("note"), S("text"), S("id"), S("a@b.dk")));
    EXPECT_EQ(std::tuple(t.Total, t.Rate, t.Change), std::tuple(Currency(15), Currency(3), Currency(4)));
    EXPECT_EQ(t.Credit, 1.5);
    EXPECT_TRUE(t.CardSwiped && t.PaymentDataResult && t.ShowStatusPaymentData && t.NumberPadOn && t.XPMSTransfer && t.Batch);
    EXPECT_EQ(t.FormOfTransaction, &stranger);
    EXPECT_EQ(t.PaymentType, TPaymentType::ptCash);
    // Not copied.
    EXPECT_EQ(t.DepositFollowupNumber, 0);
    EXPECT_FALSE(bool(t.OnChange));
    EXPECT_EQ(t.CardType(), TCardType::ctUnknown);
    EXPECT_TRUE(t.GiftCertSwipeCard.isEmpty());
    EXPECT_EQ(t.CustomerNumber, 0);
    EXPECT_EQ(t.LoyaltyCardInfo.AResultCode, 0);
    EXPECT_EQ(t.TransactionNumber, 0);
    EXPECT_FALSE(t.RefundTmp);

    s.Clear();
    EXPECT_EQ(std::tuple(s.Fee, s.Total, s.Rate, s.Change, s.Price()), std::tuple(Currency(), Currency(), Currency(), Currency(), Currency()));
    EXPECT_EQ(std::tuple(s.Pieces(), s.ReferenceNumber, s.RoomNumber, s.FolioNumberSource, s.FolioNumberDest, s.DepositFollowupNumber,
                         s.TransactionNumber, s.TransCount),
              std::tuple(0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(s.Credit, 0);
    EXPECT_EQ(s.GuestNumber, -1);
    EXPECT_EQ(s.AddressType, TAddressType::atNone);
    EXPECT_EQ(s.PaymentType, TPaymentType::ptNotDefined);
    EXPECT_EQ(s.CardType(), TCardType::ctUnknown);
    EXPECT_TRUE(s.GiftCertToken.isEmpty() && s.Note.isEmpty() && s.Text.isEmpty() && s.SwipedCardCode().isEmpty() &&
                s.GiftCertSwipeCard.isEmpty() && s.PaymentId.isEmpty() && s.Email.isEmpty());
    EXPECT_FALSE(s.CardSwiped || s.PaymentDataResult || s.ShowStatusPaymentData || s.NumberPadOn || s.XPMSTransfer || s.Batch ||
                 s.RefundTmp);
    EXPECT_EQ(s.FormOfTransaction, nullptr);
    EXPECT_TRUE(s.Ware.Text.isEmpty());
    EXPECT_EQ(std::tuple(s.Ware.WareNumber, s.Ware.CountryNumber, s.Ware.Pcs), std::tuple(0, 0, 1));
    EXPECT_EQ(s.Ware.PaymentType, TPaymentType::ptNotDefined);
    EXPECT_EQ(s.Ware.Price, Currency());
    // Kept.
    EXPECT_EQ(s.CustomerNumber, 18);
    EXPECT_EQ(s.LoyaltyCardInfo.AResultCode, 20);
    EXPECT_TRUE(bool(s.OnChange));
}

}   // namespace
