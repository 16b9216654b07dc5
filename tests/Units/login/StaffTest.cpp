// Staff: the sign-in selects, the staff lists and search, the support login check, the
// single-value look-ups and the writes, on the demo chain.
#include "tests/Units/login/LoginTestSupport.h"
#include "tests/support/ScopedEnv.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/login/PersonnelFX.h"

namespace {

class TStaffTest : public TLoginTest {
protected:
    // The user codes of the open rows, each once, sorted.
    static QString Codes(TPersonnelFX& AFX)
    {
        QStringList codes;
        for (AFX.Client()->First(); !AFX.Client()->Eof(); AFX.Client()->Next())
            if (!codes.contains(AFX.Properties->UserIDCode()))
                codes << AFX.Properties->UserIDCode();
        codes.sort();
        return codes.join(QLatin1Char(','));
    }
};

TEST_F(TStaffTest, TheSignInListHasOneRowPerLinkToALiveDepartment)
{
    Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash, "
                           "UserTypeNumber) VALUES (120, 'LONER', 'Lo', 'Ner', '', 1), (121, 'GONE', 'Go', 'Ne', '', 1), "
                           "(122, 'QUIT', 'Qu', 'It', '', 1)"));
    Execute(QStringLiteral("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name, MarkAsDeleted) "
                           "VALUES (30, 'Q', 1, 'Closed', 1)"));
    Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (121, 30), (122, 1)"));
    Execute(QStringLiteral("UPDATE Personel SET ActivePerson = 0 WHERE UserIDNumber = 122"));
    TPersonnelFX fx;
    fx.SelectUserForLogin();
    fx.Client()->Open();
    const auto rowsOf = [&](int AUser) {
        QStringList rows;
        for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
            if (fx.Properties->UserIDNumber() == AUser)
                rows << fx.GetAsString(QStringLiteral("Pk_Department")) + QLatin1Char('/') +
                            fx.GetAsString(QStringLiteral("HotelNumber"));
        return rows.join(QLatin1Char(','));
    };
    EXPECT_EQ(rowsOf(Manager), QStringLiteral("1/1,6/2"));
    EXPECT_EQ(rowsOf(120), QStringLiteral("/"));
    EXPECT_EQ(rowsOf(121), QString());
    EXPECT_EQ(rowsOf(122), QString());
    EXPECT_TRUE(fx.Client()->Locate(QStringLiteral("UserIDCode;PK_Department;HotelNumber"),
                                    QList<Variant>{Variant(QStringLiteral("manager")), Variant(Reception2), Variant(Hotel2)},
                                    TLocateOptions{TLocateOption::loCaseInsensitive}));

    // By name: every hotel for -1, the name compared in upper case with its quote.
    Execute(QStringLiteral("UPDATE Personel SET UserIDCode = 'o''hara' WHERE UserIDNumber = 120"));
    Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (120, 6)"));
    TPersonnelFX byName;
    byName.SelectUserForLogin(QStringLiteral("MANAGER"), -1);
    byName.Client()->Open();
    EXPECT_EQ(byName.Client()->RecordCount(), 2);
    byName.Client()->Close();
    byName.SelectUserForLogin(QStringLiteral("Manager"), Hotel2);
    byName.Client()->Open();
    EXPECT_EQ(byName.Client()->RecordCount(), 1);
    byName.Client()->Close();
    byName.SelectUserForLogin(QStringLiteral("O'HARA"), -1);
    byName.Client()->Open();
    EXPECT_EQ(Codes(byName), QStringLiteral("o'hara"));

    TPersonnelFX byNumber;
    byNumber.SelectUserForLogin(Manager, QStringLiteral("2"));
    byNumber.Client()->Open();
    EXPECT_EQ(byNumber.Client()->RecordCount(), 1);
    EXPECT_THROW(byNumber.SelectUserForLogin(Manager, QStringLiteral("1) OR (1=1")), EConvertError);
}

TEST_F(TStaffTest, StaffListsOfDepartmentsHotelsAndTypes)
{
    TPersonnelFX reception1;
    reception1.SelectPersonelByDepartment(Reception1);
    reception1.Client()->Open();
    EXPECT_EQ(Codes(reception1), QStringLiteral("AUTODAY,AUTONIGHT,EXPIRED,HOTEL1,MADKAE,MADTHY,MANAGER,NOPASS,PINUSER,"
                                                "RECEPTION,SALES,SYSTEM"));

    TPersonnelFX byParameter;
    byParameter.SelectPersonelByDepartment();
    byParameter.SetAsInteger(QStringLiteral("PK_Department"), Housekeeping1);
    byParameter.SelectOnlyActive(false);
    byParameter.Client()->Open();
    EXPECT_EQ(Codes(byParameter), QStringLiteral("HENJEN,HOUSEKEEPING"));

    TPersonnelFX hotel2;
    hotel2.SelectPersonelByHotel(Hotel2);
    hotel2.Client()->Open();
    EXPECT_EQ(Codes(hotel2), QStringLiteral("ANEDAE,AUTODAY,AUTONIGHT,HENPED,HOTEL2,KIRFAE,KIRKJA,MANAGER,NOREPORTS,SYSTEM"));

    TPersonnelFX login;
    login.SelectPersonelForLogin(Hotel1, TCentralOfficeType::cotMPMS, {TUserType::utSystem, TUserType::utHotel});
    EXPECT_TRUE(login.WhereSQL().Text().contains(QStringLiteral("AND UserTypeNumber IN (2,7)")));
    login.Client()->Open();
    EXPECT_EQ(Codes(login), QStringLiteral("HOTEL1,SYSTEM"));
    TPersonnelFX allTypes;
    allTypes.SelectPersonelForLogin(Hotel1, TCentralOfficeType::cotNone, {});
    EXPECT_FALSE(allTypes.WhereSQL().Text().contains(QStringLiteral("UserTypeNumber")));

    TPersonnelFX byKeys;
    byKeys.SelectPersonelByPKDepartmentStr(QStringLiteral("4, 9"), {TUserType::utOrdinary}, true);
    byKeys.Client()->Open();
    EXPECT_EQ(Codes(byKeys), QStringLiteral("HENJEN,HOUSEKEEPING,KIRKJA"));
    EXPECT_THROW(byKeys.SelectPersonelByPKDepartmentStr(QStringLiteral("1) OR (1=1"), {}, true), EConvertError);
    TPersonnelFX groups;
    EXPECT_THROW(groups.SelectPersonelByCategoryGroup(QString()), EVelkadoException);
    EXPECT_THROW(groups.SelectPersonelByCategoryGroup(QStringLiteral("1) OR (1=1")), EConvertError);

    EXPECT_EQ(TPersonnelFX::GetAutousers(), QStringLiteral("7,8"));
    TPersonnelFX* active = TPersonnelFX::SharedActive();
    EXPECT_FALSE(active->GetByPk(7)) << "the automatic runs are left out";
    EXPECT_TRUE(active->GetByPk(Manager));
    EXPECT_EQ(active->GetUserTypeNumber(QStringLiteral("SYSTEM")), TUserType::utSystem);
    EXPECT_EQ(active->GetUserTypeNumber(QStringLiteral("system")), TUserType::utNotDefined);
    EXPECT_EQ(active->GetUserTypeNumber(HotelUser1), TUserType::utHotel);
    TPersonnelFX closed;
    EXPECT_FALSE(closed.GetByPk(Manager));
}

TEST_F(TStaffTest, TheSharedListAnswersByTypeCodeAndNumber)
{
    Execute(QStringLiteral("UPDATE Personel SET UserIDCode = 'lower' WHERE UserIDNumber = %1").arg(Expired));
    EXPECT_EQ(TPersonnelFX::UserIdNumberByType(TUserType::utAutoNight), 8);
    EXPECT_EQ(TPersonnelFX::UserIdNumberByType(TUserType::utCallbackService), -1);
    EXPECT_EQ(TPersonnelFX::UserIdByCode(QStringLiteral("LOWER")), Expired);
    EXPECT_EQ(TPersonnelFX::UserIdByCode(QStringLiteral("NOBODY")), 0);
    EXPECT_EQ(TPersonnelFX::UserIDCodeNumber(SystemUser), QStringLiteral("SYSTEM"));
    EXPECT_EQ(TPersonnelFX::UserIDCodeNumber(999), QString());

    // The report-automation users: the automatic runs by the names their settings give.
    TPersonnelFX automation;
    automation.SelectForReportAutomationSetup({TUserType::utAutoDay, TUserType::utAutoNight, TUserType::utSystem});
    automation.Client()->Open();
    QStringList codes;
    for (automation.Client()->First(); !automation.Client()->Eof(); automation.Client()->Next())
        codes << automation.GetAsString(QStringLiteral("UserIdCode"));
    codes.sort();
    EXPECT_EQ(codes.join(QLatin1Char(',')), QStringLiteral("Digital Reports 1,Digital Reports 2,SYSTEM"));
}

TEST_F(TStaffTest, ATypedUserCodeAndTheAutomationNamesAreBound)
{
    const QString before = CommittedRows(QStringLiteral("SELECT UserIDNumber, UserIDCode, UserTypeNumber, ActivePerson FROM Personel ORDER BY UserIDNumber"));
    // A typed code finds its user, or nobody: never the users a crafted code would add.
    const struct {
        const char* Typed;
        const char* Found;
    } typed[] = {
        {"manager", "MANAGER"},
        {"MANAGER' OR '1'='1", ""},
        {"'; UPDATE Personel SET UserTypeNumber = 7; --", ""},
        {"MANAGER]", ""},
        {"MANA%", ""},
        {"MANAGE_", ""},
        {":Code", ""},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.Typed);
        TPersonnelFX byName;
        byName.SelectUserForLogin(QString::fromLatin1(c.Typed), -1);
        byName.Client()->Open();
        EXPECT_EQ(Codes(byName), QLatin1String(c.Found));
    }
    TPersonnelFX longName;
    longName.SelectUserForLogin(QString(5000, u'\'') + QStringLiteral(" OR 1=1 --"), -1);
    longName.Client()->Open();
    EXPECT_EQ(longName.Client()->RecordCount(), 0);

    // The automation users' names are settings: shown as they stand, quotes and all.
    const QString day = QStringLiteral("Day 'Reports'; DELETE FROM Personel; --");
    const QString night = QStringLiteral("Night ]%_");
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsReportAutomationUserName2, day));
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsReportAutomationUserName1, night));
    TPersonnelFX automation;
    automation.SelectForReportAutomationSetup({TUserType::utAutoDay, TUserType::utAutoNight});
    automation.Client()->Open();
    QStringList names;
    for (automation.Client()->First(); !automation.Client()->Eof(); automation.Client()->Next())
        names << automation.GetAsString(QStringLiteral("UserIdCode")) + u'/' + automation.GetAsString(QStringLiteral("LastName"));
    names.sort();
    EXPECT_EQ(names, (QStringList{day + u'/' + day, night + u'/' + night}));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT UserIDNumber, UserIDCode, UserTypeNumber, ActivePerson FROM Personel ORDER BY UserIDNumber")),
              before);
}

TEST_F(TStaffTest, TheStaffSearchJoinsItsCriteria)
{
    TPersonnelFX either;
    either.SelectForSearch(QString(), false, TBooleanFunction::bfOR, QStringLiteral("Mette"), QStringLiteral("Berg*"),
                           QString(), QString(), QString(), QString());
    EXPECT_EQ(either.WhereSQL().Text(), QStringLiteral("AND UserTypeNumber IN (1, 7, 10)\n"
                                                       "AND (FirstName LIKE 'Mette%'\n"
                                                       "OR LastName LIKE 'Berg%')\n"
                                                       "AND IsNull(Personel.ActivePerson,1) = 1\n"
                                                       "AND IsNull(Personel.MarkAsDeleted,0) = 0\n"));
    either.Client()->Open();
    EXPECT_EQ(Codes(either), QStringLiteral("MANAGER"));

    TPersonnelFX mail;
    mail.SelectForSearch(QStringLiteral("1"), true, TBooleanFunction::bfAND, QString(), QString(), QString(),
                         QStringLiteral("manager*"), QString(), QString());
    EXPECT_TRUE(mail.WhereSQL().Text().startsWith(QStringLiteral("AND (EMailHotel LIKE 'manager%'\n"
                                                                 "OR EMailPrivate LIKE 'manager%')\n")))
        << mail.WhereSQL().Text().toStdString();
    Execute(QStringLiteral("UPDATE Personel SET EMailHotel = 'manager@example.com' WHERE UserIDNumber = %1").arg(Manager));
    mail.Client()->Open();
    EXPECT_EQ(Codes(mail), QStringLiteral("MANAGER"));

    TPersonnelFX department;
    department.SelectForSearch(QStringLiteral("2"), false, TBooleanFunction::bfAND, QString(), QString(), QString(),
                               QString(), QStringLiteral("House*"), QString());
    department.Client()->Open();
    EXPECT_EQ(Codes(department), QStringLiteral("KIRKJA"));
    EXPECT_THROW(department.SelectForSearch(QStringLiteral("1) OR (1=1"), false, TBooleanFunction::bfAND, QString(),
                                            QString(), QString(), QString(), QString(), QString()),
                 EConvertError);
}

TEST_F(TStaffTest, TheSupportLoginIsCheckedAgainstTheInstallationsSettings)
{
    TScopedEnv home("VELKADO_HOME", FDir.path());
    TScopedSupportLogin support(FDir.path(), QStringLiteral("HELPDESK"), QStringLiteral("X7Y8Z9W0"));
    EXPECT_EQ(TPersonnelFX::MasterLoginCheck(QStringLiteral("helpdesk"), QStringLiteral("x7y8z9w0")),
              TMasterLoginState::mlsFullMatch);
    EXPECT_EQ(TPersonnelFX::MasterLoginCheck(QStringLiteral("HELPDESK"), QStringLiteral("wrong")),
              TMasterLoginState::mlsUserNameMatch);
    EXPECT_EQ(TPersonnelFX::MasterLoginCheck(QStringLiteral("HELPDESK"),
                                             TString::MakePasswordHash(QStringLiteral("X7Y8Z9W0"))),
              TMasterLoginState::mlsUserNameMatch);
    EXPECT_EQ(TPersonnelFX::MasterLoginCheck(QStringLiteral("MANAGER"), QStringLiteral("X7Y8Z9W0")),
              TMasterLoginState::mlsNoMatch);
    EXPECT_TRUE(TPersonnelFX::IsMasterLogin(QStringLiteral("HelpDesk"), QStringLiteral("X7Y8Z9W0")));
}

TEST_F(TStaffTest, SingleValueLookUps)
{
    Execute(QStringLiteral("UPDATE Personel SET EMailHotel = 'o''neil@example.com', EmailPassword = 'mailbox', "
                           "NoBackgroundImage = 1, FK_HallNumber = 5 WHERE UserIDNumber = %1").arg(Receptionist));
    Execute(QStringLiteral("UPDATE Personel SET EMailPrivate = 'shared@example.com', ActivePerson = 0 "
                           "WHERE UserIDNumber IN (%1, %2)").arg(Expired).arg(PinUser));
    Execute(QStringLiteral("UPDATE Personel SET EMailHotel = 'deleted@example.com', MarkAsDeleted = 1 "
                           "WHERE UserIDNumber = %1").arg(NoPassword));
    EXPECT_EQ(TPersonnelFX::GetPersonnelHotelEmailAddress(Receptionist), QStringLiteral("o'neil@example.com"));
    EXPECT_EQ(TPersonnelFX::GetPersonnelHotelEmailPassword(Receptionist), QStringLiteral("mailbox"));
    EXPECT_TRUE(TPersonnelFX::GetNoBackgroundImage(Receptionist));
    EXPECT_FALSE(TPersonnelFX::GetNoBackgroundImage(999));
    EXPECT_EQ(TPersonnelFX::GetPersonnelHotelEmailAddress(999), QString());
    EXPECT_EQ(TPersonnelFX::GetPersonnelFullNameFromLogin(999), QStringLiteral(" "));
    EXPECT_EQ(TPersonnelFX::GetPersonnelFullNameFromLogin(Expired), QStringLiteral("First EXPIRED"));
    EXPECT_EQ(TPersonnelFX::GetPersonnelFullname(5), TPersonnelFX::GetPersonnelFullNameFromLogin(Receptionist));

    EXPECT_TRUE(TPersonnelFX::GetPersonelActiveByMail(QStringLiteral("nobody@example.com")));
    EXPECT_TRUE(TPersonnelFX::GetPersonelActiveByMail(QStringLiteral("o'neil@example.com")));
    EXPECT_FALSE(TPersonnelFX::GetPersonelActiveByMail(QStringLiteral("shared@example.com")));
    EXPECT_FALSE(TPersonnelFX::GetPersonelActiveByMail(QStringLiteral("deleted@example.com")));
    Execute(QStringLiteral("UPDATE Personel SET ActivePerson = 1 WHERE UserIDNumber = %1").arg(PinUser));
    EXPECT_TRUE(TPersonnelFX::GetPersonelActiveByMail(QStringLiteral("shared@example.com")));

    TUserType type = TUserType::utCallbackService;
    EXPECT_FALSE(TPersonnelFX::ExistsUserIDNumber(999, type));
    EXPECT_EQ(type, TUserType::utCallbackService);
    EXPECT_TRUE(TPersonnelFX::ExistsUserIDNumber(SystemUser, type));
    EXPECT_EQ(type, TUserType::utSystem);
}

TEST_F(TStaffTest, WritesOnTheCallersState)
{
    TDbState* state = TXState::Get(QStringLiteral("PersonnelTest"), nullptr, true);
    EXPECT_FALSE(TPersonnelFX::CreateNew(state, 0, 3, 30, TDateTime(45000)));
    EXPECT_TRUE(TPersonnelFX::CreateNew(state, 130, 0, 30, DateTimeFromQDate(QDate(2025, 3, 14))));
    TPersonnelFX::SetLanguageID(state, 130, 3);
    TPersonnelFX::SetLastWareGroupUsed(state, 130, 12);
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT UserIDCode, PasswordHash, EmploymentDate, UserGroup, UserTypeNumber, "
                                           "ActivePerson, MarkAsDeleted, PasswordExpireAfter, ZipCodeNumber, "
                                           "LanguageIDPrefered, LastWareGroupNumber FROM Personel WHERE UserIDNumber = 130")),
              QStringLiteral("NewUser130::20250314:4:1:1:0:30:null:3:12"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Personel WHERE UserIDNumber = 0")), QStringLiteral("0"));
}

}   // namespace
