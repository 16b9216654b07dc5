// The settings catalogue: the generated table's contents and counts, the start-up check of
// its order, search keys, computed and translated defaults, and member names as text.
#include "tests/support/QStringPrinter.h"

#include "Units/foundation/TranslationTL.h"
#include "Units/settings/HotelSetupFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/startup/UnitTable.h"

#include <QHash>
#include <gtest/gtest.h>
#include <map>

namespace {

class TCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { UnitTable::StartUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Settings); }
    // The catalogue is read again in the language of start-up for the cases after this one.
    void TearDown() override
    {
        TResourceStrings::Reset();
        UnitTable::StartUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Settings);
    }
};

TEST_F(TCatalogueTest, TheCatalogueHasItsCountsAndTheAdditionsFollowIt)
{
    std::map<TSettingKind, int> kinds;
    int perHotel = 0;
    int firstAddition = -1;
    for (int i = 0; i < SettingCount; ++i) {
        const TSettingConst& c = SettingCatalogue[i];
        if (c.Addition) {
            if (firstAddition < 0)
                firstAddition = i;
            continue;
        }
        EXPECT_EQ(firstAddition, -1) << c.Name << " follows an addition";
        ++kinds[c.Kind];
        perHotel += c.PH ? 1 : 0;
    }
    EXPECT_EQ(kinds[TSettingKind::skBoolean], 1062);
    EXPECT_EQ(kinds[TSettingKind::skInteger], 622);
    EXPECT_EQ(kinds[TSettingKind::skString], 445);
    EXPECT_EQ(kinds[TSettingKind::skFloat], 25);
    EXPECT_EQ(kinds[TSettingKind::skTime], 21);
    EXPECT_EQ(kinds[TSettingKind::skDateTime], 18);
    EXPECT_EQ(kinds[TSettingKind::skDateTimeYYYYMMDD], 7);
    EXPECT_EQ(kinds[TSettingKind::skUnknown], 1);
    EXPECT_EQ(kinds[TSettingKind::skColor], 0);
    EXPECT_EQ(perHotel, 446);
    EXPECT_EQ(firstAddition, CatalogueSettingCount);
    EXPECT_EQ(CatalogueSettingCount, 2201);
    for (const TSetting added : {TSetting::hsDemoHotel, TSetting::hsLicenseHWDebugEmailAddress})
        EXPECT_GE(static_cast<int>(added), CatalogueSettingCount) << SettingName(added).toStdString();
}

TEST_F(TCatalogueTest, OtherPiecesNamesAreAliasesOfCatalogueMembers)
{
    EXPECT_EQ(TSetting::hsEnableHalbrennExport, TSetting::hsEnableCorvelHotelExport);
    EXPECT_EQ(TSetting::hsEnableQuenbyHotelExport, TSetting::hsEnableCorvelHotelExport);
    EXPECT_EQ(TSetting::hsEnableMirozanExport, TSetting::hsEnableQuarvexExport);
    EXPECT_EQ(TSetting::hsEnableMorlayExport, TSetting::hsEnableQuarvexExport);
    EXPECT_EQ(SettingName(TSetting::hsEnableHalbrennExport), QStringLiteral("hsEnableCorvelHotelExport"));
}

TEST_F(TCatalogueTest, EveryMemberConvertsToItsNameAndBackInAnyCase)
{
    for (int i = 0; i < SettingCount; ++i) {
        const auto setting = static_cast<TSetting>(i);
        const QString name = SettingName(setting);
        TSetting back = TSetting::hsDUMMYdoNOTuse;
        ASSERT_TRUE(SettingByName(name.toUpper(), back)) << name.toStdString();
        EXPECT_EQ(back, setting);
    }
    TSetting unknown = TSetting::hsSortHotelList;
    EXPECT_FALSE(SettingByName(QStringLiteral("hsNoSuchSetting"), unknown));
    EXPECT_FALSE(SettingByName(QStringLiteral("SortHotelList"), unknown));
    EXPECT_EQ(unknown, TSetting::hsSortHotelList);
}

TEST_F(TCatalogueTest, StartUpFillsSearchKeysAndMarksEveryRecordNotLoaded)
{
    EXPECT_EQ(SettingRecord(TSetting::hsSortHotelList).SearchKey, QStringLiteral("SortHotelList"));
    EXPECT_EQ(SettingRecord(TSetting::hsHost).SearchKey, QStringLiteral("EMail_Host"));
    EXPECT_EQ(SettingRecord(TSetting::hsCCILocalSiteNo).SearchKey, QStringLiteral("Interface.CreditCard.LocalSiteNo"));
    EXPECT_EQ(SettingRecord(TSetting::haRealDeleteTransactionUserID).SearchKey,
              SettingRecord(TSetting::hsRealDeleteTransactionUserID).SearchKey);
    for (const TSettingRecord& r : SettingTable()) {
        EXPECT_EQ(r.Loaded, -1);
        EXPECT_TRUE(r.Cached.isEmpty());
        EXPECT_FALSE(r.SearchKey.isEmpty());
    }
}

TEST_F(TCatalogueTest, ComputedAndCatalogueDefaultsHoldAfterStartUp)
{
    EXPECT_EQ(SettingRecord(TSetting::hsCCITransactionTextSetup).Default,
              QStringLiteral("[CardTypeText] [CardNo] [ExpireDate] [ResearchNo] [AuthStatus] [AuthCode] [AccountCreditText]"));
    EXPECT_EQ(SettingRecord(TSetting::hsLusaCheckoutResType).Default, QStringLiteral("0,1,2,3,4,5,6,7,8"));
    EXPECT_TRUE(SettingRecord(TSetting::hsInterface_ISP_DB_LocalFolder).Default.endsWith(QStringLiteral("FirstSpot/DataSource")));
    EXPECT_TRUE(SettingRecord(TSetting::hsInterface_ISP_DB_PWD_EncryptorPath).Default.endsWith(QStringLiteral("FirstSpot/Dispatcher")));
    EXPECT_EQ(SettingRecord(TSetting::hsArr24HoursStarts).Default, QStringLiteral("07:00"));
    EXPECT_EQ(SettingRecord(TSetting::hsVATValue1).Default, QStringLiteral("25,00"));
    EXPECT_EQ(SettingRecord(TSetting::hsStartWareNumber).Default, QStringLiteral("-1"));
    EXPECT_EQ(SettingRecord(TSetting::hsChainPlanBooking).Default, QStringLiteral(";0,1,2"));
    EXPECT_EQ(SettingRecord(TSetting::hsEmailConsentSubject).Default,
              QString::fromUtf8("Vælg dine præferencer for brug af dine kontaktdata"));
    const QStringList body = SettingRecord(TSetting::hsEmailConsentBodyE).Default.split(QStringLiteral("\r\n"));
    ASSERT_EQ(body.size(), 10);
    EXPECT_TRUE(body[1].isEmpty());
    EXPECT_EQ(body[5], QStringLiteral("  May we store your data in a customer directory for future bookings? "));
    // Installation values are never built in.
    for (const TSetting s : {TSetting::hsOnlinePaymentAccessCode, TSetting::hsInterface_ISP_DB_Password,
                             TSetting::hsEniroSearch_PinCode, TSetting::hsHotelName, TSetting::hsHostedServers})
        EXPECT_TRUE(SettingRecord(s).Default.isEmpty()) << SettingName(s).toStdString();
}

TEST_F(TCatalogueTest, HeaderDefaultsAreLoadedInTheCurrentLanguage)
{
    EXPECT_EQ(SettingRecord(TSetting::hsHeaderSegments).Default, QStringLiteral("Segment"));
    EXPECT_EQ(SettingRecord(TSetting::hsHeaderSalesChannel).Default, QStringLiteral("Sales Channel"));
    TResourceStrings::AddTexts(QStringLiteral("DA"), {{QStringLiteral("HotelSetupKL.hsHeaderSegments"), QStringLiteral("Segmentkode")}});
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("DA")));
    HotelSetupKL::TUnitController::Initialization();
    EXPECT_EQ(SettingRecord(TSetting::hsHeaderSegments).Default, QStringLiteral("Segmentkode"));
    EXPECT_EQ(SettingRecord(TSetting::hsHeaderSalesChannel).Default, QStringLiteral("Sales Channel"));
}

TEST_F(TCatalogueTest, TwoExchangedRecordsFailTheCheckNamingBoth)
{
    TSettingTable table = SettingTable();
    EXPECT_NO_THROW(CheckSettingTable(table));
    std::swap(table[static_cast<size_t>(TSetting::hsHost)], table[static_cast<size_t>(TSetting::hsSMTPPort)]);
    try {
        CheckSettingTable(table);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("HotelSetupKL (hsSMTPPort) <> HotelSetupTL (hsHost)"));
    }
}

TEST_F(TCatalogueTest, PagesAndTheirCaptions)
{
    EXPECT_EQ(TabPageCaption(TTabPageName::tpnEvents), QStringLiteral("Course"));
    EXPECT_EQ(TabPageCaption(TTabPageName::tpnChannel), QStringLiteral("Channel"));
    EXPECT_EQ(TabPageCaption(TTabPageName::tpnOrderBookAndBudget), QStringLiteral("Orderbo. & Budget"));
    EXPECT_EQ(SettingRecord(TSetting::hsDUMMYdoNOTuse).Tab, TTabPageName::tpnArrangement);
    EXPECT_EQ(SettingRecord(TSetting::hsHeaderCostCenter).Tab, TTabPageName::tpnHeaderNames);
    EXPECT_EQ(SettingRecord(TSetting::hsHostNonGUI).Tab, TTabPageName::tpnEmail);
    EXPECT_EQ(SettingRecord(TSetting::hsFileBackUpPath).Tab, TTabPageName::tpnFileLocation);
    // Page look-ups go by the name: a key of its own is never found.
    EXPECT_EQ(THotelSetupFX::GetPageName(QStringLiteral("sorthotellist")), TTabPageName::tpnBrisko);
    EXPECT_EQ(THotelSetupFX::GetPageName(QStringLiteral("EMail_Host")), TTabPageName::tpnNotShown);
    EXPECT_TRUE(THotelSetupFX::GetPerHotel(QStringLiteral("CancelBillToday")));
    EXPECT_FALSE(THotelSetupFX::GetPerHotel(QStringLiteral("SortHotelList")));
    EXPECT_FALSE(THotelSetupFX::GetPerHotel(QStringLiteral("NoSuchKey")));
}

}   // namespace
