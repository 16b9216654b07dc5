// The credit limits of the guests in house in the twelve months up to the system date for the
// 300-room hotel of the large demo database, every payment, early payouts left out, sorted by
// reference: the window's PrepareNew (the in-house room list of the year, a row per guest with
// the balance of its folios, its allowed and remaining credit) and the report run and written
// as PDF; against one hand-written select of the same rows and columns through the SQLite C
// API (the room lines in house with their guest row, room, room type, name, company, country,
// product and payment, the guests' folio balances summed in one pass, the early payouts left
// out), every value read and laid out as the report lays it out (its columns, wrapping, row
// heights, sums and page texts) on pages made by hand and written by the
// same PDF device as the window's.
//
// BM_CreditLimitYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows,
// balance or pages differ. With VELKADO_BENCH_OUT the window's rows (credit-limit.txt) and its PDF
// (credit-limit.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/CreditLimitReport_W10.h"
#include "Units/statistics/StatisticLeadsTL.h"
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
#include <vector>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The guests in house from ?1 to ?2 ("yyyymmdd") of hotel ?3 in or out of house, a row per
// guest and room line: booking rows by their room line, named guests by their own stay, day
// stays left out, in the order of their room lines, with reference, guest, room, room type,
// status, name, company (a booking's, or else its agency's; not its named guests'), country, rooms and persons (a
// named guest holds none of the booking's rooms and is one person), product, payment (one of
// the hotel's payment wares), allowed credit and arrival; the balance of the guest's folios
// (the shown lines that still count, sales up and payments down) and whether it paid out early.
const char* const DirectSelect =
    "WITH b AS (SELECT f.ReferenceNumber AS Ref, f.GuestNumber AS Guest, SUM(t.Pieces * t.PriceOverwrite * "
    "(CASE WHEN COALESCE(t.Payment, 0) NOT IN (0, 5) AND COALESCE(wg.Payment, -1) <> 5 THEN (CASE WHEN t.Debit = 1 THEN -1 ELSE 1 END) "
    "ELSE (CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) END)) AS Balance FROM Folios f JOIN Transactions t ON t.FolioNumber = f.FolioNumber "
    "LEFT JOIN Ware w ON w.WareNumber = t.WareNumber LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
    "WHERE t.ShowOnBillFlag = 1 AND IFNULL(t.MovedDeleted, 0) = 0 GROUP BY f.ReferenceNumber, f.GuestNumber) "
    "SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), IFNULL(CAST(ro.Number AS INTEGER), 0), "
    "COALESCE(rt.Type, bt.Type), r.Status, TRIM(COALESCE(ra.LastName, '') || ', ' || COALESCE(ra.FirstName, '')), "
    "CASE WHEN r.GuestNumber = 0 THEN COALESCE(NULLIF(rc.LastName, ''), ag.LastName, '') ELSE '' END, COALESCE(cn.CountryCode, ''), "
    "CASE WHEN r.GuestNumber = 0 THEN rl.NumberOfRooms ELSE 0 END, CASE WHEN r.GuestNumber = 0 THEN rl.Adults + rl.Children1 + rl.Children2 ELSE 1 END, "
    "COALESCE(p.ProductName, ''), COALESCE(w.WareName, ''), IFNULL(r.CreditMax, 0), "
    "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END, IFNULL(b.Balance, 0), "
    "EXISTS (SELECT 1 FROM StatisticLeads sl WHERE sl.ReferenceNumber = r.ReferenceNumber AND sl.GuestNumber = r.GuestNumber AND sl.Type = ?4) "
    "FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = ro.RoomTypeNumber "
    "LEFT JOIN RoomTypes bt ON bt.RoomTypeNumber = rl.BookedTypeNumber "
    "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber AND ax.AddressTypeNumber = 1 "
    "LEFT JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "LEFT JOIN ReservationAddressXTab cx ON cx.ReferenceNumber = r.ReferenceNumber AND cx.GuestNumber = 0 AND cx.AddressTypeNumber = 2 "
    "LEFT JOIN ReservationAddress rc ON rc.AddressNumber = cx.AddressNumber "
    "LEFT JOIN ReservationAddressXTab gx ON gx.ReferenceNumber = r.ReferenceNumber AND gx.GuestNumber = 0 AND gx.AddressTypeNumber = 3 "
    "LEFT JOIN ReservationAddress ag ON ag.AddressNumber = gx.AddressNumber LEFT JOIN Countries cn ON cn.CountryNumber = ra.CountryNumber "
    "LEFT JOIN Products p ON p.ProductNumber = CASE WHEN r.GuestNumber = 0 THEN rl.ProductNumber ELSE r.ProductNumber END "
    "LEFT JOIN Ware w ON w.WareNumber = r.MethodOfPayment "
    "LEFT JOIN b ON b.Ref = r.ReferenceNumber AND b.Guest = r.GuestNumber "
    "WHERE r.ReferenceNumber > 0 AND r.Status IN (5, 6) AND m.HotelNumber = ?3 AND ((r.GuestNumber = 0 AND rl.DepartureDate > ?1 "
    "AND rl.ArrivalDate <= ?2 AND rl.DepartureDate <> rl.ArrivalDate) OR (r.GuestNumber > 0 AND r.DepartureDate > ?1 "
    "AND r.ArrivalDate <= ?2 AND r.DepartureDate <> r.ArrivalDate)) AND r.DepartureDate > r.ArrivalDate "
    "AND r.MethodOfPayment IN (SELECT x.WareNumber FROM WareDepartmentsXtab x JOIN Departments d ON d.PK_Department = x.FK_Department "
    "AND d.HotelNumber = ?3 JOIN Ware pw ON pw.WareNumber = x.WareNumber JOIN Waregroups g ON g.WareGroupNumber = pw.WareGroupNumber "
    "AND g.Payment = 1 WHERE x.Type = 1) "
    "ORDER BY r.ReferenceNumber, r.GuestNumber, rl.LineNumber";

// The demo links the payment wares its reservations pay by (cash, card, invoice) to no cashier
// department, so the window's payment list, the payment wares of the checked hotels, holds none
// of them and lists no guest. This copy links them to the reception that takes the hotel's
// other payments.
const char* const LinkReservationPayments =
    "INSERT INTO WareDepartmentsXtab (FK_Department, SortNumber, Type, WareNumber) "
    "SELECT DISTINCT d.PK_Department, w.SortNumber, 1, w.WareNumber FROM Ware w "
    "JOIN Departments d ON d.HotelNumber = ?1 AND d.PK_Department IN (SELECT x.FK_Department FROM WareDepartmentsXtab x "
    "JOIN Ware pw ON pw.WareNumber = x.WareNumber JOIN Waregroups g ON g.WareGroupNumber = pw.WareGroupNumber AND g.Payment = 1 "
    "WHERE x.Type = 1) "
    "WHERE w.WareNumber IN (SELECT MethodOfPayment FROM Reservations) AND NOT EXISTS (SELECT 1 FROM WareDepartmentsXtab x "
    "WHERE x.WareNumber = w.WareNumber AND x.FK_Department = d.PK_Department AND x.Type = 1)";

void LinkPayments(const QString& AFileName, int AHotel)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(AFileName.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        throw std::runtime_error("the database could not be opened for writing");
    }
    const BenchSupport::TSqliteDb db(raw, &sqlite3_close);
    const BenchSupport::TSqliteStatement link = BenchSupport::Prepare(db.get(), LinkReservationPayments);
    if (sqlite3_bind_int(link.get(), 1, AHotel) != SQLITE_OK || sqlite3_step(link.get()) != SQLITE_DONE || sqlite3_changes(db.get()) == 0)
        throw std::runtime_error("the reservations' payment wares could not be linked to the reception");
}

QString Text(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(AStmt, AColumn)).trimmed() : QString();
}

struct TDrawn {
    int Rows = 0;
    double Balance = 0;
    int Pages = 0;
};

// The page's texts the window prints above the captions: title, hotels, system information
// and the criteria lines.
struct TDirectHeader {
    QString Title, Hotels, SystemInfo;
    QStringList Criteria;
};

// A yardstick column: where it stands (mm from the margin), whether it is right-aligned,
// whether a long text wraps under it, whether it stands over the places for the notes, and
// the size the window's row field cuts a text to.
struct TDirectColumn {
    const char* Caption1;
    const char* Caption2;
    double Left, Width;
    bool Right, Wraps, OverNotes;
    int Size;
};
enum { cRoom, cReference, cStatus, cName, cCompany, cCountry, cRooms, cPax, cProduct, cPayment, cBalance, cAllowed, cRemaining, cColumns };
const TDirectColumn Columns[cColumns] = {
    {"Room", "No", 0, 10, false, true, false, 100},         {"Reference", "", 10, 13.5, true, false, false, 0},
    {"S", "T", 24, 3, false, false, false, 2},               {"Name", "", 27.5, 31.5, false, true, true, 125},
    {"Company", "", 60, 27, false, true, true, 25},          {"Country", "", 87.5, 10, false, false, true, 10},
    {"Pcs", "", 97.5, 5, true, false, true, 0},              {"Pax", "", 103, 5, true, false, true, 0},
    {"Product", "", 109, 19, false, true, true, 30},         {"Payment", "", 128.5, 16, false, true, true, 50},
    {"Balance on folios", "", 145, 17, true, false, false, 0}, {"Allowed", "Credit", 163, 13, true, false, false, 0},
    {"Remaining", "Credit", 176.5, 13.5, true, false, false, 0}};

// The rows laid out on A4 portrait as the list lays them out: a row per guest (a guest's
// further rooms join its row, their rooms and persons added), its long texts wrapped under
// their columns, the page's texts and captions on every page, the sums at the end and the
// page count in each page's footer, published through the window's kind of PDF device, so
// that the two sides differ only in what comes before it.
class TDirectList {
public:
    explicit TDirectList(TDirectHeader AHeader)
        : FHeader(std::move(AHeader)), FMoney(TMiscSMX::PriceDisplayFormat())
    {
        FFont.Size = FontSize;
        FBold = FFont;
        FBold.Bold = true;
        FTitle = FBold;
        FTitle.Size = TitleFontSize;
        FLine = ppLineHeight(FFont);
    }

    TDrawn Draw(sqlite3* ADb, sqlite3_stmt* AStmt, TppPDFDevice& ADevice)
    {
        StartPage();
        TDrawn drawn;
        long long rooms = 0, pax = 0;
        double credit = 0, remaining = 0;
        TGuest guest;
        const auto flush = [&] {
            if (guest.Reference < 0)
                return;
            DrawGuest(guest);
            rooms += guest.Rooms;
            pax += guest.Pax;
            drawn.Balance += guest.Balance;
            credit += guest.Allowed;
            remaining += guest.Allowed - guest.Balance;
            ++drawn.Rows;
        };
        int rc;
        while ((rc = sqlite3_step(AStmt)) == SQLITE_ROW) {
            if (sqlite3_column_int(AStmt, 16))
                continue;
            const int ref = sqlite3_column_int(AStmt, 0), number = sqlite3_column_int(AStmt, 1);
            const QString room = Text(AStmt, 2);
            if (ref == guest.Reference && number == guest.Number) {
                // A further room of the guest's row: its number joins the row's rooms.
                if (!room.isEmpty())
                    guest.Cells[cRoom] = (guest.Cells[cRoom].isEmpty() ? room : guest.Cells[cRoom] + S(", ") + room).left(Columns[cRoom].Size);
                guest.Rooms += sqlite3_column_int(AStmt, 9);
                guest.Pax += sqlite3_column_int(AStmt, 10);
                continue;
            }
            flush();
            guest.Reference = ref;
            guest.Number = number;
            guest.Rooms = sqlite3_column_int(AStmt, 9);
            guest.Pax = sqlite3_column_int(AStmt, 10);
            guest.Balance = sqlite3_column_double(AStmt, 15);
            guest.Allowed = sqlite3_column_double(AStmt, 13);
            guest.Cells[cRoom] = room.left(Columns[cRoom].Size);
            guest.Cells[cStatus] = RoomListReportParts::StatusLetter(sqlite3_column_int(AStmt, 5));
            guest.Cells[cName] = Text(AStmt, 6);
            guest.Cells[cCompany] = Text(AStmt, 7).left(Columns[cCompany].Size);
            guest.Cells[cCountry] = Text(AStmt, 8);
            guest.Cells[cProduct] = Text(AStmt, 11).left(Columns[cProduct].Size);
            guest.Cells[cPayment] = Text(AStmt, 12);
            benchmark::DoNotOptimize(Text(AStmt, 4));
            benchmark::DoNotOptimize(sqlite3_column_int(AStmt, 3));
            benchmark::DoNotOptimize(Text(AStmt, 14));
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(ADb));
        flush();
        // The sums under a rule, at the columns' left edges as the list's sums print.
        if (FY + SumsHeight > BodyBottom)
            NewPage();
        BenchSupport::AddRule(FPage, Margin + Columns[cRooms].Left, FY + 0.3, PrintableWidth - Columns[cRooms].Left);
        const std::pair<int, QString> sums[] = {{cRooms, QString::number(rooms)}, {cPax, QString::number(pax)},
                                                {cBalance, Money(drawn.Balance)}, {cAllowed, Money(credit)},
                                                {cRemaining, Money(remaining)}};
        for (const auto& [column, text] : sums)
            Add(Columns[column].Left, FY + 0.8, Columns[column].Width, text, false, FFont);
        EndPage();
        // The page count is known once the last page is laid out.
        const int count = int(FPages.size());
        TppPages pages;
        for (int i = 0; i < count; ++i) {
            TppPage& page = FPages[size_t(i)];
            BenchSupport::AddText(page, QRectF(Margin + PrintableWidth - PageCountWidth, BodyBottom + 1.5, PageCountWidth, RowHeight),
                                  QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), FFont, TppTextAlignment::taRightJustified);
            pages.push_back(std::move(page));
        }
        ADevice.Publish(pages);
        drawn.Pages = count;
        return drawn;
    }

private:
    static constexpr double FontSize = 7, TitleFontSize = 14, RowHeight = 3.5, Margin = 10, PrintableWidth = 190;
    static constexpr double HeaderHeight = 29.104, CaptionTop = 21, HotelWidth = 70, SysInfoTop = 4.5, CriteriaTop = 9;
    static constexpr double CriteriaWidth = 120, FooterHeight = RowHeight + 2, BodyBottom = 297 - Margin - FooterHeight;
    static constexpr double PageCountWidth = 60, SumsHeight = RowHeight + 1.5;
    // A guest's row: its line, the three places for notes (hidden here, no note is asked for)
    // and the gap under them. A wrapped room list makes it taller by a line for each further
    // line; a text that stands over the note places only by what outgrows them.
    static constexpr int NotePlaces = 3;
    static constexpr double GuestHeight = (NotePlaces + 1) * RowHeight + 0.5;

    struct TGuest {
        int Reference = -1, Number = -1, Rooms = 0, Pax = 0;
        double Balance = 0, Allowed = 0;
        QString Cells[cColumns];
    };

    QString Money(double AValue) const { return AValue == 0 ? QString() : FormatFloat(FMoney, AValue); }
    static QString Count(int AValue) { return AValue == 0 ? QString() : QString::number(AValue); }

    void DrawGuest(TGuest& AGuest)
    {
        AGuest.Cells[cReference] = Count(AGuest.Reference);
        AGuest.Cells[cRooms] = Count(AGuest.Rooms);
        AGuest.Cells[cPax] = Count(AGuest.Pax);
        AGuest.Cells[cBalance] = Money(AGuest.Balance);
        AGuest.Cells[cAllowed] = Money(AGuest.Allowed);
        AGuest.Cells[cRemaining] = Money(AGuest.Allowed - AGuest.Balance);
        const QStringList* lines[cColumns] = {};
        double grown = 0;
        for (int c = 0; c < cColumns; ++c)
            if (Columns[c].Wraps && !AGuest.Cells[c].isEmpty()) {
                lines[c] = &FWrapped.Lines(Columns[c].Left, AGuest.Cells[c], FFont, Columns[c].Width);
                // A text over the note places fills them first, as they give their height back.
                const double below = Columns[c].OverNotes ? NotePlaces * RowHeight : 0;
                grown = std::max(grown, FLine * double(lines[c]->size() - 1) - below);
            }
        const double height = GuestHeight + grown;
        if (FY + height > BodyBottom && FY > FBodyTop)
            NewPage();
        for (int c = 0; c < cColumns; ++c) {
            const TDirectColumn& column = Columns[c];
            if (!lines[c]) {
                Add(column.Left, FY, column.Width, AGuest.Cells[c], column.Right, FFont);
                continue;
            }
            for (qsizetype i = 0; i < lines[c]->size(); ++i)
                Add(column.Left, FY + FLine * double(i), column.Width, lines[c]->at(i), false, FFont);
        }
        FY += height;
    }

    void Add(double x, double y, double w, const QString& s, bool right, const TppFont& AFont)
    {
        BenchSupport::AddText(FPage, QRectF(Margin + x, y, w, FLine), s, AFont, BenchSupport::ColumnAlignment(right));
    }

    void StartPage()
    {
        FPage = TppPage();
        FPage.Width = 210;
        FPage.Height = 297;
        Add(0, Margin, PrintableWidth - HotelWidth, FHeader.Title, false, FTitle);
        Add(PrintableWidth - HotelWidth, Margin, HotelWidth, FHeader.Hotels, true, FFont);
        Add(PrintableWidth - HotelWidth, Margin + SysInfoTop, HotelWidth, FHeader.SystemInfo, true, FFont);
        for (int i = 0; i < FHeader.Criteria.size(); ++i) {
            const QStringList& lines = FWrapped.Lines(-1 - i, FHeader.Criteria.at(i), FFont, CriteriaWidth);
            for (qsizetype l = 0; l < lines.size(); ++l)
                Add(0, Margin + CriteriaTop + RowHeight * i + FLine * double(l), CriteriaWidth, lines.at(l), false, FFont);
        }
        // A caption that wraps makes the header taller by its further lines, the rule under
        // the captions and the rows below moving down with it.
        qsizetype captionLines = 1;
        for (const TDirectColumn& c : Columns) {
            if (*c.Caption2) {
                Add(c.Left, Margin + CaptionTop, c.Width, S(c.Caption1), c.Right, FBold);
                Add(c.Left, Margin + CaptionTop + RowHeight, c.Width, S(c.Caption2), c.Right, FBold);
                continue;
            }
            // A caption of one line wraps onto the second.
            const QStringList& lines = FWrapped.Lines(-100 - c.Left, S(c.Caption1), FBold, c.Width);
            for (qsizetype l = 0; l < lines.size(); ++l)
                Add(c.Left, Margin + CaptionTop + FLine * double(l), c.Width, lines.at(l), c.Right, FBold);
            captionLines = std::max(captionLines, lines.size());
        }
        const double grown = FLine * double(captionLines - 1);
        BenchSupport::AddRule(FPage, Margin, Margin + HeaderHeight - 0.5 + grown, PrintableWidth);
        BenchSupport::AddRule(FPage, Margin, BodyBottom + 0.5, PrintableWidth);
        FBodyTop = Margin + HeaderHeight + grown;
        FY = FBodyTop;
    }

    void EndPage() { FPages.push_back(std::move(FPage)); }

    void NewPage()
    {
        EndPage();
        StartPage();
    }

    TDirectHeader FHeader;
    const QString FMoney;
    TppFont FFont, FBold, FTitle;
    double FLine = 0, FY = 0, FBodyTop = 0;
    BenchSupport::TWrappedTexts FWrapped;
    // Held until the page count is known, then handed to the device's pages.
    std::vector<TppPage> FPages;
    TppPage FPage;
};

void BM_CreditLimitYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("CreditLimitBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const BenchSupport::TBiggestHotel hotel = BenchSupport::BiggestHotel(db);
    LinkPayments(pool.FileName(), hotel.Hotel);
    const QDate today = fixture.Options().Today;
    const QDate from = today.addYears(-1).addDays(1);
    std::unique_ptr<TCreditLimitReport> form(TFormVelkado::Create<TCreditLimitReport>(nullptr, S("CreditLimitReport")));
    form->SetHotelNumberCSV(QString::number(hotel.Hotel));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(today));
    form->sButton1->click();
    form->seAmount->setValue(0);
    form->cbIncludeEarlyPayout->setChecked(false);
    form->cbMarkTodayArrAsBlank->setChecked(false);
    form->rbtn_Sort_Ref->setChecked(true);

    // The page's texts as the window prints them for these criteria.
    const TDirectHeader header{form->TitleText(), TqxhReportMDIForm_W10::GetHotelNameString(form->rcblHotel),
                               TqxhReportMDIForm_W10::GetSystemInfoText(),
                               {form->GetStatusText(), form->GetTypeText(), form->AmountLabelText()}};
    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("credit-limit.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    int rows = 0, pages = 0;
    double balance = 0;
    TDrawn direct;
    const QByteArray first = from.toString(S("yyyyMMdd")).toUtf8(), last = today.toString(S("yyyyMMdd")).toUtf8();
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (report != form->ppReportCreditLimit())
                throw std::runtime_error("the year has no guests in house");
            report->Generate();
            pdf.Publish(report->Pages());
            pages = int(report->Pages().size());
            TClientDataSet* list = form->ClientData();
            rows = list->RecordCount();
            balance = 0;
            TField* const saldo = list->FieldByName(S("FolioSaldo"));
            for (list->First(); !list->Eof(); list->Next())
                balance += saldo->AsCurrency().ToDouble();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PreparePeriodSelect(db, DirectSelect, first, last, hotel.Hotel);
            if (sqlite3_bind_int(statement.get(), 4, int(TStatisticLeadsType::slEarlyCheckout)) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TDirectList list(header);
            direct = list.Draw(db, statement.get(), directPdf);
        });
    BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = direct.Pages;
    state.counters["balance"] = balance;
    state.counters["direct_balance"] = direct.Balance;
    if (rows != direct.Rows || std::abs(balance - direct.Balance) > 0.5)
        state.SkipWithError("the window's rows or balance differ from the direct select's");
    else if (pages != direct.Pages)
        state.SkipWithError("the window's pages differ from the yardstick's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->ClientData(); }, S("credit-limit.txt"), S("credit-limit.pdf"));
    form.reset();
}
BENCHMARK(BM_CreditLimitYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
