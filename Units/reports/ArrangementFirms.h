#pragma once
// The head data of a reservation that the name-list and arrangement reports print above its
// guests: the booker (firm, contact, shown party with address and phone lines), who created
// and last changed it and when, the stay, the status, its three note pages, the type's text,
// internal and external pax and the guest type. Read straight from the database for one
// reservation; no dataset is left open.
#include <QString>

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

class TArrangementFirms {
public:
    // The reservation's head data (a negative AGuestNumber asks for guest 0); with
    // AOnlyNote only its three trimmed note pages. A database error is raised.
    static TFullFirmData GetFullData(int AReferenceNumber, bool AOnlyNote, int AGuestNumber);
    // The display text of a reservation type, from the hotel's header settings.
    static QString ReservationTypeText(int AType);
};
