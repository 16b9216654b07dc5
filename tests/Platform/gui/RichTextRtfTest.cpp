// Rich text as RTF: what the writer puts out reads back the same and reads in unrtf; RTF as
// word processors write it reads with its fonts, code pages, lists and fallbacks; damaged
// input gives what can be read.
#include "Platform/gui/RichTextRtf.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// A document as its paragraphs and runs with every property the RTF carries, resolved
// against the document's default font.
QString Describe(const QTextDocument& ADocument)
{
    const QFont font = ADocument.defaultFont();
    QStringList out;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat f = block.blockFormat();
        QString line = QStringLiteral("[a%1 l%2 r%3 t%4 b%5 a%6 h%7:%8")
                           .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                           .arg(f.leftMargin())
                           .arg(f.rightMargin())
                           .arg(f.textIndent())
                           .arg(f.topMargin())
                           .arg(f.bottomMargin())
                           .arg(f.lineHeightType())
                           .arg(f.lineHeight());
        if (QTextList* list = block.textList())
            line += QStringLiteral(" list%1/%2 %3").arg(list->format().style()).arg(list->format().indent()).arg(list->itemText(block));
        line += QLatin1Char(']');
        const auto run = [&](const QTextCharFormat& c, const QString& text) {
            QString family = c.fontFamilies().toStringList().value(0);
            return QStringLiteral("{%1 %2%3%4 u%5%6%7%8 v%9 %10 %11|%12}")
                .arg(family.isEmpty() ? font.family() : family)
                .arg(c.fontPointSize() > 0 ? c.fontPointSize() : font.pointSizeF())
                .arg(c.fontWeight() >= QFont::Bold ? QStringLiteral(" b") : QString())
                .arg(c.fontItalic() ? QStringLiteral(" i") : QString())
                .arg(c.underlineStyle())
                .arg(c.boolProperty(RtfDoubleUnderlineProperty) ? QStringLiteral(" uu") : QString())
                .arg(c.fontStrikeOut() ? QStringLiteral(" s") : QString())
                .arg(c.boolProperty(RtfDoubleStrikeOutProperty) ? QStringLiteral(" ss") : QString())
                .arg(c.verticalAlignment())
                .arg(c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color().name() : QStringLiteral("-"))
                .arg(c.hasProperty(QTextFormat::BackgroundBrush) ? c.background().color().name() : QStringLiteral("-"))
                .arg(text);
        };
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            line += run(it.fragment().charFormat(), it.fragment().text());
            any = true;
        }
        if (!any)
            line += run(block.charFormat(), QString());
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

QTextCharFormat Chars(const char* AFamily, double APoints)
{
    QTextCharFormat f;
    f.setFontFamilies({S(AFamily)});
    f.setFontPointSize(APoints);
    return f;
}

// A note with every property the editor can give.
void FillSample(QTextDocument& ADocument)
{
    QTextCursor c(&ADocument);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat title = Chars("Arial", 16);
    title.setFontWeight(QFont::Bold);
    c.insertText(S("2. påskedag {\\}"), title);

    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignJustify);
    indented.setLeftMargin(48);
    indented.setRightMargin(24);
    indented.setTextIndent(-16);
    indented.setTopMargin(8);
    indented.setBottomMargin(4);
    indented.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    c.insertBlock(indented, Chars("Calibri", 11));
    QTextCharFormat f = Chars("Calibri", 11);
    f.setFontItalic(true);
    f.setForeground(QColor(0xC0, 0x10, 0x20));
    c.insertText(S("Italic red, "), f);
    f = Chars("Calibri", 11);
    f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    f.setBackground(QColor(Qt::yellow));
    c.insertText(S("underlined on yellow, "), f);
    f = Chars("Calibri", 11);
    f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    f.setProperty(RtfDoubleUnderlineProperty, true);
    c.insertText(S("double, "), f);
    f = Chars("Calibri", 11);
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    c.insertText(S("wave, "), f);
    f = Chars("Calibri", 11);
    f.setFontStrikeOut(true);
    c.insertText(S("struck"), f);
    f.setProperty(RtfDoubleStrikeOutProperty, true);
    c.insertText(S(" twice "), f);
    f = Chars("Times New Roman", 9);
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(S("H2O"), f);
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(S("x²"), f);
    c.insertText(S("\tZoë 😀 ł € ˛x ①2") + QChar(QChar::LineSeparator) + S("next line"), Chars("Calibri", 11));

    QTextBlockFormat fixed;
    fixed.setLineHeight(20, QTextBlockFormat::FixedHeight);
    c.insertBlock(fixed, Chars("Calibri", 11));
    c.insertText(S("Fixed lines"), Chars("Calibri", 11));
    QTextBlockFormat atLeast;
    atLeast.setLineHeight(18, QTextBlockFormat::MinimumHeight);
    atLeast.setAlignment(Qt::AlignRight);
    c.insertBlock(atLeast, Chars("Calibri", 11));
    c.insertText(S("At least"), Chars("Calibri", 11));

    // Bullets, then numbers on two levels whose first level goes on after a plain paragraph.
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    c.insertBlock(QTextBlockFormat(), Chars("Calibri", 11));
    QTextList* bulletList = c.createList(bullets);
    c.insertText(S("Breakfast"), Chars("Calibri", 11));
    c.insertBlock(QTextBlockFormat(), Chars("Calibri", 11));
    bulletList->add(c.block());
    c.insertText(S("Lunch"), Chars("Calibri", 11));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(1);
    c.insertBlock(QTextBlockFormat(), Chars("Calibri", 11));
    QTextList* first = c.createList(numbers);
    c.insertText(S("One"), Chars("Calibri", 11));
    QTextListFormat letters;
    letters.setStyle(QTextListFormat::ListLowerAlpha);
    letters.setIndent(2);
    c.insertBlock(QTextBlockFormat(), Chars("Calibri", 11));
    c.createList(letters);
    c.insertText(S("One a"), Chars("Calibri", 11));
    c.insertBlock(QTextBlockFormat(), Chars("Calibri", 11));
    c.insertText(S("Between"), Chars("Calibri", 11));
    c.insertBlock(QTextBlockFormat(), Chars("Calibri", 11));
    first->add(c.block());
    c.insertText(S("Two"), Chars("Calibri", 11));
    // Two empty paragraphs that keep their size.
    c.insertBlock(QTextBlockFormat(), Chars("Arial", 20));
    c.insertBlock(QTextBlockFormat(), Chars("Arial", 20));
}

QTextDocument* NewDocument()
{
    auto* d = new QTextDocument;
    d->setDefaultFont(QFont(S("Calibri"), 11));
    return d;
}

TEST(RichTextRtfTest, AWrittenDocumentReadsBackTheSame)
{
    std::unique_ptr<QTextDocument> original(NewDocument());
    FillSample(*original);
    const QByteArray rtf = DocumentToRtf(*original);
    // 7-bit: the text survives any column or file it is kept in.
    for (char ch : rtf)
        ASSERT_LT(uchar(ch), 0x80);
    std::unique_ptr<QTextDocument> copy(NewDocument());
    RtfToDocument(rtf, *copy);
    EXPECT_EQ(Describe(*copy), Describe(*original));
    EXPECT_EQ(copy->toPlainText(), original->toPlainText());
    // Kept as text it reads the same, and written again it is the same.
    std::unique_ptr<QTextDocument> again(NewDocument());
    RtfToDocument(QString::fromLatin1(rtf), *again);
    EXPECT_EQ(Describe(*again), Describe(*original));
    EXPECT_EQ(DocumentToRtf(*again), rtf);
    EXPECT_FALSE(again->isUndoAvailable());
}

TEST(RichTextRtfTest, UnrtfReadsTheWrittenText)
{
    QTemporaryDir dir;
    std::unique_ptr<QTextDocument> document(NewDocument());
    FillSample(*document);
    const QString file = dir.filePath(QStringLiteral("note.rtf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(DocumentToRtf(*document));
    out.close();
    const QString text = externalreaders::UnrtfText(file, QStringLiteral("--text"));
    if (text.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    for (const char* expected : {"2. påskedag {\\}", "Italic red, underlined on yellow, double, wave, struck twice H2Ox²",
                                 "Zoë", "next line", "Fixed lines", "At least", "Breakfast", "Lunch", "One a", "Between"})
        EXPECT_TRUE(text.contains(S(expected))) << expected << "\n" << text.toStdString();
    // Bullets and numbers reach readers without lists as text, on their items' lines.
    for (const char* item : {"^\\S\\s+Breakfast$", "^\\S\\s+Lunch$", "^1\\.\\s+One$", "^a\\.\\s+One a$", "^2\\.\\s+Two$"})
        EXPECT_TRUE(text.contains(QRegularExpression(S(item), QRegularExpression::MultilineOption))) << item << "\n"
                                                                                                     << text.toStdString();
}

TEST(RichTextRtfTest, RtfOfWordProcessorsReadsWithItsTablesAndFallbacks)
{
    // Fonts with their own code pages, a style sheet, document information, a picture, a
    // field, a Word list with its fallback text, the older paragraph numbering, Unicode
    // with two fallback bytes, hidden text and an unknown destination.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1030"
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset238{\\*\\panose 020b0604}Arial CE;}"
        "{\\f2\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}"
        "{\\*\\listtable{\\list\\listtemplateid7{\\listlevel\\levelnfc23\\leveljc0{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f2\\fi-360\\li720}{\\listname ;}\\listid99}}"
        "{\\*\\listoverridetable{\\listoverride\\listid99\\listoverridecount0\\ls1}}"
        "{\\info{\\title Secret title}{\\author Somebody}}"
        "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\n"
        "\\pard\\qc\\b\\f0\\fs28 Caf\\'e9 \\'80 5\\b0\\par\n"
        "\\pard\\f1\\fs20 \\'b3\\'f3d\\'9f {\\uc2\\u1046\\'3f\\'3f} {\\v hidden}\\cf1 red\\cf0  "
        "{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt link}}"
        "{\\*\\unknowndest lost}{\\pict\\pngblip 89504e47}\\par\n"
        "{\\listtext\\f2 \\'b7\\tab}\\pard\\ls1\\li720\\fi-360 Item\\par\n"
        "{\\pntext 1.\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}\\li720\\fi-360 First\\par\n"
        "{\\pntext 2.\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}\\li720\\fi-360 Second\\par\n"
        "\\pard\\highlight2 end\\line x\\tab y\\emdash\\~z\\par\n"
        "}";
    QTextDocument document;
    RtfToDocument(rtf, document);
    EXPECT_EQ(document.toPlainText(),
              S("Café € 5\nłódź Ж red link\nItem\nFirst\nSecond\nend\nx\ty— z\n"));
    QTextBlock block = document.begin();
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat title = block.begin().fragment().charFormat();
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{S("Times New Roman")});
    EXPECT_EQ(title.fontPointSize(), 14);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    block = block.next();
    bool red = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{S("Arial CE")});
        if (it.fragment().text() == S("red"))
            red = f.foreground().color() == QColor(Qt::red);
    }
    EXPECT_TRUE(red);
    block = block.next();
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(block.blockFormat().leftMargin(), 0);
    block = block.next();
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(block.next().textList(), block.textList());
    EXPECT_EQ(block.textList()->itemText(block.next()), S("2."));
    block = block.next().next();
    EXPECT_EQ(block.begin().fragment().charFormat().background().color(), QColor(Qt::blue));
}

TEST(RichTextRtfTest, DamagedInputGivesWhatCanBeRead)
{
    const QByteArray deep = "{\\rtf1 a" + QByteArray(100000, '{') + "b" + QByteArray(100000, '}') + " c}";
    const struct {
        QByteArray Rtf;
        const char* Text;
    } cases[] = {
        {"{\\rtf1 cut off in the midd", "cut off in the midd"},
        {"{\\rtf1 one}}} two", "one"},
        {"{\\rtf1 {\\b open {\\i groups\\par never closed", "open groups\nnever closed"},
        {"{\\rtf1\\fs99999999999999999999 big\\u-99999999 ?\\u55357 ?x\\u56832 ?}", "big\u1f01\ufffdx\ufffd"},
        {"{\\rtf1\\bin99999999 lost}", ""},
        {"{\\rtf1 a\\'zz\\'4 b\\", "azz b"},
        {"{\\rtf1 " + QByteArray(5000, 'x').prepend('\\') + " word}", "word"},
        {"{\\rtf1{\\fonttbl{\\f-5 Odd;}\\f999999999999 Lost;}\\f-5 text\\f77 more}", "textmore"},
        {"{\\rtf1{\\colortbl;\\red999\\green-4;}\\cf1 colour\\cf99 none\\highlight-3 x}", "colournonex"},
        {"{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext}}}}\\ls5\\ilvl99 list\\par}", "list\n"},
        {"{\\rtf1\\uc99\\u65 ABC} rest}", "A"},
        {"{\\rtf1 \\u8233?\\u65532?\\u1?\\u13?ok}", "ok"},
        {deep, "a c"},
        {"plain text, not RTF", "plain text, not RTF"},
        {QByteArray("not\0\1 RTF\r\nlines\rx", 18), "not RTF\nlines\nx"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        RtfToDocument(c.Rtf, document);
        EXPECT_EQ(document.toPlainText(), S(c.Text)) << c.Rtf.left(80).constData();
        // Whatever was read writes and reads again as the same text.
        QTextDocument again;
        RtfToDocument(DocumentToRtf(document), again);
        EXPECT_EQ(again.toPlainText(), document.toPlainText()) << c.Rtf.left(80).constData();
    }
}

}   // namespace
