#pragma once
// The card-reader hook: recognises a card reader that types a card's data as keys into
// whatever control has the focus, withholds those keys from the control and announces the
// read through the notification manager (ntCardReadStart, then ntCardReadDone,
// ntCardReadError or ntCardReadCancel).
//
// On this platform the hook is an application-wide event filter: every key event of the
// main thread reaches it before the focused widget does.
#include "Platform/rtl/Object.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>

class QEvent;
class QKeyEvent;
class QObject;

enum class THookState { hstIdle, hstReading, hstCancel };

enum class THookBlockMode {
    hbmDontBlock,          // never withhold a key from the focused control
    hbmBlockWhileReading,  // withhold the keys of a read; type them back when it is cancelled
    hbmBlockAll            // withhold every key while the hook is installed
};

// The layout in which a key press is read as text.
enum class TKeyboardLayout {
    klCurrent,       // the user's layout: the text the key event carries
    klUnitedStates   // United States English, as card readers send their keys
};

// One key press, kept so that it can be typed back as it came.
struct TKeyPress {
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    quint32 NativeScanCode = 0;
    quint32 NativeVirtualKey = 0;
    quint32 NativeModifiers = 0;
    QPointer<QObject> Receiver;   // the control the key was meant for
};
using TKeyPresses = QList<TKeyPress>;

// The text of an xkb key code (evdev code + 8) in the United States layout, with or
// without Shift; empty for keys outside the main block.
QString UsLayoutKeyText(quint32 AXkbKeycode, bool AShift);

namespace KbdReader {
class TUnitController;
}
class TKeyboardHook;

// One per process, from GetKeyboardReader; only the unit's finalization frees it.
class TKeyboardReader : public TObject {
public:
    TKeyboardReader(const TKeyboardReader&) = delete;
    TKeyboardReader& operator=(const TKeyboardReader&) = delete;

    // The one reader: making another yields this one.
    static TKeyboardReader& Create();
    // Raises: the reader is freed by its unit's finalization only.
    void Free();

    THookState State() const { return FState; }
    // ASource names the caller. Disabling during a read takes effect when the read ends.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue, const QString& ASource);
    // Off keeps Enabled as it was, and on restores it.
    bool OnOff() const { return FOnOff; }
    void SetOnOff(bool Value, const QString& ASource);
    void SetState(THookState NewState, const QString& ASource);
    bool HookInstalled() const { return FHookInstalled; }

    THookBlockMode BlockMode() const { return FBlockMode; }
    void SetBlockMode(THookBlockMode Value) { FBlockMode = Value; }
    int InitialTimeout() const { return FInitialTimeout; }
    void SetInitialTimeout(int Value) { FInitialTimeout = Value; }
    int Timeout() const { return FTimeOut; }
    void SetTimeout(int Value) { FTimeOut = Value; }
    bool IncludeStartChar() const { return FIncludeStartChar; }
    void SetIncludeStartChar(bool Value) { FIncludeStartChar = Value; }
    bool IncludeEndChar() const { return FIncludeEndChar; }
    void SetIncludeEndChar(bool Value) { FIncludeEndChar = Value; }
    bool ErrorChecking() const { return FErrorChecking; }
    void SetErrorChecking(bool Value) { FErrorChecking = Value; }

    // Key is the key's text; true when the key is to be withheld from the focused control.
    bool HandleKey(const QString& Key, const TKeyPress& KeyPress);
    // Cancels the read and types the held keys back into the control they were meant for.
    void CancelRead();
    // Ends a read whose time ran out; the timer calls it, and so does every key first.
    void CheckTimeout();
    // The text of a key press in a layout; empty for keys without text.
    QString KeyToText(const TKeyPress& AKeyPress, TKeyboardLayout ALayout) const;

    // Milliseconds of a monotonic clock; replaceable so that time-outs can be driven.
    using TClock = std::function<qint64()>;
    // nullptr restores the system's monotonic clock.
    void SetClock(TClock AClock);

private:
    friend class KbdReader::TUnitController;
    friend class TKeyboardHook;
    friend TKeyboardReader& GetKeyboardReader();
    TKeyboardReader();
    ~TKeyboardReader() override;

    // The event filter's work: true withholds the event.
    bool AppKeyEvent(QObject* AReceiver, QEvent* AEvent);
    bool AltCodeKey(QObject* AReceiver, QKeyEvent* AEvent, bool& AWithhold);
    void InstallHook();
    void RemoveHook();
    void StartTimer(int AInterval);
    void StopTimer();
    void FinishCancel(bool ATypeBack);
    void SendKeys(const TKeyPresses& AKeys);

    THookState FState = THookState::hstIdle;
    bool FEnabled = false;
    bool FSavedEnabled = false;
    THookBlockMode FBlockMode = THookBlockMode::hbmBlockWhileReading;
    QString FReadBuffer;
    int FInitialTimeout = 500;
    int FTimeOut = 500;
    bool FIncludeStartChar = true;
    bool FIncludeEndChar = false;
    TKeyboardLayout FLocaleID = TKeyboardLayout::klUnitedStates;
    bool FXkbKeycodes = false;   // the platform's native scan codes are xkb key codes
    TKeyPresses FKeyPress;
    QChar FActiveStartChar;
    bool FErrorChecking = false;
    std::unique_ptr<TKeyboardHook> FHook;   // the event filter and the time-out timer
    bool FHookInstalled = false;
    QString FTmpBuffer;
    bool FOnOff = true;
    TClock FClock;
    qint64 FDeadline = -1;   // clock time at which the read runs out; -1 when no timer runs
    QList<int> FWithheldKeys;   // keys whose release is withheld with their press
    const QKeyEvent* FLastEvent = nullptr;
    QPointer<QObject> FLastReceiver;
};

// The reader, made on first use.
TKeyboardReader& GetKeyboardReader();

namespace KbdReader {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
} // namespace KbdReader
