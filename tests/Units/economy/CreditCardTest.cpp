// Card numbers: the type from the leading digits (the table searched from its last row up),
// the length and check-digit test, the expiry test against today, and the blurred form.
// Cases are named, never by their number: no test card number reaches the test's output.
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/DateTime.h"
#include "Units/economy/CreditCard.h"

#include <gtest/gtest.h>

namespace {

using CreditCard::TCreditCardError;
using CreditCard::TCreditCardErrors;

// The number with the check digit that completes its other digits, by modulus 10 worked out
// here, apart from the class under test.
QString WithCheckDigit(const QString& ADigits)
{
    for (int d = 0; d <= 9; ++d) {
        const QString number = ADigits + QString::number(d);
        int sum = 0;
        bool doubled = false;
        for (qsizetype i = number.size() - 1; i >= 0; --i) {
            int v = number[i].unicode() - u'0';
            if (doubled && (v *= 2) > 9)
                v -= 9;
            sum += v;
            doubled = !doubled;
        }
        if (sum % 10 == 0)
            return number;
    }
    return QString();
}

TEST(TCreditCardTest, NumbersAreTypedCheckedByLengthAndCheckDigit)
{
    struct TCase {
        const char* Name;
        QString Number;
        TCreditCardType Type;
        TCreditCardError Valid;
    } const cases[] = {
        {"visa test number with blanks", QStringLiteral("4111 1111 1111 1111"), TCreditCardType::ccVisa, TCreditCardError::cceNone},
        {"visa, last digit changed", QStringLiteral("4111 1111 1111 1112"), TCreditCardType::ccVisa,
         TCreditCardError::cceInvalidCardNumber},
        {"visa of 13 digits", WithCheckDigit(QStringLiteral("422222222222")), TCreditCardType::ccVisa, TCreditCardError::cceNone},
        {"visa of 15 digits, check digit holding", WithCheckDigit(QStringLiteral("41111111111111")), TCreditCardType::ccVisa,
         TCreditCardError::cceInvalidCardNumber},
        {"mastercard", QStringLiteral("5555-5555-5555-4444"), TCreditCardType::ccMasterCard5, TCreditCardError::cceNone},
        {"american express", QStringLiteral("378282246310005"), TCreditCardType::ccAmericanExpress3, TCreditCardError::cceNone},
        {"american express of 16 digits", WithCheckDigit(QStringLiteral("378282246310005")),
         TCreditCardType::ccAmericanExpress3, TCreditCardError::cceInvalidCardNumber},
        {"diners", QStringLiteral("30569309025904"), TCreditCardType::ccDiners6, TCreditCardError::cceNone},
        {"discover", QStringLiteral("6011111111111117"), TCreditCardType::ccDiscover, TCreditCardError::cceNone},
        {"dankort", WithCheckDigit(QStringLiteral("501900000000000")), TCreditCardType::ccDankort, TCreditCardError::cceNone},
        // enRoute has no allowed length: refused before its check-digit exemption.
        {"enroute", QStringLiteral("201400000000009"), TCreditCardType::ccEnRoute1, TCreditCardError::cceInvalidCardNumber},
        {"no known prefix", WithCheckDigit(QStringLiteral("999999999999999")), TCreditCardType::ccInvalid,
         TCreditCardError::cceInvalidCardNumber},
        {"too short", QStringLiteral("4111111"), TCreditCardType::ccVisa, TCreditCardError::cceInvalidCardNumber},
        {"29 digits", QStringLiteral("4") + QString(28, u'0'), TCreditCardType::ccVisa, TCreditCardError::cceInvalidCardNumber},
        {"empty", QString(), TCreditCardType::ccInvalid, TCreditCardError::cceNone},
        {"no digits", QStringLiteral("card -"), TCreditCardType::ccInvalid, TCreditCardError::cceNone},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCreditCard::GetCreditCardType(c.Number), c.Type);
        EXPECT_EQ(TCreditCard::ValidCardNumber(c.Number), c.Valid);
    }
    EXPECT_EQ(TCreditCard::GetCreditCardTypeNumber(QString()), 0);
    EXPECT_EQ(TCreditCard::GetCreditCardTypeNumber(QStringLiteral("4111 1111 1111 1111")), 1);
    EXPECT_EQ(TCreditCard::GetCreditCardTypeNumber(QStringLiteral("6011111111111117")), 7);
}

TEST(TCreditCardTest, AGeneralPrefixAfterASpecificOneShadowsIt)
{
    // Searched from the last row up, the later general row is found first: the specific
    // types are never the result.
    struct TCase {
        QString Prefix;
        TCreditCardType Type;
        TCreditCardType Shadowed;
        uint8_t Number;
    } const cases[] = {
        {QStringLiteral("4571"), TCreditCardType::ccVisa, TCreditCardType::ccVisaDK, 1},
        {QStringLiteral("417500"), TCreditCardType::ccVisa, TCreditCardType::ccVisaElectronDK, 1},
        {QStringLiteral("361480"), TCreditCardType::ccDiners7, TCreditCardType::ccDinersDK, 5},
        {QStringLiteral("3747"), TCreditCardType::ccAmericanExpress3, TCreditCardType::ccAmericanExpress2, 4},
        {QStringLiteral("5100"), TCreditCardType::ccMasterCard1, TCreditCardType::ccMasterCardEuroCard1, 2},
        {QStringLiteral("541303"), TCreditCardType::ccMasterCard4, TCreditCardType::ccMasterCardEuroCard2, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Prefix.toStdString());
        // The shadowed row does hold that prefix.
        EXPECT_EQ(CreditCardTypes()[std::size_t(c.Shadowed)].Prefix, c.Prefix);
        const QString number = c.Prefix + QString(10, u'0');
        EXPECT_EQ(TCreditCard::GetCreditCardType(number), c.Type);
        EXPECT_EQ(TCreditCard::GetCreditCardTypeNumber(number), c.Number);
    }
}

TEST(TCreditCardTest, TheLengthMasksAllowTheirTypesLengths)
{
    struct TCase {
        TCreditCardType Type;
        QList<int> Lengths;
    } const cases[] = {
        {TCreditCardType::ccDiners1, {14}},       {TCreditCardType::ccDiners8, {14}},
        {TCreditCardType::ccAmericanExpress2, {15}}, {TCreditCardType::ccVisaDK, {13, 16}},
        {TCreditCardType::ccDankort, {13, 16}},   {TCreditCardType::ccMasterCardEuroCard2, {16}},
        {TCreditCardType::ccDiscover, {16}},      {TCreditCardType::ccEnRoute2, {}},
        {TCreditCardType::ccInvalid, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Type));
        QList<int> allowed;
        for (int length = CreditCardMinDigits; length <= CreditCardMaxDigits; ++length)
            if (CreditCardLengthMask(c.Type) & (1u << (length - CreditCardMinDigits)))
                allowed << length;
        EXPECT_EQ(allowed, c.Lengths);
    }
}

TEST(TCreditCardTest, ExpiryCountsFromTodayAndZeroNeverExpires)
{
    const TFixedClock clock(EncodeDateTime(2026, 12, 29, 15, 30, 0, 0));
    struct TCase {
        const char* Name;
        TDateTime Expiry;
        TCreditCardError Result;
    } const cases[] = {
        {"today at midnight", EncodeDate(2026, 12, 29), TCreditCardError::cceNone},
        {"today, earlier than now", EncodeDateTime(2026, 12, 29, 8, 0, 0, 0), TCreditCardError::cceNone},
        {"tomorrow", EncodeDate(2026, 12, 30), TCreditCardError::cceNone},
        {"yesterday", EncodeDate(2026, 12, 28), TCreditCardError::cceCardExpired},
        {"yesterday, late", EncodeDateTime(2026, 12, 28, 23, 59, 0, 0), TCreditCardError::cceCardExpired},
        {"zero", TDateTime(0.0), TCreditCardError::cceNone},
        {"below one day", TDateTime(0.5), TCreditCardError::cceNone},
        {"long ago", EncodeDate(1900, 1, 1), TCreditCardError::cceCardExpired},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCreditCard::ValidExpireDate(c.Expiry), c.Result);
    }
}

TEST(TCreditCardTest, ValidCardHoldsBothResults)
{
    const TFixedClock clock(EncodeDate(2026, 12, 29));
    const TDateTime yesterday = EncodeDate(2026, 12, 28);
    const TDateTime nextYear = EncodeDate(2027, 12, 31);
    EXPECT_TRUE((TCreditCard::ValidCard(QStringLiteral("4111 1111 1111 1112"), yesterday) ==
                 TCreditCardErrors{TCreditCardError::cceCardExpired, TCreditCardError::cceInvalidCardNumber}));
    EXPECT_TRUE((TCreditCard::ValidCard(QStringLiteral("4111 1111 1111 1111"), nextYear) == TCreditCardErrors{TCreditCardError::cceNone}));
    EXPECT_TRUE((TCreditCard::ValidCard(QStringLiteral("4111 1111 1111 1111"), yesterday) ==
                 TCreditCardErrors{TCreditCardError::cceNone, TCreditCardError::cceCardExpired}));

    // The instance keeps the digits of what it is given and applies the same tests.
    TCreditCard card;
    EXPECT_EQ(card.Number(), QString());
    EXPECT_EQ(card.ExpireDate(), 0.0);
    EXPECT_EQ(card.ControlCode(), 0);
    card.SetNumber(QStringLiteral("5555-5555-5555-4444"));
    card.SetExpireDate(yesterday);
    card.SetControlCode(123);
    EXPECT_EQ(card.Number().size(), 16);
    EXPECT_FALSE(card.Number().contains(u'-'));
    EXPECT_EQ(card.CardType(), TCreditCardType::ccMasterCard5);
    EXPECT_EQ(card.CardName(), QStringLiteral("Mastercard"));
    EXPECT_EQ(card.BluredNumber(), QStringLiteral("555555XXXXXX4444"));
    EXPECT_EQ(card.ValidCardNumber(), TCreditCardError::cceNone);
    EXPECT_EQ(card.ValidExpireDate(), TCreditCardError::cceCardExpired);
    EXPECT_TRUE((card.ValidCard() == TCreditCardErrors{TCreditCardError::cceNone, TCreditCardError::cceCardExpired}));
    EXPECT_EQ(card.ControlCode(), 123);
    card.SetNumber(QString());
    EXPECT_EQ(card.CardName(), QStringLiteral("Invalid"));
}

TEST(TCreditCardTest, BlurringShowsAtMostTheFirstSixAndTheLastFour)
{
    struct TCase {
        QString Number;
        QString Blurred;
    } const cases[] = {
        {QStringLiteral("1234-5678-9012-3456"), QStringLiteral("123456XXXXXX3456")},
        {QStringLiteral("12345678901"), QStringLiteral("1XXXXXX8901")},
        {QStringLiteral("123456789012"), QStringLiteral("12XXXXXX9012")},
        {QStringLiteral("378282246310005"), QStringLiteral("37828XXXXXX0005")},
        {QStringLiteral("1234567890123456789"), QStringLiteral("123456XXXXXXXXX6789")},
        {QStringLiteral("12 34"), QStringLiteral("XXXX")},
        {QStringLiteral("1234567"), QStringLiteral("XXXXXX7")},
        {QString(), QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCreditCard::BlurCardNumber(c.Number), c.Blurred) << c.Number.toStdString();
}

TEST(TCreditCardTest, AMaskedNumberKeepsItsLayoutAndMasksToItself)
{
    struct TCase {
        QString Text;
        QChar Mask;
        QString Masked;
    } const cases[] = {
        {QStringLiteral("4111 1111 1111 1111"), u'X', QStringLiteral("4111 11XX XXXX 1111")},
        {QStringLiteral("940012345678"), u'*', QStringLiteral("94******5678")},
        {QStringLiteral("XXXXXXXXXXXX1234"), u'X', QStringLiteral("XXXXXXXXXXXX1234")},
        {QStringLiteral("411111XXXXXX1111"), u'*', QStringLiteral("411111XXXXXX1111")},
        {QStringLiteral("Visa 4111-1111-1111-1111 ok"), u'X', QStringLiteral("Visa 4111-11XX-XXXX-1111 ok")},
        {QStringLiteral("no number"), u'X', QStringLiteral("no number")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(TCreditCard::MaskCardNumber(c.Text, c.Mask), c.Masked);
        EXPECT_EQ(TCreditCard::MaskCardNumber(c.Masked, c.Mask), c.Masked);
    }
}

}   // namespace
