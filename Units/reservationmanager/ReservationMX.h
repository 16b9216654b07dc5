#pragma once
// TReservationMX: the manager of one reservation. It loads every row of one reservation
// (head, guest rows, room lines and their guest links, notes, addresses, hall lines) on the
// caller's connection state, usually after taking the reservation's lock, validates the
// edits (allotments, room types, rooms, product conditions) and writes them back in a fixed
// order, so that a room line never points to a guest row that is not written yet.
//
// A lock taken on a state in a transaction keeps every other writer of the database out
// until that transaction ends: a caller that edits for long commits right after LoadData
// (the lock row stays). The manager deletes the lock rows it inserted when it is done with
// the reservation: at a successful ApplyData (in the caller's transaction, so that its
// commit ends the locks with the work), at DiscardData, at the next load and when it is
// destroyed.
//
// aGuestNumber throughout: -1 the whole reservation, 0 the main row, above 0 one guest row.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/data/SQLBuilder.h"
#include "Units/search/BaseSearchMX.h"

#include <QList>
#include <QString>

class TDbState;
class THallFX;
class THallLineFX;
class TReservationAddressFX;
class TReservationFX;
class TReservationMainFX;
class TReservationNoteFX;
class TReservationRoomLineFX;
class TReservationRoomLineXTabFX;

// What the validation writes into the manager's validation result set.
namespace ReservationMXError {
constexpr int AllotmentWrongHotel = 1102;        // head: the allotment is not one of the head's hotel
constexpr int GuestProductWrongHotel = 2102;     // guest row: 2102 to 2106 by condition
constexpr int RoomTypeUnknown = 4102;            // room line: booked room type not in the room-type list
constexpr int RoomUnknown = 4202;                // room line: room not in the room list
constexpr int RoomLineProductWrongHotel = 4302;  // room line: 4302 to 4306 by condition
}   // namespace ReservationMXError

// The product conditions a period can fail, in the order of their error codes (the code is
// the first code of its table plus the ordinal).
enum class TReservationProductCondition {
    WrongHotel,
    ArrivalOnWeekDayNotAllowed,
    MinimumDaysNotMet,
    MaximumDaysExceeded,
    DayColorDoesNotMatch,
};

// One product period of a guest row or room line: its product, its dates and the column an
// error names.
struct TReservationProductPeriod {
    int Product = 0;
    TDateTime Start;
    TDateTime End;
    QString Column;
};

// --- results of the class operations that answer or change one reservation in the database
// Why a reservation may not move to another hotel.
enum class TMoveResToHotelPossibleResult { mrrPossible, mrrMainRes, mrrStatus, mrrCreditCard, mrrTransactions, mrrHalls };
enum class TDayRoom { drNotDayRooom, drIsDayRoom, drIsDayRoomOnDepartureDate };
enum class TSaveModifyArrivalTimeState { smatsOK, smatsReservationLocked, smatsNotAvailable };

class TReservationMX : public TBaseSearchMX {
public:
    explicit TReservationMX(TComponent* AOwner = nullptr);
    ~TReservationMX() override;

    // Locks the reservation (all guest rows for -1, else the one row) for the signed-in user
    // on aState, then loads it with update row locks. False when another user or function
    // holds a row, or when a group failed to load; nothing is loaded and no lock is kept
    // after a refused lock.
    bool LoadData(TDbState* aState, int aReferenceNumber, int aGuestNumber);
    // Loads without locking, each data class with ATableHint alone. False when any group
    // failed to open (its error is swallowed and the following groups still open).
    bool LoadDataNoLock(TDbState* aState, int aReferenceNumber, int aGuestNumber,
                        TSQLTableHint ATableHintSet = TSQLTableHint::sthNoLock);

    // Pending changes of head, guest rows, links, room lines, notes or addresses (hall lines
    // are written by their own operations and are not counted).
    bool GetModified() override;
    // Empties the validation result set and fills it; true when it stays empty.
    bool ValidateData(bool IgnoreProductConditions);
    bool ValidateData() override { return ValidateData(false); }
    // Validates, then writes head, guest rows, notes and addresses, then room lines and links
    // (links first under amDelete), stopping at the first failure; on success the main row's
    // stay is brought in line with its guests and the locks are deleted. Pending changes
    // (and the locks) stay after a failure.
    bool ApplyData(bool IgnoreProductConditions);
    // The base's apply (used when the apply order changes): nothing loaded is nothing to
    // write; else ApplyData with the product conditions checked.
    bool ApplyData() override;
    // The caller gives the loaded reservation up: its locks go (the loaded rows stay).
    void DiscardData() override;
    void ValidateRowData(TDataSet& DataSet) override { (void)DataSet; }
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override { return nullptr; }

    // --- the search of the reservation search window over the criteria (GetCriteria)
    // The stored visible columns; without any, the default columns (";A;B;...;").
    QString VisibleFieldNames(const QString& ASettingsName) const override;
    // Selects the criteria's guest rows into the guest-row data class and keeps the row that
    // was current, or goes to the reservation (and guest) the reference criterion names.
    // False when an outside (CRS) reference matched nothing (CRSNotFound) or no row came.
    bool RefreshData() override;
    bool CRSNotFound() const { return FCRSNotFound; }

    // The guest number of the first loaded link of the room line; -1 and false when there is
    // none or the links are not loaded.
    bool GetGuestNumberFromLineNumber(int ALineNumber, int& GuestNumber);

    // Whether the current guest row was made by a user of the channel bookings; read after
    // a load.
    bool IsCreatedByChannel();

    // Set by the editing operations that change dates, persons, room type or allotment;
    // cleared by a load and by a successful apply.
    bool ModifyAllotment() const { return FModifyAllotment; }
    void SetModifyAllotment(bool Value) { FModifyAllotment = Value; }

    // --- arrangement lines of a changed row, new reservation numbers and copies
    // (ReservationMXNumbering.cpp)
    // Hands each product period of the changed row to the arrangement engine, with its
    // products, dates and persons before (the arguments) and after (the row) the change:
    // the current guest row when aGuestNumber is not 0, else the current room line. Makes
    // guest row aGuestNumber and room line ALineNumber current; raises "Error, Guest: %d NOT
    // FOUND IN DataSet" or "Error, RoomLine: %d NOT FOUND IN DataSet" when one is not loaded.
    void UpdateArrangement(int aReferenceNumber, int aGuestNumber, int AOldProductNumber, int AOldProductNumber2,
                           int AOldProductNumber3, int AOldProductNumber4, int ANewProductNumber, int AOldDay2, int AOldDay3,
                           int AOldDay4, int AOldAdults, int ANewAdults, int AOldChildren1, int AOldChildren2,
                           int AOldNumberOfRooms, int ALineNumber, TDateTime AOldStartDate, TDateTime AOldEnddate,
                           Currency ADiscountPercent, int AHotelNumber);
    // Copies one guest (with a new head and main row) or the whole reservation under a new
    // reservation number, reserving the address and line numbers beforehand. A
    // NewReferenceNumber above 0 on entry is the number the copy gets; -1 for AHotelNumber
    // takes the reservation's hotel. The result is an error text, empty on success.
    static QString GiveResNewNumber(TDbState* XState, int OldReferenceNumber, int OldGuestNumber, int& NewReferenceNumber,
                                    int& NewGuestNumber, bool WholeGroup, int AHotelNumber);
    // Copies the reservation into another database of the installation under a new number
    // of its hotel's reservation series, with address and line numbers reserved here (drawn
    // after that number, so that a missing series draws nothing); exceptions pass on. False,
    // and nothing drawn, for a reservation without a head.
    static bool CopyReservationToDB(TDbState* AXState, const QString& ADatabaseName, int aReferenceNumber,
                                    int AUserIDNumber, TReservationNumber& ReservationNumber);

    // --- table check-in and new hall lines (ReservationMXCheckIn.cpp): class operations on
    // the caller's state, whose transaction undoes them when a later step raises.
    // Checks the table booking ALine in: the line goes in house, with the reservation's
    // bowling lanes starting today when the line's table is a bowling lane. A reservation of
    // table bookings only goes in house too: its received deposits on the table folios (and,
    // when it has no check-in deposit yet, on its own folios) are posted as check-in deposits
    // when the line is the main row's, its open deposit to-dos are cancelled and its
    // cancellation fee is charged. False for a negative reference, or when the main row is
    // departed, cancelled or a no-show (then nothing changes). AReference stays; AStart and
    // AEnd are not used.
    static bool CheckInTable(TDbState* aState, int& AReference, int ALine, TDateTime AStart, TDateTime AEnd);
    // Books the hall with that shown number for the reservation's guest row from start to end
    // and returns the new line's number; 0, and nothing booked, when no hall has the number.
    // A start or end whose time of day lies before the conference day's start (AConferenceDay-
    // Starts, a time text; empty: none) belongs to the next day. Raises when the hall is taken.
    static int CreateNewHallLine(TDbState* AXState, int aReferenceNumber, int aGuestNumber, int AScrHallNumber, int APax,
                                 TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AConferenceDayStarts,
                                 int AHallLineLinkNumber);

    TReservationMainFX* ReservationMainDataSet() const { return FReservationMain; }
    TReservationFX* ReservationDataSet() const { return FReservation; }
    TReservationRoomLineXTabFX* ReservationRoomLineXTabDataSet() const { return FReservationRoomLineXTab; }
    TReservationRoomLineFX* ReservationRoomLineDataSet() const { return FReservationRoomLine; }
    TReservationNoteFX* ReservationNoteDataSet() const { return FReservationNote; }
    TReservationAddressFX* ReservationAddressDataSet() const { return FReservationAddress; }
    THallLineFX* HallLineDataset() const { return FHallLine; }

    // --- background tablet and registration-card updates: both return at once; the work
    // runs on a pool thread on a connection state of its own, and its failure is logged,
    // never reported to the caller. The state argument stays with the caller.
    // Puts the guest's registration card on the user's tablet, when the user is known and
    // the hotel sends cards to tablets at check-in.
    static void SendToTabletAsync(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AHotelCustomerNumber,
                                  int AUserID);
    // Copies what the guest entered on the registration card into the reservation, when the
    // hotel checks in digitally with cards on tablets or online.
    static void UpdateFromRegistrationCardAsync(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                int AHotelCustomerNumber);

    // --- checks and small changes of one reservation directly in the database
    // The first reason the reservation may not move hotel (AHotelNumber is not asked).
    static TMoveResToHotelPossibleResult MoveReservationToHotelPossible(TDbState* aState, int aReferenceNumber,
                                                                       int aGuestNumber, int AHotelNumber,
                                                                       TReservationStatus AStatus);
    // Whether the reservation still needs its name list (the database's IsNamelistNeeded
    // rule); for a guest number other than 0 never.
    static bool NameListMissing(int aReferenceNumber);
    static bool NameListMissing(int aReferenceNumber, int aGuestNumber);
    // Over the guests sharing a room line with the guest (the guest included): whether all
    // have a status of the set (true for a guest alone on its line, false without a line),
    // and whether any has one (the guest left out with AExcludeGuest; false for a guest
    // alone or without a line).
    static bool IsAllSameStatusWithinRoomline(int aReferenceNumber, int aGuestNumber, const TReservationStatusSet& AStatusList);
    static bool IsExistsStatusWithinRoomline(int aReferenceNumber, int aGuestNumber, const TReservationStatusSet& AStatusList,
                                             bool AExcludeGuest);
    // A stay within one day is a day room; one that departs later in the day than the
    // given time is a day room on its departure date.
    static TDayRoom IsDayRoom(TDateTime AArrival, TDateTime ADeparture, TDateTime ADayRoomLaterThanTime);
    // Payment is not checked here: always true.
    static bool IsReservationPaid(int AReferenceNumber, int AGuestNumber, const QString& APaymentMethods);
    // The hotel of the booking: with mixed resources that of the guest's room types, else
    // the head's.
    static int GetHotelNumber(int aReferenceNumber, int aGuestNumber);
    static int GetHotelCustomerNumber(int aReferenceNumber, int aGuestNumber);
    // The distinct guest e-mails of every guest linked to the room line, ";"-separated.
    static QString GetMailAddressesForAllGuestInSameRoom(int ALineNumber);
    // The named guests not yet in house whose room line books the room type.
    static int GetNumberOfSubResWithRoomType(int aReferenceNumber, int ARoomTypeNumber);
    // The segment or point of sale a booking of the product for the customer gets: -1 when
    // the hotel leaves it blank and the product does not set one, the product's when it
    // sets one, else the customer's.
    static int GetBasicID(TReservationBasicKind AKind, int AProductNumber, int ACustomerNumber);
    // The product of the guest row, or for guest 0 that of the reservation's room line.
    static int GetFirstProductNumber(int aReferenceNumber, int aGuestNumber);
    // Moves the room line's arrival to the time of ANewArrivalTime on its arrival date, on
    // AState (in a transaction), under a short lock of the reservation row, when the room
    // stays free until the departure.
    static TSaveModifyArrivalTimeState SafeModifyArrivalTime(TDbState* AState, int ALineNumber, TDateTime ANewArrivalTime);
    // Swaps the room lines of two guests of the reservation, handing the paying adults of a
    // guest that leaves its line to another guest on it; false and no swap when a guest who
    // pays for two or more would leave nobody on its line.
    static bool SwapLineNumbers(TDbState* AState, int AReferenceNumber, int AGuestNumber1, int AGuestNumber2);
    // Sets (AValue) or clears the no-credit payment ware on the customer's addresses of
    // reservations not departed; the rows changed, 0 without a no-credit ware or when the
    // write fails.
    static int SetNoCredit(TDbState* aState, int ACustomerPk, bool AValue);
    // Renews the last-update stamps of the future guest rows and room lines that book the
    // products (whole numbers, comma-separated; anything else raises before any write). A
    // failed renewal is not raised: it marks the management totals for recalculation.
    static void SetLastUpdateDate(TDbState* aState, const QString& AProductNumberCSV, bool AUsePO);

protected:
    TBaseCriteria* GetCriteria() override;

    // The conditions the product fails for the period at the hotel, as the product manager
    // judges them with the day colour checked (ReservationMXProducts.cpp).
    virtual QList<TReservationProductCondition> ProductConditionsFailed(int AProductNumber, int AHotelNumber,
                                                                        TDateTime AStart, TDateTime AEnd);

private:
    // Deletes the lock rows this manager inserted: in the manager's state's transaction
    // while this thread holds it, else committed on a state of its own. False when a row
    // could not be deleted; it stays listed. Raises when no state can write the release.
    bool ReleaseLocks();
    // The same where a failure must not stop the caller (destruction, a refused load).
    void ReleaseLocksQuietly();
    void ValidateAllotments();
    void ValidateGuestRows();
    void ValidateRoomLines(bool IgnoreProductConditions);
    // Adds one error per failed condition of every period, codes from AFirstCode.
    void ValidateProducts(const QString& ATableName, int ARecordNo, const QList<TReservationProductPeriod>& APeriods,
                          int AHotelNumber, int AFirstCode);
    int HeadHotelNumber();
    // Looks the outside references of the criteria up and puts the rows found into its
    // reference criterion; false when a reference matched nothing.
    bool ResolveExternalReferences();
    TDataSet& Halls();

    bool FCRSNotFound = false;
    bool FModifyAllotment = false;
    // The lock rows (of lbfChangeRes) that LoadData inserted and the manager still holds.
    struct TManagerLocks {
        int Reference = 0;
        int User = 0;
        QList<int> Guests;
    } FLocks;
    // Owned as components; each load replaces them.
    TReservationMainFX* FReservationMain = nullptr;
    TReservationFX* FReservation = nullptr;
    TReservationRoomLineXTabFX* FReservationRoomLineXTab = nullptr;
    TReservationRoomLineFX* FReservationRoomLine = nullptr;
    TReservationNoteFX* FReservationNote = nullptr;
    TReservationAddressFX* FReservationAddress = nullptr;
    THallLineFX* FHallLine = nullptr;
    // The halls the search's hall column looks up in, read at the first search that shows it.
    THallFX* FHalls = nullptr;

    // --- prices of the loaded rows (ReservationMXPrices.cpp)
public:
    // The first-day price and total of a pre-charge up to APayToDate (at the latest the
    // booked departure), not written: of the guest row of aGuestNumber on the room line at
    // record ARecordNumber, or (aGuestNumber 0) of that room line priced as room type
    // PayTypeNumber (-1: its booked type). False for a negative guest number, data not
    // loaded, a row not found, or a room line of a named guest.
    bool PriceCalculatePreCharge(int ARecordNumber, int aGuestNumber, TDateTime APayToDate, int PayTypeNumber,
                                 Currency& ArrivalPrice, Currency& TotalPrice);
    // Prices every hall line of the reservation with a known product and a price not set by
    // hand over the hotel days that begin at AArrDayStarts ("hh:nn"), and writes them on AXState.
    static void RecalcHallPrices(TDbState* AXState, int aReferenceNumber, const QString& AArrDayStarts);
    // The same with the day start as a time; a main reservation of a group keeps its prices.
    static void HallPricesRecalc(TDbState* AXState, int aReferenceNumber, TDateTime AArrDayStarts);
    // Loads the reservation on a connection of its own and gives every row whose day price
    // changes during the stay its price periods (plus products), committed only when all
    // was written. False, logged and rolled back on a failure.
    bool GenerateAutoPlusProductForReservation(int aReferenceNumber);

protected:
    // One period's first-day price and total: from the product prices, or from a hand-set
    // price (with the product's add-ons, or per day, room and, when priced per person, person).
    static void CalculatePrice(int ARoomTypeNumber, int ANumberOfRooms, int AProductNumber, int AAdults, int AChildren1,
                               int AChildren2, TDateTime AArrival, TDateTime ADeparture, Currency APrice,
                               bool APriceOverwritten, Currency& AFirstPrice, Currency& ATotalPrice);
    static void CalculatePrice(int ARoomTypeNumber, int ANumberOfRooms, int AProductNumber, int AAdults, int AChildren1,
                               int AChildren2, TDateTime AArrival, TDateTime ADeparture, Currency APrice,
                               bool APriceOverwritten, int ADay1, int ADay2, Currency& AFirstPrice, Currency& ATotalPrice)
    {
        (void)ADay1;
        (void)ADay2;
        CalculatePrice(ARoomTypeNumber, ANumberOfRooms, AProductNumber, AAdults, AChildren1, AChildren2, AArrival,
                       ADeparture, APrice, APriceOverwritten, AFirstPrice, ATotalPrice);
    }
    // Prices the current guest row in place (on the current room line's booked type); the
    // caller posts. Nothing for a main row, a closed data class or a line without a type.
    static void RecalculatePriceRES(TReservationFX* AReservation, TReservationRoomLineXTabFX* AReservationRoomLineXTab,
                                    TReservationAddressFX* AReservationAddress, TReservationRoomLineFX* AReservationRoomLine);
    // The current guest row's price from AArrival to ADeparture (-1: its own, or its linked
    // group's; never past that departure), not written. False when the row cannot be priced.
    static bool RecalculatePriceRES(TReservationFX* AReservation, TReservationRoomLineXTabFX* AReservationRoomLineXTab,
                                    TReservationAddressFX* AReservationAddress, TReservationRoomLineFX* AReservationRoomLine,
                                    TDateTime ADeparture, TDateTime AArrival, Currency& ATotalPrice, Currency& AFirstPrice);
    // Prices the current room line in place when it belongs to the main row (named guests'
    // lines are priced on their guest rows) and refreshes the current guest row's currency
    // rate; the caller posts the line.
    static void RecalculatePriceRL(TReservationRoomLineFX* AReservationRoomLine,
                                   TReservationRoomLineXTabFX* AReservationRoomLineXTab, TReservationFX* AReservation,
                                   TReservationAddressFX* AReservationAddress);
    // The current room line's price as room type ARoomTypeNumber from AArrival to ADeparture
    // (-1: the line's own; never past its departure), not written. False for a line of a
    // named guest.
    static bool RecalculatePriceRL(TReservationRoomLineFX* AReservationRoomLine,
                                   TReservationRoomLineXTabFX* AReservationRoomLineXTab, TReservationFX* AReservation,
                                   TReservationAddressFX* AReservationAddress, int ARoomTypeNumber, TDateTime ADeparture,
                                   TDateTime AArrival, Currency& ATotalPrice, Currency& AFirstPrice);

    // --- editing the loaded rows (ReservationMXEditing.cpp). A row is named by its record
    // number in its data class and a guest number: 0 a room line, above 0 a guest row, below
    // 0 none. A row not found, or nothing loaded, gives false (or 0) and changes nothing; the
    // changes stay in the loaded rows until ApplyData.
public:
    // The room line's booked type, with the line's price recalculated on ARecalcPrice. False
    // for a type below 1 or the line's own type.
    bool SetBookedTypeNumber(int ARecordNumber, int ARoomTypeNumber, bool ARecalcPrice);
    // Books the line as the head's hotel's room type of the same chain type; that type, 0
    // when there is none.
    int MapRoomType(int ARecordNumber, bool ARecalcPrice);
    // A departure at or before the arrival's time of day leaves a minute after it.
    bool SetDepartureDate(int ARecordNumber, int aGuestNumber, TDateTime ADeparture);
    bool SetAdults(int ARecordNumber, int aGuestNumber, int AAdults);
    // Adults and no children: always on a room line, on a guest row when the adults change.
    bool SetPaxOnAdults(int ARecordNumber, int aGuestNumber, int AAdults);
    // AFieldName: ProductNumber2 to ProductNumber4, else (also empty) ProductNumber. A
    // product below 1 clears the column; one whose price may not be set by hand clears the
    // period's hand-set flag. Raises for a product that does not exist.
    bool SetProductNumber(int ARecordNumber, int aGuestNumber, int AProductNumber, const QString& AFieldName);
    // Of the head; below 1 clears it.
    bool SetAllotmentNumber(int ARecordNumber, int AAllotmentNumber);
    // Of the guest row; below 1 clears it.
    bool SetMethodOfPayment(int ARecordNumber, int AWareNumber);
    int GetGuestNumber(int ARecordNumber);
    int GetRoomTypeNumberFromRL(int ARecordNumber);
    // Adults and children of the room line.
    int GetPAXFromRL(int ARecordNumber);
    int GetProductNumber(int ARecordNumber, int aGuestNumber, const QString& AFieldName);
    // The dates of the product period that AFieldName names (any other name: the whole stay)
    // of the current row of the level, or of the row at ARecordNumber.
    bool GetArrivalAndDeparture(int aGuestNumber, TDateTime& Arrival, TDateTime& Departure, const QString& AFieldName);
    bool GetArrivalAndDeparture(int ARecordNumber, int aGuestNumber, TDateTime& Arrival, TDateTime& Departure,
                                const QString& AFieldName);
    bool GetSegmentAndPointOfSale(int aReferenceNumber, int aGuestNumber, int& SegmentNumber, int& PointOfSaleNumber);

private:
    // The data class of the level of aGuestNumber; null below 0.
    TExtQuery* LevelRows(int aGuestNumber) const;
    // Makes the row current; AOperation gets "1" (room line) or "2" (guest row) in the error
    // report.
    bool LocateLevelRow(int ARecordNumber, int aGuestNumber, const QString& AOperation);
    // Makes the guest row of the current room line's first link current; false without one.
    bool LocateGuestRowOfLine();
    // Prices the edited row of the level again, on its room line or guest row.
    void RecalculateEditedRow(int aGuestNumber);
};
