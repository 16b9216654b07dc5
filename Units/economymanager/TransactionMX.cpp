#include "Units/economymanager/TransactionMX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DataComponents.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/FolioFX.h"
#include "Units/economy/TransactionDeleteNoteFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <array>

const QString TTransactionMX::SharedName = QStringLiteral("TTransactionMX_Shared");
const QString TTransactionMX::ChargeMXName = QStringLiteral("TTransactionTX_ChargeMX");
const QString TTransactionMX::WareOnLoginHotelCheckName = QStringLiteral("TTransactionMX_WareOnLoginHotelCheck");
const QString TTransactionMX::ChargeStateName = QStringLiteral("TransactionCommon.Charge");

namespace {

const QString UsedMoreThanOnce = QStringLiteral("%TTransactionMX.Charge% - Error: TCharge used more than once.");
const QString NoHotelOfReservation = QStringLiteral(".Charge: HotelNumber could not be read from Reservation ");
const QString ReuseFailed = QStringLiteral("TransactionMX.ValidatePost Check For reuse GlobalTransactionNumber Failed.");
const QString WareCheckFailed = QStringLiteral("WareAllowedOnLoginHotelCheck Failed during Separate Bookkeeping:\r"
                                               "WareNumber=%1 IsFound=%2 with WGS=%3 and WS=%4 attempted posted on Hotel Number=%5 "
                                               "with Name=%6\rContact your System Administrator\r");
const QString ExceptionMethod = QStringLiteral("TransactionMX.Exception ");
const QString ExceptionNames = QStringLiteral(
    "Note; PostForDatetime; PostOnReferenceNumber; PostOnGuestNumber; RoomNumber; UserIDNumber; FolioNumber; "
    "TransferToReferenceNumber;TransferToGuestNumber; TransferToFolioNumber; TransferToAddressTypeNumber; WareTextOverWrite; "
    "Pieces; Price;CountryNumber; PaxAdult; PaxChild1; PaxChild2; MovedFolioNumber; FK_DepartmentNumber; WareNumber; Payment; "
    "MovedTransactionNumber;DepositFollowupNumber; TakeAccountsFromWareNumber; HotelCustomerNumber; AutoReceivedPayment; "
    "Correction; PostDiscount; AXPMSTransfer; ADoNotGetNewGiftTokenId; MainTransactionNumber; EMessage");
const QString PostFailedNames = QStringLiteral(
    "FolioNumber;WareNumber;PostForDatetime;Pieces;Price;Note;WareTextOverWrite;UserIDNumber;HotelCustomerNumber;"
    "PostOnReferenceNumber;PostOnGuestNumber;RoomNumber;CountryNumber;FK_DepartmentNumber;Payment;TransferToReferenceNumber;"
    "TransferToGuestNumber; TransferToFolioNumber; TransferToAddressType;  PaxAdult;PaxChild1;PaxChild2;DepositFollowupNumber;"
    "TakeAccountsFromWareNumber;AutoReceivedPayment;Correction;PostDiscount; AXPMSTransfer; ADoNotGetNewGiftTokenId; "
    "MainTransactionNumber");
const QString ExceptionErrorMsg = QStringLiteral("Folio=%1; Text=%2; EMsg=%3");
const QString NotDeleted = QStringLiteral("One or more transactions could not be deleted....");
const QString PostMoveDeleteMethod = QStringLiteral("TransactionMX.PostMoveDelete Exception");

// The address kinds' enumerator names, as the failure entry writes them.
const std::array<QString, int(TAddressType::atSalesChannel) + 1> AddressTypeNames = {
    QStringLiteral("atNone"),   QStringLiteral("atGuest"),       QStringLiteral("atCompany"),  QStringLiteral("atAgency"),
    QStringLiteral("atAgent"),  QStringLiteral("atCompanyCorp"), QStringLiteral("atCustomer"), QStringLiteral("atSalesChannel")};

// The ware select's operator: any of the listed hotels.
constexpr TBooleanFunction AnyHotel = TBooleanFunction::bfOR;
// The cash desk a fiscal printer's posting names when the login has no cash box.
constexpr int DefaultCashDesk = 1;
// How often a used global transaction number is replaced before the posting fails.
constexpr int GlobalNumberRetries = 2;

bool IsDepositKind(TDepositChargeType AKind)
{
    return AKind == TDepositChargeType::dctDeposit || AKind == TDepositChargeType::dctWantedDeposit
           || AKind == TDepositChargeType::dctReceivedDeposit;
}

TPaymentType PaymentKindOf(const TCharge& ACharge)
{
    switch (ACharge.ChargeDepositType) {
    case TDepositChargeType::dctDeposit: return TPaymentType::ptCheckInDeposit;
    case TDepositChargeType::dctWantedDeposit:
    case TDepositChargeType::dctCancelWantedDeposit: return TPaymentType::ptWantedDeposit;
    case TDepositChargeType::dctReceivedDeposit:
    case TDepositChargeType::dctCancelReceivedDeposit: return TPaymentType::ptReceivedDeposit;
    default: return ACharge.Payment;
    }
}

int NextNumber(TIdentityType AType)
{
    return TIdentityFX::GetNext(AType, 1, -1, -1, TDateTime(), nullptr);
}

// Whether the posting needs a deletion note (the hotel's rule over its total and sign).
bool NeedsNote(int AHotel, TPaymentType APayment, Currency ATotal, bool ACorrection, int APieces, Currency APrice)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsEnableDeleteTransactionNote, AHotel) || APayment != TPaymentType::ptNotDefined)
        return false;
    const Currency min(THotelSetupTX::SettingFloat(TSetting::hsMinimumDeleteTransactionNote, AHotel));
    if (!(ATotal > min && ATotal > -min))
        return false;
    return ACorrection
           || (THotelSetupTX::SettingBool(TSetting::hsDeleteNoteOnAllNegative, AHotel) && (APieces < 0 || APrice < Currency()));
}

}   // namespace

TTransactionMX::TTransactionMX(TComponent* AOwner) : TBaseMX(AOwner) {}

TTransactionMX::TTransactionMX(TComponent* AOwner, TDbState* AState) : TTransactionMX(AOwner)
{
    SetState(AState);
}

TTransactionMX::~TTransactionMX() = default;

void TTransactionMX::SetState(TDbState* Value)
{
    TBaseMX::SetState(Value);
    if (FTransactionFX)
        FTransactionFX->SetState(Value);
    if (FChargeSP)
        FChargeSP->SetState(Value);
    if (FPostMoveDeleteSP)
        FPostMoveDeleteSP->SetState(Value);
}

TBasicClient* TTransactionMX::GetMasterDataset()
{
    return TransactionFX()->Client();
}

bool TTransactionMX::ApplyData1()
{
    return FTransactionFX && FTransactionFX->Client()->ApplyUpdates();
}

TExtStoredProc* TTransactionMX::ChargeSP()
{
    if (!FChargeSP)
        FChargeSP = std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("Postering"), State());
    return FChargeSP.get();
}

TExtStoredProc* TTransactionMX::PostMoveDeleteSP()
{
    if (!FPostMoveDeleteSP)
        FPostMoveDeleteSP = std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("PostMoveDeleteTransaction"), State());
    return FPostMoveDeleteSP.get();
}

TTransactionFX* TTransactionMX::TransactionFX()
{
    if (!FTransactionFX)
        FTransactionFX = std::make_unique<TTransactionFX>(nullptr, State());
    return FTransactionFX.get();
}

TTransactionMX* TTransactionMX::Named(const QString& AName)
{
    if (auto* found = dynamic_cast<TTransactionMX*>(Nexus().FindComponent(AName)))
        return found;
    return static_cast<TTransactionMX*>(Nexus().InsertComponent(AName, std::make_unique<TTransactionMX>(nullptr)));
}

bool TTransactionMX::DoCharge(int ACustomerNumber, TCharge& ACharge, bool AUseExistingReson)
{
    // A failure's text belongs to that request alone.
    FErrorMsg.clear();
    bool executed = false;
    try {
        return Charge(ACustomerNumber, ACharge, AUseExistingReson, executed);
    } catch (const Exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, ExceptionMethod, QString(), ExceptionNames,
                     {ACharge.Note,
                      ACharge.PostForDatetime,
                      ACharge.PostOnReferenceNumber,
                      int(ACharge.PostOnGuestNumber),
                      ACharge.RoomNumber,
                      ACharge.UserIDNumber,
                      ACharge.FolioNumber,
                      ACharge.TransferToReferenceNumber,
                      ACharge.TransferToGuestNumber,
                      ACharge.TransferToFolioNumber,
                      int(ACharge.TransferToAddressTypeNumber),
                      ACharge.WareTextOverwrite,
                      ACharge.Pieces,
                      ACharge.Price,
                      ACharge.CountryNumber,
                      int(ACharge.PaxAdult),
                      int(ACharge.PaxChild1),
                      int(ACharge.PaxChild2),
                      ACharge.MovedFolioNumber,
                      ACharge.FK_Department,
                      ACharge.WareNumber,
                      int(ACharge.Payment),
                      ACharge.MovedTransactionNumber,
                      ACharge.DepositFollowupNumber,
                      ACharge.TakeAccountsFromWareNumber,
                      ACharge.HotelCustomerNumber,
                      ACharge.AutoReceivedPayment,
                      ACharge.Correction,
                      ACharge.PostDiscount,
                      ACharge.XPMSTransfer,
                      ACharge.DoNotGetNewGiftTokenId,
                      ACharge.MainTransactionNumber,
                      e.Message()},
                     TParamPrintStyle::ppsBasic);
        ACharge.ErrorMsg = ExceptionErrorMsg.arg(ACharge.FolioNumber).arg(ACharge.WareTextOverwrite, e.Message());
        return executed;
    }
}

bool TTransactionMX::Charge(int ACustomerNumber, TCharge& ACharge, bool AUseExistingReson, bool& AExecuted)
{
    TLoginSMX& login = GetLoginSMX();
    if (ACharge.UsedCounter() != 0 || !login.SignedIn()) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, UsedMoreThanOnce);
        return false;
    }
    TExtStoredProc& sp = *ChargeSP();
    if (!sp.Prepared())
        sp.SetStoredProcName(QStringLiteral("Postering"));

    if (ACharge.FK_Department < 1) {
        int hotel = login.HotelNumber();
        const int department = TDepartmentFX::GetDefaultAutoChargeDepartment(hotel);
        if (department > 0)
            ACharge.FK_Department = department;
    }
    if (IsDepositKind(ACharge.ChargeDepositType)) {
        ACharge.Pieces = ACharge.Price >= Currency() ? 1 : -1;
        ACharge.Correction = false;
    } else if (ACharge.ChargeDepositType == TDepositChargeType::dctCancelWantedDeposit
               || ACharge.ChargeDepositType == TDepositChargeType::dctCancelReceivedDeposit) {
        ACharge.Correction = true;
        ACharge.Pieces = -1;
    }
    const TPaymentType kind = PaymentKindOf(ACharge);
    if (ACharge.FolioNumber == 0 && ACharge.PostOnReferenceNumber > 0 && ACharge.PostOnGuestNumber >= 0
        && ACharge.ChargeDepositType != TDepositChargeType::dctNotDefined) {
        TFolioFX folios(nullptr, State());
        folios.Properties->SetReferenceNumber(ACharge.PostOnReferenceNumber);
        folios.Properties->SetGuestNumber(ACharge.PostOnGuestNumber);
        folios.Open();
        if (!folios.IsEmpty())
            ACharge.FolioNumber = folios.Properties->FolioNumber();
    }

    for (int i = 0; i < sp.Params().Count(); ++i)
        sp.Params().Items(i).Clear();
    const auto integer = [&](const char* AName, int AValue) { sp.ParamByName(QString::fromLatin1(AName)).SetAsInteger(AValue); };
    const auto boolean = [&](const char* AName, bool AValue) { sp.ParamByName(QString::fromLatin1(AName)).SetAsBoolean(AValue); };
    sp.ParamByName(QStringLiteral("PostForDatetime")).SetAsSQLTimeStamp(ACharge.PostForDatetime);
    integer("UserIDNumber", ACharge.UserIDNumber);
    integer("FolioNumber", ACharge.FolioNumber);
    sp.ParamByName(QStringLiteral("WareTextOverWrite")).SetAsString(ACharge.WareTextOverwrite);
    integer("Pieces", ACharge.Pieces);
    TParam& price = sp.ParamByName(QStringLiteral("Price"));
    if (price.DataType() == TFieldType::ftBCD)
        price.SetAsBCD(ACharge.Price);
    else
        price.SetAsCurrency(ACharge.Price);
    integer("CountryNumber", ACharge.CountryNumber);
    integer("FK_DepartmentNumber", ACharge.FK_Department);
    integer("Payment", int(kind));
    boolean("Correction", ACharge.Correction);
    integer("MovedTransactionNumber", ACharge.MovedTransactionNumber);
    sp.ParamByName(QStringLiteral("Note")).SetAsString(ACharge.Note);
    boolean("PostDiscount", ACharge.PostDiscount);
    boolean("PostVAT", ACharge.PostVAT);
    boolean("AutoReceivedPayment", ACharge.AutoReceivedPayment);
    boolean("ChargedWithCard", ACharge.ChargedWithCard);
    integer("PostOnReferenceNumber", ACharge.PostOnReferenceNumber);
    integer("PostOnGuestNumber", ACharge.PostOnGuestNumber);
    integer("RoomNumber", ACharge.RoomNumber);
    integer("TransferToReferenceNumber", ACharge.TransferToReferenceNumber);
    integer("TransferToGuestNumber", ACharge.TransferToGuestNumber);
    integer("TransferToFolioNumber", ACharge.TransferToFolioNumber);
    integer("TransferToAddressTypeNumber", int(ACharge.TransferToAddressTypeNumber));
    integer("PaxAdult", ACharge.PaxAdult);
    integer("PaxChild1", ACharge.PaxChild1);
    integer("PaxChild2", ACharge.PaxChild2);
    integer("MovedFolioNumber", ACharge.MovedFolioNumber);
    integer("WareNumber", ACharge.WareNumber);
    integer("DepositFollowupNumber", ACharge.DepositFollowupNumber);
    integer("TakeAccountsFromWareNumber", ACharge.TakeAccountsFromWareNumber);

    TParam& global = sp.ParamByName(QStringLiteral("GlobalTransactionNumber"));
    if (ACharge.Correction || ACharge.MovedFolioNumber > 0) {
        if (ACharge.Correction || ACharge.MovedFolioNumber <= 0 || !ACharge.TwoGTNatMove) {
            integer("FirstGlobaltransactionNumber", 0);
            ACharge.LastGTN = 0;
        } else {
            const int first = NextNumber(TIdentityType::idtGlobalTransaction);
            integer("FirstGlobaltransactionNumber", first);
            ACharge.LastGTN = first + 1;
            if (ACharge.ProductWareLinkNumber > 0)
                integer("ProductWareLinkNumber", ACharge.ProductWareLinkNumber);
        }
        global.SetAsInteger(ACharge.GlobalTransactionNumber);
    } else {
        if (ACharge.GlobalTransactionNumber < 1) {
            global.SetAsInteger(NextNumber(TIdentityType::idtGlobalTransaction));
            integer("FirstGlobaltransactionNumber", 0);
        } else {
            global.SetAsInteger(ACharge.GlobalTransactionNumber);
        }
        if ((kind == TPaymentType::ptReceivedDeposit && ACharge.DiffDepositAmount) || kind == TPaymentType::ptTransfer)
            global.SetAsInteger(NextNumber(TIdentityType::idtGlobalTransaction));
        if (ACharge.FolioNumber < 1)
            integer("FirstAddressNumber", NextNumber(TIdentityType::idtAddress));
    }
    if (ACharge.GlobalTransactionNumber < 1)
        ACharge.GlobalTransactionNumber = global.AsInteger();

    int hotel = ACustomerNumber;
    if (hotel <= 0) {
        const int roomHotel = ACharge.RoomNumber > 0 ? TRoomFX::GetHotelNumber(ACharge.RoomNumber) : -1;
        if (roomHotel > 0) {
            TCustomerFX::GetCustomerNumberFromHotelNumber(roomHotel, hotel);
        } else {
            int hotelNumber = 0;
            if (!TReservationMainFX::GetHotelNumberFromReferenceNumber(ACharge.PostOnReferenceNumber, hotelNumber) || hotelNumber <= 0)
                throw Exception(ACharge.ClassName() + NoHotelOfReservation + QString::number(ACharge.PostOnReferenceNumber));
            TCustomerFX::GetCustomerNumberFromHotelNumber(hotelNumber, hotel);
        }
        if (hotel <= 0) {
            TCustomerFX* hotels = TCustomerFX::SharedHotels();
            if (!hotels->Client()->IsEmpty()) {
                hotels->Client()->First();
                hotel = hotels->Properties->CustomerNumber();
            }
        }
    }
    integer("HotelCustomerNumber", hotel);
    boolean("AXPMSTransfer", ACharge.XPMSTransfer);
    boolean("ADoNotGetNewGiftTokenId", ACharge.DoNotGetNewGiftTokenId);
    integer("AMainTransactionNumber", ACharge.MainTransactionNumber);
    if (THotelSetupTX::SettingBool(TSetting::hsFiscalPrinterSweden, hotel) || THotelSetupTX::SettingBool(TSetting::hsFiscalPrinterNorway, hotel)) {
        const int cashBox = login.CashBox();
        if (cashBox > 0)
            integer("ACashDesk", cashBox);
        else if (!CashPaymentTypes.Contains(kind))
            integer("ACashDesk", DefaultCashDesk);
    }
    ACharge.Payment = kind;

    const TPassed passed{hotel, ACharge.Correction, ACharge.MovedFolioNumber, ACharge.WareNumber, kind};
    if (!ValidatePost(ACharge, passed)) {
        ACharge.ResultCode = TResultCodeFolio::rcfTransactionCreateValidation;
        return false;
    }
    const int pieces = sp.ParamByName(QStringLiteral("Pieces")).AsInteger();
    const Currency passedPrice = sp.ParamByName(QStringLiteral("Price")).AsCurrency();
    ACharge.TotalAmount = -(passedPrice * pieces);

    const bool needsNote = NeedsNote(hotel, kind, ACharge.TotalAmount, ACharge.Correction, pieces, passedPrice);
    const int noteTransaction = needsNote ? TTransactionFX::GetDummyTransactionNumber() : ACharge.MovedTransactionNumber;
    if (FShowDeleteTranNoteForm && needsNote) {
        QString message;
        bool shown = false;
        if (!FShowDeleteTranNoteForm(sp.State(), noteTransaction, message, AUseExistingReson, shown, QString()))
            return false;
    }

    sp.SetPrepared(true);
    sp.ExecProc();
    AExecuted = true;
    ACharge.TransNrShowOnBillOnAdd = sp.ParamByName(QStringLiteral("TransNrShowOnBillOnAdd")).AsInteger();
    ACharge.PostForDatetime = THotelSetupTX::SystemDateTimeGet();
    if (noteTransaction > 0 && (needsNote || ACharge.Correction)) {
        const bool partOfMove = !ACharge.Correction && ACharge.MovedFolioNumber > 0 && ACharge.TwoGTNatMove;
        TTransactionDeleteNoteFX::UpdateTransactionNumber(sp.State(), noteTransaction,
                                                          partOfMove ? ACharge.TransNrShowOnBillOnAdd - 1 : ACharge.TransNrShowOnBillOnAdd);
    }
    ACharge.SetUsedCounter(ACharge.UsedCounter() + 1);
    if (auto* transaction = dynamic_cast<TTransaction*>(&ACharge))
        transaction->SetState(sp.State());
    if (AfterTransaction)
        AfterTransaction(&ACharge);
    return true;
}

bool TTransactionMX::ValidatePost(TCharge& ACharge, const TPassed& APassed)
{
    bool valid = true;
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    const int hotelCount = hotels->Client()->RecordCount();
    if (hotelCount > 0 && !(hotelCount == 1 && APassed.HotelCustomerNumber == -1))
        valid = hotels->LocateByHotelCustomerNumber(APassed.HotelCustomerNumber);
    if (valid && !APassed.Correction && APassed.MovedFolioNumber == 0)
        valid = WareAllowedOnLoginHotelCheck(APassed);
    // No posting of any kind, deposits included, shares a number another posting has: a later
    // deletion or move of the one would take the other's lines along.
    if (valid && !APassed.Correction && APassed.MovedFolioNumber < 1 && ACharge.GlobalTransactionNumber > 0) {
        TParam& global = ChargeSP()->ParamByName(QStringLiteral("GlobalTransactionNumber"));
        int replaced = 0;
        valid = GlobalTransactionNumberFree(global.AsInteger());
        while (!valid && replaced < GlobalNumberRetries) {
            const int next = NextNumber(TIdentityType::idtGlobalTransaction);
            global.SetAsInteger(next);
            ACharge.GlobalTransactionNumber = next;
            ++replaced;
            valid = GlobalTransactionNumberFree(next);
            if (!valid)
                if (TAbstractLogBase* log = ProcessLog())
                    log->Add(TLogEntryType::letError, ReuseFailed, QStringLiteral("GlobaltransactionNumber"), {next}, TParamPrintStyle::ppsBasic);
        }
        if (!valid)
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, ReuseFailed, QStringLiteral("GlobaltransactionNumber"), {global.AsInteger()},
                         TParamPrintStyle::ppsBasic);
    }
    if (ProcessLog()) {
        ACharge.ErrorMsg = FErrorMsg;
        if (!valid)
            LogPostFailed(ACharge, APassed);
    }
    return valid;
}

bool TTransactionMX::GlobalTransactionNumberFree(int ANumber)
{
    TTransactionFX lines(nullptr, State());
    lines.Properties->SetGlobalTransactionNumber(ANumber);
    lines.Open();
    return lines.IsEmpty();
}

bool TTransactionMX::WareAllowedOnLoginHotelCheck(const TPassed& APassed)
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn() || APassed.WareNumber <= 0 || !THotelSetupTX::SettingBool(TSetting::hsBookkeepingPerHotel, login.HotelCustomerNumber()))
        return true;
    auto* wares = dynamic_cast<TWareFX*>(Nexus().FindComponent(WareOnLoginHotelCheckName));
    if (!wares) {
        auto created = std::make_unique<TWareFX>(nullptr, TXState::GetDefaultState());
        created->SelectWithHotelPre();
        created->SelectOnlyActive();
        created->SelectWithHotelPost();
        wares = static_cast<TWareFX*>(Nexus().InsertComponent(WareOnLoginHotelCheckName, std::move(created)));
    }
    wares->Close();
    // The instance outlives a pool of states: it reads on the default state of the moment.
    wares->SetState(TXState::GetDefaultState());
    wares->ParamByName(TWareFX::OperatorColumn).SetAsString(QString::number(int(AnyHotel)));
    wares->ParamByName(TWareFX::HotelNumberCSVColumn).SetAsString(QString::number(login.HotelNumber()));
    wares->Properties->SetWareNumber(APassed.WareNumber);
    wares->Open();
    if (!wares->IsEmpty())
        return true;
    TWareFX* active = TWareFX::SharedActive();
    const bool found = active->LookupWare(APassed.WareNumber);
    const int groupSort = found ? active->FieldByName(QStringLiteral("WaregroupSortNumber"))->AsInteger() : 0;
    const int wareSort = found ? active->Properties->SortNumber() : 0;
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, ClassName() + QStringLiteral(".ValidatePost WareAllowedOnLoginHotelCheck Failed"), QString(),
                 QStringLiteral("SepBookkeep;WareNumber;IsFound;WGS;WS;LoginHotelNumber;LoginHotelName"),
                 {1, APassed.WareNumber, found, groupSort, wareSort, login.HotelNumber(), login.HotelName()}, TParamPrintStyle::ppsBasic);
    FErrorMsg = WareCheckFailed.arg(APassed.WareNumber)
                    .arg(found ? 1 : 0)
                    .arg(groupSort)
                    .arg(wareSort)
                    .arg(login.HotelNumber())
                    .arg(login.HotelName());
    return false;
}

void TTransactionMX::LogPostFailed(const TCharge& ACharge, const TPassed& APassed)
{
    TAbstractLogBase* log = ProcessLog();
    if (!log)
        return;
    const int address = int(ACharge.TransferToAddressTypeNumber);
    log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".Post Failed"), QString(), PostFailedNames,
             {ACharge.FolioNumber,
              ACharge.WareNumber,
              ACharge.PostForDatetime,
              ACharge.Pieces,
              ACharge.Price,
              ACharge.Note,
              ACharge.WareTextOverwrite,
              ACharge.UserIDNumber,
              APassed.HotelCustomerNumber,
              ACharge.PostOnReferenceNumber,
              int(ACharge.PostOnGuestNumber),
              ACharge.RoomNumber,
              ACharge.CountryNumber,
              ACharge.FK_Department,
              PaymentTypeNames.at(size_t(APassed.Payment)),
              ACharge.TransferToReferenceNumber,
              ACharge.TransferToGuestNumber,
              ACharge.TransferToFolioNumber,
              address >= 0 && address < int(AddressTypeNames.size()) ? AddressTypeNames.at(size_t(address)) : QString::number(address),
              int(ACharge.PaxAdult),
              int(ACharge.PaxChild1),
              int(ACharge.PaxChild2),
              ACharge.DepositFollowupNumber,
              ACharge.TakeAccountsFromWareNumber,
              ACharge.AutoReceivedPayment,
              ACharge.Correction,
              ACharge.PostDiscount,
              ACharge.XPMSTransfer,
              ACharge.DoNotGetNewGiftTokenId,
              ACharge.MainTransactionNumber},
             TParamPrintStyle::ppsBasic);
}

QString TTransactionMX::FilterByDeletionNote(const QString& AList, int AMovedFolioNumber, int AHotel)
{
    TStringList numbers;
    numbers.SetCommaText(AList);
    if (numbers.Count() == 0 || AMovedFolioNumber >= 1 || !THotelSetupTX::SettingBool(TSetting::hsEnableDeleteTransactionNote, AHotel))
        return numbers.CommaText();
    TTransactionFX& lines = *TransactionFX();
    lines.Close();
    lines.SelectFolioByTransactionNumber(numbers.CommaText());
    lines.Open();
    if (lines.IsEmpty())
        return numbers.CommaText();
    const Currency min(THotelSetupTX::SettingFloat(TSetting::hsMinimumDeleteTransactionNote, AHotel));
    const TPaymentTypeSet plainPayments{TPaymentType::ptLedger,     TPaymentType::ptVoucher,  TPaymentType::ptCash,
                                        TPaymentType::ptCreditCard, TPaymentType::ptTransfer, TPaymentType::ptCurrency,
                                        TPaymentType::ptGiftCertificateRedeem, TPaymentType::ptGiftCertificateCancel};
    TStringList kept;
    QString message;
    bool shown = false;
    for (int i = 0; i < numbers.Count(); ++i) {
        const QString number = numbers.Strings(i).trimmed();
        lines.SetFilter(QStringLiteral("TransactionNumber=") + number);
        lines.SetFiltered(true);
        lines.First();
        const TPaymentType kind = TPaymentType(lines.FieldByName(QStringLiteral("PaymentTypeNumber"))->AsInteger());
        const Currency total = lines.CalcTotal({}, false);
        const bool noNote = ((kind == TPaymentType::ptNotDefined || kind == TPaymentType::ptGiftCertificateIssue) && total < min)
                            || (plainPayments.Contains(kind) && total > -min);
        bool keep = true;
        if (!noNote && FShowDeleteTranNoteForm) {
            bool shownNow = false;
            keep = FShowDeleteTranNoteForm(PostMoveDeleteSP()->State(), number.toInt(), message, shown, shownNow, QString());
            shown = shown || shownNow;
            if (!keep)
                message = NotDeleted;
        }
        if (keep)
            kept.Add(number);
    }
    lines.SetFiltered(false);
    return kept.CommaText();
}

bool TTransactionMX::PostMoveDelete(TSelectedProperties& AValue, int LUserId, int LHotelId)
{
    TTransactionMX& mx = *Named(SharedName);
    if (mx.BeforePostMoveDelete)
        mx.BeforePostMoveDelete(&AValue);
    TDbState* state = TXState::Get(ChargeStateName, nullptr, true);
    mx.SetState(state);
    bool result = false;
    try {
        const Currency price(AValue.Price);
        const int target = AValue.SenderFolioNumber;
        const QString final = mx.FilterByDeletionNote(AValue.Items.CommaText(), target, LHotelId);
        mx.FTransactionCSV = final;
        TLoginSMX& login = GetLoginSMX();
        if (!final.isEmpty() && LUserId > 0 && LHotelId > 0 && login.SignedIn()) {
            const int cashBox = login.CashBox();
            const bool sweden = THotelSetupTX::SettingBool(TSetting::hsFiscalPrinterSweden, LHotelId);
            if (!(sweden && target != 0 && cashBox <= 0)) {
                TExtStoredProc& sp = *mx.PostMoveDeleteSP();
                if (!sp.Prepared())
                    sp.SetStoredProcName(QStringLiteral("PostMoveDeleteTransaction"));
                for (int i = 0; i < sp.Params().Count(); ++i)
                    sp.Params().Items(i).Clear();
                sp.ParamByName(QStringLiteral("ATransactionNumberStr")).SetAsString(final);
                sp.ParamByName(QStringLiteral("AUserIdNumber")).SetAsInteger(LUserId);
                sp.ParamByName(QStringLiteral("AMovedFolioNumber")).SetAsInteger(target);
                sp.ParamByName(QStringLiteral("AHotelCustomerNumber")).SetAsInteger(LHotelId);
                sp.ParamByName(QStringLiteral("AReductionPrice")).SetAsCurrency(price);
                sp.ParamByName(QStringLiteral("AReductionPcs")).SetAsInteger(AValue.Pcs);
                sp.ParamByName(QStringLiteral("ASplitCount")).SetAsInteger(AValue.SplitTotal);
                if (sweden)
                    sp.ParamByName(QStringLiteral("ACashDesk1")).SetAsInteger(cashBox);
                sp.SetPrepared(true);
                sp.ExecProc();
                result = true;
                if (mx.AfterTransaction)
                    mx.AfterTransaction(&mx);
            }
        }
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, PostMoveDeleteMethod, ExceptionMessage(e));
        mx.SetState(nullptr);
        TXState::Drop(state, false);
        throw;
    }
    mx.SetState(nullptr);
    TXState::Drop(state, result);
    return result;
}
