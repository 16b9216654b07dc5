// The conference arrivals list ("Arrivals - Conference", `TArrivalConfForm`) of the hall bookings
// arriving in the system date's calendar year for the hotel of the manager's sign-in in the large
// demo database, with the statuses the window sets for that period, every reservation type, the
// resource types it checks, prices and the deposit difference shown, by date, portrait: the
// window's PrepareNew (the hall list of the period with each line's hall, type, status, guest,
// stay, pax, seating, product, price and the deposit still to come of its reservation row, which
// reads the row's deposit to-dos and the postings received against them) and the report generated
// and published as PDF; against one hand-written select of the same rows and columns through the
// SQLite C API, every value read, the deposit differences summed per reservation row in the same
// statement, laid out as the list lays them out (A4 portrait, the title, hotel, criteria and column
// heads on each page, a line per hall booking, the day's pax and price under each day, the running
// sums, the VAT line and "Page n of m" at the foot) on pages made by hand and written by the same
// PDF device.
//
// BM_ConferenceArrivalsYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows, their
// line numbers or their deposit differences differ. With VELKADO_BENCH_OUT the window's rows
// (conference-arrivals.txt), its PDF (conference-arrivals.pdf) and the yardstick's PDF
// (conference-arrivals-direct.pdf) are written there.
#include "BenchSupport.h"
#include "HallListBench.h"
#include "ReportWindowBench.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/followups/FollowupTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ArrivalConf_W10.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The hall lines of the hotels %1 arriving in the working days from %2 to %3 (a working day starts
// at %11, so that an arrival before that time on the day after %3 counts and one before it on %2
// does not; a line without a time arrives at midnight), not a scheme's template, no table booking, of a booked hall type with a code and of the resource
// types %4, whose reservation row has one of the statuses %5 and whose booking one of the types %6
// (%7: the unallocated lines left out, when the window leaves them out): the line, its row, the
// hall's number, type and name, the guest's names, the stay, the pax, the seating, the product, the
// price and the row's deposit difference (its deposit to-dos of kind %8 in the states %9, of every
// row of the reservation for row 0, less what the postings shown on a bill received against them)
// and the working day it arrives on; by that day, the time within it, reservation and guest.
const char* const DirectSelect =
    "WITH line AS (SELECT l.*, IFNULL(NULLIF(l.ArrivalTime, ''), '00:00') < '%11' AS Early FROM ReservationConferenceLine l "
    "  WHERE ((l.ArrivalDate = '%2' AND IFNULL(NULLIF(l.ArrivalTime, ''), '00:00') >= '%11') "
    "  OR (l.ArrivalDate = '%12' AND IFNULL(NULLIF(l.ArrivalTime, ''), '00:00') < '%11') "
    "  OR (l.ArrivalDate > '%2' AND l.ArrivalDate <= '%3'))) "
    "SELECT l.ReservationConfLineNumber, l.ReferenceNumber, r.GuestNumber, c.Number, t.Type, c.Name, r.Status, "
    " (SELECT a.LastName FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "  WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND a.AddressType = %10) AS GuestLast, "
    " (SELECT a.FirstName FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "  WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND a.AddressType = %10) AS GuestFirst, "
    " l.ArrivalDate, l.ArrivalTime, l.DepartureDate, l.DepartureTime, "
    " IFNULL(l.Adults, 0) + IFNULL(l.Children1, 0) + IFNULL(l.Children2, 0), s.Text, p.ProductName, l.TotalPrice, "
    " IFNULL((SELECT SUM(IFNULL(f.DepositAmount, 0)) FROM ReservationFollowUpXTab x JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber "
    "   WHERE x.ReferenceNumber = r.ReferenceNumber AND (r.GuestNumber = 0 OR x.GuestNumber = r.GuestNumber) "
    "   AND f.Type = %8 AND f.State IN (%9)), 0) "
    " - IFNULL((SELECT SUM(IFNULL(tr.Pieces, 0) * IFNULL(tr.PriceOverwrite, 0)) FROM Transactions tr "
    "   WHERE tr.ShowOnBillFlag = 1 AND tr.DepositfollowupNumber IN (SELECT f.FollowUpNumber FROM ReservationFollowUpXTab x "
    "   JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber WHERE x.ReferenceNumber = r.ReferenceNumber "
    "   AND (r.GuestNumber = 0 OR x.GuestNumber = r.GuestNumber) AND f.Type = %8 AND f.State IN (%9))), 0), "
    " CASE WHEN l.Early THEN strftime('%Y%m%d', substr(l.ArrivalDate, 1, 4) || '-' || substr(l.ArrivalDate, 5, 2) || '-' "
    "  || substr(l.ArrivalDate, 7, 2), '-1 day') ELSE l.ArrivalDate END AS ShownDay "
    "FROM line l "
    "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = IFNULL(l.GuestNo, 0) "
    "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
    "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
    "LEFT JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
    "LEFT JOIN ConferenceRoomTables s ON s.ConferenceRoomTableNumber = l.ConferenceRoomSetupNumber "
    "LEFT JOIN Products p ON p.ProductNumber = l.ProductNumber "
    "WHERE (IFNULL(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) "
    " AND l.ReferenceNumber > 0 AND m.ReservationType IN (%6) AND r.Status IN (%5) AND m.HOTELNUMBER IN (%1) "
    " AND IFNULL(t.Type, '') <> '' AND IFNULL(l.TableBooking, 0) = 0 %4 %7 "
    "ORDER BY ShownDay, l.Early, IFNULL(NULLIF(l.ArrivalTime, ''), '00:00'), l.ReferenceNumber, r.GuestNumber";

enum TColumnIndex { ciLine, ciReference, ciGuest, ciHallNumber, ciHallType, ciHallName, ciStatus, ciLastName, ciFirstName,
                    ciArrival, ciArrivalTime, ciDeparture, ciDepartureTime, ciPax, ciSeating, ciProduct, ciPrice, ciDeposit,
                    ciShownDay, ciColumns };

// A printed column: left edge and width in millimetres from the left margin, as the portrait list's.
struct TDirectColumn {
    double Left, Width;
    TppTextAlignment Alignment;
};
constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified, Rt = TppTextAlignment::taRightJustified;
constexpr TDirectColumn kHallNumber{0, 6, Rt}, kHallType{7, 10, L}, kHallName{18, 20, L}, kStatus{39, 3, L}, kName{43, 28, L},
    kArrival{72, 8, L}, kArrivalTime{81, 8, L}, kDeparture{90, 8, L}, kDepartureTime{99, 8, L}, kPax{108, 7, Rt},
    kSeating{116, 16, L}, kProduct{133, 14, L}, kPrice{148, 13, Rt}, kDeposit{162, 13, Rt}, kReference{176, 14, Rt};

// What each page's header and footer print besides the column heads and the sums.
struct TDirectHeader {
    QString Title, Hotel, Info, Vat;
    QStringList Criteria;
};

// The totals the two sides are compared by; their deposits are the deposit differences.
using TTotals = HallListBench::TDepositTotals;

using BenchSupport::Cents;

// The rows laid out as the portrait list lays them out, onto pages made by hand.
class TDirectList {
public:
    TDirectList(const TDirectHeader& AHeader, double ARowHeight, const QString& ADayStart)
        : FHeader(AHeader), FRowHeight(ARowHeight), FDayStart(ADayStart), FPriceFormat(TMiscSMX::PriceDisplayFormat()),
          FFonts(BenchSupport::ListFonts(7, 14))
    {
    }

    int Publish(TppDevice& ADevice) { return FPages.Publish(ADevice); }

    TTotals Draw(sqlite3_stmt* AStatement)
    {
        TTotals totals;
        StartPage();
        QString day;
        int dayPax = 0;
        double dayPrice = 0;
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            for (int c = 0; c < ciColumns; ++c)
                if (sqlite3_column_type(AStatement, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(column(c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(AStatement, c));
            const QString arrival = column(ciShownDay);
            if (!day.isEmpty() && arrival != day) {
                DayFooter(dayPax, dayPrice);
                dayPax = 0;
                dayPrice = 0;
            }
            day = arrival;
            if (FY + FRowHeight > kBottom)
                NewPage();
            const QString first = column(ciFirstName), last = column(ciLastName);
            const int hall = sqlite3_column_int(AStatement, ciHallNumber), pax = sqlite3_column_int(AStatement, ciPax);
            const double price = sqlite3_column_double(AStatement, ciPrice), deposit = sqlite3_column_double(AStatement, ciDeposit);
            Text(kHallNumber, hall == 0 ? QString() : QString::number(hall));
            Text(kHallType, column(ciHallType));
            Text(kHallName, column(ciHallName));
            Text(kStatus, RoomListReportParts::StatusLetter(sqlite3_column_int(AStatement, ciStatus)));
            Text(kName, first.isEmpty() ? last : last + QStringLiteral(", ") + first);
            Text(kArrival, RoomListReportParts::DayAndMonth(arrival));
            Text(kArrivalTime, column(ciArrivalTime));
            const QString departure = column(ciDeparture);
            Text(kDeparture, RoomListReportParts::DayAndMonth(
                                 departure.isEmpty() ? departure : ReservationSQL::Date8(ReservationSQL::HotelDay(departure, column(ciDepartureTime), FDayStart))));
            Text(kDepartureTime, column(ciDepartureTime));
            Text(kPax, QString::number(pax));
            Text(kSeating, column(ciSeating));
            Text(kProduct, column(ciProduct));
            Text(kPrice, Amount(price));
            Text(kDeposit, Amount(deposit));
            Text(kReference, QString::number(sqlite3_column_int(AStatement, ciReference)));
            FY += FRowHeight;
            dayPax += pax;
            dayPrice += price;
            FPax += pax;
            FPrice += price;
            totals.Lines += sqlite3_column_int64(AStatement, ciLine);
            totals.Deposits += Cents(deposit);
            ++totals.Rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        if (!day.isEmpty())
            DayFooter(dayPax, dayPrice);
        EndPage();
        FPages.FinishPages([this](TppPage& APage, int AIndex, int ACount) {
            BenchSupport::AddText(APage, QRectF(kLeft + kWidth - 60, kFootTop + 1 + 3.6, 60, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(AIndex).arg(ACount), FFonts.Font, Rt);
        });
        return totals;
    }

private:
    static constexpr double kMargin = 10, kLeft = kMargin, kTop = kMargin, kWidth = 210 - 2 * kMargin;
    static constexpr double kHeadingTop = 21, kHeadLine = 3.6, kHeaderHeight = kHeadingTop + 2 * kHeadLine + 1.5;
    static constexpr double kHotelWidth = 80, kFooter = 2 * 3.6 + 2, kDayFooter = 3.6 + 2;
    static constexpr double kFootTop = 297 - kMargin - kFooter, kBottom = kFootTop;

    QString Amount(double AAmount) const { return AAmount == 0 ? QString() : FormatFloat(FPriceFormat, AAmount); }

    void Text(const TDirectColumn& AColumn, const QString& AText, const TppFont& AFont, double ATop)
    {
        BenchSupport::AddText(FPages.Page(), QRectF(kLeft + AColumn.Left, ATop, AColumn.Width, FFonts.Line), AText, AFont, AColumn.Alignment);
    }
    void Text(const TDirectColumn& AColumn, const QString& AText) { Text(AColumn, AText, FFonts.Font, FY); }

    // The day's pax and price under its rows.
    void DayFooter(int APax, double APrice)
    {
        if (FY + kDayFooter > kBottom)
            NewPage();
        BenchSupport::AddRule(FPages.Page(), kLeft + kPax.Left, FY + 0.5, kPrice.Left + kPrice.Width - kPax.Left);
        Text(kPax, QString::number(APax), FFonts.Bold, FY + 1);
        Text(kPrice, FormatFloat(FPriceFormat, APrice), FFonts.Bold, FY + 1);
        FY += kDayFooter;
    }

    void StartPage()
    {
        FPages.NewPage();
        TppPage& page = FPages.Page();
        const double half = kWidth - kHotelWidth;
        BenchSupport::AddText(page, QRectF(kLeft, kTop, half, 7), FHeader.Title, FFonts.Title);
        BenchSupport::AddText(page, QRectF(kLeft + half, kTop, kHotelWidth, FFonts.Line), FHeader.Hotel, FFonts.Font, Rt);
        BenchSupport::AddText(page, QRectF(kLeft + half, kTop + 4.5, kHotelWidth, FFonts.Line), FHeader.Info, FFonts.Font, Rt);
        // The criteria lines wrap and push what stands below them within their width: the lines
        // after them, the column heads left of the hotel's column, the rule and the band's foot.
        double top = kTop + 8, grown = 0;
        for (const QString& line : FHeader.Criteria) {
            const QStringList parts = line.isEmpty() ? QStringList() : FWrapped.Lines(-1, line, FFonts.Font, half);
            for (qsizetype i = 0; i < parts.size(); ++i)
                BenchSupport::AddText(page, QRectF(kLeft, top + FFonts.Line * double(i), half, FFonts.Line), parts.at(i), FFonts.Font);
            const double more = FFonts.Line * double(std::max<qsizetype>(parts.size(), 1) - 1);
            top += kHeadLine + more;
            grown += more;
        }
        const std::pair<TDirectColumn, std::pair<const char*, const char*>> heads[] = {
            {kHallNumber, {"Hall", "No."}}, {kHallType, {"Type", ""}},    {kHallName, {"Hall Name", ""}},
            {kStatus, {"S", "T"}},          {kName, {"Name", ""}},        {kArrival, {"Arrival", "Date"}},
            {kArrivalTime, {"", "Time"}},   {kDeparture, {"Departure", "Date"}}, {kDepartureTime, {"", "Time"}},
            {kPax, {"Pax", ""}},            {kSeating, {"Table Setup", ""}}, {kProduct, {"Product", ""}},
            {kPrice, {"Price", ""}},        {kDeposit, {"Deposit", "Diff."}}, {kReference, {"Ref.", ""}}};
        for (const auto& [column, texts] : heads) {
            const double headTop = kTop + kHeadingTop + (column.Left < half ? grown : 0);
            const bool pair = &column == &heads[5].first || &column == &heads[7].first;
            BenchSupport::AddText(page, QRectF(kLeft + column.Left, headTop, pair ? 2 * column.Width + 1 : column.Width, FFonts.Line),
                                  S(texts.first), FFonts.Bold, column.Alignment);
            BenchSupport::AddText(page, QRectF(kLeft + column.Left, headTop + kHeadLine, column.Width, FFonts.Line), S(texts.second),
                                  FFonts.Bold, column.Alignment);
        }
        BenchSupport::AddRule(page, kLeft, kTop + kHeaderHeight - 0.5 + grown, kWidth);
        FY = kTop + kHeaderHeight + grown;
    }

    // The foot of a page: the rule, the VAT line and the running sums.
    void EndPage()
    {
        TppPage& page = FPages.Page();
        BenchSupport::AddRule(page, kLeft, kFootTop + 0.5, kWidth);
        BenchSupport::AddText(page, QRectF(kLeft, kFootTop + 1, kPax.Left - 2, FFonts.Line), FHeader.Vat, FFonts.Font);
        BenchSupport::AddText(page, QRectF(kLeft + kPax.Left, kFootTop + 1, kPax.Width, FFonts.Line), QString::number(FPax), FFonts.Bold, Rt);
        BenchSupport::AddText(page, QRectF(kLeft + kPrice.Left, kFootTop + 1, kPrice.Width, FFonts.Line), FormatFloat(FPriceFormat, FPrice),
                              FFonts.Bold, Rt);
    }

    void NewPage()
    {
        EndPage();
        StartPage();
    }

    TDirectHeader FHeader;
    double FRowHeight;
    QString FDayStart, FPriceFormat;
    BenchSupport::TListFonts FFonts;
    BenchSupport::TWrappedTexts FWrapped;
    BenchSupport::THandMadePages FPages;
    double FY = 0, FPrice = 0;
    int FPax = 0;
};

// The window's lines, their line numbers and deposit differences.
TTotals WindowTotals(TDataSet& ARows)
{
    TTotals totals;
    TField* line = ARows.FieldByName(S("ReservationConfLineNumber"));
    TField* deposit = ARows.FieldByName(S("DepositDiff"));
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        totals.Lines += line->AsInteger();
        totals.Deposits += Cents(deposit->AsFloat());
        ++totals.Rows;
    }
    return totals;
}

void BM_ConferenceArrivalsYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("ConferenceArrivalsBench");
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(bench.Pool().FileName());
    sqlite3* db = opened.get();

    std::unique_ptr<TArrivalConfForm> form(TFormVelkado::Create<TArrivalConfForm>(nullptr, S("ReportsArrivalConf")));
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    form->SetToDate(DateTimeFromQDate(QDate(today.year(), 12, 31)));
    form->SetFromDate(DateTimeFromQDate(QDate(today.year(), 1, 1)));
    form->cbPrices->setChecked(true);
    form->cbPricesClick();
    form->cbShowDepDiff->setChecked(true);
    form->cbIncludeHallNameList->setChecked(false);
    form->rbtn_Sort_Date->setChecked(true);
    form->SetListCriteria();
    // The yardstick takes the window's own criteria: its period, statuses, types, resource types and hotels.
    const TMemQueryTable& list = *form->List();
    const TListCriteria& c = list.Criteria;
    const std::pair<bool, const char*> unexpected[] = {
        {THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled), "meeting names"},
        {THotelSetupTX::SettingBool(TSetting::hsShowPricesInThousands), "amounts in thousands"},
        {form->CourseTextsWithPax(), "course texts"},
        {form->cbEmptyHalls->isChecked(), "empty halls"},
        {form->cbCalcWithVATFactor->isChecked(), "a VAT factor"},
        {list.HallCriteria.ShowTotalPriceFromRes || list.HallCriteria.IncludeLinked, "prices from the reservation or linked halls"},
        {!c.Products.isEmpty() || !c.CustomerNumbers.isEmpty(), "a product or customer filter"}};
    for (const auto& [found, what] : unexpected)
        if (found)
            throw std::runtime_error(std::string("the yardstick expects no ") + what);
    const QString dayStart = HallListBench::DayStart(c);
    const QString hotels = HallListBench::HotelList(c);
    const QString resources = HallListBench::ResourceCondition(list);
    const QByteArray sql = S(DirectSelect)
                               .arg(hotels, ReservationSQL::Date8(c.FromDate), ReservationSQL::Date8(c.ToDate), resources, c.StatusesCSV(),
                                    c.TypesCSV(), list.HallCriteria.IncludeUnAllocated ? QString() : S("AND c.Number > 0"),
                                    QString::number(int(TFollowUpType::futDeposit)),
                                    FollowUpStateSetToCSV({TFollowUpState::fusNew, TFollowUpState::fusChanged, TFollowUpState::fusDone}))
                               .arg(int(TAddressType::atGuest))
                               .arg(dayStart, ReservationSQL::Date8(TDateTime(std::floor(double(c.ToDate)) + 1)))
                               .toUtf8();
    TDirectHeader header;
    header.Title = form->TitleText();
    header.Hotel = TArrivalConfForm::GetHotelNameString(form->rcblHotel);
    header.Info = TArrivalConfForm::GetSystemInfoText();
    header.Vat = TArrivalConfForm::GetReportVATFactorString(false, TArrivalConfForm::VATFactor());
    header.Criteria = QStringList{form->GetTypeText(), form->GetStatusText(), form->ThousandsText()};
    // A line is as tall as the list's band with nothing below its texts but the thin line.
    const double rowHeight = THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports) ? 4.5 + 0.8 : 4.5;

    const QString name = S("conference-arrivals");
    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(name + S(".pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    TTotals window, direct;
    int pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no hall arrivals");
            window = WindowTotals(*form->List());
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            TDirectList directList(header, rowHeight, dayStart);
            direct = directList.Draw(statement.get());
            directPages = directList.Publish(directPdf);
        });
    HallListBench::CountDepositTotals(state, window, direct, pages, directPages, "the window's rows or deposit differences differ from the direct select's");
    BenchSupport::KeepOutput(dir.filePath(S("direct.pdf")), name + S("-direct.pdf"));
    BenchSupport::WriteWindowOutput(*form, [&] { return form->List(); }, name + S(".txt"), name + S(".pdf"));
    form.reset();
}
BENCHMARK(BM_ConferenceArrivalsYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
