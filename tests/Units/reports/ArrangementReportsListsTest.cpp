// The arrangement report window's printed lists over the small demo hotel, opened through
// their catalogue actions on the offscreen platform: ware/time, arrival time and
// reservation/firm/time previewed (screenshots), sent to PDF (read by pdftotext) and to a
// spreadsheet (read by openpyxl or xlrd), their pieces, lines, room counts and turnovers
// against plain selects; the staff names of the hall column, the deposits read once per
// reservation, the day-note box of a day without status row and a run without lines; and of
// the firm/day kind, the rooms and halls per day, the firm header's texts and the day title.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/lists/ArrangementTable.h"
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

class ArrangementReportsListsTest : public TReportActionTest {
protected:
    TArrangementReports* Open(const char* AAction) { return OpenThroughAction<TArrangementReports>(AAction); }
    static TDateTime Day(int AOffset) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + AOffset); }
    static void SetPeriod(TArrangementReports& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetToDate(ATo);
        AForm.SetFromDate(AFrom);
    }
    static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression(S("\\s+")), S(" ")); }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TArrangementReports& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    void PreviewShot(TArrangementReports& AForm, const char* AName)
    {
        AForm.Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), S(AName));
    }

    // An arrangement line of a reservation row as a plain select finds it: its day (a time
    // before the day's start sorts last in its day, it moves to no other) and its pieces on that row
    // (a guest row's even share of the line, the remainder to the lowest guest numbers).
    struct TLine {
        int Line = 0, Reference = 0, Guest = 0, Pieces = 0, Ware = 0;
        QString WareText, Time;
        QDate Day;
    };
    QList<TLine> Lines(const TArrangementReports& AForm) const
    {
        const TDateTime AFrom = AForm.GetFromDate(), ATo = AForm.GetToDate();
        const QList<int> AStatuses = Statuses(AForm);
        // The wares the window lists and keeps checked.
        std::set<int> wares;
        for (int i = 0; i < AForm.clWare->Count(); ++i)
            if (AForm.clWare->Checked(i))
                wares.insert(AForm.clWare->Objects(i));
        const TDbResultSet rs = Query(S("SELECT al.ArrangementLineNumber, x.ReferenceNumber, x.GuestNumber, al.Pieces, al.WareNumber, "
                                        "al.WareText, al.[Date], al.[Time], r.Status, w.Type "
                                        "FROM ArrangementLines al "
                                        "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                        "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
                                        "JOIN Ware w ON w.WareNumber = al.WareNumber "
                                        "WHERE m.HOTELNUMBER = 1 AND x.ReferenceNumber > 0 AND EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab d "
                                        "WHERE d.FK_ArrangementLineNumber = al.ArrangementLineNumber)"));
        // The guest rows of each line and reservation, for the shares.
        std::map<std::pair<int, int>, QList<int>> guests;
        for (const auto& row : rs.Rows)
            if (row.at(2).AsInteger() > 0)
                guests[{int(row.at(0).AsInteger()), int(row.at(1).AsInteger())}] << int(row.at(2).AsInteger());
        const QDate from = QDateFromDateTime(AFrom), to = QDateFromDateTime(ATo);
        QList<TLine> lines;
        for (const auto& row : rs.Rows) {
            const QDate date = QDate::fromString(row.at(6).AsString().left(8), S("yyyyMMdd"));
            const QString time = row.at(7).AsString().left(5).rightJustified(5, QLatin1Char('0'));
            const QDate working = date;
            if (working < from || working > to || !AStatuses.contains(int(row.at(8).AsInteger())) || row.at(9).AsInteger() != 0 || !wares.count(int(row.at(4).AsInteger())))
                continue;
            TLine l{int(row.at(0).AsInteger()), int(row.at(1).AsInteger()), int(row.at(2).AsInteger()), int(row.at(3).AsInteger()),
                    int(row.at(4).AsInteger()), row.at(5).AsString().trimmed(), time, working};
            if (l.Guest > 0) {
                QList<int> rows = guests[{l.Line, l.Reference}];
                std::sort(rows.begin(), rows.end());
                rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
                const int at = int(rows.indexOf(l.Guest));
                l.Pieces = l.Pieces / int(rows.size()) + (at < l.Pieces % int(rows.size()) ? 1 : 0);
            }
            lines << l;
        }
        return lines;
    }

    // The ordinals of the ticked reservation statuses, Confirmed (0) to No-show (8).
    static QList<int> Statuses(const TArrangementReports& AForm)
    {
        QList<int> statuses;
        const QCheckBox* byStatus[] = {AForm.cbConfirmed, AForm.cbProvisional, AForm.cbGuaranteed, AForm.cbWaitingList, AForm.cbTentativ,
                                       AForm.cbInHouse,   AForm.cbOutOfHouse,  AForm.cbXCancelled, AForm.cbNoShow};
        for (int i = 0; i < 9; ++i)
            if (byStatus[i]->isChecked())
                statuses << i;
        return statuses;
    }

    // The fields of a firm's room lines that the rooms per day read.
    static void RoomLineFields(TClientDataSet& ARooms)
    {
        for (const char* f : {"ArrivalDate", "DepartureDate", "TotalArrivalDate", "TotalDepartureDate"})
            ARooms.FieldDefs().Add(S(f), TFieldType::ftString, 20);
        for (const char* f : {"LineNumber", "GuestNumber", "NumberOfRooms", "Adults", "Children1", "Children2"})
            ARooms.FieldDefs().Add(S(f), TFieldType::ftInteger, 0);
        ARooms.CreateDataSet();
    }

    // Every department, no line without one: the plain select's department rule.
    static void AllDepartments(TArrangementReports& AForm)
    {
        AForm.btnDepartmentsAll->click();
        AForm.cbIncludeWithOutDepartment->setChecked(false);
    }
};

TEST_F(ArrangementReportsListsTest, WareTimePrintsEachDaysPiecesPerWareAsTheLinesSum)
{
    TArrangementReports* form = Open("aArrangementReportsWareTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(2));
    AllDepartments(*form);
    form->cbIncludeWaregroups->setChecked(true);
    form->rbSortAlpha->setChecked(true);
    const QList<TLine> lines = Lines(*form);
    ASSERT_FALSE(lines.isEmpty());
    std::map<std::pair<QDate, QString>, int> expected;
    for (const TLine& l : lines)
        expected[{l.Day, l.WareText}] += l.Pieces;

    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report, form->Layout(S("ppWareGrpTimeReport")));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Arrangement report"));
    PreviewShot(*form, "arrangement_waretime_preview");
    const QString text = PdfText(*form, "arrangement_waretime");
    // The ware totals under each day's header: pieces, ware and "Total".
    std::map<std::pair<QDate, QString>, int> printed;
    QDate day;
    const QRegularExpression dayLine(S("^\\s*\\S+day (\\S+)\\s*$"));
    const QRegularExpression totalLine(S("^\\s*(\\d+)\\s+(.+?)\\s+Total\\s*$"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (const auto m = dayLine.match(line); m.hasMatch())
            day = QDateFromDateTime(StrToDate(m.captured(1)));
        else if (const auto t = totalLine.match(line); t.hasMatch())
            printed[{day, t.captured(2).trimmed()}] += t.captured(1).toInt();
    }
    EXPECT_EQ(printed, expected) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Page 1 of"))) << text.toStdString();

    // An unchecked ware's lines are gone.
    const TLine gone = lines.first();
    const int index = form->clWare->IndexOfObject(gone.Ware);
    ASSERT_GE(index, 0);
    form->clWare->SetChecked(index, false);
    const QString without = PdfText(*form, "arrangement_waretime_without");
    EXPECT_FALSE(without.contains(gone.WareText)) << without.toStdString();

    const QString cells = SpreadsheetCells(*form);
    EXPECT_TRUE(cells.contains(lines.last().WareText)) << cells.toStdString();
}

TEST_F(ArrangementReportsListsTest, ArrivalTimePrintsEachLineOnceAndTheReferenceOrderTitlesByReference)
{
    TArrangementReports* form = Open("aArrangementReportsArrTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(1), Day(1));
    AllDepartments(*form);
    form->rbArrTimeTime->setChecked(true);
    const QList<TLine> lines = Lines(*form);
    ASSERT_FALSE(lines.isEmpty());
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report, form->Layout(S("ppArrTimeReport")));
    PreviewShot(*form, "arrangement_arrtime_preview");
    const QString text = PdfText(*form, "arrangement_arrtime");
    // Each line of the day: its time, pieces, ware and reference on one printed row.
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (const TLine& l : lines) {
        SCOPED_TRACE(l.Line);
        const QRegularExpression row(S("^\\s*%1\\s.*\\b%2\\s+%3\\b.*\\b%4\\b")
                                         .arg(QRegularExpression::escape(l.Time), QString::number(l.Pieces),
                                              QRegularExpression::escape(l.WareText), QString::number(l.Reference)));
        int found = 0;
        for (const QString& r : rows)
            found += row.match(r).hasMatch() ? 1 : 0;
        const int same = int(std::count_if(lines.begin(), lines.end(), [&l](const TLine& o) {
            return o.Time == l.Time && o.Pieces == l.Pieces && o.WareText == l.WareText && o.Reference == l.Reference;
        }));
        EXPECT_EQ(found, same) << text.toStdString();
    }
    const QString cells = SpreadsheetCells(*form);
    EXPECT_TRUE(cells.contains(lines.first().WareText)) << cells.toStdString();

    // By reference with a page each: every reference's page titled by it.
    form->rbArrTimeSortByRef->setChecked(true);
    form->sbPagePerDay->setChecked(true);
    const QString byRef = PdfText(*form, "arrangement_arrtime_ref");
    std::set<int> references;
    for (const TLine& l : lines)
        references.insert(l.Reference);
    for (const int reference : references)
        EXPECT_EQ(byRef.count(S("Arrangement/Time for Ref.: %1").arg(reference)), 1) << reference << byRef.toStdString();
    EXPECT_FALSE(byRef.contains(S("Arrangement/Time on ")));
    form->sbPagePerDay->setChecked(false);
    form->rblandscape->setChecked(true);
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppLArrTime")));
    PreviewShot(*form, "arrangement_arrtime_landscape_preview");
    const QString land = PdfText(*form, "arrangement_arrtime_landscape");
    EXPECT_TRUE(land.contains(lines.first().WareText)) << land.toStdString();
}

TEST_F(ArrangementReportsListsTest, StaffNamesOfTheHallColumnAreShortenedByTheirLengthAndBlank)
{
    const struct {
        const char* Name;
        const char* Printed;
    } cases[] = {{"Sø", "Sø"}, {"Søren Bo", "SøBo"}, {"Christian", "Christ"}, {"Anders", "Anders"}, {"Ann Marie", "AnMa"}};
    for (const auto& c : cases)
        EXPECT_EQ(TArrangementReports::StaffName(S(c.Name)), S(c.Printed)) << c.Name;
}

TEST_F(ArrangementReportsListsTest, TheArrivalTimeHallColumnPrintsTheHallAndTheShortenedStaffHall)
{
    SetSetting(TSetting::hsUseDepTimeInArrangement, S("1"));
    const int staffHall = QueryInt(S("SELECT MIN(FK_HallNumber) FROM ArrangementLines WHERE FK_HallNumber IS NOT NULL"));
    ASSERT_GT(staffHall, 0);
    const QString day = Query(S("SELECT MIN([Date]) FROM ArrangementLines WHERE FK_HallNumber = %1").arg(staffHall)).Value(0, 0).AsString();
    for (const char* name : {"Sø", "Søren Bo", "Christian"}) {
        SCOPED_TRACE(name);
        Execute(S("UPDATE ConferenceRooms SET Name = :N WHERE ConferenceRoomNumber = :H"), {{S("N"), S(name)}, {S("H"), staffHall}});
        TArrangementReports* form = Open("aArrangementReportsArrTime");
        ASSERT_NE(form, nullptr);
        const TDateTime date = StrToDate(FormatDateTime(S("ddddd"), TString::ToDateTime(day)));
        SetPeriod(*form, date, date);
        AllDepartments(*form);
        form->bbtnSelectAllStatus->click();
        const QString text = PdfText(*form, "arrangement_arrtime_staff");
        EXPECT_TRUE(text.contains(S("/") + TArrangementReports::StaffName(S(name)))) << text.toStdString();
    }
}

TEST_F(ArrangementReportsListsTest, DepositsAreReadOncePerReservationAndNoDepositPrintsZeros)
{
    TArrangementReports* form = Open("aArrangementReportsWareTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(-3), Day(6));
    AllDepartments(*form);
    form->cbShowDeposit->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const QString text = PdfText(*form, "arrangement_deposits");
    EXPECT_TRUE(text.contains(S("Deposit"))) << text.toStdString();
    EXPECT_FALSE(text.contains(S("Total price")));
    // Each reservation of the list is read once per run (the PDF's two passes included).
    std::set<int> references;
    TArrangementQuery& lines = *form->ArrTable;
    for (lines.First(); !lines.Eof(); lines.Next())
        references.insert(lines.FieldByName(S("ReferenceNumber"))->AsInteger());
    EXPECT_EQ(form->DepositReads(), int(references.size()));
    // The wanted deposit of each reservation against the deposit follow-ups.
    int withoutDeposit = 0;
    for (const int reference : references) {
        const TDepositEntry entry = form->DepositOf(QString::number(reference));
        const double wanted = Query(S("SELECT COALESCE(SUM(f.DepositAmount), 0) FROM FollowUp f JOIN ReservationFollowUpXTab x "
                                      "ON x.FollowUpNumber = f.FollowUpNumber WHERE f.Type = 15 AND f.State IN (1, 2, 3) "
                                      "AND x.ReferenceNumber = :R"),
                                    {{S("R"), reference}})
                                  .Value(0, 0)
                                  .AsFloat();
        EXPECT_DOUBLE_EQ(entry.Wanted, wanted) << reference;
        if (wanted == 0) {
            ++withoutDeposit;
            EXPECT_EQ(entry.Paid, 0);
            EXPECT_EQ(entry.Diff, 0);
        }
    }
    EXPECT_GT(withoutDeposit, 0);
}

TEST_F(ArrangementReportsListsTest, ADayWithoutStatusRowHasAWhiteEmptyNoteBox)
{
    TArrangementReports* form = Open("aArrangementReportsArrTime");
    ASSERT_NE(form, nullptr);
    form->FSelectHotelNumber = 1;
    Execute(S("DELETE FROM RoomBookingStatus WHERE HotelNumber = 1"));
    const TArrangementReports::TDayNotes notes = form->DayNotesOf(FormatDateTime(S("yyyymmdd"), Day(3)));
    EXPECT_EQ(notes.Colour, 0xFFFFFF);
    EXPECT_TRUE(notes.SalesNote.isEmpty());
    EXPECT_TRUE(notes.ActivityNote.isEmpty());
}

TEST_F(ArrangementReportsListsTest, ARunWithoutLinesTellsTheUserAndReturnsNoLayout)
{
    for (const char* action : {"aArrangementReportsWareTime", "aArrangementReportsArrTime", "aArrangementReportsResFirmTime"}) {
        SCOPED_TRACE(action);
        TArrangementReports* form = Open(action);
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, Day(400), Day(401));
        QStringList messages;
        AnswerMessage(messages);
        EXPECT_EQ(form->PrepareNew(), nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages, QStringList{S("There are no arrangements in selected criteria.")});
    }
}

TEST_F(ArrangementReportsListsTest, ReservationFirmTimeCountsEachReservationsRoomsAndItsTurnover)
{
    TArrangementReports* form = Open("aArrangementReportsResFirmTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(1), Day(1));
    AllDepartments(*form);
    form->rbSortByStaff->setChecked(true);
    form->cbRoomCountAndTurnover->setChecked(true);
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report, form->Layout(S("ppFirmResTimeReport")));
    PreviewShot(*form, "arrangement_resfirmtime_preview");
    const QString text = PdfText(*form, "arrangement_resfirmtime");
    std::set<int> references;
    TArrangementQuery& lines = *form->ArrTable;
    for (lines.First(); !lines.Eof(); lines.Next())
        references.insert(lines.FieldByName(S("ReferenceNumber"))->AsInteger());
    ASSERT_FALSE(references.empty());
    const QString day = FormatDateTime(S("yyyymmdd"), Day(1));
    int counted = 0;
    for (const int reference : references) {
        const TDbResultSet rooms = Query(S("SELECT t.Type, SUM(l.NumberOfRooms) FROM ReservationRoomline l "
                                           "JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LINENUMBER "
                                           "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                           "JOIN RoomTypes t ON t.RoomTypeNumber = l.BookedTypeNumber "
                                           "WHERE r.ReferenceNumber = :R AND ((r.GuestNumber = 0 AND l.DepartureDate > :D AND l.ArrivalDate <= :D) "
                                           "OR (r.GuestNumber > 0 AND r.DepartureDate > :D AND r.ArrivalDate <= :D)) GROUP BY t.Type"),
                                         {{S("R"), reference}, {S("D"), day}});
        for (const auto& row : rooms.Rows) {
            ++counted;
            EXPECT_TRUE(text.contains(S("Rooms %1: %2").arg(row.at(0).AsString().trimmed()).arg(row.at(1).AsInteger())))
                << reference << text.toStdString();
        }
    }
    EXPECT_GT(counted, 0);
    const QString cells = SpreadsheetCells(*form);
    EXPECT_TRUE(cells.contains(S("Room turnover"))) << cells.toStdString();
    form->rblandscape->setChecked(true);
    ASSERT_EQ(form->PrepareNew(), form->Layout(S("ppLFirmResTimeReport")));
    PreviewShot(*form, "arrangement_resfirmtime_landscape_preview");
}

TEST_F(ArrangementReportsListsTest, TheRoomTurnoverIsTheDaysRoomPriceTimesTheVATFactorWhenAsked)
{
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsVATFactor, 80, GetLoginSMX().HotelCustomerNumber()));
    TArrangementReports* form = Open("aArrangementReportsResFirmTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(1), Day(1));
    AllDepartments(*form);
    form->rbSortByStaff->setChecked(true);
    form->cbRoomCountAndTurnover->setChecked(true);
    // The turnovers and the staff groups' totals as printed, in print order.
    const QRegularExpression amount(S("Room turnover: (\\S+)"));
    const QRegularExpression total(S("Room turnover total: (\\S+)"));
    const auto printed = [&](const QString& AText, const QRegularExpression& AWhat) {
        QList<double> values;
        for (auto it = AWhat.globalMatch(AText); it.hasNext();)
            values << StrToFloat(it.next().captured(1).remove(FormatSettings().ThousandSeparator));
        return values;
    };
    QList<double> plain, withVAT;
    for (const bool vat : {false, true}) {
        SCOPED_TRACE(vat);
        form->cbCalcWithVATFactor->setChecked(vat);
        const QString text = PdfText(*form, vat ? "arrangement_turnover_vat" : "arrangement_turnover");
        const QList<double> turnovers = printed(text, amount);
        ASSERT_FALSE(turnovers.isEmpty()) << text.toStdString();
        (vat ? withVAT : plain) = turnovers;
        // A staff group's total is the sum of its reservations' turnovers.
        const QList<double> totals = printed(text, total);
        ASSERT_FALSE(totals.isEmpty());
        double all = 0;
        for (const double t : turnovers)
            all += t;
        double sum = 0;
        for (const double t : totals)
            sum += t;
        EXPECT_NEAR(sum, all, 0.01 * turnovers.size());
    }
    ASSERT_EQ(plain.size(), withVAT.size());
    for (int i = 0; i < plain.size(); ++i)
        EXPECT_NEAR(withVAT[i], plain[i] * 0.8, 0.01) << i;
    EXPECT_GT(*std::max_element(plain.begin(), plain.end()), 0);
}

TEST_F(ArrangementReportsListsTest, EachReservationHeaderShowsItsOwnNotesThoughItsDaysShareOneRead)
{
    TArrangementReports* form = Open("aArrangementReportsResFirmTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(-3), Day(6));
    AllDepartments(*form);
    form->cbShowResNotes->setChecked(true);
    // A reservation's header: its reference (with "/guest" for a guest row), then its name.
    const QRegularExpression header(S("^\\s+(\\d{4,}(?:/\\d+)?) +\\D"));
    const QRegularExpression note(S("Reception of (\\S+)"));
    // Without the name-list reservations every header is the booking's; with them a guest
    // row's header is its guest's.
    for (const bool nameList : {false, true}) {
        SCOPED_TRACE(nameList);
        form->cbShowNameListRes->setChecked(nameList);
        ASSERT_NE(form->PrepareNew(), nullptr);
        // Each reservation row of the list gets a reception note naming it.
        std::set<std::pair<int, int>> rows;
        TArrangementQuery& lines = *form->ArrTable;
        for (lines.First(); !lines.Eof(); lines.Next())
            rows.insert({lines.FieldByName(S("ReferenceNumber"))->AsInteger(), nameList ? lines.FieldByName(S("GuestNumber"))->AsInteger() : 0});
        ASSERT_GT(rows.size(), 1u);
        for (const auto& [reference, guest] : rows) {
            const TDbParams keys{{S("R"), reference}, {S("G"), guest}};
            Execute(S("DELETE FROM ReservationNotes WHERE ReferenceNumber = :R AND GuestNumber = :G AND NotePage = 1"), keys);
            const QString name = guest > 0 ? S("%1/%2").arg(reference).arg(guest) : QString::number(reference);
            Execute(S("INSERT INTO ReservationNotes (ReferenceNumber, GuestNumber, NotePage, Text, FK_HotelCustomerNumber) "
                      "VALUES (:R, :G, 1, :T, -1)"),
                    {{S("R"), reference}, {S("G"), guest}, {S("T"), S("Reception of ") + name}});
        }
        const int readsBefore = form->FullFirmDataReads();
        const QString text = PdfText(*form, nameList ? "arrangement_resfirmtime_guest_notes" : "arrangement_resfirmtime_notes");
        // Every header shows the note of its own reservation row, and only that one.
        int headers = 0;
        QString current;
        QStringList shown;
        const auto endOfHeader = [&] {
            if (!current.isEmpty())
                EXPECT_EQ(shown, QStringList{current}) << text.toStdString();
            shown.clear();
        };
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch m = header.match(line); m.hasMatch()) {
                endOfHeader();
                current = m.captured(1);
                ++headers;
            }
            for (auto it = note.globalMatch(line); it.hasNext();)
                shown << it.next().captured(1);
        }
        endOfHeader();
        // The headers of a reservation's days repeat; its data is read once in the run.
        EXPECT_GT(headers, int(rows.size()));
        EXPECT_EQ(form->FullFirmDataReads() - readsBefore, int(rows.size()));
    }
}

TEST_F(ArrangementReportsListsTest, AFirmsRoomLinesCountAsArrivalsOnTheirFirstNightAndAsStaysAfter)
{
    TArrangementReports* form = Open("aArrangementReportsFirmday");
    ASSERT_NE(form, nullptr);
    // Room lines of one firm: arrival, departure, line number, guest, rooms, adults.
    struct TRoom {
        const char *Arrival, *Departure;
        int Line, Guest, Rooms, Adults;
    };
    struct TDay {
        const char* Day;
        int ArrRooms, StayRooms, ArrAdults, StayAdults;
    };
    const struct {
        const char* Name;
        QList<TRoom> Rooms;
        QList<TDay> Days;
    } cases[] = {
        {"arriving and departing the same day counts on no day", {{"20250310", "20250310", 1, 0, 1, 2}}, {}},
        {"a reservation's line counts its adults per room",
         {{"20250310", "20250312", 1, 0, 2, 2}},
         {{"20250310", 2, 0, 4, 0}, {"20250311", 0, 2, 0, 4}}},
        {"guest -1 adds nothing on arrival but on each stay day",
         {{"20250310", "20250313", 1, -1, 1, 2}},
         {{"20250310", 0, 0, 0, 0}, {"20250311", 0, 1, 0, 2}, {"20250312", 0, 1, 0, 2}}},
        {"a guest row counts its adults as they stand",
         {{"20250311", "20250312", 2, 1, 1, 1}, {"20250310", "20250312", 1, 0, 1, 2}},
         {{"20250310", 1, 0, 2, 0}, {"20250311", 1, 1, 1, 2}}},
        {"line 0 adds nothing on arrival", {{"20250310", "20250311", 0, 0, 1, 2}}, {{"20250310", 0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TClientDataSet rooms;
        RoomLineFields(rooms);
        QString first = S("99999999"), last = S("00000000");
        for (const TRoom& r : c.Rooms) {
            first = std::min(first, S(r.Arrival));
            last = std::max(last, S(r.Departure));
        }
        for (const TRoom& r : c.Rooms)
            rooms.AppendRecord({Variant(S(r.Arrival)), Variant(S(r.Departure)), Variant(first), Variant(last), Variant(r.Line),
                                Variant(r.Guest), Variant(r.Rooms), Variant(r.Adults), Variant(0), Variant(0)});
        TClientDataSet& days = *form->RoomListMemTable;
        TArrangementReports::FillRoomDays(rooms, TString::ToDateTime(S("20250301")), TString::ToDateTime(S("20250331")), true, days);
        QList<QList<int>> got, want;
        QStringList gotDays, wantDays;
        for (days.First(); !days.Eof(); days.Next()) {
            gotDays << days.FieldByName(S("ArrivalDate"))->AsString();
            got << QList<int>{days.FieldByName(S("ArrRooms"))->AsInteger(), days.FieldByName(S("StayRooms"))->AsInteger(),
                              days.FieldByName(S("ArrAdults"))->AsInteger(), days.FieldByName(S("StayAdults"))->AsInteger(),
                              days.FieldByName(S("TotalRooms"))->AsInteger()};
        }
        for (const TDay& d : c.Days) {
            wantDays << S(d.Day);
            want << QList<int>{d.ArrRooms, d.StayRooms, d.ArrAdults, d.StayAdults, d.ArrRooms + d.StayRooms};
        }
        EXPECT_EQ(gotDays, wantDays);
        EXPECT_EQ(got, want);
    }
    // Outside the period no night is counted; without the period limit every night is.
    TClientDataSet& days = *form->RoomListMemTable;
    TClientDataSet rooms;
    RoomLineFields(rooms);
    rooms.AppendRecord({Variant(S("20250310")), Variant(S("20250313")), Variant(S("20250310")), Variant(S("20250313")), Variant(1), Variant(0),
                        Variant(1), Variant(1), Variant(0), Variant(0)});
    TArrangementReports::FillRoomDays(rooms, TString::ToDateTime(S("20250311")), TString::ToDateTime(S("20250311")), true, days);
    EXPECT_EQ(days.RecordCount(), 1);
    TArrangementReports::FillRoomDays(rooms, TString::ToDateTime(S("20250311")), TString::ToDateTime(S("20250311")), false, days);
    EXPECT_EQ(days.RecordCount(), 3);
    // Given rows, only those are read (a firm's rows of the whole period's list); none given
    // leaves no night.
    rooms.AppendRecord({Variant(S("20250320")), Variant(S("20250322")), Variant(S("20250320")), Variant(S("20250322")), Variant(2), Variant(0),
                        Variant(3), Variant(2), Variant(0), Variant(0)});
    const std::vector<TBookmark> second{rooms.GetBookmark()};
    const TDateTime from = TString::ToDateTime(S("20250301")), to = TString::ToDateTime(S("20250331"));
    TArrangementReports::FillRoomDays(rooms, from, to, true, days, &second);
    QStringList nights;
    QList<int> counts;
    for (days.First(); !days.Eof(); days.Next()) {
        nights << days.FieldByName(S("ArrivalDate"))->AsString();
        counts << days.FieldByName(S("TotalRooms"))->AsInteger() << days.FieldByName(S("TotalPax"))->AsInteger();
    }
    EXPECT_EQ(nights, (QStringList{S("20250320"), S("20250321")}));
    EXPECT_EQ(counts, (QList<int>{3, 6, 3, 6}));
    const std::vector<TBookmark> none;
    TArrangementReports::FillRoomDays(rooms, from, to, true, days, &none);
    EXPECT_EQ(days.RecordCount(), 0);
}

TEST_F(ArrangementReportsListsTest, AFirmsHallLinesGetARowForEachDayOfTheirStayBothEndsIncluded)
{
    TArrangementReports* form = Open("aArrangementReportsFirmday");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(-10), Day(10));
    QStringList messages;
    AnswerMessage(messages);
    form->PrepareNew();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->HallList);
    TDataSet& halls = *form->HallList;
    ASSERT_GT(halls.RecordCount(), 0);
    // Per reference and day, the hall lines whose stay holds the day, counted from the lines.
    std::map<std::pair<int, QString>, int> expected;
    bool severalDays = false;
    for (halls.First(); !halls.Eof(); halls.Next()) {
        const QDate from = QDate::fromString(halls.FieldByName(S("ArrivalDate"))->AsString(), S("yyyyMMdd"));
        const QDate to = QDate::fromString(halls.FieldByName(S("DepartureDate"))->AsString(), S("yyyyMMdd"));
        severalDays = severalDays || from < to;
        for (QDate d = from; d <= to; d = d.addDays(1))
            ++expected[{halls.FieldByName(S("ReferenceNumber"))->AsInteger(), d.toString(S("yyyyMMdd"))}];
    }
    EXPECT_TRUE(severalDays);
    TClientDataSet& days = *form->HallListMemTable;
    TArrangementReports::FillHallDays(halls, days);
    std::map<std::pair<int, QString>, int> got;
    QString before;
    for (days.First(); !days.Eof(); days.Next()) {
        const QString key = days.FieldByName(S("Date"))->AsString() + days.FieldByName(S("ArrivalTime"))->AsString();
        EXPECT_LE(before, key) << "ordered by day and time";
        before = key;
        ++got[{days.FieldByName(S("Referencenumber"))->AsInteger(), days.FieldByName(S("Date"))->AsString()}];
    }
    EXPECT_EQ(got, expected);
}

TEST_F(ArrangementReportsListsTest, TheFirmHeaderBracketsAFirmNameAndClearsOnlyTheMissingChanges)
{
    TFullFirmData firm;
    firm.ShownName = S("Else Jensen");
    firm.FirmName = S("Nordlys A/S");
    firm.EMail = S("else@nordlys.example");
    firm.Fax = S("33 12 12 12");
    firm.ArrivalDate = S("20250315");
    firm.ArrivalTime = S("15:00");
    firm.DepartureDate = S("20250317");
    firm.DepartureTime = S("11:00");
    firm.Status = S("0");
    firm.CreateID = S("MANAGER");
    firm.CreateDate = S("20250301");
    firm.CreateText = S("Created");
    firm.Change1ID = S("RECEPTION");
    firm.Change1Date = S("20250305");
    firm.Change1Text = S("Rooms added");
    const QString arrival = FormatDateTime(S("ddddd"), TString::ToDateTime(S("20250315"))) + S(" 15:00");
    struct TCase {
        const char* Name;
        std::function<void(TFullFirmData&)> Change;
        bool Email;
        std::function<void(const TArrangementReports::TFirmHeaderTexts&)> Check;
    };
    const TCase cases[] = {
        {"a firm name in brackets after the shown name", [](TFullFirmData&) {}, true,
         [](const TArrangementReports::TFirmHeaderTexts& t) {
             EXPECT_EQ(t.NameLine, S("Else Jensen (Nordlys A/S)"));
             EXPECT_EQ(t.ContactCaption, S("E-mail"));
             EXPECT_EQ(t.Contact, S("else@nordlys.example"));
         }},
        {"no firm name, no brackets; the fax without e-mail", [](TFullFirmData& f) { f.FirmName.clear(); }, false,
         [](const TArrangementReports::TFirmHeaderTexts& t) {
             EXPECT_EQ(t.NameLine, S("Else Jensen"));
             EXPECT_EQ(t.ContactCaption, S("Fax"));
             EXPECT_EQ(t.Contact, S("33 12 12 12"));
         }},
        {"no second change: only its labels are empty", [](TFullFirmData&) {}, true,
         [&arrival](const TArrangementReports::TFirmHeaderTexts& t) {
             EXPECT_TRUE(t.Change2.isEmpty());
             EXPECT_TRUE(t.Change2By.isEmpty());
             EXPECT_EQ(t.Change1By, S("RECEPTION"));
             EXPECT_TRUE(t.Change1.endsWith(S(" Rooms added")));
             EXPECT_EQ(t.Arrival, arrival);
             EXPECT_EQ(t.Status, ReservationStatusTexts[0]);
         }},
        {"a creation date of day 0 prints no creation",
         [](TFullFirmData& f) { f.CreateDate = FormatDateTime(S("yyyymmdd"), TDateTime(0.0)); }, true,
         [](const TArrangementReports::TFirmHeaderTexts& t) {
             EXPECT_TRUE(t.CreatedBy.isEmpty());
             EXPECT_TRUE(t.Created.isEmpty());
         }},
        {"a creation prints its user, date and text", [](TFullFirmData&) {}, true,
         [](const TArrangementReports::TFirmHeaderTexts& t) {
             EXPECT_EQ(t.CreatedBy, S("MANAGER"));
             EXPECT_EQ(t.Created, FormatDateTime(S("ddddd"), TString::ToDateTime(S("20250301"))) + S(" Created"));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFullFirmData f = firm;
        c.Change(f);
        c.Check(TArrangementReports::FirmHeaderTexts(f, c.Email));
    }
}

TEST_F(ArrangementReportsListsTest, TheDayTitleCountsTheRoomsSoldThatNightAndTheirPersons)
{
    TArrangementReports* form = Open("aArrangementReportsFirmday");
    ASSERT_NE(form, nullptr);
    const int reference = QueryInt(S("SELECT MIN(x.ReferenceNumber) FROM ArrangementReservationsXtab x "
                                     "JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber WHERE m.HOTELNUMBER = 1 "
                                     "AND x.ReferenceNumber > 0"));
    ASSERT_GT(reference, 0);
    const QString day = FormatDateTime(S("yyyymmdd"), Day(2));
    form->cbIncludePaxAndRooms->setChecked(false);
    EXPECT_EQ(form->FirmDayTitle(day, reference),
              S("Arrangement on %1 the %2").arg(FormatDateTime(S("dddd"), Day(2)), FormatDateTime(S("ddddd"), Day(2))));
    form->cbIncludePaxAndRooms->setChecked(true);
    // A night gone by counts the guests who were in house; a coming night the rooms booked;
    // the persons as the room lines hold them.
    for (const int offset : {-2, 2}) {
        SCOPED_TRACE(offset);
        const QString night = FormatDateTime(S("yyyymmdd"), Day(offset));
        const bool past = offset < 0;
        const TDbResultSet sold =
            Query(S("SELECT COALESCE(SUM(rl.NumberOfRooms), 0), COALESCE(SUM((COALESCE(rl.Adults, 0) + COALESCE(rl.Children1, 0) + "
                    "COALESCE(rl.Children2, 0))), 0) FROM ReservationRoomLine rl "
                    "JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                    "JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                    "JOIN ReservationMain rm ON rm.REFERENCENUMBER = r.ReferenceNumber "
                    "WHERE rm.HotelNumber = 1 AND r.ReferenceNumber > 0 AND r.Status BETWEEN :From AND :To "
                    "AND rl.ArrivalDate <= :Night AND rl.DepartureDate > :Night"),
                  {{S("From"), past ? int(TReservationStatus::rsInhouse) : int(TReservationStatus::rsConfirmed)},
                   {S("To"), past ? int(TReservationStatus::rsOutOfHouse) : int(TReservationStatus::rsInhouse)},
                   {S("Night"), night}});
        const int rooms = int(sold.Value(0, 0).AsInteger()), pax = int(sold.Value(0, 1).AsInteger());
        EXPECT_GT(rooms, 0);
        EXPECT_EQ(form->FirmDayTitle(night, reference),
                  S("Arrangement on %1 the %2 Rooms: %3 Pax: %4")
                      .arg(FormatDateTime(S("dddd"), Day(offset)), FormatDateTime(S("ddddd"), Day(offset)))
                      .arg(rooms)
                      .arg(pax));
    }
}

}   // namespace
