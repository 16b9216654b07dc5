#include "Units/shell/ModuleComCL.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/os/Paths.h"
#include "Platform/os/Registry.h"
#include "Platform/widgets/Application.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailModuleHandOver.h"
#include "Units/mail/MailXchangeMX.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <memory>

namespace {

const char* const TextCommunicatingWith = QT_TRANSLATE_NOOP("TModuleComCL", "Communicating with %1...");
const char* const TextPrepare = QT_TRANSLATE_NOOP("TModuleComCL", "Prepare communication");
const char* const TextSaving = QT_TRANSLATE_NOOP("TModuleComCL", "Saving mail data to database...");
const char* const TextSaved = QT_TRANSLATE_NOOP("TModuleComCL", "Mail data saved to database.");
const char* const TextStartUp = QT_TRANSLATE_NOOP("TModuleComCL", "Start up %1 if not started...");
const char* const TextActivate = QT_TRANSLATE_NOOP("TModuleComCL", "Activate %1 restore if minimized...");
const char* const TextSend = QT_TRANSLATE_NOOP("TModuleComCL", "Send Message to %1...");
const char* const TextFailed = QT_TRANSLATE_NOOP("TModuleComCL", "Communication with %1 failed.");
const char* const TextDone = QT_TRANSLATE_NOOP("TModuleComCL", "%1 Communication Done!");

QString Text(const char* AText)
{
    return QCoreApplication::translate("TModuleComCL", AText);
}

// The default (unnamed) value of a subkey holds a handle.
const QString DefaultValue;
const QString ApplicationSubKey = QStringLiteral("\\Application");

// Mail hand-over: positions of the progress window, passes, activation attempts per pass.
constexpr int MailSteps = 7;
constexpr int MailPasses = 15;
constexpr int MailActivations = 2;
// Any other module.
constexpr int ModuleSteps = 5;
constexpr int ModulePasses = 3;
constexpr int ModuleActivations = 1;
// ModuleStartup: reads of the registry after the start, and the wait unit between them.
constexpr int StartupReads = 12;
constexpr std::chrono::milliseconds WaitUnit{200};
const QString StartupMethod = QStringLiteral("TSystemCL.OpenOtherModule.ModuleStartup");

TModuleComCL::TSleeper& Sleeper()
{
    static TModuleComCL::TSleeper sleeper;
    return sleeper;
}

void Sleep(std::chrono::milliseconds AWait)
{
    if (Sleeper())
        Sleeper()(AWait);
    else
        QThread::msleep(static_cast<unsigned long>(AWait.count()));
}

// The value of the request that the mail module expects after the customer number.
constexpr std::int32_t MailRequestVersion = 1;
constexpr int OffsetIdText = 4;
constexpr int OffsetCustomer = 260;
constexpr int OffsetVersion = 264;

void Log(TLogEntryType AType, const QString& AMethod, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(AType, AMethod, AText);
}

void LogFailure(const QString& AMethod, const QString& AText, const QString& AParamNames, const TConstArray& AValues)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, AMethod, AText, AParamNames, AValues, TParamPrintStyle::ppsBasic);
}

// The progress window of a hand-over: each step names itself and moves the bar by one.
class TProgress {
public:
    TProgress(QWidget* AOwner, QWidget* ACenterOver, const QString& ACaption, int ASteps)
        : FSplash(TFormVelkado::Create<TVelkadoSplash>(AOwner))
    {
        FSplash->SetCaption(ACaption);
        FSplash->SetMaxPosition(ASteps);
        FSplash->SetCurrentPosition(0);
        FSplash->SetCenterOver(ACenterOver);
        FSplash->show();
        FSplash->repaint();
    }
    void Step(const QString& AItem)
    {
        FSplash->SetCurrentItem(AItem);
        FSplash->StepIt(1);
    }
    void Close() { FSplash->close(); }

private:
    std::unique_ptr<TVelkadoSplash> FSplash;
};

// The passes of a hand-over: start the module when it does not run (in the first pass
// only), then bring it forward. Another pass only while a window is found that does not
// come up; a pass without a window ends them. The handles of the last pass.
TModuleComCL::TModuleHandles StartAndActivate(TProgress& AProgress, TProgramPart AModule, const QString& AProgramPath,
                                              int APasses, int AActivations, const QString& ALogMethod)
{
    const QString name = TDmMaxInstance::ModuleName(AModule);
    TModuleComCL::TModuleHandles handles;
    for (int left = APasses; left > 0; --left) {
        AProgress.Step(Text(TextStartUp).arg(name));
        if (!ALogMethod.isEmpty())
            Log(TLogEntryType::letInfo, ALogMethod,
                QStringLiteral("Starting module: ") + name + QStringLiteral(" iteration: ") + QString::number(left));
        handles = TModuleComCL::ModuleStartup(left == APasses, AModule, AProgramPath);
        AProgress.Step(Text(TextActivate).arg(name));
        if (!handles.HasWindow() || TModuleComCL::TryActivateModule(handles, AActivations))
            break;
    }
    return handles;
}

void TellFailure(QWidget* ACenterOver, const QString& AText)
{
    TDialog::MessageDLGCenter(ACenterOver, AText, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}

}   // namespace

QByteArray TMailModuleRequest::Serialize() const
{
    QByteArray data(Size, '\0');
    char* d = data.data();
    qToLittleEndian(MailXchangeID, d);
    CommunicationRecord::WriteShortString(d + OffsetIdText, QString::number(MailXchangeID));
    qToLittleEndian(LoginHotelCustomerNumber, d + OffsetCustomer);
    qToLittleEndian(MailRequestVersion, d + OffsetVersion);
    return data;
}

bool TModuleComCL::OpenVelkadoEmail(QWidget* AMainform, const TVelkadoMailCommunicationParams& AVelkadoMailParams)
{
    const QString method = QStringLiteral("TModuleComCL.OpenVelkadoEmail");
    const QString systemMethod = QStringLiteral("TSystemCL.OpenVelkadoEmail");
    const TProgramPart module = TProgramPart::ppVelkadoMail;
    const QString name = TDmMaxInstance::ModuleName(module);
    Log(TLogEntryType::letInfo, method, QStringLiteral("Opening Velkadomail"));
    struct TFinished {
        QString Method;
        ~TFinished() { Log(TLogEntryType::letInfo, Method, QStringLiteral("Finished opening Velkadomail")); }
    } finished{method};

    QWidget* mainForm = TApplication::MainForm();
    TProgress progress(AMainform, AMainform ? nullptr : mainForm, Text(TextCommunicatingWith).arg(name), MailSteps);
    progress.Step(Text(TextPrepare));
    TVelkadoMailParams mail;
    mail.FromAddress = AVelkadoMailParams.FromAddress;
    mail.FromName = AVelkadoMailParams.FromName;
    mail.ToAddress = AVelkadoMailParams.ToAddress;
    mail.CCAddress = AVelkadoMailParams.CCAddress;
    mail.BCCAddress = AVelkadoMailParams.BCCAddress;
    mail.Subject = AVelkadoMailParams.Subject;
    mail.Body = AVelkadoMailParams.Body;
    mail.AttachmentFilenames = AVelkadoMailParams.AttachmentFilenames;
    mail.MailType = AVelkadoMailParams.MailType;
    mail.ErrorMessage = AVelkadoMailParams.ErrorMessage;
    mail.ExeFilename = AVelkadoMailParams.ExeFilename;
    mail.LoginHotelCustomerNumber = AVelkadoMailParams.LoginHotelCustomerNumber;
    TLoginSMX& login = GetLoginSMX();
    mail.LoginUserIDNumber = login.SignedIn() ? login.UserIDNumber() : 0;

    progress.Step(Text(TextSaving));
    Log(TLogEntryType::letInfo, systemMethod, QStringLiteral("Saving maildata to database..."));
    TMailModuleRequest request;
    request.MailXchangeID = TMailXchangeMX::Add(mail);
    request.LoginHotelCustomerNumber = AVelkadoMailParams.LoginHotelCustomerNumber;
    progress.Step(Text(TextSaved));
    Log(TLogEntryType::letInfo, systemMethod,
        QStringLiteral("Maildata saved to database, MailXchangeID: ") + QString::number(request.MailXchangeID));

    const TModuleHandles handles =
        StartAndActivate(progress, module, AVelkadoMailParams.ExeFilename, MailPasses, MailActivations, method);
    if (handles.HasWindow() && TryActivateModule(handles, MailActivations)) {
        progress.Step(Text(TextSend).arg(name));
        progress.Close();
        if (os::TMaxInstance::SendCopyData(handles.MainHandle, TCommunicationRecord::CopyDataKind, request.Serialize()))
            return true;
    }
    const QString failure = Text(TextFailed).arg(name);
    LogFailure(systemMethod, failure, QStringLiteral("RpHandle"), TConstArray{handles.MainHandle});
    TellFailure(AMainform ? AMainform : mainForm, failure);
    return true;
}

bool TModuleComCL::OpenOtherModule(TCommunicationAction AAction, int AReferenceNumber, int AGuestNumber,
                                   int ACustomerNumber, const QString& AReferenceNumberStr, const QString& AGuestNumberCSV,
                                   TDateTime AStartDate, TProgramPart AOpenModule, const QString& AExePathFileName,
                                   QWidget* ACenterOverform, QWidget* AMainForm, TDateTime AEndDate)
{
    (void)AMainForm;   // the sender's window travels with no request here: nobody answers it
    const QString name = TDmMaxInstance::ModuleName(AOpenModule);
    TProgress progress(ACenterOverform, ACenterOverform, Text(TextCommunicatingWith).arg(name), ModuleSteps);
    progress.Step(Text(TextPrepare));
    TCommunicationRecord record;
    record.Action = AAction;
    record.ReferenceNumber = AReferenceNumber;
    record.GuestNumber = AGuestNumber;
    record.CustomerNumber = ACustomerNumber;
    record.ReferenceNumberStr = AReferenceNumberStr;
    record.GuestNumberCSV = AGuestNumberCSV;
    record.StartDate = AStartDate;
    record.EndDate = AEndDate;

    const TModuleHandles handles =
        StartAndActivate(progress, AOpenModule, AExePathFileName, ModulePasses, ModuleActivations, QString());
    bool sent = false;
    if (handles.HasWindow() && TryActivateModule(handles, ModuleActivations))
        sent = os::TMaxInstance::SendCopyData(handles.MainHandle, TCommunicationRecord::CopyDataKind, record.Serialize());
    if (!sent) {
        const QString failure = Text(TextFailed).arg(name);
        LogFailure(QStringLiteral("TSystemCL.OpenOtherModule"), failure, QStringLiteral("RpHandle;AReferenceNumber;AGuestNumber"),
                   TConstArray{handles.MainHandle, AReferenceNumber, AGuestNumber});
        TellFailure(ACenterOverform, failure);
    }
    progress.Step(Text(TextDone).arg(name));
    return true;
}

bool TModuleComCL::Talk2Cashier(QWidget* ACenterOverform, TCommunicationAction AAction, int ACustomerNumber,
                                int AGuestNumber, int AReferenceNumber)
{
    return OpenOtherModule(AAction, AReferenceNumber, AGuestNumber, ACustomerNumber, QString(), QString(), TDateTime(0),
                           TProgramPart::ppCashier, os::ExecutablePath(), ACenterOverform, TApplication::MainForm(),
                           TDateTime(0));
}

TModuleComCL::TModuleHandles TModuleComCL::GetModuleHandles(TProgramPart AModule)
{
    const QString key = TDmMaxInstance::TerminalKey() + QLatin1Char('\\') + TDmMaxInstance::ModuleName(AModule);
    const os::TRegistry registry;
    TModuleHandles handles;
    handles.MainHandle = registry.ReadString(key, DefaultValue);
    handles.ApplicationHandle = registry.ReadString(key + ApplicationSubKey, DefaultValue);
    if (handles.HasWindow() && !os::TMaxInstance::Answers(handles.MainHandle))
        handles = {};
    return handles;
}

bool TModuleComCL::ActivateModule(const TModuleHandles& AHandles)
{
    // The hook restores a minimised window before it raises it.
    return AHandles.HasWindow() && os::TMaxInstance::SendRaise(AHandles.MainHandle);
}

bool TModuleComCL::TryActivateModule(const TModuleHandles& AHandles, int ACount)
{
    for (int i = 0; i < ACount; ++i)
        if (ActivateModule(AHandles))
            return true;
    return false;
}

TModuleComCL::TModuleHandles TModuleComCL::ModuleStartup(bool AStart, TProgramPart AModule, const QString& AProgramPath)
{
    TModuleHandles handles = GetModuleHandles(AModule);
    const QString program = ModuleProgram(AModule, AProgramPath);
    TLoginSMX& login = GetLoginSMX();
    if (!handles.HasWindow() && AStart && login.SignedIn()) {
        // The password travels in the environment only.
        const QStringList arguments = TLoginSMX::BuildParamArguments(login.UserName(), login.PK_Department(),
                                                                     login.HotelNumber(), login.Terminal(), 0);
        if (!StartDetached(program, arguments, QFileInfo(program).absolutePath(), login.Password()))
            Log(TLogEntryType::letError, StartupMethod, QStringLiteral("Could not start \"") + program + QStringLiteral("\"."));
    }
    for (int read = 1; !handles.HasWindow() && read <= StartupReads; ++read) {
        handles = GetModuleHandles(AModule);
        if (!handles.HasWindow() && read < StartupReads)
            Sleep(WaitUnit * read);
    }
    if (!handles.HasWindow())
        Log(TLogEntryType::letError, StartupMethod,
            QStringLiteral("Not able to start module ") + QFileInfo(program).fileName() + QLatin1Char('.'));
    return handles;
}

QString TModuleComCL::ModuleProgram(TProgramPart AModule, const QString& AProgramPath)
{
    return QDir(QFileInfo(AProgramPath).absolutePath()).filePath(TDmMaxInstance::ModuleName(AModule));
}

bool TModuleComCL::StartDetached(const QString& AProgram, const QStringList& AArguments, const QString& AFolder,
                                 const QString& APassword)
{
    QProcess process;
    process.setProgram(AProgram);
    process.setArguments(AArguments);
    process.setWorkingDirectory(AFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(TLoginSMX::PasswordVariable));
    if (!APassword.isEmpty())
        environment.insert(QString::fromLatin1(TLoginSMX::PasswordVariable), APassword);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

void TModuleComCL::SetStartupSleeper(TSleeper ASleeper)
{
    Sleeper() = std::move(ASleeper);
}

void ModuleComCL::TUnitController::Initialization()
{
    // The module takes mail when it runs or its program lies beside this one.
    MailModuleHandOver::SetHandler(&TModuleComCL::OpenVelkadoEmail, [] {
        return TModuleComCL::GetModuleHandles(TProgramPart::ppVelkadoMail).HasWindow() ||
               QFileInfo(TModuleComCL::ModuleProgram(TProgramPart::ppVelkadoMail, TFileCL::ModuleFileName())).isExecutable();
    });
}

void ModuleComCL::TUnitController::Finalization()
{
    MailModuleHandOver::SetHandler({});
}
