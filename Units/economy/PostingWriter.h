#pragma once
// The posting model and its one writer: which rows of Transactions one posting is, all under
// one GlobalTransactionNumber. What the folio selects, totals and balances read follows it.
//
// A line stores its amount in PriceOverwrite (never negative) and its side in Debit; the
// folio shows the line with ShowOnBillFlag. A positive amount is written so:
//   sale      the shown debtor line (account type atDebitor, atPackageDebitor for a packet
//             debtor) debit with the gross price; the revenue line on the ware's
//             ResultAccountNumber (atWare, balance 1) credit with the net price; the VAT line
//             (atVAT, balance 2) credit with the VAT. Payment 0.
//   payment   the shown line on its payment account (atPayment) debit, the debtor line credit;
//             a wanted or received deposit takes the wanted or received deposit account
//             (atWantedDeposit, atReceivedDeposit) for its shown line.
//   transfer  two shown debtor lines of payment kind ptTransfer: credit on the folio it
//             leaves ("… to room …"), debit on the folio it goes to, paired in
//             TransactionTransactionXtab.
// A negative amount swaps every side. Pieces are the same on every line of a posting, so the
// lines' Pieces × PriceOverwrite signed by Debit sum to 0.
//
// A deletion keeps the rows, with MovedDeleted = 1. A move marks the rows on the source folio
// the same way with MovedFolioNr = the target, adds their counter-entries there (opposite
// side, marked alike), so that the source folio holds four or more lines of the posting with
// MovedFolioNr > 0, and writes the lines again, active, on the target folio: SelectFolio
// tells a move from a deletion by that count, and the folio view marks the target's lines as
// moved in.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/EconomyTL.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of Transactions as the writer fills it; 0 in a number column stands for NULL where
// the column allows it.
struct TPostingLine {
    int TransactionNumber = 0;   // given by the store
    int GlobalTransactionNumber = 0;
    int OriginalGlobalTransactionNumber = 0;
    int FolioNumber = 0;
    int HotelCustomerNumber = 0;
    int GuestNumber = 0;
    int AccountNumber = 0;
    int WareNumber = 0;
    int ProductNumber = 0;
    int ProductWareLinkNumber = 0;   // the product posting the line belongs to
    int PackageNumber = 0;           // the packet it is a part of
    bool Debit = false;
    TPaymentType Payment = TPaymentType::ptNotDefined;
    int Pieces = 1;
    Currency PriceOverwrite;
    Currency VATValue;   // the VAT percentage of the sale
    bool ShowOnBillFlag = false;
    bool MovedDeleted = false;
    int MovedFolioNr = 0;
    QString TextOverwrite;
    TDateTime DateStamp;
    TDateTime OriginalDate;
    TDateTime RealDateTimeforTransaction;
    int UserIDNumber = 0;
    int FK_DepartmentNumber = 0;
    int CurrencyNumber = 0;
    int PAXadult = 0;
    int PAXchild1 = 0;
    int InvoiceBillNumber = 0;
    int DepositfollowupNumber = 0;
    bool ChargedWithCard = false;
};

// The accounts of the hotel's plan that postings touch besides the ware's own.
struct TPostingAccounts {
    int Debtor = 0;
    int PackageDebtor = 0;
    int Vat = 0;
    int WantedDeposit = 0;
    int ReceivedDeposit = 0;
};

// What one posting is about; the writer decides its lines.
struct TPostingRequest {
    int FolioNumber = 0;
    int HotelCustomerNumber = 0;
    int GuestNumber = 0;
    int WareNumber = 0;
    // The ware's ResultAccountNumber: the revenue account of a sale, the payment account of
    // a payment.
    int WareAccount = 0;
    int ProductNumber = 0;
    // The lines of one product posting share its link; a packet's part carries its packet.
    int ProductWareLinkNumber = 0;
    int PackageNumber = 0;
    int Pieces = 1;
    Currency Price;        // gross, of one piece
    Currency VatPercent;   // of a sale
    TPaymentType Payment = TPaymentType::ptNotDefined;
    bool PackageDebtor = false;
    QString Text;
    TDateTime At;
    TDateTime Day;   // the service date
    int User = 0;
    int Department = 0;
    int CurrencyNumber = 0;
    int Adults = 0;
    int Children = 0;
    int Bill = 0;
    int DepositFollowUp = 0;
    bool ChargedWithCard = false;
};

// One posting composed in memory: changed by Delete and Move, then written whole.
struct TPosting {
    int GlobalTransactionNumber = 0;
    QList<TPostingLine> Lines;
    // Index in Lines of the transfer's two lines, which Write pairs; -1 for other postings.
    int TransferFrom = -1;
    int TransferTo = -1;
};

// Where the rows go: the demo's table inserters, or a session of the database.
class TPostingStore {
public:
    virtual ~TPostingStore() = default;
    virtual int NextGlobalTransactionNumber() = 0;
    // Stores the row and returns its TransactionNumber.
    virtual int InsertLine(const TPostingLine& ALine) = 0;
    // A transfer's line and its counterpart (TransactionTransactionXtab).
    virtual void LinkTransfer(int ATransactionNumber1, int ATransactionNumber2) = 0;
};

// The rows through a session of the database engine, inside the caller's transaction. Posting
// numbers come from the number series of global transaction numbers, as every number of a
// posting does.
class TDbSession;
// Draws the next global transaction number from its series on the session, inside its
// transaction; raises when the database has no such series.
int DrawGlobalTransactionNumber(TDbSession& ASession);
class TSessionPostingStore : public TPostingStore {
public:
    explicit TSessionPostingStore(TDbSession& ASession) : FSession(ASession) {}
    int NextGlobalTransactionNumber() override;
    int InsertLine(const TPostingLine& ALine) override;
    void LinkTransfer(int ATransactionNumber1, int ATransactionNumber2) override;
    // The columns of Transactions that InsertLine fills; the table's others stay Null.
    static const QStringList& Columns();

private:
    TDbSession& FSession;
};

class TPostingWriter {
public:
    // TransactionTransactionXtab.RelationType of a transfer's pair.
    static constexpr int TransferRelation = 1;

    TPostingWriter(TPostingStore& AStore, const TPostingAccounts& AAccounts);
    const TPostingAccounts& Accounts() const { return FAccounts; }

    TPosting Sale(const TPostingRequest& ARequest);
    // A payment, a deposit among them (ptWantedDeposit, ptReceivedDeposit).
    TPosting Payment(const TPostingRequest& ARequest);
    // ARequest's folio is where the amount leaves; ATargetFolio where it goes.
    TPosting Transfer(const TPostingRequest& ARequest, int ATargetFolio, const QString& ATargetText);
    // A menu sold whole: the shown debtor line of the menu ware, and in place of its own
    // revenue and VAT lines those of each component (ware, gross of one piece, at the
    // request's VAT percentage), which sum to the menu's price.
    struct TMenuPart {
        int WareNumber = 0;
        int WareAccount = 0;
        Currency Price;
    };
    TPosting Menu(const TPostingRequest& ARequest, const QList<TMenuPart>& AParts);
    // The sales behind a transfer: each ware's revenue and VAT lines, taken off the folio the
    // transfer leaves (debit) and put on the one it goes to (credit), in the posting.
    struct TTransferredWare {
        int WareNumber = 0;
        int WareAccount = 0;
        Currency Price;   // gross
        Currency VatPercent;
    };
    void AddTransferredWares(TPosting& ATransfer, const QList<TTransferredWare>& AWares) const;
    // Marks every line deleted.
    static void Delete(TPosting& APosting);
    // Moves the posting's lines on their folio to ATargetFolio (see the model above).
    static void Move(TPosting& APosting, int ATargetFolio);
    // Stores every line, the lines' TransactionNumbers filled in, and pairs a transfer.
    void Write(TPosting& APosting);

    // The net price of a gross one at that VAT percentage, to four decimals.
    static Currency NetOf(Currency AGross, Currency AVatPercent);

private:
    TPostingLine LineOf(const TPostingRequest& ARequest, int AGlobal) const;

    TPostingStore& FStore;
    TPostingAccounts FAccounts;
};
