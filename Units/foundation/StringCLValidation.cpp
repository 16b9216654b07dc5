// Card numbers, EAN codes, e-mail addresses, check digits, the password hash, base64,
// URL and SMS encodings, random codes and the text inside tagged, HTML and RTF texts.
#include "Units/foundation/StringCL.h"

#include "Platform/rtl/SysUtils.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>
#include <initializer_list>

namespace {

struct TCardRow {
    TString::TCreditCardRecord Card;
    std::initializer_list<int> Lengths;
};

// enRoute numbers have 15 digits and carry no Luhn check digit.
const std::array<TCardRow, 30> CardTypes{{
    {{"2014", "enRoute"}, {15}},
    {{"2149", "enRoute"}, {15}},
    {{"300", "Diners Club/Carte Blanche"}, {14}},
    {{"301", "Diners Club/Carte Blanche"}, {14}},
    {{"302", "Diners Club/Carte Blanche"}, {14}},
    {{"303", "Diners Club/Carte Blanche"}, {14}},
    {{"304", "Diners Club/Carte Blanche"}, {14}},
    {{"305", "Diners Club/Carte Blanche"}, {14}},
    {{"34", "American Express"}, {15}},
    {{"361480", "Diners Club (DK)"}, {14}},
    {{"36", "Diners Club/Carte Blanche"}, {14}},
    {{"3747", "American Express (DK)"}, {15}},
    {{"37", "American Express"}, {15}},
    {{"38", "Diners Club/Carte Blanche"}, {14}},
    {{"4571", "VISA/Dankort"}, {13, 16}},
    {{"417500", "VISA Electron (DK)"}, {13, 16}},
    {{"4", "VISA"}, {13, 16}},
    {{"5019", "Dankort"}, {13, 16}},
    {{"5100", "Mastercard/Eurocard"}, {16}},
    {{"51", "Mastercard"}, {16}},
    {{"52", "Mastercard"}, {16}},
    {{"53", "Mastercard"}, {16}},
    {{"541303", "Mastercard/Eurocard"}, {16}},
    {{"54", "Mastercard"}, {16}},
    {{"55", "Mastercard"}, {16}},
    {{"6011", "Discover"}, {16}},
    {{"6304", "Irish laser"}, {16, 19}},
    {{"6706", "Irish laser"}, {16, 19}},
    {{"6771", "Irish laser"}, {16, 19}},
    {{"6709", "Irish laser"}, {16, 19}},
}};
constexpr int FirstEnRouteRow = 0;
constexpr int LastEnRouteRow = 1;

QString CardError(const char* reason)
{
    return QStringLiteral("Wrong creditcard number:\r\r") + QLatin1String(reason);
}

int DigitAt(const QString& s, int i)
{
    const QChar c = s.at(i);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsAtomChar(QChar c)
{
    static const QString specials = QStringLiteral("!#$%&'*+-=?^_`{|}~");
    const ushort u = c.unicode();
    return (u >= 128 && u <= 255) || IsAsciiDigit(c) || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
           || specials.contains(c);
}

bool IsDomainChar(QChar c)
{
    const ushort u = c.unicode();
    return IsAsciiDigit(c) || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool ValidSingleAddress(const QString& address)
{
    int state = 0;
    int dots = 0;
    for (const QChar c : address) {
        switch (state) {
        case 0:
        case 5:
            if (IsAtomChar(c))
                state = 1;
            else if (c == QLatin1Char('"'))
                state = 2;
            else
                return false;
            break;
        case 1:
            if (c == QLatin1Char('@'))
                state = 6;
            else if (c == QLatin1Char('.'))
                state = 5;
            else if (!IsAtomChar(c))
                return false;
            break;
        case 2:
            if (c == QLatin1Char('"'))
                state = 4;
            else if (c == QLatin1Char('\\'))
                state = 3;
            else if (c.unicode() > 255 || c == QChar(13))
                return false;
            break;
        case 3:
            state = 2;
            break;
        case 4:
            if (c == QLatin1Char('@'))
                state = 6;
            else if (c == QLatin1Char('.'))
                state = 5;
            else
                return false;
            break;
        case 6:
            if (!IsDomainChar(c))
                return false;
            state = 7;
            break;
        case 7:
            if (c == QLatin1Char('-')) {
                state = 8;
            } else if (c == QLatin1Char('.')) {
                ++dots;
                state = 6;
            } else if (!IsDomainChar(c)) {
                return false;
            }
            break;
        case 8:
            if (IsDomainChar(c))
                state = 7;
            else if (c != QLatin1Char('-'))
                return false;
            break;
        default:
            return false;
        }
    }
    return state == 7 && dots > 0;
}

QString ReplaceUntilGone(QString s, const QString& from, const QString& to)
{
    while (s.contains(from))
        s.replace(from, to);
    return s;
}

// The GSM 7-bit default alphabet; position 27 is the escape to the extension table.
const char16_t Gsm7Bit[128] = {
    u'@',    u'\u00A3', u'$',    u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC',
    u'\u00F2', u'\u00C7', u'\n',   u'\u00D8', u'\u00F8', u'\r',   u'\u00C5', u'\u00E5',
    u'\u0394', u'_',    u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8',
    u'\u03A3', u'\u0398', u'\u039E', u'\x1B', u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9',
    u' ',    u'!',    u'"',    u'#',    u'\u00A4', u'%',    u'&',    u'\'',
    u'(',    u')',    u'*',    u'+',    u',',    u'-',    u'.',    u'/',
    u'0',    u'1',    u'2',    u'3',    u'4',    u'5',    u'6',    u'7',
    u'8',    u'9',    u':',    u';',    u'<',    u'=',    u'>',    u'?',
    u'\u00A1', u'A',    u'B',    u'C',    u'D',    u'E',    u'F',    u'G',
    u'H',    u'I',    u'J',    u'K',    u'L',    u'M',    u'N',    u'O',
    u'P',    u'Q',    u'R',    u'S',    u'T',    u'U',    u'V',    u'W',
    u'X',    u'Y',    u'Z',    u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7',
    u'\u00BF', u'a',    u'b',    u'c',    u'd',    u'e',    u'f',    u'g',
    u'h',    u'i',    u'j',    u'k',    u'l',    u'm',    u'n',    u'o',
    u'p',    u'q',    u'r',    u's',    u't',    u'u',    u'v',    u'w',
    u'x',    u'y',    u'z',    u'\u00E4', u'\u00F6', u'\u00F1', u'\u00FC', u'\u00E0',
};

const char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return -1;
}

} // namespace

bool TString::ValidCreditCard(const QString& CardNumber, QString& MessageText)
{
    MessageText.clear();
    const QString number = QString(CardNumber).remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (number.isEmpty())
        return true;
    for (const QChar c : number) {
        if (!IsAsciiDigit(c)) {
            MessageText = CardError("Invalid characters in cardnumber!");
            return false;
        }
    }
    int row = -1;
    for (int i = 0; i < int(CardTypes.size()); ++i) {
        if (number.startsWith(QLatin1String(CardTypes[i].Card.Prefix)))
            row = i;   // the last matching row decides
    }
    if (row < 0) {
        MessageText = CardError("Unknown Card Type!");
        return false;
    }
    const int length = int(number.length());
    if (length > 28) {
        MessageText = CardError("Length is too long!");
        return false;
    }
    bool lengthAccepted = false;
    for (const int accepted : CardTypes[row].Lengths)
        lengthAccepted = lengthAccepted || accepted == length;
    if (length < 12 || !lengthAccepted) {
        MessageText = CardError("Length is incorrect!");
        return false;
    }
    if (row < FirstEnRouteRow || row > LastEnRouteRow) {
        int sum = 0;
        for (int i = length - 1, k = 0; i >= 0; --i, ++k) {
            int d = DigitAt(number, i);
            if (k % 2 == 1) {
                d *= 2;
                if (d > 9)
                    d -= 9;
            }
            sum += d;
        }
        if (sum % 10 != 0) {
            MessageText = CardError("Bad checksum!");
            return false;
        }
    }
    MessageText = QLatin1String(CardTypes[row].Card.Name);
    return true;
}

bool TString::ValidEANNumber(const QString& AValue, int AMin, int AMax)
{
    const int length = int(AValue.length());
    const int digits = int(ExtractNumbers(AValue).length());
    return length >= AMin && length <= AMax && digits >= AMin && digits <= AMax;
}

bool TString::ValidateEAN(QString& AValue, int AMinLength, int AMaxLength, bool ForceStripPrefixChars)
{
    if (AValue.length() < AMinLength)
        return false;
    const QString digits = ExtractNumbers(AValue);
    if (digits.length() <= AMaxLength)
        return true;
    const int excess = int(digits.length()) - AMaxLength;
    if (!ForceStripPrefixChars) {
        for (int i = 0; i < excess; ++i) {
            if (digits.at(i) != QLatin1Char('0'))
                return false;
        }
    }
    AValue = digits.right(AMaxLength);
    return true;
}

bool TString::ValidEmailAddress(const QString& aMailAddress)
{
    if (aMailAddress.isEmpty())
        return true;
    QString rest = Trim(aMailAddress);
    rest = ReplaceUntilGone(rest, QStringLiteral(" ;"), QStringLiteral(";"));
    rest = ReplaceUntilGone(rest, QStringLiteral("; "), QStringLiteral(";"));
    rest = ReplaceUntilGone(rest, QStringLiteral(";;"), QStringLiteral(";"));
    bool result = false;
    for (;;) {
        const QString address = ResolveNextToken(rest, QLatin1Char(';'));
        if (address.isEmpty())
            return result;
        result = ValidSingleAddress(address);
        if (!result)
            return false;
    }
}

bool TString::Modulus10(QString& IdentificationNumber)
{
    int sum = 0;
    int weight = 2;
    for (int i = int(IdentificationNumber.length()) - 1; i >= 0; --i) {
        const int product = DigitAt(IdentificationNumber, i) * weight;
        sum += product >= 10 ? product / 10 + product % 10 : product;
        weight = weight == 2 ? 1 : 2;
    }
    const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
    IdentificationNumber += QString::number(check);
    return true;
}

bool TString::Modulus11(QString& IdentificationNumber)
{
    int sum = 0;
    int weight = 2;
    for (int i = int(IdentificationNumber.length()) - 1; i >= 0; --i) {
        sum += DigitAt(IdentificationNumber, i) * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    const int check = r == 0 ? 0 : 11 - r;
    IdentificationNumber += check == 10 ? QStringLiteral("-") : QString::number(check);
    return true;
}

bool TString::ModulusGtin13(const QString& Value, int& Prefix, int& ArtNo, int& Qty)
{
    ArtNo = 0;
    if (Value.length() != 13)
        return false;
    int sum = 0;
    for (int i = 11, k = 0; i >= 0; --i, ++k)
        sum += DigitAt(Value, i) * (k % 2 == 0 ? 3 : 1);
    const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
    if (Value.at(12) != QChar(u'0' + check))
        return false;
    const int prefix = StrToInt(Value.mid(0, 2));
    const int artNo = StrToInt(Value.mid(2, 6));
    const int qty = StrToInt(Value.mid(8, 4));
    Prefix = prefix;
    ArtNo = artNo;
    Qty = qty;
    return true;
}

// Every text is hashed, also one that looks like a hash: a new password must never be
// stored as typed.
QString TString::MakePasswordHash(const QString& password)
{
    const QString lower = password.toLower();
    QByteArray bytes;
    bytes.reserve(lower.size() * 2);
    for (const QChar c : lower) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

bool TString::IsPasswordHash(const QString& password)
{
    if (password.length() != 64)
        return false;
    const QChar c = password.at(0);
    return IsAsciiDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || c == QLatin1Char('e')
           || c == QLatin1Char('f');
}

// Either argument may be the stored value. A text that equals a stored hash is not the
// password (that would let a leaked hash log in), and an empty value never matches.
bool TString::IsSamePassword(const QString& password1, const QString& password2)
{
    if (password1.isEmpty() || password2.isEmpty())
        return false;
    const bool hash1 = IsPasswordHash(password1);
    const bool hash2 = IsPasswordHash(password2);
    if (hash1 && hash2)
        return false;
    if (hash1)
        return SameText(MakePasswordHash(password2), password1);
    if (hash2)
        return SameText(MakePasswordHash(password1), password2);
    return AnsiSameText(password1, password2);
}

QString TString::MIMEEncode(const void* P, int ASize)
{
    if (ASize <= 0)
        return QString();
    if (P == nullptr)
        throw EMimeError(QStringLiteral("No data to encode"));
    const auto* bytes = static_cast<const unsigned char*>(P);
    QString result;
    result.reserve((ASize + 2) / 3 * 4);
    for (int i = 0; i < ASize; i += 3) {
        const int count = std::min(3, ASize - i);
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (count > 1)
            group |= uint32_t(bytes[i + 1]) << 8;
        if (count > 2)
            group |= uint32_t(bytes[i + 2]);
        result += QLatin1Char(Base64Alphabet[(group >> 18) & 63]);
        result += QLatin1Char(Base64Alphabet[(group >> 12) & 63]);
        result += count > 1 ? QLatin1Char(Base64Alphabet[(group >> 6) & 63]) : QLatin1Char('=');
        result += count > 2 ? QLatin1Char(Base64Alphabet[group & 63]) : QLatin1Char('=');
    }
    return result;
}

QByteArray TString::MIMEDeCode(const QString& ACode, int& ADiscard)
{
    const int length = int(ACode.length());
    const QChar pad = QLatin1Char('=');
    if (length == 0)
        ADiscard = 0;
    else if (length == 1)
        ADiscard = ACode.at(0) == pad ? 1 : 0;
    else if (ACode.at(length - 2) == pad && ACode.at(length - 1) != pad)
        throw EMimeError(QStringLiteral("Invalid Mime Code"));
    else
        ADiscard = ACode.at(length - 2) == pad ? 2 : (ACode.at(length - 1) == pad ? 1 : 0);

    QString code = ACode;
    for (int i = 0; i < ADiscard; ++i)
        code[length - 1 - i] = QLatin1Char('A');
    QList<int> values;
    values.reserve(code.length());
    for (const QChar c : code) {
        const int v = Base64Value(c);
        if (v >= 0)
            values << v;
    }
    // A cut-off group cannot be decoded without guessing its bits.
    if (values.size() % 4 != 0)
        throw EMimeError(QStringLiteral("Invalid Mime Code"));
    QByteArray result;
    result.reserve(values.size() / 4 * 3);
    for (int i = 0; i < values.size(); i += 4) {
        const uint32_t group = (uint32_t(values[i]) << 18) | (uint32_t(values[i + 1]) << 12)
                               | (uint32_t(values[i + 2]) << 6) | uint32_t(values[i + 3]);
        result.append(char((group >> 16) & 0xFF));
        result.append(char((group >> 8) & 0xFF));
        result.append(char(group & 0xFF));
    }
    return result;
}

QString TString::ConvertParam(const QString& AParam)
{
    QString result;
    for (const QChar c : AParam) {
        const ushort u = c.unicode();
        if (IsAsciiDigit(c) || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            result += c;
        else if (c == QLatin1Char(' '))
            result += QLatin1Char('+');
        else if (u <= 255)
            result += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

QByteArray TString::ConvertTo7Bit(const QString& AText)
{
    QByteArray result;
    result.reserve(AText.length());
    for (const QChar c : AText) {
        int code = -1;
        for (int i = 0; i < 128; ++i) {
            if (Gsm7Bit[i] == c.unicode()) {
                code = i;
                break;
            }
        }
        result.append(char(code >= 0 ? code : (c.unicode() & 0xFF)));
    }
    return result;
}

// Not for secrets. The shared generator is used rather than reseeding a process-wide
// one from the clock, which made calls in the same clock tick repeat each other.
QString TString::RandomNumbers(int ALength)
{
    QString result;
    for (int i = 0; i < ALength; ++i)
        result += QChar(u'0' + QRandomGenerator::global()->bounded(9));
    return result;
}

QString TString::RandomString(int ALength)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString result;
    for (int i = 0; i < ALength; ++i)
        result += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return result;
}

QString TString::StripHTMLTags(const QString& AHTML)
{
    QString result;
    bool inTag = false;
    for (int i = 0; i < AHTML.length(); ++i) {
        const QChar c = AHTML.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('<')) {
            inTag = true;
            continue;
        }
        if (c == QLatin1Char('>')) {
            inTag = false;
            continue;
        }
        if (inTag)
            continue;
        if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && i + 1 < AHTML.length()) {
            const QChar next = AHTML.at(i + 1);
            if (next == QLatin1Char('\t') || next == QLatin1Char('\n') || next == QLatin1Char('\r')
                || next == QLatin1Char(' ') || next == QLatin1Char('<'))
                continue;
        }
        result += c;
    }
    result.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    result.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return result;
}

QString TString::StripRTFTags(const QString& ARTF)
{
    QString result;
    int i = 0;
    while (i < ARTF.length()) {
        const QChar c = ARTF.at(i);
        if (c != QLatin1Char('\\')) {
            result += c;
            ++i;
            continue;
        }
        const QChar next = i + 1 < ARTF.length() ? ARTF.at(i + 1) : QChar();
        if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
            result += next;
            i += 2;
            continue;
        }
        const int end = ARTF.indexOf(QLatin1Char(';'), i);
        i = end < 0 ? int(ARTF.length()) : end + 1;
    }
    return result;
}

QString TString::TagAdd(const QString& aTag, const QString& AString)
{
    const QString tag = Trim(aTag);
    return QLatin1Char('<') + tag + QLatin1Char('>') + Trim(AString) + QStringLiteral("</") + tag + QLatin1Char('>');
}

bool TString::TaggedToString(const QString& aTag, const QString& ATaggedValue, QString& AString)
{
    const QString tag = Trim(aTag);
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const int start = ATaggedValue.indexOf(open);
    AString.clear();
    if (start < 0)
        return false;
    const int from = start + int(open.length());
    const int end = ATaggedValue.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
    if (end >= from)
        AString = ATaggedValue.mid(from, end - from);
    return true;
}

QString TString::ExtractData(const QString& ATag, const QString& AXMLStr, bool AUpperCaseResult)
{
    const QString tag = UpperCase(ATag);
    const QString upper = UpperCase(AXMLStr);
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const int start = upper.indexOf(open);
    const int end = upper.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
    if (start < 0 || end < 0)
        return QString();
    const int from = start + int(open.length());
    if (end < from)
        return QString();
    const QString result = AXMLStr.mid(from, end - from);
    return AUpperCaseResult ? UpperCase(result) : result;
}
