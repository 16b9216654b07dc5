// The pages of a run read back from the temporary file exactly as they were built: every
// kind of primitive, typed values, the component and record of each text, shared images.
#include "Platform/reporting/PageStore.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

// Every finished page goes to the file while it lives.
struct TSpillEverything {
    size_t Saved = ppPageMemoryLimit();
    TSpillEverything() { ppSetPageMemoryLimit(0); }
    ~TSpillEverything() { ppSetPageMemoryLimit(Saved); }
};

QImage Picture(int w, int h, QImage::Format format)
{
    QImage img(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 20, y * 30, (x + y) * 10));
    return img;
}

TEST(PageStore, SpilledPagesReadBackAsBuilt)
{
    TSpillEverything spill;
    TppReport owner;
    const TppLabel& label = owner.Detail().AddLabel(S("x"), 0, 0, 10);
    const QImage logo = Picture(7, 5, QImage::Format_RGB32);
    const Variant values[] = {Variant(), Variant::Null(), Variant(42), Variant::OfType(varSmallint, -7),
                              Variant(1234.5), Variant(Currency::FromRaw(159967000)), Variant(TDateTime(45717.25)),
                              Variant(true), Variant(S("Søren Ærø")), Variant::AnsiString(S("ansi")),
                              Variant(static_cast<unsigned long long>(1) << 40)};
    std::vector<TppPage> built;
    for (int p = 0; p < 3; ++p) {
        TppPage page;
        page.Width = 210 + p;
        page.Height = 297;
        page.AbsolutePageNo = p + 1;
        page.PageNo = p + 1;
        page.PageCount = 3;
        for (const Variant& v : values) {
            TppTextRun t{QRectF(10.25, 20 + p, 30, 4.5), S("Åse Østergård"), TppFont(), TppTextAlignment::taRightJustified};
            t.Font.Bold = p == 1;
            t.Font.Color = QColor(10, 20, 30);
            t.Source = &label;
            t.Record = p * 10 + 1;
            t.Band = int(TppBandType::btDetail);
            t.Value = v;
            page.Items.push_back(t);
        }
        page.Items.push_back(TppLineRun{QPointF(1, 2), QPointF(3, 4.5), 1.5, Qt::red});
        page.Items.push_back(TppRectRun{QRectF(5, 6, 7, 8), TppShapeType::stEllipse, QColor(), 0.5, Qt::blue});
        page.Items.push_back(TppImageRun{QRectF(1, 1, 7, 5), logo});
        page.Items.push_back(TppImageRun{QRectF(1, 1, 7, 5), Picture(3, 2, QImage::Format_ARGB32)});
        page.Items.push_back(TppImageRun{QRectF(1, 1, 7, 5), QImage()});
        page.Items.push_back(TppCheckBoxRun{QRectF(9, 9, 3, 3), p == 2});
        built.push_back(page);
    }
    TppPages pages;
    for (const TppPage& p : built)
        pages.push_back(p);
    ASSERT_EQ(pages.size(), built.size());
    for (size_t p = 0; p < built.size(); ++p) {
        SCOPED_TRACE(p);
        const std::shared_ptr<const TppPage> back = pages.Page(p);
        ExpectSamePage(built[p], *back);
        for (size_t i = 0; i < std::size(values); ++i) {
            SCOPED_TRACE(i);
            const auto& t = std::get<TppTextRun>(back->Items[i]);
            EXPECT_EQ(t.Value.VarType(), values[i].VarType());
            EXPECT_EQ(VarToStr(t.Value), VarToStr(values[i]));
            EXPECT_EQ(t.Source, &label);
            EXPECT_EQ(t.Record, int(p) * 10 + 1);
            EXPECT_EQ(t.Band, int(TppBandType::btDetail));
        }
    }
}

// A page read back from the file between two pages written leaves the next page written at
// the file's end: every page reads back as built, whatever was read before it was added.
TEST(PageStore, PagesReadBetweenWritesReadBackAsBuilt)
{
    TSpillEverything spill;
    std::vector<TppPage> built;
    TppPages pages;
    for (int p = 0; p < 4; ++p) {
        TppPage page;
        page.Width = 210;
        page.Height = 297;
        page.AbsolutePageNo = p + 1;
        page.PageNo = p + 1;
        page.PageCount = 4;
        // Pages of different lengths, so that a page written over another would show.
        for (int i = 0; i <= p * 3; ++i)
            page.Items.push_back(TppTextRun{QRectF(10, 5 + i, 30, 4.5), S("Page %1 line %2").arg(p).arg(i), TppFont(),
                                            TppTextAlignment::taLeftJustified});
        built.push_back(page);
        pages.push_back(page);
        // Each page and the first read back before the next is added.
        ExpectSamePage(built[size_t(p)], *pages.Page(size_t(p)));
        ExpectSamePage(built[0], *pages.Page(0));
    }
    ASSERT_EQ(pages.size(), built.size());
    for (size_t p = 0; p < built.size(); ++p) {
        SCOPED_TRACE(p);
        ExpectSamePage(built[p], *pages.Page(p));
    }
}

TEST(PageStore, CopiesKeepTheirPagesWhenOneGrows)
{
    TppPage one;
    one.PageNo = 1;
    TppPages a{one};
    const TppPages b = a;
    TppPage two;
    two.PageNo = 2;
    a.push_back(two);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(a[1].PageNo, 2);
    EXPECT_THROW(b.at(1), std::out_of_range);
}

} // namespace
