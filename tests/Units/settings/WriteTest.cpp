// Writing hotel settings: the rows a write creates, its change log, secret values, the
// master hotel, one transaction for everything, and the cache after a write.
#include "tests/Units/settings/SettingsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/settings/HotelSetupFX.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/SystemClassComponent.h"

namespace {

class TWriteTest : public TSettingsTest {
protected:
    QString SetupRows() const
    {
        return CommittedRows(QStringLiteral("SELECT SearchKey, KeyValue FROM HotelSetup ORDER BY HotelSetUpNumber"));
    }
    // Hotel values as "customer:value".
    QString HotelValues() const
    {
        return CommittedRows(QStringLiteral("SELECT x.CustomerNumber, v.KeyValue FROM HotelSetupValueXTab x "
                                            "JOIN HotelSetupValue v ON v.PK_ValueNumber = x.FK_ValueNumber "
                                            "ORDER BY x.CustomerNumber"));
    }
    QString LogTexts() const
    {
        return CommittedRows(QStringLiteral("SELECT UserIdNumber, Text FROM LogVelkado ORDER BY LogNumber"));
    }
    // HotelSetupLog rows as "customer:old value".
    QString LogRows() const
    {
        return CommittedRows(QStringLiteral("SELECT CustomerNumber, OldKeyValue FROM HotelSetupLog ORDER BY LogNumber"));
    }
};

TEST_F(TWriteTest, ADatabaseWideWriteChangesTheRowAndLogsTheChange)
{
    AddRow(QStringLiteral("SortHotelList"), QStringLiteral("0"));
    SignIn(42);
    EXPECT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsSortHotelList, 1));
    EXPECT_EQ(SetupRows(), QStringLiteral("SortHotelList:1"));
    EXPECT_EQ(LogTexts(), QStringLiteral("42:Hotel-setting \"SortHotelList\" changed value from \"0\" to \"1\""));
    EXPECT_EQ(LogRows(), QStringLiteral("-1:0"));
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList), 1);
}

TEST_F(TWriteTest, AWriteWithoutARowCreatesIt)
{
    SignIn();
    THotelSetupTX::SetSetting(TSetting::hsHost, QStringLiteral("smtp.example"), 0, QStringLiteral("Mail server"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT SearchKey, KeyValue, LabelName FROM HotelSetup")),
              QStringLiteral("EMail_Host:smtp.example:Mail server"));
    EXPECT_EQ(LogRows(), QStringLiteral("-1:smtp.example")) << "the new value is also the old one";
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(THotelSetupTX::Setting(TSetting::hsHost), QStringLiteral("smtp.example"));
}

TEST_F(TWriteTest, AHotelsFirstWriteMakesTheRowWithTheDefaultThenEditsItsValue)
{
    SignIn();
    THotelSetupTX::SetSettingInt(TSetting::hsMaxBookingDays, 400, 17);
    EXPECT_EQ(SetupRows(), QStringLiteral("MaxBookingDays:365"));
    EXPECT_EQ(HotelValues(), QStringLiteral("17:400"));
    THotelSetupTX::SetSettingInt(TSetting::hsMaxBookingDays, 500, 17);
    EXPECT_EQ(HotelValues(), QStringLiteral("17:500"));
    EXPECT_EQ(LogRows(), QStringLiteral("17:N/A,17:400"));
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsMaxBookingDays, 17), 500);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsMaxBookingDays, 18), 365);
}

TEST_F(TWriteTest, SecretValuesNeverReachTheChangeLogOrTheProgramLog)
{
    TLogScope scope;
    AddRow(QStringLiteral("EMail_Password"), QStringLiteral("old-secret"));
    SignIn();
    THotelSetupTX::SetSetting(TSetting::hsPassword, QStringLiteral("new-secret"));
    EXPECT_EQ(LogTexts(), QStringLiteral("42:Hotel-setting \"EMail_Password\" changed value from \"******\" to \"******\""));
    EXPECT_EQ(LogRows(), QStringLiteral("-1:******"));
    EXPECT_EQ(THotelSetupTX::Setting(TSetting::hsPassword), QStringLiteral("new-secret"));
    // A failing write does not carry the value into its message either.
    Execute(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON LogVelkado BEGIN SELECT RAISE(ABORT, 'refused "
                           "new-secret-2'); END"));
    try {
        THotelSetupTX::SetSetting(TSetting::hsPassword, QStringLiteral("new-secret-2"));
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_FALSE(ExceptionMessage(e).contains(QStringLiteral("new-secret-2"))) << ExceptionMessage(e).toStdString();
    }
    for (const TCaptureLog::TEntry& entry : scope.Log.Entries)
        EXPECT_FALSE(entry.Text.contains(QStringLiteral("secret")) || entry.Values.join(u' ').contains(QStringLiteral("secret")))
            << entry.Text.toStdString();
}

TEST_F(TWriteTest, AFailedWriteLeavesNothing)
{
    SignIn();
    Execute(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON HotelSetupLog BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(THotelSetupTX::SetSetting(TSetting::hsHost, QStringLiteral("smtp.example")), std::exception);
    EXPECT_THROW(THotelSetupTX::SetSettingInt(TSetting::hsMaxBookingDays, 400, 17), std::exception);
    EXPECT_EQ(SetupRows(), QString());
    EXPECT_EQ(HotelValues(), QString());
    EXPECT_EQ(LogTexts(), QString());
    EXPECT_EQ(THotelSetupTX::Setting(TSetting::hsHost), QString());
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsMaxBookingDays, 17), 365);
    // The shared rows hold no row the rollback took away: the next write makes it anew.
    Execute(QStringLiteral("DROP TRIGGER Refuse"));
    THotelSetupTX::SetSetting(TSetting::hsHost, QStringLiteral("smtp.example"));
    EXPECT_EQ(SetupRows(), QStringLiteral("EMail_Host:smtp.example"));
}

TEST_F(TWriteTest, AWriteWhileTheThreadHoldsAnotherTransactionIsRefusedBeforeAnythingIsWritten)
{
    // The engine keeps one transaction per thread: written there, the value would go with
    // the other transaction's rollback.
    THotelSetupTX::SetSetting(TSetting::hsJournalNo, QStringLiteral("J-OLD"));
    TDbState* other = TXState::Get(QStringLiteral("TWriteTest.Other"), nullptr, true);
    EXPECT_THROW(THotelSetupTX::SetSetting(TSetting::hsJournalNo, QStringLiteral("J-KEEP")), EVelkadoException);
    TXState::Drop(other, false);
    EXPECT_EQ(SetupRows(), QStringLiteral("JournalNo:J-OLD"));
    EXPECT_EQ(THotelSetupTX::Setting(TSetting::hsJournalNo), QStringLiteral("J-OLD"));
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(THotelSetupTX::Setting(TSetting::hsJournalNo), QStringLiteral("J-OLD"));

    // Once that transaction has ended the write stands on its own.
    EXPECT_TRUE(THotelSetupTX::SetSetting(TSetting::hsJournalNo, QStringLiteral("J-KEEP")));
    EXPECT_EQ(SetupRows(), QStringLiteral("JournalNo:J-KEEP"));
    EXPECT_EQ(THotelSetupTX::Setting(TSetting::hsJournalNo), QStringLiteral("J-KEEP"));
}

TEST_F(TWriteTest, WithoutASignedInUserNothingIsLoggedAndUserZeroIsRefused)
{
    THotelSetupTX::SetSettingBool(TSetting::hsDemoHotel, true);
    EXPECT_EQ(SetupRows(), QStringLiteral("DemoHotel:1"));
    EXPECT_EQ(LogTexts(), QString());
    SignIn(0);
    try {
        THotelSetupTX::SetSettingBool(TSetting::hsDemoHotel, false);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("THotelSetupMX.Log: No user is logged in!"));
    }
    EXPECT_EQ(SetupRows(), QStringLiteral("DemoHotel:1"));
    EXPECT_TRUE(THotelSetupTX::SettingBool(TSetting::hsDemoHotel));
}

TEST_F(TWriteTest, TheMasterHotelsWriteReachesEveryHotel)
{
    AddRow(QStringLiteral("TravelAgentMasterHotel"), QStringLiteral("17"));
    Hotels->List = {{17, 1, false}, {18, 2, false}, {19, 3, false}};
    THotelSetupTX::SetSetting(TSetting::hsDefaultAgency, QStringLiteral("5"), 17);
    EXPECT_EQ(HotelValues(), QStringLiteral("17:5,18:5,19:5"));
    THotelSetupTX::SetSetting(TSetting::hsDefaultAgency, QStringLiteral("6"), 18);
    EXPECT_EQ(HotelValues(), QStringLiteral("17:5,18:6,19:5"));
    // One transaction: a hotel that fails takes the others back.
    Execute(QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON HotelSetupValue WHEN NEW.KeyValue = '7' BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(THotelSetupTX::SetSetting(TSetting::hsDefaultAgency, QStringLiteral("7"), 17), std::exception);
    EXPECT_EQ(HotelValues(), QStringLiteral("17:5,18:6,19:5"));
}

TEST_F(TWriteTest, AWriteRefreshesEveryMemberOfItsSearchKey)
{
    AddRow(QStringLiteral("RealDeleteTransactionUserID"), QStringLiteral("3"));
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::haRealDeleteTransactionUserID), 3);
    EXPECT_EQ(THotelSetupTX::Setting(TSetting::hsRealDeleteTransactionUserID), QStringLiteral("3"));
    THotelSetupTX::SetSetting(TSetting::hsRealDeleteTransactionUserID, QStringLiteral("4"), 0);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::haRealDeleteTransactionUserID), 4);
    THotelSetupTX::SetSettingBool(TSetting::hsAllowCommaInDebtorExport, true, 0);
    EXPECT_TRUE(THotelSetupTX::SettingBool(TSetting::hsAllowCommaInDebtorExportTextfields));
    EXPECT_EQ(SetupRows(), QStringLiteral("RealDeleteTransactionUserID:4,AllowCommaInDebtorExportTextfields:1"));
}

TEST_F(TWriteTest, TypedWritersStoreTheirTexts)
{
    TScopedFormatSettings scoped(TFormatSettings::Create(1030));
    THotelSetupTX::SetSettingTime(TSetting::hsWakeUpOffset, EncodeTime(6, 5, 0, 0));
    THotelSetupTX::SetSettingFloat(TSetting::hsVATValue2, 12.5);
    THotelSetupTX::SetSettingDateTimeYYYYMMDD(TSetting::hsFinancialYearStart, EncodeDate(2024, 3, 15));
    EXPECT_EQ(SetupRows(), QStringLiteral("WakeUpOffset:06:05,VATValue2:12,5,FinancialYearStart:20240315"));
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(THotelSetupTX::SettingTime(TSetting::hsWakeUpOffset), EncodeTime(6, 5, 0, 0));
    EXPECT_DOUBLE_EQ(THotelSetupTX::SettingFloat(TSetting::hsVATValue2), 12.5);
    EXPECT_EQ(THotelSetupTX::SettingDateTimeYYYYMMDD(TSetting::hsFinancialYearStart), EncodeDate(2024, 3, 15));
}

}   // namespace
