#pragma once
// The window settings store's database: a copy of the small demo hotel with the store's
// engine function and its shared data class started, and the rows of table UISetting
// written and read by plain SQL on a connection of their own.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Units/dataclasses/UISettingFX.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/startup/UnitTable.h"

#include <QByteArray>
#include <QStringList>

class TUISettingDbTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Schema);
        // The engine's function reaches a connection when it opens: before the first state.
        UISettingFX::TUnitController::Initialization();
        UISettingMX::TUnitController::Initialization();
        SetUpDemoPool();
    }

    void TearDown() override
    {
        UISettingMX::TUnitController::Finalization();
        TPoolTest::TearDown();
    }

    // A UISetting row written by plain SQL.
    void AddSetting(const QString& AName, int AUser, const QByteArray& ABytes, int AType = 1) const
    {
        Execute(QStringLiteral("INSERT INTO UISetting (Name, UserIdNumber, Type, Setting) VALUES (:N, :U, :T, :S)"),
                {{QStringLiteral("N"), AName},
                 {QStringLiteral("U"), AUser},
                 {QStringLiteral("T"), AType},
                 {QStringLiteral("S"), TDbValue::Blob(ABytes)}});
    }

    // The committed rows as "Name/user/type=bytes", ordered by user and name.
    QStringList SettingRows() const
    {
        const TDbResultSet rs =
            Query(QStringLiteral("SELECT Name, UserIdNumber, Type, Setting FROM UISetting ORDER BY UserIdNumber, Name"));
        QStringList rows;
        for (const auto& row : rs.Rows)
            rows << QStringLiteral("%1/%2/%3=%4")
                        .arg(row.at(0).AsString())
                        .arg(row.at(1).AsInteger())
                        .arg(row.at(2).IsNull() ? QStringLiteral("null") : QString::number(row.at(2).AsInteger()))
                        .arg(QString::fromLatin1(row.at(3).AsBlob().toHex()));
        return rows;
    }
};
