// The arrival and in-house windows by room on the offscreen platform over the small demo
// hotel, opened through the registry under their catalogue actions' class names: the rows
// they print against plain selects of the same data, read back from the PDF with pdftotext
// and from the spreadsheet with openpyxl; the VAT factor; the status presets; the floor
// grouping; the vacant-pax list; and that no run changes transactions or folios.
#include "tests/Units/reportframework/ReportWindowTestSupport.h"
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbEngine.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Platform/reporting/Producer.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/Preview.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/reports/GuestDataExport.h"
#include "Units/reports/ReportWindows.h"
#include "Units/reports/RoomInhouse.h"
#include "Units/reports/RoomsArrival.h"
#include "Units/reportsmain/ReportCatalogue.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/db/RoomRoutines.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace RoomListReportParts;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString RunReader(const QString& AProgram, const QStringList& AArgs)
{
    QProcess p;
    p.start(AProgram, AArgs);
    EXPECT_TRUE(p.waitForFinished(60000)) << AProgram.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << AProgram.toStdString() << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Day8(TDateTime ADate) { return FormatDateTime(S("yyyymmdd"), ADate); }

class RoomListWindowsTest : public TReportWindowTest {
protected:
    void SetUp() override
    {
        // The list's procedures reach a connection when it opens: before the first state.
        ReservationQueryRoutines::Register();
        TReportWindowTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        UnitTable::StartUnits(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);
        GetFileInfo()->Init(Folder.path());
        TrbPrintPreview::Register([this] { return Area; });
        TReportBuilderComponent::SetFileOpener([this](const QString& f) { Opened << f; });
        TReportBuilderComponent::SetMessageSink([this](const QString& m) { Messages << m; });
        TppProducer::SetPrintDialog([this](TppPrintDialogChoice& c) {
            c.PrintToFile = true;
            c.DeviceType = S("PDFFile");
            c.FileName = Pdf;
            return true;
        });
        Today = THotelSetupTX::SystemDateGet();
    }

    void TearDown() override
    {
        TppProducer::SetPrintDialog({});
        TReportBuilderComponent::SetFileOpener({});
        TReportBuilderComponent::SetMessageSink({});
        TrbPrintPreview::Unregister();
        UnitTable::StopUnits(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);
        TReportWindowTest::TearDown();
    }

    // The window of a catalogue action, made as the main window makes it.
    template <typename T>
    T* OpenAction(const char* AAction)
    {
        const TReportAction* row = ReportCatalogue::Find(QString::fromLatin1(AAction));
        EXPECT_NE(row, nullptr) << AAction;
        if (!row)
            return nullptr;
        TqxhReportMDIForm_W10* form = TReportWindowRegistry::Create(QString::fromLatin1(row->WindowClass), nullptr,
                                                                   QString::fromLatin1(row->SettingsKey), row->Kind);
        auto* typed = dynamic_cast<T*>(form);
        EXPECT_NE(typed, nullptr) << AAction;
        Area->addSubWindow(form)->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return typed;
    }

    QString Committed(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(ASQL);
        QStringList rows;
        for (const auto& row : rs.Rows) {
            QStringList cells;
            for (const auto& v : row)
                cells << (v.IsNull() ? S("null") : v.AsString());
            rows << cells.join(QLatin1Char(':'));
        }
        rows.sort();
        return rows.join(QLatin1Char(','));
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

    QByteArray Digest(const QString& ATable) const
    {
        const QString rows = Committed(S("SELECT * FROM ") + ATable);
        return QCryptographicHash::hash(rows.toUtf8(), QCryptographicHash::Sha256).toHex();
    }

    QString PdfText()
    {
        EXPECT_TRUE(QFileInfo::exists(Pdf));
        return RunReader(S("pdftotext"), {S("-layout"), Pdf, S("-")});
    }

    // Every cell of the first sheet of an .xlsx, one a line, read with openpyxl.
    static QString SheetText(const QString& AFile)
    {
        return RunReader(S("/usr/bin/python3"),
                         {S("-c"),
                          S("import openpyxl,sys\n"
                            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                            "print('\\n'.join(str(c.value) for r in ws.iter_rows() for c in r))\n"),
                          AFile});
    }

    // The rows of a booked status arriving from AFrom to ATo (a booking row by its room line).
    static QString ArrivingRows(const QString& AFrom, const QString& ATo)
    {
        return S("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                 "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                 "WHERE r.Status <= 4 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
                 "AND ((r.GuestNumber = 0 AND rl.ArrivalDate BETWEEN '%1' AND '%2') "
                 "OR (r.GuestNumber > 0 AND r.ArrivalDate BETWEEN '%1' AND '%2'))")
            .arg(AFrom, ATo);
    }
    static QString ArrivingRows(const QString& ADay) { return ArrivingRows(ADay, ADay); }

    // The preview of the window's report at the screen size of the reception's desks.
    void SavePreview(TRoomListWindow* AForm, const QString& AName)
    {
        Main->resize(1366, 768);
        AForm->Preview();
        for (QMdiSubWindow* sub : Area->subWindowList())
            if (qobject_cast<TrbPrintPreview*>(sub->widget())) {
                sub->showMaximized();
                QTest::qWait(0);
                SaveScreenshot(Main->grab().toImage(), AName);
                sub->close();
            }
    }

    // The pages of the window's preview, each page's texts by the component that printed
    // them, and the layout check's faults: read while the report that made them lives.
    struct TPrinted {
        std::vector<QMultiMap<QString, TppTextRun>> Pages;
        std::vector<TppLayoutFault> Faults;
    };
    TPrinted Printed(TRoomListWindow& AForm)
    {
        TPrinted printed;
        TppProducer::SetPreviewHandler([&printed](TppProducer& AProducer) {
            AProducer.Generate();
            const TppPages& pages = AProducer.Pages();
            printed.Faults = ppCheckLayout(pages);
            for (size_t i = 0; i < pages.size(); ++i) {
                QMultiMap<QString, TppTextRun> texts;
                for (const TppTextRun* t : pages[i].ItemsOf<TppTextRun>())
                    texts.insert(t->Source ? t->Source->Name() : QString(), *t);
                printed.Pages.push_back(std::move(texts));
            }
        });
        AForm.Preview();
        QCoreApplication::processEvents();
        return printed;
    }

    QTemporaryDir Folder;
    QString Pdf = Folder.filePath(S("list.pdf"));
    QStringList Opened, Messages;
    TDateTime Today;
};

TEST_F(RoomListWindowsTest, ArrivalsOfTodayPrintEveryArrivingRowWithItsReferenceAndPax)
{
    const QByteArray transactions = Digest(S("Transactions")), folios = Digest(S("Folios"));
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    SaveScreenshot(form->grab().toImage(), S("rooms_arrival_window"));
    form->bbtnTodayClick();
    form->rbtn_Sort_Ref->click();
    form->cbPrices->setChecked(true);
    form->Save2File();
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
    TMemQueryTable* list = form->List();
    ASSERT_NE(list, nullptr);
    const QString day = Day8(Today);
    const QString expected = Committed(S("SELECT r.ReferenceNumber, r.GuestNumber ") + ArrivingRows(day));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Lines(*list, {S("ReferenceNumber"), S("GuestNumber")}), expected);
    const QString text = PdfText();
    EXPECT_TRUE(text.contains(S("Arrivals on period:")));
    int pax = 0;
    for (list->First(); !list->Eof(); list->Next()) {
        const QString ref = ReferenceText(list->FieldByName(S("ReferenceNumber"))->AsInteger(),
                                          list->FieldByName(S("GuestNumber"))->AsInteger());
        EXPECT_TRUE(text.contains(ref)) << ref.toStdString();
        pax += list->FieldByName(S("Pax"))->AsInteger();
    }
    // A booking row counts the persons of its room line, a named guest its own, for each room.
    EXPECT_EQ(pax, QueryInt(S("SELECT SUM(rl.NumberOfRooms * CASE WHEN r.GuestNumber = 0 THEN rl.Adults + rl.Children1 + "
                              "rl.Children2 ELSE r.Adults + r.Children1 + r.Children2 END) ") +
                            ArrivingRows(day)));
    // The report order is the reference order.
    list->First();
    int previous = 0;
    for (; !list->Eof(); list->Next()) {
        EXPECT_LE(previous, list->FieldByName(S("ReferenceNumber"))->AsInteger());
        previous = list->FieldByName(S("ReferenceNumber"))->AsInteger();
    }
    // Landscape: last and first names and the mail-address column.
    form->rblandscape1->setChecked(true);
    Pdf = Folder.filePath(S("landscape.pdf"));
    // A file output leaves the file settings on the chosen extension, which no second file
    // output offers; start from fresh settings.
    GetFileInfo()->Init(Folder.path());
    form->Save2File();
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
    const QString landscape = PdfText();
    list = form->List();
    for (list->First(); !list->Eof(); list->Next())
        EXPECT_TRUE(landscape.contains(list->FieldByName(S("GuestLastName"))->AsString().left(12)))
            << list->FieldByName(S("GuestLastName"))->AsString().toStdString();
    EXPECT_TRUE(landscape.contains(S("Mail address")));
    form->rbPortrait->setChecked(true);
    // Preview, then the spreadsheet: every reference read back with openpyxl.
    form->Preview();
    for (QMdiSubWindow* sub : Area->subWindowList())
        if (auto* preview = qobject_cast<TrbPrintPreview*>(sub->widget()))
            SaveScreenshot(preview->grab().toImage(), S("rooms_arrival_preview"));
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    list = form->List();   // every output prepares a list of its own
    const QString sheet = SheetText(Opened.first());
    for (list->First(); !list->Eof(); list->Next())
        EXPECT_TRUE(sheet.contains(list->FieldByName(S("ReferenceNumber"))->AsString()));
    EXPECT_EQ(Digest(S("Transactions")), transactions);
    EXPECT_EQ(Digest(S("Folios")), folios);
}

TEST_F(RoomListWindowsTest, CalculatingWithTheVatFactorScalesEveryTotal)
{
    SetSetting(TSetting::hsVATFactor, S("80"));
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    form->cbPrices->setChecked(true);
    EXPECT_TRUE(form->cbCalcWithVATFactor->isEnabled());
    auto total = [&] {
        Currency sum;
        TMemQueryTable* list = form->List();
        for (list->First(); !list->Eof(); list->Next())
            sum += list->FieldByName(S("TotalPrice"))->AsCurrency();
        return sum;
    };
    form->cbCalcWithVATFactor->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->List()->Criteria.VATFactor, 1.0);
    const Currency plain = total();
    ASSERT_GT(plain.ToDouble(), 0);
    form->cbCalcWithVATFactor->setChecked(true);
    form->Save2File();
    EXPECT_DOUBLE_EQ(form->List()->Criteria.VATFactor, 0.8);
    EXPECT_NEAR(total().ToDouble(), plain.ToDouble() * 0.8, 0.01 * form->List()->RecordCount());
    // The printed total is the scaled one.
    const QString text = PdfText();
    EXPECT_TRUE(text.contains(FormatFloat(TMiscSMX::PriceDisplayFormat(), total().ToDouble())))
        << FormatFloat(TMiscSMX::PriceDisplayFormat(), total().ToDouble()).toStdString();
    // Without prices the factor cannot be asked for.
    form->cbPrices->setChecked(false);
    EXPECT_FALSE(form->cbCalcWithVATFactor->isEnabled());
    EXPECT_FALSE(form->cbCalcWithVATFactor->isChecked());
}

TEST_F(RoomListWindowsTest, AFromDateChecksTheStatusesOfItsSideOfTheSystemDate)
{
    auto* arrivals = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    auto* inhouse = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(arrivals, nullptr);
    ASSERT_NE(inhouse, nullptr);
    const struct {
        int From, To;
        const char* Arrivals;
        const char* Inhouse;
    } cases[] = {
        {1, 1, "-1, 0,4,1,2,3", "-1, 0,4,1,2,3,5"},
        {0, 0, "-1, 0,4,1,2,3", "-1, 5"},
        {-1, 1, "-1, 0,4,1,2,3,5,6,7,8", "-1, 5,6"},
        {-1, -1, "-1, 5,6,7,8", "-1, 5,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From);
        for (TRoomListWindow* form : std::initializer_list<TRoomListWindow*>{arrivals, inhouse}) {
            form->SetToDate(IncDay(Today, c.To));
            form->SetFromDate(IncDay(Today, c.From));
        }
        EXPECT_EQ(arrivals->GetStatusCSV(), S(c.Arrivals));
        EXPECT_EQ(inhouse->GetStatusCSV(), S(c.Inhouse));
    }
}

TEST_F(RoomListWindowsTest, ArrivalCriteriaReachTheList)
{
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    TMemQueryTable list;
    form->spedMinNrRooms->setValue(0);
    form->CopyCriteriaToList(list);
    EXPECT_FALSE(list.RoomCriteria.GroupList);
    EXPECT_EQ(list.Criteria.QueryType, TQueryType::qtArrivalDate);
    EXPECT_TRUE(list.RoomCriteria.IncludeDayReservations);
    form->spedMinNrRooms->setValue(3);
    form->CustomerNumbers->setText(S("12,14"));
    form->CopyCriteriaToList(list);
    EXPECT_TRUE(list.RoomCriteria.GroupList);
    EXPECT_EQ(list.RoomCriteria.MinRooms, 3);
    EXPECT_EQ(list.Criteria.CustomerNumbers, S("12,14"));
    // A loyalty filter is copied only while the loyalty layout is chosen.
    form->edKVXTier->setText(S(" Gold "));
    form->cbKVXStyle->setChecked(true);
    TMemQueryTable loyal;
    form->CopyCriteriaToList(loyal);
    EXPECT_EQ(loyal.RoomCriteria.KVXTier, S("Gold"));
    form->cbKVXStyle->setChecked(false);
    TMemQueryTable plain;
    form->CopyCriteriaToList(plain);
    EXPECT_FALSE(plain.RoomCriteria.IncludeKVXInfo);
    EXPECT_TRUE(plain.RoomCriteria.KVXTier.isEmpty());
    // Guest icon and country code exclude each other.
    form->cbShowCountryCode->setChecked(true);
    form->cbShowGuestIcon->setChecked(true);
    EXPECT_FALSE(form->cbShowCountryCode->isChecked());
    // The sort toggles: captions and the arrangement name.
    form->rbSortByGuestType->click();
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per guest type"));
    EXPECT_FALSE(form->cbShowArrangementName->isChecked());
    EXPECT_EQ(form->SortIndexFieldNames(), S("GuestType;ReferenceNumber;GuestNumber"));
    form->rbtn_Sort_GrpAlpha->click();
    EXPECT_TRUE(form->cbShowArrangementName->isChecked());
    form->sbPagePerDay->setChecked(true);
    EXPECT_EQ(form->SortIndexFieldNames(),
              S("ArrivalDate;UnikArrName;SortNameToPrint;ReferenceNumber;TagNumber;Company;GuestNumber"));
}

TEST_F(RoomListWindowsTest, VacantPaxListsEveryRoomEvenWithoutArrivals)
{
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    // A day far ahead without arrivals.
    const TDateTime empty = IncDay(Today, 3000);
    form->SetToDate(empty);
    form->SetFromDate(empty);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No Reservations arriving today.")});
    form->cbIvskaDesign->setChecked(true);
    EXPECT_TRUE(form->rbtn_Sort_RoomNumber->isChecked());
    TppReport* report = form->PrepareNew();
    ASSERT_EQ(report, &form->ppReportIvska);
    EXPECT_EQ(form->List()->RecordCount(),
              QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber IN (%1)").arg(form->CheckedHotelNumbers())));
    form->Save2File();
    const QString text = PdfText();
    EXPECT_TRUE(text.contains(S("No. of vacant pax")));
    const QString firstRoom = Committed(S("SELECT MIN(Number) FROM Rooms WHERE HotelNumber IN (%1)").arg(form->CheckedHotelNumbers()));
    EXPECT_TRUE(text.contains(firstRoom));
}

TEST_F(RoomListWindowsTest, InHouseGroupsTheGuestsByFloor)
{
    const QByteArray transactions = Digest(S("Transactions")), folios = Digest(S("Folios"));
    auto* form = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(form, nullptr);
    SaveScreenshot(form->grab().toImage(), S("rooms_inhouse_window"));
    form->bbtnTodayClick();
    EXPECT_TRUE(form->rbGroupByRoomNumberGroup->isEnabled());
    form->rbGroupByRoomNumberGroup->click();
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per room floor"));
    form->Save2File();
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
    TMemQueryTable* list = form->List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->RoomCriteria.GroupByRoomFloorNumber);
    // Every guest row in house today.
    const QString day = Day8(Today);
    const QString expected = Committed(
        S("SELECT r.ReferenceNumber, r.GuestNumber FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
          "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
          "WHERE r.Status = 5 AND r.ReferenceNumber > 0 AND ((r.GuestNumber = 0 AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1') "
          "OR (r.GuestNumber > 0 AND r.ArrivalDate <= '%1' AND r.DepartureDate > '%1'))")
            .arg(day));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Lines(*list, {S("ReferenceNumber"), S("GuestNumber")}), expected);
    // In floor order, rooms ascending within a floor.
    int floor = -1, room = -1;
    for (list->First(); !list->Eof(); list->Next()) {
        const int f = list->FieldByName(S("RoomFloorNumber"))->AsInteger();
        const int r = list->FieldByName(S("RoomNumberSort"))->AsInteger();
        ASSERT_GE(f, floor);
        if (f == floor)
            EXPECT_GE(r, room);
        floor = f;
        room = r;
    }
    const QString text = PdfText();
    EXPECT_TRUE(text.contains(S("Inhouse on")));
    for (list->First(); !list->Eof(); list->Next())
        EXPECT_TRUE(text.contains(list->FieldByName(S("RoomNumber"))->AsString()));
    form->Preview();
    for (QMdiSubWindow* sub : Area->subWindowList())
        if (auto* preview = qobject_cast<TrbPrintPreview*>(sub->widget()))
            SaveScreenshot(preview->grab().toImage(), S("rooms_inhouse_preview"));
    // The data spreadsheet holds every room of the list.
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = SheetText(Opened.first());
    list = form->List();
    for (list->First(); !list->Eof(); list->Next())
        EXPECT_TRUE(sheet.contains(list->FieldByName(S("RoomNumber"))->AsString()));
    // Two days disable the floor grouping and fall back to the last name.
    form->SetToDate(IncDay(Today, 1));
    EXPECT_FALSE(form->rbGroupByRoomNumberGroup->isEnabled());
    EXPECT_TRUE(form->rbtn_Sort_Alfa->isChecked());
    EXPECT_EQ(Digest(S("Transactions")), transactions);
    EXPECT_EQ(Digest(S("Folios")), folios);
}

// Each printed row carries the letter of its own status after its room and room type: in
// house "I", a confirmed arrival "C".
TEST_F(RoomListWindowsTest, EveryRowPrintsTheLetterOfItsStatus)
{
    const auto check = [this](TRoomListWindow& AForm, const char* AName) {
        SCOPED_TRACE(AName);
        AForm.bbtnTodayClick();
        AForm.Save2File();
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
        const QString text = PdfText();
        TMemQueryTable* list = AForm.List();
        ASSERT_NE(list, nullptr);
        int checked = 0;
        for (list->First(); !list->Eof(); list->Next()) {
            const QString room = list->FieldByName(S("RoomNumber"))->AsString().trimmed();
            const QString type = list->FieldByName(S("RoomType"))->AsString().trimmed();
            if (room.isEmpty() || type.isEmpty())
                continue;   // an unallocated row leads with its name
            const QString letter = StatusLetter(list->FieldByName(S("BookingStatus"))->AsInteger());
            const QRegularExpression row(S("^\\s*%1\\s+%2\\s+%3\\s").arg(QRegularExpression::escape(room),
                                                                       QRegularExpression::escape(type), letter),
                                         QRegularExpression::MultilineOption);
            EXPECT_TRUE(text.contains(row)) << (room + S(" ") + type + S(" ") + letter).toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 0);
    };
    auto* arrivals = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(arrivals, nullptr);
    check(*arrivals, "arrivals");
    auto* inhouse = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(inhouse, nullptr);
    Pdf = Folder.filePath(S("inhouse.pdf"));
    check(*inhouse, "in house");
}

TEST_F(RoomListWindowsTest, EveryArrivalPrintsTheLetterOfItsBookingsReservationType)
{
    // The bookings arriving in the coming fortnight given every reservation type in turn.
    const QString from = Day8(Today), to = Day8(Today + 13);
    Execute(S("UPDATE ReservationMain SET ReservationType = ReferenceNumber % 8 WHERE ReferenceNumber IN "
              "(SELECT r.ReferenceNumber ") + ArrivingRows(from, to) + S(")"));
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    form->SetToDate(Today + 13);
    const TPrinted printed = Printed(*form);
    // Each printed row: its reference and the letter in the "R"/"T" column on the same line.
    QStringList rows;
    for (const auto& page : printed.Pages)
        for (const TppTextRun& ref : page.values(S("Reference"))) {
            QString letter = S("?");
            for (const TppTextRun& type : page.values(S("TypeLetter")))
                if (std::abs(type.Box.top() - ref.Box.top()) < 0.01)
                    letter = type.Text;
            rows << ref.Text + S(":") + letter;
        }
    rows.sort();
    const TDbResultSet expected =
        TDbEngine(DatabaseFile)
            .CreateSession()
            ->Query(S("SELECT r.ReferenceNumber, r.GuestNumber, SUBSTRING('SGWCMDOON', m.ReservationType + 1, 1), m.ReservationType ") +
                    ArrivingRows(from, to).replace(S("FROM Reservations r "),
                                              S("FROM Reservations r JOIN ReservationMain m "
                                                "ON m.ReferenceNumber = r.ReferenceNumber ")));
    QStringList wanted;
    QSet<int> types;
    for (const auto& row : expected.Rows) {
        wanted << ReferenceText(row[0].AsInteger(), row[1].AsInteger()) + S(":") + row[2].AsString();
        types << row[3].AsInteger();
    }
    wanted.sort();
    ASSERT_EQ(types.size(), 8) << "the fortnight's arrivals should have every reservation type";
    EXPECT_EQ(rows.join(QLatin1Char(',')), wanted.join(QLatin1Char(',')));
}

TEST_F(RoomListWindowsTest, EveryColumnHeadMovesWithACriteriaLineThatWraps)
{
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    for (QCheckBox* type : {form->cbSingle, form->cbGroups, form->cbDayRoom, form->cbConference, form->cbMeetings,
                            form->cbWalkIn, form->cbOther1, form->cbOther2})
        type->setChecked(true);
    const TPrinted printed = Printed(*form);
    // Heads out of line would print over the rule, the criteria or each other.
    for (const TppLayoutFault& fault : printed.Faults)
        EXPECT_EQ(fault.Kind, TppLayoutFaultKind::lfCut) << fault.Text().toStdString();
    ASSERT_FALSE(printed.Pages.empty());
    const auto& page = printed.Pages.front();
    ASSERT_GE(page.count(S("lblCriteria1")), 2) << "the type line should wrap here";
    // The first line of the heads, left half and right half of the page, on one line.
    const QStringList heads = {S("lblRoomNumber"), S("lblFullName"), S("lblArrivalDate"), S("lblDays"),
                               S("lblProduct"),    S("lblCompany"),  S("lblTypeLetter"),  S("lblLastColumn")};
    const double top = page.value(heads.first()).Box.top();
    double criteriaBottom = 0;
    for (const char* criteria : {"lblCriteria1", "lblCriteria2", "lblCriteria3"})
        for (const TppTextRun& line : page.values(S(criteria)))
            criteriaBottom = std::max(criteriaBottom, line.Box.bottom());
    EXPECT_GE(top, criteriaBottom - 0.01);
    for (const QString& head : heads) {
        ASSERT_TRUE(page.contains(head)) << head.toStdString();
        EXPECT_NEAR(page.value(head).Box.top(), top, 0.01) << head.toStdString();
    }
}

// The portrait arrival list's columns, heads and texts alike, stand within the printable
// width, and each head the last column can carry prints whole there: the alternative
// number's head ran past the right margin and was cut at the paper's edge.
TEST_F(RoomListWindowsTest, EveryColumnOfThePortraitArrivalListLiesWithinThePrintableWidth)
{
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    form->cbShowCountryCode->setChecked(true);
    TppReport& report = form->ReportArrivalAll;
    const double width = report.PrintableWidth();
    std::vector<const TppContainer*> containers{&report.Header(), &report.Detail()};
    for (size_t i = 0; i < containers.size(); ++i)
        for (int c = 0; c < containers[i]->ComponentCount(); ++c) {
            const TppComponent* component = containers[i]->Components(c);
            if (const auto* region = dynamic_cast<const TppRegion*>(component))
                containers.push_back(region);
            EXPECT_LE(component->Left() + component->Width(), width + 0.01)
                << component->Name().toStdString() << " from " << component->Left() << " mm, " << component->Width() << " mm wide";
        }
    // The last column's heads: the alternative number, the guest type, the segment, the allotment.
    const std::pair<QRadioButton*, bool> choices[] = {
        {form->rbtn_Sort_Ref, true}, {form->rbSortByGuestType, true}, {form->rbSortByMainCourseReservation, true},
        {form->rbtn_Sort_Ref, false}};
    for (const auto& [sort, alternative] : choices) {
        sort->setChecked(true);
        form->ShowAltResInsteadOfAllotment->setChecked(alternative);
        const TPrinted printed = Printed(*form);
        ASSERT_FALSE(printed.Pages.empty());
        const auto& page = printed.Pages.front();
        ASSERT_TRUE(page.contains(S("lblLastColumn")));
        const QString head = page.value(S("lblLastColumn")).Text;
        SCOPED_TRACE(head.toStdString());
        // Nothing leaves the printable area, and the head of the last column is not cut.
        for (const TppLayoutFault& fault : printed.Faults) {
            EXPECT_NE(fault.Kind, TppLayoutFaultKind::lfOutsidePage) << fault.Text().toStdString();
            EXPECT_FALSE(fault.Components.contains(S("lblLastColumn"))) << fault.Text().toStdString();
        }
    }
    EXPECT_EQ(Printed(*form).Pages.front().value(S("lblLastColumn")).Text, S("Allotment"));
    form->ShowAltResInsteadOfAllotment->setChecked(true);
    EXPECT_EQ(Printed(*form).Pages.front().value(S("lblLastColumn")).Text, S("Alt res.no"));
}

TEST_F(RoomListWindowsTest, InHouseRoomNumbersTotalsAndReferences)
{
    auto* form = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    ASSERT_NE(form->PrepareNew(), nullptr);
    // The totals split day rooms from the rest and cover the whole list, each stay's
    // persons once.
    EXPECT_EQ(form->fTotalPax + form->fDayTotalPax,
              [&] {
                  int pax = 0;
                  for (form->List()->First(); !form->List()->Eof(); form->List()->Next())
                      pax += form->PersonsOnce(S("Pax"));
                  return pax;
              }());
    // Typed room numbers switch off a page per day and sort by room.
    form->sbPagePerDay->setChecked(true);
    QTest::keyClicks(form->edRoomNumber, S("101,103-105"));
    EXPECT_FALSE(form->sbPagePerDay->isChecked());
    EXPECT_FALSE(form->sbPagePerDay->isEnabled());
    EXPECT_TRUE(form->rbtn_Sort_RoomNumber->isChecked());
    TMemQueryTable list;
    form->CopyCriteriaToList(list, false);
    EXPECT_EQ(list.Criteria.SpecifyRoomNumbers, S("101,103,104,105"));
    // The creation-date order is a descending index.
    form->rbSortByCreateDate->setChecked(true);
    EXPECT_EQ(form->SortFields(), S("Created;RoomNumberSort;DepartureDate;ReferenceNumber;GuestNumber"));
}

// A group's persons stand on its booking row: the named guests of the same room line and
// day add none to the totals of the arrival and in-house lists, as in the total room list.
TEST_F(RoomListWindowsTest, AGroupsPersonsCountOnceInTheArrivalAndInHouseTotalsPastTodayAndAhead)
{
    // The stay of the group whose one room line names five guests.
    const TDbResultSet five = Query(S("SELECT rl.ArrivalDate, rl.DepartureDate, x.ReferenceNumber FROM ReservationRoomLine rl "
                                      "JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber WHERE x.GuestNumber > 0 "
                                      "GROUP BY rl.LineNumber, rl.ArrivalDate, rl.DepartureDate, x.ReferenceNumber HAVING COUNT(*) = 5"));
    ASSERT_GT(five.RowCount(), 0);
    const TDateTime arrives = TString::ToDateTime(five.Value(0, 0).AsString());
    const int group = int(five.Value(0, 2).AsInteger());
    // The persons of the rows of every status on ADay, each once: a booking row its room
    // line's, a named guest its own unless the booking row stands on the list for the same
    // line and day.
    const auto plain = [this](const QString& ADay, bool AArrivals, bool AWithDepartures) {
        const QString after = AWithDepartures ? S(">=") : S(">");
        const QString rowOn = AArrivals ? S("((r.GuestNumber = 0 AND rl.ArrivalDate = '%1') OR (r.GuestNumber > 0 AND r.ArrivalDate = '%1'))").arg(ADay)
                                        : S("((r.GuestNumber = 0 AND rl.ArrivalDate <= '%1' AND rl.DepartureDate %2 '%1') OR "
                                            "(r.GuestNumber > 0 AND r.ArrivalDate <= '%1' AND r.DepartureDate %2 '%1'))")
                                              .arg(ADay, after);
        const QString headOn = AArrivals ? S("rl.ArrivalDate = '%1'").arg(ADay) : S("rl.ArrivalDate <= '%1' AND rl.DepartureDate %2 '%1'").arg(ADay, after);
        return QueryInt(S("SELECT ISNULL(SUM(rl.NumberOfRooms * CASE WHEN r.GuestNumber = 0 THEN rl.Adults + rl.Children1 + rl.Children2 "
                          "ELSE r.Adults + r.Children1 + r.Children2 END), 0) "
                          "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                          "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                          "WHERE r.Status BETWEEN 0 AND 8 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate AND ") +
                        (AArrivals ? QString() : S("r.ArrivalDate <> r.DepartureDate AND ")) +
                        rowOn + S(" AND NOT (r.GuestNumber > 0 AND ") + headOn +
                        S(" AND EXISTS (SELECT 1 FROM Reservations h WHERE h.ReferenceNumber = r.ReferenceNumber AND h.GuestNumber = 0 "
                          "AND h.Status BETWEEN 0 AND 8))"));
    };
    const auto onceOver = [](TRoomListWindow& AForm, int AReference, int& AGroupPax) {
        int pax = 0;
        TMemQueryTable& list = *AForm.List();
        for (list.First(); !list.Eof(); list.Next()) {
            pax += AForm.PersonsOnce(S("Pax"));
            if (list.FieldByName(S("ReferenceNumber"))->AsInteger() == AReference)
                AGroupPax += AForm.PersonsOnce(S("Pax"));
        }
        return pax;
    };
    const struct {
        const char* Name;
        TDateTime Arrivals, InHouse;
    } days[] = {{"past", arrives < Today ? arrives : IncDay(Today, -3), IncDay(Today, -3)},
                {"today", Today, Today},
                {"ahead", arrives > Today ? arrives : IncDay(Today, 3), arrives > Today ? arrives : IncDay(Today, 3)}};
    int groupArriving = 0, groupInHouse = 0;
    for (const auto& d : days) {
        SCOPED_TRACE(d.Name);
        auto* arrivals = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
        ASSERT_NE(arrivals, nullptr);
        arrivals->SetFromDate(d.Arrivals);
        arrivals->SetToDate(d.Arrivals);
        arrivals->bbtnSelectAllStatusClick(true);
        Messages.clear();
        if (arrivals->PrepareNew() != nullptr) {
            EXPECT_EQ(onceOver(*arrivals, group, groupArriving), plain(Day8(d.Arrivals), true, false));
        } else {
            EXPECT_EQ(plain(Day8(d.Arrivals), true, false), 0) << Messages.join(S("; ")).toStdString();
        }

        auto* inHouse = OpenAction<TRoomInhouse>("aRoomInhouse");
        ASSERT_NE(inHouse, nullptr);
        inHouse->SetFromDate(d.InHouse);
        inHouse->SetToDate(d.InHouse);
        inHouse->bbtnSelectAllStatusClick(true);
        inHouse->cbIncludeDayReservations->setChecked(false);
        inHouse->cbIncludeDepartures->setChecked(false);
        Messages.clear();
        ASSERT_NE(inHouse->PrepareNew(), nullptr) << Messages.join(S("; ")).toStdString();
        const int expected = plain(Day8(d.InHouse), false, false);
        ASSERT_GT(expected, 0);
        EXPECT_EQ(onceOver(*inHouse, group, groupInHouse), expected);
        EXPECT_EQ(inHouse->fTotalPax + inHouse->fDayTotalPax, expected);
    }
    // The group of five was among them, with its five persons once a day.
    EXPECT_EQ(groupArriving % 5, 0);
    EXPECT_GT(groupArriving + groupInHouse, 0);
    EXPECT_EQ(groupInHouse % 5, 0);
}

// The number lists of both windows take the report windows' one rule: "1, 3, 5-12" as typed.
TEST_F(RoomListWindowsTest, NumberListFieldsTakeCommasBlanksAndRanges)
{
    auto* arrivals = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    auto* inhouse = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(arrivals, nullptr);
    ASSERT_NE(inhouse, nullptr);
    // The loyalty member ids are typed while the loyalty layout is chosen.
    arrivals->cbKVXStyle->setChecked(true);
    inhouse->cbKVXStyle->setChecked(true);
    for (QLineEdit* edit : {arrivals->CustomerNumbers, arrivals->edKVXFreguestGuest, inhouse->CustomerNumbers,
                            inhouse->edKVXFreguestGuest, inhouse->edRoomNumber}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->clear();
        QTest::keyClicks(edit, S("1, 3, 5-12;x"));
        EXPECT_EQ(edit->text(), S("1, 3, 5-12"));
    }
    TMemQueryTable list;
    inhouse->CopyCriteriaToList(list, false);
    EXPECT_EQ(list.Criteria.SpecifyRoomNumbers, S("1,3,5,6,7,8,9,10,11,12"));
}

// Adds AName to ANames; false when it was there already.
bool Add(QSet<QString>& ANames, const QString& AName)
{
    const qsizetype before = ANames.size();
    ANames.insert(AName);
    return ANames.size() > before;
}

// Every element of a band has a name of its own (names are found without regard to case),
// so that what the window sets on a name reaches the one element it means.
TEST_F(RoomListWindowsTest, NoTwoElementsOfABandShareAName)
{
    auto* arrivals = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    auto* inhouse = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(arrivals, nullptr);
    ASSERT_NE(inhouse, nullptr);
    const std::pair<const char*, TppReport*> layouts[] = {
        {"ReportArrivalAll", &arrivals->ReportArrivalAll}, {"ReportArrivalAllL", &arrivals->ReportArrivalAllL},
        {"arrivals Ivska", &arrivals->ppReportIvska},       {"arrivals KVX", &arrivals->ppReportKVX},
        {"ReportInHouse", &inhouse->ReportInHouse},          {"in-house Ivska", &inhouse->ppReportIvska},
        {"in-house KVX", &inhouse->ppReportKVX}};
    for (const auto& [layout, report] : layouts) {
        std::vector<std::pair<QString, TppBand*>> bands = {{S("title"), &report->Title()},
                                                           {S("header"), &report->Header()},
                                                           {S("detail"), &report->Detail()},
                                                           {S("summary"), &report->Summary()},
                                                           {S("footer"), &report->Footer()}};
        for (int g = 0; g < report->GroupCount(); ++g) {
            bands.emplace_back(S("group %1 header").arg(g), &report->Groups(g).Header());
            bands.emplace_back(S("group %1 footer").arg(g), &report->Groups(g).Footer());
        }
        for (const auto& [band, b] : bands) {
            QSet<QString> names;
            QStringList twice;
            for (int i = 0; i < b->ComponentCount(); ++i) {
                const QString name = b->Components(i)->Name().toLower();
                if (!name.isEmpty() && !Add(names, name))
                    twice << name;
            }
            EXPECT_TRUE(twice.isEmpty()) << layout << " " << band.toStdString() << ": " << twice.join(S(", ")).toStdString();
        }
    }
}

// The in-house footer of the day: "Total price" and "Total totalprice" in the price format
// when prices are printed, and nothing of them without prices; the pieces and persons
// against a plain select of the guests in house.
TEST_F(RoomListWindowsTest, InHouseDayTotalsFollowThePriceFormatAndThePrices)
{
    auto* form = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    form->cbPrices->setChecked(true);
    form->Save2File();
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
    Currency price, total;
    TMemQueryTable* list = form->List();
    for (list->First(); !list->Eof(); list->Next()) {
        price += list->FieldByName(S("Price"))->AsCurrency();
        total += list->FieldByName(S("TotalPrice"))->AsCurrency();
    }
    ASSERT_GT(price.ToDouble(), 1000) << "a total that shows the thousands separator";
    const QString format = TMiscSMX::PriceDisplayFormat();
    QString text = PdfText();
    const auto footerLine = [](const QString& AText) {
        static const QRegularExpression line(S("^.*Total pcs.*$"), QRegularExpression::MultilineOption);
        return line.match(AText).captured(0);
    };
    const QString withPrices = footerLine(text);
    EXPECT_TRUE(withPrices.contains(QRegularExpression(S("Total price +") + QRegularExpression::escape(FormatFloat(format, price.ToDouble())))))
        << withPrices.toStdString();
    EXPECT_TRUE(withPrices.contains(QRegularExpression(S("Total totalprice +") + QRegularExpression::escape(FormatFloat(format, total.ToDouble())))))
        << withPrices.toStdString();
    SavePreview(form, S("rooms_inhouse_day_totals_preview"));

    // The pieces and persons of the guests in house tonight, by their rows.
    const QString rows = S("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                           "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                           "WHERE r.Status = 5 AND r.ReferenceNumber > 0 AND ((r.GuestNumber = 0 AND rl.ArrivalDate <= '%1' "
                           "AND rl.DepartureDate > '%1') OR (r.GuestNumber > 0 AND r.ArrivalDate <= '%1' AND r.DepartureDate > '%1'))")
                             .arg(Day8(Today));
    const int pax = QueryInt(S("SELECT SUM(rl.NumberOfRooms * CASE WHEN r.GuestNumber = 0 THEN rl.Adults + rl.Children1 + "
                               "rl.Children2 ELSE r.Adults + r.Children1 + r.Children2 END) ") + rows);
    ASSERT_GT(pax, 0);

    form->cbPrices->setChecked(false);
    form->Save2File();
    text = PdfText();
    EXPECT_FALSE(text.contains(S("Total price"))) << text.toStdString();
    const QString withoutPrices = footerLine(text);
    const QRegularExpressionMatch m =
        QRegularExpression(S("^\\s*Total pcs\\s+(\\d+)\\s+Total pax\\s+(\\d+)\\s*$")).match(withoutPrices);
    ASSERT_TRUE(m.hasMatch()) << withoutPrices.toStdString();
    EXPECT_EQ(m.captured(2).toInt(), pax);
}

// "Guest" on: the guest picture on the lines of guests with a customer number, read back
// from the PDF with pdfimages, and no text in its place.
TEST_F(RoomListWindowsTest, ArrivalsPrintTheGuestPictureForGuestCustomers)
{
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    form->cbShowGuestIcon->setChecked(true);
    form->Save2File();
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("; ")).toStdString();
    int customers = 0;
    TMemQueryTable* list = form->List();
    for (list->First(); !list->Eof(); list->Next())
        if (list->FieldByName(S("GuestCustomerNumber"))->AsString() != S("0"))
            ++customers;
    ASSERT_GT(customers, 0);
    // The arriving guests linked to a customer, by a plain select.
    EXPECT_EQ(customers, QueryInt(S("SELECT COUNT(*) FROM (SELECT r.ReferenceNumber, r.GuestNumber, rl.LineNumber ") +
                                  ArrivingRows(Day8(Today)) + S(" AND EXISTS (SELECT 1 FROM ReservationAddressXTab ax "
                                  "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND a.AddressType = 1 "
                                  "WHERE ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
                                  "AND a.Link <> 0))")));
    // One "image" line per picture printed (its transparency follows as an "smask" line).
    const QString images = RunReader(S("pdfimages"), {S("-list"), Pdf});
    EXPECT_EQ(images.count(QRegularExpression(S("^ *\\d+ +\\d+ +image "), QRegularExpression::MultilineOption)), customers)
        << images.toStdString();
    const QString text = PdfText();
    EXPECT_FALSE(text.contains(QRegularExpression(S("\\bGuest\\b")))) << text.toStdString();
    SavePreview(form, S("rooms_arrival_guest_picture_preview"));
}

TEST(RoomListParts, TextsAndFilters)
{
    const struct {
        int Ref, Guest;
        const char* Text;
    } refs[] = {{123, 1, "000123/001"}, {123, 0, "000123"}, {1234567, 12, "1234567/012"}, {-3, 1, ""}, {0, 0, ""}};
    for (const auto& r : refs)
        EXPECT_EQ(ReferenceText(r.Ref, r.Guest), S(r.Text)) << r.Ref;
    EXPECT_EQ(SubRoomFilter(true, false), S("SubRoomNumber = -1"));
    EXPECT_EQ(SubRoomFilter(false, false), S("SubRoomNumber = -1"));
    EXPECT_EQ(SubRoomFilter(false, true), S("SubRoomNumber > 0"));
    EXPECT_EQ(SubRoomFilter(true, true), QString());
    EXPECT_EQ(ExtraLines(2), QStringList({S(" "), S(" ")}));
    EXPECT_EQ(StatusLetter(0), S("C"));
    EXPECT_EQ(StatusLetter(5), S("I"));
    EXPECT_EQ(StatusLetter(9), QString());
    EXPECT_EQ(TypeLetter(2), S("W"));
    EXPECT_EQ(VacantPaxText(4, 2), S("2"));
    EXPECT_EQ(VacantPaxText(4, 0), QString());
    EXPECT_EQ(VacantPaxText(2, 3), QString());
    EXPECT_EQ(ExpandNumberRanges(S("101, 103-105")), S("101,103,104,105"));
    EXPECT_EQ(ExpandNumberRanges(QString()), QString());
    for (const char* bad : {"10a", "5-3", "1-99999", "1;2", "101 OR 1=1"})
        EXPECT_ANY_THROW(ExpandNumberRanges(S(bad))) << bad;
}

TEST_F(RoomListWindowsTest, AFileOutputWritesTheGuestDataFileInsteadOfTheReportWhenTheHotelSendsIt)
{
    SetSetting(TSetting::hsEnableHalbrennExport, S("1"));
    const QString file = Folder.filePath(S("guests.txt"));
    TGuestDataExport::SetSaveDialog([&file](QWidget*, const TGuestDataExport::TSaveRequest&) { return file; });
    QStringList exported;
    TGuestDataExport::SetFileOpener([&exported](const QString& f) { exported << f; });
    auto* form = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    ASSERT_NE(form, nullptr);
    form->bbtnTodayClick();
    QStringList questions;
    QTimer::singleShot(0, [&questions] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            questions << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    form->Save2File();
    TGuestDataExport::SetSaveDialog({});
    TGuestDataExport::SetFileOpener({});
    EXPECT_EQ(questions, QStringList{S("Do you want to generate text file?")});
    EXPECT_EQ(exported, QStringList{file});
    EXPECT_FALSE(QFileInfo::exists(Pdf)) << "the export replaces the report";
    // The 74-column header, then one line per line of the list.
    TMemQueryTable* list = form->List();
    ASSERT_NE(list, nullptr);
    int lines = 0;
    for (list->First(); !list->Eof(); list->Next())
        ++lines;
    ASSERT_GT(lines, 0);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = written.readAll().split('\n');
    EXPECT_EQ(rows.size(), lines + 2);   // the last CR LF leaves an empty tail
    EXPECT_TRUE(rows.last().isEmpty());
}

// Three hotels of 12, 10 and 8 rooms; the first two let rooms 101 and 102 for owners, numbered
// alike in both.
class RoomListHotelChoicesTest : public RoomListWindowsTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 10, 8};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    // The rows of every status that the arrival (or in-house) list of ADay holds for the
    // hotels, as reference, guest and room key: a booking row by its room line, a named
    // guest by its own stay.
    QString Plain(bool AArrivals, const QString& ADay, const QString& AHotels, const char* AColumns) const
    {
        const QString rowOn =
            AArrivals ? S("((r.GuestNumber = 0 AND rl.ArrivalDate = '%1') OR (r.GuestNumber > 0 AND r.ArrivalDate = '%1'))").arg(ADay)
                      : S("r.ArrivalDate <> r.DepartureDate AND ((r.GuestNumber = 0 AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1') OR "
                          "(r.GuestNumber > 0 AND r.ArrivalDate <= '%1' AND r.DepartureDate > '%1'))")
                            .arg(ADay);
        return Committed(S("SELECT %1 FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                           "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                           "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                           "WHERE r.Status BETWEEN 0 AND 8 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
                           "AND m.HotelNumber IN (%2) AND ")
                             .arg(S(AColumns), AHotels) +
                         rowOn);
    }
};

// One hotel, two, all and None (the signed-in one) give the rows of the checked hotels in the
// arrival and the in-house list, on a past day, today, a coming day and a day the owned rooms
// numbered alike are in house in both hotels; nothing checked by hand gives a message and no
// list.
TEST_F(RoomListHotelChoicesTest, TheListsHoldTheRowsOfTheCheckedHotels)
{
    auto* arrivals = OpenAction<TRoomsArrivalSpec1>("aFormRoomsArrivalSpecified");
    auto* inHouse = OpenAction<TRoomInhouse>("aRoomInhouse");
    ASSERT_NE(arrivals, nullptr);
    ASSERT_NE(inHouse, nullptr);
    // A day on which room 101 of both owners' hotels has a guest in house.
    const QString ownedInHouse = S("FROM ReservationRoomLine rl JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                                   "JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber AND x.GuestNumber = 0 "
                                   "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                                   "WHERE ro.Number = 101 AND ISNULL(ro.CustomerNumber, 0) > 0 AND r.Status BETWEEN 0 AND 8 "
                                   "AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1'");
    TDateTime bothOwned;
    for (int offset = -20; offset <= 20 && double(bothOwned) == 0; ++offset)
        if (QueryInt(S("SELECT COUNT(DISTINCT ro.HotelNumber) ") + ownedInHouse.arg(Day8(IncDay(Today, offset)))) == 2)
            bothOwned = IncDay(Today, offset);
    ASSERT_NE(double(bothOwned), 0);
    const struct {
        const char* Name;
        TDateTime Day;
    } days[] = {{"past", IncDay(Today, -4)}, {"today", Today}, {"coming", IncDay(Today, 3)}, {"owned rooms in both hotels", bothOwned}};
    for (TRoomListWindow* form : std::initializer_list<TRoomListWindow*>{arrivals, inHouse})
        ASSERT_EQ(form->rcblHotel->Count(), 3);
    inHouse->cbIncludeDayReservations->setChecked(false);
    inHouse->cbIncludeDepartures->setChecked(false);
    const auto click = [](TRoomListWindow& AForm, int AHotel, bool AChecked) {
        AForm.rcblHotel->item(AForm.rcblHotel->IndexOfObject(AHotel))->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
    };
    const struct {
        const char* Name;
        std::function<void(TRoomListWindow&)> Tick;
        const char* Hotels;
    } choices[] = {
        {"as opened: the signed-in hotel", [](TRoomListWindow&) {}, "1"},
        {"hotel 2 on, 1 off: one hotel that is not the signed-in one", [&](TRoomListWindow& f) { click(f, 2, true); click(f, 1, false); }, "2"},
        {"hotel 1 on again: the two owners' hotels", [&](TRoomListWindow& f) { click(f, 1, true); }, "1,2"},
        {"hotel 3 on: all", [&](TRoomListWindow& f) { click(f, 3, true); }, "1,2,3"},
        {"None: the signed-in hotel", [](TRoomListWindow& f) { f.findChild<QPushButton*>(S("bbtnHotelsNone"))->click(); }, "1"},
        {"hotels 2 and 3 on, 1 off", [&](TRoomListWindow& f) { click(f, 2, true); click(f, 3, true); click(f, 1, false); }, "2,3"},
        {"All", [](TRoomListWindow& f) { f.findChild<QPushButton*>(S("bbtnHotelsAll"))->click(); }, "1,2,3"},
    };
    bool ownedSeenInBoth = false;
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.Name);
        const QString hotels = S(choice.Hotels);
        for (TRoomListWindow* form : std::initializer_list<TRoomListWindow*>{arrivals, inHouse}) {
            choice.Tick(*form);
            EXPECT_EQ(form->CheckedHotelNumbers(), hotels);
        }
        for (const auto& d : days) {
            SCOPED_TRACE(d.Name);
            for (TRoomListWindow* form : std::initializer_list<TRoomListWindow*>{arrivals, inHouse}) {
                const bool isArrivals = form == arrivals;
                SCOPED_TRACE(isArrivals ? "arrivals" : "in house");
                form->SetToDate(d.Day);
                form->SetFromDate(d.Day);
                form->bbtnSelectAllStatusClick(true);
                Messages.clear();
                const QString expected = Plain(isArrivals, Day8(d.Day), hotels, "r.ReferenceNumber, r.GuestNumber, ISNULL(rl.RoomNumber, 0)");
                if (!form->PrepareNew()) {
                    EXPECT_EQ(expected, QString()) << Messages.join(S("; ")).toStdString();
                    continue;
                }
                EXPECT_EQ(Lines(*form->List(), {S("ReferenceNumber"), S("GuestNumber"), S("RoomNumberId")}), expected);
                if (!isArrivals && hotels == S("1,2") && double(d.Day) == double(bothOwned)) {
                    // Room 101 of each hotel stands on the list under its own key.
                    const QStringList owned = Plain(false, Day8(d.Day), hotels, "DISTINCT ro.RoomNumber").split(u',');
                    QStringList keys;
                    for (form->List()->First(); !form->List()->Eof(); form->List()->Next())
                        if (form->List()->FieldByName(S("RoomNumberSort"))->AsInteger() == 101)
                            keys << form->List()->FieldByName(S("RoomNumberId"))->AsString();
                    keys.removeDuplicates();
                    keys.sort();
                    EXPECT_EQ(keys.size(), 2);
                    EXPECT_TRUE(owned.contains(keys.value(0)) && owned.contains(keys.value(1))) << owned.join(u',').toStdString();
                    ownedSeenInBoth = keys.size() == 2;
                }
            }
        }
    }
    EXPECT_TRUE(ownedSeenInBoth);
    // Every hotel unticked by hand: a message, and neither list is read.
    for (TRoomListWindow* form : std::initializer_list<TRoomListWindow*>{arrivals, inHouse}) {
        for (int hotel : {1, 2, 3})
            click(*form, hotel, false);
        form->SetFromDate(Today);
        form->SetToDate(Today);
        QStringList shown;
        AnswerMessage(shown);
        EXPECT_EQ(form->PrepareNew(), nullptr);
        EXPECT_EQ(shown, QStringList{ReportProgress::NoHotelCheckedText()});
    }
}

}   // namespace
