#include "Units/economymanager/CreditCardMX.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/BillCardInfoFX.h"
#include "Units/economy/CardLibraryHost.h"
#include "Units/economy/CreditCardTypeWareXTabFX.h"
#include "Units/economy/ReservationOnlinePaymentXtabFX.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/FloatCL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/CredentialCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <cmath>

using CreditCardDLL::TCreditCardError;

namespace {

constexpr int StatusOpen = 1;
constexpr int StatusClosed = 2;
constexpr int FolioGuest = -1;
constexpr int AmountDecimals = 2;
const QString ManagerClass = QStringLiteral("TCreditCardMX");
const QString ChargeSource = QStringLiteral("TCreditCardMX.Charge");
const QString AuthorizedCardName = QStringLiteral("TCreditCardMX_GetAuthorizedCardName");
const QString IdentifierParam = QStringLiteral("HotReservationIdentifier");
const QString BillTipsCardNumber = QStringLiteral("TipsCardNumber");
const QString BillTips = QStringLiteral("Tips");
const QString BillInstallationNumber = QStringLiteral("InterfaceInstallationNumber");
const QString PaymentTransactionNumber = QStringLiteral("TransactionNumber");
const QString PaymentText = QStringLiteral("Text");

// The placeholders of the card texts, in the order of the values Merge takes.
enum TPlaceholder { phCardTypeText, phCardNo, phExpireDate, phResearchNo, phAuthStatus, phAuthCode, phAccountCreditText, phCount };
const char* const PlaceholderNames[phCount] = {"CardTypeText", "CardNo",   "ExpireDate",       "ResearchNo",
                                               "AuthStatus",   "AuthCode", "AccountCreditText"};

// The process's state of the unit.
struct TUnitState {
    TCardSystemStatus Status = TCardSystemStatus::cssNotDetermined;
    QStringList WaresWithoutType;
    QString WareNames;
    // Whether online-payment links exist: unknown until first asked.
    bool LinksAsked = false;
    bool LinksExist = false;
    TCreditCardMX::TConfirmation Confirmation;
};

TUnitState& Unit()
{
    static TUnitState state;
    return state;
}

void Log(TLogEntryType AType, const QString& AName, const QString& ANames, const TConstArray& AValues)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(AType, AName, ANames, AValues, TParamPrintStyle::ppsBasic);
}

TLoginSMX* SignedInLogin()
{
    TLoginSMX* login = TLoginSMX::Instance();
    return login && login->SignedIn() ? login : nullptr;
}

// The card reader stays off while the library runs, and comes back as it was.
class TReaderOff {
public:
    explicit TReaderOff(const QString& ASource) : FSource(ASource), FHost(CardLibraryHost::Get())
    {
        if (FHost) {
            FWasEnabled = FHost->KeyboardReaderEnabled();
            FHost->SetKeyboardReaderEnabled(false, FSource);
        }
    }
    ~TReaderOff()
    {
        if (FHost)
            FHost->SetKeyboardReaderEnabled(FWasEnabled, FSource);
    }
    TReaderOff(const TReaderOff&) = delete;
    TReaderOff& operator=(const TReaderOff&) = delete;

private:
    QString FSource;
    std::shared_ptr<ICardLibraryHost> FHost;
    bool FWasEnabled = false;
};

// The application's title for the length of a library call.
class TTitleDuringCall {
public:
    explicit TTitleDuringCall(const QString& ATitle) : FOld(TApplication::Title()) { TApplication::SetTitle(ATitle); }
    ~TTitleDuringCall() { TApplication::SetTitle(FOld); }
    TTitleDuringCall(const TTitleDuringCall&) = delete;
    TTitleDuringCall& operator=(const TTitleDuringCall&) = delete;

private:
    QString FOld;
};

int Confirm(const QString& AQuestion)
{
    const TCreditCardMX::TConfirmation& confirmation = Unit().Confirmation;
    if (confirmation)
        return confirmation(AQuestion);
    return TDialog::MessageDLGCenter(TApplication::MainForm(), AQuestion, TMsgDlgType::mtConfirmation,
                                     TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel}, 0);
}

bool IsSupportLogin()
{
    TLoginSMX* login = SignedInLogin();
    return login && TCredentialCL::IsSupportUserCode(login->UserName());
}

TExtSQLQuery* AuthorizedCards()
{
    return dynamic_cast<TExtSQLQuery*>(Nexus().FindComponent(AuthorizedCardName));
}

// The field's text, or empty when the dataset has no such field.
void SetField(TDataSet& ADataSet, const QString& AName, const Variant& AValue)
{
    if (ADataSet.State() != TDataSetState::dsEdit && ADataSet.State() != TDataSetState::dsInsert)
        ADataSet.Edit();
    ADataSet.FieldByName(AName)->SetValue(AValue);
}

void PostIfEditing(TDataSet& ADataSet)
{
    if (ADataSet.State() == TDataSetState::dsEdit || ADataSet.State() == TDataSetState::dsInsert)
        ADataSet.Post();
}

}   // namespace

const QString TCreditCardMX::ForcedCloseQuestion = QStringLiteral(
    "The card system reports that the transaction is no longer open. Has it been manually closed or cancelled?\r\r"
    "DANGER! Pressing Yes will Close the transaction in Cashier and\r"
    "        Cancel all not closed transactions on the reservation in credit card system.");
const QString TCreditCardMX::InterfaceTitle = QStringLiteral("Credit Card Interface");

TCreditCardMX::TCreditCardMX(TComponent* AOwner) : TComponent(AOwner), FCCard(std::make_unique<TBillCardInfoFX>(this))
{
}

TCreditCardMX::~TCreditCardMX() = default;

QString TCreditCardMX::TypeText() const
{
    return FCCard->Properties->CardTypeText();
}

void TCreditCardMX::SetState(TDbState* Value)
{
    FState = Value;
    FCCard->SetState(Value);
}

int TCreditCardMX::OwnerReference() const
{
    return FReferenceNumber < 1 ? FFolioNumber : FReferenceNumber;
}

int TCreditCardMX::OwnerGuest() const
{
    return FReferenceNumber < 1 ? FolioGuest : FGuestNumber;
}

void TCreditCardMX::StartUp(int AReference, int AGuest)
{
    if ((FLoaded == TLoaded::ldGuest && FLoadedFirst == AReference && FLoadedSecond == AGuest) || TerminalBased())
        return;
    FCCard->Client()->Close();
    FCCard->Close();
    FCCard->Reset();
    FCCard->SelectReservation(AReference, AGuest);
    FCCard->Client()->Open();
    FLoaded = TLoaded::ldGuest;
    FLoadedFirst = AReference;
    FLoadedSecond = AGuest;
    FCCard->ClearCardsCheckedOut();
}

void TCreditCardMX::StartUp(int AFolioNumber)
{
    if ((FLoaded == TLoaded::ldFolio && FLoadedFirst == AFolioNumber) || TerminalBased())
        return;
    FCCard->Client()->Close();
    FCCard->Close();
    FCCard->Reset();
    FCCard->SelectFolio(AFolioNumber);
    FCCard->Client()->Open();
    FLoaded = TLoaded::ldFolio;
    FLoadedFirst = AFolioNumber;
    FLoadedSecond = 0;
    FCCard->ClearCardsCheckedOut();
}

bool TCreditCardMX::ChargeCC(int ACustomerNumber, int AHotelCustomerNumber, int AUserNumber, TCreditCardVO& ACreditCardVO)
{
    ACreditCardVO.FailureText.clear();
    // A terminal-based system without its terminal is present but can charge nothing.
    if (TCreditCardDLL::TerminalMissing(AHotelCustomerNumber)) {
        ACreditCardVO.FailureText = TCreditCardDLL::TerminalNotConnected;
        return false;
    }
    if (!TCreditCardDLL::SystemExists(AHotelCustomerNumber))
        return true;
    if (!TCreditCardDLL::Active(AHotelCustomerNumber))
        return false;
    TCreditCardVO& vo = ACreditCardVO;
    FFolioNumber = vo.FolioNumber;
    FReferenceNumber = vo.ReferenceNumber;
    FGuestNumber = vo.GuestNumber;
    vo.OTN.clear();
    vo.GTN = TCreditCardDLL::TerminalBased()
                 ? TIdentityFX::GetNext(TIdentityType::idtGlobalTransaction, 1, -1, -1, TDateTime(), nullptr)
                 : 0;
    Currency amount(std::fabs(vo.Price));
    const bool credit = vo.Price < 0;
    if (THotelSetupTX::SettingBool(TSetting::hsAddFeeFromPaymentCC2, AHotelCustomerNumber) && vo.GTN > 0) {
        amount += vo.FeeP;
        vo.Price = amount.ToDouble();
    }
    bool charged = false;
    {
        TReaderOff reader(ChargeSource);
        if (vo.GTN == 0) {
            charged = TCreditCardDLL::ChargeCreditCard(OwnerReference(), OwnerGuest(), ACustomerNumber, amount, vo.OTN,
                                                       vo.CardInfo, credit, AHotelCustomerNumber, AUserNumber);
            vo.Tips = 0;
        } else {
            charged = TCreditCardDLL::ChargeCreditCardTId(OwnerReference(), OwnerGuest(), ACustomerNumber, amount, vo.GTN,
                                                          vo.FeeCC, vo.CardInfo, credit, AHotelCustomerNumber, AUserNumber);
            if (!credit)
                vo.Tips = TFloat::Round(amount - Currency(vo.Price), AmountDecimals).ToDouble();
            if (vo.FeeCC != Currency())
                amount = credit ? amount - vo.FeeCC : amount + (vo.FeeCC < Currency() ? -vo.FeeCC : vo.FeeCC);
            if (vo.FeeP > Currency())
                amount -= vo.FeeP;
        }
    }
    if (vo.GTN == 0)
        vo.Price = TFloat::Round(Currency(vo.Price) + vo.FeeCC, AmountDecimals).ToDouble();
    if (charged) {
        FCCard->ClearCardsCheckedOut();
        vo.WareText = MergeInfo(vo.WareText, vo.CardInfo);
        vo.Price = (credit && amount > Currency() ? -amount : amount).ToDouble();
    }
    return charged;
}

bool TCreditCardMX::CheckoutCC(TCreditCardVO& ACreditCardVO, Currency ATipsAmount, int ACustomerNumber,
                               int AHotelCustomerNumber, int AUserNumber)
{
    TCreditCardVO& vo = ACreditCardVO;
    if (!TCreditCardDLL::SystemExists(AHotelCustomerNumber) || TCreditCardDLL::TerminalBased() ||
        AllCheckedOut(vo.FolioNumber, vo.ReferenceNumber, vo.GuestNumber))
        return true;
    if (!TCreditCardDLL::Active(AHotelCustomerNumber))
        return false;
    FFolioNumber = vo.FolioNumber;
    FReferenceNumber = vo.ReferenceNumber;
    FGuestNumber = vo.GuestNumber;
    TBasicClient* client = FCCard->Client();
    client->Close();
    client->Open();
    if (!client->Active())
        return true;
    if (client->IsEmpty()) {
        FCCard->ClearCardsCheckedOut();
        return true;
    }
    client->First();
    Currency tips = ATipsAmount != Currency() ? ATipsAmount : FCCard->Properties->Tips();
    // The rows in their order, found again by number: each checkout applies its changes.
    QList<int> rows;
    for (client->First(); !client->Eof(); client->Next())
        rows.append(FCCard->Properties->TransactionNumber());
    const QString numberField = VelkadoDef->BillCardInfo()->TransactionNumber();
    QString failed;
    const auto checkout = [&](int ATransaction) {
        if (!client->Locate(numberField, Variant(ATransaction)))
            return true;
        const QString otn = FCCard->Properties->OpenTransactionNumber();
        if (InternalCheckout(tips, ACustomerNumber, AHotelCustomerNumber, AUserNumber))
            return true;
        failed += otn + u',';
        return false;
    };
    const int first = rows.first();
    if (checkout(first))
        for (const int row : rows)
            if (row != first)
                checkout(row);
    FCCard->ClearCardsCheckedOut();
    if (!failed.isEmpty()) {
        Log(TLogEntryType::letError, QStringLiteral("CreditCard.Checkout : Unable to checkout open transactions"),
            QStringLiteral("OTNoCSV;Folio;HCNo;UNo"), {failed, FFolioNumber, AHotelCustomerNumber, AUserNumber});
        return false;
    }
    return true;
}

bool TCreditCardMX::InternalCheckout(Currency& ATips, int ACustomerNumber, int AHotelCustomerNumber, int AUserNumber)
{
    TBasicClient* client = FCCard->Client();
    try {
        if (FCCard->Properties->Status() != StatusOpen || FCCard->BillNumber() <= 0)
            return true;
        client->Edit();
        FCCard->Properties->SetStatus(StatusClosed);
        client->Post();
        const QString otn = FCCard->Properties->OpenTransactionNumber();
        bool checkedOut = true;
        FErrorType = TCreditCardError::cceNone;
        if (!otn.isEmpty()) {
            try {
                TTitleDuringCall title(InterfaceTitle);
                checkedOut = TCreditCardDLL::CheckOut(FErrorType, OwnerReference(), OwnerGuest(), ACustomerNumber, ATips,
                                                      FCCard->Properties->Extra(), otn, AHotelCustomerNumber, AUserNumber);
            } catch (const std::exception&) {
                client->CancelUpdates();
                return false;
            }
        }
        if (!checkedOut) {
            bool forced = FErrorType == TCreditCardError::cceRecNotFound;
            const bool support = IsSupportLogin();
            if (!forced) {
                if (support && Confirm(ForcedCloseQuestion) == mrYes) {
                    forced = true;
                } else {
                    client->CancelUpdates();
                }
            }
            if (forced && support)
                Log(TLogEntryType::letInfo,
                    QStringLiteral("CreditCardMX.Checkout / InternalCheckout Forced Close payment mbYes pressed by Marolind"),
                    QString(), {});
            checkedOut = forced;
        }
        SaveTips(ATips);
        ATips = Currency();
        return checkedOut;
    } catch (...) {
        FCCard->ClearCardsCheckedOut();
        throw;
    }
}

void TCreditCardMX::CloseCC(TBillCardInfo& BillCArdInfo, TCreditCardVO& ACreditCardVO, int ACustomerNumber,
                            Currency ATipsAmount, int AHotelCustomerNumber, int AUserNumber)
{
    TCreditCardVO& vo = ACreditCardVO;
    FFolioNumber = vo.FolioNumber;
    FReferenceNumber = vo.ReferenceNumber;
    FGuestNumber = vo.GuestNumber;
    Currency fee;
    try {
        vo.Result = TCreditCardDLL::CheckoutId(FErrorType, OwnerReference(), OwnerGuest(), ACustomerNumber, ATipsAmount, fee,
                                               vo.GTN, BillCArdInfo, AHotelCustomerNumber, AUserNumber);
    } catch (...) {
        vo.Result = false;
        if (OnErrorEvent)
            OnErrorEvent(this);
        throw;
    }
    if (vo.Result) {
        if (vo.FeeCC == Currency() && fee != Currency()) {
            vo.FeeCC = fee;
            vo.Price = (Currency(vo.Price) + fee).ToDouble();
        }
    } else if (OnErrorEvent) {
        OnErrorEvent(this);
    }
}

bool TCreditCardMX::Cancel(TCreditCardError& ErrorType, int FolioNumber, int ReferenceNumber, int GuestNumber,
                           int GuestCustomerNumber, int GTN, int HotelCustomerNumber, int UserIdNumber)
{
    const bool folio = ReferenceNumber < 1;
    return TCreditCardDLL::CancelCreditCard(ErrorType, folio ? FolioNumber : ReferenceNumber, folio ? FolioGuest : GuestNumber,
                                            GuestCustomerNumber, GTN, HotelCustomerNumber, UserIdNumber);
}

bool TCreditCardMX::CanCancel()
{
    if (TerminalBased())
        return false;
    TBasicClient* client = FCCard->Client();
    if (!client->Active())
        return true;
    for (client->First(); !client->Eof(); client->Next())
        if (FCCard->Properties->Status() <= StatusOpen && FCCard->BillNumber() > 0)
            return false;
    return true;
}

bool TCreditCardMX::CancelAllIfUnused(int ReferenceNumber, int GuestNumber, int HotelCustomerNumber, int UserIdNumber)
{
    return TCreditCardDLL::CancelUnusedCreditCards(ReferenceNumber, GuestNumber, HotelCustomerNumber, UserIdNumber);
}

bool TCreditCardMX::AllCheckedOut(int AFolio, int AReference, int AGuest)
{
    if (!FCCard->Client()->Active())
        return true;
    if (AReference <= 0)
        return FCCard->CardsCheckedOut();
    StartUp(AReference, AGuest);
    const bool result = FCCard->CardsCheckedOut();
    StartUp(AFolio);
    return result;
}

bool TCreditCardMX::AllCheckedOut(int AFolioNumber)
{
    if (TerminalBased())
        return true;
    TBasicClient* client = FCCard->Client();
    if (!client->Active())
        StartUp(AFolioNumber);
    client->SetFilter(QStringLiteral("Status<2"));
    client->SetFiltered(true);
    const bool result = client->IsEmpty();
    client->SetFiltered(false);
    client->SetFilter(QString());
    return result;
}

void TCreditCardMX::ClearCheckedOutFlag()
{
    FCCard->ClearCardsCheckedOut();
}

int TCreditCardMX::FindLastOpenTransaction()
{
    TBasicClient* client = FCCard->Client();
    if (!client->Active())
        return 0;
    for (client->Last(); !client->Bof(); client->Prior()) {
        if (FCCard->Properties->Status() <= StatusOpen)
            return FCCard->Properties->TransactionNumber();
        if (client->RecNo() <= 1)
            break;
    }
    return 0;
}

bool TCreditCardMX::SaveInfo(int ATransactionNumber, Currency AFeeAmount, const TBillCardInfo& ACardInfo, const QString& AOTN)
{
    return FCCard->Save(ATransactionNumber, AFeeAmount, ACardInfo, AOTN);
}

void TCreditCardMX::SaveTips(Currency ATipsAmount)
{
    TBasicClient* client = FCCard->Client();
    if (ATipsAmount > Currency()) {
        client->Edit();
        FCCard->Properties->SetTips(ATipsAmount);
        client->Post();
    }
    if (client->ChangeCount() > 0)
        client->ApplyUpdates(-1);
}

void TCreditCardMX::UpdateFee(Currency AAmount)
{
    TBasicClient* client = FCCard->Client();
    if (!client->Active())
        return;
    client->Edit();
    FCCard->Properties->SetExtra(AAmount);
    client->Post();
    client->ApplyUpdates(-1);
}

QString TCreditCardMX::Merge(const QString* AValues) const
{
    QString text = FTextSetup;
    for (int i = 0; i < phCount; ++i) {
        const QString name = QLatin1String(PlaceholderNames[i]);
        const qsizetype at = text.indexOf(name);
        if (at < 0)
            continue;
        // The placeholder goes with the one character that encloses it on either side.
        const qsizetype from = qMax<qsizetype>(0, at - 1);
        const qsizetype to = qMin<qsizetype>(text.size(), at + name.size() + 1);
        text.replace(from, to - from, u' ' + AValues[i].trimmed());
    }
    return text;
}

QString TCreditCardMX::MergeInfo(const QString& AText, const TBillCardInfo& ACardInfo) const
{
    if (ACardInfo.AuthorizationStatus.ToString() == QLatin1String("NA"))
        return ACardInfo.CardTypeText.ToString();
    const QString values[phCount] = {ACardInfo.CardTypeText.ToString(),      ACardInfo.Card_Number_HotCopy.ToString(),
                                     ACardInfo.ExpiryDate.ToString(),        ACardInfo.ResearchNumber.ToString(),
                                     ACardInfo.AuthorizationStatus.ToString(), ACardInfo.AuthorizationCode.ToString(),
                                     ACardInfo.ContoCreditText.ToString()};
    return (AText.trimmed() + Merge(values)).trimmed();
}

QString TCreditCardMX::MergeInfoDB(const QString& AText, bool CustomerCopy) const
{
    const TBillCardInfoAccess& p = *FCCard->Properties;
    const QString values[phCount] = {p.CardTypeText(),
                                     CustomerCopy ? p.CardNumberCustCopy() : p.CardNumberHotCopy(),
                                     p.ExpireDate(),
                                     QString::number(p.ResearchNumber()),
                                     p.AuthorizationStatus(),
                                     p.AuthorizationCode(),
                                     p.AccountCreditText()};
    return AText.trimmed() + Merge(values);
}

void TCreditCardMX::UpdateBill(TDataSet& dsBill, TDataSet& dsPayment)
{
    TBasicClient* client = FCCard->Client();
    if (!client->Active())
        return;
    const TBillCardInfoAccess& p = *FCCard->Properties;
    for (client->First(); !client->Eof(); client->Next()) {
        if (!dsPayment.Locate(PaymentTransactionNumber, Variant(p.TransactionNumber())))
            continue;
        SetField(dsPayment, PaymentText, Variant(MergeInfoDB(p.CardTypeText(), true)));
        if (p.CardNumberHotCopy() != dsBill.FieldByName(BillTipsCardNumber)->AsString()) {
            SetField(dsBill, BillTipsCardNumber, Variant(p.CardNumberCustCopy()));
            PostIfEditing(dsBill);
        }
        PostIfEditing(dsPayment);
    }
}

bool TCreditCardMX::FillBillInfo(TDataSet& AcdsBill, bool& ICCRecExist, int ACustomerNumber, int AFolioNumber, int APkInvoice,
                                 bool GetTipsInfo)
{
    ICCRecExist = false;
    if (!TCreditCardDLL::Active(ACustomerNumber))
        return false;
    if (!GetTipsInfo || TCreditCardDLL::TerminalBased() || (AFolioNumber <= 0 && APkInvoice <= 0))
        return true;
    TBillCardInfoFX cards(nullptr, TXState::GetDefaultState());
    if (AFolioNumber > 0)
        cards.SelectFolio(AFolioNumber);
    else
        cards.SelectBill(APkInvoice);
    cards.SetOrderBySQL(QStringLiteral("ORDER BY BillCardInfo.TransactionNumber"));
    TBasicClient* client = cards.Client();
    client->Open();
    if (client->IsEmpty())
        return true;
    client->Last();
    const TBillCardInfoAccess& p = *cards.Properties;
    if (p.Status() == StatusOpen || APkInvoice > 0)
        SetField(AcdsBill, BillInstallationNumber,
                 Variant(THotelSetupTX::Setting(TSetting::hsCCILocalSiteNo, ACustomerNumber)));
    if (AFolioNumber > 0) {
        SetField(AcdsBill, BillTipsCardNumber, Variant(p.CardNumberHotCopy()));
        SetField(AcdsBill, BillTips, Variant(-1));
    } else if (p.CashBackAmount() > Currency() || p.Tips() > Currency()) {
        SetField(AcdsBill, BillTipsCardNumber, Variant(p.CardNumberCustCopy()));
        if (p.Tips() > Currency())
            SetField(AcdsBill, BillTips, Variant(p.Tips()));
    }
    PostIfEditing(AcdsBill);
    ICCRecExist = !AcdsBill.FieldByName(BillInstallationNumber)->AsString().isEmpty();
    return true;
}

void TCreditCardMX::Initialize(bool AReset)
{
    TUnitState& unit = Unit();
    unit.Status = TCardSystemStatus::cssNotDetermined;
    TLoginSMX* login = SignedInLogin();
    if (!login)
        return;
    if (AReset)
        TCreditCardDLL::Reset();
    const int hotel = login->HotelCustomerNumber();
    const bool present = TCreditCardDLL::SystemExists(hotel);
    if (!present || (TCreditCardDLL::TerminalBased() && !TCreditCardDLL::Connected() &&
                     THotelSetupTX::SettingInt(TSetting::hsCreditCardInterFace, hotel) > 0)) {
        if (!TCreditCardDLL::TerminalBased())
            unit.Status = TCardSystemStatus::cssAbsent;
        else if (!TCreditCardDLL::Connected())
            unit.Status = TCardSystemStatus::cssNotConnected;
    }
    // Active for the hotel the library call named last.
    if (TCreditCardDLL::Active(0))
        PaymentRelationsCheck();
}

bool TCreditCardMX::PaymentRelationsCheck()
{
    TUnitState& unit = Unit();
    TLoginSMX* login = SignedInLogin();
    if (!login)
        return false;
    const int hotel = login->HotelCustomerNumber();
    const bool active = TCreditCardDLL::Active(hotel);
    if (active && CreditCardFeeWare.WareNumber == 0) {
        bool lacking = false;
        unit.WaresWithoutType.clear();
        unit.WareNames.clear();
        TWareFX* wares = TWareFX::DepartmentPaymentList();
        TBasicClient* client = wares->Client();
        // Read anew for the signed-in department: closed, the column takes the parameter.
        client->Close();
        wares->Close();
        wares->SetAsInteger(TWareFX::DepartmentColumn, login->PK_Department());
        client->Open();
        const TWareAccess& p = *wares->Properties;
        for (client->First(); !client->Eof(); client->Next()) {
            const int kind = p.Payment();
            if (kind == int(TPaymentType::ptTips)) {
                if (p.WareName().isEmpty())
                    throw Exception(QStringLiteral("TCreditCardMX.PaymentRelationsCheck\rEmpty ware name on ware number: ") +
                                    QString::number(p.WareNumber()));
                CreditCardFeeWare.WareNumber = p.WareNumber();
                CreditCardFeeWare.WareGroupNumber = p.WareGroupNumber();
                CreditCardFeeWare.WareGroupSortNumber = wares->GetAsInteger(QStringLiteral("WaregroupSortNumber"));
                CreditCardFeeWare.SortNumber = p.SortNumber();
                CreditCardFeeWare.Text = p.WareName();
                CreditCardFeeWare.Price = Currency();
                CreditCardFeeWare.CountryNumber = p.CountryNumber() < 1 ? -1 : p.CountryNumber();
                if (unit.Status != TCardSystemStatus::cssWaresWithoutType)
                    unit.Status = TCardSystemStatus::cssTipsWareFound;
                Log(TLogEntryType::letInfo, QStringLiteral("TCreditCardMX.PaymentRelationsCheck"), QStringLiteral("TipsWareNumber"),
                    {CreditCardFeeWare.WareNumber});
            } else if (kind == int(TPaymentType::ptCreditCard) &&
                       TCreditCardTypeWareXTabFX::LookupIdByWareNumber(p.WareNumber()) == 0) {
                unit.WaresWithoutType.append(QString::number(p.WareNumber()));
                unit.WareNames += (unit.WareNames.isEmpty() ? QString() : QStringLiteral(", ")) + p.WareName();
                unit.Status = TCardSystemStatus::cssWaresWithoutType;
                lacking = true;
            }
        }
        if (unit.Status == TCardSystemStatus::cssNotDetermined)
            unit.Status = TCardSystemStatus::cssWaresInOrder;
        return lacking;
    }
    if (!active && !TCreditCardDLL::LibraryLoaded()) {
        Log(TLogEntryType::letError, ManagerClass + QStringLiteral(".PaymentRelationsCheck"), QStringLiteral("Active;TipsWareNo"),
            {active, CreditCardFeeWare.WareNumber});
        unit.Status = TCardSystemStatus::cssLibraryNotLoaded;
    }
    return false;
}

TCardSystemStatus TCreditCardMX::CardSystemStatus()
{
    return Unit().Status;
}

QStringList TCreditCardMX::WaresWithoutCardType()
{
    return Unit().WaresWithoutType;
}

QString TCreditCardMX::WareNamesWithoutCardType()
{
    return Unit().WareNames;
}

bool TCreditCardMX::Active(int AHotelCustomerNumber)
{
    return TCreditCardDLL::Active(AHotelCustomerNumber);
}

bool TCreditCardMX::SystemExists(int AHotelCustomerNumber)
{
    return TCreditCardDLL::SystemExists(AHotelCustomerNumber);
}

bool TCreditCardMX::TerminalBased()
{
    return TCreditCardDLL::TerminalBased();
}

bool TCreditCardMX::FlushAllTerminals(int AHotelCustomerNumber, int AUserIdNumber)
{
    return TCreditCardDLL::FlushAllTerminals(AHotelCustomerNumber, AUserIdNumber);
}

bool TCreditCardMX::CancelUnusedCreditCards(int ReferenceNumber, int GuestNumber, int HotelCustomerNumber, int UserIdNumber)
{
    return TCreditCardDLL::CancelUnusedCreditCards(ReferenceNumber, GuestNumber, HotelCustomerNumber, UserIdNumber);
}

int TCreditCardMX::ChargedOnlyTransactionCount(int Reference, int Guest)
{
    return TCreditCardDLL::ChargedOnlyTransactionCount(Reference, Guest);
}

bool TCreditCardMX::PrintPDFOnWiFiTerm(const QString& FileName)
{
    return TCreditCardDLL::PrintPDFOnWiFiTerm(FileName, GetLoginSMX().HotelCustomerNumber());
}

bool TCreditCardMX::GetAuthorizedCard(int& Index, Currency& Amount, int Reference, int Guest)
{
    if (Reference < 1)
        return false;
    TExtSQLQuery* query = AuthorizedCards();
    if (!query) {
        auto made = std::make_unique<TExtSQLQuery>(nullptr, TXState::GetDefaultState());
        TStringList& sql = made->SQL();
        sql.Add(QStringLiteral("/*TCreditCardMX.GetAuthorizedCardName*/SELECT LTRIM(RTRIM(CardType)), AuthorizationAmount FROM "
                               "IntCreditCardsOnReservations WITH(NOLOCK)"));
        sql.Add(QStringLiteral("WHERE OpenTransaction=1 AND (RecordClosed IS NULL OR RecordClosed=0)"));
        sql.Add(QStringLiteral("  AND HotReservationIdentifier LIKE CONVERT(VARCHAR, :HotReservationIdentifier )"));
        sql.Add(QStringLiteral("ORDER BY HotReservationIdentifier DESC, AuthorizationAmount DESC"));
        query = static_cast<TExtSQLQuery*>(Nexus().InsertComponent(AuthorizedCardName, std::move(made)));
    }
    const QString identifier = Guest < 0 ? QString::number(Reference) + QStringLiteral("/%")
                                         : QString::number(Reference) + u'/' + QString::number(Guest);
    query->Close();
    query->ParamByName(IdentifierParam).SetAsString(identifier);
    query->Open();
    return GetAuthorizedCard(Index, Amount);
}

bool TCreditCardMX::GetAuthorizedCard(int& Index, Currency& Amount)
{
    TExtSQLQuery* query = AuthorizedCards();
    if (!query || !query->Active())
        return false;
    if (query->Eof()) {
        query->Close();
        return false;
    }
    Index = GetIndexByName(query->Fields(0)->AsString());
    Amount = query->Fields(1)->IsNull() ? Currency() : Currency(query->Fields(1)->AsFloat());
    query->Next();
    return true;
}

int TCreditCardMX::GetIndexByName(const QString& ACardKindName)
{
    const auto& kinds = CreditCardKinds();
    for (int i = 0; i < CreditCardKindCount; ++i)
        if (kinds[std::size_t(i)].IText.compare(ACardKindName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TCreditCardMX::GetOnlinePaymentIdList(int ReferenceNumber, int GuestNumber, QStringList& IdList)
{
    if (ReferenceNumber <= 0)
        return false;
    TUnitState& unit = Unit();
    if (!unit.LinksAsked) {
        TReservationOnlinePaymentXtabFX links(nullptr, TXState::GetDefaultState());
        unit.LinksExist = links.GetCount() > 0;
        unit.LinksAsked = true;
    }
    if (!unit.LinksExist)
        return false;
    return TReservationOnlinePaymentXtabFX::GetOnlinePaymentIDList(ReferenceNumber, GuestNumber, IdList);
}

void TCreditCardMX::SetConfirmation(TConfirmation AConfirmation)
{
    Unit().Confirmation = std::move(AConfirmation);
}

namespace CreditCardMX {

void TUnitController::Initialization()
{
    Unit() = TUnitState();
}

void TUnitController::Finalization()
{
    Unit() = TUnitState();
}

}   // namespace CreditCardMX
