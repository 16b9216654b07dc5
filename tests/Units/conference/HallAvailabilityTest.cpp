// Whether halls, tables and resources are free on the small demo hotel: the shared hall of
// three bookings at once, the combined hall with both parts booked, blocked halls, the
// restaurant tables, and every hall of a busy day against a plain select of overlapping
// lines. The lines a case adds are written through the hall lines' own data class.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallMX.h"
#include "Units/data/BaseX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>
#include <tuple>

namespace {

using TRS = TReservationStatus;

QStringList GCalls;

// A double of a routine whose body is the server's: records each argument's kind and value,
// answers the output parameter Result with True and gives one row.
void RegisterRecorder(const QString& AName, const QStringList& AParamNames, bool AResult)
{
    QList<TDbProcParamDef> params;
    for (const QString& name : AParamNames)
        params << DbIn(name, TDbDataType::dtUnknown, TDbValue::Null());
    const int count = int(AParamNames.size());
    if (AResult)
        params << DbOut(QStringLiteral("Result"), TDbDataType::dtBoolean);
    DbRegisterProcedure({AName, params, [AName, count, AResult](TDbCallContext& ACall) {
                             QStringList seen;
                             for (int i = 0; i < count; ++i) {
                                 const TDbValue& value = ACall.Params().Item(i).Value;
                                 const QString kind = value.DataType() == TDbDataType::dtDateTime
                                                          ? QStringLiteral("datetime ") +
                                                                FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), value.AsDateTime())
                                                      // A batch's DATETIME variable reaches a procedure as its number.
                                                      : value.DataType() == TDbDataType::dtFloat
                                                          ? QStringLiteral("number ") +
                                                                FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), TDateTime(value.AsFloat()))
                                                      : value.DataType() == TDbDataType::dtString ? QStringLiteral("text ") + value.AsString()
                                                      : value.DataType() == TDbDataType::dtInteger || value.DataType() == TDbDataType::dtInt64
                                                          ? QStringLiteral("int ") + value.AsString()
                                                          : QStringLiteral("other ") + value.AsString();
                                 seen << kind;
                             }
                             GCalls << AName + QLatin1Char('(') + seen.join(QStringLiteral(", ")) + QLatin1Char(')');
                             if (AResult)
                                 ACall.SetOutput(QStringLiteral("Result"), TDbValue(true));
                             TDbResultSet rows;
                             rows.Columns.append(TDbColumn{QStringLiteral("TableNumber"), QStringLiteral("INTEGER"), TDbDataType::dtInteger});
                             rows.Rows.append({TDbValue(71)});
                             ACall.SetResult(rows);
                         }});
}

class THallAvailabilityTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
    void TearDown() override
    {
        if (FState)
            TXState::Drop(FState, false);
        TDemoHotelTest::TearDown();
    }

    int Hall(const QString& AName) const
    {
        return Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE Name = :N"), {{QStringLiteral("N"), AName}});
    }
    int Reference(const QString& ALastName) const
    {
        return Count(QStringLiteral("SELECT MIN(x.REFERENCENUMBER) FROM ReservationAddressXTab x JOIN ReservationAddress a ON "
                                    "a.AddressNumber = x.ADDRESSNUMBER WHERE x.GUESTNUMBER = 0 AND a.LASTNAME = :N"),
                     {{QStringLiteral("N"), ALastName}});
    }
    static TDateTime At(int ADays, const char* ATime)
    {
        return TDateTime(double(Today()) + ADays + double(EncodeTime(QString::fromLatin1(ATime).left(2).toUShort(), QString::fromLatin1(ATime).mid(3, 2).toUShort(), 0, 0)));
    }
    static QString Date8(int ADays) { return ReservationSQL::Date8(TDateTime(double(Today()) + ADays)); }

    // A line of the reservation in the hall, written by the hall lines' data class.
    int WriteLine(int AReference, int AHall, int ADays, const QString& AFrom, const QString& ATo,
                  const std::function<void(TReservationConferenceLineAccess&)>& AMore = {})
    {
        int number = 0;
        Committed([&](TDbState* AState) {
            THallLineFX fx(nullptr, AState);
            fx.SetSelectMode(TSelectModeSet{TSelectMode::smNone});
            fx.Client()->Open();
            fx.Client()->Insert();
            number = FNextLine++;
            TReservationConferenceLineAccess& line = *fx.Properties;
            line.SetReservationConfLineNumber(number);
            line.SetReferenceNumber(AReference);
            line.SetGuestNo(0);
            line.SetConferenceRoomNumber(AHall);
            line.SetArrivalDate(Date8(ADays));
            line.SetArrivalTime(AFrom);
            line.SetDepartureDate(Date8(ADays));
            line.SetDepartureTime(ATo);
            line.SetNumberOfRooms(1);
            line.SetAdults(2);
            if (AMore)
                AMore(line);
            fx.Client()->Post();
            fx.Client()->ApplyUpdates(-1);
        });
        return number;
    }

    bool Free(int AHall, TDateTime AStart, TDateTime AEnd, bool ACheckMain = true, int AExtra = 0, bool ACourse = false,
              bool ABookTimes = true, int ALeftOut = 0) const
    {
        return THallFX::IsHallAvailable(AHall, ALeftOut, THotelSetupTX::SystemDateGet(), AStart, AEnd, -1, ACourse, AExtra, ACheckMain,
                                        ABookTimes);
    }

    TDbState* FState = nullptr;
    int FNextLine = CaseLine;
};

// The days the demo books: the combined hall's blocks tomorrow and the day after, and the
// shared hall's and the combined hall's meetings in three days.
constexpr int OutOfOrderDay = 1, OutForServiceDay = 2, BusyDay = 3;

TEST_F(THallAvailabilityTest, BookTimesCombinedHallsAndBlocksDecideAsTheirRowsSay)
{
    const int shared = Hall(QStringLiteral("Sal C")), left = Hall(QStringLiteral("Sal B1")), right = Hall(QStringLiteral("Sal B2")),
              whole = Hall(QStringLiteral("Sal B"));
    ASSERT_GT(shared, 0);
    ASSERT_GT(whole, 0);
    const struct {
        const char* Case;
        int Hall;
        TDateTime Start, End;
        bool CheckMain;
        int Extra;
        bool Free;
    } cases[] = {
        {"three bookings allowed, two overlap", shared, At(BusyDay, "10:30"), At(BusyDay, "11:30"), true, 0, true},
        {"a part's line occupies the whole", whole, At(BusyDay, "09:00"), At(BusyDay, "09:30"), true, 0, false},
        {"no row (B1, B2): the other part stays free", right, At(BusyDay, "09:00"), At(BusyDay, "09:30"), true, 0, true},
        {"the other part is busy by its own line", right, At(BusyDay, "11:00"), At(BusyDay, "11:30"), true, 0, false},
        {"a line ending at 12:00 does not meet 12:00", left, At(BusyDay, "12:00"), At(BusyDay, "13:00"), true, 0, true},
        {"one minute earlier it does", left, At(BusyDay, "11:59"), At(BusyDay, "13:00"), true, 0, false},
        {"15 minutes reach back to 12:00", left, At(BusyDay, "12:10"), At(BusyDay, "13:00"), true, 15, false},
        {"15 minutes reach forward to 09:00", left, At(BusyDay, "08:30"), At(BusyDay, "08:50"), true, 15, false},
        {"without the margin 08:30-08:50 is free", left, At(BusyDay, "08:30"), At(BusyDay, "08:50"), true, 0, true},
        {"out of order blocks without the status check", left, At(OutOfOrderDay, "10:00"), At(OutOfOrderDay, "11:00"), false, 0, false},
        {"out for service never blocks", left, At(OutForServiceDay, "10:00"), At(OutForServiceDay, "11:00"), false, 0, true},
        {"no hall chosen", 0, At(BusyDay, "10:00"), At(BusyDay, "11:00"), true, 0, true},
        {"a span that does not end after its start", shared, At(BusyDay + 5, "10:00"), At(BusyDay + 5, "10:00"), true, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Free(c.Hall, c.Start, c.End, c.CheckMain, c.Extra), c.Free) << c.Case;

    // Course production without book times: one booking at a time, of course main
    // reservations alone.
    const int office = Reference(QStringLiteral("Fredsted"));
    EXPECT_TRUE(Free(shared, At(BusyDay, "10:30"), At(BusyDay, "11:30"), true, 0, true, false));
    Insert(QStringLiteral("ReservationReservationXtab"), {{QStringLiteral("FK_ReferenceNumber"), office}, {QStringLiteral("FK_ReferenceNumberSub"), office}});
    EXPECT_FALSE(Free(shared, At(BusyDay, "10:30"), At(BusyDay, "11:30"), true, 0, true, false));
    EXPECT_TRUE(Free(shared, At(BusyDay, "10:30"), At(BusyDay, "11:30"), true, 0, true, true));

    // A third overlapping line fills the shared hall; without its own combined-hall row the
    // hall is not made busy by its own lines.
    const int third = WriteLine(office, shared, BusyDay, QStringLiteral("10:00"), QStringLiteral("11:00"));
    EXPECT_FALSE(Free(shared, At(BusyDay, "10:30"), At(BusyDay, "11:30")));
    EXPECT_TRUE(Free(shared, At(BusyDay, "10:30"), At(BusyDay, "11:30"), true, 0, false, true, third));
    const int first = THallFX::GetHallLineOccupying(shared, 0, THotelSetupTX::SystemDateGet(), At(BusyDay, "10:30"), At(BusyDay, "11:30"),
                                                    -1, false, 0, true, true);
    EXPECT_EQ(first, Count(QStringLiteral("SELECT MIN(ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 "
                                          "AND ArrivalDate = '%2'").arg(shared).arg(Date8(BusyDay))));
    Execute(QStringLiteral("DELETE FROM ConferenceroomsXTab WHERE ConferenceRoomNumber = %1").arg(shared));
    EXPECT_TRUE(Free(shared, At(BusyDay, "10:30"), At(BusyDay, "11:30")));
}

TEST_F(THallAvailabilityTest, AnOutOfOrderHallIsBusyWhicheverHotelAsksWhileOtherHotelsBookingsAreNot)
{
    const int left = Hall(QStringLiteral("Sal B1")), shared = Hall(QStringLiteral("Sal C"));
    const int office = Reference(QStringLiteral("Fredsted"));
    ASSERT_GT(office, 0);
    const int hotel = Count(QStringLiteral("SELECT HotelNumber FROM ReservationMain WHERE ReferenceNumber = %1").arg(office));
    const auto askedBy = [&](int AHotel, int AHall, int ADay, const char* AFrom, const char* ATo) {
        return THallFX::IsHallAvailable(AHall, 0, THotelSetupTX::SystemDateGet(), At(ADay, AFrom), At(ADay, ATo), AHotel, false, 0, false,
                                        true);
    };
    // The block has no hotel: the hotel of the booking asking meets it all the same.
    for (const int asking : {-1, hotel, hotel + 1})
        EXPECT_FALSE(askedBy(asking, left, OutOfOrderDay, "10:00", "11:00")) << asking;
    // The reservation manager's check of a booking of the hotel.
    THallAvailabilityRequest request;
    request.ReferenceNumber = office;
    request.HallNumber = left;
    request.SystemDate = THotelSetupTX::SystemDateGet();
    request.StartDateTime = At(OutOfOrderDay, "10:00");
    request.EndDateTime = At(OutOfOrderDay, "11:00");
    request.DoUseBooktimes = true;
    EXPECT_FALSE(THallMX::CheckHallAvailable(request));
    request.StartDateTime = At(OutOfOrderDay + 5, "10:00");
    request.EndDateTime = At(OutOfOrderDay + 5, "11:00");
    EXPECT_TRUE(THallMX::CheckHallAvailable(request));
    // A booking fills the shared hall for its own hotel only.
    WriteLine(office, shared, BusyDay, QStringLiteral("10:00"), QStringLiteral("11:00"));
    EXPECT_FALSE(askedBy(hotel, shared, BusyDay, "10:30", "11:30"));
    EXPECT_TRUE(askedBy(hotel + 1, shared, BusyDay, "10:30", "11:30"));
}

TEST_F(THallAvailabilityTest, SpansCompareAsHoursAndMinutesWhateverTheLocaleWritesTimes)
{
    const int left = Hall(QStringLiteral("Sal B1")), shared = Hall(QStringLiteral("Sal C"));
    TScopedFormatSettings twelveHours;
    FormatSettings().ShortTimeFormat = QStringLiteral("h:nn AMPM");
    FormatSettings().LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    FormatSettings().TimeSeparator = QLatin1Char('.');
    // The combined hall's part is booked 09:00-12:00 that day.
    EXPECT_TRUE(Free(left, At(BusyDay, "12:00"), At(BusyDay, "13:00")));
    EXPECT_FALSE(Free(left, At(BusyDay, "11:59"), At(BusyDay, "13:00")));
    EXPECT_FALSE(Free(left, At(BusyDay, "08:30"), At(BusyDay, "09:01")));
    QStringList conflicts;
    EXPECT_TRUE(THallLineFX::IsConferenceRoomAvailable(QString::number(shared), QStringLiteral("0"), At(BusyDay, "10:30"), At(BusyDay, "11:30"),
                                                       conflicts, 0));
    EXPECT_EQ(conflicts.size(), 2);
    EXPECT_FALSE(THallLineFX::IsConferenceRoomAvailable(QString::number(left), QStringLiteral("0"), At(BusyDay, "08:00"), At(BusyDay, "09:30"),
                                                        conflicts, 0));
    int total = 0, max = 0;
    const int type = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WHERE Type = 'TAB'"));
    THallFX::TableExceedsMaxPax(type, 0, 0, At(0, "21:30"), At(0, "23:00"), total, max);
    EXPECT_EQ(total, 6);
    // A block is stored with the same texts.
    Committed([&](TDbState* AState) { ASSERT_TRUE(THallFX::SetOutOfOrder(AState, shared, At(20, "08:00"), At(20, "09:30"), QString())); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ArrivalTime FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 AND ReferenceNumber = 0 "
                                    "UNION ALL SELECT DepartureTime FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 AND ReferenceNumber = 0")
                         .arg(shared)),
              QStringLiteral("08:00,09:30"));
}

TEST_F(THallAvailabilityTest, PastSpansAreFreeAndASpanFromYesterdayIsCheckedFromMidnight)
{
    const int shared = Hall(QStringLiteral("Sal C"));
    const int office = Reference(QStringLiteral("Fredsted"));
    // Double-booked yesterday (AllowedBookTimes 3 would not stop three, so four lines).
    for (int n = 0; n < 4; ++n)
        WriteLine(office, shared, -1, QStringLiteral("10:00"), QStringLiteral("12:00"));
    EXPECT_TRUE(Free(shared, At(-1, "10:00"), At(-1, "12:00")));
    EXPECT_GT(THallFX::GetHallLineOccupying(shared, 0, THotelSetupTX::SystemDateGet(), At(-1, "10:00"), At(-1, "12:00"), -1, false, 0,
                                            true, true),
              0);
    // From yesterday 10:00 to today 09:00 only today counts, from its first minute on.
    EXPECT_TRUE(Free(shared, At(-1, "10:00"), At(0, "09:00")));
    for (int n = 0; n < 3; ++n)
        WriteLine(office, shared, 0, QStringLiteral("01:00"), QStringLiteral("02:00"));
    EXPECT_FALSE(Free(shared, At(-1, "10:00"), At(0, "09:00")));
    EXPECT_TRUE(Free(shared, At(0, "02:00"), At(0, "09:00")));
}

TEST_F(THallAvailabilityTest, TableBookingsBlockTablesUntilTheGuestsLeaveOrCancel)
{
    const int table = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE Istable = 1 AND Number = 71 "
                                           "AND CONVERT(VARCHAR(8), TableDate, 112) = '%1'").arg(Date8(0)));
    const int line = Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 "
                                          "AND ArrivalDate = '%2'").arg(table).arg(Date8(0)));
    ASSERT_GT(line, 0);
    EXPECT_FALSE(Free(table, At(0, "20:00"), At(0, "21:00")));
    for (const TRS status : {TRS::rsOutOfHouse, TRS::rsCancelled, TRS::rsNoShow, TRS::rsInhouse}) {
        Committed([&](TDbState* AState) { THallLineFX::SetTableLineIDStatus(AState, line, status); });
        EXPECT_EQ(Free(table, At(0, "20:00"), At(0, "21:00")), status != TRS::rsInhouse) << int(status);
    }
    // A hall line in the table (no table booking) does not block it.
    WriteLine(Reference(QStringLiteral("Holm")), table, 0, QStringLiteral("12:00"), QStringLiteral("13:00"));
    EXPECT_TRUE(Free(table, At(0, "12:00"), At(0, "13:00")));
}

TEST_F(THallAvailabilityTest, EveryHallOfABusyDayAgreesWithAPlainOverlapSelect)
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const TDbResultSet halls =
        Query(QStringLiteral("SELECT ConferenceRoomNumber, ISNULL(Istable, 0) FROM ConferenceRooms WHERE HotelNumber = %1 "
                             "AND ISNULL(MarkAsDeleted, 0) = 0 ORDER BY ConferenceRoomNumber").arg(DemoHotel));
    ASSERT_GT(halls.RowCount(), 10);
    AddHead(CaseReference);
    int busy = 0, checks = 0;
    for (const int day : {-2, 0, BusyDay, 14}) {
        for (int hour = 0; hour < 24; ++hour) {
            const TDateTime start = TDateTime(double(Today()) + day + hour / 24.0), end = TDateTime(double(start) + 1 / 24.0);
            const QString from = FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), start);
            for (const QList<TDbValue>& row : halls.Rows) {
                const int hall = row.at(0).AsInteger();
                // The lines of live reservations in halls that occupy this one, of its kind
                // (the hall lines' check takes every kind).
                const auto overlapping = [&](bool AOfItsKind) {
                    return Query(QStringLiteral("SELECT hl.ReservationConfLineNumber, ISNULL(h.AllowedBookTimes, 0) FROM ReservationConferenceLine hl "
                                                "JOIN ConferenceroomsXTab x ON x.ConferenceRoomNumber = hl.ConferenceRoomNumber "
                                                "AND x.CollectsConferenceRoomNumber = :H "
                                                "JOIN ConferenceRooms h ON h.ConferenceRoomNumber = hl.ConferenceRoomNumber "
                                                "JOIN Reservations r ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = 0 "
                                                "AND r.Status NOT IN (7, 8) "
                                                "WHERE hl.ReferenceNumber <> -2 AND ISNULL(hl.SchemePattern, 0) = 0 "
                                                "AND ISNULL(hl.TableStatus, 0) NOT IN (6, 7, 8) AND (:AnyKind = 1 OR ISNULL(hl.TableBooking, 0) = :T) AND ") +
                                     ReservationSQL::MomentColumn(QStringLiteral("hl.ArrivalDate"), QStringLiteral("hl.ArrivalTime")) +
                                     QStringLiteral(" < :E AND ") +
                                     ReservationSQL::MomentColumn(QStringLiteral("hl.DepartureDate"), QStringLiteral("hl.DepartureTime")) +
                                     QStringLiteral(" > :S ORDER BY hl.ReservationConfLineNumber"),
                                 {{QStringLiteral("H"), hall},
                                  {QStringLiteral("T"), row.at(1).AsInteger()},
                                  {QStringLiteral("AnyKind"), AOfItsKind ? 0 : 1},
                                  {QStringLiteral("S"), TDbValue(start)},
                                  {QStringLiteral("E"), TDbValue(end)}});
                };
                const auto freeBy = [day](const TDbResultSet& ALines) {
                    const int allowed = ALines.RowCount() > 0 ? ALines.Value(0, 1).AsInteger() : 0;
                    return day < 0 || ALines.RowCount() == 0 || (allowed >= 2 && ALines.RowCount() < allowed);
                };
                const TDbResultSet lines = overlapping(true), anyKind = overlapping(false);
                const bool expected = freeBy(lines);
                busy += expected ? 0 : 1;
                ++checks;
                const std::string at = QStringLiteral("hall %1 at %2").arg(hall).arg(from).toStdString();
                EXPECT_EQ(THallFX::IsHallAvailable(hall, 0, today, start, end, -1, false, 0, true, true), expected) << at;
                // The hall manager weighs the lines of the asking reservation's hotel.
                EXPECT_EQ(THallMX::IsHallAvailable(CaseReference, hall, 0, today, start, end, false, 0, true, true), expected) << at;
                QStringList conflicts;
                EXPECT_EQ(THallLineFX::IsConferenceRoomAvailable(QString::number(hall), QStringLiteral("0"), start, end, conflicts, 0),
                          freeBy(anyKind))
                    << at;
                if (day >= 0)
                    EXPECT_EQ(conflicts.size(), anyKind.RowCount()) << at;
            }
        }
    }
    // Enough of the day is taken for the comparison to mean something.
    EXPECT_GT(busy, 20);
    EXPECT_GT(checks, busy * 2);
}

TEST_F(THallAvailabilityTest, SeveralHallsAreFreeOfHallBookingsOtherThanTheLinesLeftOut)
{
    const int shared = Hall(QStringLiteral("Sal C")), left = Hall(QStringLiteral("Sal B1"));
    const QString halls = QStringLiteral("%1, %2").arg(shared).arg(left);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const QString leftLine = QString::number(Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine "
                                                                  "WHERE ConferenceRoomNumber = %1 AND ArrivalDate = '%2' AND ReferenceNumber > 0")
                                                       .arg(left).arg(Date8(BusyDay))));
    const QString sharedLines = Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine "
                                                      "WHERE ConferenceRoomNumber = %1 AND ArrivalDate = '%2'").arg(shared).arg(Date8(BusyDay)));
    const auto free = [&](const QString& AHalls, const QString& ALines) {
        return THallFX::IsHallsAvailable(AHalls, ALines, today, At(BusyDay, "10:30"), At(BusyDay, "11:30"), 0, true, true);
    };
    // Book times play no part: either of the shared hall's lines makes it busy.
    EXPECT_FALSE(free(QString::number(shared), QStringLiteral("0")));
    EXPECT_FALSE(free(halls, sharedLines));
    EXPECT_TRUE(free(halls, sharedLines + QLatin1Char(',') + leftLine));
    EXPECT_TRUE(free(QStringLiteral("  "), QStringLiteral("0")));
    EXPECT_TRUE(THallFX::IsHallsAvailable(halls, QStringLiteral("0"), today, At(-2, "10:00"), At(-1, "11:00"), 0, true, true));
    EXPECT_THROW(free(halls, QString()), Exception);
    EXPECT_THROW(free(QStringLiteral("1) OR (1=1"), QStringLiteral("0")), EConvertError);
    EXPECT_THROW(free(halls, QStringLiteral("0) OR (1=1")), EConvertError);
}

TEST_F(THallAvailabilityTest, ATableTypeCountsBookingsThatTouchTheSpanAndAZeroLimitIsNone)
{
    const int type = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WHERE Type = 'TAB'"));
    ASSERT_GT(type, 0);
    const int limit = Count(QStringLiteral("SELECT MaxPax FROM ConferenceRoomTypes WHERE ConferenceRoomTypeNumber = %1").arg(type));
    // Tonight: 4 guests 19:00-21:30 (in house) and 2 guests 20:00-22:00.
    const int dinner = Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE BookedConferenceRoomTypeNumber = %1 "
                                            "AND ArrivalDate = '%2' AND ArrivalTime = '19:00'").arg(type).arg(Date8(0)));
    const struct {
        const char* Case;
        int LeftOut, Pax;
        TDateTime Start, End;
        int Total;
    } cases[] = {
        {"both parties", 0, 10, At(0, "20:30"), At(0, "21:00"), 16},
        {"a party ending at the start counts", 0, 10, At(0, "21:30"), At(0, "23:00"), 16},
        {"a party starting at the end counts", 0, 1, At(0, "17:00"), At(0, "19:00"), 5},
        {"after both", 0, 3, At(0, "22:01"), At(0, "23:00"), 3},
        {"the line being placed is left out", dinner, 10, At(0, "20:30"), At(0, "21:00"), 12},
        {"another day", 0, 10, At(1, "20:30"), At(1, "21:00"), 10},
        {"one more than the limit", 0, limit - 5, At(0, "20:30"), At(0, "21:00"), limit + 1},
    };
    for (const auto& c : cases) {
        int total = -1, max = -1;
        EXPECT_EQ(THallFX::TableExceedsMaxPax(type, c.LeftOut, c.Pax, c.Start, c.End, total, max), c.Total > limit) << c.Case;
        EXPECT_EQ(total, c.Total) << c.Case;
        EXPECT_EQ(max, limit) << c.Case;
    }
    Execute(QStringLiteral("UPDATE ConferenceRoomTypes SET MaxPax = 0 WHERE ConferenceRoomTypeNumber = %1").arg(type));
    int total = -1, max = -1;
    EXPECT_FALSE(THallFX::TableExceedsMaxPax(type, 0, 500, At(0, "20:30"), At(0, "21:00"), total, max));
    EXPECT_EQ(total, 0);
    EXPECT_EQ(max, 0);
}

TEST_F(THallAvailabilityTest, AClimbingHallGivesThePlacesLeftInTheIntervalAndAtItsStart)
{
    const int hall = Hall(QStringLiteral("Massage"));
    ASSERT_EQ(Count(QStringLiteral("SELECT Pax FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(hall)), 20);
    const int reference = Reference(QStringLiteral("Fredsted"));
    constexpr int Day = 5;
    const int early = WriteLine(reference, hall, Day, QStringLiteral("09:00"), QStringLiteral("10:30"), [](TReservationConferenceLineAccess& A) {
        A.SetAdults(10);
        A.SetChildren1(2);
    });
    WriteLine(reference, hall, Day, QStringLiteral("10:15"), QStringLiteral("11:30"), [](TReservationConferenceLineAccess& A) { A.SetAdults(5); });
    WriteLine(reference, hall, Day, QStringLiteral("11:00"), QStringLiteral("12:00"), [](TReservationConferenceLineAccess& A) { A.SetAdults(9); });
    WriteLine(reference, hall, Day, QStringLiteral("10:20"), QStringLiteral("11:00"), [](TReservationConferenceLineAccess& A) {
        A.SetAdults(9);
        A.SetTableStatus(int(TRS::rsCancelled));
    });
    const auto info = [&](int ALeftOut) {
        int available = -1, starting = -1;
        Committed([&](TDbState* AState) { THallFX::GetHallClimbingPaxInfo(AState, hall, ALeftOut, At(Day, "10:00"), 60, available, starting); });
        return QStringLiteral("%1/%2").arg(available).arg(starting);
    };
    EXPECT_EQ(info(0), QStringLiteral("3/15"));
    EXPECT_EQ(info(early), QStringLiteral("15/15"));
    Execute(QStringLiteral("UPDATE ConferenceRooms SET TableMaxPax = 8 WHERE ConferenceRoomNumber = %1").arg(hall));
    EXPECT_EQ(info(0), QStringLiteral("3/3"));
}

TEST_F(THallAvailabilityTest, TablesOfADateAreCountedPerHotel)
{
    for (const int day : {-1, 0, 1, 2}) {
        const int all = Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms WHERE Istable = 1 AND CONVERT(VARCHAR(8), TableDate, 112) = '%1'")
                                  .arg(Date8(day)));
        EXPECT_EQ(THallFX::CountNumberOfTables(TDateTime(double(Today()) + day), -1), all) << day;
        EXPECT_EQ(THallFX::CountNumberOfTables(TDateTime(double(Today()) + day), DemoHotel), all) << day;
        EXPECT_EQ(THallFX::CountNumberOfTables(TDateTime(double(Today()) + day), DemoHotel + 1), 0) << day;
        // Tables 71 and 72 of each day from today; the day after tomorrow also 73 and 74.
        EXPECT_EQ(all, day < 0 ? 0 : day == 2 ? 4 : 2) << day;
    }
}

// The live lines that hold a hall or table (ConferenceRoomNumber = :Hall, or a line on a
// hall that collects it) over a span, as plain SQL on the texts of their moments: AKind 0
// hall bookings, 1 table bookings.
QString HoldingLinesSQL(int AKind)
{
    return QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine l LEFT JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber "
                          "AND r.GuestNumber = 0 WHERE (l.ConferenceRoomNumber = :Hall OR EXISTS (SELECT 1 FROM ConferenceRoomsXtab x "
                          "WHERE x.ConferenceRoomNumber = l.ConferenceRoomNumber AND x.CollectsConferenceRoomNumber = :Hall)) "
                          "AND ISNULL(l.TableBooking, 0) = %1 AND ISNULL(l.SchemePattern, 0) = 0 AND l.ReferenceNumber <> -2 "
                          "AND (l.ReferenceNumber = 0 OR r.Status IN (0, 1, 2, 3, 4, 5)) AND ISNULL(l.TableStatus, 0) IN (0, 1, 2, 3, 4, 5) "
                          "AND l.ArrivalDate + ' ' + l.ArrivalTime < :End AND l.DepartureDate + ' ' + l.DepartureTime > :Start")
        .arg(AKind);
}

// Whether a hall booking holds a hall (its tables with it): every hall of the demo for spans
// before, on and after the system date against plain SQL; a restaurant hall that collects a
// table, booked as a whole, then takes the table from the online channel's free tables.
TEST_F(THallAvailabilityTest, AHallBookedAsAWholeBlocksItsTables)
{
    const auto text = [](TDateTime AMoment) { return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), AMoment); };
    int blocked = 0, checked = 0;
    for (const auto& [day, from, to] : {std::tuple{-3, "08:00", "18:00"}, std::tuple{0, "07:00", "23:00"}, std::tuple{BusyDay, "09:00", "12:00"},
                                        std::tuple{OutOfOrderDay, "10:00", "11:00"}, std::tuple{OutForServiceDay, "10:00", "11:00"}}) {
        for (const auto& row : Query(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE ISNULL(Istable, 0) = 0")).Rows) {
            const int hall = row.at(0).AsInteger();
            const bool expected = Count(HoldingLinesSQL(0), {{QStringLiteral("Hall"), hall},
                                                             {QStringLiteral("Start"), text(At(day, from))},
                                                             {QStringLiteral("End"), text(At(day, to))}}) > 0;
            EXPECT_EQ(THallFX::HallBlocksAllTables(nullptr, At(day, from), At(day, to), hall), expected) << hall << " on day " << day;
            blocked += expected ? 1 : 0;
            ++checked;
        }
    }
    EXPECT_GT(blocked, 0);
    EXPECT_LT(blocked, checked);

    // The restaurant hall collects table 71 of the day after tomorrow; a closed party books it.
    const int restaurant = Hall(QStringLiteral("Sal C"));
    const int table = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE Istable = 1 AND Number = 71 "
                                           "AND CONVERT(VARCHAR(8), TableDate, 112) = '%1'").arg(Date8(2)));
    ASSERT_GT(table, 0);
    Insert(QStringLiteral("ConferenceRoomsXtab"), {{QStringLiteral("ConferenceRoomNumber"), restaurant}, {QStringLiteral("CollectsConferenceRoomNumber"), table}});
    const auto offered = [&] {
        THallFX tables;
        tables.SelectAvailableTables(At(2, "12:00"), At(2, "14:00"), DemoHotel, 1, QString());
        tables.Open();
        QList<int> numbers;
        for (tables.First(); !tables.Eof(); tables.Next())
            numbers << tables.FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsInteger();
        return numbers;
    };
    EXPECT_TRUE(offered().contains(table));
    EXPECT_FALSE(THallFX::HallBlocksAllTables(nullptr, At(2, "12:00"), At(2, "14:00"), restaurant));
    WriteLine(Reference(QStringLiteral("Fredsted")), restaurant, 2, QStringLiteral("11:00"), QStringLiteral("15:00"));
    EXPECT_TRUE(THallFX::HallBlocksAllTables(nullptr, At(2, "12:00"), At(2, "14:00"), restaurant));
    EXPECT_FALSE(offered().contains(table));
}

// The tables the online channel may offer: the day's tables of the hotel and types with
// places for the party that no live table booking holds in the span, against plain SQL for
// a past day (there are no tables), today and coming days of the table week.
TEST_F(THallAvailabilityTest, TheOnlineChannelIsOfferedTheDaysFreeTablesWithPlaces)
{
    const auto text = [](TDateTime AMoment) { return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), AMoment); };
    const int tableType = Count(QStringLiteral("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRooms WHERE Istable = 1"));
    int taken = 0, offeredTotal = 0;
    for (const auto& [day, from, to] : {std::tuple{-2, "12:00", "14:00"}, std::tuple{0, "19:00", "21:00"}, std::tuple{2, "19:30", "20:00"},
                                        std::tuple{4, "12:30", "13:00"}, std::tuple{4, "21:45", "23:30"}, std::tuple{8, "18:00", "19:00"}}) {
        for (const int pax : {2, 5}) {
            for (const QString& types : {QString(), QString::number(tableType), QString::number(tableType + 1000)}) {
                SCOPED_TRACE(QStringLiteral("day %1 %2-%3, %4 guests, types '%5'").arg(day).arg(QLatin1String(from), QLatin1String(to)).arg(pax).arg(types).toStdString());
                THallFX tables;
                tables.SelectAvailableTables(At(day, from), At(day, to), DemoHotel, pax, types);
                tables.Open();
                QStringList got;
                for (tables.First(); !tables.Eof(); tables.Next())
                    got << tables.FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsString();
                QStringList expected;
                QString sql = QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms t WHERE Istable = 1 AND ISNULL(MarkAsDeleted, 0) = 0 "
                                             "AND CONVERT(VARCHAR(8), TableDate, 112) = '%1' AND HotelNumber = %2 AND "
                                             "(CASE WHEN ISNULL(TableMaxPax, 0) > 0 THEN TableMaxPax ELSE Pax END) >= %3")
                                  .arg(Date8(day))
                                  .arg(DemoHotel)
                                  .arg(pax);
                if (!types.isEmpty())
                    sql += QStringLiteral(" AND ConferenceRoomTypeNumber = ") + types;
                for (const auto& row : Query(sql + QStringLiteral(" ORDER BY Number, ChairNumber, ConferenceRoomNumber")).Rows) {
                    const bool busy = Count(HoldingLinesSQL(1), {{QStringLiteral("Hall"), row.at(0)},
                                                                 {QStringLiteral("Start"), text(At(day, from))},
                                                                 {QStringLiteral("End"), text(At(day, to))}}) > 0;
                    if (busy)
                        ++taken;
                    else
                        expected << row.at(0).AsString();
                }
                EXPECT_EQ(got, expected);
                offeredTotal += int(got.size());
            }
        }
    }
    // The spans meet bookings of the table week, and leave tables to offer.
    EXPECT_GT(taken, 0);
    EXPECT_GT(offeredTotal, 0);
}

class THallRoutineDoublesTest : public THallAvailabilityTest {
protected:
    void RegisterRoutines() override
    {
        GCalls.clear();
        RegisterRecorder(QStringLiteral("HallBlocksAllTables"), {"AStartDateTime", "AEndDateTime", "AHallNumber"}, true);
        RegisterRecorder(QStringLiteral("OnlineAvailableTables"),
                         {"AStartDateTime", "AEndDateTime", "AHotelNumber", "AType", "APax", "ATypes"}, false);
    }
};

TEST_F(THallRoutineDoublesTest, TheDoublesSeeTheirParametersInOrderAndType)
{
    EXPECT_TRUE(THallFX::HallBlocksAllTables(nullptr, At(0, "10:00"), At(0, "12:30"), 42));
    // The second call reuses the process's procedure object.
    EXPECT_TRUE(THallFX::HallBlocksAllTables(nullptr, At(1, "10:00"), At(1, "11:00"), 43));
    EXPECT_NE(Nexus().FindComponent(QStringLiteral("THallFX_HallBlocksAllTables")), nullptr);

    THallFX tables;
    tables.SelectAvailableTables(At(0, "18:00"), At(0, "20:15"), DemoHotel, 4, QStringLiteral(" 3, 5 "));
    tables.Open();
    EXPECT_EQ(tables.Fields(0)->AsInteger(), 71);
    const QString today = Date8(0), tomorrow = Date8(1);
    EXPECT_EQ(GCalls.join(QLatin1Char('\n')),
              QStringLiteral("HallBlocksAllTables(datetime %1 10:00, datetime %1 12:30, int 42)\n"
                             "HallBlocksAllTables(datetime %2 10:00, datetime %2 11:00, int 43)\n"
                             "OnlineAvailableTables(number %1 18:00, number %1 20:15, int 1, int 0, int 4, text 3,5)")
                  .arg(today, tomorrow));
    THallFX other;
    EXPECT_THROW(other.SelectAvailableTables(At(0, "18:00"), At(0, "20:15"), DemoHotel, 4, QStringLiteral("1) OR (1=1")), EConvertError);
}

}   // namespace
