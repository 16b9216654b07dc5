// The meeting lists (arriving, in house and departing hall bookings) over the small demo
// hotel's halls, opened through their catalogue actions on the offscreen platform: a month
// of each window against a plain select of the hall lines, with the floor areas, work
// stations and deposits the halls, set-ups and folios hold and the days between the printed
// dates; the titles and subjects, status modes, the "Groups - Last name" sort, the VAT
// factor and the empty halls as tables; the spreadsheet's header once and no footer. PDFs
// are read with pdftotext, spreadsheets with openpyxl or xlrd.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/frontoffice_lists/OfficeReports_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using TKind = TOfficeReportForm::TKind;

const struct {
    const char* Action;
    TKind Kind;
    const char* Caption;
} Windows[] = {{"aOfficeReport", TKind::Arrival, "Arrivals - Meetings"},
               {"aInhouseOfficeReport", TKind::InHouse, "Inhouse - Meetings"},
               {"aDepartureOfficeReport", TKind::Departure, "Departure - Meetings"}};

class MeetingListsReportTest : public TReportActionTest {
protected:
    TOfficeReportForm* Open(const char* AAction) { return OpenThroughAction<TOfficeReportForm>(AAction); }

    static TDateTime Today() { return THotelSetupTX::SystemDateGet(); }
    static TDateTime Day(int AOffset) { return TDateTime(double(Today()) + AOffset); }
    static void SetPeriod(TOfficeReportForm& AForm, int AFrom, int ATo)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
    }

    // A hall booking as the plain select finds it: its line, hall, the hall's floor area and
    // first set-up's places, the deposit received on its folios and its shown days.
    struct TBooking {
        int Line = 0;
        QString Hall;
        int SquareMeter = 0, WorkStation = 0;
        double Retainer = 0;
        QDate Arrival, Departure;
        bool operator<(const TBooking& AOther) const { return Line < AOther.Line; }
    };

    static QDate Date8(const QString& AText) { return QDate::fromString(AText.left(8), S("yyyyMMdd")); }

    // The hall lines of hotel 1 (no table bookings, of a hall type with a code, not a
    // scheme's template) whose reservation row has a checked status: arriving (by the hotel
    // day of their start), in house (overlapping the period) or departing (by the hotel day
    // of their end) in the window's period.
    QList<TBooking> Plain(const TOfficeReportForm& AForm) const
    {
        const QString start = FormatDateTime(S("hh:nn"), THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
        const TDbResultSet rs = Query(S("SELECT l.ReservationConfLineNumber, c.Name, c.Description, l.ArrivalDate, l.ArrivalTime, "
                                        "l.DepartureDate, l.DepartureTime, r.Status, l.ConferenceRoomNumber, l.ReferenceNumber, "
                                        "COALESCE(l.GuestNo, 0) "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "LEFT JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
                                        "AND m.ReservationType BETWEEN 0 AND 7"));
        const QDate from = QDateFromDateTime(AForm.FromDate()), to = QDateFromDateTime(AForm.ToDate());
        const QList<int> statuses = CheckedStatuses(AForm);
        const auto hotelDay = [&start](const QString& ADate, const QString& ATime) {
            const QString time = ATime.left(5).rightJustified(5, QLatin1Char('0'));
            return time < start ? Date8(ADate).addDays(-1) : Date8(ADate);
        };
        QList<TBooking> bookings;
        for (const auto& row : rs.Rows) {
            if (!statuses.contains(int(row.at(7).AsInteger())))
                continue;
            const auto text = [&row](int AColumn) { return row.at(AColumn).IsNull() ? QString() : row.at(AColumn).AsString(); };
            TBooking b;
            b.Line = int(row.at(0).AsInteger());
            b.Hall = text(1);
            bool ok = false;
            b.SquareMeter = text(2).trimmed().toInt(&ok);
            if (!ok)
                b.SquareMeter = 0;
            b.Arrival = hotelDay(text(3), text(4));
            b.Departure = hotelDay(text(5), text(6));
            bool in = false;
            switch (AForm.Kind()) {
            case TKind::Arrival:
                in = b.Arrival >= from && b.Arrival <= to;
                break;
            case TKind::InHouse:
                in = Date8(text(3)) <= to && Date8(text(5)) >= from;
                break;
            case TKind::Departure:
                in = b.Departure >= from && b.Departure <= to;
                break;
            }
            if (!in)
                continue;
            if (!row.at(8).IsNull()) {
                const TDbResultSet setups = Query(S("SELECT MaxPax FROM ConferenceRoomSetup WHERE ConferenceRoomNumber = :H "
                                                    "ORDER BY ConferenceRoomSetupNumber"),
                                                  {{S("H"), row.at(8).AsInteger()}});
                b.WorkStation = setups.Rows.isEmpty() || setups.Rows.first().at(0).IsNull() ? 0 : int(setups.Rows.first().at(0).AsInteger());
            }
            // What the folios of the line's row received as deposits, as a positive amount.
            const TDbResultSet paid = Query(S("SELECT COALESCE(SUM(ABS(t.PriceOverwrite)), 0) FROM Transactions t "
                                              "JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                              "WHERE f.ReferenceNumber = :R AND f.GuestNumber = :G AND t.Payment = :P "
                                              "AND COALESCE(t.MovedDeleted, 0) = 0 AND t.ShowOnBillFlag = 1"),
                                            {{S("R"), row.at(9).AsInteger()}, {S("G"), row.at(10).AsInteger()},
                                             {S("P"), int(TPaymentType::ptReceivedDeposit)}});
            b.Retainer = paid.Rows.first().at(0).AsFloat();
            bookings << b;
        }
        std::sort(bookings.begin(), bookings.end());
        return bookings;
    }

    // The booked lines of the list (an empty hall's line has no status).
    static QList<TBooking> Listed(TOfficeReportForm& AForm)
    {
        QList<TBooking> bookings;
        TMemQueryTable& list = *AForm.MemQueryTable1();
        for (list.First(); !list.Eof(); list.Next()) {
            if (list.FieldByName(S("BookingStatus"))->AsString().isEmpty())
                continue;
            bookings << TBooking{list.FieldByName(S("ReservationConfLineNumber"))->AsInteger(),
                                 list.FieldByName(S("ConferenceRoomName"))->AsString(),
                                 list.FieldByName(S("SquareMeter"))->AsInteger(),
                                 list.FieldByName(S("WorkStation"))->AsInteger(),
                                 list.FieldByName(S("Retainer"))->AsFloat(),
                                 Date8(list.FieldByName(S("ShownArrivalDate"))->AsString()),
                                 Date8(list.FieldByName(S("ShownDepartureDate"))->AsString())};
        }
        std::sort(bookings.begin(), bookings.end());
        return bookings;
    }

    static QString DayMonth(const QDate& ADay)
    {
        const QChar sep = FormatSettings().DateSeparator;
        return ADay.toString(S("dd")) + sep + ADay.toString(S("MM"));
    }

    // The printed lines' arrival, departure and "Period Days" (lines ending in two
    // day-and-month dates and a number).
    static std::multiset<std::tuple<QString, QString, int>> PrintedDays(const QString& AText)
    {
        const QString sep = QRegularExpression::escape(QString(FormatSettings().DateSeparator));
        const QRegularExpression line(S("(\\d\\d%1\\d\\d)\\s+(\\d\\d%1\\d\\d)\\s+(\\d+)\\s*$").arg(sep));
        std::multiset<std::tuple<QString, QString, int>> days;
        for (const QString& l : AText.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                days.insert({m.captured(1), m.captured(2), m.captured(3).toInt()});
        }
        return days;
    }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TOfficeReportForm& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }
};

TEST_F(MeetingListsReportTest, AMonthOfEachWindowAgainstThePlainHallLines)
{
    std::set<int> periodDays;
    for (const auto& w : Windows) {
        SCOPED_TRACE(w.Action);
        TOfficeReportForm* form = Open(w.Action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Kind(), w.Kind);
        EXPECT_EQ(form->windowTitle(), S(w.Caption));
        EXPECT_TRUE(form->HallReport());
        // Opened on the whole year of the system date; the arrivals window alone offers a page per day.
        const QDate today = QDateFromDateTime(Today());
        EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(today.year(), 1, 1));
        EXPECT_EQ(QDateFromDateTime(form->ToDate()), QDate(today.year(), 12, 31));
        EXPECT_EQ(form->sbPagePerDay->isHidden(), w.Kind != TKind::Arrival);
        for (QWidget* hidden : std::initializer_list<QWidget*>{form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes,
                                                               form->meArrivalsBefore})
            EXPECT_TRUE(hidden->isHidden());
        EXPECT_FALSE(form->cbEmptyHalls->isChecked());
        SaveScreenshot(MainPicture(), S("meetings_window_%1").arg(int(w.Kind)));

        // A month around today with the statuses the window sets for it.
        SetPeriod(*form, -15, 15);
        const QList<TBooking> expected = Plain(*form);
        ASSERT_FALSE(expected.isEmpty());
        const QString text = PdfText(*form, "meetings_month");
        const QList<TBooking> listed = Listed(*form);
        ASSERT_EQ(listed.size(), expected.size());
        for (int i = 0; i < listed.size(); ++i) {
            SCOPED_TRACE(expected[i].Line);
            EXPECT_EQ(listed[i].Line, expected[i].Line);
            EXPECT_EQ(listed[i].Hall, expected[i].Hall);
            EXPECT_EQ(listed[i].SquareMeter, expected[i].SquareMeter);
            EXPECT_EQ(listed[i].WorkStation, expected[i].WorkStation);
            EXPECT_DOUBLE_EQ(listed[i].Retainer, expected[i].Retainer);
            EXPECT_EQ(listed[i].Arrival, expected[i].Arrival);
            EXPECT_EQ(listed[i].Departure, expected[i].Departure);
        }
        // Each booking printed once with its two days and the whole days between plus 1.
        std::multiset<std::tuple<QString, QString, int>> wanted;
        for (const TBooking& b : expected) {
            wanted.insert({DayMonth(b.Arrival), DayMonth(b.Departure), int(std::abs(b.Arrival.daysTo(b.Departure))) + 1});
            periodDays.insert(int(std::abs(b.Arrival.daysTo(b.Departure))) + 1);
        }
        EXPECT_EQ(PrintedDays(text), wanted) << text.toStdString();
        // The deposits received on the folios, printed just before the booking's days; the
        // board meeting's among the arrivals (its confirmed status is no default of the other
        // two), so that a wrong sum cannot pass as zero.
        const QString format = TMiscSMX::PriceDisplayFormat();
        const QStringList textLines = text.split(QLatin1Char('\n'));
        int paid = 0;
        for (const TBooking& b : expected) {
            if (b.Retainer == 0)
                continue;
            ++paid;
            const QRegularExpression printed(S("\\s%1\\s+%2\\s+%3\\s+\\d+\\s*$")
                                                 .arg(QRegularExpression::escape(FormatFloat(format, b.Retainer)),
                                                      QRegularExpression::escape(DayMonth(b.Arrival)),
                                                      QRegularExpression::escape(DayMonth(b.Departure))));
            EXPECT_FALSE(textLines.filter(printed).isEmpty()) << b.Hall.toStdString() << " " << b.Retainer << "\n" << text.toStdString();
        }
        if (w.Kind == TKind::Arrival)
            EXPECT_GT(paid, 0);
        // The floor areas and work stations that are not zero, in the hall's line.
        for (const TBooking& b : expected) {
            const QStringList lines = text.split(QLatin1Char('\n')).filter(QRegularExpression(S("^\\s*%1\\s").arg(QRegularExpression::escape(b.Hall))));
            ASSERT_FALSE(lines.isEmpty()) << b.Hall.toStdString();
            const bool found = std::any_of(lines.begin(), lines.end(), [&b](const QString& l) {
                const QString rest = l.trimmed().mid(b.Hall.size());
                return (b.SquareMeter == 0 || rest.contains(QRegularExpression(S("^\\s+%1\\s").arg(b.SquareMeter)))) &&
                       (b.WorkStation == 0 || rest.contains(QRegularExpression(S("\\s%1\\s").arg(b.WorkStation))));
            });
            EXPECT_TRUE(found) << b.Hall.toStdString() << " " << b.SquareMeter << " " << b.WorkStation << "\n" << lines.join(S("\n")).toStdString();
        }
        const TOfficeReportForm::TDesign& d = form->Design();
        EXPECT_TRUE(text.contains(S("%1 on period: %2 to %3").arg(S(d.PeriodTitleWord), DateToStr(Day(-15)), DateToStr(Day(15)))));
        EXPECT_EQ(GetEmailInfo()->Subject, S(d.PeriodSubject).arg(DateToStr(Day(-15)), DateToStr(Day(15))));
        for (const char* caption : {"Hall Name", "Sq.M.", "MaxPax", "Dep. Diff", "Period Days"})
            EXPECT_TRUE(text.contains(S(caption))) << caption;
        EXPECT_TRUE(text.contains(S("Page 1 of")));
        form->Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), S("meetings_preview_%1").arg(int(w.Kind)));
    }
    // Same-day bookings and the course from its 1st to its 3rd day among them.
    EXPECT_TRUE(periodDays.count(1));
    EXPECT_TRUE(periodDays.count(3));
}

TEST_F(MeetingListsReportTest, ASecondBookingOfTheSameHallOnOneDayIsListedBesideTheFirst)
{
    const auto number = [this](const QString& ASQL) {
        const TDbResultSet rs = Query(ASQL);
        return rs.Rows.isEmpty() || rs.Value(0, 0).IsNull() ? 0 : int(rs.Value(0, 0).AsInteger());
    };
    // The day office's morning in the shared hall, booked again by the same reservation
    // for the afternoon.
    const int first = number(S("SELECT MIN(l.ReservationConfLineNumber) FROM ReservationConferenceLine l "
                               "JOIN ReservationAddressXTab x ON x.REFERENCENUMBER = l.ReferenceNumber AND x.GUESTNUMBER = 0 "
                               "JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER WHERE a.LastName = 'Fredsted'"));
    ASSERT_GT(first, 0);
    const int second = number(S("SELECT MAX(ReservationConfLineNumber) FROM ReservationConferenceLine")) + 1;
    for (const QString& sql :
         {S("CREATE TABLE CopiedLine AS SELECT * FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(first),
          S("UPDATE CopiedLine SET ReservationConfLineNumber = %1, ScreenLine = ScreenLine + 1, ArrivalTime = '14:00', "
            "DepartureTime = '16:00'")
              .arg(second),
          S("INSERT INTO ReservationConferenceLine SELECT * FROM CopiedLine"), S("DROP TABLE CopiedLine")})
        Execute(sql);
    const QDate day = QDate::fromString(Query(S("SELECT ArrivalDate FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1")
                                                  .arg(first))
                                            .Value(0, 0)
                                            .AsString()
                                            .left(8),
                                        S("yyyyMMdd"));
    ASSERT_TRUE(day.isValid());
    const int offset = int(QDateFromDateTime(Today()).daysTo(day));
    for (const auto& w : Windows) {
        SCOPED_TRACE(w.Action);
        TOfficeReportForm* form = Open(w.Action);
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, offset, offset);
        form->bbtnSelectAllStatusClick(true);
        const QList<TBooking> expected = Plain(*form);
        ASSERT_NE(form->PrepareNew(), nullptr) << Messages.join(S("|")).toStdString();
        const QList<TBooking> listed = Listed(*form);
        QList<int> lines, wanted;
        for (const TBooking& b : listed)
            lines << b.Line;
        for (const TBooking& b : expected)
            wanted << b.Line;
        EXPECT_EQ(lines, wanted);
        EXPECT_TRUE(lines.contains(first) && lines.contains(second));
    }
}

TEST_F(MeetingListsReportTest, TitlesAndSubjectsOfOneDayAndOfAPeriod)
{
    for (const auto& w : Windows) {
        for (const int to : {0, 2}) {
            SCOPED_TRACE(std::string(w.Action) + " " + std::to_string(to));
            TOfficeReportForm* form = Open(w.Action);
            ASSERT_NE(form, nullptr);
            SetPeriod(*form, 0, to);
            form->bbtnSelectAllStatusClick(true);
            const TOfficeReportForm::TDesign& d = form->Design();
            const QString text = PdfText(*form, "meetings_title");
            const QString from = DateToStr(Day(0));
            if (to == 0) {
                EXPECT_TRUE(text.contains(S(d.OneDayTitle).arg(from))) << text.left(800).toStdString();
                EXPECT_EQ(GetEmailInfo()->Subject, S(d.OneDaySubject) + from);
            } else {
                EXPECT_TRUE(text.contains(S("%1 on period: %2 to %3").arg(S(d.PeriodTitleWord), from, DateToStr(Day(to)))));
                EXPECT_EQ(GetEmailInfo()->Subject, S(d.PeriodSubject).arg(from, DateToStr(Day(to))));
            }
        }
    }
    // The texts of the table, as the windows show them.
    EXPECT_STREQ(TOfficeReportForm::DesignOf(TKind::Arrival).OneDayTitle, "Meeting arr. on: %1");
    EXPECT_STREQ(TOfficeReportForm::DesignOf(TKind::InHouse).OneDaySubject, "Meetings Inhouse on : ");
    EXPECT_STREQ(TOfficeReportForm::DesignOf(TKind::Departure).PeriodSubject, "Meetings Dep. on : %1 to %2");
}

TEST_F(MeetingListsReportTest, StatusModesOfTheThreeWindows)
{
    enum { C, P, G, W, T, I, O, X, N };
    const QList<int> booking{C, P, G, W, T};
    const struct {
        TKind Kind;
        int From, To;
        unsigned char Mode;
        QList<int> Statuses;
    } cases[] = {
        {TKind::Arrival, 0, 0, 1, booking},
        {TKind::Arrival, 2, 5, 3, booking},
        {TKind::Arrival, -3, 0, 2, {C, P, G, W, T, I, O, X, N}},
        // The five booking statuses stay on only while the end date is today or later.
        {TKind::Arrival, -5, -1, 2, {I, O, X, N}},
        {TKind::InHouse, 0, 0, 1, {I}},
        {TKind::InHouse, 2, 5, 3, {C, P, G, W, T, I}},
        {TKind::InHouse, -3, 0, 2, {I, O}},
        {TKind::Departure, 0, 0, 1, {I}},
        {TKind::Departure, 2, 5, 3, {C, P, G, W, T, I}},
        {TKind::Departure, -3, 0, 2, {O}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Kind)) + " " + std::to_string(c.From) + ".." + std::to_string(c.To));
        TOfficeReportForm* form = Open(Windows[int(c.Kind)].Action);
        ASSERT_NE(form, nullptr);
        form->bbtnSelectAllStatusClick(false);
        SetPeriod(*form, c.From, c.To);
        EXPECT_EQ(form->LastMode(), c.Mode);
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
        // Nothing here keeps a choice: a new start date sets the toggles again.
        form->cbWaitingList->click();
        EXPECT_FALSE(form->OverrideAttr());
        form->SetFromDate(Day(c.From));
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
        // The Default button: the base's booking statuses, In-House alone elsewhere.
        form->bbtnSelectAllStatusClick(true);
        form->bbtnDefaultStatusClick();
        EXPECT_EQ(CheckedStatuses(*form), c.Kind == TKind::Arrival ? booking : QList<int>{I});
    }
}

TEST_F(MeetingListsReportTest, GroupsLastNameVATFactorAndEmptyHalls)
{
    // hsVATFactor 125: the prices times 1.25 when asked for.
    SetSetting(TSetting::hsVATFactor, S("125"));
    THotelSetupTX::CacheClear(false);
    for (const auto& w : Windows) {
        SCOPED_TRACE(w.Action);
        TOfficeReportForm* form = Open(w.Action);
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, -15, 15);
        form->bbtnSelectAllStatusClick(true);

        // "Groups - Last name": by company, then name, reference and guest number.
        form->rbtn_Sort_GrpAlpha->setChecked(true);
        EXPECT_EQ(form->SortIndex(), S("Company;NameToPrint;ReferenceNumber;GuestNumber"));
        ASSERT_NE(form->PrepareNew(), nullptr);
        TMemQueryTable& list = *form->MemQueryTable1();
        EXPECT_EQ(list.IndexFieldNames(), form->SortIndex());
        QList<std::tuple<QString, QString, int, int>> keys;
        std::map<int, double> prices;
        for (list.First(); !list.Eof(); list.Next()) {
            keys << std::tuple{list.FieldByName(S("Company"))->AsString(), list.FieldByName(S("NameToPrint"))->AsString(),
                               list.FieldByName(S("ReferenceNumber"))->AsInteger(), list.FieldByName(S("GuestNumber"))->AsInteger()};
            prices[list.FieldByName(S("ReservationConfLineNumber"))->AsInteger()] = list.FieldByName(S("TotalPrice"))->AsFloat();
        }
        ASSERT_GT(keys.size(), 1);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

        // "Calculate with VATFactor" off passes exactly 1, on the hotel's factor.
        EXPECT_FALSE(form->cbCalcWithVATFactor->isChecked());
        EXPECT_EQ(list.Criteria.VATFactor, 1.0);
        form->cbCalcWithVATFactor->setChecked(true);
        ASSERT_NE(form->PrepareNew(), nullptr);
        EXPECT_DOUBLE_EQ(list.Criteria.VATFactor, 1.25);
        int priced = 0;
        for (list.First(); !list.Eof(); list.Next()) {
            const double plain = prices.at(list.FieldByName(S("ReservationConfLineNumber"))->AsInteger());
            EXPECT_NEAR(list.FieldByName(S("TotalPrice"))->AsFloat(), plain * 1.25, 0.01);
            priced += plain != 0;
        }
        EXPECT_GT(priced, 0);

        // "Include empty halls": the halls nobody booked are added; off, only booked ones.
        const std::set<QString> booked = [&list] {
            std::set<QString> halls;
            for (list.First(); !list.Eof(); list.Next())
                halls.insert(list.FieldByName(S("ConferenceRoomName"))->AsString());
            return halls;
        }();
        form->cbEmptyHalls->setChecked(true);
        ASSERT_NE(form->PrepareNew(), nullptr);
        EXPECT_TRUE(list.HallCriteria.IncludeEmptyHalls);
        std::set<QString> all;
        int empty = 0;
        for (list.First(); !list.Eof(); list.Next()) {
            all.insert(list.FieldByName(S("ConferenceRoomName"))->AsString());
            empty += list.FieldByName(S("BookingStatus"))->AsString().isEmpty();
        }
        // Every hall of a hall type, booked or not.
        const TDbResultSet halls = Query(S("SELECT c.Name FROM ConferenceRooms c "
                                           "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = c.ConferenceRoomTypeNumber "
                                           "WHERE COALESCE(c.IsTable, 0) = 0"));
        for (const auto& row : halls.Rows)
            EXPECT_TRUE(all.count(row.at(0).AsString())) << row.at(0).AsString().toStdString();
        EXPECT_GT(empty, 0);
        EXPECT_GT(all.size(), booked.size());
        // The defaults clear the empty halls and the VAT factor.
        form->RestoreSettings();
        EXPECT_FALSE(form->cbEmptyHalls->isChecked());
        EXPECT_FALSE(form->cbCalcWithVATFactor->isChecked());
    }
}

TEST_F(MeetingListsReportTest, ASpreadsheetPrintsThePageHeaderOnceAndNoFooter)
{
    for (const auto& w : Windows) {
        SCOPED_TRACE(w.Action);
        TOfficeReportForm* form = Open(w.Action);
        ASSERT_NE(form, nullptr);
        // The whole year with every status, and two empty lines after each: several pages.
        SetPeriod(*form, -200, 200);
        form->bbtnSelectAllStatusClick(true);
        form->SpinEditExtraLines->setValue(2);
        const QString pdf = PdfText(*form, "meetings_pages");
        ASSERT_GT(pdf.count(QLatin1Char('\f')), 1);
        const QString title = S(form->Design().PeriodTitleWord) + S(" on period");
        ASSERT_GT(pdf.count(title), 1);
        EXPECT_TRUE(pdf.contains(S("Page 2 of")));
        const QString cells = SpreadsheetCells(*form);
        EXPECT_EQ(cells.count(title), 1) << cells.left(2000).toStdString();
        EXPECT_FALSE(cells.contains(S("Page 1 of")));
        EXPECT_FALSE(cells.contains(TqxhReportMDIForm_W10::GetReportVATFactorString(false, 1)) &&
                     !TqxhReportMDIForm_W10::GetReportVATFactorString(false, 1).isEmpty());
        // The hall names are there as in the PDF.
        const std::set<QString> halls = [form] {
            std::set<QString> names;
            TMemQueryTable& list = *form->MemQueryTable1();
            for (list.First(); !list.Eof(); list.Next())
                names.insert(list.FieldByName(S("ConferenceRoomName"))->AsString());
            return names;
        }();
        for (const QString& hall : halls)
            EXPECT_TRUE(cells.contains(hall)) << hall.toStdString();
    }
}

}   // namespace
