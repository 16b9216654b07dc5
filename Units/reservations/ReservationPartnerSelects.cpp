// The selects of TReservationFX that outside systems of a hotel read: the parking operator's
// nightly rows, the meeting-room system's main rows, the door-lock and key-card data of a
// row, the loyalty analysis export, and the customer-specific export procedures.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"

#include <cmath>

using namespace ReservationSQL;

namespace {

constexpr int GuestRole = static_cast<int>(TAddressType::atGuest);
constexpr int LeftStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

// The hotel of a row's room line: the allocated room's, else the booked room type's.
QString LineHotel(const QString& ARooms, const QString& ARoomTypes)
{
    return QStringLiteral("ISNULL(%1.HotelNumber, %2.HotelNumber)").arg(ARooms, ARoomTypes);
}

// The day of a date-time at midnight, as the export procedures take their dates.
TDateTime Midnight(TDateTime ADate)
{
    return TDateTime(std::trunc(double(ADate)));
}

}   // namespace

void TReservationFX::SelectForApcoa(TDateTime AArrivalDate, const QString& AReservationStatusCSV, const QString& aHotelNumberCSV)
{
    const QString statuses = TIntegerList::Parse(AReservationStatusCSV).CSVOr(QStringLiteral("-1"));
    const QString hotels = NumberList(aHotelNumberCSV);
    const QString day = Date8(AArrivalDate);
    QStringList lines{QStringLiteral("SELECT DISTINCT r.ReferenceNumber, r.GuestNumber,"),
                      QStringLiteral("ISNULL(rtBook.HotelNumber, ReservationMain.HotelNumber) AS HotelNumber"),
                      QStringLiteral("FROM Reservations r"),
                      QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXTab rlx ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = "
                                     "r.GuestNumber"),
                      QStringLiteral("LEFT OUTER JOIN ReservationRoomLine rr ON rr.LineNumber = rlx.LineNumber"),
                      QStringLiteral("INNER JOIN ReservationMain ON ReservationMain.ReferenceNumber = r.ReferenceNumber")};
    if (!hotels.isEmpty())
        lines << QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels);
    lines << QStringLiteral("LEFT OUTER JOIN RoomTypes rtBook ON rtBook.RoomTypeNumber = rr.BookedTypeNumber")
          << QStringLiteral("WHERE r.DepartureDate > '%1'").arg(day) << QStringLiteral("AND r.ArrivalDate <= '%1'").arg(day)
          << QStringLiteral("AND r.ReferenceNumber > 0") << QStringLiteral("AND r.Status IN (%1)").arg(statuses);
    SetStatement(QStringLiteral("SelectForApcoa"), lines);
}

void TReservationFX::SelectForPronestorSync(int aHotelNumber, TDateTime aFromDate, TDateTime aToDate, bool AUseParameters)
{
    QStringList lines{QStringLiteral("SELECT *"), QStringLiteral("FROM Reservations WITH (NOLOCK)"),
                      QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"),
                      QStringLiteral("  AND Reservations.GuestNumber = 0"), QStringLiteral("  AND Reservations.ReferenceNumber > 0"),
                      QStringLiteral("  AND ReservationMain.HotelNumber = %1").arg(aHotelNumber)};
    if (AUseParameters) {
        const QString from = Date8(aFromDate), to = Date8(aToDate);
        lines << QStringLiteral("  AND (((Reservations.ArrivalDate = '%1' AND Reservations.ArrivalTime >= '00:00')").arg(from)
              << QStringLiteral("   OR   (Reservations.ArrivalDate = '%1' AND Reservations.ArrivalTime <= '23:59'))").arg(from)
              << QStringLiteral("  OR (Reservations.ArrivalDate > '%1' AND Reservations.ArrivalDate <= '%2'))").arg(from, to);
    } else {
        lines << QStringLiteral("  AND Reservations.ArrivalDate <= (SELECT TOP 1 SystemDate FROM System WITH (NOLOCK))")
              << QStringLiteral("  AND Reservations.DepartureDate >= (SELECT TOP 1 SystemDate FROM System WITH (NOLOCK))");
    }
    SetStatement(QString(), lines);
}

void TReservationFX::SelectForRoger(int aReferenceNumber, int aGuestNumber)
{
    const QString hotel = LineHotel(QStringLiteral("rooms"), QStringLiteral("rt"));
    SetStatement(QStringLiteral("SelectForRoger"),
                 {QStringLiteral("SELECT %1 AS HotelNumber, ra.FirstName, ra.LastName, r.Status,").arg(hotel),
                  QStringLiteral("ISNULL(rrl.Adults, 0) AS Adults, ISNULL(rrl.Children1, 0) AS Children1, ISNULL(rrl.Children2, 0) AS Children2,"),
                  QStringLiteral("rrl.ArrivalDate, rrl.ArrivalTime, rrl.DepartureDate, rrl.DepartureTime, Rooms.Number,"),
                  QStringLiteral("r.GuestType, r.PointOfSale, r.PurposeCode, r.MarketSegment, C.CustomerNumber AS HotelCustomerNumber"),
                  QStringLiteral("FROM Reservations r"),
                  QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = r.GuestNumber"),
                  QStringLiteral("INNER JOIN ReservationRoomLine rrl ON rrl.LineNumber = rlx.LineNumber"),
                  QStringLiteral("INNER JOIN ReservationMain rm ON rm.ReferenceNumber = r.ReferenceNumber"),
                  QStringLiteral("INNER JOIN ReservationAddressXTab rax ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber"),
                  QStringLiteral("  AND rax.AddressTypeNumber = %1").arg(GuestRole),
                  QStringLiteral("INNER JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber"),
                  QStringLiteral("INNER JOIN RoomTypes rt ON rt.RoomTypeNumber = rrl.BookedTypeNumber"),
                  QStringLiteral("LEFT OUTER JOIN Rooms ON Rooms.RoomNumber = rrl.RoomNumber"),
                  QStringLiteral("INNER JOIN Customer C ON %1 = C.HotelNumber").arg(hotel),
                  QStringLiteral("WHERE r.ReferenceNumber = %1").arg(aReferenceNumber), QStringLiteral("AND r.GuestNumber = %1").arg(aGuestNumber)});
}

void TReservationFX::SelectForKeyCard(int AReferenceNumber, int AGuestNumber)
{
    const QString hotel = LineHotel(QStringLiteral("Rooms"), QStringLiteral("RT"));
    SetStatement(QString(), {QStringLiteral("/*InterfaceRoutines.MakeKey*/ SELECT R.Status, R.Adults, R.Children1, R.Children2"),
                             QStringLiteral(", CONVERT(DATETIME, R.ArrivalDate, 112) AS ArrivalDate, CONVERT(DATETIME, R.ArrivalTime, 108) AS ArrivalTime"),
                             QStringLiteral(", CONVERT(DATETIME, R.DepartureDate, 112) AS DepartureDate, CONVERT(DATETIME, R.DepartureTime, 108) AS DepartureTime"),
                             QStringLiteral(", ISNULL(R.MarketSegment, -1) Segment "),
                             QStringLiteral(", ISNULL(R.PointOfSale, -1) POS "),
                             QStringLiteral(", ISNULL(R.GuestType, -1) GuestType "),
                             QStringLiteral(", ISNULL(R.PurposeCode, -1) Purpose "),
                             QStringLiteral(", %1 AS HotelNumber").arg(hotel),
                             QStringLiteral(", c.CustomerNumber AS HotelCustomerNumber"),
                             QStringLiteral(", RA1.LastName,RA1.FirstName"),
                             QStringLiteral(", Rooms.Number"),
                             QStringLiteral("FROM dbo.Reservations R WITH (NOLOCK)"),
                             QStringLiteral("INNER JOIN dbo.ReservationRoomLineXTab RLX WITH (NOLOCK) ON RLX.ReferenceNumber = R.ReferenceNumber AND RLX.GuestNumber = "
                           "R.GuestNumber AND R.ReferenceNumber = %1 AND R.GuestNumber = %2")
                .arg(AReferenceNumber)
                .arg(AGuestNumber),
                             QStringLiteral("INNER JOIN dbo.ReservationRoomLine RL WITH (NOLOCK) ON RL.LineNumber = RLX.LineNumber"),
                             QStringLiteral("INNER JOIN dbo.ReservationAddressXTab RAX1 WITH (NOLOCK) ON RAX1.ReferenceNumber = R.ReferenceNumber AND RAX1.GuestNumber = "
                           "R.GuestNumber AND RAX1.AddressTypeNumber = %1")
                .arg(GuestRole),
                             QStringLiteral("INNER JOIN dbo.ReservationAddress RA1 WITH (NOLOCK) ON RA1.AddressNumber = RAX1.AddressNumber"),
                             QStringLiteral("INNER JOIN dbo.RoomTypes RT WITH (NOLOCK) ON RT.RoomTypeNumber = RL.BookedTypeNumber"),
                             QStringLiteral("LEFT OUTER JOIN dbo.Rooms WITH (NOLOCK) ON Rooms.RoomNumber = RL.RoomNumber"),
                             QStringLiteral("INNER JOIN dbo.Customer C WITH (NOLOCK) ON C.HotelNumber = %1").arg(hotel)});
}

void TReservationFX::SelectForLoyaltyInsight(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberCSV).CSVOr(QStringLiteral("-1"));
    const QString from = Date8(AFromDate), to = Date8(AToDate);
    const QString country = QStringLiteral("(SELECT TOP 1 c.CountryCode FROM Countries c WITH (NOLOCK) WHERE c.CountryCode = raGuest.CountryCode)");
    SetStatement(
        QStringLiteral("SelectForLoyaltyInsight"),
        {QStringLiteral("SELECT"),
         QStringLiteral("CONVERT(DATETIME, Reservations.DepartureDate + ' ' + %1) AS DepartureTime,")
             .arg(TimeColumn(QStringLiteral("Reservations.DepartureTime"))),
         QStringLiteral("CAST(raGuest.Link AS VARCHAR) AS CustomerNumber,"), QStringLiteral("raGuest.Email AS Email,"),
         QStringLiteral("CASE WHEN ISNULL(raGuest.Cell, '') <> '' THEN raGuest.Cell ELSE raGuest.Phone END AS Phone,"),
         QStringLiteral("raGuest.FirstName AS FirstName,"), QStringLiteral("raGuest.LastName AS LastName,"),
         QStringLiteral("Rooms1.Number AS RoomNumber,"), QStringLiteral("RoomTypes.Type AS RoomType,"),
         QStringLiteral("PurposeCodes.Text AS PurposeCode,"), QStringLiteral("Segments.Text AS MarketSegment,"),
         QStringLiteral("PointOfSales.Text AS PointOfSale,"), QStringLiteral("%1 AS Country,").arg(country),
         QStringLiteral("CASE WHEN %1 = 'DK' THEN 0 ELSE 99 END AS CountrySort").arg(country),
         QStringLiteral("FROM ReservationRoomLine WITH (NOLOCK)"),
         QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.LineNumber = ReservationRoomLine.LineNumber"),
         QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationRoomLineXTab.ReferenceNumber AND "
                        "Reservations.GuestNumber = ReservationRoomLineXTab.GuestNumber"),
         QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"),
         QStringLiteral("INNER JOIN ReservationAddressXTab raxGuest WITH (NOLOCK) ON raxGuest.ReferenceNumber = Reservations.ReferenceNumber AND "
                        "raxGuest.GuestNumber = Reservations.GuestNumber"),
         QStringLiteral("INNER JOIN ReservationAddress raGuest WITH (NOLOCK) ON raGuest.AddressNumber = raxGuest.AddressNumber"),
         QStringLiteral("  AND AddressType = %1").arg(GuestRole),
         QStringLiteral("LEFT OUTER JOIN Rooms Rooms1 WITH (NOLOCK) ON Rooms1.RoomNumber = ReservationRoomLine.RoomNumber"),
         QStringLiteral("LEFT OUTER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ISNULL(Rooms1.RoomTypeNumber, "
                        "ReservationRoomLine.BookedTypeNumber)"),
         QStringLiteral("LEFT OUTER JOIN PurposeCodes WITH (NOLOCK) ON PurposeCodes.PurposeCodeNumber = Reservations.PurposeCode"),
         QStringLiteral("LEFT OUTER JOIN Segments WITH (NOLOCK) ON Segments.Number = Reservations.MarketSegment"),
         QStringLiteral("LEFT OUTER JOIN PointOfSales WITH (NOLOCK) ON PointOfSales.Number = Reservations.PointOfSale"),
         QStringLiteral("WHERE 1=1"),
         QStringLiteral("AND ((Reservations.GuestNumber = 0 AND ReservationRoomLine.DepartureDate BETWEEN '%1' AND '%2')").arg(from, to),
         QStringLiteral("  OR (Reservations.GuestNumber > 0 AND Reservations.DepartureDate BETWEEN '%1' AND '%2')").arg(from, to),
         QStringLiteral("  OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalDate = Reservations.DepartureDate AND Reservations.DepartureDate "
                        ">= '%1' AND Reservations.ArrivalDate <= '%2')")
             .arg(from, to),
         QStringLiteral("  OR (Reservations.GuestNumber = 0 AND ReservationRoomLine.ArrivalDate = ReservationRoomLine.DepartureDate AND "
                        "ReservationRoomLine.DepartureDate >= '%1' AND ReservationRoomLine.ArrivalDate <= '%2'))")
             .arg(from, to),
         QStringLiteral("AND Reservations.Status <= %1").arg(LeftStatus),
         QStringLiteral("AND ReservationMain.HotelNumber IN (%1)").arg(hotels), QStringLiteral("AND Reservations.Referencenumber > 0"),
         QStringLiteral("ORDER BY CountrySort, Country")});
}

void TReservationFX::PrepareExport(const QString& AMethod, const QString& AProcedure, int AHotelCustomerNumber, TDateTime AFromDate,
                                   TDateTime AToDate)
{
    PrepareProcedure(AMethod, QStringLiteral("EXEC %1 :AHotelCustomerNumber, :AFromDate, :AToDate").arg(AProcedure));
    ParamByName(QStringLiteral("AHotelCustomerNumber")).SetAsInteger(AHotelCustomerNumber);
    ParamByName(QStringLiteral("AFromDate")).SetAsDateTime(Midnight(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsDateTime(Midnight(AToDate));
}

void TReservationFX::SelectForTavelo(int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate)
{
    PrepareExport(QStringLiteral("SelectForTavelo"), QStringLiteral("Tavelo"), AHotelCustomerNumber, AFromDate, AToDate);
}

void TReservationFX::SelectForTavelo2(int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate)
{
    PrepareExport(QStringLiteral("SelectForTavelo2"), QStringLiteral("TaveloVer2"), AHotelCustomerNumber, AFromDate, AToDate);
}

void TReservationFX::SelectForZORP(int aHotelCustomerNumber, TDateTime aFromDate, TDateTime aToDate)
{
    PrepareExport(QStringLiteral("SelectForZORP"), QStringLiteral("ZORP"), aHotelCustomerNumber, aFromDate, aToDate);
}

void TReservationFX::SelectLusaLongStayReservations(int AHotelCustomerNumber)
{
    PrepareProcedure(QStringLiteral("SelectLusaLongStayReservations"), QStringLiteral("EXEC LusaLongStayGetReservations :AHotelCustomerNumber"));
    ParamByName(QStringLiteral("AHotelCustomerNumber")).SetAsInteger(AHotelCustomerNumber);
}

void TReservationFX::SelectForKelvaneRelationManager(int aReferenceNumber, int aGuestNumber, int aCustomerType, int ARoomHallInfoType)
{
    SelectSQL().Add(this, QStringLiteral("SelectForKelvaneRelationManager"),
                    QStringLiteral("EXEC KelvaneRelationManager :AReferenceNumber, :AGuestNumber, :AAddressType, :ARoomHallInfo"));
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    CreateSQL();
    ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(aReferenceNumber);
    ParamByName(QStringLiteral("AGuestNumber")).SetAsInteger(aGuestNumber);
    ParamByName(QStringLiteral("AAddressType")).SetAsInteger(aCustomerType);
    ParamByName(QStringLiteral("ARoomHallInfo")).SetAsInteger(ARoomHallInfoType);
}
