#include "Units/reservations/ReservationMeetingXTabFX.h"

#include "Units/data/ExtSQLQuery.h"
#include "Units/data/PoolableComponent.h"
#include "Units/reservations/ReservationReservationXtabFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>

using namespace ReservationSQL;

const QString TReservationMeetingXTabFX::HallNameListCountName = QStringLiteral("HallNameListCount");

namespace {

constexpr int InhouseStatus = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int OutOfHouseStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

// The counting instance used last.
TReservationMeetingXTabFX* GCounter = nullptr;

// The entries of a guest row, of one line when ALine is above 0.
void KeyEntries(TReservationMeetingXTabFX& AFX, int AReferenceNumber, int AGuestNumber, int ALine)
{
    AFX.Properties->SetReferenceNumber(AReferenceNumber);
    AFX.Properties->SetGuestNumber(AGuestNumber);
    if (ALine > 0)
        AFX.Properties->SetReservationConfLineNumber(ALine);
}

void EditEntries(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ALine,
                 const std::function<void(TReservationMeetingXTabAccess&)>& AWrite)
{
    TReservationMeetingXTabFX fx(nullptr, AState);
    KeyEntries(fx, AReferenceNumber, AGuestNumber, ALine);
    fx.Edit();
    AWrite(*fx.Properties);
    fx.ExecSQL(false, true);
}

// ARead of the first entry, or ANone without one.
template <typename T>
T FirstEntry(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ALine, const std::function<T(TReservationMeetingXTabAccess&)>& ARead,
             T ANone)
{
    TReservationMeetingXTabFX fx(nullptr, AState);
    KeyEntries(fx, AReferenceNumber, AGuestNumber, ALine);
    fx.Open();
    return fx.IsEmpty() ? ANone : ARead(*fx.Properties);
}

}   // namespace

void TReservationMeetingXTabFX::AddPassed(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber)
{
    EditEntries(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                [](TReservationMeetingXTabAccess& A) { A.SetIsProductPassed(true); });
}

void TReservationMeetingXTabFX::RemovePassed(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber)
{
    EditEntries(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                [](TReservationMeetingXTabAccess& A) { A.SetIsProductPassed(false); });
}

bool TReservationMeetingXTabFX::UpdateIsMedicalsDelivered(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                          int AReservationConferenceLineNumber, bool AIsMedicalsDelivered)
{
    try {
        EditEntries(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                    [AIsMedicalsDelivered](TReservationMeetingXTabAccess& A) { A.SetIsMedicalsDelivered(AIsMedicalsDelivered); });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TReservationMeetingXTabFX::UpdateOutlookInformation(TDbState* AState, int AReferenceNumber, int AGuestNumber, const QString& AOutlookEntryID,
                                                         const QString& AOutlookMailAddress)
{
    EditEntries(AState, AReferenceNumber, AGuestNumber, 0, [&](TReservationMeetingXTabAccess& A) {
        A.SetOutlookEntryID(AOutlookEntryID);
        A.SetOutlookMailboxAddress(AOutlookMailAddress);
    });
}

void TReservationMeetingXTabFX::DeleteOutlookInformation(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    UpdateOutlookInformation(AState, AReferenceNumber, AGuestNumber, QString(), QString());
}

bool TReservationMeetingXTabFX::ExistsOutlookEntryID(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return !GetOutlookEntryID(AState, AReferenceNumber, AGuestNumber).trimmed().isEmpty();
}

bool TReservationMeetingXTabFX::ExistsRadOVIPaymentID(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                      int AReservationConferenceLineNumber)
{
    return !FirstEntry<QString>(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                                [](TReservationMeetingXTabAccess& A) { return A.RadOVIPaymentID(); }, QString())
                .trimmed()
                .isEmpty();
}

QString TReservationMeetingXTabFX::GetOutlookEntryID(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<QString>(AState, AReferenceNumber, AGuestNumber, 0, [](TReservationMeetingXTabAccess& A) { return A.OutlookEntryID(); },
                               QString());
}

QString TReservationMeetingXTabFX::GetOutlookMailAddress(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<QString>(AState, AReferenceNumber, AGuestNumber, 0,
                               [](TReservationMeetingXTabAccess& A) { return A.OutlookMailboxAddress(); }, QString());
}

bool TReservationMeetingXTabFX::GetIsMedicalsDelivered(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                       int AReservationConferenceLineNumber)
{
    return FirstEntry<bool>(AState, AReferenceNumber, AGuestNumber, AReservationConferenceLineNumber,
                            [](TReservationMeetingXTabAccess& A) { return A.IsMedicalsDelivered(); }, false);
}

int TReservationMeetingXTabFX::GetHallLineID(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<int>(AState, AReferenceNumber, AGuestNumber, 0,
                           [](TReservationMeetingXTabAccess& A) { return A.ReservationConfLineNumber(); }, 0);
}

bool TReservationMeetingXTabFX::IsExistsMeetingLine(int AReferenceNumber, int AGuestNumber)
{
    return FirstEntry<bool>(nullptr, AReferenceNumber, AGuestNumber, 0, [](TReservationMeetingXTabAccess&) { return true; }, false);
}

bool TReservationMeetingXTabFX::GetIsHallNamelistCreated(TDbState* AState, int AHallLineID)
{
    return FirstInteger(AState, QStringLiteral("SELECT COUNT(*) FROM ReservationMeetingXtab WITH (NOLOCK) WHERE ReservationConfLineNumber = %1")
                                    .arg(AHallLineID),
                        0) > 0;
}

bool TReservationMeetingXTabFX::GetIsHallNamelistCreated(int AReferenceNumber)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT COUNT(*) FROM ReservationMeetingXtab WITH (NOLOCK) WHERE ReferenceNumber = %1").arg(AReferenceNumber),
                        0) > 0;
}

int TReservationMeetingXTabFX::GetTotalPaxCount(int AHallLineID)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT SUM(ISNULL(Adults, 0) + ISNULL(Children, 0) + ISNULL(Children2, 0)) AS Pax FROM "
                                       "ReservationMeetingXtab WITH (NOLOCK) WHERE ReservationConfLineNumber = %1")
                            .arg(AHallLineID),
                        0);
}

int TReservationMeetingXTabFX::GetCount(int AReferenceNumber)
{
    TReservationMeetingXTabFX fx;
    fx.SelectCountActive(AReferenceNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

int TReservationMeetingXTabFX::GetCount(int AReferenceNumber, int AGuestNumber)
{
    TDbState* state = TXState::GetDefaultState();
    TReservationMeetingXTabFX* fx = GCounter;
    if (!fx || fx->State() != state)
        fx = TXE5Fix<TReservationMeetingXTabFX>::Shared(HallNameListCountName, [](TDbState* AState) {
            auto made = std::make_unique<TReservationMeetingXTabFX>(nullptr, AState);
            made->SelectCount();
            made->Properties->SetReferenceNumber(0);
            made->SetOperation(VelkadoDef->ReservationMeetingXTab()->GuestNumber(), {TOperatorInWhere::oiwNotEquals});
            made->Properties->SetGuestNumber(-1);
            made->CreateSQL();
            made->PrepareStatement();
            return made;
        });
    fx->Properties->SetReferenceNumber(AReferenceNumber);
    fx->Properties->SetGuestNumber(AGuestNumber);
    int count = 0;
    try {
        fx->Open();
        count = fx->IsEmpty() ? 0 : fx->Fields(0)->AsInteger();
    } catch (...) {
        fx->Close();
        throw;
    }
    fx->Close();
    GCounter = fx;
    return count;
}

QString TReservationMeetingXTabFX::GetReservationLastName(int AReferenceNumber, int AGuestNumber, TAddressType AAddressType)
{
    return Column(nullptr, QStringLiteral("SELECT RA.LASTNAME FROM ReservationAddressXTab RAX WITH (NOLOCK) INNER JOIN ReservationAddress RA WITH "
                                          "(NOLOCK) ON RA.AddressNumber = RAX.AddressNumber WHERE RAX.ReferenceNumber = %1 AND RAX.GuestNumber = "
                                          "%2 AND RAX.AddressTypeNumber = %3")
                               .arg(AReferenceNumber)
                               .arg(AGuestNumber)
                               .arg(static_cast<int>(AAddressType)))
        .value(0);
}

void TReservationMeetingXTabFX::SelectCountActive(int AReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectCountActive*/SELECT COUNT(*) FROM ReservationMeetingXTab RMX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RMX.ReferenceNumber AND R.GuestNumber = RMX.GuestNumber"));
    sql.Add(QStringLiteral("WHERE RMX.ReferenceNumber = %1 AND R.Status <= %2").arg(AReferenceNumber).arg(InhouseStatus));
    sql.EndUpdate();
}

void TReservationMeetingXTabFX::SelectForReportAttendees(int AReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectForReportAttendees*/SELECT LastName, FirstName FROM ReservationAddress RA WITH "
                           "(NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber AND RAX.AddressTypeNumber = %1")
                .arg(static_cast<int>(TAddressType::atGuest)));
    sql.Add(QStringLiteral("INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RAX.ReferenceNumber AND R.GuestNumber = RAX.GuestNumber"));
    sql.Add(QStringLiteral("WHERE R.ReferenceNumber = %1 AND R.GuestNumber > 0 AND R.Status <= %2").arg(AReferenceNumber).arg(OutOfHouseStatus));
    sql.EndUpdate();
}

namespace ReservationMeetingXTabFX {

void TUnitController::Initialization()
{
    GCounter = nullptr;
}

void TUnitController::Finalization()
{
    GCounter = nullptr;
}

}   // namespace ReservationMeetingXTabFX

// --- name-list selects

int TReservationMeetingXTabFX::GetProductNumber(int AConferenceRoomNumber, TDateTime AArrivalDateTime, TDateTime ADepartureDateTime)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT DISTINCT ProductNumber FROM ReservationConferenceLine WITH (NOLOCK) WHERE ConferenceRoomNumber = %1 AND "
                                       "Plenum = 1 AND ArrivalDate = '%2' AND ArrivalTime = '%3' AND DepartureDate = '%4' AND DepartureTime = '%5'")
                            .arg(AConferenceRoomNumber)
                            .arg(Date8(AArrivalDateTime), Time5(AArrivalDateTime), Date8(ADepartureDateTime), Time5(ADepartureDateTime)),
                        0);
}

void TReservationMeetingXTabFX::SelectForReservationForm(int AReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectForReservationForm*/SELECT RCL.ReferenceNumber, RCL.GuestNo, RMX.*, R.Status, "
                           "R.ArrivalDate, R.ArrivalTime, R.DepartureDate, R.DepartureTime"));
    sql.Add(QStringLiteral("FROM ReservationConferenceLine RCL WITH (NOLOCK)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationMeetingXTab RMX WITH (NOLOCK) ON RMX.ReservationConfLineNumber = RCL.ReservationConfLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RMX.ReferenceNumber AND R.GuestNumber = RMX.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Products P WITH (NOLOCK) ON P.ProductNumber = RCL.ProductNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ProductExtended PE WITH (NOLOCK) ON PE.FK_ProductNumber = RCL.ProductNumber"));
    sql.Add(QStringLiteral("WHERE RCL.ReferenceNumber = %1").arg(AReferenceNumber));
    sql.EndUpdate();
}

void TReservationMeetingXTabFX::SelectForHallNameList(const TNLCriteria& ANLCriteria)
{
    const bool lineDates = !THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, ANLCriteria.NLCHotelCustomerNumber) ||
                           TReservationReservationXtabFX::IsMainReservation(ANLCriteria.NLCReferenceNumber);
    const QString dates = lineDates ? QStringLiteral("RCL") : QStringLiteral("R");
    const auto linked = [](int ARole, const QString& AColumn, const QString& AAs) {
        return QStringLiteral("(SELECT TOP 1 A.%2 FROM ReservationAddressXTab X WITH (NOLOCK) INNER JOIN ReservationAddress A WITH (NOLOCK) ON "
                              "A.AddressNumber = X.AddressNumber WHERE X.ReferenceNumber = RMX.ReferenceNumber AND X.GuestNumber = RMX.GuestNumber "
                              "AND X.AddressTypeNumber = %1) AS %3")
            .arg(ARole)
            .arg(AColumn, AAs);
    };
    const bool translated = ANLCriteria.NLCCountryNumber > 0;
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectForHallNameList*/SELECT RMX.ReferenceNumber, RMX.GuestNumber, "
                           "RMX.ReservationConfLineNumber, RMX.Adults, RMX.Children, RMX.Children2, RMX.PaysAdults, RMX.PaysChildren, "
                           "RMX.PaysChildren2, RMX.IsProductPassed, RMX.IsMedicalsDelivered, RMX.UseInstructorSignature, RMX.CustomCertificateNumber, "
                           "RMX.RadOVIPaymentID, RMX.OutlookEntryID, RMX.OutlookMailboxAddress, RMX.RoomNamelistAdded, RMX.GWOExpiryDate, "
                           "RMX.FK_ReservationGroup, RG.Code,"));
    sql.Add(QStringLiteral("R.Status, R.Price, R.TotalPrice, R.GuestType, R.AltResNo, R.MarketSegment, R.SplitBill, R.LockedForExternalUpdate,"));
    sql.Add(QStringLiteral("RCL.BookedConferenceRoomTypeNumber, RCL.ConferenceRoomNumber, RCL.ProductNumber, RCL.PackageNumber, CR.Number, CRT.Type,"));
    sql.Add(QStringLiteral("CONVERT(DATETIME, %1.ArrivalDate, 112) AS ArrivalDate, %1.ArrivalTime, DATEDIFF(day, CONVERT(DATETIME, %1.ArrivalDate, 112), "
                           "CONVERT(DATETIME, %1.DepartureDate, 112)) AS NumberOfDays, CONVERT(DATETIME, %1.DepartureDate, 112) AS DepartureDate, "
                           "%1.DepartureTime,")
                .arg(dates));
    sql.Add(QStringLiteral("RA.AddressNumber, RA.FirstName, RA.LastName, RA.Email, RA.Link, RA.Address3, RA.IsNameAutoGenerated, CAST(0 AS BIT) AS "
                           "RoomNeeded,"));
    sql.Add(translated ? QStringLiteral("ISNULL(T.Name, P.ProductName) AS ProductName,") : QStringLiteral("P.ProductName,"));
    sql.Add(QStringLiteral("CAST('' AS VARCHAR(8000)) AS Comment, CAST('' AS VARCHAR(8000)) AS Certificates, CAST('' AS VARCHAR(8000)) AS "
                           "InstructorRoles, PE.ForceCustomCertificateNumber, PE.IsGWOCourse,"));
    if (ANLCriteria.NLCExtraFields.Contains(TReservationMeetingXTabExtraField::rmaxefShowProvision))
        sql.Add(QStringLiteral("RA.ProvisionType AS ProvisionTypeNumber, RA.ProvisionRate,"));
    sql.Add(linked(2, QStringLiteral("AddressNumber"), QStringLiteral("CompanyAddressNumber")) + QStringLiteral(", ") +
            linked(3, QStringLiteral("AddressNumber"), QStringLiteral("AgencyAddressNumber")) + QStringLiteral(", ") +
            linked(4, QStringLiteral("AddressNumber"), QStringLiteral("AgentAddressNumber")) + QStringLiteral(","));
    sql.Add(linked(2, QStringLiteral("Email"), QStringLiteral("emailCompany")) + QStringLiteral(", ") +
            linked(3, QStringLiteral("Email"), QStringLiteral("emailAgency")) + QStringLiteral(", ") +
            linked(4, QStringLiteral("Email"), QStringLiteral("emailAgent")));
    sql.Add(QStringLiteral("FROM ReservationMeetingXTab RMX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = RMX.ReferenceNumber AND RAX.GuestNumber = "
                           "RMX.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber AND RA.AddressType = 1"));
    sql.Add(QStringLiteral("INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RMX.ReferenceNumber AND R.GuestNumber = RMX.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReservationConfLineNumber = RMX.ReservationConfLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Products P WITH (NOLOCK) ON P.ProductNumber = RCL.ProductNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ProductExtended PE WITH (NOLOCK) ON PE.FK_ProductNumber = RCL.ProductNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms CR WITH (NOLOCK) ON CR.ConferenceRoomNumber = RCL.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRoomTypes CRT WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = RCL.BookedConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationGroup RG WITH (NOLOCK) ON RG.ID = RMX.FK_ReservationGroup"));
    if (translated)
        sql.Add(QStringLiteral("LEFT OUTER JOIN TRANSLATION T WITH (NOLOCK) ON T.ObjectNumber = P.ProductNumber AND T.TYPE = 2 AND T.CountryNumber = %1")
                    .arg(ANLCriteria.NLCCountryNumber));
    sql.Add(QStringLiteral("WHERE 1 = 1"));
    if (ANLCriteria.NLCReferenceNumber > 0)
        sql.Add(QStringLiteral("AND RMX.ReferenceNumber = %1").arg(ANLCriteria.NLCReferenceNumber));
    if (ANLCriteria.NLCGuestNumber > 0)
        sql.Add(QStringLiteral("AND RMX.ReservationConfLineNumber IN (SELECT G.ReservationConfLineNumber FROM ReservationMeetingXTab G WITH (NOLOCK) WHERE "
                               "G.ReferenceNumber = %1 AND G.GuestNumber = %2)")
                    .arg(ANLCriteria.NLCReferenceNumber)
                    .arg(ANLCriteria.NLCGuestNumber));
    if (ANLCriteria.NLCReservationConfLineNumber > 0)
        sql.Add(QStringLiteral("AND RMX.ReservationConfLineNumber = %1").arg(ANLCriteria.NLCReservationConfLineNumber));
    sql.EndUpdate();
}

void TReservationMeetingXTabFX::SelectNamelist4Invoice(bool ACourseProduction)
{
    const QString statuses = ACourseProduction ? QStringLiteral("-1, 0, 1, 2, 3, 4, 5, 6, %1").arg(static_cast<int>(TReservationStatus::rsNoShow))
                                               : QStringLiteral("-1, 0, 1, 2, 3, 4, 5, 6");
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectNamelist4Invoice*/DECLARE @ReferenceNumber INT"));
    sql.Add(QStringLiteral("SET @ReferenceNumber = :ReferenceNumber"));
    sql.Add(QStringLiteral("SELECT RCL.ArrivalDate, RCL.ArrivalTime, RCL.DepartureDate, RCL.DepartureTime, CASE WHEN ISNULL(RA.FirstName, '') <> '' "
                           "THEN RA.FirstName + ' ' + RA.LastName ELSE RA.LastName END AS NameToPrint"));
    sql.Add(QStringLiteral("FROM Reservations R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = R.ReferenceNumber AND RAX.GuestNumber = "
                           "R.GuestNumber AND RAX.AddressTypeNumber = 1"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReferenceNumber = R.ReferenceNumber AND R.GuestNumber > 0"));
    sql.Add(QStringLiteral("INNER JOIN ConferenceRoomTypes CRT WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = RCL.BookedConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMeetingXTab RMX WITH (NOLOCK) ON RMX.ReservationConfLineNumber = RCL.ReservationConfLineNumber AND "
                           "RMX.ReferenceNumber = R.ReferenceNumber AND RMX.GuestNumber = R.GuestNumber"));
    sql.Add(QStringLiteral("WHERE R.ReferenceNumber = @ReferenceNumber AND R.Status IN (%1)").arg(statuses));
    sql.Add(QStringLiteral("AND (ISNULL(RCL.SchemePattern, 0) = 0 OR ISNULL(RCL.LinkLineNumber, 0) <> 0) AND ISNULL(CRT.Type, '') <> '' AND "
                           "ISNULL(RCL.TableBooking, 0) = 0"));
    sql.Add(QStringLiteral("AND (ISNULL(RA.LastName, '') <> '' OR ISNULL(RA.FirstName, '') <> '') AND CHARINDEX('/', ISNULL(RA.LastName, '') + "
                           "ISNULL(RA.FirstName, '')) = 0"));
    sql.Add(QStringLiteral("ORDER BY NameToPrint"));
    sql.EndUpdate();
    CreateSQL();
    PrepareStatement();
}

void TReservationMeetingXTabFX::SelectCourseInstructor(int AReferenceNumber, int ACategoryGroupType)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectCourseInstructor*/SELECT RESERVATIONADDRESS.Link AS CustomerNumber"));
    sql.Add(QStringLiteral("FROM RESERVATIONCONFERENCELINE WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMeetingXTab RMX WITH (NOLOCK) ON RMX.ReservationConfLineNumber = "
                           "RESERVATIONCONFERENCELINE.ReservationConfLineNumber"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONADDRESSXTAB.ReferenceNumber = RMX.ReferenceNumber AND "
                           "RESERVATIONADDRESSXTAB.GuestNumber = RMX.GuestNumber AND RESERVATIONADDRESSXTAB.AddressTypeNumber = 1"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONADDRESS WITH (NOLOCK) ON RESERVATIONADDRESS.AddressNumber = RESERVATIONADDRESSXTAB.AddressNumber"));
    sql.Add(QStringLiteral("INNER JOIN Products WITH (NOLOCK) ON Products.ProductNumber = RESERVATIONCONFERENCELINE.ProductNumber"));
    sql.Add(QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = RMX.ReferenceNumber AND Reservations.GuestNumber = "
                           "RMX.GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN CustomerProductCatGroupXtab CX WITH (NOLOCK) ON CX.FK_ProductNumber = Products.ProductNumber AND "
                           "CX.FK_CustomerNumber = RESERVATIONADDRESS.LINK"));
    sql.Add(QStringLiteral("INNER JOIN CategoryGroup WITH (NOLOCK) ON CategoryGroup.GroupNumber = CX.FK_CategoryGroupNumber"));
    sql.Add(QStringLiteral("WHERE RESERVATIONCONFERENCELINE.ReferenceNumber = %1 AND CategoryGroup.Type = %2 AND CX.FK_CategoryGroupNumber > -1 AND "
                           "CX.FK_CategoryNumber > -1 AND ISNULL(CX.FK_CategoryType, 0) = 0")
                .arg(AReferenceNumber)
                .arg(ACategoryGroupType));
    sql.EndUpdate();
}

void TReservationMeetingXTabFX::SelectReservationDetails(int AReferenceNumber, int AGuestNumber)
{
    Reset();
    const auto address = [](const QString& AAlias, const QString& APrefix) {
        QStringList columns;
        for (const char* column : {"FirstName", "LastName", "Address1", "Address2", "Address3", "ZipCode", "City", "Phone", "Email"})
            columns << QStringLiteral("%1.%2 AS %3%2").arg(AAlias, QString::fromLatin1(column), APrefix);
        return columns.join(QStringLiteral(", "));
    };
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectReservationDetails*/SELECT CONVERT(DATETIME, RCL.ArrivalDate, 112) AS ArrivalDate, "
                           "CONVERT(DATETIME, RCL.ArrivalTime, 108) AS ArrivalTime, CONVERT(DATETIME, RCL.DepartureDate, 112) AS DepartureDate, "
                           "CONVERT(DATETIME, RCL.DepartureTime, 108) AS DepartureTime, RCL.ProductNumber,"));
    sql.Add(QStringLiteral("CASE WHEN CRT.ConferenceRoomTypeNumber IS NULL THEN RM.HotelNumber ELSE CRT.HotelNumber END AS HotelNumber, "
                           "rmx.ReferenceNumber, rmx.GuestNumber,"));
    sql.Add(address(QStringLiteral("RA"), QString()) + QStringLiteral(", RA.CompanyForm, RA.Link AS CustomerNumber,"));
    sql.Add(address(QStringLiteral("CA"), QStringLiteral("Company")) + QStringLiteral(", CA.Link AS CompanyCustomerNumber,"));
    sql.Add(QStringLiteral("Z.ZipCodeNumber, Z.ZipCode AS ZipCodeZip, Z.CityName, CZ.ZipCodeNumber AS CompanyZipCodeNumber, CZ.ZipCode AS "
                           "CompanyZipCodeZip, CZ.CityName AS CompanyCityName,"));
    sql.Add(QStringLiteral("C.FlagA, C.FlagB, C.FlagC, C.FlagD, C.NBDate, C.WINDAId, rmx.GWOExpiryDate"));
    sql.Add(QStringLiteral("FROM ReservationMeetingXTab rmx WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReservationConfLineNumber = rmx.ReservationConfLineNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber = rmx.ReferenceNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = rmx.ReferenceNumber AND RAX.GuestNumber = "
                           "rmx.GuestNumber AND RAX.AddressTypeNumber = 1"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ZipCodes Z WITH (NOLOCK) ON Z.CountryNumber = RA.CountryNumber AND Z.ZipCode = RA.ZipCode"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab CAX WITH (NOLOCK) ON CAX.ReferenceNumber = rmx.ReferenceNumber AND CAX.GuestNumber = "
                           "rmx.GuestNumber AND CAX.AddressTypeNumber = 2"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddress CA WITH (NOLOCK) ON CA.AddressNumber = CAX.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ZipCodes CZ WITH (NOLOCK) ON CZ.CountryNumber = CA.CountryNumber AND CZ.ZipCode = CA.ZipCode"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRoomTypes CRT WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = RCL.BookedConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = RA.Link"));
    sql.Add(QStringLiteral("WHERE rmx.ReferenceNumber = :ReferenceNumber AND ISNULL(rmx.GuestNumber, 0) = :GuestNumber"));
    sql.EndUpdate();
    CreateSQL();
    ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(AReferenceNumber);
    ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(AGuestNumber);
}

void TReservationMeetingXTabFX::SelectCourseArrivals(int AReferenceNumber, bool AIncludeIsNameAutogenerated, bool AIncludeFolioBalance,
                                                     const TReservationStatusSet& AReservationStatusSet)
{
    // The resource types of halls that are the course itself or its instructors.
    constexpr int MainReservationResource = 16;
    constexpr int InstructorResource = 17;
    QStringList statuses;
    for (int status = 0; status <= static_cast<int>(TReservationStatus::rsNone); ++status)
        if (AReservationStatusSet.Contains(static_cast<TReservationStatus>(status)))
            statuses << QString::number(status);
    const auto role = [](const QString& AAlias, int ARole, const QString& AGuest) {
        return QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab %1X WITH (NOLOCK) ON %1X.ReferenceNumber = RMX.ReferenceNumber AND "
                              "%1X.GuestNumber = %3 AND %1X.AddressTypeNumber = %2 LEFT OUTER JOIN ReservationAddress %1 WITH (NOLOCK) ON "
                              "%1.AddressNumber = %1X.AddressNumber")
            .arg(AAlias)
            .arg(ARole)
            .arg(AGuest);
    };
    const auto balance = [](const QString& AGuest) {
        return QStringLiteral("(SELECT ISNULL(SUM(dbo.GetFolioBalance(F.FolioNumber)), 0) FROM dbo.Folios F WITH (NOLOCK) WHERE F.ReferenceNumber = "
                              "RMX.ReferenceNumber AND F.GuestNumber = %1)")
            .arg(AGuest);
    };
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationMeetingXTabFX.SelectCourseArrivals*/SELECT RMX.ReferenceNumber, RMX.GuestNumber, "
                           "RMX.ReservationConfLineNumber, RMX.IsProductPassed, ISNULL(RMX.Adults, 0) + ISNULL(RMX.Children, 0) + "
                           "ISNULL(RMX.Children2, 0) AS Pax, RMX.IsMedicalsDelivered, RMX.CustomCertificateNumber,"));
    sql.Add(QStringLiteral("R.ArrivalDate, R.ArrivalTime, R.DepartureDate, R.DepartureTime, R.GroupName, R.AltResNo, R.LockedForExternalUpdate,"));
    sql.Add(QStringLiteral("RA.LINK, RA.FIRSTNAME, RA.LASTNAME, RA.CountryCode, CO.LastName AS CompanyName, AG.LastName AS AgencyName, AT.LastName AS "
                           "AgentName, MC.LastName AS MainCompanyName,"));
    sql.Add(QStringLiteral("Products.ProductNumber, Products.ProductName, R.Status, GuestTypes.Text, GuestTypes.FK_CategoryGroupTypeNumber, "
                           "R.MarketSegment, RCL.Price, RG.Code,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 R0.SplitBill FROM Reservations R0 WITH (NOLOCK) WHERE R0.ReferenceNumber = RCL.ReferenceNumber AND "
                           "R0.GuestNumber = 0) AS SplitBill, PE.ForceCustomCertificateNumber, WARE.WareName AS MethodOfPaymentText, CRT.Type, "
                           "CR.Number AS HallNumber,"));
    const QString sameAddress = QStringLiteral("FROM Reservations RR WITH (NOLOCK) INNER JOIN ReservationAddressXTab RRX WITH (NOLOCK) ON "
                                               "RRX.ReferenceNumber = RR.ReferenceNumber AND RRX.GuestNumber = RR.GuestNumber WHERE "
                                               "RR.ReferenceNumber = RCL.ReferenceNumber AND RRX.AddressNumber = RA.AddressNumber AND RR.GuestNumber "
                                               "<> RMX.GuestNumber");
    sql.Add(QStringLiteral("(SELECT TOP 1 RR.ArrivalDate %1 AND RR.Status <= 6) AS RoomArrivalDate, (SELECT TOP 1 RR.Status %1) AS StatusRL,")
                .arg(sameAddress));
    sql.Add(QStringLiteral("(SELECT COUNT(*) FROM ReservationTemplateProductXtab T WITH (NOLOCK) INNER JOIN ProductCertificate PC WITH (NOLOCK) ON "
                           "PC.PK_ProductCertificateId = T.FK_ProductCertificateId WHERE T.ReferenceNumber = RMX.ReferenceNumber AND T.GuestNumber = "
                           "RMX.GuestNumber AND PC.IsProductCertificatePrinted = 1) AS NumberOfCertificates,"));
    sql.Add(QStringLiteral("CAST(0 AS BIT) AS RecordModified, dbo.GetGuestInstructorRoles(RMX.ReferenceNumber, RMX.GuestNumber) AS InstructorRoleText,"));
    if (AIncludeFolioBalance)
        sql.Add(balance(QStringLiteral("RMX.GuestNumber")) + QStringLiteral(" AS SpecTotalPrice, ") + balance(QStringLiteral("0")) +
                QStringLiteral(" AS SpecTotalPriceMainRes"));
    else
        sql.Add(QStringLiteral("CAST(0 AS MONEY) AS SpecTotalPrice, CAST(0 AS MONEY) AS SpecTotalPriceMainRes"));
    sql.Add(QStringLiteral("FROM RESERVATIONCONFERENCELINE RCL WITH (NOLOCK)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationMeetingXTab RMX WITH (NOLOCK) ON RMX.ReservationConfLineNumber = RCL.ReservationConfLineNumber"));
    sql.Add(role(QStringLiteral("RA"), 1, QStringLiteral("RMX.GuestNumber")));
    sql.Add(role(QStringLiteral("CO"), 2, QStringLiteral("RMX.GuestNumber")));
    sql.Add(role(QStringLiteral("AG"), 3, QStringLiteral("RMX.GuestNumber")));
    sql.Add(role(QStringLiteral("AT"), 4, QStringLiteral("RMX.GuestNumber")));
    sql.Add(role(QStringLiteral("MC"), 2, QStringLiteral("0")));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Products WITH (NOLOCK) ON Products.ProductNumber = RCL.ProductNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RMX.ReferenceNumber AND R.GuestNumber = RMX.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = RA.LINK"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = Customer.GuestTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ProductExtended PE WITH (NOLOCK) ON PE.FK_ProductNumber = Products.ProductNumber"));
    sql.Add(QStringLiteral("INNER JOIN ConferenceRoomTypes CRT WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = RCL.BookedConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WARE WITH (NOLOCK) ON WARE.WareNumber = R.METHODOFPAYMENT"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms CR WITH (NOLOCK) ON CR.ConferenceRoomNumber = RCL.ConferenceRoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationGroup RG WITH (NOLOCK) ON RG.ID = RMX.FK_ReservationGroup"));
    sql.Add(QStringLiteral("WHERE RCL.ReferenceNumber IN (SELECT RRX.FK_ReferenceNumberSub FROM ReservationReservationXtab RRX WITH (NOLOCK) WHERE "
                           "RRX.FK_ReferenceNumber = %1)")
                .arg(AReferenceNumber));
    if (!statuses.isEmpty())
        sql.Add(QStringLiteral("AND R.Status IN (%1)").arg(statuses.join(QLatin1Char(','))));
    if (AIncludeIsNameAutogenerated)
        sql.Add(QStringLiteral("AND CRT.ResourceType IN (%1, %2)").arg(MainReservationResource).arg(InstructorResource));
    else
        sql.Add(QStringLiteral("AND ISNULL(RA.IsNameAutoGenerated, 0) = 0"));
    sql.EndUpdate();
}
