// The persons in house per day and the guests in house by nationality over the small demo
// hotel, opened through their catalogue actions: the dates' adults, children and totals and
// the cells per day and country group against plain sums over the guests' nights, read back
// from the PDF (pdftotext) and the spreadsheet (openpyxl); the groupings, empty dates, owner
// stays, the column limit and the status toggles the period sets.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reports/frontoffice_lists/InhouseAfterNationUnit_W10.h"
#include "Units/reports/frontoffice_lists/InhousePaxDayReport_W10.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
QString Shown(const QDate& ADay) { return DateToStr(DateTimeFromQDate(ADay)); }
// A count as "###,###" prints it: nothing for zero.
QString Count(int AValue) { return AValue == 0 ? QString() : FormatFloat(S("###,###"), AValue); }

struct TPax {
    int Adults = 0, Children1 = 0, Children2 = 0;
    int Pax() const { return Adults + Children1 + Children2; }
};

// The guest rows in house on a night, as the reports count them: the named guests, and the
// main row of a reservation without any.
const char* const InHouseOn = "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                              "WHERE r.ReferenceNumber > 0 AND r.ArrivalDate <= :D AND r.DepartureDate > :D "
                              "  AND r.Status IN (%1) AND m.ReservationType IN (%2) AND m.HotelNumber IN (%3) "
                              "  AND (r.GuestNumber > 0 OR NOT EXISTS (SELECT 1 FROM Reservations g "
                              "    WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0))";

class InhousePaxReportsTest : public TReportActionTest {
protected:
    static QDate Today() { return TDemoFixture::DefaultToday(); }
    // A period no demo stay reaches, for the stays a test writes.
    static QDate Quiet() { return QDate(Today().year() + 3, 6, 1); }

    static void SetPeriod(TADIListsStandardMDIForm_W10& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    static QString Statuses(const TADIListsStandardMDIForm_W10& AForm)
    {
        QStringList list{S("-1")};
        for (int s : CheckedStatuses(AForm))
            list << QString::number(s);
        return list.join(u',');
    }

    TPax PlainPax(const TADIListsStandardMDIForm_W10& AForm, const QDate& ADay) const
    {
        const TDbResultSet rs = Query(
            S("SELECT SUM(r.Adults), SUM(r.Children1), SUM(r.Children2) %1")
                .arg(S(InHouseOn).arg(Statuses(AForm), AForm.GetTypeCSV(), AForm.CheckedHotelNumbersWithDummy())),
            {{S("D"), Day8(ADay)}});
        const auto value = [&rs](int AColumn) { return rs.Value(0, AColumn).IsNull() ? 0 : rs.Value(0, AColumn).AsInteger(); };
        return {value(0), value(1), value(2)};
    }

    // The persons per country group ("0": none) in house on a night.
    QMap<QString, int> PlainNation(const TADIListsStandardMDIForm_W10& AForm, const QDate& ADay) const
    {
        const TDbResultSet rs = Query(
            S("SELECT ISNULL(c.CountryGroupNumber, 0), SUM(ISNULL(r.Adults, 0) + ISNULL(r.Children1, 0) + ISNULL(r.Children2, 0)) "
              "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "LEFT JOIN ReservationAddressXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "  AND x.AddressTypeNumber = 1 "
              "LEFT JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
              "LEFT JOIN Countries c ON c.CountryNumber = a.CountryNumber "
              "WHERE r.ReferenceNumber > 0 AND r.ArrivalDate <= :D AND r.DepartureDate > :D "
              "  AND r.Status IN (%1) AND m.ReservationType IN (%2) AND m.HotelNumber IN (%3) "
              "  AND (r.GuestNumber > 0 OR NOT EXISTS (SELECT 1 FROM Reservations g "
              "    WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0)) "
              "GROUP BY ISNULL(c.CountryGroupNumber, 0)")
                .arg(Statuses(AForm), AForm.GetTypeCSV(), AForm.CheckedHotelNumbersWithDummy()),
            {{S("D"), Day8(ADay)}});
        QMap<QString, int> groups;
        for (int i = 0; i < rs.RowCount(); ++i)
            if (rs.Value(i, 1).AsInteger() > 0)
                groups.insert(QString::number(rs.Value(i, 0).AsInteger()), rs.Value(i, 1).AsInteger());
        return groups;
    }

    // A guest row of a reservation of the demo hotel, with its guest address (country and
    // customer) and, when ARoom is given, its room line.
    void WriteStay(int AReference, int AGuest, int AStatus, const QDate& AArrival, const QDate& ADeparture, TPax APax,
                   int ACountry = 1, int ACustomer = 0, int ARoom = 0, int AType = 0) const
    {
        if (AGuest == 0)
            Insert(S("ReservationMain"), {{S("ReferenceNumber"), AReference}, {S("HotelNumber"), Hotel}, {S("ReservationType"), AType}});
        Insert(S("Reservations"), {{S("ReferenceNumber"), AReference},
                                   {S("GuestNumber"), AGuest},
                                   {S("Status"), AStatus},
                                   {S("ArrivalDate"), Day8(AArrival)},
                                   {S("DepartureDate"), Day8(ADeparture)},
                                   {S("Adults"), APax.Adults},
                                   {S("Children1"), APax.Children1},
                                   {S("Children2"), APax.Children2}});
        const int address = AReference * 10 + AGuest;
        Insert(S("ReservationAddress"), {{S("AddressNumber"), address}, {S("LASTNAME"), S("Guest %1").arg(address)}, {S("LINK"), ACustomer}, {S("CountryNumber"), ACountry}});
        Insert(S("ReservationAddressXTab"),
               {{S("ADDRESSNUMBER"), address}, {S("AddressTypeNumber"), 1}, {S("GUESTNUMBER"), AGuest}, {S("REFERENCENUMBER"), AReference}});
        if (ARoom) {
            Insert(S("ReservationRoomLine"), {{S("LINENUMBER"), address},
                                              {S("ArrivalDate"), Day8(AArrival)},
                                              {S("DepartureDate"), Day8(ADeparture)},
                                              {S("RoomNumber"), ARoom},
                                              {S("NumberOfRooms"), 1}});
            Insert(S("ReservationRoomLineXTab"), {{S("LINENUMBER"), address}, {S("ReferenceNumber"), AReference}, {S("GuestNumber"), AGuest}});
        }
    }

    // A room of the demo hotel made an owner's: its owner customer.
    int MakeOwnerRoom(int& ARoom) const
    {
        ARoom = Query(S("SELECT MIN(RoomNumber) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}}).Value(0, 0).AsInteger();
        const int owner = Query(S("SELECT MAX(CustomerNumber) FROM Customer")).Value(0, 0).AsInteger();
        Execute(S("UPDATE Rooms SET CustomerNumber = :C WHERE RoomNumber = :R"), {{S("C"), owner}, {S("R"), ARoom}});
        return owner;
    }

    // The printed line of a date (or "Total:") with its counts, blanks for zeros.
    static QString PaxLine(const QString& ALabel, TPax APax, int APaxTotal)
    {
        return QStringList{ALabel, Count(APax.Adults), Count(APax.Children1), Count(APax.Children2), Count(APaxTotal)}
            .join(u' ')
            .simplified();
    }

    static QStringList Lines(const QString& APdf)
    {
        QStringList lines;
        for (const QString& line : APdf.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        return lines;
    }

    // The lines that begin with a date of the period.
    static QStringList DateLines(const QString& APdf, const QDate& AFrom, const QDate& ATo)
    {
        QStringList dates;
        for (QDate d = AFrom; d <= ATo; d = d.addDays(1))
            dates << Shown(d);
        QStringList lines;
        for (const QString& line : Lines(APdf))
            if (dates.contains(line.section(QLatin1Char(' '), 0, 0)))
                lines << line;
        return lines;
    }

    // The spreadsheet's rows by date: the cells after a date's cell up to the next date,
    // the empty ones left out.
    static QMap<QDate, QStringList> SheetRows(const QString& ACells, const QDate& AFrom, const QDate& ATo)
    {
        QMap<QDate, QStringList> rows;
        QDate current;
        for (QString cell : ACells.split(QLatin1Char('\n'))) {
            cell = cell.trimmed();
            bool isDate = false;
            for (QDate d = AFrom; d <= ATo && !isDate; d = d.addDays(1))
                if (cell == Shown(d) || cell == d.toString(S("yyyy-MM-dd 00:00:00"))) {
                    current = d;
                    rows[d];
                    isDate = true;
                }
            if (isDate || !current.isValid() || cell.isEmpty() || cell == S("None"))
                continue;
            if (cell.endsWith(S(".0")))
                cell.chop(2);
            rows[current] << cell;
        }
        return rows;
    }

    static QStringList NonZero(const QList<int>& AValues)
    {
        QStringList texts;
        for (int v : AValues)
            if (v != 0)
                texts << QString::number(v);
        return texts;
    }

    TInhousePaxDayFrm* OpenPaxDay() { return OpenThroughAction<TInhousePaxDayFrm>("aPaxDay"); }
    TInhouseAfterNationForm* OpenNation() { return OpenThroughAction<TInhouseAfterNationForm>("aInhouseNat"); }
};

// --- persons in house per day

TEST_F(InhousePaxReportsTest, PaxPerDayOfThePastTodayAndTheNextMonthAreThePlainSumsOfTheNightsPerDateAndMonth)
{
    TInhousePaxDayFrm* form = OpenPaxDay();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Inhouse - Pax/Day"));
    EXPECT_TRUE(form->rbSpecifiedPerMonth->isChecked());
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per Month"));
    // The owner toggle shows where the hotel has owner rooms, as the demo's have.
    EXPECT_EQ(form->CheckBoxOwnerReservation1->isHidden(), QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE CustomerNumber > 0")) == 0);
    struct TCase {
        const char* Name;
        QDate From, To;
        QList<int> Statuses;
    };
    const TCase cases[] = {
        {"past", Today().addDays(-30), Today().addDays(-1), {5, 6}},
        {"today", Today(), Today().addDays(6), {5}},
        {"next", Today().addDays(1), Today().addDays(30), {0, 1, 2, 3, 4, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetPeriod(*form, c.From, c.To);
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
        QStringList expected;
        QMap<int, std::pair<TPax, int>> months;
        for (QDate d = c.From; d <= c.To; d = d.addDays(1)) {
            const TPax pax = PlainPax(*form, d);
            if (pax.Pax() == 0)
                continue;
            expected << PaxLine(Shown(d), pax, pax.Pax());
            auto& [sum, total] = months[d.month()];
            sum.Adults += pax.Adults;
            sum.Children1 += pax.Children1;
            sum.Children2 += pax.Children2;
            total += pax.Pax();
        }
        ASSERT_GE(expected.size(), 2);
        Messages.clear();
        const QString pdf = PdfText(*form, c.Name);
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        EXPECT_EQ(DateLines(pdf, c.From, c.To), expected);
        const QStringList lines = Lines(pdf);
        for (auto it = months.cbegin(); it != months.cend(); ++it)
            EXPECT_TRUE(lines.contains(PaxLine(S("Total:"), it->first, it->second))) << it.key() << "\n" << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(S("Pax/Day %1 - %2").arg(Shown(c.From), Shown(c.To))));
        for (const char* caption : {"Date", "Adults", "Children1", "Children2", "Total"})
            EXPECT_TRUE(pdf.contains(S(caption))) << caption;
        EXPECT_EQ(GetEmailInfo()->Subject, S("Pax/Day %1 - %2").arg(Shown(c.From), Shown(c.To)));
        EXPECT_EQ(form->ResFX(), nullptr);
    }

    // "Totals per week": the week groups alone, each with its name and sums.
    const QDate from = Today().addDays(1), to = Today().addDays(30);
    SetPeriod(*form, from, to);
    form->rbTotalWeek->setChecked(true);
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per Week"));
    QMap<int, std::pair<TPax, int>> weeks;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const TPax pax = PlainPax(*form, d);
        auto& [sum, total] = weeks[d.weekNumber()];
        sum.Adults += pax.Adults;
        sum.Children1 += pax.Children1;
        sum.Children2 += pax.Children2;
        total += pax.Pax();
    }
    const QString pdf = PdfText(*form, "weeks");
    EXPECT_TRUE(DateLines(pdf, from, to).isEmpty()) << pdf.toStdString();
    const QStringList lines = Lines(pdf);
    for (auto it = weeks.cbegin(); it != weeks.cend(); ++it) {
        if (it->second == 0)
            continue;
        EXPECT_TRUE(lines.contains(S("Week: %1").arg(it.key()))) << it.key();
        EXPECT_TRUE(lines.contains(PaxLine(S("Total:"), it->first, it->second))) << it.key() << "\n" << pdf.toStdString();
    }

    // The preview, and the data spreadsheet of the dates: each one's counts.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("inhouse_pax_day_preview"));
    form->rbSpecifiedPerMonth->setChecked(true);
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QMap<QDate, QStringList> rows = SheetRows(SheetText(Opened.first()), from, to);
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const TPax pax = PlainPax(*form, d);
        if (pax.Pax() == 0)
            EXPECT_FALSE(rows.contains(d)) << Day8(d).toStdString();
        else
            EXPECT_EQ(rows.value(d), NonZero({pax.Adults, pax.Children1, pax.Children2, pax.Pax()})) << Day8(d).toStdString();
    }
}

TEST_F(InhousePaxReportsTest, PaxPerDayEdgeCases)
{
    const QDate q = Quiet();
    // Persons on the second of three days only; two guests of one night add up.
    WriteStay(900001, 0, 5, q.addDays(1), q.addDays(2), {2, 1, 0});
    WriteStay(900002, 0, 5, q.addDays(1), q.addDays(2), {1, 0, 1});
    // Across the year's end: 29 December to 4 January.
    const QDate dec29(q.year(), 12, 29);
    WriteStay(900003, 0, 5, dec29, dec29.addDays(6), {2, 0, 0});
    // Across a month's end.
    const QDate monthEnd(q.year(), 7, 31);
    WriteStay(900004, 0, 5, monthEnd, monthEnd.addDays(2), {1, 2, 0});
    TInhousePaxDayFrm* form = OpenPaxDay();
    ASSERT_NE(form, nullptr);
    form->bbtnSelectAllStatusClick(false);
    form->cbInHouse->click();

    struct TCase {
        const char* Name;
        QDate From, To;
        bool EmptyDates;
        QRadioButton* TInhousePaxDayFrm::*Grouping;
        QStringList Expected;   // the date lines
        QStringList Groups;     // the group names
    };
    const TPax night{3, 1, 1};
    const QString m7 = FormatSettings().LongMonthNames[6], m8 = FormatSettings().LongMonthNames[7];
    const TCase cases[] = {
        {"second day only", q, q.addDays(2), false, &TInhousePaxDayFrm::rbSpecifiedPerMonth, {PaxLine(Shown(q.addDays(1)), night, 5)}, {}},
        {"empty dates",
         q,
         q.addDays(2),
         true,
         &TInhousePaxDayFrm::rbSpecifiedPerMonth,
         {Shown(q), PaxLine(Shown(q.addDays(1)), night, 5), Shown(q.addDays(2))},
         {}},
        {"month boundary",
         monthEnd.addDays(-1),
         monthEnd.addDays(2),
         true,
         &TInhousePaxDayFrm::rbSpecifiedPerMonth,
         {Shown(monthEnd.addDays(-1)), PaxLine(Shown(monthEnd), {1, 2, 0}, 3), PaxLine(Shown(monthEnd.addDays(1)), {1, 2, 0}, 3),
          Shown(monthEnd.addDays(2))},
         {S("Month: ") + m7, S("Month: ") + m8}},
        {"weeks at the year's end", dec29, dec29.addDays(6), false, &TInhousePaxDayFrm::rbTotalWeek, {},
         [&] {
             QStringList names;
             for (QDate d = dec29; d <= dec29.addDays(6); d = d.addDays(1))
                 if (!names.contains(S("Week: %1").arg(d.weekNumber())))
                     names << S("Week: %1").arg(d.weekNumber());
             return names;
         }()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetPeriod(*form, c.From, c.To);
        form->cbShowEmptyDate->setChecked(c.EmptyDates);
        (form->*c.Grouping)->setChecked(true);
        Messages.clear();
        const QString pdf = PdfText(*form, "edge");
        EXPECT_EQ(DateLines(pdf, c.From, c.To), c.Expected) << pdf.toStdString();
        QStringList groups;
        for (const QString& line : Lines(pdf))
            if (line.startsWith(S("Month: ")) || line.startsWith(S("Week: ")))
                groups << line;
        // The dates' month names show only above a page of their own.
        if (c.Grouping != &TInhousePaxDayFrm::rbTotalWeek)
            EXPECT_TRUE(groups.isEmpty()) << groups.join(S("|")).toStdString();
        if (c.Grouping == &TInhousePaxDayFrm::rbTotalWeek) {
            EXPECT_EQ(groups, c.Groups);
            // Each week's total of the one stay: two persons a night.
            for (const QString& week : c.Groups) {
                int nights = 0;
                for (QDate d = c.From; d < dec29.addDays(6); d = d.addDays(1))
                    nights += S("Week: %1").arg(d.weekNumber()) == week;
                EXPECT_TRUE(Lines(pdf).contains(PaxLine(S("Total:"), {2 * nights, 0, 0}, 2 * nights))) << week.toStdString();
            }
        }
        if (!c.Groups.isEmpty() && c.Grouping == &TInhousePaxDayFrm::rbSpecifiedPerMonth) {
            form->sbPagePerDay->setChecked(true);
            const QString paged = PdfText(*form, "paged");
            QStringList names;
            for (const QString& line : Lines(paged))
                if (line.startsWith(S("Month: ")))
                    names << line;
            EXPECT_EQ(names, c.Groups) << paged.toStdString();
            EXPECT_EQ(paged.count(QLatin1Char('\f')), 2);
            form->sbPagePerDay->setChecked(false);
        }
    }

    // Three days without anybody and without empty dates: no report.
    SetPeriod(*form, q.addDays(10), q.addDays(12));
    form->cbShowEmptyDate->setChecked(false);
    Messages.clear();
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")});
    EXPECT_EQ(form->ResFX(), nullptr);
}

TEST_F(InhousePaxReportsTest, PaxPerDayCountsOwnerStaysByTheOwnerToggle)
{
    const QDate q = Quiet();
    int room = 0;
    const int owner = MakeOwnerRoom(room);
    WriteStay(900011, 0, 5, q, q.addDays(1), {2, 0, 0}, 1, owner, room);   // the owner in the owner's room
    WriteStay(900012, 0, 5, q, q.addDays(1), {3, 0, 0}, 1, 0, room);       // a guest in the owner's room
    WriteStay(900013, 0, 5, q, q.addDays(1), {4, 0, 0});                   // no room, no customer: no owner stay
    TInhousePaxDayFrm* form = OpenPaxDay();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
    SetPeriod(*form, q, q);
    form->bbtnSelectAllStatusClick(false);
    form->cbInHouse->click();
    const std::pair<TReportOwnerReservation, int> cases[] = {
        {TReportOwnerReservation::rorIncluded, 9}, {TReportOwnerReservation::rorExcluded, 7}, {TReportOwnerReservation::rorOnly, 2}};
    for (const auto& [state, adults] : cases) {
        form->SetOwnerReservationState(state);
        const QString pdf = PdfText(*form, "owner");
        EXPECT_EQ(DateLines(pdf, q, q), QStringList{PaxLine(Shown(q), {adults, 0, 0}, adults)}) << int(state);
        EXPECT_TRUE(pdf.contains(form->CheckBoxOwnerReservation1->text()));
    }
}

TEST_F(InhousePaxReportsTest, PaxPerDayStatusesFollowThePeriodAndTheDefaultIsInHouse)
{
    TInhousePaxDayFrm* form = OpenPaxDay();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("inhouse_pax_day_window"));
    const std::pair<int, QList<int>> cases[] = {{0, {5}}, {3, {0, 1, 2, 3, 4, 5}}, {-2, {5, 6}}, {0, {5}}};
    for (const auto& [offset, statuses] : cases) {
        form->SetFromDate(DateTimeFromQDate(Today().addDays(offset)));
        EXPECT_EQ(CheckedStatuses(*form), statuses) << offset;
    }
    // A click on "WaitingList" keeps the user's toggles while the mode stays.
    form->cbNoShow->setChecked(true);
    form->cbWaitingList->click();
    EXPECT_TRUE(form->OverrideAttr());
    form->SetFromDate(DateTimeFromQDate(Today()));
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{3, 5, 8}));
    form->bbtnDefaultStatusClick();
    EXPECT_EQ(CheckedStatuses(*form), QList<int>{5});
}

// --- the routine

TEST_F(InhousePaxReportsTest, TheRoutineGivesARowPerGuestAndNightInsideThePeriodOfTheListedStatusesTypesAndHotels)
{
    const QDate q = Quiet();
    WriteStay(900301, 0, 5, q.addDays(-2), q.addDays(2), {2, 1, 0});   // two nights before the period, two in it
    WriteStay(900302, 0, 5, q.addDays(1), q.addDays(1), {1, 0, 0});    // a day room: no night
    WriteStay(900303, 0, 6, q, q.addDays(1), {1, 0, 0});               // out of house
    WriteStay(900304, 0, 5, q, q.addDays(1), {2, 0, 0}, 1, 0, 0, 5);   // a day-room type
    WriteStay(900305, 0, 5, q, q.addDays(1), {2, 0, 0});               // a main row with two named guests
    WriteStay(900305, 1, 5, q, q.addDays(1), {1, 0, 0}, 0, 77);
    WriteStay(900305, 2, 5, q, q.addDays(1), {1, 0, 0});
    struct TCase {
        const char* Name;
        QString Statuses, Types, Hotels;
        QStringList Rows;   // reference-free: date, persons, customer, group
    };
    const QString d0 = Day8(q), d1 = Day8(q.addDays(1));
    const QString h = QString::number(Hotel) + S(",-1");
    const TCase cases[] = {
        {"in house, singles", S("-1, 5"), S("-1,0"), h,
         {d0 + S(" 2 1 0 3 0 0 1"), d0 + S(" 1 0 0 1 77 0 -"), d0 + S(" 1 0 0 1 0 0 1"), d1 + S(" 2 1 0 3 0 0 1")}},
        {"out of house too", S("-1, 5,6"), S("-1,0"), h,
         {d0 + S(" 2 1 0 3 0 0 1"), d0 + S(" 1 0 0 1 0 0 1"), d0 + S(" 1 0 0 1 77 0 -"), d0 + S(" 1 0 0 1 0 0 1"),
          d1 + S(" 2 1 0 3 0 0 1")}},
        {"day-room type", S("-1, 5"), S("-1,5"), h, {d0 + S(" 2 0 0 2 0 0 1")}},
        {"no type", S("-1, 5"), S("-1"), h, {}},
        {"no status", S("-1"), S("-1,0"), h, {}},
        {"no hotel", S("-1, 5"), S("-1,0"), S("-1"), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TReservationFX fx;
        fx.InhouseAfterNation(d0, d1, c.Statuses, c.Types, c.Hotels);
        fx.Open();
        QStringList rows;
        TDataSet& ds = *fx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList cells;
            for (const char* f : {"aDate", "Adults", "Children1", "Children2", "Pax", "CustomerNumber", "Link"})
                cells << ds.FieldByName(S(f))->AsString().trimmed();
            TField* group = ds.FieldByName(S("GroupNumber"));
            cells << (group->IsNull() ? S("-") : group->AsString());
            rows << cells.join(u' ');
        }
        EXPECT_EQ(rows, c.Rows);
    }
}

// --- guests in house by nationality

TEST_F(InhousePaxReportsTest, NationalityOfAWeekIsThePlainSumPerDayAndCountryGroup)
{
    TInhouseAfterNationForm* form = OpenNation();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Inhouse - Pax/Nat"));
    ASSERT_EQ(form->cxccbCountry->Count(), 3);
    EXPECT_EQ(form->cxccbCountry->CheckedCount(), 3);
    const QStringList codes{S("NORD"), S("EUR"), S("ROW")};
    for (const auto& [name, from, to] : {std::tuple{"past", Today().addDays(-7), Today().addDays(-1)},
                                         std::tuple{"today", Today(), Today().addDays(6)},
                                         std::tuple{"next", Today().addDays(1), Today().addDays(7)}}) {
        SCOPED_TRACE(name);
        SetPeriod(*form, from, to);
        Messages.clear();
        const QString pdf = PdfText(*form, name);
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        TClientDataSet& table = *form->MemTable();
        QStringList fields;
        for (int i = 1; i < table.FieldCount() - 1; ++i)
            fields << table.Fields(i)->FieldName();
        EXPECT_EQ(table.Fields(table.FieldCount() - 1)->FieldName(), S("Total"));
        // Every country group, and the guests without one, of the demo.
        EXPECT_EQ(QSet<QString>(fields.cbegin(), fields.cend()), (QSet<QString>{S("1"), S("2"), S("3"), S("0")}));
        QStringList expected;
        int columnSums[5] = {};
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            const QMap<QString, int> plain = PlainNation(*form, d);
            if (plain.isEmpty()) {
                EXPECT_FALSE(table.Locate(S("aDate"), Variant(Day8(d))));
                continue;
            }
            ASSERT_TRUE(table.Locate(S("aDate"), Variant(Day8(d)))) << Day8(d).toStdString();
            QStringList line{Shown(d)};
            int total = 0;
            for (int i = 0; i < fields.size(); ++i) {
                EXPECT_EQ(table.FieldByName(fields[i])->AsInteger(), plain.value(fields[i])) << fields[i].toStdString();
                line << Count(plain.value(fields[i]));
                columnSums[i] += plain.value(fields[i]);
                total += plain.value(fields[i]);
            }
            EXPECT_EQ(table.FieldByName(S("Total"))->AsInteger(), total);
            columnSums[4] += total;
            line << Count(total);
            expected << line.join(u' ').simplified();
        }
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(DateLines(pdf, from, to), expected);
        QStringList sum{S("Sum")};
        for (int i = 0; i < fields.size(); ++i)
            sum << Count(columnSums[i]);
        sum << Count(columnSums[4]);
        EXPECT_TRUE(Lines(pdf).contains(sum.join(u' ').simplified())) << pdf.toStdString();
        for (const QString& code : codes + QStringList{S("None"), S("Date"), S("Total")})
            EXPECT_TRUE(pdf.contains(code)) << code.toStdString();
        EXPECT_TRUE(pdf.contains(S("Countrycodes %1 - %2").arg(Shown(from), Shown(to))));
        EXPECT_EQ(GetEmailInfo()->Subject, S("Countrycodes %1 - %2").arg(Shown(from), Shown(to)));
    }

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("inhouse_pax_nat_preview"));
    // The data spreadsheet of the last week: each day's cells in the table's column order.
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    for (const QString& code : codes)
        EXPECT_TRUE(cells.contains(code)) << code.toStdString();
    const QDate from = Today().addDays(1), to = Today().addDays(7);
    const QMap<QDate, QStringList> rows = SheetRows(cells, from, to);
    TClientDataSet& table = *form->MemTable();
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const QMap<QString, int> plain = PlainNation(*form, d);
        QList<int> values;
        int total = 0;
        for (int i = 1; i < table.FieldCount() - 1; ++i) {
            values << plain.value(table.Fields(i)->FieldName());
            total += values.last();
        }
        values << total;
        EXPECT_EQ(rows.value(d), NonZero(values)) << Day8(d).toStdString();
    }
}

TEST_F(InhousePaxReportsTest, NationalityColumnsUnusedGroupsSeventeenGroupsAndOwnerStays)
{
    const QDate q = Quiet();
    // Fourteen more groups, a country each, and a guest of each of the seventeen.
    const int firstCountry = Query(S("SELECT MAX(CountryNumber) FROM Countries")).Value(0, 0).AsInteger() + 1;
    for (int g = 4; g <= 17; ++g) {
        Insert(S("CountryGroups"), {{S("GroupNumber"), g}, {S("GroupCode"), S("G%1").arg(g)}, {S("GroupName"), S("Group %1").arg(g)},
                                    {S("GroupSortNumber"), g}, {S("SortNumber2"), g}});
        Insert(S("Countries"), {{S("CountryNumber"), firstCountry + g}, {S("CountryCode"), S("C%1").arg(g)}, {S("CountryGroupNumber"), g}});
    }
    const auto countryOf = [&](int AGroup) {
        return AGroup <= 3 ? Query(S("SELECT MIN(CountryNumber) FROM Countries WHERE CountryGroupNumber = :G"), {{S("G"), AGroup}})
                                 .Value(0, 0)
                                 .AsInteger()
                           : firstCountry + AGroup;
    };
    for (int g = 1; g <= 17; ++g)
        WriteStay(900100 + g, 0, 5, q, q.addDays(2), {g, 0, 0}, countryOf(g));
    // The next week: a Nordic guest twice, a guest without a group, an owner in the owner's room.
    const QDate w = q.addDays(7);
    int room = 0;
    const int owner = MakeOwnerRoom(room);
    WriteStay(900201, 0, 5, w, w.addDays(1), {2, 0, 0}, countryOf(1));
    WriteStay(900202, 0, 5, w, w.addDays(1), {1, 1, 0}, countryOf(1));
    WriteStay(900203, 0, 5, w, w.addDays(1), {1, 0, 0}, 0);
    WriteStay(900204, 0, 5, w, w.addDays(1), {3, 0, 0}, countryOf(1), owner, room);
    CountryGroupFX::TUnitController::Finalization();
    CountryGroupFX::TUnitController::Initialization();

    TInhouseAfterNationForm* form = OpenNation();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->cxccbCountry->Count(), 17);
    ASSERT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
    form->bbtnSelectAllStatusClick(false);
    form->cbInHouse->click();

    // Seventeen groups with guests: fifteen columns print, the total holds all.
    SetPeriod(*form, q, q);
    QString pdf = PdfText(*form, "seventeen");
    EXPECT_EQ(form->MemTable()->FieldCount(), 19);
    int all = 0, printed = 0;
    QStringList line{Shown(q)};
    for (int g = 1; g <= 17; ++g) {
        all += g;
        if (g <= TInhouseAfterNationForm::MaxCountryColumns) {
            printed += g;
            line << QString::number(g);
        }
    }
    line << QString::number(all);
    EXPECT_EQ(DateLines(pdf, q, q), QStringList{line.join(u' ')});
    EXPECT_TRUE(pdf.contains(S("G15")));
    EXPECT_FALSE(pdf.contains(S("G16")));
    EXPECT_FALSE(pdf.contains(S("G17")));

    // A checked group without guests keeps its empty column; two rows of a day and group add up.
    form->cxccbCountry->SetUnCheckedAll();
    for (int i = 0; i < 3; ++i)
        form->cxccbCountry->SetChecked(i, true);
    SetPeriod(*form, w, w);
    const std::pair<TReportOwnerReservation, QString> owners[] = {
        {TReportOwnerReservation::rorIncluded, S("7 1 8")},
        {TReportOwnerReservation::rorExcluded, S("4 1 5")},
        {TReportOwnerReservation::rorOnly, S("3 3")}};
    for (const auto& [state, counts] : owners) {
        form->SetOwnerReservationState(state);
        pdf = PdfText(*form, "owners");
        EXPECT_EQ(DateLines(pdf, w, w), QStringList{Shown(w) + S(" ") + counts}) << int(state) << pdf.toStdString();
        for (const char* code : {"NORD", "EUR", "ROW"})
            EXPECT_TRUE(pdf.contains(S(code))) << code;
        // The column of the guests without a group stands as the routine's rows have them.
        EXPECT_TRUE(pdf.contains(S("None")));
    }

    // No type checked: the routine still gets "-1", and nothing matches.
    form->bbtnSelectAllTypesClick(false);
    Messages.clear();
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->LastTypeList(), S("-1"));
    EXPECT_EQ(Messages, QStringList{S("No reservation matching selection.")});
}

TEST_F(InhousePaxReportsTest, NationalityStatusesDefaultButtonAndStoredCountries)
{
    TInhouseAfterNationForm* form = OpenNation();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("inhouse_pax_nat_window"));
    form->SetFromDate(DateTimeFromQDate(Today().addDays(3)));
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5}));
    // A status set by hand survives a new start date in the same mode ...
    form->cbXCancelled->click();
    EXPECT_TRUE(form->OverrideAttr());
    form->SetFromDate(DateTimeFromQDate(Today().addDays(5)));
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 7}));
    // ... and the Default button sets the period's statuses again.
    form->bbtnDefaultStatusClick();
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5}));
    form->SetFromDate(DateTimeFromQDate(Today()));
    form->bbtnDefaultStatusClick();
    EXPECT_EQ(CheckedStatuses(*form), QList<int>{5});

    // The checked groups are stored under "Country" and read back.
    form->cxccbCountry->SetChecked(1, false);
    TPropSaveFile file;
    form->PropSaveMain1SaveProperties(file, S("Nat"));
    EXPECT_EQ(file.ReadString(S("Nat"), S("Country"), QString()),
              S("%1,%2").arg(form->cxccbCountry->Objects(0)).arg(form->cxccbCountry->Objects(2)));
    form->cxccbCountry->SetCheckedAll();
    form->PropSaveMain1ReadProperties(file, S("Nat"));
    EXPECT_TRUE(form->cxccbCountry->IsChecked(0));
    EXPECT_FALSE(form->cxccbCountry->IsChecked(1));
    EXPECT_TRUE(form->cxccbCountry->IsChecked(2));
}

}   // namespace
