// Linked servers: sp_addlinkedserver and sp_dropserver keep the list sys.servers shows, and
// a four-part name on a listed server reads the table of the file standing for that
// server's database, opened when the statement runs.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbLinkedServers.h"
#include "tests/support/DbResultText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString SDatabase = QStringLiteral("MAROLIND_VelkadoDirect");
const QString SRouting = QStringLiteral("SELECT PD.HotelCode, PD.VelkadoOTA_DLL FROM [%1].MAROLIND_VelkadoDirect.dbo.RoutingInfo PD "
                                        "ORDER BY PD.HotelCode");

class LinkedServerTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> S = Engine.CreateSession();
    QStringList FServers;   // whose files the test named, forgotten at its end

    // The list of linked servers is the process's: what a test listed goes with it.
    void TearDown() override
    {
        for (const QString& server : std::as_const(FServers))
            DbSetServerDatabaseFile(server, SDatabase, {});
        const TDbResultSet listed = S->Query(QStringLiteral("SELECT name FROM sys.servers"));
        for (int r = 0; r < listed.RowCount(); ++r)
            S->Execute(QStringLiteral("EXEC sp_dropserver :Name"), TDbParams{{QStringLiteral("Name"), listed.Value(r, 0)}});
    }

    QString FilePath(const QString& name) const { return Dir.filePath(name); }

    // A routing database file with the given codes, each routed to "<code>.dll".
    void MakeRoutingFile(const QString& file, const QStringList& codes)
    {
        TDbEngine routing(file, true);
        auto s = routing.CreateSession();
        s->Execute(QStringLiteral("CREATE TABLE RoutingInfo (HotelCode VARCHAR(20), VelkadoOTA_DLL VARCHAR(50))"));
        for (const QString& code : codes)
            s->Execute(QStringLiteral("INSERT INTO RoutingInfo VALUES (:Code, :Dll)"),
                       TDbParams{{QStringLiteral("Code"), TDbValue(code)}, {QStringLiteral("Dll"), TDbValue(code + QStringLiteral(".dll"))}});
    }

    void StandFor(const QString& server, const QString& file)
    {
        FServers << server;
        DbSetServerDatabaseFile(server, SDatabase, file);
    }

    QString Rows(const QString& sql) { return DbRowTexts(S->Query(sql)).join(u';'); }

    // The error a batch raises: "number: text", cut to the first chars characters.
    QString Error(const QString& sql, int chars = 60)
    {
        try {
            S->Execute(sql);
        } catch (const EDatabaseError& e) {
            return QStringLiteral("%1: %2").arg(e.Number()).arg(e.Message()).left(chars);
        }
        return QStringLiteral("no error");
    }

    QString Servers() { return Rows(QStringLiteral("SELECT server_id, name, is_linked FROM sys.servers ORDER BY server_id")); }
};

TEST_F(LinkedServerTest, AddingAndDroppingKeepTheListOfSysServers)
{
    EXPECT_EQ(Servers(), QString());
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver 'ROUTING'"));
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver @server = N'Second', @srvproduct = N'SQL Server'"));
    EXPECT_EQ(Servers(), QStringLiteral("1|ROUTING|1;2|Second|1"));
    // The Part's step 1: added only when absent, so a second run changes nothing.
    const QString addWhenAbsent =
        QStringLiteral("IF NOT EXISTS (SELECT * FROM sys.servers WHERE name = 'routing') EXEC sp_addlinkedserver 'routing'");
    S->Execute(addWhenAbsent);
    EXPECT_EQ(Servers(), QStringLiteral("1|ROUTING|1;2|Second|1"));
    // Another session of the database sees the same list.
    auto other = Engine.CreateSession();
    EXPECT_EQ(DbRowTexts(other->Query(QStringLiteral("SELECT COUNT(*) FROM sys.servers"))).join(u';'), QStringLiteral("2"));
    S->Execute(QStringLiteral("EXEC sp_dropserver 'routing'"));
    EXPECT_EQ(Servers(), QStringLiteral("1|Second|1"));
    S->Execute(QStringLiteral("EXEC sp_dropserver @server = 'Second', @droplogins = 'droplogins'"));
    EXPECT_EQ(Servers(), QString());
}

TEST_F(LinkedServerTest, BadCallsRaiseTheServersErrorsAndChangeNothing)
{
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver 'ROUTING'"));
    const struct {
        const char* Sql;
        const char* Error;
    } cases[] = {
        {"EXEC sp_addlinkedserver 'Routing'", "15028: The server 'Routing' already exists."},
        {"EXEC sp_dropserver 'Elsewhere'", "15015: The server 'Elsewhere' does not exist. Use sp_helpserver to show available servers."},
        {"EXEC sp_addlinkedserver ''", "15600: An invalid parameter or option was specified for procedure 'sp_addlinkedserver'."},
        {"EXEC sp_addlinkedserver NULL", "15600: An invalid parameter or option was specified for procedure 'sp_addlinkedserver'."},
        {"EXEC sp_addlinkedserver 'a\nb'", "15600: An invalid parameter or option was specified for procedure 'sp_addlinkedserver'."},
        {"EXEC sp_dropserver ''", "15600: An invalid parameter or option was specified for procedure 'sp_dropserver'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(Error(QString::fromUtf8(c.Sql), 200), QString::fromUtf8(c.Error));
    }
    const QString tooLong = QString(129, u'x');
    EXPECT_EQ(Error(QStringLiteral("EXEC sp_addlinkedserver '%1'").arg(tooLong), 6), QStringLiteral("15600:"));
    EXPECT_EQ(Servers(), QStringLiteral("1|ROUTING|1"));
}

TEST_F(LinkedServerTest, AFourPartNameOnAListedServerReadsTheFileStandingForItsDatabase)
{
    const QString file = FilePath(QStringLiteral("routing.db"));
    MakeRoutingFile(file, {QStringLiteral("OSL"), QStringLiteral("BGO"), QStringLiteral("TRD")});
    StandFor(QStringLiteral("ROUTING"), file);
    S->Execute(QStringLiteral("CREATE TABLE Hotels (Code VARCHAR(20), Name VARCHAR(30))"));
    S->Execute(QStringLiteral("INSERT INTO Hotels VALUES ('OSL', 'Oslo'), ('TRD', 'Trondheim'), ('SVG', 'Stavanger')"));
    const struct {
        const char* Server;   // as the statement names it
        const char* Rows;
    } cases[] = {
        {"ROUTING", "BGO|BGO.dll;OSL|OSL.dll;TRD|TRD.dll"},
        {"routing", "BGO|BGO.dll;OSL|OSL.dll;TRD|TRD.dll"},   // names compare without letter case
    };
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver 'ROUTING'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Server);
        EXPECT_EQ(Rows(SRouting.arg(QString::fromUtf8(c.Server))), QString::fromUtf8(c.Rows));
    }
    // Joined with a local table, compared as the Part compares them.
    EXPECT_EQ(Rows(QStringLiteral("SELECT H.Name, PD.VelkadoOTA_DLL FROM Hotels H WITH (NOLOCK) "
                                  "INNER JOIN [ROUTING].MAROLIND_VelkadoDirect.dbo.RoutingInfo PD WITH (NOLOCK) "
                                  "ON PD.HotelCode COLLATE DATABASE_DEFAULT = H.Code COLLATE DATABASE_DEFAULT ORDER BY H.Name")),
              QStringLiteral("Oslo|OSL.dll;Trondheim|TRD.dll"));
    // Inside a transaction too, and a prepared statement runs it again.
    S->BeginTransaction();
    TDbStatement count(*S, QStringLiteral("SELECT COUNT(*) FROM [ROUTING].MAROLIND_VelkadoDirect.dbo.RoutingInfo"));
    count.Execute();
    count.Execute();
    EXPECT_EQ(DbRowTexts(count.Result()).join(u';'), QStringLiteral("3"));
    S->Rollback();
    // Dropped, the same text (translated before) raises the server's error.
    S->Execute(QStringLiteral("EXEC sp_dropserver 'ROUTING'"));
    EXPECT_EQ(Error(SRouting.arg(QStringLiteral("ROUTING"))), QStringLiteral("7202: Could not find server 'ROUTING' in sys.servers. Verify"));
}

TEST_F(LinkedServerTest, AnUnreachableDatabaseRaisesTheServersErrorUntilItsFileIsThere)
{
    const QString file = FilePath(QStringLiteral("later.db"));
    StandFor(QStringLiteral("LATER"), file);
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver 'LATER'"));
    EXPECT_EQ(Error(SRouting.arg(QStringLiteral("LATER")), 200), QStringLiteral("7303: Cannot initialize the data source object of OLE DB provider \"SQLNCLI11\" for linked server \"%1\".").arg(QStringLiteral("LATER")));
    EXPECT_FALSE(QFile::exists(file)) << "a missing file is not made";
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM sys.servers")), QStringLiteral("1")) << "the session stays usable";
    // A file that is no database fails the same way.
    QFile junk(file);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(Error(SRouting.arg(QStringLiteral("LATER")), 5), QStringLiteral("7303:"));
    ASSERT_TRUE(QFile::remove(file));
    // A listed server whose database no file stands for fails the same way.
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver 'NOWHERE'"));
    EXPECT_EQ(Error(SRouting.arg(QStringLiteral("NOWHERE")), 200), QStringLiteral("7303: Cannot initialize the data source object of OLE DB provider \"SQLNCLI11\" for linked server \"%1\".").arg(QStringLiteral("NOWHERE")));
    MakeRoutingFile(file, {QStringLiteral("OSL")});
    EXPECT_EQ(Rows(SRouting.arg(QStringLiteral("LATER"))), QStringLiteral("OSL|OSL.dll"));
    // Another file standing for it is read from the next statement on.
    const QString moved = FilePath(QStringLiteral("moved.db"));
    MakeRoutingFile(moved, {QStringLiteral("BGO")});
    StandFor(QStringLiteral("LATER"), moved);
    EXPECT_EQ(Rows(SRouting.arg(QStringLiteral("LATER"))), QStringLiteral("BGO|BGO.dll"));
}

TEST_F(LinkedServerTest, NamesOfServersOutsideTheListAndOtherUsesStillRaise)
{
    S->Execute(QStringLiteral("CREATE TABLE T (A INT)"));
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver 'ROUTING'"));
    const struct {
        const char* Sql;
        const char* Error;
    } cases[] = {
        {"SELECT * FROM [OTHER].MAROLIND_VelkadoDirect.dbo.RoutingInfo", "7202: Could not find server 'OTHER' in sys.servers. Verify"},
        {"SELECT * FROM T JOIN [OTHER]...RoutingInfo R ON 1 = 1", "7202: Could not find server 'OTHER' in sys.servers. Verify"},
        {"EXEC [OTHER].db.dbo.Proc 1", "7202: Could not find server 'OTHER' in sys.servers. Verify"},
        {"DELETE FROM [ROUTING].MAROLIND_VelkadoDirect.dbo.RoutingInfo", "50002: A table on a linked server other than as a source"},
        {"EXEC [ROUTING].db.dbo.Proc 1", "50002: A procedure on a linked server"},
        {"SELECT * FROM [ROUTING]...RoutingInfo", "50002: A linked server's table without its database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(Error(QString::fromUtf8(c.Sql)).left(int(strlen(c.Error))), QString::fromUtf8(c.Error));
    }
}

TEST_F(LinkedServerTest, ANameWithQuotesAndBracketsIsAnyOtherName)
{
    const QString name = QStringLiteral("Ro'ut]ing; DROP TABLE T--");
    const QString file = FilePath(QStringLiteral("quoted.db"));
    MakeRoutingFile(file, {QStringLiteral("OSL")});
    StandFor(name, file);
    S->Execute(QStringLiteral("CREATE TABLE T (A INT)"));
    S->Execute(QStringLiteral("EXEC sp_addlinkedserver N'Ro''ut]ing; DROP TABLE T--'"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT name FROM sys.servers")), name);
    EXPECT_EQ(Rows(QStringLiteral("SELECT PD.HotelCode FROM [Ro'ut]]ing; DROP TABLE T--].MAROLIND_VelkadoDirect.dbo.RoutingInfo PD")),
              QStringLiteral("OSL"));
    S->Execute(QStringLiteral("EXEC sp_dropserver N'Ro''ut]ing; DROP TABLE T--'"));
    EXPECT_EQ(Servers(), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM T")), QStringLiteral("0"));
}

}   // namespace
