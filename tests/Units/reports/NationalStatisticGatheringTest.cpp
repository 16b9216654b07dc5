// The counting of each statistics target on small hand-made guest lists (the edge cases of
// each target) and on the demo chain with the national statistics codes, where the totals
// of every target, Iceland's countries and purposes and Copenhagen's purposes, sold rooms
// and weekend guests are checked against plain selects of the months around the system date.
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"
#include "tests/Units/reports/NationalStatisticPlainCounts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/login/LoginSMX.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <numeric>

namespace {

using namespace NationalStatisticPlainCounts;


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

class TNationalStatisticGatheringTest : public TNationalStatisticDemoTest {
protected:
    // The window on a month, the target checked and its datasets prepared as a run does.
    TStatestik* Prepared(QRadioButton* TStatestik::*AToggle, const QDate& AMonth)
    {
        TStatestik* form = OpenFor(AToggle, AMonth);
        if (!form)
            return nullptr;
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
        // A named guest who comes a day after its line's booking row and leaves with it is one
        // of the row's persons: neither its arrival nor its nights count again.
        form->PrepareStatisticDatasets();
        TGuestList named;
        named.Add({1, 7, QDate(2025, 3, 3), 3, 2, 1, 0, 0, 0, 9, 0}, from, to, true);
        named.Add({1, 7, QDate(2025, 3, 4), 2, 1, 1, 0, 0, 0, 9, 1}, from, to, true);
        form->CountIceland(named.List);
        EXPECT_EQ(FieldOf(*form->FinalList, "CountryNumber", 7, "Arrivals"), 2);
        EXPECT_EQ(FieldOf(*form->FinalList, "CountryNumber", 7, "Guests"), 3 * 2);
        EXPECT_EQ(form->fTotalRooms, 3);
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
        // The bands hold the form's own texts beside the group columns made at run time.
        const auto madeAtRunTime = [form](const char* ABand, const char* APattern) {
            const QRegularExpression made(S(APattern));
            TppBand* band = form->IrishBand(ABand);
            int count = 0;
            for (int i = 0; i < band->ComponentCount(); ++i)
                count += made.match(band->Components(i)->Name()).hasMatch() ? 1 : 0;
            return count;
        };
        EXPECT_EQ(madeAtRunTime("ppSummaryBand6", "^ppdbCalcSummaryIENight\\d+$"), TStatestik::MaxIrishNightGroups);
        EXPECT_EQ(madeAtRunTime("ppGroupFooterBand4", "^ppdbCalcIENight\\d+$"), TStatestik::MaxIrishNightGroups);
        EXPECT_EQ(madeAtRunTime("ppDetailBand30", "^ppdbtIENight\\d+$"), TStatestik::MaxIrishNightGroups);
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

// Cancel on the progress window stops a gathering between rows, both where the walk lets
// the event loop run (Denmark) and where it keeps it waiting (Norway, every few hundred
// rows); the next output gathers again from the start.
TEST_F(TNationalStatisticGatheringTest, ACancelledOutputStopsTheGatheringAndTheNextRunCountsAgain)
{
    TStatestik* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(QDate(FDemo->Options().Today.year(), FDemo->Options().Today.month(), 1)));
    for (QRadioButton* TStatestik::*toggle : {&TStatestik::rbDenmark, &TStatestik::rbNorway}) {
        (form->*toggle)->setChecked(true);
        SCOPED_TRACE((form->*toggle)->objectName().toStdString());
        const auto figures = [form] {
            return std::vector<int>{form->fTotalNights, form->fTotalRooms, form->FIndland, form->FUdland,
                                    form->FNumberOfRooms};
        };
        ReportProgress::StartOutput(*form);
        form->GatherStatistics();
        const std::vector<int> whole = figures();
        ASSERT_GT(std::accumulate(whole.begin(), whole.end(), 0), 0);
        ReportProgress::StartOutput(*form);
        ReportProgress::MarkCancelled(*form);
        EXPECT_THROW(form->GatherStatistics(), EReportCancelled);
        ReportProgress::StartOutput(*form);
        form->GatherStatistics();
        EXPECT_EQ(figures(), whole);
    }
}

TEST_F(TNationalStatisticGatheringTest, EveryTargetsTotalsOnTheDemoChainAreThePlainCountsOfTheMonth)
{
    const std::vector<QDate> months = DemoMonths(FDemo->Options().Today);
    for (const QDate& month : months) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const QDate last = month.addMonths(1).addDays(-1);
        int nights = 0, arrivals = 0;
        std::map<int, int> byGroup;
        for (QDate d = month; d <= last; d = d.addDays(1)) {
            for (const bool arriving : {false, true}) {
                for (const auto& [group, persons] : PersonsByGroup(d, arriving)) {
                    (arriving ? arrivals : nights) += persons;
                    if (!arriving)
                        byGroup[group] += persons;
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

TEST_F(TNationalStatisticGatheringTest, IcelandsCountriesPurposesAndRoomsOnTheDemoChainAreThePlainCountsOfTheMonth)
{
    ASSERT_EQ(THotelSetupTX::SettingInt(TSetting::hsPurposeGroups, 0) & 0x7F, 0);
    const QString nightSql = IcelandNight();
    bool anyWithoutRow = false;
    for (const QDate& month : DemoMonths(FDemo->Options().Today)) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const QDate last = month.addMonths(1).addDays(-1);
        const TDbParams period{{S("H"), Hotel}, {S("X"), 0}, {S("F"), Day8(month)}, {S("T"), Day8(last)}};
        auto [guests, byPurpose, arrivals, rooms] = IcelandMonth(month);
        DropZeros(guests);
        DropZeros(arrivals);
        ASSERT_FALSE(guests.empty());
        ASSERT_FALSE(arrivals.empty());

        TStatestik* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
        ASSERT_NE(form, nullptr);
        form->SetFromDate(DateTimeFromQDate(month));
        form->rbIceland->setChecked(true);
        form->GatherStatistics();
        EXPECT_EQ(ColumnBy(*form->FinalList, "CountryNumber", "Arrivals"), arrivals);
        EXPECT_EQ(ColumnBy(*form->FinalList, "CountryNumber", "Guests"), guests);
        EXPECT_EQ(form->fTotalRooms, rooms);
        // A parent purpose without a row of its own counts under the last row by sort order.
        TClientDataSet& purposes = *form->FPurposeCL;
        purposes.Last();
        const int lastPurpose = purposes.FieldByName(S("Id"))->AsInteger();
        std::map<int, int> expected;
        for (const auto& [purpose, persons] : byPurpose)
            expected[purposes.Locate(S("Id"), Variant(purpose)) ? purpose : lastPurpose] += persons;
        DropZeros(expected);
        EXPECT_EQ(ColumnBy(purposes, "Id", "Count"), expected);

        // The hard case of the month: guests in house whose country arrived in no row by then.
        int inHouse = 0;
        for (const auto& [group, persons] : PersonsByGroup(month, false))
            inHouse += persons;
        TDbParams first = period;
        first.Set(S("D"), Day8(month));
        const TDbResultSet counted = Query(nightSql, first);
        int countedFirst = 0;
        for (int i = 0; i < counted.RowCount(); ++i)
            countedFirst += counted.Value(i, 2).AsInteger();
        anyWithoutRow = anyWithoutRow || countedFirst < inHouse;
    }
    // The check reaches guests whose nights do not count for want of a country row.
    EXPECT_TRUE(anyWithoutRow);
}

TEST_F(TNationalStatisticGatheringTest, CopenhagensPurposesSoldRoomsAndWeekendGuestsOnTheDemoChainAreThePlainCountsOfTheMonth)
{
    // The first seven active purpose codes by sort order are the entries; the others count
    // under the first. Some stays get the eighth and ninth code so that the demo has them.
    const TDbResultSet codes = Query(S("SELECT PurposeCodeNumber FROM PurposeCodes WHERE ISNULL(MarkAsDeleted, 0) = 0 ORDER BY SortNumber"));
    ASSERT_GE(codes.RowCount(), 9);
    std::vector<QString> entries;
    for (int i = 0; i < 7; ++i)
        entries.push_back(QString::number(codes.Value(i, 0).AsInteger()));
    Execute(S("UPDATE Reservations SET PurposeCode = :P WHERE ReferenceNumber % 5 = 1"), {{S("P"), codes.Value(7, 0).AsInteger()}});
    Execute(S("UPDATE Reservations SET PurposeCode = :P WHERE ReferenceNumber % 5 = 2"), {{S("P"), codes.Value(8, 0).AsInteger()}});
    // The guests in the owned rooms become their owners: owner stays, which the toggle leaves
    // out or keeps.
    Execute(S("UPDATE ReservationAddress SET Link = (SELECT MAX(o.CustomerNumber) FROM ReservationAddressXTab x "
              "  JOIN ReservationRoomLineXTab lx ON lx.ReferenceNumber = x.ReferenceNumber AND lx.GuestNumber = x.GuestNumber "
              "  JOIN ReservationRoomLine l ON l.LineNumber = lx.LineNumber JOIN Rooms o ON o.RoomNumber = l.RoomNumber "
              "  WHERE x.AddressNumber = ReservationAddress.AddressNumber AND o.CustomerNumber > 0) "
              "WHERE AddressType = 1 AND AddressNumber IN (SELECT x.AddressNumber FROM ReservationAddressXTab x "
              "  JOIN ReservationRoomLineXTab lx ON lx.ReferenceNumber = x.ReferenceNumber AND lx.GuestNumber = x.GuestNumber "
              "  JOIN ReservationRoomLine l ON l.LineNumber = lx.LineNumber JOIN Rooms o ON o.RoomNumber = l.RoomNumber "
              "  WHERE o.CustomerNumber > 0)"));
    const QString nightSql = NightByPurpose();
    int ownerRooms = 0;
    for (const QDate& month : DemoMonths(FDemo->Options().Today)) {
        for (const TReportOwnerReservation owners : {TReportOwnerReservation::rorIncluded, TReportOwnerReservation::rorExcluded}) {
            const bool excluded = owners == TReportOwnerReservation::rorExcluded;
            SCOPED_TRACE((month.toString(Qt::ISODate) + (excluded ? S(" without owners") : S(" with owners"))).toStdString());
            const QDate last = month.addMonths(1).addDays(-1);
            std::map<QString, int> purposes;
            for (const QString& entry : entries)
                purposes[entry] = 0;
            std::map<int, int> soldRooms;
            int weekend = 0, weekday = 0, rooms = 0, nights = 0;
            for (QDate d = month; d <= last; d = d.addDays(1)) {
                const TDbResultSet rows = Query(
                    nightSql, {{S("H"), Hotel}, {S("X"), excluded ? 1 : 0}, {S("F"), Day8(month)}, {S("T"), Day8(last)}, {S("D"), Day8(d)}});
                for (int i = 0; i < rows.RowCount(); ++i) {
                    const QString code = QString::number(rows.Value(i, 0).AsInteger());
                    const int persons = rows.Value(i, 1).AsInteger(), sold = rows.Value(i, 2).AsInteger();
                    purposes[std::find(entries.begin(), entries.end(), code) != entries.end() ? code : entries.front()] += sold;
                    soldRooms[d.day()] += sold;
                    rooms += sold;
                    nights += persons;
                    // Friday to Sunday nights are the weekend's.
                    (d.dayOfWeek() >= Qt::Friday ? weekend : weekday) += persons;
                }
            }
            DropZeros(soldRooms);
            ASSERT_GT(weekend, 0);
            ASSERT_GT(weekday, 0);
            ownerRooms += excluded ? -rooms : rooms;

            TStatestik* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
            ASSERT_NE(form, nullptr);
            form->SetFromDate(DateTimeFromQDate(month));
            form->clbTurnoverGrpAccom->SetChecked(0, true);
            form->clbTurnoverGrpBreakfast->SetChecked(1, true);
            form->rbHorestaCph->setChecked(true);
            ASSERT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
            ReportOwnerToggle::SetOwnerState(*form->CheckBoxOwnerReservation1, owners);
            form->GatherStatistics();
            EXPECT_EQ(form->PurposeOrder, entries);
            EXPECT_EQ(form->PurposeList, purposes);
            EXPECT_GT(purposes[entries.front()], 0);
            EXPECT_EQ(form->fTotalRooms, rooms);
            EXPECT_EQ(form->fTotalNights, nights);
            EXPECT_EQ(form->FGuestWeekEnd, weekend);
            EXPECT_EQ(form->FGuestWeekDay, weekday);
            ASSERT_TRUE(form->FclDay);
            std::map<int, int> byDay;
            for (form->FclDay->First(); !form->FclDay->Eof(); form->FclDay->Next())
                if (const int sold = form->FclDay->FieldByName(S("SoldRooms"))->AsInteger())
                    byDay[QDateFromDateTime(form->FclDay->FieldByName(S("DateStamp"))->AsDateTime()).day()] += sold;
            EXPECT_EQ(byDay, soldRooms);
        }
    }
    // The owner stays are in the months counted.
    EXPECT_GT(ownerRooms, 0);
}

}   // namespace
