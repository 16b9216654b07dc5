// The to-do list of every category ("Todo - All", `TGroupDepositumForm`) of a year from six
// months before the system date of the large demo database (its to-dos fall around the system
// date), every follow-up state (to-do, done and cancelled), the staff the window lists all
// checked, by date, no zoomed notes: the window's PrepareNew (the to-dos of the period with
// their reservation row, shown name and phone, customer and its company, room, creator and
// text) and the report generated and published as PDF; against one hand-written select of the
// same rows and columns through the SQLite C API, every value read, laid out as the list lays
// them out (A4 landscape, the criteria, hotel, title and column heads on each page, a line per
// to-do and "Page n of m" at the foot of each page) on pages made by hand and written by the
// same PDF device.
//
// BM_TodoAllYearRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// window CPU time over direct CPU time. The run stops when the two sides' rows differ. With
// VELKADO_BENCH_OUT the window's rows (todo-all.txt) and its PDF (todo-all.pdf) are written
// there, and the yardstick's PDF (todo-all-direct.pdf).
#include "BenchSupport.h"
#include "FollowUpListBench.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/followups/FollowupTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/GroupDepositumForm.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The to-dos of the types %1 due from ?1 up to before ?2 (days as the database keeps them) in
// the states %2 (and of the hotels %3 when the chain is kept in one database), tied to one of
// the staff %4 and created by a staff member; a maintenance sub-to-do only through its master,
// which shows the text of its first sub-to-do. Each with its reservation row's shown name and
// phone, its customer's name and the customer's company, its room, the creator and the one who
// completed it; each distinct row once, by the day due. The to-dos are found from the staff's
// links (a few thousand) by their number rather than by reading every follow-up.
const char* const DirectSelect =
    "SELECT DISTINCT ra.Phone, ra.FirstName, ra.LastName, x.ReferenceNumber, x.GuestNumber, "
    " (SELECT cu.LastName FROM Customer cu WHERE cu.CustomerNumber = (SELECT cl.CustomerNumber FROM CustomerLinks cl "
    "   WHERE cl.CustomerLinkNumber = c.CustomerNumber AND cl.LinkTypeNumber = 1 LIMIT 1)), "
    " f.FollowUpNumber, CAST(f.[Date] AS INTEGER), f.Type, f.Priority, f.CompletedDate, f.CompletedBy, f.State, f.CreatedBy, "
    " CAST(f.CreatedDate AS INTEGER), f.UserCreated, "
    " CASE WHEN NOT EXISTS (SELECT 1 FROM FollowupFollowupXTab m WHERE m.FK_FollowupNumber = f.FollowUpNumber) THEN f.Note "
    "  ELSE (SELECT s.Note FROM FollowupFollowupXTab m JOIN FollowUp s ON s.FollowUpNumber = m.FK_FollowupNumberSub "
    "   WHERE m.FK_FollowupNumber = f.FollowUpNumber LIMIT 1) END, "
    " p.UserIDCode, pd.UserIDCode, trim(IFNULL(c.FirstName, '') || ' ' || IFNULL(c.LastName, '')), ro.Number "
    "FROM FollowUp f "
    "JOIN Personel p ON p.UserIDNumber = f.CreatedBy "
    "LEFT JOIN Personel pd ON pd.UserIDNumber = f.CompletedBy "
    "LEFT JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
    "LEFT JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "LEFT JOIN CustomerXTabFollowUp cx ON cx.FollowUpNumber = f.FollowUpNumber "
    "LEFT JOIN Customer c ON c.CustomerNumber = cx.CustomerNumber "
    "LEFT JOIN ReservationAddressXTab rax ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber "
    " AND rax.AddressTypeNumber = f.ShownName "
    "LEFT JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber "
    "LEFT JOIN FollowupRoomsXtab fr ON fr.FK_FollowupNumber = f.FollowUpNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = fr.FK_RoomNumber "
    "WHERE f.[Date] >= ?1 AND f.[Date] < ?2 AND f.Type IN (%1) AND f.State IN (%2) %3 "
    " AND f.FollowUpNumber IN (SELECT px.FollowUpNumber FROM PersonalFollowUpXTab px WHERE px.UserIDNumber IN (%4)) "
    " AND (f.Type <> %5 OR f.FollowUpNumber NOT IN (SELECT FK_FollowupNumberSub FROM FollowupFollowupXTab)) "
    "ORDER BY CAST(f.[Date] AS INTEGER)";

enum TColumnIndex { ciPhone, ciFirstName, ciLastName, ciReference, ciGuest, ciCompany, ciFollowUp, ciDay, ciType, ciPriority,
                    ciCompletedDate, ciCompletedBy, ciState, ciCreatedBy, ciCreatedDate, ciUserCreated, ciText, ciUserIDCode,
                    ciCompletedCode, ciCustomerName, ciRoom, ciColumns };

using FollowUpListBench::L;
using FollowUpListBench::Rt;
using TDirectColumn = FollowUpListBench::TColumn;
constexpr TDirectColumn kDate{0, 12, L}, kPriority{13, 12, L}, kReference{26, 22, L}, kRoom{49, 14, Rt}, kName{64, 38, L},
    kCompany{103, 35, L}, kPhone{139, 25, L}, kState{165, 18, L}, kMadeBy{184, 19, L}, kText{203.5, 73.5, L};
const FollowUpListBench::TColumnHead kHeads[] = {
    {kDate, "Date"},   {kPriority, "Priority"}, {kReference, "Ref.No."}, {kRoom, "Room no."},    {kName, "Name"},
    {kCompany, "Companyname"}, {kPhone, "Phone"}, {kState, "Status"},   {kMadeBy, "Created by"}, {kText, "Text"}};
// A line without its zoomed note: the note's region, hidden, leaves its top. The foot holds the
// page's number; the criteria stand 4 mm apart, each within 150 mm.
constexpr FollowUpListBench::TLayout kLayout{4.5, 26.723, 4 + 2, 150, 4, 12.5, 13.5, 20};

// The totals the two sides are compared by: rows and the sum of their to-do numbers.
struct TTotals {
    int Rows = 0;
    long long FollowUps = 0;
};

// The rows laid out as the list lays them out (FollowUpListBench::TListPages): a line per row;
// at the foot of each page "Page n of m".
class TDirectList {
public:
    explicit TDirectList(const FollowUpListBench::THeader& AHeader)
        : FPages(AHeader, kLayout, kHeads), FSeparator(FormatSettings().DateSeparator)
    {
    }

    TTotals Draw(sqlite3_stmt* AStatement)
    {
        TTotals totals;
        FPages.NewPage();
        FollowUpListBench::ForEachRow(AStatement, ciColumns, [&] {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            if (FPages.Full())
                FPages.NewPage();
            const TDateTime day = sqlite3_column_double(AStatement, ciDay);
            FPages.Text(kDate, QStringLiteral("%1%2%3").arg(DayOf(day), 2, 10, QLatin1Char('0')).arg(FSeparator).arg(MonthOf(day), 2, 10,
                                                                                                                  QLatin1Char('0')));
            FPages.Text(kPriority, TodoReportTexts::PriorityText(sqlite3_column_int(AStatement, ciPriority)));
            const int guest = sqlite3_column_int(AStatement, ciGuest);
            const QString reference = column(ciReference);
            FPages.Text(kReference, guest > 0 ? reference + QStringLiteral(" / ") + QString::number(guest) : reference);
            FPages.Text(kRoom, column(ciRoom));
            const QString first = column(ciFirstName);
            QString name = first.isEmpty() ? column(ciLastName) : first + QLatin1Char(' ') + column(ciLastName);
            if (name.trimmed().isEmpty())
                name = column(ciCustomerName);
            FPages.Text(kName, name);
            FPages.Text(kCompany, column(ciCompany));
            FPages.Text(kPhone, column(ciPhone));
            FPages.Text(kState, TodoReportTexts::StateName(column(ciState)));
            FPages.Text(kMadeBy, column(ciUserIDCode));
            FPages.Text(kText, column(ciText));
            FPages.NextLine();
            totals.FollowUps += sqlite3_column_int64(AStatement, ciFollowUp);
            ++totals.Rows;
        });
        return totals;
    }

    // Every page numbered at the right of its foot, and published; the pages published.
    int Publish(TppDevice& ADevice)
    {
        using P = FollowUpListBench::TListPages;
        return FPages.Publish(ADevice, QRectF(P::kLeft + P::kWidth - 50, FPages.FootTop() + 1, 50, FPages.Fonts().Line), Rt);
    }

private:
    FollowUpListBench::TListPages FPages;
    QChar FSeparator;
};

// The window's rows and their to-do numbers.
TTotals WindowTotals(TDataSet& ARows)
{
    TTotals totals;
    TField* number = ARows.FieldByName(S("FollowUpNumber"));
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        totals.FollowUps += number->AsInteger();
        ++totals.Rows;
    }
    return totals;
}

// The checked items' numbers of a check list, as a comma list.
QString CheckedCSV(const TCheckListBox& AList)
{
    QStringList numbers;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i))
            numbers << QString::number(AList.Objects(i));
    return numbers.join(QLatin1Char(','));
}

void BM_TodoAllYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("GroupDepositumBench");
    // Opened without OpenDemo's hotel look-up: the to-dos are of every hotel, and the look-up
    // would warm the yardstick's page cache with the rooms it reads.
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(bench.Pool().FileName());
    const BenchSupport::TPeriod year = BenchSupport::YearFromHalfYearBefore(bench.Fixture().Options().Today);

    std::unique_ptr<TGroupDepositumForm> form(
        TFormVelkado::Create<TGroupDepositumForm>(nullptr, TSubReportType::srtTodoAll, S("ReportsGroupDepositumAll")));
    form->SetReportType(TSubReportType::srtTodoAll);
    FollowUpListBench::SetDatePeriod(*form, year);
    form->cbZoomNotes->setChecked(false);
    form->rbCreatedBy->setChecked(true);

    // The yardstick takes the window's own lists: the same types, states, staff and hotels.
    if (!form->AllSelected() || form->RoomPanel->isHidden() || !form->TypePanel->isHidden() || form->rzclUser->Count() == 0)
        throw std::runtime_error("the yardstick expects every category, the rooms and the window's staff");
    const QString hotels = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS
                               ? S("AND f.HotelNumber IN (%1)").arg(CheckedCSV(*form->rcblHotel))
                               : QString();
    const QByteArray sql = S(DirectSelect)
                               .arg(FollowUpOrdinalsCSV(form->TypeSet()), FollowUpStateSetToCSV(form->StateSet()), hotels,
                                    CheckedCSV(*form->rzclUser), QString::number(int(TFollowUpType::futCleaning)))
                               .toUtf8();
    // Every category checked: the window's run names the types "All".
    const FollowUpListBench::THeader header{{form->StateCriteriaText(), S("Types: All")},
                                            TDepositumForm::GetHotelNameString(form->rcblHotel),
                                            TDepositumForm::GetSystemInfoText(),
                                            form->TitleText()};

    QTemporaryDir dir;
    const FollowUpListBench::TRun<TTotals> run = FollowUpListBench::RunRatio<TDirectList>(
        state, *form, opened.get(), sql, year, header, &WindowTotals, "the year has no to-dos", dir, S("todo-all.pdf"));
    if (run.Window.Rows != run.Direct.Rows || run.Window.FollowUps != run.Direct.FollowUps)
        state.SkipWithError("the window's rows differ from the direct select's");
    BenchSupport::KeepOutput(dir.filePath(S("direct.pdf")), S("todo-all-direct.pdf"));
    BenchSupport::WriteWindowOutput(*form, [&] { return form->FollowUps()->Client(); }, S("todo-all.txt"), S("todo-all.pdf"));
    form.reset();
}
BENCHMARK(BM_TodoAllYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
