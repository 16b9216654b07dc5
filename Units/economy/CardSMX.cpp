#include "Units/economy/CardSMX.h"

#include "Units/foundation/LikePattern.h"

namespace {

const QString CardNumberTag = QStringLiteral("CardNumber");
const QString CardDigitsParam = QStringLiteral("CardDigits");

}   // namespace

QString TCardLocaterSMX::NormalizedCardNumber(const QString& ACardNumber)
{
    qsizetype start = 0;
    while (start < ACardNumber.size() - 1 && (ACardNumber.at(start).unicode() < 33 || ACardNumber.at(start) == QLatin1Char('0')))
        ++start;
    QString digits;
    for (qsizetype i = start; i < ACardNumber.size(); ++i) {
        const QChar c = ACardNumber.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

bool TCardLocaterSMX::CheckCard(const QString& APattern, const QString& ACardString, const QString& ACardNumber)
{
    FParser.Parse(ACardString, APattern);
    return NormalizedCardNumber(FParser.GetValueByName(CardNumberTag)) == NormalizedCardNumber(ACardNumber);
}

QList<TCardRec> TCardLocaterSMX::GetMatchingExistingCards(const QString& ACardNumber)
{
    // Digits only: no pattern character of the server.
    const QString digits = NormalizedCardNumber(ACardNumber);
    // Every card string would hold an empty number, and every template that does not read
    // one would pass it.
    if (digits.isEmpty())
        return {};
    // Bound: the digits stay out of the statement and so out of its error texts.
    TFX cards(nullptr, FState);
    cards.SelectSQL().Add(QStringLiteral("SELECT * FROM Card WHERE CardString LIKE :%1 AND Inactive = 0").arg(CardDigitsParam));
    cards.CreateSQL();
    cards.ParamByName(CardDigitsParam).SetAsString(LikePattern::Containing(digits));
    cards.Open();
    if (cards.IsEmpty())
        return {};
    TFX templates(nullptr, FState);
    templates.SelectSQL().Add(QStringLiteral("SELECT * FROM CardTemplate"));
    templates.Open();

    QList<TCardRec> matching;
    for (cards.First(); !cards.Eof(); cards.Next()) {
        const QString cardString = cards.FieldByName(QStringLiteral("CardString"))->AsString();
        for (templates.First(); !templates.Eof(); templates.Next()) {
            if (CheckCard(templates.FieldByName(QStringLiteral("RegularExpression"))->AsString(), cardString, ACardNumber))
                matching.append({cards.FieldByName(QStringLiteral("PK_Card"))->AsInteger(),
                                 templates.FieldByName(QStringLiteral("PK_CardTemplate"))->AsInteger()});
        }
    }
    return matching;
}
