// The layout check on a report made to fail it: a heading cut by its box, two notes framed on
// top of each other, two numbers that run together, a text past the right margin and a static
// detail band whose stretching memo runs under the page footer; beside them what is fine: a
// memo wrapped to its width, a text that clips on purpose, numbers a blank apart. The faults
// are found on pages read back from the page store's file as well.
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

using namespace reportfixtures;

namespace {

constexpr double kMargin = 10, kFooter = 12, kDetail = 5;

struct TFaultKey {
    TppLayoutFaultKind Kind;
    QString Components;
    bool operator<(const TFaultKey& AOther) const
    {
        return std::tie(Kind, Components) < std::tie(AOther.Kind, AOther.Components);
    }
};

std::set<TFaultKey> Keys(const std::vector<TppLayoutFault>& AFaults)
{
    std::set<TFaultKey> keys;
    for (const TppLayoutFault& f : AFaults)
        keys.insert({f.Kind, f.Components.join(QLatin1Char('+'))});
    return keys;
}

class TLayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Data.FieldDefs().Add(S("Name"), TFieldType::ftString, 40);
        Data.FieldDefs().Add(S("Note"), TFieldType::ftMemo);
        Data.CreateDataSet();
        // Enough rows for a second page; every row's note takes three lines.
        for (int i = 1; i <= 60; ++i)
            Data.AppendRecord({QStringLiteral("Guest %1").arg(i), S("first line\nsecond line\nthird line")});
        Data.MergeChangeLog();
        Data.First();
        Report.SetDataPipeline(&Pipeline);
        Report.SetMargins(kMargin, kMargin, kMargin, kMargin);
        Report.Footer().SetHeight(kFooter);
        Report.Footer().AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 0, 40).SetName(S("ppPageOfPages"));
        TppBand& header = Report.Header();
        header.SetHeight(30);
        const double widthOfStatus = ppTextWidth(S("Status"), header.DefaultFont());
        header.AddLabel(S("Status"), 0, 0, widthOfStatus - 1).SetName(S("lblStatus"));
        header.AddLabel(S("Arrival"), 30, 0, 20).SetName(S("lblArrival"));
        // Clipped on purpose: not a fault.
        TppLabel& code = header.AddLabel(S("Long course code"), 60, 0, 10);
        code.SetName(S("lblCode"));
        code.SetClipsText(true);
        // Notes framed 0.01 mm apart.
        header.AddLabel(S("Reception note"), 0, 6, 40).SetName(S("lblReception"));
        header.AddLabel(S("Arrangement note"), 0, 6.01, 40).SetName(S("lblArrangement"));
        // Two right-aligned numbers in columns of their own width: they run together.
        const double number = ppTextWidth(S("15,257,930"), header.DefaultFont());
        header.AddLabel(S("18,512"), 60, 12, 20, TppTextAlignment::taRightJustified).SetName(S("lblPax"));
        header.AddLabel(S("15,257,930"), 80, 12, number, TppTextAlignment::taRightJustified).SetName(S("lblPrice"));
        // A blank apart: fine.
        const double blank = ppTextWidth(S(" "), header.DefaultFont());
        header.AddLabel(S("1,234"), 120, 12, 20, TppTextAlignment::taRightJustified).SetName(S("lblNights"));
        header.AddLabel(S("5,678"), 140 + blank, 12, 20).SetName(S("lblStays"));
        // Past the right margin.
        header.AddLabel(S("OPITO-5700-01"), Report.PrintableWidth() - 10, 18, 0).SetName(S("lblCertificate"));
        // A memo wraps its long text to its width.
        header.AddMemo({S("A note long enough to wrap over several lines of the memo")}, 0, 22, 30).SetName(S("mmWrapped"));

        // A static detail band: its stretching memo prints below the band, under the next row
        // and, on the last row of a page, under the footer.
        TppBand& detail = Report.Detail();
        detail.SetPrintHeight(TppPrintHeight::phStatic);
        detail.SetHeight(kDetail);
        detail.AddDBText(S("Name"), 0, 0, 40).SetName(S("dbName"));
        detail.AddDBMemo(S("Note"), 50, 0, 60).SetName(S("mmNote"));
    }

    TClientDataSet Data;
    TppDBPipeline Pipeline{&Data, S("plGuests")};
    TppReport Report;
};

TEST_F(TLayoutCheckTest, FindsCutOverprintedRunTogetherOutsideAndUnderFooterTexts)
{
    Report.Generate();
    ASSERT_GE(Report.Pages().size(), 2u);
    const std::vector<TppLayoutFault> faults = ppCheckLayout(Report.Pages()[0]);
    const std::set<TFaultKey> keys = Keys(faults);
    using K = TppLayoutFaultKind;
    for (const TFaultKey& expected : std::initializer_list<TFaultKey>{
             {K::lfCut, S("lblStatus")},
             {K::lfOverlap, S("lblReception+lblArrangement")},
             {K::lfRunTogether, S("lblPax+lblPrice")},
             {K::lfOutsidePage, S("lblCertificate")},
             {K::lfUnderFooter, S("mmNote")},
             {K::lfOverlap, S("mmNote+mmNote")},
         })
        EXPECT_TRUE(keys.count(expected)) << int(expected.Kind) << " " << expected.Components.toStdString() << "\n"
                                          << ppLayoutFaultsText(faults).toStdString();
    // What is fine stays out: the wrapped memo, the clipped code, the numbers a blank apart,
    // the arrival heading and the page footer.
    for (const TppLayoutFault& f : faults)
        for (const QString& c : f.Components)
            EXPECT_TRUE(c != S("mmWrapped") && c != S("lblCode") && c != S("lblNights") && c != S("lblStays") && c != S("lblArrival") &&
                        c != S("ppPageOfPages"))
                << f.Text().toStdString();
    // The report names the page, the components and their texts.
    const auto cut = std::find_if(faults.begin(), faults.end(), [](const TppLayoutFault& f) { return f.Kind == K::lfCut; });
    ASSERT_NE(cut, faults.end());
    EXPECT_TRUE(cut->Text().startsWith(S("page 1: cut: lblStatus \"Status\""))) << cut->Text().toStdString();
}

TEST_F(TLayoutCheckTest, AMendedLayoutPassesAlsoOnPagesReadBackFromTheFile)
{
    // The mends: each text in a box of its own, the notes one below the other, the numbers a
    // column apart, the certificate inside the margin, the band growing with its memo.
    TppBand& header = Report.Header();
    header.FindComponent(S("lblStatus"))->SetWidth(20);
    header.FindComponent(S("lblArrangement"))->SetTop(11);
    header.FindComponent(S("lblPax"))->SetLeft(40);
    header.FindComponent(S("lblPax"))->SetTop(16);
    header.FindComponent(S("lblPrice"))->SetTop(16);
    header.FindComponent(S("lblCertificate"))->SetLeft(Report.PrintableWidth() - 40);
    header.FindComponent(S("lblCertificate"))->SetTop(20);
    header.FindComponent(S("mmWrapped"))->SetTop(24);
    header.FindComponent(S("lblReception"))->SetWidth(40);
    Report.Detail().SetPrintHeight(TppPrintHeight::phDynamic);
    const size_t limit = ppPageMemoryLimit();
    ppSetPageMemoryLimit(0);
    Report.Generate();
    ppSetPageMemoryLimit(limit);
    ASSERT_GE(Report.Pages().size(), 2u);
    EXPECT_EQ(ppLayoutFaultsText(ppCheckLayout(Report.Pages())), QString());
    // The page keeps where the report may print through the file.
    const TppPage& second = Report.Pages()[1];
    EXPECT_DOUBLE_EQ(second.PrintArea.left(), kMargin);
    EXPECT_DOUBLE_EQ(second.PrintArea.bottom(), Report.PageHeight() - kMargin);
    EXPECT_DOUBLE_EQ(second.BodyBottom, Report.PageHeight() - kMargin - kFooter);
}

} // namespace
