// The deposit statement ("Todo - Depositum") of a year from six months before the system date
// for the 300-room hotel of the large demo database (the demo's deposit follow-ups fall within
// it), every reservation type, the default reservation statuses, every follow-up state, by
// date: the window's PrepareNew (the deposit follow-ups of the period with their reservation
// row, shown name, phone, creator and project, and the deposit postings made on each) and the
// report run and written as PDF; against one hand-written select of the same rows and columns
// through the SQLite C API, every value read, laid out as the statement lays them out (A4
// landscape, a line per follow-up and posting, the running totals and "Page n of m" at the foot
// of each page) on pages made by hand and written by the same PDF device.
//
// BM_DepositYearRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// window CPU time over direct CPU time. The run stops when the two sides' rows or amounts
// differ. With VELKADO_BENCH_OUT the window's rows (deposits.txt) and its PDF (deposits.pdf)
// are written there.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/StringResCL.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/followups/FollowupTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/DepositumForm.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The deposit follow-ups (type %1) due from ?1 up to before ?2 (days as the database keeps
// them) of the hotels %2 in the states %3, tied to a staff member and created by one, of the
// reservation rows of the statuses %4 and reservation types %5, each with every deposit
// posting shown on a bill and not moved or deleted (or none): the shown name's phone, first and
// last name, the row, currency, the posting's received amount, the amount wanted and the
// difference, the follow-up's own columns, the row's status, the creator and the project; each
// distinct row once, by the day due.
const char* const DirectSelect =
    "SELECT DISTINCT "
    " (SELECT ra.Phone FROM ReservationAddress ra WHERE ra.AddressNumber IN (SELECT a.AddressNumber FROM ReservationAddressXTab a "
    "   WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = x.GuestNumber) AND ra.AddressType = f.ShownName), "
    " (SELECT ra.FirstName FROM ReservationAddress ra WHERE ra.AddressNumber IN (SELECT a.AddressNumber FROM ReservationAddressXTab a "
    "   WHERE a.ReferenceNumber = r.ReferenceNumber AND a.GuestNumber = r.GuestNumber) AND ra.AddressType = f.ShownName), "
    " (SELECT ra.LastName FROM ReservationAddress ra WHERE ra.AddressNumber IN (SELECT a.AddressNumber FROM ReservationAddressXTab a "
    "   WHERE a.ReferenceNumber = r.ReferenceNumber AND a.GuestNumber = r.GuestNumber) AND ra.AddressType = f.ShownName), "
    " x.ReferenceNumber, x.GuestNumber, c.CurrencyCode, t.MovedDeleted, t.Pieces * t.PriceOverWrite, f.DepositAmount, "
    " f.DepositAmount - t.Pieces * t.PriceOverWrite, f.FollowUpNumber, f.[Date], f.Type, f.Priority, f.CompletedDate, f.CompletedBy, "
    " f.State, f.CreatedBy, f.CreatedDate, f.UserCreated, f.Note, r.Status, p.UserIDCode, pc.Number "
    "FROM FollowUp f "
    "JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber AND r.Status IN (%4) "
    "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber AND m.ReservationType IN (%5) "
    "JOIN Countries c ON c.CountryNumber = r.Currency "
    "JOIN Personel p ON p.UserIDNumber = f.CreatedBy "
    "LEFT JOIN ProjectCodes pc ON pc.PK_ProjectCode = m.FK_ProjectCode "
    "LEFT JOIN Transactions t ON t.DepositFollowUpNumber = f.FollowUpNumber AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 "
    "WHERE f.Type = %1 AND f.[Date] >= ?1 AND f.[Date] < ?2 AND f.HotelNumber IN (%2) AND f.State IN (%3) "
    " AND EXISTS (SELECT 1 FROM PersonalFollowUpXTab px WHERE px.FollowUpNumber = f.FollowUpNumber) "
    "ORDER BY f.[Date]";

enum TColumnIndex { ciPhone, ciFirstName, ciLastName, ciReference, ciGuest, ciCurrency, ciMovedDeleted, ciReceived, ciWanted,
                    ciDifference, ciFollowUp, ciDate, ciType, ciPriority, ciCompletedDate, ciCompletedBy, ciState, ciCreatedBy,
                    ciCreatedDate, ciUserCreated, ciNote, ciStatus, ciUserIDCode, ciProject, ciColumns };

// A printed column: left edge and width in millimetres from the left margin, as the
// statement's.
struct TDirectColumn {
    double Left, Width;
    TppTextAlignment Alignment;
};
constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified, Rt = TppTextAlignment::taRightJustified;
constexpr TDirectColumn kName{0, 27, L}, kReference{28, 13, Rt}, kDay{42, 15.3, L}, kGuest{57.379, 13, Rt}, kPriority{91, 10, L},
    kPhone{102, 28, L}, kWanted{131, 24, Rt}, kCurrency{157, 10, L}, kReceived{168, 24, Rt}, kDifference{193, 24, Rt},
    kStatus{219, 10, L}, kMadeBy{230, 24, L};
const std::pair<TDirectColumn, const char*> kHeads[] = {
    {kName, "Name"},          {kReference, "Ref.No."}, {kDay, "Date"},         {kGuest, "Guest no."},
    {kPriority, "Priority"},  {kPhone, "Phone"},       {kWanted, "Wanted"},    {kCurrency, "Cur."},
    {kReceived, "Received"},  {kDifference, "Difference"}, {kStatus, "Status"}, {kMadeBy, "Made by"}};
const char* const ReceivedFormat = "#,0.00;-#,0.00";

// What each page's header prints besides the column heads.
struct TDirectHeader {
    QString Criteria, Hotel, Info, Title;
};

// The totals the two sides are compared by: rows, amounts wanted and received in cents.
struct TTotals {
    int Rows = 0;
    long long Wanted = 0, Received = 0;
};

long long Cents(double AAmount) { return std::llround(AAmount * 100); }

// The rows laid out as the statement lays them out, onto pages made by hand: under the header
// (criteria, hotel, title between two rules, column heads) a line per row; at the foot of each
// page the totals of the lines so far and "Page n of m".
class TDirectList {
public:
    explicit TDirectList(const TDirectHeader& AHeader)
        : FHeader(AHeader), FPriceFormat(TMiscSMX::PriceDisplayFormat())
    {
        FFont.Size = 8;
        FBold = FFont;
        FBold.Bold = true;
        FTitle = FBold;
        FTitle.Size = 12;
        FLine = ppLineHeight(FFont);
    }

    const TppPages& Pages() const { return FPages; }

    TTotals Draw(sqlite3_stmt* AStatement)
    {
        TTotals totals;
        double wanted = 0, received = 0, difference = 0;
        StartPage();
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            for (int c = 0; c < ciColumns; ++c)
                if (sqlite3_column_type(AStatement, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(column(c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(AStatement, c));
            if (FY + kRowHeight > kBottom) {
                Foot(wanted, received, difference);
                StartPage();
            }
            const QString first = column(ciFirstName), last = column(ciLastName);
            const int guest = sqlite3_column_int(AStatement, ciGuest);
            const QString reference = column(ciReference);
            const double want = sqlite3_column_double(AStatement, ciWanted);
            const bool paid = sqlite3_column_type(AStatement, ciReceived) != SQLITE_NULL;
            const double got = sqlite3_column_double(AStatement, ciReceived);
            Text(kName, first.isEmpty() ? last : first + QLatin1Char(' ') + last);
            Text(kReference, guest > 0 ? reference + QStringLiteral(" / ") + QString::number(guest) : reference);
            Text(kDay, DateToStr(std::floor(sqlite3_column_double(AStatement, ciDate))));
            Text(kGuest, QString::number(guest));
            Text(kPriority, TodoReportTexts::PriorityText(sqlite3_column_int(AStatement, ciPriority)));
            Text(kPhone, column(ciPhone));
            Text(kWanted, FormatFloat(FPriceFormat, want));
            Text(kCurrency, want == 0 ? QString() : column(ciCurrency));
            Text(kReceived, paid ? FormatFloat(S(ReceivedFormat), got) : QString());
            Text(kDifference, FormatFloat(FPriceFormat, paid ? want - got : want));
            Text(kStatus, TodoReportTexts::StatusLetter(sqlite3_column_int(AStatement, ciStatus)));
            Text(kMadeBy, column(ciUserIDCode));
            FY += kRowHeight;
            wanted += want;
            received += got;
            difference += paid ? want - got : want;
            totals.Wanted += Cents(want);
            totals.Received += Cents(got);
            ++totals.Rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        Foot(wanted, received, difference);
        const int count = int(FDone.size());
        for (int i = 0; i < count; ++i) {
            TppPage& page = FDone[size_t(i)];
            BenchSupport::AddText(page, QRectF(kLeft, kFootTop + kRowHeight + 1.5, kWidth, FLine),
                                  QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), FFont, TppTextAlignment::taCentered);
            FPages.push_back(std::move(page));
        }
        FDone.clear();
        return totals;
    }

private:
    static constexpr double kMargin = 6.35, kLeft = kMargin, kTop = kMargin, kWidth = 297 - 2 * kMargin;
    static constexpr double kRowHeight = 4, kHeaderHeight = 24.077, kFooter = 2 * kRowHeight + 2;
    static constexpr double kFootTop = 210 - kMargin - kFooter, kBottom = kFootTop;

    void Text(const TDirectColumn& AColumn, const QString& AText)
    {
        BenchSupport::AddText(FPage, QRectF(kLeft + AColumn.Left, FY, AColumn.Width, FLine), AText, FFont, AColumn.Alignment);
    }

    void StartPage()
    {
        FPage = TppPage();
        FPage.Width = 297;
        FPage.Height = 210;
        const QStringList criteria = ppWrapText(FHeader.Criteria, FFont, 120);
        for (qsizetype i = 0; i < criteria.size(); ++i)
            BenchSupport::AddText(FPage, QRectF(kLeft, kTop + FLine * double(i), 120, FLine), criteria.at(i), FFont);
        BenchSupport::AddText(FPage, QRectF(kLeft + kWidth - 100, kTop, 100, FLine), FHeader.Hotel, FFont, Rt);
        BenchSupport::AddText(FPage, QRectF(kLeft + kWidth - 100, kTop + 4.5, 100, FLine), FHeader.Info, FFont, Rt);
        BenchSupport::AddRule(FPage, kLeft, kTop + 9, kWidth);
        BenchSupport::AddText(FPage, QRectF(kLeft, kTop + 10, kWidth, 6), FHeader.Title, FTitle, TppTextAlignment::taCentered);
        BenchSupport::AddRule(FPage, kLeft, kTop + 16.5, kWidth);
        for (const auto& [column, head] : kHeads)
            BenchSupport::AddText(FPage, QRectF(kLeft + column.Left, kTop + kHeaderHeight - kRowHeight - 1, column.Width, FLine),
                                  QString::fromLatin1(head), FBold, column.Alignment);
        BenchSupport::AddRule(FPage, kLeft, kTop + kHeaderHeight - 0.5, kWidth);
        FY = kTop + kHeaderHeight;
    }

    // The totals of the lines so far at the foot of the page; its number once the pages are
    // counted.
    void Foot(double AWanted, double AReceived, double ADifference)
    {
        BenchSupport::AddRule(FPage, kLeft + kWanted.Left, kFootTop + 0.5, kDifference.Left + kDifference.Width - kWanted.Left);
        BenchSupport::AddText(FPage, QRectF(kLeft + kPhone.Left, kFootTop + 1, 20, FLine), QStringLiteral("Total"), FBold);
        const std::pair<TDirectColumn, double> sums[] = {{kWanted, AWanted}, {kReceived, AReceived}, {kDifference, ADifference}};
        for (const auto& [column, sum] : sums)
            BenchSupport::AddText(FPage, QRectF(kLeft + column.Left - 6, kFootTop + 1, column.Width + 6, FLine), FormatFloat(FPriceFormat, sum),
                                  FBold, Rt);
        FDone.push_back(std::move(FPage));
    }

    TDirectHeader FHeader;
    QString FPriceFormat;
    TppFont FFont, FBold, FTitle;
    TppPages FPages;
    std::vector<TppPage> FDone;
    TppPage FPage;
    double FLine = 0, FY = 0;
};

// The window's rows and amounts.
TTotals WindowTotals(TDataSet& ARows)
{
    TTotals totals;
    TField* wanted = ARows.FieldByName(S("DepositAmount"));
    TField* received = ARows.FieldByName(S("PriceOverWrite"));
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        totals.Wanted += Cents(wanted->AsFloat());
        totals.Received += Cents(received->AsFloat());
        ++totals.Rows;
    }
    return totals;
}

void BM_DepositYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("DepositBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const BenchSupport::TBiggestHotel hotel = BenchSupport::BiggestHotel(db);

    const QDate from = fixture.Options().Today.addMonths(-6);
    const QDate to = from.addYears(1).addDays(-1);
    std::unique_ptr<TDepositumForm> form(TFormVelkado::Create<TDepositumForm>(nullptr, S("ReportsDepositum")));
    form->SetHotelNumberCSV(QString::number(hotel.Hotel));
    form->bbtnTypesAllClick(true);
    form->Statuses.Set(TodoReportTexts::TStatusToggles::shDefault);
    form->SetStates(true);
    form->rbSortDate->setChecked(true);
    form->Period.rbDate->setChecked(true);
    form->Period.ShowLabels();
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->edCustomerNumber->clear();
    for (QCheckBox* t : {form->cbNotes, form->cbReservationNotes, form->cbArrangementNotes, form->cbSalesNotes, form->cbArrivalDate})
        t->setChecked(false);

    // The yardstick takes the window's own lists: the same hotel, states, statuses and types.
    if (form->ShowState() != TFollowUpShowState::fussDate)
        throw std::runtime_error("the yardstick expects the window's period");
    const QByteArray sql = S(DirectSelect)
                               .arg(QString::number(int(TFollowUpType::futDeposit)), QString::number(hotel.Hotel),
                                    FollowUpStateSetToCSV(form->StateSet()), TStringRes::ReservationStatusToCSV(form->StatusSet()),
                                    TStringRes::ReservationTypeToCSV(form->TypeSet()))
                               .toUtf8();
    const double first = DateTimeFromQDate(from), afterLast = DateTimeFromQDate(to.addDays(1));
    const TDirectHeader header{form->StateCriteriaText(), TDepositumForm::GetHotelNameString(form->rcblHotel),
                               TDepositumForm::GetSystemInfoText(), form->TitleText()};

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("deposits.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    TTotals window, direct;
    int pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no deposits");
            window = WindowTotals(*form->FollowUps()->Client());
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_double(stmt, 1, first) != SQLITE_OK || sqlite3_bind_double(stmt, 2, afterLast) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TDirectList list(header);
            direct = list.Draw(stmt);
            directPdf.Publish(list.Pages());
            directPages = int(list.Pages().size());
        });
    state.counters["rows"] = window.Rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    state.counters["wanted"] = double(window.Wanted) / 100;
    state.counters["received"] = double(window.Received) / 100;
    if (window.Rows != direct.Rows || window.Wanted != direct.Wanted || window.Received != direct.Received)
        state.SkipWithError("the window's rows or amounts differ from the direct select's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->FollowUps()->Client(); }, S("deposits.txt"), S("deposits.pdf"));
    form.reset();
}
BENCHMARK(BM_DepositYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
