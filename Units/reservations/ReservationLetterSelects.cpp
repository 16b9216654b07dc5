// The selects of TReservationFX behind letters and automatic mails, GDPR consent mails,
// name-list reminders and the check-in of remaining main rows.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/StringsCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

// The columns of a reservation row that the letters print after its numbers and codes.
const QStringList LetterStayColumns{
    QStringLiteral("  CONVERT(DATETIME, Reservations.ArrivalDate) AS ArrivalDate, CONVERT(DATETIME, Reservations.DepartureDate) AS "
                   "DepartureDate,"),
    QStringLiteral("  CONVERT(DATETIME, Reservations.ArrivalTime, 108) AS ArrivalTime, CONVERT(DATETIME, Reservations.DepartureTime, "
                   "108) AS DepartureTime,"),
};

const QString LetterPriceColumns = QStringLiteral(
    "  Reservations.ProductNumber, Reservations.Day2, Reservations.ProductNumber2, Reservations.Day3, Reservations.ProductNumber3, "
    "Reservations.Day4, Reservations.ProductNumber4, Reservations.Price, Reservations.TotalPrice, Reservations.PriceOverwritten, "
    "Reservations.SPLITBILL, Reservations.PriceOverwritten2, Reservations.PriceOverwritten3, Reservations.PriceOverwritten4, "
    "Reservations.FirstPrice1, Reservations.FirstPrice2, Reservations.FirstPrice3, Reservations.FirstPrice4, "
    "Reservations.TotalPrice1, Reservations.TotalPrice2, Reservations.TotalPrice3, Reservations.TotalPrice4, "
    "Reservations.FollowUpNumber, Reservations.PaysAdults, Reservations.PaysChildren1, Reservations.PaysChildren2,");

// One address of the row by its type: the number, NULL when it has none.
QString AddressOfType(TAddressType AType, const QString& AName)
{
    return QStringLiteral("  (SELECT ReservationAddress.AddressNumber FROM ReservationAddress  WITH (NOLOCK) JOIN ReservationAddressXtab "
                          "WITH (NOLOCK) ON ReservationAddress.AddressNumber = ReservationAddressXtab.AddressNumber WHERE "
                          "ReservationAddressXtab.ReferenceNumber = Reservations.ReferenceNumber AND ReservationAddressXtab.GuestNumber = "
                          "Reservations.GuestNumber AND ReservationAddressXtab.AddressTypeNumber = %1) AS %2")
        .arg(static_cast<int>(AType))
        .arg(AName);
}

// The GDPR-mail candidates of a hotel: main rows (AMainRows) or guest rows.
void GDPRMailSelect(TStringListFX& ASQL, const QString& AMethod, bool AMainRows, int aHotelNumber, int aPeriodLength)
{
    const int cancelled = static_cast<int>(TReservationStatus::rsCancelled);
    const int guest = static_cast<int>(TAddressType::atGuest);
    ASQL.BeginUpdate();
    ASQL.Clear();
    ASQL.Add(QStringLiteral("/*TReservationFX.%1*/ ").arg(AMethod));
    ASQL.Add(AMainRows ? QStringLiteral("SELECT DISTINCT(RAX.ReferenceNumber) ")
                       : QStringLiteral("SELECT RAX.ReferenceNumber, RAX.GuestNumber "));
    ASQL.Add(QStringLiteral("FROM ReservationAddress RA (NOLOCK) "));
    ASQL.Add(QStringLiteral("  JOIN ReservationAddressXTab RAX (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber "));
    ASQL.Add(QStringLiteral("  JOIN Reservations R (NOLOCK) ON R.ReferenceNumber = RAX.ReferenceNumber AND R.GuestNumber = RAX.GuestNumber "));
    ASQL.Add(QStringLiteral("  JOIN ReservationMain RM (NOLOCK) ON RM.ReferenceNumber = R.ReferenceNumber "));
    ASQL.Add(QStringLiteral("  LEFT JOIN GDPRMAIL GM (NOLOCK) ON GM.ReferenceNumber = RAX.ReferenceNumber AND GM.GuestNumber = RAX.GuestNumber "));
    ASQL.Add(QStringLiteral("  LEFT JOIN LOCKEDRESERVATIONS LR (NOLOCK) ON LR.ReferenceNumber = R.ReferenceNumber "));
    ASQL.Add(QStringLiteral("WHERE "));
    ASQL.Add(QStringLiteral("  R.STATUS <> %1 AND ").arg(cancelled));
    ASQL.Add(QStringLiteral("  RM.HOTELNUMBER = %1 AND ").arg(aHotelNumber));
    ASQL.Add(AMainRows ? QStringLiteral("  RAX.GuestNumber = 0 AND ") : QStringLiteral("  RAX.GuestNumber > 0 AND "));
    ASQL.Add(QStringLiteral("  RA.LINK IS NULL AND "));
    ASQL.Add(QStringLiteral("  R.ReservationCreateDate > DATEADD(DAY, -%1, (SELECT TOP 1 SystemDate FROM System (NOLOCK))) AND ")
                 .arg(aPeriodLength));
    ASQL.Add(QStringLiteral("  RA.ADDRESSTYPE = %1 AND ").arg(guest));
    ASQL.Add(QStringLiteral("  ISNULL(RA.AddressAnonymized, 0) = 0 AND "));
    ASQL.Add(QStringLiteral("  ISNULL(RA.EMAIL, '') <> '' AND "));
    ASQL.Add(QStringLiteral("  GM.GDPRID IS NULL AND "));
    ASQL.Add(QStringLiteral("  LR.ReferenceNumber IS NULL "));
    ASQL.Add(QStringLiteral("AND ISNULL(RM.CreationInProgress, 0) = 0"));
    // A guest who shares the main guest's address gets no mail of their own.
    if (!AMainRows)
        ASQL.Add(QStringLiteral("    AND RA.EMAIL <> (SELECT RA2.EMAIL FROM ReservationAddress RA2 (NOLOCK) JOIN ReservationAddressXTab "
                                "RAX2 (NOLOCK) ON RAX2.AddressNumber = RA2.AddressNumber WHERE RAX2.ReferenceNumber = "
                                "RAX.ReferenceNumber AND RAX2.GuestNumber = 0 AND RA2.ADDRESSTYPE = %1)")
                     .arg(guest));
    ASQL.Add(QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM ReservationAddress RA2 (NOLOCK) JOIN ReservationAddressXTab RAX2 (NOLOCK) "
                            "ON RAX2.AddressNumber = RA2.AddressNumber AND RAX2.ReferenceNumber = RAX.ReferenceNumber JOIN CUSTOMER C "
                            "(NOLOCK) ON C.CUSTOMERNUMBER = RA2.LINK AND C.GDPRMAILBLOCKED = 1)"));
    ASQL.EndUpdate();
}

// The first column of the first row of a plain query on the default state.
int CountOf(const QString& ASQL)
{
    TExtSQLQuery query;
    query.SQL().Add(ASQL);
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

}   // namespace

// --- letters and GDPR mails

void TReservationFX::SelectLetterExtended(int aHotelCustomerNumber, int aCountry, TAutoMailMode aAutoMal,
                                          TDateTime aIntervalStart, TDateTime aIntervalEnd)
{
    const bool automatic = aAutoMal != TAutoMailMode::ammNone;
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectLetterExtended*/"));
    sql.Add(QStringLiteral("SELECT ReservationMain.HotelNumber, Reservations.ReferenceNumber, Reservations.GuestNumber, "
                           "Reservations.AltResNo, Reservations.Status, Reservations.MARKETSEGMENT, Reservations.POINTOFSALE,"));
    sql.Add(QStringLiteral("  ISNULL(dbo.GetReservationExternalReference(Reservations.ReferenceNumber, Reservations.GuestNumber, "
                           "'ReservationCode'), '') ResCode, "));
    sql.Add(QStringLiteral("  Reservations.GUESTTYPE, Reservations.PURPOSECODE, Reservations.VOUCHER,"));
    for (const QString& line : LetterStayColumns)
        sql.Add(line);
    sql.Add(QStringLiteral("  Reservations.Adults, Reservations.Children1, Reservations.Children2,"));
    sql.Add(LetterPriceColumns);
    sql.Add(QStringLiteral("  Reservations.CancellationPercent, Reservations.Currency, Reservations.LastCurrencyRate, "
                           "Reservations.DiscountCustomerType, Reservations.PassPortNumber, Reservations.TemplateNumber,"));
    sql.Add(QStringLiteral("  RoomBookingStatusYield.ActivityNote, ProjectCodes.Name, Ware.WareNumber,"));
    sql.Add(aCountry < 1 ? QStringLiteral("  Ware.WareName WareName, ") : QStringLiteral("  ISNULL(TRL1.Name, Ware.WareName) WareName, "));
    sql.Add(QStringLiteral(" (SELECT CAST (COUNT(*) AS BIT) FROM ReservationMeetingXTab X WITH (NOLOCK) WHERE X.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND X.GuestNumber = Reservations.GuestNumber) AS IsMeeting"));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK) "));
    sql.Add(QStringLiteral("  JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber "));
    if (aAutoMal == TAutoMailMode::ammMain)
        sql.Add(QStringLiteral("  AND Reservations.GuestNumber = 0 AND ReservationMain.AutoConfirmed = 0 "));
    else if (aAutoMal == TAutoMailMode::ammSub)
        sql.Add(QStringLiteral("  AND Reservations.GuestNumber > 0 AND Reservations.AutoConfirmed = 0 "));
    if (automatic) {
        sql.Add(QStringLiteral("  AND ReservationMain.ReferenceNumber NOT IN "));
        sql.Add(QStringLiteral("   (SELECT ReferenceNumber FROM LOCKEDRESERVATIONS (NOLOCK)) "));
    }
    sql.Add(QStringLiteral("  LEFT OUTER JOIN RoomBookingStatusYield WITH (NOLOCK) ON RoomBookingStatusYield.DateStamp = "
                           "Reservations.ArrivalDate AND RoomBookingStatusYield.HotelNumber = ReservationMain.HotelNumber "));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN Ware WITH (NOLOCK) ON Reservations.MethodOfPayment = Ware.WareNumber AND "
                           "Reservations.MethodOfPayment > 0 "));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN ProjectCodes WITH (NOLOCK) ON PK_ProjectCode = ReservationMain.FK_ProjectCode "));
    if (aCountry >= 1)
        sql.Add(QStringLiteral("  LEFT OUTER JOIN TRANSLATION TRL1 WITH (NOLOCK) ON TRL1.ObjectNumber = Ware.WareNumber AND TRL1.TYPE = "
                               "1 AND TRL1.CountryNumber = %1 ")
                    .arg(aCountry));
    if (automatic) {
        sql.Add(QStringLiteral("WHERE Reservations.Status NOT IN (%1, %2) ")
                    .arg(static_cast<int>(TReservationStatus::rsCancelled))
                    .arg(static_cast<int>(TReservationStatus::rsNoShow)));
        if (double(aIntervalStart) < double(aIntervalEnd))
            sql.Add(QStringLiteral("  AND Reservations.ArrivalDate BETWEEN '%1' AND '%2'").arg(Date8(aIntervalStart), Date8(aIntervalEnd)));
        // A course's main reservation gets no automatic mail.
        if (THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, aHotelCustomerNumber)) {
            sql.Add(QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM ReservationReservationXTab RRX (NOLOCK) "));
            sql.Add(QStringLiteral("WHERE RRX.FK_ReferenceNumber = Reservations.ReferenceNumber AND "));
            sql.Add(QStringLiteral("RRX.FK_ReferenceNumber = RRX.FK_ReferenceNumberSub) "));
        }
        sql.Add(QStringLiteral("ORDER BY Reservations.ReferenceNumber, Reservations.GuestNumber "));
    }
    sql.EndUpdate();
}

void TReservationFX::SelectLetterExtAddressType()
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectLetterExtAddressType*/Select Reservations.ReferenceNumber, Reservations.GuestNumber, "
                           "Reservations.AltResNo,"));
    sql.Add(QStringLiteral("  Reservations.Status, Reservations.MARKETSEGMENT, Reservations.POINTOFSALE, Reservations.GUESTTYPE, "
                           "Reservations.PURPOSECODE, Reservations.CANCELCODE, Reservations.CREDITMAX, Reservations.ExpireDate, "
                           "Reservations.ControlCode, Reservations.CREDITCARDNUMBER, Reservations.METHODOFPAYMENT, Reservations.VOUCHER,"));
    sql.Add(QStringLiteral("  Reservations.Adults, Reservations.Children1, Reservations.Children2,"));
    for (const QString& line : LetterStayColumns)
        sql.Add(line);
    sql.Add(LetterPriceColumns);
    sql.Add(QStringLiteral("  Reservations.MappedRefNo, Reservations.MappedGuestNo, Reservations.SideHouse, "
                           "Reservations.CancellationPercent, Reservations.Currency, Reservations.DiscountCustomerType, "
                           "Reservations.TurnawayNumber,"));
    sql.Add(QStringLiteral("  GuestTypes.Text, ReservationAddress.FirstName, ReservationAddress.LastName, ReservationAddress.EMail,"));
    sql.Add(AddressOfType(TAddressType::atCompany, QStringLiteral("CompanyAddress")) + QLatin1Char(','));
    sql.Add(AddressOfType(TAddressType::atAgency, QStringLiteral("AgencyAddress")) + QLatin1Char(','));
    sql.Add(AddressOfType(TAddressType::atAgent, QStringLiteral("AgentAddress")));
    sql.Add(QStringLiteral("FROM RESERVATIONS WITH (NOLOCK) LEFT OUTER JOIN"));
    sql.Add(QStringLiteral("  GUESTTYPES WITH (NOLOCK) ON RESERVATIONS.GUESTTYPE = GUESTTYPES.TypeNumber"));
    sql.Add(QStringLiteral("  JOIN ReservationAddressXtab  WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationAddressXtab.ReferenceNumber"));
    sql.Add(QStringLiteral("    AND Reservations.GuestNumber = ReservationAddressXtab.GuestNumber AND ReservationAddressXtab.AddressTypeNumber=%1")
                .arg(static_cast<int>(TAddressType::atGuest)));
    sql.Add(QStringLiteral("  JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = ReservationAddressXtab.AddressNumber"));
    sql.EndUpdate();
}

void TReservationFX::SelectChosenReservations()
{
    // Without chosen rows there is nothing to select: the list's index error, before the
    // statement changes.
    if (!FChosenReservations || FChosenReservations->Count() == 0)
        throw EListError(QStringLiteral("List index out of bounds (0)"));
    SelectLetterExtAddressType();
    const auto entry = [this](int AIndex) {
        return QStringLiteral("(Reservations.ReferenceNumber = %1 AND Reservations.GuestNumber=%2)")
            .arg(StrToInt(FChosenReservations->Strings(AIndex)))
            .arg(TTStrings::ObjectToInt(FChosenReservations->Objects(AIndex)));
    };
    const int last = FChosenReservations->Count() - 1;
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (") + entry(0) + QStringLiteral(" OR"));
    for (int i = 1; i < last; ++i)
        WhereSQL().Add(entry(i) + QStringLiteral(" OR"));
    WhereSQL().Add(entry(last) + QLatin1Char(')'));
    WhereSQL().EndUpdate();
}

void TReservationFX::SelectMainReservationsForGDPRMail(int aHotelNumber, int aPeriodLength)
{
    GDPRMailSelect(SelectSQL(), QStringLiteral("SelectMainReservationsForGDPRMail"), true, aHotelNumber, aPeriodLength);
}

void TReservationFX::SelectSubReservationsForGDPRMail(int aHotelNumber, int aPeriodLength)
{
    GDPRMailSelect(SelectSQL(), QStringLiteral("SelectSubReservationsForGDPRMail"), false, aHotelNumber, aPeriodLength);
}

// --- name lists and check-in

void TReservationFX::SelectMissingMainResCheckin(int AReferenceNumber)
{
    SQL().Clear();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*CheckInAllRemainingMainRes*/SELECT ReferenceNumber FROM Reservations R1  WITH (NOLOCK) WHERE"));
    if (AReferenceNumber > 0)
        sql.Add(QStringLiteral("ReferenceNumber=%1 AND").arg(AReferenceNumber));
    sql.Add(QStringLiteral("GuestNumber=0 and Status<5 AND (SELECT COUNT(*) FROM Reservations R2  WITH (NOLOCK) WHERE "
                           "R1.ReferenceNumber=R2.ReferenceNumber AND R2.GuestNumber>0 AND R2.Status IN (5,6))>0"));
    sql.EndUpdate();
}

void TReservationFX::SelectMissingNameListBase(int aHotelCustomerNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("SELECT DISTINCT rlx.ReferenceNumber, rlx.GuestNumber FROM reservationRoomlineXTAB rlx (Nolock)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomline rl (NOLOCK) on rlx.LINENUMBER = rl.LIneNumber and rlx.GuestNumber = 0 AND "
                           "rlx.ReferenceNumber > 0"));
    sql.Add(QStringLiteral("INNER JOIN Reservations r (NOLOCK) ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = "
                           "r.GuestNumber AND Status IN (0, 1, 2, 4)"));
    sql.Add(QStringLiteral("INNER JOIN RoomTypes rt (NOLOCK) ON rl.BookedTypeNumber = rt.RoomTypeNumber"));
    sql.Add(QStringLiteral("INNER JOIN Customer cu (NOLOCK) ON rt.HotelNumber = cu.HotelNumber AND CustomerNumber = %1")
                .arg(aHotelCustomerNumber));
    sql.EndUpdate();
}

void TReservationFX::SelectMissingNameListArrival(TDateTime ADate, int aHotelCustomerNumber)
{
    SelectMissingNameListBase(aHotelCustomerNumber);
    SelectSQL().Add(QStringLiteral("AND rl.ArrivalDate = '%1'").arg(Date8(ADate)));
}

void TReservationFX::SelectMissingNameListCreate(TDateTime ADate, int aHotelCustomerNumber, int ADaysBeforeArrival)
{
    SelectMissingNameListBase(aHotelCustomerNumber);
    if (ADaysBeforeArrival > 0)
        SelectSQL().Add(QStringLiteral("AND rl.ArrivalDate >= '%1'").arg(Date8(IncDay(THotelSetupTX::SystemDateGet(), ADaysBeforeArrival))));
    SelectSQL().Add(QStringLiteral("AND CONVERT(DATE, r.ReservationCreateDate) = '%1'").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), ADate)));
}

bool TReservationFX::isNameListCreated(int aReferenceNumber)
{
    return CountOf(QStringLiteral("/*TReservationFX.isNameListCreated*/SELECT Count(*) FROM Reservations  WITH (NOLOCK) WHERE "
                                  "ReferenceNumber = %1")
                       .arg(aReferenceNumber)) > 1;
}

bool TReservationFX::IsOnlyTableBooking(int aReferenceNumber)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*TReservationFX.IsOnlyTableBooking*/SELECT LineNumber FROM ReservationRoomLineXtab  WITH (NOLOCK) "
                                   "WHERE ReferenceNumber = %1")
                        .arg(aReferenceNumber));
    query.SQL().Add(QStringLiteral("UNION SELECT ReservationConfLineNumber AS LineNumber FROM ReservationConferenceLine WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE ReferenceNumber = %1 AND ISNULL(TableBooking,0) = 0").arg(aReferenceNumber));
    query.Open();
    return query.IsEmpty();
}
