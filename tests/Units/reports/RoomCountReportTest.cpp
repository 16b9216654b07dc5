// The room count ("Control - Room Count") and the room occupancy per room and month
// ("Control - Occupancy Room") on the small demo hotel, opened through the reports main
// window's actions on the offscreen platform. Three rooms get owners; their room lines (and
// for the occupancy every room's) are counted by plain SQL per room and month or day and
// compared with the windows' count tables, the PDF rows (pdftotext) and the spreadsheet
// (openpyxl or xlrd). The edge cases move demo bookings of the hotel into a room emptied for
// them, in months the demo leaves free.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/economy/OccupancyRoom_W10.h"
#include "Units/reports/economy/OwnerReservation_W10.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Day8(const QDate& ADate) { return ADate.toString(S("yyyyMMdd")); }
QDate DateOf8(const QString& AText) { return QDate::fromString(AText.left(8), S("yyyyMMdd")); }
TDateTime At(int AYear, int AMonth, int ADay) { return DateTimeFromQDate(QDate(AYear, AMonth, ADay)); }

// The whitespace-separated fields of the first PDF line that begins with the room number.
QStringList PdfRow(const QString& AText, const QString& ANumber)
{
    const QRegularExpression blanks(S("\\s+"));
    for (const QString& line : AText.split(QLatin1Char('\n'))) {
        const QStringList fields = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (!fields.isEmpty() && fields.first() == ANumber)
            return fields;
    }
    return {};
}

// One room line as the plain select reads it.
struct TLine {
    int Line = 0;
    QString Number;
    QDate Arrival, Departure;
    int Rooms = 0;
};

class RoomCountReportTest : public TReportActionTest {
protected:
    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        // The three rooms of the hotel with the most room lines get the first two owners.
        const TDbResultSet rooms = Query(S("SELECT TOP 3 ro.RoomNumber, ro.Number FROM Rooms ro JOIN ReservationRoomline l ON "
                                           "l.RoomNumber = ro.RoomNumber WHERE ro.HotelNumber = 1 GROUP BY ro.RoomNumber, ro.Number "
                                           "ORDER BY COUNT(*) DESC, ro.RoomNumber"));
        const TDbResultSet owners = Query(S("SELECT TOP 2 CustomerNumber FROM Customer WHERE CustomerTypeNumber <> 7 AND "
                                            "ISNULL(HotelNumber, 0) = 0 ORDER BY CustomerNumber"));
        ASSERT_EQ(rooms.RowCount(), 3);
        ASSERT_EQ(owners.RowCount(), 2);
        for (int i = 0; i < 3; ++i) {
            Fixture << rooms.Value(i, 1).AsString().trimmed();
            Owner[i] = owners.Value(std::min(i, 1), 0).AsInteger();
            Execute(S("UPDATE Rooms SET CustomerNumber = :C WHERE RoomNumber = :R"),
                    {{S("C"), Owner[i]}, {S("R"), rooms.Value(i, 0).AsInteger()}});
            RoomKeys << rooms.Value(i, 0).AsInteger();
        }
        // The owned rooms: these three and those the demo lets for owners.
        for (const QList<TDbValue>& row : Query(S("SELECT Number FROM Rooms WHERE CustomerNumber > 0")).Rows)
            Owned << row.at(0).AsString().trimmed();
        Owned.sort();
        Fixture.sort();
    }

    template <typename TForm>
    TForm* Open(const char* AAction)
    {
        TForm* form = OpenThroughAction<TForm>(AAction);
        EXPECT_NE(form, nullptr);
        if (form)
            form->bbtnSelectAllTypesClick(true);
        return form;
    }

    // The room lines of the hotel's reservations (statuses 0 to 6) in house in the period,
    // of a room whose number the list names (every allocated room for an empty list);
    // AExtra adds a condition on the reservation rows r, their lines rl and the rooms ro.
    QList<TLine> Lines(const QDate& AFrom, const QDate& ATo, const QStringList& ANumbers, const QString& AExtra = QString()) const
    {
        const QString rooms = ANumbers.isEmpty() ? S("ro.RoomNumber > 0") : S("ro.Number IN (%1)").arg(ANumbers.join(u','));
        const TDbResultSet rows = Query(
            S("SELECT rl.LineNumber, ro.Number, rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms FROM ReservationRoomline rl "
              "JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber WHERE %1 AND rl.ArrivalDate <= '%3' "
              "AND (rl.DepartureDate > '%2' OR rl.DepartureDate = rl.ArrivalDate) AND rl.LineNumber IN (SELECT x.LineNumber "
              "FROM ReservationRoomLineXTab x JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
              "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber JOIN ReservationRoomline rl2 ON rl2.LineNumber = x.LineNumber "
              "WHERE r.Status BETWEEN 0 AND 6 AND r.ReferenceNumber > 0 AND m.HotelNumber = 1 %4) ORDER BY rl.LineNumber")
                .arg(rooms, Day8(AFrom), Day8(ATo), AExtra));
        QList<TLine> lines;
        for (int i = 0; i < rows.RowCount(); ++i)
            lines << TLine{int(rows.Value(i, 0).AsInteger()), rows.Value(i, 1).AsString().trimmed(), DateOf8(rows.Value(i, 2).AsString()),
                           DateOf8(rows.Value(i, 3).AsString()), int(rows.Value(i, 4).AsInteger())};
        return lines;
    }

    // Per room number the room count's columns (1 to 31) and total, by stays or nights.
    using TCounts = std::map<QString, std::map<int, int>>;
    static TCounts RoomCounts(const QList<TLine>& ALines, const QDate& AFrom, const QDate& ATo, bool ANights, bool AByMonth)
    {
        TCounts counts;
        for (const TLine& l : ALines) {
            const QDate first = std::max(AFrom, l.Arrival), last = std::min(ATo, l.Departure);
            const auto add = [&](const QDate& d) {
                ++counts[l.Number][AByMonth ? d.month() : d.day()];
                ++counts[l.Number][0];
            };
            if (!ANights)
                add(first);
            else
                for (QDate d = first; d < last; d = d.addDays(1))
                    add(d);
        }
        return counts;
    }

    // Per room number and month (0 the year) the occupancy's nights and stays.
    struct TMonth {
        int Nights = 0, Stays = 0;
    };
    using TYear = std::map<QString, std::map<int, TMonth>>;
    static TYear Occupancy(const QList<TLine>& ALines, const QDate& AFrom, const QDate& ATo)
    {
        TYear year;
        for (const TLine& l : ALines) {
            const QDate first = std::max(AFrom, l.Arrival), last = ATo < l.Departure ? ATo : l.Departure.addDays(-1);
            if (last < first)
                continue;
            QSet<int> months;
            for (QDate d = first; d <= last; d = d.addDays(1)) {
                year[l.Number][d.month()].Nights += l.Rooms;
                months << d.month();
                year[l.Number][0].Nights += l.Rooms;
            }
            for (int m : months)
                year[l.Number][m].Stays += l.Rooms;
            year[l.Number][0].Stays += l.Rooms;
        }
        return year;
    }

    static int Even(double AValue) { return int(std::nearbyint(AValue)); }

    // The count table's row of a room number, or false.
    static bool LocateNumber(TClientDataSet& ATable, const QString& ANumber)
    {
        for (ATable.First(); !ATable.Eof(); ATable.Next())
            if (ATable.FieldByName(S("Number"))->AsString().trimmed() == ANumber)
                return true;
        return false;
    }

    QStringList Owned;     // every owned room's number
    QStringList Fixture;   // the three rooms the fixture gives owners
    QList<int> RoomKeys;
    int Owner[3] = {0, 0, 0};
};

TEST_F(RoomCountReportTest, RoomCountNightsAndStaysOfTheOwnedRoomsByMonthAndDayAsTheRoomLinesGiveThem)
{
    auto* form = Open<TOwnerReservationsfrm>("aAllocationCheck");
    ASSERT_NE(form, nullptr);
    const int year = QDateFromDateTime(THotelSetupTX::SystemDateGet()).year();
    const QDate from(year, 1, 1), to(year, 12, 31);
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), from);
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), to);
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    form->btnRoomsAll->click();
    QStringList filled = form->edRoomNo->text().split(u',');
    filled.sort();
    EXPECT_EQ(filled, Owned);
    SaveScreenshot(MainPicture(), S("room_count_window"));
    // The window's own criteria, its filter panel alone.
    form->Criteria()->MenuButton(TUsageType::utFilters)->click();
    SaveScreenshot(MainPicture(), S("room_count_filters"));

    // The year by nights, then by stays; the PDF row of each owned room as the counts give it.
    form->rbNumberOfDays->setChecked(true);
    const QList<TLine> lines = Lines(from, to, Owned);
    ASSERT_FALSE(lines.isEmpty());
    for (const bool nights : {true, false}) {
        (nights ? form->rbNumberOfDays : form->rbNumberOfStays)->setChecked(true);
        const QString text = PdfText(*form, nights ? "count_nights" : "count_stays");
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        EXPECT_TRUE(text.contains(S("Room No. Count for %1").arg(year)));
        EXPECT_TRUE(text.contains(S("Showing: Number of %1").arg(nights ? S("Days") : S("Stays"))));
        EXPECT_TRUE(text.contains(S("Occupancy % is not comparable with Occupancy report/plan")));
        EXPECT_EQ(text.contains(S("Occ. %")), nights);
        const TCounts expected = RoomCounts(lines, from, to, nights, true);
        TClientDataSet& table = *form->cdsReservations();
        EXPECT_EQ(table.RecordCount(), int(expected.size()));
        for (const auto& [number, counts] : expected) {
            ASSERT_TRUE(LocateNumber(table, number)) << number.toStdString();
            QStringList row{number, table.FieldByName(S("RoomType"))->AsString()};
            for (int m = 1; m <= 12; ++m) {
                const int count = counts.count(m) ? counts.at(m) : 0;
                EXPECT_EQ(table.FieldByName(S("Count%1").arg(m))->AsInteger(), count) << number.toStdString() << " month " << m;
                if (count > 0)
                    row << QString::number(count);
            }
            EXPECT_EQ(table.FieldByName(S("Total"))->AsInteger(), counts.at(0));
            row << QString::number(counts.at(0));
            if (nights)
                row << FormatFloat(S("0.00"), counts.at(0) * 100.0 / from.daysInYear());
            EXPECT_EQ(PdfRow(text, number), row) << number.toStdString();
        }
        EXPECT_EQ(GetEmailInfo()->Subject, S("Room No. Count for %1").arg(year));
    }

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("room_count_preview"));

    // A month by days: a column per day of the month.
    form->rbGroupByDays->click();
    form->rbNumberOfDays->setChecked(true);
    const QDate mfrom = QDateFromDateTime(form->FromDate()), mto = QDateFromDateTime(form->ToDate());
    EXPECT_EQ(mfrom.day(), 1);
    EXPECT_EQ(mto, mfrom.addMonths(1).addDays(-1));
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(TReportBuilderComponent::ExcelColSpacing(), 18000);
    EXPECT_EQ(form->ReportObj().Count(), 2 * mfrom.daysInMonth());
    const TCounts days = RoomCounts(Lines(mfrom, mto, Owned), mfrom, mto, true, false);
    TClientDataSet& table = *form->cdsReservations();
    EXPECT_EQ(table.RecordCount(), int(days.size()));
    for (const auto& [number, counts] : days) {
        ASSERT_TRUE(LocateNumber(table, number));
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(table.FieldByName(S("Count%1").arg(d))->AsInteger(), counts.count(d) ? counts.at(d) : 0) << number.toStdString() << " day " << d;
    }
    EXPECT_EQ(GetEmailInfo()->Subject, S("Room No. Count for %1").arg(QLocale().standaloneMonthName(mfrom.month())));

    // The spreadsheet of the month holds every room's total.
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
    const QStringList cells = sheet.split(QLatin1Char('\n'));
    for (const auto& [number, counts] : days) {
        EXPECT_TRUE(cells.contains(number) || cells.contains(number + S(".0"))) << number.toStdString();
        const QString total = QString::number(counts.at(0));
        EXPECT_TRUE(cells.contains(total) || cells.contains(total + S(".0"))) << total.toStdString();
    }
}

TEST_F(RoomCountReportTest, EachOwnerExclusionLeavesOutItsBookings)
{
    // A booking line of each owned room is made the owner's: by the booking's button, an
    // owner product on the line, the owner as the guest.
    const int year = QDateFromDateTime(THotelSetupTX::SystemDateGet()).year();
    const QDate from(year, 1, 1), to(year, 12, 31);
    const QList<TLine> all = Lines(from, to, Fixture);
    QMap<QString, int> lineOf;
    for (const TLine& l : all)
        if (!lineOf.contains(l.Number))
            lineOf[l.Number] = l.Line;
    ASSERT_EQ(lineOf.size(), 3);
    const int product = Query(S("SELECT TOP 1 ProductNumber FROM Products WHERE IsOwnerProduct = 1")).Value(0, 0).AsInteger();
    ASSERT_GT(product, 0);
    const int button = lineOf[Fixture[0]], owned = lineOf[Fixture[1]], guest = lineOf[Fixture[2]];
    Execute(S("UPDATE Reservations SET ExcludeAutoProfile = 1 WHERE EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE "
              "x.ReferenceNumber = Reservations.ReferenceNumber AND x.GuestNumber = Reservations.GuestNumber AND x.LineNumber = :L)"),
            {{S("L"), button}});
    Execute(S("UPDATE ReservationRoomline SET ProductNumber = :P WHERE LineNumber = :L"), {{S("P"), product}, {S("L"), owned}});
    Execute(S("UPDATE Reservations SET ProductNumber = :P WHERE EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE "
              "x.ReferenceNumber = Reservations.ReferenceNumber AND x.GuestNumber = Reservations.GuestNumber AND x.LineNumber = :L)"),
            {{S("P"), product}, {S("L"), owned}});
    const int ownerOfGuestRoom = Query(S("SELECT CustomerNumber FROM Rooms WHERE Number = :N AND HotelNumber = 1"), {{S("N"), Fixture[2].toInt()}})
                                     .Value(0, 0)
                                     .AsInteger();
    Execute(S("UPDATE ReservationAddress SET Link = :C WHERE AddressType = 1 AND AddressNumber IN (SELECT a.AddressNumber FROM "
              "ReservationAddressXTab a JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = a.ReferenceNumber WHERE x.LineNumber = :L)"),
            {{S("C"), ownerOfGuestRoom}, {S("L"), guest}});

    auto* form = Open<TOwnerReservationsfrm>("aAllocationCheck");
    ASSERT_NE(form, nullptr);
    form->edRoomNo->setText(Fixture.join(u','));
    form->rbNumberOfDays->setChecked(true);
    const struct {
        QCheckBox* Toggle;
        int Line;
        const char* Text;
    } cases[] = {{form->cbExcludeOwnerButton, button, "Excluded by: Owner button"},
                 {form->cbExcludeOwnerProduct, owned, "Excluded by: Owner product"},
                 {form->cbExcludeOwnerCustomer, guest, "Excluded by: Owner guest"}};
    for (const auto& c : cases) {
        for (const auto& other : cases)
            other.Toggle->setChecked(other.Toggle == c.Toggle);
        QList<TLine> kept;
        for (const TLine& l : all)
            if (l.Line != c.Line)
                kept << l;
        ASSERT_LT(kept.size(), all.size());
        const QString text = PdfText(*form, "excluded");
        EXPECT_TRUE(text.contains(S(c.Text))) << c.Text;
        const TCounts expected = RoomCounts(kept, from, to, true, true);
        TClientDataSet& table = *form->cdsReservations();
        for (const auto& [number, counts] : expected) {
            ASSERT_TRUE(LocateNumber(table, number)) << c.Text;
            EXPECT_EQ(table.FieldByName(S("Total"))->AsInteger(), counts.at(0)) << c.Text << " " << number.toStdString();
        }
    }
}

TEST_F(RoomCountReportTest, OccupancyRoomPerRoomAndMonthAndTheSummaryAsTheRoomLinesGiveThem)
{
    auto* form = Open<TOccupancyRoomFrm>("aRoomOccupancy");
    ASSERT_NE(form, nullptr);
    const int year = QDateFromDateTime(THotelSetupTX::SystemDateGet()).year();
    const QDate from(year, 1, 1), to(year, 12, 31);
    // The system date from the main window's calendar gives its whole year.
    form->SetFromDate(THotelSetupTX::SystemDateGet());
    form->SetToDate(THotelSetupTX::SystemDateGet());
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), from);
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), to);
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    SaveScreenshot(MainPicture(), S("occupancy_room_window"));
    // Unallocated lines share one row without a number; the rooms are compared below.
    form->cbShowUnallocated->setChecked(false);
    const QString text = PdfText(*form, "occupancy_room");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    EXPECT_TRUE(text.contains(S("Occupancy Room for %1").arg(year)));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Occupancy Room for %1").arg(year));
    EXPECT_EQ(form->ReportObj().Count(), 12 * 7);
    const TYear expected = Occupancy(Lines(from, to, {}), from, to);
    ASSERT_GE(expected.size(), 10u);
    TClientDataSet& table = *form->cdsReservations();
    EXPECT_EQ(table.RecordCount(), int(expected.size()));
    int sums[13][2] = {};
    for (const auto& [number, months] : expected) {
        ASSERT_TRUE(LocateNumber(table, number)) << number.toStdString();
        QStringList row{number};
        for (int m = 1; m <= 12; ++m) {
            const TMonth f = months.count(m) ? months.at(m) : TMonth{};
            const int length = f.Stays > 0 ? Even(double(f.Nights) / f.Stays) : 0;
            const int occ = f.Nights > 0 ? Even(f.Nights * 100.0 / QDate(year, m, 1).daysInMonth()) : 0;
            EXPECT_EQ(table.FieldByName(S("NightCount%1").arg(m))->AsInteger(), f.Nights) << number.toStdString() << " " << m;
            EXPECT_EQ(table.FieldByName(S("StayCount%1").arg(m))->AsInteger(), f.Stays) << number.toStdString() << " " << m;
            EXPECT_EQ(table.FieldByName(S("StayLength%1").arg(m))->AsInteger(), length);
            EXPECT_EQ(table.FieldByName(S("OccPercent%1").arg(m))->AsInteger(), occ);
            for (int v : {f.Nights, length})
                if (v > 0)
                    row << QString::number(v);
            if (occ > 0)
                row << QString::number(occ) + S("%");
            sums[m][0] += f.Nights;
            sums[m][1] += f.Stays;
        }
        const TMonth y = months.at(0);
        EXPECT_EQ(table.FieldByName(S("Total"))->AsInteger(), y.Nights);
        EXPECT_EQ(table.FieldByName(S("TotalStayCount"))->AsInteger(), y.Stays);
        row << QString::number(y.Nights) << QString::number(Even(double(y.Nights) / y.Stays))
            << FormatFloat(S("###"), y.Nights * 100.0 / from.daysInYear()) + S("%");
        EXPECT_EQ(PdfRow(text, number), row) << number.toStdString();
        sums[0][0] += y.Nights;
        sums[0][1] += y.Stays;
    }
    // The summary: the column sums, stay length and occupancy over every room row.
    const int rooms = int(expected.size());
    for (int m = 0; m <= 12; ++m) {
        const QString name = m == 0 ? S("Year:") : QLocale().standaloneMonthName(m) + S(":");
        const QStringList fields = PdfRow(text, name);
        QStringList row{name, S("Nights:"), QString::number(sums[m][0]), S("Stay"), S("lenght:")};
        if (sums[m][1] > 0)
            row << QString::number(Even(double(sums[m][0]) / sums[m][1]));
        const int days = m == 0 ? from.daysInYear() : QDate(year, m, 1).daysInMonth();
        row << S("Occ") << S("percent") << QString::number(Even(sums[m][0] * 100.0 / (double(rooms) * days))) + S("%");
        EXPECT_EQ(fields, row) << name.toStdString();
    }

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("occupancy_room_preview"));

    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
    const QStringList cells = sheet.split(QLatin1Char('\n'));
    for (const auto& [number, months] : expected) {
        EXPECT_TRUE(cells.contains(number) || cells.contains(number + S(".0"))) << number.toStdString();
        const QString total = QString::number(months.at(0).Nights);
        EXPECT_TRUE(cells.contains(total) || cells.contains(total + S(".0"))) << total.toStdString();
    }
}

TEST_F(RoomCountReportTest, NumberOfDaysSetsTheMonthAndTheToDateFollowsTheFromDate)
{
    auto* form = Open<TOwnerReservationsfrm>("aAllocationCheck");
    ASSERT_NE(form, nullptr);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const QDate month(today.year(), today.month(), 1);
    form->rbNumberOfDays->click();
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), month);
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), month.addMonths(1).addDays(-1));
    EXPECT_TRUE(form->rbGroupByMonth->isChecked()) << "the grouping stays";
    form->rbGroupByMonth->click();
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(today.year(), 1, 1));
    form->rbNumberOfStays->click();
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), month);

    // The occupancy's period is the from-date's calendar year, whatever the to-date given.
    auto* occupancy = Open<TOccupancyRoomFrm>("aRoomOccupancy");
    ASSERT_NE(occupancy, nullptr);
    occupancy->cbNoShow->setChecked(true);
    occupancy->SetFromDate(At(2024, 5, 5));
    occupancy->SetToDate(At(2023, 1, 1));
    EXPECT_EQ(occupancy->FromDate().Value(), At(2024, 1, 1).Value());
    EXPECT_DOUBLE_EQ(occupancy->ToDate().Value(), EndOfTheDay(At(2024, 12, 31)).Value());
    EXPECT_EQ(CheckedStatuses(*occupancy), (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    form = Open<TOwnerReservationsfrm>("aAllocationCheck");
    ASSERT_NE(form, nullptr);
    const struct {
        bool ByMonth;
        TDateTime From, To;
        QDate First, Last;
    } cases[] = {{true, At(2024, 6, 15), At(2027, 2, 2), {2024, 1, 1}, {2024, 12, 31}},
                 {false, At(2024, 2, 15), At(2020, 1, 1), {2024, 2, 1}, {2024, 2, 29}},
                 {false, At(2025, 12, 31), At(2025, 12, 1), {2025, 12, 1}, {2025, 12, 31}}};
    for (const auto& c : cases) {
        (c.ByMonth ? form->rbGroupByMonth : form->rbGroupByDays)->setChecked(true);
        form->cbXCancelled->setChecked(true);
        form->SetFromDate(c.From);
        form->SetToDate(c.To);
        EXPECT_EQ(form->FromDate().Value(), DateTimeFromQDate(c.First).Value());
        EXPECT_DOUBLE_EQ(form->ToDate().Value(), EndOfTheDay(DateTimeFromQDate(c.Last)).Value());
        EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(form->lblFrom->text(), DateToStr(DateTimeFromQDate(c.First)));
    }
}

// The edge cases, each on one room emptied of its lines and the demo bookings moved into it.
TEST_F(RoomCountReportTest, EdgeCasesOfStaysOverMonthAndYearEndsRoomsGuestsAndRounding)
{
    const int room = RoomKeys.first();
    const QString number = Query(S("SELECT Number FROM Rooms WHERE RoomNumber = :R"), {{S("R"), room}}).Value(0, 0).AsString().trimmed();
    // Bookings of one line with the head row only, and a line of a group's head row and a named guest.
    const TDbResultSet single = Query(S("SELECT TOP 2 x.ReferenceNumber, MIN(x.LineNumber) FROM ReservationRoomLineXTab x JOIN ReservationMain m "
                                        "ON m.ReferenceNumber = x.ReferenceNumber WHERE x.ReferenceNumber > 0 AND m.HotelNumber = 1 "
                                        "GROUP BY x.ReferenceNumber HAVING COUNT(*) = 1 ORDER BY x.ReferenceNumber"));
    const TDbResultSet shared = Query(S("SELECT TOP 1 MIN(x.ReferenceNumber), x.LineNumber FROM ReservationRoomLineXTab x JOIN ReservationMain m "
                                        "ON m.ReferenceNumber = x.ReferenceNumber WHERE x.ReferenceNumber > 0 AND m.HotelNumber = 1 "
                                        "GROUP BY x.LineNumber HAVING COUNT(*) = 2 AND COUNT(DISTINCT x.ReferenceNumber) = 1 ORDER BY x.LineNumber"));
    ASSERT_EQ(single.RowCount(), 2);
    ASSERT_EQ(shared.RowCount(), 1);
    struct TBooking {
        int Reference, Line;
    };
    const TBooking bookings[] = {{int(single.Value(0, 0).AsInteger()), int(single.Value(0, 1).AsInteger())},
                                 {int(single.Value(1, 0).AsInteger()), int(single.Value(1, 1).AsInteger())},
                                 {int(shared.Value(0, 0).AsInteger()), int(shared.Value(0, 1).AsInteger())}};
    enum { One, Other, TwoGuests };
    struct TStay {
        int Booking;
        QDate Arrival, Departure;
        int Rooms = 1;
    };
    // Room count: Count columns by month (month 0 the total) by stays and by nights, and the
    // nights' occupancy text; occupancy room: nights and stays by month (0 the year), and
    // the row's year percentage; empty maps: no row at all.
    struct TCase {
        const char* Name;
        int Year;
        QList<TStay> Stays;
        std::map<int, int> ByStays, ByNights;
        QString CountOcc;
        std::map<int, std::pair<int, int>> Occupancy;
        QString YearOcc;
        // A month's occupancy percentage, where the case names one.
        int PercentMonth = 0, Percent = 0;
    };
    const TCase cases[] = {
        {"30 January to 2 February", 2025, {{One, {2025, 1, 30}, {2025, 2, 2}}}, {{1, 1}, {0, 1}}, {{1, 2}, {2, 1}, {0, 3}}, S("0.82"),
         {{1, {2, 1}}, {2, {1, 1}}, {0, {3, 1}}}, S("1%")},
        {"1 January into the next year", 2025, {{One, {2025, 1, 1}, {2026, 1, 5}}}, {{1, 1}, {0, 1}},
         {{1, 31}, {2, 28}, {3, 31}, {4, 30}, {5, 31}, {6, 30}, {7, 31}, {8, 31}, {9, 30}, {10, 31}, {11, 30}, {12, 30}, {0, 364}}, S("99.73"),
         {{1, {31, 1}}, {2, {28, 1}}, {12, {31, 1}}, {0, {365, 1}}}, S("100%")},
        {"two guests on one line", 2025, {{TwoGuests, {2025, 1, 10}, {2025, 1, 12}}}, {{1, 1}, {0, 1}}, {{1, 2}, {0, 2}}, S("0.55"),
         {{1, {2, 1}}, {0, {2, 1}}}, S("1%")},
        {"arrival and departure on one day", 2025, {{One, {2025, 1, 10}, {2025, 1, 10}}}, {{1, 1}, {0, 1}}, {}, QString(), {}, QString()},
        {"two rooms on one line", 2025, {{One, {2025, 1, 10}, {2025, 1, 13}, 2}}, {{1, 1}, {0, 1}}, {{1, 3}, {0, 3}}, S("0.82"),
         {{1, {6, 2}}, {0, {6, 2}}}, S("2%")},
        {"31 nights of January", 2025, {{One, {2025, 1, 1}, {2025, 2, 1}}}, {{1, 1}, {0, 1}}, {{1, 31}, {0, 31}}, S("8.49"),
         {{1, {31, 1}}, {0, {31, 1}}}, S("8%"), 1, 100},
        {"28 nights of February", 2025, {{One, {2025, 2, 1}, {2025, 3, 1}}}, {{2, 1}, {0, 1}}, {{2, 28}, {0, 28}}, S("7.67"),
         {{2, {28, 1}}, {0, {28, 1}}}, S("8%"), 2, 100},
        {"28 nights of a leap February", 2024, {{One, {2024, 2, 1}, {2024, 2, 29}}}, {{2, 1}, {0, 1}}, {{2, 28}, {0, 28}}, S("7.65"),
         {{2, {28, 1}}, {0, {28, 1}}}, S("8%"), 2, 97},
        {"a night that rounds to nothing", 2025, {{One, {2025, 1, 10}, {2025, 1, 11}}, {Other, {2025, 3, 10}, {2025, 3, 10}}},
         {{1, 1}, {3, 1}, {0, 2}}, {{1, 1}, {0, 1}}, S("0.27"), {{1, {1, 1}}, {0, {1, 1}}}, S("%")},
    };
    // The room emptied; the bookings of the case moved into it, checked out.
    const auto MoveIn = [&](const TCase& c) {
        Execute(S("UPDATE ReservationRoomline SET RoomNumber = NULL WHERE RoomNumber = :R"), {{S("R"), room}});
        for (const TStay& s : c.Stays) {
            const TBooking& b = bookings[s.Booking];
            Execute(S("UPDATE ReservationRoomline SET RoomNumber = :R, ArrivalDate = :A, DepartureDate = :D, NumberOfRooms = :N "
                      "WHERE LineNumber = :L"),
                    {{S("R"), room}, {S("A"), Day8(s.Arrival)}, {S("D"), Day8(s.Departure)}, {S("N"), s.Rooms}, {S("L"), b.Line}});
            Execute(S("UPDATE Reservations SET ArrivalDate = :A, DepartureDate = :D, Status = 6 WHERE ReferenceNumber = :F"),
                    {{S("A"), Day8(s.Arrival)}, {S("D"), Day8(s.Departure)}, {S("F"), b.Reference}});
        }
    };
    auto* count = Open<TOwnerReservationsfrm>("aAllocationCheck");
    ASSERT_NE(count, nullptr);
    for (const TCase& c : cases) {
        MoveIn(c);
        count->rbGroupByMonth->setChecked(true);
        count->edRoomNo->setText(number);
        count->SetFromDate(At(c.Year, 6, 1));
        count->SetToDate(At(c.Year, 6, 1));
        for (const bool nights : {false, true}) {
            (nights ? count->rbNumberOfDays : count->rbNumberOfStays)->setChecked(true);
            const std::map<int, int>& expected = nights ? c.ByNights : c.ByStays;
            Messages.clear();
            if (expected.empty())
                AnswerMessage(Messages);
            TppReport* report = count->PrepareNew();
            if (expected.empty()) {
                EXPECT_EQ(report, nullptr) << c.Name;
                EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")}) << c.Name;
                continue;
            }
            ASSERT_NE(report, nullptr) << c.Name;
            TClientDataSet& t = *count->cdsReservations();
            ASSERT_EQ(t.RecordCount(), 1) << c.Name;
            t.First();
            for (int m = 1; m <= 12; ++m)
                EXPECT_EQ(t.FieldByName(S("Count%1").arg(m))->AsInteger(), expected.count(m) ? expected.at(m) : 0) << c.Name << " " << m;
            EXPECT_EQ(t.FieldByName(S("Total"))->AsInteger(), expected.at(0)) << c.Name;
            if (nights)
                EXPECT_EQ(count->OccupancyText(expected.at(0)), c.CountOcc) << c.Name;
        }
    }
    EXPECT_EQ(count->OccupancyText(0), QString());

    auto* occupancy = Open<TOccupancyRoomFrm>("aRoomOccupancy");
    ASSERT_NE(occupancy, nullptr);
    for (const TCase& c : cases) {
        MoveIn(c);
        occupancy->edRoomNo->setText(number);
        occupancy->SetFromDate(At(c.Year, 6, 1));
        occupancy->SetToDate(At(c.Year, 6, 1));
        Messages.clear();
        if (c.Occupancy.empty()) {
            AnswerMessage(Messages);
            EXPECT_EQ(occupancy->PrepareNew(), nullptr) << c.Name;
            EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")}) << c.Name;
            continue;
        }
        const QString text = PdfText(*occupancy, "edge");
        TClientDataSet& t = *occupancy->cdsReservations();
        ASSERT_EQ(t.RecordCount(), 1) << c.Name;
        t.First();
        for (const auto& [m, figures] : c.Occupancy) {
            const auto [nights, stays] = figures;
            EXPECT_EQ(t.FieldByName(m == 0 ? S("Total") : S("NightCount%1").arg(m))->AsInteger(), nights) << c.Name << " " << m;
            EXPECT_EQ(t.FieldByName(m == 0 ? S("TotalStayCount") : S("StayCount%1").arg(m))->AsInteger(), stays) << c.Name << " " << m;
        }
        EXPECT_EQ(occupancy->YearOccupancyText(number, c.Occupancy.at(0).first), c.YearOcc) << c.Name;
        const QStringList row = PdfRow(text, number);
        ASSERT_FALSE(row.isEmpty()) << c.Name;
        EXPECT_EQ(row.last(), c.YearOcc) << c.Name;
        if (c.PercentMonth > 0) {
            EXPECT_EQ(t.FieldByName(S("OccPercent%1").arg(c.PercentMonth))->AsInteger(), c.Percent) << c.Name;
            EXPECT_TRUE(row.contains(QString::number(c.Percent) + S("%"))) << c.Name;
        }
    }
}

}   // namespace
