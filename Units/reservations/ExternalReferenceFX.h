#pragma once
// The numbers other systems gave reservations, customers and postings (a central
// reservation system's confirmation and leg, a channel's booking and cancellation, partners'
// references), kept as trees in table ExternalReference: an owner's root ("ROOT", no
// parent), below it one node per group, below those one leaf per qualifier holding the
// reference in Value. ReservationExternalRefXtab links a reservation row to its root.
//
// TExternalReferenceFX walks and writes the trees; TReservationExternalRefXtabFX is the
// link; TReservationExternalRefXtabMX reads and writes a reservation row's references by
// qualifier and finds the row of an outside reference. Texts compared with stored values go
// into statements quoted; number lists are read as whole numbers first (EConvertError
// otherwise). Writes run on the caller's state inside its transaction.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/ExternalReferenceTL.h"
#include "Units/tables/BaseExternalReferenceFX.h"
#include "Units/tables/BaseReservationExternalRefXtabFX.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDbState;

// One outside reference: a qualifier and its value.
struct TExternalRefPair {
    QString Qualifier;
    QString Value;
};

class TExternalReferenceFX : public TBaseExternalReferenceFX {
public:
    using TBaseExternalReferenceFX::TBaseExternalReferenceFX;

    // --- selects; the caller opens
    // The roots of the trees holding a node of that value and qualifier.
    void SelectByRef(const QString& ARef, const QString& AQualifier);
    // The nodes of the tree below ARootID, root included, of that qualifier.
    void SelectByRef(int ARootID, const QString& AQualifier);
    // The same with that value too.
    void SelectByRef(int ARootID, const QString& ARef, const QString& AQualifier);
    // As the first form among the roots listed.
    void SelectByref(const QString& ARef, const QString& AQualifier, const QString& ARootIDs);
    // Every node of the subtrees below the nodes; with AExcludeNode without them.
    void SelectAllFromNode(const QList<int>& ARootIDs, bool AExcludeNode);
    // Live reservation rows staying in the period without a confirmation reference, with
    // their alternative number split: CRSConf before its first "/", CRSLeg up to two
    // characters after it (both empty without a "/"). Every hotel for AHotelNumber below 0.
    void SelectForSetCRSConfLeg(int AHotelNumber, TDateTime AFromDate, TDateTime AToDate);

    bool IsNodeEmpty(int AparentID);
    static bool IsParentEmpty(int AParentID);

    // --- look-ups
    // The first node below the root (root included) of the qualifier; -1 when none.
    static int GetID(int ARootID, const QString& AQualifier);
    static int GetGroupID(int ARootID, TExternalRefGroup AGroup);
    static QList<int> GetGroupID(int ARootID, const QList<TExternalRefGroup>& AGroups);
    static QString GetRef(int ARootID, const QString& AQualifier);
    // The roots whose trees hold every pair, as "1,2"; empty when none.
    static QString GetRootIDs(const QList<TExternalRefPair>& APairs);
    static QString GetRootIDs(const QString& AQualifier, const QString& AValue) { return GetRootIDs({{AQualifier, AValue}}); }
    // The one root holding the pair; 0 when none, -1 when several.
    static int GetRootID(const QString& AQualifier, const QString& AValue);
    // The nodes below the root's group nodes, opened; the caller frees it.
    static std::unique_ptr<TExternalReferenceFX> GetTree(int ARootID, const QList<TExternalRefGroup>& ARootGroup, bool AExcludeNode);

    // --- writes on AState
    // A root for AParentID below 0 (its ID); else the qualifier's node below the parent is
    // added (its ID) or given the value (-1).
    static int AddToParent(TDbState* AState, int AParentID, const QString& AQualifier, const QString& AValue);
    // A reference below the group of the root, made with the group when missing; for
    // ARootID -1 a new root too, whose ID is the result (-1 otherwise).
    static int AddToGroup(TDbState* AState, TExternalRefGroup AGroup, int ARootID, const QString& AQualifier, const QString& AValue);
    // Deletes the qualifier's node below the root, with ACleanupTree its emptied ancestors.
    static void Remove(TDbState* AState, int ARootID, const QString& AQualifier, bool ACleanupTree);
    void RemoveNode(int AID);
    // Deletes the node when it has no children, then each ancestor so emptied.
    void RemoveEmptyNodes(int AID);
    static void RemoveEmptyParents(TDbState* AState, int AParentID);
};

class TReservationExternalRefXtabFX : public TBaseReservationExternalRefXtabFX {
public:
    using TBaseReservationExternalRefXtabFX::TBaseReservationExternalRefXtabFX;

    static bool Exists(int AReferenceNumber, int AGuestNumber, int AExternalRef);
    // Inserts the link, created and updated now, or marks an existing one updated.
    static void Add(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AExternalRef);
    static void Remove(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AExternalRef);
    // The row's root; -1 when it has none.
    static int GetExternalRefID(int AReferenceNumber, int AGuestNumber);
    static int GetInternalReferenceNumber(int AExternalRefID);
    static bool GetReferenceAndGuestNumber(int AExternalRefID, int& AReferenceNumber, int& AGuestNumber);
    // Every link to the roots listed, on one shared instance that the caller reads before
    // the next call and never frees.
    static TReservationExternalRefXtabFX* GetReferenceAndGuestNumbers(const QString& AExternalRefIDs);
};

class TReservationExternalRefXtabMX : public TBaseMX {
public:
    using TBaseMX::TBaseMX;

    static bool Exists(int AReferenceNumber, int AGuestNumber, const QString& AQualifier);
    // Adds the reference when the row has none of the qualifier; an existing one stays.
    static void Add(TDbState* AState, int AReferenceNumber, int AGuestNumber, TExternalRefGroup AGroup, const QString& AExternalRef,
                    const QString& AQualifier);
    // Removes the reference; a root left empty goes with the row's link.
    static void Remove(TDbState* AState, int AReferenceNumber, int AGuestNumber, const QString& AQualifier);
    static QString GetExternalRefID(int AReferenceNumber, int AGuestNumber, const QString& AQualifier);
    // The reservation holding the outside reference: 0 when none, -1 when several roots do.
    static int GetInternalReferenceNumber(const QString& AExternalRef, const QString& AQualifier);
    // The one row linked to the roots holding every pair; else 0 and -1.
    static bool GetReferenceAndGuestNumber(const QList<TExternalRefPair>& APairs, int& AReferenceNumber, int& AGuestNumber);
    // "ref/guest" of the one such row, or every row as 'ref/guest' joined by ","; empty
    // when none.
    static QString GetReferenceAndGuestNumbers(const QList<TExternalRefPair>& APairs);
    static std::unique_ptr<TExternalReferenceFX> GetTree(int AReferenceNumber, int AGuestNumber, const QList<TExternalRefGroup>& ARootGroup);
};

namespace ReservationExternalRefXtabFX {

class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};

}   // namespace ReservationExternalRefXtabFX
