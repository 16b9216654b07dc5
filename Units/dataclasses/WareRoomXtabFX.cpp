#include "Units/dataclasses/WareRoomXtabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

namespace {

const QString CheckedColumn = QStringLiteral("Checked");
// A hotel's own customer row is of the sales-channel kind.
constexpr int HotelCustomerType = static_cast<int>(TChosenType::ctSalesChannel);

}   // namespace

bool TWareRoomXtabFX::Exists(int ARoomNumber, int AWareNumber)
{
    TWareRoomXtabFX link(nullptr, TXState::GetDefaultState());
    link.Properties->SetFK_WareNumber(AWareNumber);
    link.Properties->SetFK_RoomNumber(ARoomNumber);
    link.Open();
    return !link.IsEmpty();
}

void TWareRoomXtabFX::SelectWithCSV(const QString& ACSV, int AWareNumber)
{
    const TIntegerList rooms = TIntegerList::Parse(ACSV);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    if (rooms.IsEmpty())
        SelectSQL().Add(QStringLiteral("SELECT CONVERT(BIT, 0) AS Checked"));
    else
        SelectSQL().Add(QStringLiteral("SELECT CONVERT(BIT, CASE WHEN WareRoomXTab.FK_RoomNumber IN (%1) THEN 1 ELSE 0 END) AS Checked")
                            .arg(rooms.CSV()));
    SelectSQL().Add(QStringLiteral(", Rooms.Number, WareRoomXTab.FK_RoomNumber, Rooms.Name, Customer.LastName, Rooms.RoomNumber"));
    SelectSQL().Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("FULL JOIN WareRoomXTab WITH (NOLOCK) ON Rooms.RoomNumber = WareRoomXTab.FK_RoomNumber"));
    SelectSQL().Add(QStringLiteral("  AND WareRoomXTab.FK_WareNumber = %1").arg(AWareNumber));
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.HotelNumber = Rooms.HotelNumber"));
    SelectSQL().Add(QStringLiteral("  AND Customer.CustomerTypeNumber = %1").arg(HotelCustomerType));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(Customer.HotelNumber, 0) >= 0"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

QString TWareRoomXtabFX::Checked(const QString& AFieldName)
{
    QStringList items;
    TDataSet* rows = ActiveDataset();
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(CheckedColumn)->AsBoolean())
            items << rows->FieldByName(AFieldName)->AsString();
    return items.join(QLatin1Char(','));
}

QString TWareRoomXtabFX::GetCheckedItemKeys()
{
    return Checked(QStringLiteral("RoomNumber"));
}

QString TWareRoomXtabFX::GetCheckedItems()
{
    return Checked(QStringLiteral("Number"));
}
