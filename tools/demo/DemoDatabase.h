#pragma once
// The demo hotel chain: one deterministic generator of a realistic, consistent database of
// the embedded engine, used by ./run (the default database of a first start), by the tests
// (a small hotel) and by the benchmarks (a large one). It is the project's own fixture, not
// a feature of the program.
//
// The same seed and system date give the same table contents. Every key that one table
// writes exists in the table it names; a room is never sold twice on one night; each hotel
// has arrivals today, guests in house and departures tomorrow. The system date is the
// morning of Today: today's arrivals are not checked in yet, today's departures not out.
// A night before Today is held only by stays that were in house then (checked out since,
// or still in house); a booking that never arrived is cancelled or a no-show, so the sold
// rooms of a past night are the rooms that were occupied.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

class TDemoSink;

struct TDemoOptions {
    uint64_t Seed = 1;
    // The system date; an invalid date takes the computer's date when the build starts.
    QDate Today;
    // One entry per hotel: its number of bookable rooms (child rooms included).
    QList<int> HotelRooms{40, 120, 300};
    // Months of bookings: Months / 2 before Today, the rest after it.
    int Months = 13;
    // The folder of report files and report mails (hsExcelFileLocation); empty: the
    // setting's default.
    QString ReportFolder;
    // The first hotel produces its own courses (GWO and OPITO courses with attendees).
    bool CourseHotel = false;
    // The codes the national statistics read: 55 country groups of the first grouping in the
    // order of the Danish statistics office's document (Denmark, the home group, first), a
    // second grouping, purpose codes with children, and each hotel's country, beds and season.
    // Off: three broad country groups and flat purpose codes, which the tests of the other
    // reports count on.
    bool NationalStatistics = true;
    // A hostel of the hostel association after the other hotels (HostelRooms rooms, an
    // apartment among them whose bedrooms' type has a parent type): its hsIsHostrava and
    // hsIdentNo set, the segments' association accommodation types, and some of its guests
    // without a country. Off, the chain is as before, so the other tests keep their figures.
    bool Hostel = false;
    static constexpr int HostelRooms = 30;

    // One hotel of 12 rooms and 2 months: the fixture of the tests.
    static TDemoOptions Small();
    // One hotel of 300 rooms and 13 months: the fixture of the benchmarks.
    static TDemoOptions Large();
};

// A member of staff and the password whose hash is stored for it. The passwords are the
// fixture's own; the database holds only their hashes.
struct TDemoUser {
    QString UserIDCode;
    QString Password;
    QString Role;
    int UserIDNumber = 0;
    int HotelNumber = 0;   // the hotel of the user's first department
};

// A guest's consecutive stays, in arrival order: each one arrives on the day the one before
// departs. OnAllotment: the first stay is booked on an allotment.
struct TDemoItinerary {
    QList<int> References;
    bool OnAllotment = false;
};

struct TDemoResult {
    QDate Today;
    QList<TDemoItinerary> Itineraries;
    QList<TDemoUser> DemoUsers;   // one per role, as the README names them
    QList<TDemoUser> Staff;       // every personnel row that has a password
    std::map<QString, int> RowCounts;   // rows written per table
    int TotalRows() const;
};

class TDemoDatabase {
public:
    // The statements that make an empty demo database: every table of the schema
    // dictionary, the few tables the program's statements read that the dictionary does
    // not describe, and the database's views.
    static QStringList TableStatements();
    // Writes the demo rows into sink, whose tables exist and are empty.
    static TDemoResult Fill(TDemoSink& sink, const TDemoOptions& options);
    // Makes the database file of the embedded engine with every table, the demo rows and
    // the planner's statistics of them.
    // The file is written whole or not at all: it is built under a temporary name beside
    // fileName and renamed over it at the end. Raises on any failure.
    static TDemoResult Create(const QString& fileName, const TDemoOptions& options);
};
