#pragma once
// The mail that sends one stored error report to the support mailbox: the report as a
// text or HTML attachment, its screen dump, and the day's log file of the program that
// made it, from the hotel's mail address through the hotel's mail server. The sending
// itself belongs to the e-mailer component; this is what it is given.
#include "Platform/rtl/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TMailAttachment {
    QString FileName;
    QByteArray Data;
    bool Text = false;   // the report itself, sent as text
};

struct TErrorReportMail {
    QString FromAddress;
    QString FromName;
    QString Recipient;
    QString Subject;
    QString Host;
    int Port = 0;
    bool UseAuthentication = false;
    QString UserName;
    QString Password;   // the mail server's; never logged or shown
    QList<TMailAttachment> Attachments;
};

class TErrorReportMailCL {
public:
    // The mail of row AErrorLogNumber as the viewer lists it (its message, program part
    // and date). Raises when the row no longer exists.
    static TErrorReportMail Build(int AErrorLogNumber, const QString& ADescription, const QString& AProgramPart,
                                  TDateTime ADate);
    // The day's log file of a program part ("VelkadoReports" or "NightAudit.exe"): the
    // file log's name for that day in the default log folder.
    static QString DayLogFileName(const QString& AProgramPart, TDateTime ADate);

    static constexpr int SmtpPort = 25;
    static QString SubjectPrefix() { return QStringLiteral("Velkado Error - "); }
};
