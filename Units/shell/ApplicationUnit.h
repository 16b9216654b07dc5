#pragma once
// TVelkadoApplication: the program's application object. Every event passes the crash-report
// hook, so an exception that escapes an event handler becomes an error report (shown by the
// main window) instead of ending the program unseen.
#include <QApplication>

class TVelkadoApplication : public QApplication {
public:
    TVelkadoApplication(int& argc, char** argv);
    bool notify(QObject* AReceiver, QEvent* AEvent) override;
};
