// The reservation manager's arrangement update against a recording arrangement engine, and
// a reservation or guest given a new number (copied within the demo database) or copied
// into another database, each checked against plain SQL on a connection of its own.
#include "tests/Units/reservationmanager/ReservationManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/data/BaseX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservations/HallLineFX.h"

#include <QDir>

namespace {

const QString StatusText = QStringLiteral("Reservation cannot be booked because of mainreservation's status!");

class TReservationMXNumberingTest : public TReservationManagerTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // The copies are made by the signed-in user.
        SignIn();
    }
    void TearDown() override
    {
        TArrangementUtilsMX::SetGenerateArrangement({});
        if (State)
            TXState::Drop(State, false);
        GetLoginSMX().Logout(false, false);
        TDemoHotelTest::TearDown();
    }

    TDbState* OwnState()
    {
        if (!State)
            State = TXState::Get(QStringLiteral("TReservationMXNumberingTest"));
        return State;
    }

    int Series(TIdentityType AType, int AHotel = -1) const
    {
        return Count(QStringLiteral("SELECT IdentityField FROM IdentityFields WHERE DBTableName = '%1' AND HotelCustomerNumber = %2")
                         .arg(IdentityTypeName(AType))
                         .arg(AHotel));
    }

    // The cells of the rows of ATable that AWhere selects, but for the columns of AOmit
    // (lower case): "/"-joined per row, rows ","-joined in AOrder.
    QString Cells(const QString& ATable, const QString& AWhere, const QStringList& AOmit, const QString& AOrder) const
    {
        QStringList columns;
        for (const TDbColumn& column : Query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(ATable)).Columns)
            if (!AOmit.contains(column.Name.toLower()))
                columns << column.Name;
        QStringList rows;
        for (const QList<TDbValue>& row :
             Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columns.join(u','), ATable, AWhere, AOrder)).Rows) {
            QStringList cells;
            for (const TDbValue& value : row)
                cells << (value.IsNull() ? QStringLiteral("null") : value.AsString());
            rows << cells.join(u'/');
        }
        return rows.join(u',');
    }

    // Wraps the registered procedure so that each call's parameters are kept.
    void RecordCalls(const QString& AProcedure)
    {
        const std::optional<TDbProcedureDef> original = DbFindProcedure(AProcedure);
        ASSERT_TRUE(original.has_value());
        TDbProcedureDef recording = *original;
        recording.Routine = [this, routine = original->Routine](TDbCallContext& ACall) {
            Calls << ACall.Params();
            routine(ACall);
        };
        DbRegisterProcedure(recording);
    }

    // A demo reservation of status Confirmed with a named guest that has its own address and
    // room line; the guest's number.
    int DemoGuest(int& AReference) const
    {
        const TDbResultSet found = Query(QStringLiteral(
            "SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x INNER JOIN Reservations m ON m.ReferenceNumber = "
            "x.ReferenceNumber AND m.GuestNumber = 0 AND m.Status = 0 WHERE x.GuestNumber > 0 AND EXISTS (SELECT 1 FROM "
            "ReservationAddressXTab a WHERE a.REFERENCENUMBER = x.ReferenceNumber AND a.GUESTNUMBER = x.GuestNumber)"));
        AReference = found.Value(0, 0).AsInteger();
        return Count(QStringLiteral("SELECT MIN(a.GUESTNUMBER) FROM ReservationAddressXTab a WHERE a.REFERENCENUMBER = %1 AND "
                                    "a.GUESTNUMBER > 0 AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = "
                                    "a.REFERENCENUMBER AND x.GuestNumber = a.GUESTNUMBER)")
                         .arg(AReference));
    }

    QList<TDbParams> Calls;
    TDbState* State = nullptr;
};

// --- a new number

TEST_F(TReservationMXNumberingTest, OneGuestBecomesGuestOneOfACopyNumberedInsideTheReservedBlocks)
{
    int reference = 0;
    const int guest = DemoGuest(reference);
    ASSERT_GT(guest, 0);
    const QString of = QStringLiteral("ReferenceNumber = %1").arg(reference);
    const int addressLinks = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab WHERE %1 AND GUESTNUMBER = %2").arg(of).arg(guest));
    const int lineBlock = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE %1").arg(of)) +
                          Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE %1 AND GuestNumber = %2").arg(of).arg(guest));
    const int addressesBefore = Series(TIdentityType::idtAddress);
    const int linesBefore = Series(TIdentityType::idtRoomline);
    const int referencesBefore = Series(TIdentityType::idtReservation, DemoHotel);
    const int rowsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Reservations"));

    int newReference = 0, newGuest = -5;
    EXPECT_EQ(TReservationMX::GiveResNewNumber(OwnState(), reference, guest, newReference, newGuest, false, -1), QString());
    EXPECT_EQ(newReference, referencesBefore + 1);   // drawn from the hotel's series
    EXPECT_EQ(newGuest, 1);
    // The blocks are as large as the guest's links (and every hall line) count.
    EXPECT_EQ(Series(TIdentityType::idtAddress), addressesBefore + addressLinks);
    EXPECT_EQ(Series(TIdentityType::idtRoomline), linesBefore + lineBlock);

    const QString copy = QStringLiteral("ReferenceNumber = %1").arg(newReference);
    // Head, main row and guest row: equal but for their numbers.
    const QStringList keys{QStringLiteral("referencenumber"), QStringLiteral("guestnumber")};
    EXPECT_EQ(Cells(QStringLiteral("ReservationMain"), copy, keys, QStringLiteral("1")),
              Cells(QStringLiteral("ReservationMain"), of, keys, QStringLiteral("1")));
    EXPECT_EQ(Cells(QStringLiteral("Reservations"), copy, keys, QStringLiteral("GuestNumber")),
              Cells(QStringLiteral("Reservations"), of + QStringLiteral(" AND GuestNumber IN (0, %1)").arg(guest), keys,
                    QStringLiteral("GuestNumber")));
    EXPECT_EQ(Values(QStringLiteral("SELECT GuestNumber FROM Reservations WHERE %1 ORDER BY 1").arg(copy)), QStringLiteral("0,1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations")), rowsBefore + 2);

    // The guest's addresses and room lines, numbered inside the blocks, linked to guest 1 and
    // to the new main row.
    const QString addressesOld = QStringLiteral("AddressNumber IN (SELECT ADDRESSNUMBER FROM ReservationAddressXTab WHERE %1 AND GUESTNUMBER = %2)")
                                     .arg(of)
                                     .arg(guest);
    const QString addressesNew =
        QStringLiteral("AddressNumber IN (SELECT ADDRESSNUMBER FROM ReservationAddressXTab WHERE %1 AND GUESTNUMBER = 1)").arg(copy);
    const QStringList addressKey{QStringLiteral("addressnumber")};
    EXPECT_EQ(Cells(QStringLiteral("ReservationAddress"), addressesNew, addressKey, QStringLiteral("AddressNumber")),
              Cells(QStringLiteral("ReservationAddress"), addressesOld, addressKey, QStringLiteral("AddressNumber")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress WHERE %1 AND AddressNumber BETWEEN %2 AND %3")
                        .arg(addressesNew)
                        .arg(addressesBefore + 1)
                        .arg(addressesBefore + addressLinks)),
              Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress WHERE %1").arg(addressesOld)));
    EXPECT_EQ(Values(QStringLiteral("SELECT ADDRESSNUMBER FROM ReservationAddressXTab WHERE %1 AND GUESTNUMBER = 0 ORDER BY 1").arg(copy)),
              Values(QStringLiteral("SELECT ADDRESSNUMBER FROM ReservationAddressXTab WHERE %1 AND GUESTNUMBER = 1 ORDER BY 1").arg(copy)));

    const QString linesOld =
        QStringLiteral("LINENUMBER IN (SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE %1 AND GuestNumber = %2)").arg(of).arg(guest);
    const QString linesNew = QStringLiteral("LINENUMBER IN (SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE %1)").arg(copy);
    // The database stamps the copied lines when it writes them.
    const QStringList lineKey{QStringLiteral("linenumber"), QStringLiteral("lastupddatestamp")};
    EXPECT_FALSE(Cells(QStringLiteral("ReservationRoomline"), linesOld, lineKey, QStringLiteral("LINENUMBER")).isEmpty());
    EXPECT_EQ(Cells(QStringLiteral("ReservationRoomline"), linesNew, lineKey, QStringLiteral("LINENUMBER")),
              Cells(QStringLiteral("ReservationRoomline"), linesOld, lineKey, QStringLiteral("LINENUMBER")));
    EXPECT_EQ(Count(QStringLiteral("SELECT MIN(LINENUMBER) FROM ReservationRoomLineXTab WHERE %1").arg(copy)), linesBefore + 1);
    EXPECT_LE(Count(QStringLiteral("SELECT MAX(LINENUMBER) FROM ReservationRoomLineXTab WHERE %1").arg(copy)), linesBefore + lineBlock);
    EXPECT_EQ(Values(QStringLiteral("SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE %1 AND GuestNumber = 0 ORDER BY 1").arg(copy)),
              Values(QStringLiteral("SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE %1 AND GuestNumber = 1 ORDER BY 1").arg(copy)));
    // The old reservation is as it was.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE %1 AND GuestNumber = %2").arg(of).arg(guest)), 1);
}

TEST_F(TReservationMXNumberingTest, AWholeGroupWithAGivenNumberDrawsNoReferenceAndPassesNoGuest)
{
    int reference = 0;
    const int guest = DemoGuest(reference);
    const QString of = QStringLiteral("ReferenceNumber = %1").arg(reference);
    const int addressLinks = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab WHERE %1").arg(of));
    const int lineBlock = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE %1").arg(of)) +
                          Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE %1").arg(of));
    const int addressesBefore = Series(TIdentityType::idtAddress);
    const int linesBefore = Series(TIdentityType::idtRoomline);
    const int referencesBefore = Series(TIdentityType::idtReservation, DemoHotel);
    RecordCalls(QStringLiteral("CopyReservationGroup"));

    constexpr int Given = 5000;
    int newReference = Given, newGuest = 77;
    // The guest number given with a whole group narrows nothing.
    EXPECT_EQ(TReservationMX::GiveResNewNumber(OwnState(), reference, guest, newReference, newGuest, true, -1), QString());
    EXPECT_EQ(newReference, Given);
    EXPECT_EQ(newGuest, 77);
    EXPECT_EQ(Series(TIdentityType::idtReservation, DemoHotel), referencesBefore);
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_FALSE(Calls.first().Contains(QStringLiteral("OldGuestNumber")));
    EXPECT_EQ(Calls.first().Value(QStringLiteral("NewReferenceNumberOverwrite")).AsInteger(), Given);
    EXPECT_EQ(Calls.first().Value(QStringLiteral("FirstAddressNumber")).AsInteger(), addressesBefore + addressLinks);
    EXPECT_EQ(Calls.first().Value(QStringLiteral("FirstRoomLineNumber")).AsInteger(), linesBefore + lineBlock);

    const QString copy = QStringLiteral("ReferenceNumber = %1").arg(Given);
    const QStringList keys{QStringLiteral("referencenumber")};
    EXPECT_EQ(Cells(QStringLiteral("Reservations"), copy, keys, QStringLiteral("GuestNumber")),
              Cells(QStringLiteral("Reservations"), of, keys, QStringLiteral("GuestNumber")));
    for (const QString& table : {QStringLiteral("ReservationAddressXTab"), QStringLiteral("ReservationRoomLineXTab")})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, copy)),
                  Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, of)))
            << table.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab WHERE %1 AND ADDRESSNUMBER NOT BETWEEN %2 AND %3")
                        .arg(copy)
                        .arg(addressesBefore + 1)
                        .arg(addressesBefore + addressLinks)),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE %1 AND LINENUMBER NOT BETWEEN %2 AND %3")
                        .arg(copy)
                        .arg(linesBefore + 1)
                        .arg(linesBefore + lineBlock)),
              0);
}

TEST_F(TReservationMXNumberingTest, AReservationWithoutAddressesReservesNoneAndIsStillCopied)
{
    const int reference = CaseReference;
    AddHead(reference);
    AddGuest(reference, 0, QStringLiteral("20270105"), QStringLiteral("20270108"));
    AddLine(CaseLine, QStringLiteral("20270105"), QStringLiteral("20270108"));
    Link(CaseLine, reference, 0);
    const int addressesBefore = Series(TIdentityType::idtAddress);
    const int linesBefore = Series(TIdentityType::idtRoomline);
    RecordCalls(QStringLiteral("CopyReservation"));

    int newReference = 0, newGuest = -5;
    EXPECT_EQ(TReservationMX::GiveResNewNumber(OwnState(), reference, 0, newReference, newGuest, false, -1), QString());
    EXPECT_GT(newReference, 0);
    EXPECT_EQ(newGuest, 0);
    EXPECT_EQ(Series(TIdentityType::idtAddress), addressesBefore);
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_EQ(Calls.first().Value(QStringLiteral("FirstAddressNumber")).AsInteger(), 0);
    EXPECT_EQ(Calls.first().Value(QStringLiteral("OldGuestNumber")).AsInteger(), 0);
    EXPECT_EQ(Values(QStringLiteral("SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1").arg(newReference)),
              QString::number(linesBefore + 1));
}

TEST_F(TReservationMXNumberingTest, AMainRowThatLeftOrWasCancelledCopiesNothingAndGivesTheStatusText)
{
    int reference = 0;
    const int guest = DemoGuest(reference);
    const int heads = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationMain"));
    for (const TReservationStatus status : {TReservationStatus::rsOutOfHouse, TReservationStatus::rsCancelled, TReservationStatus::rsNoShow}) {
        SCOPED_TRACE(int(status));
        Execute(QStringLiteral("UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2 AND GuestNumber = 0").arg(int(status)).arg(reference));
        for (const bool group : {false, true}) {
            int newReference = 0, newGuest = 9;
            EXPECT_EQ(TReservationMX::GiveResNewNumber(OwnState(), reference, guest, newReference, newGuest, group, -1), StatusText);
            EXPECT_EQ(newReference, -1);
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationMain")), heads);

    // Other failures come back as their text, and nothing is written.
    int newReference = 0, newGuest = 0;
    const QString missing = TReservationMX::GiveResNewNumber(OwnState(), 1, 1, newReference, newGuest, false, DemoHotel);
    EXPECT_TRUE(missing.contains(QStringLiteral("does not exist"))) << missing.toStdString();
    Execute(QStringLiteral("UPDATE Reservations SET Status = 0 WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(reference));
    // A number whose guest rows exist without a head: the head is written, the main row is
    // refused, and the copy is undone whole.
    const int taken = CaseReference + 5;
    AddGuest(taken, 0, QStringLiteral("20270105"), QStringLiteral("20270108"));
    const int rows = Count(QStringLiteral("SELECT COUNT(*) FROM Reservations"));
    const int links = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab"));
    newReference = taken;
    EXPECT_FALSE(TReservationMX::GiveResNewNumber(OwnState(), reference, guest, newReference, newGuest, true, -1).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationMain")), heads);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations")), rows);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab")), links);
}

TEST_F(TReservationMXNumberingTest, ACopyIntoAnotherDatabaseUsesTheBlocksReservedHere)
{
    const QString archive = QDir(ProgramFolder).filePath(QStringLiteral("archive.db"));
    QFile::remove(archive);
    ASSERT_TRUE(QFile::copy(FDemo->FileName(), archive));
    QFile(archive).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    WriteConnectionFile(QStringLiteral("[Database]\nServerName=embedded\nDatabaseName=hotel.db\nIntDatabaseName=archive.db\n"));
    int reference = 0;
    DemoGuest(reference);
    ASSERT_GT(reference, 0);
    // The reservation numbers are kept per hotel, and no series is kept for hotel 0.
    const int hotel = Count(QStringLiteral("SELECT HOTELNUMBER FROM ReservationMain WHERE REFERENCENUMBER = %1").arg(reference));
    ASSERT_GT(hotel, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM IdentityFields WHERE DBTableName = '%1' AND HotelCustomerNumber = 0")
                        .arg(IdentityTypeName(TIdentityType::idtReservation))),
              0);
    const int reservationsBefore = Series(TIdentityType::idtReservation, hotel);
    ASSERT_GT(reservationsBefore, 0);
    // With a hall line besides its room lines.
    Insert(QStringLiteral("ReservationConferenceLine"), {{QStringLiteral("ReservationConfLineNumber"), CaseLine},
                                                         {QStringLiteral("ReferenceNumber"), reference},
                                                         {QStringLiteral("GuestNo"), 0},
                                                         {QStringLiteral("ArrivalDate"), QStringLiteral("20270105")},
                                                         {QStringLiteral("DepartureDate"), QStringLiteral("20270105")}});
    const QString of = QStringLiteral("ReferenceNumber = %1").arg(reference);
    const int halls = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE %1").arg(of));
    EXPECT_EQ(THallLineFX::GetCount(reference), halls);
    const int addresses = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab WHERE %1").arg(of));
    const int lines = Count(QStringLiteral("SELECT COUNT(DISTINCT LINENUMBER) FROM ReservationRoomLineXTab WHERE %1").arg(of));
    const int addressesBefore = Series(TIdentityType::idtAddress);
    const int linesBefore = Series(TIdentityType::idtRoomline);

    TReservationNumber copied{-1, -1, -1};
    ASSERT_TRUE(TReservationMX::CopyReservationToDB(OwnState(), QStringLiteral("archive.db"), reference, 7, copied));
    EXPECT_EQ(copied.ReferenceNumber, reservationsBefore + 1);
    EXPECT_EQ(Series(TIdentityType::idtReservation, hotel), reservationsBefore + 1);
    EXPECT_EQ(Series(TIdentityType::idtAddress), addressesBefore + addresses);
    EXPECT_EQ(Series(TIdentityType::idtRoomline), linesBefore + lines + halls);

    TDbEngine engine(archive);
    auto session = engine.CreateSession();
    const auto there = [&](const QString& ASQL) { return session->Query(ASQL.arg(copied.ReferenceNumber)).Value(0, 0).AsInteger(); };
    // Numbered from the first number of each block, the hall lines after the room lines.
    EXPECT_EQ(there(QStringLiteral("SELECT MIN(ADDRESSNUMBER) FROM ReservationAddressXTab WHERE ReferenceNumber = %1")), addressesBefore + 1);
    EXPECT_LE(there(QStringLiteral("SELECT MAX(ADDRESSNUMBER) FROM ReservationAddressXTab WHERE ReferenceNumber = %1")),
              addressesBefore + addresses);
    EXPECT_EQ(there(QStringLiteral("SELECT MIN(LINENUMBER) FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1")), linesBefore + 1);
    EXPECT_EQ(there(QStringLiteral("SELECT MAX(ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ReferenceNumber = %1")),
              linesBefore + lines + halls);

    // Without a series of the reservation's hotel the copy fails before it has drawn a block;
    // without a head there is nothing to copy and nothing is drawn.
    constexpr int HotelWithoutSeries = 99;
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM IdentityFields WHERE HotelCustomerNumber = %1").arg(HotelWithoutSeries)), 0);
    Execute(QStringLiteral("UPDATE ReservationMain SET HOTELNUMBER = %1 WHERE REFERENCENUMBER = %2").arg(HotelWithoutSeries).arg(reference));
    const int addressesAfter = Series(TIdentityType::idtAddress);
    const int linesAfter = Series(TIdentityType::idtRoomline);
    EXPECT_THROW(TReservationMX::CopyReservationToDB(OwnState(), QStringLiteral("archive.db"), reference, 7, copied), Exception);
    EXPECT_FALSE(TReservationMX::CopyReservationToDB(OwnState(), QStringLiteral("archive.db"), 987654, 7, copied));
    EXPECT_EQ(Series(TIdentityType::idtAddress), addressesAfter);
    EXPECT_EQ(Series(TIdentityType::idtRoomline), linesAfter);
}

// --- the arrangement update

class TArrangementUpdateTest : public TReservationMXNumberingTest {
protected:
    void SetUp() override
    {
        TReservationMXNumberingTest::SetUp();
        TArrangementUtilsMX::SetGenerateArrangement([this](TGenerateArrangementParams& AParams) { Passed << AParams; });
        AddHead(Reference);
        AddGuest(Reference, 0, QStringLiteral("20270105"), QStringLiteral("20270110"), 0,
                 {{QStringLiteral("ArrivalTime"), QStringLiteral("14:00")}, {QStringLiteral("DepartureTime"), QStringLiteral("10:30")}});
        // Guest 1 had products 10 and 12 from day 3; now product 11 throughout.
        AddGuest(Reference, 1, QStringLiteral("20270105"), QStringLiteral("20270110"), 0,
                 {{QStringLiteral("ArrivalTime"), QStringLiteral("16:15")},
                  {QStringLiteral("DepartureTime"), QStringLiteral("09:45")},
                  {QStringLiteral("ProductNumber"), 11},
                  {QStringLiteral("Children1"), 1},
                  {QStringLiteral("Children2"), 2}});
        // The line: product 20, then 21 from day 2, no third period; two rooms.
        AddLine(CaseLine, QStringLiteral("20270105"), QStringLiteral("20270110"), 2, BookedType,
                {{QStringLiteral("ArrivalTime"), QStringLiteral("12:00")},
                 {QStringLiteral("DepartureTime"), QStringLiteral("11:00")},
                 {QStringLiteral("ProductNumber"), 20},
                 {QStringLiteral("ProductNumber2"), 21},
                 {QStringLiteral("Day2"), 2}});
        Link(CaseLine, Reference, 0);
        Link(CaseLine, Reference, 1);
        ASSERT_TRUE(Manager.LoadDataNoLock(OwnState(), Reference, -1));
    }

    static TDateTime At(const QString& ADate8, const QString& ATime)
    {
        return EncodeDateTime(ADate8.left(4).toInt(), ADate8.mid(4, 2).toInt(), ADate8.right(2).toInt(), ATime.left(2).toInt(),
                              ATime.right(2).toInt(), 0, 0);
    }
    // "period:old>new old-start..old-end new-start..new-end" of every period passed.
    QStringList Periods() const
    {
        QStringList periods;
        const auto text = [](TDateTime ADate) { return FormatDateTime(QStringLiteral("mmdd hh:nn"), ADate); };
        for (const TGenerateArrangementParams& p : Passed)
            periods << QStringLiteral("%1:%2>%3 %4..%5 %6..%7")
                           .arg(p.WhichDay)
                           .arg(p.Old_ProductNumber)
                           .arg(p.New_ProductNumber)
                           .arg(text(p.Old_StartDate), text(p.Old_EndDate), text(p.New_StartDate), text(p.New_Enddate));
        return periods;
    }

    static constexpr int Reference = CaseReference;
    static constexpr int BookedType = 1;
    TReservationMX Manager;
    QList<TGenerateArrangementParams> Passed;
};

TEST_F(TArrangementUpdateTest, AGuestWhoseSplitIsGoneRemovesTheLaterPeriodsProducts)
{
    const TDateTime oldStart = At(QStringLiteral("20270105"), QStringLiteral("00:00"));
    const TDateTime oldEnd = At(QStringLiteral("20270110"), QStringLiteral("00:00"));
    Manager.UpdateArrangement(Reference, 1, 10, 12, 0, 0, 11, 3, 0, 0, 2, 1, 0, 0, 1, CaseLine, oldStart, oldEnd, Currency(15), 1);
    // Period 2 passes -2 and the update goes on; starts carry the row's arrival time, ends its
    // departure time.
    EXPECT_EQ(Periods(), (QStringList{QStringLiteral("1:10>11 0105 16:15..0107 09:45 0105 16:15..0110 09:45"),
                                      QStringLiteral("2:12>-2 0107 16:15..0110 09:45 0107 16:15..0110 09:45"),
                                      QStringLiteral("3:0>-2 0104 16:15..0110 09:45 0104 16:15..0110 09:45"),
                                      QStringLiteral("4:0>-2 0104 16:15..0110 09:45 0104 16:15..0110 09:45")}));
    ASSERT_FALSE(Passed.isEmpty());
    const TGenerateArrangementParams& p = Passed.first();
    EXPECT_EQ(p.State, OwnState());
    EXPECT_EQ(p.MainResArrival, At(QStringLiteral("20270105"), QStringLiteral("14:00")));
    EXPECT_EQ(p.MainResDeparture, At(QStringLiteral("20270110"), QStringLiteral("10:30")));
    EXPECT_EQ(p.Referencenumber, Reference);
    EXPECT_EQ(p.GuestNumber, 1);
    EXPECT_EQ(p.Linenumber, CaseLine);
    EXPECT_TRUE(p.FromNamelist);
    EXPECT_FALSE(p.StartProduct);
    EXPECT_TRUE(p.oldStarProduct);
    EXPECT_EQ(std::make_pair(p.Old_NumberOfPersons, p.New_NumberOfpersons), std::make_pair(2, 1));
    EXPECT_EQ(std::make_pair(p.New_NumberOfChildren1, p.New_NumberOfChildren2), std::make_pair(1, 2));
    EXPECT_EQ(std::make_pair(p.Old_Pieces, p.New_Pieces), std::make_pair(1, 1));
    EXPECT_EQ(p.DisCountPercent, Currency(15));
    EXPECT_EQ(p.HotelNumber, 1);
    EXPECT_EQ(p.RoomTypeNumber, BookedType);
    EXPECT_TRUE(p.RecreateArrangement);
    EXPECT_FALSE(p.FirstPersonPays);
}

TEST_F(TArrangementUpdateTest, ALineStopsAtThePeriodWithoutOldAndNewProductAndTakesItsRoomsType)
{
    // The line is given a room of another type than the booked one.
    const int room = Count(QStringLiteral("SELECT MIN(RoomNumber) FROM Rooms WHERE RoomTypeNumber <> %1").arg(BookedType));
    const int roomType = Count(QStringLiteral("SELECT RoomTypeNumber FROM Rooms WHERE RoomNumber = %1").arg(room));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET RoomNumber = %1 WHERE LINENUMBER = %2").arg(room).arg(CaseLine));
    ASSERT_TRUE(Manager.LoadDataNoLock(OwnState(), Reference, -1));
    const TDateTime oldStart = At(QStringLiteral("20270104"), QStringLiteral("00:00"));
    const TDateTime oldEnd = At(QStringLiteral("20270110"), QStringLiteral("00:00"));
    // Old: 20 to day 3, then 21; the old fourth product does not matter after the stop.
    Manager.UpdateArrangement(Reference, 0, 20, 21, 0, 5, 20, 3, 0, 0, 2, 2, 0, 0, 1, CaseLine, oldStart, oldEnd, Currency(0), 1);
    EXPECT_EQ(Periods(), (QStringList{QStringLiteral("1:20>20 0104 12:00..0106 11:00 0105 12:00..0106 11:00"),
                                      QStringLiteral("2:21>21 0106 12:00..0110 11:00 0106 12:00..0110 11:00")}));
    ASSERT_EQ(Passed.size(), 2);
    EXPECT_EQ(Passed.first().GuestNumber, 0);
    EXPECT_FALSE(Passed.first().FromNamelist);
    EXPECT_EQ(Passed.first().New_Pieces, 2);
    EXPECT_TRUE(Passed.first().StartProduct);
    EXPECT_EQ(Passed.first().RoomTypeNumber, roomType);

    // -2 for the line's product takes every period away until old and new are both 0.
    Passed.clear();
    Manager.UpdateArrangement(Reference, 0, 20, 21, 0, 0, -2, 3, 0, 0, 2, 2, 0, 0, 1, CaseLine, oldStart, oldEnd, Currency(0), 1);
    EXPECT_EQ(Passed.size(), 4);
}

TEST_F(TArrangementUpdateTest, RowsThatAreNotLoadedAndAMissingEngineRaise)
{
    const TDateTime day = At(QStringLiteral("20270105"), QStringLiteral("00:00"));
    const auto update = [&](int AGuest, int ALine) {
        Manager.UpdateArrangement(Reference, AGuest, 10, 0, 0, 0, 11, 0, 0, 0, 1, 1, 0, 0, 1, ALine, day, day + 5, Currency(0), 1);
    };
    struct TCase {
        int Guest, Line;
        QString Message;
    } const cases[] = {{9, CaseLine, QStringLiteral("Error, Guest: 9 NOT FOUND IN DataSet")},
                       {1, 999, QStringLiteral("Error, RoomLine: 999 NOT FOUND IN DataSet")}};
    for (const TCase& c : cases) {
        try {
            update(c.Guest, c.Line);
            ADD_FAILURE() << c.Message.toStdString();
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), c.Message);
        }
    }
    EXPECT_TRUE(Passed.isEmpty());

    TArrangementUtilsMX::SetGenerateArrangement({});
    try {
        update(1, CaseLine);
        ADD_FAILURE() << "generated without an engine";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TArrangementUtilsMX.GenerateArrangement is not available yet."));
    }
}

TEST(ArrangementParams, AClearedRequestAllowsRecreationAndKeepsTheHotelCustomer)
{
    TGenerateArrangementParams params;
    params.Old_StartDate = 46000.5;
    params.Referencenumber = 12;
    params.FromNamelist = true;
    params.HotelCustomerNumber = 44;
    params.ArrangementResult = TUpdateArrangementResult::uarRecreateCalled;
    InitGenerateArrangementParams(params);
    EXPECT_TRUE(params.RecreateArrangement);
    EXPECT_EQ(double(params.Old_StartDate), 0.0);
    EXPECT_EQ(params.Referencenumber, 0);
    EXPECT_FALSE(params.FromNamelist);
    EXPECT_EQ(params.HotelCustomerNumber, 44);
    EXPECT_EQ(params.ArrangementResult, TUpdateArrangementResult::uarRecreateNotCalledShouldNotBeCalled);
}

}   // namespace
