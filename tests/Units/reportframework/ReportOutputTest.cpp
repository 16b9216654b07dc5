// A small report window over the demo hotel's customers, sent to each output on the
// offscreen platform: the preview (with its paging and a cancelled long report), the printer
// through the print dialog, a PDF file, the default spreadsheet and the data sheet, and a
// mail handed to a recording hook. The written files are read back with independent readers.
#include "tests/support/ExternalReaders.h"
#include "tests/support/FakeDesktopMail.h"
#include "tests/support/ScopedEnv.h"
#include "tests/Units/reportframework/ReportWindowTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Preview.h"
#include "Platform/reporting/Report.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportFrameworkUnit.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/mail/MailCL.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/startup/UnitTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

namespace {

using externalreaders::RunReader;

QString S(const char* s) { return QString::fromUtf8(s); }

// Customer names of the demo database, as the report lists them.
class TCustomerListForm : public TqxhReportMDIForm_W10 {
    Q_OBJECT
public:
    TCustomerListForm(QWidget* AOwner, const QString& AKey) : TqxhReportMDIForm_W10(AOwner, AKey) {}

    QString DatabaseFile;
    bool Nothing = false;
    bool Throw = false;
    int Repeat = 1;
    bool SawSplash = false;
    TReportOutputType SwitchTo = TReportOutputType::rotNone;
    TClientDataSet Customers;
    TppDBPipeline Pipeline{&Customers, S("plCustomers")};
    std::unique_ptr<TppReport> Report;

    TppReport* PrepareNew() override
    {
        SawSplash = Splash() != nullptr;
        if (Splash()) {
            Splash()->SetCaption(S("Building customer list..."));
            Splash()->SetMaxPosition(100);
            Splash()->StepIt(1);
        }
        if (Throw)
            throw std::runtime_error("prepare failed");
        if (Nothing)
            return nullptr;
        if (SwitchTo != TReportOutputType::rotNone)
            SetReportOutputType(SwitchTo);
        Customers.Close();
        Customers.FieldDefs().Clear();
        Customers.FieldDefs().Add(S("CustomerNumber"), TFieldType::ftInteger);
        Customers.FieldDefs().Add(S("LASTNAME"), TFieldType::ftString, 60);
        Customers.CreateDataSet();
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(
            S("SELECT CustomerNumber, LASTNAME FROM Customer WHERE LASTNAME <> '' ORDER BY CustomerNumber"));
        for (int r = 0; r < Repeat; ++r)
            for (const auto& row : rs.Rows)
                Customers.AppendRecord({int(row.at(0).AsInteger()), row.at(1).AsString()});
        Customers.MergeChangeLog();
        Report = std::make_unique<TppReport>();
        Report->SetName(S("ppCustomerList"));
        Report->SetDataPipeline(&Pipeline);
        Report->Title().SetHeight(12);
        Report->Title().AddLabel(S("Customer list"), 0, 2, 100);
        Report->Detail().SetHeight(6);
        Report->Detail().AddDBText(S("CustomerNumber"), 0, 0, 30, TppTextAlignment::taRightJustified);
        Report->Detail().AddDBText(S("LASTNAME"), 40, 0, 120);
        Report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
        return Report.get();
    }

protected:
    void SetFormComponents() override {}
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};

class ReportOutputTest : public TReportWindowTest {
protected:
    void SetUp() override
    {
        TReportWindowTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        TrbPrintPreview::Register([this] { return Area; });
        TReportBuilderComponent::SetFileOpener([this](const QString& f) { Opened << f; });
        TReportBuilderComponent::SetMessageSink([this](const QString& m) { Messages << m; });
        TppProducer::SetPrintDialog([this](TppPrintDialogChoice& c) {
            Dialogs << c;
            return DialogAnswer(c);
        });
        GetEmailInfo()->Init(S("Front desk"), S("desk@example.org"), Folder.filePath(S("mail")), ReportFileExt::PDF);
        GetFileInfo()->Init(Folder.path());
    }

    void TearDown() override
    {
        TppProducer::SetPrintDialog({});
        TReportBuilderComponent::SetFileOpener({});
        TReportBuilderComponent::SetMessageSink({});
        TReportBuilderComponent::SetEmailReportHook({});
        TrbPrintPreview::Unregister();
        TReportWindowTest::TearDown();
    }

    TCustomerListForm* Open()
    {
        auto* form = TFormVelkado::Create<TCustomerListForm>(nullptr, S("ReportsCustomerList"));
        form->DatabaseFile = DatabaseFile;
        Area->addSubWindow(form)->show();
        return form;
    }

    // The print dialog answers "print to file" as a PDF into AFile.
    void ChoosePdf(const QString& AFile)
    {
        DialogAnswer = [AFile](TppPrintDialogChoice& c) {
            c.PrintToFile = true;
            c.DeviceType = S("PDFFile");
            c.FileName = AFile;
            return true;
        };
    }

    int CustomerCount() const { return QueryInt(S("SELECT COUNT(*) FROM Customer WHERE LASTNAME <> ''")); }

    TrbPrintPreview* OpenPreview() const
    {
        for (QMdiSubWindow* sub : Area->subWindowList())
            if (auto* p = qobject_cast<TrbPrintPreview*>(sub->widget()))
                return p;
        return nullptr;
    }

    QTemporaryDir Folder;
    QStringList Opened, Messages;
    QList<TppPrintDialogChoice> Dialogs;
    std::function<bool(TppPrintDialogChoice&)> DialogAnswer = [](TppPrintDialogChoice&) { return false; };
};

TEST_F(ReportOutputTest, PreviewShowsThePagesInAnMdiChildThatPagesAndZooms)
{
    TCustomerListForm* form = Open();
    form->Repeat = 4;
    form->Preview();
    EXPECT_EQ(form->ReportOutputType(), TReportOutputType::rotPreview);
    EXPECT_TRUE(form->SawSplash);
    EXPECT_EQ(form->Splash(), nullptr);
    TrbPrintPreview* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    TppPreviewWidget* viewer = preview->GetViewer();
    ASSERT_GT(viewer->PageCount(), 1);
    // Every customer is printed once per repeat: the rows of the pages against plain SQL.
    int rows = 0;
    for (const TppPage& page : viewer->Pages())
        for (const TppTextRun* run : page.ItemsOf<TppTextRun>())
            rows += run->Box.left() < 40 && run->Text.toInt() > 0;
    EXPECT_EQ(rows, 4 * CustomerCount());
    EXPECT_TRUE(preview->parentWidget()->isMaximized());

    viewer->LastButton()->click();
    EXPECT_EQ(viewer->CurrentPage(), viewer->PageCount());
    viewer->FirstButton()->click();
    viewer->NextButton()->click();
    EXPECT_EQ(viewer->CurrentPage(), 2);
    viewer->PageEdit()->setText(S("1"));
    QTest::keyClick(viewer->PageEdit(), Qt::Key_Return);
    EXPECT_EQ(viewer->CurrentPage(), 1);
    QTest::keyClick(preview, Qt::Key_End);
    EXPECT_EQ(viewer->CurrentPage(), viewer->PageCount());
    viewer->ZoomEdit()->setText(S("abc"));
    QTest::keyClick(viewer->ZoomEdit(), Qt::Key_Return);
    EXPECT_EQ(viewer->CalculatedZoom(), 100);
    viewer->PageWidthButton()->click();
    SaveScreenshot(Main->grab().toImage(), S("report_print_preview"));
}

TEST_F(ReportOutputTest, CloseWhileALongReportIsMadeCancelsItAndTheWindowStays)
{
    TCustomerListForm* form = Open();
    form->Repeat = 1;
    form->PrepareNew();
    // About 300 pages: the customers many times over.
    const int perPage = 40;
    form->Repeat = 300 * perPage / std::max(1, CustomerCount()) + 1;
    TppReport* report = form->PrepareNew();
    auto* sub = Area->addSubWindow(new TrbPrintPreview);
    sub->show();
    auto* preview = static_cast<TrbPrintPreview*>(sub->widget());
    int pages = 0;
    report->OnEndPage = [&] {
        // The spreadsheet output waits until the pages are made.
        if (++pages == 3)
            preview->Excel();
        if (pages == 5)
            preview->CloseButton()->click();
    };
    EXPECT_FALSE(preview->Init(*report));
    EXPECT_LT(pages, 10);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->CloseButton()->text(), S("Close"));
    EXPECT_FALSE(report->Printing());
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(ReportOutputTest, PrintWithoutAnInstalledRulePrinterOpensThePrintDialog)
{
    TCustomerListForm* form = Open();
    form->Print();
    EXPECT_EQ(form->ReportOutputType(), TReportOutputType::rotPrint);
    ASSERT_EQ(Dialogs.size(), 1);
    EXPECT_FALSE(Dialogs.first().AllowPrintToFile);
    EXPECT_EQ(form->Report->PrintDialogResult(), TppModalResult::mrCancel);
}

TEST_F(ReportOutputTest, Save2FileWritesThePdfTheDialogChose)
{
    const QString pdf = Folder.filePath(S("customers.pdf"));
    ChoosePdf(pdf);
    TCustomerListForm* form = Open();
    form->Save2File();
    ASSERT_EQ(Dialogs.size(), 1);
    EXPECT_TRUE(Dialogs.first().AllowPrintToFile);
    EXPECT_EQ(GetFileInfo()->DeviceType(), S("pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(Opened, QStringList{pdf});
    const QString text = RunReader(S("pdftotext"), {S("-layout"), pdf, S("-")});
    EXPECT_TRUE(text.contains(S("Customer list")));
    TDbEngine engine(DatabaseFile);
    const TDbResultSet rs = engine.CreateSession()->Query(S("SELECT LASTNAME FROM Customer WHERE LASTNAME <> ''"));
    for (const auto& row : rs.Rows)
        EXPECT_TRUE(text.contains(row.at(0).AsString().trimmed())) << row.at(0).AsString().toStdString();
    // The stored name is forgotten after the output.
    EXPECT_TRUE(GetFileInfo()->GetTextFileName().isEmpty());
}

// The file device chosen last is offered again by the next file output, of the same window
// or another one, and each output writes the file then chosen.
TEST_F(ReportOutputTest, Save2FileAgainOffersTheLastDeviceAndWritesTheNewFile)
{
    TCustomerListForm* first = Open();
    TCustomerListForm* second = Open();
    const QList<TCustomerListForm*> outputs{first, first, second};
    QStringList written;
    for (int i = 0; i < outputs.size(); ++i) {
        const QString pdf = Folder.filePath(QStringLiteral("customers%1.pdf").arg(i));
        ChoosePdf(pdf);
        outputs[i]->Save2File();
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        ASSERT_EQ(Dialogs.size(), i + 1) << "output " << i;
        written << pdf;
        EXPECT_EQ(Opened, written);
        ASSERT_TRUE(QFileInfo::exists(pdf)) << "output " << i;
        EXPECT_TRUE(RunReader(S("pdftotext"), {pdf, S("-")}).contains(S("Customer list")));
    }
    for (int i = 1; i < Dialogs.size(); ++i) {
        EXPECT_TRUE(Dialogs[i].PrintToFile) << "dialog " << i;
        EXPECT_EQ(Dialogs[i].DeviceType, S("PDFFile")) << "dialog " << i;
    }
    EXPECT_EQ(GetFileInfo()->DeviceType(), S("pdf"));
}

// The same report saved twice to one file, then under names typed without a folder or an
// extension: the second dialog proposes the file written first, a bare name is written into
// the reports folder (not the working folder) with the chosen type's extension, every file
// is whole (read back by its own reader), and a missing name is told apart from a print
// error and writes nothing.
TEST_F(ReportOutputTest, SavedFilesKeepTheirNameTakeTheTypesExtensionAndLandInTheReportsFolder)
{
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    struct TRestore {
        QString Path;
        ~TRestore() { QDir::setCurrent(Path); }
    } restore{before};
    const QString pdf = Folder.filePath(S("customers.pdf"));
    const auto pdfText = [](const QString& AFile) { return RunReader(S("pdftotext"), {AFile, S("-")}); };
    const auto sheetText = [](const QString& AFile) {
        return RunReader(S("/usr/bin/python3"),
                         {S("-c"),
                          S("import xlrd,sys\n"
                            "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                            "print('\\n'.join(str(c.value) for r in range(s.nrows) for c in s.row(r)))\n"),
                          AFile});
    };
    const auto csvText = [](const QString& AFile) {
        return RunReader(S("/usr/bin/python3"),
                         {S("-c"), S("import csv,sys\nprint('\\n'.join(','.join(r) for r in csv.reader(open(sys.argv[1], newline=''))))\n"),
                          AFile});
    };
    const struct {
        const char* Typed;   // empty: keep what the dialog proposes
        const char* Device;
        const char* Written;   // in the reports folder
        std::function<QString(const QString&)> Reader;
    } cases[] = {
        {"", "PDFFile", "customers.pdf", pdfText},   // the first name is given below
        {"", "PDFFile", "customers.pdf", pdfText},   // the same file again, as proposed
        {"bare", "PDFFile", "bare.pdf", pdfText},
        {"sheet", "XLSReport", "sheet.xls", sheetText},
        {"rows.pdf", "CSVFile", "rows.csv", csvText},
    };
    TCustomerListForm* form = Open();
    QString proposed;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        const QString written = Folder.filePath(S(c.Written));
        QFile::remove(written);
        DialogAnswer = [&, i](TppPrintDialogChoice& AChoice) {
            proposed = AChoice.FileName;
            AChoice.PrintToFile = true;
            AChoice.DeviceType = S(c.Device);
            AChoice.FileName = i == 0 ? pdf : *c.Typed ? S(c.Typed) : AChoice.FileName;
            return true;
        };
        Opened.clear();
        form->Save2File();
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        if (i == 1)
            EXPECT_EQ(proposed, pdf);
        EXPECT_EQ(Opened, QStringList{written});
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        EXPECT_TRUE(QDir(working.path()).entryList(QDir::Files).isEmpty()) << QDir(working.path()).entryList().join(S(",")).toStdString();
        const QString text = c.Reader(written);
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs =
            engine.CreateSession()->Query(S("SELECT LASTNAME FROM Customer WHERE LASTNAME <> '' ORDER BY CustomerNumber DESC"));
        ASSERT_FALSE(rs.Rows.isEmpty());
        // The last row is there: the file is whole.
        EXPECT_TRUE(text.contains(rs.Rows.at(0).at(0).AsString().trimmed())) << text.toStdString();
    }
    // A file without a name: its own message, nothing written or opened.
    DialogAnswer = [](TppPrintDialogChoice& AChoice) {
        AChoice.PrintToFile = true;
        AChoice.DeviceType = S("PDFFile");
        AChoice.FileName = S("  ");
        return true;
    };
    Opened.clear();
    const QStringList files = QDir(Folder.path()).entryList(QDir::Files);
    form->Save2File();
    EXPECT_EQ(Messages, QStringList{ReportBuilderTexts::NoFileName()});
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), files);
}

TEST_F(ReportOutputTest, ExcelWritesTheDefaultSpreadsheetAndExcelDataAnXlsx)
{
    GetEmailInfo()->Subject = S("Customers: A/B");
    TCustomerListForm* form = Open();
    form->Excel();
    const QString expected = Folder.filePath(S("Customers__A_B.xls"));
    ASSERT_EQ(Opened, QStringList{expected});
    // The formatted sheet, read back with xlrd: the title and every customer's name.
    const QString sheet = RunReader(S("/usr/bin/python3"),
                                    {S("-c"),
                                     S("import xlrd,sys\n"
                                       "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                       "print('\\n'.join(str(c.value) for r in range(s.nrows) for c in s.row(r)))\n"),
                                     expected});
    EXPECT_TRUE(sheet.contains(S("Customer list")));
    EXPECT_EQ(sheet.split(QLatin1Char('\n')).filter(QRegularExpression(S("^[A-Za-z\\x{00C0}-\\x{024F}]"))).size() - 1,
              CustomerCount());
    EXPECT_TRUE(Dialogs.isEmpty());
    EXPECT_EQ(TReportBuilderComponent::ExcelColSpacing(), 11000);

    Opened.clear();
    form->SwitchTo = TReportOutputType::rotExcelData;
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(Opened.first().endsWith(S(".xlsx")));
    const QString script = S("import openpyxl,sys\n"
                             "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                             "print(ws.max_row-1)\n"
                             "print(ws.cell(1,2).value)\n");
    const QStringList out = RunReader(S("/usr/bin/python3"), {S("-c"), script, Opened.first()}).split(QLatin1Char('\n'));
    ASSERT_GE(out.size(), 2);
    EXPECT_EQ(out.at(0).toInt(), CustomerCount());
    QFile::remove(Opened.first());
}

// A spreadsheet written where no program of the desktop opens it (its type database, a
// stand-in xdg-mime on the search path, names none): the file stays and the user is told its
// full path, instead of nothing at all.
TEST_F(ReportOutputTest, AWrittenFileTheDesktopCannotOpenIsReportedWithItsFullPath)
{
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    QFile mime(QDir(tools.path()).filePath(S("xdg-mime")));
    ASSERT_TRUE(mime.open(QIODevice::WriteOnly));
    mime.write("#!/bin/sh\nexit 0\n");
    mime.close();
    mime.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TScopedEnv path("PATH", (tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH")).toUtf8());
    TReportBuilderComponent::SetFileOpener({});
    GetEmailInfo()->Subject = S("Customers");
    TCustomerListForm* form = Open();
    form->Excel();
    const QString expected = Folder.filePath(S("Customers.xls"));
    EXPECT_TRUE(QFileInfo::exists(expected));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().contains(QFileInfo(expected).absoluteFilePath())) << Messages.first().toStdString();
    EXPECT_TRUE(Messages.first().contains(S("no application associated"))) << Messages.first().toStdString();
}

TEST_F(ReportOutputTest, EmailHandsTheSubjectNamedFileToTheHookAndDeletesItAfter)
{
    GetEmailInfo()->Subject = S("Arrivals/today");
    QList<TEmailReportRequest> sent;
    bool existedWhileSending = false;
    TReportBuilderComponent::SetEmailReportHook([&](const TEmailReportRequest& r) {
        sent << r;
        r.Producer->SetDeviceType(S("PDFFile"));
        r.Producer->SetTextFileName(r.FileName);
        r.Producer->Print();
        existedWhileSending = QFileInfo::exists(r.FileName);
    });
    TCustomerListForm* form = Open();
    form->Email();
    ASSERT_EQ(sent.size(), 1);
    const QString expected = Folder.filePath(S("mail/Arrivals_today%1.pdf").arg(GetLoginSMX().UserIDNumber()));
    EXPECT_EQ(sent.first().FileName, expected);
    EXPECT_EQ(sent.first().From, S("desk@example.org"));
    EXPECT_TRUE(existedWhileSending);
    EXPECT_FALSE(QFileInfo::exists(expected));

    // Without the messaging work the user is told, and a left-over file still goes.
    TReportBuilderComponent::SetEmailReportHook({});
    QDir().mkpath(QFileInfo(expected).path());
    QFile stale(expected);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    form->Email();
    EXPECT_EQ(Messages, QStringList{ReportBuilderTexts::MailNotAvailable()});
    EXPECT_FALSE(QFileInfo::exists(expected));
}

TEST_F(ReportOutputTest, TheFrameworkMailsAReportThroughTheHotelsTransport)
{
    // The program's own hook: the report printed to its PDF and given to the desktop mail
    // program, which gets a copy that outlives the report file.
    TFakeDesktopMail desktop;
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsMAPIType, S("0"), 0));
    UnitTable::StartUnits(UnitTable::TLayer::ReportFramework, UnitTable::TLayer::ReportFramework);
    TrbPrintPreview::Register([this] { return Area; });
    GetEmailInfo()->Subject = S("Customers");
    TCustomerListForm* form = Open();
    form->Email();
    EXPECT_EQ(Messages, QStringList());
    const QStringList attached = desktop.Attached();
    ASSERT_EQ(attached.size(), 1);
    EXPECT_EQ(QFileInfo(attached.first()).fileName(), S("Customers%1.pdf").arg(GetLoginSMX().UserIDNumber()));
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath(S("mail/") + QFileInfo(attached.first()).fileName())));
    const QString text = RunReader(S("pdftotext"), {S("-layout"), attached.first(), S("-")});
    QStringList numbers;
    for (auto m = QRegularExpression(S("^\\s*(\\d+)\\s+\\S"), QRegularExpression::MultilineOption).globalMatch(text); m.hasNext();)
        numbers << m.next().captured(1);
    QStringList expected;
    TDbEngine engine(DatabaseFile);
    for (const auto& row : engine.CreateSession()->Query(S("SELECT CustomerNumber FROM Customer WHERE LASTNAME <> '' "
                                                           "ORDER BY CustomerNumber")).Rows)
        expected << row.at(0).AsString();
    EXPECT_EQ(numbers, expected);

    // A transport that gives no reason: the user is told the mail was not sent.
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsMAPIType, S("3"), 0));
    form->Email();
    EXPECT_EQ(Messages, QStringList{S("The mail was not sent.")});
}

TEST_F(ReportOutputTest, NothingPreparedOutputsNothingAndTheSplashGoesOnEveryWayOut)
{
    TCustomerListForm* form = Open();
    form->Nothing = true;
    form->Preview();
    form->Excel();
    form->Save2File();
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Dialogs.isEmpty());
    EXPECT_EQ(form->ReportOutputType(), TReportOutputType::rotFile);

    form->Throw = true;
    EXPECT_THROW(form->Print(), std::runtime_error);
    EXPECT_TRUE(form->SawSplash);
    EXPECT_EQ(form->Splash(), nullptr);
    EXPECT_TRUE(form->findChildren<TVelkadoSplash*>().isEmpty());
}

TEST_F(ReportOutputTest, HotelNamesVatTextsProductsAndSpreadsheetTest)
{
    TCheckListBox list;
    for (const char* name : {"North", "South", "East"})
        list.AddItem(S(name));
    list.show();
    struct TCase {
        QList<int> Checked;
        const char* Text;
        const char* Multible;
    };
    const TCase cases[] = {{{}, "All hotels", "All hotels"},
                           {{0, 1, 2}, "All hotels", "All hotels"},
                           {{0, 2}, "Multiple hotels", "Multible hotels"},
                           {{1}, "South", "South"}};
    for (const TCase& c : cases) {
        for (int i = 0; i < 3; ++i)
            list.SetChecked(i, c.Checked.contains(i));
        EXPECT_EQ(TqxhReportMDIForm_W10::GetHotelNameString(&list), S(c.Text));
        EXPECT_EQ(TqxhReportMDIForm_W10::GetHotelNameString(&list, true), S(c.Multible));
    }
    list.hide();
    const QString loginHotel = S("SELECT LASTNAME FROM Customer WHERE CustomerNumber = :C");
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(loginHotel, {{S("C"), GetLoginSMX().HotelCustomerNumber()}});
        ASSERT_FALSE(rs.Rows.isEmpty());
        EXPECT_EQ(TqxhReportMDIForm_W10::GetHotelNameString(&list), rs.Rows.first().at(0).AsString());
    }

    SetSetting(TSetting::hsVATFactor, S("0"));
    EXPECT_DOUBLE_EQ(TqxhReportMDIForm_W10::VATFactor(), 1.0);
    SetSetting(TSetting::hsVATFactor, S("125"));
    EXPECT_DOUBLE_EQ(TqxhReportMDIForm_W10::VATFactor(), 1.25);
    EXPECT_EQ(TqxhReportMDIForm_W10::GetReportVATFactorString(true, 1.25),
              S("Prices corrected with the following VAT factor: 1.25"));
    EXPECT_EQ(TqxhReportMDIForm_W10::GetReportVATFactorString(false, 1.25), QString());
    EXPECT_EQ(TqxhReportMDIForm_W10::GetVatFactorcbString(0.8), S("Correct w. VAT Factor: 0.8"));

    // A demo product, looked up by its name.
    const int product = QueryInt(S("SELECT MIN(ProductNumber) FROM Products WHERE ProductName <> ''"));
    ASSERT_GT(product, 0);
    QString name;
    {
        TDbEngine engine(DatabaseFile);
        name = engine.CreateSession()
                   ->Query(S("SELECT ProductName FROM Products WHERE ProductNumber = :P"), {{S("P"), product}})
                   .Rows.first()
                   .at(0)
                   .AsString();
    }
    const QString number = QString::number(product);
    EXPECT_EQ(TqxhReportMDIForm_W10::GetProductNumberCSV(S("nul,Empty, %1 ,Nothing like it").arg(name)),
              S("-1,-3,%1,-2").arg(number));
    EXPECT_EQ(TqxhReportMDIForm_W10::GetProductNumberCSV(S("%1,,nul").arg(name)), number);
    EXPECT_EQ(TqxhReportMDIForm_W10::GetProductNumberCSV(S("x' OR 1=1 --")), S("-2"));
    EXPECT_EQ(TqxhReportMDIForm_W10::GetProductNumberCSV(QString()), QString());

    TCustomerListForm* form = Open();
    const struct {
        TReportOutputType Type;
        const char* Device;
        bool Excel;
    } formats[] = {{TReportOutputType::rotExcel, "PDFFile", true},
                   {TReportOutputType::rotFile, "XlsxData", true},
                   {TReportOutputType::rotFile, "XLSData", true},
                   {TReportOutputType::rotFile, "xlsxdata", false},
                   {TReportOutputType::rotExcelData, "XlsxData", false},
                   {TReportOutputType::rotPreview, "XlsxData", false}};
    for (const auto& f : formats) {
        form->SetReportOutputType(f.Type);
        GetFileInfo()->SetDeviceType(S(f.Device));
        EXPECT_EQ(form->IsExcelFormat(), f.Excel) << f.Device << int(f.Type);
    }
}

TEST_F(ReportOutputTest, TheDefaultsTakeTheHotelsSenderAndTheOutputSettings)
{
    ASSERT_TRUE(QDir().mkpath(Folder.filePath(S("exports"))));
    SetDatabaseSetting(DatabaseFile, TSetting::hsExcelFileLocation, Folder.filePath(S("exports")));
    SetDatabaseSetting(DatabaseFile, TSetting::hsReportFileExt, QString::number(ReportFileExt::RTF));
    THotelSetupTX::CacheClear(false);
    const int hotel = GetLoginSMX().HotelCustomerNumber();
    InitReportOutputDefaults(hotel);
    EXPECT_EQ(GetEmailInfo()->ReportFilePath, Folder.filePath(S("exports")));
    EXPECT_EQ(GetEmailInfo()->ReportFileExt(), S(".rtf"));
    EXPECT_EQ(GetEmailInfo()->From, TMailCL::GetMailFromAddress(hotel));
    EXPECT_EQ(GetEmailInfo()->FFromName, TMailCL::GetMailFromName(hotel));
    EXPECT_EQ(GetFileInfo()->InitFileName(), Folder.filePath(S("exports")));
}

TEST(ReportOutputInfo, FileNamesDevicesAndMailTypes)
{
    FreeReportOutputInfo();
    TEmailInfo* mail = GetEmailInfo();
    mail->Init({}, {}, {}, 7);
    EXPECT_TRUE(mail->ReportFilePath.endsWith(S("/reports/")));
    EXPECT_EQ(mail->ReportFileExt(), S(".pdf"));
    EXPECT_EQ(mail->Format, TExtraDevicesFormat::edfPDF);
    const struct {
        int Type;
        const char* Ext;
        TExtraDevicesFormat Format;
    } types[] = {{0, ".htm", TExtraDevicesFormat::edfHTML}, {2, ".rtf", TExtraDevicesFormat::edfRTF},
                 {3, ".xls", TExtraDevicesFormat::edfXLS},  {4, ".tif", TExtraDevicesFormat::edfTIFF},
                 {1, ".pdf", TExtraDevicesFormat::edfPDF}};
    for (const auto& t : types) {
        mail->Init({}, {}, S("/tmp/x/"), t.Type);
        EXPECT_EQ(mail->ReportFileExt(), S(t.Ext));
        EXPECT_EQ(mail->Format, t.Format);
    }

    TFileInfo* file = GetFileInfo();
    file->Init({});
    mail->Subject = S("Night: 1/2");
    EXPECT_EQ(file->GetTextFileName(), S("Night__1_2.xls"));
    file->SetTextFileName({});
    mail->Subject = S("  ");
    EXPECT_EQ(file->GetTextFileName(), S("Report.xls"));
    // The stored form and the name handed back to the report engine.
    const struct {
        const char* Written;
        const char* Read;
        const char* Engine;
    } devices[] = {{"PDFFile", "pdf", "PDFFile"},
                   {"ExcelFile", "xls", "ExcelFile"},
                   {"RTFFile", "RTFFile", "RTFFile"},
                   {"XlsxData", "XlsxData", "XlsxData"}};
    for (const auto& d : devices) {
        file->SetDeviceType(S(d.Written));
        EXPECT_EQ(file->DeviceType(), S(d.Read));
        EXPECT_EQ(file->EngineDeviceType(), S(d.Engine));
        // "ExcelFile" becomes the formatted sheet before it reaches the engine.
        if (file->EngineDeviceType() != ReportDevice::ExcelFile)
            EXPECT_TRUE(TppProducer::Devices().Contains(file->EngineDeviceType())) << d.Engine;
    }
    EXPECT_EQ(ReportFileDeviceName(TReportFileType::rtfPDF), S("PDFFile"));
    EXPECT_EQ(ReportFileDeviceName(TReportFileType::rftExcel), S("XLSReport"));
    EXPECT_EQ(ReportFileExtension(TReportFileType::rftXHTML), S("xhtml"));
    EXPECT_EQ(ReportFileExtension(TReportFileType::rftLotus), S("?"));
    FreeReportOutputInfo();
}

}   // namespace

#include "ReportOutputTest.moc"
