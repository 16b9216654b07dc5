// The RTF writer, and what the device of RTF files shares with it.
#include "Platform/gui/RichTextRtf.h"
#include "Platform/gui/RtfFormat.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>

using namespace rtfformat;

uchar rtfformat::Cp1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return uchar(u);
    static const char16_t upper[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                       0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                       0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (upper[i] == u)
            return uchar(0x80 + i);
    return 0;
}

namespace {

// The text for readers that do not know \u: the character's byte in the code page, else
// its base letter (o for ő), else "?".
QByteArray RtfFallback(QChar ch)
{
    uchar b = Cp1252(ch.unicode());
    if (!b) {
        const QString base = ch.decomposition();
        if (!base.isEmpty())
            b = Cp1252(base.front().unicode());
    }
    if (!b || b < 0x20)
        return "?";
    if (b == '\\' || b == '{' || b == '}')
        return QByteArray("\\") + char(b);
    if (b < 0x80)
        return QByteArray(1, char(b));
    return "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
}

int Twips(double APixels) { return int(std::lround(APixels * RtfTwipsPerPixel)); }

QByteArray Hex(int AValue) { return "\\'" + QByteArray::number(std::clamp(AValue, 0, 255), 16).rightJustified(2, '0'); }

int ListNfc(QTextListFormat::Style AStyle)
{
    switch (AStyle) {
    case QTextListFormat::ListDecimal: return NfcDecimal;
    case QTextListFormat::ListUpperRoman: return NfcUpperRoman;
    case QTextListFormat::ListLowerRoman: return NfcLowerRoman;
    case QTextListFormat::ListUpperAlpha: return NfcUpperLetter;
    case QTextListFormat::ListLowerAlpha: return NfcLowerLetter;
    default: return NfcBullet;
    }
}

QChar BulletOf(QTextListFormat::Style AStyle)
{
    switch (AStyle) {
    case QTextListFormat::ListCircle: return QChar(BulletCircle);
    case QTextListFormat::ListSquare: return QChar(BulletSquare);
    default: return QChar(BulletDisc);
    }
}

// One list level's definition: its number format and the text around the number.
QByteArray ListLevel(const QTextListFormat& AFormat, int ALevel)
{
    const int nfc = ListNfc(AFormat.style());
    QByteArray text;
    if (nfc == NfcBullet) {
        text = "{\\leveltext\\'01" + RtfEscape(BulletOf(AFormat.style())) + ";}{\\levelnumbers;}";
    } else {
        // The length, the prefix, the level's number (by its 0-based index), the suffix.
        const QString prefix = AFormat.numberPrefix();
        const QString suffix = AFormat.numberSuffix();
        text = "{\\leveltext" + Hex(int(prefix.size() + 1 + suffix.size())) + RtfEscape(prefix) + Hex(ALevel) +
               RtfEscape(suffix) + ";}{\\levelnumbers" + Hex(int(prefix.size()) + 1) + ";}";
    }
    return "{\\listlevel\\levelnfc" + Num(nfc) + "\\levelnfcn" + Num(nfc) + "\\leveljc0\\levelstartat1" + text + "\\fi-360\\li" +
           Num(RtfListIndentTwips * (ALevel + 1)) + "}";
}

class TRtfWriter {
public:
    explicit TRtfWriter(const QTextDocument& ADocument) : FDocument(ADocument)
    {
        FDefaultFamily = ADocument.defaultFont().family();
        FTables.Font(FDefaultFamily);
        FDefaultPoints = ADocument.defaultFont().pointSizeF();
        if (FDefaultPoints <= 0)
            FDefaultPoints = DefaultHalfPoints / 2.0;
    }

    QByteArray Write()
    {
        QByteArray body;
        for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next()) {
            body += Paragraph(block);
            if (block.next().isValid())
                body += "\\par\n";
        }
        // The tables last: the body fills them.
        return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + FTables.Header() + ListTables() + body + "}\n";
    }

private:
    QByteArray Paragraph(const QTextBlock& ABlock)
    {
        const QTextBlockFormat format = ABlock.blockFormat();
        QByteArray out = "\\pard";
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out += "\\qc";
        else if (align & Qt::AlignJustify)
            out += "\\qj";
        else if (align & Qt::AlignRight)
            out += "\\qr";
        QTextList* list = ABlock.textList();
        int left = Twips(format.leftMargin() + format.indent() * FDocument.indentWidth());
        int first = Twips(format.textIndent());
        int level = 0;
        if (list) {
            level = std::clamp(list->format().indent() - 1, 0, ListLevels - 1);
            left += RtfListIndentTwips * (level + 1);
            first = -RtfListIndentTwips / 2;
        }
        if (left)
            out += "\\li" + Num(left);
        if (const int right = Twips(format.rightMargin()))
            out += "\\ri" + Num(right);
        if (first)
            out += "\\fi" + Num(first);
        if (const int before = Twips(format.topMargin()))
            out += "\\sb" + Num(before);
        if (const int after = Twips(format.bottomMargin()))
            out += "\\sa" + Num(after);
        out += LineSpacing(format);
        if (list) {
            out += "\\ls" + Num(ListNumber(list)) + "\\ilvl" + Num(level);
            // The item's mark as text for readers without lists, in the look of its first text.
            const QTextListFormat::Style style = list->format().style();
            const QString mark = ListNfc(style) == NfcBullet ? QString(BulletOf(style)) : list->itemText(ABlock);
            const QTextCharFormat look = ABlock.begin().atEnd() ? ABlock.charFormat() : ABlock.begin().fragment().charFormat();
            out += "{\\listtext\\plain" + CharProperties(look) + ' ' + RtfEscape(mark) + "\\tab}";
        }
        bool any = false;
        for (auto it = ABlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            out += "\\plain" + CharProperties(fragment.charFormat()) + ' ' + Text(fragment.text());
            any = true;
        }
        // An empty paragraph keeps its look (its mark's size sets its height).
        if (!any)
            out += "\\plain" + CharProperties(ABlock.charFormat()) + ' ';
        return out;
    }

    static QByteArray LineSpacing(const QTextBlockFormat& AFormat)
    {
        const double height = AFormat.lineHeight();
        switch (AFormat.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (height > 0 && std::lround(height) != 100)
                return "\\sl" + Num(std::lround(height * 240 / 100)) + "\\slmult1";
            return {};
        case QTextBlockFormat::FixedHeight: return "\\sl-" + Num(Twips(height)) + "\\slmult0";
        case QTextBlockFormat::MinimumHeight: return "\\sl" + Num(Twips(height)) + "\\slmult0";
        default: return {};
        }
    }

    QByteArray CharProperties(const QTextCharFormat& AFormat)
    {
        QString family = AFormat.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = FDefaultFamily;
        QByteArray out = "\\f" + Num(FTables.Font(family));
        const double points = AFormat.fontPointSize() > 0 ? AFormat.fontPointSize() : FDefaultPoints;
        out += "\\fs" + Num(std::clamp<long>(std::lround(points * 2), 1, MaxHalfPoints));
        if (AFormat.fontWeight() >= QFont::Bold)
            out += "\\b";
        if (AFormat.fontItalic())
            out += "\\i";
        if (AFormat.boolProperty(RtfDoubleUnderlineProperty)) {
            out += "\\uldb";
        } else {
            switch (AFormat.underlineStyle()) {
            case QTextCharFormat::NoUnderline: break;
            case QTextCharFormat::DotLine: out += "\\uld"; break;
            case QTextCharFormat::DashUnderline: out += "\\uldash"; break;
            case QTextCharFormat::DashDotLine: out += "\\uldashd"; break;
            case QTextCharFormat::DashDotDotLine: out += "\\uldashdd"; break;
            case QTextCharFormat::WaveUnderline: out += "\\ulwave"; break;
            default: out += "\\ul"; break;
            }
        }
        if (AFormat.boolProperty(RtfDoubleStrikeOutProperty))
            out += "\\striked1";
        else if (AFormat.fontStrikeOut())
            out += "\\strike";
        if (AFormat.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out += "\\sub";
        else if (AFormat.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out += "\\super";
        if (AFormat.hasProperty(QTextFormat::ForegroundBrush) && AFormat.foreground().style() != Qt::NoBrush)
            out += "\\cf" + Num(FTables.Color(AFormat.foreground().color()));
        if (AFormat.hasProperty(QTextFormat::BackgroundBrush) && AFormat.background().style() != Qt::NoBrush)
            out += "\\highlight" + Num(FTables.Color(AFormat.background().color()));
        return out;
    }

    // A fragment's text: line breaks within the paragraph become \line.
    static QByteArray Text(const QString& AText)
    {
        QByteArray out;
        const QStringList lines = AText.split(QChar::LineSeparator);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                out += "\\line ";
            out += RtfEscape(lines[i]);
        }
        return out;
    }

    int ListNumber(QTextList* AList)
    {
        const qsizetype i = FLists.indexOf(AList);
        if (i >= 0)
            return int(i) + 1;
        FLists << AList;
        return int(FLists.size());
    }

    // Each list of the document is a list of its own, its items at the level of its indent.
    QByteArray ListTables() const
    {
        if (FLists.isEmpty())
            return {};
        QByteArray lists = "{\\*\\listtable\n";
        QByteArray overrides = "{\\*\\listoverridetable\n";
        for (qsizetype i = 0; i < FLists.size(); ++i) {
            const QByteArray id = Num(i + 1);
            lists += "{\\list\\listtemplateid" + id + "\\listhybrid";
            for (int level = 0; level < ListLevels; ++level)
                lists += ListLevel(FLists[i]->format(), level);
            lists += "\\listid" + id + "}\n";
            overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}\n";
        }
        return lists + "}\n" + overrides + "}\n";
    }

    const QTextDocument& FDocument;
    TRtfTables FTables;
    QString FDefaultFamily;
    double FDefaultPoints = DefaultHalfPoints / 2.0;
    QList<QTextList*> FLists;
};

}   // namespace

QByteArray RtfEscape(const QString& AText)
{
    QByteArray out;
    for (QChar ch : AText) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            // \uc1: one fallback character follows each \u; a digit or a blank must not read
            // as part of the number or as its delimiter.
            const QByteArray fallback = RtfFallback(ch);
            out += "\\u" + Num(int(short(u)));
            if (fallback.front() == ' ' || (fallback.front() >= '0' && fallback.front() <= '9'))
                out += ' ';
            out += fallback;
        }
    }
    return out;
}

int TRtfTables::Font(const QString& AName)
{
    const int i = int(FFonts.indexOf(AName));
    if (i >= 0)
        return i;
    FFonts << AName;
    return int(FFonts.size()) - 1;
}

int TRtfTables::Color(const QColor& AColor)
{
    const QRgb rgb = (AColor.isValid() ? AColor : QColor(Qt::black)).rgb() & 0xFFFFFF;
    auto it = std::find(FColors.begin(), FColors.end(), rgb);
    if (it != FColors.end())
        return int(it - FColors.begin()) + 1;
    FColors.push_back(rgb);
    return int(FColors.size());
}

QByteArray TRtfTables::Header() const
{
    QByteArray h = "{\\fonttbl";
    for (int i = 0; i < FFonts.size(); ++i)
        h += "{\\f" + Num(i) + "\\fnil\\fcharset0 " + RtfEscape(FFonts[i]) + ";}";
    h += "}\n{\\colortbl;";
    for (QRgb c : FColors)
        h += "\\red" + Num(qRed(c)) + "\\green" + Num(qGreen(c)) + "\\blue" + Num(qBlue(c)) + ';';
    h += "}\n";
    return h;
}

QByteArray DocumentToRtf(const QTextDocument& ADocument)
{
    TRtfWriter writer(ADocument);
    return writer.Write();
}
