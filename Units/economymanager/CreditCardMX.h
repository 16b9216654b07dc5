#pragma once
// TCreditCardMX: the card-payment manager. It charges a card for a folio or a reservation
// guest through the card-payment library (CreditCardDLL.h), checks out, closes and cancels the
// card transactions of a folio, records tips and fees, tells whether the cards of a folio are
// all checked out, lists the authorised cards of a guest and checks at start-up that the
// payment wares fit the card system. It keeps the card details of the current folio or guest
// (TBillCardInfoFX) and turns them into card texts and bill fields. Card numbers reach the
// log only through the library's blurred entries.
//
// Every library call names the payment's owner: a reservation guest, or, for a payment
// without reference, its folio as reference with guest -1.
#include "Platform/rtl/Component.h"
#include "Platform/rtl/Currency.h"
#include "Units/economy/CreditCardDLL.h"
#include "Units/foundation/CreditCardTL.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class TBillCardInfoFX;
class TDataSet;
class TDbState;

// What Initialize and PaymentRelationsCheck found, kept for the process.
enum class TCardSystemStatus : uint8_t {
    cssNotDetermined,       // 0
    cssAbsent,              // 1 no card system
    cssNotConnected,        // 2 terminal based, no terminal attached
    cssTipsWareFound,       // 3
    cssWaresWithoutType,    // 4 card-payment wares without a card type
    cssWaresInOrder,        // 5
    cssLibraryNotLoaded,    // 6
};

class TCreditCardMX : public TComponent {
public:
    explicit TCreditCardMX(TComponent* AOwner = nullptr);
    ~TCreditCardMX() override;

    static const QString ForcedCloseQuestion;   // asked of the support login
    static const QString InterfaceTitle;        // "Credit Card Interface", the title during a checkout

    // --- properties
    QString TextSetup() const { return FTextSetup; }
    void SetTextSetup(const QString& Value) { FTextSetup = Value; }
    // The card type text of the current card-details row.
    QString TypeText() const;
    int TransactionNumber() const { return FTransactionNumber; }
    void SetTransactionNumber(int Value) { FTransactionNumber = Value; }
    TBillCardInfoFX* CCard() const { return FCCard.get(); }
    TDbState* State() const { return FState; }
    // Also binds the card details.
    void SetState(TDbState* Value);
    CreditCardDLL::TCreditCardError ErrorType() const { return FErrorType; }
    // Raised with the manager when a close fails.
    std::function<void(TObject* Sender)> OnErrorEvent;

    // --- the card details
    // Loads the guest's (or folio's) card details unless they are loaded or the system is
    // terminal based.
    void StartUp(int AReference, int AGuest);
    void StartUp(int AFolioNumber);

    // --- payments
    // Charged: true without action when there is no card system, false when it is not
    // active; a terminal-based system without its terminal answers false with the payment's
    // FailureText. A refund (negative Price) goes as its amount with credit set and reads
    // negative again after.
    bool ChargeCC(int ACustomerNumber, int AHotelCustomerNumber, int AUserNumber, TCreditCardVO& ACreditCardVO);
    // Whether the cards of the payment's folio are checked out after it; the first card
    // row's failure leaves the others untouched.
    bool CheckoutCC(TCreditCardVO& ACreditCardVO, Currency ATipsAmount, int ACustomerNumber, int AHotelCustomerNumber,
                    int AUserNumber);
    // Closes a terminal payment; sets the payment's Result, and raises OnErrorEvent when not
    // closed.
    void CloseCC(TBillCardInfo& BillCArdInfo, TCreditCardVO& ACreditCardVO, int ACustomerNumber, Currency ATipsAmount,
                 int AHotelCustomerNumber, int AUserNumber);
    bool Cancel(CreditCardDLL::TCreditCardError& ErrorType, int FolioNumber, int ReferenceNumber, int GuestNumber,
                int GuestCustomerNumber, int GTN, int HotelCustomerNumber, int UserIdNumber);
    // False when terminal based or a billed row is still open.
    bool CanCancel();
    bool CancelAllIfUnused(int ReferenceNumber, int GuestNumber, int HotelCustomerNumber, int UserIdNumber);
    bool AllCheckedOut(int AFolio, int AReference, int AGuest);
    bool AllCheckedOut(int AFolioNumber);
    void ClearCheckedOutFlag();
    // The last card row still open; 0 for none.
    int FindLastOpenTransaction();
    bool SaveInfo(int ATransactionNumber, Currency AFeeAmount, const TBillCardInfo& ACardInfo, const QString& AOTN);
    void SaveTips(Currency ATipsAmount);
    void UpdateFee(Currency AAmount);

    // --- card texts and bills
    // AText followed by the card text of the record (TextSetup merged), or the card type alone
    // when the authorisation status is "NA".
    QString MergeInfo(const QString& AText, const TBillCardInfo& ACardInfo) const;
    // The same from the current card-details row.
    QString MergeInfoDB(const QString& AText, bool CustomerCopy) const;
    // The card texts onto the bill's payment lines (field "Text", located by
    // "TransactionNumber") and the card number onto the bill ("TipsCardNumber").
    void UpdateBill(TDataSet& dsBill, TDataSet& dsPayment);
    // The card fields of a bill about to be printed ("InterfaceInstallationNumber",
    // "TipsCardNumber", "Tips"); ICCRecExist tells whether it has card details. False when the
    // card system is not active for the hotel.
    static bool FillBillInfo(TDataSet& AcdsBill, bool& ICCRecExist, int ACustomerNumber, int AFolioNumber, int APkInvoice,
                             bool GetTipsInfo);

    // --- start-up and the process
    static void Initialize(bool AReset);
    // True when a card-payment ware lacks a card type.
    static bool PaymentRelationsCheck();
    static TCardSystemStatus CardSystemStatus();
    // The card-payment wares without a card type that the last check found.
    static QStringList WaresWithoutCardType();
    static QString WareNamesWithoutCardType();

    // --- pass-throughs to the library
    static bool Active(int AHotelCustomerNumber);
    static bool SystemExists(int AHotelCustomerNumber);
    static bool TerminalBased();
    static bool FlushAllTerminals(int AHotelCustomerNumber, int AUserIdNumber);
    static bool CancelUnusedCreditCards(int ReferenceNumber, int GuestNumber, int HotelCustomerNumber, int UserIdNumber);
    static int ChargedOnlyTransactionCount(int Reference, int Guest);
    // With the signed-in hotel.
    static bool PrintPDFOnWiFiTerm(const QString& FileName);

    // --- authorised cards of a guest (every guest of the reservation for a negative guest)
    // The first authorised card; false for a reference below 1 or none.
    static bool GetAuthorizedCard(int& Index, Currency& Amount, int Reference, int Guest);
    // The next one; false at the end.
    static bool GetAuthorizedCard(int& Index, Currency& Amount);
    // The card kind's position by its library name, without regard to case; -1 for none.
    static int GetIndexByName(const QString& ACardKindName);

    // The guest's online-payment ids; false for no reference. Whether any link exists is read
    // once for the process.
    static bool GetOnlinePaymentIdList(int ReferenceNumber, int GuestNumber, QStringList& IdList);

    // The support login's confirmation of a forced close: answers the modal result. The
    // default shows the question centred over the main window with Yes and Cancel.
    using TConfirmation = std::function<int(const QString& AQuestion)>;
    // nullptr restores the dialog.
    static void SetConfirmation(TConfirmation AConfirmation);

private:
    enum class TLoaded { ldNone, ldGuest, ldFolio };
    bool InternalCheckout(Currency& ATips, int ACustomerNumber, int AHotelCustomerNumber, int AUserNumber);
    QString Merge(const QString* AValues) const;
    // The owner as the library takes it.
    int OwnerReference() const;
    int OwnerGuest() const;

    TDbState* FState = nullptr;
    int FTransactionNumber = 0;
    int FReferenceNumber = 0;
    int FGuestNumber = 0;
    int FFolioNumber = 0;
    QString FTextSetup;
    std::unique_ptr<TBillCardInfoFX> FCCard;
    CreditCardDLL::TCreditCardError FErrorType = CreditCardDLL::TCreditCardError::cceNone;
    TLoaded FLoaded = TLoaded::ldNone;
    int FLoadedFirst = 0;
    int FLoadedSecond = 0;
};

namespace CreditCardMX {
class TUnitController {
public:
    // The status, the ware lists, the online-payment answer and the confirmation start anew.
    static void Initialization();
    static void Finalization();
};
}   // namespace CreditCardMX
