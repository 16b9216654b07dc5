// Registration, the text collation, LIKE and the server's text, number and catalogue
// functions.
#include "Platform/database/ServerFunctions.h"

#include "Platform/database/ServerFunctionsInternal.h"
#include "Platform/database/SqliteHandle.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <cmath>

namespace ServerFunctionsDetail {

SqlValue SqlValue::From(sqlite3_value* v)
{
    SqlValue r;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: r.Type = Kind::Integer; r.Int = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: r.Type = Kind::Real; r.Real = sqlite3_value_double(v); break;
    case SQLITE_TEXT: r.Type = Kind::Text; r.Text = ValueText(v); break;
    case SQLITE_BLOB:
        r.Type = Kind::Blob;
        r.Bytes = QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        break;
    default: break;
    }
    return r;
}

void SqlValue::Result(sqlite3_context* ctx) const
{
    switch (Type) {
    case Kind::Null: sqlite3_result_null(ctx); break;
    case Kind::Integer: sqlite3_result_int64(ctx, Int); break;
    case Kind::Real: sqlite3_result_double(ctx, Real); break;
    case Kind::Text: ResultText(ctx, Text); break;
    case Kind::Blob: sqlite3_result_blob(ctx, Bytes.constData(), static_cast<int>(Bytes.size()), SQLITE_TRANSIENT); break;
    }
}

QString NumberText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

QString ValueText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return NumberText(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return QString::fromLatin1(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    case SQLITE_NULL: return QString();
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void ResultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void ResultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), static_cast<int>(utf8.size()));
}

}   // namespace ServerFunctionsDetail

using namespace ServerFunctionsDetail;

namespace {

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

QStringView WithoutTrailingBlanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// ---- collation -------------------------------------------------------------------

int CollateServer(void*, int lenA, const void* a, int lenB, const void* b)
{
    auto* pa = static_cast<const unsigned char*>(a);
    auto* pb = static_cast<const unsigned char*>(b);
    while (lenA > 0 && pa[lenA - 1] == ' ')
        --lenA;
    while (lenB > 0 && pb[lenB - 1] == ' ')
        --lenB;
    // Plain ASCII needs no decoding: most keys are numbers, codes and names.
    const int common = std::min(lenA, lenB);
    int i = 0;
    for (; i < common; ++i) {
        const unsigned char ca = pa[i], cb = pb[i];
        // Keys share prefixes: an equal ASCII byte folds alike.
        if (ca == cb) {
            if (ca >= 0x80)
                break;
            continue;
        }
        if (ca >= 0x80 || cb >= 0x80)
            break;
        const int la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        const int lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    if (i == common)
        return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    // Everything before i is ASCII, so i starts a UTF-8 sequence on both sides.
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa + i), lenA - i);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb + i), lenB - i);
    const int c = sa.compare(sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- LIKE ------------------------------------------------------------------------

struct LikeToken {
    enum class Kind { Char, AnyOne, AnyRun, Set } Type = Kind::Char;
    char32_t Ch = 0;
    bool Negated = false;
    QList<std::pair<char32_t, char32_t>> Ranges;
};

char32_t Fold(char32_t c) { return QChar::toCaseFolded(c); }

QList<LikeToken> TokenizeLike(const QList<uint>& p, std::optional<char32_t> escape)
{
    QList<LikeToken> tokens;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        LikeToken t;
        if (escape && c == *escape && i + 1 < p.size()) {
            t.Ch = Fold(p[++i]);
        } else if (c == U'%') {
            if (!tokens.isEmpty() && tokens.last().Type == LikeToken::Kind::AnyRun)
                continue;
            t.Type = LikeToken::Kind::AnyRun;
        } else if (c == U'_') {
            t.Type = LikeToken::Kind::AnyOne;
        } else if (c == U'[') {
            // A set runs to the next ']'; without one the '[' is an ordinary character.
            qsizetype j = i + 1;
            LikeToken set;
            set.Type = LikeToken::Kind::Set;
            if (j < p.size() && p[j] == U'^') {
                set.Negated = true;
                ++j;
            }
            bool closed = false;
            bool first = true;
            while (j < p.size()) {
                char32_t from = p[j];
                if (from == U']' && !first) {
                    closed = true;
                    break;
                }
                first = false;
                if (escape && from == *escape && j + 1 < p.size())
                    from = p[++j];
                char32_t to = from;
                if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                    to = p[j + 2];
                    j += 2;
                }
                set.Ranges.append({Fold(from), Fold(to)});
                ++j;
            }
            if (closed) {
                tokens.append(set);
                i = j;
                continue;
            }
            t.Ch = Fold(c);
        } else {
            t.Ch = Fold(c);
        }
        tokens.append(t);
    }
    return tokens;
}

bool TokenMatches(const LikeToken& t, char32_t c)
{
    switch (t.Type) {
    case LikeToken::Kind::Char: return t.Ch == c;
    case LikeToken::Kind::AnyOne: return true;
    case LikeToken::Kind::AnyRun: return false;
    case LikeToken::Kind::Set: {
        bool in = false;
        for (const auto& [from, to] : t.Ranges)
            if (c >= from && c <= to) {
                in = true;
                break;
            }
        return in != t.Negated;
    }
    }
    return false;
}

// Greedy match with backtracking to the last '%', linear for the usual patterns.
bool LikeMatch(const QList<LikeToken>& tokens, const QList<uint>& text)
{
    qsizetype ti = 0, si = 0, starTi = -1, starSi = 0;
    while (si < text.size()) {
        if (ti < tokens.size() && tokens[ti].Type == LikeToken::Kind::AnyRun) {
            starTi = ti++;
            starSi = si;
        } else if (ti < tokens.size() && TokenMatches(tokens[ti], text[si])) {
            ++ti;
            ++si;
        } else if (starTi >= 0) {
            ti = starTi + 1;
            si = ++starSi;
        } else {
            return false;
        }
    }
    while (ti < tokens.size() && tokens[ti].Type == LikeToken::Kind::AnyRun)
        ++ti;
    return ti == tokens.size();
}

QList<uint> FoldedCodePoints(const QString& s)
{
    QList<uint> r = s.toUcs4();
    for (uint& c : r)
        c = Fold(c);
    return r;
}

// like(pattern, text[, escape]): SQLite passes the pattern first.
void LikeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        const QList<uint> e = ValueText(argv[2]).toUcs4();
        if (e.size() != 1) {
            ResultError(ctx, QStringLiteral("ESCAPE expression must be a single character"));
            return;
        }
        escape = e.first();
    }
    const QList<LikeToken> tokens = TokenizeLike(ValueText(argv[0]).toUcs4(), escape);
    sqlite3_result_int(ctx, LikeMatch(tokens, FoldedCodePoints(ValueText(argv[1]))) ? 1 : 0);
}

// PATINDEX(pattern, text): where the pattern first matches, 1-based; 0 when nowhere. A
// pattern that does not begin with % matches at the start only.
void PatIndexFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    QList<LikeToken> tokens = TokenizeLike(ValueText(argv[0]).toUcs4(), std::nullopt);
    const QList<uint> text = FoldedCodePoints(ValueText(argv[1]));
    const bool anywhere = !tokens.isEmpty() && tokens.first().Type == LikeToken::Kind::AnyRun;
    if (anywhere)
        tokens.removeFirst();
    for (qsizetype start = 0; start <= text.size(); ++start) {
        if (LikeMatch(tokens, text.mid(start)))
            return sqlite3_result_int64(ctx, start + 1);
        if (!anywhere)
            break;
    }
    sqlite3_result_int(ctx, 0);
}

// ---- NULL, text ------------------------------------------------------------------

void IsNullFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) != SQLITE_NULL ? argv[0] : argv[1]);
}

void LenFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString s = ValueText(argv[0]);
    sqlite3_result_int64(ctx, WithoutTrailingBlanks(s).size());
}

void CharIndexFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString find = ValueText(argv[0]);
    const QString in = ValueText(argv[1]);
    const int64_t start = argc == 3 ? std::max<int64_t>(sqlite3_value_int64(argv[2]), 1) : 1;
    if (find.isEmpty() || start > in.size())
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_int64(ctx, in.indexOf(find, start - 1, Qt::CaseInsensitive) + 1);
}

template <bool FromLeft>
void LeftRightFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const int64_t n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        ResultError(ctx, QStringLiteral("Invalid length parameter passed to the %1 function.")
                             .arg(FromLeft ? QLatin1String("left") : QLatin1String("right")));
        return;
    }
    const QString s = ValueText(argv[0]);
    ResultText(ctx, FromLeft ? s.left(n) : s.right(n));
}

// A repeated text longer than the connection allows is refused before it is built.
bool FitsLength(sqlite3_context* ctx, int64_t unit, int64_t count)
{
    const int64_t limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    if (unit > 0 && count > limit / unit) {
        sqlite3_result_error_toobig(ctx);
        return false;
    }
    return true;
}

void ReplicateFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv) || sqlite3_value_int64(argv[1]) < 0)
        return sqlite3_result_null(ctx);
    const QString s = ValueText(argv[0]);
    const int64_t count = sqlite3_value_int64(argv[1]);
    if (FitsLength(ctx, s.size(), count))
        ResultText(ctx, s.repeated(count));
}

void SpaceFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_int64(argv[0]) < 0)
        return sqlite3_result_null(ctx);
    if (FitsLength(ctx, 1, sqlite3_value_int64(argv[0])))
        ResultText(ctx, QString(sqlite3_value_int64(argv[0]), QLatin1Char(' ')));
}

// STR(number[, length = 10[, decimals = 0]]): right-aligned, rounded; fewer decimals
// when the number does not fit, stars when its integral part does not.
void StrFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double v = sqlite3_value_double(argv[0]);
    const int64_t length = argc >= 2 ? sqlite3_value_int64(argv[1]) : 10;
    const int64_t decimals = argc >= 3 ? std::clamp<int64_t>(sqlite3_value_int64(argv[2]), 0, 16) : 0;
    if (length <= 0 || length > 8000)
        return sqlite3_result_null(ctx);
    for (int64_t d = decimals; d >= 0; --d) {
        const QString s = QString::number(v, 'f', static_cast<int>(d));
        if (s.size() <= length)
            return ResultText(ctx, s.rightJustified(length, QLatin1Char(' ')));
    }
    ResultText(ctx, QString(length, QLatin1Char('*')));
}

void StuffFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    const QString s = ValueText(argv[0]);
    const int64_t start = sqlite3_value_int64(argv[1]);
    const int64_t length = sqlite3_value_int64(argv[2]);
    if (start < 1 || start > s.size() || length < 0)
        return sqlite3_result_null(ctx);
    // A NULL replacement deletes.
    const QString with = ValueText(argv[3]);
    QString r = s;
    r.replace(start - 1, std::min<int64_t>(length, s.size() - start + 1), with);
    ResultText(ctx, r);
}

void ReplaceFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    QString s = ValueText(argv[0]);
    const QString find = ValueText(argv[1]);
    if (!find.isEmpty())
        s.replace(find, ValueText(argv[2]), Qt::CaseInsensitive);
    ResultText(ctx, s);
}

// CONCAT takes NULL as an empty text.
void ConcatFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2 || argc > 254) {
        ResultError(ctx, QStringLiteral("The concat function requires 2 to 254 arguments."));
        return;
    }
    QString r;
    for (int i = 0; i < argc; ++i)
        r += ValueText(argv[i]);
    ResultText(ctx, r);
}

template <bool Upper>
void CaseFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString s = ValueText(argv[0]);
    ResultText(ctx, Upper ? s.toUpper() : s.toLower());
}

// SUBSTRING(text, start, length): the characters from start on; a start before 1 counts
// the positions before the text, which shortens what is taken.
void SubstringFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const int64_t start = sqlite3_value_int64(argv[1]);
    const int64_t length = sqlite3_value_int64(argv[2]);
    if (length < 0) {
        ResultError(ctx, QStringLiteral("Invalid length parameter passed to the substring function."));
        return;
    }
    const int64_t from = std::max<int64_t>(start, 1);
    const int64_t to = start > INT64_MAX - length ? INT64_MAX : start + length;   // one past the last
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        const QByteArray b(static_cast<const char*>(sqlite3_value_blob(argv[0])), sqlite3_value_bytes(argv[0]));
        const QByteArray part = to <= from || from > b.size() ? QByteArray() : b.mid(from - 1, std::min<int64_t>(to - from, b.size()));
        return sqlite3_result_blob(ctx, part.constData(), static_cast<int>(part.size()), SQLITE_TRANSIENT);
    }
    const QString s = ValueText(argv[0]);
    if (to <= from || from > s.size())
        return ResultText(ctx, QString());
    ResultText(ctx, s.mid(from - 1, std::min<int64_t>(to - from, s.size())));
}

// QUOTENAME(name[, quote]): the name delimited, its closing delimiter doubled; NULL for a
// name longer than 128 characters or a delimiter the server does not take.
void QuoteNameFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString name = ValueText(argv[0]);
    const QString quote = argc == 2 ? ValueText(argv[1]) : QStringLiteral("[");
    if (name.size() > 128 || quote.size() != 1)
        return sqlite3_result_null(ctx);
    static const QString opens = QStringLiteral("[\"'(<{`]");
    static const QString closes = QStringLiteral("]\"')>}`]");
    const int i = opens.indexOf(quote[0]);
    if (i < 0)
        return sqlite3_result_null(ctx);
    // ']' delimits as '[' does.
    const QChar open = quote[0] == u']' ? QChar(u'[') : opens[i];
    const QChar close = closes[i];
    QString body = name;
    body.replace(close, QString(2, close));
    ResultText(ctx, open + body + close);
}

void ReverseFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QList<uint> chars = ValueText(argv[0]).toUcs4();
    std::reverse(chars.begin(), chars.end());
    ResultText(ctx, QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size()));
}

// ASCII(text): the code of the first character in the server's code page (Windows-1252),
// NULL for an empty text.
void AsciiFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString s = ValueText(argv[0]);
    if (s.isEmpty())
        return sqlite3_result_null(ctx);
    QStringEncoder encode("windows-1252");
    const QByteArray bytes = encode.encode(s.left(1));
    sqlite3_result_int(ctx, encode.hasError() || bytes.isEmpty() ? int('?') : static_cast<unsigned char>(bytes[0]));
}

// CHAR(code): the character of the server's code page (Windows-1252); NULL outside 0..255.
void CharFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const int64_t code = sqlite3_value_int64(argv[0]);
    if (code < 0 || code > 255)
        return sqlite3_result_null(ctx);
    QStringDecoder decode("windows-1252");
    const char byte = static_cast<char>(code);
    ResultText(ctx, decode.decode(QByteArrayView(&byte, 1)));
}

// NCHAR(code): the Unicode character; NULL outside 0..0xFFFF.
void NCharFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const int64_t code = sqlite3_value_int64(argv[0]);
    if (code < 0 || code > 0xFFFF)
        return sqlite3_result_null(ctx);
    ResultText(ctx, QString(QChar(static_cast<char16_t>(code))));
}

// XMLTEXT(value): the value as FOR XML writes it in an element: & < > and carriage
// returns escaped, binaries in base 64.
void XmlTextFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_BLOB: {
        const QByteArray b(static_cast<const char*>(sqlite3_value_blob(argv[0])), sqlite3_value_bytes(argv[0]));
        return ResultText(ctx, QString::fromLatin1(b.toBase64()));
    }
    default: break;
    }
    QString s = ValueText(argv[0]);
    s.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    s.replace(u'\r', QStringLiteral("&#x0D;"));
    ResultText(ctx, s);
}

// ---- numbers ---------------------------------------------------------------------

// A number argument; a text is read as a float, as the server converts it.
bool ArgNumber(sqlite3_context* ctx, sqlite3_value* v, SqlValue& out)
{
    out = SqlValue::From(v);
    if (out.Type != SqlValue::Kind::Text && out.Type != SqlValue::Kind::Blob)
        return true;
    bool ok = false;
    const double d = out.Text.trimmed().toDouble(&ok);
    if (!ok) {
        ResultError(ctx, QStringLiteral("Error converting data type varchar to float."));
        return false;
    }
    out = SqlValue::OfReal(d);
    return true;
}

template <bool Down>
void FloorCeilingFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    SqlValue v;
    if (!ArgNumber(ctx, argv[0], v))
        return;
    if (v.Type == SqlValue::Kind::Real)
        v.Real = Down ? std::floor(v.Real) : std::ceil(v.Real);
    v.Result(ctx);
}

// ROUND(number, length[, function]): half away from zero to length decimals (negative:
// left of the point); a non-zero function truncates instead. Money and decimals are
// stored as doubles, so a value a representation error short of a half still counts
// as the half it stands for (2.675 to 2.68).
void RoundFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    SqlValue v;
    if (!ArgNumber(ctx, argv[0], v))
        return;
    const int64_t length = std::clamp<int64_t>(sqlite3_value_int64(argv[1]), -38, 38);
    const bool truncate = argc == 3 && sqlite3_value_int64(argv[2]) != 0;
    if (v.Type == SqlValue::Kind::Integer) {
        if (length >= 0)
            return v.Result(ctx);
        if (length < -18)
            return sqlite3_result_int64(ctx, 0);
        int64_t unit = 1;
        for (int64_t i = 0; i < -length; ++i)
            unit *= 10;
        const int64_t magnitude = v.Int < 0 ? -v.Int : v.Int;
        int64_t rounded = magnitude / unit * unit;
        if (!truncate && magnitude % unit >= unit / 2 + unit % 2)
            rounded += unit;
        return sqlite3_result_int64(ctx, v.Int < 0 ? -rounded : rounded);
    }
    const double scale = std::pow(10.0, static_cast<double>(std::abs(length)));
    const double scaled = length >= 0 ? v.Real * scale : v.Real / scale;
    const double magnitude = std::fabs(scaled);
    double whole = std::floor(magnitude);
    if (!truncate) {
        const double frac = magnitude - whole;
        if (frac >= 0.5 || std::fabs(frac - 0.5) < 1e-9 * std::max(1.0, magnitude))
            whole += 1;
    }
    const double signedWhole = scaled < 0 ? -whole : whole;
    sqlite3_result_double(ctx, length >= 0 ? signedWhole / scale : signedWhole * scale);
}

// LOG(x[, base]), LOG10(x), SQUARE(x): floats; the logarithm of a number not above 0
// fails as on the server.
void LogFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    SqlValue x, base;
    if (!ArgNumber(ctx, argv[0], x) || (argc == 2 && !ArgNumber(ctx, argv[1], base)))
        return;
    const double b = argc == 2 ? base.Number() : M_E;
    if (x.Number() <= 0 || b <= 0 || b == 1) {
        ResultError(ctx, QStringLiteral("An invalid floating point operation occurred."));
        return;
    }
    sqlite3_result_double(ctx, std::log(x.Number()) / std::log(b));
}

void Log10Func(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    SqlValue x;
    if (!ArgNumber(ctx, argv[0], x))
        return;
    if (x.Number() <= 0) {
        ResultError(ctx, QStringLiteral("An invalid floating point operation occurred."));
        return;
    }
    sqlite3_result_double(ctx, std::log10(x.Number()));
}

void SquareFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    SqlValue x;
    if (ArgNumber(ctx, argv[0], x))
        sqlite3_result_double(ctx, x.Number() * x.Number());
}

// ---- database and catalogue ------------------------------------------------------

constexpr int CurrentDatabaseId = 5;

QString DatabaseName(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return QStringLiteral("main");
    return QFileInfo(QString::fromUtf8(file)).completeBaseName();
}

void DbNameFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc == 1 && (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_int64(argv[0]) != CurrentDatabaseId))
        return sqlite3_result_null(ctx);
    ResultText(ctx, DatabaseName(sqlite3_context_db_handle(ctx)));
}

void DbIdFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc == 1) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        const QString name = ValueText(argv[0]).trimmed();
        if (name.compare(DatabaseName(sqlite3_context_db_handle(ctx)), Qt::CaseInsensitive) != 0)
            return sqlite3_result_null(ctx);
    }
    sqlite3_result_int(ctx, CurrentDatabaseId);
}

// The parts of a multi-part name: [db].[dbo].[Name], db..Name, "Name".
QStringList NameParts(const QString& name)
{
    QStringList parts;
    QString current;
    QChar closer;
    for (const QChar c : name.trimmed()) {
        if (!closer.isNull()) {
            if (c == closer)
                closer = QChar();
            else
                current += c;
        } else if (c == QLatin1Char('[')) {
            closer = QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            closer = QLatin1Char('"');
        } else if (c == QLatin1Char('.')) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

void ObjectIdFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QStringList parts = NameParts(ValueText(argv[0]));
    const QString name = parts.last().trimmed();
    if (name.isEmpty() || parts.size() > 3)
        return sqlite3_result_null(ctx);
    QString types = QStringLiteral("'table','view','trigger'");
    if (argc == 2) {
        const QString t = ValueText(argv[1]).trimmed().toUpper();
        if (t == QLatin1String("U"))
            types = QStringLiteral("'table'");
        else if (t == QLatin1String("V"))
            types = QStringLiteral("'view'");
        else if (t == QLatin1String("TR"))
            types = QStringLiteral("'trigger'");
        else
            return sqlite3_result_null(ctx);
    }
    // Temporary tables live in the temp schema; their ids are negative, as on the server.
    const bool temp = name.startsWith(QLatin1Char('#'));
    const QString sql = QStringLiteral("SELECT rowid FROM %1.sqlite_master WHERE type IN (%2) AND name = ?1 COLLATE %3")
                            .arg(temp ? QLatin1String("temp") : QLatin1String("main"), types,
                                 QLatin1String(ServerCollationName));
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr);
    const TSqliteStmt stmt(raw);
    const QByteArray key = (temp ? name.mid(1) : name).toUtf8();
    if (prepared != SQLITE_OK ||
        sqlite3_bind_text(stmt.get(), 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return ResultError(ctx, QString::fromUtf8(sqlite3_errmsg(db)));
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        sqlite3_result_int64(ctx, temp ? -sqlite3_column_int64(stmt.get(), 0) : sqlite3_column_int64(stmt.get(), 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        ResultError(ctx, QString::fromUtf8(sqlite3_errmsg(db)));
}

// 1 while a transaction is open on the connection. The server's -1 (a transaction that
// can only be rolled back) does not arise here.
void XactStateFunc(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int(ctx, sqlite3_get_autocommit(sqlite3_context_db_handle(ctx)) ? 0 : 1);
}

void Define(sqlite3* db, const char* name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**),
            bool deterministic = true)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

}   // namespace

void RegisterServerFunctions(sqlite3* db, const TServerSessionSettings* settings)
{
    sqlite3_create_collation_v2(db, ServerCollationName, SQLITE_UTF8, nullptr, CollateServer, nullptr);
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, CollateServer, nullptr);

    Define(db, "like", 2, LikeFunc);
    Define(db, "like", 3, LikeFunc);

    Define(db, "ISNULL", 2, IsNullFunc);
    Define(db, "LEN", 1, LenFunc);
    Define(db, "CHARINDEX", 2, CharIndexFunc);
    Define(db, "CHARINDEX", 3, CharIndexFunc);
    Define(db, "LEFT", 2, LeftRightFunc<true>);
    Define(db, "RIGHT", 2, LeftRightFunc<false>);
    Define(db, "REPLICATE", 2, ReplicateFunc);
    Define(db, "SPACE", 1, SpaceFunc);
    Define(db, "STR", 1, StrFunc);
    Define(db, "STR", 2, StrFunc);
    Define(db, "STR", 3, StrFunc);
    Define(db, "STUFF", 4, StuffFunc);
    Define(db, "REPLACE", 3, ReplaceFunc);
    Define(db, "CONCAT", -1, ConcatFunc);
    Define(db, "UPPER", 1, CaseFunc<true>);
    Define(db, "LOWER", 1, CaseFunc<false>);
    Define(db, "SUBSTRING", 3, SubstringFunc);
    Define(db, "QUOTENAME", 1, QuoteNameFunc);
    Define(db, "QUOTENAME", 2, QuoteNameFunc);
    Define(db, "REVERSE", 1, ReverseFunc);
    Define(db, "ASCII", 1, AsciiFunc);
    Define(db, "CHAR", 1, CharFunc);
    Define(db, "NCHAR", 1, NCharFunc);
    Define(db, "PATINDEX", 2, PatIndexFunc);
    Define(db, "XMLTEXT", 1, XmlTextFunc);
    Define(db, "LOG", 1, LogFunc);
    Define(db, "LOG", 2, LogFunc);
    Define(db, "LOG10", 1, Log10Func);
    Define(db, "SQUARE", 1, SquareFunc);
    Define(db, "FLOOR", 1, FloorCeilingFunc<true>);
    Define(db, "CEILING", 1, FloorCeilingFunc<false>);
    Define(db, "ROUND", 2, RoundFunc);
    Define(db, "ROUND", 3, RoundFunc);

    Define(db, "DB_NAME", 0, DbNameFunc);
    Define(db, "DB_NAME", 1, DbNameFunc);
    Define(db, "DB_ID", 0, DbIdFunc);
    Define(db, "DB_ID", 1, DbIdFunc);
    // The catalogue and the transaction state change under the statement.
    Define(db, "OBJECT_ID", 1, ObjectIdFunc, false);
    Define(db, "OBJECT_ID", 2, ObjectIdFunc, false);
    Define(db, "XACT_STATE", 0, XactStateFunc, false);

    RegisterServerDateFunctions(db, settings);
    RegisterServerConvertFunctions(db);
    RegisterServerFormatFunctions(db);
}
