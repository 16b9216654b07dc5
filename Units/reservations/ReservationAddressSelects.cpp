// The named selects of TReservationAddressFX for folios, reports and the course lists: the
// addresses a folio can be made out to, addresses with their city completed from the
// postal-code register, a customer's live addresses, the course and instructor lists, the
// GDPR report and the open folios of a house owner.
#include "Units/reservations/ReservationAddressFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <memory>

using namespace ReservationSQL;

namespace {

constexpr int GuestRole = static_cast<int>(TAddressType::atGuest);
// The resource type of halls that are instructors.
constexpr int InstructorResourceType = 17;
// Statuses below this one have not departed.
constexpr int DepartedStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);
static_assert(DepartedStatus == 6);

const QString ProperFolioOrder = QStringLiteral("ProperFolioOrder");
const QString OwnerFolioInstanceName = QStringLiteral("TReservationAddressFX_GetAddressFolioByOwnerId");

// The city of the address, or the postal-code register's city of its country and postal
// code when it has none.
QString CityOverwrite(const QString& AAddress)
{
    return QStringLiteral("ISNULL(CASE WHEN LTRIM(RTRIM(ISNULL(%1.CITY, ''))) = '' THEN (SELECT TOP 1 Z.CityName FROM ZipCodes Z WITH "
                          "(NOLOCK) INNER JOIN Countries ZC WITH (NOLOCK) ON ZC.CountryNumber = Z.CountryNumber WHERE ZC.CountryCode = "
                          "%1.COUNTRYCODE AND Z.ZipCode = %1.ZIPCODE AND LTRIM(RTRIM(ISNULL(%1.ZIPCODE, ''))) <> '') END, %1.CITY) AS "
                          "CityOverwrite")
        .arg(AAddress);
}

const QString KVXColumns =
    QStringLiteral("Norvanto.KVX_Status, Norvanto.KVX_Tier, Norvanto.KVX_Program, Norvanto.KVX_Points, Norvanto.KVX_CustomerID");

// "First Last", or the last name alone.
QString NameColumn(const QString& AAddress)
{
    return QStringLiteral("CASE WHEN ISNULL(%1.FIRSTNAME, '') <> '' THEN %1.FIRSTNAME + ' ' + %1.LASTNAME ELSE %1.LASTNAME END AS Name")
        .arg(AAddress);
}

// The arrival window of the course lists on a table's ArrivalDate and ArrivalTime.
QString ArrivalWindow(const QString& ATable, TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ADateStart)
{
    const QString time = Time5(ADateStart);
    return QStringLiteral("AND ((%1.ArrivalDate = '%2' AND %1.ArrivalTime >= '%4') OR (%1.ArrivalDate = '%3' AND %1.ArrivalTime < '%4') "
                          "OR (%1.ArrivalDate > '%2' AND %1.ArrivalDate <= '%3'))")
        .arg(ATable, Date8(AArrivalDate), Date8(ADepartureDate), time);
}

// The look-ups of an address (alias AAddress) that the city selects join: its country,
// customer and region, and with AKVX its chain member record.
void AddAddressLookups(TStringListFX& ASQL, const QString& AHint, const QString& AAddress, bool AKVX)
{
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN Countries") + AHint + QStringLiteral("ON Countries.CountryNumber = %1.CountryNumber").arg(AAddress));
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN Customer") + AHint + QStringLiteral("ON Customer.CustomerNumber = %1.Link").arg(AAddress));
    ASQL.Add(QStringLiteral("LEFT OUTER JOIN Regions") + AHint + QStringLiteral("ON Regions.ID = %1.FK_RegionID").arg(AAddress));
    if (AKVX)
        ASQL.Add(QStringLiteral("LEFT OUTER JOIN Norvanto") + AHint + QStringLiteral("ON Norvanto.KVX_ID = %1.FK_Norvanto").arg(AAddress));
}

}   // namespace

void TReservationAddressFX::AddIntegerAttribute(const QString& AName)
{
    if (TableDef()->Exist(AName) >= 0)
        return;
    const TAttribute& country = *TableDef()->GetItem(VelkadoDef->ReservationAddress()->CountryNumber());
    TTableDef::Convert(*TableDef()->Items(TableDef()->Add(country, AName)), TFieldType::ftInteger, 4);
}

void TReservationAddressFX::SelectByCustomerRelInhouseAndFuture()
{
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectCustomerLinkedResAddress*/DECLARE @CustomerNumber INT"));
    sql.Add(QStringLiteral("SET @CustomerNumber = :CustomerNumber"));
    sql.Add(QStringLiteral("SELECT RA.* FROM ReservationAddress RA") + hint);
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab RAX") + hint + QStringLiteral("ON RAX.AddressNumber = RA.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations R1") + hint +
            QStringLiteral("ON R1.ReferenceNumber = RAX.ReferenceNumber AND R1.GuestNumber = RAX.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Folios F1") + hint + QStringLiteral("ON F1.ReservationAddressNumber = RA.AddressNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE RA.LINK = @CustomerNumber AND (R1.Status < %1 OR R1.Status IS NULL AND F1.OpenFolio = 1)")
                       .arg(DepartedStatus));
    CreateSQL();
}

// --- folio addresses

void TReservationAddressFX::Setup4Folio(TFolioType AFolioType, int aAddressNumber, int aReferenceNumber, int aGuestNumber)
{
    if (AFolioType == TFolioType::ftSales || AFolioType == TFolioType::ftTable)
        return;
    Client()->Close();
    // The values below are the next open's parameters, not the current row's columns.
    Close();
    ClearValues(false);
    if (!Prepared())
        Select4Folio();
    // A value not set is Null: every guest's rows, or no invoice address.
    for (const char* name : {"ReferenceNumber", "GuestNumber", "AddressNumber"})
        ParamByName(QString::fromLatin1(name)).Clear();
    if (aReferenceNumber > 0) {
        SetAsInteger(QStringLiteral("REFERENCENUMBER"), aReferenceNumber);
        SetAsInteger(QStringLiteral("GUESTNUMBER"), aGuestNumber);
    } else if (aAddressNumber > 0) {
        Properties->SetAddressNumber(aAddressNumber);
    }
}

void TReservationAddressFX::Select4Folio()
{
    AddIntegerAttribute(QStringLiteral("REFERENCENUMBER"));
    AddIntegerAttribute(QStringLiteral("GUESTNUMBER"));
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".Select4Folio*/DECLARE @Reference INT, @Guest INT, @Address INT"));
    sql.Add(QStringLiteral("SET @Guest = :GuestNumber"));
    sql.Add(QStringLiteral("SET @Reference = :ReferenceNumber"));
    sql.Add(QStringLiteral("SET @Address = :AddressNumber"));
    sql.Add(QStringLiteral("--Reservations-RAX folios"));
    sql.Add(QStringLiteral("SELECT RA.*, RAX.GuestNumber, F.FolioNumber FROM ReservationAddress RA") + hint);
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX") + hint + QStringLiteral("ON RAX.AddressNumber = RA.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Folios F") + hint + QStringLiteral("ON F.ReservationAddressNumber = RA.AddressNumber"));
    sql.Add(QStringLiteral("WHERE RAX.ReferenceNumber= @Reference AND (@Guest IS NULL or RAX.GuestNumber = 0 or RAX.GuestNumber = @Guest)"));
    sql.Add(QStringLiteral("UNION"));
    sql.Add(QStringLiteral("--Reservations-folios with addresses not in RAX"));
    sql.Add(QStringLiteral("SELECT RA.*, NULL, F.FolioNumber FROM ReservationAddress RA") + hint);
    sql.Add(QStringLiteral("INNER JOIN Folios F") + hint + QStringLiteral("ON F.ReservationAddressNumber = RA.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab RAX") + hint + QStringLiteral("ON RAX.AddressNumber = RA.AddressNumber"));
    sql.Add(QStringLiteral("WHERE F.ReferenceNumber = @Reference AND (@Guest IS NULL or F.GuestNumber = 0 or F.GuestNumber = @Guest) AND "
                           "RAX.AddressNumber IS NULL"));
    sql.Add(QStringLiteral("UNION"));
    sql.Add(QStringLiteral("--Invoices"));
    sql.Add(QStringLiteral("SELECT RA.*, 0 AS GuestNumber, F.FolioNumber FROM ReservationAddress RA") + hint);
    sql.Add(QStringLiteral("INNER JOIN Folios F") + hint + QStringLiteral("ON F.ReservationAddressNumber = RA.AddressNumber"));
    sql.Add(QStringLiteral("WHERE RA.AddressNumber= @Address AND F.ReferenceNumber IS NULL"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
    PrepareStatement();
}

void TReservationAddressFX::Open4Folio()
{
    for (const char* name : {"ReferenceNumber", "GuestNumber", "AddressNumber"})
        if (TableDef()->Exist(QString::fromLatin1(name)) < 0)
            return;
    const auto value = [this](const QString& AName, int ADefault) {
        const Variant v = Values(AName);
        return v.IsNull() ? ADefault : v.AsInteger();
    };
    const int reference = value(QStringLiteral("ReferenceNumber"), 0);
    const int address = value(QStringLiteral("AddressNumber"), 0);
    if (reference <= 0 && address <= 0)
        return;
    if (!Prepared())
        PrepareStatement();
    Client()->Close();
    Client()->Open();
    if (!Client()->Active() || !Client()->FindField(QStringLiteral("GUESTNUMBER")))
        return;
    try {
        if (Client()->IndexDefs().IndexOf(ProperFolioOrder) < 0)
            Client()->AddIndex(ProperFolioOrder, QStringLiteral("GUESTNUMBER;ADDRESSTYPE;AddressNumber"), {TIndexOption::ixUnique},
                               QStringLiteral("GUESTNUMBER"));
        Client()->SetIndexName(ProperFolioOrder);
    } catch (const std::exception&) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".RefreshData ProperAddressOrder Index"), QString(),
                     QStringLiteral("Ref;Guest;Address"), {reference, value(QStringLiteral("GuestNumber"), -1), address},
                     TParamPrintStyle::ppsBasic);
        throw;
    }
}

// --- addresses with their city completed

void TReservationAddressFX::SelectCityExtended(int aReferenceNumber, int aGuestNumber, bool aBestGuess, bool aAddKVXInfo,
                                               bool AAddCustomerVarious)
{
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationAddressFX.SelectCityExtended*/"));
    sql.Add(QStringLiteral("SELECT ReservationAddress.*, ") + CityOverwrite(QStringLiteral("ReservationAddress")) +
            QStringLiteral(", Countries.CountryName, Countries.CountryCode AS Country_Code, Countries.ISO_3166_A2"));
    if (aAddKVXInfo)
        sql.Add(QStringLiteral(", ") + KVXColumns + QStringLiteral(", Reservations.ZtEmail, Reservations.ZtEmail3rdParty"));
    if (AAddCustomerVarious)
        sql.Add(QStringLiteral(", CustomerVarious.*"));
    sql.Add(QStringLiteral(", Customer.*, Regions.RegionName, Regions.RegionAbbreviation, Countries.Language, "
                           "ReservationAddressXTab.GuestNumber"));
    sql.Add(QStringLiteral("FROM ReservationAddress") + hint);
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab") + hint +
            QStringLiteral("ON ReservationAddressXTab.AddressNumber = ReservationAddress.AddressNumber"));
    AddAddressLookups(sql, hint, QStringLiteral("ReservationAddress"), aAddKVXInfo);
    if (aAddKVXInfo) {
        sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations") + hint +
                QStringLiteral("ON Reservations.ReferenceNumber = ReservationAddressXTab.ReferenceNumber AND Reservations.GuestNumber = "
                               "ReservationAddressXTab.GuestNumber"));
    }
    if (AAddCustomerVarious)
        sql.Add(QStringLiteral("LEFT OUTER JOIN CustomerVarious") + hint +
                QStringLiteral("ON CustomerVarious.CustomerNumber = Customer.CustomerNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ReservationAddressXTab.ReferenceNumber = %1 AND ReservationAddressXTab.GuestNumber = %2")
                       .arg(aReferenceNumber)
                       .arg(aGuestNumber));
    if (aBestGuess)
        WhereSQL().Add(QStringLiteral("AND ReservationAddress.AddressType = (SELECT TOP 1 BA.AddressType FROM ReservationAddress BA WITH "
                                      "(NOLOCK) INNER JOIN ReservationAddressXTab BX WITH (NOLOCK) ON BX.AddressNumber = BA.AddressNumber "
                                      "WHERE BX.ReferenceNumber = %1 AND BX.GuestNumber = %2 ORDER BY CASE BA.AddressType WHEN 2 THEN 1 "
                                      "WHEN 3 THEN 2 WHEN 5 THEN 3 WHEN 1 THEN 4 WHEN 4 THEN 5 ELSE 6 END)")
                           .arg(aReferenceNumber)
                           .arg(aGuestNumber));
}

void TReservationAddressFX::SelectCityExtended(int aAddressNumber, bool aAddKVXInfo)
{
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(this, QStringLiteral("SelectCityExtended"),
            QStringLiteral("SELECT RA.*, ") + CityOverwrite(QStringLiteral("RA")) +
                QStringLiteral(", CASE WHEN ISNULL(RA.AttentionName, '') <> '' THEN RA.AttentionName ELSE CC.FirstName + ' ' + CC.LastName "
                               "END AS Attention"));
    sql.Add(QStringLiteral(", Countries.CountryName, Countries.CountryCode AS Country_Code, Countries.CountryNumber, Countries.ISO_3166_A2"));
    if (aAddKVXInfo)
        sql.Add(QStringLiteral(", ") + KVXColumns);
    sql.Add(QStringLiteral(", Customer.*, Regions.RegionName, Regions.RegionAbbreviation"));
    sql.Add(QStringLiteral("FROM dbo.ReservationAddress RA") + hint);
    AddAddressLookups(sql, hint, QStringLiteral("RA"), aAddKVXInfo);
    sql.Add(QStringLiteral("LEFT OUTER JOIN Customer CC") + hint + QStringLiteral("ON CC.CustomerNumber = RA.ContactPersonCustomerNumber"));
    sql.EndUpdate();
    if (aAddressNumber > 0)
        WhereSQL().Add(QStringLiteral("AND AddressNumber = %1").arg(aAddressNumber));
}

void TReservationAddressFX::SelectCityExtendedByRoomLineNumber(int ARoomLineNumber)
{
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationAddressFX.SelectCityExtendedByRoomLineNumber*/SELECT ") +
            CityOverwrite(QStringLiteral("ReservationAddress")) + QStringLiteral(", ReservationAddress.*, ReservationAddressXTab.*"));
    sql.Add(QStringLiteral(", Countries.CountryName, Countries.CountryCode AS Country_Code, Countries.ISO_3166_A2, ") + KVXColumns +
            QStringLiteral(", Reservations.ZtEmail, Reservations.ZtEmail3rdParty"));
    sql.Add(QStringLiteral(", Customer.*, Regions.RegionName, Regions.RegionAbbreviation, Countries.Language"));
    sql.Add(QStringLiteral("FROM ReservationAddress") + hint);
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab") + hint +
            QStringLiteral("ON ReservationAddressXTab.AddressNumber = ReservationAddress.AddressNumber"));
    AddAddressLookups(sql, hint, QStringLiteral("ReservationAddress"), true);
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXtab") + hint +
            QStringLiteral("ON ReservationRoomLineXtab.ReferenceNumber = ReservationAddressXTab.ReferenceNumber AND "
                           "ReservationRoomLineXtab.GuestNumber = ReservationAddressXTab.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations") + hint +
            QStringLiteral("ON Reservations.ReferenceNumber = ReservationRoomLineXtab.ReferenceNumber AND Reservations.GuestNumber = "
                           "ReservationRoomLineXtab.GuestNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ReservationRoomLineXtab.LineNumber = %1").arg(ARoomLineNumber));
}

// --- course reports

void TReservationAddressFX::SelectCourse()
{
    if (TableDef()->Exist(QStringLiteral("REFERENCENUMBER")) < 0) {
        AddIntegerAttribute(QStringLiteral("REFERENCENUMBER"));
        TableDef()->PrefixAllAttr(QStringLiteral("RA"));
    }
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectCourse*/DECLARE @Reference INT"));
    sql.Add(QStringLiteral("SET @Reference = :ReferenceNumber"));
    sql.Add(QStringLiteral("SELECT RA.Lastname AS CourseName"));
    sql.Add(QStringLiteral("FROM ReservationAddress RA") + hint);
    sql.Add(QStringLiteral("INNER JOIN ReservationReservationXtab RRX") + hint + QStringLiteral("ON RRX.FK_ReferenceNumberSub = @Reference"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONADDRESSXTAB RAX") + hint +
            QStringLiteral("ON RAX.AddressNumber = RA.AddressNumber AND RAX.REFERENCENUMBER = RRX.FK_ReferenceNumber AND RAX.GuestNumber = 0 "
                           "AND RAX.AddressTypeNumber = %1")
                .arg(GuestRole));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
    PrepareStatement();
}

void TReservationAddressFX::SelectSubReservationsForCourseReport(TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ADateStart,
                                                                 const QString& AReservationStatusCSV, const QString& AReservationTypeCSV)
{
    const QString statuses = NumberList(AReservationStatusCSV);
    const QString types = NumberList(AReservationTypeCSV);
    const bool notesPerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel, 0);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationAddressFX.SelectSubReservationsForCourseReport*/SELECT Reservations.ReferenceNumber,"));
    sql.Add(QStringLiteral("ReservationReservationXtab.FK_ReferenceNumber, RA.CountryCode, Reservations.Adults, Reservations.Children1, "
                           "Reservations.Children2, ISNULL(Reservations.Adults, 0) + ISNULL(Reservations.Children1, 0) + "
                           "ISNULL(Reservations.Children2, 0) AS Pax, ") +
            NameColumn(QStringLiteral("RA")) + QStringLiteral(", RN1.Text AS N1, RN2.Text AS N2, RN3.Text AS N3"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMeetingXTab WITH (NOLOCK) ON ReservationMeetingXTab.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ReservationMeetingXTab.GuestNumber = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationReservationXtab WITH (NOLOCK) ON ReservationReservationXtab.FK_ReferenceNumberSub = "
                           "Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber") +
            (types.isEmpty() ? QString() : QStringLiteral(" AND ReservationMain.ReservationType IN (%1)").arg(types)));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = Reservations.ReferenceNumber "
                           "AND RAX.GuestNumber = Reservations.GuestNumber AND RAX.AddressTypeNumber = %1")
                .arg(GuestRole));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber"));
    for (int page = 1; page <= 3; ++page)
        sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationNotes RN%1 WITH (NOLOCK) ON RN%1.ReferenceNumber = Reservations.ReferenceNumber AND "
                               "RN%1.GuestNumber = 0 AND RN%1.NotePage = %1")
                    .arg(page) +
                (notesPerHotel ? QStringLiteral(" AND RN%1.FK_HotelCustomerNumber = ReservationMain.FkCustomerHotel").arg(page) : QString()));
    sql.Add(QStringLiteral("WHERE 1=1"));
    sql.Add(ArrivalWindow(QStringLiteral("Reservations"), AArrivalDate, ADepartureDate, ADateStart));
    sql.Add(QStringLiteral("AND ReservationReservationXtab.FK_ReferenceNumber <> ReservationReservationXtab.FK_ReferenceNumberSub"));
    if (!statuses.isEmpty())
        sql.Add(QStringLiteral("AND Reservations.Status IN (%1)").arg(statuses));
    sql.EndUpdate();
}

void TReservationAddressFX::SelectInstructorForCourseReport(TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ADateStart,
                                                            const QString& AReservationStatusCSV, const QString& AReservationTypeCSV,
                                                            int aReferenceNumber)
{
    const QString statuses = NumberList(AReservationStatusCSV);
    const QString types = NumberList(AReservationTypeCSV);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectInstructorForCourseReport*/SELECT ReservationConferenceLine.ReferenceNumber,"));
    sql.Add(QStringLiteral("ReservationMeetingXTab.GuestNumber, ReservationConferenceLine.ArrivalDate, ReservationConferenceLine.ArrivalTime, "
                           "ReservationConferenceLine.DepartureDate, ReservationConferenceLine.DepartureTime, RESERVATIONADDRESS.LINK, ") +
            NameColumn(QStringLiteral("RESERVATIONADDRESS")));
    sql.Add(QStringLiteral("FROM ReservationConferenceLine WITH (NOLOCK)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationMeetingXTab WITH (NOLOCK) ON ReservationMeetingXTab.ReservationConfLineNumber = "
                           "ReservationConferenceLine.ReservationConfLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ReferenceNumber = "
                           "ReservationMeetingXTab.ReferenceNumber AND RESERVATIONADDRESSXTAB.GuestNumber = ReservationMeetingXTab.GuestNumber "
                           "AND RESERVATIONADDRESSXTAB.AddressTypeNumber = %1")
                .arg(GuestRole));
    sql.Add(QStringLiteral("LEFT OUTER JOIN RESERVATIONADDRESS WITH (NOLOCK) ON RESERVATIONADDRESS.AddressNumber = "
                           "RESERVATIONADDRESSXTAB.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Products WITH (NOLOCK) ON Products.ProductNumber = ReservationConferenceLine.ProductNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMeetingXTab.ReferenceNumber "
                           "AND Reservations.GuestNumber = ReservationMeetingXTab.GuestNumber"));
    // The reservation's own instructors name its head even without a type list.
    if (!types.isEmpty() || aReferenceNumber >= 1)
        sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = "
                               "ReservationConferenceLine.ReferenceNumber") +
                (types.isEmpty() ? QString() : QStringLiteral(" AND ReservationMain.ReservationType IN (%1)").arg(types)));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = RESERVATIONADDRESS.LINK"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = Customer.GuestTypeNumber"));
    sql.Add(QStringLiteral("INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                           "ReservationConferenceLine.BookedConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("WHERE ReservationMeetingXTab.GuestNumber > 0"));
    if (aReferenceNumber < 1)
        sql.Add(ArrivalWindow(QStringLiteral("ReservationConferenceLine"), AArrivalDate, ADepartureDate, ADateStart));
    else
        sql.Add(QStringLiteral("AND ReservationMain.ReferenceNumber = %1").arg(aReferenceNumber));
    if (!statuses.isEmpty())
        sql.Add(QStringLiteral("AND Reservations.Status IN (%1)").arg(statuses));
    sql.Add(QStringLiteral("AND ConferenceRoomTypes.ResourceType = %1").arg(InstructorResourceType));
    sql.EndUpdate();
}

// --- GDPR report and owner folios

void TReservationAddressFX::SelectForGDPRReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumberCSV,
                                                int AMaxNumberOfRecords, TReportSortMode AReportSortMode)
{
    const QString hotels = NumberList(AHotelNumberCSV);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationAddressFX.SelectForGDPRReport*/SELECT") +
            (AMaxNumberOfRecords > 0 ? QStringLiteral(" TOP %1").arg(AMaxNumberOfRecords) : QString()));
    sql.Add(QStringLiteral("ReservationAddress.AddressNumber, ReservationAddress.AnonymizeDate, CONVERT(VARCHAR(20), "
                           "ReservationAddressXTab.ReferenceNumber) + CASE WHEN ReservationAddressXTab.GuestNumber > 0 THEN '/' + "
                           "RIGHT('000' + CONVERT(VARCHAR(10), ReservationAddressXTab.GuestNumber), 3) ELSE '' END AS ReferenceNumber"));
    sql.Add(QStringLiteral("FROM ReservationAddress WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab WITH (NOLOCK) ON ReservationAddressXTab.AddressNumber = "
                           "ReservationAddress.AddressNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = "
                           "ReservationAddressXTab.ReferenceNumber"));
    if (!hotels.isEmpty())
        sql.Add(QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels));
    sql.Add(QStringLiteral("WHERE ReservationAddress.AnonymizeDate BETWEEN CONVERT(DATETIME, '%1 00:00:00:000') AND CONVERT(DATETIME, "
                           "'%2 23:59:59:997')")
                .arg(Date8(AFromDate), Date8(AToDate)));
    if (AReportSortMode == TReportSortMode::rsmReferenceNumber)
        sql.Add(QStringLiteral("ORDER BY ReservationAddressXTab.ReferenceNumber, ReservationAddressXTab.GuestNumber"));
    else if (AReportSortMode == TReportSortMode::rsmDateStamp)
        sql.Add(QStringLiteral("ORDER BY ReservationAddress.AnonymizeDate"));
    sql.EndUpdate();
}

void TReservationAddressFX::SelectWithOpenOwnerFolio()
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral("*/DECLARE @OwnerId INT"));
    sql.Add(QStringLiteral("SET @OwnerId = :Fk_RoomNumber"));
    sql.Add(QStringLiteral("SELECT FolioNumber FROM ReservationAddress WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Folios WITH (NOLOCK) ON Folios.ReservationAddressNumber = ReservationAddress.AddressNumber"));
    sql.EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ReservationAddress.Fk_RoomNumber = @OwnerId AND Folios.OpenFolio = 1"));
    SetOrderBySQL(QStringLiteral("ORDER BY FolioNumber DESC"));
}

int TReservationAddressFX::GetAddressFolioByOwnerId(int AOwnerId)
{
    auto* fx = dynamic_cast<TReservationAddressFX*>(Nexus().FindComponent(OwnerFolioInstanceName));
    if (!fx) {
        auto made = std::make_unique<TReservationAddressFX>(nullptr, TXState::GetDefaultState());
        made->SetName(OwnerFolioInstanceName);
        made->SelectWithOpenOwnerFolio();
        made->CreateSQL();
        made->PrepareStatement();
        fx = static_cast<TReservationAddressFX*>(Nexus().InsertComponent(OwnerFolioInstanceName, std::move(made)));
    }
    fx->Close();
    if (!fx->Prepared())
        fx->PrepareStatement();
    fx->Properties->SetFK_RoomNumber(AOwnerId);
    fx->Open();
    return fx->IsEmpty() ? 0 : fx->FieldByName(QStringLiteral("FolioNumber"))->AsInteger();
}
