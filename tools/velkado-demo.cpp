// velkado-demo: makes the demo hotel chain as a database file of the embedded engine
// (see tools/demo/DemoDatabase.h).
//
//   velkado-demo [--seed N] [--today yyyy-mm-dd] [--rooms N[,N...]] [--months N] [--course-hotel] FILE
#include "tools/demo/DemoDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <exception>

namespace {

enum { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

bool ParseRooms(const QString& text, QList<int>& rooms)
{
    rooms.clear();
    for (const QString& item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = item.trimmed().toInt(&ok);
        if (!ok || value < 4 || value > 5000)
            return false;
        rooms << value;
    }
    return !rooms.isEmpty();
}

}   // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the demo hotel chain as a database file of the embedded engine."));
    parser.addHelpOption();
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generator (default 1); the same seed gives the same data."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption today(QStringLiteral("today"), QStringLiteral("The system date (default: today)."),
                                   QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption rooms(QStringLiteral("rooms"),
                                   QStringLiteral("Rooms per hotel, one number per hotel (default 40,120,300); "
                                                  "a single number makes one hotel."),
                                   QStringLiteral("N[,N...]"), QStringLiteral("40,120,300"));
    const QCommandLineOption months(QStringLiteral("months"),
                                    QStringLiteral("Months of bookings, half before and half after the system date (default 13)."),
                                    QStringLiteral("N"), QStringLiteral("13"));
    const QCommandLineOption courseHotel(QStringLiteral("course-hotel"),
                                         QStringLiteral("The first hotel produces its own courses (GWO and OPITO courses with attendees)."));
    const QCommandLineOption hostel(QStringLiteral("hostel"),
                                    QStringLiteral("A hostel of the hostel association after the other hotels."));
    parser.addOptions({seed, today, rooms, months, courseHotel, hostel});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The database file to write; an existing file is replaced."));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        err << "velkado-demo: give one database file.\n" << parser.helpText();
        return ExitUsage;
    }
    TDemoOptions options;
    bool ok = false;
    options.Seed = parser.value(seed).toULongLong(&ok);
    if (!ok) {
        err << "velkado-demo: --seed needs a whole number.\n";
        return ExitUsage;
    }
    if (parser.isSet(today)) {
        options.Today = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!options.Today.isValid()) {
            err << "velkado-demo: --today needs a date written yyyy-mm-dd.\n";
            return ExitUsage;
        }
    }
    if (!ParseRooms(parser.value(rooms), options.HotelRooms)) {
        err << "velkado-demo: --rooms needs whole numbers from 4 to 5000, separated by commas.\n";
        return ExitUsage;
    }
    options.Months = parser.value(months).toInt(&ok);
    if (!ok || options.Months < 1 || options.Months > 60) {
        err << "velkado-demo: --months needs a whole number from 1 to 60.\n";
        return ExitUsage;
    }

    options.CourseHotel = parser.isSet(courseHotel);
    options.Hostel = parser.isSet(hostel);

    try {
        const TDemoResult result = TDemoDatabase::Create(files.first(), options);
        out << "Wrote " << files.first() << ": " << options.HotelRooms.size() + (options.Hostel ? 1 : 0) << " hotel(s), " << result.TotalRows()
            << " rows, system date " << result.Today.toString(Qt::ISODate) << ".\n";
        out << "Demo users:";
        for (const TDemoUser& user : result.DemoUsers)
            out << ' ' << user.UserIDCode;
        out << " (passwords: see README.md).\n";
        return ExitOk;
    } catch (const std::exception& e) {
        err << "velkado-demo: " << e.what() << '\n';
        return ExitFailed;
    }
}
