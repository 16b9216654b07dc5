#include "Units/login/PersonnelFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/IntegerCL.h"

#include <memory>

const QString TPersonnelFX::SharedName = QStringLiteral("TPersonnelFX_Shared");

TPersonnelFX* TPersonnelFX::Shared()
{
    if (auto* found = dynamic_cast<TPersonnelFX*>(Nexus().FindComponent(SharedName)))
        return found;
    auto fx = std::make_unique<TPersonnelFX>(nullptr, TXState::GetDefaultState());
    fx->SetName(SharedName);
    fx->Client()->Open();
    return static_cast<TPersonnelFX*>(Nexus().InsertComponent(SharedName, std::move(fx)));
}

int TPersonnelFX::GetDefaultUISettingUserId(int AUserIDNumber, int AHotelNumber)
{
    TPersonnelFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectDefaultUISettingUserId(AUserIDNumber, AHotelNumber);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Fields(0)->AsInteger();
}

void TPersonnelFX::SelectDefaultUISettingUserId(int /*AUserIDNumber*/, int AHotelNumber)
{
    SelectSQL().Add(this, QStringLiteral("SelectDefaultUISettingUserId"),
                    QStringLiteral("SELECT DISTINCT Personel.UserIdNumber FROM Personel") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN PersonelDepartmentsXtab") + GetTableHintSQL() +
                    QStringLiteral("ON PersonelDepartmentsXtab.UserIdNumber = Personel.UserIdNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Departments ") + GetTableHintSQL() +
                    QStringLiteral(" ON Departments.PK_Department = PersonelDepartmentsXtab.FK_Department AND "
                                   "IsNull(HotelNumber, -1) = %1")
                        .arg(AHotelNumber));
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND UserTypeNumber = %1").arg(int(TUserType::utHotel)));
    WhereSQL().Add(QStringLiteral("AND Isnull(Personel.ActivePerson,1) = 1"));
    WhereSQL().Add(QStringLiteral("AND IsNull(Personel.MarkAsDeleted,0) = 0"));
    WhereSQL().Add(QStringLiteral("AND IsNull(Departments.MarkAsDeleted,0) = 0"));
}

void TPersonnelFX::SelectByPersonelTypeSet(TPersonelTypeSet ATypes)
{
    if (!ATypes.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND UserTypeNumber IN (") + WordSetToCSV(ATypes) + QLatin1Char(')'));
}

void TPersonnelFX::SelectPersonelByDepartment(const QString& ADepartmentListCSV, bool UpgradeOnly)
{
    // The list goes into the statement as text: whole numbers only.
    const TIntegerList departments = TIntegerList::Parse(ADepartmentListCSV);
    if (!UpgradeOnly) {
        SelectSQL().Add(this, QStringLiteral("SelectPersonelByDepartment"), QString());
        SelectSQL().Add(QStringLiteral("SELECT DISTINCT Personel.* FROM Personel") + GetTableHintSQL());
        SelectSQL().Add(QStringLiteral("  INNER JOIN PersonelDepartmentsXtab pd") + GetTableHintSQL() +
                        QStringLiteral("ON pd.UserIDNumber = Personel.UserIDNumber"));
        SelectSQL().Add(QStringLiteral("  INNER JOIN Departments d  WITH (NOLOCK) ON d.PK_Department = pd.FK_Department"));
    }
    if (!departments.IsEmpty())
        SelectSQL().Add(QStringLiteral("    AND d.PK_Department IN (") + departments.CSV() + QLatin1Char(')'));
    SetOrderBySQL(QStringLiteral("ORDER BY Personel.UserIdCode"));
}
