#pragma once
// A database file with the tables the hotel settings read and write, the engine's settings
// routines, a fresh settings table for every test, and stand-ins for the hotel list and the
// signed-in user that the subsystems above the settings install in the program.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"
#include "Units/startup/UnitTable.h"

#include <memory>

class TTestHotels : public ISharedHotels {
public:
    QList<TSharedHotel> List;
    QList<TSharedHotel> Hotels() override { return List; }
};

class TTestUser : public ISignedInUser {
public:
    bool SignedIn = false;
    int UserId = 0;
    int HotelCustomer = 0;
    QString Hotel;
    bool LoggedIn() override { return SignedIn; }
    int UserIDNumber() override { return Critical(UserId); }
    int HotelCustomerNumber() override { return Critical(HotelCustomer); }
    QString HotelName() override { return Critical(Hotel); }

private:
    template <typename T>
    T Critical(const T& AValue) const
    {
        if (!SignedIn)
            throw Exception(QStringLiteral("Trying to read critical property value while not logged in."));
        return AValue;
    }
};

class TSettingsTest : public TPoolTest {
protected:
    void SetUp() override
    {
        // Functions reach a connection when it opens: before the first state.
        UnitTable::StartUnits(UnitTable::TLayer::Settings);
        TPoolTest::SetUp();
        {
            TDbEngine engine(DatabaseFile);
            auto session = engine.CreateSession();
            for (const TTableDef* table : std::initializer_list<const TTableDef*>{
                     VelkadoDef->HotelSetup(), VelkadoDef->HotelSetupValue(), VelkadoDef->HotelSetupValueXTab(),
                  VelkadoDef->HotelSetupLog(), VelkadoDef->HotelSetup_DefaultValues(), VelkadoDef->LogVelkado(),
                  VelkadoDef->System(), VelkadoDef->Customer(), VelkadoDef->Personel()})
                for (const QString& statement : TSchemaDDL::CreateTable(*table))
                    session->Execute(statement);
        }
        THotelSetupTX::SystemDateReload();
        SettingsNeighbours::SetSharedHotels(Hotels);
        SettingsNeighbours::SetSignedInUser(User);
    }

    void TearDown() override
    {
        SettingsNeighbours::SetSharedHotels(nullptr);
        SettingsNeighbours::SetSignedInUser(nullptr);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Settings);
        TPoolTest::TearDown();
    }

    // Runs statements on a connection of their own, committed at once.
    void Execute(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL, AParams);
    }

    // A HotelSetup row; a null AKeyValue stores NULL. Its HotelSetUpNumber.
    int AddRow(const QString& ASearchKey, const QString& AKeyValue) const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"),
                         {{QStringLiteral("K"), ASearchKey},
                          {QStringLiteral("V"), AKeyValue.isNull() ? TDbValue::Null() : TDbValue(AKeyValue)}});
        return int(session->Identity());
    }

    // A hotel's own value of a HotelSetup row.
    void AddHotelValue(int AHotelSetupNumber, int ACustomerNumber, const QString& AKeyValue) const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->Execute(QStringLiteral("INSERT INTO HotelSetupValue (KeyValue) VALUES (:V)"), {{QStringLiteral("V"), AKeyValue}});
        const int valueNumber = int(session->Identity());
        session->Execute(QStringLiteral("INSERT INTO HotelSetupValueXTab (HotelSetupNumber, CustomerNumber, FK_ValueNumber) "
                                        "VALUES (:H, :C, :F)"),
                         {{QStringLiteral("H"), AHotelSetupNumber}, {QStringLiteral("C"), ACustomerNumber},
                          {QStringLiteral("F"), valueNumber}});
    }

    void SignIn(int AUserId = 42)
    {
        User->SignedIn = true;
        User->UserId = AUserId;
    }

    std::shared_ptr<TTestHotels> Hotels = std::make_shared<TTestHotels>();
    std::shared_ptr<TTestUser> User = std::make_shared<TTestUser>();
};
