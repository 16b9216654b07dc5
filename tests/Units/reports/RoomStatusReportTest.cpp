// The housekeeping window over the small demo hotel, opened through the reports main
// window's catalogue actions on the offscreen platform: the room status list and the three
// cleaning lists previewed, written to PDF and to the data spreadsheet, and read back with
// pdftotext and openpyxl against plain selects on the same database.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Preview.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/RoomKL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/reports/ReportWindows.h"
#include "Units/reports/RoomStatusReportForm.h"
#include "Units/reportsmain/ReportCatalogue.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/SlideToggleComponent.h"
#include "Units/startup/UnitTable.h"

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

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

class RoomStatusReportTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        ASSERT_TRUE(Folder.isValid());
        SetUpSignedIn(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);
        Main.reset(TFormVelkado::Create<TReportsMain>());
        Main->resize(1366, 768);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        TReportsMain::SetMessageSink([this](const QString& AMessage) { Messages << AMessage; });
        TrbPrintPreview::Register([this] { return Main->MdiArea(); });
        TReportBuilderComponent::SetFileOpener([this](const QString& f) { Opened << f; });
        TppProducer::SetPrintDialog([this](TppPrintDialogChoice& c) {
            c.PrintToFile = true;
            c.DeviceType = S("PDFFile");
            c.FileName = Pdf;
            return true;
        });
        GetFileInfo()->Init(Folder.path());
        GetEmailInfo()->Init(S("Housekeeping"), S("hk@example.org"), Folder.filePath(S("mail")), ReportFileExt::PDF);
        Today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
        Transactions = QueryInt(S("SELECT COUNT(*) FROM Transactions"));
        Folios = QueryInt(S("SELECT COUNT(*) FROM Folios"));
    }

    void TearDown() override
    {
        // Reports read; they never write what the money rests on.
        EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM Transactions")), Transactions);
        EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM Folios")), Folios);
        TppProducer::SetPrintDialog({});
        TReportBuilderComponent::SetFileOpener({});
        TrbPrintPreview::Unregister();
        TReportsMain::SetMessageSink({});
        Main.reset();
        FreeReportOutputInfo();
        UnitTable::StopUnits(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);
        TGuiDbTest::TearDown();
    }

    TRoomStatusReportForm* Open(const char* AAction)
    {
        const TReportAction* row = ReportCatalogue::Find(S(AAction));
        EXPECT_NE(row, nullptr);
        auto* form = qobject_cast<TRoomStatusReportForm*>(Main->ExecuteReportAction(*row));
        EXPECT_NE(form, nullptr) << AAction << Messages.join(S("; ")).toStdString();
        return form;
    }

    QString PdfText(TRoomStatusReportForm* AForm)
    {
        QFile::remove(Pdf);
        AForm->Save2File();
        EXPECT_TRUE(QFileInfo::exists(Pdf));
        return externalreaders::RunReader(S("pdftotext"), {S("-layout"), Pdf, S("-")});
    }

    // The data spreadsheet: a header row of names and the rows, "name=value" joined by "|".
    QStringList SheetRows(TRoomStatusReportForm* AForm)
    {
        Opened.clear();
        AForm->rbExcelFormatNew()->setChecked(true);
        AForm->Excel();
        AForm->rbExcelFormatOld()->setChecked(true);
        EXPECT_EQ(Opened.size(), 1);
        if (Opened.isEmpty())
            return {};
        const QString script = S("import openpyxl,sys\n"
                                 "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "rows=list(ws.iter_rows(values_only=True))\n"
                                 "h=[str(c) for c in rows[0]]\n"
                                 "for r in rows[1:]:\n"
                                 "  print('|'.join(h[i]+'='+('' if v is None else str(v)) for i,v in enumerate(r)))\n");
        return externalreaders::RunReader(S("/usr/bin/python3"), {S("-c"), script, Opened.first()}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The line of the PDF text that starts with the room's printed number.
    static QString RoomLine(const QString& AText, int ANumber)
    {
        const QRegularExpression re(QStringLiteral("^[ \\t]*%1([ \\t].*)?$").arg(ANumber), QRegularExpression::MultilineOption);
        return re.match(AText).captured(0);
    }

    struct TRoom {
        int Key;
        int Number;
        int CleanStatus;
    };
    QList<TRoom> Rooms(const QString& AWhere = S("HotelNumber = 1")) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(S("SELECT RoomNumber, Number, CleanStatus FROM Rooms WHERE ") +
                                                              AWhere + S(" ORDER BY Number"));
        QList<TRoom> rooms;
        for (const auto& row : rs.Rows)
            rooms << TRoom{int(row.at(0).AsInteger()), int(row.at(1).AsInteger()), int(row.at(2).AsInteger())};
        return rooms;
    }

    // The room types' texts in the list's order.
    QStringList RoomTypes() const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(S("SELECT Type FROM RoomTypes WHERE HotelNumber = 1"));
        QStringList types;
        for (const auto& row : rs.Rows)
            types << row.at(0).AsString();
        return types;
    }

    // The stays of rooms: a guest row's own dates and persons, the room line's for the
    // reservation's main row.
    static QString Stays()
    {
        return S("(SELECT Rooms.Number, R.Status, "
                 "CASE WHEN R.GuestNumber < 1 THEN L.ArrivalDate ELSE R.ArrivalDate END AS A, "
                 "CASE WHEN R.GuestNumber < 1 THEN L.DepartureDate ELSE R.DepartureDate END AS D, "
                 "CASE WHEN R.GuestNumber < 1 THEN L.Adults + L.Children1 + L.Children2 "
                 "ELSE R.Adults + R.Children1 + R.Children2 END AS Persons "
                 "FROM Reservations R JOIN ReservationRoomLineXTab X ON X.ReferenceNumber = R.ReferenceNumber "
                 "AND X.GuestNumber = R.GuestNumber JOIN ReservationRoomLine L ON L.LineNumber = X.LineNumber "
                 "JOIN Rooms ON Rooms.RoomNumber = L.RoomNumber WHERE R.ReferenceNumber > 0) S");
    }

    // Rooms held on the night before ADate by an in-house guest.
    QSet<int> InhouseInTheMorning(const QDate& ADate) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(
            S("SELECT DISTINCT Number FROM ") + Stays() + S(" WHERE Status = :S AND A < :D AND D >= :D"),
            {{S("S"), int(TReservationStatus::rsInhouse)}, {S("D"), Ymd(ADate)}});
        QSet<int> rooms;
        for (const auto& row : rs.Rows)
            rooms << int(row.at(0).AsInteger());
        return rooms;
    }

    // Persons per room number of the stays that go on over the date or end on it.
    QHash<int, int> Pax(const QDate& ADate, bool ALeaving) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(
            S("SELECT Number, SUM(Persons) FROM ") + Stays() + S(" WHERE Status < 6 AND ") +
                (ALeaving ? S("D = :D") : S("A < :D AND D > :D")) + S(" GROUP BY Number"),
            {{S("D"), Ymd(ADate)}});
        QHash<int, int> pax;
        for (const auto& row : rs.Rows)
            pax.insert(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
        return pax;
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
    QTemporaryDir Folder;
    QString Pdf = Folder.filePath(S("rooms.pdf"));
    std::unique_ptr<TReportsMain> Main;
    QStringList Messages, Opened;
    QDate Today;
    int Transactions = 0, Folios = 0;
};

TEST_F(RoomStatusReportTest, ActionsOpenTheWindowInTheirStyleWithTheirCaptions)
{
    const struct {
        const char* Action;
        TSubReportType Style;
        const char* Caption;
    } cases[] = {{"aRoomStatus", TSubReportType::rRoomStatus, "Housekeeping - Status-Room"},
                 {"aCleaningListRooms", TSubReportType::rRoomClean, "Housekeeping - Rooms detail"},
                 {"aCleaningX", TSubReportType::rRoomCleanX, "Housekeeping - Rooms"},
                 {"aRoomCleaningSimple", TSubReportType::rRoomCleanSimple, "Housekeeping - Simple"}};
    for (const auto& c : cases) {
        TRoomStatusReportForm* form = Open(c.Action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Style(), c.Style) << c.Action;
        EXPECT_EQ(form->windowTitle(), S(c.Caption));
        EXPECT_EQ(form->FromDate(), THotelSetupTX::SystemDateGet());
        // The simple list with no stored criteria: names on, no paging.
        const bool simple = c.Style == TSubReportType::rRoomCleanSimple;
        EXPECT_EQ(form->Toggle(S("cbShowguestname"))->Checked(), simple) << c.Action;
        EXPECT_EQ(form->Toggle(S("rbOneLong"))->Checked(), simple) << c.Action;
        EXPECT_EQ(form->Toggle(S("cbExtraline"))->Checked(),
                  c.Style == TSubReportType::rRoomClean || c.Style == TSubReportType::rRoomCleanX);
        EXPECT_EQ(form->Toggle(S("rsortbyDescription"))->Visible(), c.Style == TSubReportType::rRoomStatus);
        if (c.Style == TSubReportType::rRoomStatus)
            SaveScreenshot(form->grab().toImage(), S("room_status_criteria"));
        Main->MdiArea()->closeAllSubWindows();
    }
}

TEST_F(RoomStatusReportTest, StatusListOnTheSystemDateHasEveryRoomWithItsStatuses)
{
    TRoomStatusReportForm* form = Open("aRoomStatus");
    ASSERT_NE(form, nullptr);
    form->Preview();
    TrbPrintPreview* preview = nullptr;
    for (QMdiSubWindow* sub : Main->MdiArea()->subWindowList())
        if (auto* p = qobject_cast<TrbPrintPreview*>(sub->widget()))
            preview = p;
    ASSERT_NE(preview, nullptr);
    SaveScreenshot(Main->grab().toImage(), S("room_status_preview"));

    const QString text = PdfText(form);
    EXPECT_TRUE(text.contains(S("Room status ") + DateToStr(THotelSetupTX::SystemDateGet()))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Cleaning criteria: All")));
    EXPECT_TRUE(text.contains(S("Roomstatus criteria: All")));
    const QSet<int> inhouse = InhouseInTheMorning(Today);
    const QList<TRoom> rooms = Rooms();
    ASSERT_FALSE(rooms.isEmpty());
    for (const TRoom& room : rooms) {
        const QString line = RoomLine(text, room.Number);
        ASSERT_FALSE(line.isEmpty()) << room.Number << text.toStdString();
        // On the system date the stored cleaning status.
        // The column holds seven characters.
        EXPECT_TRUE(line.contains(RoomStatusReport::CleaningText(TCleaningStatus(room.CleanStatus)).left(7)))
            << line.toStdString();
        if (inhouse.contains(room.Number))
            EXPECT_TRUE(line.contains(S("Inhouse"))) << line.toStdString();
    }
    // The data sheet: one row per room, in room order, with the mail subject as its name.
    EXPECT_EQ(GetEmailInfo()->Subject, S("Room status ") + DateToStr(THotelSetupTX::SystemDateGet()));
    const QStringList sheet = SheetRows(form);
    EXPECT_EQ(sheet.size(), rooms.size()) << sheet.join(S("\n")).toStdString();
}

TEST_F(RoomStatusReportTest, CleaningListsForTomorrowMarkUsedExactlyTheRoomsOfInhouseGuests)
{
    const QDate tomorrow = Today.addDays(1);
    const QSet<int> used = InhouseInTheMorning(tomorrow);
    ASSERT_FALSE(used.isEmpty());
    const QList<TRoom> rooms = Rooms();
    const QHash<int, int> staying = Pax(tomorrow, false);
    const QHash<int, int> leaving = Pax(tomorrow, true);
    for (const char* action : {"aCleaningListRooms", "aCleaningX", "aRoomCleaningSimple"}) {
        TRoomStatusReportForm* form = Open(action);
        ASSERT_NE(form, nullptr);
        form->bbtnTomorrowClick();
        EXPECT_EQ(QDateFromDateTime(form->FromDate()), tomorrow);
        EXPECT_EQ(form->lblFromDate()->text(), DateToStr(DateTimeFromQDate(tomorrow)));
        const QString text = PdfText(form);
        // A predicted status for another day, and the totals line.
        EXPECT_TRUE(text.contains(S("Status"))) << action;
        EXPECT_FALSE(text.contains(S("Status Now"))) << action;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("%1 rooms: +%2=").arg(rooms.size()).arg(RoomTypes().first()))))
            << action << text.toStdString();
        for (const TRoom& room : rooms) {
            const QString line = RoomLine(text, room.Number);
            ASSERT_FALSE(line.isEmpty()) << action << " " << room.Number;
            EXPECT_EQ(line.contains(S("Used")), used.contains(room.Number)) << action << " " << line.toStdString() << text.toStdString();
        }
        if (form->Style() != TSubReportType::rRoomCleanSimple) {
            // One sheet row per room; the stay and departure persons of the printed list per room.
            EXPECT_EQ(SheetRows(form).size(), rooms.size()) << action;
            TClientDataSet& list = form->List();
            EXPECT_EQ(list.RecordCount(), rooms.size());
            for (list.First(); !list.Eof(); list.Next()) {
                const int number = list.FieldByName(S("SortRoomNumber"))->AsInteger();
                EXPECT_EQ(list.FieldByName(S("blvPax"))->AsInteger(), staying.value(number)) << action << " " << number;
                EXPECT_EQ(list.FieldByName(S("depPax"))->AsInteger(), leaving.value(number)) << action << " " << number;
            }
        }
        Main->MdiArea()->closeAllSubWindows();
    }
}

TEST_F(RoomStatusReportTest, NoHotelCheckedListsTheRoomsOfEveryHotel)
{
    AddHotel(900, 2, S("Annex"));
    Execute(S("INSERT INTO Rooms (RoomNumber, Number, HotelNumber, RoomTypeNumber, CleanStatus, Extrabeds) "
              "SELECT MAX(RoomNumber) + 1, 901, 2, MIN(RoomTypeNumber), 1, 0 FROM Rooms"));
    TRoomStatusReportForm* form = Open("aCleaningListRooms");
    ASSERT_NE(form, nullptr);
    form->rcblHotel()->Controller()->SetAllHotelsChecked(false);
    EXPECT_EQ(form->EndRoomNr()->value(), 901);
    EXPECT_EQ(form->rcblHotel()->Controller()->HotelNumbersSelected(), QString());
    const QString text = PdfText(form);
    EXPECT_FALSE(RoomLine(text, 901).isEmpty()) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("%1 rooms: ").arg(Rooms(S("1 = 1")).size()))));
    for (const TRoom& room : Rooms())
        EXPECT_FALSE(RoomLine(text, room.Number).isEmpty()) << room.Number;
}

// With out for service switched off the lists offer no such status; a room out for service
// on the night after the date (its evening status) is listed all the same, as a cleaning
// status the list does not offer is, and the totals line counts it with its room type.
TEST_F(RoomStatusReportTest, ARoomOutForServiceIsListedWhenTheListsDoNotOfferTheStatus)
{
    SetSetting(TSetting::hsOutForServiceEnabled, S("0"));
    SetSetting(TSetting::hsOOSDecreaseVacantRooms, S("0"));
    TDbEngine engine(DatabaseFile);
    const TDbResultSet outForService = engine.CreateSession()->Query(
        S("SELECT DISTINCT Rooms.Number FROM ReservationRoomLine L JOIN ReservationRoomLineXTab X ON X.LineNumber = L.LineNumber "
          "JOIN Rooms ON Rooms.RoomNumber = L.RoomNumber WHERE X.ReferenceNumber = -2 AND Rooms.HotelNumber = 1 "
          "AND L.ArrivalDate <= :D AND L.DepartureDate > :D"),
        {{S("D"), Ymd(Today)}});
    ASSERT_FALSE(outForService.Rows.isEmpty()) << "the demo takes a room out for service tonight";
    const QList<TRoom> rooms = Rooms();
    const QRegularExpression totals(QStringLiteral("(\\d+) rooms: +(.*)$"), QRegularExpression::MultilineOption);
    const QRegularExpression count(QStringLiteral("=(\\d+)"));
    for (const char* action : {"aRoomStatus", "aCleaningListRooms", "aCleaningX", "aRoomCleaningSimple"}) {
        SCOPED_TRACE(action);
        TRoomStatusReportForm* form = Open(action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->SalesStatusEvening()->IndexOfObject(int(TSalesStatus::ssOutForService)), -1);
        const QString text = PdfText(form);
        for (const auto& row : outForService.Rows)
            EXPECT_FALSE(RoomLine(text, int(row.at(0).AsInteger())).isEmpty()) << row.at(0).AsInteger() << text.toStdString();
        EXPECT_EQ(form->List().RecordCount(), rooms.size());
        for (const TRoom& room : rooms)
            EXPECT_FALSE(RoomLine(text, room.Number).isEmpty()) << room.Number;
        if (form->Style() != TSubReportType::rRoomStatus) {
            // The totals line of the cleaning lists: the rooms listed, which the room types'
            // counts add up to.
            const QRegularExpressionMatch m = totals.match(text);
            ASSERT_TRUE(m.hasMatch()) << text.toStdString();
            EXPECT_EQ(m.captured(1).toInt(), rooms.size()) << m.captured(0).toStdString();
            int sum = 0;
            for (auto it = count.globalMatch(m.captured(2)); it.hasNext();)
                sum += it.next().captured(1).toInt();
            EXPECT_EQ(sum, rooms.size()) << m.captured(0).toStdString();
        }
        if (form->Style() == TSubReportType::rRoomCleanX) {
            form->Preview();
            SaveScreenshot(Main->grab().toImage(), S("room_cleaning_out_for_service_preview"));
        }
        Main->MdiArea()->closeAllSubWindows();
    }
}

TEST_F(RoomStatusReportTest, ASecondOutputAfterADateChangeShowsTheNewFirstRoomsLastDeparture)
{
    const TRoom first = Rooms().first();
    // A departure from the first room five days ago, none before that day.
    const QDate left = Today.addDays(-5);
    Execute(S("DELETE FROM ReservationRoomLine WHERE RoomNumber = :R AND DepartureDate <= :D"),
            {{S("R"), first.Key}, {S("D"), Ymd(Today)}});
    Execute(S("INSERT INTO ReservationRoomLine (LineNumber, RoomNumber, ArrivalDate, DepartureDate, Adults, Children1, "
              "Children2, BookedTypeNumber, NumberOfRooms) SELECT MAX(LineNumber) + 1, :R, :A, :D, 2, 0, 0, 1, 1 "
              "FROM ReservationRoomLine"),
            {{S("R"), first.Key}, {S("A"), Ymd(left.addDays(-2))}, {S("D"), Ymd(left)}});
    Execute(S("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status, ArrivalDate, DepartureDate, Adults) "
              "VALUES (9100001, 0, :S, :A, :D, 2)"),
            {{S("S"), int(TReservationStatus::rsOutOfHouse)}, {S("A"), Ymd(left.addDays(-2))}, {S("D"), Ymd(left)}});
    Execute(S("INSERT INTO ReservationRoomLineXTab (ReferenceNumber, GuestNumber, LineNumber) "
              "SELECT 9100001, 0, MAX(LineNumber) FROM ReservationRoomLine"));

    TRoomStatusReportForm* form = Open("aRoomStatus");
    ASSERT_NE(form, nullptr);
    // That room alone: the second output starts with the room the first one ended with.
    form->BeginRoomNr()->setValue(first.Number);
    form->EndRoomNr()->setValue(first.Number);
    const QString leftText = DateToStr(DateTimeFromQDate(left));
    EXPECT_TRUE(RoomLine(PdfText(form), first.Number).contains(leftText));
    // Before that departure the room has none; the first room is looked up afresh.
    form->SetFromDate(DateTimeFromQDate(left.addDays(-1)));
    form->SetToDate(DateTimeFromQDate(left.addDays(-1)));
    const QString line = RoomLine(PdfText(form), first.Number);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_FALSE(line.contains(leftText)) << line.toStdString();
}

TEST_F(RoomStatusReportTest, CriteriaAreStoredAsTheUncheckedValues)
{
    TRoomStatusReportForm* form = Open("aCleaningListRooms");
    ASSERT_NE(form, nullptr);
    TCheckListBox* cleaning = form->rsrCleaningStatus();
    EXPECT_EQ(form->CleaningCriteriaText(), S("Cleaning criteria: All"));
    cleaning->SetChecked(1, false);
    form->SalesStatusMorning()->SetChecked(int(TSalesStatus::ssInhouse), false);
    EXPECT_EQ(form->CleaningCriteriaText(), S("Cleaning criteria: Clean, Pick-up, Urgent, Ongoing"));
    EXPECT_TRUE(form->MorningCriteriaText().startsWith(S("Roomstatus morning criteria: Available")));
    EXPECT_EQ(form->EveningCriteriaText(), S("Roomstatus evening criteria: All"));

    TPropSaveFile file;
    form->SaveSettings();
    TRoomStatusReportForm* again = Open("aCleaningListRooms");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->rsrCleaningStatus()->Checked(1));
    EXPECT_TRUE(again->rsrCleaningStatus()->Checked(0));
    EXPECT_FALSE(again->SalesStatusMorning()->Checked(int(TSalesStatus::ssInhouse)));
    EXPECT_EQ(again->CleaningCriteriaText(), form->CleaningCriteriaText());

    // Every morning entry unchecked: nothing passes and the user is told.
    for (int i = 0; i < again->SalesStatusMorning()->Count(); ++i)
        again->SalesStatusMorning()->SetChecked(i, false);
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->defaultButton() ? box->defaultButton()->click() : box->buttons().first()->click();
        }
    });
    EXPECT_EQ(again->PrepareNew(), nullptr);
    EXPECT_EQ(shown, S("No room meets the selected criteria !"));
}

TEST_F(RoomStatusReportTest, ReducingTheFieldsTurnsTheGuestNamesOffAndNoneKeepsTheLoginHotel)
{
    TRoomStatusReportForm* form = Open("aCleaningListRooms");
    ASSERT_NE(form, nullptr);
    TSlideToggle* guest = form->Toggle(S("cbShowguestname"));
    TSlideToggle* all = form->Toggle(S("cbShowAllGuestNames"));
    guest->SetChecked(true);
    guest->OnClick(guest);
    all->SetChecked(true);
    TSlideToggle* reduce = form->Toggle(S("cbReducedFields"));
    reduce->SetChecked(true);
    reduce->OnClick(reduce);
    EXPECT_FALSE(guest->Checked());
    EXPECT_FALSE(all->Checked());
    EXPECT_FALSE(guest->Enabled());
    EXPECT_FALSE(all->Enabled());

    AddHotel(900, 2, S("Annex"));
    form->btnHotelsNone()->click();
    EXPECT_EQ(form->rcblHotel()->Controller()->HotelNumbersSelected().remove(QLatin1Char(' ')), S("1"));
}

TEST_F(RoomStatusReportTest, NextArrivalsWithinFiveDaysInThePlaceOfTheArrivalColumns)
{
    TRoomStatusReportForm* form = Open("aCleaningListRooms");
    ASSERT_NE(form, nullptr);
    form->Toggle(S("cbNextArrival"))->SetChecked(true);
    const QString text = PdfText(form);
    EXPECT_TRUE(text.contains(S("Next Arrival")));
    TDbEngine engine(DatabaseFile);
    const TDbResultSet rs = engine.CreateSession()->Query(
        S("SELECT Rooms.Number, MIN(L.ArrivalDate) FROM ReservationRoomLine L "
          "JOIN ReservationRoomLineXTab X ON X.LineNumber = L.LineNumber "
          "JOIN Reservations R ON R.ReferenceNumber = X.ReferenceNumber AND R.GuestNumber = X.GuestNumber "
          "JOIN Rooms ON Rooms.RoomNumber = L.RoomNumber "
          "WHERE R.ReferenceNumber > 0 AND R.Status < 7 AND L.ArrivalDate >= :F AND L.ArrivalDate <= :T "
          "AND Rooms.HotelNumber = 1 GROUP BY Rooms.Number"),
        {{S("F"), Ymd(Today)}, {S("T"), Ymd(Today.addDays(5))}});
    ASSERT_FALSE(rs.Rows.isEmpty());
    for (const auto& row : rs.Rows) {
        const QDate arrival = QDate::fromString(row.at(1).AsString(), QStringLiteral("yyyyMMdd"));
        const QString line = RoomLine(text, int(row.at(0).AsInteger()));
        EXPECT_TRUE(line.contains(arrival.toString(QStringLiteral("dd/MM")))) << line.toStdString();
    }
}

TEST_F(RoomStatusReportTest, LinenIsChangedEveryIntervalOfTheProductCountedFromTheArrival)
{
    // A stay of two persons from a day after the demo's bookings, on a product changing the
    // linen every third day.
    const TRoom room = Rooms().last();
    const QDate arrival = Today.addDays(100);
    Execute(S("UPDATE Products SET ChangeOfBedSheets = 3 WHERE ProductNumber = 1"));
    Execute(S("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status, ArrivalDate, DepartureDate, Adults) "
              "VALUES (9200001, 0, :S, :A, :D, 2)"),
            {{S("S"), int(TReservationStatus::rsConfirmed)}, {S("A"), Ymd(arrival)}, {S("D"), Ymd(arrival.addDays(10))}});
    Execute(S("INSERT INTO ReservationRoomLine (LineNumber, RoomNumber, ArrivalDate, DepartureDate, Adults, Children1, "
              "Children2, BookedTypeNumber, NumberOfRooms, ProductNumber) "
              "SELECT MAX(LineNumber) + 1, :R, :A, :D, 2, 0, 0, 1, 1, 1 FROM ReservationRoomLine"),
            {{S("R"), room.Key}, {S("A"), Ymd(arrival)}, {S("D"), Ymd(arrival.addDays(10))}});
    Execute(S("INSERT INTO ReservationRoomLineXTab (ReferenceNumber, GuestNumber, LineNumber) "
              "SELECT 9200001, 0, MAX(LineNumber) FROM ReservationRoomLine"));
    TRoomStatusReportForm* form = Open("aCleaningListRooms");
    ASSERT_NE(form, nullptr);
    form->BeginRoomNr()->setValue(room.Number);
    form->EndRoomNr()->setValue(room.Number);
    const struct {
        int Day;
        const char* Sheets;
    } days[] = {{3, "2"}, {4, ""}, {5, ""}, {6, "2"}};
    for (const auto& d : days) {
        form->SetFromDate(DateTimeFromQDate(arrival.addDays(d.Day)));
        form->SetToDate(form->FromDate());
        const QStringList sheet = SheetRows(form);
        ASSERT_EQ(sheet.size(), 1) << d.Day;
        // The sheet's columns are named by the layout's headings: "Sheets" is the linen change.
        const QString cell = sheet.first().section(S("Sheets="), 1).section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(cell.isEmpty() ? QString() : QString::number(cell.toDouble()), S(d.Sheets)) << d.Day;
        EXPECT_EQ(form->List().FieldByName(S("blvPax"))->AsInteger(), 2) << d.Day;
    }
}

}   // namespace
