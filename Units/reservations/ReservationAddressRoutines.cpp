#include "Units/reservations/ReservationAddressRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"

#include <QStringList>

namespace {

// The columns that name, reach or describe the person behind an address.
const QStringList PersonalColumns{
    QStringLiteral("ADDRESS1"),  QStringLiteral("ADDRESS2"),  QStringLiteral("ADDRESS3"),       QStringLiteral("ATTENTIONNAME"),
    QStringLiteral("Cell"),      QStringLiteral("CITY"),      QStringLiteral("DateOfBirth"),    QStringLiteral("EMAIL"),
    QStringLiteral("FAX"),       QStringLiteral("FIRSTNAME"), QStringLiteral("INITIAL"),        QStringLiteral("MiddleName"),
    QStringLiteral("PHONE"),     QStringLiteral("Suffix"),    QStringLiteral("TITLE"),          QStringLiteral("ZIPCODE"),
    QStringLiteral("MemberCardNumber")};

void ReservationAddressAnonymize(TDbCallContext& ACall)
{
    QStringList sets;
    for (const QString& column : PersonalColumns)
        sets << column + QStringLiteral(" = NULL");
    const bool everyHotel = !ACall.Param(QStringLiteral("AMainHotel")).IsNull() && ACall.Param(QStringLiteral("AMainHotel")).AsInteger() != 0;
    const QString hotel = everyHotel ? QString() : QStringLiteral(" AND M.FkCustomerHotel = :Hotel");
    const int rows = ACall.Session().Execute(
        QStringLiteral("UPDATE ReservationAddress SET %1, LASTNAME = :LastName, AddressAnonymized = 1, AnonymizeDate = :Now "
                       "WHERE ISNULL(DoAnonymize, 0) = 1 AND ISNULL(AddressAnonymized, 0) = 0 AND AddressNumber IN ("
                       "SELECT X.ADDRESSNUMBER FROM ReservationAddressXTab X INNER JOIN ReservationMain M ON M.REFERENCENUMBER = "
                       "X.REFERENCENUMBER WHERE 1 = 1%2)")
            .arg(sets.join(QStringLiteral(", ")), hotel),
        {{QStringLiteral("LastName"), TDbValue(ReservationAddressRoutines::AnonymizedLastName)},
         {QStringLiteral("Now"), TDbValue(Now())},
         {QStringLiteral("Hotel"), ACall.Param(QStringLiteral("AHotelCustomerNumber"))}});
    ACall.SetRowsAffected(rows);
}

}   // namespace

namespace ReservationAddressRoutines {

void Register()
{
    DbRegisterProcedure({QStringLiteral("ReservationAddressAnonymize"),
                         {DbIn(QStringLiteral("AHotelCustomerNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AMainHotel"), TDbDataType::dtBoolean, TDbValue(false))},
                         &ReservationAddressAnonymize});
}

}   // namespace ReservationAddressRoutines
