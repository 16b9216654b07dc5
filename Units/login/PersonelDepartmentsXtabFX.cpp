#include "Units/login/PersonelDepartmentsXtabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

#include <memory>

namespace {

std::unique_ptr<TPersonelDepartmentsXtabFX> Link(TDbState* AState, int AUserIDNumber, int APK_Department)
{
    auto fx = std::make_unique<TPersonelDepartmentsXtabFX>(nullptr, AState);
    fx->Properties->SetUserIDNumber(AUserIDNumber);
    fx->Properties->SetFK_Department(APK_Department);
    return fx;
}

bool HasRow(TPersonelDepartmentsXtabFX& AFX)
{
    AFX.Client()->Open();
    const bool result = !AFX.Client()->IsEmpty();
    AFX.Client()->Close();
    return result;
}

}   // namespace

bool TPersonelDepartmentsXtabFX::GetDepartmentNumbers(int AUserIDNumber, QString& DepartmentNumbers)
{
    const TDepartmentsDef& d = *VelkadoDef->Departments();
    const TPersonelDepartmentsXtabDef& pdx = *VelkadoDef->PersonelDepartmentsXtab();
    const TPersonelDef& p = *VelkadoDef->Personel();
    TPersonelDepartmentsXtabFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectSQL().SetText(QStringList{QStringLiteral("SELECT D.%1 FROM %2 D  WITH (NOLOCK)").arg(d.DepartmentNumber(), d.TableName()),
                                       QStringLiteral("INNER JOIN %1 PDX ON PDX.%2 = D.%3")
                                           .arg(pdx.TableName(), pdx.FK_Department(), d.PK_Department()),
                                       QStringLiteral("INNER JOIN %1 P ON P.%2 = PDX.%3")
                                           .arg(p.TableName(), p.UserIDNumber(), pdx.UserIDNumber())}
                               .join(QLatin1Char('\n')));
    fx.WhereSQL().Add(QStringLiteral("AND P.%1 = %2").arg(p.UserIDNumber()).arg(AUserIDNumber));
    fx.WhereSQL().Add(QStringLiteral("AND IsNull(D.%1, 0) = 0").arg(d.MarkAsDeleted()));
    fx.Open();
    DepartmentNumbers.clear();
    bool any = false;
    for (; !fx.Eof(); fx.Next()) {
        DepartmentNumbers += fx.Fields(0)->AsString();
        any = true;
    }
    return any;
}

QString TPersonelDepartmentsXtabFX::GetHotelNumbersFromUserIDNumber(int AUserIDNumber, bool IsMarolindMaster)
{
    TPersonelDepartmentsXtabFX fx;
    fx.SelectSQL().SetText(
        QStringLiteral("/*TPersonelDepartmentsXtabFX.GetHotelNumbersFromUserIDNumber*/DECLARE @UserIdNumber INT SET "
                       "@UserIdNumber = :UserIDNumber\n"
                       "SELECT DISTINCT C.HotelNumber FROM Personel P WITH (NOLOCK) INNER JOIN PersonelDepartmentsXTab "
                       "PDX WITH (NOLOCK) ON PDX.UserIDNumber = P.UserIDNumber AND (@UserIdNumber = 0 OR P.UserIdNumber "
                       "= @UserIdNumber)INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = PDX.FK_Department "
                       "INNER JOIN Customer C WITH (NOLOCK) ON C.CustomerTypeNumber = 7 AND  C.HotelNumber = "
                       "D.HotelNumber"));
    fx.Properties->SetUserIDNumber(IsMarolindMaster ? 0 : AUserIDNumber);
    fx.Open();
    QStringList hotels;
    for (; !fx.Eof(); fx.Next())
        hotels << fx.Fields(0)->AsString();
    return hotels.join(QLatin1Char(','));
}

bool TPersonelDepartmentsXtabFX::DepartmentBelongsToUser(int APK_DepartmentNumber, int APK_UserIDNumber)
{
    return HasRow(*Link(TXState::GetDefaultState(), APK_UserIDNumber, APK_DepartmentNumber));
}

bool TPersonelDepartmentsXtabFX::Exists(TDbState* AState, int AUserIDNumber, int APK_Department)
{
    return HasRow(*Link(AState, AUserIDNumber, APK_Department));
}

void TPersonelDepartmentsXtabFX::Add(TDbState* AState, int AUserIDNumber, int APK_Department)
{
    if (Exists(AState, AUserIDNumber, APK_Department))
        return;
    TPersonelDepartmentsXtabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetUserIDNumber(AUserIDNumber);
    fx.Properties->SetFK_Department(APK_Department);
    fx.ExecSQL(false, true);
}

void TPersonelDepartmentsXtabFX::Remove(TDbState* AState, int AUserIDNumber, int APK_Department)
{
    std::unique_ptr<TPersonelDepartmentsXtabFX> fx = Link(AState, AUserIDNumber, APK_Department);
    fx->Delete();
    fx->ExecSQL(false, true);
}
