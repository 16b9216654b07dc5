#pragma once
// The arrangement records that the arrangement-line data class itself takes: a line as a
// search key, a line to be changed on several sub-reservations, and how the ware plan
// searches reservations. They sit here, below the data classes, so that both the data class
// and the arrangement engine above it (conference/ArrangementTL.h) hand them on.
#include "Platform/rtl/Currency.h"

#include <QString>

class TDbState;

// How the ware plan searches reservations.
enum class TWarePlanSearchType {
    wpstUnknown,         // no reservation search
    wpstRef,             // by reservation numbers
    wpstMainCourseRef,   // by main (course) reservation numbers, taking their sub-reservations
};

// One arrangement line as a search key; the fields mean the same-named columns of
// ArrangementLines.
struct TArrangementLineData {
    TDbState* State = nullptr;
    int ArrangementLineNumber = 0;
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    QString Date;   // "yyyymmdd"
    QString Time;
    QString DepartureTime;
    int PacketItemNumber = 0;
    int WareNumber = 0;
    Currency Price;
    int Pieces = 0;
    QString WareText;
    QString PlaceText;
    QString Note;
    int FK_PacketChargeDepartment = 0;
    int HallNumber = 0;
    int FK_HallLineNumber = 0;
    int FK_HallNumber = 0;
    QString PacketItemTime;
    bool WareHasRule = false;
};

// One line to be changed on several sub-reservations of a main reservation.
struct TArrangementMultiRes {
    TDbState* State = nullptr;
    int SrcArrangementLineNumber = 0;   // the source line
    int MainCourseRefno = 0;            // the main reservation
    QString RefNosToChangeCSV;          // the sub-reservations, comma-separated
    QString Date;                       // "yyyymmdd"
    int PacketItemNumber = 0;
};
