#include "Units/shell/NightAuditThread.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/TerminalFX.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/VelkadoBroadcaster.h"
#include "Platform/os/MaxInstance.h"
#include "Platform/rtl/Exception.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

namespace {

constexpr int MillisecondsPerSecond = 1000;
// How often the waiting watcher looks whether it was asked to end.
constexpr int HandOverCheckMs = 100;
constexpr int DefaultSeconds = 30;

// Written once on the main thread, read by whatever thread reconnects.
std::atomic<double> DetectedAt {0};
int Tries = TNightAuditCountDown::InitialTries;

const char* const CountDownCaption = "Night Audit or Web Update Warning";
const char* const CountDownMessage =
    "Night audit or Web Update has been started. You have #SEC# seconds to react or the program will be shut down "
    "automaticly and you will loose all unsaved data.\r\n\r\n"
    "Press the button and then save your work. When all your work has been saved, exit the program normally.\r\n\r\n"
    "This message will appear every #SEC# seconds until the program has been shut down manually or automaticly.";

// Stamps a state that reconnects once a night audit was seen, so that it fails with the
// system-date-changed error instead of working on the changed day.
class TNightAuditStateObserver : public TVelkadoObserver {
public:
    void Update(int Msg, void* Data) override
    {
        TVelkadoObserver::Update(Msg, Data);
        if (Msg != bmStateReconnect || !Data)
            return;
        auto* state = static_cast<TDbState*>(Data);
        const TDateTime detected = DetectedAt.load();
        // Before the first detection the stamp would be 0 and change nothing.
        if (state->ReconnectWithdrawnSince() != 0 || detected == 0)
            return;
        if (RunningOnThisThread())
            state->SetReconnectWithdrawnSince(detected);
    }

private:
    // The default state belongs to the main thread; another thread asks on a state of its
    // own.
    static bool RunningOnThisThread()
    {
        if (QThread::currentThread() == qApp->thread())
            return TTerminalFX::IsNightAuditRunning(nullptr);
        TDbState* own = nullptr;
        try {
            own = TXState::Get(QStringLiteral("TNightAuditStateObserver.IsNightAuditRunning"));
            const bool running = TTerminalFX::IsNightAuditRunning(own);
            TXState::Drop(own, true);
            return running;
        } catch (...) {
            if (own)
                TXState::Drop(own, false);
            return false;
        }
    }
};

std::unique_ptr<TNightAuditStateObserver> Observer;

void LogDebug(const QString& AMethod, const QString& AText)
{
    TAbstractLogBase* log = ProcessLog();
    if (log && THotelSetupTX::SettingBool(TSetting::hsLogNightAuditRunningReaction, 0))
        log->Add(TLogEntryType::letDebug, AMethod, AText);
}

void TerminateApplication()
{
    os::ApplicationTerminate();
    QCoreApplication::processEvents();
}

}   // namespace

// --- TNightAuditThread

TNightAuditThread::TNightAuditThread(int APollInterval, QObject* AParent) : QThread(AParent), FPollInterval(APollInterval)
{
    setObjectName(QStringLiteral("TNightAuditThread"));
    Observer = std::make_unique<TNightAuditStateObserver>();
    DetectedAt = 0;
}

TNightAuditThread::TNightAuditThread(bool)
{
    throw Exception(QStringLiteral("TNightAuditThread.Create: You need to call the correct constuctor!"));
}

TNightAuditThread::~TNightAuditThread()
{
    requestInterruption();
    wait();
    Observer.reset();
}

TDateTime TNightAuditThread::NightAuditDetectedAt()
{
    return DetectedAt.load();
}

void TNightAuditThread::NotifyAboutNightAuditStarted()
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, QStringLiteral("TNightAuditThread.NotifyAboutNightAuditStarted"));
    if (DetectedAt.load() == 0)
        DetectedAt = Now().Value();
    GetNotificationSMX().DoNotify(nullptr, TNotificationType::ntNightAuditStarted, nullptr);
}

void TNightAuditThread::run()
{
    TDbState* state = nullptr;
    try {
        state = TXState::Get(QStringLiteral("TNightAuditThread.IsNightAuditRunning"));
    } catch (...) {
        return;
    }
    const int interval = FPollInterval * MillisecondsPerSecond;
    int remaining = interval;
    while (!isInterruptionRequested() && !os::ApplicationTerminated()) {
        if (remaining > 0) {
            QThread::msleep(uint32_t(std::min(SleepMs, remaining)));
            remaining -= SleepMs;
            continue;
        }
        try {
            if (TTerminalFX::IsNightAuditRunning(state))
                HandOver();
        } catch (...) {
            // A failing poll is tried again one interval later.
        }
        remaining = interval;
    }
    TXState::Drop(state, true);
}

void TNightAuditThread::HandOver()
{
    // The main thread raises the notification while the watcher waits; a watcher asked to
    // end stops waiting, so the main window can always wait for it.
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        qApp,
        [done] {
            NotifyAboutNightAuditStarted();
            done->release();
        },
        Qt::QueuedConnection);
    while (!done->tryAcquire(1, HandOverCheckMs))
        if (isInterruptionRequested() || os::ApplicationTerminated())
            return;
}

// --- TNightAuditTimerForm

TNightAuditTimerForm::TNightAuditTimerForm(QWidget* AParent)
    : QDialog(AParent),
      FCaption(new QLabel(this)),
      FMessage(new QLabel(this)),
      FOk(new QPushButton(this)),
      FTimer(new QTimer(this)),
      FSeconds(DefaultSeconds)
{
    setObjectName(QStringLiteral("NightAuditTimerForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Room for the whole message in the platform's font.
    resize(380, 260);
    FCaption->setObjectName(QStringLiteral("pnlCaption"));
    FCaption->setAutoFillBackground(true);
    QPalette blue = FCaption->palette();
    blue.setColor(QPalette::Window, Qt::blue);
    blue.setColor(QPalette::WindowText, Qt::white);
    FCaption->setPalette(blue);
    QFont bold = FCaption->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    FCaption->setFont(bold);
    FCaption->setFixedHeight(33);
    FMessage->setObjectName(QStringLiteral("lblMessage"));
    FMessage->setWordWrap(true);
    FMessage->setProperty("template", tr(CountDownMessage));
    FOk->setObjectName(QStringLiteral("bbOk"));
    FOk->setFixedSize(89, 25);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    FTimer->setInterval(MillisecondsPerSecond);
    connect(FTimer, &QTimer::timeout, this, &TNightAuditTimerForm::TimerTimer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(FCaption);
    layout->addWidget(FMessage, 1);
    layout->addWidget(FOk, 0, Qt::AlignHCenter);
    SetTheCaption(tr(CountDownCaption));
    SetSeconds(FSeconds);
}

void TNightAuditTimerForm::SetSeconds(int ASeconds)
{
    FSeconds = ASeconds;
    UpdateButton();
    FMessage->setText(FMessage->property("template").toString().replace(QStringLiteral("#SEC#"),
                                                                         QString::number(ASeconds)));
}

void TNightAuditTimerForm::UpdateButton()
{
    FOk->setText(QStringLiteral("%1 (%2)").arg(FSeconds).arg(TNightAuditCountDown::TriesBeforeShutDown()));
}

QString TNightAuditTimerForm::MessageText() const
{
    return FMessage->text();
}

QString TNightAuditTimerForm::TheCaption() const
{
    return FCaption->text();
}

void TNightAuditTimerForm::SetTheCaption(const QString& ACaption)
{
    FCaption->setText(ACaption);
    setWindowTitle(ACaption);
}

void TNightAuditTimerForm::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    SetSeconds(FSeconds);
    FTimer->start();
}

void TNightAuditTimerForm::TimerTimer()
{
    --FSeconds;
    UpdateButton();
    if (FSeconds >= 1)
        return;
    FTimer->stop();
    if (TAbstractLogBase* log = ProcessLog()) {
        log->Add(TLogEntryType::letInfo, QStringLiteral("TNightAuditTimerForm.TimerTimer"),
                 QStringLiteral("Application was automaticly closed because NightAudit was started"));
        // Nothing is logged after this line.
        SetProcessLog(nullptr);
    }
    reject();
    TerminateApplication();
}

// --- TNightAuditCountDown

int TNightAuditCountDown::TriesBeforeShutDown()
{
    return Tries;
}

void TNightAuditCountDown::SetTriesBeforeShutDown(int ATries)
{
    Tries = ATries;
}

void TNightAuditCountDown::Run(QWidget* AOwner, int ASeconds)
{
    const QString method = QStringLiteral("TFormMain.NotifyHandler");
    try {
        LogDebug(method, QStringLiteral("Creating and showing count down form"));
        if (Tries < 1) {
            LogDebug(method, QStringLiteral("Creating and showing count down form - not more tried left!"));
            TerminateApplication();
            return;
        }
        if (ASeconds > 0 && !os::ApplicationTerminated()) {
            TNightAuditTimerForm form(AOwner);
            form.SetSeconds(ASeconds);
            form.exec();
            --Tries;
            LogDebug(QStringLiteral("TNightAuditTimerForm.NotifyHandler"),
                     QStringLiteral("Creating and showing count down  form - user interruption!"));
        }
        LogDebug(method, QStringLiteral("OK must have been pressed"));
    } catch (const std::exception& e) {
        const QString message = QString::fromLocal8Bit(e.what());
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, method + QStringLiteral(" Forced ShutDown caused by Exception"),
                     QStringLiteral("Notification;TriesBeforeShutDown;Exception"),
                     TConstArray{QStringLiteral("ntNightAuditStarted"), Tries, message}, TParamPrintStyle::ppsBasic2);
        TMadExceptDebugHandler::InvokeSilently(
            EVelkadoException(QStringLiteral("TFormMain"), QStringLiteral("NotifyHandler Forced ShutDown caused by Exception"),
                              QStringLiteral("Notification = 'ntNightAuditStarted'; TriesBeforeShutDown = '%1'; Exception: %2")
                                  .arg(Tries)
                                  .arg(message)));
        TerminateApplication();
    }
}

void NightAuditThread::TUnitController::Finalization()
{
    Observer.reset();
}
