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
#include "Units/data/BaseX.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <map>
#include <set>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ArrangementReportsFirmDayTest : public TReportActionTest {
protected:
    TArrangementReports* Open()
    {
        TArrangementReports* form = OpenThroughAction<TArrangementReports>("aArrangementReportsFirmday");
        if (form) {
            FWareGroups = TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, true);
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
    // The ware groups ticked when the window opened, as a comma list.
    QString FWareGroups;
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

    // The rows of a section ("Rooms", "Halls" or "Arrangement") of a page: the lines under its
    // title that begin with a day's name and a figure, up to the next title or page.
    static QStringList SectionRows(const QString& APage, const char* ATitle)
    {
        static const QRegularExpression title(S("^\\s*(Arrangement|Rooms|Halls)\\s*$"));
        static const QRegularExpression row(S("^\\s{0,8}\\S{3}\\s+\\d"));
        QStringList rows;
        bool inside = false;
        for (const QString& line : APage.split(QLatin1Char('\n'))) {
            // A page ends every section.
            if (line.startsWith(QLatin1Char('\f')))
                inside = false;
            const QRegularExpressionMatch m = title.match(line);
            if (m.hasMatch()) {
                inside = m.captured(1) == S(ATitle);
                continue;
            }
            if (inside && row.match(line).hasMatch() && !line.trimmed().startsWith(S("Day ")))
                rows << line;
        }
        return rows;
    }
    static QString DayTitle(const QString& AYyyymmdd)
    {
        const TDateTime d = TString::ToDateTime(AYyyymmdd);
        return S("Arrangement on %1 the %2").arg(FormatDateTime(S("dddd"), d), FormatDateTime(S("ddddd"), d));
    }
    // A room row of the night with its arrival and stay rooms.
    static QRegularExpression NightRow(const QString& AYyyymmdd, int AArrival, int AStay)
    {
        const TDateTime d = TString::ToDateTime(AYyyymmdd);
        return QRegularExpression(S("^\\s*%1\\s+%2\\s+%3\\s+\\d+\\s+\\d+\\s+\\d+\\s+%4\\s")
                                      .arg(QRegularExpression::escape(FormatDateTime(S("dddd"), d).left(3)),
                                           QRegularExpression::escape(FormatDateTime(S("ddddd"), d)))
                                      .arg(AArrival)
                                      .arg(AStay),
                                  QRegularExpression::MultilineOption);
    }
    // The days of a reservation's arrangement lines in the period of the ware groups the
    // window has ticked (and of its guest, from 0), and their number per day, by plain select.
    std::map<QString, int> LineDays(int AReference, TDateTime AFrom, TDateTime ATo, int AGuest = -1)
    {
        std::map<QString, int> days;
        const TDbResultSet rs = Query(S("SELECT a.Date FROM ArrangementLines a JOIN ArrangementReservationsXtab x "
                                        "ON x.ArrangementLineNumber = a.ArrangementLineNumber "
                                        "JOIN Ware w ON w.WareNumber = a.WareNumber "
                                        "WHERE x.ReferenceNumber = :R AND a.Date BETWEEN :F AND :T AND (:G < 0 OR x.GuestNumber = :G) "
                                        "AND w.WareGroupNumber IN (%1)")
                                          .arg(FWareGroups),
                                      {{S("R"), AReference},
                                       {S("F"), FormatDateTime(S("yyyymmdd"), AFrom)},
                                       {S("T"), FormatDateTime(S("yyyymmdd"), ATo)},
                                       {S("G"), AGuest}});
        for (const auto& row : rs.Rows)
            ++days[row.at(0).AsString().left(8)];
        return days;
    }
    // A reservation's hall lines on a day by plain select: lines of a booked status (a table
    // booking by its own), of the resource types given (empty: any).
    int HallLinesOn(int AReference, const QString& AYyyymmdd, const QString& AStatuses, const QString& AResourceTypes)
    {
        QString sql = S("SELECT COUNT(*) FROM ReservationConferenceLine l "
                        "LEFT JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = 0 "
                        "WHERE l.ReferenceNumber = :R AND l.ArrivalDate <= :D AND l.DepartureDate >= :D "
                        "AND ((l.TableBooking = 1 AND l.TableStatus IN (%1)) OR (ISNULL(l.TableBooking, 0) = 0 AND r.Status IN (%1)))")
                          .arg(AStatuses);
        if (!AResourceTypes.isEmpty())
            sql += S(" AND ISNULL(t.ResourceType, 0) IN (%1)").arg(AResourceTypes);
        const TDbResultSet rs = Query(sql, {{S("R"), AReference}, {S("D"), AYyyymmdd}});
        return rs.Rows.isEmpty() ? 0 : int(rs.Rows.at(0).at(0).AsInteger());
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
    form->cxcbHallRessourceType->SetCheckedAll();
    // Firm/day, and arrangement per day with its rooms and halls before or after each day's lines.
    for (const bool perDay : {false, true}) {
        SCOPED_TRACE(perDay);
        if (form->sbPPDay->isChecked() != perDay)
            form->sbPPDay->click();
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
}

TEST_F(ArrangementReportsFirmDayTest, ArrangementPerDayPrintsEachDateOfAFirmOnItsOwnPageWithThatDatesRoomsAndHalls)
{
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(6));
    form->sbPPDay->click();
    ASSERT_TRUE(form->sbPPDay->isChecked());
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    const QString statuses = form->GetStatusCSV();
    // Every resource type, and the default "Hall" alone: the halls printed are the lines of
    // the types asked for, the boardrooms of "Not defined" too when asked for.
    const struct {
        bool All;
        const char* ResourceTypes;
    } filters[] = {{true, ""}, {false, "1"}};
    int hallsSeen = 0, hallsLeftOut = 0;
    for (const auto& filter : filters) {
        SCOPED_TRACE(filter.ResourceTypes);
        if (filter.All)
            form->cxcbHallRessourceType->SetCheckedAll();
        else
            RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S(filter.ResourceTypes));
        ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppFirmDayReportPPD")));
        if (filter.All)
            PreviewShot(*form, "arrangement_perday_preview");
        const QString text = PdfText(*form, filter.All ? "arrangement_perday" : "arrangement_perday_halls");
        const QStringList pages = text.split(QLatin1Char('\f'));
        const QList<int> firms = Firms(*form);
        ASSERT_FALSE(firms.isEmpty());
        int expectedPages = 0;
        for (const int reference : firms) {
            SCOPED_TRACE(reference);
            const std::map<QString, TNight> nights = Nights(reference, Day(0), Day(6));
            const QRegularExpression ref(S("Ref\\. no\\.: %1\\b").arg(reference));
            for (const auto& [day, count] : LineDays(reference, Day(0), Day(6))) {
                SCOPED_TRACE(day.toStdString());
                ++expectedPages;
                QStringList own;
                for (const QString& page : pages)
                    if (page.contains(DayTitle(day)) && ref.match(page).hasMatch())
                        own << page;
                ASSERT_EQ(own.size(), 1) << text.toStdString();
                const QString& page = own.first();
                EXPECT_EQ(SectionRows(page, "Arrangement").size(), count) << page.toStdString();
                // That day's rooms, and no other night's.
                const QStringList rooms = SectionRows(page, "Rooms");
                const auto night = nights.find(day);
                if (night != nights.end()) {
                    EXPECT_TRUE(NightRow(day, night->second.Arrival, night->second.Stay).match(page).hasMatch()) << page.toStdString();
                    EXPECT_EQ(rooms.size(), 1) << page.toStdString();
                } else {
                    EXPECT_TRUE(rooms.isEmpty()) << page.toStdString();
                }
                // That day's hall lines of the types asked for.
                const int halls = HallLinesOn(reference, day, statuses, S(filter.ResourceTypes));
                EXPECT_EQ(SectionRows(page, "Halls").size(), halls) << page.toStdString();
                if (filter.All)
                    hallsSeen += halls;
                else
                    hallsLeftOut += HallLinesOn(reference, day, statuses, QString()) - halls;
            }
        }
        EXPECT_EQ(pages.size() - 1, expectedPages);
    }
    EXPECT_GT(hallsSeen, 0);
    EXPECT_GT(hallsLeftOut, 0);

    // Landscape: the same pages; the spreadsheet has the days' titles.
    form->rblandscape->setChecked(true);
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppFirmDayReportPPDLand")));
    PreviewShot(*form, "arrangement_perday_landscape_preview");
    const QString land = PdfText(*form, "arrangement_perday_land");
    const QString portrait = PdfText(*form, "arrangement_perday_land_again");
    EXPECT_EQ(land.count(QLatin1Char('\f')), portrait.count(QLatin1Char('\f')));
    const int first = Firms(*form).first();
    const QString cells = SpreadsheetCells(*form);
    EXPECT_TRUE(cells.contains(DayTitle(LineDays(first, Day(0), Day(6)).begin()->first))) << cells.toStdString();
}

TEST_F(ArrangementReportsFirmDayTest, DayFirmPrintsATitlePerDayAndFirmWithOnlyThatDaysRoomsAndLines)
{
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(6));
    form->rbSortByDayFirm->click();
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppDayFirm")));
    PreviewShot(*form, "arrangement_dayfirm_preview");
    const QString text = PdfText(*form, "arrangement_dayfirm");
    // Each firm's part runs from its reference to the next one's.
    const QRegularExpression ref(S("Ref\\. no\\.: (\\d+)"));
    std::vector<std::pair<int, QString>> parts;
    qsizetype from = -1;
    int current = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (from >= 0)
            parts.push_back({current, text.mid(from, m.capturedStart() - from)});
        from = m.capturedStart();
        current = m.captured(1).toInt();
    }
    if (from >= 0)
        parts.push_back({current, text.mid(from)});
    // The pairs of day and firm by plain select: the firms' days with lines.
    std::set<std::pair<int, QString>> expected;
    for (const int reference : Firms(*form))
        for (const auto& [day, count] : LineDays(reference, Day(0), Day(6)))
            expected.insert({reference, day});
    std::set<std::pair<int, QString>> printed;
    for (const auto& [reference, part] : parts) {
        SCOPED_TRACE(reference);
        QString day;
        for (const auto& [d, count] : LineDays(reference, Day(0), Day(6)))
            if (part.contains(DayTitle(d))) {
                EXPECT_TRUE(day.isEmpty()) << part.toStdString();
                day = d;
            }
        ASSERT_FALSE(day.isEmpty()) << part.toStdString();
        printed.insert({reference, day});
        EXPECT_EQ(SectionRows(part, "Arrangement").size(), LineDays(reference, Day(0), Day(6)).at(day)) << part.toStdString();
        // Only that day's rooms.
        const std::map<QString, TNight> nights = Nights(reference, Day(0), Day(6));
        const QStringList rooms = SectionRows(part, "Rooms");
        const auto night = nights.find(day);
        EXPECT_EQ(rooms.size(), night == nights.end() ? 0 : 1) << part.toStdString();
        if (night != nights.end())
            EXPECT_TRUE(NightRow(day, night->second.Arrival, night->second.Stay).match(part).hasMatch()) << part.toStdString();
    }
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(parts.size(), expected.size());

    form->rblandscape->setChecked(true);
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppDayFirmLand")));
    PreviewShot(*form, "arrangement_dayfirm_landscape_preview");
    const QString land = PdfText(*form, "arrangement_dayfirm_land");
    EXPECT_EQ(land.count(ref), text.count(ref));
    const QString cells = SpreadsheetCells(*form);
    EXPECT_TRUE(cells.contains(S("Ref. no.: %1").arg(parts.front().first))) << cells.toStdString();
}

// A firm's day longer than a page: its later pages open with the firm and the day on one
// line, and the firm header prints once.
TEST_F(ArrangementReportsFirmDayTest, DayFirmRepeatsTheFirmAndTheDayOnTheLaterPagesOfALongDay)
{
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(6));
    form->rbSortByDayFirm->click();
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppDayFirm")));
    const QList<int> firms = Firms(*form);
    ASSERT_FALSE(firms.isEmpty());
    const int reference = firms.first();
    const TDbResultSet rs = Query(S("SELECT a.ArrangementLineNumber, a.Date FROM ArrangementLines a JOIN ArrangementReservationsXtab x "
                                    "ON x.ArrangementLineNumber = a.ArrangementLineNumber JOIN Ware w ON w.WareNumber = a.WareNumber "
                                    "WHERE x.ReferenceNumber = :R AND a.Date BETWEEN :F AND :T AND w.WareGroupNumber IN (%1) "
                                    "ORDER BY a.Date, a.ArrangementLineNumber")
                                      .arg(FWareGroups),
                                  {{S("R"), reference}, {S("F"), FormatDateTime(S("yyyymmdd"), Day(0))}, {S("T"), FormatDateTime(S("yyyymmdd"), Day(6))}});
    ASSERT_FALSE(rs.Rows.isEmpty());
    const int line = rs.Rows.at(0).at(0).AsInteger();
    const QString day = rs.Rows.at(0).at(1).AsString().left(8);
    const QString before = TArrangementLineFX::GetArrangementLineNote(line);
    QStringList note;
    for (int i = 1; i <= 200; ++i)
        note << S("Long note line %1").arg(i);
    TArrangementLineFX::SaveArrangementLineNote(TXState::GetDefaultState(), line, note.join(QLatin1Char('\n')));
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppDayFirm")));
    const QString text = PdfText(*form, "arrangement_dayfirm_long");
    TArrangementLineFX::SaveArrangementLineNote(TXState::GetDefaultState(), line, before);

    int headers = 0, continued = 0;
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        const qsizetype noted = page.indexOf(S("Long note line"));
        if (noted < 0)
            continue;
        if (page.contains(S("Ref. no.: %1").arg(reference))) {
            ++headers;
            continue;
        }
        ++continued;
        SCOPED_TRACE(page.toStdString());
        const qsizetype title = page.indexOf(DayTitle(day));
        EXPECT_GE(title, 0);
        EXPECT_LT(title, noted);
        EXPECT_FALSE(page.contains(S("Arrival: ")));
    }
    EXPECT_EQ(headers, 1);
    EXPECT_GE(continued, 1);
}

TEST_F(ArrangementReportsFirmDayTest, AReferenceWithAGuestPartPrintsThatGuestAloneAndTheReferenceAloneTheWholeReservation)
{
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    form->btnWareGroupsAll->click();
    FWareGroups = TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, true);
    // A guest of a reservation with lines of its own, the reservation with more.
    const TDbResultSet guests = Query(S("SELECT DISTINCT x.ReferenceNumber, x.GuestNumber FROM ArrangementReservationsXtab x "
                                        "WHERE x.GuestNumber > 0 ORDER BY x.ReferenceNumber, x.GuestNumber"));
    int reference = 0, guest = 0;
    const auto lines = [this, &reference](int AGuest) {
        int n = 0;
        for (const auto& [day, count] : LineDays(reference, TDateTime(0.0), TDateTime(double(Day(0)) + 3650), AGuest))
            n += count;
        return n;
    };
    for (const auto& row : guests.Rows) {
        reference = int(row.at(0).AsInteger());
        guest = int(row.at(1).AsInteger());
        if (lines(guest) > 0 && lines(-1) > lines(guest))
            break;
    }
    ASSERT_GT(lines(guest), 0) << FWareGroups.toStdString();
    ASSERT_GT(lines(-1), lines(guest));
    SetPeriod(*form, Day(0), Day(6));
    const struct {
        QString Typed;
        QString Shown;
        int Guest;
    } cases[] = {{S("%1/%2").arg(reference).arg(guest), S("Ref. no.: %1/%2").arg(reference).arg(guest), guest},
                 {QString::number(reference), S("Ref. no.: %1").arg(reference), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        // As the main window hands a reference over: the field set, every arrangement shown.
        form->ReferenceNumber_Mask->setText(c.Typed);
        form->sbAllArrangement->setChecked(true);
        ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppFirmDayReport")));
        const QString text = PdfText(*form, c.Guest > 0 ? "arrangement_firmday_guest" : "arrangement_firmday_reference");
        EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(c.Shown) + S("(?![/\\d])")).match(text).hasMatch()) << text.toStdString();
        int printed = 0;
        for (const QString& page : text.split(QLatin1Char('\f')))
            printed += int(SectionRows(page, "Arrangement").size());
        EXPECT_EQ(printed, lines(c.Guest)) << text.toStdString();
    }
}

// The firm/day preparation shows the progress window while it reads the arrangement lines;
// its Cancel stops it without a preview, and the window then previews the period as before.
TEST_F(ArrangementReportsFirmDayTest, CancelStopsThePreparationWithoutAPreviewAndTheWindowStaysUsable)
{
    TArrangementReports* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(-7), Day(13));
    const auto previews = [this] { return Main->findChildren<TrbPrintPreview*>().size(); };
    const qsizetype before = previews();
    {
        const TCancelWhenProgressShows cancel(*form);
        form->Preview();
        EXPECT_TRUE(cancel.Clicked());
    }
    EXPECT_TRUE(ReportProgress::Cancelled(*form));
    EXPECT_EQ(previews(), before);
    EXPECT_EQ(form->Splash(), nullptr);
    // The lines it read stop at the cancel: fewer than the whole period's.
    const int cancelledLines = form->ArrTable && form->ArrTable->Active() ? form->ArrTable->RecordCount() : 0;

    form->Preview();
    EXPECT_FALSE(ReportProgress::Cancelled(*form));
    EXPECT_EQ(previews(), before + 1);
    ASSERT_NE(form->ArrTable, nullptr);
    EXPECT_GT(form->ArrTable->RecordCount(), 1);
    EXPECT_LT(cancelledLines, form->ArrTable->RecordCount());
    EXPECT_FALSE(Firms(*form).isEmpty());
}

}   // namespace
