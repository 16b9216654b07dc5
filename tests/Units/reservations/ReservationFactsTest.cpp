// The class functions of the reservation query class: facts that read without waiting,
// counts kept prepared on the nexus, the toggles and their lock outcome, the tablet's
// reservation, the hotels' blocks of reference numbers, the external references, and the
// report procedures' calls as a recording stand-in sees them.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingProcedure.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/reservations/ReservationFX.h"

#include <QRegularExpression>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace {

class TReservationFactsTest : public TDemoHotelTest {
protected:
    // The list engine writes dbo.DepositumDiff; a stand-in answers by the row.
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef diff;
        diff.Name = QStringLiteral("DepositumDiff");
        diff.ArgCount = 3;
        diff.Body = [](const QList<TDbValue>& AArgs) {
            if (AArgs.at(2).AsInteger() != 0)
                return TDbValue();
            return TDbValue(Currency(AArgs.at(0).AsInteger() % 100) + Currency(AArgs.at(1).AsInteger()) / 4);
        };
        diff.ResultType = TDbDataType::dtCurrency;
        DbRegisterScalarFunction(diff);
    }

    void AddGroup(int AReference, int ALine) const
    {
        AddHead(AReference);
        for (int guest = 0; guest <= 2; ++guest)
            AddGuest(AReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"));
        AddLine(ALine, QStringLiteral("20250320"), QStringLiteral("20250322"));
        for (int guest = 0; guest <= 2; ++guest)
            Link(ALine, AReference, guest);
    }

    int Column(const QString& AColumn, int AReference, int AGuest) const
    {
        return Count(QStringLiteral("SELECT %1 FROM Reservations WHERE ReferenceNumber = %2 AND GuestNumber = %3")
                         .arg(AColumn)
                         .arg(AReference)
                         .arg(AGuest));
    }
};

TEST_F(TReservationFactsTest, IsCommitedSeesCommittedRowsOnlyAndAskNothingForNoReservation)
{
    DbRegisterTagHandler(QStringLiteral("TReservationFX.SelectCount"), &CountingTagHandler);
    GTaggedStatements = 0;
    EXPECT_TRUE(TReservationFX::IsCommited(0, 0));
    EXPECT_TRUE(TReservationFX::IsCommited(-5, 1));
    EXPECT_EQ(GTaggedStatements, 0);

    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"));
    EXPECT_TRUE(TReservationFX::IsCommited(CaseReference, 0));
    EXPECT_FALSE(TReservationFX::IsCommited(CaseReference, 1));
    EXPECT_EQ(GTaggedStatements, 2);

    // Another thread inserts a row and keeps its transaction open while this one asks.
    std::promise<void> inserted, asked;
    std::thread writer([&] {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->BeginTransaction();
        session->Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, ArrivalDate, Status) "
                                        "VALUES (9000001, 1, '20250320', 0)"));
        inserted.set_value();
        asked.get_future().wait();
        session->Rollback();
    });
    inserted.get_future().wait();
    const bool seen = TReservationFX::IsCommited(CaseReference, 1);
    asked.set_value();
    writer.join();
    EXPECT_FALSE(seen);
}

TEST_F(TReservationFactsTest, CountsAreKeptPreparedOnTheNexusAndTheOrderIsReadOnce)
{
    AddGroup(CaseReference, CaseLine);
    AddGroup(CaseReference + 1, CaseLine + 1);
    Execute(QStringLiteral("UPDATE Reservations SET Status = 6 WHERE ReferenceNumber = 9000002 AND GuestNumber = 2"));
    DbRegisterTagHandler(QStringLiteral("TReservationFX.SelectCount"), &CountingTagHandler);
    GTaggedStatements = 0;

    const TReservationStatusSet expected{TReservationStatus::rsConfirmed, TReservationStatus::rsInhouse};
    int halls = -1, lines = -1;
    EXPECT_EQ(TReservationFX::SubReservationsCount(CaseReference, expected, halls, lines), 2);
    // The room-line links of the guest rows.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(halls, 0);
    auto* counter = dynamic_cast<TReservationFX*>(Nexus().FindComponent(TReservationFX::ReservationCountStatusName));
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->Prepared());
    const QString text = counter->SQL().Text();
    EXPECT_EQ(TReservationFX::SubReservationsCount(CaseReference + 1, expected, halls, lines), 1);
    EXPECT_EQ(Nexus().FindComponent(TReservationFX::ReservationCountStatusName), counter);
    EXPECT_TRUE(counter->Prepared());
    EXPECT_EQ(counter->SQL().Text(), text);
    EXPECT_EQ(GTaggedStatements, 2);
    // Without statuses every guest row counts, through a statement of its own.
    EXPECT_EQ(TReservationFX::SubReservationsCount(CaseReference + 1, {}, halls, lines), 2);
    EXPECT_NE(Nexus().FindComponent(TReservationFX::ReservationCountName), nullptr);

    Execute(QStringLiteral("INSERT INTO OnlineReservationOrder (ReservationOrderId, ReferenceNumber, GuestNumber) "
                           "VALUES (77, 9000001, 1), (77, 9000001, 2), (78, 9000002, 0)"));
    DbRegisterTagHandler(QStringLiteral("TReservationFX.SelectOrder"), &CountingTagHandler);
    GTaggedStatements = 0;
    EXPECT_TRUE(TReservationFX::OrderBelongs(77, CaseReference, 1));
    EXPECT_TRUE(TReservationFX::OrderBelongs(77, CaseReference, 2));
    EXPECT_FALSE(TReservationFX::OrderBelongs(77, CaseReference, 0));
    EXPECT_EQ(GTaggedStatements, 1);
    EXPECT_TRUE(TReservationFX::OrderBelongs(78, CaseReference + 1, 0));
    EXPECT_FALSE(TReservationFX::OrderBelongs(77, CaseReference + 1, 0));
    EXPECT_EQ(GTaggedStatements, 3);
}

TEST_F(TReservationFactsTest, TogglesFlipTheirFlagsAndTellALockApart)
{
    AddGroup(CaseReference, CaseLine);
    Execute(QStringLiteral("UPDATE Reservations SET RoomKey = 0, BedAndBreakfast = 5 WHERE ReferenceNumber = 9000001"));
    TDbState* state = TXState::Get(QStringLiteral("Toggles"));
    TToggleRoomKeyStatus error = TToggleRoomKeyStatus::trkUnknownErrror;

    EXPECT_TRUE(TReservationFX::ToggleRoomKey(state, CaseReference, 1, error));
    EXPECT_EQ(error, TToggleRoomKeyStatus::trkNoErrors);
    EXPECT_EQ(Column(QStringLiteral("RoomKey"), CaseReference, 1), 1);
    EXPECT_TRUE(TReservationFX::ToggleRoomKey(state, CaseReference, 1, error));
    EXPECT_EQ(Column(QStringLiteral("RoomKey"), CaseReference, 1), 0);
    Execute(QStringLiteral("UPDATE Reservations SET RoomKey = 2 WHERE ReferenceNumber = 9000001 AND GuestNumber = 2"));
    EXPECT_TRUE(TReservationFX::ToggleRoomKey(state, CaseReference, 2, error));
    EXPECT_EQ(Column(QStringLiteral("RoomKey"), CaseReference, 2), 1);

    EXPECT_TRUE(TReservationFX::ToggleBedAndBreakfast(state, CaseReference, 1, TBedAndBreakfast::bbLunch, error));
    EXPECT_EQ(Column(QStringLiteral("BedAndBreakfast"), CaseReference, 1), 7);
    EXPECT_TRUE(TReservationFX::ToggleBedAndBreakfast(state, CaseReference, 1, TBedAndBreakfast::bbBreakfast, error));
    EXPECT_EQ(Column(QStringLiteral("BedAndBreakfast"), CaseReference, 1), 6);

    // Another thread holds the write lock past the lock time-out.
    state->SetLockTimeOut(50);
    std::promise<void> locked, tried;
    std::thread writer([&] {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->BeginTransaction();
        session->Execute(QStringLiteral("UPDATE Reservations SET Adults = 2 WHERE ReferenceNumber = 9000001 AND GuestNumber = 0"));
        locked.set_value();
        tried.get_future().wait();
        session->Rollback();
    });
    locked.get_future().wait();
    const bool keyToggled = TReservationFX::ToggleRoomKey(state, CaseReference, 1, error);
    const TToggleRoomKeyStatus keyError = error;
    const bool mealToggled = TReservationFX::ToggleBedAndBreakfast(state, CaseReference, 1, TBedAndBreakfast::bbDinner, error);
    const TToggleRoomKeyStatus mealError = error;
    tried.set_value();
    writer.join();
    EXPECT_FALSE(keyToggled);
    EXPECT_EQ(keyError, TToggleRoomKeyStatus::trkLock);
    EXPECT_FALSE(mealToggled);
    EXPECT_EQ(mealError, TToggleRoomKeyStatus::trkLock);
    EXPECT_EQ(Column(QStringLiteral("RoomKey"), CaseReference, 1), 0);
    EXPECT_EQ(Column(QStringLiteral("BedAndBreakfast"), CaseReference, 1), 6);

    // Any other failure is no lock.
    Execute(QStringLiteral("ALTER TABLE Reservations RENAME TO ReservationsGone"));
    EXPECT_FALSE(TReservationFX::ToggleRoomKey(state, CaseReference, 1, error));
    EXPECT_EQ(error, TToggleRoomKeyStatus::trkUnknownErrror);
    TXState::Drop(state, false);
}

TEST_F(TReservationFactsTest, RowUpdatesOfTheirOwn)
{
    AddGroup(CaseReference, CaseLine);
    Execute(QStringLiteral("UPDATE Reservations SET BedAndBreakfast = 3, CreditCardNumber = 'x', ControlCode = 'c', Status = 7 "
                           "WHERE ReferenceNumber = 9000001 AND GuestNumber = 1"));
    Execute(QStringLiteral("UPDATE Reservations SET CreditCardNumber = 'y', Status = 5 WHERE ReferenceNumber = 9000001 AND GuestNumber = 2"));
    TDbState* state = TXState::Get(QStringLiteral("Updates"));

    TReservationFX::ModifyArrivalTime(state, CaseReference, 1, EncodeTime(9, 5, 0, 0));
    TReservationFX::ModifyRoomKey(state, CaseReference, 2, 1);
    EXPECT_TRUE(TReservationFX::ChangeStatus(state, CaseReference, 0, TReservationStatus::rsProvisional));
    EXPECT_FALSE(TReservationFX::ChangeStatus(state, CaseReference, 9, TReservationStatus::rsProvisional));
    EXPECT_TRUE(TReservationFX::UpdateCreditMax(state, CaseReference, 0, 1500.5));
    EXPECT_TRUE(TReservationFX::DeleteCCInfo(state, EncodeDate(2025, 3, 22)));
    TReservationFX::SetAllBedAndBreakfastToZero(state);
    TXState::Drop(state, true);

    EXPECT_EQ(Values(QStringLiteral("SELECT ArrivalTime FROM Reservations WHERE ReferenceNumber = 9000001 AND GuestNumber = 1")),
              QStringLiteral("09:05"));
    EXPECT_EQ(Column(QStringLiteral("RoomKey"), CaseReference, 2), 1);
    EXPECT_EQ(Column(QStringLiteral("Status"), CaseReference, 0), 1);
    EXPECT_EQ(Values(QStringLiteral("SELECT CREDITMAX FROM Reservations WHERE ReferenceNumber = 9000001 AND GuestNumber = 0")),
              QStringLiteral("1500.5"));
    // Card data of the departed row only; the meal flags of rows not yet departed only.
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(CreditCardNumber, '-') FROM Reservations "
                                    "WHERE ReferenceNumber = 9000001 AND GuestNumber > 0 ORDER BY GuestNumber")),
              QStringLiteral("-,y"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber = 9000001 AND ControlCode IS NULL")), 3);
    EXPECT_EQ(Column(QStringLiteral("BedAndBreakfast"), CaseReference, 1), 3);
}

TEST_F(TReservationFactsTest, TheTabletShowsOneReservationPerUser)
{
    AddGroup(CaseReference, CaseLine);
    TReservationFX::SendToTablet(nullptr, CaseReference, 1, 40);
    TReservationFX::SendToTablet(nullptr, CaseReference, 2, 41);
    TReservationFX::SendToTablet(nullptr, CaseReference, 0, 40);
    EXPECT_EQ(Values(QStringLiteral("SELECT CAST(UserIDNumber AS VARCHAR(10)) + ':' + CAST(GuestNumber AS VARCHAR(10)) "
                                    "FROM ReservationTablet ORDER BY UserIDNumber")),
              QStringLiteral("40:0,41:2"));
    // One guest row is shown on one tablet: another user takes it over.
    TDbState* state = TXState::Get(QStringLiteral("Tablet"), nullptr, true);
    TReservationFX::SendToTablet(state, CaseReference, 2, 40);
    TXState::Drop(state, true);
    EXPECT_EQ(Values(QStringLiteral("SELECT CAST(UserIDNumber AS VARCHAR(10)) + ':' + CAST(GuestNumber AS VARCHAR(10)) "
                                    "FROM ReservationTablet ORDER BY UserIDNumber")),
              QStringLiteral("40:2"));
}

TEST_F(TReservationFactsTest, NumberRangesOfTheHotels)
{
    EXPECT_EQ(TReservationFX::ReservationRangeStart(3), 3000001);
    EXPECT_EQ(TReservationFX::ReservationRangeEnd(3), 4000000);
    EXPECT_EQ(TReservationFX::ReservationRangeStart(0), 1);
    EXPECT_EQ(TReservationFX::ReservationRangeEnd(2146), 2147000000);
    EXPECT_THROW(TReservationFX::ReservationRangeEnd(2147), EIntOverflow);
    EXPECT_THROW(TReservationFX::ReservationRangeStart(2148), EIntOverflow);
    EXPECT_THROW(TReservationFX::ReservationRangeStart(-2149), EIntOverflow);

    Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, CancellationNumber, ReservationType) "
                           "VALUES (3000005, 3, 12, 0), (3000002, 3, 40, 0), (5000009, 5, 7, 0), (2500000, 4, 3, 0)"));
    EXPECT_TRUE(TReservationFX::ReservationRangeUsed(3));
    EXPECT_FALSE(TReservationFX::ReservationRangeUsed(6));
    EXPECT_EQ(TReservationFX::ReservationRangeStartExt(3), 3000005);
    EXPECT_EQ(TReservationFX::ReservationRangeStartExt(6), 6000000);
    // A head of the hotel below its block does not move the numbering back.
    EXPECT_EQ(TReservationFX::ReservationRangeStartExt(4), 4000000);
    // A head of the hotel above its block moves it there.
    Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, ReservationType) VALUES (8000001, 6, 0)"));
    EXPECT_EQ(TReservationFX::ReservationRangeStartExt(6), 8000001);
    EXPECT_EQ(TReservationFX::CancelationNumberUsed(3), 40);
    EXPECT_EQ(TReservationFX::CancelationNumberUsed(7), 0);
    EXPECT_EQ(TReservationFX::ReservationRangeStartExt(-1),
              Count(QStringLiteral("SELECT MAX(ReferenceNumber) FROM ReservationMain")));
    EXPECT_EQ(TReservationFX::CancelationNumberUsed(-1), Count(QStringLiteral("SELECT MAX(CancellationNumber) FROM ReservationMain")));
}

TEST_F(TReservationFactsTest, ExternalReferencesOfARow)
{
    AddGroup(CaseReference, CaseLine);
    // A root with a branch: the confirmation is a leaf of the branch, the leg one of the root;
    // another row's tree holds a confirmation of its own.
    Execute(QStringLiteral("INSERT INTO ExternalReference (ID, ParentID, Qualifier, Value) VALUES "
                           "(501, NULL, 'ROOT', ''), (502, 501, 'BRANCH', ''), (503, 502, 'CONFIRMATION', 'C-77'), "
                           "(504, 501, 'LEG', '2'), (505, 502, 'CONFIRMATION', 'C-78'), (601, NULL, 'CONFIRMATION', 'other')"));
    Execute(QStringLiteral("INSERT INTO ReservationExternalRefXtab (FK_ReferenceNumber, FK_GuestNumber, FK_ExternalRefID) "
                           "VALUES (9000001, 1, 501), (9000001, 2, 601)"));
    QString confirmation = QStringLiteral("old"), leg = QStringLiteral("old"), cancel = QStringLiteral("old");
    EXPECT_TRUE(TReservationFX::ExternalRefLegCancel(CaseReference, 1, confirmation, leg, cancel));
    EXPECT_EQ(confirmation, QStringLiteral("C-77"));
    EXPECT_EQ(leg, QStringLiteral("2"));
    EXPECT_EQ(cancel, QString());
    EXPECT_TRUE(TReservationFX::ExternalRefAndLeg(CaseReference, 2, confirmation, leg));
    EXPECT_EQ(confirmation, QStringLiteral("other"));
    EXPECT_EQ(leg, QString());
    QString none = QStringLiteral("old");
    EXPECT_TRUE(TReservationFX::ExternalRef(CaseReference, 0, TExternalRefQualifier::erqConfirmation, none));
    EXPECT_EQ(none, QString());
}

TEST_F(TReservationFactsTest, ReportProceduresGetTheirArgumentsInOrderAndKind)
{
    const TDateTime from = EncodeDate(2025, 3, 1) + EncodeTime(6, 30, 0, 0), to = EncodeDate(2025, 3, 31);
    const struct {
        const char* Procedure;
        int Params;
        std::function<void(TReservationFX&)> Select;
        QStringList Expected;
    } cases[] = {
        {"LeadTimeReport", 13,
         [&](TReservationFX& F) {
             F.SelectForLeadTimeReport(from, to, QStringLiteral("1"), QStringLiteral("0,1"), QStringLiteral("0"), QStringLiteral("4"),
                                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), true, 2, 3, QStringLiteral("45"));
         },
         {"text '20250301'", "text '20250331'", "text '1'", "text '0,1'", "text '0'", "text '4'", "text '5'", "text '6'", "text '7'",
          "bool 1", "int 2", "int 3", "text '45'"}},
        {"ReportSalesStatPro", 16,
         [](TReservationFX& F) {
             F.SelectForReportSalesStatPro(QStringLiteral("20250301"), QStringLiteral("20250331"), QStringLiteral("1"), QStringLiteral("0"),
                                           QStringLiteral("0,5"), QStringLiteral("12"), false, Currency(1.25), QStringLiteral("06:00"),
                                           QStringLiteral("3"), QStringLiteral("45"), QStringLiteral("1000"), QStringLiteral("2000"),
                                           true, QStringLiteral("8"), QStringLiteral("9"));
         },
         {"text '20250301'", "text '20250331'", "text '1'", "text '0'", "text '0,5'", "text '12'", "bool 0", "currency 1.25",
          "text '06:00'", "text '3'", "text '45'", "text '1000'", "text '2000'", "bool 1", "text '8'", "text '9'"}},
        {"PersonnelSalesReport", 13,
         [](TReservationFX& F) {
             F.SelectForPersonnelSalesReport(QStringLiteral("20250301"), QStringLiteral("20250331"), QStringLiteral("1"),
                                             QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("40,41"), true, Currency(1.25),
                                             QStringLiteral("3"), QStringLiteral("1,2"), 1, 9, QStringLiteral("12"));
         },
         {"text '20250301'", "text '20250331'", "text '1'", "text '0'", "text '5'", "text '40,41'", "bool 1", "currency 1.25",
          "text '3'", "text '1,2'", "int 1", "int 9", "text '12'"}},
        {"ItineraryReport", 6,
         [&](TReservationFX& F) {
             F.SelectForItineraryReport(from, to, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("5"), true);
         },
         {"timestamp 2025-03-01 06:30", "timestamp 2025-03-31 00:00", "text '1'", "text '0'", "text '5'", "bool 1"}},
        {"OwnerReportReservations", 6,
         [&](TReservationFX& F) {
             F.SelectOwnerReservations(from, to, QStringLiteral("0,5"), QStringLiteral("101,102"), 1, true);
         },
         {"timestamp 2025-03-01 06:30", "timestamp 2025-03-31 00:00", "text '0,5'", "text '101,102'", "int 1", "bool 1"}},
        {"OwnerReportReservationsTimeShare", 5,
         [&](TReservationFX& F) {
             F.OwnerReportReservationsTimeShare(from, to, QStringLiteral("0,5"), QStringLiteral("101"), 1);
         },
         {"timestamp 2025-03-01 06:30", "timestamp 2025-03-31 00:00", "text '0,5'", "text '101'", "int 1"}},
        {"HotelmanagerReservations", 12,
         [](TReservationFX& F) {
             F.SelectHotelManagerReservations(QStringLiteral("20250315"), QStringLiteral("1,2"), true, false, true,
                                              TReportOwnerReservation::rorOnly, false, true, Currency(100), 7, true, false);
         },
         {"text '20250315'", "text '1,2'", "bool 1", "bool 0", "bool 1", "int 1", "bool 0", "bool 1", "currency 100", "int 7",
          "bool 1", "bool 0"}},
        {"HotelManagerNumberOfRooms", 11,
         [](TReservationFX& F) {
             F.SelectHotelManagerNumberOfRooms(QStringLiteral("20250315"), QStringLiteral("2025"), QStringLiteral("3"),
                                               QStringLiteral("1"), 2, true, false, TReportOwnerReservation::rorExcluded, true, false);
         },
         {"text '20250315'", "text '2025'", "text '3'", "text '1'", "int 2", "bool 1", "bool 0", "int 0", "int 0", "bool 1",
          "bool 0"}},
        {"InhouseAfterNation", 5,
         [](TReservationFX& F) {
             F.InhouseAfterNation(QStringLiteral("20250301"), QStringLiteral("20250331"), QStringLiteral("5,6"), QStringLiteral("0"),
                                  QStringLiteral("1"));
         },
         {"text '20250301'", "text '20250331'", "text '5,6'", "text '0'", "text '1'"}},
        // The partner exports take their dates at midnight.
        {"Tavelo", 3, [&](TReservationFX& F) { F.SelectForTavelo(7, from, to + EncodeTime(14, 30, 0, 0)); },
         {"int 7", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00"}},
        {"TaveloVer2", 3, [&](TReservationFX& F) { F.SelectForTavelo2(7, from, to); },
         {"int 7", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00"}},
        {"ZORP", 3, [&](TReservationFX& F) { F.SelectForZORP(8, from, to); }, {"int 8", "timestamp 2025-03-01 00:00", "timestamp 2025-03-31 00:00"}},
        {"LusaLongStayGetReservations", 1, [](TReservationFX& F) { F.SelectLusaLongStayReservations(9); }, {"int 9"}},
        {"KelvaneRelationManager", 4, [](TReservationFX& F) { F.SelectForKelvaneRelationManager(9000001, 2, 3, 1); },
         {"int 9000001", "int 2", "int 3", "int 1"}},
    };
    for (const auto& c : cases) {
        RegisterRecordingProcedure(QString::fromLatin1(c.Procedure), c.Params);
        GRecordedArguments.clear();
        TReservationFX fx;
        c.Select(fx);
        ASSERT_NO_THROW(fx.Open()) << c.Procedure;
        EXPECT_EQ(fx.Fields(0)->AsInteger(), 1) << c.Procedure;
        EXPECT_EQ(GRecordedArguments.join(QStringLiteral("; ")), c.Expected.join(QStringLiteral("; "))) << c.Procedure;
    }
}

TEST_F(TReservationFactsTest, NumberListsThatAreNotWholeNumbersRaiseBeforeAnythingChanges)
{
    const QString bad = QStringLiteral("1) OR (1=1");
    const TDateTime from = EncodeDate(2025, 3, 1), to = EncodeDate(2025, 3, 31);
    const struct {
        const char* Name;
        std::function<void(TReservationFX&)> Call;
    } calls[] = {
        {"SelectBySegmentNumberCSV", [&](TReservationFX& F) { F.SelectBySegmentNumberCSV(bad); }},
        {"SelectForLeads", [&](TReservationFX& F) { F.SelectForLeads(from, to, DemoHotel, TReportOwnerReservation::rorIncluded, bad); }},
        {"SelectForTurnAwayReport hotels",
         [&](TReservationFX& F) { F.SelectForTurnAwayReport(bad, QStringLiteral("1"), from, to, TReportOwnerReservation::rorIncluded, {}); }},
        {"SelectForTurnAwayReport types",
         [&](TReservationFX& F) { F.SelectForTurnAwayReport(QStringLiteral("1"), bad, from, to, TReportOwnerReservation::rorIncluded, {}); }},
        {"SelectForTurnAwayReport reasons",
         [&](TReservationFX& F) {
             F.SelectForTurnAwayReport(QStringLiteral("1"), QStringLiteral("1"), from, to, TReportOwnerReservation::rorIncluded, bad);
         }},
        {"SelectForLastUpdDateStampUpdate", [&](TReservationFX& F) { F.SelectForLastUpdDateStampUpdate(bad, from, true); }},
        {"GetNumberOfRooms hotels", [&](TReservationFX&) { TReservationFX::GetNumberOfRooms(from, to, bad, QStringLiteral("1")); }},
        {"GetNumberOfRooms products", [&](TReservationFX&) { TReservationFX::GetNumberOfRooms(from, to, QStringLiteral("1"), bad); }},
    };
    for (const auto& c : calls) {
        TReservationFX fx;
        const QString before = fx.SelectSQL().Text() + fx.WhereSQL().Text();
        EXPECT_THROW(c.Call(fx), EConvertError) << c.Name;
        EXPECT_EQ(fx.SelectSQL().Text() + fx.WhereSQL().Text(), before) << c.Name;
    }
}

TEST_F(TReservationFactsTest, FactsOfOneRowAndCountsOfAReservation)
{
    AddGroup(CaseReference, CaseLine);
    Execute(QStringLiteral("UPDATE Reservations SET RequestorID = 44, StatusBeforeCheckin = 2 WHERE ReferenceNumber = 9000001 AND GuestNumber = 1"));
    EXPECT_TRUE(TReservationFX::ReservationExists(nullptr, CaseReference, 1));
    EXPECT_EQ(TReservationFX::RequestorID(nullptr, CaseReference, 1), 44);
    EXPECT_EQ(TReservationFX::GetStatusBeforeCheckIn(CaseReference, 1), TReservationStatus::rsGuaranteed);
    Execute(QStringLiteral("DELETE FROM Reservations WHERE ReferenceNumber = 9000001 AND GuestNumber = 1"));
    EXPECT_FALSE(TReservationFX::ReservationExists(nullptr, CaseReference, 1));
    EXPECT_EQ(TReservationFX::RequestorID(nullptr, CaseReference, 1), 0);
    EXPECT_EQ(TReservationFX::GetStatus(CaseReference, 1), TReservationStatus::rsConfirmed);
    EXPECT_EQ(TReservationFX::GetStatusBeforeCheckIn(CaseReference, 1), TReservationStatus::rsNone);

    // Guest rows 0, 2 and 3.
    AddGuest(CaseReference, 3, QStringLiteral("20250320"), QStringLiteral("20250322"));
    EXPECT_EQ(TReservationFX::GetGuestCount(nullptr, CaseReference), 3);

    // A main row is the head of a group while a guest row has an arrival date.
    TReservationFX fx;
    EXPECT_FALSE(fx.IsMainInGroupReservation(CaseReference, 2));
    EXPECT_TRUE(fx.IsMainInGroupReservation(CaseReference, 0));
    AddHead(CaseReference + 1);
    AddGuest(CaseReference + 1, 0, QStringLiteral("20250320"), QStringLiteral("20250322"));
    AddGuest(CaseReference + 1, 1, QString(), QString());
    EXPECT_FALSE(fx.IsMainInGroupReservation(CaseReference + 1, 0));
    fx.Properties->SetReferenceNumber(CaseReference);
    fx.Properties->SetGuestNumber(0);
    fx.Open();
    EXPECT_TRUE(fx.IsMainInGroupReservation(false, 0));
    Execute(QStringLiteral("DELETE FROM Reservations WHERE ReferenceNumber = 9000001 AND GuestNumber > 0"));
    EXPECT_TRUE(fx.IsMainInGroupReservation(false, 0));
    EXPECT_FALSE(fx.IsMainInGroupReservation(true, 0));

    // A course counts its companies' main rows, never itself.
    for (int company = 2; company <= 3; ++company) {
        AddHead(CaseReference + company);
        AddGuest(CaseReference + company, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), company == 3 ? 7 : 0);
    }
    Execute(QStringLiteral("INSERT INTO ReservationReservationXtab (FK_ReferenceNumber, FK_ReferenceNumberSub) VALUES "
                           "(9000001, 9000001), (9000001, 9000003), (9000001, 9000004)"));
    EXPECT_EQ(TReservationFX::CourseCompanyCount(CaseReference, {}), 2);
    EXPECT_EQ(TReservationFX::CourseCompanyCount(CaseReference, {TReservationStatus::rsConfirmed}), 1);

    Currency amount(5);
    EXPECT_FALSE(TReservationFX::HasCredit(amount, true, TCreditMaxTypes::cmtBool, false));
    EXPECT_EQ(amount, Currency(0));
    EXPECT_TRUE(TReservationFX::HasCredit(amount, false, TCreditMaxTypes::cmtBool, false));
    EXPECT_GT(amount, Currency(0));
}

TEST_F(TReservationFactsTest, ThePeriodsOfTheCurrentRow)
{
    TReservationFX fx;
    fx.Properties->SetReferenceNumber(CaseReference);
    fx.Client()->Open();
    fx.Client()->Append();
    fx.SetArrival(EncodeDateTime(2025, 3, 1, 15, 0, 0, 0));
    fx.SetDeparture(EncodeDateTime(2025, 3, 8, 11, 0, 0, 0));
    fx.Properties->SetDay2(3);
    fx.Properties->SetDay3(5);
    const auto moment = [](TDateTime AValue) { return FormatDateTime(QStringLiteral("mm-dd hh:nn"), AValue); };
    EXPECT_EQ(moment(fx.Arrival2()), QStringLiteral("03-03 15:00"));
    EXPECT_EQ(moment(fx.Departure1()), QStringLiteral("03-03 15:00"));
    EXPECT_EQ(moment(fx.Departure2()), QStringLiteral("03-05 15:00"));
    EXPECT_EQ(moment(fx.Departure3()), QStringLiteral("03-08 11:00"));
    EXPECT_EQ(moment(fx.Departure4()), QStringLiteral("03-08 11:00"));
    // A departure before the third period's start ends that period.
    fx.SetDeparture(EncodeDateTime(2025, 3, 4, 11, 0, 0, 0));
    EXPECT_EQ(fx.Properties->Day2(), 3);
    EXPECT_EQ(fx.Properties->Day3(), 0);
    fx.Client()->Cancel();
}

// The first and last dates of a reservation are its rows' own dates; a first arrival's
// moment without a time is midnight of that date.
TEST_F(TReservationFactsTest, TheFirstAndLastDatesOfAReservationAreItsRowsDates)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250324"));
    AddGuest(CaseReference, 1, QStringLiteral("20250319"), QStringLiteral("20250322"));
    Insert(QStringLiteral("ReservationConferenceLine"),
           {{QStringLiteral("ReservationConfLineNumber"), 9800001}, {QStringLiteral("ReferenceNumber"), CaseReference},
            {QStringLiteral("GuestNo"), 0}, {QStringLiteral("ArrivalDate"), QStringLiteral("20250321")},
            {QStringLiteral("DepartureDate"), QStringLiteral("20250321")}});
    TDbState* state = TXState::GetDefaultState();
    const auto moment = [](TDateTime AValue) { return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), AValue); };
    const auto dates = [&] {
        return QStringList{moment(TReservationFX::GetFirstArrivalDate(state, CaseReference)),
                           moment(TReservationFX::GetFirstActiveArrivalDate(state, CaseReference)),
                           moment(TReservationFX::GetLastActiveDepartureDate(state, CaseReference)),
                           moment(TReservationFX::GetFirstArrivalDatetime(state, CaseReference)),
                           moment(TReservationFX::GetFirstHallDateOnReservation(state, CaseReference, 0))}
            .join(u',');
    };
    EXPECT_EQ(dates(), QStringLiteral("20250319 00:00,20250320 00:00,20250324 00:00,20250320 15:00,20250321 00:00"));
    for (const char* cleared : {"''", "NULL"}) {
        SCOPED_TRACE(cleared);
        Execute(QStringLiteral("UPDATE Reservations SET ArrivalTime = %1, DepartureTime = %1 WHERE ReferenceNumber = %2")
                    .arg(QLatin1String(cleared))
                    .arg(CaseReference));
        EXPECT_EQ(dates(), QStringLiteral("20250319 00:00,20250320 00:00,20250324 00:00,20250320 00:00,20250321 00:00"));
    }
}

TEST_F(TReservationFactsTest, TheDepositDifferenceComesFromTheDatabaseFunction)
{
    EXPECT_EQ(TReservationFX::DepositumDiff(CaseReference, 1), Currency(1.25));
    EXPECT_EQ(TReservationFX::DepositumDiff(CaseReference + 2, 0), Currency(3));
}

TEST_F(TReservationFactsTest, TheExtrasOfAReservationAreThoseOfItsRowsThatAreNeitherCancelledNorANoShow)
{
    // Guest rows 0 to 4: confirmed, in house, cancelled, no-show, out of house; each with an
    // extra of its own, one extra tied to rows 0 and 1, and a packet line of row 0.
    AddHead(CaseReference);
    const int statuses[] = {0, 5, 7, 8, 6};
    const int prices[] = {100, 20, 300, 4000, 5};
    for (int guest = 0; guest < 5; ++guest) {
        AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"), statuses[guest]);
        Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), 9000100 + guest},
                                                    {QStringLiteral("FK_ExDepartment"), 1},
                                                    {QStringLiteral("Price"), prices[guest]},
                                                    {QStringLiteral("TotalPrice"), prices[guest]}});
        Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), 9000100 + guest},
                                                               {QStringLiteral("ReferenceNumber"), CaseReference},
                                                               {QStringLiteral("GuestNumber"), guest},
                                                               {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    Execute(QStringLiteral("INSERT INTO ArrangementLines (ArrangementLineNumber, FK_ExDepartment, Price, TotalPrice) VALUES "
                           "(9000110, 1, 50, 50), (9000111, 1, 999, 999)"));
    Execute(QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, PlusProductLineNumber) "
                           "VALUES (9000110, %1, 0, 0), (9000110, %1, 1, 0), (9000111, %1, 0, 0)")
                .arg(CaseReference));
    Execute(QStringLiteral("INSERT INTO ArrangementRoomXtab (ArrangementLineNumber, Linenumber, PacketItemNumber, PlusProductLineNumber) "
                           "VALUES (9000111, 1, 1, 0)"));
    EXPECT_EQ(TReservationFX::ExtrasCalculate(CaseReference), Currency(100 + 20 + 5 + 2 * 50));
    // A reservation whose rows are all cancelled or no-shows, and one without rows.
    Execute(QStringLiteral("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber = %1 AND Status <> 8").arg(CaseReference));
    EXPECT_EQ(TReservationFX::ExtrasCalculate(CaseReference), Currency());
    EXPECT_EQ(TReservationFX::ExtrasCalculate(CaseReference + 1), Currency());
}

}   // namespace
