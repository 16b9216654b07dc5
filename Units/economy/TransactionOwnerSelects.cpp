// What the owner-house and owner-statement windows read over the postings of rooms that
// belong to private owners: the nights let per owner room, the owner report procedures, the
// owner's payout and the amount of a ware posted on a reservation.
#include "Units/economy/TransactionFX.h"

#include "Platform/dataset/DataSet.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/economy/OwnedRoomRent.h"
#include "Units/economy/SelectArguments.h"
#include "Units/economy/TransactionItemisationSupport.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/RoomTL.h"
#include "Units/foundation/UserTypeTL.h"
#include "Units/foundation/WareGroupTL.h"

namespace {

QString Num(int AValue)
{
    return QString::number(AValue);
}

// An IN list that matches nothing, for an empty list.
const QString NoItem = QStringLiteral("-1");

QString Quoted(const QString& AText)
{
    return QLatin1Char('\'') + AText + QLatin1Char('\'');
}

const QString RoomWareGroup = QString::number(int(TWareGroupType::wgtRooms));
const QString DebtorAccount = QString::number(int(TAccountType::atDebitor));
// The staff members the night and day audits post as.
const QString AutoPostingUsers = QString::number(int(TUserType::utAutoDay)) + QLatin1Char(',') + QString::number(int(TUserType::utAutoNight));
// The reservation kinds of real stays (not the blocks and requests above them).
constexpr int LastStayReservationType = 7;

// The owned room a posting is the rent of.
const QString RoomOfPosting =
    QStringLiteral("INNER JOIN Rooms WITH (NOLOCK) ON ") + OwnedRoomRent::PostingIsRentOfRoom(QStringLiteral("Transactions"), QStringLiteral("Rooms"));

}   // namespace

void TTransactionFX::SelectForOwnerReport(bool AUseReservationPeriod, bool AMixed, TDateTime AFromDate, TDateTime AToDate, const QString& AStatuses,
                                          const QString& ARoomNumberCSV, const QString& AHotelCustomerNumberCSV)
{
    const TIntegerList statuses = TIntegerList::Parse(AStatuses);
    const QString rooms = SelectArguments::RoomNumbers(ARoomNumberCSV);
    const TIntegerList hotels = TIntegerList::Parse(AHotelCustomerNumberCSV);
    const QString from = Quoted(TransactionSpec::Date8(AFromDate));
    const QString to = Quoted(TransactionSpec::Date8(AToDate));

    // The stay of the room line for a line of the whole room, else of the guest.
    const auto stay = [](const char* ARoomLine, const char* AGuest) {
        return QStringLiteral("CASE WHEN Transactions.GuestNumber=0 THEN ReservationRoomline.%1 ELSE Reservations.%2 END")
            .arg(QLatin1String(ARoomLine), QLatin1String(AGuest));
    };
    const QString paxAdult = stay("Adults", "Adults"), paxChild1 = stay("Children1", "Children1"), paxChild2 = stay("Children2", "Children2");
    const QString arrival = stay("ArrivalDate", "ArrivalDate"), departure = stay("DepartureDate", "DepartureDate");
    QStringList lines{QStringLiteral("SELECT DISTINCT MIN(Customer.FirstName) AS FirstName, MIN(Customer.LastName) AS LastName, MIN(Customer.Address1) "
                                     "AS Address1,"),
                      QStringLiteral("  MIN(Customer.Address2) AS Address2, MIN(Customer.Address3) AS Address3, MIN(Customer.CustomerNumber) AS "
                                     "CustomerNumber,"),
                      QStringLiteral("  MIN(Customer.ZipCodeOverwrite) AS ZipCodeOverwrite, MIN(Customer.CityOverwrite) AS CityOverwrite,"),
                      QStringLiteral("  Rooms.RoomTypeNumber,"),
                      QStringLiteral("  ") + paxAdult + QStringLiteral(" AS PAXadult,"),
                      QStringLiteral("  ") + paxChild1 + QStringLiteral(" AS PAXChild1,"),
                      QStringLiteral("  ") + paxChild2 + QStringLiteral(" AS PAXChild2,"),
                      QStringLiteral("  ") + arrival + QStringLiteral(" AS ReservationArrivalDate,"),
                      QStringLiteral("  ") + departure + QStringLiteral(" AS ReservationDepartureDate,"),
                      // The room has one owner: the code of the owner's country.
                      QStringLiteral("  MIN(Countries.CountryCode) AS Country,")};
    // The nights count the days between the dates, across month ends too.
    QString dateGroups;
    if (AUseReservationPeriod) {
        lines << QStringLiteral("  1 + DATEDIFF(DAY, MIN(Transactions.OriginalDate), MAX(Transactions.OriginalDate)) AS Overnatninger,")
              << QStringLiteral("  CONVERT(CHAR(8), MIN(Transactions.OriginalDate), 112) AS ArrivalDate,")
              << QStringLiteral("  CONVERT(CHAR(8), MAX(Transactions.OriginalDate), 112) AS DepartureDate,");
    } else {
        // The stay clipped to the period; its last night is the day before it ends.
        const QString start = QStringLiteral("(CASE WHEN ") + arrival + QStringLiteral(" > ") + from + QStringLiteral(" THEN ") + arrival
                              + QStringLiteral(" ELSE ") + from + QStringLiteral(" END)");
        const QString end = QStringLiteral("(CASE WHEN ") + departure + QStringLiteral(" < ") + to + QStringLiteral(" THEN ") + departure
                            + QStringLiteral(" ELSE ") + to + QStringLiteral(" END)");
        lines << QStringLiteral("  DATEDIFF(DAY, CONVERT(DATETIME, ") + start + QStringLiteral("), CONVERT(DATETIME, ") + end
                     + QStringLiteral(")) AS Overnatninger,")
              << QStringLiteral("  ") + start + QStringLiteral(" AS ArrivalDate,")
              << QStringLiteral("  CONVERT(CHAR(8), CONVERT(DATETIME, ") + end + QStringLiteral(") - 1, 112) AS DepartureDate,");
        dateGroups = QStringLiteral(", ") + arrival + QStringLiteral(", ") + departure;
    }
    lines << QStringLiteral("  CONVERT(INT, Rooms.Number) AS Number, Folios.ReferenceNumber, ReservationRoomLine.LineNumber, Rooms.Name AS RoomName,")
          << QStringLiteral("  Rooms.RoomNumber AS RoomNumberKey")
          << QStringLiteral("FROM Transactions WITH (NOLOCK)")
          << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber")
          << QStringLiteral("INNER JOIN Waregroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber AND WareGroups.Payment IN (")
                 + RoomWareGroup + QStringLiteral(")")
          << QStringLiteral("INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber")
          << QStringLiteral("INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = Folios.ReservationAddressNumber")
          << QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Folios.ReferenceNumber AND ReservationType <= ")
                 + QString::number(LastStayReservationType)
          << QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = Folios.ReferenceNumber")
          << QStringLiteral("  AND Reservations.Referencenumber > 0 AND Reservations.Status in (") + statuses.CSVOr(NoItem) + QStringLiteral(")")
          // A room's rent line names the room in its note.
          << RoomOfPosting + QStringLiteral(" AND Rooms.CustomerNumber > 0")
          << QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = Rooms.CustomerNumber")
          << QStringLiteral("LEFT JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Customer.CountryNumber")
          << QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON Accounts.AccountNumber = Transactions.AccountNumber AND Accounts.AccountType = ")
                 + DebtorAccount
          << QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = Transactions.UserIdNumber AND Personel.UserTypeNumber IN (")
                 + AutoPostingUsers + QStringLiteral(")")
          << QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber")
          << QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber IN (Reservations.GuestNumber)")
          << QStringLiteral("INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber")
          << QStringLiteral("WHERE ReservationRoomLine.RoomNumber = Rooms.Roomnumber")
          << QStringLiteral("AND Transactions.GuestNumber IN (ReservationRoomLineXTab.GuestNumber,0)")
          << QStringLiteral("AND Transactions.Payment=0")
          << QStringLiteral("AND (CONVERT(VARCHAR(8), Transactions.OriginalDate, 112) BETWEEN ") + from + QStringLiteral(" AND ") + to
          << QStringLiteral("  OR CONVERT(VARCHAR(8), Transactions.DateStamp, 112) BETWEEN ") + from + QStringLiteral(" AND ") + to + QStringLiteral(")")
          << QStringLiteral("AND ISNULL(Transactions.Note, '') <> ''");
    if (AMixed)
        lines << QStringLiteral("AND Rooms.OwnerSettlementType = ") + QString::number(int(TOwnerSettlementType::ostFixedRate));
    if (!rooms.isEmpty())
        lines << QStringLiteral("AND Rooms.Number IN (") + rooms + QStringLiteral(")");
    if (!hotels.IsEmpty())
        lines << QStringLiteral("AND Transactions.HotelCustomerNumber IN (") + hotels.CSV() + QStringLiteral(")");
    // The owner's own stays are not let.
    lines << QStringLiteral("AND CASE WHEN ISNULL(ROOMS.Number, 0) = 0 THEN DBO.GetRoomOwnerNumber(Reservations.Referencenumber, "
                            "Reservations.GuestNumber) ELSE DBO.ValidateRoomOwner(Rooms.Number) END <> ISNULL(ReservationAddress.LINK, 0)")
          << QStringLiteral("GROUP BY Rooms.Number, Rooms.RoomNumber, Rooms.Name, Folios.ReferenceNumber, ReservationRoomLine.LineNumber, "
                            "Rooms.RoomTypeNumber,")
          << QStringLiteral("  ") + paxAdult + QStringLiteral(", ") + paxChild1 + QStringLiteral(", ") + paxChild2 + dateGroups
          << QStringLiteral("ORDER BY CONVERT(INT, Rooms.Number), ArrivalDate");
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, QStringLiteral("SelectForOwnerReport"), lines);
    WhereSQL().Clear();
}

namespace {

// The owner's address and country, as the owner statements print them.
const QStringList OwnerAddressColumns{QStringLiteral("Customer.FirstName, Customer.LastName, Customer.Address1, Customer.Address2, Customer.Address3,"),
                                      QStringLiteral("Customer.ZipCodeOverWrite, Customer.CityOverWrite,"),
                                      QStringLiteral("(SELECT CountryCode FROM Countries WITH (NOLOCK) WHERE Countries.CountryNumber = Customer.CountryNumber) AS Country,")};

// The days of the line and of the stay, as dd-mm-yyyy.
QStringList OwnerLineDays()
{
    return {QStringLiteral("CONVERT(CHAR(12), Transactions.OriginalDate, 105) AS OriginalDate,"),
            QStringLiteral("CONVERT(CHAR(12), CONVERT(DATETIME, Reservations.DepartureDate), 105) AS DepartureDate,"),
            QStringLiteral("CONVERT(CHAR(12), CONVERT(DATETIME, Reservations.ArrivalDate), 105) AS ArrivalDate,")};
}

// Which moved lines count, for the line of the alias ATransactions posted by the staff member
// APersonel: without AIncludeMoved none; with it the lines moved here by the audits.
QStringList OwnerMovedLines(bool AIncludeMoved, const QString& ATransactions, const QString& APersonel)
{
    if (!AIncludeMoved)
        return {QStringLiteral("AND %1.MovedDeleted = 0").arg(ATransactions)};
    return {QStringLiteral("AND (%1.MovedDeleted = 0 OR ISNULL(%1.MovedFolioNr, 0) > 0)").arg(ATransactions),
            QStringLiteral("AND (((ISNULL(%1.Movedfolionr, 0) = 0)) OR ((%2.UserTypeNumber IN (%3)) AND (%1.Movedfolionr > 0)))")
                .arg(ATransactions, APersonel, AutoPostingUsers)};
}

// The owner rooms, statuses and hotels of the split statements.
QStringList OwnerLineFilters(const TIntegerList& AStatuses, const QString& ARooms, const TIntegerList& AHotels)
{
    QStringList lines{QStringLiteral("AND Reservations.Status IN (") + AStatuses.CSVOr(NoItem) + QStringLiteral(")")};
    if (!ARooms.isEmpty())
        lines << QStringLiteral("AND Rooms.Number IN (") + ARooms + QStringLiteral(")");
    if (!AHotels.IsEmpty())
        lines << QStringLiteral("AND Transactions.HotelCustomerNumber IN (") + AHotels.CSV() + QStringLiteral(")");
    lines << QStringLiteral("AND Rooms.CustomerNumber > 0");
    return lines;
}

const QString OwnerLineOrder = QStringLiteral("ORDER BY Rooms.Number, Reservations.ArrivalDate");
const QString OwnerLinePeriod = QStringLiteral("CONVERT(CHAR(8), Transactions.OriginalDate, 112) >= :PerFromDate AND CONVERT(CHAR(8), "
                                               "Transactions.OriginalDate, 112) <= :PerToDate");

}   // namespace

void TTransactionFX::SelectForOwnerSplitPercentageReport(const QString& ARoomNumberCSV, const QString& AStatusCSV, const QString& AHotelCustomerCSV,
                                                         const QString& APaymentCSV, bool AIncludeMoved)
{
    const QString rooms = SelectArguments::RoomNumbers(ARoomNumberCSV);
    const TIntegerList statuses = TIntegerList::Parse(AStatusCSV);
    const TIntegerList hotels = TIntegerList::Parse(AHotelCustomerCSV);
    const TIntegerList payments = TIntegerList::Parse(APaymentCSV);
    QStringList lines{QStringLiteral("SELECT Reservations.ReferenceNumber, Transactions.GuestNumber, Customer.CustomerNumber,"),
                      QStringLiteral("DATENAME(mm, Transactions.OriginalDate) AS RoomLineMonthNumber, DATEPART(yy, Transactions.OriginalDate) AS "
                                     "RoomLineYearNumber,"),
                      QStringLiteral("TFolioTransactionsView.Amount AS ProductPrice, TFolioTransactionsView.Pieces, TFolioTransactionsView.SumWithoutVAT,"),
                      QStringLiteral("Rooms.Number, Rooms.Name AS RoomName, Rooms.RoomNumber AS RoomNumberKey, Rooms.OwnerSettlementPercent,")};
    lines << OwnerAddressColumns << QStringLiteral("I.BillNumber AS InvoiceBillNumber, Reservations.Status, Folios.FolioNumber,") << OwnerLineDays()
          << QStringLiteral("Reservations.ArrivalDate AS ArrDate")
          << QStringLiteral("FROM TFolioTransactionsView WITH (NOLOCK)")
          << QStringLiteral("INNER JOIN Transactions WITH (NOLOCK) ON Transactions.TransactionNumber = TFolioTransactionsView.TransactionNumber")
          << QStringLiteral("  AND Transactions.ShowOnBillFlag = 1")
          << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber")
          << QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber")
          << QStringLiteral("  AND WareGroups.Payment IN (") + payments.CSVOr(NoItem) + QStringLiteral(")")
          << RoomOfPosting
          << QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = Rooms.CustomerNumber")
          << QStringLiteral("INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber")
          << QStringLiteral("RIGHT OUTER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = Folios.ReferenceNumber")
          << QStringLiteral("  AND Reservations.GuestNumber = Transactions.GuestNumber")
          << QStringLiteral("LEFT JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber")
          // Unbilled lines stay, with an empty bill number; a line whose first receipt was
          // cancelled comes once, with the receipt that replaced it.
          << QStringLiteral("LEFT JOIN InvoiceTransactionXtab ITX WITH (NOLOCK)")
          << QStringLiteral("  INNER JOIN Invoice I WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice AND I.CancelDate IS NULL AND I.ReceiptType > 0")
          << QStringLiteral("  ON ITX.FkTransaction = Transactions.TransactionNumber")
          << QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIDNumber = Transactions.UserIDNumber")
          << QStringLiteral("WHERE ") + OwnerLinePeriod << OwnerMovedLines(AIncludeMoved, QStringLiteral("Transactions"), QStringLiteral("Personel"))
          << OwnerLineFilters(statuses, rooms, hotels);
    PrepareWithParams(QStringLiteral("SelectForOwnerSplitPercentageReport"), lines, OwnerLineOrder);
}

void TTransactionFX::SelectForOwnerSplitMixReport(bool AMixed, const QString& ARoomNumberCSV, const QString& AStatusCSV, const QString& AHotelCustomerCSV,
                                                  const QString& APaymentCSV, bool AIncludeMoved)
{
    const QString rooms = SelectArguments::RoomNumbers(ARoomNumberCSV);
    const TIntegerList statuses = TIntegerList::Parse(AStatusCSV);
    const TIntegerList hotels = TIntegerList::Parse(AHotelCustomerCSV);
    const TIntegerList payments = TIntegerList::Parse(APaymentCSV);
    const auto negated = [](const QString& AValue, const QString& APieces) {
        return QStringLiteral("CASE WHEN %2.Pieces < 0 THEN -(%1) ELSE %1 END").arg(AValue, APieces);
    };
    QStringList lines{QStringLiteral("SELECT DISTINCT Transactions.Transactionnumber, Transactions.Note, Reservations.ReferenceNumber, Reservations.Status,"),
                      QStringLiteral("Transactions.GuestNumber, Transactions.Pieces, Customer.CustomerNumber,"),
                      QStringLiteral("DATENAME(mm, Transactions.OriginalDate) AS RoomLineMonthNumber, DATEPART(yy, Transactions.OriginalDate) AS "
                                     "RoomLineYearNumber,"),
                      // The sale's net and VAT from the posting's own lines of those accounts.
                      negated(QStringLiteral("TransactionsVATSum.PriceOverwrite"), QStringLiteral("TransactionsVATSum")) + QStringLiteral(" AS SumWithoutVAT,"),
                      negated(QStringLiteral("TransactionsVAT.PriceOverwrite"), QStringLiteral("TransactionsVAT")) + QStringLiteral(" AS VATSUM,"),
                      negated(QStringLiteral("TransactionsVATSum.PriceOverwrite + TransactionsVAT.PriceOverwrite"), QStringLiteral("TransactionsVATSum"))
                          + QStringLiteral(" AS ProductPrice,"),
                      QStringLiteral("Rooms.Number, Rooms.Name AS RoomName, Rooms.RoomNumber AS RoomNumberKey,")};
    if (AMixed)
        lines << QStringLiteral("Rooms.OwnerSettlementPercent,");
    lines << OwnerLineDays() << QStringLiteral("Reservations.ArrivalDate AS ArrDummy,") << OwnerAddressColumns
          << QStringLiteral("I.BillNumber AS InvoiceBillNumber, Folios.ReferenceNumber, Folios.GuestNumber, Folios.FolioNumber, Reservations.CreditMax")
          << QStringLiteral("FROM Transactions WITH (NOLOCK)")
          << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber")
          << QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber")
          << QStringLiteral("  AND WareGroups.Payment IN (") + payments.CSVOr(NoItem) + QStringLiteral(")")
          << QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON Accounts.AccountNumber = Transactions.AccountNumber")
          << QStringLiteral("INNER JOIN Transactions TransactionsVATSum WITH (NOLOCK) ON TransactionsVATSum.GlobalTransactionNumber = "
                            "Transactions.GlobalTransactionNumber")
          << QStringLiteral("INNER JOIN Accounts AccountsVATSum WITH (NOLOCK) ON AccountsVATSum.AccountNumber = TransactionsVATSum.AccountNumber")
          << QStringLiteral("INNER JOIN Transactions TransactionsVAT WITH (NOLOCK) ON TransactionsVAT.GlobalTransactionNumber = "
                            "Transactions.GlobalTransactionNumber")
          << QStringLiteral("INNER JOIN Accounts AccountsVAT WITH (NOLOCK) ON AccountsVAT.AccountNumber = TransactionsVAT.AccountNumber")
          << RoomOfPosting
          << QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = Rooms.CustomerNumber")
          << QStringLiteral("INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = Transactions.FolioNumber")
          << QStringLiteral("RIGHT OUTER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = Folios.ReferenceNumber")
          << QStringLiteral("  AND Reservations.GuestNumber = Transactions.GuestNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber")
          << QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber")
          << QStringLiteral("LEFT OUTER JOIN InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = Transactions.TransactionNumber")
          << QStringLiteral("LEFT OUTER JOIN Invoice I WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice")
          << QStringLiteral("LEFT OUTER JOIN Personel PTran (NOLOCK) ON PTran.UserIDNumber = Transactions.UserIDNumber")
          << QStringLiteral("LEFT OUTER JOIN Personel PTranVATSum (NOLOCK) ON PTranVATSum.UserIDNumber = TransactionsVATSum.UserIDNumber")
          << QStringLiteral("LEFT OUTER JOIN Personel PTranVAT (NOLOCK) ON PTranVAT.UserIDNumber = TransactionsVAT.UserIDNumber")
          << QStringLiteral("WHERE 1=1") << QStringLiteral("AND Transactions.FolioNumber = Folios.FolioNumber")
          << QStringLiteral("AND TransactionsVATSum.FolioNumber = Folios.FolioNumber") << QStringLiteral("AND TransactionsVAT.FolioNumber = Folios.FolioNumber")
          << QStringLiteral("AND Transactions.ShowOnBillFlag = 1") << QStringLiteral("AND Transactions.Payment = 0")
          << OwnerMovedLines(AIncludeMoved, QStringLiteral("Transactions"), QStringLiteral("PTran"))
          << OwnerMovedLines(AIncludeMoved, QStringLiteral("TransactionsVATSum"), QStringLiteral("PTranVATSum"))
          << OwnerMovedLines(AIncludeMoved, QStringLiteral("TransactionsVAT"), QStringLiteral("PTranVAT"))
          << QStringLiteral("AND AccountsVATSum.AccountType = ") + QString::number(int(TAccountType::atWare))
          << QStringLiteral("AND AccountsVAT.AccountType = ") + QString::number(int(TAccountType::atVAT))
          << QStringLiteral("AND ") + OwnerLinePeriod << OwnerLineFilters(statuses, rooms, hotels)
          // Only lines on a valid receipt.
          << QStringLiteral("AND I.CancelDate IS NULL") << QStringLiteral("AND I.ReceiptType > 0");
    if (AMixed)
        lines << QStringLiteral("AND Rooms.OwnerSettlementType = ") + QString::number(int(TOwnerSettlementType::ostPercentage));
    PrepareWithParams(QStringLiteral("SelectForOwnerSplitMixReport"), lines, OwnerLineOrder);
}

void TTransactionFX::SelectOwnerReservations(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AReservationStatusStr,
                                             const QString& ARoomNumberStr, int AHotelNumber)
{
    PrepareWithParams(QStringLiteral("SelectOwnerReservations"),
                {QStringLiteral("EXEC OwnerReportReservationsByTransactions :AStartDateTime, :AEndDateTime, :AReservationStatusStr, "
                               ":ARoomNumberStr, :AHotelNumber")});
    ParamByName(QStringLiteral("AStartDateTime")).SetAsDateTime(AStartDateTime);
    ParamByName(QStringLiteral("AEndDateTime")).SetAsDateTime(AEndDateTime);
    ParamByName(QStringLiteral("AReservationStatusStr")).SetAsString(AReservationStatusStr);
    ParamByName(QStringLiteral("ARoomNumberStr")).SetAsString(ARoomNumberStr);
    ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
}

void TTransactionFX::SelectOwnerYearStatement(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& ARoomNumberCSV,
                                              const QString& ACustomerNumberCSV, int AHotelNumber, bool AGroup, const QString& AWareGroupCSV,
                                              const QString& AWareCSV, bool AExcludeOwnerWare)
{
    PrepareWithParams(QStringLiteral("SelectOwnerYearStatement"),
                {QStringLiteral("EXEC OwnerYearStatement :AStartDate, :AEndDate, :ARoomNumberCSV, :AHotelNumber, :ACustomerNumberCSV, "
                               ":AGroupByWare, :AWareGroupCSV, :AWareCSV, :AExcludeOwnerWare")});
    ParamByName(QStringLiteral("AStartDate")).SetAsString(TransactionSpec::Date8(AStartDateTime));
    ParamByName(QStringLiteral("AEndDate")).SetAsString(TransactionSpec::Date8(AEndDateTime));
    ParamByName(QStringLiteral("ARoomNumberCSV")).SetAsString(ARoomNumberCSV);
    ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    ParamByName(QStringLiteral("ACustomerNumberCSV")).SetAsString(ACustomerNumberCSV);
    ParamByName(QStringLiteral("AGroupByWare")).SetAsBoolean(AGroup);
    ParamByName(QStringLiteral("AWareGroupCSV")).SetAsString(AWareGroupCSV);
    ParamByName(QStringLiteral("AWareCSV")).SetAsString(AWareCSV);
    ParamByName(QStringLiteral("AExcludeOwnerWare")).SetAsBoolean(AExcludeOwnerWare);
}

Currency TTransactionFX::GetOwnerTotalPayout(TDbState* AXState, int ARoomNumber, TDateTime AStartDateTime, TDateTime AEndDateTime,
                                             int AHotelNumber)
{
    TExtStoredProc proc(nullptr, QStringLiteral("OwnerGetPaymentTotal"), AXState);
    proc.ParamByName(QStringLiteral("ARoomNumber")).SetAsInteger(ARoomNumber);
    proc.ParamByName(QStringLiteral("AStartDateTime")).SetAsDateTime(AStartDateTime);
    proc.ParamByName(QStringLiteral("AEndDateTime")).SetAsDateTime(AEndDateTime);
    proc.ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    TParam& total = proc.ParamByName(QStringLiteral("ATotal"));
    total.SetParamType(TParamType::ptInputOutput);
    total.Clear();
    proc.ExecProc();
    return GetParamAsCurrency(proc.ParamByName(QStringLiteral("ATotal")));
}

Currency TTransactionFX::AmountByDebit(const QString& AProcName, const QStringList& ASelect, int AWareNumber, int& APieces, TDateTime AStartDate,
                                       TDateTime AEndDate, int ARoomNumber, bool AShowOnBill, int AHotelCustomerNumber)
{
    QStringList where{QStringLiteral("AND Transactions.WareNumber = ") + Num(AWareNumber)};
    where << (AShowOnBill ? QStringLiteral("AND ShowOnBillFlag = 1")
                          : QStringLiteral("AND ((Debit = 1) AND (Pieces > 0) OR (Debit = 0) AND (Pieces < 0))"));
    if (AStartDate.Value() > 0 && AEndDate.Value() > 0)
        where << QStringLiteral("AND CONVERT(CHAR(8), DateStamp, 112) BETWEEN '") + TransactionSpec::Date8(AStartDate) + QStringLiteral("' AND '")
                     + TransactionSpec::Date8(AEndDate) + QStringLiteral("'");
    if (ARoomNumber >= 0)
        where << QStringLiteral("AND Transactions.Note LIKE '") + Num(ARoomNumber) + QStringLiteral("'");
    if (AHotelCustomerNumber >= 0)
        where << QStringLiteral("AND Transactions.HotelCustomernumber = ") + Num(AHotelCustomerNumber);
    where << QStringLiteral("GROUP BY Debit");
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, AProcName, ASelect);
    TStringListFX& conditions = WhereSQL();
    conditions.BeginUpdate();
    conditions.Clear();
    for (const QString& line : where)
        conditions.Add(line);
    conditions.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Debit DESC"));
    Open();
    Currency result;
    for (First(); !Eof(); Next()) {
        const Currency amount = FieldByName(QStringLiteral("Amount"))->AsCurrency();
        const int pieces = FieldByName(QStringLiteral("Pieces"))->AsInteger();
        if (FieldByName(QStringLiteral("Debit"))->AsBoolean()) {
            result = result + amount;
            TInteger::IncR(APieces, pieces);
        } else {
            result = result - amount;
            TInteger::IncR(APieces, -pieces);
        }
    }
    Close();
    return result;
}

Currency TTransactionFX::GetAmountByReferenceWareNumber(int AReferenceNumber, int AWareNumber, int AGuestNumber, int& APieces,
                                                        TDateTime AStartDate, TDateTime AEndDate, int ARoomNumber, bool AShowOnBill,
                                                        int AHotelCustomerNumber)
{
    APieces = 0;
    if (AReferenceNumber < 1 || AWareNumber < 1)
        return Currency();
    QStringList select{QStringLiteral("SELECT SUM(PriceOverwrite) AS Amount, SUM(Pieces) AS Pieces, Debit"),
                       QStringLiteral("FROM Transactions  WITH (NOLOCK)"),
                       QStringLiteral("INNER JOIN Folios  WITH (NOLOCK) ON Transactions.FolioNumber = Folios.FolioNumber"),
                       QStringLiteral("  AND Folios.ReferenceNumber = ") + Num(AReferenceNumber)};
    if (ARoomNumber == AnyRoomOfGuest)
        select << QStringLiteral("  AND Folios.GuestNumber = ") + Num(AGuestNumber);
    return AmountByDebit(QStringLiteral("GetAmountByReferenceWareNumber"), select, AWareNumber, APieces, AStartDate, AEndDate, ARoomNumber,
                         AShowOnBill, AHotelCustomerNumber);
}

Currency TTransactionFX::GetAmountByGuestWareNumber(int AReferenceNumber, int AWareNumber, int AGuestNumber, int AFolioNumber, int& APieces,
                                                    TDateTime AStartDate, TDateTime AEndDate, int ARoomNumber, bool AShowOnBill,
                                                    int AHotelCustomerNumber)
{
    APieces = 0;
    if (AReferenceNumber < 1 || AWareNumber < 1)
        return Currency();
    const QStringList select{QStringLiteral("SELECT SUM(PriceOverwrite) AS Amount, SUM(Pieces) AS Pieces, Debit"),
                             QStringLiteral("FROM Transactions  WITH (NOLOCK)"),
                             QStringLiteral("INNER JOIN FOLIOS  WITH (NOLOCK) ON Transactions.FolioNumber = FOLIOS.FolioNumber AND "
                                            "Folios.ReferenceNumber = ")
                                 + Num(AReferenceNumber) + QStringLiteral(" AND Transactions.GuestNumber = ") + Num(AGuestNumber)
                                 + QStringLiteral(" AND Transactions.FolioNumber = ") + Num(AFolioNumber)};
    return AmountByDebit(QStringLiteral("GetAmountByGuestWareNumber"), select, AWareNumber, APieces, AStartDate, AEndDate, ARoomNumber,
                         AShowOnBill, AHotelCustomerNumber);
}
