#include "Units/statistics/MISReportTL.h"

#include <QStringList>

QList<TTurnTypeColumn> TurnTypeColumns(TTurnType AType)
{
    // The amounts as the analysis names them, and its counts under their own names.
    const TTurnTypeColumn inclPackage{QStringLiteral("ActualPriceInclPackage"), QStringLiteral("ActualPrice")};
    const TTurnTypeColumn exPackage{QStringLiteral("ActualPriceExPackage"), QStringLiteral("ActualPrice")};
    const TTurnTypeColumn onlyPackage{QStringLiteral("ActualOnlyPackage"), QStringLiteral("ActualPackage")};
    const TTurnTypeColumn rooms{QStringLiteral("ActualNumberOfRooms"), QStringLiteral("ActualNumberOfRooms")};
    const QList<TTurnTypeColumn> persons{{QStringLiteral("ActualAdult"), QStringLiteral("ActualAdult")},
                                         {QStringLiteral("ActualChildren1"), QStringLiteral("ActualChildren1")},
                                         {QStringLiteral("ActualChildren2"), QStringLiteral("ActualChildren2")}};
    using enum TTurnType;
    switch (AType) {
    case tttOccRooms: return {rooms};
    case tttMisPeriode: return {inclPackage};
    case tttWithoutPackage: return {exPackage};
    case tttPackage: return {onlyPackage};
    case tttManagementBudget: return {exPackage, onlyPackage};
    case tttAvgPcsMisPeriode: return {inclPackage, rooms};
    case tttAvgPcsWithoutPackage: return {exPackage, rooms};
    case tttAvgPcsPackage: return {onlyPackage, rooms};
    case tttAvgPcsManagementBudget: return {exPackage, onlyPackage, rooms};
    case tttAvgPersMisPeriode: return QList<TTurnTypeColumn>{inclPackage} + persons;
    case tttAvgPersWithoutPackage: return QList<TTurnTypeColumn>{exPackage} + persons;
    case tttAvgPersPackage: return QList<TTurnTypeColumn>{onlyPackage} + persons;
    case tttAvgPersManagementBudget: return QList<TTurnTypeColumn>{exPackage, onlyPackage} + persons;
    case tttOccReservations:
    case tttOccPersons:
    case dtMisWarecount:
    case tttNone: break;
    }
    return persons;
}

QString MISValueTypeList(TMISValueTypes ATypes)
{
    QStringList ordinals;
    for (int i = static_cast<int>(TMISValueType::mvtNotDefined); i <= static_cast<int>(TMISValueType::mvtOther); ++i)
        if (ATypes.Contains(static_cast<TMISValueType>(i)))
            ordinals << QString::number(i);
    return ordinals.isEmpty() ? QString() : QLatin1Char('(') + ordinals.join(QLatin1Char(',')) + QLatin1Char(')');
}
