// The report generator's output and delivery, whole runs on the small demo hotel: a test
// window prepares a list of the reservations that arrive on the system date (a plain select)
// and the installed output steps print it, write it to the export folder, mail it to the SMTP
// peer and upload it to the FTP peer over TLS, with the confirmation mail after each run;
// printing goes to a print spooler of the test's own.
#include "tests/Units/automation/ReportGeneratorOutputTestSupport.h"

using namespace jobdelivery;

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

using ReportGeneratorOutputTest = jobdelivery::TJobDeliveryTest;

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
