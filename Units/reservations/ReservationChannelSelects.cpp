// The selects of TReservationFX that the channel interface reads: the stay, guests, codes
// and prices of a row's room or hall lines for the channel's messages, the channel
// reservations that lack a confirmation of the channel, and those the channel cancelled.
#include "Units/reservations/ReservationFX.h"

#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/reservations/ReservationSQL.h"

#include <cmath>

using namespace ReservationSQL;

namespace {

// The user type of the channel's own user: a row it booked came from the channel.
constexpr int ChannelUserType = 8;
// A date whose whole part is this leaves its end of a period open.
constexpr double OpenDate = -1;

enum class TChannelLines { clRoomOfRow, clRoomOfReservation, clHall };

bool IsOpen(TDateTime ADate)
{
    return std::trunc(double(ADate)) == OpenDate;
}

// "CASE WHEN Reservations.GuestNumber = 0 THEN <line>.<column> ELSE Reservations.<column>
// END": a main row takes the value of its room line, a guest row its own.
QString ByRow(const QString& ALine, const QString& AColumn)
{
    return QStringLiteral("CASE WHEN Reservations.GuestNumber = 0 THEN %1.%2 ELSE Reservations.%2 END").arg(ALine, AColumn);
}

// The channel facts of a row's room lines or hall lines, as one statement without its
// conditions.
QStringList ChannelLines(TChannelLines AKind)
{
    const bool hall = AKind == TChannelLines::clHall;
    const bool perLine = AKind == TChannelLines::clRoomOfRow;
    const auto stay = [&](const QString& AColumn) {
        if (hall)
            return QStringLiteral("ReservationConferenceLine.%1").arg(AColumn);
        return perLine ? ByRow(QStringLiteral("ReservationRoomLine"), AColumn) : QStringLiteral("Reservations.%1").arg(AColumn);
    };
    QStringList lines;
    lines << (hall ? QStringLiteral("SELECT ReservationConferenceLine.NumberOfRooms, ConferenceRoomTypes.ConferenceRoomTypeNumber AS BookedTypeNumber,")
                   : QStringLiteral("SELECT ReservationRoomLine.NumberOfRooms, ReservationRoomLine.BookedTypeNumber,"));
    lines << QStringLiteral("  Countries.CurrencyCode,");
    lines << QStringLiteral("  %1 AS ArrivalDate, %2 AS DepartureDate,").arg(stay(QStringLiteral("ArrivalDate")), stay(QStringLiteral("DepartureDate")));
    if (!hall)
        lines << QStringLiteral("  %1 AS DepartureTime,").arg(stay(QStringLiteral("DepartureTime")));
    lines << QStringLiteral("  %1 AS Adults, %2 AS Children1, %3 AS Children2,")
                 .arg(stay(QStringLiteral("Adults")), stay(QStringLiteral("Children1")), stay(QStringLiteral("Children2")));
    lines << QStringLiteral("  Reservations.GuaranteeType, Reservations.CancelByDate,");
    lines << QStringLiteral("  CAST(CASE WHEN Personel.UserTypeNumber = %1 THEN 1 ELSE 0 END AS BIT) AS CRSSourced,").arg(ChannelUserType);
    // The room line keeps no stamp of its own: every row reports the one of its extension.
    lines << QStringLiteral("  ReservationsExt.LastUpdDateStamp,");
    lines << QStringLiteral("  PointOfSales.Text AS POSName, PointOfSales.Number AS POSId,");
    lines << (hall ? QStringLiteral("  ConferenceRooms.Number AS RoomNumber, ConferenceRooms.Description AS RoomDescription, "
                                    "ConferenceRoomTypes.Type AS RoomTypeName,")
                   : QStringLiteral("  Rooms.Number AS RoomNumber, Rooms.Description AS RoomDescription, RoomTypes.Type AS RoomTypeName,"));
    lines << QStringLiteral("  Segments.Text AS SegmentName, Segments.Number AS SegmentId,");
    lines << (hall ? QStringLiteral("  ReservationConferenceLine.ReservationConfLineNumber AS LineNumber,")
                   : QStringLiteral("  ReservationRoomLineXTab.LineNumber,"));
    lines << QStringLiteral("  CampaignCodes.Text AS CampaignCodesText, Reservations.Status, Folios.FolioNumber,");
    lines << (hall ? QStringLiteral("  ISNULL(ReservationConferenceLine.GuestNo, 0) AS GuestNumber,") : QStringLiteral("  Reservations.GuestNumber,"));
    lines << QStringLiteral("  CASE WHEN DiscountAddress.DiscountRate <> 0 THEN DiscountAddress.DiscountRate ELSE DiscountAddress.RoomDiscountRate END "
                            "AS DiscountRate,");
    lines << QStringLiteral("  ReservationMain.ReservationType,");
    lines << QStringLiteral("  Ware.WareName AS PaymentWareName, Reservations.MethodOfPayment AS PaymentWareNumber,");
    lines << QStringLiteral("  PurposeCodes.Text AS PurposeCodeName,");
    if (hall)
        lines << QStringLiteral("  Reservations.ReservationCreateDate");
    else
        lines << QStringLiteral("  Reservations.ReservationCreateDate,")
              << QStringLiteral("  AllocatedType.RoomTypeNumber AS AllocatedRoomTypeNumber, AllocatedType.Type AS AllocatedRoomTypeName,")
              << QStringLiteral("  ReservationRoomLine.KeyPinCode, Rooms.RoomNumber AS RoomNumberKey,")
              << QStringLiteral("  GuestAddress.LastName, GuestAddress.FirstName");

    lines << QStringLiteral("FROM Reservations");
    lines << QStringLiteral("INNER JOIN ReservationMain ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber");
    if (hall) {
        lines << QStringLiteral("INNER JOIN ReservationConferenceLine ON ReservationConferenceLine.ReferenceNumber = Reservations.ReferenceNumber")
              << QStringLiteral("  AND Reservations.GuestNumber = ISNULL(ReservationConferenceLine.GuestNo, 0)");
    } else {
        lines << QStringLiteral("INNER JOIN ReservationRoomLineXTab ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber")
              << QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber")
              << QStringLiteral("INNER JOIN ReservationRoomLine ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber");
    }
    lines << QStringLiteral("INNER JOIN ReservationsExt ON ReservationsExt.FK_ReferenceNumber = Reservations.ReferenceNumber")
          << QStringLiteral("  AND ReservationsExt.FK_GuestNumber = Reservations.GuestNumber");
    lines << QStringLiteral("LEFT OUTER JOIN Countries ON Countries.CountryNumber = Reservations.Currency");
    lines << QStringLiteral("LEFT OUTER JOIN Personel ON Personel.UserIdCode = Reservations.UserId");
    lines << QStringLiteral("LEFT OUTER JOIN PointOfSales ON PointOfSales.Number = Reservations.PointOfSale");
    if (hall) {
        lines << QStringLiteral("LEFT OUTER JOIN ConferenceRooms ON ConferenceRooms.ConferenceRoomNumber = ReservationConferenceLine.ConferenceRoomNumber")
              << QStringLiteral("LEFT OUTER JOIN ConferenceRoomTypes ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                "ReservationConferenceLine.BookedConferenceRoomTypeNumber");
    } else {
        lines << QStringLiteral("LEFT OUTER JOIN Rooms ON Rooms.RoomNumber = ReservationRoomLine.RoomNumber")
              << QStringLiteral("LEFT OUTER JOIN RoomTypes ON RoomTypes.RoomTypeNumber = ReservationRoomLine.BookedTypeNumber")
              << QStringLiteral("LEFT OUTER JOIN RoomTypes AllocatedType ON AllocatedType.RoomTypeNumber = Rooms.RoomTypeNumber");
    }
    lines << QStringLiteral("LEFT OUTER JOIN Segments ON Segments.Number = Reservations.MarketSegment");
    lines << QStringLiteral("LEFT OUTER JOIN CampaignCodes ON CampaignCodes.PK_CampaignCode = Reservations.FK_CampaignCode");
    lines << QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab GuestLink ON GuestLink.ReferenceNumber = Reservations.ReferenceNumber")
          << QStringLiteral("  AND GuestLink.GuestNumber = Reservations.GuestNumber AND GuestLink.AddressTypeNumber = 1")
          << QStringLiteral("LEFT OUTER JOIN ReservationAddress GuestAddress ON GuestAddress.AddressNumber = GuestLink.AddressNumber")
          << QStringLiteral("LEFT OUTER JOIN Folios ON Folios.ReservationAddressNumber = GuestAddress.AddressNumber");
    lines << QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab DiscountLink ON DiscountLink.ReferenceNumber = Reservations.ReferenceNumber")
          << QStringLiteral("  AND DiscountLink.GuestNumber = Reservations.GuestNumber")
          << QStringLiteral("  AND DiscountLink.AddressTypeNumber = ISNULL(Reservations.DiscountCustomerType, 1)")
          << QStringLiteral("LEFT OUTER JOIN ReservationAddress DiscountAddress ON DiscountAddress.AddressNumber = DiscountLink.AddressNumber");
    lines << QStringLiteral("LEFT OUTER JOIN Ware ON Ware.WareNumber = Reservations.MethodOfPayment");
    lines << QStringLiteral("LEFT OUTER JOIN PurposeCodes ON PurposeCodes.PurposeCodeNumber = Reservations.PurposeCode");
    lines << QStringLiteral("LEFT OUTER JOIN Products ON Products.ProductNumber = %1")
                 .arg(perLine ? ByRow(QStringLiteral("ReservationRoomLine"), QStringLiteral("ProductNumber"))
                              : QStringLiteral("Reservations.ProductNumber"));
    return lines;
}

// The stay of a main row is its room line's (rr), of a guest row its own (r).
QString StayOfRow(const QString& AColumn, const QString& AOperator, const QString& ADate)
{
    return QStringLiteral("((rr.%1 %2 '%3' AND r.GuestNumber = 0) OR (r.%1 %2 '%3' AND r.GuestNumber > 0))").arg(AColumn, AOperator, ADate);
}

}   // namespace

void TReservationFX::SetStatement(const QString& AMethod, const QStringList& ALines)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    for (int i = 0; i < ALines.size(); ++i)
        sql.Add(i == 0 && !AMethod.isEmpty() ? QStringLiteral("/*TReservationFX.%1*/").arg(AMethod) + ALines.at(i) : ALines.at(i));
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    CreateSQL();
}

void TReservationFX::SelectForOTA(int aReferenceNumber, int aGuestNumber)
{
    QStringList lines = ChannelLines(TChannelLines::clRoomOfRow);
    lines << QStringLiteral("WHERE Reservations.ReferenceNumber = %1").arg(aReferenceNumber)
          << QStringLiteral("AND Reservations.GuestNumber = %1").arg(aGuestNumber);
    SetStatement(QStringLiteral("SelectForOTA"), lines);
}

void TReservationFX::SelectForOTAGuest(int aReferenceNumber, int ARoomLineNumber, int aGuestNumber)
{
    QStringList lines = ChannelLines(TChannelLines::clRoomOfReservation);
    if (ARoomLineNumber > 0) {
        const int join = int(lines.indexOf(QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber")));
        lines.insert(join + 1, QStringLiteral("  AND ReservationRoomLineXTab.LineNumber = %1").arg(ARoomLineNumber));
    }
    lines << QStringLiteral("WHERE Reservations.ReferenceNumber = %1").arg(aReferenceNumber);
    if (aGuestNumber > 0)
        lines << QStringLiteral("AND Reservations.GuestNumber = %1").arg(aGuestNumber);
    SetStatement(QStringLiteral("SelectForOTAGuest"), lines);
}

void TReservationFX::SelectForOTAHall(int AReferenceNumber, int AGuestNumber)
{
    QStringList lines = ChannelLines(TChannelLines::clHall);
    lines << QStringLiteral("WHERE Reservations.ReferenceNumber = %1").arg(AReferenceNumber)
          << QStringLiteral("AND Reservations.GuestNumber = %1").arg(AGuestNumber);
    SetStatement(QString(), lines);
}

void TReservationFX::SelectForNoCRSConfirmation(TDateTime aFromDate, TDateTime aToDate, const QString& AReservationTypeCSV,
                                                const QString& AReservationStatusCSV, const QString& aHotelNumberCSV,
                                                const QString& AOrderBy, TExternalRefQualifier AExtRefQualifier, bool AIgnoreExtRef)
{
    // Checked before anything changes: the lists must be whole numbers and the order an
    // ORDER BY of column references.
    const QString types = NumberList(AReservationTypeCSV);
    const QString statuses = TIntegerList::Parse(AReservationStatusCSV).CSVOr(QStringLiteral("-1"));
    const QString hotels = NumberList(aHotelNumberCSV);
    if (!AOrderBy.isEmpty() && !IsOrderByText(AOrderBy))
        throw EVelkadoException(ClassName(), QStringLiteral("SelectForNoCRSConfirmation"),
                                QStringLiteral("\"%1\" is not an ORDER BY of column references").arg(AOrderBy));
    const QString from = Date8(aFromDate), to = Date8(aToDate);

    QStringList lines;
    if (!AIgnoreExtRef) {
        lines << QStringLiteral("WITH ExtRef(ID, ParentID, Value, Qualifier) AS")
              << QStringLiteral("(")
              << QStringLiteral("  SELECT E.ID, E.ParentID, E.Value, E.Qualifier")
              << QStringLiteral("  FROM ExternalReference E")
              << QStringLiteral("  UNION ALL")
              << QStringLiteral("  SELECT E.ID, E.ParentID, E.Value, E.Qualifier")
              << QStringLiteral("  FROM ExternalReference E")
              << QStringLiteral("  INNER JOIN ExtRef ER On E.ParentID = ER.ID")
              << QStringLiteral(")")
              << QStringLiteral("SELECT DISTINCT ReservationRoomLineXTab.LineNumber")
              << QStringLiteral("INTO #tmp")
              << QStringLiteral("FROM ExtRef")
              << QStringLiteral("INNER JOIN ExternalReference e1 ON e1.Id = ExtRef.ParentID")
              << QStringLiteral("INNER JOIN ExternalReference e2 ON e2.Id = e1.ParentID")
              << QStringLiteral("INNER JOIN ReservationExternalRefXtab ON FK_ExternalRefID = e2.ID")
              << QStringLiteral("INNER JOIN ReservationRoomLineXTab ON ReservationRoomLineXTab.ReferenceNumber = "
                                "ReservationExternalRefXtab.FK_ReferenceNumber")
              << QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber = ReservationExternalRefXtab.FK_GuestNumber")
              << QStringLiteral("WHERE ExtRef.Qualifier = '%1'").arg(ExternalRefQualifierText(AExtRefQualifier))
              << QString()
              << QStringLiteral("SELECT DISTINCT ReservationRoomLineXTab.ReferenceNumber AS FK_ReferenceNumber, "
                                "ReservationRoomLineXTab.GuestNumber AS FK_GuestNumber")
              << QStringLiteral("INTO #tmp1")
              << QStringLiteral("FROM #tmp")
              << QStringLiteral("INNER JOIN ReservationRoomLineXTab ON ReservationRoomLineXTab.LineNumber = #tmp.LineNumber")
              << QString()
              << QStringLiteral("DROP TABLE #tmp")
              << QString();
    }
    lines << QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, r.Status,")
          << QStringLiteral("  CASE WHEN r.GuestNumber = 0 THEN rr.ArrivalDate ELSE r.ArrivalDate END AS ArrivalDate,")
          << QStringLiteral("  CASE WHEN r.GuestNumber = 0 THEN rr.DepartureDate ELSE r.DepartureDate END AS DepartureDate,")
          << QStringLiteral("  CASE WHEN ra.FirstName = '' THEN ra.LastName ELSE ra.LastName + ', ' + ra.FirstName END AS FullName,")
          << QStringLiteral("  RoomTypes.Type AS RoomType, Rooms.Number AS RoomNumber, rlx.LineNumber, rtBook.HotelNumber,")
          << QStringLiteral("  Customer.CustomerNumber AS HotelCustomerNumber")
          << QStringLiteral("FROM ReservationRoomLine rr")
          << QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx ON rlx.LineNumber = rr.LineNumber")
          << QStringLiteral("INNER JOIN ReservationMain ON ReservationMain.ReferenceNumber = rlx.ReferenceNumber");
    if (!hotels.isEmpty())
        lines << QStringLiteral("  AND ReservationMain.HotelNumber in (%1)").arg(hotels);
    lines << QStringLiteral("INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber");
    if (IsOpen(aFromDate))
        lines << QStringLiteral("  AND %1").arg(StayOfRow(QStringLiteral("ArrivalDate"), QStringLiteral("<="), to));
    else if (IsOpen(aToDate))
        lines << QStringLiteral("  AND %1").arg(StayOfRow(QStringLiteral("ArrivalDate"), QStringLiteral(">="), from));
    else
        lines << QStringLiteral("  AND ((rr.DepartureDate > '%1' AND rr.ArrivalDate <= '%2' AND r.GuestNumber = 0)").arg(from, to)
              << QStringLiteral("    OR (r.DepartureDate > '%1' AND r.ArrivalDate <= '%2' AND r.GuestNumber > 0))").arg(from, to);
    lines << QStringLiteral("  AND r.ReferenceNumber > 0") << QStringLiteral("  AND r.Status IN (%1)").arg(statuses);
    if (!types.isEmpty())
        lines << QStringLiteral("  AND ReservationType IN (%1)").arg(types);
    lines << QStringLiteral("INNER JOIN ReservationAddressXTab rax ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber")
          << QStringLiteral("INNER JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber")
          << QStringLiteral("  AND AddressType = 1")
          << QStringLiteral("LEFT OUTER JOIN Rooms ON Rooms.RoomNumber = rr.RoomNumber")
          << QStringLiteral("LEFT OUTER JOIN RoomTypes ON RoomTypes.RoomTypeNumber = Rooms.RoomTypeNumber")
          << QStringLiteral("LEFT OUTER JOIN RoomTypes rtBook ON rtBook.RoomTypeNumber = rr.BookedTypeNumber")
          << QStringLiteral("LEFT OUTER JOIN Customer ON Customer.HotelNumber = ReservationMain.HotelNumber")
          << QStringLiteral("  AND Customer.CustomerTypeNumber = 7")
          << QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0");
    if (!AIgnoreExtRef)
        lines << QStringLiteral("LEFT OUTER JOIN #tmp1 ON #tmp1.FK_ReferenceNumber = r.ReferenceNumber")
              << QStringLiteral("  AND #tmp1.FK_GuestNumber = r.GuestNumber")
              << QStringLiteral("WHERE (#tmp1.FK_ReferenceNumber IS NULL OR #tmp1.FK_GuestNumber IS NULL)");
    if (!AOrderBy.isEmpty())
        lines << AOrderBy;
    if (!AIgnoreExtRef)
        lines << QString() << QStringLiteral("DROP TABLE #tmp1");
    // The comment heads the batch on a line of its own, before the common table expression.
    lines.prepend(QString());
    SetStatement(QStringLiteral("SelectForNoCRSConfirmation"), lines);
}

void TReservationFX::SelectForRebookCRSCancelledRes(TDateTime aToDate, const QString& aHotelNumberCSV)
{
    const QString hotels = NumberList(aHotelNumberCSV);
    const QString to = Date8(aToDate);
    QStringList lines{QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, rlx.LineNumber,"), QStringLiteral("rtBook.HotelNumber"),
                      QStringLiteral("FROM ReservationRoomLine rr"),
                      QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx ON rlx.LineNumber = rr.LineNumber"),
                      QStringLiteral("INNER JOIN ReservationMain ON ReservationMain.ReferenceNumber = rlx.ReferenceNumber")};
    if (!hotels.isEmpty())
        lines << QStringLiteral("  AND ReservationMain.HotelNumber in (%1)").arg(hotels);
    lines << QStringLiteral("INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber")
          << QStringLiteral("  AND %1").arg(StayOfRow(QStringLiteral("ArrivalDate"), QStringLiteral("<="), to))
          << QStringLiteral("  AND r.Status < %1").arg(int(TReservationStatus::rsInhouse))
          << QStringLiteral("LEFT OUTER JOIN RoomTypes rtBook ON rtBook.RoomTypeNumber = rr.BookedTypeNumber")
          << QStringLiteral("WHERE dbo.GetReservationExternalReference(r.ReferenceNumber, r.GuestNumber, '%1') <> ''")
                 .arg(ExternalRefQualifierText(TExternalRefQualifier::erqCancel));
    SetStatement(QStringLiteral("SelectForRebookCRSCancelledRes"), lines);
}
