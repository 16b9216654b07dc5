#pragma once
// The main window's top bar: a row of module buttons bound to actions, scroll buttons that
// appear only while the row is wider than the bar, and the Exit button on the right. The
// bar takes the module's colours (TVelkadoModuleTheme): the first button defines them, the
// others and the scroll buttons copy it.
#include <QColor>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QTimer;
class QVariantAnimation;

struct TVelkadoModuleTheme {
    QColor ColorBase;
    QColor ColorBaseText;
    QColor ColorHot;
    QColor ColorHotText;
    QColor ColorSelected;
    QColor ColorSelectedText;
    QColor ColorWindow;

    // Grey and white, and the system's highlight colours.
    static TVelkadoModuleTheme Defaults();
};

// The lightenings of the hot and the pressed colour for a module colour of that lightness
// (0..1): 0.2 and 0.1, scaled down as the colour nears white.
struct TThemeLightening {
    double Hot;
    double Selected;
};
TThemeLightening ThemeLightening(double ALightness);
// The colour of the same hue, its saturation raised by 0.2 and its lightness by ALightening.
QColor LightenedThemeColor(const QColor& ABase, double ALightening);

// A flat bar button that paints its own background in its colours, its glyph on the right
// and its caption moved 3 pixels in from the top left.
class TTopBarButton : public QToolButton {
    Q_OBJECT
public:
    explicit TTopBarButton(QWidget* AParent = nullptr);

    QColor DefaultColor, DefaultTextColor;
    std::optional<QColor> HotColor, HotTextColor, PressedColor, PressedTextColor;
    // All colours of another button.
    void CopyColors(const TTopBarButton& AFrom);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};

class TTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 50;
    static constexpr int ScrollButtonWidth = 20;
    static constexpr int ExitButtonWidth = 50;
    static constexpr int ItemOffset = 3;
    static constexpr int StepsPerScroll = 5;
    static constexpr int HoldDelayMs = 150;

    // AExit becomes the Exit button's action; the scroll actions are the bar's own.
    TTopBar(QAction* AExit, QWidget* AParent = nullptr);

    QAction* ActionScrollLeft() const { return FScrollLeft; }
    QAction* ActionScrollRight() const { return FScrollRight; }
    TTopBarButton* ButtonScrollLeft() const { return FButtonLeft; }
    TTopBarButton* ButtonScrollRight() const { return FButtonRight; }
    TTopBarButton* ButtonExit() const { return FButtonExit; }
    QWidget* ButtonRow() const { return FRow; }
    QWidget* ButtonPanel() const { return FPanel; }

    // A module button at the end of the row, bound to the action.
    TTopBarButton* AddButton(QAction* AAction);
    // The row's buttons in order.
    std::vector<TTopBarButton*> Buttons() const;
    // Shows or hides the action and its button; false when no button is bound to it.
    bool SetActionButtonVisible(QAction* AAction, bool AVisible);

    // Nested update lock; leaving the outermost level carries out a pending update.
    void LockUpdate();
    void UnlockUpdate();
    // Marks an update pending, carried out at once when no lock is held.
    void UpdateBar();
    // Whether the scroll buttons show (the row is wider than the room left for it).
    bool ScrollButtonsVisible() const;

    // Scrolling: the row's left edge in the panel (0 or below), the distance between the
    // first two visible buttons, and the bound on the right.
    int Position() const;
    // Where the row is going: the running animation's target, else the position.
    int TargetPosition() const;
    int Step() const;
    int RightBound() const;
    bool CanScrollLeft() const;
    bool CanScrollRight() const;
    // Moves the row to the target, clamped, animated over ADurationMs (0: at once).
    void MoveRow(int ATarget, int ADurationMs, bool AEaseOutBack);
    // True while an animation runs.
    bool Animating() const;

    // The module theme: the first button's colours (or the module colours) for every
    // button and the scroll buttons. AModuleColor is the window's background colour.
    void ApplyTheme(TVelkadoModuleTheme& ATheme, const QColor& AModuleColor, const QColor& AModuleTextColor);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void CarryOutUpdate();
    void ScrollLeftExecute();
    void ScrollRightExecute();
    void UpdateScrollActions();
    void HoldScroll();

    QAction* FScrollLeft;
    QAction* FScrollRight;
    TTopBarButton* FButtonLeft;
    TTopBarButton* FButtonRight;
    TTopBarButton* FButtonExit;
    QWidget* FPanel;
    QWidget* FRow;
    QVariantAnimation* FAnimation;
    QTimer* FHoldTimer;
    QPointer<TTopBarButton> FHeldButton;
    bool FHolding = false;
    int FTarget = 0;
    int FLock = 0;
    bool FUpdatePending = false;
};
