// The rooms data class: its hotel selects and the master and sub numbers of parent and
// child rooms, the look-ups of one room and in the shared instance, the small writes, the
// sub types of a room and the look-up columns; and every list argument refused when it is
// not a list of whole numbers.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/rooms/CleanStatusLogFX.h"

namespace {

class TRoomSelectsTest : public TRoomsTest {
protected:
    // The shown numbers of the select's rows, in its order.
    static QString Numbers(TRoomFX& AFX)
    {
        AFX.Client()->Open();
        return ColumnValues(*AFX.Client(), QStringLiteral("Number"));
    }
    int Rooms(const QString& AWhere = QStringLiteral("1 = 1")) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE ") + AWhere);
    }
};

TEST_F(TRoomSelectsTest, HotelSelectsKeepTheHotelsRoomsAndThoseWithoutHotel)
{
    AddRoom(9001, 990, -1);
    AddRoom(9002, 101, 2);
    const int firstType = Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM Rooms"));
    const struct {
        const char* Case;
        std::function<void(TRoomFX&)> Select;
        int Rows;
        bool ByNumber;
    } cases[] = {
        {"integer -1 empties the where lines", [](TRoomFX& fx) { fx.SelectHotelNumber(-1); }, Rooms(), false},
        {"integer 1 with the rooms without hotel", [](TRoomFX& fx) { fx.SelectHotelNumber(1); }, Rooms(QStringLiteral("ISNULL(HotelNumber, 1) = 1")), false},
        {"integer 2 under an alias", [](TRoomFX& fx) { fx.SelectHotelNumber(2, QStringLiteral("Rooms")); }, 2, false},
        {"list of hotels, no hotel counting as 0", [](TRoomFX& fx) { fx.SelectHotelNumber(QStringLiteral("0, 2"), QString()); }, 2, false},
        {"list -1 adds nothing but sorts", [](TRoomFX& fx) { fx.SelectHotelNumber(QStringLiteral("-1"), QString(), QString()); }, Rooms(), true},
        {"empty lists add nothing but sort", [](TRoomFX& fx) { fx.SelectHotelNumber(QString(), QString(), QString()); }, Rooms(), true},
        {"hotel and room types", [firstType](TRoomFX& fx) { fx.SelectHotelNumber(1, QString::number(firstType), QString()); },
         Rooms(QStringLiteral("HotelNumber = 1 AND RoomTypeNumber = %1").arg(firstType)), true},
        {"with the type, of a hotel list", [](TRoomFX& fx) { fx.SelectWithType(QStringLiteral("2")); }, 1, false},
        {"the hotels of the housekeeper", [](TRoomFX& fx) {
             fx.SelectWithType();
             fx.SelectByLoginHotels(Housekeeper);
         },
         Rooms(QStringLiteral("HotelNumber = 1")), false},
        {"a user of no hotel", [](TRoomFX& fx) {
             fx.SelectWithType();
             fx.SelectByLoginHotels(99999);
         },
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TRoomFX fx;
        c.Select(fx);
        const QStringList numbers = Numbers(fx).split(u',', Qt::SkipEmptyParts);
        EXPECT_EQ(numbers.size(), c.Rows);
        if (!c.ByNumber)
            continue;
        for (qsizetype i = 1; i < numbers.size(); ++i)
            EXPECT_LE(numbers[i - 1].toInt(), numbers[i].toInt());
    }
}

TEST_F(TRoomSelectsTest, ParentRoomsAreFollowedByTheirChildrenWithMasterAndSubNumbers)
{
    const int parent = AddRoom(9010, 10);
    AddRoom(9012, 12, Hotel, parent);
    AddRoom(9011, 11, Hotel, parent);
    AddRoom(9009, 9);
    for (const bool withType : {true, false}) {
        SCOPED_TRACE(withType);
        TRoomFX fx;
        if (withType)
            fx.SelectWithTypeOrderByMasterSub();
        else
            fx.SelectAllRooms();
        fx.SelectByNumber(QStringLiteral("9, 10,11,12"));
        fx.Client()->Open();
        QStringList rows;
        for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
            rows << QStringLiteral("%1/%2/%3")
                        .arg(fx.Properties->Number())
                        .arg(fx.Client()->FieldByName(QStringLiteral("MasterNumber"))->AsInteger())
                        .arg(fx.Client()->FieldByName(QStringLiteral("SubNumber"))->AsInteger());
        EXPECT_EQ(rows.join(u' '), QStringLiteral("9/9/-1 10/10/-1 11/10/11 12/10/12"));
        if (withType)
            EXPECT_FALSE(fx.Client()->FieldByName(QStringLiteral("Type"))->AsString().isEmpty());
    }
}

TEST_F(TRoomSelectsTest, LookUpsOfOneRoomAndTheirNotFoundValues)
{
    AddRoom(9001, 990, -1);
    const int otherHotel = AddRoom(9002, 101, 2);
    EXPECT_EQ(TRoomFX::GetRoomIDFromRoomNumber(101, 1), Count(QStringLiteral("SELECT RoomNumber FROM Rooms WHERE Number = 101 AND HotelNumber = 1")));
    EXPECT_EQ(TRoomFX::GetRoomIDFromRoomNumber(101, 2), otherHotel);
    EXPECT_EQ(TRoomFX::GetRoomIDFromRoomNumber(990, 2), -1);
    EXPECT_EQ(TRoomFX::GetRoomNumberFromRoomID(otherHotel), 101);
    EXPECT_EQ(TRoomFX::GetRoomNumberFromRoomID(99999), 0);
    EXPECT_EQ(TRoomFX::GetRoomTypeNumber(99999), -1);
    EXPECT_EQ(TRoomFX::GetHotelNumber(99999), -1);
    EXPECT_EQ(TRoomFX::GetHotelNumber(otherHotel), 2);
    EXPECT_EQ(TRoomFX::GetRoomType(1), Query(QStringLiteral("SELECT t.Type FROM Rooms r JOIN RoomTypes t ON t.RoomTypeNumber = "
                                                            "r.RoomTypeNumber WHERE r.RoomNumber = 1")).Value(0, 0).AsString());
    EXPECT_EQ(TRoomFX::GetRoomType(99999), QString());
    EXPECT_FALSE(TRoomFX::KeyPuncherIsSet(99999));
    EXPECT_FALSE(TRoomFX::DoCharge(1));
    EXPECT_TRUE(TRoomFX::HasInternet(1));
    EXPECT_FALSE(TRoomFX::CanDoubleBook(1));
    EXPECT_FALSE(TRoomFX::RoomsWithKeyPuncherExist(1));
    Execute(QStringLiteral("UPDATE Rooms SET KeyPuncher = 1 WHERE RoomNumber = %1").arg(otherHotel));
    EXPECT_FALSE(TRoomFX::RoomsWithKeyPuncherExist(1));
    EXPECT_TRUE(TRoomFX::RoomsWithKeyPuncherExist(-1));
    EXPECT_TRUE(TRoomFX::HasKeyPuncher(otherHotel));
    // The key system: the room's own, else the setting; its low byte.
    SetSetting(TSetting::hsKeySystem, QStringLiteral("300"));
    EXPECT_EQ(TRoomFX::GetKeySystem(1, 0), 44);
    EXPECT_FALSE(TRoomFX::KeySystemExists(9));
    Execute(QStringLiteral("INSERT INTO KeySystem (KeySystemID, Number, SystemName) VALUES (9, 7, 'Doors')"));
    Execute(QStringLiteral("UPDATE Rooms SET FK_KeySystemID = 9 WHERE RoomNumber = 1"));
    EXPECT_EQ(TRoomFX::GetKeySystem(1, 0), 7);
    EXPECT_TRUE(TRoomFX::KeySystemExists(9));
}

TEST_F(TRoomSelectsTest, SharedInstanceLookUpsAndTheAllocationProfile)
{
    TRoomFX* shared = TRoomFX::Shared();
    EXPECT_EQ(TRoomFX::Shared(), shared);
    EXPECT_EQ(shared->RoomTypeNumber(2), Count(QStringLiteral("SELECT RoomTypeNumber FROM Rooms WHERE RoomNumber = 2")));
    EXPECT_EQ(shared->GetHotelNumberFromRoomID(2), 1);
    EXPECT_EQ(shared->GetRoomNumberID(2), QStringLiteral("102"));
    EXPECT_EQ(shared->GetRoomNumberID(99999), QString());
    EXPECT_EQ(shared->GetFirstNumber(1), Count(QStringLiteral("SELECT MIN(Number) FROM Rooms WHERE HotelNumber = 1")));
    EXPECT_EQ(shared->GetFirstNumber(7), 0);
    EXPECT_FALSE(shared->Client()->Filtered());
    TRoomFX closed;
    EXPECT_EQ(closed.RoomTypeNumber(2), 0);
    EXPECT_EQ(closed.GetFirstNumber(1), 0);

    Execute(QStringLiteral("INSERT INTO RoomAllocationProfileXTab (AllocationProfileNumber, RoomNumber, SortNumber) VALUES "
                           "(5, 3, 2), (5, 2, 1), (5, 4, 3)"));
    TRoomFX* first = TRoomFX::FirstRoomInAllocationProfile(5);
    ASSERT_EQ(first, shared);
    EXPECT_EQ(first->Properties->RoomNumber(), 2);
    EXPECT_EQ(TRoomFX::FirstRoomInAllocationProfile(6), nullptr);
    TRoomFX profile;
    profile.SelectWithAllocationProfile(5, 0);
    EXPECT_EQ(Numbers(profile), QStringLiteral("102,103,104"));
}

TEST_F(TRoomSelectsTest, NoteIsBoundAndAFailureReadsAsFalse)
{
    const QString note = QStringLiteral("O'Neil's; DROP TABLE Rooms --");
    bool stored = false;
    Committed([&](TDbState* AState) { stored = TRoomFX::SetNote(AState, 1, note); });
    EXPECT_TRUE(stored);
    EXPECT_EQ(Query(QStringLiteral("SELECT NOTES FROM Rooms WHERE RoomNumber = 1")).Value(0, 0).AsString(), note);
    // Another connection holds the database: the lock time-out is swallowed.
    {
        TWriteLockHolder holder(DatabaseFile, QStringLiteral("UPDATE Rooms SET NOTES = 'held' WHERE RoomNumber = 2"));
        TDbState* state = TXState::Get(QStringLiteral("TRoomSelectsTest.Locked"));
        state->SetLockTimeOut(50);
        EXPECT_FALSE(TRoomFX::SetNote(state, 1, QStringLiteral("lost")));
        TXState::Drop(state, false);
    }
    EXPECT_EQ(Query(QStringLiteral("SELECT NOTES FROM Rooms WHERE RoomNumber = 1")).Value(0, 0).AsString(), note);
}

TEST_F(TRoomSelectsTest, RoomLineMovesToAShownNumberOrOffTheRoom)
{
    const int line = Count(QStringLiteral("SELECT MIN(LINENUMBER) FROM ReservationRoomLine WHERE RoomNumber > 0"));
    Committed([&](TDbState* AState) { TRoomFX::ChangeVisibleRoomNumber(AState, 104, 1, line); });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT r.Number FROM ReservationRoomLine rl JOIN Rooms r ON r.RoomNumber = rl.RoomNumber "
                                           "WHERE rl.LINENUMBER = %1").arg(line)),
              QStringLiteral("104"));
    Committed([&](TDbState* AState) { TRoomFX::ChangeVisibleRoomNumber(AState, 0, 1, line); });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT RoomNumber FROM ReservationRoomLine WHERE LINENUMBER = %1").arg(line)),
              QStringLiteral("null"));
}

TEST_F(TRoomSelectsTest, SubTypesOfTheCurrentRoomMatchAndAreReplacedFromATypeText)
{
    Execute(QStringLiteral("INSERT INTO RoomSubTypes (RoomSubTypeNumber, Text, SortNumber) VALUES (91, 'Sea view', 1), "
                           "(92, 'Balcony', 2), (93, 'Quiet', 3)"));
    const QList<std::pair<QString, int>> entries{{QStringLiteral("Sea view"), 91}, {QStringLiteral("Balcony"), 92},
                                                  {QStringLiteral("Quiet"), 93}};
    const auto update = [&](const QString& ATypes) {
        Committed([&](TDbState* AState) {
            TRoomFX fx(nullptr, AState);
            fx.Properties->SetRoomNumber(1);
            fx.Open();
            EXPECT_TRUE(fx.UpdateSubTypes(entries, ATypes));
        });
        return CommittedRows(QStringLiteral("SELECT SubTypeNumber FROM RoomRoomSubTypeXTab WHERE RoomNumber = 1 ORDER BY SubTypeNumber"));
    };
    EXPECT_EQ(update(QStringLiteral("\"SEA VIEW\", \"quiet\", \"Garden\"")), QStringLiteral("91,93"));

    TRoomFX fx;
    fx.Properties->SetRoomNumber(1);
    fx.Open();
    using enum TBooleanFunction;
    const struct {
        QList<int> Checked;
        TBooleanFunction Function;
        bool Match;
    } cases[] = {{{91, 93}, bfAND, true}, {{91, 92}, bfAND, false}, {{92, 93}, bfOR, true}, {{92}, bfOR, false},
                 {{}, bfAND, true},       {{}, bfOR, false},        {{91}, bfXOR, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Function));
        EXPECT_EQ(fx.SubTypesMatch(c.Checked, c.Function), c.Match);
    }
    // An empty text removes every sub type of the room.
    EXPECT_EQ(update(QString()), QString());
}

TEST_F(TRoomSelectsTest, HotelLookupColumnShowsTheHotelsName)
{
    TExtSQLQuery hotels;
    hotels.SQL().SetText(QStringLiteral("SELECT HotelNumber, LASTNAME FROM Customer WHERE CustomerTypeNumber = 7"));
    hotels.Open();
    TRoomFX fx;
    fx.AddHotelLookupField(hotels);
    fx.Properties->SetRoomNumber(1);
    fx.Client()->Open();
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("HotelStr"))->AsString(),
              Query(QStringLiteral("SELECT LASTNAME FROM Customer WHERE CustomerTypeNumber = 7 AND HotelNumber = 1")).Value(0, 0).AsString());
}

TEST_F(TRoomSelectsTest, ListArgumentsThatAreNotWholeNumbersRaiseBeforeAnythingRuns)
{
    const QString injected = QStringLiteral("1,2) OR (1=1");
    const struct {
        const char* Operation;
        std::function<void(TRoomFX&)> Select;
    } selects[] = {
        {"SelectByNumber", [&](TRoomFX& fx) { fx.SelectByNumber(injected); }},
        {"SelectHotelNumber hotels", [&](TRoomFX& fx) { fx.SelectHotelNumber(injected, QString()); }},
        {"SelectHotelNumber hotel list", [&](TRoomFX& fx) { fx.SelectHotelNumber(injected, QString(), QString()); }},
        {"SelectHotelNumber room types", [&](TRoomFX& fx) { fx.SelectHotelNumber(1, injected, QString()); }},
        {"SelectWithType", [&](TRoomFX& fx) { fx.SelectWithType(injected); }},
        {"SelectCountPerCleanStatus", [&](TRoomFX& fx) { fx.SelectCountPerCleanStatus(1, injected); }},
        {"SelectInhouseCountPerCleanStatus", [&](TRoomFX& fx) { fx.SelectInhouseCountPerCleanStatus(1, injected, Today()); }},
        {"SelectForRoomNumberPlan", [&](TRoomFX& fx) { fx.SelectForRoomNumberPlan(1, injected); }},
        {"SelectForLongstay", [&](TRoomFX& fx) { fx.SelectForLongstay(Today(), Today() + 7, 0, injected, TRoomNumberPlanFrequence::rnfDay); }},
        {"SelectForInUsePlan", [&](TRoomFX& fx) { fx.SelectForInUsePlan(injected, Today(), Today() + 7); }},
        {"SelectOwnerSettlement rooms", [&](TRoomFX& fx) { fx.SelectOwnerSettlement(false, injected, QString()); }},
        {"SelectOwnerSettlement hotels", [&](TRoomFX& fx) { fx.SelectOwnerSettlement(false, QString(), injected); }},
        {"SelectRoomsByOwnerOrRoomNumbers", [&](TRoomFX& fx) { fx.SelectRoomsByOwnerOrRoomNumbers(1, injected); }},
        {"SelectRoomsAssignedToOtherCustomers", [&](TRoomFX& fx) { fx.SelectRoomsAssignedToOtherCustomers(1, injected); }},
    };
    for (const auto& s : selects) {
        SCOPED_TRACE(s.Operation);
        TRoomFX fx;
        EXPECT_THROW(s.Select(fx), EConvertError);
        EXPECT_EQ(fx.SelectSQL().Count(), 0);
        EXPECT_EQ(fx.WhereSQL().Count(), 0);
    }
    const struct {
        const char* Operation;
        std::function<void()> Call;
    } calls[] = {
        {"NumberOfRooms", [&] { TRoomFX::NumberOfRooms(injected); }},
        {"NumberOfRooms with option", [&] { TRoomFX::NumberOfRooms(injected, TShowRoomOption::sroRooms); }},
        {"NumberOfRoomsByRoomType types", [&] { TRoomFX::NumberOfRoomsByRoomType(injected, QString(), TShowRoomOption::sroBoth); }},
        {"NumberOfRoomsByRoomType hotels", [&] { TRoomFX::NumberOfRoomsByRoomType(QStringLiteral("1"), injected, TShowRoomOption::sroBoth); }},
        {"SelectForReport hotels", [&] { TCleanStatusLogFX().SelectForReport(injected, {}, {}, Today(), Today(), TSortByType::sbtUser); }},
        {"SelectForReport users", [&] { TCleanStatusLogFX().SelectForReport({}, injected, {}, Today(), Today(), TSortByType::sbtUser); }},
        {"SelectForReport rooms", [&] { TCleanStatusLogFX().SelectForReport({}, {}, injected, Today(), Today(), TSortByType::sbtRoom); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.Operation);
        EXPECT_THROW(c.Call(), EConvertError);
    }
    // The database's procedure refuses such a list itself.
    TExtStoredProc procedure(nullptr, QStringLiteral("GetOutOfOrder"), TXState::GetDefaultState());
    procedure.ParamByName(QStringLiteral("ARoomTypeCSV")).SetAsString(injected);
    procedure.ParamByName(QStringLiteral("AStartDate")).SetAsSQLTimeStamp(Today());
    procedure.ParamByName(QStringLiteral("AEndDate")).SetAsSQLTimeStamp(Today() + 7);
    try {
        procedure.Open();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("is not a valid integer value"))) << e.Message().toStdString();
    }
}

}   // namespace
