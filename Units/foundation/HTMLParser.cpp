#include "Units/foundation/HTMLParser.h"

#include "Platform/rtl/SysUtils.h"

namespace {

// The value of an attribute of a tag text. The attribute starts at the first occurrence
// of its name anywhere in the tag (any case) and runs to the first blank outside double
// quotes; the value is what follows its first "=", and only the part between the first
// two double quotes when it holds one.
QString AttributeValue(const QString& ATag, const QString& AName)
{
    const qsizetype start = UpperCase(ATag).indexOf(UpperCase(AName));
    if (start < 0)
        return QString();
    bool inQuotes = false;
    qsizetype end = start;
    for (; end < ATag.size(); ++end) {
        const QChar ch = ATag.at(end);
        if (ch == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (ch == QLatin1Char(' ') && !inQuotes)
            break;   // the closing blank is not part of an unquoted value
    }
    const QString attribute = ATag.mid(start, end - start);
    const qsizetype equals = attribute.indexOf(QLatin1Char('='));
    QString value = equals < 0 ? attribute : attribute.mid(equals + 1);
    const qsizetype quote = value.indexOf(QLatin1Char('"'));
    if (quote >= 0) {
        const qsizetype closing = value.indexOf(QLatin1Char('"'), quote + 1);
        value = closing < 0 ? value.mid(quote + 1) : value.mid(quote + 1, closing - quote - 1);
    }
    return value;
}

// The extension (from the last ".", upper case) of the document a target names, or "".
QString DocumentExtension(const QString& AUpperTarget)
{
    QString rest;
    const qsizetype protocol = AUpperTarget.indexOf(QLatin1String("://"));
    if (protocol >= 0)
        rest = AUpperTarget.mid(protocol + 3);
    else if (AUpperTarget.contains(QLatin1String("MAILTO:")))
        rest = AUpperTarget.mid(7);
    else
        rest = AUpperTarget;
    QString document = rest.mid(rest.lastIndexOf(QLatin1Char('/')) + 1);
    if (!document.contains(QLatin1Char('.')))
        return QString();   // no document: the rest is part of the path
    const qsizetype query = document.indexOf(QLatin1Char('?'));
    if (query >= 0)
        document.truncate(query);
    const qsizetype dot = document.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : document.mid(dot);
}

bool IsOneOf(const QString& AExtension, std::initializer_list<const char*> AList)
{
    for (const char* item : AList)
        if (AExtension == QLatin1String(item))
            return true;
    return false;
}

TLocalRemote* FileTypeList(TParsed& AParsed, const QString& AExtension)
{
    if (AExtension.isEmpty())
        return nullptr;
    if (AExtension.contains(QLatin1String("HTM")))
        return &AParsed.HTML();
    if (IsOneOf(AExtension, {".JPG", ".JPEG", ".GIF", ".TIF", ".PCX", ".PNG", ".BMP"}))
        return &AParsed.Image();
    if (IsOneOf(AExtension, {".AVI", ".MP3", ".AU", ".MOV", ".MPG", ".MPEG"}))
        return &AParsed.Media();
    if (IsOneOf(AExtension, {".JS", ".CLASS", ".JAVA"}))
        return &AParsed.Java();
    if (AExtension == QLatin1String(".ASP"))
        return &AParsed.ASP();
    if (IsOneOf(AExtension, {".PL", ".CGI"}))
        return &AParsed.PERL();
    if (AExtension.contains(QLatin1String("PHP")))
        return &AParsed.PHP();
    if (AExtension == QLatin1String(".CAB"))
        return &AParsed.ActiveX();
    return nullptr;
}

}   // namespace

void THTMLParser::Execute()
{
    FParsed.Hyperlinks().Clear();
    FParsed.Images().Clear();
    FParsed.EMails().Clear();
    FParsed.HTTPlinks().Clear();
    FParsed.FTPlinks().Clear();
    FParsed.Locallinks().Clear();
    FParsed.FramePages().Clear();
    FParsed.Text().Clear();
    // Title capture belongs to one run: an unclosed title must not swallow the next run's text.
    FBuffering = false;
    FBuffer.clear();
    FBufferingTT.clear();

    QString text;
    QString tag;
    bool inTag = false;
    FTotalLines = FHTML.Count();
    FParsedLines = 0;
    FCurrentLine = 0;
    for (int lineNo = 1; lineNo <= FTotalLines; ++lineNo) {
        FCurrentLine = lineNo;
        const QString line = FHTML.Strings(lineNo - 1);
        if (line.isEmpty())
            continue;
        for (const QChar ch : line) {
            if (OnParsing)
                OnParsing(this, lineNo, FTotalLines);
            if (ch == QLatin1Char('<') && !inTag) {
                if (!text.isEmpty()) {
                    const QString piece = text;
                    text.clear();
                    HandleText(piece);
                }
                inTag = true;
                tag = ch;
            } else if (ch == QLatin1Char('>') && inTag) {
                // A "<" inside a tag starts it again: the tag is what follows the last one.
                const QString tagText = tag.mid(tag.lastIndexOf(QLatin1Char('<')) + 1);
                tag.clear();
                inTag = false;
                HandleTag(tagText);
            } else if (inTag) {
                tag += ch;
            } else {
                text += ch;
            }
        }
        FParsedLines = lineNo;
    }
}

void THTMLParser::HandleText(const QString& AText)
{
    if (FBuffering)
        FBuffer = AText;
    FParsed.Text().Add(AText);
    if (!FBuffering && OnFoundText)
        OnFoundText(this, AText);
}

void THTMLParser::HandleTag(const QString& ATag)
{
    const QString upperTag = UpperCase(ATag);
    if (FBuffering && !upperTag.contains(UpperCase(FBufferingTT))) {
        FBuffer += QLatin1Char('<') + ATag + QLatin1Char('>');
        return;
    }
    if (!ATag.contains(QLatin1String("!--")) && OnFoundTag)
        OnFoundTag(this, ATag);

    const qsizetype blank = upperTag.indexOf(QLatin1Char(' '));
    const QString name = blank < 0 ? upperTag : upperTag.left(blank);
    if (name == QLatin1String("A")) {
        HandleAnchor(AttributeValue(ATag, QStringLiteral("href")));
    } else if (name == QLatin1String("IMG")) {
        FParsed.Images().Add(AttributeValue(ATag, QStringLiteral("src")));
    } else if (name == QLatin1String("FRAME")) {
        FParsed.FramePages().Add(AttributeValue(ATag, QStringLiteral("src")));
    } else if (name == QLatin1String("META")) {
        const QString metaName = UpperCase(AttributeValue(ATag, QStringLiteral("name")));
        if (metaName == QLatin1String("KEYWORD"))
            FParsed.SetKeyword(AttributeValue(ATag, QStringLiteral("content")));
        else if (metaName == QLatin1String("DESCRIPTION"))
            FParsed.SetDescription(AttributeValue(ATag, QStringLiteral("content")));
    } else if (name == QLatin1String("!--")) {
        if (OnFoundComment) {
            // "!-- text --" gives "text".
            const QString body = ATag.mid(4);
            OnFoundComment(this, body.left(qMax<qsizetype>(0, body.size() - 3)));
        }
    } else if (name == QLatin1String("TITLE")) {
        FBuffering = true;
        FBufferingTT = QStringLiteral("/TITLE");
    } else if (name == QLatin1String("/TITLE")) {
        FBuffering = false;
        FBufferingTT.clear();
        FParsed.SetTitle(FBuffer);
        FBuffer.clear();
    }
}

void THTMLParser::HandleAnchor(const QString& ATarget)
{
    const QString upperTarget = UpperCase(ATarget);
    if (TLocalRemote* list = FileTypeList(FParsed, DocumentExtension(upperTarget))) {
        if (upperTarget.contains(QLatin1String("HTTP://")))
            list->Remote().Add(ATarget);
        else
            list->Local().Add(ATarget);
    }
    if (upperTarget.contains(QLatin1String("MAILTO:")))
        FParsed.EMails().Add(ATarget.mid(7));
    else if (upperTarget.contains(QLatin1String("FTP://")))
        FParsed.FTPlinks().Add(ATarget);
    else if (upperTarget.contains(QLatin1String("HTTP://")))
        FParsed.HTTPlinks().Add(ATarget);
    else if (!upperTarget.contains(QLatin1String("://")))
        FParsed.Locallinks().Add(ATarget);
    else if (OnFoundHyperlink)
        OnFoundHyperlink(this, ATarget);
    FParsed.Hyperlinks().Add(ATarget);
}
