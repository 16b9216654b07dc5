#pragma once
// SIGTERM and SIGINT as an ordinary request on the main thread: the handler only writes a
// byte to a pipe, and a socket notifier on the event loop runs the callback, so the program
// ends through its own orderly shut-down instead of being cut off mid-work.
#include <QObject>
#include <functional>

namespace os {

class TTerminationSignals : public QObject {
public:
    // Installs the handlers; ARequest runs on the main thread for each signal. One
    // instance at a time; the handlers return to the defaults when it is destroyed.
    explicit TTerminationSignals(std::function<void()> ARequest, QObject* AParent = nullptr);
    ~TTerminationSignals() override;

    // False when the pipe or the handlers could not be set up.
    bool Installed() const { return FInstalled; }

private:
    std::function<void()> FRequest;
    bool FInstalled = false;
};

}   // namespace os
