#pragma once
// Opening and printing files the way the desktop does: documents and addresses go to the
// desktop's opener, programs are started directly, printing goes to the print system.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace os {

// Results of a shell execution, in the codes the callers know: above 32 is success.
namespace shell {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;
constexpr int Success = 42;
}   // namespace shell

// How one shell execution is carried out.
struct TShellPlan {
    int Code = shell::Success;   // a failure code when there is nothing to run
    bool ViaDesktop = false;     // hand Url to the desktop's opener
    QUrl Url;
    QString Program;             // otherwise (or to wait for the opener) run this
    QStringList Arguments;
    QString WorkingDirectory;
};

// Plans the verb ("", "open", "edit", "explore", "print", "runas") on a file, folder,
// program or address. A program's parameters are split like a command line into
// arguments (no shell is involved); a relative name is looked up in ADirectory, then on
// the search path.
TShellPlan PlanShellExecute(const QString& AVerb, const QString& AFile, const QString& AParameters,
                            const QString& ADirectory);

// Carries out the plan. Without AWait it returns at once with the plan's code or a
// failure code (NoAssociation for a document that no program of the desktop opens); with AWait it waits (keeping the application's events flowing) and puts
// the exit code into AExitCode (-1 when it could not be read).
int RunShellPlan(const TShellPlan& APlan, bool AWait, int* AExitCode = nullptr);

// Whether the desktop names a program for the type of the local file ("xdg-mime query
// default"); true when the desktop cannot be asked, so that its opener still tries.
bool DesktopHasOpenerFor(const QString& AFile);

// The printer list of the print system ("lpstat -e"); empty when it cannot be asked.
QStringList PrinterNames();
// Arguments of "lp" that print ADocument on APrinter, or on the default printer when
// APrinter is not one of APrinters (names compared without regard to case).
QStringList PrintArguments(const QString& ADocument, const QString& APrinter, const QStringList& APrinters);
// Sends the document to the printer without waiting; False when "lp" cannot be started.
bool PrintDocument(const QString& ADocument, const QString& APrinter);

}   // namespace os
