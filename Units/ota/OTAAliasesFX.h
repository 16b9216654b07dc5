#pragma once
// TOTAAliasesFX: the data class of table OTAAliases, which maps a channel's own codes (room
// types, rates, countries, payment types and the like) to the hotel's records, per OTA
// requestor and kind, with up to six auxiliary texts; a room-type alias may have child
// aliases that name further room types for the same code in priority order. The class
// functions convert in both directions and read the auxiliary texts (texts compare as the
// database compares them); the named selects prepare the alias set-up's statements.
#include "Units/foundation/OTATL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseOTAAliasesFX.h"

#include <QString>

class TOTAAliasesFX : public TBaseOTAAliasesFX {
public:
    using TBaseOTAAliasesFX::TBaseOTAAliasesFX;

    // --- class functions (each takes the first row the database returns)
    // The hotel's record of the channel's code; with AReference other than -1 only the
    // children of that parent alias count. -1 without a row.
    static int OTAToVelkado(const QString& AAlias, TOTAAliasKind AKind, int ARequestorID, int AReference);
    // The channel's code of the hotel's record; empty without a row.
    static QString VelkadoToOTA(int AID, TOTAAliasKind AKind, int ARequestorID, int AReference);
    // The six auxiliary texts of the record's alias; all empty without a row.
    static void GetAuxes(int AFK_RequestorID, int AFK_LookupID, TOTAAliasKind AKind, QString& AAux1, QString& AAux2,
                         QString& AAux3, QString& AAux4, QString& AAux5, QString& AAux6);
    // As GetAuxes for the alias of that code.
    static void GatAuxesAL(int AFK_RequestorID, int AFK_LookupID, TOTAAliasKind AKind, const QString& AAlias, QString& AAux1,
                           QString& AAux2, QString& AAux3, QString& AAux4, QString& AAux5, QString& AAux6);
    // The reservation status that the channel's name and payment type give; rsNone
    // without a row.
    static TReservationStatus GetAuxesNewStatus(int AFK_RequestorID, TOTAAliasKind AKind, const QString& APaymentType,
                                                const QString& AOTAChannelName);
    // The display text of the hotel's record of the kind; empty for a missing record or a
    // kind without a display text. ARequestorID is not read.
    static QString GetLookup(int ALookupID, TOTAAliasKind AKind, int ARequestorID);
    // The statement text after "SELECT " that GetLookup runs for the kind; empty for a kind
    // without a display text.
    static QString LookupStatement(TOTAAliasKind AKind);

    // --- named selects: they prepare the statement, the caller opens it
    // Every alias of the requestor and kind, top-level and children.
    void SelectAliases(int ARequestorID, TOTAAliasKind AKind);
    // The top-level aliases of the requestor and kind with the columns of their records.
    void SelectAliasesForSetup(int ARequestorID, TOTAAliasKind AKind, bool AIncludeExtendedInfo);
    // Every alias.
    void SelectForNoTypeSetup();
    // The requestor's top-level room-type aliases of the code and their children, each once,
    // by SortOrder.
    void SelectPrioritizedRoomTypes(int ARequestorID, const QString& AAlias);

    // A new row of the client dataset gets the next number of the aliases' series.
    void ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data) override;

private:
    // The first row of the requestor's aliases of the kind with the further conditions set by
    // AFilter, opened; false without one.
    template <typename F>
    bool OpenFirst(int ARequestorID, TOTAAliasKind AKind, F AFilter);
};
