#include "Units/customers/LocationFX.h"

#include "Units/data/SharedFX.h"

#include <QStringList>

const QString TLocationFX::SharedName = QStringLiteral("TLocationFX_Shared");
const QString TLocationFX::ChosenColumn = QStringLiteral("CHOSEN");

TLocationFX* TLocationFX::Shared()
{
    return SharedFX<TLocationFX>(SharedName, [](TLocationFX& fx) {
        // The generated select orders by the items that carry a sort number.
        fx.TableDef()->GetItem(VelkadoDef->Location()->SortNumber())->SortNumber = 1;
        fx.MarkSQLChanged();
    });
}

void TLocationFX::SelectAllomentLocations()
{
    const auto& t = AllotmentLocationTypes;
    WhereSQL().Add(QStringLiteral("AND LocationType In (%1, %2, %3, %4)").arg(t[0]).arg(t[1]).arg(t[2]).arg(t[3]));
    SetOrderBySQL(QStringLiteral("ORDER BY SortNumber"));
}

void TLocationFX::SelectCustomerLocations(int ACustomerNumber)
{
    SetSelectMode({TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TLocationFX.SelectCustomerLocations*/ "));
    SelectSQL().Add(QStringLiteral("SELECT L.ID, L.LOCATIONNAME, L.LOCATIONDESCRIPTION, L.EXTERNALID, "));
    SelectSQL().Add(QStringLiteral(" (SELECT CAST (COUNT(*) AS BIT) FROM LOCATIONCUSTOMERXTAB LCX WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("  WHERE LCX.FKLocationID = L.ID AND LCX.FKCUSTOMERNUMBER = ") + QString::number(ACustomerNumber) +
                    QStringLiteral(") AS ") + ChosenColumn + QLatin1Char(' '));
    SelectSQL().Add(QStringLiteral("FROM LOCATION L (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("ORDER BY L.SORTNUMBER "));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}
