// The room-list select, part by part: columns, joins and conditions, each reading only the
// criteria records and the facts handed in.
#include "Units/lists/RoomListSelect.h"

#include "Units/lists/MemQueryTable.h"

#include "Platform/rtl/StringList.h"
#include "Units/followups/FollowupTL.h"
#include "Units/lists/ListSQL.h"
#include "Units/reservations/ReservationSQL.h"

using ListSQL::Quoted;

namespace {

using ListSQL::AddressValue;
using ListSQL::HeadGuest;
using ListSQL::RowGuest;

// One column of the customer linked to the row's address of AType.
QString CustomerValue(const QString& AColumn, int AType, const QString& AAs)
{
    return QStringLiteral("(SELECT TOP 1 %1 FROM Customer WITH (NOLOCK) WHERE CustomerNumber = (SELECT TOP 1 Link FROM ReservationAddress "
                          "WITH (NOLOCK) WHERE AddressNumber IN (SELECT AddressNumber FROM ReservationAddressXTab WITH (NOLOCK) WHERE "
                          "ReferenceNumber = Reservations.ReferenceNumber AND GuestNumber = Reservations.GuestNumber) AND AddressType = %2)) AS %3,")
        .arg(AColumn)
        .arg(AType)
        .arg(AAs);
}

QString CountryGroup(const QString& AColumn, const QString& AAs)
{
    return QStringLiteral("CASE WHEN ISNULL((SELECT TOP 1 %1 FROM Countries WITH (NOLOCK) WHERE CountryCode = raGuest.CountryCode), 0) = 0 "
                          "THEN (SELECT TOP 1 %1 FROM Countries WITH (NOLOCK) WHERE CountryNumber = raGuest.CountryNumber) "
                          "ELSE (SELECT TOP 1 %1 FROM Countries WITH (NOLOCK) WHERE CountryCode = raGuest.CountryCode) END AS %2,")
        .arg(AColumn, AAs);
}

// The product name of the line's (head row) or the row's own product slot.
QString SlotProduct(const QString& ASlot)
{
    return QStringLiteral("CASE Reservations.GuestNumber WHEN 0 THEN (SELECT ProductName FROM Products WITH (NOLOCK) WHERE ProductNumber = "
                          "ReservationRoomLine.ProductNumber%1) ELSE (SELECT ProductName FROM Products WITH (NOLOCK) WHERE ProductNumber = "
                          "Reservations.ProductNumber%1) END")
        .arg(ASlot);
}

} // namespace

void TRoomListSelect::AddAdditionalResInfoColumns(TStringList& ASQL) const
{
    ASQL.Add(QStringLiteral("Reservations.PassportNumber, "));
    if (RoomCriteria.IncludeFlagText)
        for (const char* flag : {"A", "B", "C", "D"})
            ASQL.Add(CustomerValue(QStringLiteral("Flag") + QLatin1String(flag), 1, QStringLiteral("GuestFlag") + QLatin1String(flag)));
    ASQL.Add(QStringLiteral("raGuest.FirstName AS GuestFirstName, raGuest.LastName AS GuestLastName, raGuest.Address1 AS GuestAddress1, "
                            "raGuest.Address2 AS GuestAddress2, raGuest.Address3 AS GuestAddress3,"));
    ASQL.Add(QStringLiteral("raGuest.ZipCode AS GuestZip, raGuest.Phone AS GuestPhone, raGuest.Cell AS GuestCell, raGuest.Email AS GuestEmail,"));
    ASQL.Add(QStringLiteral("CASE WHEN raGuest.City = '' THEN"));
    ASQL.Add(QStringLiteral("  (SELECT TOP 1 CityName FROM ZipCodes WITH (NOLOCK) WHERE CountryNumber = raGuest.CountryNumber AND ZipCode = raGuest.ZipCode)"));
    ASQL.Add(QStringLiteral("ELSE raGuest.City"));
    ASQL.Add(QStringLiteral("END AS GuestCity, "));
    const std::pair<const char*, const char*> company[] = {{"Address1", "CompanyAddress1"}, {"Address2", "CompanyAddress2"},
                                                           {"Address3", "CompanyAddress3"}, {"ZipCode", "CompanyZip"},
                                                           {"City", "CompanyCity"},         {"Phone", "CompanyPhone"},
                                                           {"Email", "CompanyEmail"},       {"Fax", "CompanyFax"}};
    for (const auto& [column, as] : company)
        ASQL.Add(AddressValue(QLatin1String(column), TAddressType::atCompany, RowGuest, QLatin1String(as), false));
}

void TRoomListSelect::AddTessoraColumns(TStringList& ASQL) const
{
    ASQL.Add(CustomerValue(QStringLiteral("MemberCardNumber"), 1, QStringLiteral("MemberCardNumber")));
    const auto productType = [](const QString& ATable, const QString& AColumn, const QString& AProduct, const QString& AAs) {
        return QStringLiteral("(SELECT TOP 1 t.Text FROM %1 t WITH (NOLOCK) INNER JOIN Products pt WITH (NOLOCK) ON pt.%2 = t.%2 "
                              "WHERE pt.ProductNumber = %3) AS %4,")
            .arg(ATable, AColumn, AProduct, AAs);
    };
    ASQL.Add(productType(QStringLiteral("ProductTypes"), QStringLiteral("ProductTypeNumber"), QStringLiteral("ReservationRoomLine.ProductNumber"),
                         QStringLiteral("SpecProductTypeText")));
    ASQL.Add(productType(QStringLiteral("ProductTypes"), QStringLiteral("ProductTypeNumber"), QStringLiteral("Reservations.ProductNumber"),
                         QStringLiteral("ProductTypeText")));
    ASQL.Add(productType(QStringLiteral("ProductSubTypes"), QStringLiteral("ProductSubTypeNumber"), QStringLiteral("ReservationRoomLine.ProductNumber"),
                         QStringLiteral("SpecProductSubTypeText")));
    ASQL.Add(productType(QStringLiteral("ProductSubTypes"), QStringLiteral("ProductSubTypeNumber"), QStringLiteral("Reservations.ProductNumber"),
                         QStringLiteral("ProductSubTypeText")));
    QString debtor = CustomerValue(QStringLiteral("DebtorAccount"), 4, QStringLiteral("AgentExternDebitorNumber"));
    debtor.chop(QStringLiteral(" AS AgentExternDebitorNumber,").size());
    ASQL.Add(QStringLiteral("ISNULL(") + debtor + QStringLiteral(", 0) AS AgentExternDebitorNumber,"));
    ASQL.Add(CustomerValue(QStringLiteral("MemberCardNumber"), 4, QStringLiteral("AgentMemberCardNumber")));
    ASQL.Add(QStringLiteral("Reservations.CancellationPercent, Reservations.ReservationCreateDate,"));
    ASQL.Add(AddressValue(QStringLiteral("Link"), TAddressType::atCompany, HeadGuest, QStringLiteral("CompanyCustomerNumber")));
    ASQL.Add(AddressValue(QStringLiteral("Link"), TAddressType::atAgency, HeadGuest, QStringLiteral("AgencyCustomerNumber")));
    ASQL.Add(AddressValue(QStringLiteral("Link"), TAddressType::atAgent, HeadGuest, QStringLiteral("AgentCustomerNumber")));
    ASQL.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atAgent, HeadGuest, QStringLiteral("AgentName")));
    ASQL.Add(AddressValue(QStringLiteral("Phone"), TAddressType::atAgent, HeadGuest, QStringLiteral("AgentPhone")));
    ASQL.Add(AddressValue(QStringLiteral("AttentionName"), TAddressType::atAgent, HeadGuest, QStringLiteral("AgentAttentionName")));
    ASQL.Add(AddressValue(QStringLiteral("AttentionName"), TAddressType::atCompany, HeadGuest, QStringLiteral("CompanyAttentionName")));
}

TRoomListSelect::TRoomListSelect(const TListCriteria& ACriteria, const TRoomListCriteria& ARoomCriteria, const THallListCriteria& AHallCriteria)
    : Criteria(ACriteria),
      RoomCriteria(ARoomCriteria),
      HallCriteria(AHallCriteria),
      F(Quoted(ReservationSQL::Date8(ACriteria.FromDate))),
      T(Quoted(ReservationSQL::Date8(ACriteria.ToDate))),
      N(QString::number(ARoomCriteria.MinRooms)),
      references(ReservationSQL::NumberList(ACriteria.ReferenceNumberStr)),
      customers(ReservationSQL::NumberList(ACriteria.CustomerNumbers)),
      guests(ReservationSQL::NumberList(ACriteria.GuestNumberCSV)),
      products(ReservationSQL::NumberList(ACriteria.Products)),
      segments(ReservationSQL::NumberList(ACriteria.SegmentCSV)),
      guestTypes(ReservationSQL::NumberList(ACriteria.GuestTypeCSV)),
      pointsOfSale(ReservationSQL::NumberList(ACriteria.PointOfSaleCSV)),
      campaigns(ReservationSQL::NumberList(ACriteria.CampaignCodeCSV)),
      projects(ReservationSQL::NumberList(ACriteria.ProjectCodeCSV)),
      roomTypes(ReservationSQL::NumberList(ACriteria.RoomTypeCSV)),
      payments(ReservationSQL::NumberList(ACriteria.PaymentTypeCSV)),
      users(ReservationSQL::NumberList(ACriteria.UserIDCSV)),
      allotments(ReservationSQL::NumberList(ACriteria.AllotmentCSV)),
      hotels(ReservationSQL::NumberList(ACriteria.HotelNumbers)),
      Statuses(ACriteria.StatusesCSV()),
      Types(ACriteria.TypesCSV()),
      maxGuest(QStringLiteral("(SELECT MAX(GuestNumber) FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = "
                              "Reservations.ReferenceNumber) AS %1,")),
      roomTypesWanted(!ARoomCriteria.Optimized || ARoomCriteria.GetTheRoomTypes),
      halls(ARoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfHalls) || !ARoomCriteria.FullInclude()),
      tables(ARoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfTables) || !ARoomCriteria.FullInclude()),
      courseMain(AHallCriteria.IncludeHallNameList && AHallCriteria.ReportCourseMainReservation != TReportOwnerReservation::rorIncluded)
{
}

void TRoomListSelect::AddTo(TStringList& sql, const TFacts& facts, ListSQL::TBoundValues& values) const
{
    if (RoomCriteria.StaysOnly && !RoomCriteria.NCCReport) {
        AddStayOnlyColumns(sql, facts);
    } else if (RoomCriteria.GuestFactsOnly && !RoomCriteria.NCCReport) {
        AddGuestFactColumns(sql, facts);
    } else {
        AddGuestColumns(sql, facts);
        AddStayColumns(sql);
    }
    AddFrom(sql, facts);
    AddJoins(sql);
    AddConditions(sql, facts, values);
    if (RoomCriteria.NCCReport)
        sql.Add(QStringLiteral("ORDER BY LogDate"));
    else if (Criteria.QueryType == TQueryType::qtArrivalDate)
        sql.Add(QStringLiteral("ORDER BY Reservations.ReferenceNumber, Reservations.GUESTNUMBER, Reservations.ArrivalDate"));
    else if (Criteria.QueryType == TQueryType::qtInHouse)
        sql.Add(QStringLiteral("ORDER BY ReservationRoomLine.LineNumber, Reservations.ReferenceNumber, Reservations.GUESTNUMBER, Reservations.ArrivalDate"));
}

QString TRoomListSelect::YieldSelect() const
{
    return QStringLiteral("/*TMemQueryTable.InitializeQueryRooms*/SELECT * FROM RoomBookingStatusYield WITH (NOLOCK) "
                          "WHERE DateStamp BETWEEN CONVERT(DATETIME, %1, 112) AND CONVERT(DATETIME, %2, 112)")
        .arg(F, T);
}

// The select's head: the row's guest number and hotel, and the line's second product day.
void TRoomListSelect::AddHead(TStringList& sql, const TFacts& facts) const
{
    QString head = QStringLiteral("/*TMemQueryTable.InitializeQueryRooms*/SELECT ") + (RoomCriteria.NCCReport ? QStringLiteral("DISTINCT") : QString())
                   + QStringLiteral(" RESERVATIONS.GuestNumber,");
    if (facts.MixedResources) {
        sql.Add(head);
        sql.Add(QStringLiteral("CASE WHEN ReservationRoomLine.RoomNumber IS NULL THEN ReservationMain.HotelNumber ELSE Rooms.HotelNumber END AS HotelNumber,"));
        sql.Add(QStringLiteral("RESERVATIONROOMLINE.Day2 AS SpecDay2, "));
    } else {
        sql.Add(head + QStringLiteral(" RESERVATIONMAIN.HotelNumber, RESERVATIONROOMLINE.Day2 AS SpecDay2, "));
    }
}

QString TRoomListSelect::ReferenceColumn() const
{
    return RoomCriteria.GroupByMainCourseReservation ? QStringLiteral("resresx.FK_ReferenceNumber AS ReferenceNumber,")
                                                     : QStringLiteral("Reservations.ReferenceNumber,");
}

void TRoomListSelect::AddStayOnlyColumns(TStringList& sql, const TFacts& facts) const
{
    AddHead(sql, facts);
    sql.Add(QStringLiteral("Reservations.Status,"));
    sql.Add(ReferenceColumn());
    if (RoomCriteria.Optimized)
        sql.Add(QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.ReferenceNumber = "
                               "Reservations.ReferenceNumber) AS NumberOfRoomlines,"));
    // The room types' codes, not their keys, texts and persons.
    sql.Add(QStringLiteral("RoomTypesBooked.Type AS BookedType, RoomTypesBooked.Type AS SpecBookedType,"));
    sql.Add(QStringLiteral("Rooms1.Number AS SpecRoomNumber, Rooms1.RoomNumber AS SpecRoomNumberId, Rooms1.Name AS SpecRoomName,"));
    sql.Add(QStringLiteral("RoomTypes1.Type AS AllocatedType,"));
    sql.Add(QStringLiteral("Reservations.PaysAdults, Reservations.PaysChildren1, Reservations.PaysChildren2,"));
    sql.Add(QStringLiteral("RESERVATIONS.ArrivalDate, RESERVATIONS.ArrivalTime, RESERVATIONS.DepartureDate, RESERVATIONS.DepartureTime, "));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.NumberOfRooms AS SpecNumberOfRooms, RESERVATIONS.ProductNumber, "));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.ArrivalDate AS SpecArrivalDate, RESERVATIONROOMLINE.ArrivalTime AS SpecArrivalTime, "
                           "RESERVATIONROOMLINE.DepartureDate AS SpecDepartureDate, RESERVATIONROOMLINE.DepartureTime AS SpecDepartureTime, "));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.LINENUMBER, RESERVATIONROOMLINE.ProductNumber AS SpecProductNumber"));
}

// The row's and the room line's price slots, whether each was set by hand, and who pays: both
// the full select and the guests' facts read them under these names.
void TRoomListSelect::AddPriceSlotColumns(TStringList& sql)
{
    sql.Add(QStringLiteral("Reservations.PriceOverwritten, Reservations.PriceOverwritten2, Reservations.PriceOverwritten3, Reservations.PriceOverwritten4,"));
    sql.Add(QStringLiteral("Reservations.FirstPrice1 AS price1, Reservations.FirstPrice2 AS price2, Reservations.FirstPrice3 AS price3, "
                           "Reservations.FirstPrice4 AS price4,"));
    sql.Add(QStringLiteral("Reservations.PaysAdults, Reservations.PaysChildren1, Reservations.PaysChildren2,"));
    sql.Add(QStringLiteral("ReservationRoomLine.PriceOverwritten AS SpecPriceOverWritten, ReservationRoomLine.PriceOverwritten2 AS SpecPriceOverwritten2, "
                           "ReservationRoomLine.PriceOverwritten3 AS SpecPriceOverwritten3, ReservationRoomLine.PriceOverwritten4 AS SpecPriceOverwritten4,"));
}

// The room line's rooms, stay and persons and the row's price, which both the full select and
// the guests' facts read under these names.
void TRoomListSelect::AddRoomLineStayColumns(TStringList& sql)
{
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.NumberOfRooms AS SpecNumberOfRooms, "));
    sql.Add(QStringLiteral("RESERVATIONS.Day2, RESERVATIONS.ProductNumber, RESERVATIONS.Price, RESERVATIONS.TotalPrice, "));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.ArrivalDate AS SpecArrivalDate, RESERVATIONROOMLINE.ArrivalTime AS SpecArrivalTime, "
                           "RESERVATIONROOMLINE.DepartureDate AS SpecDepartureDate, RESERVATIONROOMLINE.DepartureTime AS SpecDepartureTime, "
                           "RESERVATIONROOMLINE.Adults AS SpecAdults, RESERVATIONROOMLINE.Children1 AS SpecChildren1, "
                           "RESERVATIONROOMLINE.Children2 AS SpecChildren2, "));
}

// ", ... AS DepartureProduct": the product of the stay's last product slot that is set.
void TRoomListSelect::AddDepartureProductColumn(TStringList& sql)
{
    const auto last = [](const QString& ATable) {
        return QStringLiteral("(SELECT ProductName FROM Products WITH (NOLOCK) WHERE ProductNumber = CASE WHEN %1.ProductNumber4 > 0 THEN "
                              "%1.ProductNumber4 WHEN %1.ProductNumber3 > 0 THEN %1.ProductNumber3 WHEN %1.ProductNumber2 > 0 THEN "
                              "%1.ProductNumber2 ELSE %1.ProductNumber END)")
            .arg(ATable);
    };
    sql.Add(QStringLiteral(", CASE Reservations.GuestNumber WHEN 0 THEN ") + last(QStringLiteral("ReservationRoomLine")) + QStringLiteral(" ELSE ")
            + last(QStringLiteral("Reservations")) + QStringLiteral(" END AS DepartureProduct"));
}

// The full select's columns that the guests' facts read: the row's keys, status and highest
// guest (the "- " of a named guest), the prices and payers by which the day's product and
// price are found, the guest's name and country, the company and agency, the room and the
// room types' codes, the stay and persons, the payment, segment, products and notes, and the
// departure's product. Each is the same expression under the same name as in the full
// select, the first where it names one twice.
void TRoomListSelect::AddGuestFactColumns(TStringList& sql, const TFacts& facts) const
{
    AddHead(sql, facts);
    sql.Add(QStringLiteral("Reservations.Status,"));
    sql.Add(ReferenceColumn());
    if (RoomCriteria.IncludeGroupSeperator || RoomCriteria.MinNrOfRooms > 0)
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atGuest, HeadGuest, QStringLiteral("ArrName")));
    sql.Add(maxGuest.arg(QStringLiteral("MaxGuestNumber")));
    AddPriceSlotColumns(sql);
    sql.Add(QStringLiteral("ReservationRoomLine.FirstPrice2 AS SpecPrice2, ReservationRoomLine.FirstPrice3 AS SpecPrice3, "
                           "ReservationRoomLine.FirstPrice4 AS SpecPrice4,"));
    sql.Add(QStringLiteral("Segments.Text AS MarketSegment,"));
    sql.Add(QStringLiteral("raGuest.LastName, raGuest.FirstName,"));
    sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atCompany, RowGuest, QStringLiteral("CompanyName")));
    sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atAgency, RowGuest, QStringLiteral("AgencyName")));
    sql.Add(QStringLiteral("raGuest.CountryCode AS CountryCode,"));
    sql.Add(QStringLiteral("RoomTypesBooked.Type AS BookedType, RoomTypesBooked.Type AS SpecBookedType,"));
    sql.Add(QStringLiteral("Rooms1.Number AS SpecRoomNumber, Rooms1.RoomNumber AS SpecRoomNumberId, Rooms1.Name AS SpecRoomName,"));
    sql.Add(QStringLiteral("RoomTypes1.Type AS AllocatedType,"));
    sql.Add(QStringLiteral("RESERVATIONS.ArrivalDate, RESERVATIONS.ArrivalTime, RESERVATIONS.CREDITMAX, RESERVATIONS.DepartureDate, "
                           "RESERVATIONS.DepartureTime, "));
    for (const char* pax : {"Adults", "Children1", "Children2"})
        sql.Add(QStringLiteral("CASE Reservations.GuestNumber WHEN 0 THEN ReservationRoomLine.%1 ELSE Reservations.%1 END AS %1, ").arg(QLatin1String(pax)));
    sql.Add(QStringLiteral("(SELECT TOP 1 WareName FROM Ware WITH (NOLOCK) WHERE WareNumber = Reservations.MethodOfPayment) AS MethodOfPaymentText,"));
    AddRoomLineStayColumns(sql);
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.LINENUMBER, RESERVATIONMAIN.ReservationType, RESERVATIONRoomline.BookedTypeNumber, "));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.ProductNumber AS SpecProductNumber, RESERVATIONROOMLINE.Price AS SpecPrice, "
                           "RESERVATIONROOMLINE.TotalPrice AS SpecTotalPrice, "));
    if (Criteria.IncludeNotes)
        sql.Add(QStringLiteral("ResNotes.Text AS ReceptionNote, ResNotes1.Text AS ArrangementNote, ResNotes2.Text AS SalesNote,"));
    sql.Add(QStringLiteral("RESERVATIONS.METHODOFPAYMENT,"));
    sql.Add(QStringLiteral("p1.ProductName AS SpecProduct, p2.ProductName AS SpecProduct2, p3.ProductName AS SpecProduct3, p4.ProductName AS SpecProduct4,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.day3 as SpecDay3, RESERVATIONROOMLINE.day4 as SpecDay4, "));
    sql.Add(QStringLiteral("Reservations.Day3, Reservations.Day4 "));
    if (Criteria.QueryType == TQueryType::qtDepartureDate)
        AddDepartureProductColumn(sql);
}

// The room list's first columns: the row, its guest's country, prices and names, the codes and
// the room types.
void TRoomListSelect::AddGuestColumns(TStringList& sql, const TFacts& facts) const
{
    AddHead(sql, facts);
    if (RoomCriteria.NCCReport && !RoomCriteria.ShowCurrectResStatus)
        sql.Add(QStringLiteral("(SELECT dbo.GetReservationStatusAtDateFollowup(Reservations.ReferenceNumber, Reservations.GuestNumber, Followup.Date)) AS Status,"));
    else
        sql.Add(QStringLiteral("Reservations.Status,"));
    sql.Add(ReferenceColumn());
    if (!RoomCriteria.Optimized) {
        if (RoomCriteria.IncludeGroupSeperator || RoomCriteria.MinNrOfRooms > 0)
            sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atGuest, HeadGuest, QStringLiteral("ArrName")));
        if (Criteria.QueryType == TQueryType::qtArrivalDate && Criteria.includeDeposit) {
            if (RoomCriteria.IncludeGroupSeperator)
                sql.Add(QStringLiteral("dbo.DepositumDiff(Reservations.Referencenumber, 0, 0) AS MainDepDiff,"));
            sql.Add(QStringLiteral("dbo.DepositumDiff(Reservations.Referencenumber, Reservations.GuestNumber, 0) AS DepDiff,"));
        }
        sql.Add(maxGuest.arg(QStringLiteral("MaxGuestNumber")));
    }
    sql.Add(CountryGroup(QStringLiteral("CountryGroupNumber"), QStringLiteral("GroupNumber")));
    sql.Add(CountryGroup(QStringLiteral("CountryGroupNumber2"), QStringLiteral("GroupNumber2")));
    sql.Add(QStringLiteral("(SELECT TOP 1 CountryCode FROM Countries WITH (NOLOCK) WHERE CountryCode = raGuest.CountryCode) AS CountryCode1,"));
    sql.Add(QStringLiteral("(SELECT cs.CurrencyCode FROM Countries cs WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Country c WITH (NOLOCK) ON c.FK_OldCountry = cs.CountryNumber"));
    sql.Add(QStringLiteral("INNER JOIN Reservations r WITH (NOLOCK) ON r.Currency = c.PK_Country"));
    sql.Add(QStringLiteral("  AND r.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND r.GuestNumber = Reservations.GuestNumber) AS CurrencyCode,"));
    AddPriceSlotColumns(sql);
    sql.Add(QStringLiteral("ReservationRoomLine.FirstPrice1 AS SpacPrice, ReservationRoomLine.FirstPrice2 AS SpecPrice2, "
                           "ReservationRoomLine.FirstPrice3 AS SpecPrice3, ReservationRoomLine.FirstPrice4 AS SpecPrice4,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 CountryName FROM Countries WITH (NOLOCK) WHERE CountryNumber = raGuest.CountryNumber) AS CountryName,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 ISO_3166_A2 FROM Countries WITH (NOLOCK) WHERE CountryNumber = raGuest.CountryNumber) AS ISO2,"));
    sql.Add(QStringLiteral("raGuest.Link AS GuestCustomerNumber, raGuest.Title AS GuestTitle,"));
    if (RoomCriteria.IncludeAdditionalResInfo)
        AddAdditionalResInfoColumns(sql);
    if (RoomCriteria.IncludeTessoraInfo)
        AddTessoraColumns(sql);
    if (RoomCriteria.IncludeAdditionalResInfo) {
        sql.Add(QStringLiteral("((SELECT TOP 1 I1.BillNumber FROM Invoice I1 WITH (NOLOCK)"));
        sql.Add(QStringLiteral("  INNER JOIN InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkInvoice = I1.PkInvoice AND I1.ReceiptType > 0 AND I1.CancelDate IS NULL"));
        sql.Add(QStringLiteral("  INNER JOIN Transactions T1 WITH (NOLOCK) ON ITX.FkTransaction = T1.TransactionNumber"));
        sql.Add(QStringLiteral("  INNER JOIN Folios F1 WITH (NOLOCK) ON F1.FolioNumber = T1.FolioNumber"));
        sql.Add(QStringLiteral("    AND F1.ReferenceNumber = Reservations.ReferenceNumber AND F1.GuestNumber = Reservations.GuestNumber)) AS InvoiceBillNumber, "));
    }
    if (RoomCriteria.NCCReport) {
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atGuest, HeadGuest, QStringLiteral("LastName")));
        sql.Add(AddressValue(QStringLiteral("FirstName"), TAddressType::atGuest, HeadGuest, QStringLiteral("FirstName")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atCompany, HeadGuest, QStringLiteral("CompanyName")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atAgency, HeadGuest, QStringLiteral("AgencyName")));
    } else if (!RoomCriteria.Optimized) {
        sql.Add(QStringLiteral("raGuest.LastName, raGuest.FirstName,"));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atCompany, RowGuest, QStringLiteral("CompanyName")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atAgency, RowGuest, QStringLiteral("AgencyName")));
    }
    sql.Add(QStringLiteral("raGuest.CountryCode AS GuestCountry,"));
    sql.Add(AddressValue(QStringLiteral("COUNTRYCODE"), TAddressType::atCompany, RowGuest, QStringLiteral("CompanyCountry")));
    sql.Add(AddressValue(QStringLiteral("COUNTRYCODE"), TAddressType::atAgency, RowGuest, QStringLiteral("AgencyCountry")));
    const QString roomLines = QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.ReferenceNumber = "
                                             "Reservations.ReferenceNumber) AS NumberOfRoomlines,");
    if (RoomCriteria.Optimized)
        sql.Add(roomLines);
    if (RoomCriteria.IncludeGroupName)
        sql.Add(QStringLiteral("CountryGroups.GroupName,"));
    if (RoomCriteria.IncludeGroupSortNumber)
        sql.Add(QStringLiteral("CountryGroups.GroupSortNumber,"));
    if (RoomCriteria.IncludeGroupCode)
        sql.Add(QStringLiteral("CountryGroups.GroupCode,"));
    sql.Add(QStringLiteral("raGuest.CountryCode AS CountryCode, raGuest.CountryNumber AS CountryNumber,"));
    sql.Add(RoomCriteria.UseAllPurpose ? QStringLiteral("PurposeCodes.PurposeCodeNumber AS PurposeCodeNumber,")
                                       : QStringLiteral("ISNULL(PurposeCodes.ParentPurposeCodeNumber, PurposeCodes.PurposeCodeNumber) AS PurposeCodeNumber,"));
    sql.Add(QStringLiteral("PurposeCodes.Text AS PurposeText,"));
    sql.Add(QStringLiteral("Segments.Number AS SegmentsNumber, Segments.Text AS MarketSegment, Segments.ExternalAccommodationType,"));
    sql.Add(QStringLiteral("PointOfSales.Number AS PointOfSaleNumber, PointOfSales.Text AS PointOfSale,"));
    sql.Add(QStringLiteral("GuestTypes.TypeNumber AS GuestTypeNumber, GuestTypes.Text AS GuestType,"));
    if (roomTypesWanted) {
        sql.Add(QStringLiteral("RoomTypesBooked.Type AS BookedType, RoomTypesBooked.Text AS BookedTypeText, RoomTypesBooked.MaxPax AS BookedMaxPax, "
                               "RoomTypesBooked.DefaultPax AS BookedDefaultPax, RoomTypesBooked.RoomTypeNumber AS BookedRoomTypeNumber,"));
        sql.Add(maxGuest.arg(QStringLiteral("GuestNumberMax")));
        if (!RoomCriteria.NCCReport)
            sql.Add(QStringLiteral("RoomTypesBooked.Type AS SpecBookedType, RoomTypesBooked.Text AS SpecBookedTypeText, RoomTypesBooked.MaxPax AS SpecBookedMaxPax,"));
        sql.Add(QStringLiteral("RoomTypesBooked.DefaultPax AS SpecBookedDefaultPax, RoomTypesBooked.RoomTypeNumber AS SpecBookedRoomTypeNumber,"));
        sql.Add(QStringLiteral("Rooms1.Number AS SpecRoomNumber, Rooms1.RoomNumber AS SpecRoomNumberId, Rooms1.Name AS SpecRoomName,"));
        // The log variant joins no allocated room type.
        if (!RoomCriteria.NCCReport)
            sql.Add(QStringLiteral("RoomTypes1.Type AS AllocatedType, RoomTypes1.Text AS AllocatedTypeText, RoomTypes1.MaxPax AS AllocatedMaxPax, "
                                   "RoomTypes1.DefaultPax AS AllocatedDefaultPax, RoomTypes1.RoomTypeNumber AS AllocatedRoomTypeNumber,"));
        sql.Add(maxGuest.arg(QStringLiteral("MaxGuestNumber")));
        if (!RoomCriteria.NCCReport) {
            sql.Add(QStringLiteral("(SELECT COUNT(*) FROM ReservationRoomLineXTab x WITH (NOLOCK) WHERE x.LineNumber = ReservationRoomLine.LineNumber) AS LinkedRes,"));
            sql.Add(roomLines);
        }
    }
}

// The columns of the stay: dates, persons, payment, products and the optional facts.
void TRoomListSelect::AddStayColumns(TStringList& sql) const
{
    sql.Add(QStringLiteral("ALLOTMENTS.Name AS AllotmentName, RESERVATIONRoomline.BookedTypeNumber, RESERVATIONS.AltResNo,"));
    sql.Add(QStringLiteral("CASE WHEN dbo.IsReallyNumeric(SUBSTRING(AltResNo,5,2)) = 1 THEN"));
    sql.Add(QStringLiteral("  CASE WHEN CAST(SUBSTRING(AltResNo,5,2) AS INT) <= YEAR(GETDATE())%100 THEN 999 ELSE 888 END"));
    sql.Add(QStringLiteral("ELSE -1 END AS Sort,"));
    sql.Add(QStringLiteral("RESERVATIONS.ArrivalDate, "));
    sql.Add(QStringLiteral("RESERVATIONS.ArrivalTime, RESERVATIONS.CREDITMAX, RESERVATIONS.DepartureDate, RESERVATIONS.DepartureTime, Reservations.SplitBill, "));
    if (RoomCriteria.NCCReport)
        sql.Add(QStringLiteral("dbo.GetReservationCreateStatus(reservations.referencenumber) as CreatedStatus, "));
    for (const char* pax : {"Adults", "Children1", "Children2"})
        sql.Add(QStringLiteral("CASE Reservations.GuestNumber WHEN 0 THEN ReservationRoomLine.%1 ELSE Reservations.%1 END AS %1, ").arg(QLatin1String(pax)));
    if (RoomCriteria.NCCReport) {
        const auto confPax = [&sql](const QString& AAlias, const QString& ASuffix) {
            for (const char* pax : {"Adults", "Children1", "Children2"})
                sql.Add(QStringLiteral("%1.%2 AS %2%3,").arg(AAlias, QLatin1String(pax), ASuffix));
            sql.Add(QStringLiteral("%1.NumberOfRooms AS SpecNumberOf%2,").arg(AAlias, ASuffix));
        };
        if (RoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfHalls))
            confPax(QStringLiteral("ConfHall"), QStringLiteral("Halls"));
        if (RoomCriteria.ShowPaxFrom.Contains(TShowPaxFrom::spfTables))
            confPax(QStringLiteral("ConfTable"), QStringLiteral("Tables"));
    }
    sql.Add(QStringLiteral("(SELECT TOP 1 WareName FROM Ware WITH (NOLOCK) WHERE WareNumber = Reservations.MethodOfPayment) AS MethodOfPaymentText,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 Payment FROM Ware WITH (NOLOCK) WHERE WareNumber = Reservations.MethodOfPayment) AS MethodOfPaymentTypeNumber,"));
    AddRoomLineStayColumns(sql);
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.LINENUMBER, RESERVATIONMAIN.ReservationType, "));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.ProductNumber AS SpecProductNumber, RESERVATIONROOMLINE.Price AS SpecPrice, "
                           "RESERVATIONROOMLINE.TotalPrice AS SpecTotalPrice, RESERVATIONROOMLINE.BookedTypeNumber AS SpecBookedTypeNumber, "
                           "RESERVATIONROOMLINE.RoomNumber AS SpecRoomNumberID, "));
    if (Criteria.IncludeNotes)
        sql.Add(QStringLiteral("ResNotes.Text AS ReceptionNote, ResNotes1.Text AS ArrangementNote, ResNotes2.Text AS SalesNote,"));
    sql.Add(QStringLiteral("RESERVATIONS.POINTOFSALE, RESERVATIONS.MARKETSEGMENT, RESERVATIONS.METHODOFPAYMENT,"));
    if (RoomCriteria.NCCReport) {
        if (halls)
            sql.Add(QStringLiteral("(SELECT ProductName FROM Products WITH (NOLOCK) WHERE ProductNumber = ConfHall.ProductNumber) AS ConferenceProduct,"));
        if (tables)
            sql.Add(QStringLiteral("(SELECT ProductName FROM Products WITH (NOLOCK) WHERE ProductNumber = ConfTable.ProductNumber) AS ConferenceProduct,"));
        sql.Add(SlotProduct(QString()) + QStringLiteral(" AS Product,"));
        for (const char* slot : {"2", "3", "4"})
            sql.Add(SlotProduct(QLatin1String(slot)) + QStringLiteral(" AS Product") + QLatin1String(slot) + QLatin1Char(','));
    }
    sql.Add(QStringLiteral("p1.ProductName AS SpecProduct, p2.ProductName AS SpecProduct2, p3.ProductName AS SpecProduct3, p4.ProductName AS SpecProduct4,"));
    sql.Add(QStringLiteral("RESERVATIONROOMLINE.day2 as SpecDay2, RESERVATIONROOMLINE.day3 as SpecDay3, RESERVATIONROOMLINE.day4 as SpecDay4, "));
    sql.Add(QStringLiteral("Reservations.Day2, Reservations.Day3, Reservations.Day4 "));
    if (RoomCriteria.IncludeKVXInfo) {
        sql.Add(QStringLiteral(", Norvanto.KVX_Status, Norvanto.KVX_Tier, Norvanto.KVX_Program, Norvanto.KVX_Points, Norvanto.KVX_CustomerID,"));
        const auto external = [](const char* AKind, const char* AAs) {
            return QStringLiteral("dbo.GetReservationExternalReference(Reservations.ReferenceNumber, Reservations.GuestNumber, '%1') AS %2")
                .arg(QLatin1String(AKind), QLatin1String(AAs));
        };
        sql.Add(external("CONFIRMATION", "CRSConfNumber") + QLatin1Char(','));
        sql.Add(external("LEG", "CRSLegNo") + QLatin1Char(','));
        sql.Add(external("CANCEL", "CRSCancellationNo"));
    }
    if (Criteria.QueryType == TQueryType::qtDepartureDate)
        AddDepartureProductColumn(sql);
    sql.Add(QStringLiteral(", P.UserIdCode AS SalesPersonUserIdCode"));
    if (RoomCriteria.AddCreatedDate)
        sql.Add(QStringLiteral(", Reservations.ReservationCreateDate AS ResCreateDate"));
    sql.Add(QStringLiteral(", OnlinePayment.OnlinePaymentId, OnlinePayment.OnlineTransactionId, p1.ChangeOfBedSheets, "));
    sql.Add(QStringLiteral("Reservations.FK_CampaignCode,"));
    sql.Add(QStringLiteral("CASE WHEN Reservations.DiscountCustomerType = 1 THEN raGuest.RoomDiscountRate ELSE 0 END AS GuestRoomDiscountValue"));
}

// FROM and the joins of the stay variant (room lines and their rows) or of the log variant
// (rows and their log entries).
void TRoomListSelect::AddFrom(TStringList& sql, const TFacts& facts) const
{
    const bool mixed = facts.MixedResources;
    const QString roomJoins[] = {
        QStringLiteral("LEFT OUTER JOIN Allotments WITH (NOLOCK) ON ReservationMain.AllotmentNumber = Allotments.AllotmentNumber "),
        QStringLiteral("LEFT OUTER JOIN Rooms Rooms1 WITH (NOLOCK) ON Rooms1.RoomNumber = ReservationRoomLine.RoomNumber"),
        QStringLiteral("LEFT OUTER JOIN RoomTypes RoomTypes1 WITH (NOLOCK) ON RoomTypes1.RoomTypeNumber = Rooms1.RoomTypeNumber"),
        QStringLiteral("LEFT OUTER JOIN RoomTypes RoomTypesBooked WITH (NOLOCK) ON RoomTypesBooked.RoomTypeNumber = ReservationRoomLine.BookedTypeNumber")};
    const QString ownerJoin = QStringLiteral("LEFT OUTER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = RESERVATIONROOMLINE.RoomNumber");

    // The room counts read no sub-room or parent type.
    const bool counts = RoomCriteria.StaysOnly && !RoomCriteria.NCCReport;
    if (!RoomCriteria.NCCReport) {
        if (counts) {
            // Nothing: the columns end with the line's own.
        } else if (RoomCriteria.EnableSubRooms) {
            for (const char* line : {", CASE WHEN Rooms1.ParentRoomNumber IS NULL OR Rooms1.ParentRoomNumber = 0 THEN", " Rooms1.Number", "ELSE",
                                     "(SELECT TOP 1 r2.Number FROM Rooms r2 WITH (NOLOCK)  Where r2.RoomNumber = Rooms1.ParentRoomNumber)",
                                     "END AS MasterRoomNumber,", "CASE WHEN Rooms1.ParentRoomNumber IS NULL OR Rooms1.ParentRoomNumber = 0 THEN", "-1",
                                     "ELSE", " Rooms1.Number", "END AS SubRoomNumber"})
                sql.Add(QLatin1String(line));
        } else {
            sql.Add(QStringLiteral(", -1 AS SubRoomNumber, 0 AS MasterRoomNumber"));
        }
        if (!counts)
            sql.Add(QStringLiteral(", RoomTypesBooked.ParentRoomTypeNumber"));
        sql.Add(QStringLiteral("FROM ReservationRoomLine WITH (NOLOCK)"));
        sql.Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXTab.LineNumber"));
        sql.Add(QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = Reservations.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND ReservationRoomLineXTab.GuestNumber = RESERVATIONS.GuestNumber"));
        sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"));
        if (Criteria.IncludeNotes) {
            const bool perHotel = facts.NotesPerHotel;
            if (perHotel) {
                sql.Add(QStringLiteral("INNER JOIN RoomTypes rtNote WITH (NOLOCK) ON rtNote.RoomTypeNumber = ReservationRoomLine.BookedTypeNumber"));
                sql.Add(QStringLiteral("INNER JOIN Customer cNote WITH (NOLOCK) ON cNote.HotelNumber = rtNote.HotelNumber"));
                sql.Add(QStringLiteral("  AND ISNULL(cNote.MarkAsDeleted, 0) = 0"));
                sql.Add(QStringLiteral("  AND cNote.CustomerTypeNumber = 7"));
            }
            const char* aliases[] = {"ResNotes", "ResNotes1", "ResNotes2"};
            for (int page = 1; page <= 3; ++page)
                sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationNotes %1 WITH (NOLOCK) ON Reservations.ReferenceNumber = %1.ReferenceNumber AND "
                                       "Reservations.GuestNumber = %1.GuestNumber AND %1.NotePage = %2%3")
                            .arg(QLatin1String(aliases[page - 1]))
                            .arg(page)
                            .arg(perHotel ? QStringLiteral(" AND %1.FK_HotelCustomerNumber = cNote.CustomerNumber").arg(QLatin1String(aliases[page - 1]))
                                          : QString()));
        }
        sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationAddressXTab.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND Reservations.GuestNumber = ReservationAddressXTab.GuestNumber"));
        sql.Add(QStringLiteral("INNER JOIN ReservationAddress raGuest WITH (NOLOCK) ON raGuest.AddressNumber = ReservationAddressXTab.AddressNumber AND AddressType = 1"));
        for (const QString& join : roomJoins)
            sql.Add(join);
        if (!(RoomCriteria.IncludeOwnerReservations && !mixed && Criteria.RoomTypeCSV.isEmpty() && RoomCriteria.ExcludeOwnerTypeSet.IsEmpty()
              && RoomCriteria.ReportOwnerReservation == TReportOwnerReservation::rorIncluded))
            sql.Add(ownerJoin);
    } else {
        sql.Add(QStringLiteral(",(SELECT MIN(ArrivalDate) FROM RESERVATIONS A WITH (NOLOCK) WHERE a.referencenumber = reservations.referencenumber "
                               "and a.guestnumber = 0) as TotalArrivalDate"));
        sql.Add(QStringLiteral(",(SELECT MAX(DepartureDate) FROM RESERVATIONS A WITH (NOLOCK) WHERE a.referencenumber = reservations.referencenumber "
                               "and a.guestnumber = 0) as TotalDepartureDate"));
        sql.Add(QStringLiteral(",cast(followup.note as varchar(80)) as followupnote, FollowUp.SubType as LogType, convert(varchar(8), FollowUp.date, 112) "
                               "as LogDate, convert(varchar(8), FollowUp.CreatedDate, 108) as LogTime, Personel.UserIDCode "));
        sql.Add(QStringLiteral(", CONVERT(CHAR(8), Reservations.ReservationCreateDate, 112) AS Created"));
        sql.Add(QStringLiteral(", Followup.FollowupNumber"));
        sql.Add(QStringLiteral(", RoomTypesBooked.ParentRoomTypeNumber"));
        sql.Add(QStringLiteral(", (SELECT MAX(f.Tag) FROM FollowUp f WITH (NOLOCK) INNER JOIN ReservationFollowUpXTab fx WITH (NOLOCK) ON "
                               "fx.FollowUpNumber = f.FollowUpNumber WHERE fx.ReferenceNumber = Reservations.ReferenceNumber AND fx.GuestNumber = "
                               "Reservations.GuestNumber) AS MaxFollowPage"));
        sql.Add(QStringLiteral("FROM ReservationMain WITH (NOLOCK)"));
        sql.Add(QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMain.ReferenceNumber"));
        sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab WITH (NOLOCK) ON ReservationAddressXTab.ReferenceNumber = Reservations.ReferenceNumber "
                               "AND ReservationAddressXTab.GuestNumber = Reservations.GuestNumber"));
        sql.Add(QStringLiteral("INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = ReservationAddressXTab.AddressNumber"));
        sql.Add(QStringLiteral("INNER JOIN ReservationFollowUpXTab WITH (NOLOCK) ON ReservationFollowUpXTab.ReferenceNumber = Reservations.ReferenceNumber "
                               "AND ReservationFollowUpXTab.GuestNumber = Reservations.GuestNumber"));
        sql.Add(QStringLiteral("INNER JOIN FollowUp WITH (NOLOCK) ON ReservationFollowUpXTab.FollowUpNumber = FollowUp.FollowUpNumber"));
        // Only the reservation log: to-dos and deposits share the subtype numbers.
        sql.Add(QStringLiteral("  AND FollowUp.Type = %1").arg(int(TFollowUpType::futLogReservation)));
        QString kinds;
        if (RoomCriteria.IncludeNamelistCreatedLogs) {
            if (RoomCriteria.IncludeChanged)
                kinds += QStringLiteral("2,4,");
        } else {
            kinds += QStringLiteral("5,4,");
        }
        if (RoomCriteria.IncludeNew)
            kinds += QStringLiteral("1,");
        if (RoomCriteria.IncludeDestroyed)
            kinds += QStringLiteral("3,");
        kinds.chop(1);
        // No kind asked for lists no log rather than breaking the statement.
        sql.Add(QStringLiteral("  AND FollowUp.SubType IN ( ") + (kinds.isEmpty() ? QStringLiteral("-1") : kinds) + QLatin1Char(')'));
        sql.Add(QStringLiteral("  AND Followup.Date BETWEEN CONVERT(DATETIME, %1)").arg(Quoted(ReservationSQL::Date8(Criteria.FromDate) + QStringLiteral(" 00:00:00:000"))));
        sql.Add(QStringLiteral("    AND CONVERT(DATETIME, %1)").arg(Quoted(ReservationSQL::Date8(Criteria.ToDate) + QStringLiteral(" 23:59:59:997"))));
        sql.Add(QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON FollowUp.CreatedBy = Personel.UserIDNumber ")
                + (users.isEmpty() ? QString() : QStringLiteral(" AND Personel.UserIDNumber IN (") + users + QLatin1Char(')')));
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationRoomLineXTab.ReferenceNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LINENUMBER = ReservationRoomLineXTab.LineNumber"));
        sql.Add(roomJoins[0]);
        sql.Add(roomJoins[1]);
        sql.Add(roomJoins[3]);
        if (mixed || RoomCriteria.ReportOwnerReservation != TReportOwnerReservation::rorIncluded)
            sql.Add(ownerJoin);
        if (halls)
            sql.Add(QStringLiteral("FULL OUTER JOIN ReservationConferenceLine ConfHall WITH (NOLOCK) ON ConfHall.ReferenceNumber = Reservations.ReferenceNumber "
                                   "AND ConfHall.TableBooking = 0"));
        if (tables)
            sql.Add(QStringLiteral("FULL OUTER JOIN ReservationConferenceLine ConfTable WITH (NOLOCK) ON ConfTable.ReferenceNumber = Reservations.ReferenceNumber "
                                   "AND ConfTable.GuestNo = Reservations.GuestNumber AND ConfTable.TableBooking = 1"));
        sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab raxGuest WITH (NOLOCK) ON Reservations.ReferenceNumber = raxGuest.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND Reservations.GuestNumber = raxGuest.GuestNumber"));
        sql.Add(QStringLiteral("INNER JOIN ReservationAddress raGuest WITH (NOLOCK) ON raxGuest.AddressNumber = raGuest.AddressNumber"));
        sql.Add(QStringLiteral("  AND raGuest.AddressType = 1"));
    }

}

// The joins of both variants.
void TRoomListSelect::AddJoins(TStringList& sql) const
{
    if (RoomCriteria.IncludeKVXInfo)
        sql.Add(QStringLiteral("LEFT OUTER JOIN Norvanto WITH (NOLOCK) ON Norvanto.KVX_ID = raGuest.FK_Norvanto"));
    // The room counts' list reads no column of the joins below but the course main
    // reservation's (a further row that one of them adds gives no further line: the reading
    // adds a row's line of a day once), and no condition reads them.
    const QString mainOfSub = QStringLiteral("LEFT OUTER JOIN ReservationReservationXtab resresx WITH (NOLOCK) ON resresx.FK_ReferenceNumberSub = "
                                             "ReservationMain.ReferenceNumber");
    const QString courseMainOfRow = QStringLiteral("LEFT OUTER JOIN ReservationReservationXtab resresx1 WITH (NOLOCK) ON "
                                                   "resresx1.FK_ReferenceNumberSub = Reservations.ReferenceNumber");
    if (RoomCriteria.StaysOnly && !RoomCriteria.NCCReport) {
        if (RoomCriteria.GroupByMainCourseReservation)
            sql.Add(mainOfSub);
        if (courseMain)
            sql.Add(courseMainOfRow);
        return;
    }
    sql.Add(mainOfSub);
    sql.Add(QStringLiteral("LEFT OUTER JOIN Personel P WITH (NOLOCK) ON p.UserIdNumber = ReservationMain.StaffID"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN PurposeCodes WITH (NOLOCK) ON PurposeCodes.PurposeCodeNumber = Reservations.PurposeCode"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Segments WITH (NOLOCK) ON Segments.Number = Reservations.MarketSegment"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN PointOfSales WITH (NOLOCK) ON PointOfSales.Number = Reservations.PointOfSale"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = Reservations.GuestType"));
    if (RoomCriteria.IncludeGroupCode || RoomCriteria.IncludeGroupName || RoomCriteria.IncludeGroupSortNumber) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = raGuest.CountryNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN CountryGroups WITH (NOLOCK) ON CountryGroups.GroupNumber = Countries.CountryGroupNumber"));
    }
    if (courseMain)
        sql.Add(courseMainOfRow);
    for (const char* slot : {"", "2", "3", "4"})
        sql.Add(QStringLiteral("LEFT OUTER JOIN Products p%1 WITH (NOLOCK) ON p%1.ProductNumber = CASE WHEN Reservations.GuestNumber = 0 "
                               "THEN ReservationRoomLine.ProductNumber%2 ELSE Reservations.ProductNumber%2 END")
                    .arg(*slot ? QLatin1String(slot) : QLatin1String("1"), QLatin1String(slot)));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationOnlinePaymentXtab WITH (NOLOCK) ON ReservationOnlinePaymentXtab.FK_ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND ReservationOnlinePaymentXtab.FK_GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN OnlinePayment WITH (NOLOCK) ON OnlinePayment.Id = ReservationOnlinePaymentXtab.FK_OnlinePaymentId"));
}

// WHERE: every criterion that is set.
void TRoomListSelect::AddConditions(TStringList& sql, const TFacts& facts, ListSQL::TBoundValues& values) const
{
    const bool mixed = facts.MixedResources;
    sql.Add(RoomCriteria.NumberOfBlankRegistrationCards >= 1 ? QStringLiteral("WHERE (1=2) ") : QStringLiteral("WHERE (1=1) "));
    if (RoomCriteria.NCCReport && RoomCriteria.IncludeNew && !RoomCriteria.IncludeNLSubs)
        sql.Add(QStringLiteral(" AND NOT (Reservations.GuestNumber > 0) "));
    if (Criteria.NameList || !references.isEmpty()) {
        // An empty reference list with NameList set lists nothing rather than breaking the statement.
        sql.Add(QStringLiteral("AND RESERVATIONS.ReferenceNumber IN (") + (references.isEmpty() ? QStringLiteral("-1") : references) + QLatin1Char(')'));
    } else if (!customers.isEmpty()) {
        sql.Add(QStringLiteral("AND (raGuest.Link in (%1) OR ((select count(*) from reservationaddressxtab WITH (NOLOCK) inner join reservationaddress WITH (NOLOCK) ")
                    .arg(customers));
        sql.Add(QStringLiteral("on reservationaddressxtab.addressnumber = reservationaddress.addressnumber where (reservationaddressxtab.referencenumber = "
                               "reservations.referencenumber and reservationaddressxtab.guestnumber = reservations.guestnumber) "));
        sql.Add(QStringLiteral("AND link in (%1)) > 0))").arg(customers));
    }
    if (!guests.isEmpty())
        sql.Add(QStringLiteral("AND Reservations.GuestNumber IN (") + guests + QLatin1Char(')'));
    if (!facts.RoomsConverted.isEmpty()) {
        sql.Add(QStringLiteral("AND ( 1=2 "));
        if (facts.RoomsConverted.split(QLatin1Char(',')).contains(QStringLiteral("-1")))
            sql.Add(QStringLiteral("OR (ReservationRoomline.RoomNumber is null)"));
        sql.Add(QStringLiteral("OR (ReservationRoomline.RoomNumber in (") + facts.RoomsConverted + QStringLiteral(")))"));
    }
    if (RoomCriteria.GroupList) {
        sql.Add(QStringLiteral("AND ReservationRoomLineXTab.referencenumber IN ("));
        sql.Add(QStringLiteral("  SELECT DISTINCT ReferenceNumber FROM Reservations WITH (NOLOCK)"));
        sql.Add(QStringLiteral("  WHERE dbo.GetTotalNumberOfRooms(Reservations.ReferenceNumber) > ") + N);
        sql.Add(QStringLiteral("  AND ArrivalDate >= %1 AND ArrivalDate <= %2)").arg(F, T));
    }
    if (!products.isEmpty()) {
        sql.Add(QStringLiteral("AND ((Reservations.GuestNumber = 0 AND (ReservationRoomLine.ProductNumber in (%1) OR (ReservationRoomLine.ProductNumber2 in (%1)) "
                               "OR (ReservationRoomLine.ProductNumber3 in (%1)) OR (ReservationRoomLine.ProductNumber4 in (%1))))")
                    .arg(products));
        sql.Add(QStringLiteral("OR (Reservations.GuestNumber > 0 AND ((Reservations.ProductNumber in (%1)) OR (Reservations.ProductNumber2 in (%1)) "
                               "OR (Reservations.ProductNumber3 in (%1)) OR (Reservations.ProductNumber4 in (%1)))))")
                    .arg(products));
    }
    const auto inList = [&sql](const QString& AColumn, const QString& AList) {
        if (!AList.isEmpty())
            sql.Add(QStringLiteral("AND %1 IN (%2)").arg(AColumn, AList));
    };
    inList(QStringLiteral("Reservations.MarketSegment"), segments);
    inList(QStringLiteral("Reservations.GuestType"), guestTypes);
    inList(QStringLiteral("Reservations.PointOfSale"), pointsOfSale);
    inList(QStringLiteral("Reservations.FK_CampaignCode"), campaigns);
    inList(QStringLiteral("ReservationMain.FK_ProjectCode"), projects);
    if (!roomTypes.isEmpty()) {
        sql.Add(QStringLiteral("AND ((ISNULL(RoomTypes1.RoomTypeNumber, 0) > 0 AND RoomTypes1.RoomTypeNumber IN (%1)) OR").arg(roomTypes));
        sql.Add(QStringLiteral(" (ISNULL(RoomTypes1.RoomTypeNumber, 0) = 0 AND RoomTypesBooked.RoomTypeNumber IN (%1)))").arg(roomTypes));
    }
    AddDateBlock(sql, facts.DayRoomLaterThan, values);
    inList(QStringLiteral("Reservations.MethodOfPayment"), payments);
    sql.Add(QStringLiteral("AND ReservationType IN (") + Types + QLatin1Char(')'));
    sql.Add(QStringLiteral("AND Reservations.Status IN (") + Statuses + QLatin1Char(')'));
    if (!hotels.isEmpty() && hotels != QStringLiteral("-1"))
        sql.Add((mixed && !RoomCriteria.NCCReport ? QStringLiteral("AND RoomTypesBooked.HotelNumber IN (") : QStringLiteral("AND ReservationMain.HotelNumber in (")) + hotels
                + QLatin1Char(')'));
    if (RoomCriteria.ReportOwnerReservation == TReportOwnerReservation::rorOnly)
        sql.Add(QStringLiteral("AND raGuest.Link = Rooms.CustomerNumber"));
    else if (RoomCriteria.ReportOwnerReservation == TReportOwnerReservation::rorExcluded)
        sql.Add(QStringLiteral("AND ((ISNULL(raGuest.Link, -1) <> ISNULL(Rooms.CustomerNumber, -1)) OR (ISNULL(raGuest.Link, -1) <= 0))"));
    if (!RoomCriteria.IncludeOwnerReservations)
        sql.Add(QStringLiteral("AND ISNULL(Rooms.CustomerNumber, 0) = 0"));
    if (!RoomCriteria.ExcludeOwnerTypeSet.IsEmpty()) {
        sql.Add(QStringLiteral("AND Rooms.CustomerNumber > 0"));
        if (RoomCriteria.ExcludeOwnerTypeSet.Contains(TExcludeOwnerType::eotButton))
            sql.Add(QStringLiteral("AND Reservations.ExcludeAutoProfile = 0"));
        if (RoomCriteria.ExcludeOwnerTypeSet.Contains(TExcludeOwnerType::eotGuest))
            sql.Add(QStringLiteral("AND ISNULL(raGuest.Link, -1) <> Rooms.CustomerNumber"));
    }
    if (RoomCriteria.NCCReport && !RoomCriteria.FullInclude()) {
        sql.Add(QStringLiteral("AND (1=2"));
        if (RoomCriteria.IncludeReservationWith().Contains(TIncludeReservationWith::irwRooms))
            sql.Add(QStringLiteral("OR ISNULL(RESERVATIONROOMLINE.NumberOfRooms, 0) > 0"));
        if (RoomCriteria.IncludeReservationWith().Contains(TIncludeReservationWith::irwHalls))
            sql.Add(QStringLiteral("OR ISNULL(ConfHall.NumberOfRooms, 0) > 0"));
        if (RoomCriteria.IncludeReservationWith().Contains(TIncludeReservationWith::irwTables))
            sql.Add(QStringLiteral("OR ISNULL(ConfTable.NumberOfRooms, 0) > 0"));
        sql.Add(QStringLiteral(")"));
    }
    if (!Criteria.SerialNumbers.isEmpty())
        sql.Add(QStringLiteral("AND Reservations.GroupName IN (") + values.TextList(QStringLiteral("GroupName"), Criteria.SerialNumbers) + QLatin1Char(')'));
    TMemQueryTable::AddArrivalTimeLimits(sql, Criteria);
    if (!RoomCriteria.IncludeOutOfOrder)
        sql.Add(QStringLiteral("AND Reservations.Referencenumber > 0"));
    if (RoomCriteria.IncludeKVXInfo && !RoomCriteria.KVXTier.isEmpty())
        sql.Add(QStringLiteral("AND Norvanto.KVX_Tier = ") + values.Text(QStringLiteral("KVXTier"), RoomCriteria.KVXTier));
    if (RoomCriteria.IncludeKVXInfo && !RoomCriteria.KVXMemberIdCSV.isEmpty())
        sql.Add(QStringLiteral("AND Norvanto.KVX_CustomerID IN (") + values.TextList(QStringLiteral("KVXMember"), RoomCriteria.KVXMemberIdCSV) + QLatin1Char(')'));
    if (courseMain && HallCriteria.ReportCourseMainReservation == TReportOwnerReservation::rorExcluded)
        sql.Add(QStringLiteral("AND (resresx1.FK_ReferenceNumber IS NULL OR resresx1.FK_ReferenceNumber <> resresx1.FK_ReferenceNumberSub)"));
    else if (courseMain && HallCriteria.ReportCourseMainReservation == TReportOwnerReservation::rorOnly)
        sql.Add(QStringLiteral("AND (resresx1.FK_ReferenceNumber IS NULL OR resresx1.FK_ReferenceNumber = resresx1.FK_ReferenceNumberSub)"));
    if (!RoomCriteria.IncludeDayReservations)
        sql.Add(QStringLiteral("AND Reservations.DepartureDate > Reservations.ArrivalDate"));
    inList(QStringLiteral("ReservationMain.AllotmentNumber"), allotments);
}

void TRoomListSelect::AddDateBlock(TStringList& ASQL, const QString& dayRoomLaterThan, ListSQL::TBoundValues& AValues) const
{
    // Day reservations overlapping the period, for a row by its own dates and a head row by its line's.
    const auto dayReservations = [&]() {
        for (const char* line : {"OR", "(", "  (", "    ("})
            ASQL.Add(QLatin1String(line));
        const auto overlap = [&](const QString& ATable) {
            ASQL.Add(QStringLiteral("      (%1.DepartureDate = %1.ArrivalDate)").arg(ATable));
            ASQL.Add(QStringLiteral("      AND (%1.DepartureDate>=%2)").arg(ATable, F));
            ASQL.Add(QStringLiteral("      AND (%1.ArrivalDate <= %2)").arg(ATable, T));
        };
        overlap(QStringLiteral("RESERVATIONS"));
        ASQL.Add(QStringLiteral("      AND (Reservations.GuestNumber > 0)"));
        for (const char* line : {"    )", "    OR", "    ("})
            ASQL.Add(QLatin1String(line));
        overlap(QStringLiteral("RESERVATIONROOMLINE"));
        ASQL.Add(QStringLiteral("      AND (Reservations.GuestNumber = 0)"));
        for (const char* line : {"    )", "  )", ")"})
            ASQL.Add(QLatin1String(line));
    };
    switch (Criteria.QueryType) {
    case TQueryType::qtArrivalDate:
        ASQL.Add(QStringLiteral("AND (((RESERVATIONROOMLINE.ArrivalDate >= %1) AND (RESERVATIONROOMLINE.ArrivalDate <= %2) AND (RESERVATIONS.GuestNumber = 0))").arg(F, T));
        ASQL.Add(QStringLiteral("OR    (((RESERVATIONS.ArrivalDate >= %1) AND (RESERVATIONS.ArrivalDate <= %2)) AND (RESERVATIONS.GuestNumber > 0))").arg(F, T));
        if (RoomCriteria.IncludeDayReservations)
            dayReservations();
        ASQL.Add(QStringLiteral(")"));
        break;
    case TQueryType::qtDepartureDate:
        ASQL.Add(QStringLiteral("AND ((((RESERVATIONROOMLINE.DepartureDate >= %1) AND (RESERVATIONROOMLINE.DepartureDate <= %2)) AND (RESERVATIONS.GuestNumber = 0))").arg(F, T));
        ASQL.Add(QStringLiteral("OR (((RESERVATIONS.DepartureDate >= %1) AND (RESERVATIONS.DepartureDate <= %2)) AND (RESERVATIONS.GuestNumber > 0))").arg(F, T));
        if (RoomCriteria.IncludeDayReservations)
            dayReservations();
        ASQL.Add(QStringLiteral(")"));
        break;
    case TQueryType::qtInHouse: {
        const QString O = RoomCriteria.IncludeDepartureOnInhouse ? QStringLiteral(">=") : QStringLiteral(">");
        ASQL.Add(QStringLiteral("AND (("));
        ASQL.Add(QStringLiteral("(((RESERVATIONROOMLINE.DepartureDate %1 %2) AND (RESERVATIONROOMLINE.ArrivalDate <= %3) AND (Reservations.GuestNumber = 0)) ")
                     .arg(O, F, T));
        ASQL.Add(QStringLiteral("OR  ((RESERVATIONS.DepartureDate %1 %2) AND (RESERVATIONS.ArrivalDate <= %3)) AND (reservations.GuestNumber > 0))) ").arg(O, F, T));
        if (RoomCriteria.IncludeDayReservations) {
            const QString time = AValues.Text(QStringLiteral("DayRoomLaterThan"), dayRoomLaterThan);
            ASQL.Add(QStringLiteral("OR  (((RESERVATIONS.DepartureDate = RESERVATIONS.ArrivalDate) AND (RESERVATIONS.DepartureDate>=%1) AND "
                                    "(RESERVATIONS.ArrivalDate <= %2))")
                         .arg(F, T));
            ASQL.Add(QStringLiteral("OR  ((RESERVATIONROOMLINE.DepartureDate = RESERVATIONROOMLINE.ArrivalDate) AND (RESERVATIONROOMLINE.DepartureDate>=%1) AND "
                                    "(RESERVATIONROOMLINE.ArrivalDate <= %2)) ")
                         .arg(F, T));
            ASQL.Add(QStringLiteral("OR ((RESERVATIONS.DepartureDate = %1 AND Reservations.DepartureTime > %2 AND Reservations.GuestNumber = 0)").arg(F, time));
            ASQL.Add(QStringLiteral("   OR (RESERVATIONROOMLINE.DepartureDate = %1 AND ReservationRoomline.DepartureTime > %2 AND Reservations.GuestNumber > 0)))")
                         .arg(F, time));
        } else {
            ASQL.Add(QStringLiteral("AND (((RESERVATIONROOMLINE.DepartureDate <> RESERVATIONROOMLINE.ArrivalDate) AND (Reservations.GuestNumber = 0)) OR "
                                    "((RESERVATIONS.DepartureDate <> RESERVATIONS.ArrivalDate)) AND (Reservations.GuestNumber > 0))"));
        }
        ASQL.Add(QStringLiteral(" ) "));
        break;
    }
    case TQueryType::qtNone:
        if (RoomCriteria.NCCReport) {
            if (!RoomCriteria.IncludeNLSubs)
                ASQL.Add(QStringLiteral("AND Reservations.Guestnumber = 0"));
            if (RoomCriteria.FromArrivalDate.Value() > 0) {
                ASQL.Add(QStringLiteral("AND Reservations.ArrivalDate >= ") + Quoted(ReservationSQL::Date8(RoomCriteria.FromArrivalDate)));
                ASQL.Add(QStringLiteral("AND Reservations.ArrivalDate <= ") + Quoted(ReservationSQL::Date8(RoomCriteria.ToArrivalDate)));
            }
        }
        break;
    case TQueryType::qtNameList:
        break;
    }
}
