// The settings on the demo hotel chain: its hotels' own values, and the catalogue's
// defaults that StoreDefaultValues gives the database.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Units/settings/HotelSetupDefaultValuesFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

namespace {

class TDemoSettingsTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Settings);
        SetUpDemoPool();
        THotelSetupTX::SystemDateReload();
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Settings);
        TDemoDatabaseTest::TearDown();
    }
};

TEST_F(TDemoSettingsTest, EveryHotelReadsItsOwnValuesAndTheDatabaseKnowsEveryDefault)
{
    THotelSetup_DefaultValuesFX::StoreDefaultValues();
    const TDbResultSet hotels = [&] {
        TDbEngine engine(DatabaseFile);
        return engine.CreateSession()->Query(QStringLiteral(
            "SELECT x.CustomerNumber, v.KeyValue FROM HotelSetupValueXTab x "
            "JOIN HotelSetupValue v ON v.PK_ValueNumber = x.FK_ValueNumber "
            "JOIN HotelSetup h ON h.HotelSetUpNumber = x.HotelSetupNumber WHERE h.SearchKey = 'NoOfBeds'"));
    }();
    ASSERT_GT(hotels.RowCount(), 0);
    for (const auto& row : hotels.Rows)
        EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, row.at(0).AsInteger()), row.at(1).AsInteger());
    EXPECT_EQ(THotelSetupTX::SystemDateGet(), DateTimeFromQDate(TDemoFixture::DefaultToday()));
    // A setting the chain leaves to the catalogue: the database function answers its default.
    TDbEngine engine(DatabaseFile);
    const TDbResultSet rs = engine.CreateSession()->Query(
        QStringLiteral("SELECT dbo.GetHotelSetupKeyValue('MaxBookingDays', :C)"), {{QStringLiteral("C"), hotels.Value(0, 0)}});
    EXPECT_EQ(rs.Value(0, 0).AsString(), QStringLiteral("365"));
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsMaxBookingDays, hotels.Value(0, 0).AsInteger()), 365);
}

}   // namespace
