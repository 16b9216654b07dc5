#include "DataTestSupport.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/os/Paths.h"
#include "Platform/rtl/StringList.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/SystemClassComponent.h"

namespace {

class TConnectionFileSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        Program = FDir.filePath(QStringLiteral("root/a/b/bin"));
        QDir().mkpath(Program);
        Home = FDir.filePath(QStringLiteral("home"));
        QDir().mkpath(Home);
        TDbUserSys::SetSearchFolder(Program);
    }
    void TearDown() override { TDbUserSys::SetSearchFolder(QString()); }

    QString Place(const QString& AFolder, const QString& AFileName = QStringLiteral("UserId.Sys"))
    {
        const QString name = QDir(AFolder).filePath(AFileName);
        WriteTextFile(name, QStringLiteral("[Database]\nDatabaseName=") + AFolder + QStringLiteral("\n"));
        return QDir::cleanPath(name);
    }

    QTemporaryDir FDir;
    QString Program;
    QString Home;
};

TEST_F(TConnectionFileSearch, NearestFolderWinsAndVelkadoHomeComesLast)
{
    const QString parent = QDir::cleanPath(Program + QStringLiteral("/.."));
    const QString grandParent = QDir::cleanPath(Program + QStringLiteral("/../.."));
    struct TCase {
        const char* Name;
        bool InProgram, InParent, InGrandParent, InHome;
        int Expected;   // 0 program, 1 parent, 2 grandparent, 3 home
    } cases[] = {
        {"program beats parent", true, true, true, true, 0},
        {"parent beats grandparent", false, true, true, true, 1},
        {"grandparent beats VELKADO_HOME", false, false, true, true, 2},
        {"VELKADO_HOME when nothing nearer", false, false, false, true, 3},
    };
    const QString folders[] = {Program, parent, grandParent, Home};
    TScopedEnv home("VELKADO_HOME", Home);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool present[] = {c.InProgram, c.InParent, c.InGrandParent, c.InHome};
        QString expected;
        for (int i = 0; i < 4; ++i) {
            QFile::remove(QDir(folders[i]).filePath(QStringLiteral("UserId.Sys")));
            if (present[i]) {
                const QString placed = Place(folders[i]);
                if (i == c.Expected)
                    expected = placed;
            }
        }
        EXPECT_EQ(TDbUserSys::GetDbUserFilePath(QString()), expected);

        TDbUserCollection users;
        TDbUserSys* user = TDbUserSys::Create(users, QString(), QString(), TPoolType::ptNormal);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->DatabaseName(), folders[c.Expected]);
    }
}

// A connection file beside the program while VELKADO_HOME names another folder: the run
// settles on the folder of the file it uses, so its database, sessions, slots, settings
// file and crash files all come from there and none from VELKADO_HOME.
TEST_F(TConnectionFileSearch, AFileBesideTheProgramDoesNotSplitTheRun)
{
    TScopedEnv home("VELKADO_HOME", Home);
    Place(Home);
    const QString beside = Place(Program);
    struct TSettled {
        ~TSettled() { os::SetProgramDataFolder(QString()); }
    } settled;
    EXPECT_EQ(TDbUserSys::SettleDataFolder(), beside);
    const QString folder = QDir::cleanPath(Program);
    EXPECT_EQ(os::ProgramDataFolder(), folder);
    TDbUserCollection users;
    EXPECT_EQ(TDbUserSys::Create(users, QString(), QString(), TPoolType::ptNormal)->DatabaseName(), Program);
    for (const QString& file : {os::TMaxInstance::SlotFolder(), TMadExceptDebugHandler::CrashFolder(),
                                TDbCredentials::SettingsFileName()})
        EXPECT_TRUE(file.startsWith(folder + QLatin1Char('/'))) << file.toStdString();

    // With no connection file anywhere the data folder keeps its own rule again.
    QFile::remove(beside);
    QFile::remove(QDir(Home).filePath(QStringLiteral("UserId.Sys")));
    EXPECT_EQ(TDbUserSys::SettleDataFolder(), QString());
    EXPECT_EQ(os::ProgramDataFolder(), QDir::cleanPath(Home));
}

TEST_F(TConnectionFileSearch, FileNameIsFoundInAnySpelling)
{
    const QString placed = Place(Program, QStringLiteral("USERID.SYS"));
    EXPECT_EQ(TDbUserSys::GetDbUserFilePath(QString()), placed);
}

TEST_F(TConnectionFileSearch, NoFileRaisesOnlyWithoutCurrentEntry)
{
    TScopedEnv home("VELKADO_HOME", QString());
    TDbUserCollection users;
    try {
        TDbUserSys::Create(users, QString(), QString(), TPoolType::ptNormal);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TDbUserSys.Create.GetDbUserFilePath: UserID.sys file not found in "
                                              "folder, parent folder or 'VELKADO_HOME' Env var!"));
    }
    EXPECT_EQ(users.Count(), 0);

    TDbUser::Create(users)->Params().SetValues(QStringLiteral("Database"), QStringLiteral("x"));
    EXPECT_EQ(TDbUserSys::Create(users, QString(), QString(), TPoolType::ptNormal), nullptr);
    EXPECT_EQ(users.Count(), 1);
    EXPECT_EQ(users.Index(), 0);
}

class TConnectionFileReading : public TConnectionFileSearch {
protected:
    TDbUserSys* Read(const QString& AText, const QString& AUserName = QString(), TPoolType AType = TPoolType::ptNormal)
    {
        const QString name = QDir(Program).filePath(QStringLiteral("UserId.Sys"));
        WriteTextFile(name, AText);
        return TDbUserSys::Create(Users, AUserName, QString(), AType);
    }
    TDbUserCollection Users;
};

TEST_F(TConnectionFileReading, MissingDatabaseFailsWithTheFileName)
{
    try {
        Read(QStringLiteral("[Database]\nServerName=srv1\n"));
        FAIL() << "no exception";
    } catch (const EVelkadoException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("TDbUserSys.Create: Required UserId.Sys information is missing!\r(HostName=srv1; Database=)"));
    }
    // The entry was added before the check.
    EXPECT_EQ(Users.Count(), 1);
}

TEST_F(TConnectionFileReading, KeysByPoolTypeAndPasswords)
{
    TScopedEnv defaultPassword("VELKADO_DB_PASSWORD", QStringLiteral("from-setting"));
    TScopedEnv namedPassword("VELKADO_DB_NAMED_PASSWORD", QStringLiteral("named-setting"));
    auto fileWith = [](const QString& AExtra) {
        return QStringLiteral("[Database]\nServerName=main\nDatabaseName=[hotel].db\nIntDatabaseName=int.db\n") +
               AExtra + QStringLiteral("[Online]\nServerName=online\nDatabaseName=web.db\n");
    };
    const QString file = fileWith(QString());
    struct TCase {
        const char* Name;
        QString Text;
        QString UserName;
        TPoolType Type;
        QString Host, Database, User, Password;
    } cases[] = {
        {"defaults without UserName and PassWord", file, {}, TPoolType::ptNormal, "main", "[hotel].db", "SYSDBA",
         "from-setting"},
        {"interface database", file, {}, TPoolType::ptInterface, "main", "int.db", "SYSDBA", "from-setting"},
        {"online section", file, {}, TPoolType::ptVelkadoOnline, "online", "web.db", "SYSDBA", "from-setting"},
        {"file's user and password, brackets kept",
         fileWith(QStringLiteral("UserName=clerk\nPassWord=[se]cret\n")), {}, TPoolType::ptNormal, "main",
         "[hotel].db", "clerk", "[se]cret"},
        {"named login", fileWith(QStringLiteral("UserName=clerk\nPassWord=x\n")), "anna", TPoolType::ptNormal,
         "main", "[hotel].db", "anna", "named-setting"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDbUserSys* user = Read(c.Text, c.UserName, c.Type);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(Users.CurrentDbUser(), user);
        EXPECT_EQ(user->Params().Values(QStringLiteral("HostName")), c.Host);
        EXPECT_EQ(user->Params().Values(QStringLiteral("Database")), c.Database);
        EXPECT_EQ(user->Params().Values(QStringLiteral("User_Name")), c.User);
        EXPECT_EQ(user->Params().Values(QStringLiteral("Password")), c.Password);
    }
    EXPECT_EQ(Users.Items(0)->DatabaseName(), QStringLiteral("hotel.db"));
}

TEST(TDbUserCollectionTest, SyncMatchesOrAddsCurrentEntry)
{
    TDbUserCollection users;
    TDbUser* first = TDbUser::Create(users);
    first->Params().SetText(QStringLiteral("HostName=a\nDatabase=d\nUser_Name=u"));
    TDbUser::Create(users)->Params().SetText(QStringLiteral("HostName=b\nDatabase=d"));
    EXPECT_EQ(users.Index(), 1);

    TStringList params;
    params.SetText(QStringLiteral("HostName=a\nDatabase=d\nOther=1"));
    EXPECT_EQ(users.Sync(params), 0);   // "Other" is not held by the entry and is ignored
    EXPECT_EQ(users.CurrentDbUser(), first);
    EXPECT_EQ(users.Count(), 2);

    params.SetText(QStringLiteral("HostName=A\nDatabase=d"));   // values compare with case
    EXPECT_EQ(users.Sync(params), 2);
    EXPECT_EQ(users.Count(), 3);
    EXPECT_EQ(users.CurrentDbUser()->ServerName(), QStringLiteral("A"));
}

}   // namespace
