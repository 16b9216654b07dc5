// The reservation selects that feed messages and outside partners: SMS reminders, the rows
// of an allotment's group cancellation, a reservation's arriving guest rows, the in-house
// row of a guest's mail, phone and room, the provision report; and the auto-confirmation
// flag and template number of a row.
#include "Units/reservations/ReservationFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

// Rows below this status have not left: out of house, cancelled, no-show and none.
constexpr int LeftStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);
constexpr int InhouseStatus = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int GuestRole = static_cast<int>(TAddressType::atGuest);

void Replace(TStringListFX& ASQL, const QStringList& ALines)
{
    ASQL.BeginUpdate();
    ASQL.Clear();
    for (const QString& line : ALines)
        ASQL.Add(line);
    ASQL.EndUpdate();
}

// " AND <AColumn> IN (list)" for a list of whole numbers; nothing for an empty list.
QString InList(const QString& AColumn, const QString& ACSV)
{
    const QString list = NumberList(ACSV);
    return list.isEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(AColumn, list);
}

}   // namespace

void TReservationFX::SelectSMSReminderReservations(int ADaysBeforeArrival, int aHotelCustomerNumber)
{
    const bool hallsOnly = THotelSetupTX::SettingBool(TSetting::hsSMSReminderOnlyHalls, aHotelCustomerNumber);
    QStringList lines{QStringLiteral("SELECT DISTINCT r.ReferenceNumber, r.GuestNumber, ra.AddressNumber, ra.AddressType FROM Reservations r (NOLOCK)")};
    if (aHotelCustomerNumber > 0)
        lines << QStringLiteral("INNER JOIN ReservationMain rm (NOLOCK) ON rm.ReferenceNumber = r.ReferenceNumber AND rm.fkCustomerHotel = %1")
                     .arg(aHotelCustomerNumber);
    lines << QStringLiteral("INNER JOIN ReservationAddressXTab rax (NOLOCK) ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = "
                            "r.GuestNumber");
    lines << QStringLiteral("INNER JOIN ReservationAddress ra (NOLOCK) ON ra.AddressNumber = rax.AddressNumber AND ra.SendReminder = 1");
    if (hallsOnly)
        lines << QStringLiteral("INNER JOIN RESERVATIONCONFERENCELINE rcl (NOLOCK) ON rcl.ReferenceNumber = r.ReferenceNumber AND rcl.GuestNo = "
                                "r.GuestNumber");
    Replace(SelectSQL(), lines);
    const QString arrival = Date8(TDateTime(double(THotelSetupTX::SystemDateGet()) + ADaysBeforeArrival));
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND %1.ArrivalDate = '%2'").arg(hallsOnly ? QStringLiteral("rcl") : QStringLiteral("r"), arrival));
    if (hallsOnly)
        WhereSQL().Add(QStringLiteral("AND rcl.Plenum = 1"));
    WhereSQL().Add(QStringLiteral("AND r.Status < %1").arg(LeftStatus));
}

void TReservationFX::SelectForGroupCancel(int AAllotmentNumber)
{
    Replace(SelectSQL(), {QStringLiteral("/*TAllotmentFX.SelectForGroupCancel*/SELECT DISTINCT Reservations.ReferenceNumber, "
                                         "Reservations.GuestNumber FROM Reservations (NOLOCK)"),
                          QStringLiteral("INNER JOIN ReservationMain (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber "
                                         "AND ReservationMain.AllotmentNumber = %1")
                              .arg(AAllotmentNumber),
                          QStringLiteral("WHERE Reservations.Status < %1").arg(LeftStatus)});
}

void TReservationFX::SelectSubRes(TDateTime AArrivalDate, int aReferenceNumber)
{
    ClearSQL(false);
    Replace(SelectSQL(), {QStringLiteral("SELECT * FROM ReservationRoomLineXTAB RLX (NOLOCK)"),
                          QStringLiteral("INNER JOIN Reservations R (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber AND R.GuestNumber = "
                                         "RLX.GuestNumber"),
                          QStringLiteral("WHERE RLX.GuestNumber > 0 AND R.ArrivalDate = '%1' AND R.ReferenceNumber = %2 AND R.Status < %3")
                              .arg(Date8(AArrivalDate))
                              .arg(aReferenceNumber)
                              .arg(InhouseStatus)});
}

void TReservationFX::SelectReservationByEMail(const QString& AMailAddress, const QString& APhone, int ARoomNumber)
{
    Replace(SelectSQL(), {QStringLiteral("/*TReservationFX.SelectReservationByEMail*/SELECT r.Referencenumber, r.GuestNumber FROM Reservations r "
                                         "(NOLOCK)"),
                          QStringLiteral("INNER JOIN ReservationAddressXTab rax (NOLOCK) ON rax.ReferenceNumber = r.ReferenceNumber AND "
                                         "rax.GuestNumber = r.GuestNumber AND rax.AddressTypeNumber = %1")
                              .arg(GuestRole),
                          QStringLiteral("INNER JOIN ReservationAddress ra (NOLOCK) ON ra.AddressNumber = rax.AddressNumber"),
                          QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx (NOLOCK) ON rlx.ReferenceNumber = r.ReferenceNumber AND "
                                         "rlx.GuestNumber = r.GuestNumber"),
                          QStringLiteral("INNER JOIN ReservationRoomLine rl (NOLOCK) ON rl.LineNumber = rlx.LineNumber"),
                          QStringLiteral("INNER JOIN Rooms ro (NOLOCK) ON ro.RoomNumber = rl.RoomNumber AND ro.Number = %1").arg(ARoomNumber)});
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ra.EMAIL = :MailAddress AND (ra.Cell = :Phone OR ra.PHONE = :Phone) AND r.Status = %1").arg(InhouseStatus));
    CreateSQL();
    ParamByName(QStringLiteral("MailAddress")).SetAsString(AMailAddress);
    ParamByName(QStringLiteral("Phone")).SetAsString(APhone);
}

void TReservationFX::SetAutoConfirmed(TDbState* aState, TAutoConfirmed aAutoConfirmed, int aReferenceNumber, int aGuestNumber, bool aAll)
{
    {
        TReservationFX fx(nullptr, aState);
        fx.Properties->SetReferenceNumber(aReferenceNumber);
        fx.Properties->SetGuestNumber(aGuestNumber);
        fx.Edit();
        fx.Properties->SetAutoConfirmed(static_cast<int>(aAutoConfirmed));
        fx.ExecSQL(false, true);
    }
    if (aGuestNumber == 0 && aAll)
        SetAutoConfirmedAll(aState, TAutoConfirmed::acConfirmed, aReferenceNumber);
}

void TReservationFX::SetAutoConfirmedAll(TDbState* aState, TAutoConfirmed aAutoConfirmed, int aReferenceNumber)
{
    TReservationFX fx(nullptr, aState);
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    TBasicClient* rows = fx.Client();
    rows->Open();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (fx.Properties->GuestNumber() <= 0)
            continue;
        rows->Edit();
        fx.Properties->SetAutoConfirmed(static_cast<int>(aAutoConfirmed));
        rows->Post();
    }
    rows->ExtApplyUpdates();
}

int TReservationFX::GetTemplateNumber(int aReferenceNumber, int aGuestNumber)
{
    TReservationFX fx;
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNumber(aGuestNumber);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->TemplateNumber();
}

void TReservationFX::SelectForProvisionReport(TDateTime AFromDate, TDateTime AToDate, TDateSortOrder ADateSortOrder,
                                              const QString& ACustomerNumberCSV, const QString& AHotelNumbersSelectedCSV,
                                              const QString& AAddressTypeCSV, const QString& AProvisionTypeCSV, const QString& ARoomTypeCSV)
{
    const QString customers = InList(QStringLiteral("c.CustomerNumber"), ACustomerNumberCSV);
    const QString hotels = InList(QStringLiteral("rt.HotelNumber"), AHotelNumbersSelectedCSV);
    const QString types = InList(QStringLiteral("ra.AddressType"), AAddressTypeCSV);
    // The caller always names provision and room types; an empty list matches nothing.
    const QString provisions = NumberList(AProvisionTypeCSV);
    const QString roomTypes = NumberList(ARoomTypeCSV);
    const auto nameOf = [](int ARole) {
        return QStringLiteral("(SELECT TOP 1 a.LastName FROM ReservationAddress a (NOLOCK) INNER JOIN ReservationAddressXTab x (NOLOCK) ON "
                              "x.AddressNumber = a.AddressNumber WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = "
                              "r.GuestNumber AND x.AddressTypeNumber = %1 ORDER BY a.AddressNumber)")
            .arg(ARole);
    };
    QString period = QStringLiteral("1 = 2");
    if (ADateSortOrder != TDateSortOrder::dsoNone) {
        const QString column = ADateSortOrder == TDateSortOrder::dsoArrival ? QStringLiteral("ArrivalDate") : QStringLiteral("DepartureDate");
        period = QStringLiteral("CASE WHEN r.GuestNumber > 0 THEN r.%1 ELSE rrl.%1 END BETWEEN '%2' AND '%3'")
                     .arg(column, Date8(AFromDate), Date8(AToDate));
    }
    // One row per reservation guest and provision address: the guest's lines of the listed
    // room types are read once, and the first of them (by line number) gives the room type.
    const QString firstLines =
        QStringLiteral("(SELECT rlx.ReferenceNumber, rlx.GuestNumber, MIN(rrl.LineNumber) AS LineNumber FROM ReservationRoomLine rrl (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab rlx (NOLOCK) ON rlx.LineNumber = rrl.LineNumber "
                       "INNER JOIN Reservations r (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
                       "AND r.Status IN (%1, %2) AND ")
            .arg(InhouseStatus)
            .arg(LeftStatus) +
        period + QStringLiteral(" INNER JOIN RoomTypes rt (NOLOCK) ON rt.RoomTypeNumber = rrl.BookedTypeNumber") + hotels +
        QStringLiteral(" AND rt.RoomTypeNumber IN (%1)").arg(roomTypes.isEmpty() ? QStringLiteral("NULL") : roomTypes) +
        QStringLiteral(" GROUP BY rlx.ReferenceNumber, rlx.GuestNumber) fl");
    Replace(SelectSQL(),
            {QStringLiteral("/*TReservationFX.SelectForProvisionReport*/SELECT DISTINCT"),
             QStringLiteral("CASE WHEN r.GuestNumber > 0 THEN rrl.ArrivalDate ELSE r.ArrivalDate END AS ArrivalDate, CASE WHEN r.GuestNumber > 0 "
                            "THEN rrl.DepartureDate ELSE r.DepartureDate END AS DepartureDate,"),
             QStringLiteral("r.ReferenceNumber, r.GuestNumber, -1 AS TransactionGuestNumber, r.AltResNo, rt.Text AS RoomType, rt.Type AS "
                            "RoomTypeType, rt.HotelNumber,"),
             nameOf(GuestRole) + QStringLiteral(" AS GuestName, ") + nameOf(static_cast<int>(TAddressType::atCompany)) +
                 QStringLiteral(" AS CompanyName, ") + nameOf(static_cast<int>(TAddressType::atAgency)) + QStringLiteral(" AS AgencyName, ") +
                 nameOf(static_cast<int>(TAddressType::atAgent)) + QStringLiteral(" AS AgentName,"),
             QStringLiteral("r.Voucher, ra.AddressType, ra.FirstName, ra.LastName, ra.Address1, ra.CountryCode, ra.ZipCode, ra.City, "
                            "ra.ProvisionType, ROUND(CONVERT(Float, ra.ProvisionRate), 2) AS ProvisionRate,"),
             QStringLiteral("-1 AS FolioNumber, ISNULL(r.Adults, 0) + ISNULL(r.Children1, 0) + ISNULL(r.Children2, 0) AS Pax, c.CustomerNumber, "
                            "0 AS Priceoverwrite, 0 AS Debit, 0 AS Payment, -1 AS TransactionNumber, rm.HotelNumber, pc.number AS "
                            "ProjectCodeNumber"),
             QStringLiteral("FROM ") + firstLines,
             QStringLiteral("INNER JOIN ReservationRoomLine rrl (NOLOCK) ON rrl.LineNumber = fl.LineNumber"),
             QStringLiteral("INNER JOIN RoomTypes rt (NOLOCK) ON rt.RoomTypeNumber = rrl.BookedTypeNumber"),
             QStringLiteral("INNER JOIN Reservations r (NOLOCK) ON r.ReferenceNumber = fl.ReferenceNumber AND r.GuestNumber = fl.GuestNumber"),
             QStringLiteral("INNER JOIN ReservationMain rm (NOLOCK) ON rm.ReferenceNumber = r.ReferenceNumber"),
             QStringLiteral("INNER JOIN ReservationAddressXTab rax (NOLOCK) ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = "
                            "r.GuestNumber"),
             QStringLiteral("INNER JOIN ReservationAddress ra (NOLOCK) ON ra.AddressNumber = rax.AddressNumber") + types +
                 QStringLiteral(" AND ra.ProvisionType IN (%1)").arg(provisions.isEmpty() ? QStringLiteral("NULL") : provisions),
             QStringLiteral("INNER JOIN Customer c (NOLOCK) ON c.CustomerNumber = ra.Link") + customers,
             QStringLiteral("LEFT OUTER JOIN ProjectCodes pc (NOLOCK) ON pc.PK_ProjectCode = rm.FK_ProjectCode")});
}

TReservationGDPRMailArray TReservationFX::GetReservationsForGDPRMail(int aHotelNumber, int aPeriodLength, int aReferenceNumber,
                                                                     bool aSearchGDPRMail, bool aSearchAddGuest, bool aSearchAddCompany,
                                                                     bool aMailAddressIsUnique)
{
    const int cancelled = static_cast<int>(TReservationStatus::rsCancelled);
    const int company = static_cast<int>(TAddressType::atCompany);
    const QString types = aSearchAddCompany ? QStringLiteral("(RA.AddressType = 1 OR (RA.AddressType = %1 AND ISNULL(RA.Link, 0) <= 0))").arg(company)
                                            : QStringLiteral("RA.AddressType = 1");
    const QString unlinked = QStringLiteral("ISNULL(RA.Link, 0) <= 0");
    QString search;
    if (aSearchGDPRMail && (aSearchAddGuest || aSearchAddCompany))
        search = QStringLiteral("AND (G.GDPRMailAddress IS NULL OR %1) AND %2").arg(unlinked, types);
    else if (aSearchGDPRMail)
        search = QStringLiteral("AND G.GDPRMailAddress IS NULL AND RA.AddressType = 1");
    else if (aSearchAddGuest || aSearchAddCompany)
        search = QStringLiteral("AND %1 AND %2").arg(unlinked, types);
    const QString sameMail = QStringLiteral("LOWER(MA.MailAddress) = LOWER(LTRIM(RTRIM(RA.EMail)))");
    const QString samePerson =
        aMailAddressIsUnique ? QString()
                             : QStringLiteral(" AND (ISNULL(MA.FirstName, '') = '' OR ISNULL(RA.FirstName, '') = '' OR MA.FirstName = RA.FirstName) AND "
                                              "MA.LastName = RA.LastName AND (ISNULL(MA.Phone, '') = '' OR ISNULL(RA.Phone, '') = '' OR MA.Phone = "
                                              "RA.Phone)");
    const QString reservation = aReferenceNumber > 0 ? QStringLiteral("AND X.ReferenceNumber = %1").arg(aReferenceNumber)
                                                     : QStringLiteral("AND M.HotelNumber = @aHotelNumber");
    TExtSQLQuery query;
    TStringList& sql = query.SQL();
    sql.Add(QStringLiteral("/*TReservationFX.SelectReservationsForGDPRMail*/ DECLARE @rsCancelled INT, @aHotelNumber INT, @aPeriodLength INT, "
                           "@SystemDate DATETIME, @MinReservationCreateDate DATETIME"));
    sql.Add(QStringLiteral("SET @rsCancelled = %1 SET @aHotelNumber = %2 SET @aPeriodLength = %3").arg(cancelled).arg(aHotelNumber).arg(aPeriodLength));
    sql.Add(QStringLiteral("SELECT TOP 1 @SystemDate = CONVERT(DATETIME, SystemDate, 112) FROM System"));
    sql.Add(QStringLiteral("SET @MinReservationCreateDate = DATEADD(day, -@aPeriodLength, @SystemDate)"));
    sql.Add(QStringLiteral("DECLARE @R TABLE (ReferenceNumber INT NOT NULL, GuestNumber INT NOT NULL, Segment INT NOT NULL, POS INT NOT NULL)"));
    sql.Add(QStringLiteral("INSERT INTO @R SELECT ReferenceNumber, GuestNumber, ISNULL(MARKETSEGMENT, 0), ISNULL(POINTOFSALE, 0) FROM Reservations "
                           "WITH (NOLOCK) WHERE ISNULL(Status, 0) <> @rsCancelled AND ReservationCreateDate > @MinReservationCreateDate;"));
    sql.Add(QStringLiteral("WITH MA AS (SELECT C.CustomerNumber, C.CustomerTypeNumber, LTRIM(RTRIM(A.MailAddress)) AS MailAddress, C.FirstName, "
                           "C.LastName, C.PhoneNumber AS Phone FROM MailAddresses A WITH (NOLOCK) INNER JOIN Customer C WITH (NOLOCK) ON "
                           "C.CustomerNumber = A.CustomerNumber WHERE A.MailAddressType IN (0, 1) AND ISNULL(C.MARKASDELETED, 0) = 0 AND "
                           "ISNULL(C.CustomerAnonymized, 0) = 0 AND C.CustomerTypeNumber %1),")
                .arg(aSearchAddCompany ? QStringLiteral("IN (1, 2)") : QStringLiteral("= 1")));
    sql.Add(QStringLiteral("ResBlocked AS (SELECT DISTINCT X.ReferenceNumber FROM ReservationAddressXTab X WITH (NOLOCK) INNER JOIN "
                           "ReservationAddress A WITH (NOLOCK) ON A.AddressNumber = X.AddressNumber INNER JOIN Customer C WITH (NOLOCK) ON "
                           "C.CustomerNumber = A.Link WHERE C.GDPRMailBlocked = 1),"));
    sql.Add(QStringLiteral("RA AS (SELECT R.ReferenceNumber, R.GuestNumber, R.Segment, R.POS, RA.*, ISNULL(C1.LanguageCode, C2.LanguageCode) AS "
                           "CountryLanguage, G.GDPRID, CASE WHEN B.ReferenceNumber IS NULL THEN 0 ELSE 1 END AS Blocked, ROW_NUMBER() OVER "
                           "(PARTITION BY RA.AddressNumber ORDER BY ISNULL(G.GDPRMailDate, '19000101') DESC) AS RowNum"));
    sql.Add(QStringLiteral("FROM @R R INNER JOIN ReservationAddressXTab X WITH (NOLOCK) ON X.ReferenceNumber = R.ReferenceNumber AND X.GuestNumber = "
                           "R.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = X.AddressNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain M WITH (NOLOCK) ON M.ReferenceNumber = R.ReferenceNumber AND ISNULL(M.CreationInProgress, 0) "
                           "= 0"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN GDPRMAIL G WITH (NOLOCK) ON G.GDPRMailAddress = RA.EMail"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN LOCKEDRESERVATIONS L WITH (NOLOCK) ON L.ReferenceNumber = R.ReferenceNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Countries C1 WITH (NOLOCK) ON C1.CountryNumber = RA.CountryNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Countries C2 WITH (NOLOCK) ON C2.CountryCode = RA.CountryCode"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ResBlocked B ON B.ReferenceNumber = R.ReferenceNumber"));
    sql.Add(QStringLiteral("WHERE ISNULL(RA.AddressAnonymized, 0) = 0 AND LTRIM(RTRIM(ISNULL(RA.EMail, ''))) <> '' AND L.ReferenceNumber IS NULL ") +
            reservation + QLatin1Char(' ') + search + QStringLiteral("),"));
    sql.Add(QStringLiteral("T AS (SELECT RA.*, MA.CustomerNumber AS MatchedCustomer, ROW_NUMBER() OVER (PARTITION BY RA.AddressNumber ORDER BY "
                           "ISNULL(MA.CustomerNumber, 0) DESC) AS CustomerRowIndex FROM RA LEFT OUTER JOIN MA ON ISNULL(RA.Link, 0) <= 0 AND ") +
            sameMail + QStringLiteral(" AND MA.CustomerTypeNumber = RA.AddressType") + samePerson + QStringLiteral(" WHERE RA.RowNum = 1)"));
    sql.Add(QStringLiteral("SELECT ReferenceNumber, GuestNumber, ISNULL(MatchedCustomer, 0), ISNULL(CountryNumber, 0), AddressNumber, "
                           "LTRIM(RTRIM(ISNULL(FirstName, ''))), LTRIM(RTRIM(ISNULL(LastName, ''))), LTRIM(RTRIM(EMail)), ISNULL(CountryLanguage, ''), "
                           "ISNULL(Address1, ''), ISNULL(Address2, ''), ISNULL(Address3, ''), ISNULL(ZipCode, ''), ISNULL(City, ''), "
                           "ISNULL(CountryCode, ''), LTRIM(RTRIM(ISNULL(Phone, ''))), ISNULL(Cell, ''), ISNULL(GDPRID, ''), Blocked, "
                           "ISNULL(AddressType, 0), ISNULL(Link, 0), Segment, POS"));
    sql.Add(QStringLiteral("FROM T WHERE CustomerRowIndex = 1 ORDER BY LTRIM(RTRIM(EMail))"));
    query.Open();
    TReservationGDPRMailArray result;
    result.reserve(100);
    for (query.First(); !query.Eof(); query.Next()) {
        TReservationGDPRMail m;
        const auto f = [&query](int AIndex) { return query.Fields(AIndex); };
        m.ReferenceNumber = f(0)->AsInteger();
        m.GuestNumber = f(1)->AsInteger();
        m.CustomerNumber = f(2)->AsInteger();
        m.CountryNumber = f(3)->AsInteger();
        m.AddressNumber = f(4)->AsInteger();
        m.FirstName = f(5)->AsString();
        m.LastName = f(6)->AsString();
        m.MailAddress = f(7)->AsString();
        m.Language = f(8)->AsString();
        m.Address1 = f(9)->AsString();
        m.Address2 = f(10)->AsString();
        m.Address3 = f(11)->AsString();
        m.PostalCode = f(12)->AsString();
        m.City = f(13)->AsString();
        m.CountryCode = f(14)->AsString();
        m.Phone = f(15)->AsString();
        m.Mobile = f(16)->AsString();
        m.GDPRID = f(17)->AsString();
        m.GDPRMAILBLOCKED = f(18)->AsInteger() != 0;
        const int type = f(19)->AsInteger();
        m.AddressType = type >= 0 && type <= static_cast<int>(TAddressType::atSalesChannel) ? static_cast<TAddressType>(type) : TAddressType::atNone;
        m.Link = f(20)->AsInteger();
        m.Segment = f(21)->AsInteger();
        m.POS = f(22)->AsInteger();
        result.append(m);
    }
    return result;
}

void TReservationFX::SelectForGuestReviewPro(const QString& aHotelNumberCSV, TDateTime aFromDate, TDateTime aToDate)
{
    const QString hotels = NumberList(aHotelNumberCSV);
    const QString from = Date8(aFromDate), to = Date8(aToDate);
    Replace(SelectSQL(),
            {QStringLiteral("/*TReservationFX.SelectForGuestReviewPro*/SELECT"),
             QStringLiteral("dbo.GetHotelSetupKeyValue('GuestReviewProUNIT_CODE', ReservationMain.FkCustomerHotel) AS UNIT_CODE, ra.FIRSTNAME AS "
                            "GST_FIRST_NAME, ra.LASTNAME AS GST_LAST_NAME, ra.EMAIL, ra.TITLE,"),
             QStringLiteral("CASE WHEN ISNULL(ra.CITY, '') = '' THEN (SELECT TOP 1 z.CityName FROM ZipCodes z (NOLOCK) WHERE z.CountryNumber = "
                            "ra.CountryNumber AND z.ZipCode = ra.ZIPCODE) ELSE ra.CITY END AS CITY,"),
             QStringLiteral("(SELECT TOP 1 c.CountryCode FROM Countries c (NOLOCK) WHERE c.CountryCode = ra.COUNTRYCODE) AS COUNTRY, (SELECT TOP 1 "
                            "c.LanguageCode FROM Countries c (NOLOCK) WHERE c.CountryCode = ra.COUNTRYCODE) AS LANG_CC_CODE,"),
             QStringLiteral("CONVERT(VARCHAR(20), Reservations.ReferenceNumber) + '/' + CONVERT(VARCHAR(10), Reservations.GuestNumber) AS CRS_RESNO, "
                            "CONVERT(DATETIME, Reservations.ArrivalDate, 112) AS ARRIVE_DT, CONVERT(DATETIME, Reservations.DepartureDate, 112) AS "
                            "DEPART_DT, Rooms.Number AS ROOM_NO, PointOfSales.Text AS SOB"),
             QStringLiteral("FROM ReservationRoomLine rl (NOLOCK)"),
             QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx (NOLOCK) ON rlx.LineNumber = rl.LineNumber"),
             QStringLiteral("INNER JOIN Reservations (NOLOCK) ON Reservations.ReferenceNumber = rlx.ReferenceNumber AND Reservations.GuestNumber = "
                            "rlx.GuestNumber"),
             QStringLiteral("INNER JOIN ReservationMain (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"),
             QStringLiteral("INNER JOIN ReservationAddressXTab rax (NOLOCK) ON rax.ReferenceNumber = Reservations.ReferenceNumber AND rax.GuestNumber = "
                            "Reservations.GuestNumber AND rax.AddressTypeNumber = %1")
                 .arg(GuestRole),
             QStringLiteral("INNER JOIN ReservationAddress ra (NOLOCK) ON ra.AddressNumber = rax.AddressNumber"),
             QStringLiteral("LEFT OUTER JOIN Rooms (NOLOCK) ON Rooms.RoomNumber = rl.RoomNumber"),
             QStringLiteral("LEFT OUTER JOIN PointOfSales (NOLOCK) ON PointOfSales.Number = Reservations.POINTOFSALE"),
             QStringLiteral("WHERE ((Reservations.GuestNumber = 0 AND rl.DepartureDate BETWEEN '%1' AND '%2') OR (Reservations.GuestNumber > 0 AND "
                            "Reservations.DepartureDate BETWEEN '%1' AND '%2') OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalDate = "
                            "Reservations.DepartureDate AND Reservations.DepartureDate >= '%1' AND Reservations.ArrivalDate <= '%2') OR "
                            "(Reservations.GuestNumber = 0 AND rl.ArrivalDate = rl.DepartureDate AND rl.DepartureDate >= '%1' AND rl.ArrivalDate "
                            "<= '%2'))")
                 .arg(from, to),
             QStringLiteral("AND Reservations.Status <= %1 AND ReservationMain.HotelNumber IN (%2) AND Reservations.ReferenceNumber > 0 AND "
                            "ISNULL(ra.EMAIL, '') <> ''")
                 .arg(LeftStatus)
                 .arg(hotels.isEmpty() ? QStringLiteral("NULL") : hotels)});
}

void TReservationFX::SelectReservationDetails(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType)
{
    Reset();
    const auto own = [aGuestNumber](const QString& AColumn) {
        return QStringLiteral("%1.%2").arg(aGuestNumber < 1 ? QStringLiteral("RL") : QStringLiteral("R"), AColumn);
    };
    Replace(SelectSQL(),
            {QStringLiteral("/*TReservationFX.SelectReservationDetails*/SELECT CONVERT(DATETIME, %1, 112) AS ArrivalDate, CONVERT(DATETIME, %2, "
                            "108) AS ArrivalTime, CONVERT(DATETIME, %3, 112) AS DepartureDate, CONVERT(DATETIME, %4, 108) AS DepartureTime,")
                 .arg(own(QStringLiteral("ArrivalDate")), own(QStringLiteral("ArrivalTime")), own(QStringLiteral("DepartureDate")),
                      own(QStringLiteral("DepartureTime"))),
             QStringLiteral("%1 AS ProductNumber, %2 AS ProductNumber2, %3 AS ProductNumber3, %4 AS ProductNumber4,")
                 .arg(own(QStringLiteral("ProductNumber")), own(QStringLiteral("ProductNumber2")), own(QStringLiteral("ProductNumber3")),
                      own(QStringLiteral("ProductNumber4"))),
             QStringLiteral("CASE WHEN RL.LineNumber IS NULL THEN RM.HotelNumber WHEN Rooms.RoomNumber IS NULL THEN RT.HotelNumber ELSE "
                            "Rooms.HotelNumber END AS HotelNumber,"),
             QStringLiteral("RLX.ReferenceNumber, RLX.GuestNumber, RM.ReservationType, R.AltResNo, R.PassPortNumber,"),
             QStringLiteral("RA.FIRSTNAME, RA.LASTNAME, RA.ADDRESS1, RA.ADDRESS2, RA.ADDRESS3, RA.ZIPCODE, RA.CITY, RA.PHONE, RA.CELL, RA.Email, "
                            "RA.Link AS CustomerNumber,"),
             QStringLiteral("C.CountryNumber, C.CountryCode, C.CountryName, C.LanguageCode AS OnlineLanguageCode, Z.ZipCodeNumber, Z.ZipCode, "
                            "Z.CityName,"),
             QStringLiteral("Rooms.Number AS Room, Rooms.RoomNumber, Rooms.Name AS RoomName, Rooms.Description AS RoomDescription,"),
             QStringLiteral("R.GuestIsSmoker, '' AS WINDAId, NULL AS KeyPinCode, R.FK_InvoiceAutoSettingID,"),
             QStringLiteral("CASE WHEN R.GuestNumber = 0 AND RL.LineNumber IS NOT NULL THEN RL.Adults ELSE R.Adults END AS Adults, CASE WHEN "
                            "R.GuestNumber = 0 AND RL.LineNumber IS NOT NULL THEN RL.Children1 ELSE R.Children1 END AS Children1, CASE WHEN "
                            "R.GuestNumber = 0 AND RL.LineNumber IS NOT NULL THEN RL.Children2 ELSE R.Children2 END AS Children2"),
             QStringLiteral("FROM RESERVATIONROOMLINEXTAB RLX (NOLOCK)"),
             QStringLiteral("INNER JOIN RESERVATIONMAIN RM (NOLOCK) ON RM.ReferenceNumber = RLX.ReferenceNumber"),
             QStringLiteral("INNER JOIN RESERVATIONROOMLINE RL (NOLOCK) ON RL.LineNumber = RLX.LineNumber"),
             QStringLiteral("INNER JOIN RESERVATIONS R (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber AND R.GuestNumber = RLX.GuestNumber"),
             QStringLiteral("LEFT OUTER JOIN Rooms (NOLOCK) ON Rooms.RoomNumber = RL.RoomNumber"),
             QStringLiteral("LEFT OUTER JOIN RoomTypes RT (NOLOCK) ON RT.RoomTypeNumber = RL.BookedTypeNumber"),
             QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab RAX (NOLOCK) ON RAX.ReferenceNumber = R.ReferenceNumber AND RAX.GuestNumber = "
                            "R.GuestNumber AND RAX.AddressTypeNumber = :AddressType"),
             QStringLiteral("LEFT OUTER JOIN RESERVATIONADDRESS RA (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber"),
             QStringLiteral("LEFT OUTER JOIN Countries C (NOLOCK) ON C.CountryNumber = RA.CountryNumber"),
             QStringLiteral("LEFT OUTER JOIN ZIPCODES Z (NOLOCK) ON Z.CountryNumber = RA.CountryNumber AND Z.ZipCode = RA.ZIPCODE"),
             QStringLiteral("WHERE RLX.ReferenceNumber = :ReferenceNumber AND RLX.GuestNumber = :GuestNumber")});
    CreateSQL();
    ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    ParamByName(QStringLiteral("AddressType")).SetAsInteger(static_cast<int>(aAddressType));
}

void TReservationFX::SelectReservationsCapture(TDateTime AArrivalDate)
{
    const QString arrival = QStringLiteral("CASE WHEN Reservations.GuestNumber = 0 THEN ReservationRoomLine.ArrivalDate ELSE Reservations.ArrivalDate END");
    Replace(SelectSQL(),
            {QStringLiteral("/*TReservationFX.SelectReservationsCapture*/SELECT DISTINCT Reservations.ReferenceNumber, Reservations.GuestNumber, "
                            "OnlinePayment.OnlinePaymentId,"),
             QStringLiteral("dbo.GetBalanceAddressType(Reservations.ReferenceNumber, Reservations.GuestNumber, 1) AS BalanceAmount,"),
             arrival + QStringLiteral(" AS ArrivalDate, CASE WHEN Reservations.GuestNumber = 0 THEN ReservationRoomLine.DepartureDate ELSE "
                                      "Reservations.DepartureDate END AS DepartureDate, ReservationMain.FkCustomerHotel"),
             QStringLiteral("FROM Reservations (NOLOCK)"),
             QStringLiteral("INNER JOIN ReservationMain (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber AND "
                            "Reservations.ReferenceNumber > 0 AND Reservations.Status < %1")
                 .arg(InhouseStatus),
             QStringLiteral("INNER JOIN ReservationOnlinePaymentXtab (NOLOCK) ON ReservationOnlinePaymentXtab.FK_ReferenceNumber = "
                            "Reservations.ReferenceNumber AND ReservationOnlinePaymentXtab.FK_GuestNumber = Reservations.GuestNumber"),
             QStringLiteral("INNER JOIN OnlinePayment (NOLOCK) ON OnlinePayment.Id = ReservationOnlinePaymentXtab.FK_OnlinePaymentId"),
             QStringLiteral("INNER JOIN ReservationRoomLineXtab (NOLOCK) ON ReservationRoomLineXtab.ReferenceNumber = Reservations.ReferenceNumber AND "
                            "ReservationRoomLineXtab.GuestNumber = Reservations.GuestNumber"),
             QStringLiteral("INNER JOIN ReservationRoomLine (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXtab.LineNumber")});
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND %1 = '%2' AND dbo.GetBalanceAddressType(Reservations.ReferenceNumber, Reservations.GuestNumber, 1) < 0")
                       .arg(arrival, Date8(AArrivalDate)));
}
