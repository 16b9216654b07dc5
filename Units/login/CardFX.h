#pragma once
// TCardFX: the card register, table Card. A card is registered once, as the text a card
// reader delivers (the card string), and then linked to what it stands for: a member of
// staff (PersonnelCardXTab), a reservation, a folio, a customer or a gift token. LogNumber
// is the suite's event-log entry (TLogVelkadoFX) of the card's creation.
//
// A card string identifies its holder: it is never written to the program log.
#include "Units/tables/BaseCardFX.h"

#include <QString>

class TDbState;

class TCardFX : public TBaseCardFX {
public:
    using TBaseCardFX::TBaseCardFX;

    // Inserts an active card under aState; the PK_Card the database gave it.
    static int CardAdd(TDbState* aState, const QString& aCardString, int aLogNumber, const QString& AControlNo);
    // Whether a card of that string exists; PK_Card is the newest of them (0 when none).
    static bool CardExist(const QString& aCardString, int& PK_Card);
    static void CardUpdate(TDbState* aState, int PK_Card, const QString& aCardString);
    // The card string of the card; false (and the string unchanged) when there is none.
    static bool GetCardString(int PK_Card, QString& CardString);
    // The card string of the newest card (by LogNumber) whose track data carries the card
    // number: after a "^" and before a blank, or between "& " and "?" in a string framed by
    // blanks; and that is a "tpbc" track. The number is matched as typed: "%", "_" and "["
    // in it are no wildcards. Empty and false when none matches.
    static bool GetCardStringByCardNo(const QString& aCardNo, QString& CardString);
    // The card string of a card number: empty for an empty number, the registered one when
    // GetCardStringByCardNo finds it, otherwise ";", the number and "?".
    static QString DummyCardGenerate(const QString& aCardNumber);
    // As DummyCardGenerate, but a new string pads the number with leading zeros to 37
    // characters.
    static QString HostelCardGenerate(const QString& aCardNumber);

    // A text matched by LIKE as it stands: the pattern characters in brackets.
    static QString LikeLiteral(const QString& AText);

private:
    static QString GenerateCardString(const QString& aCardNumber, int APadTo);
};
