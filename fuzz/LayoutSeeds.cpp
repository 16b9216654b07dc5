// fuzz_layout_seeds: writes the report tests' every-component layout as stored layout data
// into the given folder, as a seed of the layout fuzzer beside the tests' literal layouts.
#include "Platform/reporting/LayoutData.h"
#include "tools/report-golden/GoldenLayout.h"

#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_layout_seeds FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("golden-components.json"));
    try {
        goldenlayout::TGoldenLayout golden;
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(ppSaveLayout(golden.Report)) < 0 || !out.commit()) {
            std::fprintf(stderr, "fuzz_layout_seeds: cannot write %s\n", qPrintable(file));
            return 1;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "fuzz_layout_seeds: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
