#pragma once
// TPacketFX: the data class of table Packet, the named bundles of wares that products carry
// for their arrival, stay and departure days: the packet lists with name and hotel filters, a
// packet's hotel check lists, the packet report, copying and re-activation, the look-ups by
// name and number, and the process-wide list the hall-line manager finds packets in.
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BasePacketFX.h"

#include <QString>

class TPacketFX : public TBasePacketFX {
public:
    using TBasePacketFX::TBasePacketFX;

    // --- selects (each prepares the data class; the caller opens)
    // Every packet ordered by name; a search text matches names (with wildcards as the
    // criterion builder reads them, without as a name beginning, "*" dropped).
    void OpenPackets(bool AShowMarkAsDeleted, const QString& ASearchStr, bool AAllowWildcards);
    // As OpenPackets, and the packets whose hotels meet the hotel list (whole numbers, else it
    // raises) under the function; the Hotels column when "Hotels" is one of the ";"-separated
    // visible fields.
    void SelectWithHotels(const QString& AHotelNumberList, bool AShowMarkAsDeleted, TBooleanFunction ABooleanFunction,
                          const QString& ASearchStr, const QString& VisibleFields, bool AAllowWildcards);
    void SelectOnlyActive();
    // One row per packet and hotel of a department linked to its lines; every packet for 0.
    void SelectHotelNumbers(int APacketNumber);
    // The hotel check lists (HotelNumber, Name, Checked): of one packet, of the packets a
    // product carries, every hotel as the database marks it for the packet, and every hotel
    // checked when it is in the list (whole numbers, else it raises).
    void SelectWithHotelsChecked(int APacketNumber);
    void SelectWithHotelsCheckedFromProduct(int AProductNumber);
    void SelectWithHotelsCheckedFromPacket(int APacketNumber);
    void SelectWithHotelsChecked(const QString& AhotelList);
    // The packet report: a row per packet line (ASpecified) or per packet, each with the
    // price Pris of its lines. The hotel list must be whole numbers and the sort order an
    // ORDER BY of the select's columns, else it raises before any text is set.
    void SelectForPackageReport(const QString& AHotelNumberCSV, bool ASpecified, const QString& ASortOrder,
                                bool AIncludeDeleted);

    // --- the open rows
    // By name: without regard to case in the open client rows, else exactly.
    bool Find(const QString& APacketName);
    bool FindNumber(int APacketNumber);
    // The lines of the current packet.
    int GetPacketItemCount();
    // Copies the current packet, or its line APacketItemIdNumber (above 0) alone into
    // ADestPacketNumber, in the database on AXState.
    void CopyPacket(TDbState* AXState, int ADestPacketNumber, int APacketItemIdNumber, const QString& ANewName,
                    const QString& ANewDescription);

    // --- class operations
    static void EnablePacket(TDbState* AState, int APacketNumber);
    // Whether a packet has the name, blanks and control characters around it ignored.
    static bool ExistsPacket(const QString& APacketName);
    // The first packet of exactly that name; 0 without one.
    static int GetPacketNumber(const QString& APacketName);
    static QString GetPacketNameFromPacketNumber(int APacketNumber);
    // Every packet, opened on first use and kept for the run; never read again by itself.
    static TPacketFX* Shared();

private:
    void SelectWithHotelsCheckedBasic(const QString& APacketCondition);
    // The name condition of the lists; the bound prefix is set by BindSearch after the rest.
    void AddSearch(const QString& ASearchStr, bool AAllowWildcards);
    void BindSearch();
    QString FSearchPrefix;
};

namespace PacketFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared list.
    static void Finalization();
};
}   // namespace PacketFX
