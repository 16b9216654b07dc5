// Guest rows and reservation heads: reads of closed data classes, the hotel of a
// reservation, the automatic confirmation, the head selects, the source-of-business batch
// and the emptying of a reservation's guests.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/tables/BaseReservationsFX.h"

#include <algorithm>

namespace {

class TReservationHeadsTest : public TDemoHotelTest {
protected:
    // A reservation of the case: a main row and two guests with addresses and follow-ups,
    // on room lines when AWithLines (guest 1 shares the main row's line).
    void AddReservationWithGuests(bool AWithLines) const
    {
        AddHead(CaseReference);
        for (int guest = 0; guest <= 2; ++guest) {
            AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"));
            const int address = 95000 + guest, followUp = 96000 + guest;
            Insert(QStringLiteral("ReservationAddress"),
                   {{QStringLiteral("AddressNumber"), address}, {QStringLiteral("LASTNAME"), QStringLiteral("Guest %1").arg(guest)}});
            Insert(QStringLiteral("ReservationAddressXTab"),
                   {{QStringLiteral("REFERENCENUMBER"), CaseReference}, {QStringLiteral("GUESTNUMBER"), guest},
                    {QStringLiteral("AddressTypeNumber"), 1}, {QStringLiteral("ADDRESSNUMBER"), address}});
            Insert(QStringLiteral("FollowUp"), {{QStringLiteral("FollowUpNumber"), followUp}, {QStringLiteral("Date"), TDbValue(Today())}});
            Insert(QStringLiteral("ReservationFollowUpXTab"),
                   {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), guest},
                    {QStringLiteral("FollowUpNumber"), followUp}});
        }
        if (!AWithLines)
            return;
        AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"));
        AddLine(CaseLine + 1, QStringLiteral("20250320"), QStringLiteral("20250322"));
        Link(CaseLine, CaseReference, 0);
        Link(CaseLine, CaseReference, 1);
        Link(CaseLine + 1, CaseReference, 2);
    }
};

TEST(ReservationTypes, ComparersSortTheRecordsByTheirKeys)
{
    ReservationTL::TUnitController::Initialization();
    QList<TReservationInfo> infos{TReservationInfo::Create(7, 2, 10001), TReservationInfo::Create(5, 3, 10001),
                                  TReservationInfo::Create(7, 0, 10002), TReservationInfo::Create(5, 1, 10003)};
    std::sort(infos.begin(), infos.end(), ReservationInfoComparer());
    QStringList keys;
    for (const TReservationInfo& i : infos)
        keys << QStringLiteral("%1/%2").arg(i.ReferenceNumber).arg(i.GuestNumber);
    EXPECT_EQ(keys.join(u' '), QStringLiteral("5/1 5/3 7/0 7/2"));
    EXPECT_EQ(ReservationInfoComparer().Compare(TReservationInfo::Create(5, 1, 1), TReservationInfo::Create(5, 1, 9)), 0);

    QList<TRoomlineInfo> lines{{9, 101, {}, {}}, {3, 102, {}, {}}, {5, 101, {}, {}}};
    std::sort(lines.begin(), lines.end(), RoomlineInfoComparer());
    EXPECT_EQ(lines.first().LineNumber, 3);
    EXPECT_EQ(lines.last().LineNumber, 9);

    // Case counts; the reason does not.
    const THistoryRecordComparer& history = HistoryRecordComparer();
    EXPECT_LT(history.Compare({QStringLiteral("B"), QStringLiteral("x"), {}}, {QStringLiteral("a"), QStringLiteral("x"), {}}), 0);
    EXPECT_GT(history.Compare({QStringLiteral("a"), QStringLiteral("y"), {}}, {QStringLiteral("a"), QStringLiteral("x"), {}}), 0);
    EXPECT_EQ(history.Compare({QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("one")},
                              {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("two")}),
              0);
    ReservationTL::TUnitController::Finalization();
    EXPECT_THROW(ReservationInfoComparer(), Exception);
}

// The comparers as a table of pairs: signed order, the fields each one weighs and the one it
// ignores, case before case-folding.
TEST(ReservationTypes, ComparersOrderPairsAsTheirFieldsSay)
{
    ReservationTL::TUnitController::Initialization();
    const struct {
        TReservationInfo Left, Right;
        int Expected;
    } infos[] = {
        {TReservationInfo::Create(5, 2, 1), TReservationInfo::Create(5, 1, 1), 1},
        {TReservationInfo::Create(5, 2, 1), TReservationInfo::Create(6, 1, 1), -1},
        {TReservationInfo::Create(5, 1, 1), TReservationInfo::Create(5, 1, 2), 0},
        {TReservationInfo::Create(-1, 0, 1), TReservationInfo::Create(1, 0, 1), -1},
        {TReservationInfo::Create(7, -3, 1), TReservationInfo::Create(7, 2, 1), -1},
    };
    for (const auto& c : infos)
        EXPECT_EQ(ReservationInfoComparer().Compare(c.Left, c.Right), c.Expected)
            << c.Left.ReferenceNumber << "/" << c.Left.GuestNumber << " against " << c.Right.ReferenceNumber << "/" << c.Right.GuestNumber;
    const struct {
        TRoomlineInfo Left, Right;
        int Expected;
    } lines[] = {
        {{-2, 900, {}, {}}, {1, 100, {}, {}}, -1},
        {{4, 100, TDateTime(1.0), {}}, {4, 200, TDateTime(9.0), {}}, 0},
        {{8, 100, {}, {}}, {3, 100, {}, {}}, 1},
    };
    for (const auto& c : lines)
        EXPECT_EQ(RoomlineInfoComparer().Compare(c.Left, c.Right), c.Expected) << c.Left.LineNumber << " against " << c.Right.LineNumber;
    const struct {
        const char *LeftOld, *LeftNew, *RightOld, *RightNew;
        int Expected;
    } history[] = {
        {"Smith", "x", "smith", "x", -1},   // upper case first: code-unit order
        {"a", "B", "a", "b", -1},
        {"a", "x", "a", "x", 0},
        {"b", "a", "a", "z", 1},
        {"\u00c5", "", "Z", "", 1},
    };
    for (const auto& c : history)
        EXPECT_EQ(HistoryRecordComparer().Compare({QString::fromUtf8(c.LeftOld), QString::fromUtf8(c.LeftNew), QStringLiteral("why")},
                                                  {QString::fromUtf8(c.RightOld), QString::fromUtf8(c.RightNew), QString()}),
                  c.Expected)
            << c.LeftOld << "/" << c.LeftNew;
    ReservationTL::TUnitController::Finalization();
}

TEST(ReservationTypes, TheReservationListsColumnSets)
{
    ReservationTL::TUnitController::Initialization();
    const auto members = [](const TReservationListColumns& ASet) {
        QStringList indexes;
        for (int i = 0; i < ReservationListColumnCount; ++i)
            if (ASet.test(std::size_t(i)))
                indexes << QString::number(i);
        return indexes.join(u',');
    };
    EXPECT_EQ(ReservationListAllColumns.count(), 38u);
    EXPECT_FALSE(ReservationListAllColumns.test(37));
    EXPECT_TRUE(ReservationListAllColumns.test(36) && ReservationListAllColumns.test(38) && ReservationListAllColumns.test(0));
    EXPECT_EQ(members(ReservationListDefaultColumns), QStringLiteral("0,1,2,3,4,5,6,8,9,10,11,12,13,14,16,17,18,32,33,34,35,36,38"));
    EXPECT_EQ(members(ReservationListChainColumns), QStringLiteral("8,9,32,33,34,35,36"));
    ReservationTL::TUnitController::Finalization();
}

TEST_F(TReservationHeadsTest, ClosedDataClassesReadTheirFilterValuesOrZero)
{
    TBaseReservationsFX closed;
    EXPECT_EQ(closed.Properties->Status(), int(TReservationStatus::rsConfirmed));
    EXPECT_EQ(closed.Properties->GuestIsSmoker(), 0);

    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), int(TReservationStatus::rsNoShow));
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), int(TReservationStatus::rsTentative));
    // Two data classes keep their own filter values.
    TBaseReservationsFX first, second;
    first.Properties->SetReferenceNumber(CaseReference);
    first.Properties->SetGuestNumber(0);
    second.Properties->SetReferenceNumber(CaseReference);
    second.Properties->SetGuestNumber(1);
    first.Open();
    second.Open();
    ASSERT_EQ(first.RecordCount(), 1);
    ASSERT_EQ(second.RecordCount(), 1);
    EXPECT_EQ(TReservationStatus(first.Properties->Status()), TReservationStatus::rsNoShow);
    EXPECT_EQ(TReservationStatus(second.Properties->Status()), TReservationStatus::rsTentative);
    // A NULL smoker column reads as 0.
    EXPECT_TRUE(first.FieldByName(QStringLiteral("GuestIsSmoker"))->IsNull());
    EXPECT_EQ(first.Properties->GuestIsSmoker(), 0);
}

TEST_F(TReservationHeadsTest, TheHotelOfAReservation)
{
    const int demoReference = Count(QStringLiteral("SELECT MIN(REFERENCENUMBER) FROM ReservationMain WHERE REFERENCENUMBER > 0"));
    int hotel = -5;
    EXPECT_TRUE(TReservationMainFX::GetHotelNumberFromReferenceNumber(demoReference, hotel));
    EXPECT_EQ(hotel, DemoHotel);
    EXPECT_EQ(TReservationMainFX::GetHotelNumberFromReferenceNumber(demoReference), DemoHotel);
    EXPECT_EQ(TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(demoReference), DemoHotelCustomer);

    EXPECT_FALSE(TReservationMainFX::GetHotelNumberFromReferenceNumber(4242, hotel));
    EXPECT_EQ(hotel, 0);
    EXPECT_EQ(TReservationMainFX::GetHotelNumberFromReferenceNumber(4242), -1);
    int customer = -5;
    EXPECT_FALSE(TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(4242, customer));
    EXPECT_EQ(customer, 0);
    EXPECT_EQ(TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(4242), -1);
}

TEST_F(TReservationHeadsTest, AutoConfirmationIsWrittenInTheCallersTransaction)
{
    AddHead(CaseReference);
    AddHead(CaseReference + 1);
    TDbState* state = TXState::Get(QStringLiteral("AutoConfirmed"), nullptr, true);
    TReservationMainFX::SetAutoConfirmed(state, TAutoConfirmed::acConfirmationError, CaseReference);
    EXPECT_EQ(Values(QStringLiteral("SELECT AutoConfirmed FROM ReservationMain WHERE REFERENCENUMBER = 9000001")), QStringLiteral("null"));
    TXState::Drop(state, true);
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(AutoConfirmed, -1) FROM ReservationMain WHERE REFERENCENUMBER >= 9000001 "
                                    "ORDER BY REFERENCENUMBER")),
              QStringLiteral("2,-1"));
}

TEST_F(TReservationHeadsTest, SelectsOfTheHead)
{
    AddHead(CaseReference, QStringLiteral("Phone"));
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, {{QStringLiteral("SPLITBILL"), 3}});
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"));
    AddGuest(CaseReference, 2, QStringLiteral("20250320"), QStringLiteral("20250322"));

    TReservationMainFX byNumber;
    byNumber.SelectReferenceNumber(CaseReference);
    byNumber.Open();
    ASSERT_EQ(byNumber.RecordCount(), 1);
    EXPECT_EQ(byNumber.Properties->ChannelInformation(), QStringLiteral("Phone"));

    TReservationMainFX withCount;
    withCount.Properties->SetREFERENCENUMBER(CaseReference);
    withCount.SelectWithResCount();
    EXPECT_TRUE(withCount.SQL().Text().contains(QStringLiteral("WHERE RM.REFERENCENUMBER=:REFERENCENUMBER")));
    withCount.Open();
    ASSERT_EQ(withCount.RecordCount(), 1);
    EXPECT_EQ(withCount.FieldByName(QStringLiteral("ResCount"))->AsInteger(), 3);
    EXPECT_EQ(withCount.FieldByName(QStringLiteral("SplitBill"))->AsInteger(), 3);
}

// The pieces per channel and sources, counted apart with plain SQL on the same rows.
QString SourceOfBusiness(TReservationMainFX& AFX)
{
    QStringList rows;
    for (AFX.Open(); !AFX.Eof(); AFX.Next())
        rows << QStringLiteral("%1|%2|%3:%4")
                    .arg(AFX.FieldByName(QStringLiteral("ChannelInformation"))->AsString(),
                         AFX.FieldByName(QStringLiteral("PrimarySource"))->AsString(),
                         AFX.FieldByName(QStringLiteral("SecondarySource"))->AsString())
                    .arg(AFX.FieldByName(QStringLiteral("Pieces"))->AsInteger());
    return rows.join(u' ');
}

TEST_F(TReservationHeadsTest, SourceOfBusinessCountsRoomsOfTheMainRowAndLinksOfGuests)
{
    // A main row with lines of 3 and 2 rooms; a guest on one of them counts once more.
    AddHead(CaseReference, QStringLiteral("Sob channel"), QStringLiteral("Fair"), QStringLiteral("Stand 4"));
    AddGuest(CaseReference, 0, QStringLiteral("20250601"), QStringLiteral("20250603"));
    AddGuest(CaseReference, 1, QStringLiteral("20250601"), QStringLiteral("20250603"));
    AddLine(CaseLine, QStringLiteral("20250601"), QStringLiteral("20250603"), 3);
    AddLine(CaseLine + 1, QStringLiteral("20250601"), QStringLiteral("20250603"), 2);
    Link(CaseLine, CaseReference, 0);
    Link(CaseLine + 1, CaseReference, 0);
    Link(CaseLine, CaseReference, 1);
    // A cancelled one of the same sources, outside a status filter.
    AddHead(CaseReference + 1, QStringLiteral("Sob channel"), QStringLiteral("Fair"), QStringLiteral("Stand 4"));
    AddGuest(CaseReference + 1, 0, QStringLiteral("20250602"), QStringLiteral("20250603"), int(TReservationStatus::rsCancelled));
    AddLine(CaseLine + 2, QStringLiteral("20250602"), QStringLiteral("20250603"), 4);
    Link(CaseLine + 2, CaseReference + 1, 0);

    const TDateTime from = EncodeDate(2025, 6, 1), to = EncodeDate(2025, 6, 1);
    TReservationMainFX confirmed;
    confirmed.SelectForSOBReport(from, to, QStringLiteral("1"), QStringLiteral("0, 1, 2"));
    EXPECT_EQ(SourceOfBusiness(confirmed), QStringLiteral("Sob channel|Fair|Stand 4:6"));
    // Both bounds are days of the period: the cancelled one arrives the day after.
    TReservationMainFX everything;
    everything.SelectForSOBReport(from, EncodeDate(2025, 6, 2), QString(), QString());
    EXPECT_EQ(SourceOfBusiness(everything), QStringLiteral("Sob channel|Fair|Stand 4:10"));
}

TEST_F(TReservationHeadsTest, SourceOfBusinessOfTheDemoMatchesAPlainCount)
{
    const TDateTime from = Today() - 30, to = Today() + 30;
    TReservationMainFX sob;
    sob.SelectForSOBReport(from, to, QString(), QString());
    int pieces = 0;
    for (sob.Open(); !sob.Eof(); sob.Next())
        pieces += sob.FieldByName(QStringLiteral("Pieces"))->AsInteger();
    const int rooms = Count(QStringLiteral(
        "SELECT SUM(l.NumberOfRooms) FROM ReservationRoomLineXTab x INNER JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER "
        "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber WHERE x.GuestNumber = 0 AND l.ArrivalDate BETWEEN "
        "'20250212' AND '20250413'"));
    const int guestLinks = Count(QStringLiteral(
        "SELECT COUNT(*) FROM ReservationRoomLineXTab x INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND "
        "r.GuestNumber = x.GuestNumber INNER JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber WHERE x.GuestNumber > 0 "
        "AND r.ArrivalDate BETWEEN '20250212' AND '20250413'"));
    EXPECT_GT(rooms, 0);
    EXPECT_EQ(pieces, rooms + guestLinks);
}

TEST_F(TReservationHeadsTest, ListsThatAreNotNumbersRaiseBeforeAnySQL)
{
    TReservationMainFX sob;
    EXPECT_THROW(sob.SelectForSOBReport(Today(), Today(), QStringLiteral("1) OR (1=1"), QString()), EConvertError);
    EXPECT_THROW(sob.SelectForSOBReport(Today(), Today(), QString(), QStringLiteral("0,1;DROP TABLE Reservations")), EConvertError);
    EXPECT_EQ(sob.SelectSQL().Count(), 0);
}

TEST_F(TReservationHeadsTest, EmptyReservationRemovesWhatHangsOnTheGuests)
{
    const struct {
        const char* Name;
        bool WithLines;
        bool IncludeReservation;
        const char* Guests;
        int Lines;
        int Links;
    } cases[] = {
        {"guests only", true, false, "0,1,2", 2, 3},
        {"with the reservation", true, true, "0", 0, 0},
        {"with the reservation but without lines", false, true, "0,1,2", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Execute(QStringLiteral("DELETE FROM ReservationMain WHERE REFERENCENUMBER >= 9000001"));
        Execute(QStringLiteral("DELETE FROM Reservations WHERE ReferenceNumber >= 9000001"));
        Execute(QStringLiteral("DELETE FROM ReservationRoomline WHERE LINENUMBER >= 90001"));
        Execute(QStringLiteral("DELETE FROM ReservationRoomLineXTab WHERE ReferenceNumber >= 9000001"));
        Execute(QStringLiteral("DELETE FROM ReservationAddress WHERE AddressNumber >= 95000"));
        Execute(QStringLiteral("DELETE FROM ReservationAddressXTab WHERE REFERENCENUMBER >= 9000001"));
        Execute(QStringLiteral("DELETE FROM FollowUp WHERE FollowUpNumber >= 96000"));
        Execute(QStringLiteral("DELETE FROM ReservationFollowUpXTab WHERE ReferenceNumber >= 9000001"));
        AddReservationWithGuests(c.WithLines);

        TDbState* state = TXState::Get(QStringLiteral("EmptyReservation"), nullptr, true);
        TReservationMainFX::EmptyReservation(state, CaseReference, c.IncludeReservation);
        TXState::Drop(state, true);

        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationMain WHERE REFERENCENUMBER = 9000001")), 1);
        EXPECT_EQ(Values(QStringLiteral("SELECT GuestNumber FROM Reservations WHERE ReferenceNumber = 9000001 ORDER BY GuestNumber")),
                  QLatin1String(c.Guests));
        // The main row keeps its address and follow-up; the guests' go with their links.
        EXPECT_EQ(Values(QStringLiteral("SELECT AddressNumber FROM ReservationAddress WHERE AddressNumber >= 95000")), QStringLiteral("95000"));
        EXPECT_EQ(Values(QStringLiteral("SELECT GUESTNUMBER FROM ReservationAddressXTab WHERE REFERENCENUMBER = 9000001")), QStringLiteral("0"));
        EXPECT_EQ(Values(QStringLiteral("SELECT FollowUpNumber FROM FollowUp WHERE FollowUpNumber >= 96000")), QStringLiteral("96000"));
        EXPECT_EQ(Values(QStringLiteral("SELECT GuestNumber FROM ReservationFollowUpXTab WHERE ReferenceNumber = 9000001")), QStringLiteral("0"));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomline WHERE LINENUMBER >= 90001")), c.Lines);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE ReferenceNumber = 9000001")), c.Links);
    }
}

}   // namespace
