#pragma once
// The arrangement classes that the arrangement, course and name-list reports print from.
//
// TArrangementQuery: the in-memory dataset of arrangement lines (the dated ware lines of
// reservations: meals, coffee breaks, hall bookings, extras) that the arrangement reports,
// the hall and arrangement overview and the automation's spreadsheet export print or copy.
// A caller sets the criteria and runs DoIt (a period, or the firm/day form over a series of
// reservations), DoItRef (one reservation) or DoItRefAndDate (one reservation on one day);
// each run writes one select, opens it and copies its rows into the dataset, one row per line
// (or per guest and line, or per merged line of a main course), with the shown names, the
// sort key of the line's time and the prices times VATFactor.
//
// Every number list reaches a statement only as whole numbers (anything else raises
// EConvertError before any statement runs) and the times only as "hh:nn" (EConvertError
// otherwise), so that no criterion can change what a statement does.
//
// Beside it: TArrangementHallsList (the hall lines of one reservation or of a period),
// TArrangementFirms (the reservations with lines in a period, one row each or one per day,
// and GetFullData, the booker's data for a report heading) and TArrangementRoomsList (the
// room lines of one reservation, of a main course's sub-reservations or of a period). Their
// lists too reach the selects only as whole numbers.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TExtSQLQuery;
class TField;
class TIntegerList;
class TStringList;
class TVelkadoSplash;

class TArrangementQuery : public TClientDataSet {
public:
    TArrangementQuery();
    ~TArrangementQuery() override;

    // Department numbers (Departments.PK_Department), comma-separated; empty: no filter.
    QString DepartmentList;
    // The kinds of reservation whose lines are reported; the empty set reports nothing.
    TReservationTypeSet ReservationTypes;

    // --- the criteria; dates are written as "yyyymmdd", times are "hh:nn" texts.
    TDateTime FromDate() const { return FFromDate; }
    void SetFromDate(TDateTime Value) { FFromDate = Value; }
    TDateTime ToDate() const { return FToDate; }
    void SetToDate(TDateTime Value) { FToDate = Value; }
    QString FromTime() const { return FFromTime; }
    void SetFromTime(const QString& Value) { FFromTime = Value; }
    QString ToTime() const { return FToTime; }
    // "00:00" is stored as "23:59": the span then reaches the end of the day.
    void SetToTime(const QString& Value);
    // Applies the time span (and, in the firm/day form, the period to the line's date).
    bool LimitBetweenDays = false;
    // Hotel numbers as ReservationMain.HotelNumber holds them; empty: every hotel.
    QString HotelNumbers() const { return FHotelNumbers; }
    void SetHotelNumbers(const QString& Value) { FHotelNumbers = Value; }
    // Written: the hall numbers the user sees (ConferenceRooms.Number). Read: "-1" and the
    // keys (ConferenceRoomNumber) of those halls, restaurant tables left out; "-1" alone
    // when none matches. Reading runs a select.
    QString HallNumbers() const;
    void SetHallNumbers(const QString& Value) { FHallNumbers = Value; }
    // The ware groups to include and the wares to leave out; the setters store the list
    // followed by ",-1" ("-1" for an empty list).
    QString WareGroupStr() const { return FWareGroupStr; }
    void SetWareGroupStr(const QString& Value);
    QString WareStr() const { return FWareStr; }
    void SetWareStr(const QString& Value);
    // Ware types (Ware.Type); empty: every type.
    QString WareTypes;
    // Reservation status codes to include; empty: status below 7 and not 4.
    QString IncludeReservationStatusCSV;
    // With a department list, lines without a department are included too.
    bool IncludeLinesWithOutDepartment = false;
    // Line priorities to leave out; lines of priority 0 or none always pass.
    QString Priority;
    // Staff numbers of the reservation's staff member; reservations without one pass.
    QString UserIdNumberCSV;
    // Only lines that come from no packet.
    bool OnlyManualLines = false;
    // DoIt only: only the lines linked to a reservation that holds a hall line (a conference
    // line of any hall or table). A line kept keeps every row it has without this, so the
    // fill keeps the same row of it; a caller that prints lines only under the hall rows of
    // its reservations reads none of the others.
    bool OnlyHallReservations = false;
    // DoIt only, without SortByMainCourseRef, IncludeNameListRes and ShowAdultsFromConf
    // (ignored with any of them): the hall and arrangement overview's column set. The select
    // has the same FROM and WHERE and reads only the line's number, status, date, times,
    // pieces, text, ware group, reservation and guest row and the reservation's hall line in
    // the line's hall, the same expressions under the same names; each row gets those, its
    // note and ReservationConfLineNumber. Its rows are those of the full select, one for one
    // and in its order, so the fill keeps the same row of each line. Other columns stay empty
    // (the running totals too): only a caller that reads no other column may ask for it.
    bool HallOverviewColumnsOnly = false;
    // The firm/day form of DoIt: these reservations instead of those staying in the period.
    QString SpecialSeriesOfReferenceNumbers;
    // Where the arrangement day starts ("hh:nn"): earlier lines sort at the end of their day.
    QString ArrDayStarts;
    // artFirm_Day changes the ware conditions and leaves the name, hall and conference
    // columns unfilled.
    TSubReportType ReportType = TSubReportType::artNoReport;
    // The line's note and the reservation's three note pages.
    bool IncludeNotes = true;
    // With name rule 1, " - " and the company name after the shown name.
    bool ShowExtendedNameInfo = false;
    // The hall's name is the shown name.
    bool HallAsShownName = false;
    // The composed person name puts the last name first ("Last, First").
    bool SortByLastName = false;
    // The conference line's adults and children columns.
    bool ShowAdultsFromConf = false;
    // One row per guest and line instead of one per line.
    bool IncludeNameListRes = false;
    // Lines of sub-reservations under their main course, equal lines merged.
    bool SortByMainCourseRef = false;
    // The ware's own name instead of the line's text.
    bool WareTextFromWare = false;
    // Every price copied into the dataset is multiplied by it.
    Currency VATFactor = Currency(1);
    // DoIt only: above 0, the lines of this reservation (and, unless GuestNumber is -1,
    // of this guest).
    int ReferenceNumber = -1;
    int GuestNumber = 0;
    // The reservation of the last DoItRef or DoItRefAndDate.
    int UsedReferenceNumber() const { return FUsedReferenceNumber; }
    void SetUsedReferenceNumber(int Value) { FUsedReferenceNumber = Value; }
    // The caller's progress window, held for the caller; the runs do not use it.
    TVelkadoSplash* SplashScreen = nullptr;
    // Told at every row the fill reads the share of the select's rows read so far, in
    // percent. The caller may raise from it to stop the run (a cancelled output): the
    // exception passes, the rows written so far stay and the next run starts afresh.
    std::function<void(int APercent)> Progress;

    // --- the runs; each leaves the dataset open on the last row it wrote.
    // AFirmDayReport false: every line of the period. True: the lines of
    // SpecialSeriesOfReferenceNumbers, or of the reservations staying in the period, under
    // the extra criteria (WareGroupStr and WareStr must be set).
    void DoIt(bool AFirmDayReport);
    // The lines of one reservation (of one guest row when AGuestNumber is above 0). Its
    // select has no name, pax or guest columns: it serves artFirm_Day without
    // IncludeNameListRes. WareGroupStr and WareStr must be set.
    void DoItRef(int AReferenceNumber, int AGuestNumber);
    // DoItRef on one day. The day stays chosen for every later DoItRef of the object.
    void DoItRefAndDate(int AReferenceNumber, int AGuestNumber, TDateTime ADate);

    // The select of the current run, between its builder and the end of the fill: these
    // open, close, extend or clear it, and do nothing when there is none. They hide the
    // dataset's own Open and Close.
    void Open();
    void Close();
    void AddSQL(const QString& ASQLLine);
    void SQLClear();

private:
    struct TChecked;
    // The steps of a run: 1 the dataset, 2 the extra criteria, 3 the select of a period or
    // of a reservation, 4 its opening, then the fill, which walks and frees it.
    void Prepare();
    void BuildExtraCriteria();
    void CreateQuery(bool AFirmDayReport);
    void CreateQueryRef(int AReferenceNumber, int AGuestNumber);
    void OpenQuery();
    void Fill();
    // The lists as whole numbers and the times as "hh:nn"; EConvertError otherwise.
    TChecked Checked() const;
    void AddLineNumbers(TStringList& ASQL, const TChecked& AChecked, bool AFirmDayReport) const;
    // The period select's parts: the full columns, the hall overview's column set, and the
    // FROM, WHERE and ORDER BY both take.
    bool ReadsHallOverviewColumns() const;
    void AddPeriodColumns(TStringList& ASQL, const TChecked& AChecked, const QString& AReference) const;
    void AddHallOverviewColumns(TStringList& ASQL, const QString& AReference) const;
    void AddPeriodFromAndWhere(TStringList& ASQL, const TChecked& AChecked, bool AFirmDayReport) const;
    // The fill's columns and fields of the run's form, found at its first row written.
    struct TFillFields;
    void ResolveFields();
    void WriteRow(int ANameRule);
    void FillLineColumns();
    void FillNewRow(int ANameRule);
    void FillShownName(int ANameRule);
    void AddPrices(bool ANewRow);
    bool StatusTaken(const TField& AStatus, const TIntegerList& AStatuses) const;
    static QString OrderText(const TField& AOrder);
    // A column of the select's current row, and a field of the row being written.
    TField* R(const char* AName) const;
    TField* O(const char* AName);
    // The notes of the run's lines and the three note pages of its reservations, read in
    // one pass over the open select before the fill, and a reservation's pages.
    void ReadLineNotes();
    void ReadReservationNotes(const QList<int>& AReferences);
    QString LineNote(int ALineNumber) const;
    const std::array<QString, 3>& ReservationNotes(int AReferenceNumber);

    std::unique_ptr<TExtSQLQuery> FQuery;
    TDateTime FFromDate;
    TDateTime FToDate;
    QString FFromTime;
    QString FToTime;
    QString FHotelNumbers;
    QString FHallNumbers;
    QString FWareGroupStr;
    QString FWareStr;
    QString FSQLExtraCriteria;
    int FUsedReferenceNumber = 0;
    bool FSpecificDateMode = false;
    // The current run reads the hall overview's column set.
    bool FLineColumnsOnly = false;
    TDateTime FSpecificDate;
    // The run's running totals, and the lines that already have a row.
    Currency FTotalInPackage;
    Currency FTotalManual;
    QSet<int> FLinesWritten;
    QHash<int, QString> FLineNotes;
    QHash<int, std::array<QString, 3>> FReservationNotes;
    std::unique_ptr<TFieldLookup> FRow;
    std::unique_ptr<TFillFields> FFields;
    TFieldLookup FOut{*this};
};

// The hall lines (halls, restaurant tables, other resources) of one reservation or of the
// reservations staying in a period, with their persons, set-ups, products and prices.
class TArrangementHallsList : public TClientDataSet {
public:
    TArrangementHallsList();
    ~TArrangementHallsList() override;

    TDateTime FromDate;
    TDateTime ToDate;
    // Hotel numbers; a hall type of no hotel passes whatever they are. Empty: every hotel.
    QString HotelNumbers;
    // Status codes to include; empty: below 7 and not 4. A table booking is judged by its
    // own status, any other line by its reservation's.
    QString IncludeReservationStatusCSV;
    bool IncludeTableSetupNote = false;
    // The resource kinds of the booked hall types; the empty set: every kind.
    THallTypeResourceTypeSet HallResourceTypeSet;
    // Both prices are multiplied by it.
    Currency VATFactor = Currency(1);

    // AReferenceNumber 1 or more: that reservation's lines (with AUsePeriod, only those that
    // touch the period); otherwise every line of the reservations staying in the period.
    // Ordered by screen line, or by arrival and screen line under hsOrderHallsByTimeInBooking.
    void GetList(int AReferenceNumber, bool AUsePeriod);
    // The columns on the first call; later calls empty the rows.
    void MakeTable();
    void RunQuery();
    // The select's rows into the dataset.
    void MoveData();

private:
    void BuildQuery(int AReferenceNumber, bool AUsePeriod);
    std::unique_ptr<TExtSQLQuery> FHallQuery;
};

// The booker's data that an arrangement or name-list heading prints.
struct TFullFirmData {
    QString FirmName, Address1, Address2, Address3, ShownName, ContactName, Phone, Cell, Fax, EMail;
    int CreateLine = 0;
    QString CreateID, CreateDate, CreateTime, CreateText;
    int Change1Line = 0;
    QString Change1ID, Change1Date, Change1Time, Change1Text;
    int Change2Line = 0;
    QString Change2ID, Change2Date, Change2Time, Change2Text;
    // "yyyymmdd" and "hh:nn".
    QString DepartureDate, DepartureTime, ArrivalDate, ArrivalTime;
    // The head's status number as text ("0" after Clear).
    QString Status = QStringLiteral("0");
    QString SalesNote, ReceptionNote, ArrangementNote, ReservationTypeString;
    int PaxInternal = 0, PaxExternal = 0;
    QString GuestType;

    // Texts empty, the change-line numbers 0, the status "0".
    void Clear() { *this = TFullFirmData(); }
};

// The reservations ("firms") that arrangement reports group their lines by: one row per
// reservation with counted lines in the period, or one per reservation and day.
class TArrangementFirms : public TClientDataSet {
public:
    TArrangementFirms();
    ~TArrangementFirms() override;

    TDateTime FromDate;
    TDateTime ToDate;
    // 1 or more: this reservation only, whatever the other criteria say.
    int ReferenceNumber = 0;
    // The empty set lists nothing.
    TReservationTypeSet ReservationTypeSet;
    QString HotelNumbers;
    // Status codes to include; empty: below 6 and not 4 (out of house left out).
    QString IncludeReservationStatusCSV;
    // The ware groups that count and the wares that do not; the setters store the list
    // followed by ",-1" ("-1" for an empty list).
    QString WareGroupStr() const { return FWareGroupStr; }
    void SetWareGroupStr(const QString& Value);
    QString WareStr() const { return FWareStr; }
    void SetWareStr(const QString& Value);
    // Hall numbers as typed, ranges allowed ("2-4,7"): only reservations with a hall line in
    // one of them. Anything but numbers, ranges and blanks raises EConvertError.
    QString IncludeHallNumberCSV;
    bool PagePerDay = false;
    // With PagePerDay the days run over the whole stay (to the day after departure).
    bool AllArrangement() const { return FAllArrangement; }
    void SetAllArrangement(bool Value) { FAllArrangement = Value; }
    // Reservations picked through their main-course links, flagged IsMainCourse.
    bool SortByMainCourseRef = false;
    // Keep only reservations created, changed or cancelled within the window's days.
    bool CreatedAfter = false;
    bool ModifiedAfter = false;
    bool CancelledAfter = false;
    TDateTime CreateModAfterDateFrom;
    TDateTime CreateModAfterDateTo;
    // Persons of the plenary hall lines; both 0: no condition. GetList turns MaxPax 0 with
    // MinPax above 0 into 99999.
    int MinPax = 0;
    int MaxPax = 0;

    void GetList();

    // The reservation's head data (a negative AGuestNumber asks for guest 0); with
    // AOnlyNote only its three trimmed note pages. A database error is raised.
    static TFullFirmData GetFullData(int AReferenceNumber, bool AOnlyNote, int AGuestNumber);
    // The head data of the booking rows (guest 0) of many reservations at once, by reference,
    // each as GetFullData reads it on its own; a few selects in all. Without AWithFollowUps
    // the creating user and the changes (their users, dates and times) are left empty.
    static QHash<int, TFullFirmData> GetFullData(const QList<int>& AReferenceNumbers, bool AWithFollowUps);
    // The display text of a reservation type, from the hotel's header settings.
    static QString ReservationTypeText(int AType);

private:
    struct TChecked;
    TChecked Checked() const;
    void BuildQuery(TExtSQLQuery& AQuery, const TChecked& AChecked) const;
    void Fill(TExtSQLQuery& AQuery, const TChecked& AChecked);
    void InsertRow(TExtSQLQuery& AQuery, const QString& ADay);
    int LinesOnDay(int AReference, TDateTime ADay, const TChecked& AChecked) const;

    QString FWareGroupStr;
    QString FWareStr;
    bool FAllArrangement = false;
};

// The room lines of reservations and the guests linked to them, beside the arrangement
// lines: one reservation, a main course's sub-reservations, or a period.
class TArrangementRoomsList : public TClientDataSet {
public:
    TArrangementRoomsList();
    ~TArrangementRoomsList() override;

    TDateTime FromDate;
    TDateTime ToDate;
    // Held for the caller; the select does not use it.
    QString HotelNumbers;
    // Status codes to include; empty: below 7 and not 4.
    QString IncludeReservationStatusCSV;
    // The sub-reservations' lines under the main course's reference number.
    bool SortByMainCourseRef = false;

    // AReferenceNumber below 1: the reservations staying in the period.
    void GetList(int AReferenceNumber);
};
