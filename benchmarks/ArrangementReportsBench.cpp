// The arrangement report window's reservation/firm/time list ("Arrangement - Res/Firm/Time")
// of a year from six months before the system date for the 300-room hotel of the large demo
// database, every reservation type, status and department, the ware groups and wares the
// window offers, by name, with each reservation's stay and notes in its header: the window's
// PrepareNew (the arrangement lines of the period, one row per line) and the report run and
// written as PDF; against one hand-written select of the same rows and columns through the
// SQLite C API (the line's day, time, pieces, ware, hall, place, pax and prices, its
// reservation's shown name, status and staff member, and the reservation's stay and three
// notes for its header), every value read, laid out as the list lays them out (a header per
// day, a header per reservation and day with its stay and notes, a line per row under the
// page's title, criteria and column heads, "Page n of m") on pages made by hand and written
// by the same PDF device as the window.
//
// BM_ResFirmTimeYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' rows or
// pieces differ. With VELKADO_BENCH_OUT the rows and the PDFs of the window's three list
// kinds over the same year are written there (ware-time, arr-time and res-firm-time, .txt
// and .pdf), to compare a run before a change with one after it. BM_FirmDay times the
// firm/day list of a few days or a month alone (no yardstick yet), its lines, firms and PDF
// written the same way.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/StringResCL.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
using K = TSubReportType;

// The period's lines (?1 to ?2, "yyyymmdd") of the reservations of the hotels %1 and types
// %2 whose rows have one of the statuses %3, of the ware groups %4 but not the wares %5,
// linked to one of the departments %6 or to none; one row per line (its lowest guest row).
// Each row has the columns the list prints, the parts of its reservation's shown name, its
// sort keys, and its reservation's stay (the latest departure of the booking's room lines
// when later) and notes. The shown name follows the hotel's name rule (%7); the times
// before the day's start (?3) sort last in their day.
const char* const DirectSelect =
    "WITH Lines AS MATERIALIZED ("
    "SELECT al.[Date] AS Day, x.ReferenceNumber AS Ref, MIN(x.GuestNumber) AS Guest, r.Status AS Status, p.UserIdCode AS Staff, "
    " al.[Time] AS Time, al.Pieces AS Pieces, al.WareText AS Ware, IFNULL(h.Number, 0) AS Hall, al.PlaceText AS Place, "
    " CASE WHEN IFNULL(al.HallNumber, 0) > 0 THEN (SELECT IFNULL(c.Adults, 0) + IFNULL(c.Children1, 0) + IFNULL(c.Children2, 0) "
    "   FROM ReservationConferenceLine c WHERE c.ConferenceRoomNumber = al.HallNumber AND c.ReferenceNumber = x.ReferenceNumber LIMIT 1) "
    "  ELSE r.Adults + r.Children1 + r.Children2 END AS Pax, "
    " al.Price AS Price, al.TotalPrice AS Total, IFNULL(al.PacketItemNumber, 0) AS Packet, g.SortNumber AS GroupSort, w.SortNumber AS WareSort, "
    " (SELECT ra.FirstName FROM ReservationAddressXTab a JOIN ReservationAddress ra ON ra.AddressNumber = a.AddressNumber "
    "   WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND ra.AddressType = 1 LIMIT 1) AS FirstName, "
    " (SELECT ra.LastName FROM ReservationAddressXTab a JOIN ReservationAddress ra ON ra.AddressNumber = a.AddressNumber "
    "   WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 1 LIMIT 1) AS LastName, "
    " (SELECT ra.LastName FROM ReservationAddressXTab a JOIN ReservationAddress ra ON ra.AddressNumber = a.AddressNumber "
    "   WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 2 LIMIT 1) AS Company, "
    " (SELECT ra.LastName FROM ReservationAddressXTab a JOIN ReservationAddress ra ON ra.AddressNumber = a.AddressNumber "
    "   WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 3 LIMIT 1) AS Agency, "
    " (SELECT ra.LastName FROM ReservationAddressXTab a JOIN ReservationAddress ra ON ra.AddressNumber = a.AddressNumber "
    "   WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 4 LIMIT 1) AS Agent, "
    " h0.ArrivalDate AS Arrival, h0.ArrivalTime AS ArrivalTime, "
    " MAX(h0.DepartureDate, IFNULL((SELECT MAX(rl.DepartureDate) FROM ReservationRoomLineXTab rx JOIN ReservationRoomLine rl ON rl.LineNumber = rx.LineNumber "
    "   WHERE rx.ReferenceNumber = x.ReferenceNumber AND rx.GuestNumber = 0), '')) AS Departure, h0.DepartureTime AS DepartureTime, "
    " n1.Text AS Note1, n2.Text AS Note2, n3.Text AS Note3 "
    "FROM ArrangementLines al "
    "JOIN Ware w ON w.WareNumber = al.WareNumber "
    "JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
    "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber "
    "LEFT JOIN Reservations h0 ON h0.ReferenceNumber = x.ReferenceNumber AND h0.GuestNumber = 0 "
    "LEFT JOIN ConferenceRooms h ON h.ConferenceRoomNumber = al.HallNumber "
    "LEFT JOIN Personel p ON p.UserIdNumber = m.StaffID "
    "LEFT JOIN ReservationNotes n1 ON n1.ReferenceNumber = x.ReferenceNumber AND n1.GuestNumber = 0 AND n1.NotePage = 1 %8 "
    "LEFT JOIN ReservationNotes n2 ON n2.ReferenceNumber = x.ReferenceNumber AND n2.GuestNumber = 0 AND n2.NotePage = 2 %9 "
    "LEFT JOIN ReservationNotes n3 ON n3.ReferenceNumber = x.ReferenceNumber AND n3.GuestNumber = 0 AND n3.NotePage = 3 %10 "
    "WHERE al.[Date] >= ?1 AND al.[Date] <= ?2 AND m.HotelNumber IN (%1) AND m.ReservationType IN (%2) AND r.Status IN (%3) "
    " AND g.WareGroupNumber IN (%4) AND al.WareNumber NOT IN (%5) "
    " AND (NOT EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad WHERE ad.FK_ArrangementLineNumber = al.ArrangementLineNumber) "
    "  OR EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad WHERE ad.FK_ArrangementLineNumber = al.ArrangementLineNumber "
    "   AND ad.FK_DepartmentNumber IN (%6))) "
    "GROUP BY al.ArrangementLineNumber) "
    "SELECT Day, COALESCE(%7, '') AS Shown, Ref, Status, Staff, Time, Pieces, Ware, Hall, Place, Pax, Price, Total, Packet, "
    " Arrival, ArrivalTime, Departure, DepartureTime, Note1, Note2, Note3 "
    "FROM Lines ORDER BY Day, Shown, Ref, Time < ?3, Time, GroupSort, WareSort";

enum TColumnIndex {
    ciDay, ciShown, ciReference, ciStatus, ciStaff, ciTime, ciPieces, ciWare, ciHall, ciPlace, ciPax, ciPrice, ciTotal, ciPacket,
    ciArrival, ciArrivalTime, ciDeparture, ciDepartureTime, ciNote1
};

// The shown name's parties in the order of a name rule of the hotel (1 the guest first, 2
// the company, 3 the agency, 4 the agent), the guest's name first name and last name.
QString ShownNameOrder(int ARule)
{
    const QString guest = S("NULLIF(CASE WHEN IFNULL(FirstName, '') = '' THEN IFNULL(LastName, '') ELSE FirstName || ' ' || LastName END, '')");
    const QString company = S("NULLIF(Company, '')"), agency = S("NULLIF(Agency, '')"), agent = S("NULLIF(Agent, '')");
    QStringList order;
    switch (ARule) {
    case 2: order = {company, agency, agent, guest}; break;
    case 3: order = {agency, agent, guest, company}; break;
    case 4: order = {agent, guest, company, agency}; break;
    default: order = {guest, company, agency, agent}; break;
    }
    return S("COALESCE(") + order.join(S(", ")) + S(")");
}

// A printed column: left edge and width in millimetres from the left margin.
struct TDirectColumn {
    double Left, Width;
    bool Right;
};
// The list's columns side by side, a millimetre apart: time, pieces, ware, hall, place, pax,
// name, price and total price.
constexpr TDirectColumn kTime{0, 10, false}, kPieces{11, 8, true}, kWare{20, 44, false}, kHall{65, 14, true}, kPlace{80, 24, false},
    kPax{105, 8, true}, kName{114, 36, false}, kPrice{151, 14, true}, kTotal{166, 15, true};
const std::pair<TDirectColumn, const char*> kHeads[] = {{kTime, "Time"},   {kPieces, "Pcs."}, {kWare, "Ware"},
                                                        {kHall, "Hall No"}, {kPlace, "Place"}, {kPax, "Pax"},
                                                        {kName, "Name"},   {kPrice, "Price"}, {kTotal, "Totalprice"}};

// What each page's header prints besides the title.
struct TDirectHeader {
    QString Hotel, Info;
    QStringList Criteria;
    QString PriceFormat;
};

// The rows laid out as the list lays them out onto pages made by hand and written by the
// tree's PDF device: under each page's title, hotel, criteria and column heads a header per
// day, a header per reservation and day (reference, name, status and staff; arrival and
// departure; the notes not empty), a line per row, and "Page n of m" once the pages are
// counted.
class TDirectList {
public:
    explicit TDirectList(const TDirectHeader& AHeader)
        : FHeader(AHeader)
    {
        FFont.Size = 7;
        FBold = FFont;
        FBold.Bold = true;
        FItalic = FFont;
        FItalic.Italic = true;
        FLine = ppLineHeight(FFont);
    }

    const TppPages& Pages() const { return FPages; }

    struct TDrawn {
        int Rows = 0;
        long long Pieces = 0;
    };

    TDrawn Draw(sqlite3_stmt* AStatement)
    {
        TDrawn drawn;
        QString day, reservation;
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            const QString date = column(ciDay);
            const QString shown = column(ciShown), reference = column(ciReference);
            if (date != day) {
                day = date;
                reservation.clear();
                FDayText = DayText(date);
                if (FPage.Items.empty())
                    StartPage();
                Need(kRowHeight + 1);
                Text(0, FY + 0.5, 80, FDayText, TppTextAlignment::taLeftJustified, &FBold);
                FY += kRowHeight + 1;
            }
            if (shown + reference != reservation) {
                reservation = shown + reference;
                ReservationHeader(AStatement, shown, reference);
            }
            Need(kRowHeight);
            const bool packet = sqlite3_column_int(AStatement, ciPacket) >= 1;
            const int pieces = sqlite3_column_int(AStatement, ciPieces);
            Text(kTime, column(ciTime));
            Text(kPieces, QString::number(pieces));
            Text(kWare, column(ciWare).trimmed());
            Text(kHall, column(ciHall));
            Text(kPlace, column(ciPlace));
            Text(kPax, column(ciPax));
            Text(kName, shown);
            const double price = sqlite3_column_double(AStatement, ciPrice), total = sqlite3_column_double(AStatement, ciTotal);
            if (packet) {
                Text(kPrice, FormatFloat(FHeader.PriceFormat, price));
                Text(kTotal, FormatFloat(FHeader.PriceFormat, total));
            }
            FY += kRowHeight;
            drawn.Pieces += pieces;
            ++drawn.Rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        if (!FPage.Items.empty())
            FDone.push_back(std::move(FPage));
        const int count = int(FDone.size());
        for (int i = 0; i < count; ++i) {
            BenchSupport::AddText(FDone[size_t(i)], QRectF(kLeft, kBottom + 1, kWidth, FLine),
                                  QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), FFont, TppTextAlignment::taRightJustified);
            FPages.push_back(std::move(FDone[size_t(i)]));
        }
        FDone.clear();
        return drawn;
    }

private:
    static constexpr double kLeft = 10, kTop = 10, kWidth = 210 - 20, kInfoWidth = 60;
    static constexpr double kRowHeight = 4, kHeaderHeight = 32, kFooter = 5;
    static constexpr double kBottom = 297 - 10 - kFooter;

    // A day as the day headers print it, each day formatted once.
    const QString& DayText(const QString& ADate)
    {
        auto it = FDays.find(ADate);
        if (it == FDays.end()) {
            const TDateTime d = DateTimeFromQDate(QDate::fromString(ADate, QStringLiteral("yyyyMMdd")));
            it = FDays.insert(ADate, FormatDateTime(QStringLiteral("dddd"), d) + QLatin1Char(' ') + FormatDateTime(QStringLiteral("ddddd"), d));
        }
        return *it;
    }

    QString ShortDate(const QString& ADate)
    {
        return ADate.isEmpty() ? QString() : FormatDateTime(QStringLiteral("ddddd"), DateTimeFromQDate(QDate::fromString(ADate.left(8), QStringLiteral("yyyyMMdd"))));
    }

    void ReservationHeader(sqlite3_stmt* AStatement, const QString& AShown, const QString& AReference)
    {
        const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
        QStringList notes;
        for (int i = 0; i < 3; ++i) {
            const QString note = column(ciNote1 + i).trimmed();
            if (!note.isEmpty())
                notes << note.split(QLatin1Char('\n'));
        }
        Need(kRowHeight * 3 + 1 + FLine * double(notes.size()));
        const int status = sqlite3_column_int(AStatement, ciStatus);
        Text(0, FY + 0.5, 18, AReference, TppTextAlignment::taRightJustified, &FBold);
        Text(20, FY + 0.5, 70, AShown, TppTextAlignment::taLeftJustified, &FBold);
        Text(92, FY + 0.5, 25, status >= 0 && status < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[size_t(status)] : QString());
        Text(118, FY + 0.5, 20, column(ciStaff));
        Text(0, FY + 0.5 + kRowHeight, 45, QStringLiteral("Arrival: ") + ShortDate(column(ciArrival)) + QLatin1Char(' ') + column(ciArrivalTime));
        Text(46, FY + 0.5 + kRowHeight, 45,
             QStringLiteral("Departure: ") + ShortDate(column(ciDeparture)) + QLatin1Char(' ') + column(ciDepartureTime));
        double y = FY + 0.5 + 2 * kRowHeight;
        for (const QString& line : notes) {
            Text(20, y, kWidth - 20, line, TppTextAlignment::taLeftJustified, &FItalic);
            y += FLine;
        }
        FY = std::max(FY + kRowHeight * 3 + 1, y);
    }

    void Text(const TDirectColumn& AColumn, const QString& AText)
    {
        Text(AColumn.Left, FY, AColumn.Width, AText, AColumn.Right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified);
    }

    void Text(double x, double y, double w, const QString& s, TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified,
              const TppFont* AFont = nullptr)
    {
        BenchSupport::AddText(FPage, QRectF(kLeft + x, y, w, FLine), s, AFont ? *AFont : FFont, AAlignment);
    }

    // A new page when AHeight does not fit on this one.
    void Need(double AHeight)
    {
        if (FY + AHeight <= kBottom)
            return;
        FDone.push_back(std::move(FPage));
        StartPage();
    }

    void StartPage()
    {
        FPage = TppPage();
        Text(0, kTop, kWidth - kInfoWidth, QStringLiteral("Reservation/Firm/Time on ") + FDayText, TppTextAlignment::taLeftJustified, &FBold);
        Text(kWidth - kInfoWidth, kTop, kInfoWidth, FHeader.Hotel, TppTextAlignment::taRightJustified);
        Text(kWidth - kInfoWidth, kTop + kRowHeight, kInfoWidth, FHeader.Info, TppTextAlignment::taRightJustified);
        double y = kTop + 2 * kRowHeight;
        for (const QString& criteria : FHeader.Criteria)
            for (const QString& line : Wrapped(criteria, kWidth - kInfoWidth)) {
                Text(0, y, kWidth - kInfoWidth, line);
                y += FLine;
            }
        for (const auto& [column, head] : kHeads)
            Text(column.Left, kTop + kHeaderHeight - kRowHeight - 1, column.Width, QString::fromLatin1(head),
                 column.Right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified, &FBold);
        BenchSupport::AddRule(FPage, kLeft, kTop + kHeaderHeight - 0.5, kWidth);
        FY = kTop + kHeaderHeight;
    }

    // A criteria line wrapped once per document: every page prints the same.
    const QStringList& Wrapped(const QString& AText, double AWidth)
    {
        auto it = FWrapped.find(AText);
        if (it == FWrapped.end())
            it = FWrapped.insert(AText, ppWrapText(AText, FFont, AWidth));
        return *it;
    }

    TDirectHeader FHeader;
    TppFont FFont, FBold, FItalic;
    QHash<QString, QString> FDays;
    QHash<QString, QStringList> FWrapped;
    TppPages FPages;
    // The finished pages, numbered once they are counted.
    std::vector<TppPage> FDone;
    TppPage FPage;
    QString FDayText;
    double FLine = 0, FY = 0;
};

// A window of the kind over the year, every type, status, department, ware group and ware.
std::unique_ptr<TArrangementReports> OpenKind(K AKind, const char* AKey, int AHotel, QDate AFrom, QDate ATo)
{
    std::unique_ptr<TArrangementReports> form(TFormVelkado::Create<TArrangementReports>(nullptr, AKind, S(AKey)));
    form->SetHotelNumberCSV(QString::number(AHotel));
    form->SetFormComponents();
    form->HotelsChanged();
    form->SetToDate(DateTimeFromQDate(ATo));
    form->SetFromDate(DateTimeFromQDate(AFrom));
    form->bbtnSelectAllTypes->click();
    form->bbtnSelectAllStatus->click();
    form->btnDepartmentsAll->click();
    form->btnWareGroupsAll->click();
    form->btnWareAll->click();
    return form;
}

void BM_ResFirmTimeYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("ArrangementReportsBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const BenchSupport::TBiggestHotel hotel = BenchSupport::BiggestHotel(db);
    const QDate from = fixture.Options().Today.addMonths(-6);
    const QDate to = from.addYears(1).addDays(-1);

    std::unique_ptr<TArrangementReports> form = OpenKind(K::artRes_Firm_Time, "ReportsArrangementResFirmTime", hotel.Hotel, from, to);
    // The yardstick prints what the window prints by default: by name, first name first, the
    // booking's rows, stays and notes, no rooms, turnover, extended names, times or priorities.
    if (!form->rbAlphabetical->isChecked() || form->rbLastName->isChecked() || form->cbShowNameListRes->isChecked()
        || form->cbExtendedNameInfo->isChecked() || form->cbRoomCountAndTurnover->isChecked() || form->UseTime()
        || !form->cbPriority->isHidden() || form->cbCalcWithVATFactor->isChecked() || form->rblandscape->isChecked()
        || !form->cbShowArrivalDeparture->isChecked())
        throw std::runtime_error("the yardstick expects the window's default list");
    const QString unchecked = TCheckListBoxCL::GetCheckedObjects(form->clWare, false);
    const QString notePerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel) ? S("AND n%1.FK_HotelCustomerNumber = -1") : QString();
    const QByteArray sql = S(DirectSelect)
                               .arg(form->CheckedHotels(), TStringRes::ReservationTypeToCSV(form->GetReservationTypeSet()),
                                    form->GetStatusCSV(), TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, true),
                                    unchecked.isEmpty() ? S("-1") : unchecked, TCheckListBoxCL::GetCheckedObjects(form->clDepartment, true),
                                    ShownNameOrder(THotelSetupTX::SettingInt(TSetting::hsNameAtHallPlan)), notePerHotel.arg(1),
                                    notePerHotel.arg(2))
                               .arg(notePerHotel.arg(3))
                               .toUtf8();
    const QByteArray first = from.toString(S("yyyyMMdd")).toUtf8(), last = to.toString(S("yyyyMMdd")).toUtf8(),
                     dayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts).toUtf8();
    TDirectHeader header;
    header.Hotel = TArrangementReports::GetHotelNameString(form->clHotelList);
    header.Info = TArrangementReports::GetSystemInfoText();
    for (int i = 0; i < 4; ++i)
        header.Criteria << form->LayoutCriteriaLine(i);
    header.PriceFormat = TMiscSMX::PriceDisplayFormat();

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("res-firm-time.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    int rows = 0, pages = 0, directPages = 0;
    long long pieces = 0;
    TDirectList::TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the year has no arrangement lines");
            TArrangementQuery& lines = *form->ArrTable;
            rows = lines.RecordCount();
            pieces = 0;
            TField* piecesField = lines.FieldByName(S("Pieces"));
            for (lines.First(); !lines.Eof(); lines.Next())
                pieces += piecesField->AsInteger();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 2, last.constData(), int(last.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 3, dayStarts.constData(), int(dayStarts.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TDirectList list(header);
            direct = list.Draw(stmt);
            directPdf.Publish(list.Pages());
            directPages = int(list.Pages().size());
        });
    state.counters["rows"] = rows;
    state.counters["direct_rows"] = direct.Rows;
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    state.counters["pieces"] = double(pieces);
    if (rows != direct.Rows || pieces != direct.Pieces)
        state.SkipWithError("the window's rows or pieces differ from the direct select's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->ArrTable.get(); }, S("res-firm-time.txt"), S("res-firm-time.pdf"));
    form.reset();
    if (BenchSupport::OutputPath(S("ware-time.pdf")).isEmpty())
        return;
    // The other list kinds over the same year, for the comparison only.
    const struct {
        K Kind;
        const char* Key;
        const char* Name;
    } others[] = {{K::artWareGrp_Time, "ReportsArrangementWareGrpTime", "ware-time"}, {K::artArr_Time, "ReportsArrangementArrTime", "arr-time"}};
    for (const auto& other : others) {
        std::unique_ptr<TArrangementReports> window = OpenKind(other.Kind, other.Key, hotel.Hotel, from, to);
        BenchSupport::WriteWindowOutput(*window, [&] { return window->ArrTable.get(); }, S(other.Name) + S(".txt"), S(other.Name) + S(".pdf"));
    }
}
BENCHMARK(BM_ResFirmTimeYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

// The firm/day list ("Arrangement - Firm/Day") of the given number of days from the system
// date, every type, status, department, ware group and ware, a page per day and firm: the
// window's PrepareNew (the firms of the period and the lines of their days) and the report
// run and written as PDF. With VELKADO_BENCH_OUT the lines, the firms and the PDF are
// written there (firm-day-<days>.txt, firm-day-<days>-firms.txt, firm-day-<days>.pdf).
void BM_FirmDay(benchmark::State& state)
{
    TReportWindowBench bench("ArrangementReportsBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    const BenchSupport::TBiggestHotel hotel = BenchSupport::BiggestHotel(opened.get());
    const int days = int(state.range(0));
    const QDate from = fixture.Options().Today;
    const QDate to = from.addDays(days - 1);
    std::unique_ptr<TArrangementReports> form = OpenKind(K::artFirm_Day, "ReportsArrangementFirmDay", hotel.Hotel, from, to);
    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("firm-day.pdf")));
    int pages = 0, lines = 0, firms = 0;
    for (auto _ : state) {
        pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the period has no firms");
        lines = form->ArrTable->RecordCount();
        firms = form->FirmList ? form->FirmList->RecordCount() : 0;
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = lines;
    state.counters["firms"] = firms;
    const QString name = S("firm-day-") + QString::number(days);
    if (BenchSupport::OutputPath(name + S(".txt")).isEmpty())
        return;
    TppReport* report = form->PrepareNew();
    BenchSupport::WriteRows(*form->ArrTable, BenchSupport::OutputPath(name + S(".txt")));
    if (form->FirmList)
        BenchSupport::WriteRows(*form->FirmList, BenchSupport::OutputPath(name + S("-firms.txt")));
    BenchSupport::WriteReportPdf(report, BenchSupport::OutputPath(name + S(".pdf")));
}
// Three days: short enough to finish before the line numbers' sub-select ran once per row.
BENCHMARK(BM_FirmDay)->Arg(3)->Arg(31)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace
