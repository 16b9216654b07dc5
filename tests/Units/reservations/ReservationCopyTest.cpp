// Copying a reservation into another database the installation's connection file names
// (a copy of the demo hotel beside it), refused for any other name; the status filters as
// SQL lists and as a report heading's criteria; the look-up columns a grid adds.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbError.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/ReservationFX.h"

#include <QDir>

namespace {

class TReservationCopyTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        ArchiveFile = QDir(ProgramFolder).filePath(QStringLiteral("archive.db"));
        QFile::remove(ArchiveFile);
        ASSERT_TRUE(QFile::copy(FDemo->FileName(), ArchiveFile));
        QFile(ArchiveFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        WriteConnectionFile(QStringLiteral("[Database]\nServerName=embedded\nDatabaseName=hotel.db\nIntDatabaseName=[archive.db]\n"));
        // The archive counts its own numbers.
        TDbEngine engine(ArchiveFile);
        auto session = engine.CreateSession();
        for (const TIdentityType type : {TIdentityType::idtReservation, TIdentityType::idtAddress, TIdentityType::idtRoomline}) {
            session->Execute(QStringLiteral("DELETE FROM IdentityFields WHERE DBTableName = :Name"), {{QStringLiteral("Name"), IdentityTypeName(type)}});
            session->Execute(QStringLiteral("INSERT INTO IdentityFields (DBTableName, HotelCustomerNumber, FkDepartment, IdentityField, "
                                            "ChangeDate) VALUES (:Name, -1, -1, 9500000, 0)"),
                             {{QStringLiteral("Name"), IdentityTypeName(type)}});
        }
    }

    TDbResultSet Archive(const QString& ASQL) const
    {
        TDbEngine engine(ArchiveFile);
        return engine.CreateSession()->Query(ASQL);
    }
    int ArchiveCount(const QString& ASQL) const { return Archive(ASQL).Value(0, 0).AsInteger(); }

    // A demo reservation with guest rows, addresses and room lines.
    int GroupReference() const
    {
        return Count(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x WHERE x.GuestNumber > 0 "
                                    "AND EXISTS (SELECT 1 FROM ReservationAddressXTab a WHERE a.REFERENCENUMBER = x.ReferenceNumber "
                                    "AND a.GUESTNUMBER > 0)"));
    }

    QString ArchiveFile;
};

TEST_F(TReservationCopyTest, AWholeReservationGetsANewReferenceInTheOtherDatabase)
{
    const int reference = GroupReference();
    ASSERT_GT(reference, 0);
    const QString of = QStringLiteral(" WHERE ReferenceNumber = %1").arg(reference);
    const int rows = Count(QStringLiteral("SELECT COUNT(*) FROM Reservations") + of);
    const int addressLinks = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab") + of);
    const int addresses = Count(QStringLiteral("SELECT COUNT(DISTINCT ADDRESSNUMBER) FROM ReservationAddressXTab") + of);
    const int lines = Count(QStringLiteral("SELECT COUNT(DISTINCT LINENUMBER) FROM ReservationRoomLineXTab") + of);
    const int before = ArchiveCount(QStringLiteral("SELECT MAX(ReferenceNumber) FROM ReservationMain"));
    ASSERT_GT(rows, 1);

    TDbState* state = TXState::Get(QStringLiteral("TReservationCopyTest"));
    TReservationNumber copied{-1, -1, -1};
    ASSERT_TRUE(TReservationFX::CopyReservationToDB(state, QStringLiteral("archive.db"), reference, 880001, 770001, 7, 0, copied));
    TXState::Drop(state, true);
    EXPECT_EQ(copied.ReferenceNumber, 9500001);   // drawn from the archive's own series
    EXPECT_LT(before, 9500001);
    EXPECT_EQ(copied.GuestNumber, 0);

    const QString there = QStringLiteral(" WHERE ReferenceNumber = %1").arg(copied.ReferenceNumber);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM ReservationMain") + there), 1);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM Reservations") + there), rows);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab") + there), addressLinks);
    // Addresses and lines numbered from the first numbers given, with no gap.
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT MIN(ADDRESSNUMBER) FROM ReservationAddressXTab") + there), 880001);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT MAX(ADDRESSNUMBER) FROM ReservationAddressXTab") + there), 880000 + addresses);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress WHERE AddressNumber BETWEEN 880001 AND 889999")),
              addresses);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT MIN(LINENUMBER) FROM ReservationRoomLineXTab") + there), 770001);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomline WHERE LINENUMBER BETWEEN 770001 AND 779999")), lines);
    // The rooms are the source hotel's: the copied lines leave them open.
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomline WHERE LINENUMBER BETWEEN 770001 AND 779999 "
                                          "AND RoomNumber IS NOT NULL")),
              0);
    // The guests' names came along.
    EXPECT_EQ(Archive(QStringLiteral("SELECT a.LASTNAME FROM ReservationAddress a INNER JOIN ReservationAddressXTab x ON x.ADDRESSNUMBER = "
                                     "a.AddressNumber") +
                      QString(there).replace(QStringLiteral("ReferenceNumber"), QStringLiteral("x.ReferenceNumber")) +
                      QStringLiteral(" ORDER BY x.GuestNumber, x.AddressTypeNumber"))
                  .Rows.size(),
              addressLinks);
    // The source is unchanged.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations") + of), rows);
}

TEST_F(TReservationCopyTest, OneGuestWithItsMainRowAndAGivenNumber)
{
    const int reference = GroupReference();
    const int guest = Count(QStringLiteral("SELECT MIN(GuestNumber) FROM Reservations WHERE GuestNumber > 0 AND ReferenceNumber = %1").arg(reference));
    TReservationNumber copied;
    ASSERT_TRUE(TReservationFX::CopyReservationToDB(nullptr, QStringLiteral("ARCHIVE.DB"), reference, guest, 7, copied));
    EXPECT_EQ(copied.GuestNumber, guest);
    EXPECT_EQ(copied.ReferenceNumber, 9500001);
    // Its addresses and lines numbered from the archive's series.
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT MIN(ADDRESSNUMBER) FROM ReservationAddressXTab WHERE ReferenceNumber = 9500001")), 9500001);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT MIN(LINENUMBER) FROM ReservationRoomLineXTab WHERE ReferenceNumber = 9500001")), 9500001);
    EXPECT_EQ(Archive(QStringLiteral("SELECT GuestNumber FROM Reservations WHERE ReferenceNumber = %1 ORDER BY GuestNumber")
                          .arg(copied.ReferenceNumber))
                  .RowCount(),
              2);

    TReservationNumber overwritten;
    ASSERT_TRUE(TReservationFX::CopyReservationToDB(nullptr, QStringLiteral("archive.db"), reference, 880001, 770001, 7, 8123456, overwritten));
    EXPECT_EQ(overwritten.ReferenceNumber, 8123456);
    EXPECT_GT(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber = 8123456")), 0);

    // A reservation that does not exist is no copy.
    TReservationNumber none{5, 5, 5};
    EXPECT_FALSE(TReservationFX::CopyReservationToDB(nullptr, QStringLiteral("archive.db"), 1, 880101, 770101, 7, 0, none));
    EXPECT_EQ(none.ReferenceNumber, 0);
}

TEST_F(TReservationCopyTest, ADestinationTheConnectionFileDoesNotNameIsRefused)
{
    const int reference = GroupReference();
    const int archived = ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM Reservations"));
    for (const QString& name : {QStringLiteral("other.db"), QStringLiteral("../bin/archive.db"), QStringLiteral("/tmp/archive.db"),
                                QStringLiteral("archive"), QString()}) {
        TReservationNumber copied;
        try {
            TReservationFX::CopyReservationToDB(nullptr, name, reference, 880001, 770001, 7, 0, copied);
            ADD_FAILURE() << "copied into " << name.toStdString();
        } catch (const Exception& E) {
            EXPECT_TRUE(E.Message().contains(QStringLiteral("is not a database of this installation"))) << E.Message().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(QDir(ProgramFolder).filePath(QStringLiteral("other.db"))));
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM Reservations")), archived);
}

TEST_F(TReservationCopyTest, ACopyThatFailsLeavesNothingInTheOtherDatabase)
{
    const int reference = GroupReference();
    const int archived = ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM Reservations"));
    // The first line number is taken there already: the room lines cannot be written.
    const int taken = Archive(QStringLiteral("SELECT MIN(LINENUMBER) FROM ReservationRoomline")).Value(0, 0).AsInteger();
    TReservationNumber copied;
    EXPECT_THROW(TReservationFX::CopyReservationToDB(nullptr, QStringLiteral("archive.db"), reference, 880001, taken, 7, 8123456, copied),
                 Exception);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM Reservations")), archived);
    EXPECT_EQ(ArchiveCount(QStringLiteral("SELECT COUNT(*) FROM ReservationMain WHERE ReferenceNumber = 8123456")), 0);
}

TEST_F(TReservationCopyTest, StatusFiltersAsNumberListsAndCriteriaText)
{
    using F = TReservationStatusFilter;
    struct TCase {
        TReservationStatusFilterSet Set;
        QString List, Text;
    } const cases[] = {
        {{}, QString(), QStringLiteral("Reservation status criteria: ")},
        {{F::rsfNone, F::rsfConfirmed, F::rsfInhouse}, QStringLiteral("-1,0,5"),
         QStringLiteral("Reservation status criteria: No status, Confirmed, Inhouse")},
        {{F::rsfNoShow, F::rsfCancelled, F::rsfOutOfHouse}, QStringLiteral("6,7,8"),
         QStringLiteral("Reservation status criteria: Out of house, X-Cancelled, Noshow")},
        {{F::rsfWaitinglist}, QStringLiteral("3"), QStringLiteral("Reservation status criteria: Waitinglist")},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TReservationFX::ConvertReservationStatusFilterToString(c.Set), c.List);
        EXPECT_EQ(TReservationFX::ConvertReservationStatusFilterToTextString(c.Set), c.Text);
    }
    // The list selects what the statuses select.
    const QString list = TReservationFX::ConvertReservationStatusFilterToString({F::rsfNone, F::rsfInhouse, F::rsfOutOfHouse});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE Status IN (%1)").arg(list)),
              Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE Status = 5 OR Status = 6")));
}

TEST_F(TReservationCopyTest, LookUpColumnsReadTheGivenList)
{
    TExtQuery hotels(nullptr, nullptr);
    hotels.SelectSQL().Add(QStringLiteral("SELECT HotelNumber, LASTNAME FROM Customer WHERE HotelNumber > 0"));
    hotels.Open();
    TExtQuery rooms(nullptr, nullptr);
    rooms.SelectSQL().Add(QStringLiteral("SELECT RoomNumber, Number FROM Rooms"));
    rooms.Open();
    TExtQuery segments(nullptr, nullptr);
    segments.SelectSQL().Add(QStringLiteral("SELECT Number, Text FROM Segments"));
    segments.Open();

    TReservationFX fx;
    fx.AddHotelLookupField(hotels);
    fx.AddRoomLookupField(rooms);
    fx.AddSegmentLookupField(segments);
    EXPECT_TRUE(fx.SelectMode().Contains(TSelectMode::smAuto));
    TTableDef& def = *fx.TableDef();
    struct TCase {
        QString Field, Key, LookupKey, Result;
        TFieldType Type;
        int Size;
        TDataSet* List;
    } const cases[] = {
        {QStringLiteral("Hotel"), QStringLiteral("HotelNumber"), QStringLiteral("HotelNumber"), QStringLiteral("LASTNAME"),
         TFieldType::ftString, hotels.FieldByName(QStringLiteral("LASTNAME"))->Size(), &hotels},
        {QStringLiteral("Room"), QStringLiteral("RoomNumber"), QStringLiteral("RoomNumber"), QStringLiteral("Number"), TFieldType::ftInteger,
         0, &rooms},
        {QStringLiteral("Segment"), QStringLiteral("MARKETSEGMENT"), QStringLiteral("Number"), QStringLiteral("Text"), TFieldType::ftString,
         segments.FieldByName(QStringLiteral("Text"))->Size(), &segments},
    };
    for (const TCase& c : cases) {
        const TAttribute* a = def.GetItem(c.Field);
        ASSERT_NE(a, nullptr) << c.Field.toStdString();
        EXPECT_EQ(a->DataType, c.Type) << c.Field.toStdString();
        EXPECT_EQ(a->FieldSize, c.Size) << c.Field.toStdString();
        EXPECT_EQ(a->KeyNames, c.Key) << c.Field.toStdString();
        EXPECT_EQ(a->FKeyNames, c.LookupKey) << c.Field.toStdString();
        EXPECT_EQ(a->ResultField, c.Result) << c.Field.toStdString();
        EXPECT_EQ(a->FTableName, QStringLiteral("virtuel")) << c.Field.toStdString();
        EXPECT_EQ(a->BasicTab, c.List) << c.Field.toStdString();
        EXPECT_FALSE(a->Original) << c.Field.toStdString();
        EXPECT_TRUE(a->Visible) << c.Field.toStdString();
        EXPECT_FALSE(a->Required) << c.Field.toStdString();
    }
    EXPECT_GT(segments.FieldByName(QStringLiteral("Text"))->Size(), 0);
    // The segment's look-up brings the room line's room number along.
    EXPECT_NE(def.GetItem(QStringLiteral("RoomNumber")), nullptr);
    // A list without the result field is refused.
    EXPECT_THROW(fx.AddAllotmentLookupField(rooms), Exception);
}

}   // namespace
