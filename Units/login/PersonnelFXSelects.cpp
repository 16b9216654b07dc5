// TPersonnelFX: the selects and the conditions they add.
#include "Units/login/PersonnelFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/settings/HotelSetupTX.h"

#include <utility>

namespace {

void SetLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.SetText(ALines.join(QLatin1Char('\n')));
}

QString TypeList(const TPersonelTypeSet& ATypes)
{
    return TString::SetToCSV(ATypes);
}

const QStringList ActiveLines = {QStringLiteral("AND Isnull(Personel.ActivePerson,1) = 1"),
                                 QStringLiteral("AND IsNull(Personel.MarkAsDeleted,0) = 0"),
                                 QStringLiteral("AND IsNull(Departments.MarkAsDeleted,0) = 0")};

const QString ByUserIdCode = QStringLiteral("ORDER BY Personel.UserIdCode");

// The parameters of the typed user code and of the report-automation users' names.
const QString LoginUserCodeParam = QStringLiteral("LoginUserIDCode");
const QString AutomationDayNameParam = QStringLiteral("AutomationDayName");
const QString AutomationNightNameParam = QStringLiteral("AutomationNightName");

// "SELECT ... FROM Personel" and the joins of each user's departments (AJoin: "LEFT OUTER"
// or "INNER").
QStringList WithDepartments(const QString& AFirstLine, const QString& AJoin, const QString& AHint)
{
    return {AFirstLine + AHint,
            AJoin + QStringLiteral(" JOIN PersonelDepartmentsXtab") + AHint +
                QStringLiteral("ON PersonelDepartmentsXtab.UserIDNumber = Personel.UserIDNumber"),
            AJoin + QStringLiteral(" JOIN Departments") + AHint +
                QStringLiteral("ON Departments.PK_Department = PersonelDepartmentsXtab.FK_Department")};
}

}   // namespace

void TPersonnelFX::SelectUserForLogin()
{
    const QString hint = GetTableHintSQL();
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonnelFX.SelectUserForLogin*/SELECT P.UserIdNumber, P.UserIDCode, "
                                          "P.PasswordHash, P.PincodeHash"),
                           QStringLiteral(", P.EnableTimeRegistration, P.PasswordExpireAfter, P.DateOfPassword, "
                                          "P.UserGroup, P.UserTypeNumber"),
                           QStringLiteral(", P.FirstName, P.LastName, P.LastWaregroupNumber"),
                           QStringLiteral(", P.LanguageIDPrefered, P.FDI, PDX.FK_Department AS Pk_Department, "
                                          "D.HotelNumber  FROM Personel P") + hint,
                           QStringLiteral("  LEFT OUTER JOIN PersonelDepartmentsXtab PDX") + hint +
                               QStringLiteral("ON PDX.UserIDNumber = P.UserIDNumber"),
                           QStringLiteral("  LEFT OUTER JOIN Departments D") + hint +
                               QStringLiteral("ON D.PK_Department = PDX.FK_Department")});
    SetLines(WhereSQL(), {QStringLiteral("  AND Isnull(P.ActivePerson,1) = 1"),
                          QStringLiteral("  AND IsNull(P.MarkAsDeleted,0) = 0"),
                          QStringLiteral("  AND IsNull(D.MarkAsDeleted,0) = 0")});
}

void TPersonnelFX::SelectUserForLogin(const QString& AUserName, int AHotelNumber)
{
    SetLines(SelectSQL(), WithDepartments(QStringLiteral("/*TPersonnelFX.SelectUserForLogin*/SELECT Personel.*, "
                                                         "Departments.* FROM Personel"),
                                          QStringLiteral("LEFT OUTER"), GetTableHintSQL()));
    QStringList where = ActiveLines;
    if (AHotelNumber >= 0)
        where << QStringLiteral("AND Departments.HotelNumber = %1").arg(AHotelNumber);
    where << QStringLiteral("AND UPPER(Personel.UserIDCode) = :") + LoginUserCodeParam;
    SetLines(WhereSQL(), where);
    CreateSQL();
    ParamByName(LoginUserCodeParam).SetAsString(AUserName.toUpper());
}

void TPersonnelFX::SelectUserForLogin(int AUserIDNumber, const QString& AHotelNumberCSV)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberCSV).CSV();
    SetLines(SelectSQL(), WithDepartments(QStringLiteral("/*TPersonnelFX.SelectUserForLogin*/SELECT Personel.*, "
                                                         "Departments.*  FROM Personel"),
                                          QStringLiteral("LEFT OUTER"), GetTableHintSQL()));
    QStringList where = ActiveLines;
    if (!hotels.isEmpty())
        where << QStringLiteral("AND Departments.HotelNumber IN (%1)").arg(hotels);
    where << QStringLiteral("AND Personel.UserIDNumber = %1").arg(AUserIDNumber);
    SetLines(WhereSQL(), where);
}

void TPersonnelFX::SelectUserForLogin(int AUserIDNumber, int AHotelNumber)
{
    SelectUserForLogin(AUserIDNumber, QString::number(AHotelNumber));
}

void TPersonnelFX::SelectPersonelForLogin(int AHotelNumber, TCentralOfficeType ACentralBookingType,
                                          const TPersonelTypeSet& APersonelTypeSet)
{
    SetLines(SelectSQL(), WithDepartments(QStringLiteral("/*TPersonnelFX.SelectPersonelForLogin*/SELECT Personel.*, "
                                                         "Departments.* FROM Personel"),
                                          QStringLiteral("INNER"), GetTableHintSQL()));
    QStringList where = ActiveLines;
    if (ACentralBookingType == TCentralOfficeType::cotMPMS)
        where << QStringLiteral("AND IsNull(Departments.HotelNumber, 0) = %1").arg(AHotelNumber);
    if (!APersonelTypeSet.IsEmpty())
        where << QStringLiteral("AND UserTypeNumber IN (%1)").arg(TypeList(APersonelTypeSet));
    SetLines(WhereSQL(), where);
    SetOrderBySQL(ByUserIdCode);
}

void TPersonnelFX::SelectPersonelByDepartment(int ADepartmentNumber)
{
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonelFX.SelectPersonelByDepartment*/SELECT DISTINCT Personel.* FROM "
                                          "Personel") + GetTableHintSQL(),
                           QStringLiteral("INNER JOIN PersonelDepartmentsXTab  WITH (NOLOCK) ON "
                                          "PersonelDepartmentsXTab.UserIdNumber = Personel.UserIdNumber"),
                           QStringLiteral("INNER JOIN Departments  WITH (NOLOCK) ON Departments.PK_Department = %1 AND "
                                          "Departments.PK_Department = PersonelDepartmentsXTab.FK_Department")
                               .arg(ADepartmentNumber)});
    SetOrderBySQL(ByUserIdCode);
}

void TPersonnelFX::SelectPersonelByDepartment()
{
    const QString department = QStringLiteral("PK_Department");
    if (TableDef()->Exist(department) < 0)
        TableDef()->Add(*TableDef()->GetItem(VelkadoDef->Personel()->FK_HallNumber()), department);
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonelFX.SelectPersonelByDepartment*/SELECT DISTINCT Personel.* FROM "
                                          "Personel") + GetTableHintSQL(),
                           QStringLiteral("INNER JOIN PersonelDepartmentsXTab  WITH (NOLOCK) ON "
                                          "PersonelDepartmentsXTab.UserIdNumber = Personel.UserIdNumber"),
                           QStringLiteral("INNER JOIN Departments  WITH (NOLOCK) ON Departments.PK_Department = "
                                          ":PK_Department AND Departments.PK_Department = "
                                          "PersonelDepartmentsXTab.FK_Department")});
    SetOrderBySQL(ByUserIdCode);
    CreateSQL();
}

void TPersonnelFX::SelectPersonelByHotel(int AHotelNumber)
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    const QString hint = GetTableHintSQL();
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonelFX.SelectPersonelByHotel*/"),
                           QStringLiteral("SELECT DISTINCT Personel.* FROM Personel") + hint,
                           QStringLiteral("  INNER JOIN PersonelDepartmentsXtab") + hint +
                               QStringLiteral("ON PersonelDepartmentsXtab.UserIDNumber = Personel.UserIDNumber"),
                           QStringLiteral("  INNER JOIN Departments") + hint +
                               QStringLiteral("ON Departments.PK_Department = PersonelDepartmentsXtab.FK_Department"),
                           QStringLiteral("  AND Departments.HotelNumber =%1").arg(AHotelNumber)});
    SetOrderBySQL(ByUserIdCode);
}

void TPersonnelFX::SelectPersonelByPKDepartmentStr(const QString& APKDepartmentStr, const TPersonelTypeSet& AUserTypeSet,
                                                   bool AOnlyActive)
{
    const QString departments = TIntegerList::Parse(APKDepartmentStr).CSV();
    SetLines(SelectSQL(), WithDepartments(QStringLiteral("/*TPersonelFX.SelectPersonelByPKDepartmentStr*/SELECT "
                                                         "DISTINCT Personel.* FROM Personel"),
                                          QStringLiteral("INNER"), GetTableHintSQL()));
    QStringList where;
    if (!departments.isEmpty())
        where << QStringLiteral("AND Departments.PK_Department IN (%1)").arg(departments);
    if (AOnlyActive)
        where << QStringLiteral("AND ISNULL(ActivePerson,1) = 1");
    if (!AUserTypeSet.IsEmpty())
        where << QStringLiteral("AND UserTypeNumber IN (%1)").arg(TypeList(AUserTypeSet));
    SetLines(WhereSQL(), where);
    SetOrderBySQL(ByUserIdCode);
}

void TPersonnelFX::SelectPersonelByCategoryGroup(const QString& ACategoryGroupCSV)
{
    const TIntegerList groups = TIntegerList::Parse(ACategoryGroupCSV);
    if (groups.IsEmpty())
        throw EVelkadoException(ClassName(), QStringLiteral("SelectPersonelByCategoryGroup"),
                                QStringLiteral("No category group is given"));
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonnelFX.SelectPersonelByCategoryGroup*/SELECT DISTINCT Personel.* FROM "
                                          "Personel  WITH (NOLOCK)"),
                           QStringLiteral("INNER JOIN CategoryGroupPersonnelXTab cgp  WITH (NOLOCK) ON "
                                          "cgp.FK_UserIDNumber = Personel.UserIDNumber"),
                           QStringLiteral("  AND cgp.FK_CategoryGroupNumber IN (%1)").arg(groups.CSV())});
    SetOrderBySQL(ByUserIdCode);
}

void TPersonnelFX::SelectPersonelForMIS()
{
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonelFX.SelectPersonelForMIS*/SELECT DISTINCT UserIDNumber, UserIDCode "
                                          "FROM Personel") + GetTableHintSQL()});
    SetOrderBySQL(ByUserIdCode);
}

void TPersonnelFX::SelectForMailGroupSetup()
{
    SetLines(SelectSQL(), {QStringLiteral("SELECT CAST(0 AS Bit) AS Selected, UserIDNumber, UserIDCode, FirstName, "
                                          "LastName, EmailHotel"),
                           QStringLiteral("FROM Personel (NOLOCK)")});
}

void TPersonnelFX::SelectForReportAutomationSetup(const TPersonelTypeSet& APersonelTypeSet)
{
    // The names are settings: bound, as every column of the three shows them.
    const auto computed = [&](const QString& AOwn, const QString& AName) {
        return QStringLiteral("CASE UserTypeNumber WHEN 3 THEN :%1 WHEN 4 THEN :%2 ELSE %3 END AS %4")
            .arg(AutomationDayNameParam, AutomationNightNameParam, AOwn, AName);
    };
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonnelFX.SelectForReportAutomationSetup*/SELECT ") +
                               computed(QStringLiteral("UserIDCode"), QStringLiteral("UserIdCode")) + QLatin1Char(','),
                           QStringLiteral("  ") + computed(QStringLiteral("FirstName"), QStringLiteral("FirstName")) +
                               QLatin1Char(','),
                           QStringLiteral("  ") + computed(QStringLiteral("LastName"), QStringLiteral("LastName")) +
                               QStringLiteral(", Personel.*"),
                           QStringLiteral("FROM Personel") + GetTableHintSQL()});
    WhereSQL().Clear();
    SelectByPersonelTypeSet(APersonelTypeSet);
    CreateSQL();
    ParamByName(AutomationDayNameParam).SetAsString(THotelSetupTX::Setting(TSetting::hsReportAutomationUserName2));
    ParamByName(AutomationNightNameParam).SetAsString(THotelSetupTX::Setting(TSetting::hsReportAutomationUserName1));
}

void TPersonnelFX::SelectForSearch(const QString& AHotels, bool AShowInactive, TBooleanFunction ABooleanFunction,
                                   const QString& AFirstName, const QString& ALastName, const QString& AUserID,
                                   const QString& AEmail, const QString& ADepartment, const QString& /*VisibleFields*/)
{
    const QString hotels = TIntegerList::Parse(AHotels).CSV();
    const QString hint = GetTableHintSQL();
    SelectSQL().Clear();
    WhereSQL().Clear();
    if (!hotels.isEmpty()) {
        SetLines(SelectSQL(),
                 {QStringLiteral("/*%1.SelectForSearch*/;").arg(ClassName()), QStringLiteral("WITH Personel AS ("),
                  QStringLiteral("   SELECT Personel.* FROM dbo.Personel") + hint,
                  QStringLiteral("   INNER JOIN dbo.PersonelDepartmentsXtab WITH (NOLOCK) ON "
                                 "Personel.UserIDNumber=PersonelDepartmentsXtab.UserIDNumber "),
                  QStringLiteral("   INNER JOIN dbo.Departments WITH (NOLOCK) ON PK_Department=FK_Department AND "
                                 "HotelNumber IN (%1)").arg(hotels),
                  QStringLiteral("   WHERE Personel.UserTypeNumber IN (1, 7)"), QStringLiteral("   UNION"),
                  QStringLiteral("   SELECT Personel.* FROM dbo.Personel") + hint,
                  QStringLiteral("   WHERE UserTypeNumber in (3,4,10)"), QStringLiteral(")"),
                  QStringLiteral("SELECT DISTINCT Personel.* FROM Personel")});
    } else {
        WhereSQL().Add(QStringLiteral("AND UserTypeNumber IN (1, 7, 10)"));
        if (!ADepartment.isEmpty())
            SetLines(SelectSQL(), {QStringLiteral("SELECT DISTINCT Personel.* FROM dbo.Personel") + hint});
    }

    // A line that begins with "-" continues the line before it.
    QStringList criteria;
    if (!AFirstName.isEmpty())
        criteria << TString::FormatCriteria(QStringLiteral("FirstName"), AFirstName, false);
    if (!ALastName.isEmpty())
        criteria << TString::FormatCriteria(QStringLiteral("LastName"), ALastName, false);
    if (!AUserID.isEmpty())
        criteria << TString::FormatCriteria(QStringLiteral("UserIDCode"), AUserID, false);
    if (!AEmail.isEmpty()) {
        if (ABooleanFunction == TBooleanFunction::bfAND) {
            criteria << QStringLiteral("(") + TString::FormatCriteria(QStringLiteral("EMailHotel"), AEmail, false);
            criteria << QStringLiteral("OR ") + TString::FormatCriteria(QStringLiteral("EMailPrivate"), AEmail, false) +
                            QLatin1Char(')');
        } else {
            criteria << TString::FormatCriteria(QStringLiteral("EMailHotel"), AEmail, false);
            criteria << TString::FormatCriteria(QStringLiteral("EMailPrivate"), AEmail, false);
        }
    }
    if (!ADepartment.isEmpty()) {
        criteria << QStringLiteral("(SELECT COUNT(*) from PersonelDepartmentsXtab (NOLOCK)");
        QString join = QStringLiteral("-INNER JOIN Departments (NOLOCK) ON PK_Department=FK_Department");
        if (!hotels.isEmpty())
            join += QStringLiteral(" AND HotelNumber IN (%1)").arg(hotels);
        criteria << join + QStringLiteral(" AND ") + TString::FormatCriteria(QStringLiteral("Name"), ADepartment, false);
        criteria << QStringLiteral("-WHERE PersonelDepartmentsXtab.UserIDNumber=Personel.UserIDNumber) > 0");
    }
    const auto continued = [](const QString& ALine) { return ALine.startsWith(QLatin1Char('-')); };
    if (ABooleanFunction == TBooleanFunction::bfOR && criteria.size() >= 2) {
        criteria.last() += QLatin1Char(')');
        for (int i = 0; i < criteria.size(); ++i) {
            if (i == 0)
                WhereSQL().Add(QStringLiteral("AND (") + criteria[i]);
            else if (continued(criteria[i]))
                WhereSQL().Add(criteria[i].mid(1));
            else
                WhereSQL().Add(QStringLiteral("OR ") + criteria[i]);
        }
    } else {
        for (const QString& line : std::as_const(criteria)) {
            if (continued(line))
                WhereSQL().Add(line.mid(1));
            else if (line.startsWith(QLatin1String("OR ")))
                WhereSQL().Add(line);
            else
                WhereSQL().Add(QStringLiteral("AND ") + line);
        }
    }
    if (!AShowInactive)
        SelectOnlyActive(false);
}

void TPersonnelFX::SelectUserForLetter(int aLogin, int aCountry)
{
    SetLines(SelectSQL(), {QStringLiteral("/*TPersonnelFX.SelectUserForLetter*/"),
                           QStringLiteral("SELECT Personel.*, T1.Title Title1, T2.Title Title2 "),
                           QStringLiteral("FROM Personel WITH (NOLOCK) "),
                           QStringLiteral(" LEFT JOIN Titles T1 WITH (NOLOCK) ON T1.UserIdNumber = Personel.UserIdNumber "),
                           QStringLiteral("    AND T1.CountryNumber = %1").arg(aCountry),
                           QStringLiteral(" LEFT JOIN Titles T2 WITH (NOLOCK) ON T2.UserIdNumber = Personel.UserIdNumber "),
                           QStringLiteral("    AND T2.CountryNumber = %1").arg(THotelSetupTX::SettingInt(TSetting::hsCountryCode)),
                           QStringLiteral("WHERE Personel.UserIdNumber = %1").arg(aLogin)});
}

void TPersonnelFX::SelectOnlyActive(bool AOrderBy)
{
    WhereSQL().Add(QStringLiteral("AND IsNull(Personel.ActivePerson,1) = 1"));
    WhereSQL().Add(QStringLiteral("AND IsNull(Personel.MarkAsDeleted,0) = 0"));
    if (AOrderBy)
        SetOrderBySQL(QStringLiteral("ORDER BY Personel.FirstName, Personel.LastName"));
}

void TPersonnelFX::SelectOnlyActiveForUserChange()
{
    SelectOnlyActive(false);
    WhereSQL().Add(QStringLiteral("AND (personel.UsertypeNumber = 1 or Personel.UsertypeNumber = 2)"));
}

void TPersonnelFX::ExcludeAutoDayNight()
{
    WhereSQL().Add(QStringLiteral("AND Personel.UserTypeNumber NOT IN (3,4)"));
}

void TPersonnelFX::SelectTreaters()
{
    WhereSQL().Add(QStringLiteral("AND Personel.FK_HallNumber IS NOT NULL"));
}
