// The file devices read back: RTF through unrtf, HTML and XHTML parsed, the text grid,
// the text export and CSV against golden files, and the device registry.
// A missing golden file is written and the test fails: review the file, then keep it.
#include "Platform/reporting/FileDevices.h"
#include "Platform/reporting/SpreadsheetDevices.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void ExpectGolden(const QString& fileName, const QByteArray& actual)
{
    const QString path = FixturePath(QStringLiteral("reporting/") + fileName);
    QFile f(path);
    if (!f.exists()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        FAIL() << "golden file created, review it: " << path.toStdString();
    }
    EXPECT_EQ(ReadAll(path).toStdString(), actual.toStdString()) << path.toStdString();
}

QImage Logo()
{
    QImage img(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 16, y * 32, 128));
    return img;
}

// 40 sales on A5: title with an image and an accented text, page header with column
// captions and a rule, detail rows, page footer with the page number. Two pages.
struct TExportList {
    std::vector<TSaleRow> Data = SaleRows(40);
    TClientDataSet Sales;
    TppDBPipeline Pipeline{&Sales, S("plSales")};
    TppReport Report;

    TExportList()
    {
        MakeSales(Sales, Data);
        TppReport& r = Report;
        r.SetDataPipeline(&Pipeline);
        r.SetPaperSize(TppPaperSize::A5);
        r.SetMargins(10, 10, 10, 10);
        r.Title().SetHeight(14);
        r.Title().AddImage(Logo(), 0, 0, 16, 8);
        r.Title().AddLabel(S("Sales – Zürich"), 20, 0, 80).Font().Bold = true;
        r.Header().SetHeight(8);
        r.Header().AddLabel(S("Hotel"), 0, 0, 25);
        r.Header().AddLabel(S("Guest"), 30, 0, 40);
        r.Header().AddLabel(S("Pax"), 75, 0, 15, TppTextAlignment::taRightJustified);
        r.Header().AddLabel(S("Amount"), 95, 0, 30, TppTextAlignment::taRightJustified);
        r.Header().AddHLine(0, 6, 128);
        r.Detail().SetHeight(5);
        TppDBText& hotel = r.Detail().AddDBText(S("Hotel"), 0, 0, 25);
        TppDBText& name = r.Detail().AddDBText(S("Name"), 30, 0, 40);
        r.Detail().AddDBText(S("Pax"), 75, 0, 15, TppTextAlignment::taRightJustified);
        TppDBText& amount = r.Detail().AddDBText(S("Amount"), 95, 0, 30, TppTextAlignment::taRightJustified);
        amount.SetDisplayFormat(S("#,##0.00"));
        r.Detail().AddLabel(S("ok"), 128, 0, 8);   // not data: neither in CSV nor saved
        // Saved in an order other than the layout's; Pax is not saved.
        amount.SetSave(true);
        amount.SetSaveOrder(1);
        amount.SetSaveLength(10);
        name.SetSave(true);
        name.SetSaveOrder(2);
        hotel.SetSave(true);
        hotel.SetSaveOrder(3);
        hotel.SetSaveLength(4);
        r.Footer().SetHeight(6);
        r.Footer().AddSystemVariable(TppSysVarType::vtPageNo, 0, 1, 30);
        r.Print();
    }
    const TppPages& Pages() const { return Report.Pages(); }
};

TEST(FileDevices, FixtureHasTwoPagesWithTheTitleImage)
{
    TExportList list;
    ASSERT_EQ(list.Pages().size(), 2u);
    EXPECT_EQ(list.Pages()[0].ItemsOf<TppImageRun>().size(), 1u);
}

TEST(FileDevices, CsvHasOneLinePerDetailRecordUnderTheCaptions)
{
    TExportList list;
    QTemporaryDir dir;
    const QString file = dir.filePath(S("sales.csv"));
    TppCSVDevice(file).Publish(list.Pages());
    const QByteArray csv = ReadAll(file);
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), qsizetype(list.Data.size() + 2));   // header, rows, empty after the last break
    EXPECT_EQ(lines.front(), "Hotel,Name,Pax,Amount\r");
    ExpectGolden(S("export-sales.csv"), csv);
}

TEST(FileDevices, CsvQuotesSeparatorsQuotesAndLineBreaks)
{
    TppPage page;
    auto add = [&page](const char* text, double left, int record) {
        TppTextRun t{QRectF(left, 10, 20, 4), S(text), TppFont(), TppTextAlignment::taLeftJustified};
        t.Record = record;
        page.Items.push_back(t);
    };
    TppReport owner;
    TppDBText& a = owner.Detail().AddDBText(S("A"), 0, 0, 20);
    TppDBText& b = owner.Detail().AddDBText(S("B"), 30, 0, 20);
    add("x,y", 0, 1);
    add("say \"hi\"", 30, 1);
    add("plain", 0, 2);
    std::get<TppTextRun>(page.Items[0]).Source = &a;
    std::get<TppTextRun>(page.Items[1]).Source = &b;
    std::get<TppTextRun>(page.Items[2]).Source = &a;
    EXPECT_EQ(TppCSVDevice().Render({page}), S("A,B\r\n\"x,y\",\"say \"\"hi\"\"\"\r\nplain,\r\n"));
}

TEST(FileDevices, ReportTextFileWritesSavedComponentsInSaveOrder)
{
    TExportList list;
    QTemporaryDir dir;
    const QString file = dir.filePath(S("sales.txt"));
    TppReportTextFileDevice device(file);
    device.SetDelimiter(S(";"));
    device.Publish(list.Pages());
    const QByteArray text = ReadAll(file);
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), qsizetype(list.Data.size() + 1));
    for (size_t i = 0; i < list.Data.size(); ++i) {
        SCOPED_TRACE(i);
        // Amount right-aligned in 10, the name unpadded, the hotel cut to 4; Pax left out.
        const TSaleRow& row = list.Data[i];
        const QStringList fields = QString::fromUtf8(lines[qsizetype(i)]).split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 3);
        EXPECT_EQ(fields[0].size(), 10);
        EXPECT_TRUE(fields[0].startsWith(QLatin1Char(' ')));
        EXPECT_DOUBLE_EQ(fields[0].trimmed().toDouble(), row.Amount);
        EXPECT_EQ(fields[1], row.Name);
        EXPECT_EQ(fields[2], row.Hotel.left(4));
    }
    ExpectGolden(S("export-sales.txt"), text);
}

TEST(FileDevices, ReportTextFileHeadsTheRecordsWithTheSavedCaptionsOnceInTheReportsDelimiter)
{
    // The page header's captions saved in the detail's order; the header prints on both pages.
    TExportList list;
    const struct {
        const char* Caption;
        int Order;
    } headings[] = {{"Amount", 1}, {"Guest", 2}, {"Hotel", 3}};
    TppBand& header = list.Report.Header();
    for (const auto& h : headings)
        for (int i = 0; i < header.ComponentCount(); ++i)
            if (auto* label = dynamic_cast<TppLabel*>(header.Components(i)); label && label->Caption() == S(h.Caption)) {
                label->SetSave(true);
                label->SetSaveOrder(h.Order);
            }
    // A saved column that prints nothing on any row still has its field.
    TppLabel& empty = list.Report.Detail().AddLabel(QString(), 140, 0, 8);
    empty.SetSave(true);
    empty.SetSaveOrder(4);
    QTemporaryDir dir;
    const QString file = dir.filePath(S("sales.txt"));
    list.Report.SetTextFileDelimiter(S(";"));
    list.Report.SetDeviceType(S("ReportTextFile"));
    list.Report.SetTextFileName(file);
    list.Report.Print();
    ASSERT_EQ(list.Pages().size(), 2u);
    const QStringList lines = QString::fromUtf8(ReadAll(file)).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), qsizetype(list.Data.size() + 2));   // the heading, the rows, empty after the last break
    EXPECT_EQ(lines.front(), S("Amount;Guest;Hotel"));
    EXPECT_EQ(lines.count(S("Amount;Guest;Hotel")), 1);
    for (size_t i = 0; i < list.Data.size(); ++i) {
        const QStringList fields = lines[qsizetype(i) + 1].split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 4) << i;
        EXPECT_EQ(fields[1], list.Data[i].Name);
        EXPECT_EQ(fields[3], QString()) << i;
    }
}

TEST(FileDevices, TextGridKeepsEveryTextAndEndsPagesWithFormFeeds)
{
    TExportList list;
    QTemporaryDir dir;
    const QString file = dir.filePath(S("sales.prn"));
    TppTextDevice(file).Publish(list.Pages());
    const QString text = QString::fromUtf8(ReadAll(file));
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 3);   // two pages, nothing after the last form feed
    EXPECT_TRUE(pages[2].isEmpty());
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        qsizetype from = 0;
        for (const QString& t : list.Pages()[size_t(p)].Texts()) {
            const qsizetype at = pages[p].indexOf(t, from);
            ASSERT_GE(at, 0) << t.toStdString();
            from = at + t.size();
        }
        // Detail rows 5 mm apart snap to the grid of 6 lines an inch: no blank lines between.
        const QStringList lines = pages[p].split(QLatin1Char('\n'));
        qsizetype first = -1, last = -1, details = 0;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QRegularExpression(S("Guest \\d{3}")))) {
                first = first < 0 ? i : first;
                last = i;
                ++details;
            }
        EXPECT_GT(details, 0);
        EXPECT_EQ(last - first + 1, details);
    }
    ExpectGolden(S("export-sales.prn"), text.toUtf8());
}

// The texts of each page block (element with id "pageN"), in document order.
std::vector<QStringList> HtmlPageTexts(const QByteArray& html, QString* error)
{
    std::vector<QStringList> pages;
    QXmlStreamReader xml(html);
    int depthInText = 0;
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.attributes().value(QLatin1String("id")).startsWith(QLatin1String("page")))
                pages.emplace_back();
            if (depthInText > 0)
                ++depthInText;
            else if (xml.attributes().value(QLatin1String("class")) == QLatin1String("t")) {
                depthInText = 1;
                current.clear();
            }
        } else if (xml.isCharacters() && depthInText > 0) {
            current += xml.text();
        } else if (xml.isEndElement() && depthInText > 0) {
            if (--depthInText == 0 && !pages.empty())
                pages.back() << current;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return pages;
}

TEST(FileDevices, HtmlBlocksHoldEachPagesTextsInOrder)
{
    TExportList list;
    struct TCase {
        const char* Name;
        bool XHTML, Table;
    } cases[] = {{"html", false, false}, {"xhtml", true, false}, {"html table", false, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString file = dir.filePath(S("sales.html"));
        TppHTMLDevice device(file, c.XHTML);
        device.SetTableLayout(c.Table);
        device.Publish(list.Pages());
        const QByteArray html = ReadAll(file);
        EXPECT_EQ(html.startsWith("<?xml"), c.XHTML);
        QString error;
        const std::vector<QStringList> pages = HtmlPageTexts(html, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(pages.size(), list.Pages().size());
        for (size_t p = 0; p < pages.size(); ++p)
            EXPECT_EQ(pages[p], list.Pages()[p].Texts());
        // The title image goes inline unless the grid layout leaves images out.
        EXPECT_EQ(html.contains("src=\"data:image/png;base64,"), !c.Table);
    }
}

TEST(FileDevices, HtmlImagesBesideTheDocument)
{
    TExportList list;
    QTemporaryDir dir;
    const QString file = dir.filePath(S("sales.html"));
    TppHTMLDevice device(file);
    device.SetImagesInline(false);
    device.Publish(list.Pages());
    ASSERT_EQ(device.ImageFileNames(), QStringList{dir.filePath(S("sales_img1.png"))});
    EXPECT_TRUE(ReadAll(file).contains("src=\"sales_img1.png\""));
    QImage written(dir.filePath(S("sales_img1.png")));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Logo());
}

TEST(FileDevices, RtfConvertsToTheTextsInOrder)
{
    const QString unrtf = QStandardPaths::findExecutable(S("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    TExportList list;
    QTemporaryDir dir;
    const QString file = dir.filePath(S("sales.rtf"));
    TppRTFDevice(file).Publish(list.Pages());
    const QByteArray rtf = ReadAll(file);
    EXPECT_EQ(rtf.count("\\sect\\sectd"), 1);   // one break between the two pages
    EXPECT_TRUE(rtf.contains("\\pngblip"));
    EXPECT_TRUE(rtf.contains("\\dpline"));
    const QString text = UnrtfText(file, S("--html"));
    EXPECT_TRUE(text.contains(S("Sales – Zürich")));
    qsizetype from = 0;
    for (const TppPage& page : list.Pages())
        for (const QString& t : page.Texts()) {
            const qsizetype at = text.indexOf(t, from);
            ASSERT_GE(at, 0) << t.toStdString() << " after " << from << " in\n" << text.toStdString();
            from = at + t.size();
        }
}

TEST(DeviceRegistry, CreatesTheStandardDevicesByName)
{
    const TppDeviceRegistry registry = ppStandardDevices();
    struct TCase {
        const char* Name;
        std::function<bool(TppDevice*)> IsRight;
    } cases[] = {
        {"PDFFile", [](TppDevice* d) { return dynamic_cast<TppPDFDevice*>(d) != nullptr; }},
        {"RTFFile", [](TppDevice* d) { return dynamic_cast<TppRTFDevice*>(d) != nullptr; }},
        {"HTMLFile", [](TppDevice* d) { auto* h = dynamic_cast<TppHTMLDevice*>(d); return h && !h->XHTML(); }},
        {"XHTMLFile", [](TppDevice* d) { auto* h = dynamic_cast<TppHTMLDevice*>(d); return h && h->XHTML(); }},
        {"GraphicFile", [](TppDevice* d) { return dynamic_cast<TppImageDevice*>(d) != nullptr; }},
        {"PrinterFile", [](TppDevice* d) { return dynamic_cast<TppTextDevice*>(d) != nullptr; }},
        {"ReportTextFile", [](TppDevice* d) { return dynamic_cast<TppReportTextFileDevice*>(d) != nullptr; }},
        {"CSVFile", [](TppDevice* d) { return dynamic_cast<TppCSVDevice*>(d) != nullptr; }},
        {"csvfile", [](TppDevice* d) { return dynamic_cast<TppCSVDevice*>(d) != nullptr; }},
        {"XLSReport", [](TppDevice* d) { return dynamic_cast<TppXLSReportDevice*>(d) != nullptr; }},
        {"XLSData", [](TppDevice* d) { return dynamic_cast<TppXLSDataDevice*>(d) != nullptr; }},
        {"XlsxData", [](TppDevice* d) { return dynamic_cast<TppXLSDataDevice*>(d) != nullptr; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TppDevice> d = registry.Create(S(c.Name), S("/tmp/x"));
        EXPECT_TRUE(c.IsRight(d.get()));
    }
    // The file name reaches the device.
    auto csv = registry.Create(S("CSVFile"), S("/tmp/out.csv"));
    EXPECT_EQ(static_cast<TppCSVDevice*>(csv.get())->FileName(), S("/tmp/out.csv"));
}

TEST(DeviceRegistry, RefusesOldFormatsNamingThemAndUnknownNames)
{
    const TppDeviceRegistry registry = ppStandardDevices();
    struct TCase {
        const char* Name;
        const char* Message;
    } cases[] = {
        {"WK1", "The file format WK1 is not supported"},
        {"LotusFile", "The file format WK1 is not supported"},
        {"WQ1", "The file format WQ1 is not supported"},
        {"QuattroFile", "The file format WQ1 is not supported"},
        {"wmf", "The file format WMF is not supported"},
        {"NoSuchFile", "Unknown report device \"NoSuchFile\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(registry.Contains(S(c.Name)));
        try {
            registry.Create(S(c.Name), S("/tmp/x"));
            ADD_FAILURE() << "no error";
        } catch (const EReportError& e) {
            EXPECT_EQ(e.Message(), S(c.Message));
        }
    }
}

TEST(DeviceRegistry, RegisterAddsAndReplaces)
{
    TppDeviceRegistry registry = ppStandardDevices();
    QString seen;
    registry.Register(S("XLSData"), [&seen](const QString& f) {
        seen = f;
        return std::make_unique<TppCSVDevice>(f);
    });
    EXPECT_TRUE(registry.Contains(S("xlsdata")));
    EXPECT_TRUE(registry.Names().contains(S("XLSData")));
    registry.Create(S("XLSData"), S("a.xls"));
    EXPECT_EQ(seen, S("a.xls"));
    registry.Register(S("csvFILE"), [](const QString& f) { return std::make_unique<TppTextDevice>(f); });
    EXPECT_NE(dynamic_cast<TppTextDevice*>(registry.Create(S("CSVFile"), S("b")).get()), nullptr);
}

TEST(FileDevices, UnwritableFileRaises)
{
    TExportList list;
    const QString file = S("/nonexistent-dir/sub/out");
    std::vector<std::unique_ptr<TppDevice>> devices;
    devices.push_back(std::make_unique<TppCSVDevice>(file));
    devices.push_back(std::make_unique<TppRTFDevice>(file));
    devices.push_back(std::make_unique<TppHTMLDevice>(file));
    devices.push_back(std::make_unique<TppTextDevice>(file));
    devices.push_back(std::make_unique<TppReportTextFileDevice>(file));
    for (auto& d : devices)
        EXPECT_THROW(d->Publish(list.Pages()), EReportError);
}

} // namespace
