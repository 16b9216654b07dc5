// The set-up data of the demo's halls: table set-ups found by name and listed per hall,
// sub types and online booking types of a hall written through their link classes and read
// back as quoted texts, the booking-type check lists with their ticked keys, and the
// engine's links between booking types against plain selects.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/conference/HallSubTypeFX.h"
#include "Units/conference/HallSubTypeXtabFX.h"
#include "Units/conference/HallTableSetupFX.h"
#include "Units/conference/OnlineBookTypeFX.h"
#include "Units/conference/OnlineBookTypeHallXTabFX.h"
#include "Units/data/BasicClient.h"

namespace {

class THallSetupDataTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    // The demo's halls of the set-up data: its first hall has two sub types and one booking
    // type, "Sal D" one sub type and two booking types; "Sal E" and "Foyer" have none.
    int FirstHall() const
    {
        return Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE HotelNumber = %1 AND ISNULL(IsTable, 0) = 0")
                         .arg(DemoHotel));
    }
    int HallNamed(const char* AName) const
    {
        return Count(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE Name = '%1'").arg(QString::fromUtf8(AName)));
    }

    // Every row's columns, "/"-joined per row and ","-joined, in the rows' order.
    static QString Rows(TDataSet& ARows, const QStringList& AColumns)
    {
        QStringList rows;
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            QStringList values;
            for (const QString& column : AColumns)
                values << ARows.FieldByName(column)->AsString();
            rows << values.join(u'/');
        }
        return rows.join(u',');
    }
    QString PlainRows(const QString& ASQL) const
    {
        QStringList rows;
        for (const QList<TDbValue>& row : Query(ASQL).Rows) {
            QStringList values;
            for (const TDbValue& value : row)
                values << (value.IsNull() ? QString() : value.AsString());
            rows << values.join(u'/');
        }
        return rows.join(u',');
    }
};

TEST_F(THallSetupDataTest, TableSetupsAreFoundByNameAndListedPerHallWithTheirNotes)
{
    THallTableSetupFX* shared = THallTableSetupFX::Shared();
    ASSERT_EQ(shared, THallTableSetupFX::Shared());
    const struct {
        const char* Name;
        const char* Found;   // nullptr: not found
    } names[] = {{"u-SHAPE", "U-shape"}, {"classroom", "Classroom"}, {"U-shape ", nullptr}, {"Banquet", nullptr}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.Name);
        EXPECT_EQ(shared->Find(QString::fromLatin1(n.Name)), n.Found != nullptr);
        if (n.Found)
            EXPECT_EQ(shared->Properties->Text(), QString::fromLatin1(n.Found));
    }
    ASSERT_TRUE(shared->FindSortNumber(3));
    EXPECT_EQ(shared->Properties->Text(), QStringLiteral("Theatre"));
    EXPECT_FALSE(shared->FindSortNumber(99));
    // Without client rows the data class itself is searched.
    THallTableSetupFX own;
    own.Open();
    EXPECT_TRUE(own.Find(QStringLiteral("THEATRE")));

    // A hall's set-ups: one with a long note, one with a note of two characters.
    const int hall = FirstHall();
    Execute(QStringLiteral("UPDATE ConferenceroomSetup SET TableSetupNote = 'Projector at the back' WHERE ConferenceRoomSetupNumber = "
                           "(SELECT MIN(ConferenceRoomSetupNumber) FROM ConferenceroomSetup WHERE ConferenceRoomNumber = %1)").arg(hall));
    Execute(QStringLiteral("UPDATE ConferenceroomSetup SET TableSetupNote = 'ok' WHERE ConferenceRoomSetupNumber = "
                           "(SELECT MAX(ConferenceRoomSetupNumber) FROM ConferenceroomSetup WHERE ConferenceRoomNumber = %1)").arg(hall));
    THallTableSetupFX setups;
    setups.OpenWithHallNumber(hall);
    setups.Client()->Open();
    const QString expected = PlainRows(QStringLiteral(
        "SELECT s.ConferenceRoomSetupNumber, t.SortNumber, t.Text, s.MaxPax, CASE WHEN LEN(s.TableSetupNote) > 2 THEN ' N' ELSE '' END "
        "FROM ConferenceroomSetup s JOIN ConferenceroomTables t ON t.ConferenceRoomTableNumber = s.ConferenceRoomTableNumber "
        "WHERE s.ConferenceRoomNumber = %1 ORDER BY t.SortNumber").arg(hall));
    EXPECT_EQ(Rows(*setups.Client(), {"ConferenceRoomSetupNumber", "SortNumber", "Text", "MaxPax", "NOTE"}), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("/ N"))) << expected.toStdString();
    EXPECT_EQ(expected.count(u','), 1);
}

TEST_F(THallSetupDataTest, SubTypesOfAHallAreWrittenOnceAndReadAsQuotedTexts)
{
    Insert(QStringLiteral("ConferenceroomSubtypes"), {{QStringLiteral("ConferenceRoomSubTypeNumber"), 21}, {QStringLiteral("Text"), QStringLiteral("A")},
                                                      {QStringLiteral("SortNumber"), 11}});
    Insert(QStringLiteral("ConferenceroomSubtypes"), {{QStringLiteral("ConferenceRoomSubTypeNumber"), 22}, {QStringLiteral("Text"), QStringLiteral("B")},
                                                      {QStringLiteral("SortNumber"), 12}});
    const int hall = HallNamed("Foyer");
    ASSERT_GT(hall, 0);
    EXPECT_EQ(THallSubTypeXtabFX::GetHallSubtypes(hall), QString());
    const QString links = QStringLiteral("SELECT COUNT(*) FROM ConferenceRoomSubTypeRoomsEXTab WHERE ConferenceRoomNumber = %1").arg(hall);
    Committed([&](TDbState* AState) {
        THallSubTypeXtabFX::Add(AState, 21, hall);
        THallSubTypeXtabFX::Add(AState, 22, hall);
        // Already there, on the same state's own uncommitted rows.
        THallSubTypeXtabFX::Add(AState, 21, hall);
    });
    EXPECT_EQ(Count(links), 2);
    EXPECT_TRUE(THallSubTypeXtabFX::Exists(22, hall));
    EXPECT_FALSE(THallSubTypeXtabFX::Exists(22, FirstHall()));
    EXPECT_EQ(THallSubTypeXtabFX::GetHallSubtypes(hall), QStringLiteral("\"A\",\"B\""));

    const struct {
        const char* Name;
        int Hall;
        const char* Names;
    } lists[] = {{"two sub types", hall, "A, B"}, {"one sub type", HallNamed("Sal D"), "Ground floor"}, {"none", HallNamed("Sal E"), ""}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Name);
        THallSubTypeXtabFX texts;
        texts.OpenWithHallNumber(l.Hall);
        texts.Client()->Open();
        EXPECT_EQ(texts.NameAsCSV(), QString::fromLatin1(l.Names));
        // From the current row on: at the end nothing is left.
        EXPECT_EQ(texts.NameAsCSV(), QString());
    }

    Committed([&](TDbState* AState) { THallSubTypeXtabFX::Remove(AState, 21, hall); });
    EXPECT_EQ(THallSubTypeXtabFX::GetHallSubtypes(hall), QStringLiteral("\"B\""));
    Committed([&](TDbState* AState) { THallSubTypeXtabFX::RemoveAll(AState, hall); });
    EXPECT_EQ(Count(links), 0);

    // The deletes through the client rows take one hall's, or one sub type's, links alone.
    const int others = Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRoomSubTypeRoomsEXTab"));
    Committed([&](TDbState* AState) {
        THallSubTypeXtabFX::Add(AState, 21, hall);
        THallSubTypeXtabFX::Add(AState, 22, hall);
        THallSubTypeXtabFX::Add(AState, 22, HallNamed("Sal E"));
    });
    Committed([&](TDbState* AState) { THallSubTypeXtabFX::DeleteByHallId(AState, hall); });
    EXPECT_EQ(Count(links), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRoomSubTypeRoomsEXTab")), others + 1);
    Committed([&](TDbState* AState) { THallSubTypeXtabFX::DeleteBySubTypeId(AState, 22); });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRoomSubTypeRoomsEXTab")), others);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRoomSubTypeRoomsEXTab WHERE ConferenceRoomSubTypeNumber = 22")), 0);

    // The sub types in their display order, and the shared list of all of them.
    THallSubTypeFX subTypes;
    subTypes.OpenSubTypes();
    subTypes.Client()->Open();
    EXPECT_EQ(Rows(*subTypes.Client(), {"Text"}), PlainRows(QStringLiteral("SELECT Text FROM ConferenceroomSubtypes ORDER BY SortNumber")));
    EXPECT_EQ(THallSubTypeFX::Shared()->Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceroomSubtypes")));
}

TEST_F(THallSetupDataTest, OnlineBookingTypesOfAHallAreWrittenOnceAndReadAsQuotedNames)
{
    EXPECT_EQ(TOnlineBookTypeHallXTabFX::GetOnlineBooktypes(HallNamed("Sal D")), QStringLiteral("\"Meeting rooms\",\"Activities\""));
    const int hall = HallNamed("Foyer");
    EXPECT_EQ(TOnlineBookTypeHallXTabFX::GetOnlineBooktypes(hall), QString());
    const QString links = QStringLiteral("SELECT COUNT(*) FROM OnlineBookTypeHallXTab WHERE HallNumber = %1").arg(hall);
    Committed([&](TDbState* AState) {
        TOnlineBookTypeHallXTabFX::Add(AState, hall, 12);
        TOnlineBookTypeHallXTabFX::Add(AState, hall, 12);
        TOnlineBookTypeHallXTabFX::Add(AState, hall, 1);
    });
    EXPECT_EQ(Count(links), 2);
    EXPECT_TRUE(TOnlineBookTypeHallXTabFX::Exists(hall, 1));
    EXPECT_FALSE(TOnlineBookTypeHallXTabFX::Exists(hall, 2));
    Committed([&](TDbState* AState) { TOnlineBookTypeHallXTabFX::Remove(AState, hall, 12); });
    EXPECT_EQ(TOnlineBookTypeHallXTabFX::GetOnlineBooktypes(hall), QStringLiteral("\"Room extras\""));
    Committed([&](TDbState* AState) { TOnlineBookTypeHallXTabFX::RemoveAll(AState, hall); });
    EXPECT_EQ(Count(links), 0);
    EXPECT_EQ(TOnlineBookTypeHallXTabFX::GetOnlineBooktypes(HallNamed("Sal D")), QStringLiteral("\"Meeting rooms\",\"Activities\""));
}

TEST_F(THallSetupDataTest, TheCheckListTicksOnlyTheWholeNumbersOfItsList)
{
    for (const int type : {3, 7})
        Insert(QStringLiteral("OnlineBookType"), {{QStringLiteral("OnLineBookTypeNumber"), type}, {QStringLiteral("Number"), type},
                                                  {QStringLiteral("Name"), QStringLiteral("Type %1").arg(type)}});
    const struct {
        const char* List;
        const char* Keys;
        const char* Names;
    } cases[] = {{"", "", ""},
                 {"3,7", "3,7", "Type 3,Type 7"},
                 {"3,x", "3", "Type 3"},
                 {" 7 ,,3) OR (1=1", "7", "Type 7"},
                 {"x", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.List);
        TOnlineBookTypeFX types;
        types.SelectWithCSV(QString::fromLatin1(c.List));
        EXPECT_FALSE(types.SelectSQL().Text().contains(u'x'));
        types.Client()->Open();
        EXPECT_EQ(types.Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM OnlineBookType")));
        EXPECT_EQ(types.GetCheckedItemKeys(), QString::fromLatin1(c.Keys));
        EXPECT_EQ(types.GetCheckedItems(), QString::fromLatin1(c.Names));
    }
    // The hall set-up's list starts unticked.
    TOnlineBookTypeFX setup;
    setup.SelectForHallSetup();
    setup.Client()->Open();
    EXPECT_EQ(Rows(*setup.Client(), {"OnLineBookTypeNumber", "Selected"}),
              PlainRows(QStringLiteral("SELECT OnLineBookTypeNumber, 'False' FROM OnlineBookType")));
    EXPECT_EQ(TOnlineBookTypeFX::Shared()->Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM OnlineBookType")));
}

TEST_F(THallSetupDataTest, TheLinksBetweenBookingTypesEqualAPlainSelect)
{
    TOnlineBookTypeFX types;
    types.SelectWithLink();
    types.Client()->Open();
    QStringList names, keys;
    for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT OnLineBookTypeNumber FROM OnlineBookType ORDER BY OnLineBookTypeNumber")).Rows) {
        const int type = row.at(0).AsInteger();
        const QString linked = QStringLiteral("SELECT t.%1 FROM OnlineBookTypeXTab x JOIN OnlineBookType t ON t.OnLineBookTypeNumber = "
                                              "x.OnlineBookTypeLinkNumber WHERE x.OnlineBookTypeNumber = %2 ORDER BY t.OnLineBookTypeNumber");
        names << QString::number(type) + u'/' + PlainRows(linked.arg(QStringLiteral("Name")).arg(type)).replace(u',', QStringLiteral(", "));
        keys << QString::number(type) + u'/' + PlainRows(linked.arg(QStringLiteral("OnLineBookTypeNumber")).arg(type));
    }
    TDataSet& rows = *types.Client();
    QStringList shownNames, shownKeys;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString type = rows.FieldByName(QStringLiteral("OnLineBookTypeNumber"))->AsString() + u'/';
        shownNames << type + rows.FieldByName(QStringLiteral("OnlineLinkTypes"))->AsString();
        shownKeys << type + rows.FieldByName(QStringLiteral("OnlineLinkTypeKeys"))->AsString();
        EXPECT_EQ(rows.FieldByName(QStringLiteral("OnlineLinkTypeSaveKeys"))->AsString(), rows.FieldByName(QStringLiteral("OnlineLinkTypeKeys"))->AsString());
    }
    shownNames.sort();
    shownKeys.sort();
    names.sort();
    keys.sort();
    EXPECT_EQ(shownNames, names);
    EXPECT_EQ(shownKeys, keys);
    // The demo links two types, one of them to two others.
    EXPECT_TRUE(shownKeys.contains(QStringLiteral("11/1,2")));
    EXPECT_TRUE(shownNames.contains(QStringLiteral("11/Room extras, Meals")));
    EXPECT_TRUE(shownKeys.contains(QStringLiteral("1/")));
    // Another mode, or a type that does not exist, links nothing.
    EXPECT_EQ(Values(QStringLiteral("SELECT dbo.GetOnlineBookTypeLinks(11, 2)")), QString());
    EXPECT_EQ(Values(QStringLiteral("SELECT dbo.GetOnlineBookTypeLinks(987, 1)")), QString());
}

}   // namespace
