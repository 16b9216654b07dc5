// Courses: a main reservation linked to itself and to its attendees' reservations, the
// links made only while a reservation is being made in a hotel that produces its courses,
// the attendee found by e-mail and the course's other attendees.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/reservations/ReservationReservationXtabFX.h"

namespace {

class TMainAndSubReservationsTest : public TDemoHotelTest {
protected:
    static constexpr int Course = CaseReference;
    static constexpr int Ann = CaseReference + 1;
    static constexpr int Bo = CaseReference + 2;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        for (const int reference : {Course, Ann, Bo}) {
            AddHead(reference);
            AddGuest(reference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"));
        }
        SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("1"));
    }

    int Links() const { return Count(QStringLiteral("SELECT COUNT(*) FROM ReservationReservationXtab WHERE FK_ReferenceNumber >= %1").arg(Course)); }

    static void Write(const std::function<void(TDbState*)>& AWork) { Committed(AWork); }
};

TEST_F(TMainAndSubReservationsTest, LinksAreMadeOnceAndOnlyWhileBooking)
{
    using S = TReservationState;
    Write([](TDbState* S0) { TReservationReservationXtabFX::AddMainReservation(S0, Course, S::rEdit); });
    Write([](TDbState* S0) { TReservationReservationXtabFX::Add(S0, Course, Ann, S::rView); });
    EXPECT_EQ(Links(), 0);
    for (int twice = 0; twice < 2; ++twice) {
        Write([](TDbState* S0) { TReservationReservationXtabFX::AddMainReservation(S0, Course, S::rInsert); });
        Write([](TDbState* S0) { TReservationReservationXtabFX::Add(S0, Course, Ann, S::rInsert); });
    }
    EXPECT_EQ(Links(), 2);

    EXPECT_EQ(TReservationReservationXtabFX::GetMainReservation(Course), Course);
    EXPECT_EQ(TReservationReservationXtabFX::GetMainReservation(Ann), Course);
    EXPECT_EQ(TReservationReservationXtabFX::GetMainReservation(Bo), 0);
    EXPECT_TRUE(TReservationReservationXtabFX::IsMainReservation(Course));
    EXPECT_FALSE(TReservationReservationXtabFX::IsAttendeeReservation(Course));
    EXPECT_TRUE(TReservationReservationXtabFX::IsAttendeeReservation(Ann));
    EXPECT_FALSE(TReservationReservationXtabFX::IsAttendeeReservation(Bo));
    EXPECT_TRUE(TReservationReservationXtabFX::ExistsMainReservation(Ann));
    EXPECT_FALSE(TReservationReservationXtabFX::ExistsMainReservation(Bo));
    EXPECT_TRUE(TReservationReservationXtabFX::ExistsSubReservations(nullptr, Ann)) << "answered for the attendee's course";

    Write([](TDbState* S0) { TReservationReservationXtabFX::Remove(S0, Course, Ann); });
    Write([](TDbState* S0) { TReservationReservationXtabFX::Remove(S0, Course, Bo); });
    EXPECT_EQ(Links(), 1);
    EXPECT_FALSE(TReservationReservationXtabFX::ExistsSubReservations(nullptr, Course)) << "only the self-row";

    // A hotel that does not produce courses links nothing.
    SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("0"));
    Write([](TDbState* S0) { TReservationReservationXtabFX::Add(S0, Course, Bo, S::rInsert); });
    Write([](TDbState* S0) { TReservationReservationXtabFX::AddMainReservation(S0, Bo, S::rInsert); });
    EXPECT_EQ(Links(), 1);
}

TEST_F(TMainAndSubReservationsTest, AttendeesByMailRoomsAndTheOtherAttendees)
{
    Insert(QStringLiteral("ReservationReservationXtab"), {{QStringLiteral("FK_ReferenceNumber"), Course}, {QStringLiteral("FK_ReferenceNumberSub"), Course}});
    for (const int sub : {Ann, Bo})
        Insert(QStringLiteral("ReservationReservationXtab"), {{QStringLiteral("FK_ReferenceNumber"), Course}, {QStringLiteral("FK_ReferenceNumberSub"), sub}});
    AddAddress(Ann, 0, 900001, 1, QStringLiteral("Ann"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("o'hara@hotel.dk")}});
    AddAddress(Ann, 0, 900002, 2, QStringLiteral("Firm"));
    AddAddress(Bo, 0, 900003, 1, QStringLiteral("Bo"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("bo@hotel.dk")}});
    AddAddress(Bo, 0, 900004, 2, QStringLiteral("Other firm"));

    EXPECT_EQ(TReservationReservationXtabFX::GetSubReferenceNumber(Bo, QStringLiteral("o'hara@hotel.dk")), Ann);
    EXPECT_EQ(TReservationReservationXtabFX::GetSubReferenceNumber(Course, QStringLiteral("bo@hotel.dk")), Bo);
    EXPECT_EQ(TReservationReservationXtabFX::GetSubReferenceNumber(Course, QStringLiteral("' OR '1'='1")), 0);

    const auto others = [](int AReference) {
        TReservationReservationXtabFX fx;
        fx.SelectForMultiArrLine(AReference);
        fx.SetOrderBySQL(QStringLiteral("ORDER BY RRX2.FK_ReferenceNumberSub"));
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << fx.FieldByName(QStringLiteral("ArrangementName"))->AsString() + QLatin1Char('/') +
                        fx.FieldByName(QStringLiteral("Company"))->AsString() + QLatin1Char('/') +
                        fx.FieldByName(QStringLiteral("Selected"))->AsString();
        return rows.join(u',');
    };
    EXPECT_EQ(others(Course), QStringLiteral("Ann/Firm/True,Bo/Other firm/True"));
    EXPECT_EQ(others(Ann), QStringLiteral("Bo/Other firm/True"));

    // Ann's room counts: her guest address is also on a conference line's name list.
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 2);
    Link(CaseLine, Ann, 0);
    EXPECT_EQ(TReservationReservationXtabFX::GetNumberOfAttendeesWithRoom(Course), 0);
    AddGuest(Ann, 1, QStringLiteral("20250320"), QStringLiteral("20250322"));
    Insert(QStringLiteral("ReservationAddressXTab"), {{QStringLiteral("REFERENCENUMBER"), Ann}, {QStringLiteral("GUESTNUMBER"), 1},
                                                     {QStringLiteral("AddressTypeNumber"), 1}, {QStringLiteral("ADDRESSNUMBER"), 900001}});
    Insert(QStringLiteral("ReservationMeetingXTab"), {{QStringLiteral("ReferenceNumber"), Ann}, {QStringLiteral("GuestNumber"), 1},
                                                     {QStringLiteral("ReservationConfLineNumber"), 1}});
    EXPECT_EQ(TReservationReservationXtabFX::GetNumberOfAttendeesWithRoom(Course), 2);
    EXPECT_EQ(TReservationReservationXtabFX::GetNumberOfAttendeesWithRoom(Ann), 2);
    EXPECT_EQ(TReservationReservationXtabFX::GetNumberOfAttendeesWithRoom(Bo), 0);
}

}   // namespace
