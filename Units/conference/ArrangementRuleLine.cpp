#include "Units/conference/ArrangementRuleLine.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/WareTL.h"
#include "Units/reservations/ReservationSQL.h"

namespace ArrangementRuleLine {

namespace {

// The hotel condition of a department select: none where departments are shared.
QString HotelCondition(const TPlace& APlace)
{
    return APlace.HotelsOwnDepartments ? QStringLiteral(" AND Departments.HotelNumber = %1").arg(APlace.HotelNumber) : QString();
}

// The ware's default automatic-charge department: its own first automatic-charge link by
// department code, else the first automatic-charge department; 0 when there is none.
int DefaultChargeDepartment(const TReadIntegers& ARead, int AWareNumber, const TPlace& APlace)
{
    const QList<int> linked = ARead(
        QStringLiteral("SELECT Departments.PK_Department FROM WareDepartmentsXtab WITH (NOLOCK) INNER JOIN Departments WITH (NOLOCK) "
                       "ON Departments.PK_Department = WareDepartmentsXtab.FK_Department WHERE WareDepartmentsXtab.WareNumber = %1 "
                       "AND WareDepartmentsXtab.Type = %2%3 ORDER BY Departments.DepartmentNumber, Departments.PK_Department")
            .arg(AWareNumber)
            .arg(int(TDepartmentType::dtAutoCharge))
            .arg(HotelCondition(APlace)));
    if (!linked.isEmpty())
        return linked.first();
    const QList<int> first = ARead(QStringLiteral("SELECT Departments.PK_Department FROM Departments WITH (NOLOCK) WHERE Departments.Autocharge = 1%1 "
                                                  "ORDER BY Departments.DepartmentNumber, Departments.PK_Department")
                                       .arg(HotelCondition(APlace)));
    return first.isEmpty() ? 0 : first.first();
}

QList<int> ServiceDepartments(const TReadIntegers& ARead, int AWareNumber, const TPlace& APlace)
{
    return ARead(QStringLiteral("SELECT DISTINCT WareDepartmentsXtab.FK_Department FROM WareDepartmentsXtab WITH (NOLOCK) INNER JOIN Departments "
                                "WITH (NOLOCK) ON Departments.PK_Department = WareDepartmentsXtab.FK_Department WHERE WareDepartmentsXtab.WareNumber = %1 "
                                "AND WareDepartmentsXtab.Type = %2%3 ORDER BY 1")
                     .arg(AWareNumber)
                     .arg(int(TDepartmentType::dtService))
                     .arg(HotelCondition(APlace)));
}

}   // namespace

Variant TLine::Column(const QString& AName) const
{
    for (const auto& [name, value] : Columns)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return value;
    return Variant();
}

TLine Describe(const TReadIntegers& ARead, const TRuleWare& AWare, int AReferenceNumber, int AGuestNumber, const TPlace& APlace)
{
    TLine line;
    line.Columns = {{QStringLiteral("Date"), ReservationSQL::Date8(AWare.At)},
                    {QStringLiteral("Time"), FormatDateTime(QStringLiteral("hh:nn"), AWare.At)},
                    {QStringLiteral("Pieces"), 1},
                    {QStringLiteral("WareNumber"), AWare.WareNumber},
                    {QStringLiteral("WareText"), AWare.WareName},
                    {QStringLiteral("Note"), AWare.WareNote},
                    {QStringLiteral("Price"), AWare.Price}};
    if (const int department = DefaultChargeDepartment(ARead, AWare.WareNumber, APlace); department > 0)
        line.Columns.append(std::pair<QString, Variant>(QStringLiteral("FK_ExDepartment"), department));
    line.ReferenceNumber = AReferenceNumber;
    line.GuestNumber = AGuestNumber;
    line.PlusProductLineNumber = 0;
    line.Departments = ServiceDepartments(ARead, AWare.WareNumber, APlace);
    return line;
}

}   // namespace ArrangementRuleLine
