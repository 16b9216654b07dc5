#pragma once
// The swipe-card managers: a guest's card swiped in a card reader is attached to a guest of
// a reservation (TSwipeCardReservationMX) or to a folio (TSwipeCardFolioMX), removed again,
// or traced back to its owner (TSwipeCardManager::Find). They work on the card link tables
// of reservations and folios; every change writes its event-log entry ("Card created",
// "Card added", "Card removed"), whose number the card or the link row keeps.
//
// A manager shows the links of the owners added to it (AddPrimaryKey, then RefreshData)
// and follows the current row of those links: CardString, the card type and the owner's
// keys are the current row's. Append links CardString to the current owner on the
// manager's state; commit or rollback is the caller's.
//
//     TSwipeCardReservationMX cards;
//     cards.SetState(state);
//     cards.AddPrimaryKey(reference, guest, 0);
//     cards.RefreshData();
//     cards.SetCardString(swiped);
//     cards.SetCardType(TCardType::ctVing);
//     if (cards.Append(false) == TSwipeCardStatus::scsSuccess) ...
//
// Card strings identify their holders: they are never written to the program log.
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/FolioTL.h"
#include "Units/login/CardTL.h"
#include "Units/login/CardXTabFX.h"

#include <QString>
#include <memory>

class TFolioCardXTabFX;
class TReservationCardXTabFX;
class TqxObserver;

enum class TSwipeCardStatus { scsSuccess, scsException, scsUsed, scsReuse, scsUnknownType };
// The texts a manager's window shows.
enum class TSwipeCardText {
    sctManagerHeader,
    sctManagerHeaderInfo,
    sctLocateHeader,
    sctLocateHeaderInfo,
    sctPrimaryKey1,
    sctPrimaryKey2,
};
// What a card is linked to.
enum class TSwipeCardMember { scmReservation, scmFolio };

// A refused append, with the status it reports.
class ESwipeCard : public Exception {
public:
    ESwipeCard(const QString& Msg, TSwipeCardStatus AStatus) : Exception(Msg), FStatus(AStatus) {}
    // CreateFmt: the message is Format(Msg, Args).
    ESwipeCard(const QString& Msg, const TVarRecs& Args, TSwipeCardStatus AStatus) : Exception(Msg, Args), FStatus(AStatus) {}
    TSwipeCardStatus Status() const { return FStatus; }

private:
    TSwipeCardStatus FStatus;
};

class TSwipeCardMX;

// What TSwipeCardManager::Find hands out: the manager that recognised a card.
class ISwipeCardMX {
public:
    virtual ~ISwipeCardMX() = default;
    virtual TSwipeCardMX* GetSwipeCardMX() = 0;
};

class TCustomSwipeCardMX : public TBaseMX {
public:
    using TBaseMX::TBaseMX;

    QString CardString() const { return FCardString; }
    void SetCardString(const QString& Value) { FCardString = Value; }
    // The control number stored with a new card.
    QString ControlNo() const { return FControlNo; }
    void SetControlNo(const QString& Value) { FControlNo = Value; }
    virtual TSwipeCardMember MemberOf() const = 0;
    // Copies the card string and the control number.
    virtual void Assign(const TCustomSwipeCardMX& Source);

protected:
    QString FCardString;
    QString FControlNo;
};

class TSwipeCardMX : public TCustomSwipeCardMX, public ISwipeCardMX {
public:
    ~TSwipeCardMX() override;

    TSwipeCardMX* GetSwipeCardMX() override { return this; }

    bool DataApplied() const { return FDataApplied; }
    bool AllowReuse() const { return FAllowReuse; }
    // Whether a card string already on the card register may be linked again.
    void SetAllowReuse(bool Value) { FAllowReuse = Value; }
    bool AllowCardExist() const { return FAllowCardExist; }
    // Whether a card string linked in force to a reservation or folio may be linked again.
    void SetAllowCardExist(bool Value) { FAllowCardExist = Value; }
    // The card type of the current row, and of the card Append links.
    TCardType CardType() const { return FType; }
    void SetCardType(TCardType Value) { FType = Value; }
    TBaseCardXTabFX* CardXTabBase() const { return FCardXTabFX.get(); }
    // Copies the card type too, when Source is a swipe-card manager.
    void Assign(const TCustomSwipeCardMX& Source) override;

    // Adds one owner (the hotel is not used).
    void AddPrimaryKey(int APrimaryKey1, int APrimaryKey2, int AHotelCustomerNumber);
    // Replaces the owners by the list, or adds the list's.
    void AddPrimaryKey(const TCardXTabPrimaryKeys& APrimaryKeys, bool Replace);
    bool HasPrimaryKeys() const { return !FAddedPrimaryKeys.isEmpty(); }
    // Forgets the changes and opens the links of every owner added; true.
    bool RefreshData() override;
    // Links CardString, of the card type CardType, to the current owner, and applies. A
    // refusal is the result; with ARaiseException it is raised as ESwipeCard as well.
    // Other errors are raised; rows and log entries written before stay in the state.
    TSwipeCardStatus Append(bool ARaiseException);
    // Ends the link of the current row ("Card removed") and applies.
    void Delete();
    // Not offered: raises.
    [[noreturn]] void Replace();
    // Moves to the link in force of CardString (without regard to case); whether found.
    bool Locate();
    // Applies the changes when there are any; whether they are (or were) applied.
    bool ApplyData() override;
    bool ValidateData() override;
    void ValidateRowData(TDataSet& DataSet) override { (void)DataSet; }
    void DiscardData() override {}
    // True after a change until the next RefreshData, also once it was applied.
    bool GetModified() override { return FModified || FDataApplied; }
    TBasicClient* GetMasterDataset() override { return nullptr; }
    TBasicClient* GetDetailDataset() override { return nullptr; }
    void SetState(TDbState* Value) override;

    virtual int GetPrimaryKey(TPrimaryKey Ix) const = 0;
    virtual void SetPrimaryKey(TPrimaryKey Ix, int Value) = 0;
    virtual QString Texts(TSwipeCardText AText) const = 0;

protected:
    // Owns ACardXTabFX, the link data class of the kind of owner, and follows its rows.
    TSwipeCardMX(TComponent* AOwner, std::unique_ptr<TBaseCardXTabFX> ACardXTabFX);

    // Takes CardString, the card type and the owner's keys from the current row.
    virtual void LoadFromRow();
    // Writes the current owner's keys into the row being appended.
    virtual void StoreKeysInRow() = 0;

private:
    void ObserverUpdate(int Msg);
    // Steps 3 to 6 of Append: the row, the card, its type, the link.
    void AppendRow();
    // The key of the enabled card type of the card type; raises scsUnknownType.
    int EnabledCardType() const;

    bool FModified = false;
    bool FDataApplied = false;
    TCardType FType = TCardType::ctUnknown;
    std::unique_ptr<TBaseCardXTabFX> FCardXTabFX;
    std::unique_ptr<TqxObserver> FCardXTabObserver;
    TCardXTabPrimaryKeys FAddedPrimaryKeys;
    bool FAllowReuse = false;
    bool FAllowCardExist = false;
};

class TSwipeCardReservationMX : public TSwipeCardMX {
public:
    explicit TSwipeCardReservationMX(TComponent* AOwner = nullptr);

    int ReferenceNumber() const { return FReferenceNumber; }
    void SetReferenceNumber(int Value) { FReferenceNumber = Value; }
    int GuestNumber() const { return FGuestNumber; }
    void SetGuestNumber(int Value) { FGuestNumber = Value; }
    TReservationCardXTabFX* CardXTabFX() const;

    TSwipeCardMember MemberOf() const override { return TSwipeCardMember::scmReservation; }
    // pkFirst the reference number, pkSecond the guest number.
    int GetPrimaryKey(TPrimaryKey Ix) const override;
    void SetPrimaryKey(TPrimaryKey Ix, int Value) override;
    QString Texts(TSwipeCardText AText) const override;

protected:
    void LoadFromRow() override;
    void StoreKeysInRow() override;

private:
    int FReferenceNumber = 0;
    int FGuestNumber = 0;
};

class TSwipeCardFolioMX : public TSwipeCardMX {
public:
    explicit TSwipeCardFolioMX(TComponent* AOwner = nullptr);

    int FolioNumber() const { return FFolioNumber; }
    void SetFolioNumber(int Value) { FFolioNumber = Value; }
    // The link data class's InvoiceMode: only folios of an address without a reservation.
    bool InvoiceMode() const;
    void SetInvoiceMode(bool Value);
    TFolioCardXTabFX* CardXTabFX() const;
    // The kinds of folio a card may be linked to.
    static TFolioTypeSet SupportedFolios();

    TSwipeCardMember MemberOf() const override { return TSwipeCardMember::scmFolio; }
    // pkFirst the folio number; pkSecond is -1 and is not set.
    int GetPrimaryKey(TPrimaryKey Ix) const override;
    void SetPrimaryKey(TPrimaryKey Ix, int Value) override;
    QString Texts(TSwipeCardText AText) const override;

protected:
    void LoadFromRow() override;
    void StoreKeysInRow() override;

private:
    int FFolioNumber = 0;
};

class TSwipeCardManager {
public:
    // The manager whose links in force hold the card string: a reservation guest's (of a
    // reservation up to in-house), else an open folio's of an address without a
    // reservation, else any open folio's; nullptr when none, or when the search fails.
    // Never raises.
    static std::unique_ptr<ISwipeCardMX> Find(const QString& ACardString);
};
