#pragma once
// The night-audit watcher: the night audit (the suite's end-of-day run in another module)
// changes the system date and must not find modules working on. A worker thread asks the
// database every poll interval whether one has started and hands a detection to the main
// thread, which raises ntNightAuditStarted; the main window answers with the count-down
// (TNightAuditCountDown), which the user may dismiss three times before the program ends.
// Independently, a connection that reconnects once a night audit was seen is stamped so
// that it fails with the system-date-changed error instead of working on.
#include "Platform/rtl/DateTime.h"

#include <QDialog>
#include <QThread>

class QLabel;
class QPushButton;
class QTimer;

class TNightAuditThread : public QThread {
    Q_OBJECT
public:
    // Sleeps between polls are this short so that a request to end is seen quickly.
    static constexpr int SleepMs = 300;

    // The watcher, not yet started, polling every APollInterval seconds.
    TNightAuditThread(int APollInterval, QObject* AParent);
    // The thread's usual shape; raises, since a watcher needs its interval.
    explicit TNightAuditThread(bool CreateSuspended);
    ~TNightAuditThread() override;

    int PollInterval() const { return FPollInterval; }

    // The time this process first saw a night audit; 0 until then.
    static TDateTime NightAuditDetectedAt();
    // Main thread: records the detection and raises the notification.
    static void NotifyAboutNightAuditStarted();

protected:
    void run() override;

private:
    void HandOver();

    int FPollInterval = 0;
};

// The count-down window: the seconds left and the dismissals left on its button.
class TNightAuditTimerForm : public QDialog {
    Q_OBJECT
public:
    explicit TNightAuditTimerForm(QWidget* AParent = nullptr);

    int Seconds() const { return FSeconds; }
    void SetSeconds(int ASeconds);
    QString MessageText() const;
    QString TheCaption() const;
    void SetTheCaption(const QString& ACaption);
    QPushButton* bbOk() const { return FOk; }

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void TimerTimer();
    void UpdateButton();

    QLabel* FCaption;
    QLabel* FMessage;
    QPushButton* FOk;
    QTimer* FTimer;
    int FSeconds;
};

class TNightAuditCountDown {
public:
    // How many more count-down windows the user may dismiss.
    static constexpr int InitialTries = 3;
    static int TriesBeforeShutDown();
    static void SetTriesBeforeShutDown(int ATries);

    // The main window's answer to a night audit: with dismissals left, the count-down of
    // ASeconds modally over AOwner; otherwise (or on any failure) the program ends.
    static void Run(QWidget* AOwner, int ASeconds);
};

namespace NightAuditThread {
class TUnitController {
public:
    static void Initialization() {}
    // Frees the connection-state observer.
    static void Finalization();
};
}   // namespace NightAuditThread
