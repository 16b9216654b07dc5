#include "Units/economy/TransactionTX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"

#include <memory>

namespace {

TTransactionTX::TChargeHook& ChargeHook()
{
    static TTransactionTX::TChargeHook hook;
    return hook;
}

TTransactionTX::TChargeTransactionHook& ChargeTransactionHook()
{
    static TTransactionTX::TChargeTransactionHook hook;
    return hook;
}

const QString NotAvailable = QStringLiteral("TTransactionTX.Charge is not available yet.");

// The charge dataset's text columns.
constexpr int NoteSize = 10;
constexpr int WareTextSize = 100;

// The charge dataset's columns in their order; Note and FirstFolioNumber keep what a row holds
// when a request resets it.
struct TChargeColumn {
    const char* Name;
    TFieldType Type;
    int Size = 0;
};
const TChargeColumn ChargeColumns[] = {
    {"PostForDatetime", TFieldType::ftDateTime},
    {"PostDiscount", TFieldType::ftBoolean},
    {"PostVAT", TFieldType::ftBoolean},
    {"PostOnReferenceNumber", TFieldType::ftInteger},
    {"PostOnGuestNumber", TFieldType::ftInteger},
    {"RoomNumber", TFieldType::ftInteger},
    {"UserIDNumber", TFieldType::ftInteger},
    {"FolioNumber", TFieldType::ftInteger},
    {"TransferToReferenceNumber", TFieldType::ftInteger},
    {"TransferToGuestNumber", TFieldType::ftInteger},
    {"TransferToAddressTypeNumber", TFieldType::ftInteger},
    {"TransferToFolioNumber", TFieldType::ftInteger},
    {"Pieces", TFieldType::ftInteger},
    {"Price", TFieldType::ftCurrency},
    {"CountryNumber", TFieldType::ftInteger},
    {"PaxAdult", TFieldType::ftInteger},
    {"PaxChild1", TFieldType::ftInteger},
    {"PaxChild2", TFieldType::ftInteger},
    {"MovedFolioNumber", TFieldType::ftInteger},
    {"FK_Department", TFieldType::ftInteger},
    {"WareNumber", TFieldType::ftInteger},
    {"Payment", TFieldType::ftInteger},
    {"GlobalTransactionNumber", TFieldType::ftInteger},
    {"MovedTransactionNumber", TFieldType::ftInteger},
    {"Correction", TFieldType::ftBoolean},
    {"Note", TFieldType::ftString, NoteSize},
    {"WareTextOverwrite", TFieldType::ftString, WareTextSize},
    {"TransNrShowOnBillOnAdd", TFieldType::ftInteger},
    {"HotelCustomerNumber", TFieldType::ftInteger},
    {"ProductWareLinkNumber", TFieldType::ftInteger},
    {"TakeAccountsFromWareNumber", TFieldType::ftInteger},
    {"DepositFollowupNumber", TFieldType::ftInteger},
    {"FirstAddressNumber", TFieldType::ftInteger},
    {"FirstFolioNumber", TFieldType::ftInteger},
    {"AutoReceivedPayment", TFieldType::ftBoolean},
    {"FirstGlobaltransactionNumber", TFieldType::ftInteger},
    {"ChargedWithCard", TFieldType::ftBoolean},
    {"ChargeDepositType", TFieldType::ftInteger},
    {"LastGTN", TFieldType::ftInteger},
    {"DiffDepositAmount", TFieldType::ftBoolean},
    {"TwoGTNatMove", TFieldType::ftBoolean},
    {"XPMSTransfer", TFieldType::ftBoolean},
    {"ResultCode", TFieldType::ftInteger},
};

std::unique_ptr<TClientDataSet>& ChargeDS()
{
    static std::unique_ptr<TClientDataSet> dataset;
    return dataset;
}

}   // namespace

TTransactionTX::TNotifyEvent TTransactionTX::GiftCertificateHook;
TTransactionTX::TNotifyEvent TTransactionTX::AfterChargeHook;
TTransactionTX::TNotifyEvent TTransactionTX::LoyaltyCardHook;

void TCharge::Assign(const TCharge& ASource)
{
    const int used = fUsedCounter;
    const Currency total = TotalAmount;
    const QString error = ErrorMsg;
    *this = ASource;
    fUsedCounter = used;
    TotalAmount = total;
    ErrorMsg = error;
}

void TCharge::Reset(TClientDataSet* ADataSet)
{
    if (ADataSet) {
        for (const TChargeColumn& column : ChargeColumns) {
            const QString name = QString::fromLatin1(column.Name);
            if (name == QLatin1String("Note") || name == QLatin1String("FirstFolioNumber"))
                continue;
            TField* field = ADataSet->FieldByName(name);
            switch (column.Type) {
            case TFieldType::ftDateTime: field->SetAsDateTime(TDateTime()); break;
            case TFieldType::ftBoolean: field->SetAsBoolean(name == QLatin1String("PostVAT")); break;
            case TFieldType::ftCurrency: field->SetAsCurrency(Currency()); break;
            case TFieldType::ftString: field->SetAsString(QString()); break;
            default:
                field->SetAsInteger(name == QLatin1String("Pieces") ? 1 : name == QLatin1String("HotelCustomerNumber") ? -1 : 0);
            }
        }
    }
    fUsedCounter = 0;
    PostForDatetime = TDateTime();
    PostDiscount = false;
    PostVAT = true;
    PostOnReferenceNumber = 0;
    PostOnGuestNumber = 0;
    RoomNumber = 0;
    UserIDNumber = 0;
    FolioNumber = 0;
    TransferToReferenceNumber = 0;
    TransferToGuestNumber = 0;
    TransferToAddressTypeNumber = TAddressType::atNone;
    TransferToFolioNumber = 0;
    WareTextOverwrite.clear();
    Pieces = 1;
    Price = Currency();
    CountryNumber = 0;
    PaxAdult = 0;
    PaxChild1 = 0;
    PaxChild2 = 0;
    MovedFolioNumber = 0;
    FK_Department = 0;
    WareNumber = 0;
    Payment = TPaymentType::ptNotDefined;
    GlobalTransactionNumber = 0;
    MovedTransactionNumber = 0;
    Correction = false;
    Note.clear();
    TransNrShowOnBillOnAdd = 0;
    HotelCustomerNumber = -1;
    ProductWareLinkNumber = 0;
    TakeAccountsFromWareNumber = 0;
    DepositFollowupNumber = 0;
    FirstAddressNumber = 0;
    AutoReceivedPayment = false;
    FirstGlobaltransactionNumber = 0;
    ChargedWithCard = false;
    ChargeDepositType = TDepositChargeType::dctNotDefined;
    DoNotGetNewGiftTokenId = false;
    MainTransactionNumber = 0;
    SideOrder = false;
    LastGTN = 0;
    DiffDepositAmount = false;
    TwoGTNatMove = false;
    XPMSTransfer = false;
    ResultCode = TResultCodeFolio::rcfNone;
}

void TCharge::UpdateCommon(TDataSet& ADataset, int AFolioNumber, int AUserIdNumber)
{
    WareNumber = ADataset.FieldByName(QStringLiteral("WareNumber"))->AsInteger();
    Note = ADataset.FieldByName(QStringLiteral("Note"))->AsString();
    MovedTransactionNumber = ADataset.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger();
    GlobalTransactionNumber = ADataset.FieldByName(QStringLiteral("GlobalTransactionNumber"))->AsInteger();
    FK_Department = ADataset.FieldByName(QStringLiteral("FK_Department"))->AsInteger();
    DepositFollowupNumber = ADataset.FieldByName(QStringLiteral("DepositFollowupNumber"))->AsInteger();
    UserIDNumber = AUserIdNumber;
    FolioNumber = AFolioNumber;
    PaxAdult = 0;
    PaxChild1 = 0;
    PaxChild2 = 0;
    TransferToFolioNumber = 0;
    TransferToReferenceNumber = 0;
    TransferToGuestNumber = 0;
    TransferToAddressTypeNumber = TAddressType::atNone;
    PostDiscount = false;
}

void TCharge::UpdateReductionPart(const TMoveDeleteActionInfo& AReductionRec, TWareGroupType AWareGroupType, int APcs, double AAmount,
                                  double ATotalPrice, int AProductWareLinkNumber, bool AMove)
{
    TwoGTNatMove = false;
    const Currency reductionPrice = AReductionRec.ReductionPrice;
    const bool wholeKind = AWareGroupType == TWareGroupType::wgtRooms || AWareGroupType == TWareGroupType::wgtHalls;
    const bool empty = AReductionRec.ReductionPieces == 0 && reductionPrice == Currency();
    if (!wholeKind && reductionPrice != Currency(ATotalPrice) && AReductionRec.ReductionPieces != APcs && !empty && APcs >= 0) {
        MovedTransactionNumber = 0;
        GlobalTransactionNumber = 0;
        ProductWareLinkNumber = AProductWareLinkNumber;
        TwoGTNatMove = AMove;
        Correction = false;
        if (reductionPrice > Currency()) {
            Price = reductionPrice;
            Pieces = -1;
        } else if (AReductionRec.ReductionPieces > 0) {
            Price = Currency(AAmount);
            Pieces = -AReductionRec.ReductionPieces;
        }
        return;
    }
    if (AMove) {
        Price = Currency();
        Pieces = 0;
    } else {
        Correction = true;
        Price = Currency(AAmount);
        Pieces = -APcs;
    }
}

bool TTransactionTX::Charge(int ACustomerNumber, TCharge& ACharge, TDbState* AState, bool AUseExistingReason)
{
    const TChargeHook& hook = ChargeHook();
    if (!hook)
        throw Exception(NotAvailable);
    return hook(ACustomerNumber, ACharge, AState, AUseExistingReason);
}

bool TTransactionTX::Charge(int ACustomerNumber, TTransaction& ACharge)
{
    const TChargeTransactionHook& hook = ChargeTransactionHook();
    if (!hook)
        throw Exception(NotAvailable);
    return hook(ACustomerNumber, ACharge);
}

void TTransactionTX::SetChargeHook(TChargeHook AHook)
{
    ChargeHook() = std::move(AHook);
}

void TTransactionTX::SetChargeTransactionHook(TChargeTransactionHook AHook)
{
    ChargeTransactionHook() = std::move(AHook);
}

TClientDataSet* TTransactionTX::GetChargeDS()
{
    FreeChargeDS();
    try {
        auto dataset = std::make_unique<TClientDataSet>();
        for (const TChargeColumn& column : ChargeColumns)
            dataset->FieldDefs().Add(QString::fromLatin1(column.Name), column.Type, column.Size);
        dataset->CreateDataSet();
        dataset->Insert();
        TCharge defaults;
        defaults.Reset(dataset.get());
        dataset->Post();
        ChargeDS() = std::move(dataset);
    } catch (const std::exception& e) {
        throw Exception(ExceptionMessage(e));
    }
    return ChargeDS().get();
}

void TTransactionTX::FreeChargeDS()
{
    ChargeDS().reset();
}
