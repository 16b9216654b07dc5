// The with-price name list of a month for the 300-room demo hotel: the window prepares its
// list and the layout, and the report runs both passes (a page per reservation with its
// head read from the database) and is written as PDF; against the bare select of the same
// guest rows with every column the list prints and their reservation's head through the
// SQLite C API, laid out as the list lays them out (the criteria head on every page, a page
// per reservation with its head, each row with its wraps and notes, the reservation's total,
// the page count) on pages made by hand and written by the same PDF device as the window's.
//
// BM_NameListWithPriceMonthRatio runs both in every iteration (see BenchSupport.h) and
// reports "ratio", window CPU time over direct CPU time. With VELKADO_BENCH_OUT the list's
// rows (namelist-rows.txt) and its PDF (namelist.pdf) are written there, and the yardstick's
// PDF (direct.pdf).
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/NameListForm.h"

#include "Units/foundation/ReservationKL.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The guest rows of the reservations arriving in the period that have named guests: the
// reservation's rows by their room line, named guests by their own dates; with each row the
// head that the report prints on the reservation's page (the head row's guest and company
// addresses, stay and status, its creation and last change, and its three notes), and the
// row's own columns: type, status, country, stay, split bill, method of payment, total
// price, product and the row's three notes.
const QByteArray BareSelect =
    "SELECT r.ReferenceNumber, r.GuestNumber, COALESCE(ra.LastName, '') || CASE WHEN COALESCE(ra.FirstName, '') = '' THEN '' "
    "ELSE ', ' || ra.FirstName END, "
    "COALESCE(ro.Number, ''), CASE WHEN r.GuestNumber = 0 THEN COALESCE(NULLIF(rl.ArrivalDate, ''), r.ArrivalDate) ELSE r.ArrivalDate END, "
    "CASE WHEN r.GuestNumber = 0 THEN COALESCE(NULLIF(rl.DepartureDate, ''), r.DepartureDate) ELSE r.DepartureDate END, "
    "x.GuestNumber = (SELECT MIN(lx.GuestNumber) FROM ReservationRoomLineXTab lx WHERE lx.LineNumber = x.LineNumber), "
    "rl.NumberOfRooms * CASE WHEN r.GuestNumber = 0 THEN rl.Adults + rl.Children1 + rl.Children2 "
    "ELSE r.Adults + r.Children1 + r.Children2 END, "
    "c.LastName, h.FirstName, h.LastName, h.Address1, h.Address2, TRIM(COALESCE(h.CountryCode, '') || ' ' || COALESCE(h.ZipCode, '') || ' ' || COALESCE(h.City, '')), h.Phone, h.Fax, h.Email, "
    "c.AttentionName, hr.ArrivalTime, hr.ArrivalDate, hr.DepartureDate, hr.Status, "
    "(SELECT p.UserIDCode || ' ' || strftime('%m/%d/%Y', f.CreatedDate + 2415018.5) FROM ReservationFollowUpXTab fx JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber "
    "LEFT JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = r.ReferenceNumber AND fx.GuestNumber = 0 "
    "AND f.SubType = 1 ORDER BY fx.FollowUpNumber LIMIT 1), "
    "(SELECT p.UserIDCode || ' ' || strftime('%m/%d/%Y', f.CreatedDate + 2415018.5) FROM ReservationFollowUpXTab fx JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber "
    "LEFT JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = r.ReferenceNumber AND fx.GuestNumber = 0 "
    "AND f.SubType = 2 ORDER BY fx.FollowUpNumber DESC LIMIT 1), "
    "(SELECT p.UserIDCode || ' ' || strftime('%m/%d/%Y', f.CreatedDate + 2415018.5) FROM ReservationFollowUpXTab fx JOIN FollowUp f "
    "ON f.FollowUpNumber = fx.FollowUpNumber LEFT JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = r.ReferenceNumber "
    "AND fx.GuestNumber = 0 AND f.SubType = 2 ORDER BY fx.FollowUpNumber DESC LIMIT 1 OFFSET 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = 0 AND n.NotePage = 1 LIMIT 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = 0 AND n.NotePage = 2 LIMIT 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = 0 AND n.NotePage = 3 LIMIT 1), "
    "COALESCE(at.Type, bt.Type), r.Status, ra.CountryCode, r.ArrivalDate, r.DepartureDate, r.SplitBill, w.WareName, "
    "CASE WHEN r.GuestNumber = 0 THEN rl.TotalPrice ELSE r.TotalPrice END, pr.ProductName, rl.NumberOfRooms, "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = r.GuestNumber AND n.NotePage = 1 LIMIT 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = r.GuestNumber AND n.NotePage = 2 LIMIT 1), "
    "(SELECT n.Text FROM ReservationNotes n WHERE n.ReferenceNumber = r.ReferenceNumber AND n.GuestNumber = r.GuestNumber AND n.NotePage = 3 LIMIT 1) "
    "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
    "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber LEFT JOIN RoomTypes at ON at.RoomTypeNumber = ro.RoomTypeNumber "
    "LEFT JOIN RoomTypes bt ON bt.RoomTypeNumber = rl.BookedTypeNumber LEFT JOIN Products pr ON pr.ProductNumber = rl.ProductNumber "
    "LEFT JOIN Ware w ON w.WareNumber = r.MethodOfPayment "
    "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
    "AND ax.AddressTypeNumber = 1 JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "JOIN Reservations hr ON hr.ReferenceNumber = r.ReferenceNumber AND hr.GuestNumber = 0 "
    "LEFT JOIN ReservationAddress h ON h.AddressNumber = (SELECT MIN(hx.AddressNumber) FROM ReservationAddressXTab hx "
    "WHERE hx.ReferenceNumber = r.ReferenceNumber AND hx.GuestNumber = 0 AND hx.AddressTypeNumber = 1) "
    "LEFT JOIN ReservationAddress c ON c.AddressNumber = (SELECT MIN(cx.AddressNumber) FROM ReservationAddressXTab cx "
    "WHERE cx.ReferenceNumber = r.ReferenceNumber AND cx.GuestNumber = 0 AND cx.AddressTypeNumber = 2) "
    "WHERE r.Status <= 6 AND r.ReferenceNumber > 0 AND EXISTS (SELECT 1 FROM Reservations g WHERE "
    "g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0) AND ((r.GuestNumber = 0 AND rl.ArrivalDate BETWEEN ?1 AND ?2) "
    "OR (r.GuestNumber > 0 AND r.ArrivalDate BETWEEN ?1 AND ?2)) ORDER BY r.ReferenceNumber, 3, r.GuestNumber";

// The select's columns.
enum TColumn {
    ciReference, ciGuest, ciName, ciRoom, ciArrival, ciDeparture, ciFirstOfLine, ciPax, ciFirm, ciFirstName, ciLastName, ciAddress1,
    ciAddress2, ciCity, ciPhone, ciFax, ciEmail, ciContact, ciHeadArrivalTime, ciHeadArrival, ciHeadDeparture, ciHeadStatus, ciCreated, ciLastChange, ciChangeBefore,
    ciHeadNote1, ciHeadNote2, ciHeadNote3, ciType, ciStatus, ciCountry, ciOwnArrival, ciOwnDeparture, ciSplitBill, ciMethod,
    ciTotalPrice, ciProduct, ciLineRooms, ciRowNote1, ciRowNote2, ciRowNote3
};

// The list's columns, their headings and boxes (mm from the left margin), as the window
// lays out its with-price list; a left-aligned text wraps half a millimetre short of the next.
struct TDirectColumn {
    const char* Heading1;
    const char* Heading2;
    BenchSupport::TListColumnBox Box;
};
constexpr double kGap = 0.5;
const TDirectColumn kColumns[] = {
    {"Name", "", {0, 34.5 - kGap}},        {"Room", "", {35, 9 - kGap}},          {"Type", "", {44, 8 - kGap}},
    {"Pax", "", {52, 6, true}},            {"Pcs", "", {58, 6, true}},            {"Status", "", {65, 9.5 - kGap}},
    {"Arrival", "", {74.5, 10 - kGap}},    {"Departure", "", {84.5, 14 - kGap}}, {"Guest", "", {98.5, 9 - kGap}},
    {"Country", "", {107.5, 11.5 - kGap}}, {"Days", "", {118.5, 7.5, true}},     {"Split bill", "", {127, 12 - kGap}},
    {"Method", "of payment", {139, 16 - kGap}}, {"Total", "Price", {155, 14, true}}, {"Product", "", {170, 20 - kGap}},
};
enum { kPaxColumn = 3, kRoomsColumn = 4, kPriceColumn = 13 };

// "yyyymmdd" as the list's day and month, and as the head's date.
QString DayMonth(const QString& A) { return A.size() < 8 ? QString() : A.mid(6, 2) + QLatin1Char('/') + A.mid(4, 2); }
QString ShortDate(const QString& A)
{
    return A.size() < 8 ? QString() : A.mid(4, 2) + QLatin1Char('/') + A.mid(6, 2) + QLatin1Char('/') + A.left(4);
}

// The rows laid out on A4 pages made by hand as the window lays out its list (the criteria
// head on every page, a page per reservation with its head and the columns' headings, a
// row per guest with its wraps and notes, the reservation's "Total" line, "Page x of y"),
// to be published through the window's kind of PDF device, so that the two sides differ
// only in what comes before it.
class TDirectPages {
public:
    TDirectPages(const QString& AHotel, const QDate& AToday)
        : FFont(ListFont()), FBold(Styled(true, 8)), FTitle(Styled(true, 14)), FShown(Styled(true, 10)), FHotel(AHotel),
          FInfo(QStringLiteral("MANAGER %1").arg(QDateTime(AToday, QTime::currentTime()).toString(QStringLiteral("MM/dd/yyyy 'kl.' hh:mm")))),
          FLine(ppLineHeight(FFont)), FRow(FWrapped, FFont, FLine)
    {
    }

    // Lays out every row of the statement; the rows. An error of the library raises.
    int Rows(sqlite3_stmt* AStatement)
    {
        int rows = 0, reference = -1, rc;
        int pax = 0, rooms = 0;
        double price = 0;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
            const auto column = [&](int i) { return BenchSupport::ColumnText(AStatement, i); };
            const int r = sqlite3_column_int(AStatement, ciReference);
            if (r != reference) {
                if (reference != -1)
                    Total(pax, rooms, price);
                pax = rooms = 0;
                price = 0;
                NewPage();
                Head(AStatement, column);
                reference = r;
            }
            // A room line's rooms and persons count once, on the line's first row.
            const bool firstOfLine = sqlite3_column_int(AStatement, ciFirstOfLine) != 0;
            const int rowRooms = firstOfLine ? sqlite3_column_int(AStatement, ciLineRooms) : 0;
            const int rowPax = sqlite3_column_int(AStatement, ciPax);
            const double rowPrice = sqlite3_column_double(AStatement, ciTotalPrice);
            const int status = sqlite3_column_int(AStatement, ciStatus);
            const QDate from = QDate::fromString(column(ciOwnArrival), QStringLiteral("yyyyMMdd"));
            const QDate to = QDate::fromString(column(ciOwnDeparture), QStringLiteral("yyyyMMdd"));
            const QString texts[] = {
                column(ciName), column(ciRoom), column(ciType), QString::number(rowPax), QString::number(rowRooms),
                status >= 0 && status < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[size_t(status)].left(1) : QString(),
                DayMonth(column(ciArrival)), DayMonth(column(ciDeparture)),
                QStringLiteral("%1").arg(sqlite3_column_int(AStatement, ciGuest), 3, 10, QLatin1Char('0')), column(ciCountry),
                QString::number(from.daysTo(to)), column(ciSplitBill),
                column(ciMethod), rowPrice != 0 ? FAmounts.toString(qint64(std::llround(rowPrice))) : QString(), column(ciProduct)};
            FRow.Clear();
            for (size_t i = 0; i < std::size(kColumns); ++i)
                FRow.Add(kColumns[i].Box, texts[i]);
            double height = FRow.Height(kRowStep);
            QStringList notes[3];
            for (int n = 0; n < 3; ++n) {
                const QString note = column(ciRowNote1 + n).trimmed();
                if (!note.isEmpty())
                    notes[n] = ppWrapText(note, FFont, kNoteWidth - 2);
                if (!notes[n].isEmpty())
                    height += NoteHeight(notes[n]);
            }
            if (FY + height > kBottom)
                NewPage();
            FRow.Draw(FPages.Page(), kMargin, FY);
            double y = FY + FRow.Height(kRowStep);
            for (const QStringList& note : notes)
                if (!note.isEmpty()) {
                    Note(note, y);
                    y += NoteHeight(note);
                }
            FY += height;
            pax += firstOfLine ? rowPax : 0;
            rooms += rowRooms;
            price += rowPrice;
            ++rows;
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the direct select failed");
        if (reference != -1)
            Total(pax, rooms, price);
        FPages.FinishPages([this](TppPage& APage, int ANumber, int ACount) {
            BenchSupport::AddText(APage, QRectF(kMargin + kWidth - 50, kBottom + 1, 50, FLine),
                                  QStringLiteral("Page %1 of %2").arg(ANumber).arg(ACount), FFont, TppTextAlignment::taRightJustified);
        });
        return rows;
    }

    // Publishes the pages; how many.
    int Publish(TppDevice& ADevice) { return FPages.Publish(ADevice); }

private:
    static TppFont ListFont()
    {
        TppFont font;
        font.Size = 8;
        return font;
    }
    static TppFont Styled(bool ABold, double ASize)
    {
        TppFont font = ListFont();
        font.Bold = ABold;
        font.Size = ASize;
        return font;
    }
    static constexpr double kMargin = 10, kWidth = 190, kRowStep = 4, kBottom = 297 - 10 - 6, kHeadRight = 105,
                            kCaption = 20, kNoteIndent = 10, kNoteWidth = kWidth - kNoteIndent;

    double NoteHeight(const QStringList& ALines) const { return std::max(kRowStep + 1, 1 + FLine * double(ALines.size())); }
    void Note(const QStringList& ALines, double ATop)
    {
        TppRectRun frame;
        frame.Box = QRectF(kMargin + kNoteIndent, ATop, kNoteWidth, NoteHeight(ALines));
        FPages.Page().Items.emplace_back(frame);
        for (qsizetype i = 0; i < ALines.size(); ++i)
            Text(kNoteIndent + 1, ATop + 0.5 + FLine * double(i), kNoteWidth - 2, ALines.at(i));
    }

    // The reservation's head as the window's: its number, names and addresses on the left,
    // status, stay and changes on the right, contact and phones, its notes, the headings.
    template <typename TText>
    void Head(sqlite3_stmt* AStatement, const TText& AColumn)
    {
        double y = FY + 1;
        const double value = kHeadRight + kCaption;
        const QString firm = AColumn(ciFirm);
        const QString shown = (AColumn(ciFirstName) + QLatin1Char(' ') + AColumn(ciLastName)).trimmed();
        Text(0, y, kCaption, QStringLiteral("Ref.no.:"), FBold);
        Text(kCaption, y, 30, QString::number(sqlite3_column_int(AStatement, ciReference)), FBold);
        Text(52, y, kHeadRight - 54, firm.isEmpty() ? QString() : shown, FBold);
        Text(kHeadRight, y, kCaption, QStringLiteral("Status:"), FBold);
        const int status = sqlite3_column_int(AStatement, ciHeadStatus);
        Text(value, y, kWidth - value,
             status >= 0 && status < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[size_t(status)] : QString());
        y += kRowStep + 1;
        Text(0, y, kHeadRight - 2, firm.isEmpty() ? shown : firm, FShown);
        Text(kHeadRight, y, kCaption, QStringLiteral("Arrival:"), FBold);
        Text(value, y, 22, ShortDate(AColumn(ciHeadArrival)));
        Text(value + 24, y, 20, AColumn(ciHeadArrivalTime));
        y += kRowStep + 0.5;
        Text(0, y, kHeadRight - 2, firm.isEmpty() ? QString() : shown);
        Text(kHeadRight, y, kCaption, QStringLiteral("Departure:"), FBold);
        Text(value, y, 22, ShortDate(AColumn(ciHeadDeparture)));
        y += kRowStep;
        const QString addresses[] = {AColumn(ciAddress1), AColumn(ciAddress2), AColumn(ciCity)};
        const char* const changes[] = {"Created:", "Changed:", "Changed:"};
        const QString changed[] = {AColumn(ciCreated), AColumn(ciLastChange), AColumn(ciChangeBefore)};
        for (int i = 0; i < 3; ++i) {
            Text(0, y, kHeadRight - 2, addresses[i]);
            Text(kHeadRight, y, kCaption, QString::fromLatin1(changes[i]), FBold);
            Text(value, y, kWidth - value, changed[i]);
            y += kRowStep;
        }
        Text(0, y, kCaption, QStringLiteral("Contact:"), FBold);
        Text(kCaption, y, 50, AColumn(ciContact));
        Text(72, y, 12, QStringLiteral("Phone:"), FBold);
        Text(84, y, 30, AColumn(ciPhone));
        Text(116, y, 14, QStringLiteral("E-mail"), FBold);
        Text(130, y, kWidth - 130, AColumn(ciEmail));
        y += kRowStep + 0.1;
        for (int n = ciHeadNote1; n <= ciHeadNote3; ++n) {
            const QString note = AColumn(n);
            if (note.isEmpty())
                continue;
            for (const QString& part : note.split(QLatin1Char('\n')))
                for (const QString& line : ppWrapText(part, FFont, kWidth)) {
                    Text(0, y, kWidth, line);
                    y += FLine;
                }
        }
        y += 1;
        for (const TDirectColumn& c : kColumns) {
            Text(c.Box.Left, y, c.Box.Width, QString::fromLatin1(c.Heading1), FBold, c.Box.Right);
            Text(c.Box.Left, y + kRowStep - 0.5, c.Box.Width, QString::fromLatin1(c.Heading2), FBold, c.Box.Right);
        }
        FY = y + 2 * kRowStep - 0.5 + 1;
    }

    // The reservation's "Total" under a rule: its persons, rooms and price.
    void Total(int APax, int ARooms, double APrice)
    {
        if (FY + kRowStep + 1 > kBottom)
            NewPage();
        BenchSupport::AddRule(FPages.Page(), kMargin, FY, kWidth);
        Text(0, FY + 0.5, 30, QStringLiteral("Total"), FBold);
        const auto sum = [&](int i, const QString& s) {
            Text(kColumns[i].Box.Left, FY + 0.5, kColumns[i].Box.Width, s, FBold, kColumns[i].Box.Right);
        };
        sum(kPaxColumn, QString::number(APax));
        sum(kRoomsColumn, QString::number(ARooms));
        // As the list's "#,###.00": no digit before the point for nothing.
        sum(kPriceColumn, APrice == 0 ? QStringLiteral(".00") : FAmounts.toString(APrice, 'f', 2));
        FY += kRowStep + 1;
    }

    void Text(double x, double y, double w, const QString& s, const TppFont& AFont, bool ARight = false)
    {
        FPages.Text(QRectF(kMargin + x, y, w, FLine), s, AFont, ARight);
    }
    void Text(double x, double y, double w, const QString& s) { Text(x, y, w, s, FFont); }

    // A page begun with the criteria head the window prints on every page.
    void NewPage()
    {
        FPages.NewPage();
        double y = kMargin;
        Text(0, y, kWidth - 90, QStringLiteral("Namelist report"), FTitle);
        Text(kWidth - 90, y, 90, FHotel, FFont, true);
        Text(kWidth - 90, y + kRowStep, 90, FInfo, FFont, true);
        y += 2 * kRowStep + 1;
        for (const char* criteria : kCriteria) {
            Text(0, y, kWidth, QString::fromUtf8(criteria));
            y += kRowStep;
        }
        FY = y + 1;
    }
    static constexpr const char* kCriteria[] = {
        "Status criteria: Confirmed, Tentativ, Provisional, Guaranteed, WaitingList, In-House, Out of Hous",
        "Type criteria: Single res, Group rese, Dayroom re, Conference, Daymeeting, Walk-in re, Other prod, Other prod",
        "Owner reservations included"};

    BenchSupport::THandMadePages FPages;
    BenchSupport::TWrappedTexts FWrapped;
    TppFont FFont, FBold, FTitle, FShown;
    QString FHotel, FInfo;
    double FLine;
    BenchSupport::TWrappedRow FRow;
    QLocale FAmounts{QLocale::English};
    double FY = 0;
};

void BM_NameListWithPriceMonthRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "NameListBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    TNamelistReport::RegisterTexts();
    const QDate first(database.Today().year(), database.Today().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QTemporaryDir dir;
    std::unique_ptr<TNamelistReport> form(
        TFormVelkado::Create<TNamelistReport>(nullptr, TSubReportType::WithPrice, S("ReportsNameListWithPrice")));
    form->SetFromDate(DateTimeFromQDate(first));
    form->SetToDate(DateTimeFromQDate(last));
    form->meRoomsFrom->setText(S("0"));
    TppPDFDevice pdf(dir.filePath(S("namelist.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(database.FileName());
    sqlite3* db = opened.get();
    const QByteArray from = first.toString(S("yyyyMMdd")).toUtf8(), to = last.toString(S("yyyyMMdd")).toUtf8();
    int lines = 0, rows = 0, pages = 0, directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            pages = BenchSupport::PublishPrepared(form->PrepareNew(), pdf, "the month has no rows");
            lines = form->NameList()->RecordCount();
        },
        [&] {
            // The hotel's name for the criteria head, read once per run as the window's is.
            const BenchSupport::TSqliteStatement hotel =
                BenchSupport::Prepare(db, "SELECT LastName FROM Customer WHERE CustomerNumber = "
                                          "(SELECT MIN(c.CustomerNumber) FROM Customer c WHERE c.HotelNumber = 1)");
            if (sqlite3_step(hotel.get()) != SQLITE_ROW)
                throw std::runtime_error("the hotel has no name");
            TDirectPages out(BenchSupport::ColumnText(hotel.get(), 0), database.Today());
            const BenchSupport::TSqliteStatement statement = BenchSupport::PrepareBetween(db, BareSelect.constData(), from, to);
            rows = out.Rows(statement.get());
            directPages = out.Publish(directPdf);
            BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
        });
    BenchSupport::WriteWindowOutput(*form, [&] { return form->NameList(); }, S("namelist-rows.txt"), S("namelist.pdf"));
    TNamelistReport::UnregisterTexts();
    BenchSupport::CountListPages(state, lines, rows, pages, directPages);
}
BENCHMARK(BM_NameListWithPriceMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
