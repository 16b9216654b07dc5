#pragma once
// TMaxInstance: how many copies of a module may run at once for one user of this machine.
// The desktop platform's named counting semaphore becomes MaxInstances slot files
// Instances/<SemName>.<OS user>.<k>.lock in the program's data folder: a process holds one
// unit by holding the flock of one slot, which the system drops however the process ends.
//
// Each process also runs one local server, the application's message hook: another
// instance that finds no free slot sends it "raise" (the suite's message 1426), and the
// hook brings this application to the front. A module's request to another travels the
// same way as one line "copydata <kind> <base64 of the bytes>", the kind being the number
// the desktop platform's copy-data message carries beside the bytes. Only the same OS user
// may connect, a sender talks only to a hook of its own OS user, and anything else is
// ignored. The server's name is what the rest of the program keeps as the application's
// "window handle".
#include "Platform/rtl/Component.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace os {

class TMaxInstance : public TComponent {
public:
    // Wait results of GetSem.
    static constexpr int WaitObject0 = 0;
    static constexpr int WaitTimeout = 258;
    static constexpr int WaitFailed = -1;   // all bits set
    // The suite's request to bring an application to the front.
    static constexpr int MessageBringToFront = 1426;
    static const QByteArray RaiseMessage;   // "raise"
    static const QByteArray CopyDataMessage;   // "copydata"

    explicit TMaxInstance(TComponent* AOwner = nullptr);
    ~TMaxInstance() override;

    int MaxInstances = 1;
    bool AutoKill = true;
    bool BringToFront = true;
    QString SemName;
    uint32_t TimeOut = 250;
    QString Title;
    std::function<void(TMaxInstance*)> OnTooMany;
    std::function<void(TMaxInstance*)> OnSemFailure;

    // 0: a slot was taken; 258: none was free within TimeOut (limit reached); -1: the slots
    // cannot be made or locked (a count of 0 or less among them).
    int GetSem();
    // Gives the slot back.
    void FreeSem();
    bool IsSemHeld() const { return FSlotFd >= 0; }
    // The system error of the last failure; 0 after success.
    uint32_t GetErrorCode() const { return FErrorCode; }
    // The slot file held; empty when none.
    const QString& SlotFileName() const { return FSlotFileName; }

    // The folder of the slot files (Instances/ in the data folder).
    static QString SlotFolder();

    // The name of this process's message hook; the hook listens from the first component's
    // creation on. Empty when it could not listen.
    static QString HookServerName();
    // What the hook does on "raise": by default the application's first visible top-level
    // window is restored when minimised and brought to the front.
    static void SetRaiseHandler(std::function<void()> AHandler);
    // Whether a hook of this OS user listens under that name (a process that ended leaves
    // none). The senders below also count a hook of another user as nobody listening.
    static bool Answers(const QString& AServerName);
    // Sends "raise" to the hook of that name; false when nobody listens there.
    static bool SendRaise(const QString& AServerName);
    // What the hook does with a request's kind and bytes; without a handler requests are
    // dropped.
    using TCopyDataHandler = std::function<void(quint32 AKind, const QByteArray& AData)>;
    static void SetCopyDataHandler(TCopyDataHandler AHandler);
    // Sends a request's kind and bytes to the hook of that name; false when nobody listens
    // there.
    static bool SendCopyData(const QString& AServerName, quint32 AKind, const QByteArray& AData);

private:
    bool TryTakeSlot();
    void PostBringToFront();
    void Fail(int AErrorCode);

    int FSlotFd = -1;
    QString FSlotFileName;
    uint32_t FErrorCode = 0;
};

// The application's terminating flag: asked for before the message loop runs, it still
// ends the program (the start-up checks it); while RunMessageLoop runs, the loop quits.
// Qt's exit() would also make every later event loop return at once, so it is called only
// while the program's own loop runs.
void ApplicationTerminate();
bool ApplicationTerminated();
// The application's message loop (QApplication::exec) until it is asked to end; at once
// when it already was.
int RunMessageLoop();
// For tests that run several start-ups in one process.
void ResetApplicationTerminated();

}   // namespace os
