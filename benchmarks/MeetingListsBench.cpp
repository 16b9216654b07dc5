// The meeting lists ("Arrivals - Meetings", "Inhouse - Meetings" and "Departure - Meetings":
// `TArrivalOfficeReportForm`, `TInhouseOfficeReportForm`, `TDepartureOfficeReportForm`, one
// window driven by its kind) of the large demo database's hall bookings over the period the
// windows open on (the system date's calendar year), with the statuses each sets for it, every
// reservation type, the hotel of the manager's sign-in, by name: the window's PrepareNew (the
// hall list of the period with each line's hall, floor area, type, work stations, price, the
// company and guest names and the deposit received on the row's folios) and the report
// generated and published as PDF; against one hand-written select of the same rows and columns
// through the SQLite C API, every value read, laid out as the list lays them out (A4 portrait,
// the criteria, hotel, title and column captions on each page, a line per hall booking with its
// names wrapped under their columns, "Page n of m" at the foot) on pages made by hand and
// written by the same PDF device.
//
// BM_MeetingListYearRatio/<kind> (0 arrivals, 1 in house, 2 departures) runs both in every
// iteration (see BenchSupport.h) and reports "ratio", window CPU time over direct CPU time. The
// run stops when the two sides' rows, their line numbers or their deposits differ. With
// VELKADO_BENCH_OUT the window's rows (meetings-<kind>.txt), its PDF (meetings-<kind>.pdf) and
// the yardstick's PDF (meetings-<kind>-direct.pdf) are written there.
#include "BenchSupport.h"
#include "HallListBench.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/OfficeReports_W10.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using TKind = TOfficeReportForm::TKind;

// The hall lines of the hotels %1 in the period %2 (the list's own condition on the stored
// days and times), not a scheme's template, no table booking, of a booked hall type with a
// code, whose reservation row has one of the statuses %3 and whose booking one of the types %4
// (%5: the unallocated lines left out, when the window leaves them out): the line, its row, the
// hall's name and floor area, the type, the first set-up's places, the price, the row's company
// and guest names, what its folios received as deposits (the payments of kind %6 neither moved
// nor deleted and shown on a bill) and the stored days and times; by the name printed, the
// reservation and the guest.
const char* const DirectSelect =
    "SELECT l.ReservationConfLineNumber, l.ReferenceNumber, r.GuestNumber, c.Name, c.Description, t.Type, "
    " (SELECT s.MaxPax FROM ConferenceRoomSetup s WHERE s.ConferenceRoomNumber = c.ConferenceRoomNumber "
    "  ORDER BY s.ConferenceRoomSetupNumber LIMIT 1), l.TotalPrice, "
    " (SELECT a.LastName FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "  WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND a.AddressType = %7), "
    " (SELECT a.LastName FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "  WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND a.AddressType = %8) AS GuestLast, "
    " (SELECT a.FirstName FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
    "  WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND a.AddressType = %8) AS GuestFirst, "
    " (SELECT SUM(ABS(p.PriceOverwrite)) FROM Folios f JOIN Transactions p ON p.FolioNumber = f.FolioNumber "
    "  WHERE f.ReferenceNumber = r.ReferenceNumber AND f.GuestNumber = r.GuestNumber AND p.Payment = %6 "
    "  AND IFNULL(p.MovedDeleted, 0) = 0 AND p.ShowOnBillFlag = 1), "
    " l.ArrivalDate, l.ArrivalTime, l.DepartureDate, l.DepartureTime "
    "FROM ReservationConferenceLine l "
    "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = IFNULL(l.GuestNo, 0) "
    "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
    "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
    "LEFT JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
    "WHERE %2 AND (IFNULL(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
    " AND m.ReservationType IN (%4) AND r.Status IN (%3) AND m.HOTELNUMBER IN (%1) AND IFNULL(t.Type, '') <> '' "
    " AND IFNULL(l.TableBooking, 0) = 0 %5 "
    "ORDER BY CASE WHEN IFNULL(GuestFirst, '') = '' THEN IFNULL(GuestLast, '') ELSE GuestLast || ', ' || GuestFirst END, "
    " l.ReferenceNumber, r.GuestNumber";

enum TColumnIndex { ciLine, ciReference, ciGuest, ciHall, ciArea, ciType, ciPlaces, ciPrice, ciCompany, ciLastName, ciFirstName,
                    ciDeposits, ciArrival, ciArrivalTime, ciDeparture, ciDepartureTime, ciColumns };

// The list's condition on the period: its first day %1, last %2 and the day after %3, the
// working day's start %4, the stored times with midnight for none.
QString PeriodCondition(TKind AKind)
{
    const QString arrivalAt = S("IFNULL(NULLIF(l.ArrivalTime, ''), '00:00')"), departureAt = S("IFNULL(NULLIF(l.DepartureTime, ''), '00:00')");
    switch (AKind) {
    case TKind::Arrival:
        return S("(((l.ArrivalDate = '%1' AND %5 >= '%4') OR (l.ArrivalDate = '%3' AND %5 < '%4')) "
                 "OR (l.ArrivalDate > '%1' AND l.ArrivalDate <= '%2'))")
            .replace(S("%5"), arrivalAt);
    case TKind::Departure:
        return S("((l.DepartureDate = '%1' AND %5 >= '%4') OR (l.DepartureDate = '%3' AND %5 < '%4') "
                 "OR (l.DepartureDate > '%1' AND l.DepartureDate <= '%2'))")
            .replace(S("%5"), departureAt);
    case TKind::InHouse: break;
    }
    return S("((l.ArrivalDate <= '%2' AND l.DepartureDate >= '%1') OR (l.ArrivalDate = '%1' AND %5 >= '%4') "
             "OR (l.DepartureDate = '%3' AND %6 < '%4'))")
        .replace(S("%5"), arrivalAt)
        .replace(S("%6"), departureAt);
}

// A printed column: left edge and width in millimetres from the left margin, as the list's.
struct TDirectColumn {
    double Left, Width;
    TppTextAlignment Alignment;
    bool Wraps;
};
constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified, Rt = TppTextAlignment::taRightJustified;
constexpr TDirectColumn kHall{0, 26, L, true}, kArea{27, 9, Rt, false}, kType{37, 12, L, true}, kPlaces{50, 10, Rt, false},
    kPrice{61, 17, Rt, false}, kFirstName{79, 26, L, true}, kSecondName{106, 26, L, true}, kDeposit{133, 15, Rt, false},
    kArrival{150, 11, L, false}, kDeparture{162, 12, L, false}, kDays{175, 15, Rt, false};

// What each page's header prints besides the column captions.
struct TDirectHeader {
    QStringList Criteria;
    QString Hotel, Info, Title, Footer;
    bool Arrival = true;
    bool Separator = false;
};

using TTotals = HallListBench::TDepositTotals;

using BenchSupport::Cents;

// The rows laid out as the list lays them out, onto pages made by hand.
class TDirectList {
public:
    TDirectList(const TDirectHeader& AHeader, const QString& ADayStart)
        : FHeader(AHeader), FDayStart(ADayStart), FPriceFormat(TMiscSMX::PriceDisplayFormat())
    {
    }

    const TppPages& Pages() const { return FPages; }

    TTotals Draw(sqlite3_stmt* AStatement)
    {
        TTotals totals;
        StartPage();
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            for (int c = 0; c < ciColumns; ++c)
                if (sqlite3_column_type(AStatement, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(column(c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(AStatement, c));
            const QString first = column(ciFirstName), last = column(ciLastName);
            const QString name = first.isEmpty() ? last : last + QStringLiteral(", ") + first;
            const QString company = column(ciCompany);
            const QString arrival = ShownDay(column(ciArrival), column(ciArrivalTime));
            const QString departure = ShownDay(column(ciDeparture), column(ciDepartureTime));
            const double deposits = sqlite3_column_double(AStatement, ciDeposits);
            // The wrapped texts decide the line's height.
            const QStringList hall = Wrapped(kHall, column(ciHall)), type = Wrapped(kType, column(ciType));
            const QStringList firstName = Wrapped(kFirstName, FHeader.Arrival ? company : name);
            const QString secondText = FHeader.Arrival ? name : company;
            const QStringList secondName = Wrapped(kSecondName, secondText);
            const qsizetype lines = std::max({qsizetype(1), hall.size(), type.size(), firstName.size(), secondName.size()});
            const double height = kRowHeight + FFonts.Line * double(lines - 1);
            if (FY + height > kBottom) {
                FDone.push_back(std::move(FPage));
                StartPage();
            }
            Lines(kHall, hall);
            const int area = column(ciArea).trimmed().toInt();
            Text(kArea, area == 0 ? QString() : QString::number(area));
            Lines(kType, type);
            const int places = sqlite3_column_int(AStatement, ciPlaces);
            Text(kPlaces, places == 0 ? QString() : QString::number(places));
            Text(kPrice, FormatFloat(FPriceFormat, sqlite3_column_double(AStatement, ciPrice)));
            Lines(kFirstName, firstName);
            Lines(kSecondName, secondName);
            Text(kDeposit, FormatFloat(FPriceFormat, deposits));
            Text(kArrival, RoomListReportParts::DayAndMonth(arrival));
            Text(kDeparture, RoomListReportParts::DayAndMonth(departure));
            Text(kDays, TOfficeReportForm::PeriodDays(arrival, departure));
            if (FHeader.Separator)
                BenchSupport::AddRule(FPage, kLeft, FY + kSeparatorTop + FFonts.Line * double(lines - 1), kWidth);
            FY += height;
            totals.Lines += sqlite3_column_int64(AStatement, ciLine);
            totals.Deposits += Cents(deposits);
            ++totals.Rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        FDone.push_back(std::move(FPage));
        const int count = int(FDone.size());
        for (int i = 0; i < count; ++i) {
            TppPage& page = FDone[size_t(i)];
            BenchSupport::AddText(page, QRectF(kLeft, kFootTop + 1, 120, FFonts.Line), FHeader.Footer, FFonts.Font);
            BenchSupport::AddText(page, QRectF(kLeft + kWidth - 60, kFootTop + 1, 60, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), FFonts.Font, Rt);
            FPages.push_back(std::move(page));
        }
        FDone.clear();
        return totals;
    }

private:
    static constexpr double kMargin = 10, kLeft = kMargin, kTop = kMargin, kWidth = 210 - 2 * kMargin;
    // A line without extra lines: the hidden memo under it leaves its top.
    static constexpr double kFieldTop = 0.5, kSeparatorTop = 4.4, kRowHeight = 4.8, kHeaderHeight = 30.427, kFooter = 5;
    static constexpr double kFootTop = 297 - kMargin - kFooter, kBottom = kFootTop;

    // The day a stored day and time belong to: a start before the working day's is the day before's.
    QString ShownDay(const QString& ADate, const QString& ATime) const
    {
        return ADate.isEmpty() ? ADate : ReservationSQL::Date8(ReservationSQL::HotelDay(ADate, ATime, FDayStart));
    }

    QStringList Wrapped(const TDirectColumn& AColumn, const QString& AText)
    {
        return AText.isEmpty() ? QStringList() : FWrapped.Lines(AColumn.Left, AText, FFonts.Font, AColumn.Width);
    }

    void Lines(const TDirectColumn& AColumn, const QStringList& ALines)
    {
        for (qsizetype i = 0; i < ALines.size(); ++i)
            BenchSupport::AddText(FPage, QRectF(kLeft + AColumn.Left, FY + kFieldTop + FFonts.Line * double(i), AColumn.Width, FFonts.Line),
                                  ALines.at(i), FFonts.Font, AColumn.Alignment);
    }

    void Text(const TDirectColumn& AColumn, const QString& AText)
    {
        BenchSupport::AddText(FPage, QRectF(kLeft + AColumn.Left, FY + kFieldTop, AColumn.Width, FFonts.Line), AText, FFonts.Font, AColumn.Alignment);
    }

    void StartPage()
    {
        FPage = TppPage();
        FPage.Width = 210;
        FPage.Height = 297;
        double top = kTop;
        for (const QString& line : FHeader.Criteria)
            for (const QString& part : FWrapped.Lines(-1, line, FFonts.Font, 120)) {
                BenchSupport::AddText(FPage, QRectF(kLeft, top, 120, FFonts.Line), part, FFonts.Font);
                top += FFonts.Line;
            }
        BenchSupport::AddText(FPage, QRectF(kLeft + kWidth - 70, kTop, 70, FFonts.Line), FHeader.Hotel, FFonts.Font, Rt);
        BenchSupport::AddText(FPage, QRectF(kLeft + kWidth - 70, kTop + 3.6, 70, FFonts.Line), FHeader.Info, FFonts.Font, Rt);
        BenchSupport::AddRule(FPage, kLeft, kTop + 11.5, kWidth);
        BenchSupport::AddText(FPage, QRectF(kLeft, kTop + 12.5, kWidth, 5.5), FHeader.Title, FFonts.Title, TppTextAlignment::taCentered);
        BenchSupport::AddRule(FPage, kLeft, kTop + 19, kWidth);
        const std::pair<TDirectColumn, const char*> captions[] = {
            {kHall, "Hall Name"},  {kArea, "Sq.M."}, {kType, "Type"}, {kPlaces, "MaxPax"},
            {kPrice, "Price"},     {kFirstName, "Company"}, {kSecondName, "Name"}, {kDeposit, "Dep. Diff"},
            {kArrival, "Arrival"}, {kDeparture, "Departure"}, {kDays, "Period Days"}};
        for (const auto& [column, caption] : captions)
            BenchSupport::AddText(FPage, QRectF(kLeft + column.Left, kTop + 20, column.Width, FFonts.Line), S(caption), FFonts.Bold, column.Alignment);
        for (const TDirectColumn& column : {kArrival, kDeparture})
            BenchSupport::AddText(FPage, QRectF(kLeft + column.Left, kTop + 23.6, column.Width, FFonts.Line), S("Date"), FFonts.Bold, column.Alignment);
        BenchSupport::AddRule(FPage, kLeft, kTop + kHeaderHeight - 0.5, kWidth);
        FY = kTop + kHeaderHeight;
    }

    TDirectHeader FHeader;
    QString FDayStart, FPriceFormat;
    const BenchSupport::TListFonts FFonts = BenchSupport::ListFonts(7, 12);
    BenchSupport::TWrappedTexts FWrapped;
    TppPages FPages;
    std::vector<TppPage> FDone;
    TppPage FPage;
    double FY = 0;
};

// The window's booked lines (an empty hall's line has no status), their line numbers and
// deposits.
TTotals WindowTotals(TDataSet& ARows)
{
    TTotals totals;
    TField* status = ARows.FieldByName(S("BookingStatus"));
    TField* line = ARows.FieldByName(S("ReservationConfLineNumber"));
    TField* deposit = ARows.FieldByName(S("Retainer"));
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        if (status->AsString().isEmpty())
            continue;
        totals.Lines += line->AsInteger();
        totals.Deposits += Cents(deposit->AsFloat());
        ++totals.Rows;
    }
    return totals;
}

std::unique_ptr<TOfficeReportForm> MakeWindow(TKind AKind)
{
    switch (AKind) {
    case TKind::Arrival: return std::unique_ptr<TOfficeReportForm>(TFormVelkado::Create<TArrivalOfficeReportForm>(nullptr, S("ArrivalOfficeReport")));
    case TKind::InHouse:
        return std::unique_ptr<TOfficeReportForm>(TFormVelkado::Create<TInhouseOfficeReportForm>(nullptr, S("InhouseOfficeReport")));
    case TKind::Departure: break;
    }
    return std::unique_ptr<TOfficeReportForm>(TFormVelkado::Create<TDepartureOfficeReportForm>(nullptr, S("DepartureOfficeReport")));
}

void BM_MeetingListYearRatio(benchmark::State& state)
{
    const auto kind = TKind(state.range(0));
    TReportWindowBench bench("MeetingListsBench");
    TBenchmarkPool& pool = bench.Pool();
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();

    std::unique_ptr<TOfficeReportForm> form = MakeWindow(kind);
    form->SetListCriteria();
    // The yardstick takes the window's own criteria: its period, statuses, types and hotels.
    const TMemQueryTable& list = *form->MemQueryTable1();
    const TListCriteria& c = list.Criteria;
    if (form->cbEmptyHalls->isChecked() || form->cbCalcWithVATFactor->isChecked() || list.HallCriteria.ShowTotalPriceFromRes
        || !form->rbtn_Sort_Alfa->isChecked() || form->AmountIn1000())
        throw std::runtime_error("the yardstick expects no empty halls, no VAT factor, the line's own price and the sort by name");
    const QString dayStart = HallListBench::DayStart(c);
    const QString period = PeriodCondition(kind).arg(ReservationSQL::Date8(c.FromDate), ReservationSQL::Date8(c.ToDate),
                                                     ReservationSQL::Date8(TDateTime(std::floor(double(c.ToDate)) + 1)), dayStart);
    const QString hotels = HallListBench::HotelList(c);
    const QByteArray sql = S(DirectSelect)
                               .arg(hotels, period, c.StatusesCSV(), c.TypesCSV(),
                                    list.HallCriteria.IncludeUnAllocated ? QString() : S("AND c.Number > 0"),
                                    QString::number(int(TPaymentType::ptReceivedDeposit)))
                               .arg(int(TAddressType::atCompany))
                               .arg(int(TAddressType::atGuest))
                               .toUtf8();
    TDirectHeader header;
    header.Criteria = QStringList{form->GetTypeText(), form->GetStatusText()};
    if (kind == TKind::Arrival)
        header.Criteria << form->ThousandsText();
    header.Hotel = TOfficeReportForm::GetHotelNameString(form->rcblHotel);
    header.Info = TOfficeReportForm::GetSystemInfoText();
    header.Title = form->TitleText();
    header.Footer = TOfficeReportForm::GetReportVATFactorString(false, TOfficeReportForm::VATFactor());
    header.Arrival = kind == TKind::Arrival;
    header.Separator = THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports);

    const QString name = S("meetings-%1").arg(state.range(0));
    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(name + S(".pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    TTotals window, direct;
    int pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no hall bookings");
            window = WindowTotals(*form->MemQueryTable1());
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            TDirectList directList(header, dayStart);
            direct = directList.Draw(statement.get());
            directPdf.Publish(directList.Pages());
            directPages = int(directList.Pages().size());
        });
    HallListBench::CountDepositTotals(state, window, direct, pages, directPages, "the window's rows or deposits differ from the direct select's");
    BenchSupport::KeepOutput(dir.filePath(S("direct.pdf")), name + S("-direct.pdf"));
    BenchSupport::WriteWindowOutput(*form, [&] { return form->MemQueryTable1(); }, name + S(".txt"), name + S(".pdf"));
    form.reset();
}
BENCHMARK(BM_MeetingListYearRatio)->Arg(int(TKind::Arrival))->Arg(int(TKind::InHouse))->Arg(int(TKind::Departure))
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
