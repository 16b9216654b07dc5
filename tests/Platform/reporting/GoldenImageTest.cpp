// The drawing of every component kind against a golden image. After a deliberate change to
// drawing, re-create the image with tools/report-golden and review it before committing.
#include "Platform/reporting/Devices.h"
#include "tests/support/ImageDifference.h"
#include "tools/report-golden/GoldenLayout.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Pixels whose colour differs from the golden one by more than kChannelThreshold in some
// channel; a few are tolerated for anti-aliasing differences between font builds.
constexpr int kChannelThreshold = 24;
constexpr int kTolerated = 20;

QImage RenderFirstPage(goldenlayout::TGoldenLayout& layout)
{
    layout.Report.Print();
    return TppImageDevice::RenderPage(layout.Report.Pages().at(0), goldenlayout::kDpi);
}

TEST(GoldenImage, EveryComponentDrawsAsTheGoldenImage)
{
    const QString file = goldenlayout::GoldenImagePath();
    const QImage golden(file);
    ASSERT_FALSE(golden.isNull()) << "missing golden image " << file.toStdString()
                                  << " (create it with the report-golden tool)";
    goldenlayout::TGoldenLayout layout;
    const QImage actual = RenderFirstPage(layout);
    ASSERT_EQ(actual.size(), golden.size());
    EXPECT_LE(DifferingPixels(actual, golden, kChannelThreshold), kTolerated);
}

// The tolerance is tight enough to see a small change: one label moved by a millimetre, or
// the shading of the odd rows lost, a digit changed.
TEST(GoldenImage, ToleranceCatchesSmallChanges)
{
    const QImage golden(goldenlayout::GoldenImagePath());
    ASSERT_FALSE(golden.isNull());
    struct TCase {
        const char* Change;
        void (*Apply)(TppReport&);
    } cases[] = {
        {"label moved 1 mm", [](TppReport& r) { r.Title().FindComponent(QStringLiteral("svPages"))->SetLeft(83); }},
        {"shading lost", [](TppReport& r) { r.Detail().BeforePrint = nullptr; }},
        {"paid rows not counted", [](TppReport& r) {
             static_cast<TppVariable*>(r.Summary().FindComponent(QStringLiteral("varPaid")))->OnCalc = nullptr;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Change);
        goldenlayout::TGoldenLayout layout;
        c.Apply(layout.Report);
        EXPECT_GT(DifferingPixels(RenderFirstPage(layout), golden, kChannelThreshold), kTolerated);
    }
}

} // namespace
