// report-golden: re-creates the golden image of the report engine's drawing test on purpose,
// after a deliberate change to how components draw. Writes the first page of the
// every-component layout as PNG, to the given file or to the fixture in the source tree.
#include "Platform/reporting/Devices.h"
#include "tools/report-golden/GoldenLayout.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : goldenlayout::GoldenImagePath();
    try {
        goldenlayout::TGoldenLayout layout;
        layout.Report.Print();
        const QImage page = TppImageDevice::RenderPage(layout.Report.Pages().at(0), goldenlayout::kDpi);
        if (!page.save(file, "PNG")) {
            std::fprintf(stderr, "report-golden: cannot write %s\n", qPrintable(file));
            return 1;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "report-golden: %s\n", qPrintable(e.Message()));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
