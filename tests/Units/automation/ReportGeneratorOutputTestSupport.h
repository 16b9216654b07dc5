#pragma once
// Whole runs of report-automation jobs on the small demo hotel with their output delivered:
// the SMTP peer (STARTTLS with the test CA, a login) as the hotel's mail server, the FTP peer
// over TLS as a job's target, an export folder and a temporary folder of the test's own, and
// readers of the written files (pdftotext, unrtf, Python's html, xlrd and openpyxl) and of the
// received mails (Python's e-mail parser). The report comes from a test window listing the
// reservations that arrive on the system date, or, with UseTestWindow off, from the report
// window that the started units give the job's kind.
#include "tests/Units/automation/JobWindowTestSupport.h"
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
#include "Units/startup/UnitTable.h"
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

namespace jobdelivery {

using RAKind = TReportAutomationReportType;
using RAExport = TReportAutomationExportType;
using RAMail = TReportAutomationMailType;
using RASchedule = TReportAutomationRecurringType;

inline QString S(const char* AText) { return QString::fromUtf8(AText); }

inline const QString FtpUser = S("reports");
inline const QString FtpPassword = S("ftp-Secret-9");
inline const QString SmtpUser = S("robot");
inline const QString SmtpPassword = S("smtp-Secret-7");
inline const QString Recipient = S("office@example.org");

// The text of a written file as an independent reader gives it.
inline QString ReadBack(const QString& AFileName)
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
inline bool HoldsNumber(const QString& AText, int ANumber)
{
    return AText.contains(QRegularExpression(QStringLiteral("(^|\\D)%1(\\.0)?(\\D|$)").arg(ANumber)));
}



class TJobDeliveryTest : public TGuiDbTest {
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
        UnitTable::StartUnits(UnitTable::TLayer::Mail, TopLayer);
        SignIn(Manager);
        ManagerId = UserId(QString::fromLatin1(Manager));
        HomeCustomer = GetLoginSMX().HotelCustomerNumber();
        TReportGenerator::TSteps steps = TReportGenerator::Steps();
        ASSERT_TRUE(steps.OutputReportFile && steps.PrintReport && steps.DeliverTextFile && steps.SendConfirmationMail);
        if (UseTestWindow) {
            // The test window needs no preparation of a kind's window.
            steps.PrepareReportWindow = nullptr;
            steps.CreateReportWindow = [this](TReportGenerator& AGenerator) -> std::unique_ptr<TqxhReportMDIForm_W10> {
                std::unique_ptr<TJobWindow> window(TFormVelkado::Create<TJobWindow>(nullptr, S("ReportsOutputTest")));
                window->OnPrepare = [this, &AGenerator]() -> TppReport* {
                    if (OnPrepare)
                        return OnPrepare(AGenerator);
                    return ArrivalsReport();
                };
                return window;
            };
        }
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
        UnitTable::StopUnits(UnitTable::TLayer::Mail, TopLayer);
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
        RAKind Kind = RAKind::rartArrivalsRooms;
    };

    // A job (of arrivals for today unless another kind) as the set-up window stores it, through
    // the data class.
    int AddJob(const TJob& AJob) const
    {
        return Write([&](TDbState* AState) {
            TReportAutomationFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetName(AJob.Name);
            fx.Properties->SetBasedOnReport(int(AJob.Kind));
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

    // The layers started: up to the report windows for runs through them.
    UnitTable::TLayer TopLayer = UnitTable::TLayer::Automation;
    // The test window for every kind, in place of the started units' windows.
    bool UseTestWindow = true;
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

}   // namespace jobdelivery
