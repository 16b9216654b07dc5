// Halls and hall types on the demo hotel with the conference units started: shown numbers
// turned into keys, kind tests, notes and deletion, and halls put out of order and back.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallMX.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/startup/UnitTable.h"

namespace {

class THallTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    int FirstHall() const { return Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE HotelNumber = 1 AND Number = 1")); }
    int FirstType() const { return Count(QStringLiteral("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes")); }

    // A hall line of a reservation row of a case, with its status.
    void AddHallLine(int ALine, int AHall, int AReference, int AStatus, const QString& AArrival, const QString& ADeparture) const
    {
        Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status) VALUES (:R, 0, :S)"),
                {{QStringLiteral("R"), AReference}, {QStringLiteral("S"), AStatus}});
        Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo, ConferenceRoomNumber, "
                               "ArrivalDate, ArrivalTime, DepartureDate, DepartureTime) VALUES (:L, :R, 0, :H, :A, '08:00', :D, '17:00')"),
                {{QStringLiteral("L"), ALine}, {QStringLiteral("R"), AReference}, {QStringLiteral("H"), AHall},
                 {QStringLiteral("A"), AArrival}, {QStringLiteral("D"), ADeparture}});
    }

    // The blocking lines of the hall: reference, arrival and departure, and note, by arrival.
    QString BlockingLines(int AHall) const
    {
        return CommittedRows(QStringLiteral("SELECT hl.ReferenceNumber, hl.ArrivalDate, hl.ArrivalTime, hl.DepartureDate, hl.DepartureTime, iu.Note "
                                            "FROM ReservationConferenceLine hl "
                                            "LEFT OUTER JOIN InUseNoteXTAB x ON x.ObjectNumber = hl.ReservationConfLineNumber AND x.ObjectType = 1 "
                                            "LEFT OUTER JOIN InUseNote iu ON iu.NoteNumber = x.NoteNumber "
                                            "WHERE hl.ConferenceRoomNumber = %1 AND hl.ReferenceNumber IN (0, -2) "
                                            "ORDER BY hl.ArrivalDate, hl.ArrivalTime")
                                 .arg(AHall));
    }
};

TDateTime At(const char* ADay, const char* ATime)
{
    return TDateTime(double(TString::ToDateTime(QString::fromLatin1(ADay))) + double(TString::ToTime(QString::fromLatin1(ATime))));
}

TEST_F(THallTest, AHallOutOfOrderGetsOneBlockingLineThatInOrderCutsBack)
{
    const int hall = FirstHall();
    ASSERT_GT(hall, 0);
    bool blocked = false;
    Committed([&](TDbState* AState) { blocked = THallFX::SetOutOfOrder(AState, hall, At("20300502", "00:00"), At("20300504", "23:59"), QStringLiteral("Paint")); });
    ASSERT_TRUE(blocked);
    EXPECT_EQ(BlockingLines(hall), QStringLiteral("0:20300502:00:00:20300504:23:59:Paint"));
    const int line = Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 "
                                          "AND ReferenceNumber = 0").arg(hall));
    THallFX notes;
    EXPECT_EQ(notes.GetOutOfOrderNote(line), QStringLiteral("Paint"));
    EXPECT_EQ(notes.GetOutForServiceNote(987654), QString());

    // In order on the middle day leaves the days around it, both with the note.
    Committed([&](TDbState* AState) { EXPECT_TRUE(THallFX::SetInOrder(AState, hall, At("20300503", "00:00"), At("20300503", "23:59"))); });
    EXPECT_EQ(BlockingLines(hall), QStringLiteral("0:20300502:00:00:20300503:00:00:Paint,0:20300503:23:59:20300504:23:59:Paint"));
    // In service touches no out-of-order line; in order over all removes both with their notes.
    Committed([&](TDbState* AState) { THallFX::SetInService(AState, hall, At("20300501", "00:00"), At("20300510", "00:00")); });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 AND ReferenceNumber = 0").arg(hall)), 2);
    Committed([&](TDbState* AState) { THallFX::SetInOrder(AState, hall, At("20300501", "00:00"), At("20300510", "00:00")); });
    EXPECT_EQ(BlockingLines(hall), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InUseNoteXTAB WHERE ObjectType = 1 AND ObjectNumber NOT IN "
                                   "(SELECT ReservationConfLineNumber FROM ReservationConferenceLine)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM InUseNote WHERE NoteNumber NOT IN (SELECT NoteNumber FROM InUseNoteXTAB)")), 0);
}

TEST_F(THallTest, OutForServiceWritesItsOwnSentinelAndABookedHallIsNotBlocked)
{
    const int hall = FirstHall();
    AddHallLine(990001, hall, 990001, 1, QStringLiteral("20300610"), QStringLiteral("20300610"));
    AddHallLine(990002, hall, 990002, 6, QStringLiteral("20300620"), QStringLiteral("20300620"));   // out of house
    const struct {
        const char* Day;
        bool Blocked;
    } cases[] = {{"20300610", false}, {"20300620", true}, {"20300611", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day);
        bool blocked = !c.Blocked;
        const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = -2"));
        Committed([&](TDbState* AState) { blocked = THallFX::SetOutForService(AState, hall, At(c.Day, "09:00"), At(c.Day, "10:00"), QString()); });
        EXPECT_EQ(blocked, c.Blocked);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = -2")), before + (c.Blocked ? 1 : 0));
    }
}

TEST_F(THallTest, ABlockingLineNeverTakesTheNumberOfAnotherHallLine)
{
    // Hall lines written without the series (as the demo's are) lie ahead of it.
    Execute(QStringLiteral("UPDATE IdentityFields SET IdentityField = 0 WHERE DBTableName = 'RESERVATIONROOMLINEIDENTITY'"));
    const int highest = Count(QStringLiteral("SELECT MAX(ReservationConfLineNumber) FROM ReservationConferenceLine"));
    ASSERT_GT(highest, 1);
    bool blocked = false;
    Committed([&](TDbState* AState) { blocked = THallFX::SetOutOfOrder(AState, FirstHall(), At("20300702", "00:00"), At("20300702", "12:00"), QString()); });
    EXPECT_TRUE(blocked);
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX(ReservationConfLineNumber) FROM ReservationConferenceLine")), highest + 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT ReferenceNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(highest + 1)), 0);
}

TEST_F(THallTest, ShownNumbersBecomeKeysPerHotelUnlessMixedResourcesMayBeBooked)
{
    const int first = FirstHall();
    const int type = FirstType();
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber) "
                           "VALUES (9001, 1, 'Annex', 2, %1)").arg(type));
    EXPECT_EQ(THallFX::GetHallNumber(1, false, 2), first);
    EXPECT_EQ(THallFX::GetHallNumber(1, true, 2), 9001);
    EXPECT_EQ(THallFX::GetHallNumber(4711, true, -1), 0);
    // A hall created after the list was read.
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber) "
                           "VALUES (9002, 4711, 'New', 2, %1)").arg(type));
    EXPECT_EQ(THallFX::GetHallNumber(4711, true, 2), 9002);
    SetSetting(TSetting::hsBookMixedResourcesEnabled, QStringLiteral("1"));
    EXPECT_EQ(THallFX::GetHallNumber(1, true, 2), first);
}

TEST_F(THallTest, KindTestsFollowTheResourceKindOfTheHallsType)
{
    Execute(QStringLiteral("INSERT INTO ConferenceRoomTypes (ConferenceRoomTypeNumber, HotelNumber, Type, Text, SortNumber, ResourceType) VALUES "
                           "(9201, 1, 'TB', 'Tables', 9, 2), (9202, 1, 'WL', 'Spa', 9, 4), (9203, 1, 'BW', 'Lanes', 9, 3), "
                           "(9204, 1, 'WS', 'Spa plan', 9, 10), (9205, 1, 'NN', 'None', 9, NULL)"));
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber, Istable, TableDate) VALUES "
                           "(9101, 801, 'T1', 1, 9201, 1, '2030-05-02'), (9102, 801, 'T1', 1, 9201, 1, '2030-05-03'), "
                           "(9103, 802, 'Spa', 1, 9202, 0, NULL), (9104, 803, 'Lane', 1, 9203, 0, NULL), "
                           "(9105, 804, 'Plan', 1, 9204, 0, NULL), (9106, 805, 'Plain', 1, 9205, 0, NULL)"));
    const struct {
        int Hall, Number;
        bool Table, Wellness, BowlingOrWellness;
    } cases[] = {
        {9101, 801, true, false, false}, {9103, 802, false, true, true}, {9104, 803, false, false, true},
        {9105, 804, false, true, true},  {9106, 805, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hall);
        EXPECT_EQ(THallFX::IsHallTable(c.Hall), c.Table);
        EXPECT_EQ(THallFX::IsHallWellness(c.Number), c.Wellness);
        EXPECT_EQ(THallFX::IsHallIDWellness(c.Hall), c.Wellness);
        EXPECT_EQ(THallFX::IsHallBowlingOrWellness(c.Number), c.BowlingOrWellness);
    }
    EXPECT_EQ(THallFX::GetHallIDResourcetype(9106), THallTypeResourceType::htrtUndefined);
    // A table of date 0 is one of any date; with a date, that date's.
    EXPECT_EQ(THallFX::GetHallID(nullptr, 801, false, 1, TDateTime(0)), 9101);
    EXPECT_EQ(THallFX::GetHallID(nullptr, 801, false, 1, TString::ToDateTime(QStringLiteral("20300503"))), 9102);
    EXPECT_EQ(THallFX::GetHallID(nullptr, 801, true, 1, TDateTime(0)), 0);
    EXPECT_EQ(THallFX::GetTableNumber(801, TString::ToDateTime(QStringLiteral("20300503")), 1), 9102);
}

TEST_F(THallTest, AHallCanBeDeletedOnlyWithoutCurrentBookingsAndKeepsItsRowWhenDeleted)
{
    const int hall = FirstHall();
    Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1").arg(hall));
    const QString today = Values(QStringLiteral("SELECT TOP 1 SystemDate FROM System"));
    const QString past = QStringLiteral("20000101");
    AddHallLine(990011, hall, 990011, 1, today, today);   // counts
    AddHallLine(990012, hall, 990012, 6, today, today);   // out of house
    AddHallLine(990013, hall, 990013, 7, today, today);   // cancelled
    AddHallLine(990014, hall, 990014, 8, today, today);   // no-show
    AddHallLine(990015, hall, 990015, 1, past, past);     // over
    AddHallLine(990016, hall, 990016, 5, past, today);    // in house until today
    QString references = QStringLiteral("stale");
    EXPECT_FALSE(THallFX::CanDeleteHallInHotelSetup(hall, references));
    EXPECT_EQ(references, QStringLiteral("990011,990016"));
    Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber IN (990011, 990016)"));
    EXPECT_TRUE(THallFX::CanDeleteHallInHotelSetup(hall, references));
    EXPECT_EQ(references, QString());

    bool saved = true;
    Committed([&](TDbState* AState) { saved = THallFX::SaveHallNote(AState, 987654, QStringLiteral("x")); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms WHERE ConferenceRoomNumber = 987654")), 0);
    Committed([&](TDbState* AState) { saved = THallFX::SaveHallNote(AState, hall, QStringLiteral("Beamer")); });
    EXPECT_TRUE(saved);
    Committed([&](TDbState* AState) { THallFX::ChangeCleanStatus(AState, hall, 3); });
    Committed([&](TDbState* AState) { THallFX::SetHallDeleted(AState, hall); });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Notes, CleanStatusNumber, MarkAsDeleted, ConferenceRoomTypeNumber FROM ConferenceRooms "
                                           "WHERE ConferenceRoomNumber = %1").arg(hall)),
              QStringLiteral("Beamer:3:1:null"));
}

TEST_F(THallTest, HallTypeCodesBecomeNumbersPerHotel)
{
    Execute(QStringLiteral("INSERT INTO ConferenceRoomTypes (ConferenceRoomTypeNumber, HotelNumber, Type, Text, SortNumber, ResourceType) VALUES "
                           "(9301, 3, 'K1', 'One', 9, 1), (9302, 4, 'K2', 'Two', 9, NULL)"));
    const struct {
        const char* Codes;
        int Hotel;
        const char* Numbers;
    } cases[] = {
        {"K1,K2", 3, "9301"}, {"K1,K2", -1, "9301,9302"}, {"k2,K1", -1, "9302,9301"}, {"K2,XX", 3, ""}, {"K1", -2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Codes);
        EXPECT_EQ(THallTypeFX::CreateHallTypeNumberList(QString::fromLatin1(c.Codes), c.Hotel), QString::fromLatin1(c.Numbers));
    }
    EXPECT_EQ(THallTypeFX::GetResourceType(9302), THallTypeResourceType::htrtUndefined);
    EXPECT_EQ(THallTypeFX::GetResourceType(9301), THallTypeResourceType::htrtHall);
    EXPECT_EQ(THallTypeFX::GetHallTypeID(QStringLiteral("K2")), 9302);
    EXPECT_EQ(THallTypeFX::GetHallTypeHotelNumber(QStringLiteral("k1")), 3);
    EXPECT_FALSE(THallTypeFX::Exists(987654));

    THallTypeFX types;
    EXPECT_THROW(types.SelectWithHotelNumberCSV(QStringLiteral("1) OR (1=1")), Exception);
    TConferenceRoomTypeFX roomTypes;
    EXPECT_THROW(roomTypes.SelectHotelNumberList(QStringLiteral("1) OR (1=1")), Exception);
    EXPECT_EQ(TConferenceRoomTypeFX::GetHotelNumber(9302), 4);
    EXPECT_EQ(TConferenceRoomTypeFX::GetHotelNumber(987654), -1);
}

TEST_F(THallTest, TheNumberOfResourceKindsCountsDistinctKinds)
{
    Execute(QStringLiteral("UPDATE ConferenceRoomTypes SET ResourceType = 1"));
    EXPECT_EQ(THallTypeFX::GetNumberOfResourceType(), 1);
    Execute(QStringLiteral("INSERT INTO ConferenceRoomTypes (ConferenceRoomTypeNumber, HotelNumber, Type, Text, SortNumber, ResourceType) "
                           "VALUES (9401, 1, 'TB', 'Tables', 9, 2)"));
    EXPECT_EQ(THallTypeFX::GetNumberOfResourceType(), 2);
}

TEST_F(THallTest, CombinedHallsAreHallsThatTwoOthersCollect)
{
    const int type = FirstType();
    // Halls 9501 to 9504 of hotel 1 (shown 901 to 904), 9504 deleted; 9505 a table, 9506 of hotel 2.
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber, Istable, MarkAsDeleted) VALUES "
                           "(9501, 901, 'A', 1, %1, 0, 0), (9502, 902, 'B', 1, %1, 0, 0), (9503, 903, 'C', 1, %1, 0, 0), "
                           "(9504, 904, 'D', 1, %1, 0, 1), (9505, 905, 'T', 1, %1, 1, 0), (9506, 902, 'B2', 2, %1, 0, 0)").arg(type));
    Execute(QStringLiteral("DELETE FROM ConferenceRoomsXTab"));
    Committed([](TDbState* AState) {
        THallXtabFX::Add(AState, 9501, 9501);
        THallXtabFX::Add(AState, 9501, 9503);
        THallXtabFX::Add(AState, 9501, 9503);   // there already
        THallXtabFX::Add(AState, 9501, 9504);
        THallXtabFX::Add(AState, 9503, 9503);
    });
    EXPECT_EQ(THallXtabFX::GetHallCollectsCount(9501), 3);
    EXPECT_FALSE(THallXtabFX::IsCollectHall(9503));   // collected by itself and one other
    EXPECT_EQ(THallXtabFX::GetHallCollects(9501), QStringLiteral("\"901\",\"903\""));
    EXPECT_EQ(THallXtabFX::GetHallCollects(9502), QString());
    Committed([](TDbState* AState) { THallXtabFX::Add(AState, 9502, 9503); });
    EXPECT_TRUE(THallXtabFX::IsCollectHall(9503));
    EXPECT_FALSE(THallXtabFX::IsCollectHall(0));
    THallXtabFX combined;
    combined.SelectOnlyCollectHall();
    combined.Client()->Open();
    EXPECT_EQ(combined.GetFieldValueAsCSV(QStringLiteral("CollectsConferenceRoomNumber")), QStringLiteral("9503"));

    const struct {
        bool PerHotel;
        const char* Collects;
        const char* Rows;
    } cases[] = {
        {false, "\"902\",\"903\"", "9502,9503,9506"},   // any hotel's 902, and the hall itself
        {true, "\"902\",\"903\"", "9502,9503"},
        {true, "\"905\", 902", ""},                      // a table; a number without quotes
        {true, "\"1) OR (1=1\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Collects);
        Committed([&](TDbState* AState) { THallMX::SaveCollectedHalls(AState, c.PerHotel, 9501, 1, QString::fromLatin1(c.Collects)); });
        // The hall's own row always.
        QStringList rows = QString::fromLatin1(c.Rows).split(u',', Qt::SkipEmptyParts);
        rows << QStringLiteral("9501");
        rows.sort();
        EXPECT_EQ(Values(QStringLiteral("SELECT CollectsConferenceRoomNumber FROM ConferenceRoomsXTab WHERE ConferenceRoomNumber = 9501 "
                                        "ORDER BY CollectsConferenceRoomNumber")),
                  rows.join(u','));
    }
    Committed([](TDbState* AState) { THallXtabFX::DeleteByHallId(AState, 9502); });
    EXPECT_EQ(THallXtabFX::GetHallCollectsCount(9502), 0);
    Committed([](TDbState* AState) { THallXtabFX::Remove(AState, 9501, 9501); });
    EXPECT_FALSE(THallXtabFX::Exists(9501, 9501));
}

TEST_F(THallTest, TheDemoHotelBooksResourcesOfEveryKind)
{
    // Hall types of halls (the meeting halls too), tables, lanes, treatments, courses and
    // instructors.
    EXPECT_EQ(THallTypeFX::GetNumberOfResourceType(), 6);
    const auto key = [this](const QString& AName) {
        return Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE Name = :N"), {{QStringLiteral("N"), AName}});
    };
    const auto shown = [](int AHall) { return THallFX::GetScrHallNumber(AHall); };
    const int firstTable = key(QStringLiteral("Bord 1"));
    ASSERT_GT(firstTable, 0);
    EXPECT_TRUE(THallFX::IsHallTable(firstTable));
    EXPECT_EQ(THallFX::GetHallID(nullptr, 71, false, 1, TDateTime(0)), firstTable);
    const TDateTime tomorrow(double(TString::ToDateTime(Values(QStringLiteral("SELECT TOP 1 SystemDate FROM System")))) + 1);
    const int tomorrowsTable = THallFX::GetHallID(nullptr, 71, false, 1, tomorrow);
    EXPECT_GT(tomorrowsTable, firstTable);
    EXPECT_EQ(THallFX::GetTableNumber(71, tomorrow, 1), tomorrowsTable);
    EXPECT_TRUE(THallFX::IsHallWellness(shown(key(QStringLiteral("Massage")))));
    EXPECT_TRUE(THallFX::IsHallBowlingOrWellness(shown(key(QStringLiteral("Bane 1")))));
    EXPECT_TRUE(THallTypeFX::IsHallMainReservation(QStringLiteral("crs")));

    const int instructor = key(QStringLiteral("Instruktør"));
    const int ware = Count(QStringLiteral("SELECT FK_WareNumber FROM WareHallXTab WHERE FK_HallNumber = %1").arg(instructor));
    EXPECT_TRUE(THallFX::IsHallStaff(instructor));
    EXPECT_TRUE(THallFX::HallNumberLinkedToWare(shown(instructor), ware, 1));
    EXPECT_FALSE(THallFX::HallNumberLinkedToWare(shown(instructor), ware, 2));

    const int left = key(QStringLiteral("Sal B1")), whole = key(QStringLiteral("Sal B"));
    EXPECT_TRUE(THallXtabFX::IsCollectHall(whole));
    EXPECT_FALSE(THallXtabFX::IsCollectHall(left));
    EXPECT_EQ(THallXtabFX::GetHallCollects(left), QStringLiteral("\"%1\",\"%2\"").arg(shown(left)).arg(shown(whole)));
    const int gone = key(QStringLiteral("Gamle sal"));
    EXPECT_EQ(THallFX::GetHallID(nullptr, shown(gone), true, 1, TDateTime(0)), 0);

    THallFX notes;
    const struct {
        int Sentinel;
        const char* Note;
    } blocks[] = {{0, "Nyt gulv"}, {-2, "Service af projektor"}};
    for (const auto& block : blocks) {
        const int line = Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 "
                                              "AND ReferenceNumber = %2").arg(left).arg(block.Sentinel));
        EXPECT_EQ(notes.GetOutOfOrderNote(line), QString::fromUtf8(block.Note));
    }
}

TEST_F(THallTest, ResourceAndCategoryGroupKindsHaveTheirNames)
{
    EXPECT_EQ(HallTypeTexts::ResourceTypeNames()[static_cast<std::size_t>(THallTypeResourceType::htrtMainReservation)],
              QStringLiteral("Hall main reservation"));
    EXPECT_EQ(HallTypeTexts::ResourceTypeNames().back(), QStringLiteral("Happy"));
    EXPECT_EQ(HallTypeTexts::InHouseNames()[1], QStringLiteral("InHouse"));
    EXPECT_EQ(HallTypeTexts::HallResourceTypeKey, QStringLiteral("HallRessourceType"));
    EXPECT_EQ(HallTypeTexts::CategoryGroupTypeNames()[static_cast<std::size_t>(TCategoryGroupType::cgtDiscount)], QStringLiteral("Discount Membership"));
    EXPECT_EQ(HallTypeTexts::CategoryGroupTypeNames().back(), QStringLiteral("Maintenance"));
}

} // namespace
