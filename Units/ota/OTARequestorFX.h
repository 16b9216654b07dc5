#pragma once
// TOTARequestorFX: the data class of table OTARequestor, the outside systems (channel
// managers, booking engines and the like) that exchange OTA messages with the hotels. New
// rows take their number from the requestors' number series; the class functions find a
// requestor by its code and name the known outside system behind a requestor.
#include "Units/tables/BaseOTARequestorFX.h"

#include <QString>

class TOTARequestorFX : public TBaseOTARequestorFX {
public:
    using TBaseOTARequestorFX::TBaseOTARequestorFX;

    // The number of the first requestor with that code; -1 without one.
    static int IDByCode(const QString& ARequestorCode);
    // The position of the requestor's trimmed code in the list of known requestor codes,
    // counted from -1 (the code "?") to 33; -1 for an unknown code or a missing row. The
    // comparison is exact and case-sensitive.
    static int GetOTARequestorName(int ARequestorID);
    // The known requestor codes in ordinal order, the first being "?".
    static const QStringList& KnownRequestorCodes();

    // Prepares the requestors with the hotel (number and customer number) of each of their
    // hotel configurations; the caller opens.
    void SelectRequestorKeys();

    // A new row of the client dataset gets the next number of the requestors' series.
    void ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data) override;
};
