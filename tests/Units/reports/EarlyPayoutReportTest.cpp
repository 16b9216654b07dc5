// The early-departure and prolonged-stay lists over the small demo hotel, opened through
// their catalogue actions: the StatisticLeads rows of the kind against a plain select, read
// back from the PDF (pdftotext) and the spreadsheets (openpyxl, xlrd); a page per recorded
// date; the single-choice hotel list; the status toggles the from date sets.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/frontoffice_lists/EarlyPayoutUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/StatisticLeadsFX.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct TLeadRow {
    int Reference = 0;
    QString Room, RoomType, Name, At;
};

class EarlyPayoutReportTest : public TReportActionTest {
protected:
    TEarlyPayout* Open(const char* AAction) { return OpenThroughAction<TEarlyPayout>(AAction); }

    static void SetPeriod(TEarlyPayout& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // The log's rows of a kind recorded in the period whose reservation is of the hotel and
    // of a status listed; early check-outs only of guests no longer in house. One row each,
    // with the room of the guest's first room line.
    QList<TLeadRow> Leads(int AType, const QDate& AFrom, const QDate& ATo, int AHotel, const QString& AStatuses) const
    {
        const TDbResultSet rs = Query(
            S("SELECT sl.ReferenceNumber, ro.Number, rt.Type, a.LastName, a.FirstName, sl.SystemDateTime "
              "FROM StatisticLeads sl "
              "JOIN ReservationMain m ON m.ReferenceNumber = sl.ReferenceNumber "
              "JOIN Reservations r ON r.ReferenceNumber = sl.ReferenceNumber AND r.GuestNumber = sl.GuestNumber "
              "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = sl.ReferenceNumber AND ax.GuestNumber = sl.GuestNumber "
              "  AND ax.AddressTypeNumber = 1 "
              "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber "
              "LEFT JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "  AND x.LineNumber = (SELECT MIN(o.LineNumber) FROM ReservationRoomLineXTab o WHERE o.ReferenceNumber = r.ReferenceNumber "
              "  AND o.GuestNumber = r.GuestNumber) "
              "LEFT JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
              "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
              "LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = ro.RoomTypeNumber "
              "WHERE sl.Type = :Type AND (sl.Type = 2 OR r.Status > 5) AND r.Status IN (%1) "
              "  AND (:Hotel < 0 OR m.HotelNumber = :Hotel) "
              "  AND sl.SystemDateTime >= :F AND sl.SystemDateTime < :T ORDER BY sl.SystemDateTime")
                .arg(AStatuses),
            {{S("Type"), AType}, {S("Hotel"), AHotel}, {S("F"), DateTimeFromQDate(AFrom)}, {S("T"), DateTimeFromQDate(ATo.addDays(1))}});
        QList<TLeadRow> rows;
        for (int i = 0; i < int(rs.Rows.size()); ++i) {
            TLeadRow row;
            row.Reference = rs.Value(i, 0).AsInteger();
            row.Room = rs.Value(i, 1).AsString().trimmed();
            row.RoomType = rs.Value(i, 2).AsString().trimmed();
            const QString first = rs.Value(i, 4).AsString();
            row.Name = first.isEmpty() ? rs.Value(i, 3).AsString() : rs.Value(i, 3).AsString() + S(" ") + first;
            const TDateTime at = rs.Value(i, 5).AsDateTime();
            row.At = DateToStr(at) + S(" ") + TimeToStr(at);
            rows << row;
        }
        return rows;
    }

    // The printed detail lines: those carrying a recorded moment of the log.
    static QStringList PrintedLines(const QString& APdf)
    {
        QStringList lines;
        for (const QString& line : APdf.split(QLatin1Char('\n')))
            if (line.contains(QRegularExpression(S("\\s\\d{1,2}:\\d\\d:\\d\\d\\s+(\\d+\\s+)?\\d+\\s*$"))))
                lines << line.simplified();
        return lines;
    }

    static void ExpectPrinted(const QStringList& APrinted, const QList<TLeadRow>& AExpected)
    {
        ASSERT_EQ(APrinted.size(), AExpected.size()) << APrinted.join(S("\n")).toStdString();
        for (const TLeadRow& row : AExpected) {
            const QString cells = S("%1 %2").arg(row.Reference).arg(row.At);
            bool found = false;
            for (const QString& line : APrinted)
                found = found || (line.contains(cells) && line.contains(row.Name.simplified()) &&
                                  (row.Room.isEmpty() || line.startsWith(row.Room + S(" ") + row.RoomType)));
            EXPECT_TRUE(found) << row.Room.toStdString() << " " << row.RoomType.toStdString() << " "
                               << row.Name.toStdString() << " " << cells.toStdString() << "\n"
                               << APrinted.join(S("\n")).toStdString();
        }
    }

    static QDate Today() { return TDemoFixture::DefaultToday(); }
};

TEST_F(EarlyPayoutReportTest, EarlyDeparturesOfTwoPastWeeksAreTheLogsEarlyCheckOutsOfGuestsNoLongerInHouse)
{
    TEarlyPayout* form = Open("aEarlyPayout");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Departures - Early"));
    EXPECT_TRUE(form->CheckBoxOwnerReservation1->isHidden());
    const QDate from = Today().addDays(-14), to = Today().addDays(-1);
    SetPeriod(*form, from, to);
    // A past period lists the departed (Out of house) only; with In-House checked as well
    // the data class still keeps a guest back in house out.
    form->cbInHouse->setChecked(true);
    const int hotel = form->ChosenHotel();
    QList<TLeadRow> expected = Leads(1, from, to, hotel, S("5, 6"));
    ASSERT_GE(expected.size(), 2);
    // One of them is back in house: it is no longer an early departure.
    Execute(S("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = %1").arg(expected.first().Reference));
    expected = Leads(1, from, to, hotel, S("5, 6"));
    const QString pdf = PdfText(*form, "early");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    ExpectPrinted(PrintedLines(pdf), expected);
    EXPECT_TRUE(pdf.contains(S("Early Departures on period: %1 to %2")
                                 .arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to)))));
    EXPECT_EQ(GetEmailInfo()->Subject,
              S("Early Departures on %1 to %2").arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to))));
    for (const char* caption : {"Room", "Ref.No.", "Departure date", "Pcs", "Pax"})
        EXPECT_TRUE(pdf.contains(S(caption))) << caption;
    // The footer's sums of rooms and persons.
    int rooms = 0, pax = 0;
    TDataSet& rows = *form->StatisticLeads()->ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rooms += rows.FieldByName(S("NumberOfRooms"))->AsInteger();
        pax += rows.FieldByName(S("Pax"))->AsInteger();
    }
    EXPECT_TRUE(pdf.contains(QRegularExpression(S("\\s%1\\s+%2\\s*\\n").arg(rooms).arg(pax)))) << pdf.toStdString();
    // Each lead once with its own rooms and persons: the log's sums, a stay of several rooms
    // among them.
    const QString logged = S("FROM StatisticLeads sl JOIN Reservations r ON r.ReferenceNumber = sl.ReferenceNumber AND r.GuestNumber = "
                             "sl.GuestNumber JOIN ReservationMain m ON m.ReferenceNumber = sl.ReferenceNumber WHERE sl.Type = 1 "
                             "AND r.Status IN (6) AND m.HotelNumber = %1 AND sl.SystemDateTime >= :F AND sl.SystemDateTime < :T")
                               .arg(hotel);
    const TDbParams period{{S("F"), DateTimeFromQDate(from)}, {S("T"), DateTimeFromQDate(to.addDays(1))}};
    EXPECT_EQ(rows.RecordCount(), QueryInt(S("SELECT COUNT(*) ") + logged, period));
    EXPECT_EQ(rooms, QueryInt(S("SELECT SUM(sl.NumberOfRooms) ") + logged, period));
    EXPECT_EQ(pax, QueryInt(S("SELECT SUM(sl.Pax) ") + logged, period));
    EXPECT_GT(QueryInt(S("SELECT COUNT(*) ") + logged + S(" AND sl.NumberOfRooms > 1"), period), 0);

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("early_departures_preview"));

    // The data spreadsheet: every reference number.
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    for (const TLeadRow& row : expected)
        EXPECT_TRUE(cells.contains(QRegularExpression(S("^%1(\\.0)?$").arg(row.Reference), QRegularExpression::MultilineOption)))
            << row.Reference;
}

TEST_F(EarlyPayoutReportTest, ProlongedStaysAreEveryProlongationOfThePeriodOfACheckedStatus)
{
    TEarlyPayout* form = Open("aProlonged");
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("prolonged_window"));
    EXPECT_EQ(form->windowTitle(), S("Departures - Prolonged"));
    const QDate from = Today().addDays(-3), to = Today();
    SetPeriod(*form, from, to);
    const int hotel = form->ChosenHotel();
    // Out of house only (the past's mode): the prolonged guests are still in house.
    EXPECT_TRUE(Leads(2, from, to, hotel, S("6")).isEmpty());
    Messages.clear();
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});
    form->cbInHouse->setChecked(true);
    const QList<TLeadRow> expected = Leads(2, from, to, hotel, S("5, 6"));
    ASSERT_FALSE(expected.isEmpty());
    Messages.clear();
    const QString pdf = PdfText(*form, "prolonged");
    ExpectPrinted(PrintedLines(pdf), expected);
    EXPECT_TRUE(pdf.contains(S("Prolonged reservations on period:")));
}

TEST_F(EarlyPayoutReportTest, PagePerDayPutsEachRecordedDateOnItsOwnPageDatesFirst)
{
    TEarlyPayout* form = Open("aEarlyPayout");
    ASSERT_NE(form, nullptr);
    const QDate from = Today().addDays(-30), to = Today().addDays(-1);
    SetPeriod(*form, from, to);
    form->sbPagePerDay->setChecked(true);
    form->rbtn_Sort_Alfa->setChecked(true);
    EXPECT_EQ(form->OrderBy(), S("ORDER BY GroupDate, ReservationAddress.LastName, ReservationAddress.FirstName"));
    const QList<TLeadRow> expected = Leads(1, from, to, form->ChosenHotel(), S("6"));
    QStringList days;
    for (const TLeadRow& row : expected)
        if (!days.contains(row.At.section(QLatin1Char(' '), 0, 0)))
            days << row.At.section(QLatin1Char(' '), 0, 0);
    ASSERT_GE(days.size(), 2);
    const QString pdf = PdfText(*form, "perday");
    const QStringList pages = pdf.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QStringList titled;
    for (const QString& page : pages) {
        const QRegularExpressionMatch m = QRegularExpression(S("Early departures on (\\S+)")).match(page);
        if (!m.hasMatch())
            continue;
        titled << m.captured(1);
        // Every line of the page is of the page's date.
        for (const QString& line : PrintedLines(page))
            EXPECT_TRUE(line.contains(S(" ") + m.captured(1) + S(" "))) << line.toStdString() << " on " << m.captured(1).toStdString();
    }
    EXPECT_EQ(titled, days);
    EXPECT_EQ(GetEmailInfo()->Subject, S("Early Departures report"));
}

TEST_F(EarlyPayoutReportTest, TheFromDateSetsTheStatusesAndAWaitingListClickKeepsThemWhileTheModeStays)
{
    TEarlyPayout* form = Open("aEarlyPayout");
    ASSERT_NE(form, nullptr);
    const auto checked = [form] {
        QStringList on;
        const std::pair<QCheckBox*, const char*> toggles[] = {
            {form->cbConfirmed, "C"}, {form->cbProvisional, "P"}, {form->cbGuaranteed, "G"},   {form->cbWaitingList, "W"},
            {form->cbTentativ, "T"},  {form->cbInHouse, "I"},     {form->cbOutOfHouse, "O"},   {form->cbXCancelled, "X"},
            {form->cbNoShow, "N"}};
        for (const auto& [box, letter] : toggles)
            if (box->isChecked())
                on << S(letter);
        return on.join(QString());
    };
    struct TCase {
        int Offset;
        const char* Checked;
    };
    const TCase cases[] = {{0, "IO"}, {-2, "O"}, {3, "CPGWTIO"}, {0, "IO"}};
    for (const TCase& c : cases) {
        form->SetFromDate(DateTimeFromQDate(Today().addDays(c.Offset)));
        EXPECT_EQ(checked(), S(c.Checked)) << c.Offset;
    }
    // A click on "WaitingList" keeps the user's toggles while the from date stays today.
    form->cbXCancelled->setChecked(true);
    form->cbWaitingList->click();
    EXPECT_TRUE(form->OverrideAttr());
    form->SetFromDate(DateTimeFromQDate(Today()));
    EXPECT_EQ(checked(), S("WIOX"));
    // Into the past: the past's statuses, and the click is forgotten.
    form->SetFromDate(DateTimeFromQDate(Today().addDays(-1)));
    EXPECT_EQ(checked(), S("O"));
    EXPECT_FALSE(form->OverrideAttr());
    form->SetFromDate(DateTimeFromQDate(Today()));
    EXPECT_EQ(checked(), S("IO"));
}

// Two hotels: the list is a single choice, and no hotel lists them all.
class EarlyPayoutTwoHotelsTest : public EarlyPayoutReportTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }
};

TEST_F(EarlyPayoutTwoHotelsTest, ASecondHotelClickUnchecksTheFirstAndNoHotelListsAll)
{
    TEarlyPayout* form = Open("aEarlyPayout");
    ASSERT_NE(form, nullptr);
    TsHotelCheckListBox& hotels = *form->rcblHotel;
    ASSERT_EQ(hotels.Count(), 2);
    const QDate from = Today().addDays(-30), to = Today().addDays(-1);
    SetPeriod(*form, from, to);
    for (int clicked : {0, 1}) {
        hotels.SetChecked(clicked, true);
        hotels.OnClickCheck(hotels, clicked);
        EXPECT_TRUE(hotels.Checked(clicked));
        EXPECT_FALSE(hotels.Checked(1 - clicked));
        EXPECT_EQ(form->ChosenHotel(), hotels.Objects(clicked));
    }
    const QList<TLeadRow> second = Leads(1, from, to, hotels.Objects(1), S("6"));
    const QList<TLeadRow> all = Leads(1, from, to, -1, S("6"));
    ASSERT_FALSE(second.isEmpty());
    ASSERT_GT(all.size(), second.size());
    ExpectPrinted(PrintedLines(PdfText(*form, "second")), second);
    hotels.SetChecked(1, false);
    EXPECT_EQ(form->ChosenHotel(), -1);
    ExpectPrinted(PrintedLines(PdfText(*form, "all")), all);
}

TEST_F(EarlyPayoutTwoHotelsTest, ASpreadsheetShowsTheHeaderOnTheFirstPageOnlyUnlessTheHotelWantsItOnEvery)
{
    TEarlyPayout* form = Open("aEarlyPayout");
    ASSERT_NE(form, nullptr);
    const QDate from = Today().addDays(-60), to = Today().addDays(-1);
    SetPeriod(*form, from, to);
    form->sbPagePerDay->setChecked(true);
    const auto cells = [this, form] {
        Opened.clear();
        form->Excel();
        EXPECT_EQ(Opened.size(), 1);
        return Opened.isEmpty() ? QString() : XlsText(Opened.first());
    };
    const int pages = int(PdfText(*form, "pages").count(S("Early departures on")));
    ASSERT_GT(pages, 1);
    EXPECT_EQ(cells().count(S("Early departures on")), 1);
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsShowHeaderFooterInExcelExport, true));
    EXPECT_EQ(cells().count(S("Early departures on")), pages);
}

}   // namespace
