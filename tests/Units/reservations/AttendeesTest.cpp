// Name lists of conference lines: the course facts and Outlook item of an attendee written
// and read back, the counts of a line and a reservation, and the other attendees counted on
// one pooled instance of the connection state.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/PoolableComponent.h"
#include "Units/reservations/ReservationMeetingXTabFX.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

// The economy's dbo.GetFolioBalance, which another unit registers in the program: 25 per folio.
TDbValue FolioBalanceStandIn(const QList<TDbValue>&)
{
    return TDbValue(25.0);
}

class TAttendeesTest : public TDemoHotelTest {
protected:
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef balance;
        balance.Name = QStringLiteral("GetFolioBalance");
        balance.ArgCount = 1;
        balance.Body = &FolioBalanceStandIn;
        DbRegisterScalarFunction(balance);
    }

    static constexpr int Line = 990001;

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        AddHead(CaseReference);
        for (int guest = 0; guest <= 3; ++guest)
            AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"), guest == 3 ? 7 : 0);
        for (int guest = 1; guest <= 3; ++guest)
            Insert(QStringLiteral("ReservationMeetingXTab"), {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), guest},
                                                             {QStringLiteral("ReservationConfLineNumber"), Line}, {QStringLiteral("Adults"), 1},
                                                             {QStringLiteral("Children"), guest == 1 ? 2 : 0}});
    }
};

TEST_F(TAttendeesTest, CourseFactsAndOutlookItemsAreWrittenPerEntry)
{
    using M = TReservationMeetingXTabFX;
    Committed([](TDbState* S) {
        M::AddPassed(S, CaseReference, 1, Line);
        EXPECT_TRUE(M::UpdateIsMedicalsDelivered(S, CaseReference, 2, Line, true));
        M::UpdateOutlookInformation(S, CaseReference, 2, QStringLiteral("AAMk-1"), QStringLiteral("course@hotel.dk"));
    });
    EXPECT_EQ(Values(QStringLiteral("SELECT CASE WHEN IsProductPassed <> 0 THEN 1 ELSE 0 END FROM ReservationMeetingXTab WHERE ReferenceNumber = %1 "
                                    "ORDER BY GuestNumber")
                         .arg(CaseReference)),
              QStringLiteral("1,0,0"));
    EXPECT_TRUE(M::GetIsMedicalsDelivered(nullptr, CaseReference, 2, Line));
    EXPECT_FALSE(M::GetIsMedicalsDelivered(nullptr, CaseReference, 1, Line));
    EXPECT_TRUE(M::ExistsOutlookEntryID(nullptr, CaseReference, 2));
    EXPECT_EQ(M::GetOutlookMailAddress(nullptr, CaseReference, 2), QStringLiteral("course@hotel.dk"));
    EXPECT_FALSE(M::ExistsRadOVIPaymentID(nullptr, CaseReference, 2, Line));
    Committed([](TDbState* S) {
        M::RemovePassed(S, CaseReference, 1, Line);
        M::DeleteOutlookInformation(S, CaseReference, 2);
    });
    EXPECT_FALSE(M::ExistsOutlookEntryID(nullptr, CaseReference, 2));
    EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM ReservationMeetingXTab WHERE IsProductPassed <> 0 AND ReferenceNumber = %1").arg(CaseReference)),
              QStringLiteral("0"));
    // A write that fails answers false.
    Committed([](TDbState* S) {
        ReservationSQL::Execute(S, QStringLiteral("DROP TABLE ReservationMeetingXTab"));
        EXPECT_FALSE(M::UpdateIsMedicalsDelivered(S, CaseReference, 2, Line, false));
    });
}

TEST_F(TAttendeesTest, CountsOfLinesReservationsAndOtherAttendees)
{
    using M = TReservationMeetingXTabFX;
    EXPECT_EQ(M::GetTotalPaxCount(Line), 5);
    EXPECT_EQ(M::GetTotalPaxCount(Line + 1), 0);
    EXPECT_TRUE(M::GetIsHallNamelistCreated(nullptr, Line));
    EXPECT_TRUE(M::GetIsHallNamelistCreated(CaseReference));
    EXPECT_FALSE(M::GetIsHallNamelistCreated(CaseReference + 1));
    EXPECT_EQ(M::GetHallLineID(nullptr, CaseReference, 1), Line);
    EXPECT_EQ(M::GetConferenceLineNumber(CaseReference, 0), 0);
    EXPECT_TRUE(M::IsExistsMeetingLine(CaseReference, 3));
    EXPECT_EQ(M::GetCount(CaseReference), 2) << "the cancelled attendee is not active";

    EXPECT_EQ(M::GetCount(CaseReference, 1), 2);
    EXPECT_EQ(M::GetCount(CaseReference, 0), 3);
    EXPECT_EQ(M::GetCount(CaseReference + 1, 0), 0);
    // One instance serves the default state and stays in the pool.
    M* pooled = TXE5Fix<M>::Get(GetComponentCollection(), M::HallNameListCountName, true, TXState::GetDefaultState());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(M::GetCount(CaseReference, 2), 2);
    EXPECT_EQ(TXE5Fix<M>::Get(GetComponentCollection(), M::HallNameListCountName, true, TXState::GetDefaultState()), pooled);

    AddAddress(CaseReference, 1, 900001, 1, QStringLiteral("Holm"), TDbValue(), {{QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")}});
    AddAddress(CaseReference, 1, 900002, 2, QStringLiteral("Firm"));
    EXPECT_EQ(M::GetReservationLastName(CaseReference, 1, TAddressType::atCompany), QStringLiteral("Firm"));
    EXPECT_EQ(M::GetReservationLastName(CaseReference, 2, TAddressType::atCompany), QString());
    M names;
    names.SelectForReportAttendees(CaseReference);
    names.Open();
    EXPECT_EQ(ColumnValues(names, QStringLiteral("LastName")), QStringLiteral("Holm"));
}

TEST_F(TAttendeesTest, InstructorRolesOfTheGuestsCustomer)
{
    AddAddress(CaseReference, 1, 900001, 1, QStringLiteral("Holm"), 880001);
    AddAddress(CaseReference, 2, 900002, 1, QStringLiteral("Nobody"));
    const struct {
        int Group;
        int Type;
        const char* Name;
    } groups[] = {{990001, 4, "Sailing"}, {990002, 11, "First aid"}, {990003, 5, "Not a role"}};
    for (const auto& g : groups) {
        Insert(QStringLiteral("CategoryGroup"), {{QStringLiteral("GroupNumber"), g.Group}, {QStringLiteral("Type"), g.Type},
                                                 {QStringLiteral("GText"), QString::fromLatin1(g.Name)}});
        Insert(QStringLiteral("CustomerProductCatGroupXtab"), {{QStringLiteral("FK_CustomerNumber"), 880001}, {QStringLiteral("FK_ProductNumber"), 1},
                                                              {QStringLiteral("FK_CategoryGroupNumber"), g.Group}, {QStringLiteral("FK_CategoryNumber"), 1},
                                                              {QStringLiteral("FK_CategoryType"), 0}});
    }
    EXPECT_EQ(Values(QStringLiteral("SELECT dbo.GetGuestInstructorRoles(%1, 1)").arg(CaseReference)), QStringLiteral("First aid, Sailing"));
    EXPECT_EQ(Values(QStringLiteral("SELECT dbo.GetGuestInstructorRoles(%1, 2)").arg(CaseReference)), QString());

    // The instructors of a group type among the reservation's attendees on a line of product 1.
    Insert(QStringLiteral("ReservationConferenceLine"), {{QStringLiteral("ReservationConfLineNumber"), Line}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                                        {QStringLiteral("ProductNumber"), 1}});
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Products WHERE ProductNumber = 1")), 1);
    const auto instructors = [](int AType) {
        TReservationMeetingXTabFX fx;
        fx.SelectCourseInstructor(CaseReference, AType);
        fx.Open();
        return ColumnValues(fx, QStringLiteral("CustomerNumber"));
    };
    EXPECT_EQ(instructors(4), QStringLiteral("880001"));
    EXPECT_EQ(instructors(7), QString());

    TReservationMeetingXTabFX details;
    details.SelectReservationDetails(CaseReference, 1);
    details.Open();
    ASSERT_EQ(details.RecordCount(), 1);
    EXPECT_EQ(details.FieldByName(QStringLiteral("LastName"))->AsString(), QStringLiteral("Holm"));
    EXPECT_EQ(details.FieldByName(QStringLiteral("CustomerNumber"))->AsInteger(), 880001);
}

TEST_F(TAttendeesTest, NameListsOfHallsAndInvoices)
{
    Insert(QStringLiteral("ConferenceRoomTypes"), {{QStringLiteral("ConferenceRoomTypeNumber"), 990001}, {QStringLiteral("Type"), QStringLiteral("Course")},
                                                   {QStringLiteral("SortNumber"), 1}});
    Insert(QStringLiteral("ReservationConferenceLine"),
           {{QStringLiteral("ReservationConfLineNumber"), Line}, {QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNo"), 0},
            {QStringLiteral("ArrivalDate"), QStringLiteral("20250320")}, {QStringLiteral("ArrivalTime"), QStringLiteral("09:00")},
            {QStringLiteral("DepartureDate"), QStringLiteral("20250321")}, {QStringLiteral("DepartureTime"), QStringLiteral("16:00")},
            {QStringLiteral("BookedConferenceRoomTypeNumber"), 990001}, {QStringLiteral("ConferenceRoomNumber"), 77}, {QStringLiteral("Plenum"), 1},
            {QStringLiteral("ProductNumber"), 5}});
    AddAddress(CaseReference, 1, 900001, 1, QStringLiteral("Holm"), TDbValue(), {{QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")}});
    AddAddress(CaseReference, 1, 900002, 3, QStringLiteral("Agency"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("agency@hotel.dk")}});
    AddAddress(CaseReference, 2, 900003, 1, QStringLiteral("Bo/Co"));
    AddAddress(CaseReference, 3, 900004, 1, QStringLiteral("Cy"));

    TNLCriteria criteria;
    criteria.NLCReferenceNumber = CaseReference;
    criteria.NLCExtraFields = {TReservationMeetingXTabExtraField::rmaxefShowProvision};
    TReservationMeetingXTabFX hall;
    hall.SelectForHallNameList(criteria);
    hall.SetOrderBySQL(QStringLiteral("ORDER BY RMX.GuestNumber"));
    hall.Open();
    EXPECT_EQ(ColumnValues(hall, QStringLiteral("LastName")), QStringLiteral("Holm,Bo/Co,Cy"));
    hall.First();
    EXPECT_EQ(hall.FieldByName(QStringLiteral("emailAgency"))->AsString(), QStringLiteral("agency@hotel.dk"));
    EXPECT_TRUE(hall.FieldByName(QStringLiteral("emailAgent"))->IsNull());
    EXPECT_EQ(hall.FieldByName(QStringLiteral("NumberOfDays"))->AsInteger(), 1) << "the line's dates";
    EXPECT_NE(hall.FindField(QStringLiteral("ProvisionRate")), nullptr);

    TReservationMeetingXTabFX invoice;
    invoice.SelectNamelist4Invoice(false);
    invoice.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(CaseReference);
    invoice.Open();
    EXPECT_EQ(ColumnValues(invoice, QStringLiteral("NameToPrint")), QStringLiteral("Ann Holm")) << "no slashes, no cancelled guest";

    TReservationMeetingXTabFX form;
    form.SelectForReservationForm(CaseReference);
    form.Open();
    EXPECT_EQ(form.RecordCount(), 3);

    EXPECT_EQ(TReservationMeetingXTabFX::GetProductNumber(77, EncodeDate(2025, 3, 20) + EncodeTime(9, 0, 0, 0),
                                                          EncodeDate(2025, 3, 21) + EncodeTime(16, 0, 0, 0)),
              5);
    EXPECT_EQ(TReservationMeetingXTabFX::GetProductNumber(77, EncodeDate(2025, 3, 20) + EncodeTime(10, 0, 0, 0),
                                                          EncodeDate(2025, 3, 21) + EncodeTime(16, 0, 0, 0)),
              0);
}

TEST_F(TAttendeesTest, CourseArrivalsListEveryAttendeeEntry)
{
    Insert(QStringLiteral("ReservationReservationXtab"), {{QStringLiteral("FK_ReferenceNumber"), CaseReference}, {QStringLiteral("FK_ReferenceNumberSub"), CaseReference}});
    Insert(QStringLiteral("ConferenceRoomTypes"), {{QStringLiteral("ConferenceRoomTypeNumber"), 990001}, {QStringLiteral("Type"), QStringLiteral("Course")},
                                                   {QStringLiteral("SortNumber"), 1}, {QStringLiteral("ResourceType"), 17}});
    Insert(QStringLiteral("ReservationConferenceLine"), {{QStringLiteral("ReservationConfLineNumber"), Line}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                                        {QStringLiteral("BookedConferenceRoomTypeNumber"), 990001}});
    AddAddress(CaseReference, 1, 900001, 1, QStringLiteral("Holm"));
    AddAddress(CaseReference, 1, 900002, 3, QStringLiteral("Agency"));
    AddAddress(CaseReference, 1, 900003, 4, QStringLiteral("Agent"));
    AddAddress(CaseReference, 2, 900004, 1, QStringLiteral("Auto"), TDbValue(), {{QStringLiteral("IsNameAutoGenerated"), 1}});
    AddAddress(CaseReference, 3, 900005, 1, QStringLiteral("Cancelled"));
    Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), 990001}, {QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), 1}});
    const auto arrivals = [](bool AAuto, const TReservationStatusSet& AStatuses) {
        TReservationMeetingXTabFX fx;
        fx.SelectCourseArrivals(CaseReference, AAuto, true, AStatuses);
        fx.SetOrderBySQL(QStringLiteral("ORDER BY RMX.GuestNumber"));
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << QStringLiteral("%1/%2/%3/%4/%5")
                        .arg(fx.FieldByName(QStringLiteral("LASTNAME"))->AsString(), fx.FieldByName(QStringLiteral("Pax"))->AsString(),
                             fx.FieldByName(QStringLiteral("AgencyName"))->AsString(), fx.FieldByName(QStringLiteral("AgentName"))->AsString(),
                             fx.FieldByName(QStringLiteral("SpecTotalPrice"))->AsString());
        return rows.join(u',');
    };
    EXPECT_EQ(arrivals(false, {}), QStringLiteral("Holm/3/Agency/Agent/25,Cancelled/1///0"));
    EXPECT_EQ(arrivals(false, {TReservationStatus::rsConfirmed}), QStringLiteral("Holm/3/Agency/Agent/25"));
    EXPECT_EQ(arrivals(true, {TReservationStatus::rsConfirmed}), QStringLiteral("Holm/3/Agency/Agent/25,Auto/1///0"));
}

}   // namespace
