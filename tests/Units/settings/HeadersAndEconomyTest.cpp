// Renamed report headers and the economy switches read from the settings.
#include "tests/Units/settings/SettingsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/foundation/TranslationTL.h"
#include "Units/settings/EconomySMX.h"
#include "Units/settings/HotelHeader.h"

namespace {

class THeadersTest : public TSettingsTest {
protected:
    void TearDown() override
    {
        TResourceStrings::Reset();
        TSettingsTest::TearDown();
    }
};

TEST_F(THeadersTest, ARenamedHeaderIsShownWithACapitalOtherwiseTheTranslatedText)
{
    struct Case {
        const char* Value;   // nullptr: the setting's default
        std::function<QString()> Header;
        const char* Expected;
    };
    const Case cases[] = {
        {"segment", [] { return THeader::GetSegmentHeader(false); }, "Segment"},
        {"Segment", [] { return THeader::GetSegmentHeader(false); }, "Segments"},
        {"Segment", [] { return THeader::GetSegmentHeader(true); }, "Segment"},
        {"Business area", [] { return THeader::GetSegmentHeader(true); }, "Business area"},
        {"1st choice", [] { return THeader::GetSegmentHeader(true); }, "1st choice"},
        {"", [] { return THeader::GetSegmentHeader(false); }, "Segments"},
        {nullptr, [] { return THeader::GetPOSHeader(true, true); }, "P.O.S."},
        {nullptr, [] { return THeader::GetPOSHeader(true, false); }, "P.O.S."},
        {nullptr, [] { return THeader::GetPOSHeader(false, true); }, "Point of Sale"},
        {nullptr, [] { return THeader::GetPOSHeader(false, false); }, "Points of Sale"},
        {nullptr, [] { return THeader::GetPurposeHeader(true, false); }, "Purposes"},
        {nullptr, [] { return THeader::GetPurposeHeader(true, true); }, "Purpose"},
        {nullptr, [] { return THeader::GetPurposeHeader(false, false); }, "Purpose Codes"},
        {nullptr, [] { return THeader::GetGuestTypeHeader(false); }, "Guest Types"},
        {nullptr, [] { return THeader::GetCVRSEHeader(false); }, "SE no.s"},
        {nullptr, [] { return THeader::GetEANHeader(true); }, "EAN no."},
        {nullptr, [] { return THeader::GetIATAHeader(false); }, "IATA no.s"},
        {nullptr, [] { return THeader::GetPassportHeader(false); }, "Passports"},
        {nullptr, [] { return THeader::GetCostCenterHeader(); }, "Cost center"},
        {nullptr, [] { return THeader::GetHeaderCompanyConcern(); }, "Company Corp."},
        {nullptr, [] { return THeader::GetHeaderSalesChannel(); }, "Sales Channel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value ? c.Value : "default");
        THotelSetupTX::SetSetting(TSetting::hsHeaderSegments, c.Value ? QString::fromUtf8(c.Value) : QStringLiteral("Segment"));
        EXPECT_EQ(c.Header(), QString::fromUtf8(c.Expected));
    }
    // A renamed short header wins over the short form; the plain headers keep their case.
    THotelSetupTX::SetSetting(TSetting::hsHeaderPOS, QStringLiteral("outlet"));
    EXPECT_EQ(THeader::GetPOSHeader(true, false), QStringLiteral("Outlet"));
    THotelSetupTX::SetSetting(TSetting::hsHeaderAgency, QStringLiteral("bureau"));
    EXPECT_EQ(THeader::GetHeaderAgency(), QStringLiteral("bureau"));
    THotelSetupTX::SetSetting(TSetting::hsHeaderAgency, QString());
    EXPECT_EQ(THeader::GetHeaderAgency(), QStringLiteral("Agency"));
}

TEST_F(THeadersTest, DefaultHeadersFollowTheInterfaceLanguage)
{
    TResourceStrings::AddTexts(QStringLiteral("QQ"), {{QStringLiteral("HeaderTexts.Segments"), QStringLiteral("Segmenter")},
                                                      {QStringLiteral("HeaderTexts.Guest"), QStringLiteral("Gæst")}});
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("QQ")));
    EXPECT_EQ(THeader::GetSegmentHeader(false), QStringLiteral("Segmenter"));
    THotelSetupTX::SetSetting(TSetting::hsHeaderGuest, QString());
    EXPECT_EQ(THeader::GetHeaderGuest(), QStringLiteral("Gæst"));
}

TEST_F(THeadersTest, TheCourseHotelNamesTheIADCPassport)
{
    const int hotel = 40;
    THotelSetupTX::SetSettingBool(TSetting::hsInternalCourseProduction, true, hotel);
    EXPECT_EQ(THeader::GetCVRSEHeader(true), QStringLiteral("SE no."));   // nobody signed in
    SignIn();
    User->HotelCustomer = hotel;
    User->Hotel = QStringLiteral("Hotel Dervaly Kursuscenter");
    EXPECT_EQ(THeader::GetCVRSEHeader(true), QStringLiteral("IADC passport no."));
    User->Hotel = QStringLiteral("Hotel dervaly");   // the name is compared with its case
    EXPECT_EQ(THeader::GetCVRSEHeader(true), QStringLiteral("SE no."));
    User->Hotel = QStringLiteral("Dervaly");
    User->HotelCustomer = hotel + 1;
    EXPECT_EQ(THeader::GetCVRSEHeader(true), QStringLiteral("SE no."));
}

TEST_F(THeadersTest, EconomySwitches)
{
    THotelSetupTX::SetSetting(TSetting::hsVATValue1, QStringLiteral("25,00"));
    THotelSetupTX::SetSetting(TSetting::hsVATValue2, QStringLiteral("0"));
    THotelSetupTX::SetSetting(TSetting::hsVATValue3, QStringLiteral("12.5"));
    THotelSetupTX::SetSetting(TSetting::hsVATValue4, QStringLiteral("00,00"));
    THotelSetupTX::SetSetting(TSetting::hsVATValue5, QStringLiteral("0"));
    auto numbers = [](std::initializer_list<int> AList) {
        TVATValueNumbers result;
        for (const int n : AList)
            result.Include(VATValueNumber(n));
        return result;
    };
    EXPECT_EQ(TEconomySMX::VATValueNumbers(false), numbers({1, 3}));
    EXPECT_EQ(TEconomySMX::VATValueNumbers(true), numbers({0, 2, 4, 5}));
    EXPECT_EQ(TEconomySMX::BudgetExtra(), TOwnerExtraType::oetOnlyExtraCharge);   // the default, 1
    THotelSetupTX::SetSettingInt(TSetting::hsBookkeepingReport, 3);
    EXPECT_EQ(TEconomySMX::BookkeepingReport(), 3);
}

}   // namespace
