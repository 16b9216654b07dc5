// Card numbers, EAN codes, e-mail addresses, check digits, the password hash and encodings.
#include "Units/foundation/StringCL.h"

#include "Platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const QString CardPrefix = QStringLiteral("Wrong creditcard number:\r\r");

TEST(StringCLValidationTest, ValidCreditCard)
{
    struct Case {
        const char* Number;
        bool Valid;
        QString Message;
    };
    const Case cases[] = {
        {"4111 1111 1111 1111", true, U("VISA")},
        {"4111-1111-1111-1111", true, U("VISA")},
        {"4111 1111 1111 1112", false, CardPrefix + U("Bad checksum!")},
        {"4111-1111", false, CardPrefix + U("Length is incorrect!")},
        {"9111111111111111", false, CardPrefix + U("Unknown Card Type!")},
        {"41a1", false, CardPrefix + U("Invalid characters in cardnumber!")},
        {"", true, QString()},
        {"4571000000000001", true, U("VISA")},   // the later "4" row decides
        {"5555555555554444", true, U("Mastercard")},
        {"5100000000000008", true, U("Mastercard")},
        {"378282246310005", true, U("American Express")},
        {"37828224631000", false, CardPrefix + U("Length is incorrect!")},
        {"30569309025904", true, U("Diners Club/Carte Blanche")},
        {"6011111111111117", true, U("Discover")},
        {"41111111111111111111111111111", false, CardPrefix + U("Length is too long!")},
        {"201400000000001", true, U("enRoute")},   // no check digit on enRoute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        QString message = QStringLiteral("stale");
        EXPECT_EQ(TString::ValidCreditCard(QLatin1String(c.Number), message), c.Valid);
        EXPECT_EQ(message, c.Message);
    }
}

TEST(StringCLValidationTest, EanNumbers)
{
    EXPECT_TRUE(TString::ValidEANNumber(U("12-34"), 4, 5));
    EXPECT_FALSE(TString::ValidEANNumber(U("1234"), 5, 13));
    EXPECT_FALSE(TString::ValidEANNumber(U("12-345"), 4, 5));

    struct Case {
        const char* Value;
        int Min;
        int Max;
        bool Force;
        bool Ok;
        const char* After;
    };
    const Case cases[] = {
        {"0012345678901", 1, 12, false, true, "012345678901"},
        {"1212345678901", 1, 12, false, false, "1212345678901"},
        {"1212345678901", 1, 12, true, true, "212345678901"},
        {"ABC", 1, 13, false, true, "ABC"},
        {"12", 3, 13, false, false, "12"},
        {"0-012345678901", 1, 12, false, true, "012345678901"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        QString value = QLatin1String(c.Value);
        EXPECT_EQ(TString::ValidateEAN(value, c.Min, c.Max, c.Force), c.Ok);
        EXPECT_EQ(value, QLatin1String(c.After));
    }
}

TEST(StringCLValidationTest, ValidEmailAddress)
{
    struct Case {
        const char* Address;
        bool Valid;
    };
    const Case cases[] = {
        {"a@bc.dk", true},
        {"a@bcdk", false},
        {"anne.dahl@hotel-one.dk", true},
        {"a@-hotel.dk", false},
        {"a@hotel-.dk", false},
        {"\"anne dahl\"@hotel.dk", true},
        {"a@b.dk; c@d.dk", true},
        {"a@b.dk ; c@d.dk;", true},
        {"a@b.dk;nothing", false},
        {"   ", false},
        {"", true},
        {"a..b@c.dk", false},
        {"a@b..dk", false},
        {"a@b.dk.", false},
        {"@b.dk", false},
        {"a@b_c.dk", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Address);
        EXPECT_EQ(TString::ValidEmailAddress(QLatin1String(c.Address)), c.Valid);
    }
}

TEST(StringCLValidationTest, CheckDigits)
{
    struct Case {
        const char* Number;
        const char* Mod10;
        const char* Mod11;
    };
    const Case cases[] = {
        {"7992739871", "79927398713", nullptr},
        {"45", nullptr, "450"},          // weighted sum 22
        {"6", nullptr, "6-"},            // remainder 1 gives check 10
        {"1234567", nullptr, "12345674"},
        {"0", "00", "00"},
        {"12a", "12a6", nullptr},        // a non-digit counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        if (c.Mod10) {
            QString n = QLatin1String(c.Number);
            EXPECT_TRUE(TString::Modulus10(n));
            EXPECT_EQ(n, QLatin1String(c.Mod10));
        }
        if (c.Mod11) {
            QString n = QLatin1String(c.Number);
            EXPECT_TRUE(TString::Modulus11(n));
            EXPECT_EQ(n, QLatin1String(c.Mod11));
        }
    }
}

TEST(StringCLValidationTest, ModulusGtin13)
{
    int prefix = -1, artNo = -1, qty = -1;
    EXPECT_TRUE(TString::ModulusGtin13(U("2012345678903"), prefix, artNo, qty));
    EXPECT_EQ(prefix, 20);
    EXPECT_EQ(artNo, 123456);
    EXPECT_EQ(qty, 7890);

    prefix = qty = artNo = -1;
    EXPECT_FALSE(TString::ModulusGtin13(U("2012345678904"), prefix, artNo, qty));
    EXPECT_EQ(artNo, 0);
    EXPECT_EQ(prefix, -1);
    artNo = -1;
    EXPECT_FALSE(TString::ModulusGtin13(U("201234567890"), prefix, artNo, qty));
    EXPECT_EQ(artNo, 0);
    EXPECT_TRUE(TString::ModulusGtin13(U("4006381333931"), prefix, artNo, qty));   // a real EAN-13
    // Right check digit (non-digits weigh 0) but a field that is not a number.
    EXPECT_THROW(TString::ModulusGtin13(U("2x12345678903"), prefix, artNo, qty), EConvertError);
}

TEST(StringCLValidationTest, PasswordHashIsSha256OfLowerCasedUtf16)
{
    struct Case {
        const char* Password;
        const char* Hash;
    };
    const Case cases[] = {
        {"Password", "E201065D0554652615C320C00A1D5BC8EDCA469D72C2790E24152D0C1E2B6189"},
        {"PASSWORD", "E201065D0554652615C320C00A1D5BC8EDCA469D72C2790E24152D0C1E2B6189"},
        {"1234", "4F37C061F1854F9682F543FECB5EE9D652C803235970202DE97C6E40C8361766"},
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Password);
        EXPECT_EQ(TString::MakePasswordHash(QLatin1String(c.Password)), QLatin1String(c.Hash));
    }
    // A new password that looks like a hash is hashed too, never stored as typed.
    const QString hash = TString::MakePasswordHash(U("Password"));
    EXPECT_NE(TString::MakePasswordHash(hash), hash);
    EXPECT_TRUE(TString::IsPasswordHash(TString::MakePasswordHash(hash)));
}

TEST(StringCLValidationTest, IsPasswordHashLooksAtLengthAndFirstCharacter)
{
    const QString tail(63, QLatin1Char('0'));
    struct Case {
        QString Text;
        bool Expected;
    };
    const Case cases[] = {
        {U("a") + tail, false}, {U("e") + tail, true}, {U("f") + tail, true}, {U("F") + tail, true},
        {U("9") + tail, true},  {U("G") + tail, false}, {U("E") + tail + U("0"), false}, {U("E"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.Text.left(2)));
        EXPECT_EQ(TString::IsPasswordHash(c.Text), c.Expected);
    }
}

TEST(StringCLValidationTest, IsSamePasswordAcceptsThePasswordButNotItsHash)
{
    const QString stored = TString::MakePasswordHash(U("Secret1"));
    const QString storedLower = stored.toLower();
    const QString otherHash = TString::MakePasswordHash(U("Other"));
    struct Case {
        const char* Name;
        QString A;
        QString B;
        bool Expected;
    };
    const Case cases[] = {
        {"stored hash, typed password", stored, U("Secret1"), true},
        {"typed password, stored hash", U("Secret1"), stored, true},
        {"typed in other case", U("SECRET1"), stored, true},
        {"lower-case stored hash", U("secret1"), storedLower, true},
        {"wrong password", U("Secret2"), stored, false},
        {"plain and plain in other case", U("master"), U("MASTER"), true},
        {"two different plain texts", U("master"), U("mister"), false},
        {"typed text equal to the stored hash", stored, stored, false},
        {"typed hash in other case", storedLower, stored, false},
        {"two different hashes", stored, otherHash, false},
        {"empty stored value, empty typed", QString(), QString(), false},
        {"empty stored value, typed text", QString(), U("x"), false},
        {"stored hash, empty typed", stored, QString(), false},
        {"hash of the empty password, empty typed", TString::MakePasswordHash(QString()), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TString::IsSamePassword(c.A, c.B), c.Expected);
    }
}

TEST(StringCLValidationTest, MimeEncodeAndDecode)
{
    struct Case {
        const char* Bytes;
        const char* Code;
        int Discard;
    };
    const Case cases[] = {{"Man", "TWFu", 0}, {"Ma", "TWE=", 1}, {"M", "TQ==", 2}, {"", "", 0},
                          {"Many hands", "TWFueSBoYW5kcw==", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        const QByteArray bytes(c.Bytes);
        EXPECT_EQ(TString::MIMEEncode(bytes.constData(), int(bytes.size())), QLatin1String(c.Code));
        int discard = -1;
        const QByteArray decoded = TString::MIMEDeCode(QLatin1String(c.Code), discard);
        EXPECT_EQ(discard, c.Discard);
        EXPECT_EQ(decoded.left(decoded.size() - discard), bytes);
    }
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString code = TString::MIMEEncode(all.constData(), int(all.size()));
    EXPECT_EQ(code, QString::fromLatin1(all.toBase64()));
    int discard = 0;
    const QString wrapped = code.left(40) + U("\r\n") + code.mid(40);
    const QByteArray back = TString::MIMEDeCode(wrapped, discard);
    EXPECT_EQ(back.left(back.size() - discard), all);

    EXPECT_THROW(TString::MIMEDeCode(U("TW=x"), discard), EMimeError);
    EXPECT_THROW(TString::MIMEDeCode(U("TWF"), discard), EMimeError);
    try {
        TString::MIMEDeCode(U("TW=x"), discard);
    } catch (const EMimeError& e) {
        EXPECT_EQ(e.Message(), U("Invalid Mime Code"));
    }
}

TEST(StringCLValidationTest, ConvertParamIsFormUrlEncoding)
{
    EXPECT_EQ(TString::ConvertParam(U("a b&c")), U("a+b%26c"));
    EXPECT_EQ(TString::ConvertParam(U("æ")), U("%E6"));
    EXPECT_EQ(TString::ConvertParam(U("\n.")), U("%0A%2E"));
    EXPECT_EQ(TString::ConvertParam(U("€")), U("€"));
}

TEST(StringCLValidationTest, ConvertTo7BitUsesTheGsmAlphabet)
{
    struct Case {
        QString Text;
        QByteArray Codes;
    };
    const Case cases[] = {
        {U("@"), QByteArray(1, 0)},
        {U("A"), QByteArray("A")},
        {U("ÆØÅæøå"), QByteArray("\x1C\x0B\x0E\x1D\x0C\x0F", 6)},
        {U("ÄÖÜäöüé"), QByteArray("\x5B\x5C\x5E\x7B\x7C\x7E\x05", 7)},
        {U("_£$"), QByteArray("\x11\x01\x02", 3)},
        {U("€"), QByteArray("\xAC", 1)},   // not in the table: the low eight bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.Text));
        EXPECT_EQ(TString::ConvertTo7Bit(c.Text), c.Codes);
    }
}

TEST(StringCLValidationTest, RandomTextsHaveTheLengthAndAlphabetAsked)
{
    const QString digits = TString::RandomNumbers(500);
    EXPECT_EQ(digits.length(), 500);
    for (const QChar c : digits)
        EXPECT_TRUE(c >= QLatin1Char('0') && c <= QLatin1Char('8')) << int(c.unicode());
    const QString code = TString::RandomString(500);
    EXPECT_EQ(code.length(), 500);
    for (const QChar c : code)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << int(c.unicode());
    EXPECT_EQ(TString::RandomString(0), QString());
    EXPECT_EQ(TString::RandomString(-3), QString());
}

TEST(StringCLValidationTest, TextOfTaggedHtmlAndRtf)
{
    struct Case {
        QString Actual;
        QString Expected;
    };
    QString tagged;
    const bool found = TString::TaggedToString(U("Name"), U("<Name>x</Name>"), tagged);
    QString missing = U("stale");
    const bool notFound = TString::TaggedToString(U("Name"), U("<name>x</name>"), missing);
    EXPECT_TRUE(found);
    EXPECT_FALSE(notFound);
    const Case cases[] = {
        {TString::StripHTMLTags(U("<p>Tom &amp; Jerry</p>")), U("Tom & Jerry")},
        {TString::StripHTMLTags(U("a  <b>b</b>")), U("ab")},
        {TString::StripHTMLTags(U("<p>a\r\nb &lt;c&gt; &quot;d&quot; &apos;e&apos; &nbsp;</p>")), U("ab <c> \"d\" 'e' &nbsp;")},
        {TString::StripHTMLTags(U("&amp;lt;")), U("&lt;")},   // decoded once only
        {TString::StripHTMLTags(QString()), QString()},
        {TString::StripRTFTags(U("{\\rtf1;Hello}")), U("{Hello}")},
        {TString::StripRTFTags(U("a\\b bold")), U("a")},
        {TString::StripRTFTags(U("\\\\x \\{y\\}")), U("\\x {y}")},
        {TString::TagAdd(U(" Name "), U(" x ")), U("<Name>x</Name>")},
        {tagged, U("x")},
        {missing, QString()},
        {TString::ExtractData(U("name"), U("<NAME>x</name>"), true), U("X")},
        {TString::ExtractData(U("name"), U("<NAME>x</name>"), false), U("x")},
        {TString::ExtractData(U("name"), U("<NAME>x"), false), QString()},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(c.Actual, c.Expected);
    }
}

} // namespace
