#pragma once
// TFrameNoPadDyn: the on-screen numeric keypad of the login dialog, for touch screens. Three
// columns by four rows of large keys (7 8 9 / 4 5 6 / 1 2 3 / Clear 0 Back); it keeps the
// digits typed so far (Buffer) and reports every key to its owner with its virtual key code,
// which the owner forwards as it likes (the login frame types them into the password).
#include <QFrame>
#include <QString>

#include <functional>

class QGridLayout;
class QToolButton;

// The virtual key codes the keys carry: the numeric keypad's digits, Backspace and Delete.
namespace KeypadKey {
constexpr int None = 0;         // a click on the pad between the keys
constexpr int Back = 8;
constexpr int Clear = 46;
constexpr int Numpad0 = 96;     // to Numpad0 + 9 = 105
}   // namespace KeypadKey

class TFrameNoPadDyn : public QFrame {
    Q_OBJECT
public:
    explicit TFrameNoPadDyn(QWidget* AParent = nullptr);

    QString Buffer() const { return FBuffer; }
    void SetBuffer(const QString& Value) { FBuffer = Value; }

    // Every key after it changed the buffer: the frame, the key code and the shift state
    // (always empty).
    std::function<void(QObject* Sender, int AKey, Qt::KeyboardModifiers AShift)> OnKeyDown;

    // The key with that caption ("7", "Clear", "Back").
    QToolButton* Key(const QString& ACaption) const;
    QGridLayout* Pad() const { return FPad; }

    static constexpr int DefaultWidth = 261;
    static constexpr int DefaultHeight = 288;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;

private:
    void KeyClick(int AKey);

    QGridLayout* FPad = nullptr;
    QString FBuffer;
};
