#pragma once
// TArrangementLinesDeletedFX and TArrangementLinesDepDeletedFX: what a user took away from a
// reservation's generated arrangement (tables ArrangementLinesDeleted and
// ArrangementLinesDepDeleted): a deleted line as a copy with its room or hall line, and a
// department taken off a line. The engine asks them before it generates a line again, moves
// them with the lines and clears them when the arrangement is made afresh. Every operation
// runs on the state it is given, inside the caller's transaction.
#include "Units/conference/ArrangementTL.h"
#include "Units/tables/BaseArrangementLinesDeletedFX.h"
#include "Units/tables/BaseArrangementLinesDepDeletedFX.h"

#include <QString>

#include <map>
#include <set>
#include <tuple>

class TDbState;

class TArrangementLinesDeletedFX : public TBaseArrangementLinesDeletedFX {
public:
    using TBaseArrangementLinesDeletedFX::TBaseArrangementLinesDeletedFX;

    // A row of the reservation, guest, line, date, packet item and packet-item time.
    static bool Exists(const TArrangementLineParams& AParams);
    // The user deleted the line AParams describes: on the guest row or the reservation as a
    // whole (guest 0), by packet item or packet-item ware; the time-bound checks only with a
    // time.
    static bool IsArrangementLineUserDeleted(const TArrangementLineParams& AParams);
    // The pieces deleted of that date, packet item (or ware) and time, each distinct row once.
    static int GetArrangementLineUserDeletedPieces(const TArrangementLineParams& AParams, bool AUseWareNumber);
    static bool IsArrLineLineNumberDeleted(TDbState* AState, int AReferenceNumber, int ALineNumber, const QString& ADate, int APacketItemNumber,
                                           const QString& APacketItemTime);
    static bool ExistsDeletedLines(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // The guest has rows of its room lines.
    static bool ExistsDeletedLinesRL(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // The reservation's rows: the guest's, or with AForceRecreate every guest's.
    static void ClearArrangementLineUserDeleted(TDbState* AState, int AReferenceNumber, int AGuestNumber, bool AForceRecreate);
    // The rows of a room or hall line; a failure is reported silently, never raised.
    static void DeleteArrangementLineForLineNumber(TDbState* AState, int ALineNumber);
    // The guest's rows that are not of a hall line of the reservation.
    static void DeleteArrDeletedLineForRoomlines(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // Guest rows whose room or hall line is gone; a failure is reported silently.
    static void CleanupOrphantDeletedLines(TDbState* AState, int AReferenceNumber);
    // The rows of one deleted line to a new date.
    static void MoveArrangementlineDeletedDate(TDbState* AState, const TArrangementLineParams& AParams, TDateTime ANewDate);
    // Copies the reservation's rows (guest 0) to the guest's room line, each once; hall
    // lines' rows stay with the reservation. Nothing for a line of 0.
    static void UpdateDeletedLinesForNamelist(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ALineNumber);

    // The reservation's deleted lines.
    void SelectForUserDeletedLines(int AReferenceNumber);
};

// The pieces a user deleted of one reservation, read once, by date, packet item and
// packet-item time: what GetArrangementLineUserDeletedPieces gives by packet item, for a
// run that asks it line by line while it writes no deletions.
class TUserDeletedPieces {
public:
    TUserDeletedPieces(TDbState* AState, int AReferenceNumber);
    int Of(const QString& ADate, int APacketItemNumber, const QString& APacketItemTime) const;

private:
    // Texts folded as the columns compare them (ASCII letters without case, trailing blanks
    // left out).
    using TKey = std::tuple<QString, int, QString>;
    static TKey Key(const QString& ADate, int APacketItemNumber, const QString& APacketItemTime);
    std::map<TKey, std::set<int>> FPieces;   // the distinct pieces of each key
};

class TArrangementLinesDepDeletedFX : public TBaseArrangementLinesDepDeletedFX {
public:
    using TBaseArrangementLinesDepDeletedFX::TBaseArrangementLinesDepDeletedFX;

    // The department was taken off the line AParam describes, on AParam's state.
    static bool Exists(const TArrangementLineParams& AParam, int APK_DepartmentNumber);
    // Deletes those rows; a guest of 0 takes every guest's.
    static void Remove(const TArrangementLineParams& AParam, int APK_DepartmentNumber);
    static void ClearDeletedDeps(TDbState* AState, int AReferenceNumber);
    // The departments taken off any line of the reservation: a department not among them
    // was taken off none of its lines.
    static std::set<int> DepartmentsOfReservation(TDbState* AState, int AReferenceNumber);
    // Whether a user took any department off any line of the reservation, a row without a
    // department included.
    static bool AnyOfReservation(TDbState* AState, int AReferenceNumber);
    static void MoveArrangementlineDepDeletedDate(TDbState* AState, const TArrangementLineParams& AParams, TDateTime ANewDate);
};
