#pragma once
// The database's routines over packets and product prices as the embedded engine runs them:
// the days of a product's packet assignments (ProductPricePacketInfo), a packet's hotels
// (PacketHotelNumber, GetPacketNumberHotelsStr) and a packet line's departments
// (GetPacketItemDepartmentStr), the copy of a packet or one of its lines (CopyPacket), the
// copies of a product's day prices from a source month, week or weekday over a period, and
// the removal of old deleted products (DeleteOldProducts).
namespace PacketRoutines {

// Registers the routines; called by ProductRoutines' start-up, before the first connection.
void Register();

}   // namespace PacketRoutines
