#include "Units/economy/ProcedureSupport.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/WareGroupTL.h"

#include <QDate>
#include <QStringList>

namespace ProcedureSupport {

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

bool BooleanOf(const TDbValue& AValue)
{
    return !AValue.IsNull() && AValue.AsBoolean();
}

Currency MoneyOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? Currency() : AValue.AsCurrency();
}

QString TextOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString();
}

int FirstInteger(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams)
{
    const TDbResultSet rows = ASession.Query(ASQL, AParams);
    return rows.RowCount() == 0 ? 0 : IntegerOf(rows.Value(0, 0));
}

Currency FirstMoney(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams)
{
    const TDbResultSet rows = ASession.Query(ASQL, AParams);
    return rows.RowCount() == 0 || rows.Value(0, 0).IsNull() ? Currency() : Currency(rows.Value(0, 0).AsFloat());
}

TDateTime DateOfText(const TDbValue& AValue)
{
    const QDate date = QDate::fromString(TextOf(AValue).trimmed(), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        throw Exception(QStringLiteral("'%1' is no date (yyyymmdd)").arg(TextOf(AValue)));
    return DateTimeFromQDate(date);
}

TDateTime DateOfValue(const TDbValue& AValue)
{
    if (AValue.IsNull())
        return TDateTime();
    if (AValue.DataType() == TDbDataType::dtString)
        return DateOfText(AValue);
    return DateOf(AValue.AsDateTime());
}

TGuestRow GuestRow(TDbSession& ASession, int AReference, int AGuest)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT TOP 1 r.ProductNumber, r.Status, r.Adults, r.Children1, r.Children2, r.ArrivalDate, r.DepartureDate, "
                       "rl.BookedTypeNumber, rl.DepartureDate, m.FkCustomerHotel FROM Reservations r "
                       "LEFT JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                       "LEFT JOIN ReservationRoomline rl ON rl.LINENUMBER = x.LINENUMBER "
                       "LEFT JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                       "WHERE r.ReferenceNumber = :Ref AND r.GuestNumber = :Guest"),
        {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Guest"), AGuest}});
    TGuestRow row;
    if (rows.RowCount() == 0)
        return row;
    row.Found = true;
    row.Product = IntegerOf(rows.Value(0, 0));
    row.Status = IntegerOf(rows.Value(0, 1));
    row.Adults = IntegerOf(rows.Value(0, 2));
    row.Children1 = IntegerOf(rows.Value(0, 3));
    row.Children2 = IntegerOf(rows.Value(0, 4));
    row.Arrival = DateOfValue(rows.Value(0, 5));
    row.Departure = DateOfValue(rows.Value(0, 6));
    row.RoomType = IntegerOf(rows.Value(0, 7));
    row.BookedDeparture = rows.Value(0, 8).IsNull() ? row.Departure : DateOfValue(rows.Value(0, 8));
    row.Hotel = IntegerOf(rows.Value(0, 9));
    return row;
}

// The day price of the product for the row on that day, as the database prices a stay.
Currency DayPrice(TDbSession& ASession, int AProduct, const TGuestRow& ARow, TDateTime ADay)
{
    TDbStoredProc price(ASession, QStringLiteral("ProductPricesDay"));
    price.SetParam(QStringLiteral("OldProductNumber"), TDbValue(AProduct))
        .SetParam(QStringLiteral("ArrivalDate"), TDbValue(ARow.Arrival))
        .SetParam(QStringLiteral("DepartureDate"), TDbValue(ARow.Departure))
        .SetParam(QStringLiteral("PriceDate"), TDbValue(ADay))
        .SetParam(QStringLiteral("OldRoomTypeNumber"), TDbValue(ARow.RoomType))
        .SetParam(QStringLiteral("NumberOfRooms"), TDbValue(1))
        .SetParam(QStringLiteral("AdultPax"), TDbValue(ARow.Adults))
        .SetParam(QStringLiteral("Child1Pax"), TDbValue(ARow.Children1))
        .SetParam(QStringLiteral("Child2Pax"), TDbValue(ARow.Children2))
        .SetParam(QStringLiteral("AGetPackage"), TDbValue(0));
    price.Execute();
    return MoneyOf(price.Output(QStringLiteral("CalcPriceDay"))) + MoneyOf(price.Output(QStringLiteral("Addon")));
}

QList<TPacketPart> PartsOf(TDbSession& ASession, const QString& APackets, const TDbParams& AParams)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT pi.WareNumber, pi.PriceOverwrite, pi.PacketNumber FROM PacketItem_New pi WHERE pi.PacketNumber IN (%1) "
                       "AND ISNULL(pi.PriceOverwrite, 0) <> 0 ORDER BY pi.PacketNumber, pi.SortNumber, pi.PacketItemNumber")
            .arg(APackets),
        AParams);
    QList<TPacketPart> parts;
    for (const QList<TDbValue>& r : rows.Rows)
        parts << TPacketPart{IntegerOf(r.at(0)), Currency(r.at(1).AsFloat()), IntegerOf(r.at(2))};
    return parts;
}

// The lines of the product's packets of those kinds valid on the day.
QList<TPacketPart> ProductPacketParts(TDbSession& ASession, int AProduct, TDateTime ADay, const QList<TPacketType>& AKinds)
{
    QStringList kinds;
    for (const TPacketType kind : AKinds)
        kinds << QString::number(int(kind));
    return PartsOf(ASession,
                   QStringLiteral("SELECT pp.FK_PacketNumber FROM ProductPricePacket pp WHERE pp.FK_ProductNumber = :Product "
                                  "AND pp.PacketType IN (%1) AND pp.StartDate <= :Day AND pp.EndDate >= :Day")
                       .arg(kinds.join(QLatin1Char(','))),
                   {{QStringLiteral("Product"), AProduct}, {QStringLiteral("Day"), TDbValue(ADay)}});
}

int ProductWare(TDbSession& ASession, int AProduct)
{
    int ware = FirstInteger(ASession, QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE ProductNumber = :Product"),
                            {{QStringLiteral("Product"), AProduct}});
    // A product selling wares that other products sell too: its room ware among the wares
    // linked to it, else the first of them.
    if (ware <= 0)
        ware = FirstInteger(ASession,
                            QStringLiteral("SELECT TOP 1 x.WareNumber FROM ProductWareXtab x INNER JOIN Ware w ON w.WareNumber = x.WareNumber "
                                           "LEFT JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE x.ProductNumber = :Product "
                                           "ORDER BY CASE WHEN g.Payment = %1 THEN 0 ELSE 1 END, x.ProductWareXtabID")
                                .arg(int(TWareGroupType::wgtRooms)),
                            {{QStringLiteral("Product"), AProduct}});
    if (ware <= 0)
        throw Exception(QStringLiteral("product %1 has no ware of its own").arg(AProduct));
    return ware;
}

}   // namespace ProcedureSupport
