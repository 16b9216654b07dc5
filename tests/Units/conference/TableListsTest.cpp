// The cashier's lists of restaurant tables on the small demo hotel: a day's tables with
// their bookings and the bookings without a table against plain selects, the seatings that
// hide a booking or show its table free, balances, kitchen data and active kitchen notes.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/PlainFolioBalance.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/conference/KitchenNoteFX.h"
#include "Units/conference/TableFLC.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

class TTableListsTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    static TReservationStatusSet Statuses(std::initializer_list<TReservationStatus> AStatuses)
    {
        TReservationStatusSet set;
        for (const TReservationStatus status : AStatuses)
            set.Include(status);
        return set;
    }
    static TReservationStatusSet AllStatuses()
    {
        TReservationStatusSet set;
        for (int s = 0; s <= int(TReservationStatus::rsNoShow); ++s)
            set.Include(TReservationStatus(s));
        return set;
    }

    int TableType() const
    {
        return Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WHERE HotelNumber = %1 AND ResourceType = %2")
                         .arg(DemoHotel)
                         .arg(int(THallTypeResourceType::htrtTable)));
    }
    // The keys of the demo hotel's tables of the day, by shown number.
    QList<int> TablesOf(TDateTime ADay) const
    {
        QList<int> tables;
        for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE Istable = 1 AND HotelNumber = %1 "
                                                               "AND CONVERT(VARCHAR(8), TableDate, 112) = '%2' ORDER BY Number")
                                                    .arg(DemoHotel)
                                                    .arg(ReservationSQL::Date8(ADay)))
                                              .Rows)
            tables << row.at(0).AsInteger();
        return tables;
    }
    int SeatingNamed(const char* AName) const
    {
        return Count(QStringLiteral("SELECT SeatingNumber FROM Seating WHERE SeatingName = '%1'").arg(QLatin1String(AName)));
    }

    // ATypes: the table type when null, every type when empty.
    void Load(TTable& ATables, TDateTime ADay, const QString& ASeatings = {}, const QString& ATypes = {},
              TReservationStatusSet AStatuses = AllStatuses(), const QString& AHotels = QString::number(DemoHotel)) const
    {
        ATables.LoadData(AHotels, AStatuses, ADay, ADay, nullptr, {}, true, true, ATypes.isEmpty() && ATypes.isNull() ? QString::number(TableType()) : ATypes,
                         ASeatings, false, TDateTime(), TDateTime(), 0);
    }

    // A table booking of a case reservation on the day, at a table (0: none).
    void AddBooking(int ALine, int ATable, TDateTime ADay, const char* AFrom, const char* ATo, int AAdults = 2,
                    TReservationStatus AStatus = TReservationStatus::rsConfirmed) const
    {
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), ALine}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("GuestNo"), 0}, {QStringLiteral("ConferenceRoomNumber"), ATable ? TDbValue(ATable) : TDbValue()},
                {QStringLiteral("BookedConferenceRoomTypeNumber"), TableType()}, {QStringLiteral("TableBooking"), true},
                {QStringLiteral("TableStatus"), int(AStatus)}, {QStringLiteral("Adults"), AAdults}, {QStringLiteral("NumberOfRooms"), 1},
                {QStringLiteral("ArrivalDate"), ReservationSQL::Date8(ADay)}, {QStringLiteral("ArrivalTime"), QString::fromLatin1(AFrom)},
                {QStringLiteral("DepartureDate"), ReservationSQL::Date8(ADay)}, {QStringLiteral("DepartureTime"), QString::fromLatin1(ATo)}});
    }

    // The shown rows as "column/column/...", in the list's order.
    static QStringList Rows(TDataSet& AList, const QStringList& AColumns)
    {
        QStringList rows;
        for (AList.First(); !AList.Eof(); AList.Next()) {
            QStringList values;
            for (const QString& column : AColumns) {
                const TField* field = AList.FieldByName(column);
                values << (field->IsNull() ? QStringLiteral("-") : field->AsString());
            }
            rows << values.join(u'/');
        }
        return rows;
    }
    QStringList Selected(const QString& ASQL) const
    {
        QStringList rows;
        for (const QList<TDbValue>& row : Query(ASQL).Rows) {
            QStringList values;
            for (const TDbValue& value : row)
                values << (value.IsNull() ? QStringLiteral("-") : value.AsString());
            rows << values.join(u'/');
        }
        return rows;
    }
};

TEST_F(TTableListsTest, ADaysTablesAndBookingsEqualAPlainSelectOnAPastTodaysAndFutureDays)
{
    const QStringList columns{QStringLiteral("TableNumber"), QStringLiteral("ReservationConfLineNumber"), QStringLiteral("Status"),
                              QStringLiteral("Adults"),      QStringLiteral("ArrivalTime"),               QStringLiteral("Name"),
                              QStringLiteral("FolioNumber")};
    const TReservationStatusSet booked = Statuses({TReservationStatus::rsConfirmed, TReservationStatus::rsInhouse});
    const struct {
        int Day;
        bool AllTypes;
        TReservationStatusSet Statuses;
    } cases[] = {{-1, false, AllStatuses()}, {0, false, AllStatuses()}, {0, true, AllStatuses()}, {1, false, AllStatuses()},
                 {1, false, booked},         {2, false, AllStatuses()}, {2, true, booked}};
    int bookingsSeen = 0, unallocatedSeen = 0;
    for (const auto& c : cases) {
        const TDateTime day(double(Today()) + c.Day);
        const QString date = ReservationSQL::Date8(day);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(date).arg(c.AllTypes).arg(WordSetToCSV(c.Statuses)).toStdString());
        const QString statusIn = QStringLiteral("ISNULL(hl.TableStatus, 0) IN (%1)").arg(WordSetToCSV(c.Statuses));
        const auto types = [&](const char* AColumn) {
            return c.AllTypes ? QString() : QStringLiteral(" AND %1 = %2").arg(QLatin1String(AColumn)).arg(TableType());
        };
        const QString booking = QStringLiteral("hl.ReservationConfLineNumber, ISNULL(hl.TableStatus, 0), hl.Adults, hl.ArrivalTime, "
                                               "(SELECT MIN(ra.FIRSTNAME + ' ' + ra.LASTNAME) FROM ReservationAddressXTab x JOIN ReservationAddress ra "
                                               "ON ra.AddressNumber = x.AddressNumber WHERE x.ReferenceNumber = hl.ReferenceNumber AND x.GuestNumber = 0 "
                                               "AND x.AddressTypeNumber = 1), (SELECT MIN(f.FolioNumber) FROM FolioRestResTableChairsXTab f "
                                               "WHERE f.RestaurantReservationNumber = hl.ReservationConfLineNumber)");
        const QStringList tables = Selected(
            QStringLiteral("SELECT t.ConferenceRoomNumber, %1 FROM ConferenceRooms t LEFT JOIN ReservationConferenceLine hl "
                           "ON hl.ConferenceRoomNumber = t.ConferenceRoomNumber AND hl.TableBooking = 1 AND hl.ArrivalDate = '%2' AND %3 "
                           "WHERE t.Istable = 1 AND t.HotelNumber = %4 AND CONVERT(VARCHAR(8), t.TableDate, 112) = '%2'%5 "
                           "ORDER BY t.Number, t.ChairNumber, hl.ArrivalTime, hl.ReservationConfLineNumber")
                .arg(booking, date, statusIn)
                .arg(DemoHotel)
                .arg(types("t.ConferenceRoomTypeNumber")));
        const QStringList unallocated = Selected(
            QStringLiteral("SELECT NULL, %1 FROM ReservationConferenceLine hl JOIN ConferenceRoomTypes ct ON ct.ConferenceRoomTypeNumber = "
                           "hl.BookedConferenceRoomTypeNumber WHERE hl.TableBooking = 1 AND hl.ArrivalDate = '%2' AND %3 "
                           "AND ISNULL(hl.ConferenceRoomNumber, 0) = 0 AND ct.HotelNumber = %4%5 ORDER BY hl.ArrivalTime, hl.ReservationConfLineNumber")
                .arg(booking, date, statusIn)
                .arg(DemoHotel)
                .arg(types("hl.BookedConferenceRoomTypeNumber")));
        TTable list;
        Load(list, day, {}, c.AllTypes ? QStringLiteral("") : QString::number(TableType()), c.Statuses);
        EXPECT_EQ(Rows(list.List(), columns), tables);
        EXPECT_EQ(Rows(list.ListNotAllocated(), columns), unallocated);
        // Rows numbered in order; no filter without seatings.
        QStringList expectedIndex, index;
        for (int i = 1; i <= list.List().RecordCount(); ++i)
            expectedIndex << QString::number(i);
        index = Rows(list.List(), {QStringLiteral("Index")});
        EXPECT_EQ(index, expectedIndex);
        EXPECT_FALSE(list.List().Filtered());
        EXPECT_FALSE(list.ListNotAllocated().Filtered());
        for (const QString& row : tables)
            bookingsSeen += row.section(u'/', 1, 1) != QStringLiteral("-");
        unallocatedSeen += unallocated.size();
    }
    // The demo's evenings bring bookings of both kinds.
    EXPECT_GE(bookingsSeen, 4);
    EXPECT_GE(unallocatedSeen, 2);
}

TEST_F(TTableListsTest, CreationReadsTheSettingsAndAnEmptyTypeListTakesEveryHallType)
{
    SetSetting(TSetting::hsTableAutoRefreshInterval, QStringLiteral("45"));
    TTable tables;
    EXPECT_EQ(tables.AutoRefreshInterval(), 45);
    EXPECT_EQ(tables.CentralOfficeType(), TCentralOfficeSMX::CentralBookingType());
    EXPECT_TRUE(tables.IsGraphicTable());
    EXPECT_EQ(tables.TableDataSet(), nullptr);
    Load(tables, Today(), {}, QStringLiteral(""));
    EXPECT_EQ(tables.TableDataSet(), nullptr);
    QStringList types = tables.TypeNumbers().split(u',');
    types.sort();
    QStringList all = Values(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes")).split(u',');
    all.sort();
    EXPECT_EQ(types, all);
    // A list that is no list of numbers changes no statement: it raises, and the next load works.
    const QStringList columns{QStringLiteral("TableNumber"), QStringLiteral("ReservationConfLineNumber")};
    Load(tables, Today());
    const QStringList before = Rows(tables.List(), columns);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_ANY_THROW(Load(tables, Today(), {}, QString::number(TableType()), AllStatuses(), QStringLiteral("1) OR (1=1")));
    EXPECT_ANY_THROW(Load(tables, Today(), QStringLiteral("2;DROP"), QString::number(TableType())));
    TTable again;
    Load(again, Today());
    EXPECT_EQ(Rows(again.List(), columns), before);
}

TEST_F(TTableListsTest, SeatingsHideABookingWhileItsTableShowsAndOtherwiseShowTheTableFree)
{
    const TDateTime today = Today();
    const QList<int> tables = TablesOf(today);
    ASSERT_EQ(tables.size(), 2);
    // The business day starts before the breakfast seating, which then lies on the day.
    SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("05:00"));
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, ReservationSQL::Date8(today), ReservationSQL::Date8(today), int(TReservationStatus::rsConfirmed));
    // Breakfast at the first table, where the seated dinner party sits tonight; a lunch and a
    // late party at the second, whose demo booking is at 20:00; a breakfast without table.
    AddBooking(CaseLine, tables[0], today, "07:00", "08:00");
    AddBooking(CaseLine + 1, tables[1], today, "12:00", "13:00");
    AddBooking(CaseLine + 2, 0, today, "07:30", "08:30");
    const QString breakfast = QString::number(SeatingNamed("Frokost")), dinner = QString::number(SeatingNamed("Middag"));
    const QStringList columns{QStringLiteral("TableNumber"), QStringLiteral("ReservationConfLineNumber"), QStringLiteral("ArrivalTime"),
                              QStringLiteral("Name")};
    const QString t0 = QString::number(tables[0]), t1 = QString::number(tables[1]);
    const QString holm = Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 "
                                               "AND ArrivalTime = '19:00'").arg(tables[0]));
    const QString bech = Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 "
                                               "AND ArrivalTime = '20:00'").arg(tables[1]));
    const struct {
        QString Seatings;
        QStringList Tables;
        QStringList Unallocated;
    } cases[] = {
        // Every row without seatings.
        {QString(),
         {t0 + QStringLiteral("/%1/07:00/").arg(CaseLine), t0 + QStringLiteral("/") + holm + QStringLiteral("/19:00/Anne Holm"),
          t1 + QStringLiteral("/%1/12:00/").arg(CaseLine + 1), t1 + QStringLiteral("/") + bech + QStringLiteral("/20:00/Anne Bech")},
         {QStringLiteral("-/%1/07:30/").arg(CaseLine + 2)}},
        // Breakfast: the first table shows its breakfast once; both of the second table's
        // bookings lie outside, and it still shows, once and free.
        {breakfast, {t0 + QStringLiteral("/%1/07:00/").arg(CaseLine), t1 + QStringLiteral("/-/-/-")}, {QStringLiteral("-/%1/07:30/").arg(CaseLine + 2)}},
        // Dinner: the evening's parties, the unallocated breakfast hidden.
        {dinner, {t0 + QStringLiteral("/") + holm + QStringLiteral("/19:00/Anne Holm"), t1 + QStringLiteral("/") + bech + QStringLiteral("/20:00/Anne Bech")}, {}},
        {breakfast + QStringLiteral(",") + dinner,
         {t0 + QStringLiteral("/%1/07:00/").arg(CaseLine), t0 + QStringLiteral("/") + holm + QStringLiteral("/19:00/Anne Holm"),
          t1 + QStringLiteral("/") + bech + QStringLiteral("/20:00/Anne Bech")},
         {QStringLiteral("-/%1/07:30/").arg(CaseLine + 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seatings.toStdString());
        TTable list;
        Load(list, today, c.Seatings);
        EXPECT_EQ(Rows(list.List(), columns), c.Tables);
        EXPECT_EQ(Rows(list.ListNotAllocated(), columns), c.Unallocated);
        EXPECT_EQ(list.List().Filtered(), !c.Seatings.isEmpty());
    }
    // A table whose only booking lies outside shows free: the second table under breakfast
    // once the lunch is gone.
    Execute(QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(CaseLine + 1));
    TTable list;
    Load(list, today, breakfast);
    EXPECT_EQ(Rows(list.List(), columns), (QStringList{t0 + QStringLiteral("/%1/07:00/").arg(CaseLine), t1 + QStringLiteral("/-/-/-")}));
}

TEST_F(TTableListsTest, SeatingPeriodsGiveTheSameAnswersUnderAOneDigitHourFormat)
{
    SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("06:00"));
    const auto time = [](const char* ATime) { return TDbValue(TString::ToTime(QString::fromLatin1(ATime))); };
    Execute(QStringLiteral("INSERT INTO Seating (SeatingNumber, SeatingName, SeatingStartTime, SeatingEndTime) VALUES "
                           "(901, 'Dinner', :S1, :E1), (902, 'Night', :S2, :E2), (903, 'Late', :S3, :E3), (904, 'Morning', :S4, :E4)"),
            {{QStringLiteral("S1"), time("18:00")}, {QStringLiteral("E1"), time("22:00")}, {QStringLiteral("S2"), time("00:30")},
             {QStringLiteral("E2"), time("02:00")}, {QStringLiteral("S3"), time("22:00")}, {QStringLiteral("E3"), time("06:00")},
             {QStringLiteral("S4"), time("06:00")}, {QStringLiteral("E4"), time("10:00")}});
    const TDateTime day = TString::ToDateTime(QStringLiteral("20250505"));
    const auto at = [day](const char* ATime, int ANextDay = 0) {
        return TDateTime(double(day) + ANextDay + double(TString::ToTime(QString::fromLatin1(ATime))));
    };
    const struct {
        const char* Seating;
        TDateTime Start, End;
        bool Within;
    } cases[] = {
        {"901", at("21:00"), at("23:00"), true},
        {"901", at("22:00"), at("23:00"), false},
        {"902", at("01:00", 1), at("01:30", 1), true},
        {"902", at("01:00"), at("01:30"), false},
        // An end equal to the day start lies on the next day; a start equal to it does not.
        {"903", at("05:00", 1), at("05:30", 1), true},
        {"904", at("07:00"), at("08:00"), true},
        {"904", at("07:00", 1), at("08:00", 1), false},
    };
    TFormatSettings oneDigit = FormatSettings();
    oneDigit.ShortTimeFormat = QStringLiteral("h:nn");
    oneDigit.LongTimeFormat = QStringLiteral("h:nn:ss");
    for (const bool useOneDigit : {false, true}) {
        TScopedFormatSettings format;
        if (useOneDigit)
            FormatSettings() = oneDigit;
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.Seating)).arg(double(c.Start)).arg(useOneDigit).toStdString());
            EXPECT_EQ(TTable::CurrentBookingIsWithinSeatingPeriods(c.Start, c.End, day, QString::fromLatin1(c.Seating)), c.Within);
        }
    }
}

TEST_F(TTableListsTest, BalancesKitchenDataAndActiveKitchenNotesOfTheSeatedTable)
{
    const TDateTime today = Today();
    const int seated = Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE TableBooking = 1 AND TableStatus = %1 "
                                            "AND ArrivalDate = '%2' AND ConferenceRoomNumber > 0")
                                 .arg(int(TReservationStatus::rsInhouse))
                                 .arg(ReservationSQL::Date8(today)));
    const int folio = Count(QStringLiteral("SELECT FolioNumber FROM FolioRestResTableChairsXTab WHERE RestaurantReservationNumber = %1").arg(seated));
    ASSERT_GT(folio, 0);
    // A wine and a part payment on the dinner folio.
    for (const auto& [price, payment] : {std::pair<double, int>{240, 0}, {100, 1}})
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, AccountNumber, WareNumber, PriceOverwrite, Pieces, "
                               "Debit, MovedDeleted, ShowOnBillFlag, TextOverwrite, Payment, DateStamp, RealDateTimeforTransaction, CurrencyNumber, "
                               "FK_DepartmentNumber, UserIDNumber, OriginalGlobalTransactionNumber) VALUES (%1, 1, 1, 1, %2, 1, 1, 0, 1, 'Case', %3, "
                               "%4, %4, 1, 1, 1, 1)")
                    .arg(folio)
                    .arg(price)
                    .arg(payment)
                    .arg(double(today)));
    TTable tables;
    Load(tables, today);
    TClientDataSet& list = tables.List();
    int steps = 0;
    tables.UpdateSaldo([&steps](int AStep) { steps += AStep; });
    EXPECT_EQ(steps, list.RecordCount());
    EXPECT_EQ(list.RecNo(), 1);
    ASSERT_TRUE(list.Locate(QStringLiteral("ReservationConfLineNumber"), seated));
    const double function = Query(QStringLiteral("SELECT dbo.GetFolioBalance(%1)").arg(folio)).Value(0, 0).AsFloat();
    const double plain = Query(TestSupport::PlainFolioBalanceSQL(QString::number(folio))).Value(0, 0).AsFloat();
    EXPECT_NE(plain, 0);
    EXPECT_DOUBLE_EQ(list.FieldByName(QStringLiteral("Balance"))->AsFloat(), function);
    EXPECT_DOUBLE_EQ(list.FieldByName(QStringLiteral("Balance"))->AsFloat(), plain);
    // Rows without folio keep no balance.
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(QStringLiteral("FolioNumber"))->IsNull())
            EXPECT_TRUE(list.FieldByName(QStringLiteral("Balance"))->IsNull());

    // The seated row gets its table and chair's latest kitchen statement (this morning's
    // breakfast at that chair); the current row stays.
    TKitchenNoteFX notes;
    notes.SelectForTableChair();
    list.Last();
    const int current = list.RecNo();
    tables.LoadKitchenData(notes);
    EXPECT_EQ(list.RecNo(), current);
    const QString latest = Values(QStringLiteral("SELECT kn.Init FROM KitchenStatement ks JOIN KitchenNote kn ON kn.KitchenNoteNumber = ks.KitchenNoteNumber "
                                                 "JOIN FolioRestResTableChairsXTab x ON x.FolioNumber = ks.FolioNumber JOIN Folios f ON f.FolioNumber = ks.FolioNumber "
                                                 "JOIN ConferenceRooms t ON t.ConferenceRoomNumber = x.TableNumber AND t.ChairNumber = x.ChairNumber "
                                                 "WHERE f.OpenFolio = 1 AND t.ConferenceRoomNumber = (SELECT ConferenceRoomNumber FROM ReservationConferenceLine "
                                                 "WHERE ReservationConfLineNumber = %1) ORDER BY ks.Printed DESC")
                                      .arg(seated))
                               .section(u',', 0, 0);
    ASSERT_FALSE(latest.isEmpty());
    ASSERT_TRUE(list.Locate(QStringLiteral("ReservationConfLineNumber"), seated));
    EXPECT_EQ(list.FieldByName(QStringLiteral("LastKitchenNote"))->AsString(), latest);
    EXPECT_FALSE(list.FieldByName(QStringLiteral("LastKitchenTime"))->IsNull());
    int withKitchen = 0;
    for (list.First(); !list.Eof(); list.Next())
        withKitchen += !list.FieldByName(QStringLiteral("LastKitchenNote"))->IsNull();
    EXPECT_EQ(withKitchen, 1);

    // No kitchen statement on the dinner folio yet; one makes its note active, asked of the
    // rows the list shows, whose filter stays.
    EXPECT_FALSE(tables.ActiveKitchenNotesExists());
    Execute(QStringLiteral("INSERT INTO KitchenStatement (FolioNumber, KitchenNoteNumber, Printed, Changed) VALUES (%1, 1, :P, 0)").arg(folio),
            {{QStringLiteral("P"), TDbValue(TDateTime(double(today) + 0.8))}});
    SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("05:00"));
    const QString dinner = QString::number(SeatingNamed("Middag")), breakfast = QString::number(SeatingNamed("Frokost"));
    Load(tables, today, dinner);
    EXPECT_TRUE(tables.ActiveKitchenNotesExists());
    EXPECT_TRUE(tables.List().Filtered());
    EXPECT_EQ(tables.List().Filter(), QStringLiteral("DoNotShow = False"));
    // Under breakfast the seated dinner's table shows free, without its note.
    Load(tables, today, breakfast);
    EXPECT_FALSE(tables.ActiveKitchenNotesExists());
}

}   // namespace
