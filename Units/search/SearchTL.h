#pragma once
// The types the search windows share (the column definitions and field groups are the
// foundation's): the kinds of recently used objects (stored by ordinal in
// RecentlyUsedObjects.ObjectTypeNumber), what a search action asked for, the kinds of MDI
// data windows and the events through which a search hands its chosen objects to its caller.
#include "Platform/rtl/Set.h"
#include "Units/foundation/TranslationTL.h"

#include <QString>
#include <functional>

class TBaseCriteria;

enum class TRecentlyUsedObjectTypes {
    recentAll,
    recentReservations,
    recentProducts,
    recentCustomers,
    RecentPackets,
    RecentAllotments,
    RecentSegments,
    RecentPointOfSales,
    RecentGuestTypes,
    RecentPurposeCodes,
    RecentHotels,
    RecentPaymentTypes,
    RecentYieldFilters,
    RecentPersonel,
    RecentInvoice,
    RecentReservationFind,
    RecentReservationCancel,
    RecentReservationCopy,
    RecentReservationNamelist,
    RecentReservationCheckin,
    recentFolio
};
inline constexpr int RecentlyUsedObjectTypeCount = 21;

// The caption of a kind of object (the translated texts of the foundation).
QString RecentObjectCaption(TRecentlyUsedObjectTypes AType);

enum class TSearchMode { smSearch, smCopy, smNew, smDelete };

inline constexpr int SlideGroupCount = 5;

// The kind of an MDI data window.
enum class TChildType { ctSaveClose, ctEditSelection, ctSearchResult };

using TOpenObjectEvent = std::function<void(int AObjectNumber, int AObjectNumber2)>;
using TOpenObjectExtEvent = std::function<void(int AObjectNumber, int AObjectNumber2, TBaseCriteria* SearchCriteria)>;
using TNewObjectEvent = std::function<void(TBaseCriteria* SearchCriteria)>;
using TOpenObjectMultiSelEvent = std::function<void(const QString& ANameCSV, const QString& AKeyCSV)>;
