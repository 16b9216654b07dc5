#pragma once
// TCreditCardDLL: the program's side of the suite's card-payment library. Its class
// operations wrap every entry of the library: each first asks whether the card system is
// present for the hotel and otherwise answers its value for an absent system; each call runs
// with the card-reader hook off (CardLibraryHost.h) and logs card numbers only blurred. The
// library's own table IntCreditCardsOnReservations, whose rows name a reservation guest as
// "reference/guest" and a folio as "F" and its number, is also read directly.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/economy/BaseDLL.h"
#include "Units/foundation/CreditCardTL.h"

#include <QString>
#include <cstdint>

// The result of adding a card to a reservation.
enum class TAddCardError {
    aceNone, aceUnknown, aceCCSystemDoesNotExist, aceDLLnotFound, aceFunctionNotFoundInDLL, aceErrorInFunction,
    aceCardTypeNotsupported, aceUniqueIDAlreadyUsed, aceProcessingErrorSeeLog, aceCheckSumError
};

namespace CreditCardDLL {
// The card library's error byte. The card-number check has an enumeration of the same name
// (CreditCard.h).
enum class TCreditCardError : uint8_t { cceNone, cceUnspecified, cceRecNotFound };
// The enumerator's name; the number for a byte outside the enumeration.
QString CreditCardErrorName(TCreditCardError AError);

class TUnitController {
public:
    // Resets the presence state.
    static void Initialization();
    // Frees the library instance, which unloads the library.
    static void Finalization();
};
}   // namespace CreditCardDLL

// A window handle as the libraries take it; 0 for none.
using TLibraryWindow = uint64_t;

class TCreditCardDLL : public TBaseDLL {
public:
    ~TCreditCardDLL() override;

    // Answer absent: aceUnknown; any code of the library outside its list, or a fault inside
    // it: aceUnknown.
    static TAddCardError AddCardToReservation(TLibraryWindow AHandle, int AReferenceNumber, int AGuestNumber,
                                              const QString& ACreditCardNumber, TDateTime AExpireDate,
                                              int AHotelCustomerNumber, int AUserIDNumber);
    // Absent: true; a fault inside the library: false (not verified).
    static bool VerifyCreditCard(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber, TLibraryWindow AHandle,
                                 TLibraryWindow hPrintHandle, int HotelCustomerNumber, int UserIdNumber);
    // Absent: true. A fault inside the library reaches the caller.
    static bool CheckInCreditCard(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber, Currency Amount,
                                  TLibraryWindow AHandle, TLibraryWindow hPrintHandle, int HotelCustomerNumber,
                                  int UserIdNumber);
    // The charges, checkouts and cancels answer true when absent and false after a fault
    // inside the library, which then has done nothing the program can rely on. A charge
    // through a terminal-based system without an attached terminal charges nothing: false,
    // with TerminalNotConnected logged.
    static bool ChargeCreditCard(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber, Currency Amount,
                                 QString& OpenTransactionNumber, TBillCardInfo& BillCardInfo, bool Credit,
                                 int HotelCustomerNumber, int UserIdNumber);
    static bool ChargeCreditCardTId(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber, Currency& Amount,
                                    int GTN, Currency& FeeAmount, TBillCardInfo& BillCardInfo, bool Credit,
                                    int HotelCustomerNumber, int UserIdNumber);
    static bool CheckOut(CreditCardDLL::TCreditCardError& ErrorType, int ReferenceNumber, int GuestNumber,
                         int GuestCustomerNumber, Currency TipsAmount, Currency ExtraAmount,
                         const QString& OpenTransactionNumber, int HotelCustomerNumber, int UserIdNumber);
    static bool CheckoutId(CreditCardDLL::TCreditCardError& ErrorType, int ReferenceNumber, int GuestNumber,
                           int GuestCustomerNumber, Currency TipsAmount, Currency& FeeAmount, int GTN,
                           TBillCardInfo& BillCardInfo, int HotelCustomerNumber, int UserIdNumber);
    static bool CancelCreditCard(CreditCardDLL::TCreditCardError& ErrorType, int ReferenceNumber, int GuestNumber,
                                 int GuestCustomerNumber, int GTN, int HotelCustomerNumber, int UserIdNumber);
    static bool CancelUnusedCreditCards(int ReferenceNumber, int GuestNumber, int HotelCustomerNumber, int UserIdNumber);
    // Absent: true; any failure, a missing entry too, is logged and answers false.
    static bool OpenHeap(TLibraryWindow AHandle, int AHotelCustomerNumber, int AUserIdNumber);
    // Without a positive hotel the signed-in user's hotel decides whether the system is present;
    // the library is given the hotel number as it came.
    static bool CloseHeap(TLibraryWindow AHandle, int AHotelCustomerNumber, int AUserIdNumber);
    static bool FlushAllTerminals(int AHotelCustomerNumber, int AUserIdNumber);
    // Absent: true; a fault inside the library: false.
    static bool SelectWifiTerm(int AHotelCustomerNumber, int AUserIdNumber);
    // The whole file goes to the library; a file that cannot be read raises EFOpenError.
    // Absent: true; a fault inside the library: false.
    static bool PrintPDFOnWiFiTerm(const QString& FileName, int HotelCustomerNumber);

    // Whether the card system is present for the hotel (the last positive hotel named when
    // this one is not positive). The library is asked once, until Reset.
    static bool SystemExists(int AHotelCustomerNumber);
    // The hotel's setting turns the interface on and the library file exists.
    static bool IsEnabled(int AHotelCustomerNumber);
    // Present, and for a terminal-based system a terminal attached.
    static bool Active(int AHotelCustomerNumber);
    static bool TerminalBased();
    static bool Connected();
    // The hotel's interface is on and terminal based, and no terminal is attached: a payment
    // cannot be made.
    static bool TerminalMissing(int AHotelCustomerNumber);
    // What a charge without an attached terminal tells.
    static const QString TerminalNotConnected;
    // Whether the process has the library loaded now; asks nothing and loads nothing.
    static bool LibraryLoaded();
    // Forgets the presence answer and the hotel; the next presence check asks the library.
    static void Reset();

    // Read from the library's table on the default connection, without a presence check.
    static Currency AutorizedAmount(int AReferenceNumber, int AGuestNumber);
    // Whether an open, not closed card authorisation exists for the guest (any guest of the
    // reservation for a negative guest number). A failed read is logged and gives false.
    static bool CardAuthorized(int AReferenceNumber, int AGuestNumber);
    static int ChargedOnlyTransactionCount(int Reference, int Guest);

    // The identifier of a reservation guest, or of a folio for a negative guest number.
    static QString HotReservationIdentifier(int AReferenceNumber, int AGuestNumber);

    using TBaseDLL::IsEnabled;

protected:
    explicit TCreditCardDLL(bool ALoad);
    void BeforeCall() override;
    void AfterCall() override;
    QString TableFileName() const override;

private:
    friend class CreditCardDLL::TUnitController;
    // The process's instance, made with loading on first need.
    static TCreditCardDLL& Library();
    bool FSavedReaderEnabled = false;
};
