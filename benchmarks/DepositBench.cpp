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
// are written there, and the yardstick's PDF (deposits-direct.pdf).
#include "BenchSupport.h"
#include "FollowUpListBench.h"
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

using FollowUpListBench::L;
using FollowUpListBench::Rt;
using TDirectColumn = FollowUpListBench::TColumn;
constexpr TDirectColumn kName{0, 27, L}, kReference{28, 13, Rt}, kDay{42, 15.3, L}, kGuest{57.379, 13, Rt}, kPriority{91, 10, L},
    kPhone{102, 28, L}, kWanted{131, 24, Rt}, kCurrency{157, 10, L}, kReceived{168, 24, Rt}, kDifference{193, 24, Rt},
    kStatus{219, 10, L}, kMadeBy{230, 24, L};
const FollowUpListBench::TColumnHead kHeads[] = {
    {kName, "Name"},          {kReference, "Ref.No."}, {kDay, "Date"},         {kGuest, "Guest no."},
    {kPriority, "Priority"},  {kPhone, "Phone"},       {kWanted, "Wanted"},    {kCurrency, "Cur."},
    {kReceived, "Received"},  {kDifference, "Difference"}, {kStatus, "Status"}, {kMadeBy, "Made by"}};
const char* const ReceivedFormat = "#,0.00;-#,0.00";
// A line of 4 mm; the foot holds the totals' line and the page's number. The criteria are
// wrapped within 120 mm, a line under the other.
constexpr double kRowHeight = 4;
constexpr FollowUpListBench::TLayout kLayout{kRowHeight, 24.077, 2 * kRowHeight + 2, 120, 0, 9, 10, 16.5};

// The totals the two sides are compared by: rows, amounts wanted and received in cents.
struct TTotals {
    int Rows = 0;
    long long Wanted = 0, Received = 0;
};

using BenchSupport::Cents;

// The rows laid out as the statement lays them out (FollowUpListBench::TListPages): a line
// per row; at the foot of each page the totals of the lines so far and "Page n of m".
class TDirectList {
public:
    explicit TDirectList(const FollowUpListBench::THeader& AHeader)
        : FPages(AHeader, kLayout, kHeads), FPriceFormat(TMiscSMX::PriceDisplayFormat())
    {
    }

    TTotals Draw(sqlite3_stmt* AStatement)
    {
        TTotals totals;
        double wanted = 0, received = 0, difference = 0;
        FPages.NewPage();
        FollowUpListBench::ForEachRow(AStatement, ciColumns, [&] {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            if (FPages.Full()) {
                Foot(wanted, received, difference);
                FPages.NewPage();
            }
            const QString first = column(ciFirstName), last = column(ciLastName);
            const int guest = sqlite3_column_int(AStatement, ciGuest);
            const QString reference = column(ciReference);
            const double want = sqlite3_column_double(AStatement, ciWanted);
            const bool paid = sqlite3_column_type(AStatement, ciReceived) != SQLITE_NULL;
            const double got = sqlite3_column_double(AStatement, ciReceived);
            FPages.Text(kName, first.isEmpty() ? last : first + QLatin1Char(' ') + last);
            FPages.Text(kReference, guest > 0 ? reference + QStringLiteral(" / ") + QString::number(guest) : reference);
            FPages.Text(kDay, DateToStr(std::floor(sqlite3_column_double(AStatement, ciDate))));
            FPages.Text(kGuest, QString::number(guest));
            FPages.Text(kPriority, TodoReportTexts::PriorityText(sqlite3_column_int(AStatement, ciPriority)));
            FPages.Text(kPhone, column(ciPhone));
            FPages.Text(kWanted, FormatFloat(FPriceFormat, want));
            FPages.Text(kCurrency, want == 0 ? QString() : column(ciCurrency));
            FPages.Text(kReceived, paid ? FormatFloat(S(ReceivedFormat), got) : QString());
            FPages.Text(kDifference, FormatFloat(FPriceFormat, paid ? want - got : want));
            FPages.Text(kStatus, TodoReportTexts::StatusLetter(sqlite3_column_int(AStatement, ciStatus)));
            FPages.Text(kMadeBy, column(ciUserIDCode));
            FPages.NextLine();
            wanted += want;
            received += got;
            difference += paid ? want - got : want;
            totals.Wanted += Cents(want);
            totals.Received += Cents(got);
            ++totals.Rows;
        });
        Foot(wanted, received, difference);
        return totals;
    }

    // Every page numbered, centred under its totals, and published; the pages published.
    int Publish(TppDevice& ADevice)
    {
        using P = FollowUpListBench::TListPages;
        return FPages.Publish(ADevice, QRectF(P::kLeft, FPages.FootTop() + kRowHeight + 1.5, P::kWidth, FPages.Fonts().Line),
                              TppTextAlignment::taCentered);
    }

private:
    // The totals of the lines so far at the foot of the page.
    void Foot(double AWanted, double AReceived, double ADifference)
    {
        using P = FollowUpListBench::TListPages;
        TppPage& page = FPages.Page();
        const double top = FPages.FootTop();
        const BenchSupport::TListFonts& fonts = FPages.Fonts();
        BenchSupport::AddRule(page, P::kLeft + kWanted.Left, top + 0.5, kDifference.Left + kDifference.Width - kWanted.Left);
        BenchSupport::AddText(page, QRectF(P::kLeft + kPhone.Left, top + 1, 20, fonts.Line), QStringLiteral("Total"), fonts.Bold);
        const std::pair<TDirectColumn, double> sums[] = {{kWanted, AWanted}, {kReceived, AReceived}, {kDifference, ADifference}};
        for (const auto& [column, sum] : sums)
            BenchSupport::AddText(page, QRectF(P::kLeft + column.Left - 6, top + 1, column.Width + 6, fonts.Line),
                                  FormatFloat(FPriceFormat, sum), fonts.Bold, Rt);
    }

    FollowUpListBench::TListPages FPages;
    QString FPriceFormat;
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
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;

    std::unique_ptr<TDepositumForm> form(TFormVelkado::Create<TDepositumForm>(nullptr, S("ReportsDepositum")));
    form->SetHotelNumberCSV(QString::number(hotel.Hotel));
    form->bbtnTypesAllClick(true);
    form->Statuses.Set(TodoReportTexts::TStatusToggles::shDefault);
    FollowUpListBench::SetDatePeriod(*form, demo.Year);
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
    const FollowUpListBench::THeader header{
        ppWrapText(form->StateCriteriaText(), FollowUpListBench::TListPages::StatementFonts().Font, kLayout.CriteriaWidth),
        TDepositumForm::GetHotelNameString(form->rcblHotel), TDepositumForm::GetSystemInfoText(), form->TitleText()};

    QTemporaryDir dir;
    const FollowUpListBench::TRun<TTotals> run = FollowUpListBench::RunRatio<TDirectList>(
        state, *form, demo.Db(), sql, demo.Year, header, &WindowTotals, "the year has no deposits", dir, S("deposits.pdf"));
    state.counters["wanted"] = double(run.Window.Wanted) / 100;
    state.counters["received"] = double(run.Window.Received) / 100;
    if (run.Window.Rows != run.Direct.Rows || run.Window.Wanted != run.Direct.Wanted || run.Window.Received != run.Direct.Received)
        state.SkipWithError("the window's rows or amounts differ from the direct select's");
    BenchSupport::KeepOutput(dir.filePath(S("direct.pdf")), S("deposits-direct.pdf"));
    BenchSupport::WriteWindowOutput(*form, [&] { return form->FollowUps()->Client(); }, S("deposits.txt"), S("deposits.pdf"));
    form.reset();
}
BENCHMARK(BM_DepositYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
