// The hall list of TMemQueryTable: the select of the hall lines (bookings of halls, tables
// and other resources) with their reservations or meeting participants, and the reading of
// its rows into lines of the working day, with the duplicate checks, pax and seating
// filters, and the lines of halls that nobody booked.
#include "Units/lists/MemQueryTable.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/TableFLC.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ListSQL.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationReservationXtabFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>
#include <cmath>

using ListSQL::Quoted;

namespace {

// Hall types whose lines are the main reservations of courses.
const int MainReservationResource = static_cast<int>(THallTypeResourceType::htrtMainReservation);
// Reservation rows up to this status (out of house) count as attending.
const int AttendingStatus = 6;

using ListSQL::AddressValue;

// A value of the reservation row, or of its head row for a participant.
QString HeadForParticipant(const QString& AColumn)
{
    return QStringLiteral("CASE WHEN ISNULL(rmxt.GuestNumber, 0) > 0 THEN Res0.%1 ELSE Reservations.%1 END").arg(AColumn);
}

// The main course product's name or description of the line's reservation.
void AddMainCourseProduct(TStringList& ASQL, const QString& AColumn, const QString& AAs)
{
    ASQL.Add(QStringLiteral(", ("));
    ASQL.Add(QStringLiteral("  SELECT TOP 1 ") + AColumn);
    ASQL.Add(QStringLiteral("  FROM Products P WITH (NOLOCK)"));
    ASQL.Add(QStringLiteral("  INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ProductNumber = P.ProductNumber"));
    ASQL.Add(QStringLiteral("    AND RCL.ReferenceNumber = ReservationConferenceLine.ReferenceNumber"));
    ASQL.Add(QStringLiteral("    AND ISNULL(RCL.ProductNumber, 0) > 0"));
    ASQL.Add(QStringLiteral("  INNER JOIN ConferenceRoomTypes crt WITH (NOLOCK) ON crt.ConferenceRoomTypeNumber = RCL.BookedConferenceRoomTypeNumber"));
    ASQL.Add(QStringLiteral("    AND crt.ResourceType = %1").arg(MainReservationResource));
    ASQL.Add(QStringLiteral("  ORDER BY RCL.ScreenLine"));
    ASQL.Add(QStringLiteral(") AS ") + AAs);
}

// The reservations of the rows of a select of lines, each once.
QSet<int> RowReferences(TDataSet& ARows)
{
    QSet<int> references;
    TField* reference = ARows.FieldByName(QStringLiteral("ReferenceNumber"));
    for (ARows.First(); !ARows.Eof(); ARows.Next())
        references << reference->AsInteger();
    return references;
}

// Numbers as a comma list for an IN.
QString NumberCSV(const QSet<int>& ANumbers)
{
    return TIntegerList(QList<int64_t>(ANumbers.cbegin(), ANumbers.cend())).CSV();
}

double TimeOfDay(TDateTime AValue)
{
    return double(AValue) - std::floor(double(AValue));
}

// The hall list's select, built from the criteria records alone; the number lists are
// checked when it is made.
class THallListSelect {
public:
    // An empty hotel list reads nothing.
    static QString HotelsOrNone(const QString& AHotelNumbers)
    {
        return AHotelNumbers.trimmed().isEmpty() ? QStringLiteral("-1") : AHotelNumbers;
    }

    THallListSelect(const TListCriteria& ACriteria, const THallListCriteria& AHallCriteria, const TRoomListCriteria& ARoomCriteria)
        : Criteria(ACriteria),
          HallCriteria(AHallCriteria),
          RoomCriteria(ARoomCriteria),
          // The working day's start and the period's days as the texts the lines store.
          S(Quoted(ReservationSQL::Time5(TDateTime(TimeOfDay(ACriteria.DateStart))))),
          F(Quoted(ReservationSQL::Date8(ACriteria.FromDate))),
          T(Quoted(ReservationSQL::Date8(ACriteria.ToDate))),
          T1(Quoted(ReservationSQL::Date8(TDateTime(std::floor(double(ACriteria.ToDate)) + 1)))),
          guest(AHallCriteria.IncludeHallNameList ? QStringLiteral("ISNULL(rmxt.GuestNumber, 0)") : QStringLiteral("Reservations.GuestNumber")),
          customers(ReservationSQL::NumberList(ACriteria.CustomerNumbers)),
          products(ReservationSQL::NumberList(ACriteria.Products)),
          hallNumbers(ReservationSQL::NumberList(AHallCriteria.FilterHallNumbers())),
          references(ReservationSQL::NumberList(ACriteria.ReferenceNumberStr)),
          pointsOfSale(ReservationSQL::NumberList(ACriteria.PointOfSaleCSV)),
          hotels(ReservationSQL::NumberList(HotelsOrNone(ACriteria.HotelNumbers))),
          Statuses(ACriteria.StatusesCSV()),
          Types(ACriteria.TypesCSV()),
          meeting(AHallCriteria.IncludeHallNameList)
    {
    }

    // ACourses: the hotel runs courses, whose main reservations the list may leave out.
    void AddTo(TStringList& sql, bool ACourses) const
    {
        if (HallCriteria.StaysOnly && !meeting) {
            AddStayOnlyColumns(sql);
        } else {
            AddGuestColumns(sql);
            AddLineColumns(sql);
        }
        AddJoins(sql, ACourses);
        AddConditions(sql, ACourses);
        sql.Add(QStringLiteral("ORDER BY ReservationConferenceLine.ReferenceNumber, ReservationConferenceLine.ScreenLine"));
    }

private:
    void AddGuestColumns(TStringList& sql) const;
    void AddLineColumns(TStringList& sql) const;
    void AddStayOnlyColumns(TStringList& sql) const;
    void AddHallNumberColumn(TStringList& sql) const;
    void AddPaxColumns(TStringList& sql) const;
    void AddScreenHallColumns(TStringList& sql) const;
    void AddJoins(TStringList& sql, bool courses) const;
    void AddConditions(TStringList& sql, bool courses) const;

    const TListCriteria& Criteria;
    const THallListCriteria& HallCriteria;
    const TRoomListCriteria& RoomCriteria;
    // The working day's start, the period's first and last day and the day after it
    // (quoted), the guest number of a line's row, the number lists checked once, the status
    // and type lists, and whether participants are listed.
    QString S, F, T, T1, guest;
    QString customers, products, hallNumbers, references, pointsOfSale, hotels;
    QString Statuses, Types;
    bool meeting;
};

} // namespace

QString TMemQueryTable::GetScreenHallKeys(const QString& AHallNumbers, const QString& AHotelNumbers)
{
    return THallFX::GetHallNumber(AHallNumbers, AHotelNumbers);
}

void TMemQueryTable::InitializeQueryHalls()
{
    FQReservations->Close();
    TStringList& sql = FQReservations->SQL();
    sql.Clear();
    // Every number list is checked before anything is written.
    const THallListSelect select(Criteria, HallCriteria, RoomCriteria);
    Criteria.HotelNumbers = THallListSelect::HotelsOrNone(Criteria.HotelNumbers);
    TLoginSMX& login = GetLoginSMX();
    const bool courses = THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction,
                                                    login.SignedIn() ? login.HotelCustomerNumber() : 0);
    select.AddTo(sql, courses);
}

// The hall list's first columns: the line, its reservation row's (or participant's) addresses,
// the hall and its times.
void THallListSelect::AddGuestColumns(TStringList& sql) const
{
    sql.Add(QStringLiteral("/*TMemQueryTable.InitializeQueryHalls*/SELECT RESERVATIONCONFERENCELINE.ReferenceNumber, ReservationMain.HotelNumber,"));
    sql.Add(meeting ? HeadForParticipant(QStringLiteral("PassportNumber")) + QStringLiteral(" AS PassportNumber,")
                    : QStringLiteral("Reservations.PassportNumber,"));
    sql.Add(QStringLiteral("(SELECT SUM(NumberOfRooms) FROM ReservationRoomLine WITH (NOLOCK) WHERE LineNumber IN (SELECT DISTINCT LineNumber "
                           "FROM ReservationRoomLineXTab WITH (NOLOCK) WHERE ReferenceNumber IN"));
    sql.Add(QStringLiteral("  (SELECT DISTINCT ReferenceNumber FROM Reservations A WITH (NOLOCK) WHERE (A.Referencenumber = Reservations.Referencenumber) "
                           "AND A.Status IN (") + Statuses + QStringLiteral(")))) AS GroupRooms,"));
    if (meeting) {
        sql.Add(QStringLiteral("rmxt.GuestNumber AS rmxtGuestNumber, resresx.FK_ReferenceNumber AS MainReferenceNumber, rmxt.IsMedicalsDelivered, "
                               "P.UserIdCode AS SalesPersonUserIdCode,"));
        sql.Add(QStringLiteral("(SELECT TOP 1 AddressNumber FROM ReservationAddressXTab WITH (NOLOCK) WHERE ReferenceNumber = Reservations.ReferenceNumber "
                               "AND GuestNumber = %1 AND AddressTypeNumber = 1) AS AddressNumber,")
                    .arg(guest));
        const char* const participant[][2] = {{"Link", "GuestCustomerNumber"}, {"Title", "GuestTitle"},     {"Email", "GuestEmail"},
                                              {"Cell", "GuestCell"},            {"Address1", "GuestAddress1"}, {"Address2", "GuestAddress2"},
                                              {"Address3", "GuestAddress3"},    {"ZipCode", "GuestZip"},      {"City", "GuestCity"},
                                              {"Phone", "GuestPhone"}};
        for (const auto& value : participant)
            sql.Add(AddressValue(QString::fromLatin1(value[0]), TAddressType::atGuest, guest, QString::fromLatin1(value[1])));
        if (Criteria.IncludeNotes)
            sql.Add(QStringLiteral("ReservationNotes.Text AS ReceptionNote, ReservationNotes_1.Text AS ArrangementNote, ReservationNotes_2.text AS SalesNote,"));
        sql.Add(AddressValue(QStringLiteral("Link"), TAddressType::atCompany, guest, QStringLiteral("CompanyCustomerNumber")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atGuest, guest, QStringLiteral("LastName")));
        sql.Add(AddressValue(QStringLiteral("FirstName"), TAddressType::atGuest, guest, QStringLiteral("FirstName")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atCompany, guest, QStringLiteral("CompanyName")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atAgency, guest, QStringLiteral("AgencyName")));
        sql.Add(AddressValue(QStringLiteral("BuyersOrderID"), TAddressType::atCompany, ListSQL::HeadGuest, QStringLiteral("CompanyBuyersOrderID")));
        sql.Add(AddressValue(QStringLiteral("BuyersOrderID"), TAddressType::atGuest, ListSQL::HeadGuest, QStringLiteral("GuestBuyersOrderID")));
        sql.Add(AddressValue(QStringLiteral("CompanyForm"), TAddressType::atGuest, guest, QStringLiteral("GuestCompanyForm")));
    } else {
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atGuest, guest, QStringLiteral("LastName")));
        sql.Add(AddressValue(QStringLiteral("FirstName"), TAddressType::atGuest, guest, QStringLiteral("FirstName")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atCompany, guest, QStringLiteral("CompanyName")));
        sql.Add(AddressValue(QStringLiteral("LastName"), TAddressType::atAgency, guest, QStringLiteral("AgencyName")));
        const char* const address[][2] = {{"Address1", "GuestAddress1"}, {"Address2", "GuestAddress2"}, {"Address3", "GuestAddress3"},
                                           {"ZipCode", "GuestZip"},       {"City", "GuestCity"},         {"Phone", "GuestPhone"},
                                           {"CompanyForm", "GuestCompanyForm"}};
        for (const auto& value : address)
            sql.Add(AddressValue(QString::fromLatin1(value[0]), TAddressType::atGuest, guest, QString::fromLatin1(value[1])));
    }
    if (HallCriteria.OnlyTables) {
        if (Criteria.ShowRoomName)
            sql.Add(QStringLiteral("dbo.GetRoomNameFromRefNo(ReservationConferenceLine.ReferenceNumber, ISNULL(ReservationConferenceLine.GuestNo, 0)) AS RoomName,"));
        if (HallCriteria.ShowRoomNumber)
            sql.Add(QStringLiteral("dbo.GetRoomNumberFromRefNo(ReservationConferenceLine.ReferenceNumber, ISNULL(ReservationConferenceLine.GuestNo, 0)) AS RoomNumber,"));
    }
    AddHallNumberColumn(sql);
    sql.Add(QStringLiteral("CONFERENCEROOMTYPES.MaxPax AS MaxPax, CONFERENCEROOMTYPES_1.MaxPax as roomMaxPax, CONFERENCEROOMTYPES.Type AS Type, CONFERENCEROOMTYPES.Type as RoomType, "
                           "CONFERENCEROOMTABLES.Text, RESERVATIONS.Status, "));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.TableStatus,"));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.ArrivalDate, RESERVATIONCONFERENCELINE.ArrivalTime, RESERVATIONCONFERENCELINE.DepartureDate,"));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.DepartureTime, Products.ProductName, Products.Description AS ProductDescription, RESERVATIONMAIN.ReservationType,"));
    sql.Add(QStringLiteral("Ware.WareNumber AS MethodOfPayment, CONFERENCEROOMS.Name, RESERVATIONCONFERENCELINE.Price, ProductExtended.ProductCourseNumber,"));
}

// The columns of the line's persons, notes, products and the optional facts.
void THallListSelect::AddLineColumns(TStringList& sql) const
{
    if (meeting) {
        sql.Add(QStringLiteral("cCPR.MemberCardNumber AS mnlMemberCardNumber, raCPR.LastName AS mnlLastName, raCPR.FirstName AS mnlFirstName,"));
        sql.Add(QStringLiteral("rmxt.Adults AS mnlAdults, rmxt.Children AS mnlChildren1, rmxt.Children2 AS mnlChildren2, cCPR.WINDAId, rmxt.IsProductPassed, "
                               "rmxt.GWOExpiryDate,"));
        sql.Add(QStringLiteral("cCPR.IATANumber,"));
    }
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.NumberOfRooms,"));
    AddPaxColumns(sql);
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.TotalPrice, RESERVATIONCONFERENCELINE.ReservationConfLineNumber,"));
    sql.Add(meeting ? HeadForParticipant(QStringLiteral("CreditMax")) + QStringLiteral(" AS CreditMax,") : QStringLiteral("Reservations.CreditMax,"));
    if (HallCriteria.IncludeTableSetupNote)
        sql.Add(QStringLiteral("ReservationConferenceLine.TableSetupNote,"));
    if (Criteria.IncludeNotes)
        sql.Add(QStringLiteral("RESERVATIONNOTES.Text AS ReceptionNote, RESERVATIONNOTES_2.Text AS SalesNote, RESERVATIONNOTES_1.Text AS ArrangementNote,"));
    if (HallCriteria.IncludeArrangementText) {
        if (Criteria.QueryType == TQueryType::qtArrivalDate) {
            sql.Add(QStringLiteral("(dbo.GetArrangementLineText(ReservationConferenceLine.ArrivalDate, Reservations.ReferenceNumber, "
                                   "ReservationConferenceLine.GuestNo)) AS ArrangementLineText,"));
        } else if (Criteria.QueryType == TQueryType::qtInHouse) {
            if (std::floor(double(Criteria.FromDate)) != std::floor(double(Criteria.ToDate)))
                sql.Add(QStringLiteral("(dbo.GetArrangementLineTextArrDep(%1, Reservations.ReferenceNumber, ReservationConferenceLine.GuestNo, %2, %3)) "
                                       "AS ArrangementLineText,")
                            .arg(F, T, Quoted(FormatSettings().ShortDateFormat)));
            else
                sql.Add(QStringLiteral("(dbo.GetArrangementLineText(%1, Reservations.ReferenceNumber, ReservationConferenceLine.GuestNo)) AS ArrangementLineText,")
                            .arg(F));
        }
    }
    if (RoomCriteria.IncludeGroupSeperator)
        sql.Add(QStringLiteral("dbo.depositumdiff(Reservations.Referencenumber, 0, 0) AS MainDepDiff,"));
    if (Criteria.includeDeposit)
        sql.Add(QStringLiteral("dbo.depositumdiff(Reservations.Referencenumber, Reservations.GuestNumber, 0) AS DepDiff,"));
    AddScreenHallColumns(sql);
    if (HallCriteria.IncludeOfficeHotelInfo) {
        sql.Add(QStringLiteral("ConferenceRooms.Description AS SquareMeter,"));
        sql.Add(QStringLiteral("(SELECT TOP 1 MaxPax FROM ConferenceRoomSetup WITH (NOLOCK) WHERE ConferenceRoomSetup.ConferenceRoomNumber = "
                               "ConferenceRooms.ConferenceRoomNumber ORDER BY ConferenceRoomSetupNumber) AS WorkStation,"));
    }
    sql.Add(QStringLiteral("Segments.Number AS SegmentsNumber, CONFERENCEROOMS.ConferenceRoomNumber AS RealConferenceRoomNumber, ReservationConferenceLine.Plenum"));
    if (meeting && HallCriteria.IsOPITOReport)
        sql.Add(QStringLiteral(", ProductCertificate.CertificateNumber, ProductCertificate.ExpireDate, ProductExtended.IsOPITOCourse, ProductExtended.IsGWOCourse"));
    sql.Add(QStringLiteral(", Ware.WareName AS MethodOfPaymentText, PurposeCodes.Text AS PurposeText,"));
    sql.Add(QStringLiteral("PurposeCodes.PurposeCodeNumber AS PurposeCodeNumber,"));
    sql.Add(meeting ? HeadForParticipant(QStringLiteral("AltResNo")) + QStringLiteral(" AS AltResNo") : QStringLiteral("Reservations.AltResNo"));
    if (HallCriteria.ReportCourseMainReservation == TReportOwnerReservation::rorOnly) {
        sql.Add(QStringLiteral(", resresx.FK_ReferenceNumber AS MainReferenceNumber"));
        AddMainCourseProduct(sql, QStringLiteral("ProductName"), QStringLiteral("MainCourseProductName"));
        AddMainCourseProduct(sql, QStringLiteral("Description"), QStringLiteral("MainCourseProductDescription"));
    }
    if (HallCriteria.ShowBookedPax) {
        sql.Add(QStringLiteral(", ISNULL("));
        sql.Add(QStringLiteral("  (SELECT SUM(RX.Adults + RX.Children + RX.Children2)"));
        sql.Add(QStringLiteral("  FROM RESERVATIONS R WITH (NOLOCK)"));
        sql.Add(QStringLiteral("  INNER JOIN ReservationReservationXtab RR WITH (NOLOCK) ON R.ReferenceNumber = RR.FK_ReferenceNumberSub"));
        sql.Add(QStringLiteral("  INNER JOIN ReservationMeetingXTab RX WITH (NOLOCK) ON RX.ReferenceNumber = R.ReferenceNumber AND RX.GuestNumber = R.GuestNumber"));
        sql.Add(QStringLiteral("  INNER JOIN RESERVATIONCONFERENCELINE HL WITH (NOLOCK) ON HL.ReservationConfLineNumber = RX.ReservationConfLineNumber"));
        sql.Add(QStringLiteral("  INNER JOIN CONFERENCEROOMTYPES CT WITH (NOLOCK) ON HL.BookedConferenceRoomTypeNumber = CT.ConferenceRoomTypeNumber"));
        sql.Add(QStringLiteral("  WHERE RR.FK_ReferenceNumber = resresx.FK_ReferenceNumber"));
        sql.Add(QStringLiteral("    AND R.Status <= %1").arg(AttendingStatus));
        sql.Add(QStringLiteral("    AND R.GuestNumber > 0"));
        sql.Add(QStringLiteral("    AND CT.ResourceType = %1").arg(MainReservationResource));
        sql.Add(QStringLiteral("), "));
        sql.Add(QStringLiteral("  (SELECT SUM(ISNULL(HL1.Adults, 0) + ISNULL(HL1.Children1, 0) + ISNULL(Hl1.Children2, 0))"));
        sql.Add(QStringLiteral("  FROM Reservations R1 WITH (NOLOCK)"));
        sql.Add(QStringLiteral("  INNER JOIN RESERVATIONCONFERENCELINE HL1 WITH (NOLOCK) ON HL1.ReferenceNumber = R1.ReferenceNumber"));
        sql.Add(QStringLiteral("  WHERE R1.ReferenceNumber = RESERVATIONCONFERENCELINE.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND R1.GuestNumber = 0"));
        sql.Add(QStringLiteral("  AND ISNULL(HL1.Plenum, 0) = 1"));
        sql.Add(QStringLiteral("  )"));
        sql.Add(QStringLiteral(") AS BookedPax"));
    }
    sql.Add(QStringLiteral(", PointOfSales.Number AS PointOfSaleNumber, PointOfSales.Text AS PointOfSaleName"));
    sql.Add(QStringLiteral(", GuestTypes.TypeNumber AS GuestTypeNumber, GuestTypes.Text AS GuestTypeName"));
    if (HallCriteria.GroupInterval > 0)
        sql.Add(QStringLiteral(", DATEDIFF(MINUTE, CONVERT(DATETIME, '00:00', 108), CONVERT(DATETIME, %1, 108))/%2 "
                               "AS GroupInterval")
                    .arg(ReservationSQL::TimeColumn(QStringLiteral("ReservationConferenceLine.ArrivalTime")))
                    .arg(HallCriteria.GroupInterval));
    if (HallCriteria.ShowProductFrom == TShowProductFrom::sprodfRooms)
        sql.Add(QStringLiteral(", (SELECT TOP 1 ProductName FROM Products WITH (NOLOCK) WHERE ProductNumber = "
                               "CASE WHEN ISNULL(ReservationConferenceLine.GuestNo, 0) = 0 THEN (SELECT TOP 1 rl.ProductNumber FROM ReservationRoomLine rl "
                               "WITH (NOLOCK) INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LineNumber = rl.LineNumber "
                               "WHERE rlx.ReferenceNumber = Reservations.ReferenceNumber AND rlx.GuestNumber = Reservations.GuestNumber "
                               "ORDER BY rl.ScreenLine) ELSE Reservations.ProductNumber END) AS ProductRoom"));
    else if (HallCriteria.ShowProductFrom == TShowProductFrom::sprodfHalls)
        sql.Add(QStringLiteral(", (SELECT TOP 1 p.ProductName FROM ReservationConferenceLine rcl WITH (NOLOCK) INNER JOIN Products p WITH (NOLOCK) "
                               "ON p.ProductNumber = rcl.ProductNumber WHERE rcl.ReferenceNumber = Reservations.ReferenceNumber "
                               "AND ISNULL(rcl.GuestNo, 0) = Reservations.GuestNumber AND rcl.TableBooking <> 1 ORDER BY rcl.ScreenLine) AS ProductHall"));
}

// The hall counts' columns: the line's keys, hall, type, row status, stay, rooms and pax, and
// the row's segment and point of sale, as the full list's columns give them.
void THallListSelect::AddStayOnlyColumns(TStringList& sql) const
{
    sql.Add(QStringLiteral("/*TMemQueryTable.InitializeQueryHalls*/SELECT RESERVATIONCONFERENCELINE.ReferenceNumber, "
                           "RESERVATIONCONFERENCELINE.ReservationConfLineNumber,"));
    AddHallNumberColumn(sql);
    sql.Add(QStringLiteral("CONFERENCEROOMTYPES.Type AS Type, RESERVATIONS.Status,"));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.ArrivalDate, RESERVATIONCONFERENCELINE.ArrivalTime, RESERVATIONCONFERENCELINE.DepartureDate,"));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.DepartureTime, RESERVATIONCONFERENCELINE.NumberOfRooms,"));
    AddPaxColumns(sql);
    AddScreenHallColumns(sql);
    sql.Add(QStringLiteral("Segments.Number AS SegmentsNumber, CONFERENCEROOMS.ConferenceRoomNumber AS RealConferenceRoomNumber"));
    sql.Add(QStringLiteral(", PointOfSales.Number AS PointOfSaleNumber, PointOfSales.Text AS PointOfSaleName"));
}

void THallListSelect::AddHallNumberColumn(TStringList& sql) const
{
    sql.Add(HallCriteria.IncludeLinked ? QStringLiteral("cr.Number,") : QStringLiteral("ConferenceRooms.Number,"));
}

void THallListSelect::AddPaxColumns(TStringList& sql) const
{
    if (HallCriteria.IncludeLinked) {
        // The pax count only on the line of the collecting hall itself.
        for (const char* pax : {"Adults", "Children1", "Children2"})
            sql.Add(QStringLiteral("CASE WHEN ISNULL(CONFERENCEROOMS.Number, 0) = ISNULL(cr.Number, 0) THEN RESERVATIONCONFERENCELINE.%1 ELSE 0 END AS %1,")
                        .arg(QString::fromLatin1(pax)));
    } else {
        sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.Adults, RESERVATIONCONFERENCELINE.Children1, RESERVATIONCONFERENCELINE.Children2,"));
    }
}

void THallListSelect::AddScreenHallColumns(TStringList& sql) const
{
    if (!HallCriteria.IncludeScreenHallNumber)
        return;
    sql.Add(QStringLiteral("(SELECT Number FROM ConferenceRooms sh WITH (NOLOCK) WHERE sh.ConferenceRoomNumber = ConferenceRoomsXtab.CollectsConferenceRoomNumber) "
                           "AS ScreenHall,"));
    sql.Add(QStringLiteral("(SELECT Name FROM ConferenceRooms sh WITH (NOLOCK) WHERE sh.ConferenceRoomNumber = ConferenceRoomsXtab.CollectsConferenceRoomNumber) "
                           "AS ScreenHallName,"));
}

// FROM and the joins of the hall lines, their halls, products, participants and notes.
void THallListSelect::AddJoins(TStringList& sql, bool courses) const
{
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    if (meeting) {
        sql.Add(QStringLiteral("INNER JOIN Reservations Res0 WITH (NOLOCK) ON Res0.ReferenceNumber = Reservations.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND Res0.GuestNumber = 0"));
    }
    const QString addressJoin = QStringLiteral("INNER JOIN ReservationAddress WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ADDRESSNUMBER = RESERVATIONADDRESS.AddressNumber");
    if (!customers.isEmpty() && !meeting) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = RESERVATIONADDRESSXTAB.REFERENCENUMBER "
                               "AND RESERVATIONS.GuestNumber = RESERVATIONADDRESSXTAB.GUESTNUMBER"));
        sql.Add(addressJoin);
    }
    sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONMAIN WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = RESERVATIONMAIN.REFERENCENUMBER"));
    sql.Add(QStringLiteral("RIGHT OUTER JOIN CONFERENCEROOMTABLES WITH (NOLOCK)"));
    sql.Add(QStringLiteral("RIGHT OUTER JOIN RESERVATIONCONFERENCELINE WITH (NOLOCK)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN CONFERENCEROOMTYPES WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.BookedConferenceRoomTypeNumber = "
                           "CONFERENCEROOMTYPES.ConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN CONFERENCEROOMS WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN CONFERENCEROOMTYPES CONFERENCEROOMTYPES_1 ON CONFERENCEROOMS.ConferenceRoomTypeNumber = "
                           "CONFERENCEROOMTYPES_1.ConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("  ON RESERVATIONCONFERENCELINE.ConferenceRoomNumber = CONFERENCEROOMS.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Products WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.ProductNumber = Products.ProductNumber"));
    sql.Add(QStringLiteral("  ON CONFERENCEROOMTABLES.ConferenceRoomTableNumber = RESERVATIONCONFERENCELINE.ConferenceRoomSetupNumber"));
    sql.Add(QStringLiteral("  ON RESERVATIONS.ReferenceNumber = RESERVATIONCONFERENCELINE.ReferenceNumber"));
    if (!meeting)
        sql.Add(QStringLiteral("  AND RESERVATIONS.GuestNumber = ISNULL(RESERVATIONCONFERENCELINE.GuestNo, 0)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = Products.ProductNumber"));
    if (HallCriteria.IncludeScreenHallNumber)
        sql.Add(QStringLiteral("LEFT OUTER JOIN CONFERENCEROOMSXTAB WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.ConferenceRoomNumber = "
                               "CONFERENCEROOMSXTAB.Conferenceroomnumber"));
    const QString resResJoin = QStringLiteral("LEFT OUTER JOIN ReservationReservationXtab resresx WITH (NOLOCK) ON resresx.FK_ReferenceNumberSub = "
                                              "RESERVATIONCONFERENCELINE.ReferenceNumber");
    if (meeting) {
        if (HallCriteria.HallRoomNameList) {
            sql.Add(QStringLiteral("INNER JOIN ReservationMeetingXTab rmxt WITH (NOLOCK) ON rmxt.ReferenceNumber = Reservations.ReferenceNumber"));
            sql.Add(QStringLiteral("  AND rmxt.GuestNumber = Reservations.GuestNumber"));
        } else {
            sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationMeetingXTab rmxt WITH (NOLOCK) ON rmxt.ReservationConfLineNumber = "
                                   "RESERVATIONCONFERENCELINE.ReservationConfLineNumber"));
        }
        if (HallCriteria.IsOPITOReport) {
            sql.Add(QStringLiteral("LEFT OUTER JOIN TemplateProductXtab WITH (NOLOCK) ON TemplateProductXtab.FK_ProductNumber = "
                                   "RESERVATIONCONFERENCELINE.ProductNumber"));
            sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationTemplateProductXtab WITH (NOLOCK) ON ReservationTemplateProductXtab.ReferenceNumber = "
                                   "Reservations.ReferenceNumber AND ReservationTemplateProductXtab.FK_TemplateProductXtabId = "
                                   "TemplateProductXtab.PK_TemplateProductXtabId AND ReservationTemplateProductXtab.GuestNumber = rmxt.GuestNumber"));
            sql.Add(QStringLiteral("LEFT OUTER JOIN ProductCertificate WITH (NOLOCK) ON ProductCertificate.PK_ProductCertificateId = "
                                   "ReservationTemplateProductXtab.FK_ProductCertificateId"));
        }
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab raxCPR WITH (NOLOCK) ON rmxt.ReferenceNumber = raxCPR.ReferenceNumber"));
        sql.Add(QStringLiteral("  AND rmxt.guestNumber = raxCPR.guestNumber"));
        sql.Add(QStringLiteral("LEFT JOIN ReservationAddress raCPR WITH (NOLOCK) ON raxCPR.ADDRESSNUMBER = raCPR.AddressNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN Customer cCPR WITH (NOLOCK) ON cCPR.CustomerNumber = raCPR.Link"));
        sql.Add(resResJoin);
    } else if (HallCriteria.ReportCourseMainReservation == TReportOwnerReservation::rorOnly || HallCriteria.ShowBookedPax || courses) {
        sql.Add(resResJoin);
    }
    if (Criteria.IncludeNotes) {
        const QString noteGuest = meeting && !HallCriteria.NoteFromMain ? QStringLiteral("ISNULL(rmxt.GuestNumber, 0)") : QStringLiteral("0");
        const char* const notes[][2] = {{"RESERVATIONNOTES", "1"}, {"RESERVATIONNOTES RESERVATIONNOTES_1", "2"}, {"RESERVATIONNOTES RESERVATIONNOTES_2", "3"}};
        for (const auto& note : notes) {
            const QString table = QString::fromLatin1(note[0]);
            const QString alias = table.section(QLatin1Char(' '), -1);
            sql.Add(QStringLiteral("LEFT OUTER JOIN %1 WITH (NOLOCK) ON %2.ReferenceNumber = Reservations.ReferenceNumber AND %2.GuestNumber = %3 "
                                   "AND %2.NotePage = %4")
                        .arg(table, alias, noteGuest, QString::fromLatin1(note[1])));
        }
    }
    if (HallCriteria.IncludeLinked) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRoomsXTab crx WITH (NOLOCK) ON crx.ConferenceRoomNumber = RESERVATIONCONFERENCELINE.ConferenceRoomNumber"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms cr WITH (NOLOCK) ON crx.CollectsConferenceRoomNumber = cr.ConferenceRoomNumber"));
    }
    if (!customers.isEmpty() && meeting) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ReferenceNumber = Reservations.REFERENCENUMBER "
                               "AND RESERVATIONADDRESSXTAB.GuestNumber = rmxt.GUESTNUMBER"));
        sql.Add(addressJoin);
    }
    sql.Add(QStringLiteral("LEFT OUTER JOIN Personel P WITH (NOLOCK) ON p.UserIdNumber = ReservationMain.StaffID"));
    if (HallCriteria.ReportCourseMainReservation != TReportOwnerReservation::rorIncluded)
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationReservationXtab resresx1 WITH (NOLOCK) ON resresx1.FK_ReferenceNumberSub = "
                               "RESERVATIONCONFERENCELINE.ReferenceNumber"));
    const char* const lookups[][3] = {{"PointOfSales", "Number", "PointOfSale"},
                                      {"GuestTypes", "TypeNumber", "GuestType"},
                                      {"PurposeCodes", "PurposeCodeNumber", "PurposeCode"},
                                      {"Ware", "WareNumber", "MethodOfPayment"},
                                      {"Segments", "Number", "MarketSegment"}};
    for (const auto& lookup : lookups) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN %1 WITH (NOLOCK) ON %1.%2 = ").arg(QString::fromLatin1(lookup[0]), QString::fromLatin1(lookup[1])));
        const QString column = QString::fromLatin1(lookup[2]);
        sql.Add(meeting ? HeadForParticipant(column) : QStringLiteral("Reservations.") + column);
    }
}

// WHERE: the working days of the period and every criterion that is set.
void THallListSelect::AddConditions(TStringList& sql, bool courses) const
{
    // A line without a time starts or ends at midnight of its day.
    const QString arrivalAt = ReservationSQL::TimeColumn(QStringLiteral("ReservationConferenceLine.ArrivalTime"));
    const QString departureAt = ReservationSQL::TimeColumn(QStringLiteral("ReservationConferenceLine.DepartureTime"));
    switch (Criteria.QueryType) {
    case TQueryType::qtArrivalDate:
        sql.Add(QStringLiteral("WHERE (((ReservationConferenceLine.ArrivalDate = %1 AND %3>=%2)").arg(F, S, arrivalAt));
        sql.Add(QStringLiteral("  OR (ReservationConferenceLine.ArrivalDate=%1 AND %3<%2))").arg(T1, S, arrivalAt));
        sql.Add(QStringLiteral("OR (ReservationConferenceLine.ArrivalDate>%1 AND ReservationConferenceLine.ArrivalDate<=%2))").arg(F, T));
        break;
    case TQueryType::qtDepartureDate:
        sql.Add(QStringLiteral("WHERE ((ReservationConferenceLine.DepartureDate=%1 AND %3>=%2)").arg(F, S, departureAt));
        sql.Add(QStringLiteral("  OR (ReservationConferenceLine.DepartureDate=%1 AND %3<%2)").arg(T1, S, departureAt));
        sql.Add(QStringLiteral("OR (ReservationConferenceLine.DepartureDate>%1 AND ReservationConferenceLine.DepartureDate<=%2)) ").arg(F, T));
        break;
    case TQueryType::qtInHouse:
        sql.Add(QStringLiteral("WHERE ((ReservationConferenceLine.ArrivalDate<=%1 AND ReservationConferenceLine.DepartureDate>=%2)").arg(T, F));
        sql.Add(QStringLiteral("OR  (ReservationConferenceLine.ArrivalDate=%1 AND %3>=%2)").arg(F, S, arrivalAt));
        sql.Add(QStringLiteral("OR  (ReservationConferenceLine.DepartureDate=%1 AND %3<%2))").arg(T1, S, departureAt));
        break;
    default:
        // No report asks for the hall list without a period: it reads nothing.
        sql.Add(QStringLiteral("WHERE (1=2)"));
        break;
    }
    sql.Add(QStringLiteral("AND ((ISNULL(ReservationConferenceLine.SchemePattern, 0) = 0) or not (ReservationConferenceLine.LinkLineNumber is null))"));
    if (!HallCriteria.FilterHallTypes.trimmed().isEmpty()) {
        const QString types = TConferenceRoomTypeFX::TypeToConferenceRoomTypeNumber(HallCriteria.FilterHallTypes);
        if (!types.isEmpty())
            sql.Add(QStringLiteral("AND CONFERENCEROOMTYPES.ConferenceRoomTypeNumber IN (") + types + QLatin1Char(')'));
    }
    if (!customers.isEmpty())
        sql.Add(QStringLiteral("AND (ReservationAddress.Link in (") + customers + QStringLiteral("))"));
    if (!products.isEmpty())
        sql.Add(QStringLiteral("AND Products.ProductNumber in (") + products + QLatin1Char(')'));
    if (!hallNumbers.isEmpty()) {
        if (HallCriteria.IncludeScreenHallNumber)
            sql.Add(QStringLiteral(" AND (CONFERENCEROOMS.Number in (%1) OR ConferenceRoomsXtab.CollectsConferenceRoomNumber IN (%2))")
                        .arg(hallNumbers, TMemQueryTable::GetScreenHallKeys(hallNumbers, Criteria.HotelNumbers)));
        else
            sql.Add(QStringLiteral(" AND CONFERENCEROOMS.Number in (") + hallNumbers + QLatin1Char(')'));
    }
    sql.Add(!references.isEmpty() ? QStringLiteral("AND RESERVATIONS.ReferenceNumber IN (") + references + QLatin1Char(')')
                                  : QStringLiteral("AND Reservations.ReferenceNumber > 0"));
    sql.Add(QStringLiteral("AND ReservationType IN (") + Types + QLatin1Char(')'));
    sql.Add(HallCriteria.OnlyTables ? QStringLiteral("AND ReservationConferenceLine.TableStatus IN (") + Statuses + QLatin1Char(')')
                       : QStringLiteral("AND Reservations.Status IN (") + Statuses + QLatin1Char(')'));
    sql.Add(QStringLiteral("AND ReservationMain.HotelNumber in ( ") + hotels + QStringLiteral(" )"));
    sql.Add(QStringLiteral("AND IsNull(CONFERENCEROOMTYPES.Type,'') <> '' "));
    if (HallCriteria.OnlyTables)
        sql.Add(QStringLiteral("AND ReservationConferenceLine.TableBooking = 1"));
    else if (!HallCriteria.IncludeTables)
        sql.Add(QStringLiteral("AND ISNULL(ReservationConferenceLine.TableBooking,0) = 0"));
    if (!HallCriteria.HallResourceTypeSet.IsEmpty())
        sql.Add(QStringLiteral("AND ConferenceRoomTypes.ResourceType IN (") + TMemQueryTable::ResourceTypeSetToCSV(HallCriteria.HallResourceTypeSet) + QLatin1Char(')'));
    const QString latest = TMemQueryTable::TimeLimitText(Criteria.ArrivalTimeValue());
    if (!latest.isEmpty())
        sql.Add(QStringLiteral("AND ") + arrivalAt + QStringLiteral(" <= ") + Quoted(latest));
    const QString earliest = TMemQueryTable::TimeLimitText(Criteria.ArrivalTimeAfterValue());
    if (!earliest.isEmpty())
        sql.Add(QStringLiteral("AND ") + arrivalAt + QStringLiteral(" >= ") + Quoted(earliest));
    if (!HallCriteria.IncludeUnAllocated)
        sql.Add(QStringLiteral("AND ConferenceRooms.Number > 0"));
    if (HallCriteria.OnlyPlenum)
        sql.Add(QStringLiteral("AND ReservationConferenceLine.Plenum = 1"));
    if (meeting) {
        sql.Add(QStringLiteral("AND ((ISNULL(rmxt.GuestNumber, 0) > 0 AND RESERVATIONS.GuestNumber = rmxt.GuestNumber) OR"));
        sql.Add(QStringLiteral("(ISNULL(rmxt.GuestNumber, 0) = 0 AND RESERVATIONS.GuestNumber = ISNULL(ReservationConferenceLine.GuestNo, 0)))"));
        sql.Add(QStringLiteral("AND ISNULL(raxCPR.AddressTypeNumber, 1) = 1"));
        if (HallCriteria.IncludeEmptyIATA == TCheckBoxState::cbUnchecked)
            sql.Add(QStringLiteral("AND ISNULL(cCPR.IATANumber, '') <> ''"));
    }
    if (HallCriteria.ReportCourseMainReservation == TReportOwnerReservation::rorExcluded)
        sql.Add(QStringLiteral("AND (resresx1.FK_ReferenceNumber IS NULL OR resresx1.FK_ReferenceNumber <> resresx1.FK_ReferenceNumberSub)"));
    else if (HallCriteria.ReportCourseMainReservation == TReportOwnerReservation::rorOnly)
        sql.Add(QStringLiteral("AND (resresx1.FK_ReferenceNumber IS NULL OR resresx1.FK_ReferenceNumber = resresx1.FK_ReferenceNumberSub)"));
    if (!pointsOfSale.isEmpty())
        sql.Add(QStringLiteral("AND Reservations.PointOfSale IN (") + pointsOfSale + QLatin1Char(')'));
}

// ---------------------------------------------------------------------------------------
// Reading the rows

void TMemQueryTable::ReadDataHalls()
{
    TExtSQLQuery halls;
    if (HallCriteria.IncludeEmptyHalls) {
        TStringList& sql = halls.SQL();
        sql.Add(QStringLiteral("/*TMemQueryTable.ReadDataHalls*/SELECT ConferenceRoomNumber, Name, Number, CONFERENCEROOMS.ConferenceRoomTypeNumber, "
                               "Type from CONFERENCEROOMS WITH (NOLOCK) "));
        sql.Add(QStringLiteral("INNER JOIN CONFERENCEROOMTYPES WITH (NOLOCK) ON CONFERENCEROOMTYPES.ConferenceRoomTypeNumber = "
                               "CONFERENCEROOMS.ConferenceRoomTypeNumber"));
        sql.Add(QStringLiteral("WHERE IsNull(IsTable,0) = 0"));
        const QString hotels = Criteria.HotelNumbers.trimmed();
        if (!hotels.isEmpty() && hotels != QLatin1String("-1") && TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS)
            sql.Add(QStringLiteral("AND ConferenceRooms.HotelNumber IN (") + ReservationSQL::NumberList(hotels) + QLatin1Char(')'));
        halls.Open();
    }
    if (!Active())
        Open();
    EmptyDataSet();
    FHallLineDaysAdded.clear();
    FDayStamps.clear();
    FHallHotels.clear();
    FRowDeposits.clear();
    FDepositReferences.clear();
    FWareLinkTimes.clear();
    FWareLinkTimeReferences.clear();
    // The select is read: a caller's stop during it takes effect here.
    ShowProgress(0, 1);

    TClientDataSet& rows = *FClientDataSet1;
    if (!rows.IsEmpty()) {
        if (HallCriteria.IncludeOfficeHotelInfo)
            ReadRowDeposits(rows);
        if (HallCriteria.ShowTimeForWareLinkSL && HallCriteria.ShowTimeForWareLinkSL->Count() > 0)
            ReadRunWareLinkGroupTimes(rows);
        const int count = rows.RecordCount();
        int row = 0;
        FLastReferenceNumber = -1;
        // The participant's field and the seating criterion are the same for every row of
        // the select: found once, not per row.
        const TField* participant = FClientRowFields->Find("rmxtGuestNumber");
        const bool anySeating = !HallCriteria.SeatingCSV.trimmed().isEmpty();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const bool P = HallCriteria.IncludeHallNameList && participant && participant->AsInteger() >= 1;
            if (!anySeating || IsWithinSeatings())
                AddHallLinesForRow(P);
            ShowProgress(++row, count);
        }
    }

    if (HallCriteria.IncludeEmptyHalls) {
        // The halls the list holds on each day (or at all without a page per day), found by key
        // instead of a search of the whole list for every hall and day.
        const TField* listedHall = FOutFields.Get("ConferenceRoomNumber");
        const TField* listedDay = FOutFields.Get("DateStamp");
        QSet<QPair<int, QString>> listed;
        for (First(); !Eof(); Next())
            if (!listedHall->IsNull() && (!Criteria.PagePerDay || !listedDay->IsNull()))
                listed.insert({listedHall->AsInteger(), Criteria.PagePerDay ? listedDay->AsString() : QString()});
        const int first = int(std::floor(double(Criteria.FromDate)));
        const int last = Criteria.PagePerDay ? int(std::floor(double(Criteria.ToDate))) : first;
        TField* hallNumber = halls.FieldByName(QStringLiteral("Number"));
        for (int day = first; day <= last; ++day) {
            ShowProgress(day - first + 1, last - first + 1);
            const QString stamp = ReservationSQL::Date8(TDateTime(day));
            for (halls.First(); !halls.Eof(); halls.Next()) {
                const QPair<int, QString> key(hallNumber->AsInteger(), Criteria.PagePerDay ? stamp : QString());
                if (listed.contains(key))
                    continue;
                AddEmptyHallLine(halls, day);
                listed.insert(key);
            }
        }
    }
    if (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert)
        Post();
    rows.Close();
}

bool TMemQueryTable::PaxWithinLimits(int APax) const
{
    return APax >= HallCriteria.MinPax && (HallCriteria.MaxPax == 0 || APax <= HallCriteria.MaxPax);
}

void TMemQueryTable::AddHallLinesForRow(bool P)
{
    TClientDataSet& row = *FClientDataSet1;
    const auto in = [this](const char* AName) { return FClientRowFields->Get(AName); };
    const Variant reference = in("ReferenceNumber")->AsInteger();
    const Variant line = in("ReservationConfLineNumber")->AsInteger();
    const auto listed = [this](const QString& AFields, const QList<Variant>& AValues) { return Locate(AFields, AValues); };
    const auto addAndStamp = [&](int D, const QString& AStamp) {
        if (!AddHallLineIfPaxFits(P, D))
            return false;
        FOutFields.Get("DateStamp")->SetAsString(AStamp);
        Post();
        return true;
    };

    if (Criteria.QueryType == TQueryType::qtArrivalDate || Criteria.QueryType == TQueryType::qtDepartureDate) {
        bool add;
        if (HallCriteria.IncludeHallNameList)
            add = !listed(QStringLiteral("ReferenceNumber;GuestNumber;ReservationConfLineNumber"),
                          {reference, Variant(row.FindField(QStringLiteral("rmxtGuestNumber"))->AsInteger()), line});
        else if (HallCriteria.IncludeLinked)
            add = true;
        else {
            // Only this reading adds lines before the empty halls, so the keys it added say
            // what a search of the list for the reservation and line would find.
            const TRoomLineKey key{reference.AsInteger(), 0, 0, line.AsInteger()};
            if (FHallLineDaysAdded.contains(key))
                return;
            if (addAndStamp(0, in(Criteria.QueryType == TQueryType::qtArrivalDate ? "ArrivalDate" : "DepartureDate")->AsString()))
                FHallLineDaysAdded.insert(key);
            return;
        }
        if (add)
            addAndStamp(0, in(Criteria.QueryType == TQueryType::qtArrivalDate ? "ArrivalDate" : "DepartureDate")->AsString());
        return;
    }
    if (Criteria.QueryType != TQueryType::qtInHouse)
        return;
    if (Criteria.PagePerDay) {
        // The days of the period from the line's arrival day to its departure day.
        const double arrival = double(TString::ToDateTime(in("ArrivalDate")->AsString()));
        const double departure = double(TString::ToDateTime(in("DepartureDate")->AsString()));
        const int first = std::max(int(std::floor(double(Criteria.FromDate))), int(std::ceil(arrival)));
        const int last = std::min(int(std::floor(double(Criteria.ToDate))), int(std::floor(departure)));
        for (int day = first; day <= last; ++day) {
            const QString stamp = DayStamp(day);
            if (HallCriteria.IncludeScreenHallNumber) {
                if (!listed(QStringLiteral("ReferenceNumber;ReservationConfLineNumber;DateStamp;ConferenceRoomNumber"),
                            {reference, line, Variant(stamp), Variant(in("ScreenHall")->AsInteger())}))
                    addAndStamp(day, stamp);
                continue;
            }
            // Every line of this reading is added here, so its keys say what a search of the
            // list would find.
            const TRoomLineKey key{reference.AsInteger(), 0, day, line.AsInteger()};
            if (!FHallLineDaysAdded.contains(key) && addAndStamp(day, stamp))
                FHallLineDaysAdded.insert(key);
        }
        return;
    }
    bool add;
    if (HallCriteria.IncludeScreenHallNumber) {
        add = !listed(QStringLiteral("ReferenceNumber;ReservationConfLineNumber;ConferenceRoomNumber"),
                      {reference, line, Variant(in("ScreenHall")->AsInteger())});
    } else if (HallCriteria.IsOPITOReport) {
        // Certificates are read in the meeting name list only.
        const TField* certificate = row.FindField(QStringLiteral("CertificateNumber"));
        add = !listed(QStringLiteral("CertificateNumber"), {Variant(certificate ? certificate->AsString() : QString())});
    } else {
        add = HallCriteria.IncludeLinked || P ||
              !listed(QStringLiteral("ReferenceNumber;ReservationConfLineNumber;ConferenceRoomNumber"),
                      {reference, line, Variant(in("Number")->AsInteger())});
    }
    if (add)
        addAndStamp(0, in("ArrivalDate")->AsString());
}

bool TMemQueryTable::AddHallLineIfPaxFits(bool P, int D)
{
    const auto in = [this](const char* AName) { return FClientRowFields->Get(AName); };
    const int adults = in("Adults")->AsInteger();
    const int children1 = in("Children1")->AsInteger();
    const int children2 = in("Children2")->AsInteger();
    if (P) {
        const int pax = in("mnlAdults")->AsInteger() + in("mnlChildren1")->AsInteger() + in("mnlChildren2")->AsInteger();
        if (!PaxWithinLimits(pax))
            return false;
        AddHallLine(in("mnlFirstName")->AsString(), in("mnlLastName")->AsString(), in("mnlAdults")->AsInteger(), in("IATANumber")->AsString(),
                    in("WINDAId")->AsString(), in("mnlMemberCardNumber")->AsString(), in("mnlChildren2")->AsInteger(),
                    in("mnlChildren1")->AsInteger(), D);
        // The booking's pax beside the participant's own.
        FOutFields.Get("PaxTotal")->SetAsInteger(adults + children1 + children2);
        FOutFields.Get("AdultsTotal")->SetAsInteger(adults);
        FOutFields.Get("Children1Total")->SetAsInteger(children1);
        FOutFields.Get("Children2Total")->SetAsInteger(children2);
        return true;
    }
    if (!PaxWithinLimits(adults + children1 + children2))
        return false;
    if (HallCriteria.StaysOnly && !HallCriteria.IncludeHallNameList) {
        AddHallLineStayOnly(adults, children1, children2);
        return true;
    }
    AddHallLine(in("FirstName")->AsString(), in("LastName")->AsString(), adults, QString(), QString(), QString(), children2, children1, D);
    return true;
}

// The hall counts' line: its keys, hall, type, status, stay, rooms, pax, segment and point of
// sale, each as AddHallLine gives it.
void TMemQueryTable::AddHallLineStayOnly(int AAdults, int AChildren1, int AChildren2)
{
    const auto in = [this](const char* AName) { return FRowFields->Get(AName); };
    const auto out = [this](const char* AName) { return FOutFields.Get(AName); };
    const int reference = in("ReferenceNumber")->AsInteger();
    Append();
    out("ReservationConfLineNumber")->SetAsInteger(in("ReservationConfLineNumber")->AsInteger());
    out("ReferenceNumber")->SetAsInteger(reference);
    out("NumberOfRooms")->SetAsInteger(in("NumberOfRooms")->AsInteger());
    out("BookingStatus")->SetAsString(in("Status")->AsString());
    out("Pax")->SetAsInteger(AAdults + AChildren1 + AChildren2);
    out("Adults")->SetAsInteger(AAdults);
    out("Children1")->SetAsInteger(AChildren1);
    out("Children2")->SetAsInteger(AChildren2);
    const QString arrival = in("ArrivalDate")->AsString();
    const QString departure = in("DepartureDate")->AsString();
    out("ArrivalDate")->SetAsString(arrival);
    out("Date")->SetAsString(arrival);
    out("DepartureDate")->SetAsString(departure);
    const QString type = in("Type")->AsString();
    out("ConferenceRoomType")->SetAsString(type);
    const QString arrivalTime = type.isEmpty() ? QString() : in("ArrivalTime")->AsString();
    const QString departureTime = type.isEmpty() ? QString() : in("DepartureTime")->AsString();
    out("ArrivalTime")->SetAsString(arrivalTime);
    out("DepartureTime")->SetAsString(departureTime);
    if (!arrival.isEmpty())
        out("ArrivalDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(arrival, arrivalTime));
    if (!departure.isEmpty())
        out("DepartureDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(departure, departureTime));
    out("ConferenceRoomNumber")->SetAsInteger(in(HallCriteria.IncludeScreenHallNumber ? "ScreenHall" : "Number")->AsInteger());
    for (const char* same : {"RealConferenceRoomNumber", "SegmentsNumber", "PointOfSaleNumber", "PointOfSaleName"})
        out(same)->SetAsVariant(in(same)->AsVariant());
    FLastReferenceNumber = reference;
}

void TMemQueryTable::AddHallLine(const QString& AFirstName, const QString& ALastName, int AAdults, const QString& AIATANumber,
                                 const QString& AWINDAId, const QString& AMemberCardNumber, int AChildren2, int AChildren1, int D)
{
    TClientDataSet& row = *FClientDataSet1;
    const auto in = [this](const char* AName) { return FClientRowFields->Get(AName); };
    const auto out = [this](const char* AName) { return FOutFields.Get(AName); };
    const bool meeting = HallCriteria.IncludeHallNameList;
    const int reference = in("ReferenceNumber")->AsInteger();
    const QString dayStart = ReservationSQL::Time5(TDateTime(TimeOfDay(Criteria.DateStart)));

    Append();
    if (Criteria.IncludeNotes)
        for (const char* note : {"ReceptionNote", "ArrangementNote", "SalesNote"})
            out(note)->SetAsString(in(note)->AsString().trimmed());
    if (HallCriteria.IncludeArrangementText) {
        if (D == 0) {
            const TField* text = row.FindField(QStringLiteral("ArrangementLineText"));
            out("ArrangementLineText")->SetAsString(text ? text->AsString().trimmed() : QString());
        } else {
            const int guest = meeting ? in("rmxtGuestNumber")->AsInteger() : 0;
            out("ArrangementLineText")->SetAsString(
                TArrangementLineFX::GetArrangementLineText(reference, guest, ReservationSQL::Date8(TDateTime(D))).trimmed());
        }
    }
    out("ReservationConfLineNumber")->SetAsInteger(in("ReservationConfLineNumber")->AsInteger());
    out("ReferenceNumber")->SetAsInteger(reference);
    if (meeting) {
        out("GuestNumber")->SetAsInteger(in("rmxtGuestNumber")->AsInteger());
        out("IsMedicalsDelivered")->SetAsVariant(in("IsMedicalsDelivered")->AsVariant());
    }
    out("NumberOfRooms")->SetAsInteger(in("NumberOfRooms")->AsInteger());
    out("BookingStatus")->SetAsString(in("Status")->AsString());
    out("TableStatus")->SetAsVariant(in("TableStatus")->AsVariant());
    out("MethodOfPayment")->SetAsVariant(in("MethodOfPayment")->AsVariant());
    out("Pax")->SetAsInteger(AAdults + AChildren1 + AChildren2);
    out("Adults")->SetAsInteger(AAdults);
    out("Children1")->SetAsInteger(AChildren1);
    out("Children2")->SetAsInteger(AChildren2);
    out("MaxPax")->SetAsInteger(in("MaxPax")->AsInteger());
    out("Company")->SetAsString(in("CompanyName")->AsString());
    out("Agency")->SetAsString(in("AgencyName")->AsString());
    const QString first = in("FirstName")->AsString();
    const QString last = in("LastName")->AsString();
    const QString fullName = first.isEmpty() ? last : last + QStringLiteral(", ") + first;
    out(ListField::FullName)->SetAsString(fullName);
    out("FirstName")->SetAsString(AFirstName);
    out("LastName")->SetAsString(ALastName);

    const QString arrival = in("ArrivalDate")->AsString();
    const QString departure = in("DepartureDate")->AsString();
    const QString arrivalTime = in("ArrivalTime")->AsString();
    const QString departureTime = in("DepartureTime")->AsString();
    out("ArrivalDate")->SetAsString(arrival);
    out("Date")->SetAsString(arrival);
    out("DepartureDate")->SetAsString(departure);
    // A booking that starts or ends before the working day begins belongs to the day before.
    const auto shownDate = [&dayStart](const QString& ADate, const QString& ATime) {
        return ADate.isEmpty() ? ADate : ReservationSQL::Date8(ReservationSQL::HotelDay(ADate, ATime, dayStart));
    };
    out("ShownArrivalDate")->SetAsString(shownDate(arrival, arrivalTime));
    out("ShownDepartureDate")->SetAsString(shownDate(departure, departureTime));
    if (Criteria.includeDeposit) {
        const Currency difference = in("DepDiff")->AsCurrency();
        out("DepositDiff")->SetAsCurrency(InThousands(difference));
    }
    const QString type = in("Type")->AsString();
    out("ConferenceRoomType")->SetAsString(type);
    out("ArrivalTime")->SetAsString(type.isEmpty() ? QString() : arrivalTime);
    out("DepartureTime")->SetAsString(type.isEmpty() ? QString() : departureTime);
    const QString lineArrivalTime = out("ArrivalTime")->AsString();
    const QString lineDepartureTime = out("DepartureTime")->AsString();
    if (!arrival.isEmpty())
        out("ArrivalDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(arrival, lineArrivalTime));
    if (!departure.isEmpty())
        out("DepartureDateTime")->SetAsDateTime(ReservationSQL::DateAndTime(departure, lineDepartureTime));
    // The small hours sort after the rest of the working day.
    double sortTime = TimeOfDay(ReservationSQL::TimeOfDay(Criteria.QueryType == TQueryType::qtDepartureDate ? departureTime : arrivalTime));
    if (sortTime < TimeOfDay(Criteria.DateStart))
        sortTime += 1;
    out("SortTime")->SetAsFloat(sortTime);

    FillHallLineProduct(D, sortTime, AMemberCardNumber, AWINDAId, AIATANumber);

    FillHallLineHotelAndExtras(D, reference, fullName, arrival);
}

// The hall line's participant facts, product and course; D: the day of a per-day line (0 for
// none), sortTime: the line's time of day as it sorts; the rest as AddHallLine takes them.
void TMemQueryTable::FillHallLineProduct(int D, double sortTime, const QString& AMemberCardNumber, const QString& AWINDAId,
                                         const QString& AIATANumber)
{
    const auto in = [this](const char* AName) { return FClientRowFields->Get(AName); };
    const auto out = [this](const char* AName) { return FOutFields.Get(AName); };
    const bool meeting = HallCriteria.IncludeHallNameList;
    if (meeting) {
        out("CPRNo")->SetAsString(AMemberCardNumber);
        QString group = in("ProductName")->AsString() + in("MainReferenceNumber")->AsString();
        if (HallCriteria.SignInBrazil)
            group = ReservationSQL::Date8(TDateTime(D)) + group;
        out("ProductGroup")->SetAsString(group);
        for (const char* same : {"MainReferenceNumber", "IsProductPassed", "GWOExpiryDate"})
            out(same)->SetAsVariant(in(same)->AsVariant());
        out("WINDAId")->SetAsString(AWINDAId);
        out("IATANumber")->SetAsString(AIATANumber);
    }
    switch (HallCriteria.ShowProductFrom) {
    case TShowProductFrom::sprodfRooms:
        out("Product")->SetAsString(in("ProductRoom")->AsString());
        break;
    case TShowProductFrom::sprodfHalls:
        out("Product")->SetAsString(in("ProductHall")->AsString());
        break;
    case TShowProductFrom::sprodffTables:
        out("Product")->SetAsString(in("ProductName")->AsString());
        break;
    }
    out("Plenum")->SetAsVariant(in("Plenum")->AsVariant());
    if (HallCriteria.ShowBookedPax)
        out("Pax")->SetAsInteger(in("BookedPax")->AsInteger());
    if (HallCriteria.ReportCourseMainReservation == TReportOwnerReservation::rorOnly && out("Product")->AsString().isEmpty()) {
        if (!meeting)
            out("ProductGroup")->SetAsString(in("MainCourseProductDescription")->AsString());
        out("Product")->SetAsString(in("MainCourseProductName")->AsString());
        out("ProductDescription")->SetAsString(in("MainCourseProductDescription")->AsString());
    } else {
        out("ProductDescription")->SetAsString(in("ProductDescription")->AsString());
    }
    out("ProductDescriptionTIME")->SetAsString(out("ProductDescription")->AsString() + FloatToStr(sortTime));
    out("CourseCode")->SetAsString(in("ProductCourseNumber")->AsString());
    if (meeting && HallCriteria.IsOPITOReport)
        for (const char* same : {"CertificateNumber", "IsOPITOCourse", "IsGWOCourse", "ExpireDate"})
            out(same)->SetAsVariant(in(same)->AsVariant());
}

// The hall line's hotel, hall, price, office, week, participant and ware-link facts.
void TMemQueryTable::FillHallLineHotelAndExtras(int D, int reference, const QString& fullName, const QString& arrival)
{
    const auto in = [this](const char* AName) { return FClientRowFields->Get(AName); };
    const auto out = [this](const char* AName) { return FOutFields.Get(AName); };
    const bool meeting = HallCriteria.IncludeHallNameList;
    const THallHotel& hotel = HallHotel(in("HotelNumber")->AsInteger());
    out("HotelNumber")->SetAsInteger(hotel.Identification);
    out("HotelName")->SetAsString(hotel.Name);
    out("TableSetup")->SetAsString(in("Text")->AsString());
    out("ReservationType")->SetAsString(in("ReservationType")->AsString());
    if (HallCriteria.IncludeScreenHallNumber) {
        out("ConferenceRoomNumber")->SetAsInteger(in("ScreenHall")->AsInteger());
        out("ConferenceRoomNameScreen")->SetAsString(in("ScreenHallName")->AsString());
    } else {
        out("ConferenceRoomNumber")->SetAsInteger(in("Number")->AsInteger());
    }
    out("ConferenceRoomName")->SetAsString(in("Name")->AsString());

    Currency total;
    if (HallCriteria.ShowTotalPriceFromRes && in("Plenum")->AsBoolean())
        total = GetHallReservationTotal();
    else
        total = in("TotalPrice")->AsCurrency() * Currency(Criteria.VATFactor);
    out("TotalPrice")->SetAsCurrency(InThousands(total));
    out("CreditMax")->SetAsCurrency(in("CreditMax")->AsCurrency());
    out("ProductPrice")->SetAsCurrency(ListAmount(in("Price")->AsCurrency()));
    out("NameToPrint")->SetAsString(fullName);
    out("SegmentsNumber")->SetAsVariant(in("SegmentsNumber")->AsVariant());
    out("RealConferenceRoomNumber")->SetAsVariant(in("RealConferenceRoomNumber")->AsVariant());
    if (HallCriteria.IncludeTableSetupNote)
        out("TableSetupNote")->SetAsString(in("TableSetupNote")->AsString().trimmed());
    if (HallCriteria.IncludeOfficeHotelInfo) {
        out("SquareMeter")->SetAsInteger(StrToIntDef(in("SquareMeter")->AsString().trimmed(), 0));
        out("WorkStation")->SetAsVariant(in("WorkStation")->AsVariant());
        out("Retainer")->SetAsCurrency(RowDeposits(reference, out("GuestNumber")->AsInteger()));
    }
    if (D == 0) {
        out("WeekNumber")->SetAsInteger(WeekOfTheYear(TString::ToDateTime(arrival)));
    } else {
        out("DateStamp")->SetAsString(ReservationSQL::Date8(TDateTime(D)));
        out("WeekNumber")->SetAsInteger(WeekOfTheYear(TDateTime(D)));
    }
    if (meeting) {
        for (const char* same : {"GuestCustomerNumber", "CompanyCustomerNumber", "GuestEmail", "GuestCell", "GuestTitle", "SalesPersonUserIdCode",
                                 "AddressNumber"})
            out(same)->SetAsVariant(in(same)->AsVariant());
        const QString order = in("CompanyBuyersOrderID")->AsString();
        out("CompanyBuyersOrderID")->SetAsString(order.isEmpty() ? in("GuestBuyersOrderID")->AsString() : order);
    }
    if (HallCriteria.OnlyTables) {
        if (Criteria.ShowRoomName)
            out("RoomName")->SetAsString(in("RoomName")->AsString());
        if (HallCriteria.ShowRoomNumber)
            out("RoomNumber")->SetAsVariant(in("RoomNumber")->AsVariant());
    }
    for (const char* same : {"MethodOfPaymentText", "PurposeText", "PurposeCodeNumber", "AltResNo", "GuestAddress1", "GuestAddress2", "GuestAddress3",
                             "GuestZip", "GuestCity", "GuestPhone", "GuestCompanyForm", "PassportNumber", "GroupRooms", "PointOfSaleNumber",
                             "PointOfSaleName", "GuestTypeNumber", "GuestTypeName"})
        out(same)->SetAsVariant(in(same)->AsVariant());
    // The counts of the form and passport columns belong to a reservation's first line.
    if (reference != FLastReferenceNumber) {
        out("GuestCompanyFormPax")->SetAsInteger(StrToIntDef(in("GuestCompanyForm")->AsString().trimmed(), 0));
        out("PassPortNumberPax")->SetAsInteger(StrToIntDef(in("PassportNumber")->AsString().trimmed(), 0));
    }
    if (HallCriteria.GroupInterval > 0)
        out("GroupInterval")->SetAsVariant(in("GroupInterval")->AsVariant());
    out("SeletedFromDateTime")->SetAsDateTime(Criteria.FromDate);
    out("SeletedToDateTime")->SetAsDateTime(Criteria.ToDate);
    if (HallCriteria.ShowTimeForWareLinkSL && HallCriteria.ShowTimeForWareLinkSL->Count() > 0) {
        TDateTime day;
        if (D > 0)
            day = TDateTime(D);
        else if (std::floor(double(Criteria.FromDate)) == std::floor(double(Criteria.ToDate)))
            day = Criteria.FromDate;
        else
            day = TString::ToDateTime(arrival);
        FillWareLinkGroupTimes(reference, day);
    }
    FLastReferenceNumber = reference;
}

const TMemQueryTable::THallHotel& TMemQueryTable::HallHotel(int AHotelNumber)
{
    auto known = FHallHotels.constFind(AHotelNumber);
    if (known != FHallHotels.constEnd())
        return *known;
    int hotelCustomer = -1;
    if (AHotelNumber >= 0)
        TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, hotelCustomer);
    THallHotel hotel;
    bool isNumber = false;
    const int identification = THotelSetupTX::Setting(TSetting::hsHotelIdentificationNumber, hotelCustomer).trimmed().toInt(&isNumber);
    if (isNumber)
        hotel.Identification = identification;
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    if (hotels->Locate(QStringLiteral("CustomerNumber"), Variant(hotelCustomer)))
        hotel.Name = hotels->FieldByName(QStringLiteral("LastName"))->AsString();
    return *FHallHotels.insert(AHotelNumber, hotel);
}

Currency TMemQueryTable::RowDeposits(int AReference, int AGuest)
{
    const QPair<int, int> row(AReference, AGuest);
    auto known = FRowDeposits.constFind(row);
    if (known != FRowDeposits.constEnd())
        return *known;
    // A row of a reservation read with the others whose folios received nothing.
    if (FDepositReferences.contains(AReference))
        return *FRowDeposits.insert(row, Currency());
    // Minus what was received as deposits on the folios of the reservation row.
    TTransactionFX postings;
    postings.SelectFolioByReferenceNumber(AReference, AGuest, TPaymentType::ptNotDefined, TYesNo::ynYes, TYesNo::ynYes);
    postings.Open();
    return *FRowDeposits.insert(row, -postings.CalcTotal({TPaymentType::ptReceivedDeposit}, false));
}

void TMemQueryTable::ReadRowDeposits(TDataSet& ARows)
{
    const QSet<int> references = RowReferences(ARows);
    if (references.isEmpty())
        return;
    const QString csv = NumberCSV(references);
    // The reservation row of each folio of those reservations.
    TExtSQLQuery folios;
    folios.SQL().Add(QStringLiteral("/*TMemQueryTable.ReadRowDeposits*/SELECT FolioNumber, ReferenceNumber, GuestNumber FROM Folios "
                                    "WITH (NOLOCK) WHERE ReferenceNumber IN (") + csv + QLatin1Char(')'));
    folios.Open();
    QHash<int, QPair<int, int>> rowOfFolio;
    TField* folio = folios.FieldByName(QStringLiteral("FolioNumber"));
    TField* folioReference = folios.FieldByName(QStringLiteral("ReferenceNumber"));
    TField* folioGuest = folios.FieldByName(QStringLiteral("GuestNumber"));
    for (folios.First(); !folios.Eof(); folios.Next())
        rowOfFolio.insert(folio->AsInteger(), {folioReference->AsInteger(), folioGuest->AsInteger()});
    // The lines of those folios, as each row's own read selects them, summed per row.
    TTransactionFX postings;
    postings.SelectFolioByReferenceNumbers(csv, TPaymentType::ptNotDefined, TYesNo::ynYes);
    postings.Open();
    QHash<QPair<int, int>, Currency> sums;
    const QHash<int, Currency> byFolio = postings.CalcTotalsByFolio({TPaymentType::ptReceivedDeposit});
    for (auto it = byFolio.constBegin(); it != byFolio.constEnd(); ++it) {
        const auto row = rowOfFolio.constFind(it.key());
        if (row == rowOfFolio.constEnd())
            return;   // a folio the first read did not see: each row reads its own
        sums[*row] += it.value();
    }
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it)
        FRowDeposits.insert(it.key(), -TTransactionFX::TotalWithoutDust(it.value()));
    FDepositReferences = references;
}

void TMemQueryTable::AddEmptyHallLine(TDataSet& AHalls, int D)
{
    const QString stamp = ReservationSQL::Date8(TDateTime(D));
    Append();
    FieldByName(QStringLiteral("ConferenceRoomType"))->SetAsString(AHalls.FieldByName(QStringLiteral("Type"))->AsString());
    if (Criteria.QueryType == TQueryType::qtDepartureDate)
        FieldByName(QStringLiteral("ShownDepartureDate"))->SetAsString(stamp);
    else if (Criteria.QueryType == TQueryType::qtArrivalDate)
        FieldByName(QStringLiteral("ShownArrivalDate"))->SetAsString(stamp);
    FieldByName(QStringLiteral("ConferenceRoomNumber"))->SetAsInteger(AHalls.FieldByName(QStringLiteral("Number"))->AsInteger());
    FOutFields.Get("DateStamp")->SetAsString(stamp);
    FieldByName(QStringLiteral("ConferenceRoomName"))->SetAsString(AHalls.FieldByName(QStringLiteral("Name"))->AsString());
    Post();
}

bool TMemQueryTable::IsWithinSeatings()
{
    TClientDataSet& row = *FClientDataSet1;
    const auto in = [&row](const char* AName) { return row.FieldByName(QString::fromLatin1(AName))->AsString(); };
    const TDateTime start = ReservationSQL::DateAndTime(in("ArrivalDate"), in("ArrivalTime"));
    const TDateTime end = ReservationSQL::DateAndTime(in("DepartureDate"), in("DepartureTime"));
    return TTable::CurrentBookingIsWithinSeatingPeriods(start, end, TDateTime(std::floor(double(start))), HallCriteria.SeatingCSV);
}

Currency TMemQueryTable::GetHallReservationTotal()
{
    TClientDataSet& row = *FClientDataSet1;
    TExtStoredProc& sp = *FTotalSP;
    sp.Close();
    const TField* participant = row.FindField(QStringLiteral("rmxtGuestNumber"));
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(row.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger());
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(participant ? participant->AsInteger() : 0);
    sp.ParamByName(QStringLiteral("TotalAmount")).SetAsCurrency(Currency());
    sp.ParamByName(QStringLiteral("CancellationFeeAmount")).SetAsCurrency(Currency());
    sp.ParamByName(QStringLiteral("FK_Department")).SetAsInteger(1);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(-1);
    sp.ParamByName(QStringLiteral("CountryNumber")).SetAsInteger(-1);
    sp.ParamByName(QStringLiteral("AllGuestNumbers")).SetAsInteger(0);
    sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(0);
    sp.ParamByName(QStringLiteral("IgnoreReservationStatuses")).SetAsInteger(1);
    sp.ParamByName(QStringLiteral("CalcCancelledRes")).SetAsInteger(0);
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("TotalAmount")).AsCurrency() * Currency(Criteria.VATFactor);
}

namespace {

// Whether a main reservation's hall line shows its courses' times too: the signed-in hotel
// produces its own courses.
bool CourseTimesWithMain()
{
    TLoginSMX& login = GetLoginSMX();
    return THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, login.SignedIn() ? login.HotelCustomerNumber() : 0);
}

// The checked groups as a comma list.
QString CheckedGroups(const TStrings& AGroups)
{
    QStringList groups;
    for (int i = 0; i < AGroups.Count(); ++i)
        groups << AGroups.Strings(i);
    return groups.join(QLatin1Char(','));
}

}   // namespace

void TMemQueryTable::FillWareLinkGroupTimes(int AReferenceNumber, TDateTime ADay)
{
    if (FWareLinkTimeReferences.contains(AReferenceNumber)) {
        SetWareLinkGroupTimes(FWareLinkTimes.value({AReferenceNumber, ReservationSQL::Date8(ADay)}));
        return;
    }
    QString references = QString::number(AReferenceNumber);
    if (CourseTimesWithMain() && TReservationReservationXtabFX::IsMainReservation(AReferenceNumber))
        for (const QString& sub : ReservationSQL::Column(nullptr, QStringLiteral("/*TMemQueryTable.FillWareLinkGroupTimes*/SELECT FK_ReferenceNumberSub "
                                                                                  "FROM ReservationReservationXtab WITH (NOLOCK) WHERE FK_ReferenceNumber = %1")
                                                                       .arg(AReferenceNumber)))
            references += QLatin1Char(',') + sub;
    ReadWareLinkGroupTimes(references, ADay);
}

void TMemQueryTable::ReadWareLinkGroupTimes(const QString& AReferenceList, TDateTime ADay)
{
    // The earliest arrangement time per ware-link group on that day.
    TArrangementLineFX times;
    times.SelectForWareLinkGroupTime(AReferenceList, -1, ADay, CheckedGroups(*HallCriteria.ShowTimeForWareLinkSL));
    times.Open();
    QList<TWareLinkTime> read;
    for (times.First(); !times.Eof(); times.Next())
        read.append({times.FieldByName(QStringLiteral("WareLinkNumber"))->AsInteger(), times.FieldByName(QStringLiteral("Time"))->AsString()});
    SetWareLinkGroupTimes(read);
}

void TMemQueryTable::SetWareLinkGroupTimes(const QList<TWareLinkTime>& ATimes)
{
    for (const TWareLinkTime& t : ATimes) {
        TField* column = FindField(QStringLiteral("WareLinkGroupTime") + QString::number(t.Group));
        if (column)
            column->SetAsString(t.Time);
        FieldByName(QStringLiteral("WareLinkGroupTime"))->SetAsString(t.Time);
    }
}

void TMemQueryTable::ReadRunWareLinkGroupTimes(TDataSet& ARows)
{
    // A main reservation's line takes its courses' times as well: each such line reads its own.
    if (CourseTimesWithMain())
        return;
    const QSet<int> references = RowReferences(ARows);
    if (references.isEmpty())
        return;
    TArrangementLineFX times;
    times.SelectForWareLinkGroupTimes(NumberCSV(references), CheckedGroups(*HallCriteria.ShowTimeForWareLinkSL));
    times.Open();
    TField* timesReference = times.FieldByName(QStringLiteral("ReferenceNumber"));
    TField* day = times.FieldByName(QStringLiteral("Date"));
    TField* group = times.FieldByName(QStringLiteral("WareLinkNumber"));
    TField* time = times.FieldByName(QStringLiteral("Time"));
    for (times.First(); !times.Eof(); times.Next())
        FWareLinkTimes[{timesReference->AsInteger(), day->AsString()}].append({group->AsInteger(), time->AsString()});
    // In the order of the groups, as a day's own select gives them.
    for (QList<TWareLinkTime>& dayTimes : FWareLinkTimes)
        std::sort(dayTimes.begin(), dayTimes.end(), [](const TWareLinkTime& a, const TWareLinkTime& b) { return a.Group < b.Group; });
    FWareLinkTimeReferences = references;
}
