// The selects of TReservationFX behind report windows: leads, the arrangement report,
// turn-aways, the guest rows of a room line, and the statements that hand the whole work to
// a report procedure of the database (lead time, sales statistics, sales per staff member,
// itineraries, owner, hotel-manager and nationality reports).
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <QDate>

using namespace ReservationSQL;

namespace {

// The statuses of a lead: every status but out of house.
const QString LeadStatuses = QStringLiteral("0,1,2,3,4,5,7,8");

// The hotel customer number whose settings a hotel's report reads: the signed-in hotel's
// for a hotel below 0.
int HotelCustomerNumberOf(int aHotelNumber)
{
    if (aHotelNumber < 0) {
        const std::shared_ptr<ISignedInUser> user = SettingsNeighbours::SignedInUser();
        if (!user)
            throw Exception(QStringLiteral("Trying to read critical property hotel customer number value while not logged in."));
        return user->HotelCustomerNumber();
    }
    int customer = 0;
    return TCustomerFX::GetCustomerNumberFromHotelNumber(aHotelNumber, customer) ? customer : -1;
}

// A date the caller hands in as a "yyyymmdd" text goes into the statement: anything else
// raises.
QString CheckedDate8(const QString& AText)
{
    const QString text = AText.trimmed();
    if (text.size() != 8 || !QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(AText));
    return text;
}

}   // namespace

void TReservationFX::PrepareProcedure(const QString& AMethod, const QString& AExec)
{
    SetPrepared(false);
    SelectSQL().Add(this, AMethod, AExec);
    CreateSQL();
    PrepareStatement();
}

void TReservationFX::SelectForLeads(TDateTime AStartDate, TDateTime AEndDate, int aHotelNumber,
                                    TReportOwnerReservation AOwnerExcluded, const QString& ARoomTypeCSV)
{
    const QString roomTypes = NumberList(ARoomTypeCSV);
    const bool roomInRoom = THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, HotelCustomerNumberOf(aHotelNumber));
    const bool withAddress = AOwnerExcluded != TReportOwnerReservation::rorIncluded;
    const bool withRooms = withAddress || !roomTypes.isEmpty();
    const QString start = Date8(AStartDate);
    const QString end = Date8(AEndDate);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectForLeads*/SELECT RESERVATIONS.ReferenceNumber, RESERVATIONS.GuestNumber, "
                           "RESERVATIONS.Status,"));
    sql.Add(QStringLiteral("  RESERVATIONS.ArrivalDate, RESERVATIONS.ArrivalTime, RESERVATIONS.DepartureDate, "
                           "RESERVATIONS.DepartureTime,"));
    sql.Add(QStringLiteral("  RESERVATIONS.Adults, RESERVATIONS.Children1, RESERVATIONS.Children2,"));
    sql.Add(QStringLiteral("  RESERVATIONROOMLINE.NumberOfRooms AS SpecNumberOfRooms, RESERVATIONROOMLINE.ArrivalDate AS "
                           "SpecArrivalDate, RESERVATIONROOMLINE.ArrivalTime AS SpecArrivalTime,"));
    sql.Add(QStringLiteral("  RESERVATIONROOMLINE.DepartureDate AS SpecDepartureDate, RESERVATIONROOMLINE.DepartureTime AS "
                           "SpecDepartureTime,"));
    sql.Add(QStringLiteral("  RESERVATIONROOMLINE.Adults AS SpecAdults, RESERVATIONROOMLINE.Children1 AS SpecChildren1, "
                           "RESERVATIONROOMLINE.Children2 AS SpecChildren2,"));
    sql.Add(QStringLiteral("  RESERVATIONROOMLINE.LINENUMBER, RESERVATIONMAIN.HOTELNUMBER,"));
    if (roomInRoom)
        sql.Add(QStringLiteral("  RoomTypes.ParentRoomTypeNumber,"));
    sql.Add(QStringLiteral("  (SELECT COUNT(*) FROM ReservationRoomlineXtab LRX WITH (NOLOCK) WHERE LRX.LineNumber = "
                           "ReservationRoomline.LineNumber) AS LinkedRes"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomlineXtab WITH (NOLOCK) ON ReservationRoomlineXtab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationRoomlineXtab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomline WITH (NOLOCK) ON ReservationRoomline.LineNumber = "
                           "ReservationRoomlineXtab.LineNumber AND ReservationRoomline.NumberOfRooms > 0"));
    if (roomInRoom)
        sql.Add(QStringLiteral("  INNER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ReservationRoomline.BookedTypeNumber"));
    if (withAddress) {
        sql.Add(QStringLiteral("  INNER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ReferenceNumber = "
                               "Reservations.ReferenceNumber AND RESERVATIONADDRESSXTAB.GuestNumber = Reservations.GuestNumber AND "
                               "RESERVATIONADDRESSXTAB.AddressTypeNumber = %1")
                    .arg(static_cast<int>(TAddressType::atGuest)));
        sql.Add(QStringLiteral("  INNER JOIN RESERVATIONADDRESS WITH (NOLOCK) ON RESERVATIONADDRESS.AddressNumber = "
                               "RESERVATIONADDRESSXTAB.AddressNumber"));
    }
    if (withRooms)
        sql.Add(QStringLiteral("  LEFT OUTER JOIN ROOMS WITH (NOLOCK) ON ROOMS.RoomNumber = ReservationRoomline.RoomNumber"));
    sql.Add(QStringLiteral("WHERE Reservations.ReferenceNumber > 0 "));
    sql.Add(QStringLiteral("AND ((Reservations.GuestNumber>0 AND Reservations.ArrivalDate<='%1') OR (Reservations.GuestNumber=0 AND "
                           "ReservationRoomLine.ArrivalDate<='%1'))")
                .arg(end));
    sql.Add(QStringLiteral("AND ((Reservations.GuestNumber>0 AND Reservations.DepartureDate>='%1') OR (Reservations.GuestNumber=0 AND "
                           "ReservationRoomLine.DepartureDate>='%1'))")
                .arg(start));
    sql.Add(QStringLiteral("AND Reservations.Status in (%1)").arg(LeadStatuses));
    if (aHotelNumber >= 0)
        sql.Add(QStringLiteral("And ReservationMain.HotelNumber = %1").arg(aHotelNumber));
    if (AOwnerExcluded == TReportOwnerReservation::rorExcluded)
        sql.Add(QStringLiteral("AND (ISNULL(RESERVATIONADDRESS.Link, -1) <> ISNULL(Rooms.CustomerNumber, -1) OR "
                               "(ISNULL(RESERVATIONADDRESS.Link, -1) <= 0))"));
    else if (AOwnerExcluded == TReportOwnerReservation::rorOnly)
        sql.Add(QStringLiteral("AND RESERVATIONADDRESS.LINK = ROOMS.CustomerNumber"));
    if (!roomTypes.isEmpty())
        sql.Add(QStringLiteral("AND Rooms.RoomTypeNumber IN ( %1 )").arg(roomTypes));
    sql.EndUpdate();
}

void TReservationFX::SelectForLeadTimeReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumberCSV,
                                             const QString& AReservationTypeCSV, const QString& AReservationStatusCSV,
                                             const QString& ASegmentNumberCSV, const QString& APurposeNumberCSV,
                                             const QString& APOSCSV, const QString& AGuestTypeCSV, bool APerArrivalDate,
                                             int ATotalPerType, int AGroupByType, const QString& ACountryCSV)
{
    PrepareProcedure(QStringLiteral("SelectForLeadTimeReport"),
                     QStringLiteral("EXEC LeadTimeReport :AFromDate, :AToDate, :AHotelNumberCSV, :AReservationTypeCSV, "
                                    ":AReservationStatusCSV, :ASegmentNumberCSV, :APurposeNumberCSV, :APOSCSV, :AGuestTypeCSV, "
                                    ":APerArrivalDate, :ATotalPerType, :AGroupByType, :ACountryCSV"));
    ParamByName(QStringLiteral("AFromDate")).SetAsString(Date8(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsString(Date8(AToDate));
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(AHotelNumberCSV);
    ParamByName(QStringLiteral("AReservationTypeCSV")).SetAsString(AReservationTypeCSV);
    ParamByName(QStringLiteral("AReservationStatusCSV")).SetAsString(AReservationStatusCSV);
    ParamByName(QStringLiteral("ASegmentNumberCSV")).SetAsString(ASegmentNumberCSV);
    ParamByName(QStringLiteral("APurposeNumberCSV")).SetAsString(APurposeNumberCSV);
    ParamByName(QStringLiteral("APOSCSV")).SetAsString(APOSCSV);
    ParamByName(QStringLiteral("AGuestTypeCSV")).SetAsString(AGuestTypeCSV);
    ParamByName(QStringLiteral("APerArrivalDate")).SetAsBoolean(APerArrivalDate);
    ParamByName(QStringLiteral("ATotalPerType")).SetAsInteger(ATotalPerType);
    ParamByName(QStringLiteral("AGroupByType")).SetAsInteger(AGroupByType);
    ParamByName(QStringLiteral("ACountryCSV")).SetAsString(ACountryCSV);
}

void TReservationFX::SelectForArrangementReport(const QString& aFromDate, const QString& aToDate)
{
    const QString from = CheckedDate8(aFromDate);
    const QString to = CheckedDate8(aToDate);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectForArrangementReport*/SELECT SUM(NumberOfRooms) AS NumberOfRooms,"));
    sql.Add(QStringLiteral("rt.Type, r.ReferenceNumber"));
    sql.Add(QStringLiteral("FROM ReservationRoomLine rr WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LineNumber = rr.LineNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = "
                           "rlx.GuestNumber"));
    sql.Add(QStringLiteral("  AND ((((rr.DepartureDate > '%1') AND (rr.ArrivalDate <= '%2') AND (r.GuestNumber = 0))").arg(from, to));
    sql.Add(QStringLiteral("      OR ((r.DepartureDate > '%1') AND (r.ArrivalDate <= '%2')) AND (r.GuestNumber > 0)))").arg(from, to));
    sql.Add(QStringLiteral("  AND r.ReferenceNumber > 0"));
    sql.Add(QStringLiteral("  INNER JOIN RoomTypes rt WITH (NOLOCK) ON rt.RoomTypeNumber = rr.BookedTypeNumber"));
    sql.Add(QStringLiteral("GROUP BY rt.Type, r.ReferenceNumber"));
    sql.EndUpdate();
}

void TReservationFX::SelectForTurnAwayReport(const QString& aHotelNumbersSelectedCSV, const QString& ATypeListCSV,
                                             TDateTime aFromDate, TDateTime aToDate, TReportOwnerReservation Aror,
                                             const QString& ATurnawayReasonCSV)
{
    const QString hotels = NumberList(aHotelNumbersSelectedCSV);
    // An empty type list matches no reservation.
    const QString types = TIntegerList::Parse(ATypeListCSV).CSVOr(QStringLiteral("-1"));
    const QString reasons = NumberList(ATurnawayReasonCSV);
    const auto address = [](TAddressType AType, const QString& AColumn, const QString& AName) {
        return QStringLiteral("  (SELECT TOP 1 A.%1 FROM ReservationAddress A WITH (NOLOCK) INNER JOIN ReservationAddressXTab AX WITH "
                              "(NOLOCK) ON AX.AddressNumber = A.AddressNumber WHERE AX.ReferenceNumber = Reservations.ReferenceNumber "
                              "AND AX.GuestNumber = Reservations.GuestNumber AND AX.AddressTypeNumber = %2) AS %3,")
            .arg(AColumn)
            .arg(static_cast<int>(AType))
            .arg(AName);
    };
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectForTurnAwayReport*/SELECT DISTINCT ReservationRoomLine.LineNumber, "
                           "Reservations.ReferenceNumber, Reservations.GuestNumber, Reservations.PURPOSECODE, Reservations.ArrivalDate, "
                           "Reservations.DepartureDate,"));
    sql.Add(QStringLiteral("  CASE WHEN Reservations.GuestNumber = 0 THEN (ISNULL(ReservationRoomLine.Adults, 0) + "
                           "ISNULL(ReservationRoomLine.Children1, 0) + ISNULL(ReservationRoomLine.Children2, 0)) * "
                           "ISNULL(ReservationRoomLine.NumberOfRooms, 0)"));
    sql.Add(QStringLiteral("    ELSE ISNULL(Reservations.Adults, 0) + ISNULL(Reservations.Children1, 0) + ISNULL(Reservations.Children2, "
                           "0) END AS Pax,"));
    sql.Add(QStringLiteral("  CASE WHEN Reservations.GuestNumber = 0 THEN (SELECT SUM(RL2.NumberOfRooms) FROM ReservationRoomLineXTab "
                           "RLX2 WITH (NOLOCK) INNER JOIN ReservationRoomLine RL2 WITH (NOLOCK) ON RL2.LineNumber = RLX2.LineNumber "
                           "WHERE RLX2.ReferenceNumber = Reservations.ReferenceNumber AND RLX2.GuestNumber = Reservations.GuestNumber) "
                           "ELSE 1 END AS NumberOfRooms,"));
    sql.Add(QStringLiteral("  CASE WHEN Reservations.GuestNumber = 0 THEN ReservationRoomLine.NumberOfRooms ELSE 1 END AS NumberOfRooms1,"));
    sql.Add(QStringLiteral("  ISNULL(CASE WHEN Reservations.GuestNumber = 0 THEN ReservationRoomLine.TotalPrice ELSE Reservations.TotalPrice "
                           "END, 0)"));
    sql.Add(QStringLiteral("  + ISNULL((SELECT SUM(RCL.TotalPrice) FROM ReservationConferenceLine RCL WITH (NOLOCK) WHERE "
                           "RCL.ReferenceNumber = Reservations.ReferenceNumber AND ISNULL(RCL.GuestNo, 0) = Reservations.GuestNumber), 0)"));
    sql.Add(QStringLiteral("  + ISNULL((SELECT SUM(AL.Pieces * AL.Price) FROM ArrangementReservationsXtab ARX WITH (NOLOCK) INNER JOIN "
                           "ArrangementLines AL WITH (NOLOCK) ON AL.ArrangementLineNumber = ARX.ArrangementLineNumber INNER JOIN "
                           "ArrangementLineDepartmentXTab ALD WITH (NOLOCK) ON ALD.FK_ArrangementLineNumber = AL.ArrangementLineNumber "
                           "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = ALD.FK_DepartmentNumber AND D.AutoCharge = 1 "
                           "WHERE ARX.ReferenceNumber = Reservations.ReferenceNumber AND ARX.GuestNumber = Reservations.GuestNumber), 0) "
                           "AS TotalAmount,"));
    sql.Add(QStringLiteral("  CONVERT(VARCHAR(8), FollowUp.CreatedDate, 112) AS Cancelleddate,"));
    sql.Add(QStringLiteral("  (SELECT TOP 1 P.UserIDCode FROM Personel P WITH (NOLOCK) WHERE P.UserIDNumber = FollowUp.CreatedBy) AS "
                           "UserIDCode,"));
    sql.Add(address(TAddressType::atGuest, QStringLiteral("LastName"), QStringLiteral("LastName")));
    sql.Add(address(TAddressType::atGuest, QStringLiteral("FirstName"), QStringLiteral("FirstName")));
    sql.Add(address(TAddressType::atCompany, QStringLiteral("LastName"), QStringLiteral("CompanyName")));
    sql.Add(address(TAddressType::atAgency, QStringLiteral("LastName"), QStringLiteral("AgencyName")));
    sql.Add(address(TAddressType::atAgent, QStringLiteral("LastName"), QStringLiteral("AgentName")));
    sql.Add(address(TAddressType::atCompany, QStringLiteral("PHONE"), QStringLiteral("CompanyPHONE")));
    sql.Add(address(TAddressType::atAgency, QStringLiteral("PHONE"), QStringLiteral("AgencyPHONE")));
    sql.Add(address(TAddressType::atCompany, QStringLiteral("ATTENTIONNAME"), QStringLiteral("CompanyContact")));
    sql.Add(address(TAddressType::atAgency, QStringLiteral("ATTENTIONNAME"), QStringLiteral("AgencyContact")));
    sql.Add(address(TAddressType::atCompany, QStringLiteral("EMAIL"), QStringLiteral("CompanyEMail")));
    sql.Add(address(TAddressType::atAgency, QStringLiteral("EMAIL"), QStringLiteral("AgencyEMail")));
    sql.Add(QStringLiteral("  CancellationCodes.Text AS Reason, CancellationCodes.Number AS ReasonId,"));
    sql.Add(QStringLiteral("  (SELECT SUM(HCL.NumberOfRooms) FROM ReservationConferenceLine HCL WITH (NOLOCK) WHERE HCL.ReferenceNumber "
                           "= Reservations.ReferenceNumber) AS HallsNumberOfRooms"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationFollowUpXTab WITH (NOLOCK) ON ReservationFollowUpXTab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationFollowUpXTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN FollowUp WITH (NOLOCK) ON FollowUp.FollowUpNumber = ReservationFollowUpXTab.FollowUpNumber"));
    sql.Add(QStringLiteral("  AND CONVERT(VARCHAR(8), FollowUp.CreatedDate, 112) <= '%1' AND CONVERT(VARCHAR(8), FollowUp.CreatedDate, "
                           "112) >= '%2'")
                .arg(Date8(aToDate), Date8(aFromDate)));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONMAIN WITH (NOLOCK) ON RESERVATIONMAIN.ReferenceNumber = Reservations.ReferenceNumber"));
    if (!hotels.isEmpty())
        sql.Add(QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels));
    sql.Add(QStringLiteral("  AND ReservationMain.ReservationType IN (%1)").arg(types));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN CancellationCodes WITH (NOLOCK) ON CancellationCodes.Number = Reservations.TurnawayNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
                           "ReservationRoomLineXTab.LineNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationAddressXTab rax WITH (NOLOCK) ON rax.ReferenceNumber = Reservations.ReferenceNumber AND "
                           "rax.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = ReservationRoomLine.RoomNumber"));
    sql.Add(QStringLiteral("WHERE (NOT (Reservations.TurnAwayNumber IS NULL))"));
    sql.Add(QStringLiteral("AND Followup.SubType = 3"));
    sql.Add(QStringLiteral("AND ra.AddressType = %1").arg(static_cast<int>(TAddressType::atGuest)));
    if (Aror == TReportOwnerReservation::rorExcluded)
        sql.Add(QStringLiteral("AND ((ISNULL(ra.Link, -1) <> ISNULL(Rooms.CustomerNumber, -1)) OR (ISNULL(ra.Link, -1) <= 0))"));
    else if (Aror == TReportOwnerReservation::rorOnly)
        sql.Add(QStringLiteral("AND ra.Link = Rooms.CustomerNumber"));
    if (!reasons.isEmpty())
        sql.Add(QStringLiteral("AND Reservations.TurnAwayNumber IN (SELECT Number FROM dbo.iter_intlist_to_table_No_Dummy('%1'))").arg(reasons));
    sql.EndUpdate();
}

void TReservationFX::SelectForReportSalesStatPro(const QString& aFromDate, const QString& aToDate, const QString& aHotelNumberCSV,
                                                 const QString& AReservationTypeCSV, const QString& AReservationStatusCSV,
                                                 const QString& ACustomerNumberCSV, bool APerArrivalDate, Currency AVATFactor,
                                                 const QString& AArr24HoursStarts, const QString& ACampaignCodeCSV,
                                                 const QString& ACountryCSV, const QString& AZipCodeFrom,
                                                 const QString& AZipCodeTo, bool AShowExtra, const QString& ASegmentNumberCSV,
                                                 const QString& APOSNumberCSV)
{
    PrepareProcedure(QStringLiteral("SelectForReportSalesStatPro"),
                     QStringLiteral("EXEC ReportSalesStatPro :AFromDate, :AToDate,:AHotelNumberCSV, :AReservationTypeCSV, "
                                    ":AReservationStatusCSV, :ACustomerNumberCSV, :APerArrivalDate, :VATFactor,:AArr24HoursStarts, "
                                    ":ACampaignCodeCSV, :ACountryCSV, :AZipCodeFrom, :AZipCodeTo, :AShowExtra,:ASegmentNumberCSV, "
                                    ":APOSNumberCSV"));
    ParamByName(QStringLiteral("AFromDate")).SetAsString(aFromDate);
    ParamByName(QStringLiteral("AToDate")).SetAsString(aToDate);
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(aHotelNumberCSV);
    ParamByName(QStringLiteral("AReservationTypeCSV")).SetAsString(AReservationTypeCSV);
    ParamByName(QStringLiteral("AReservationStatusCSV")).SetAsString(AReservationStatusCSV);
    ParamByName(QStringLiteral("ACustomerNumberCSV")).SetAsString(ACustomerNumberCSV);
    ParamByName(QStringLiteral("APerArrivalDate")).SetAsBoolean(APerArrivalDate);
    ParamByName(QStringLiteral("VATFactor")).SetAsCurrency(AVATFactor);
    ParamByName(QStringLiteral("AArr24HoursStarts")).SetAsString(AArr24HoursStarts);
    ParamByName(QStringLiteral("ACampaignCodeCSV")).SetAsString(ACampaignCodeCSV);
    ParamByName(QStringLiteral("ACountryCSV")).SetAsString(ACountryCSV);
    ParamByName(QStringLiteral("AZipCodeFrom")).SetAsString(AZipCodeFrom);
    ParamByName(QStringLiteral("AZipCodeTo")).SetAsString(AZipCodeTo);
    ParamByName(QStringLiteral("AShowExtra")).SetAsBoolean(AShowExtra);
    ParamByName(QStringLiteral("ASegmentNumberCSV")).SetAsString(ASegmentNumberCSV);
    ParamByName(QStringLiteral("APOSNumberCSV")).SetAsString(APOSNumberCSV);
}

void TReservationFX::SelectForPersonnelSalesReport(const QString& aFromDate, const QString& aToDate,
                                                   const QString& aHotelNumberCSV, const QString& AReservationTypeCSV,
                                                   const QString& AReservationStatusCSV, const QString& AUserIdNumberCSV,
                                                   bool APerArrivalDate, Currency AVATFactor, const QString& ACampaignCodeCSV,
                                                   const QString& AAddressTypeCSV, int AMinRooms, int AMaxRooms,
                                                   const QString& ACustomerNumberCSV)
{
    PrepareProcedure(QStringLiteral("SelectForPersonnelSalesReport"),
                     QStringLiteral("EXEC PersonnelSalesReport :AFromDate, :AToDate, :AHotelNumberCSV, :AReservationTypeCSV, "
                                    ":AReservationStatusCSV, :AUserIdNumberCSV, :APerArrivalDate, :VATFactor, :ACampaignCodeCSV, "
                                    ":AAddressTypeCSV,:AMinRooms, :AMaxRooms, :ACustomerNumberCSV"));
    ParamByName(QStringLiteral("AFromDate")).SetAsString(aFromDate);
    ParamByName(QStringLiteral("AToDate")).SetAsString(aToDate);
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(aHotelNumberCSV);
    ParamByName(QStringLiteral("AReservationTypeCSV")).SetAsString(AReservationTypeCSV);
    ParamByName(QStringLiteral("AReservationStatusCSV")).SetAsString(AReservationStatusCSV);
    ParamByName(QStringLiteral("AUserIdNumberCSV")).SetAsString(AUserIdNumberCSV);
    ParamByName(QStringLiteral("APerArrivalDate")).SetAsBoolean(APerArrivalDate);
    ParamByName(QStringLiteral("VATFactor")).SetAsCurrency(AVATFactor);
    ParamByName(QStringLiteral("ACampaignCodeCSV")).SetAsString(ACampaignCodeCSV);
    ParamByName(QStringLiteral("AAddressTypeCSV")).SetAsString(AAddressTypeCSV);
    ParamByName(QStringLiteral("AMinRooms")).SetAsInteger(AMinRooms);
    ParamByName(QStringLiteral("AMaxRooms")).SetAsInteger(AMaxRooms);
    ParamByName(QStringLiteral("ACustomerNumberCSV")).SetAsString(ACustomerNumberCSV);
}

void TReservationFX::SelectForItineraryReport(TDateTime aFromDate, TDateTime aToDate, const QString& aHotelNumberCSV,
                                              const QString& AReservationTypeCSV, const QString& AReservationStatusCSV,
                                              bool AIncludeAllocated)
{
    PrepareProcedure(QStringLiteral("SelectForItineraryReport"),
                     QStringLiteral("EXEC ItineraryReport :AFromDate, :AToDate, :AHotelNumberCSV, :AReservationTypeCSV, "
                                    ":AReservationStatusCSV, :AIncludeAllocated"));
    ParamByName(QStringLiteral("AFromDate")).SetAsSQLTimeStamp(aFromDate);
    ParamByName(QStringLiteral("AToDate")).SetAsSQLTimeStamp(aToDate);
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(aHotelNumberCSV);
    ParamByName(QStringLiteral("AReservationTypeCSV")).SetAsString(AReservationTypeCSV);
    ParamByName(QStringLiteral("AReservationStatusCSV")).SetAsString(AReservationStatusCSV);
    ParamByName(QStringLiteral("AIncludeAllocated")).SetAsBoolean(AIncludeAllocated);
}

void TReservationFX::SelectForLineNumber(int ALineNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectForLineNumber*/SELECT ReservationAddress.FirstName, Reservationaddress.LastName,"));
    sql.Add(QStringLiteral("Reservations.*"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationRoomLineXTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationAddressXtab WITH (NOLOCK) ON ReservationAddressXtab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationAddressXtab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = "
                           "ReservationAddressXtab.AddressNumber"));
    sql.Add(QStringLiteral("  AND ReservationAddress.AddressType = %1").arg(static_cast<int>(TAddressType::atGuest)));
    sql.Add(QStringLiteral("WHERE ReservationRoomLineXTab.LineNumber = %1").arg(ALineNumber));
    sql.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Reservations.GuestNumber"));
}

void TReservationFX::SelectForCourseCertificate(int /*aReferenceNumber*/, int /*aGuestNumber*/)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TReservationFX.SelectForCourseCertificate*/SELECT "));
    SelectSQL().EndUpdate();
}

// --- owner, hotel-manager and nationality procedures

void TReservationFX::SelectOwnerReservations(TDateTime AStartDateTime, TDateTime AEndDateTime,
                                             const QString& AReservationStatusStr, const QString& ARoomNumberStr,
                                             int aHotelNumber, bool AOnlyOwnerStay)
{
    PrepareProcedure(QStringLiteral("SelectOwnerReservations"),
                     QStringLiteral("EXEC OwnerReportReservations :AStartDateTime, :AEndDateTime, :AReservationStatusStr, "
                                    ":ARoomNumberStr, :AHotelNumber, :AOnlyOwnerStay"));
    ParamByName(QStringLiteral("AStartDateTime")).SetAsSQLTimeStamp(AStartDateTime);
    ParamByName(QStringLiteral("AEndDateTime")).SetAsSQLTimeStamp(AEndDateTime);
    ParamByName(QStringLiteral("AReservationStatusStr")).SetAsString(AReservationStatusStr);
    ParamByName(QStringLiteral("ARoomNumberStr")).SetAsString(ARoomNumberStr);
    ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(aHotelNumber);
    ParamByName(QStringLiteral("AOnlyOwnerStay")).SetAsBoolean(AOnlyOwnerStay);
}

void TReservationFX::OwnerReportReservationsTimeShare(TDateTime AStartDateTime, TDateTime AEndDateTime,
                                                      const QString& AReservationStatusStr, const QString& ARoomNumberStr,
                                                      int aHotelNumber)
{
    PrepareProcedure(QStringLiteral("OwnerReportReservationsTimeShare"),
                     QStringLiteral("EXEC OwnerReportReservationsTimeShare :AStartDateTime, :AEndDateTime, "
                                    ":AReservationStatusStr, :ARoomNumberStr, :AHotelNumber"));
    ParamByName(QStringLiteral("AStartDateTime")).SetAsSQLTimeStamp(AStartDateTime);
    ParamByName(QStringLiteral("AEndDateTime")).SetAsSQLTimeStamp(AEndDateTime);
    ParamByName(QStringLiteral("AReservationStatusStr")).SetAsString(AReservationStatusStr);
    ParamByName(QStringLiteral("ARoomNumberStr")).SetAsString(ARoomNumberStr);
    ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(aHotelNumber);
}

void TReservationFX::SelectHotelManagerReservations(const QString& ARunDate, const QString& aHotelNumberStr,
                                                    bool AIncludeDaymeeting, bool AInclVat, bool AInclPackage,
                                                    TReportOwnerReservation AReportOwnerReservation, bool AInclNUL,
                                                    bool AInclEmpty, Currency AAdditionlTo, int AWorkHour, bool APerRoomBed,
                                                    bool AIncludeProvision)
{
    PrepareProcedure(QStringLiteral("SelectHotelManagerReservations"),
                     QStringLiteral("EXEC HotelmanagerReservations :rundate, :HotelNumberStr, :includedaymeeting, :InclVat, "
                                    ":InclPackage, :AReportOwnerReservation, :AInclNUL, :AInclEmpty, :AAdditionalTO, :AWorkHour, "
                                    ":APerRoomBed, :AIncludeProvision"));
    ParamByName(QStringLiteral("rundate")).SetAsString(ARunDate);
    ParamByName(QStringLiteral("HotelNumberStr")).SetAsString(aHotelNumberStr);
    ParamByName(QStringLiteral("includedaymeeting")).SetAsBoolean(AIncludeDaymeeting);
    ParamByName(QStringLiteral("InclVat")).SetAsBoolean(AInclVat);
    ParamByName(QStringLiteral("InclPackage")).SetAsBoolean(AInclPackage);
    ParamByName(QStringLiteral("AReportOwnerReservation")).SetAsInteger(static_cast<int>(AReportOwnerReservation));
    ParamByName(QStringLiteral("AInclNUL")).SetAsBoolean(AInclNUL);
    ParamByName(QStringLiteral("AInclEmpty")).SetAsBoolean(AInclEmpty);
    ParamByName(QStringLiteral("AAdditionalTO")).SetAsCurrency(AAdditionlTo);
    ParamByName(QStringLiteral("AWorkHour")).SetAsInteger(AWorkHour);
    ParamByName(QStringLiteral("APerRoomBed")).SetAsBoolean(APerRoomBed);
    ParamByName(QStringLiteral("AIncludeProvision")).SetAsBoolean(AIncludeProvision);
}

void TReservationFX::SelectHotelManagerNumberOfRooms(const QString& ARunDate, const QString& AYear, const QString& AMonth,
                                                     const QString& aHotelNumberStr, int ARunType, bool ATotal,
                                                     bool ARemaining, TReportOwnerReservation AReportOwnerReservation,
                                                     bool AInclNUL, bool AInclEmpty)
{
    // The procedure's eighth argument is always 0.
    PrepareProcedure(QStringLiteral("selectHotelManagerNumberOfRooms"),
                     QStringLiteral("EXEC HotelManagerNumberOfRooms :ARunDate, :AYear, :AMonth, :AHotelNumberStr, :ARunType, "
                                    ":ATotal, :ARemaining, 0, :AReportOwnerReservation, :AInclNUL, :AInclEmpty"));
    ParamByName(QStringLiteral("ARunDate")).SetAsString(ARunDate);
    ParamByName(QStringLiteral("AYear")).SetAsString(AYear);
    ParamByName(QStringLiteral("AMonth")).SetAsString(AMonth);
    ParamByName(QStringLiteral("AHotelNumberStr")).SetAsString(aHotelNumberStr);
    ParamByName(QStringLiteral("ARunType")).SetAsInteger(ARunType);
    ParamByName(QStringLiteral("ATotal")).SetAsBoolean(ATotal);
    ParamByName(QStringLiteral("ARemaining")).SetAsBoolean(ARemaining);
    ParamByName(QStringLiteral("AReportOwnerReservation")).SetAsInteger(static_cast<int>(AReportOwnerReservation));
    ParamByName(QStringLiteral("AInclNUL")).SetAsBoolean(AInclNUL);
    ParamByName(QStringLiteral("AInclEmpty")).SetAsBoolean(AInclEmpty);
}

void TReservationFX::InhouseAfterNation(const QString& aFromDate, const QString& aToDate, const QString& AStatusString,
                                        const QString& ATypeString, const QString& aHotelNumbers)
{
    PrepareProcedure(QStringLiteral("InhouseAfterNation"),
                     QStringLiteral("EXEC InhouseAfterNation :AFromDate, :AToDate, :AStatusString, :ATypeString, :AHotelNumbers"));
    ParamByName(QStringLiteral("AFromDate")).SetAsString(aFromDate);
    ParamByName(QStringLiteral("AToDate")).SetAsString(aToDate);
    ParamByName(QStringLiteral("AStatusString")).SetAsString(AStatusString);
    ParamByName(QStringLiteral("ATypeString")).SetAsString(ATypeString);
    ParamByName(QStringLiteral("AHotelNumbers")).SetAsString(aHotelNumbers);
}
