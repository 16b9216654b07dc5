#pragma once
// TReservationOnlinePaymentXtabFX: which online payments belong to a reservation guest (table
// ReservationOnlinePaymentXtab, linking the guest to rows of table OnlinePayment, which hold
// the service's payment ids).
#include "Units/tables/BaseReservationOnlinePaymentXtabFX.h"

#include <QString>
#include <QStringList>

class TReservationOnlinePaymentXtabFX : public TBaseReservationOnlinePaymentXtabFX {
public:
    using TBaseReservationOnlinePaymentXtabFX::TBaseReservationOnlinePaymentXtabFX;

    static const QString GetOnlinePaymentIDName;   // "TReservationOnlinePaymentXtabFX_GetOnlinePaymentID"

    // The guest's first payment id; empty when there is none.
    static QString GetOnlinePaymentID(int AReferenceNumber, int AGuestNumber);
    // Adds every payment id of the guest to IdList; true when there was one.
    static bool GetOnlinePaymentIDList(int AReferenceNumber, int AGuestNumber, QStringList& IdList);
};
