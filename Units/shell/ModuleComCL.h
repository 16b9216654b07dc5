#pragma once
// TModuleComCL: starts or brings forward another module of the suite on this workstation
// and hands it a request. A running module records in registry.ini, under the login's
// terminal and its module name, the name of its message hook (the local server of
// os::TMaxInstance) where the desktop platform kept window handles; a name that no longer
// answers is a module that does not run. Bringing a module forward is the hook's "raise";
// the request goes to the hook as copy-data of kind 2: the 268-byte request naming a mail
// of the mail queue, or the 541-byte communication record.
//
// A module is started from the calling program's folder, signed in as the current login:
// the login switches go on its command line, the password only into its environment,
// since every user can read the command lines of the process list.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/mail/MailTL.h"
#include "Units/shell/CommunicationRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>

class QWidget;

// What the mail module is sent: the identity of a queue row, also as a short string, the
// logged-in hotel's customer number and a fixed 1. 268 bytes, little-endian.
struct TMailModuleRequest {
    static constexpr int Size = 268;

    std::int32_t MailXchangeID = 0;
    std::int32_t LoginHotelCustomerNumber = 0;

    QByteArray Serialize() const;
};

class TModuleComCL {
public:
    // Queues the mail, starts the mail module when it does not run, brings it forward and
    // sends it the queue row; a failure is logged and told in a dialog. Always True.
    static bool OpenVelkadoEmail(QWidget* AMainform, const TVelkadoMailCommunicationParams& AVelkadoMailParams);
    // The same for any module with the communication record of the request. Always True.
    static bool OpenOtherModule(TCommunicationAction AAction, int AReferenceNumber, int AGuestNumber,
                                int ACustomerNumber, const QString& AReferenceNumberStr, const QString& AGuestNumberCSV,
                                TDateTime AStartDate, TProgramPart AOpenModule, const QString& AExePathFileName,
                                QWidget* ACenterOverform, QWidget* AMainForm, TDateTime AEndDate);
    // A request to the cashier module, started from this program's folder.
    static bool Talk2Cashier(QWidget* ACenterOverform, TCommunicationAction AAction, int ACustomerNumber,
                             int AGuestNumber, int AReferenceNumber);

    // The message hooks a running module recorded: its main window's and its application's.
    struct TModuleHandles {
        QString MainHandle;
        QString ApplicationHandle;
        bool HasWindow() const { return !MainHandle.isEmpty(); }
    };
    // Both empty when the module recorded none or its main hook no longer answers.
    static TModuleHandles GetModuleHandles(TProgramPart AModule);
    // Raises the module; whether its hook took the request.
    static bool ActivateModule(const TModuleHandles& AHandles);
    // ActivateModule up to ACount times, until it succeeds.
    static bool TryActivateModule(const TModuleHandles& AHandles, int ACount);
    // The module's handles. When it has none, AStart is set and a user is signed in, the
    // module is started from the folder of AProgramPath; then the handles are read up to 12
    // times more while there are none, waiting i wait units after the i-th read.
    static TModuleHandles ModuleStartup(bool AStart, TProgramPart AModule, const QString& AProgramPath);

    // The module's program in the folder of AProgramPath.
    static QString ModuleProgram(TProgramPart AModule, const QString& AProgramPath);
    // Starts the program in AFolder without waiting; APassword, when given, goes to it in its
    // environment (VELKADO_PASSWORD). False when it could not be started.
    static bool StartDetached(const QString& AProgram, const QStringList& AArguments, const QString& AFolder,
                              const QString& APassword);

    // How ModuleStartup waits between its reads; by default the thread sleeps. Tests count
    // the waits instead. An empty function puts back the default.
    using TSleeper = std::function<void(std::chrono::milliseconds AWait)>;
    static void SetStartupSleeper(TSleeper ASleeper);
};

namespace ModuleComCL {
// Registers the hand-over of mails to the mail module with the mail units.
struct TUnitController {
    static void Initialization();
    static void Finalization();
};
}   // namespace ModuleComCL
