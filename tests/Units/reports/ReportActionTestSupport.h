#pragma once
// What the tests of a report window opened through the reports main window share: the
// signed-in manager on the small demo hotel, the main window, the report-window registry,
// outputs caught (files opened, messages shown, the print dialog answered with a PDF file),
// the PDF read back by pdftotext, and the support login signed in as the master login.
#include "tests/support/ExternalReaders.h"
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/Units/reportsmain/ReportsMainTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/reporting/Report.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/reports/ReportWindows.h"
#include "Units/reportsmain/ReportCatalogue.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/startup/UnitTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Closes the next message box with OK and keeps its text.
inline void AnswerMessage(QStringList& AMessages)
{
    QTimer::singleShot(0, [&AMessages] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            AMessages << box->text();
            box->accept();
        }
    });
}

// While it lives, clicks the Cancel button of the window's progress window the first time
// that window shows it; Clicked tells whether it has.
class TCancelWhenProgressShows {
public:
    explicit TCancelWhenProgressShows(TqxhReportMDIForm_W10& AForm)
    {
        FWatcher.setInterval(0);
        QObject::connect(&FWatcher, &QTimer::timeout, [this, &AForm] {
            TVelkadoSplash* splash = AForm.Splash();
            if (!FClicked && splash && splash->isVisible() && splash->SplashCancelButton()->isVisible()) {
                FClicked = true;
                QTest::mouseClick(splash->SplashCancelButton(), Qt::LeftButton);
            }
        });
        FWatcher.start();
    }
    bool Clicked() const { return FClicked; }

private:
    QTimer FWatcher;
    bool FClicked = false;
};

class TReportActionTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        ASSERT_TRUE(Folder.isValid());
        SetUpSignedIn(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);
        TReportBuilderComponent::SetFileOpener([this](const QString& f) { Opened << f; });
        TReportBuilderComponent::SetMessageSink([this](const QString& m) { Messages << m; });
        TppProducer::SetPrintDialog([this](TppPrintDialogChoice& c) {
            if (PdfFile.isEmpty())
                return false;
            c.PrintToFile = true;
            c.DeviceType = QStringLiteral("PDFFile");
            c.FileName = PdfFile;
            return true;
        });
        GetEmailInfo()->Init(QStringLiteral("Control"), QStringLiteral("control@example.org"),
                             Folder.filePath(QStringLiteral("mail")), ReportFileExt::PDF);
        GetFileInfo()->Init(Folder.path());
    }

    void TearDown() override
    {
        Main.reset();
        TppProducer::SetPrintDialog({});
        TReportBuilderComponent::SetFileOpener({});
        TReportBuilderComponent::SetMessageSink({});
        FreeReportOutputInfo();
        UnitTable::StopUnits(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);
        TGuiDbTest::TearDown();
    }

    // Signs the support login in at hotel 1, in the manager's first department, while the
    // windows stay open: the master login. ASupport keeps its login file.
    void SignInMasterLogin(std::unique_ptr<TScopedSupportLogin>& ASupport)
    {
        GetLoginSMX().Logout(false, false);
        ASupport = std::make_unique<TScopedSupportLogin>(FHome.path(), QStringLiteral("HELPDESK"), QStringLiteral("X7Y8Z9W0"));
        const int department = QueryInt(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1")
                                            .arg(UserId(QString::fromLatin1(Manager))));
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("HELPDESK"), QStringLiteral("X7Y8Z9W0"),
                                      department, Hotel, 0, false),
                  TLoginError::erNone);
        ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
    }

    // The ordinals of a list window's ticked reservation statuses, Confirmed (0) to No-show (8).
    static QList<int> CheckedStatuses(const TADIListsStandardMDIForm_W10& AForm)
    {
        QList<int> statuses;
        const QCheckBox* byStatus[] = {AForm.cbConfirmed, AForm.cbProvisional, AForm.cbGuaranteed, AForm.cbWaitingList, AForm.cbTentativ,
                                       AForm.cbInHouse,   AForm.cbOutOfHouse,  AForm.cbXCancelled, AForm.cbNoShow};
        for (int i = 0; i < 9; ++i)
            if (byStatus[i]->isChecked())
                statuses << i;
        return statuses;
    }

    // A demo chain of two small hotels of twelve rooms each, on the demo's default day: a
    // suite's SetUpTestSuite makes FDemo of it.
    static std::unique_ptr<TDemoFixture> TwoSmallHotels()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        options.Today = TDemoFixture::DefaultToday();
        return std::make_unique<TDemoFixture>(options);
    }

    // The window of a catalogue action, opened by the main window as the user opens it.
    template <typename TForm>
    TForm* OpenThroughAction(const char* AAction)
    {
        OpenReportsMain(Main);
        const TReportAction* row = ReportCatalogue::Find(QString::fromLatin1(AAction));
        EXPECT_NE(row, nullptr);
        return row ? qobject_cast<TForm*>(Main->ExecuteReportAction(*row)) : nullptr;
    }

    // The main window at 1366x768 as it stands (a preview in front), for a screenshot.
    QImage MainPicture()
    {
        Main->resize(1366, 768);
        QCoreApplication::processEvents();
        return Main->grab().toImage();
    }

    // The window's report as a PDF, read by pdftotext.
    QString PdfText(TqxhReportMDIForm_W10& AForm, const char* AName)
    {
        PdfFile = Folder.filePath(QString::fromLatin1(AName) + QStringLiteral(".pdf"));
        QFile::remove(PdfFile);
        AForm.Save2File();
        EXPECT_TRUE(QFileInfo::exists(PdfFile)) << Messages.join(QStringLiteral("|")).toStdString()
                                                << Opened.join(QStringLiteral("|")).toStdString();
        return externalreaders::RunReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), PdfFile, QStringLiteral("-")});
    }

    // Every cell of the first sheet of an .xlsx, one a line, read with openpyxl.
    static QString SheetText(const QString& AFile)
    {
        return externalreaders::RunReader(QStringLiteral("/usr/bin/python3"),
                                          {QStringLiteral("-c"),
                                           QStringLiteral("import openpyxl,sys\n"
                                                          "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                                          "print('\\n'.join(str(c.value) for r in ws.iter_rows() for c in r))\n"),
                                           AFile});
    }

    // Every cell of the first sheet of an Excel 97 file, one a line, read with xlrd.
    static QString XlsText(const QString& AFile)
    {
        return externalreaders::RunReader(QStringLiteral("/usr/bin/python3"),
                                          {QStringLiteral("-c"),
                                           QStringLiteral("import xlrd,sys\n"
                                                          "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                                          "print('\\n'.join(str(c.value) for r in range(s.nrows) for c in s.row(r)))\n"),
                                           AFile});
    }


    QTemporaryDir FHome, Folder;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path().toUtf8()};
    std::unique_ptr<TReportsMain> Main;
    QStringList Opened, Messages;
    QString PdfFile;
};
