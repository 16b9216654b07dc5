// The staff of the chain: one demo user per role (the README gives their user codes and
// passwords), the receptionists, housekeepers and sales people of each hotel, the system
// users of the automatic runs and one hotel user per hotel, with their departments, hotels,
// cash boxes, titles and access rights. Passwords are stored as the login rules store them:
// as their hash, never as typed.
#include "Units/foundation/StringCL.h"
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// Personnel kinds as the login stores them (Personel.UserTypeNumber, Personel.UserGroup).
enum { utOrdinary = 1, utSystem = 2, utAutoDay = 3, utAutoNight = 4, utHotel = 7 };
enum { ugSupervisor = 2, ugPowerUser = 3, ugUser = 4 };
// Program parts (PersonelAccess.AreaNumber) with the size of their function lists, and
// the access levels.
enum { ppMarketing = 0, ppReception = 1, ppCashier = 2, ppHotelSetup = 4, ppManagement = 5, ppReports = 8, ppSelector = 10 };
enum { alReadOnly = 0, alNoAccess = 2 };
enum { afExecBooking, afExecCashier, afExecMarketing, afExecManagement, afExecHotelSetUp, afExecReports, afExecNightAudit,
       afExecNewVersion };
int FunctionCount(int area)
{
    switch (area) {
    case ppMarketing: return 38;
    case ppReception: return 46;
    case ppCashier: return 40;
    case ppHotelSetup: return 34;
    case ppManagement: return 35;
    case ppReports: return 19;
    default: return 9;
    }
}
// Report groups of the reports module (functions of ppReports).
enum { rfArrivals, rfInHouse, rfDepartures, rfArrangement, rfNamelists, rfHouseKeeping, rfTodo, rfProvision, rfFinancials,
       rfControl, rfStatistics };

enum TRole { roleManager, roleReception, roleHousekeeping, roleSales, roleAccounts, roleSystem, roleHotel };

struct TAccess {
    int Area;
    int Function;
    int Level;
};

// A missing row is full access: a role lists only what it may not do, or only see.
QList<TAccess> AccessOf(TRole role)
{
    QList<TAccess> rows;
    const auto deny = [&](int area, int level = alNoAccess) {
        for (int f = 0; f < FunctionCount(area); ++f)
            rows.append({area, f, level});
    };
    const auto denyExcept = [&](int area, const QList<int>& allowed) {
        for (int f = 0; f < FunctionCount(area); ++f)
            if (!allowed.contains(f))
                rows.append({area, f, alNoAccess});
    };
    switch (role) {
    case roleReception:
        deny(ppManagement);
        deny(ppHotelSetup);
        rows.append({ppSelector, afExecManagement, alNoAccess});
        rows.append({ppSelector, afExecHotelSetUp, alNoAccess});
        rows.append({ppSelector, afExecNewVersion, alNoAccess});
        rows.append({ppReports, rfFinancials, alNoAccess});
        rows.append({ppReports, rfStatistics, alReadOnly});
        break;
    case roleHousekeeping:
        denyExcept(ppSelector, {afExecReports});
        denyExcept(ppReports, {rfHouseKeeping, rfTodo});
        break;
    case roleSales:
        deny(ppCashier);
        deny(ppHotelSetup);
        rows.append({ppSelector, afExecCashier, alNoAccess});
        rows.append({ppSelector, afExecHotelSetUp, alNoAccess});
        rows.append({ppSelector, afExecNightAudit, alNoAccess});
        rows.append({ppReports, rfFinancials, alNoAccess});
        break;
    case roleAccounts:
        deny(ppReception, alReadOnly);
        deny(ppHotelSetup);
        rows.append({ppSelector, afExecHotelSetUp, alNoAccess});
        break;
    case roleManager:
    case roleSystem:
    case roleHotel:
        break;
    }
    return rows;
}

struct TStaffWriter {
    TDemoContext& c;
    TDemoInserter& Staff;
    TDemoInserter& Access;
    TDemoInserter& Departments;
    TDemoInserter& Hotels;
    TDemoInserter& CashBoxes;
    TDemoInserter& Titles;
    QStringList Codes;

    explicit TStaffWriter(TDemoContext& context)
        : c(context),
          Staff(c.Writer.Table(QStringLiteral("Personel"),
                               {"UserIDNumber", "UserIDCode", "FirstName", "LastName", "PasswordHash", "UserGroup",
                                "UserTypeNumber", "ActivePerson", "MarkAsDeleted", "PasswordExpireAfter", "DateOfPassword",
                                "EMailHotel", "PhoneHotel", "EmploymentDate", "DateOfBirth", "WorkDayStart", "WorkDayEnd",
                                "NoBackgroundImage", "EnableTimeRegistration", "StaffAnonymized"})),
          Access(c.Writer.Table(QStringLiteral("PersonelAccess"), {"UserIdNumber", "AreaNumber", "AreaFunctionNumber", "Access"})),
          Departments(c.Writer.Table(QStringLiteral("PersonelDepartmentsXtab"), {"UserIDNumber", "FK_Department"})),
          Hotels(c.Writer.Table(QStringLiteral("PersonelHotelXTab"), {"FK_UserIdNumber", "FK_HotelCustomerNumber"})),
          CashBoxes(c.Writer.Table(QStringLiteral("CashBoxPersonelXTab"), {"FK_CashBox", "FK_Personel"})),
          Titles(c.Writer.Table(QStringLiteral("Titles"), {"CountryNumber", "UserIdNumber", "Title"}))
    {
    }

    // A user code from the names ("Søren Ågård" gives "SORAGA"), unique in the chain.
    QString CodeFor(const QString& first, const QString& last)
    {
        const QString folded = MailName(first, last).toUpper();
        const QString base = folded.section(QLatin1Char('.'), 0, 0).left(3) + folded.section(QLatin1Char('.'), 1).left(3);
        QString code = base;
        for (int n = 2; Codes.contains(code); ++n)
            code = base + QString::number(n);
        return code;
    }

    // One personnel row with a random password of its own, unless one is given.
    int Add(const QString& code, const QString& first, const QString& last, const QString& title, TRole role, int group,
            int type, const QList<int>& departments, const QList<const TDemoHotel*>& hotels, QString password = {})
    {
        Codes << code;
        const int id = ++c.LastStaff;
        if (password.isEmpty())
            password = RandomPassword();
        const QString mail = type == utOrdinary ? MailName(first, last) + QStringLiteral("@example.com") : QString();
        const QDate employed = c.Today.addDays(-c.Random.Range(60, 4000));
        const QDate born = c.Today.addDays(-c.Random.Range(20 * 365, 60 * 365));
        Staff.Row({id, code, first, last, TString::MakePasswordHash(password), group, type, 1, 0, 0,
                   DateTimeFromQDate(c.Today.addDays(-c.Random.Range(0, 90))), mail.isEmpty() ? Null : TDbValue(mail),
                   QStringLiteral("+45 %1").arg(70200000 + id), c.Date8(employed), c.Date8(born),
                   QStringLiteral("07:00"), QStringLiteral("15:00"), false, false, false});
        for (const TAccess& a : AccessOf(role))
            Access.Row({id, a.Area, a.Function, a.Level});
        for (const int department : departments)
            Departments.Row({id, department});
        for (const TDemoHotel* hotel : hotels)
            Hotels.Row({id, hotel->CustomerNumber});
        if (role == roleReception || role == roleManager || role == roleAccounts)
            for (const TDemoHotel* hotel : hotels)
                CashBoxes.Row({hotel->CashBox, id});
        Titles.Row({c.Countries[c.Home].Number, id, title});
        c.Result.Staff.append({code, password, title, id, hotels.isEmpty() ? 0 : hotels.first()->HotelNumber});
        c.StaffCodes[id] = code;
        return id;
    }

    QString RandomPassword()
    {
        static const QString letters = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
        QString password;
        for (int i = 0; i < 12; ++i)
            password += letters.at(c.Random.Below(int(letters.size())));
        return password;
    }
};

}   // namespace

void WriteStaff(TDemoContext& c)
{
    TStaffWriter w(c);
    QList<const TDemoHotel*> all;
    QList<int> allReceptions;
    for (const TDemoHotel& h : c.Hotels) {
        all << &h;
        allReceptions << h.Reception;
    }
    const TDemoHotel& first = c.Hotels.first();

    // The demo users, one per role, at the first hotel; the manager runs every hotel.
    struct TDemoRole {
        const char* Code;
        const char* First;
        const char* Last;
        const char* Title;
        TRole Role;
        int Group;
    };
    const TDemoRole roles[] = {
        {"MANAGER", "Mette", "Kjærgaard", "Hotel manager", roleManager, ugSupervisor},
        {"RECEPTION", "Søren", "Østergaard", "Receptionist", roleReception, ugUser},
        {"HOUSEKEEPING", "Åse", "Bækgaard", "Head of housekeeping", roleHousekeeping, ugUser},
        {"SALES", "Björn", "Löfgren", "Sales manager", roleSales, ugPowerUser},
        {"ACCOUNTS", "Päivi", "Hämäläinen", "Accountant", roleAccounts, ugPowerUser},
    };
    for (const TDemoRole& r : roles) {
        const QString code = QString::fromLatin1(r.Code);
        const int department = r.Role == roleHousekeeping ? first.Housekeeping
                               : r.Role == roleAccounts   ? first.Accounts
                                                          : first.Reception;
        const bool chain = r.Role == roleManager;
        const QString password = QStringLiteral("demo-") + code.toLower();
        w.Add(code, QString::fromUtf8(r.First), QString::fromUtf8(r.Last), QString::fromUtf8(r.Title), r.Role,
                             r.Group, utOrdinary, chain ? allReceptions : QList<int>{department},
                             chain ? all : QList<const TDemoHotel*>{&first}, password);
        c.Result.DemoUsers.append(c.Result.Staff.last());
    }

    // The users of the automatic runs, which may work in every hotel.
    w.Add(QStringLiteral("SYSTEM"), QStringLiteral("System"), QStringLiteral("User"), QStringLiteral("System user"),
          roleSystem, ugSupervisor, utSystem, allReceptions, all);
    w.Add(QStringLiteral("AUTODAY"), QStringLiteral("Automatic"), QStringLiteral("Day run"), QStringLiteral("Day run"),
          roleSystem, ugUser, utAutoDay, allReceptions, all);
    c.SystemUser = w.Add(QStringLiteral("AUTONIGHT"), QStringLiteral("Automatic"), QStringLiteral("Night audit"),
                         QStringLiteral("Night audit"), roleSystem, ugUser, utAutoNight, allReceptions, all);

    const TDemoCountry& home = c.Countries[c.Home];
    for (TDemoHotel& h : c.Hotels) {
        h.HotelUser = w.Add(QStringLiteral("HOTEL%1").arg(h.HotelNumber), QStringLiteral("Hotel"), h.Name.left(50),
                            QStringLiteral("Hotel user"), roleHotel, ugUser, utHotel, {h.Reception}, {&h});
        const auto person = [&](const QString& title, TRole role, int department, QList<int>& list) {
            const bool female = c.Random.Chance(0.55);
            const QString firstName = c.Random.Pick(female ? home.FemaleNames : home.MaleNames);
            const QString lastName = c.Random.Pick(home.LastNames);
            list << w.Add(w.CodeFor(firstName, lastName), firstName, lastName, title, role, ugUser, utOrdinary,
                          {department}, {&h});
        };
        for (int n = 0; n < std::max(2, h.RoomCount / 25); ++n)
            person(QStringLiteral("Receptionist"), roleReception, h.Reception, h.Receptionists);
        for (int n = 0; n < std::max(1, h.RoomCount / 30); ++n)
            person(QStringLiteral("Room attendant"), roleHousekeeping, h.Housekeeping, h.Housekeepers);
        for (int n = 0; n < 1 + h.RoomCount / 150; ++n)
            person(QStringLiteral("Sales coordinator"), roleSales, h.Conference, h.Sales);
    }
}

}   // namespace demo
