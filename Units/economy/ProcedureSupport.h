#pragma once
// What the economy's procedures read alike, as the embedded engine runs them: values of
// parameters and of first rows, "yyyymmdd" dates, the guest row with its room line and
// hotel, its product's day price (the reservations' ProductPricesDay) and the lines of the
// product's packets (PacketItem_New with a PriceOverwrite).
#include "Platform/database/DbEngine.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ProductTL.h"

#include <QList>
#include <QString>

namespace ProcedureSupport {

constexpr int PercentBase = 100;

// A parameter's or a cell's value; 0, false, 0.00 or empty for Null.
int IntegerOf(const TDbValue& AValue);
bool BooleanOf(const TDbValue& AValue);
Currency MoneyOf(const TDbValue& AValue);
QString TextOf(const TDbValue& AValue);
// The first column of the first row; 0 for none or Null.
int FirstInteger(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams = {});
Currency FirstMoney(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams = {});
// A "yyyymmdd" text (anything else raises); DateOfValue takes a date-time as well.
TDateTime DateOfText(const TDbValue& AValue);
TDateTime DateOfValue(const TDbValue& AValue);

// What the procedures know of the guest row.
struct TGuestRow {
    bool Found = false;
    int Hotel = 0;
    int Product = 0;
    int RoomType = 0;
    int Status = 0;
    int Adults = 0, Children1 = 0, Children2 = 0;
    TDateTime Arrival, Departure, BookedDeparture;
};
TGuestRow GuestRow(TDbSession& ASession, int AReference, int AGuest);
// The day price of the product for the row on that day, as the database prices a stay.
Currency DayPrice(TDbSession& ASession, int AProduct, const TGuestRow& ARow, TDateTime ADay);

// One line of a packet: its ware and amount per piece, and the packet.
struct TPacketPart {
    int Ware = 0;
    Currency Amount;
    int Packet = 0;
};
// The priced lines of the packets APackets names (a list or a select of packet numbers).
QList<TPacketPart> PartsOf(TDbSession& ASession, const QString& APackets, const TDbParams& AParams);
// The lines of the product's packets of those kinds valid on the day.
QList<TPacketPart> ProductPacketParts(TDbSession& ASession, int AProduct, TDateTime ADay, const QList<TPacketType>& AKinds);
// The product's own ware (Ware.ProductNumber), else the room ware among the wares linked to
// it (ProductWareXtab), else the first of those; raises when it has none.
int ProductWare(TDbSession& ASession, int AProduct);

}   // namespace ProcedureSupport
