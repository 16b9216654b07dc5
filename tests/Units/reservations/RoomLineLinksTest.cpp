// The links between guest rows and room lines: the selects, the look-ups, the two counts
// kept prepared on the nexus (the guest-row count answering a repeat from its cache) and
// the move of a guest row to another line.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"

#include <QRegularExpression>
#include <atomic>

namespace {

class TRoomLineLinksTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // The case: the main row and guest 1 share line L, guest 2 has line L+1, guest 3
        // none; a second reservation's guest in a room line of hotel 2's type.
        AddHead(CaseReference);
        for (int guest = 0; guest <= 3; ++guest)
            AddGuest(CaseReference, guest, QStringLiteral("20250313"), QStringLiteral("20250316"),
                     guest == 2 ? int(TReservationStatus::rsCancelled) : int(TReservationStatus::rsInhouse));
        AddLine(CaseLine, QStringLiteral("20250313"), QStringLiteral("20250316"), 1, 2, {{QStringLiteral("ProductNumber2"), 77}});
        AddLine(CaseLine + 1, QStringLiteral("20250312"), QStringLiteral("20250316"), 1, 3);
        Link(CaseLine, CaseReference, 0);
        Link(CaseLine, CaseReference, 1);
        Link(CaseLine + 1, CaseReference, 2);
        Insert(QStringLiteral("RoomTypes"), {{QStringLiteral("RoomTypeNumber"), 105}, {QStringLiteral("HotelNumber"), 2},
                                             {QStringLiteral("Type"), QStringLiteral("H2")}});
        AddHead(CaseReference + 1);
        AddGuest(CaseReference + 1, 0, QStringLiteral("20250313"), QStringLiteral("20250316"));
        AddLine(CaseLine + 2, QStringLiteral("20250313"), QStringLiteral("20250316"), 1, 105, {{QStringLiteral("ProductNumber4"), 77}});
        Link(CaseLine + 2, CaseReference + 1, 0);
    }

    // The links an opened select holds, as "reference/guest/line".
    static QString Links(TDataSet& ADataSet)
    {
        QStringList links;
        for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
            links << QStringLiteral("%1/%2/%3")
                         .arg(ADataSet.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger())
                         .arg(ADataSet.FieldByName(QStringLiteral("GuestNumber"))->AsInteger())
                         .arg(ADataSet.FieldByName(QStringLiteral("LINENUMBER"))->AsInteger());
        return links.join(u' ');
    }
};

TEST_F(TRoomLineLinksTest, SelectsOfTheLinks)
{
    TReservationRoomLineXTabFX all;
    all.SelectByReservationNumber(CaseReference, -1);
    all.Open();
    EXPECT_EQ(Links(all), QStringLiteral("9000001/0/90001 9000001/1/90001 9000001/2/90002"));

    // Ordered by the line's arrival; the hotel's join of the room line comes once.
    SetSetting(TSetting::hsRoomLineSortOrder, QStringLiteral("1"));
    TReservationRoomLineXTabFX ordered;
    ordered.SelectByReservationNumber(CaseReference, -1);
    ordered.SelectBySearchHotelNumber(DemoHotel);
    ordered.Open();
    EXPECT_EQ(ordered.SQL().Text().count(QStringLiteral("JOIN ReservationRoomline"), Qt::CaseInsensitive), 1);
    EXPECT_EQ(Links(ordered), QStringLiteral("9000001/2/90002 9000001/0/90001 9000001/1/90001"));
    TReservationRoomLineXTabFX otherHotel;
    otherHotel.SelectByReservationNumber(CaseReference + 1, 0);
    otherHotel.SelectBySearchHotelNumber(2);
    otherHotel.Open();
    EXPECT_EQ(Links(otherHotel), QStringLiteral("9000002/0/90003"));

    TReservationRoomLineXTabFX another;
    another.SelectAnotherGuestOnSameRoomline(CaseLine, 0);
    another.Open();
    EXPECT_EQ(Links(another), QStringLiteral("9000001/1/90001"));

    TReservationRoomLineXTabFX extended;
    extended.SelectLinkedExtendedInfo(CaseLine + 1);
    extended.Open();
    EXPECT_EQ(Links(extended), QStringLiteral("9000001/2/90002"));
    EXPECT_EQ(extended.FieldByName(QStringLiteral("Status"))->AsInteger(), int(TReservationStatus::rsCancelled));

    // In house, current on the system date, product 77 in any period; cancelled guests not.
    TReservationRoomLineXTabFX changer;
    changer.SelectForProductChanger(77);
    changer.Open();
    EXPECT_EQ(Links(changer), QStringLiteral("9000001/0/90001 9000001/1/90001 9000002/0/90003"));

    TReservationRoomLineXTabFX found;
    found.SelectByReservationNumber(CaseReference, -1);
    found.Client()->Open();
    EXPECT_TRUE(found.ReservationFind(CaseReference, 2));
    EXPECT_EQ(found.Properties->LINENUMBER(), CaseLine + 1);
    EXPECT_FALSE(found.ReservationFind(CaseReference, 3));
}

TEST_F(TRoomLineLinksTest, LookUpsOfGuestsAndLines)
{
    std::unique_ptr<TReservationRoomLineXTabFX> linked = TReservationRoomLineXTabFX::Linked(CaseReference, 1);
    EXPECT_EQ(ColumnValues(*linked->Client(), QStringLiteral("GuestNumber")), QStringLiteral("0,1"));
    std::unique_ptr<TReservationRoomLineXTabFX> alone = TReservationRoomLineXTabFX::Linked(CaseReference, 3);
    EXPECT_TRUE(alone->Active());
    EXPECT_TRUE(alone->Client()->IsEmpty());

    EXPECT_EQ(TReservationRoomLineXTabFX::GetLineNumber(CaseReference, 2), CaseLine + 1);
    EXPECT_EQ(TReservationRoomLineXTabFX::GetLineNumber(CaseReference, 3), 0);
    int reference = -1, guest = -1;
    TReservationRoomLineXTabFX::LineNumberToReferenceAndGuestNumber(CaseLine + 1, reference, guest);
    EXPECT_EQ(QStringLiteral("%1/%2").arg(reference).arg(guest), QStringLiteral("9000001/2"));
    TReservationRoomLineXTabFX::LineNumberToReferenceAndGuestNumber(999999, reference, guest);
    EXPECT_EQ(QStringLiteral("%1/%2").arg(reference).arg(guest), QStringLiteral("0/0"));
    EXPECT_EQ(TReservationRoomLineXTabFX::GetAnotherGuestOnSameRoomLine(CaseLine, 1), 0);
    EXPECT_EQ(TReservationRoomLineXTabFX::GetAnotherGuestOnSameRoomLine(CaseLine + 1, 2), -1);

    EXPECT_TRUE(TReservationRoomLineXTabFX::ExistsOthersWithSameLineNumberAndStatus(0, CaseLine, QStringLiteral("5")));
    EXPECT_FALSE(TReservationRoomLineXTabFX::ExistsOthersWithSameLineNumberAndStatus(0, CaseLine, QStringLiteral("0,1,2")));
    EXPECT_THROW(TReservationRoomLineXTabFX::ExistsOthersWithSameLineNumberAndStatus(0, CaseLine, QStringLiteral("1) OR (1=1")),
                 EConvertError);
}

TEST_F(TRoomLineLinksTest, CountsAreKeptPreparedAndTheGuestCountCachesTheLastAnswer)
{
    DbRegisterTagHandler(QStringLiteral("TReservationRoomLineXTabFX.SelectCount"), &CountingTagHandler);
    GTaggedStatements = 0;
    EXPECT_EQ(TReservationRoomLineXTabFX::GetCount(CaseReference), 3);
    EXPECT_EQ(TReservationRoomLineXTabFX::GetCount(CaseReference + 1), 1);
    EXPECT_EQ(GTaggedStatements, 2);
    EXPECT_NE(Nexus().FindComponent(TReservationRoomLineXTabFX::GetCountResName), nullptr);

    // The first question is answered by the database, not by the empty cache.
    EXPECT_EQ(TReservationRoomLineXTabFX::GetCount(CaseReference, 0, false), 1);
    EXPECT_EQ(GTaggedStatements, 3);
    Link(CaseLine + 1, CaseReference, 0);
    EXPECT_EQ(TReservationRoomLineXTabFX::GetCount(CaseReference, 0, false), 1);
    EXPECT_EQ(GTaggedStatements, 3);
    EXPECT_EQ(TReservationRoomLineXTabFX::GetCount(CaseReference, 0, true), 2);
    EXPECT_EQ(GTaggedStatements, 4);
    EXPECT_EQ(TReservationRoomLineXTabFX::GetCount(CaseReference, 3, false), 0);
    EXPECT_EQ(GTaggedStatements, 5);
    EXPECT_FALSE(TReservationRoomLineXTabFX::RoomlineOnResExists(CaseReference, 3));
    EXPECT_TRUE(TReservationRoomLineXTabFX::RoomlineOnResExists(CaseReference, 2));
    EXPECT_EQ(GTaggedStatements, 7);
}

TEST_F(TRoomLineLinksTest, AGuestRowMovesToAnotherLine)
{
    TDbState* state = TXState::Get(QStringLiteral("Links"), nullptr, true);
    TReservationRoomLineXTabFX::UpdateLineNumber(state, CaseReference, 1, CaseLine + 5);
    TXState::Drop(state, true);
    EXPECT_EQ(Values(QStringLiteral("SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE ReferenceNumber = 9000001 ORDER BY "
                                    "GuestNumber, LINENUMBER")),
              QStringLiteral("90001,90006,90002"));

    // Two links of one guest row cannot both become the same line: the table's key refuses
    // the update, and the caller's transaction keeps the links as they were.
    Link(CaseLine + 1, CaseReference, 1);
    state = TXState::Get(QStringLiteral("Links"), nullptr, true);
    EXPECT_THROW(TReservationRoomLineXTabFX::UpdateLineNumber(state, CaseReference, 1, CaseLine + 7), Exception);
    TXState::Drop(state, false);
    EXPECT_EQ(Values(QStringLiteral("SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE ReferenceNumber = 9000001 AND GuestNumber = 1 "
                                    "ORDER BY LINENUMBER")),
              QStringLiteral("90002,90006"));
}

}   // namespace
