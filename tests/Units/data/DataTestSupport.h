#pragma once
// A temporary program folder with a connection file and a database file beside it, and a
// fresh state pool for every test.
#include "Platform/database/DbEngine.h"
#include "Platform/dataset/DataSet.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/data/DbUser.h"
#include "Units/data/RDBFX.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"
#include "tests/support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

// The values of one column of every row, as text joined by ",", in the dataset's order.
inline QString ColumnValues(TDataSet& ADataSet, const QString& AField)
{
    QStringList values;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        values << ADataSet.FieldByName(AField)->AsString();
    return values.join(QLatin1Char(','));
}

inline void WriteTextFile(const QString& AFileName, const QString& AText)
{
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    QFile f(AFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AText.toUtf8());
}

class TPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ProgramFolder = FDir.filePath(QStringLiteral("inst/bin"));
        QDir().mkpath(ProgramFolder);
        TDbUserSys::SetSearchFolder(ProgramFolder);
        DatabaseFile = FDir.filePath(QStringLiteral("inst/bin/hotel.db"));
        {
            TDbEngine engine(DatabaseFile, true);
            auto session = engine.CreateSession();
            session->Execute(QStringLiteral("CREATE TABLE Note (NoteNumber INT, Text VARCHAR(50))"));
        }
        WriteConnectionFile(QStringLiteral("[Database]\nServerName=embedded\nDatabaseName=hotel.db\n"));
        UnitTable::StartUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    }

    void TearDown() override
    {
        // The schema tool's cached look-ups hold states of the pool: they go before it, and a
        // pool may be made again after the case.
        UnitTable::StopUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
        UnitTable::StartUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
        TDbUserSys::SetSearchFolder(QString());
    }

    void WriteConnectionFile(const QString& AText)
    {
        WriteTextFile(QDir(ProgramFolder).filePath(QStringLiteral("UserId.Sys")), AText);
    }

    // Committed rows of a select as text: cells joined by ":", rows by ",", Null as "null".
    QString CommittedRows(const QString& ASql) const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        const TDbResultSet rs = session->Query(ASql);
        QStringList rows;
        for (const auto& row : rs.Rows) {
            QStringList cells;
            for (const auto& v : row)
                cells << (v.IsNull() ? QStringLiteral("null") : v.AsString());
            rows << cells.join(QLatin1Char(':'));
        }
        return rows.join(QLatin1Char(','));
    }

    // Runs AWork on a state of its own in a transaction, committed when AWork returns and
    // rolled back when it raises.
    static void Committed(const std::function<void(TDbState*)>& AWork)
    {
        TDbState* state = TXState::Get(QStringLiteral("TPoolTest.Committed"), nullptr, true);
        try {
            AWork(state);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
    }

    // One statement on a state of the pool: the first of the process connects as the program
    // does, bringing a database made by an earlier version up to date.
    static void Connect()
    {
        TDbState* state = TXState::Get(QStringLiteral("TPoolTest.Connect"));
        state->Execute(QStringLiteral("SELECT 1"));
        TXState::Drop(state, true);
    }

    // Ends the pool's connections, so that the next state connects as a new program does.
    static void Disconnect()
    {
        UnitTable::StopUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
        UnitTable::StartUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    }

    // Rows as another connection sees them: committed work only.
    QList<int> CommittedNotes() const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        const TDbResultSet rs = session->Query(QStringLiteral("SELECT NoteNumber FROM Note ORDER BY NoteNumber"));
        QList<int> result;
        for (const auto& row : rs.Rows)
            result << int(row.at(0).AsInteger());
        return result;
    }

    QTemporaryDir FDir;
    QString ProgramFolder;
    QString DatabaseFile;
};

// The pool's database with every table of the dictionary, empty.
class TAllTablesTest : public TPoolTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Schema);
        TPoolTest::SetUp();
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->BeginTransaction();
        for (const QString& statement : TSchemaDDL::CreateTables(*VelkadoDef))
            session->Execute(statement);
        session->Commit();
    }
};

// Another thread holds the write lock of a database file, after running AStatement in its
// open transaction, until the object goes; its work is rolled back.
class TWriteLockHolder {
public:
    TWriteLockHolder(const QString& AFile, const QString& AStatement)
    {
        FThread = std::thread([this, AFile, AStatement] {
            TDbEngine engine(AFile);
            auto session = engine.CreateSession();
            session->BeginTransaction();
            session->Execute(AStatement);
            FHeld.set_value();
            FRelease.get_future().wait();
            session->Rollback();
        });
        FHeld.get_future().wait();
    }
    ~TWriteLockHolder() { Release(); }
    void Release()
    {
        if (!FThread.joinable())
            return;
        FRelease.set_value();
        FThread.join();
    }

private:
    std::promise<void> FHeld, FRelease;
    std::thread FThread;
};
