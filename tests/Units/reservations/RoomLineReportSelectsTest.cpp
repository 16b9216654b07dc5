// The report selects of room lines, run on the demo hotel with the rows each case needs:
// the cleaning list, the week plan, parent rooms without a covering line, the lines whose
// prices follow a product, the letters' lines and the VAT breakdown's procedure; the
// engine's departure-day function; and the statement texts of the week plan and of the
// heads' count select against golden files.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/RoomLineFX.h"

#include <functional>

namespace {

// The room of the cases, apart from the demo's rooms.
constexpr int CaseRoom = 950;

class TRoomLineReportSelectsTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        Insert(QStringLiteral("Rooms"), {{QStringLiteral("RoomNumber"), CaseRoom}, {QStringLiteral("Number"), CaseRoom},
                                         {QStringLiteral("RoomTypeNumber"), 1}, {QStringLiteral("HotelNumber"), DemoHotel},
                                         {QStringLiteral("Name"), QStringLiteral("Tower room")}});
    }

    // A reservation of one guest row (guest 0) on a line of its own in ARoom.
    void AddStay(int AReference, int ALine, const QString& AArrival, const QString& ADeparture, int AStatus, const TDbValue& ARoom,
                 const QList<std::pair<QString, TDbValue>>& ALine2 = {}) const
    {
        if (AReference > 0)
            AddHead(AReference);
        AddGuest(AReference, 0, AArrival, ADeparture, AStatus, {{QStringLiteral("ProductNumber"), 1}});
        QList<std::pair<QString, TDbValue>> more{{QStringLiteral("RoomNumber"), ARoom}, {QStringLiteral("ProductNumber"), 2},
                                                 {QStringLiteral("Adults"), 2}, {QStringLiteral("Children1"), 1},
                                                 {QStringLiteral("Children2"), 1}};
        more << ALine2;
        AddLine(ALine, AArrival, ADeparture, 1, 1, more);
        Link(ALine, AReference, 0);
    }

    // One column of every row of an opened select, joined by ",".
    template <typename T>
    static QString Column(T& AFX, const char* AField)
    {
        return ColumnValues(AFX, QString::fromLatin1(AField));
    }
};

TEST_F(TRoomLineReportSelectsTest, CleaningListsTakeNeitherCancelledNoShowNorBlockingLines)
{
    AddStay(CaseReference, CaseLine, QStringLiteral("20250318"), QStringLiteral("20250320"), 0, CaseRoom);
    AddStay(CaseReference + 1, CaseLine + 1, QStringLiteral("20250316"), QStringLiteral("20250318"),
            int(TReservationStatus::rsCancelled), CaseRoom);
    AddStay(CaseReference + 2, CaseLine + 2, QStringLiteral("20250317"), QStringLiteral("20250318"),
            int(TReservationStatus::rsNoShow), CaseRoom);
    AddStay(-9, CaseLine + 3, QStringLiteral("20250319"), QStringLiteral("20250321"), 0, CaseRoom);
    AddStay(CaseReference + 4, CaseLine + 4, QStringLiteral("20250310"), QStringLiteral("20250313"),
            int(TReservationStatus::rsOutOfHouse), CaseRoom);
    AddStay(CaseReference + 5, CaseLine + 5, QStringLiteral("20250313"), QStringLiteral("20250314"),
            int(TReservationStatus::rsCancelled), CaseRoom);

    TReservationRoomLineFX next;
    next.SelectForCleaningReport();
    next.ParamByName(QStringLiteral("FromDate")).SetAsString(QStringLiteral("20250315"));
    next.ParamByName(QStringLiteral("MaxDate")).SetAsString(QStringLiteral("20250320"));
    next.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(CaseRoom);
    next.Open();
    EXPECT_EQ(Column(next, "ReferenceNumber"), QStringLiteral("9000001"));
    EXPECT_EQ(Column(next, "rlChildren2"), QStringLiteral("1"));

    TReservationRoomLineFX last;
    last.SelectForCleaningReportDep();
    last.ParamByName(QStringLiteral("FromDate")).SetAsString(QStringLiteral("20250315"));
    last.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(CaseRoom);
    last.Open();
    EXPECT_EQ(Column(last, "ReferenceNumber") + u'|' + Column(last, "DepartureDate"), QStringLiteral("9000005|20250313"));
}

TEST_F(TRoomLineReportSelectsTest, WeekPlanLinesOfAReservationOnADay)
{
    AddStay(CaseReference, CaseLine, QStringLiteral("20250318"), QStringLiteral("20250320"), 0, CaseRoom,
            {{QStringLiteral("Day2"), 2}, {QStringLiteral("ProductNumber2"), 3}});
    AddLine(CaseLine + 1, QStringLiteral("20250321"), QStringLiteral("20250322"), 2, 2);
    Link(CaseLine + 1, CaseReference, 0);
    TReservationRoomLineFX plan;
    plan.SelectForWeekPlanReport(QStringLiteral("0,1,2,5"));
    plan.ParamByName(QStringLiteral("Ref")).SetAsInteger(CaseReference);
    plan.ParamByName(QStringLiteral("Date")).SetAsString(QStringLiteral("20250320"));
    plan.Open();
    EXPECT_EQ(Column(plan, "LineNumber"), QStringLiteral("90001"));
    EXPECT_EQ(Column(plan, "Product") + u'|' + Column(plan, "Product2") + u'|' + Column(plan, "Children"),
              QStringLiteral("Bed and breakfast|Half board|2"));
    TReservationRoomLineFX cancelledOnly;
    cancelledOnly.SelectForWeekPlanReport(QStringLiteral("7"));
    cancelledOnly.ParamByName(QStringLiteral("Ref")).SetAsInteger(CaseReference);
    cancelledOnly.ParamByName(QStringLiteral("Date")).SetAsString(QStringLiteral("20250320"));
    cancelledOnly.Open();
    EXPECT_TRUE(cancelledOnly.IsEmpty());
    EXPECT_THROW(cancelledOnly.SelectForWeekPlanReport(QStringLiteral("0) OR (1=1")), EConvertError);
}

class TWeekPlanDetailTest : public TRoomLineReportSelectsTest {
protected:
    void SetUp() override
    {
        TRoomLineReportSelectsTest::SetUp();
        Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = 777 WHERE RoomNumber = %1").arg(CaseRoom));
        // A stay from the 1st to the 5th of April in the owner's room, booked by its owner.
        AddStay(CaseReference, CaseLine, QStringLiteral("20250401"), QStringLiteral("20250405"), 0, CaseRoom);
        AddAddress(CaseReference, 0, 95001, 1, QStringLiteral("Owner"), 777);
        AddAddress(CaseReference, 0, 95002, 2, QStringLiteral("Owner Ltd"), 888);
        // A stay of May by a guest who is no owner, departing at 06:00; created on 2 March.
        AddStay(CaseReference + 1, CaseLine + 1, QStringLiteral("20250510"), QStringLiteral("20250512"), 0, CaseRoom,
                {{QStringLiteral("DepartureTime"), QStringLiteral("06:00")}});
        Execute(QStringLiteral("UPDATE Reservations SET DepartureTime = '06:00', ReservationCreateDate = '20250302 10:00' WHERE "
                               "ReferenceNumber = 9000002"));
        AddAddress(CaseReference + 1, 0, 95003, 1, QStringLiteral("Guest"), 555);
        // A cancelled stay; its cancellation follow-up of 10 March hangs on the main row.
        AddStay(CaseReference + 2, CaseLine + 2, QStringLiteral("20250601"), QStringLiteral("20250603"),
                int(TReservationStatus::rsCancelled), CaseRoom);
        AddAddress(CaseReference + 2, 0, 95004, 1, QStringLiteral("Cancelled"), 556);
        Insert(QStringLiteral("FollowUp"), {{QStringLiteral("FollowUpNumber"), 96001}, {QStringLiteral("Type"), 5},
                                            {QStringLiteral("SubType"), 3}, {QStringLiteral("Date"), TDbValue(EncodeDate(2025, 3, 10))}});
        Insert(QStringLiteral("ReservationFollowUpXTab"), {{QStringLiteral("ReferenceNumber"), CaseReference + 2},
                                                           {QStringLiteral("GuestNumber"), 0},
                                                           {QStringLiteral("FollowUpNumber"), 96001}});
    }

    // The reference numbers of the cases that the select finds.
    QString Found(TDateTime AFrom, TDateTime ATo, TShowForDateType ADateType, TReportOwnerReservation AOwner = TReportOwnerReservation::rorIncluded,
                  const QString& ACustomers = {}, bool AWithoutType = true)
    {
        TReservationRoomLineFX detail;
        detail.SelectForWeekPlanReportDetail(AWithoutType, false, AFrom, ATo, QStringLiteral("0,1,2,7"), QStringLiteral("0"),
                                             QStringLiteral("1"), AOwner, ADateType, ACustomers, false, false, false, {}, {});
        QStringList found;
        for (detail.Open(); !detail.Eof(); detail.Next()) {
            const int reference = detail.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
            if (reference >= CaseReference)
                found << QString::number(reference - CaseReference + 1);
        }
        return found.join(u',');
    }
};

TEST_F(TWeekPlanDetailTest, DateKindsOwnersAndCustomers)
{
    // A stay from the 1st to the 5th touches a period from the 5th to the 7th.
    EXPECT_EQ(Found(EncodeDate(2025, 4, 5), EncodeDate(2025, 4, 7), TShowForDateType::sfdtArrivalDate), QStringLiteral("1"));
    EXPECT_EQ(Found(EncodeDate(2025, 4, 6), EncodeDate(2025, 4, 7), TShowForDateType::sfdtArrivalDate), QString());
    // In-house, departure and MIS dates filter nothing.
    for (const TShowForDateType kind : {TShowForDateType::sfdtInhouseDate, TShowForDateType::sfdtDepartureDate,
                                        TShowForDateType::sfdtMISDate})
        EXPECT_EQ(Found(EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 2), kind), QStringLiteral("1,2,3"));
    EXPECT_EQ(Found(EncodeDate(2025, 3, 2), EncodeDate(2025, 3, 2), TShowForDateType::sfdtCreateDate), QStringLiteral("2"));
    EXPECT_EQ(Found(EncodeDate(2025, 3, 10), EncodeDate(2025, 3, 10), TShowForDateType::sfdtCancelDate), QStringLiteral("3"));
    EXPECT_EQ(Found(EncodeDate(2025, 3, 11), EncodeDate(2025, 3, 31), TShowForDateType::sfdtCancelDate), QString());

    EXPECT_EQ(Found({}, {}, TShowForDateType::sfdtMISDate, TReportOwnerReservation::rorOnly), QStringLiteral("1"));
    EXPECT_EQ(Found({}, {}, TShowForDateType::sfdtMISDate, TReportOwnerReservation::rorExcluded), QStringLiteral("2,3"));
    // With customers the owner choice does not count, and every role of a listed link does.
    EXPECT_EQ(Found({}, {}, TShowForDateType::sfdtMISDate, TReportOwnerReservation::rorExcluded, QStringLiteral("888, 555")),
              QStringLiteral("1,2"));
}

TEST_F(TWeekPlanDetailTest, TheDepartureIsTheHotelDayUnlessAskedWithoutIt)
{
    for (const bool withoutType : {true, false}) {
        TReservationRoomLineFX detail;
        detail.SelectForWeekPlanReportDetail(withoutType, false, {}, {}, QStringLiteral("0"), QStringLiteral("0"), QString(),
                                             TReportOwnerReservation::rorIncluded, TShowForDateType::sfdtMISDate, QString(), false,
                                             false, false, {}, {});
        detail.Open();
        ASSERT_TRUE(detail.Locate(QStringLiteral("ReferenceNumber"), Variant(CaseReference + 1)));
        const TField* departure = detail.FieldByName(QStringLiteral("DepartureDate"));
        if (withoutType)
            EXPECT_EQ(departure->AsString(), QStringLiteral("20250512"));
        else
            EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd"), departure->AsDateTime()), QStringLiteral("2025-05-11"));
        EXPECT_EQ(detail.FieldByName(QStringLiteral("Pax"))->AsInteger(), 4);
        EXPECT_EQ(detail.FieldByName(QStringLiteral("CountryCode1"))->AsString(),
                  Query(QStringLiteral("SELECT CountryCode FROM Countries WHERE CountryNumber = 1")).Value(0, 0).AsString());
    }
}

TEST_F(TWeekPlanDetailTest, TheDemoPeriodMatchesAPlainCount)
{
    TReservationRoomLineFX detail;
    detail.SelectForWeekPlanReportDetail(true, false, Today(), Today() + 6, QStringLiteral("0,1,2,4,5"), QStringLiteral("0,1,2"),
                                         QStringLiteral("1"), TReportOwnerReservation::rorIncluded,
                                         TShowForDateType::sfdtArrivalDate, QString(), false, false, false, {}, {});
    QSet<int> references;
    for (detail.Open(); !detail.Eof(); detail.Next())
        references.insert(detail.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger());
    const int expected = Count(QStringLiteral(
        "SELECT COUNT(DISTINCT r.ReferenceNumber) FROM Reservations r INNER JOIN ReservationMain m ON m.REFERENCENUMBER = "
        "r.ReferenceNumber WHERE r.Status IN (0,1,2,4,5) AND m.ReservationType IN (0,1,2) AND m.HOTELNUMBER = 1 AND "
        "r.ReferenceNumber > 0 "
        "AND EXISTS (SELECT 1 FROM ReservationAddressXTab x INNER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER "
        "WHERE x.REFERENCENUMBER = r.ReferenceNumber AND x.GUESTNUMBER = r.GuestNumber AND a.ADDRESSTYPE = 1) "
        "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab y INNER JOIN ReservationRoomline l ON l.LINENUMBER = y.LINENUMBER "
        "WHERE y.ReferenceNumber = r.ReferenceNumber AND y.GuestNumber = r.GuestNumber AND l.NumberOfRooms > 0 "
        "AND ((r.GuestNumber = 0 AND l.ArrivalDate <= '20250320' AND l.DepartureDate >= '20250314') "
        "OR (r.GuestNumber > 0 AND r.ArrivalDate <= '20250320' AND r.DepartureDate >= '20250314')))"));
    EXPECT_GT(expected, 10);
    EXPECT_EQ(references.size(), expected);
}

TEST_F(TRoomLineReportSelectsTest, ParentRoomsWithoutACoveringLine)
{
    // Apartment 960 with bedrooms 961 and 962: 961 booked from the 20th without a line of
    // the apartment; 962 from the 25th inside an occupied line of it; 961 again before the
    // system date.
    Insert(QStringLiteral("Rooms"), {{QStringLiteral("RoomNumber"), 960}, {QStringLiteral("Number"), 960}, {QStringLiteral("HotelNumber"), 1}});
    for (const int child : {961, 962})
        Insert(QStringLiteral("Rooms"), {{QStringLiteral("RoomNumber"), child}, {QStringLiteral("Number"), child},
                                         {QStringLiteral("HotelNumber"), 1}, {QStringLiteral("ParentRoomNumber"), 960}});
    AddStay(CaseReference, CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, 961);
    AddStay(CaseReference + 1, CaseLine + 1, QStringLiteral("20250325"), QStringLiteral("20250326"), 0, 962);
    AddLine(CaseLine + 2, QStringLiteral("20250324"), QStringLiteral("20250327"), 1, 1, {{QStringLiteral("RoomNumber"), 960}});
    Link(CaseLine + 2, -3, 0);
    AddStay(CaseReference + 3, CaseLine + 3, QStringLiteral("20250310"), QStringLiteral("20250312"), 0, 961);

    TReservationRoomLineFX missing;
    missing.SelectMissingOccupied(DemoHotel);
    missing.Open();
    ASSERT_EQ(missing.RecordCount(), 1);
    EXPECT_EQ(missing.FieldByName(QStringLiteral("RoomNumber"))->AsInteger(), 961);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), missing.FieldByName(QStringLiteral("Arrival"))->AsDateTime()) + u'|' +
                  FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), missing.FieldByName(QStringLiteral("Departure"))->AsDateTime()),
              QStringLiteral("2025-03-20 15:00|2025-03-22 11:00"));
    TReservationRoomLineFX otherHotel;
    otherHotel.SelectMissingOccupied(2);
    otherHotel.Open();
    EXPECT_TRUE(otherHotel.IsEmpty());
}

TEST_F(TRoomLineReportSelectsTest, LinesThatFollowAProductComeOnce)
{
    AddStay(CaseReference, CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, CaseRoom,
            {{QStringLiteral("ProductNumber"), 55}, {QStringLiteral("ProductNumber2"), 55}, {QStringLiteral("Day2"), 2}});
    Link(CaseLine, CaseReference, 1);
    AddStay(CaseReference + 1, CaseLine + 1, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, CaseRoom,
            {{QStringLiteral("ProductNumber"), 55}, {QStringLiteral("PriceOverwritten"), true}});
    AddStay(CaseReference + 2, CaseLine + 2, QStringLiteral("20250310"), QStringLiteral("20250312"), 0, CaseRoom,
            {{QStringLiteral("ProductNumber4"), 55}});
    for (const bool usePo : {false, true}) {
        TReservationRoomLineFX lines;
        lines.SelectForLastUpdDateStampUpdate(QStringLiteral("55,56"), Today(), usePo);
        lines.Open();
        EXPECT_EQ(Column(lines, "LineNumber"), usePo ? QStringLiteral("90001") : QStringLiteral("90001,90002"));
    }
}

TEST_F(TRoomLineReportSelectsTest, TheLettersLinesAndTheArrangementLines)
{
    AddStay(CaseReference, CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, CaseRoom,
            {{QStringLiteral("KeyPinCode"), QStringLiteral("2468")}});
    AddGuest(CaseReference, 1, QStringLiteral("20250321"), QStringLiteral("20250322"), 0, {{QStringLiteral("Adults"), 1}});
    Link(CaseLine, CaseReference, 1);
    Insert(QStringLiteral("Translation"), {{QStringLiteral("Type"), 10}, {QStringLiteral("ObjectNumber"), 1},
                                           {QStringLiteral("CountryNumber"), 45}, {QStringLiteral("Name"), QStringLiteral("Enkeltværelse")}});

    TRoomLineFX byReference;
    byReference.SelectByReference(CaseReference, 1);
    byReference.Open();
    EXPECT_EQ(Column(byReference, "GuestNumber") + u'|' + Column(byReference, "KeyPinCode"), QStringLiteral("1|2468"));

    // Guest 0: the line once per guest link, its dates and pax from the line.
    TRoomLineFX letter;
    letter.SelectLetterExtended(CaseReference, 0, 0, 0);
    letter.Open();
    EXPECT_EQ(Column(letter, "ArrivalDate"), QStringLiteral("20250320,20250320"));
    EXPECT_EQ(Column(letter, "Adults"), QStringLiteral("2,2"));
    EXPECT_EQ(Column(letter, "RoomName") + u'|' + Column(letter, "BookedTypeName") + u'|' + Column(letter, "Number"),
              QStringLiteral("Tower room,Tower room|Single room,Single room|950,950"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd"), letter.FieldByName(QStringLiteral("ArrivalDateConverted"))->AsDateTime()),
              QStringLiteral("2025-03-20"));
    // A guest: its own dates; names translated where a translation exists.
    TRoomLineFX guest;
    guest.SelectLetterExtended(CaseReference, 1, 45, 1);
    guest.Open();
    EXPECT_EQ(Column(guest, "ArrivalDate") + u'|' + Column(guest, "Adults"), QStringLiteral("20250321|1"));
    EXPECT_EQ(Column(guest, "BookedTypeName") + u'|' + Column(guest, "RoomName"), QStringLiteral("Enkeltværelse|Tower room"));
    TRoomLineFX otherType;
    otherType.SelectLetterExtended(CaseReference, 1, 0, 2);
    otherType.Open();
    EXPECT_TRUE(otherType.IsEmpty());
}

// The arguments GETROOMS was called with.
QStringList GGetRoomsCalls;

TEST_F(TRoomLineReportSelectsTest, TheVATSpecificationReadsTheRowsOfGETROOMS)
{
    DbRegisterProcedure({QStringLiteral("GETROOMS"),
                         {DbIn(QStringLiteral("ReferenceNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("GuestNumber"), TDbDataType::dtInteger)},
                         [](TDbCallContext& ACall) {
                             GGetRoomsCalls << QStringLiteral("%1/%2")
                                                   .arg(ACall.Param(QStringLiteral("ReferenceNumber")).AsInteger())
                                                   .arg(ACall.Param(QStringLiteral("GuestNumber")).AsInteger());
                             TDbResultSet rows;
                             rows.Columns = {{QStringLiteral("RoomNumber"), {}, TDbDataType::dtInteger}};
                             rows.Rows = {{TDbValue(101)}, {TDbValue(102)}};
                             ACall.SetResult(rows);
                         }});
    GGetRoomsCalls.clear();
    TRoomLineFX vat;
    vat.RoomLinesVATSpec(CaseReference, 2);
    vat.Open();
    EXPECT_EQ(vat.SQL().Text().trimmed(), QStringLiteral("EXEC GETROOMS 9000001, 2"));
    EXPECT_EQ(GGetRoomsCalls, QStringList{QStringLiteral("9000001/2")});
    EXPECT_EQ(Column(vat, "RoomNumber"), QStringLiteral("101,102"));
}

TEST_F(TRoomLineReportSelectsTest, TheDepartureDayOfTheHotel)
{
    const auto day = [this](const char* ADate, const char* ATime) {
        const TDbValue v = Query(QStringLiteral("SELECT dbo.GetArrDepartureDate(:D, :T)"),
                                 {{QStringLiteral("D"), ADate ? TDbValue(QString::fromLatin1(ADate)) : TDbValue()},
                                  {QStringLiteral("T"), ATime ? TDbValue(QString::fromLatin1(ATime)) : TDbValue()}})
                               .Value(0, 0);
        return v.IsNull() ? QStringLiteral("null") : FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), v.AsDateTime());
    };
    // Without the setting the day starts at 07:00.
    Execute(QStringLiteral("DELETE FROM HotelSetup WHERE SearchKey = 'Arr24HoursStarts'"));
    Execute(QStringLiteral("DELETE FROM HotelSetup_DefaultValues WHERE SearchKey = 'Arr24HoursStarts'"));
    EXPECT_EQ(day("20250320", "06:59"), QStringLiteral("2025-03-19 00:00"));
    EXPECT_EQ(day("20250320", "07:00"), QStringLiteral("2025-03-19 00:00"));
    EXPECT_EQ(day("20250320", "07:01"), QStringLiteral("2025-03-20 00:00"));
    EXPECT_EQ(day("20250301", "05:00"), QStringLiteral("2025-02-28 00:00"));
    EXPECT_EQ(day("20250320", nullptr), QStringLiteral("2025-03-20 00:00"));
    EXPECT_EQ(day(nullptr, "05:00"), QStringLiteral("null"));
    EXPECT_EQ(day("2025-3-x", "05:00"), QStringLiteral("null"));
    Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('Arr24HoursStarts', '10:00')"));
    EXPECT_EQ(day("20250320", "09:30"), QStringLiteral("2025-03-19 00:00"));
    EXPECT_EQ(day("20250320", "10:30"), QStringLiteral("2025-03-20 00:00"));
}

// --- golden texts

void ExpectGolden(const QString& AName, const QString& AText)
{
    ExpectGoldenText(QStringLiteral("reservations/") + AName + QStringLiteral(".sql"), AText);
}

TEST_F(TRoomLineReportSelectsTest, StatementTextsKeepTheirWording)
{
    TReservationMainFX heads;
    heads.Properties->SetREFERENCENUMBER(CaseReference);
    heads.SelectWithResCount();
    ExpectGolden(QStringLiteral("reservationmain-withrescount"), heads.SQL().Text());

    const struct {
        const char* Name;
        bool WithoutType;
        TShowForDateType DateType;
        TReportOwnerReservation Owner;
        const char* Customers;
        bool After;
    } cases[] = {
        {"weekplan-arrival-excluded", false, TShowForDateType::sfdtArrivalDate, TReportOwnerReservation::rorExcluded, "", true},
        {"weekplan-cancel-customers", true, TShowForDateType::sfdtCancelDate, TReportOwnerReservation::rorOnly, "12,14", false},
    };
    for (const auto& c : cases) {
        TReservationRoomLineFX detail;
        detail.SelectForWeekPlanReportDetail(c.WithoutType, false, EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 7),
                                             QStringLiteral("0,1,2"), QStringLiteral("0,1"), QStringLiteral("1,2"), c.Owner,
                                             c.DateType, QLatin1String(c.Customers), c.After, c.After, c.After,
                                             EncodeDate(2025, 2, 1), EncodeDate(2025, 2, 28));
        detail.CreateSQL();
        ExpectGolden(QLatin1String(c.Name), detail.SQL().Text());
    }
}

}   // namespace
