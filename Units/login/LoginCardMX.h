#pragma once
// TLoginCardMX: the login cards of the staff. A card string read on the card reader is a
// card of the card register; it is a login card when it carries the login card type, and it
// is a member of staff's while a link of his to it is in force. The login dialog asks here
// whose a swiped card is; the staff set-up assigns and ends the links, each change written
// to the event log.
#include "Units/foundation/BaseCL.h"
#include "Units/login/CardTL.h"

#include <QString>

class TDbState;

class TLoginCardMX : public TBaseCL {
public:
    // Makes the card string a login card of the user under AState: adds the card when it does
    // not exist ("Card created"), gives it the login card type when it lacks it, and links
    // it to the user ("Assigned card to Personnel"). Raises when the login card type does not
    // exist.
    static void AssignCard(TDbState* AState, const QString& ACardString, int AUserIDNumber);
    // Ends the user's link to the card ("Personnel card deleted").
    static void DeleteCard(TDbState* AState, int AUserIDNumber, int FK_Card);
    // Whether the user has a card link in force, and its card.
    static bool CardExists(int AUserIDNumber, int& FK_Card);
    // Whether the card string is a card linked in force to a member of staff, and whose.
    static bool CardAssigned(const QString& ACardString, int& FK_Card, int& UserIDNumber);
    // The same for a card that also carries the card type.
    static bool CardAssigned(const QString& ACardString, int& FK_Card, int& UserIDNumber, TCardType CardType);
    // First name, a blank and last name of the user in the shared staff list.
    static bool GetUserFullName(int AUserIDNumber, QString& UserFullname);

    // Writes the event-log entry under AState: the signed-in user (0 when none) at the
    // system date and the current time of day; its log number.
    static int LogEntry(TDbState* AState, const QString& AText);

    // The event-log texts of the card links.
    static const QString LogCardCreated;       // "Card created"
    static const QString LogCardAssigned;      // "Assigned card to Personnel"
    static const QString LogCardDeleted;       // "Personnel card deleted"
};
