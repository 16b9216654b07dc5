#pragma once
// TVelkadoApplication: the program's application object. Every event passes the crash-report
// hook, so an exception that escapes an event handler becomes an error report (shown by the
// main window) instead of ending the program unseen.
#include <QApplication>

class QWidget;

class TVelkadoApplication : public QApplication {
public:
    TVelkadoApplication(int& argc, char** argv);
    bool notify(QObject* AReceiver, QEvent* AEvent) override;

    // What SIGTERM and SIGINT do, as a desktop program ends: the modal windows that show
    // close, the top one first (a message, the login dialog or a crash report holds the
    // program in a loop of its own); then the main window closes as its Exit does, or,
    // before there is one (AMainForm null), the start-up ends as a Cancel would.
    static void EndOnRequest(QWidget* AMainForm);
};
