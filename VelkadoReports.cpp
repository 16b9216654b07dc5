// The program's entry: start-up and shut-down of the reports module.
#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VelkadoReports"));
    // The start-up sequence (login, instance limit, main window) joins here as the
    // subsystems that carry it are built.
    QTextStream(stderr) << "VelkadoReports: the main window is not available in this build yet.\n";
    return 1;
}
