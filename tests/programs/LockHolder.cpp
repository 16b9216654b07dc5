// The other process of the reservation-lock tests. Started with the program folder that
// holds the connection file and the user number it locks for; it announces itself by a
// session file (in the data folder that VELKADO_HOME names) and then answers one line for
// each command line on its standard input:
//   lock R G F [T]   locks guest row G of reservation R with function F (cleaning first)
//                    in a transaction of its own, committed; T sets the lock time-out in
//                    milliseconds for it. Answers "<status> <holder's user> <holder's function>".
//   unlock R G F     deletes the lock, committed; answers "1" when done, else "0".
//   quit             ends.
// A failure answers "error <message>". It writes "ready" once it can take commands.
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/data/DbUser.h"
#include "Units/login/SessionVelkado.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationRoutines.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

void Answer(const QString& AText)
{
    std::printf("%s\n", AText.toUtf8().constData());
    std::fflush(stdout);
}

// Runs AWork on a state of its own in a transaction, committed.
void Committed(const std::function<void(TDbState*)>& AWork)
{
    TDbState* state = TXState::Get(QStringLiteral("LockHolder"), nullptr, true);
    try {
        AWork(state);
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3)
        return 2;
    const int user = arguments.at(2).toInt();
    TDbUserSys::SetSearchFolder(arguments.at(1));
    // Ended after the session, as the program ends them.
    UnitTable::TStartedUnits units(UnitTable::TLayer::Reservations);
    TSessionVelkado session(nullptr, TProgramPart::ppReports, QStringLiteral("HOLDER"), QString(),
                            QStringLiteral("HOLDER"), true);
    Answer(QStringLiteral("ready"));

    QTextStream input(stdin);
    QString line;
    while (input.readLineInto(&line)) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString command = words.at(0);
        if (command == QLatin1String("quit"))
            break;
        const int reference = words.value(1).toInt();
        const int guest = words.value(2).toInt();
        const auto function = static_cast<TLockedByFunction>(words.value(3).toInt());
        try {
            if (command == QLatin1String("lock")) {
                const int usualTimeOut = DefaultLockTimeOut();
                if (words.size() > 4)
                    SetDefaultLockTimeOut(words.at(4).toInt());
                struct TRestore {
                    int TimeOut;
                    ~TRestore() { SetDefaultLockTimeOut(TimeOut); }
                } restore{usualTimeOut};
                int holder = 0;
                TLockedByFunction holderFunction = TLockedByFunction::lbfCheckIn;
                TLockStatus status = TLockStatus::ecErrorInserting;
                Committed([&](TDbState* AState) {
                    status = TLockedReservationFX::ReservationInsert(reference, guest, function, AState, holder,
                                                                     holderFunction, user, true);
                });
                Answer(QStringLiteral("%1 %2 %3").arg(int(status)).arg(holder).arg(int(holderFunction)));
            } else if (command == QLatin1String("unlock")) {
                bool done = false;
                Committed([&](TDbState* AState) {
                    done = TLockedReservationFX::ReservationDelete(reference, guest, function, AState, user);
                });
                Answer(done ? QStringLiteral("1") : QStringLiteral("0"));
            } else {
                Answer(QStringLiteral("error unknown command ") + command);
            }
        } catch (const std::exception& e) {
            Answer(QStringLiteral("error ") + ExceptionMessage(e));
        }
    }
    return 0;
}
