// Reading hotel settings: database-wide and per hotel, through the cache and with the
// setting's default, the typed readers on any locale, and the database function behind
// the per-hotel reads.
#include "tests/Units/settings/SettingsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Units/settings/HotelSetupFX.h"
#include "Units/settings/HotelSetupMX.h"

#include <atomic>

namespace {

// Calls of the database function, counted by a wrapper around it.
std::atomic<int> GFunctionCalls{0};

class TReadTest : public TSettingsTest {
protected:
    void CountFunctionCalls()
    {
        GFunctionCalls = 0;
        DbRegisterScalarFunction({QStringLiteral("GetHotelSetupKeyValue"), 2, {}, false,
                                  [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                      ++GFunctionCalls;
                                      return HotelSetupRoutines::GetHotelSetupKeyValue(ASession, AArgs);
                                  }});
    }
};

TEST_F(TReadTest, ValuesComeFromTheirRowTheHotelOrTheDefault)
{
    const int sortRow = AddRow(QStringLiteral("SortHotelList"), QStringLiteral("2"));
    AddHotelValue(sortRow, 17, QStringLiteral("1"));
    AddRow(QStringLiteral("ReferenceCodeLength"), QString());          // NULL KeyValue
    AddRow(QStringLiteral("DefaultBookingDays"), QStringLiteral(""));   // empty KeyValue
    AddRow(QStringLiteral("emaIL_hOST"), QStringLiteral("smtp.example"));
    struct TCase {
        const char* Name;
        TSetting Setting;
        int Customer;
        QString Text;
        int Integer;
    };
    const TCase cases[] = {
        {"no row, database-wide", TSetting::hsMaxBookingDays, 0, QStringLiteral("365"), 365},
        {"no row, for a hotel", TSetting::hsMaxBookingDays, 17, QStringLiteral("365"), 365},
        {"NULL KeyValue reads the default", TSetting::hsReferenceCodeLength, 0, QStringLiteral("3"), 3},
        {"empty KeyValue is empty text", TSetting::hsDefaultBookingDays, 0, QString(), -1},
        {"database-wide row", TSetting::hsSortHotelList, 0, QStringLiteral("2"), 2},
        {"the hotel's own value", TSetting::hsSortHotelList, 17, QStringLiteral("1"), 1},
        {"another hotel reads the row", TSetting::hsSortHotelList, 18, QStringLiteral("2"), 2},
        {"a key of its own, any case", TSetting::hsHost, 0, QStringLiteral("smtp.example"), 0},
    };
    for (const TCase& c : cases) {
        THotelSetupMX::CacheClear(false);
        EXPECT_EQ(THotelSetupTX::Setting(c.Setting, c.Customer), c.Text) << c.Name;
        EXPECT_EQ(THotelSetupTX::SettingInt(c.Setting, c.Customer), c.Integer) << c.Name;
    }
}

TEST_F(TReadTest, MinusOneAndZeroShareOneCacheEntry)
{
    AddRow(QStringLiteral("SortHotelList"), QStringLiteral("2"));
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, -1), 2);
    EXPECT_EQ(SettingRecord(TSetting::hsSortHotelList).Loaded, 0);
    Execute(QStringLiteral("UPDATE HotelSetup SET KeyValue = '1'"));
    THotelSetupMX::GetSetupComponent().ReloadDataset(-1, -1, true);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 0), 2) << "answered from the cache";
    THotelSetupTX::CacheClear(false);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 0), 1);
}

TEST_F(TReadTest, TheCacheHoldsOneHotelPerSetting)
{
    const int row = AddRow(QStringLiteral("SortHotelList"), QStringLiteral("0"));
    AddHotelValue(row, 17, QStringLiteral("1"));
    AddHotelValue(row, 18, QStringLiteral("2"));
    CountFunctionCalls();
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 17), 1);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 17), 1);
    EXPECT_EQ(GFunctionCalls, 1) << "a second read of the same hotel comes from the cache";
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 18), 2);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 17), 1);
    EXPECT_EQ(GFunctionCalls, 3) << "hotels A, B, A ask the database three times";
    // Without a row the database is not asked at all.
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsMaxBookingDays, 17), 365);
    EXPECT_EQ(GFunctionCalls, 3);
}

TEST_F(TReadTest, FloatsReadWithEitherDecimalSeparatorOnAnyLocale)
{
    AddRow(QStringLiteral("VATValue2"), QStringLiteral("12.5"));
    for (const int locale : {127, 1030, 1033}) {
        TScopedFormatSettings scoped(TFormatSettings::Create(locale));
        THotelSetupMX::CacheClear(false);
        EXPECT_DOUBLE_EQ(THotelSetupTX::SettingFloat(TSetting::hsVATValue1), 25.0) << locale;
        EXPECT_DOUBLE_EQ(THotelSetupTX::SettingFloat(TSetting::hsVATValue2), 12.5) << locale;
        EXPECT_DOUBLE_EQ(THotelSetupTX::SettingFloat(TSetting::hsVATValue3), 0.0) << locale;
    }
}

TEST_F(TReadTest, TypedReadersConvertAndFallBackToTheDefault)
{
    AddRow(QStringLiteral("ArrDisabling"), QStringLiteral("FALSE"));                  // default 1
    AddRow(QStringLiteral("ExtrasEnabled"), QStringLiteral("maybe"));                 // default 1
    AddRow(QStringLiteral("UseDepTimeInArrangement"), QStringLiteral("2"));
    AddRow(QStringLiteral("HallPeriod1Start"), QStringLiteral("soon"));               // default 09:00
    AddRow(QStringLiteral("NameAtHallPlan"), QStringLiteral("x"));                    // default 1
    AddRow(QStringLiteral("WinterStart"), QStringLiteral("20240315"));
    EXPECT_FALSE(THotelSetupTX::SettingBool(TSetting::hsArrDisabling));
    EXPECT_TRUE(THotelSetupTX::SettingBool(TSetting::hsExtrasEnabled));
    EXPECT_TRUE(THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement));
    EXPECT_FALSE(THotelSetupTX::SettingBool(TSetting::hsArrangementPriorityEnabled));
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsNameAtHallPlan), 1);
    EXPECT_EQ(THotelSetupTX::SettingTime(TSetting::hsHallPeriod1Start).Value(), 0.0) << "no default fall-back";
    EXPECT_EQ(THotelSetupTX::SettingDateTime(TSetting::hsWinterStart), EncodeDate(2024, 3, 15));
}

TEST_F(TReadTest, TimesReadWithAColonWhateverTheLocalesSeparator)
{
    TFormatSettings dotted = TFormatSettings::Create(1030);
    dotted.TimeSeparator = QLatin1Char('.');
    TScopedFormatSettings scoped(dotted);
    AddRow(QStringLiteral("WakeUpOffset"), QStringLiteral("06.30"));
    EXPECT_EQ(THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts), EncodeTime(7, 0, 0, 0));
    EXPECT_EQ(THotelSetupTX::SettingTime(TSetting::hsWakeUpOffset), EncodeTime(6, 30, 0, 0));
}

TEST_F(TReadTest, ATimeForAStatementIsHhNnOrAClearError)
{
    const struct {
        const char* Stored;
        const char* Read;   // nullptr: refused
    } cases[] = {
        {"13:00", "13:00"},
        {" 9:30 ", "09:30"},
        {"23:59", "23:59"},
        {"7", "07:00"},
        {"13:00:40", "13:00"},
        {"13:00' OR '1'='1", nullptr},
        {"13'00", nullptr},
        {"'; UPDATE HotelSetup SET KeyValue = 'x'; --", nullptr},
        {"13:00]", nullptr},
        {"13:%", nullptr},
        {"1_:00", nullptr},
        {"24:00", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        const QString stored = QString::fromLatin1(c.Stored);
        if (c.Read) {
            EXPECT_EQ(THotelSetupTX::TimeOfDayText(TSetting::hsDayroomsLaterThanTime, stored), QLatin1String(c.Read));
            continue;
        }
        try {
            THotelSetupTX::TimeOfDayText(TSetting::hsDayroomsLaterThanTime, stored);
            ADD_FAILURE() << "read as a time";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The hotel setting hsDayroomsLaterThanTime holds \"%1\", which is not a time of day (hh:nn).")
                                       .arg(stored));
        }
    }
    EXPECT_THROW(THotelSetupTX::TimeOfDayText(TSetting::hsArr24HoursStarts, QString(5000, u'9')), EConvertError);

    // The stored value, read as SettingTime reads it.
    AddRow(QStringLiteral("DayroomsLaterThanTime"), QStringLiteral("9:05"));
    EXPECT_EQ(THotelSetupTX::SettingTimeOfDay(TSetting::hsDayroomsLaterThanTime), QStringLiteral("09:05"));
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsDayroomsLaterThanTime, QStringLiteral("06'00")));
    EXPECT_THROW(THotelSetupTX::SettingTimeOfDay(TSetting::hsDayroomsLaterThanTime), EConvertError);
}

TEST_F(TReadTest, BreakOnFirstDiffDefaultFindsTheFirstHotelThatDiffers)
{
    const int row = AddRow(QStringLiteral("SuggestHallNumberOnPacketLine"), QStringLiteral("0"));
    AddHotelValue(row, 18, QStringLiteral("1"));
    const TSettingOptionSet breakOnDiff{TSettingOption::shoBreakOnFirstDiffDefault};
    EXPECT_FALSE(THotelSetupTX::SettingBool(TSetting::hsSuggestHallNumberOnPacketLine, 0, breakOnDiff))
        << "no hotels";
    Hotels->List = {{17, 1, false}, {18, 2, false}, {19, 3, false}};
    EXPECT_TRUE(THotelSetupTX::SettingBool(TSetting::hsSuggestHallNumberOnPacketLine, 0, breakOnDiff));
    EXPECT_EQ(SettingRecord(TSetting::hsSuggestHallNumberOnPacketLine).Loaded, -1) << "nothing cached on this road";
    // A cached database-wide value answers first.
    EXPECT_FALSE(THotelSetupTX::SettingBool(TSetting::hsSuggestHallNumberOnPacketLine, 0));
    EXPECT_FALSE(THotelSetupTX::SettingBool(TSetting::hsSuggestHallNumberOnPacketLine, 0, breakOnDiff));
}

TEST_F(TReadTest, TheDatabaseFunctionChoosesHotelRowAndDefault)
{
    const int row = AddRow(QStringLiteral("SortHotelList"), QStringLiteral("2"));
    AddHotelValue(row, 17, QStringLiteral("1"));
    AddRow(QStringLiteral("ReferenceCodeLength"), QString());
    Execute(QStringLiteral("INSERT INTO HotelSetup_DefaultValues (Number, SearchKey, DefaultValue) VALUES "
                           "(1, 'ReferenceCodeLength', '3'), (2, 'MaxBookingDays', '365')"));
    TDbEngine engine(DatabaseFile);
    auto session = engine.CreateSession();
    auto value = [&](const QString& AKey, int ACustomer) {
        const TDbResultSet rs = session->Query(QStringLiteral("SELECT [dbo].[GetHotelSetupKeyValue] (:K, :C)"),
                                               {{QStringLiteral("K"), AKey}, {QStringLiteral("C"), ACustomer}});
        return rs.Value(0, 0).IsNull() ? QStringLiteral("NULL") : rs.Value(0, 0).AsString();
    };
    EXPECT_EQ(value(QStringLiteral("SortHotelList"), 17), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("sorthotellist"), 18), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SortHotelList"), 0), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("ReferenceCodeLength"), 17), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("MaxBookingDays"), 0), QStringLiteral("365"));
    EXPECT_EQ(value(QStringLiteral("NoSuchKey"), 17), QStringLiteral("NULL"));
    // Inside a transaction the function sees the caller's own uncommitted row.
    session->BeginTransaction();
    session->Execute(QStringLiteral("UPDATE HotelSetup SET KeyValue = '0' WHERE SearchKey = 'SortHotelList'"));
    EXPECT_EQ(value(QStringLiteral("SortHotelList"), 18), QStringLiteral("0"));
    session->Rollback();
}

TEST_F(TReadTest, AClosedSetupComponentRaisesWithTheSearchKey)
{
    THotelSetupFX closed;
    try {
        closed.Setting(TSetting::hsSortHotelList);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("THotelSetupFX.Setting: Error getting setting 'SortHotelList'\rHotelSetup-component is not active!"));
    }
}

}   // namespace
