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
// firm/day list of a few days or a month alone, its lines, firms and PDF written the same
// way; BM_FirmDayMonthRatio runs the month against one hand-written select of its firms'
// headers, rooms per night, halls and lines laid out as the list lays them out (its PDF and
// the window's written as firm-day-month-direct.pdf and firm-day-month.pdf).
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
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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
        : FHeader(AHeader), FFonts(BenchSupport::ListFonts(7, 14))
    {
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
                Text(0, FY + 0.5, 80, FDayText, TppTextAlignment::taLeftJustified, &FFonts.Bold);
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
            BenchSupport::AddText(FDone[size_t(i)], QRectF(kLeft, kBottom + 1, kWidth, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), FFonts.Font, TppTextAlignment::taRightJustified);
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
        Need(kRowHeight * 3 + 1 + FFonts.Line * double(notes.size()));
        const int status = sqlite3_column_int(AStatement, ciStatus);
        Text(0, FY + 0.5, 18, AReference, TppTextAlignment::taRightJustified, &FFonts.Bold);
        Text(20, FY + 0.5, 70, AShown, TppTextAlignment::taLeftJustified, &FFonts.Bold);
        Text(92, FY + 0.5, 25, status >= 0 && status < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[size_t(status)] : QString());
        Text(118, FY + 0.5, 20, column(ciStaff));
        Text(0, FY + 0.5 + kRowHeight, 45, QStringLiteral("Arrival: ") + ShortDate(column(ciArrival)) + QLatin1Char(' ') + column(ciArrivalTime));
        Text(46, FY + 0.5 + kRowHeight, 45,
             QStringLiteral("Departure: ") + ShortDate(column(ciDeparture)) + QLatin1Char(' ') + column(ciDepartureTime));
        double y = FY + 0.5 + 2 * kRowHeight;
        for (const QString& line : notes) {
            Text(20, y, kWidth - 20, line, TppTextAlignment::taLeftJustified, &FFonts.Italic);
            y += FFonts.Line;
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
        BenchSupport::AddText(FPage, QRectF(kLeft + x, y, w, FFonts.Line), s, AFont ? *AFont : FFonts.Font, AAlignment);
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
        Text(0, kTop, kWidth - kInfoWidth, QStringLiteral("Reservation/Firm/Time on ") + FDayText, TppTextAlignment::taLeftJustified, &FFonts.Bold);
        Text(kWidth - kInfoWidth, kTop, kInfoWidth, FHeader.Hotel, TppTextAlignment::taRightJustified);
        Text(kWidth - kInfoWidth, kTop + kRowHeight, kInfoWidth, FHeader.Info, TppTextAlignment::taRightJustified);
        double y = kTop + 2 * kRowHeight;
        for (const QString& criteria : FHeader.Criteria)
            for (const QString& line : Wrapped(criteria, kWidth - kInfoWidth)) {
                Text(0, y, kWidth - kInfoWidth, line);
                y += FFonts.Line;
            }
        for (const auto& [column, head] : kHeads)
            Text(column.Left, kTop + kHeaderHeight - kRowHeight - 1, column.Width, QString::fromLatin1(head),
                 column.Right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified, &FFonts.Bold);
        BenchSupport::AddRule(FPage, kLeft, kTop + kHeaderHeight - 0.5, kWidth);
        FY = kTop + kHeaderHeight;
    }

    // A criteria line wrapped once per document: every page prints the same.
    const QStringList& Wrapped(const QString& AText, double AWidth)
    {
        auto it = FWrapped.find(AText);
        if (it == FWrapped.end())
            it = FWrapped.insert(AText, ppWrapText(AText, FFonts.Font, AWidth));
        return *it;
    }

    TDirectHeader FHeader;
    BenchSupport::TListFonts FFonts;
    QHash<QString, QString> FDays;
    QHash<QString, QStringList> FWrapped;
    TppPages FPages;
    // The finished pages, numbered once they are counted.
    std::vector<TppPage> FDone;
    TppPage FPage;
    QString FDayText;
    double FY = 0;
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
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    const QDate from = demo.Year.First, to = demo.Year.Last;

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

// --- the firm/day list's yardstick

// The firms of the period (?1 to ?2, "yyyymmdd") with their header data, their rooms per
// night, their hall lines and their arrangement lines, in the list's order, as one select:
// a row per firm header (kind 0), per night with rooms (1), per hall line (2) and per line
// (3). Hotels %1, types %2, statuses %3, ware groups %4, left-out wares %5, departments %6
// (or a line without any); %7, %13 and %15 the kinds' order (rooms, halls, lines), %8 the
// hall lines' order, %9 to %11 the notes' hotel condition, %12, %14 and %16 the columns that
// pad the rooms, halls and lines to the header's, %17 the halls' resource kinds; ?3 the
// arrangement day's start. A firm is a
// reservation with a counted line in the period; its sort name and arrival are those of its
// earliest row. The rooms count a room line's rooms on the row of the first guest of the
// line with a taken status, a night being an arrival on the row's arrival and a stay after
// it, within the period.
const char* const FirmDaySelect =
    "WITH Firms AS MATERIALIZED ("
    " SELECT r.ReferenceNumber AS Ref, MIN(r.ArrivalDate) AS Arrival, r.ArrivalTime AS ArrivalTime, "
    "  (SELECT a.LASTNAME FROM ReservationAddressXTab ax JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber "
    "   WHERE ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber AND ax.AddressTypeNumber = 1 LIMIT 1) AS SortName "
    " FROM ArrangementLines al "
    " JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
    " JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    " JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    " LEFT JOIN Ware w ON w.WareNumber = al.WareNumber LEFT JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
    " WHERE al.[Date] >= ?1 AND al.[Date] <= ?2 AND r.Status IN (%3) AND m.ReservationType IN (%2) AND m.HotelNumber IN (%1) "
    "  AND IFNULL(g.WareGroupNumber, -1) IN (%4) AND IFNULL(al.WareNumber, -2) NOT IN (%5) "
    " GROUP BY r.ReferenceNumber), "
    "Keys AS MATERIALIZED (SELECT Ref, IFNULL(SortName, '') COLLATE BINARY AS SortName, Arrival || ' ' || IFNULL(ArrivalTime, '') AS ArrivalKey FROM Firms), "
    "Days(Day) AS (SELECT ?1 UNION ALL SELECT strftime('%Y%m%d', substr(Day, 1, 4) || '-' || substr(Day, 5, 2) || '-' || substr(Day, 7, 2), '+1 day') "
    " FROM Days WHERE Day < ?2), "
    "RoomRows AS MATERIALIZED ("
    " SELECT r.ReferenceNumber AS Ref, r.GuestNumber AS Guest, "
    "  (SELECT MIN(l.ArrivalDate) FROM ReservationRoomLineXtab lx JOIN ReservationRoomLine l ON l.LineNumber = lx.LineNumber "
    "   WHERE lx.ReferenceNumber = r.ReferenceNumber AND lx.GuestNumber = r.GuestNumber) AS TotalArrival, "
    "  (SELECT MAX(l.DepartureDate) FROM ReservationRoomLineXtab lx JOIN ReservationRoomLine l ON l.LineNumber = lx.LineNumber "
    "   WHERE lx.ReferenceNumber = r.ReferenceNumber AND lx.GuestNumber = r.GuestNumber) AS TotalDeparture, "
    "  CASE (SELECT cx.GuestNumber FROM ReservationRoomLineXTab cx JOIN Reservations cr ON cr.ReferenceNumber = cx.ReferenceNumber "
    "   AND cr.GuestNumber = cx.GuestNumber AND cr.Status IN (%3) WHERE cx.LineNumber = rl.LineNumber LIMIT 1) "
    "   WHEN r.GuestNumber THEN rl.NumberOfRooms ELSE 0 END AS Rooms, "
    "  CASE WHEN r.GuestNumber < 1 THEN rl.ArrivalDate ELSE r.ArrivalDate END AS Arrival, "
    "  CASE WHEN r.GuestNumber < 1 THEN rl.DepartureDate ELSE r.DepartureDate END AS Departure, "
    "  CASE WHEN r.GuestNumber < 1 THEN rl.Adults ELSE r.Adults END AS Adults, "
    "  CASE WHEN r.GuestNumber < 1 THEN rl.Children1 ELSE r.Children1 END AS Children1, "
    "  CASE WHEN r.GuestNumber < 1 THEN rl.Children2 ELSE r.Children2 END AS Children2 "
    " FROM Keys k JOIN Reservations r ON r.ReferenceNumber = k.Ref "
    " JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    " JOIN ReservationRoomLineXtab rx ON rx.ReferenceNumber = r.ReferenceNumber AND rx.GuestNumber = r.GuestNumber "
    " JOIN ReservationRoomLine rl ON rl.LineNumber = rx.LineNumber "
    " WHERE r.Status IN (%3) AND r.DepartureDate >= ?1 AND r.ArrivalDate <= ?2), "
    "RoomNights AS ("
    " SELECT Ref, d.Day AS Day, "
    "  SUM(CASE WHEN Arrival = d.Day THEN Rooms ELSE 0 END) AS ArrRooms, "
    "  SUM(CASE WHEN Arrival = d.Day THEN IFNULL(Adults, 0) * CASE WHEN Guest = 0 THEN Rooms ELSE 1 END ELSE 0 END) AS ArrAdults, "
    "  SUM(CASE WHEN Arrival = d.Day THEN IFNULL(Children1, 0) * CASE WHEN Guest = 0 THEN Rooms ELSE 1 END ELSE 0 END) AS ArrChildren1, "
    "  SUM(CASE WHEN Arrival = d.Day THEN IFNULL(Children2, 0) * CASE WHEN Guest = 0 THEN Rooms ELSE 1 END ELSE 0 END) AS ArrChildren2, "
    "  SUM(CASE WHEN Arrival < d.Day THEN Rooms ELSE 0 END) AS StayRooms, "
    "  SUM(CASE WHEN Arrival < d.Day THEN IFNULL(Adults, 0) * CASE WHEN Guest = 0 THEN Rooms ELSE 1 END ELSE 0 END) AS StayAdults, "
    "  SUM(CASE WHEN Arrival < d.Day THEN IFNULL(Children1, 0) * CASE WHEN Guest = 0 THEN Rooms ELSE 1 END ELSE 0 END) AS StayChildren1, "
    "  SUM(CASE WHEN Arrival < d.Day THEN IFNULL(Children2, 0) * CASE WHEN Guest = 0 THEN Rooms ELSE 1 END ELSE 0 END) AS StayChildren2 "
    " FROM RoomRows JOIN Days d ON d.Day >= TotalArrival AND d.Day < TotalDeparture "
    " WHERE Arrival = d.Day OR (Arrival < d.Day AND Departure > d.Day) "
    " GROUP BY Ref, d.Day), "
    "Heads AS MATERIALIZED ("
    " SELECT k.Ref AS Ref, (SELECT MAX(fx.FollowUpNumber) FROM ReservationFollowUpXTab fx WHERE fx.ReferenceNumber = k.Ref AND fx.GuestNumber = 0) AS Newest, "
    "  (SELECT p.UserIDCode FROM ReservationFollowUpXTab fx JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber "
    "   LEFT JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = k.Ref AND fx.GuestNumber = 0 AND f.SubType = 1 LIMIT 1) AS CreatedBy, "
    "  (SELECT ax.AddressNumber FROM ReservationAddressXTab ax WHERE ax.ReferenceNumber = k.Ref AND ax.GuestNumber = 0 AND ax.AddressTypeNumber = 1 LIMIT 1) AS A1, "
    "  (SELECT ax.AddressNumber FROM ReservationAddressXTab ax WHERE ax.ReferenceNumber = k.Ref AND ax.GuestNumber = 0 AND ax.AddressTypeNumber = 2 LIMIT 1) AS A2, "
    "  (SELECT ax.AddressNumber FROM ReservationAddressXTab ax WHERE ax.ReferenceNumber = k.Ref AND ax.GuestNumber = 0 AND ax.AddressTypeNumber = 3 LIMIT 1) AS A3, "
    "  (SELECT ax.AddressNumber FROM ReservationAddressXTab ax WHERE ax.ReferenceNumber = k.Ref AND ax.GuestNumber = 0 AND ax.AddressTypeNumber = 4 LIMIT 1) AS A4 "
    " FROM Keys k), "
    "Lines AS MATERIALIZED ("
    " SELECT MIN(x.ReferenceNumber) AS Ref, al.ArrangementLineNumber AS Line, al.[Date] AS Day, al.[Time] AS Time, al.Pieces AS Pieces, "
    "  al.WareText AS Ware, al.PlaceText AS Place, IFNULL(h.Number, 0) AS Hall, IFNULL(al.PacketItemNumber, 0) AS Packet, al.Price AS Price, "
    "  al.TotalPrice AS Total, al.Note AS Note, g.SortNumber AS GroupSort, w.SortNumber AS WareSort "
    " FROM ArrangementLines al "
    " JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
    " JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    " JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    " LEFT JOIN Ware w ON w.WareNumber = al.WareNumber LEFT JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
    " LEFT JOIN ConferenceRooms h ON h.ConferenceRoomNumber = al.HallNumber "
    " WHERE al.[Date] >= ?1 AND al.[Date] <= ?2 AND x.ReferenceNumber IN (SELECT Ref FROM Keys) AND r.ReferenceNumber > 0 AND r.Status IN (%3) "
    "  AND m.ReservationType IN (%2) AND m.HotelNumber IN (%1) AND IFNULL(g.WareGroupNumber, -1) IN (%4) AND IFNULL(al.WareNumber, -2) NOT IN (%5) "
    "  AND (NOT EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad WHERE ad.FK_ArrangementLineNumber = al.ArrangementLineNumber) "
    "   OR EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad WHERE ad.FK_ArrangementLineNumber = al.ArrangementLineNumber "
    "    AND ad.FK_DepartmentNumber IN (%6))) "
    " GROUP BY al.ArrangementLineNumber) "
    // The firm headers.
    "SELECT k.SortName, k.ArrivalKey, k.Ref, 0 AS Kind, NULL, NULL, NULL, NULL, NULL, NULL, "
    " r.Status, r.ArrivalDate, r.ArrivalTime, "
    " MAX(r.DepartureDate, IFNULL((SELECT MAX(l.DepartureDate) FROM ReservationRoomLineXtab lx JOIN ReservationRoomLine l ON l.LineNumber = lx.LineNumber "
    "  WHERE lx.ReferenceNumber = k.Ref AND lx.GuestNumber = 0), '')), r.DepartureTime, m.ReservationType, n1.Text, n2.Text, n3.Text, "
    " r.ReservationCreateDate, hd.CreatedBy, nf.CreatedDate, np.UserIDCode, "
    " bf.CreatedDate, bp.UserIDCode, "
    " a1.FIRSTNAME, a1.LASTNAME, a1.ADDRESS1, a1.ADDRESS2, a1.ADDRESS3, a1.COUNTRYCODE, a1.ZIPCODE, "
    " CASE WHEN a1.CITY = '' THEN (SELECT z.CityName FROM zipcodes z WHERE z.CountryNumber = a1.CountryNumber AND z.ZipCode = a1.ZIPCODE LIMIT 1) ELSE a1.CITY END, "
    " a1.PHONE, a1.Cell, a1.FAX, a1.EMAIL, a1.ATTENTIONNAME, "
    " a2.FIRSTNAME, a2.LASTNAME, a2.ADDRESS1, a2.ADDRESS2, a2.ADDRESS3, a2.COUNTRYCODE, a2.ZIPCODE, "
    " CASE WHEN a2.CITY = '' THEN (SELECT z.CityName FROM zipcodes z WHERE z.CountryNumber = a2.CountryNumber AND z.ZipCode = a2.ZIPCODE LIMIT 1) ELSE a2.CITY END, "
    " a2.PHONE, a2.Cell, a2.FAX, a2.EMAIL, a2.ATTENTIONNAME, "
    " a3.FIRSTNAME, a3.LASTNAME, a3.ADDRESS1, a3.ADDRESS2, a3.ADDRESS3, a3.COUNTRYCODE, a3.ZIPCODE, "
    " CASE WHEN a3.CITY = '' THEN (SELECT z.CityName FROM zipcodes z WHERE z.CountryNumber = a3.CountryNumber AND z.ZipCode = a3.ZIPCODE LIMIT 1) ELSE a3.CITY END, "
    " a3.PHONE, a3.Cell, a3.FAX, a3.EMAIL, a3.ATTENTIONNAME, "
    " a4.FIRSTNAME, a4.LASTNAME, a4.ADDRESS1, a4.ADDRESS2, a4.ADDRESS3, a4.COUNTRYCODE, a4.ZIPCODE, "
    " CASE WHEN a4.CITY = '' THEN (SELECT z.CityName FROM zipcodes z WHERE z.CountryNumber = a4.CountryNumber AND z.ZipCode = a4.ZIPCODE LIMIT 1) ELSE a4.CITY END, "
    " a4.PHONE, a4.Cell, a4.FAX, a4.EMAIL, a4.ATTENTIONNAME "
    "FROM Keys k JOIN Heads hd ON hd.Ref = k.Ref "
    "LEFT JOIN Reservations r ON r.ReferenceNumber = k.Ref AND r.GuestNumber = 0 "
    "LEFT JOIN ReservationMain m ON m.ReferenceNumber = k.Ref "
    "LEFT JOIN ReservationNotes n1 ON n1.ReferenceNumber = k.Ref AND n1.GuestNumber = 0 AND n1.NotePage = 1 %9 "
    "LEFT JOIN ReservationNotes n2 ON n2.ReferenceNumber = k.Ref AND n2.GuestNumber = 0 AND n2.NotePage = 2 %10 "
    "LEFT JOIN ReservationNotes n3 ON n3.ReferenceNumber = k.Ref AND n3.GuestNumber = 0 AND n3.NotePage = 3 %11 "
    "LEFT JOIN FollowUp nf ON nf.FollowUpNumber = hd.Newest AND nf.SubType = 2 LEFT JOIN Personel np ON np.UserIDNumber = nf.CreatedBy "
    "LEFT JOIN FollowUp bf ON bf.FollowUpNumber = (SELECT f.FollowUpNumber FROM ReservationFollowUpXTab fx JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber "
    " WHERE fx.ReferenceNumber = k.Ref AND fx.GuestNumber = 0 AND f.FollowUpNumber < hd.Newest AND f.SubType = 2 ORDER BY f.FollowUpNumber DESC LIMIT 1) "
    "LEFT JOIN Personel bp ON bp.UserIDNumber = bf.CreatedBy "
    "LEFT JOIN ReservationAddress a1 ON a1.AddressNumber = hd.A1 LEFT JOIN ReservationAddress a2 ON a2.AddressNumber = hd.A2 "
    "LEFT JOIN ReservationAddress a3 ON a3.AddressNumber = hd.A3 LEFT JOIN ReservationAddress a4 ON a4.AddressNumber = hd.A4 "
    // The rooms per night.
    "UNION ALL SELECT k.SortName, k.ArrivalKey, k.Ref, %7 AS Kind, n.Day, NULL, NULL, NULL, NULL, NULL, "
    " n.Day, n.ArrRooms, n.ArrAdults, n.ArrChildren1, n.ArrChildren2, n.StayRooms, n.StayAdults, n.StayChildren1, n.StayChildren2, "
    " n.ArrRooms + n.StayRooms, n.ArrAdults + n.ArrChildren1 + n.ArrChildren2 + n.StayAdults + n.StayChildren1 + n.StayChildren2" "%12 "
    "FROM Keys k JOIN RoomNights n ON n.Ref = k.Ref "
    // The hall lines.
    "UNION ALL SELECT k.SortName, k.ArrivalKey, k.Ref, %13 AS Kind, %8, NULL, NULL, NULL, "
    " c.ArrivalDate, c.ArrivalTime, c.DepartureDate, c.DepartureTime, IFNULL(c.BookedConferenceRoomTypeNumber, 0), IFNULL(h.Number, 0), h.Name, "
    " IFNULL(c.Adults, 0) + IFNULL(c.Children1, 0) + IFNULL(c.Children2, 0), CASE WHEN IFNULL(c.TableBooking, 0) <> 1 THEN t.Text END, c.Price, c.TotalPrice" "%14 "
    "FROM Keys k JOIN ReservationConferenceLine c ON c.ReferenceNumber = k.Ref "
    "LEFT JOIN ConferenceRooms h ON h.ConferenceRoomNumber = c.ConferenceRoomNumber "
    "LEFT JOIN ConferenceRoomTypes ct ON ct.ConferenceRoomTypeNumber = c.BookedConferenceRoomTypeNumber "
    "LEFT JOIN ConferenceRoomTables t ON t.ConferenceRoomTableNumber = c.ConferenceRoomSetupNumber "
    "WHERE (IFNULL(ct.HotelNumber, 0) = 0 OR ct.HotelNumber IN (%1)) %17 "
    " AND EXISTS (SELECT 1 FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber WHERE r.ReferenceNumber = c.ReferenceNumber "
    "  AND r.DepartureDate >= ?1 AND r.ArrivalDate <= ?2 "
    "  AND ((c.TableBooking = 1 AND c.TableStatus IN (%3)) OR (IFNULL(c.TableBooking, 0) = 0 AND r.Status IN (%3)))) "
    // The arrangement lines.
    "UNION ALL SELECT k.SortName, k.ArrivalKey, k.Ref, %15 AS Kind, l.Day, l.Time < ?3, l.Time, l.GroupSort, l.WareSort, l.Line, "
    " l.Day, l.Time, l.Pieces, l.Ware, l.Place, l.Hall, l.Packet, l.Price, l.Total, l.Note" "%16 "
    "FROM Keys k JOIN Lines l ON l.Ref = k.Ref "
    "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10";

// The select's columns: the firm's sort keys, the row's kind and its order within the kind,
// then what the row prints.
enum TFirmDayColumn { fcSortName, fcArrival, fcReference, fcKind, fcFirstValue = 10 };
enum TFirmDayKind { fkHeader = 0 };
// What every kind's row leaves after its own values: the header's are the most.
constexpr int kHeaderValues = 67, kRoomValues = 11, kHallValues = 11, kLineValues = 10;
// A header's values: the reservation's, then each party's (guest, company, agency, agent).
enum THeaderValue {
    hvStatus, hvArrivalDate, hvArrivalTime, hvDeparture, hvDepartureTime, hvType, hvNote1, hvCreated = hvNote1 + 3, hvCreatedBy,
    hvChange1, hvChange1By, hvChange2, hvChange2By, hvParties
};
enum TPartyValue { pvFirstName, pvLastName, pvAddress1, pvAddress2, pvAddress3, pvCountry, pvZip, pvCity, pvPhone, pvCell, pvFax, pvEMail,
                   pvAttention, pvCount };
enum TRoomValue { rvDay, rvFirstCount };
enum THallValue { hlArrivalDate, hlArrivalTime, hlDepartureDate, hlDepartureTime, hlBookedType, hlNumber, hlName, hlPax, hlSetup, hlPrice,
                  hlTotal };
enum TLineValue { lvDay, lvTime, lvPieces, lvWare, lvPlace, lvHall, lvPacket, lvPrice, lvTotal, lvNote };

QString NullColumns(int ACount)
{
    QString s;
    for (int i = 0; i < ACount; ++i)
        s += S(", NULL");
    return s;
}

// The halls' resource kinds the window checks, when it offers them.
QString HallResourceCondition(const TArrangementReports& AForm)
{
    if (AForm.cxcbHallRessourceType->isHidden())
        return QString();
    const THallTypeResourceTypeSet set = RoomListReportParts::CheckedResourceTypes(*AForm.cxcbHallRessourceType);
    QStringList ordinals;
    for (int i = int(THallTypeResourceType::htrtUndefined); i <= int(THallTypeResourceType::htrtHappy); ++i)
        if (set.Contains(THallTypeResourceType(i)))
            ordinals << QString::number(i);
    return ordinals.isEmpty() ? QString() : S("AND IFNULL(ct.ResourceType, 0) IN (") + ordinals.join(QLatin1Char(',')) + QLatin1Char(')');
}

// A column of a sub-list: its caption, width (mm) and alignment; the sub-lists' columns
// stand side by side from a small indent, a little apart.
struct TFirmDayColumnDef {
    const char* Caption;
    double Width;
    bool Right;
};
constexpr double kSubIndent = 4, kColumnGap = 0.8;
const TFirmDayColumnDef kRoomColumns[] = {{"Day", 8, false},         {"Date", 18, false},  {"Arr. rooms", 15, true}, {"Adults", 11, true},
                                          {"Ch.1", 9, true},         {"Ch.2", 9, true},    {"Stay rooms", 15, true}, {"Adults", 11, true},
                                          {"Ch.1", 9, true},         {"Ch.2", 9, true},    {"Rooms", 12, true},      {"Pax", 10, true}};
const TFirmDayColumnDef kHallColumns[] = {{"Day", 8, false},       {"From", 18, false},      {"Time", 10, false},  {"To", 18, false},
                                          {"Time", 10, false},     {"Hall No", 10, true},    {"Hall Name", 30, false}, {"Pax", 8, true},
                                          {"Tbl. setup", 22, false}, {"Price", 16, true},    {"Total price", 18, true}};
// The lines' columns the window's default shows: no priority.
const TFirmDayColumnDef kLineColumns[] = {{"Day", 8, false},  {"Time", 18, false}, {"Pcs.", 8, true},   {"Ware", 52, false},
                                          {"Place", 26, false}, {"Hall No", 10, true}, {"Pax", 8, true}, {"Price", 16, true},
                                          {"Total price", 18, true}};

// What the firm/day yardstick takes from the window once: the page head's texts and the
// settings that shape the rows.
struct TFirmDayHeader {
    QString Title, Hotel, Info;
    QStringList Criteria;
    QString PriceFormat;
    int NameRule = 1;
    bool ShowEmail = false;
    QString DayStart;
};

// The firm/day rows laid out as the list lays them out, on pages made by hand for the
// tree's PDF device: each firm on a new page under the page head (title, hotel, printing
// line, criteria, a rule), its header (name, address, contact, stay, reference, status,
// type, creation and changes, notes), then its rooms per night, its halls and its lines
// under a title per day, "Page n of m" in the page foot.
class TFirmDayList {
public:
    explicit TFirmDayList(const TFirmDayHeader& AHeader)
        : FHeader(AHeader), FFonts(BenchSupport::ListFonts(7, 14))
    {
    }

    struct TDrawn {
        int Firms = 0, Lines = 0;
        long long Pieces = 0;
    };

    TDrawn Draw(sqlite3_stmt* AStatement)
    {
        TDrawn drawn;
        int rc;
        int firm = -1, kind = -1;
        QString day;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            FRow = AStatement;
            const int reference = sqlite3_column_int(AStatement, fcReference);
            const int rowKind = sqlite3_column_int(AStatement, fcKind);
            if (reference != firm) {
                firm = reference;
                kind = -1;
                ++drawn.Firms;
                StartPage();
            }
            if (rowKind == fkHeader) {
                FirmHeader(reference);
                continue;
            }
            const int section = SectionOf(rowKind);
            if (rowKind != kind) {
                kind = rowKind;
                day.clear();
                SectionTitle(section);
            }
            if (section == 0)
                RoomRow();
            else if (section == 1)
                HallRow();
            else {
                const QString date = Value(lvDay);
                if (date != day) {
                    day = date;
                    Need(kRowHeight + 1);
                    Text(0, FY + 0.5, kWidth, DayTitle(date), false, FFonts.Bold);
                    FY += kRowHeight + 1;
                }
                drawn.Pieces += LineRow();
                ++drawn.Lines;
            }
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        FPages.FinishPages([this](TppPage& APage, int ANumber, int ACount) {
            BenchSupport::AddText(APage, QRectF(kLeft + kWidth - kPageCountWidth, kFooterTop + 1.5, kPageCountWidth, FFonts.Line),
                                  QStringLiteral("Page %1 of %2").arg(ANumber).arg(ACount), FFonts.Font, TppTextAlignment::taRightJustified);
        });
        return drawn;
    }

    int Publish(TppDevice& ADevice) { return FPages.Publish(ADevice); }

    // The kinds' order: rooms, halls and lines, or the lines first.
    void SetLinesFirst(bool ALinesFirst) { FLinesFirst = ALinesFirst; }
    static int KindOf(int ASection, bool ALinesFirst) { return ALinesFirst ? (ASection + 1) % 3 + 1 : ASection + 1; }

private:
    static constexpr double kLeft = 10, kTop = 10, kWidth = 190, kRowHeight = 4;
    static constexpr double kHeaderHeight = 31, kCriteriaTop = 9, kTitleWidth = 120, kHotelWidth = 70, kInfoStep = 4.5;
    static constexpr double kFooterTop = 297 - 10 - 6, kPageCountWidth = 60, kNoteIndent = 20;

    int SectionOf(int AKind) const
    {
        for (int s = 0; s < 3; ++s)
            if (KindOf(s, FLinesFirst) == AKind)
                return s;
        return 2;
    }

    QString Value(int AValue) const { return BenchSupport::ColumnText(FRow, fcFirstValue + AValue); }
    int Int(int AValue) const { return sqlite3_column_int(FRow, fcFirstValue + AValue); }
    double Double(int AValue) const { return sqlite3_column_double(FRow, fcFirstValue + AValue); }
    bool IsNull(int AValue) const { return sqlite3_column_type(FRow, fcFirstValue + AValue) == SQLITE_NULL; }

    void Text(double x, double y, double w, const QString& s, bool ARight, const TppFont& AFont)
    {
        FPages.Text(QRectF(kLeft + x, kTop + y, w, FFonts.Line), s, AFont, ARight);
    }

    void StartPage()
    {
        FPages.NewPage();
        Text(0, 0, kTitleWidth, FHeader.Title, false, FFonts.Title);
        Text(kWidth - kHotelWidth, 0, kHotelWidth, FHeader.Hotel, true, FFonts.Font);
        Text(kWidth - kHotelWidth, kInfoStep, kHotelWidth, FHeader.Info, true, FFonts.Font);
        double y = kCriteriaTop;
        for (const QString& criteria : FHeader.Criteria) {
            const QStringList& lines = Wrapped(criteria, kWidth * 0.6);
            for (const QString& line : lines) {
                Text(0, y, kWidth * 0.6, line, false, FFonts.Font);
                y += FFonts.Line;
            }
            y = std::max(y, y + kRowHeight - 0.5 - FFonts.Line * double(lines.size()));
        }
        // A wrapped criteria line pushes the lines below it and the band's end.
        const double header = kHeaderHeight + std::max(0.0, y - kCriteriaTop - double(FHeader.Criteria.size()) * (kRowHeight - 0.5));
        BenchSupport::AddRule(FPages.Page(), kLeft, kTop + header - 0.5, kWidth);
        BenchSupport::AddRule(FPages.Page(), kLeft, kFooterTop + 0.5, kWidth);
        FY = header;
    }

    // A new page when AHeight does not fit on this one.
    void Need(double AHeight)
    {
        if (FY + AHeight <= kFooterTop - kTop)
            return;
        StartPage();
    }

    const QStringList& Wrapped(const QString& AText, double AWidth)
    {
        auto it = FWrapped.find(AText);
        if (it == FWrapped.end())
            it = FWrapped.insert(AText, ppWrapText(AText, FFonts.Font, AWidth));
        return *it;
    }

    // A yyyymmdd day as the locale's short date, each day formatted once.
    const QString& ShortDate(const QString& ADate)
    {
        auto it = FShortDates.find(ADate);
        if (it == FShortDates.end())
            it = FShortDates.insert(ADate, ADate.trimmed().isEmpty() ? QString()
                                                                     : FormatDateTime(S("ddddd"), DateTimeFromQDate(QDate::fromString(ADate, S("yyyyMMdd")))));
        return *it;
    }
    const QString& WeekDay(const QString& ADate)
    {
        auto it = FWeekDays.find(ADate);
        if (it == FWeekDays.end())
            it = FWeekDays.insert(ADate, FormatDateTime(S("dddd"), DateTimeFromQDate(QDate::fromString(ADate, S("yyyyMMdd")))));
        return *it;
    }
    QString DayTitle(const QString& ADate) { return S("Arrangement on ") + WeekDay(ADate) + S(" the ") + ShortDate(ADate); }
    // A stored moment (days since the calendar's day 0) as the short date; nothing for none.
    static QString MomentDate(sqlite3_stmt* AStatement, int AColumn)
    {
        const double moment = sqlite3_column_type(AStatement, AColumn) == SQLITE_NULL ? 0 : sqlite3_column_double(AStatement, AColumn);
        return moment > 0 ? FormatDateTime(S("ddddd"), TDateTime(moment)) : QString();
    }

    struct TParty {
        QString Name, Address1, Address2, Address3, Phone, Cell, Fax, EMail, Attention;
    };
    TParty Party(int AType) const
    {
        const auto v = [this, AType](int AField) { return Value(hvParties + AType * pvCount + AField); };
        TParty p;
        const QString first = v(pvFirstName), last = v(pvLastName);
        p.Name = AType == 0 && !first.isEmpty() ? first + QLatin1Char(' ') + last : last;
        p.Address1 = v(pvAddress1);
        p.Address2 = v(pvAddress2);
        p.Address3 = AType == 3 ? v(pvAddress3) : QStringList{v(pvCountry), v(pvZip), v(pvCity)}.join(QLatin1Char(' ')).trimmed();
        p.Phone = v(pvPhone);
        p.Cell = v(pvCell);
        p.Fax = v(pvFax);
        p.EMail = v(pvEMail);
        p.Attention = v(pvAttention);
        return p;
    }

    void FirmHeader(int AReference)
    {
        const TParty guest = Party(0), company = Party(1), agency = Party(2), agent = Party(3);
        const TParty& firm = !company.Name.isEmpty() ? company : FHeader.NameRule == 3 ? guest : agency;
        QString firmName = firm.Name;
        std::vector<const TParty*> order;
        switch (FHeader.NameRule) {
        case 2:
            order = {&company, &guest, &agency};
            firmName = guest.Name;
            break;
        case 3: order = {&agency, &company, &guest}; break;
        case 4: order = {&agent, &guest, &company, &agency}; break;
        default: order = {&guest, &company, &agency, &agent}; break;
        }
        const TParty none;
        const TParty* shown = &none;
        for (const TParty* p : order)
            if (!p->Name.isEmpty()) {
                shown = p;
                break;
            }
        const double half = kWidth / 2;
        const double y = FY;
        // A text of the header's ARow-th line, in the list's font unless told.
        const auto line = [&](double x, int ARow, double w, const QString& s, const TppFont* AFont = nullptr) {
            Text(x, y + ARow * kRowHeight + 0.5, w, s, false, AFont ? *AFont : FFonts.Font);
        };
        line(0, 0, half + 20, shown->Name + (firmName.isEmpty() ? QString() : S(" (") + firmName + QLatin1Char(')')), &FFonts.Bold);
        line(half + 22, 0, 40, S("Ref. no.: ") + QString::number(AReference), &FFonts.Bold);
        const int status = IsNull(hvStatus) ? -1 : Int(hvStatus);
        line(half + 64, 0, kWidth - half - 64, status >= 0 && status < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[size_t(status)] : QString());
        QStringList address;
        for (const QString& p : {shown->Address1, shown->Address2, shown->Address3})
            if (!p.trimmed().isEmpty())
                address << p.trimmed();
        line(0, 1, half, address.join(S(", ")));
        const QString arrival = Value(hvArrivalDate), departure = Value(hvDeparture);
        line(half, 1, half, S("Arrival: ") + ShortDate(arrival) + (arrival.isEmpty() ? QString() : QLatin1Char(' ') + Value(hvArrivalTime)));
        line(0, 2, half, QStringList{firm.Attention, S("Phone: ") + shown->Phone, S("Cell: ") + shown->Cell}.join(S("  ")));
        line(half, 2, half, S("Departure: ") + ShortDate(departure) + (departure.isEmpty() ? QString() : QLatin1Char(' ') + Value(hvDepartureTime)));
        line(0, 3, half, FHeader.ShowEmail ? S("E-mail: ") + shown->EMail : S("Fax: ") + shown->Fax);
        line(half, 3, half, S("Res. type: ") + TypeText(Int(hvType)));
        const QString created = MomentDate(FRow, int(fcFirstValue) + hvCreated);
        if (!created.isEmpty())
            line(0, 4, half, S("Created by: ") + Value(hvCreatedBy) + QLatin1Char(' ') + created + QLatin1Char(' '));
        const QString change1 = MomentDate(FRow, int(fcFirstValue) + hvChange1), change2 = MomentDate(FRow, int(fcFirstValue) + hvChange2);
        if (!change1.isEmpty())
            line(0, 5, half, S("Change1: ") + Value(hvChange1By) + QLatin1Char(' ') + change1 + QLatin1Char(' '));
        if (!change2.isEmpty())
            line(half, 5, half, S("Change2: ") + Value(hvChange2By) + QLatin1Char(' ') + change2 + QLatin1Char(' '));
        double top = y + 6 * kRowHeight + 0.5;
        for (int i = 0; i < 3; ++i) {
            const QString note = Value(hvNote1 + i).trimmed();
            if (note.isEmpty())
                continue;
            for (const QString& l : note.split(QLatin1Char('\n'))) {
                Text(kSubIndent, top, kWidth - kSubIndent, l, false, FFonts.Italic);
                top += FFonts.Line;
            }
        }
        BenchSupport::AddRule(FPages.Page(), kLeft, kTop + top, kWidth);
        FY = std::max(y + 6 * kRowHeight + 1, top + 0.5);
    }

    const QString& TypeText(int AType)
    {
        auto it = FTypes.find(AType);
        if (it == FTypes.end())
            it = FTypes.insert(AType, TArrangementFirms::ReservationTypeText(AType));
        return *it;
    }

    // A sub-list's title and its columns' captions.
    void SectionTitle(int ASection)
    {
        static const char* const titles[] = {"Rooms", "Halls", "Arrangement"};
        Need(2 * kRowHeight + 1 + kRowHeight);
        Text(0, FY + 0.5, 60, S(titles[ASection]), false, FFonts.Bold);
        const auto captions = [this](const TFirmDayColumnDef* AFirst, const TFirmDayColumnDef* ALast) {
            double left = kSubIndent;
            for (const TFirmDayColumnDef* c = AFirst; c != ALast; ++c) {
                Text(left, FY + kRowHeight + 0.5, c->Width, S(c->Caption), c->Right, FFonts.Bold);
                left += c->Width + kColumnGap;
            }
        };
        if (ASection == 0)
            captions(std::begin(kRoomColumns), std::end(kRoomColumns));
        else if (ASection == 1)
            captions(std::begin(kHallColumns), std::end(kHallColumns));
        else
            captions(std::begin(kLineColumns), std::end(kLineColumns));
        FY += 2 * kRowHeight + 1;
    }

    // A row's texts in the columns of its sub-list.
    void Row(const TFirmDayColumnDef* AColumns, std::initializer_list<QString> ATexts)
    {
        Need(kRowHeight);
        double left = kSubIndent;
        const TFirmDayColumnDef* c = AColumns;
        for (const QString& text : ATexts) {
            Text(left, FY, c->Width, text, c->Right, FFonts.Font);
            left += c->Width + kColumnGap;
            ++c;
        }
        FY += kRowHeight;
    }

    void RoomRow()
    {
        const QString day = Value(rvDay);
        QString counts[10];
        for (int i = 0; i < 10; ++i)
            counts[i] = QString::number(Int(rvFirstCount + i));
        Row(kRoomColumns, {WeekDay(day).left(3), ShortDate(day), counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6],
                           counts[7], counts[8], counts[9]});
    }

    void HallRow()
    {
        const QString arrival = Value(hlArrivalDate), departureTime = Value(hlDepartureTime);
        QString departure = Value(hlDepartureDate);
        // A hall line that ends before the arrangement day starts ended on the day before.
        if (departureTime < FHeader.DayStart)
            departure = QDate::fromString(departure, S("yyyyMMdd")).addDays(-1).toString(S("yyyyMMdd"));
        const bool booked = Int(hlBookedType) != 0;
        Row(kHallColumns, {WeekDay(arrival).left(3), ShortDate(arrival), booked ? Value(hlArrivalTime) : QString(), ShortDate(departure),
                           booked ? departureTime : QString(), QString::number(Int(hlNumber)), Value(hlName), QString::number(Int(hlPax)),
                           Value(hlSetup), FormatFloat(FHeader.PriceFormat, Double(hlPrice)), FormatFloat(FHeader.PriceFormat, Double(hlTotal))});
    }

    int LineRow()
    {
        const QString day = Value(lvDay);
        const bool packet = Int(lvPacket) >= 1;
        const int pieces = Int(lvPieces);
        Row(kLineColumns, {WeekDay(day).left(3), Value(lvTime), QString::number(pieces), Value(lvWare).trimmed(), Value(lvPlace),
                           QString::number(Int(lvHall)), QString(), packet ? FormatFloat(FHeader.PriceFormat, Double(lvPrice)) : QString(),
                           packet ? FormatFloat(FHeader.PriceFormat, Double(lvTotal)) : QString()});
        const QString note = Value(lvNote);
        if (!note.trimmed().isEmpty()) {
            const QStringList lines = note.split(QLatin1Char('\n'));
            Need(FFonts.Line * double(lines.size()));
            for (const QString& l : lines) {
                Text(kNoteIndent, FY, kWidth - kNoteIndent, l, false, FFonts.Italic);
                FY += FFonts.Line;
            }
        }
        return pieces;
    }

    TFirmDayHeader FHeader;
    BenchSupport::TListFonts FFonts;
    BenchSupport::THandMadePages FPages;
    QHash<QString, QStringList> FWrapped;
    QHash<QString, QString> FShortDates, FWeekDays;
    QHash<int, QString> FTypes;
    sqlite3_stmt* FRow = nullptr;
    bool FLinesFirst = false;
    double FY = 0;
};

// The firm/day list of a month from the system date against its yardstick.
void BM_FirmDayMonthRatio(benchmark::State& state)
{
    TReportWindowBench bench("ArrangementReportsBench");
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    const QDate from = bench.Fixture().Options().Today;
    const QDate to = from.addDays(30);
    std::unique_ptr<TArrangementReports> form = OpenKind(K::artFirm_Day, "ReportsArrangementFirmDay", hotel.Hotel, from, to);
    // The yardstick prints what the window prints by default: a page per firm by name, its
    // rooms and halls, the period's lines by time with their notes and places, hall numbers
    // and prices, no priorities, PLUs, table notes or created/changed window.
    if (!form->rbSortByFirmDay->isChecked() || form->sbPPDay->isChecked() || form->rbFirmDayShowMainCourse->isChecked()
        || form->sbAllArrangement->isChecked() || !form->cbPriority->isHidden() || form->cbShowPLU->isChecked()
        || !form->cbShowPlaceText->isChecked() || !form->cbShowHallNumber->isChecked() || !form->cbShowPrice->isChecked()
        || !form->cbIncludeNotes->isChecked() || !form->cbShowRoom->isChecked() || !form->cbShowHall->isChecked()
        || form->cbIncludeTableNote->isChecked() || !form->cbIncludeResType->isChecked() || form->cbCreatedAfterDate->isChecked()
        || form->cbModifiedAfterDate->isChecked() || form->cbCancelledAfterDate->isChecked() || form->rblandscape->isChecked()
        || form->cbCalcWithVATFactor->isChecked() || !form->cbShowResNotes->isChecked() || !form->cbShowArrangementNotes->isChecked()
        || !form->cbShowSalesNote->isChecked() || !form->cbIncludeWithOutDepartment->isChecked() || form->spedMinPax->value() != 0
        || form->spedMaxPax->value() != 0 || THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement))
        throw std::runtime_error("the yardstick expects the window's default list");
    const bool linesFirst = THotelSetupTX::SettingBool(TSetting::hsShowArrLinesFirst);
    const QString unchecked = TCheckListBoxCL::GetCheckedObjects(form->clWare, false);
    const QString notePerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel) ? S("AND n%1.FK_HotelCustomerNumber = -1") : QString();
    const QByteArray sql = S(FirmDaySelect)
                               .arg(form->CheckedHotels(), TStringRes::ReservationTypeToCSV(form->GetReservationTypeSet()),
                                    form->GetStatusCSV(), TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, true),
                                    unchecked.isEmpty() ? S("-1") : unchecked, TCheckListBoxCL::GetCheckedObjects(form->clDepartment, true),
                                    QString::number(TFirmDayList::KindOf(0, linesFirst)), THotelSetupTX::SettingBool(TSetting::hsOrderHallsByTimeInBooking) ? S("c.ArrivalDate, c.ArrivalTime, c.ScreenLine")
                                                                                                   : S("c.ScreenLine, NULL, NULL"), notePerHotel.arg(1))
                               .arg(notePerHotel.arg(2))
                               .arg(notePerHotel.arg(3))
                               .arg(NullColumns(kHeaderValues - kRoomValues))
                               .arg(TFirmDayList::KindOf(1, linesFirst))
                               .arg(NullColumns(kHeaderValues - kHallValues))
                               .arg(TFirmDayList::KindOf(2, linesFirst))
                               .arg(NullColumns(kHeaderValues - kLineValues))
                               .arg(HallResourceCondition(*form))
                               .toUtf8();
    const QByteArray first = from.toString(S("yyyyMMdd")).toUtf8(), last = to.toString(S("yyyyMMdd")).toUtf8();
    TFirmDayHeader header;
    header.Title = form->ListTitleText();
    header.Hotel = TArrangementReports::GetHotelNameString(form->clHotelList);
    header.Info = TArrangementReports::GetSystemInfoText();
    for (int i = 0; i < 4; ++i)
        header.Criteria << form->LayoutCriteriaLine(i);
    header.PriceFormat = TMiscSMX::PriceDisplayFormat();
    header.NameRule = THotelSetupTX::SettingInt(TSetting::hsNameAtHallPlan);
    header.ShowEmail = THotelSetupTX::SettingBool(TSetting::hsArrReportShowEmail);
    header.DayStart = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    const QByteArray dayStart = header.DayStart.toUtf8();

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("firm-day.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    int pages = 0, directPages = 0, firms = 0, lines = 0;
    long long pieces = 0;
    TFirmDayList::TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the period has no firms");
            firms = form->FirmList ? form->FirmList->RecordCount() : 0;
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(db, sql.constData());
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 2, last.constData(), int(last.size()), SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_text(stmt, 3, dayStart.constData(), int(dayStart.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TFirmDayList list(header);
            list.SetLinesFirst(linesFirst);
            direct = list.Draw(stmt);
            directPages = list.Publish(directPdf);
        });
    // Every line of the run, not the last firm's that the report left filtered.
    TArrangementQuery& table = *form->ArrTable;
    table.SetFiltered(false);
    lines = table.RecordCount();
    TField* piecesField = table.FieldByName(S("Pieces"));
    for (table.First(); !table.Eof(); table.Next())
        pieces += piecesField->AsInteger();
    state.counters["pages"] = pages;
    state.counters["direct_pages"] = directPages;
    state.counters["firms"] = firms;
    state.counters["direct_firms"] = direct.Firms;
    state.counters["lines"] = lines;
    state.counters["direct_lines"] = direct.Lines;
    state.counters["pieces"] = double(pieces);
    if (firms != direct.Firms || lines != direct.Lines || pieces != direct.Pieces)
        state.SkipWithError("the window's firms, lines or pieces differ from the direct select's");
    if (!BenchSupport::OutputPath(S("firm-day-month-direct.pdf")).isEmpty()) {
        BenchSupport::KeepOutput(dir.filePath(S("direct.pdf")), S("firm-day-month-direct.pdf"));
        BenchSupport::KeepOutput(dir.filePath(S("firm-day.pdf")), S("firm-day-month.pdf"));
    }
}
BENCHMARK(BM_FirmDayMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
