#pragma once
// What the tests of the statistics forms share: the demo chain with the national statistics
// codes, the statistics window opened through its catalogue action on one target and month,
// and what a form gives: its run as the preview makes it (pages and the layout check's
// faults), the preview's first page as a picture, its PDF read by pdftotext and its
// spreadsheet from the file output read by openpyxl.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/reporting/LayoutCheck.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include <QCoreApplication>
#include <QDir>
#include <QRadioButton>
#include <vector>

class TNationalStatisticFormTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.NationalStatistics = true;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void TearDown() override
    {
        TppProducer::SetPreviewHandler({});
        TStatestik::SetQuestion({});
        TReportActionTest::TearDown();
    }

    static QString Day8(const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); }

    // The months a demo check prints: the one before the system date's, its own and the next.
    std::vector<QDate> DemoMonths() const
    {
        const QDate today = FDemo->Options().Today;
        const QDate month(today.year(), today.month(), 1);
        return {month.addMonths(-1), month, month.addMonths(1)};
    }

    // The window on the month of AMonth with the target checked.
    TStatestik* OpenFor(QRadioButton* TStatestik::*AToggle, const QDate& AMonth)
    {
        auto* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
        if (!form)
            return nullptr;
        (form->*AToggle)->setChecked(true);
        form->SetFromDate(DateTimeFromQDate(AMonth));
        return form;
    }

    // The form run as the preview runs it: its pages and the layout check's faults.
    struct TFormRun {
        std::size_t Pages = 0;
        QString Faults;
    };
    TFormRun PreviewRun(TStatestik& AForm)
    {
        TFormRun run;
        TppProducer::SetPreviewHandler([&run](TppProducer& AProducer) {
            AProducer.Generate();
            run.Pages = AProducer.Pages().size();
            run.Faults = ppLayoutFaultsText(ppCheckLayout(AProducer.Pages()));
        });
        AForm.Preview();
        TppProducer::SetPreviewHandler({});
        return run;
    }

    // The preview window's first page in the main window, saved under build/.
    void PreviewShot(TStatestik& AForm, const char* AName)
    {
        AForm.Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), QString::fromLatin1(AName));
    }

    // The form as a PDF, read by pdftotext; its first page is saved as a picture under build/
    // (pdftoppm) for a person to look at.
    QString Pdf(TStatestik& AForm, const char* AName)
    {
        const QString text = PdfText(AForm, AName);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        externalreaders::RunReader(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                                    QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), PdfFile,
                                    folder + QStringLiteral("/national_statistic_") + QString::fromLatin1(AName) + QStringLiteral("_page1")});
        return text;
    }

    // The form through the file output's spreadsheet (the formatted sheet, written as XLSX
    // for a file name of that type), every cell one a line as openpyxl reads it.
    QString Sheet(TStatestik& AForm, const char* AName)
    {
        const QString file = Folder.filePath(QString::fromLatin1(AName) + QStringLiteral(".xlsx"));
        QFile::remove(file);
        Opened.clear();
        GetFileInfo()->SetTextFileName(file);
        AForm.Excel();
        EXPECT_EQ(Opened, QStringList{file}) << Messages.join(QStringLiteral("|")).toStdString();
        return QFileInfo::exists(file) ? SheetText(file) : QString();
    }

    // A label of the form by name; its caption as printed last.
    static QString Caption(TppReport* AReport, const char* AName)
    {
        TppLabel* label = TStatestik::LayoutLabel(AReport, QString::fromLatin1(AName));
        EXPECT_NE(label, nullptr) << AName;
        return label ? label->Caption() : QString();
    }
};
