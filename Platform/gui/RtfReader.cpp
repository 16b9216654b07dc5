// The RTF reader: groups on a stack of their own (no recursion, so no depth can overflow
// it), each with its destination and its character and paragraph state; paragraphs go into
// the document as they end.
#include "Platform/gui/RichTextRtf.h"
#include "Platform/gui/RtfFormat.h"

#include <QHash>
#include <QMap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <optional>

using namespace rtfformat;

namespace {

// Nesting deeper than this is read as skipped groups.
constexpr int MaxDepth = 256;
constexpr int MaxWordLength = 32;
constexpr int MaxDigits = 10;
constexpr int MaxParameter = 1 << 30;
constexpr int MaxUnicodeSkip = 16;
constexpr int CodePageUtf8 = 65001;
constexpr int CodePageMac = 10000;

enum class TDest : std::uint8_t {
    Text, Skip, FontTable, ColorTable, ListTable, List, ListLevel, LevelText, ListOverrideTable, ListOverride, Pn
};

enum class TUnderline : std::uint8_t { None, Single, Double, Dotted, Dash, DashDot, DashDotDot, Wave };

struct TCharState {
    int Font = -1;   // -1: the default font
    int HalfPoints = DefaultHalfPoints;
    bool Bold = false;
    bool Italic = false;
    TUnderline Underline = TUnderline::None;
    bool Strike = false;
    bool DoubleStrike = false;
    QTextCharFormat::VerticalAlignment VAlign = QTextCharFormat::AlignNormal;
    int Fore = 0;
    int Back = 0;
    bool Hidden = false;
    bool operator==(const TCharState&) const = default;
};

// The older paragraph numbering (\pn): no number format for none.
struct TPn {
    int Nfc = -1;
    int Level = 0;
};

struct TParaState {
    Qt::Alignment Align = Qt::AlignLeft;
    int Left = 0, Right = 0, First = 0, Before = 0, After = 0;
    int LineSpacing = 0;
    bool LineMultiple = false;
    int Ls = 0;
    int Ilvl = 0;
    TPn Pn;
};

struct TGroup {
    TDest Dest = TDest::Text;
    TCharState Char;
    TParaState Para;
    int Uc = 1;
    bool Ignorable = false;   // \* seen: an unknown destination is skipped
    bool DestSet = false;
};

struct TFontEntry {
    QString Name;
    int CodePage = 0;   // 0: the document's
};

struct TListLevel {
    int Nfc = NfcBullet;
    char16_t Bullet = BulletDisc;
};

// A character set (\fcharset) as a code page; 0 for the document's.
int CharsetCodePage(int ACharset)
{
    static const QHash<int, int> pages = {{77, CodePageMac}, {128, 932}, {129, 949},  {134, 936},  {136, 950},
                                          {161, 1253},       {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
                                          {186, 1257},       {204, 1251}, {222, 874},  {238, 1250}};
    return pages.value(ACharset, 0);
}

QTextListFormat::Style NfcStyle(int ANfc, char16_t ABullet)
{
    switch (ANfc) {
    case NfcDecimal: return QTextListFormat::ListDecimal;
    case NfcUpperRoman: return QTextListFormat::ListUpperRoman;
    case NfcLowerRoman: return QTextListFormat::ListLowerRoman;
    case NfcUpperLetter: return QTextListFormat::ListUpperAlpha;
    case NfcLowerLetter: return QTextListFormat::ListLowerAlpha;
    default:
        // Symbol and Wingdings bullets sit in the private use area.
        if (ABullet == BulletCircle || ABullet == 0xF06F)
            return QTextListFormat::ListCircle;
        if (ABullet == BulletSquare || ABullet == 0xF0A7 || ABullet == 0x00A7 || ABullet == 0x25A0)
            return QTextListFormat::ListSquare;
        return QTextListFormat::ListDisc;
    }
}

// Characters the document would take as structure, and control characters, are not text.
bool IsTextChar(char32_t c)
{
    if (c == '\t' || c == QChar::LineSeparator)
        return true;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return false;
    return c != QChar::ParagraphSeparator && c != QChar::ObjectReplacementCharacter && c != 0xFDD0 && c != 0xFDD1 &&
           c != 0xFEFF && c != 0xFFFE && c != 0xFFFF;
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QChar Cp1252Char(uchar b)
{
    if (b < 0x80 || b >= 0xA0)
        return QChar(b);
    for (char16_t u = 0x100; u < 0x2200; ++u)
        if (Cp1252(u) == b)
            return QChar(u);
    return QChar(b);
}

class TRtfReader {
public:
    TRtfReader(const QString& AText, bool ARawBytes, QTextDocument& ADocument)
        : FText(AText), FRawBytes(ARawBytes), FCursor(&ADocument)
    {
    }

    void Read()
    {
        FStack.reserve(64);
        const qsizetype n = FText.size();
        while (FPos < n && !FDone) {
            const QChar c = FText.at(FPos++);
            if (FOverflow > 0) {
                SkipOverflow(c);
            } else if (c == u'{') {
                FSkip = 0;
                OpenGroup();
            } else if (c == u'}') {
                FSkip = 0;
                CloseGroup();
            } else if (c == u'\\') {
                ControlSequence();
            } else if (c == u'\r' || c == u'\n' || FStack.empty()) {
                // Line ends in the source are not text.
            } else if (FSkip > 0) {
                --FSkip;
            } else if (FRawBytes && c.unicode() >= 0x80) {
                FBytes += char(c.unicode());
            } else {
                FlushBytes();
                Char(c.unicode());
            }
        }
        FlushBytes();
        FlushSurrogate();
        FlushParagraph(true);
    }

private:
    TGroup& Top() { return FStack.back(); }

    void SkipOverflow(QChar c)
    {
        if (c == u'{')
            ++FOverflow;
        else if (c == u'}')
            --FOverflow;
        else if (c == u'\\' && FPos < FText.size())
            ++FPos;   // an escaped brace does not count
    }

    void OpenGroup()
    {
        FlushBytes();
        if (int(FStack.size()) >= MaxDepth) {
            FOverflow = 1;
            return;
        }
        TGroup group = FStack.empty() ? TGroup{} : Top();
        group.Ignorable = false;
        group.DestSet = false;
        FStack.push_back(group);
    }

    void CloseGroup()
    {
        FlushBytes();
        if (FStack.empty())
            return;
        FlushSurrogate();
        const TGroup closed = Top();
        FStack.pop_back();
        switch (closed.Dest) {
        case TDest::FontTable: CommitFont(); break;
        case TDest::ListLevel:
            if (closed.DestSet && FList.size() < size_t(ListLevels))
                FList.push_back(FLevel);
            break;
        case TDest::List:
            if (closed.DestSet) {
                FLists[FListId] = FList;
                FList.clear();
            }
            break;
        case TDest::ListOverride:
            if (closed.DestSet)
                FOverrides[FOverrideLs] = FOverrideListId;
            break;
        case TDest::Pn:
            if (!FStack.empty() && closed.DestSet && Top().Dest != TDest::Pn)
                Top().Para.Pn = closed.Para.Pn;
            break;
        default: break;
        }
        if (FStack.empty()) {
            // The document's group: its last paragraph ends with it; what follows is not RTF.
            FLastPara = closed.Para;
            FLastChar = closed.Char;
            FDone = true;
        }
    }

    // The control word or symbol after a backslash.
    void ControlSequence()
    {
        const qsizetype n = FText.size();
        if (FPos >= n)
            return;
        const QChar c = FText.at(FPos);
        if (!IsAsciiLetter(c)) {
            ++FPos;
            Symbol(c.unicode());
            return;
        }
        QByteArray word;
        while (FPos < n && IsAsciiLetter(FText.at(FPos))) {
            if (word.size() < MaxWordLength)
                word += char(FText.at(FPos).unicode());
            ++FPos;
        }
        std::optional<int> parameter;
        bool negative = false;
        if (FPos + 1 < n && FText.at(FPos) == u'-' && IsAsciiDigit(FText.at(FPos + 1))) {
            negative = true;
            ++FPos;
        }
        if (FPos < n && IsAsciiDigit(FText.at(FPos))) {
            qint64 value = 0;
            int digits = 0;
            while (FPos < n && IsAsciiDigit(FText.at(FPos))) {
                if (digits++ < MaxDigits)
                    value = value * 10 + (FText.at(FPos).unicode() - u'0');
                ++FPos;
            }
            value = std::min<qint64>(value, MaxParameter);
            parameter = int(negative ? -value : value);
        }
        if (FPos < n && FText.at(FPos) == u' ')
            ++FPos;
        if (word == "bin") {
            // Binary data of the given length follows.
            FlushBytes();
            FPos = std::min<qint64>(n, FPos + std::max(0, parameter.value_or(0)));
            return;
        }
        if (FStack.empty())
            return;
        if (FSkip > 0) {
            --FSkip;
            return;
        }
        Word(word, parameter);
    }

    void Symbol(char16_t c)
    {
        if (FStack.empty())
            return;
        if (c == u'\'') {
            int value = 0, digits = 0;
            while (digits < 2 && FPos < FText.size()) {
                const int v = HexDigit(FText.at(FPos).unicode());
                if (v < 0)
                    break;
                value = value * 16 + v;
                ++digits;
                ++FPos;
            }
            if (digits == 0)
                return;
            if (FSkip > 0) {
                --FSkip;
            } else if (Top().Dest == TDest::LevelText) {
                // The level text's bytes are its length and its placeholders, no code page.
                FlushBytes();
                LevelTextChar(char16_t(value));
            } else {
                FBytes += char(value);
            }
            return;
        }
        if (FSkip > 0) {
            --FSkip;
            return;
        }
        FlushBytes();
        switch (c) {
        case u'*': Top().Ignorable = true; return;
        case u'\\':
        case u'{':
        case u'}': Char(c); return;
        case u'~': Char(0x00A0); return;
        case u'_': Char(0x2011); return;
        case u'\r':
        case u'\n': Paragraph(); return;
        default: return;   // \- (optional hyphen), \: (index), \| (formula)
        }
    }

    void Word(const QByteArray& AWord, std::optional<int> AParameter)
    {
        FlushBytes();
        TGroup& g = Top();
        if (SetDestination(AWord))
            return;
        const int p = AParameter.value_or(1);
        if (AWord == "u") {
            // A signed 16-bit number; the next Uc characters are the fallback for other readers.
            Unicode(char16_t(p < 0 ? p + 65536 : p));
            FSkip = g.Uc;
            return;
        }
        if (AWord == "uc") {
            g.Uc = std::clamp(p, 0, MaxUnicodeSkip);
            return;
        }
        if (g.Ignorable && !g.DestSet) {
            // \* and a destination this reader does not know.
            g.Dest = TDest::Skip;
            g.DestSet = true;
            return;
        }
        const bool on = !AParameter || *AParameter != 0;
        switch (g.Dest) {
        case TDest::Skip:
        case TDest::ListTable:
        case TDest::ListOverrideTable:
        case TDest::LevelText: return;
        case TDest::FontTable: FontWord(AWord, p); return;
        case TDest::ColorTable:
            if (AWord == "red")
                FRed = std::clamp(p, 0, 255), FColorSet = true;
            else if (AWord == "green")
                FGreen = std::clamp(p, 0, 255), FColorSet = true;
            else if (AWord == "blue")
                FBlue = std::clamp(p, 0, 255), FColorSet = true;
            return;
        case TDest::List:
            if (AWord == "listid")
                FListId = p;
            return;
        case TDest::ListLevel:
            if (AWord == "levelnfc" || AWord == "levelnfcn")
                FLevel.Nfc = p;
            return;
        case TDest::ListOverride:
            if (AWord == "listid")
                FOverrideListId = p;
            else if (AWord == "ls")
                FOverrideLs = p;
            return;
        case TDest::Pn: PnWord(AWord, p); return;
        case TDest::Text: break;
        }
        if (!TextWord(AWord, p) && !CharWord(AWord, AParameter, p, on))
            ParagraphWord(AWord, p);
    }

    // Destinations this reader knows; true when AWord is one.
    bool SetDestination(const QByteArray& AWord)
    {
        static const QHash<QByteArray, TDest> known = {
            {"fonttbl", TDest::FontTable},
            {"colortbl", TDest::ColorTable},
            {"listtable", TDest::ListTable},
            {"list", TDest::List},
            {"listlevel", TDest::ListLevel},
            {"leveltext", TDest::LevelText},
            {"listoverridetable", TDest::ListOverrideTable},
            {"listoverride", TDest::ListOverride},
            {"pn", TDest::Pn},
            {"fldrslt", TDest::Text},
            {"field", TDest::Text},
            {"shppict", TDest::Text},
            // Skipped: their text is not the document's.
            {"levelnumbers", TDest::Skip},
            {"listname", TDest::Skip},
            {"lfolevel", TDest::Skip},
            {"listtext", TDest::Skip},
            {"pntext", TDest::Skip},
            {"pntxta", TDest::Skip},
            {"pntxtb", TDest::Skip},
            {"fldinst", TDest::Skip},
            {"stylesheet", TDest::Skip},
            {"info", TDest::Skip},
            {"pict", TDest::Skip},
            {"nonshppict", TDest::Skip},
            {"object", TDest::Skip},
            {"shp", TDest::Skip},
            {"header", TDest::Skip},
            {"headerl", TDest::Skip},
            {"headerr", TDest::Skip},
            {"headerf", TDest::Skip},
            {"footer", TDest::Skip},
            {"footerl", TDest::Skip},
            {"footerr", TDest::Skip},
            {"footerf", TDest::Skip},
            {"footnote", TDest::Skip},
            {"annotation", TDest::Skip},
            {"xe", TDest::Skip},
            {"tc", TDest::Skip},
            {"txe", TDest::Skip},
            {"rxe", TDest::Skip},
        };
        const auto it = known.constFind(AWord);
        if (it == known.cend())
            return false;
        TGroup& g = Top();
        // A group starts one destination only.
        if (g.DestSet)
            return true;
        const TDest parent = g.Dest;
        TDest dest = *it;
        // Lists are defined only within their tables; nothing within a skipped group counts.
        if ((dest == TDest::List && parent != TDest::ListTable) || (dest == TDest::ListLevel && parent != TDest::List) ||
            (dest == TDest::LevelText && parent != TDest::ListLevel) ||
            (dest == TDest::ListOverride && parent != TDest::ListOverrideTable) || parent == TDest::Skip)
            dest = TDest::Skip;
        g.Dest = dest;
        g.DestSet = true;
        switch (dest) {
        case TDest::FontTable:
            FFontNumber = -1;
            FFontName.clear();
            FFontCodePage = 0;
            break;
        case TDest::ColorTable:
            FRed = FGreen = FBlue = 0;
            FColorSet = false;
            break;
        case TDest::List:
            FList.clear();
            FListId = 0;
            break;
        case TDest::ListLevel:
            FLevel = TListLevel{};
            FLevelText.clear();
            break;
        case TDest::ListOverride: FOverrideListId = FOverrideLs = 0; break;
        case TDest::Pn: g.Para.Pn = TPn{NfcDecimal, 0}; break;
        default: break;
        }
        return true;
    }

    void FontWord(const QByteArray& AWord, int p)
    {
        if (AWord == "f") {
            CommitFont();
            FFontNumber = p;
        } else if (AWord == "fcharset") {
            FFontCodePage = CharsetCodePage(p);
        } else if (AWord == "cpg") {
            FFontCodePage = p;
        }
    }

    void PnWord(const QByteArray& AWord, int p)
    {
        TPn& pn = Top().Para.Pn;
        if (AWord == "pnlvlblt")
            pn.Nfc = NfcBullet, pn.Level = 0;
        else if (AWord == "pnlvlbody")
            pn.Level = 0;
        else if (AWord == "pnlvl")
            pn.Level = std::clamp(p - 1, 0, ListLevels - 1);
        else if (AWord == "pndec")
            pn.Nfc = NfcDecimal;
        else if (AWord == "pnucrm")
            pn.Nfc = NfcUpperRoman;
        else if (AWord == "pnlcrm")
            pn.Nfc = NfcLowerRoman;
        else if (AWord == "pnucltr")
            pn.Nfc = NfcUpperLetter;
        else if (AWord == "pnlcltr")
            pn.Nfc = NfcLowerLetter;
    }

    // Words that stand for text or end a paragraph, and the document's defaults.
    bool TextWord(const QByteArray& AWord, int p)
    {
        static const QHash<QByteArray, char16_t> chars = {
            {"tab", u'\t'},        {"line", QChar::LineSeparator}, {"emdash", 0x2014},  {"endash", 0x2013},
            {"bullet", 0x2022},    {"lquote", 0x2018},             {"rquote", 0x2019},  {"ldblquote", 0x201C},
            {"rdblquote", 0x201D}, {"emspace", 0x2003},            {"enspace", 0x2002}, {"qmspace", 0x2005},
            {"zwj", 0x200D},       {"zwnj", 0x200C},               {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
        };
        if (const auto it = chars.constFind(AWord); it != chars.cend()) {
            Char(*it);
        } else if (AWord == "par" || AWord == "page" || AWord == "sect" || AWord == "row" || AWord == "cell" ||
                   AWord == "nestcell") {
            // Table cells and rows read as paragraphs.
            Paragraph();
        } else if (AWord == "ansicpg") {
            FCodePage = p;
        } else if (AWord == "deff") {
            FDefaultFont = p;
        } else {
            return false;
        }
        return true;
    }

    bool CharWord(const QByteArray& AWord, std::optional<int> AParameter, int p, bool on)
    {
        static const QHash<QByteArray, TUnderline> underlines = {
            {"ul", TUnderline::Single},         {"ulw", TUnderline::Single},          {"ulth", TUnderline::Single},
            {"ulhair", TUnderline::Single},     {"uldb", TUnderline::Double},         {"uld", TUnderline::Dotted},
            {"ulthd", TUnderline::Dotted},      {"uldash", TUnderline::Dash},         {"ulthdash", TUnderline::Dash},
            {"ulldash", TUnderline::Dash},      {"uldashd", TUnderline::DashDot},     {"ulthdashd", TUnderline::DashDot},
            {"uldashdd", TUnderline::DashDotDot}, {"ulthdashdd", TUnderline::DashDotDot}, {"ulwave", TUnderline::Wave},
            {"ulhwave", TUnderline::Wave},      {"uldbwave", TUnderline::Wave},
        };
        TCharState& s = Top().Char;
        if (const auto it = underlines.constFind(AWord); it != underlines.cend()) {
            s.Underline = on ? *it : TUnderline::None;
        } else if (AWord == "plain") {
            s = TCharState{};
        } else if (AWord == "b") {
            s.Bold = on;
        } else if (AWord == "i") {
            s.Italic = on;
        } else if (AWord == "ulnone") {
            s.Underline = TUnderline::None;
        } else if (AWord == "strike") {
            s.Strike = on;
            if (!on)
                s.DoubleStrike = false;
        } else if (AWord == "striked") {
            s.DoubleStrike = on;
        } else if (AWord == "sub") {
            s.VAlign = QTextCharFormat::AlignSubScript;
        } else if (AWord == "super") {
            s.VAlign = QTextCharFormat::AlignSuperScript;
        } else if (AWord == "nosupersub") {
            s.VAlign = QTextCharFormat::AlignNormal;
        } else if (AWord == "fs") {
            s.HalfPoints = AParameter && *AParameter > 0 ? std::min(*AParameter, MaxHalfPoints) : DefaultHalfPoints;
        } else if (AWord == "f") {
            s.Font = std::max(p, 0);
        } else if (AWord == "cf") {
            s.Fore = std::max(p, 0);
        } else if (AWord == "highlight" || AWord == "cb" || AWord == "chcbpat") {
            s.Back = std::max(p, 0);
        } else if (AWord == "v") {
            s.Hidden = on;
        } else {
            return false;
        }
        return true;
    }

    void ParagraphWord(const QByteArray& AWord, int p)
    {
        TParaState& s = Top().Para;
        if (AWord == "pard")
            s = TParaState{};
        else if (AWord == "ql")
            s.Align = Qt::AlignLeft;
        else if (AWord == "qc")
            s.Align = Qt::AlignHCenter;
        else if (AWord == "qr")
            s.Align = Qt::AlignRight;
        else if (AWord == "qj" || AWord == "qd")
            s.Align = Qt::AlignJustify;
        else if (AWord == "li" || AWord == "lin")
            s.Left = p;
        else if (AWord == "ri" || AWord == "rin")
            s.Right = p;
        else if (AWord == "fi")
            s.First = p;
        else if (AWord == "sb")
            s.Before = p;
        else if (AWord == "sa")
            s.After = p;
        else if (AWord == "sl")
            s.LineSpacing = p;
        else if (AWord == "slmult")
            s.LineMultiple = p != 0;
        else if (AWord == "ls")
            s.Ls = std::max(p, 0);
        else if (AWord == "ilvl")
            s.Ilvl = std::clamp(p, 0, ListLevels - 1);
    }

    // The code page of the current font, else the document's.
    int CodePage() const
    {
        if (!FStack.empty()) {
            const TCharState& chars = FStack.back().Char;
            const int font = chars.Font >= 0 ? chars.Font : FDefaultFont;
            if (const auto it = FFonts.constFind(font); it != FFonts.cend() && it->CodePage)
                return it->CodePage;
        }
        return FCodePage > 0 ? FCodePage : DefaultCodePage;
    }

    // The 8-bit text gathered so far, decoded together: a character of a multi-byte code
    // page comes in several \'xx.
    void FlushBytes()
    {
        if (FBytes.isEmpty())
            return;
        const QByteArray bytes = FBytes;
        FBytes.clear();
        const int page = CodePage();
        QString text;
        if (page == CodePageUtf8) {
            text = QString::fromUtf8(bytes);
        } else if (page != DefaultCodePage) {
            const QByteArray name = page == CodePageMac ? QByteArray("macintosh") : "windows-" + Num(page);
            QStringDecoder decode(name.constData());
            if (decode.isValid())
                text = decode(bytes);
        }
        if (text.isNull())
            for (char b : bytes)
                text += Cp1252Char(uchar(b));
        for (QChar c : text)
            Char(c.unicode());
    }

    void Unicode(char16_t u)
    {
        if (QChar::isHighSurrogate(u)) {
            FlushSurrogate();
            FHighSurrogate = u;
        } else if (QChar::isLowSurrogate(u) && FHighSurrogate) {
            const char32_t c = QChar::surrogateToUcs4(FHighSurrogate, u);
            FHighSurrogate = 0;
            Add(c);
        } else {
            FlushSurrogate();
            Add(QChar::isLowSurrogate(u) ? char32_t(QChar::ReplacementCharacter) : u);
        }
    }

    // A high surrogate without its low one is a replacement character.
    void FlushSurrogate()
    {
        if (FHighSurrogate) {
            FHighSurrogate = 0;
            Add(QChar::ReplacementCharacter);
        }
    }

    void Char(char16_t c)
    {
        FlushSurrogate();
        Add(QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c);
    }

    // One character of the current destination.
    void Add(char32_t c)
    {
        if (FStack.empty())
            return;
        switch (Top().Dest) {
        case TDest::Text: {
            if (!IsTextChar(c) || Top().Char.Hidden)
                return;
            const TCharState& state = Top().Char;
            if (FRuns.empty() || !(FRuns.back().first == state))
                FRuns.push_back({state, QString()});
            FRuns.back().second += QString::fromUcs4(&c, 1);
            return;
        }
        case TDest::FontTable:
            if (c == u';')
                CommitFont();
            else if (IsTextChar(c) && c != '\t' && !QChar::requiresSurrogates(c))
                FFontName += QChar(char16_t(c));
            return;
        case TDest::ColorTable:
            if (c == u';') {
                FColors.push_back(FColorSet ? QColor(FRed, FGreen, FBlue) : QColor());
                FRed = FGreen = FBlue = 0;
                FColorSet = false;
            }
            return;
        case TDest::LevelText:
            if (!QChar::requiresSurrogates(c))
                LevelTextChar(char16_t(c));
            return;
        default: return;
        }
    }

    // The first character of a level text is its length; a bullet list's text is its bullet.
    void LevelTextChar(char16_t c)
    {
        if (FLevelText.size() < 2)
            FLevelText += QChar(c);
        if (FLevelText.size() == 2)
            FLevel.Bullet = FLevelText.at(1).unicode();
    }

    void CommitFont()
    {
        if (FFontNumber >= 0) {
            const QString name = FFontName.trimmed();
            if (!name.isEmpty() || !FFonts.contains(FFontNumber))
                FFonts[FFontNumber] = TFontEntry{name, FFontCodePage};
        }
        FFontNumber = -1;
        FFontName.clear();
        FFontCodePage = 0;
    }

    QTextCharFormat CharFormat(const TCharState& s) const
    {
        QTextCharFormat f;
        const int font = s.Font >= 0 ? s.Font : FDefaultFont;
        if (const auto it = FFonts.constFind(font); it != FFonts.cend() && !it->Name.isEmpty())
            f.setFontFamilies(QStringList{it->Name});
        f.setFontPointSize(s.HalfPoints / 2.0);
        if (s.Bold)
            f.setFontWeight(QFont::Bold);
        if (s.Italic)
            f.setFontItalic(true);
        switch (s.Underline) {
        case TUnderline::None: break;
        case TUnderline::Single: f.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
        case TUnderline::Double:
            f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            f.setProperty(RtfDoubleUnderlineProperty, true);
            break;
        case TUnderline::Dotted: f.setUnderlineStyle(QTextCharFormat::DotLine); break;
        case TUnderline::Dash: f.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
        case TUnderline::DashDot: f.setUnderlineStyle(QTextCharFormat::DashDotLine); break;
        case TUnderline::DashDotDot: f.setUnderlineStyle(QTextCharFormat::DashDotDotLine); break;
        case TUnderline::Wave: f.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
        }
        if (s.DoubleStrike) {
            f.setFontStrikeOut(true);
            f.setProperty(RtfDoubleStrikeOutProperty, true);
        } else if (s.Strike) {
            f.setFontStrikeOut(true);
        }
        if (s.VAlign != QTextCharFormat::AlignNormal)
            f.setVerticalAlignment(s.VAlign);
        if (const QColor fore = Color(s.Fore); fore.isValid())
            f.setForeground(fore);
        if (const QColor back = Color(s.Back); back.isValid())
            f.setBackground(back);
        return f;
    }

    QColor Color(int AIndex) const
    {
        return AIndex > 0 && AIndex < int(FColors.size()) ? FColors[size_t(AIndex)] : QColor();
    }

    // The list item's style and level, or none.
    std::optional<std::pair<QTextListFormat::Style, int>> ListOf(const TParaState& s) const
    {
        if (s.Ls > 0) {
            QTextListFormat::Style style = QTextListFormat::ListDisc;
            const auto over = FOverrides.constFind(s.Ls);
            const auto list = FLists.constFind(over != FOverrides.cend() ? *over : -1);
            if (list != FLists.cend() && s.Ilvl < int(list->size()))
                style = NfcStyle((*list)[size_t(s.Ilvl)].Nfc, (*list)[size_t(s.Ilvl)].Bullet);
            return std::make_pair(style, s.Ilvl);
        }
        if (s.Pn.Nfc >= 0)
            return std::make_pair(NfcStyle(s.Pn.Nfc, BulletDisc), s.Pn.Level);
        return std::nullopt;
    }

    void Paragraph()
    {
        FlushBytes();
        FlushSurrogate();
        if (Top().Dest == TDest::Text)
            FlushParagraph(false);
    }

    QTextBlockFormat BlockFormat(const TParaState& APara, bool AListItem, int ALevel) const
    {
        QTextBlockFormat block;
        block.setAlignment(APara.Align);
        // A list's own indent is the list's, not the paragraph's.
        const int left = AListItem ? APara.Left - RtfListIndentTwips * (ALevel + 1) : APara.Left;
        if (left > 0)
            block.setLeftMargin(double(left) / RtfTwipsPerPixel);
        if (APara.Right > 0)
            block.setRightMargin(double(APara.Right) / RtfTwipsPerPixel);
        if (APara.First && !AListItem)
            block.setTextIndent(double(APara.First) / RtfTwipsPerPixel);
        if (APara.Before > 0)
            block.setTopMargin(double(APara.Before) / RtfTwipsPerPixel);
        if (APara.After > 0)
            block.setBottomMargin(double(APara.After) / RtfTwipsPerPixel);
        if (APara.LineSpacing > 0 && APara.LineMultiple)
            block.setLineHeight(APara.LineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
        else if (APara.LineSpacing != 0 && !APara.LineMultiple)
            block.setLineHeight(std::abs(APara.LineSpacing) / double(RtfTwipsPerPixel),
                                APara.LineSpacing < 0 ? QTextBlockFormat::FixedHeight : QTextBlockFormat::MinimumHeight);
        return block;
    }

    // Puts the paragraph read so far into the document; the last one is the text after the
    // last paragraph mark (a document without text stays empty).
    void FlushParagraph(bool ALast)
    {
        if (ALast && FRuns.empty() && FParagraphs == 0)
            return;
        const TParaState para = FStack.empty() ? FLastPara : Top().Para;
        const TCharState chars = FStack.empty() ? FLastChar : Top().Char;
        const auto list = ListOf(para);
        const QTextBlockFormat block = BlockFormat(para, list.has_value(), list ? list->second : 0);
        const QTextCharFormat mark = CharFormat(chars);
        if (FParagraphs++ == 0) {
            FCursor.setBlockFormat(block);
            FCursor.setBlockCharFormat(mark);
        } else {
            FCursor.insertBlock(block, mark);
        }
        if (list) {
            // Word lists by their number and level; the older numbering runs while it is unbroken.
            const qint64 key = para.Ls > 0 ? qint64(para.Ls) * ListLevels + list->second
                                           : -(qint64(list->first) * ListLevels + list->second) - 1;
            QTextList*& textList = FTextLists[key];
            if (textList && textList->format().style() == list->first) {
                textList->add(FCursor.block());
            } else {
                QTextListFormat format;
                format.setStyle(list->first);
                format.setIndent(list->second + 1);
                textList = FCursor.createList(format);
            }
        } else {
            for (auto it = FTextLists.begin(); it != FTextLists.end();)
                it = it.key() < 0 ? FTextLists.erase(it) : std::next(it);
        }
        for (const auto& [state, text] : FRuns)
            FCursor.insertText(text, CharFormat(state));
        FRuns.clear();
    }

    const QString& FText;
    const bool FRawBytes;
    QTextCursor FCursor;
    qsizetype FPos = 0;
    std::vector<TGroup> FStack;
    int FOverflow = 0;
    int FSkip = 0;
    bool FDone = false;
    QByteArray FBytes;
    char16_t FHighSurrogate = 0;
    int FCodePage = 0;
    int FDefaultFont = 0;

    QHash<int, TFontEntry> FFonts;
    int FFontNumber = -1;
    QString FFontName;
    int FFontCodePage = 0;

    std::vector<QColor> FColors;
    int FRed = 0, FGreen = 0, FBlue = 0;
    bool FColorSet = false;

    QHash<int, std::vector<TListLevel>> FLists;
    std::vector<TListLevel> FList;
    int FListId = 0;
    TListLevel FLevel;
    QString FLevelText;
    QHash<int, int> FOverrides;
    int FOverrideListId = 0, FOverrideLs = 0;
    QMap<qint64, QTextList*> FTextLists;

    std::vector<std::pair<TCharState, QString>> FRuns;
    int FParagraphs = 0;
    TParaState FLastPara;
    TCharState FLastChar;
};

bool StartsAsRtf(const QString& AText)
{
    qsizetype i = 0;
    while (i < AText.size() && AText.at(i).isSpace())
        ++i;
    return QStringView(AText).mid(i, 5) == QLatin1String("{\\rtf");
}

void Load(const QString& AText, bool ARawBytes, QTextDocument& ADocument)
{
    const bool undo = ADocument.isUndoRedoEnabled();
    ADocument.setUndoRedoEnabled(false);
    ADocument.clear();
    if (StartsAsRtf(AText)) {
        TRtfReader reader(AText, ARawBytes, ADocument);
        reader.Read();
    } else {
        // Plain text: its lines are paragraphs; control characters are no text.
        QString text = AText;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.removeIf([](QChar c) { return c != u'\n' && !IsTextChar(c.unicode()); });
        ADocument.setPlainText(text);
    }
    ADocument.setUndoRedoEnabled(undo);
    ADocument.setModified(false);
}

}   // namespace

void RtfToDocument(const QByteArray& ARtf, QTextDocument& ADocument)
{
    // Bytes beyond ASCII in RTF are the code page's; other text is UTF-8.
    const QString latin = QString::fromLatin1(ARtf);
    if (StartsAsRtf(latin))
        Load(latin, true, ADocument);
    else
        Load(QString::fromUtf8(ARtf), false, ADocument);
}

void RtfToDocument(const QString& ARtf, QTextDocument& ADocument)
{
    Load(ARtf, false, ADocument);
}

bool IsRtf(const QString& AText)
{
    return StartsAsRtf(AText);
}
