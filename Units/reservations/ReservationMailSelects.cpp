// The reservation selects that feed messages and outside partners: SMS reminders, the rows
// of an allotment's group cancellation, a reservation's arriving guest rows, the in-house
// row of a guest's mail, phone and room, the provision report; and the auto-confirmation
// flag and template number of a row.
#include "Units/reservations/ReservationFX.h"

#include "Units/data/BasicClient.h"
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
                            "ra.ProvisionType, ROUND(ra.ProvisionRate, 2) AS ProvisionRate,"),
             QStringLiteral("-1 AS FolioNumber, ISNULL(r.Adults, 0) + ISNULL(r.Children1, 0) + ISNULL(r.Children2, 0) AS Pax, c.CustomerNumber, "
                            "0 AS Priceoverwrite, 0 AS Debit, 0 AS Payment, -1 AS TransactionNumber, rm.HotelNumber, pc.number AS "
                            "ProjectCodeNumber"),
             QStringLiteral("FROM ReservationRoomLine rrl (NOLOCK)"),
             QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx (NOLOCK) ON rlx.LineNumber = rrl.LineNumber"),
             QStringLiteral("INNER JOIN Reservations r (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
                            "AND r.Status IN (%1, %2) AND ")
                     .arg(InhouseStatus)
                     .arg(LeftStatus) +
                 period,
             QStringLiteral("INNER JOIN ReservationMain rm (NOLOCK) ON rm.ReferenceNumber = r.ReferenceNumber"),
             QStringLiteral("INNER JOIN ReservationAddressXTab rax (NOLOCK) ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = "
                            "r.GuestNumber"),
             QStringLiteral("INNER JOIN ReservationAddress ra (NOLOCK) ON ra.AddressNumber = rax.AddressNumber") + types +
                 QStringLiteral(" AND ra.ProvisionType IN (%1)").arg(provisions.isEmpty() ? QStringLiteral("NULL") : provisions),
             QStringLiteral("INNER JOIN Customer c (NOLOCK) ON c.CustomerNumber = ra.Link") + customers,
             QStringLiteral("LEFT OUTER JOIN ProjectCodes pc (NOLOCK) ON pc.PK_ProjectCode = rm.FK_ProjectCode"),
             QStringLiteral("INNER JOIN RoomTypes rt (NOLOCK) ON rt.RoomTypeNumber = rrl.BookedTypeNumber") + hotels +
                 QStringLiteral(" AND rt.RoomTypeNumber IN (%1)").arg(roomTypes.isEmpty() ? QStringLiteral("NULL") : roomTypes)});
}
