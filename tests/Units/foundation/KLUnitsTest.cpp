#include "Units/foundation/AccountKL.h"
#include "Units/foundation/AllotmentKL.h"
#include "Units/foundation/CustomerKL.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/foundation/FolioKL.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/RoomKL.h"
#include "Units/foundation/RoomTypeKL.h"
#include "Units/foundation/SearchKL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/TranslationTL.h"

#include "Platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Starts the units in the program's order and ends them in reverse.
class KLUnitsTest : public ::testing::Test {
protected:
    void SetUp() override { TResourceStrings::Reset(); }
    void TearDown() override
    {
        if (FStarted) {
            RoomTypeKL::TUnitController::Finalization();
            AccountKL::TUnitController::Finalization();
            SystemKL::TUnitController::Finalization();
            FolioKL::TUnitController::Finalization();
            ReservationKL::TUnitController::Finalization();
            RoomKL::TUnitController::Finalization();
            AllotmentKL::TUnitController::Finalization();
            SearchKL::TUnitController::Finalization();
            CustomerKL::TUnitController::Finalization();
            DateTimeKL::TUnitController::Finalization();
            TranslationTL::TUnitController::Finalization();
        }
        TResourceStrings::Reset();
    }

    void StartUnits()
    {
        TranslationTL::TUnitController::Initialization();
        DateTimeKL::TUnitController::Initialization();
        CustomerKL::TUnitController::Initialization();
        SearchKL::TUnitController::Initialization();
        AllotmentKL::TUnitController::Initialization();
        RoomKL::TUnitController::Initialization();
        ReservationKL::TUnitController::Initialization();
        FolioKL::TUnitController::Initialization();
        SystemKL::TUnitController::Initialization();
        AccountKL::TUnitController::Initialization();
        RoomTypeKL::TUnitController::Initialization();
        FStarted = true;
    }

    // Switches to a language whose text for each identifier is "qq:" and the identifier.
    static void SwitchToMarkedLanguage(const QStringList& AIds)
    {
        QHash<QString, QString> texts;
        for (const QString& id : AIds)
            texts.insert(id, QStringLiteral("qq:") + id);
        TResourceStrings::AddTexts(QStringLiteral("QQ"), texts);
        ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("QQ")));
        TRessourceHandlerList::ChangeLanguage();
    }

    bool FStarted = false;
};

} // namespace

TEST_F(KLUnitsTest, TheVersionNumberIsTheSettingsUnlessItIsBlank)
{
    StartUnits();
    const QString saved = VersionText;
    VersionText = QStringLiteral("1.2.3.4");
    QString setting;
    SetSEVersionNumberReader([&] { return setting; });
    for (const char* value : {"", "   ", "\t"}) {
        setting = QString::fromLatin1(value);
        EXPECT_EQ(GetVersionNumber(), QStringLiteral("1.2.3.4")) << value;
    }
    setting = QStringLiteral(" 12.0 SE ");
    EXPECT_EQ(GetVersionNumber(), QStringLiteral(" 12.0 SE "));
    SetSEVersionNumberReader({});
    EXPECT_EQ(GetVersionNumber(), QStringLiteral("1.2.3.4"));
    VersionText = saved;
    // There is no Windows here: the dialogs take the system for the latest release.
    EXPECT_EQ(WindowsVersion, int(TWindowsVersion::wvWin11));
}

TEST_F(KLUnitsTest, AChangeOfLanguageReloadsOnlyTheDayNames)
{
    StartUnits();
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("DA")));
    TRessourceHandlerList::ChangeLanguage();
    EXPECT_EQ(LongDayNames[0], QStringLiteral("Mandag"));
    EXPECT_EQ(LongDayNames[6], QStringLiteral("Søndag"));
    EXPECT_EQ(ShortDayNames[0], QStringLiteral("Mon."));
    EXPECT_EQ(LongMonthNames[4], QStringLiteral("May"));
    EXPECT_EQ(ShortMonthNames[9], QStringLiteral("Oct"));

    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("EN")));
    TRessourceHandlerList::ChangeLanguage();
    EXPECT_EQ(LongDayNames[0], QStringLiteral("Monday"));
}

TEST_F(KLUnitsTest, EachHandlerReloadsItsListedArraysAndNoOthers)
{
    StartUnits();
    struct Case {
        const char* Id;
        const QString* Element;
        const char* English;
        bool Reloaded;
    };
    const Case cases[] = {
        {"LongDayNames.0", &LongDayNames[0], "Monday", true},
        {"ShortDayNames.6", &ShortDayNames[6], "Sun.", false},
        {"LongMonthNames.11", &LongMonthNames[11], "December", false},
        {"ShortMonthNames.0", &ShortMonthNames[0], "Jan", false},
        {"AccommodationTypeTexts.5", &AccommodationTypeTexts[5], "Camping", true},
        {"InvoiceDeliveryTexts.2", &InvoiceDeliveryTexts[2], "EAN no.", true},
        {"CustomerSearchByTexts.0", &CustomerSearchByTexts[0], "Company", false},
        {"CustomerOriginTexts.5", &CustomerOriginTexts[5], "CPR register", false},
        {"CustomerStateTexts.3", &CustomerStateTexts[3], "<None>", false},
        {"MailAddressTypeTexts.8", &MailAddressTypeTexts[8], "SystemMail", false},
        {"CustomerSearchColumns.5", &CustomerSearchColumns[5].Caption, "Full Name", false},
        {"SearchActionTexts.13", &SearchActionTexts[13], "Group", true},
        {"AllotmentPeriodTexts.1", &AllotmentPeriodTexts[1], "Manually typed in start and end date", true},
        {"AllotmentSearchColumns.0", &AllotmentSearchColumns[0].Caption, "Name", false},
        {"AvailabilityFilterTexts.1", &AvailabilityFilterTexts[1], "Only available", true},
        {"PeriodUnitTexts.2", &PeriodUnitTexts[2], "Month", true},
        {"PriceDifferentialTexts.4", &PriceDifferentialTexts[4], "Rule", false},
        {"CleanStatusTexts.7", &CleanStatusTexts[7], "Stay", false},
        {"SalesStatusTexts.8", &SalesStatusTexts[8], "OutForService", true},
        {"ReservationStatusTexts.0", &ReservationStatusTexts[0], "Confirmed", false},
        {"ReservationChangeTexts.5", &ReservationChangeTexts[5], "Moved to another hotel", false},
        {"CancelPolicyResultTexts.15", &CancelPolicyResultTexts[15], "Can not handle payment. Manuel action needed", false},
        {"ReservationSearchColumns.1", &ReservationSearchColumns[1].Caption, "Ref.", false},
        {"FolioErrorTexts.0", &FolioErrorTexts[0], "Function have not performed. Unknown reason.", true},
        {"FolioErrorTexts.100", &FolioErrorTexts[100], "Unable to retrieve data", true},
        {"FolioSearchColumns.0", &FolioSearchColumns[0].Caption, "Hotel name", true},
        {"FolioSearchColumns.27", &FolioSearchColumns[27].Caption, "AltRes", true},
        {"CustomerValidationTexts.31", &CustomerValidationTexts[31], "Staff must be filled in", true},
        {"MarkTexts.1", &MarkTexts[1], "Un&mark", true},
        {"ManualAutomaticTexts.0", &ManualAutomaticTexts[0], "Manually", true},
        {"RecentlyUsedObjectTexts.20", &RecentlyUsedObjectTexts[20], "Folios", true},
        {"NoYesTexts.1", &NoYesTexts[1], "Yes", false},
        {"SearchDateTypeTexts.4", &SearchDateTypeTexts[4], "Transaction", false},
        {"FacilityValueTypeTexts.4", &FacilityValueTypeTexts[4], "Distance", false},
        {"AccountTypeTexts.0", &AccountTypeTexts[0], "Notdefined", true},
        {"AccountTypeTexts.12", &AccountTypeTexts[12], "Acc. Receivable", true},
        {"AccountGroupTexts.2", &AccountGroupTexts[2], "Balance", true},
        {"AccountPlanKindTexts.2", &AccountPlanKindTexts[2], "Overnight", false},
        {"RoomTypeResourceTexts.3", &RoomTypeResourceTexts[3], "Apartment", false},
        {"RoomTypeUseTexts.2", &RoomTypeUseTexts[2], "Virtual", false},
    };
    QStringList ids;
    for (const Case& c : cases)
        ids << QString::fromLatin1(c.Id);
    SwitchToMarkedLanguage(ids);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(*c.Element, c.Reloaded ? QStringLiteral("qq:") + QString::fromLatin1(c.Id)
                                         : QString::fromUtf8(c.English));
    }
    // Only the captions of the folio columns follow the language.
    EXPECT_EQ(FolioSearchColumns[27].FieldName, QStringLiteral("AltResId"));
    EXPECT_EQ(FolioSearchColumns[27].Field, QStringLiteral("RR.AltResNo"));
}

TEST_F(KLUnitsTest, TranslatedArraysTakeTheLanguageOfStartUp)
{
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("DA")));
    StartUnits();
    EXPECT_EQ(ShortDayNames[5], QStringLiteral("Lør."));
    EXPECT_EQ(FolioSearchColumns[26].Caption, QStringLiteral("Saldo"));
    EXPECT_EQ(FolioSearchColumns[27].Caption, QStringLiteral("AltRes"));   // no Danish text
    EXPECT_EQ(FolioTypeTexts[1], QStringLiteral("Sales"));                  // fixed
}

TEST_F(KLUnitsTest, ReservationStatesComeInTwoOrdersAndKeepTheLanguageOfStartUp)
{
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("DA")));
    StartUnits();
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("EN")));
    TRessourceHandlerList::ChangeLanguage();
    EXPECT_EQ(ReservationStatusTexts[0], QStringLiteral("Bekræftet"));
    EXPECT_EQ(ReservationStatusFilterTexts[0], QStringLiteral("Ingen status"));
    for (size_t i = 0; i < ReservationStatusFilterTexts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReservationStatusFilterTexts[i], ReservationStatusTexts[(i + 9) % 10]);
    }
}

TEST_F(KLUnitsTest, FolioErrorTextsWithoutAMessageStayEmpty)
{
    StartUnits();
    const std::set<size_t> empty{9, 15, 24, 26, 36, 40, 65, 66, 67, 69, 70, 72, 73, 75, 86, 87, 98, 99, 101};
    auto check = [&](const char* AWhen, bool AMarked) {
        SCOPED_TRACE(AWhen);
        for (size_t i = 0; i < FolioErrorTexts.size(); ++i) {
            SCOPED_TRACE(i);
            if (empty.count(i) != 0)
                EXPECT_TRUE(FolioErrorTexts[i].isEmpty());
            else if (AMarked)
                EXPECT_EQ(FolioErrorTexts[i], QStringLiteral("qq:FolioErrorTexts.%1").arg(i));
            else
                EXPECT_FALSE(FolioErrorTexts[i].isEmpty());
        }
    };
    ASSERT_EQ(FolioErrorTexts.size(), 102u);
    check("start-up", false);
    QStringList ids;
    for (size_t i = 0; i < FolioErrorTexts.size(); ++i)
        ids << QStringLiteral("FolioErrorTexts.%1").arg(i);
    SwitchToMarkedLanguage(ids);
    check("reload", true);
}

TEST_F(KLUnitsTest, ArraysHaveTheirSizesAndTexts)
{
    StartUnits();
    struct Case {
        const char* Name;
        size_t Size;
        const QString* First;
        const QString* Last;
        size_t ExpectedSize;
        const char* ExpectedFirst;
        const char* ExpectedLast;
    };
#define KL_CASE(A, N, F, L) {#A, A.size(), &A.front(), &A.back(), N, F, L}
    const Case cases[] = {
        KL_CASE(LongDayNames, 7, "Monday", "Sunday"),
        KL_CASE(ShortMonthNames, 12, "Jan", "Dec"),
        KL_CASE(SearchActionTexts, 14, "Change", "Group"),
        KL_CASE(SlideGroupTexts, 5, "[None]", "M2"),
        KL_CASE(AllotmentOnlineTexts, 3, "Inactive", "Online"),
        KL_CASE(CleanStatusTexts, 8, "Clean", "Stay"),
        KL_CASE(AvailabilityColumnTexts, 29, "Dayname", "Closed"),
        KL_CASE(OverBookTypeTexts, 5, "", "Total closed"),
        KL_CASE(CustomerValidationTexts, 32, "No error", "Staff must be filled in"),
        KL_CASE(ModuleNames, 20, "Marketing", "Mail"),
        KL_CASE(CommunicationActionTexts, 28, "Post Stay", "Open Channel"),
        KL_CASE(GDPRApproveTypeTexts, 24, "Unknown", "pubQ"),
        KL_CASE(IdentityNames, 47, "ALLOTMENTIDENTITY", "CONTACTPERSONIDENTITY"),
        KL_CASE(GuestRoleTexts, 6, "B (Booker)", "E (Extra)"),
        KL_CASE(TaskNames, 18, "OTAInventory", "CreatePerPaymentSMS"),
        KL_CASE(CustomerTypeNames, 10, "Dummy", "Not defined"),
        KL_CASE(CustomerTypeKeys, 10, "", ""),
        KL_CASE(CustomerStateTexts, 10, "", "Temporary"),
        KL_CASE(CustomerFieldTexts, 16, "Customer Nr.", "[Blank]"),
        KL_CASE(ReservationCustomerTexts, 8, "", "Sales Channel"),
        KL_CASE(ReservationStatusTexts, 10, "Confirmed", "No status"),
        KL_CASE(ReservationTypeTexts, 9, "Single", "None"),
        KL_CASE(SalesStatusNames, 9, "dotAvailable", "dotOutForService"),
        KL_CASE(CancelPolicyResultTexts, 16, "", "Can not handle payment. Manuel action needed"),
        KL_CASE(FolioTypeTexts, 8, "None", "Invalid Reservation"),
        KL_CASE(FolioErrorTexts, 102, "Function have not performed. Unknown reason.", ""),
        KL_CASE(FolioLineFieldNames, 38, "State", "UserIdNumber"),
        KL_CASE(AccountTypeTexts, 13, "Notdefined", "Acc. Receivable"),
        KL_CASE(AccountGroupTexts, 3, "Notdefined", "Balance"),
        KL_CASE(AccountPlanKindTexts, 3, "Default", "Overnight"),
        KL_CASE(RoomTypeResourceTexts, 4, "Not defined", "Apartment"),
        KL_CASE(RoomTypeUseTexts, 3, "Internal", "Virtual"),
    };
#undef KL_CASE
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Size, c.ExpectedSize);
        EXPECT_EQ(*c.First, QString::fromUtf8(c.ExpectedFirst));
        EXPECT_EQ(*c.Last, QString::fromUtf8(c.ExpectedLast));
    }
    EXPECT_EQ(ModuleNames[8], QStringLiteral("Reports"));
    EXPECT_EQ(GuestRoleTexts[1], QStringLiteral("K (Kursus/konferencegæster)"));
    EXPECT_EQ(CustomerValidationTexts[21],
              QStringLiteral("An email address must be filled in!\rUncheck the checkbox if the customer can not provide you with an email."));
    EXPECT_EQ(FolioErrorTexts[13],
              QStringLiteral("Missing \"Bank Creditor number\" (Hotelsetup/Basic/Name & Address) needed for creation of "
                             "\"ledger invoice identifikation (FI)\" number!\rPlease contact your administrator within "
                             "normal working hours."));
    EXPECT_EQ(FullNameFormatDefault, QStringLiteral("L, F"));
    EXPECT_EQ(YearMonthDayFormat, QStringLiteral("yyyymmdd"));
    EXPECT_EQ(LockTimeOut, 2000);
}

TEST_F(KLUnitsTest, ColumnSetsHaveTheirListedEntries)
{
    StartUnits();
    EXPECT_EQ(AllotmentSearchColumns.size(), 7u);
    EXPECT_EQ(CustomerSearchColumns.size(), 50u);
    EXPECT_EQ(ReservationSearchColumns.size(), 39u);
    EXPECT_EQ(FolioSearchColumns.size(), 28u);
    using enum TSortOrder;
    struct Case {
        const char* Name;
        const TColumnProperty* Column;
        TColumnProperty Expected;
    };
    const Case cases[] = {
        {"Allotment 0", &AllotmentSearchColumns[0], {"", "Name", "Name", -1, sortAscending, false, false, ""}},
        {"Allotment 2", &AllotmentSearchColumns[2], {"", "StartDate", "Startdate", 66, sortNone, true, false, ""}},
        {"Allotment 6", &AllotmentSearchColumns[6], {"", "HotelStr", "Hotel", 256, sortNone, false, false, ""}},
        {"Customer 0", &CustomerSearchColumns[0],
         {"Velkado.Customer.MarkAsDeleted", "MARKASDELETED", "Active", 48, sortNone, false, false, ""}},
        {"Customer 5", &CustomerSearchColumns[5],
         {"MemField_FullName", "FullName", "Full Name", 128, sortAscending, false, false, ""}},
        {"Customer 12", &CustomerSearchColumns[12],
         {"Velkado.Customer.ZipCodeOverWrite", "ZipCodeOverwrite", "Zip", 48, sortNone, false, false, ""}},
        {"Customer 27", &CustomerSearchColumns[27],
         {"Velkado.Personel.UserIdCode", "UserIDCode", "Salesman", 60, sortNone, false, false, ""}},
        {"Customer 49", &CustomerSearchColumns[49],
         {"Velkado.Customer.HotelNumber", "HotelNumber", "Hotel no.", 48, sortNone, false, false, ""}},
        {"Reservation 0", &ReservationSearchColumns[0], {"", "Hotel", "Hotel", 96, sortNone, false, true, "HotelNumber"}},
        {"Reservation 2", &ReservationSearchColumns[2], {"", "GuestNumber", "No.", 34, sortAscending, false, false, ""}},
        {"Reservation 3", &ReservationSearchColumns[3], {"", "Status", "St.", 22, sortNone, true, false, ""}},
        {"Reservation 14", &ReservationSearchColumns[14],
         {"", "RoomType", "Type", 56, sortNone, false, true, "RoomTypeNumber"}},
        {"Reservation 15", &ReservationSearchColumns[15],
         {"", "ConfRoom", "Hall", 50, sortNone, false, true, "ConferenceRoomNumber"}},
        {"Reservation 29", &ReservationSearchColumns[29], {"", "CreatedDate", "Created", 90, sortNone, true, false, ""}},
        {"Reservation 38", &ReservationSearchColumns[38], {"", "DoAnonymize", "A", 30, sortNone, false, false, ""}},
        {"Folio 0", &FolioSearchColumns[0], {"C.LastName", "HotelName", "Hotel name", -1, sortNone, false, false, ""}},
        {"Folio 3", &FolioSearchColumns[3], {"", "FolioNumber", "Folio", -1, sortNone, false, false, ""}},
        {"Folio 15", &FolioSearchColumns[15], {"", "TableNumber", "Table", -1, sortNone, false, false, ""}},
        {"Folio 25", &FolioSearchColumns[25], {"RR.Status", "Status", "Status", -1, sortNone, false, false, ""}},
        {"Folio 27", &FolioSearchColumns[27], {"RR.AltResNo", "AltResId", "AltRes", -1, sortNone, false, false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TColumnProperty& a = *c.Column;
        const TColumnProperty& e = c.Expected;
        EXPECT_EQ(a.Field, e.Field);
        EXPECT_EQ(a.FieldName, e.FieldName);
        EXPECT_EQ(a.Caption, e.Caption);
        EXPECT_EQ(a.Width, e.Width);
        EXPECT_EQ(a.SortOrder, e.SortOrder);
        EXPECT_EQ(a.LockedWidth, e.LockedWidth);
        EXPECT_EQ(a.LookUp, e.LookUp);
        EXPECT_EQ(a.LookUpForreignKey, e.LookUpForreignKey);
    }
}

TEST_F(KLUnitsTest, SearchPanelDefaultsOfferTheirCriteria)
{
    using enum TSlideGroup;
    struct Case {
        const char* Name;
        const TSlideGroupDefault* Entry;
        const char* ControlName;
        TSlideGroupSet Selected;
    };
    const Case cases[] = {
        {"Customer 0", &CustomerSearchSlideDefaults[0], "cbCompany", {sgCharacter, sgMySearch2}},
        {"Customer 4", &CustomerSearchSlideDefaults[4], "cbCompanyCorp", {}},
        {"Customer 12", &CustomerSearchSlideDefaults[12], "cbCustomerNo", {sgNone, sgNumeric}},
        {"Customer 19", &CustomerSearchSlideDefaults[19], "cbOwnerInvoice", {}},
        {"Reservation 1", &ReservationSearchSlideDefaults[1], "cbReferenceNo", {sgNone, sgNumeric}},
        {"Reservation 9", &ReservationSearchSlideDefaults[9], "cbContactPerson", {sgCharacter, sgMySearch1}},
        {"Reservation 19", &ReservationSearchSlideDefaults[19], "cbCancellationNumber", {sgNone}},
        {"Reservation 20", &ReservationSearchSlideDefaults[20], "cbCardNumber", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Entry->ControlName, QString::fromLatin1(c.ControlName));
        EXPECT_TRUE(c.Entry->Selected == c.Selected);
    }
    EXPECT_EQ(CustomerSearchSlideDefaults.size(), 20u);
    ASSERT_EQ(ReservationSearchSlideDefaults.size(), 21u);
    ASSERT_EQ(ReservationSearchSlideDefaults2.size(), 21u);
    for (size_t i = 0; i < ReservationSearchSlideDefaults.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReservationSearchSlideDefaults2[i].ControlName, ReservationSearchSlideDefaults[i].ControlName);
        EXPECT_TRUE(ReservationSearchSlideDefaults2[i].Selected == ReservationSearchSlideDefaults[i].Selected);
    }
}

TEST_F(KLUnitsTest, DateFormatsFollowTheRegionalSettingsAtStartUp)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DateSeparator = QLatin1Char('-');
    FormatSettings().ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    FormatSettings().ShortTimeFormat = QStringLiteral("hh:nn");
    FormatSettings().LongTimeFormat = QStringLiteral("hh:nn:ss");
    StartUnits();
    FormatSettings() = saved;
    EXPECT_EQ(DateFormat, QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(DayMonthFormat, QStringLiteral("dd-MM"));
    EXPECT_EQ(DayMonthYearFormat, QStringLiteral("dd-MM-yy"));
    EXPECT_EQ(TimeFormat, QStringLiteral("hh:nn"));
    EXPECT_EQ(DateTimeFormat, QStringLiteral("dd-MM-yyyy hh:nn:ss"));
    EXPECT_EQ(DateShortTimeFormat, QStringLiteral("dd-MM-yyyy hh:nn"));
}

TEST_F(KLUnitsTest, EndingTheUnitsFreesTheirTexts)
{
    StartUnits();
    ASSERT_FALSE(LongDayNames[0].isEmpty());
    ASSERT_EQ(TRessourceHandlerList::Shared().Count(), 9);
    DateTimeKL::TUnitController::Finalization();
    FolioKL::TUnitController::Finalization();
    AccountKL::TUnitController::Finalization();
    RoomTypeKL::TUnitController::Finalization();
    EXPECT_TRUE(AccountTypeTexts[0].isEmpty());
    EXPECT_TRUE(RoomTypeUseTexts[0].isEmpty());
    EXPECT_TRUE(LongDayNames[0].isEmpty());
    EXPECT_TRUE(DateFormat.isEmpty());
    EXPECT_TRUE(FolioSearchColumns[0].FieldName.isEmpty());
}
