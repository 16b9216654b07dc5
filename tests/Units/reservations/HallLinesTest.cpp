// The hall lines of the small demo hotel: restaurant tables, a party's bowling lanes, a course
// with participants and a waiting list, a weekly scheme and linked lines. The look-ups,
// counts and status changes are checked against plain selects of the demo's rows; the
// lines a case adds are written through the hall lines' own data class.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbSchema.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/schema/SchemaDDL.h"

#include <QFile>
#include <functional>

namespace {

using TRS = TReservationStatus;
using TKind = THallTypeResourceType;

QStringList GRecorded;

// A stand-in for the office hotel manager's routine that records its arguments' kinds.
void RegisterOfficeRecorder()
{
    QList<TDbProcParamDef> params;
    for (int i = 1; i <= 5; ++i)
        params << DbIn(QStringLiteral("P%1").arg(i), TDbDataType::dtUnknown, TDbValue::Null());
    DbRegisterProcedure({QStringLiteral("OfficeHotelManagerReservation"), params, [](TDbCallContext& ACall) {
                             GRecorded.clear();
                             for (int i = 0; i < ACall.Params().Count(); ++i) {
                                 const TDbValue& value = ACall.Params().Item(i).Value;
                                 GRecorded << (value.DataType() == TDbDataType::dtBoolean
                                                   ? QStringLiteral("bool %1").arg(value.AsVariant().AsBoolean() ? 1 : 0)
                                                   : value.DataType() == TDbDataType::dtString ? QStringLiteral("text ") + value.AsString()
                                                                                                : QStringLiteral("other ") + value.AsString());
                             }
                             TDbResultSet rows;
                             rows.Columns.append(TDbColumn{QStringLiteral("Done"), QStringLiteral("INTEGER"), TDbDataType::dtInteger});
                             rows.Rows.append({TDbValue(1)});
                             ACall.SetResult(rows);
                         }});
}

class THallLinesTest : public TDemoHotelTest {
protected:
    void RegisterRoutines() override { RegisterOfficeRecorder(); }
    void TearDown() override
    {
        if (FState)
            TXState::Drop(FState, false);
        TDemoHotelTest::TearDown();
    }

    TDbState* Tx()
    {
        if (!FState)
            FState = TXState::Get(QStringLiteral("THallLinesTest"), nullptr, true);
        return FState;
    }
    void Commit()
    {
        TXState::Drop(FState, true);
        FState = nullptr;
    }

    // The demo's reservation whose head's guest address has the last name.
    int Reference(const QString& ALastName) const
    {
        return Count(QStringLiteral("SELECT MIN(x.REFERENCENUMBER) FROM ReservationAddressXTab x JOIN ReservationAddress a ON "
                                    "a.AddressNumber = x.ADDRESSNUMBER WHERE x.GUESTNUMBER = 0 AND a.LASTNAME = :N"),
                     {{QStringLiteral("N"), ALastName}});
    }
    int Lines(const QString& AWhere) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ") + AWhere);
    }
    QString Date8(int ADays) const { return ReservationSQL::Date8(TDateTime(double(Today()) + ADays)); }
    TDateTime SystemDate() const { return THotelSetupTX::SystemDateGet(); }
    static QString Moment(TDateTime AValue) { return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), AValue); }

    // A line of the reservation written by the hall lines' data class on the caller's state.
    int WriteLine(TDbState* AState, int AReference, const QString& AArrival, const QString& AArrivalTime, const QString& ADeparture,
                  const QString& ADepartureTime, const std::function<void(TReservationConferenceLineAccess&)>& AMore = {})
    {
        THallLineFX fx(nullptr, AState);
        fx.SetSelectMode(TSelectModeSet{TSelectMode::smNone});
        fx.Client()->Open();
        fx.Client()->Insert();
        const int number = FNextLine++;
        TReservationConferenceLineAccess& line = *fx.Properties;
        line.SetReservationConfLineNumber(number);
        line.SetReferenceNumber(AReference);
        line.SetGuestNo(0);
        line.SetArrivalDate(AArrival);
        line.SetArrivalTime(AArrivalTime);
        line.SetDepartureDate(ADeparture);
        line.SetDepartureTime(ADepartureTime);
        line.SetNumberOfRooms(1);
        if (AMore)
            AMore(line);
        fx.Client()->Post();
        fx.Client()->ApplyUpdates(-1);
        return number;
    }

    TDbState* FState = nullptr;
    int FNextLine = CaseLine;
};

TEST_F(THallLinesTest, CountsFollowTheGuestRowKindAndStatusAsPlainSelectsDo)
{
    const int dinner = Reference(QStringLiteral("Holm"));
    const int bowling = Reference(QStringLiteral("Kjær"));
    ASSERT_GT(dinner, 0);
    ASSERT_GT(bowling, 0);
    const THallLineTypeSet none, tables{THallLineType::hltTable}, halls{THallLineType::hltHall, THallLineType::hltMeeting};
    const struct {
        const char* Case;
        int Reference;
        int Guest;
        THallLineTypeSet Kinds;
        TReservationStatusSet Statuses;
        QString Where;
    } cases[] = {
        {"guest 0 counts 0 and Null", dinner, 0, none, {}, QStringLiteral("ISNULL(GuestNo, 0) = 0")},
        {"-1 counts every guest row", dinner, -1, none, {}, QStringLiteral("1 = 1")},
        {"tables in house", dinner, 0, tables, {TRS::rsInhouse}, QStringLiteral("TableBooking = 1 AND TableStatus = 5")},
        {"a status set without tables adds nothing", dinner, 0, halls, {TRS::rsInhouse}, QStringLiteral("1 = 1")},
        {"tables of any status", bowling, -1, tables, {}, QStringLiteral("TableBooking = 1")},
        {"guest 1 has none", bowling, 1, none, {}, QStringLiteral("GuestNo = 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const int expected = Lines(QStringLiteral("ReferenceNumber = %1 AND ").arg(c.Reference) + c.Where);
        EXPECT_EQ(THallLineFX::Count(c.Reference, c.Guest, c.Kinds, c.Statuses), expected);
    }
    EXPECT_EQ(THallLineFX::Count(dinner, 0, none, {}), 2);
    EXPECT_EQ(THallLineFX::Count(dinner, 0, tables, {TRS::rsInhouse}), 1);
    // The hall blocks carry reference 0: a count of it would find them.
    ASSERT_GT(Lines(QStringLiteral("ReferenceNumber = 0")), 0);
    EXPECT_EQ(THallLineFX::Count(0, -1, none, {}), 0);

    // The other counts and look-ups of the demo's lines.
    EXPECT_EQ(THallLineFX::GetCount(bowling), Lines(QStringLiteral("ReferenceNumber = %1").arg(bowling)));
    EXPECT_EQ(THallLineFX::Exists(dinner, true), Lines(QStringLiteral("ReferenceNumber = %1 AND TableBooking = 1 AND TableStatus < 7").arg(dinner)));
    EXPECT_EQ(THallLineFX::GetHallPaxCountForReservation(bowling),
              Count(QStringLiteral("SELECT SUM(Adults * NumberOfRooms) FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(bowling)));
    EXPECT_EQ(THallLineFX::GetScreenLineCount(nullptr, bowling, 0), 4);
    EXPECT_EQ(THallLineFX::GetHallLineID(dinner, 0),
              Count(QStringLiteral("SELECT MIN(ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(dinner)));
    EXPECT_EQ(THallLineFX::GetTableLineID(bowling, 0) > 0, true);
    EXPECT_TRUE(THallLineFX::HasHallResourceType(bowling, TKind::htrtBowling));
    EXPECT_FALSE(THallLineFX::HasHallResourceType(bowling, TKind::htrtMainReservation));
}

TEST_F(THallLinesTest, ReadsOfOneLineAndOfAMissingLine)
{
    const int course = Reference(QStringLiteral("Sejlklubben"));
    const int plenum = THallLineFX::GetPlenumHallLineID(nullptr, course);
    ASSERT_GT(plenum, 0);
    EXPECT_EQ(plenum, Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = %1 "
                                           "AND Plenum = 1")
                                .arg(course)));
    const int hall = Count(QStringLiteral("SELECT ConferenceRoomNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(plenum));
    EXPECT_EQ(THallLineFX::GetReferenceNumber(plenum), course);
    EXPECT_EQ(THallLineFX::GetConferenceRoomNumber(plenum), hall);
    EXPECT_TRUE(THallLineFX::IsHallNumberPlenum(nullptr, hall, course, 0));
    EXPECT_EQ(THallLineFX::GetPaxCountForHallLineID(nullptr, plenum), 20);
    EXPECT_EQ(THallLineFX::GetHallLineResourceType(plenum), TKind::htrtHall);
    EXPECT_TRUE(THallLineFX::HasProduct(plenum));
    EXPECT_TRUE(THallLineFX::ExistsHallLineID(nullptr, plenum));
    EXPECT_FALSE(THallLineFX::IsTableBooking(plenum));
    EXPECT_EQ(Moment(THallLineFX::GetArrivalDatetime(plenum)), Date8(14) + QStringLiteral(" 08:30"));
    EXPECT_EQ(Moment(THallLineFX::GetDepartureDatetime(plenum)), Date8(16) + QStringLiteral(" 16:30"));
    EXPECT_EQ(THallLineFX::GetTreaterHallLineID(nullptr, course, hall), plenum);
    EXPECT_EQ(THallLineFX::GetHallLineID(nullptr, hall, course, 0), plenum);
    THallLineParam param;
    param.ReferenceNumber = course;
    param.BookedConferenceRoomTypeNumber = THallLineFX::GetHallLineBookedConferenceTypeNumber(plenum);
    param.ArrivalDatetime = THallLineFX::GetArrivalDatetime(plenum);
    param.DepartureDatetime = THallLineFX::GetDepartureDatetime(plenum);
    param.ConferenceRoomNumber = hall;
    param.ProductNumber = THallLineFX::GetProductNumber(plenum);
    EXPECT_EQ(THallLineFX::GetHallLineID(nullptr, param), plenum);
    param.PackageNumber = 1;
    EXPECT_EQ(THallLineFX::GetHallLineID(nullptr, param), 0);
    EXPECT_EQ(THallLineFX::GetProductNumberList(nullptr, course, 0), QString::number(param.ProductNumber));

    // The instructor's participant, and none on the plenary line.
    const int instructor = Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationMeetingXTab WHERE ReferenceNumber = %1").arg(course));
    EXPECT_TRUE(THallLineFX::NameListExists(instructor));
    EXPECT_FALSE(THallLineFX::NameListExists(plenum));
    EXPECT_EQ(THallLineFX::GetPaxCountForReferenceNumber(course), 1);

    // A line that does not exist.
    const int missing = 987654;
    int reference = -1, guest = -1;
    THallLineFX::GetHallLineRefAndGuestNo(missing, reference, guest);
    EXPECT_EQ(reference, 0);
    EXPECT_EQ(guest, 0);
    EXPECT_EQ(THallLineFX::GetGuestNumber(missing), 0);
    EXPECT_FALSE(THallLineFX::GetHallLineAllocationLocked(nullptr, missing));
    EXPECT_EQ(THallLineFX::GetHallLineFirstDayPrice(nullptr, missing), Currency());
    EXPECT_EQ(THallLineFX::GetHallLineNumberOfRooms(missing), 0);
    EXPECT_EQ(THallLineFX::GetPacketNumber(nullptr, missing), 0);
    EXPECT_EQ(double(THallLineFX::GetArrivalDatetime(missing)), 0.0);
    EXPECT_EQ(THallLineFX::GetHallLineResourceType(missing), TKind::htrtUndefined);
    EXPECT_FALSE(THallLineFX::ExistsHallLineID(nullptr, missing));
    EXPECT_FALSE(THallLineFX::IsTableBooking(missing));
    EXPECT_TRUE(THallLineFX::CheckNoEconomyOnTable(nullptr, missing));
    EXPECT_EQ(THallLineFX::PaxOf(2, 1, 1, 3), 12);
    EXPECT_THROW(THallLineFX::PaxOf(30000, 30000, 30000, 30000), EIntOverflow);
}

TEST_F(THallLinesTest, ChangeStatusForAllChangesTheMatchingLinesOfTheReservation)
{
    const int bowling = Reference(QStringLiteral("Kjær"));
    const THallTypeResourceTypeSet lanes{TKind::htrtBowling, TKind::htrtBowlingSchedule};
    const TDateTime everyDay(-1.0);
    const struct {
        const char* Case;
        bool IsTable;
        THallTypeResourceTypeSet Kinds;
        TDateTime Day;
        bool Unallocated;
        QString Where;   // the lines that change
    } cases[] = {
        {"every day", true, lanes, everyDay, false, QStringLiteral("ConferenceRoomNumber IS NOT NULL")},
        {"lanes starting today", true, lanes, Today(), false,
         QStringLiteral("ConferenceRoomNumber IS NOT NULL AND ArrivalDate = '%1'").arg(Date8(0))},
        {"with the unallocated", true, lanes, Today(), true, QStringLiteral("ArrivalDate = '%1'").arg(Date8(0))},
        {"any kind", true, {}, everyDay, false, QStringLiteral("ConferenceRoomNumber IS NOT NULL")},
        {"no halls among them", false, {}, everyDay, true, QStringLiteral("1 = 0")},
        {"no courses among them", true, {TKind::htrtMainReservation}, everyDay, true, QStringLiteral("1 = 0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Execute(QStringLiteral("UPDATE ReservationConferenceLine SET TableStatus = 0 WHERE ReferenceNumber = %1").arg(bowling));
        THallLineFX::ChangeStatusForAll(Tx(), bowling, c.IsTable, c.Kinds, TRS::rsInhouse, c.Day, c.Unallocated, 0);
        Commit();
        EXPECT_EQ(Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = %1 "
                                        "AND TableStatus = 5 ORDER BY 1")
                             .arg(bowling)),
                  Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = %1 AND %2 "
                                        "ORDER BY 1")
                             .arg(bowling)
                             .arg(c.Where)));
    }
    // The table check-in's call: the lanes of the system date, as a plain select finds them.
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET TableStatus = 0 WHERE ReferenceNumber = %1").arg(bowling));
    THallLineFX::ChangeStatusForAll(Tx(), bowling, true, lanes, TRS::rsInhouse, SystemDate(), false, 0);
    Commit();
    EXPECT_EQ(Lines(QStringLiteral("ReferenceNumber = %1 AND TableStatus = 5").arg(bowling)), 2);

    // The single status changes.
    const int line = THallLineFX::GetTableLineID(bowling, 0);
    THallLineFX::ChangeStatus(Tx(), line, TRS::rsOutOfHouse);
    Commit();
    EXPECT_EQ(THallLineFX::GetTableStatus(line), TRS::rsOutOfHouse);
    THallLineFX::SetTableStatus(Tx(), bowling, TRS::rsCancelled);
    Commit();
    EXPECT_EQ(Lines(QStringLiteral("ReferenceNumber = %1 AND TableStatus = 7").arg(bowling)), THallLineFX::GetCount(bowling));
    EXPECT_EQ(THallLineFX::Exists(bowling, true), 0);
}

TEST_F(THallLinesTest, TimesOfTheLinesTakeEachExtremeOnItsOwnColumn)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20260101"), QStringLiteral("20260102"));
    WriteLine(Tx(), CaseReference, QStringLiteral("20260101"), QStringLiteral("08:00"), QStringLiteral("20260102"), QStringLiteral("10:00"));
    WriteLine(Tx(), CaseReference, QStringLiteral("20260101"), QStringLiteral("09:30"), QStringLiteral("20260101"), QStringLiteral("18:00"));
    Commit();
    EXPECT_EQ(Moment(THallLineFX::GetMaxDepartureTime(nullptr, CaseReference)), QStringLiteral("20260102 18:00"));
    EXPECT_EQ(Moment(THallLineFX::GetMinArrivaltime(nullptr, CaseReference)), QStringLiteral("20260101 08:00"));

    // A line without times counts from its own day.
    AddHead(CaseReference + 1);
    WriteLine(Tx(), CaseReference + 1, QStringLiteral("20260103"), QString(), QStringLiteral("20260104"), QString());
    Commit();
    EXPECT_EQ(Moment(THallLineFX::GetMinArrivaltime(nullptr, CaseReference + 1)), QStringLiteral("20260103 00:00"));
    EXPECT_EQ(Moment(THallLineFX::GetMaxDepartureTime(nullptr, CaseReference + 1)), QStringLiteral("20260104 00:00"));
    EXPECT_EQ(double(THallLineFX::GetMaxDepartureTime(nullptr, CaseReference + 2)), 0.0);

    // A hall booking that does not set TableBooking is one.
    EXPECT_EQ(THallLineFX::Exists(CaseReference, false), 2);
}

TEST_F(THallLinesTest, ThePlenumOfTheCallersTransactionAndTheOpenedRows)
{
    AddHead(CaseReference);
    THallLineFX::GetCount(CaseReference);
    const int plenum = WriteLine(Tx(), CaseReference, Date8(1), QStringLiteral("09:00"), Date8(1), QStringLiteral("17:00"),
                                 [](TReservationConferenceLineAccess& L) {
                                     L.SetPlenum(true);
                                     L.SetAdults(3);
                                     L.SetNumberOfRooms(2);
                                 });
    WriteLine(Tx(), CaseReference, Date8(2), QStringLiteral("19:00"), Date8(2), QStringLiteral("21:00"),
              [](TReservationConferenceLineAccess& L) { L.SetTableBooking(1); });
    EXPECT_EQ(THallLineFX::GetPlenumCount(Tx(), CaseReference), 1);
    EXPECT_EQ(THallLineFX::GetPlenumHallLineID(Tx(), CaseReference), plenum);

    THallLineFX lines(nullptr, Tx());
    EXPECT_EQ(lines.GetPlenumPAX(), 0);
    EXPECT_EQ(lines.GetTableArrivalTime(), QString());
    lines.Properties->SetReferenceNumber(CaseReference);
    lines.Client()->Open();
    EXPECT_EQ(lines.GetPlenumArrivalDate(), Date8(1));
    EXPECT_EQ(lines.GetPlenumDepartureTime(), QStringLiteral("17:00"));
    EXPECT_EQ(lines.GetPlenumPAX(), 6);
    EXPECT_EQ(lines.GetTableArrivalDate(), Date8(2));
    EXPECT_EQ(lines.GetTableArrivalTime(), QStringLiteral("19:00"));
}

TEST_F(THallLinesTest, CopyLinkAllocateAndDelete)
{
    const int course = Reference(QStringLiteral("Sejlklubben"));
    const int plenum = THallLineFX::GetPlenumHallLineID(nullptr, course);
    const int before = Count(QStringLiteral("SELECT IdentityField FROM IdentityFields WHERE DBTableName = 'RESERVATIONROOMLINEIDENTITY'"));
    AddHead(CaseReference);
    const int copy = THallLineFX::CopyHallLine(Tx(), plenum, CaseReference, 2);
    Commit();
    EXPECT_GT(copy, before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomline WHERE LINENUMBER = %1").arg(copy)), 0);
    const QString copied = QStringLiteral("ArrivalDate, ArrivalTime, BookedConferenceRoomTypeNumber, ConferenceRoomNumber, DepartureDate, "
                                          "DepartureTime, FK_ChargeDepartment, NumberOfRooms, ScreenLine, Adults, ProductNumber");
    const QString row = QStringLiteral("SELECT ") + copied + QStringLiteral(" FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1");
    EXPECT_EQ(CommittedRows(row.arg(copy)), CommittedRows(row.arg(plenum)));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT ReferenceNumber, GuestNo, Plenum, Price, TotalPrice, TableBooking, MaxPax FROM "
                                           "ReservationConferenceLine WHERE ReservationConfLineNumber = %1")
                                .arg(copy)),
              QStringLiteral("%1:2:null:null:null:null:null").arg(CaseReference));
    EXPECT_EQ(THallLineFX::CopyHallLine(Tx(), 987654, CaseReference, 0), 0);

    THallLineFX::LinkToOtherLine(Tx(), copy, plenum);
    THallLineFX::RemoveHallNumber(Tx(), copy);
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT FK_HallLineLinkNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(copy)),
              QString::number(plenum));
    EXPECT_EQ(THallLineFX::GetConferenceRoomNumber(copy), 0);
    const int hall = THallLineFX::GetConferenceRoomNumber(plenum);
    THallLineFX::AddHallNumber(Tx(), copy, hall);
    Commit();
    EXPECT_EQ(THallLineFX::GetConferenceRoomNumber(copy), hall);
    THallLineFX::DeAllocate(Tx(), hall);
    Commit();
    EXPECT_EQ(Lines(QStringLiteral("ConferenceRoomNumber = %1").arg(hall)), 0);
    EXPECT_FALSE(THallLineFX::HallExists(hall));
    THallLineFX::DeleteHallLine(Tx(), copy);
    Commit();
    EXPECT_FALSE(THallLineFX::ExistsHallLineID(nullptr, copy));

    // The blocks of a hall go by their kind.
    const int blocked = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ReservationConferenceLine WHERE ReferenceNumber = 0"));
    ASSERT_GT(Lines(QStringLiteral("ReferenceNumber = -2 AND ConferenceRoomNumber = %1").arg(blocked)), 0);
    THallLineFX::DeleteOutOfOrder(Tx(), blocked);
    Commit();
    EXPECT_EQ(Lines(QStringLiteral("ReferenceNumber = 0 AND ConferenceRoomNumber = %1").arg(blocked)), 0);
    EXPECT_GT(Lines(QStringLiteral("ReferenceNumber = -2 AND ConferenceRoomNumber = %1").arg(blocked)), 0);
    THallLineFX::DeleteOutForService(Tx(), blocked);
    Commit();
    EXPECT_EQ(Lines(QStringLiteral("ReferenceNumber = -2 AND ConferenceRoomNumber = %1").arg(blocked)), 0);
}

TEST_F(THallLinesTest, TheCoursePlanShowsFreeWaitingAndUsedPlaces)
{
    const int course = Reference(QStringLiteral("Sejlklubben"));
    const TDateTime from(double(Today()) + 12), to(double(Today()) + 19);
    const auto plan = [&](const QString& AName, bool ANoShow, int AMax, const TReservationStatusSet& AStatuses) {
        THallLineFX fx;
        fx.SelectForCoursePlanSearch(AName, from, to, from, ANoShow, AMax, AStatuses);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << QStringLiteral("%1:%2/%3/%4")
                        .arg(fx.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger() - course)
                        .arg(fx.FieldByName(QStringLiteral("AvailablePax"))->AsInteger())
                        .arg(fx.FieldByName(QStringLiteral("UsedPax"))->AsInteger())
                        .arg(fx.FieldByName(QStringLiteral("WaitinglistPax"))->AsInteger());
        return rows.join(u',');
    };
    EXPECT_EQ(plan(QString(), false, 0, {}), QStringLiteral("0:12/5/3"));
    EXPECT_EQ(THallLineFX::GetHallMeetingPaxCount(nullptr, course), 5);
    EXPECT_EQ(THallLineFX::GetWaitinglistPaxCountForMainReferenceNumber(course), 3);
    EXPECT_EQ(THallLineFX::GetUsedPaxCountForMainReferenceNumber(course),
              Count(QStringLiteral("SELECT SUM(l.Adults) FROM ReservationReservationXtab x JOIN Reservations r ON r.ReferenceNumber = "
                                   "x.FK_ReferenceNumberSub AND r.GuestNumber = 0 AND r.Status <= 5 JOIN ReservationConferenceLine l ON "
                                   "l.ReferenceNumber = x.FK_ReferenceNumberSub JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = "
                                   "l.BookedConferenceRoomTypeNumber AND t.ResourceType = 16 WHERE x.FK_ReferenceNumber = %1")
                        .arg(course)));

    // The other columns of the course's row.
    {
        THallLineFX fx;
        fx.SelectForCoursePlanSearch(QString(), from, to, from, false, 0, {});
        fx.Open();
        ASSERT_FALSE(fx.IsEmpty());
        EXPECT_EQ(fx.FieldByName(QStringLiteral("NumberOfDays"))->AsInteger(), 3);
        EXPECT_EQ(fx.FieldByName(QStringLiteral("WeekNumber"))->AsInteger(), TDemoFixture::DefaultToday().addDays(14).weekNumber());
        EXPECT_EQ(fx.FieldByName(QStringLiteral("AvailableRooms"))->AsInteger(), 0);
        EXPECT_EQ(fx.FieldByName(QStringLiteral("PlenumHallNumber"))->AsInteger(),
                  Count(QStringLiteral("SELECT r.Number FROM ConferenceRooms r JOIN ReservationConferenceLine l ON l.ConferenceRoomNumber = "
                                       "r.ConferenceRoomNumber WHERE l.ReferenceNumber = %1 AND l.Plenum = 1")
                            .arg(course)));
        EXPECT_EQ(fx.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Sejlklubben"));
        EXPECT_EQ(Moment(fx.FieldByName(QStringLiteral("ArrivalDateTime"))->AsDateTime()), Date8(14) + QStringLiteral(" 09:00"));
    }

    // The head's status against the filter.
    const struct {
        int Status;
        bool NoShow;
        TReservationStatusSet Statuses;
        bool Listed;
    } statuses[] = {{5, false, {}, true}, {6, false, {}, false}, {8, false, {}, false}, {8, true, {}, true},
                    {3, true, {}, true},  {6, false, {TRS::rsOutOfHouse}, true}, {0, false, {TRS::rsOutOfHouse}, false}};
    for (const auto& s : statuses) {
        SCOPED_TRACE(s.Status);
        Execute(QStringLiteral("UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2 AND GuestNumber = 0").arg(s.Status).arg(course));
        EXPECT_EQ(plan(QString(), s.NoShow, 0, s.Statuses).isEmpty(), !s.Listed);
    }
    Execute(QStringLiteral("UPDATE Reservations SET Status = 0 WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(course));

    // A second course line of the same course: a limit of 0 lists both.
    const int product = THallLineFX::GetProductNumberForResourceType(course, TKind::htrtMainReservation);
    const int type = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WHERE ResourceType = 16"));
    WriteLine(Tx(), course, Date8(17), QStringLiteral("09:00"), Date8(17), QStringLiteral("12:00"), [&](TReservationConferenceLineAccess& L) {
        L.SetBookedConferenceRoomTypeNumber(type);
        L.SetProductNumber(product);
        L.SetMaxPax(10);
    });
    Commit();
    EXPECT_EQ(plan(QString(), false, 0, {}), QStringLiteral("0:12/5/3,0:2/5/3"));
    EXPECT_EQ(plan(QString(), false, 1, {}), QStringLiteral("0:12/5/3"));

    // The product name is a prefix matched as text.
    Execute(QStringLiteral("UPDATE Products SET ProductName = :N WHERE ProductNumber = %1").arg(product),
            {{QStringLiteral("N"), QStringLiteral("Kursus 'Sejl' 100%_B")}});
    const struct {
        const char* Prefix;
        bool Listed;
    } names[] = {{"Kursus 'Sejl'", true}, {"kursus 'sejl' 100%_", true}, {"Kursus 'Sejl' 1000", false},
                 {"Kursus _", false},     {"%", false},                  {"1) OR (1=1", false}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.Prefix);
        EXPECT_EQ(plan(QString::fromUtf8(n.Prefix), false, 0, {}).isEmpty(), !n.Listed);
    }
}

TEST_F(THallLinesTest, EverySelectOpensOnTheDemoDatabase)
{
    const int course = Reference(QStringLiteral("Sejlklubben"));
    const int dinner = Reference(QStringLiteral("Holm"));
    const int plenum = THallLineFX::GetPlenumHallLineID(nullptr, course);
    const TDateTime from(double(Today()) - 30), to(double(Today()) + 30);
    const struct {
        const char* Name;
        std::function<void(THallLineFX&)> Select;
        int Rows;   // -1: any
    } selects[] = {
        {"CourseWeekPlan", [&](THallLineFX& F) { F.SelectForCourseWeekPlan(QString(), from, to, from, {}, {}, {}, {}, {}, false); }, 1},
        {"CourseWeekPlan lists",
         [&](THallLineFX& F) {
             F.SelectForCourseWeekPlan(QStringLiteral(" Day "), from, to, from, QStringLiteral("0,1"), QStringLiteral("4"),
                                       QString::number(THallLineFX::GetProductNumber(plenum)), QStringLiteral("1, 2"),
                                       QString::number(DemoHotel), false);
         },
         -1},
        {"CourseWeekPlan GWO", [&](THallLineFX& F) { F.SelectForCourseWeekPlan(QString(), from, to, from, {}, {}, {}, {}, {}, true); }, 0},
        {"CourseArrivalDepartureDatetime", [&](THallLineFX& F) { F.SelectForCourseArrivalDepartureDatetime(course, 0); }, 1},
        {"HallMeetingPaxCount", [&](THallLineFX& F) { F.SelectForHallMeetingPaxCount(course); }, 1},
        {"HallNameListPaxCount", [&](THallLineFX& F) { F.SelectForHallNameListPaxCount(course, plenum, true); }, 1},
        {"RoomHallNameList", [&](THallLineFX& F) { F.SelectForRoomHallNameList(course); }, 1},
        {"HallsAvailable", [&](THallLineFX& F) { F.SelectForHallsAvailable(course, false); },
         Lines(QStringLiteral("ReferenceNumber = %1 AND ConferenceRoomNumber IS NOT NULL").arg(course))},
        {"HallsAvailable of the course", [&](THallLineFX& F) { F.SelectForHallsAvailable(course, true); },
         Lines(QStringLiteral("ConferenceRoomNumber IS NOT NULL AND ReferenceNumber IN (SELECT FK_ReferenceNumberSub FROM "
                              "ReservationReservationXtab WHERE FK_ReferenceNumber = %1)")
                   .arg(course))},
        {"LetterExtended", [&](THallLineFX& F) { F.SelectLetterExtended(0, false, true); }, Lines(QStringLiteral("1 = 1"))},
        {"LetterExtended translated", [&](THallLineFX& F) { F.SelectLetterExtended(1, true, false); }, Lines(QStringLiteral("1 = 1"))},
        {"DervalyOnlineSessionSync", [&](THallLineFX& F) { F.SelectForDervalyOnlineSessionSync(from, to); }, 0},
        {"MeetingSync", [&](THallLineFX& F) { F.SelectForMeetingSync(DemoHotel, true, SystemDate(), SystemDate(), true, true); }, -1},
        {"MeetingSync on the system date", [&](THallLineFX& F) { F.SelectForMeetingSync(DemoHotel, false, from, to, false, false); }, -1},
        {"PronestorSync", [&](THallLineFX& F) { F.SelectForPronestorSync(course, 0, from, to, false); }, 0},
        {"VelkadoOutlookSync", [&](THallLineFX& F) { F.SelectForVelkadoOutlookSync(); }, 1},
        {"CalculateTotalPrice", [&](THallLineFX& F) { F.SelectForCalculateTotalPrice(dinner, true); }, 0},
        {"EconomyCheck", [&](THallLineFX& F) { F.SelectForEconomyCheck(plenum); }, 0},
        {"FolioByHallLine", [&](THallLineFX& F) { F.SelectFolioByHallLine(); },
         Count(QStringLiteral("SELECT COUNT(*) FROM FolioRestResTableChairsXTab f JOIN ReservationConferenceLine l ON "
                              "l.ReservationConfLineNumber = f.RestaurantReservationNumber"))},
        {"HallLineCopy", [&](THallLineFX& F) { F.SelectForHallLineCopy(course); }, -1},
        {"ProductNumberList", [&](THallLineFX& F) { F.SelectForProductNumberList(course, 0); }, 1},
        {"ConferenceLine", [&](THallLineFX& F) { F.SelectConferenceLine(plenum); }, 1},
        {"Count", [&](THallLineFX& F) { F.SelectCount(); }, 1},
    };
    for (const auto& s : selects) {
        SCOPED_TRACE(s.Name);
        THallLineFX fx;
        s.Select(fx);
        ASSERT_NO_THROW(fx.Open());
        if (s.Rows >= 0)
            EXPECT_EQ(fx.RecordCount(), s.Rows);
    }
    {
        THallLineFX fx;
        fx.SelectForRoomHallNameList(course);
        fx.Open();
        EXPECT_EQ(fx.Fields(0)->AsString(),
                  Values(QStringLiteral("SELECT r.Name FROM ConferenceRooms r JOIN ReservationConferenceLine l ON l.ConferenceRoomNumber = "
                                        "r.ConferenceRoomNumber WHERE l.ReservationConfLineNumber = %1")
                             .arg(plenum)));
    }

    // The office hotel manager's routine gets its five parameters in order and kind.
    GRecorded.clear();
    THallLineFX office;
    office.OfficeHotelManagerReservation(QStringLiteral("20260101"), QStringLiteral("20260131"), QStringLiteral("1,2"), true,
                                         QStringLiteral("3,4"));
    ASSERT_NO_THROW(office.Open());
    EXPECT_EQ(GRecorded, (QStringList{QStringLiteral("text 20260101"), QStringLiteral("text 20260131"), QStringLiteral("text 1,2"),
                                      QStringLiteral("bool 1"), QStringLiteral("text 3,4")}));
}

TEST_F(THallLinesTest, ListsThatAreNotWholeNumbersRaiseBeforeAnythingChanges)
{
    const QString bad = QStringLiteral("1) OR (1=1");
    const TDateTime day = Today();
    const struct {
        const char* Name;
        std::function<void(THallLineFX&)> Call;
    } calls[] = {
        {"statuses", [&](THallLineFX& F) { F.SelectForCourseWeekPlan({}, day, day, day, bad, {}, {}, {}, {}, false); }},
        {"types", [&](THallLineFX& F) { F.SelectForCourseWeekPlan({}, day, day, day, {}, bad, {}, {}, {}, false); }},
        {"products", [&](THallLineFX& F) { F.SelectForCourseWeekPlan({}, day, day, day, {}, {}, bad, {}, {}, false); }},
        {"countries", [&](THallLineFX& F) { F.SelectForCourseWeekPlan({}, day, day, day, {}, {}, {}, bad, {}, false); }},
        {"hotels", [&](THallLineFX& F) { F.SelectForCourseWeekPlan({}, day, day, day, {}, {}, {}, {}, bad, false); }},
        {"line numbers", [&](THallLineFX& F) { F.SelectWithCSV(bad); }},
        {"booked types", [&](THallLineFX& F) { F.SelectByBookedConferenceRoomTypeNumber(bad); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.Name);
        THallLineFX fx;
        fx.SelectForProductNumberList(1, 0);
        const QString before = fx.SelectSQL().Text() + fx.WhereSQL().Text();
        EXPECT_THROW(c.Call(fx), EConvertError);
        EXPECT_EQ(fx.SelectSQL().Text() + fx.WhereSQL().Text(), before);
    }
}

TEST_F(THallLinesTest, WritesOfStayLinesStampTheirLastChange)
{
    const double before = double(Now()) - 1.0 / 24;
    AddHead(CaseReference);
    const int line = WriteLine(Tx(), CaseReference, Date8(1), QStringLiteral("09:00"), Date8(1), QStringLiteral("12:00"));
    Commit();
    const auto stamp = [this](const QString& ATable, const QString& AKey, int AValue) {
        const TDbValue value = Query(QStringLiteral("SELECT LastUpdDateStamp FROM %1 WHERE %2 = %3").arg(ATable, AKey).arg(AValue)).Value(0, 0);
        return value.IsNull() ? 0.0 : value.AsVariant().AsDouble();
    };
    EXPECT_GT(stamp(QStringLiteral("ReservationConferenceLine"), QStringLiteral("ReservationConfLineNumber"), line), before);
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET LastUpdDateStamp = NULL WHERE ReservationConfLineNumber = %1").arg(line));
    THallLineFX::ChangeStatus(Tx(), line, TRS::rsInhouse);
    Commit();
    EXPECT_GT(stamp(QStringLiteral("ReservationConferenceLine"), QStringLiteral("ReservationConfLineNumber"), line), before);

    // A room line's no-change update, an arrangement line and a row's extension.
    AddLine(CaseLine + 50, Date8(1), Date8(2));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET LastUpdDateStamp = NULL WHERE LINENUMBER = %1").arg(CaseLine + 50));
    ReservationSQL::Execute(Tx(), QStringLiteral("UPDATE ReservationRoomLine SET LineNumber = LineNumber WHERE LineNumber = %1").arg(CaseLine + 50));
    Commit();
    EXPECT_GT(stamp(QStringLiteral("ReservationRoomline"), QStringLiteral("LINENUMBER"), CaseLine + 50), before);
    Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), CaseLine + 51}});
    EXPECT_GT(stamp(QStringLiteral("ArrangementLines"), QStringLiteral("ArrangementLineNumber"), CaseLine + 51), before);
    Insert(QStringLiteral("ReservationsExt"), {{QStringLiteral("FK_ReferenceNumber"), CaseReference}, {QStringLiteral("FK_GuestNumber"), 0}});
    EXPECT_GT(stamp(QStringLiteral("ReservationsExt"), QStringLiteral("FK_ReferenceNumber"), CaseReference), before);

    // A database made before the stamps gets them at its first connection.
    const QString old = DatabaseFile + QStringLiteral(".old");
    QFile::remove(old);
    ASSERT_TRUE(QFile::copy(SmallDemo().FileName(), old));
    QFile(old).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        TDbEngine engine(old);
        std::unique_ptr<TDbSession> session = engine.CreateSession();
        for (const TDbStampColumn& s : TSchemaDDL::ServerStamps()) {
            session->Execute(QStringLiteral("DROP TRIGGER IF EXISTS \"%1_%2_INSERT\"").arg(s.Table, s.Column));
            session->Execute(QStringLiteral("DROP TRIGGER IF EXISTS \"%1_%2_UPDATE\"").arg(s.Table, s.Column));
            if (s.Table != u"ReservationsExt")
                session->Execute(QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(s.Table, s.Column));
        }
        EXPECT_EQ(DbAddMissingStamps(*session, TSchemaDDL::ServerStamps()), 3 + 4 * 2);
        EXPECT_EQ(DbAddMissingStamps(*session, TSchemaDDL::ServerStamps()), 0);
        session->Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber) VALUES (%1, %2)")
                             .arg(CaseLine)
                             .arg(CaseReference));
        EXPECT_FALSE(session->Query(QStringLiteral("SELECT LastUpdDateStamp FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1")
                                        .arg(CaseLine))
                         .Value(0, 0)
                         .IsNull());
    }
    QFile::remove(old);
}

}   // namespace
