// The lists beside the arrangement lines on the small demo hotel: the hall lines of a week
// and of one reservation against plain selects, and the rules of their copy (day start,
// table bookings, hall types of no hotel, resource kinds, VAT, order); the reservations with
// lines in a period (once, per day, over the stay, pax, hall ranges, the changed, created and
// cancelled window, the main course); the booker's full data by address and name rule; and
// the room lines of a reservation, a main course and a period.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>

namespace {

using TColumns = QList<std::pair<QString, TDbValue>>;

QString S(const char* AText) { return QString::fromUtf8(AText); }
TDateTime D(const char* A8) { return TString::ToDateTime(QString::fromLatin1(A8)); }

// Hall types, halls and a set-up of the cases: a hall type of no hotel, one of the demo
// hotel, a table type; halls numbered 3 and 5 as the user sees them.
constexpr int NoHotelType = 9001, HotelType = 9002, TableType = 9003;
constexpr int HallOfNoHotel = 9101, HotelHall = 9102, Table = 9103;
constexpr int UForm = 9201;
constexpr int HL = 95001;   // the cases' hall lines
constexpr int AL = 9200001; // the cases' arrangement lines

class TArrangementListsTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        if (HasFatalFailure())
            return;
        const struct {
            int Number;
            TDbValue Hotel;
            THallTypeResourceType Kind;
        } types[] = {{NoHotelType, TDbValue(), THallTypeResourceType::htrtHall},
                     {HotelType, DemoHotel, THallTypeResourceType::htrtHall},
                     {TableType, DemoHotel, THallTypeResourceType::htrtTable}};
        for (const auto& t : types)
            Insert(S("ConferenceRoomTypes"), {{S("ConferenceRoomTypeNumber"), t.Number}, {S("Type"), S("Type %1").arg(t.Number)},
                                               {S("HotelNumber"), t.Hotel}, {S("ResourceType"), static_cast<int>(t.Kind)}, {S("SortNumber"), t.Number}});
        const struct {
            int Key, Number, Type;
            bool Table;
        } halls[] = {{HallOfNoHotel, 3, NoHotelType, false}, {HotelHall, 5, HotelType, false}, {Table, 77, TableType, true}};
        for (const auto& h : halls)
            Insert(S("ConferenceRooms"), {{S("ConferenceRoomNumber"), h.Key}, {S("Number"), h.Number}, {S("Name"), S("Hall %1").arg(h.Key)},
                                           {S("HotelNumber"), DemoHotel}, {S("ConferenceRoomTypeNumber"), h.Type}, {S("IsTable"), h.Table}});
        Insert(S("CONFERENCEROOMTABLES"), {{S("ConferenceRoomTableNumber"), UForm}, {S("Text"), S("U-form")}});
        FAllGroups = Values(S("SELECT WareGroupNumber FROM WareGroups ORDER BY WareGroupNumber"));
        FWare = Count(S("SELECT MIN(w.WareNumber) FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber"));
    }

    // A reservation of the cases: head, guest rows 0 .. AGuests, the head's guest address.
    void AddReservation(int AReference, const QString& AFrom, const QString& ATo, int AStatus = 0, int AGuests = 0, int AType = 0) const
    {
        Insert(S("ReservationMain"), {{S("REFERENCENUMBER"), AReference}, {S("HOTELNUMBER"), DemoHotel},
                                      {S("FkCustomerHotel"), DemoHotelCustomer}, {S("ReservationType"), AType}});
        for (int guest = 0; guest <= AGuests; ++guest)
            AddGuest(AReference, guest, AFrom, ATo, AStatus, {{S("Adults"), guest == 0 ? 2 : 1}, {S("Children1"), 0}, {S("Children2"), 0}});
    }
    // A hall line; more columns as given.
    void AddHallLine(int ANumber, int AReference, int AHall, int AType, const QString& AFrom, const char* AFromTime, const QString& ATo,
                     const char* AToTime, const TColumns& AMore = {}) const
    {
        TColumns columns{{S("ReservationConfLineNumber"), ANumber}, {S("ReferenceNumber"), AReference}, {S("GuestNo"), 0},
                         {S("ConferenceRoomNumber"), AHall}, {S("BookedConferenceRoomTypeNumber"), AType},
                         {S("ArrivalDate"), AFrom}, {S("ArrivalTime"), S(AFromTime)}, {S("DepartureDate"), ATo},
                         {S("DepartureTime"), S(AToTime)}, {S("Adults"), 1}, {S("NumberOfRooms"), 1}, {S("ScreenLine"), 1}};
        columns << AMore;
        Insert(S("ReservationConferenceLine"), columns);
    }
    // An arrangement line of the reservation's head row.
    void AddArrangementLine(int ANumber, int AReference, const QString& ADate, const TColumns& AMore = {}) const
    {
        TColumns columns{{S("ArrangementLineNumber"), ANumber}, {S("Date"), ADate}, {S("Time"), S("12:00")}, {S("WareNumber"), FWare},
                         {S("Pieces"), 1}, {S("Price"), 10}, {S("TotalPrice"), 10}};
        columns << AMore;
        Insert(S("ArrangementLines"), columns);
        Insert(S("ArrangementReservationsXtab"), {{S("ArrangementLineNumber"), ANumber}, {S("ReferenceNumber"), AReference},
                                                  {S("GuestNumber"), 0}, {S("PlusProductLineNumber"), 0}});
    }

    // A firm list of every kind, all ware groups, no ware left out, over a period.
    std::unique_ptr<TArrangementFirms> NewFirms(TDateTime AFrom, TDateTime ATo) const
    {
        auto f = std::make_unique<TArrangementFirms>();
        f->FromDate = AFrom;
        f->ToDate = ATo;
        f->HotelNumbers = QString::number(DemoHotel);
        f->SetWareGroupStr(FAllGroups);
        f->SetWareStr(QString());
        for (int kind = 0; kind <= static_cast<int>(TReservationType::rtOther2); ++kind)
            f->ReservationTypeSet.Include(static_cast<TReservationType>(kind));
        return f;
    }

    // AColumns of every row in the dataset's order: "/"-joined per row, rows ","-joined.
    static QString Rows(TDataSet& AData, const QStringList& AColumns, bool ASorted = false)
    {
        QStringList rows;
        for (AData.First(); !AData.Eof(); AData.Next()) {
            QStringList values;
            for (const QString& column : AColumns)
                values << AData.FieldByName(column)->AsString();
            rows << values.join(u'/');
        }
        if (ASorted)
            rows.sort();
        return rows.join(u',');
    }
    // The first column of a plain select, sorted as text.
    QString SortedValues(const QString& ASQL) const
    {
        QStringList values = Values(ASQL).split(u',', Qt::SkipEmptyParts);
        values.sort();
        return values.join(u',');
    }
    // The reference numbers of the rows as offsets from CaseReference, sorted.
    static QString CaseReferences(TDataSet& AData)
    {
        QStringList refs;
        for (AData.First(); !AData.Eof(); AData.Next())
            refs << QString::number(AData.FieldByName(S("ReferenceNumber"))->AsInteger() - CaseReference);
        refs.sort();
        return refs.join(u',');
    }

    QString FAllGroups;
    int FWare = 0;
};

// --- the hall list

TEST_F(TArrangementListsTest, HallListOfAWeekAndOfOneReservationFindsTheLinesOfAPlainSelect)
{
    // Hall lines of reservations staying in the week; a table booking counts by its own status.
    const QString status = S("((rcl.TableBooking = 1 AND rcl.TableStatus < 7 AND rcl.TableStatus <> 4) OR "
                             "(ISNULL(rcl.TableBooking, 0) = 0 AND r.Status < 7 AND r.Status <> 4))");
    int found = 0;
    for (const int offset : {-14, -3, 2, 7, 14}) {
        const TDateTime from(double(Today()) + offset), to(double(Today()) + offset + 6);
        SCOPED_TRACE(offset);
        TArrangementHallsList halls;
        halls.FromDate = from;
        halls.ToDate = to;
        halls.HotelNumbers = QString::number(DemoHotel);
        halls.GetList(0, false);
        const QString expected = SortedValues(
            S("SELECT DISTINCT rcl.ReservationConfLineNumber FROM ReservationConferenceLine rcl "
              "JOIN Reservations r ON r.ReferenceNumber = rcl.ReferenceNumber "
              "LEFT JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = rcl.BookedConferenceRoomTypeNumber "
              "WHERE r.ReferenceNumber > 0 AND r.DepartureDate >= '%1' AND r.ArrivalDate <= '%2' "
              "AND (ISNULL(t.HotelNumber, 0) = 0 OR t.HotelNumber = 1) AND ")
                .arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to)) +
            status);
        EXPECT_EQ(Rows(halls, {S("ReservationConfLineNumber")}, true), expected);
        found += halls.RecordCount();
    }
    EXPECT_GT(found, 0);

    // The reservation with the most hall lines, alone.
    const int reference = Count(S("SELECT TOP 1 ReferenceNumber FROM ReservationConferenceLine WHERE ReferenceNumber > 0 "
                                  "GROUP BY ReferenceNumber ORDER BY COUNT(*) DESC"));
    TArrangementHallsList one;
    one.GetList(reference, false);
    const QString expected = SortedValues(S("SELECT DISTINCT rcl.ReservationConfLineNumber FROM ReservationConferenceLine rcl "
                                            "JOIN Reservations r ON r.ReferenceNumber = rcl.ReferenceNumber WHERE r.ReferenceNumber = %1 AND ")
                                              .arg(reference) +
                                          status);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(Rows(one, {S("ReservationConfLineNumber")}, true), expected);
    one.First();
    EXPECT_EQ(one.FieldByName(S("ReferenceNumber"))->AsInteger(), reference);
}

TEST_F(TArrangementListsTest, HallListCopiesByTheDayStartHallTypeTableBookingAndVAT)
{
    const QString d5 = S("20260105"), d6 = S("20260106");
    AddReservation(CaseReference, d5, d6);
    // 0 ends at 02:00 the next morning; 1 ends at 06:00 exactly; 2 a cancelled table; 3 a
    // seated table with a set-up; 4 without booked hall type.
    AddHallLine(HL, CaseReference, HallOfNoHotel, NoHotelType, d5, "22:00", d6, "02:00",
                {{S("ScreenLine"), 3}, {S("ConferenceRoomSetupNumber"), UForm}, {S("Adults"), 10}, {S("Children1"), 2},
                 {S("Price"), 100}, {S("TotalPrice"), 200}, {S("TableSetupNote"), S("Flip-over")}});
    AddHallLine(HL + 1, CaseReference, HotelHall, HotelType, d5, "04:00", d6, "06:00", {{S("ScreenLine"), 1}});
    AddHallLine(HL + 2, CaseReference, Table, TableType, d5, "19:00", d5, "21:00",
                {{S("ScreenLine"), 5}, {S("TableBooking"), 1}, {S("TableStatus"), 7}});
    AddHallLine(HL + 3, CaseReference, Table, TableType, d5, "19:00", d5, "21:00",
                {{S("ScreenLine"), 2}, {S("TableBooking"), 1}, {S("TableStatus"), 0}, {S("ConferenceRoomSetupNumber"), UForm}});
    AddHallLine(HL + 4, CaseReference, HotelHall, 0, d5, "10:00", d5, "11:00", {{S("ScreenLine"), 4}});
    SetSetting(TSetting::hsArr24HoursStarts, S("06:00"));

    const QStringList columns{S("ReservationConfLineNumber"), S("ArrivalTime"), S("DepartureDate"), S("DepartureTime"), S("TableSetup"),
                              S("HallNumber"), S("Pax")};
    const struct {
        const char* Case;
        std::function<void(TArrangementHallsList&)> Set;
        QString Expected;   // offsets from HL with their columns, in the dataset's order
    } cases[] = {
        {"by arrival, the 02:00 end a day earlier",
         [](TArrangementHallsList&) {},
         S("95005//20260105///5/1,95002/04:00/20260106/06:00//5/1,95004/19:00/20260105/21:00//77/1,"
           "95001/22:00/20260105/02:00/U-form/3/12")},
        {"by screen line",
         [this](TArrangementHallsList&) { SetSetting(TSetting::hsOrderHallsByTimeInBooking, S("0")); },
         S("95002/04:00/20260106/06:00//5/1,95004/19:00/20260105/21:00//77/1,95001/22:00/20260105/02:00/U-form/3/12,"
           "95005//20260105///5/1")},
        {"no day start moves nothing",
         [this](TArrangementHallsList&) { SetSetting(TSetting::hsArr24HoursStarts, QString()); },
         S("95005//20260105///5/1,95002/04:00/20260106/06:00//5/1,95004/19:00/20260105/21:00//77/1,"
           "95001/22:00/20260106/02:00/U-form/3/12")},
        {"another hotel: a hall type of no hotel and a line without type pass",
         [](TArrangementHallsList& h) { h.HotelNumbers = S("2"); },
         S("95005//20260105///5/1,95001/22:00/20260105/02:00/U-form/3/12")},
        {"tables only",
         [](TArrangementHallsList& h) { h.HallResourceTypeSet = {THallTypeResourceType::htrtTable}; },
         S("95004/19:00/20260105/21:00//77/1")},
        {"status 7: the cancelled table",
         [](TArrangementHallsList& h) { h.IncludeReservationStatusCSV = S("7"); },
         S("95003/19:00/20260105/21:00//77/1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsOrderHallsByTimeInBooking, S("1"));
        SetSetting(TSetting::hsArr24HoursStarts, S("06:00"));
        TArrangementHallsList halls;
        c.Set(halls);
        halls.GetList(CaseReference, false);
        EXPECT_EQ(Rows(halls, columns), c.Expected);
    }
    // VAT, the note and the day name, and the same object run again over the period.
    TArrangementHallsList halls;
    halls.VATFactor = Currency(1.25);
    halls.IncludeTableSetupNote = true;
    halls.GetList(CaseReference, false);
    ASSERT_TRUE(halls.Locate(S("ReservationConfLineNumber"), Variant(HL)));
    EXPECT_DOUBLE_EQ(halls.FieldByName(S("Price"))->AsFloat(), 125);
    EXPECT_DOUBLE_EQ(halls.FieldByName(S("TotalPrice"))->AsFloat(), 250);
    EXPECT_EQ(halls.FieldByName(S("TableSetupNote"))->AsString(), S("Flip-over"));
    EXPECT_EQ(halls.FieldByName(S("ArrivalDay"))->AsString(), FormatDateTime(S("dddd"), D("20260105")));
    EXPECT_EQ(halls.FieldByName(S("HallName"))->AsString(), S("Hall %1").arg(HallOfNoHotel));
    EXPECT_EQ(halls.FieldByName(S("HallType"))->AsString(), S("Type %1").arg(NoHotelType));
    halls.FromDate = D("20260106");
    halls.ToDate = D("20260106");
    halls.GetList(CaseReference, true);
    EXPECT_EQ(Rows(halls, {S("ReservationConfLineNumber")}, true), S("95001,95002"));
}

// --- the firm list

TEST_F(TArrangementListsTest, FirmListOfAWeekHasOneRowPerReservationWithLinesAndOnePerDayOnPages)
{
    int found = 0;
    for (const int offset : {-14, -3, 7, 14}) {
        const TDateTime from(double(Today()) + offset), to(double(Today()) + offset + 6);
        SCOPED_TRACE(offset);
        const QString period = S("'%1' AND '%2'").arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to));
        const QString expected =
            SortedValues(S("SELECT DISTINCT r.ReferenceNumber FROM Reservations r "
                           "JOIN ArrangementReservationsXtab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                           "JOIN ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber "
                           "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                           "WHERE r.Status < 6 AND r.Status <> 4 AND m.HotelNumber = 1 AND al.Date BETWEEN ") +
                         period);
        auto firms = NewFirms(from, to);
        firms->GetList();
        EXPECT_EQ(Rows(*firms, {S("ReferenceNumber")}, true), expected);
        found += firms->RecordCount();
        // A page per day: the days of the period on which each of them has lines.
        const QString days = SortedValues(S("SELECT DISTINCT CAST(x.ReferenceNumber AS VARCHAR(12)) + '/' + al.Date FROM ArrangementLines al "
                                            "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                            "WHERE x.ReferenceNumber IN (%1) AND al.Date BETWEEN ")
                                              .arg(expected.isEmpty() ? S("-1") : expected) +
                                          period);
        firms->PagePerDay = true;
        firms->GetList();
        EXPECT_EQ(Rows(*firms, {S("ReferenceNumber"), S("Date")}, true), days);
    }
    EXPECT_GT(found, 0);
}

// The cases' reservations in the first days of 2026: A stays from the 1st to the 3rd with
// lines on the 31st, 1st, 2nd and 4th; B is out of house; C a firm with 12 in its plenary
// hall 3; D 5 in hall 5; E tentative.
TEST_F(TArrangementListsTest, FirmListRowsByPageStayPaxHallRangeStatusAndKind)
{
    const int A = CaseReference, B = A + 1, C = A + 2, E = A + 4, Dr = A + 3;
    AddReservation(A, S("20260101"), S("20260103"));
    AddAddress(A, 0, 9000101, 1, S("Berg"));
    int line = AL;
    for (const char* day : {"20251231", "20260101", "20260102", "20260104"})
        AddArrangementLine(line++, A, S(day));
    AddReservation(B, S("20260101"), S("20260102"), static_cast<int>(TReservationStatus::rsOutOfHouse));
    AddArrangementLine(line++, B, S("20260101"));
    AddReservation(C, S("20260102"), S("20260102"));
    AddAddress(C, 0, 9000102, 1, S("Holm"), {}, {{S("FIRSTNAME"), S("Ida")}});
    AddAddress(C, 0, 9000103, 2, S("Firma C"));
    AddArrangementLine(line++, C, S("20260102"));
    AddHallLine(HL, C, HallOfNoHotel, NoHotelType, S("20260102"), "09:00", S("20260102"), "16:00",
                {{S("Plenum"), 1}, {S("Adults"), 10}, {S("Children1"), 2}});
    AddReservation(Dr, S("20260102"), S("20260102"));
    AddAddress(Dr, 0, 9000104, 1, S("Dahl"), {}, {{S("FIRSTNAME"), S("Jens")}});
    AddArrangementLine(line++, Dr, S("20260102"));
    AddHallLine(HL + 1, Dr, HotelHall, HotelType, S("20260102"), "09:00", S("20260102"), "16:00", {{S("Plenum"), 1}, {S("Adults"), 5}});
    AddReservation(E, S("20260102"), S("20260102"), static_cast<int>(TReservationStatus::rsTentative));
    AddArrangementLine(line++, E, S("20260102"));

    const QStringList columns{S("ReferenceNumber"), S("Date"), S("ShownName"), S("ShownName_Reference")};
    const struct {
        const char* Case;
        std::function<void(TArrangementFirms&)> Set;
        QString Expected;
    } cases[] = {
        {"one row per reservation", [](TArrangementFirms&) {},
         S("9000001//Berg/Berg9000001,9000003//Firma C/Firma C9000003,9000004//Jens Dahl/Jens Dahl9000004")},
        {"a page per day of the period", [](TArrangementFirms& f) { f.PagePerDay = true; },
         S("9000001/20260101/Berg/20260101Berg9000001,9000001/20260102/Berg/20260102Berg9000001,"
           "9000003/20260102/Firma C/20260102Firma C9000003,9000004/20260102/Jens Dahl/20260102Jens Dahl9000004")},
        {"a page per day of the stay and the day after",
         [](TArrangementFirms& f) {
             f.PagePerDay = true;
             f.SetAllArrangement(true);
             f.ReferenceNumber = CaseReference;
         },
         S("9000001/20260101/Berg/20260101Berg9000001,9000001/20260102/Berg/20260102Berg9000001,"
           "9000001/20260104/Berg/20260104Berg9000001")},
        {"10 or more in plenary lines", [](TArrangementFirms& f) { f.MinPax = 10; }, S("9000003//Firma C/Firma C9000003")},
        {"at most 6 in plenary lines", [](TArrangementFirms& f) { f.MaxPax = 6; }, S("9000004//Jens Dahl/Jens Dahl9000004")},
        {"halls 2 to 4", [](TArrangementFirms& f) { f.IncludeHallNumberCSV = S(" 2-4"); }, S("9000003//Firma C/Firma C9000003")},
        {"halls 4 and 5", [](TArrangementFirms& f) { f.IncludeHallNumberCSV = S("4,5"); }, S("9000004//Jens Dahl/Jens Dahl9000004")},
        {"out of house and tentative asked for", [](TArrangementFirms& f) { f.IncludeReservationStatusCSV = S("4,6"); },
         S("9000002///9000002,9000005///9000005")},
        {"no kind", [](TArrangementFirms& f) { f.ReservationTypeSet = {}; }, QString()},
        {"only meetings", [](TArrangementFirms& f) { f.ReservationTypeSet = {TReservationType::rtMeeting}; }, QString()},
        {"another hotel", [](TArrangementFirms& f) { f.HotelNumbers = S("2"); }, QString()},
        {"the ware group of the lines left out",
         [this](TArrangementFirms& f) {
             QStringList others = FAllGroups.split(u',');
             others.removeAll(QString::number(Count(S("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FWare))));
             f.SetWareGroupStr(others.join(u','));
         },
         QString()},
        {"their ware left out", [this](TArrangementFirms& f) { f.SetWareStr(QString::number(FWare)); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        auto firms = NewFirms(D("20260101"), D("20260102"));
        c.Set(*firms);
        firms->GetList();
        EXPECT_EQ(Rows(*firms, columns), c.Expected);
    }
    // Ware lists never set hold back no line: the same reservations as every group.
    {
        auto unset = std::make_unique<TArrangementFirms>();
        const auto all = NewFirms(D("20260101"), D("20260102"));
        unset->FromDate = all->FromDate;
        unset->ToDate = all->ToDate;
        unset->HotelNumbers = all->HotelNumbers;
        unset->ReservationTypeSet = all->ReservationTypeSet;
        unset->GetList();
        all->GetList();
        EXPECT_EQ(Rows(*unset, columns), Rows(*all, columns));
        EXPECT_GT(unset->RecordCount(), 0);
    }
    auto firms = NewFirms(D("20260101"), D("20260102"));
    firms->MinPax = 10;
    firms->GetList();
    EXPECT_EQ(firms->MaxPax, 99999);
    EXPECT_EQ(firms->FieldByName(S("ArrivalDateTime"))->AsDateTime(), TDateTime(double(D("20260102")) + 15.0 / 24));
    EXPECT_EQ(firms->FieldByName(S("CompanyName"))->AsString(), S("Firma C"));
    EXPECT_EQ(firms->FieldByName(S("FirstName"))->AsString(), S("Ida"));
    EXPECT_THROW(
        {
            firms->IncludeHallNumberCSV = S("3; DROP TABLE Reservations");
            firms->GetList();
        },
        EConvertError);
    EXPECT_THROW(
        {
            firms->IncludeHallNumberCSV.clear();
            firms->HotelNumbers = S("1) OR (1=1");
            firms->GetList();
        },
        EConvertError);
}

// Reservations whose only change in the window (the 10th to the 20th of January) is one
// of: an arrangement line, a room line, a hall line, its extension row; one made in the
// window, one cancelled in it, and one of no change.
TEST_F(TArrangementListsTest, FirmListWindowFindsTheReservationsChangedCreatedOrCancelledInIt)
{
    const TDateTime old = D("20200101"), inside(double(D("20260115")) + 10.0 / 24);
    const QString day = S("20260201");
    enum { Arrangement, Room, Hall, Extension, Unchanged, Created, Cancelled, Count_ };
    for (int i = 0; i < Count_; ++i) {
        const int reference = CaseReference + i;
        AddReservation(reference, day, day, i == Cancelled ? static_cast<int>(TReservationStatus::rsCancelled) : 0);
        Execute(S("UPDATE Reservations SET ReservationCreateDate = :D WHERE ReferenceNumber = %1").arg(reference),
                {{S("D"), TDbValue(i == Created ? inside : old)}});
        AddArrangementLine(AL + i, reference, day, {{S("LastUpdDateStamp"), TDbValue(i == Arrangement ? inside : old)}});
        AddLine(CaseLine + i, day, day, 1, 1, {{S("LastUpdDateStamp"), TDbValue(i == Room ? inside : old)}});
        Link(CaseLine + i, reference, 0);
        AddHallLine(HL + i, reference, HallOfNoHotel, NoHotelType, day, "09:00", day, "12:00",
                    {{S("LastUpdDateStamp"), TDbValue(i == Hall ? inside : old)}});
        Insert(S("ReservationsExt"), {{S("FK_ReferenceNumber"), reference}, {S("FK_GuestNumber"), 0},
                                      {S("LastUpdDateStamp"), TDbValue(i == Extension ? inside : old)}});
    }
    // The cancellation's log entry, and an older one of the unchanged reservation.
    for (const auto& [reference, when] : {std::pair{CaseReference + Cancelled, inside}, std::pair{CaseReference + Unchanged, old}}) {
        const int number = 9900000 + reference % 100;
        Insert(S("FollowUp"), {{S("FollowUpNumber"), number}, {S("Type"), 5}, {S("SubType"), 3}, {S("Date"), TDbValue(when)},
                               {S("CreatedDate"), TDbValue(when)}});
        Insert(S("ReservationFollowUpXTab"), {{S("FollowUpNumber"), number}, {S("GuestNumber"), 0}, {S("ReferenceNumber"), reference}});
    }
    const struct {
        const char* Case;
        std::function<void(TArrangementFirms&)> Set;
        QString Expected;
    } cases[] = {
        {"changed", [](TArrangementFirms& f) { f.ModifiedAfter = true; }, S("0,1,3")},
        {"changed, with hall numbers", [](TArrangementFirms& f) {
             f.ModifiedAfter = true;
             f.IncludeHallNumberCSV = S("3");
         },
         S("0,1,2,3")},
        {"created", [](TArrangementFirms& f) { f.CreatedAfter = true; }, S("5")},
        {"cancelled", [](TArrangementFirms& f) { f.CancelledAfter = true; }, S("6")},
        {"created or cancelled", [](TArrangementFirms& f) {
             f.CreatedAfter = true;
             f.CancelledAfter = true;
         },
         S("5,6")},
        {"no window", [](TArrangementFirms&) {}, S("0,1,2,3,4,5,6")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        auto firms = NewFirms(D(day.toLatin1().constData()), D(day.toLatin1().constData()));
        firms->IncludeReservationStatusCSV = S("0,7");
        firms->CreateModAfterDateFrom = D("20260110");
        firms->CreateModAfterDateTo = D("20260120");
        c.Set(*firms);
        firms->GetList();
        EXPECT_EQ(CaseReferences(*firms), c.Expected);
    }
}

// The course: its main reservation and sub-reservations through their links.
TEST_F(TArrangementListsTest, FirmListMainCourseFormFlagsTheMainCourse)
{
    const int main = CaseReference, sub = CaseReference + 1, alone = CaseReference + 2;
    const QString day = S("20260301");
    for (const int reference : {main, sub, alone})
        AddReservation(reference, day, day);
    Insert(S("ReservationReservationXtab"), {{S("FK_ReferenceNumber"), main}, {S("FK_ReferenceNumberSub"), main}});
    Insert(S("ReservationReservationXtab"), {{S("FK_ReferenceNumber"), main}, {S("FK_ReferenceNumberSub"), sub}});
    // Only the sub-reservation and the reservation without course have lines.
    AddArrangementLine(AL, sub, day);
    AddArrangementLine(AL + 1, alone, day);
    auto firms = NewFirms(D("20260301"), D("20260301"));
    firms->SortByMainCourseRef = true;
    firms->GetList();
    EXPECT_EQ(Rows(*firms, {S("ReferenceNumber"), S("IsMainCourse")}), S("9000001/True,9000002/False"));
    firms->ReferenceNumber = main;
    firms->GetList();
    EXPECT_EQ(Rows(*firms, {S("ReferenceNumber"), S("IsMainCourse")}), S("9000001/True"));
    firms->ModifiedAfter = true;
    firms->ReferenceNumber = 0;
    firms->CreateModAfterDateFrom = D("20200101");
    firms->CreateModAfterDateTo = D("20991231");
    // The main course itself has no stamped line.
    firms->GetList();
    EXPECT_EQ(CaseReferences(*firms), S("1"));
    // The main-course form has no hall-line join: hall numbers leave its window as it is.
    firms->IncludeHallNumberCSV = S("3");
    firms->GetList();
    EXPECT_EQ(CaseReferences(*firms), S("1"));
}

// --- the full firm data

// The reservation of a case: guest row 0 (and 1), addresses of the given types with names
// and lines, and the stay of the 5th to the 6th.
struct TParty {
    int Type;
    const char* First;
    const char* Last;
    const char* Attention;
    const char* Line1;
};

TEST_F(TArrangementListsTest, FullFirmDataByAddressTypeAndNameRuleAsATable)
{
    const TParty guest{1, "Anna", "Berg", "", "Guest street"}, company{2, "", "Firma A/S", "Carl", "Firm street"},
        agency{3, "", "Rejser ApS", "Rita", "Agency street"}, agent{4, "", "Agent X", "Dora", "Agent street"},
        nameless{1, "", "", "", "Guest street"};
    const struct {
        const char* Case;
        int Rule;
        QList<TParty> Parties;
        const char* Firm;
        const char* Contact;
        const char* Shown;
        const char* Address1;
    } cases[] = {
        {"rule 1: the guest shown, the company the firm", 1, {guest, company}, "Firma A/S", "Carl", "Anna Berg", "Guest street"},
        {"rule 1 without guest name: the company shown", 1, {nameless, company}, "Firma A/S", "Carl", "Firma A/S", "Firm street"},
        {"rule 2: the guest's name is the firm", 2, {guest, company}, "Anna Berg", "Carl", "Firma A/S", "Firm street"},
        {"rule 3 without company: the guest is the firm", 3, {guest, agency}, "Anna Berg", "", "Rejser ApS", "Agency street"},
        {"rule 1 without company: the agency is the firm", 1, {guest, agency}, "Rejser ApS", "Rita", "Anna Berg", "Guest street"},
        {"rule 4: the agent shown with its own third line", 4, {guest, company, agent}, "Firma A/S", "Carl", "Agent X", "Agent street"},
        {"another rule shows nobody", 7, {guest, company}, "Firma A/S", "Carl", "", ""},
    };
    int reference = CaseReference;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsNameAtHallPlan, QString::number(c.Rule));
        ++reference;
        AddReservation(reference, S("20260105"), S("20260106"));
        int address = 9000000 + (reference - CaseReference) * 10;
        for (const TParty& p : c.Parties)
            AddAddress(reference, 0, ++address, p.Type, S(p.Last), {},
                       {{S("FIRSTNAME"), S(p.First)}, {S("ATTENTIONNAME"), S(p.Attention)}, {S("ADDRESS1"), S(p.Line1)},
                        {S("ADDRESS3"), S("Own third")}, {S("COUNTRYCODE"), S("DK")}, {S("ZIPCODE"), S("8000")}, {S("City"), S("Aarhus")}});
        const TFullFirmData d = TArrangementFirms::GetFullData(reference, false, -1);
        EXPECT_EQ(d.FirmName, S(c.Firm));
        EXPECT_EQ(d.ContactName, S(c.Contact));
        EXPECT_EQ(d.ShownName, S(c.Shown));
        EXPECT_EQ(d.Address1, S(c.Address1));
        if (!d.ShownName.isEmpty())
            EXPECT_EQ(d.Address3, c.Rule == 4 ? S("Own third") : S("DK 8000 Aarhus"));
        EXPECT_EQ(d.Status, S("0"));
        EXPECT_EQ(d.ArrivalDate, S("20260105"));
    }
}

TEST_F(TArrangementListsTest, FullFirmDataReadsTheStayNotesFollowUpsAndGuestsAsTheRulesSay)
{
    SetSetting(TSetting::hsNameAtHallPlan, S("1"));
    SetSetting(TSetting::hsHeaderRatesOnSingleRes, S("Single stay"));
    SetSetting(TSetting::hsHeaderRatesOnDayMeetingRes, S("Day meeting"));
    const int r = CaseReference;
    AddReservation(r, S("20260105"), S("20260106"), 2, 1, static_cast<int>(TReservationType::rtMeeting));
    Execute(S("UPDATE Reservations SET PassportNumber = '7', ReservationCreateDate = :D WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(r),
            {{S("D"), TDbValue(TDateTime(double(D("20260101")) + 0.5))}});
    AddAddress(r, 0, 9000001, 1, S("Berg"), {}, {{S("FIRSTNAME"), S("Anna")}, {S("CompanyForm"), S("12")}});
    AddAddress(r, 1, 9000002, 1, S("Lund"), {}, {{S("FIRSTNAME"), S("Ole")}});
    // The head's room line departs two days after the reservation.
    AddLine(CaseLine, S("20260105"), S("20260108"));
    Link(CaseLine, r, 0);
    for (int page = 1; page <= 3; ++page)
        Insert(S("ReservationNotes"), {{S("ReferenceNumber"), r}, {S("GuestNumber"), 0}, {S("NotePage"), page},
                                       {S("FK_HotelCustomerNumber"), -1}, {S("Text"), S("  page %1 \n").arg(page)}});
    // The log: created by one user, then changed twice by another, then a to-do.
    const TDbResultSet staff = Query(S("SELECT TOP 2 UserIDNumber, UserIDCode FROM Personel WHERE ISNULL(UserIDCode, '') <> '' "
                                       "ORDER BY UserIDNumber"));
    ASSERT_EQ(staff.Rows.size(), 2);
    const struct {
        int SubType;
        int Type;
        int By;
        double Day;
    } log[] = {{1, 1, 0, 1}, {2, 1, 1, 2}, {2, 1, 1, 3}, {5, 4, 0, 4}};
    int number = 9900001;
    for (const auto& l : log) {
        Insert(S("FollowUp"), {{S("FollowUpNumber"), number}, {S("Type"), l.Type}, {S("SubType"), l.SubType},
                               {S("Date"), TDbValue(D("20260101"))}, {S("CreatedDate"), TDbValue(TDateTime(double(D("20260101")) + l.Day + 0.25))},
                               {S("CreatedBy"), staff.Value(l.By, 0)}});
        Insert(S("ReservationFollowUpXTab"), {{S("FollowUpNumber"), number++}, {S("GuestNumber"), 0}, {S("ReferenceNumber"), r}});
    }
    const auto moment = [](double ADay) { return TDateTime(double(D("20260101")) + ADay + 0.25); };
    const QString creator = staff.Value(0, 1).AsString(), changer = staff.Value(1, 1).AsString();

    const TFullFirmData head = TArrangementFirms::GetFullData(r, false, -1);
    EXPECT_EQ(head.ShownName, S("Anna Berg"));
    EXPECT_EQ(head.DepartureDate, S("20260108"));
    EXPECT_EQ(head.Status, S("2"));
    EXPECT_EQ(head.ReceptionNote, S("page 1"));
    EXPECT_EQ(head.ArrangementNote, S("page 2"));
    EXPECT_EQ(head.SalesNote, S("page 3"));
    EXPECT_EQ(head.ReservationTypeString, S("Day meeting"));
    EXPECT_EQ(head.PaxInternal, 12);
    EXPECT_EQ(head.PaxExternal, 7);
    EXPECT_EQ(head.CreateID, creator);
    EXPECT_EQ(head.CreateDate, DateToStr(D("20260101")));
    EXPECT_EQ(head.CreateTime, TimeToStr(TDateTime(0.5)));
    // The newest entry is a to-do: no latest change, the change before it is the last one.
    EXPECT_EQ(head.Change1ID, QString());
    EXPECT_EQ(head.Change1Date, QString());
    EXPECT_EQ(head.Change2ID, changer);
    EXPECT_EQ(head.Change2Date, DateToStr(moment(3)));
    EXPECT_EQ(TArrangementFirms::GetFullData(r, false, 0).ShownName, head.ShownName);
    EXPECT_EQ(TArrangementFirms::GetFullData(r, false, 0).Status, head.Status);

    // Without the to-do the newest entry is the second change.
    Execute(S("DELETE FROM ReservationFollowUpXTab WHERE FollowUpNumber = 9900004"));
    const TFullFirmData changed = TArrangementFirms::GetFullData(r, false, -1);
    EXPECT_EQ(changed.Change1ID, changer);
    EXPECT_EQ(changed.Change1Date, DateToStr(moment(3)));
    EXPECT_EQ(changed.Change1Time, TimeToStr(moment(3)));
    EXPECT_EQ(changed.Change2Date, DateToStr(moment(2)));

    // A guest row: its own name, no status; notes only; a guest without any address.
    const TFullFirmData ole = TArrangementFirms::GetFullData(r, false, 1);
    EXPECT_EQ(ole.ShownName, S("Ole Lund"));
    EXPECT_EQ(ole.Status, QString());
    TFullFirmData notes = TArrangementFirms::GetFullData(r, true, -1);
    EXPECT_EQ(notes.ReceptionNote + notes.ArrangementNote + notes.SalesNote, S("page 1page 2page 3"));
    notes.ReceptionNote.clear();
    notes.ArrangementNote.clear();
    notes.SalesNote.clear();
    TFullFirmData empty;
    empty.Status.clear();
    const auto same = [](const TFullFirmData& A, const TFullFirmData& B) {
        return QStringList{A.FirmName, A.ShownName, A.Address1, A.Address3, A.ContactName, A.EMail, A.CreateID, A.CreateDate,
                           A.Change1ID, A.Change2ID, A.DepartureDate, A.ArrivalDate, A.Status, A.ReservationTypeString, A.GuestType,
                           A.ReceptionNote, QString::number(A.PaxInternal + A.PaxExternal)} ==
               QStringList{B.FirmName, B.ShownName, B.Address1, B.Address3, B.ContactName, B.EMail, B.CreateID, B.CreateDate,
                           B.Change1ID, B.Change2ID, B.DepartureDate, B.ArrivalDate, B.Status, B.ReservationTypeString, B.GuestType,
                           B.ReceptionNote, QString::number(B.PaxInternal + B.PaxExternal)};
    };
    EXPECT_TRUE(same(notes, empty));
    AddReservation(r + 1, S("20260105"), S("20260106"), 0, 0, static_cast<int>(TReservationType::rtMeeting));
    TFullFirmData none = TArrangementFirms::GetFullData(r + 1, false, -1);
    EXPECT_EQ(none.ReservationTypeString, S("Single stay"));
    none.ReservationTypeString.clear();
    EXPECT_TRUE(same(none, empty));
}

// Where notes are kept per hotel, the heading reads the notes common to all hotels; a city
// left empty is the city of the address's zip code; the guest type is named.
TEST_F(TArrangementListsTest, FullFirmDataReadsTheCommonNotesTheZipCodesCityAndTheGuestType)
{
    SetSetting(TSetting::hsNameAtHallPlan, S("1"));
    const int r = CaseReference;
    AddReservation(r, S("20260105"), S("20260106"));
    const int guestType = Count(S("SELECT MIN(TypeNumber) FROM GuestTypes WHERE ISNULL(Text, '') <> ''"));
    ASSERT_GT(guestType, 0);
    Execute(S("UPDATE Reservations SET GuestType = %1 WHERE ReferenceNumber = %2").arg(guestType).arg(r));
    Insert(S("ZipCodes"), {{S("CityName"), S("Zipville")}, {S("CountryNumber"), 1}, {S("ZipCode"), S("9999")}});
    AddAddress(r, 0, 9000001, 1, S("Berg"), {},
               {{S("FIRSTNAME"), S("Anna")}, {S("COUNTRYCODE"), S("DK")}, {S("ZIPCODE"), S("9999")}});
    Execute(S("UPDATE ReservationAddress SET City = '' WHERE AddressNumber = 9000001"));
    for (const auto& [hotel, text] : {std::pair{DemoHotelCustomer, "the hotel's"}, std::pair{-1, "common"}})
        Insert(S("ReservationNotes"), {{S("ReferenceNumber"), r}, {S("GuestNumber"), 0}, {S("NotePage"), 1},
                                       {S("FK_HotelCustomerNumber"), hotel}, {S("Text"), S(text)}});
    SetSetting(TSetting::hsNotesPerHotel, S("1"));
    const TFullFirmData d = TArrangementFirms::GetFullData(r, false, -1);
    EXPECT_EQ(d.ReceptionNote, S("common"));
    EXPECT_EQ(d.Address3, S("DK 9999 Zipville"));
    EXPECT_EQ(d.GuestType, Values(S("SELECT Text FROM GuestTypes WHERE TypeNumber = %1").arg(guestType)));
    EXPECT_EQ(TArrangementFirms::GetFullData(r, true, -1).ReceptionNote, S("common"));
}

// --- the room list

// Many reservations read at once give each its own data, field for field as read on its
// own, under every name rule, and without the follow-ups the same but for the creating user
// and the changes, which come empty; a reference without a reservation gets what it gets alone.
TEST_F(TArrangementListsTest, FullFirmDataOfManyReservationsIsEachOnesOwnAsReadAlone)
{
    QList<int> references;
    for (const auto& row : Query(S("SELECT ReferenceNumber FROM Reservations WHERE GuestNumber = 0 ORDER BY ReferenceNumber")).Rows)
        references << int(row.at(0).AsInteger());
    ASSERT_GT(references.size(), 10);
    const int missing = references.last() + 1000;
    references << missing;
    const auto changes = [](const TFullFirmData& d) {
        return QStringList{d.CreateID, d.Change1ID, d.Change1Date, d.Change1Time, d.Change2ID, d.Change2Date, d.Change2Time};
    };
    const auto fields = [](const TFullFirmData& d) {
        return QStringList{d.FirmName, d.Address1, d.Address2, d.Address3, d.ShownName, d.ContactName, d.Phone, d.Cell, d.Fax, d.EMail,
                           d.CreateDate, d.CreateTime, d.DepartureDate, d.DepartureTime, d.ArrivalDate, d.ArrivalTime, d.Status,
                           d.SalesNote, d.ReceptionNote, d.ArrangementNote, d.ReservationTypeString,
                           QString::number(d.PaxInternal), QString::number(d.PaxExternal), d.GuestType};
    };
    int withChanges = 0;
    for (const int rule : {1, 2, 3, 4}) {
        SCOPED_TRACE(rule);
        SetSetting(TSetting::hsNameAtHallPlan, QString::number(rule));
        const QHash<int, TFullFirmData> read = TArrangementFirms::GetFullData(references, true);
        const QHash<int, TFullFirmData> bare = TArrangementFirms::GetFullData(references, false);
        ASSERT_EQ(read.size(), references.size());
        ASSERT_EQ(bare.size(), references.size());
        for (const int reference : references) {
            const TFullFirmData alone = TArrangementFirms::GetFullData(reference, false, -1);
            EXPECT_EQ(fields(read.value(reference)), fields(alone)) << reference;
            EXPECT_EQ(changes(read.value(reference)), changes(alone)) << reference;
            EXPECT_EQ(fields(bare.value(reference)), fields(alone)) << reference;
            EXPECT_EQ(changes(bare.value(reference)).join(QString()), QString()) << reference;
            withChanges += changes(alone).join(QString()).isEmpty() ? 0 : 1;
        }
    }
    EXPECT_GT(withChanges, 0);
}

TEST_F(TArrangementListsTest, RoomListRowsPerGuestOfALineTheHeadsDatesAndTheMainCourseForm)
{
    const int r = CaseReference, sub = CaseReference + 1, main = CaseReference + 2;
    const QString d5 = S("20260105"), d8 = S("20260108");
    AddReservation(r, d5, d8, 0, 2);
    // A double room shared by guests 1 and 2, and the head's own single room from the 6th.
    AddLine(CaseLine, d5, d8, 1, 1, {{S("Adults"), 2}});
    Link(CaseLine, r, 1);
    Link(CaseLine, r, 2);
    AddLine(CaseLine + 1, S("20260106"), d8, 1, 1, {{S("Adults"), 3}, {S("Children1"), 1}});
    Link(CaseLine + 1, r, 0);
    // The main course's own line and a sub-reservation's line, and the sub's cancelled twin.
    AddReservation(main, d5, d8);
    AddReservation(sub, d5, d8);
    AddReservation(sub + 2, d5, d8, static_cast<int>(TReservationStatus::rsCancelled));
    for (const auto& [course, member] : {std::pair{main, main}, std::pair{main, sub}, std::pair{main, sub + 2}})
        Insert(S("ReservationReservationXtab"), {{S("FK_ReferenceNumber"), course}, {S("FK_ReferenceNumberSub"), member}});
    // A tentative and a no-show reservation's lines, each of its own.
    AddReservation(sub + 3, d5, d8, static_cast<int>(TReservationStatus::rsTentative));
    AddReservation(sub + 4, d5, d8, static_cast<int>(TReservationStatus::rsNoShow));
    for (const auto& [line, reference] : {std::pair{CaseLine + 2, main}, std::pair{CaseLine + 3, sub}, std::pair{CaseLine + 4, sub + 2},
                                          std::pair{CaseLine + 5, sub + 3}, std::pair{CaseLine + 6, sub + 4}}) {
        AddLine(line, d5, d8, 2);
        Link(line, reference, 0);
    }
    const QString roomType = Values(S("SELECT Type FROM RoomTypes WHERE RoomTypeNumber = 1"));
    const QStringList columns{S("LineNumber"), S("GuestNumber"), S("NumberOfRooms"), S("ArrivalDate"), S("Adults"), S("Children1"),
                              S("TotalArrivalDate"), S("TotalDepartureDate")};
    TArrangementRoomsList rooms;
    rooms.GetList(r);
    EXPECT_EQ(Rows(rooms, columns, true),
              S("90001/1/%1/20260105/1/0/20260105/20260108,90001/2/%2/20260105/1/0/20260105/20260108,"
                "90002/0/1/20260106/3/1/20260106/20260108")
                  .arg(Count(S("SELECT TOP 1 x.GuestNumber FROM ReservationRoomLineXTab x WHERE x.LineNumber = %1").arg(CaseLine)) == 1 ? 1 : 0)
                  .arg(Count(S("SELECT TOP 1 x.GuestNumber FROM ReservationRoomLineXTab x WHERE x.LineNumber = %1").arg(CaseLine)) == 2 ? 1 : 0));
    // Exactly one of the shared line's rows counts its room.
    int shared = 0;
    for (rooms.First(); !rooms.Eof(); rooms.Next())
        if (rooms.FieldByName(S("LineNumber"))->AsInteger() == CaseLine)
            shared += rooms.FieldByName(S("NumberOfRooms"))->AsInteger();
    EXPECT_EQ(shared, 1);
    rooms.First();
    EXPECT_EQ(rooms.FieldByName(S("RoomType"))->AsString(), roomType);
    EXPECT_EQ(rooms.FieldByName(S("ArrivalDay"))->AsString(), FormatDateTime(S("dddd"), D("20260105")));

    rooms.SortByMainCourseRef = true;
    rooms.GetList(main);
    EXPECT_EQ(Rows(rooms, {S("LineNumber"), S("ReferenceNumber"), S("NumberOfRooms")}), S("90004/9000003/2"));
    // Tentative, cancelled and no-show lines stay out of the period too; a status list lets them in.
    rooms.SortByMainCourseRef = false;
    rooms.FromDate = D("20260105");
    rooms.ToDate = D("20260105");
    rooms.GetList(0);
    QStringList lines = Rows(rooms, {S("LineNumber")}, true).split(u',');
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& ALine) { return ALine.toInt() < CaseLine; }), lines.end());
    EXPECT_EQ(lines.join(u','), S("90001,90001,90002,90003,90004"));
    rooms.IncludeReservationStatusCSV = S("4,7,8");
    rooms.GetList(0);
    EXPECT_EQ(Rows(rooms, {S("LineNumber")}, true), S("90005,90006,90007"));
}

// A line shared by a cancelled and a confirmed guest of one reservation counts its rooms on
// the confirmed guest's row, whichever of the two is linked first.
TEST_F(TArrangementListsTest, RoomListCountsASharedLineOnTheRowOfAGuestThatIsListed)
{
    const QString d5 = S("20260105"), d8 = S("20260108");
    for (const int cancelledGuest : {1, 2}) {
        SCOPED_TRACE(cancelledGuest);
        const int r = CaseReference + cancelledGuest, line = CaseLine + cancelledGuest;
        AddReservation(r, d5, d8, 0, 2);
        Execute(S("UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2 AND GuestNumber = %3")
                    .arg(static_cast<int>(TReservationStatus::rsCancelled))
                    .arg(r)
                    .arg(cancelledGuest));
        AddLine(line, d5, d8, 2);
        Link(line, r, cancelledGuest);
        Link(line, r, 3 - cancelledGuest);
        TArrangementRoomsList rooms;
        rooms.GetList(r);
        EXPECT_EQ(Rows(rooms, {S("GuestNumber"), S("NumberOfRooms")}), S("%1/2").arg(3 - cancelledGuest));
    }
}

// The guests' room lines of the reservations staying in a week, as a plain select pairs them.
TEST_F(TArrangementListsTest, RoomListOfAWeekPairsTheGuestRowsAndTheirLinesOfAPlainSelect)
{
    int found = 0;
    for (const int offset : {-14, -3, 14}) {
        const TDateTime from(double(Today()) + offset), to(double(Today()) + offset + 6);
        SCOPED_TRACE(offset);
        TArrangementRoomsList rooms;
        rooms.FromDate = from;
        rooms.ToDate = to;
        rooms.GetList(0);
        const QString expected = SortedValues(
            S("SELECT CAST(r.ReferenceNumber AS VARCHAR(12)) + '/' + CAST(r.GuestNumber AS VARCHAR(6)) + '/' + CAST(x.LineNumber AS VARCHAR(12)) "
              "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "JOIN ReservationRoomLineXtab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber "
              "WHERE r.ReferenceNumber > 0 AND r.Status < 7 AND r.Status <> 4 AND r.DepartureDate >= '%1' AND r.ArrivalDate <= '%2'")
                .arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to)));
        EXPECT_EQ(Rows(rooms, {S("ReferenceNumber"), S("GuestNumber"), S("LineNumber")}, true), expected);
        // Each line's rooms are counted on one of its rows.
        const int counted = Count(S("SELECT SUM(l.NumberOfRooms) FROM ReservationRoomLine l WHERE l.LineNumber IN (SELECT x.LineNumber "
                                    "FROM ReservationRoomLineXtab x JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
                                    "AND r.GuestNumber = x.GuestNumber WHERE r.ReferenceNumber > 0 AND r.Status < 7 AND r.Status <> 4 "
                                    "AND r.DepartureDate >= '%1' AND r.ArrivalDate <= '%2')")
                                      .arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to)));
        int rows = 0;
        for (rooms.First(); !rooms.Eof(); rooms.Next())
            rows += rooms.FieldByName(S("NumberOfRooms"))->AsInteger();
        EXPECT_EQ(rows, counted);
        found += rooms.RecordCount();
    }
    EXPECT_GT(found, 0);
}

// --- the demo's conference firms

// The demo's conference booked by a company through an agency and an agent, with its
// delegations as sub-reservations, and the firm's conference that was cancelled.
TEST_F(TArrangementListsTest, TheDemoConferenceFirmsThroughEveryList)
{
    // The stays that agents booked name agents of the customer register; the conference's is none.
    const int conference = Count(S("SELECT MIN(x.ReferenceNumber) FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = "
                                   "x.AddressNumber WHERE x.AddressTypeNumber = 4 AND x.GuestNumber = 0 AND a.LINK IS NULL"));
    ASSERT_GT(conference, 0);
    const auto party = [&](int AType, const char* AColumn) {
        return Values(S("SELECT a.%1 FROM ReservationAddress a JOIN ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber "
                        "WHERE x.ReferenceNumber = %2 AND x.GuestNumber = 0 AND x.AddressTypeNumber = %3")
                          .arg(QLatin1String(AColumn))
                          .arg(conference)
                          .arg(AType));
    };
    for (const int rule : {1, 2, 3, 4}) {
        SCOPED_TRACE(rule);
        SetSetting(TSetting::hsNameAtHallPlan, QString::number(rule));
        const TFullFirmData d = TArrangementFirms::GetFullData(conference, false, -1);
        const QString guest = party(1, "FIRSTNAME") + QLatin1Char(' ') + party(1, "LASTNAME");
        EXPECT_EQ(d.FirmName, rule == 2 ? guest : party(2, "LASTNAME"));
        EXPECT_EQ(d.ContactName, party(2, "ATTENTIONNAME"));
        // Every party has a name: the rule's first party is shown (its address type is the rule).
        EXPECT_EQ(d.ShownName, rule == 1 ? guest : party(rule, "LASTNAME"));
        EXPECT_EQ(d.EMail, party(rule, "EMAIL"));
        EXPECT_FALSE(d.CreateID.isEmpty());
        EXPECT_FALSE(d.Change1Date.isEmpty());
        EXPECT_FALSE(d.Change2Date.isEmpty());
    }

    // Its days: the firm with its plenary pax, its delegations' rooms, its halls.
    const QString arrival = Values(S("SELECT ArrivalDate FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(conference));
    const TDateTime day = TString::ToDateTime(arrival);
    const int plenary = Count(S("SELECT SUM(Adults) FROM ReservationConferenceLine WHERE ReferenceNumber = %1 AND Plenum = 1").arg(conference));
    ASSERT_GT(plenary, 0);
    for (const auto& [min, max, listed] : {std::tuple{plenary, 0, true}, std::tuple{1, plenary - 1, false}}) {
        auto firms = NewFirms(day, day);
        firms->MinPax = min;
        firms->MaxPax = max;
        firms->GetList();
        EXPECT_EQ(firms->Locate(S("ReferenceNumber"), Variant(conference)), listed) << min << "-" << max;
    }
    TArrangementRoomsList rooms;
    rooms.SortByMainCourseRef = true;
    rooms.GetList(conference);
    const QString subLines = SortedValues(S("SELECT x.LineNumber FROM ReservationRoomLineXTab x JOIN ReservationReservationXtab c "
                                            "ON c.FK_ReferenceNumberSub = x.ReferenceNumber WHERE c.FK_ReferenceNumber = %1 "
                                            "AND c.FK_ReferenceNumberSub <> %1")
                                              .arg(conference));
    EXPECT_FALSE(subLines.isEmpty());
    EXPECT_EQ(Rows(rooms, {S("LineNumber")}, true), subLines);
    for (rooms.First(); !rooms.Eof(); rooms.Next())
        EXPECT_EQ(rooms.FieldByName(S("ReferenceNumber"))->AsInteger(), conference);

    // The cancelled conference, given a line on its day: found in the week of its
    // cancellation only; its hall line is left out unless status 7 is asked for.
    const int cancelled = Count(S("SELECT MIN(r.ReferenceNumber) FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                                  "WHERE r.Status = 7 AND m.ReservationType = 3 AND r.ArrivalDate = '%1'")
                                    .arg(arrival));
    ASSERT_GT(cancelled, 0);
    const QString cancelledOn = Values(S("SELECT TOP 1 f.Date FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
                                         "WHERE x.ReferenceNumber = %1 AND f.Type = 5 AND f.SubType = 3")
                                           .arg(cancelled));
    ASSERT_FALSE(cancelledOn.isEmpty());
    Insert(S("ArrangementLines"), {{S("ArrangementLineNumber"), AL}, {S("Date"), arrival}, {S("Time"), S("09:00")}, {S("Pieces"), 1}});
    Insert(S("ArrangementReservationsXtab"), {{S("ArrangementLineNumber"), AL}, {S("ReferenceNumber"), cancelled}, {S("GuestNumber"), 0},
                                              {S("PlusProductLineNumber"), 0}});
    auto firms = NewFirms(day, day);
    firms->IncludeReservationStatusCSV = S("0,7");
    firms->CancelledAfter = true;
    firms->CreateModAfterDateFrom = TDateTime(double(Today()) - 8);
    firms->CreateModAfterDateTo = TDateTime(double(Today()) - 6);
    firms->GetList();
    EXPECT_EQ(Rows(*firms, {S("ReferenceNumber")}), QString::number(cancelled));
    firms->CreateModAfterDateFrom = TDateTime(double(Today()) - 5);
    firms->CreateModAfterDateTo = Today();
    firms->GetList();
    EXPECT_EQ(firms->RecordCount(), 0);
    TArrangementHallsList halls;
    halls.GetList(cancelled, false);
    EXPECT_EQ(halls.RecordCount(), 0);
    halls.IncludeReservationStatusCSV = S("7");
    halls.GetList(cancelled, false);
    EXPECT_EQ(halls.RecordCount(), 1);
}

}   // namespace
