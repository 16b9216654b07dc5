// The defaults table kept equal to the settings table, and the system date with its cache
// and its fall-back.
#include "tests/Units/settings/SettingsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/settings/HotelSetupDefaultValuesFX.h"
#include "Units/settings/HotelSetupFX.h"

namespace {

class TDefaultsTest : public TSettingsTest {
protected:
    void SetUp() override
    {
        TSettingsTest::SetUp();
        // Counts the rows every rewrite deletes.
        Execute(QStringLiteral("CREATE TABLE Rewrites (N INTEGER)"));
        Execute(QStringLiteral("CREATE TRIGGER CountRewrites AFTER DELETE ON HotelSetup_DefaultValues BEGIN "
                               "INSERT INTO Rewrites VALUES (1); END"));
    }
    QString Rewrites() const { return CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Rewrites")); }
};

TEST_F(TDefaultsTest, StoringTwiceChangesNothingTheSecondTimeAndAChangedDefaultRewrites)
{
    THotelSetup_DefaultValuesFX::StoreDefaultValues();
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*), MIN(Number), MAX(Number) FROM HotelSetup_DefaultValues")),
              QStringLiteral("%1:1:%1").arg(SettingCount - 1));
    // Keyed by the name, also where a setting has a key of its own.
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Number, DefaultValue FROM HotelSetup_DefaultValues WHERE SearchKey = "
                                           "'Host' OR SearchKey = 'VATValue1' ORDER BY Number")),
              QStringLiteral("%1:25,00,%2:")
                  .arg(static_cast<int>(TSetting::hsVATValue1))
                  .arg(static_cast<int>(TSetting::hsHost)));
    THotelSetup_DefaultValuesFX::StoreDefaultValues();
    EXPECT_EQ(Rewrites(), QStringLiteral("0"));
    SettingRecord(TSetting::hsSortHotelList).Default = QStringLiteral("2");
    THotelSetup_DefaultValuesFX::StoreDefaultValues();
    EXPECT_EQ(Rewrites(), QString::number(SettingCount - 1));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT DefaultValue FROM HotelSetup_DefaultValues WHERE SearchKey = 'SortHotelList'")),
              QStringLiteral("2"));
}

TEST_F(TDefaultsTest, TheSystemDateIsReadOnceAndAskedForAgainAfterAReload)
{
    Execute(QStringLiteral("INSERT INTO System (Number, SystemDate) VALUES (1, '20240315')"));
    EXPECT_EQ(THotelSetupTX::SystemDateGet(), EncodeDate(2024, 3, 15));
    Execute(QStringLiteral("UPDATE System SET SystemDate = '20240316'"));
    EXPECT_EQ(THotelSetupTX::SystemDateGet(), EncodeDate(2024, 3, 15)) << "cached";
    THotelSetupTX::SystemDateReload();
    EXPECT_EQ(THotelSetupTX::SystemDateGet(), EncodeDate(2024, 3, 16));
    // Every new setup data class, as every settings write makes, forgets it too.
    Execute(QStringLiteral("UPDATE System SET SystemDate = '20240317'"));
    { THotelSetupFX fx; }
    EXPECT_EQ(THotelSetupTX::SystemDateGet(), EncodeDate(2024, 3, 17));
    const TFixedClock clock(EncodeDateTime(2030, 1, 2, 13, 30, 0, 0));
    EXPECT_EQ(THotelSetupTX::SystemDateTimeLocalGet(), EncodeDateTime(2024, 3, 17, 13, 30, 0, 0));
    const TDateTime server = THotelSetupTX::SystemDateTimeGet();
    EXPECT_EQ(DateOf(server), EncodeDate(2024, 3, 17)) << "the server's time of day on the system date";
}

TEST_F(TDefaultsTest, AnUnreadableSystemDateGivesTodayAndOneLogEntry)
{
    const TFixedClock clock(EncodeDateTime(2025, 6, 1, 10, 0, 0, 0));
    for (const QString& stored : {QString(), QStringLiteral("2024-99")}) {
        if (!stored.isNull())
            Execute(QStringLiteral("INSERT INTO System (Number, SystemDate) VALUES (1, :D)"), {{QStringLiteral("D"), stored}});
        THotelSetupTX::SystemDateReload();
        TLogScope scope;
        EXPECT_EQ(THotelSetupTX::SystemDateGet(), EncodeDate(2025, 6, 1));
        EXPECT_EQ(THotelSetupTX::SystemDateGet(), EncodeDate(2025, 6, 1));
        ASSERT_EQ(scope.Log.Entries.size(), 1u) << stored.toStdString();
        EXPECT_EQ(scope.Log.Entries[0].Type, TLogEntryType::letError);
    }
}

}   // namespace
