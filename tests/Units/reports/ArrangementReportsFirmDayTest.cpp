// The arrangement report window's firm/day layout over the small demo hotel, opened through
// its catalogue action offscreen: previewed (screenshots), sent to PDF (read by pdftotext)
// and to a spreadsheet (read by openpyxl or xlrd); each firm's page against plain selects of its
// reservation and room lines and the halls the run lists; the order of the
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
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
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

    int nightsSeen = 0, linesSeen = 0;
    for (const int reference : firms) {
        SCOPED_TRACE(reference);
        const QString page = PageOf(text, reference);
        ASSERT_FALSE(page.isEmpty()) << text.toStdString();
        // Name and status as the reservation has them.
        const TDbResultSet res = Query(S("SELECT r.Status FROM Reservations r "
                                         "WHERE r.ReferenceNumber = :R AND r.GuestNumber = 0"),
                                       {{S("R"), reference}});
        ASSERT_EQ(res.Rows.size(), 1);
        ASSERT_TRUE(form->FirmList->Locate(S("ReferenceNumber"), Variant(reference)));
        const QString name = form->FirmList->FieldByName(S("ShownName"))->AsString().trimmed();
        EXPECT_TRUE(page.contains(name)) << name.toStdString() << page.toStdString();
        const int status = int(res.Rows.at(0).at(0).AsInteger());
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
        // The halls the run lists for it, each with its start time and pax.
        TArrangementHallsList& halls = *form->HallList;
        halls.SetFiltered(false);
        for (halls.First(); !halls.Eof(); halls.Next()) {
            if (halls.FieldByName(S("ReferenceNumber"))->AsInteger() != reference)
                continue;
            EXPECT_TRUE(QRegularExpression(S("%1\\s.*\\s%2\\s")
                                               .arg(halls.FieldByName(S("ArrivalTime"))->AsString().trimmed().left(5))
                                               .arg(halls.FieldByName(S("Pax"))->AsInteger()))
                            .match(page)
                            .hasMatch())
                << page.toStdString();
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
        // On each page with two or three of them, their titles stand in the setting's order.
        int pages = 0;
        for (const QString& page : text.split(QLatin1Char('\f'))) {
            const QRegularExpression title(S("^\\s*(Arrangement|Rooms|Halls)\\s*$"), QRegularExpression::MultilineOption);
            QStringList order;
            for (auto it = title.globalMatch(page); it.hasNext();)
                order << it.next().captured(1);
            if (order.size() < 2)
                continue;
            ++pages;
            QStringList want = linesFirst ? QStringList{S("Arrangement"), S("Rooms"), S("Halls")}
                                          : QStringList{S("Rooms"), S("Halls"), S("Arrangement")};
            want.erase(std::remove_if(want.begin(), want.end(), [&order](const QString& ATitle) { return !order.contains(ATitle); }),
                       want.end());
            EXPECT_EQ(order, want);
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
