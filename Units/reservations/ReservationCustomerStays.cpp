// SelectForCustomer of TReservationFX: the stays of a customer of the register, as a guest,
// company, agency or another role of the reservation, or as the contact person of guest
// addresses; one row per room line and one per hall line.
#include "Units/reservations/ReservationFX.h"

namespace {

// The address type under which a reservation names a customer chosen in that role.
TAddressType AddressTypeOfRole(TChosenType ARole)
{
    switch (ARole) {
    case TChosenType::ctGuest: return TAddressType::atGuest;
    case TChosenType::ctCompany: return TAddressType::atCompany;
    case TChosenType::ctAgency: return TAddressType::atAgency;
    case TChosenType::ctCompanyCorp: return TAddressType::atCompanyCorp;
    case TChosenType::ctAgent: return TAddressType::atAgent;
    case TChosenType::ctSalesChannel: return TAddressType::atSalesChannel;
    default: return TAddressType::atNone;
    }
}

// The lines that tie the address join to the customer.
QString CustomerCondition(int ACustomer, TChosenType ARole)
{
    if (ARole == TChosenType::ctContactPerson)
        return QStringLiteral("    AND RA.ContactpersonCustomerNumber = %1 AND RA.AddressType < %2 ")
            .arg(ACustomer)
            .arg(int(TAddressType::atCompany));
    return QStringLiteral("    AND RA.LINK = %1 AND RA.AddressType = %2 ").arg(ACustomer).arg(int(AddressTypeOfRole(ARole)));
}

}   // namespace

void TReservationFX::SelectForCustomer(int aCustomer, TChosenType aCustomerType)
{
    const QString customer = CustomerCondition(aCustomer, aCustomerType);
    const QString head = QStringLiteral("SELECT R.ReferenceNumber, R.GuestNumber, R.Status, COALESCE(RA.FirstName  + ' ' +  RA.LastName, "
                                        "RA.LastName) Name, ");
    const QString concRes =
        QStringLiteral("CAST(CAST(R.ReferenceNumber AS VARCHAR) + '/' + CAST(R.GuestNumber AS VARCHAR) AS VARCHAR) AS ConcRes, ");
    const QString addresses = QStringLiteral("  INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = R.ReferenceNumber AND "
                                             "RAX.GuestNumber = R.GuestNumber");
    const QString address = QStringLiteral("  INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber");
    const QString hotel = QStringLiteral("  LEFT JOIN Customer C WITH (NOLOCK) ON C.CustomerNumber = RM.FkCustomerHotel");
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    // The room lines.
    sql.Add(head);
    sql.Add(concRes);
    sql.Add(QStringLiteral("RRL.ArrivalDate, RRL.ArrivalTime, RRL.DepartureDate, RRL.DepartureTime, RRL.Adults, RRL.Children1, RRL.Children2, "));
    sql.Add(QStringLiteral("P.ProductName, "));
    sql.Add(QStringLiteral("0 AS CNTHALLS, RRL.NUMBEROFROOMS AS CNTROOMS, "));
    sql.Add(QStringLiteral("RT1.Type AS Allocated, RT2.Type AS BookedType, C.Lastname HotelName "));
    sql.Add(QStringLiteral("FROM Reservations R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber = R.ReferenceNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomlineXTab RRLX WITH (NOLOCK) ON RRLX.ReferenceNumber = R.ReferenceNumber AND "
                           "RRLX.GuestNumber = R.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationRoomline RRL WITH (NOLOCK) ON RRL.LineNumber = RRLX.LineNumber"));
    sql.Add(addresses);
    sql.Add(address);
    sql.Add(customer);
    sql.Add(QStringLiteral("  LEFT JOIN Rooms RO WITH (NOLOCK) ON RO.RoomNumber = RRL.RoomNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN Roomtypes RT1 WITH (NOLOCK) ON RT1.RoomTypeNumber = RO.RoomTypeNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN Roomtypes RT2 WITH (NOLOCK) ON RT2.RoomTypeNumber = RRL.BookedTypeNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN Products P WITH (NOLOCK) ON P.ProductNumber = ISNULL(R.ProductNumber, RRL.ProductNumber)"));
    sql.Add(hotel);
    sql.Add(QStringLiteral("UNION "));
    // The hall lines.
    sql.Add(head);
    sql.Add(concRes);
    sql.Add(QStringLiteral("RCL.ArrivalDate, RCL.ArrivalTime, RCL.DepartureDate, RCL.DepartureTime, RCL.Adults, RCL.Children1, RCL.Children2, "));
    sql.Add(QStringLiteral("P.ProductName, "));
    sql.Add(QStringLiteral("RCL.NUMBEROFROOMS AS CNTHALLS, 0 AS CNTROOMS, "));
    sql.Add(QStringLiteral("NULL AS Allocated, CRT.Type AS BookedType, C.Lastname HotelName "));
    sql.Add(QStringLiteral("FROM Reservations R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber = R.ReferenceNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReferenceNumber = R.ReferenceNumber AND "
                           "RCL.GuestNo = R.GuestNumber"));
    sql.Add(addresses);
    sql.Add(address);
    sql.Add(customer);
    sql.Add(QStringLiteral("  LEFT JOIN ConferenceRoomTypes CRT WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = RCL.BookedConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("  LEFT JOIN Products P WITH (NOLOCK) ON P.ProductNumber = ISNULL(R.ProductNumber, RCL.ProductNumber)"));
    sql.Add(hotel);
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    CreateSQL();
}
