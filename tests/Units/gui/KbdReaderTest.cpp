#include "Units/gui/KbdReader.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/NotificationSMX.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <vector>

namespace {

struct TCardEvent {
    TNotificationType Kind;
    QString Text;   // the read text when the notification came
};

// The login dialog's part: it subscribes to the four card-read notifications.
class TCardListener : public INotifySubscriber {
public:
    TCardListener()
    {
        GetNotificationSMX().Add(this, TNotificationSet{TNotificationType::ntCardReadStart,
                                                       TNotificationType::ntCardReadCancel,
                                                       TNotificationType::ntCardReadDone,
                                                       TNotificationType::ntCardReadError});
    }
    TNotificationSet GetNotifications() const override { return FSet; }
    void SetNotifications(const TNotificationSet& Value) override { FSet = Value; }
    void NotifyHandler(TObject* Sender, TNotificationType NotifyEvent, void* CustomData, bool&) override
    {
        EXPECT_EQ(Sender, &GetKeyboardReader());
        const auto* text = static_cast<const QString*>(CustomData);
        if (text)
            LastData = text;
        Events.push_back({NotifyEvent, text ? *text : QString()});
        if (OnNotify)
            OnNotify();
    }

    QList<TNotificationType> Kinds() const
    {
        QList<TNotificationType> kinds;
        for (const TCardEvent& e : Events)
            kinds << e.Kind;
        return kinds;
    }

    std::vector<TCardEvent> Events;
    const QString* LastData = nullptr;
    std::function<void()> OnNotify;

private:
    TNotificationSet FSet;
};

int KeyOf(QChar c)
{
    if (c == QLatin1Char('\r'))
        return Qt::Key_Return;
    if (c == QChar(27))
        return Qt::Key_Escape;
    return int(c.toUpper().unicode());
}

void SendKey(QObject* target, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(target, &release);
}

// Each character as a key press and release; "\r" is Enter, "\x1b" Escape.
void Type(QObject* target, const QString& keys)
{
    for (QChar c : keys)
        SendKey(target, KeyOf(c), QString(c));
}

using K = TNotificationType;

class KbdReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKeyboardReader& r = GetKeyboardReader();
        r.SetClock([this] { return Now; });
        r.SetEnabled(true, QStringLiteral("KbdReaderTest"));
    }
    void TearDown() override
    {
        TKeyboardReader& r = GetKeyboardReader();
        if (r.State() == THookState::hstReading)
            r.CancelRead();
        r.SetEnabled(false, QStringLiteral("KbdReaderTest"));
        r.SetClock(nullptr);
        r.SetErrorChecking(false);
        r.SetBlockMode(THookBlockMode::hbmBlockWhileReading);
    }

    TKeyboardReader& Reader() { return GetKeyboardReader(); }

    qint64 Now = 1000000;
    QLineEdit Edit;
    TCardListener Listener;
};

} // namespace

TEST_F(KbdReaderTest, CardSwipeIsAnnouncedAndKeptOutOfTheFocusedField)
{
    Type(&Edit, QStringLiteral(";123?\r"));
    EXPECT_EQ(Edit.text(), QString());
    EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, K::ntCardReadDone}));
    EXPECT_EQ(Listener.Events.back().Text, QStringLiteral(";123?"));
    ASSERT_NE(Listener.LastData, nullptr);
    EXPECT_EQ(*Listener.LastData, QString());   // the read text is emptied afterwards
    EXPECT_EQ(Reader().State(), THookState::hstIdle);

    // Typing goes on normally after the read.
    Type(&Edit, QStringLiteral("ab"));
    EXPECT_EQ(Edit.text(), QStringLiteral("ab"));
}

TEST_F(KbdReaderTest, ReadTexts)
{
    const struct {
        const char* Keys;
        bool ErrorChecking;
        TNotificationType Result;
        const char* Text;
    } cases[] = {
        {";4571=2512?\r", false, K::ntCardReadDone, ";4571=2512?"},
        {"?123\r", false, K::ntCardReadDone, "%123"},             // "?" starts with "%"
        {"%B12/\r", false, K::ntCardReadDone, "%B12?"},           // a closing "/" becomes "?"
        {"+99\r", false, K::ntCardReadDone, "+99"},
        {";E?\r", true, K::ntCardReadError, ";E?"},
        {";12E?\r", true, K::ntCardReadError, ";12E?"},
        {";E?\r", false, K::ntCardReadDone, ";E?"},
        {";1E?2\r", true, K::ntCardReadDone, ";1E?2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        Listener.Events.clear();
        Edit.clear();
        Reader().SetErrorChecking(c.ErrorChecking);
        Type(&Edit, QString::fromLatin1(c.Keys));
        EXPECT_EQ(Edit.text(), QString());
        EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, c.Result}));
        EXPECT_EQ(Listener.Events.back().Text, QString::fromLatin1(c.Text));
    }
}

TEST_F(KbdReaderTest, OrdinaryTypingPassesThrough)
{
    Type(&Edit, QStringLiteral("Room 12, 3 nights\r"));
    EXPECT_EQ(Edit.text(), QStringLiteral("Room 12, 3 nights"));
    EXPECT_TRUE(Listener.Events.empty());
}

TEST_F(KbdReaderTest, TimedOutSwipeTypesNothing)
{
    const struct {
        const char* Name;
        std::function<void()> AfterPause;
        const char* EditText;
    } cases[] = {
        {"timer served", [this] { Reader().CheckTimeout(); }, ""},
        // The next key finds the read expired before the timer was served; it is a key
        // of its own.
        {"next key first", [this] { Type(&Edit, QStringLiteral("x")); }, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Listener.Events.clear();
        Edit.clear();
        Type(&Edit, QStringLiteral(";4571"));
        Now += 501;
        c.AfterPause();
        EXPECT_EQ(Edit.text(), QString::fromLatin1(c.EditText));
        EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, K::ntCardReadCancel}));
        EXPECT_EQ(Listener.Events.back().Text, QStringLiteral(";4571"));
        EXPECT_EQ(Reader().State(), THookState::hstIdle);
    }
}

TEST_F(KbdReaderTest, LoneStartKeyIsTypedBackAfterThePause)
{
    Type(&Edit, QStringLiteral("5%"));
    EXPECT_EQ(Edit.text(), QStringLiteral("5"));
    Now += 500;
    Reader().CheckTimeout();
    EXPECT_EQ(Edit.text(), QStringLiteral("5%"));
    EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, K::ntCardReadCancel}));
}

TEST_F(KbdReaderTest, KeysWithinTheTimeLimitsKeepTheReadGoing)
{
    Type(&Edit, QStringLiteral(";"));
    for (QChar c : QStringLiteral("12?\r")) {
        Now += 499;
        Reader().CheckTimeout();
        Type(&Edit, QString(c));
    }
    EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, K::ntCardReadDone}));
    EXPECT_EQ(Listener.Events.back().Text, QStringLiteral(";12?"));
    EXPECT_EQ(Edit.text(), QString());
}

TEST_F(KbdReaderTest, EscapeCancelsAndTypesTheKeysBack)
{
    Type(&Edit, QStringLiteral(";12\x1b"));
    EXPECT_EQ(Edit.text(), QStringLiteral(";12"));
    EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, K::ntCardReadCancel}));
    EXPECT_EQ(Listener.Events.back().Text, QStringLiteral(";12"));
    EXPECT_EQ(Reader().State(), THookState::hstIdle);
}

TEST_F(KbdReaderTest, AltKeypadCodeStartsARead)
{
    // Alt held, 5 and 9 on the numeric keypad, Alt released: code 59, a semicolon.
    const Qt::KeyboardModifiers altPad = Qt::AltModifier | Qt::KeypadModifier;
    SendKey(&Edit, Qt::Key_Alt, QString(), Qt::AltModifier);   // a plain Alt tap: no code
    EXPECT_TRUE(Listener.Events.empty());
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&Edit, &altDown);
    SendKey(&Edit, Qt::Key_5, QStringLiteral("5"), altPad);
    SendKey(&Edit, Qt::Key_9, QStringLiteral("9"), altPad);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(&Edit, &altUp);
    EXPECT_EQ(Listener.Kinds(), QList<K>{K::ntCardReadStart});
    Type(&Edit, QStringLiteral("7\r"));
    EXPECT_EQ(Listener.Events.back().Text, QStringLiteral(";7"));
    EXPECT_EQ(Edit.text(), QString());
}

TEST_F(KbdReaderTest, DisablingDuringAReadWaitsForItsEnd)
{
    Type(&Edit, QStringLiteral(";1"));
    Reader().SetEnabled(false, QStringLiteral("TFormMain.RunProgramClick"));
    EXPECT_FALSE(Reader().Enabled());
    EXPECT_TRUE(Reader().HookInstalled());
    Type(&Edit, QStringLiteral("2\r"));
    EXPECT_EQ(Listener.Events.back().Text, QStringLiteral(";12"));
    EXPECT_FALSE(Reader().HookInstalled());
    // Now keys go straight to the field.
    Type(&Edit, QStringLiteral(";3\r"));
    EXPECT_EQ(Edit.text(), QStringLiteral(";3"));
}

TEST_F(KbdReaderTest, OnOffRestoresEnabled)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Reader().SetEnabled(enabled, QStringLiteral("KbdReaderTest"));
        Reader().SetOnOff(false, QStringLiteral("TCardPaymentSMX.Charge"));
        EXPECT_FALSE(Reader().Enabled());
        EXPECT_FALSE(Reader().HookInstalled());
        Reader().SetOnOff(true, QStringLiteral("TCardPaymentSMX.Charge"));
        EXPECT_EQ(Reader().Enabled(), enabled);
        EXPECT_EQ(Reader().HookInstalled(), enabled);
    }
}

TEST_F(KbdReaderTest, KeyIgnoredByAWidgetIsJudgedOnceOnItsWayToTheParents)
{
    // Without withholding, every key travels on to the parent, past the filter again.
    Reader().SetBlockMode(THookBlockMode::hbmDontBlock);
    QWidget parent;
    auto* child = new QWidget(&parent);
    Type(child, QStringLiteral(";12?\r"));
    EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, K::ntCardReadDone}));
    EXPECT_EQ(Listener.Events.back().Text, QStringLiteral(";12?"));
}

TEST_F(KbdReaderTest, FailingDoneHandlerDoesNotStopTheRead)
{
    Listener.OnNotify = [this] {
        if (Listener.Events.back().Kind == K::ntCardReadDone)
            throw Exception(QStringLiteral("login dialog failed"));
    };
    Type(&Edit, QStringLiteral(";55?\r"));
    EXPECT_EQ(Listener.Kinds(), (QList<K>{K::ntCardReadStart, K::ntCardReadDone}));
    EXPECT_EQ(Edit.text(), QString());
    EXPECT_EQ(Reader().State(), THookState::hstIdle);
    Type(&Edit, QStringLiteral("a"));
    EXPECT_EQ(Edit.text(), QStringLiteral("a"));
}

// The reader's own unit started: a window test before it may have ended the GUI units, and an
// ended unit lets the singleton go.
class KbdReaderSingleTest : public ::testing::Test {
protected:
    void SetUp() override { KbdReader::TUnitController::Initialization(); }
};

TEST_F(KbdReaderSingleTest, TheReaderIsOneAndCannotBeFreedByCallers)
{
    static_assert(!std::is_destructible_v<TKeyboardReader>);
    static_assert(!std::is_default_constructible_v<TKeyboardReader>);
    TKeyboardReader& reader = GetKeyboardReader();
    EXPECT_EQ(&TKeyboardReader::Create(), &reader);
    try {
        reader.Free();
        FAIL() << "Free did not raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("THookKeyboard: Don't Free the THookKeyboard Singleton. It'll be Freed automatically!"));
    }
    EXPECT_EQ(&GetKeyboardReader(), &reader);
}

TEST_F(KbdReaderSingleTest, DefaultsOfTheReader)
{
    const TKeyboardReader& r = GetKeyboardReader();
    EXPECT_EQ(r.BlockMode(), THookBlockMode::hbmBlockWhileReading);
    EXPECT_EQ(r.InitialTimeout(), 500);
    EXPECT_EQ(r.Timeout(), 500);
    EXPECT_TRUE(r.IncludeStartChar());
    EXPECT_FALSE(r.IncludeEndChar());
    EXPECT_FALSE(r.ErrorChecking());
    EXPECT_TRUE(r.OnOff());
}

TEST_F(KbdReaderSingleTest, UnitedStatesLayoutOfXkbKeycodes)
{
    // xkb key code = evdev code + 8.
    const struct {
        quint32 Keycode;
        bool Shift;
        const char* Text;
    } cases[] = {
        {47, false, ";"}, {47, true, ":"}, {61, true, "?"}, {14, true, "%"},
        {21, true, "+"}, {10, false, "1"}, {38, true, "A"}, {36, false, "\r"},
        {7, false, ""},   // below the xkb range
        {200, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keycode);
        EXPECT_EQ(UsLayoutKeyText(c.Keycode, c.Shift), QString::fromLatin1(c.Text));
    }
}
