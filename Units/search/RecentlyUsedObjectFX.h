#pragma once
// TRecentlyUsedObjectFX: the data class of table RecentlyUsedObjects, one row per use of an
// object by a user. The search windows list a user's newest uses of their kind of object
// from it (one select per kind, newest first), the program writes a use with Add, and
// CleanUp keeps the table small. Removing duplicates works on the opened list only; rows
// leave the table through CleanUp alone.
#include "Units/foundation/SystemTL.h"
#include "Units/search/SearchTL.h"
#include "Units/tables/BaseRecentlyUsedObjectsFX.h"

#include <QString>

class TDbState;

class TRecentlyUsedObjectFX : public TBaseRecentlyUsedObjectsFX {
public:
    using TBaseRecentlyUsedObjectsFX::TBaseRecentlyUsedObjectsFX;

    // The process-wide data class of Locate, kept on the nexus.
    static const QString LocateName;   // "TRecentlyUsedObjectFX_Locate"
    // What CleanUp keeps: the newest rows of one type of all users together.
    static constexpr int KeepPerTypeAfterTypeCleanUp = 10;
    static constexpr int KeepPerTypeAfterFullCleanUp = 20;
    static constexpr int ObjectStringLength = 102;
    static constexpr int ObjectString2Length = 50;

    // --- the lists of one user, newest first (the row limits are those of the statements)
    void OpenReservations(int AUserIdNumber);
    // ASearchType ctAll... every kind is passed as 9; deleted customers are listed unless
    // excluded.
    void OpenCustomers(int AUserIdNumber, bool AIncludeDeletedCustomers, int ASearchType);
    void OpenPackets(int AUserIdNumber);
    void OpenProducts(int AUserIdNumber);
    void OpenAllotments(int AUserIdNumber);
    void OpenYieldFilters(int AUserIdNumber);
    // Every staff entry of the user; staff no longer in Personel only with aIncludeDeleted.
    void OpenStaff(int aUserIdNumber, bool aIncludeDeleted);
    void OpenBetweenTypes(TRecentlyUsedObjectTypes StartType, TRecentlyUsedObjectTypes EndType, int UserIdNumber);

    // --- named selects with parameters (built at once, opened by the caller)
    // The newest row per ObjectString among the user's last 100 rows of a type (parameters
    // ObjectTypeNumber and UserIdNumber).
    void SelectInvoice();
    // The uses of one object (parameters ObjectNumber, ObjectNumber2, ObjectTypeNumber and
    // DateTimeStamp; an empty second number or time does not narrow).
    void SelectObject();
    // The folio recovery list of a user (parameter UserIdNumber), with each folio's balance.
    void SelectRecovery();

    // Removes, from the opened list only, every older entry of an object listed twice: an
    // object is its ObjectNumber, or its ObjectString when the number is below 1.
    void DeleteDublicateObjects();
    // From the current row on, removes (in the list only) the rows of that type and text.
    void DeleteDublicateObjects(TRecentlyUsedObjectTypes AObjectType, const QString& AObjectString);

    // The user's one row of type RecentHotels: written when the hotel differs.
    void WriteRecentlyUsedHotel(int AHotelNumber, int AUserIdNumber);
    // -1 when the user has none.
    int GetRecentlyUsedHotel(int AUserIdNumber);

    // --- class operations on the caller's state
    // Raises for an AObjectNumber of 0, writing nothing.
    static void Add(TDbState* AState, TRecentlyUsedObjectTypes AType, int AUserNumber, TDateTime ATimeStamp,
                    const QString& AObjectString, int AObjectNumber, const QString& AObjectString2,
                    int AObjectNumber2);
    static void Add(TDbState* AState, TRecentlyUsedObjectTypes AType, int AUserNumber, int AObjectNumber,
                    int AObjectNumber2, const QString& AObjectString, const QString& AObjectString2,
                    TDateTime ATimeStamp);
    // Every row of the type with that object number gets the user, the status and (when
    // not empty) the text.
    static void Update(TDbState* AState, TRecentlyUsedObjectTypes AType, int AUserNumber, int Status,
                       int AObjectNumber, const QString& AObjectString);
    // One type: the rows of that text, or all but the newest ten rows; errors ignored, true.
    // recentAll: rows of users and staff that are gone, then all but the newest 20 rows of
    // each type; false when any step fails.
    static bool CleanUp(TDbState* AState, const QString& ObjectString, TRecentlyUsedObjectTypes ObjectType);

private:
    // The custom list select: the format's three %s are the class name, the table and the
    // table hint; the where lines follow the data class's own.
    void OpenList(const QString& AFormat, const QString& AJoin, const QStringList& AWhere);
    QString TypeAndUser(TRecentlyUsedObjectTypes AType, int AUserIdNumber) const;
    static TRecentlyUsedObjectFX& Locate(TRecentlyUsedObjectTypes AType, int AObjectNumber);
};
