#include "Units/foundation/ErrorReportReader.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/HTMLParser.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/StringCL.h"

namespace {

const QString HTMLMarker = QStringLiteral("<HTML>");
const QString RowStart = QStringLiteral("<TR ID = \"ONE\"><TD>");
const QString MessageRow = RowStart + QStringLiteral("2.6 Message       :</TD><TD>");
const QString IdRow = RowStart + QStringLiteral("2.7 ID            :</TD><TD>");
const QString ParametersRow = RowStart + TErrorReportLabel::Parameters();
const QString TrueText = QStringLiteral("TRUE");

QStringList ReportLines(const QString& AReport)
{
    TStringList lines;
    lines.SetText(AReport);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << lines.Strings(i);
    return result;
}

// Plain reports: everything after the first ":" of the first line whose trimmed text
// holds the label, trimmed.
QString PlainValue(const QStringList& ALines, const QString& ALabel)
{
    for (const QString& line : ALines)
        if (line.trimmed().contains(ALabel)) {
            const int colon = line.indexOf(QLatin1Char(':'));
            return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
        }
    return QString();
}

// HTML reports: the piece after the first piece that, trimmed and without double
// quotes, begins with the label.
QString NextPiece(const TStrings& APieces, const QString& ALabel)
{
    for (int i = 0; i < APieces.Count(); ++i) {
        QString piece = APieces.Strings(i).trimmed();
        piece.remove(QLatin1Char('"'));
        if (!piece.startsWith(ALabel, Qt::CaseInsensitive))
            continue;
        if (i + 1 >= APieces.Count())
            throw Exception(QStringLiteral("The report has no value after \"%1\"").arg(ALabel));
        return APieces.Strings(i + 1).trimmed();
    }
    return QString();
}

TErrorReportFields HTMLFields(const QString& AReport)
{
    THTMLParser parser;
    TStringList lines;
    lines.SetText(AReport);
    parser.SetHTML(lines);
    parser.Execute();
    const TStrings& pieces = parser.Parsed().Text();
    TErrorReportFields f;
    f.Description = NextPiece(pieces, QStringLiteral("2.6 Message"));
    if (f.Description.isEmpty())
        f.Description = NextPiece(pieces, QStringLiteral("2.5 Message"));
    f.SystemDate = NextPiece(pieces, QStringLiteral("0.5 System date"));
    if (f.SystemDate.isEmpty())
        f.SystemDate = DateToStr(Date());
    f.User = NextPiece(pieces, QStringLiteral("Name :"));
    if (f.User.isEmpty()) {
        f.User = NextPiece(pieces, QStringLiteral("0.3 Name"));
        // A report without a name has the terminal's label where the name would be.
        if (f.User.compare(QStringLiteral("0.4 Terminal name :"), Qt::CaseInsensitive) == 0)
            f.User.clear();
    }
    if (f.User.isEmpty())
        f.User = NextPiece(pieces, QStringLiteral("Terminal name"));
    if (f.User.isEmpty())
        f.User = NextPiece(pieces, QStringLiteral("0.4 Terminal name"));
    f.ProgramPart = NextPiece(pieces, QStringLiteral("1.2 Name/Description"));
    f.Silently = NextPiece(pieces, QStringLiteral("Silent mode :")).toUpper() == TrueText;
    return f;
}

TErrorReportFields PlainFields(const QString& AReport)
{
    const QStringList lines = ReportLines(AReport);
    TErrorReportFields f;
    f.Description = PlainValue(lines, TErrorReportLabel::Message());
    f.ProgramPart = PlainValue(lines, TErrorReportLabel::ModuleName());
    f.User = PlainValue(lines, TErrorReportLabel::UserName());
    f.SystemDate = PlainValue(lines, TErrorReportLabel::SystemDate());
    f.Silently = PlainValue(lines, TErrorReportLabel::Silently()).toUpper() == TrueText;
    return f;
}

QString PlainMessage(const QStringList& ALines)
{
    int start = -1;
    for (int i = 0; i < ALines.size() && start < 0; ++i)
        if (ALines.at(i).trimmed().contains(TErrorReportLabel::Message()))
            start = i;
    if (start < 0)
        return QString();
    const QString& first = ALines.at(start);
    QStringList message{first.mid(first.indexOf(QLatin1Char(':')) + 1).trimmed()};
    int i = start + 1;
    for (; i < ALines.size() && ALines.at(i).trimmed() != TErrorReportLabel::UserSection(); ++i)
        message << ALines.at(i).trimmed();
    // The empty line before the user section.
    if (i < ALines.size() && message.size() > 1)
        message.removeLast();
    return message.join(QLatin1Char('\n'));
}

QString HTMLMessage(const QStringList& ALines)
{
    int first = -1;
    int end = -1;
    for (int i = 0; i < ALines.size(); ++i) {
        if (first < 0 && ALines.at(i).startsWith(MessageRow, Qt::CaseInsensitive))
            first = i;
        if (end < 0 && ALines.at(i).startsWith(IdRow, Qt::CaseInsensitive))
            end = i;
    }
    if (first < 0 || end < 0 || end < first)
        return QString();
    QString text;
    for (int i = first; i < end; ++i) {
        const QString& prefix = i == first ? MessageRow : RowStart;
        QString line = ALines.at(i);
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            line = line.mid(prefix.size());
        text += line + QLatin1Char('\n');
    }
    text.remove(QStringLiteral("</TD></TR>"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("</TD><TD>"), Qt::CaseInsensitive);
    // Line by line: stripping the tags drops line breaks, which would run the lines'
    // words together.
    QStringList lines;
    for (const QString& line : text.trimmed().split(QLatin1Char('\n')))
        lines << TString::StripHTMLTags(line);
    return lines.join(QLatin1Char('\n'));
}

}   // namespace

bool TErrorReportReader::IsHTML(const QString& AReport)
{
    return AReport.contains(HTMLMarker);
}

TErrorReportFields TErrorReportReader::Fields(const QString& AReport)
{
    return IsHTML(AReport) ? HTMLFields(AReport) : PlainFields(AReport);
}

QString TErrorReportReader::Message(const QString& AReport)
{
    const QStringList lines = ReportLines(AReport);
    return IsHTML(AReport) ? HTMLMessage(lines) : PlainMessage(lines);
}

QStringList TErrorReportReader::WithoutParameters(const QString& AReport)
{
    QStringList lines = ReportLines(AReport);
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(ParametersRow, Qt::CaseInsensitive)) {
            lines.removeAt(i);
            break;
        }
    return lines;
}
