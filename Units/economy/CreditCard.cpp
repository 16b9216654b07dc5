#include "Units/economy/CreditCard.h"

#include <algorithm>
#include <initializer_list>

using CreditCard::TCreditCardError;
using CreditCard::TCreditCardErrors;

namespace {

// What a masked number shows at most, at its start and at its end, and what it hides at least.
constexpr int MaskShownHead = 6;
constexpr int MaskShownTail = 4;
constexpr int MaskHiddenLeast = 6;

bool IsMaskCharacter(QChar AChar)
{
    return AChar == u'X' || AChar == u'x' || AChar == u'*';
}

QString Digits(const QString& AText)
{
    QString digits;
    digits.reserve(AText.size());
    for (const QChar c : AText)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

constexpr uint32_t Lengths(std::initializer_list<int> ALengths)
{
    uint32_t mask = 0;
    for (const int length : ALengths)
        mask |= uint32_t(1) << (length - CreditCardMinDigits);
    return mask;
}

TCreditCardType TypeOfDigits(const QString& ADigits)
{
    const auto& types = CreditCardTypes();
    // From the last row up: a general prefix after a specific one wins.
    for (int i = CreditCardTypeCount - 1; i > 0; --i)
        if (ADigits.startsWith(types[std::size_t(i)].Prefix))
            return TCreditCardType(i);
    return TCreditCardType::ccInvalid;
}

// ISO/IEC 7812 modulus 10.
bool LuhnHolds(const QString& ADigits)
{
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = ADigits.size() - 1; i >= 0; --i) {
        int digit = ADigits.at(i).unicode() - u'0';
        if (doubled) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

}   // namespace

const std::array<TCreditCardRecord, CreditCardTypeCount>& CreditCardTypes()
{
    static const QString diners = QStringLiteral("Diners Club/Carte Blanche");
    static const QString amex = QStringLiteral("American Express");
    static const QString master = QStringLiteral("Mastercard");
    static const QString masterEuro = QStringLiteral("Mastercard/Eurocard");
    static const std::array<TCreditCardRecord, CreditCardTypeCount> types{{
        {QString(), QStringLiteral("Invalid"), 0},
        {QStringLiteral("2014"), QStringLiteral("enRoute"), 9},
        {QStringLiteral("2149"), QStringLiteral("enRoute"), 9},
        {QStringLiteral("300"), diners, 5},
        {QStringLiteral("301"), diners, 5},
        {QStringLiteral("302"), diners, 5},
        {QStringLiteral("303"), diners, 5},
        {QStringLiteral("304"), diners, 5},
        {QStringLiteral("305"), diners, 5},
        {QStringLiteral("34"), amex, 4},
        {QStringLiteral("361480"), QStringLiteral("Diners Club (DK)"), 5},
        {QStringLiteral("36"), diners, 5},
        {QStringLiteral("3747"), QStringLiteral("American Express (DK)"), 4},
        {QStringLiteral("37"), amex, 4},
        {QStringLiteral("38"), diners, 5},
        {QStringLiteral("4571"), QStringLiteral("VISA/Dankort"), 1},
        {QStringLiteral("417500"), QStringLiteral("VISA Electron (DK)"), 1},
        {QStringLiteral("4"), QStringLiteral("VISA"), 1},
        {QStringLiteral("5019"), QStringLiteral("Dankort"), 8},
        {QStringLiteral("5100"), masterEuro, 2},
        {QStringLiteral("51"), master, 2},
        {QStringLiteral("52"), master, 2},
        {QStringLiteral("53"), master, 2},
        {QStringLiteral("541303"), masterEuro, 2},
        {QStringLiteral("54"), master, 2},
        {QStringLiteral("55"), master, 2},
        {QStringLiteral("6011"), QStringLiteral("Discover"), 7},
    }};
    return types;
}

uint32_t CreditCardLengthMask(TCreditCardType AType)
{
    switch (AType) {
    case TCreditCardType::ccDiners1:
    case TCreditCardType::ccDiners2:
    case TCreditCardType::ccDiners3:
    case TCreditCardType::ccDiners4:
    case TCreditCardType::ccDiners5:
    case TCreditCardType::ccDiners6:
    case TCreditCardType::ccDinersDK:
    case TCreditCardType::ccDiners7:
    case TCreditCardType::ccDiners8:
        return Lengths({14});
    case TCreditCardType::ccAmericanExpress1:
    case TCreditCardType::ccAmericanExpress2:
    case TCreditCardType::ccAmericanExpress3:
        return Lengths({15});
    case TCreditCardType::ccVisaDK:
    case TCreditCardType::ccVisaElectronDK:
    case TCreditCardType::ccVisa:
    case TCreditCardType::ccDankort:
        return Lengths({13, 16});
    case TCreditCardType::ccMasterCardEuroCard1:
    case TCreditCardType::ccMasterCard1:
    case TCreditCardType::ccMasterCard2:
    case TCreditCardType::ccMasterCard3:
    case TCreditCardType::ccMasterCardEuroCard2:
    case TCreditCardType::ccMasterCard4:
    case TCreditCardType::ccMasterCard5:
    case TCreditCardType::ccDiscover:
        return Lengths({16});
    // No length is allowed for enRoute: such numbers are refused by length.
    case TCreditCardType::ccInvalid:
    case TCreditCardType::ccEnRoute1:
    case TCreditCardType::ccEnRoute2:
        return 0;
    }
    return 0;
}

TCreditCard::TCreditCard(TComponent* AOwner) : TComponent(AOwner) {}

QString TCreditCard::MaskCardNumber(const QString& AText, QChar AMask)
{
    const auto isPlace = [](QChar c) { return (c >= u'0' && c <= u'9') || IsMaskCharacter(c); };
    int places = 0;
    for (const QChar c : AText)
        places += isPlace(c) ? 1 : 0;
    const int shown = std::max(0, places - std::max(places - MaskShownHead - MaskShownTail, MaskHiddenLeast));
    const int tail = std::min(MaskShownTail, shown);
    const int head = std::min(MaskShownHead, shown - tail);
    QString masked = AText;
    int place = 0;
    for (QChar& c : masked) {
        if (!isPlace(c))
            continue;
        if (place >= head && place < places - tail && !IsMaskCharacter(c))
            c = AMask;
        ++place;
    }
    return masked;
}

QString TCreditCard::BlurCardNumber(const QString& ACreditCardNumber)
{
    return MaskCardNumber(Digits(ACreditCardNumber));
}

TCreditCardType TCreditCard::GetCreditCardType(const QString& ACreditCardNumber)
{
    return TypeOfDigits(Digits(ACreditCardNumber));
}

uint8_t TCreditCard::GetCreditCardTypeNumber(const QString& ACreditCardNumber)
{
    return CreditCardTypes()[std::size_t(GetCreditCardType(ACreditCardNumber))].Number;
}

TCreditCardError TCreditCard::ValidCardNumber(const QString& ACreditCardNumber)
{
    const QString digits = Digits(ACreditCardNumber);
    if (digits.isEmpty())
        return TCreditCardError::cceNone;
    const TCreditCardType type = TypeOfDigits(digits);
    if (type == TCreditCardType::ccInvalid)
        return TCreditCardError::cceInvalidCardNumber;
    const int length = int(digits.size());
    if (length > CreditCardMaxDigits || length < CreditCardMinDigits)
        return TCreditCardError::cceInvalidCardNumber;
    if ((CreditCardLengthMask(type) & (uint32_t(1) << (length - CreditCardMinDigits))) == 0)
        return TCreditCardError::cceInvalidCardNumber;
    if (type == TCreditCardType::ccEnRoute1 || type == TCreditCardType::ccEnRoute2)
        return TCreditCardError::cceNone;
    return LuhnHolds(digits) ? TCreditCardError::cceNone : TCreditCardError::cceInvalidCardNumber;
}

TCreditCardError TCreditCard::ValidExpireDate(TDateTime AExpireDate)
{
    if (AExpireDate.Value() < 1.0 || AExpireDate.Value() >= Date().Value())
        return TCreditCardError::cceNone;
    return TCreditCardError::cceCardExpired;
}

TCreditCardErrors TCreditCard::ValidCard(const QString& ACreditCardNumber, TDateTime AExpireDate)
{
    return TCreditCardErrors{ValidExpireDate(AExpireDate), ValidCardNumber(ACreditCardNumber)};
}

void TCreditCard::SetNumber(const QString& Value)
{
    FNumber = Digits(Value);
}

QString TCreditCard::CardName() const
{
    return CreditCardTypes()[std::size_t(CardType())].Name;
}
