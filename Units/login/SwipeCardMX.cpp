#include "Units/login/SwipeCardMX.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/foundation/qxObserver.h"
#include "Units/login/CardFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/FolioCardXTabFX.h"
#include "Units/login/LoginCardMX.h"
#include "Units/login/ReservationCardXTabFX.h"
#include "Units/schema/VelkadoFX.h"

#include <array>

namespace {

const QString CardStringField = QStringLiteral("CardString");
const QString TypeField = QStringLiteral("Type");
const QString LogNumberDeleteField = QStringLiteral("LogNumberDelete");

const QString LogCardAdded = QStringLiteral("Card added");
const QString LogCardRemoved = QStringLiteral("Card removed");

const TResString CardUsedRes{"SwipeCard.CardUsed", "Card used."};
const TResString CardReusedRes{"SwipeCard.CardReused", "Card reused."};
// The texts of the swipe-card windows, by TSwipeCardText ordinal.
constexpr std::size_t SwipeCardTextCount = std::size_t(TSwipeCardText::sctPrimaryKey2) + 1;
const TResString ReservationTexts[SwipeCardTextCount] = {
    {"SwipeCard.ReservationManagerHeader", "Append cards to reservations"},
    {"SwipeCard.ReservationManagerHeaderInfo",
     "Swipe a card in the reader to append it to the selected reservation below."},
    {"SwipeCard.ReservationLocateHeader", "Locate cards on reservations"},
    {"SwipeCard.ReservationLocateHeaderInfo", "Swipe a card in the reader to locate which reservation it belongs to."},
    {"SwipeCard.ReservationPrimaryKey1", "Reference number"},
    {"SwipeCard.ReservationPrimaryKey2", "Guest number"},
};
const TResString FolioTexts[SwipeCardTextCount] = {
    {"SwipeCard.FolioManagerHeader", "Append cards to folios"},
    {"SwipeCard.FolioManagerHeaderInfo", "Swipe a card in the reader to append it to the selected folio below."},
    {"SwipeCard.FolioLocateHeader", "Locate cards on folios"},
    {"SwipeCard.FolioLocateHeaderInfo", "Swipe a card in the reader to locate which folio it belongs to."},
    {"SwipeCard.FolioPrimaryKey1", "Folio number"},
    {nullptr, ""},
};

QString TextOf(const TResString (&ATexts)[SwipeCardTextCount], TSwipeCardText AText)
{
    const TResString& text = ATexts[std::size_t(AText)];
    return text.Id ? TResourceStrings::Load(text) : QString::fromUtf8(text.Text);
}

// The display name of a card type, for messages.
QString CardTypeName(TCardType AType)
{
    const std::size_t at = std::size_t(AType);
    return at < CardTypeCount ? CardTypeNames[at] : QString::number(int(AType));
}

int IntegerOf(TDataSet& ARows, const QString& AFieldName)
{
    const TField* field = ARows.FindField(AFieldName);
    return field && !field->IsNull() ? int(field->AsInteger()) : 0;
}

// Whether the manager's links of ACardString hold it: the card string of the first row,
// loaded by the manager, equals it.
bool Recognises(TSwipeCardMX& AManager, const QString& ACardString)
{
    AManager.CardXTabBase()->OpenByCardString(ACardString);
    return !AManager.CardXTabBase()->Client()->IsEmpty() &&
           AManager.CardString().compare(ACardString, Qt::CaseInsensitive) == 0;
}

}   // namespace

// ---------------------------------------------------------------------------------------
// TCustomSwipeCardMX

void TCustomSwipeCardMX::Assign(const TCustomSwipeCardMX& Source)
{
    FCardString = Source.FCardString;
    FControlNo = Source.FControlNo;
}

// ---------------------------------------------------------------------------------------
// TSwipeCardMX

TSwipeCardMX::TSwipeCardMX(TComponent* AOwner, std::unique_ptr<TBaseCardXTabFX> ACardXTabFX)
    : TCustomSwipeCardMX(AOwner), FCardXTabFX(std::move(ACardXTabFX))
{
    FCardXTabObserver =
        FCardXTabFX->Client()->EventSubject().CreateAttached([this](TqxObserver*, int Msg, void*) { ObserverUpdate(Msg); });
}

TSwipeCardMX::~TSwipeCardMX()
{
    // The observer goes before the rows it watches.
    FCardXTabObserver.reset();
    FCardXTabFX.reset();
}

void TSwipeCardMX::Assign(const TCustomSwipeCardMX& Source)
{
    TCustomSwipeCardMX::Assign(Source);
    if (const auto* manager = dynamic_cast<const TSwipeCardMX*>(&Source))
        FType = manager->FType;
}

void TSwipeCardMX::ObserverUpdate(int Msg)
{
    switch (Msg) {
    case ClientMsg::AfterCancel:
    case ClientMsg::AfterClose:
    case ClientMsg::AfterDelete:
    case ClientMsg::AfterOpen:
    case ClientMsg::AfterPost:
    case ClientMsg::AfterRefresh:
    case ClientMsg::AfterScroll:
        if (FCardXTabFX->Client()->State() == TDataSetState::dsBrowse)
            LoadFromRow();
        break;
    default: break;
    }
}

void TSwipeCardMX::LoadFromRow()
{
    TBasicClient& rows = *FCardXTabFX->Client();
    const TField* card = rows.FindField(CardStringField);
    FCardString = card && !card->IsNull() ? card->AsString() : QString();
    FType = TCardType(IntegerOf(rows, TypeField));
}

void TSwipeCardMX::AddPrimaryKey(int APrimaryKey1, int APrimaryKey2, int /*AHotelCustomerNumber*/)
{
    FAddedPrimaryKeys.append({APrimaryKey1, APrimaryKey2});
}

void TSwipeCardMX::AddPrimaryKey(const TCardXTabPrimaryKeys& APrimaryKeys, bool Replace)
{
    if (Replace)
        FAddedPrimaryKeys = APrimaryKeys;
    else
        FAddedPrimaryKeys += APrimaryKeys;
}

bool TSwipeCardMX::RefreshData()
{
    FModified = false;
    FDataApplied = false;
    FCardXTabFX->Client()->Close();
    FCardXTabFX->OpenByPrimaryKey(FAddedPrimaryKeys);
    return true;
}

int TSwipeCardMX::EnabledCardType() const
{
    TCardTypeFX* types = TCardTypeFX::Shared();
    TBasicClient* rows = types->Client();
    int found = 0;
    rows->SetFilter(VelkadoDef->CardType()->Enabled() + QStringLiteral(" = 1"));
    rows->SetFiltered(true);
    try {
        if (rows->Locate(VelkadoDef->CardType()->Type_(), Variant(int(FType))))
            found = types->Properties->PK_CardType();
    } catch (...) {
        rows->SetFiltered(false);
        throw;
    }
    rows->SetFiltered(false);
    if (found == 0)
        throw ESwipeCard(ClassName() + QStringLiteral(" CardType \"") + CardTypeName(FType) +
                             QStringLiteral("\" not found in dataset!"),
                         TSwipeCardStatus::scsUnknownType);
    return found;
}

void TSwipeCardMX::AppendRow()
{
    TBasicClient& rows = *FCardXTabFX->Client();
    TCardXTabAccess& link = *FCardXTabFX->Properties();
    FModified = true;
    rows.Append();
    try {
        StoreKeysInRow();
        int card = 0;
        if (!TCardFX::CardExist(FCardString, card))
            card = TCardFX::CardAdd(State(), FCardString, TLoginCardMX::LogEntry(State(), TLoginCardMX::LogCardCreated),
                                    FControlNo);
        link.SetFK_Card(card);
        const int type = EnabledCardType();
        if (!TCardTypeXTabFX::CardTypeExist(type, card))
            TCardTypeXTabFX::CardTypeAdd(State(), type, card);
        rows.FieldByName(CardStringField)->SetAsString(FCardString.toUpper());
        rows.FieldByName(TypeField)->SetAsInteger(int(FType));
        link.SetLogNumberCreate(TLoginCardMX::LogEntry(State(), LogCardAdded));
        rows.Post();
    } catch (...) {
        rows.Cancel();
        throw;
    }
    ApplyData();
}

TSwipeCardStatus TSwipeCardMX::Append(bool ARaiseException)
{
    try {
        if (!FAllowCardExist && TSwipeCardManager::Find(FCardString))
            throw ESwipeCard(TResourceStrings::Load(CardUsedRes), TSwipeCardStatus::scsUsed);
        int existing = 0;
        if (!FAllowReuse && TCardFX::CardExist(FCardString, existing))
            throw ESwipeCard(TResourceStrings::Load(CardReusedRes), TSwipeCardStatus::scsReuse);
        AppendRow();
    } catch (const ESwipeCard& e) {
        if (ARaiseException)
            throw;
        return e.Status();
    }
    return TSwipeCardStatus::scsSuccess;
}

void TSwipeCardMX::Delete()
{
    TBasicClient& rows = *FCardXTabFX->Client();
    FModified = true;
    rows.Edit();
    try {
        FCardXTabFX->Properties()->SetLogNumberDelete(TLoginCardMX::LogEntry(State(), LogCardRemoved));
        rows.Post();
    } catch (...) {
        rows.Cancel();
        throw;
    }
    ApplyData();
}

void TSwipeCardMX::Replace()
{
    throw Exception(QStringLiteral("NA"));
}

bool TSwipeCardMX::Locate()
{
    return FCardXTabFX->Client()->Locate(CardStringField + QLatin1Char(';') + LogNumberDeleteField,
                                         QList<Variant>{Variant(FCardString), Variant::Null()},
                                         {TLocateOption::loCaseInsensitive});
}

bool TSwipeCardMX::ApplyData()
{
    if (!FModified)
        return FDataApplied;
    if (!FCardXTabFX->Client()->ApplyUpdates())
        return false;
    FModified = false;
    FDataApplied = true;
    return true;
}

bool TSwipeCardMX::ValidateData()
{
    return ValidateDataSet().IsEmpty();
}

void TSwipeCardMX::SetState(TDbState* Value)
{
    TCustomSwipeCardMX::SetState(Value);
    FCardXTabFX->SetState(Value);
}

// ---------------------------------------------------------------------------------------
// TSwipeCardReservationMX

TSwipeCardReservationMX::TSwipeCardReservationMX(TComponent* AOwner)
    : TSwipeCardMX(AOwner, std::make_unique<TReservationCardXTabFX>())
{
    CardXTabFX()->SetExtraInfo(false);
}

TReservationCardXTabFX* TSwipeCardReservationMX::CardXTabFX() const
{
    return static_cast<TReservationCardXTabFX*>(CardXTabBase());
}

int TSwipeCardReservationMX::GetPrimaryKey(TPrimaryKey Ix) const
{
    return Ix == TPrimaryKey::pkFirst ? FReferenceNumber : FGuestNumber;
}

void TSwipeCardReservationMX::SetPrimaryKey(TPrimaryKey Ix, int Value)
{
    if (Ix == TPrimaryKey::pkFirst)
        FReferenceNumber = Value;
    else
        FGuestNumber = Value;
}

QString TSwipeCardReservationMX::Texts(TSwipeCardText AText) const
{
    return TextOf(ReservationTexts, AText);
}

void TSwipeCardReservationMX::LoadFromRow()
{
    TSwipeCardMX::LoadFromRow();
    TBasicClient& rows = *CardXTabFX()->Client();
    FReferenceNumber = IntegerOf(rows, VelkadoDef->ReservationCardXTab()->ReferenceNumber());
    FGuestNumber = IntegerOf(rows, VelkadoDef->ReservationCardXTab()->GuestNumber());
}

void TSwipeCardReservationMX::StoreKeysInRow()
{
    TCardXTabAccess& link = *CardXTabFX()->Properties();
    link.SetPrimaryKey(TPrimaryKey::pkFirst, FReferenceNumber);
    link.SetPrimaryKey(TPrimaryKey::pkSecond, FGuestNumber);
}

// ---------------------------------------------------------------------------------------
// TSwipeCardFolioMX

TSwipeCardFolioMX::TSwipeCardFolioMX(TComponent* AOwner) : TSwipeCardMX(AOwner, std::make_unique<TFolioCardXTabFX>()) {}

TFolioCardXTabFX* TSwipeCardFolioMX::CardXTabFX() const
{
    return static_cast<TFolioCardXTabFX*>(CardXTabBase());
}

bool TSwipeCardFolioMX::InvoiceMode() const
{
    return CardXTabFX()->InvoiceMode();
}

void TSwipeCardFolioMX::SetInvoiceMode(bool Value)
{
    CardXTabFX()->SetInvoiceMode(Value);
}

TFolioTypeSet TSwipeCardFolioMX::SupportedFolios()
{
    return TFolioTypeSet{TFolioType::ftInvoice, TFolioType::ftRoom, TFolioType::ftHall};
}

int TSwipeCardFolioMX::GetPrimaryKey(TPrimaryKey Ix) const
{
    return Ix == TPrimaryKey::pkFirst ? FFolioNumber : -1;
}

void TSwipeCardFolioMX::SetPrimaryKey(TPrimaryKey Ix, int Value)
{
    if (Ix == TPrimaryKey::pkFirst)
        FFolioNumber = Value;
}

QString TSwipeCardFolioMX::Texts(TSwipeCardText AText) const
{
    return TextOf(FolioTexts, AText);
}

void TSwipeCardFolioMX::LoadFromRow()
{
    TSwipeCardMX::LoadFromRow();
    FFolioNumber = IntegerOf(*CardXTabFX()->Client(), VelkadoDef->FolioCardXTab()->FolioNumber());
}

void TSwipeCardFolioMX::StoreKeysInRow()
{
    CardXTabFX()->Properties()->SetPrimaryKey(TPrimaryKey::pkFirst, FFolioNumber);
}

// ---------------------------------------------------------------------------------------
// TSwipeCardManager

std::unique_ptr<ISwipeCardMX> TSwipeCardManager::Find(const QString& ACardString)
{
    if (ACardString.isEmpty())
        return nullptr;
    try {
        auto reservation = std::make_unique<TSwipeCardReservationMX>();
        if (Recognises(*reservation, ACardString))
            return reservation;
        reservation.reset();
        auto folio = std::make_unique<TSwipeCardFolioMX>();
        folio->SetInvoiceMode(true);
        if (Recognises(*folio, ACardString))
            return folio;
        folio->SetInvoiceMode(false);
        if (Recognises(*folio, ACardString))
            return folio;
    } catch (...) {
        // A failed search recognises nothing.
    }
    return nullptr;
}
