#pragma once
// What the tests of the statistics window share: the demo chain with the national statistics
// codes, the window opened through its catalogue action on one target and month, the plain
// counts of a night's persons by country group and of Iceland's month, and what a form gives: its run as the preview makes it (pages and the layout check's
// faults), the preview's first page as a picture, its PDF read by pdftotext and its
// spreadsheet from the file output read by openpyxl.
#include "tests/Units/reports/NationalStatisticDemo.h"
#include "tests/Units/reports/NationalStatisticPlainCounts.h"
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
#include <map>
#include <vector>

// The statistics window's tests on the demo chain with the national statistics codes: the
// window opened on a target and month, and the plain counts they compare it with.
class TNationalStatisticDemoTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = NationalStatisticsDemo(); }

    void TearDown() override
    {
        TStatestik::SetQuestion({});
        TReportActionTest::TearDown();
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

    // The persons in house on ANight per country group (with AArriving, those arriving that
    // night), by the plain select.
    std::map<int, int> PersonsByGroup(const QDate& ANight, bool AArriving) const
    {
        using namespace NationalStatisticPlainCounts;
        const TDbResultSet rows =
            Query(InHouseByGroup(), {{S("D"), Day8(ANight)}, {S("H"), Hotel}, {S("A"), AArriving ? Day8(ANight) : S("0")}});
        std::map<int, int> persons;
        for (int i = 0; i < rows.RowCount(); ++i)
            persons[rows.Value(i, 0).AsInteger()] += rows.Value(i, 1).AsInteger();
        return persons;
    }

    // Iceland's month by the plain selects: the persons of its nights by country and by
    // parent purpose, its rooms sold and its arrivals by country.
    struct TIcelandMonth {
        std::map<int, int> Guests, ByPurpose, Arrivals;
        int Rooms = 0;
    };
    TIcelandMonth IcelandMonth(const QDate& AMonth) const
    {
        using namespace NationalStatisticPlainCounts;
        const QString nightSql = IcelandNight(), arrivalSql = IcelandArrivals();
        const QDate last = AMonth.addMonths(1).addDays(-1);
        const TDbParams period{{S("H"), Hotel}, {S("X"), 0}, {S("F"), Day8(AMonth)}, {S("T"), Day8(last)}};
        TIcelandMonth c;
        for (QDate d = AMonth; d <= last; d = d.addDays(1)) {
            TDbParams night = period;
            night.Set(S("D"), Day8(d));
            const TDbResultSet rows = Query(nightSql, night);
            for (int i = 0; i < rows.RowCount(); ++i) {
                c.Guests[rows.Value(i, 0).AsInteger()] += rows.Value(i, 2).AsInteger();
                c.ByPurpose[rows.Value(i, 1).AsInteger()] += rows.Value(i, 2).AsInteger();
                c.Rooms += rows.Value(i, 3).AsInteger();
            }
        }
        const TDbResultSet arrived = Query(arrivalSql, period);
        for (int i = 0; i < arrived.RowCount(); ++i)
            c.Arrivals[arrived.Value(i, 0).AsInteger()] += arrived.Value(i, 1).AsInteger();
        return c;
    }
};

class TNationalStatisticFormTest : public TNationalStatisticDemoTest {
protected:
    void TearDown() override
    {
        TppProducer::SetPreviewHandler({});
        TNationalStatisticDemoTest::TearDown();
    }

    static QString Day8(const QDate& ADay) { return NationalStatisticPlainCounts::Day8(ADay); }

    // The months a demo check prints: the one before the system date's, its own and the next.
    std::vector<QDate> DemoMonths() const { return NationalStatisticPlainCounts::DemoMonths(FDemo->Options().Today); }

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
