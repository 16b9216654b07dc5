#pragma once
// A small line-oriented HTML scanner: splits HTML text into tags and the text between
// them, collects the text pieces, classifies hyperlink targets by protocol and file type,
// and collects images, frame pages, the title and the keyword and description meta values.
// It builds no tree and decodes no entities.
#include "Platform/rtl/Object.h"
#include "Platform/rtl/StringList.h"

#include <QString>
#include <functional>

// Link targets of one file type, split by whether they are http addresses.
class TLocalRemote : public TObject {
public:
    TStringList& Local() { return FLocal; }
    const TStringList& Local() const { return FLocal; }
    TStringList& Remote() { return FRemote; }
    const TStringList& Remote() const { return FRemote; }

private:
    TStringList FLocal;
    TStringList FRemote;
};

class TParsed : public TObject {
public:
    TStringList& Hyperlinks() { return FHyperlinks; }
    const TStringList& Hyperlinks() const { return FHyperlinks; }
    TStringList& Images() { return FImages; }
    const TStringList& Images() const { return FImages; }
    TStringList& EMails() { return FEMails; }
    const TStringList& EMails() const { return FEMails; }
    TStringList& HTTPlinks() { return FHTTPlinks; }
    const TStringList& HTTPlinks() const { return FHTTPlinks; }
    TStringList& FTPlinks() { return FFTPlinks; }
    const TStringList& FTPlinks() const { return FFTPlinks; }
    TStringList& Locallinks() { return FLocallinks; }
    const TStringList& Locallinks() const { return FLocallinks; }
    TStringList& FramePages() { return FFramePages; }
    const TStringList& FramePages() const { return FFramePages; }

    TLocalRemote& HTML() { return FHTML; }
    const TLocalRemote& HTML() const { return FHTML; }
    TLocalRemote& Image() { return FImage; }
    const TLocalRemote& Image() const { return FImage; }
    TLocalRemote& Media() { return FMedia; }
    const TLocalRemote& Media() const { return FMedia; }
    TLocalRemote& Java() { return FJava; }
    const TLocalRemote& Java() const { return FJava; }
    TLocalRemote& ActiveX() { return FActiveX; }
    const TLocalRemote& ActiveX() const { return FActiveX; }
    TLocalRemote& ASP() { return FASP; }
    const TLocalRemote& ASP() const { return FASP; }
    TLocalRemote& PHP() { return FPHP; }
    const TLocalRemote& PHP() const { return FPHP; }
    TLocalRemote& PERL() { return FPERL; }
    const TLocalRemote& PERL() const { return FPERL; }

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& value) { FTitle = value; }
    const QString& Keyword() const { return FKeyword; }
    void SetKeyword(const QString& value) { FKeyword = value; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& value) { FDescription = value; }

    // Every text piece between tags, in document order.
    TStringList& Text() { return FText; }
    const TStringList& Text() const { return FText; }

private:
    TStringList FHyperlinks;
    TStringList FImages;
    TStringList FEMails;
    TStringList FHTTPlinks;
    TStringList FFTPlinks;
    TStringList FLocallinks;
    TStringList FFramePages;
    TLocalRemote FHTML;
    TLocalRemote FImage;
    TLocalRemote FMedia;
    TLocalRemote FJava;
    TLocalRemote FActiveX;
    TLocalRemote FASP;
    TLocalRemote FPHP;
    TLocalRemote FPERL;
    QString FTitle;
    QString FKeyword;
    QString FDescription;
    TStringList FText;
};

class THTMLParser : public TObject {
public:
    THTMLParser() = default;
    THTMLParser(const THTMLParser&) = delete;
    THTMLParser& operator=(const THTMLParser&) = delete;

    // The input, one entry per line; lines are joined without a separator.
    TStringList& HTML() { return FHTML; }
    const TStringList& HTML() const { return FHTML; }
    void SetHTML(const TStrings& value) { FHTML.Assign(value); }

    TParsed& Parsed() { return FParsed; }
    const TParsed& Parsed() const { return FParsed; }

    // Parses HTML into Parsed, raising the events. The link lists and Text are cleared
    // first; the file-type lists, Title, Keyword and Description are not, so a second
    // run adds to them. Text after the last tag is not handed on.
    void Execute();

    int ParsedLines() const { return FParsedLines; }
    int CurrentLine() const { return FCurrentLine; }
    int TotalLines() const { return FTotalLines; }

    // Raised for every character: the current line (from 1) and the number of lines.
    std::function<void(TObject* Sender, int Lines, int Total)> OnParsing;
    // A target with a protocol that is neither http nor ftp (nor a mail address).
    std::function<void(TObject* Sender, const QString& Hyperlink)> OnFoundHyperlink;
    // Every tag that is not a comment, without its angle brackets.
    std::function<void(TObject* Sender, const QString& Tag)> OnFoundTag;
    // Every text piece outside the title, raw.
    std::function<void(TObject* Sender, const QString& Text)> OnFoundText;
    std::function<void(TObject* Sender, const QString& Comment)> OnFoundComment;

private:
    void HandleText(const QString& AText);
    void HandleTag(const QString& ATag);
    void HandleAnchor(const QString& ATarget);

    TStringList FHTML;
    TParsed FParsed;
    int FParsedLines = 0;
    int FCurrentLine = 0;
    int FTotalLines = 0;
    // Title capture: on inside the title, the captured text, and the closing tag looked for.
    bool FBuffering = false;
    QString FBuffer;
    QString FBufferingTT;
};
