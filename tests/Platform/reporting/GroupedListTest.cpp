// A three-group list of 250 rows: pagination, group totals, keep-together, page numbers
// per group, reprinted headers, look-ahead totals, the same pages through the PDF, and
// when a run needs its second pass.
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "ReportFixtures.h"

#include <QTemporaryDir>
#include <functional>
#include <set>
#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

constexpr double kHeader = 10, kDetail = 5, kG1Head = 8, kG2Head = 6, kG3Head = 6, kFoot = 6, kPageFoot = 8;

struct TListOptions {
    int KeepTogetherLevel = -1;
    bool RegionPerPage = false;   // new page, page numbers and reprinted header per region
};

// The sales list: page header, three groups with totals, detail, summary, page footer.
struct TSalesList {
    std::vector<TSaleRow> Data = SaleRows();
    TClientDataSet Sales;
    TppDBPipeline Pipeline{&Sales, S("plSales")};
    TppReport Report;

    explicit TSalesList(const TListOptions& o = {})
    {
        MakeSales(Sales, Data);
        TppReport& r = Report;
        r.SetDataPipeline(&Pipeline);
        r.SetMargins(10, 10, 10, 10);
        r.Header().SetHeight(kHeader);
        r.Header().AddLabel(S("Sales list"), 0, 0, 60);
        TppGroup& region = r.AddGroup(S("Region"));
        TppGroup& hotel = r.AddGroup(S("Hotel"));
        TppGroup& type = r.AddGroup(S("RoomType"));
        region.Header().SetHeight(kG1Head);
        region.Header().AddLabel(S("Region:"), 0, 0, 20);
        region.Header().AddDBText(S("Region"), 20, 0, 40);
        hotel.Header().SetHeight(kG2Head);
        hotel.Header().AddDBText(S("Hotel"), 5, 0, 40);
        type.Header().SetHeight(kG3Head);
        type.Header().AddDBText(S("RoomType"), 10, 0, 40);

        r.Detail().SetHeight(kDetail);
        r.Detail().AddDBText(S("Name"), 15, 0, 40);
        r.Detail().AddDBText(S("Pax"), 60, 0, 15, TppTextAlignment::taRightJustified);
        r.Detail().AddDBText(S("Amount"), 80, 0, 25, TppTextAlignment::taRightJustified).SetDisplayFormat(S("0.00"));

        type.Footer().SetHeight(kFoot);
        type.Footer().AddLabel(S("Type total"), 10, 0, 30);
        type.Footer().AddDBText(S("TypeKey"), 40, 0, 40);
        TppDBCalc& typeSum = type.Footer().AddDBCalc(S("Amount"), 80, 0, 25);
        typeSum.SetResetGroup(&type);
        typeSum.SetDisplayFormat(S("0.00"));
        hotel.Footer().SetHeight(kFoot);
        hotel.Footer().AddLabel(S("Hotel pax"), 5, 0, 30);
        hotel.Footer().AddDBCalc(S("Pax"), 60, 0, 15).SetResetGroup(&hotel);
        region.Footer().SetHeight(kFoot);
        region.Footer().AddLabel(S("Region total"), 0, 0, 30);
        TppDBCalc& regionSum = region.Footer().AddDBCalc(S("Amount"), 80, 0, 25);
        regionSum.SetResetGroup(&region);
        regionSum.SetDisplayFormat(S("0.00"));

        r.Summary().SetHeight(kFoot);
        r.Summary().AddLabel(S("Grand total"), 0, 0, 30);
        r.Summary().AddDBCalc(S("Amount"), 80, 0, 25).SetDisplayFormat(S("0.00"));
        r.Footer().SetHeight(kPageFoot);
        r.Footer().AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 2, 60);

        if (o.KeepTogetherLevel >= 0)
            r.Groups(o.KeepTogetherLevel).SetKeepTogether(true);
        if (o.RegionPerPage) {
            region.SetNewPage(true);
            region.SetResetPageNo(true);
            region.SetReprintOnSubsequentPage(true);
        }
    }
};

// The pages the list must have, worked out band by band from the data: for each page
// the guest names on it.
std::vector<QStringList> ExpectedPages(const std::vector<TSaleRow>& data, double pageHeight)
{
    const double top = 10 + kHeader, limit = pageHeight - 10 - kPageFoot;
    std::vector<QStringList> pages(1);
    double y = top;
    auto place = [&](double h) {
        if (y + h > limit + 1e-6 && y > top) {
            pages.emplace_back();
            y = top;
        }
        y += h;
    };
    const double footers[3] = {kFoot, kFoot, kFoot};
    const double headers[3] = {kG1Head, kG2Head, kG3Head};
    for (size_t i = 0; i < data.size(); ++i) {
        const TSaleRow& r = data[i];
        int first = 3;
        if (i == 0)
            first = 0;
        else if (r.Region != data[i - 1].Region)
            first = 0;
        else if (r.Hotel != data[i - 1].Hotel)
            first = 1;
        else if (r.RoomType != data[i - 1].RoomType)
            first = 2;
        if (i > 0)
            for (int g = 2; g >= first; --g)
                place(footers[g]);
        // Group headers never stay at the foot of a page without their first row.
        double opening = kDetail;
        for (int g = first; g < 3; ++g)
            opening += headers[g];
        if (first < 3 && y + opening > limit + 1e-6 && y > top) {
            pages.emplace_back();
            y = top;
        }
        for (int g = first; g < 3; ++g)
            place(headers[g]);
        place(kDetail);
        pages.back() << r.Name;
    }
    for (int g = 2; g >= 0; --g)
        place(footers[g]);
    place(kFoot);   // summary
    return pages;
}

QString Money(double v) { return FormatFloat(S("0.00"), v); }

TEST(GroupedList, BreaksPagesWhereTheBandsSay)
{
    TSalesList list;
    list.Report.Print();
    const TppPages& pages = list.Report.Pages();
    const std::vector<QStringList> expected = ExpectedPages(list.Data, 297);
    ASSERT_EQ(pages.size(), expected.size());
    const double limit = 297 - 10 - kPageFoot;
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(GuestNames(pages[i]), expected[i]);
        for (const TTextRow& row : Rows(pages[i])) {
            if (!row.Texts.first().startsWith(QLatin1String("Page "))) {
                EXPECT_LE(row.Top + kDetail, limit + 1e-6) << row.Texts.join(QLatin1Char('|')).toStdString();
            }
        }
    }
}

TEST(GroupedList, PrintsPageOfPagesOnEveryPageAndInThePdf)
{
    TSalesList list;
    list.Report.Print();
    const TppPages& pages = list.Report.Pages();
    const int n = int(pages.size());
    ASSERT_GE(n, 5);
    for (const TppPage& p : pages) {
        const QString want = QStringLiteral("Page %1 of %2").arg(p.AbsolutePageNo).arg(n);
        EXPECT_EQ(p.FindTexts(want).size(), 1u) << want.toStdString();
        EXPECT_EQ(p.PageNo, p.AbsolutePageNo);
        EXPECT_EQ(p.PageCount, n);
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(S("sales.pdf"));
    TppPDFDevice(pdf).Publish(pages);
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList text = PdfPages(pdf);
    ASSERT_EQ(text.size(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(text[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(n)));
        for (const QString& name : GuestNames(pages[i]))
            EXPECT_TRUE(text[i].contains(name)) << name.toStdString();
    }
}

TEST(GroupedList, PrintsGroupAndGrandTotals)
{
    TSalesList list;
    list.Report.Print();
    std::map<QString, double> typeSums, regionSums;
    std::map<QString, int> hotelPax;
    double grand = 0;
    for (const TSaleRow& r : list.Data) {
        typeSums[r.Key()] += r.Amount;
        regionSums[r.Region] += r.Amount;
        grand += r.Amount;
    }
    // Hotel pax in print order: one entry per hotel instance.
    std::vector<int> hotelOrder;
    for (size_t i = 0; i < list.Data.size(); ++i) {
        const TSaleRow& r = list.Data[i];
        if (i == 0 || r.Region != list.Data[i - 1].Region || r.Hotel != list.Data[i - 1].Hotel)
            hotelOrder.push_back(0);
        hotelOrder.back() += r.Pax;
    }

    std::map<QString, QString> printedTypes;
    std::vector<int> printedHotels;
    QStringList printedRegions, printedGrand;
    for (const TppPage& p : list.Report.Pages())
        for (const TTextRow& row : Rows(p)) {
            if (row.Texts.first() == S("Type total")) {
                ASSERT_EQ(row.Texts.size(), 3);
                printedTypes[row.Texts[1]] = row.Texts[2];
            } else if (row.Texts.first() == S("Hotel pax")) {
                printedHotels.push_back(row.Texts.last().toInt());
            } else if (row.Texts.first() == S("Region total")) {
                printedRegions << row.Texts.last();
            } else if (row.Texts.first() == S("Grand total")) {
                printedGrand << row.Texts.last();
            }
        }
    ASSERT_EQ(printedTypes.size(), typeSums.size());
    for (const auto& [key, sum] : typeSums)
        EXPECT_EQ(printedTypes[key], Money(sum)) << key.toStdString();
    EXPECT_EQ(printedHotels, hotelOrder);
    QStringList wantRegions;
    for (const auto& [region, sum] : regionSums)
        wantRegions << Money(sum);
    EXPECT_EQ(printedRegions, wantRegions);
    EXPECT_EQ(printedGrand, QStringList{Money(grand)});
}

// The page each guest name printed on, and each hotel instance's guests.
std::map<QString, int> PageOfGuest(const TppPages& pages)
{
    std::map<QString, int> out;
    for (const TppPage& p : pages)
        for (const QString& n : GuestNames(p))
            out[n] = p.AbsolutePageNo;
    return out;
}

int SplitHotels(const TSalesList& list)
{
    const std::map<QString, int> page = PageOfGuest(list.Report.Pages());
    int split = 0;
    std::set<int> pagesOfHotel;
    for (size_t i = 0; i <= list.Data.size(); ++i) {
        const bool breaks = i == list.Data.size() || i == 0 || list.Data[i].Region != list.Data[i - 1].Region
                            || list.Data[i].Hotel != list.Data[i - 1].Hotel;
        if (breaks) {
            split += pagesOfHotel.size() > 1 ? 1 : 0;
            pagesOfHotel.clear();
        }
        if (i < list.Data.size())
            pagesOfHotel.insert(page.at(list.Data[i].Name));
    }
    return split;
}

TEST(GroupedList, KeepsGroupsTogetherWhenAsked)
{
    TSalesList loose;
    loose.Report.Print();
    ASSERT_GT(SplitHotels(loose), 0) << "the fixture must split some hotel without keep-together";

    TSalesList kept({.KeepTogetherLevel = 1});
    kept.Report.Print();
    EXPECT_EQ(SplitHotels(kept), 0);
    // Nothing is lost or repeated by moving groups.
    QStringList all;
    for (const TppPage& p : kept.Report.Pages())
        all << GuestNames(p);
    ASSERT_EQ(all.size(), int(kept.Data.size()));
    for (size_t i = 0; i < kept.Data.size(); ++i)
        EXPECT_EQ(all[int(i)], kept.Data[i].Name);
    // Totals are still those of the data.
    QStringList grand;
    for (const TppPage& p : kept.Report.Pages())
        for (const TTextRow& row : Rows(p))
            if (row.Texts.first() == S("Grand total"))
                grand << row.Texts.last();
    double sum = 0;
    for (const TSaleRow& r : kept.Data)
        sum += r.Amount;
    EXPECT_EQ(grand, QStringList{Money(sum)});
    // Every page's number is still right after the moves.
    for (const TppPage& p : kept.Report.Pages())
        EXPECT_EQ(p.FindTexts(QStringLiteral("Page %1 of %2").arg(p.AbsolutePageNo).arg(kept.Report.Pages().size())).size(), 1u);
}

TEST(GroupedList, RegionsStartNewPagesWithTheirOwnPageNumbers)
{
    TSalesList list({.RegionPerPage = true});
    list.Report.Print();
    const TppPages& pages = list.Report.Pages();
    std::map<QString, QString> regionOfGuest;
    std::map<QString, int> pagesPerRegion;
    for (const TSaleRow& r : list.Data)
        regionOfGuest[r.Name] = r.Region;
    std::vector<QString> regionOfPage;
    for (const TppPage& p : pages) {
        std::set<QString> regions;
        for (const QString& n : GuestNames(p))
            regions.insert(regionOfGuest[n]);
        ASSERT_EQ(regions.size(), 1u) << "page " << p.AbsolutePageNo;
        regionOfPage.push_back(*regions.begin());
        ++pagesPerRegion[*regions.begin()];
        // The region header starts every page, reprinted on continued ones.
        const std::vector<TTextRow> rows = Rows(p);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1].Texts, (QStringList{S("Region:"), *regions.begin()}));
    }
    ASSERT_EQ(pagesPerRegion.size(), 3u);
    int expectedNo = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        expectedNo = i > 0 && regionOfPage[i] == regionOfPage[i - 1] ? expectedNo + 1 : 1;
        const int count = pagesPerRegion[regionOfPage[i]];
        EXPECT_EQ(pages[i].PageNo, expectedNo);
        EXPECT_EQ(pages[i].PageCount, count);
        EXPECT_EQ(pages[i].FindTexts(QStringLiteral("Page %1 of %2").arg(expectedNo).arg(count)).size(), 1u);
    }
    EXPECT_GT(pagesPerRegion[S("Region A")], 1) << "the reprint needs a region over several pages";
}

TEST(GroupedList, LookAheadSumPrintsInTheGroupHeader)
{
    TSalesList list;
    TppGroup& region = list.Report.Groups(0);
    TppDBCalc& ahead = region.Header().AddDBCalc(S("Amount"), 80, 0, 25);
    ahead.SetResetGroup(&region);
    ahead.SetLookAhead(true);
    ahead.SetDisplayFormat(S("0.00"));
    TppDBCalc& plain = region.Header().AddDBCalc(S("Amount"), 110, 0, 25);
    plain.SetResetGroup(&region);
    plain.SetDisplayFormat(S("0.00"));
    list.Report.Print();

    QStringList headerTotals, footerTotals;
    for (const TppPage& p : list.Report.Pages())
        for (const TTextRow& row : Rows(p)) {
            if (row.Texts.first() == S("Region:")) {
                ASSERT_EQ(row.Texts.size(), 4);
                headerTotals << row.Texts[2];
                EXPECT_EQ(row.Texts[3], Money(0)) << "without look-ahead nothing is summed yet";
            } else if (row.Texts.first() == S("Region total")) {
                footerTotals << row.Texts.last();
            }
        }
    ASSERT_EQ(headerTotals.size(), 3);
    EXPECT_EQ(headerTotals, footerTotals);
}

// The first pass's pages are the report unless it printed what only its end knows; either
// way every page says "Page n of N" with the run's count, also from pages kept in the file.
TEST(GroupedList, RunsASecondPassOnlyForWhatTheFirstCannotKnow)
{
    struct TCase {
        const char* Name;
        std::function<void(TSalesList&)> Setup;
        int Passes;
        const char* OwnText = nullptr;   // the case's own text on the last page, %1 the count
    } cases[] = {
        {"page of pages in its own box", [](TSalesList&) {}, 1},
        {"look-ahead total",
         [](TSalesList& l) {
             TppGroup& region = l.Report.Groups(0);
             TppDBCalc& ahead = region.Header().AddDBCalc(S("Amount"), 80, 0, 25);
             ahead.SetResetGroup(&region);
             ahead.SetLookAhead(true);
         },
         2},
        {"page count read by the report's code",
         [](TSalesList& l) {
             TppLabel& of = l.Report.Footer().AddLabel(S(""), 100, 2, 30);
             of.OnGetText = [&l](QString& text) { text = QStringLiteral("of %1").arg(l.Report.PageCount()); };
         },
         2, "of %1"},
        {"page count sized to its text",
         [](TSalesList& l) { l.Report.Footer().AddSystemVariable(TppSysVarType::vtPageCount, 150, 2, 0); }, 2, "%1"},
        {"second pass asked for", [](TSalesList& l) { l.Report.OnStartSecondPass = [] {}; }, 2},
    };
    const size_t savedLimit = ppPageMemoryLimit();
    struct TRestore {
        size_t Limit;
        ~TRestore() { ppSetPageMemoryLimit(Limit); }
    } restore{savedLimit};
    for (const size_t limit : {savedLimit, size_t(0)}) {
        ppSetPageMemoryLimit(limit);
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (limit == 0 ? ", pages in the file" : ""));
            TSalesList list;
            c.Setup(list);
            std::set<TppPass> passes;
            list.Report.Detail().BeforePrint = [&] { passes.insert(list.Report.CurrentPass()); };
            list.Report.Print();
            EXPECT_EQ(int(passes.size()), c.Passes);
            const TppPages& pages = list.Report.Pages();
            const int n = int(pages.size());
            ASSERT_GE(n, 5);
            for (size_t i = 0; i < pages.size(); ++i) {
                const std::shared_ptr<const TppPage> p = pages.Page(i);
                EXPECT_EQ(p->FindTexts(QStringLiteral("Page %1 of %2").arg(i + 1).arg(n)).size(), 1u) << "page " << i + 1;
            }
            if (c.OwnText)
                EXPECT_EQ(pages.Page(pages.size() - 1)->FindTexts(S(c.OwnText).arg(n)).size(), 1u);
        }
    }
}

} // namespace
