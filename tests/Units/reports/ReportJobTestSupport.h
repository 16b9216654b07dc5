#pragma once
// What the tests of report-automation jobs run through their report windows share: the small
// demo hotel with the report windows and the job units started, the demo manager signed in and
// running the jobs as their user, jobs written as the set-up window stores them, and output
// steps that record what a run hands them (the prepared report printed to a PDF and a
// spreadsheet file, the text file named) in place of the delivery.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Screenshot.h"

#include "Platform/reporting/Report.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/automation/ReportGeneratorWindows.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/reportsmain/ReportCatalogue.h"
#include "Units/startup/UnitTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

inline QString JobPdfText(const QString& AFile)
{
    EXPECT_TRUE(QFileInfo::exists(AFile)) << AFile.toStdString();
    return externalreaders::RunReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), AFile, QStringLiteral("-")});
}

// Every cell of the first sheet, one a line, read with openpyxl.
inline QString JobSheetText(const QString& AFile)
{
    EXPECT_TRUE(QFileInfo::exists(AFile)) << AFile.toStdString();
    return QString::fromUtf8(externalreaders::RunPython(
        QStringLiteral("openpyxl"),
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "print('\\n'.join(str(c.value) for r in ws.iter_rows() for c in r if c.value is not None))\n",
        {AFile}));
}

// A printed text without the time of printing, which two runs do not share.
inline QString WithoutTimes(QString AText)
{
    static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}[:.]\\d{2}([:.]\\d{2})?\\b"));
    return AText.remove(time);
}

// The first page of a PDF as a picture under the build tree.
inline void SaveFirstPage(const QString& APdf, const QString& AName, const QString& AFolder)
{
    const QString stem = QDir(AFolder).filePath(AName);
    externalreaders::RunReader(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), APdf, stem});
    QImage page(stem + QStringLiteral(".png"));
    EXPECT_FALSE(page.isNull()) << AName.toStdString();
    SaveScreenshot(page, AName);
}

class TReportJobTest : public TGuiDbTest {
protected:
    using RAKind = TReportAutomationReportType;
    using RADate = TReportAutomationDateType;
    using RAExport = TReportAutomationExportType;
    using RAMail = TReportAutomationMailType;

    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        ASSERT_TRUE(Folder.isValid());
        SetUpSignedIn(UnitTable::TLayer::Mail, UnitTable::TLayer::Reports);
        TReportBuilderComponent::SetFileOpener([this](const QString& f) { Opened << f; });
        TReportBuilderComponent::SetMessageSink([this](const QString& m) { Messages << m; });
        GetFileInfo()->Init(Folder.path());
        // Message boxes are answered and kept.
        QObject::connect(&FAnswer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Boxes << box->text();
                box->done(BoxAnswer);
            }
        });
        FAnswer.start(0);
        InstallOutputSteps();
        Today = THotelSetupTX::SystemDateGet();
        User = UserId(QString::fromLatin1(Manager));
        HotelCustomer = GetLoginSMX().HotelCustomerNumber();
    }

    void TearDown() override
    {
        FAnswer.stop();
        TReportGenerator::TSteps steps = TReportGenerator::Steps();
        steps.OutputReportFile = steps.DeliverTextFile = steps.PrintReport = nullptr;
        TReportGenerator::SetSteps(std::move(steps));
        TReportBuilderComponent::SetFileOpener({});
        TReportBuilderComponent::SetMessageSink({});
        FreeReportOutputInfo();
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Reports);
        TGuiDbTest::TearDown();
    }

    // What the output steps were handed.
    struct TOutput {
        QString Step;
        QString ReportName;    // the prepared report's component name
        QString Pdf, Sheet;    // the report printed to these files
        QString RealFileName;  // the text file of a text-output kind
        bool TextFileExisted = false;
    };

    // The output steps record, in place of the delivery, and print a prepared report to a PDF
    // and a spreadsheet of their own.
    void InstallOutputSteps()
    {
        TReportGenerator::TSteps steps = TReportGenerator::Steps();
        const auto record = [this](const char* AStep) {
            return [this, AStep](TReportGenerator& AGenerator) {
                TOutput out;
                out.Step = QString::fromLatin1(AStep);
                out.RealFileName = AGenerator.RealFileName();
                out.TextFileExisted = !out.RealFileName.isEmpty() && QFileInfo::exists(out.RealFileName);
                if (TppReport* report = AGenerator.Report()) {
                    out.ReportName = report->Name();
                    const QString stem = Folder.filePath(QStringLiteral("job%1").arg(Outputs.size()));
                    out.Pdf = PrintTo(*report, QStringLiteral("PDFFile"), stem + QStringLiteral(".pdf"));
                    out.Sheet = PrintTo(*report, QStringLiteral("XLSReport"), stem + QStringLiteral(".xlsx"));
                }
                Outputs << out;
            };
        };
        steps.OutputReportFile = record("OutputReportFile");
        steps.DeliverTextFile = record("DeliverTextFile");
        steps.PrintReport = record("PrintReport");
        TReportGenerator::SetSteps(std::move(steps));
    }

    static QString PrintTo(TppReport& AReport, const QString& ADevice, const QString& AFile)
    {
        AReport.Reset();
        AReport.SetShowPrintDialog(false);
        AReport.SetAllowPrintToFile(true);
        AReport.SetDeviceType(ADevice);
        AReport.SetTextFileName(AFile);
        AReport.Print();
        return AFile;
    }

    struct TJob {
        RAKind Kind = RAKind::rartArrivalsRooms;
        RADate Type = RADate::radtToday;
        RADate Type2 = RADate::radtAll;
        RAExport Export = RAExport::raetFile;
        RAMail Mail = RAMail::ramtPDF;
        QString Name = QStringLiteral("Job");
        QString ExportName;   // empty: the test's folder
        bool Overwrite = false;
    };

    // A job of the signed-in manager for the demo hotel, as the set-up window stores it; its key.
    int AddJob(const TJob& AJob) const
    {
        Execute(QStringLiteral("INSERT INTO ReportAutomation (Name, BasedOnReport, FK_DSLUserIdNumber, ExportType, ExportName, "
                               "MailType, ScheduleType, FK_RecurringPatternId, DateType, DaysBackward, DaysForward, DateType2, "
                               "DaysBackward2, DaysForward2, Active, AllowOverwriteExisting, ConfirmationMail) "
                               "VALUES (:N, :K, :U, :E, :EN, :M, 3, -1, :T, 0, 0, :T2, 0, 0, 1, :O, '')"),
                {{QStringLiteral("N"), AJob.Name},
                 {QStringLiteral("K"), int(AJob.Kind)},
                 {QStringLiteral("U"), User},
                 {QStringLiteral("E"), int(AJob.Export)},
                 {QStringLiteral("EN"), AJob.ExportName.isEmpty() ? Folder.path() : AJob.ExportName},
                 {QStringLiteral("M"), int(AJob.Mail)},
                 {QStringLiteral("T"), int(AJob.Type)},
                 {QStringLiteral("T2"), int(AJob.Type2)},
                 {QStringLiteral("O"), AJob.Overwrite}});
        const int job = QueryInt(QStringLiteral("SELECT MAX(PK_ReportAutomationId) FROM ReportAutomation"));
        Execute(QStringLiteral("INSERT INTO ReportAutomationCustomerXTab (FK_ReportAutomationId, FK_CustomerNumber) VALUES (%1, %2)")
                    .arg(job)
                    .arg(HotelCustomer));
        return job;
    }

    struct TRun {
        bool Result = false;
        QString ErrMsg;
        int ExitCode = -1;
    };

    // Runs the job as the job list does; ASetUp may preset the generator.
    TRun Run(int AJob, const std::function<void(TReportGenerator&)>& ASetUp = {})
    {
        TReportGenerator generator(nullptr, AJob, QString::number(Hotel), QString::number(HotelCustomer));
        if (ASetUp)
            ASetUp(generator);
        TRun run;
        run.Result = generator.GenerateTheReport(run.ErrMsg, run.ExitCode, false);
        return run;
    }

    // A generator with the job loaded and its period worked out, for the window steps alone.
    std::unique_ptr<TReportGenerator> Loaded(int AJob) const
    {
        auto generator = std::make_unique<TReportGenerator>(nullptr, AJob, QString::number(Hotel), QString::number(HotelCustomer));
        EXPECT_TRUE(generator->LoadTheAutomationSettings());
        generator->CalculatePeriod();
        return generator;
    }

    struct TPrinted {
        QString Text, Sheet;
    };

    // The job's report as its run hands it to the output.
    TPrinted ByJob(RAKind AKind, RADate AType, const char* APicture)
    {
        TJob job;
        job.Kind = AKind;
        job.Type = AType;
        Outputs.clear();
        const TRun run = Run(AddJob(job));
        EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
        if (Outputs.size() != 1 || Outputs[0].Pdf.isEmpty()) {
            ADD_FAILURE() << "no report was output";
            return {};
        }
        SaveFirstPage(Outputs[0].Pdf, QString::fromUtf8(APicture), Folder.path());
        return {JobPdfText(Outputs[0].Pdf), JobSheetText(Outputs[0].Sheet)};
    }

    // The same report of the window a user opens through the catalogue action, with the period
    // and the hotel set as the main window's calendar sets them.
    TPrinted ByHand(const char* AAction, TDateTime AFrom, TDateTime ATo, const std::function<void(TqxhReportMDIForm_W10&)>& ASet = {})
    {
        const TReportAction* row = ReportCatalogue::Find(QString::fromUtf8(AAction));
        if (!row) {
            ADD_FAILURE() << AAction;
            return {};
        }
        std::unique_ptr<TqxhReportMDIForm_W10> window(
            TReportWindowRegistry::Create(QString::fromLatin1(row->WindowClass), nullptr, QString::fromLatin1(row->SettingsKey), row->Kind));
        if (!window) {
            ADD_FAILURE() << AAction;
            return {};
        }
        window->LoadDefaultSetting();
        // As the main window's calendar hands a range over: the end first.
        window->SetToDate(ATo);
        window->SetFromDate(AFrom);
        window->SetHotelNumberCSV(QString::number(Hotel));
        if (ASet)
            ASet(*window);
        TppReport* report = window->PrepareNew();
        if (!report) {
            ADD_FAILURE() << "no report by hand: " << Messages.join(QStringLiteral("|")).toStdString();
            return {};
        }
        const QString stem = Folder.filePath(QStringLiteral("hand"));
        return {JobPdfText(PrintTo(*report, QStringLiteral("PDFFile"), stem + QStringLiteral(".pdf"))), JobSheetText(PrintTo(*report, QStringLiteral("XLSReport"), stem + QStringLiteral(".xlsx")))};
    }

    // The job's report and the one by hand alike, but for the list of reservation statuses
    // the header names: a window presets its statuses from each period it is handed, and the
    // job hands its period twice (before and after the stored criteria), the hand once. The
    // words are compared, the columns' spacing follows the header's height.
    static QString Comparable(const QString& AText)
    {
        static const QRegularExpression statuses(QStringLiteral("Status:.*?(?=Owner reservations)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        return WithoutTimes(AText).remove(statuses).simplified();
    }
    void ExpectSamePrint(const TPrinted& AJob, const TPrinted& AHand) const
    {
        EXPECT_EQ(Comparable(AJob.Text), Comparable(AHand.Text));
        EXPECT_EQ(Comparable(AJob.Sheet), Comparable(AHand.Sheet));
    }
    // A data folder of its own (the installation's key, the private temporary folder).
    QTemporaryDir FHome, Folder;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path().toUtf8()};
    QStringList Opened, Messages, Boxes;
    int BoxAnswer = QMessageBox::Yes;
    QList<TOutput> Outputs;
    TDateTime Today;
    int User = 0;
    int HotelCustomer = 0;

private:
    QTimer FAnswer;
};
