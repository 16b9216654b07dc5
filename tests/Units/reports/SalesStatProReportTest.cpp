// The pick-up statistic on the small demo hotel over 28 months (system date 14 March 2025):
// the database routine's rows summed per month against plain sums over the room, hall and
// arrangement lines for a past, the current and a future quarter; the hall day start, the
// creation date, the lists and the VAT factor; the window opened through its catalogue
// action, its toggles, the pick-up table of the edge cases, and the per-month totals of
// both periods read back from the PDF (pdftotext) and the spreadsheet (openpyxl).
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/foundation/StringCL.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/management/SalesStatPro_W10.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelHeader.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <QMap>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
// A sum over no rows is Null.
double Num(const TDbValue& AValue) { return AValue.IsNull() ? 0 : AValue.AsFloat(); }
int Int(const TDbValue& AValue) { return AValue.IsNull() ? 0 : int(AValue.AsInteger()); }

const QString AllTypes = S("-1,0,1,2,3,4,5,6,7");
const QString SoldStatuses = S("-1, 0,1,2,3,4,5,6");
const QString Whole = S("###,###");

// The figures of one month (or day): the routine's sums or the plain ones.
struct TFigures {
    double Room = 0, Meeting = 0, Hall = 0, Table = 0, Extra = 0;
    int Rooms = 0, Nights = 0, Pax = 0;
};
using TPerMonth = QMap<QString, TFigures>;

struct TRun {
    QDate From, To;
    bool PerArrival = true;
    Currency VAT = Currency(1);
    QString Segments;
    QString DayStarts = S("07:00");
};

// The reservations a plain sum takes: main rows of hotel 1 with a sold status and a type.
const QString Chosen = S("r.ReferenceNumber > 0 AND r.GuestNumber = 0 AND m.HOTELNUMBER = 1 AND r.Status <= %1 "
                         "AND m.ReservationType <= %2")
                           .arg(static_cast<int>(TReservationStatus::rsOutOfHouse))
                           .arg(static_cast<int>(TReservationType::rtOther2));

class TSalesStatProReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    QDate Today() const { return FDemo->Options().Today; }

    // The routine's rows through the query class, as the window calls it.
    static TDbResultSet Rows(const TRun& ARun)
    {
        TReservationFX fx;
        fx.SelectForReportSalesStatPro(Day8(ARun.From), Day8(ARun.To), S("1"), AllTypes, SoldStatuses, QString(), ARun.PerArrival,
                                       ARun.VAT, ARun.DayStarts, QString(), QString(), QString(), QString(), true, ARun.Segments,
                                       QString());
        fx.Open();
        TDbResultSet rs;
        TDataSet& d = *fx.ActiveDataset();
        for (int i = 0; i < d.FieldCount(); ++i)
            rs.Columns.append({d.Fields(i)->FieldName(), QString(), TDbDataType::dtString});
        for (d.First(); !d.Eof(); d.Next()) {
            QList<TDbValue> row;
            for (int i = 0; i < d.FieldCount(); ++i)
                row.append(TDbValue(d.Fields(i)->AsVariant()));
            rs.Rows.append(row);
        }
        return rs;
    }

    // The routine's rows summed per month of their day ("yyyymm").
    static TPerMonth RoutinePerMonth(const TRun& ARun)
    {
        const TDbResultSet rs = Rows(ARun);
        TPerMonth months;
        for (int i = 0; i < rs.RowCount(); ++i) {
            TFigures& f = months[rs.Value(i, S("DateStamp")).AsString().left(6)];
            f.Room += Num(rs.Value(i, S("TurnoverRoom")));
            f.Meeting += Num(rs.Value(i, S("TurnoverDaymeeting")));
            f.Hall += Num(rs.Value(i, S("TurnoverHall")));
            f.Table += Num(rs.Value(i, S("TurnoverTable")));
            f.Extra += Num(rs.Value(i, S("TurnoverExtra")));
            f.Rooms += Int(rs.Value(i, S("NumberOfRooms")));
            f.Nights += Int(rs.Value(i, S("NumberOfNights")));
            f.Pax += Int(rs.Value(i, S("DaymeetingNumberOfPax")));
        }
        return months;
    }

    // Plain sums per arrival month: the room lines of the reservations arriving in it, the
    // hall lines and the extras (arrangement lines but packet items) by their own dates.
    TPerMonth PlainPerMonth(const QDate& AFrom, const QDate& ATo) const
    {
        // A hall line's day: the day before its date when it starts before the day start.
        const QString halls_ = S("(SELECT h.*, CASE WHEN h.ArrivalTime < '07:00' THEN CONVERT(VARCHAR(8), "
                                 "DATEADD(day, -1, CONVERT(datetime, h.ArrivalDate, 112)), 112) ELSE h.ArrivalDate END AS HallDay "
                                 "FROM ReservationConferenceLine h) h");
        const TDbParams period{{S("F"), Day8(AFrom)}, {S("T"), Day8(ATo)}};
        TPerMonth months;
        const TDbResultSet rooms = Query(
            S("SELECT LEFT(r.ArrivalDate, 6), SUM(l.TotalPrice), COUNT(DISTINCT r.ReferenceNumber), "
              "SUM(l.NumberOfRooms * DATEDIFF(day, CONVERT(datetime, l.ArrivalDate, 112), CONVERT(datetime, l.DepartureDate, 112))) "
              "FROM Reservations r JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "JOIN (SELECT DISTINCT ReferenceNumber, LINENUMBER FROM ReservationRoomLineXTab) x ON x.ReferenceNumber = r.ReferenceNumber "
              "JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER "
              "WHERE %1 AND r.ArrivalDate BETWEEN :F AND :T GROUP BY LEFT(r.ArrivalDate, 6)")
                .arg(Chosen),
            period);
        for (const QList<TDbValue>& row : rooms.Rows) {
            TFigures& f = months[row.at(0).AsString()];
            f.Room = Num(row.at(1));
            f.Rooms = Int(row.at(2));
            f.Nights = Int(row.at(3));
        }
        const TDbResultSet halls = Query(
            S("SELECT LEFT(h.HallDay, 6), SUM(CASE WHEN m.ReservationType = %2 THEN h.TotalPrice ELSE 0 END), "
              "SUM(CASE WHEN m.ReservationType <> %2 AND ISNULL(h.TableBooking, 0) = 0 THEN h.TotalPrice ELSE 0 END), "
              "SUM(CASE WHEN m.ReservationType <> %2 AND ISNULL(h.TableBooking, 0) <> 0 THEN h.TotalPrice ELSE 0 END) "
              "FROM %3 JOIN Reservations r ON r.ReferenceNumber = h.ReferenceNumber "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "WHERE %1 AND h.HallDay BETWEEN :F AND :T GROUP BY LEFT(h.HallDay, 6)")
                .arg(Chosen)
                .arg(static_cast<int>(TReservationType::rtMeeting))
                .arg(halls_),
            period);
        for (const QList<TDbValue>& row : halls.Rows) {
            TFigures& f = months[row.at(0).AsString()];
            f.Meeting = Num(row.at(1));
            f.Hall = Num(row.at(2));
            f.Table = Num(row.at(3));
        }
        // A day meeting's guests: its largest party of the day.
        const TDbResultSet pax = Query(
            S("SELECT LEFT(d.Day, 6), SUM(d.Pax) FROM (SELECT h.ReferenceNumber, h.HallDay AS Day, "
              "MAX(ISNULL(h.Adults, 0) + ISNULL(h.Children1, 0) + ISNULL(h.Children2, 0)) AS Pax "
              "FROM %3 JOIN Reservations r ON r.ReferenceNumber = h.ReferenceNumber "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "WHERE %1 AND m.ReservationType = %2 AND h.HallDay BETWEEN :F AND :T "
              "GROUP BY h.ReferenceNumber, h.HallDay) d GROUP BY LEFT(d.Day, 6)")
                .arg(Chosen)
                .arg(static_cast<int>(TReservationType::rtMeeting))
                .arg(halls_),
            period);
        for (const QList<TDbValue>& row : pax.Rows)
            months[row.at(0).AsString()].Pax = Int(row.at(1));
        const TDbResultSet extras = Query(
            S("SELECT LEFT(d.Date, 6), SUM(d.Pieces * d.Price) FROM (SELECT DISTINCT ax.ReferenceNumber, al.ArrangementLineNumber, "
              "al.Date, al.Pieces, al.Price FROM ArrangementLines al "
              "JOIN ArrangementReservationsXtab ax ON ax.ArrangementLineNumber = al.ArrangementLineNumber "
              "JOIN Reservations r ON r.ReferenceNumber = ax.ReferenceNumber "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "WHERE %1 AND ISNULL(al.PacketItemNumber, 0) = 0 AND al.Date BETWEEN :F AND :T) d GROUP BY LEFT(d.Date, 6)")
                .arg(Chosen),
            period);
        for (const QList<TDbValue>& row : extras.Rows)
            months[row.at(0).AsString()].Extra = Num(row.at(1));
        return months;
    }

    static void ExpectSame(const TPerMonth& AActual, const TPerMonth& AExpected, const QString& ACase)
    {
        EXPECT_EQ(AActual.keys(), AExpected.keys()) << ACase.toStdString();
        for (auto it = AExpected.cbegin(); it != AExpected.cend(); ++it) {
            const TFigures a = AActual.value(it.key());
            const std::string at = ACase.toStdString() + " " + it.key().toStdString();
            EXPECT_NEAR(a.Room, it->Room, 0.005) << at;
            EXPECT_EQ(a.Rooms, it->Rooms) << at;
            EXPECT_EQ(a.Nights, it->Nights) << at;
            EXPECT_NEAR(a.Meeting, it->Meeting, 0.005) << at;
            EXPECT_EQ(a.Pax, it->Pax) << at;
            EXPECT_NEAR(a.Hall, it->Hall, 0.005) << at;
            EXPECT_NEAR(a.Table, it->Table, 0.005) << at;
            EXPECT_NEAR(a.Extra, it->Extra, 0.005) << at;
        }
    }
};

TEST_F(TSalesStatProReportTest, RowsSummedPerMonthMatchPlainSumsInPastCurrentAndFutureQuarters)
{
    const QDate quarter = QDate(Today().year(), ((Today().month() - 1) / 3) * 3 + 1, 1);
    bool halls = false, extras = false, nights = false;
    for (const int shift : {-9, 0, 6}) {
        const QDate from = quarter.addMonths(shift), to = from.addMonths(3).addDays(-1);
        const TPerMonth expected = PlainPerMonth(from, to);
        ASSERT_EQ(expected.size(), 3) << "the demo books every month of " << Day8(from).toStdString();
        ExpectSame(RoutinePerMonth({from, to}), expected, Day8(from));
        for (const TFigures& f : expected) {
            halls = halls || f.Hall + f.Meeting + f.Table > 0;
            extras = extras || f.Extra > 0;
            nights = nights || f.Nights > f.Rooms;
        }
    }
    // The data reaches every kind of line.
    EXPECT_TRUE(halls);
    EXPECT_TRUE(extras);
    EXPECT_TRUE(nights);
}

TEST_F(TSalesStatProReportTest, DayStartCreationDateListsAndVATFactor)
{
    const QDate from = QDate(Today().year(), Today().month(), 1).addMonths(-2), to = from.addMonths(1).addDays(-1);
    // A hall line that starts before the day start lies on the day before.
    const TDbResultSet hall = Query(S("SELECT h.ReservationConfLineNumber, h.ArrivalDate, h.ReferenceNumber FROM ReservationConferenceLine h "
                                      "JOIN Reservations r ON r.ReferenceNumber = h.ReferenceNumber "
                                      "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                                      "WHERE %1 AND h.TotalPrice > 0 AND h.ArrivalTime >= '07:00' AND h.ArrivalDate BETWEEN :F AND :T ORDER BY 2")
                                        .arg(Chosen),
                                    {{S("F"), Day8(from.addDays(1))}, {S("T"), Day8(to)}});
    ASSERT_GT(hall.RowCount(), 0);
    const int line = int(hall.Value(0, 0).AsInteger()), reference = int(hall.Value(0, 2).AsInteger());
    const QDate day = QDate::fromString(hall.Value(0, 1).AsString(), S("yyyyMMdd"));
    const auto hallDays = [&](const TRun& ARun) {
        QStringList days;
        const TDbResultSet rs = Rows(ARun);
        for (int i = 0; i < rs.RowCount(); ++i)
            if (rs.Value(i, S("ReferenceNumber")).AsInteger() == reference &&
                Num(rs.Value(i, S("TurnoverHall"))) + Num(rs.Value(i, S("TurnoverDaymeeting"))) +
                        Num(rs.Value(i, S("TurnoverTable"))) > 0)
                days << rs.Value(i, S("DateStamp")).AsString();
        return days;
    };
    EXPECT_TRUE(hallDays({from, to}).contains(Day8(day)));
    Execute(S("UPDATE ReservationConferenceLine SET ArrivalTime = '05:30' WHERE ReservationConfLineNumber = :L"), {{S("L"), line}});
    const QStringList early = hallDays({from, to});
    EXPECT_TRUE(early.contains(Day8(day.addDays(-1)))) << early.join(S(",")).toStdString();

    // By creation date every figure lies on the creation day.
    const TDbResultSet created = Query(S("SELECT CONVERT(VARCHAR(8), r.ReservationCreateDate, 112), COUNT(*) FROM Reservations r "
                                         "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber WHERE %1 "
                                         "AND r.ReservationCreateDate >= :F AND r.ReservationCreateDate < :T "
                                         "GROUP BY CONVERT(VARCHAR(8), r.ReservationCreateDate, 112)")
                                           .arg(Chosen),
                                       {{S("F"), DateTimeFromQDate(from)}, {S("T"), DateTimeFromQDate(to.addDays(1))}});
    ASSERT_GT(created.RowCount(), 0);
    QMap<QString, int> expected, actual;
    for (const QList<TDbValue>& row : created.Rows)
        expected[row.at(0).AsString()] = int(row.at(1).AsInteger());
    TRun byCreation{from, to};
    byCreation.PerArrival = false;
    const TDbResultSet rs = Rows(byCreation);
    for (int i = 0; i < rs.RowCount(); ++i)
        ++actual[rs.Value(i, S("DateStamp")).AsString()];
    EXPECT_EQ(actual, expected);

    // A segment list selects its reservations; a list that is no list of numbers raises.
    const int segment = QueryInt(S("SELECT MIN(r.MARKETSEGMENT) FROM Reservations r JOIN ReservationMain m "
                                   "ON m.REFERENCENUMBER = r.ReferenceNumber WHERE %1 AND r.MARKETSEGMENT > 0 AND r.ArrivalDate BETWEEN :F AND :T")
                                     .arg(Chosen),
                                 {{S("F"), Day8(from)}, {S("T"), Day8(to)}});
    TRun one{from, to};
    one.Segments = QString::number(segment);
    const TDbResultSet segmentRows = Rows(one);
    ASSERT_GT(segmentRows.RowCount(), 0);
    for (int i = 0; i < segmentRows.RowCount(); ++i)
        EXPECT_EQ(segmentRows.Value(i, S("SegmentNumber")).AsInteger(), segment);
    EXPECT_LT(segmentRows.RowCount(), Rows({from, to}).RowCount());
    TRun bad{from, to};
    bad.Segments = S("1) OR (1=1");
    EXPECT_ANY_THROW(Rows(bad));

    // Every turnover times the VAT factor: 1000 of room turnover prints 800 at 0.8.
    const int booked = QueryInt(S("SELECT MIN(r.ReferenceNumber) FROM Reservations r JOIN ReservationMain m "
                                  "ON m.REFERENCENUMBER = r.ReferenceNumber WHERE %1 AND r.ArrivalDate BETWEEN :F AND :T "
                                  "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber)")
                                    .arg(Chosen),
                                {{S("F"), Day8(from)}, {S("T"), Day8(to)}});
    Execute(S("UPDATE ReservationRoomline SET TotalPrice = 0 WHERE LINENUMBER IN "
              "(SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE ReferenceNumber = :R)"),
            {{S("R"), booked}});
    Execute(S("UPDATE ReservationRoomline SET TotalPrice = 1000 WHERE LINENUMBER = "
              "(SELECT MIN(LINENUMBER) FROM ReservationRoomLineXTab WHERE ReferenceNumber = :R)"),
            {{S("R"), booked}});
    const struct {
        Currency VAT;
        double Room;
    } factors[] = {{Currency(1), 1000}, {Currency(0.8), 800}};
    for (const auto& f : factors) {
        TRun run{from, to};
        run.VAT = f.VAT;
        const TDbResultSet vatRows = Rows(run);
        double room = -1;
        for (int i = 0; i < vatRows.RowCount(); ++i)
            if (vatRows.Value(i, S("ReferenceNumber")).AsInteger() == booked)
                room = Num(vatRows.Value(i, S("TurnoverRoom")));
        EXPECT_NEAR(room, f.Room, 0.005) << double(f.VAT);
    }
}

// --- the window

QImage WindowPicture(QWidget& AMain, QWidget& AForm)
{
    AMain.resize(1366, 768);
    for (QWidget* w = AForm.parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            sub->showMaximized();
            break;
        }
    QCoreApplication::processEvents();
    return AMain.grab().toImage();
}

QString Formatted(double AValue) { return FormatFloat(Whole, AValue); }

// The printed cells of a total line of both periods, zeros blank, in column order.
QStringList TotalCells(const TFigures& AOne, const TFigures& ATwo, bool AReservations)
{
    QStringList cells;
    for (const TFigures* f : {&AOne, &ATwo})
        for (const double v : {f->Room, double(AReservations ? f->Rooms : f->Nights), f->Meeting, double(f->Pax), f->Hall, f->Table, f->Extra})
            if (!Formatted(v).isEmpty())
                cells << Formatted(v);
    return cells;
}

// The cells after a line's caption in the PDF text, split at runs of blanks: the last such
// line (a column heading may start with the same word).
QStringList CellsAfter(const QString& AText, const QString& ACaption)
{
    const QRegularExpression line(S("^\\s*%1\\s+(.*)$").arg(QRegularExpression::escape(ACaption)), QRegularExpression::MultilineOption);
    QString cells;
    bool found = false;
    for (QRegularExpressionMatchIterator it = line.globalMatch(AText); it.hasNext();) {
        cells = it.next().captured(1);
        found = true;
    }
    if (!found)
        return {S("<missing %1>").arg(ACaption)};
    return cells.split(QRegularExpression(S("\\s+")), Qt::SkipEmptyParts);
}

TEST_F(TSalesStatProReportTest, WindowThroughItsActionPrintsEachMonthOfTheYearAgainstTheYearBefore)
{
    TSalesStatProFrm* form = OpenThroughAction<TSalesStatProFrm>("aTurnoverReport");
    ASSERT_NE(form, nullptr);
    // The system date's year against the year before, totals per month.
    const int year = Today().year();
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(year, 1, 1));
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), QDate(year, 12, 31));
    EXPECT_EQ(form->spedYear->value(), year - 1);
    EXPECT_EQ(form->dtpDateStart->date(), QDate(year - 1, 1, 1));
    EXPECT_TRUE(form->rbSamePeriodEarlierYear->isChecked());
    EXPECT_TRUE(form->pnlCompareYear->isVisibleTo(form));
    EXPECT_FALSE(form->pnlCompareDate->isVisibleTo(form));
    EXPECT_TRUE(form->rbTotalMonth->isChecked());
    EXPECT_TRUE(form->rbShowNumberOfRooms->isChecked());
    EXPECT_TRUE(form->stShowExtra->isChecked());
    EXPECT_EQ(form->lblSegment->text(), THeader::GetSegmentHeader(false));
    EXPECT_EQ(form->rbGroupBySegment->text(), S("Group by %1").arg(THeader::GetSegmentHeader(false)));
    EXPECT_FALSE(form->cbCalcWithVATFactor->isHidden());
    EXPECT_EQ(form->CompareFrom(), QDate(year - 1, 1, 1));
    EXPECT_EQ(form->CompareTo(), QDate(year - 1, 12, 31));
    form->bbtnDefaultStatusClick();
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    SaveScreenshot(WindowPicture(*Main, *form), S("pick_up_report_window"));

    const TPerMonth one = PlainPerMonth(QDate(year, 1, 1), QDate(year, 12, 31));
    const TPerMonth two = PlainPerMonth(QDate(year - 1, 1, 1), QDate(year - 1, 12, 31));
    ASSERT_GE(one.size(), 6);
    ASSERT_GE(two.size(), 6);
    const QString text = PdfText(*form, "pick_up_year");
    EXPECT_TRUE(text.contains(S("Pick up statistic")));
    EXPECT_TRUE(text.contains(S("Not comparable to MIS or Budget")));
    EXPECT_TRUE(text.contains(S("Country: All")));
    EXPECT_TRUE(text.contains(form->PeriodCaption(2)));
    TFigures sumOne, sumTwo;
    for (int m = 1; m <= 12; ++m) {
        const TFigures a = one.value(QString::number(year * 100 + m)), b = two.value(QString::number((year - 1) * 100 + m));
        const QString caption = S("Total: %1").arg(QLocale().standaloneMonthName(m, QLocale::LongFormat));
        if (TotalCells(a, b, true).isEmpty())
            continue;
        EXPECT_EQ(CellsAfter(text, caption), TotalCells(a, b, true)) << caption.toStdString();
        for (auto [sum, f] : {std::pair{&sumOne, &a}, std::pair{&sumTwo, &b}}) {
            sum->Room += f->Room;
            sum->Rooms += f->Rooms;
            sum->Nights += f->Nights;
            sum->Meeting += f->Meeting;
            sum->Pax += f->Pax;
            sum->Hall += f->Hall;
            sum->Table += f->Table;
            sum->Extra += f->Extra;
        }
    }
    EXPECT_EQ(CellsAfter(text, S("Total")), TotalCells(sumOne, sumTwo, true));
    // The difference: period 1 less period 2, column by column.
    TFigures difference{sumOne.Room - sumTwo.Room, sumOne.Meeting - sumTwo.Meeting, sumOne.Hall - sumTwo.Hall,
                        sumOne.Table - sumTwo.Table, sumOne.Extra - sumTwo.Extra, sumOne.Rooms - sumTwo.Rooms, 0,
                        sumOne.Pax - sumTwo.Pax};
    EXPECT_EQ(CellsAfter(text, S("Difference")), TotalCells(difference, TFigures{}, true));

    // Nights in place of reservations.
    form->rbShownNumberOfRoomsNights->setChecked(true);
    const QString nights = PdfText(*form, "pick_up_nights");
    const QString march = S("Total: %1").arg(QLocale().standaloneMonthName(3, QLocale::LongFormat));
    EXPECT_EQ(CellsAfter(nights, march),
              TotalCells(one.value(QString::number(year * 100 + 3)), two.value(QString::number((year - 1) * 100 + 3)), false));

    // "Only total column": one turnover column per period, the sum of the five.
    form->cbShowOnlyTotalColumn->setChecked(true);
    const QString totals = PdfText(*form, "pick_up_total_column");
    const auto total = [](const TFigures& f) { return Formatted(f.Room + f.Meeting + f.Hall + f.Table + f.Extra); };
    EXPECT_EQ(CellsAfter(totals, S("Total")), (QStringList{total(sumOne), total(sumTwo)}));
    form->cbShowOnlyTotalColumn->setChecked(false);

    // "Average": room turnover per night in the extra column, and their difference.
    form->rbShowNumberOfRooms->setChecked(true);
    form->cbShowADR->setChecked(true);
    const QString average = PdfText(*form, "pick_up_average");
    const QStringList summaryCells = CellsAfter(average, S("Total"));
    const QString adrOne = Formatted(sumOne.Room / sumOne.Nights), adrTwo = Formatted(sumTwo.Room / sumTwo.Nights);
    EXPECT_TRUE(summaryCells.contains(adrOne) && summaryCells.contains(adrTwo)) << summaryCells.join(S("|")).toStdString();
    EXPECT_EQ(CellsAfter(average, S("Difference")).last(),
              FormatFloat(Whole, double(Currency(sumOne.Room / sumOne.Nights) - Currency(sumTwo.Room / sumTwo.Nights))));
    EXPECT_TRUE(average.contains(S("Average can not be compared to ADR in MIS")));
    form->stShowExtra->setChecked(true);

    // The preview and the spreadsheet.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("pick_up_report_preview"));
    // The printed pages as a spreadsheet: the totals rows are no detail rows.
    form->rbExcelFormatOld->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString file = Opened.first();
    ASSERT_TRUE(file.endsWith(S(".xls"))) << file.toStdString();
    const QStringList cells = XlsText(file).split(QLatin1Char('\n'));
    const int at = int(cells.indexOf(S("Difference")));
    ASSERT_GE(at, 0) << Opened.first().toStdString() << " " << cells.join(S("|")).toStdString();
    bool number = false;
    const double room = cells.value(at + 1).trimmed().remove(QLatin1Char(',')).toDouble(&number);
    EXPECT_TRUE(number) << cells.value(at + 1).toStdString();
    EXPECT_NEAR(room, sumOne.Room - sumTwo.Room, 1.0);

    // The day rows as spreadsheet data: March's days add up to March's room turnover.
    form->rbSpecifiedPerMonth->setChecked(true);
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    ASSERT_TRUE(Opened.first().endsWith(S(".xlsx"))) << Opened.first().toStdString();
    const QStringList data = SheetText(Opened.first()).split(QLatin1Char('\n'));
    double marchRoom = 0;
    int days = 0;
    for (int i = 0; i + 1 < data.size(); ++i) {
        const QDate day = QDateFromDateTime(TString::ToDateTime(data.at(i).trimmed()));
        if (!day.isValid() || day.year() != year || day.month() != 3 || data.at(i).trimmed().size() > 10)
            continue;
        ++days;
        marchRoom += data.at(i + 1).trimmed().remove(QLatin1Char(',')).toDouble();
    }
    EXPECT_GT(days, 20) << data.mid(0, 40).join(S("|")).toStdString();
    EXPECT_NEAR(marchRoom, one.value(QString::number(year * 100 + 3)).Room, 1.0);
}

TEST_F(TSalesStatProReportTest, ComparisonAndPeriodTogglesEnableAsTheyShould)
{
    TSalesStatProFrm* form = OpenThroughAction<TSalesStatProFrm>("aTurnoverReport");
    ASSERT_NE(form, nullptr);
    QRadioButton* months[] = {form->rbSpecifiedPerMonth, form->rbSpecifiedPerWeek, form->rbTotalMonth, form->rbTotalWeek};
    form->rbCustomPeriod->setChecked(true);
    EXPECT_TRUE(form->rbShowOnlyTotal->isChecked());
    EXPECT_TRUE(form->pnlCompareDate->isVisibleTo(form));
    EXPECT_FALSE(form->pnlCompareYear->isVisibleTo(form));
    for (QRadioButton* r : months)
        EXPECT_FALSE(r->isEnabled()) << r->objectName().toStdString();
    EXPECT_FALSE(form->sbPagePerDay->isEnabled());
    form->rbSamePeriodEarlierYear->setChecked(true);
    for (QRadioButton* r : months)
        EXPECT_TRUE(r->isEnabled()) << r->objectName().toStdString();

    const struct {
        QRadioButton* Toggle;
        const char* Page;
        bool EmptyDates;
    } kinds[] = {{form->rbSpecifiedPerMonth, "Page per Month", true},
                 {form->rbSpecifiedPerWeek, "Page per Week", true},
                 {form->rbTotalMonth, "Page per Month", false},
                 {form->rbTotalWeek, "Page per Week", false}};
    for (const auto& k : kinds) {
        form->rbSpecifiedPerMonth->setChecked(true);
        form->cbIncludeEmptyDate->setChecked(true);
        k.Toggle->setChecked(true);
        EXPECT_EQ(form->sbPagePerDay->text(), S(k.Page));
        EXPECT_TRUE(form->sbPagePerDay->isEnabled());
        EXPECT_EQ(form->cbIncludeEmptyDate->isEnabled(), k.EmptyDates) << k.Page;
        EXPECT_EQ(form->cbIncludeEmptyDate->isChecked(), k.EmptyDates) << k.Page;
    }

    // The Average note on the Display page only.
    form->ShowPanelsForMenuButton(TUsageType::utDisplay, nullptr);
    EXPECT_TRUE(form->lblAverageNote->text().contains(S("<b>Average</b>")));
    EXPECT_TRUE(form->lblAverageNote->isVisibleTo(form));
    form->ShowPanelsForMenuButton(TUsageType::utFilters, nullptr);
    EXPECT_FALSE(form->lblAverageNote->isVisibleTo(form));

    // The keys after the base's, read back.
    form->cbSegment->SetChecked(0, false);
    form->clbExcludeDays->SetChecked(6, true);
    form->cxccbCountry->SetChecked(1, true);
    TPropSaveFile file;
    const QString key = form->ReportName();
    EXPECT_EQ(key, S("SalesStat"));
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadString(key, S("MarkDayItems"), S("missing")), S("6"));
    EXPECT_EQ(file.ReadString(key, S("Country"), S("missing")), QString::number(form->cxccbCountry->Objects(1)));
    EXPECT_EQ(file.ReadString(key, S("UISettingSegment"), S("missing")), form->CheckedCSV(*form->cbSegment));
    EXPECT_EQ(file.ReadInteger(key, S("cUISettingcbOwnerReservationState"), -1), 2);
    form->SetDefaultCriteria();
    EXPECT_TRUE(form->CheckedCSV(*form->clbExcludeDays).isEmpty());
    EXPECT_TRUE(form->cbSegment->Checked(0));
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(form->CheckedCSV(*form->clbExcludeDays), S("6"));
    EXPECT_FALSE(form->cbSegment->Checked(0));
}

TEST_F(TSalesStatProReportTest, PickUpTableEdgeCases)
{
    // Rounding to thousands, ties to the even thousand; a day in another year.
    const struct {
        double Amount;
        int Thousands;
    } amounts[] = {{12500.00, 12}, {13500.00, 14}, {12500.01, 13}, {-2500, -2}, {499.99, 0}};
    for (const auto& a : amounts)
        EXPECT_EQ(double(TSalesStatProFrm::InThousands(Currency(a.Amount))), a.Thousands) << a.Amount;
    const struct {
        QDate Day;
        int Year;
        QDate Expected;
    } days[] = {{QDate(2024, 2, 29), 2023, QDate(2023, 2, 28)},
                {QDate(2024, 2, 29), 2028, QDate(2028, 2, 29)},
                {QDate(2023, 12, 31), 2024, QDate(2024, 12, 31)}};
    for (const auto& d : days)
        EXPECT_EQ(TSalesStatProFrm::MapOntoYear(d.Day, d.Year), d.Expected) << Day8(d.Day).toStdString();

    TSalesStatProFrm* form = OpenThroughAction<TSalesStatProFrm>("aTurnoverReport");
    ASSERT_NE(form, nullptr);
    form->bbtnDefaultStatusClick();
    const auto table = [&]() -> TClientDataSet& {
        EXPECT_NE(form->PrepareNew(), nullptr);
        return *form->PickUpTable();
    };
    const auto figures = [](TDataSet& T, int APeriod) {
        return T.FieldByName(S("%1TurnoverTotal").arg(APeriod))->AsFloat() + T.FieldByName(S("%1NumberOfRoom").arg(APeriod))->AsInteger();
    };

    // 2024 against 2025: the later year's days meet the same day and month of 2024, and 29
    // February has no period-2 figures.
    form->SetFromDate(DateTimeFromQDate(QDate(2024, 2, 1)));
    form->SetToDate(DateTimeFromQDate(QDate(2024, 3, 31)));
    form->spedYear->setValue(2025);
    form->rbSpecifiedPerMonth->setChecked(true);
    TClientDataSet& t = table();
    int met = 0;
    QSet<QDate> seen;
    for (t.First(); !t.Eof(); t.Next()) {
        const QDate day = QDateFromDateTime(t.FieldByName(S("SortDateStamp"))->AsDateTime());
        // Both periods' rows of a day meet on one line.
        EXPECT_FALSE(seen.contains(day)) << Day8(day).toStdString();
        seen << day;
        EXPECT_EQ(day.year(), 2024);
        EXPECT_EQ(t.FieldByName(S("GroupBy"))->AsInteger(), day.month());
        if (day == QDate(2024, 2, 29))
            EXPECT_EQ(figures(t, 2), 0);
        if (figures(t, 1) > 0 && figures(t, 2) > 0)
            ++met;
        // Average: room turnover per night.
        const int nights = t.FieldByName(S("1NumberOfNight"))->AsInteger();
        if (nights > 0)
            EXPECT_NEAR(t.FieldByName(S("1ADR"))->AsFloat(), t.FieldByName(S("1TurnoverRoom"))->AsFloat() / nights, 0.0001);
    }
    EXPECT_GT(met, 10);
    EXPECT_EQ(form->CompareFrom(), QDate(2025, 2, 1));

    // A custom comparison from 1 December to 31 January: its January joins period 1's.
    form->SetFromDate(DateTimeFromQDate(QDate(2025, 1, 1)));
    form->SetToDate(DateTimeFromQDate(QDate(2025, 1, 31)));
    form->rbCustomPeriod->setChecked(true);
    form->dtpDateStart->setDate(QDate(2024, 12, 1));
    form->dtpDateEnd->setDate(QDate(2025, 1, 31));
    TClientDataSet& custom = table();
    QSet<int> months;
    for (custom.First(); !custom.Eof(); custom.Next())
        months << QDateFromDateTime(custom.FieldByName(S("SortDateStamp"))->AsDateTime()).month();
    EXPECT_EQ(months, (QSet<int>{1, 12}));
    EXPECT_TRUE(custom.Locate(S("GroupBy"), Variant(TSalesStatProFrm::OnlyTotalGroup)));

    // Excluded weekdays leave their days out.
    form->rbSamePeriodEarlierYear->setChecked(true);
    form->rbSpecifiedPerMonth->setChecked(true);
    form->SetFromDate(DateTimeFromQDate(QDate(2025, 1, 1)));
    form->SetToDate(DateTimeFromQDate(QDate(2025, 2, 28)));
    for (int d = 1; d < 7; ++d)
        form->clbExcludeDays->SetChecked(d, true);
    TClientDataSet& mondays = table();
    ASSERT_GT(mondays.RecordCount(), 0);
    for (mondays.First(); !mondays.Eof(); mondays.Next())
        EXPECT_EQ(QDateFromDateTime(mondays.FieldByName(S("SortDateStamp"))->AsDateTime()).dayOfWeek(), 1);
    ReportFormParts::CheckAll(*form->clbExcludeDays, false);

    // Grouped by segment with no segment checked and empty dates: every day for every segment.
    form->rbSamePeriodEarlierYear->setChecked(true);
    form->rbSpecifiedPerMonth->setChecked(true);
    form->SetFromDate(DateTimeFromQDate(QDate(2025, 1, 1)));
    form->SetToDate(DateTimeFromQDate(QDate(2025, 1, 10)));
    form->rbGroupBySegment->setChecked(true);
    ReportFormParts::CheckAll(*form->cbSegment, false);
    form->cbIncludeEmptyDate->setChecked(true);
    TClientDataSet& grouped = table();
    QMap<int, int> perSegment;
    double groupedTotal = 0;
    for (grouped.First(); !grouped.Eof(); grouped.Next()) {
        ++perSegment[grouped.FieldByName(S("SegmentPOSNumber"))->AsInteger()];
        groupedTotal += grouped.FieldByName(S("1TurnoverTotal"))->AsFloat() + grouped.FieldByName(S("2TurnoverTotal"))->AsFloat();
    }
    EXPECT_EQ(perSegment.size(), form->cbSegment->Count());
    // The figures of a day and segment land on that day's empty line: one line each.
    for (auto it = perSegment.cbegin(); it != perSegment.cend(); ++it)
        EXPECT_EQ(it.value(), 10) << it.key();
    // Grouped or not, the same figures.
    form->rbNoGrouping->setChecked(true);
    TClientDataSet& ungrouped = table();
    double ungroupedTotal = 0;
    for (ungrouped.First(); !ungrouped.Eof(); ungrouped.Next())
        ungroupedTotal += ungrouped.FieldByName(S("1TurnoverTotal"))->AsFloat() + ungrouped.FieldByName(S("2TurnoverTotal"))->AsFloat();
    EXPECT_GT(ungroupedTotal, 0);
    EXPECT_NEAR(groupedTotal, ungroupedTotal, 0.01);
    form->rbGroupBySegment->setChecked(true);
    table();
    const QString text = PdfText(*form, "pick_up_segments");
    // Each segment's total caption, on one line or wrapped after "Total for" (the line's
    // figures, if any, follow it there, the name on the line below).
    for (int i = 0; i < form->cbSegment->Count(); ++i) {
        const QString name = QRegularExpression::escape(form->cbSegment->Items(i));
        EXPECT_TRUE(text.contains(QRegularExpression(S("Total for( %1|[^\\n]*\\n[^\\n]*%1)").arg(name))))
            << form->cbSegment->Items(i).toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(TSalesStatProReportTest, NoRowsGiveTheMessageAndNoReportAndTheVATFactorFollowsTheToggle)
{
    SetSetting(TSetting::hsVATFactor, S("80"));
    TSalesStatProFrm* form = OpenThroughAction<TSalesStatProFrm>("aTurnoverReport");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RunVATFactor(), Currency(1));
    form->cbCalcWithVATFactor->setChecked(true);
    EXPECT_EQ(form->RunVATFactor(), Currency(0.8));
    EXPECT_EQ(form->cbCalcWithVATFactor->text(), TqxhReportMDIForm_W10::GetVatFactorcbString(0.8));

    const QDate far = Today().addYears(5);
    form->SetFromDate(DateTimeFromQDate(far));
    form->SetToDate(DateTimeFromQDate(far.addDays(10)));
    form->spedYear->setValue(far.year() + 1);
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No items meet selected criteria")});
}

TEST_F(TSalesStatProReportTest, OwnerToggleKeepsOrLeavesOutTheOwnersOwnStays)
{
    // The owner of a stay's room stays there himself: his guest address links to the room's
    // customer.
    const QDate from(2025, 1, 1), to(2025, 1, 31);
    const TDbResultSet stay = Query(S("SELECT r.ReferenceNumber, l.RoomNumber, a.AddressNumber FROM Reservations r "
                                      "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                                      "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = 0 "
                                      "JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER "
                                      "JOIN ReservationAddressXTab ax ON ax.REFERENCENUMBER = r.ReferenceNumber AND ax.GUESTNUMBER = 0 "
                                      "AND ax.AddressTypeNumber = :Guest "
                                      "JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER "
                                      "WHERE %1 AND l.RoomNumber > 0 AND r.ArrivalDate BETWEEN :F AND :T ORDER BY 1")
                                        .arg(Chosen),
                                    {{S("Guest"), static_cast<int>(TAddressType::atGuest)}, {S("F"), Day8(from)}, {S("T"), Day8(to)}});
    ASSERT_GT(stay.RowCount(), 0);
    constexpr int Owner = 990001;
    Execute(S("UPDATE Rooms SET CustomerNumber = :C WHERE RoomNumber = :R"), {{S("C"), Owner}, {S("R"), stay.Value(0, 1)}});
    Execute(S("UPDATE ReservationAddress SET LINK = :C WHERE AddressNumber = :A"), {{S("C"), Owner}, {S("A"), stay.Value(0, 2)}});
    const int all = PlainPerMonth(from, to).value(S("202501")).Rooms;

    TSalesStatProFrm* form = OpenThroughAction<TSalesStatProFrm>("aTurnoverReport");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
    form->bbtnDefaultStatusClick();
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    const struct {
        TReportOwnerReservation State;
        int Reservations;
    } states[] = {{TReportOwnerReservation::rorIncluded, all},
                  {TReportOwnerReservation::rorOnly, 1},
                  {TReportOwnerReservation::rorExcluded, all - 1}};
    for (const auto& c : states) {
        form->SetOwnerReservationState(c.State);
        ASSERT_NE(form->PrepareNew(), nullptr);
        TClientDataSet& t = *form->PickUpTable();
        int reservations = 0;
        for (t.First(); !t.Eof(); t.Next())
            reservations += t.FieldByName(S("1NumberOfRoom"))->AsInteger();
        EXPECT_EQ(reservations, c.Reservations) << static_cast<int>(c.State);
    }
}

}   // namespace
