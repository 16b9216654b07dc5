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

// The category-group types of instructors.
const QString InstructorGroupTypes = QStringLiteral("4, 9, 10, 11, 12, 13");

TDbValue GetGuestInstructorRoles(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const TDbResultSet roles = ASession.Query(
        QStringLiteral("SELECT DISTINCT CG.GText FROM ReservationAddressXTab X INNER JOIN ReservationAddress A ON A.AddressNumber = X.ADDRESSNUMBER "
                       "INNER JOIN CustomerProductCatGroupXtab C ON C.FK_CustomerNumber = A.LINK INNER JOIN CategoryGroup CG ON "
                       "CG.GroupNumber = C.FK_CategoryGroupNumber WHERE X.REFERENCENUMBER = :Ref AND X.GUESTNUMBER = :Guest AND "
                       "X.AddressTypeNumber = 1 AND A.LINK > 0 AND CG.Type IN (%1) ORDER BY CG.GText")
            .arg(InstructorGroupTypes),
        {{QStringLiteral("Ref"), AArgs.value(0)}, {QStringLiteral("Guest"), AArgs.value(1)}});
    QStringList names;
    for (const auto& row : roles.Rows)
        if (!row.at(0).IsNull())
            names << row.at(0).AsString();
    return TDbValue(names.join(QStringLiteral(", ")));
}

}   // namespace

namespace ReservationAddressRoutines {

void Register()
{
    DbRegisterProcedure({QStringLiteral("ReservationAddressAnonymize"),
                         {DbIn(QStringLiteral("AHotelCustomerNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AMainHotel"), TDbDataType::dtBoolean, TDbValue(false))},
                         &ReservationAddressAnonymize});
    TDbScalarFunctionDef roles;
    roles.Name = QStringLiteral("GetGuestInstructorRoles");
    roles.ArgCount = 2;
    roles.SessionBody = &GetGuestInstructorRoles;
    DbRegisterScalarFunction(roles);
}

}   // namespace ReservationAddressRoutines
