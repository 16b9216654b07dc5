// Bands taller than a page: a long memo continues over pages below the page header and
// column header and above the page footer; a static band taller than a page goes on too.
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "ReportFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

constexpr double kMargin = 10, kHeader = 10, kColumnHeader = 6, kGroupHeader = 6, kFooter = 10;
constexpr double kEps = 1e-6;
constexpr int kMemoLines = 200;

QString LineText(int i) { return QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')); }

QStringList LongNote()
{
    QStringList lines;
    for (int i = 1; i <= kMemoLines; ++i)
        lines << LineText(i);
    return lines;
}

// Rows (six by default); the second carries the long note. Amounts are powers of two, so every page
// total tells which rows it counted.
struct TNotes {
    TClientDataSet Data;
    TppDBPipeline Pipeline{&Data, S("plNotes")};
    TppReport Report;
    std::map<QString, double> Amounts;
    explicit TNotes(int rows = 6)
    {
        Data.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Data.FieldDefs().Add(S("Grp"), TFieldType::ftString, 20);
        Data.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Data.FieldDefs().Add(S("Note"), TFieldType::ftMemo);
        Data.CreateDataSet();
        for (int i = 1; i <= rows; ++i) {
            const QString name = QStringLiteral("Row %1").arg(i);
            Amounts[name] = double(1 << (i - 1));
            Data.AppendRecord({name, S("G"), Amounts[name], i == 2 ? LongNote().join(QLatin1Char('\n')) : QString()});
        }
        Data.MergeChangeLog();
        Data.First();
        Report.SetDataPipeline(&Pipeline);
        Report.SetMargins(kMargin, kMargin, kMargin, kMargin);
        Report.Header().SetHeight(kHeader);
        Report.Header().AddLabel(S("Guest notes"), 0, 0, 60);
        Report.ColumnHeader().SetHeight(kColumnHeader);
        Report.ColumnHeader().AddLabel(S("Name"), 0, 0, 30);
        TppBand& f = Report.Footer();
        f.SetHeight(kFooter);
        f.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 0, 60);
        TppDBCalc& total = f.AddDBCalc(S("Amount"), 100, 0, 40);
        total.SetResetType(TppResetType::rtPage);
        total.SetDisplayFormat(S("0.00"));
    }
    double FooterTop() const { return Report.PageHeight() - kMargin - kFooter; }
};

double Bottom(const TppLineRun& l) { return std::max(l.From.y(), l.To.y()); }
double Top(const TppLineRun& l) { return std::min(l.From.y(), l.To.y()); }

TEST(LongBand, LongMemoContinuesOverPagesBetweenHeaderAndFooter)
{
    enum class TMemoKind { DBMemo, EventMemo };
    struct TCase {
        const char* Name;
        TMemoKind Memo;
        bool Group;   // a kept-together group whose header is reprinted on each page
    } cases[] = {
        {"data memo", TMemoKind::DBMemo, false},
        {"memo filled by its event", TMemoKind::EventMemo, false},
        {"inside a kept-together group", TMemoKind::DBMemo, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNotes n;
        TppReport& r = n.Report;
        if (c.Group) {
            TppGroup& g = r.AddGroup(S("Grp"));
            g.SetKeepTogether(true);
            g.SetReprintOnSubsequentPage(true);
            g.Header().SetHeight(kGroupHeader);
            g.Header().AddLabel(S("Group"), 0, 0, 20);
        }
        TppBand& d = r.Detail();
        d.SetHeight(5);
        d.AddDBText(S("Name"), 0, 0, 30);
        d.AddDBText(S("Amount"), 32, 0, 20, TppTextAlignment::taRightJustified).SetDisplayFormat(S("0.00"));
        d.AddVLine(57, 0, 5).SetStretchWithParent(true);
        if (c.Memo == TMemoKind::DBMemo) {
            d.AddDBMemo(S("Note"), 60, 0, 100, 4.5);
        } else {
            TppMemo& m = d.AddMemo({}, 60, 0, 100, 4.5);
            TppDBPipeline* p = &n.Pipeline;
            m.OnGetMemo = [p](QStringList& lines) {
                if (p->FieldValue(S("Name")).AsString() == S("Row 2"))
                    lines = LongNote();
            };
        }
        r.Print();

        const TppPages& pages = r.Pages();
        ASSERT_GE(pages.size(), 4u);   // 200 lines are well over three pages
        const double bodyTop = kMargin + kHeader + kColumnHeader + (c.Group ? kGroupHeader : 0);
        const double footerTop = n.FooterTop();
        QStringList memo;
        QStringList rowsInOrder;
        double lastLineBottom = -1;
        size_t lastLinePage = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("page %1").arg(i + 1).toStdString());
            const TppPage& page = pages[i];
            EXPECT_EQ(page.FindTexts(S("Guest notes")).size(), 1u);
            EXPECT_EQ(page.FindTexts(S("Name")).size(), 1u);
            if (c.Group)
                EXPECT_EQ(page.FindTexts(S("Group")).size(), 1u);
            const QString pageNo = Format(S("Page %0:s of %1:s"), {QString::number(i + 1), QString::number(pages.size())});
            ASSERT_EQ(page.FindTexts(pageNo).size(), 1u);
            EXPECT_NEAR(page.FindTexts(pageNo)[0]->Box.top(), footerTop, kEps);

            double pageSum = 0;
            bool firstLine = true;
            for (const TppTextRun* t : page.ItemsOf<TppTextRun>()) {
                if (t->Text.startsWith(S("Line "))) {
                    memo << t->Text;
                    EXPECT_LE(t->Box.bottom(), footerTop + kEps) << t->Text.toStdString();
                    EXPECT_GE(t->Box.top(), bodyTop - kEps) << t->Text.toStdString();
                    // A continued memo starts right below the headers.
                    if (firstLine && i > 0)
                        EXPECT_NEAR(t->Box.top(), bodyTop, kEps) << t->Text.toStdString();
                    firstLine = false;
                    lastLineBottom = t->Box.bottom();
                    lastLinePage = i;
                } else if (n.Amounts.count(t->Text)) {
                    rowsInOrder << t->Text;
                    pageSum += n.Amounts[t->Text];
                    EXPECT_LE(t->Box.bottom(), footerTop + kEps);
                    if (t->Text == S("Row 3")) {
                        EXPECT_EQ(i, lastLinePage);   // right after the memo's end
                        EXPECT_GE(t->Box.top(), lastLineBottom - kEps);
                    }
                }
            }
            // The page total counts the rows that start on this page.
            EXPECT_EQ(page.FindTexts(FormatFloat(S("0.00"), pageSum)).size(), 1u) << pageSum;
            // The vertical rule beside the memo is cut at the page body too.
            for (const TppLineRun* l : page.ItemsOf<TppLineRun>()) {
                EXPECT_LE(Bottom(*l), footerTop + kEps);
                EXPECT_GE(Top(*l), bodyTop - kEps);
            }
        }
        EXPECT_EQ(memo, LongNote());
        EXPECT_EQ(rowsInOrder, QStringList({S("Row 1"), S("Row 2"), S("Row 3"), S("Row 4"), S("Row 5"), S("Row 6")}));
    }
}

TEST(LongBand, StaticBandTallerThanAPageGoesOnOverPages)
{
    constexpr double kBand = 600;
    TNotes n(1);
    TppReport& r = n.Report;
    r.Footer().RemoveComponent(r.Footer().Components(1));   // no totals here
    TppBand& d = r.Detail();
    d.SetPrintHeight(TppPrintHeight::phStatic);
    d.SetHeight(kBand);
    for (int i = 0; i < 6; ++i)
        d.AddLabel(QStringLiteral("Mark %1").arg(i), 10, i * 100, 30);
    d.AddVLine(0, 0, kBand);
    r.SetPageLimit(30);   // a band that never ends would show as too many pages
    r.Print();

    const double bodyTop = kMargin + kHeader + kColumnHeader;
    const double footerTop = n.FooterTop();
    const double room = footerTop - bodyTop;
    QStringList marks;
    double ruled = 0;
    for (const TppPage& page : r.Pages()) {
        for (const TppTextRun* t : page.ItemsOf<TppTextRun>()) {
            if (t->Text.startsWith(S("Mark "))) {
                marks << t->Text;
                EXPECT_LE(t->Box.bottom(), footerTop + kEps);
            }
        }
        for (const TppLineRun* l : page.ItemsOf<TppLineRun>()) {
            EXPECT_GE(Top(*l), bodyTop - kEps);
            EXPECT_LE(Bottom(*l), footerTop + kEps);
            ruled += Bottom(*l) - Top(*l);
        }
    }
    // The marks fall between the page cuts, so the band takes the pages its height needs.
    EXPECT_EQ(int(r.Pages().size()), int(std::ceil(kBand / room)));
    EXPECT_EQ(marks, QStringList({S("Mark 0"), S("Mark 1"), S("Mark 2"), S("Mark 3"), S("Mark 4"), S("Mark 5")}));
    EXPECT_NEAR(ruled, kBand, 1e-3);   // every millimetre of the rule, once
}

} // namespace
