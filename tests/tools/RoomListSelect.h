#pragma once
// The select of the room list for the arrivals-by-room report, written out with the
// criteria that report gives the list by default (every reservation type, the booking
// statuses of a period that starts on the system date, the arrival-name header, day
// reservations included, no notes, no deposit), for one hotel and period. The list engine
// that builds this text is a later piece of work; the demo database must already answer it.
#include <QDate>
#include <QString>
#include <QStringList>

inline QString ArrivalsByRoomSelect(int hotelNumber, const QDate& from, const QDate& to)
{
    const QString F = QLatin1Char('\'') + from.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    const QString T = QLatin1Char('\'') + to.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    // A value of the row's (or with guest number 0, the booking's) address of a type.
    const auto address = [](const QString& column, const QString& guest, int type, const QString& alias) {
        return QStringLiteral("(SELECT TOP 1 %1 FROM ReservationAddress WITH (NOLOCK) WHERE AddressNumber IN "
                              "(SELECT AddressNumber FROM ReservationAddressXTab WITH (NOLOCK) WHERE ReferenceNumber = "
                              "Reservations.ReferenceNumber AND GuestNumber = %2) AND AddressType = %3) AS %4,")
            .arg(column, guest)
            .arg(type)
            .arg(alias);
    };
    const QString row = QStringLiteral("Reservations.GuestNumber");
    const QString head = QStringLiteral("0");
    const auto countryGroup = [](const QString& column, const QString& alias) {
        return QStringLiteral("CASE WHEN ISNULL((SELECT TOP 1 %1 FROM Countries WITH (NOLOCK) WHERE CountryCode = "
                              "raGuest.CountryCode), 0) = 0 THEN (SELECT TOP 1 %1 FROM Countries WITH (NOLOCK) WHERE "
                              "CountryNumber = raGuest.CountryNumber) ELSE (SELECT TOP 1 %1 FROM Countries WITH (NOLOCK) "
                              "WHERE CountryCode = raGuest.CountryCode) END AS %2,")
            .arg(column, alias);
    };
    QStringList sql;
    sql << QStringLiteral("/*TMemQueryTable.InitializeQueryRooms*/SELECT  RESERVATIONS.GuestNumber, RESERVATIONMAIN.HotelNumber, RESERVATIONROOMLINE.Day2 AS SpecDay2, ")
        << QStringLiteral("Reservations.Status,")
        << QStringLiteral("Reservations.ReferenceNumber,")
        << address(QStringLiteral("LastName"), head, 1, QStringLiteral("ArrName"))
        << QStringLiteral("(SELECT MAX(GuestNumber) FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = Reservations.ReferenceNumber) AS MaxGuestNumber,")
        << countryGroup(QStringLiteral("CountryGroupNumber"), QStringLiteral("GroupNumber"))
        << countryGroup(QStringLiteral("CountryGroupNumber2"), QStringLiteral("GroupNumber2"))
        << QStringLiteral("(SELECT TOP 1 CountryCode FROM Countries WITH (NOLOCK) WHERE CountryCode = raGuest.CountryCode) AS CountryCode1,")
        << QStringLiteral("(SELECT cs.CurrencyCode FROM Countries cs WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN Country c WITH (NOLOCK) ON c.FK_OldCountry = cs.CountryNumber")
        << QStringLiteral("INNER JOIN Reservations r WITH (NOLOCK) ON r.Currency = c.PK_Country")
        << QStringLiteral("  AND r.ReferenceNumber = Reservations.ReferenceNumber")
        << QStringLiteral("  AND r.GuestNumber = Reservations.GuestNumber) AS CurrencyCode,")
        << QStringLiteral("Reservations.PriceOverwritten, Reservations.PriceOverwritten2, Reservations.PriceOverwritten3, Reservations.PriceOverwritten4,")
        << QStringLiteral("Reservations.FirstPrice1 AS price1, Reservations.FirstPrice2 AS price2, Reservations.FirstPrice3 AS price3, Reservations.FirstPrice4 AS price4,")
        << QStringLiteral("Reservations.PaysAdults, Reservations.PaysChildren1, Reservations.PaysChildren2,")
        << QStringLiteral("ReservationRoomLine.PriceOverwritten AS SpecPriceOverWritten, ReservationRoomLine.PriceOverwritten2 AS SpecPriceOverwritten2, "
                          "ReservationRoomLine.PriceOverwritten3 AS SpecPriceOverwritten3, ReservationRoomLine.PriceOverwritten4 AS SpecPriceOverwritten4,")
        << QStringLiteral("ReservationRoomLine.FirstPrice1 AS SpacPrice, ReservationRoomLine.FirstPrice2 AS SpecPrice2, "
                          "ReservationRoomLine.FirstPrice3 AS SpecPrice3, ReservationRoomLine.FirstPrice4 AS SpecPrice4,")
        << QStringLiteral("(SELECT TOP 1 CountryName FROM Countries WITH (NOLOCK) WHERE CountryNumber = raGuest.CountryNumber) AS CountryName,")
        << QStringLiteral("(SELECT TOP 1 ISO_3166_A2 FROM Countries WITH (NOLOCK) WHERE CountryNumber = raGuest.CountryNumber) AS ISO2,")
        << QStringLiteral("raGuest.Link AS GuestCustomerNumber, raGuest.Title AS GuestTitle,")
        << QStringLiteral("raGuest.LastName, raGuest.FirstName,")
        << address(QStringLiteral("LastName"), row, 2, QStringLiteral("CompanyName"))
        << address(QStringLiteral("LastName"), row, 3, QStringLiteral("AgencyName"))
        << QStringLiteral("raGuest.CountryCode AS GuestCountry,")
        << address(QStringLiteral("COUNTRYCODE"), row, 2, QStringLiteral("CompanyCountry"))
        << address(QStringLiteral("COUNTRYCODE"), row, 3, QStringLiteral("AgencyCountry"))
        << QStringLiteral("raGuest.CountryCode AS CountryCode, raGuest.CountryNumber AS CountryNumber,")
        << QStringLiteral("ISNULL(PurposeCodes.ParentPurposeCodeNumber, PurposeCodes.PurposeCodeNumber) AS PurposeCodeNumber,")
        << QStringLiteral("PurposeCodes.Text AS PurposeText,")
        << QStringLiteral("Segments.Number AS SegmentsNumber, Segments.Text AS MarketSegment, Segments.ExternalAccommodationType,")
        << QStringLiteral("PointOfSales.Number AS PointOfSaleNumber, PointOfSales.Text AS PointOfSale,")
        << QStringLiteral("GuestTypes.TypeNumber AS GuestTypeNumber, GuestTypes.Text AS GuestType,")
        << QStringLiteral("RoomTypesBooked.Type AS BookedType, RoomTypesBooked.Text AS BookedTypeText, RoomTypesBooked.MaxPax AS BookedMaxPax, "
                          "RoomTypesBooked.DefaultPax AS BookedDefaultPax, RoomTypesBooked.RoomTypeNumber AS BookedRoomTypeNumber,")
        << QStringLiteral("(SELECT MAX(GuestNumber) FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = Reservations.ReferenceNumber) AS GuestNumberMax,")
        << QStringLiteral("RoomTypesBooked.Type AS SpecBookedType, RoomTypesBooked.Text AS SpecBookedTypeText, RoomTypesBooked.MaxPax AS SpecBookedMaxPax,")
        << QStringLiteral("RoomTypesBooked.DefaultPax AS SpecBookedDefaultPax, RoomTypesBooked.RoomTypeNumber AS SpecBookedRoomTypeNumber,")
        << QStringLiteral("Rooms1.Number AS SpecRoomNumber, Rooms1.RoomNumber AS SpecRoomNumberId, Rooms1.Name AS SpecRoomName,")
        << QStringLiteral("RoomTypes1.Type AS AllocatedType, RoomTypes1.Text AS AllocatedTypeText, RoomTypes1.MaxPax AS AllocatedMaxPax, "
                          "RoomTypes1.DefaultPax AS AllocatedDefaultPax, RoomTypes1.RoomTypeNumber AS AllocatedRoomTypeNumber,")
        << QStringLiteral("(SELECT MAX(GuestNumber) FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = Reservations.ReferenceNumber) AS MaxGuestNumber,")
        << QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.LineNumber = ReservationRoomLine.LineNumber) AS LinkedRes,")
        << QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.ReferenceNumber = Reservations.ReferenceNumber) AS NumberOfRoomlines,")
        << QStringLiteral("ALLOTMENTS.Name AS AllotmentName, RESERVATIONRoomline.BookedTypeNumber, RESERVATIONS.AltResNo,")
        << QStringLiteral("CASE WHEN dbo.IsReallyNumeric(SUBSTRING(AltResNo,5,2)) = 1 THEN")
        << QStringLiteral("  CASE WHEN CAST(SUBSTRING(AltResNo,5,2) AS INT) <= YEAR(GETDATE())%100 THEN 999 ELSE 888 END")
        << QStringLiteral("ELSE -1 END AS Sort,")
        << QStringLiteral("RESERVATIONS.ArrivalDate, ")
        << QStringLiteral("RESERVATIONS.ArrivalTime, RESERVATIONS.CREDITMAX, RESERVATIONS.DepartureDate, RESERVATIONS.DepartureTime, Reservations.SplitBill, ")
        << QStringLiteral("CASE Reservations.GuestNumber WHEN 0 THEN ReservationRoomLine.Adults ELSE Reservations.Adults END AS Adults, ")
        << QStringLiteral("CASE Reservations.GuestNumber WHEN 0 THEN ReservationRoomLine.Children1 ELSE Reservations.Children1 END AS Children1, ")
        << QStringLiteral("CASE Reservations.GuestNumber WHEN 0 THEN ReservationRoomLine.Children2 ELSE Reservations.Children2 END AS Children2, ")
        << QStringLiteral("(SELECT TOP 1 WareName FROM Ware WITH (NOLOCK) WHERE WareNumber = Reservations.MethodOfPayment) AS MethodOfPaymentText,")
        << QStringLiteral("(SELECT TOP 1 Payment FROM Ware WITH (NOLOCK) WHERE WareNumber = Reservations.MethodOfPayment) AS MethodOfPaymentTypeNumber,")
        << QStringLiteral("RESERVATIONROOMLINE.NumberOfRooms AS SpecNumberOfRooms, ")
        << QStringLiteral("RESERVATIONS.Day2, RESERVATIONS.ProductNumber, RESERVATIONS.Price, RESERVATIONS.TotalPrice, ")
        << QStringLiteral("RESERVATIONROOMLINE.ArrivalDate AS SpecArrivalDate, RESERVATIONROOMLINE.ArrivalTime AS SpecArrivalTime, "
                          "RESERVATIONROOMLINE.DepartureDate AS SpecDepartureDate, RESERVATIONROOMLINE.DepartureTime AS SpecDepartureTime, "
                          "RESERVATIONROOMLINE.Adults AS SpecAdults, RESERVATIONROOMLINE.Children1 AS SpecChildren1, "
                          "RESERVATIONROOMLINE.Children2 AS SpecChildren2, ")
        << QStringLiteral("RESERVATIONROOMLINE.LINENUMBER, RESERVATIONMAIN.ReservationType, ")
        << QStringLiteral("RESERVATIONROOMLINE.ProductNumber AS SpecProductNumber, RESERVATIONROOMLINE.Price AS SpecPrice, "
                          "RESERVATIONROOMLINE.TotalPrice AS SpecTotalPrice, RESERVATIONROOMLINE.BookedTypeNumber AS SpecBookedTypeNumber, "
                          "RESERVATIONROOMLINE.RoomNumber AS SpecRoomNumberID, ")
        << QStringLiteral("RESERVATIONS.POINTOFSALE, RESERVATIONS.MARKETSEGMENT, RESERVATIONS.METHODOFPAYMENT,")
        << QStringLiteral("p1.ProductName AS SpecProduct, p2.ProductName AS SpecProduct2, p3.ProductName AS SpecProduct3, p4.ProductName AS SpecProduct4,")
        << QStringLiteral("RESERVATIONROOMLINE.day2 as SpecDay2, RESERVATIONROOMLINE.day3 as SpecDay3, RESERVATIONROOMLINE.day4 as SpecDay4, ")
        << QStringLiteral("Reservations.Day2, Reservations.Day3, Reservations.Day4 ")
        << QStringLiteral(", P.UserIdCode AS SalesPersonUserIdCode")
        << QStringLiteral(", OnlinePayment.OnlinePaymentId, OnlinePayment.OnlineTransactionId, p1.ChangeOfBedSheets, ")
        << QStringLiteral("Reservations.FK_CampaignCode,")
        << QStringLiteral("CASE WHEN Reservations.DiscountCustomerType = 1 THEN raGuest.RoomDiscountRate ELSE 0 END AS GuestRoomDiscountValue")
        << QStringLiteral(", -1 AS SubRoomNumber, 0 AS MasterRoomNumber")
        << QStringLiteral(", RoomTypesBooked.ParentRoomTypeNumber")
        << QStringLiteral("FROM ReservationRoomLine WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber")
        << QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber")
        << QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber = RESERVATIONS.GuestNumber")
        << QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber")
        << QStringLiteral("INNER JOIN ReservationAddressXTab WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationAddressXTab.ReferenceNumber")
        << QStringLiteral("  AND Reservations.GuestNumber = ReservationAddressXTab.GuestNumber")
        << QStringLiteral("INNER JOIN ReservationAddress raGuest WITH (NOLOCK) ON raGuest.AddressNumber = ReservationAddressXTab.AddressNumber AND AddressType = 1")
        << QStringLiteral("LEFT OUTER JOIN Allotments WITH (NOLOCK) ON ReservationMain.AllotmentNumber = Allotments.AllotmentNumber ")
        << QStringLiteral("LEFT OUTER JOIN Rooms Rooms1 WITH (NOLOCK) ON Rooms1.RoomNumber = ReservationRoomLine.RoomNumber")
        << QStringLiteral("LEFT OUTER JOIN RoomTypes RoomTypes1 WITH (NOLOCK) ON RoomTypes1.RoomTypeNumber = Rooms1.RoomTypeNumber")
        << QStringLiteral("LEFT OUTER JOIN RoomTypes RoomTypesBooked WITH (NOLOCK) ON RoomTypesBooked.RoomTypeNumber = ReservationRoomLine.BookedTypeNumber")
        << QStringLiteral("LEFT OUTER JOIN ReservationReservationXtab resresx WITH (NOLOCK) ON resresx.FK_ReferenceNumberSub = ReservationMain.ReferenceNumber")
        << QStringLiteral("LEFT OUTER JOIN Personel P WITH (NOLOCK) ON p.UserIdNumber = ReservationMain.StaffID")
        << QStringLiteral("LEFT OUTER JOIN PurposeCodes WITH (NOLOCK) ON PurposeCodes.PurposeCodeNumber = Reservations.PurposeCode")
        << QStringLiteral("LEFT OUTER JOIN Segments WITH (NOLOCK) ON Segments.Number = Reservations.MarketSegment")
        << QStringLiteral("LEFT OUTER JOIN PointOfSales WITH (NOLOCK) ON PointOfSales.Number = Reservations.PointOfSale")
        << QStringLiteral("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = Reservations.GuestType");
    for (const char* n : {"", "2", "3", "4"})
        sql << QStringLiteral("LEFT OUTER JOIN Products p%1 WITH (NOLOCK) ON p%1.ProductNumber = CASE WHEN Reservations.GuestNumber = 0 "
                              "THEN ReservationRoomLine.ProductNumber%2 ELSE Reservations.ProductNumber%2 END")
                   .arg(*n ? QString::fromLatin1(n) : QStringLiteral("1"), QString::fromLatin1(n));
    sql << QStringLiteral("LEFT OUTER JOIN ReservationOnlinePaymentXtab WITH (NOLOCK) ON ReservationOnlinePaymentXtab.FK_ReferenceNumber = Reservations.ReferenceNumber")
        << QStringLiteral("  AND ReservationOnlinePaymentXtab.FK_GuestNumber = Reservations.GuestNumber")
        << QStringLiteral("LEFT OUTER JOIN OnlinePayment WITH (NOLOCK) ON OnlinePayment.Id = ReservationOnlinePaymentXtab.FK_OnlinePaymentId")
        << QStringLiteral("WHERE (1=1) ")
        << QStringLiteral("AND (((RESERVATIONROOMLINE.ArrivalDate >= %1) AND (RESERVATIONROOMLINE.ArrivalDate <= %2) AND (RESERVATIONS.GuestNumber = 0))").arg(F, T)
        << QStringLiteral("OR    (((RESERVATIONS.ArrivalDate >= %1) AND (RESERVATIONS.ArrivalDate <= %2)) AND (RESERVATIONS.GuestNumber > 0))").arg(F, T)
        << QStringLiteral("OR") << QStringLiteral("(") << QStringLiteral("  (") << QStringLiteral("    (")
        << QStringLiteral("      (RESERVATIONS.DepartureDate = RESERVATIONS.ArrivalDate)")
        << QStringLiteral("      AND (RESERVATIONS.DepartureDate>=%1)").arg(F)
        << QStringLiteral("      AND (RESERVATIONS.ArrivalDate <= %1)").arg(T)
        << QStringLiteral("      AND (Reservations.GuestNumber > 0)")
        << QStringLiteral("    )") << QStringLiteral("    OR") << QStringLiteral("    (")
        << QStringLiteral("      (RESERVATIONROOMLINE.DepartureDate = RESERVATIONROOMLINE.ArrivalDate)")
        << QStringLiteral("      AND (RESERVATIONROOMLINE.DepartureDate>=%1)").arg(F)
        << QStringLiteral("      AND (RESERVATIONROOMLINE.ArrivalDate <= %1)").arg(T)
        << QStringLiteral("      AND (Reservations.GuestNumber = 0)")
        << QStringLiteral("    )") << QStringLiteral("  )") << QStringLiteral(")") << QStringLiteral(")")
        << QStringLiteral("AND ReservationType IN (-1, 0, 1, 2, 3, 4, 5, 6, 7)")
        << QStringLiteral("AND Reservations.Status IN (-1, 0, 1, 2, 3, 4)")
        << QStringLiteral("AND ReservationMain.HotelNumber in (%1)").arg(hotelNumber)
        << QStringLiteral("AND Reservations.Referencenumber > 0")
        << QStringLiteral("ORDER BY Reservations.ReferenceNumber, Reservations.GUESTNUMBER, Reservations.ArrivalDate");
    return sql.join(QLatin1Char('\n'));
}
