// The small shared code tables: guest types, recurring rules, addresses and country groups.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/AddressFX.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/dataclasses/KeySystemFX.h"
#include "Units/dataclasses/RulesFX.h"
#include "Units/startup/UnitTable.h"

namespace {

class TSmallDataClassesTest : public TDataClassesTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        TDataClassesTest::SetUp();
    }

    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TDataClassesTest::TearDown();
    }

};

TEST_F(TSmallDataClassesTest, DeletedGuestTypesAreLeftOutUnlessAllAreAskedFor)
{
    EXPECT_EQ(TGuestTypeFX::GetNextTypeNumber(), 1);
    Execute(QStringLiteral("INSERT INTO GuestTypes (TypeNumber, Text, SortNumber, MarkAsDeleted) VALUES "
                           "(1, 'Leisure', 2, NULL), (2, 'Business', 1, NULL), (3, 'Old', 0, 45000.5), (7, 'Crew', 3, NULL)"));
    TGuestTypeFX active(nullptr, TXState::GetDefaultState());
    active.Open();
    EXPECT_EQ(ColumnValues(active, QStringLiteral("Text")), QStringLiteral("Business,Leisure,Crew"));
    TGuestTypeFX all(nullptr, TXState::GetDefaultState());
    all.SelectAll();
    all.Open();
    EXPECT_EQ(ColumnValues(all, QStringLiteral("Text")), QStringLiteral("Old,Business,Leisure,Crew"));
    TGuestTypeFX includingDeleted(nullptr, TXState::GetDefaultState());
    includingDeleted.IncludeMarkAsDeleted(true);
    includingDeleted.Open();
    EXPECT_EQ(includingDeleted.RecordCount(), 4);

    struct Case {
        int Type;
        bool Is;
        const char* Text;
    };
    const Case cases[] = {{1, true, "Leisure"}, {3, false, ""}, {99, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(TGuestTypeFX::IsGuestType(c.Type), c.Is);
        EXPECT_EQ(TGuestTypeFX::GuestTypeText(c.Type), QString::fromUtf8(c.Text));
    }
    EXPECT_EQ(TGuestTypeFX::GetNextTypeNumber(), 8);
    EXPECT_EQ(ColumnValues(*TGuestTypeFX::Shared()->Client(), QStringLiteral("Text")), QStringLiteral("Business,Leisure,Crew"));
    EXPECT_EQ(TGuestTypeFX::Shared(), TGuestTypeFX::Shared());
}

TEST_F(TSmallDataClassesTest, RulesOfOneKindAsAChoiceList)
{
    Execute(QStringLiteral("INSERT INTO Rules (Id, Period, Rulename, RuleType) VALUES (1, 1, 'Arrive', %1), "
                           "(2, 1, 'Leave', %2), (3, 2, 'Arrive late', %1)")
                .arg(Ord(TRecurringRule::rtArrival))
                .arg(Ord(TRecurringRule::rtDeparture)));
    TRulesFX rules(nullptr, TXState::GetDefaultState());
    rules.SelectForSelect(TRecurringRule::rtArrival);
    rules.Open();
    EXPECT_EQ(ColumnValues(rules, QStringLiteral("Rulename")), QStringLiteral("Arrive,Arrive late"));
    for (rules.First(); !rules.Eof(); rules.Next())
        EXPECT_FALSE(rules.FieldByName(QStringLiteral("Checked"))->AsBoolean());
    EXPECT_EQ(KeyCardSystemNames.back(), QStringLiteral("TimeLox"));
}

TEST_F(TSmallDataClassesTest, CountryGroupsOfTheFirstAndSecondGrouping)
{
    EXPECT_EQ(TCountryGroupFX::GetMaxGroupNumber(TGroupSortSearch::gssBoth), 0);
    Execute(QStringLiteral("INSERT INTO CountryGroups (GroupNumber, GroupName, GroupSortNumber, SortNumber2) VALUES "
                           "(1, 'Nordic', 1, NULL), (2, 'Europe', 2, 0), (3, 'World', 0, 0)"));
    EXPECT_EQ(TCountryGroupFX::GetMaxGroupNumber(TGroupSortSearch::gssGroupSort1), 2);
    EXPECT_EQ(TCountryGroupFX::GetMaxGroupNumber(TGroupSortSearch::gssGroupSort2), 0);
    EXPECT_EQ(TCountryGroupFX::GetMaxGroupNumber(TGroupSortSearch::gssBoth), 3);
    EXPECT_EQ(TCountryGroupFX::GetCount(), 2);
    EXPECT_EQ(ColumnValues(*TCountryGroupFX::Shared()->Client(), QStringLiteral("GroupName")), QStringLiteral("Nordic,Europe"));
    TCountryGroupFX second(nullptr, TXState::GetDefaultState());
    second.SelectByGroupSort(TGroupSortSearch::gssGroupSort2);
    second.Open();
    EXPECT_TRUE(second.IsEmpty());
}

TEST_F(TSmallDataClassesTest, AddressesAndKeySystems)
{
    Execute(QStringLiteral("INSERT INTO Address (Id, StreetName, StreetNumber, FK_CountryNumber, City) VALUES "
                           "(1, 'Strandvej', '12', 1, 'Skagen')"));
    TAddressFX address(nullptr, TXState::GetDefaultState());
    address.Properties->SetId(1);
    address.Open();
    EXPECT_EQ(address.Properties->City(), QStringLiteral("Skagen"));
    KeySystemFX::TUnitController::Initialization();
    EXPECT_EQ(KeySystemFX::SharedInstance(), nullptr);
    KeySystemFX::SharedInstance() = std::make_unique<TKeySystemFX>(nullptr, TXState::GetDefaultState());
    KeySystemFX::TUnitController::Finalization();
    EXPECT_EQ(KeySystemFX::SharedInstance(), nullptr);
}

}   // namespace
