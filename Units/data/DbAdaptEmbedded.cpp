#include "Units/data/DbAdaptEmbedded.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbFileCheck.h"
#include "Platform/rtl/IniFiles.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/StringCL.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/SchemaViews.h"
#include "Units/schema/VelkadoFX.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// One engine per database file for the whole process, so that every state's sessions of
// one thread share that thread's connection to the file. ACreated tells a new engine.
std::shared_ptr<TDbEngine> EngineFor(const QString& AFileName, bool& ACreated)
{
    static std::mutex lock;
    static std::map<QString, std::weak_ptr<TDbEngine>> engines;
    std::lock_guard guard(lock);
    ACreated = false;
    if (auto existing = engines[AFileName].lock())
        return existing;
    auto engine = std::make_shared<TDbEngine>(AFileName);
    engines[AFileName] = engine;
    ACreated = true;
    return engine;
}

// A file that cannot be used gets its cause, before a session writes to it.
void CheckDatabaseFile(const QString& AFileName)
{
    const TDbFileCheck check = DbCheckFile(AFileName);
    if (!check.Ok())
        throw EDatabaseError(dbeDatabaseUnusable, check.Message(AFileName));
}

// The tables and columns of the schema dictionary that a database of an older schema
// lacks: made, or the database refused with what it lacks when not all can be.
void AddMissingTables(TDbSession& ASession, const QString& AFileName)
{
    const TDbSchemaGaps gaps = DbAddMissingTables(ASession, TSchemaDDL::TableShapes(*VelkadoDef));
    if (!gaps.Complete())
        throw EDatabaseError(dbeDatabaseUnusable, QStringLiteral("The database file %1 lacks what the program needs and cannot be given: %2.")
                                                      .arg(QDir::toNativeSeparators(AFileName), gaps.Missing.join(QStringLiteral(", "))));
    if (!gaps.Added.isEmpty())
        qWarning().noquote() << QStringLiteral("The database file %1 was of an older schema; made: %2.")
                                    .arg(QDir::toNativeSeparators(AFileName), gaps.Added.join(QStringLiteral(", ")));
}

}   // namespace

TEmbeddedConnection::TEmbeddedConnection() = default;

TEmbeddedConnection::~TEmbeddedConnection()
{
    std::lock_guard guard(FLock);
    FSessions.clear();
    FEngine.reset();
}

QString TEmbeddedConnection::DatabaseFileName() const
{
    const QString name = TString::StripBrackets(GetParams().Values(QStringLiteral("Database")));
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    QString folder;
    if (DbUser() && DbUser()->Sections())
        folder = QFileInfo(DbUser()->Sections()->FileName()).absolutePath();
    else
        folder = TDbUserSys::SearchFolder();
    return QDir::cleanPath(QDir(folder).filePath(name));
}

void TEmbeddedConnection::DoConnect()
{
    const QString fileName = DatabaseFileName();
    if (fileName.isEmpty())
        throw EDatabaseError(dbeConnectionFailure, QString::fromLatin1(SConnectionFailure));
    bool created = false;
    std::shared_ptr<TDbEngine> engine = EngineFor(fileName, created);
    {
        std::lock_guard guard(FLock);
        FEngine = std::move(engine);
        FSessions.clear();
    }
    // The first connection of the process checks the file before anything is written to
    // it, brings a database made by an earlier version up to the schema's tables and
    // columns (or refuses it, naming what it lacks), indexes, views and stamped columns, and
    // its Booleans to 1 and 0. Opening a session reaches the file: a missing database fails
    // here, not later.
    try {
        if (created)
            CheckDatabaseFile(fileName);
        TDbSession& session = Session();
        if (created) {
            if (VelkadoDef)
                AddMissingTables(session, fileName);
            DbAddMissingIndexes(session, TSchemaDDL::SecondaryIndexes());
            DbAddMissingViews(session, SchemaViews::Views());
            DbAddMissingStamps(session, TSchemaDDL::ServerStamps());
            if (VelkadoDef)
                DbNormalizeBits(session, TSchemaDDL::BitColumns(*VelkadoDef));
        }
    } catch (...) {
        DoDisconnect();
        throw;
    }
}

void TEmbeddedConnection::DoDisconnect()
{
    std::lock_guard guard(FLock);
    FSessions.clear();
    FEngine.reset();
}

void TEmbeddedConnection::ReleaseThreadSession()
{
    std::unique_ptr<TDbSession> session;
    {
        std::lock_guard guard(FLock);
        const auto it = FSessions.find(std::this_thread::get_id());
        if (it == FSessions.end())
            return;
        session = std::move(it->second);
        FSessions.erase(it);
    }
    // Freed here, on the thread that made it.
}

TDbSession& TEmbeddedConnection::Session()
{
    std::lock_guard guard(FLock);
    if (!FEngine)
        throw EDatabaseError(dbeConnectionFailure, QString::fromLatin1(SConnectionFailure));
    std::unique_ptr<TDbSession>& session = FSessions[std::this_thread::get_id()];
    if (!session) {
        session = FEngine->CreateSession(ConnectionName());
        // A new session starts with the engine's default; keep what the state last sent.
        if (LockTimeOut() != 0)
            session->SetLockTimeOut(LockTimeOut());
    }
    return *session;
}

void TEmbeddedConnection::DoBeginTransaction()
{
    Session().BeginTransaction();
}

void TEmbeddedConnection::DoCommit()
{
    Session().Commit();
}

void TEmbeddedConnection::DoRollback()
{
    Session().Rollback();
}

int TEmbeddedConnection::DoExecute(const QString& SQL)
{
    return Session().Execute(SQL);
}

int TEmbeddedConnection::DoTranCount()
{
    return Session().TranCount();
}

QString TEmbeddedConnection::DoLostReason()
{
    return Session().LostReason();
}

bool TEmbeddedConnection::DoInOtherTransaction()
{
    return Session().InOtherSessionsTransaction();
}

int TEmbeddedConnection::DoSPID()
{
    return Session().SPID();
}

TDateTime TEmbeddedConnection::DoServerDateTime()
{
    const TDbResultSet rs =
        Session().Query(QStringLiteral("/*TSQLQuery.GetServerDateTime*/ SELECT getdate()"));
    return TDateTime(rs.Rows.at(0).at(0).AsFloat());
}

TDbSession* TEmbeddedConnection::GetSQLConnection()
{
    CheckThread("SQLConnection");
    return &Session();
}
