// What a setup screen and the services use of the settings tables: the search with page
// names, the value and log details, the row lock, the service registration and the
// hotels that switched a setting on.
#include "tests/Units/settings/SettingsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/settings/HotelSetupDefaultValuesFX.h"
#include "Units/settings/HotelSetupFX.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/settings/HotelSetupValueFX.h"

namespace {

class TSetupScreenTest : public TSettingsTest {
protected:
    // The master rows as "number:key:page".
    static QString MasterRows(TDataSet& AMaster)
    {
        QStringList rows;
        for (AMaster.First(); !AMaster.Eof(); AMaster.Next())
            rows << QStringLiteral("%1:%2:%3")
                        .arg(AMaster.FieldByName(QStringLiteral("HotelSetUpNumber"))->AsString(),
                             AMaster.FieldByName(QStringLiteral("SearchKey"))->AsString(),
                             AMaster.FieldByName(QStringLiteral("PageName"))->AsString());
        return rows.join(QLatin1Char(','));
    }
};

TEST_F(TSetupScreenTest, SearchFindsRowsAndDefaultsWithTheirPages)
{
    AddRow(QStringLiteral("SortHotelList"), QStringLiteral("1"));
    AddRow(QStringLiteral("EMail_Host"), QStringLiteral("smtp.example"));
    AddRow(QStringLiteral("NotesPerHotel"), QStringLiteral("0"));
    THotelSetup_DefaultValuesFX::StoreDefaultValues();
    THotelSetupMX mx;
    mx.Search(QStringLiteral("sorthotel"), false);
    EXPECT_EQ(MasterRows(*mx.GetMasterDataset()), QStringLiteral("1:SortHotelList:Brisko"));
    mx.Search(QStringLiteral("host"), false);
    EXPECT_EQ(MasterRows(*mx.GetMasterDataset()), QStringLiteral("2:EMail_Host:NotShown"));
    // With the defaults: those without a row, numbered from 9000 on.
    mx.Search(QStringLiteral("SortHotel"), true);
    EXPECT_EQ(MasterRows(*mx.GetMasterDataset()), QStringLiteral("1:SortHotelList:Brisko"));
    mx.Search(QStringLiteral("HostNonGUI"), true);
    EXPECT_EQ(MasterRows(*mx.GetMasterDataset()),
              QStringLiteral("%1:HostNonGUI:EMail").arg(static_cast<int>(TSetting::hsHostNonGUI) + 9000));
    // A search text longer than the select keeps is cut, not dropped.
    mx.Search(QStringLiteral("SortHotelList") + QString(40, QLatin1Char('x')), false);
    EXPECT_EQ(MasterRows(*mx.GetMasterDataset()), QString());
}

TEST_F(TSetupScreenTest, TheDetailsFollowTheMasterRow)
{
    Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, LastName, HotelNumber) VALUES (17, 'Nordhavn', 1), "
                           "(18, 'Skagen', 2)"));
    Execute(QStringLiteral("INSERT INTO Personel (UserIdNumber, UserIdCode, FirstName, LastName, PasswordHash) VALUES (42, 'ANNA', 'Anna', "
                           "'Berg', '')"));
    const int sort = AddRow(QStringLiteral("SortHotelList"), QStringLiteral("1"));
    const int notes = AddRow(QStringLiteral("NotesPerHotel"), QStringLiteral("0"));
    AddHotelValue(sort, 17, QStringLiteral("2"));
    AddHotelValue(notes, 18, QStringLiteral("1"));
    SignIn(42);
    THotelSetupTX::SetSettingBool(TSetting::hsNotesPerHotel, false, 17);
    THotelSetupMX mx;
    TBasicClient* values = mx.GetDetailDataset();
    TBasicClient* log = mx.HotelSetupLogDataSet();
    TBasicClient* master = mx.GetMasterDataset();
    ASSERT_TRUE(master->Locate(QStringLiteral("SearchKey"), Variant(QStringLiteral("NotesPerHotel"))));
    QStringList hotels;
    for (values->First(); !values->Eof(); values->Next())
        hotels << values->FieldByName(QStringLiteral("LastName"))->AsString();
    EXPECT_EQ(hotels, (QStringList{QStringLiteral("Nordhavn"), QStringLiteral("Skagen")}));
    ASSERT_EQ(log->RecordCount(), 1);
    EXPECT_EQ(log->FieldByName(QStringLiteral("UserIdCode"))->AsString(), QStringLiteral("ANNA"));
    ASSERT_TRUE(master->Locate(QStringLiteral("SearchKey"), Variant(QStringLiteral("SortHotelList"))));
    EXPECT_EQ(values->RecordCount(), 1);
    EXPECT_EQ(log->RecordCount(), 0);
}

TEST_F(TSetupScreenTest, TheDirectReadAndTheHotelsThatSwitchedASettingOn)
{
    const int row = AddRow(QStringLiteral("NotesPerHotel"), QStringLiteral("0"));
    AddHotelValue(row, 17, QStringLiteral("1"));
    AddHotelValue(row, 18, QStringLiteral("0"));
    AddHotelValue(row, 19, QStringLiteral("1"));
    EXPECT_EQ(THotelSetupFX::GetSetting(TSetting::hsNotesPerHotel), QStringLiteral("0"));
    EXPECT_EQ(THotelSetupFX::GetSetting(TSetting::hsSortHotelList), QString()) << "no row, no default";
    THotelSetupValueXTabFX fx;
    fx.SelectCustomerNumbersWithSettingEnabled(QStringLiteral("NotesPerHotel"));
    fx.Open();
    QList<int> customers;
    for (fx.First(); !fx.Eof(); fx.Next())
        customers << fx.Fields(0)->AsInteger();
    std::sort(customers.begin(), customers.end());
    EXPECT_EQ(customers, (QList<int>{17, 19}));
}

TEST_F(TSetupScreenTest, ALockedRowMakesTheLockFail)
{
    AddRow(QStringLiteral("SortHotelList"), QStringLiteral("1"));
    TDbState* state = TXState::Get(QStringLiteral("TSetupScreenTest.Lock"));
    state->SetLockTimeOut(100);
    EXPECT_TRUE(THotelSetupFX::Lock(state, false, TSetting::hsSortHotelList));
    {
        TWriteLockHolder holder(DatabaseFile, QStringLiteral("UPDATE HotelSetup SET KeyValue = '2'"));
        EXPECT_FALSE(THotelSetupFX::Lock(state, true, TSetting::hsSortHotelList));
    }
    EXPECT_TRUE(THotelSetupFX::Lock(state, true, TSetting::hsSortHotelList));
    TXState::Drop(state, false);
}

TEST_F(TSetupScreenTest, ServicesRegisterAndUnregisterUnderTheSubscriberSetting)
{
    TDbState* state = TXState::Get(QStringLiteral("TSetupScreenTest.Service"), nullptr, true);
    THotelSetupFX::RegisterServiceRunning(state, true, TSetting::hsWebupdateRunning);
    THotelSetupFX::RegisterServiceRunning(state, true, TSetting::hsServiceUsingDbRunning);
    THotelSetupFX::RegisterServiceRunning(state, true, TSetting::hsWebupdateRunning);
    THotelSetupFX::RegisterServiceRunning(state, false, TSetting::hsWebupdateRunning);
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT SearchKey, KeyValue FROM HotelSetup")),
              QStringLiteral("WebupdateServiceSubscriber:%1").arg(static_cast<int>(TSetting::hsServiceUsingDbRunning)));
}

}   // namespace
