// toggle-golden: re-creates the golden image of the slide toggle's drawing test on purpose,
// after a deliberate change to how the toggle draws. Writes the toggles of every state as
// PNG, to the given file or to the fixture in the source tree.
#include "tools/toggle-golden/ToggleGolden.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : togglegolden::GoldenImagePath();
    if (!togglegolden::Render().save(file, "PNG")) {
        std::fprintf(stderr, "toggle-golden: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
