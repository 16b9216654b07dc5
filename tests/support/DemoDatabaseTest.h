#pragma once
// The demo-database fixtures: every test works on a writable copy of a demo hotel chain made
// by the demo generator (tools/demo), as the database of a fresh state pool (TPoolTest), and
// writes or reads the rows a case needs by plain SQL on a connection of its own. The demo is
// made once per test suite (FDemo: the small demo, unless the suite's SetUpTestSuite makes
// another) or once per test program (SmallDemo, or a fixture's own). The subsystems'
// fixtures derive from it; what differs is the demo and the units they start around the copy
// (the engine's routines before the pool's first connection, the data classes after it).
#include "tests/Units/data/DataTestSupport.h"
#include "tools/demo/DemoFixture.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <utility>

class TDemoDatabaseTest : public TPoolTest {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Small()); }
    static void TearDownTestSuite() { FDemo.reset(); }

    // The small demo, made once per test program.
    static const TDemoFixture& SmallDemo()
    {
        static const TDemoFixture demo = TDemoFixture::Small();
        return demo;
    }

    // The pool as TPoolTest makes it, its database file replaced by a copy of the demo that
    // the test may write: the suite's unless another is named.
    void SetUpDemoPool() { SetUpDemoPool(*FDemo); }
    void SetUpDemoPool(const TDemoFixture& ADemo)
    {
        TPoolTest::SetUp();
        if (HasFatalFailure())
            return;
        QFile::remove(DatabaseFile);
        ASSERT_TRUE(QFile::copy(ADemo.FileName(), DatabaseFile));
        QFile(DatabaseFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Runs statements on a connection of their own, committed at once.
    void Execute(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL, AParams);
    }

    TDbResultSet Query(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        return engine.CreateSession()->Query(ASQL, AParams);
    }

    // One row of a table from column names and values.
    void Insert(const QString& ATable, const QList<std::pair<QString, TDbValue>>& AColumns) const
    {
        QStringList names, params;
        TDbParams values;
        for (const auto& [name, value] : AColumns) {
            names << name;
            params << QLatin1Char(':') + name;
            values.Set(name, value);
        }
        Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(ATable, names.join(u','), params.join(u',')), values);
    }

    static inline std::unique_ptr<TDemoFixture> FDemo;
};
