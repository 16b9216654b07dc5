#pragma once
// The kinds and groupings of the management-information (MIS) table: which turnover a row
// is (its ValueType column, which the stored procedures take and return as the ordinal), how
// the product-turnover select groups its rows, and the dimensions and measures of the MIS
// analysis select (a measure names the view columns it reads and keeps a row by).
#include "Platform/rtl/Set.h"

#include <QList>
#include <QString>

enum class TMISValueType { mvtNotDefined, mvtRooms, mvtHalls, mvtDaymeetings, mvtRestaurant, mvtOther };
using TMISValueTypes = Set<TMISValueType>;

enum class TMISProdTurnoverSort {
    mptsPensionType,
    mptsProductType,
    mptsSubProduct,
    mptsPOS,
    mptsSegment,
    mptsGuestType,
    mptsPurposeCode,
    mptsReservationType,
    mptsRoomType
};

// A dimension of the MIS analysis: segment, point of sale, room type (rows of value type 1),
// hall type (value type 2; both read RoomTypeNumber) or reservation status.
enum class TSelectValueType { svtNone, svtSegments, svtPointOfSales, svtRooms, svtHalls, svtStatus };

// The measure of the MIS analysis.
enum class TTurnType {
    tttOccReservations,
    tttOccRooms,
    tttOccPersons,
    tttMisPeriode,
    tttWithoutPackage,
    tttPackage,
    tttManagementBudget,
    tttAvgPcsMisPeriode,
    tttAvgPcsWithoutPackage,
    tttAvgPcsPackage,
    tttAvgPcsManagementBudget,
    tttAvgPersMisPeriode,
    tttAvgPersWithoutPackage,
    tttAvgPersPackage,
    tttAvgPersManagementBudget,
    dtMisWarecount,
    tttNone
};

// One view column a measure reads and the name the result gives it (the column's own name
// when it is not renamed).
struct TTurnTypeColumn {
    QString Column;
    QString ResultName;
};

// The MISTableView columns of a measure, in the order the select lists them; a row counts
// for the measure when any of them is not 0.
QList<TTurnTypeColumn> TurnTypeColumns(TTurnType AType);

// "(" and the ordinals of the members in rising order joined by ",", then ")": (2,3) for the
// halls and day meetings; the empty set gives an empty text.
QString MISValueTypeList(TMISValueTypes ATypes);
