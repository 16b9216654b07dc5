// The arrivals by room of a month for the 300-room demo hotel: the window prepares its list
// and layout (the room list's select, the reading of its lines, the sort) and the report
// runs (one pass: "Page n of m" is finished when the count is known) and is written as
// PDF; against one hand-written select of the same arriving rows and every column the list
// prints, through the SQLite C API, laid out as the list lays them out (its texts wrapped
// under the same column widths, so that both have the same pages) on pages made by hand and
// written by the same PDF device.
//
// BM_ArrivalsMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. With VELKADO_BENCH_OUT the list's rows,
// its PDF and the yardstick's PDF (direct.pdf) are kept there.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/reports/RoomsArrival.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDate>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The rows arriving in the period as the arrival list takes them: booking rows by their
// room line, named guests by their own dates, day rooms among them; with every column the portrait list prints
// (room, its type, status, guest, arrival and departure with the time, rooms, persons of all its rooms,
// product, company or else agency, whether the booking has a name list, its type and
// alternative number) and the booking's name, which heads a booking with a name list.
const char* const BareSelect =
    "SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ro.Number, ''), COALESCE(rta.Type, rtb.Type, ''), r.Status, "
    "COALESCE(ra.LastName, ''), COALESCE(ra.FirstName, ''), "
    "CASE r.GuestNumber WHEN 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END, "
    "CASE r.GuestNumber WHEN 0 THEN rl.ArrivalTime ELSE r.ArrivalTime END, "
    "CASE r.GuestNumber WHEN 0 THEN rl.DepartureDate ELSE r.DepartureDate END, "
    "CASE r.GuestNumber WHEN 0 THEN rl.NumberOfRooms ELSE 0 END, "
    "CASE r.GuestNumber WHEN 0 THEN (rl.Adults + rl.Children1 + rl.Children2) * rl.NumberOfRooms "
    "ELSE r.Adults + r.Children1 + r.Children2 END, "
    "COALESCE(CASE r.GuestNumber WHEN 0 THEN pl.ProductName ELSE pr.ProductName END, ''), "
    "COALESCE(NULLIF((SELECT a.LastName FROM ReservationAddressXTab ax2 JOIN ReservationAddress a ON a.AddressNumber = ax2.AddressNumber "
    "WHERE ax2.ReferenceNumber = r.ReferenceNumber AND ax2.GuestNumber = r.GuestNumber AND a.AddressType = 2), ''), "
    "(SELECT a.LastName FROM ReservationAddressXTab ax2 JOIN ReservationAddress a ON a.AddressNumber = ax2.AddressNumber "
    "WHERE ax2.ReferenceNumber = r.ReferenceNumber AND ax2.GuestNumber = r.GuestNumber AND a.AddressType = 3), ''), "
    "(SELECT MAX(n.GuestNumber) FROM Reservations n WHERE n.ReferenceNumber = r.ReferenceNumber) > 0, "
    "m.ReservationType, COALESCE(r.AltResNo, ''), "
    "COALESCE((SELECT a.LastName FROM ReservationAddressXTab ax2 JOIN ReservationAddress a ON a.AddressNumber = ax2.AddressNumber "
    "WHERE ax2.ReferenceNumber = r.ReferenceNumber AND ax2.GuestNumber = 0 AND a.AddressType = 1), '') "
    "FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
    "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber LEFT JOIN RoomTypes rta ON rta.RoomTypeNumber = ro.RoomTypeNumber "
    "LEFT JOIN RoomTypes rtb ON rtb.RoomTypeNumber = rl.BookedTypeNumber "
    "LEFT JOIN Products pl ON pl.ProductNumber = rl.ProductNumber LEFT JOIN Products pr ON pr.ProductNumber = r.ProductNumber "
    "LEFT JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
    "AND ax.AddressTypeNumber = 1 LEFT JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "WHERE r.Status <= 4 AND r.ReferenceNumber > 0 "
    "AND ((r.GuestNumber = 0 AND rl.ArrivalDate BETWEEN ?1 AND ?2) OR (r.GuestNumber > 0 AND r.ArrivalDate BETWEEN ?1 AND ?2)) "
    "ORDER BY r.ReferenceNumber, r.GuestNumber, CAST(ro.Number AS INTEGER)";

enum TColumnIndex { ciReference, ciGuest, ciRoom, ciType, ciStatus, ciLastName, ciFirstName, ciArrival, ciArrivalTime,
                    ciDeparture, ciRooms, ciPersons, ciProduct, ciCompany, ciNameList, ciReservationType, ciAltResNo,
                    ciBookingName };

// A printed column: its left edge and width in millimetres from the left margin; a
// left-aligned text wraps a little short of the next column, as the list's texts do.
struct TDirectColumn {
    double Left, Width;
    bool Right;
};
constexpr double kColumnGap = 0.5;
constexpr TDirectColumn kRoom{0, 9, false}, kType{9, 9, false}, kStatus{18, 3, false}, kName{21, 31, false},
    kReference{60, 15, false}, kArrival{75, 8, false}, kTime{83, 7, false}, kDeparture{90, 8, false}, kDays{98, 6, true},
    kRooms{104, 6, true}, kPersons{110, 6, true}, kCompany{148, 16.5, false}, kNameList{164.5, 3, false},
    kResType{167.5, 3, false}, kBalance{170.5, 11, true}, kAltResNo{182.5, 194.3 - 182.5, false};
// The product without prices takes the price's column too, and its full width.
constexpr TDirectColumn kProduct{117, 25.929 + kColumnGap, false};
// A column's box for its row texts: a left-aligned text wraps and is drawn a little short of
// the next column.
constexpr BenchSupport::TListColumnBox Box(const TDirectColumn& AColumn)
{
    return {AColumn.Left, AColumn.Right ? AColumn.Width : AColumn.Width - kColumnGap, AColumn.Right};
}
// The column heads, two lines each, as the list's header prints them.
const std::pair<TDirectColumn, std::pair<const char*, const char*>> kHeads[] = {
    {kRoom, {"Room", "no."}}, {kType, {"Type", ""}}, {kStatus, {"S", "T"}}, {kName, {"Guestname", ""}},
    {kReference, {"Ref.no.", ""}}, {kArrival, {"Arrival", "Date"}}, {kTime, {"", "Time"}}, {kDeparture, {"Dept.", "Date"}},
    {kDays, {"Days", ""}}, {kRooms, {"Pcs", ""}}, {kPersons, {"Pax", ""}}, {kProduct, {"Product", ""}},
    {kCompany, {"Company", "Agency"}}, {kNameList, {"N", "L"}}, {kResType, {"R", "T"}}, {kBalance, {"Balance", ""}},
    {kAltResNo, {"Alt res.no", ""}}};
const char kStatusLetters[] = "CPGWT";
const char kTypeLetters[] = "SGWCMDOON";

// What the page's header prints besides the column heads: title, hotel, the signed-in
// user and the criteria lines, which wrap within half the page.
struct TDirectHeader {
    QString Title, Hotel, Info;
    QStringList Criteria;
};

// The rows laid out as the portrait list lays them out, onto pages made by hand and written by
// the tree's PDF device (the window's own, so that the two sides differ only in what comes
// before it): the page header with its criteria and column heads, a rule and, for a booking
// with a name list, its name above each booking's rows, each row's texts wrapped within their
// columns (a row as high as its most lines), a booking's head kept with its first row, the
// totals and a page line on each page.
class TDirectList {
public:
    explicit TDirectList(const TDirectHeader& AHeader)
        : FHeader(AHeader)
    {
        StartPage();
    }

    const TppPages& Pages() const { return FPages; }

    // Lays out the statement's rows; the rows laid out.
    int Draw(sqlite3_stmt* AStatement)
    {
        int rows = 0, rooms = 0, persons = 0;
        qint64 booking = -1;
        BenchSupport::TWrappedRow row(FWrapped, FFonts.Font, FFonts.Line);
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [AStatement](int i) { return BenchSupport::ColumnText(AStatement, i); };
            const int reference = sqlite3_column_int(AStatement, ciReference), guest = sqlite3_column_int(AStatement, ciGuest);
            const bool nameList = sqlite3_column_int(AStatement, ciNameList) != 0;
            const int status = sqlite3_column_int(AStatement, ciStatus), type = sqlite3_column_int(AStatement, ciReservationType);
            const QString first = column(ciFirstName);
            QString name = first.isEmpty() ? column(ciLastName) : column(ciLastName) + QStringLiteral(", ") + first;
            if (nameList)
                name.prepend(QStringLiteral("- "));
            const QString number = QString::number(reference);
            row.Clear();
            row.Add(Box(kRoom), column(ciRoom));
            row.Add(Box(kType), column(ciType));
            row.Add(Box(kStatus), status >= 0 && status < 5 ? QString(QLatin1Char(kStatusLetters[status])) : QString());
            row.Add(Box(kName), name);
            row.Add(Box(kReference), guest > 0 ? number + QStringLiteral("/%1").arg(guest, 3, 10, QLatin1Char('0')) : number);
            const QString arrival = column(ciArrival), departure = column(ciDeparture);
            row.Add(Box(kArrival), DayMonth(arrival));
            row.Add(Box(kTime), column(ciArrivalTime));
            row.Add(Box(kDeparture), DayMonth(departure));
            const QDate from = QDate::fromString(arrival, QStringLiteral("yyyyMMdd")), to = QDate::fromString(departure, QStringLiteral("yyyyMMdd"));
            row.Add(Box(kDays), QString::number(from.daysTo(to)));
            const int lineRooms = sqlite3_column_int(AStatement, ciRooms), linePersons = sqlite3_column_int(AStatement, ciPersons);
            row.Add(Box(kRooms), QString::number(lineRooms));
            row.Add(Box(kPersons), QString::number(linePersons));
            row.Add(Box(kProduct), column(ciProduct));
            row.Add(Box(kCompany), column(ciCompany));
            row.Add(Box(kNameList), nameList ? QStringLiteral("Y") : QStringLiteral("N"));
            row.Add(Box(kResType), type >= 0 && type < 9 ? QString(QLatin1Char(kTypeLetters[type])) : QString());
            row.Add(Box(kAltResNo), column(ciAltResNo));
            const double height = row.Height(kRowHeight);
            if (reference != booking) {
                booking = reference;
                if (FY + kBookingHead + height > kBottom && FY > FBodyTop)
                    NewPage();
                BenchSupport::AddRule(FPage, kLeft, FY, kWidth);
                if (nameList)
                    Text(0, FY + 0.5, 100, column(ciBookingName), false, FFonts.Bold);
                FY += kBookingHead;
            } else if (FY + height > kBottom) {
                NewPage();
            }
            row.Draw(FPage, kLeft, FY);
            FY += height;
            rooms += lineRooms;
            persons += linePersons;
            ++rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        if (FY + kSummary > kBottom)
            NewPage();
        Text(kRooms.Left, FY + 0.5, kRooms.Width, QString::number(rooms), true);
        Text(kPersons.Left, FY + 0.5, kPersons.Width, QString::number(persons), true);
        EndPage();
        return rows;
    }

private:
    static constexpr double kLeft = 7.9, kTop = 12.7, kRight = 210 - 7.8, kWidth = kRight - kLeft;
    static constexpr double kHeaderHeight = 26.458, kColumnTop = 18.5, kHeadLine = 3.8;
    static constexpr double kFooter = 5, kBottom = 297 - 7.54 - kFooter, kRowHeight = 4, kBookingHead = 4.175, kSummary = 5;

    static QString DayMonth(const QString& ADate8)
    {
        return ADate8.size() < 8 ? QString() : ADate8.mid(6, 2) + QLatin1Char('/') + ADate8.mid(4, 2);
    }

    void Text(double x, double y, double w, const QString& s, bool right, const TppFont& AFont)
    {
        BenchSupport::AddText(FPage, QRectF(kLeft + x, y, w, FFonts.Line), s, AFont,
                              right ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified);
    }
    void Text(double x, double y, double w, const QString& s, bool right) { Text(x, y, w, s, right, FFonts.Font); }

    void StartPage()
    {
        FPage = TppPage();
        // The criteria lines push each other and the column heads down as they wrap.
        const double grown = BenchSupport::AddListHead(FPage, kLeft, kTop, kWidth, FFonts,
                                                       {FHeader.Title, FHeader.Hotel, FHeader.Info, FHeader.Criteria});
        for (const auto& [column, heads] : kHeads) {
            Text(column.Left, kTop + kColumnTop + grown, column.Width, QString::fromLatin1(heads.first), column.Right, FFonts.Bold);
            Text(column.Left, kTop + kColumnTop + kHeadLine + grown, column.Width, QString::fromLatin1(heads.second), column.Right, FFonts.Bold);
        }
        FBodyTop = kTop + kHeaderHeight + grown;
        FY = FBodyTop;
    }

    void EndPage()
    {
        Text(kWidth / 2, kBottom + 0.5, kWidth / 2, QStringLiteral("Page %1").arg(FPages.size() + 1), true);
        FPages.push_back(std::move(FPage));
    }

    void NewPage()
    {
        EndPage();
        StartPage();
    }

    TDirectHeader FHeader;
    const BenchSupport::TListFonts FFonts = BenchSupport::ListFonts(7, 12);
    BenchSupport::TWrappedTexts FWrapped;
    TppPages FPages;
    TppPage FPage;
    double FY = 0, FBodyTop = 0;
};

void BM_ArrivalsMonthRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "RoomsArrivalBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    const QDate first(database.Today().year(), database.Today().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QTemporaryDir dir;
    std::unique_ptr<TRoomsArrivalSpec1> form(TFormVelkado::Create<TRoomsArrivalSpec1>(nullptr, S("ReportsRoomsArrival")));
    form->SetToDate(DateTimeFromQDate(last));
    form->SetFromDate(DateTimeFromQDate(first));
    form->bbtnSelectAllStatusClick(false);
    for (QCheckBox* c : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ})
        c->setChecked(true);
    form->rbtn_Sort_Ref->setChecked(true);
    TppPDFDevice pdf(dir.filePath(S("arrivals.pdf")));
    TppPDFDevice directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(database.FileName());
    sqlite3* db = opened.get();
    const QByteArray from = first.toString(S("yyyyMMdd")).toUtf8(), to = last.toString(S("yyyyMMdd")).toUtf8();
    // The header's texts as the window prints them for these criteria.
    const TDirectHeader header{form->tr("%1 on period: %2 to %3").arg(form->tr("Arrivals"), DateToStr(form->FromDate()), DateToStr(form->ToDate())),
                               TRoomsArrivalSpec1::GetHotelNameString(form->rcblHotel), TRoomsArrivalSpec1::GetSystemInfoText(),
                               {form->GetTypeText(), form->GetStatusText(), form->CheckBoxOwnerReservation1->text()}};
    int lines = 0, rows = 0, pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the month has no arrivals");
            lines = form->List()->RecordCount();
            BenchSupport::KeepOutput(pdf.FileName(), S("arrivals.pdf"));
            BenchSupport::WriteRows(*form->List(), BenchSupport::OutputPath(S("arrivals.txt")));
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PrepareBetween(db, BareSelect, from, to);
            sqlite3_stmt* stmt = statement.get();
            TDirectList list(header);
            rows = list.Draw(stmt);
            directPdf.Publish(list.Pages());
            directPages = int(list.Pages().size());
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    BenchSupport::CountListPages(state, lines, rows, pages, directPages);
}
BENCHMARK(BM_ArrivalsMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
