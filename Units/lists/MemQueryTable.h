#pragma once
// TMemQueryTable: the in-memory list behind the front-office lists (arrivals, in house and
// departures by room, name lists, new/changed/cancelled bookings, hall lists). A report
// window creates one per preparation, fills its criteria records, and reads the list itself:
// the dataset holds the report's columns, one line per reservation row (and stay day), hall
// booking or named guest.
//
// The criteria are records of their own (ListCriteria.h), one for what every list reads and
// one per list (room, name, hall), held as the list's members; every select is built from
// those records alone. Number lists given as text enter every statement as whole numbers
// (anything else raises EConvertError); the status and type lists always lead with -1, so
// that no flag gives a valid list that matches nothing.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/lists/ListCriteria.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSetProvider;
class TExtSQLQuery;
class TExtStoredProc;
class TField;
class TStringList;
class TStrings;
class TDataSet;

// The key of a room-list line among those added: its reservation row, day and room line
// (0 for a part a key does not hold).
struct TRoomLineKey {
    int Reference = 0, Guest = 0, Day = 0, Line = 0;
    friend bool operator==(const TRoomLineKey&, const TRoomLineKey&) = default;
};
inline size_t qHash(const TRoomLineKey& AKey, size_t ASeed = 0)
{
    return qHashMulti(ASeed, AKey.Reference, AKey.Guest, AKey.Day, AKey.Line);
}

// A line of the room counts' list (StaysOnly) as DoItCountLines hands it on: the values its
// columns would hold (texts cut to their columns' sizes; an empty stay reads 0).
struct TRoomCountLine {
    int RoomId = 0;       // RoomNumberId
    QString Number;       // RoomNumber, as shown
    int Sort = 0;         // RoomNumberSort
    QString RoomType;
    int LineNumber = 0;
    int Rooms = 0;        // NumberOfRooms: 0 where the line's rooms counted already that day
    TDateTime Arrival, Departure;
};

// Which of the room counts' lines DoItCountLines hands on: every line whose rooms count, or
// only those of a room, for a count that leaves the lines without a room out.
enum class TCountLinesOf { AllLines, RoomsOnly };

class TMemQueryTable : public TClientDataSet {
public:
    // What the list reads: every list's criteria, and the room, name and hall list's own.
    TListCriteria Criteria;
    TRoomListCriteria RoomCriteria;
    TNameListCriteria NameCriteria;
    THallListCriteria HallCriteria;

    // The component name of the provider between the select and the inner client dataset.
    static inline const QString ProviderName = QStringLiteral("Provider12324565757");
    // The procedure that totals a reservation row for the price columns.
    static inline const QString TotalProcedureName = QStringLiteral("ChargeAndCalcCancellationFee");

    // Reads the hotel settings that give the defaults of the criteria.
    TMemQueryTable();
    ~TMemQueryTable() override;

    // The limit as the "hh:nn" text the tables store, whatever the user's locale; empty
    // when the limit adds no condition.
    static QString TimeLimitText(TDateTime ATime);
    // The latest and earliest arrival-time conditions of the room and name lists.
    static void AddArrivalTimeLimits(TStringList& ASQL, const TListCriteria& ACriteria);
    // The hall keys of the shown hall numbers in those hotels; "-1" when none is found.
    static QString GetScreenHallKeys(const QString& AHallNumbers, const QString& AHotelNumbers);

    // Told the share of the fetched rows read so far, in percent; the window shows it. The
    // hall list tells it also once its select is read and at each day of its empty halls.
    // The caller may raise from it to stop the run (a cancelled output): the exception
    // passes and the next run fills the list afresh.
    std::function<void(int APercent)> Progress;

    // Builds the list: the name list (qtNameList), the room list or the hall list, as the
    // criteria ask. Leaves the list open on its first line in the order the lines were
    // added; a database error ends it with AnyData false.
    void DoIt();
    // The room counts' list (RoomCriteria.StaysOnly) read as DoIt reads it, each line whose
    // rooms count (Rooms 1 or more: a room line's first line of a day) handed to ALine in the
    // order DoIt adds them instead of kept: the list holds no lines after it, and AnyData
    // tells whether a line was handed on. The select's rows are read as the engine gives
    // them, none kept, so Progress is told only once they are all read.
    // With TCountLinesOf::RoomsOnly only the lines of a room (RoomId 1 or more) are handed
    // on; the others count their rooms as before but are not worked out.
    void DoItCountLines(const std::function<void(const TRoomCountLine&)>& ALine, TCountLinesOf AWhich = TCountLinesOf::AllLines);
    // DoIt when AValue is true.
    void GoActive(bool AValue);
    // True after a run when the list is open and has a line, or blank cards are asked for.
    bool AnyData() const { return FAnyData; }
    // The reservations of the list's lines, each once, in the order of their first lines (the
    // order in which per-reservation reads such as the folio balances take them). Moves the
    // cursor.
    QList<int> LinesReferences();

    // "-1" and the ordinal of every flag that is set, as the IN lists take them.
    static QString FlagListCSV(std::initializer_list<bool> AFlags);
    // "-1" followed by the ordinals of the status flags that are set ("-1, 0, 5").
    QString GetStatusesCSV() const;
    // "-1" followed by the ordinals of the type flags that are set.
    QString GetTypesCSV() const;
    // The members of the set as ascending ordinals joined by ","; "" for the empty set.
    static QString ResourceTypeSetToCSV(THallTypeResourceTypeSet ASet);
    // Replaces the first "NONE" (any case) of SpecifyRoomNumbers by -1, stores that back,
    // and gives the keys of the rooms whose shown number is in the list, comma-separated
    // ("" when none is found). A list that is not whole numbers after that raises
    // EConvertError before anything is read.
    QString ConvertRoomNumbers();
    QString RoomsConverted() const { return FRoomsConverted; }

    // The settings read when the list was created.
    QString DayRoomLaterThan() const { return FDayRoomLaterThan; }
    bool AmountIn1000() const { return FAmountIn1000; }
    bool SQL2016OrNewer() const { return FSQL2016OrNewer; }

    // The select of the last run, and the rows it fetched.
    TExtSQLQuery& QReservations() { return *FQReservations; }
    TExtStoredProc& TotalSP() { return *FTotalSP; }
    TClientDataSet* ClientDataSet1() { return FClientDataSet1.get(); }

protected:
    // The room and name lists keep the columns of their first run and are emptied for the
    // next (the room list takes them afresh when it turns to or from the room counts' few
    // columns); the hall list takes its columns afresh every run, as its options shape them.
    void SetupRoomList();
    void SetupNameList();
    void SetupHallList();
    // The name list: the select of the reservation rows (and, with ReferenceNumberStr, of
    // their named guests), then one line per row that the group-size rules keep.
    void InitializeQuery();
    void ReadDataNameList();
    void AddNameListLine();
    // The room list: the select of the room lines and the reservation rows linked to them
    // (with NCCReport, of the reservation rows and their log rows) under every criterion,
    // and the day-status query with IncludeYield.
    void InitializeQueryRooms();
    TExtSQLQuery* YieldQuery() { return FYieldQuery.get(); }
    // AAmount times VATFactor at the currency's four decimals, and in thousands (rounded
    // half to even) when the hotel shows prices so and AInThousands asks for it.
    Currency ListAmount(Currency AAmount, bool AInThousands = true) const;
    // AAmount in thousands when the hotel shows prices so.
    Currency InThousands(Currency AAmount) const;
    // The room list's reading: the lines of every fetched row (one per stay day with
    // PagePerDay in house), each completed by AddRoomLine for the day FromDate + AOffset.
    void ReadDataRooms();
    void AddRoomLine(int AOffset);
    // The line's reservation total from the database (times VATFactor), and the product and
    // price of the line's day.
    Currency GetReservationTotal();
    // Whether the lines carry the balance of their reservation row's folios (Saldo).
    bool ReadsSaldo() const;
    // Every line's Saldo, read once for all the list's reservations after the lines are made
    // (a statement per block of reservations, not one per line).
    void SetSaldos();
    // Whether the hotel counts the payers of a reservation row (read by each room-list run).
    bool UsePayAdults = false;
    // Runs QReservations and fetches all its rows into ClientDataSet1 (created on the
    // first run, behind the provider named ProviderName).
    void OpenReservations();
    // Tells Progress the share of ARow (from 1) in ACount rows, in percent.
    void ShowProgress(int ARow, int ACount);
    void SetAnyData(bool Value) { FAnyData = Value; }

    // --- hall list
    // The select of the hall lines with their reservation rows (with IncludeHallNameList,
    // with the meeting participants) of the working days of the period; an empty
    // HotelNumbers becomes "-1" and reads nothing.
    void InitializeQueryHalls();
    // One line per hall booking (per day with PagePerDay in house, per participant), each
    // at most once, within the pax limits and the seatings, then the halls nobody booked.
    void ReadDataHalls();

private:
    // Adds the columns on the first run only; later runs empty the lines.
    void SetupFixedColumns(void (*AAddColumns)(TMemQueryTable&));
    // The room list's line completion.
    class TRoomRow;
    TField* Out(const char* AName);
    struct TRoomLine;
    Currency FillRoomLineDepositAndLog(const TRoomRow& row, const TRoomLine& ALine);
    void FillRoomLineGuest(const TRoomRow& row, const TRoomLine& ALine, Currency reservationTotal);
    void FillRoomLineStay(const TRoomRow& row, const TRoomLine& ALine);
    void FillRoomLineRoom(const TRoomRow& row, const TRoomLine& ALine);
    void CountLineRoomsOnce(int ALineNumber, int AOffset);
    // Whether the room line's rooms counted already on the day of AOffset; notes them counted.
    bool LineRoomsCounted(int ALineNumber, int AOffset);
    void FillRoomLineStayOnly(const TRoomRow& row, const TRoomLine& ALine);
    // The guests' facts line (GuestFactsOnly): its keys, rooms once a day, name, company,
    // country, prices, stay, persons, product, status, room, parent room and room type,
    // segment, notes, allowed credit and payment, each by the step of the full line that gives
    // it (the departures' balance comes after the lines, as for the full line).
    void FillRoomLineGuestFacts(const TRoomRow& row, const TRoomLine& ALine);
    // Step 26: the line's parent room and sub-room (not in the log list) and the parent room
    // type, which the full and the guests' facts lines both give.
    void FillRoomLineParentRoom(const TRoomRow& row, bool ANcc);
    // Step 29: whether a price of the line was set by hand.
    void FillRoomLinePriceOverwritten(const TRoomRow& row, bool booking);
    // Parts of the full line that the credit line shares: the notes (step 9), the guest's name,
    // company and place in the booking's group (step 12), the printed and sorted names (step
    // 21) and the persons of the line's rooms (step 20).
    void FillRoomLineNotes(const TRoomRow& row);
    void FillRoomLineName(const TRoomRow& row, int AReference);
    void FillRoomLinePrintedName(const TRoomRow& row);
    static int LinePax(const TRoomRow& row, bool booking);
    // The line's stay, room type code and room, as the full line and the room counts' line
    // both give them.
    struct TLineStay;
    static TLineStay LineStay(const TRoomRow& row, const TRoomLine& ALine);
    // ARooms, or 0 where the line's rooms counted already on the day of AOffset (and notes
    // them counted).
    int RoomsOnceADay(int ALineNumber, int AOffset, int ARooms);
    // The room counts' line of the row with its stay, and ARooms after the once-a-day rule.
    TRoomCountLine RoomCountLine(const TRoomRow& row, const TRoomLine& ALine, const TLineStay& stay, int ARooms);
    static QString LineRoomType(const TRoomRow& row, bool booking);
    struct TLineRoom;
    TLineRoom LineRoom(const TRoomRow& row) const;
    int FillRoomLineDates(const TRoomRow& row, const TRoomLine& ALine);
    void FillRoomLineType(const TRoomRow& row, bool booking);
    void FillRoomLineRoomNumber(const TRoomRow& row);
    QString DayStamp(int ADay);
    void FillRoomLineHotelAndExtras(const TRoomRow& row, const TRoomLine& ALine);
    void CopyAdditionalResInfo(const TRoomRow& ARow);
    void SetLinePriceAndTotal(const TRoomRow& ARow, bool ANewLine, Currency AReservationTotal);
    Currency GetProductDayPrice(const TRoomRow& ARow, const QString& AProductName);
    void CalcDayPrices(const TRoomRow& ARow);
    // Steps of reading the hall list; P: the row is a meeting participant, D: the day of a
    // per-day line (0 for none).
    void AddHallLinesForRow(bool P);
    bool AddHallLineIfPaxFits(bool P, int D);
    void AddHallLineStayOnly(int AAdults, int AChildren1, int AChildren2);
    bool PaxWithinLimits(int APax) const;
    void AddHallLine(const QString& AFirstName, const QString& ALastName, int AAdults, const QString& AIATANumber,
                     const QString& AWINDAId, const QString& AMemberCardNumber, int AChildren2, int AChildren1, int D);
    void FillHallLineProduct(int D, double sortTime, const QString& AMemberCardNumber, const QString& AWINDAId, const QString& AIATANumber);
    void FillHallLineHotelAndExtras(int D, int reference, const QString& fullName, const QString& arrival);
    // A hall line's hotel: its identification number (-1 for none) and name.
    struct THallHotel {
        int Identification = -1;
        QString Name;
    };
    const THallHotel& HallHotel(int AHotelNumber);
    // What the folios of a reservation row received as deposits, as a positive amount.
    Currency RowDeposits(int AReference, int AGuest);
    // The deposits of every reservation row of the reservations of ARows' lines, read in one
    // select of their folios' lines.
    void ReadRowDeposits(TDataSet& ARows);
    void AddEmptyHallLine(TDataSet& AHalls, int D);
    bool IsWithinSeatings();
    Currency GetHallReservationTotal();
    void FillWareLinkGroupTimes(int AReferenceNumber, TDateTime ADay);
    void ReadWareLinkGroupTimes(const QString& AReferenceList, TDateTime ADay);
    // A ware-link group's earliest time on a line's day.
    struct TWareLinkTime {
        int Group = 0;
        QString Time;
    };
    // The times of the groups, in the order of their numbers, into the line being added.
    void SetWareLinkGroupTimes(const QList<TWareLinkTime>& ATimes);
    // The groups' times of every reservation of ARows' lines on each of its days, read in one
    // select; not when a main reservation's line also takes its courses' times.
    void ReadRunWareLinkGroupTimes(TDataSet& ARows);

    std::unique_ptr<TExtSQLQuery> FQReservations;
    std::unique_ptr<TExtStoredProc> FTotalSP;
    std::unique_ptr<TDataSetProvider> FDataSetProvider1;
    std::unique_ptr<TClientDataSet> FClientDataSet1;
    // The columns of the fetched rows and the list's own fields, each found by name once
    // per open rather than once per line: the rows of the inner client dataset, or of the
    // select itself where the room counts' rows are read as the engine gives them.
    std::unique_ptr<TFieldLookup> FClientRowFields, FQueryRowFields;
    TFieldLookup* FRowFields = nullptr;
    TFieldLookup FOutFields{*this};
    // The room list's day statuses, and the price lookups of its reading.
    std::unique_ptr<TExtSQLQuery> FYieldQuery;
    std::unique_ptr<TExtSQLQuery> FProductPriceQuery;

    QString FRoomsConverted;
    QString FStatuses;
    QString FTypes;
    int fLastLineNumber = -1;
    QString FDayRoomLaterThan;
    bool FAmountIn1000 = false;
    bool FSQL2016OrNewer = false;
    bool FAnyData = false;
    // Whether the room list's columns are the room counts' few (SetupRoomList).
    bool FRoomCountColumns = false;
    // Whether this run reads the select's rows as the engine gives them (DoItCountLines).
    bool SteppedRows() const;
    // Whether the room lines are handed on as the room counts' lines instead of kept.
    bool HandsCountLines() const;
    // Whether a row whose line has the room ARoomKey gives nothing to this run.
    bool SkipsLineOfRoom(int64_t ARoomKey) const;
    // DoItCountLines: where the lines go instead of the list, how many went, and the sizes
    // of the room number's and room type's columns.
    const std::function<void(const TRoomCountLine&)>* FCountLines = nullptr;
    int FCountLinesHanded = 0;
    bool FCountRoomsOnly = false;
    int FRoomNumberSize = 0, FRoomTypeSize = 0;
    // What every line of a run reads the same: the system day, whether the rows are of a
    // central office's hotels, the login hotel's number (-1 when it has none) and the user;
    // read once by ReadDataRooms rather than per line.
    struct TRunFacts {
        int SystemDay = 0;
        bool Central = false;
        int LoginHotelNumber = -1;
        QString UserName;
    };
    TRunFacts FRunFacts;
    // The room list's reading: per day of the period the room lines already counted, the
    // day of the line being added (0 in lists without days), that line's arrival day, and
    // the previous row of the new/changed/cancelled list.
    std::vector<QSet<int>> FDayLines;
    // The keys of the lines added so far outside the log list: reference, guest and day;
    // day and line.
    QSet<TRoomLineKey> FRowDaysAdded;
    QSet<TRoomLineKey> FLineDaysAdded;
    // And all four, by which the in-house list finds a row's line of a day.
    QSet<TRoomLineKey> FRowLinesAdded;
    // The "yyyymmdd" stamps of the days met in the reading, each formatted once.
    QHash<int, QString> FDayStamps;
    int FCurrentDate = 0;
    int FLineArrivalDay = 0;
    int FCurrentRefNo = -1;
    int FCurrentGuestNo = -1;
    // The reservation of the hall list's last line, and the hall list's lines added so far
    // (reference, day and hall line; day 0 in the arrival and departure lists), by which a
    // line, or a line's day, is listed once.
    int FLastReferenceNumber = -1;
    QSet<TRoomLineKey> FHallLineDaysAdded;
    // The hall list's hotels and its reservation rows' deposits, each read once per run: a
    // list repeats them on every line of the hotel and of the row.
    QHash<int, THallHotel> FHallHotels;
    QHash<QPair<int, int>, Currency> FRowDeposits;
    QSet<int> FDepositReferences;   // the reservations whose rows' deposits were read
    // The groups' times of the run's reservations by reservation and "yyyymmdd" day, and the
    // reservations read so: a list asks for them on every line of every day.
    QHash<QPair<int, QString>, QList<TWareLinkTime>> FWareLinkTimes;
    QSet<int> FWareLinkTimeReferences;
};
