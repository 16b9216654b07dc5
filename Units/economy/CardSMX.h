#pragma once
// TCardLocaterSMX: finds the existing cards that carry a card number. A card's stored card
// string is its whole track; the card templates (table CardTemplate) tell where the number
// sits in it. Numbers compare as their digits, leading blanks and zeros dropped, so
// "0012 3456" and "123456" are one number.
//
//     TCardLocaterSMX locater;
//     for (const TCardRec& card : locater.GetMatchingExistingCards(typed)) ... card.PK_Card ...
#include "Units/data/ExtQuery.h"
#include "Units/economy/RegExTemplateParser.h"

#include <QList>
#include <QString>

class TDbState;

struct TCardRec {
    TCardRec() = default;
    TCardRec(int APK_Card, int APK_CardTemplate) : PK_Card(APK_Card), PK_CardTemplate(APK_CardTemplate) {}
    int PK_Card = 0;
    int PK_CardTemplate = 0;
    bool operator==(const TCardRec&) const = default;
};

// A plain data class without a table definition, for the locator's own selects.
class TFX : public TExtQuery {
public:
    using TExtQuery::TExtQuery;
};

class TCardLocaterSMX {
public:
    // Reads on AState; the default state without one.
    explicit TCardLocaterSMX(TDbState* AState = nullptr) : FState(AState) {}

    // Whether ACardString, read through the template APattern, carries ACardNumber in its
    // tag "CardNumber" (an empty number when the template has no such tag or does not
    // match).
    bool CheckCard(const QString& APattern, const QString& ACardString, const QString& ACardNumber);
    // Every pair of an active card whose card string holds the number's digits and a
    // template through which it carries the number: cards in the database's order, each
    // once per matching template. A number without digits carries no card: no pairs.
    QList<TCardRec> GetMatchingExistingCards(const QString& ACardNumber);

    // The digits of a card number after dropping leading blanks, control characters and
    // zeros (never the last character): "  0012-34" is "1234", "000" is "0".
    static QString NormalizedCardNumber(const QString& ACardNumber);

private:
    TDbState* FState;
    TTemplateParser FParser;
};
