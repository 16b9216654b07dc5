// The multi-purpose plan's select: one row per reservation row and room line, rooms counted
// on a line's first link row, the room line's own status, the arrival hour, the departure
// reading of the date type, in-house main rows, hall reservations and the price column,
// checked on a small reservation and against plain counts over the demo hotel.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/MultiPurposeTL.h"
#include "Units/reservations/ReservationFX.h"

#include <algorithm>

namespace {

using S = TReservationStatus;

class TMultiPurposePlanTest : public TDemoHotelTest {
protected:
    // The economy writes the folio balance; a stand-in gives ten per folio number.
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef balance;
        balance.Name = QStringLiteral("GetFolioBalance");
        balance.ArgCount = 1;
        balance.Body = [](const QList<TDbValue>& AArgs) { return TDbValue(AArgs.at(0).AsInteger() * 10); };
        DbRegisterScalarFunction(balance);
    }

    static TReservationStatusSet AllStatuses()
    {
        TReservationStatusSet all;
        for (int s = int(S::rsConfirmed); s <= int(S::rsNoShow); ++s)
            all.Include(S(s));
        return all;
    }

    // The case's reservation: a main row (two adults) and guests 1 and 2 (one adult each),
    // all linked to one line of two rooms from 20 to 23 March; guest 1 arrives at 10:00.
    TSelectMultiPurposeParams AddReservation() const
    {
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250323"), 0,
                 {{QStringLiteral("Adults"), 2}, {QStringLiteral("TotalPrice"), 300}});
        AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), 0,
                 {{QStringLiteral("Adults"), 1}, {QStringLiteral("ArrivalTime"), QStringLiteral("10:00")}});
        AddGuest(CaseReference, 2, QStringLiteral("20250320"), QStringLiteral("20250323"), 0, {{QStringLiteral("Adults"), 1}});
        AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250323"), 2, 1, {{QStringLiteral("Adults"), 2}});
        for (int guest = 0; guest <= 2; ++guest) {
            Link(CaseLine, CaseReference, guest);
            AddAddress(CaseReference, guest, 990001 + guest, 1, QStringLiteral("Guest%1").arg(guest));
        }
        Execute(QStringLiteral("UPDATE Reservations SET Children1 = 0, Children2 = 0 WHERE ReferenceNumber = %1").arg(CaseReference));
        Execute(QStringLiteral("UPDATE ReservationRoomline SET Children1 = 0, Children2 = 0 WHERE LINENUMBER = %1").arg(CaseLine));
        TSelectMultiPurposeParams params;
        params.ReferenceNumber = CaseReference;
        params.ReservationStatusSet = AllStatuses();
        return params;
    }

    // AColumns of the plan's rows, sorted.
    static QString Plan(const TSelectMultiPurposeParams& AParams, const QStringList& AColumns)
    {
        TReservationFX fx;
        fx.SelectForMultiPurposePlan(AParams);
        return SelectedRows(fx, AColumns);
    }
    static int PlanCount(const TSelectMultiPurposeParams& AParams)
    {
        TReservationFX fx;
        fx.SelectForMultiPurposePlan(AParams);
        fx.Client()->Open();
        return fx.Client()->RecordCount();
    }
};

const QStringList Keys{QStringLiteral("GuestNumber")};

TEST_F(TMultiPurposePlanTest, ALineIsCountedOnItsFirstLinkRowAndShowsItsOwnStatusUntilTheMainRowIsInHouse)
{
    TSelectMultiPurposeParams params = AddReservation();
    const QStringList columns{QStringLiteral("GuestNumber"), QStringLiteral("SpecNumberOfRooms"), QStringLiteral("LinkedRes"),
                              QStringLiteral("Status"), QStringLiteral("NoOfDays"), QStringLiteral("ArrivalTime")};
    EXPECT_EQ(Plan(params, columns), QStringLiteral("0/2/3/0/3/15:00,1/0/3/0/2/10:00,2/0/3/0/3/15:00"));
    // In the in-house view a first link row without persons counts no room.
    params.FunctionMode = TMultiPurposeFunctionMode::mpfmInhouse;
    EXPECT_EQ(Plan(params, {QStringLiteral("GuestNumber"), QStringLiteral("SpecNumberOfRooms")}), QStringLiteral("0/2,1/0,2/0"));
    Execute(QStringLiteral("UPDATE Reservations SET Adults = 0 WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(CaseReference));
    EXPECT_EQ(Plan(params, {QStringLiteral("GuestNumber"), QStringLiteral("SpecNumberOfRooms")}), QStringLiteral("0/0,1/0,2/0"));

    // The line's own status shows on the main row while that is below in house.
    Execute(QStringLiteral("UPDATE ReservationRoomline SET StatusRL = 5 WHERE LINENUMBER = %1").arg(CaseLine));
    params.FunctionMode = TMultiPurposeFunctionMode::mpfmArrival;
    EXPECT_EQ(Plan(params, {QStringLiteral("GuestNumber"), QStringLiteral("Status")}), QStringLiteral("0/5,1/0,2/0"));
    Execute(QStringLiteral("UPDATE ReservationRoomline SET StatusRL = 3 WHERE LINENUMBER = %1").arg(CaseLine));
    Execute(QStringLiteral("UPDATE Reservations SET Status = 6 WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(CaseReference));
    EXPECT_EQ(Plan(params, {QStringLiteral("GuestNumber"), QStringLiteral("Status")}), QStringLiteral("0/6,1/0,2/0"));
    // The closing condition reads the effective status: a set of 3 only keeps the main row
    // while its line says 3.
    params.ReservationStatusSet = TReservationStatusSet{S::rsWaitinglist};
    Execute(QStringLiteral("UPDATE Reservations SET Status = 0 WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(CaseReference));
    EXPECT_EQ(Plan(params, Keys), QString());
}

TEST_F(TMultiPurposePlanTest, TheDateTimeAndStatusConditionsTable)
{
    const TSelectMultiPurposeParams base = AddReservation();
    Execute(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(CaseReference));
    const struct {
        const char* Name;
        std::function<void(TSelectMultiPurposeParams&)> Set;
        const char* Rows;
    } cases[] = {
        {"every row", [](TSelectMultiPurposeParams&) {}, "0,1,2"},
        {"arrival hour 14", [](TSelectMultiPurposeParams& P) { P.ArrivalTime = 14; }, "1"},
        {"arrival hour 24", [](TSelectMultiPurposeParams& P) { P.ArrivalTime = 24; }, "0,1,2"},
        {"departure on the day", [](TSelectMultiPurposeParams& P) { P.DepartureDate = EncodeDate(2025, 3, 22); }, "1"},
        {"departure until the day", [](TSelectMultiPurposeParams& P) {
             P.DepartureDate = EncodeDate(2025, 3, 22);
             P.DateType = TDateSearchType::dstUntil;
         }, "1"},
        {"departure ignored for dstAll", [](TSelectMultiPurposeParams& P) {
             P.DepartureDate = EncodeDate(2025, 3, 1);
             P.DepartureDateEnd = EncodeDate(2025, 3, 2);
             P.DateType = TDateSearchType::dstAll;
         }, "0,1,2"},
        {"arrival period", [](TSelectMultiPurposeParams& P) {
             P.ArrivalDate = EncodeDate(2025, 3, 19);
             P.ArrivalDateEnd = EncodeDate(2025, 3, 20);
         }, "0,1,2"},
        {"arrival on another day", [](TSelectMultiPurposeParams& P) { P.ArrivalDate = EncodeDate(2025, 3, 21); }, ""},
        {"in house on the 22nd to the 22nd", [](TSelectMultiPurposeParams& P) {
             P.InhouseDate = EncodeDate(2025, 3, 22);
             P.InhouseDateEnd = EncodeDate(2025, 3, 22);
         }, "0,2"},
        {"a set without in house keeps the in-house main row",
         [](TSelectMultiPurposeParams& P) { P.ReservationStatusSet = TReservationStatusSet{S::rsConfirmed}; }, "0,1,2"},
        {"a set of out of house only", [](TSelectMultiPurposeParams& P) { P.ReservationStatusSet = TReservationStatusSet{S::rsOutOfHouse}; }, "0"},
        {"another hotel", [](TSelectMultiPurposeParams& P) { P.HotelNumber = DemoHotel + 1; }, ""},
        {"only rooms not allocated", [](TSelectMultiPurposeParams& P) { P.OnlyNonAllocated = true; }, "0,1,2"},
        {"room types of plain rooms left out",
         [](TSelectMultiPurposeParams& P) { P.ExcludeResourceTypes = TRoomTypeResources{TRoomTypeResource::rtrNone}; }, ""},
        {"more rooms than 1", [](TSelectMultiPurposeParams& P) { P.MinimumNumberOfRooms = 1; }, "0,1,2"},
        {"more rooms than 2", [](TSelectMultiPurposeParams& P) { P.MinimumNumberOfRooms = 2; }, ""},
        {"group view of the 23rd", [](TSelectMultiPurposeParams& P) {
             P.FunctionMode = TMultiPurposeFunctionMode::mpfmGroup;
             P.ShowDate = EncodeDate(2025, 3, 23);
         }, "0,2"},
    };
    for (const auto& c : cases) {
        TSelectMultiPurposeParams params = base;
        c.Set(params);
        EXPECT_EQ(Plan(params, Keys), QString::fromLatin1(c.Rows)) << c.Name;
    }
}

TEST_F(TMultiPurposePlanTest, HallReservationsComeWithTheirArrivalOrDepartureDay)
{
    // A reservation of a hall only: no room line.
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250320"));
    AddAddress(CaseReference, 0, 990001, 1, QStringLiteral("Meeting"));
    Insert(QStringLiteral("ReservationConferenceLine"),
           {{QStringLiteral("ReservationConfLineNumber"), 990001}, {QStringLiteral("ReferenceNumber"), CaseReference},
            {QStringLiteral("ConferenceRoomNumber"), 1}, {QStringLiteral("BookedConferenceRoomTypeNumber"), 1},
            {QStringLiteral("ArrivalDate"), QStringLiteral("20250320")}, {QStringLiteral("DepartureDate"), QStringLiteral("20250320")},
            {QStringLiteral("TableStatus"), 0}});
    TSelectMultiPurposeParams params;
    params.ReferenceNumber = CaseReference;
    params.ReservationStatusSet = AllStatuses();
    params.ArrivalDate = EncodeDate(2025, 3, 20);
    EXPECT_EQ(Plan(params, Keys), QString());
    params.IncludeHallReservations = true;
    EXPECT_EQ(Plan(params, Keys), QStringLiteral("0"));
    // A hall line checked in, or a row in house, is no longer an arrival.
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET TableStatus = 5 WHERE ReservationConfLineNumber = 990001"));
    EXPECT_EQ(Plan(params, Keys), QString());
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET TableStatus = 0 WHERE ReservationConfLineNumber = 990001"));
    Execute(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = %1").arg(CaseReference));
    EXPECT_EQ(Plan(params, Keys), QString());
    // By departure: only in-house rows departing that day.
    params.ArrivalDate = TDateTime(0);
    params.DepartureDate = EncodeDate(2025, 3, 20);
    EXPECT_EQ(Plan(params, Keys), QStringLiteral("0"));
    params.DepartureDate = EncodeDate(2025, 3, 21);
    EXPECT_EQ(Plan(params, Keys), QString());
}

TEST_F(TMultiPurposePlanTest, ThePriceColumnIsTheTotalWithTheCashierOffElseTheFolioBalanceWhenAsked)
{
    TSelectMultiPurposeParams params = AddReservation();
    params.GuestNumber = 0;
    Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), 990001}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                      {QStringLiteral("GuestNumber"), 0}});
    Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), 990002}, {QStringLiteral("ReferenceNumber"), CaseReference},
                                      {QStringLiteral("GuestNumber"), 0}});
    const QStringList price{QStringLiteral("SpecTotalPrice")};
    EXPECT_EQ(Plan(params, price), QStringLiteral("0"));
    params.IncludeBalance = true;
    EXPECT_EQ(Plan(params, price), QStringLiteral("19800030"));
    SetSetting(TSetting::hsCashierDisabled, QStringLiteral("1"));
    EXPECT_EQ(Plan(params, price), QStringLiteral("300"));
    // The setting-dependent columns come with their settings.
    SetSetting(TSetting::hsShowAllNotesInPreview, QStringLiteral("1"));
    Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), 0},
                                                {QStringLiteral("NotePage"), 2}, {QStringLiteral("Text"), QStringLiteral("Late")},
                                                {QStringLiteral("FK_HotelCustomerNumber"), DemoHotelCustomer}});
    EXPECT_EQ(Plan(params, {QStringLiteral("Note"), QStringLiteral("Note2")}), QStringLiteral("Late/Late"));
}

TEST_F(TMultiPurposePlanTest, EachSettingsColumnReadsItsOwnRowAndKeepsOneRowPerRowAndLine)
{
    TSelectMultiPurposeParams params = AddReservation();
    params.IncludeAddress1 = true;
    Insert(QStringLiteral("ProjectCodes"), {{QStringLiteral("PK_ProjectCode"), 990001}, {QStringLiteral("Name"), QStringLiteral("Fair")},
                                            {QStringLiteral("Number"), QStringLiteral("F1")}, {QStringLiteral("Color"), 0},
                                            {QStringLiteral("Period"), 0}});
    Execute(QStringLiteral("UPDATE ReservationMain SET FK_ProjectCode = 990001 WHERE ReferenceNumber = %1").arg(CaseReference));
    Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), 0},
                                                {QStringLiteral("NotePage"), 1}, {QStringLiteral("Text"), QStringLiteral("Early")},
                                                {QStringLiteral("FK_HotelCustomerNumber"), DemoHotelCustomer}});
    const struct {
        const char* Name;
        std::vector<TSetting> Settings;
        QString Column;
        QString Rows;
    } cases[] = {
        {"cards", {TSetting::hsIsHostrava}, QStringLiteral("RoomKey"), QStringLiteral("0/0,1/0,2/0")},
        {"courses", {TSetting::hsInternalCourseProduction}, QStringLiteral("CourseArrName"), QStringLiteral("0/,1/,2/")},
        {"bonus cards", {TSetting::hsBonusSystemEnabled, TSetting::hsUseBonusCardSystem}, QStringLiteral("BonusCard"), QStringLiteral("0/,1/,2/")},
        {"projects", {TSetting::hsProjectSystemAdvancedEnabled}, QStringLiteral("ProjectCodeName"), QStringLiteral("0/Fair,1/Fair,2/Fair")},
        {"contact address", {TSetting::hsShowContactPersonAddress1}, QStringLiteral("ADDRESS1"), QStringLiteral("0/,1/,2/")},
        {"notes per hotel", {TSetting::hsNotesPerHotel}, QStringLiteral("Note"), QStringLiteral("0/Early,1/,2/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const TSetting setting : c.Settings)
            SetSetting(setting, QStringLiteral("1"));
        EXPECT_EQ(Plan(params, {QStringLiteral("GuestNumber"), c.Column}), c.Rows);
        for (const TSetting setting : c.Settings)
            SetSetting(setting, QStringLiteral("0"));
    }
}

TEST_F(TMultiPurposePlanTest, OnTheDemoHotelThePlanHasOneRowPerRowAndLineAsAPlainCountFinds)
{
    TSelectMultiPurposeParams params;
    params.ReservationStatusSet = AllStatuses();
    const QString links = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT DISTINCT r.ReferenceNumber, r.GuestNumber, rlx.LINENUMBER FROM Reservations r "
        "JOIN ReservationRoomLineXTab rlx ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = r.GuestNumber "
        "JOIN ReservationAddressXTab rax ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber AND rax.AddressTypeNumber = 1 "
        "JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber WHERE r.ReferenceNumber > 0 %1) x");
    EXPECT_EQ(PlanCount(params), Count(links.arg(QString())));
    // The day's in-house view: rows in house on the system date.
    params.ReservationStatusSet = TReservationStatusSet{S::rsInhouse};
    params.FunctionMode = TMultiPurposeFunctionMode::mpfmInhouse;
    const int inhouse = Count(links.arg(QStringLiteral("AND r.Status = 5")));
    ASSERT_GT(inhouse, 0);
    EXPECT_EQ(PlanCount(params), inhouse);
    // The day's arrivals not yet in house, a main row by its room line.
    params.ReservationStatusSet = TReservationStatusSet{S::rsConfirmed, S::rsProvisional, S::rsGuaranteed};
    params.FunctionMode = TMultiPurposeFunctionMode::mpfmArrival;
    params.ArrivalDate = Today();
    const int arrivals = Count(links.arg(QStringLiteral(
        "AND r.Status IN (0, 1, 2) AND ((r.GuestNumber > 0 AND r.ArrivalDate = '20250314') OR (r.GuestNumber = 0 AND "
        "(SELECT ArrivalDate FROM ReservationRoomLine WHERE LINENUMBER = rlx.LINENUMBER) = '20250314'))")));
    ASSERT_GT(arrivals, 0);
    EXPECT_EQ(PlanCount(params), arrivals);
}

}   // namespace
