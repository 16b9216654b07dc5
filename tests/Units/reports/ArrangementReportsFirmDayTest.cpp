// The arrangement report window's firm/day layout over the small demo hotel, opened through
// its catalogue action offscreen: previewed (screenshots), sent to PDF (read by pdftotext)
// and to a spreadsheet (read by openpyxl); each firm's page against plain selects of its
// reservation, room lines and hall lines; a reference with a guest part; the order of the
// lines, rooms and halls by the hotel setting, and the prices taken away.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ArrangementReportsFirmDayTest : public TReportActionTest {
protected:
    TArrangementReports* Open()
    {
        TArrangementReports* form = OpenThroughAction<TArrangementReports>("aArrangementReportsFirmday");
        if (form) {
            form->btnDepartmentsAll->click();
            form->cbIncludeWithOutDepartment->setChecked(true);
            form->cbShowRoom->setChecked(true);
            form->cbShowHall->setChecked(true);
            form->rbSortByFirmDay->setChecked(true);
            if (form->sbPPDay->isChecked())
                form->sbPPDay->click();
            form->sbAllArrangement->setChecked(false);
        }
        return form;
    }
    static TDateTime Day(int AOffset) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + AOffset); }
    static void SetPeriod(TArrangementReports& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetToDate(ATo);
        AForm.SetFromDate(AFrom);
    }
    static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression(S("\\s+")), S(" ")); }

    void PreviewShot(TArrangementReports& AForm, const char* AName)
    {
        AForm.Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), S(AName));
    }

    QString SpreadsheetCells(TArrangementReports& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        return Opened.isEmpty() ? QString() : SheetText(Opened.first());
    }

    // The references the run lists, in print order.
    static QList<int> Firms(TArrangementReports& AForm)
    {
        QList<int> refs;
        for (AForm.FirmList->First(); !AForm.FirmList->Eof(); AForm.FirmList->Next())
            refs << AForm.FirmList->FieldByName(S("ReferenceNumber"))->AsInteger();
        return refs;
    }

    // The page (form feeds split them) whose header shows the reference, empty for none.
    static QString PageOf(const QString& AText, int AReference)
    {
        const QRegularExpression ref(S("Ref\\. no\\.: %1\\b").arg(AReference));
        for (const QString& page : AText.split(QLatin1Char('\f')))
            if (ref.match(page).hasMatch())
                return page;
        return QString();
    }

    // A reservation's rooms per night by plain select: the rooms of its lines arriving that
    // night and of those staying over it, each line counted on the first reservation row it
    // belongs to, within the period.
    struct TNight {
        int Arrival = 0, Stay = 0;
    };
    std::map<QString, TNight> Nights(int AReference, TDateTime AFrom, TDateTime ATo)
    {
        std::map<QString, TNight> nights;
        const TDbResultSet rs = Query(S("SELECT r.ArrivalDate, r.DepartureDate, l.NumberOfRooms, l.LineNumber, r.GuestNumber "
                                        "FROM Reservations r "
                                        "JOIN ReservationRoomLineXtab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                                        "JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber "
                                        "WHERE r.ReferenceNumber = :R AND r.GuestNumber = (SELECT MIN(y.GuestNumber) FROM "
                                        "ReservationRoomLineXtab y WHERE y.LineNumber = l.LineNumber)"),
                                      {{S("R"), AReference}});
        const QString from = FormatDateTime(S("yyyymmdd"), AFrom), to = FormatDateTime(S("yyyymmdd"), ATo);
        for (const auto& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            const int rooms = int(row.at(2).AsInteger());
            for (QDate d = arrival; d < departure; d = d.addDays(1)) {
                const QString day = d.toString(S("yyyyMMdd"));
                if (day < from || day > to)
                    continue;
                if (d == arrival && row.at(3).AsInteger() != 0 && row.at(4).AsInteger() != -1)
                    nights[day].Arrival += rooms;
                else if (d > arrival)
                    nights[day].Stay += rooms;
            }
        }
        return nights;
    }
};

TEST_F(ArrangementReportsFirmDayTest, EachFirmPrintsItsHeaderLinesRoomsPerNightAndHalls)
{
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(6));
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report, form->Layout(S("ppFirmDayReport")));
    PreviewShot(*form, "arrangement_firmday_preview");
    const QString text = PdfText(*form, "arrangement_firmday");
    const QList<int> firms = Firms(*form);
    ASSERT_FALSE(firms.isEmpty());
    int nightsSeen = 0, hallsSeen = 0, linesSeen = 0;
    for (const int reference : firms) {
        SCOPED_TRACE(reference);
        const QString page = PageOf(text, reference);
        ASSERT_FALSE(page.isEmpty()) << text.toStdString();
        // Name and status as the reservation has them.
        const TDbResultSet res = Query(S("SELECT r.FirstName, r.LastName, r.Status FROM Reservations r "
                                         "WHERE r.ReferenceNumber = :R AND r.GuestNumber = 0"),
                                       {{S("R"), reference}});
        ASSERT_EQ(res.Rows.size(), 1u);
        const QString last = res.Rows.at(0).at(1).AsString().trimmed();
        if (!last.isEmpty())
            EXPECT_TRUE(page.contains(last)) << last.toStdString() << page.toStdString();
        const int status = int(res.Rows.at(0).at(2).AsInteger());
        EXPECT_TRUE(Flat(page).contains(ReservationStatusTexts.at(status))) << page.toStdString();
        // Each night's arrival and stay rooms in the rooms list.
        for (const auto& [day, night] : Nights(reference, Day(0), Day(6))) {
            const TDateTime d = TString::ToDateTime(day);
            const QRegularExpression row(S("^\\s*%1\\s+%2\\s+%3\\s+\\d+\\s+\\d+\\s+\\d+\\s+%4\\s")
                                             .arg(QRegularExpression::escape(FormatDateTime(S("dddd"), d).left(3)),
                                                  QRegularExpression::escape(FormatDateTime(S("ddddd"), d)))
                                             .arg(night.Arrival)
                                             .arg(night.Stay),
                                         QRegularExpression::MultilineOption);
            EXPECT_TRUE(row.match(page).hasMatch()) << day.toStdString() << " " << night.Arrival << "/" << night.Stay << page.toStdString();
            ++nightsSeen;
        }
        // Its hall lines in the period with their start time and pax.
        const TDbResultSet halls = Query(S("SELECT c.ArrivalTime, c.Adults + c.Children1 + c.Children2 FROM ReservationConferenceLine c "
                                           "WHERE c.ReferenceNumber = :R AND c.BookedConferenceRoomTypeNumber <> 0 AND c.DepartureDate >= :F AND c.ArrivalDate <= :T"),
                                         {{S("R"), reference},
                                          {S("F"), FormatDateTime(S("yyyymmdd"), Day(0))},
                                          {S("T"), FormatDateTime(S("yyyymmdd"), Day(6))}});
        for (const auto& row : halls.Rows) {
            EXPECT_TRUE(QRegularExpression(S("%1\\s.*\\s%2\\s").arg(row.at(0).AsString().trimmed().left(5)).arg(row.at(1).AsInteger()))
                            .match(page)
                            .hasMatch())
                << page.toStdString();
            ++hallsSeen;
        }
        // Its lines, each day under its title.
        form->ArrTable->SetFiltered(false);
        form->ArrTable->SetFilter(S("ReferenceNumber=") + QString::number(reference));
        form->ArrTable->SetFiltered(true);
        for (form->ArrTable->First(); !form->ArrTable->Eof(); form->ArrTable->Next()) {
            const TDateTime d = TString::ToDateTime(form->ArrTable->FieldByName(S("Date"))->AsString());
            EXPECT_TRUE(page.contains(S("Arrangement on %1 the %2").arg(FormatDateTime(S("dddd"), d), FormatDateTime(S("ddddd"), d))));
            EXPECT_TRUE(page.contains(form->ArrTable->FieldByName(S("WareText"))->AsString().trimmed().left(20)));
            ++linesSeen;
        }
    }
    EXPECT_GT(nightsSeen, 0);
    EXPECT_GT(hallsSeen, 0);
    EXPECT_GT(linesSeen, 0);
    const QString cells = SpreadsheetCells(*form);
    EXPECT_TRUE(cells.contains(S("Ref. no.: %1").arg(firms.first()))) << cells.toStdString();

    form->rblandscape->setChecked(true);
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppFirmDayReportLand")));
    PreviewShot(*form, "arrangement_firmday_landscape_preview");
    const QString land = PdfText(*form, "arrangement_firmday_land");
    for (const int reference : firms)
        EXPECT_FALSE(PageOf(land, reference).isEmpty()) << reference;
}

TEST_F(ArrangementReportsFirmDayTest, AGuestReferencePrintsThatGuestAloneAndTheReferenceTheWholeReservation)
{
    // A reservation with guest rows whose lines fall in the coming week.
    const TDbResultSet rs = Query(S("SELECT x.ReferenceNumber, MIN(x.GuestNumber) FROM ArrangementReservationsXtab x "
                                    "JOIN ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber "
                                    "WHERE x.GuestNumber > 0 AND al.[Date] >= :F AND al.[Date] <= :T GROUP BY x.ReferenceNumber"),
                                  {{S("F"), FormatDateTime(S("yyyymmdd"), Day(0))}, {S("T"), FormatDateTime(S("yyyymmdd"), Day(6))}});
    if (rs.Rows.empty())
        GTEST_SKIP() << "the demo has no guest rows with arrangement lines this week";
    const int reference = int(rs.Rows.at(0).at(0).AsInteger());
    const int guest = int(rs.Rows.at(0).at(1).AsInteger());
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(6));
    for (const bool withGuest : {true, false}) {
        SCOPED_TRACE(withGuest);
        form->ReferenceNumber_Mask->setText(withGuest ? S("%1/%2").arg(reference).arg(guest) : QString::number(reference));
        ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppFirmDayReport")));
        const QString text = PdfText(*form, withGuest ? "arrangement_firmday_guest" : "arrangement_firmday_reference");
        const QString shown = withGuest ? S("Ref. no.: %1/%2").arg(reference).arg(guest) : S("Ref. no.: %1 ").arg(reference);
        EXPECT_TRUE(Flat(text).contains(shown)) << text.toStdString();
        // The lines of the guest alone, or of every row of the reservation.
        const TDbResultSet lines = Query(S("SELECT COUNT(DISTINCT al.ArrangementLineNumber) FROM ArrangementLines al "
                                           "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                           "WHERE x.ReferenceNumber = :R AND (:G < 0 OR x.GuestNumber = :G)"),
                                         {{S("R"), reference}, {S("G"), withGuest ? guest : -1}});
        EXPECT_GT(lines.Rows.at(0).at(0).AsInteger(), 0);
        if (withGuest) {
            TArrangementQuery& q = *form->ArrTable;
            q.SetFiltered(false);
            for (q.First(); !q.Eof(); q.Next())
                EXPECT_EQ(q.FieldByName(S("GuestNumber"))->AsInteger(), guest);
        }
    }
}

TEST_F(ArrangementReportsFirmDayTest, TheHotelSettingOrdersLinesRoomsAndHallsAndNoPriceTakesEveryPriceAway)
{
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(6));
    form->cbShowPrice->setChecked(true);
    for (const bool linesFirst : {true, false}) {
        SCOPED_TRACE(linesFirst);
        THotelSetupTX::SetSettingBool(TSetting::hsShowArrLinesFirst, linesFirst);
        ASSERT_NE(form->PrepareNew(), nullptr);
        const QString text = PdfText(*form, linesFirst ? "arrangement_firmday_linesfirst" : "arrangement_firmday_roomsfirst");
        // On each page that has all three, their titles stand in the setting's order.
        int pages = 0;
        for (const QString& page : text.split(QLatin1Char('\f'))) {
            const QRegularExpression title(S("^\\s*(Arrangement|Rooms|Halls)\\s*$"), QRegularExpression::MultilineOption);
            QStringList order;
            for (auto it = title.globalMatch(page); it.hasNext();)
                order << it.next().captured(1);
            if (order.size() != 3)
                continue;
            ++pages;
            EXPECT_EQ(order, linesFirst ? QStringList{S("Arrangement"), S("Rooms"), S("Halls")}
                                        : QStringList{S("Rooms"), S("Halls"), S("Arrangement")});
        }
        EXPECT_GT(pages, 0) << text.toStdString();
        EXPECT_TRUE(text.contains(S("Total price")));
    }
    form->cbShowPrice->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const QString text = PdfText(*form, "arrangement_firmday_noprice");
    EXPECT_FALSE(text.contains(S("Price"), Qt::CaseInsensitive)) << text.toStdString();
}

}   // namespace
