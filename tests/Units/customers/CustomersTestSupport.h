#pragma once
// A database with every table, the settings and the customer register started as the
// program starts them, a stand-in for the signed-in user, and helpers that write the few
// rows a test needs on a connection of their own.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/Units/settings/SettingsTestSupport.h"

#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/startup/UnitTable.h"

class TCustomersTest : public TAllTablesTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Customers);
        TAllTablesTest::SetUp();
        Execute(QStringLiteral("INSERT INTO System (Number, SystemDate) VALUES (1, '%1')").arg(SystemDate));
        THotelSetupTX::SystemDateReload();
        SettingsNeighbours::SetSignedInUser(User);
    }

    void TearDown() override
    {
        SettingsNeighbours::SetSignedInUser(nullptr);
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Customers);
        TAllTablesTest::TearDown();
    }

    void Execute(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL, AParams);
    }

    TDbResultSet Query(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        return engine.CreateSession()->Query(ASQL);
    }

    // A customer row; an unassigned or null AHotelNumber, ALocalHotel or AMark stores NULL.
    void AddCustomer(int ACustomerNumber, TChosenType AType, const QString& ALastName, const Variant& AHotelNumber = {},
                     const Variant& ALocalHotel = Variant(0), const Variant& AMark = Variant(0)) const
    {
        auto value = [](const Variant& v) { return v.IsEmpty() || v.IsNull() ? TDbValue::Null() : TDbValue(v.AsInteger()); };
        Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, CustomerTypeNumber, LASTNAME, HotelNumber, LocalHotel, "
                               "MARKASDELETED) VALUES (:C, :T, :N, :H, :L, :M)"),
                {{QStringLiteral("C"), ACustomerNumber},
                 {QStringLiteral("T"), int(AType)},
                 {QStringLiteral("N"), ALastName},
                 {QStringLiteral("H"), value(AHotelNumber)},
                 {QStringLiteral("L"), value(ALocalHotel)},
                 {QStringLiteral("M"), value(AMark)}});
    }

    void AddHotel(int ACustomerNumber, int AHotelNumber, const QString& AName, bool ALocal = false) const
    {
        AddCustomer(ACustomerNumber, TChosenType::ctSalesChannel, AName, Variant(AHotelNumber), Variant(ALocal ? 1 : 0));
    }

    void LinkUserToHotel(int AUserId, int AHotelCustomerNumber) const
    {
        Execute(QStringLiteral("INSERT INTO PersonelHotelXTab (FK_UserIdNumber, FK_HotelCustomerNumber) VALUES (%1, %2)")
                    .arg(AUserId)
                    .arg(AHotelCustomerNumber));
    }

    void SignIn(int AUserId, int AHotelCustomerNumber = 0, const QString& AHotelName = {})
    {
        User->SignedIn = true;
        User->UserId = AUserId;
        User->HotelCustomer = AHotelCustomerNumber;
        User->Hotel = AHotelName;
    }

    // The system date of the fixture, "yyyymmdd".
    const QString SystemDate = QStringLiteral("20250314");
    std::shared_ptr<TTestUser> User = std::make_shared<TTestUser>();
};
