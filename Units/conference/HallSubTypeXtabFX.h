#pragma once
// THallSubTypeXtabFX: which sub types a hall belongs to (table
// ConferenceRoomSubTypeRoomsEXTab, one row per hall and sub type). The hall manager reads
// and saves a hall's sub types as the text of their quoted names; links are written on the
// caller's state so that they join its transaction.
#include "Units/tables/BaseConferenceRoomSubTypeRoomsEXTabFX.h"

#include <QString>

class TDbState;

class THallSubTypeXtabFX : public TBaseConferenceRoomSubTypeRoomsEXTabFX {
public:
    using TBaseConferenceRoomSubTypeRoomsEXTabFX::TBaseConferenceRoomSubTypeRoomsEXTabFX;

    // Inserts the link on AState unless it exists there already.
    static void Add(TDbState* AState, int AConferenceRoomSubtypeNumber, int AConferenceRoomNumber);
    static bool Exists(int AConferenceRoomSubtypeNumber, int AConferenceRoomNumber);
    static void Remove(TDbState* AState, int AConferenceRoomSubtypeNumber, int AConferenceRoomNumber);
    // Every link of the hall.
    static void RemoveAll(TDbState* AState, int AConferenceRoomNumber);
    // On AXState, through the client dataset and one apply: every link whose column
    // AFieldName (a column of the table) equals AValue.
    void DeleteByFieldName(TDbState* AXState, const QString& AFieldName, int AValue);
    static void DeleteByHallId(TDbState* AXState, int AHallNumber);
    static void DeleteBySubTypeId(TDbState* AXState, int ASubTypeNumber);
    // The texts of the hall's sub types, each in double quotes, joined by ","; empty without.
    static QString GetHallSubtypes(int AConferenceRoomNumber);
    // Prepares (the caller opens) the texts of the hall's sub types, for NameAsCSV.
    void OpenWithHallNumber(int HallNumber);
    // The Text of the current row and of every row after it, joined by ", "; empty at the
    // end of the rows. Moves to the end.
    QString NameAsCSV();
};
