#include "Units/payments/PaymentData.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"

#include <array>
#include <cstdlib>

namespace {

TSwipeCardLookup* CardLookup = nullptr;

// What VerifiedCreditCard compares without the card interface: a value that is never empty.
const QString InactiveInterfaceValue = QStringLiteral("4");
// The verification entry pairs these names with the answer and the four values, in order.
const QString VerifiedCreditCardNames = QStringLiteral("Result;FolioId;WareId;WarePaymentType;CciActive");
const QString PaymentColumn = QStringLiteral("Payment");
const QString RoomNumberColumn = QStringLiteral("RoomNumber");

// The amount's absolute value rounded to cents, halves away from zero.
Currency AbsCents(Currency AValue)
{
    constexpr int64_t cent = Currency::Scale / 100;
    const int64_t raw = std::llabs(AValue.Raw());
    return Currency::FromRaw((raw + cent / 2) / cent * cent);
}

}   // namespace

TSwipeCardLookup* SetSwipeCardLookup(TSwipeCardLookup* ALookup)
{
    TSwipeCardLookup* previous = CardLookup;
    CardLookup = ALookup;
    return previous;
}

TSwipeCardLookup* SwipeCardLookup()
{
    return CardLookup;
}

TPaymentData::TPaymentData(TComponent* AOwner) : TComponent(AOwner) {}

void TPaymentData::Assign(const TObject* Source)
{
    const auto* s = dynamic_cast<const TPaymentData*>(Source);
    if (!s)
        return;
    Ware = s->Ware;
    Fee = s->Fee;
    QualifyPriceAndPieces(s->Price(), Currency(s->Pieces()));
    GiftCertToken = s->GiftCertToken;
    ReferenceNumber = s->ReferenceNumber;
    GuestNumber = s->GuestNumber;
    RoomNumber = s->RoomNumber;
    AddressType = s->AddressType;
    Note = s->Note;
    Total = s->Total;
    Rate = s->Rate;
    Change = s->Change;
    Credit = s->Credit;
    FolioNumberSource = s->FolioNumberSource;
    FolioNumberDest = s->FolioNumberDest;
    Text = s->Text;
    CardSwiped = s->CardSwiped;
    PaymentDataResult = s->PaymentDataResult;
    ShowStatusPaymentData = s->ShowStatusPaymentData;
    NumberPadOn = s->NumberPadOn;
    FormOfTransaction = s->FormOfTransaction;
    PaymentId = s->PaymentId;
    Email = s->Email;
    XPMSTransfer = s->XPMSTransfer;
    PaymentType = s->PaymentType;
    TransCount = s->TransCount;
    Batch = s->Batch;
}

void TPaymentData::Clear()
{
    Fee = Total = Rate = Change = Currency();
    Credit = 0;
    FPrice = Currency();
    FPieces = 0;
    ReferenceNumber = RoomNumber = FolioNumberSource = FolioNumberDest = 0;
    DepositFollowupNumber = TransactionNumber = TransCount = 0;
    GuestNumber = -1;
    AddressType = TAddressType::atNone;
    PaymentType = TPaymentType::ptNotDefined;
    FCardType = TCardType::ctUnknown;
    GiftCertToken.clear();
    Note.clear();
    Text.clear();
    FCardCode.clear();
    GiftCertSwipeCard.clear();
    PaymentId.clear();
    Email.clear();
    CardSwiped = PaymentDataResult = ShowStatusPaymentData = NumberPadOn = XPMSTransfer = Batch = RefundTmp = false;
    FormOfTransaction = nullptr;
    Ware = TWareRecord();
    Ware.CountryNumber = 0;   // every number of a cleared record is 0
}

void TPaymentData::QualifyPriceAndPieces(Currency APrice, Currency APieces)
{
    if (Rate > Currency()) {
        FPrice = APrice * APieces;
        Rate = Currency();
    } else {
        FPrice = APrice;
    }
    FPieces = APieces < Currency() ? -1 : 1;
    FPrice = AbsCents(FPrice);
}

void TPaymentData::FinalPrepare(Currency APieces, Currency APrice, const QString& AText)
{
    if (APieces == Currency())
        APieces = Currency(1);
    if (Text.isEmpty())
        Text = AText.isEmpty() ? Ware.Text : AText;
    QualifyPriceAndPieces(APrice, APieces);
}

void TPaymentData::FireChangeEvent()
{
    if (Change > Currency() && OnChange)
        OnChange(this);
}

void TPaymentData::ProcessUserInput(bool AShowNumberPad)
{
    const TPaymentType kind = Ware.PaymentType;
    NumberPadOn = AShowNumberPad || kind == TPaymentType::ptTransfer;
    if (!NumberPadOn) {
        if (Total < Currency() && FPieces > 0) {
            QualifyPriceAndPieces(Total, Currency(-FPieces));
        } else if (kind == TPaymentType::ptCurrency && Total != Currency()) {
            Rate = Currency();
            QualifyPriceAndPieces(Total, Currency(FPieces));
        }
    }

    bool askPad = false;
    if (kind == TPaymentType::ptCurrency) {
        if (OnCurrency)
            OnCurrency(nullptr);
        if (PadWanted())
            askPad = true;
        else
            PaymentDataResult = true;
    } else if (kind == TPaymentType::ptCash && Ware.Price != Currency() && Total <= Ware.Price) {
        QualifyPriceAndPieces(Total, Currency(FPieces));
        Change = Ware.Price - Total;
        if (Change > Currency())
            PaymentDataResult = true;
        else
            askPad = PadWanted();
    } else if (kind == TPaymentType::ptGiftCertificateRedeem) {
        if (OnRedeamGiftCert)
            OnRedeamGiftCert(this);
    } else if (kind == TPaymentType::ptTransfer && FolioNumberDest > 0) {
        QualifyPriceAndPieces(Total, Currency(FPieces));
        PaymentDataResult = true;
    } else {
        QualifyPriceAndPieces(Total, Currency(FPieces));
        if (PadWanted()) {
            askPad = true;
        } else {
            PaymentDataResult = true;
            if (Total < Currency() && kind != TPaymentType::ptNotDefined && FPieces >= 0)
                QualifyPriceAndPieces(Total, Currency(-FPieces));
        }
    }

    if ((askPad || (TransactionNumber > 0 && PaymentType != TPaymentType::ptNotDefined)) && OnNumberPad)
        OnNumberPad(this);
    if (Text.isEmpty())
        Text = Ware.Text;
}

bool TPaymentData::VerifiedCreditCard(bool CCI_Active)
{
    const bool creditCard = Ware.PaymentType == TPaymentType::ptCreditCard;
    bool result = false;
    if (creditCard) {
        QString value = InactiveInterfaceValue;
        if (CCI_Active) {
            value.clear();
            TBasicClient* cards = TWareFX::SharedCreditCard()->Client();
            if (cards->Locate(VelkadoDef->Ware()->WareNumber(), Variant(Ware.WareNumber)))
                value = cards->FieldByName(PaymentColumn)->AsString();
        }
        result = value.isEmpty() && TransactionNumber == 0;
    }
    if (!result && CCI_Active && creditCard)
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".VerifiedCreditCard"), VerifiedCreditCardNames,
                     TConstArray{result, FolioNumberSource, Ware.WareNumber, PaymentTypeNames.at(size_t(Ware.PaymentType)),
                                 CCI_Active},
                     TParamPrintStyle::ppsBasic);
    if (RefundTmp) {
        TransactionNumber = 0;
        RefundTmp = false;
    }
    return result;
}

void TPaymentData::SetSwipedCardCode(const QString& AValue)
{
    if (AValue.isEmpty())
        return;
    FCardCode = AValue;
    ReferenceNumber = 0;
    GuestNumber = -1;
    FolioNumberDest = 0;
    if (!CardLookup)
        return;
    const std::optional<TSwipeCard> card = CardLookup->Find(AValue);
    if (!card)
        return;
    if (card->MemberOf == TSwipeCardMember::scmFolio) {
        FolioNumberDest = card->FolioNumber;
    } else {
        ReferenceNumber = card->ReferenceNumber;
        GuestNumber = card->GuestNumber;
        TReservationFX details;
        details.SelectReservationDetails(ReferenceNumber, GuestNumber, TAddressType::atGuest);
        details.Open();
        RoomNumber = TRoomFX::GetRoomNumberFromRoomID(details.IsEmpty() ? 0 : details.FieldByName(RoomNumberColumn)->AsInteger());
    }
    FCardType = card->CardType;
}
