// The small tables around the rooms: sectors and cleaning stations with their cached
// lists, room sub-types with their shared lists, checked links and letter texts, the
// alternative room types and the chain room types.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

namespace {

class TRoomCodeTablesTest : public TRoomsTest {
protected:
    template <typename T>
    static QString Column(T& AFX, const QString& AColumn)
    {
        if (!AFX.Client()->Active())
            AFX.Client()->Open();
        return ColumnValues(*AFX.Client(), AColumn);
    }
};

TEST_F(TRoomCodeTablesTest, SectorsAndStationsAreListedBySortNumberThenNameAndReadOnce)
{
    for (const char* table : {"Sectors", "CleaningStations"}) {
        const QString key = QLatin1String(table) == QLatin1String("Sectors") ? QStringLiteral("SectorNumber")
                                                                             : QStringLiteral("CleaningStationNumber");
        Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Execute(QStringLiteral("INSERT INTO %1 (%2, Name, SortNumber) VALUES (1, 'West', 2), (2, 'Annex', 2), (3, 'North', 1)")
                    .arg(QLatin1String(table), key));
    }
    TSectorFX* sectors = TSectorFX::Shared();
    TCleaningStationFX* stations = TCleaningStationFX::Shared();
    EXPECT_EQ(Column(*sectors, QStringLiteral("Name")), QStringLiteral("North,Annex,West"));
    EXPECT_EQ(Column(*stations, QStringLiteral("Name")), QStringLiteral("North,Annex,West"));
    // Rows added afterwards are not seen: the list is read once.
    Execute(QStringLiteral("INSERT INTO Sectors (SectorNumber, Name, SortNumber) VALUES (4, 'East', 0)"));
    EXPECT_EQ(TSectorFX::Shared(), sectors);
    EXPECT_EQ(Column(*TSectorFX::Shared(), QStringLiteral("Name")), QStringLiteral("North,Annex,West"));
    EXPECT_EQ(TCleaningStationFX::Shared(), stations);
    // A new start of the unit reads it again.
    SectorFX::TUnitController::Initialization();
    EXPECT_EQ(Column(*TSectorFX::Shared(), QStringLiteral("Name")), QStringLiteral("East,North,Annex,West"));
}

TEST_F(TRoomCodeTablesTest, SubTypesTheirSharedListsAndWhetherOneMayBeDeleted)
{
    Execute(QStringLiteral("INSERT INTO RoomSubTypes (RoomSubTypeNumber, Text, Description, SortNumber) VALUES "
                           "(91, 'Sea view', 'Faces the sea', 2), (92, 'Balcony', 'Own balcony', 1), (93, 'Quiet', NULL, 2)"));
    Execute(QStringLiteral("INSERT INTO RoomRoomSubTypeXTab (RoomNumber, SubTypeNumber) VALUES (1, 91), (1, 92), (2, 91)"));
    EXPECT_EQ(Column(*TRoomSubTypeFX::Shared(), QStringLiteral("Text")), QStringLiteral("Balcony,Quiet,Sea view"));
    TRoomSubTypeFX* links = TRoomSubTypeFX::SharedSubTypes();
    EXPECT_EQ(links->Client()->RecordCount(), 3);
    EXPECT_TRUE(links->Client()->Locate(QStringLiteral("RoomNumber;RoomSubTypeNumber"), QList<Variant>{2, 91}));
    EXPECT_EQ(links->Client()->FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger(),
              Count(QStringLiteral("SELECT RoomTypeNumber FROM Rooms WHERE RoomNumber = 2")));
    EXPECT_FALSE(links->Client()->Locate(QStringLiteral("RoomNumber;RoomSubTypeNumber"), QList<Variant>{2, 92}));
    for (const auto& [number, deletable] : {std::pair{91, false}, std::pair{93, true}, std::pair{0, false}, std::pair{-5, false}}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(TRoomSubTypeFX::CanDelete(number), deletable);
    }
}

TEST_F(TRoomCodeTablesTest, CheckedLinksLoseTheUncheckedAndLetterTextsFallBackToTheSubType)
{
    Execute(QStringLiteral("INSERT INTO RoomSubTypes (RoomSubTypeNumber, Text, Description, SortNumber) VALUES "
                           "(91, 'Sea view', 'Faces the sea', 2), (92, 'Balcony', 'Own balcony', 1)"));
    Execute(QStringLiteral("INSERT INTO RoomRoomSubTypeXTab (RoomNumber, SubTypeNumber) VALUES (1, 91), (1, 92), (2, 91)"));
    TRoomSubTypeXTabFX checked;
    checked.SelectWithChecked(true);
    checked.Properties->SetRoomNumber(1);
    EXPECT_EQ(Column(checked, QStringLiteral("Checked")), QStringLiteral("True,True"));
    EXPECT_EQ(Column(checked, QStringLiteral("Text")), QStringLiteral("Sea view,Balcony"));
    // The room manager unchecks one in the client dataset; the filter stays as it was.
    TBasicClient& rows = *checked.Client();
    ASSERT_TRUE(rows.Locate(QStringLiteral("SubTypeNumber"), 92));
    rows.Edit();
    rows.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    rows.Post();
    rows.SetFilter(QStringLiteral("SubTypeNumber = 91"));
    rows.SetFiltered(true);
    checked.DeleteUncheckedRows();
    EXPECT_TRUE(rows.Filtered());
    rows.SetFiltered(false);
    EXPECT_EQ(Column(checked, QStringLiteral("SubTypeNumber")), QStringLiteral("91"));
    TRoomSubTypeXTabFX unchecked;
    unchecked.SelectWithChecked(false);
    unchecked.DeleteUncheckedRows();
    EXPECT_FALSE(unchecked.HasClient() && unchecked.Client()->Active());
    EXPECT_EQ(Column(unchecked, QStringLiteral("Checked")), QStringLiteral("False,False,False"));

    const int country = Count(QStringLiteral("SELECT MIN(CountryNumber) FROM Countries"));
    Execute(QStringLiteral("INSERT INTO Translation (Type, ObjectNumber, CountryNumber, Name, Description1) VALUES "
                           "(3, 91, %1, 'Havudsigt', 'Vender mod havet')").arg(country));
    for (const auto& [countryNumber, texts] :
         {std::pair{country, "Havudsigt|Vender mod havet,Balcony|Own balcony"}, std::pair{country + 1, "Sea view|Faces the sea,Balcony|Own balcony"},
          std::pair{0, "Sea view|Faces the sea,Balcony|Own balcony"}}) {
        SCOPED_TRACE(countryNumber);
        TRoomSubTypeXTabFX letter;
        letter.SelectForLetter(1, countryNumber);
        letter.SetOrderBySQL(QStringLiteral("ORDER BY RS.SortNumber DESC"));
        letter.Open();
        QStringList rowsText;
        for (letter.First(); !letter.Eof(); letter.Next())
            rowsText << letter.FieldByName(QStringLiteral("Text"))->AsString() + u'|' + letter.FieldByName(QStringLiteral("Description"))->AsString();
        EXPECT_EQ(rowsText.join(u','), QLatin1String(texts));
    }
}

TEST_F(TRoomCodeTablesTest, AlternativeRoomTypesByRoomTypeAndByPriority)
{
    Execute(QStringLiteral("INSERT INTO RoomtypeRoomTypeXTAB (PrimaryRoomTypeNumber, SecondayRoomTypeNumber, Priority) VALUES "
                           "(1, 3, 2), (1, 2, 1), (2, 1, 1), (3, 4, 3)"));
    TRoomTypeRoomTypeXTABFX* byType = TRoomTypeRoomTypeXTABFX::ByRoomType(1);
    EXPECT_EQ(Column(*byType, QStringLiteral("SecondayRoomTypeNumber")), QStringLiteral("2,3"));
    // Every call reads again: another type, or rows written since.
    EXPECT_EQ(TRoomTypeRoomTypeXTABFX::ByRoomType(2), byType);
    EXPECT_EQ(Column(*byType, QStringLiteral("SecondayRoomTypeNumber")), QStringLiteral("1"));
    TRoomTypeRoomTypeXTABFX* byPriority = TRoomTypeRoomTypeXTABFX::SharedByPriority();
    EXPECT_EQ(Column(*byPriority, QStringLiteral("PrimaryRoomTypeNumber")), QStringLiteral("1,2,1,3"));
    Execute(QStringLiteral("INSERT INTO RoomtypeRoomTypeXTAB (PrimaryRoomTypeNumber, SecondayRoomTypeNumber, Priority) VALUES (5, 1, 0)"));
    EXPECT_EQ(Column(*TRoomTypeRoomTypeXTABFX::SharedByPriority(), QStringLiteral("PrimaryRoomTypeNumber")), QStringLiteral("5,1,2,1,3"));

    // Deleting a type's links keeps an earlier filter in force.
    TRoomTypeRoomTypeXTABFX links;
    links.Client()->Open();
    links.Client()->SetFilter(QStringLiteral("Priority < 3"));
    links.Client()->SetFiltered(true);
    links.DeleteByRoomType(1);
    EXPECT_EQ(links.Client()->Filter(), QStringLiteral("Priority < 3"));
    EXPECT_TRUE(links.Client()->Filtered());
    links.Client()->SetFiltered(false);
    EXPECT_EQ(Column(links, QStringLiteral("PrimaryRoomTypeNumber")).split(u',').count(QStringLiteral("1")), 0);
    EXPECT_EQ(links.Client()->RecordCount(), 3);
}

TEST_F(TRoomCodeTablesTest, ChainRoomTypesBySortOrderWithTheHotelTypesText)
{
    Execute(QStringLiteral("INSERT INTO ChainRoomTypes (ChainRoomTypeNumber, ProductRoomTypeNumber, SortOrder, Type) VALUES "
                           "(1, 2, 2, 'CDBL'), (2, 1, 1, 'CSGL'), (3, 3, 2, 'CAAA')"));
    TChainRoomTypeFX* chain = TChainRoomTypeFX::Shared();
    EXPECT_EQ(TChainRoomTypeFX::Shared(), chain);
    EXPECT_EQ(Column(*chain, QStringLiteral("Type")), QStringLiteral("CSGL,CAAA,CDBL"));
    TExtSQLQuery types;
    types.SQL().SetText(QStringLiteral("SELECT RoomTypeNumber, Type FROM RoomTypes"));
    TChainRoomTypeFX withText;
    withText.AddProductRoomTypeLookupField(types);
    withText.Properties->SetChainRoomTypeNumber(1);
    withText.Client()->Open();
    EXPECT_EQ(withText.Client()->FieldByName(QStringLiteral("ProductRoomTypeStr"))->AsString(),
              Query(QStringLiteral("SELECT Type FROM RoomTypes WHERE RoomTypeNumber = 2")).Value(0, 0).AsString());
}

}   // namespace
