#pragma once
// Reading an error report back: the values the error-log viewer lists (message, user,
// program part, system date, silent flag) and the message the error window shows. Two
// formats are read: the plain report of the crash-report hook (label lines "  2.6 Message
// : ...") and the HTML report that other programs of the suite store in the same table
// (table rows "<TR ID = "ONE"><TD>label :</TD><TD>value</TD></TR>").
#include <QString>
#include <QStringList>

struct TErrorReportFields {
    QString Description;   // the error message (its first line in a plain report)
    QString User;
    QString ProgramPart;   // the module name
    QString SystemDate;    // the system-date text as the report has it
    bool Silently = false;
};

class TErrorReportReader {
public:
    // An HTML report holds "<HTML>" (in capitals).
    static bool IsHTML(const QString& AReport);
    // The listed values. An HTML report whose label is its last text piece, with no value
    // after it, raises an Exception naming the label.
    static TErrorReportFields Fields(const QString& AReport);
    // The whole message: in a plain report the "2.6 Message" value and the lines after it
    // up to the "User:" section; in an HTML report the message rows, without their tags.
    static QString Message(const QString& AReport);
    // An HTML report's lines without the row of the command-line parameters.
    static QStringList WithoutParameters(const QString& AReport);
};
