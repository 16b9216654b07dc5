// The group arrivals over the small demo hotel, opened through their catalogue action in the
// reports main window: the reservations of at least the rooms threshold arriving in a period
// against a plain select, each block's room lines with their days and name-list flag, read
// back from the PDF (pdftotext) and the data spreadsheet (openpyxl); a page per arrival date;
// a company or product too wide for its column whole on the lines below; and the statuses
// the from date checks.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/lists/GroupsList.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/RoomsGroupsArrival.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }
QDate Day8(const QString& AText) { return QDate::fromString(AText, QStringLiteral("yyyyMMdd")); }

class GroupArrivalReportTest : public TReportActionTest {
protected:
    TGroupListForm* Open() { return OpenThroughAction<TGroupListForm>("aGroupListReport"); }

    static void SetPeriod(TGroupListForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        // The to date first: the from date's status preset looks at it.
        AForm.SetToDate(DateTimeFromQDate(ATo));
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
    }

    // The reservations of at least ARooms rooms (each room line counted once) with a room
    // line arriving in the period and a row of a status in AStatuses.
    QStringList Reservations(int ARooms, const QDate& AFrom, const QDate& ATo, const QString& AStatuses) const
    {
        const TDbResultSet rs = Query(
            S("SELECT t.ReferenceNumber FROM (SELECT DISTINCT x.ReferenceNumber, rl.LineNumber, rl.NumberOfRooms "
              "FROM ReservationRoomLineXTab x JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber) t "
              "WHERE t.ReferenceNumber > 0 "
              "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
              "  WHERE x.ReferenceNumber = t.ReferenceNumber AND rl.ArrivalDate BETWEEN :F AND :T) "
              "AND EXISTS (SELECT 1 FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
              "  AND x.GuestNumber = r.GuestNumber WHERE r.ReferenceNumber = t.ReferenceNumber AND r.Status IN (%1)) "
              "GROUP BY t.ReferenceNumber HAVING SUM(t.NumberOfRooms) >= :N ORDER BY t.ReferenceNumber")
                .arg(AStatuses),
            {{S("F"), Ymd(AFrom)}, {S("T"), Ymd(ATo)}, {S("N"), ARooms}});
        QStringList refs;
        for (const auto& row : rs.Rows)
            refs << row.at(0).AsString();
        return refs;
    }

    // The reference numbers printed, once each, in the order printed.
    static QStringList PrintedReferences(const QString& APdf)
    {
        static const QRegularExpression row(S("^\\S+\\s+[A-Z]\\s.*?\\s(\\d{7})\\s+\\d\\d/\\d\\d\\s"));
        QStringList refs;
        for (const QString& line : APdf.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = row.match(line.simplified());
            if (m.hasMatch() && !refs.contains(m.captured(1)))
                refs << m.captured(1);
        }
        return refs;
    }
};

TEST_F(GroupArrivalReportTest, TheReservationsOfAtLeastTheThresholdsRoomsArrivingInTheWeekPrintWithTheirLines)
{
    TGroupListForm* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("group_arrival_window"));
    const QDate from = TDemoFixture::DefaultToday(), to = from.addDays(20);
    SetPeriod(*form, from, to);
    form->speNumRooms->setValue(3);
    const QString pdf = PdfText(*form, "groups");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    // Today's defaults: confirmed, provisional, guaranteed, waiting list and tentative.
    const QStringList expected = Reservations(3, from, to, S("0, 1, 2, 3, 4"));
    ASSERT_FALSE(expected.isEmpty());
    QStringList printed = PrintedReferences(pdf);
    printed.sort();
    EXPECT_EQ(printed, expected) << pdf.toStdString();
    // Each room line: its dates, days, rooms, persons and whether the booking has a name list.
    TGroupsList& list = *form->QueryReservations();
    int rooms = 0, pax = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString reference = list.FieldByName(S("ReferenceNumber"))->AsString();
        const QDate arrival = Day8(list.FieldByName(S("ArrivalDate"))->AsString());
        const QDate departure = Day8(list.FieldByName(S("DepartureDate"))->AsString());
        const bool named = QueryInt(S("SELECT MAX(GuestNumber) FROM Reservations WHERE ReferenceNumber = %1").arg(reference)) > 0;
        rooms += list.FieldByName(S("NumberOfRooms"))->AsInteger();
        pax += list.FieldByName(S("Pax"))->AsInteger();
        const QString cells = S("%1 %2 %3 %4 %5 %6")
                                  .arg(reference, FormatDateTime(S("dd/mm"), DateTimeFromQDate(arrival)))
                                  .arg(list.FieldByName(S("ArrivalTime"))->AsString(), FormatDateTime(S("dd/mm"), DateTimeFromQDate(departure)))
                                  .arg(arrival.daysTo(departure))
                                  .arg(list.FieldByName(S("NumberOfRooms"))->AsInteger());
        bool found = false;
        for (const QString& line : pdf.split(QLatin1Char('\n'))) {
            const QString s = line.simplified();
            if (s.contains(cells) && s.endsWith(named ? S(" Y") : S(" N")))
                found = true;
        }
        EXPECT_TRUE(found) << cells.toStdString() << (named ? " Y" : " N") << "\n" << pdf.toStdString();
    }
    EXPECT_GT(rooms, 0);
    EXPECT_TRUE(pdf.contains(S("Group arrival on %1 to %2").arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to)))));
    EXPECT_EQ(GetEmailInfo()->Subject,
              S("Group arrival on %1 to %2").arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to))));

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("group_arrival_preview"));

    // The data spreadsheet: every reservation's number.
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    for (const QString& reference : expected)
        EXPECT_TRUE(cells.contains(QRegularExpression(S("^%1(\\.0)?$").arg(reference), QRegularExpression::MultilineOption)))
            << reference.toStdString();
}

TEST_F(GroupArrivalReportTest, AStayFromTheTenthToTheThirteenthPrintsThreeDaysAndPagePerDayStartsEachDateOnItsPage)
{
    // The first group of the demo arrives on 10 March and leaves on 13 March.
    const int reference = QueryInt(S("SELECT MIN(ReferenceNumber) FROM ReservationMain WHERE ReservationType = 1 AND ReferenceNumber > 0"));
    ASSERT_GT(reference, 0);
    Execute(S("UPDATE ReservationRoomLine SET ArrivalDate = '20250310', DepartureDate = '20250313' WHERE LineNumber IN "
              "(SELECT LineNumber FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1)").arg(reference));
    Execute(S("UPDATE Reservations SET ArrivalDate = '20250310', DepartureDate = '20250313', Status = 6 WHERE ReferenceNumber = %1")
                .arg(reference));
    // Its main note, printed above its block with "Main notes".
    Execute(S("DELETE FROM ReservationNotes WHERE ReferenceNumber = %1 AND GuestNumber = 0 AND NotePage = 1").arg(reference));
    Execute(S("INSERT INTO ReservationNotes (ReferenceNumber, GuestNumber, NotePage, Text, FK_HotelCustomerNumber) "
              "VALUES (%1, 0, 1, 'Coach arrives at noon', -1)").arg(reference));
    TGroupListForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->cbShowMainNote->setChecked(true);
    form->speNumRooms->setValue(1);
    const QDate from(2025, 3, 8), to(2025, 3, 13);
    SetPeriod(*form, from, to);
    form->sbPagePerDay->setChecked(true);
    const QString pdf = PdfText(*form, "perday");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    bool seen = false;
    for (const QString& line : pdf.split(QLatin1Char('\n'))) {
        const QString s = line.simplified();
        if (s.contains(S("%1 10/03 ").arg(reference))) {
            EXPECT_TRUE(s.contains(S(" 13/03 3 "))) << s.toStdString();
            seen = true;
        }
    }
    EXPECT_TRUE(seen) << pdf.toStdString();
    EXPECT_EQ(pdf.count(S("Coach arrives at noon")), 1) << pdf.toStdString();
    // Each page holds one arrival date, the one its title names.
    const QStringList pages = pdf.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QList<QDate> dates;
    for (const QString& page : pages) {
        if (page.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch title = QRegularExpression(S("Group arrival on (\\S+)")).match(page);
        ASSERT_TRUE(title.hasMatch()) << page.toStdString();
        const QDate day = QDateFromDateTime(StrToDate(title.captured(1)));
        const QString dayMonth = FormatDateTime(S("dd/mm"), DateTimeFromQDate(day));
        static const QRegularExpression arrival(S("\\s\\d{7}\\s+(\\d\\d/\\d\\d)\\s"));
        for (auto it = arrival.globalMatch(page); it.hasNext();)
            EXPECT_EQ(it.next().captured(1), dayMonth) << page.toStdString();
        // A date whose blocks fill more than a page goes on over the next.
        EXPECT_TRUE(dates.isEmpty() || day >= dates.last()) << page.toStdString();
        dates << day;
    }
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    EXPECT_GT(dates.size(), 1);
    EXPECT_EQ(GetEmailInfo()->Subject, S("Group arrival report"));
}

TEST_F(GroupArrivalReportTest, ACompanyOrProductWiderThanItsColumnPrintsWholeOnTheLinesBelow)
{
    TGroupListForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = TDemoFixture::DefaultToday();
    SetPeriod(*form, today, today.addDays(6));
    form->speNumRooms->setValue(1);
    const QString pdf = PdfText(*form, "wrapped");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    // Every word of each row's company and product, in order, at most a line apart; the
    // demo's longest company does not fit its column and goes on below.
    TGroupsList& list = *form->QueryReservations();
    int wrapped = 0;
    for (list.First(); !list.Eof(); list.Next())
        for (const char* field : {"Company", "Product"}) {
            const QString text = list.FieldByName(S(field))->AsString().simplified();
            if (text.isEmpty())
                continue;
            QStringList words = text.split(QLatin1Char(' '));
            for (QString& w : words)
                w = QRegularExpression::escape(w);
            EXPECT_TRUE(pdf.contains(QRegularExpression(words.join(S("[^\\n]*\\n?[^\\n]*?")))))
                << text.toStdString() << "\n" << pdf.toStdString();
            bool oneLine = false;
            for (const QString& line : pdf.split(QLatin1Char('\n')))
                oneLine = oneLine || line.simplified().contains(text);
            wrapped += oneLine ? 0 : 1;
        }
    EXPECT_GT(wrapped, 0) << pdf.toStdString();
}

TEST_F(GroupArrivalReportTest, TheFromDateChecksTheStatusesByItsPlaceAgainstTheSystemDate)
{
    TGroupListForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    struct TCase {
        const char* Name;
        QDate From, To;
        bool Booked, InHouse, OutOfHouse;
    };
    const TCase cases[] = {
        {"future", today.addDays(3), today.addDays(5), true, true, false},
        {"today", today, today.addDays(2), true, false, false},
        {"past, to before today", today.addDays(-5), today.addDays(-1), false, false, true},
        {"past, to today or later", today.addDays(-5), today.addDays(2), true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetPeriod(*form, c.From, c.To);
        for (QCheckBox* b : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbTentativ})
            EXPECT_EQ(b->isChecked(), c.Booked) << b->text().toStdString();
        EXPECT_EQ(form->cbWaitingList->isChecked(), c.Booked);
        EXPECT_EQ(form->cbInHouse->isChecked(), c.InHouse);
        EXPECT_EQ(form->cbOutOfHouse->isChecked(), c.OutOfHouse);
        EXPECT_FALSE(form->cbXCancelled->isChecked());
        EXPECT_FALSE(form->cbNoShow->isChecked());
    }
    // Grouping of reservations off: no serial-number field, none passed after a reset.
    EXPECT_TRUE(form->edSerialNumber->isHidden());
    form->edSerialNumber->setText(S("Nordic Rowing Club"));
    form->SetFormComponents();
    EXPECT_TRUE(form->edSerialNumber->text().isEmpty());
}

TEST_F(GroupArrivalReportTest, ASpreadsheetShowsThePageHeaderOnceAndNoFooterUnlessTheHotelWantsThemOnEveryPage)
{
    TGroupListForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate from = TDemoFixture::DefaultToday().addDays(-20), to = from.addDays(40);
    SetPeriod(*form, from, to);
    form->speNumRooms->setValue(1);
    // Cells of the Excel 97 report, one a line, read with xlrd.
    const auto cells = [this, form] {
        Opened.clear();
        form->Excel();
        EXPECT_EQ(Opened.size(), 1);
        return Opened.isEmpty() ? QString()
                                : externalreaders::RunReader(S("/usr/bin/python3"),
                                                             {S("-c"),
                                                              S("import xlrd,sys\n"
                                                                "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                                                "print('\\n'.join(str(c.value) for r in range(s.nrows) for c in s.row(r)))\n"),
                                                              Opened.first()});
    };
    const QString pdf = PdfText(*form, "pages");
    const int pages = int(pdf.count(S("Group arrival on")));
    ASSERT_GT(pages, 1);
    // The setting off (the demo's): the header on the first page, no page footer.
    QString sheet = cells();
    EXPECT_EQ(sheet.count(S("Group arrival on")), 1) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(S("Page 1 of"))) << sheet.toStdString();
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsShowHeaderFooterInExcelExport, true, GetLoginSMX().HotelCustomerNumber()));
    sheet = cells();
    EXPECT_GT(sheet.count(S("Group arrival on")), 1) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(S("Page 1 of"))) << sheet.toStdString();

    // The country-code column only with "Country code".
    EXPECT_FALSE(pdf.contains(S("Country")));
    form->cbShowCountryCode->setChecked(true);
    EXPECT_TRUE(PdfText(*form, "country").contains(S("Country")));
}

}   // namespace
