#pragma once
// The window settings store's database: a copy of the small demo hotel with the store's
// engine function and its shared data class started, and the rows of table UISetting
// written and read by plain SQL on a connection of their own; the demo staff found by code.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Units/dataclasses/UISettingFX.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/startup/UnitTable.h"

#include <QByteArray>
#include <QStringList>

class TUISettingDbTest : public TDemoDatabaseTest {
protected:
    // The demo's staff: a manager and a sales manager who may keep their own settings, a
    // receptionist of the ordinary group who may not, and the hotel's own user, whose
    // settings are the others' defaults.
    static constexpr const char* Manager = "MANAGER";
    static constexpr const char* Sales = "SALES";
    static constexpr const char* Reception = "RECEPTION";
    static constexpr const char* HotelUser = "HOTEL1";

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

    int QueryInt(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(ASQL, AParams);
        return rs.Rows.isEmpty() ? -1 : int(rs.Rows.first().at(0).AsInteger());
    }

    // A demo user's number.
    int UserId(const QString& ACode) const
    {
        return QueryInt(QStringLiteral("SELECT UserIDNumber FROM Personel WHERE UserIDCode = :C"),
                        {{QStringLiteral("C"), ACode}});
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
