#pragma once
// The first start of the program without a database: until the application shell prepares
// the data folder, the program makes the default demo database there and a connection file
// beside it that names the database and selects the embedded engine, and uses both from
// then on.
#include "tools/demo/DemoDatabase.h"

class TDemoFirstStart {
public:
    // The port of the local SMTP server the first start's chain mails its reports through
    // (the README says how to start one).
    static constexpr int MailPort = 2525;

    // The names of the two files in the data folder.
    static QString DatabaseFileName() { return QStringLiteral("VelkadoDemo.db"); }
    static QString ConnectionFileName() { return QStringLiteral("UserID.sys"); }

    // Whether a connection file exists where the program looks for one, or in the
    // program's data folder.
    static bool ConnectionFileExists();
    // Writes the demo database with the given options and a connection file naming it into
    // the program's data folder. Raises when either cannot be written; nothing
    // half-written is left behind.
    static void CreateDefaultDatabase(const TDemoOptions& options = TDemoOptions());
    // Makes the chain of ADatabaseFile mail its reports by SMTP (hsMAPIType 2) as PDF files to
    // a server on this machine at APort, without login or TLS; the first start gives MailPort.
    static void WriteMailSettings(const QString& ADatabaseFile, int APort);
    // Switches on the meetings' name lists (hsNameListMeetingEnabled) of ADatabaseFile, so
    // that the hall, room/hall and resource name lists are offered; the hall lists then hold
    // the meetings' name lists too. The first start does it.
    static void WriteMeetingNameListSetting(const QString& ADatabaseFile);
    // The folder in the user's documents that the demo chain writes its report files and
    // mails to, created when missing; empty when the system names no documents folder.
    static QString DefaultReportFolder();
};
