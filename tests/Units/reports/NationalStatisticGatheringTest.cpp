// The counting of each statistics target on small hand-made guest lists (the edge cases of
// each target) and on the demo chain with the national statistics codes, where the totals
// of every target are checked against plain selects of the month's guest nights.
#include "tests/Units/reports/ReportActionTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/login/LoginSMX.h"

#include <QRadioButton>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

// A guest list of the shape the room list gives, written by hand: one row per guest and
// night inside the period (or one per guest, as Iceland reads it).
class TGuestList {
public:
    struct TGuest {
        int Group = 0;
        int Country = 0;
        QDate Arrival;
        int Nights = 1;
        int Pax = 1;
        int Rooms = 1;
        int Purpose = 0;
        int GuestType = 0;
        int Group2 = 0;
        // The room list's keys: a guest of its own booking and line unless given; guest 0 is a
        // booking row, whose persons include the named guests of its line.
        int Reference = 0;
        int Guest = 0;
    };

    TGuestList()
    {
        for (const char* name : {"Pax", "NumberOfRooms", "GroupNumber", "GroupNumber2", "CountryNumber", "PurposeCodeNumber",
                                 "GuestTypeNumber", "SegmentsNumber", "PointOfSaleNumber", "GroupSortNumber", "ReferenceNumber",
                                 "LineNumber", "GuestNumber"})
            List.FieldDefs().Add(S(name), TFieldType::ftInteger);
        for (const char* name : {"DateStamp", "ArrivalDate", "CountryName", "PurposeText", "GuestType", "MarketSegment", "PointOfSale",
                                 "GroupName", "GroupCode"})
            List.FieldDefs().Add(S(name), TFieldType::ftString, 30);
        List.FieldDefs().Add(S("ArrivalDateTime"), TFieldType::ftDateTime);
        List.FieldDefs().Add(S("DepartureDateTime"), TFieldType::ftDateTime);
        List.CreateDataSet();
    }

    // The guest's nights that lie within AFrom to ATo, one row each; APerGuest: one row.
    void Add(const TGuest& AGuest, const QDate& AFrom, const QDate& ATo, bool APerGuest = false)
    {
        const int reference = AGuest.Reference ? AGuest.Reference : ++FLastReference;
        for (int n = 0; n < (APerGuest ? 1 : AGuest.Nights); ++n) {
            const QDate night = AGuest.Arrival.addDays(n);
            if (!APerGuest && (night < AFrom || night > ATo))
                continue;
            List.Append();
            const auto set = [this](const char* AName, const Variant& AValue) { List.FieldByName(S(AName))->SetAsVariant(AValue); };
            set("Pax", AGuest.Pax);
            set("NumberOfRooms", AGuest.Rooms);
            set("GroupNumber", AGuest.Group);
            set("GroupNumber2", AGuest.Group2);
            set("CountryNumber", AGuest.Country);
            set("PurposeCodeNumber", AGuest.Purpose);
            set("GuestTypeNumber", AGuest.GuestType);
            set("SegmentsNumber", 0);
            set("PointOfSaleNumber", 0);
            set("GroupSortNumber", AGuest.Group);
            set("ReferenceNumber", reference);
            set("LineNumber", reference);
            set("GuestNumber", AGuest.Guest);
            List.FieldByName(S("DateStamp"))->SetAsString(Day8(night));
            List.FieldByName(S("ArrivalDate"))->SetAsString(Day8(AGuest.Arrival));
            List.FieldByName(S("CountryName"))->SetAsString(S("Country %1").arg(AGuest.Country));
            List.FieldByName(S("PurposeText"))->SetAsString(S("Purpose %1").arg(AGuest.Purpose));
            List.FieldByName(S("GroupName"))->SetAsString(AGuest.Group ? S("Group %1").arg(AGuest.Group) : QString());
            List.FieldByName(S("GroupCode"))->SetAsString(AGuest.Group ? S("G%1").arg(AGuest.Group) : QString());
            List.FieldByName(S("ArrivalDateTime"))->SetAsDateTime(DateTimeFromQDate(AGuest.Arrival));
            List.FieldByName(S("DepartureDateTime"))->SetAsDateTime(DateTimeFromQDate(AGuest.Arrival.addDays(AGuest.Nights)));
            List.Post();
        }
    }

    TClientDataSet List;

private:
    int FLastReference = 1000;
};

int FieldOf(TDataSet& ASet, const char* AKeyField, const Variant& AKey, const char* AField)
{
    if (!ASet.Locate(S(AKeyField), AKey))
        return -1;
    return ASet.FieldByName(S(AField))->AsInteger();
}

class TNationalStatisticGatheringTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.NationalStatistics = true;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void TearDown() override
    {
        TStatestik::SetQuestion({});
        TReportActionTest::TearDown();
    }

    // The window on a month, the target checked and its datasets prepared as a run does.
    TStatestik* Prepared(QRadioButton* TStatestik::*AToggle, const QDate& AMonth)
    {
        TStatestik* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
        if (!form)
            return nullptr;
        (form->*AToggle)->setChecked(true);
        form->SetFromDate(DateTimeFromQDate(AMonth));
        form->FCountryCount = QueryInt(S("SELECT MAX(GroupNumber) FROM CountryGroups WHERE GroupSortNumber > 0"));
        form->PrepareStatisticDatasets();
        return form;
    }

    static QDate Month() { return QDate(2025, 3, 1); }
    int HomeGroup() const { return QueryInt(S("SELECT GroupNumber FROM CountryGroups WHERE GroupSortNumber = 1")); }
    int LowestGroup() const
    {
        return QueryInt(S("SELECT GroupNumber FROM CountryGroups WHERE GroupSortNumber = "
                          "(SELECT MIN(GroupSortNumber) FROM CountryGroups WHERE GroupSortNumber > 0)"));
    }
};

TEST_F(TNationalStatisticGatheringTest, TheDemoChainHasTheGroupsAndCodesTheStatisticsRead)
{
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM CountryGroups WHERE GroupSortNumber > 0")), 55);
    EXPECT_EQ(QueryInt(S("SELECT GroupSortNumber FROM CountryGroups WHERE GroupName = 'Denmark'")), 1);
    EXPECT_EQ(QueryInt(S("SELECT GroupSortNumber FROM CountryGroups WHERE GroupName = 'Other Oceania'")), 55);
    EXPECT_GT(QueryInt(S("SELECT COUNT(*) FROM CountryGroups WHERE SortNumber2 > 0 AND ISNULL(GroupSortNumber, 0) = 0")), 0);
    EXPECT_GT(QueryInt(S("SELECT COUNT(*) FROM PurposeCodes WHERE ParentPurposeCodeNumber > 0")), 0);
    EXPECT_GT(QueryInt(S("SELECT COUNT(*) FROM Countries WHERE CountryGroupNumber = 0")), 0);
    EXPECT_GT(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, GetLoginSMX().HotelCustomerNumber()), 0);
    EXPECT_GT(THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0), 0);
    EXPECT_EQ(QDateFromDateTime(THotelSetupTX::SettingDateTime(TSetting::hsDateClosing, GetLoginSMX().HotelCustomerNumber())).day(), 31);
    EXPECT_EQ(QDateFromDateTime(THotelSetupTX::SettingDateTime(TSetting::hsDateOpening, GetLoginSMX().HotelCustomerNumber())).day(), 1);
}

TEST_F(TNationalStatisticGatheringTest, DenmarkCountsNightsArrivalsAndGroupsOfEachGuest)
{
    TStatestik* form = Prepared(&TStatestik::rbDenmark, Month());
    ASSERT_NE(form, nullptr);
    const int home = HomeGroup();
    const int other = QueryInt(S("SELECT GroupNumber FROM CountryGroups WHERE GroupName = 'Germany'"));
    TGuestList guests;
    const QDate from = Month(), to = Month().addMonths(1).addDays(-1);
    // The home-group guest arriving on the 3rd for 3 nights; a German guest before the month
    // and into it; a guest without a group.
    guests.Add({home, 1, QDate(2025, 3, 3), 3, 2}, from, to);
    guests.Add({other, 2, QDate(2025, 2, 27), 4, 1}, from, to);
    guests.Add({0, 0, QDate(2025, 3, 10), 1, 3}, from, to);
    form->CountDenmark(guests.List);
    EXPECT_EQ(form->fTotalNights, 3 * 2 + 2 * 1 + 3);
    EXPECT_EQ(form->fTotalRooms, 3 + 2 + 1);
    EXPECT_EQ(form->fTotalPaxArrival, 2 + 3);
    EXPECT_EQ(form->fTotalPaxArrivalDK, 2);
    TClientDataSet& groups = *form->CountryGroupDataSet;
    EXPECT_EQ(FieldOf(groups, "CountryNumber", home, "Guests"), 3 * 2 + (LowestGroup() == home ? 3 : 0));
    EXPECT_EQ(FieldOf(groups, "CountryNumber", other, "Guests"), 2);
    EXPECT_EQ(groups.IndexFieldNames(), S("SortNumber"));
}

// A booking row's persons include the named guests of its line: each person counts once, by
// the row, in every target; a named guest whose line has no booking row in the list counts.
TEST_F(TNationalStatisticGatheringTest, NamedGuestsOfABookingRowCountOnce)
{
    const QDate from = Month(), to = Month().addMonths(1).addDays(-1);
    const int home = HomeGroup();
    TGuestList guests;
    guests.Add({home, 1, QDate(2025, 3, 3), 2, 3, 1, 0, 0, 0, 7, 0}, from, to);
    guests.Add({home, 1, QDate(2025, 3, 3), 2, 1, 1, 0, 0, 0, 7, 1}, from, to);
    guests.Add({home, 1, QDate(2025, 3, 3), 2, 1, 1, 0, 0, 0, 7, 2}, from, to);
    guests.Add({home, 1, QDate(2025, 3, 10), 1, 1, 1, 0, 0, 0, 8, 1}, from, to);
    {
        TStatestik* form = Prepared(&TStatestik::rbDenmark, Month());
        ASSERT_NE(form, nullptr);
        form->CountDenmark(guests.List);
        EXPECT_EQ(form->fTotalNights, 3 * 2 + 1);
        EXPECT_EQ(form->fTotalPaxArrival, 3 + 1);
        EXPECT_EQ(form->fTotalRooms, 2 + 1);
        EXPECT_EQ(FieldOf(*form->CountryGroupDataSet, "CountryNumber", home, "Guests"), 3 * 2 + 1);
        form->close();
    }
    {
        TStatestik* form = Prepared(&TStatestik::rbNorway, Month());
        ASSERT_NE(form, nullptr);
        form->CountNorway(guests.List);
        EXPECT_EQ(form->FIndland + form->FUdland, 3 + 1);
        form->close();
    }
    {
        TStatestik* form = Prepared(&TStatestik::rbGermany, Month());
        ASSERT_NE(form, nullptr);
        form->CountGermany(guests.List);
        EXPECT_EQ(form->fTotalNights, 3 * 2 + 1);
    }
}

TEST_F(TNationalStatisticGatheringTest, AHomeGroupNumberedAbove255CountsItsArrivals)
{
    Execute(S("UPDATE Countries SET CountryGroupNumber = 300 WHERE CountryGroupNumber = 1"));
    Execute(S("UPDATE CountryGroups SET GroupNumber = 300 WHERE GroupNumber = 1"));
    TStatestik* form = Prepared(&TStatestik::rbDenmark, Month());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(HomeGroup(), 300);
    TGuestList guests;
    guests.Add({300, 1, QDate(2025, 3, 5), 2, 2}, Month(), Month().addMonths(1).addDays(-1));
    form->CountDenmark(guests.List);
    EXPECT_EQ(form->fTotalPaxArrivalDK, 2);
    EXPECT_EQ(FieldOf(*form->CountryGroupDataSet, "CountryNumber", 300, "Guests"), 4);
}

TEST_F(TNationalStatisticGatheringTest, CopenhagenCountsSevenPurposesRoomsAndWeekendNights)
{
    // Nine active purpose codes: the demo's nine, more added when fewer.
    const int active = QueryInt(S("SELECT COUNT(*) FROM PurposeCodes WHERE ISNULL(MarkAsDeleted, 0) = 0"));
    for (int i = active; i < 9; ++i)
        Execute(S("INSERT INTO PurposeCodes (Text, SortNumber, MarkAsDeleted) VALUES (:T, :S, 0)"),
                {{S("T"), S("Purpose %1").arg(i)}, {S("S"), 60 + i}});
    TStatestik* form = Prepared(&TStatestik::rbHorestaCph, Month());
    ASSERT_NE(form, nullptr);
    const TDbResultSet codes = Query(S("SELECT PurposeCodeNumber FROM PurposeCodes WHERE ISNULL(MarkAsDeleted, 0) = 0 ORDER BY SortNumber"));
    ASSERT_GE(codes.RowCount(), 9);
    // 6 March 2025 is a Thursday, the 7th a Friday.
    ASSERT_EQ(QDate(2025, 3, 6).dayOfWeek(), 4);
    TGuestList guests;
    const QDate from = Month(), to = Month().addMonths(1).addDays(-1);
    guests.Add({1, 1, QDate(2025, 3, 6), 1, 2, 1, codes.Value(0, 0).AsInteger()}, from, to);
    guests.Add({1, 1, QDate(2025, 3, 7), 1, 3, 2, codes.Value(8, 0).AsInteger()}, from, to);
    form->CountDenmark(guests.List);
    EXPECT_EQ(int(form->PurposeOrder.size()), 7);
    EXPECT_EQ(form->PurposeList.count(QString::number(codes.Value(8, 0).AsInteger())), 0u);
    // HORESTA counts rooms; the ninth code's rooms go to the first entry.
    EXPECT_EQ(form->PurposeList[form->PurposeOrder.front()], 1 + 2);
    EXPECT_EQ(form->FGuestWeekDay, 2);
    EXPECT_EQ(form->FGuestWeekEnd, 3);
    ASSERT_TRUE(form->FclDay);
    EXPECT_EQ(FieldOf(*form->FclDay, "DateStamp", Variant(DateTimeFromQDate(QDate(2025, 3, 7))), "SoldRooms"), 2);
}

TEST_F(TNationalStatisticGatheringTest, NorwayNumbersItsRowsAndSaysNotFoundOncePerNight)
{
    TStatestik* form = Prepared(&TStatestik::rbNorway, Month());
    ASSERT_NE(form, nullptr);
    TGuestList guests;
    const QDate from = Month(), to = Month().addMonths(1).addDays(-1);
    const int missing = 999;
    guests.Add({missing, 2, QDate(2025, 3, 10), 3, 2, 1}, from, to);
    guests.Add({0, 0, QDate(2025, 3, 12), 1, 1, 1}, from, to);
    Messages.clear();
    form->CountNorway(guests.List);
    EXPECT_EQ(Messages, (QStringList{S("Not found"), S("Not found"), S("Not found")}));
    TClientDataSet& rows = *form->FinalList;
    // Rows by sort order carry ShowNumber 3, 4, 5 and so on.
    const TDbResultSet first = Query(S("SELECT GroupNumber FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupSortNumber"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FieldOf(rows, "Row1CountryGroupNumber", first.Value(i, 0).AsInteger(), "ShowNumber"), 3 + i) << i;
    // The group-less guest counts under FCountryCount; the missing group under none.
    int counted = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        counted += rows.FieldByName(S("Row1Count"))->AsInteger();
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(FieldOf(rows, "Row1CountryGroupNumber", form->FCountryCount, "Row1Count"), 1);
    // Not found still counts in arrivals and rooms.
    EXPECT_EQ(form->FUdland, 2 + 1);
    EXPECT_EQ(form->FNumberOfRooms, 3 + 1);
    EXPECT_EQ(form->GuestType3 + form->GuestType1 + form->GuestType2, 3 * 2 + 1);
}

TEST_F(TNationalStatisticGatheringTest, SwedenInFebruaryHasRowsForDays29To31)
{
    TStatestik* form = Prepared(&TStatestik::rbSweden, QDate(2025, 2, 1));
    ASSERT_NE(form, nullptr);
    TGuestList guests;
    guests.Add({1, 1, QDate(2025, 2, 10), 2, 2}, QDate(2025, 2, 1), QDate(2025, 2, 28));
    form->CountSweden(guests.List);
    for (int day : {29, 30, 31}) {
        EXPECT_TRUE(form->kbmMemTable2->Locate(S("Date"), Variant(day))) << day;
        EXPECT_TRUE(form->kbmMemTable1->Locate(S("Date"), Variant(day))) << day;
        EXPECT_TRUE(form->kbmMemTable3->Locate(S("Date"), Variant(day))) << day;
    }
    EXPECT_EQ(FieldOf(*form->kbmMemTable2, "Date", 10, "RoomCount"), 1);
    EXPECT_EQ(FieldOf(*form->kbmMemTable2, "Date", 10, "UdLand"), 0);
    // Every group of the first grouping has a column row.
    EXPECT_TRUE(form->kbmMemTable1->Locate(S("GroupNumber"), Variant(55)));
}

TEST_F(TNationalStatisticGatheringTest, IcelandFaroeGreenlandAndIrelandEdgeCases)
{
    const QDate from = Month(), to = Month().addMonths(1).addDays(-1);
    {
        SCOPED_TRACE("Iceland");
        TStatestik* form = Prepared(&TStatestik::rbIceland, Month());
        ASSERT_NE(form, nullptr);
        // Arrived on the last day of February for 5 nights: no arrival; nights only once a
        // guest of the same country arrived in March.
        TGuestList alone, withAnother;
        alone.Add({1, 7, QDate(2025, 2, 28), 5, 2}, from, to, true);
        form->CountIceland(alone.List);
        EXPECT_EQ(FieldOf(*form->FinalList, "CountryNumber", 7, "Guests"), -1);
        EXPECT_EQ(form->fTotalRooms, 0);
        form->PrepareStatisticDatasets();
        withAnother.Add({1, 7, QDate(2025, 3, 2), 1, 1}, from, to, true);
        withAnother.Add({1, 7, QDate(2025, 2, 28), 5, 2}, from, to, true);
        form->CountIceland(withAnother.List);
        EXPECT_EQ(FieldOf(*form->FinalList, "CountryNumber", 7, "Arrivals"), 1);
        EXPECT_EQ(FieldOf(*form->FinalList, "CountryNumber", 7, "Guests"), 1 + 4 * 2);
        EXPECT_EQ(form->fTotalRooms, 1 + 4);
    }
    {
        SCOPED_TRACE("Faroe Islands");
        TStatestik* form = Prepared(&TStatestik::rbFaroeIslands, Month());
        ASSERT_NE(form, nullptr);
        TGuestList guests;
        guests.Add({0, 0, QDate(2025, 3, 4), 2, 3}, from, to);
        form->CountFaroeIslands(guests.List);
        TClientDataSet& rows = *form->FinalList;
        rows.First();
        ASSERT_FALSE(rows.Eof());
        EXPECT_EQ(rows.FieldByName(S("GuestNight"))->AsInteger(), 6);
        EXPECT_EQ(rows.FieldByName(S("ArrivalTotal"))->AsInteger(), 3);
        EXPECT_EQ(rows.FieldByName(form->FDefaultPurposeCode)->AsInteger(), 3);
    }
    {
        SCOPED_TRACE("Greenland");
        TStatestik* form = Prepared(&TStatestik::rbGreenland, Month());
        ASSERT_NE(form, nullptr);
        TGuestList guests;
        guests.Add({form->FCountryCount + 5, 1, QDate(2025, 3, 4), 1, 2}, from, to);
        guests.Add({0, 0, QDate(2025, 3, 4), 1, 1}, from, to);
        form->CountGreenland(guests.List);
        ASSERT_NE(form->PaxCountOf(form->FCountryCount), nullptr);
        EXPECT_EQ(form->PaxCountOf(form->FCountryCount)->Pax, 3);
        EXPECT_EQ(form->fTotalSleepOver, 3);
        EXPECT_EQ(form->RoomCountOf(4), 2);
    }
    {
        SCOPED_TRACE("Ireland");
        TStatestik* form = Prepared(&TStatestik::rbIreland, Month());
        ASSERT_NE(form, nullptr);
        const std::size_t controls = form->ReportObj.size();
        EXPECT_EQ(controls, std::size_t(3 * TStatestik::MaxIrishNightGroups));
        TGuestList guests;
        guests.Add({1, 1, QDate(2025, 3, 29), 3, 2}, from, to);
        guests.Add({54, 1, QDate(2025, 3, 30), 1, 1}, from, to);
        form->CountIreland(guests.List);
        for (int day = 1; day <= 31; ++day)
            EXPECT_EQ(FieldOf(*form->MemTableNight, "Day", day, "WeekGroup"), day >= 29 ? 5 : (day - 1) / 7 + 1) << day;
        EXPECT_EQ(FieldOf(*form->MemTableNight, "Day", 30, "NightTotal"), 3);
        EXPECT_EQ(FieldOf(*form->MemTableNight, "Day", 30, "NightUnknown"), 1);
        // A second run keeps the controls, one set, in the layout.
        form->PrepareStatisticDatasets();
        form->CountIreland(guests.List);
        EXPECT_EQ(form->ReportObj.size(), controls);
        EXPECT_EQ(form->IrishBand("ppSummaryBand6")->ComponentCount(), TStatestik::MaxIrishNightGroups);
        EXPECT_EQ(form->IrishBand("ppDetailBand30")->ComponentCount(), TStatestik::MaxIrishNightGroups);
    }
}

TEST_F(TNationalStatisticGatheringTest, FranceAndGermanyGiveTheSameTotalsEveryRun)
{
    const QDate from = Month(), to = Month().addMonths(1).addDays(-1);
    TGuestList guests;
    guests.Add({HomeGroup(), 1, QDate(2025, 3, 3), 2, 2}, from, to);
    guests.Add({37, 5, QDate(2025, 3, 3), 3, 1}, from, to);
    guests.Add({0, 0, QDate(2025, 3, 8), 1, 4}, from, to);
    TStatestik* form = Prepared(&TStatestik::rbFrance, Month());
    ASSERT_NE(form, nullptr);
    for (int run = 0; run < 2; ++run) {
        form->PrepareStatisticDatasets();
        form->CountFrance(guests.List);
        EXPECT_EQ(form->fTotalSleepOverFrance, 4) << run;
        EXPECT_EQ(form->fTotalPaxArrivalFrance, 2) << run;
        EXPECT_EQ(form->fTotalSleepOver, 3 + 4) << run;
        EXPECT_EQ(form->fTotalPaxArrival, 1 + 4) << run;
        EXPECT_EQ(form->fTotalRooms, 2 + 3 + 1) << run;
    }
    form->rbGermany->setChecked(true);
    form->PrepareStatisticDatasets();
    form->CountGermany(guests.List);
    EXPECT_EQ(form->fTotalNights, 4 + 3 + 4);
    // The guest without group counts under the catch-all group (the last by sort number).
    const int catchAll = QueryInt(S("SELECT GroupNumber FROM CountryGroups WHERE GroupSortNumber = "
                                    "(SELECT MAX(GroupSortNumber) FROM CountryGroups)"));
    EXPECT_EQ(FieldOf(*form->CountryGroupDataSet, "CountryNumber", catchAll, "Guests"), 4);
    EXPECT_EQ(FieldOf(*form->CountryGroupDataSet, "CountryNumber", 37, "Arrivals"), 1);
}

// The persons in house on a night, per country group, as the guest list holds them: a
// booking row by its room line's dates and persons, a named guest by its own, each times
// the line's rooms, of the statuses of a statistics month. With :A set to the night, only
// those arriving that night.
const char* const InHouseByGroup =
    "SELECT ISNULL(c.CountryGroupNumber, 0), "
    "  SUM(CASE WHEN r.GuestNumber > 0 THEN ISNULL(r.Adults, 0) + ISNULL(r.Children1, 0) + ISNULL(r.Children2, 0) "
    "      ELSE ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0) + ISNULL(l.Children2, 0) END * l.NumberOfRooms) "
    "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "JOIN ReservationRoomLineXTab lx ON lx.ReferenceNumber = r.ReferenceNumber AND lx.GuestNumber = r.GuestNumber "
    "JOIN ReservationRoomLine l ON l.LineNumber = lx.LineNumber "
    "LEFT JOIN ReservationAddressXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
    "  AND x.AddressTypeNumber = 1 "
    "LEFT JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "LEFT JOIN Countries c ON c.CountryNumber = a.CountryNumber "
    "WHERE r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 5, 6) AND m.HotelNumber = :H "
    "  AND ((r.GuestNumber > 0 AND r.ArrivalDate <= :D AND r.DepartureDate > :D AND r.ArrivalDate >= :A) "
    "    OR (r.GuestNumber = 0 AND l.ArrivalDate <= :D AND l.DepartureDate > :D AND l.ArrivalDate >= :A)) "
    "  AND NOT (r.GuestNumber > 0 AND EXISTS (SELECT 1 FROM Reservations h "
    "    JOIN ReservationRoomLineXTab hx ON hx.ReferenceNumber = h.ReferenceNumber AND hx.GuestNumber = 0 "
    "    WHERE h.ReferenceNumber = r.ReferenceNumber AND h.GuestNumber = 0 AND hx.LineNumber = l.LineNumber "
    "      AND h.Status IN (0, 1, 2, 5, 6) AND l.ArrivalDate <= :D AND l.DepartureDate > :D)) "
    "GROUP BY ISNULL(c.CountryGroupNumber, 0)";

TEST_F(TNationalStatisticGatheringTest, EveryTargetsTotalsOnTheDemoChainAreThePlainCountsOfTheMonth)
{
    const QDate today = FDemo->Options().Today;
    const QDate months[] = {QDate(today.year(), today.month(), 1).addMonths(-1), QDate(today.year(), today.month(), 1)};
    for (const QDate& month : months) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const QDate last = month.addMonths(1).addDays(-1);
        int nights = 0, arrivals = 0;
        std::map<int, int> byGroup;
        for (QDate d = month; d <= last; d = d.addDays(1)) {
            for (const bool arriving : {false, true}) {
                const TDbResultSet groups =
                    Query(S(InHouseByGroup), {{S("D"), Day8(d)}, {S("H"), Hotel}, {S("A"), arriving ? Day8(d) : S("0")}});
                for (int i = 0; i < groups.RowCount(); ++i) {
                    const int persons = groups.Value(i, 1).AsInteger();
                    (arriving ? arrivals : nights) += persons;
                    if (!arriving)
                        byGroup[groups.Value(i, 0).AsInteger()] += persons;
                }
            }
        }
        ASSERT_GT(nights, 0);

        TStatestik* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
        ASSERT_NE(form, nullptr);
        form->SetFromDate(DateTimeFromQDate(month));
        form->clbTurnoverGrpAccom->SetChecked(0, true);
        form->clbTurnoverGrpBreakfast->SetChecked(1, true);
        const auto run = [form](QRadioButton* TStatestik::*AToggle) {
            (form->*AToggle)->setChecked(true);
            form->GatherStatistics();
        };
        run(&TStatestik::rbDenmark);
        EXPECT_EQ(form->fTotalNights, nights);
        EXPECT_EQ(form->fTotalPaxArrival, arrivals);
        // Guests without a group count under the first group by sort number.
        std::map<int, int> counted;
        TClientDataSet& groups = *form->CountryGroupDataSet;
        for (groups.First(); !groups.Eof(); groups.Next())
            if (const int guests = groups.FieldByName(S("Guests"))->AsInteger())
                counted[groups.FieldByName(S("CountryNumber"))->AsInteger()] = guests;
        std::map<int, int> expected = byGroup;
        if (expected.count(0)) {
            expected[HomeGroup()] += expected[0];
            expected.erase(0);
        }
        EXPECT_EQ(counted, expected);
        const int denmarkRooms = form->fTotalRooms;

        run(&TStatestik::rbHorestaCph);
        EXPECT_EQ(form->fTotalNights, nights);
        run(&TStatestik::rbGermany);
        EXPECT_EQ(form->fTotalNights, nights);
        EXPECT_EQ(form->fTotalRooms, denmarkRooms);
        run(&TStatestik::rbGreenland);
        EXPECT_EQ(form->fTotalSleepOver, nights);
        EXPECT_EQ(form->fTotalPax, arrivals);
        run(&TStatestik::rbFrance);
        EXPECT_EQ(form->fTotalSleepOver + form->fTotalSleepOverFrance, nights);
        EXPECT_EQ(form->fTotalSleepOverFrance, byGroup.count(HomeGroup()) ? byGroup[HomeGroup()] : 0);
        run(&TStatestik::rbFaroeIslands);
        int faroe = 0;
        for (form->FinalList->First(); !form->FinalList->Eof(); form->FinalList->Next())
            faroe += form->FinalList->FieldByName(S("GuestNight"))->AsInteger();
        EXPECT_EQ(faroe, nights);
        run(&TStatestik::rbIreland);
        int ireland = 0;
        for (form->MemTableNight->First(); !form->MemTableNight->Eof(); form->MemTableNight->Next())
            ireland += form->MemTableNight->FieldByName(S("NightTotal"))->AsInteger();
        EXPECT_EQ(ireland, nights);
        run(&TStatestik::rbNorway);
        EXPECT_EQ(form->GuestType1 + form->GuestType2 + form->GuestType3, nights);
        EXPECT_EQ(form->FIndland + form->FUdland, arrivals);
        run(&TStatestik::rbSweden);
        int sweden = 0;
        for (form->kbmMemTable1->First(); !form->kbmMemTable1->Eof(); form->kbmMemTable1->Next())
            sweden += form->kbmMemTable1->FieldByName(S("Count"))->AsInteger();
        EXPECT_EQ(sweden, nights);
    }
}

}   // namespace
