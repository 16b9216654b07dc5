#pragma once
// TPaymentData: one payment while a cashier registers it: the payment ware, amount and sign,
// folios, guest and room, card and gift-certificate data and the change to give back, with
// the steps that normalise the amount and decide after each input whether the payment is
// complete or needs the number pad. It reads reservations and rooms to place a swiped
// reservation card, so it stands above both.
//
// Swiped cards are recognised through a look-up that the guest-card managers register at
// start-up (SetSwipeCardLookup); until one is registered no card is recognised.
#include "Platform/rtl/Component.h"
#include "Platform/rtl/Currency.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/foundation/OTATL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/login/CardTL.h"
#include "Units/login/SwipeCardMX.h"

#include <QString>
#include <functional>
#include <optional>

// The owner of a swiped card as the look-up answers it.
struct TSwipeCard {
    TSwipeCardMember MemberOf = TSwipeCardMember::scmFolio;
    TCardType CardType = TCardType::ctUnknown;
    int FolioNumber = 0;       // a folio card's folio
    int ReferenceNumber = 0;   // a reservation card's reservation and guest row
    int GuestNumber = 0;
};

// Finds the owner of a swiped card string; none when no card recognises it. Errors of the
// look-up reach the caller.
class TSwipeCardLookup {
public:
    virtual ~TSwipeCardLookup() = default;
    virtual std::optional<TSwipeCard> Find(const QString& ACardCode) = 0;
};

// Makes ALookup the process-wide card look-up (nullptr: none) and returns the previous one.
// Not owned; the main thread only.
TSwipeCardLookup* SetSwipeCardLookup(TSwipeCardLookup* ALookup);
TSwipeCardLookup* SwipeCardLookup();

class TPaymentData : public TComponent {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    explicit TPaymentData(TComponent* AOwner = nullptr);

    int Pieces() const { return FPieces; }
    Currency Price() const { return FPrice; }
    void SetPrice(Currency AValue) { FPrice = AValue; }
    int DepositFollowupNumber = 0;
    TNotifyEvent OnRedeamGiftCert;
    TNotifyEvent OnNumberPad;
    TNotifyEvent OnChange;
    TNotifyEvent OnCurrency;   // called with no sender
    const QString& SwipedCardCode() const { return FCardCode; }
    // An empty code changes nothing; otherwise reference, guest and target folio are reset
    // and taken from the card that the look-up recognises.
    void SetSwipedCardCode(const QString& AValue);
    int FolioNumberSource = 0;
    int GuestNumber = -1;
    int ReferenceNumber = 0;
    int RoomNumber = 0;
    TCardType CardType() const { return FCardType; }
    void SetCardType(TCardType AValue) { FCardType = AValue; }
    int FolioNumberDest = 0;

    TWareRecord Ware;
    Currency Total;
    Currency Rate;   // above 0: the next qualification multiplies price by pieces and clears it
    Currency Fee;
    Currency Change;
    double Credit = 0;
    TPaymentType PaymentType = TPaymentType::ptNotDefined;
    QString GiftCertToken;
    QString GiftCertSwipeCard;
    QString Note;
    TAddressType AddressType = TAddressType::atNone;
    QString Text;
    bool CardSwiped = false;
    bool PaymentDataResult = false;   // complete: the payment may be posted
    bool ShowStatusPaymentData = false;
    bool NumberPadOn = false;
    TObject* FormOfTransaction = nullptr;   // not owned
    QString PaymentId;
    QString Email;
    int CustomerNumber = 0;
    bool XPMSTransfer = false;
    int TransCount = 0;
    bool Batch = false;
    TLoyaltyCardResult LoyaltyCardInfo;
    int TransactionNumber = 0;
    bool RefundTmp = false;

    // Copies another payment's entry; anything else changes nothing. Price and pieces go
    // through QualifyPriceAndPieces, so a rate set here applies. Deposit follow-up, events,
    // card code and type, gift-certificate card, customer, loyalty result, transaction
    // number and refund mark stay.
    void Assign(const TObject* Source);
    // Empties the entry for the next payment; customer, loyalty result and events stay.
    void Clear();
    // Price positive rounded to cents, the sign in Pieces.
    void QualifyPriceAndPieces(Currency APrice, Currency APieces);
    // The last step before posting: 0 pieces count as 1, an empty text takes AText or the
    // ware's name.
    void FinalPrepare(Currency APieces, Currency APrice, const QString& AText);
    void FireChangeEvent();
    // The step after each input of the cashier, by the ware's payment kind.
    void ProcessUserInput(bool AShowNumberPad);
    // Whether a credit-card payment may go ahead without the card interface's own check; a
    // refusal under an active interface is written to the program log.
    bool VerifiedCreditCard(bool CCI_Active);

private:
    bool PadWanted() const { return NumberPadOn && bool(OnNumberPad); }

    int FPieces = 0;
    Currency FPrice;
    QString FCardCode;
    TCardType FCardType = TCardType::ctUnknown;
};
