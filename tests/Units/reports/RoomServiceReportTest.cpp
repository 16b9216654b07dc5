// The room-service list on the small demo hotel, opened through the reports main window's
// action on the offscreen platform: the criteria pages and their rules, tomorrow's lines
// against a plain select with the totals per date and in all, the reference texts and the
// note lines, the exclusion lists of the unchecked groups and wares, rooms and beds, the
// order without a date per page, and the checks kept over a reopening. The PDF is read back
// by pdftotext and the spreadsheet by openpyxl.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/RoomServiceFormUnit_W10.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HolidayCalendar.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

using TRowKey = std::tuple<int, int, int>;   // arrangement line, reference, guest

class TRoomServiceReportTest : public TReportActionTest {
protected:
    void SetUp() override
    {
        TReportActionTest::SetUp();
        QObject::connect(&FAnswer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Shown << box->text();
                box->accept();
            }
        });
        FAnswer.start(0);
    }

    void TearDown() override
    {
        FAnswer.stop();
        TReportActionTest::TearDown();
    }

    TRoomServiceForm* Open()
    {
        TRoomServiceForm* form = OpenThroughAction<TRoomServiceForm>("aRoomService");
        EXPECT_NE(form, nullptr);
        return form;
    }

    static QDate Today() { return QDateFromDateTime(THotelSetupTX::SystemDateGet()); }

    // The lines of the period as the list selects them, one per line and guest row: a ware
    // and group not deleted, a department, a booking neither cancelled nor a no-show, the
    // guest's address and an allocated room.
    QString LinesSQL(const QDate& AFrom, const QDate& ATo, const char* AColumns, const QString& AMore = {}) const
    {
        return LinesSQL(AFrom, ATo, S(AColumns), AMore);
    }
    QString LinesSQL(const QDate& AFrom, const QDate& ATo, const QString& AColumns, const QString& AMore = {}) const
    {
        return S("SELECT %1 FROM ArrangementLines al "
                 "JOIN Ware w ON w.WareNumber = al.WareNumber AND w.MarkAsDeleted IS NULL "
                 "JOIN WareGroups wg ON wg.WareGroupNumber = w.WareGroupNumber AND ISNULL(wg.MarkAsDeleted, '0') = '0' "
                 "JOIN ArrangementReservationsXtab ax ON ax.ArrangementLineNumber = al.ArrangementLineNumber "
                 "JOIN Reservations r ON r.ReferenceNumber = ax.ReferenceNumber AND r.GuestNumber = ax.GuestNumber AND r.Status NOT IN (7, 8) "
                 "WHERE al.[Date] BETWEEN '%2' AND '%3' "
                 "AND EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab d WHERE d.FK_ArrangementLineNumber = al.ArrangementLineNumber) "
                 "AND EXISTS (SELECT 1 FROM ReservationAddressXTab a WHERE a.ReferenceNumber = r.ReferenceNumber AND a.GuestNumber = r.GuestNumber "
                 "AND a.AddressTypeNumber = 1) "
                 "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber "
                 "JOIN Rooms rm ON rm.RoomNumber = l.RoomNumber AND rm.Number > 0 "
                 "WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND x.LineNumber = %5) %4")
            .arg(AColumns, Ymd(AFrom), Ymd(ATo), AMore, OwnRoomLine());
    }

    // The room line a line is delivered to: a packet line's own, an extra's the guest row's
    // first.
    static QString OwnRoomLine()
    {
        return S("COALESCE((SELECT MIN(arx.LineNumber) FROM ArrangementRoomXtab arx WHERE arx.ArrangementLineNumber = al.ArrangementLineNumber), "
                 "(SELECT MIN(own.LineNumber) FROM ReservationRoomLineXTab own WHERE own.ReferenceNumber = r.ReferenceNumber "
                 "AND own.GuestNumber = r.GuestNumber))");
    }

    std::set<TRowKey> ExpectedRows(const QDate& AFrom, const QDate& ATo, const QString& AMore = {}) const
    {
        std::set<TRowKey> keys;
        for (const auto& row : Query(LinesSQL(AFrom, ATo, "DISTINCT al.ArrangementLineNumber, r.ReferenceNumber, r.GuestNumber", AMore)).Rows)
            keys.insert({int(row.at(0).AsInteger()), int(row.at(1).AsInteger()), int(row.at(2).AsInteger())});
        return keys;
    }

    static std::set<TRowKey> Rows(TRoomServiceForm& AForm)
    {
        std::set<TRowKey> keys;
        TDataSet& rows = *AForm.ArrangementLines()->Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            keys.insert({rows.FieldByName(S("ArrangementLineNumber"))->AsInteger(), rows.FieldByName(S("ReferenceNumber"))->AsInteger(),
                         rows.FieldByName(S("GuestNumber"))->AsInteger()});
        return keys;
    }

    static int Sum(TRoomServiceForm& AForm, const char* AField)
    {
        int sum = 0;
        TDataSet& rows = *AForm.ArrangementLines()->Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            sum += rows.FieldByName(S(AField))->AsInteger();
        return sum;
    }

    // The first column of the first row as trimmed text; empty without a row or for a null.
    QString First(const QString& ASQL) const
    {
        const TDbResultSet rows = Query(ASQL);
        return rows.Rows.isEmpty() || rows.Value(0, 0).IsNull() ? QString() : rows.Value(0, 0).AsString().trimmed();
    }

    QStringList Shown;
    QTimer FAnswer;
};

TEST_F(TRoomServiceReportTest, TheCriteriaPagesCarryTheirDefaultsAndTodayAndTomorrowMoveTheCalendar)
{
    SetSetting(TSetting::hsHeaderRatesOnSingleRes, S("Individual"));
    SetSetting(TSetting::hsChoseNameOfOtherProduct1, S("Spa"));
    SetSetting(TSetting::hsChoseNameOfOtherProduct2, QString());   // a type the hotel does not name
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Arrangement - Room Service"));
    EXPECT_EQ(form->cbSingle->text(), S("Individual"));
    EXPECT_EQ(form->cbOther1->text(), S("Spa"));
    EXPECT_FALSE(form->cbOther1->isHidden());
    EXPECT_TRUE(form->cbOther2->isHidden());
    EXPECT_TRUE(form->sbArrangementPerDay->isChecked());
    EXPECT_FALSE(form->sbPagePerHotel->isChecked());
    EXPECT_TRUE(form->rbGroupByAll->isChecked());
    EXPECT_TRUE(form->rbSortName->isChecked());
    EXPECT_TRUE(form->rbSortWare->isHidden());
    EXPECT_TRUE(form->rbSortDateTime->isHidden());
    // "Page per hotel" only while "Group by Hotel" is on.
    EXPECT_FALSE(form->sbPagePerHotel->isEnabled());
    form->cbGroupByHotel->setChecked(true);
    EXPECT_TRUE(form->sbPagePerHotel->isEnabled());
    form->cbGroupByHotel->setChecked(false);
    EXPECT_FALSE(form->sbPagePerHotel->isEnabled());
    // The departments of the hotel, its groups and their wares, every one checked.
    for (TCheckListBox* list : {static_cast<TCheckListBox*>(form->rcblDepartments), form->rcblWareGroups, form->rcblWare}) {
        EXPECT_GT(list->Count(), 0) << list->objectName().toStdString();
        for (int i = 0; i < list->Count(); ++i)
            EXPECT_TRUE(list->Checked(i)) << list->objectName().toStdString() << " " << i;
    }
    EXPECT_EQ(form->rcblDepartments->Count(),
              QueryInt(S("SELECT COUNT(*) FROM Departments WHERE HotelNumber = %1").arg(form->rcblHotel->Objects(0))));
    // Tomorrow and Today set the period and the main window's calendar follows.
    const QDate today = Today();
    form->bbtnTomorrow->click();
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), today.addDays(1));
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), today.addDays(1));
    EXPECT_EQ(QDateFromDateTime(Main->MonthCalendar()->Date()), today.addDays(1));
    EXPECT_EQ(form->lblFrom->text(), DateToStr(DateTimeFromQDate(today.addDays(1))));
    form->bbtnToday->click();
    EXPECT_EQ(QDateFromDateTime(Main->MonthCalendar()->Date()), today);
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("room_service_window"));
    // The filter page alone: every filter in view.
    form->Criteria()->MenuButtonClick(TUsageType::utFilters);
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("room_service_filters"));
}

TEST_F(TRoomServiceReportTest, TomorrowsLinesPrintOneRowPerLineAndGuestWithTheirTotals)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate tomorrow = Today().addDays(1);
    form->bbtnTomorrow->click();
    const std::set<TRowKey> expected = ExpectedRows(tomorrow, tomorrow);
    ASSERT_GE(expected.size(), 3u);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_EQ(Rows(*form), expected);
    const int pax = Sum(*form, "Pax"), pieces = Sum(*form, "Pieces");
    const QString pdf = PdfText(*form, "room_service");
    EXPECT_TRUE(pdf.contains(QRegularExpression(S("Total:\\s+%1\\s+.*\\b%2\\b").arg(pax).arg(pieces)))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QRegularExpression(S("Grand total:\\s+%1\\s+.*\\b%2\\b").arg(pax).arg(pieces))));
    // One date, one date total ("Grand total:" is written with a small t).
    EXPECT_EQ(pdf.count(S("Total:")), 1);
    EXPECT_TRUE(pdf.contains(S("Room Service List on ") + tomorrow.toString(S("dd-MM-yyyy"))));
    // The header names every department and every type shown, none cut off.
    // (the criteria lines at the left, before the hotel and system information)
    QStringList left;
    for (const QString& line : pdf.section(S("Room Service List"), 0, 0).split(QLatin1Char('\n')))
        left << line.section(QRegularExpression(S("\\s{3,}")), 0, 0);
    const QString header = left.join(QLatin1Char(' ')).simplified();
    for (int i = 0; i < form->rcblDepartments->Count(); ++i)
        EXPECT_TRUE(header.contains(form->rcblDepartments->item(i)->text())) << form->rcblDepartments->item(i)->text().toStdString();
    for (QCheckBox* type : {form->cbSingle, form->cbGroups, form->cbWalkIn, form->cbConference, form->cbMeetings, form->cbDayRoom, form->cbOther1,
                            form->cbOther2})
        if (!type->isHidden())
            EXPECT_TRUE(header.contains(type->text())) << type->text().toStdString();
    EXPECT_TRUE(header.contains(S("Includes: Extra, Packet Lines")));
    // The spreadsheet: every reference read back.
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = SheetText(Opened.first());
    for (const auto& [line, reference, guestNumber] : expected)
        EXPECT_TRUE(sheet.contains(QString::number(reference))) << reference;
    form->rbExcelFormatOld()->setChecked(true);
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("room_service_preview"));

    // A period without lines: the message and no report.
    const QDate far = Today().addDays(400);
    ASSERT_TRUE(ExpectedRows(far, far).empty());
    form->SetFromDate(DateTimeFromQDate(far));
    form->SetToDate(DateTimeFromQDate(far));
    Shown.clear();
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Shown, QStringList{S("No items meet selected criteria")});
}

TEST_F(TRoomServiceReportTest, APacketLinePrintsOnceUnderTheRoomOfItsOwnRoomLinePastTodayAndAhead)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    const struct {
        const char* Name;
        QDate From, To;
    } periods[] = {{"past", today.addDays(-4), today.addDays(-1)}, {"today", today, today}, {"ahead", today.addDays(1), today.addDays(4)}};
    int multiRoom = 0;
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        form->SetFromDate(DateTimeFromQDate(p.From));
        form->SetToDate(DateTimeFromQDate(p.To));
        Shown.clear();
        ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
        // The room each line goes to, from the line's own room line.
        std::map<TRowKey, int> expected;
        const QString columns = S("DISTINCT al.ArrangementLineNumber, r.ReferenceNumber, r.GuestNumber, (SELECT rm2.Number FROM "
                                  "ReservationRoomLine l2 JOIN Rooms rm2 ON rm2.RoomNumber = l2.RoomNumber WHERE l2.LineNumber = %1)")
                                    .arg(OwnRoomLine());
        for (const auto& row : Query(LinesSQL(p.From, p.To, columns)).Rows)
            expected[{int(row.at(0).AsInteger()), int(row.at(1).AsInteger()), int(row.at(2).AsInteger())}] = int(row.at(3).AsInteger());
        ASSERT_FALSE(expected.empty());
        TDataSet& rows = *form->ArrangementLines()->Client();
        std::map<TRowKey, int> printed;
        int rowCount = 0, pieces = 0;
        for (rows.First(); !rows.Eof(); rows.Next(), ++rowCount) {
            const TRowKey key{rows.FieldByName(S("ArrangementLineNumber"))->AsInteger(), rows.FieldByName(S("ReferenceNumber"))->AsInteger(),
                              rows.FieldByName(S("GuestNumber"))->AsInteger()};
            printed[key] = rows.FieldByName(S("RoomNumberSort"))->AsInteger();
            if (std::get<2>(key) == 0)
                pieces += rows.FieldByName(S("Pieces"))->AsInteger();
        }
        EXPECT_EQ(rowCount, int(expected.size())) << "one row per line and guest";
        EXPECT_EQ(printed, expected);
        EXPECT_EQ(pieces, QueryInt(LinesSQL(p.From, p.To, "ISNULL(SUM(al.Pieces), 0)", S("AND r.GuestNumber = 0"))));
        multiRoom += QueryInt(LinesSQL(p.From, p.To, "COUNT(*)",
                                       S("AND EXISTS (SELECT 1 FROM ArrangementRoomXtab arx WHERE arx.ArrangementLineNumber = al.ArrangementLineNumber) "
                                         "AND r.GuestNumber = 0 AND (SELECT COUNT(*) FROM ReservationRoomLineXTab g WHERE g.ReferenceNumber = "
                                         "r.ReferenceNumber AND g.GuestNumber = 0) > 1")));
    }
    // Packet lines of bookings of several rooms were among them.
    EXPECT_GT(multiRoom, 0);
}

TEST_F(TRoomServiceReportTest, TheBookingsLinePrintsTheReferenceAloneAndAGuestRowsAddsItsNumber)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Today: the lines of the booking and of named guests' rows.
    form->bbtnToday->click();
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    const std::set<TRowKey> rows = Rows(*form);
    EXPECT_EQ(rows, ExpectedRows(Today(), Today()));
    const QString pdf = PdfText(*form, "room_service_references");
    bool whole = false, guest = false;
    for (const auto& [line, reference, guestNumber] : rows) {
        SCOPED_TRACE(testing::Message() << reference << "/" << guestNumber);
        if (guestNumber == 0) {
            whole = true;
            EXPECT_TRUE(pdf.contains(QRegularExpression(S("(?<![\\d/])%1(?![\\d/])").arg(reference))));
        } else {
            guest = true;
            EXPECT_TRUE(pdf.contains(QRegularExpression(S("(?<![\\d/])%1/%2(?!\\d)").arg(reference).arg(guestNumber))));
        }
    }
    EXPECT_TRUE(whole);
    EXPECT_TRUE(guest) << "today's lines include named guests'";
}

TEST_F(TRoomServiceReportTest, TheNoteLinesFollowTheirToggles)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    // A week of lines, with a line note and a reservation note among them.
    const QDate today = Today();
    form->SetFromDate(DateTimeFromQDate(today));
    form->SetToDate(DateTimeFromQDate(today.addDays(6)));
    form->cbArrLineNote->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    // A line's own note and a reservation note (page 1) of the rows, as the tables hold them.
    QString lineNote, reservationNote;
    TDataSet& rows = *form->ArrangementLines()->Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int line = rows.FieldByName(S("ArrangementLineNumber"))->AsInteger();
        const int reference = rows.FieldByName(S("ReferenceNumber"))->AsInteger();
        const int guest = rows.FieldByName(S("GuestNumber"))->AsInteger();
        if (lineNote.isEmpty())
            lineNote = First(S("SELECT Note FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(line));
        if (reservationNote.isEmpty())
            reservationNote = First(S("SELECT Text FROM ReservationNotes WHERE ReferenceNumber = %1 AND GuestNumber = %2 AND NotePage = 1")
                                        .arg(reference)
                                        .arg(guest));
    }
    ASSERT_FALSE(lineNote.isEmpty());
    ASSERT_FALSE(reservationNote.isEmpty());
    const QString firstLine = lineNote.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QString firstNote = reservationNote.section(QLatin1Char('\n'), 0, 0).trimmed();
    const struct {
        bool LineNote, ReservationNote;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.LineNote);
        SCOPED_TRACE(c.ReservationNote);
        form->cbArrLineNote->setChecked(c.LineNote);
        form->cbReservationNotes->setChecked(c.ReservationNote);
        ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
        const QString pdf = PdfText(*form, "room_service_notes");
        EXPECT_EQ(pdf.contains(firstLine), c.LineNote) << firstLine.toStdString();
        EXPECT_EQ(pdf.contains(firstNote), c.ReservationNote) << firstNote.toStdString();
    }
}

TEST_F(TRoomServiceReportTest, TheUncheckedGroupsAndWaresAreTheExclusionLists)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    form->SetFromDate(DateTimeFromQDate(today));
    form->SetToDate(DateTimeFromQDate(today.addDays(6)));
    EXPECT_TRUE(form->UncheckedWareGroups().isEmpty());
    EXPECT_TRUE(form->UncheckedWares().isEmpty());
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    const auto excluded = [form](const char* AColumn) {
        return form->ArrangementLines()->SelectSQL().Text().contains(S(AColumn) + S(" NOT IN ("));
    };
    EXPECT_FALSE(excluded("Ware.WareNumber"));
    EXPECT_FALSE(excluded("WareGroups.WareGroupNumber"));
    const std::set<TRowKey> all = Rows(*form);
    EXPECT_EQ(all, ExpectedRows(today, today.addDays(6)));
    // The first listed ware that the rows hold unchecked: only it is sent and only its
    // lines go.
    TDataSet& rows = *form->ArrangementLines()->Client();
    int ware = 0, index = -1;
    for (rows.First(); !rows.Eof() && index < 0; rows.Next()) {
        ware = rows.FieldByName(S("WareNumber"))->AsInteger();
        index = form->rcblWare->IndexOfObject(ware);
    }
    ASSERT_GE(index, 0);
    form->rcblWare->SetChecked(index, false);
    EXPECT_EQ(form->UncheckedWares(), QString::number(ware));
    EXPECT_TRUE(form->UncheckedWareGroups().isEmpty());
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_TRUE(form->ArrangementLines()->SelectSQL().Text().contains(S("Ware.WareNumber NOT IN (%1)").arg(ware)));
    EXPECT_FALSE(excluded("WareGroups.WareGroupNumber"));
    EXPECT_EQ(Rows(*form), ExpectedRows(today, today.addDays(6), S("AND w.WareNumber <> %1").arg(ware)));
    // Unchecking a group leaves its wares out of the ware list.
    const int group = form->rcblWareGroups->Objects(0);
    form->rcblWareGroups->SetChecked(0, false);
    EXPECT_EQ(form->UncheckedWareGroups(), QString::number(group));
    for (int i = 0; i < form->rcblWare->Count(); ++i)
        EXPECT_NE(QueryInt(S("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(form->rcblWare->Objects(i))), group);
}

// A chain of three small hotels: the hotel list is shown.
class TRoomServiceChainTest : public TRoomServiceReportTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12, 12};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }
};

TEST_F(TRoomServiceChainTest, TheHandedHotelsAloneAreCheckedAndTheirDepartmentsListed)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->HotelPanel->isHidden());
    EXPECT_FALSE(form->cbGroupByHotel->isHidden());
    ASSERT_EQ(form->rcblHotel->Count(), 3);
    const auto departments = [form] {
        QSet<int> numbers;
        for (int i = 0; i < form->rcblDepartments->Count(); ++i)
            numbers << form->rcblDepartments->Objects(i);
        return numbers;
    };
    const auto ofHotels = [this](const QString& AHotels) {
        QSet<int> numbers;
        for (const auto& row : Query(S("SELECT PK_Department FROM Departments WHERE HotelNumber IN (%1)").arg(AHotels)).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    };
    for (const int index : {1, 2}) {
        const QString hotel = QString::number(form->rcblHotel->Objects(index));
        SCOPED_TRACE(hotel.toStdString());
        form->SetHotelNumberCSV(hotel);
        EXPECT_EQ(form->CheckedHotels(), hotel);
        EXPECT_EQ(departments(), ofHotels(hotel));
    }
    // "All" checks every hotel and lists all their departments.
    form->btnHotelsAll->click();
    EXPECT_EQ(form->CheckedHotels().split(QLatin1Char(',')).size(), 3);
    EXPECT_EQ(departments(), ofHotels(form->CheckedHotels()));
}

// A demo hotel large enough for an apartment with its bedrooms, rooms in rooms switched on.
class TRoomServiceRoomInRoomTest : public TRoomServiceReportTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {30};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        TRoomServiceReportTest::SetUp();
        SetSetting(TSetting::hsEnableRoomInRoom, S("1"));
        SetSetting(TSetting::hsRoomName, S("Apartment"));
        SetSetting(TSetting::hsSubRoomName, S("Bedroom"));
    }
};

TEST_F(TRoomServiceRoomInRoomTest, ShowRoomsOffListsBedsOnlyAndBedsOffBringsTheRoomsBack)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->EnableRoomInRoom());
    ASSERT_FALSE(form->cbShowRooms->isHidden());
    EXPECT_EQ(form->cbShowRooms->text(), S("Show Apartment"));
    EXPECT_EQ(form->cbShowBeds->text(), S("Show Bedroom"));
    const QDate from = Today().addDays(-14), to = Today().addDays(14);
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    // Both: every line, the beds' with their bed and its room.
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    const std::set<TRowKey> all = Rows(*form);
    EXPECT_EQ(all, ExpectedRows(from, to));
    std::set<TRowKey> beds, rooms;
    TDataSet& rows = *form->ArrangementLines()->Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TRowKey key{rows.FieldByName(S("ArrangementLineNumber"))->AsInteger(), rows.FieldByName(S("ReferenceNumber"))->AsInteger(),
                          rows.FieldByName(S("GuestNumber"))->AsInteger()};
        (rows.FieldByName(S("SubRoomNumber"))->AsInteger() == -1 ? rooms : beds).insert(key);
    }
    ASSERT_FALSE(beds.empty()) << "the demo serves bedrooms of its apartment";
    ASSERT_FALSE(rooms.empty());
    const struct {
        bool Rooms, Beds;
        const std::set<TRowKey>* Expected;
    } cases[] = {{false, true, &beds}, {true, false, &rooms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rooms << c.Beds);
        form->cbShowRooms->setChecked(c.Rooms);
        form->cbShowBeds->setChecked(c.Beds);
        ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
        EXPECT_EQ(Rows(*form), *c.Expected);
    }
    // By room, the bedrooms' lines print under their apartment's heading.
    form->cbShowRooms->setChecked(true);
    form->cbShowBeds->setChecked(true);
    form->rbSortRoom->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    QSet<int> apartments;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(S("SubRoomNumber"))->AsInteger() != -1)
            apartments << rows.FieldByName(S("MasterRoomNumber"))->AsInteger();
    const QString pdf = PdfText(*form, "room_service_apartments");
    for (const int apartment : apartments)
        EXPECT_TRUE(pdf.contains(QRegularExpression(S("Apartment\\s+%1\\b").arg(apartment)))) << apartment;
    // Sorted by name the heading stays away.
    form->rbSortName->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_FALSE(PdfText(*form, "room_service_apartments_by_name").contains(QRegularExpression(S("Apartment\\s+\\d"))));

    // "Show beds" clicked off while "Show rooms" is off: the rooms come back on.
    form->cbShowRooms->setChecked(false);
    form->cbShowBeds->setChecked(true);
    form->cbShowBeds->click();
    EXPECT_FALSE(form->cbShowBeds->isChecked());
    EXPECT_TRUE(form->cbShowRooms->isChecked());
}

TEST_F(TRoomServiceReportTest, WithoutArrangementPerDayTheSortAloneOrdersAndTheDateGroupStillBreaks)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    form->SetFromDate(DateTimeFromQDate(today));
    form->SetToDate(DateTimeFromQDate(today.addDays(3)));
    form->sbArrangementPerDay->setChecked(false);
    form->rbSortRoom->setChecked(true);
    EXPECT_EQ(form->OrderText(), S("ORDER BY  RoomNumberSort"));
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    TDataSet& rows = *form->ArrangementLines()->Client();
    int last = -1, breaks = 0;
    QString day;
    QSet<QString> days;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int room = rows.FieldByName(S("RoomNumberSort"))->AsInteger();
        EXPECT_GE(room, last);
        last = room;
        const QString d = rows.FieldByName(S("Dato"))->AsString();
        breaks += d != day ? 1 : 0;
        day = d;
        days << d;
    }
    ASSERT_GT(days.size(), 1);
    EXPECT_GT(breaks, days.size() - 1);   // the days interleave in room order
    const QString pdf = PdfText(*form, "room_service_by_room");
    EXPECT_EQ(pdf.count(S("Total:")), breaks);
    EXPECT_TRUE(pdf.contains(S("Room Service List from ") + DateToStr(DateTimeFromQDate(today)) + S(" to ") +
                             DateToStr(DateTimeFromQDate(today.addDays(3)))));
}

TEST_F(TRoomServiceReportTest, TheResetChecksEveryListAndTypeAndTurnsTheDisplayBack)
{
    SetSetting(TSetting::hsIncludeArrWithoutRoomNumber, S("1"));
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->rcblWareGroups->Count(), 1);
    const int wares = form->rcblWare->Count();
    form->rcblDepartments->SetChecked(0, false);
    form->rcblWareGroups->SetChecked(0, false);
    ASSERT_LT(form->rcblWare->Count(), wares);   // the group's wares left the list
    form->rcblWare->SetChecked(0, false);
    for (QCheckBox* t : {form->cbSingle, form->cbConference})
        t->setChecked(false);
    form->rbGroupByExtra->setChecked(true);
    form->rbSortTime->setChecked(true);
    form->sbArrangementPerDay->setChecked(false);
    form->rbExcelFormatNew()->setChecked(true);
    for (QCheckBox* t : {form->cbOnlyArrival, form->cbOnlyDeparture, form->cbSalesNotes, form->cbReservationNotes, form->cbArrangementNotes,
                         form->cbArrLineNote, form->cbShowRoomName, form->cbGroupByHotel, form->cbExtraBlankLine})
        t->setChecked(true);
    form->cbInclWithoutRoom->setChecked(false);

    form->SetFormComponents();
    for (TCheckListBox* list : {static_cast<TCheckListBox*>(form->rcblDepartments), form->rcblWareGroups, form->rcblWare})
        for (int i = 0; i < list->Count(); ++i)
            EXPECT_TRUE(list->Checked(i)) << list->objectName().toStdString() << " " << i;
    EXPECT_EQ(form->rcblWare->Count(), wares);
    EXPECT_TRUE(form->UncheckedWareGroups().isEmpty());
    EXPECT_TRUE(form->UncheckedWares().isEmpty());
    for (QCheckBox* t : {form->cbSingle, form->cbGroups, form->cbWalkIn, form->cbConference, form->cbMeetings, form->cbDayRoom, form->cbOther1,
                         form->cbOther2})
        EXPECT_TRUE(t->isChecked()) << t->objectName().toStdString();
    EXPECT_TRUE(form->rbGroupByAll->isChecked());
    EXPECT_TRUE(form->rbSortName->isChecked());
    EXPECT_TRUE(form->sbArrangementPerDay->isChecked());
    EXPECT_TRUE(form->rbExcelFormatOld()->isChecked());
    for (QCheckBox* t : {form->cbOnlyArrival, form->cbOnlyDeparture, form->cbSalesNotes, form->cbReservationNotes, form->cbArrangementNotes,
                         form->cbArrLineNote, form->cbShowRoomName, form->cbGroupByHotel, form->cbExtraBlankLine})
        EXPECT_FALSE(t->isChecked()) << t->objectName().toStdString();
    EXPECT_FALSE(form->sbPagePerHotel->isChecked());
    EXPECT_TRUE(form->cbInclWithoutRoom->isChecked());   // the hotel's setting
}

TEST_F(TRoomServiceReportTest, TheOrderButtonsReloadByNameOrBySortNumberAllChecked)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The sort key of an entry as the tables hold it: a group's sort number, a ware's group's
    // and its own.
    const auto groupKey = [this](int AObject) {
        return QList<int>{QueryInt(S("SELECT SortNumber FROM WareGroups WHERE WareGroupNumber = %1").arg(AObject))};
    };
    const auto wareKey = [this](int AObject) {
        return QList<int>{QueryInt(S("SELECT g.SortNumber FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                     "WHERE w.WareNumber = %1")
                                       .arg(AObject)),
                          QueryInt(S("SELECT SortNumber FROM Ware WHERE WareNumber = %1").arg(AObject))};
    };
    const struct {
        const char* Name;
        TCheckListBox* List;
        QPushButton *Abc, *No;
        std::function<QList<int>(int)> Key;
    } cases[] = {{"ware groups", form->rcblWareGroups, form->sbWareGroupsABC, form->sbWareGroupsNO, groupKey},
                 {"wares", form->rcblWare, form->sbWareABC, form->sbWareNO, wareKey}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_GT(c.List->Count(), 2);
        const auto texts = [&c] {
            QStringList t;
            for (int i = 0; i < c.List->Count(); ++i)
                t << c.List->item(i)->text();
            return t;
        };
        const auto allChecked = [&c] {
            for (int i = 0; i < c.List->Count(); ++i)
                if (!c.List->Checked(i))
                    return false;
            return true;
        };
        c.List->SetChecked(1, false);
        c.Abc->click();
        EXPECT_TRUE(c.Abc->isChecked());
        QStringList byName = texts();
        std::sort(byName.begin(), byName.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(texts(), byName);
        EXPECT_TRUE(allChecked());
        c.List->SetChecked(1, false);
        c.No->click();
        EXPECT_TRUE(c.No->isChecked());
        EXPECT_FALSE(c.Abc->isChecked());
        QList<QList<int>> keys;
        for (int i = 0; i < c.List->Count(); ++i)
            keys << c.Key(c.List->Objects(i));
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << texts().join(S("|")).toStdString();
        EXPECT_TRUE(allChecked());
    }
    // The buttons' state is kept: a stored "Abc" orders the reloaded groups by name.
    form->sbWareGroupsABC->click();
    TPropSaveFile file;
    const QString key = S("ReportsRoomService");
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_TRUE(file.ReadBool(key, S("WareGroupsABC"), false));
    form->sbWareGroupsNO->click();
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_TRUE(form->sbWareGroupsABC->isChecked());
    EXPECT_FALSE(form->sbWareGroupsNO->isChecked());
    QStringList groups;
    for (int i = 0; i < form->rcblWareGroups->Count(); ++i)
        groups << form->rcblWareGroups->item(i)->text();
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }))
        << groups.join(S("|")).toStdString();
}

TEST_F(TRoomServiceReportTest, WithTheEconomyKeptPerStaffDepartmentTheUsersDepartmentsAreListed)
{
    const auto listed = [](TRoomServiceForm& AForm) {
        QSet<int> departments;
        for (int i = 0; i < AForm.rcblDepartments->Count(); ++i) {
            EXPECT_TRUE(AForm.rcblDepartments->Checked(i));
            departments << AForm.rcblDepartments->Objects(i);
        }
        return departments;
    };
    const auto column = [this](const QString& ASQL) {
        QSet<int> numbers;
        for (const auto& row : Query(ASQL).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    };
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QSet<int> hotels = listed(*form);
    EXPECT_EQ(hotels, column(S("SELECT PK_Department FROM Departments WHERE HotelNumber IN (%1)").arg(form->CheckedHotels())));
    SetSetting(TSetting::hsSeparateEconomyByStaffDep, S("1"));
    form = Open();
    ASSERT_NE(form, nullptr);
    const QSet<int> own = column(S("SELECT FK_Department FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(GetLoginSMX().UserIDNumber()));
    ASSERT_FALSE(own.isEmpty());
    ASSERT_NE(own, hotels);   // so that the case tells the two apart
    EXPECT_EQ(listed(*form), own);
}

TEST_F(TRoomServiceReportTest, UncheckedDepartmentsGroupsAndWaresSurviveReopeningTheWindow)
{
    TRoomServiceForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->rcblDepartments->Count(), 1);
    ASSERT_GT(form->rcblWareGroups->Count(), 1);
    const int department = form->rcblDepartments->Objects(0);
    const int group = form->rcblWareGroups->Objects(0);
    form->rcblDepartments->SetChecked(0, false);
    form->rcblWareGroups->SetChecked(0, false);
    ASSERT_GT(form->rcblWare->Count(), 0);
    const int ware = form->rcblWare->Objects(0);
    form->rcblWare->SetChecked(0, false);
    form->sbArrangementPerDay->setChecked(false);
    form->SaveSettings();
    TRoomServiceForm* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CheckedDepartments().split(QLatin1Char(',')).contains(QString::number(department)), false);
    EXPECT_EQ(again->UncheckedWareGroups(), QString::number(group));
    EXPECT_EQ(again->UncheckedWares(), QString::number(ware));
    EXPECT_FALSE(again->sbArrangementPerDay->isChecked());
    EXPECT_GT(again->rcblDepartments->Count(), 1);
}

}   // namespace
