// The drawing of every component kind against a golden image. After a deliberate change to
// drawing, re-create the image with tools/report-golden and review it before committing.
#include "Platform/reporting/Devices.h"
#include "tools/report-golden/GoldenLayout.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Pixels whose colour differs from the golden one by more than kChannelThreshold in some
// channel; a few are tolerated for anti-aliasing differences between font builds.
constexpr int kChannelThreshold = 24;
constexpr int kTolerated = 20;

int DifferingPixels(const QImage& actual, const QImage& golden)
{
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage g = golden.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pg = reinterpret_cast<const QRgb*>(g.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(pa[x]) - qRed(pg[x])) > kChannelThreshold ||
                std::abs(qGreen(pa[x]) - qGreen(pg[x])) > kChannelThreshold ||
                std::abs(qBlue(pa[x]) - qBlue(pg[x])) > kChannelThreshold)
                ++count;
    }
    return count;
}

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
    EXPECT_LE(DifferingPixels(actual, golden), kTolerated);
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
        EXPECT_GT(DifferingPixels(RenderFirstPage(layout), golden), kTolerated);
    }
}

} // namespace
