// The turn-away report over the small demo hotel, opened through the reports main window's
// action, on the offscreen platform. Seven demo reservations are turned away in the demo's
// month (three of them for one reason); the PDF and the spreadsheet are read back with
// pdftotext and xlrd and compared with figures computed by plain selects.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportWindows.h"
#include "Units/reports/TurnAwayReportForm.h"
#include "Units/reportsmain/ReportCatalogue.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/reservations/CancellationCodeFX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

namespace {

using externalreaders::RunReader;

QString S(const char* s) { return QString::fromUtf8(s); }

// A turned-away reservation as plain selects see it.
struct TExpected {
    int Pax = 0, Rooms = 0, Nights = 0;
    QString Reason;
};

class TurnAwayReportTest : public TReportActionTest {
protected:
    // Reasons of the demo's cancellation codes: three turn-aways for the first, two each
    // for the next two.
    static constexpr int TurnAways = 7;

    void SetUp() override
    {
        TReportActionTest::SetUp();
        CancellationCodeFX::TUnitController::Finalization();
    }

    // Turns seven single-type demo reservations away in the demo's month: the first with
    // two room lines, reasons 1, 1, 1, 2, 2, 3, 3; the follow-ups recorded by the manager.
    QList<int> TurnAway()
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        QList<int> refs;
        const TDbResultSet two = session->Query(
            S("SELECT r.ReferenceNumber FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "WHERE r.GuestNumber = 0 AND m.ReservationType = 0 GROUP BY r.ReferenceNumber HAVING COUNT(*) = 2 "
              "ORDER BY r.ReferenceNumber"));
        refs << int(two.Rows.first().at(0).AsInteger());
        const TDbResultSet one = session->Query(
            S("SELECT r.ReferenceNumber FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "WHERE r.GuestNumber = 0 AND m.ReservationType = 0 GROUP BY r.ReferenceNumber HAVING COUNT(*) = 1 "
              "ORDER BY r.ReferenceNumber"));
        for (int i = 0; refs.size() < TurnAways; ++i)
            refs << int(one.Rows.at(i).at(0).AsInteger());
        const int reasons[TurnAways] = {1, 1, 1, 2, 2, 3, 3};
        const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
        for (int i = 0; i < TurnAways; ++i) {
            const int followUp = 900001 + i;
            session->Execute(S("UPDATE Reservations SET TurnawayNumber = :T WHERE ReferenceNumber = :R"),
                             {{S("T"), reasons[i]}, {S("R"), refs[i]}});
            session->Execute(S("INSERT INTO FollowUp (FollowUpNumber, Type, SubType, State, Date, CreatedDate, CreatedBy) "
                               "VALUES (:F, 2, 3, 1, :D, :D, :U)"),
                             {{S("F"), followUp},
                              {S("D"), double(DateTimeFromQDate(QDate(today.year(), today.month(), 1 + i)))},
                              {S("U"), UserId(Manager)}});
            session->Execute(S("INSERT INTO ReservationFollowUpXTab (FollowUpNumber, GuestNumber, ReferenceNumber) "
                               "VALUES (:F, 0, :R)"),
                             {{S("F"), followUp}, {S("R"), refs[i]}});
        }
        return refs;
    }

    // Persons, rooms, nights and reason of each turned-away reservation, by plain selects.
    std::map<int, TExpected> Expected() const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(
            S("SELECT r.ReferenceNumber, (ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0) + ISNULL(l.Children2, 0)) * l.NumberOfRooms, "
              "l.NumberOfRooms, r.ArrivalDate, r.DepartureDate, c.Text FROM Reservations r "
              "INNER JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "INNER JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber "
              "INNER JOIN CancellationCodes c ON c.Number = r.TurnawayNumber WHERE r.TurnawayNumber IS NOT NULL"));
        std::map<int, TExpected> result;
        for (const auto& row : rs.Rows) {
            TExpected& e = result[int(row.at(0).AsInteger())];
            const int rooms = int(row.at(2).AsInteger());
            const QDate arrival = QDate::fromString(row.at(3).AsString(), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(4).AsString(), S("yyyyMMdd"));
            e.Pax += int(row.at(1).AsInteger());
            e.Rooms += rooms;
            e.Nights += int(arrival.daysTo(departure)) * rooms;
            e.Reason = row.at(5).AsString();
        }
        return result;
    }

    int Count(const char* ATable) const { return QueryInt(S("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(ATable))); }

    TTurnAwayReportForm* OpenThroughAction() { return TReportActionTest::OpenThroughAction<TTurnAwayReportForm>("aTurnAway"); }

    // The printed row of a reservation: the line ending in its reference, joined to the line
    // before when a long e-mail address put the row's end on a line of its own. Empty when
    // the reference ends no line or more than one.
    static QString RowOf(const QString& AText, int AReference)
    {
        const QStringList lines = AText.split(QLatin1Char('\n'));
        const QRegularExpression end(S("\\s%1\\s*$").arg(AReference));
        QList<int> at;
        for (int i = 0; i < lines.size(); ++i)
            if (end.match(lines[i]).hasMatch())
                at << i;
        if (at.size() != 1 || at.first() == 0)
            return {};
        return Figures().match(lines[at.first()]).hasMatch() ? lines[at.first()] : lines[at.first() - 1] + lines[at.first()];
    }

    // The departure date, then persons, rooms and nights.
    static QRegularExpression Figures()
    {
        return QRegularExpression(S("\\d\\d\\S\\d\\d\\S\\d{2,4}\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s"));
    }

};

TEST_F(TurnAwayReportTest, ActionOpensTheWindowThatListsTheMonthsTurnAwaysAndTheirSpread)
{
    const QList<int> refs = TurnAway();
    const std::map<int, TExpected> expected = Expected();
    ASSERT_EQ(int(expected.size()), TurnAways);
    const int transactions = Count("Transactions"), folios = Count("Folios");
    const QString caption = THotelSetupTX::Setting(TSetting::hsTurnawayCaption);

    TTurnAwayReportForm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Control - ") + caption);
    EXPECT_EQ(form->lblTurnawayReason->text(), caption);
    EXPECT_EQ(form->cbTurnawayNote->text(), S("Show %1 note").arg(caption));
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(QDateFromDateTime(form->ToDate()), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(form->clbTurnaway->Count(), QueryInt(S("SELECT COUNT(*) FROM CancellationCodes WHERE CancellationCodeType = 1")));
    SaveScreenshot(form->grab().toImage(), S("turnaway_report_window"));

    // One row per reservation, the two room lines of the first summed.
    form->cbShowAmount->setChecked(true);
    const QString text = PdfText(*form, "turnaways");
    EXPECT_EQ(form->TotalCount(), TurnAways);
    EXPECT_TRUE(text.contains(caption + S(" report ") + DateToStr(form->FromDate()) + S(" - ") + DateToStr(form->ToDate())));
    for (const auto& [reference, e] : expected) {
        SCOPED_TRACE(reference);
        const QString row = RowOf(text, reference);
        const QRegularExpressionMatch m = Figures().match(row);
        ASSERT_TRUE(m.hasMatch()) << row.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), e.Pax);
        EXPECT_EQ(m.captured(2).toInt(), e.Rooms);
        EXPECT_EQ(m.captured(3).toInt(), e.Nights);
        EXPECT_TRUE(row.contains(e.Reason));
    }
    EXPECT_TRUE(text.contains(S("Total cancelled reservations for ")));
    // Every reason is listed; 3 of 7 prints 42, 2 of 7 prints 28, the fourth none.
    EXPECT_TRUE(text.contains(S("Percentage:")));
    const TDbResultSet codes = TDbEngine(DatabaseFile).CreateSession()->Query(
        S("SELECT Number, Text FROM CancellationCodes WHERE CancellationCodeType = 1 ORDER BY Number"));
    const std::map<int, QString> percent = {{1, S("3\\s+42")}, {2, S("2\\s+28")}, {3, S("2\\s+28")}};
    for (const auto& row : codes.Rows) {
        const int number = int(row.at(0).AsInteger());
        const QString pattern = percent.count(number) ? percent.at(number) : S("0");
        EXPECT_TRUE(text.contains(QRegularExpression(QRegularExpression::escape(row.at(1).AsString()) + S("\\s+") + pattern + S("\\s*$"),
                                                     QRegularExpression::MultilineOption)))
            << row.at(1).AsString().toStdString();
    }

    // The preview, and the default spreadsheet read by xlrd.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(Main->grab().toImage(), S("turnaway_report_preview"));
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = RunReader(S("/usr/bin/python3"),
                                    {S("-c"),
                                     S("import xlrd,sys\n"
                                       "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                       "print('\\n'.join(str(c.value) for r in range(s.nrows) for c in s.row(r)))\n"),
                                     Opened.first()});
    for (int reference : refs)
        EXPECT_TRUE(sheet.contains(QRegularExpression(S("^%1(\\.0)?$").arg(reference), QRegularExpression::MultilineOption)))
            << reference;
    EXPECT_TRUE(sheet.contains(QRegularExpression(S("^42(\\.0)?$"), QRegularExpression::MultilineOption)));

    // A report reads; it books nothing.
    EXPECT_EQ(Count("Transactions"), transactions);
    EXPECT_EQ(Count("Folios"), folios);
}

TEST_F(TurnAwayReportTest, MinimumAmountSortingAndNotes)
{
    const QList<int> refs = TurnAway();
    // The two room lines of the first turn-away: 300 and 400, then 300 and 600.
    const TDbResultSet lines = TDbEngine(DatabaseFile).CreateSession()->Query(
        S("SELECT LineNumber FROM ReservationRoomLineXTab WHERE ReferenceNumber = :R ORDER BY LineNumber"), {{S("R"), refs[0]}});
    ASSERT_EQ(lines.Rows.size(), 2);
    const int first = int(lines.Rows.at(0).at(0).AsInteger()), second = int(lines.Rows.at(1).at(0).AsInteger());
    const auto price = [&](int ALine, int APrice) {
        Execute(S("UPDATE ReservationRoomLine SET TotalPrice = :P WHERE LineNumber = :L"), {{S("P"), APrice}, {S("L"), ALine}});
    };
    Execute(S("INSERT INTO ReservationNotes (ReferenceNumber, GuestNumber, NotePage, Text, DateStamp, FK_HotelCustomerNumber) "
              "VALUES (:R, 0, 4, 'Wanted a sea view', :D, -1)"),
            {{S("R"), refs[1]}, {S("D"), double(DateTimeFromQDate(QDate(2025, 3, 2)))}});
    price(first, 300);
    price(second, 400);
    TTurnAwayReportForm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    form->seAmount->setValue(500);
    EXPECT_TRUE(form->cbShowAmount->isChecked());
    const auto rowOf = [&](int AReference) -> int {
        TClientDataSet* list = form->FinalList();
        return list && list->Locate(S("Referencenumber"), Variant(AReference)) ? list->FieldByName(S("NumberOfRooms"))->AsInteger()
                                                                               : -1;
    };
    // Below the minimum every line: no row.
    form->rbSortByReason->setChecked(true);
    form->cbTurnawayNote->setChecked(true);
    QString text = PdfText(*form, "minimum");
    EXPECT_EQ(rowOf(refs[0]), -1);
    // Sorted by reason, the month footer is not printed.
    EXPECT_FALSE(text.contains(S("Total cancelled reservations for ")));
    EXPECT_TRUE(text.contains(S("Min. Reservation amount: 500")));
    // The turn-away note with its date, in its region below the row.
    EXPECT_TRUE(text.contains(S("Date for turnaway: ") + DateToStr(DateTimeFromQDate(QDate(2025, 3, 2)))));
    EXPECT_TRUE(text.contains(S("Wanted a sea view")));

    // 300 and 600: only the 600 line's figures.
    price(second, 600);
    form->rbSortByDate->setChecked(true);
    text = PdfText(*form, "minimum600");
    EXPECT_EQ(rowOf(refs[0]), 1);
    EXPECT_EQ(form->FinalList()->FieldByName(S("TotalAmount"))->AsCurrency().Trunc(), 600);
    EXPECT_TRUE(text.contains(S("Total cancelled reservations for ")));
}

TEST_F(TurnAwayReportTest, ConferenceRoomsOnlyPrintTheirRoomsAndNoNights)
{
    const int reference = QueryInt(S("SELECT MIN(c.ReferenceNumber) FROM ReservationConferenceLine c WHERE NOT EXISTS "
                                     "(SELECT 1 FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = c.ReferenceNumber)"));
    ASSERT_GT(reference, 0);
    const int halls = QueryInt(S("SELECT SUM(NumberOfRooms) FROM ReservationConferenceLine WHERE ReferenceNumber = :R"),
                               {{S("R"), reference}});
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    Execute(S("UPDATE Reservations SET TurnawayNumber = 4 WHERE ReferenceNumber = :R"), {{S("R"), reference}});
    Execute(S("INSERT INTO FollowUp (FollowUpNumber, Type, SubType, State, Date, CreatedDate, CreatedBy) VALUES (900100, 2, 3, 1, :D, :D, :U)"),
            {{S("D"), double(DateTimeFromQDate(today))}, {S("U"), UserId(Manager)}});
    Execute(S("INSERT INTO ReservationFollowUpXTab (FollowUpNumber, GuestNumber, ReferenceNumber) VALUES (900100, 0, :R)"),
            {{S("R"), reference}});
    TTurnAwayReportForm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    form->cbShowAmount->setChecked(true);
    // A database of one hotel: the hotel list does not restrict the select.
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, false);
    const QString text = PdfText(*form, "halls");
    ASSERT_EQ(form->TotalCount(), 1);
    const QRegularExpressionMatch m = Figures().match(RowOf(text, reference));
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_EQ(m.captured(2).toInt(), halls);
    EXPECT_EQ(m.captured(3).toInt(), 0);
    // One turn-away of one reason: 100, the other reasons none.
    EXPECT_TRUE(text.contains(QRegularExpression(S("\\s1\\s+100\\s*$"), QRegularExpression::MultilineOption)));
}

TEST_F(TurnAwayReportTest, NoTypeOnTellsSoAndRunsNoSelect)
{
    TurnAway();
    TTurnAwayReportForm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    form->bbtnDeselectAllTypes->click();
    EXPECT_EQ(form->GetTypeListCSV(), QString());
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No reservations turned away in this periode.")});
    EXPECT_EQ(form->FinalList(), nullptr);
    // A hidden "other" toggle still counts when on; the list is by ordinal.
    form->bbtnSelectAllTypes->click();
    EXPECT_EQ(form->GetTypeListCSV(), S("0,1,2,3,4,5,6,7"));
}

TEST_F(TurnAwayReportTest, StoredCriteriaAndThePeriodOnActivation)
{
    TTurnAwayReportForm* form = OpenThroughAction();
    ASSERT_NE(form, nullptr);
    form->CheckBoxOwnerReservation1->setCheckState(Qt::Checked);
    form->seAmount->setValue(250);
    form->clbTurnaway->SetChecked(0, false);
    const int unchecked = form->clbTurnaway->Objects(0);
    form->SaveSettings();
    form->CheckBoxOwnerReservation1->setCheckState(Qt::Unchecked);
    form->seAmount->setValue(0);
    form->btnTurnawayAll->click();
    form->LoadSettings();
    EXPECT_EQ(form->CheckBoxOwnerReservation1->checkState(), Qt::Checked);
    EXPECT_EQ(form->CheckBoxOwnerReservation1->text(), S("Owner reservations only"));
    EXPECT_EQ(form->seAmount->value(), 250);
    for (int i = 0; i < form->clbTurnaway->Count(); ++i)
        EXPECT_EQ(form->clbTurnaway->Checked(i), form->clbTurnaway->Objects(i) != unchecked) << i;

    // Year, then another window and back: the month again.
    form->btnYear->click();
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(today.year(), 1, 1));
    QMdiArea* area = Main->MdiArea();
    QMdiSubWindow* own = area->activeSubWindow();
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    area->setActiveSubWindow(own);
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(form->lblFrom->text(), DateToStr(DateTimeFromQDate(QDate(today.year(), today.month(), 1))));
}

TEST(TurnAwayPercentage, TruncatedAndEmptyForNone)
{
    const struct {
        int Count, Total;
        const char* Text;
    } cases[] = {{3, 7, "42"}, {2, 7, "28"}, {7, 7, "100"}, {0, 7, ""}, {0, 0, ""}, {1, 3, "33"}};
    for (const auto& c : cases)
        EXPECT_EQ(TTurnAwayReportForm::PercentageText(c.Count, c.Total), S(c.Text)) << c.Count << "/" << c.Total;
}

}   // namespace
