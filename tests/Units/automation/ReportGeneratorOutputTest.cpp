// The report generator's output and delivery, whole runs on the small demo hotel: a test
// window prepares a list of the reservations that arrive on the system date (a plain select)
// and the installed output steps print it, write it to the export folder, mail it to the SMTP
// peer (STARTTLS with the test CA, a login) and upload it to the FTP peer over TLS, with the
// confirmation mail after each run. The files are read back with pdftotext, unrtf, Python's
// html, xlrd and openpyxl, the mails with Python's e-mail parser; printing goes to a print
// spooler of the test's own.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/HeldFile.h"
#include "tests/support/NetPeers.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/PrinterList.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/FTPPassword.h"
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/automation/ReportGeneratorOutput.h"
#include "Units/data/DBState.h"
#include "Units/foundation/FileCL.h"
#include "Units/ftp/FTPCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/settings/InsertedRow.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using RAKind = TReportAutomationReportType;
using RAExport = TReportAutomationExportType;
using RAMail = TReportAutomationMailType;
using RASchedule = TReportAutomationRecurringType;

QString S(const char* AText) { return QString::fromUtf8(AText); }

const QString FtpUser = S("reports");
const QString FtpPassword = S("ftp-Secret-9");
const QString SmtpUser = S("robot");
const QString SmtpPassword = S("smtp-Secret-7");
const QString Recipient = S("office@example.org");

// A report window whose report the test builds; the generator is at hand to the test.
class TJobWindow : public TStandardReportModulForm_W10 {
public:
    TJobWindow(QWidget* AOwner, const QString& AKey) : TStandardReportModulForm_W10(AOwner, AKey) {}
    std::function<TppReport*()> OnPrepare;
    TppReport* PrepareNew() override { return OnPrepare ? OnPrepare() : nullptr; }

protected:
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};

// The text of a written file as an independent reader gives it.
QString ReadBack(const QString& AFileName)
{
    const QString suffix = QFileInfo(AFileName).suffix();
    if (suffix == S("pdf"))
        return externalreaders::RunReader(S("pdftotext"), {S("-layout"), AFileName, S("-")});
    if (suffix == S("rtf"))
        return externalreaders::RunReader(S("unrtf"), {S("--text"), AFileName});
    const char* html = "import html,re,sys\n"
                       "doc=open(sys.argv[1],encoding='utf-8').read()\n"
                       "print(html.unescape(re.sub(r'<[^>]*>',' ',doc)))\n";
    const char* xls = "import xlrd,sys\n"
                      "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                      "print('\\n'.join(' '.join(str(c.value) for c in s.row(r)) for r in range(s.nrows)))\n";
    const char* xlsx = "import openpyxl,sys\n"
                       "s=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                       "print('\\n'.join(' '.join(str(c) for c in r if c is not None) for r in s.iter_rows(values_only=True)))\n";
    if (suffix == S("htm"))
        return QString::fromUtf8(externalreaders::RunPython(S("html"), html, {AFileName}));
    if (suffix == S("xls"))
        return QString::fromUtf8(externalreaders::RunPython(S("xlrd"), xls, {AFileName}));
    return QString::fromUtf8(externalreaders::RunPython(S("openpyxl"), xlsx, {AFileName}));
}

// Whole numbers that a reader may show as "1001" or "1001.0".
bool HoldsNumber(const QString& AText, int ANumber)
{
    return AText.contains(QRegularExpression(QStringLiteral("(^|\\D)%1(\\.0)?(\\D|$)").arg(ANumber)));
}

}   // namespace

// --- the names

TEST(ReportGeneratorOutputNames, EachFileFormatHasTheEnginesDeviceAndTheDataSheetItsOwn)
{
    using F = TExtraDevicesFormat;
    const std::pair<F, const char*> table[] = {
        {F::edfHTML, "HTMLFile"}, {F::edfPDF, "PDFFile"}, {F::edfRTF, "RTFFile"}, {F::edfXLS, "XLSReport"},
        {F::edfXHTML, "XHTMLFile"}, {F::edfBMP, ""},      {F::edfJPEG, ""},       {F::edfTIFF, ""},
        {F::edfWK1, ""},           {F::edfWMF, ""},      {F::edfWQ1, ""},        {F::edfPRN, ""},
    };
    for (const auto& [format, name] : table) {
        EXPECT_EQ(TReportGeneratorOutput::GetDeviceTypeName(format), S(name)) << int(format);
        // Every name given is one the engine can write.
        if (*name)
            EXPECT_TRUE(TppProducer::Devices().Contains(S(name))) << name;
    }
    EXPECT_EQ(TReportGeneratorOutput::DeviceTypeNameFor(RAMail::ramtXLSData, F::edfXLS), S("XlsxData"));
    EXPECT_EQ(TReportGeneratorOutput::DeviceTypeNameFor(RAMail::ramtExcel, F::edfXLS), S("XLSReport"));
}

TEST(ReportGeneratorOutputNames, ATextFileIsUploadedUnderTheJobsNameWithItsExtensionChanged)
{
    struct TCase {
        const char* Name;
        bool Overwrite;
        const char* Remote;
    } cases[] = {
        {"Daily.Summary", true, "Daily.txt"},
        {"Daily", true, "Daily.txt"},
        {"Daily", false, "Daily20270102_093000.txt"},
        // The stamp stays when the name has a point of its own.
        {"Daily.Summary", false, "Daily20270102_093000.txt"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TReportGeneratorOutput::TextFileRemoteName(S(c.Name), S("txt"), c.Overwrite, S("20270102_093000")), S(c.Remote))
            << c.Name << " " << c.Overwrite;
}

// --- runs

class ReportGeneratorOutputTest : public TGuiDbTest {
protected:
    static void SetUpTestSuite()
    {
        TGuiDbTest::SetUpTestSuite();
        const TTestCertificates& certs = TTestCertificates::Shared();
        if (!certs.Made())
            return;
        const QStringList pair = TTestCertificates::PeerOptions(certs.GoodCert(), certs.GoodKey());
        Smtp = std::make_unique<TNetPeer>(S("smtp"), QStringList{S("--tls"), S("starttls"), S("--user"), SmtpUser, S("--password"),
                                                                 SmtpPassword, S("--auth-require-tls"), S("yes")} + pair);
        Ftp = std::make_unique<TNetPeer>(S("ftp"), QStringList{S("--tls"), S("explicit"), S("--user"), FtpUser, S("--password"),
                                                               FtpPassword} + pair);
    }
    static void TearDownTestSuite()
    {
        Ftp.reset();
        Smtp.reset();
        TGuiDbTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid() && FTemp.isValid() && FOut.isValid());
        if (!TTestCertificates::Shared().Made())
            GTEST_SKIP() << TTestCertificates::Shared().Error().toStdString();
        ASSERT_TRUE(Smtp && Smtp->Started()) << (Smtp ? Smtp->Error().toStdString() : std::string());
        ASSERT_TRUE(Ftp && Ftp->Started()) << Ftp->Error().toStdString();
        FCa = std::make_unique<TScopedEnv>("VELKADO_CA_FILE", TTestCertificates::Shared().CaFile());
        // The temporary folder of this test alone: what a run leaves there is seen.
        FTmpDir = std::make_unique<TScopedEnv>("TMPDIR", FTemp.path());
        TFileCL::ResetCache();
        TGuiDbTest::SetUp();
        if (HasFatalFailure())
            return;
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        SignIn(Manager);
        ManagerId = UserId(QString::fromLatin1(Manager));
        HomeCustomer = GetLoginSMX().HotelCustomerNumber();
        TReportGenerator::TSteps steps = TReportGenerator::Steps();
        ASSERT_TRUE(steps.OutputReportFile && steps.PrintReport && steps.DeliverTextFile && steps.SendConfirmationMail);
        steps.CreateReportWindow = [this](TReportGenerator& AGenerator) -> std::unique_ptr<TqxhReportMDIForm_W10> {
            std::unique_ptr<TJobWindow> window(TFormVelkado::Create<TJobWindow>(nullptr, S("ReportsOutputTest")));
            window->OnPrepare = [this, &AGenerator]() -> TppReport* {
                if (OnPrepare)
                    return OnPrepare(AGenerator);
                return ArrivalsReport();
            };
            return window;
        };
        TReportGenerator::SetSteps(steps);
        TReportGeneratorOutput::SetFileOpener([this](const QString& AFileName) { Opened << AFileName; });

        SetSetting(TSetting::hsMAPIType, S("2"));
        SetSetting(TSetting::hsHost, S("127.0.0.1"));
        SetSetting(TSetting::hsSMTPPortNonGUI, QString::number(Smtp->Port()));
        SetSetting(TSetting::hsEMailTLSNonGUI, QString::number(int(TclClientTlsMode::ctAutomatic)));
        SetSetting(TSetting::hsAuthenticationNonGUI, S("1"));
        SetSetting(TSetting::hsAuthentication, S("1"));
        SetSetting(TSetting::hsUserId, SmtpUser);
        SetSetting(TSetting::hsPassword, SmtpPassword);
        SetSetting(TSetting::hsEmailFromNonGUI, S("robot@sea-view.test"));
        SetSetting(TSetting::hsMAPIFormat, S("0"));
        MailsBefore = MailCount();
    }

    void TearDown() override
    {
        TReportGeneratorOutput::SetFileOpener({});
        TppPrinterList::Shared().SetSource({});
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        TReportGenerator::SetSteps({});
        TGuiDbTest::TearDown();
        FTmpDir.reset();
        FCa.reset();
        TFileCL::ResetCache();
    }

    // The reservations arriving on the system date, by a plain select.
    QList<int> Arrivals() const
    {
        const QString day = QDateFromDateTime(THotelSetupMX::SystemDate()).toString(S("yyyyMMdd"));
        QList<int> numbers;
        for (const auto& row : Query(S("SELECT ReferenceNumber FROM Reservations WHERE CONVERT(CHAR(8), ArrivalDate, 112) = :D "
                                       "ORDER BY ReferenceNumber"),
                                     {{S("D"), day}})
                                   .Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }

    // A small list of those arrivals, its device the window's preview.
    TppReport* ArrivalsReport()
    {
        Rows.Close();
        Rows.FieldDefs().Clear();
        Rows.FieldDefs().Add(S("ReferenceNumber"), TFieldType::ftInteger);
        Rows.CreateDataSet();
        for (int number : Arrivals())
            Rows.AppendRecord({number});
        Rows.MergeChangeLog();
        Report = std::make_unique<TppReport>();
        Report->SetName(S("ppArrivals"));
        Report->SetDataPipeline(&Pipeline);
        Report->Title().SetHeight(12);
        Report->Title().AddLabel(S("Arrivals today"), 0, 2, 100);
        Report->Detail().SetHeight(6);
        Report->Detail().AddDBText(S("ReferenceNumber"), 0, 0, 40);
        Report->SetDeviceType(WindowDevice);
        Report->SetTextFileName(WindowFile);
        Report->OnPrintDialog = [this](TppPrintDialogChoice& AChoice) {
            Dialogs << AChoice.PrinterName;
            AChoice.PrinterName = DialogPrinter;
            return !DialogPrinter.isEmpty();
        };
        return Report.get();
    }

    struct TJob {
        QString Name = S("Arrivals");
        RAExport Export = RAExport::raetFile;
        QString ExportName;
        RAMail File = RAMail::ramtPDF;
        RASchedule Schedule = RASchedule::rarptPattern;
        bool Overwrite = false;
        QString Confirmation;
        int FTPSetting = -1;
    };

    // A job of arrivals for today as the set-up window stores it, through the data class.
    int AddJob(const TJob& AJob) const
    {
        return Write([&](TDbState* AState) {
            TReportAutomationFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetName(AJob.Name);
            fx.Properties->SetBasedOnReport(int(RAKind::rartArrivalsRooms));
            fx.Properties->SetFK_DSLUserIdNumber(ManagerId);
            fx.Properties->SetExportType(int(AJob.Export));
            fx.Properties->SetExportName(AJob.ExportName);
            fx.Properties->SetMailType(int(AJob.File));
            fx.Properties->SetScheduleType(int(AJob.Schedule));
            fx.Properties->SetFK_RecurringPatternId(-1);
            fx.Properties->SetDateType(int(TReportAutomationDateType::radtToday));
            fx.Properties->SetActive(true);
            fx.Properties->SetAllowOverwriteExisting(AJob.Overwrite);
            fx.Properties->SetConfirmationMail(AJob.Confirmation);
            fx.Properties->SetFK_ReportAutomationFTPSetting(AJob.FTPSetting);
            return ExecInsert(fx, S("AddJob"));
        });
    }

    // The FTP peer as a job's target, over TLS, with the password stored protected.
    int AddFTPTarget(const QString& APassword = FtpPassword) const
    {
        return Write([&](TDbState* AState) {
            TReportAutomationFTPSettingFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetName(S("Peer"));
            fx.Properties->SetHost(S("127.0.0.1"));
            fx.Properties->SetPort(QString::number(Ftp->Port()));
            fx.Properties->SetUserName(FtpUser);
            fx.Properties->SetPassword(ProtectPassword(APassword));
            fx.Properties->SetRemoteDir(S("reports"));
            fx.Properties->SetPassiveMode(true);
            fx.Properties->SetSSLMode(false);
            fx.Properties->SetTLSMode(true);
            return ExecInsert(fx, S("AddFTPTarget"));
        });
    }

    int Write(const std::function<int(TDbState*)>& AWrite) const
    {
        TDbState* state = TXState::Get(S("ReportGeneratorOutputTest.Write"), nullptr, true);
        try {
            const int result = AWrite(state);
            TXState::Drop(state, true);
            return result;
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }

    // A member of staff with a mail address; inactive or deleted at will.
    void AddStaffMail(const QString& ACode, const QString& AMail, bool AActive) const
    {
        const int id = QueryInt(S("SELECT MAX(UserIDNumber) FROM Personel")) + 1;
        Execute(S("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, UserGroup, UserTypeNumber, ActivePerson, "
                  "MarkAsDeleted, EMailHotel, PasswordHash) VALUES (:I, :C, 'Mail', 'User', 0, 0, :A, 0, :M, '')"),
                {{S("I"), id}, {S("C"), ACode}, {S("A"), AActive}, {S("M"), AMail}});
    }

    struct TRun {
        bool Result = false;
        QString ErrMsg;
        QString ReportFileName;
        QString RealFileName;
    };

    TRun Run(int AJob, TDigitalReportType AType = TDigitalReportType::drtNormal)
    {
        TReportGenerator generator(nullptr, AJob, S("1"), QString::number(HomeCustomer));
        generator.SetDigitalReportType(AType);
        TRun run;
        int exitCode = 0;
        run.Result = generator.GenerateTheReport(run.ErrMsg, exitCode, false);
        run.ReportFileName = generator.ReportFileName();
        run.RealFileName = generator.RealFileName();
        return run;
    }

    int MailCount() const
    {
        int n = 0;
        while (!Smtp->File(QStringLiteral("mail-%1.eml").arg(n + 1)).isEmpty())
            ++n;
        return n;
    }
    // The mails the peer received during the test, oldest first, as Python's parser reads them.
    QList<QJsonObject> NewMails() const
    {
        QList<QJsonObject> mails;
        for (int n = MailsBefore + 1; n <= MailCount(); ++n) {
            QJsonObject mail = ReadMail(Smtp->File(QStringLiteral("mail-%1.eml").arg(n)));
            mail.insert(S("envelope"), QJsonDocument::fromJson(Smtp->File(QStringLiteral("mail-%1.json").arg(n))).object());
            mails << mail;
        }
        return mails;
    }
    static QString Header(const QJsonObject& AMail, const char* AName)
    {
        return AMail.value(S("headers")).toObject().value(S(AName)).toString();
    }
    // The mail's text part and its attachments' names.
    static QString Body(const QJsonObject& AMail)
    {
        for (const QJsonValue& part : AMail.value(S("parts")).toArray())
            if (part.toObject().value(S("filename")).toString().isEmpty())
                return part.toObject().value(S("text")).toString();
        return QString();
    }
    static QStringList Attachments(const QJsonObject& AMail)
    {
        QStringList names;
        for (const QJsonValue& part : AMail.value(S("parts")).toArray())
            if (!part.toObject().value(S("filename")).toString().isEmpty())
                names << part.toObject().value(S("filename")).toString();
        return names;
    }
    static QByteArray AttachmentBytes(const QJsonObject& AMail)
    {
        for (const QJsonValue& part : AMail.value(S("parts")).toArray())
            if (!part.toObject().value(S("filename")).toString().isEmpty())
                return QByteArray::fromBase64(part.toObject().value(S("base64")).toString().toLatin1());
        return {};
    }

    // The files a run left in the temporary folder (the private folder included).
    QStringList TemporaryFiles() const
    {
        QStringList files;
        QDirIterator it(FTemp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    // Writes AData to a file of the export folder.
    void Plant(const QString& AName, const QByteArray& AData) const
    {
        QFile file(FOut.filePath(AName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AData);
    }
    QByteArray Content(const QString& AFileName) const
    {
        QFile file(AFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void ExpectArrivalsIn(const QString& AFileName) const
    {
        const QList<int> arrivals = Arrivals();
        ASSERT_FALSE(arrivals.isEmpty()) << "the demo has arrivals on its system date";
        const QString text = ReadBack(AFileName);
        for (int number : arrivals)
            EXPECT_TRUE(HoldsNumber(text, number)) << number << " in " << AFileName.toStdString() << ":\n" << text.toStdString();
    }

    static inline std::unique_ptr<TNetPeer> Smtp;
    static inline std::unique_ptr<TNetPeer> Ftp;
    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
    QTemporaryDir FTemp;
    QTemporaryDir FOut;
    std::unique_ptr<TScopedEnv> FCa;
    std::unique_ptr<TScopedEnv> FTmpDir;
    int ManagerId = 0;
    int HomeCustomer = 0;
    int MailsBefore = 0;
    TClientDataSet Rows;
    TppDBPipeline Pipeline{&Rows, S("plArrivals")};
    std::unique_ptr<TppReport> Report;
    QString WindowDevice;
    QString WindowFile;
    QString DialogPrinter;
    QStringList Dialogs;
    QStringList Opened;
    std::function<TppReport*(TReportGenerator&)> OnPrepare;
};

TEST_F(ReportGeneratorOutputTest, AFileJobWritesItsNameInTheExportFolderInEachFileType)
{
    struct TCase {
        RAMail Type;
        const char* Ext;
    } cases[] = {{RAMail::ramtPDF, "pdf"}, {RAMail::ramtRTF, "rtf"}, {RAMail::ramtHTML, "htm"},
                 {RAMail::ramtExcel, "xls"}, {RAMail::ramtXLSData, "xlsx"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ext);
        // Characters that may not stand in a file name (the blank among them) are left out.
        const int job = AddJob({.Name = S("Arrivals: today?"), .ExportName = FOut.path(), .File = c.Type});
        const TRun run = Run(job);
        EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
        const QString expected = FOut.filePath(S("Arrivalstoday.") + S(c.Ext));
        EXPECT_EQ(run.ReportFileName, expected);
        ASSERT_TRUE(QFileInfo::exists(expected));
        ExpectArrivalsIn(expected);
    }
    // The first page of the PDF for a person to look at.
    const QString png = QCoreApplication::applicationDirPath() + S("/screenshots/ReportGeneratorOutput-file");
    QDir().mkpath(QFileInfo(png).path());
    externalreaders::RunReader(S("pdftoppm"), {S("-png"), S("-r"), S("60"), S("-f"), S("1"), S("-l"), S("1"), S("-singlefile"),
                                               FOut.filePath(S("Arrivalstoday.pdf")), png});
    EXPECT_TRUE(QFileInfo::exists(png + S(".png")));
    // A file job's file stays; nothing of it is left in the temporary folder.
    EXPECT_EQ(TemporaryFiles(), QStringList());
}

TEST_F(ReportGeneratorOutputTest, AFileJobKeepsAnExistingOrHeldFileAndNeedsItsFolder)
{
    const QByteArray old = "an older report";
    Plant(S("Daily.pdf"), old);
    const QRegularExpression temporary(QStringLiteral("^vev[0-9A-F]{4}\\.pdf$"));

    // Overwriting off: a name of its own beside the old file.
    TRun run = Run(AddJob({.Name = S("Daily"), .ExportName = FOut.path()}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(QFileInfo(run.ReportFileName).path(), FOut.path());
    EXPECT_TRUE(temporary.match(QFileInfo(run.ReportFileName).fileName()).hasMatch()) << run.ReportFileName.toStdString();
    EXPECT_EQ(Content(FOut.filePath(S("Daily.pdf"))), old);
    ExpectArrivalsIn(run.ReportFileName);

    // Overwriting on: the file is replaced.
    const int overwrite = AddJob({.Name = S("Daily"), .ExportName = FOut.path(), .Overwrite = true});
    run = Run(overwrite);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(run.ReportFileName, FOut.filePath(S("Daily.pdf")));
    ExpectArrivalsIn(run.ReportFileName);

    // Held open by another program: a name of its own even with overwriting on.
    const QByteArray written = Content(FOut.filePath(S("Daily.pdf")));
    {
        THeldFile held(FOut.filePath(S("Daily.pdf")));
        ASSERT_TRUE(held.Locked());
        run = Run(overwrite);
    }
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_TRUE(temporary.match(QFileInfo(run.ReportFileName).fileName()).hasMatch()) << run.ReportFileName.toStdString();
    EXPECT_EQ(Content(FOut.filePath(S("Daily.pdf"))), written);

    // A missing folder: nothing written, the text names the whole file.
    const QString missing = FOut.filePath(S("no such folder"));
    run = Run(AddJob({.Name = S("Daily"), .ExportName = missing}));
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ErrMsg, S("TReportGenerator.DoGenerateReport: Output directory ") + missing + S("/Daily.pdf does not exists"));
    EXPECT_FALSE(QFileInfo::exists(missing));
    // The placeholders of the temporary names are gone; the files of the file jobs stay.
    EXPECT_EQ(TemporaryFiles(), QStringList());
}

TEST_F(ReportGeneratorOutputTest, AMailJobAttachesTheReportUnderItsNameToTheActiveRecipients)
{
    AddStaffMail(S("GONE1"), S("gone@example.org"), false);
    AddStaffMail(S("HERE1"), S("here@example.org"), true);
    TLogScope log;
    const int job = AddJob({.Name = S("Sales: May/June"), .Export = RAExport::raetMail,
                            .ExportName = Recipient + S(";;gone@example.org;here@example.org")});
    TRun run = Run(job);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    QList<QJsonObject> mails = NewMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(Header(mails[0], "Subject"), S("Sales: May/June"));
    EXPECT_EQ(Attachments(mails[0]), QStringList{S("SalesMayJune.pdf")});
    EXPECT_EQ(mails[0].value(S("envelope")).toObject().value(S("rcpt_tos")).toArray(),
              (QJsonArray{Recipient, S("here@example.org")}));
    EXPECT_TRUE(log.Log.Contains(S("TPersonnelFX.GetPersonelActiveByMail - personel not active. Mail: gone@example.org")));
    // The attachment is the report.
    const QString copy = FOut.filePath(S("attached.pdf"));
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AttachmentBytes(mails[0]));
    }
    ExpectArrivalsIn(copy);
    // The mail's parameters are logged without the password; the temporary files are gone.
    bool params = false;
    for (const TCaptureLog::TEntry& e : log.Log.Entries) {
        EXPECT_FALSE(e.Text.contains(SmtpPassword) || e.Values.join(u'|').contains(SmtpPassword)) << e.Text.toStdString();
        if (e.Text == S("Mail params")) {
            params = true;
            EXPECT_EQ(e.Names, (QStringList{S("FromName"), S("FromAddress"), S("ToAddress"), S("Host"), S("UseAuthentication"),
                                            S("UserId"), S("AFileName")}));
            // The log's value form quotes texts.
            EXPECT_EQ(e.Values.mid(3), (QStringList{S("\"127.0.0.1\""), S("True"), S("\"robot\""),
                                                    S("\"") + FTemp.path() + S("/Velkadofiles/SalesMayJune.pdf\"")}))
                << e.Values.join(u'|').toStdString();
        }
    }
    EXPECT_TRUE(params);
    EXPECT_TRUE(log.Log.Contains(S("TFileCL.FileCopy OK")));
    EXPECT_EQ(TemporaryFiles(), QStringList());

    // Every recipient dropped: nothing is sent and the run fails with the mail text.
    MailsBefore = MailCount();
    const int dropped = AddJob({.Name = S("Sales"), .Export = RAExport::raetMail, .ExportName = S("gone@example.org")});
    run = Run(dropped);
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ErrMsg, S("TReportGenerator.DoGenerateReport(3): Unknown error send email"));
    EXPECT_TRUE(NewMails().isEmpty());
    EXPECT_EQ(TemporaryFiles(), QStringList());

    // A security job mails inactive staff too.
    const int security = AddJob({.Name = S("Sales"), .Export = RAExport::raetMail, .ExportName = S("gone@example.org"),
                                 .Schedule = RASchedule::rarptSecurity});
    run = Run(security);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    mails = NewMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].value(S("envelope")).toObject().value(S("rcpt_tos")).toArray(), QJsonArray{S("gone@example.org")});
}

TEST_F(ReportGeneratorOutputTest, AnFTPJobUploadsTheReportUnderTheJobsNameOverTls)
{
    ASSERT_TRUE(QDir().mkpath(Ftp->Folder() + S("/root/reports")));
    const int target = AddFTPTarget();
    TRun run = Run(AddJob({.Name = S("Daily.Summary"), .Export = RAExport::raetFTP, .FTPSetting = target}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(run.RealFileName, S("Daily.Summary.pdf"));
    const QString arrived = Ftp->Folder() + S("/root/reports/Daily.Summary.pdf");
    ASSERT_TRUE(QFileInfo::exists(arrived));
    ExpectArrivalsIn(arrived);
    EXPECT_TRUE(Ftp->Lines(S("commands.log")).contains(S("AUTH TLS")));
    EXPECT_EQ(TemporaryFiles(), QStringList());

    // A refused login: the report's own upload text.
    run = Run(AddJob({.Name = S("Daily.Summary"), .Export = RAExport::raetFTP, .FTPSetting = AddFTPTarget(S("wrong"))}));
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ErrMsg, S("TReportGenerator.DoGenerateReport(5): Unknown error when upload to ftp"));
    EXPECT_EQ(TemporaryFiles(), QStringList());
}

TEST_F(ReportGeneratorOutputTest, ATextFileIsMailedOrUploadedUnderTheJobsName)
{
    ASSERT_TRUE(QDir().mkpath(Ftp->Folder() + S("/root/reports")));
    // The window writes its text file and names it; no report.
    const QString textFile = FOut.filePath(S("window.txt"));
    OnPrepare = [&](TReportGenerator& AGenerator) -> TppReport* {
        QFile f(textFile);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345;Guest\r\n");
        AGenerator.SetRealFileName(textFile);
        return nullptr;
    };
    const int target = AddFTPTarget();
    TRun run = Run(AddJob({.Name = S("Daily.Summary"), .Export = RAExport::raetFTP, .File = RAMail::ramtTxt, .Overwrite = true,
                           .FTPSetting = target}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(Ftp->File(S("root/reports/Daily.txt")), "12345;Guest\r\n");

    const QString before = FormatDateTime(S("yyyymmdd_hhnnss"), Now());
    run = Run(AddJob({.Name = S("Daily"), .Export = RAExport::raetFTP, .File = RAMail::ramtTxt, .FTPSetting = target}));
    const QString after = FormatDateTime(S("yyyymmdd_hhnnss"), Now());
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    const QStringList stamped = QDir(Ftp->Folder() + S("/root/reports")).entryList({S("Daily2*.txt")}, QDir::Files);
    ASSERT_EQ(stamped.size(), 1) << stamped.join(u',').toStdString();
    const QString stamp = stamped[0].mid(5, 15);
    EXPECT_TRUE(stamp >= before && stamp <= after) << stamped[0].toStdString();

    // A refused login: the upload's own text with the text file's.
    run = Run(AddJob({.Name = S("Daily"), .Export = RAExport::raetFTP, .File = RAMail::ramtTxt, .Overwrite = true,
                      .FTPSetting = AddFTPTarget(S("wrong"))}));
    EXPECT_FALSE(run.Result);
    EXPECT_TRUE(run.ErrMsg.startsWith(S("Error connecting to '127.0.0.1' using TLS!"))) << run.ErrMsg.toStdString();
    EXPECT_TRUE(run.ErrMsg.endsWith(S(" TReportGenerator.DoGenerateReport(2): Unknown error when upload to ftp")))
        << run.ErrMsg.toStdString();
    EXPECT_FALSE(run.ErrMsg.contains(FtpPassword));

    // Mailed: the copy carries the job's name and is gone afterwards; the window's file stays.
    run = Run(AddJob({.Name = S("Daily"), .Export = RAExport::raetMail, .ExportName = Recipient, .File = RAMail::ramtTxt}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    const QList<QJsonObject> mails = NewMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(Attachments(mails[0]), QStringList{S("Daily.txt")});
    EXPECT_EQ(AttachmentBytes(mails[0]), "12345;Guest\r\n");
    EXPECT_EQ(TemporaryFiles(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(textFile));

    // Not sent: the text file's mail text.
    SetSetting(TSetting::hsHost, S("127.0.0.2"));
    run = Run(AddJob({.Name = S("Daily"), .Export = RAExport::raetMail, .ExportName = Recipient, .File = RAMail::ramtTxt}));
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ErrMsg, S("TReportGenerator.DoGenerateReport(1): Unknown error send email"));
}

TEST_F(ReportGeneratorOutputTest, ConfirmationMailsTellTheOutcome)
{
    struct TCase {
        const char* Name;
        bool Fail;               // the export folder is missing
        const char* TakenOver;   // the statistics window's error text
        bool Html;
        const char* Starts;      // the body's start, line breaks as LF
        const char* Ends;
    } cases[] = {
        {"success", false, "", false, "Result: Success.", ""},
        {"failure", true, "", false, "Result: Error.\n\nError message: TReportGenerator.DoGenerateReport: Output directory ",
         " does not exists"},
        {"taken over", false, "Submission refused", false, "Result: Error.\n\nAdditional error message: Submission refused", ""},
        {"html", false, "", true, "<html><head></head><body>Result: Success.", "</body></html>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSetting(TSetting::hsMAPIFormat, c.Html ? S("1") : S("0"));
        OnPrepare = [&](TReportGenerator& AGenerator) -> TppReport* {
            AGenerator.SetErrorText(S(c.TakenOver));
            return ArrivalsReport();
        };
        MailsBefore = MailCount();
        TLogScope log;
        const TRun run = Run(AddJob({.Name = S("Daily"), .ExportName = c.Fail ? FOut.filePath(S("missing")) : FOut.path(),
                                     .Overwrite = true, .Confirmation = S("boss@example.org;")}));
        // A taken-over error text counts as no error of the run's own.
        EXPECT_EQ(run.Result, !c.Fail) << run.ErrMsg.toStdString();
        EXPECT_TRUE(log.Log.Contains(S("Confirmation mail is send")));
        const QList<QJsonObject> mails = NewMails();
        ASSERT_EQ(mails.size(), 1);
        EXPECT_EQ(Header(mails[0], "Subject"), S("Digital report for Daily has been generated"));
        EXPECT_TRUE(Attachments(mails[0]).isEmpty());
        EXPECT_EQ(mails[0].value(S("envelope")).toObject().value(S("rcpt_tos")).toArray(), QJsonArray{S("boss@example.org")});
        const QString body = Body(mails[0]).replace(S("\r\n"), S("\n")).trimmed();
        EXPECT_TRUE(body.startsWith(S(c.Starts))) << body.toStdString();
        EXPECT_TRUE(body.endsWith(S(c.Ends))) << body.toStdString();
    }
    // A confirmation that cannot be sent changes nothing in the run's result.
    SetSetting(TSetting::hsHost, S("127.0.0.2"));
    TLogScope log;
    const TRun run = Run(AddJob({.Name = S("Daily"), .ExportName = FOut.path(), .Overwrite = true, .Confirmation = S("boss@example.org")}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_TRUE(log.Log.Contains(S("Error sending Confirmation mail")));
}

TEST_F(ReportGeneratorOutputTest, PrintJobsReachTheNamedPrinterOrTheReportsOwnDeviceAndTheWorkListItsDialogs)
{
    TPrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Error().toStdString();
    ASSERT_TRUE(cups.AddQueue(S("FrontDesk"), TPrivateCups::TwoTrayPpd())) << cups.Error().toStdString();
    TppPrinterList::Shared().SetSource({});

    // A printer of the list, named in another case: printed there without dialogs.
    TLogScope log;
    TRun run = Run(AddJob({.Name = S("Daily"), .Export = RAExport::raetPrint, .ExportName = S("frontdesk")}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(cups.Jobs(S("FrontDesk")).size(), 1) << cups.Error().toStdString();
    EXPECT_TRUE(Dialogs.isEmpty());
    EXPECT_TRUE(log.Log.Contains(S("DoGenerateReport: raetPrint. PrinterNamefrontdesk")));
    EXPECT_TRUE(log.Log.Contains(S("DoGenerateReport: raetPrint. Printer found")));

    // A printer not installed: the device the window gave the report, without dialogs.
    WindowDevice = S("PDFFile");
    WindowFile = FOut.filePath(S("own device.pdf"));
    run = Run(AddJob({.Name = S("Daily"), .Export = RAExport::raetPrint, .ExportName = S("Back office")}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_TRUE(log.Log.Contains(S("DoGenerateReport: raetPrint. Printer NOT found.")));
    EXPECT_TRUE(Dialogs.isEmpty());
    EXPECT_EQ(cups.Jobs(S("FrontDesk")).size(), 1);
    ExpectArrivalsIn(WindowFile);

    // The work list's print: the print dialog on the default printer; the printer chosen in it prints.
    const int job = AddJob({.Name = S("Daily"), .Export = RAExport::raetMail, .ExportName = Recipient});
    DialogPrinter = S("FrontDesk");
    MailsBefore = MailCount();
    run = Run(job, TDigitalReportType::drtWorkListPrint);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(Dialogs, QStringList{QString()});
    EXPECT_EQ(cups.Jobs(S("FrontDesk")).size(), 2);
    EXPECT_TRUE(NewMails().isEmpty());

    // The work list's preview: a PDF under a temporary name, opened by the desktop.
    Dialogs.clear();
    run = Run(job, TDigitalReportType::drtWorkListPreview);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_TRUE(Dialogs.isEmpty());
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0], run.ReportFileName);
    EXPECT_TRUE(QRegularExpression(S("/Velkadofiles/vev[0-9A-F]{4}\\.pdf$")).match(Opened[0]).hasMatch()) << Opened[0].toStdString();
    ExpectArrivalsIn(Opened[0]);
    EXPECT_TRUE(NewMails().isEmpty());
}
