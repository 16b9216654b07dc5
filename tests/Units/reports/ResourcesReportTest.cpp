// The resources plan over the small demo hotel's halls, course and instructor lines, opened
// through its catalogue action (the month of the system date as period) on the offscreen
// platform: the hall columns against a plain select of the halls, each cell against a plain
// select of the hall lines of that hall and day, the typed numbers and ranges, a booking
// across a month's end, the week groups, read back from the PDF (pdftotext) and the
// spreadsheet (openpyxl or xlrd) with and without the hotel's header and footer.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/Resources_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <map>
#include <set>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ResourcesReportTest : public TReportActionTest {
protected:
    TResourcesReport* Open() { return OpenThroughAction<TResourcesReport>("aResourcesReport"); }
    static QDate Today() { return QDateFromDateTime(THotelSetupTX::SystemDateGet()); }

    static void SetPeriod(TResourcesReport& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetToDate(DateTimeFromQDate(ATo));
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
    }

    static QList<int> CheckedIndexes(const TCheckedComboBox& ACombo)
    {
        QList<int> items;
        for (int i = 0; i < ACombo.Count(); ++i)
            if (ACombo.IsChecked(i))
                items << i;
        return items;
    }

    // The shown numbers of hotel 1's halls that are neither tables, deleted nor virtual, by
    // hall number.
    QList<int> PlainHalls() const
    {
        QList<int> numbers;
        for (const auto& row : Query(S("SELECT Number FROM ConferenceRooms WHERE COALESCE(Istable, 0) = 0 AND COALESCE(MarkAsDeleted, 0) = 0 "
                                       "AND COALESCE(IsVirtual, 0) = 0 AND COALESCE(HotelNumber, 0) = 1 ORDER BY HotelNumber, Number"))
                                   .Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }

    // A hall of hotel 1 of the first hall type of kind "Hall", with its own collect row.
    int AddHall(int ANumber, const QString& AName) const
    {
        const int id = QueryInt(S("SELECT MAX(ConferenceRoomNumber) FROM ConferenceRooms")) + 1;
        const int type = QueryInt(S("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes WHERE ResourceType = 1"));
        Insert(S("ConferenceRooms"), {{S("ConferenceRoomNumber"), id}, {S("Number"), ANumber}, {S("Name"), AName}, {S("HotelNumber"), 1},
                                      {S("ConferenceRoomTypeNumber"), type}, {S("Pax"), 20}, {S("Istable"), 0}, {S("IsVirtual"), 0},
                                      {S("MarkAsDeleted"), 0}});
        Insert(S("ConferenceRoomsXTab"), {{S("ConferenceRoomNumber"), id}, {S("CollectsConferenceRoomNumber"), id}});
        return id;
    }

    // What a plain select finds for a hall and a day: the product descriptions of the hall
    // lines of hotel 1 in the shown hall that cover the day (whole days from arrival to
    // departure), of a checked resource type and reservation status; a line without a
    // product of its own gives its course's, and none, an empty text.
    std::map<std::pair<int, QDate>, std::set<QString>> Booked(const TResourcesReport& AForm) const
    {
        const QList<int> statuses = CheckedStatuses(AForm), types = CheckedIndexes(*AForm.cxcbHallRessourceType);
        const TDbResultSet rs = Query(S("SELECT sh.Number, l.ArrivalDate, l.DepartureDate, r.Status, bt.ResourceType, "
                                        "COALESCE(p.Description, (SELECT TOP 1 mp.Description FROM ReservationConferenceLine ml "
                                        "  JOIN Products mp ON mp.ProductNumber = ml.ProductNumber "
                                        "  JOIN ConferenceRoomTypes mt ON mt.ConferenceRoomTypeNumber = ml.BookedConferenceRoomTypeNumber "
                                        "  WHERE ml.ReferenceNumber = l.ReferenceNumber AND mt.ResourceType = 16 "
                                        "  ORDER BY ml.ScreenLine), '') "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ConferenceRoomTypes bt ON bt.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "JOIN ConferenceRoomsXTab x ON x.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                        "JOIN ConferenceRooms sh ON sh.ConferenceRoomNumber = x.CollectsConferenceRoomNumber "
                                        "LEFT JOIN Products p ON p.ProductNumber = l.ProductNumber AND l.ProductNumber > 0 "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND l.ReferenceNumber > 0 "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL)"));
        const QDate from = QDateFromDateTime(AForm.FromDate()), to = QDateFromDateTime(AForm.ToDate());
        std::map<std::pair<int, QDate>, std::set<QString>> booked;
        for (const auto& row : rs.Rows) {
            if (!statuses.contains(int(row.at(3).AsInteger())) || !types.contains(int(row.at(4).AsInteger())))
                continue;
            const QDate arrival = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd"));
            for (QDate day = std::max(arrival, from); day <= std::min(departure, to); day = day.addDays(1))
                booked[{int(row.at(0).AsInteger()), day}].insert(row.at(5).AsString().trimmed());
        }
        return booked;
    }

    // The grid's cell of a hall on a day.
    static QString Cell(TResourcesReport& AForm, int AHall, const QDate& ADay)
    {
        TClientDataSet& grid = *AForm.HallsDataSet();
        if (!grid.Locate(S("SortTime"), Variant(RoomListReportParts::DayNumber(DateTimeFromQDate(ADay)))))
            return S("<no row>");
        return grid.FieldByName(S("NameToPrint%1").arg(AHall))->AsString();
    }

    // Every cell of the grid against the plain select: empty where nothing is booked, the
    // product where one is, one of them where several are.
    void ExpectCellsAsBooked(TResourcesReport& AForm)
    {
        const auto booked = Booked(AForm);
        const QDate from = QDateFromDateTime(AForm.FromDate()), to = QDateFromDateTime(AForm.ToDate());
        int filled = 0;
        for (const int hall : AForm.HallColumns())
            for (QDate day = from; day <= to; day = day.addDays(1)) {
                SCOPED_TRACE(S("hall %1 on %2").arg(hall).arg(day.toString(Qt::ISODate)).toStdString());
                const QString cell = Cell(AForm, hall, day);
                const auto it = booked.find({hall, day});
                if (it == booked.end()) {
                    EXPECT_TRUE(cell.isEmpty()) << cell.toStdString();
                    continue;
                }
                if (it->second.size() == 1)
                    EXPECT_EQ(cell, *it->second.begin());
                else
                    EXPECT_TRUE(it->second.count(cell)) << cell.toStdString();
                filled += cell.isEmpty() ? 0 : 1;
            }
        EXPECT_GT(filled, 0);
    }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TResourcesReport& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    static QSet<int> IsoWeeks(const QDate& AFrom, const QDate& ATo)
    {
        QSet<int> weeks;
        for (QDate day = AFrom; day <= ATo; day = day.addDays(1))
            weeks << day.weekNumber();
        return weeks;
    }
};

TEST_F(ResourcesReportTest, WithoutAFilterTheFirstFourteenHallsByHotelAndNumberAndEachCellTheBookedProduct)
{
    // Seventeen halls or more, so that three stay out.
    QList<int> halls = PlainHalls();
    for (int number = 200; halls.size() < 17; ++number) {
        AddHall(number, S("Rum %1").arg(number));
        halls = PlainHalls();
    }
    TResourcesReport* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("resources_window"));
    EXPECT_EQ(form->windowTitle(), S("Namelist - Resources"));
    EXPECT_TRUE(form->HallReport());
    // The month of the system date.
    const QDate today = Today();
    SetPeriod(*form, QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth()));
    QStringList messages;
    AnswerMessage(messages);
    ASSERT_NE(form->PrepareNew(), nullptr) << messages.join(S("|")).toStdString();
    EXPECT_EQ(form->HallColumns(), halls.mid(0, TResourcesReport::MaxHallColumns));
    ExpectCellsAsBooked(*form);
    // Captions on grey at k x 20 + 7.5 mm, 19 mm wide; the halls left out have no field.
    for (int k = 0; k < form->HallColumns().size(); ++k) {
        const TppComponent* caption = form->ReportResources()->Header().FindComponent(S("pplblHall%1").arg(form->HallColumns()[k]));
        ASSERT_NE(caption, nullptr) << k;
        EXPECT_NEAR(caption->Left(), k * 20 + 7.5, 1e-6);
        EXPECT_NEAR(caption->Width(), 19, 1e-6);
    }
    for (const int left : halls.mid(TResourcesReport::MaxHallColumns))
        EXPECT_EQ(form->HallsDataSet()->FindField(S("NameToPrint%1").arg(left)), nullptr) << left;

    // One "Week:" group per ISO week of the month, its number beside it.
    const QString text = PdfText(*form, "resources_month");
    const QSet<int> weeks = IsoWeeks(QDateFromDateTime(form->FromDate()), QDateFromDateTime(form->ToDate()));
    EXPECT_EQ(int(text.count(QRegularExpression(S("Week:\\s+\\d+")))), weeks.size()) << text.toStdString();
    for (const int week : weeks)
        EXPECT_TRUE(text.contains(QRegularExpression(S("Week:\\s+%1\\b").arg(week)))) << week;
    EXPECT_TRUE(text.contains(S("Resources on period: %1 to %2").arg(DateToStr(form->FromDate()), DateToStr(form->ToDate()))));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Resources on period: %1 to %2").arg(DateToStr(form->FromDate()), DateToStr(form->ToDate())));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("resources_preview"));
}

TEST_F(ResourcesReportTest, TypedNumbersAndRangesGiveTheirHallsInNumberOrder)
{
    // Halls 3, 10, 11 and 12, made where the demo has none; 13 is left without a hall.
    const QList<int> existing = PlainHalls();
    for (const int number : {3, 10, 11, 12})
        if (!existing.contains(number) && QueryInt(S("SELECT COUNT(*) FROM ConferenceRooms WHERE Number = %1").arg(number)) == 0)
            AddHall(number, S("Rum %1").arg(number));
    TResourcesReport* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    SetPeriod(*form, QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth()));
    form->bbtnSelectAllStatusClick(true);
    const struct {
        const char* Typed;
        QList<int> Columns;
    } cases[] = {
        {"12,3,10-11", {3, 10, 11, 12}},
        {"13,12", {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        form->editHallNumber->setText(S(c.Typed));
        QStringList messages;
        AnswerMessage(messages);
        form->PrepareNew();
        EXPECT_EQ(form->HallColumns(), c.Columns);
        // The list holds the typed halls' bookings only.
        TMemQueryTable& list = *form->mqtReservations();
        if (list.Active())
            for (list.First(); !list.Eof(); list.Next())
                EXPECT_TRUE(c.Columns.contains(list.FieldByName(S("ConferenceRoomNumber"))->AsInteger()));
    }
}

TEST_F(ResourcesReportTest, ABookingAcrossTheMonthsEndFillsOnlyTheReportedMonthsDays)
{
    // A hall of its own, booked from the 30th of next month to the 2nd of the one after.
    const QDate next = Today().addMonths(1);
    const QDate first(next.year(), next.month(), 1), lastOfFirst(first.year(), first.month(), first.daysInMonth());
    const QDate arrival(first.year(), first.month(), 30 <= first.daysInMonth() ? 30 : first.daysInMonth());
    const QDate second = lastOfFirst.addDays(1), departure = second.addDays(1);
    const int hall = AddHall(99, S("Sal Z"));
    const TDbResultSet product = Query(S("SELECT TOP 1 ProductNumber, Description FROM Products WHERE COALESCE(Description, '') <> '' "
                                         "ORDER BY ProductNumber"));
    ASSERT_EQ(product.RowCount(), 1);
    const int reference = QueryInt(S("SELECT MAX(REFERENCENUMBER) FROM ReservationMain")) + 1;
    Insert(S("ReservationMain"), {{S("REFERENCENUMBER"), reference}, {S("HOTELNUMBER"), 1}, {S("ReservationType"), 4}});
    Insert(S("Reservations"), {{S("ReferenceNumber"), reference}, {S("GuestNumber"), 0}, {S("Status"), 0},
                               {S("ArrivalDate"), arrival.toString(S("yyyyMMdd"))}, {S("ArrivalTime"), S("09:00")},
                               {S("DepartureDate"), departure.toString(S("yyyyMMdd"))}, {S("DepartureTime"), S("17:00")},
                               {S("Adults"), 8}});
    const int type = QueryInt(S("SELECT ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(hall));
    Insert(S("ReservationConferenceLine"),
           {{S("ReservationConfLineNumber"), QueryInt(S("SELECT MAX(ReservationConfLineNumber) FROM ReservationConferenceLine")) + 1},
            {S("ReferenceNumber"), reference}, {S("GuestNo"), 0}, {S("ConferenceRoomNumber"), hall},
            {S("BookedConferenceRoomTypeNumber"), type}, {S("ArrivalDate"), arrival.toString(S("yyyyMMdd"))},
            {S("ArrivalTime"), S("09:00")}, {S("DepartureDate"), departure.toString(S("yyyyMMdd"))}, {S("DepartureTime"), S("17:00")},
            {S("Adults"), 8}, {S("NumberOfRooms"), 1}, {S("ProductNumber"), product.Value(0, 0)}, {S("ScreenLine"), 1}});
    const QString description = product.Value(0, 1).AsString().trimmed();

    TResourcesReport* form = Open();
    ASSERT_NE(form, nullptr);
    form->editHallNumber->setText(S("99"));
    const struct {
        const char* Name;
        QDate From, To;
        QList<QDate> Filled, Empty;
    } cases[] = {
        {"the month of the arrival", first, lastOfFirst, {arrival, lastOfFirst}, {arrival.addDays(-1)}},
        {"the month after", second, QDate(second.year(), second.month(), second.daysInMonth()), {second, departure},
         {departure.addDays(1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetPeriod(*form, c.From, c.To);
        QStringList messages;
        AnswerMessage(messages);
        ASSERT_NE(form->PrepareNew(), nullptr) << messages.join(S("|")).toStdString();
        ASSERT_EQ(form->HallColumns(), QList<int>{99});
        EXPECT_EQ(form->HallsDataSet()->RecordCount(), c.From.daysTo(c.To) + 1);
        for (const QDate& day : c.Filled)
            EXPECT_EQ(Cell(*form, 99, day), description) << day.toString(Qt::ISODate).toStdString();
        for (const QDate& day : c.Empty)
            EXPECT_TRUE(Cell(*form, 99, day).isEmpty()) << day.toString(Qt::ISODate).toStdString();
        ExpectCellsAsBooked(*form);
    }
}

TEST_F(ResourcesReportTest, ASpreadsheetPrintsTheHeaderOnceAndNoFooterUnlessTheHotelWantsThem)
{
    TResourcesReport* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    SetPeriod(*form, QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth()));
    form->sbPagePerDay->setChecked(true);
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per week"));
    const QString title = S("Resources on period: ");
    const QString pdf = PdfText(*form, "resources_pages");
    const int weeks = IsoWeeks(QDateFromDateTime(form->FromDate()), QDateFromDateTime(form->ToDate())).size();
    ASSERT_GT(weeks, 1);
    EXPECT_EQ(int(pdf.count(title)), weeks) << pdf.toStdString();
    EXPECT_EQ(int(pdf.count(S("Page "))), weeks);
    SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("0"));
    QString cells = SpreadsheetCells(*form);
    EXPECT_EQ(cells.count(title), 1) << cells.toStdString();
    EXPECT_FALSE(cells.contains(S("Page 1 of"))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(S("Week:")));
    SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("1"));
    cells = SpreadsheetCells(*form);
    EXPECT_EQ(cells.count(title), weeks) << cells.toStdString();
    EXPECT_TRUE(cells.contains(S("Page 1 of")));
}

TEST_F(ResourcesReportTest, ResourceTypesAreTheOnlyStoredCriterionAndResetChecksHallsAndInstructors)
{
    TResourcesReport* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    ASSERT_EQ(form->cxcbHallRessourceType->Count(), 27);
    EXPECT_EQ(CheckedIndexes(*form->cxcbHallRessourceType), (QList<int>{1, 17}));
    RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("2,5"));
    form->sbPagePerDay->setChecked(true);
    TPropSaveFile file;
    const QString key = form->ReportName();
    EXPECT_EQ(key, S("ReportsResources"));
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.Keys(key), QStringList{S("HallRessourceType")});
    EXPECT_EQ(file.ReadString(key, S("HallRessourceType"), QString()), S("2,5"));
    RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("1"));
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(CheckedIndexes(*form->cxcbHallRessourceType), (QList<int>{2, 5}));
    form->RestoreSettings();
    EXPECT_EQ(CheckedIndexes(*form->cxcbHallRessourceType), (QList<int>{1, 17}));
    // The checked types reach the list.
    QStringList messages;
    AnswerMessage(messages);
    form->PrepareNew();
    EXPECT_EQ(TMemQueryTable::ResourceTypeSetToCSV(form->mqtReservations()->HallCriteria.HallResourceTypeSet), S("1,17"));
    EXPECT_TRUE(form->mqtReservations()->HallCriteria.IncludeScreenHallNumber);
    EXPECT_EQ(form->mqtReservations()->HallCriteria.ReportCourseMainReservation, TReportOwnerReservation::rorOnly);
}

}   // namespace
