#include "Units/gui/KbdReader.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ProcessLog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <exception>

// The event filter and the timer live in a QObject of their own, so the reader stays a
// plain object.
class TKeyboardHook : public QObject {
public:
    explicit TKeyboardHook(TKeyboardReader* AReader) : FReader(AReader)
    {
        FTimer.setSingleShot(true);
        FTimer.setInterval(500);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { FReader->CheckTimeout(); });
    }

    bool eventFilter(QObject* AWatched, QEvent* AEvent) override { return FReader->AppKeyEvent(AWatched, AEvent); }

    QTimer FTimer;

private:
    TKeyboardReader* FReader;
};

namespace {
TKeyboardReader* Reader = nullptr;
bool Finalizing = false;

const QString StartChars = QStringLiteral("%+;?");

qint64 SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct TUsKey {
    quint32 Evdev;
    char Plain;
    char Shifted;
};

// The main block of the United States layout by evdev code.
constexpr TUsKey UsKeys[] = {
    {2, '1', '!'},   {3, '2', '@'},   {4, '3', '#'},   {5, '4', '$'},   {6, '5', '%'},   {7, '6', '^'},
    {8, '7', '&'},   {9, '8', '*'},   {10, '9', '('},  {11, '0', ')'},  {12, '-', '_'},  {13, '=', '+'},
    {16, 'q', 'Q'},  {17, 'w', 'W'},  {18, 'e', 'E'},  {19, 'r', 'R'},  {20, 't', 'T'},  {21, 'y', 'Y'},
    {22, 'u', 'U'},  {23, 'i', 'I'},  {24, 'o', 'O'},  {25, 'p', 'P'},  {26, '[', '{'},  {27, ']', '}'},
    {28, '\r', '\r'}, {30, 'a', 'A'}, {31, 's', 'S'},  {32, 'd', 'D'},  {33, 'f', 'F'},  {34, 'g', 'G'},
    {35, 'h', 'H'},  {36, 'j', 'J'},  {37, 'k', 'K'},  {38, 'l', 'L'},  {39, ';', ':'},  {40, '\'', '"'},
    {41, '`', '~'},  {43, '\\', '|'}, {44, 'z', 'Z'},  {45, 'x', 'X'},  {46, 'c', 'C'},  {47, 'v', 'V'},
    {48, 'b', 'B'},  {49, 'n', 'N'},  {50, 'm', 'M'},  {51, ',', '<'},  {52, '.', '>'},  {53, '/', '?'},
    {57, ' ', ' '},
};

int KeyOfChar(QChar c)
{
    if (c == QLatin1Char('\r'))
        return Qt::Key_Return;
    return int(c.toUpper().unicode());
}
} // namespace

QString UsLayoutKeyText(quint32 AXkbKeycode, bool AShift)
{
    if (AXkbKeycode < 8)
        return QString();
    const quint32 evdev = AXkbKeycode - 8;
    for (const TUsKey& k : UsKeys)
        if (k.Evdev == evdev)
            return QString(QLatin1Char(AShift ? k.Shifted : k.Plain));
    return QString();
}

TKeyboardReader& GetKeyboardReader()
{
    if (!Reader)
        Reader = new TKeyboardReader;
    return *Reader;
}

TKeyboardReader& TKeyboardReader::Create()
{
    return GetKeyboardReader();
}

TKeyboardReader::TKeyboardReader() : FHook(std::make_unique<TKeyboardHook>(this))
{
    // Card readers send the keys of a United States keyboard. Where the native scan code is
    // an xkb key code, it is read in that layout, so a start character is recognised
    // whatever layout the user has; elsewhere the event's own text is all there is.
    const QString platform = QGuiApplication::platformName();
    FXkbKeycodes = platform == QLatin1String("xcb") || platform == QLatin1String("wayland");
}

TKeyboardReader::~TKeyboardReader()
{
    RemoveHook();
}

void TKeyboardReader::Free()
{
    if (!Finalizing)
        throw Exception(
            QStringLiteral("THookKeyboard: Don't Free the THookKeyboard Singleton. It'll be Freed automatically!"));
    SetEnabled(false, QStringLiteral("TKeyboardReader.FreeInstance"));
    if (Reader == this)
        Reader = nullptr;
    delete this;
}

void TKeyboardReader::SetClock(TClock AClock)
{
    FClock = std::move(AClock);
}

void TKeyboardReader::InstallHook()
{
    // Installing an installed filter again moves it to the front; it never runs twice.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(FHook.get());
        FHookInstalled = true;
    }
}

void TKeyboardReader::RemoveHook()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(FHook.get());
    FHookInstalled = false;
}

void TKeyboardReader::SetEnabled(bool AValue, const QString& ASource)
{
    if (AValue == FEnabled && ASource != QLatin1String("DisabledWhileNotIdle"))
        return;
    if (AValue)
        InstallHook();
    else if (FState == THookState::hstIdle)
        RemoveHook();
    FEnabled = AValue;
}

void TKeyboardReader::SetOnOff(bool Value, const QString& ASource)
{
    if (Value == FOnOff)
        return;
    FOnOff = Value;
    if (Value) {
        SetEnabled(FSavedEnabled, QStringLiteral("TKeyboardReader.SetOnOff"));
    } else {
        FSavedEnabled = FEnabled;
        SetEnabled(false, QStringLiteral("TKeyboardReader.SetOnOff"));
    }
}

void TKeyboardReader::SetState(THookState NewState, const QString& ASource)
{
    if (NewState == FState)
        return;
    FState = NewState;
    if (NewState == THookState::hstIdle && !FEnabled)
        SetEnabled(false, QStringLiteral("DisabledWhileNotIdle"));
}

void TKeyboardReader::StartTimer(int AInterval)
{
    const qint64 now = FClock ? FClock() : SteadyMilliseconds();
    FDeadline = now + AInterval;
    FHook->FTimer.start(AInterval);
}

void TKeyboardReader::StopTimer()
{
    FDeadline = -1;
    FHook->FTimer.stop();
}

void TKeyboardReader::CheckTimeout()
{
    if (FDeadline < 0 || FState != THookState::hstReading)
        return;
    const qint64 now = FClock ? FClock() : SteadyMilliseconds();
    if (now < FDeadline) {
        FHook->FTimer.start(int(FDeadline - now));
        return;
    }
    // Typing back what a stalled reader sent would put card data into whatever field has
    // the focus, where it may be saved: it is dropped. A start character alone is
    // ordinary typing and is typed back.
    FinishCancel(FKeyPress.size() <= 1);
}

void TKeyboardReader::CancelRead()
{
    FinishCancel(true);
}

void TKeyboardReader::FinishCancel(bool ATypeBack)
{
    StopTimer();
    SetState(THookState::hstCancel, QStringLiteral("CancelRead"));
    if (FBlockMode == THookBlockMode::hbmBlockWhileReading) {
        const TKeyPresses keys = FKeyPress;
        FKeyPress.clear();
        if (ATypeBack)
            SendKeys(keys);
    }
    SetState(THookState::hstIdle, QStringLiteral("CancelRead"));
    GetNotificationSMX().DoNotify(this, TNotificationType::ntCardReadCancel, &FReadBuffer);
    FReadBuffer.clear();
}

void TKeyboardReader::SendKeys(const TKeyPresses& AKeys)
{
    // Sent while the state is hstCancel, so the filter lets them through to the control.
    for (const TKeyPress& k : AKeys) {
        QPointer<QObject> target = k.Receiver ? k.Receiver.data() : QApplication::focusWidget();
        if (!target)
            continue;
        QKeyEvent press(QEvent::KeyPress, k.Key, k.Modifiers, k.NativeScanCode, k.NativeVirtualKey,
                        k.NativeModifiers, k.Text);
        QCoreApplication::sendEvent(target, &press);
        if (!target)
            continue;
        QKeyEvent release(QEvent::KeyRelease, k.Key, k.Modifiers, k.NativeScanCode, k.NativeVirtualKey,
                          k.NativeModifiers, k.Text);
        QCoreApplication::sendEvent(target, &release);
    }
}

QString TKeyboardReader::KeyToText(const TKeyPress& AKeyPress, TKeyboardLayout ALayout) const
{
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (ALayout == TKeyboardLayout::klUnitedStates && FXkbKeycodes && AKeyPress.NativeScanCode != 0
        && !(AKeyPress.Modifiers & chords)) {
        const QString us =
            UsLayoutKeyText(AKeyPress.NativeScanCode, AKeyPress.Modifiers.testFlag(Qt::ShiftModifier));
        if (!us.isEmpty())
            return us;
    }
    return AKeyPress.Text;
}

bool TKeyboardReader::HandleKey(const QString& Key, const TKeyPress& KeyPress)
{
    if (Key.isEmpty())
        return false;
    const QChar c = Key.at(0);
    const bool startKey = FState == THookState::hstIdle && StartChars.contains(c);
    bool readDone = false;
    bool typedBack = false;
    if (startKey || FState == THookState::hstReading)
        FKeyPress.append(KeyPress);

    if (startKey) {
        StopTimer();
        SetState(THookState::hstReading, QStringLiteral("HandleKey"));
        FActiveStartChar = c;
        if (FIncludeStartChar)
            FReadBuffer = Key == QLatin1String("?") ? QStringLiteral("%") : Key;
        else
            FReadBuffer.clear();
        GetNotificationSMX().DoNotify(this, TNotificationType::ntCardReadStart, nullptr);
        StartTimer(FInitialTimeout);
    } else if (FState == THookState::hstReading) {
        StartTimer(FTimeOut);
        if (KeyPress.Key == Qt::Key_Escape) {
            CancelRead();
            // The Escape itself was typed back with the rest.
            typedBack = FBlockMode == THookBlockMode::hbmBlockWhileReading;
        } else if (c == QLatin1Char('\r')) {
            if (FIncludeEndChar)
                FReadBuffer += Key;
            else if (FReadBuffer.endsWith(QLatin1Char('/')))
                FReadBuffer[FReadBuffer.size() - 1] = QLatin1Char('?');
            StopTimer();
            SetState(THookState::hstIdle, QStringLiteral("HandleKey"));
            readDone = true;
            const QString errorMark = QStringLiteral("E?");
            const bool errorRead =
                FErrorChecking
                && (FReadBuffer.startsWith(QString(FActiveStartChar) + errorMark)
                    || (FReadBuffer.size() >= 2 && FReadBuffer.indexOf(errorMark) == FReadBuffer.size() - 2));
            if (errorRead) {
                GetNotificationSMX().DoNotify(this, TNotificationType::ntCardReadError, &FReadBuffer);
            } else if (!FReadBuffer.isEmpty()) {
                // Never the card data itself.
                if (TAbstractLogBase* log = ProcessLog())
                    log->Add(TLogEntryType::letInfo, ClassName() + QStringLiteral(".HandleKey ReadDone"),
                             QStringLiteral("IncludeEndChar;Length"),
                             TConstArray{FIncludeEndChar, int(FReadBuffer.size())}, TParamPrintStyle::ppsBasic2);
                QString failure;
                bool failed = false;
                try {
                    GetNotificationSMX().DoNotify(this, TNotificationType::ntCardReadDone, &FReadBuffer);
                } catch (const Exception& e) {
                    failed = true;
                    failure = e.Message();
                } catch (const std::exception& e) {
                    failed = true;
                    failure = QString::fromUtf8(e.what());
                }
                if (failed)
                    ProcessLogError(ClassName() + QStringLiteral(".HandleKey Error"), QStringLiteral("Exception"),
                                    TConstArray{failure}, TParamPrintStyle::ppsBasic2);
            }
            FReadBuffer.clear();
            FKeyPress.clear();
        } else {
            FReadBuffer += Key;
        }
    } else {
        FKeyPress.clear();
    }

    switch (FBlockMode) {
    case THookBlockMode::hbmBlockAll:
        return true;
    case THookBlockMode::hbmBlockWhileReading:
        return FState == THookState::hstReading || readDone || typedBack;
    case THookBlockMode::hbmDontBlock:
        break;
    }
    return false;
}

bool TKeyboardReader::AltCodeKey(QObject* AReceiver, QKeyEvent* AEvent, bool& AWithhold)
{
    // Readers that send each character as Alt and its code on the numeric keypad.
    const bool press = AEvent->type() == QEvent::KeyPress;
    const int key = AEvent->key();
    const Qt::KeyboardModifiers mods = AEvent->modifiers();
    if (key == Qt::Key_Alt) {
        if (press) {
            if (!AEvent->isAutoRepeat())
                FTmpBuffer.clear();
            AWithhold = true;
            return true;
        }
        bool ok = false;
        const int code = FTmpBuffer.isEmpty() ? -1 : FTmpBuffer.toInt(&ok);
        FTmpBuffer.clear();
        AWithhold = false;
        if (ok && code >= 0 && code <= 255) {
            const QChar c(code);
            TKeyPress kp;
            kp.Key = KeyOfChar(c);
            kp.Text = QString(c);
            kp.Receiver = AReceiver;
            CheckTimeout();
            AWithhold = HandleKey(kp.Text, kp);
        }
        return true;
    }
    if ((mods & Qt::AltModifier) && (mods & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (!press)
            FTmpBuffer += QChar(QLatin1Char('0' + (key - Qt::Key_0)));
        AWithhold = true;
        return true;
    }
    return false;
}

bool TKeyboardReader::AppKeyEvent(QObject* AReceiver, QEvent* AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // A key reaches the filter once for the window and again for the widget; the widget
    // delivery is the one that counts.
    if (!AReceiver || !AReceiver->isWidgetType())
        return false;
    if (FState == THookState::hstCancel)
        return false;
    if (!FEnabled && FState != THookState::hstReading)
        return false;
    auto* event = static_cast<QKeyEvent*>(AEvent);
    // A key the widget ignored travels on to its parents through this filter again: it was
    // judged at the first widget already.
    auto* widget = static_cast<QWidget*>(AReceiver);
    if (event == FLastEvent && FLastReceiver && FLastReceiver != AReceiver && FLastReceiver->isWidgetType()
        && widget->isAncestorOf(static_cast<QWidget*>(FLastReceiver.data())))
        return false;
    FLastEvent = event;
    FLastReceiver = AReceiver;

    bool withhold = false;
    if (AltCodeKey(AReceiver, event, withhold))
        return withhold;

    if (type == QEvent::KeyRelease)
        return FWithheldKeys.removeOne(event->key());

    TKeyPress kp;
    kp.Key = event->key();
    kp.Modifiers = event->modifiers();
    kp.Text = event->text();
    kp.NativeScanCode = event->nativeScanCode();
    kp.NativeVirtualKey = event->nativeVirtualKey();
    kp.NativeModifiers = event->nativeModifiers();
    kp.Receiver = AReceiver;
    const QString text = KeyToText(kp, FLocaleID);
    if (text.isEmpty())
        return false;
    // A key after the time-out must not extend a read whose timer has not been served yet.
    CheckTimeout();
    withhold = HandleKey(text, kp);
    if (withhold) {
        // Releases that never come (focus lost meanwhile) must not pile up.
        if (FWithheldKeys.size() >= 64)
            FWithheldKeys.removeFirst();
        FWithheldKeys.append(event->key());
    }
    return withhold;
}

namespace KbdReader {

void TUnitController::Initialization()
{
    Finalizing = false;
}

void TUnitController::Finalization()
{
    Finalizing = true;
    if (Reader)
        Reader->Free();
    Reader = nullptr;
}

} // namespace KbdReader
