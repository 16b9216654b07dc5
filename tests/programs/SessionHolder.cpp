// The other process of the session-file tests: holds a session of its own (in the data
// folder that VELKADO_HOME names) until its standard input ends or it is killed. It writes
// the session's GUID on a line of its own once the file is in place.
#include "Units/login/SessionVelkado.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TSessionVelkado session(nullptr, TProgramPart::ppReports, QStringLiteral("HOLDER"), QString(),
                            QStringLiteral("HOLDER"), true);
    std::printf("%s\n", session.Data()->Properties->GUID().toLatin1().constData());
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
}
