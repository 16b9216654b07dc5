// The conference in-house list ("Inhouse - Conference", `TConfInHouseForm`) of the large demo
// database's hall bookings over a year from six months before the system date, every status and
// reservation type, the hotel of the manager's sign-in, a page per day (a line per hall booking
// and day in house), the reception, arrangement, sales and set-up notes under each line and the
// times of every ware link group in place of the seating, product and price: the window's
// PrepareNew (the hall list of the period, its days and the groups' times) and the report
// generated and published as PDF; against one hand-written select of the same rows and columns
// through the SQLite C API, every value read, laid out as the list lays them out (A4 portrait,
// the title of the page's day, hotel, criteria and column headings on each page, a line per
// booking and day with its notes under it, the day's pax sum, the running pax sum, "Page n of m"
// at the foot) on pages made by hand and written by the same PDF device.
//
// BM_ConfInHouseYearRatio/0 lists by name; /1 adds a line for every hall nobody booked on each
// day, by hall number, as the empty halls' toggle sets it. Each runs both sides in every
// iteration (see BenchSupport.h) and reports "ratio", window CPU time over direct CPU time. The
// run stops when the two sides' rows, their line numbers, their pax or their pages differ. With
// VELKADO_BENCH_OUT the window's rows (conf-inhouse.txt, conf-inhouse-empty.txt), its PDF
// (conf-inhouse.pdf, conf-inhouse-empty.pdf) and the yardstick's PDF (conf-inhouse-direct.pdf,
// conf-inhouse-empty-direct.pdf) are written there.
#include "BenchSupport.h"
#include "HallListBench.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ConferenceInHouse_W10.h"
#include "Units/reports/conference/ConferenceListLayout.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The hall lines of the hotels %1 in house on each day of the period (?1 to ?2, "yyyy-mm-dd"),
// not a scheme's template, no table booking, of a booked hall type with a code (%5: of the
// resource types checked, when any), whose reservation row has one of the statuses %2 and whose
// booking one of the types %3, a line per line and day: the day, the line, its reservation, the
// hall's number, type and name, the status, the guest's last and first name, the stored days and
// times, the pax, the reservation's three notes and the line's set-up note, and the earliest time
// of each ware link group's arrangement lines of the reservation on that day (%4: one such column
// per group), and the halls nobody booked (%8: "UNION ALL SELECT * FROM empty" with %7 the
// EmptyHalls part below, or nothing); by day, the order %9 (ByName or ByHall), the reservation
// and the line's place in it.
const char* const DirectSelect =
    "WITH RECURSIVE lines AS (SELECT l.ReservationConfLineNumber AS Line, l.ReferenceNumber AS Ref, l.ScreenLine, c.Number, t.Type, c.Name, r.Status, "
    "  (SELECT a.LastName FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "   WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND a.AddressType = %6) AS LastName, "
    "  (SELECT a.FirstName FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "   WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND a.AddressType = %6) AS FirstName, "
    "  l.ArrivalDate, l.ArrivalTime, l.DepartureDate, l.DepartureTime, "
    "  IFNULL(l.Adults, 0) + IFNULL(l.Children1, 0) + IFNULL(l.Children2, 0) AS Pax, "
    "  n1.Text AS Reception, n2.Text AS Arrangement, n3.Text AS Sales, l.TableSetupNote "
    "  FROM ReservationConferenceLine l "
    "  JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = IFNULL(l.GuestNo, 0) "
    "  JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
    "  JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
    "  LEFT JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
    "  LEFT JOIN ReservationNotes n1 ON n1.ReferenceNumber = r.ReferenceNumber AND n1.GuestNumber = 0 AND n1.NotePage = 1 "
    "  LEFT JOIN ReservationNotes n2 ON n2.ReferenceNumber = r.ReferenceNumber AND n2.GuestNumber = 0 AND n2.NotePage = 2 "
    "  LEFT JOIN ReservationNotes n3 ON n3.ReferenceNumber = r.ReferenceNumber AND n3.GuestNumber = 0 AND n3.NotePage = 3 "
    "  WHERE l.ArrivalDate <= replace(?2, '-', '') AND l.DepartureDate >= replace(?1, '-', '') "
    "  AND (IFNULL(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
    "  AND m.ReservationType IN (%3) AND r.Status IN (%2) AND m.HOTELNUMBER IN (%1) AND IFNULL(t.Type, '') <> '' "
    "  AND IFNULL(l.TableBooking, 0) = 0 %5), "
    "times AS (SELECT x.ReferenceNumber AS TRef, a.Date AS TDay %4 FROM ArrangementLines a "
    "  JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = a.ArrangementLineNumber "
    "  JOIN Ware w ON w.WareNumber = a.WareNumber "
    "  WHERE a.Date BETWEEN replace(?1, '-', '') AND replace(?2, '-', '') AND x.ReferenceNumber IN (SELECT Ref FROM lines) "
    "  GROUP BY x.ReferenceNumber, a.Date), "
    // Each line's days within the period, counted from its first: not every day against every line.
    "linedays(Line, day, Last) AS (SELECT Line, max(substr(ArrivalDate, 1, 8), replace(?1, '-', '')), "
    "  min(substr(DepartureDate, 1, 8), replace(?2, '-', '')) FROM lines "
    "  WHERE max(substr(ArrivalDate, 1, 8), replace(?1, '-', '')) <= min(substr(DepartureDate, 1, 8), replace(?2, '-', '')) "
    "  UNION ALL SELECT Line, strftime('%Y%m%d', substr(day, 1, 4) || '-' || substr(day, 5, 2) || '-' || substr(day, 7, 2), '+1 day'), Last "
    "  FROM linedays WHERE day < Last), "
    "booked AS (SELECT s.day, n.*, t.* FROM linedays s JOIN lines n ON n.Line = s.Line "
    "  LEFT JOIN times t ON t.TRef = n.Ref AND t.TDay = s.day) %7 "
    "SELECT * FROM (SELECT * FROM booked %8) ORDER BY day, %9, Ref, ScreenLine, Line";

// The halls nobody booked on a day of the period, a line each after the booked ones: every day
// of the period against every hall that is no table, as the list adds them; %1: the empty
// columns of a line's persons, notes and times.
const char* const EmptyHalls =
    ", days(d) AS (SELECT date(?1) UNION ALL SELECT date(d, '+1 day') FROM days WHERE d < date(?2)), "
    "empty AS (SELECT replace(d.d, '-', '') AS day, NULL AS Line, NULL AS Ref, NULL AS ScreenLine, h.Number, ht.Type, h.Name %1 "
    "  FROM days d CROSS JOIN ConferenceRooms h JOIN ConferenceRoomTypes ht ON ht.ConferenceRoomTypeNumber = h.ConferenceRoomTypeNumber "
    "  WHERE IFNULL(h.IsTable, 0) = 0 "
    "  AND NOT EXISTS (SELECT 1 FROM booked b WHERE b.day = replace(d.d, '-', '') AND IFNULL(b.Number, 0) = h.Number))";

// The orders of the list: by the name printed, or by the hall's number.
const char* const ByName = "CASE WHEN IFNULL(FirstName, '') = '' THEN IFNULL(LastName, '') ELSE LastName || ', ' || FirstName END";
const char* const ByHall = "IFNULL(Number, 0)";

enum TColumnIndex { ciDay, ciLine, ciReference, ciScreenLine, ciHallNumber, ciType, ciHallName, ciStatus, ciLastName, ciFirstName,
                    ciArrival, ciArrivalTime, ciDeparture, ciDepartureTime, ciPax, ciReception, ciArrangement, ciSales, ciSetupNote,
                    ciTimesReference, ciTimesDay, ciFirstTime };

// A printed column: left edge and width in millimetres from the left margin, as the list's.
struct TDirectColumn {
    double Left, Width;
    bool Right;
};
constexpr TDirectColumn kHallNumber{0, 6, true}, kType{7, 10, false}, kHallName{18, 20, false}, kStatus{39, 3, false},
    kName{43, 28, false}, kArrival{72, 8, false}, kArrivalTime{81, 8, false}, kDeparture{90, 8, false}, kDepartureTime{99, 8, false},
    kPax{108, 7, true}, kReference{173, 17, true};
// The ware link groups' columns share the room from the seating's left edge to the price's right.
constexpr double kGroupsLeft = 116, kGroupsRight = 172, kGroupGap = 1;
constexpr int kGroupColumns = TConferenceListForm::TLayout::WareLinkColumns;

// What each page's header prints besides the day's title and the column headings.
struct TDirectHeader {
    QString Types, Statuses, Thousands, Hotel, Info, Footer;
    QStringList Groups;   // the groups' headings
};

// The totals the two sides are compared by: rows, the sum of their line numbers and their pax.
struct TTotals {
    int Rows = 0;
    long long Lines = 0, Pax = 0;
    int Pages = 0;
};

// The rows laid out as the list lays them out, onto pages made by hand.
class TDirectList {
public:
    TDirectList(const TDirectHeader& AHeader, const QString& ADayStart)
        : FHeader(AHeader), FDayStart(ADayStart), FFonts(BenchSupport::ListFonts(7, 14))
    {
    }

    const TppPages& Pages() const { return FPages; }

    TTotals Draw(sqlite3_stmt* AStatement)
    {
        TTotals totals;
        QString day;
        long long dayPax = 0;
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            const int columns = sqlite3_column_count(AStatement);
            for (int c = 0; c < columns; ++c)
                if (sqlite3_column_type(AStatement, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(column(c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_int64(AStatement, c));
            const QString rowDay = column(ciDay);
            if (rowDay != day) {
                if (!day.isEmpty())
                    DayFooter(dayPax);
                day = rowDay;
                dayPax = 0;
                StartPage(day);
            }
            // The notes under the line, each in its own place whether it prints or not; the thin
            // line under them (not shown) takes no room.
            QStringList notes[4];
            const int noteColumns[] = {ciReception, ciArrangement, ciSales, ciSetupNote};
            double height = kNotesTop;
            for (int i = 0; i < 4; ++i) {
                const QString note = column(noteColumns[i]).trimmed();
                if (!note.isEmpty())
                    notes[i] = FWrapped.Lines(kName.Left, note, FFonts.Font, kNoteWidth);
                height += kRowHeight + FFonts.Line * double(std::max<qsizetype>(notes[i].size(), 1) - 1);
            }
            if (FY + height > kBottom)
                StartPage(day);
            const int hall = sqlite3_column_int(AStatement, ciHallNumber);
            Text(kHallNumber, hall == 0 ? QString() : QString::number(hall));
            Text(kType, column(ciType));
            Text(kHallName, column(ciHallName));
            Text(kStatus, TConferenceListForm::StatusLetter(column(ciStatus)));
            const QString first = column(ciFirstName), last = column(ciLastName);
            Text(kName, first.isEmpty() ? last : last + QStringLiteral(", ") + first);
            const QString arrivalTime = column(ciArrivalTime), departureTime = column(ciDepartureTime);
            Text(kArrival, RoomListReportParts::DayAndMonth(ShownDay(column(ciArrival), arrivalTime)));
            Text(kArrivalTime, arrivalTime);
            Text(kDeparture, RoomListReportParts::DayAndMonth(ShownDay(column(ciDeparture), departureTime)));
            Text(kDepartureTime, departureTime);
            // A hall nobody booked has no status, pax or reservation.
            const bool booked = sqlite3_column_type(AStatement, ciStatus) != SQLITE_NULL;
            const int pax = sqlite3_column_int(AStatement, ciPax);
            Text(kPax, booked ? QString::number(pax) : QString());
            for (int g = 0; g < int(FHeader.Groups.size()); ++g)
                Text(GroupColumn(g), column(ciFirstTime + g));
            Text(kReference, column(ciReference));
            double top = FY + kNotesTop;
            for (const QStringList& note : notes) {
                for (qsizetype i = 0; i < note.size(); ++i)
                    BenchSupport::AddText(FPage, QRectF(kLeft + kName.Left, top + FFonts.Line * double(i), kNoteWidth, FFonts.Line), note.at(i), FFonts.Font);
                top += kRowHeight + FFonts.Line * double(std::max<qsizetype>(note.size(), 1) - 1);
            }
            FY += height;
            dayPax += pax;
            FRunningPax += pax;
            if (!booked)
                continue;
            totals.Lines += sqlite3_column_int64(AStatement, ciLine);
            totals.Pax += pax;
            ++totals.Rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        if (!day.isEmpty())
            DayFooter(dayPax);
        EndPage();
        const int count = int(FDone.size());
        for (int i = 0; i < count; ++i) {
            TppPage& page = FDone[size_t(i)];
            BenchSupport::AddText(page, QRectF(kLeft + kWidth - 60, kFootTop + 1 + kRowHeight, 60, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), FFonts.Font, TppTextAlignment::taRightJustified);
            FPages.push_back(std::move(page));
        }
        FDone.clear();
        totals.Pages = count;
        return totals;
    }

private:
    static constexpr double kMargin = 10, kLeft = kMargin, kTop = kMargin, kWidth = 210 - 2 * kMargin;
    static constexpr double kRowHeight = 3.6, kTextHeight = 4.5, kNotesTop = kTextHeight;
    static constexpr double kHeadingTop = 21, kHeaderHeight = kHeadingTop + 2 * kRowHeight + 1.5, kHotelWidth = 80;
    static constexpr double kFooter = 2 * kRowHeight + 2, kFootTop = 297 - kMargin - kFooter, kBottom = kFootTop;
    static constexpr double kNoteWidth = kWidth - 43, kDayFooter = kRowHeight + 2;

    static TDirectColumn GroupColumn(int AIndex)
    {
        const double span = (kGroupsRight - kGroupsLeft) / kGroupColumns;
        return {kGroupsLeft + AIndex * span, span - kGroupGap, false};
    }

    // The day a stored day and time belong to: a start before the working day's is the day before's.
    QString ShownDay(const QString& ADate, const QString& ATime) const
    {
        return ADate.isEmpty() ? ADate : ReservationSQL::Date8(ReservationSQL::HotelDay(ADate, ATime, FDayStart));
    }

    void Text(const TDirectColumn& AColumn, const QString& AText, const TppFont* AFont = nullptr)
    {
        BenchSupport::AddText(FPage, QRectF(kLeft + AColumn.Left, FY, AColumn.Width, FFonts.Line), AText, AFont ? *AFont : FFonts.Font,
                              BenchSupport::ColumnAlignment(AColumn.Right));
    }

    void DayFooter(long long APax)
    {
        if (FY + kDayFooter > kBottom)
            StartPage(FDayText);
        BenchSupport::AddRule(FPage, kLeft + kPax.Left, FY + 0.5, kGroupsRight - kPax.Left);
        FY += 1;
        Text(kPax, QString::number(APax), &FFonts.Bold);
        FY += kDayFooter - 1;
    }

    void EndPage()
    {
        if (!FBegun)
            return;
        // The page footer: the rule, the VAT line and the running pax sum under "Total".
        BenchSupport::AddRule(FPage, kLeft, kFootTop + 0.5, kWidth);
        BenchSupport::AddText(FPage, QRectF(kLeft + kPax.Left - 1 - 14, kFootTop + 1, 14, FFonts.Line), S("Total"), FFonts.Bold,
                              TppTextAlignment::taRightJustified);
        BenchSupport::AddText(FPage, QRectF(kLeft, kFootTop + 1, kPax.Left - 2 - 14, FFonts.Line), FHeader.Footer, FFonts.Font);
        BenchSupport::AddText(FPage, QRectF(kLeft + kPax.Left, kFootTop + 1, kPax.Width, FFonts.Line), QString::number(FRunningPax), FFonts.Bold,
                              TppTextAlignment::taRightJustified);
        FDone.push_back(std::move(FPage));
        FBegun = false;
    }

    void StartPage(const QString& ADay)
    {
        EndPage();
        FDayText = ADay;
        FPage = TppPage();
        FPage.Width = 210;
        FPage.Height = 297;
        FBegun = true;
        const QDate shown = QDate::fromString(ADay, S("yyyyMMdd"));
        BenchSupport::AddText(FPage, QRectF(kLeft, kTop, kWidth - kHotelWidth, 7), S("Halls Inhouse on %1").arg(DateToStr(DateTimeFromQDate(shown))),
                              FFonts.Title);
        BenchSupport::AddText(FPage, QRectF(kLeft + kWidth - kHotelWidth, kTop, kHotelWidth, FFonts.Line), FHeader.Hotel, FFonts.Font,
                              TppTextAlignment::taRightJustified);
        BenchSupport::AddText(FPage, QRectF(kLeft + kWidth - kHotelWidth, kTop + 4.5, kHotelWidth, FFonts.Line), FHeader.Info, FFonts.Font,
                              TppTextAlignment::taRightJustified);
        // A criteria line that wraps pushes the lines and the column headings below it down.
        double top = kTop + 8;
        for (const QString& line : {FHeader.Types, FHeader.Statuses, FHeader.Thousands}) {
            const QStringList parts = line.isEmpty() ? QStringList{QString()} : FWrapped.Lines(-1, line, FFonts.Font, kWidth - kHotelWidth);
            for (qsizetype i = 0; i < parts.size(); ++i)
                BenchSupport::AddText(FPage, QRectF(kLeft, top + FFonts.Line * double(i), kWidth - kHotelWidth, FFonts.Line), parts.at(i), FFonts.Font);
            top += kRowHeight + FFonts.Line * double(parts.size() - 1);
        }
        const double pushed = top - (kTop + 8 + 3 * kRowHeight);
        // Only what stands under the criteria lines moves: the headings right of them stay.
        const auto heading = [this, pushed](const TDirectColumn& AColumn, const char* AFirst, const char* ASecond, double AWidth = 0) {
            const double at = kTop + kHeadingTop + (AColumn.Left < kWidth - kHotelWidth ? pushed : 0);
            BenchSupport::AddText(FPage, QRectF(kLeft + AColumn.Left, at, AWidth > 0 ? AWidth : AColumn.Width, FFonts.Line), S(AFirst), FFonts.Bold,
                                  BenchSupport::ColumnAlignment(AColumn.Right));
            BenchSupport::AddText(FPage, QRectF(kLeft + AColumn.Left, at + kRowHeight, AColumn.Width, FFonts.Line), S(ASecond), FFonts.Bold,
                                  BenchSupport::ColumnAlignment(AColumn.Right));
        };
        heading(kHallNumber, "Hall", "No.");
        heading(kType, "Type", "");
        heading(kHallName, "Hall Name", "");
        heading(kStatus, "S", "T");
        heading(kName, "Company", "");
        heading(kArrival, "Arrival", "Date", 2 * kArrival.Width + 1);
        heading(kArrivalTime, "", "Time");
        heading(kDeparture, "Departure", "Date", 2 * kDeparture.Width + 1);
        heading(kDepartureTime, "", "Time");
        heading(kPax, "Pax", "");
        heading(kReference, "Ref.", "");
        // The groups' headings, right of the criteria lines, stay where they were designed.
        for (int g = 0; g < int(FHeader.Groups.size()); ++g) {
            const TDirectColumn c = GroupColumn(g);
            BenchSupport::AddText(FPage, QRectF(kLeft + c.Left, kTop + kHeadingTop, c.Width, FFonts.Line), FHeader.Groups.at(g), FFonts.Bold);
        }
        BenchSupport::AddRule(FPage, kLeft, kTop + kHeaderHeight + pushed - 0.5, kWidth);
        FY = kTop + kHeaderHeight + pushed;
    }

    TDirectHeader FHeader;
    QString FDayStart, FDayText;
    BenchSupport::TListFonts FFonts;
    BenchSupport::TWrappedTexts FWrapped;
    TppPages FPages;
    std::vector<TppPage> FDone;
    TppPage FPage;
    bool FBegun = false;
    double FY = 0;
    long long FRunningPax = 0;
};

// The window's booked lines (an empty hall's line has no status), their line numbers and pax.
TTotals WindowTotals(TDataSet& ARows)
{
    TTotals totals;
    TField* status = ARows.FieldByName(S("BookingStatus"));
    TField* line = ARows.FieldByName(S("ReservationConfLineNumber"));
    TField* pax = ARows.FieldByName(S("Pax"));
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        if (status->AsString().isEmpty())
            continue;
        totals.Lines += line->AsInteger();
        totals.Pax += pax->AsInteger();
        ++totals.Rows;
    }
    return totals;
}

// The range: 1 with a line for every hall nobody booked on a day, by hall number.
void BM_ConfInHouseYearRatio(benchmark::State& state)
{
    const bool emptyHalls = state.range(0) != 0;
    TReportWindowBench bench("ConfInHouseBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();

    // A year, half of it before the system date: the demo's bookings reach six months either
    // side of it.
    const BenchSupport::TPeriod year = BenchSupport::YearFromHalfYearBefore(fixture.Options().Today);
    const QDate from = year.First, to = year.Last;
    std::unique_ptr<TConfInHouseForm> form(TFormVelkado::Create<TConfInHouseForm>(nullptr, S("ReportsConfInhouse")));
    form->SetToDate(DateTimeFromQDate(to));
    form->SetFromDate(DateTimeFromQDate(from));
    form->bbtnSelectAllStatusClick(true);
    form->bbtnSelectAllTypesClick(true);
    if (!form->cxcbHallRessourceType->isHidden())
        form->cxcbHallRessourceType->SetCheckedAll();
    form->sbPagePerDay->setChecked(true);
    for (QCheckBox* c : {form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes, form->cbIncludeTableNote})
        c->setChecked(true);
    form->btnWareLinkGroupAll->click();
    // The empty halls' toggle, as a click sets it, sorts by hall number.
    if (emptyHalls)
        form->cbEmptyHalls->click();
    form->SetListCriteria();
    // The yardstick takes the window's own criteria: its period, statuses, types, hotels and groups.
    const TMemQueryTable& list = *form->List();
    const TListCriteria& c = list.Criteria;
    if (form->cbEmptyHalls->isChecked() != emptyHalls || form->cbShowLinked->isChecked() || form->cbAltResNo->isChecked()
        || form->rbDateTimeCourse->isChecked() || !(emptyHalls ? form->rbtn_Sort_RoomNumber : form->rbtn_Sort_Alfa)->isChecked()
        || form->rblandscape1->isChecked() || form->SpinEditExtraLines->value() != 0
        || form->PlenumMode() || form->CourseTextsWithPax() || !form->ThousandsText().isEmpty()
        || THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports) || THotelSetupTX::SettingBool(TSetting::hsReportSetBackGround)
        || THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, RoomListReportParts::LoginHotel())
        || !list.HallCriteria.IncludeUnAllocated || list.HallCriteria.MinPax != 0 || list.HallCriteria.MaxPax != 0)
        throw std::runtime_error("the yardstick expects the window's default list by name (by hall with the empty halls), portrait, without shading");
    const std::unique_ptr<TStringList> groups =
        TcxCheckComboBoxCL::GetCheckedItemObjectList(form->clbWareLinkGroup, TcxCheckBoxState::cbsChecked);
    QString timeColumns;
    TDirectHeader header;
    for (int i = 0; i < std::min(groups->Count(), kGroupColumns); ++i) {
        const int id = StrToIntDef(groups->Strings(i), 0);
        timeColumns += S(", MIN(CASE WHEN w.WareLinkNumber = %1 THEN a.Time END) AS g%1").arg(id);
        header.Groups << TConfInHouseForm::WareLinkGroupHeading(id);
    }
    if (header.Groups.isEmpty())
        throw std::runtime_error("the demo has no ware link groups");
    const QString hotels = HallListBench::HotelList(c);
    const QString resources = HallListBench::ResourceCondition(list);
    QString emptyColumns;
    for (int i = 0; i < 14 + int(header.Groups.size()); ++i)
        emptyColumns += S(", NULL");
    const QByteArray sql = S(DirectSelect)
                               .arg(hotels, c.StatusesCSV(), c.TypesCSV(), timeColumns, resources)
                               .arg(int(TAddressType::atGuest))
                               .arg(emptyHalls ? S(EmptyHalls).arg(emptyColumns) : QString(),
                                    emptyHalls ? S("UNION ALL SELECT * FROM empty") : QString(), S(emptyHalls ? ByHall : ByName))
                               .toUtf8();
    const QByteArray first = from.toString(Qt::ISODate).toUtf8(), last = to.toString(Qt::ISODate).toUtf8();
    const QString dayStart = HallListBench::DayStart(c);
    header.Types = form->GetTypeText();
    header.Statuses = form->GetStatusText();
    header.Hotel = TConfInHouseForm::GetHotelNameString(form->rcblHotel);
    header.Info = TConfInHouseForm::GetSystemInfoText();
    header.Footer = TConfInHouseForm::GetReportVATFactorString(false, TConfInHouseForm::VATFactor());

    QTemporaryDir dir;
    const QString name = emptyHalls ? S("conf-inhouse-empty") : S("conf-inhouse");
    TppPDFDevice pdf(dir.filePath(name + S(".pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    TTotals window, direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            window.Pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no hall bookings");
            const int pages = window.Pages;
            window = WindowTotals(*form->List());
            window.Pages = pages;
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            if (sqlite3_bind_text(statement.get(), 1, first.constData(), int(first.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(statement.get(), 2, last.constData(), int(last.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TDirectList directList(header, dayStart);
            direct = directList.Draw(statement.get());
            directPdf.Publish(directList.Pages());
        });
    state.counters["rows"] = window.Rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = window.Pages;
    state.counters["direct_pages"] = direct.Pages;
    state.counters["pax"] = double(window.Pax);
    BenchSupport::KeepOutput(dir.filePath(S("direct.pdf")), name + S("-direct.pdf"));
    BenchSupport::WriteWindowOutput(*form, [&] { return form->List(); }, name + S(".txt"), name + S(".pdf"));
    if (window.Rows != direct.Rows || window.Lines != direct.Lines || window.Pax != direct.Pax)
        state.SkipWithError("the window's rows, lines or pax differ from the direct select's");
    else if (window.Pages != direct.Pages)
        state.SkipWithError("the window's pages differ from the yardstick's");
    form.reset();
}
BENCHMARK(BM_ConfInHouseYearRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
