// The departures by room over the small demo hotel, opened through its catalogue action in the
// reports main window: the rows it prints against plain selects of the same data, read back
// from the PDF with pdftotext and from the spreadsheet with openpyxl; the totals and the VAT
// factor; the three layouts; the status presets, the orders and the stored criteria; the
// guest-data files it writes instead of a report; and that no run changes postings or folios.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/Units/reports/GuestDataFileTestSupport.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/availability/RoomMX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/GuestDataExport.h"
#include "Units/reports/RoomsDeparture.h"
#include "Units/reservations/CampaignCodesFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace RoomListReportParts;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using Rows = QList<QStringList>;

class RoomsDepartureReportTest : public TReportActionTest {
protected:
    void SetUp() override
    {
        TReportActionTest::SetUp();
        Tomorrow = IncDay(THotelSetupTX::SystemDateGet(), 1);
        Chosen = Folder.filePath(S("guests.txt"));
        TGuestDataExport::SetSaveDialog([this](QWidget*, const TGuestDataExport::TSaveRequest&) { return Chosen; });
        TGuestDataExport::SetFileOpener([this](const QString& AFile) { Exported << AFile; });
    }

    void TearDown() override
    {
        TGuestDataExport::SetSaveDialog({});
        TGuestDataExport::SetFileOpener({});
        TReportActionTest::TearDown();
    }

    TFormRoomsDepartureSpecified* Open()
    {
        return OpenThroughAction<TFormRoomsDepartureSpecified>("aFormRoomsDepartureSpecified");
    }

    static QString Day8(TDateTime ADate) { return FormatDateTime(S("yyyymmdd"), ADate); }

    // "FROM ... WHERE ..." of the reservation rows departing on ADay with a status up to
    // "In-House" (r, x, rl): a booking row by its room line, a named guest by its own dates.
    static QString Departing(const QString& ADay)
    {
        return S("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                 "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                 "WHERE r.Status <= 5 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
                 "AND ((r.GuestNumber = 0 AND rl.DepartureDate = '%1') OR (r.GuestNumber > 0 AND r.DepartureDate = '%1'))")
            .arg(ADay);
    }

    // The persons of the rows departing on ADay with a status of the list, each person once:
    // a booking row counts its room line's persons, a named guest only when the booking row
    // does not depart with it (the line's persons are the head's).
    int PersonsOnce(const QString& ADay, const QString& AStatuses) const
    {
        return QueryInt(
            S("SELECT ISNULL(SUM(CASE WHEN r.GuestNumber = 0 THEN rl.NumberOfRooms * (rl.Adults + rl.Children1 + rl.Children2) "
              "ELSE r.Adults + r.Children1 + r.Children2 END), 0) "
              "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
              "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
              "WHERE r.Status IN (%2) AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
              "AND ((r.GuestNumber = 0 AND rl.DepartureDate = '%1') OR (r.GuestNumber > 0 AND r.DepartureDate = '%1' "
              "AND NOT (rl.DepartureDate = r.DepartureDate AND EXISTS (SELECT 1 FROM Reservations h WHERE h.ReferenceNumber = "
              "r.ReferenceNumber AND h.GuestNumber = 0 AND h.Status IN (%2)))))")
                .arg(ADay, AStatuses));
    }

    static QString Lines(TMemQueryTable& AList, const QStringList& AColumns)
    {
        QStringList lines;
        for (AList.First(); !AList.Eof(); AList.Next()) {
            QStringList cells;
            for (const QString& c : AColumns)
                cells << AList.FieldByName(c)->AsString();
            lines << cells.join(QLatin1Char(':'));
        }
        lines.sort();
        return lines.join(QLatin1Char(','));
    }

    QString Values(const QString& ASQL) const
    {
        QStringList values;
        for (const auto& row : Query(ASQL).Rows)
            values << row.at(0).AsString();
        return values.join(QLatin1Char(','));
    }

    // The row count and a hash of every row of a table, in any order.
    QByteArray Digest(const QString& ATable) const
    {
        QStringList lines;
        for (const auto& row : Query(S("SELECT * FROM ") + ATable).Rows) {
            QStringList cells;
            for (const auto& v : row)
                cells << (v.IsNull() ? S("null") : v.AsString());
            lines << cells.join(QLatin1Char('\t'));
        }
        lines.sort();
        return QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
    }


    // Saves to a file and answers "Do you want to generate text file?" with Yes.
    void SaveAnsweringYes(TFormRoomsDepartureSpecified& AForm)
    {
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Questions << box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        PdfFile = Folder.filePath(S("not-written.pdf"));
        AForm.Save2File();
        GetFileInfo()->Init(Folder.path());
    }

    void EnableExport(bool AStayRegistration, bool AGuestData, bool ATravelData, bool AExcludePersonal = false) const
    {
        const auto flag = [](bool AOn) { return AOn ? S("1") : S("0"); };
        SetSetting(TSetting::hsEnableTessoraAutoStayReg, flag(AStayRegistration));
        SetSetting(TSetting::hsEnableHalbrennExport, flag(AGuestData));
        SetSetting(TSetting::hsEnableMirozanExport, flag(ATravelData));
        SetSetting(TSetting::hsExportExcludeGDPRFields, flag(AExcludePersonal));
    }

    TDateTime Tomorrow;
    QString Chosen;
    QStringList Exported, Questions;
};

TEST_F(RoomsDepartureReportTest, TomorrowsDeparturesPrintEveryDepartingRowWithItsTotals)
{
    const QByteArray transactions = Digest(S("Transactions")), folios = Digest(S("Folios"));
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Departure - Rooms spec."));
    SaveScreenshot(Main->grab().toImage(), S("rooms_departure_window"));
    form->bbtnTomorrowClick();
    form->rbtn_Sort_Ref->setChecked(true);
    form->cbPrices->setChecked(true);
    const QString text = PdfText(*form, "departures");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
    TMemQueryTable* list = form->List();
    ASSERT_NE(list, nullptr);
    const QString day = Day8(Tomorrow);
    const QString expected = Values(S("SELECT r.ReferenceNumber || ':' || r.GuestNumber ") + Departing(day) + S(" ORDER BY 1"));
    ASSERT_FALSE(expected.isEmpty());
    QStringList listed = Lines(*list, {S("ReferenceNumber"), S("GuestNumber")}).split(QLatin1Char(','));
    QStringList wanted = expected.split(QLatin1Char(','));
    listed.sort();
    wanted.sort();
    EXPECT_EQ(listed, wanted);
    EXPECT_TRUE(text.contains(S("Departure on period:")));

    // Each row on a line of its own: room, status letter, reference, day-and-month dates,
    // days, persons, company and product.
    const QStringList printed = text.split(QLatin1Char('\n'));
    int pax = 0, rooms = 0;
    for (list->First(); !list->Eof(); list->Next()) {
        const auto f = [list](const char* AName) { return list->FieldByName(S(AName))->AsString(); };
        const QString ref = ReferenceText(f("ReferenceNumber").toInt(), f("GuestNumber").toInt());
        const TDateTime arrival = TString::ToDateTime(f("ArrivalDate"));
        const TDateTime departure = TString::ToDateTime(f("DepartureDate"));
        QString pattern = S("^\\s*%1\\s+.*\\b%2\\s+.*%3\\s+%4\\s+.*%5\\s+%6\\s+.*%7\\s+%8\\b")
                                    .arg(QRegularExpression::escape(f("RoomNumber")),
                                         QRegularExpression::escape(StatusLetter(f("BookingStatus").toInt())),
                                         QRegularExpression::escape(ref), FormatDateTime(S("dd/mm"), departure),
                                         FormatDateTime(S("dd/mm"), arrival),
                                         QString::number(DaysBetween(arrival, departure)),
                                         f("NumberOfRooms") == S("0") ? S("") : f("NumberOfRooms") + S("\\s+"),
                                         f("Pax"));
        const QRegularExpression row(pattern.replace(S("\\s+\\s+"), S("\\s+")));
        int found = 0;
        for (const QString& line : printed)
            if (row.match(line).hasMatch()) {
                ++found;
                EXPECT_TRUE(line.contains(f("Company").left(8))) << line.toStdString();
                EXPECT_TRUE(line.contains(f("Product").left(6))) << line.toStdString();
            }
        EXPECT_EQ(found, 1) << pattern.toStdString();
        pax += f("Pax").toInt();
        rooms += f("NumberOfRooms").toInt();
    }
    // The footer's totals against the test's sums of the same rows.
    EXPECT_EQ(pax, QueryInt(S("SELECT SUM(CASE WHEN r.GuestNumber = 0 THEN rl.NumberOfRooms * (rl.Adults + rl.Children1 + rl.Children2) "
                           "ELSE r.Adults + r.Children1 + r.Children2 END) ") + Departing(day)));
    const QString lastPage = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).last();
    const QRegularExpressionMatch totals = QRegularExpression(S("Total\\s+(\\d+)\\s+(\\d+)")).match(lastPage);
    ASSERT_TRUE(totals.hasMatch()) << lastPage.toStdString();
    EXPECT_EQ(totals.captured(1).toInt(), rooms);
    // The footer counts a group's persons once: a named guest on a line of its head is not
    // added to the head's persons again.
    EXPECT_EQ(totals.captured(2).toInt(), PersonsOnce(day, S("0, 1, 2, 3, 4, 5")));

    // The preview, then the spreadsheet: every reference read back with openpyxl.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(Main->grab().toImage(), S("rooms_departure_preview"));
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    list = form->List();
    const QString sheet = SheetText(Opened.first());
    for (list->First(); !list->Eof(); list->Next())
        EXPECT_TRUE(sheet.contains(list->FieldByName(S("ReferenceNumber"))->AsString())) << sheet.toStdString();
    EXPECT_EQ(Digest(S("Transactions")), transactions);
    EXPECT_EQ(Digest(S("Folios")), folios);
}

TEST_F(RoomsDepartureReportTest, AGroupsPersonsCountOnceInTheTotalsPastTodayAndAhead)
{
    // The departure day of the group whose one room line names five guests.
    const QString fiveDeparts = Values(S("SELECT MIN(rl.DepartureDate) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                         "ON x.LineNumber = rl.LineNumber WHERE x.GuestNumber > 0 GROUP BY rl.LineNumber "
                                         "HAVING COUNT(*) = 5"));
    ASSERT_FALSE(fiveDeparts.isEmpty());
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const struct {
        const char* Name;
        QString Day;
        const char* Statuses;   // as the window's preset for the day checks them
    } days[] = {{"past", Day8(IncDay(today, -3)), "6"}, {"today", Day8(today), "5"}, {"ahead", fiveDeparts.section(u',', 0, 0), "0, 1, 2, 3, 4, 5"}};
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    for (const auto& d : days) {
        SCOPED_TRACE(d.Name);
        const TDateTime day = TString::ToDateTime(d.Day);
        form->SetFromDate(day);
        form->SetToDate(day);
        EXPECT_EQ(CheckedStatuses(*form), [&] {
            QList<int> statuses;
            for (const QString& n : S(d.Statuses).split(u','))
                statuses << n.trimmed().toInt();
            return statuses;
        }());
        ASSERT_GT(PersonsOnce(d.Day, S(d.Statuses)), 0);
        const QString text = PdfText(*form, "departures_once");
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
        const QString lastPage = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).last();
        const QRegularExpressionMatch totals = QRegularExpression(S("Total\\s+(\\d+)\\s+(\\d+)")).match(lastPage);
        ASSERT_TRUE(totals.hasMatch()) << lastPage.toStdString();
        EXPECT_EQ(totals.captured(2).toInt(), PersonsOnce(d.Day, S(d.Statuses)));
    }
    // The group of five: its room line's five persons, not ten.
    const int five = QueryInt(S("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x WHERE x.GuestNumber > 0 GROUP BY x.LineNumber "
                                "HAVING COUNT(*) = 5"));
    TMemQueryTable& list = *form->List();
    int groupPax = 0, named = 0;
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(S("ReferenceNumber"))->AsInteger() == five) {
            groupPax += form->PersonsOnce(S("Pax"));
            named += list.FieldByName(S("GuestNumber"))->AsInteger() > 0;
        }
    EXPECT_EQ(named, 5);
    EXPECT_EQ(groupPax, 5);
}

TEST_F(RoomsDepartureReportTest, CalculatingWithTheVatFactorScalesThePricesAndPrintsTheFactor)
{
    SetSetting(TSetting::hsVATFactor, S("80"));
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    form->bbtnTomorrowClick();
    form->cbPrices->setChecked(true);
    ASSERT_TRUE(form->cbCalcWithVATFactor->isEnabled());
    const auto total = [form] {
        Currency sum;
        TMemQueryTable* list = form->List();
        for (list->First(); !list->Eof(); list->Next())
            sum += list->FieldByName(S("TotalPrice"))->AsCurrency();
        return sum;
    };
    form->cbCalcWithVATFactor->setChecked(false);
    QString text = PdfText(*form, "plain");
    EXPECT_FALSE(text.contains(S("Prices corrected")));
    const Currency plain = total();
    ASSERT_GT(plain.ToDouble(), 0);
    form->cbCalcWithVATFactor->setChecked(true);
    text = PdfText(*form, "vat");
    EXPECT_DOUBLE_EQ(form->List()->Criteria.VATFactor, 0.8);
    EXPECT_NEAR(total().ToDouble(), plain.ToDouble() * 0.8, 0.01 * form->List()->RecordCount());
    EXPECT_TRUE(text.contains(S("Prices corrected with the following VAT factor: 0.8"))) << text.toStdString();
    const QString format = TMiscSMX::PriceDisplayFormat();
    TMemQueryTable* list = form->List();
    for (list->First(); !list->Eof(); list->Next())
        EXPECT_TRUE(text.contains(FormatFloat(format, list->FieldByName(S("TotalPrice"))->AsCurrency().ToDouble())));
    // Without prices the factor cannot be asked for, and no price is printed.
    form->cbPrices->setChecked(false);
    EXPECT_FALSE(form->cbCalcWithVATFactor->isEnabled());
    EXPECT_FALSE(form->cbCalcWithVATFactor->isChecked());
    text = PdfText(*form, "noprices");
    EXPECT_FALSE(text.contains(S("Tot. price")));
}

TEST_F(RoomsDepartureReportTest, TheLayoutsAndTheirColumns)
{
    SetSetting(TSetting::hsIsNorvanto, S("1"));
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    form->bbtnTomorrowClick();
    // The vacant-pax list wins over the loyalty list.
    const struct {
        bool Vacant, Loyalty;
        TppReport* Layout;
    } layouts[] = {{true, true, &form->ppReportIvska},
                   {true, false, &form->ppReportIvska},
                   {false, true, &form->ppReportKVX},
                   {false, false, &form->ReportDepartureAll}};
    for (const auto& c : layouts) {
        SCOPED_TRACE(testing::Message() << c.Vacant << c.Loyalty);
        form->cbIvskaDesign->setChecked(c.Vacant);
        form->cbKVXStyle->setChecked(c.Loyalty);
        if (c.Vacant)
            EXPECT_TRUE(form->rbtn_Sort_RoomNumber->isChecked());
        EXPECT_EQ(form->PrepareNew(), c.Layout);
    }

    // Vacant pax per room: the maximum less the room's persons, blank without persons.
    form->cbKVXStyle->setChecked(false);
    form->cbIvskaDesign->setChecked(true);
    const QString text = PdfText(*form, "vacant");
    QMap<QString, std::pair<int, int>> perRoom;   // room: max pax, summed pax
    TMemQueryTable* list = form->List();
    for (list->First(); !list->Eof(); list->Next()) {
        auto& room = perRoom[list->FieldByName(S("RoomNumber"))->AsString()];
        room.first = list->FieldByName(S("RoomTypeMaxPax"))->AsInteger();
        room.second += list->FieldByName(S("Pax"))->AsInteger();
    }
    ASSERT_FALSE(perRoom.isEmpty());
    for (auto it = perRoom.cbegin(); it != perRoom.cend(); ++it) {
        const auto [max, pax] = it.value();
        if (pax > max)
            continue;
        const QRegularExpression head(S("^\\s*%1\\s+\\S+\\s+\\d+\\s+%2%3\\s*$")
                                          .arg(QRegularExpression::escape(it.key()), QString::number(max),
                                               pax < 1 ? QString() : S("\\s+") + QString::number(max - pax)),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(head.match(text).hasMatch()) << it.key().toStdString() << "\n" << text.toStdString();
    }

    // The standard list over a week: "Pcs" 0 prints nothing, "Invoice" prints "I".
    form->SetToDate(IncDay(Tomorrow, 7));
    form->cbIvskaDesign->setChecked(false);
    form->rbtn_Sort_Ref->setChecked(true);
    const QString standard = PdfText(*form, "standard");
    list = form->List();
    int invoices = 0, noRooms = 0;
    for (list->First(); !list->Eof(); list->Next()) {
        const QString ref = ReferenceText(list->FieldByName(S("ReferenceNumber"))->AsInteger(),
                                          list->FieldByName(S("GuestNumber"))->AsInteger());
        const QRegularExpressionMatch line =
            QRegularExpression(S("^.*\\b%1\\b.*$").arg(QRegularExpression::escape(ref)), QRegularExpression::MultilineOption)
                .match(standard);
        ASSERT_TRUE(line.hasMatch()) << ref.toStdString();
        if (list->FieldByName(S("MethodOfPaymentText"))->AsString() == S("Invoice")) {
            ++invoices;
            EXPECT_TRUE(line.captured(0).endsWith(S(" I"))) << line.captured(0).toStdString();
        }
        if (list->FieldByName(S("NumberOfRooms"))->AsInteger() == 0) {
            ++noRooms;
            // The days, then the persons right after them: no room count between.
            const int days = DaysBetween(TString::ToDateTime(list->FieldByName(S("ArrivalDate"))->AsString()),
                                         TString::ToDateTime(list->FieldByName(S("DepartureDate"))->AsString()));
            EXPECT_TRUE(QRegularExpression(S("\\s%1\\s+%2(\\s|$)").arg(days).arg(list->FieldByName(S("Pax"))->AsInteger()))
                            .match(line.captured(0))
                            .hasMatch())
                << line.captured(0).toStdString();
        }
    }
    EXPECT_GT(invoices, 0);
    EXPECT_GT(noRooms, 0);
}

// A demo hotel large enough for an apartment with its bedrooms, rooms in rooms switched on.
class RoomsDepartureRoomInRoomTest : public RoomsDepartureReportTest {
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
        RoomsDepartureReportTest::SetUp();
        SetSetting(TSetting::hsEnableRoomInRoom, S("1"));
        SetSetting(TSetting::hsRoomName, S("Apartment"));
        SetSetting(TSetting::hsSubRoomName, S("Bedroom"));
    }
};

TEST_F(RoomsDepartureRoomInRoomTest, TheRoomAndBedTogglesFilterTheRows)
{
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cbShowBeds->isHidden());
    EXPECT_EQ(form->cbShowRooms->text(), S("Show Apartment"));
    EXPECT_EQ(form->cbShowBeds->text(), S("Show Bedroom"));
    // Every departure of the demo's months.
    const TDateTime today = THotelSetupTX::SystemDateGet();
    form->SetToDate(IncDay(today, 31));
    form->SetFromDate(IncDay(today, -31));
    form->bbtnSelectAllStatusClick(true);
    form->rbtn_Sort_Ref->setChecked(true);
    const auto rows = [form] {
        QStringList lines;
        TMemQueryTable* list = form->List();
        for (list->First(); !list->Eof(); list->Next())
            lines << list->FieldByName(S("ReferenceNumber"))->AsString() + S("/") +
                         list->FieldByName(S("GuestNumber"))->AsString() + S(":") +
                         list->FieldByName(S("SubRoomNumber"))->AsString();
        return lines;
    };
    form->cbShowRooms->setChecked(true);
    form->cbShowBeds->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const QStringList all = rows();
    QStringList beds, rooms;
    for (const QString& row : all)
        (row.section(QLatin1Char(':'), 1).toInt() > 0 ? beds : rooms) << row;
    ASSERT_FALSE(beds.isEmpty());
    ASSERT_FALSE(rooms.isEmpty());
    const struct {
        bool Rooms, Beds;
        const QStringList* Rows;
    } cases[] = {{true, true, &all}, {false, true, &beds}, {true, false, &rooms}, {false, false, &rooms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rooms << c.Beds);
        form->cbShowRooms->setChecked(c.Rooms);
        form->cbShowBeds->setChecked(c.Beds);
        form->PrepareNew();
        QStringList whole = *c.Rows;
        if (!c.Rooms && !c.Beds)
            whole.removeIf([](const QString& ARow) { return ARow.section(QLatin1Char(':'), 1).toInt() != -1; });
        else if (c.Rooms && !c.Beds)
            whole.removeIf([](const QString& ARow) { return ARow.section(QLatin1Char(':'), 1).toInt() != -1; });
        EXPECT_EQ(rows(), whole);
    }
}

TEST_F(RoomsDepartureReportTest, AFromDateChecksTheStatusesOfItsSide)
{
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const struct {
        int From;
        const char* Statuses;
        std::uint8_t Mode;
    } cases[] = {{-1, "-1, 6", TFormRoomsDepartureSpecified::LastModePast},
                 {0, "-1, 5", TFormRoomsDepartureSpecified::LastModeToday},
                 {1, "-1, 0,4,1,2,3,5", TFormRoomsDepartureSpecified::LastModeFuture}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From);
        form->SetToDate(IncDay(today, std::max(c.From, 0)));
        form->SetFromDate(IncDay(today, c.From));
        EXPECT_EQ(form->GetStatusCSV(), S(c.Statuses));
        EXPECT_EQ(form->LastMode, c.Mode);
        EXPECT_FALSE(form->OverrideAttr);
    }
    // The user's "WaitingList" choice stands while the from date stays ahead.
    form->cbWaitingList->click();
    EXPECT_TRUE(form->OverrideAttr);
    form->SetFromDate(IncDay(today, 2));
    EXPECT_FALSE(form->cbWaitingList->isChecked());
    form->SetFromDate(IncDay(today, -1));
    EXPECT_EQ(form->GetStatusCSV(), S("-1, 6"));
    EXPECT_FALSE(form->OverrideAttr);
    // The window's "Default": In-House only.
    form->findChild<QPushButton*>(S("bbtnDefaultStatus"))->click();
    EXPECT_EQ(form->GetStatusCSV(), S("-1, 5"));
}

TEST_F(RoomsDepartureReportTest, EachSortGivesItsIndexAndThePrintedOrder)
{
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    form->bbtnTomorrowClick();
    form->SetToDate(IncDay(Tomorrow, 1));
    const bool beds = !form->cbShowBeds->isHidden();
    const struct {
        QRadioButton* Sort;
        bool PerDay;
        const char* Index;
    } cases[] = {
        {form->rbtn_Sort_Alfa, false, "SortNameToPrint;ReferenceNumber"},
        {form->rbtn_Sort_Alfa, true, "DepartureDate;SortNameToPrint;ReferenceNumber"},
        {form->rbSortByFirstName, false, "SortNameToPrint;ReferenceNumber"},
        {form->rbSortByFirstName, true, "DepartureDate;SortNameToPrint;ReferenceNumber"},
        {form->rbtn_Sort_GrpAlpha, false, "UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber"},
        {form->rbtn_Sort_GrpAlpha, true, "DepartureDate;UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber"},
        {form->rbtn_Sort_Date, false, "DEPARTUREDATE;DEPARTURETIME;SortNameToPrint"},
        {form->rbtn_Sort_Date, true, "DEPARTUREDATE;DEPARTURETIME;SortNameToPrint"},
        {form->rbtn_Sort_Ref, false, "ReferenceNumber;GuestNumber"},
        {form->rbtn_Sort_Ref, true, "DepartureDate;ReferenceNumber;GuestNumber"},
        {form->rbtn_Sort_RoomNumber, false,
         beds ? "MasterRoomNumber;SubRoomNumber;ReferenceNumber;GuestNumber" : "RoomNumberSort;ReferenceNumber;GuestNumber"},
        {form->rbtn_Sort_RoomNumber, true,
         beds ? "DepartureDate;MasterRoomNumber;SubRoomNumber;ReferenceNumber;GuestNumber"
              : "DepartureDate;RoomNumberSort;ReferenceNumber;GuestNumber"},
    };
    static const QRegularExpression reference(S("\\b\\d{6,}(/\\d{3})?\\b"));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Sort->objectName().toStdString() << c.PerDay);
        c.Sort->setChecked(true);
        form->sbPagePerDay->setChecked(c.PerDay);
        EXPECT_EQ(form->SortIndexFieldNames(), S(c.Index));
        const QString text = PdfText(*form, QByteArray("order") + QByteArray::number(++n));
        EXPECT_EQ(form->List()->IndexFieldNames(), S(c.Index));
        QStringList inList, inPdf;
        TMemQueryTable* list = form->List();
        QString previous;
        for (list->First(); !list->Eof(); list->Next()) {
            inList << ReferenceText(list->FieldByName(S("ReferenceNumber"))->AsInteger(),
                                    list->FieldByName(S("GuestNumber"))->AsInteger());
            // The first key of the order never goes down.
            const QString first = list->FieldByName(S(c.Index).section(QLatin1Char(';'), 0, 0))->AsString();
            if (c.Sort == form->rbtn_Sort_Ref || c.Sort == form->rbtn_Sort_Date || c.PerDay)
                EXPECT_LE(previous.toLongLong(), first.toLongLong()) << first.toStdString();
            previous = first;
        }
        for (auto it = reference.globalMatch(text); it.hasNext();)
            inPdf << it.next().captured(0);
        EXPECT_EQ(inPdf, inList);
        // A page per day starts every day on a page of its own, titled with its date: the
        // first page too, which starts before the run reaches its first row.
        if (c.PerDay) {
            EXPECT_TRUE(text.contains(S("Departure on ") + DateToStr(Tomorrow))) << text.toStdString();
            static const QRegularExpression title(S("Departure on (\\S+)"));
            for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch day = title.match(page);
                ASSERT_TRUE(day.hasMatch()) << page.toStdString();
                EXPECT_TRUE(page.contains(S(" ") + FormatDateTime(S("dd/mm"), StrToDate(day.captured(1))) + S(" "))) << page.toStdString();
            }
        }
    }
}

// With "Alt. res. no." the reference column prints each row's alternative number (the list
// reads it for this toggle) under the heading "Alt.res.no.", every row of the demo's two months.
TEST_F(RoomsDepartureReportTest, TheAlternativeNumbersPrintInTheReferenceColumn)
{
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    form->SetToDate(IncDay(today, 31));
    form->SetFromDate(IncDay(today, -31));
    form->bbtnSelectAllStatusClick(true);
    form->rbtn_Sort_Ref->setChecked(true);
    form->cbAltResNo->setChecked(true);
    const QString text = PdfText(*form, "alternative");
    EXPECT_TRUE(text.contains(S("Alt.res.no."))) << text.toStdString();
    TMemQueryTable* list = form->List();
    ASSERT_NE(list, nullptr);
    int numbered = 0;
    for (list->First(); !list->Eof(); list->Next()) {
        const QString reference = list->FieldByName(S("ReferenceNumber"))->AsString();
        const QString guest = list->FieldByName(S("GuestNumber"))->AsString();
        const QString alternative = list->FieldByName(S("AltResNo"))->AsString();
        EXPECT_EQ(alternative, Values(S("SELECT ISNULL(AltResNo, '') FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = %2")
                                          .arg(reference, guest)))
            << reference.toStdString() << "/" << guest.toStdString();
        if (alternative.isEmpty())
            continue;
        ++numbered;
        // A number longer than the column runs on below it: its start is on the row's line.
        EXPECT_TRUE(QRegularExpression(S("\\b%1").arg(QRegularExpression::escape(alternative.left(8)))).match(text).hasMatch())
            << alternative.toStdString();
    }
    EXPECT_GT(numbered, 0);
}

TEST_F(RoomsDepartureReportTest, StoredCriteriaCheckANewRoomTypeAndLeaveANewCampaignCodeUnchecked)
{
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    TCheckedComboBox* types = form->cxcbRoomType;
    TCheckedComboBox* codes = form->clbCampaignType;
    ASSERT_GT(types->Count(), 1);
    ASSERT_GT(codes->Count(), 1);
    for (int i = 0; i < types->Count(); ++i)
        EXPECT_TRUE(types->IsChecked(i));
    for (int i = 0; i < codes->Count(); ++i)
        EXPECT_FALSE(codes->IsChecked(i));
    types->SetChecked(0, false);
    codes->SetChecked(1, true);
    form->cbCourseMainReservation->setCheckState(Qt::Checked);
    const int uncheckedType = types->Objects(0), checkedCode = codes->Objects(1);
    form->SaveSettings();

    Execute(S("INSERT INTO RoomTypes (RoomTypeNumber, Type, Text, HotelNumber) "
              "SELECT MAX(RoomTypeNumber) + 1, 'NEWT', 'Added later', %1 FROM RoomTypes").arg(Hotel));
    Execute(S("INSERT INTO CampaignCodes (PK_CampaignCode, Text, Period, FromDate, ToDate, BookingDateActive, DaysBeforeArrival, "
              "AllowMonday, AllowTuesday, AllowWednesday, AllowThursday, AllowFriday, AllowSaturday, AllowSunday) "
              "SELECT MAX(PK_CampaignCode) + 1, 'Added later', 0, MIN(FromDate), MAX(ToDate), 0, 0, 1, 1, 1, 1, 1, 1, 1 "
              "FROM CampaignCodes"));
    // The codes are read once per start of the program: start it again.
    CampaignCodesFX::TUnitController::Finalization();
    CampaignCodesFX::TUnitController::Initialization();
    const int newType = QueryInt(S("SELECT MAX(RoomTypeNumber) FROM RoomTypes"));
    const int newCode = QueryInt(S("SELECT MAX(PK_CampaignCode) FROM CampaignCodes"));
    TFormRoomsDepartureSpecified* again = Open();
    ASSERT_NE(again, nullptr);
    const auto checked = [](TCheckedComboBox* ACombo, int ATag) {
        for (int i = 0; i < ACombo->Count(); ++i)
            if (ACombo->Objects(i) == ATag)
                return std::optional<bool>(ACombo->IsChecked(i));
        return std::optional<bool>();
    };
    EXPECT_EQ(checked(again->cxcbRoomType, uncheckedType), std::optional<bool>(false));
    EXPECT_EQ(checked(again->cxcbRoomType, newType), std::optional<bool>(true));
    EXPECT_EQ(checked(again->clbCampaignType, checkedCode), std::optional<bool>(true));
    EXPECT_EQ(checked(again->clbCampaignType, newCode), std::optional<bool>(false));
    EXPECT_EQ(again->cbCourseMainReservation->checkState(), Qt::Checked);
    // Only the checked room types reach the list.
    TMemQueryTable list;
    again->SetQueryCriteria(list);
    EXPECT_FALSE(list.Criteria.RoomTypeCSV.split(QLatin1Char(',')).contains(QString::number(uncheckedType)));
    EXPECT_TRUE(list.Criteria.RoomTypeCSV.split(QLatin1Char(',')).contains(QString::number(newType)));
    EXPECT_EQ(list.Criteria.CampaignCodeCSV, QString::number(checkedCode));
    EXPECT_EQ(list.Criteria.QueryType, TQueryType::qtDepartureDate);
}

// The number lists take commas as their captions ask: "1, 3, 5-12" as typed.
TEST_F(RoomsDepartureReportTest, CustomerAndMemberNumberListsTakeCommas)
{
    SetSetting(TSetting::hsIsNorvanto, S("1"));
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    form->cbKVXStyle->setChecked(true);
    for (QLineEdit* edit : {form->CustomerNumbers, form->edKVXFreguestGuest}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->clear();
        QTest::keyClicks(edit, S("1, 3, 5-12;x"));
        EXPECT_EQ(edit->text(), S("1, 3, 5-12"));
    }
    TMemQueryTable list;
    form->SetQueryCriteria(list);
    EXPECT_EQ(list.Criteria.CustomerNumbers, S("1, 3, 5-12"));
}

TEST_F(RoomsDepartureReportTest, AnEmptyPeriodShowsItsMessageAndNoOutput)
{
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    const TDateTime far = IncDay(THotelSetupTX::SystemDateGet(), 400);
    form->SetToDate(far);
    form->SetFromDate(far);
    PdfFile = Folder.filePath(S("empty.pdf"));
    form->Save2File();
    EXPECT_EQ(Messages, QStringList{S("No reservations has departure within period.")});
    EXPECT_FALSE(QFileInfo::exists(PdfFile));
    EXPECT_EQ(form->PrepareNew(), nullptr);
}

// The owner toggle's state reaches the list: the demo hotel has no owner rooms, so "only"
// lists nothing and "no owner reservations" lists what "included" lists.
TEST_F(RoomsDepartureReportTest, TheOwnerToggleStateReachesTheList)
{
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->OwnerReservationState(), TReportOwnerReservation::rorIncluded);
    form->CheckBoxOwnerReservation1->setVisible(true);
    form->bbtnTomorrowClick();
    QMap<TReportOwnerReservation, int> rows;
    for (const TReportOwnerReservation state :
         {TReportOwnerReservation::rorIncluded, TReportOwnerReservation::rorExcluded, TReportOwnerReservation::rorOnly}) {
        form->SetOwnerReservationState(state);
        Messages.clear();
        form->PrepareNew();
        rows[state] = form->List() && form->List()->Active() ? form->List()->RecordCount() : 0;
    }
    EXPECT_GT(rows[TReportOwnerReservation::rorIncluded], 0);
    EXPECT_EQ(rows[TReportOwnerReservation::rorExcluded], rows[TReportOwnerReservation::rorIncluded]);
    EXPECT_EQ(rows[TReportOwnerReservation::rorOnly], 0);
    EXPECT_EQ(Messages, QStringList{S("No reservations has departure within period.")});
}

// A chain of two hotels: the owner toggle is offered only where the database has owner
// rooms, one written here through the room set-up's manager.
class RoomsDepartureChainTest : public RoomsDepartureReportTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }
};

TEST_F(RoomsDepartureChainTest, TheOwnerToggleShowsOnlyWhenAHotelHasOwnerRooms)
{
    // The demo's owned rooms given back to the hotels: a chain without owner rooms.
    Execute(S("UPDATE Rooms SET CustomerNumber = NULL WHERE ISNULL(CustomerNumber, 0) > 0"));
    ASSERT_FALSE(TRoomFX::GetAnyOwnerRooms(-1));
    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->CheckBoxOwnerReservation1->isHidden());
    form->bbtnTomorrowClick();
    ASSERT_NE(form->PrepareNew(), nullptr) << Messages.join(S("; ")).toStdString();
    const int departing = form->List()->RecordCount();

    // A room of the second hotel gets its owner, a customer of the register.
    const int room = QueryInt(S("SELECT MIN(RoomNumber) FROM Rooms WHERE HotelNumber = 2"));
    const int owner = QueryInt(S("SELECT MIN(CustomerNumber) FROM Customer WHERE ISNULL(HotelNumber, 0) = 0"));
    ASSERT_GT(room, 0);
    ASSERT_GT(owner, 0);
    TRoomMX manager;
    ASSERT_TRUE(manager.RefreshData(TXState::GetDefaultState()));
    TBasicClient& rooms = *manager.Rooms()->Client();
    ASSERT_TRUE(rooms.Locate(S("RoomNumber"), Variant(room)));
    rooms.Edit();
    rooms.FieldByName(S("CustomerNumber"))->SetAsInteger(owner);
    rooms.Post();
    ASSERT_TRUE(manager.ApplyData());
    ASSERT_TRUE(TRoomFX::GetAnyOwnerRooms(-1));
    EXPECT_FALSE(TRoomFX::GetAnyOwnerRooms(1));

    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->CheckBoxOwnerReservation1->isHidden());
    // The first hotel has none: its owner reservations are none of its departures.
    form->bbtnTomorrowClick();
    form->SetOwnerReservationState(TReportOwnerReservation::rorIncluded);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->List()->RecordCount(), departing);
    form->SetOwnerReservationState(TReportOwnerReservation::rorOnly);
    Messages.clear();
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No reservations has departure within period.")});
}

TEST_F(RoomsDepartureReportTest, TheExportFilesFollowTheDeparturesSettings)
{
    const QByteArray transactions = Digest(S("Transactions")), folios = Digest(S("Folios"));
    const QString day = Day8(Tomorrow);
    // A departing booking created at 09:15, whose guest's address holds a pipe and a line break.
    const int created = QueryInt(S("SELECT MIN(r.ReferenceNumber) ") + Departing(day) + S(" AND r.GuestNumber = 0"));
    ASSERT_GT(created, 0);
    Execute(S("UPDATE Reservations SET ReservationCreateDate = :D WHERE ReferenceNumber = %1").arg(created),
            {{S("D"), DateTimeFromQDateTime(QDateTime(QDate(2025, 1, 7), QTime(9, 15)))}});
    Execute(S("UPDATE ReservationAddress SET Address1 = :A, City = :C WHERE AddressType = 1 AND AddressNumber IN "
              "(SELECT AddressNumber FROM ReservationAddressXTab WHERE ReferenceNumber = %1)")
                .arg(created),
            {{S("A"), S("Main St 1|\r\nBack door")}, {S("C"), S("Ci|ty\nNorth")}});
    // Four more named on the booking's room line: five guests.
    const int line = QueryInt(S("SELECT MIN(LineNumber) FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1 AND GuestNumber = 0")
                                  .arg(created));
    const QString arrived = Values(S("SELECT ArrivalDate FROM ReservationRoomLine WHERE LineNumber = %1").arg(line));
    for (int g = 1; g <= 4; ++g) {
        Execute(S("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status, ArrivalDate, ArrivalTime, DepartureDate, "
                  "DepartureTime) VALUES (%1, %2, 5, '%3', '14:00', '%4', '11:00')")
                    .arg(created)
                    .arg(g)
                    .arg(arrived, day));
        Execute(S("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (%1, %2, %3)")
                    .arg(line)
                    .arg(created)
                    .arg(g));
        Execute(S("INSERT INTO ReservationAddress (AddressNumber, AddressType, LastName, FirstName) "
                  "VALUES (%1, 1, 'Guest%2', 'Named%2')")
                    .arg(9100000 + g)
                    .arg(g));
        Execute(S("INSERT INTO ReservationAddressXTab (AddressNumber, ReferenceNumber, GuestNumber, AddressTypeNumber) "
                  "VALUES (%1, %2, %3, 1)")
                    .arg(9100000 + g)
                    .arg(created)
                    .arg(g));
    }
    const QString booker = Values(S("SELECT a.FirstName || ' ' || a.LastName FROM ReservationAddress a JOIN ReservationAddressXTab x "
                                    "ON x.AddressNumber = a.AddressNumber WHERE a.AddressType = 1 AND x.ReferenceNumber = %1 "
                                    "AND x.GuestNumber = 0")
                                      .arg(created));
    const int departing = QueryInt(S("SELECT COUNT(*) ") + Departing(day));
    ASSERT_GT(departing, 1);

    TFormRoomsDepartureSpecified* form = Open();
    ASSERT_NE(form, nullptr);
    form->bbtnTomorrowClick();
    form->rbtn_Sort_Ref->setChecked(true);

    // The pipe file: 66 names and 66 fields, four traveller groups, and with "Prices" no line
    // for a reservation without payment.
    EnableExport(false, true, true);
    form->cbPrices->setChecked(false);
    SaveAnsweringYes(*form);
    EXPECT_EQ(Questions, QStringList{S("Do you want to generate text file?")});
    EXPECT_EQ(Exported, QStringList{Chosen});
    EXPECT_FALSE(QFileInfo::exists(PdfFile));
    Rows rows = ReadGuestDataFile(Chosen, QLatin1Char('|'));
    ASSERT_EQ(rows.size(), departing + 1);
    EXPECT_EQ(rows.first().size(), TGuestDataExport::TravelDataColumnCount);
    EXPECT_EQ(rows.first().value(42), S("TRAVELLER1TYPE"));
    EXPECT_EQ(rows.first().value(57), S("TRAVELLER4TYPE"));
    int fiveGuests = 0;
    for (const QStringList& row : rows.mid(1)) {
        ASSERT_EQ(row.size(), TGuestDataExport::TravelDataColumnCount);
        // The fourth group is always empty.
        EXPECT_EQ(row.mid(57, 5), QStringList(5, QString()));
        if (row.value(30).toInt() != created)
            continue;
        ++fiveGuests;
        if (row.value(6) == booker.section(QLatin1Char(' '), 0, 0))
            EXPECT_EQ(row.value(16), S("Ci ty North"));
        // The first three guests of the line, the booker first.
        QStringList travellers;
        for (int g = 0; g < 3; ++g)
            travellers << row.value(43 + g * 5) + S(" ") + row.value(44 + g * 5);
        EXPECT_EQ(travellers, (QStringList{booker, S("Named1 Guest1"), S("Named2 Guest2")}));
    }
    EXPECT_EQ(fiveGuests, 5) << "a line for each of the room line's five guests";
    // With "Prices" only a reservation with a payment has lines: from yesterday to tomorrow,
    // the guests gone paid when they left, those still to leave have paid nothing yet.
    const QString yesterday = Day8(IncDay(Tomorrow, -2));
    const QString paid = Values(S("SELECT DISTINCT r.ReferenceNumber FROM Reservations r JOIN ReservationRoomLineXTab x "
                                  "ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                                  "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber WHERE r.ReferenceNumber > 0 "
                                  "AND ((r.GuestNumber = 0 AND rl.DepartureDate BETWEEN '%1' AND '%2') OR (r.GuestNumber > 0 "
                                  "AND r.DepartureDate BETWEEN '%1' AND '%2')) AND EXISTS (SELECT 1 FROM Folios f JOIN "
                                  "Transactions t ON t.FolioNumber = f.FolioNumber WHERE f.ReferenceNumber = r.ReferenceNumber "
                                  "AND t.Payment <> 0 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0) ORDER BY 1")
                                    .arg(yesterday, day));
    ASSERT_FALSE(paid.isEmpty());
    ASSERT_FALSE(paid.split(QLatin1Char(',')).contains(QString::number(created))) << "a departure not paid yet";
    form->SetToDate(Tomorrow);
    form->SetFromDate(IncDay(Tomorrow, -2));
    form->bbtnSelectAllStatusClick(true);
    form->cbPrices->setChecked(true);
    Exported.clear();
    SaveAnsweringYes(*form);
    rows = ReadGuestDataFile(Chosen, QLatin1Char('|'));
    QStringList exportedRefs;
    for (const QStringList& row : rows.mid(1))
        if (!exportedRefs.contains(row.value(30)))
            exportedRefs << row.value(30);
    exportedRefs.sort();
    EXPECT_EQ(exportedRefs.join(QLatin1Char(',')), paid);
    form->bbtnTomorrowClick();

    // Guest data and the stay registration: the 74-column header over short records; with
    // the personal columns left out, 64 values.
    form->cbPrices->setChecked(false);
    const struct {
        bool StayRegistration, ExcludePersonal;
        QChar Delimiter;
        int Fields;
    } files[] = {{true, false, ';', 15}, {false, true, ',', 64}, {false, false, ',', 74}};
    for (const auto& c : files) {
        SCOPED_TRACE(testing::Message() << c.StayRegistration << c.ExcludePersonal);
        EnableExport(c.StayRegistration, true, false, c.ExcludePersonal);
        SaveAnsweringYes(*form);
        rows = ReadGuestDataFile(Chosen, c.Delimiter);
        ASSERT_EQ(rows.size(), departing + 1);
        if (c.Delimiter == QLatin1Char(','))
            EXPECT_EQ(rows.first().size(), c.Fields);
        else
            EXPECT_TRUE(rows.first().first().startsWith(S("\"Hotel\",\"CustomerNumber\","))) << rows.first().first().toStdString();
        for (const QStringList& row : rows.mid(1))
            EXPECT_EQ(row.size(), c.Fields) << row.join(QLatin1Char('^')).toStdString();
        if (!c.StayRegistration && !c.ExcludePersonal) {
            const QStringList header = rows.first();
            int seen = 0;
            // The booking row (no group member) of the reservation created at 09:15.
            for (const QStringList& row : rows.mid(1))
                if (row.value(header.indexOf(S("ReferenceNumber"))).toInt() == created &&
                    row.value(header.indexOf(S("IsGroup"))) == S("No")) {
                    ++seen;
                    EXPECT_EQ(row.value(header.indexOf(S("ResCreateInterval"))), S("09:00-09:59"));
                    EXPECT_EQ(row.value(header.indexOf(S("Address"))), S("Main St 1|  Back door"));
                }
            EXPECT_EQ(seen, 1);
        }
    }

    // The stay registration alone: members only, no header.
    const QString customers = Values(S("SELECT DISTINCT a.Link ") + Departing(day).replace(
        S("WHERE"), S("JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
                      "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND a.AddressType = 1 WHERE")) +
                                     S(" AND a.Link IN (SELECT CustomerNumber FROM Customer WHERE MemberCardNumber <> '')"));
    ASSERT_FALSE(customers.isEmpty()) << "departing guests with member cards";
    const int members = QueryInt(S("SELECT COUNT(*) ") + Departing(day).replace(
        S("WHERE"), S("JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
                      "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND a.AddressType = 1 "
                      "JOIN Customer c ON c.CustomerNumber = a.Link WHERE")) + S(" AND c.MemberCardNumber <> ''"));
    EnableExport(true, false, false);
    SaveAnsweringYes(*form);
    rows = ReadGuestDataFile(Chosen, QLatin1Char(';'));
    EXPECT_EQ(rows.size(), members);
    for (const QStringList& row : rows) {
        EXPECT_EQ(row.size(), 15);
        EXPECT_FALSE(row.first().isEmpty());
    }

    // Cancelled: nothing written, nothing opened.
    QFile::remove(Chosen);
    Chosen.clear();
    Exported.clear();
    SaveAnsweringYes(*form);
    EXPECT_TRUE(Exported.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath(S("guests.txt"))));
    EXPECT_EQ(Digest(S("Transactions")), transactions);
    EXPECT_EQ(Digest(S("Folios")), folios);
}

}   // namespace
