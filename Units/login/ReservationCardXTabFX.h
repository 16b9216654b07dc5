#pragma once
// TReservationCardXTabFX: the guest cards of reservations, table ReservationCardXTab. Each
// row links one card to one guest row of a reservation (ReferenceNumber and GuestNumber,
// the owner keys in that order) from the event-log entry that added it; a removed link
// keeps its row with the entry of its removal in LogNumberDelete.
//
// Its select lists every guest row of the reservations asked for, with the guest's link in
// force when there is one (card string and the type of an enabled card type), so that the
// swipe-card manager shows the guests that have no card as well.
#include "Units/login/CardXTabFX.h"

class TReservationCardXTabFX : public TBaseCardXTabFX {
public:
    explicit TReservationCardXTabFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Whether the select also gives the guest's room (RoomNumber, RoomName, HotelNumber); the
    // guests without a room line are then left out.
    bool ExtraInfo() const { return FExtraInfo; }
    void SetExtraInfo(bool Value) { FExtraInfo = Value; }

    TCardXTabPrimaryKeySet PrimaryKeySet() const override { return TCardXTabPrimaryKeySet::pksTwo; }
    // The guest rows of the reservation and guest named in the first two columns of each
    // row; nothing is opened when AClientDataset has no rows.
    void OpenByPrimaryKey(TDataSet& AClientDataset) override;
    // The guest rows of the reservation and guest pairs; none for an empty list.
    void OpenByPrimaryKey(const TCardXTabPrimaryKeys& APrimaryKeys) override;

protected:
    // The guest select; with AOnlyActive only reservations up to in-house.
    bool ClearCardSQL(bool AOnlyActive) override;

private:
    bool FExtraInfo = false;
};
