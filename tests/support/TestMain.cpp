// Every test program runs inside a QApplication (offscreen under CTest), so that
// widget, painting and locale code behaves as it does in the program. Each program
// also gets a temporary folder of its own, removed when it ends: the program's
// temporary files (spreadsheets opened from a temporary name, reserved names) would
// otherwise pile up in the machine's temporary folder with every run. Its data folder
// (VELKADO_HOME) lies there too, unless the caller names one: beside the executable it
// would be one file of settings and sessions for every test that CTest runs at once.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/velkado-test-XXXXXX"));
    if (!temp.isValid()) {
        std::fprintf(stderr, "No temporary folder for the tests: %s\n", qPrintable(temp.errorString()));
        return 1;
    }
    // Open to every user like the machine's own temporary folder: tests that run a helper as
    // another user share folders made in it.
    if (::chmod(QFile::encodeName(temp.path()).constData(), S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX) != 0) {
        std::perror("chmod of the tests' temporary folder");
        return 1;
    }
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    if (qEnvironmentVariableIsEmpty("VELKADO_HOME")) {
        const QString home = temp.filePath(QStringLiteral("data"));
        if (!QDir().mkpath(home)) {
            std::fprintf(stderr, "No data folder for the tests: %s\n", qPrintable(home));
            return 1;
        }
        qputenv("VELKADO_HOME", QFile::encodeName(home));
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
