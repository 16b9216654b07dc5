// The reservation manager on a reservation of the demo hotel: loading under the lock,
// validation of allotments, room types, rooms and product periods, and writing the edits
// back, each checked against plain SQL on a connection of its own.
#include "tests/Units/reservationmanager/ReservationManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"

#include "Units/availability/ProductDayColor.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/data/BasicClient.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationRoutines.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationCriteria.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/startup/UnitTable.h"

namespace {

constexpr int OtherUser = 7;
constexpr int UnknownNumber = 987654;

// Records the periods the product check is asked about and fails the conditions it is told.
class TRecordingReservationMX : public TReservationMX {
public:
    QStringList Asked;
    QMap<int, QList<TReservationProductCondition>> Failing;

protected:
    QList<TReservationProductCondition> ProductConditionsFailed(int AProductNumber, int AHotelNumber, TDateTime AStart,
                                                                TDateTime AEnd) override
    {
        Asked << QStringLiteral("%1@%2:%3-%4")
                     .arg(AProductNumber)
                     .arg(AHotelNumber)
                     .arg(FormatDateTime(QStringLiteral("yyyymmdd"), AStart), FormatDateTime(QStringLiteral("yyyymmdd"), AEnd));
        return Failing.value(AProductNumber);
    }
};

class TReservationMXTest : public TReservationManagerTest {
protected:
    // The day colours of products: counted from the availability.
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Availability; }
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        SignIn();
        // A demo reservation with a main row, named guests and a room line of the main row.
        Reference = Count(QStringLiteral(
            "SELECT MIN(R.ReferenceNumber) FROM Reservations R WHERE R.GuestNumber = 0 AND R.Status = 0 "
            "AND EXISTS (SELECT 1 FROM Reservations G WHERE G.ReferenceNumber = R.ReferenceNumber AND G.GuestNumber > 0) "
            "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab X WHERE X.ReferenceNumber = R.ReferenceNumber "
            "AND X.GuestNumber = 0)"));
        ASSERT_GT(Reference, 0);
    }
    void TearDown() override
    {
        if (State)
            TXState::Drop(State, false);
        GetLoginSMX().Logout(false, false);
        TDemoHotelTest::TearDown();
    }
    int SqlCount(const QString& ATable, const QString& AMore = {}) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ReferenceNumber = %2 %3").arg(ATable).arg(Reference).arg(AMore));
    }
    // The validation result set as "code:column" in the order written.
    static QStringList Errors(TReservationMX& AMX)
    {
        QStringList errors;
        TValidateDataSet& set = AMX.ValidateDataSet();
        for (set.First(); !set.Eof(); set.Next())
            errors << QStringLiteral("%1:%2").arg(set.ErrorCode()).arg(set.Fields());
        return errors;
    }
    // Another user locks the guest row, committed.
    void LockForOtherUser(int AGuest)
    {
        Committed([&](TDbState* AState) {
            int holder = 0;
            TLockedByFunction function{};
            ASSERT_EQ(TLockedReservationFX::ReservationInsert(Reference, AGuest, TLockedByFunction::lbfChangeRes, AState,
                                                              holder, function, OtherUser, false),
                      TLockStatus::ecUnlocked);
        });
    }
    // Edits the loaded guest row 1 (posted, not applied).
    static void SetAdultsOfGuestOne(TReservationMX& AMX, int AAdults)
    {
        TBasicClient& rows = *AMX.ReservationDataSet()->Client();
        ASSERT_TRUE(rows.Locate(QStringLiteral("GuestNumber"), Variant(1)));
        rows.Edit();
        rows.FieldByName(QStringLiteral("Adults"))->SetAsInteger(AAdults);
        rows.Post();
    }
    // The state the case works on, in a transaction (which holds the database's write lock:
    // the case's own plain SQL writes come before it).
    TDbState* Tx()
    {
        if (!State)
            State = TXState::Get(QStringLiteral("TReservationMXTest"), nullptr, true);
        return State;
    }
    void Commit()
    {
        TXState::Drop(State, true);
        State = nullptr;
    }
    // A database of several hotels or of one. The setting is written before the case's
    // transaction takes the write lock: an open one is rolled back first.
    void SetSeveralHotels(bool ASeveralHotels)
    {
        if (State) {
            TXState::Drop(State, false);
            State = nullptr;
        }
        SetSetting(TSetting::hsCentralBookingType,
                   QString::number(ASeveralHotels ? int(TCentralOfficeType::cotMPMS) : 0));
    }

    int Reference = 0;
    TDbState* State = nullptr;
};

TEST_F(TReservationMXTest, LoadDataOfAReservationAnotherUserHoldsAnswersFalseAndLoadsNothing)
{
    LockForOtherUser(1);
    for (const int guest : {1, -1}) {
        SCOPED_TRACE(guest);
        TReservationMX mx;
        EXPECT_FALSE(mx.LoadData(Tx(), Reference, guest));
        EXPECT_EQ(mx.ReservationDataSet(), nullptr);
        EXPECT_EQ(mx.ReservationMainDataSet(), nullptr);
    }
}

TEST_F(TReservationMXTest, LoadDataLocksAndLoadsEveryRowOfTheReservation)
{
    TReservationMX mx;
    ASSERT_TRUE(mx.LoadData(Tx(), Reference, -1));
    EXPECT_EQ(mx.ReservationMainDataSet()->Client()->RecordCount(), 1);
    EXPECT_EQ(mx.ReservationDataSet()->Client()->RecordCount(), SqlCount(QStringLiteral("Reservations")));
    EXPECT_EQ(mx.ReservationRoomLineXTabDataSet()->Client()->RecordCount(), SqlCount(QStringLiteral("ReservationRoomLineXTab")));
    EXPECT_EQ(mx.ReservationRoomLineDataSet()->Client()->RecordCount(), SqlCount(QStringLiteral("ReservationRoomLineXTab")));
    EXPECT_EQ(mx.ReservationNoteDataSet()->Client()->RecordCount(), SqlCount(QStringLiteral("ReservationNotes")));
    EXPECT_EQ(mx.HallLineDataset()->Client()->RecordCount(), SqlCount(QStringLiteral("ReservationConferenceLine")));
    EXPECT_FALSE(mx.Modified());
    EXPECT_FALSE(mx.IsCreatedByChannel());
    Commit();
    // The locks stay with the committed transaction: every guest row, for the signed-in user.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservations WHERE ReferenceNumber = %1 AND LockedByFunction = %2 "
                                   "AND UserIDNumber = %3")
                        .arg(Reference)
                        .arg(int(TLockedByFunction::lbfChangeRes))
                        .arg(SignedIn)),
              SqlCount(QStringLiteral("Reservations")));
}

// The manager deletes the lock rows it took once it is done with the reservation: at a
// committed apply, at a discard, at the next load and when it goes; a refused load keeps none.
TEST_F(TReservationMXTest, TheLocksOfALoadGoWithTheCommittedApplyADiscardTheNextLoadOrTheManager)
{
    const auto locks = [&](int AUser) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservations WHERE ReferenceNumber = %1 AND UserIDNumber = %2")
                         .arg(Reference)
                         .arg(AUser));
    };
    const int guests = SqlCount(QStringLiteral("Reservations"));
    ASSERT_GT(guests, 1);
    {
        TReservationMX mx;
        ASSERT_TRUE(mx.LoadData(Tx(), Reference, -1));
        SetAdultsOfGuestOne(mx, 3);
        ASSERT_TRUE(mx.ApplyData(true)) << Errors(mx).join(u',').toStdString();
        Commit();
        EXPECT_EQ(locks(SignedIn), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT Adults FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(Reference)), 3);

        // Loaded again by the same user, committed at once as a long edit is, then given up.
        ASSERT_TRUE(mx.LoadData(Tx(), Reference, -1));
        Commit();
        EXPECT_EQ(locks(SignedIn), guests);
        mx.DiscardData();
        EXPECT_EQ(locks(SignedIn), 0);

        // A load of one guest row after a load of all: the earlier rows go with the new load.
        ASSERT_TRUE(mx.LoadData(Tx(), Reference, -1));
        Commit();
        ASSERT_TRUE(mx.LoadData(Tx(), Reference, 1));
        Commit();
        EXPECT_EQ(locks(SignedIn), 1);
    }
    EXPECT_EQ(locks(SignedIn), 0) << "the manager went with its lock";

    // Another user holds the main row: the group lock stops there, and the rows it had locked
    // go again.
    LockForOtherUser(0);
    {
        TReservationMX mx;
        EXPECT_FALSE(mx.LoadData(Tx(), Reference, -1));
        Commit();
        EXPECT_EQ(locks(SignedIn), 0);
    }
    EXPECT_EQ(locks(OtherUser), 1) << "another user's lock is never the manager's to delete";
}

TEST_F(TReservationMXTest, ApplyDataWritesTheEditsOfHeadGuestRowsAndRoomLines)
{
    TReservationMX mx;
    ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
    SetAdultsOfGuestOne(mx, 3);
    TBasicClient& lines = *mx.ReservationRoomLineDataSet()->Client();
    lines.First();
    const int line = lines.FieldByName(QStringLiteral("LINENUMBER"))->AsInteger();
    lines.Edit();
    lines.FieldByName(QStringLiteral("Adults"))->SetAsInteger(4);
    lines.Post();
    EXPECT_TRUE(mx.Modified());
    mx.SetModifyAllotment(true);
    ASSERT_TRUE(mx.ApplyData(true)) << Errors(mx).join(u',').toStdString();
    EXPECT_FALSE(mx.ModifyAllotment());
    EXPECT_FALSE(mx.Modified());
    Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT Adults FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(Reference)), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT Adults FROM ReservationRoomline WHERE LINENUMBER = %1").arg(line)), 4);
}

TEST_F(TReservationMXTest, ALoadWithAGroupThatFailsAnswersFalseUnderEveryHint)
{
    // The notes cannot be read: their group fails, the groups after it still load.
    Execute(QStringLiteral("DROP TABLE ReservationNotes"));
    for (const TSQLTableHint hint : {TSQLTableHint::sthNoLock, TSQLTableHint::sthRowLock}) {
        SCOPED_TRACE(int(hint));
        TReservationMX mx;
        EXPECT_FALSE(mx.LoadDataNoLock(Tx(), Reference, -1, hint));
        ASSERT_NE(mx.ReservationAddressDataSet(), nullptr);
        EXPECT_TRUE(mx.ReservationAddressDataSet()->Client()->Active());
        ASSERT_NE(mx.HallLineDataset(), nullptr);
        EXPECT_TRUE(mx.HallLineDataset()->Client()->Active());
    }
    TReservationMX mx;
    EXPECT_FALSE(mx.LoadDataNoLock(Tx(), Reference, -1)) << "the default hint";
}

TEST_F(TReservationMXTest, ValidationNamesUnknownAllotmentsRoomTypesAndRoomsWithOrWithoutProductConditions)
{
    for (const bool ignoreProducts : {false, true}) {
        SCOPED_TRACE(ignoreProducts);
        TReservationMX mx;
        ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
        TBasicClient& head = *mx.ReservationMainDataSet()->Client();
        head.Edit();
        head.FieldByName(QStringLiteral("AllotmentNumber"))->SetAsInteger(UnknownNumber);
        head.Post();
        TBasicClient& lines = *mx.ReservationRoomLineDataSet()->Client();
        lines.First();
        lines.Edit();
        lines.FieldByName(QStringLiteral("BookedTypeNumber"))->SetAsInteger(UnknownNumber);
        lines.FieldByName(QStringLiteral("RoomNumber"))->SetAsInteger(UnknownNumber);
        lines.Post();
        EXPECT_FALSE(mx.ValidateData(ignoreProducts));
        EXPECT_EQ(Errors(mx), (QStringList{QStringLiteral("1102:AllotmentNumber"), QStringLiteral("4102:BookedTypeNumber"),
                                           QStringLiteral("4202:RoomNumber")}));
        // A failed validation writes nothing and keeps the edits pending.
        EXPECT_FALSE(mx.ApplyData(ignoreProducts));
        EXPECT_TRUE(mx.Modified());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomline WHERE BookedTypeNumber = %1").arg(UnknownNumber)), 0);
        lines.CancelUpdates();
        head.CancelUpdates();
        EXPECT_TRUE(mx.ValidateData(ignoreProducts)) << Errors(mx).join(u',').toStdString();
    }
}

TEST_F(TReservationMXTest, InADatabaseOfSeveralHotelsTheRoomTypeMustBeOneOfTheHeadsHotel)
{
    for (const bool severalHotels : {false, true}) {
        SCOPED_TRACE(severalHotels);
        SetSeveralHotels(severalHotels);
        TReservationMX mx;
        ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
        TBasicClient& head = *mx.ReservationMainDataSet()->Client();
        head.Edit();
        head.FieldByName(QStringLiteral("HOTELNUMBER"))->SetAsInteger(UnknownNumber);
        head.Post();
        mx.ValidateData(true);
        EXPECT_EQ(Errors(mx).contains(QStringLiteral("4102:BookedTypeNumber")), severalHotels);
    }
}

TEST_F(TReservationMXTest, ProductPeriodsAreCheckedPerChangeOfProductAndOnlyForMainRoomLines)
{
    TRecordingReservationMX mx;
    ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
    TBasicClient& rows = *mx.ReservationDataSet()->Client();
    ASSERT_TRUE(rows.Locate(QStringLiteral("GuestNumber"), Variant(1)));
    // Four periods of one product are one period from arrival to departure.
    rows.Edit();
    rows.FieldByName(QStringLiteral("ArrivalDate"))->SetAsString(QStringLiteral("20270101"));
    rows.FieldByName(QStringLiteral("DepartureDate"))->SetAsString(QStringLiteral("20270110"));
    for (const QString& column : {QStringLiteral("ProductNumber"), QStringLiteral("ProductNumber2"),
                                  QStringLiteral("ProductNumber3"), QStringLiteral("ProductNumber4")})
        rows.FieldByName(column)->SetAsInteger(11);
    rows.FieldByName(QStringLiteral("Day2"))->SetAsInteger(3);
    rows.FieldByName(QStringLiteral("Day3"))->SetAsInteger(5);
    rows.FieldByName(QStringLiteral("Day4"))->SetAsInteger(7);
    rows.Post();
    mx.Asked.clear();
    mx.ValidateData(false);
    EXPECT_TRUE(mx.Asked.contains(QStringLiteral("11@%1:20270101-20270110").arg(DemoHotel))) << mx.Asked.join(u' ').toStdString();
    EXPECT_EQ(mx.Asked.filter(QStringLiteral("11@")).size(), 1);

    // A change of product on day 3: two periods, the failed conditions on the period's column.
    rows.Edit();
    rows.FieldByName(QStringLiteral("ProductNumber2"))->SetAsInteger(12);
    rows.FieldByName(QStringLiteral("Day3"))->SetAsInteger(0);
    rows.FieldByName(QStringLiteral("Day4"))->SetAsInteger(0);
    rows.Post();
    mx.Asked.clear();
    mx.Failing[12] = {TReservationProductCondition::WrongHotel, TReservationProductCondition::MinimumDaysNotMet};
    EXPECT_FALSE(mx.ValidateData(false));
    const QStringList guestPeriods = mx.Asked.filter(QRegularExpression(QStringLiteral("^1[12]@")));
    EXPECT_EQ(guestPeriods, (QStringList{QStringLiteral("11@%1:20270101-20270103").arg(DemoHotel),
                                         QStringLiteral("12@%1:20270103-20270110").arg(DemoHotel)}));
    EXPECT_TRUE(Errors(mx).contains(QStringLiteral("2102:ProductNumber2")));
    EXPECT_TRUE(Errors(mx).contains(QStringLiteral("2104:ProductNumber2")));

    // Ignoring product conditions asks nothing.
    mx.Asked.clear();
    EXPECT_TRUE(mx.ValidateData(true));
    EXPECT_TRUE(mx.Asked.isEmpty());

    // Room lines: only those whose first link is to the main row are checked.
    const int mainLines = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab X WHERE X.ReferenceNumber = %1 "
                                               "AND (SELECT MIN(Y.GuestNumber) FROM ReservationRoomLineXTab Y "
                                               "WHERE Y.LINENUMBER = X.LINENUMBER) = 0").arg(Reference));
    rows.CancelUpdates();
    mx.Asked.clear();
    mx.ValidateData(false);
    EXPECT_EQ(mx.Asked.size(), mainLines) << mx.Asked.join(u' ').toStdString();
}

}   // namespace

namespace {

TEST_F(TReservationMXTest, TheSearchGoesToTheReservationAndGuestTheReferenceNames)
{
    TReservationMX mx;
    mx.SetState(Tx());
    auto& criteria = static_cast<TSearchReservationCriteria&>(*mx.Criteria());
    criteria.SetReferenceNo(QStringLiteral("%1 / 1").arg(Reference));
    ASSERT_TRUE(mx.RefreshData());
    TReservationFX& rows = *mx.ReservationDataSet();
    EXPECT_EQ(rows.Properties->ReferenceNumber(), Reference);
    EXPECT_EQ(rows.Properties->GuestNumber(), 1);
    // A second search keeps the row that was current.
    ASSERT_TRUE(mx.RefreshData());
    EXPECT_EQ(rows.Properties->GuestNumber(), 1);
}

TEST_F(TReservationMXTest, AnOutsideReferenceThatMatchesNothingEndsTheSearchWithoutSelecting)
{
    TReservationMX mx;
    mx.SetState(Tx());
    auto& criteria = static_cast<TSearchReservationCriteria&>(*mx.Criteria());
    criteria.SetCRSConfirmation(QStringLiteral("NO-SUCH-CONFIRMATION"));
    EXPECT_FALSE(mx.RefreshData());
    EXPECT_TRUE(mx.CRSNotFound());
    EXPECT_FALSE(mx.ReservationDataSet()->Client()->Active());
}

TEST_F(TReservationMXTest, WithoutStoredColumnsTheDefaultColumnsAreVisible)
{
    TReservationMX mx;
    const QString visible = mx.VisibleFieldNames(QStringLiteral("NoSuchResultWindow"));
    EXPECT_TRUE(visible.startsWith(u';'));
    EXPECT_TRUE(visible.endsWith(u';'));
    EXPECT_FALSE(visible.endsWith(QStringLiteral(";;")));
    EXPECT_TRUE(visible.contains(u';' + ReservationSearchColumns[0].FieldName + u';'));
    EXPECT_TRUE(visible.contains(u';' + ReservationSearchColumns[38].FieldName + u';'));
    EXPECT_FALSE(visible.contains(u';' + ReservationSearchColumns[7].FieldName + u';'));
    EXPECT_EQ(visible.count(u';'), 7 + 7 + 3 + 5 + 1 + 1);
    // Exactly the default set's 23 columns in index order; AltResNo, ConfRoom, 19 to 31 and
    // GroupName are hidden.
    const QString expected = QStringLiteral(";Hotel;ReferenceNumber;GuestNumber;Status;LASTNAME;FIRSTNAME;PHONE;CRSConfirmation;CRSLegNo;"
                                            "NumberOfRooms;Arrival;Departure;Room;RoomType;Adults;Children1;Children2;KVX_Status;"
                                            "KVX_Tier;KVX_Program;KVX_Points;KVX_CustomerId;DoAnonymize;");
    EXPECT_EQ(visible, expected);
}

}   // namespace

namespace {

TEST_F(TReservationMXTest, ARowMadeByAChannelUserIsCreatedByChannel)
{
    Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash, UserGroup, UserTypeNumber) "
                           "VALUES (990, 'CHANNELX', 'Channel', 'Booking', '', 4, %1)")
                .arg(int(TUserType::utChannelBooking)));
    Execute(QStringLiteral("UPDATE Reservations SET USERID = 'CHANNELX' WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(Reference));
    TReservationMX mx;
    ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
    TBasicClient& rows = *mx.ReservationDataSet()->Client();
    ASSERT_TRUE(rows.Locate(QStringLiteral("GuestNumber"), Variant(0)));
    EXPECT_FALSE(mx.IsCreatedByChannel());
    ASSERT_TRUE(rows.Locate(QStringLiteral("GuestNumber"), Variant(1)));
    EXPECT_TRUE(mx.IsCreatedByChannel());
}

}   // namespace

namespace {

TDateTime Day(const char* AYmd, double ATime = 0)
{
    return TDateTime(double(DateTimeFromQDate(QDate::fromString(QString::fromLatin1(AYmd), QStringLiteral("yyyyMMdd")))) + ATime);
}

// The codes of the validation result set that begin with APrefix.
QStringList CodesFrom(const QStringList& AErrors, const QString& APrefix)
{
    QStringList codes;
    for (const QString& e : AErrors)
        if (e.startsWith(APrefix))
            codes << e;
    return codes;
}

// The demo's own products and their rules: a weekend package arrives on Friday or Saturday
// for at most three nights, every stay lasts a night at least, and a product that follows day
// colours needs a day whose colour it has (the demo colours no day). 2027-01-04 is a Monday.
TEST_F(TReservationMXTest, AProductRuleTheStayBreaksGivesItsCodeUnlessIgnored)
{
    const auto product = [this](const char* AName) {
        return Count(QStringLiteral("SELECT ProductNumber FROM Products WHERE ProductName = :N"),
                     {{QStringLiteral("N"), QString::fromLatin1(AName)}});
    };
    const int weekend = product("Weekend package"), breakfast = product("Bed and breakfast");
    // A product of the demo hotel that follows day colours, which no row of the demo books.
    const int coloured = UnknownNumber;
    AddProduct(coloured, {{QStringLiteral("MatchDayColor"), 1}});
    Insert(QStringLiteral("ProductHotelXTAB"),
           {{QStringLiteral("ProductNumber"), coloured}, {QStringLiteral("HotelCustomerNumber"), DemoHotelCustomer}});
    const auto setProducts = [](TBasicClient& ARows, int AProduct) {
        for (const QString& column : {QStringLiteral("ProductNumber"), QStringLiteral("ProductNumber2"),
                                      QStringLiteral("ProductNumber3"), QStringLiteral("ProductNumber4")})
            ARows.FieldByName(column)->SetAsInteger(AProduct);
        for (const QString& column : {QStringLiteral("Day2"), QStringLiteral("Day3"), QStringLiteral("Day4")})
            ARows.FieldByName(column)->SetAsInteger(0);
    };
    struct {
        const char* Case;
        int Product;
        const char* Arrival;
        const char* Departure;
        QStringList Codes;
    } const cases[] = {
        {"a weekend package from a Monday for five nights", weekend, "20270104", "20270109",
         {QStringLiteral("2103:ProductNumber"), QStringLiteral("2105:ProductNumber")}},
        {"a stay of no night", breakfast, "20270104", "20270104", {QStringLiteral("2104:ProductNumber")}},
        {"a day of no colour", coloured, "20270104", "20270106", {QStringLiteral("2106:ProductNumber")}},
        {"a weekend package from a Friday for two nights", weekend, "20270108", "20270110", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TReservationMX mx;
        ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
        TBasicClient& rows = *mx.ReservationDataSet()->Client();
        ASSERT_TRUE(rows.Locate(QStringLiteral("GuestNumber"), Variant(1)));
        rows.Edit();
        setProducts(rows, c.Product);
        rows.FieldByName(QStringLiteral("ArrivalDate"))->SetAsString(QString::fromLatin1(c.Arrival));
        rows.FieldByName(QStringLiteral("DepartureDate"))->SetAsString(QString::fromLatin1(c.Departure));
        rows.Post();
        EXPECT_EQ(mx.ValidateData(false), c.Codes.isEmpty());
        EXPECT_EQ(CodesFrom(Errors(mx), QStringLiteral("21")), c.Codes);
        EXPECT_TRUE(mx.ValidateData(true)) << Errors(mx).join(u',').toStdString();
    }

    // A room line of the main row: the same rules, its own codes.
    TReservationMX mx;
    ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
    TReservationRoomLineFX& line = *mx.ReservationRoomLineDataSet();
    TBasicClient& lines = *line.Client();
    int guest = -1;
    for (lines.First(); !lines.Eof(); lines.Next())
        if (mx.GetGuestNumberFromLineNumber(line.Properties->LINENUMBER(), guest) && guest == 0)
            break;
    ASSERT_FALSE(lines.Eof());
    lines.Edit();
    setProducts(lines, weekend);
    line.SetArrival(Day("20270104", 14.0 / 24));
    line.SetDeparture(Day("20270109", 11.0 / 24));
    lines.Post();
    EXPECT_FALSE(mx.ValidateData(false));
    EXPECT_EQ(CodesFrom(Errors(mx), QStringLiteral("43")),
              (QStringList{QStringLiteral("4303:ProductNumber"), QStringLiteral("4305:ProductNumber")}));
    EXPECT_FALSE(mx.ApplyData(false));
    EXPECT_TRUE(mx.ValidateData(true)) << Errors(mx).join(u',').toStdString();
}

// In a database of several hotels the room checks need the head's hotel: without a loaded
// head the validation raises rather than report every room type unknown.
TEST_F(TReservationMXTest, InADatabaseOfSeveralHotelsValidationWithoutAHeadRaises)
{
    for (const bool severalHotels : {false, true}) {
        SCOPED_TRACE(severalHotels);
        SetSeveralHotels(severalHotels);
        TReservationMX mx;
        ASSERT_TRUE(mx.LoadDataNoLock(Tx(), Reference, -1));
        mx.ReservationMainDataSet()->Client()->Close();
        if (!severalHotels) {
            EXPECT_TRUE(mx.ValidateData(true)) << Errors(mx).join(u',').toStdString();
            continue;
        }
        try {
            mx.ValidateData(true);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(
                ".ValidateData.ValidateRoomLine: FReservationMain not assigned so we are missing a hotelnumber!")))
                << e.Message().toStdString();
        }
    }
}

}   // namespace
